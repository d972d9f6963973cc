// The line union on 100 000 separately digitised rings of eight segments
// (800 000 two-point lines, shuffled, some turned around), linking only,
// beside GEOS's line merge of the same lines; and the unification of 800 000
// segments of which half repeat the other half. One run each: the ratio of
// the link times is printed at the end.
#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "analysis/clTpUnion.h"
#include "core/documento/OyenteCalculo.h"

namespace {

constexpr int Anillos = 100000;

struct Tramo {
    double x1, y1, x2, y2;
};

// Ring k: an octagon of radius 4 m on a 20 m grid, each side its own line.
const std::vector<Tramo>& Tramos() {
    // Built once, on first use, and shared: both benchmarks see the same shuffled, partly reversed
    // segments.
    static const std::vector<Tramo> t = [] {
        std::vector<Tramo> v;
        // lado is the grid's column count: ceil(sqrt(100000)) = 317, so ring 99 999 sits in column
        // 141 of row 315.
        const int lado = static_cast<int>(std::ceil(std::sqrt(Anillos)));
        for (int k = 0; k < Anillos; ++k) {
            const double cx = 500000 + 20.0 * (k % lado), cy = 4000000 + 20.0 * (k / lado);
            for (int i = 0; i < 8; ++i) {
                // atan(1) is π/4, so a1 and a2 are consecutive octagon vertices 45° apart.
                const double a1 = i * std::atan(1.0), a2 = (i + 1) * std::atan(1.0);
                // Rounding to hundredths makes ring ends meet exactly: side 7 ends at angle 2π and
                // side 0 starts at 0, whose cosines and sines differ only in the last bits.
                v.push_back({std::round((cx + 4 * std::cos(a1)) * 100) / 100, std::round((cy + 4 * std::sin(a1)) * 100) / 100,
                             std::round((cx + 4 * std::cos(a2)) * 100) / 100, std::round((cy + 4 * std::sin(a2)) * 100) / 100});
            }
        }
        // The fixed seed gives the same order and the same reversals on every run; the reversal
        // coin flips come from the same stream right after the shuffle.
        std::mt19937 azar(5);
        std::shuffle(v.begin(), v.end(), azar);
        for (auto& s : v)
            if (azar() % 2) std::swap(s.x1, s.x2), std::swap(s.y1, s.y2);
        return v;
    }();
    return t;
}

// Counts the lines the union emits through the listener.
struct Cuenta : OyenteCalculo {
    long n = 0;
    void NuevoElemento(const cldGElto&) override { ++n; }
};

std::vector<LineaTp> Lineas(bool duplica) {
    std::vector<LineaTp> v;
    const auto& t = Tramos();
    // With duplica, only the first half of the shuffled segments is used, each pushed twice (once
    // as LINDE, once reversed as MURO): 400 000 × 2 = 800 000 lines.
    const std::size_t n = duplica ? t.size() / 2 : t.size();
    for (std::size_t i = 0; i < n; ++i) {
        LineaTp l;
        l.Tipo = 201;
        l.Codigo = "LINDE";
        l.Puntos = {{t[i].x1, t[i].y1, 0}, {t[i].x2, t[i].y2, 0}};
        v.push_back(l);
        if (duplica) {
            std::swap(l.Puntos[0], l.Puntos[1]);
            l.Codigo = "MURO";
            v.push_back(l);
        }
    }
    return v;
}

// Link times in seconds, written by the benchmarks and read by main for the final ratio.
double g_union = 0, g_geos = 0;

void BM_UnionEnlazar(benchmark::State& estado) {
    const auto lineas = Lineas(false);
    for (auto _ : estado) {
        // The clock covers construction, additions and calculation, but not building the input
        // lines.
        const auto t0 = std::chrono::steady_clock::now();
        Cuenta c;
        clTpUnion u(&c);
        u.Inicializar(2, 0, true, "", "");
        for (const auto& l : lineas) u.AnadirLinea(l);
        u.Calcular();
        g_union = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        estado.counters["lineas"] = static_cast<double>(c.n);
    }
}
BENCHMARK(BM_UnionEnlazar)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_GeosLineMerge(benchmark::State& estado) {
    // The GEOS context lives outside the timed loop.
    GEOSContextHandle_t h = GEOS_init_r();
    const auto& t = Tramos();
    for (auto _ : estado) {
        const auto t0 = std::chrono::steady_clock::now();
        std::vector<GEOSGeometry*> g;
        g.reserve(t.size());
        for (const auto& s : t) {
            GEOSCoordSequence* cs = GEOSCoordSeq_create_r(h, 2, 2);
            GEOSCoordSeq_setXY_r(h, cs, 0, s.x1, s.y1);
            GEOSCoordSeq_setXY_r(h, cs, 1, s.x2, s.y2);
            g.push_back(GEOSGeom_createLineString_r(h, cs));
        }
        // The collection takes ownership of the line strings, which own their sequences, so only m
        // and r are destroyed.
        GEOSGeometry* m = GEOSGeom_createCollection_r(h, GEOS_MULTILINESTRING, g.data(), static_cast<unsigned>(g.size()));
        GEOSGeometry* r = GEOSLineMerge_r(h, m);
        // Timing stops before counting and freeing the result.
        g_geos = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        estado.counters["lineas"] = GEOSGetNumGeometries_r(h, r);
        GEOSGeom_destroy_r(h, r);
        GEOSGeom_destroy_r(h, m);
    }
    GEOS_finish_r(h);
}
BENCHMARK(BM_GeosLineMerge)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_UnionUnificar(benchmark::State& estado) {
    const auto lineas = Lineas(true);
    for (auto _ : estado) {
        Cuenta c;
        clTpUnion u(&c);
        u.Inicializar(2, 0, false, "", "");
        for (const auto& l : lineas) u.AnadirLinea(l);
        u.Calcular();
        estado.counters["unificados"] = u.NumUnificados();
        estado.counters["lineas"] = static_cast<double>(c.n);
    }
}
BENCHMARK(BM_UnionUnificar)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // g_geos stays 0 if the GEOS benchmark was filtered out, which also avoids dividing by zero.
    if (g_geos > 0) std::printf("union / GEOS line merge: %.2f\n", g_union / g_geos);
    return 0;
}
