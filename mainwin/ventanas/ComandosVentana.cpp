// The Ventana menu: the arrangement of the child windows; the maximise button.
#include "mainwin/ventanas/ComandosVentana.h"

#include "mainwin/ventanas/ComandosPrincipales.h"
#include <QMdiArea>
#include <QMdiSubWindow>

#include "platform/Sistema.h"

namespace {

// Each arrangement needs both a graphic window and Dat. Pending events are processed before the
// area is rearranged, and focus then goes back to the graphic window.
void mnuWindowCascade_Click(frmVondMain& m) {
    if (!m.fGraf || !m.Dat) return;
    sistema().ProcesaEventos();
    m.mdiArea->cascadeSubWindows();
    m.fGraf->setFocus();
}

void mnuWindowTileHorizontal_Click(frmVondMain& m) {
    if (!m.fGraf || !m.Dat) return;
    sistema().ProcesaEventos();
    // Mosaico takes false here and true in the vertical handler.
    m.Mosaico(false);
    m.fGraf->setFocus();
}

void mnuWindowTileVertical_Click(frmVondMain& m) {
    if (!m.fGraf || !m.Dat) return;
    sistema().ProcesaEventos();
    m.Mosaico(true);
    m.fGraf->setFocus();
}

}  // namespace

void RegistraComandosVentana(TablaComandos& t, frmVondMain& m) {
    using K = ClaseComando;
    t.Registra({.Nombre = "mnuWindow", .Lugar = 100, .Texto = "Ve&ntana", .Clase = K::Menu});
    t.Registra({.Nombre = "mnuWindowCascade", .Padre = "mnuWindow", .Lugar = 10, .Texto = "Casca&da", .Accion = [&m] {
                    mnuWindowCascade_Click(m);
                }});
    t.Registra({.Nombre = "mnuWindowTileHorizontal",
                .Padre = "mnuWindow",
                .Lugar = 20,
                .Texto = "Mosaico &horizontal",
                .Accion = [&m] { mnuWindowTileHorizontal_Click(m); }});
    t.Registra({.Nombre = "mnuWindowTileVertical",
                .Padre = "mnuWindow",
                .Lugar = 30,
                .Texto = "Mosaico &vertical",
                .Claves = {"MosaicV"},
                .Accion = [&m] { mnuWindowTileVertical_Click(m); }});
    // Does nothing when there is no graphic window, it has no parent, or that parent is already
    // maximised. Otherwise it maximises the area's active subwindow, if there is one.
    t.RegistraBoton("Maximiz", [&m] {
        if (!m.fGraf || !m.fGraf->parentWidget() || m.fGraf->parentWidget()->isMaximized()) return;
        sistema().ProcesaEventos();
        if (QMdiSubWindow* activa = m.mdiArea->activeSubWindow()) activa->showMaximized();
    });
}
