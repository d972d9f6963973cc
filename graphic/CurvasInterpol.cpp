/*
 * Prepares two lines for curve interpolation and builds the intermediate curves between them.
 * PreparaCurvasInterpol cleans copies of both lines, adds quarter points to every segment, and
 * reverses the second line when its ends lie crosswise to the first's. It then smooths both with a
 * degree-7 B-spline, thins them to V/2, and stores the line with more points as P1 and the other,
 * with its chainage in Z, as P2. LadoCurvasInterpol gives the side on which P2 starts,
 * EmparejaCurvasInterpol turns that side into vertex pairs, and CurvaInterpolada places each
 * pair's point at fraction k/(N+1).
 */
#include "graphic/CurvasInterpol.h"

#include "core/base/ErrorInesperado.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Passed as the last argument of every DepuraPolilinea call in this file.
constexpr std::int16_t SinRedondeo = -32767;

// A non-positive tolerance falls back to 0.0005; for example, V = 0 gives 0.0005 for both the
// cleaning and the resampling tolerance.
double Tolerancia(double t) { return t > 0 ? t : 0.0005; }

// Cleans a list with the polyline cleaner; a failure leaves it empty.
void Depura(clMath& gm, std::vector<PuntoXYZ>& l, double tol) {
    // The list is cut to n after the call, so the count that the cleaner leaves in n decides the
    // final length.
    std::int32_t n = static_cast<std::int32_t>(l.size());
    bool ok = false;
    try {
        // A list of fewer than two points is not cleaned and ends up empty. A system error also
        // empties it, and any other exception is first reported through AvisaErrorInesperado.
        ok = n >= 2 && gm.DepuraPolilinea(tol, n, l, SinRedondeo);
    } catch (const ErrorSistema&) {
        ok = false;
    } catch (...) {
        AvisaErrorInesperado();
        ok = false;
    }
    // The max keeps a negative count from turning into a huge size_t.
    l.resize(ok ? static_cast<std::size_t>(std::max(n, 0)) : 0);
}

// Three points at the quarters of every segment of non-zero length.
std::vector<PuntoXYZ> Densifica(clMath& gm, const std::vector<PuntoXYZ>& l) {
    std::vector<PuntoXYZ> r;
    // Each segment adds at most four points (three quarters and its end).
    r.reserve(4 * l.size() + 11);
    // Needs a non-empty list; the caller only gets here after Depura left at least two points.
    r.push_back(l[0]);
    for (std::size_t i = 1; i < l.size(); ++i) {
        const PuntoXYZ& a = l[i - 1];
        const PuntoXYZ& b = l[i];
        double ang = 0;
        const double d = gm.DistanciaAzimut(ang, a.X, a.Y, b.X, b.Y);
        // Example: a = (0,0) and b = (4,0) add (1,0), (2,0), (3,0) and then b. A zero-length
        // segment adds only b. The quarter points take a's Z.
        if (d > 0)
            for (int q = 1; q <= 3; ++q)
                r.push_back({a.X + q * d / 4 * std::cos(ang), a.Y + q * d / 4 * std::sin(ang), a.Z});
        r.push_back(b);
    }
    return r;
}

void Suaviza(clMath& gm, std::vector<PuntoXYZ>& l) {
    // With five points or fewer the line stays as it is. A failed or empty spline also leaves it
    // unchanged.
    if (l.size() <= 5) return;
    std::vector<PuntoXYZ> s;
    std::int32_t cuenta = 0;
    bool ok = false;
    try {
        ok = gm.CurvaBSpline(7, static_cast<std::int32_t>(l.size()), l, cuenta, s);
    } catch (const ErrorSistema&) {
        ok = false;
    } catch (...) {
        AvisaErrorInesperado();
        ok = false;
    }
    if (ok && cuenta >= 1) {
        // Only the first cuenta points of s are the curve.
        s.resize(static_cast<std::size_t>(cuenta));
        l = std::move(s);
    }
}

// Keeps a point only when it lies at least tol from the last kept one, then adds the original end
// if it was dropped. Example with tol 1: (0,0), (0.4,0), (1.2,0), (1.5,0) keeps (0,0) and (1.2,0),
// then appends (1.5,0).
void Remuestrea(clMath& gm, std::vector<PuntoXYZ>& l, double tol) {
    if (l.empty()) return;
    std::vector<PuntoXYZ> r{l[0]};
    for (std::size_t i = 1; i < l.size(); ++i)
        if (gm.Distancia(r.back().X, r.back().Y, l[i].X, l[i].Y) >= tol) r.push_back(l[i]);
    if (l.back().X != r.back().X || l.back().Y != r.back().Y) r.push_back(l.back());
    l = std::move(r);
}

