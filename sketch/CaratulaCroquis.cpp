/*
 * Builds a sketch's cover sheet from its parts. These are the key and floor title strings, the
 * sheet frame and scale from the parcel data and the floor's drawn extent, the photo paths, and a
 * photo's place in the frame. DibujarCaratulaCU1 chains them: it reads the parcel's general data
 * and computes the sheet. It then draws the solid frames, the dashed photo frame and four text
 * lines. Last comes the first photo file that exists, with its dashed frame drawn again. Each
 * drawing step runs in its own PasoProtegido.
 */
#include "sketch/CaratulaCroquis.h"

#include <cmath>

#include "core/base/ErrorInesperado.h"
#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/clDat.h"
#include "core/plumas/clGraf.h"
#include "core/vocabulario/defGraf.h"
#include "platform/Archivos.h"
#include "sketch/EleccionCroquis.h"
#include "sketch/defCroquis.h"

using defGeneral::FormatoNumero;
using defGeneral::FormatoNumeroFijo;
using defGeneral::QuitaBlancos;

std::string ClaveCroquisMunicipio(std::int16_t codDel, std::int16_t codMun, const std::string& idInt,
                                  std::int16_t normas) {
    // The delegation and municipality go through FormatoNumeroFijo with widths 2 and 3, then the
    // id and "U" when normas is 15, "R" otherwise.
    return FormatoNumeroFijo(codDel, 2, 0) + "." + FormatoNumeroFijo(codMun, 3, 0) + "." + IdIntCroquis(idInt) + "." +
           (normas == 15 ? "U" : "R");
}

std::string TituloPlantaCroquis(const DescPlanta& planta) {
    const std::string codigo = QuitaBlancos(planta.Codigo);
    const int n = planta.NumSimboliza;
    std::string t = "PLANTA " + codigo + " " + QuitaBlancos(planta.Nombre);
    // A floor drawn 3 times gets "(x3)", and its built area shows as the single area times 3
    // followed by the product.
    if (n >= 2) t += " (x" + std::to_string(n) + ")";
    const std::string s = FormatoNumero(planta.SpfPlanta, 1, 0);
    // GN shows a covered area, SU no area, and every other code a built area.
    if (codigo == "GN") {
        t += "  Spf. Cubierta " + s + " m2";
    } else if (codigo != "SU") {
        if (n < 2)
            t += "  Spf. Construida " + s + " m2";
        else
            t += "  Spf. Construida (" + s + "x" + std::to_string(n) + ") " + FormatoNumero(planta.SpfPlanta * n, 1, 0) +
                 " m2";
    }
    return t;
}

HojaCaratula CalculaHojaCaratula(const DescParcela& parcela, const clDat& planta, const std::string& codigoPlanta) {
    HojaCaratula h;
    h.D = parcela;
    DescParcela& d = h.D;
    // The sheet is refitted only for a floor other than GN or SU under rustic rules, or under
    // rules 15 with Reserva2 equal to 1.
    const bool ajusta = (codigoPlanta != "GN" && codigoPlanta != "SU" && d.Normas == NormasRustica) ||
                        (d.Normas == 15 && d.Reserva2 == 1);
    const double x1 = planta.XMin(), y1 = planta.YMin(), x2 = planta.XMax(), y2 = planta.YMax();
    // A floor with nothing drawn has no extent to fit to: the stored sheet stays.
    const bool conExtension = std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2) &&
                              x2 >= x1 && y2 >= y1 && (x2 > x1 || y2 > y1);
    if (ajusta && conExtension) {
        // The extent plus its centre; x from 0 to 200 gives a centre x of 100.
        d.ExtensionParcela = {x1, y1, x2, y2, x1 + (x2 - x1) * 0.5, y1 + (y2 - y1) * 0.5};
        double a = 0, b = 0, c = 0, e = 0;
        // Only the returned scale is used; the four measures it fills are dropped.
        d.Escala = defCroquis::MedidasHojaCroquis(d, a, b, c, e);
    }
    defCroquis::MarcosHojaCroquis(d, h.P, h.f);
    std::string papel;
    // Papel 3 and 4 print as A3 and A4; any other value prints width X height.
    if (d.Papel == 3)
        papel = "  (A3)";
    else if (d.Papel == 4)
        papel = "  (A4)";
    else
        papel = "  (" + std::to_string(d.AnchoPapel) + " X " + std::to_string(d.AltoPapel) + ")";
    h.TextoEscala = "ESCALA 1:" + FormatoNumero(d.Escala, 1, 0) + papel;
    return h;
}

std::vector<std::string> FotosCaratula(clParcela& parcela, std::int16_t normas, const std::string& codigoPlanta,
                                       const std::string& carpetaFotos) {
    std::vector<std::string> nombres;
    // The floor's photo comes first, only for floors other than GN or SU under rules 15 or rustic.
    // An unknown floor gives an empty list, dropping the parcel photos too.
    if (codigoPlanta != "GN" && codigoPlanta != "SU" && (normas == 15 || normas == NormasRustica)) {
        if (!parcela.BuscaPlanta(codigoPlanta)) return {};
        nombres.push_back(parcela.LeePlanta().Foto);
    }
    nombres.push_back(parcela.Foto1());
    nombres.push_back(parcela.Foto2());
    nombres.push_back(parcela.Foto3());
    std::vector<std::string> rutas;
    for (const std::string& n : nombres) {
        // Blank names and names RutaEnCarpeta can't resolve (empty result) are skipped.
        if (QuitaBlancos(n).empty()) continue;
        const std::string r = RutaEnCarpeta(carpetaFotos, QuitaBlancos(n));
        if (!r.empty()) rutas.push_back(r);
    }
    return rutas;
}

