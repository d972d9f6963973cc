#pragma once
// The sample picture of the code windows: a screen pen bound to a picture box
// over a world window 6 units high, the sample font, and the colour swatches.
#include <cstdint>
#include <memory>
#include <string>

#include "core/documento/RegistrosGraf.h"
#include "platform/Imagen.h"

class QIcon;
class QLabel;
class clGraf;
class LienzoQt;

class MuestraVentana {
public:
    MuestraVentana();
    ~MuestraVentana();

    // Binds a pen to the picture box with the drawing's background colour,
    // and chooses the sample font: the first of Arial, SansSerif, Univers and
    // Courier New that is available, else the stroke font.
    void Inicia(QLabel* picDibujo, std::int32_t colorFondo, const std::string& copyRight);
    // The window's icon stands for the picture of image codes.
    void FijaIcono(const QIcon& icono);
    void Dibuja(RegCodigo& r);
    void Limpia();
    void Termina();
    std::int16_t FuenteMuestra() const { return fuenteMuestra_; }

private:
    void Muestra();
    QLabel* pic_ = nullptr;
    std::unique_ptr<LienzoQt> lienzo_;
    std::unique_ptr<clGraf> pluma_;
    std::int16_t fuenteMuestra_ = 0;
    PtrImagen icono_;
};

// A colour swatch: the label's background takes a Windows colour (0x00BBGGRR),
// which the label keeps as its "color" property.
void PintaColor(QLabel* l, std::int32_t color);
