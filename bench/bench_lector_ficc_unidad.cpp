// The reading of one capture unit of a classic urban FICC set into a
// document. The set (written by the writer, CR LF records) holds 100 units
// of 200 four-point tramos, 200 symbols, 100 labels and 100 centroids each,
// a fifth of the tramos with their text in the attribute file. Reading the
// first unit and the last one, in MB/s of the whole set, beside a plain read
// of the set's four section files in 1 MB pieces: a unit's reading goes
// through each section up to the end of that unit, so the last unit costs
// about a plain read's time plus its elements.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DocumentoBanco.h"
#include "exchange/ficc/EscritorFICC.h"
#include "exchange/ficc/LectorFICC.h"
#include "exchange/ficc/UnidadCapturaFICC.h"
#include "platform/Archivos.h"

namespace {

constexpr int Unidades = 100;

std::string Clave(int u) { return "U" + std::to_string(1000 + u); }

struct Conjunto {
    std::filesystem::path carpeta;
    OpcionesFICC op;
    std::uint64_t tamaño = 0;
    Conjunto() {
        carpeta = std::filesystem::temp_directory_path() / ("banco_unidad_ficc_" + std::to_string(::getpid()));
        std::filesystem::create_directories(carpeta);
        op.RutaSalida = (carpeta / "conjunto").string();
        op.Cabecera = {0, 16, 80, "VILLA", "BANCO", 1000, 30, "", 1, 1, 2024};
        EscritorFICC w(op, {});
        w.AbrirArchivosFICC();
        cldGElto& e = w.Elemento();
        const auto exporta = [&](std::int32_t codigo) {
            std::string m;
            w.CodigoFICC = codigo;
            w.ExportarElemento(m);
        };
        for (int u = 0; u < Unidades; ++u) {
            w.EscribirUnidadCaptura(Clave(u));
            const double x0 = 400000 + u * 1000, y0 = 4400000;
            for (int i = 0; i < 200; ++i) {
                e.Borra();
                e.Tipo(201);
                e.Codigo("005201");
                if (i % 5 == 0) e.AtrTextual = "LINDERO NUMERO " + std::to_string(i) + " DE LA UNIDAD " + Clave(u);
                for (int k = 0; k < 4; ++k) e.AñadePunto(x0 + i + k * 0.25, y0 + i * 0.5 + k, 0);
                exporta(5201);
                e.Borra();
                e.Tipo(101);
                e.Codigo("100101");
                e.X0 = x0 + i, e.Y0 = y0 - i, e.Z0 = 600;
                e.Ancho(10);
                exporta(100101);
                if (i % 2) continue;
                e.Borra();
                e.Tipo(301);
                e.Codigo("003001");
                e.X0 = x0 + i, e.Y0 = y0 + i;
                e.Alto(10);
                e.Rotulo("CALLE " + std::to_string(i));
                exporta(3001);
                e.Borra();
                e.Tipo(303);
                e.Codigo("145520");
                e.Centroide(0);
                e.X0 = x0 + i + 0.5, e.Y0 = y0 + i + 0.5;
                e.Rotulo("ZONA");
                exporta(145520);
            }
        }
        w.CerrarArchivosFICC();
        for (auto f : {EscritorFICC::T, EscritorFICC::P, EscritorFICC::X, EscritorFICC::S})
            tamaño += std::filesystem::file_size(EscritorFICC::NombreArchivo(op, f));
    }
    ~Conjunto() {
        std::error_code ec;
        std::filesystem::remove_all(carpeta, ec);
    }
};

const Conjunto& ConjuntoBanco() {
    static const Conjunto c;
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
    std::vector<std::uint8_t> pieza(1 << 20);
    for (auto _ : state) {
        std::uint64_t suma = 0;
        for (auto f : {EscritorFICC::T, EscritorFICC::P, EscritorFICC::X, EscritorFICC::S}) {
            std::unique_ptr<LecturaArchivo> l = archivos().AbreLectura(EscritorFICC::NombreArchivo(c.op, f));
            while (l->Restante() > 0) {
                const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(pieza.size(), l->Restante()));
                l->Lee(pieza.data(), n);
                suma += pieza[n - 1];
            }
        }
        benchmark::DoNotOptimize(suma);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.tamaño));
}
BENCHMARK(BM_LecturaPlanaConjunto)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
