/*
 * Attaches a title block, a graphic file opened read-only, to the graphic window, and lets the
 * user hide it, colour it, place it, remove it or copy it into the open file. The title block
 * lives in two places that must agree: m.DatCaratula, and the Caratula fields of m.Estado. Each
 * command first calls RefrescaCaratula, which pulls the state from the graphic window and drops a
 * block whose document is no longer initialised. It then writes the state back with
 * DevuelveEstado, yields, and updates the modes. Selection ends by running the colour command and
 * then the placing command. Copying merges the block's file with clReunion and then removes the
 * block through the remove command.
 */
#include "mainwin/ventanas/ComandosCaratula.h"

#include <QAction>

#include "core/base/CoordenadaIndefinida.h"
#include "core/base/defGeneral_codigos.h"
#include "lists/clReunion.h"
#include "mainwin/CapasGraficas.h"
#include "mainwin/ventanas/ComandosAGRef.h"
#include "mainwin/ventanas/ComandosPrincipales.h"
#include "platform/Avisos.h"
#include "platform/EsperaArchivos.h"

namespace {

// Dialog title for every refusal made through RechazaCaratula.
constexpr const char* TituloSeleccion = "Selección de la carátula";
// Black as a fixed colour: 0 means the colours of the codes.
constexpr std::int32_t CasiNegro = 65793;

// Two Y calls in a row; the commands below use it between state changes and redraws.
void Y2() {
    Y();
    Y();
}

// Clears the document and both state fields together so that DatCaratula and Estado never
// disagree. The graphic window learns of it only at the next DevuelveEstado.
void QuitaCaratula(frmVondMain& m) {
    m.DatCaratula.reset();
    m.Estado.CaratulaActiva = false;
    m.Estado.CaratulaDat.reset();
}

// The state from the graphic window; a title block whose document was lost
// counts as absent. Returns whether one is attached.
bool RefrescaCaratula(frmVondMain& m) {
    // Returns true only when the refreshed state says active and the document is initialised. If
    // the state says active but the document is gone, QuitaCaratula makes the result false.
    Paso([&] { RefrescaEstado(m); });
    bool abierta = false;
    Paso([&] { abierta = m.DatCaratula && m.DatCaratula->Inicializado(); });
    if (!abierta) QuitaCaratula(m);
    return m.Estado.CaratulaActiva;
}

void ReDibujaSinCaratula(frmVondMain& m) {
    // Used after a cancelled or failed selection. With no block attached the view is redrawn; with
    // one attached it is left as it is.
    if (m.fGraf && !m.Estado.CaratulaActiva) m.fGraf->Motor().ReDibuja();
}

// A title block refused after it was opened: nothing stays attached.
void RechazaCaratula(frmVondMain& m, const std::string& texto) {
    // Leaves nothing attached: the block is cleared locally, pushed to the graphic window, and the
    // menus are updated.
    avisos().Mensaje(texto, vbCritical, TituloSeleccion);
    QuitaCaratula(m);
    DevuelveEstado(m);
    Y2();
    Paso([&] { m.ActualizarModos(); });
}

}  // namespace

