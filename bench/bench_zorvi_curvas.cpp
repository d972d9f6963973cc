// The interpolation of curves between two wavy 5 000-vertex lines 20 m
// apart: the preparation, the side, the pairing and the curves, for one
// curve and for fifty in the same run. The pairing is made once per run, so
// fifty curves should cost a small multiple of one.
#include <benchmark/benchmark.h>

#include <cmath>

#include "graphic/CurvasInterpol.h"

namespace {

std::vector<PuntoXYZ> Ondulada(double y0, double fase) {
    std::vector<PuntoXYZ> r;
    for (int i = 0; i < 5000; ++i) r.push_back({i * 1.0, y0 + 3 * std::sin(i / 40.0 + fase), 0});
    return r;
}

void Curvas(benchmark::State& estado) {
    const auto a = Ondulada(0, 0), b = Ondulada(20, 0.5);
    const std::int32_t N = static_cast<std::int32_t>(estado.range(0));
    clMath gm;
    for (auto _ : estado) {
        ParCurvasInterpol par;
        if (!PreparaCurvasInterpol(gm, a, b, 1.0, par)) estado.SkipWithError("preparación");
        bool izquierda = false;
        LadoCurvasInterpol(gm, par, izquierda);
        const auto parejas = EmparejaCurvasInterpol(gm, par, izquierda, 2 * std::hypot(5000, 30));
        std::size_t puntos = 0;
        for (std::int32_t k = 1; k <= N; ++k) puntos += CurvaInterpolada(gm, par, parejas, k, N, 1.0).size();
        benchmark::DoNotOptimize(puntos);
    }
}
BENCHMARK(Curvas)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
