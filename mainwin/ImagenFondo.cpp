/*
 * Sets up the background image record of a graphic file in place. It may ask whether to use an
 * image, lets the injected chooser pick one and keeps its name relative to the image folder. It
 * then looks for a georeference file beside the image. If that file is read and accepted, the four
 * corners and an asked scale are written and the function returns. Otherwise the points and scales
 * are normalised and handed to the injected manual placement. A copy of the record taken at entry
 * lets a refused choice fall back to the previous image.
 */
#include "mainwin/ImagenFondo.h"

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "raster/ConversionGeo.h"

using defGeneral::FormatoNumero;

namespace {

// Writes the rectangle as four image points in the order (x1,y1), (x1,y2), (x2,y2), (x2,y1), in
// the first column of PuntosX and PuntosY.
void Esquinas(DatINI& d, double x1, double y1, double x2, double y2) {
    d.NumPuntosImagen = 4;
    const double xs[4] = {x1, x1, x2, x2}, ys[4] = {y1, y2, y2, y1};
    for (int i = 0; i < 4; ++i) d.PuntosX[i][0] = xs[i], d.PuntosY[i][0] = ys[i];
}

// The reference scale of an automatic placement, asked until it is valid.
double PideEscala(const DatINI& d) {
    // The starting value is the file's reference scale if it is at least 1, else the adjustment
    // scale if it is at least 1, else 2500.
    const double inicial = d.EscalaRefArchivo >= 1 ? d.EscalaRefArchivo : d.EscalaAjusteImagen >= 1 ? d.EscalaAjusteImagen
                                                                                                     : 2500;
    const std::string defecto = FormatoNumero(inicial, 1, 3);
    for (;;) {
        std::string respuesta;
        double v = 0;
        if (avisos().Entrada("Introduzca el valor para la Escala de referencia.\n(El sistema la utiliza para calcular "
                             "el tamaño de los \n rótulos en pantalla desde su valor en décimas de\n milímetro en el "
                             "papel).",
                             "Escala de referencia", defecto, respuesta)) {
            // A cancelled box, or an answer ValNum cannot hold, leaves v at 0. The range check
            // below rejects that, so the loop repeats until an answer between 0.1 and 10000000 is
            // given.
            try {
                v = defGeneral::ValNum(respuesta);
            } catch (const ErrorSistema&) {
                v = 0;
            }
        }
        if (v >= 0.1 && v <= 10000000) return v;
        avisos().Mensaje("Valor de Escala " + FormatoNumero(v, 1, 3) + " incorrecto. Repita.", vbOKOnly, "");
    }
}

// Whether the record names a background image whose file is in the image folder.
bool TieneImagen(const DatINI& d, const std::string& carpeta) {
    // Only mode 1 records carry an image, and an empty path from RutaEnCarpeta counts as no image.
    if (d.ModoAjuste != 1) return false;
    const std::string ruta = RutaEnCarpeta(carpeta, defGeneral::QuitaBlancos(d.ArchivoImagenFondo));
    return !ruta.empty() && defGeneral::ExisteArchivo(ruta);
}

}  // namespace

