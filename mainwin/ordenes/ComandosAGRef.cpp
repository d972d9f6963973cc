/*
 * Runs the reference graphic file commands. A dialog sets the reference's options and then drops
 * it, opens a chosen file, reopens the path kept in the settings, merges it into the open file or
 * applies one of three transforms. The reference document is held twice, in the session's DatRef
 * and in the state's AGRefDat, and the paths here that drop it go through SueltaAGRef, which
 * clears both and AGRefActivo. Most steps read the window's state with RefrescaEstado before they
 * change it and hand it back with DevuelveEstado after.
 */
#include "mainwin/ordenes/ComandosAGRef.h"

#include "lists/DialogoAGRef.h"
#include "core/base/RegistroVentanas.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "graphic/MotorZorvi.h"
#include "lists/clReunion.h"
#include "mainwin/Arranque.h"
#include "mainwin/CapasGraficas.h"
#include "mainwin/ordenes/Ordenes.h"
#include "platform/Ajustes.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "platform/EsperaArchivos.h"

namespace {

enum { tbToolbar4 = 3 };
constexpr std::int32_t ContextoAGRef = 0x1000002;
constexpr const char* TituloAGRef = "Archivo Gráfico de Referencia";

// Puts the toolbar's AGRef button back up, since MarcaBoton gets false.
void BotonArriba(MarcoPrincipal& m) { m.MarcaBoton(tbToolbar4, "AGRef", false); }

// Both references to the reference document go, and the state says none is set.
void SueltaAGRef(SesionPrincipal& s) {
    s.DatRef.reset();
    s.Estado.AGRefDat.reset();
    s.Estado.AGRefActivo = false;
}

// The reference's file name with its blanks removed, or empty when no reference document is held.
std::string NombreAGRef(const SesionPrincipal& s) {
    return s.DatRef ? defGeneral::QuitaBlancos(s.DatRef->NombreArchivo()) : std::string();
}

// Whether `ruta` is the open graphic file itself, under this spelling of its
// path, another one or a link to it. A file cannot lie under itself: copied
// into itself it would add nothing.
bool EsArchivoAbierto(const SesionPrincipal& s, const std::string& ruta) {
    // When no file is open, propio stays empty and the answer is false. Both paths are resolved by
    // the platform before they are compared.
    std::string propio, otro;
    Paso([&] {
        if (!s.HayArchivo()) return;
        propio = archivos().Resuelve(defGeneral::QuitaBlancos(s.Dat->NombreArchivo()));
        otro = archivos().Resuelve(defGeneral::QuitaBlancos(ruta));
    });
    return !propio.empty() && propio == otro;
}

std::string TextoArchivoAbierto(const std::string& ruta) {
    return "El archivo gráfico abierto no puede ser su propio A.G.Ref.:\n" + ruta;
}

// The reference file the open file keeps in its header: none, or the path
// and the colour of the one set.
void AnotaAGRef(SesionPrincipal& s) {
    if (!s.HayArchivo()) return;
    // ComprobarAGRef releases a reference that fails its check, so in that case the header is
    // cleared as well.
    if (ComprobarAGRef(s))
        s.Dat->FijaArchivoGrafRef(s.Estado.AGRefColor, NombreAGRef(s));
    else
        s.Dat->FijaArchivoGrafRef(SinColorAGRef, "");
}

// The defaults say cancelled with action 0. A dialog that could not be created therefore reads as
// cancelled.
struct SalidaDialogo {
    bool cancelado = true;
    std::int16_t accion = 0;
    bool visible = true, proximidad = true, cambioEscala = false, colorFijo = false, duplicacion = true;
    std::int32_t color = -1;
};

// The reference file dialog over the main window with the state's options.
SalidaDialogo DialogoReferencia(SesionPrincipal& s, MarcoPrincipal& m) {
    SalidaDialogo r;
    std::unique_ptr<DialogoAGRef> d;
    Paso([&] { d = Ventanas::Crea(Ventanas::frmAGRef, m.Propietario()); });
    if (!d) {
        avisos().Pitido();
        return r;
    }
    const EstadoVentana& e = s.Estado;
    // With no valid reference, the dialog gets an empty name, visibility, proximity and
    // duplication on, scale change, shift and fixed colour off, and colour -1.
    const bool hay = ComprobarAGRef(s);
    bool desplazado = false;
    if (hay) Paso([&] { desplazado = s.DatRef->HayTransformacion(); });
    Paso([&] {
        d->valCopyRight(s.TextoFamilia);
        d->PonerDatos(ContextoAGRef, hay ? NombreAGRef(s) : std::string(), s.ModoVisualizacion,
                      hay ? e.AGRefVisible : true, hay ? e.AGRefProximo : true, hay && e.AGRefCambioEscala,
                      desplazado, hay && e.AGRefColor != 0, hay ? e.AGRefColor : -1,
                      hay ? e.AGRefDuplicarDirecto : true);
        d->Muestra();
        d->LeerDatos(r.cancelado, r.accion, r.visible, r.proximidad, r.cambioEscala, r.colorFijo, r.color,
                     r.duplicacion);
    });
    return r;
}

}  // namespace

