/*
 * Resizes a 24-bit image by area averaging: each result pixel is the weighted mean of the source
 * pixels its footprint covers. Tramos works out the spans and weights along one axis.
 * EstiraPromedio first stretches each needed source row across into floats, keeps the last two in
 * a small cache, then blends them vertically and rounds to bytes. Equal sizes are copied row by
 * row.
 */
#include "raster/Estiramiento.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {
// The source pixels that one pixel of the result covers, with their weights
// (the part of each inside the area, over the area's length).
struct Tramo {
    int primero = 0;
    std::vector<float> pesos;
};

// For example, origen 3 and destino 2 give escala 1.5. Pixel 0 covers [0,1.5), so it uses source
// pixels 0 and 1 with weights 0.667 and 0.333. Pixel 1 covers [1.5,3), so it uses pixels 1 and 2
// with weights 0.333 and 0.667.
std::vector<Tramo> Tramos(int origen, int destino) {
    std::vector<Tramo> tramos(static_cast<std::size_t>(destino));
    const double escala = static_cast<double>(origen) / destino;
    for (int i = 0; i < destino; ++i) {
        const double a = i * escala, b = (i + 1) * escala;
        int j0 = static_cast<int>(std::floor(a));
        int j1 = std::min(origen, static_cast<int>(std::ceil(b)));
        j0 = std::clamp(j0, 0, origen - 1);
        // Keeps at least one source pixel in the span even when rounding leaves it empty.
        if (j1 <= j0) j1 = j0 + 1;
        Tramo& t = tramos[static_cast<std::size_t>(i)];
        t.primero = j0;
        for (int j = j0; j < j1; ++j) {
            const double dentro = std::min<double>(j + 1, b) - std::max<double>(j, a);
            t.pesos.push_back(static_cast<float>(std::max(0.0, dentro) / escala));
        }
    }
    return tramos;
}

// Rounds, then clamps to 0..255, because float sums of weights can drift slightly past the byte
// range.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }
}  // namespace

void EstiraPromedio(const std::uint8_t* origen, std::ptrdiff_t pasoOrigen, int anchoOrigen, int altoOrigen,
                    std::uint8_t* destino, std::ptrdiff_t pasoDestino, int anchoDestino, int altoDestino) {
    if (anchoOrigen <= 0 || altoOrigen <= 0 || anchoDestino <= 0 || altoDestino <= 0) return;
    const std::size_t bytesFila = static_cast<std::size_t>(anchoDestino) * 3;
    if (anchoOrigen == anchoDestino && altoOrigen == altoDestino) {
        for (int y = 0; y < altoDestino; ++y)
            std::memcpy(destino + y * pasoDestino, origen + y * pasoOrigen, bytesFila);
        return;
    }
    const std::vector<Tramo> columnas = Tramos(anchoOrigen, anchoDestino);
    const std::vector<Tramo> filas = Tramos(altoOrigen, altoDestino);

    // Source rows stretched across, kept while the rows of the result below
    // still need them (each source row serves consecutive rows of the result).
    struct FilaEstirada {
        int fila = -1;
        std::vector<float> valores;
    };
    // When enlarging, the spans of consecutive result rows share at most one source row, the last
    // one fetched, so two slots avoid stretching it again.
    FilaEstirada cache[2];
    for (auto& c : cache) c.valores.resize(bytesFila);
    int siguiente = 0;
    auto estirada = [&](int fila) -> const float* {
        for (auto& c : cache)
            if (c.fila == fila) return c.valores.data();
        FilaEstirada& c = cache[siguiente];
        // The slot written next alternates, so a new row replaces the older slot and keeps the
        // most recent one.
        siguiente ^= 1;
        c.fila = fila;
        const std::uint8_t* s = origen + fila * pasoOrigen;
        float* d = c.valores.data();
        for (const Tramo& t : columnas) {
            float b = 0, g = 0, r = 0;
            const std::uint8_t* p = s + static_cast<std::ptrdiff_t>(t.primero) * 3;
            for (float w : t.pesos) {
                b += w * p[0], g += w * p[1], r += w * p[2];
                p += 3;
            }
            d[0] = b, d[1] = g, d[2] = r;
            d += 3;
        }
        return c.valores.data();
    };

    std::vector<float> suma(bytesFila);
    for (int y = 0; y < altoDestino; ++y) {
        const Tramo& t = filas[static_cast<std::size_t>(y)];
        std::fill(suma.begin(), suma.end(), 0.0f);
        for (std::size_t k = 0; k < t.pesos.size(); ++k) {
            const float w = t.pesos[k];
            // The source rows come from the cache in increasing order, so the row shared with the
            // previous result row is found without stretching it again.
            const float* f = estirada(t.primero + static_cast<int>(k));
            for (std::size_t i = 0; i < bytesFila; ++i) suma[i] += w * f[i];
        }
        std::uint8_t* d = destino + y * pasoDestino;
        for (std::size_t i = 0; i < bytesFila; ++i) d[i] = Byte(suma[i]);
    }
}
