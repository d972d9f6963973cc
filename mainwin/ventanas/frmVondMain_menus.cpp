// The drawing mode, the common cancel and the command gate; the Códigos,
// Ver, Edición and Modificar menus, the "Encuadre" popup and the toolbar
// buttons that share their handlers.
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>
#include <algorithm>
#include <cctype>

#include "codes/ventanas/frmCodEd.h"
#include "codes/ventanas/frmCodNuevo.h"
#include "codes/ventanas/frmCodSAct.h"
#include "codes/ventanas/frmCodSel.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/base/ArchivosUsuario.h"
#include "core/estado/PuntosReferencia.h"
#include "raster/OrdenesImagen.h"
#include "mainwin/ordenes/ComandosCodigos.h"
#include "mainwin/ventanas/frmVondMain.h"
#include "mainwin/ventanas/frmVondMain_propio.h"
#include "mainwin/ordenes/Ordenes.h"
#include "core/base/ErrorSistema.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"

// Declared ahead because mnuInfoAnular_Click calls it before its definition below.
static void CancelaActiva(frmVondMain& w);

namespace {

// Toolbar indices for Boton; here tbToolbar3 holds Orto, tbToolbar4 Extremos and tbToolbar5
// Dibujar.
enum { tbToolBar = 0, tbToolBar2 = 1, tbToolbar3 = 2, tbToolbar4 = 3, tbToolbar5 = 4 };

}  // namespace


// ---- The gate ----

bool frmVondMain::Puerta(unsigned condiciones) {
    // Starts as Pitido, so an exception inside EvaluaPuerta ends in a beep and a refusal.
    VeredictoPuerta v = VeredictoPuerta::Pitido;
    try {
        // The Códigos edit entry is read through the lambda; the last argument tells whether the
        // graphic window exists.
        v = EvaluaPuerta(Sesion(), condiciones, [&] { return Entrada("mnuCodigosEditar")->isEnabled(); }, !hijas_.fGraf.isNull());
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado(windowTitle().toStdString());
    }
    // Only Abierta lets the command run; SoloConsulta explains the refusal in a message, and
    // Cerrada refuses silently.
    switch (v) {
        case VeredictoPuerta::Abierta: return true;
        case VeredictoPuerta::Pitido: avisos().Pitido(); return false;
        case VeredictoPuerta::SoloConsulta:
            avisos().Mensaje(TextoSoloConsultaOrden, vbInformation, windowTitle().toStdString());
            return false;
        case VeredictoPuerta::Cerrada: return false;
    }
    return false;
}

// The widget inside the MDI area's current subwindow, or nullptr when no subwindow is current.
QWidget* HijaActiva(const frmVondMain& w) {
    QMdiSubWindow* s = w.Controles().mdiArea->currentSubWindow();
    return s ? s->widget() : nullptr;
}

// ---- Drawing mode and the common cancel ----

void frmVondMain::PonerModoVisualizacion(bool visualizacion) {
    // True only when leaving visualisation for drawing; below it picks between running the code
    // change and placing the current code again.
    const bool entrada = !visualizacion && sesion_.ModoVisualizacion;
    sesion_.ModoVisualizacion = visualizacion;
    // The caption names the mode that the next click switches to.
    Paso([&] {
        Entrada("mnuDibujoModoDibujo")
            ->setText(visualizacion ? QStringLiteral("&Modo Dibujo/Edición") : QStringLiteral("&Modo Visualización"));
    });
    Paso([&] { Boton(tbToolbar5, "Dibujar")->setChecked(!visualizacion); });
    // Visualisation stops TimerGU and turns undo off; drawing with a file turns undo on and starts
    // TimerGU at 30000 ms, so every 30 seconds.
    if (visualizacion) {
        controles_.TimerGU->stop();
        Paso([&] {
            if (sesion_.HayArchivo()) sesion_.Dat->FijaDeshacer(false);
        });
    } else if (sesion_.HayArchivo()) {
        Paso([&] { sesion_.Dat->FijaDeshacer(true); });
        controles_.TimerGU->start(30000);
    }
    // The graphic window learns the mode and drops any operation in progress.
    if (hijas_.fGraf) {
        Paso([&] { hijas_.fGraf->Motor().valModoVisualizar(sesion_.ModoVisualizacion); });
        Paso([&] { hijas_.fGraf->Motor().Cancela(); });
        // Visualisation also turns off end-point display and orthogonal mode, in the state, the
        // menu entries and the buttons, and writes the state back.
        if (sesion_.ModoVisualizacion) {
            Paso([&] { hijas_.fGraf->Motor().valDibujarExtremos(false); });
            Boton(tbToolbar4, "Extremos")->setChecked(false);
            Entrada("mnuModificarVerExtremos")->setChecked(false);
            Paso([&] {
                sesion_.Estado = hijas_.fGraf->Motor().valEstado();
                if (sesion_.Estado.ModoOrto) {
                    Entrada("mnuDibujoModoOrto")->setChecked(false);
                    Boton(tbToolbar3, "Orto")->setChecked(false);
                    sesion_.Estado.ModoOrto = false;
                }
                hijas_.fGraf->Motor().valEstado(sesion_.Estado);
            });
        }
        Paso([&] { ActualizarModos(); });
    }
    Y();
    Y();
    // Entering drawing runs mnuCodigosCambiar_Click and warns when the session or the open file is
    // read-only; staying in drawing places the current code again.
    if (entrada) {
        Paso([&] { mnuCodigosCambiar_Click(Sesion(), *this); });
        bool soloConsulta = sesion_.ModoSoloConsulta;
        // Starts from the session flag; the open file's own flag can only add to it.
        Paso([&] { soloConsulta = soloConsulta || (sesion_.HayArchivo() && sesion_.Dat->SoloConsulta()); });
        if (soloConsulta)
            avisos().Mensaje("La aplicación está en modo SOLO CONSULTA.\r\nLos cambios NO serán guardados.",
                             vbInformation, windowTitle().toStdString());
    } else if (!sesion_.ModoVisualizacion) {
        Paso([&] { SituarCodigoActual(true, true); });
    }
}

