/*
 * Holds one georeferenced picture and paints it under the graphic window. NuevaImagen loads the
 * picture, keeps its extents and fits the affine transformation from world coordinates to pixels
 * through Ajusta. Dibuja runs that fit again whenever a picture is loaded, so a shift set by
 * NuevoDesplazamiento only takes effect on the next redraw. It then maps the canvas corners to
 * pixels with Pixel, fills the canvas strips beyond the picture with the back colour and stretches
 * the source rectangle over the whole canvas. cambio_ is set by a new picture or an actual shift
 * and cleared by CambioPendiente.
 */
#include "raster/clIDRef.h"

#include <algorithm>
#include <cmath>

#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/geometria/clMath.h"
#include "platform/EstiloRelleno.h"
#include "platform/Lienzo.h"

namespace {

// True only when every value is neither infinite nor NaN; an empty list gives true.
bool Finitos(std::initializer_list<double> v) {
    return std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); });
}

}  // namespace

void clIDRef::Vacia() {
    imagen_.reset();
    ruta_.clear();
    W_ = H_ = 0;
}

// Fits the transformation on four control points, the shifted world corners, taken top-left,
// top-right, bottom-right and bottom-left, and keeps the result only when fitting succeeds and
// every term is finite; otherwise the previous transformation stays.
bool clIDRef::Ajusta() {
    if (W_ <= 0 || H_ <= 0) return false;
    DatosAjuste a;
    a.NumPuntos = 4;
    a.Tolerancia = 1000000;
    const double xs[4] = {XMin_, XMax_, XMax_, XMin_}, ys[4] = {YMax_, YMax_, YMin_, YMin_};
    // Pixel rows run downward as negative v, and Pixel negates v back. For example, with W=100,
    // H=50 and extents 0..99 by 0..49, world (0,49) goes to (0,0) and world (99,0) goes to
    // (99,-49), which Pixel reports as row 49.
    const double us[4] = {0, W_ - 1.0, W_ - 1.0, 0}, vs[4] = {0, 0, -(H_ - 1.0), -(H_ - 1.0)};
    for (int i = 0; i < 4; ++i) {
        // Each point gets its own tiny height; only the planar centres and the 2×2 part of the
        // matrix are read back below.
        const double z = (i + 1) * 1e-6;
        a.IdPunto[static_cast<std::size_t>(i)] = i + 1;
        a.Origen[static_cast<std::size_t>(i)] = {xs[i] + XDesp_, ys[i] + YDesp_, z};
        a.Destino[static_cast<std::size_t>(i)] = {us[i], vs[i], z};
    }
    try {
        // The shared geometry object is used when one is set, otherwise a local one.
        clMath local;
        (gm_ ? *gm_ : local).CalculaTransformacion(a);
    } catch (const std::exception&) {
        return false;
    }
    const double cx = a.CentroOrigen[0], cy = a.CentroOrigen[1], tx = a.CentroDestino[0], ty = a.CentroDestino[1];
    const double a11 = a.Matriz[0][0], a12 = a.Matriz[0][1], a21 = a.Matriz[1][0], a22 = a.Matriz[1][1];
    if (!Finitos({cx, cy, tx, ty, a11, a12, a21, a22})) return false;
    Cx_ = cx, Cy_ = cy, Tx_ = tx, Ty_ = ty;
    A11_ = a11, A12_ = a12, A21_ = a21, A22_ = a22;
    return true;
}

bool clIDRef::NuevaImagen(const std::string& rutaDada, double XMin, double YMin, double XMax, double YMax,
                          Lienzo& picture) {
    (void)picture;
    const std::string ruta = defGeneral::QuitaBlancos(rutaDada);
    if (!defGeneral::ExisteArchivo(ruta)) return false;
    // The same path returns true without reloading the picture and without taking the new extents.
    if (!ruta_.empty() && ruta == ruta_) return true;
    PtrImagen imagen = cargadorImagenes().Carga(ruta);
    if (!imagen) {
        Vacia();
        return false;
    }
    imagen_ = std::move(imagen);
    ruta_ = ruta;
    cambio_ = true;
    XMin_ = XMin, YMin_ = YMin, XMax_ = XMax, YMax_ = YMax;
    XDesp_ = YDesp_ = 0;
    // The canvas's unit is the pixel: the picture's size is its pixels.
    W_ = imagen_->AnchoPixeles();
    H_ = imagen_->AltoPixeles();
    if (W_ > 0 && H_ > 0) {
        // World units per pixel: extents 0..1000 over a picture 500 pixels wide give 2.
        ResX_ = (XMax_ - XMin_) / W_;
        ResY_ = (YMax_ - YMin_) / H_;
    }
    // Extents that span no rectangle give no transformation to fit.
    if (W_ <= 0 || H_ <= 0 || !Finitos({XMin, YMin, XMax, YMax}) || XMin == XMax || YMin == YMax || !Ajusta()) {
        // The picture and path go, but the extents and resolutions set above stay; the flag is
        // dropped because nothing new is shown.
        Vacia();
        cambio_ = false;
        return false;
    }
    return true;
}

