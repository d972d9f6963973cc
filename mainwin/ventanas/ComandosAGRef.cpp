/*
 * Runs the reference graphic file (A.G.Ref.) commands: opening another graphic file as a read-only
 * layer beside the open one, dropping it, merging it into the open file and toggling its options.
 * mnuVerAGRef_Click shows the dialog, stores the options it returns in the window state and
 * dispatches on the chosen action to AbrirAGRef, CopiarAGRef or the drawing engine's transforms.
 * The reference is held twice, in m.DatRef and m.Estado.AGRefDat, with Estado.AGRefActivo as its
 * flag. SueltaAGRef clears all three together, and ComprobarAGRef clears them whenever they
 * disagree. State edits are made between RefrescaEstado and DevuelveEstado calls, and after each
 * dialog action AnotaAGRef writes the outcome into the open file's header.
 */
#include "mainwin/ventanas/ComandosAGRef.h"

#include <QAction>

#include "comunes/DialogoAGRef.h"
#include "core/base/RegistroVentanas.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "lists/clReunion.h"
#include "mainwin/Arranque.h"
#include "mainwin/CapasGraficas.h"
#include "mainwin/ventanas/ComandosPrincipales.h"
#include "platform/Ajustes.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "platform/EsperaArchivos.h"

namespace {

// Toolbar index passed to m.Boton to reach the AGRef button.
enum { tbToolbar4 = 3 };
constexpr std::int32_t ContextoAGRef = 0x1000002;
constexpr const char* TituloAGRef = "Archivo Gráfico de Referencia";

// Unchecks the AGRef toolbar button, used when the command cannot run or a stale reference has
// just been dropped.
void BotonArriba(frmVondMain& m) { m.Boton(tbToolbar4, "AGRef")->setChecked(false); }

// Both references to the reference document go, and the state says none is set.
void SueltaAGRef(frmVondMain& m) {
    // Resetting the shared pointers only releases these two holders; the document itself is
    // destroyed once no other holder remains.
    m.DatRef.reset();
    m.Estado.AGRefDat.reset();
    m.Estado.AGRefActivo = false;
}

// The reference's path with blanks trimmed by QuitaBlancos, or empty when no reference document is
// held; AbrirAGRef and CopiarAGRef compare paths in this form.
std::string NombreAGRef(const frmVondMain& m) {
    return m.DatRef ? defGeneral::QuitaBlancos(m.DatRef->NombreArchivo()) : std::string();
}

// Whether `ruta` is the open graphic file itself, under this spelling of its
// path, another one or a link to it. A file cannot lie under itself: copied
// into itself it would add nothing.
bool EsArchivoAbierto(frmVondMain& m, const std::string& ruta) {
    // Both stay empty when no file is open, so the function then returns false.
    std::string propio, otro;
    Paso([&] {
        if (!m.HayArchivo()) return;
        propio = archivos().Resuelve(defGeneral::QuitaBlancos(m.Dat->NombreArchivo()));
        otro = archivos().Resuelve(defGeneral::QuitaBlancos(ruta));
    });
    // An empty resolved own path never counts as a match, so two paths that both resolve to
    // nothing are not taken for the same file.
    return !propio.empty() && propio == otro;
}

std::string TextoArchivoAbierto(const std::string& ruta) {
    return "El archivo gráfico abierto no puede ser su propio A.G.Ref.:\n" + ruta;
}

// The reference file the open file keeps in its header: none, or the path
// and the colour of the one set.
void AnotaAGRef(frmVondMain& m) {
    // Without an open file there is no header to write.
    if (!m.HayArchivo()) return;
    // ComprobarAGRef may drop a stale reference here, in which case the header gets SinColorAGRef
    // and an empty path.
    if (ComprobarAGRef(m))
        m.Dat->FijaArchivoGrafRef(m.Estado.AGRefColor, NombreAGRef(m));
    else
        m.Dat->FijaArchivoGrafRef(SinColorAGRef, "");
}

// Dialog result; its defaults (cancelled, action 0) are what the caller sees when the dialog
// cannot be created.
struct SalidaDialogo {
    bool cancelado = true;
    std::int16_t accion = 0;
    bool visible = true, proximidad = true, cambioEscala = false, colorFijo = false, duplicacion = true;
    std::int32_t color = -1;
};

// The reference file dialog over the main window with the state's options.
SalidaDialogo DialogoReferencia(frmVondMain& m) {
    SalidaDialogo s;
    std::unique_ptr<DialogoAGRef> d;
    // If no dialog comes back, the default SalidaDialogo is returned with a beep, which the caller
    // reads as a cancel.
    Paso([&] { d = Ventanas::Crea(Ventanas::frmAGRef, &m); });
    if (!d) {
        avisos().Pitido();
        return s;
    }
    const EstadoVentana& e = m.Estado;
    // Checked before filling the dialog: with no valid reference the options shown are the
    // defaults (visible, proximity and duplication on, scale change and fixed colour off, colour
    // -1) rather than whatever the state last held.
    const bool hay = ComprobarAGRef(m);
    bool desplazado = false;
    // The transformation question is only put to a valid reference; otherwise desplazado stays
    // false.
    if (hay) Paso([&] { desplazado = m.DatRef->HayTransformacion(); });
    Paso([&] {
        d->valCopyRight(m.TextoFamilia);
        d->PonerDatos(ContextoAGRef, hay ? NombreAGRef(m) : std::string(), m.ModoVisualizacion,
                      hay ? e.AGRefVisible : true, hay ? e.AGRefProximo : true, hay && e.AGRefCambioEscala,
                      desplazado, hay && e.AGRefColor != 0, hay ? e.AGRefColor : -1,
                      hay ? e.AGRefDuplicarDirecto : true);
        d->Muestra();
        d->LeerDatos(s.cancelado, s.accion, s.visible, s.proximidad, s.cambioEscala, s.colorFijo, s.color,
                     s.duplicacion);
    });
    return s;
}

}  // namespace

