/*
 * Commands for the title block: select, remove, show or hide, colour, place, and copy into the
 * open file. Each command first calls RefrescaCaratula, which reads the window state and drops a
 * block whose document is no longer initialised. The changes then go back to the window through
 * DevuelveEstado, followed by a redraw. Selection opens the file as a reference layer, requires
 * both frames and a positive reference scale, and fills the EstadoVentana fields. It then runs the
 * colour and placement commands. Copying merges the block's file into the open one with clReunion,
 * then removes the block as a reference.
 */
#include "mainwin/ordenes/ComandosCaratula.h"

#include "core/base/CoordenadaIndefinida.h"
#include "core/base/defGeneral_codigos.h"
#include "graphic/MotorZorvi.h"
#include "lists/clReunion.h"
#include "mainwin/CapasGraficas.h"
#include "mainwin/ordenes/ComandosAGRef.h"
#include "mainwin/ordenes/Ordenes.h"
#include "platform/Avisos.h"
#include "platform/EsperaArchivos.h"

namespace {

// This caption heads the refusal messages shown after a block has been opened.
constexpr const char* TituloSeleccion = "Selección de la carátula";
// Black as a fixed colour: 0 means the colours of the codes.
constexpr std::int32_t CasiNegro = 65793;

void Y2() {
    Y();
    Y();
}

// Clears the session document, the active flag and the state's document reference. It does not
// touch the graphic window; callers follow it with DevuelveEstado to pass the change on.
void QuitaCaratula(SesionPrincipal& s) {
    s.DatCaratula.reset();
    s.Estado.CaratulaActiva = false;
    s.Estado.CaratulaDat.reset();
}

// The state from the graphic window; a title block whose document was lost
// counts as absent. Returns whether one is attached.
bool RefrescaCaratula(SesionPrincipal& s, MarcoPrincipal& m) {
    Paso([&] { RefrescaEstado(s, m); });
    bool abierta = false;
    // Inicializado runs inside Paso, so a throw leaves abierta false and the block is dropped as a
    // lost one.
    Paso([&] { abierta = s.DatCaratula && s.DatCaratula->Inicializado(); });
    if (!abierta) QuitaCaratula(s);
    // Returns the state's active flag, not abierta. An initialised document whose state says
    // inactive therefore still returns false.
    return s.Estado.CaratulaActiva;
}

// Redraws only when no block is active, which is always the case after QuitaCaratula.
void ReDibujaSinCaratula(SesionPrincipal& s, MarcoPrincipal& m) {
    MotorZorvi* g = m.Grafica();
    if (g && !s.Estado.CaratulaActiva) g->ReDibuja();
}

// A title block refused after it was opened: nothing stays attached.
void RechazaCaratula(SesionPrincipal& s, MarcoPrincipal& m, const std::string& texto) {
    // The order is: message, then detach, then push the state to the window, then update the
    // modes, so the window stops using the refused document.
    avisos().Mensaje(texto, vbCritical, TituloSeleccion);
    QuitaCaratula(s);
    DevuelveEstado(s, m);
    Y2();
    Paso([&] { m.ActualizarModos(); });
}

}  // namespace

