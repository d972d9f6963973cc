// The Ver menu and the "Encuadre" popup: the view commands, the text and image
// windows, the view options and data folders, the title block; the display
// filter buttons.
#include "mainwin/ordenes/ComandosVer.h"

#include <numbers>

#include "raster/OrdenesImagen.h"
#include "core/base/ArchivosUsuario.h"
#include "core/base/ErrorSistema.h"
#include "core/base/RegistroVentanas.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "graphic/MotorZorvi.h"
#include "mainwin/DialogosPrincipales.h"
#include "platform/Ajustes.h"
#include "platform/Avisos.h"

namespace {

using C = MarcoPrincipal::Condicion;

// Only allowed while no file is open. The dialog chooses a new data root, and then the data
// folders are reread from it.
void mnuVerOpcionesCarpeta_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    if (s.HayArchivo()) {
        avisos().Pitido();
        return;
    }
    m.EBarMensaje("Elija la nueva carpeta raíz de datos");
    if (std::unique_ptr<DialogoCarpetaRaiz> d = Ventanas::Crea(Ventanas::frmInfoPath, m.Propietario())) {
        d->valCopyRight(s.TextoFamilia);
        d->Muestra();
    } else {
        avisos().Pitido();
    }
    // This runs even when the dialog could not be created, so s.Rutas is always rebuilt from the
    // current root. Folders that failed are reported together in one message.
    std::vector<std::string> fallos;
    s.Rutas = ReleeCarpetasDatos(RaizDatos(s.TextoFamilia), ajustes(), fallos);
    m.EBarMensajeDefecto();
    if (!fallos.empty()) avisos().Mensaje(MensajeCarpetasFallidas(fallos), vbExclamation, s.TituloAplicacion);
}

// Only allowed while no file is open. The tool dialog stores the chosen folder in the settings,
// and the saved value is then reread here.
void mnuVerOpcionesDatImag_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    if (s.HayArchivo()) {
        avisos().Pitido();
        return;
    }
    m.LanzaHerramienta(Ventanas::frmDatImag, "Elija la nueva carpeta DatImag de imágenes");
    // A missing image folder is made again inside the data root (the top of
    // its volume cannot be written on most systems); a folder that cannot
    // be made is never saved, and the image folder in use stays.
    std::string ruta = defGeneral::QuitaBarraFinal(
        defGeneral::QuitaBlancos(ajustes().Lee(AplicacionAjustes, SeccionInstal, "DatImag")));
    if (!defGeneral::ExisteCarpeta(ruta)) {
        ruta = defGeneral::QuitaBarraFinal(RaizDatos(s.TextoFamilia)) + "/DatImag";
        if (!AseguraCarpeta(ruta)) {
            avisos().Mensaje("No se pudo crear la carpeta de imágenes " + ruta + ".", vbExclamation,
                             s.TituloAplicacion);
            return;
        }
        ajustes().Guarda(AplicacionAjustes, SeccionInstal, "DatImag", ruta);
    }
    // The session path always ends in exactly one bar, because the trailing bar was removed before
    // one is added.
    s.Rutas.PathDatImag = ruta + "/";
}

// Index of the toolbar that holds the Vertices button.
enum { tbToolbar4 = 3 };
// Formats v with the given number of decimals, for the prompts and messages of these options.
std::string Numero(double v, int decimales) {
    return defGeneral::FormatoNumero(v, 0, static_cast<std::int16_t>(decimales));
}
// Converts degrees to radians. The document keeps angles in radians, and the prompts show degrees.
constexpr double Grado = std::numbers::pi / 180.0;

// The view commands: the toolbar key, the Ver entry and the popup entry.
struct Vista {
    // Key shared by the toolbar button, the Ver entry's Claves and the OrdenVista argument.
    const char* clave;
    // Command run on a graphic window. A null pointer means a centre zoom using s.FactorEscala.
    void (MotorZorvi::*graf)();
    // Command run on an image window. A null pointer means the same centre zoom.
    void (OrdenesImagen::*imag)();
};