// Only the header is read first. An estado other than 1 or 2 returns null and leaves estado for
// the caller, which reports 0 as not found. The layer is then built as a query-only document with
// undo off and display mode 0. When a file is open, the layer takes that file's reference scale,
// rotation and background colour.
std::shared_ptr<clDat> AbrirCapaReferencia(SesionPrincipal& s, MarcoPrincipal& m, const std::string& ruta, std::int16_t& estado) {
    DatINI d;
    estado = -1;
    Paso([&] {
        clDat cabecera;
        cabecera.LeeCabeceraArchivo(ruta, s.TextoFamilia, d, estado);
    });
    if (estado != 1 && estado != 2) return nullptr;
    Reloj reloj(m);
    Y();
    Y();
    d.SoloConsulta = -1;
    d.CarpetaImagenes = s.Rutas.PathDatImag;
    d.ModoAjuste = 0;
    d.Firma = s.TextoFamilia;
    d.ArchivoGrafico = ruta;
    if (s.HayArchivo()) {
        d.EscalaRefArchivo = s.Dat->EscalaRef();
        d.AnguloGiro[0] = s.Dat->AnguloGiro();
        d.ColorFondo = s.Dat->ColorFondo();
    }
    auto doc = std::make_shared<clDat>();
    doc->FijaOcultaUrbana(false);
    doc->FijaOcultaRustica(false);
    Paso([&] {
        doc->Inicio(d, s.Gm.get(), "");
        doc->FijaDeshacer(false);
        doc->FijaAnguloGiro(d.AnguloGiro[0]);
        doc->FijaColorFondo(d.ColorFondo);
        doc->FijaModoVisualizacion(0);
    });
    return doc;
}

// The reference counts as valid only if a document is held, the state marks it active and the
// document is initialised. Otherwise both holders are cleared.
bool ComprobarAGRef(SesionPrincipal& s) {
    bool valido = false;
    Paso([&] { valido = s.DatRef && s.Estado.AGRefActivo && s.DatRef->Inicializado(); });
    if (!valido) SueltaAGRef(s);
    return valido;
}

void mnuProximoReferencia_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    if (!s.HayArchivo()) {
        m.MarcaEntrada("mnuProximoReferencia", false);
        avisos().Pitido();
        return;
    }
    RefrescaEstado(s, m);
    if (!s.Estado.AGRefActivo) {
        avisos().Pitido();
        return;
    }
    // The entry's mark is flipped from the state's value, then the state reads the mark back, so
    // the entry and the state end up agreeing.
    m.MarcaEntrada("mnuProximoReferencia", !s.Estado.AGRefProximo);
    s.Estado.AGRefProximo = m.EntradaMarcada("mnuProximoReferencia");
    DevuelveEstado(s, m);
}