void frmVondMain::mnuDibujoModoDibujo_Click() {
    bool seleccion = false;
    // A selection in the open file blocks the switch.
    Paso([&] { seleccion = sesion_.HayArchivo() && sesion_.Dat->HaySeleccion(); });
    if (seleccion) {
        // The click toggled the button: show the unchanged mode again.
        Entrada("mnuDibujoModoDibujo")
            ->setText(sesion_.ModoVisualizacion ? QStringLiteral("&Modo Dibujo/Edición") : QStringLiteral("&Modo Visualización"));
        Boton(tbToolbar5, "Dibujar")->setChecked(!sesion_.ModoVisualizacion);
        avisos().Pitido();
        return;
    }
    // Each call handles only the first matching case of its if-chain, so the second call reaches
    // what the first left.
    Paso([&] { mnuInfoAnular_Click(); });
    Paso([&] { mnuInfoAnular_Click(); });
    // Without a file only visualisation is allowed, and the click beeps.
    if (!sesion_.HayArchivo()) {
        PonerModoVisualizacion(true);
        Y();
        EBarMensajeDefecto();
        avisos().Pitido();
        return;
    }
    // Before going into drawing the graphic window takes focus, and the current subwindow is
    // maximised when the graphic one is not.
    if (sesion_.ModoVisualizacion && hijas_.fGraf) {
        Paso([&] {
            hijas_.fGraf->setFocus();
            Y();
            QMdiSubWindow* s = qobject_cast<QMdiSubWindow*>(hijas_.fGraf->parentWidget());
            if (s && !s->isMaximized()) {
                Y();
                if (QMdiSubWindow* activa = controles_.mdiArea->currentSubWindow()) activa->showMaximized();
            }
        });
    }
    PonerModoVisualizacion(!sesion_.ModoVisualizacion);
    Y();
    if (sesion_.ModoVisualizacion) EBarMensajeDefecto();
}

// Leaves focus alone while the image or sketch window is active; otherwise focuses the graphic
// window when there is one.
void frmVondMain::EnfocarVentanaGrafica() {
    Paso([&] {
        QWidget* activa = HijaActiva(*this);
        if (activa && (activa == hijas_.fImag.data() || activa == hijas_.fCU1.data())) return;
        if (!hijas_.fGraf) return;
        hijas_.fGraf->setFocus();
        Y();
    });
}

// Acts in one place per call, first match wins: the active sketch window for a selection or marks
// in its data, the graphic window for those in the main data or the initialised reference data,
// else the active window's own cancel.
void frmVondMain::mnuInfoAnular_Click() {
    Paso([&] {
        if (!sesion_.HayArchivo()) return;
        auto conSeleccion = [](clDat* d) { return d && (d->HaySeleccion() || d->HayMarcas()); };
        QWidget* activa = HijaActiva(*this);
        if (hijas_.fCU1 && sesion_.DatCroquis && conSeleccion(sesion_.DatCroquis.get()) && activa == hijas_.fCU1.data()) {
            hijas_.fCU1->Motor().Cancela();
            Y();
        } else if (conSeleccion(sesion_.Dat.get()) && hijas_.fGraf) {
            hijas_.fGraf->Motor().Cancela();
            Y();
        } else if (sesion_.DatRef && sesion_.DatRef->Inicializado() && conSeleccion(sesion_.DatRef.get()) && hijas_.fGraf) {
            hijas_.fGraf->Motor().Cancela();
            Y();
        } else {
            EnfocarVentanaGrafica();
            CancelaActiva(*this);
        }
    });
}

void CancelaActiva(frmVondMain& w) {
    QWidget* activa = HijaActiva(w);
    // The image window's cancel runs only when it is active and is an OrdenesImagen; otherwise
    // DestinoGrafico's motor cancels.
    if (activa && activa == w.Hijas().fImag.data()) {
        if (auto* i = dynamic_cast<OrdenesImagen*>(w.Hijas().fImag.data())) i->Cancela();
    } else if (frmZorvi* destino = DestinoGrafico(w)) {
        destino->Motor().Cancela();
    }
}

void frmVondMain::PopMenuEncuadre() { controles_.mnuEncuadre->popup(QCursor::pos()); }
// ---- Edición ----

frmZorvi* DestinoGrafico(const frmVondMain& w) {
    QWidget* activa = HijaActiva(w);
    const HijasPrincipales& h = w.Hijas();
    // The sketch window only when it is the active child; otherwise the graphic window, which may
    // be null.
    return activa && activa == h.fCU1.data() ? h.fCU1.data() : h.fGraf.data();
}
void frmVondMain::GuardarPuntosRef() {
    // Without a graphic window nothing is saved; otherwise its current reference points are
    // written, and a failure shows the user file's path on the status bar.
    if (!hijas_.fGraf) return;
    sesion_.Estado = hijas_.fGraf->Motor().valEstado();
    const PuntosReferencia p = sesion_.Estado.PuntosRef;
    if (!::GuardarPuntosRef(p))
        EBarMensaje("No se pudo guardar el archivo de puntos de referencia " + RutaEscrituraUsuario("PuntosRef.txt") +
                    ".");
}
