// The plot of the graphic document to scale on the paper pen through a
// terrain-to-paper tracer: background and reference images, enclosures,
// every other element by code type, then the white margin, the sheet
// outline, the coordinate grid, the standard minute frame, the scale and the
// title.
#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/ErrorInesperado.h"
#include "core/documento/clDat.h"
#include "core/dibujo/clDat_dibujo.h"
#include "core/documento/clDat_interno.h"
#include "core/plumas/clPlot.h"
#include "core/plumas/clTrazar.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Avisos.h"
#include "platform/Imagen.h"
#include "platform/Sistema.h"

using clDatInterno::SaltaSiFalla;
using namespace dibujo_interno;

// What the steps of one plot share.
struct clDat::HojaTrazado {
    // References to the caller's pen, the tracer and the parameter block; the struct holds no
    // copies and is built as a local inside TrazaGrafico, so it lasts for one plot only.
    clPlot& plot;
    clTrazar& tr;
    BloqueParametrosGraf& par;
    // Scale denominator: 500 prints as "ESCALA 1:500". Terreno(2.5) at 500 gives 2.5 * 500 / 1000
    // = 1.25 terrain units.
    double escala = 0;
    PuntoXY p1{}, p2{}, p3{}, p4{};  // sheet corners: lower-left, upper-left, upper-right, lower-right
    // Terrain bounds read back from the tracer after InicioTrazado. These bounds are not the
    // corner points, and EnHoja and the grid test against them.
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    // Default font number, set in TrazaGrafico before any element is drawn.
    std::int16_t fuente = 0;
    // True only when the trapezoid flag is set and the parameters say the sheet is a trapezoid.
    bool trapecio = false;
    // Used for degree/radian conversion and azimuths in the element, text and grid steps.
    clMath mat{};

    // Edges count as inside, so a point lying exactly on xMax is drawn.
    bool EnHoja(double x, double y) const { return x >= xMin && x <= xMax && y >= yMin && y <= yMax; }
    // Terrain length of a paper length in mm.
    double Terreno(double mm) const { return mm * escala / 1000; }
};

namespace {

// A label that begins with "_" is written without it and ended with a point.
std::string RotuloSubrayado(std::string_view rotulo) {
    // The label is trimmed before the test, so " _12 " gives "12." and an empty label stays empty.
    const std::string t = defGeneral::QuitaBlancos(rotulo);
    if (!t.empty() && t[0] == '_') return t.substr(1) + ".";
    return t;
}

// Text stroke of the paper pen: one eighteenth of the height at the normal
// width factor.
void GrosorTextoPapel(clPlot& p, double sW) {
    // Worked example: sW 0.1 gives f 1, so the stroke is height/18. sW 0.2 gives f 2, which is
    // above 1.25, so f becomes 2/4 + 1 = 1.5 and the stroke is 1.5 * height / 18.
    double f = 10 * sW;
    if (f > 1.25) f = f / 4 + 1;
    p.FijaGrosorTexto(f * p.AltoTexto() / 18);
}

}  // namespace

// ---- Image adjustment ------------------------------------------------------------

bool clDat::ImagenATerreno(double& x, double& y) const {
    // Only georeference type 1 with the slot flag set is handled. In any other case x and y are
    // left untouched and false is returned. The point is shifted by the stored centre, multiplied
    // by the 2x2 coefficients a, b, c, d and moved by the stored offsets.
    if (Cabecera.TipoGeorreferencia != 1 || !(Cabecera.Indicadores & IndGeorrefRanura1)) return false;
    const double dx = x - Cabecera.DatosAjuste[4][0];
    const double dy = y - Cabecera.DatosAjuste[5][0];
    const double a = Cabecera.DatosAjuste[0][0], b = Cabecera.DatosAjuste[1][0];
    const double c = Cabecera.DatosAjuste[2][0], d = Cabecera.DatosAjuste[3][0];
    x = a * dx + b * dy + Cabecera.ValorAjuste1[0];
    y = c * dx + d * dy + Cabecera.ValorAjuste2[0];
    return true;
}

