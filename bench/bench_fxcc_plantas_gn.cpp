// The General-floor export of a graphic file of 2 000 parcels with 6 000
// subparcels beside one of 20 000 with 60 000: each parcel takes its
// subparcels through an index, so ten times the parcels should cost about
// ten times the time (goal: the ratio grande/pequeño 13 or less).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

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
    explicit OrigenGN(int n) : DocumentoBanco("banco_gn_") {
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

double Corrida(const std::string& ruta) {
    AvisosBanco avisos;
    Avisos* antes = &::avisos();
    InstalaAvisos(&avisos);
    ExportacionPlantasGN e;
    e.CopyRight = "Selvatro";
    e.NombreArchivo = ruta;
    const auto t0 = std::chrono::steady_clock::now();
    e.Ejecuta({"8", "BARCELONA", "19", "BARCELONA", "1", "1", "2024"});
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    InstalaAvisos(antes);
    if (!e.CarpetaDestino.empty()) {
        archivos().BorraArbol(e.CarpetaDestino, true);
        archivos().BorraCarpetaVacia(e.CarpetaDestino);
    }
    archivos().BorraArchivo(e.ArchivoInforme);
    return s;
}

void BM_ExportacionPlantasGN(benchmark::State& estado) {
    OrigenGN& pequeño = DocumentoHecho<OrigenGN>(2000);
    OrigenGN& grande = DocumentoHecho<OrigenGN>(20000);
    double a = 0, b = 0;
    for (auto _ : estado) {
        a = Corrida(pequeño.ruta);
        b = Corrida(grande.ruta);
        estado.SetIterationTime(a + b);
    }
    estado.counters["pequeño_s"] = a;
    estado.counters["grande_s"] = b;
    estado.counters["grande/pequeño"] = b / a;
}
BENCHMARK(BM_ExportacionPlantasGN)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
