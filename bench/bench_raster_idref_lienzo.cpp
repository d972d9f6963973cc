// The reference image's redraw against Qt alone, in the same run: clIDRef's
// Dibuja of a 10 000 × 10 000 JPEG into a 1920 × 1080 canvas (the fit, the
// mapping of the corners and the stretched copy), at 1:1 and with the whole
// picture in view, beside QPainter::drawImage of the same source rectangle
// onto a picture of the canvas's size (Dibuja over drawImage, its goal in
// bench/metas).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <filesystem>
#include <memory>

#include "core/geometria/clMath.h"
#include "platform/qt/ImagenQt.h"
#include "platform/qt/LienzoQt.h"
#include "raster/clIDRef.h"

namespace {

constexpr int Lado = 10000, AnchoLienzo = 1920, AltoLienzo = 1080;

// The picture on disk, made once, and the reference image loaded from it.
struct Escena {
    CargadorImagenesQt cargador;
    clMath gm;
    clIDRef ref;
    LienzoQt lienzo{AnchoLienzo, AltoLienzo, 0xFFFFFF};
    PtrImagen imagen;
    std::string ruta;
    Escena() {
        ruta = (std::filesystem::temp_directory_path() / "banco_idref_10000.jpg").string();
        if (!std::filesystem::exists(ruta)) {
            QImage img(Lado, Lado, QImage::Format_RGB32);
            for (int y = 0; y < Lado; ++y) {
                auto* fila = reinterpret_cast<QRgb*>(img.scanLine(y));
                for (int x = 0; x < Lado; ++x) fila[x] = qRgb(x % 256, y % 256, (x / 40 + y / 40) % 2 ? 200 : 40);
            }
            img.save(QString::fromStdString(ruta), "JPG", 85);
        }
        InstalaCargadorImagenes(&cargador);
        ref.valGm(&gm);
        // One world unit per pixel: corner pixels at 0 .. 9999.
        ref.NuevaImagen(ruta, 0, 0, Lado - 1, Lado - 1, lienzo);
        imagen = cargador.Carga(ruta);
    }
};

Escena& Una() {
    static Escena e;
    return e;
}

// The window's world corners: 1:1 from the picture's centre, or the whole picture.
void Esquinas(bool entera, double (&X)[4], double (&Y)[4]) {
    const double w = entera ? Lado - 1 : AnchoLienzo - 1, h = entera ? Lado - 1 : AltoLienzo - 1;
    const double x0 = entera ? 0 : 4000, yTop = entera ? Lado - 1 : 6000;
    const double xs[4] = {x0, x0 + w, x0 + w, x0}, ys[4] = {yTop, yTop, yTop - h, yTop - h};
    for (int i = 0; i < 4; ++i) X[i] = xs[i], Y[i] = ys[i];
}

void Dibuja(benchmark::State& s) {
    Escena& e = Una();
    double X[4], Y[4];
    Esquinas(s.range(0) != 0, X, Y);
    for (auto _ : s) {
        e.ref.Dibuja(e.lienzo, X, Y, clIDRef::ModoNormal);
        benchmark::DoNotOptimize(e.lienzo.ColorPixel(1, 1));
    }
}

void DrawImage(benchmark::State& s) {
    Escena& e = Una();
    double X[4], Y[4];
    Esquinas(s.range(0) != 0, X, Y);
    e.ref.Dibuja(e.lienzo, X, Y, clIDRef::ModoNormal);
    const clIDRef::Rectangulo r = e.ref.UltimoOrigen();
    const QImage& origen = static_cast<const ImagenQt&>(*e.imagen).Qt();
    QImage destino(AnchoLienzo, AltoLienzo, QImage::Format_RGB32);
    for (auto _ : s) {
        QPainter p(&destino);
        p.drawImage(QRectF(0, 0, AnchoLienzo, AltoLienzo), origen, QRectF(r.x, r.y, r.ancho, r.alto));
        p.end();
        benchmark::DoNotOptimize(destino.pixel(1, 1));
    }
}

}  // namespace

BENCHMARK(Dibuja)->Arg(0)->Arg(1)->ArgName("entera")->Unit(benchmark::kMillisecond);
BENCHMARK(DrawImage)->Arg(0)->Arg(1)->ArgName("entera")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
