// The sample of a code drawn under the code lists.
#include "codes/MuestraCodigo.h"

#include <cmath>

#include "codes/CamposCodigo.h"
#include "codes/defCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/clDat.h"
#include "core/plumas/clGraf.h"

namespace muestra {

using namespace campos;

void DibujaMuestra(clGraf& p, RegCodigo& r, std::int16_t fuenteMuestra, const PtrImagen& icono) {
    p.Limpiar();
    const double xMin = p.XMin(), xMax = p.XMax(), yMin = p.YMin(), yMax = p.YMax();
    // These are half the extents measured from zero, not midpoints of the range. With xMin 0 and
    // xMax 80, xc is 40.
    const double xc = (xMax - xMin) / 2;
    const double yc = (yMax - yMin) / 2;
    // This keeps the low 24 bits of the complement, so a background of 0xFFFFFF gives 0x000000 for
    // the ruler and borders.
    const std::int32_t inverso = ~p.ColorFondo() & 0xFFFFFF;
    const bool linea = r.Tipo == 201 || r.Tipo == 202 || r.Tipo == 203;
    // The ruler has ticks every unit along the bottom, taller ticks every 10 units, and ticks
    // every unit up the left side.
    if (!linea && r.Tipo != 401) {
        p.FijaColor(inverso);
        p.FijaTipoLinea(0);
        p.FijaGrosorLinea(1);
        for (double x = xMin; x <= xMax; x += 1) {
            p.Mover(x, yMin);
            p.Trazar(x, yMin + 0.5);
        }
        for (double x = xMin; x <= xMax; x += 10) {
            p.Mover(x, yMin);
            p.Trazar(x, yMin + 1);
        }
        for (double y = yMin; y <= yMax; y += 1) {
            p.Mover(xMin, y);
            p.Trazar(xMin + 0.5, y);
        }
    }
    p.FijaColor(r.ColorP);

    switch (r.Tipo) {
    case 101: case 102:
        // A negative symbol type selects the user symbol of the negated number. For example, -3
        // sets the built-in type to -1 and the user symbol to 3.
        if (TipoSimbolo(r) >= 0) {
            p.FijaTipoSimbolo(TipoSimbolo(r));
        } else {
            p.FijaTipoSimbolo(-1);
            p.FijaTipoUsSimbolo(-TipoSimbolo(r));
        }
        // Widths are stored in tenths, so the default AnchoInicial of 30 draws at size 3.0.
        p.FijaTamañoSimbolo(AnchoInicial(r) / 10.0);
        p.FijaAnguloSimbolo(0);
        p.FijaGrosorSimbolo(clDat::GrosorPantalla(GrosorSimbolo(r)));
        p.Simbolo(40, yc);
        break;
    case 111:
        p.FijaTipoSimbolo(8);
        p.FijaTamañoSimbolo(AnchoInicial(r) / 10.0);
        p.FijaAnguloSimbolo(0);
        p.FijaGrosorSimbolo(1);
        // The symbol size must be set first because PicImagen takes its size from TamañoSimbolo.
        if (icono) p.PicImagen(icono, 40, 1, p.TamañoSimbolo(), 10, 2);
        break;
    case 201: case 202: case 203:
        // The same sign rule applies to lines: a negative line type sets line type -1 and passes
        // the negated value as the symbol type.
        if (r.TipoLinea >= 0) {
            p.FijaTipoLinea(r.TipoLinea);
        } else {
            p.FijaTipoLinea(-1);
            p.FijaTipoSimbolo(-r.TipoLinea);
        }
        // Dash and gap are stored in tenths; the defaults of 80 and 20 give 8.0 and 2.0.
        p.FijaTrazoEnLinea(TrazoEnLinea(r) / 10.0);
        p.FijaEspacioEnLinea(EspacioEnLinea(r) / 10.0);
        p.FijaGrosorLinea(clDat::GrosorPantalla(GrosorLinea(r)));
        p.FijaGrosorSimbolo(p.GrosorLinea());
        p.Mover(xMin + 5, yc);
        p.Trazar(xMax - 5, yc);
        break;
    case 301: case 302: case 303: case 311: {
        // A font number of 0 or below falls back to fuenteMuestra.
        p.FijaFuenteWin(FuenteTexto(r) > 0 ? FuenteTexto(r) : fuenteMuestra);
        p.FijaEstiloFuente(EstiloFuente(r));
        p.FijaJustificacion(Justificacion(r));
        p.FijaAltoTexto(AltoInicial(r) / 10.0);
        p.FijaAnchoTexto(0.8 * p.AltoTexto());
        p.FijaAnguloTexto(0);
        // This is the text height in millimetres times 10, divided by 20, rounded half to even.
        // For example, 4.2 mm gives 2.1 and so k is 2; with a scale of 3 the thickness is
        // floor(2*3*266.6/800 + 0.1) = floor(2.0995) = 2.
        const std::int32_t k = defCodigos::RedondeoPar(p.ConvAMM(p.AltoTexto()) * 10 / 20);
        p.FijaGrosorTexto(clDat::GrosorPantalla(static_cast<std::int32_t>(std::floor(k * p.Escala() * 266.6 / 800 + 0.1))));
        std::string texto;
        if (r.Tipo == 302 || r.Tipo == 311) {
            // The decimals are corrected in the record itself, so the caller's record keeps 2
            // afterwards.
            if (Decimales(r) < 0 || Decimales(r) > 3) Decimales(r) = 2;
            if (r.Tipo == 302) texto = " " + defGeneral::FormatoNumero(1050.456789, 1, Decimales(r)) + " ";
            else texto = defGeneral::FormatoNumero(25.1234, 1, Decimales(r));
        } else {
            texto = defGeneral::QuitaBlancos(r.Nombre2) + "  (" + defGeneral::QuitaBlancos(r.Descripcion) + ")";
        }
        if (r.Tipo != 311) {
            const std::int32_t j = p.Justificacion();
            // Justification 2 centres the text, 3 and 4 anchor it at xMax-2, and any other value
            // anchors it at xMin+2.
            const double x = j == 2 ? xc : (j == 3 || j == 4) ? xMax - 2 : xMin + 2;
            p.Texto(texto, x, yMin + 1.5);
            break;
        }
        // A dimension's text sits above its dimension line, which is drawn at yMin+2.5.
        p.Texto(texto, xc, yMin + 2.7);
        const std::int16_t o = OpcionesAcotacion(r);
        // With dimension lines on, the line thickness is the low byte of the options; the default
        // of 0x3001 gives 1.
        if (o & AcotLineas) {
            p.FijaTipoLinea(0);
            p.FijaGrosorLinea(clDat::GrosorPantalla(o & 0xFF));
            // Extension lines are drawn only when the '<' symbol is off. They run from yMin up to
            // text height above the dimension line.
            if (!(o & AcotSimboloMenor)) {
                const double h = p.AltoTexto();
                p.Mover(xMin + 2, yMin + 2.5 + h);
                p.Trazar(xMin + 2, yMin);
                p.Mover(xMax - 2, yMin + 2.5 + h);
                p.Trazar(xMax - 2, yMin);
            }
        } else {
            // Without dimension lines, the dimension line is drawn dashed with dash and gap of 2
            // and a width of 1.
            p.FijaTipoLinea(1);
            p.FijaTrazoEnLinea(2);
            p.FijaEspacioEnLinea(2);
            p.FijaGrosorLinea(1);
        }
        p.Mover(xMin + 2, yMin + 2.5);
        p.Trazar(xMax - 2, yMin + 2.5);
        if (o & AcotLineas) {
            p.FijaTamañoSimbolo(p.AltoTexto());
            // An end symbol at text height goes at each end, rotated pi/2 on the left and 3pi/2 on
            // the right. The angle is then reset to 0 for later drawing.
            p.FijaTipoSimbolo((o & AcotSimboloMenor) ? 15 : 17);
            p.FijaGrosorSimbolo(p.GrosorLinea());
            p.FijaAnguloSimbolo(p.Pi() / 2);
            p.Simbolo(xMin + 2, yMin + 2.5);
            p.FijaAnguloSimbolo(3 * p.Pi() / 2);
            p.Simbolo(xMax - 2, yMin + 2.5);
            p.FijaAnguloSimbolo(0);
        }
        break;
    }
    case 401:
        p.FijaTipoTrama(TipoTrama(r));
        p.FijaColorTrama(r.ColorP);
        // The border is drawn in the inverse colour when Borde is nonzero; otherwise it is drawn
        // in the background colour.
        p.FijaColor(Borde(r) != 0 ? inverso : p.ColorFondo());
        p.FijaGrosorLinea(clDat::GrosorPantalla(GrosorLinea(r)));
        p.Rectangulo(xMin + 5, yMin + 1, xMax - xMin - 10, yMax - yMin - 2, 0, true);
        break;
    default:
        break;
    }
}

}  // namespace muestra
