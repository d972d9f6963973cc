// The urban and rustic checks of the attribute report at two sizes ten
// times apart: 2 000 blocks with 20 000 parcels and subparcels against
// 20 000 with 200 000, and 100 polygons with 5 000 parcels and 15 000
// subparcels against 1 000 with 50 000 and 150 000. Each block or polygon
// reads only its own entries and the sorts are n log n, so the larger run
// takes about ten times the smaller one, not a hundred.
#include <benchmark/benchmark.h>

#include <string>

#include "reports/InformeAtributos.h"

namespace {

struct SalidaMuda : SalidaInformeIA {
    void AgregaTexto(const std::string&, bool) override {}
    void AvanzaBarra(double, double, double) override {}
    void OcultaBarra() override {}
};

std::string Plano(int k) { return "VK" + std::to_string(10000 + k % 50); }

// Blocks in reverse order (the sort has work to do), each with five parcels
// and one subparcel a parcel; every tenth block has a surface that differs,
// so that its section is written.
void LlenaUrbana(InformeAtributosIA& ia, int manzanas) {
    ia.Centroides.Inicia();
    ia.Manzanas.Inicia();
    ia.ParcelasUrb.Inicia();
    ia.SubparcelasUrb.Inicia();
    ia.LineasInforme.Inicia();
    double numero = 2;
    for (int k = manzanas; k-- > 0;) {
        ia.Manzanas.Amplia();
        RegManzana& m = ia.Manzanas.Nueva();
        m.Manzana = k / 50;
        FijaTexto(m.Plano, Plano(k));
        m.Superficie = k % 10 == 0 ? 1 : 50;
        m.NumRegistro = numero++;
        for (int p = 5; p >= 1; --p) {
            const std::string par = "0" + std::to_string(p);
            ia.ParcelasUrb.Amplia();
            RegParcelaUrb& e = ia.ParcelasUrb.Nueva();
            e.Manzana = m.Manzana;
            FijaTexto(e.Plano, Plano(k));
            FijaTexto(e.Parcela, par);
            e.Via = 3;
            e.Superficie = 10;
            e.NumRegistro = numero++;
            ia.SubparcelasUrb.Amplia();
            RegSubparcelaUrb& s = ia.SubparcelasUrb.Nueva();
            s.Manzana = m.Manzana;
            FijaTexto(s.Plano, Plano(k));
            FijaTexto(s.Parcela, par);
            FijaTexto(s.Rotulo, "a");
            s.Superficie = 10;
            s.NumRegistro = numero++;
        }
    }
}

void Urbana(benchmark::State& state) {
    const int manzanas = static_cast<int>(state.range(0));
    SalidaMuda salida;
    for (auto _ : state) {
        state.PauseTiming();
        InformeAtributosIA ia;
        ia.FijaSalida(salida);
        LlenaUrbana(ia, manzanas);
        state.ResumeTiming();
        ia.InformeUrbana();
        // Every tenth block: its heading, its two surface lines and its dots.
        if (ia.LineasInforme.Ultimo() != 4 * (manzanas / 10)) {
            state.SkipWithError("informe inesperado");
            break;
        }
    }
    state.counters["entradas"] = manzanas * 10;
}
BENCHMARK(Urbana)->Name("Urbana/manzanas")->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Polygons in reverse order, each with 50 parcels of three subparcels
// a, b, c; every tenth polygon has a surface that differs.
void LlenaRustica(InformeAtributosIA& ia, int poligonos) {
    ia.Centroides.Inicia();
    ia.PoligonosRus.Inicia();
    ia.ParcelasRus.Inicia();
    ia.SubparcelasRus.Inicia();
    ia.LineasInforme.Inicia();
    double numero = 2;
    for (int k = poligonos; k-- > 0;) {
        ia.PoligonosRus.Amplia();
        RegPoligonoRus& p = ia.PoligonosRus.Nueva();
        p.Poligono = static_cast<std::int16_t>(k + 1);
        FijaTexto(p.Sector, "A");
        p.Superficie = k % 10 == 0 ? 1 : 1500;
        p.NumRegistro = numero++;
        for (int par = 50; par >= 1; --par) {
            ia.ParcelasRus.Amplia();
            RegParcelaRus& e = ia.ParcelasRus.Nueva();
            e.Poligono = p.Poligono;
            e.Parcela = par;
            FijaTexto(e.Sector, "A");
            e.Superficie = 30;
            e.NumRegistro = numero++;
            for (const char* letra : {"   a", "   b", "   c"}) {
                ia.SubparcelasRus.Amplia();
                RegSubparcelaRus& s = ia.SubparcelasRus.Nueva();
                s.Poligono = p.Poligono;
                s.Parcela = par;
                FijaTexto(s.Sector, "A");
                FijaTexto(s.CodigoRotulo, letra);
                s.Superficie = 10;
                s.NumRegistro = numero++;
            }
        }
    }
}

void Rustica(benchmark::State& state) {
    const int poligonos = static_cast<int>(state.range(0));
    SalidaMuda salida;
    for (auto _ : state) {
        state.PauseTiming();
        InformeAtributosIA ia;
        ia.FijaSalida(salida);
        LlenaRustica(ia, poligonos);
        state.ResumeTiming();
        ia.InformeRustica();
        // Every tenth polygon's four lines, and the closing line.
        if (ia.LineasInforme.Ultimo() != 1 + 4 * (poligonos / 10)) {
            state.SkipWithError("informe inesperado");
            break;
        }
    }
    state.counters["entradas"] = poligonos * 200;
}
BENCHMARK(Rustica)->Name("Rustica/poligonos")->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
