// clMath: area and length of a point list, snapping a point onto a segment,
// and the crossing of two segments with an interpolated height.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "core/geometria/clMath.h"
#include "core/geometria/clMath_interno.h"

using namespace clMathInterno;

bool clMath::AreaLongitudPuntos(double& area, double& longitud, std::int32_t n,
                                std::span<const PuntoXY> lista) const {
    area = 0;
    longitud = 0;
    if (n < 2) return false;
    if (!ListaUtilizable(n, lista)) return false;
    bool cerrado = false;
    if (n >= 3) {
        // An open list is closed here, on the fly: the caller's list is never
        // written past its count.
        std::int32_t m = n;
        if (lista[0].X == lista[n - 1].X && lista[0].Y == lista[n - 1].Y) {
            m = n - 1;
            cerrado = true;
        }
        // Heights are taken from the first point: over a closed ring the
        // sum is the same, and map coordinates (seven figures) lose nothing.
        const double y0 = lista[0].Y;
        double suma = 0;
        for (std::int32_t i = 1; i <= m; ++i) {
            const PuntoXY& a = lista[i - 1];
            const PuntoXY& b = i < n ? lista[i] : lista[0];
            suma += ((a.Y - y0) + (b.Y - y0)) * (b.X - a.X);
        }
        area = std::fabs(suma / 2);
    }
    for (std::int32_t j = 1; j < n; ++j) longitud += Distancia(lista[j - 1].X, lista[j - 1].Y, lista[j].X, lista[j].Y);
    return cerrado;
}

