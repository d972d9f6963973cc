// Command availability and mode captions, automatic save, the code box, the
// code buttons and display filter, and the view options.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <cmath>
#include <numbers>

#include "core/base/CoordenadaIndefinida.h"
#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/vocabulario/defGraf.h"
#include "codes/ventanas/frmCodNuevo.h"
#include "codes/ventanas/frmVondCodBotones.h"
#include "mainwin/Modos.h"
#include "mainwin/ventanas/frmVondMain.h"
#include "mainwin/ventanas/frmVondMain_propio.h"
#include "mainwin/ventanas/OcupadoAtributos.h"
#include "mainwin/ordenes/ComandosDibujo.h"
#include "mainwin/ordenes/ComandosProximo.h"
#include "mainwin/ordenes/Ordenes.h"
#include "platform/Avisos.h"
#include "platform/EsperaArchivos.h"
#include "platform/Sistema.h"

// Declared static here so the definition further down, written without static, keeps internal
// linkage.
static bool CodigoActualValido(frmVondMain& w);

namespace {

// Toolbar indices passed to Boton.
enum { tbToolBar = 0, tbToolBar2 = 1, tbToolbar3 = 2, tbToolbar4 = 3, tbToolbar5 = 4, tbToolbar8 = 5 };
QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// Nested dialogs each add one, so the count tells how many attribute dialogs are open.
OcupadoAtributos::OcupadoAtributos(frmVondMain& m) : m_(&m) { ++m.Sesion().EnAtributos; }

// The count is clamped at zero. When it reaches zero, any QEventLoop that cboCodigo_Click is
// waiting in is quit.
OcupadoAtributos::~OcupadoAtributos() {
    if (!m_) return;
    if (--m_->Sesion().EnAtributos <= 0) {
        m_->Sesion().EnAtributos = 0;
        if (m_->propio_->esperaAtributos) m_->propio_->esperaAtributos->quit();
    }
}

// Connects a menu action to the command named nombre. The name is captured by value, and errors
// become messages instead of leaving the slot.
void ConectaEntrada(frmVondMain& w, QAction* a, const std::string& nombre) {
    QObject::connect(a, &QAction::triggered, &w, [&w, a, nombre] {
        // A check mark is the handler's to set: undo the toggle Qt made.
        if (a->isCheckable()) a->setChecked(!a->isChecked());
        try {
            w.Comandos.Ejecuta(nombre);
        } catch (const ErrorSistema& e) {
            // A system error shows its own text; any other exception gets a generic warning that
            // names the command.
            avisos().Mensaje(TextoErrorVentana(e), vbExclamation, w.windowTitle().toStdString());
        } catch (...) {
            AvisaErrorInesperado(w.windowTitle().toStdString(), nombre);
        }
    });
}

// The combo's slot also runs on index changes made in code, which is why callers set GuardaCodigo
// around them.
void ConectaControles(frmVondMain& w) {
    const ControlesPrincipales& c = w.Controles();
    QObject::connect(c.cboCodigo, &QComboBox::currentIndexChanged, &w, [&w] { w.cboCodigo_Click(); });
    QObject::connect(c.TimerGU, &QTimer::timeout, &w, [&w] { w.TimerGU_Timer(); });
}

// tbToolbar8_ButtonClick calls this twice in a row before switching code.
void frmVondMain::AnularComun() { Comandos.EjecutaClave("Escape"); }

// ---- Modes ----

void frmVondMain::ActualizarModos() {
    // The state is read first so the captions reflect the graphic window rather than a stale copy.
    if (hijas_.fGraf) sesion_.Estado = hijas_.fGraf->Motor().valEstado();
    // Guarded because this can run before RegistraAtributos has created the dispatcher.
    if (propio_->despacho) CambiarEstiloMUC(sesion_.EstiloMUC);
    const VistaModos v = CalculaModos(sesion_.Estado, sesion_.HayArchivo(), sesion_.DatRef && sesion_.DatRef->Inicializado());
    Entrada("mnuDibujoConmutar")->setText(Q(v.Conmutar));
    Boton(tbToolbar5, "PtSituac")->setChecked(v.PtSituac);
    Boton(tbToolbar5, "PtSituAng")->setChecked(v.PtSituAng);
    Boton(tbToolbar5, "PtTamAng")->setChecked(v.PtTamAng);
    Boton(tbToolbar5, "ModoCont")->setChecked(v.ModoCont);
    Entrada("mnuDibujoIncremento")->setChecked(v.Incremento);
    Boton(tbToolBar2, "IncAuto")->setChecked(v.Incremento);
    Entrada("mnuProximoModoCuadricula")->setChecked(v.Cuadricula);
    Boton(tbToolbar5, "Cuadricula")->setChecked(v.Cuadricula);
    Entrada("mnuProximoContinuo")->setChecked(v.ProxBloq);
    Boton(tbToolbar5, "ProxBloq")->setChecked(v.ProxBloq);
    Entrada("mnuProximoCodigo")->setChecked(v.ProxCod);
    Boton(tbToolbar5, "ProxCod")->setChecked(v.ProxCod);
    Entrada("mnuProximoVisualizar")->setChecked(v.ProxVisualizar);
    Entrada("mnuProximoModo")->setText(Q(v.ProximoModo));
    Boton(tbToolbar5, "ProxPt")->setChecked(v.ProxPt);
    Boton(tbToolbar5, "ProxLin")->setChecked(v.ProxLin);
    PonerModoGrafico(sesion_.Estado.ModoGrafico);
    Entrada("mnuProximoReferencia")->setEnabled(v.ReferenciaActiva);
    Entrada("mnuDibujoAGRefDuplicar")->setEnabled(v.ReferenciaActiva);
    // When the view has no value, the AGRef button keeps its current check.
    if (v.AGRef) Boton(tbToolbar4, "AGRef")->setChecked(*v.AGRef);
    Entrada("mnuProximoReferencia")->setChecked(v.ProximoReferencia);
    for (const char* e : {"mnuVerCaratulaVisualizar", "mnuVerCaratulaQuitar", "mnuVerCaratulaColor",
                          "mnuVerCaratulaSituar", "mnuVerCaratulaCopiar"})
        Entrada(e)->setEnabled(v.CaratulaActiva);
    Entrada("mnuVerCaratulaVisualizar")->setChecked(v.CaratulaVisible);
    Boton(tbToolbar4, "ImagenRef")->setChecked(v.ImagenRef);
    // The reference image offsets are reset to the undefined coordinate when the view reports no
    // displacement.
    if (v.ImagenRefSinDesplazamiento) sesion_.Estado.IDRefDX = sesion_.Estado.IDRefDY = CoordenadaIndefinida;
    Boton(tbToolBar, "VsI")->setChecked(v.VsI);
    Entrada("mnuHerramientasSpfSelvatro")->setChecked(v.InfoSpf);
    Boton(tbToolbar4, "InfoSpf")->setChecked(v.InfoSpf);
    // The drawing kind above may have switched orthogonal mode off.
    Entrada("mnuDibujoModoOrto")->setChecked(sesion_.Estado.ModoOrto);
    Boton(tbToolbar3, "Orto")->setChecked(sesion_.Estado.ModoOrto);
    // Plano is checked only when the data is initialized and its georeference lock is 1.
    if (sesion_.Dat) {
        Boton(tbToolbar5, "Plano")->setChecked(sesion_.Dat->Inicializado() && sesion_.Dat->BloqueoGeorreferencia() == 1);
        ActualizarBotonesFiltro();
    }
}

// ---- Display filter and code buttons ----

void frmVondMain::ActualizarBotonesFiltro() {
    // All five filter buttons are cleared first, so at most one ends up checked, and none without
    // a file.
    const char* claves[] = {"D2ST", "D2S1", "D2S2", "D2S3", "D2S4"};
    for (const char* k : claves) Boton(tbToolBar, k)->setChecked(false);
    if (!sesion_.HayArchivo()) return;
    // 256, 512, 1024 and 2048 map to D2S1 to D2S4. 8192 and 16384 leave all five unchecked, and
    // any other value, for example 0, checks D2ST.
    switch (sesion_.Dat->ModoVisualizacion()) {
        case 256: Boton(tbToolBar, "D2S1")->setChecked(true); break;
        case 512: Boton(tbToolBar, "D2S2")->setChecked(true); break;
        case 1024: Boton(tbToolBar, "D2S3")->setChecked(true); break;
        case 2048: Boton(tbToolBar, "D2S4")->setChecked(true); break;
        case 8192:
        case 16384: break;
        default: Boton(tbToolBar, "D2ST")->setChecked(true); break;
    }
}

// D2PR opens the button programming. Any other key loads the code bound to that button.
void frmVondMain::tbToolbar8_ButtonClick(const std::string& clave) {
    if (clave == "D2PR") {
        Ejecuta("mnuCodigosProgramarBotones");
        return;
    }
    try {
        // A beep refuses the press with no data, in visualization mode, on uninitialized data or
        // while a selection exists.
        if (!sesion_.Dat || sesion_.ModoVisualizacion || !sesion_.Dat->Inicializado() || sesion_.Dat->HaySeleccion()) {
            avisos().Pitido();
            return;
        }
        const std::string codigo = CodigoDeBoton(sesion_.Botones, clave);
        // A beep also refuses an unbound key, a code that is not found, a type that is not a code,
        // or a hidden code.
        if (codigo.empty() || !sesion_.Dat->BuscaCodigo(codigo) || !defGraf::EsTipoCodigo(sesion_.Dat->TipoCodigo()) || !sesion_.Dat->CodigoVisible()) {
            avisos().Pitido();
            return;
        }
        AnularComun();
        AnularComun();
        sistema().ProcesaEventos();
        sistema().ProcesaEventos();
        // GuardaCodigo stays at 1 while the combo index changes inside SituarCodigoActual, so
        // cboCodigo_Click does not run again. The earlier value is restored afterwards.
        const int guarda = sesion_.GuardaCodigo;
        sesion_.GuardaCodigo = 1;
        sesion_.CodigoActual = codigo;
        // With Buscar and Aplicar both true, the code is selected in the combo and sent to the
        // graphic engine.
        SituarCodigoActual(true, true);
        sistema().ProcesaEventos();
        sistema().ProcesaEventos();
        sesion_.GuardaCodigo = guarda;
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado(windowTitle().toStdString());
    }
}
// ---- Automatic save ----

void frmVondMain::TimerGU_Timer() {
    // Builds a snapshot of the session. Guardado.Tic decides whether a save is due on this tick,
    // and nothing happens unless it says so.
    SituacionGuardado s;
    s.ModoVisualizacion = sesion_.ModoVisualizacion;
    s.SoloConsulta = sesion_.ModoSoloConsulta;
    s.Documento = sesion_.HayArchivo();
    if (s.Documento) {
        s.Seleccion = sesion_.Dat->HaySeleccion();
        s.Marcas = sesion_.Dat->HayMarcas();
        s.Guardando = sesion_.Dat->Guardando();
        s.Modificado = sesion_.Dat->Modificado();
    }
    if (!sesion_.Guardado.Tic(s)) return;
    // While saving, the cursor waits, the menus are off, and the frame and graphic window are
    // disabled. Events are processed so the change paints before the save blocks.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ActivaMenus(controles_, false);
    sistema().ProcesaEventos();
    sistema().ProcesaEventos();
    setEnabled(false);
    if (hijas_.fGraf) hijas_.fGraf->setEnabled(false);
    std::string error;
    try {
        sesion_.Dat->GuardaSiModificado(true, false);
    } catch (const ErrorSistema& e) {
        error = TextoErrorVentana(e);
    } catch (const std::exception& e) {
        error = e.what();
    }
    setEnabled(true);
    if (hijas_.fGraf) hijas_.fGraf->setEnabled(true);
    ActivaMenus(controles_, true);
    QApplication::restoreOverrideCursor();
    sistema().ProcesaEventos();
    sistema().ProcesaEventos();
    if (error.empty()) {
        // A success rearms the message box for the next failure.
        propio_->avisoGuardado = false;
        return;
    }
    // The document stays modified; the next cycle tries again. The message
    // box comes once per run of failures, the status line every time.
    EBarMensaje("No se pudo guardar automáticamente el archivo gráfico; se intentará de nuevo.");
    if (!propio_->avisoGuardado) {
        propio_->avisoGuardado = true;
        avisos().Mensaje("No se pudo guardar automáticamente el archivo gráfico:\r\n" + error +
                             "\r\n\r\nLos cambios siguen pendientes; se intentará de nuevo más tarde.",
                         vbExclamation, windowTitle().toStdString());
    }
}

// ---- The code box ----

bool CodigoActualValido(frmVondMain& w) {
    SesionPrincipal& se = w.Sesion();
    if (se.CodigoActual.empty() || !se.Dat) return false;
    try {
        return se.Dat->BuscaCodigo(se.CodigoActual) && defGraf::EsTipoCodigo(se.Dat->TipoCodigo()) && se.Dat->CodigoVisible();
    } catch (const ErrorSistema&) {
        return false;
    } catch (...) {
        AvisaErrorInesperado(w.windowTitle().toStdString());
        return false;
    }
}

// Refills the combo with the names of the visible code-type entries, with blanks trimmed by
// QuitaBlancos, by walking PrimerCodigo and SiguienteCodigo.
void frmVondMain::CargarCodigoActual() {
    sistema().ProcesaEventos();
    sistema().ProcesaEventos();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    EBarMensajeDefecto();
    controles_.cboCodigo->setEnabled(true);
    const int guarda = sesion_.GuardaCodigo;
    // Set while clearing and filling, so those index changes do not run cboCodigo_Click.
    sesion_.GuardaCodigo = 1;
    controles_.cboCodigo->clear();
    std::vector<std::string> nombres;
    // If the walk fails midway, the names gathered so far are still added.
    try {
        if (sesion_.HayArchivo() && sesion_.Dat->PrimerCodigo()) {
            do {
                if (defGraf::EsTipoCodigo(sesion_.Dat->TipoCodigo()) && sesion_.Dat->CodigoVisible())
                    nombres.push_back(defGeneral::QuitaBlancos(sesion_.Dat->NombreCodigo()));
            } while (sesion_.Dat->SiguienteCodigo());
        }
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado(windowTitle().toStdString());
    }
    for (const std::string& n : nombres) controles_.cboCodigo->addItem(Q(n));
    // The guard is restored before the selection below so that selecting runs the click.
    sesion_.GuardaCodigo = guarda;
    // The code chooser offers the document's codes as they are now.
    if (hijas_.fCodigo) {
        hijas_.fCodigo->valCodigo(sesion_.CodigoActual);
        hijas_.fCodigo->ReCarga();
    }
    // With no codes the combo is disabled and nothing is selected.
    if (nombres.empty()) {
        controles_.cboCodigo->setEnabled(false);
        QApplication::restoreOverrideCursor();
        return;
    }
    // Qt::MatchFixedString compares without regard to case.
    const int i = controles_.cboCodigo->findText(Q(sesion_.CodigoActual), Qt::MatchFixedString);
    if (i >= 0) {
        // Qt emits no index change when the index is already i, hence the direct call.
        if (controles_.cboCodigo->currentIndex() == i) cboCodigo_Click();  // selecting it runs the click
        else controles_.cboCodigo->setCurrentIndex(i);
    } else {
        // A current code not in the list clears the selection under the guard, with no click.
        sesion_.GuardaCodigo = 1;
        controles_.cboCodigo->setCurrentIndex(-1);
        sesion_.GuardaCodigo = guarda;
    }
    QApplication::restoreOverrideCursor();
}

// Trims the code and, if Buscar is set, selects it in the combo. If it is invalid, it falls back
// to CodigoAnterior, then to the first valid combo entry, then to none. A surviving code becomes
// CodigoAnterior and can be applied to the engine; with no code the window switches to
// visualization mode.
void frmVondMain::SituarCodigoActual(bool Buscar, bool Aplicar) {
    sesion_.CodigoActual = defGeneral::QuitaBlancos(sesion_.CodigoActual);
    const std::string pedido = sesion_.CodigoActual;
    bool encontrado = true;
    if (Buscar) {
        int i = controles_.cboCodigo->findText(Q(sesion_.CodigoActual), Qt::MatchFixedString);
        // The list is reloaded once, for example when the code was added since the last load.
        if (i < 0) {
            CargarCodigoActual();
            i = controles_.cboCodigo->findText(Q(sesion_.CodigoActual), Qt::MatchFixedString);
        }
        encontrado = i >= 0;
        if (encontrado && controles_.cboCodigo->currentIndex() != i) {
            const int guarda = sesion_.GuardaCodigo;
            sesion_.GuardaCodigo = 1;
            controles_.cboCodigo->setCurrentIndex(i);
            sesion_.GuardaCodigo = guarda;
        }
    }
    const std::string titulo = windowTitle().toStdString();
    // For example, if "A1" is asked for but missing and CodigoAnterior "B2" is valid, B2 stays
    // loaded and the message names both.
    if (!CodigoActualValido(*this) || !encontrado) {
        sesion_.CodigoActual = sesion_.CodigoAnterior;
        if (CodigoActualValido(*this)) {
            // An empty request falls back without a message.
            if (!pedido.empty())
                avisos().Mensaje("No se pudo cargar el código: " + pedido + "\r\nQueda cargado el código anterior: " +
                                     sesion_.CodigoActual,
                                 vbExclamation, titulo);
        } else {
            sesion_.CodigoActual.clear();
            // Entries are tried in list order, and the first valid one is selected under the
            // guard.
            for (int i = 0; i < controles_.cboCodigo->count(); ++i) {
                sesion_.CodigoActual = controles_.cboCodigo->itemText(i).toStdString();
                if (CodigoActualValido(*this)) {
                    const int guarda = sesion_.GuardaCodigo;
                    sesion_.GuardaCodigo = 1;
                    controles_.cboCodigo->setCurrentIndex(i);
                    sesion_.GuardaCodigo = guarda;
                    break;
                }
                sesion_.CodigoActual.clear();
            }
            if (!pedido.empty())
                avisos().Mensaje("No se pudo cargar el código: " + pedido + "\r\n" +
                                     (sesion_.CodigoActual.empty() ? std::string("No queda ningún código cargado.")
                                                           : "Queda cargado el código: " + sesion_.CodigoActual),
                                 vbExclamation, titulo);
        }
    }
    if (!sesion_.CodigoActual.empty()) {
        sesion_.CodigoAnterior = sesion_.CodigoActual;
        // In visualization mode or without a graphic window, the code is recorded but not sent.
        // The engine's current operation is cancelled before the change.
        if (Aplicar && !sesion_.ModoVisualizacion && hijas_.fGraf) {
            hijas_.fGraf->Motor().Cancela();
            hijas_.fGraf->Motor().CambiarCodigo(sesion_.CodigoActual);
        }
    } else {
        PonerModoVisualizacion(true);
    }
}

// Ignored while GuardaCodigo is set or while a click is already running. cboBloqueado stops
// re-entry from signals raised inside.
void frmVondMain::cboCodigo_Click() {
    if (sesion_.GuardaCodigo || propio_->cboBloqueado) return;
    propio_->cboBloqueado = true;
    // The frame may be destroyed during the nested event processing, so members are touched
    // afterwards only if yo is still valid.
    QPointer<frmVondMain> yo(this);
    if (controles_.cboCodigo->currentIndex() < 0) {
        avisos().Pitido();
    } else {
        sesion_.CodigoActual = defGeneral::QuitaBlancos(controles_.cboCodigo->currentText().toStdString());
        SituarCodigoActual(false, true);
        // Wait, without spinning, until the attribute dialog has finished.
        if (yo && sesion_.EnAtributos > 0) {
            QEventLoop bucle;
            propio_->esperaAtributos = &bucle;
            bucle.exec();
            if (yo) propio_->esperaAtributos = nullptr;
        }
    }
    if (yo) propio_->cboBloqueado = false;
}

// Round-trips the state: it is read from the engine, its reference scale is set, and it is written
// back.
void AplicarEscalaReferencia(frmVondMain& w, bool colorElastica) {
    if (w.Hijas().fGraf) w.Sesion().Estado = w.Hijas().fGraf->Motor().valEstado();
    EscalaReferenciaEnEstado(w.Sesion().Estado, w.Sesion().Dat.get());
    if (colorElastica) {
        // The rubber band colour is 0x008080 when the georeference lock is 1, otherwise 0xFFFFFF.
        w.Sesion().Estado.ColorElastica = w.Sesion().Dat && w.Sesion().Dat->BloqueoGeorreferencia() == 1 ? 0x008080 : 0xFFFFFF;
        w.Entrada("mnuVerOpcionesColorRubber")->setEnabled(true);
    }
    if (w.Hijas().fGraf) w.Hijas().fGraf->Motor().valEstado(w.Sesion().Estado);
}

// The graphic window's requests for a drawing kind and for continuous
// snapping go to the commands that the Dibujo and Próximo menus run.
void frmVondMain::PonerModoGrafico(std::int16_t modo) { ::PonerModoGrafico(Sesion(), *this, modo); }

// Forwards the graphic window's continuous snapping request to the command that the Próximo menu
// runs.
void OyentePrincipal::PonerModoProximo(bool Continuo) { PonerProximidadContinua(m_.Sesion(), m_, Continuo); }
