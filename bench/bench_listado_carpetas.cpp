// Folder listings beside a look at each entry, turn by turn in the same run,
// over a folder of 5 000 entries (regular files of a few hundred bytes, one
// in fifty a folder), on the local disk and on the tests' FUSE pass-through
// (libfuse 2, whose listings give no entry types): the folder chooser the
// path and image-data dialogs share (ListaCarpetas::FijaCarpeta, its
// subfolders listed) and a typed listing (Archivos::ListaConTipos), each
// beside readdir and one lstat of every entry. A listing that asks only the
// kind of an entry must cost no more than that look (carpetas/lstat and
// tipos/lstat, their goals in bench/metas).
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QListWidget>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PrincipalBanco.h"
#include "comunes/ventanas/ListaCarpetas.h"
#include "platform/Archivos.h"
#include "tests/support/PasarelaFuse.h"

namespace {

namespace fs = std::filesystem;
constexpr int Entradas = 5000;
constexpr int CadaCarpeta = 50;  // one entry in this many is a folder
constexpr int Turnos = 9;
constexpr int TurnosFuse = 5;

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Segundos(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The entries, made in `carpeta` (named in a scattered order, so that the
// listings' sorts have their work): files of 300 bytes, and the folders.
int LlenaCarpeta(const std::string& carpeta) {
    const std::string contenido(300, 'x');
    int carpetas = 0;
    for (int i = 0; i < Entradas; ++i) {
        char nombre[32];
        std::snprintf(nombre, sizeof nombre, "%05d_%d", (i * 7919) % Entradas, i);
        const std::string ruta = carpeta + "/" + nombre;
        if (i % CadaCarpeta == 0) {
            fs::create_directory(ruta);
            ++carpetas;
        } else {
            std::ofstream(ruta, std::ios::binary) << contenido;
        }
    }
    return carpetas;
}

// The baseline: readdir and one lstat of each entry; how many there were.
int LstatDeCadaEntrada(const std::string& carpeta) {
    DIR* d = ::opendir(carpeta.c_str());
    if (!d) return -1;
    int n = 0;
    while (const dirent* e = ::readdir(d)) {
        const std::string nombre = e->d_name;
        if (nombre == "." || nombre == "..") continue;
        struct stat st {};
        if (::lstat((carpeta + "/" + nombre).c_str(), &st) == 0) ++n;
    }
    ::closedir(d);
    return n;
}

// The local folder, removed at the end.
struct CarpetaLocal {
    std::string ruta = (fs::temp_directory_path() / ("banco_listado_carpetas_" + std::to_string(::getpid()))).string();
    CarpetaLocal() { fs::create_directories(ruta); }
    ~CarpetaLocal() {
        std::error_code ec;
        fs::remove_all(ruta, ec);
    }
};

void BM_ListadosFrenteALstat(benchmark::State& estado) {
    const bool enFuse = estado.range(0) != 0;
    std::unique_ptr<CarpetaLocal> local;
    std::unique_ptr<PasarelaFuse> fuse;
    std::string carpeta;
    int carpetas = 0;
    if (enFuse) {
        fuse = std::make_unique<PasarelaFuse>();
        if (!fuse->Disponible()) {
            estado.SkipWithError(("sin FUSE: " + fuse->Motivo()).c_str());
            return;
        }
        fs::create_directory(fuse->Respaldo() + "/listado");
        carpetas = LlenaCarpeta(fuse->Respaldo() + "/listado");
        carpeta = *fuse / "listado";
    } else {
        local = std::make_unique<CarpetaLocal>();
        carpeta = local->ruta;
        carpetas = LlenaCarpeta(carpeta);
    }
    QWidget marco;
    ListaCarpetas eleccion(&marco);
    int vistas = 0;
    std::vector<Archivos::EntradaCarpeta> entradas;
    // The three, each timed; a turn runs them in another order than the one
    // before, so that a change of the machine's load during a turn falls on
    // each of them alike over the turns.
    const std::function<void()> pasos[] = {
        [&] { vistas = LstatDeCadaEntrada(carpeta); },
        [&] { eleccion.FijaCarpeta(carpeta); },
        [&] { archivos().ListaConTipos(carpeta, entradas); },
    };
    std::vector<double> tiempos[3], carpetasLstat, tiposLstat;
    int turno = 0;
    for (auto _ : estado) {
        double t[3] = {};
        for (int k = 0; k < 3; ++k) {
            const int i = (turno + k) % 3;
            const auto t0 = std::chrono::steady_clock::now();
            pasos[i]();
            t[i] = Segundos(t0);
        }
        ++turno;
        const auto enLista = std::count_if(entradas.begin(), entradas.end(), [](const Archivos::EntradaCarpeta& e) {
            return e.tipo == TipoEntrada::Carpeta;
        });
        if (vistas != Entradas || eleccion.Dir1->count() != carpetas || entradas.size() != Entradas ||
            enLista != carpetas) {
            estado.SkipWithError("los listados no dieron las entradas de la carpeta");
            return;
        }
        for (int i = 0; i < 3; ++i) tiempos[i].push_back(t[i]);
        carpetasLstat.push_back(t[1] / t[0]);
        tiposLstat.push_back(t[2] / t[0]);
        estado.SetIterationTime(t[1]);
    }
    estado.counters["lstat_ms"] = Mediana(tiempos[0]) * 1e3;
    estado.counters["carpetas_ms"] = Mediana(tiempos[1]) * 1e3;
    estado.counters["tipos_ms"] = Mediana(tiempos[2]) * 1e3;
    // The median of the turns' ratios.
    estado.counters["carpetas/lstat"] = Mediana(carpetasLstat);
    estado.counters["tipos/lstat"] = Mediana(tiposLstat);
}
BENCHMARK(BM_ListadosFrenteALstat)
    ->ArgName("fuse")
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(Turnos);
// Each look through the pass-through is a round trip to its Python process:
// fewer turns there.
BENCHMARK(BM_ListadosFrenteALstat)
    ->ArgName("fuse")
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(TurnosFuse);

}  // namespace

int main(int argc, char** argv) { return EjecutaBancos(argc, argv); }
