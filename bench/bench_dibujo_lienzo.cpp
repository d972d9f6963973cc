// A full redraw of a 200 000-element document (50 000 lines, texts, symbols
// and centroids) on a 1920 x 1080 canvas, beside GDAL burning every segment
// and dot of that redraw into a raster of the same size
// (BM_GdalRasterizeLayerRedibujo, with the ratio of the two). A second
// reference: GDAL burning only the document's 50 000 lines
// (tests/data/dibujo/lineas_banco.zip, exported by
// tests/tools/dibujo_banco_lineas.py), by its RasterizeLayer from a memory
// layer (bench/bench_dibujo_gdal.py, each burn timed by itself) and by the
// gdal_rasterize program as a whole, beside the redraw of those lines alone.
// And the plot of the same document on an A1 sheet to a PDF file.
#include <benchmark/benchmark.h>

#include "bench/DocumentoBanco.h"
#include "bench/LienzoSegmentos.h"
#include "bench/PrincipalBanco.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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
// the area) in the middle of the document, on the same canvas (its goal in
// bench/metas).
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

// Only the 50 000 lines that GDAL quemas.
void BM_RedibujoLineas50000(benchmark::State& estado) { Redibujo(estado, DocumentoLineas()); }
BENCHMARK(BM_RedibujoLineas50000)->Unit(benchmark::kMillisecond)->UseRealTime();

std::filesystem::path Fuentes() { return QUIMBREL_FUENTES; }

// Second reference: the document's 50 000 lines alone burnt by GDAL's
// RasterizeLayer from a memory layer into a memory raster, each burn timed
// by the script itself; skipped when Debian's python3-gdal is not installed.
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

// GDAL's own rasterisation of what the full redraw draws, against the redraw
// itself in the same run. The redraw is recorded once (untimed) on a canvas
// that keeps every segment and dot it is handed, glyph figures taken apart
// into their strokes; the recording, in pixels, goes to a file that
// bench/bench_dibujo_gdal.py loads into a memory layer (untimed) and quemas
// with RasterizeLayer into a 1920 x 1080 memory raster, timing each burn by
// itself. GDAL quemas thin lines and ignores the pens' widths, which only
// makes its work lighter (here every pen is 1 pixel wide anyway).
// Counters: the segments and dots recorded, those GDAL loaded (the same or
// the benchmark fails), the pixels where the recording replayed on the
// program's canvas differs from the redraw (0: nothing the redraw drew is
// missing), the median times of both, and redibujo/gdal (its goal in
// bench/metas).
struct Grabacion {
    std::size_t segmentos = 0, puntos = 0, otras = 0;
    int grosorMaximo = 0;
    long long pixelesDistintos = -1;
    std::filesystem::path archivo;  // removed when the run ends
    bool escrita = false;
    ~Grabacion() {
        std::error_code ec;
        if (!archivo.empty()) std::filesystem::remove(archivo, ec);
    }
};