void mnuVerAGRef_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    if (!s.HayArchivo() || !m.Grafica()) {
        BotonArriba(m);
        avisos().Pitido();
        return;
    }
    for (int i = 0; i < 3; ++i) Paso([&] { m.mnuInfoAnular_Click(); });
    auto noDibujar = [&m](bool v) {
        if (MotorZorvi* g = m.Grafica()) g->valNoDibujar(v);
    };
    // Drawing stays off while the dialog is up and is turned back on before the answer is handled.
    noDibujar(true);
    Paso([&] {
        RefrescaEstado(s, m);
        ComprobarAGRef(s);
        DevuelveEstado(s, m);
    });
    m.EBarMensaje(TituloAGRef);
    Paso([&] { m.ActualizarModos(); });
    const SalidaDialogo r = DialogoReferencia(s, m);
    m.EBarMensaje("");
    noDibujar(false);
    // On cancel, or when the graphic is gone, no option is stored and the view is only redrawn if
    // it exists.
    if (r.cancelado || !m.Grafica()) {
        Paso([&] { m.ActualizarModos(); });
        if (MotorZorvi* g = m.Grafica()) g->ReDibuja();
        return;
    }
    // Every accepted answer stores the options first, whatever action follows.
    Paso([&] {
        RefrescaEstado(s, m);
        GuardaOpcionesAGRef(s.Estado, r.visible, r.proximidad, r.cambioEscala, r.colorFijo, r.color,
                            r.duplicacion);
        DevuelveEstado(s, m);
    });
    bool cambio = false, ok = false;
    // Action 1 drops the reference. Action 2 opens a chosen file. Action 3 reopens the path kept
    // under "AGRef" in the settings, or beeps when that path is empty or the file is missing.
    // Actions 11 to 13 apply a transform and return before the header is noted. Action 14 merges
    // the reference into the open file. Any other value only stores the options.
    switch (r.accion) {
        case 1:
            EsperaArchivos(PausaArchivos::TrasBloqueo);
            SueltaAGRef(s);
            DevuelveEstado(s, m);
            cambio = true;
            break;
        case 2: {
            noDibujar(true);
            std::string ruta;
            bool soloLectura = false, cancelado = true;
            Paso([&] { m.DialogoAbrirArchivo(ruta, soloLectura, cancelado, ""); });
            if (!cancelado && !ruta.empty()) {
                AbrirAGRef(s, m, ruta, SinColorAGRef, ok);
                cambio = true;
            }
            noDibujar(false);
            break;
        }
        case 3: {
            const std::string ruta =
                defGeneral::QuitaBlancos(ajustes().Lee(AplicacionAjustes, SeccionPrograma, "AGRef", ""));
            if (!ruta.empty() && defGeneral::Existe(ruta)) {
                AbrirAGRef(s, m, ruta, SinColorAGRef, ok);
                cambio = true;
            } else {
                avisos().Pitido();
            }
            break;
        }
        case 11:
        case 12:
        case 13:
            Paso([&] { m.ActualizarModos(); });
            if (!m.Grafica()) return;
            // Actions 12 and 13 redraw before their transform; action 11 removes the transform
            // with no redraw first.
            if (r.accion != 11) m.Grafica()->ReDibuja();
            if (r.accion == 11) m.Grafica()->TransfQuitar();
            else if (r.accion == 12) m.Grafica()->TransfRef();
            else m.Grafica()->TransfDuplicar();
            return;
        case 14:
            CopiarAGRef(s, m);
            cambio = true;
            break;
        default:
            break;
    }
    // Every action that reaches this point notes the reference, or its absence, in the open file's
    // header.
    Paso([&] {
        RefrescaEstado(s, m);
        AnotaAGRef(s);
        DevuelveEstado(s, m);
    });
    m.EBarMensajeDefecto();
    Paso([&] { m.ActualizarModos(); });
    if (!m.Grafica()) return;
    // A change fits the whole drawing into view, after turning drawing back on if viewing mode had
    // left it off. With no change the view is only redrawn.
    if (cambio) {
        if (s.ModoVisualizacion && m.Grafica()->valNoDibujar()) {
            if (m.TextEstaVisible()) Paso([&] { m.MostrarInfoGeneral(); });
            noDibujar(false);
        }
        m.Grafica()->Panoramica();
    } else {
        m.Grafica()->ReDibuja();
    }
}