// ZCentro is the only entry with both commands null, so it falls through to ZoomCentro in
// OrdenVista.
const Vista Vistas[] = {
    {"Encuadre", &MotorZorvi::Encuadre, &OrdenesImagen::Encuadre},
    {"Zarrastre", &MotorZorvi::ZoomArrastre,
     &OrdenesImagen::ZoomArrastre},
    {"Zventana", &MotorZorvi::ZoomVentana, &OrdenesImagen::ZoomVentana},
    {"ZCentro", nullptr, nullptr},
    {"Zpanoramica", &MotorZorvi::Panoramica, &OrdenesImagen::Panoramica},
    {"Zlimites", &MotorZorvi::ZoomLimites, &OrdenesImagen::ZoomLimites},
    {"Zminus", &MotorZorvi::DisminuirVista,
     &OrdenesImagen::DisminuirVista},
    {"Zplus", &MotorZorvi::AumentarVista, &OrdenesImagen::AumentarVista},
    {"Zanterior", &MotorZorvi::ZoomAnterior, &OrdenesImagen::ZoomAnterior},
    {"Zsiguiente", &MotorZorvi::ZoomSiguiente, &OrdenesImagen::ZoomSiguiente},
    {"TamReal", &MotorZorvi::TamañoReal, &OrdenesImagen::TamañoReal},
};

// ---- Ver ----

void OrdenVista(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m, const std::string& clave) {
    // Linear search by key. An unknown key does nothing.
    const Vista* v = nullptr;
    for (const Vista& x : Vistas)
        if (clave == x.clave) v = &x;
    if (!v) return;
    // The two drag modes are exclusive marks in the popup. Choosing one unmarks the other, for
    // example "Zarrastre" unmarks "Encuadre".
    if (clave == "Encuadre" || clave == "Zarrastre") {
        m.MarcaEntrada("mnuEncuadreEncuadre", clave == "Encuadre");
        m.MarcaEntrada("mnuEncuadreZoomArrastre", clave == "Zarrastre");
    }
    // In draw mode with a selection, the < and > keys step through the selected line's vertices
    // instead of the zoom history.
    if ((clave == "Zanterior" || clave == "Zsiguiente") && !s.ModoVisualizacion && s.Dat->HaySeleccion()) {
        PulsaEntrada(t, m, clave == "Zanterior" ? "mnuModificarVerticeAnterior" : "mnuModificarVerticeSiguiente");
        return;
    }
    m.EnfocarVentanaGrafica();
    // An active image window takes priority over any graphic window. Without either, nothing
    // happens.
    Paso([&] {
        if (OrdenesImagen* i = m.ImagenActiva()) {
            v->imag ? (i->*(v->imag))() : i->ZoomCentro(s.FactorEscala);
            return;
        }
        MotorZorvi* destino = m.GraficaActiva();
        if (!destino) return;
        if (v->graf)
            (destino->*(v->graf))();
        else
            destino->ZoomCentro(s.FactorEscala);
    });
}

// The cancel of the active child window (image, sketch or graphic).
void mnuEncuadreSalir_Click(MarcoPrincipal& m) {
    // Gated by G1. It cancels the image window's current action if one is active, otherwise the
    // active graphic window's.
    if (!m.Puerta(C::G1)) return;
    Paso([&] {
        if (OrdenesImagen* i = m.ImagenActiva())
            i->Cancela();
        else if (MotorZorvi* destino = m.GraficaActiva())
            destino->Cancela();
    });
}

void mnuVerTexto_Click(MarcoPrincipal& m) {
    // Toggles the entry and shows or hides the text window to match the new mark.
    m.MarcaEntrada("mnuVerTexto", !m.EntradaMarcada("mnuVerTexto"));
    m.TextVisible(m.EntradaMarcada("mnuVerTexto"));
}

void mnuVerImagen_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    // Without an image the entry is unmarked and disabled, so it cannot be clicked again until an
    // image exists.
    if (!s.HayImagen) {
        m.MarcaEntrada("mnuVerImagen", false);
        m.ActivaEntrada("mnuVerImagen", false);
        return;
    }
    const bool ver = !m.EntradaMarcada("mnuVerImagen");
    m.MarcaEntrada("mnuVerImagen", ver);
    // Shown: made and loaded when needed; hidden, it stays loaded.
    m.VerImagen(ver);
}

// ---- View options ----

