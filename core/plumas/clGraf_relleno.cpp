// Solid polygon fills and images of the screen pen, in picture units.
#include <cmath>

#include "core/plumas/RellenoPoligono.h"
#include "core/plumas/clGraf.h"
#include "core/base/defGeneral.h"

namespace {
// HIMETRIC units (hundredths of a millimetre) per screen pixel: 15 twips.
constexpr double HimetricPorPixel = 2540.0 / 96.0;

// Rounds a value to single precision.
float Simple(double v) { return static_cast<float>(v); }
}  // namespace

void clGraf::Trama(std::int32_t n, const std::vector<PuntoXY>& puntos, bool borde) {
    // At least three points are needed, n may not exceed the list's size, and every point must be
    // finite. FilasEnArea returns false when no row of the polygon falls in the view.
    if (n < 3 || static_cast<std::size_t>(n) > puntos.size() || !PuntosFinitos(n, puntos) || !lienzo_) return;
    double sur, norte;
    if (!FilasEnArea(n, puntos, xMin_, yMin_, xMax_, yMax_, sur, norte)) return;

    // The polygon in picture units (y down), so that each pixel row is one scan.
    std::vector<PuntoXY> pic(static_cast<std::size_t>(n) + 1);
    double arriba = 0, abajo = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        double x = puntos[i].X, y = puntos[i].Y;
        CoordPicBox(x, y);
        pic[i] = {x, y};
        arriba = i == 0 ? y : std::min(arriba, y);
        abajo = i == 0 ? y : std::max(abajo, y);
    }
    std::int32_t m = n;
    CierraAnillo(m, pic);
    const double ancho = lienzo_->Ancho(), alto = lienzo_->Alto();
    // The rows are clamped to the canvas: picture y from -20 to 700 on a 600-row canvas gives rows
    // 0 to 599.
    arriba = std::floor(std::max(arriba, 0.0) + 0.5);
    abajo = std::floor(std::min(abajo, alto - 1) + 0.5);

    // Line and hatch types are set to 0 while filling, and the canvas is set to copy-pen at width
    // 1 in ColorTrama; all of these are put back afterwards.
    const std::int32_t tipoLinea = TipoLinea(), tipoTrama = TipoTrama();
    FijaTipoLinea(0);
    FijaTipoTrama(0);
    FijaRelleno(0);
    lienzo_->FijaModoDibujo(mdCopiarPluma);
    const int grosor = lienzo_->Grosor();
    lienzo_->FijaGrosor(1);
    const std::int32_t frente = lienzo_->ColorFrente();
    lienzo_->FijaColorFrente(ColorTrama());

    RellenaPorFilas(
        Mat(), std::span<const PuntoXY>(pic.data(), static_cast<std::size_t>(m)), arriba, abajo, 1.0,
        [&](double& x1, double& x2) {
            // Spans wholly off the canvas are dropped and the rest are clamped: x1 = -5, x2 = 3.2
            // becomes 0 to 3.2. Spans half a pixel long or shorter are skipped.
            if (x1 > ancho - 1 || x2 < 0) return false;
            x1 = std::max(x1, 0.0);
            x2 = std::min(x2, ancho - 1);
            return x1 + 0.5 < x2;
        },
        [&](double x1, double x2, double y) {
            // The line leaves out its end pixel, which is set on its own.
            lienzo_->FijaActual(Simple(x1), Simple(y));
            lienzo_->LineaA(Simple(x2), Simple(y));
            lienzo_->Punto(Simple(x2), Simple(y));
        });

    FijaTipoLinea(tipoLinea);
    FijaTipoTrama(tipoTrama);
    FijaRelleno(-1);
    lienzo_->FijaModoDibujo(mdCopiarPluma);
    lienzo_->FijaGrosor(grosor);
    lienzo_->FijaColorFrente(frente);
    // The border goes through Mover and Trazar, so it is clipped and styled like any other world
    // line.
    if (borde) {
        Mover(puntos[0].X, puntos[0].Y);
        for (std::int32_t i = 1; i < n; ++i) Trazar(puntos[i].X, puntos[i].Y);
        Trazar(puntos[0].X, puntos[0].Y);
    }
    // The pen's current point is left at the first vertex.
    Mover(puntos[0].X, puntos[0].Y);
}

bool clGraf::PreparaImagen(double x, double y, double ancho, double alto, double& anchoPic, double& altoPic) {
    if (!lienzo_ || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(ancho) || !std::isfinite(alto))
        return false;
    // This uses the same whole-outside test as Rectangulo; NaN sizes were rejected above.
    if (!(x >= xMin_ - ancho && y >= yMin_ - alto && x <= xMax_ && y <= yMax_)) return false;
    Mover(x, y);
    anchoPic = ConvAPicBox(ancho);
    altoPic = ConvAPicBox(alto);
    if (anchoPic < 1.1 || altoPic < 1.1) {
        // Smaller than a pixel: one pixel at the canvas's current point.
        lienzo_->Punto(lienzo_->ActualX(), lienzo_->ActualY());
        return false;
    }
    return true;
}

void clGraf::Imagen(const std::string& archivo, double x, double y, double ancho, double alto, std::int32_t modo) {
    double a, b;
    if (!PreparaImagen(x, y, ancho, alto, a, b)) return;
    if (!defGeneral::ExisteArchivo(archivo)) return;
    PtrImagen img = cargadorImagenes().Carga(archivo);
    // A failed load is tried once more before giving up.
    if (!img) img = cargadorImagenes().Carga(archivo);
    if (!img) return;
    double px, py;
    PicArriba(x, y, px, py);
    PintarImagen(*img, px, py, a, b, modo);
}

void clGraf::PicImagen(const PtrImagen& imagen, double x, double y, double ancho, double alto, std::int32_t modo) {
    double a, b;
    if (!PreparaImagen(x, y, ancho, alto, a, b) || !imagen) return;
    double px, py;
    PicArriba(x, y, px, py);
    PintarImagen(*imagen, px, py, a, b, modo);
}

void clGraf::PintarImagen(const ::Imagen& imagen, double x, double y, double ancho, double alto, std::int32_t modo) {
    const double w = imagen.AnchoHimetric(), h = imagen.AltoHimetric();
    // A picture under 2 HIMETRIC units on either side is shown as one pixel.
    if (h < 2 || w < 2) {
        lienzo_->Punto(x, -y);
        return;
    }
    const double wp = w / HimetricPorPixel, hp = h / HimetricPorPixel;
    double t = 0;
    // t is the pixel height of a full-width strip in the rectangle's proportion. For a 200 x 100
    // pixel picture and a 100 x 20 rectangle, t = 0.2 · 200 = 40, so the bottom 40 rows are shown,
    // from 0.6 down. A strip taller than the picture switches to mode 2.
    if (modo == 1) {
        t = Simple(alto / ancho) * wp;
        if (t > hp) modo = 2;
    }
    // Mode 2 recomputes the height from the picture's own proportion: a picture twice as wide as
    // it is tall gets half the width. Any other mode stretches the whole picture.
    if (modo == 2) alto = h * ancho / (w + 1e-9);
    // The top edge lies alto above y, because (x, y) is the lower-left corner.
    const double izq = Simple(x), sup = Simple(-y - alto);
    if (modo == 1) {
        // The bottom strip of the picture, full width, in the rectangle's proportion.
        t = std::min(t, hp);
        lienzo_->PintaImagen(imagen, izq, sup, ancho, alto, 0, (hp - t) / hp, 1, t / hp);
    } else {
        lienzo_->PintaImagen(imagen, izq, sup, ancho, alto, 0, 0, 1, 1);
    }
}
