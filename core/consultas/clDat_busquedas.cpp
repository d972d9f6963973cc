// Searches by position over the elements of the document: the nearest
// element (which is selected), the nearest vertex or insertion point, and
// the nearest point on a line, which make up the snap of the graphic window.
// Also the measures of an element that the searches and selections share:
// its label segment, its dimension segment, its bounding box and vertices.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/documento/clDat.h"
#include "core/geometria/clMath.h"
#include "core/base/defGeneral.h"
#include "core/vocabulario/defGraf.h"

namespace {

// The starting distance for every search. Any finite distance beats it, and a record whose measure
// stays at Infinito is always rejected by the tolerance test.
constexpr double Infinito = std::numeric_limits<double>::infinity();

// Types 201, 202, 203 and 401 are the only ones measured through a run of points and a bounding
// box.
bool EsPolilinea(std::int16_t t) { return t == 201 || t == 202 || t == 203 || t == 401; }

// Point inside a box grown by a margin, boundaries included. A box or point
// that holds no number is never inside.
bool EnCaja(double x, double y, double x1, double y1, double x2, double y2, double margen) {
    return x >= x1 - margen && x <= x2 + margen && y >= y1 - margen && y <= y2 + margen;
}

}  // namespace

// ---- Measures of an element -------------------------------------------------

bool clDat::EltoValido(std::int32_t i) const {
    // A record counts only when both it and its used-code entry are in use. Callers index
    // CodigosUsados only after this test.
    return Elementos.EnUso(i) && CodigosUsados.EnUso(Elementos.Datos[i].CodigoUsado);
}

std::int16_t clDat::TipoEltoValido(std::int32_t i) const {
    // An invalid record reads as type 0, which matches no case of the searches.
    return EltoValido(i) ? CodigosUsados.Datos[Elementos.Datos[i].CodigoUsado].Tipo : std::int16_t{0};
}

bool clDat::OrigenTexto(const RegElemento& r, std::int16_t tipo, double& x, double& y) const {
    // Type 302 always has an origin. Any other type needs a label index of at least 32 that is in
    // use in TextosRotulos.
    if (tipo != 302 && (r.Indice < 32 || !TextosRotulos.EnUso(r.Indice))) return false;
    x = r.X0;
    y = r.Y0;
    TransformaPunto(x, y);
    return true;
}

double clDat::LargoTexto(const RegElemento& r, std::int16_t tipo) const {
    // A spot height reads its elevation with two decimals.
    const std::size_t caracteres = tipo == 302 ? LongitudCaracteres(defGeneral::FormatoNumero(r.Simple3, 1, 2))
                                               : LongitudCaracteres(TextosRotulos.Datos[r.Indice]);
    // Length = Entero4 × EscalaRef[0] / 10000 × characters. For example, Entero4 200, EscalaRef[0]
    // 1000 and 5 characters give 200 × 1000 / 10000 × 5 = 100.
    return static_cast<double>(r.Entero4) * Cabecera.EscalaRef[0] / 10000.0 * static_cast<double>(caracteres);
}

double clDat::AnguloTexto(const RegElemento& r) const {
    // With a transformation active, the stored angle is turned back by transAngulo_.
    return hayTransformacion_ ? r.Simple2 - transAngulo_ : static_cast<double>(r.Simple2);
}

bool clDat::SegmentoTexto(const RegElemento& r, std::int16_t tipo, double& x1, double& y1, double& x2,
                          double& y2) const {
    if (!OrigenTexto(r, tipo, x1, y1)) return false;
    const double largo = LargoTexto(r, tipo), angulo = AnguloTexto(r);
    // The segment runs from the origin along the angle. For example, length 100 at angle 0 gives
    // the end point (x1 + 100, y1).
    x2 = x1 + largo * std::cos(angulo);
    y2 = y1 + largo * std::sin(angulo);
    return true;
}

void clDat::SegmentoAcotacion(const RegElemento& r, double& x1, double& y1, double& x2, double& y2) const {
    // The four offsets are stored in thousandths and subtracted from the insertion point. For
    // example, Largo1 2500 puts x1 at X0 − 2.5.
    x1 = r.X0 - r.Largo1 / 1000.0;
    y1 = r.Y0 - r.Largo2 / 1000.0;
    x2 = r.X0 - r.Largo3 / 1000.0;
    y2 = r.Y0 - r.Largo4 / 1000.0;
    TransformaPunto(x1, y1);
    TransformaPunto(x2, y2);
}

