#pragma once
// The background image of a graphic file: choosing it, placing it from its
// ".geo" file with the reference scale asked, or handing it to the manual
// placement on reference points.
#include <functional>
#include <string>

#include "core/documento/clDat.h"

struct EntornoImagenFondo {
    std::string PathDatImag;  // the image folder, with its final separator
    std::string Titulo;       // the main window's caption
    // The image chooser: the chosen path, or cancelado True.
    std::function<std::string(bool& cancelado)> AbrirImagen;
    // The manual placement on reference points: it receives the record with
    // its starting points and scale and gives it back with the entered ones.
    std::function<void(DatINI&)> ColocacionManual;
};

// Sets up the record's background image. On return Cancelado says whether
// the choice was abandoned and ModoAjuste whether there is an image (1) or not (0).
// An image chosen outside the image folder is refused with a message; the
// record then keeps the image it had (Cancelado false), or has none when it
// had none or its file is missing (Cancelado true).
void CargarImagenFondo(DatINI& Datos, bool& Cancelado, bool Preguntar, bool Elegir, const EntornoImagenFondo& e);
