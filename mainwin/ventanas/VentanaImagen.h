#pragma once
// The image window as the main window drives it: an MDI child that shows and
// prints one picture (a BMP or JPEG file). The raster windows provide it.
#include <QWidget>
#include <cstdint>
#include <string>

class VentanaImagen : public QWidget {
public:
    using QWidget::QWidget;
    // The path of the picture loaded ("" when none).
    virtual std::string valImagen() const = 0;
    virtual void valColorFondo(std::int32_t color) = 0;
    // Loads the picture and shows the window; false when it cannot be loaded.
    virtual bool CargarImagen(const std::string& ruta) = 0;
    // Prints the picture shown.
    virtual void Imprimir() = 0;
};
