// The attribute commands of the Dibujo menu and the MUC style buttons.
#include "mainwin/ventanas/ComandosAtributos.h"

#include <QAction>

#include "attributes/ventanas/frmEstiloMUCAct.h"
#include "mainwin/ventanas/ComandosPrincipales.h"
#include "platform/Avisos.h"

namespace {

enum { tbToolBar2 = 1 };

// Declared ahead because both style commands call it once a style has been applied.
void mnuDibujoCambiarAtributos_Click(frmVondMain& m);

// The style commands need an open file in Modo Dibujo/Edición; otherwise
// the buttons go off and one beep sounds.
bool PuertaEstiloMUC(frmVondMain& m) {
    if (m.HayArchivo() && !m.ModoVisualizacion) return true;
    m.DesactivarBotonesEstiloMUC();
    avisos().Pitido();
    sistema().ProcesaEventos();
    return false;
}

// A style button is refused while a selection or marks exist. Otherwise the style goes through
// Despacho, and when that returns true the attribute command follows and the buttons are
// synchronised again.
void SeleccionarEstiloMUC(frmVondMain& m, std::int16_t nEstilo) {
    if (!PuertaEstiloMUC(m)) return;
    bool seleccion = false;
    Paso([&] { seleccion = m.Dat->HaySeleccion() || m.Dat->HayMarcas(); });
    if (seleccion) {
        // The click is undone: the buttons show the style in force.
        if (m.Boton(tbToolBar2, "D2UR")->isEnabled()) m.ActualizarBotonesEstiloMUC();
        avisos().Pitido();
        return;
    }
    const bool muc = m.Despacho().AplicaEstiloElegido(nEstilo);
    sistema().ProcesaEventos();
    if (muc) {
        Paso([&] { mnuDibujoCambiarAtributos_Click(m); });
        m.ActualizarBotonesEstiloMUC();
    }
}

// Unlike the buttons, this command is blocked only by a selection, not by marks. If the dialog
// step does not set it, nEstilo keeps the current EstiloMUC, which is then applied again.
void mnuDibujoCambiarEstilo_Click(frmVondMain& m) {
    if (!PuertaEstiloMUC(m)) return;
    bool seleccion = false;
    Paso([&] { seleccion = m.Dat->HaySeleccion(); });
    if (seleccion) {
        avisos().Pitido();
        return;
    }
    m.EBarMensaje("Estilo centroides MUC.");
    std::int16_t nEstilo = m.EstiloMUC;
    Paso([&] {
        frmEstiloMUCAct d(&m);
        d.valCopyRight(m.TextoFamilia);
        d.PonerEstilo(m.EstiloMUC);
        d.setWindowIcon(m.windowIcon());
        d.exec();
        nEstilo = d.LeerEstilo();
    });
    Paso([&] { RefrescaEstado(m); });
    const bool muc = m.Despacho().AplicaEstiloElegido(nEstilo);
    m.EBarMensajeDefecto();
    sistema().ProcesaEventos();
    if (muc) {
        Paso([&] { mnuDibujoCambiarAtributos_Click(m); });
        m.ActualizarBotonesEstiloMUC();
    }
}

// In ModoVisualizacion it triggers mnuInfoGeneral, and with a selection it triggers
// mnuModificarAtributos. Otherwise it clears common state twice, cancels the engine's operation
// and starts CambiarAtributos.
void mnuDibujoCambiarAtributos_Click(frmVondMain& m) {
    auto lanza = [&m](const char* entrada) {
        // A missing entry is skipped without a beep.
        if (QAction* a = m.Entrada(entrada)) a->trigger();
    };
    if (m.ModoVisualizacion) {
        // The general information of the file, as its own entry shows it.
        lanza("mnuInfoGeneral");
        return;
    }
    if (!m.HayArchivo()) {
        avisos().Pitido();
        return;
    }
    bool seleccion = false;
    Paso([&] { seleccion = m.Dat->HaySeleccion(); });
    if (seleccion) {
        lanza("mnuModificarAtributos");
        return;
    }
    Paso([&] { m.AnularComun(); });
    Paso([&] { m.AnularComun(); });
    if (frmZorvi* g = m.fGraf.data()) {
        Paso([&] { g->Motor().Cancela(); });
        Paso([&] { g->Motor().CambiarAtributos(); });
    }
}

}  // namespace

void RegistraComandosAtributos(TablaComandos& t, frmVondMain& m) {
    t.Registra({.Nombre = "mnuDibujoCambiarAtributos",
                .Padre = "mnuDibujo",
                .Lugar = 180,
                .Texto = "Cambiar &atributos...",
                .Atajo = "F4",
                .Claves = {"Atributos"},
                .Accion = [&m] { mnuDibujoCambiarAtributos_Click(m); }});
    t.Registra({.Nombre = "mnuDibujoCambiarEstilo",
                .Padre = "mnuDibujo",
                .Lugar = 190,
                .Texto = "&Estilo centroides MUC",
                .Atajo = "Ctrl+Shift+F2",
                .Accion = [&m] { mnuDibujoCambiarEstilo_Click(m); }});
    // The D2LB button reads m.EstiloMUCLibre at click time, since the lambda captures m by
    // reference.
    t.RegistraBoton("D2UR", [&m] { SeleccionarEstiloMUC(m, 22); });
    t.RegistraBoton("D2RU", [&m] { SeleccionarEstiloMUC(m, 33); });
    t.RegistraBoton("D2LB", [&m] { SeleccionarEstiloMUC(m, m.EstiloMUCLibre); });
}