void CargarImagenFondo(DatINI& Datos, bool& Cancelado, bool Preguntar, bool Elegir, const EntornoImagenFondo& e) {
    const DatINI antes = Datos;
    Cancelado = false;
    // Bit 0 of Banderas is cleared on every call, before any of the early returns.
    Datos.Banderas &= ~1;
    if (Elegir) {
        if (Preguntar && avisos().Mensaje("¿ Desea utilizar una imagen de Fondo en pantalla ?", vbQuestion + vbYesNo,
                                          e.Titulo) != vbYes) {
            Datos.ModoAjuste = 0;
            return;
        }
        bool cancelado = false;
        const std::string ruta = e.AbrirImagen ? e.AbrirImagen(cancelado) : std::string();
        // A missing chooser is treated the same as a cancellation.
        if (cancelado || !e.AbrirImagen) {
            Cancelado = true;
            avisos().Mensaje("Ha cancelado. Continúa sin imagen de Fondo.", vbInformation, e.Titulo);
            Datos.ModoAjuste = 0;
            return;
        }
        // A chosen path inside the image folder, part by part. One outside
        // it is refused with the reason, and the image the record has stays.
        const std::string relativa = NombreEnCarpeta(e.PathDatImag, ruta);
        if (relativa.empty()) {
            avisos().Mensaje(MensajeFueraDeCarpetaImagenes(e.PathDatImag), vbExclamation, e.Titulo);
            if (TieneImagen(antes, e.PathDatImag)) {
                Datos = antes;
                return;
            }
            Cancelado = true;
            Datos.ModoAjuste = 0;
            return;
        }
        Datos.ArchivoImagenFondo = relativa;
        Datos.ColorFondo = 0;
    }
    Datos.ModoAjuste = 1;
    // GeoAutomatica starts at 0 and is set to 1 only when the georeference file is accepted.
    Datos.GeoAutomatica = 0;
    // A stored name reaching out of the image folder has no georeference.
    const std::string completa = RutaEnCarpeta(e.PathDatImag, defGeneral::QuitaBlancos(Datos.ArchivoImagenFondo));
    const std::string geo = completa.empty() ? std::string() : defGeneral::NombreArchivoGeo(completa);
    if (!geo.empty() && defGeneral::Existe(geo)) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (defGeneral::LeeArchivoCoordenadas(geo, x1, y1, x2, y2)) {
            const int r = avisos().Mensaje(
                "Se detectó un archivo con datos para georreferenciación\nautomática: " + geo + "\nXMin: " +
                    FormatoNumero(x1, 1, 3) + "  YMin: " + FormatoNumero(y1, 1, 3) + "\nXMax: " +
                    FormatoNumero(x2, 1, 3) + "  YMax: " + FormatoNumero(y2, 1, 3) +
                    "\n\n¿Desea utilizarlo?\n\nSi: Georreferenciación automática.\nNo: Georreferenciación manual.\n",
                vbQuestion + vbYesNo, e.Titulo);
            if (r == vbYes) {
                const double v = PideEscala(Datos);
                Datos.GeoAutomatica = 1;
                Datos.EscalaRefArchivo = v;
                Datos.EscalaAjusteImagen = v;
                Esquinas(Datos, x1, y1, x2, y2);
                return;
            }
            // Declining the georeference file still seeds the manual placement with its corners
            // and a scale of 2500, but only for a freshly chosen image. A reloaded image keeps its
            // stored points and scales.
            if (Elegir) {
                Datos.EscalaRefArchivo = 2500;
                Datos.EscalaAjusteImagen = 2500;
                Esquinas(Datos, x1, y1, x2, y2);
            }
        } else {
            avisos().Mensaje("Se detectó un archivo con datos para georreferenciación\nautomática: " + geo +
                                 "\nEste archivo no se pudo leer correctamente.\nSe continua en modo de "
                                 "georreferenciación manual.",
                             vbExclamation, e.Titulo);
        }
    }
    // Fewer than three points count as none. A file scale of at least 1 overrides the adjustment
    // scale, which otherwise falls back to 1000 when below 1: EscalaRefArchivo 0 and
    // EscalaAjusteImagen 0 give 1000.
    if (Datos.NumPuntosImagen < 3) Datos.NumPuntosImagen = 0;
    if (Datos.EscalaRefArchivo >= 1) Datos.EscalaAjusteImagen = Datos.EscalaRefArchivo;
    if (Datos.EscalaAjusteImagen < 1) Datos.EscalaAjusteImagen = 1000;
    if (e.ColocacionManual) e.ColocacionManual(Datos);
    // Whatever scale the manual placement leaves also becomes the file's reference scale.
    Datos.EscalaRefArchivo = Datos.EscalaAjusteImagen;
}
