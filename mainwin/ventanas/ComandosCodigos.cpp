// The Códigos menu: the current code, the code list editor, the code sets and
// the code buttons.
#include "mainwin/ventanas/ComandosCodigos.h"

#include <QAction>
#include "codes/ventanas/frmCodEd.h"
#include "codes/ventanas/frmCodNuevo.h"
#include "codes/ventanas/frmCodSAct.h"
#include "codes/ventanas/frmCodSel.h"
#include "codes/ventanas/frmVondCodBotones.h"
#include "core/base/defGeneral.h"
#include "platform/Avisos.h"
#include "mainwin/ordenes/ComandosModificar.h"
#include "mainwin/ventanas/ComandosPrincipales.h"

namespace {

// The toolbar argument passed to m.Boton together with a button key.
enum { tbToolBar2 = 1 };

// The events of the code windows, answered by the main window.
// The editor's events: its NuevoCodigo makes the code current at once.
class OyenteEditor : public EventosCodEd {
public:
    explicit OyenteEditor(frmVondMain& m) : m_(m) {}
    void EBarMensaje(const std::string& texto) override { m_.EBarMensaje(texto); }
    void NuevoCodigo(const std::string& codigo) override { m_.frmCod_NuevoCodigo(codigo); }
    void Final() override { m_.frmCod_Final(); }

private:
    // A reference to the main window. An OyenteEditor is owned by nothing but the editor's
    // destroyed connection below.
    frmVondMain& m_;
};

void mnuCodigosEditar_Click(frmVondMain& m);
void mnuCodigosSeleccionar_Click(frmVondMain& m);
void mnuCodigosSeleccionActual_Click(frmVondMain& m);

// Opens the code editor modelessly. Its menu entry and the CodigoEd toolbar button are turned off
// here, and the check two lines down makes a second call while they are off return silently.
// Nothing in this function turns them back on.
void mnuCodigosEditar_Click(frmVondMain& m) {
    if (!m.Puerta(m.G1)) return;
    if (!m.Entrada("mnuCodigosEditar")->isEnabled()) return;
    m.Entrada("mnuCodigosEditar")->setEnabled(false);
    m.Boton(tbToolBar2, "CodigoEd")->setEnabled(false);
    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] { m.mnuInfoAnular_Click(); });
    // Drawing in the graphic window is suspended while the editor is open.
    if (m.fGraf) m.fGraf->Motor().valNoDibujar(true);
    auto* ed = new frmCodEd(&m);
    ed->setWindowFlag(Qt::Window, true);
    // Without delete-on-close, closing the editor leaves the object alive; it is parented to m and
    // is stored in m.frmCod.
    ed->setAttribute(Qt::WA_DeleteOnClose, false);
    ed->setObjectName("frmCod");
    ed->valCopyRight(m.TextoFamilia);
    ed->valSoloConsulta(m.ModoSoloConsulta);
    ed->valRestitucion(false);
    ed->valCodigo(m.CodigoActual);
    ed->ValAnularCatastro(false);
    ed->ValAnularNivel(false);
    ed->valDat(m.Dat.get());
    ed->valImpresora(m.valImpresora());
    ed->setWindowIcon(m.windowIcon());
    // The listener is allocated on the heap and freed by the lambda when the editor object is
    // destroyed, so it lives exactly as long as the editor.
    auto* oyente = new OyenteEditor(*&m);
    QObject::connect(ed, &QObject::destroyed, [oyente] { delete oyente; });
    ed->FijaEventos(oyente);
    m.frmCod = ed;
    Paso([&] { ed->Mostrar(); });
}