// Loads `ruta` as a separate clDat for the reference layer. The header is first read into a
// throwaway clDat, which fills DatINI and the status; only header statuses 1 and 2 go on to the
// full load. estado starts at -1, so a header read that never sets it stays outside that range,
// and 0 is the status AbrirAGRef reports as a missing file.
std::shared_ptr<clDat> AbrirCapaReferencia(frmVondMain& m, const std::string& ruta, std::int16_t& estado) {
    DatINI d;
    estado = -1;
    Paso([&] {
        clDat cabecera;
        cabecera.LeeCabeceraArchivo(ruta, m.TextoFamilia, d, estado);
    });
    // Any other status returns null and leaves estado for the caller to report.
    if (estado != 1 && estado != 2) return nullptr;
    RelojArena reloj;
    Y();
    Y();
    // The reference is opened with SoloConsulta -1, as the code import does for its source, and
    // below takes the open file's reference scale, rotation and background colour when a file is
    // open.
    d.SoloConsulta = -1;
    d.CarpetaImagenes = m.Rutas.PathDatImag;
    d.ModoAjuste = 0;
    d.Firma = m.TextoFamilia;
    d.ArchivoGrafico = ruta;
    if (m.HayArchivo()) {
        d.EscalaRefArchivo = m.Dat->EscalaRef();
        d.AnguloGiro[0] = m.Dat->AnguloGiro();
        d.ColorFondo = m.Dat->ColorFondo();
    }
    auto doc = std::make_shared<clDat>();
    // Neither hide flag is set before Inicio.
    doc->FijaOcultaUrbana(false);
    doc->FijaOcultaRustica(false);
    Paso([&] {
        doc->Inicio(d, m.Gm.get(), "");
        // Undo is turned off for the reference; after Inicio the rotation and background are set
        // again from d and the display mode is forced to 0.
        doc->FijaDeshacer(false);
        doc->FijaAnguloGiro(d.AnguloGiro[0]);
        doc->FijaColorFondo(d.ColorFondo);
        doc->FijaModoVisualizacion(0);
    });
    // The document returned may be uninitialised; AbrirAGRef checks Inicializado before adopting
    // it.
    return doc;
}

// The reference is valid only when the pointer exists, the active flag is set and the document is
// initialised; any other combination is cleared, so the three agree from then on.
bool ComprobarAGRef(frmVondMain& m) {
    bool valido = false;
    Paso([&] { valido = m.DatRef && m.Estado.AGRefActivo && m.DatRef->Inicializado(); });
    if (!valido) SueltaAGRef(m);
    return valido;
}

