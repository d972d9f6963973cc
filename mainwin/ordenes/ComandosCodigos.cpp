// The Códigos menu: the current code, the code list editor, the code sets and
// the code buttons.
#include "mainwin/ordenes/ComandosCodigos.h"

#include <memory>

#include "codes/VentanasCodigos.h"
#include "core/base/RegistroVentanas.h"
#include "core/base/defGeneral_codigos.h"
#include "graphic/MotorZorvi.h"
#include "mainwin/ordenes/ComandosModificar.h"
#include "mainwin/ordenes/Ordenes.h"
#include "platform/Avisos.h"
#include "platform/EsperaArchivos.h"

namespace {

enum { tbToolBar2 = 1 };

// The code list editor while it is open, and its events: a code it leaves
// current becomes the session's at once; its Final gives the entry and the
// button back and lets the editor go.
class EditorAbierto : public EventosCodEd {
public:
    EditorAbierto(SesionPrincipal& s, MarcoPrincipal& m) : s_(s), m_(m) {}
    // Owns the open editor. Final releases it, which is also how a second opening becomes possible
    // again.
    std::unique_ptr<EditorCodigos> ventana;

    void EBarMensaje(const std::string& texto) override { m_.EBarMensaje(texto); }
    // Blanks are removed before the code is stored. The code box is then reloaded and positioned
    // on the new code.
    void NuevoCodigo(const std::string& codigo) override {
        s_.CodigoActual = defGeneral::QuitaBlancos(codigo);
        Paso([&] { m_.CargarCodigoActual(); });
        Paso([&] { m_.SituarCodigoActual(true, true); });
    }
    // Re-enables the menu entry and the toolbar button first, then releases the editor. Finally it
    // turns graphic drawing back on, since opening the editor turned it off, and redraws.
    void Final() override {
        m_.ActivaEntrada("mnuCodigosEditar", true);
        m_.ActivaBoton(tbToolBar2, "CodigoEd", true);
        ventana.reset();
        m_.EBarMensajeDefecto();
        Paso([&] { m_.ActualizarBotonesFiltro(); });
        if (MotorZorvi* g = m_.Grafica()) {
            Paso([&] { g->Cancela(); });
            g->valNoDibujar(false);
            Paso([&] { g->ReDibuja(); });
        }
    }

private:
    SesionPrincipal& s_;
    MarcoPrincipal& m_;
};

// Each cancel runs in its own Paso, so a failing first call does not skip the second.
void Anula(MarcoPrincipal& m) {
    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] { m.mnuInfoAnular_Click(); });
}

// The disabled entry acts as the guard: a second click returns at the EntradaActiva check until
// Final enables it again. Drawing stays off while the editor is open.
void mnuCodigosEditar_Click(SesionPrincipal& s, MarcoPrincipal& m, EditorAbierto& e) {
    if (!m.Puerta(MarcoPrincipal::G1)) return;
    if (!m.EntradaActiva("mnuCodigosEditar")) return;
    m.ActivaEntrada("mnuCodigosEditar", false);
    m.ActivaBoton(tbToolBar2, "CodigoEd", false);
    Anula(m);
    if (MotorZorvi* g = m.Grafica()) g->valNoDibujar(true);
    e.ventana = Ventanas::Crea(Ventanas::frmCod, m.Propietario());
    if (!e.ventana) {
        // No editor in this program: nothing to wait for.
        avisos().Pitido();
        e.Final();
        return;
    }
    EditorCodigos& ed = *e.ventana;
    ed.valCopyRight(s.TextoFamilia);
    ed.valSoloConsulta(s.ModoSoloConsulta);
    ed.valRestitucion(false);
    ed.valCodigo(s.CodigoActual);
    ed.ValAnularCatastro(false);
    ed.ValAnularNivel(false);
    ed.valDat(s.Dat.get());
    // Events go to e, so a code chosen in the editor and the editor's Final reach the session and
    // the frame.
    ed.FijaEventos(&e);
    Paso([&] { ed.Mostrar(); });
}

