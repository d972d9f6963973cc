// The topology run from the origin document to its saved destination (the
// copy, the reading of the lines, the line union, the topology, the removal
// of the lines and the arcs added and saved) on a grid of 20 m parcels, each
// ring digitised on its own with eight vertices and +-2 cm jitter, with one
// centroid per parcel: 60 x 60 (about 29 000 segments) and 316 x 316.
// The document waits after each save and lock, as the program does (about
// 3 s in all); the runs marked "sin esperas" skip those waits to show the
// work itself.
#include <benchmark/benchmark.h>

#include <memory>
#include <cstdio>

#include "analysis/CalculoTopologico.h"
#include "bench/MallaBanco.h"
#include "core/documento/cldGElto.h"

namespace {

struct SistemaSinEsperas : Sistema {
    void Espera(double) override {}
};

class Malla : public MallaBanco {
public:
    explicit Malla(int n) : MallaBanco(n, "bench_tpcalculo_") {}
};

// range(1) = 1: the run alone, without making the destination copy;
// range(2) = 1: without the document's waits.
void BM_CalculoTopologico(benchmark::State& estado) {
    const int n = static_cast<int>(estado.range(0));
    const bool soloCalculo = estado.range(1) == 1;
    SistemaSinEsperas sinEsperas;
    if (estado.range(2) == 1) InstalaSistema(&sinEsperas);
    Malla origen(n);
    clMath geo;
    for (auto _ : estado) {
        if (soloCalculo) estado.PauseTiming();
        std::unique_ptr<clDat> destino;
        std::string mensaje;
        bool error = false;
        const std::string ruta = origen.dat.NombreArchivo() + ".destino.slv";
        if (!CreaDestino(origen.dat, ruta, origen.dat.TextoTitulo(), "", &geo, destino, mensaje, error)) {
            estado.SkipWithError(mensaje.c_str());
            break;
        }
        if (soloCalculo) estado.ResumeTiming();
        PanelCalculo panel;
        const OpcionesTopologia op = OpcionesMalla();
        const auto r = CalculoTopologico(origen.dat, destino, op, panel, n * n * 9);
        if (r.Fin != FinTopologia::Calculado) estado.SkipWithError("sin calcular");
        estado.PauseTiming();
        std::remove(r.RutaInforme.c_str());
        std::remove(ruta.c_str());
        estado.ResumeTiming();
    }
    InstalaSistema(nullptr);
}
BENCHMARK(BM_CalculoTopologico)
    ->Args({60, 0, 0})
    ->Args({60, 1, 0})
    ->Args({60, 0, 1})
    ->Args({316, 0, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
