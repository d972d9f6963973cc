// Turning the selection: 10 000 selected lines carried through a similarity
// (deleted and added again under one undo point) against adding 10 000
// copies of them with AñadeElto, in the same run; and the outline of an
// edition of 30 000 vertices, which the rubber band needs within one pointer
// tick (its goal in bench/metas). One pass each: a rotation leaves its
// turned elements out of the selection, so a second pass would find nothing
// to turn.
#include <benchmark/benchmark.h>

#include "bench/AvisosBanco.h"
#include "bench/DocumentoBanco.h"
#include "core/documento/cldGElto.h"
#include "graphic/TransformaSeleccion.h"

namespace {

void Lineas(DocumentoBanco& b, int n, int vertices) {
    RegCodigo r;
    r.Nombre = "LINDE";
    r.Tipo = 201;
    r.Banderas = 0x1000;
    b.dat.AñadeCodigo(r);
    for (int i = 0; i < n; ++i) {
        cldGElto e;
        e.Codigo("LINDE");
        e.Tipo(201);
        for (int k = 0; k < vertices; ++k) e.AñadePunto(i * 10.0 + k, k % 3, 0);
        const std::int32_t id = b.dat.AñadeElto(e);
        b.dat.IrAElto(id);
        b.dat.SeleccionaElto();
    }
    b.dat.IniciaDeshacer();
}

void BM_GirarSeleccion(benchmark::State& st) {
    DocumentoBanco b("bench_transforma_");
    Lineas(b, 10000, 4);
    clMath gm;
    Similitud s;
    s.Desde(0, 0, 1, 0, 0, 0, 0, 1, false, gm);
    for (auto _ : st) benchmark::DoNotOptimize(TransformaSeleccion(b.dat, s, true, gm));
}
BENCHMARK(BM_GirarSeleccion)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_AñadirCopias(benchmark::State& st) {
    DocumentoBanco b("bench_transforma_");
    Lineas(b, 10000, 4);
    for (auto _ : st) {
        b.dat.PrimerMarcado();
        int n = 0;
        do {
            cldGElto e;
            e.CopiaDesde(b.dat.LeeElto());
            b.dat.AñadeElto(e);
            ++n;
        } while (n < 10000 && b.dat.SiguienteMarcado());
    }
}
BENCHMARK(BM_AñadirCopias)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ContornoEdicion(benchmark::State& st) {
    DocumentoBanco b("bench_transforma_");
    Lineas(b, 1, 30000);
    clMath gm;
    // The cut's message is answered at once.
    AvisosBanco a;
    InstalaAvisos(&a);
    for (auto _ : st) benchmark::DoNotOptimize(PreparaVisualizacionDinamica(b.dat, false, 0, gm));
    InstalaAvisos(nullptr);
}
BENCHMARK(BM_ContornoEdicion)->Unit(benchmark::kMillisecond);

// A selection of a million vertices (31 lines of the file's 32 767-point
// limit): the outline stops collecting after its first 20 000 points, so it
// costs what a small one does; the rotation itself walks every vertex.
void BM_ContornoMillonDeVertices(benchmark::State& st) {
    DocumentoBanco b("bench_transforma_");
    Lineas(b, 31, 32767);
    clMath gm;
    AvisosBanco a;
    InstalaAvisos(&a);
    for (auto _ : st) benchmark::DoNotOptimize(PreparaVisualizacionDinamica(b.dat, false, 0, gm));
    InstalaAvisos(nullptr);
}
BENCHMARK(BM_ContornoMillonDeVertices)->Unit(benchmark::kMillisecond);

void BM_GirarMillonDeVertices(benchmark::State& st) {
    DocumentoBanco b("bench_transforma_");
    Lineas(b, 31, 32767);
    clMath gm;
    Similitud s;
    s.Desde(0, 0, 1, 0, 0, 0, 0, 1, false, gm);
    for (auto _ : st) benchmark::DoNotOptimize(TransformaSeleccion(b.dat, s, true, gm));
}
BENCHMARK(BM_GirarMillonDeVertices)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
