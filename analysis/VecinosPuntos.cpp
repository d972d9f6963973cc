#include "analysis/VecinosPuntos.h"

#include <algorithm>
#include <cmath>

#include "analysis/OrdenRadix.h"

namespace {

struct Clave {
    std::uint64_t Celda;  // column in the high 32 bits, row in the low 32
    std::int32_t Punto;
};

}  // namespace

void VecinosPuntos::Calcula(const VectorGrande<PuntoXY>& puntos, double distancia) {
    const std::size_t n = puntos.size();
    fila_.assign(n, -1);
    inicio_.assign(2, 0);
    vecinos_.clear();
    const double d = std::isfinite(distancia) && distancia > 0 ? distancia : 0.0;
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    bool hay = false;
    for (const PuntoXY& p : puntos) {
        if (!std::isfinite(p.X) || !std::isfinite(p.Y)) continue;
        if (!hay) xmin = xmax = p.X, ymin = ymax = p.Y, hay = true;
        xmin = std::min(xmin, p.X), xmax = std::max(xmax, p.X);
        ymin = std::min(ymin, p.Y), ymax = std::max(ymax, p.Y);
    }
    if (!hay) return;
    // Cells at least two distances wide and few enough for 31 bits a side:
    // a neighbour is then always in the cell of the point or in one next to it.
    constexpr double Lado = 2147483648.0 - 4;
    double celda = std::max({2 * d, (xmax - xmin) / Lado, (ymax - ymin) / Lado});
    if (!(celda > 0) || !std::isfinite(celda)) celda = 1;
    auto columna = [&](double x) { return std::min<std::uint64_t>(static_cast<std::uint64_t>((x - xmin) / celda), 0x7FFFFFFF); };
    auto fila = [&](double y) { return std::min<std::uint64_t>(static_cast<std::uint64_t>((y - ymin) / celda), 0x7FFFFFFF); };

    VectorGrande<Clave> orden;
    orden.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const PuntoXY& p = puntos[i];
        if (!std::isfinite(p.X) || !std::isfinite(p.Y)) continue;
        orden.push_back({(columna(p.X) << 32) | fila(p.Y), static_cast<std::int32_t>(i)});
    }
    OrdenaRadix(orden, [](const Clave& c) { return c.Celda; });
    const std::size_t m = orden.size();
    for (std::size_t e = 0; e < m; ++e) fila_[static_cast<std::size_t>(orden[e].Punto)] = static_cast<std::int32_t>(e);

    // Row e of the answer is the point orden[e]; one more, empty, for the
    // points left out.
    inicio_.assign(m + 2, 0);
    vecinos_.reserve(2 * m);
    // For the cell of each point, the first entry at or after (column + dc,
    // row - 1), dc = -1, 0, 1: each moves only forward as the cells grow.
    std::size_t desde[3] = {0, 0, 0};
    for (std::size_t a = 0; a < m;) {
        std::size_t b = a;
        while (b < m && orden[b].Celda == orden[a].Celda) ++b;
        const std::uint64_t col = orden[a].Celda >> 32, fil = orden[a].Celda & 0xFFFFFFFF;
        std::size_t tramos[3][2];
        int ntramos = 0;
        for (int k = 0; k < 3; ++k) {
            if (col + k < 1) continue;  // column -1 does not exist
            const std::uint64_t c = col + k - 1;
            const std::uint64_t bajo = (c << 32) | (fil > 0 ? fil - 1 : 0);
            const std::uint64_t alto = (c << 32) | (fil + 1);
            std::size_t& i = desde[k];
            while (i < m && orden[i].Celda < bajo) ++i;
            std::size_t j = i;
            while (j < m && orden[j].Celda <= alto) ++j;
            tramos[ntramos][0] = i;
            tramos[ntramos][1] = j;
            ++ntramos;
        }
        for (std::size_t e = a; e < b; ++e) {
            const std::int32_t pe = orden[e].Punto;
            const PuntoXY& P = puntos[static_cast<std::size_t>(pe)];
            for (int k = 0; k < ntramos; ++k)
                for (std::size_t f = tramos[k][0]; f < tramos[k][1]; ++f) {
                    const std::int32_t pf = orden[f].Punto;
                    if (pf == pe) continue;
                    const PuntoXY& Q = puntos[static_cast<std::size_t>(pf)];
                    if (std::fabs(Q.X - P.X) <= d && std::fabs(Q.Y - P.Y) <= d) vecinos_.push_back(pf);
                }
            inicio_[e + 1] = vecinos_.size();
        }
        a = b;
    }
    inicio_[m + 1] = vecinos_.size();
}
