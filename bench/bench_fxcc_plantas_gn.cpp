// The General-floor export of a graphic file of 2 000 parcels with 6 000
// subparcels beside one of 20 000 with 60 000: each parcel takes its
// subparcels through an index, so ten times the parcels should cost about
// ten times the time (the ratio grande/pequeño, its goal in bench/metas).
// Every file of the run is written safely (flushed to the disk with its folder),
// so the wall time follows the disk's load; the processor time of the run,
// counted apart, shows the scaling of the work itself.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <sys/resource.h>

#include "analysis/CalculoSuperficies.h"
#include "bench/AvisosBanco.h"
#include "bench/DocumentoBanco.h"
#include "core/base/defGeneral.h"
#include "core/documento/cldGElto.h"
#include "platform/Archivos.h"
#include "sketch/fxcc/ExportacionPlantasGN.h"

namespace {

namespace fs = std::filesystem;

// n parcels in a row of squares of 20 m, each split into three subparcels
// of the same reference; their surfaces calculated and stored.
struct OrigenGN : DocumentoBanco {
    explicit OrigenGN(int n) : DocumentoBanco("banco_gn_", DelPrograma{}) {
        Codigo("L40", 201, 0, 40);
        Codigo("C40", 303, 1140, 40);
        Codigo("L30", 201, 0, 30);
        Codigo("C30", 303, 1130, 30);
        for (int i = 0; i < n; ++i) {
            const double x = (i % 200) * 20.0, y = (i / 200) * 20.0;
            Cuadrado("L40", x, y, 20, 20);
            Centroide("C40", 1140, x + 10, y + 10, i);
            for (int k = 0; k < 3; ++k) {
                Cuadrado("L30", x + k * 6 + 1, y + 1, 5, 18);
                Centroide("C30", 1130, x + k * 6 + 3.5, y + 10, i);
            }
        }
        PanelCalculo panel;
        const auto r = CalculoSuperficies(dat, panel, 100, "", "Cálculo de superficies");
        archivos().BorraArchivo(r.RutaInforme);
        dat.GuardaSiModificado(true, false);
        ruta = dat.NombreArchivo();
    }
    void Cuadrado(const std::string& codigo, double x, double y, double ancho, double alto) {
        cldGElto e;
        e.Codigo(codigo);
        e.Tipo(201);
        for (const auto& [px, py] : {std::pair{x, y}, {x + ancho, y}, {x + ancho, y + alto}, {x, y + alto}, {x, y}})
            e.AñadePunto(px, py, 0);
        dat.AñadeElto(e);
    }
    void Centroide(const std::string& codigo, std::int16_t clase, double x, double y, int i) {
        cldGElto e;
        e.Codigo(codigo);
        e.Tipo(303);
        e.Centroide(clase);
        e.X0 = x;
        e.Y0 = y;
        e.Alto(20);
        e.Ancho(16);
        e.Rotulo("P");
        e.Manzana(10000 + i / 100);
        e.Parcela(i % 100);
        e.Plano("AB1234C");
        dat.AñadeElto(e);
    }
    std::string ruta;
};

double Procesador() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_utime.tv_sec + r.ru_stime.tv_sec + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

struct Tiempos {
    double pared = 0, procesador = 0;
};

Tiempos Corrida(const std::string& ruta) {
    AvisosBanco avisos;
    Avisos* antes = &::avisos();
    InstalaAvisos(&avisos);
    ExportacionPlantasGN e;
    e.CopyRight = "Selvatro";
    e.NombreArchivo = ruta;
    const auto t0 = std::chrono::steady_clock::now();
    const double p0 = Procesador();
    e.Ejecuta({"8", "BARCELONA", "19", "BARCELONA", "1", "1", "2024"});
    const Tiempos t{std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(),
                    Procesador() - p0};
    InstalaAvisos(antes);
    if (e.Estado() != EstadoExportacionGN::Hecha || e.CarpetaDestino.empty()) {
        std::fprintf(stderr, "La exportación no se hizo:\n%s\n", e.TextoInforme().c_str());
        std::exit(1);
    }
    if (!e.CarpetaDestino.empty()) {
        archivos().BorraArbol(e.CarpetaDestino, true);
        archivos().BorraCarpetaVacia(e.CarpetaDestino);
    }
    archivos().BorraArchivo(e.ArchivoInforme);
    return t;
}

void BM_ExportacionPlantasGN(benchmark::State& estado) {
    OrigenGN& pequeño = DocumentoHecho<OrigenGN>(2000);
    OrigenGN& grande = DocumentoHecho<OrigenGN>(20000);
    Tiempos a, b;
    for (auto _ : estado) {
        a = Corrida(pequeño.ruta);
        b = Corrida(grande.ruta);
        estado.SetIterationTime(a.pared + b.pared);
    }
    estado.counters["pequeño_s"] = a.pared;
    estado.counters["grande_s"] = b.pared;
    estado.counters["grande/pequeño"] = b.pared / a.pared;
    estado.counters["pequeño_cpu_s"] = a.procesador;
    estado.counters["grande_cpu_s"] = b.procesador;
    estado.counters["grande/pequeño_cpu"] = b.procesador / a.procesador;
}
BENCHMARK(BM_ExportacionPlantasGN)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
