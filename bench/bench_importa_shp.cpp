// The parcel-map import through the whole run into a new document that is
// not saved, beside `ogrinfo -ro -al -q` reading and printing every feature of
// the same layers (output discarded), in the same run, turn by turn: the
// import's median, ogrinfo's median and importacion/ogrinfo. Three
// deliveries, made once each by tests/tools/entrega_shp.py with
// python3-gdal (skipped when that or ogrinfo is missing):
//   - one map whose ELEMLIN holds 200 000 two-part lines and whose ELEMPUN
//     and ELEMTEX hold 100 000 records each;
//   - one map whose PARCELA holds a 316 x 316 grid of parcels (9-point rings,
//     17 fields) and whose MASA holds its 316 blocks;
//   - one map whose CONSTRU holds 300 000 construction subparcels.
// Beside them, the crop subparcels of one map with as many RUSUBPARCELA rows
// (and 500 RUCULTIVO rows), 30 000 and then 300 000 of them: the time of the
// larger over the time of the smaller, cultivo_300k/30k (the rows are found
// by their keys, not walked for every subparcel). The goals in bench/metas.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <utility>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/documento/ArchivoNuevo.h"
#include "core/documento/clDat.h"
#include "core/geometria/clMath.h"
#include "exchange/shp/ImportacionSHP.h"