void clIDRef::Pixel(double x, double y, double& u, double& v) const {
    // Both results are rounded to single precision before they are stored.
    u = static_cast<float>(A11_ * (x - Cx_) + A12_ * (y - Cy_) + Tx_);
    v = static_cast<float>(-(A21_ * (x - Cx_) + A22_ * (y - Cy_) + Ty_));
}

void clIDRef::Dibuja(Lienzo& picture, const double (&X)[4], const double (&Y)[4], std::int32_t modo) {
    // Without a picture no fit is run, and the last stored transformation is used for the point.
    if (imagen_ && !Ajusta()) return;
    double u[4], v[4];
    for (int k = 0; k < 4; ++k) Pixel(X[k], Y[k], u[k], v[k]);
    // The source rectangle starts at the pixel under the top-left corner; its width comes from the
    // top edge and its height from the left edge, both counted inclusively.
    origen_ = {u[0], v[0], std::fabs(u[1] - u[0]) + 1, std::fabs(v[3] - v[0]) + 1};
    if (!Finitos({origen_.x, origen_.y, origen_.ancho, origen_.alto})) return;
    if (!imagen_) {
        picture.Punto(u[0], v[0]);
        return;
    }
    const double cw = picture.Ancho(), ch = picture.Alto();
    if (cw <= 0 || ch <= 0) return;
    const Rectangulo& s = origen_;
    // What lies beyond the picture: the strips of the canvas outside the
    // picture's place get the back colour.
    const double kx = cw / s.ancho, ky = ch / s.alto;
    // kx is canvas units per picture pixel. With a canvas 200 wide, s.x=-50, s.ancho=200 and
    // W=100, x0=50 and x1=150, so strips 0..50 and 150..200 get the back colour.
    const double x0 = std::clamp(-s.x * kx, 0.0, cw), x1 = std::clamp((W_ - s.x) * kx, 0.0, cw);
    const double y0 = std::clamp(-s.y * ky, 0.0, ch), y1 = std::clamp((H_ - s.y) * ky, 0.0, ch);
    if (x0 > 0 || y0 > 0 || x1 < cw || y1 < ch) {
        const std::int32_t frente = picture.ColorFrente();
        const int estilo = picture.EstiloRelleno();
        const int grosor = picture.Grosor();
        const int modoDibujo = picture.ModoDibujo();
        const std::int32_t fondo = picture.ColorFondo();
        picture.FijaModoDibujo(mdCopiarPluma);
        picture.FijaGrosor(1);
        picture.FijaColorFrente(fondo);
        picture.FijaRelleno(erSolido, fondo);
        auto caja = [&](double a, double b, double c, double d) {
            // Strips under half a unit thick are skipped; the box is given by inclusive corners.
            if (c - a >= 0.5 && d - b >= 0.5) picture.Caja(a, b, c - 1, d - 1);
        };
        caja(0, 0, cw, y0);
        caja(0, y1, cw, ch);
        caja(0, y0, x0, y1);
        caja(x1, y0, cw, y1);
        // Drawing mode, thickness, pen colour and fill style are put back after the strips are
        // drawn.
        picture.FijaModoDibujo(modoDibujo);
        picture.FijaGrosor(grosor);
        picture.FijaColorFrente(frente);
        picture.FijaRelleno(estilo, fondo);
    }
    // The source rectangle is passed as fractions of the picture's width and height.
    picture.PintaImagenOperacion(*imagen_, 0, 0, cw, ch, s.x / W_, s.y / H_, s.ancho / W_, s.alto / H_, modo);
}

void clIDRef::NuevoDesplazamiento(double dx, double dy) {
    // Only a real change raises the flag; the new shift is used by the fit on the next Dibuja.
    if (dx != XDesp_ || dy != YDesp_) cambio_ = true;
    XDesp_ = dx;
    YDesp_ = dy;
}

bool clIDRef::CambioPendiente() {
    const bool c = cambio_;
    cambio_ = false;
    return c;
}
