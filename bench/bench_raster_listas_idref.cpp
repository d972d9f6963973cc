// Reference image lists: a 10 000-entry list opened and refreshed from its
// images' ".geo" files by the list's own code, beside reading those 10 000
// ".geo" files alone (propio/plano); and a folder of 5 000 georeferenced
// images loaded into a new list beside reading its ".geo" files alone (the
// same). Turn by turn in the same run; the goals in bench/metas.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/base/defGeneral_codigos.h"
#include "raster/ListaIDRef.h"

namespace {

constexpr int Turnos = 5;

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Carpeta {
    std::filesystem::path ruta =
        std::filesystem::temp_directory_path() / ("banco_idref_" + std::to_string(::getpid()));
    Carpeta() { std::filesystem::create_directories(ruta / "DatImag/vuelo"); }
    ~Carpeta() {
        std::error_code ec;
        std::filesystem::remove_all(ruta, ec);
    }
    std::string Imag() const { return (ruta / "DatImag/").string(); }
};

// n images with their ".geo" in the folder "vuelo" of the image folder.
void Imagenes(const Carpeta& c, int n) {
    for (int i = 0; i < n; ++i) {
        const std::string base = c.Imag() + "vuelo/orto_" + std::to_string(i);
        std::ofstream(base + ".jpg") << "x";
        std::ofstream(base + ".geo") << 1000 * i << ",2000\n" << 1000 * i + 900 << ",2900\n";
    }
}

// Reads the ".geo" of every image alone: what any refresh has to do.
bool LeeGeos(const Carpeta& c, int n) {
    double x1, y1, x2, y2;
    for (int i = 0; i < n; ++i)
        if (!defGeneral::LeeArchivoCoordenadas(c.Imag() + "vuelo/orto_" + std::to_string(i) + ".geo", x1, y1, x2,
                                               y2))
            return false;
    return true;
}

// Turn by turn: the list's own work (`propio`, which says whether it saw
// every image) and the plain read of the ".geo" files; their medians.
template <class Propio>
void Mide(benchmark::State& estado, const Carpeta& c, int n, Propio propio) {
    std::vector<double> a, b;
    for (auto _ : estado) {
        auto t0 = std::chrono::steady_clock::now();
        const bool bien = propio();
        a.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        if (!bien) estado.SkipWithError("la lista no tomó todas las imágenes");
        t0 = std::chrono::steady_clock::now();
        if (!LeeGeos(c, n)) estado.SkipWithError("un .geo no se leyó");
        b.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        estado.SetIterationTime(a.back());
    }
    estado.counters["propio_ms"] = Mediana(a) * 1e3;
    estado.counters["plano_ms"] = Mediana(b) * 1e3;
    estado.counters["propio/plano"] = Mediana(a) / Mediana(b);
}

void BM_AbreYRefrescaFrenteALosGeo(benchmark::State& estado) {
    constexpr int N = 10000;
    const Carpeta c;
    Imagenes(c, N);
    const std::string ruta = (c.ruta / "l.lir").string();
    {
        ListaImagenesRef l;
        l.IniciaLista();
        for (int i = 0; i < N; ++i) {
            l.NuevoRegistro();
            l.Lista[static_cast<std::size_t>(l.UltimoRegistro)].FijaNombre("vuelo/orto_" + std::to_string(i) + ".jpg");
        }
        l.Guarda(ruta);
    }
    Mide(estado, c, N, [&] {
        ListaImagenesRef l;
        l.Lee(ruta);
        return l.Refresca(c.Imag()).size() == N;
    });
}
BENCHMARK(BM_AbreYRefrescaFrenteALosGeo)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(Turnos);

void BM_CargaDeCarpetaFrenteALosGeo(benchmark::State& estado) {
    constexpr int N = 5000;
    const Carpeta c;
    Imagenes(c, N);
    Mide(estado, c, N, [&] {
        ListaImagenesRef l;
        l.IniciaLista();
        bool hayGeo = false;
        const auto informe = l.CargaCarpeta(c.Imag(), c.Imag() + "vuelo", hayGeo);
        return l.NumeroImagenes() == N && informe.empty();
    });
}
BENCHMARK(BM_CargaDeCarpetaFrenteALosGeo)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(Turnos);

}  // namespace

BENCHMARK_MAIN();
