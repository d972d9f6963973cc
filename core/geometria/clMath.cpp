// clMath: constants, angles, distances, projections and line intersections.
#include "core/geometria/clMath.h"

#include <algorithm>
#include <cmath>

#include "core/geometria/clMath_interno.h"

using namespace clMathInterno;

// Pi comes from 4 * atan(1), and two pi and pi over two are built from it, so every angle method
// uses the same value.
clMath::clMath() {
    ValorPi = 4.0 * std::atan(1.0);
    ValorDosPi = ValorPi + ValorPi;
    ValorPiMedios = ValorPi * 0.5;
    // The work lists of the polygon tests are taken on their first use:
    // every element carries a geometry object, and most never test a polygon.
    CapacidadTrabajo = 0;
    NumRecorte = 0;
    CapacidadRecorte = 1;
    PuntosRecorte.resize(4);
    MarcasRecorte.resize(4);
    PasosBSpline = 0;
}

// The angle counterclockwise from +X is in [0, 2 pi): atan of |dy / dx| is placed by quadrant. dx
// -1, dy -1 gives pi/4 and then pi + pi/4 = 5 pi/4. The axis cases avoid dividing by zero, and (0,
// 0) gives 0.
double clMath::Azimut(double dx, double dy) const {
    if (dy == 0) return dx >= 0 ? 0.0 : ValorPi;
    if (dx == 0) return dy > 0 ? ValorPiMedios : ValorPi * 1.5;
    const double a = std::atan(std::fabs(dy / dx));
    if (dx > 0) return dy > 0 ? a : ValorDosPi - a;
    return dy > 0 ? ValorPi - a : ValorPi + a;
}

double clMath::NormalizaAngulo(double a) const {
    // A value that is not a number, or infinite, has no direction.
    if (!std::isfinite(a)) return Indefinido;
    // Far from the circle repeated subtraction would take too long, or stop
    // making progress once 2*pi falls below the value's precision: bring it
    // near first. Values within a million turns follow the plain rule exactly.
    if (std::fabs(a) > ValorDosPi * 1e6) a = std::fmod(a, ValorDosPi);
    while (a > ValorDosPi) a -= ValorDosPi;
    while (a < 0) a += ValorDosPi;
    // A value that lands exactly on 2 pi (4 pi after one subtraction) becomes 0, so results stay
    // in [0, 2 pi).
    if (a == ValorDosPi) a = 0;
    return a;
}

double clMath::RadAGrados(double a) const { return a * 180.0 / ValorPi; }

double clMath::GradosARad(double a) const { return a * ValorPi / 180.0; }

