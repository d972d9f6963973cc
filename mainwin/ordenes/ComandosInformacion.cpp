// The menu captioned with the family name: search, element information,
// general and detailed information, measuring, the cadastral reference.
#include "mainwin/ordenes/ComandosInformacion.h"

#include "core/base/RegistroVentanas.h"
#include "core/base/defGeneral_codigos.h"
#include "graphic/DialogosOpciones.h"
#include "graphic/MotorZorvi.h"
#include "mainwin/Herramientas.h"
#include "mainwin/ordenes/ComandosEdicion.h"
#include "platform/Avisos.h"

namespace {

// Title shared by every cadastral reference prompt.
const char* const TituloRefCat = "Cálculo de Referencia Catastral";

// The search dialog's events, heard while it is shown modally: the search
// remembered and handed to the graphic window; at its end the entry back
// and, when nothing was searched, the graphic window's cancel.
class OyenteBuscarPrincipal : public OyenteBuscar {
public:
    // Holds references to the session and frame, so it must not outlive the command that shows the
    // dialog.
    OyenteBuscarPrincipal(SesionPrincipal& s, MarcoPrincipal& m) : s_(s), m_(m) {}
    void Buscar(std::string& Valor, std::int16_t Lugar) override {
        // The value and place are stored before the search runs, so the next opening of the dialog
        // starts from them.
        s_.UltimoValorBuscar = Valor;
        s_.UltimoLugarBuscar = Lugar;
        if (MotorZorvi* g = m_.Grafica()) {
            Paso([&] { g->valNoDibujar(false); });
            Paso([&] { g->Buscar(Valor, Lugar); });
        }
    }
    void Final(bool Aceptado) override {
        // oido is set first so the command can tell that Final arrived. Only a non-accepted end
        // resets the status bar and cancels in the graphic window.
        oido = true;
        m_.ActivaEntrada("mnuInfoBuscar", true);
        if (MotorZorvi* g = m_.Grafica()) Paso([&] { g->valNoDibujar(false); });
        if (!Aceptado) {
            m_.EBarMensajeDefecto();
            if (MotorZorvi* g = m_.Grafica()) Paso([&] { g->Cancela(); });
        }
    }
    bool oido = false;  // the dialog's Final was heard

private:
    SesionPrincipal& s_;
    MarcoPrincipal& m_;
};

void mnuInfoBuscar_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    // Beeps without a document, or when the entry is already disabled because a search dialog is
    // open.
    if (!s.HayArchivo() || !m.EntradaActiva("mnuInfoBuscar")) {
        avisos().Pitido();
        return;
    }
    m.ActivaEntrada("mnuInfoBuscar", false);
    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] { m.mnuInfoAnular_Click(); });
    // Drawing is suspended during the dialog; the listener's Buscar and Final turn it back on.
    if (MotorZorvi* g = m.Grafica()) g->valNoDibujar(true);
    OyenteBuscarPrincipal oyente(s, m);
    if (std::unique_ptr<DialogoBuscar> d = Ventanas::Crea(Ventanas::frmVondBuscar, m.Propietario())) {
        // The listener is attached only while Muestra runs and detached afterwards, so the dialog
        // keeps no pointer to this stack object.
        d->FijaOyente(&oyente);
        d->valCopyRight(s.TextoFamilia);
        d->valTitulo(s.TituloAplicacion);
        d->valValor(s.UltimoValorBuscar);
        d->valLugar(s.UltimoLugarBuscar);
        m.EBarMensaje("Introduzca el Rótulo o Atributo a buscar.");
        d->Muestra();
        d->FijaOyente(nullptr);
    } else {
        avisos().Pitido();
    }
    // A dialog that went without its Final leaves the command usable again.
    if (!oyente.oido || !m.EntradaActiva("mnuInfoBuscar")) oyente.Final(true);
    Y();
    Y();
}

