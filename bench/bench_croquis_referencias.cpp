// The reference grammar over many centroid labels, beside the cultivation
// code test that the exchange importers call on every record.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/base/defGeneral_codigos.h"
#include "sketch/defCroquis.h"

namespace {

// 100 000 labels of every kind: cultivation codes, storeys, basements,
// compounds, unofficial and unknown parts, and invalid texts.
const std::vector<std::string>& Rotulos() {
    // The labels are built once on the first call and shared by both benchmarks.
    static const std::vector<std::string> r = [] {
        const std::vector<std::string> modelos = {"a",      "abc",  "0000",     "II",     "-I+III", "IIITZA", "TZAIII",
                                                  "II+TZA", "PII",  "GON",      "XYZ",    "_II",    "II++I",  "+II",
                                                  "XCIX",   "VIIB", "-II+XPOR", "CONS",   " ab ",   "II+"};
        std::vector<std::string> v;
        v.reserve(100000);
        // Each label takes model i % 20, so every one of the 20 models appears 5 000 times.
        for (int i = 0; i < 100000; ++i) v.push_back(modelos[static_cast<std::size_t>(i) % modelos.size()]);
        return v;
    }();
    return r;
}

void BM_AnalizaReferencia(benchmark::State& estado) {
    // The sketch tables are loaded before the first analysis and outside the timed loop.
    defCroquis::CargaTablasCroquis();
    const auto& rotulos = Rotulos();
    defCroquis::AnalisisReferencia a;
    for (auto _ : estado) {
        int validas = 0;
        for (const std::string& r : rotulos) {
            // Each label is copied into a mutable string before the call. This keeps the shared
            // vector the same across turns, and the copy is part of the measured time.
            std::string t = r;
            validas += defCroquis::AnalizaReferencia(t, a) ? 1 : 0;
        }
        // DoNotOptimize keeps the count, and so the calls, from being dropped.
        benchmark::DoNotOptimize(validas);
    }
    // The items processed are turns times 100 000 labels, so the report gives labels per second.
    estado.SetItemsProcessed(estado.iterations() * static_cast<std::int64_t>(rotulos.size()));
}
BENCHMARK(BM_AnalizaReferencia)->Unit(benchmark::kMillisecond);

// This benchmark measures the cultivation code test on the same labels, copied the same way, to
// compare with the reference grammar.
void BM_EsCodigoCorto(benchmark::State& estado) {
    const auto& rotulos = Rotulos();
    for (auto _ : estado) {
        int cortos = 0;
        for (const std::string& r : rotulos) {
            std::string t = r;
            cortos += defGeneral::EsCodigoCorto(t) ? 1 : 0;
        }
        benchmark::DoNotOptimize(cortos);
    }
    estado.SetItemsProcessed(estado.iterations() * static_cast<std::int64_t>(rotulos.size()));
}
BENCHMARK(BM_EsCodigoCorto)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
