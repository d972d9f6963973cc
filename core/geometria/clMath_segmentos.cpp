// clMath: area and length of a point list, snapping a point onto a segment,
// and the crossing of two segments with an interpolated height.
#include <cmath>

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
        double suma = 0;
        for (std::int32_t i = 1; i <= m; ++i) {
            const PuntoXY& a = lista[i - 1];
            const PuntoXY& b = i < n ? lista[i] : lista[0];
            suma += (a.Y + b.Y) * (b.X - a.X);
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

bool clMath::InterseccionSegmentosZ(const SegmentoTp& s1, const SegmentoTp& s2, double& x, double& y,
                                    double& z) const {
    auto recta = [](const SegmentoTp& s, double& A, double& B, double& C) {
        if (s.X2 != s.X1 && s.Y2 != s.Y1) {
            const double m = (s.Y2 - s.Y1) / (s.X2 - s.X1);
            A = m;
            B = -1;
            C = m * s.X1 - s.Y1;
        } else if (s.X2 != s.X1) {
            A = 0;
            B = -1;
            C = -s.Y1;
        } else {
            A = 1;
            B = 0;
            C = s.X1;
        }
    };
    double A1, B1, C1, A2, B2, C2, X, Y;
    recta(s1, A1, B1, C1);
    recta(s2, A2, B2, C2);
    if (!CorteRectas(A1, B1, C1, A2, B2, C2, X, Y)) return false;
    if (!Finito(X) || !Finito(Y)) return false;
    if (!PuntoEnSegmento(s1.X1, s1.Y1, s1.X2, s1.Y2, X, Y)) return false;
    if (!PuntoEnSegmento(s2.X1, s2.Y1, s2.X2, s2.Y2, X, Y)) return false;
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