std::int16_t clMath::AjustaPuntoSegmento(const SegmentoTp& s, double& x, double& y, double& /*z*/,
                                         double tolerancia) const {
    if (!Finito(x) || !Finito(y) || std::isnan(tolerancia)) return 0;
    const double tol = tolerancia < 0.00001 ? 0.00001 : tolerancia;
    const double e = tol * tol;
    auto cuadrado = [](double ax, double ay, double bx, double by) {
        return (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
    };
    // Snaps (x, y) onto the end that (px, py) lies within tolerance of: 1 or 2, else 0.
    auto ajustaExtremo = [&](double px, double py) -> std::int16_t {
        std::int16_t codigo = 0;
        if (cuadrado(px, py, s.X1, s.Y1) <= e) {
            x = s.X1;
            y = s.Y1;
            codigo = 1;
        } else if (cuadrado(px, py, s.X2, s.Y2) <= e) {
            x = s.X2;
            y = s.Y2;
            codigo = 2;
        }
        return codigo;
    };
    if (const auto codigo = ajustaExtremo(x, y)) return codigo;
    double fx = x, fy = y;
    const double d = ProyeccionPuntoRecta(s.X1, s.Y1, s.X2, s.Y2, fx, fy);
    if (d > tol) return 0;
    if (!PuntoEnSegmento(s.X1, s.Y1, s.X2, s.Y2, fx, fy)) return 0;
    if (const auto codigo = ajustaExtremo(fx, fy)) return codigo;
    x = fx;
    y = fy;
    return 3;
}

namespace {

// How far apart two points may be and still be the same point, for
// coordinates of this size: a few units in the last place, so that map
// coordinates (six and seven figures) get a few hundredths of a micrometre
// and small drawings keep exact comparisons in practice.
double ToleranciaCoordenadas(std::initializer_list<double> valores) {
    double mayor = 0;
    for (double v : valores) mayor = std::max(mayor, std::fabs(v));
    return 64 * std::numeric_limits<double>::epsilon() * mayor;
}

}  // namespace

// The crossing is computed relative to the first end of s1, so that large map
// coordinates lose no precision, and the extents are decided with a tolerance
// scaled to the coordinates: an end of one segment lying on the other (a
// shared end point, a T-junction) is a crossing at exactly that end.
bool clMath::InterseccionSegmentosZ(const SegmentoTp& s1, const SegmentoTp& s2, double& x, double& y,
                                    double& z) const {
    for (double v : {s1.X1, s1.Y1, s1.X2, s1.Y2, s2.X1, s2.Y1, s2.X2, s2.Y2})
        if (!Finito(v)) return false;
    const double tol = ToleranciaCoordenadas({s1.X1, s1.Y1, s1.X2, s1.Y2, s2.X1, s2.Y1, s2.X2, s2.Y2});
    const double d1x = s1.X2 - s1.X1, d1y = s1.Y2 - s1.Y1;
    const double d2x = s2.X2 - s2.X1, d2y = s2.Y2 - s2.Y1;
    const double l1 = std::hypot(d1x, d1y), l2 = std::hypot(d2x, d2y);
    const double cruz = d1x * d2y - d1y * d2x;
    // Parallel when the direction of one drifts from the other's by less
    // than the tolerance over the longer length.
    const bool paralelas = std::fabs(cruz) <= tol * std::max(l1, l2);

    double X = 0, Y = 0;
    bool hallado = false;
    // A shared end point is the crossing, unless the segments lie exactly
    // along each other beyond it (collinear overlap: no single crossing).
    // Folding back at an angle however small, they meet only there.
    const double e1[2][2] = {{s1.X1, s1.Y1}, {s1.X2, s1.Y2}};
    const double e2[2][2] = {{s2.X1, s2.Y1}, {s2.X2, s2.Y2}};
    for (int i = 0; i < 2 && !hallado; ++i) {
        for (int j = 0; j < 2 && !hallado; ++j) {
            if (e1[i][0] != e2[j][0] || e1[i][1] != e2[j][1]) continue;
            const double ax = e1[1 - i][0] - e1[i][0], ay = e1[1 - i][1] - e1[i][1];
            const double bx = e2[1 - j][0] - e2[j][0], by = e2[1 - j][1] - e2[j][1];
            if (cruz == 0 && ax * bx + ay * by > 0) return false;
            X = e1[i][0];
            Y = e1[i][1];
            hallado = true;
        }
    }
    if (!hallado && (l1 == 0 || l2 == 0)) {
        // A segment reduced to a point crosses where that point lies on the other.
        const SegmentoTp& punto = l1 == 0 ? s1 : s2;
        const SegmentoTp& otro = l1 == 0 ? s2 : s1;
        const double l = l1 == 0 ? l2 : l1;
        if (l == 0) return false;
        const double px = punto.X1 - otro.X1, py = punto.Y1 - otro.Y1;
        const double ox = otro.X2 - otro.X1, oy = otro.Y2 - otro.Y1;
        const double t = (px * ox + py * oy) / (l * l);
        const double lejos = std::fabs(px * oy - py * ox) / l;
        if (lejos > tol || t < -tol / l || t > 1 + tol / l) return false;
        X = punto.X1;
        Y = punto.Y1;
        hallado = true;
    }
    if (!hallado) {
        if (paralelas) return false;
        const double rx = s2.X1 - s1.X1, ry = s2.Y1 - s1.Y1;
        const double t = (rx * d2y - ry * d2x) / cruz;
        const double u = (rx * d1y - ry * d1x) / cruz;
        const double tt = tol / l1, tu = tol / l2;
        if (!(t >= -tt && t <= 1 + tt && u >= -tu && u <= 1 + tu)) return false;
        // An end lying on the other segment is taken as it is.
        if (std::fabs(u) <= tu) {
            X = s2.X1;
            Y = s2.Y1;
        } else if (std::fabs(u - 1) <= tu) {
            X = s2.X2;
            Y = s2.Y2;
        } else if (std::fabs(t) <= tt) {
            X = s1.X1;
            Y = s1.Y1;
        } else if (std::fabs(t - 1) <= tt) {
            X = s1.X2;
            Y = s1.Y2;
        } else {
            X = s1.X1 + t * d1x;
            Y = s1.Y1 + t * d1y;
        }
    }
    x = X;
    y = Y;
    if (s1.Z1 == s1.Z2 && s2.Z1 == s2.Z2) {
        z = (static_cast<double>(s1.Z1) + static_cast<double>(s2.Z1)) / 2;
        return true;
    }
    auto altura = [X, Y](const SegmentoTp& s) {
        const double z1 = s.Z1, z2 = s.Z2;
        const double L2 = (s.X2 - s.X1) * (s.X2 - s.X1) + (s.Y2 - s.Y1) * (s.Y2 - s.Y1);
        if (L2 == 0) return (z1 + z2) / 2;
        return z1 + (z2 - z1) * std::sqrt(((X - s.X1) * (X - s.X1) + (Y - s.Y1) * (Y - s.Y1)) / L2);
    };
    z = (altura(s1) + altura(s2)) / 2;
    return true;
}
