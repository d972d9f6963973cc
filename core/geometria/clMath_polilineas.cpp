// clMath: parallel of a polyline, closing a polyline, and cleaning a 3D polyline.
#include <cmath>

#include "core/geometria/clMath.h"
#include "core/geometria/clMath_interno.h"

using namespace clMathInterno;

namespace {

bool MismoPunto(const PuntoXY& a, const PuntoXY& b) { return a.X == b.X && a.Y == b.Y; }

// Keeps the first point and every later one at least tol away from the last kept.
template <class Punto>
std::vector<Punto> Adelgaza(std::int32_t n, const std::vector<Punto>& lista, double tol) {
    std::vector<Punto> w;
    w.reserve(static_cast<std::size_t>(n) + 3);
    w.push_back(lista[0]);
    const double t2 = tol * tol;
    for (std::int32_t i = 1; i < n; ++i) {
        const double dx = lista[i].X - w.back().X, dy = lista[i].Y - w.back().Y;
        if (dx * dx + dy * dy >= t2) w.push_back(lista[i]);
    }
    return w;
}

}  // namespace

bool clMath::ParalelaPolilinea(double d, double tol, std::int32_t& n, std::vector<PuntoXY>& lista) const {
    if (n < 2) {
        n = 0;
        return false;
    }
    if (!ListaUtilizable(n, std::span<const PuntoXY>(lista))) return false;
    const bool cerrado = MismoPunto(lista[0], lista[n - 1]);
    const std::vector<PuntoXY> w = Adelgaza(n, lista, tol);
    const std::int32_t k = static_cast<std::int32_t>(w.size());
    if (k < 2) {
        n = 0;
        return false;
    }
    // Positive d lies to the right of the direction of travel.
    auto desplazado = [d](const PuntoXY& p, double theta) {
        return PuntoXY{p.X + d * std::sin(theta), p.Y - d * std::cos(theta)};
    };
    Recta r = RectaPorPuntos(w[0].X, w[0].Y, w[1].X, w[1].Y);
    const PuntoXY inicio = desplazado(w[0], r.Theta);
    double C = r.A * inicio.X + r.B * inicio.Y;
    std::int32_t cuenta = 0;
    lista[cuenta++] = inicio;
    PuntoXY ancla = w[0];
    for (std::int32_t j = 1; j <= k - 2; ++j) {
        const Recta s = RectaPorPuntos(w[j].X, w[j].Y, w[j + 1].X, w[j + 1].Y);
        const PuntoXY q = desplazado(w[j], s.Theta);
        const double C2 = s.A * q.X + s.B * q.Y;
        const double det = s.B * r.A - r.B * s.A;
        if (std::fabs(det) > 1e-6) {
            lista[cuenta++] = {(s.B * C - r.B * C2) / det, (r.A * C2 - s.A * C) / det};
            r = s;
            C = C2;
            ancla = w[j];
        } else {
            // Parallel segments give no corner: carry on along the line through
            // the last corner, in the direction from the anchor onwards.
            r = RectaPorPuntos(ancla.X, ancla.Y, w[j + 1].X, w[j + 1].Y);
            C = r.A * lista[cuenta - 1].X + r.B * lista[cuenta - 1].Y;
        }
    }
    lista[cuenta++] = desplazado(w[k - 1], r.Theta);
    n = cuenta;
    if (cerrado && !MismoPunto(lista[0], lista[n - 1])) CierraPoligono(n, lista);
    return true;
}