void mnuCodigosSeleccionar_Click(frmVondMain& m) {
    if (!m.Puerta(m.G1)) return;
    // The set chooser is not offered while the editor is open, which the disabled editor entry
    // signals.
    if (!m.Entrada("mnuCodigosEditar")->isEnabled()) return;
    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] {
        // The dialog lives inside the Paso call and is destroyed before the updates that follow.
        frmCodSel d(&m);
        m.EBarMensaje("Selección de códigos.");
        d.valCopyRight(m.TextoFamilia);
        d.valSoloConsulta(m.ModoSoloConsulta);
        d.valDat(m.Dat.get());
        d.setWindowIcon(m.windowIcon());
        d.exec();
    });
    // After the dialog, the filter buttons, the current code and its placement are refreshed, then
    // the graphic operation is cancelled and the view redrawn.
    Paso([&] { m.ActualizarBotonesFiltro(); });
    Y();
    Paso([&] { m.CargarCodigoActual(); });
    Paso([&] { m.SituarCodigoActual(true, true); });
    m.EBarMensajeDefecto();
    if (m.fGraf) {
        Paso([&] { m.fGraf->Motor().Cancela(); });
        Paso([&] { m.fGraf->Motor().ReDibuja(); });
    }
}

void mnuCodigosSeleccionActual_Click(frmVondMain& m) {
    if (!m.Puerta(m.G1)) return;
    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] { m.mnuInfoAnular_Click(); });
    if (m.fGraf) m.fGraf->Motor().valNoDibujar(true);
    Paso([&] {
        frmCodSAct d(&m);
        m.EBarMensaje("Selección de códigos actual.");
        d.valCopyRight(m.TextoFamilia);
        // The dialog is seeded with the file's visualization mode. Its choice is written back only
        // if a file is still loaded when the dialog closes.
        d.PonerSeleccion(m.Dat->ModoVisualizacion());
        d.setWindowIcon(m.windowIcon());
        d.exec();
        if (m.Dat) m.Dat->FijaModoVisualizacion(d.LeerSeleccion());
    });
    Paso([&] { m.ActualizarBotonesFiltro(); });
    Y();
    Paso([&] { m.CargarCodigoActual(); });
    Paso([&] { m.SituarCodigoActual(true, true); });
    m.EBarMensajeDefecto();
    if (m.fGraf) {
        Paso([&] { m.fGraf->Motor().Cancela(); });
        // Drawing is turned back on only when a graphic window exists; the redraw follows it.
        m.fGraf->Motor().valNoDibujar(false);
        Paso([&] { m.fGraf->Motor().ReDibuja(); });
    }
}

void ProgramarBotones(frmVondMain& m);

// Refused without a graphic window or a file, or while elements are selected.
void ProgramarBotones(frmVondMain& m) {
    if (!m.fGraf || !m.HayArchivo() || m.Dat->HaySeleccion()) {
        avisos().Pitido();
        return;
    }
    m.fGraf->Motor().valNoDibujar(true);
    m.EBarMensaje("Programación de Botones de Códigos");
    sistema().ProcesaEventos();
    sistema().ProcesaEventos();
    // The visualization mode is saved, set to 0 while the buttons are programmed, and restored
    // afterwards if a file is still loaded.
    const std::int16_t modo = m.Dat->ModoVisualizacion();
    m.Dat->FijaModoVisualizacion(0);
    // Reloads m.Botones before the dialog, so the dialog starts from the stored buttons.
    m.LeerBotonesCodigos();
    bool cancelado = true;
    {
        frmVondCodBotones d(&m);
        d.valCopyRight(m.TextoFamilia);
        d.PonerBotones(m.Botones);
        d.valDat(m.Dat.get());
        d.valIcon(m.windowIcon());
        d.exec();
        // Fills cancelado and m.Botones. A cancel rereads the stored buttons to discard the
        // dialog's edits; otherwise they are saved.
        d.LeerBotones(cancelado, m.Botones);
    }
    m.EBarMensajeDefecto();
    sistema().ProcesaEventos();
    sistema().ProcesaEventos();
    if (m.Dat) m.Dat->FijaModoVisualizacion(modo);
    if (m.fGraf) {
        m.fGraf->Motor().valNoDibujar(false);
        m.fGraf->Motor().ReDibuja();
    }
    if (cancelado)
        m.LeerBotonesCodigos();
    else
        m.GuardarBotonesCodigos();
}

}  // namespace