// Fits a transformation from the X,Y adjustment points to their A,B points and caches it in
// inverso_. The cache key is the type, the point count and every stored point value, so the fit is
// reused until any of these changes.
bool clDat::TerrenoAImagen(double& x, double& y) {
    if (Cabecera.TipoGeorreferencia != 1 || !(Cabecera.Indicadores & IndGeorrefRanura1)) return false;
    const std::int16_t n = Cabecera.NumPuntosAjuste[0];
    // The values the inverse comes from: a new adjustment in the same session
    // fits it again instead of keeping the first fit.
    std::vector<double> origen{static_cast<double>(Cabecera.TipoGeorreferencia), static_cast<double>(n)};
    // All 7 slots enter the key, including those beyond n, so an edit to any stored slot forces a
    // refit.
    for (int i = 0; i < 7; ++i) {
        origen.push_back(Cabecera.PuntoAjusteX[i][0]);
        origen.push_back(Cabecera.PuntoAjusteY[i][0]);
        origen.push_back(Cabecera.PuntoAjusteA[i][0]);
        origen.push_back(Cabecera.PuntoAjusteB[i][0]);
    }
    if (!inverso_.ajustado || inverso_.origen != origen) {
        // The cache is cleared before trying, so a failed fit leaves no stale coefficients and the
        // next call tries again.
        inverso_.ajustado = false;
        // Fewer than 3 or more than 7 points give no fit, and the call returns false.
        if (n < 3 || n > 7) return false;
        DatosAjuste datos;
        datos.NumPuntos = n;
        for (int i = 0; i < n; ++i) {
            datos.IdPunto[i] = i + 1;
            datos.Origen[i] = {Cabecera.PuntoAjusteX[i][0], Cabecera.PuntoAjusteY[i][0], (i + 11) * 1e-7};
            datos.Destino[i] = {Cabecera.PuntoAjusteA[i][0], Cabecera.PuntoAjusteB[i][0], (i + 1) * 1e-7};
        }
        datos.Tolerancia = 1000000;
        // An ErrorSistema from the fit means no transformation and a quiet false. Any other
        // exception is reported through AvisaErrorInesperado before returning false.
        try {
            clMath mat;
            mat.CalculaTransformacion(datos);
        } catch (const ErrorSistema&) {
            return false;
        } catch (...) {
            AvisaErrorInesperado();
            return false;
        }
        const auto& M = datos.Matriz;
        // A non-finite centre or matrix entry rejects the fit and leaves inverso_ unset.
        for (double v : {datos.CentroOrigen[0], datos.CentroOrigen[1], datos.CentroDestino[0], datos.CentroDestino[1],
                         M[0][0], M[0][1], M[1][0], M[1][1]})
            if (!std::isfinite(v)) return false;
        inverso_ = {true, origen, datos.CentroOrigen[0], datos.CentroOrigen[1], datos.CentroDestino[0],
                    datos.CentroDestino[1], M[0][0], M[0][1], M[1][0], M[1][1]};
    }
    // The point is shifted by one cached centre, multiplied by the cached matrix and moved by the
    // other centre.
    const double dx = x - inverso_.x0, dy = y - inverso_.y0;
    x = inverso_.a * dx + inverso_.b * dy + inverso_.tx;
    y = inverso_.c * dx + inverso_.d * dy + inverso_.ty;
    return true;
}

// ---- The plot --------------------------------------------------------------------

void clDat::TrazaGrafico(clPlot& plot, BloqueParametrosGraf& P) {
    CompruebaInicializado();
    // While codes are being edited, the call only beeps: nothing is plotted and P is not touched.
    if (edicionCodigos_) {
        avisos().Pitido();
        return;
    }
    clTrazar tr;
    HojaTrazado h{plot, tr, P};
    // Sheet geometry comes from the trapezoid fields when that applies, from the rectangle fields
    // otherwise, and neither raises error 51520.
    h.trapecio = (P.Banderas & BloqueParametrosGraf::HojaTrapezoide) && P.EsTrapezoide;
    double X1 = 0, Y1 = 0;
    if (h.trapecio) {
        h.escala = P.TraEscala;
        h.p1 = {P.TraXii, P.TraYii};
        h.p2 = {P.TraXsi, P.TraYsi};
        h.p3 = {P.TraXsd, P.TraYsd};
        h.p4 = {P.TraXid, P.TraYid};
    } else if (P.Banderas & BloqueParametrosGraf::HojaRectangulo) {
        h.escala = P.RecEscala;
        const double X0 = P.RecXOrigen, Y0 = P.RecYOrigen;
        // RecAncho is multiplied by 10 and then scaled: RecAncho 20 at scale 500 gives 20 * 10 *
        // 500 / 1000 = 100 terrain units right of X0.
        X1 = P.RecAncho * 10.0 * h.escala / 1000 + X0;
        Y1 = P.RecAlto * 10.0 * h.escala / 1000 + Y0;
        h.p1 = {X0, Y0};
        h.p2 = {X0, Y1};
        h.p3 = {X1, Y1};
        h.p4 = {X1, Y0};
    } else {
        LanzaError(51520, "No hay datos de trazado (clDat)");
    }

    bool textoSinGiro = false, girar = false;
    double giro = CoordenadaIndefinida;
    // With a background image, text rotation is switched off and the sheet is turned by the
    // header's angle. TraLadoInferior is -1 only for InicioTrazado and is reset to 0 before
    // drawing.
    if (P.Fondo) {
        P.TraLadoInferior = -1;
        P.TraRotarTextos = 0;
        girar = true;
        giro = Cabecera.AnguloGiro[1];
    } else if (h.trapecio) {
        textoSinGiro = P.TraRotarTextos != 0;
        girar = P.TraLadoInferior != 0;
    } else {
        P.TraLadoInferior = 0;
        P.TraRotarTextos = 0;
    }
    if (!tr.InicioTrazado(&plot, h.escala, h.p1.X, h.p1.Y, h.p2.X, h.p2.Y, h.p3.X, h.p3.Y, h.p4.X, h.p4.Y,
                          P.XOrigen, P.YOrigen, textoSinGiro, girar, giro))
        LanzaError(51521, "No se puede inicializar el trazado (clDat)");
    // With a background on a rectangle, the tracer's bounds must equal the corners exactly,
    // compared as doubles. Any difference raises 51521.
    if (!h.trapecio && P.Fondo &&
        (tr.XMin() != h.p1.X || tr.YMin() != h.p1.Y || tr.XMax() != X1 || tr.YMax() != Y1))
        LanzaError(51521, "Trazado: Xmin, etc. mal (clDat)");
    // Later steps use the tracer's bounds, not the corners, for clipping and the grid.
    h.xMin = tr.XMin();
    h.yMin = tr.YMin();
    h.xMax = tr.XMax();
    h.yMax = tr.YMax();

    if (P.Fondo) {
        P.TraLadoInferior = 0;
        // Each drawing step from here on is wrapped in SaltaSiFalla.
        SaltaSiFalla([&] { TrazaImagenFondo(h); });
    }
    if (P.IDRef) {
        SaltaSiFalla([&] {
            // The reference image is drawn only with a non-empty path and a non-zero active index.
            // Its offset comes from Numeros slot 1 when the offset flag is set and that slot is in
            // use; otherwise CoordenadaIndefinida is passed.
            const std::string ruta = RutaImagen(Cabecera.ImagenReferencia);
            if (ruta.empty() || Cabecera.ImagenRefActiva == 0) return;
            double dx = CoordenadaIndefinida, dy = CoordenadaIndefinida;
            if ((Cabecera.Indicadores & IndDesplazamientoImagenRef) && Numeros.EnUso(1)) {
                dx = Numeros.Datos[0];
                dy = Numeros.Datos[1];
            }
            tr.TrazarImagenGeo(ruta, Cabecera.ImagenRefActiva, dx, dy);
        });
    }
    h.fuente = FuentePorDefecto();

    // Enclosures (type 401) are drawn over the whole list first, and every other element in a
    // second pass, so lines, symbols and texts come after the fills.
    for (std::int32_t i = 0; i <= Elementos.Ultimo; ++i) SaltaSiFalla([&] { TrazaElemento(i, true, h); });
    for (std::int32_t i = 0; i <= Elementos.Ultimo; ++i) SaltaSiFalla([&] { TrazaElemento(i, false, h); });

    // The margin, outline, grid and texts come after all elements.
    TrazaMarcoHoja(h);

    // Paper position of the bounds. XPie and YPie go back to the caller in P: with qx 200 and py
    // 20 they are 194 and 13, inside the standard frame drawn at qx+5 and py-8.
    double px = h.xMin, py = h.yMin, qx = h.xMax, qy = h.yMax;
    tr.TerrenoAPapel(px, py);
    tr.TerrenoAPapel(qx, qy);
    P.XPie = qx + 5 - 11;
    P.YPie = py - 8 + 1;
}