void mnuVerOpcionesAnguloGiro_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    // The angle cannot change while a digital reference image is active or while the document's
    // georeference lock is nonzero. Each case gives its own message.
    if (!s.HayArchivo()) {
        avisos().Pitido();
        return;
    }
    RefrescaEstado(s, m);
    if (s.Estado.IDRefActiva) {
        avisos().Mensaje("Mientras hay Imagen Digital de Referencia no puede haber ángulo de giro.", vbInformation,
                         "Angulo de Giro");
        return;
    }
    if (s.Dat->BloqueoGeorreferencia() != 0) {
        avisos().Pitido();
        avisos().Mensaje("Mientras hay imagen de Fondo en pantalla no se puede cambiar el ángulo de giro.",
                         vbInformation, "Angulo de Giro");
        return;
    }
    // Both angles are shown in degrees with two decimals. The calculated angle is offered as the
    // default answer.
    const std::string a = Numero(s.Dat->AnguloGiro() / Grado, 2);
    const std::string g = Numero(s.Estado.AnguloCalculado / Grado, 2);
    // The current angle is compared after the same rounding, so re-entering the displayed value
    // counts as no change.
    const double actual = defGeneral::ValNum(a);
    std::string r;
    if (!avisos().Entrada("Angulo de Giro actual: " + a + " grados.\r\nAngulo calculado gráficamente: " + g +
                              " grados.\r\n\r\nIntroduzca el nuevo valor para el Angulo de Giro de\r\n"
                              "visualización en pantalla. (0 a 360º).",
                          "Angulo de Giro", g, r) ||
        defGeneral::QuitaBlancos(r).empty()) {
        avisos().Pitido();
        return;
    }
    const double n = defGeneral::ValNum(r);
    // Accepts -360 to 360 inclusive. For example, 45 is stored as 45·π/180 ≈ 0.7854 radians.
    if (n < -360 || n > 360) {
        avisos().Pitido();
        return;
    }
    if (n == actual) return;
    avisos().Mensaje("Nuevo valor del Angulo de Giro: " + Numero(n, 2) + " grados", vbOKOnly, "Angulo de Giro");
    s.Dat->FijaAnguloGiro(n * Grado);
    // The graphic window takes the document's stored angle rather than n, so both always hold the
    // same value.
    if (MotorZorvi* g = m.Grafica()) g->CambiarAnGiro(s.Dat->AnguloGiro());
    sistema().ProcesaEventos();
}

// A factor between 0.1 and 10 is used for the centre zoom. Any other value stands for repeating
// the last zoom or pan.
void mnuVerOpcionesFactorZoomCentro_Click(TablaComandos& t, SesionPrincipal& s) {
    if (!s.HayArchivo()) {
        avisos().Pitido();
        return;
    }
    const double f = s.FactorEscala;
    const bool enRango = f >= 0.1 && f <= 10.0;
    // An out-of-range current factor is shown only as text, and "0" is offered as the default.
    std::string prompt = enRango ? "Factor de ampliación en Zoom Centro actual: " + Numero(f, 2) + ".\r\n"
                                 : std::string(
                                       "Factor de ampliación en Zoom Centro actual:\r\n"
                                       "Repite el valor del último zoom, panorámica, etc.\r\n");
    prompt +=
        "Introduzca el nuevo valor para Factor de ampliación en Zoom Centro.\r\n"
        "(Normal: 1. Rango de valores: 0.1 a 10.0).\r\n"
        "(Valor fuera del rango: Repite el valor del último zoom,\r\n"
        "panorámica, etc. que se haya realizado).";
    std::string r;
    const bool aceptado =
        avisos().Entrada(prompt, "Factor de ampliación en Zoom Centro", enRango ? Numero(f, 2) : "0", r);
    sistema().ProcesaEventos();
    if (!aceptado || defGeneral::QuitaBlancos(r).empty()) {
        avisos().Pitido();
        return;
    }
    double n = defGeneral::ValNum(r);
    // Out-of-range input is stored as 12.0, which lies outside the range. For example, 0.05 or 20
    // both become 12.
    if (n >= 0.1 && n <= 10.0) {
        avisos().Mensaje("Nuevo valor de Factor de ampliación en Zoom Centro: " + Numero(n, 2), vbOKOnly,
                         "Factor de ampliación en Zoom Centro");
    } else {
        avisos().Mensaje(
            "Nuevo valor de Factor de ampliación en Zoom Centro:\r\n"
            "Repite el valor del último zoom, panorámica, etc.",
            vbOKOnly, "Factor de ampliación en Zoom Centro");
        n = 12.0;
    }
    sistema().ProcesaEventos();
    sistema().ProcesaEventos();
    // The factor is kept in the session, used by OrdenVista, and in the document.
    s.FactorEscala = n;
    s.Dat->FijaFactorEscala(n);
    // The centre zoom itself starts from the view commands.
    t.EjecutaClave("ZCentro");
}