double clMath::Distancia(double x1, double y1, double x2, double y2) const {
    const double dx = x2 - x1, dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

// Returns the length and writes the direction from point 1 to point 2, normalized, into angulo.
double clMath::DistanciaAzimut(double& angulo, double x1, double y1, double x2, double y2) const {
    const double dx = x2 - x1, dy = y2 - y1;
    angulo = NormalizaAngulo(Azimut(dx, dy));
    return std::sqrt(dx * dx + dy * dy);
}

// Moves (x, y) by d toward (x2, y2) and returns that direction; a negative d moves away. When both
// points coincide, the direction is 0 and the move goes along +X.
double clMath::PuntoHacia(double d, double& x, double& y, double x2, double y2) const {
    const double a = Azimut(x2 - x, y2 - y);
    x = x + d * std::cos(a);
    y = y + d * std::sin(a);
    return a;
}

bool clMath::CorteRectas(double A1, double B1, double C1, double A2, double B2, double C2, double& x,
                         double& y) const {
    // The lines are A x + B y = C, solved by Cramer's rule: x = 1 (1, 0, 1) and y = 2 (0, -1, -2)
    // give det -1 and the point (1, 2). Parallel lines give det 0.
    const double det = A1 * B2 - B1 * A2;
    if (det != 0 && std::isfinite(det)) {
        const double px = (B2 * C1 - B1 * C2) / det;
        const double py = (A1 * C2 - A2 * C1) / det;
        // A coefficient that was not a number, or a crossing beyond the range
        // of doubles, is no crossing.
        if (std::isfinite(px) && std::isfinite(py)) {
            x = px;
            y = py;
            return true;
        }
    }
    // Outputs are set to Indefinido on failure, so callers that ignore the result still get no
    // stale point.
    x = Indefinido;
    y = Indefinido;
    return false;
}

// Returns A, B and C of A x + B y = C together with the direction from P to Q: vertical x = px,
// horizontal -y = -py, otherwise m x - y = m px - py. Equal points take the vertical branch with 3
// pi/2.
clMath::Recta clMath::RectaPorPuntos(double px, double py, double qx, double qy) const {
    if (px == qx) return {1, 0, px, qy > py ? ValorPiMedios : 3 * ValorPiMedios};
    if (py == qy) return {0, -1, -py, qx > px ? 0.0 : 2 * ValorPiMedios};
    const double m = (qy - py) / (qx - px);
    return {m, -1, m * px - py, Azimut2(qx - px, qy - py)};
}

// Writes into x, y the foot of the perpendicular from (x, y) to the infinite line through points 1
// and 2, and returns the distance to it; the sloped case crosses the line with the perpendicular
// of slope -1/m.
double clMath::ProyeccionPuntoRecta(double x1, double y1, double x2, double y2, double& x, double& y) const {
    double fx, fy;
    if (x1 == x2) {
        fx = x1;
        fy = y;
    } else if (y1 == y2) {
        fx = x;
        fy = y1;
    } else {
        const double m = (y2 - y1) / (x2 - x1);
        const double k = -1.0 / m;
        CorteRectas(m, -1, m * x1 - y1, k, -1, k * x - y, fx, fy);
    }
    const double d = Distancia(x, y, fx, fy);
    x = fx;
    y = fy;
    return d;
}

double clMath::DistanciaPuntoSegmento(double x1, double y1, double x2, double y2, double x, double y) const {
    // x and y are copies here, so the caller's point is not changed by the version that writes
    // back.
    return DistanciaPuntoSegmento2(x1, y1, x2, y2, x, y);
}

// x, y come in as the point and go out as the nearest point of the segment. The foot of the
// perpendicular is kept only when it falls within the segment; otherwise the nearer end is taken,
// and on equal distances the second end.
double clMath::DistanciaPuntoSegmento2(double x1, double y1, double x2, double y2, double& x, double& y) const {
    double fx = x, fy = y;
    const double dp = ProyeccionPuntoRecta(x1, y1, x2, y2, fx, fy);
    if (PuntoEnSegmento(x1, y1, x2, y2, fx, fy)) {
        x = fx;
        y = fy;
        return dp;
    }
    const double d1 = Distancia(x, y, x1, y1);
    const double d2 = Distancia(x, y, x2, y2);
    if (d1 >= d2) {
        x = x2;
        y = y2;
        return d2;
    }
    x = x1;
    y = y1;
    return d1;
}

// The distance to the first vertex is the starting minimum, then each of the n - 1 segments can
// lower it; fewer than two vertices, or inputs the checks refuse, give Indefinido.
double clMath::DistanciaPuntoPolilinea(double x, double y, std::int32_t n, std::span<const PuntoXY> lista) const {
    if (n < 2) return Indefinido;
    if (!Finito(x) || !Finito(y) || !ListaUtilizable(n, lista)) return Indefinido;
    double d = Distancia(x, y, lista[0].X, lista[0].Y);
    for (std::int32_t i = 1; i < n; ++i) {
        const double di = DistanciaPuntoSegmento(lista[i - 1].X, lista[i - 1].Y, lista[i].X, lista[i].Y, x, y);
        if (di < d) d = di;
    }
    return d;
}

double clMath::Determinante(double a, double b, double c, double d) const { return a * d - b * c; }

bool clMath::RectanguloTresPuntos(double x1, double y1, double& x2, double& y2, double x3, double y3, double& x4,
                                  double& y4) const {
    bool primero;
    if (x1 == x2) {
        // Side 1-2 vertical: corner 2 on it at the height of point 3.
        primero = CorteRectas(1, 0, x1, 0, -1, -y3, x2, y2);
        if (!primero) return false;
        return CorteRectas(1, 0, x3, 0, -1, -y1, x4, y4);
    }
    if (y1 == y2) {
        primero = CorteRectas(0, -1, -y1, 1, 0, x3, x2, y2);
        if (!primero) return false;
        return CorteRectas(0, -1, -y3, 1, 0, x1, x4, y4);
    }
    const double m = (y2 - y1) / (x2 - x1);
    const double k = -1.0 / m;
    primero = CorteRectas(m, -1, m * x1 - y1, k, -1, k * x3 - y3, x2, y2);
    if (!primero) return false;
    return CorteRectas(m, -1, m * x3 - y3, k, -1, k * x1 - y1, x4, y4);
}

double clMath::ArcoTresPuntos(double& x1, double& y1, double& x2, double& y2, double x3, double y3) const {
    double cx, cy;
    // The centre is where the perpendicular bisectors of 1-2 and 2-3 cross, each written as (x2 -
    // x1) x + (y2 - y1) y = (|P2|^2 - |P1|^2) / 2. Collinear points give parallel bisectors and
    // -1.
    if (!CorteRectas(x2 - x1, y2 - y1, (x2 * x2 - x1 * x1 + y2 * y2 - y1 * y1) * 0.5, x3 - x2, y3 - y2,
                     (x3 * x3 - x2 * x2 + y3 * y3 - y2 * y2) * 0.5, cx, cy))
        return -1;
    const double r = Distancia(x1, y1, cx, cy);
    const double a1 = Azimut2(x1 - cx, y1 - cy);
    const double a2 = Azimut2(x2 - cx, y2 - cy);
    const double a3 = Azimut2(x3 - cx, y3 - cy);
    double inicio, fin;
    // Start and end are chosen so that going counterclockwise from start to end passes point 2,
    // with the end raised by 2 pi when the arc crosses angle 0. Angles 0, 3 pi/2 and pi give start
    // pi and end 2 pi.
    if (a3 > a1) {
        if (a1 < a2 && a2 < a3) {
            inicio = a1;
            fin = a3;
        } else {
            inicio = a3;
            fin = a1 + ValorDosPi;
        }
    } else {
        if (a3 < a2 && a2 < a1) {
            inicio = a3;
            fin = a1;
        } else {
            inicio = a1;
            fin = a3 + ValorDosPi;
        }
    }
    // Reuses the inputs for the answer: centre in x1, y1, start and end angles in x2, y2, and the
    // radius as the return value.
    x1 = cx;
    y1 = cy;
    x2 = inicio;
    y2 = fin;
    return r;
}

bool clMath::PuntoEnRectangulo(double x1, double y1, double x2, double y2, double x, double y) const {
    return std::min(x1, x2) <= x && x <= std::max(x1, x2) && std::min(y1, y2) <= y && y <= std::max(y1, y2);
}

// Checks only the range along the segment, not the distance from it, so it expects a point already
// on the line, such as the projection used by DistanciaPuntoSegmento2. A horizontal segment
// compares only x, and a single-point segment needs an exact match.
bool clMath::PuntoEnSegmento(double x1, double y1, double x2, double y2, double x, double y) const {
    if (x1 != x2 && y1 != y2) return PuntoEnRectangulo(x1, y1, x2, y2, x, y);
    if (x1 != x2) return std::min(x1, x2) <= x && x <= std::max(x1, x2);
    if (y1 != y2) return std::min(y1, y2) <= y && y <= std::max(y1, y2);
    return x == x1 && y == y1;
}

// Square root of the absolute value: -9 gives 3, and zero is returned as it came.
double clMath::RaizAbs(double v) const {
    if (v < 0) v = -v;
    if (v == 0) return v;
    return std::sqrt(v);
}
