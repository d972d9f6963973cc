// The whole classic FICC import run over every unit of an urban set written
// by the writer (CR LF records): units of 2 000 elements each (800 four-point
// tramos, a fifth of them with their text in the attribute file, 800
// symbols, 400 labels), 10 units (20 000 elements) and 100 units (200 000),
// in MB/s of the set's five files, beside a plain read of the same files in
// 1 MB pieces. Each section file is read once over the run, whatever the
// number of units, so the larger set takes about ten times the smaller one's
// time, as its plain read does. The same over a MUC urban set whose units
// carry a hundred parcel centroids with their references in place of a
// quarter of the labels.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ConjuntoFICCBanco.h"
#include "DocumentoBanco.h"
#include "exchange/ficc/EscritorFICC.h"
#include "exchange/ficc/ImportacionFICC.h"
#include "exchange/ficc/LectorFICC.h"
#include "platform/Archivos.h"

namespace {

constexpr int ElementosPorUnidad = 2000;

std::string Clave(int u) { return ConjuntoFICCBanco::Clave(u); }

// 800 four-point tramos (a fifth with their text in the attribute file),
// 800 symbols and 400 labels a unit (MUC: 300 labels and 100 parcel
// centroids).
void Unidad(EscritorFICC& w, int u, bool muc) {
    cldGElto& e = w.Elemento();
    const double x0 = 400000 + u * 1000, y0 = 4400000;
    for (int i = 0; i < 400; ++i) {
        for (int t = 0; t < 2; ++t) {
            e.Borra();
            e.Tipo(201);
            e.Codigo("005201");
            if ((2 * i + t) % 5 == 0)
                e.AtrTextual = "LINDERO NUMERO " + std::to_string(2 * i + t) + " DE LA UNIDAD " + Clave(u);
            for (int k = 0; k < 4; ++k) e.AñadePunto(x0 + i + k * 0.25, y0 + i * 0.5 + k + t, 0);
            ConjuntoFICCBanco::Exporta(w, 5201);
            e.Borra();
            e.Tipo(101);
            e.Codigo("100101");
            e.X0 = x0 + i, e.Y0 = y0 - i - t, e.Z0 = 600;
            e.Ancho(10);
            ConjuntoFICCBanco::Exporta(w, 100101);
        }
        e.Borra();
        if (muc && i % 4 == 0) {
            e.Tipo(303);
            e.Codigo("145510");
            e.Centroide(1540);
            e.X0 = x0 + i, e.Y0 = y0 + i;
            e.Alto(10), e.Ancho(8);
            e.Estilo(22);
            e.RefCat("0" + std::to_string(1000 + i) + "01VK4745S");
            e.Rotulo("01");
            e.Via(12);
            ConjuntoFICCBanco::Exporta(w, 145510);
            continue;
        }
        e.Tipo(301);
        e.Codigo("003001");
        e.X0 = x0 + i, e.Y0 = y0 + i;
        e.Alto(10);
        e.Rotulo("CALLE " + std::to_string(i));
        ConjuntoFICCBanco::Exporta(w, 3001);
    }
}

using Conjunto = ConjuntoFICCBanco;

const Conjunto& ConjuntoBanco(int unidades, bool muc = false) {
    static std::map<std::pair<int, bool>, std::unique_ptr<Conjunto>> hechos;
    auto& c = hechos[{unidades, muc}];
    if (!c)
        c = std::make_unique<Conjunto>(
            std::string(muc ? "banco_importa_muc_" : "banco_importa_ficc_") + std::to_string(unidades), unidades,
            [muc](EscritorFICC& w, int u) { Unidad(w, u, muc); },
            std::vector<EscritorFICC::Archivo>{EscritorFICC::T, EscritorFICC::P, EscritorFICC::X, EscritorFICC::S,
                                               EscritorFICC::A},
            muc ? FormatoFICC::MUC : FormatoFICC::Clasico);
    return *c;
}

struct Destino : DocumentoBanco {
    Destino() : DocumentoBanco("banco_importa_ficc_doc") {
        Codigo("005201", 201, 0, 0);
        Codigo("100101", 101, 0, 0);
        Codigo("003001", 301, 0, 0);
        Codigo("145510", 303, 1540, 0);
    }
};

void Importa(benchmark::State& state, bool muc) {
    const int unidades = static_cast<int>(state.range(0));
    const Conjunto& c = ConjuntoBanco(unidades, muc);
    const std::string tramos = EscritorFICC::NombreArchivo(c.op, EscritorFICC::T);
    const VarianteFICC v = muc ? VarianteFICC::MUCUrbana : VarianteFICC::ClasicoUrbana;
    const UnidadesTramos u = LectorFICC(v).ExplorarUnidades(tramos);
    for (auto _ : state) {
        state.PauseTiming();
        auto d = std::make_unique<Destino>();
        ImportacionFICC imp(v);
        imp.valDat = &d->dat;
        imp.valCopyRight = "Selvatro";
        imp.FijaTramos(tramos, u);
        imp.UnidadElegida = TodasLasUnidades;
        imp.Check2 = false;
        state.ResumeTiming();
        if (imp.ImportarFICC() != ImportacionFICC::Fin::Final ||
            d->dat.NumeroElementos() != unidades * ElementosPorUnidad)
            state.SkipWithError("importación incompleta");
        state.PauseTiming();
        d.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.tamaño));
    state.counters["elementos"] = unidades * ElementosPorUnidad;
}

void BM_ImportarFICC(benchmark::State& state) { Importa(state, false); }
BENCHMARK(BM_ImportarFICC)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportarFICCMUC(benchmark::State& state) { Importa(state, true); }
BENCHMARK(BM_ImportarFICCMUC)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

void Plana(benchmark::State& state, bool muc) {
    const Conjunto& c = ConjuntoBanco(static_cast<int>(state.range(0)), muc);
    for (auto _ : state) benchmark::DoNotOptimize(c.LecturaPlana());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.tamaño));
}
void BM_LecturaPlanaConjunto(benchmark::State& state) { Plana(state, false); }
BENCHMARK(BM_LecturaPlanaConjunto)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
void BM_LecturaPlanaConjuntoMUC(benchmark::State& state) { Plana(state, true); }
BENCHMARK(BM_LecturaPlanaConjuntoMUC)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
