#pragma once
// The reference digital image: one georeferenced picture painted under the
// drawing of the graphic window. It holds the picture with its extents (the
// world positions of its corner pixels), an optional shift, and the
// transformation from world coordinates to picture pixels fitted on the four
// corners; on every redraw it paints the part of the picture under the
// visible window over the whole canvas with a raster operation. It shows no
// message and lets no error out.
#include <cstdint>
#include <string>

#include "platform/Imagen.h"

class Lienzo;
class clMath;

class clIDRef {
public:
    // The display modes (raster operations of the stretched copy).
    static constexpr std::int32_t ModoNormal = 0xCC0020;   // d := s
    static constexpr std::int32_t ModoAnd = 0x8800C6;      // d := s AND d
    static constexpr std::int32_t ModoInvertir = 0xBB0226; // d := NOT s OR d

    // The geometry object that fits the transformation (not owned).
    void valGm(clMath* gm) { gm_ = gm; }

    // Loads the picture of a full path with its extents. False, nothing
    // changed, when no file exists there; true, nothing changed, for the path
    // already loaded; false, without picture and path (extents kept), when
    // the picture cannot be decoded or its transformation fitted (extents
    // that span no rectangle).
    bool NuevaImagen(const std::string& ruta, double XMin, double YMin, double XMax, double YMax, Lienzo& picture);
    // Paints the part of the picture under the four world corners of the
    // canvas (top-left, top-right, bottom-right, bottom-left) over the whole
    // canvas with the mode's raster operation; what lies beyond the picture
    // shows the canvas's back colour. Without a picture it sets the one point
    // of the first corner.
    void Dibuja(Lienzo& picture, const double (&X)[4], const double (&Y)[4], std::int32_t modo);
    void NuevoDesplazamiento(double dx, double dy);
    // The change flag (a new picture or shift); reading clears it.
    bool CambioPendiente();

    double iXMin() const { return XMin_ + XDesp_; }
    double iYMin() const { return YMin_ + YDesp_; }
    double iXMax() const { return XMax_ + XDesp_; }
    double iYMax() const { return YMax_ + YDesp_; }
    const std::string& iImagen() const { return ruta_; }
    double iResX() const { return ResX_; }
    double iResY() const { return ResY_; }
    double iResMin() const { return ResX_ < ResY_ ? ResX_ : ResY_; }
    // The picture's size in pixels (0 without one).
    std::int32_t W() const { return W_; }
    std::int32_t H() const { return H_; }

    // The source rectangle of the last Dibuja, in picture pixels.
    struct Rectangulo {
        double x = 0, y = 0, ancho = 0, alto = 0;
    };
    const Rectangulo& UltimoOrigen() const { return origen_; }

    // World point to picture pixel (column, row from the top) by the fit.
    void Pixel(double x, double y, double& u, double& v) const;

private:
    bool Ajusta();
    void Vacia();

    std::string ruta_;
    PtrImagen imagen_;
    bool cambio_ = false;
    double XMin_ = 0, YMin_ = 0, XMax_ = 0, YMax_ = 0;
    double ResX_ = 0, ResY_ = 0;
    double XDesp_ = 0, YDesp_ = 0;
    double Tx_ = 0, Ty_ = 0, Cx_ = 0, Cy_ = 0;
    double A11_ = 0, A12_ = 0, A21_ = 0, A22_ = 0;
    std::int32_t W_ = 0, H_ = 0;
    clMath* gm_ = nullptr;
    Rectangulo origen_;
};