// After a code-set dialog: the filter buttons and the code box from the
// document, the status text back.
void TrasConjuntos(MarcoPrincipal& m) {
    Paso([&] { m.ActualizarBotonesFiltro(); });
    Y();
    Paso([&] { m.CargarCodigoActual(); });
    Paso([&] { m.SituarCodigoActual(true, true); });
    m.EBarMensajeDefecto();
}

void mnuCodigosSeleccionar_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    if (!m.Puerta(MarcoPrincipal::G1)) return;
    // Refused while the code editor is open, because its entry is disabled.
    if (!m.EntradaActiva("mnuCodigosEditar")) return;
    Anula(m);
    Paso([&] {
        std::unique_ptr<DialogoConjuntosCodigos> d = Ventanas::Crea(Ventanas::frmCodSel, m.Propietario());
        // This return leaves only the lambda, so TrasConjuntos and the redraw still run.
        if (!d) return avisos().Pitido();
        m.EBarMensaje("Selección de códigos.");
        d->valCopyRight(s.TextoFamilia);
        d->valSoloConsulta(s.ModoSoloConsulta);
        d->valDat(s.Dat.get());
        d->Muestra();
    });
    TrasConjuntos(m);
    if (MotorZorvi* g = m.Grafica()) {
        Paso([&] { g->Cancela(); });
        Paso([&] { g->ReDibuja(); });
    }
}

void mnuCodigosSeleccionActual_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    if (!m.Puerta(MarcoPrincipal::G1)) return;
    Anula(m);
    if (MotorZorvi* g = m.Grafica()) g->valNoDibujar(true);
    Paso([&] {
        std::unique_ptr<DialogoConjuntoActual> d = Ventanas::Crea(Ventanas::frmCodSAct, m.Propietario());
        if (!d) return avisos().Pitido();
        m.EBarMensaje("Selección de códigos actual.");
        d->valCopyRight(s.TextoFamilia);
        // The dialog starts at the document's display mode. The choice read back afterwards
        // becomes the new mode.
        d->PonerSeleccion(s.Dat->ModoVisualizacion());
        d->Muestra();
        if (s.Dat) s.Dat->FijaModoVisualizacion(d->LeerSeleccion());
    });
    TrasConjuntos(m);
    if (MotorZorvi* g = m.Grafica()) {
        Paso([&] { g->Cancela(); });
        g->valNoDibujar(false);
        Paso([&] { g->ReDibuja(); });
    }
}

// Refused without a graphic window or an open file, or while elements are selected. The display
// mode is set to 0 while the dialog is open and restored afterwards.
void ProgramarBotones(SesionPrincipal& s, MarcoPrincipal& m) {
    if (!m.Grafica() || !s.HayArchivo() || s.Dat->HaySeleccion()) {
        avisos().Pitido();
        return;
    }
    m.Grafica()->valNoDibujar(true);
    m.EBarMensaje("Programación de Botones de Códigos");
    Y();
    Y();
    const std::int16_t modo = s.Dat->ModoVisualizacion();
    s.Dat->FijaModoVisualizacion(0);
    // The buttons are read from the user's file first, so the dialog starts from what was last
    // saved.
    LeeBotonesCodigos(s, m);
    bool cancelado = true;
    if (std::unique_ptr<DialogoBotonesCodigos> d = Ventanas::Crea(Ventanas::frmVondCodBotones, m.Propietario())) {
        d->valCopyRight(s.TextoFamilia);
        d->PonerBotones(s.Botones);
        d->valDat(s.Dat.get());
        d->Muestra();
        // LeerBotones fills in both cancelado and s.Botones. If no dialog could be created,
        // cancelado stays true.
        d->LeerBotones(cancelado, s.Botones);
    } else {
        avisos().Pitido();
    }
    m.EBarMensajeDefecto();
    Y();
    Y();
    if (s.Dat) s.Dat->FijaModoVisualizacion(modo);
    if (MotorZorvi* g = m.Grafica()) {
        g->valNoDibujar(false);
        g->ReDibuja();
    }
    // On cancel the file is read again, discarding any edits the dialog left in s.Botones.
    // Otherwise the buttons are saved.
    if (cancelado)
        LeeBotonesCodigos(s, m);
    else
        GuardaBotonesCodigos(s, m);
}

}  // namespace

