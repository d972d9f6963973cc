#pragma once
// The reference raster image as the graphic window uses it: loaded for a
// world rectangle, displaced, and painted into the visible window. The
// raster subsystem registers the object in the window registry (key IDRef);
// with none registered the window has no reference image object, and a
// reference image switched on counts as not loaded.
#include <cstdint>
#include <string>

class Lienzo;
class clMath;

class ImagenRefVentana {
public:
    virtual ~ImagenRefVentana() = default;
    virtual void FijaGm(clMath* gm) { (void)gm; }
    // True when the file exists and loads.
    virtual bool NuevaImagen(const std::string& ruta, double XMin, double YMin, double XMax, double YMax,
                             Lienzo& picture) = 0;
    virtual void NuevoDesplazamiento(double dx, double dy) = 0;
    // The changed flag; reading clears it.
    virtual bool CambioPendiente() = 0;
    virtual double iXMin() const = 0;
    virtual double iYMin() const = 0;
    virtual double iXMax() const = 0;
    virtual double iYMax() const = 0;
    // Paints the part in the visible window (four world corners) with a raster operation.
    virtual void Dibuja(Lienzo& picture, const double (&X)[4], const double (&Y)[4], std::int32_t modo) = 0;
};
