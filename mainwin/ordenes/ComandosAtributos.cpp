// The attribute commands of the Dibujo menu and the MUC style buttons.
#include "mainwin/ordenes/ComandosAtributos.h"

#include "attributes/DialogoEstiloMUC.h"
#include "core/base/RegistroVentanas.h"
#include "graphic/MotorZorvi.h"
#include "mainwin/ordenes/Ordenes.h"
#include "platform/Avisos.h"

namespace {

// The toolbar number passed to BotonActivo when the D2UR button is checked.
enum { tbToolBar2 = 1 };

// Declared here because both style commands call it before it is defined.
void mnuDibujoCambiarAtributos_Click(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m);

// The style commands need an open file in Modo Dibujo/Edición; otherwise
// the buttons go off and one beep sounds.
bool PuertaEstiloMUC(SesionPrincipal& s, MarcoPrincipal& m) {
    // The style commands pass only when a file is open and ModoVisualizacion is off; otherwise the
    // buttons are disabled, a beep sounds and pending events are handled.
    if (s.HayArchivo() && !s.ModoVisualizacion) return true;
    m.DesactivarBotonesEstiloMUC();
    avisos().Pitido();
    sistema().ProcesaEventos();
    return false;
}

void SeleccionarEstiloMUC(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m, std::int16_t nEstilo) {
    if (!PuertaEstiloMUC(s, m)) return;
    bool seleccion = false;
    // A selection or marks in the document block the style change.
    Paso([&] { seleccion = s.Dat->HaySeleccion() || s.Dat->HayMarcas(); });
    if (seleccion) {
        // The click is undone: the buttons show the style in force.
        if (m.BotonActivo(tbToolBar2, "D2UR")) m.ActualizarBotonesEstiloMUC();
        avisos().Pitido();
        return;
    }
    // The attribute command runs only when AplicaEstiloMUC returns true, and the buttons are then
    // refreshed.
    const bool muc = m.AplicaEstiloMUC(nEstilo);
    sistema().ProcesaEventos();
    if (muc) {
        Paso([&] { mnuDibujoCambiarAtributos_Click(t, s, m); });
        m.ActualizarBotonesEstiloMUC();
    }
}

void mnuDibujoCambiarEstilo_Click(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m) {
    if (!PuertaEstiloMUC(s, m)) return;
    bool seleccion = false;
    Paso([&] { seleccion = s.Dat->HaySeleccion(); });
    if (seleccion) {
        avisos().Pitido();
        return;
    }
    m.EBarMensaje("Estilo centroides MUC.");
    // nEstilo starts as the style in force, so if the dialog cannot be created that same style is
    // applied again.
    std::int16_t nEstilo = s.EstiloMUC;
    Paso([&] {
        std::unique_ptr<DialogoEstiloMUC> d = Ventanas::Crea(Ventanas::frmEstiloMUCAct, m.Propietario());
        if (!d) return avisos().Pitido();
        d->valCopyRight(s.TextoFamilia);
        d->PonerEstilo(s.EstiloMUC);
        d->Muestra();
        nEstilo = d->LeerEstilo();
    });
    // The session's state is refreshed after the dialog and before the chosen style is applied.
    Paso([&] { RefrescaEstado(s, m); });
    const bool muc = m.AplicaEstiloMUC(nEstilo);
    m.EBarMensajeDefecto();
    sistema().ProcesaEventos();
    if (muc) {
        Paso([&] { mnuDibujoCambiarAtributos_Click(t, s, m); });
        m.ActualizarBotonesEstiloMUC();
    }
}

void mnuDibujoCambiarAtributos_Click(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m) {
    // Other entries are run by name through the command table, each inside its own Paso.
    auto lanza = [&t](const char* entrada) { Paso([&] { t.Ejecuta(entrada); }); };
    // In display mode the command shows the general information instead. With no file it beeps,
    // and with a selection it modifies the selection's attributes.
    if (s.ModoVisualizacion) {
        // The general information of the file, as its own entry shows it.
        lanza("mnuInfoGeneral");
        return;
    }
    if (!s.HayArchivo()) {
        avisos().Pitido();
        return;
    }
    bool seleccion = false;
    Paso([&] { seleccion = s.Dat->HaySeleccion(); });
    if (seleccion) {
        lanza("mnuModificarAtributos");
        return;
    }
    // With nothing selected, common commands are cleared and the graphic window's command is
    // cancelled before it changes the attributes.
    Paso([&] { m.AnularComun(); });
    Paso([&] { m.AnularComun(); });
    if (MotorZorvi* g = m.Grafica()) {
        Paso([&] { g->Cancela(); });
        Paso([&] { g->CambiarAtributos(); });
    }
}

}  // namespace

void RegistraComandosAtributos(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m) {
    t.Registra({.Nombre = "mnuDibujoCambiarAtributos",
                .Padre = "mnuDibujo",
                .Lugar = 180,
                .Texto = "Cambiar &atributos...",
                .Atajo = "F4",
                .Claves = {"Atributos"},
                .Accion = [&t, &s, &m] { mnuDibujoCambiarAtributos_Click(t, s, m); }});
    t.Registra({.Nombre = "mnuDibujoCambiarEstilo",
                .Padre = "mnuDibujo",
                .Lugar = 190,
                .Texto = "&Estilo centroides MUC",
                .Atajo = "Ctrl+Shift+F2",
                .Accion = [&t, &s, &m] { mnuDibujoCambiarEstilo_Click(t, s, m); }});
    // D2UR and D2RU apply the fixed styles 22 and 33. D2LB applies s.EstiloMUCLibre as it stands
    // at the moment of the click.
    t.RegistraBoton("D2UR", [&t, &s, &m] { SeleccionarEstiloMUC(t, s, m, 22); });
    t.RegistraBoton("D2RU", [&t, &s, &m] { SeleccionarEstiloMUC(t, s, m, 33); });
    t.RegistraBoton("D2LB", [&t, &s, &m] { SeleccionarEstiloMUC(t, s, m, s.EstiloMUCLibre); });
}