// The menu check flips from the stored flag, and the stored flag then follows the check, so both
// agree afterwards even if the check was out of step before.
void mnuProximoReferencia_Click(frmVondMain& m) {
    QAction* entrada = m.Entrada("mnuProximoReferencia");
    if (!m.HayArchivo()) {
        entrada->setChecked(false);
        avisos().Pitido();
        return;
    }
    // State is refreshed before AGRefActivo is read; without an active reference the check is left
    // as it is and only a beep follows.
    RefrescaEstado(m);
    if (!m.Estado.AGRefActivo) {
        avisos().Pitido();
        return;
    }
    entrada->setChecked(!m.Estado.AGRefProximo);
    m.Estado.AGRefProximo = entrada->isChecked();
    DevuelveEstado(m);
}

// Runs mnuInfoAnular_Click three times, holds drawing off while the dialog is up, stores the
// returned options, then acts on s.accion: 1 drops the reference, 2 asks for a file, 3 uses the
// path saved in the settings under AGRef, 11 to 13 apply an engine transform, and 14 merges the
// reference into the file.
void mnuVerAGRef_Click(frmVondMain& m) {
    if (!m.HayArchivo() || !m.fGraf) {
        BotonArriba(m);
        avisos().Pitido();
        return;
    }
    for (int i = 0; i < 3; ++i) Paso([&] { m.mnuInfoAnular_Click(); });
    auto noDibujar = [&m](bool v) {
        if (m.fGraf) m.fGraf->Motor().valNoDibujar(v);
    };
    // Drawing stays off while the state is checked and the dialog shows; it is turned back on
    // right after the dialog closes, before any action runs.
    noDibujar(true);
    Paso([&] {
        RefrescaEstado(m);
        ComprobarAGRef(m);
        DevuelveEstado(m);
    });
    m.EBarMensaje(TituloAGRef);
    Paso([&] { m.ActualizarModos(); });
    const SalidaDialogo s = DialogoReferencia(m);
    m.EBarMensaje("");
    noDibujar(false);
    // A cancelled dialog stores none of its options; only the modes are refreshed and the view
    // redrawn.
    if (s.cancelado || !m.fGraf) {
        Paso([&] { m.ActualizarModos(); });
        if (m.fGraf) m.fGraf->Motor().ReDibuja();
        return;
    }
    Paso([&] {
        RefrescaEstado(m);
        // The options are stored before any action runs, whichever action follows.
        GuardaOpcionesAGRef(m.Estado, s.visible, s.proximidad, s.cambioEscala, s.colorFijo, s.color,
                            s.duplicacion);
        DevuelveEstado(m);
    });
    bool cambio = false, ok = false;
    switch (s.accion) {
        case 1:
            EsperaArchivos(PausaArchivos::TrasBloqueo);
            SueltaAGRef(m);
            DevuelveEstado(m);
            cambio = true;
            break;
        case 2: {
            noDibujar(true);
            std::string ruta;
            bool soloLectura = false, cancelado = true;
            Paso([&] { m.DialogoAbrirArchivo(ruta, soloLectura, cancelado, ""); });
            if (!cancelado && !ruta.empty()) {
                // A failed open still sets cambio: the flag records that an open was attempted,
                // and below it selects Panoramica over ReDibuja.
                AbrirAGRef(m, ruta, SinColorAGRef, ok);
                cambio = true;
            }
            noDibujar(false);
            break;
        }
        case 3: {
            // The path comes from the program settings' AGRef key; an empty or missing path only
            // beeps and leaves the reference as it was.
            const std::string ruta =
                defGeneral::QuitaBlancos(ajustes().Lee(AplicacionAjustes, SeccionPrograma, "AGRef", ""));
            if (!ruta.empty() && defGeneral::Existe(ruta)) {
                AbrirAGRef(m, ruta, SinColorAGRef, ok);
                cambio = true;
            } else {
                avisos().Pitido();
            }
            break;
        }
        case 11:
        case 12:
        case 13:
            // The transform actions return here, skipping AnotaAGRef and the final redraw; 12 and
            // 13 redraw before applying their transform, while 11 removes it without a redraw
            // first.
            Paso([&] { m.ActualizarModos(); });
            if (!m.fGraf) return;
            if (s.accion != 11) m.fGraf->Motor().ReDibuja();
            if (s.accion == 11) m.fGraf->Motor().TransfQuitar();
            else if (s.accion == 12) m.fGraf->Motor().TransfRef();
            else m.fGraf->Motor().TransfDuplicar();
            return;
        case 14:
            CopiarAGRef(m);
            cambio = true;
            break;
        default:
            break;
    }
    // Every action that falls through rewrites the open file's header, so it records the current
    // reference or none.
    Paso([&] {
        RefrescaEstado(m);
        AnotaAGRef(m);
        DevuelveEstado(m);
    });
    m.EBarMensajeDefecto();
    Paso([&] { m.ActualizarModos(); });
    if (!m.fGraf) return;
    if (cambio) {
        // In ModoVisualizacion, with drawing still held off, the info panel is refreshed if shown
        // and drawing is released before the panoramic view.
        if (m.ModoVisualizacion && m.fGraf->Motor().valNoDibujar()) {
            if (m.TextEstaVisible()) Paso([&] { m.MostrarInfoGeneral(); });
            noDibujar(false);
        }
        m.fGraf->Motor().Panoramica();
    } else {
        m.fGraf->Motor().ReDibuja();
    }
}

