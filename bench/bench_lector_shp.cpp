// Every shape and every field of every record of a 100 000-polygon layer
// (rings of 9 points, 17 fields), read by the shapefile and dBase readers,
// beside `ogrinfo -ro -al -q -fields=NO -geom=NO` reading every feature of the
// same files (only ids printed, the output discarded), in the same run, turn
// by turn: the reader's median, ogrinfo's median and lector/ogrinfo (its goal
// in bench/metas). The layer is made once by tests/tools/shp.py with
// python3-gdal; skipped when that or ogrinfo is missing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "exchange/shp/LectorDBF.h"
#include "exchange/shp/LectorSHP.h"

namespace {

constexpr int Poligonos = 100000;
constexpr int Turnos = 7;

struct Capa {
    std::filesystem::path carpeta;
    bool hecha = false;
    ~Capa() {
        std::error_code ec;
        if (!carpeta.empty()) std::filesystem::remove_all(carpeta, ec);
    }
};

const Capa& CapaBanco() {
    static const Capa c = [] {
        Capa c;
        c.carpeta = std::filesystem::temp_directory_path() / ("banco_shp_" + std::to_string(::getpid()));
        const std::string orden = "/usr/bin/python3 " QUIMBREL_FUENTES "/tests/tools/shp.py genera '" +
                                  c.carpeta.string() + "' " + std::to_string(Poligonos) + " > /dev/null 2>&1";
        c.hecha = std::system(orden.c_str()) == 0;
        return c;
    }();
    return c;
}

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Opens both files and reads every record's shape and every field by name;
// the number of points and field bytes seen, so that nothing is left out.
long long LeeTodo(const std::string& base) {
    LectorSHP shp;
    LectorDBF dbf;
    std::string informe;
    if (!shp.OpenSHPCat(base + ".shp", informe) || !dbf.OpenDBFCat(base + ".dbf", informe)) return -1;
    std::int32_t longitud = 0, numCampos = 0;
    std::vector<DescriptorCampoDBF> campos;
    dbf.CamposDBF(numCampos, campos);
    RegistroSHP r;
    long long visto = 0;
    const std::int32_t n = shp.NumRegistrosSHP();
    for (std::int32_t i = 1; i <= n; ++i) {
        std::int32_t tipo = 0;
        if (shp.LeerRegistroSHP(i, r, tipo)) visto += r.NumPuntos;
        for (const DescriptorCampoDBF& c : campos) {
            std::int16_t clase = 0;
            visto += static_cast<long long>(dbf.CampoDBF(i, c.Nombre, longitud, clase).size());
        }
    }
    return visto;
}

void BM_CapaFrenteAOgrinfo(benchmark::State& estado) {
    const Capa& c = CapaBanco();
    if (!c.hecha) {
        estado.SkipWithError("python3-gdal no está instalado o falló");
        return;
    }
    if (std::system("command -v ogrinfo > /dev/null 2>&1") != 0) {
        estado.SkipWithError("ogrinfo no está instalado");
        return;
    }
    const std::string base = (c.carpeta / "capa").string();
    const std::string ogrinfo = "ogrinfo -ro -al -q -fields=NO -geom=NO '" + base + ".shp' > /dev/null 2>&1";
    std::vector<double> lector, ogr;
    long long visto = 0;
    for (auto _ : estado) {
        // Turn by turn, so that both see the same load on a shared machine.
        auto t0 = std::chrono::steady_clock::now();
        visto = LeeTodo(base);
        const double a = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        t0 = std::chrono::steady_clock::now();
        if (std::system(ogrinfo.c_str()) != 0) {
            estado.SkipWithError("ogrinfo falló");
            return;
        }
        const double b = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        lector.push_back(a);
        ogr.push_back(b);
        estado.SetIterationTime(a);
    }
    if (visto <= 0) {
        estado.SkipWithError("la capa no se leyó");
        return;
    }
    estado.counters["lector_ms"] = Mediana(lector) * 1e3;
    estado.counters["ogrinfo_ms"] = Mediana(ogr) * 1e3;
    estado.counters["lector/ogrinfo"] = Mediana(lector) / Mediana(ogr);
    estado.counters["puntos_y_bytes"] = static_cast<double>(visto);
}
BENCHMARK(BM_CapaFrenteAOgrinfo)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(Turnos);

}  // namespace

BENCHMARK_MAIN();