// Whether a pixel is painted (not the background).
bool Pintado(const QImage& imagen, int x, int y) { return (imagen.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu; }

const Grabacion& RedibujoGrabado() {
    static const std::unique_ptr<Grabacion> g = [] {
        auto g = std::make_unique<Grabacion>();
        Grabacion& r = *g;
        clDat& doc = Documento();
        LienzoSegmentos grabado(Ancho, Alto);
        clGraf pluma;
        pluma.ReInicio(&grabado, {0, Ancho - 1.0, Ancho - 1.0, 0}, {Alto - 1.0, Alto - 1.0, 0, 0});
        grabado.Limpiar();
        doc.DibujaGrafico(pluma, 0);
        r.segmentos = grabado.Segmentos();
        r.puntos = grabado.Puntos();
        r.otras = grabado.OtrasLlamadas();
        r.grosorMaximo = grabado.grosorMaximo;
        // The recording replayed on the program's canvas paints the pixels
        // the redraw paints.
        LienzoQt redibujo(Ancho, Alto), repetido(Ancho, Alto);
        clGraf plumaQt;
        plumaQt.ReInicio(&redibujo, {0, Ancho - 1.0, Ancho - 1.0, 0}, {Alto - 1.0, Alto - 1.0, 0, 0});
        redibujo.Limpiar();
        doc.DibujaGrafico(plumaQt, 0);
        repetido.Limpiar();
        repetido.FijaColorFrente(0);
        repetido.FijaGrosor(1);
        const double* s = grabado.segmentos.data();
        for (std::size_t i = 0; i < r.segmentos; ++i, s += 4) {
            if (grabado.extremos[i]) {
                repetido.Segmento(s[0], s[1], s[2], s[3]);
            } else {
                repetido.FijaActual(s[0], s[1]);
                repetido.LineaA(s[2], s[3]);
            }
        }
        for (std::size_t i = 0; i < r.puntos; ++i) repetido.Punto(grabado.puntos[2 * i], grabado.puntos[2 * i + 1]);
        r.pixelesDistintos = 0;
        for (int y = 0; y < Alto; ++y)
            for (int x = 0; x < Ancho; ++x)
                r.pixelesDistintos += Pintado(redibujo.Imagen(), x, y) != Pintado(repetido.Imagen(), x, y);
        r.archivo = std::filesystem::temp_directory_path() / "banco_dibujo_segmentos.bin";
        r.escrita = grabado.Escribe(r.archivo.string());
        return g;
    }();
    return *g;
}

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_GdalRasterizeLayerRedibujo(benchmark::State& estado) {
    constexpr int Veces = 10;
    const Grabacion& g = RedibujoGrabado();
    if (!g.escrita) {
        estado.SkipWithError("no se pudo escribir la grabación del redibujo");
        return;
    }
    clDat& doc = Documento();
    LienzoQt lienzo(Ancho, Alto);
    clGraf pluma;
    pluma.ReInicio(&lienzo, {0, Ancho - 1.0, Ancho - 1.0, 0}, {Alto - 1.0, Alto - 1.0, 0, 0});
    std::vector<double> redibujos;
    const auto redibuja = [&](int veces) {
        for (int i = 0; i < veces; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            lienzo.Limpiar();
            doc.DibujaGrafico(pluma, 0);
            redibujos.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        }
    };
    // Half the redraws before GDAL's quemas and half after, so that both see
    // much the same load on a shared machine.
    redibuja(Veces / 2);
    const std::string orden = "/usr/bin/python3 " + (Fuentes() / "bench/bench_dibujo_gdal.py").string() +
                              " --segmentos " + g.archivo.string() + " " + std::to_string(Veces) + " 2> /dev/null";
    std::FILE* tubo = popen(orden.c_str(), "r");
    long long segmentosGdal = -1, puntosGdal = -1;
    std::vector<double> quemas(Veces);
    int leidos = 0;
    if (tubo) {
        if (std::fscanf(tubo, "%lld %lld", &segmentosGdal, &puntosGdal) == 2)
            while (leidos < Veces && std::fscanf(tubo, "%lf", &quemas[leidos]) == 1) ++leidos;
        pclose(tubo);
    }
    redibuja(Veces - Veces / 2);
    if (leidos < Veces) {
        estado.SkipWithError("python3-gdal no está instalado o falló");
        return;
    }
    if (segmentosGdal != static_cast<long long>(g.segmentos) || puntosGdal != static_cast<long long>(g.puntos)) {
        estado.SkipWithError("GDAL no cargó los mismos segmentos y puntos que se grabaron");
        return;
    }
    if (g.pixelesDistintos != 0) {
        estado.SkipWithError("la grabación no pinta los mismos píxeles que el redibujo");
        return;
    }
    int i = 0;
    for (auto _ : estado) estado.SetIterationTime(quemas[i++ % Veces]);
    const double gdal = Mediana(quemas), redibujo = Mediana(redibujos);
    estado.counters["segmentos"] = static_cast<double>(g.segmentos);
    estado.counters["puntos"] = static_cast<double>(g.puntos);
    estado.counters["segmentos_gdal"] = static_cast<double>(segmentosGdal);
    estado.counters["puntos_gdal"] = static_cast<double>(puntosGdal);
    estado.counters["otras_llamadas"] = static_cast<double>(g.otras);
    estado.counters["grosor_max"] = g.grosorMaximo;
    estado.counters["pixeles_distintos"] = static_cast<double>(g.pixelesDistintos);
    estado.counters["gdal_ms"] = gdal * 1e3;
    estado.counters["redibujo_ms"] = redibujo * 1e3;
    estado.counters["redibujo/gdal"] = redibujo / gdal;
}
BENCHMARK(BM_GdalRasterizeLayerRedibujo)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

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
