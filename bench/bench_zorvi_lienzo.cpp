// The graphic window's full redraw of a 200 000-element document on a
// 1920 x 1080 picture, beside the plain drawing of the same document by the
// core (the window must add little: view, grid, markers, north arrow); and
// the point handler with snapping on (continuous snap and its marker, grid
// and document) over a 100 000-element document, which must fit within the
// window's 59 ms tick (the goals in bench/metas).
#include <benchmark/benchmark.h>

#include "bench/AvisosBanco.h"
#include "bench/ControlesBanco.h"
#include "bench/DocumentoBanco.h"
#include "bench/PrincipalBanco.h"

#include <memory>
#include <random>

#include "core/documento/cldGElto.h"
#include "graphic/MotorZorvi.h"
#include "platform/Avisos.h"
#include "platform/qt/LienzoQt.h"

namespace {

constexpr int Ancho = 1920, Alto = 1080;

// Lines of three vertices and point symbols, half and half, spread over a
// 2000 x 1100 terrain.
std::unique_ptr<DocumentoBanco> Documento(int elementos) {
    auto banco = std::make_unique<DocumentoBanco>("bench_zorvi_", 10000);
    clDat& d = banco->dat;
    for (const auto& [nombre, tipo, color] :
         {std::tuple<const char*, std::int16_t, std::int32_t>{"LINEA", 201, 0x0000FF}, {"ARBOL", 101, 0x008000}}) {
        RegCodigo c;
        c.Nombre = nombre;
        c.Tipo = tipo;
        c.Banderas = 0x3000;
        c.ColorP = c.ColorI = color;
        c.Simbolo = 4;
        d.AñadeCodigo(c);
    }
    std::mt19937 azar(2026);
    std::uniform_real_distribution<double> x(0, 2000), y(0, 1100), paso(-30, 30);
    cldGElto e;
    for (int i = 0; i < elementos; ++i) {
        e.Borra();
        if (i % 2 == 0) {
            e.Tipo(201);
            e.Codigo("LINEA");
            double px = x(azar), py = y(azar);
            for (int k = 0; k < 3; ++k, px += paso(azar), py += paso(azar)) e.AñadePunto(px, py, 0);
        } else {
            e.Tipo(101);
            e.Codigo("ARBOL");
            e.X0 = x(azar);
            e.Y0 = y(azar);
            e.Ancho(6);
        }
        d.AñadeElto(e);
    }
    return banco;
}

DocumentoBanco& Grande() {
    static auto doc = Documento(200000);
    return *doc;
}

// A started window on the document, drawing the grid, the reference points
// and the north arrow over it.
struct VentanaBanco {
    AvisosBanco avisos;
    ControlesBanco controles{Ancho, Alto};
    MotorZorvi v{controles};
    explicit VentanaBanco(clDat& doc) {
        InstalaAvisos(&avisos);
        v.Form_Load();
        v.valPermanecer(true);
        v.Inicio(&doc, nullptr, nullptr, "/");
        EstadoVentana e = v.valEstado();
        e.ModoCuadricula = e.CuadriculaVisible = e.CuadriculaProximidad = true;
        e.SepVisualizacion = e.SepProximidad = 50;
        e.PuntosRefVisibles = true;
        for (auto& p : e.PuntosRef) p.X = CoordenadaIndefinida;
        e.PuntosRef[0] = {500, 500, 0};
        e.DistanciaProximo = 2.5;
        e.ColorElastica = 0xFFFFFF;
        v.valEstado(e);
        v.ReDibuja();
    }
    ~VentanaBanco() { InstalaAvisos(nullptr); }
};

void BM_DibujoDelDocumento200000(benchmark::State& estado) {
    clDat& doc = Grande().dat;
    LienzoQt lienzo(Ancho, Alto, 0);
    clGraf pluma;
    // The window's view of the same document (its drawing limits with their margins).
    VentanaBanco w(doc);
    const std::vector<double> ex(w.v.EsquinasX, w.v.EsquinasX + 4), ey(w.v.EsquinasY, w.v.EsquinasY + 4);
    pluma.ReInicio(&lienzo, ex, ey);
    for (auto _ : estado) {
        lienzo.Limpiar();
        doc.DibujaGrafico(pluma, 0);
    }
    estado.SetItemsProcessed(estado.iterations() * doc.NumeroElementos());
}
BENCHMARK(BM_DibujoDelDocumento200000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RedibujoDeLaVentana200000(benchmark::State& estado) {
    clDat& doc = Grande().dat;
    VentanaBanco w(doc);
    for (auto _ : estado) w.v.Refresh();
    estado.SetItemsProcessed(estado.iterations() * doc.NumeroElementos());
}
BENCHMARK(BM_RedibujoDeLaVentana200000)->Unit(benchmark::kMillisecond)->UseRealTime();

// One pointer position handled while a distance is measured, with the
// continuous snap and its marker on: reference points, grid and document.
void BM_RecibirPuntoConProximidad100000(benchmark::State& estado) {
    static auto doc = Documento(100000);
    VentanaBanco w(doc->dat);
    EstadoVentana e = w.v.valEstado();
    e.ProximoContinuo = e.VisualizarProximo = true;
    e.ModoCuadricula = false;  // the document search, the costly part
    w.v.valEstado(e);
    w.v.PonerOperacion(2, 2);
    std::mt19937 azar(7);
    std::uniform_real_distribution<double> x(0, Ancho - 1), y(0, Alto - 1);
    std::vector<std::pair<double, double>> posiciones(1024);
    for (auto& p : posiciones) p = {x(azar), y(azar)};
    std::size_t i = 0;
    for (auto _ : estado) {
        const auto& p = posiciones[i++ % posiciones.size()];
        w.v.RecibirPunto(p.first, p.second, 0, 0, false, false);
    }
    estado.SetItemsProcessed(estado.iterations());
}
BENCHMARK(BM_RecibirPuntoConProximidad100000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same with the grid snap on at a fine spacing (a node found at once).
void BM_RecibirPuntoCuadriculaFina(benchmark::State& estado) {
    static auto doc = Documento(1000);
    VentanaBanco w(doc->dat);
    EstadoVentana e = w.v.valEstado();
    e.ProximoContinuo = true;
    e.SepProximidad = 1;  // about 2000 nodes across the view
    e.DistanciaProximo = 0.6;
    w.v.valEstado(e);
    w.v.PonerOperacion(2, 2);
    std::size_t i = 0;
    for (auto _ : estado) {
        w.v.RecibirPunto(static_cast<double>(i % Ancho), static_cast<double>((i * 7) % Alto), 0, 0, false, false);
        ++i;
    }
    estado.SetItemsProcessed(estado.iterations());
}
BENCHMARK(BM_RecibirPuntoCuadriculaFina)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return EjecutaBancos(argc, argv); }
