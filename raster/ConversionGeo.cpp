/*
 * Carries out the georeference conversions through message boxes. Each command works out its file
 * names, then stops with a message at the first failed step. It asks before replacing an existing
 * target, and builds the new text only inside Escribe. Success is reported last. The two pickers
 * give EligeArchivoDialogo a check for each chosen name. The folder command runs ConvertirERSaGEO
 * on every header it lists and gathers the results into one report instead of asking about each
 * file.
 */
#include "raster/ConversionGeo.h"

#include <cstdio>
#include <functional>
#include <vector>

#include "core/base/EleccionArchivo.h"
#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "core/base/TextoRegional.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"
#include "raster/Georreferencia.h"

using defGeneral::ExisteArchivo;
using defGeneral::NombreElegido;

namespace {

// Title used only by the folder command's messages; every other message uses the caller's title.
constexpr const char* TituloCarpetaERS = "Cambio Carpeta ERS a GEO";

// Opening of the ".GEO" and world-file error messages; the file name follows it.
const std::string DatosGeo = "Se detectó un archivo con datos para georreferenciación\nautomática: ";

using defGeneral::TextoGeneral;

// Yes to replacing an existing file (or no file there).
bool PuedeEscribir(const std::string& ruta, const std::string& titulo) {
    // Nothing to replace, so no question is asked.
    if (!ExisteArchivo(ruta)) return true;
    // Only an explicit Yes allows overwriting; any other answer makes the caller stop before
    // anything is computed or written.
    return avisos().Mensaje("Ya existe un archivo " + ruta + "\n¿ Desea sobreescribirlo ?", vbQuestion + vbYesNo,
                            titulo) == vbYes;
}

// Writes the text safely; a value that cannot be written as text, or a failed
// write, leaves the old file and says so.
bool Escribe(const std::string& ruta, const std::function<std::string()>& texto, const std::string& titulo) {
    bool escrito = false;
    try {
        // The text is built inside the try block, so an ErrorSistema thrown while building it
        // counts as a failed write, the same as a false result.
        escrito = EscribeArchivoSeguro(ruta, texto());
    } catch (const ErrorSistema&) {
        escrito = false;
    }
    if (!escrito) avisos().Mensaje("No se pudo crear: " + ruta, vbExclamation, titulo);
    return escrito;
}

}  // namespace

namespace {
// A header chosen and existing; a missing one is told, titled with the program's title.
bool CabeceraElegida(const std::string& tituloDialogo, const std::string& carpetaImag, const std::string& titulo,
                   const std::string& tituloPrograma, std::string& ruta) {
    // A cancel returns false without a message; a chosen path that does not exist gets a message
    // titled with tituloPrograma instead of the window title.
    bool cancelado = false;
    ruta = SeleccionarERS(tituloDialogo, carpetaImag, titulo, cancelado);
    if (cancelado) return false;
    if (ExisteArchivo(ruta)) return true;
    avisos().Mensaje("No se pudo abrir " + ruta, vbOKOnly, tituloPrograma);
    return false;
}
}  // namespace

std::string SeleccionarImagen(const std::string& carpetaImag, const std::string& nombreActual,
                              const std::string& titulo, bool& cancelado) {
    EleccionArchivo e;
    e.dialogo.titulo = "Abrir archivo de imagen";
    e.dialogo.filtro = "Todos los formatos (*.bmp;*.jpg)|*.bmp;*.jpg|Mapa de bits de Windows (*.bmp)|*.bmp"
                       "|Formato JPEG (*.jpg)|*.jpg";
    // With no current name the dialog opens without one; otherwise the current name is joined to
    // the image folder.
    e.dialogo.nombreInicial = nombreActual.empty() ? std::string() : carpetaImag + nombreActual;
    e.dialogo.carpetaInicial = defGeneral::QuitaBarraFinal(carpetaImag);
    e.dialogo.extensionDefecto = "jpg";
    e.titulo = titulo;
    // The check may rewrite ruta: on success it becomes the name relative to carpetaImag, and an
    // empty relative name means the file lies outside that folder.
    e.comprueba = [&](std::string& ruta) {
        const NombreElegido n = defGeneral::CompruebaAbrir(ruta, {"bmp", "jpg"});
        if (n == NombreElegido::NoExiste)
            return AvisoEleccion{defGeneral::MensajeNombre(n, ruta) + "\nDebe seleccionar un archivo existente."};
        if (n != NombreElegido::Valido) return AvisoEleccion{defGeneral::MensajeNombre(n, ruta)};
        const std::string dentro = NombreEnCarpeta(carpetaImag, ruta);
        // This refusal is shown as critical, with Retry and Cancel buttons instead of the default
        // ones.
        if (dentro.empty())
            return AvisoEleccion{MensajeFueraDeCarpetaImagenes(carpetaImag), vbRetryCancel + vbCritical};
        ruta = dentro;
        return AvisoEleccion{};
    };
    return EligeArchivoDialogo(e, cancelado);
}

