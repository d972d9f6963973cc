// The Ayuda menu: the help documents, the sketch references and the about
// window.
#include "mainwin/ordenes/ComandosAyuda.h"

#include "core/base/ErrorSistema.h"
#include "core/base/RegistroVentanas.h"
#include "core/base/defGeneral.h"
#include "mainwin/DialogosPrincipales.h"
#include "platform/Avisos.h"
#include "sketch/defCroquis.h"

namespace {

// Beeps and returns when the path is empty or names no existing file. Otherwise it creates the
// document viewer with the frame as owner, gives it the family text and the path, and shows it.
void MuestraDocumento(SesionPrincipal& s, MarcoPrincipal& m, const std::string& ruta) {
    if (ruta.empty() || !defGeneral::ExisteArchivo(ruta)) {
        avisos().Pitido();
        return;
    }
    // An ErrorSistema ends the command with no message. Any other exception is reported by
    // AvisaErrorInesperado under the frame's caption.
    try {
        // The viewer is held by a unique_ptr, so it is destroyed when the try block ends, after
        // Muestra has returned.
        std::unique_ptr<VisorDocumento> v = Ventanas::Crea(Ventanas::frmVerContenido, m.Propietario());
        // If no viewer could be created, the command beeps exactly as it does for a missing file.
        if (!v) return avisos().Pitido();
        v->valCopyRight(s.TextoFamilia);
        // A file that cannot be read (or is too long to be a document) beeps as a missing one.
        if (!v->valNombreArchivo(ruta)) {
            avisos().Pitido();
            return;
        }
        v->Muestra();
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado(m.Titulo());
    }
}

// The references that sketch centroids may carry, in a fixed-pitch font so
// that the listing's columns line up.
void mnuAyudaReferencias_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    // The listing is built for defCroquis::NormasDesconocidas. The family text is passed in and is
    // also set above it as a heading.
    const std::string listado =
        defCroquis::ListadoCodificacionCentroides(defCroquis::NormasDesconocidas, s.TextoFamilia, "GN");
    // The text panel is made visible before its font and contents are set.
    m.TextVisible(true);
    Y();
    m.TextFont("Courier New", 9, false);
    // The panel receives the family text, then a blank line, then the listing.
    m.TextNuevo(s.TextoFamilia + "\r\n\r\n" + listado);
    m.TextInicio();
    Y();
}

// The dialog is built and loaded inside a block that holds a Reloj on the frame, so the Reloj ends
// before the dialog is shown.
void mnuAyudaAcerca_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    std::unique_ptr<DialogoAcerca> a;
    {
        Reloj reloj(m);
        Y();
        a = Ventanas::Crea(Ventanas::frmVondAcerca, m.Propietario());
        if (a) {
            a->valCopyRight(s.TextoFamilia);
            a->valCopyVond(s.TextoCopyVond);
            a->valFileEXE(s.PathPrograma);
            a->valSoloConsulta(s.ModoSoloConsulta);
            a->Carga();
        }
    }
    // If no dialog was created, the command beeps and nothing is shown.
    if (!a) return avisos().Pitido();
    a->Muestra();
}

}  // namespace

// Registers the Ayuda menu at place 110 with five entries at places 10 to 60. Pruebas and Archivo
// Nuevo are registered hidden, and Pruebas has no action. Every lambda keeps s and m by reference,
// so both must outlive the table.
void RegistraComandosAyuda(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m) {
    using K = ClaseComando;
    t.Registra({.Nombre = "mnuAyuda", .Lugar = 110, .Texto = "Ay&uda", .Clase = K::Menu});
    t.Registra(
        {.Nombre = "mnuAyudaPruebas", .Padre = "mnuAyuda", .Lugar = 10, .Texto = "Pruebas...", .Visible = false});
    t.Registra({.Nombre = "mnuAyudaTemas", .Padre = "mnuAyuda", .Lugar = 20, .Texto = "&Contenido...", .Accion = [&s, &m] {
                    MuestraDocumento(s, m, s.PathManual);
                }});
    t.Registra({.Nombre = "mnuAyudaHistorico",
                .Padre = "mnuAyuda",
                .Lugar = 30,
                .Texto = "&Histórico de mejoras...",
                .Accion = [&s, &m] { MuestraDocumento(s, m, s.PathHistorico); }});
    t.Registra({.Nombre = "mnuAyudaArchivoNuevo",
                .Padre = "mnuAyuda",
                .Lugar = 40,
                .Texto = "Archivo &Nuevo...",
                .Accion = [&s, &m] { MuestraDocumento(s, m, s.PathAyudaNuevo); },
                .Visible = false});
    t.Registra({.Nombre = "mnuAyudaReferencias",
                .Padre = "mnuAyuda",
                .Lugar = 50,
                .Texto = "&Referencias de Subparcela...",
                .Accion = [&s, &m] { mnuAyudaReferencias_Click(s, m); }});
    t.Registra({.Nombre = "mnuAyudaAcerca", .Padre = "mnuAyuda", .Lugar = 60, .Texto = "&Acerca de...", .Accion = [&s, &m] {
                    mnuAyudaAcerca_Click(s, m);
                }});
}