void mnuVerCaratulaSel_Click(frmVondMain& m) {
    if (!m.HayArchivo()) {
        avisos().Pitido();
        return;
    }
    // An attached block is offered for replacement. Answering No keeps it and does nothing more.
    if (RefrescaCaratula(m)) {
        std::string actual;
        Paso([&] { actual = m.DatCaratula->NombreArchivo(); });
        if (avisos().Mensaje("Ya está seleccionada la carátula:\n" + actual + "\n¿Desea cambiarla?",
                             vbQuestion + vbYesNo, "Selección de carátula") != vbYes)
            return;
        QuitaCaratula(m);
    }
    // The state is pushed before the file dialog opens, so a block the user chose to replace is
    // already detached even if the dialog is then cancelled.
    DevuelveEstado(m);
    Y2();
    Paso([&] { m.ActualizarModos(); });
    std::string ruta;
    bool soloLectura = false, cancelado = true;
    Paso([&] { m.DialogoAbrirArchivo(ruta, soloLectura, cancelado, ""); });
    if (cancelado || ruta.empty()) {
        ReDibujaSinCaratula(m);
        return;
    }
    // Set by AbrirCapaReferencia. A value of 0 selects the "not found" message; any other value
    // selects the "invalid or locked" one.
    std::int16_t estado = -1;
    const std::shared_ptr<clDat> doc = AbrirCapaReferencia(m, ruta, estado);
    // Contents that do not open after a sound header are refused as a bad header is.
    if (!doc || !doc->Inicializado()) {
        avisos().Mensaje(estado == 0 ? "No se encontró el archivo gráfico (carátula):\n" + ruta
                                     : "Archivo gráfico (carátula) no válido o está bloqueado por otro usuario.\n" +
                                           ruta,
                         vbExclamation, m.windowTitle().toStdString());
        ReDibujaSinCaratula(m);
        return;
    }
    bool marcos = false;
    {
        // The scoped RelojArena lasts only for attaching the document and measuring its frames,
        // and ends before any message box appears.
        RelojArena reloj;
        m.DatCaratula = doc;
        Paso([&] { marcos = MideMarcosCaratula(*doc, m.Estado); });
    }
    if (!marcos) {
        // The axis frame is blamed when MarcoEjeXMin is still CoordenadaIndefinida after
        // measuring; otherwise the outer frame is blamed.
        const bool sinEje = m.Estado.MarcoEjeXMin == CoordenadaIndefinida;
        const std::string que = sinEje ? std::string("No se encontró el marco del eje de coordenadas (código ") +
                                             CodigoMarcoEje + ") en"
                                       : std::string("No se encontró el marco del límite exterior (código ") +
                                             CodigoMarcoExterior + ") en";
        RechazaCaratula(m, que + "\n" + ruta);
        return;
    }
    // Placing and copying divide by the title block's scale.
    const double escala = doc->EscalaRef();
    // Written as !(escala > 0) so that a NaN scale is refused as well as zero and negative ones.
    if (!(escala > 0)) {
        RechazaCaratula(m, "La carátula no tiene escala de referencia:\n" + ruta);
        return;
    }
    // The block starts visible, in code colours (0), with its origin at the open file's lower-left
    // extent; the placing command run below can then move it.
    EstadoVentana& e = m.Estado;
    e.CaratulaActiva = true;
    e.CaratulaVisible = true;
    e.CaratulaColor = 0;
    e.CaratulaDat = doc;
    e.CaratulaX = m.Dat->XMin();
    e.CaratulaY = m.Dat->YMin();
    e.CaratulaEscala = escala;
    DevuelveEstado(m);
    // The graphic engine computes the block's position from that origin before the modes are
    // updated.
    if (m.fGraf) Paso([&] { m.fGraf->Motor().CalculaCaratula(e.CaratulaX, e.CaratulaY); });
    Y2();
    Paso([&] { m.ActualizarModos(); });
    // Colour comes before placing, so the block is coloured by the time the user places it.
    mnuVerCaratulaColor_Click(m);
    mnuVerCaratulaSituar_Click(m);
}

void mnuVerCaratulaQuitar_Click(frmVondMain& m) {
    if (!m.HayArchivo()) {
        avisos().Pitido();
        return;
    }
    // The block is cleared only if it is still attached, but the state is pushed and the view
    // redrawn in either case.
    if (RefrescaCaratula(m)) QuitaCaratula(m);
    DevuelveEstado(m);
    Y2();
    Paso([&] { m.ActualizarModos(); });
    if (m.fGraf) m.fGraf->Motor().ReDibuja();
}

void mnuVerCaratulaVis_Click(frmVondMain& m) {
    QAction* entrada = m.Entrada("mnuVerCaratulaVisualizar");
    if (!m.HayArchivo()) {
        entrada->setChecked(false);
        avisos().Pitido();
        return;
    }
    if (!RefrescaCaratula(m)) {
        avisos().Pitido();
        return;
    }
    // The check mark is derived from the stored visibility, not from the action's own toggled
    // state, so the menu and Estado agree after every click.
    entrada->setChecked(!m.Estado.CaratulaVisible);
    m.Estado.CaratulaVisible = entrada->isChecked();
    DevuelveEstado(m);
    if (m.fGraf) m.fGraf->Motor().ReDibuja();
}

void mnuVerCaratulaColor_Click(frmVondMain& m) {
    if (!m.HayArchivo() || !RefrescaCaratula(m)) {
        avisos().Pitido();
        return;
    }
    if (avisos().Mensaje("¿Desea representar con color fijo la carátula?\nSI: Color fijo.\nNO: Colores según códigos.",
                         vbQuestion + vbYesNo, "Color en la carátula") == vbYes) {
        // The chooser starts from the current colour, and a cancelled chooser keeps it. A result
        // of 0 becomes CasiNegro: for example, current 0 with the chooser cancelled gives 0, which
        // is stored as 65793. Answering Yes therefore always ends with a nonzero, fixed colour.
        std::int32_t color = m.Estado.CaratulaColor;
        if (!avisos().EligeColor(m.Estado.CaratulaColor, color)) color = m.Estado.CaratulaColor;
        m.Estado.CaratulaColor = color == 0 ? CasiNegro : color;
    } else {
        m.Estado.CaratulaColor = 0;
    }
    DevuelveEstado(m);
    if (m.fGraf) m.fGraf->Motor().Panoramica();
}