// Needs an open file. If a block is already attached, the user is asked whether to change it; any
// answer but Yes keeps it and returns. The old block is detached and the window updated before the
// open dialog appears.
void mnuVerCaratulaSel_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    if (!s.HayArchivo()) {
        avisos().Pitido();
        return;
    }
    if (RefrescaCaratula(s, m)) {
        std::string actual;
        Paso([&] { actual = s.DatCaratula->NombreArchivo(); });
        if (avisos().Mensaje("Ya está seleccionada la carátula:\n" + actual + "\n¿Desea cambiarla?",
                             vbQuestion + vbYesNo, "Selección de carátula") != vbYes)
            return;
        QuitaCaratula(s);
    }
    DevuelveEstado(s, m);
    Y2();
    Paso([&] { m.ActualizarModos(); });
    std::string ruta;
    bool soloLectura = false, cancelado = true;
    Paso([&] { m.DialogoAbrirArchivo(ruta, soloLectura, cancelado, ""); });
    // On cancel or an empty path nothing is attached, so this always redraws without a block.
    if (cancelado || ruta.empty()) {
        ReDibujaSinCaratula(s, m);
        return;
    }
    // estado starts at -1, so only an explicit 0 from AbrirCapaReferencia gives "not found". Every
    // other value gives "not valid or locked".
    std::int16_t estado = -1;
    const std::shared_ptr<clDat> doc = AbrirCapaReferencia(s, m, ruta, estado);
    // Contents that do not open after a sound header are refused as a bad header is.
    if (!doc || !doc->Inicializado()) {
        avisos().Mensaje(estado == 0 ? "No se encontró el archivo gráfico (carátula):\n" + ruta
                                     : "Archivo gráfico (carátula) no válido o está bloqueado por otro usuario.\n" +
                                           ruta,
                         vbExclamation, m.Titulo());
        ReDibujaSinCaratula(s, m);
        return;
    }
    bool marcos = false;
    {
        Reloj reloj(m);
        // The document is stored before measuring so that RechazaCaratula has something to detach
        // if the frames are missing.
        s.DatCaratula = doc;
        Paso([&] { marcos = MideMarcosCaratula(*doc, s.Estado); });
    }
    if (!marcos) {
        // If the axis frame's x minimum is still undefined, the axis frame is reported as missing;
        // otherwise the outer frame is.
        const bool sinEje = s.Estado.MarcoEjeXMin == CoordenadaIndefinida;
        const std::string que = sinEje ? std::string("No se encontró el marco del eje de coordenadas (código ") +
                                             CodigoMarcoEje + ") en"
                                       : std::string("No se encontró el marco del límite exterior (código ") +
                                             CodigoMarcoExterior + ") en";
        RechazaCaratula(s, m, que + "\n" + ruta);
        return;
    }
    // Placing and copying divide by the title block's scale.
    const double escala = doc->EscalaRef();
    // Writing !(escala > 0) also rejects NaN, which escala <= 0 would let through.
    if (!(escala > 0)) {
        RechazaCaratula(s, m, "La carátula no tiene escala de referencia:\n" + ruta);
        return;
    }
    EstadoVentana& e = s.Estado;
    e.CaratulaActiva = true;
    e.CaratulaVisible = true;
    // A new block starts with colour 0, meaning the colours of its codes, until the colour command
    // changes it.
    e.CaratulaColor = 0;
    e.CaratulaDat = doc;
    // The block's corner starts at the open file's minimum x and y.
    e.CaratulaX = s.Dat->XMin();
    e.CaratulaY = s.Dat->YMin();
    e.CaratulaEscala = escala;
    DevuelveEstado(s, m);
    // CalculaCaratula runs after DevuelveEstado, so the graphic window already holds the new state
    // and document.
    if (MotorZorvi* g = m.Grafica()) Paso([&] { g->CalculaCaratula(e.CaratulaX, e.CaratulaY); });
    Y2();
    Paso([&] { m.ActualizarModos(); });
    // The user picks the colour first and places the block afterwards.
    mnuVerCaratulaColor_Click(s, m);
    mnuVerCaratulaSituar_Click(s, m);
}

void mnuVerCaratulaQuitar_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    if (!s.HayArchivo()) {
        avisos().Pitido();
        return;
    }
    // RefrescaCaratula already detaches a lost block; QuitaCaratula detaches a live one. Either
    // way the block ends inactive, and the window is then updated and redrawn.
    if (RefrescaCaratula(s, m)) QuitaCaratula(s);
    DevuelveEstado(s, m);
    Y2();
    Paso([&] { m.ActualizarModos(); });
    if (MotorZorvi* g = m.Grafica()) g->ReDibuja();
}

void mnuVerCaratulaVis_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    if (!s.HayArchivo()) {
        // Without a file, the menu tick is cleared so it does not claim a visible block.
        m.MarcaEntrada("mnuVerCaratulaVisualizar", false);
        avisos().Pitido();
        return;
    }
    if (!RefrescaCaratula(s, m)) {
        avisos().Pitido();
        return;
    }
    // Flips the tick, then reads it back into the state, so the stored flag is whatever the menu
    // now shows.
    m.MarcaEntrada("mnuVerCaratulaVisualizar", !s.Estado.CaratulaVisible);
    s.Estado.CaratulaVisible = m.EntradaMarcada("mnuVerCaratulaVisualizar");
    DevuelveEstado(s, m);
    if (MotorZorvi* g = m.Grafica()) g->ReDibuja();
}

void mnuVerCaratulaColor_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    if (!s.HayArchivo() || !RefrescaCaratula(s, m)) {
        avisos().Pitido();
        return;
    }
    if (avisos().Mensaje("¿Desea representar con color fijo la carátula?\nSI: Color fijo.\nNO: Colores según códigos.",
                         vbQuestion + vbYesNo, "Color en la carátula") == vbYes) {
        // The colour dialog starts at the current colour, and a cancelled dialog keeps it. A
        // result of 0 is stored as CasiNegro. Example: a fresh block (colour 0), Yes, then Cancel
        // gives 0 and so CasiNegro, a fixed colour rather than the code colours.
        std::int32_t color = s.Estado.CaratulaColor;
        if (!avisos().EligeColor(s.Estado.CaratulaColor, color)) color = s.Estado.CaratulaColor;
        s.Estado.CaratulaColor = color == 0 ? CasiNegro : color;
    } else {
        s.Estado.CaratulaColor = 0;
    }
    DevuelveEstado(s, m);
    if (MotorZorvi* g = m.Grafica()) g->Panoramica();
}

