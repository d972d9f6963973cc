// The stored surface calculation at a large size: 50 000 result records over
// five levels in a 10 x 10 km sheet, and 10 000 incidence points. Measured:
// the full report, and the drawing on a 1920 x 1080 canvas zoomed in on a
// 100 x 56 m view (the culling keeps it to a few marks) beside the whole sheet.
#include <benchmark/benchmark.h>

#include "bench/PrincipalBanco.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "core/documento/clDat.h"
#include "core/plumas/clGraf.h"
#include "platform/qt/LienzoQt.h"

namespace {

constexpr int NumRegistros = 50000;
constexpr int NumIncidencias = 10000;
constexpr double Lado = 10000;

struct Calculo {
    std::string carpeta;
    clDat doc;
    Calculo() {
        std::string plantilla = (std::filesystem::temp_directory_path() / "quimbrel-bench-XXXXXX").string();
        if (!::mkdtemp(plantilla.data())) std::abort();
        carpeta = plantilla;
        DatINI d;
        d.ArchivoGrafico = carpeta + "/superficies.slv";
        d.Firma = "Selvatro";
        d.EscalaRefArchivo = 1000;
        doc.Inicio(d, nullptr, "");
        doc.IniciaSuperficies();
        const std::vector<std::int32_t> arcoAusente = {999999999};
        const std::vector<std::int32_t> nada;
        // Without line elements no arc is taken, so the records are centroids
        // not calculated (-2, -4) and, one in five, polygons without label
        // (no centroid): the kinds that the drawing shows.
        static constexpr std::int16_t Estados[] = {-2, -4, -2, -4, 2};
        for (int i = 0; i < NumRegistros; ++i) {
            const double x = 300000 + std::fmod(i * 7.31, Lado), y = 4000000 + std::fmod(i * 3.77 * 0.5, Lado);
            const std::int16_t estado = Estados[i % 5];
            const bool sinEtiqueta = i % 5 == 4;
            doc.GuardaNivelSuperficies(estado, static_cast<std::int16_t>(i % 5 + 1), 1, 0, sinEtiqueta ? 999999999 : -1,
                                       x, y, 120.5, 100.25, 44, x - 5, y - 5, x + 5, y + 5,
                                       arcoAusente, nada);
        }
        for (int i = 0; i < NumIncidencias; ++i)
            doc.GuardaIncidencia(static_cast<std::int16_t>(i % 6 + 1), static_cast<std::int16_t>(i % 5 + 1),
                                 300000 + std::fmod(i * 11.3, Lado), 4000000 + std::fmod(i * 5.9, Lado));
        doc.FechaSuperficies();
    }
    ~Calculo() {
        std::error_code ec;
        std::filesystem::remove_all(carpeta, ec);
    }
};

Calculo& Datos() {
    static Calculo c;
    return c;
}

void BM_InformeSuperficies(benchmark::State& estado) {
    clDat& d = Datos().doc;
    for (auto _ : estado) {
        std::string t = d.InformeSuperficies();
        benchmark::DoNotOptimize(t);
    }
    estado.SetItemsProcessed(estado.iterations() * NumRegistros);
}
BENCHMARK(BM_InformeSuperficies)->Unit(benchmark::kMillisecond);

void Dibuja(benchmark::State& estado, double ancho, double alto) {
    clDat& d = Datos().doc;
    LienzoQt lienzo(1920, 1080);
    clGraf pluma;
    const double x0 = 305000, y0 = 4005000;
    pluma.ReInicio(&lienzo, {x0, x0 + ancho, x0 + ancho, x0}, {y0 + alto, y0 + alto, y0, y0});
    for (auto _ : estado) d.DibujaSuperficies(-1, 1, true, pluma);
    estado.SetItemsProcessed(estado.iterations() * (NumRegistros + NumIncidencias));
}

void BM_DibujaSuperficiesZoom(benchmark::State& estado) { Dibuja(estado, 100, 56.25); }
BENCHMARK(BM_DibujaSuperficiesZoom)->Unit(benchmark::kMillisecond);

void BM_DibujaSuperficiesTodo(benchmark::State& estado) { Dibuja(estado, Lado, Lado * 0.5625); }
BENCHMARK(BM_DibujaSuperficiesTodo)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return EjecutaBancos(argc, argv); }
