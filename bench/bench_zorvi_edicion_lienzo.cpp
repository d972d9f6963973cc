// The edition commands of the graphic window on 200 000 elements (100 000
// two-point lines and 100 000 texts on a grid): selecting everything,
// inverting a half selection, a selection window over half the grid and a
// text search, each beside one walk over the visible elements of the same
// document in the same run. The counter "recorridos" gives the measured
// multiple of a walk (its goal in bench/metas). The window does not
// repaint (the redraw of such a document is measured in bench_zorvi_lienzo).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "bench/AvisosBanco.h"
#include "bench/ControlesBanco.h"
#include "bench/DocumentoBanco.h"
#include "bench/PrincipalBanco.h"

#include "graphic/EdicionZorvi.h"
#include "graphic/MotorZorvi.h"
#include "platform/qt/LienzoQt.h"

namespace {

constexpr int Columnas = 500, Filas = 200;  // 100 000 cells: a line and a text each

struct Rejilla : DocumentoBanco {
    Rejilla() : DocumentoBanco("bench_edicion_", 1000) {
        for (const auto& [nombre, tipo] : {std::pair<const char*, std::int16_t>{"LINEA", 201}, {"TEXTO", 301}}) {
            RegCodigo c;
            c.Nombre = nombre;
            c.Tipo = tipo;
            c.Valor = 24;
            c.Banderas = 0x1000;
            dat.AñadeCodigo(c);
        }
        for (int f = 0; f < Filas; ++f)
            for (int k = 0; k < Columnas; ++k) {
                const double x = k * 10.0, y = f * 10.0;
                cldGElto l;
                l.Codigo("LINEA");
                l.Tipo(201);
                l.AñadePunto(x, y, 0);
                l.AñadePunto(x + 8, y + 3, 0);
                dat.AñadeElto(l);
                cldGElto t;
                t.Codigo("TEXTO");
                t.Tipo(301);
                t.X0 = x + 2, t.Y0 = y + 5;
                t.Alto(24), t.Ancho(24);
                // One text in a thousand is found by the search.
                const int n = f * Columnas + k;
                t.Rotulo(n % 1000 == 0 ? "PAR" + std::to_string(n) : "T" + std::to_string(n));
                dat.AñadeElto(t);
            }
        dat.IniciaDeshacer();
    }
};

// The window on the document, with the edition tools installed.
struct Ventana {
    AvisosBanco avisos;
    Rejilla doc;
    ControlesBanco controles;
    MotorZorvi v{controles};
    EdicionZorvi ed{v};
    Ventana() {
        InstalaAvisos(&avisos);
        v.FijaEjecutores(&ed);
        v.Form_Load();
        v.valPermanecer(true);
        v.Inicio(&doc.dat, nullptr, nullptr, "/");
        v.valModoVisualizar(false);
        v.valPermanecer(false);  // no repaint
    }
    ~Ventana() { InstalaAvisos(nullptr); }

    // One walk over the visible elements.
    std::int32_t Recorrido() {
        std::int32_t n = 0;
        for (bool h = doc.dat.PrimerElto(); h; h = doc.dat.SiguienteElto()) ++n;
        return n;
    }
    // The best of five walks, in seconds.
    double TiempoRecorrido() {
        double mejor = 1e30;
        for (int i = 0; i < 5; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(Recorrido());
            mejor = std::min(mejor, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        }
        return mejor;
    }
};

// Runs 'paso' as the timed body and reports its mean against one walk.
template <class F>
void Mide(benchmark::State& estado, Ventana& w, F&& paso) {
    double total = 0;
    std::int64_t veces = 0;
    for (auto _ : estado) {
        const auto t0 = std::chrono::steady_clock::now();
        paso();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++veces;
    }
    estado.counters["recorridos"] = veces > 0 ? total / veces / w.TiempoRecorrido() : 0;
    estado.counters["en_edicion"] = w.doc.dat.NumeroSeleccionados();
    estado.counters["pitidos"] = w.avisos.pitidos;
}

void BM_Recorrido(benchmark::State& estado) {
    Ventana w;
    std::int32_t n = 0;
    for (auto _ : estado) benchmark::DoNotOptimize(n = w.Recorrido());
    estado.counters["elementos"] = n;
}
BENCHMARK(BM_Recorrido)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EXEdTodo(benchmark::State& estado) {
    Ventana w;
    Mide(estado, w, [&] { w.ed.EXEdTodo(); });
}
BENCHMARK(BM_EXEdTodo)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EXEdInvertir(benchmark::State& estado) {
    Ventana w;
    // Half the grid in the edition: every inversion leaves the other half.
    w.doc.dat.SeleccionaVentana(-1, -1, Columnas * 5.0, Filas * 10.0, 1);
    Mide(estado, w, [&] { w.ed.EXEdInvertir(); });
}
BENCHMARK(BM_EXEdInvertir)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EdVentana(benchmark::State& estado) {
    Ventana w;
    Mide(estado, w, [&] {
        w.v.QuitarEdicion();
        w.ed.EXEdVentana();
        w.v.TomarPuntoOperacion(-1, -1, 0);
        w.v.TomarPuntoOperacion(Columnas * 5.0, Filas * 10.0, 0);
    });
}
BENCHMARK(BM_EdVentana)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EXBuscar(benchmark::State& estado) {
    Ventana w;
    Mide(estado, w, [&] {
        std::string valor = "PAR";
        w.ed.EXBuscar(valor, 3);
    });
    estado.counters["encontrados"] = w.v.NumeroEncontrados;
}
BENCHMARK(BM_EXBuscar)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return EjecutaBancos(argc, argv); }
