// The cut by sheets of a 100 000-element file of 10 × 20 km at 1:1000 (its
// 400 sheets of 1000 × 500 m) beside one merge of the whole file, without a
// cut, into an empty document, in the same run. Counter:
//   corte/reunion       its goal in bench/metas (wall time: with every sheet
//                       file written safely and flushed to disk, the disk's
//                       speed weighs on it)
//   corte/reunion_cpu   the same in processor time
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/documento/ArchivoNuevo.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "lists/clReunion.h"
#include "mainwin/CortePlanos.h"
#include "platform/Sistema.h"

namespace {

// Waits return at once, so sleeps inside the merge or the cut add nothing to either time.
class SistemaSinEsperas : public Sistema {
public:
    void Espera(double) override {}
};

struct Carpeta {
    // The process id keeps concurrent runs apart; the destructor removes the whole tree, and the
    // error code swallows any failure.
    std::filesystem::path ruta =
        std::filesystem::temp_directory_path() / ("banco_corte_" + std::to_string(::getpid()));
    Carpeta() { std::filesystem::create_directories(ruta); }
    ~Carpeta() {
        std::error_code ec;
        std::filesystem::remove_all(ruta, ec);
    }
};

RegCodigo Codigo(const char* nombre, std::int16_t tipo, std::int16_t estilo = 0) {
    RegCodigo c;
    c.Nombre = nombre;
    c.Tipo = tipo;
    c.Estilo = estilo;
    c.Banderas = 0x1000;
    return c;
}

// Returns the wall time of f through steady_clock and writes the process's processor time, taken
// with std::clock, into cpu.
double Segundos(const std::function<void()>& f, double& cpu) {
    const auto t0 = std::chrono::steady_clock::now();
    const std::clock_t c0 = std::clock();
    f();
    cpu = static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// 100 000 elements spread over 300000..310000 by 4000000..4020000: short
// lines of five points (some across a sheet's edge), symbols and labels.
std::string Archivo(const Carpeta& c, clReunion& r) {
    const std::string ruta = (c.ruta / "mapa.slv").string();
    std::unique_ptr<clDat> d;
    // Without the source file there is nothing to measure, so the run stops.
    if (!r.AbrirDestino(ruta, d, 1000, "Selvatro", 11)) std::abort();
    d->AñadeCodigo(Codigo("LINDE", 201));
    d->AñadeCodigo(Codigo("SIMB", 101));
    d->AñadeCodigo(Codigo("ROT", 301));
    cldGElto e;
    for (std::int32_t i = 0; i < 100000; ++i) {
        e.Borra();
        // 250 columns 39.9 m apart and 400 rows 49.9 m apart: i = 251 lands at (300042.9,
        // 4000052.9).
        const double x = 300000 + (i % 250) * 39.9 + 3, y = 4000000 + (i / 250) * 49.9 + 3;
        // By i % 5, three in five are lines (60 000), one a symbol (20 000) and one a label (20
        // 000).
        if (i % 5 < 3) {
            e.Codigo("LINDE");
            e.Tipo(201);
            // Five points 8 m apart in x, zigzagging 6 m in y.
            for (int k = 0; k < 5; ++k) e.AñadePunto(x + k * 8, y + (k % 2) * 6, 0);
        } else if (i % 5 == 3) {
            e.Codigo("SIMB");
            e.Tipo(101);
            e.X0 = x, e.Y0 = y;
        } else {
            e.Codigo("ROT");
            e.Tipo(301);
            e.X0 = x, e.Y0 = y;
            e.Rotulo("R" + std::to_string(i % 100));
            e.Ancho(10);
        }
        d->AñadeElto(e);
    }
    r.CerrarDestino(d);
    return ruta;
}

void BM_CortePorPlanosFrenteAUnaReunion(benchmark::State& estado) {
    SistemaSinEsperas s;
    InstalaSistema(&s);
    {
        // Inner scope, so the folder is removed before the system hook is uninstalled.
        const Carpeta c;
        clReunion r;
        const std::string origen = Archivo(c, r);
        for (auto _ : estado) {
            clMath g;
            // A fresh empty document every iteration, so each merge starts from nothing.
            DatINI d = DatosNuevoArchivo((c.ruta / "todo.slv").string(), "Selvatro", false, 11);
            auto todo = std::make_unique<clDat>();
            todo->Inicio(d, &g, "");
            OpcionesReunion o;
            o.Escala = 1000;
            o.SelCodigos = OpcionesReunion::CrearCodigos;
            clReunion reunion;
            double cpuReunion = 0, cpuCorte = 0;
            const double tReunion = Segundos([&] { reunion.Reunir(origen, *todo, o, "Selvatro", ""); }, cpuReunion);
            // Dropped before the cut, so its memory is freed and its closing falls outside both
            // timings.
            todo.reset();

            DatINI a;
            std::int16_t est = 0;
            {
                // The header reader lives only in this scope and is gone before the file is opened
                // for the cut.
                clDat cab;
                cab.LeeCabeceraArchivo(origen, "Selvatro", a, est);
            }
            // Signature and file are set after the header is read, so the document opened below is
            // the source file.
            a.Firma = "Selvatro";
            a.ArchivoGrafico = origen;
            clDat abierto;
            abierto.Inicio(a, &g, "");
            Corte::Entorno e;
            e.Familia = "Selvatro";
            e.Geometria = &g;
            Corte::Resultado res;
            const double tCorte = Segundos([&] {
                res = Corte::CortarPorPlanos(e, abierto, (c.ruta / "hojas").string(), 1000, 0,
                                             (c.ruta / "hojas.lag").string(), (c.ruta / "hojas.ort").string());
            }, cpuCorte);
            estado.counters["reunion_s"] = tReunion;
            estado.counters["corte_s"] = tCorte;
            estado.counters["planos"] = res.Archivos;
            estado.counters["corte/reunion"] = tCorte / tReunion;
            // A processor time of 0 for the merge leaves this ratio infinite or undefined.
            estado.counters["corte/reunion_cpu"] = cpuCorte / cpuReunion;
        }
    }
    InstalaSistema(nullptr);
}
// One iteration, so the counters come from a single merge and a single cut.
BENCHMARK(BM_CortePorPlanosFrenteAUnaReunion)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
BENCHMARK_MAIN();
