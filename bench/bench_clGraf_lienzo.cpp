// Drawing speed of the screen pen on a 1920 x 1080 canvas: a 10 000-vertex
// polyline through Trazar with a dashed style and with the hedge figures
// (style 39), and 10 000 ten-character stroke-font labels.
#include <benchmark/benchmark.h>

#include "bench/PrincipalBanco.h"

#include <QGuiApplication>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "core/plumas/clGraf.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"
#include "platform/qt/LienzoQt.h"

namespace {

constexpr int Ancho = 1920, Alto = 1080;
constexpr int Vertices = 10000;

// A world 1920 x 1080 units wide, one unit per pixel.
struct Banco {
    LienzoQt lienzo{Ancho, Alto};
    std::unique_ptr<clGraf> pluma = std::make_unique<clGraf>();
    Banco() {
        pluma->ReInicio(&lienzo, {0, Ancho - 1.0, Ancho - 1.0, 0}, {Alto - 1.0, Alto - 1.0, 0, 0});
        pluma->FijaColor(0);
    }
};

// A wavy polyline over the whole canvas with steps of a few pixels.
void Polilinea(clGraf& p) {
    p.Mover(10, 540);
    for (int i = 1; i < Vertices; ++i) {
        const double x = 10 + std::fmod(i * 1.9, 1900.0);
        const double y = 540 + 400 * std::sin(i * 0.01);
        p.Trazar(x, y);
    }
}

void PorLinea(benchmark::State& estado, int estilo) {
    Banco b;
    b.pluma->FijaTipoLinea(estilo);
    b.pluma->FijaTrazoEnLinea(2);
    b.pluma->FijaEspacioEnLinea(1);
    for (auto _ : estado) Polilinea(*b.pluma);
    estado.SetItemsProcessed(estado.iterations() * (Vertices - 1));
}

void BM_TrazarTrazos(benchmark::State& estado) { PorLinea(estado, 1); }
void BM_TrazarSeto(benchmark::State& estado) { PorLinea(estado, 39); }

void BM_Rotulos(benchmark::State& estado) {
    Banco b;
    b.pluma->FijaAnchoTexto(9);
    b.pluma->FijaAltoTexto(12);
    for (auto _ : estado) {
        for (int i = 0; i < 10000; ++i)
            b.pluma->Texto("Parcela 12", 20 + (i * 37) % 1800, 20 + (i * 53) % 1040);
    }
    estado.SetItemsProcessed(estado.iterations() * 10000);
}

BENCHMARK(BM_TrazarTrazos)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrazarSeto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rotulos)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return EjecutaBancos(argc, argv); }
