#pragma once
// Registers the image windows of raster/ventanas under their keys in the
// window registry: the georeference conversion window "frmVondTFW", the
// image chooser "frmAbrirImag", the graphic window's reference image
// "IDRef", the main window's image window "frmImag", its reference and
// background image dialogs "frmIDRef" and "frmIDFondo" and its image folder
// dialog "frmDatImag".
void RegistraVentanasImagenes();

class Impresora;
// Registers the editor of the reference image lists "frmListIDRef", which
// prints on `impresora`.
void RegistraVentanaListasIDRef(Impresora* impresora);
