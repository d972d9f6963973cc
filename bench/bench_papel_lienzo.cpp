// Speed of the paper pen printing to a PDF file (10 000 styled segments, a
// 5 000-vertex filled polygon, handed to the PDF in one piece and, for the
// comparison, filled by strokes), of a document holding one such polygon
// plotted to a PDF both ways, and of the screen fill of a 5 000-vertex
// polygon on a 1920 x 1080 canvas.
#include <benchmark/benchmark.h>

#include "bench/DocumentoBanco.h"
#include "bench/PrincipalBanco.h"

#include <QApplication>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/documento/cldGElto.h"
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

// Times f(true) and f(false) on alternate iterations and reports the time
// by strokes over the time in one piece.
template <class F>
void Proporcion(benchmark::State& estado, F&& f) {
    double entero = 0, tiras = 0;
    auto segundos = [&](bool enUnaPieza) {
        const auto t0 = std::chrono::steady_clock::now();
        f(enUnaPieza);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    };
    for (auto _ : estado) {
        entero += segundos(true);
        tiras += segundos(false);
    }
    estado.counters["tiras/entero"] = tiras / entero;
    std::filesystem::remove(RutaPdf());
}

// A document whose only element is the 5 000-vertex star as an enclosure,
// 180 m across, filled in its code's colour.
struct DocumentoEstrella : DocumentoBanco {
    explicit DocumentoEstrella(int n) : DocumentoBanco("bench_papel_") {
        RegCodigo c;
        c.Nombre = "MANZANA";
        c.Tipo = 401;
        c.Banderas = 0x3000;
        c.ColorP = c.ColorI = 0x00A000;
        dat.AñadeCodigo(c);
        cldGElto e;
        e.Tipo(401);
        e.Codigo("MANZANA");
        std::vector<PuntoXY> p = Estrella(n, 1105, 2148, 90);
        p[static_cast<std::size_t>(n)] = p[0];
        for (const PuntoXY& q : p) e.AñadePunto(q.X, q.Y, 0);
        dat.AñadeElto(e);
    }
};

// The document plotted at 1:1000 on a 200 x 280 m sheet; the enclosure's
// fill in one piece when `entero`, otherwise by strokes.
void TrazaDocumentoEnPdf(clDat& doc, bool entero) {
    ImpresoraQt imp(RutaPdf());
    imp.FijaPoligonosEnteros(entero);
    clPlot plot(&imp);
    plot.Inicio(1, 1, 1, 1, 0, 0);
    BloqueParametrosGraf par;
    par.Banderas = BloqueParametrosGraf::HojaRectangulo;
    par.RecEscala = 1000;
    par.RecXOrigen = 1005;
    par.RecYOrigen = 2008;
    par.RecAncho = 20;
    par.RecAlto = 28;
    par.XOrigen = 5;
    par.YOrigen = 5;
    par.ModoColor = 1;
    par.CoefText = par.CoefSimb = par.CoefLin = par.CoefGrosor = 1;
    doc.TrazaGrafico(plot, par);
    plot.FinalDocumento();
}

// Argument 1: the enclosure in one piece; 0: by strokes.
void BM_DocumentoRellenoAPdf(benchmark::State& estado) {
    clDat& doc = DocumentoHecho<DocumentoEstrella>(5000).dat;
    for (auto _ : estado) TrazaDocumentoEnPdf(doc, estado.range(0) == 1);
    std::filesystem::remove(RutaPdf());
}

// Both ways in one run, on alternate iterations.
void BM_ProporcionRellenoPdf(benchmark::State& estado) {
    const std::vector<PuntoXY> base = Estrella(5000, 105, 148, 90);
    Proporcion(estado, [&](bool entero) { RellenaEstrellaEnPdf(base, entero); });
}

void BM_ProporcionDocumentoRellenoPdf(benchmark::State& estado) {
    clDat& doc = DocumentoHecho<DocumentoEstrella>(5000).dat;
    Proporcion(estado, [&](bool entero) { TrazaDocumentoEnPdf(doc, entero); });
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
BENCHMARK(BM_DocumentoRellenoAPdf)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProporcionDocumentoRellenoPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_RellenoPantalla)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return EjecutaBancos(argc, argv); }
