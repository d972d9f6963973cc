// The re-blocking tab's copy of a 200 MB LF file into records of 80
// characters with LF, beside dd's own blocking of the same file
// (conv=block cbs=80) in the same run (the copy over dd, its goal in
// bench/metas).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "reports/BloqueoArchivo.h"

namespace {

const std::string& Carpeta() {
    static const std::string c = [] {
        const std::string r = std::filesystem::temp_directory_path() / "bench_informe_bloqueo";
        std::filesystem::create_directories(r);
        return r;
    }();
    return c;
}

// Lines of 1 to 120 characters, 200 MiB in all.
const std::string& Origen() {
    static const std::string ruta = [] {
        const std::string r = Carpeta() + "/origen.txt";
        std::ofstream f(r, std::ios::binary);
        std::mt19937 g(7);
        std::uniform_int_distribution<int> largo(1, 120);
        std::string l;
        for (std::size_t n = 0; n < (200u << 20);) {
            l.assign(static_cast<std::size_t>(largo(g)), 'a' + static_cast<char>(n % 26));
            l += '\n';
            f << l;
            n += l.size();
        }
        return r;
    }();
    return ruta;
}

void Bloqueo(benchmark::State& st) {
    EstructuraBA e;
    std::string error;
    AnalizaArchivoBA(Origen(), e, error);
    e.LongDatos = 80;
    for (auto _ : st)
        BloqueaArchivo(
            Origen(), Carpeta() + "/copia.txt", e, [] { return SeparadorBA::LF; }, [](double, double) {}, [] {});
    st.counters["MB"] = static_cast<double>(std::filesystem::file_size(Carpeta() + "/copia.txt")) / (1 << 20);
}

void Dd(benchmark::State& st) {
    const std::string orden =
        "dd if='" + Origen() + "' of='" + Carpeta() + "/dd.txt' conv=block cbs=80 status=none";
    for (auto _ : st)
        if (std::system(orden.c_str()) != 0) st.SkipWithError("dd");
}

}  // namespace

BENCHMARK(Bloqueo)->Name("BloquearArchivo/200 MB a 80 con LF")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Dd)->Name("BloquearArchivo/dd conv=block cbs=80")->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
