// Speed of the paper pen printing to a PDF file (10 000 styled segments, a
// 5 000-vertex filled polygon, handed to the PDF in one piece and, for the
// comparison, filled by strokes) and of the screen fill of a 5 000-vertex
// polygon on a 1920 x 1080 canvas.
#include <benchmark/benchmark.h>

#include "bench/PrincipalBanco.h"

#include <QApplication>
#include <chrono>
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

// The 5 000-vertex star filled into a PDF, with its outline; in one piece
// when `entero`, otherwise by strokes 0.2 mm apart.
void RellenaEstrellaEnPdf(const std::vector<PuntoXY>& base, bool entero) {
    ImpresoraQt imp(RutaPdf());
    imp.FijaPoligonosEnteros(entero);
    clPlot plot(&imp);
    plot.Inicio(1, 1, 1, 1, 0, 0);
    std::vector<PuntoXY> p = base;
    plot.RellenarPoligono(5000, p, true);
    plot.FinalDocumento();
}

// Argument 1: in one piece (the printer's own fill); 0: by strokes.
void BM_PoligonoRellenoAPdf(benchmark::State& estado) {
    const std::vector<PuntoXY> base = Estrella(5000, 105, 148, 90);
    for (auto _ : estado) RellenaEstrellaEnPdf(base, estado.range(0) == 1);
    std::filesystem::remove(RutaPdf());
}

// Both ways in one run, on alternate iterations: the time by strokes over
// the time in one piece.
void BM_ProporcionRellenoPdf(benchmark::State& estado) {
    const std::vector<PuntoXY> base = Estrella(5000, 105, 148, 90);
    double entero = 0, tiras = 0;
    auto segundos = [](auto&& f) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    };
    for (auto _ : estado) {
        entero += segundos([&] { RellenaEstrellaEnPdf(base, true); });
        tiras += segundos([&] { RellenaEstrellaEnPdf(base, false); });
    }
    estado.counters["tiras/entero"] = tiras / entero;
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
BENCHMARK(BM_PoligonoRellenoAPdf)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProporcionRellenoPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_RellenoPantalla)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return EjecutaBancos(argc, argv); }
