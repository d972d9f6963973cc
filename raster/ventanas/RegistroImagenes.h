#pragma once
// Registers the image windows of raster/ventanas under their keys in the
// window registry: the georeference conversion window "frmVondTFW", the
// image chooser "frmAbrirImag", the graphic window's reference image
// "IDRef" and the main window's image window "frmImag".
void RegistraVentanasImagenes();
