// The menu captioned with the family name: search, element information,
// general and detailed information, measuring, the cadastral reference.
#include "mainwin/ventanas/ComandosInformacion.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include "core/base/defGeneral_codigos.h"
#include "graphic/ventanas/frmVondBuscar.h"
#include "mainwin/Herramientas.h"
#include "platform/Avisos.h"
#include "mainwin/ventanas/ComandosEdicion.h"
#include "mainwin/ventanas/ComandosPrincipales.h"

namespace {

// Caption shared by every dialog of the cadastral reference command: both questions, the zone
// prompt and the closing notice.
const char* const TituloRefCat = "Cálculo de Referencia Catastral";

// The search dialog's events, heard while it is shown modally.
class OyenteBuscarPrincipal : public OyenteBuscar {
public:
    // Holds the main window by reference, so it must not outlive it. In mnuInfoBuscar_Click it is
    // a local that outlives the modal exec and is detached before the dialog is deleted.
    explicit OyenteBuscarPrincipal(frmVondMain& m) : m_(m) {}
    // Each search request from the dialog goes to the main window with the typed value and the
    // chosen place. The window does the searching.
    void Buscar(std::string& Valor, std::int16_t Lugar) override { m_.fBuscar_Buscar(Valor, Lugar); }
    // The dialog's close, accepted or not, goes to the main window's fBuscar_Final.
    void Final(bool Aceptado) override { m_.fBuscar_Final(Aceptado); }

private:
    frmVondMain& m_;
};

// The hourglass for as long as the object lives.
struct Espera {
    // The override cursor is pushed here and popped in the destructor, so a scope left early, also
    // by an exception, still gets its previous cursor back.
    Espera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Espera() { QApplication::restoreOverrideCursor(); }
};

// Declared ahead because mnuInfoDetallada_Click calls it before its definition.
void MostrarInfoDetallada(frmVondMain& m);
void Medida(frmVondMain& m, bool area);

void mnuInfoBuscar_Click(frmVondMain& m) {
    // Beeps without a document or while the entry is disabled. The entry stays disabled for the
    // whole modal session, so Ctrl+B pressed again meanwhile beeps instead of opening a nested
    // dialog.
    if (!m.HayArchivo() || !m.Entrada("mnuInfoBuscar")->isEnabled()) {
        avisos().Pitido();
        return;
    }
    m.Entrada("mnuInfoBuscar")->setEnabled(false);
    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] { m.mnuInfoAnular_Click(); });
    // Drawing in the graphic window is suspended before the dialog opens, only when that window
    // exists.
    if (m.fGraf) m.fGraf->Motor().valNoDibujar(true);
    OyenteBuscarPrincipal oyente(*&m);
    auto* d = new frmVondBuscar(&m);
    // fBuscar points at the dialog while it is open. The check after the delete treats a still-set
    // fBuscar as a session that never reached its end.
    m.fBuscar = d;
    d->FijaOyente(&oyente);
    d->valCopyRight(m.TextoFamilia);
    d->valTitulo(m.TituloAplicacion);
    // The last value and place are passed in, so a new search starts from the previous one.
    d->valValor(m.UltimoValorBuscar);
    d->valLugar(m.UltimoLugarBuscar);
    m.EBarMensaje("Introduzca el Rótulo o Atributo a buscar.");
    // Blocks until the dialog closes. The listener's Buscar and Final calls arrive during this
    // call.
    d->exec();
    // Detached before the delete, so the dialog keeps no pointer to a local that is about to go
    // out of scope.
    d->FijaOyente(nullptr);
    delete d;
    // A dialog that went without its m.Final leaves the command usable again.
    if (m.fBuscar || !m.Entrada("mnuInfoBuscar")->isEnabled()) m.fBuscar_Final(true);
    Y();
    Y();
}

void mnuInfoBuscarSiguiente_Click(frmVondMain& m) {
    if (!m.HayArchivo()) {
        avisos().Pitido();
        return;
    }
    // Next-match search applies when visualization mode is on, or when the main data or an
    // initialized reference set has marks. Otherwise F3 falls through to the edit menu's
    // select-next. Example: mode off and no marks anywhere leads to mnuEdicionSelSiguiente_Click.
    bool marcas = m.ModoVisualizacion;
    Paso([&] { marcas = marcas || m.Dat->HayMarcas(); });
    // DatRef is tested for null and for initialization before HayMarcas is called on it.
    Paso([&] { marcas = marcas || (m.DatRef && m.DatRef->Inicializado() && m.DatRef->HayMarcas()); });
    if (marcas) {
        if (m.fGraf) Paso([&] { m.fGraf->Motor().BuscarSiguiente(); });
        return;
    }
    mnuEdicionSelSiguiente_Click(m);
}