// A cancelled or unchanged choice does nothing. A new colour goes to the document first, and then
// the windows read it back.
void mnuVerOpcionesColorFondo_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    if (!s.HayArchivo()) {
        avisos().Pitido();
        return;
    }
    const std::int32_t viejo = s.Dat->ColorFondo();
    std::int32_t nuevo = viejo;
    if (!avisos().EligeColor(viejo, nuevo) || nuevo == viejo) return;
    s.Dat->FijaColorFondo(nuevo);
    if (MotorZorvi* g = m.Grafica()) {
        g->valColorFondo(s.Dat->ColorFondo());
        g->ReDibuja();
    }
    // The sketch window takes the same background.
    MotorZorvi* croquis = m.GraficaCroquis();
    if (croquis && s.DatCroquis) {
        s.DatCroquis->FijaColorFondo(s.Dat->ColorFondo());
        croquis->valColorFondo(s.Dat->ColorFondo());
        croquis->ReDibuja();
    }
}

// The rubber-band colour lives in the window state, so it goes through the RefrescaEstado and
// DevuelveEstado round trip.
void mnuVerOpcionesColorRubber_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    if (!s.HayArchivo()) {
        avisos().Pitido();
        return;
    }
    RefrescaEstado(s, m);
    std::int32_t nuevo = s.Estado.ColorElastica;
    // A cancelled or unchanged choice returns before anything is written back.
    if (!avisos().EligeColor(s.Estado.ColorElastica, nuevo) || nuevo == s.Estado.ColorElastica) return;
    s.Estado.ColorElastica = nuevo;
    DevuelveEstado(s, m);
}

// Not a toggle: the yes or no answer sets both the mark and the window's north indicator.
void mnuVerOpcionesVisNorte_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    if (!s.HayArchivo() || !m.Grafica()) {
        avisos().Pitido();
        return;
    }
    const bool si =
        avisos().Mensaje("¿Desea visualizar el indicador del Norte?", vbYesNo + vbQuestion, m.Titulo()) == vbYes;
    m.MarcaEntrada("mnuVerOpcionesVisNorte", si);
    if (MotorZorvi* g = m.Grafica()) {
        g->valDibujarNorte(si);
        g->ReDibuja();
    }
}

void mnuVerOpcionesVisVertices_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    // Without a file the entry, the button and the window's vertex highlighting are all turned
    // off.
    if (!s.HayArchivo()) {
        avisos().Pitido();
        Marca(m, "mnuVerOpcionesVisVertices", tbToolbar4, "Vertices", false);
        if (MotorZorvi* g = m.Grafica()) g->valDibujarVertices(false);
        return;
    }
    // Toggles from the entry's mark and writes the new value to both the document and the window.
    const bool marcar = !m.EntradaMarcada("mnuVerOpcionesVisVertices");
    Marca(m, "mnuVerOpcionesVisVertices", tbToolbar4, "Vertices", marcar);
    s.Dat->FijaDibujarVertices(marcar);
    if (MotorZorvi* g = m.Grafica()) {
        g->valDibujarVertices(marcar);
        g->ReDibuja();
    }
}