void LeeBotonesCodigos(SesionPrincipal& s, MarcoPrincipal& m) {
    int estado = 0;
    s.Botones = CargaBotonesUsuario(estado);
    // Only status 3 leads to a write, whose path is then named in the status bar. Any other status
    // loads silently.
    if (estado == 3) {
        std::string ruta;
        GuardaBotonesUsuario(s.Botones, ruta);
        m.EBarMensaje("No se pudo crear el archivo de botones de códigos " + ruta + ".");
    }
}

void GuardaBotonesCodigos(SesionPrincipal& s, MarcoPrincipal& m) {
    std::string ruta;
    if (!GuardaBotonesUsuario(s.Botones, ruta))
        avisos().Mensaje("No se pudo guardar el archivo de botones de códigos:\r\n" + ruta +
                             "\r\nLos botones programados se perderán al salir del programa.",
                         vbExclamation, m.Titulo());
    // The pause follows both a successful and a failed save.
    EsperaArchivos(PausaArchivos::TrasGuardarBotones);
}

void mnuCodigosCambiar_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    Y();
    Y();
    // After Puerta, a selection sends the command to Modificar código, which changes the selected
    // elements instead of the current code.
    if (!m.Puerta(MarcoPrincipal::G0 | MarcoPrincipal::G1 | MarcoPrincipal::G2 | MarcoPrincipal::G4)) return;
    if (s.Dat->HaySeleccion()) {
        mnuModificarCodigo_Click(m);
        return;
    }
    Anula(m);
    Y();
    Y();
    std::string codigo = s.CodigoActual;
    // The chooser starts at the current code. If it returns false, nothing changes and focus stays
    // where it was.
    if (!m.EligeCodigo(codigo)) return;
    // The user goes back to drawing: the keys go to the graphic window.
    m.FocoGrafica();
    s.CodigoActual = codigo;
    Paso([&] { m.SituarCodigoActual(true, true); });
    Y();
    Y();
}

// One EditorAbierto per registration. The editor's action holds a copy of the shared_ptr, so it
// lives as long as that action does; s and m are kept by reference.
void RegistraComandosCodigos(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m) {
    using K = ClaseComando;
    auto editor = std::make_shared<EditorAbierto>(s, m);
    t.Registra({.Nombre = "mnuCodigos", .Lugar = 50, .Texto = "&Códigos", .Clase = K::Menu});
    t.Registra({.Nombre = "mnuCodigosCambiar",
                .Padre = "mnuCodigos",
                .Lugar = 10,
                .Texto = "&Cambiar código...",
                .Atajo = "F2",
                .Claves = {"Codigo"},
                .Accion = Callado([&s, &m] { mnuCodigosCambiar_Click(s, m); })});
    t.Registra({.Nombre = "mnuCodigosEditar",
                .Padre = "mnuCodigos",
                .Lugar = 20,
                .Texto = "&Editar códigos...",
                .Claves = {"CodigoEd"},
                .Accion = Callado([&s, &m, editor] { mnuCodigosEditar_Click(s, m, *editor); })});
    t.Registra({.Nombre = "mnuCodigosSeleccionar",
                .Padre = "mnuCodigos",
                .Lugar = 30,
                .Texto = "&Seleccionar códigos...",
                .Atajo = "Ctrl+S",
                .Claves = {"CodigoSel"},
                .Accion = Callado([&s, &m] { mnuCodigosSeleccionar_Click(s, m); })});
    t.Registra({.Nombre = "mnuCodigosSeleccionActual",
                .Padre = "mnuCodigos",
                .Lugar = 40,
                .Texto = "Se&lección de códigos actual...",
                .Atajo = "Ctrl+L",
                .Accion = Callado([&s, &m] { mnuCodigosSeleccionActual_Click(s, m); })});
    t.Registra({.Nombre = "mnuCodigosBar0", .Padre = "mnuCodigos", .Lugar = 50, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuCodigosProgramarBotones",
                .Padre = "mnuCodigos",
                .Lugar = 60,
                .Texto = "&Programar botones de códigos...",
                .Accion = [&s, &m] { ProgramarBotones(s, m); }});
}