// The four sheet corners are taken to image coordinates, and their bounding box there is taken
// back to terrain. Any failed conversion skips the background.
void clDat::TrazaImagenFondo(HojaTrazado& h) {
    double xs[4] = {h.p1.X, h.p2.X, h.p3.X, h.p4.X};
    double ys[4] = {h.p1.Y, h.p2.Y, h.p3.Y, h.p4.Y};
    for (int i = 0; i < 4; ++i)
        if (!TerrenoAImagen(xs[i], ys[i])) return;
    const double minX = *std::min_element(xs, xs + 4), maxX = *std::max_element(xs, xs + 4);
    const double minY = *std::min_element(ys, ys + 4), maxY = *std::max_element(ys, ys + 4);
    double ax = minX, ay = minY, bx = maxX, by = minY, cx = minX, cy = maxY, dx = maxX, dy = maxY;
    if (!ImagenATerreno(ax, ay) || !ImagenATerreno(bx, by) || !ImagenATerreno(cx, cy) || !ImagenATerreno(dx, dy))
        return;
    const double W = Cabecera.ParametroGeo1, H = Cabecera.ParametroGeo2;
    // A zero width or height, or no loaded background image, draws nothing.
    if (W == 0 || H == 0 || !imagenFondo_) return;
    // The crop is normalised by the image size, with Y measured from the bottom. For example, W
    // 1000, H 800 and box 100..600 by 200..500 give 0.1, 0.75, 0.5 and 0.375.
    h.tr.PicImagenRectangulo(imagenFondo_, minX / W, (H - minY) / H, (maxX - minX) / W, (maxY - minY) / H, ax, ay,
                             cx, cy, bx, by);
}

// ---- Elements by code type ---------------------------------------------------------