// The point at fraction k/(N+1) from A towards B, with Z = 0.
PuntoXYZ Fraccion(clMath& gm, const PuntoXYZ& a, const PuntoXYZ& b, std::int32_t k, std::int32_t N) {
    double ang = 0;
    const double d = gm.DistanciaAzimut(ang, a.X, a.Y, b.X, b.Y);
    // Example: k = 1, N = 3 puts the point a quarter of the way from A to B.
    const double s = k * d / (N + 1);
    return {a.X + s * std::cos(ang), a.Y + s * std::sin(ang), 0};
}

}  // namespace

bool PreparaCurvasInterpol(clMath& gm, const std::vector<PuntoXYZ>& Linea1, const std::vector<PuntoXYZ>& Linea2,
                           double V, ParCurvasInterpol& par) {
    // Cleaning uses a third of V and resampling uses half of it; V = 0.6 gives 0.2 and 0.3.
    const double t1 = Tolerancia(V / 3), t2 = Tolerancia(V / 2);
    std::vector<PuntoXYZ> a = Linea1, b = Linea2;
    Depura(gm, a, t1);
    if (a.size() < 2) return false;
    Depura(gm, b, t1);
    if (b.size() < 2) return false;
    a = Densifica(gm, a);
    b = Densifica(gm, b);
    // If the closest pair of ends is A's end with B's start, or A's start with B's end, the lines
    // run opposite ways and B is reversed. On a tie, reversal happens when d10 or d01 is among the
    // smallest.
    const double d00 = gm.Distancia(a.front().X, a.front().Y, b.front().X, b.front().Y);
    const double d10 = gm.Distancia(a.back().X, a.back().Y, b.front().X, b.front().Y);
    const double d01 = gm.Distancia(a.front().X, a.front().Y, b.back().X, b.back().Y);
    const double d11 = gm.Distancia(a.back().X, a.back().Y, b.back().X, b.back().Y);
    if ((d10 <= d00 && d10 <= d01 && d10 <= d11) || (d01 <= d00 && d01 <= d10 && d01 <= d11))
        std::reverse(b.begin(), b.end());
    Suaviza(gm, a);
    Suaviza(gm, b);
    Remuestrea(gm, a, t2);
    Remuestrea(gm, b, t2);
    if (a.size() < 2 || b.size() < 2) return false;
    // Equal point counts keep the input order.
    par.Cambiadas = b.size() > a.size();
    if (par.Cambiadas) std::swap(a, b);
    // P2's Z is replaced by its running length. Example: (0,0), (3,4), (3,10) gives 0, 5, 11, and
    // L2 = 11.
    b[0].Z = 0;
    for (std::size_t i = 1; i < b.size(); ++i)
        b[i].Z = b[i - 1].Z + gm.Distancia(b[i - 1].X, b[i - 1].Y, b[i].X, b[i].Y);
    par.L2 = b.back().Z;
    par.P1 = std::move(a);
    par.P2 = std::move(b);
    return true;
}

bool LadoCurvasInterpol(clMath& gm, const ParCurvasInterpol& par, bool& Izquierda) {
    const auto& p1 = par.P1;
    const auto& p2 = par.P2;
    if (p1.size() < 2 || p2.empty()) return false;
    double a1 = 0, a2 = 0;
    // If P1's first two points coincide, the direction is taken to its third point instead.
    double d = gm.DistanciaAzimut(a1, p1[0].X, p1[0].Y, p1[1].X, p1[1].Y);
    if (d <= 0 && p1.size() > 2) d = gm.DistanciaAzimut(a1, p1[0].X, p1[0].Y, p1[2].X, p1[2].Y);
    const double d2 = gm.DistanciaAzimut(a2, p1[0].X, p1[0].Y, p2[0].X, p2[0].Y);
    if (d == 0 || d2 == 0) return false;
    // Izquierda is false when P1's start direction minus the direction towards P2's start
    // normalises into [0, π], and true otherwise. On a false return, Izquierda is left untouched.
    const double delta = gm.NormalizaAngulo(a1 - a2);
    Izquierda = !(delta >= 0 && delta <= gm.Pi());
    return true;
}