void clDat::CajaPolilinea(const RegElemento& r, double& x1, double& y1, double& x2, double& y2) const {
    const double xa = r.X0, ya = r.Y0;
    // The box corners are X0,Y0 and X0+Simple1,Y0+Simple2. Min and max order them, so negative
    // extents still give x1 ≤ x2 and y1 ≤ y2 before the window transformation.
    const double xb = r.X0 + static_cast<double>(r.Simple1), yb = r.Y0 + static_cast<double>(r.Simple2);
    x1 = std::min(xa, xb);
    y1 = std::min(ya, yb);
    x2 = std::max(xa, xb);
    y2 = std::max(ya, yb);
    TransformaVentana(x1, y1, x2, y2);
}

bool clDat::TramoPuntos(const RegElemento& r, std::int16_t tipo, std::int32_t& primero, std::int32_t& n) const {
    primero = r.Indice;
    // A negative count is read as an empty run, and an empty run is valid with nothing to visit.
    n = r.Entero4 < 0 ? 0 : r.Entero4;
    if (n == 0) return true;
    // Computed in 64 bits so that primero + n − 1 cannot overflow. For example, primero 10 and n 5
    // require index 14 to be in use, in Puntos3D for type 203 and in Puntos2D otherwise.
    const std::int64_t ultimo = static_cast<std::int64_t>(primero) + n - 1;
    // A run of points that leaves its table is corrupt: the element is passed over.
    if (primero < 0) return false;
    return tipo == 203 ? Puntos3D.EnUso(ultimo) : Puntos2D.EnUso(ultimo);
}

void clDat::Vertice(const RegElemento& r, std::int16_t tipo, std::int32_t k, double& x, double& y,
                    double& z) const {
    // Points are stored as offsets from X0,Y0. Type 203 carries its own Z, type 202 takes Simple3
    // for every vertex, and the other types get z = 0.
    if (tipo == 203) {
        const RegPunto3D& p = Puntos3D.Datos[static_cast<std::size_t>(k)];
        x = r.X0 + static_cast<double>(p.DX);
        y = r.Y0 + static_cast<double>(p.DY);
        z = p.Z;
    } else {
        const RegPunto2D& p = Puntos2D.Datos[static_cast<std::size_t>(k)];
        x = r.X0 + static_cast<double>(p.DX);
        y = r.Y0 + static_cast<double>(p.DY);
        z = tipo == 202 ? static_cast<double>(r.Simple3) : 0.0;
    }
    TransformaPunto(x, y);
}

// ---- Nearest element --------------------------------------------------------

std::int32_t clDat::EltoMasCercano(double tolerancia, bool saltaSeleccionados, const MedidaElto& medida) {
    // CodigoActual is put back after the scan, so the search leaves it as it found it.
    const std::int32_t codigoGuardado = CodigoActual;
    // The selection is recounted on the way: with it off every bit is cleared.
    if (!haySeleccion_) IdPrimerSeleccionado = -1;
    // NumSeleccionados is recounted from zero on the way. Selected records are counted before the
    // skip below, so skipped records still count.
    NumSeleccionados = 0;
    std::int32_t mejor = -1;
    double distMejor = Infinito;
    const std::int32_t ultimo = Elementos.Ultimo;
    for (std::int32_t i = 0; i <= ultimo; ++i) {
        if (!EltoValido(i)) continue;
        RegElemento& r = Elementos.Datos[i];
        if (!haySeleccion_) r.Estado &= ~EstadoSeleccionado;
        else if (r.Estado & EstadoSeleccionado) ++NumSeleccionados;
        if (saltaSeleccionados && (r.Estado & EstadoSeleccionado)) continue;
        double d = Infinito;
        if (!medida(r, CodigosUsados.Datos[r.CodigoUsado].Tipo, d)) continue;
        // The negated tests also reject a NaN distance. The strict < keeps the first record at an
        // equal distance, so the lowest index wins ties.
        if (!(d <= tolerancia) || !(d < distMejor)) continue;
        // Visibility is checked last, only for a record that would otherwise become the best.
        if (!EltoVisible(i)) continue;
        mejor = i;
        distMejor = d;
    }
    CodigoActual = codigoGuardado;
    return mejor;
}

bool clDat::BuscaEltoPunto(double x, double y, double tolerancia, bool soloLineas, bool saltaSeleccionados) {
    CompruebaInicializado();
    return BuscaEltoCercano(x, y, tolerancia, soloLineas, saltaSeleccionados);
}

