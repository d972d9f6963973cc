// The whole classic FICC import run over every unit of an urban set written
// by the writer (CR LF records): units of 2 000 elements each (800 four-point
// tramos, a fifth of them with their text in the attribute file, 800
// symbols, 400 labels), 10 units (20 000 elements) and 100 units (200 000),
// in MB/s of the set's five files, beside a plain read of the same files in
// 1 MB pieces. Each section file is read once over the run, whatever the
// number of units, so the larger set takes about ten times the smaller one's
// time, as its plain read does.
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
// 800 symbols and 400 labels a unit.
void Unidad(EscritorFICC& w, int u) {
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
        e.Tipo(301);
        e.Codigo("003001");
        e.X0 = x0 + i, e.Y0 = y0 + i;
        e.Alto(10);
        e.Rotulo("CALLE " + std::to_string(i));
        ConjuntoFICCBanco::Exporta(w, 3001);
    }
}

using Conjunto = ConjuntoFICCBanco;

const Conjunto& ConjuntoBanco(int unidades) {
    static std::map<int, std::unique_ptr<Conjunto>> hechos;
    auto& c = hechos[unidades];
    if (!c)
        c = std::make_unique<Conjunto>("banco_importa_ficc_" + std::to_string(unidades), unidades, Unidad,
                                       std::vector<EscritorFICC::Archivo>{EscritorFICC::T, EscritorFICC::P,
                                                                          EscritorFICC::X, EscritorFICC::S,
                                                                          EscritorFICC::A});
    return *c;
}

struct Destino : DocumentoBanco {
    Destino() : DocumentoBanco("banco_importa_ficc_doc") {
        Codigo("005201", 201, 0, 0);
        Codigo("100101", 101, 0, 0);
        Codigo("003001", 301, 0, 0);
    }
};

void BM_ImportarFICC(benchmark::State& state) {
    const int unidades = static_cast<int>(state.range(0));
    const Conjunto& c = ConjuntoBanco(unidades);
    const std::string tramos = EscritorFICC::NombreArchivo(c.op, EscritorFICC::T);
    const UnidadesTramos u = LectorFICC(VarianteFICC::ClasicoUrbana).ExplorarUnidades(tramos);
    for (auto _ : state) {
        state.PauseTiming();
        auto d = std::make_unique<Destino>();
        ImportacionFICC imp(VarianteFICC::ClasicoUrbana);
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
BENCHMARK(BM_ImportarFICC)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LecturaPlanaConjunto(benchmark::State& state) {
    const Conjunto& c = ConjuntoBanco(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(c.LecturaPlana());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.tamaño));
}
BENCHMARK(BM_LecturaPlanaConjunto)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
