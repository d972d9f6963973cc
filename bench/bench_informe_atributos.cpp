// The repeated-geometry report of the attribute report over 200 000
// centroids of which 1 000 positions are repeated, beside one plain pass
// over the same list. The report should cost a small multiple of the pass,
// not the pairwise comparison of every centroid with every later one.
#include <benchmark/benchmark.h>

#include <random>

#include "reports/InformeAtributos.h"

namespace {

struct SalidaMuda : SalidaInformeIA {
    void AgregaTexto(const std::string&, bool) override {}
    void AvanzaBarra(double, double, double) override {}
    void OcultaBarra() override {}
};

void Llena(InformeAtributosIA& ia) {
    std::mt19937 g(11);
    std::uniform_int_distribution<int> pos(0, 100000000);
    ia.Centroides.Inicia();
    for (int i = 0; i < 200000; ++i) {
        ia.Centroides.Amplia();
        RegCentroide& c = ia.Centroides.Nueva();
        c.Tipo = 23;
        c.NumRegistro = i + 2;
        if (i % 200 == 199) {  // a position seen before
            const RegCentroide& antes = ia.Centroides[i - 100];
            c.X = antes.X, c.Y = antes.Y;
        } else {
            c.X = pos(g), c.Y = pos(g);
        }
        FijaTexto(c.Codigo, "MZ");
    }
}

void Repetidas(benchmark::State& st) {
    SalidaMuda s;
    InformeAtributosIA ia;
    ia.FijaSalida(s);
    Llena(ia);
    std::int32_t lineas = 0;
    for (auto _ : st) {
        ia.LineasInforme.Inicia();
        ia.InformeGeometriaRepetida();
        lineas = ia.LineasInforme.Ultimo() + 1;
    }
    st.counters["entradas"] = lineas;
}

void UnaPasada(benchmark::State& st) {
    InformeAtributosIA ia;
    Llena(ia);
    double suma = 0;
    for (auto _ : st) {
        for (std::int32_t i = 0; i <= ia.Centroides.Ultimo(); ++i) suma += ia.Centroides[i].X + ia.Centroides[i].Y;
        benchmark::DoNotOptimize(suma);
    }
}

}  // namespace

BENCHMARK(Repetidas)->Name("GeometriaRepetida/200000 centroides")->Unit(benchmark::kMillisecond);
BENCHMARK(UnaPasada)->Name("GeometriaRepetida/una pasada")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
