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
#include <random>

#include "analysis/CalculoTopologico.h"
#include "bench/DocumentoBanco.h"
#include "core/documento/cldGElto.h"

namespace {

struct SistemaSinEsperas : Sistema {
    void Espera(double) override {}
};

class Malla : public DocumentoBanco {
public:
    explicit Malla(int n) : DocumentoBanco("bench_tpcalculo_") {
        RegCodigo r;
        r.Nombre = "LINDE";
        r.Tipo = 201;
        r.Banderas = 0x1000;
        dat.AñadeCodigo(r);
        r.Nombre = "PARCELA";
        r.Tipo = 102;
        r.Estilo = 1000;  // a general centroid
        dat.AñadeCodigo(r);
        std::mt19937 azar(9);
        std::uniform_real_distribution<double> j(-0.02, 0.02);
        cldGElto e;
        for (int f = 0; f < n; ++f)
            for (int c = 0; c < n; ++c) {
                const double x = 400000 + 20.0 * c, y = 4500000 + 20.0 * f;
                const double px[] = {0, 10, 20, 20, 20, 10, 0, 0}, py[] = {0, 0, 0, 10, 20, 20, 20, 10};
                e.Borra();
                e.Codigo("LINDE");
                e.Tipo(201);
                double x0 = 0, y0 = 0;
                for (int k = 0; k < 8; ++k) {
                    const double a = x + px[k] + j(azar), b = y + py[k] + j(azar);
                    if (k == 0) x0 = a, y0 = b;
                    e.AñadePunto(a, b, 0);
                }
                e.AñadePunto(x0, y0, 0);
                dat.AñadeElto(e);
                e.Borra();
                e.Codigo("PARCELA");
                e.Tipo(102);
                e.Centroide(1000);
                e.X0 = x + 10;
                e.Y0 = y + 10;
                dat.AñadeElto(e);
            }
        dat.GuardaSiModificado(true, false);
    }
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
        OpcionesTopologia op;
        op.Seleccion = "Todos los códigos 2D y 3D";
        op.IncluirCurvas = false;
        op.Proximidad = 6;
        op.VectorMinimo = 7;
        op.Decimales = 3;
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