void clDat::TrazaElemento(std::int32_t i, bool recintos, HojaTrazado& h) {
    if (!AdmiteElemento(i, true, h.par.Seleccion)) return;
    // The code record is read at CodigoActual as it stands after AdmiteElemento.
    RegCodigo& c = Codigos.Datos[CodigoActual];
    // Type 401 is drawn only in the enclosure pass, and every other type only in the other pass.
    if ((c.Tipo == 401) != recintos) return;
    EltoPantalla e;
    if (!PreparaElemento(i, e, 1.0, 0.0, false)) return;
    clPlot& pl = h.plot;
    clTrazar& tr = h.tr;
    const BloqueParametrosGraf& P = h.par;

    // ModoColor 0 prints black (0), 1 uses the code's ColorP, and any other value uses ColorI.
    pl.FijaColor(P.ModoColor == 0 ? 0 : P.ModoColor == 1 ? c.ColorP : c.ColorI);
    // The coefficients are tenths: CoefText 10 gives a factor of 1.0.
    double sT = P.CoefText / 10.0, sS = P.CoefSimb / 10.0, sL = P.CoefLin / 10.0, sW = P.CoefGrosor / 10.0;
    // Codes whose name starts with "CAR" in any case scale text, symbols and lines by
    // EscalaRef()/escala/10 instead. For example, 1000/500/10 = 0.2, with the stroke fixed at 0.1.
    if (defGeneral::Mayusculas(SubcadenaCaracteres(c.Nombre, 0, 3)) == "CAR") {
        sT = sS = sL = EscalaRef() / h.escala / 10;
        sW = 0.1;
    }
    const double a = e.angulo;
    const double grados = h.mat.RadAGrados(a);
    switch (e.tipo) {
        case 401: {
            // Drawn when the element's bounding box overlaps the sheet at all, even partly.
            if (!(e.bxMax >= h.xMin && e.bxMin <= h.xMax && e.byMax >= h.yMin && e.byMin <= h.yMax)) return;
            pl.FijaTipoLinea(0);
            pl.FijaGrosorLinea(0.24);
            pl.FijaTipoTrama(c.Modo);
            bool espaciado = false;
            // Over a background or reference image, the fill pattern becomes 7 and filling is
            // spaced.
            if (P.Fondo || P.IDRef) {
                pl.FijaTipoTrama(7);
                espaciado = true;
            }
            // The pattern colour takes the code colour here, before a line type switches the
            // outline pen to black.
            pl.FijaColorTrama(pl.Color());
            if (c.TipoLinea != 0) {
                pl.FijaGrosorLinea(sW * c.Grosor);
                pl.FijaColor(0);
            }
            std::vector<PuntoXY> puntos(e.puntos);
            puntos.reserve(puntos.size() + 3);
            tr.RellenarPoligono(static_cast<std::int32_t>(e.puntos.size()), puntos, true, espaciado);
            return;
        }
        case 101:
        case 102: {
            // Points are drawn only when their anchor is on the sheet.
            if (!h.EnHoja(e.x0, e.y0)) return;
            SimboloDeCodigo(pl, c.Simbolo);
            pl.FijaTamañoSimbolo(e.tamaño * sS);
            tr.PonerAnguloSimbolo(grados);
            pl.FijaGrosorSimbolo(sW * c.Grosor);
            tr.Simbolo(e.x0, e.y0);
            // The auxiliary text is written only without cadastre, with a non-empty text and a
            // code name equal to textoAuxiliar2_. It sits at distance d perpendicular to the
            // symbol: size 2 at scale 500 gives d = 2 * 3 * 0.75 * 0.5 = 2.25.
            if (sinCatastro_ && !textoAuxiliar1_.empty() && defGeneral::Mayusculas(defGeneral::QuitaBlancos(c.Nombre)) == textoAuxiliar2_) {
                pl.FijaFuenteTextoNumero(h.fuente);
                pl.FijaEstiloFuente(0);
                pl.FijaJustificacion(2);
                pl.FijaAltoTexto(e.tamaño * 0.75 * sT);
                pl.FijaAnchoTexto(0.8 * pl.AltoTexto());
                tr.PonerAnguloTexto(tr.LeerAnguloSimbolo());
                GrosorTextoPapel(pl, sW);
                const double d = pl.TamañoSimbolo() * 3 * 0.75 * h.escala / 1000;
                tr.TextoNoInv(textoAuxiliar1_, e.x0 + d * std::sin(a), e.y0 - d * std::cos(a));
            }
            return;
        }
        case 111: {
            if (!h.EnHoja(e.x0, e.y0)) return;
            pl.FijaTipoSimbolo(1);
            pl.FijaTamañoSimbolo(e.tamaño * sS);
            tr.PonerAnguloSimbolo(0);
            pl.FijaAnguloSimbolo(0);
            pl.FijaGrosorSimbolo(0.2 * sW);
            const double s = pl.TamañoSimbolo();
            // An image path draws the image at the symbol size. Without one, symbol type 1 is
            // offset up and right by half its size in terrain.
            if (!e.rutaImagen.empty()) {
                tr.Imagen(e.rutaImagen, e.x0, e.y0, s, 10.0, 2);
            } else {
                const double m = h.Terreno(s / 2);
                tr.Simbolo(e.x0 + m, e.y0 + m);
            }
            return;
        }
        case 201:
        case 202:
        case 203: {
            // A polyline is drawn when its box overlaps the sheet. The dash comes from Valor and
            // the gap from Simbolo, both times sL, and an empty point list only sets the pen.
            if (!(e.bxMax >= h.xMin && e.bxMin <= h.xMax && e.byMax >= h.yMin && e.byMin <= h.yMax)) return;
            TipoLineaDeCodigo(pl, c.TipoLinea);
            pl.FijaTrazoEnLinea(c.Valor * sL);
            pl.FijaEspacioEnLinea(c.Simbolo * sL);
            pl.FijaGrosorLinea(sW * c.Grosor);
            pl.FijaGrosorSimbolo(pl.GrosorLinea());
            if (e.puntos.empty()) return;
            tr.Mover(e.puntos[0].X, e.puntos[0].Y);
            for (std::size_t j = 1; j < e.puntos.size(); ++j) tr.Trazar(e.puntos[j].X, e.puntos[j].Y);
            return;
        }
        case 301:
        case 302:
        case 303:
        case 311:
        case TipoReferenciaCroquis:
            // All text and dimension types share TrazaTextoPapel.
            TrazaTextoPapel(e, h, sT, sS, sW);
            return;
        default:
            return;
    }
}