namespace {

constexpr int Lineas = 200000;
constexpr int Turnos = 5;

// A delivery written by the script's command `clase` with its number,
// removed at the end.
struct Entrega {
    std::filesystem::path carpeta;
    bool hecha = false;
    Entrega(const std::string& clase, int n)
        : carpeta(std::filesystem::temp_directory_path() /
                  ("banco_importa_shp_" + clase + std::to_string(n) + "_" + std::to_string(::getpid()))) {
        const std::string orden = "/usr/bin/python3 " QUIMBREL_FUENTES "/tests/tools/entrega_shp.py " + clase + " '" +
                                  carpeta.string() + "' " + std::to_string(n) + " > /dev/null 2>&1";
        hecha = std::system(orden.c_str()) == 0;
    }
    Entrega(const Entrega&) = delete;
    Entrega& operator=(const Entrega&) = delete;
    ~Entrega() {
        std::error_code ec;
        if (!carpeta.empty()) std::filesystem::remove_all(carpeta, ec);
    }
};

constexpr int LadoMalla = 316;



double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

RegCodigo Codigo(const std::string& nombre, std::int16_t tipo) {
    RegCodigo c;
    c.Nombre = nombre;
    c.Tipo = tipo;
    c.Valor = 10;
    c.Banderas = 0x1000;
    c.Descripcion = nombre;
    return c;
}

// The import of the delivery's map into a new document; its elements.
std::int32_t Importa(const std::filesystem::path& entrega, int turno) {
    clMath geo;
    clDat dat;
    const std::string ruta = (entrega / ("destino" + std::to_string(turno) + ".slv")).string();
    DatINI d = DatosNuevoArchivo(ruta, "Selvatro", false, 0);
    dat.Inicio(d, &geo, "");
    dat.AñadeCodigo(Codigo("030201", 201));
    dat.AñadeCodigo(Codigo("010101", 101));
    dat.AñadeCodigo(Codigo("030301", 301));
    dat.AñadeCodigo(Codigo("LP", 201));
    dat.AñadeCodigo(Codigo("LN", 201));
    RegCodigo cp = Codigo("CP", 303);
    cp.Estilo = 1540;
    dat.AñadeCodigo(cp);
    RegCodigo cn = Codigo("CN", 303);
    cn.Estilo = 1550;
    dat.AñadeCodigo(cn);
    dat.AñadeCodigo(Codigo("LI", 201));
    for (auto [nombre, estilo] : {std::pair{"CI", 1531}, std::pair{"CV", 1536}}) {
        RegCodigo c = Codigo(nombre, 303);
        c.Estilo = static_cast<std::int16_t>(estilo);
        dat.AñadeCodigo(c);
    }
    ImportacionSHP imp;
    imp.valCopyRight = "Selvatro";
    imp.valDat = &dat;
    if (!imp.LeerMapas((entrega / "MAPA.SHP").string())) return -1;
    imp.Seleccion = "0";
    if (!imp.ImportarMapas()) return -1;
    std::filesystem::remove(imp.ArchivoInforme());
    return dat.NumeroElementos();
}

// Turn by turn, so that both see the same load on a shared machine.
void ImportacionFrenteAOgrinfo(benchmark::State& estado, const Entrega& e, std::initializer_list<const char*> capas,
                               std::int32_t esperados) {
    if (!e.hecha) {
        estado.SkipWithError("python3-gdal no está instalado o falló");
        return;
    }
    if (std::system("command -v ogrinfo > /dev/null 2>&1") != 0) {
        estado.SkipWithError("ogrinfo no está instalado");
        return;
    }
    std::string ogrinfo;
    for (const char* capa : capas)
        ogrinfo += std::string(ogrinfo.empty() ? "" : " && ") + "ogrinfo -ro -al -q '" +
                   (e.carpeta / (std::string(capa) + ".SHP")).string() + "' > /dev/null 2>&1";
    std::vector<double> importa, ogr;
    std::int32_t elementos = 0;
    int turno = 0;
    for (auto _ : estado) {
        auto t0 = std::chrono::steady_clock::now();
        elementos = Importa(e.carpeta, turno++);
        const double a = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        t0 = std::chrono::steady_clock::now();
        if (std::system(ogrinfo.c_str()) != 0) {
            estado.SkipWithError("ogrinfo falló");
            return;
        }
        const double b = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        importa.push_back(a);
        ogr.push_back(b);
        estado.SetIterationTime(a);
    }
    if (elementos != esperados) {
        estado.SkipWithError("la importación no dio los elementos esperados");
        return;
    }
    estado.counters["importacion_ms"] = Mediana(importa) * 1e3;
    estado.counters["ogrinfo_ms"] = Mediana(ogr) * 1e3;
    estado.counters["importacion/ogrinfo"] = Mediana(importa) / Mediana(ogr);
    estado.counters["elementos"] = static_cast<double>(elementos);
}

void BM_ImportacionFrenteAOgrinfo(benchmark::State& estado) {
    static const Entrega e("genera", Lineas);
    ImportacionFrenteAOgrinfo(estado, e, {"ELEMLIN", "ELEMPUN", "ELEMTEX"}, 2 * Lineas + Lineas / 2 + Lineas / 2);
}
BENCHMARK(BM_ImportacionFrenteAOgrinfo)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(Turnos);

// Each parcel a line and a centroid, each block the same.
void BM_ParcelasYManzanasFrenteAOgrinfo(benchmark::State& estado) {
    static const Entrega e("malla", LadoMalla);
    ImportacionFrenteAOgrinfo(estado, e, {"PARCELA", "MASA"}, 2 * LadoMalla * LadoMalla + 2 * LadoMalla);
}
BENCHMARK(BM_ParcelasYManzanasFrenteAOgrinfo)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(Turnos);

void BM_ConstruccionFrenteAOgrinfo(benchmark::State& estado) {
    static const Entrega e("construccion", 300000);
    ImportacionFrenteAOgrinfo(estado, e, {"CONSTRU"}, 2 * 300000);
}
BENCHMARK(BM_ConstruccionFrenteAOgrinfo)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_SubparcelasDeCultivoEscala(benchmark::State& estado) {
    static const Entrega pequeña("cultivos", 30000);
    static const Entrega grande("cultivos", 300000);
    if (!pequeña.hecha || !grande.hecha) {
        estado.SkipWithError("python3-gdal no está instalado o falló");
        return;
    }
    std::vector<double> p, g;
    int turno = 0;
    for (auto _ : estado) {
        auto t0 = std::chrono::steady_clock::now();
        const std::int32_t np = Importa(pequeña.carpeta, turno);
        const double a = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        t0 = std::chrono::steady_clock::now();
        const std::int32_t ng = Importa(grande.carpeta, turno++);
        const double b = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (np != 2 * 30000 || ng != 2 * 300000) {
            estado.SkipWithError("la importación no dio los elementos esperados");
            return;
        }
        p.push_back(a);
        g.push_back(b);
        estado.SetIterationTime(b);
    }
    estado.counters["cultivo_30k_ms"] = Mediana(p) * 1e3;
    estado.counters["cultivo_300k_ms"] = Mediana(g) * 1e3;
    estado.counters["cultivo_300k/30k"] = Mediana(g) / Mediana(p);
}
BENCHMARK(BM_SubparcelasDeCultivoEscala)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
