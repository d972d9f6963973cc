// The parcels of a sketch folder of 20 000 parcel folders: the listing of
// parcels beside the folder listing it is built on, turn by turn in the same
// run (parcelas/carpeta, its goal in bench/metas).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/base/defGeneral.h"
#include "sketch/defCroquis.h"

namespace {

constexpr int Parcelas = 20000;
constexpr int Turnos = 7;

// The vector is taken by value, so sorting leaves the caller's samples untouched. With Turnos = 7
// it returns index 3, the fourth smallest. With an even count it would return the upper of the two
// middle values.
double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Carpeta {
    std::filesystem::path ruta =
        std::filesystem::temp_directory_path() / ("banco_croquis_" + std::to_string(::getpid()));
    Carpeta() {
        // The constructor creates 20 000 folders, each holding a one-byte ".par" named after its
        // folder, so both listings see the same entries.
        for (int i = 0; i < Parcelas; ++i) {
            char ref[15];
            std::snprintf(ref, sizeof ref, "%07dVK4713S", i);
            std::filesystem::create_directories(ruta / ref);
            std::ofstream(ruta / ref / (std::string(ref) + ".par")) << "x";
        }
    }
    ~Carpeta() {
        std::error_code ec;
        std::filesystem::remove_all(ruta, ec);
    }
};

void BM_ListaParcelasFrenteAListaDeCarpeta(benchmark::State& estado) {
    const Carpeta c;
    // The trailing separator lets ListaParcelas take the folder directly, and lets "*.*" be
    // appended as the pattern for ListaArchivosCarpeta.
    const std::string croquis = c.ruta.string() + "/";
    std::vector<double> parcelas, carpeta;
    for (auto _ : estado) {
        auto t0 = std::chrono::steady_clock::now();
        std::vector<std::string> lista;
        const std::int32_t n = defCroquis::ListaParcelas(croquis, lista);
        const double a = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        t0 = std::chrono::steady_clock::now();
        std::vector<std::string> nombres;
        std::vector<bool> esCarpeta;
        const std::int32_t m = defGeneral::ListaArchivosCarpeta(croquis + "*.*", nombres, esCarpeta);
        const double b = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // Both counts must equal 20 000. The folder holds nothing but the parcel folders, so the
        // plain folder listing reaches the same number.
        if (n != Parcelas || m != Parcelas) {
            estado.SkipWithError("no se listaron todas las parcelas");
            return;
        }
        parcelas.push_back(a);
        carpeta.push_back(b);
        // The framework times only the parcel listing. The folder listing appears only in the
        // carpeta_ms and ratio counters.
        estado.SetIterationTime(a);
    }
    estado.counters["parcelas_ms"] = Mediana(parcelas) * 1e3;
    estado.counters["carpeta_ms"] = Mediana(carpeta) * 1e3;
    estado.counters["parcelas/carpeta"] = Mediana(parcelas) / Mediana(carpeta);
}
BENCHMARK(BM_ListaParcelasFrenteAListaDeCarpeta)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(Turnos);

}  // namespace

BENCHMARK_MAIN();