bool clDat::BuscaEltoCercano(double x, double y, double tolerancia, bool soloLineas, bool saltaSeleccionados) {
    // No element is found while codes are being edited.
    if (edicionCodigos_) return false;
    const clMath m;
    const std::int32_t mejor =
        EltoMasCercano(tolerancia, saltaSeleccionados, [&](const RegElemento& r, std::int16_t tipo, double& d) {
            switch (tipo) {
            case 101:
            case 102:
            case 111: {
                if (soloLineas) return false;
                double ox = r.X0, oy = r.Y0;
                TransformaPunto(ox, oy);
                d = m.Distancia(x, y, ox, oy);
                return true;
            }
            case 301:
            case 302:
            case 303:
            case 311: {
                if (soloLineas) return false;
                double x1, y1, x2, y2;
                // If the text has no valid segment, d stays Infinito, and the record can then be
                // reached only through the dimension segment of type 311.
                if (SegmentoTexto(r, tipo, x1, y1, x2, y2)) d = m.DistanciaPuntoSegmento(x1, y1, x2, y2, x, y);
                if (tipo == 311 && !(d <= tolerancia)) {
                    // A dimension is also found by the segment it measures.
                    SegmentoAcotacion(r, x1, y1, x2, y2);
                    d = m.DistanciaPuntoSegmento(x1, y1, x2, y2, x, y);
                }
                return true;
            }
            default: {
                std::int32_t primero, n;
                // A point outside the line's box, grown by the tolerance, skips the record without
                // visiting its vertices.
                if (!PolilineaCerca(r, tipo, x, y, tolerancia, primero, n)) return false;
                double ax = 0, ay = 0, z = 0;
                // Each segment between consecutive vertices gives a distance, and the least is
                // kept. With fewer than two vertices d stays Infinito, so the record is returned
                // but then rejected.
                if (n > 0) Vertice(r, tipo, primero, ax, ay, z);
                for (std::int32_t k = 1; k < n; ++k) {
                    double bx, by;
                    Vertice(r, tipo, primero + k, bx, by, z);
                    d = std::min(d, m.DistanciaPuntoSegmento(ax, ay, bx, by, x, y));
                    ax = bx;
                    ay = by;
                }
                return true;
            }
            }
        });
    if (mejor < 0) return false;

    // The winner becomes the current element and the first selected one. It is counted only when
    // it was not already selected, so a search with no prior selection leaves NumSeleccionados at
    // 1.
    EltoActual = mejor;
    RegElemento& r = Elementos.Datos[mejor];
    if (!(r.Estado & EstadoSeleccionado)) ++NumSeleccionados;
    r.Estado |= EstadoSeleccionado;
    haySeleccion_ = true;
    IdPrimerSeleccionado = r.Id;
    return true;
}

// ---- Nearest vertex and nearest point on a line ----------------------------------

bool clDat::BuscaPuntoMedido(double& x, double& y, double& z, double tolerancia, bool filtroCodigo,
                             std::int32_t codigo, const MedidaPunto& medida) {
    const std::int32_t codigoGuardado = CodigoActual;
    std::int32_t mejor = -1;
    double distMejor = Infinito, xm = 0, ym = 0, zm = 0;
    // Each candidate's measure fills a distance and a point. The point is kept only for a record
    // that is within tolerance, strictly nearer than the best so far and visible.
    auto mide = [&](std::int32_t i) {
        if (!EltoValido(i)) return;
        const RegElemento& r = Elementos.Datos[i];
        const RegCodigoUsado& u = CodigosUsados.Datos[r.CodigoUsado];
        if (filtroCodigo && u.IndCodigo != codigo) return;
        double d = Infinito, xv = 0, yv = 0, zv = 0;
        if (!medida(r, u.Tipo, d, xv, yv, zv)) return;
        if (!(d <= tolerancia) || !(d < distMejor)) return;
        if (!EltoVisible(i)) return;
        mejor = i;
        distMejor = d;
        xm = xv;
        ym = yv;
        zm = zv;
    };
    // The index gives the records near enough to be measured, in table
    // order, so that the lowest index still wins among equals.
    if (CandidatosPunto(x, y, tolerancia, candidatos_)) {
        // candidates_ is a member reused from call to call, filled by CandidatosPunto.
        for (const std::int32_t i : candidatos_) mide(i);
    } else {
        const std::int32_t ultimo = Elementos.Ultimo;
        for (std::int32_t i = 0; i <= ultimo; ++i) mide(i);
    }
    CodigoActual = codigoGuardado;
    // On no hit, x, y and z keep the values they came in with.
    if (mejor < 0) return false;
    x = xm;
    y = ym;
    z = zm;
    return true;
}

bool clDat::PolilineaCerca(const RegElemento& r, std::int16_t tipo, double x, double y, double tolerancia,
                           std::int32_t& primero, std::int32_t& n) const {
    // Only polyline types pass. The cheap box test runs before the run of points is checked.
    if (!EsPolilinea(tipo)) return false;
    double bx1, by1, bx2, by2;
    CajaPolilinea(r, bx1, by1, bx2, by2);
    return EnCaja(x, y, bx1, by1, bx2, by2, tolerancia) && TramoPuntos(r, tipo, primero, n);
}