std::string MensajeFueraDeCarpetaImagenes(const std::string& carpetaImag) {
    return "El Dato de Instalación Subdirectorio para Archivos de Imágenes\nes: " + carpetaImag +
           "\nEl archivo buscado tiene que estar detrás de ese subdirectorio.";
}

std::string SeleccionarERS(const std::string& tituloDialogo, const std::string& carpetaImag,
                           const std::string& titulo, bool& cancelado) {
    EleccionArchivo e;
    e.dialogo.titulo = tituloDialogo;
    e.dialogo.filtro = "Formato ERS (*.ers)|*.ers";
    e.dialogo.carpetaInicial = defGeneral::QuitaBarraFinal(carpetaImag);
    e.dialogo.extensionDefecto = "ers";
    e.titulo = titulo;
    // Only the name and extension are checked here; whether the content is an ER Mapper header is
    // left to IdentificaERS.
    e.comprueba = [](std::string& ruta) {
        const NombreElegido n = defGeneral::CompruebaAbrir(ruta, {"ers"});
        if (n == NombreElegido::NoExiste)
            return AvisoEleccion{defGeneral::MensajeNombre(n, ruta) + "\nDebe seleccionar un Archivo Gráfico existente."};
        if (n != NombreElegido::Valido) return AvisoEleccion{defGeneral::MensajeNombre(n, ruta)};
        return AvisoEleccion{};
    };
    e.identifica = IdentificaERS;
    // Text shown for a file that has the right extension but is not an ER Mapper header.
    e.otroTipo = [](const std::string& ruta) {
        return AvisoEleccion{"El archivo " + ruta + " no es un archivo de cabecera ER Mapper (.ers)."};
    };
    return EligeArchivoDialogo(e, cancelado);
}

void CambioGEOaTFW(const ImagenConversion& imagen, const std::string& titulo) {
    NombresGeorreferencia n;
    // Returns silently when no sibling names can be derived or the image has no pixels, because
    // the world file depends on the pixel dimensions.
    if (!NombresDeImagen(imagen.Ruta, n) || imagen.Ancho <= 0 || imagen.Alto <= 0) return;
    if (!ExisteArchivo(n.GEO)) {
        avisos().Mensaje("No se encontró el archivo " + n.GEO, vbExclamation, titulo);
        return;
    }
    ExtensionGeo e;
    // The ".GEO" must exist and be readable before the operator is asked about replacing the
    // ".TFW".
    if (!defGeneral::LeeArchivoCoordenadas(n.GEO, e.XMin, e.YMin, e.XMax, e.YMax)) {
        avisos().Mensaje(DatosGeo + n.GEO + "\nEste archivo no se pudo leer correctamente.", vbExclamation, titulo);
        return;
    }
    if (!PuedeEscribir(n.TFW, titulo)) return;
    // The world file is computed from the extent and the pixel count, so it only fits an image of
    // this width and height.
    const ArchivoMundo m = MundoDeGeo(e, imagen.Ancho, imagen.Alto);
    if (!Escribe(n.TFW, [&] { return TextoArchivoTFW(m); }, titulo)) return;
    avisos().Mensaje("Ok: Nuevo Archivo.TFW: " + n.TFW +
                         "\n\nNOTA: El Archivo.TFW es dependiente de la resolución de la\n"
                         "      imagen en pixeles. Si la modifica ya no será válido.",
                     vbInformation, titulo);
}