void clMath::CierraPoligono(std::int32_t& n, std::vector<PuntoXY>& lista) const {
    if (n < 3) return;
    if (!ListaUtilizable(n, std::span<const PuntoXY>(lista))) return;
    if (MismoPunto(lista[0], lista[n - 1])) return;
    auto añadePrimero = [&] {
        if (lista.size() < static_cast<std::size_t>(n) + 1) lista.resize(static_cast<std::size_t>(n) + 1);
        lista[n] = lista[0];
        ++n;
    };
    if (n == 3) return añadePrimero();

    const PuntoXY &a0 = lista[0], &a1 = lista[1], &b0 = lista[n - 2], &b1 = lista[n - 1];
    auto direccion = [this](const PuntoXY& p, const PuntoXY& q) {
        double t = NormalizaAngulo(Azimut2(q.X - p.X, q.Y - p.Y));
        while (t > ValorPi) t -= ValorPi;
        return t;
    };
    const double delta = std::fabs(direccion(a0, a1) - direccion(b0, b1));
    // Only end segments within 85 to 95 degrees of each other are joined at
    // their meeting point; otherwise the first point is repeated.
    if (delta < ValorPiMedios * 8.5 / 9 || delta > ValorPiMedios * 9.5 / 9) return añadePrimero();
    const Recta r1 = RectaPorPuntos(a0.X, a0.Y, a1.X, a1.Y);
    const Recta r2 = RectaPorPuntos(b0.X, b0.Y, b1.X, b1.Y);
    if (std::fabs(r1.A * r2.B - r1.B * r2.A) < 0.0001) return añadePrimero();
    double x, y;
    if (!CorteRectas(r1.A, r1.B, r1.C, r2.A, r2.B, r2.C, x, y)) return añadePrimero();
    // Each end may be extended or shortened, but not turned back.
    auto lado = [&](const PuntoXY& extremo, const PuntoXY& otro) {
        if (PuntoEnSegmento(extremo.X, extremo.Y, otro.X, otro.Y, x, y)) return 0;
        return Distancia(x, y, extremo.X, extremo.Y) < Distancia(x, y, otro.X, otro.Y) ? 1 : -1;
    };
    if (lado(a0, a1) == -1 || lado(b1, b0) == -1) return añadePrimero();
    lista[0] = {x, y};
    lista[n - 1] = {x, y};
}

bool clMath::DepuraPolilinea(double tol, std::int32_t& n, std::vector<PuntoXYZ>& lista,
                             std::int16_t decimales) const {
    if (n < 2) return false;
    if (!ListaUtilizable(n, std::span<const PuntoXYZ>(lista))) return false;
    if (decimales >= -10 && decimales <= 10) {
        const double f = std::pow(10.0, decimales);
        auto redondea = [f](double& v) { v = std::floor(v * f + 0.49987654321) / f; };
        for (std::int32_t i = 0; i < n; ++i) {
            redondea(lista[i].X);
            redondea(lista[i].Y);
            redondea(lista[i].Z);
        }
    }
    if (tol <= 0) tol = 1e-6;

    std::vector<PuntoXYZ> w = Adelgaza(n, lista, tol);
    const PuntoXYZ& fin = lista[n - 1];
    PuntoXYZ& ultimo = w.back();
    // The line ends at its last point even when that one lay too close to
    // the point kept before it: that point gives way, so that a closed ring
    // stays closed and a line keeps the end its neighbours meet.
    if (fin.X != ultimo.X || fin.Y != ultimo.Y) ultimo = fin;
    const std::int32_t k = static_cast<std::int32_t>(w.size());
    if (k < 2) {
        n = 0;
        return false;
    }

    // Direction of a segment; horizontal and vertical ones get tiny or huge
    // slopes carrying the sign of their travel, so that a reversal shows.
    struct Rumbo {
        double dx, dy, pendiente;
    };
    auto rumbo = [](const PuntoXYZ& p, const PuntoXYZ& q) -> Rumbo {
        if (p.X == q.X) {
            const double dy = q.Y - p.Y;
            const double s = dy < 0 ? -1.0 : 1.0;
            return {s * 1e-32, dy, s * 1e128};
        }
        if (p.Y == q.Y) {
            const double dx = q.X - p.X;
            const double s = dx < 0 ? -1.0 : 1.0;
            return {dx, s * 1e-32, s * 1e-32};
        }
        const double dx = q.X - p.X, dy = q.Y - p.Y;
        return {dx, dy, dy / dx};
    };
    std::int32_t cuenta = 0;
    lista[cuenta++] = w[0];
    Rumbo previo = rumbo(w[0], w[1]);
    PuntoXYZ ancla = w[0];
    for (std::int32_t j = 1; j <= k - 2; ++j) {
        const Rumbo actual = rumbo(w[j], w[j + 1]);
        const bool gira = std::fabs(previo.pendiente - actual.pendiente) > 1e-6 ||
                          (previo.dx >= 0) != (actual.dx >= 0) || (previo.dy >= 0) != (actual.dy >= 0);
        if (gira) {
            lista[cuenta++] = w[j];
            previo = actual;
            ancla = w[j];
        } else {
            previo = rumbo(ancla, w[j + 1]);
        }
    }
    lista[cuenta++] = w[k - 1];
    n = cuenta;
    if (n == 2 && lista[0].X == lista[1].X && lista[0].Y == lista[1].Y) {
        n = 0;
        return false;
    }
    return true;
}