bool clDat::BuscaVerticeCercano(double& x, double& y, double& z, double tolerancia, bool filtroCodigo,
                                std::int32_t codigo) {
    const clMath m;
    // The query point is copied because x and y are the references that receive the result.
    const double px = x, py = y;
    return BuscaPuntoMedido(x, y, z, tolerancia, filtroCodigo, codigo,
                            [&](const RegElemento& r, std::int16_t tipo, double& d, double& xv, double& yv, double& zv) {
        switch (tipo) {
        case 301:
        case 303:
        case 311:
            // Types 301, 303 and 311 offer their insertion point only when they have a valid label
            // text. They then join the point types, which offer it with z = Simple3.
            if (r.Indice < 32 || !TextosRotulos.EnUso(r.Indice)) return false;
            [[fallthrough]];
        case 101:
        case 102:
        case 111:
        case 302:
            xv = r.X0;
            yv = r.Y0;
            TransformaPunto(xv, yv);
            zv = r.Simple3;
            d = m.Distancia(px, py, xv, yv);
            return true;
        default: {
            std::int32_t primero, n;
            if (!PolilineaCerca(r, tipo, px, py, tolerancia, primero, n)) return false;
            // The nearest vertex of the run is kept with its own z.
            for (std::int32_t k = 0; k < n; ++k) {
                double vx, vy, vz;
                Vertice(r, tipo, primero + k, vx, vy, vz);
                const double dv = m.Distancia(px, py, vx, vy);
                if (dv < d) {
                    d = dv;
                    xv = vx;
                    yv = vy;
                    zv = vz;
                }
            }
            return true;
        }
        }
    });
}

bool clDat::BuscaPuntoEnLinea(double& x, double& y, double& z, double tolerancia, bool filtroCodigo,
                              std::int32_t codigo, bool medios) {
    const clMath m;
    const double px = x, py = y;
    return BuscaPuntoMedido(x, y, z, tolerancia, filtroCodigo, codigo,
                            [&](const RegElemento& r, std::int16_t tipo, double& d, double& xl, double& yl, double& zl) {
        std::int32_t primero, n;
        // A run needs at least two vertices to form a segment.
        if (!PolilineaCerca(r, tipo, px, py, tolerancia, primero, n) || n < 2) return false;
        double ax, ay, az;
        Vertice(r, tipo, primero, ax, ay, az);
        for (std::int32_t k = 1; k < n; ++k) {
            double bx, by, bz;
            Vertice(r, tipo, primero + k, bx, by, bz);
            bool hecho = false;
            if (medios) {
                // Within one segment its midpoint, when near enough, wins over the foot.
                double direccion = 0;
                // For example, a = (0,0) and b = (10,0) give length 10 and direction 0, so the
                // midpoint is (5,0). The midpoint takes z from the segment's first vertex.
                const double largo = m.DistanciaAzimut(direccion, ax, ay, bx, by);
                const double mx = ax + largo / 2 * std::cos(direccion);
                const double my = ay + largo / 2 * std::sin(direccion);
                const double dm = m.Distancia(px, py, mx, my);
                // A midpoint outside the tolerance, or no nearer than the best so far, leaves the
                // segment to the foot test below.
                if (dm <= tolerancia && dm < d) {
                    d = dm;
                    xl = mx;
                    yl = my;
                    zl = az;
                    hecho = true;
                }
            }
            if (!hecho) {
                double fx = px, fy = py;
                // DistanciaPuntoSegmento2 writes the nearest point of the segment into fx,fy. Its
                // z is taken from the segment's first vertex.
                const double ds = m.DistanciaPuntoSegmento2(ax, ay, bx, by, fx, fy);
                if (ds < d) {
                    d = ds;
                    xl = fx;
                    yl = fy;
                    zl = az;
                }
            }
            ax = bx;
            ay = by;
            az = bz;
        }
        return true;
    });
}

bool clDat::BuscaPuntoCercano(double& x, double& y, double& z, double tolerancia, bool soloEnLinea,
                              bool filtroCodigo, std::int32_t codigo) {
    CompruebaInicializado();
    // soloEnLinea gives only points on lines, without midpoints. Otherwise any vertex within
    // tolerance wins, even when a line passes nearer, and only with no vertex found are lines
    // searched with midpoints preferred.
    if (soloEnLinea) return BuscaPuntoEnLinea(x, y, z, tolerancia, filtroCodigo, codigo, false);
    if (BuscaVerticeCercano(x, y, z, tolerancia, filtroCodigo, codigo)) return true;
    return BuscaPuntoEnLinea(x, y, z, tolerancia, filtroCodigo, codigo, true);
}
