#include "platform/qt/ImagenQt.h"

#include <QImageReader>

namespace {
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
