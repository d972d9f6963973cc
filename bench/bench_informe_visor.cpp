// The FICC viewer finding the last record of a 500 MB point file by its
// record number, against a plain read of the same file line by line, in the
// same run. The search reads each record once, so it should cost a small
// multiple of the plain read.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Archivos.h"
#include "reports/VisorFICC.h"

namespace {

constexpr std::uint64_t Tamaño = 500ull << 20;

struct Archivo {
    std::string ruta;
    std::int64_t registros = 0;
    Archivo() {
        ruta = (std::filesystem::temp_directory_path() / "bench_informe_visor.p").string();
        std::ofstream f(ruta, std::ios::binary);
        std::string cab(80, ' ');
        cab.replace(0, 5, "PUP1 ");
        f << cab << "\r\n";
        registros = 1;
        std::string r(80, ' ');
        r.replace(0, 6, "000101");
        for (std::uint64_t n = 82; n < Tamaño; n += 82) {
            const std::string numero = std::to_string(registros % 1000000);
            r.replace(6, 6, std::string(6 - numero.size(), '0') + numero);
            f << r << "\r\n";
            ++registros;
        }
    }
    ~Archivo() { std::remove(ruta.c_str()); }
};

Archivo& Fijo() {
    static Archivo a;
    return a;
}

void UltimoPorNumero(benchmark::State& st) {
    const Archivo& a = Fijo();
    for (auto _ : st) {
        VisorFICC v;
        if (!v.ComprobarArchivo(a.ruta).aceptado) st.SkipWithError("no se abre");
        const BusquedaFICC b = v.Buscar(TipoBusquedaFICC::Registro, std::to_string(a.registros));
        if (!b.encontrado) st.SkipWithError("no se encuentra el último registro");
    }
    st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * Tamaño));
}

void LecturaDeLineas(benchmark::State& st) {
    const Archivo& a = Fijo();
    for (auto _ : st) {
        std::ifstream f(a.ruta, std::ios::binary);
        std::string l;
        std::int64_t n = 0;
        while (std::getline(f, l)) ++n;
        if (n != a.registros) st.SkipWithError("cuenta distinta");
        benchmark::DoNotOptimize(n);
    }
    st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * Tamaño));
}

}  // namespace

BENCHMARK(LecturaDeLineas)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(UltimoPorNumero)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_MAIN();
