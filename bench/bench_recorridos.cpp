// The element walks over a large document: a full walk over the visible
// elements, and jumps by Id, on 200 000 elements of four codes (one of them
// hidden in the display mode) with one element in ten deleted.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "core/documento/clDat.h"
#include "core/geometria/clMath.h"
#include "core/documento/cldGElto.h"
#include "bench/DocumentoBanco.h"
#include "platform/Sistema.h"

namespace {

// The number of elements added to the document, and also the upper bound of the Ids that
// BM_IrAEltoPorId draws.
constexpr std::int32_t NumElementos = 200000;

class DocGrande : public DocumentoBanco {
public:
    DocGrande() : DocumentoBanco("bench_recorridos_") {
        const char* codigos[] = {"A", "B", "C", "OCULTO"};
        for (const char* c : codigos) {
            RegCodigo r;
            r.Nombre = c;
            r.Tipo = 101;
            // The "OCULTO" code gets flags 0x100 and the other three get 0x1000; this difference
            // is what makes "OCULTO" the code hidden in the display mode.
            r.Banderas = std::string(c) == "OCULTO" ? 0x100 : 0x1000;
            dat.AñadeCodigo(r);
        }
        cldGElto e;
        for (std::int32_t i = 0; i < NumElementos; ++i) {
            e.Borra();
            e.Codigo(codigos[i % 4]);
            e.Tipo(101);
            e.X0 = i;
            e.Y0 = i % 1000;
            const std::int32_t id = dat.AñadeElto(e);
            // Deletes i = 9, 19, 29… except where i % 4 == 3 (code "OCULTO"), so i = 19, 39… are
            // kept; that leaves 10 000 deletions, all among codes A, B and C.
            if (i % 10 == 9 && i % 4 != 3) {
                // BorraElto takes no Id, so the element has to be made current first.
                dat.IrAElto(id);
                dat.BorraElto();
            }
        }
    }
};

// Built once, on first use, outside any timed loop, and shared by both benchmarks.
DocGrande& Doc() {
    static DocGrande doc;
    return doc;
}

void BM_RecorridoVisibleCompleto(benchmark::State& state) {
    clDat& dat = Doc().dat;
    std::int64_t visibles = 0;
    for (auto _ : state) {
        visibles = 0;
        for (bool hay = dat.PrimerElto(); hay; hay = dat.SiguienteElto()) ++visibles;
        benchmark::DoNotOptimize(visibles);
    }
    state.counters["visibles"] = static_cast<double>(visibles);
    // Items count every stored element, deleted or hidden ones included, not just the visible ones
    // in the counter.
    state.SetItemsProcessed(state.iterations() * NumElementos);
}
BENCHMARK(BM_RecorridoVisibleCompleto)->Unit(benchmark::kMillisecond);

void BM_IrAEltoPorId(benchmark::State& state) {
    clDat& dat = Doc().dat;
    // A fixed seed gives the same Id sequence in every run; draws cover 1 to NumElementos
    // inclusive.
    std::mt19937 azar(12345);
    std::uniform_int_distribution<std::int32_t> ids(1, NumElementos);
    for (auto _ : state) benchmark::DoNotOptimize(dat.IrAElto(ids(azar)));
}
BENCHMARK(BM_IrAEltoPorId);

}  // namespace

BENCHMARK_MAIN();
