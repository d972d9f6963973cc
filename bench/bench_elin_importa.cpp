// The linear-entity imports beside reading their files alone, in the same
// run: the CSU import of 200 000 street lines, half of them repeating a
// number already loaded, beside the lines walked one by one; the import of
// a 100 000-row dBase street table (made by tests/tools/calles_dbf.py with
// GDAL) beside loading it and reading the five fields of every row; the import of a 1 MB FICC attribute file beside
// reading its records. The counter "veces" says how many times the plain
// read each import takes.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "exchange/ficc/LectorFICC.h"
#include "exchange/shp/LectorDBF.h"
#include "streets/ImportaElin.h"
#include "streets/ReglasElin.h"
#include "exchange/elin/ImportaElinTabla.h"

namespace {

constexpr int Lineas = 200000;

// The processor time a step takes (the machine may be shared).
template <class F>
double Segundos(F&& f) {
    const std::clock_t a = std::clock();
    f();
    return static_cast<double>(std::clock() - a) / CLOCKS_PER_SEC;
}

void Cuenta(benchmark::State& estado, const ResultadoImportacion& r, double plano, double importa) {
    estado.counters["cargados"] = r.Cargados;
    estado.counters["plano_ms"] = plano * 1e3;
    estado.counters["importa_ms"] = importa * 1e3;
    estado.counters["veces"] = importa / plano;
}

std::string ArchivoCSU() {
    const std::string ruta = (std::filesystem::temp_directory_path() / "bench_elin_importa.csu").string();
    std::ofstream f(ruta, std::ios::binary);
    f << "00" << std::string(92, ' ') << "\r\n";
    for (int i = 0; i < Lineas; ++i) {
        // Every other line repeats a number of the first half.
        const int numero = i % 2 == 0 ? i / 2 + 1 : (i * 7919) % (Lineas / 2) + 1;
        std::string l = "91" + std::string(14, ' ');
        std::string n = std::to_string(numero);
        l += std::string(10 - n.size(), ' ') + n + std::string(5, ' ');
        std::string s = "CL", v = "CALLE NUMERO " + std::to_string(i), c = "377";
        s.resize(6, ' ');
        v.resize(41, ' ');
        c.resize(16, ' ');
        f << l << s << v << c << "\r\n";
    }
    return ruta;
}

void BM_ImportaCSU(benchmark::State& estado) {
    const std::string ruta = ArchivoCSU();
    for (auto _ : estado) {
        std::size_t suma = 0;
        const double plano = Segundos([&] {
            std::unique_ptr<LineasArchivo> l = LineasArchivo::Abre(ruta, 1024);
            std::string linea;
            while (l->Siguiente(linea)) suma += linea.size();
        });
        TablaElin t;
        ResultadoImportacion r;
        const double importa = Segundos([&] { r = ImportaCSU(ruta, t, false, "", TablaSiglasEditor()); });
        benchmark::DoNotOptimize(suma);
        Cuenta(estado, r, plano, importa);
    }
    std::filesystem::remove(ruta);
}
BENCHMARK(BM_ImportaCSU)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ImportaDBF(benchmark::State& estado) {
    const std::string ruta = (std::filesystem::temp_directory_path() / "bench_elin_calles.dbf").string();
    const std::string orden = std::string("/usr/bin/python3 ") + QUIMBREL_FUENTES + "/tests/tools/calles_dbf.py genera " + ruta +
                              " 100000";
    if (std::system(orden.c_str()) != 0) {
        estado.SkipWithError("calles_dbf.py no pudo hacer la tabla");
        return;
    }
    for (auto _ : estado) {
        // Reading it alone: loading it and reading the five fields of every row.
        std::string informe;
        LectorDBF sola;
        std::size_t suma = 0;
        const double plano = Segundos([&] {
            sola.OpenDBFCat(ruta, informe);
            std::int32_t largo = 0, l = 0;
            std::int16_t tipo = 0;
            const std::int32_t filas = sola.NumRegistrosDBF(largo);
            for (std::int32_t f = 1; f <= filas; ++f)
                for (const char* campo : {"FECHABAJA", "MAPA", "TTGGSS", "VIA", "DENOMINA"})
                    suma += sola.CampoDBF(f, campo, l, tipo).size();
        });
        benchmark::DoNotOptimize(suma);
        LectorDBF dbf;
        TablaElin t;
        ResultadoImportacion r;
        const double importa = Segundos([&] {
            AbreCallesDBF(ruta, dbf);
            r = ImportaCallesDBF(dbf, t, false, TodosLosMapas, nullptr, TablaSiglasEditor());
        });
        Cuenta(estado, r, plano, importa);
    }
    std::filesystem::remove(ruta);
}
BENCHMARK(BM_ImportaDBF)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ImportaAtributos(benchmark::State& estado) {
    const std::string ruta = (std::filesystem::temp_directory_path() / "bench_elin_atributos.a").string();
    {
        std::ofstream f(ruta, std::ios::binary);
        f << "AU" << std::string(78, ' ') << "\r\n";
        // 1 MB of records: linear entities and other codes, numbers repeated.
        for (int i = 0; i < 1024 * 1024 / 82; ++i) {
            char r[81];
            std::snprintf(r, sizeof r, "%06d%010d CL     CALLE NUMERO %-43d", i % 3 ? 30100 + i % 300 : 40000, i % 9000 + 1, i);
            f << std::string(r, 80) << "\r\n";
        }
    }
    for (auto _ : estado) {
        std::size_t suma = 0;
        const double plano = Segundos([&] {
            std::unique_ptr<ArchivoFICC> a = OpenArchivo(ruta, 2);
            while (a->LeerRegistro()) suma += a->Registro.size();
        });
        TablaElin t;
        ResultadoImportacion r;
        const double importa =
            Segundos([&] { r = ImportaAtrFICC(ruta, t, FormaRegistros::Lineas, false, nullptr, TablaSiglasEditor()); });
        benchmark::DoNotOptimize(suma);
        Cuenta(estado, r, plano, importa);
    }
    std::filesystem::remove(ruta);
}
BENCHMARK(BM_ImportaAtributos)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
