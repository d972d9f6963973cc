#pragma once
// Registers the image windows of raster/ventanas under their keys in the
// window registry: the georeference conversion window "frmVondTFW", the
// image chooser "frmAbrirImag" and the graphic window's reference image
// "IDRef".
void RegistraVentanasImagenes();
