// clMath: clamped uniform cubic B-spline through a list of 3D control points,
// sampled at a fixed number of points per span. The curve starts at the first
// point and ends at the last; X, Y and Z are smoothed alike.
#include "core/geometria/clMath.h"
#include "core/geometria/clMath_interno.h"

using namespace clMathInterno;

// Fills the weight tables for pasos samples per span: row i is the sample at t = i/pasos, so each
// span's last sample lies on its end (row 0 stays unused). The two opening tables, the middle one
// and the two closing ones differ in how they pull the curve to the end points. For pasos = 1 the
// middle row is 1/6, 2/3, 1/6 on window points 2 to 4, and the last closing row is 0, 0, 0, 1, so
// the curve ends exactly on the last control point.
void clMath::PreparaBSpline(std::int32_t pasos) {
    PasosBSpline = pasos;
    const double n = pasos;
    for (std::int32_t i = 1; i <= pasos; ++i) {
        const double t = i / n, s = 1 - t;
        const double t3 = t * t * t, s3 = s * s * s;
        const double medioT = (t * (t * s + 1) + 1.0 / 3) / 2;
        const double medioS = (s * (s * t + 1) + 1.0 / 3) / 2;
        // Each row: w1, w2, w3, w4; the weight left open makes the row sum 1.
        auto fila = [](double w1, double w2, double w3, double w4) { return std::array<double, 4>{w1, w2, w3, w4}; };
        double w1 = s3, w3 = t * t * (1.5 - 11 * t / 12), w4 = t3 / 6;
        BaseInicio1[i] = fila(w1, 1 - w1 - w3 - w4, w3, w4);
        w1 = s3 / 4, w3 = medioT, w4 = t3 / 6;
        BaseInicio2[i] = fila(w1, 1 - w1 - w3 - w4, w3, w4);
        w1 = s3 / 6;
        BaseCentro[i] = fila(w1, 1 - w1 - w3 - w4, w3, w4);
        double w2 = medioS;
        w4 = t3 / 4;
        BaseFinal1[i] = fila(w1, w2, 1 - w1 - w2 - w4, w4);
        w2 = s * s * (1.5 - 11 * s / 12), w4 = t3;
        BaseFinal2[i] = fila(w1, w2, 1 - w1 - w2 - w4, w4);
    }
}

// Weighs window positions 1 to 4 (entry 0 is never read) with one table row, for X, Y and Z alike.
PuntoXYZ clMath::MuestraBSpline(const std::array<double, 4>& w) const {
    const auto& V = VentanaBSpline;
    return {w[0] * V[1].X + w[1] * V[2].X + w[2] * V[3].X + w[3] * V[4].X,
            w[0] * V[1].Y + w[1] * V[2].Y + w[2] * V[3].Y + w[3] * V[4].Y,
            w[0] * V[1].Z + w[1] * V[2].Z + w[2] * V[3].Z + w[3] * V[4].Z};
}

// Position 4 keeps its old point until the caller writes the next control point there.
void clMath::DesplazaVentanaBSpline() {
    VentanaBSpline[1] = VentanaBSpline[2];
    VentanaBSpline[2] = VentanaBSpline[3];
    VentanaBSpline[3] = VentanaBSpline[4];
}

// The first sample is the first control point itself. Then two spans follow, over points 0 to 3
// and 1 to 4, for 2n + 1 samples, which leaves points 2, 3 and 4 in window positions 1 to 3.
std::int32_t clMath::TramoInicialBSpline() {
    const std::int32_t n = PasosBSpline;
    for (int k = 0; k < 4; ++k) VentanaBSpline[k + 1] = PuntosIniciales[k];
    SalidaBSpline[0] = PuntosIniciales[0];
    for (std::int32_t i = 1; i <= n; ++i) SalidaBSpline[i] = MuestraBSpline(BaseInicio1[i]);
    DesplazaVentanaBSpline();
    VentanaBSpline[4] = PuntosIniciales[4];
    for (std::int32_t i = 1; i <= n; ++i) SalidaBSpline[n + i] = MuestraBSpline(BaseInicio2[i]);
    DesplazaVentanaBSpline();
    return 2 * n + 1;
}

// Adds one control point and samples n points of the span it closes.
std::int32_t clMath::TramoBSpline(const PuntoXYZ& p) {
    const std::int32_t n = PasosBSpline;
    VentanaBSpline[4] = p;
    for (std::int32_t i = 1; i <= n; ++i) SalidaBSpline[i - 1] = MuestraBSpline(BaseCentro[i]);
    DesplazaVentanaBSpline();
    return n;
}

// Two closing spans, each adding one control point, for 2n samples.
std::int32_t clMath::TramoFinalBSpline(const PuntoXYZ& p1, const PuntoXYZ& p2) {
    const std::int32_t n = PasosBSpline;
    VentanaBSpline[4] = p1;
    for (std::int32_t i = 1; i <= n; ++i) SalidaBSpline[i - 1] = MuestraBSpline(BaseFinal1[i]);
    DesplazaVentanaBSpline();
    VentanaBSpline[4] = p2;
    for (std::int32_t i = 1; i <= n; ++i) SalidaBSpline[n + i - 1] = MuestraBSpline(BaseFinal2[i]);
    return 2 * n;
}

bool clMath::CurvaBSpline(std::int16_t pasos, std::int32_t N, std::span<const PuntoXYZ> entrada,
                          std::int32_t& cuenta, std::vector<PuntoXYZ>& salida) {
    // A refused input reports zero samples and leaves salida as it was.
    cuenta = 0;
    if (N < 6) return false;
    if (!ListaUtilizable(N, entrada)) return false;
    salida.clear();
    salida.reserve(7 * static_cast<std::size_t>(N));
    // At most 7 samples per span, so two spans plus the first point (15) fit in SalidaBSpline's 19
    // entries.
    PreparaBSpline(pasos < 1 ? 1 : (pasos > 7 ? 7 : pasos));
    for (int k = 0; k < 5; ++k) PuntosIniciales[k] = entrada[k];
    auto vuelca = [&](std::int32_t muestras) {
        salida.insert(salida.end(), SalidaBSpline.begin(), SalidaBSpline.begin() + muestras);
    };
    vuelca(TramoInicialBSpline());
    if (N > 7)
        for (std::int32_t j = 5; j <= N - 3; ++j) vuelca(TramoBSpline(entrada[j]));
    vuelca(TramoFinalBSpline(entrada[N - 2], entrada[N - 1]));
    // For N of 7 or more this is (N - 3) * pasos + 1: N = 8 and pasos = 3 give 7 + 3 + 6 = 16.
    cuenta = static_cast<std::int32_t>(salida.size());
    return true;
}