void mnuInfoElemento_Click(frmVondMain& m) {
    if (!m.HayArchivo()) {
        avisos().Pitido();
        return;
    }
    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] { m.mnuInfoAnular_Click(); });
    // Element information needs visualization mode, which is set before the graphic window is
    // brought forward.
    m.PonerModoVisualizacion(true);
    Y();
    m.EBarMensajeDefecto();
    if (!m.fGraf) return;
    Paso([&] {
        m.fGraf->setFocus();
        Y();
        // Null when the graphic window is not inside an MDI subwindow. Then only the tiling below
        // runs.
        auto* s = qobject_cast<QMdiSubWindow*>(m.fGraf->parentWidget());
        if (s && (s->isMaximized() || s->isMinimized())) {
            Y();
            // Restores the MDI area's current subwindow, which need not be the graphic one. With
            // no active subwindow nothing is restored.
            if (QMdiSubWindow* activa = m.mdiArea->currentSubWindow()) activa->showNormal();
            Y();
        }
        Y();
        // Tiling runs whether or not a subwindow was restored.
        m.Ejecuta("mnuWindowTileVertical");
    });
    // fGraf is tested again after the tiling command has run, before the engine is used.
    if (m.fGraf) Paso([&] { m.fGraf->Motor().InfoElemento(); });
}

void mnuInfoGeneral_Click(frmVondMain& m) {
    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] { m.mnuInfoAnular_Click(); });
    Y();
    // No document check here: MostrarInfoGeneral is reached even without a file, unlike the
    // detailed view.
    m.MostrarInfoGeneral();
}

void mnuInfoDetallada_Click(frmVondMain& m) {
    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] { m.mnuInfoAnular_Click(); });
    Y();
    MostrarInfoDetallada(m);
}

void MostrarInfoDetallada(frmVondMain& m) {
    if (!m.HayArchivo()) {
        avisos().Pitido();
        return;
    }
    {
        // The hourglass covers reading and verifying. The status bar is reset only after this
        // scope ends and the cursor is restored.
        Espera reloj;
        m.EBarMensaje("Leyendo archivo gráfico...");
        // m.TextNuevo shows the window (showing it twice would undo its placement).
        Paso([&] { m.TextNuevo(m.Dat->Info()); });
        Paso([&] { m.TextFont("Courier New", 9, false); });
        Y();
        if (m.frmTexto) {
            Paso([&] {
                Y();
                m.frmTexto->setFocus();
                QWidget* s = m.frmTexto->parentWidget();
                // The parent may be null. It is maximized only when it is not maximized already.
                if (s && !s->isMaximized()) {
                    Y();
                    s->showMaximized();
                    Y();
                }
            });
        }
        // Verification output is appended after the info text, in the same window.
        Paso([&] { m.TextAñadir(m.Dat->Verifica()); });
    }
    m.EBarMensajeDefecto();
}

void Medida(frmVondMain& m, bool area) {
    if (!m.HayArchivo()) {
        avisos().Pitido();
        return;
    }
    // Focus moves to the graphic window before the target is chosen. A null target skips measuring
    // without a beep.
    m.EnfocarVentanaGrafica();
    // The sketch window measures when it is the active one.
    if (frmZorvi* destino = m.DestinoGrafico())
        Paso([&] { area ? destino->Motor().Area() : destino->Motor().Distancia(); });
}

void mnuInfoDistancia_Click(frmVondMain& m) { Medida(m, false); }

void mnuInfoArea_Click(frmVondMain& m) { Medida(m, true); }

// ---- Cadastral reference of a point ----

