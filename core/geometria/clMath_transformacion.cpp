// clMath: least-squares transformation fitted to 3 to 7 pairs of points.
//
// T(P) = C' + M (P - C), with C and C' the centroids of the source and target
// points used and M = R2 * R1: R1 levels the source frame, R2 is a plane
// rotation with one scale along X, a further factor along Y, and a separate
// scale for heights. With 5 to 7 pairs the worst pair is dropped while the
// error stays above the caller's tolerance, never below 4 pairs.
#include <algorithm>
#include <cmath>

#include "core/base/ErrorSistema.h"
#include "core/geometria/clMath.h"

namespace {

using V3 = std::array<double, 3>;
using M3 = std::array<V3, 3>;

// The fit of one pass and its error over the pairs it used.
struct Pasada {
    V3 C{}, Cp{};
    M3 M{};
    double E = 0;
    std::array<double, 7> Residuo2{};  // squared residual of each pair used
};

// The arithmetic error of the system: a division by zero or an overflow in the
// fit of a degenerate set of points.
[[noreturn]] void ErrorAritmetico(bool division) {
    if (division) throw ErrorSistema(11, "División por cero");
    throw ErrorSistema(6, "Desbordamiento");
}

double Divide(double a, double b) {
    if (b == 0) ErrorAritmetico(true);
    return a / b;
}

double NoCero(double v) { return v == 0 ? 1e-25 : v; }

double Det3(const M3& m) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

V3 Aplica(const M3& m, const V3& v) {
    V3 r{};
    for (int i = 0; i < 3; ++i) r[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
    return r;
}

V3 Transforma(const V3& Cp, const M3& M, const V3& C, const V3& p) {
    const V3 r = Aplica(M, {p[0] - C[0], p[1] - C[1], p[2] - C[2]});
    return {Cp[0] + r[0], Cp[1] + r[1], Cp[2] + r[2]};
}

}  // namespace

void clMath::CalculaTransformacion(DatosAjuste& datos) {
    std::int32_t n = datos.NumPuntos;
    if (n < 3 || n > 7) LanzaError(53001, "Orient: Número de puntos incorrecto");
    const bool tresPares = n == 3;
    std::array<std::int32_t, 7> id = datos.IdPunto;
    std::array<V3, 7> A = datos.Origen, B = datos.Destino;
    std::array<std::int32_t, 7> falsos{};
    std::int32_t numFalsos = 0;

    // One pass over every pair except the e-th (1-based; 0 leaves out none).
    auto pasada = [&](std::int32_t e) {
        Pasada r;
        std::array<bool, 7> usa{};
        std::int32_t m = 0;
        for (std::int32_t j = 0; j < n; ++j) usa[j] = (j + 1 != e), m += usa[j];
        for (std::int32_t j = 0; j < n; ++j)
            if (usa[j])
                for (int k = 0; k < 3; ++k) r.C[k] += A[j][k], r.Cp[k] += B[j][k];
        for (int k = 0; k < 3; ++k) r.C[k] /= m, r.Cp[k] /= m;
        std::array<V3, 7> a{}, b{};
        double Szz = 0, Szb = 0;
        for (std::int32_t j = 0; j < n; ++j) {
            if (!usa[j]) continue;
            for (int k = 0; k < 3; ++k) a[j][k] = A[j][k] - r.C[k], b[j][k] = B[j][k] - r.Cp[k];
            Szz += a[j][2] * a[j][2];
            Szb += a[j][2] * b[j][2];
        }
        // With only three pairs the third adds nothing to the fit, though it
        // counts in the centroids and is evaluated below.
        if (tresPares) a[2] = V3{}, b[2] = V3{};

        // Levelling rotation R1: the plane b_z = p a_x + q a_y + r a_z.
        double Sxx = 0, Syy = 0, Sxy = 0, Sxz = 0, Syz = 0, Sxb = 0, Syb = 0;
        for (std::int32_t j = 0; j < n; ++j) {
            if (!usa[j]) continue;
            const V3& v = a[j];
            Sxx += v[0] * v[0], Syy += v[1] * v[1], Sxy += v[0] * v[1];
            Sxz += v[0] * v[2], Syz += v[1] * v[2];
            Sxb += v[0] * b[j][2], Syb += v[1] * b[j][2];
        }
        Sxz = NoCero(Sxz), Syz = NoCero(Syz), Szz = NoCero(Szz);
        const M3 S{{{Sxx / Sxz, Sxy / Sxz, 1}, {Sxy / Syz, Syy / Syz, 1}, {Sxz / Szz, Syz / Szz, 1}}};
        const V3 t{Sxb / Sxz, Syb / Syz, Szb / Szz};
        const double D = NoCero(Det3(S));
        auto columna = [&](int c) {
            M3 s = S;
            for (int i = 0; i < 3; ++i) s[i][c] = t[i];
            return Det3(s) / D;
        };
        double p = columna(0), q = columna(1), rr = columna(2);
        const double k = NoCero(RaizAbs(p * p + q * q + rr * rr));
        p /= k, q /= k, rr /= k;
        const double h = NoCero(RaizAbs(q * q + rr * rr));
        const M3 R1{{{h, -p * q / h, -p * rr / h}, {0, rr / h, -q / h}, {p, q, rr}}};

        // Plane fit R2 on the levelled coordinates.
        double Mxx = 0, Myy = 0, Myx = 0, Mxy = 0, Sx = 0, Sy = 0, Zb = 0, Zz = 0;
        for (std::int32_t j = 0; j < n; ++j) {
            if (!usa[j]) continue;
            const V3 v = Aplica(R1, a[j]);
            Mxx += v[0] * b[j][0], Myy += v[1] * b[j][1], Myx += v[1] * b[j][0], Mxy += v[0] * b[j][1];
            Sx += v[0] * v[0], Sy += v[1] * v[1], Zb += v[2] * b[j][2], Zz += v[2] * v[2];
        }
        const double vv = Mxx * Myy - Mxy * Myx;
        const double razon = Divide(Sx, Sy);
        const double Bq = Divide(Mxy * Mxy + Mxx * Mxx, vv) - Divide((Myx * Myx + Myy * Myy) * razon, vv);
        const double Cq = -razon;
        const double s = RaizAbs(Bq * Bq - 4 * Cq);
        const double t1 = (-Bq - s) / 2, t2 = (s - Bq) / 2;
        const double ty = t1 > 0 ? t1 : t2;
        const double den = ty * ty * Sy + Sx;
        const double ca = Divide(ty * Myy + Mxx, den);
        const double cb = Divide(Mxy - ty * Myx, den);
        const double cc = Divide(Zb, Zz);
        const M3 R2{{{ca, -ty * cb, 0}, {cb, ty * ca, 0}, {0, 0, cc}}};
        for (int i = 0; i < 3; ++i)
            for (int c = 0; c < 3; ++c) r.M[i][c] = R2[i][0] * R1[0][c] + R2[i][1] * R1[1][c] + R2[i][2] * R1[2][c];

        // Error of the pass, on the true coordinates of every pair used.
        double dxy = 0, dz = 0;
        for (std::int32_t j = 0; j < n; ++j) {
            if (!usa[j]) continue;
            const V3 T = Transforma(r.Cp, r.M, r.C, A[j]);
            const double ex = B[j][0] - T[0], ey = B[j][1] - T[1], ez = B[j][2] - T[2];
            dxy += ex * ex + ey * ey;
            dz += ez * ez;
            r.Residuo2[j] = ex * ex + ey * ey + ez * ez;
        }
        r.E = RaizAbs(dxy / m + dz / m);
        return r;
    };

    Pasada final;
    while (true) {
        std::array<double, 8> E{};
        if (n >= 5)
            for (std::int32_t e = n; e >= 1; --e) E[e] = pasada(e).E;
        final = pasada(0);
        if (n < 5) break;
        // The pair whose omission leaves the smallest error; the lowest index wins a tie.
        std::int32_t d = 0;
        double mejor = 1000000;
        for (std::int32_t j = 1; j <= n; ++j)
            if (E[j] < mejor) mejor = E[j], d = j;
        if (d == 0) {
            // No omission helps enough to be measured: take the pair that fits worst.
            d = 1;
            for (std::int32_t j = 2; j <= n; ++j)
                if (final.Residuo2[j - 1] > final.Residuo2[d - 1]) d = j;
        }
        falsos[numFalsos++] = id[d - 1];
        if (!(final.E > datos.Tolerancia)) break;
        // Reject it and fit again without it.
        for (std::int32_t j = d - 1; j + 1 < n; ++j) id[j] = id[j + 1], A[j] = A[j + 1], B[j] = B[j + 1];
        --n;
    }
    for (int k = 0; k < 3; ++k) {
        if (!std::isfinite(final.C[k]) || !std::isfinite(final.Cp[k])) ErrorAritmetico(false);
        for (int c = 0; c < 3; ++c)
            if (!std::isfinite(final.M[k][c])) ErrorAritmetico(false);
    }
    datos.NumFalsos = static_cast<std::int16_t>(numFalsos);
    for (std::int32_t i = 0; i < numFalsos; ++i) datos.IdFalsos[i] = falsos[i];
    datos.CentroOrigen = final.C;
    datos.CentroDestino = final.Cp;
    datos.Matriz = final.M;
}

void clMath::AjusteTransformacion(DatosAjuste& datos, ResultadoAjuste& resultado) {
    CalculaTransformacion(datos);
    ResultadoAjuste r = resultado;
    r.ErrorMedio = {0, 0, 0};
    const std::int32_t n = datos.NumPuntos;
    for (std::int32_t p = 0; p < n; ++p) {
        r.Calculado[p] = Transforma(datos.CentroDestino, datos.Matriz, datos.CentroOrigen, datos.Origen[p]);
        for (int k = 0; k < 3; ++k) {
            r.Residuo[p][k] = r.Calculado[p][k] - datos.Destino[p][k];
            r.ErrorMedio[k] += r.Residuo[p][k] * r.Residuo[p][k];
        }
    }
    for (int k = 0; k < 3; ++k) r.ErrorMedio[k] = RaizAbs(r.ErrorMedio[k] / n);
    const V3 p1 = Transforma(datos.CentroDestino, datos.Matriz, datos.CentroOrigen, {100, 100, 0});
    const V3 p2 = Transforma(datos.CentroDestino, datos.Matriz, datos.CentroOrigen, {100100, 100, 0});
    r.Giro = NormalizaAngulo(Azimut(p2[0] - p1[0], p2[1] - p1[1]));
    resultado = r;
}

void clMath::CompruebaNoAlineados(const DatosAjuste& datos) {
    const int n = std::min<int>(7, std::max<int>(0, datos.NumPuntos));
    for (const auto* lado : {&datos.Origen, &datos.Destino}) {
        double mx = 0, my = 0;
        for (int i = 0; i < n; ++i) mx += (*lado)[i][0], my += (*lado)[i][1];
        mx /= n, my /= n;
        double sxx = 0, syy = 0, sxy = 0;
        for (int i = 0; i < n; ++i) {
            const double dx = (*lado)[i][0] - mx, dy = (*lado)[i][1] - my;
            sxx += dx * dx, syy += dy * dy, sxy += dx * dy;
        }
        const double traza = sxx + syy;
        if (!(traza > 0) || sxx * syy - sxy * sxy <= 1e-10 * traza * traza)
            throw ErrorSistema(11, "División por cero: los puntos de ajuste están alineados");
    }
}
