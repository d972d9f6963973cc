// Images on the paper pen: whole pictures fitted into a rectangle and parts of
// pictures painted into a rectangle, in paper millimetres.
#include <cmath>

#include "core/plumas/clPlot.h"
#include "core/base/defGeneral.h"

namespace {
bool Finitos(std::initializer_list<double> v) {
    for (double d : v)
        if (!std::isfinite(d)) return false;
    return true;
}

// The picture of a file, with one more attempt when the first load fails;
// nullptr for a missing or unreadable file.
PtrImagen CargaImagen(const std::string& archivo) {
    if (!defGeneral::ExisteArchivo(archivo)) return nullptr;
    PtrImagen img = cargadorImagenes().Carga(archivo);
    if (!img) img = cargadorImagenes().Carga(archivo);
    return img;
}

float Simple(double v) { return static_cast<float>(v); }
}  // namespace

void clPlot::Imagen(const std::string& archivo, double x, double y, double ancho, double alto, std::int32_t modo) {
    if (!iniciado_) return;
    Mover(x, y);
    if (!Finitos({x, y, ancho, alto})) return;
    if (!(x >= xMin_ - ancho && y >= yMin_ - alto && x <= xMax_ && y <= yMax_ && ancho >= 0.01 && alto >= 0.01))
        return;
    PtrImagen img = CargaImagen(archivo);
    if (img) PintarImagen(*img, x, y, ancho, alto, modo);
}

void clPlot::PicImagen(const PtrImagen& imagen, double x, double y, double ancho, double alto, std::int32_t modo) {
    if (!iniciado_) return;
    Mover(x, y);
    if (!Finitos({x, y, ancho, alto})) return;
    if (!(x >= xMin_ - ancho && y >= yMin_ - alto && x <= xMax_ && y <= yMax_ && ancho >= 0.01 && alto >= 0.01))
        return;
    if (imagen) PintarImagen(*imagen, x, y, ancho, alto, modo);
}

void clPlot::PintarImagen(const ::Imagen& imagen, double x, double y, double ancho, double alto, std::int32_t modo) {
    const double w = imagen.AnchoHimetric(), h = imagen.AltoHimetric();
    if (h < 2 || w < 2 || !Imprime()) return;
    // HIMETRIC units are hundredths of a millimetre.
    const double wm = w / 100, hm = h / 100;
    double t = 0;
    if (modo == 1) {
        t = Simple(alto / ancho) * wm;
        if (t > hm) modo = 2;
    }
    if (modo == 2) alto = h * ancho / (w + 1e-9);
    const double x1 = Simple(ImpresoraX(x)), y1 = Simple(ImpresoraY(y));
    const double dw = ancho * coefErrX_, dh = alto * coefErrY_;
    if (modo == 1) {
        // The bottom strip of the picture, full width, in the rectangle's proportion.
        t = std::min(t, hm);
        imp_->PintaImagen(imagen, x1, y1, dw, dh, 0, (hm - t) / hm, 1, t / hm, CopiaOrigen);
    } else {
        imp_->PintaImagen(imagen, x1, y1, dw, dh, 0, 0, 1, 1, CopiaOrigen);
    }
}

void clPlot::ImagenRectangulo(const std::string& archivo, double fx, double fy, double fw, double fh, double x,
                              double y, double ancho, double alto) {
    if (!iniciado_) return;
    Mover(x, y);
    if (!(fw >= 0.0001 && fh >= 0.0001 && ancho >= 0.01 && alto >= 0.01)) return;
    PtrImagen img = CargaImagen(archivo);
    if (img) PicImagenRectangulo(img, fx, fy, fw, fh, x, y, ancho, alto, CopiaOrigen);
}

void clPlot::PicImagenRectangulo(const PtrImagen& imagen, double fx, double fy, double fw, double fh, double x,
                                 double y, double ancho, double alto, std::int32_t operacion) {
    if (!iniciado_) return;
    Mover(x, y);
    if (!(fw >= 0.0001 && fh >= 0.0001 && ancho >= 0.01 && alto >= 0.01)) return;
    if (!imagen || !Finitos({fx, fy, fw, fh, x, y, ancho, alto})) return;
    if (imagen->AltoHimetric() < 2 || imagen->AnchoHimetric() < 2 || !Imprime()) return;
    // The part's bottom edge lies at fy of the height from the top.
    imp_->PintaImagen(*imagen, Simple(ImpresoraX(x)), Simple(ImpresoraY(y)), ancho * coefErrX_, alto * coefErrY_,
                      Simple(fx), Simple(fy - fh), Simple(fw), Simple(fh), operacion);
}