// ok ends true when the same file is already the reference or a new one opened. A missing path
// returns with no message. SinColorAGRef as the colour keeps the state's colour.
void AbrirAGRef(SesionPrincipal& s, MarcoPrincipal& m, const std::string& ruta, std::int32_t color, bool& ok) {
    ok = false;
    bool existe = false;
    Paso([&] { existe = !ruta.empty() && defGeneral::Existe(ruta); });
    if (!existe) return;
    // Refused before anything changes: the reference set stays as it was.
    if (EsArchivoAbierto(s, ruta)) {
        avisos().Mensaje(TextoArchivoAbierto(ruta), vbExclamation, m.Titulo());
        return;
    }
    RefrescaEstado(s, m);
    if (color != SinColorAGRef) s.Estado.AGRefColor = color;
    if (s.Estado.AGRefActivo) {
        // Paths are compared as they are: here names in other letters are other files.
        if (s.DatRef && defGeneral::QuitaBlancos(ruta) == NombreAGRef(s)) {
            ok = true;
            return;
        }
        SueltaAGRef(s);
        DevuelveEstado(s, m);
        Paso([&] { m.ActualizarModos(); });
    }
    // The open file is saved after the old reference is dropped and before the new one is read.
    if (s.HayArchivo()) Paso([&] { m.GuardarArchivoGrafico(true); });
    std::int16_t estado = -1;
    const std::shared_ptr<clDat> doc = AbrirCapaReferencia(s, m, ruta, estado);
    const std::string titulo = m.Titulo();
    const std::string noValido = "Archivo gráfico no válido o está bloqueado por otro usuario.\n" + ruta;
    // Estado 0 gets the not-found message. Any other failed header, or a document that did not
    // initialise, gets the invalid-or-locked message.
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
    // Both holders get the same document, which is marked active and visible.
    s.DatRef = doc;
    s.Estado.AGRefActivo = true;
    s.Estado.AGRefVisible = true;
    s.Estado.AGRefDat = doc;
    DevuelveEstado(s, m);
    Paso([&] { m.ActualizarModos(); });
    ok = true;
}

