// Free ends of 20 000 lines: the grid pairing against the plain pairing of
// every end with every later one, on the same ends (most of them joined in
// pairs, as in a drawn network).
#include <benchmark/benchmark.h>

#include <random>

#include "graphic/GeometriaEdicion.h"

namespace {

std::vector<PuntoXY> Extremos(int lineas) {
    std::mt19937 azar(11);
    std::uniform_real_distribution<double> d(0, 5000), cerca(-0.0002, 0.0002);
    std::vector<PuntoXY> c;
    PuntoXY anterior{d(azar), d(azar)};
    for (int i = 0; i < lineas; ++i) {
        // Nine lines in ten start where the previous one ended.
        const PuntoXY inicio = i % 10 ? PuntoXY{anterior.X + cerca(azar), anterior.Y + cerca(azar)}
                                      : PuntoXY{d(azar), d(azar)};
        const PuntoXY fin{d(azar), d(azar)};
        c.push_back(inicio);
        c.push_back(fin);
        anterior = fin;
    }
    return c;
}

void BM_ExtremosRejilla(benchmark::State& s) {
    const auto c = Extremos(20000);
    for (auto _ : s) benchmark::DoNotOptimize(GeometriaEdicion::ExtremosLibres(c, 0.0005));
}
BENCHMARK(BM_ExtremosRejilla)->Unit(benchmark::kMillisecond);

void BM_ExtremosParejas(benchmark::State& s) {
    const auto c = Extremos(20000);
    for (auto _ : s) benchmark::DoNotOptimize(GeometriaEdicion::ExtremosLibresPorParejas(c, 0.0005));
}
BENCHMARK(BM_ExtremosParejas)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
