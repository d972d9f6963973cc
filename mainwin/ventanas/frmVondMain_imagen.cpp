// The background image of a graphic file, as the main window sets it up:
// the image chooser, the ".geo" placement and the reference-point window.
#include "core/estado/PuntosReferencia.h"
#include "mainwin/ImagenFondo.h"
#include "mainwin/ventanas/VentanasAjuste.h"
#include "mainwin/ventanas/frmVondMain.h"
#include "platform/Avisos.h"

// Fills an EntornoImagenFondo with the image folder, the window title and two callbacks, and
// passes it with the caller's flags to the free ::CargarImagenFondo.
void frmVondMain::CargarImagenFondo(DatINI& Datos, bool& Cancelado, bool Preguntar, bool Elegir) {
    EntornoImagenFondo e;
    e.PathDatImag = Rutas.PathDatImag;
    e.Titulo = windowTitle().toStdString();
    e.AbrirImagen = [this](bool& cancelado) {
        DialogoArchivo d;
        d.titulo = "Imagen de Fondo en pantalla";
        d.filtro = "Imágenes|*.bmp;*.jpg|Todos los archivos|*.*";
        d.carpetaInicial = Rutas.PathDatImag;
        const std::string ruta = avisos().AbrirArchivo(d);
        // An empty path from the file dialog is taken as a cancel.
        cancelado = ruta.empty();
        return ruta;
    };
    // Read once before loading; the condition given to the wait below holds while no file was open
    // at the start or a file is still open.
    const bool habiaArchivo = HayArchivo();
    e.ColocacionManual = [this, habiaArchivo](DatINI& d) {
        try {
            // The graphic window's state is stored with its reference points first; an
            // ErrorSistema is swallowed, any other error is reported, and the placement goes on
            // either way.
            if (fGraf) Estado = fGraf->Motor().valEstado();
            ::GuardarPuntosRef(Estado.PuntosRef);
        } catch (const ErrorSistema&) {
        } catch (...) {
            AvisaErrorInesperado(windowTitle().toStdString());
        }
        EBarMensaje("Puntos de referencia para el ajuste de la imagen de Fondo en pantalla");
        EsperaRaster = true;
        // A failed wait beeps only when the frmVondRaster window is not registered.
        if (!::EsperaPuntosReferencia(d, TextoFamilia, [this, habiaArchivo] { return !habiaArchivo || HayArchivo(); }) &&
            !Ventanas::Registrada(Ventanas::frmVondRaster))
            avisos().Pitido();
        EsperaRaster = false;
        EBarMensajeDefecto();
    };
    ::CargarImagenFondo(Datos, Cancelado, Preguntar, Elegir, e);
}