void mnuVerOpcionesEscala_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    if (!s.HayArchivo()) {
        avisos().Pitido();
        return;
    }
    const std::string titulo = m.Titulo();
    // Refused in query-only mode. The georeference lock must be 0 or 1.
    if (s.ModoSoloConsulta) {
        avisos().Mensaje(TextoSoloConsultaOrden, vbInformation, titulo);
        return;
    }
    const std::int16_t geo = s.Dat->BloqueoGeorreferencia();
    if (geo != 0 && geo != 1) {
        avisos().Pitido();
        return;
    }
    const double actual = s.Dat->EscalaRef();
    const std::string texto = Numero(actual, 4);
    std::string r;
    if (!avisos().Entrada("Escala de referencia actual: " + texto +
                              "\r\nIntroduzca el nuevo valor para la Escala de referencia.\r\n"
                              "(El sistema la utiliza para calcular el tamaño de los \r\n"
                              " rótulos en pantalla desde su valor en décimas de\r\n milímetro en el papel).",
                          "Escala de referencia", texto, r) ||
        defGeneral::QuitaBlancos(r).empty()) {
        avisos().Pitido();
        return;
    }
    double n = defGeneral::ValNum(r);
    // Accepts 0 to 10,000,000 when the value differs from the current one. Values below 0.1 are
    // raised to 0.1, so 0.05 is stored as 0.1.
    if (n >= 0 && n <= 10000000 && n != actual) {
        if (n < 0.1) n = 0.1;
        avisos().Mensaje("Nuevo valor de Escala de referencia: " + Numero(n, 4), vbOKOnly, "Escala de referencia");
        s.Dat->FijaEscalaRef(n);
        // The state is refreshed, and EscalaReferenciaEnEstado recomputes the scale into it from
        // the document before it is written back.
        RefrescaEstado(s, m);
        EscalaReferenciaEnEstado(s.Estado, s.Dat.get());
        DevuelveEstado(s, m);
        sistema().ProcesaEventos();
        if (MotorZorvi* g = m.Grafica()) g->ReDibuja();
    } else if (n != actual) {
        avisos().Pitido();
    }
}

}  // namespace

// Sets the document's display filter. ActualizarBotonesFiltro runs on every path, so the buttons
// always show the document's mode, even after a refusal or failure.
void FiltroVisualizacion(SesionPrincipal& s, MarcoPrincipal& m, std::int16_t modo) {
    if (!s.Dat) {
        m.ActualizarBotonesFiltro();
        return;
    }
    // Only the five filter codes registered below are accepted. Any other mode beeps.
    if (modo != 256 && modo != 512 && modo != 1024 && modo != 2048 && modo != 4096) {
        m.ActualizarBotonesFiltro();
        avisos().Pitido();
        return;
    }
    try {
        if (!s.Dat->Inicializado()) {
            m.ActualizarBotonesFiltro();
            avisos().Pitido();
            return;
        }
        // The selection is saved temporarily before the mode changes.
        if (s.Dat->HaySeleccion()) s.Dat->GuardaSeleccionTemporal();
        m.AnularComun();
        m.AnularComun();
        s.Dat->FijaModoVisualizacion(modo);
        m.ActualizarBotonesFiltro();
        // The current code is reloaded and placed again for the new filter, and any action in
        // progress in the graphic window is cancelled before redrawing.
        m.CargarCodigoActual();
        m.SituarCodigoActual(true, true);
        if (MotorZorvi* g = m.Grafica()) {
            g->Cancela();
            g->ReDibuja();
        }
    } catch (const ErrorSistema&) {
        // Each step's failure is skipped; the buttons follow the document.
        m.ActualizarBotonesFiltro();
    } catch (...) {
        // Any other exception is reported with the window title before the buttons are updated.
        AvisaErrorInesperado(m.Titulo());
        m.ActualizarBotonesFiltro();
    }
}

