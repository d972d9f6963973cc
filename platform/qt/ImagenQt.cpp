#include "platform/qt/ImagenQt.h"

#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <deque>
#include <mutex>

namespace {
// Largest picture loaded, in pixels: about 1 GB once decoded. Larger ones
// (a 20 000 × 20 000 orthophoto) are refused from their header, undecoded.
constexpr long long MaxPixeles = 250'000'000;

// Resolution stored in the file, in dots per inch; 0 when the file gives none.
double Ppp(int puntosPorMetro) { return puntosPorMetro > 0 ? puntosPorMetro * 0.0254 : 0.0; }
}  // namespace

std::int32_t ImagenQt::AnchoHimetric() const {
    return anchoHimetric_ >= 0 ? anchoHimetric_ : PixelesAHimetric(imagen_.width(), Ppp(imagen_.dotsPerMeterX()));
}
std::int32_t ImagenQt::AltoHimetric() const {
    return altoHimetric_ >= 0 ? altoHimetric_ : PixelesAHimetric(imagen_.height(), Ppp(imagen_.dotsPerMeterY()));
}

int ImagenQt::BitsPorPixel() const {
    if (imagen_.isNull()) return 0;
    switch (imagen_.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB: return 1;
    case QImage::Format_Indexed8: return 8;
    case QImage::Format_RGB16:
    case QImage::Format_RGB555:
    case QImage::Format_RGB444: return 16;
    default: return imagen_.hasAlphaChannel() ? 32 : 24;
    }
}

std::vector<std::int32_t> ImagenQt::TablaColores() const {
    std::vector<std::int32_t> tabla;
    if (imagen_.format() != QImage::Format_Mono && imagen_.format() != QImage::Format_MonoLSB &&
        imagen_.format() != QImage::Format_Indexed8)
        return tabla;
    for (QRgb c : imagen_.colorTable())
        tabla.push_back(static_cast<std::int32_t>(qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16)));
    return tabla;
}

bool ImagenQt::LeeFila(int fila, std::uint8_t* bgr) const {
    if (imagen_.isNull() || fila < 0 || fila >= imagen_.height()) return false;
    FilaBGR(imagen_, fila, 0, imagen_.width(), bgr);
    return true;
}

void FilaBGR(const QImage& imagen, int fila, int x0, int ancho, std::uint8_t* bgr) {
    const bool dentro = fila >= 0 && fila < imagen.height();
    const QImage::Format f = imagen.format();
    const bool directo = f == QImage::Format_RGB32 || f == QImage::Format_ARGB32;
    const auto* linea = dentro && directo ? reinterpret_cast<const QRgb*>(imagen.constScanLine(fila)) : nullptr;
    for (int c = 0; c < ancho; ++c, bgr += 3) {
        const int x = x0 + c;
        if (!dentro || x < 0 || x >= imagen.width()) {
            bgr[0] = bgr[1] = bgr[2] = 0;
            continue;
        }
        const QRgb p = linea ? linea[x] : imagen.pixel(x, fila);
        bgr[0] = static_cast<std::uint8_t>(qBlue(p));
        bgr[1] = static_cast<std::uint8_t>(qGreen(p));
        bgr[2] = static_cast<std::uint8_t>(qRed(p));
    }
}

namespace {
// A QImage of the pixels a picture gives; null when it gives none.
QImage CopiaPixeles(const Imagen& imagen) {
    const int w = imagen.AnchoPixeles(), h = imagen.AltoPixeles();
    if (w <= 0 || h <= 0 || imagen.BitsPorPixel() == 0) return {};
    QImage copia(w, h, QImage::Format_RGB888);
    if (copia.isNull()) return {};
    std::vector<std::uint8_t> fila(static_cast<std::size_t>(w) * 3);
    for (int y = 0; y < h; ++y) {
        if (!imagen.LeeFila(y, fila.data())) return {};
        uchar* d = copia.scanLine(y);
        for (int x = 0; x < w; ++x) {
            d[3 * x] = fila[3 * x + 2];
            d[3 * x + 1] = fila[3 * x + 1];
            d[3 * x + 2] = fila[3 * x];
        }
    }
    return copia;
}
}  // namespace