// ok turns true only when the reference ends up set to `ruta`, either newly loaded or already the
// current one. A color of SinColorAGRef keeps the stored colour.
void AbrirAGRef(frmVondMain& m, const std::string& ruta, std::int32_t color, bool& ok) {
    ok = false;
    bool existe = false;
    Paso([&] { existe = !ruta.empty() && defGeneral::Existe(ruta); });
    if (!existe) return;
    // Refused before anything changes: the reference set stays as it was.
    if (EsArchivoAbierto(m, ruta)) {
        avisos().Mensaje(TextoArchivoAbierto(ruta), vbExclamation, m.windowTitle().toStdString());
        return;
    }
    RefrescaEstado(m);
    if (color != SinColorAGRef) m.Estado.AGRefColor = color;
    if (m.Estado.AGRefActivo) {
        // Paths are compared as they are: here names in other letters are other files.
        if (m.DatRef && defGeneral::QuitaBlancos(ruta) == NombreAGRef(m)) {
            // Reopening the current path succeeds without saving or reloading anything.
            ok = true;
            return;
        }
        SueltaAGRef(m);
        DevuelveEstado(m);
        Paso([&] { m.ActualizarModos(); });
    }
    // The open file is saved after the old reference is dropped and before the new one is read.
    if (m.HayArchivo()) Paso([&] { m.GuardarArchivoGrafico(true); });
    std::int16_t estado = -1;
    const std::shared_ptr<clDat> doc = AbrirCapaReferencia(m, ruta, estado);
    const std::string titulo = m.windowTitle().toStdString();
    const std::string noValido = "Archivo gráfico no válido o está bloqueado por otro usuario.\n" + ruta;
    // Status 0 gets the not-found message; every other failure, including a null doc from a header
    // status outside 1 and 2, gets the invalid-or-locked message. The earlier reference has
    // already been released by then, so after any failure none is set.
    if (estado == 0) {
        avisos().Mensaje("No se encontró el archivo gráfico:\n" + ruta, vbExclamation, titulo);
        return;
    }
    // A file whose header passed but whose contents do not open is no
    // reference file either.
    if (!doc || !doc->Inicializado()) {
        avisos().Mensaje(noValido, vbExclamation, titulo);
        return;
    }
    // Both holders get the same document and the active flag goes on with them, as ComprobarAGRef
    // expects; a new reference always starts visible.
    m.DatRef = doc;
    m.Estado.AGRefActivo = true;
    m.Estado.AGRefVisible = true;
    m.Estado.AGRefDat = doc;
    DevuelveEstado(m);
    Paso([&] { m.ActualizarModos(); });
    ok = true;
}

