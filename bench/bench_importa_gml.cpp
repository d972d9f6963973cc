// The GML import of a generated CP 4.0 file of 57 000 parcels (about 120 MB,
// 1.2 million points): the parcel reader's list of references, the building
// reader's rings and every ring stored as a line of the code "LI" in a new
// document (without the save), beside `ogrinfo -ro -al -q -fields=NO -geom=NO
// -oo WRITE_GFS=NO` parsing every feature of the same file (output
// discarded), in the same run, turn by turn: the import's median, ogrinfo's
// median and importa/ogrinfo (its goal in bench/metas). The file is made once by
// tests/tools/gml.py; skipped when ogrinfo is missing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/DocumentoBanco.h"
#include "exchange/gml/ImportaGML.h"

namespace {

constexpr int Parcelas = 57000;
constexpr int Turnos = 5;

struct ArchivoGML {
    std::filesystem::path ruta;
    bool hecho = false;
    ~ArchivoGML() {
        std::error_code ec;
        if (!ruta.empty()) std::filesystem::remove(ruta, ec);
    }
};

const ArchivoGML& ArchivoBanco() {
    static const ArchivoGML a = [] {
        ArchivoGML a;
        a.ruta = std::filesystem::temp_directory_path() / ("banco_gml_" + std::to_string(::getpid()) + ".gml");
        const std::string orden = "/usr/bin/python3 " QUIMBREL_FUENTES "/tests/tools/gml.py genera '" +
                                  a.ruta.string() + "' " + std::to_string(Parcelas) + " > /dev/null 2>&1";
        a.hecho = std::system(orden.c_str()) == 0;
        return a;
    }();
    return a;
}

class DocumentoLI : public DocumentoBanco {
public:
    DocumentoLI() : DocumentoBanco("banco_gml_") {
        Codigo("LI", 201, 0, 0);
        dat.IniciaDeshacer();
    }
};

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_ImportaGMLFrenteAOgrinfo(benchmark::State& estado) {
    const ArchivoGML& a = ArchivoBanco();
    if (!a.hecho) {
        estado.SkipWithError("no se pudo generar el archivo GML");
        return;
    }
    if (std::system("command -v ogrinfo > /dev/null 2>&1") != 0) {
        estado.SkipWithError("ogrinfo no está instalado");
        return;
    }
    const std::string ruta = a.ruta.string();
    const std::string ogrinfo =
        "ogrinfo -ro -al -q -fields=NO -geom=NO -oo WRITE_GFS=NO '" + ruta + "' > /dev/null 2>&1";
    std::vector<double> importa, ogr;
    std::size_t referencias = 0, lineas = 0;
    for (auto _ : estado) {
        auto doc = std::make_unique<DocumentoLI>();
        // Turn by turn, so that both see the same load on a shared machine.
        auto t0 = std::chrono::steady_clock::now();
        std::vector<std::string> informe = InicioInformeGML(ruta);
        const AnillosLeidosGML anillos = LeeAnillosGML(ruta);
        GuardaAnillosGML(doc->dat, anillos, informe);
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        referencias = informe.size();
        lineas = static_cast<std::size_t>(doc->dat.NumeroElementos());
        doc.reset();
        t0 = std::chrono::steady_clock::now();
        if (std::system(ogrinfo.c_str()) != 0) {
            estado.SkipWithError("ogrinfo falló");
            return;
        }
        const double o = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        importa.push_back(t);
        ogr.push_back(o);
        estado.SetIterationTime(t);
    }
    if (lineas != 2 * static_cast<std::size_t>(Parcelas) || referencias < Parcelas) {
        estado.SkipWithError("el archivo no se importó entero");
        return;
    }
    estado.counters["importa_ms"] = Mediana(importa) * 1e3;
    estado.counters["ogrinfo_ms"] = Mediana(ogr) * 1e3;
    estado.counters["importa/ogrinfo"] = Mediana(importa) / Mediana(ogr);
    estado.counters["lineas"] = static_cast<double>(lineas);
}
BENCHMARK(BM_ImportaGMLFrenteAOgrinfo)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(Turnos);

}  // namespace

BENCHMARK_MAIN();
