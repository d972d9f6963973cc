// The floor-plan DXF of a sketch exchange parcel read into a new General
// floor (the floor made, every entity drawn, the labels paired with their
// surfaces and the dimension texts with their lines, the floor saved):
// - a plan of 100 000 entities (10 000 labels, 10 000 dimensions) beside a
//   plain read of the same file's lines;
// - the same plan ten times smaller: the pairings stay linear, so the time
//   grows about ten times, not a hundred.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>

#include "platform/Sistema.h"
#include "sketch/defCroquis.h"
#include "sketch/fxcc/ImportacionFXCC.h"
#include "sketch/fxcc/LectorPlantaDXF.h"

namespace {

namespace fs = std::filesystem;

// The program's folder is where the build writes the floors' seed code list.
struct SistemaBanco : Sistema {
    std::string CarpetaPrograma() const override { return QUIMBREL_BIN; }
};

struct Carpeta {
    fs::path ruta;
    Carpeta() {
        ruta = fs::temp_directory_path() / ("banco_fxcc_planta_" + std::to_string(::getpid()));
        fs::create_directories(ruta);
    }
    ~Carpeta() { fs::remove_all(ruta); }
};

// n entities: a tenth labels, a tenth their surfaces, a tenth dimension
// texts, a tenth their lines, the rest boundary lines, on a grid.
std::string Plano(const fs::path& carpeta, int n) {
    const std::string ruta = (carpeta / ("plano" + std::to_string(n) + ".dxf")).string();
    std::ofstream f(ruta, std::ios::binary);
    f << "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
    const int decimo = n / 10;
    for (int i = 0; i < decimo; ++i) {
        const double x = 1000 + (i % 100) * 20.0, y = 2000 + (i / 100) * 20.0;
        f << "  0\r\nTEXT\r\n  8\r\nPG-AA\r\n 10\r\n" << x << "\r\n 20\r\n" << y << "\r\n  1\r\n" << i << "\r\n";
        f << "  0\r\nTEXT\r\n  8\r\nPG-AS\r\n 10\r\n" << x + 0.2 << "\r\n 20\r\n" << y << "\r\n  1\r\n50.5\r\n";
        f << "  0\r\nTEXT\r\n  8\r\nPG-CO\r\n 10\r\n" << x + 5 << "\r\n 20\r\n" << y + 0.5 << "\r\n  1\r\n10.00\r\n";
        f << "  0\r\nLINE\r\n  8\r\nPG-CO\r\n 10\r\n" << x << "\r\n 20\r\n" << y << "\r\n 11\r\n" << x + 10
          << "\r\n 21\r\n" << y << "\r\n";
    }
    for (int i = 0; i < n - 4 * decimo; ++i) {
        const double x = 1000 + (i % 300) * 6.0, y = 2000 + (i / 300) * 6.0;
        f << "  0\r\nLINE\r\n  8\r\nPG-LP\r\n 10\r\n" << x << "\r\n 20\r\n" << y << "\r\n 11\r\n" << x + 5
          << "\r\n 21\r\n" << y + 1 << "\r\n";
    }
    f << "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    return ruta;
}

void LeePlanta(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    SistemaBanco sistema;
    InstalaSistema(&sistema);
    defCroquis::CargaTablasCroquis();
    Carpeta c;
    const std::string dxf = Plano(c.ruta, n);
    int vuelta = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ImportacionFXCC imp;
        imp.Normas = 15;
        imp.CodDel = 28;
        imp.CodMun = 79;
        imp.Id = "A";
        imp.CopyRight = "Selvatro - Cartografía catastral";
        imp.RutaCroquis = (c.ruta / ("Croquis" + std::to_string(++vuelta))).string() + "/";
        fs::create_directories(imp.RutaCroquis);
        ParcelaFXCC p;
        p.RefCatastral = "1234567VK4713S";
        p.Carpeta = c.ruta.string();
        imp.Parcelas.push_back(p);
        imp.CrearParcela(0);
        imp.TipoPlantaDXF = "PG";
        LectorPlantaDXF lector(imp);
        lector.ArchivoDXF = dxf;
        state.ResumeTiming();
        if (!lector.LeeArchivoDXF("GN", "General", 1)) {
            state.SkipWithError(("no se leyó la planta: " + imp.TextoInforme()).c_str());
            break;
        }
        benchmark::DoNotOptimize(lector.NumPuntosDXF);
    }
    InstalaSistema(nullptr);
}

void LeeLineas(benchmark::State& state) {
    Carpeta c;
    const std::string dxf = Plano(c.ruta, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::ifstream f(dxf, std::ios::binary);
        std::string linea;
        std::size_t n = 0;
        while (std::getline(f, linea)) n += linea.size();
        benchmark::DoNotOptimize(n);
    }
}

}  // namespace

BENCHMARK(LeePlanta)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LeeLineas)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