// Merges the reference file into the open file through clReunion and then drops it as reference.
// It needs an open file, an active and valid reference, not being in ModoVisualizacion, and a Yes
// from the user.
void CopiarAGRef(frmVondMain& m) {
    if (m.ModoVisualizacion || !m.Estado.AGRefActivo || !m.HayArchivo()) {
        avisos().Pitido();
        return;
    }
    RefrescaEstado(m);
    if (!ComprobarAGRef(m)) {
        avisos().Pitido();
        DevuelveEstado(m);
        return;
    }
    // The open file saved under the reference's name since it was set: the
    // merge would skip it and add nothing, so the reference stays.
    if (EsArchivoAbierto(m, NombreAGRef(m))) {
        avisos().Mensaje("No se pudo copiar el A.G.Ref.\n" + TextoArchivoAbierto(NombreAGRef(m)), vbExclamation,
                         m.TituloAplicacion);
        DevuelveEstado(m);
        return;
    }
    // Any answer but Yes leaves everything as it was, the reference included.
    if (avisos().Mensaje("¿ Está seguro de querer copiar el A.G.Ref. al\n"
                         "archivo gráfico actual y quitarlo como referencia ?",
                         vbQuestion + vbYesNo, m.TituloAplicacion) != vbYes)
        return;
    if (m.fGraf) Paso([&] { m.GuardarPuntosRef(); });
    m.EBarMensaje("Copiar A.G.Ref. y quitar...");
    std::int16_t modo = 0;
    bool hecho = false;
    {
        RelojArena reloj;
        Paso([&] {
            // The display mode is saved and set to 0 for the merge, and restored on both the
            // failure and the success path.
            modo = m.Dat->ModoVisualizacion();
            m.Dat->FijaModoVisualizacion(0);
        });
        // An undo point is set on the open file before the merge.
        Paso([&] { m.Dat->PuntoDeshacer(); });
        // The source is the reference's own stored path, untrimmed; the merge options are built
        // from the open file's reference scale.
        const std::string origen = m.DatRef->NombreArchivo();
        Paso([&] {
            clReunion reunion;
            hecho = reunion.Reunir(origen, *m.Dat, OpcionesCopiaAGRef(m.Dat->EscalaRef()), m.TextoFamilia, "");
        });
    }
    // On failure the reference stays set and only the display mode is restored.
    if (!hecho) {
        Paso([&] { m.Dat->FijaModoVisualizacion(modo); });
        avisos().Mensaje("No se pudo copiar el A.G.Ref.", vbExclamation, m.TituloAplicacion);
        m.EBarMensajeDefecto();
        return;
    }
    EsperaArchivos(PausaArchivos::TrasCopia);
    Paso([&] { m.Dat->FijaModoVisualizacion(modo); });
    m.EBarMensajeDefecto();
    RefrescaEstado(m);
    SueltaAGRef(m);
    DevuelveEstado(m);
    // On success the engine's current operation is cancelled, and the current code is reloaded and
    // placed again.
    if (m.fGraf) m.fGraf->Motor().Cancela();
    Paso([&] {
        m.CargarCodigoActual();
        m.SituarCodigoActual(true, true);
    });
}

// With a valid reference this goes straight to the duplicate transform. A stale reference is
// cleared, its button unchecked and a beep sounded. With none, the user is offered the full
// dialog.
void SeleccionarAGRef(frmVondMain& m) {
    if (!m.fGraf || m.ModoVisualizacion || !m.HayArchivo()) {
        avisos().Pitido();
        return;
    }
    RefrescaEstado(m);
    if (m.DatRef && m.Estado.AGRefActivo) {
        if (m.DatRef->Inicializado()) {
            m.mnuInfoAnular_Click();
            m.mnuInfoAnular_Click();
            if (m.fGraf) m.fGraf->Motor().TransfDuplicar();
            return;
        }
        SueltaAGRef(m);
        BotonArriba(m);
        DevuelveEstado(m);
        m.ActualizarModos();
        avisos().Pitido();
        return;
    }
    if (avisos().Mensaje("No hay Archivo Gráfico de Referencia.\n¿Desea seleccionar uno?", vbQuestion + vbYesNo,
                         "Selección de Archivo Gráfico de Referencia") == vbYes)
        mnuVerAGRef_Click(m);
}

// The menu entry's action is wrapped in Callado. The Dibujo duplicate entry and the DuplicarRef
// button share SeleccionarAGRef, and the other two names only get an action here.
void RegistraComandosAGRef(TablaComandos& t, frmVondMain& m) {
    t.Registra({.Nombre = "mnuVerAGRef",
                .Padre = "mnuVer",
                .Lugar = 163,
                .Texto = "Archivo gráfico de re&ferencia...",
                .Claves = {"AGRef"},
                .Accion = Callado([&m] { mnuVerAGRef_Click(m); })});
    t.Accion("mnuDibujoAGRefDuplicar") = [&m] { SeleccionarAGRef(m); };
    t.RegistraBoton("DuplicarRef", [&m] { SeleccionarAGRef(m); });
    t.Accion("mnuProximoReferencia") = [&m] { mnuProximoReferencia_Click(m); };
}
