// The coordinate axis of a 100 × 100-cross frame drawn into a document,
// against adding the same elements one by one with AñadeElto: the axis
// should cost about what its elements cost.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/DocumentoBanco.h"
#include "core/documento/cldGElto.h"
#include "mainwin/EjeCoordenadas.h"

namespace {

namespace eje = defEjeCoordenadas;

// At 1:1000 the grid lines are 100 apart: 100 of them each way.
RegOrtofoto Marco() { return defDialogosGraficos::MarcoRectangulo(300000, 4000000, 310050, 4010050); }

std::unique_ptr<DocumentoBanco> DocumentoConCodigos() {
    auto d = std::make_unique<DocumentoBanco>("bench_eje_");
    eje::AseguraCodigo(d->dat, eje::RegistroCodigoLineas());
    eje::AseguraCodigo(d->dat, eje::RegistroCodigoTextos());
    return d;
}

void BM_EjeEnDocumento(benchmark::State& state) {
    std::int64_t elementos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto d = DocumentoConCodigos();
        state.ResumeTiming();
        eje::EjeCoordenadas e;
        eje::CalculaEje(Marco(), d->dat.EscalaRef(), e);
        cldGElto elto;
        eje::AñadeLineas(d->dat, elto, e);
        eje::AñadeRotulos(d->dat, elto, e);
        elementos = d->dat.NumeroElementos();
        state.PauseTiming();
        d.reset();
        state.ResumeTiming();
    }
    state.counters["elementos"] = static_cast<double>(elementos);
}
BENCHMARK(BM_EjeEnDocumento)->Unit(benchmark::kMillisecond);

// The same lines and labels, computed beforehand, added straight away.
void BM_MismosElementosConAñadeElto(benchmark::State& state) {
    eje::EjeCoordenadas e;
    eje::CalculaEje(Marco(), 1000, e);
    std::int64_t elementos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto d = DocumentoConCodigos();
        state.ResumeTiming();
        cldGElto l;
        l.Codigo(eje::CodigoLineas);
        l.Tipo(201);
        for (const eje::LineaEje& linea : e.Lineas) {
            l.BorraPuntos();
            for (const eje::PuntoEje& p : linea.Puntos) l.AñadePunto(p.X, p.Y, 0);
            d->dat.AñadeElto(l);
        }
        cldGElto t;
        t.Codigo(eje::CodigoTextos);
        t.Tipo(301);
        t.Alto(30);
        t.Ancho(18);
        for (const eje::RotuloEje& r : e.Rotulos) {
            t.Angulo = static_cast<float>(r.Angulo);
            t.X0 = r.X;
            t.Y0 = r.Y;
            t.Rotulo(r.Texto);
            d->dat.AñadeElto(t);
        }
        elementos = d->dat.NumeroElementos();
        state.PauseTiming();
        d.reset();
        state.ResumeTiming();
    }
    state.counters["elementos"] = static_cast<double>(elementos);
}
BENCHMARK(BM_MismosElementosConAñadeElto)->Unit(benchmark::kMillisecond);

// The computation alone, without a document.
void BM_CalculaEje(benchmark::State& state) {
    for (auto _ : state) {
        eje::EjeCoordenadas e;
        benchmark::DoNotOptimize(eje::CalculaEje(Marco(), 1000, e));
        benchmark::DoNotOptimize(e.Lineas.data());
    }
}
BENCHMARK(BM_CalculaEje)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