void mnuInfoBuscarSiguiente_Click(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m) {
    if (!s.HayArchivo()) {
        avisos().Pitido();
        return;
    }
    // Marks come from visualization mode, from the document, or from reference data that exists
    // and is initialised. With marks the graphic window continues the search; without them the
    // command falls back to selecting the next element.
    bool marcas = s.ModoVisualizacion;
    Paso([&] { marcas = marcas || s.Dat->HayMarcas(); });
    Paso([&] { marcas = marcas || (s.DatRef && s.DatRef->Inicializado() && s.DatRef->HayMarcas()); });
    if (marcas) {
        if (MotorZorvi* g = m.Grafica()) Paso([&] { g->BuscarSiguiente(); });
        return;
    }
    mnuEdicionSelSiguiente_Click(t, s, m);
}

void mnuInfoElemento_Click(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m) {
    if (!s.HayArchivo()) {
        avisos().Pitido();
        return;
    }
    // Cancels twice, turns on visualization mode, then focuses, restores and tiles the windows
    // through the command table by name before asking for element information. Without a graphic
    // window it stops after the status message.
    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] { m.mnuInfoAnular_Click(); });
    m.PonerModoVisualizacion(true);
    Y();
    m.EBarMensajeDefecto();
    if (!m.Grafica()) return;
    Paso([&] {
        m.FocoGrafica();
        Y();
        m.RestauraVentanas();
        Y();
        t.Ejecuta("mnuWindowTileVertical");
    });
    // Grafica() is looked up again after the tiling.
    if (MotorZorvi* g = m.Grafica()) Paso([&] { g->InfoElemento(); });
}

// The common cancel twice, then the report in the text window.
void Informe(MarcoPrincipal& m, const std::function<void()>& informe) {
    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] { m.mnuInfoAnular_Click(); });
    Y();
    informe();
}

void MostrarInfoDetallada(SesionPrincipal& s, MarcoPrincipal& m) {
    if (!s.HayArchivo()) {
        avisos().Pitido();
        return;
    }
    {
        // The Reloj lasts while the file is read, the text is set in Courier New 9, the window is
        // maximised, and the result of Verifica is appended below Info.
        Reloj reloj(m);
        m.EBarMensaje("Leyendo archivo gráfico...");
        // TextNuevo shows the window (showing it twice would undo its placement).
        Paso([&] { m.TextNuevo(s.Dat->Info()); });
        Paso([&] { m.TextFont("Courier New", 9, false); });
        Y();
        Paso([&] { m.MaximizaTexto(); });
        Paso([&] { m.TextAñadir(s.Dat->Verifica()); });
    }
    m.EBarMensajeDefecto();
}

void Medida(SesionPrincipal& s, MarcoPrincipal& m, bool area) {
    if (!s.HayArchivo()) {
        avisos().Pitido();
        return;
    }
    // The graphic window is focused first. The measurement goes to whichever window GraficaActiva
    // returns, and nothing happens when it returns none.
    m.EnfocarVentanaGrafica();
    // The sketch window measures when it is the active one.
    if (MotorZorvi* destino = m.GraficaActiva()) Paso([&] { area ? destino->Area() : destino->Distancia(); });
}

// ---- Cadastral reference of a point ----

void mnuHerramientasRefCat_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    if (!s.HayArchivo()) {
        avisos().Pitido();
        return;
    }
    const std::int16_t bloqueo = s.Dat->BloqueoGeorreferencia();
    // Only georeference lock values 0 and 1 allow the calculation.
    if (bloqueo != 0 && bloqueo != 1) {
        avisos().Pitido();
        return;
    }
    const int tipo = avisos().Mensaje(PreguntaTipoRefCat(), vbYesNoCancel + vbQuestion, TituloRefCat);
    // Yes picks the urban type and No the scattered one; any other answer ends. The scattered type
    // skips the scale question and keeps 1000.
    if (tipo != vbYes && tipo != vbNo) return;
    const bool diseminado = tipo == vbNo;
    std::int32_t escala = 1000;
    if (!diseminado) {
        const int r = avisos().Mensaje(PreguntaEscalaRefCat(), vbYesNoCancel + vbQuestion, TituloRefCat);
        if (r != vbYes && r != vbNo) return;
        // Yes gives scale 1000 and No gives 500.
        escala = r == vbYes ? 1000 : 500;
    }
    std::int16_t huso = 0;
    // Asks until HusoRefCat accepts the answer, beeping on each rejection. A cancelled or empty
    // answer ends the command. The suggested value is "30".
    for (;;) {
        std::string respuesta;
        if (!avisos().Entrada("¿ Huso (27-31) ?", TituloRefCat, "30", respuesta) || respuesta.empty()) return;
        if (HusoRefCat(respuesta, huso)) break;
        avisos().Pitido();
    }
    avisos().Mensaje(AvisoTomaRefCat(diseminado, escala, huso), vbOKOnly, TituloRefCat);
    // The confirmation is shown even when no graphic window is present to run the calculation.
    if (MotorZorvi* g = m.Grafica()) g->CalcRefCat(escala, huso, diseminado);
}

}  // namespace

