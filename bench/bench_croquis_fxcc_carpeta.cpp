// The whole import of a sketch exchange folder (urban, one level) of 20 and
// of 200 parcels of three floors each, made by the independent folder
// builder: the time per parcel ("por_parcela") stays about the same, since
// each parcel's floor plan is read once per floor and the waits between
// parcels take no time.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Sistema.h"
#include "sketch/defCroquis.h"
#include "sketch/fxcc/ImportacionFXCC.h"

namespace {

namespace fs = std::filesystem;

// The program's folder is where the build writes the seed code list and
// the municipality table; waits return at once.
struct SistemaBanco : Sistema {
    std::string CarpetaPrograma() const override { return QUIMBREL_BIN; }
    void Espera(double) override {}
};

// An exchange folder of n parcels with a General floor and two floors.
std::string Carpeta(const fs::path& raiz, int n) {
    const fs::path spec = raiz / ("spec" + std::to_string(n) + ".json");
    const fs::path carpeta = raiz / ("28079_" + std::to_string(n));
    std::ofstream f(spec);
    f << R"({"disposicion": "urbana1", "parcelas": [)";
    for (int i = 0; i < n; ++i) {
        char ref[20];  // room for any int
        std::snprintf(ref, sizeof ref, "%07dVK4713S", 1000000 + i);
        f << (i ? "," : "") << R"({"ref": ")" << ref
          << R"(", "plantas": [{"nombre": "PLANTA BAJA"}, {"nombre": "PLANTA 1"}], "dxf": [)";
        const char* capas[] = {"PG", "PS1", "PS2"};
        for (int k = 0; k < 3; ++k)
            f << (k ? "," : "") << R"({"capa": ")" << capas[k] << R"(-LP", "linea": [[0,0],[20,0],[20,10],[0,10],[0,0]]},)"
              << R"({"capa": ")" << capas[k] << (k ? "-AU" : "-AA") << R"(", "texto": "V", "punto": [5,5]},)"
              << R"({"capa": ")" << capas[k] << R"(-AS", "texto": "200", "punto": [5,5.2]})";
        f << "]}";
    }
    f << "]}";
    f.close();
    const std::string orden = "/usr/bin/python3 '" + std::string(QUIMBREL_FUENTES) + "/tests/tools/fxcc.py' build '" +
                              spec.string() + "' '" + carpeta.string() + "'";
    if (std::system(orden.c_str()) != 0) return "";
    return carpeta.string();
}

void ImportaCarpeta(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    SistemaBanco sistema;
    InstalaSistema(&sistema);
    defCroquis::CargaTablasCroquis();
    const fs::path raiz = fs::temp_directory_path() / ("banco_fxcc_carpeta_" + std::to_string(::getpid()));
    fs::create_directories(raiz);
    const std::string carpeta = Carpeta(raiz, n);
    if (carpeta.empty()) state.SkipWithError("no se pudo construir la carpeta de intercambio");
    int vuelta = 0;
    for (auto _ : state) {
        if (carpeta.empty()) break;
        state.PauseTiming();
        ImportacionFXCC imp;
        imp.CarpetaIntercambio = carpeta;
        imp.CodDel = 28;
        imp.CodMun = 79;
        imp.CopyRight = "Selvatro - Cartografía catastral";
        imp.PathDatCroquis = (raiz / ("DatCrq" + std::to_string(++vuelta))).string() + "/";
        imp.PathDatGen = (raiz / "DatGen").string() + "/";
        fs::create_directories(imp.PathDatCroquis);
        state.ResumeTiming();
        imp.LeeFXCU1();
        if (imp.Normas != 15) {
            state.SkipWithError("la importación no terminó");
            break;
        }
    }
    state.counters["por_parcela"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    fs::remove_all(raiz);
    InstalaSistema(nullptr);
}

}  // namespace

BENCHMARK(ImportaCarpeta)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_MAIN();