void mnuVerCaratulaSituar_Click(frmVondMain& m) {
    if (m.HayArchivo() && RefrescaCaratula(m) && m.fGraf) {
        m.fGraf->Motor().SituarCaratula();
        return;
    }
    avisos().Pitido();
}

void mnuVerCaratulaCopiar_Click(frmVondMain& m) {
    // Copying is refused in visualization mode, unlike the other commands.
    if (!m.HayArchivo() || m.ModoVisualizacion) {
        avisos().Pitido();
        return;
    }
    Paso([&] { RefrescaEstado(m); });
    // The first check reads only the refreshed state and beeps without touching anything. The
    // second check also drops a lost document and pushes that change.
    if (!m.Estado.CaratulaActiva) {
        avisos().Pitido();
        return;
    }
    if (!RefrescaCaratula(m)) {
        avisos().Pitido();
        DevuelveEstado(m);
        Y2();
        Paso([&] { m.ActualizarModos(); });
        return;
    }
    if (avisos().Mensaje("¿ Está seguro de querer copiar la carátula al\n"
                         "archivo gráfico actual y quitarla como referencia ?",
                         vbQuestion + vbYesNo, m.TituloAplicacion) != vbYes)
        return;
    m.mnuInfoAnular_Click();
    m.mnuInfoAnular_Click();
    if (m.fGraf) Paso([&] { m.GuardarPuntosRef(); });
    m.EBarMensaje("Copiar Carátula y quitar...");
    std::int16_t modo = 0;
    bool hecho = false;
    {
        RelojArena reloj;
        Y2();
        // The file's visualization mode is saved and set to 0 for the merge, and is restored on
        // both the failure path and the success path.
        Paso([&] {
            modo = m.Dat->ModoVisualizacion();
            m.Dat->FijaModoVisualizacion(0);
        });
        std::string origen;
        Paso([&] { origen = m.DatCaratula->NombreArchivo(); });
        Paso([&] {
            clReunion reunion;
            // Merges the title block's file into the open document, with options derived from the
            // window state and the open file's reference scale.
            hecho = reunion.Reunir(origen, *m.Dat, OpcionesCopiaCaratula(m.Estado, m.Dat->EscalaRef()),
                                   m.TextoFamilia, "");
        });
    }
    if (!hecho) {
        Paso([&] { m.Dat->FijaModoVisualizacion(modo); });
        avisos().Mensaje("No se pudo copiar la Carátula.", vbExclamation, m.TituloAplicacion);
        if (m.fGraf) m.fGraf->Motor().ReDibuja();
        m.EBarMensajeDefecto();
        return;
    }
    Y2();
    EsperaArchivos(PausaArchivos::TrasCopia);
    Paso([&] { m.Dat->FijaModoVisualizacion(modo); });
    m.EBarMensajeDefecto();
    Y2();
    // Removal goes through the remove command, which clears, pushes the state, updates the modes
    // and redraws.
    mnuVerCaratulaQuitar_Click(m);
    Y2();
    if (m.fGraf) m.fGraf->Motor().Cancela();
    Paso([&] {
        m.CargarCodigoActual();
        m.SituarCodigoActual(true, true);
    });
}

void RegistraComandosCaratula(TablaComandos& t, frmVondMain& m) {
    t.Registra({.Nombre = "mnuVerCaratulaSel",
                .Padre = "mnuVerCaratula",
                .Lugar = 5,
                .Texto = "Selección de la carát&ula",
                .Accion = Callado([&m] { mnuVerCaratulaSel_Click(m); })});
    // Only the selection entry is registered here. These five only receive actions by name in the
    // table, without Callado.
    const std::pair<const char*, void (*)(frmVondMain&)> ordenes[] = {
        {"mnuVerCaratulaVisualizar", mnuVerCaratulaVis_Click}, {"mnuVerCaratulaQuitar", mnuVerCaratulaQuitar_Click},
        {"mnuVerCaratulaColor", mnuVerCaratulaColor_Click},    {"mnuVerCaratulaSituar", mnuVerCaratulaSituar_Click},
        {"mnuVerCaratulaCopiar", mnuVerCaratulaCopiar_Click}};
    // orden = orden copies each function pointer into its own lambda; m is captured by reference
    // and must outlive the table.
    for (const auto& [nombre, orden] : ordenes) t.Accion(nombre) = [&m, orden = orden] { orden(m); };
}
