#pragma once
// The reference digital image of the main window: Ver > "&Imagen digital de
// referencia..." (and the "ImagenRef" button) with the dialog's actions, the
// image set, removed and brought back when a file opens, the rotation rule,
// the lists of reference images (Herramientas > "Listas de Imágenes
// &Digitales de Referencia...", the image for the current view), the "VsI"
// switch and the ".geo" written with the displacement.
#include <cstdint>
#include <string>

class MarcoPrincipal;
class TablaComandos;
struct SesionPrincipal;

void RegistraComandosIDRef(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m);

void mnuVerIDRef_Click(SesionPrincipal& s, MarcoPrincipal& m);
// Makes the image at `ruta` (a full path under the image folder; otherwise
// the image chooser) the reference image; `ok` when it ends up set.
void ActivarIDRef(SesionPrincipal& s, MarcoPrincipal& m, const std::string& ruta, bool& ok);
void QuitarIDRef(SesionPrincipal& s, MarcoPrincipal& m);
void RestaurarIDRef(SesionPrincipal& s, MarcoPrincipal& m, std::int32_t modo, const std::string& nombre, double dx, double dy);
// Whether the document's rotation allows a reference image (it may offer to cancel it).
bool ReglaGiro(SesionPrincipal& s, MarcoPrincipal& m);

void mnuHerramientasListasIDRef_Click(SesionPrincipal& s, MarcoPrincipal& m);
// The round trip with the list editor; returns at once while it is up.
void DialogoListasIDRef(SesionPrincipal& s, MarcoPrincipal& m, bool directo, const std::string& lista, std::string& imagen, double& x0,
                        double& y0);
// The image of the list that suits the centre of the current view ("" for none).
std::string ImagenZoomActual(SesionPrincipal& s, MarcoPrincipal& m, const std::string& lista);

void ConmutarImagenRef(SesionPrincipal& s, MarcoPrincipal& m);
// Writes the displaced ".geo"; true when the image was set again from it.
bool CrearGeoDesplazado(SesionPrincipal& s, MarcoPrincipal& m);