void CambioTFWaGEO(const ImagenConversion& imagen, const std::string& titulo) {
    NombresGeorreferencia n;
    if (!NombresDeImagen(imagen.Ruta, n) || imagen.Ancho <= 0 || imagen.Alto <= 0) return;
    std::string lista, usado;
    int encontrados = 0;
    // Candidates are checked in the order TFW, SDW, JGW, and the last existing one wins; with TFW
    // and JGW both present, usado is JGW and the list names both.
    for (const std::string* r : {&n.TFW, &n.SDW, &n.JGW}) {
        if (!ExisteArchivo(*r)) continue;
        lista += *r + "\n";
        usado = *r;
        ++encontrados;
    }
    if (encontrados == 0) {
        avisos().Mensaje("No se encontró el archivo " + n.TFW + "\ntampoco " + n.JGW + "\ntampoco " + n.SDW + "\n",
                         vbExclamation, titulo);
        return;
    }
    // Several candidates only produce a notice; the conversion goes on with the chosen one.
    if (encontrados > 1)
        avisos().Mensaje("Se encontraron los siguientes archivos: \n" + lista + "\nSe utilizará el archivo: \n" + usado,
                         vbInformation, titulo);
    ArchivoMundo m;
    // A file that cannot be read, or with fewer than six lines, has no valid values.
    const ValidezMundo v = LeeArchivoMundo(usado, m) ? CompruebaMundo(m) : ValidezMundo::Invalida;
    if (v == ValidezMundo::Invalida) {
        avisos().Mensaje(DatosGeo + usado + "\nEste archivo contiene valores inválidos.", vbExclamation, titulo);
        return;
    }
    // A world file with rotation terms is refused, because a ".GEO" has no way to hold rotation.
    if (v == ValidezMundo::Rotacion) {
        avisos().Mensaje(DatosGeo + usado +
                             "\nEste archivo contiene parámetros de rotación.\nEs incompatible con los archivos .GEO",
                         vbExclamation, titulo);
        return;
    }
    if (!PuedeEscribir(n.GEO, titulo)) return;
    // The extent is rebuilt from the world file and the image's pixel size.
    const ExtensionGeo e = GeoDeMundo(m, imagen.Ancho, imagen.Alto);
    if (!Escribe(n.GEO, [&] { return TextoArchivoGeo(e); }, titulo)) return;
    avisos().Mensaje("Ok: Nuevo Archivo.GEO: " + n.GEO + "\n", vbInformation, titulo);
}

void CambioERSaGEO(const std::string& carpetaImag, const std::string& titulo, const std::string& tituloPrograma) {
    std::string ruta;
    if (!CabeceraElegida("Seleccione el archivo .ERS", carpetaImag, titulo, tituloPrograma, ruta)) return;
    const CabeceraERS c = LeeCabeceraERS(ruta);
    ExtensionGeo e;
    // An empty fallo means the header was accepted and e holds its extent.
    std::string fallo = CompruebaCabeceraERS(c, e);
    const std::string geo = defGeneral::NombreArchivoGeo(ruta, ".GEO");
    // A missing ".GEO" name becomes the failure only when the header itself passed, so a header
    // fault is reported first.
    if (fallo.empty() && geo.empty()) fallo = "Nombre de archivo no válido";
    if (!fallo.empty()) {
        avisos().Mensaje(TextoRechazoERS(ruta, fallo), vbExclamation, titulo);
        return;
    }
    // Rotation is only a warning; the ".GEO" is still written without it.
    const std::string rotacion = TextoRotacionERS(ruta, c);
    if (!rotacion.empty()) avisos().Mensaje(rotacion, vbExclamation, titulo);
    if (!PuedeEscribir(geo, titulo)) return;
    if (!Escribe(geo, [&] { return TextoArchivoGeo(e); }, titulo)) return;
    // The report shows the header values that were read, next to the XMax and YMin derived from
    // them.
    avisos().Mensaje(ruta + "\n\nXdimension (Resolución X) : " + TextoGeneral(*c.Xdimension) +
                         "\nYdimension (Resolución Y) : " + TextoGeneral(*c.Ydimension) +
                         "\nNrOfCellsPerLine (Pixeles X) : " + TextoGeneral(*c.NrOfCellsPerLine) +
                         "\nNrOfLines (Pixeles Y) : " + TextoGeneral(*c.NrOfLines) +
                         "\nEastings (XMin) : " + TextoGeneral(*c.Eastings) +
                         "\nNorthings (YMax) : " + TextoGeneral(*c.Northings) +
                         "\n\nXMax (Calculado) : " + TextoGeneral(e.XMax) +
                         "\nYMin (Calculado) : " + TextoGeneral(e.YMin) + "\n\nOk: Nuevo Archivo.GEO:\n" + geo,
                     vbInformation, titulo);
}