void clDat::TrazaTextoPapel(EltoPantalla& e, HojaTrazado& h, double sT, double sS, double sW) {
    RegCodigo& c = *e.codigo;
    clPlot& pl = h.plot;
    clTrazar& tr = h.tr;
    const double a = e.angulo;
    // The label needs its anchor on the sheet and must be either an elevation (302) or flagged
    // conRotulo. The dimension line of a 311 is tested separately below.
    if (h.EnHoja(e.x0, e.y0) && (e.tipo == 302 || e.conRotulo)) {
        // A positive TipoLinea serves as the font number. Grosor is used as the font style and
        // Simbolo as the justification.
        pl.FijaFuenteTextoNumero(c.TipoLinea > 0 ? c.TipoLinea : h.fuente);
        pl.FijaEstiloFuente(c.Grosor);
        pl.FijaJustificacion(c.Simbolo);
        pl.FijaAltoTexto(e.tamaño * sT);
        pl.FijaAnchoTexto(e.anchoCar * sT);
        tr.PonerAnguloTexto(h.mat.RadAGrados(a));
        GrosorTextoPapel(pl, sW);
        if (e.tipo == 302) {
            // The elevation is printed with the code's decimals and one space on each side.
            const std::int16_t d = DecimalesCota(c);
            tr.Texto(" " + defGeneral::FormatoNumero(e.z, 1, d) + " ", e.x0, e.y0);
        } else if (e.tipo == TipoReferenciaCroquis) {
            // The reference is centred at 1.1 text heights to one side. With the option on, the
            // surface goes 0.1 heights to the other side.
            pl.FijaJustificacion(2);
            const double alto = pl.AltoTexto();
            const double g = h.Terreno(alto * 1.1);
            tr.Texto(RotuloSubrayado(e.rotulo), e.x0 + g * std::sin(a), e.y0 - g * std::cos(a));
            if (opcionTrazado_) {
                const double g2 = h.Terreno(alto * 0.1);
                const std::string s = defGeneral::FormatoNumero(e.superficie, 1, nivelDetalle_);
                tr.Texto(s, e.x0 - g2 * std::sin(a), e.y0 + g2 * std::cos(a));
                pl.FijaTipoLinea(0);
                pl.FijaGrosorLinea(1.5 * sW);
                // Box size: 0.81 character widths per character plus 1.4, by 1.3 heights. For
                // "125.40" at width 2 mm and scale 500, W = 0.81 * 7.4 = 5.994.
                const double W = h.Terreno(pl.AnchoTexto() * 0.81) * (static_cast<double>(s.size()) + 1.4);
                const double H = h.Terreno(pl.AltoTexto() * 1.3);
                CajaGirada(e.x0, e.y0, W, H, a, [&](double x, double y) { tr.Mover(x, y); },
                           [&](double x, double y) { tr.Trazar(x, y); });
            }
        } else if (e.tipo == 303 && c.Estilo == 1330) {
            // Style 1330 prints a trimmed "0000" as "0".
            tr.Texto(defGeneral::QuitaBlancos(e.rotulo) == "0000" ? "0" : std::string(e.rotulo), e.x0, e.y0);
        } else if (e.tipo == 303 && c.Estilo == 1531) {
            tr.Texto(RotuloSubrayado(e.rotulo), e.x0, e.y0);
        } else {
            tr.Texto(std::string(e.rotulo), e.x0, e.y0);
        }
    }
    // Only a 311 has a dimension line.
    if (e.tipo != 311) return;

    // Estilo is read as 16 unsigned bits, so -1 becomes 0xFFFF. Bit 0x2000 turns the line on,
    // 0x1000 chooses arrows (symbol 15) over ticks (symbol 17), and the low byte times sW gives
    // the thickness. For example, 0x3005 gives arrows at 5*sW.
    const std::int32_t ajustes = static_cast<std::uint16_t>(c.Estilo);
    if (!(ajustes & 0x2000)) return;
    const bool flecha = (ajustes & 0x1000) != 0;
    if (!(std::max(e.ax1, e.ax2) >= h.xMin && std::min(e.ax1, e.ax2) <= h.xMax && std::max(e.ay1, e.ay2) >= h.yMin &&
          std::min(e.ay1, e.ay2) <= h.yMax))
        return;
    pl.FijaTipoLinea(0);
    pl.FijaGrosorLinea(sW * (ajustes & 0xFF));
    pl.FijaTipoSimbolo(flecha ? 15 : 17);
    pl.FijaGrosorSimbolo(pl.GrosorLinea());
    pl.FijaTamañoSimbolo(e.tamaño * sS);
    tr.PonerAnguloSimbolo(h.mat.RadAGrados(a) + 90);
    tr.Mover(e.ax1, e.ay1);
    tr.Trazar(e.ax2, e.ay2);
    if (!flecha) {
        // Ticks add extension lines at each end. Each starts 1.25 symbol sizes to one side and
        // reaches acotDist to the other side, and L changes sign with acotDist.
        double L = h.Terreno(pl.TamañoSimbolo() * 1.25);
        if (e.acotDist < 0) L = -L;
        for (const auto& [x, y] : {std::pair{e.ax1, e.ay1}, std::pair{e.ax2, e.ay2}}) {
            tr.Mover(x - L * std::sin(a), y + L * std::cos(a));
            tr.Trazar(x + e.acotDist * std::sin(a), y - e.acotDist * std::cos(a));
        }
    }
    tr.Simbolo(e.ax1, e.ay1);
    // The second end symbol is turned 180 degrees from the first.
    tr.PonerAnguloSimbolo(tr.LeerAnguloSimbolo() + 180);
    tr.Simbolo(e.ax2, e.ay2);
}

