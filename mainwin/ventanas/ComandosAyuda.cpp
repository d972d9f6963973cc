// The Ayuda menu: the help documents, the sketch references and the about
// window.
#include "mainwin/ventanas/ComandosAyuda.h"

#include <QApplication>
#include "core/base/defGeneral.h"
#include "mainwin/ventanas/frmVerContenido.h"
#include "mainwin/ventanas/frmVondAcerca.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"
#include "sketch/defCroquis.h"
#include "mainwin/ventanas/ComandosPrincipales.h"

namespace {

// Shows the document at ruta in a modal viewer that uses the main window's printer, icon and
// family text. An empty path or a missing file only beeps. An ErrorSistema is swallowed silently,
// and any other exception is reported under the main window's title.
void MuestraDocumento(frmVondMain& m, const std::string& ruta) {
    if (ruta.empty() || !defGeneral::ExisteArchivo(ruta)) {
        avisos().Pitido();
        return;
    }
    try {
        frmVerContenido v(m.valImpresora(), nullptr);
        v.setWindowIcon(m.windowIcon());
        v.valCopyRight(m.TextoFamilia);
        // A file that cannot be read (or is too long to be a document) beeps as a missing one.
        if (!v.valNombreArchivo(ruta)) {
            avisos().Pitido();
            return;
        }
        // The viewer is a local object, so it stays open until exec returns and is destroyed when
        // the try block ends.
        v.exec();
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado(m.windowTitle().toStdString());
    }
}

// The three document commands differ only in which path of the main window they show, so each gets
// the same beep, viewer and error handling.
void mnuAyudaTemas_Click(frmVondMain& m) { MuestraDocumento(m, m.PathManual); }

void mnuAyudaHistorico_Click(frmVondMain& m) { MuestraDocumento(m, m.PathHistorico); }

void mnuAyudaArchivoNuevo_Click(frmVondMain& m) { MuestraDocumento(m, m.PathAyudaNuevo); }

// The references that sketch centroids may carry, in a fixed-pitch font so
// that the listing's columns line up.
void mnuAyudaReferencias_Click(frmVondMain& m) {
    // The listing is built from the fixed arguments shown here and goes into the main window's
    // text panel, not into a dialog.
    const std::string listado =
        defCroquis::ListadoCodificacionCentroides(defCroquis::NormasDesconocidas, m.TextoFamilia, "GN");
    // Events are processed after the panel is made visible and again at the end, so the panel can
    // appear before it is filled and repaint after it.
    m.TextVisible(true);
    sistema().ProcesaEventos();
    m.TextFont("Courier New", 9, false);
    m.TextNuevo(m.TextoFamilia + "\r\n\r\n" + listado);
    m.TextInicio();
    sistema().ProcesaEventos();
}

void mnuAyudaAcerca_Click(frmVondMain& m) {
    // The wait cursor covers only the dialog's construction and Carga; it is restored before exec
    // so the modal window has a normal cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    sistema().ProcesaEventos();
    frmVondAcerca a(&m);
    a.valCopyRight(m.TextoFamilia);
    a.valCopyVond(m.TextoCopyVond);
    a.valFileEXE(m.PathPrograma);
    a.valSoloConsulta(m.ModoSoloConsulta);
    a.Carga();
    QApplication::restoreOverrideCursor();
    a.setWindowIcon(m.windowIcon());
    a.exec();
}

}  // namespace

// Lugar orders the entries under mnuAyuda. Pruebas and Archivo Nuevo are registered hidden, and
// Pruebas is given no action here.
void RegistraComandosAyuda(TablaComandos& t, frmVondMain& m) {
    using K = ClaseComando;
    t.Registra({.Nombre = "mnuAyuda", .Lugar = 110, .Texto = "Ay&uda", .Clase = K::Menu});
    t.Registra(
        {.Nombre = "mnuAyudaPruebas", .Padre = "mnuAyuda", .Lugar = 10, .Texto = "Pruebas...", .Visible = false});
    t.Registra({.Nombre = "mnuAyudaTemas", .Padre = "mnuAyuda", .Lugar = 20, .Texto = "&Contenido...", .Accion = [&m] {
                    mnuAyudaTemas_Click(m);
                }});
    t.Registra({.Nombre = "mnuAyudaHistorico",
                .Padre = "mnuAyuda",
                .Lugar = 30,
                .Texto = "&Histórico de mejoras...",
                .Accion = [&m] { mnuAyudaHistorico_Click(m); }});
    t.Registra({.Nombre = "mnuAyudaArchivoNuevo",
                .Padre = "mnuAyuda",
                .Lugar = 40,
                .Texto = "Archivo &Nuevo...",
                .Accion = [&m] { mnuAyudaArchivoNuevo_Click(m); },
                .Visible = false});
    t.Registra({.Nombre = "mnuAyudaReferencias",
                .Padre = "mnuAyuda",
                .Lugar = 50,
                .Texto = "&Referencias de Subparcela...",
                .Accion = [&m] { mnuAyudaReferencias_Click(m); }});
    t.Registra({.Nombre = "mnuAyudaAcerca", .Padre = "mnuAyuda", .Lugar = 60, .Texto = "&Acerca de...", .Accion = [&m] {
                    mnuAyudaAcerca_Click(m);
                }});
}