void SituaFotoCaratula(double r, const HojaCaratula& h, double& x, double& y, double& ancho) {
    const PuntoXY& p6 = h.P[6];
    const PuntoXY& p7 = h.P[7];
    const PuntoXY& p8 = h.P[8];
    // r is width over height. A wide photo (r >= 1) fills the frame's width from P[6].X. y goes
    // below P[8].Y by half the frame height divided by r, so r = 2 gives a quarter height.
    if (r >= 1) {
        ancho = p7.X - p6.X;
        x = p6.X;
        y = p8.Y - 0.5 * (p7.Y - p6.Y) / r;
    } else {
        // A tall photo keeps the frame's height share: width is frame width times r, centred on
        // P[8].X, at P[6].Y.
        ancho = (p7.X - p6.X) * r;
        x = p8.X - ancho / 2;
        y = p6.Y;
    }
}

namespace {

void Rectangulo(clGraf& g, const PuntoXY& a, const PuntoXY& b) {
    g.Mover(a.X, a.Y);
    g.Trazar(b.X, a.Y);
    g.Trazar(b.X, b.Y);
    g.Trazar(a.X, b.Y);
    g.Trazar(a.X, a.Y);
}

void Discontinua(clGraf& g) {
    g.FijaTipoLinea(1);
    g.FijaTrazoEnLinea(4);
    g.FijaEspacioEnLinea(2);
    g.FijaGrosorLinea(1);
}

// The first of Arial, SansSerif, Univers and Courier New that the printer
// offers; the stroke font otherwise.
std::int16_t FuenteCaratula() {
    for (std::int16_t n : {8, 92, 127, 30}) {
        std::string nombre;
        std::int16_t numero = n;
        if (defGraf::BuscaFuente(nombre, numero)) return numero;
    }
    // 0 selects the stroke font when no listed font is found.
    return 0;
}

}  // namespace

void DibujarCaratulaCU1(clGraf& g, clParcela& parcela, const clDat& planta, const TextosCaratula& t,
                        FotosCaratulaCU1& fotos) {
    DescParcela d;
    PasoProtegido([&] { parcela.DatosGenerales(d); });
    HojaCaratula h;
    PasoProtegido([&] { h = CalculaHojaCaratula(d, planta, t.Planta); });
    // P[1] to P[8] are indexed below; a sheet with fewer points, such as after a failed
    // calculation, draws nothing.
    if (h.P.size() < 9) return;
    const std::vector<PuntoXY>& P = h.P;
    const double f = h.f;
    PasoProtegido([&] {
        // The 24-bit complement of the background, so a white 0xFFFFFF background draws in black
        // 0.
        g.FijaColor(~g.ColorFondo() & 0xFFFFFF);
        g.FijaTipoLinea(0);
        g.FijaGrosorLinea(1);
        Rectangulo(g, P[1], P[2]);
        Rectangulo(g, P[3], P[5]);
        g.Mover(P[3].X, P[4].Y);
        g.Trazar(P[4].X, P[4].Y);
    });
    PasoProtegido([&] {
        Discontinua(g);
        Rectangulo(g, P[6], P[7]);
    });
    PasoProtegido([&] {
        g.FijaFuenteWin(FuenteCaratula());
        g.FijaEstiloFuente(0);
        g.FijaJustificacion(0);
        // Text turns against the floor's rotation.
        g.FijaAnguloTexto(-planta.AnguloGiro());
        g.FijaGrosorTexto(1);
    });
    struct Linea {
        const std::string& texto;
        double alto, ancho, y;
    } lineas[] = {
        {h.TextoEscala, 5, 0.9, P[2].Y + 2 * f},
        {t.Clave, 8, 0.8, P[4].Y + 15 * f},
        {t.Situacion, 4, 0.8, P[4].Y + 8 * f},
        {t.TituloPlanta, 4, 0.8, P[4].Y + 2.5 * f},
    };
    for (const Linea& l : lineas)
        PasoProtegido([&] {
            g.FijaAltoTexto(l.alto * f);
            // Reads the height just set, so the width is 0.9 or 0.8 of it.
            g.FijaAnchoTexto(l.ancho * g.AltoTexto());
            g.Texto(l.texto, P[1].X, l.y);
        });
    std::string foto;
    PasoProtegido([&] {
        // The first existing path wins, so the floor photo, when listed, is preferred.
        for (const std::string& r : FotosCaratula(parcela, d.Normas, t.Planta, t.CarpetaFotos))
            if (defGeneral::ExisteArchivo(r)) {
                foto = r;
                break;
            }
    });
    if (foto.empty()) return;
    const PtrImagen imagen = fotos.Carga(foto);
    // A zero or negative size would make the aspect ratio undefined, so such images are not
    // placed.
    if (!imagen || imagen->AnchoHimetric() <= 0 || imagen->AltoHimetric() <= 0) return;
    PasoProtegido([&] {
        const double r = static_cast<double>(imagen->AnchoHimetric()) / imagen->AltoHimetric();
        double x = 0, y = 0, ancho = 0;
        SituaFotoCaratula(r, h, x, y, ancho);
        g.PicImagen(imagen, x, y, ancho, 10, 2);
    });
    PasoProtegido([&] {
        // The dashed frame is drawn again after the picture so it shows over it.
        Discontinua(g);
        Rectangulo(g, P[6], P[7]);
    });
}