// ---- Margin, outline, grid and frame -------------------------------------------------

void clDat::TrazaMarcoHoja(HojaTrazado& h) {
    clPlot& pl = h.plot;
    clTrazar& tr = h.tr;
    const BloqueParametrosGraf& P = h.par;

    // Paints white bands of up to 30 mm outside the sheet where the pen area reaches beyond it. It
    // then fills a white ring between the sheet outline and a box 4 mm outside its extent,
    // covering strokes that ran past the edges.
    SaltaSiFalla([&] {
        pl.FijaTipoTrama(0);
        pl.FijaGrosorLinea(0.1);
        pl.FijaColorTrama(0xFFFFFF);
        pl.FijaColor(pl.ColorTrama());
        pl.FijaTipoLinea(0);
        PuntoXY q[4] = {h.p1, h.p2, h.p3, h.p4};
        for (auto& p : q) tr.TerrenoAPapel(p.X, p.Y);
        double minX = q[0].X, maxX = q[0].X, minY = q[0].Y, maxY = q[0].Y;
        for (const auto& p : q) {
            minX = std::min(minX, p.X);
            maxX = std::max(maxX, p.X);
            minY = std::min(minY, p.Y);
            maxY = std::max(maxY, p.Y);
        }
        // The ring walks the corners, drops from q[0] to the outer box, circles the box and
        // returns the same way. That makes the 12 points passed below.
        std::vector<PuntoXY> anillo{q[0],
                                    q[3],
                                    q[2],
                                    q[1],
                                    q[0],
                                    {q[0].X, minY - 4},
                                    {minX - 4, minY - 4},
                                    {minX - 4, maxY + 4},
                                    {maxX + 4, maxY + 4},
                                    {maxX + 4, minY - 4},
                                    {q[0].X, minY - 4},
                                    q[0]};
        anillo.reserve(16);
        // Example: a gap of 12 mm to the pen edge paints 12 mm, and a gap of 50 mm paints only 30
        // mm.
        const auto ancho = [](double distancia) { return std::min(distancia, 30.0); };
        if (minX > pl.XMin()) {
            const double d = ancho(minX - pl.XMin());
            pl.Rectangulo(minX - d, minY - 30, d, maxY - minY + 60, 0, true);
        }
        if (maxX < pl.XMax()) {
            const double d = ancho(pl.XMax() - maxX);
            pl.Rectangulo(maxX, minY - 30, d, maxY - minY + 60, 0, true);
        }
        if (minY > pl.YMin()) {
            const double d = ancho(minY - pl.YMin());
            pl.Rectangulo(minX, minY - d, maxX - minX, d, 0, true);
        }
        if (maxY < pl.YMax()) {
            const double d = ancho(pl.YMax() - maxY);
            pl.Rectangulo(minX, maxY, maxX - minX, d, 0, true);
        }
        pl.FijaTipoTrama(0);
        pl.FijaGrosorLinea(0.24);
        pl.FijaColorTrama(0xFFFFFF);
        pl.FijaColor(pl.ColorTrama());
        pl.FijaTipoLinea(0);
        pl.RellenarPoligono(12, anillo, false);
    });

    SaltaSiFalla([&] {
        pl.FijaColor(0);
        pl.FijaColorTrama(0);
        pl.FijaTipoLinea(0);
        pl.FijaGrosorLinea(0.15);
        // The outline is drawn only when P.Marco is set.
        if (P.Marco) tr.DibujaContorno();
    });

    // The grid is drawn for axes or for the standard minute.
    if (P.Eje || P.MinutaStd == 1) SaltaSiFalla([&] { TrazaCuadricula(h); });

    double px = h.xMin, py = h.yMin, qx = h.xMax, qy = h.yMax;
    tr.TerrenoAPapel(px, py);
    tr.TerrenoAPapel(qx, qy);
    const std::string textoEscala = "ESCALA 1:" + defGeneral::FormatoNumero(h.escala, 1, 0);
    const std::string titulo = defGeneral::QuitaBlancos(P.TextoTitulo);
    // Resets the pen for the sheet texts: black, stroke 0.15, no angle, width 0.7 of the height.
    const auto textos = [&](std::int16_t justificacion, double alto) {
        pl.FijaColor(0);
        pl.FijaTipoLinea(0);
        pl.FijaGrosorLinea(0.15);
        pl.FijaFuenteTextoNumero(h.fuente);
        pl.FijaEstiloFuente(0);
        pl.FijaJustificacion(justificacion);
        pl.FijaGrosorTexto(0.15);
        tr.PonerAnguloTexto(0);
        pl.FijaAnguloTexto(0);
        pl.FijaAltoTexto(alto);
        pl.FijaAnchoTexto(0.7 * pl.AltoTexto());
    };
    if (P.MinutaStd == 1) {
        SaltaSiFalla([&] {
            pl.FijaColor(0);
            pl.FijaTipoLinea(0);
            pl.FijaGrosorLinea(P.GrosorEje);
            // The standard frame lies 22 mm left, 5 mm right, and 8 mm above and below the sheet.
            pl.Mover(px - 22, py - 8);
            pl.Trazar(px - 22, qy + 8);
            pl.Trazar(qx + 5, qy + 8);
            pl.Trazar(qx + 5, py - 8);
            pl.Trazar(px - 22, py - 8);
        });
        SaltaSiFalla([&] {
            textos(3, 4);
            pl.Texto(textoEscala, qx - 12, qy + 2);
            // On a narrow sheet the title keeps to the room the scale text
            // leaves it, half a letter's height short of it.
            const double sitio = (qx - 12 - pl.LargoTexto(textoEscala) - pl.AltoTexto() / 2) - (px + 12);
            pl.FijaJustificacion(0);
            pl.Texto(pl.TextoEnAncho(titulo, sitio), px + 12, qy + 2);
        });
    }
    // Scale and title are also printed at the caller's own positions and sizes, whatever the
    // minute setting.
    if (P.ConEscala) {
        SaltaSiFalla([&] {
            textos(0, P.TamEsc);
            pl.Texto(textoEscala, P.PosXEsc, P.PosYEsc);
        });
    }
    if (P.ConTitulo) {
        SaltaSiFalla([&] {
            textos(0, P.TamTit);
            pl.Texto(titulo, P.PosXTit, P.PosYTit);
        });
    }
}