void mnuCodigosCambiar_Click(frmVondMain& m) {
    Y();
    Y();
    // With elements selected, the command changes their code through the modify command instead of
    // choosing a current code.
    if (!m.Puerta(m.G0 | m.G1 | m.G2 | m.G4)) return;
    if (m.Dat->HaySeleccion()) {
        mnuModificarCodigo_Click(m);
        return;
    }
    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] { m.mnuInfoAnular_Click(); });
    Y();
    Y();
    // The chooser is created once and kept, since valPermanecer is true. Each call refreshes its
    // document and code, because the open file may have changed since the last call.
    if (!m.fCodigo) {
        m.fCodigo = new frmCodNuevo(&m);
        m.fCodigo->setObjectName("fCodigo");
        m.fCodigo->valCopyRight(m.TextoFamilia);
        m.fCodigo->valPermanecer(true);
        m.fCodigo->valCodigo(m.CodigoActual);
        m.fCodigo->valDat(m.Dat.get());
        m.fCodigo->setWindowIcon(m.windowIcon());
        m.fCodigo->FijaEventos(&m);
    }
    Y();
    Y();
    // The QPointer becomes null if the window is destroyed during exec; the check after exec then
    // returns before the code is read.
    QPointer<frmCodNuevo> f = m.fCodigo;
    f->valDat(m.Dat.get());
    f->valCodigo(m.CodigoActual);
    f->exec();
    if (!f) return;
    // The user goes back to drawing: the keys go to the graphic window.
    if (m.fGraf) m.fGraf->setFocus();
    // The chosen code becomes current only after the chooser returns, and is then placed in the
    // view.
    m.CodigoActual = f->valCodigo();
    Paso([&] { m.SituarCodigoActual(true, true); });
    Y();
    Y();
}

// Shortcuts are F2, Ctrl+S and Ctrl+L. CodigoEd is the same key the editor command uses to switch
// off its toolbar button.
void RegistraComandosCodigos(TablaComandos& t, frmVondMain& m) {
    using K = ClaseComando;
    t.Registra({.Nombre = "mnuCodigos", .Lugar = 50, .Texto = "&Códigos", .Clase = K::Menu});
    t.Registra({.Nombre = "mnuCodigosCambiar",
                .Padre = "mnuCodigos",
                .Lugar = 10,
                .Texto = "&Cambiar código...",
                .Atajo = "F2",
                .Claves = {"Codigo"},
                .Accion = Callado([&m] { mnuCodigosCambiar_Click(m); })});
    t.Registra({.Nombre = "mnuCodigosEditar",
                .Padre = "mnuCodigos",
                .Lugar = 20,
                .Texto = "&Editar códigos...",
                .Claves = {"CodigoEd"},
                .Accion = Callado([&m] { mnuCodigosEditar_Click(m); })});
    t.Registra({.Nombre = "mnuCodigosSeleccionar",
                .Padre = "mnuCodigos",
                .Lugar = 30,
                .Texto = "&Seleccionar códigos...",
                .Atajo = "Ctrl+S",
                .Claves = {"CodigoSel"},
                .Accion = Callado([&m] { mnuCodigosSeleccionar_Click(m); })});
    t.Registra({.Nombre = "mnuCodigosSeleccionActual",
                .Padre = "mnuCodigos",
                .Lugar = 40,
                .Texto = "Se&lección de códigos actual...",
                .Atajo = "Ctrl+L",
                .Accion = Callado([&m] { mnuCodigosSeleccionActual_Click(m); })});
    t.Registra({.Nombre = "mnuCodigosBar0", .Padre = "mnuCodigos", .Lugar = 50, .Clase = K::Separador});
    // Unlike the other entries, the button programming action is not wrapped in Callado.
    t.Registra({.Nombre = "mnuCodigosProgramarBotones",
                .Padre = "mnuCodigos",
                .Lugar = 60,
                .Texto = "&Programar botones de códigos...",
                .Accion = [&m] { ProgramarBotones(m); }});
}
