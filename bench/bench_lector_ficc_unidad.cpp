// The reading of one capture unit of a classic urban FICC set into a
// document. The set (written by the writer, CR LF records) holds 100 units
// of 200 four-point tramos, 200 symbols, 100 labels and 100 centroids each,
// a fifth of the tramos with their text in the attribute file. Reading the
// first unit and the last one, in MB/s of the whole set, beside a plain read
// of the set's four section files in 1 MB pieces: a unit's reading goes
// through each section up to the end of that unit, so the last unit costs
// about a plain read's time plus its elements.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ConjuntoFICCBanco.h"
#include "DocumentoBanco.h"
#include "exchange/ficc/EscritorFICC.h"
#include "exchange/ficc/LectorFICC.h"
#include "exchange/ficc/UnidadCapturaFICC.h"
#include "platform/Archivos.h"

namespace {

constexpr int Unidades = 100;

std::string Clave(int u) { return ConjuntoFICCBanco::Clave(u); }

// 200 four-point tramos, 200 symbols, 100 labels and 100 centroids a unit.
void Unidad(EscritorFICC& w, int u) {
    cldGElto& e = w.Elemento();
    const double x0 = 400000 + u * 1000, y0 = 4400000;
    for (int i = 0; i < 200; ++i) {
        e.Borra();
        e.Tipo(201);
        e.Codigo("005201");
        if (i % 5 == 0) e.AtrTextual = "LINDERO NUMERO " + std::to_string(i) + " DE LA UNIDAD " + Clave(u);
        for (int k = 0; k < 4; ++k) e.AñadePunto(x0 + i + k * 0.25, y0 + i * 0.5 + k, 0);
        ConjuntoFICCBanco::Exporta(w, 5201);
        e.Borra();
        e.Tipo(101);
        e.Codigo("100101");
        e.X0 = x0 + i, e.Y0 = y0 - i, e.Z0 = 600;
        e.Ancho(10);
        ConjuntoFICCBanco::Exporta(w, 100101);
        if (i % 2) continue;
        e.Borra();
        e.Tipo(301);
        e.Codigo("003001");
        e.X0 = x0 + i, e.Y0 = y0 + i;
        e.Alto(10);
        e.Rotulo("CALLE " + std::to_string(i));
        ConjuntoFICCBanco::Exporta(w, 3001);
        e.Borra();
        e.Tipo(303);
        e.Codigo("145520");
        e.Centroide(0);
        e.X0 = x0 + i + 0.5, e.Y0 = y0 + i + 0.5;
        e.Rotulo("ZONA");
        ConjuntoFICCBanco::Exporta(w, 145520);
    }
}

using Conjunto = ConjuntoFICCBanco;

const Conjunto& ConjuntoBanco() {
    static const Conjunto c("banco_unidad_ficc", Unidades, Unidad,
                            {EscritorFICC::T, EscritorFICC::P, EscritorFICC::X, EscritorFICC::S});
    return c;
}

struct Destino : DocumentoBanco {
    Destino() : DocumentoBanco("banco_unidad_ficc_doc") {
        Codigo("005201", 201, 0, 0);
        Codigo("100101", 101, 0, 0);
        Codigo("003001", 301, 0, 0);
        Codigo("145520", 303, 0, 0);
    }
};

void LeeUnidad(benchmark::State& state, int unidad) {
    const Conjunto& c = ConjuntoBanco();
    Destino d;
    CodigosDGC dgc(VarianteFICC::ClasicoUrbana, d.dat);
    std::unique_ptr<ArchivoFICC> a = OpenArchivo(EscritorFICC::NombreArchivo(c.op, EscritorFICC::A), 2);
    for (bool hay = a->LeerRegistro(); hay && a->LeerRegistro();) dgc.AñadeAtributo(AtributoFICC::DeRegistro(a->Registro));
    for (auto _ : state) {
        LectorUnidadCaptura l(VarianteFICC::ClasicoUrbana, d.dat, dgc);
        l.ArchivoBase = c.op.RutaSalida + "U";
        l.TipoSeparador = 2;
        l.UnidadElegida = Clave(unidad);
        l.TamañoDeCodigo = false;
        bool cancelar = false;
        l.LeerUnidadCaptura(cancelar);
        if (l.TramosLeidos != 200 || l.PuntosLeidos != 200 || l.SuperficiesLeidas != 100)
            state.SkipWithError("unidad incompleta");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.tamaño));
}

void BM_LeerPrimeraUnidad(benchmark::State& state) { LeeUnidad(state, 0); }
BENCHMARK(BM_LeerPrimeraUnidad)->Unit(benchmark::kMillisecond);

void BM_LeerUltimaUnidad(benchmark::State& state) { LeeUnidad(state, Unidades - 1); }
BENCHMARK(BM_LeerUltimaUnidad)->Unit(benchmark::kMillisecond);

void BM_LecturaPlanaConjunto(benchmark::State& state) {
    const Conjunto& c = ConjuntoBanco();
    for (auto _ : state) benchmark::DoNotOptimize(c.LecturaPlana());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.tamaño));
}
BENCHMARK(BM_LecturaPlanaConjunto)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
