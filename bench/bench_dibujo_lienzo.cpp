// A full redraw of a 200 000-element document (50 000 lines, texts, symbols
// and centroids) on a 1920 x 1080 canvas, beside GDAL burning the same
// 50 000 lines (tests/data/dibujo/lineas_banco.zip, exported by
// tests/tools/dibujo_banco_lineas.py) into a raster of the same size: its
// RasterizeLayer from a memory layer (bench/bench_dibujo_gdal.py, each burn
// timed by itself), and the gdal_rasterize program as a whole; and the plot
// of the same document on an A1 sheet to a PDF file. The redraw of the
// 50 000 lines alone is timed too.
#include <benchmark/benchmark.h>

#include "bench/DocumentoBanco.h"
#include "bench/PrincipalBanco.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/documento/clDat.h"
#include "core/plumas/clGraf.h"
#include "core/plumas/clPlot.h"
#include "core/documento/cldGElto.h"
#include "platform/qt/FuentesImpresoraQt.h"
#include "platform/qt/ImpresoraQt.h"
#include "platform/qt/LienzoQt.h"

namespace {

constexpr int Ancho = 1920, Alto = 1080;
constexpr int PorClase = 50000;

// The 31-bit linear congruential generator the export script repeats.
struct Generador {
    std::uint64_t x;
    int Siguiente(int modulo) {
        x = (1103515245ull * x + 12345ull) % 2147483648ull;
        return static_cast<int>((x >> 8) % static_cast<std::uint64_t>(modulo));
    }
};

RegCodigo Codigo(const char* nombre, std::int16_t tipo, std::int32_t color, std::int16_t simbolo = 0) {
    RegCodigo c;
    c.Nombre = nombre;
    c.Tipo = tipo;
    c.Banderas = 0x3000;
    c.ColorP = c.ColorI = color;
    c.Simbolo = simbolo;
    c.Grosor = 0;  // line and symbol width 1 pixel; text style plain
    return c;
}

// One unit of the world per pixel at a reference scale of 10000 (sizes in
// world units), so the shapefile's coordinates are the canvas's.
std::unique_ptr<DocumentoBanco> NuevoDocumento(bool soloLineas) {
    {
        auto banco = std::make_unique<DocumentoBanco>("bench_dibujo_", 10000);
        clDat* d = &banco->dat;
        d->AñadeCodigo(Codigo("LINEA", 201, 0x0000FF));
        d->AñadeCodigo(Codigo("TEXTO", 301, 0x000000));
        d->AñadeCodigo(Codigo("ARBOL", 101, 0x008000, 4));
        d->AñadeCodigo(Codigo("PARCELA", 303, 0x800000));
        Generador lineas{12345};
        for (int i = 0; i < PorClase; ++i) {
            cldGElto e;
            e.Tipo(201);
            e.Codigo("LINEA");
            int x = 10 + lineas.Siguiente(1900), y = 10 + lineas.Siguiente(1060);
            e.AñadePunto(x, y, 0);
            for (int k = 0; k < 2; ++k) {
                x += lineas.Siguiente(81) - 40;
                y += lineas.Siguiente(81) - 40;
                e.AñadePunto(x, y, 0);
            }
            d->AñadeElto(e);
        }
        d->FijaModoVisualizacion(4096);
        if (soloLineas) return banco;
        Generador otros{777};
        const auto punto = [&](cldGElto& e, std::int16_t tipo, const char* codigo) {
            e.Tipo(tipo);
            e.Codigo(codigo);
            e.X0 = 10 + otros.Siguiente(1900);
            e.Y0 = 10 + otros.Siguiente(1060);
        };
        for (int i = 0; i < PorClase; ++i) {
            cldGElto t;
            punto(t, 301, "TEXTO");
            t.Rotulo("T" + std::to_string(i % 1000));
            t.Alto(8);
            t.Ancho(6);
            d->AñadeElto(t);
            cldGElto s;
            punto(s, 101, "ARBOL");
            s.Ancho(6);
            d->AñadeElto(s);
            cldGElto c;
            punto(c, 303, "PARCELA");
            c.Centroide(0);
            c.Rotulo(std::to_string(i % 100));
            c.Alto(8);
            c.Ancho(6);
            d->AñadeElto(c);
        }
        return banco;
    }
}

clDat& Documento() {
    static std::unique_ptr<DocumentoBanco> doc = NuevoDocumento(false);
    return doc->dat;
}

clDat& DocumentoLineas() {
    static std::unique_ptr<DocumentoBanco> doc = NuevoDocumento(true);
    return doc->dat;
}

void Redibujo(benchmark::State& estado, clDat& doc, bool cache = true) {
    LienzoQt lienzo(Ancho, Alto);
    lienzo.UsaCacheFormas(cache);
    clGraf pluma;
    pluma.ReInicio(&lienzo, {0, Ancho - 1.0, Ancho - 1.0, 0}, {Alto - 1.0, Alto - 1.0, 0, 0});
    for (auto _ : estado) {
        lienzo.Limpiar();
        doc.DibujaGrafico(pluma, 0);
    }
    estado.SetItemsProcessed(estado.iterations() * doc.NumeroElementos());
}
void BM_RedibujoDocumento200000(benchmark::State& estado) { Redibujo(estado, Documento()); }
BENCHMARK(BM_RedibujoDocumento200000)->Unit(benchmark::kMillisecond)->UseRealTime();
// The same with the canvas's shape cache off: every shape drawn by Qt.
void BM_RedibujoDocumento200000SinCache(benchmark::State& estado) { Redibujo(estado, Documento(), false); }
BENCHMARK(BM_RedibujoDocumento200000SinCache)->Unit(benchmark::kMillisecond)->UseRealTime();

// A zoomed view: a window of a tenth of the width and of the height (1 % of
// the area) in the middle of the document, on the same canvas (goal under 10 ms).
void BM_RedibujoZoom1PorCiento(benchmark::State& estado) {
    clDat& doc = Documento();
    LienzoQt lienzo(Ancho, Alto);
    clGraf pluma;
    const double x0 = Ancho * 0.45, x1 = Ancho * 0.55, y0 = Alto * 0.45, y1 = Alto * 0.55;
    pluma.ReInicio(&lienzo, {x0, x1, x1, x0}, {y1, y1, y0, y0});
    for (auto _ : estado) {
        lienzo.Limpiar();
        doc.DibujaGrafico(pluma, 0);
    }
}
BENCHMARK(BM_RedibujoZoom1PorCiento)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same zoomed view on a new canvas each time, with its shape cache empty
// (the first redraw after a change of scale), and with the cache off (every
// shape drawn by Qt), in the same run.
void ZoomLienzoNuevo(benchmark::State& estado, bool cache) {
    clDat& doc = Documento();
    const double x0 = Ancho * 0.45, x1 = Ancho * 0.55, y0 = Alto * 0.45, y1 = Alto * 0.55;
    for (auto _ : estado) {
        LienzoQt lienzo(Ancho, Alto);
        lienzo.UsaCacheFormas(cache);
        clGraf pluma;
        pluma.ReInicio(&lienzo, {x0, x1, x1, x0}, {y1, y1, y0, y0});
        doc.DibujaGrafico(pluma, 0);
    }
}
void BM_RedibujoZoomCacheVacia(benchmark::State& estado) { ZoomLienzoNuevo(estado, true); }
BENCHMARK(BM_RedibujoZoomCacheVacia)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_RedibujoZoomSinCache(benchmark::State& estado) { ZoomLienzoNuevo(estado, false); }
BENCHMARK(BM_RedibujoZoomSinCache)->Unit(benchmark::kMillisecond)->UseRealTime();

// Only the 50 000 lines that GDAL burns.
void BM_RedibujoLineas50000(benchmark::State& estado) { Redibujo(estado, DocumentoLineas()); }
BENCHMARK(BM_RedibujoLineas50000)->Unit(benchmark::kMillisecond)->UseRealTime();

std::filesystem::path Fuentes() { return QUIMBREL_FUENTES; }

// The same lines burnt by GDAL's RasterizeLayer from a memory layer into a
// memory raster, each burn timed by the script itself; skipped when
// Debian's python3-gdal is not installed.
void BM_GdalRasterizeLayerLineas50000(benchmark::State& estado) {
    constexpr int Veces = 10;
    const std::string orden = "/usr/bin/python3 " + (Fuentes() / "bench/bench_dibujo_gdal.py").string() + " " +
                              (Fuentes() / "tests/data/dibujo/lineas_banco.zip").string() + " " +
                              std::to_string(Veces) + " 2> /dev/null";
    std::FILE* tubo = popen(orden.c_str(), "r");
    double segundos[Veces];
    int leidos = 0;
    if (tubo) {
        while (leidos < Veces && std::fscanf(tubo, "%lf", &segundos[leidos]) == 1) ++leidos;
        pclose(tubo);
    }
    if (leidos < Veces) {
        estado.SkipWithError("python3-gdal no está instalado o falló");
        return;
    }
    int i = 0;
    for (auto _ : estado) estado.SetIterationTime(segundos[i++ % Veces]);
    estado.SetItemsProcessed(estado.iterations() * PorClase);
}
BENCHMARK(BM_GdalRasterizeLayerLineas50000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// The same lines burnt by the gdal_rasterize program (process start and the
// zipped shapefile's reading included); skipped when it is not installed.
void BM_GdalRasterizeLineas50000(benchmark::State& estado) {
    const auto zip = Fuentes() / "tests/data/dibujo/lineas_banco.zip";
    const auto tif = std::filesystem::temp_directory_path() / "banco_dibujo_gdal.tif";
    if (std::system("command -v gdal_rasterize > /dev/null 2>&1") != 0) {
        estado.SkipWithError("gdal_rasterize no está instalado");
        return;
    }
    const std::string orden = "gdal_rasterize -q -burn 255 -ot Byte -ts 1920 1080 -te 0 0 1920 1080 -of GTiff "
                              "/vsizip/" + zip.string() + "/lineas_banco.shp " + tif.string();
    for (auto _ : estado) {
        std::filesystem::remove(tif);
        if (std::system(orden.c_str()) != 0) {
            estado.SkipWithError("gdal_rasterize falló");
            return;
        }
    }
    estado.SetItemsProcessed(estado.iterations() * PorClase);
}
BENCHMARK(BM_GdalRasterizeLineas50000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same document on an A1 sheet (841 x 594 mm) at 1:2500 to a PDF file.
void BM_TrazadoA1Pdf(benchmark::State& estado) {
    clDat& doc = Documento();
    FuentesImpresoraQt fuentes;
    InstalaFuentesImpresora(&fuentes);
    const auto ruta = (std::filesystem::temp_directory_path() / "banco_dibujo_a1.pdf").string();
    BloqueParametrosGraf p;
    p.Banderas = BloqueParametrosGraf::HojaRectangulo;
    p.RecEscala = 2500;
    p.RecAncho = 76.8f;  // 1920 m
    p.RecAlto = 43.2f;   // 1080 m
    p.XOrigen = p.YOrigen = 30;
    p.ModoColor = 1;
    p.CoefText = p.CoefSimb = p.CoefLin = p.CoefGrosor = 1;
    p.Eje = -1;
    p.GrosorEje = 0.2f;
    p.DistDiv = 100;
    p.MinutaStd = 1;
    for (auto _ : estado) {
        ImpresoraQt imp(ruta);
        imp.FijaPapel(841, 594);
        clPlot plot(&imp);
        plot.Inicio(1, 1, 1, 1, 0, 0);
        doc.TrazaGrafico(plot, p);
        plot.FinalDocumento();
    }
    InstalaFuentesImpresora(nullptr);
    estado.SetItemsProcessed(estado.iterations() * doc.NumeroElementos());
}
BENCHMARK(BM_TrazadoA1Pdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return EjecutaBancos(argc, argv); }
