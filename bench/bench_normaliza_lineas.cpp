// The recoding that ends the normalisation of an imported parcel map, on
// 200 000 lines that each carry two of its three codes, beside the same
// number of jumps to an element by its Id and of new lines added, alone, in
// the same run. Counters:
//   recodifica/base   the recoding adds little to the document's own work of
//                     finding and adding the lines (its goal in bench/metas)
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <vector>

#include "bench/DocumentoBanco.h"
#include "core/documento/cldGElto.h"
#include "mainwin/NormalizacionLineas.h"

namespace {

constexpr int Lineas = 200000;

// Lines of "LP" with the coincident codes "LI" and "EJE", five points each.
struct Parcelario : DocumentoBanco {
    std::vector<std::int32_t> ids;
    Parcelario() : DocumentoBanco("banco_normaliza_") {
        for (const char* c : {"LI", "LP", "LN", "EJE"}) Codigo(c, 201, 0, 0);
        dat.FijaModoVisualizacion(0);
        cldGElto e;
        ids.reserve(Lineas);
        for (int i = 0; i < Lineas; ++i) {
            e.Borra();
            Linea(e, i);
            e.AñadeCoincidencia(0, "LI");
            e.AñadeCoincidencia(7, "EJE");
            ids.push_back(dat.AñadeElto(e));
        }
    }
    static void Linea(cldGElto& e, int i) {
        e.Codigo("LP");
        e.Tipo(201);
        const double x = 300000 + (i % 1000) * 10.0, y = 4000000 + (i / 1000) * 10.0;
        for (int k = 0; k < 5; ++k) e.AñadePunto(x + k, y + (k % 2), 0);
    }
};

double Segundos(const std::function<void()>& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_RecodificaParcelario(benchmark::State& estado) {
    double recodifica = 0, base = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        auto a = std::make_unique<Parcelario>();
        auto b = std::make_unique<Parcelario>();
        estado.ResumeTiming();
        ResultadoRecodificacion r;
        recodifica += Segundos([&] { r = QuitaCoincidenciasImplicitas(a->dat); });
        if (r.Reemplazadas != Lineas) estado.SkipWithError("no se reemplazaron todas las líneas");
        // The document's share: each line found by its Id and a new one added.
        base += Segundos([&] {
            cldGElto e;
            for (std::int32_t id : b->ids) {
                b->dat.IrAElto(id);
                e.Borra();
                Parcelario::Linea(e, id);
                benchmark::DoNotOptimize(b->dat.AñadeElto(e));
            }
        });
        estado.PauseTiming();
        a.reset();
        b.reset();
        estado.ResumeTiming();
    }
    estado.counters["recodifica_s"] = recodifica / static_cast<double>(estado.iterations());
    estado.counters["base_s"] = base / static_cast<double>(estado.iterations());
    estado.counters["recodifica/base"] = base > 0 ? recodifica / base : 0;
}
BENCHMARK(BM_RecodificaParcelario)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