// The "Encuadre" popup and the Ver menu repeat the same view commands. Each pair calls OrdenVista
// with the same key, is gated by G1, and is wrapped in Callado.
void RegistraComandosVer(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m) {
    using K = ClaseComando;
    t.Registra({.Nombre = "mnuEncuadre", .Lugar = 1000, .Texto = "Encuadre", .Clase = K::Menu, .Emergente = true});
    t.Registra({.Nombre = "mnuEncuadreSalir",
                .Padre = "mnuEncuadre",
                .Lugar = 10,
                .Texto = "Anular (Esc)",
                .Accion = Callado([&m] { mnuEncuadreSalir_Click(m); })});
    t.Registra({.Nombre = "mnuEncuadreBar0", .Padre = "mnuEncuadre", .Lugar = 20, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuEncuadreDisminuir",
                .Padre = "mnuEncuadre",
                .Lugar = 30,
                .Texto = "Disminuir vista",
                .Puerta = C::G1,
                .Accion = Callado([&t, &s, &m] { OrdenVista(t, s, m, "Zminus"); })});
    t.Registra({.Nombre = "mnuEncuadreAumentar",
                .Padre = "mnuEncuadre",
                .Lugar = 40,
                .Texto = "Aumentar vista",
                .Puerta = C::G1,
                .Accion = Callado([&t, &s, &m] { OrdenVista(t, s, m, "Zplus"); })});
    t.Registra({.Nombre = "mnuEncuadreBar1", .Padre = "mnuEncuadre", .Lugar = 50, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuEncuadreEncuadre",
                .Padre = "mnuEncuadre",
                .Lugar = 60,
                .Texto = "Encuadre por arrastre",
                .Clase = K::Marca,
                .Puerta = C::G1,
                .Accion = Callado([&t, &s, &m] { OrdenVista(t, s, m, "Encuadre"); })});
    t.Registra({.Nombre = "mnuEncuadreZoomArrastre",
                .Padre = "mnuEncuadre",
                .Lugar = 70,
                .Texto = "Zoom por arrastre",
                .Clase = K::Marca,
                .Puerta = C::G1,
                .Accion = Callado([&t, &s, &m] { OrdenVista(t, s, m, "Zarrastre"); })});
    t.Registra({.Nombre = "mnuEncuadreBar2", .Padre = "mnuEncuadre", .Lugar = 80, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuEncuadreZoomVentana",
                .Padre = "mnuEncuadre",
                .Lugar = 90,
                .Texto = "Zoom ventana",
                .Puerta = C::G1,
                .Accion = Callado([&t, &s, &m] { OrdenVista(t, s, m, "Zventana"); })});
    t.Registra({.Nombre = "mnuEncuadreZoomCentro",
                .Padre = "mnuEncuadre",
                .Lugar = 100,
                .Texto = "Zoom centro",
                .Puerta = C::G1,
                .Accion = Callado([&t, &s, &m] { OrdenVista(t, s, m, "ZCentro"); })});
    t.Registra({.Nombre = "mnuEncuadrePanoramica",
                .Padre = "mnuEncuadre",
                .Lugar = 110,
                .Texto = "Panorámica",
                .Puerta = C::G1,
                .Accion = Callado([&t, &s, &m] { OrdenVista(t, s, m, "Zpanoramica"); })});
    t.Registra({.Nombre = "mnuEncuadreZoomLimites",
                .Padre = "mnuEncuadre",
                .Lugar = 120,
                .Texto = "Zoom límites",
                .Puerta = C::G1,
                .Accion = Callado([&t, &s, &m] { OrdenVista(t, s, m, "Zlimites"); })});
    t.Registra({.Nombre = "mnuVer", .Lugar = 30, .Texto = "  &Ver  ", .Clase = K::Menu});
    t.Registra({.Nombre = "mnuVerEncuadre",
                .Padre = "mnuVer",
                .Lugar = 10,
                .Texto = "&Encuadre por arrastre",
                .Atajo = "Shift+F6",
                .Puerta = C::G1,
                .Claves = {"Encuadre"},
                .Accion = Callado([&t, &s, &m] { OrdenVista(t, s, m, "Encuadre"); })});
    t.Registra({.Nombre = "mnuVerZoomArrastre",
                .Padre = "mnuVer",
                .Lugar = 20,
                .Texto = "&Zoom por arrastre",
                .Puerta = C::G1,
                .Claves = {"Zarrastre"},
                .Accion = Callado([&t, &s, &m] { OrdenVista(t, s, m, "Zarrastre"); })});
    t.Registra({.Nombre = "mnuVerZoomVentana",
                .Padre = "mnuVer",
                .Lugar = 30,
                .Texto = "Zoom &ventana",
                .Atajo = "F6",
                .Puerta = C::G1,
                .Claves = {"Zventana"},
                .Accion = Callado([&t, &s, &m] { OrdenVista(t, s, m, "Zventana"); })});
    // The "ZCentro" key is also what the zoom-factor option runs after storing a new factor.
    t.Registra({.Nombre = "mnuVerZoomCentro",
                .Padre = "mnuVer",
                .Lugar = 40,
                .Texto = "Zoom &centro",
                .Atajo = "F7",
                .Puerta = C::G1,
                .Claves = {"ZCentro"},
                .Accion = Callado([&t, &s, &m] { OrdenVista(t, s, m, "ZCentro"); })});
    // Only Panorámica and Zoom límites are registered with global shortcuts.
    t.Registra({.Nombre = "mnuVerPanoramica",
                .Padre = "mnuVer",
                .Lugar = 50,
                .Texto = "&Panorámica",
                .Atajo = "F1",
                .Puerta = C::G1,
                .Claves = {"Zpanoramica"},
                .Accion = Callado([&t, &s, &m] { OrdenVista(t, s, m, "Zpanoramica"); }),
                .AtajoGlobal = true});
    t.Registra({.Nombre = "mnuVerZoomLimites",
                .Padre = "mnuVer",
                .Lugar = 60,
                .Texto = "Zoom &límites",
                .Atajo = "Shift+F1",
                .Puerta = C::G1,
                .Claves = {"Zlimites"},
                .Accion = Callado([&t, &s, &m] { OrdenVista(t, s, m, "Zlimites"); }),
                .AtajoGlobal = true});
    t.Registra({.Nombre = "mnuVerDisminuir",
                .Padre = "mnuVer",
                .Lugar = 70,
                .Texto = "&Disminuir vista              _",
                .Puerta = C::G1,
                .Claves = {"Zminus"},
                .Accion = Callado([&t, &s, &m] { OrdenVista(t, s, m, "Zminus"); })});
    t.Registra({.Nombre = "mnuVerAumentar",
                .Padre = "mnuVer",
                .Lugar = 80,
                .Texto = "Au&mentar vista            +",
                .Puerta = C::G1,
                .Claves = {"Zplus"},
                .Accion = Callado([&t, &s, &m] { OrdenVista(t, s, m, "Zplus"); })});
    t.Registra({.Nombre = "mnuVerZoomAnterior",
                .Padre = "mnuVer",
                .Lugar = 90,
                .Texto = "Zoom &anterior              <",
                .Puerta = C::G1,
                .Claves = {"Zanterior"},
                .Accion = Callado([&t, &s, &m] { OrdenVista(t, s, m, "Zanterior"); })});
    t.Registra({.Nombre = "mnuVerZoomSiguiente",
                .Padre = "mnuVer",
                .Lugar = 100,
                .Texto = "Zoom &siguiente            >",
                .Puerta = C::G1,
                .Claves = {"Zsiguiente"},
                .Accion = Callado([&t, &s, &m] { OrdenVista(t, s, m, "Zsiguiente"); })});
    t.Registra({.Nombre = "mnuVerTamañoReal",
                .Padre = "mnuVer",
                .Lugar = 110,
                .Texto = "Tama&ño real",
                .Puerta = C::G1,
                .Claves = {"TamReal"},
                .Accion = Callado([&t, &s, &m] { OrdenVista(t, s, m, "TamReal"); })});
    t.Registra({.Nombre = "mnuVerBar0", .Padre = "mnuVer", .Lugar = 120, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuVerTexto",
                .Padre = "mnuVer",
                .Lugar = 130,
                .Texto = "Ventana de te&xto",
                .Clase = K::Marca,
                .Accion = Callado([&m] { mnuVerTexto_Click(m); })});
    // Imagen and Croquis Catastral start disabled.
    t.Registra({.Nombre = "mnuVerImagen",
                .Padre = "mnuVer",
                .Lugar = 140,
                .Texto = "Image&n",
                .Clase = K::Marca,
                .Accion = Callado([&s, &m] { mnuVerImagen_Click(s, m); }),
                .Activa = false});
    t.Registra({.Nombre = "mnuVerCroquisCatastral",
                .Padre = "mnuVer",
                .Lugar = 150,
                .Texto = "C&roquis Catastral",
                .Clase = K::Marca,
                .Accion = [&m] { m.mnuVerCroquisCatastral_Click(); },
                .Activa = false});
    t.Registra({.Nombre = "mnuVerBar1", .Padre = "mnuVer", .Lugar = 170, .Clase = K::Separador});
    t.Registra(
        {.Nombre = "mnuVerOpciones", .Padre = "mnuVer", .Lugar = 180, .Texto = "&Opciones", .Clase = K::Submenu});
    t.Registra({.Nombre = "mnuVerOpcionesAnguloGiro",
                .Padre = "mnuVerOpciones",
                .Lugar = 10,
                .Texto = "&Angulo de giro",
                .Accion = [&s, &m] { mnuVerOpcionesAnguloGiro_Click(s, m); }});
    t.Registra({.Nombre = "mnuVerOpcionesFactorZoomCentro",
                .Padre = "mnuVerOpciones",
                .Lugar = 20,
                .Texto = "&Factor ampliación en Zoom Centro",
                .Accion = [&t, &s] { mnuVerOpcionesFactorZoomCentro_Click(t, s); }});
    t.Registra({.Nombre = "mnuVerOpcionesColorFondo",
                .Padre = "mnuVerOpciones",
                .Lugar = 30,
                .Texto = "&Color de Fondo en pantalla",
                .Accion = [&s, &m] { mnuVerOpcionesColorFondo_Click(s, m); }});
    t.Registra({.Nombre = "mnuVerOpcionesColorRubber",
                .Padre = "mnuVerOpciones",
                .Lugar = 40,
                .Texto = "Color de &Bandas elásticas",
                .Accion = [&s, &m] { mnuVerOpcionesColorRubber_Click(s, m); }});
    t.Registra({.Nombre = "mnuVerOpcionesVisNorte",
                .Padre = "mnuVerOpciones",
                .Lugar = 50,
                .Texto = "Visualización del indicador del &Norte",
                .Clase = K::Marca,
                .Accion = [&s, &m] { mnuVerOpcionesVisNorte_Click(s, m); }});
    t.Registra({.Nombre = "mnuVerOpcionesVisVertices",
                .Padre = "mnuVerOpciones",
                .Lugar = 60,
                .Texto = "Visualización resaltada de los vértice&s",
                .Clase = K::Marca,
                .Claves = {"Vertices"},
                .Accion = [&s, &m] { mnuVerOpcionesVisVertices_Click(s, m); }});
    t.Registra({.Nombre = "mnuVerOpcionesEscala",
                .Padre = "mnuVerOpciones",
                .Lugar = 70,
                .Texto = "&Escala de referencia",
                .Accion = [&s, &m] { mnuVerOpcionesEscala_Click(s, m); }});
    t.Registra({.Nombre = "mnuVerOpcionesBar1", .Padre = "mnuVerOpciones", .Lugar = 110, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuVerOpcionesCarpeta",
                .Padre = "mnuVerOpciones",
                .Lugar = 120,
                .Texto = "Carpeta &Raíz de Datos",
                .Accion = [&s, &m] { mnuVerOpcionesCarpeta_Click(s, m); }});
    t.Registra({.Nombre = "mnuVerOpcionesDatImag",
                .Padre = "mnuVerOpciones",
                .Lugar = 130,
                .Texto = "Carpeta DatImag de &Imágenes",
                .Accion = [&s, &m] { mnuVerOpcionesDatImag_Click(s, m); }});
    t.Registra(
        {.Nombre = "mnuVerCaratula", .Padre = "mnuVer", .Lugar = 190, .Texto = "Carát&ula", .Clase = K::Submenu});
    t.Registra({.Nombre = "mnuVerCaratulaVisualizar",
                .Padre = "mnuVerCaratula",
                .Lugar = 10,
                .Texto = "&Visualizar la carátula",
                .Clase = K::Marca});
    t.Registra(
        {.Nombre = "mnuVerCaratulaQuitar", .Padre = "mnuVerCaratula", .Lugar = 20, .Texto = "Qui&tar la carátula"});
    t.Registra(
        {.Nombre = "mnuVerCaratulaColor", .Padre = "mnuVerCaratula", .Lugar = 30, .Texto = "&Color en la carátula"});
    t.Registra(
        {.Nombre = "mnuVerCaratulaSituar", .Padre = "mnuVerCaratula", .Lugar = 40, .Texto = "&Situar la carátula"});
    t.Registra({.Nombre = "mnuVerCaratulaCopiar",
                .Padre = "mnuVerCaratula",
                .Lugar = 50,
                .Texto = "Co&piar la carátula y quitar"});
    // The display filter: all codes, or one of the four code sets.
    t.RegistraBoton("D2S0", [] { avisos().Pitido(); });
    // D2ST shows all codes (4096), and D2S1 to D2S4 show one code set each (256 to 2048). The mode
    // is captured by value, so each button keeps its own code.
    const std::pair<const char*, std::int16_t> filtros[] = {
        {"D2ST", 4096}, {"D2S1", 256}, {"D2S2", 512}, {"D2S3", 1024}, {"D2S4", 2048}};
    for (const auto& [clave, modo] : filtros)
        t.RegistraBoton(clave, [&s, &m, modo = modo] { FiltroVisualizacion(s, m, modo); });
}
