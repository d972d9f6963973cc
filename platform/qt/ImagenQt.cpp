#include "platform/qt/ImagenQt.h"

#include <QImageReader>
#include <cmath>

namespace {
// Largest picture loaded, in pixels: about 1 GB once decoded. Larger ones
// (a 20 000 × 20 000 orthophoto) are refused from their header, undecoded.
constexpr long long MaxPixeles = 250'000'000;

// Resolution stored in the file, in dots per inch; 0 when the file gives none.
double Ppp(int puntosPorMetro) { return puntosPorMetro > 0 ? puntosPorMetro * 0.0254 : 0.0; }
}  // namespace

std::int32_t ImagenQt::AnchoHimetric() const { return PixelesAHimetric(imagen_.width(), Ppp(imagen_.dotsPerMeterX())); }
std::int32_t ImagenQt::AltoHimetric() const { return PixelesAHimetric(imagen_.height(), Ppp(imagen_.dotsPerMeterY())); }

PtrImagen CargadorImagenesQt::Carga(const std::string& ruta) {
    if (ruta.empty()) return nullptr;
    // The reader refuses pictures beyond Qt's allocation limit instead of
    // exhausting memory; a truncated or corrupt file gives a null image.
    QImageReader lector(QString::fromStdString(ruta));
    lector.setAutoTransform(false);
    const QSize tamaño = lector.size();
    if (tamaño.isValid() && static_cast<long long>(tamaño.width()) * tamaño.height() > MaxPixeles) return nullptr;
    if (QImageReader::allocationLimit() != 0 && QImageReader::allocationLimit() < 1024)
        QImageReader::setAllocationLimit(1024);
    QImage img;
    if (!lector.read(&img) || img.isNull()) return nullptr;
    // Files that store no resolution come back with Qt's default of 72 dpi
    // (2835 dots per metre); the program takes those as 96 dpi.
    const bool sinResolucion = img.dotsPerMeterX() <= 0 || img.dotsPerMeterY() <= 0;
    if (sinResolucion) {
        img.setDotsPerMeterX(3780);
        img.setDotsPerMeterY(3780);
    }
    return std::make_shared<ImagenQt>(std::move(img));
}

void PintaParteImagen(QPainter& p, const Imagen& imagen, const QRectF& destino, double fx, double fy, double fw,
                      double fh) {
    for (double v : {destino.x(), destino.y(), destino.width(), destino.height(), fx, fy, fw, fh})
        if (!std::isfinite(v)) return;
    if (!(destino.width() > 0) || !(destino.height() > 0) || !(fw > 0) || !(fh > 0)) return;
    const auto* iq = dynamic_cast<const ImagenQt*>(&imagen);
    if (!iq || iq->Qt().isNull()) return;
    const double w = iq->Qt().width(), h = iq->Qt().height();
    const double sx = fx * w, sy = fy * h, sw = fw * w, sh = fh * h;
    const double x0 = std::max(sx, 0.0), x1 = std::min(sx + sw, w);
    const double y0 = std::max(sy, 0.0), y1 = std::min(sy + sh, h);
    if (!(x1 > x0) || !(y1 > y0)) return;
    const QRectF parte(destino.x() + (x0 - sx) / sw * destino.width(), destino.y() + (y0 - sy) / sh * destino.height(),
                       (x1 - x0) / sw * destino.width(), (y1 - y0) / sh * destino.height());
    p.drawImage(parte, iq->Qt(), QRectF(x0, y0, x1 - x0, y1 - y0));
}