void CopiarAGRef(SesionPrincipal& s, MarcoPrincipal& m) {
    // Refused in viewing mode, without an active reference or without an open file.
    if (s.ModoVisualizacion || !s.Estado.AGRefActivo || !s.HayArchivo()) {
        avisos().Pitido();
        return;
    }
    RefrescaEstado(s, m);
    if (!ComprobarAGRef(s)) {
        avisos().Pitido();
        DevuelveEstado(s, m);
        return;
    }
    // The open file saved under the reference's name since it was set: the
    // merge would skip it and add nothing, so the reference stays.
    if (EsArchivoAbierto(s, NombreAGRef(s))) {
        avisos().Mensaje("No se pudo copiar el A.G.Ref.\n" + TextoArchivoAbierto(NombreAGRef(s)), vbExclamation,
                         s.TituloAplicacion);
        DevuelveEstado(s, m);
        return;
    }
    // Anything but Yes leaves the file and the reference as they were.
    if (avisos().Mensaje("¿ Está seguro de querer copiar el A.G.Ref. al\n"
                         "archivo gráfico actual y quitarlo como referencia ?",
                         vbQuestion + vbYesNo, s.TituloAplicacion) != vbYes)
        return;
    if (m.Grafica()) Paso([&] { m.GuardarPuntosRef(); });
    m.EBarMensaje("Copiar A.G.Ref. y quitar...");
    std::int16_t modo = 0;
    bool hecho = false;
    {
        Reloj reloj(m);
        // The display mode is saved and set to 0 for the merge. An undo point is set before the
        // merge.
        Paso([&] {
            modo = s.Dat->ModoVisualizacion();
            s.Dat->FijaModoVisualizacion(0);
        });
        Paso([&] { s.Dat->PuntoDeshacer(); });
        const std::string origen = s.DatRef->NombreArchivo();
        Paso([&] {
            clReunion reunion;
            hecho = reunion.Reunir(origen, *s.Dat, OpcionesCopiaAGRef(s.Dat->EscalaRef()), s.TextoFamilia, "");
        });
    }
    // A failed merge restores the display mode and keeps the reference.
    if (!hecho) {
        Paso([&] { s.Dat->FijaModoVisualizacion(modo); });
        avisos().Mensaje("No se pudo copiar el A.G.Ref.", vbExclamation, s.TituloAplicacion);
        m.EBarMensajeDefecto();
        return;
    }
    EsperaArchivos(PausaArchivos::TrasCopia);
    Paso([&] { s.Dat->FijaModoVisualizacion(modo); });
    m.EBarMensajeDefecto();
    RefrescaEstado(s, m);
    // The reference is released only after a successful merge, then the graphic's current
    // operation is cancelled and the current code is reloaded.
    SueltaAGRef(s);
    DevuelveEstado(s, m);
    if (MotorZorvi* g = m.Grafica()) g->Cancela();
    Paso([&] {
        m.CargarCodigoActual();
        m.SituarCodigoActual(true, true);
    });
}

void SeleccionarAGRef(SesionPrincipal& s, MarcoPrincipal& m) {
    if (!m.Grafica() || s.ModoVisualizacion || !s.HayArchivo()) {
        avisos().Pitido();
        return;
    }
    RefrescaEstado(s, m);
    // A valid reference starts the duplicate transform. A reference that is marked active but not
    // initialised is released with the button raised and a beep. With no reference, the user is
    // offered the dialog.
    if (s.DatRef && s.Estado.AGRefActivo) {
        if (s.DatRef->Inicializado()) {
            m.mnuInfoAnular_Click();
            m.mnuInfoAnular_Click();
            if (MotorZorvi* g = m.Grafica()) g->TransfDuplicar();
            return;
        }
        SueltaAGRef(s);
        BotonArriba(m);
        DevuelveEstado(s, m);
        m.ActualizarModos();
        avisos().Pitido();
        return;
    }
    if (avisos().Mensaje("No hay Archivo Gráfico de Referencia.\n¿Desea seleccionar uno?", vbQuestion + vbYesNo,
                         "Selección de Archivo Gráfico de Referencia") == vbYes)
        mnuVerAGRef_Click(s, m);
}

void RegistraComandosAGRef(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m) {
    // The menu entry and the toolbar key "AGRef" share one handler, so both open the dialog.
    t.Registra({.Nombre = "mnuVerAGRef",
                .Padre = "mnuVer",
                .Lugar = 163,
                .Texto = "Archivo gráfico de re&ferencia...",
                .Claves = {"AGRef"},
                .Accion = Callado([&s, &m] { mnuVerAGRef_Click(s, m); })});
    // This replaces the handler of an entry registered elsewhere. Accion throws std::out_of_range
    // if that entry is not registered yet, so this has to run after it.
    t.Accion("mnuDibujoAGRefDuplicar") = [&s, &m] { SeleccionarAGRef(s, m); };
    // The "DuplicarRef" button runs the same handler as the duplicate entry and has gate 0.
    t.RegistraBoton("DuplicarRef", [&s, &m] { SeleccionarAGRef(s, m); });
    t.Accion("mnuProximoReferencia") = [&s, &m] { mnuProximoReferencia_Click(s, m); };
}
