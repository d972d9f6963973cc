#pragma once
// The sample of a code drawn under the code lists: a ruler (except for lines
// and enclosures) and a line with its dashes, a symbol, the picture that
// stands for an image, a label in its font, a spot height or a dimension with
// a sample value, or a filled enclosure, each in the code's screen colour.
#include <cstdint>

#include "core/documento/RegistrosGraf.h"
#include "platform/Imagen.h"

class clGraf;

namespace muestra {

// Clears the pen's picture and draws the sample of the record. A spot height
// or dimension whose decimals lie outside 0..3 is drawn with 2, which the
// record keeps. fuenteMuestra: the font of labels whose code uses the stroke
// font; icono: the picture standing for images (none: nothing drawn there).
void DibujaMuestra(clGraf& pluma, RegCodigo& r, std::int16_t fuenteMuestra, const PtrImagen& icono);

}  // namespace muestra
