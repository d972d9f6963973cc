// The image window's redraw of a 10 000 x 10 000 picture into a 1920 x 1080
// box, at 1:1 and whole, against QPainter::drawImage of the same part of the
// picture alone, in the same run.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>

#include "platform/qt/ImagenQt.h"
#include "raster/ventanas/frmImag.h"

namespace {

const ImagenQt& Imagen10000() {
    static const ImagenQt imagen([] {
        QImage i(10000, 10000, QImage::Format_RGB32);
        for (int y = 0; y < i.height(); ++y) {
            auto* fila = reinterpret_cast<QRgb*>(i.scanLine(y));
            for (int x = 0; x < i.width(); ++x) fila[x] = qRgb(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF);
        }
        return i;
    }());
    return imagen;
}

// The image rectangle shown: 1:1 about the middle, or the whole picture
// fitted (its height across the box's height) as the window fits it.
QRectF Parte(bool entera) {
    if (!entera) return QRectF(5000 - 960, 5000 - 540, 1920, 1080);
    const double f = 1080 / (9999 * 1.1), vw = 1920 / f, vh = 1080 / f;
    return QRectF(4999.5 - vw / 2, 4999.5 - vh / 2, vw, vh);
}

void BM_Redibujo(benchmark::State& s) {
    const ImagenQt& img = Imagen10000();
    QImage caja(1920, 1080, QImage::Format_RGB32);
    const QRectF r = Parte(s.range(0) != 0);
    for (auto _ : s) {
        PintaVistaImagen(caja, &img, 0xC0C0C0, r.x(), r.y(), r.width(), r.height());
        benchmark::DoNotOptimize(caja.constBits());
    }
}

// drawImage of the part of the picture that lies on it, into the matching
// piece of the box.
void BM_DrawImage(benchmark::State& s) {
    const QImage& img = Imagen10000().Qt();
    QImage caja(1920, 1080, QImage::Format_RGB32);
    const QRectF r = Parte(s.range(0) != 0);
    const QRectF dentro = r.intersected(QRectF(0, 0, 10000, 10000));
    const double kx = 1920 / r.width(), ky = 1080 / r.height();
    const QRectF destino((dentro.x() - r.x()) * kx, (dentro.y() - r.y()) * ky, dentro.width() * kx,
                         dentro.height() * ky);
    for (auto _ : s) {
        QPainter g(&caja);
        g.drawImage(destino, img, dentro);
        g.end();
        benchmark::DoNotOptimize(caja.constBits());
    }
}

BENCHMARK(BM_Redibujo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawImage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