namespace {
// Removes the ".GEO" beside a header (an existing one, whatever the case of
// its letters); the report's line about it, "" when there was none.
std::string BorraGeoAnterior(const std::string& cabecera) {
    // Returns "" when no ".GEO" name can be formed, or when no regular file of that name exists; a
    // folder of that name is left alone.
    const std::string geo = defGeneral::NombreArchivoGeo(cabecera, ".GEO");
    if (geo.empty()) return {};
    const EstadoEntrada e = archivos().Estado(geo, false);
    if (!e.Existe() || e.EsCarpeta()) return {};
    if (!archivos().BorraArchivo(geo)) return "No se pudo borrar el archivo .GEO anterior: " + geo + "\n";
    return "Se borró el archivo .GEO anterior: " + geo + "\n";
}
}  // namespace

void CambioCarpetaERSaGEO(const std::string& carpetaImag, const std::string& titulo,
                          const std::string& tituloPrograma) {
    // The whole batch runs only after OK; closing or cancelling this notice ends the command.
    if (avisos().Mensaje("A continuación seleccione uno de los archivos .ERS de\n"
                         "la carpeta en la que se van a transformar todos sus\n"
                         "archivos .ERS a archivos .GEO con igual nombre.\n"
                         "(Si ya existe el archivo .GEO, lo sustituirá).\n",
                         vbInformation + vbOKCancel, TituloCarpetaERS) != vbOK)
        return;
    std::string ruta;
    if (!CabeceraElegida("Seleccione la CARPETA de archivos .ERS", carpetaImag, titulo, tituloPrograma, ruta)) return;
    std::string carpeta, nombre, extension;
    // A path that cannot be split into folder, name and extension only beeps, with no message.
    if (!defGeneral::DivideRutaUltimoPunto(ruta, carpeta, nombre, extension)) {
        avisos().Pitido();
        return;
    }
    std::vector<std::string> nombres;
    std::vector<bool> esCarpeta;
    // The folder comes from the chosen header; n counts the entries in both vectors, which run in
    // parallel.
    const std::int32_t n = defGeneral::ListaArchivosCarpeta(carpeta + "/*.ers", nombres, esCarpeta);
    if (n == 0) {
        avisos().Mensaje("No se encontraron archivos .ERS", vbExclamation, TituloCarpetaERS);
        return;
    }
    std::string informe = "Cambio Carpeta ERS a GEO.\nCarpeta: " + carpeta + "\n";
    for (std::int32_t i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Folders matching the pattern are skipped without a line in the report.
        if (esCarpeta[k]) continue;
        const std::string archivo = carpeta + "/" + nombres[k];
        // A name of four characters or fewer, such as ".ers" alone, cannot have a base name and is
        // reported as not transformed.
        if (!ExisteArchivo(archivo) || nombres[k].size() < 5) {
            informe += "\nNo se pudo transformar el archivo " + archivo + "\n";
            continue;
        }
        informe += "\n>>> " + nombres[k] + "\n";
        std::string geo;
        // ConvertirERSaGEO adds its own report text and gives the written ".GEO" path in geo.
        informe += ConvertirERSaGEO(archivo, geo);
        // A refused header leaves no ".GEO": one left from before would
        // place its image where the header no longer says.
        if (geo.empty()) informe += BorraGeoAnterior(archivo);
    }
    // A single message at the end reports every file, whatever happened to each.
    avisos().Mensaje(informe, vbOKOnly, TituloCarpetaERS);
}