void mnuVerCaratulaSituar_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    // Placement needs a file, an attached block and a graphic window; if any is missing, the
    // command beeps.
    if (s.HayArchivo() && RefrescaCaratula(s, m) && m.Grafica()) {
        m.Grafica()->SituarCaratula();
        return;
    }
    avisos().Pitido();
}

void mnuVerCaratulaCopiar_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    // Refused in view mode, since the copy writes into the open file.
    if (!s.HayArchivo() || s.ModoVisualizacion) {
        avisos().Pitido();
        return;
    }
    Paso([&] { RefrescaEstado(s, m); });
    // A block marked active in the refreshed state but whose document was lost is dropped by
    // RefrescaCaratula below. The window is then given the cleared state before the beep returns.
    if (!s.Estado.CaratulaActiva) {
        avisos().Pitido();
        return;
    }
    if (!RefrescaCaratula(s, m)) {
        avisos().Pitido();
        DevuelveEstado(s, m);
        Y2();
        Paso([&] { m.ActualizarModos(); });
        return;
    }
    if (avisos().Mensaje("¿ Está seguro de querer copiar la carátula al\n"
                         "archivo gráfico actual y quitarla como referencia ?",
                         vbQuestion + vbYesNo, s.TituloAplicacion) != vbYes)
        return;
    m.mnuInfoAnular_Click();
    m.mnuInfoAnular_Click();
    if (m.Grafica()) Paso([&] { m.GuardarPuntosRef(); });
    m.EBarMensaje("Copiar Carátula y quitar...");
    std::int16_t modo = 0;
    bool hecho = false;
    {
        Reloj reloj(m);
        Y2();
        // The display mode is saved and set to 0 for the merge. Both outcomes below restore the
        // saved value.
        Paso([&] {
            modo = s.Dat->ModoVisualizacion();
            s.Dat->FijaModoVisualizacion(0);
        });
        std::string origen;
        Paso([&] { origen = s.DatCaratula->NombreArchivo(); });
        Paso([&] {
            clReunion reunion;
            // Merges the block's file into the open document using the options built from the
            // state and the open file's reference scale. hecho stays false if Reunir throws.
            hecho = reunion.Reunir(origen, *s.Dat, OpcionesCopiaCaratula(s.Estado, s.Dat->EscalaRef()),
                                   s.TextoFamilia, "");
        });
    }
    if (!hecho) {
        Paso([&] { s.Dat->FijaModoVisualizacion(modo); });
        avisos().Mensaje("No se pudo copiar la Carátula.", vbExclamation, s.TituloAplicacion);
        if (MotorZorvi* g = m.Grafica()) g->ReDibuja();
        m.EBarMensajeDefecto();
        return;
    }
    Y2();
    // After a successful copy: pause, restore the display mode, then detach the block as a
    // reference through the Quitar command, which also updates the window and redraws.
    EsperaArchivos(PausaArchivos::TrasCopia);
    Paso([&] { s.Dat->FijaModoVisualizacion(modo); });
    m.EBarMensajeDefecto();
    Y2();
    mnuVerCaratulaQuitar_Click(s, m);
    Y2();
    // The graphic operation is cancelled and the current code reloaded, since the merge added
    // elements to the open file.
    if (MotorZorvi* g = m.Grafica()) g->Cancela();
    Paso([&] {
        m.CargarCodigoActual();
        m.SituarCodigoActual(true, true);
    });
}

void RegistraComandosCaratula(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m) {
    // Only the select entry is registered here, wrapped in Callado. The other five are bound to
    // their entries by name through t.Accion.
    t.Registra({.Nombre = "mnuVerCaratulaSel",
                .Padre = "mnuVerCaratula",
                .Lugar = 5,
                .Texto = "Selección de la carát&ula",
                .Accion = Callado([&s, &m] { mnuVerCaratulaSel_Click(s, m); })});
    const std::pair<const char*, void (*)(SesionPrincipal&, MarcoPrincipal&)> ordenes[] = {
        {"mnuVerCaratulaVisualizar", mnuVerCaratulaVis_Click}, {"mnuVerCaratulaQuitar", mnuVerCaratulaQuitar_Click},
        {"mnuVerCaratulaColor", mnuVerCaratulaColor_Click},    {"mnuVerCaratulaSituar", mnuVerCaratulaSituar_Click},
        {"mnuVerCaratulaCopiar", mnuVerCaratulaCopiar_Click}};
    // Each lambda copies its function pointer and keeps s and m by reference.
    for (const auto& [nombre, orden] : ordenes) t.Accion(nombre) = [&s, &m, orden = orden] { orden(s, m); };
}