void mnuHerramientasRefCat_Click(frmVondMain& m) {
    if (!m.HayArchivo()) {
        avisos().Pitido();
        return;
    }
    // Only lock values 0 and 1 let the command go on. Any other value beeps and ends.
    const std::int16_t bloqueo = m.Dat->BloqueoGeorreferencia();
    if (bloqueo != 0 && bloqueo != 1) {
        avisos().Pitido();
        return;
    }
    // Yes means not scattered and No means scattered. Cancel or any other answer ends the command.
    const int tipo = avisos().Mensaje(PreguntaTipoRefCat(), vbYesNoCancel + vbQuestion, TituloRefCat);
    if (tipo != vbYes && tipo != vbNo) return;
    const bool diseminado = tipo == vbNo;
    // Scattered keeps 1000. Otherwise a second question picks 1000 on Yes and 500 on No, and
    // Cancel ends.
    std::int32_t escala = 1000;
    if (!diseminado) {
        const int r = avisos().Mensaje(PreguntaEscalaRefCat(), vbYesNoCancel + vbQuestion, TituloRefCat);
        if (r != vbYes && r != vbNo) return;
        escala = r == vbYes ? 1000 : 500;
    }
    std::int16_t huso = 0;
    // Asks for the zone until HusoRefCat accepts the answer and fills huso. Cancel or an empty
    // answer ends without calculating. A rejected answer beeps and asks again, with "30" offered
    // each time.
    for (;;) {
        std::string respuesta;
        if (!avisos().Entrada("¿ Huso (27-31) ?", TituloRefCat, "30", respuesta) || respuesta.empty()) return;
        if (HusoRefCat(respuesta, huso)) break;
        avisos().Pitido();
    }
    avisos().Mensaje(AvisoTomaRefCat(diseminado, escala, huso), vbOKOnly, TituloRefCat);
    // The notice is shown even when no graphic window exists, but the calculation only runs when
    // fGraf is set.
    if (m.fGraf) m.fGraf->Motor().CalcRefCat(escala, huso, diseminado);
}

}  // namespace

// Every action captures the main window by reference, so the window must outlive the table. Lugar
// orders siblings in steps of 10. The menu itself sits at 40 in its parent.
void RegistraComandosInformacion(TablaComandos& t, frmVondMain& m) {
    using K = ClaseComando;
    t.Registra({.Nombre = "mnuInfo", .Lugar = 40, .Texto = "&Selvatro", .Clase = K::Menu});
    t.Registra({.Nombre = "mnuInfoBuscar",
                .Padre = "mnuInfo",
                .Lugar = 10,
                .Texto = "&Buscar...",
                .Atajo = "Ctrl+B",
                .Claves = {"Find"},
                .Accion = [&m] { mnuInfoBuscar_Click(m); }});
    t.Registra({.Nombre = "mnuInfoBuscarSiguiente",
                .Padre = "mnuInfo",
                .Lugar = 20,
                .Texto = "Buscar siguient&e",
                .Atajo = "F3",
                .Accion = [&m] { mnuInfoBuscarSiguiente_Click(m); }});
    t.Registra({.Nombre = "mnuInfoElemento",
                .Padre = "mnuInfo",
                .Lugar = 30,
                .Texto = "&Información del elemento",
                .Atajo = "Ctrl+I",
                .Claves = {"Info"},
                .Accion = [&m] { mnuInfoElemento_Click(m); }});
    t.Registra({.Nombre = "mnuInfoAnular",
                .Padre = "mnuInfo",
                .Lugar = 40,
                .Texto = "A&nular     (Esc)",
                .Claves = {"Escape"},
                .Accion = Callado([&m] { m.mnuInfoAnular_Click(); })});
    t.Registra({.Nombre = "mnuInfoBar2", .Padre = "mnuInfo", .Lugar = 50, .Clase = K::Separador});
    t.Registra(
        {.Nombre = "mnuInfoGeneral", .Padre = "mnuInfo", .Lugar = 60, .Texto = "In&formación general", .Accion = [&m] {
             mnuInfoGeneral_Click(m);
         }});
    t.Registra({.Nombre = "mnuInfoDetallada",
                .Padre = "mnuInfo",
                .Lugar = 70,
                .Texto = "Información de&tallada",
                .Accion = [&m] { mnuInfoDetallada_Click(m); }});
    t.Registra({.Nombre = "mnuInfoDistancia",
                .Padre = "mnuInfo",
                .Lugar = 80,
                .Texto = "Valor de &distancia",
                .Atajo = "Ctrl+D",
                .Claves = {"Distancia"},
                .Accion = [&m] { mnuInfoDistancia_Click(m); }});
    t.Registra({.Nombre = "mnuInfoArea",
                .Padre = "mnuInfo",
                .Lugar = 90,
                .Texto = "Valor de áre&a",
                .Atajo = "Ctrl+A",
                .Claves = {"Area"},
                .Accion = [&m] { mnuInfoArea_Click(m); }});
    t.Registra({.Nombre = "mnuHerramientasRefCat",
                .Padre = "mnuInfo",
                .Lugar = 100,
                .Texto = "Cálculo de &Referencia Catastral",
                .Accion = [&m] { mnuHerramientasRefCat_Click(m); }});
}