void clDat::TrazaCuadricula(HojaTrazado& h) {
    clPlot& pl = h.plot;
    clTrazar& tr = h.tr;
    const BloqueParametrosGraf& P = h.par;
    const PuntoXY p1 = h.p1, p2 = h.p2, p3 = h.p3, p4 = h.p4;

    // Paper spacing in terrain units: scale 500 and DistDiv 100 give 50.
    const double D = h.escala * P.DistDiv / 1000;
    // A spacing of 0 or below, or one so small that the sheet would need
    // thousands of lines, would never end: the grid is left out.
    if (!std::isfinite(D) || D <= 0) return;
    const double lineasX = (h.xMax - h.xMin) / D, lineasY = (h.yMax - h.yMin) / D;
    // Lines in both directions together may not exceed 5000.
    if (!std::isfinite(lineasX) || !std::isfinite(lineasY) || lineasX + lineasY > 5000) return;
    // The first value lies strictly above the minimum: xMin 120 or 100 with D 50 both start at
    // 150.
    const double x0 = (std::floor(h.xMin / D) + 1) * D;
    const double y0 = (std::floor(h.yMin / D) + 1) * D;
    // Each cross arm and edge tick is 2.5 mm on paper.
    const double brazo = h.Terreno(0.5 * 5);

    // Gives dx/dy of an edge. A horizontal or vertical edge gets the guard value instead, so 1e25
    // keeps yInferior near p1.Y and 1e-25 keeps xIzquierdo near p1.X.
    const auto pendiente = [](PuntoXY a, PuntoXY b, double guarda) {
        return (b.Y == a.Y || b.X == a.X) ? guarda : (b.X - a.X) / (b.Y - a.Y);
    };
    const double mb = pendiente(p1, p4, 1e25), mt = pendiente(p2, p3, 1e25);
    const double ml = pendiente(p1, p2, 1e-25), mr = pendiente(p4, p3, 1e-25);
    const auto yInferior = [&](double x) { return p1.Y + (x - p1.X) / mb; };
    const auto ySuperior = [&](double x) { return p2.Y + (x - p2.X) / mt; };
    const auto xIzquierdo = [&](double y) { return (y - p1.Y) * ml + p1.X; };
    const auto xDerecho = [&](double y) { return (y - p4.Y) * mr + p4.X; };
    // Grid values from the first multiple of D up to a limit.
    const auto recorre = [&](double desde, double hasta, auto&& f) {
        // Each value is computed from k rather than summed, so rounding does not build up. When
        // desde > hasta, nothing runs.
        for (std::int64_t k = 0;; ++k) {
            const double v = desde + static_cast<double>(k) * D;
            if (v > hasta) break;
            f(v);
        }
    };

    pl.FijaColor(0);
    pl.FijaGrosorLinea(P.GrosorEje);
    pl.FijaTipoLinea(0);
    pl.FijaFuenteTextoNumero(h.fuente);
    pl.FijaEstiloFuente(0);
    pl.FijaJustificacion(0);
    pl.FijaAltoTexto(2.5);
    pl.FijaAnchoTexto(0.7 * pl.AltoTexto());
    tr.PonerAnguloTexto(0);
    pl.FijaGrosorTexto(0.15);
    // ColorEje makes the crosses and ticks white, and the labels return to black below.
    if (P.ColorEje) pl.FijaColor(0xFFFFFF);

    // A cross at every grid intersection within the bounds.
    recorre(x0, h.xMax, [&](double x) {
        recorre(y0, h.yMax, [&](double y) {
            tr.Mover(x - brazo, y);
            tr.Trazar(x + brazo, y);
            tr.Mover(x, y - brazo);
            tr.Trazar(x, y + brazo);
        });
    });
    // Ticks point inward from each edge: up from the bottom, down from the top, right from the
    // left edge and left from the right edge.
    recorre(x0, h.xMax, [&](double x) {
        tr.Mover(x, yInferior(x));
        tr.Trazar(x, yInferior(x) + brazo);
    });
    recorre(x0, h.xMax, [&](double x) {
        tr.Mover(x, ySuperior(x));
        tr.Trazar(x, ySuperior(x) - brazo);
    });
    recorre(y0, h.yMax, [&](double y) {
        tr.Mover(xIzquierdo(y), y);
        tr.Trazar(xIzquierdo(y) + brazo, y);
    });
    recorre(y0, h.yMax, [&](double y) {
        tr.Mover(xDerecho(y), y);
        tr.Trazar(xDerecho(y) - brazo, y);
    });

    // Coordinate labels, not clipped to the sheet.
    double t = h.Terreno(pl.AnchoTexto());
    const auto valor = [](double v) { return defGeneral::FormatoNumero(v, 1, 2); };
    pl.FijaColor(0);
    pl.FijaJustificacion(0);
    // Bottom labels follow the direction from p1 to p4.
    tr.PonerAnguloTexto(h.mat.RadAGrados(h.mat.Azimut(p4.X - p1.X, p4.Y - p1.Y)));
    if (P.TraLadoInferior) pl.FijaAnguloTexto(0);
    tr.TextoEnPunto(valor(p1.X), p1.X, p1.Y - 2 * t);
    pl.FijaJustificacion(2);
    // Inner values within D/10 of the upper bound are skipped, and only values strictly between
    // the corners are labelled.
    recorre(x0, h.xMax - D / 10, [&](double x) {
        if (p1.X < x && x < p4.X) tr.TextoEnPunto(valor(x), x, yInferior(x) - 2 * t);
    });
    pl.FijaJustificacion(3);
    tr.TextoEnPunto(valor(p4.X), p4.X, p4.Y - 2 * t);
    pl.FijaJustificacion(3);
    tr.PonerAnguloTexto(0);
    if (P.TraLadoInferior) pl.FijaAnguloTexto(0);
    tr.TextoEnPunto(valor(p1.Y), p1.X - t, p1.Y);
    recorre(y0, h.yMax - D / 10, [&](double y) {
        if (p1.Y < y && y < p2.Y) tr.TextoEnPunto(valor(y), xIzquierdo(y) - t, y - t / 2);
    });
    tr.TextoEnPunto(valor(p2.Y), p2.X - t, p2.Y - t);

    // A trapezoid also gets labels at the top and right corners, offset by a third of t.
    if ((P.Banderas & BloqueParametrosGraf::HojaTrapezoide) && P.EsTrapezoide) {
        t /= 3;
        const auto angulo = [&](PuntoXY a, PuntoXY b) {
            double g = h.mat.RadAGrados(h.mat.Azimut(b.X - a.X, b.Y - a.Y));
            // With text rotation on, the tracer's turn is subtracted from the edge direction.
            if (P.TraRotarTextos) g -= tr.LeerGiro();
            tr.PonerAnguloTexto(g);
        };
        angulo(p2, p3);
        pl.FijaJustificacion(0);
        tr.TextoEnPunto(valor(p2.X), p2.X, p2.Y + t);
        pl.FijaJustificacion(3);
        tr.TextoEnPunto(valor(p3.X), p3.X, p3.Y + t);
        angulo(p3, p4);
        pl.FijaJustificacion(0);
        tr.TextoEnPunto(valor(p3.Y), p3.X + t, p3.Y);
        pl.FijaJustificacion(3);
        tr.TextoEnPunto(valor(p4.Y), p4.X + t, p4.Y);
    }

    pl.FijaColor(0);
    pl.FijaGrosorLinea(P.GrosorEje);
    pl.FijaTipoLinea(0);
    // The sheet outline is drawn again last, over the grid.
    tr.DibujaContorno();
}
