// The digitizing tablet's commands in the Ver menu: the coordinate adjustment,
// the tablet test program and the mouse/tablet switch.
#include "mainwin/ventanas/ComandosMesa.h"

#include <QProcess>
#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/estado/PuntosReferencia.h"
#include "mainwin/Mesa.h"
#include "mainwin/ventanas/VentanasAjuste.h"
#include "platform/Ajustes.h"
#include "platform/Avisos.h"
#include "mainwin/ventanas/ComandosPrincipales.h"

namespace {

// Toolbar index passed to m.Boton. BotonMouse is the mouse button's number in that toolbar.
enum { tbToolbar5 = 4 };
constexpr int BotonMouse = 23;

bool MesaActiva(frmVondMain& m);
void mnuVerOpcionesPuntero_Click(frmVondMain& m);
void mnuVerOpcionesMesa_Click(frmVondMain& m);
void mnuVerAjuste_Click(frmVondMain& m);
void AjusteMesa(frmVondMain& m, bool& Cancelado, std::string Descripcion);
void InformeAjusteMesa(frmVondMain& m, const DatINI& d);

// The tablet counts as active when its label reads as a positive number or its port is open.
// aRaton writes "-1", which only reads as inactive once the port is closed too.
bool MesaActiva(frmVondMain& m) { return defGeneral::ValNum(m.MSCommA->Etiqueta) > 0 || m.MSCommA->Abierto(); }

void mnuVerOpcionesPuntero_Click(frmVondMain& m) {
    QAction* raton = m.Boton(tbToolbar5, BotonMouse);
    // Mouse mode: both labels become "-1" and the mouse button is checked.
    auto aRaton = [&] {
        m.MSCommA->Etiqueta = "-1";
        m.TabletaEtiqueta = "-1";
        raton->setChecked(true);
    };
    // The entry is disabled while an adjustment runs, so a click arriving meanwhile stops here
    // with a beep.
    if (!m.Entrada("mnuVerOpcionesPuntero")->isEnabled()) {
        avisos().Pitido();
        return;
    }
    // Without a document or an existing test program the switch is refused, and the mouse button
    // is checked again.
    if (!m.HayArchivo() || m.PathPruebaMesa.empty() || !defGeneral::Existe(m.PathPruebaMesa)) {
        avisos().Pitido();
        raton->setChecked(true);
        return;
    }
    if (m.Dat->BloqueoGeorreferencia() != 0) {
        avisos().Mensaje(
            "No es posible el cambio a mesa digitalizadora cuando hay imagen\r\nde Fondo en pantalla.\r\n"
            "Si desea una imagen digital mientras trabaja con la mesa digitalizadora\r\ndebe llamarla "
            "como imagen digital de referencia.",
            vbOKOnly, m.TituloAplicacion);
        raton->setChecked(true);
        return;
    }
    m.AnularComun();
    m.AnularComun();
    // Inactive tablet: open it and adjust. Active tablet: the tail below closes it and returns to
    // the mouse.
    if (!MesaActiva(m)) {
        std::string descripcion;
        // On success AbrirMesa fills descripcion, and its label is copied into TabletaEtiqueta.
        // Pending events are processed before the result is checked.
        const bool ok = AbrirMesa(*m.MSCommA, ajustes(), m.windowTitle().toStdString(), descripcion);
        sistema().ProcesaEventos();
        if (!ok) {
            aRaton();
            // On failure the engine is still handed the port object, now labelled "-1", so it
            // follows the mouse.
            if (m.fGraf) m.fGraf->Motor().valMSComm(m.MSCommA.get());
            return;
        }
        m.TabletaEtiqueta = m.MSCommA->Etiqueta;
        raton->setChecked(false);
        bool cancelado = false;
        m.Entrada("mnuVerOpcionesPuntero")->setEnabled(false);
        AjusteMesa(m, cancelado, descripcion);
        m.Entrada("mnuVerOpcionesPuntero")->setEnabled(true);
        // A cancelled adjustment closes the port and goes back to the mouse. A completed one keeps
        // the tablet.
        if (cancelado) {
            if (m.MSCommA->Abierto()) m.MSCommA->Cierra();
            aRaton();
        } else {
            // The continuous proximity does not go with the tablet.
            if (m.fGraf) m.Estado = m.fGraf->Motor().valEstado();
            if (m.Estado.ProximoContinuo) {
                m.Entrada("mnuProximoContinuo")->setChecked(false);
                // The menu entry, the ProxBloq button when present, and the state are all cleared.
                // The state is then pushed back to the engine.
                if (QAction* b = m.Boton(tbToolbar5, "ProxBloq")) b->setChecked(false);
                m.Estado.ProximoContinuo = false;
                if (m.fGraf) m.fGraf->Motor().valEstado(m.Estado);
            }
        }
        // Every path from here on hands the engine the port object, whatever the outcome.
        if (m.fGraf) m.fGraf->Motor().valMSComm(m.MSCommA.get());
        return;
    }
    if (m.MSCommA->Abierto()) m.MSCommA->Cierra();
    aRaton();
    if (m.fGraf) m.fGraf->Motor().valMSComm(m.MSCommA.get());
}

void mnuVerOpcionesMesa_Click(frmVondMain& m) {
    QAction* raton = m.Boton(tbToolbar5, BotonMouse);
    // Without a test program path, or with a missing file, it beeps and leaves the mouse checked.
    if (m.PathPruebaMesa.empty() || !defGeneral::Existe(m.PathPruebaMesa)) {
        avisos().Pitido();
        raton->setChecked(true);
        return;
    }
    // The test program is refused while the tablet is open, so it cannot compete for the port.
    if (MesaActiva(m)) {
        avisos().Mensaje(
            "Actualmente está abierta la entrada de mesa digitalizadora.\r\nCambie a ratón si desea "
            "configurar la mesa digitalizadora.",
            vbOKOnly, m.TituloAplicacion);
        return;
    }
    // The program is started by its path alone, with no arguments and no shell.
    if (!QProcess::startDetached(QString::fromStdString(m.PathPruebaMesa), {}))
        avisos().Mensaje("No se pudo realizar la función de configurar\r\nla mesa digitalizadora.", vbExclamation,
                         m.windowTitle().toStdString());
    // The mouse button is checked whether the launch succeeded or not.
    raton->setChecked(true);
}

void mnuVerAjuste_Click(frmVondMain& m) {
    QAction* entrada = m.Entrada("mnuVerAjuste");
    // A missing entry skips the enabled check. A missing document still beeps.
    if ((entrada && !entrada->isEnabled()) || !m.HayArchivo()) {
        avisos().Pitido();
        return;
    }
    m.AnularComun();
    m.AnularComun();
    // The tablet adjustment needs both a positive label and an open port. Otherwise the engine's
    // manual adjustment runs with the mouse checked.
    if (defGeneral::ValNum(m.MSCommA->Etiqueta) > 0 && m.MSCommA->Abierto()) {
        if (entrada) entrada->setEnabled(false);
        bool cancelado = false;
        AjusteMesa(m, cancelado, "");
        if (entrada) entrada->setEnabled(true);
        if (!cancelado) {
            if (m.fGraf) m.fGraf->Motor().valMSComm(m.MSCommA.get());
            // Only a completed adjustment unchecks the mouse button. A cancelled one leaves the
            // toolbar as it was.
            m.Boton(tbToolbar5, BotonMouse)->setChecked(false);
        }
        return;
    }
    m.Boton(tbToolbar5, BotonMouse)->setChecked(true);
    if (m.fGraf) m.fGraf->Motor().Ajuste();
}

void AjusteMesa(frmVondMain& m, bool& Cancelado, std::string Descripcion) {
    // Drawing stays off for the whole loop. Every exit reaches the cleanup at the end, which turns
    // it back on and redraws.
    if (m.fGraf) m.fGraf->Motor().valNoDibujar(true);
    Cancelado = false;
    // Descripcion is a copy with its blanks removed. A non-empty one is shown in parentheses in
    // the status bar. It also sets conservar, so a first round that finds an adjustment reports it
    // and ends without the repeat question.
    Descripcion = defGeneral::QuitaBlancos(Descripcion);
    bool conservar = !Descripcion.empty();
    if (conservar) Descripcion = "(" + Descripcion + ")";
    for (;;) {
        // The document closed meanwhile: nothing is left to adjust.
        if (!m.HayArchivo()) {
            Cancelado = true;
            break;
        }
        DatINI d;
        m.Dat->DatosCabecera(d);
        // With bit 2 of the header flags set, the stored adjustment is reported before anything
        // else. The user can then stop or go on to a new one.
        if (d.Banderas & 2) {
            m.EBarMensaje("Ajuste de la Mesa Digitalizadora");
            InformeAjusteMesa(m, d);
            if (conservar) break;
            if (avisos().Mensaje("¿ Desea repetir el ajuste ?\r\n", vbQuestion + vbYesNo,
                                 "Ajuste de la Mesa Digitalizadora") != vbYes)
                break;
        }
        // A new adjustment: reference points first, then the tablet points.
        try {
            // An ErrorSistema while saving the reference points is ignored. Anything else is
            // reported as unexpected. Both cases go on to the point capture.
            if (m.fGraf) m.Estado = m.fGraf->Motor().valEstado();
            ::GuardarPuntosRef(m.Estado.PuntosRef);
        } catch (const ErrorSistema&) {
        } catch (...) {
            AvisaErrorInesperado(m.windowTitle().toStdString());
        }
        m.EBarMensaje("Puntos de referencia para ajuste de mesa " + Descripcion);
        PreparaAjusteMesa(d);
        d.ModoAjuste = 0;
        // EsperaRaster is raised only for the wait. The predicate stops the wait as soon as the
        // document closes.
        m.EsperaRaster = true;
        const bool tomados = EsperaPuntosReferencia(d, m.TextoFamilia, [&m] { return m.HayArchivo(); });
        m.EsperaRaster = false;
        if (!tomados || !m.HayArchivo()) {
            // Nothing to take the points with, or the wait was cut.
            if (!Ventanas::Registrada(Ventanas::frmVondRaster)) avisos().Pitido();
            Cancelado = true;
            break;
        }
        // The adjustment scale becomes the file's reference scale before the parameters are stored
        // with mode 2.
        d.EscalaRefArchivo = d.EscalaAjusteMesa;
        m.Dat->FijaParametrosGeo(2, d);
        std::unique_ptr<DialogoPuntosMesa> mesa = Ventanas::Crea(Ventanas::frmVondMesAj);
        // A null dialog counts as a failure, like a dialog that did not complete.
        const bool resultado = mesa && mesa->Ejecuta(&m, m.TextoFamilia, m.Gm.get(), d, m.MSCommA.get());
        sistema().ProcesaEventos();
        sistema().ProcesaEventos();
        if (!resultado || !m.HayArchivo()) {
            Cancelado = true;
            break;
        }
        m.Dat->FijaGeorreferencia(2, d);
        // After a completed round, conservar is cleared, so the next round's report is followed by
        // the repeat question.
        conservar = false;
    }
    m.EBarMensajeDefecto();
    if (m.fGraf) m.fGraf->setFocus();
    sistema().ProcesaEventos();
    if (m.fGraf) {
        m.fGraf->Motor().valNoDibujar(false);
        m.fGraf->Motor().ReDibuja();
    }
}

void InformeAjusteMesa(frmVondMain& m, const DatINI& d) {
    try {
        // The text window is made visible, given its font and started with a heading before it is
        // focused and maximized.
        m.TextVisible(true);
        m.TextFont("Courier New", 9, false);
        m.TextNuevo("CALCULO DEL AJUSTE DE TRANSFORMACION DE COORD. EN MESA:\r\n");
        sistema().ProcesaEventos();
        if (m.frmTexto) {
            m.frmTexto->setFocus();
            if (!m.frmTexto->isMaximized()) m.frmTexto->showMaximized();
            sistema().ProcesaEventos();
        }
        // The global function builds the report blocks. The qualifier is needed because this local
        // function of the same name hides it.
        for (const std::string& bloque : ::InformeAjusteMesa(d, *m.Gm)) m.TextAñadir(bloque);
        sistema().ProcesaEventos();
    } catch (const ErrorSistema& e) {
        avisos().Mensaje(TextoErrorVentana(e), vbExclamation, m.windowTitle().toStdString());
    }
}

}  // namespace

// The adjustment goes into the Ver menu at 160. The separator and the two tablet entries go under
// the options submenu at 80 to 100.
void RegistraComandosMesa(TablaComandos& t, frmVondMain& m) {
    using K = ClaseComando;
    t.Registra({.Nombre = "mnuVerAjuste",
                .Padre = "mnuVer",
                .Lugar = 160,
                .Texto = "A&juste de coordenadas - Georref. manual",
                .Accion = [&m] { mnuVerAjuste_Click(m); }});
    t.Registra({.Nombre = "mnuVerOpcionesBar0", .Padre = "mnuVerOpciones", .Lugar = 80, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuVerOpcionesMesa",
                .Padre = "mnuVerOpciones",
                .Lugar = 90,
                .Texto = "Configuración y &prueba de la Mesa Digitalizadora",
                .Accion = [&m] { mnuVerOpcionesMesa_Click(m); }});
    t.Registra({.Nombre = "mnuVerOpcionesPuntero",
                .Padre = "mnuVerOpciones",
                .Lugar = 100,
                .Texto = "Cambio Ratón/Mesa &Digitalizadora",
                .Claves = {"Mouse"},
                .Accion = [&m] { mnuVerOpcionesPuntero_Click(m); }});
}
