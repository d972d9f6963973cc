#pragma once
// The image window as the main window drives it: an MDI child that shows,
// prints and copies one picture (a BMP or JPEG file). The raster windows
// provide it; its view, copy and cancel commands are in OrdenesImagen.
#include <QWidget>
#include <cstdint>
#include <string>

class clMath;
class clPlot;

// What the image window tells its owner. Its closing is the widget's
// destruction.
class OyenteImagen {
public:
    virtual ~OyenteImagen() = default;
    // The image point under the pointer on every mouse event, and the view's
    // centre after every redraw: X the column, Y counted from the bottom row,
    // Z always the undefined value.
    virtual void EBarCoordenadas(double x, double y, double z) = 0;
    // A right press in the pan or drag-zoom mode: the owner shows its view menu.
    virtual void PopMenuEncuadre() = 0;
    // A status text ("" for none).
    virtual void EBarMensaje(const std::string& texto) = 0;
};

class VentanaImagen : public QWidget {
public:
    using QWidget::QWidget;
    // The family caption, the geometry object and the paper pen, lent by the
    // owner for the window's life; and who hears its events (may be null).
    virtual void valCopyRight(const std::string& texto) = 0;
    virtual void valGm(clMath* gm) = 0;
    virtual void valclP(clPlot* pluma) = 0;
    virtual void valOyente(OyenteImagen* oyente) = 0;
    // The path of the picture loaded ("" when none).
    virtual std::string valImagen() const = 0;
    virtual void valColorFondo(std::int32_t color) = 0;
    // Loads the picture and shows the window; false when it cannot be loaded.
    virtual bool CargarImagen(const std::string& ruta) = 0;
    // Prints the whole picture or the visible view, after asking which.
    virtual void Imprimir() = 0;
};