void RegistraComandosInformacion(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m) {
    using K = ClaseComando;
    t.Registra({.Nombre = "mnuInfo", .Lugar = 40, .Texto = "&Selvatro", .Clase = K::Menu});
    t.Registra({.Nombre = "mnuInfoBuscar",
                .Padre = "mnuInfo",
                .Lugar = 10,
                .Texto = "&Buscar...",
                .Atajo = "Ctrl+B",
                .Claves = {"Find"},
                .Accion = [&s, &m] { mnuInfoBuscar_Click(s, m); }});
    t.Registra({.Nombre = "mnuInfoBuscarSiguiente",
                .Padre = "mnuInfo",
                .Lugar = 20,
                .Texto = "Buscar siguient&e",
                .Atajo = "F3",
                .Accion = [&t, &s, &m] { mnuInfoBuscarSiguiente_Click(t, s, m); }});
    t.Registra({.Nombre = "mnuInfoElemento",
                .Padre = "mnuInfo",
                .Lugar = 30,
                .Texto = "&Información del elemento",
                .Atajo = "Ctrl+I",
                .Claves = {"Info"},
                .Accion = [&t, &s, &m] { mnuInfoElemento_Click(t, s, m); }});
    t.Registra({.Nombre = "mnuInfoAnular",
                .Padre = "mnuInfo",
                .Lugar = 40,
                .Texto = "A&nular     (Esc)",
                .Claves = {"Escape"},
                .Accion = Callado([&m] { m.mnuInfoAnular_Click(); })});
    t.Registra({.Nombre = "mnuInfoBar2", .Padre = "mnuInfo", .Lugar = 50, .Clase = K::Separador});
    t.Registra(
        {.Nombre = "mnuInfoGeneral", .Padre = "mnuInfo", .Lugar = 60, .Texto = "In&formación general", .Accion = [&m] {
             Informe(m, [&m] { m.MostrarInfoGeneral(); });
         }});
    t.Registra({.Nombre = "mnuInfoDetallada",
                .Padre = "mnuInfo",
                .Lugar = 70,
                .Texto = "Información de&tallada",
                .Accion = [&s, &m] { Informe(m, [&s, &m] { MostrarInfoDetallada(s, m); }); }});
    t.Registra({.Nombre = "mnuInfoDistancia",
                .Padre = "mnuInfo",
                .Lugar = 80,
                .Texto = "Valor de &distancia",
                .Atajo = "Ctrl+D",
                .Claves = {"Distancia"},
                .Accion = [&s, &m] { Medida(s, m, false); }});
    t.Registra({.Nombre = "mnuInfoArea",
                .Padre = "mnuInfo",
                .Lugar = 90,
                .Texto = "Valor de áre&a",
                .Atajo = "Ctrl+A",
                .Claves = {"Area"},
                .Accion = [&s, &m] { Medida(s, m, true); }});
    t.Registra({.Nombre = "mnuHerramientasRefCat",
                .Padre = "mnuInfo",
                .Lugar = 100,
                .Texto = "Cálculo de &Referencia Catastral",
                .Accion = [&s, &m] { mnuHerramientasRefCat_Click(s, m); }});
}
