// Speed of the paper pen printing to a PDF file (10 000 styled segments, a
// 5 000-vertex filled polygon) and of the screen fill of a 5 000-vertex
// polygon on a 1920 x 1080 canvas.
#include <benchmark/benchmark.h>

#include "bench/PrincipalBanco.h"

#include <QApplication>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/plumas/clGraf.h"
#include "core/plumas/clPlot.h"
#include "platform/Sistema.h"
#include "platform/qt/ImpresoraQt.h"
#include "platform/qt/LienzoQt.h"

namespace {

// A star-shaped ring of n vertices about (cx, cy), radius between r/2 and r.
std::vector<PuntoXY> Estrella(int n, double cx, double cy, double r) {
    std::vector<PuntoXY> p(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n;
        const double radio = (i % 2 ? 0.5 : 1.0) * r;
        p[i] = {cx + radio * std::cos(a), cy + radio * std::sin(a)};
    }
    return p;
}

std::string RutaPdf() { return (std::filesystem::temp_directory_path() / "banco_papel.pdf").string(); }

void BM_SegmentosConEstiloAPdf(benchmark::State& estado) {
    for (auto _ : estado) {
        ImpresoraQt imp(RutaPdf());
        clPlot plot(&imp);
        plot.Inicio(1, 1, 1, 1, 0, 0);
        plot.FijaTipoLinea(1);
        plot.Mover(10, 150);
        for (int i = 1; i <= 10000; ++i) plot.Trazar(10 + i * 0.019, 150 + 100 * std::sin(i * 0.01));
        plot.FinalDocumento();
    }
    std::filesystem::remove(RutaPdf());
}

void BM_PoligonoRellenoAPdf(benchmark::State& estado) {
    const std::vector<PuntoXY> base = Estrella(5000, 105, 148, 90);
    for (auto _ : estado) {
        ImpresoraQt imp(RutaPdf());
        clPlot plot(&imp);
        plot.Inicio(1, 1, 1, 1, 0, 0);
        std::vector<PuntoXY> p = base;
        plot.RellenarPoligono(5000, p, true);
        plot.FinalDocumento();
    }
    std::filesystem::remove(RutaPdf());
}

void BM_RellenoPantalla(benchmark::State& estado) {
    LienzoQt lienzo(1920, 1080);
    clGraf pluma;
    pluma.ReInicio(&lienzo, {0, 1919, 1919, 0}, {1079, 1079, 0, 0});
    pluma.FijaColorTrama(0x00FF00);
    const std::vector<PuntoXY> p = Estrella(5000, 960, 540, 530);
    for (auto _ : estado) pluma.Trama(5000, p, false);
}

BENCHMARK(BM_SegmentosConEstiloAPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PoligonoRellenoAPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RellenoPantalla)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return EjecutaBancos(argc, argv); }
