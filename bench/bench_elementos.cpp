// The element object is refilled for every element a walk reads and copied
// whenever a caller keeps one: copying a long line must stay cheap.
#include <benchmark/benchmark.h>

#include "core/cldGElto.h"

namespace {

void BM_CopiaDesdeLinea10000Puntos(benchmark::State& state) {
    cldGElto origen;
    origen.Tipo(203);
    origen.Codigo("EJE");
    for (int i = 0; i < 10000; ++i) origen.AñadePunto(1000.0 + i * 0.5, 2000.0 - i * 0.25, i % 17);
    origen.AñadeCoincidencia(4, "CALLE");
    cldGElto copia;
    for (auto _ : state) {
        copia.CopiaDesde(origen);
        benchmark::DoNotOptimize(copia.NPuntos());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_CopiaDesdeLinea10000Puntos);

}  // namespace

BENCHMARK_MAIN();