namespace {
// The picture of a file, at no more than `maximo` pixels when that is valid
// (a JPEG file decodes at a reduced scale where it can).
PtrImagen Lee(const std::string& ruta, QSize maximo) {
    if (ruta.empty()) return nullptr;
    // The reader refuses pictures beyond Qt's allocation limit instead of
    // exhausting memory; a truncated or corrupt file gives a null image.
    QImageReader lector(QString::fromStdString(ruta));
    lector.setAutoTransform(false);
    const QSize tamaño = lector.size();
    if (tamaño.isValid() && static_cast<long long>(tamaño.width()) * tamaño.height() > MaxPixeles) return nullptr;
    {
        // Pictures may be loaded on several threads at a time.
        static std::mutex limite;
        const std::lock_guard<std::mutex> cerrado(limite);
        if (QImageReader::allocationLimit() != 0 && QImageReader::allocationLimit() < 1024)
            QImageReader::setAllocationLimit(1024);
    }
    const bool reducida = maximo.isValid() && tamaño.isValid() &&
                          (tamaño.width() > maximo.width() || tamaño.height() > maximo.height());
    if (reducida) lector.setScaledSize(tamaño.scaled(maximo, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    QImage img;
    if (!lector.read(&img) || img.isNull()) return nullptr;
    // Files that store no resolution come back with Qt's default of 72 dpi
    // (2835 dots per metre); the program takes those as 96 dpi.
    const bool sinResolucion = img.dotsPerMeterX() <= 0 || img.dotsPerMeterY() <= 0;
    if (sinResolucion) {
        img.setDotsPerMeterX(3780);
        img.setDotsPerMeterY(3780);
    }
    // The reduced picture keeps the file's resolution, so its size on paper
    // comes from the file's pixels.
    if (reducida)
        return std::make_shared<ImagenQt>(std::move(img), PixelesAHimetric(tamaño.width(), Ppp(img.dotsPerMeterX())),
                                          PixelesAHimetric(tamaño.height(), Ppp(img.dotsPerMeterY())));
    return std::make_shared<ImagenQt>(std::move(img));
}
}  // namespace

PtrImagen CargadorImagenesQt::Carga(const std::string& ruta) { return Lee(ruta, {}); }

PtrImagen CargadorImagenesQt::CargaReducida(const std::string& ruta, int anchoMax, int altoMax) {
    return Lee(ruta, anchoMax > 0 && altoMax > 0 ? QSize(anchoMax, altoMax) : QSize());
}

namespace {

// A picture scaled to a size, kept for the next redraws: a photograph drawn
// on a sheet at every redraw would otherwise be scaled from its millions of
// pixels each time. The last few are kept, by picture, size and quality.
const QImage& Escalada(const QImage& origen, const QSize& tamaño, bool suave) {
    struct Escala {
        qint64 clave;
        QSize tamaño;
        bool suave;
        QImage imagen;
    };
    static std::deque<Escala> guardadas;
    for (auto it = guardadas.begin(); it != guardadas.end(); ++it)
        if (it->clave == origen.cacheKey() && it->tamaño == tamaño && it->suave == suave) {
            if (it != guardadas.begin()) {
                Escala e = std::move(*it);
                guardadas.erase(it);
                guardadas.push_front(std::move(e));
            }
            return guardadas.front().imagen;
        }
    guardadas.push_front({origen.cacheKey(), tamaño, suave,
                          origen.scaled(tamaño, Qt::IgnoreAspectRatio, suave ? Qt::SmoothTransformation : Qt::FastTransformation)});
    if (guardadas.size() > 4) guardadas.pop_back();
    return guardadas.front().imagen;
}

}  // namespace

void PintaParteImagen(QPainter& p, const Imagen& imagen, const QRectF& destino, double fx, double fy, double fw,
                      double fh, bool impresa) {
    for (double v : {destino.x(), destino.y(), destino.width(), destino.height(), fx, fy, fw, fh})
        if (!std::isfinite(v)) return;
    if (!(destino.width() > 0) || !(destino.height() > 0) || !(fw > 0) || !(fh > 0)) return;
    const auto* iq = dynamic_cast<const ImagenQt*>(&imagen);
    QImage propia;
    if (!iq) propia = CopiaPixeles(imagen);
    const QImage& origen = iq ? iq->Qt() : propia;
    if (origen.isNull()) return;
    const double w = origen.width(), h = origen.height();
    const double sx = fx * w, sy = fy * h, sw = fw * w, sh = fh * h;
    const double x0 = std::max(sx, 0.0), x1 = std::min(sx + sw, w);
    const double y0 = std::max(sy, 0.0), y1 = std::min(sy + sh, h);
    if (!(x1 > x0) || !(y1 > y0)) return;
    const QRectF parte(destino.x() + (x0 - sx) / sw * destino.width(), destino.y() + (y0 - sy) / sh * destino.height(),
                       (x1 - x0) / sw * destino.width(), (y1 - y0) / sh * destino.height());
    // A whole picture drawn, without turning, at a quarter of its pixels or
    // fewer and wholly on the device: drawn from its copy scaled to the size
    // it takes there (a picture reaching beyond the device is drawn as it
    // is, only its visible part being worked out).
    const QTransform t = p.combinedTransform();
    if (impresa && origen.depth() > 1 && t.type() <= QTransform::TxScale && t.m11() > 0 && t.m22() > 0) {
        // The pixels of the part, as the page would cut them, and the dots it
        // covers there: a photograph of 4000 pixels printed 12 cm wide at 600
        // dots per inch needs 2835 of them.
        const QRect fuente = QRectF(x0, y0, x1 - x0, y1 - y0).toRect().intersected(origen.rect());
        const QRectF enDispositivo = t.mapRect(parte);
        const QSize tamaño(std::clamp(static_cast<int>(std::ceil(enDispositivo.width() - 1e-6)), 1, fuente.width()),
                           std::clamp(static_cast<int>(std::ceil(enDispositivo.height() - 1e-6)), 1, fuente.height()));
        if (!fuente.isEmpty() && tamaño != fuente.size()) {
            const QImage recorte = fuente == origen.rect() ? origen : origen.copy(fuente);
            p.drawImage(parte, recorte.scaled(tamaño, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            return;
        }
    }
    if (x0 == 0 && y0 == 0 && x1 == w && y1 == h && t.type() <= QTransform::TxScale && t.m11() > 0 && t.m22() > 0 &&
        p.device()) {
        const QRectF enDispositivo = t.mapRect(parte);
        const QSize tamaño(static_cast<int>(std::lround(enDispositivo.width())),
                           static_cast<int>(std::lround(enDispositivo.height())));
        const QRectF dispositivo(-0.5, -0.5, p.device()->width() + 1.0, p.device()->height() + 1.0);
        if (tamaño.width() > 0 && tamaño.height() > 0 && dispositivo.contains(enDispositivo) &&
            static_cast<double>(tamaño.width()) * tamaño.height() * 4 <= w * h) {
            p.drawImage(parte, Escalada(origen, tamaño, p.testRenderHint(QPainter::SmoothPixmapTransform)));
            return;
        }
    }
    p.drawImage(parte, origen, QRectF(x0, y0, x1 - x0, y1 - y0));
}
