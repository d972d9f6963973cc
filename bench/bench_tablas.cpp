// Code table look-ups: 1 000 000 of each kind in a table of 10 000 pairs
// through the table's index, beside the slot-by-slot walk of the rules (the
// tests' oracle), timed on a sample of its look-ups. The counter "veces"
// says how many times faster the index is per look-up.
#include <benchmark/benchmark.h>

#include <chrono>

#include "tests/support/BusquedaLiteralTabla.h"

namespace {

constexpr int Pares = 10000;
constexpr int Busquedas = 1000000;
constexpr int MuestraLiteral = 2000;

TablaTBF TablaGrande() {
    TablaTBF t;
    t.Vacia();
    // Every external code is shared by four system codes.
    for (int i = 0; i < Pares; ++i) t.Añade(RegTabla::Par("COD" + std::to_string(i), std::to_string(100000 + i / 4)));
    return t;
}

template <class F>
double Segundos(F&& f) {
    const auto a = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
}

void BM_BusquedasTabla(benchmark::State& estado) {
    const TablaTBF t = TablaGrande();
    std::vector<std::string> internos, externos;
    for (int i = 0; i < Busquedas; ++i) {
        const int k = static_cast<int>((static_cast<std::uint64_t>(i) * 7919) % Pares);
        internos.push_back("COD" + std::to_string(k));
        externos.push_back(std::to_string(100000 + k / 4));
    }
    for (auto _ : estado) {
        std::size_t suma = 0;
        const double indice = Segundos([&] {
            for (int i = 0; i < Busquedas; ++i) {
                suma += t.TransfCodInfo(internos[i]).size();
                suma += t.TransfCodExt(externos[i], 1 + i % 4).size();
            }
        });
        const double literal = Segundos([&] {
            for (int i = 0; i < MuestraLiteral; ++i) {
                suma += InfoLiteral(t, internos[i]).size();
                suma += ExtLiteral(t, externos[i], 1 + i % 4).size();
            }
        });
        benchmark::DoNotOptimize(suma);
        estado.counters["indice_ns"] = indice / (2.0 * Busquedas) * 1e9;
        estado.counters["literal_ns"] = literal / (2.0 * MuestraLiteral) * 1e9;
        estado.counters["veces"] = (literal / MuestraLiteral) / (indice / Busquedas);
    }
}
BENCHMARK(BM_BusquedasTabla)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