std::vector<ParejaCurvas> EmparejaCurvasInterpol(clMath& gm, const ParCurvasInterpol& par, bool Izquierda,
                                                 double Lr) {
    const auto& P1 = par.P1;
    const auto& P2 = par.P2;
    const std::int32_t c1 = static_cast<std::int32_t>(P1.size());
    const std::int32_t c2 = static_cast<std::int32_t>(P2.size());
    std::vector<ParejaCurvas> r;
    if (c1 < 2 || c2 < 2) return r;
    r.reserve(static_cast<std::size_t>(c1 + c2 + 11));
    // The pairing always starts at P1[0] with P2's vertex 0 and ends at P1's last point with P2's
    // last vertex. With only two points in P1, these are its only pairs.
    r.push_back({P1[0], 0});
    std::int32_t last = 0, prev = 0;
    if (c1 > 2) {
        for (std::int32_t i = 0; i <= c1 - 3; ++i) {
            double a = 0;
            const double d = gm.DistanciaAzimut(a, P1[i].X, P1[i].Y, P1[i + 1].X, P1[i + 1].Y);
            if (d <= 0) continue;
            const PuntoXYZ& S = P1[i + 1];
            SegmentoTp sonda;
            sonda.X1 = S.X;
            sonda.Y1 = S.Y;
            // The probe leaves S perpendicular to the segment that reaches S, on the side chosen
            // by Izquierda, and is Lr long.
            sonda.X2 = Izquierda ? S.X - Lr * std::sin(a) : S.X + Lr * std::sin(a);
            sonda.Y2 = Izquierda ? S.Y + Lr * std::cos(a) : S.Y - Lr * std::cos(a);
            std::int32_t best = -1, best2 = -1;
            // Starting at Lr means only crossings nearer than Lr can win.
            double bestD = Lr;
            // The nearest-vertex search takes the first vertex whatever its
            // distance, so that a pairing always exists, also when the lines
            // lie outside the extent or their distances overflow.
            double bestD2 = std::numeric_limits<double>::infinity();
            // Runs over P2's segments (j up to c2-2), so P2's last vertex is never a
            // nearest-vertex candidate.
            for (std::int32_t j = 0; j <= c2 - 2; ++j) {
                SegmentoTp s;
                s.X1 = P2[j].X;
                s.Y1 = P2[j].Y;
                s.X2 = P2[j + 1].X;
                s.Y2 = P2[j + 1].Y;
                double x = 0, y = 0, z = 0;
                if (gm.InterseccionSegmentosZ(sonda, s, x, y, z)) {
                    const double dc = gm.Distancia(S.X, S.Y, x, y);
                    if (dc < bestD) bestD = dc, best = j;
                }
                const double dv = gm.Distancia(S.X, S.Y, P2[j].X, P2[j].Y);
                if (best2 < 0 || dv < bestD2) bestD2 = dv, best2 = j;
            }
            if (best < 0) best = best2;
            // Example: with L2 = 100 the threshold is 4. If the crossed segment starts at chainage
            // 30 and the nearest vertex lies at 36, the gap of 6 selects the nearest vertex.
            std::int32_t m = par.L2 / 25 <= std::abs(P2[best].Z - P2[best2].Z) ? best2 : best;
            // Indices never go back, so successive pairs move forward along P2.
            m = std::max(m, last);
            last = m;
            // Every P2 index that was skipped is paired with S as well; for example, prev = 2 and
            // m = 5 push 3, 4 and then 5.
            for (std::int32_t q = prev + 1; q <= m - 1; ++q) r.push_back({S, q});
            r.push_back({S, m});
            prev = m;
        }
        // P2's vertices left after the last interior vertex of P1 are paired with P1's
        // second-to-last point.
        if (prev < c2 - 2)
            for (std::int32_t q = prev + 1; q <= c2 - 2; ++q) r.push_back({P1[c1 - 2], q});
    }
    r.push_back({P1[c1 - 1], c2 - 1});
    return r;
}

std::vector<PuntoXYZ> CurvaInterpolada(clMath& gm, const ParCurvasInterpol& par,
                                       const std::vector<ParejaCurvas>& parejas, std::int32_t k, std::int32_t N,
                                       double V) {
    std::vector<PuntoXYZ> q;
    q.reserve(parejas.size());
    for (const auto& p : parejas) q.push_back(Fraccion(gm, p.Desde, par.P2[static_cast<std::size_t>(p.Hacia)], k, N));
    // The curve is cleaned with V itself, not with V/3.
    Depura(gm, q, Tolerancia(V));
    if (q.size() < 2) q.clear();
    return q;
}

// Rebuilds the pairing on every call. For several curves of one run, the overload that takes the
// pairs lets them be built once.
std::vector<PuntoXYZ> CurvaInterpolada(clMath& gm, const ParCurvasInterpol& par, bool Izquierda, double Lr,
                                       std::int32_t k, std::int32_t N, double V) {
    return CurvaInterpolada(gm, par, EmparejaCurvasInterpol(gm, par, Izquierda, Lr), k, N, V);
}
