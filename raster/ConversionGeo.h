#pragma once
// The commands of the georeference conversion window, without the window:
// choosing an image inside the image folder or an ER Mapper header, the
// conversions between an image's ".GEO" and its world files, and the
// conversion of one header or of a folder of headers into ".GEO" files.
// Every question and message goes through avisos(), titled `titulo` (the
// window's caption) unless said otherwise; lines are joined with "\n".
#include <cstdint>
#include <string>

// The loaded image as the conversions need it.
struct ImagenConversion {
    std::string Ruta;  // full path
    std::int32_t Ancho = 0, Alto = 0;  // pixels
};

// The image open dialog, in a loop until a name is chosen or the operator
// cancels: the file must exist, end in ".bmp" or ".jpg" (any case) and lie
// inside the image folder `carpetaImag` (its rule: NombreEnCarpeta). Returns
// the name relative to the folder, or "" with `cancelado` set.
std::string SeleccionarImagen(const std::string& carpetaImag, const std::string& nombreActual,
                              const std::string& titulo, bool& cancelado);
// What an image chosen outside the image folder `carpetaImag` is told: the
// folder, and that the image has to lie in it.
std::string MensajeFueraDeCarpetaImagenes(const std::string& carpetaImag);
// The open dialog of one ".ers" header, in any folder: its full path, or ""
// with `cancelado` set.
std::string SeleccionarERS(const std::string& tituloDialogo, const std::string& carpetaImag,
                           const std::string& titulo, bool& cancelado);

// ".GEO" to ".TFW", and the image's world file (".JGW" over ".SDW" over
// ".TFW") to ".GEO". An existing target is replaced after Yes, and only when
// the new file is written; a failed write says "No se pudo crear: ".
void CambioGEOaTFW(const ImagenConversion& imagen, const std::string& titulo);
void CambioTFWaGEO(const ImagenConversion& imagen, const std::string& titulo);

// One chosen header into its ".GEO", with its questions and report;
// `tituloPrograma` titles the "No se pudo abrir" message.
void CambioERSaGEO(const std::string& carpetaImag, const std::string& titulo, const std::string& tituloPrograma);
// Every ".ers" of the folder of a chosen header, without questions, with one
// report at the end.
void CambioCarpetaERSaGEO(const std::string& carpetaImag, const std::string& titulo,
                          const std::string& tituloPrograma);
