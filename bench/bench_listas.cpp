// A list of 100 000 graphic files: read and written by the list's own code
// beside a plain bounded read and a safe write of the same bytes, turn by
// turn in the same run (plano/lista); and a full search over it that finds
// nothing. Their goals in bench/metas.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "lists/ListaArchivos.h"
#include "platform/Archivos.h"

namespace {

// Number of records ListaBanco builds, each with a file name and a plan number taken from its
// index.
constexpr int Entradas = 100000;
// Fixed number of turns for the read/write comparison. An odd count gives Mediana a single middle
// sample: with 7 sorted samples it returns index 3.
constexpr int Turnos = 7;

// Takes the samples by value, so sorting leaves the caller's vector in its recorded order. It
// returns v[size / 2], the upper middle for an even count.
double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// IniciaLista comes before any AmpliaLista. Each AmpliaLista leaves UltimoRegistro on the new
// record, which is then filled. For example, i = 42 gives ".../hoja_42.slv" and plan "1000042".
ListaArchivos ListaBanco() {
    ListaArchivos l;
    l.TipoLista = ListaUrbana;
    l.IniciaLista();
    for (int i = 0; i < Entradas; ++i) {
        l.AmpliaLista();
        RegListaArchivos& r = l.Registros[l.UltimoRegistro];
        r.FijaArchivo("/datos/catastro/municipio/hojas/hoja_" + std::to_string(i) + ".slv");
        r.FijaPlano(std::to_string(1000000 + i));
    }
    return l;
}

// Per-process temporary folder, named with the pid so runs at the same time keep apart. The
// destructor removes it with its contents, and the error_code keeps a failed removal from
// throwing.
struct Carpeta {
    std::filesystem::path ruta =
        std::filesystem::temp_directory_path() / ("banco_listas_" + std::to_string(::getpid()));
    Carpeta() { std::filesystem::create_directories(ruta); }
    ~Carpeta() {
        std::error_code ec;
        std::filesystem::remove_all(ruta, ec);
    }
};

void BM_LeeYEscribeFrenteALecturaYEscrituraPlanas(benchmark::State& estado) {
    const Carpeta c;
    const std::string lista = (c.ruta / "lista.lag").string();
    const std::string copia = (c.ruta / "copia.lag").string();
    // The source list is written once, before the loop, so every turn reads the same bytes.
    ListaBanco().Guarda(lista);
    std::vector<double> propio, plano;
    std::uint64_t bytes = 0;
    for (auto _ : estado) {
        auto t0 = std::chrono::steady_clock::now();
        ListaArchivos l;
        l.Lee(lista);
        l.Guarda(copia);
        const double a = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        t0 = std::chrono::steady_clock::now();
        std::vector<std::uint8_t> datos;
        // The read limit 64u << 20 is 67 108 864 bytes. Both the plain write and the list's Guarda
        // go to the same copy path.
        if (!archivos().Lee(lista, datos, 64u << 20) || !EscribeArchivoSeguro(copia, datos)) {
            estado.SkipWithError("la lectura o la escritura plana falló");
            return;
        }
        const double b = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        bytes = datos.size();
        propio.push_back(a);
        plano.push_back(b);
        // Only the list's own time goes to the framework as the manual iteration time. The plain
        // time appears only in the counters.
        estado.SetIterationTime(a);
    }
    estado.counters["lista_ms"] = Mediana(propio) * 1e3;
    estado.counters["plano_ms"] = Mediana(plano) * 1e3;
    // A value above 1 means the plain read and write took longer than the list's own code.
    estado.counters["plano/lista"] = Mediana(plano) / Mediana(propio);
    estado.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_LeeYEscribeFrenteALecturaYEscrituraPlanas)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(Turnos);

void BM_BusquedaCompletaSinHallazgo(benchmark::State& estado) {
    const ListaArchivos l = ListaBanco();
    std::int32_t hallado = 0;
    for (auto _ : estado) {
        // No record carries this name, so the search has nothing to stop it early.
        hallado = l.Busca("no_esta", -1);
        benchmark::DoNotOptimize(hallado);
    }
    // Only the result of the last iteration is checked.
    if (hallado != -1) estado.SkipWithError("la búsqueda halló algo");
}
BENCHMARK(BM_BusquedaCompletaSinHallazgo)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
