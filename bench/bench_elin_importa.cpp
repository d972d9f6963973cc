// The CSU import of 200 000 street lines, half of them repeating a number
// already loaded, beside reading the same lines plainly (the file's lines
// walked one by one), in the same run. The counter "veces" says how many
// times the plain read the import takes; the look-up by number keeps it low.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "streets/ImportaElin.h"
#include "streets/ReglasElin.h"

namespace {

constexpr int Lineas = 200000;

// The processor time a step takes (the machine may be shared).
template <class F>
double Segundos(F&& f) {
    const std::clock_t a = std::clock();
    f();
    return static_cast<double>(std::clock() - a) / CLOCKS_PER_SEC;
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
        estado.counters["cargados"] = r.Cargados;
        estado.counters["plano_ms"] = plano * 1e3;
        estado.counters["importa_ms"] = importa * 1e3;
        estado.counters["veces"] = importa / plano;
    }
    std::filesystem::remove(ruta);
}
BENCHMARK(BM_ImportaCSU)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
