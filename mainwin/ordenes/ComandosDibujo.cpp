// The Dibujo menu: draw mode, the input modes, the drawing kinds of lines and
// their options, heights and inheritance; the mode buttons without an entry.
#include "mainwin/ordenes/ComandosDibujo.h"

#include <utility>

#include "core/base/RegistroVentanas.h"
#include "graphic/DialogosOpciones.h"
#include "graphic/MotorZorvi.h"
#include "mainwin/ModosDibujo.h"
#include "mainwin/ordenes/Ordenes.h"
#include "platform/Avisos.h"

namespace {

// Toolbar indices passed to Marca and MarcaBoton: 1 for the increment button, 2 for drawing kinds
// and Orto, 4 for continuous and point modes.
enum { tbToolBar2 = 1, tbToolbar3 = 2, tbToolbar5 = 4 };

// The six drawing kinds: menu entry and tbToolbar3 key, by kind 0..5.
constexpr const char* EntradasClase[] = {"mnuDibujoNormal",   "mnuDibujoCirculo",  "mnuDibujoRectangulo",
                                         "mnuDibujoSpline",   "mnuDibujoParalela", "mnuDibujoParalSpline"};
// Parallel to EntradasClase: PonerModoGrafico uses the same index k, equal to ModoGrafico 0..5,
// for both the entry and the button.
constexpr const char* BotonesClase[] = {"GrNormal", "Circulo", "Rectangulo3Pts", "Spline", "Paralela", "ParalSpline"};
// The three point-placement buttons, which PonerModoPunto maps to ModoPunto 0, 1 and 3 in this
// order.
constexpr const char* BotonesPunto[] = {"PtSituac", "PtSituAng", "PtTamAng"};

// Entry text used when neither a point nor a line type is current, or when there is no editable
// file.
constexpr const char* ConmutarAmbos = "&Conmutar modo Puntual/Lineal";

// Declared ahead of their definitions because the click handlers above them call these.
void PonerModoContinuo(SesionPrincipal& s, MarcoPrincipal& m, bool activar);
void PonerModoPunto(SesionPrincipal& s, MarcoPrincipal& m, const std::string& clave);
void OperacionHerencia(MarcoPrincipal& m, void (MotorZorvi::*operacion)());

// Gated to G1 or G2. Element types 111, 201, 311 and 401 only beep and get no height question.
void mnuDibujoCambiarZ_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    if (!m.Puerta(m.G1 | m.G2)) return;
    Paso([&] { RefrescaEstado(s, m); });
    const std::int16_t t = s.Estado.TipoActual;
    if (t == 111 || t == 201 || t == 311 || t == 401) {
        avisos().Pitido();
        return;
    }
    PreguntaNumerica(s, m, OpcionNumerica::Cota);
}

// F12 cycles the mode for the current type and sets the entry text to say which family (point or
// line) it is switching.
void mnuDibujoConmutar_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    auto texto = [&m](const char* t) { m.TextoEntrada("mnuDibujoConmutar", t); };
    auto sueltaTodos = [&m] {
        m.MarcaBoton(tbToolbar5, "ModoCont", false);
        for (const char* k : BotonesPunto) m.MarcaBoton(tbToolbar5, k, false);
    };
    if (!s.HayArchivo() || s.ModoVisualizacion) {
        texto(ConmutarAmbos);
        sueltaTodos();
        avisos().Pitido();
        return;
    }
    Paso([&] { RefrescaEstado(s, m); });
    const std::int16_t t = s.Estado.TipoActual;
    // Type 111 alternates between two placements: ModoPunto 0 goes to PtTamAng, anything else goes
    // back to PtSituac.
    if (t == 111) {
        texto("&Conmutar modo Puntual");
        PonerModoPunto(s, m, s.Estado.ModoPunto == 0 ? "PtTamAng" : "PtSituac");
    } else if (EsTipoPuntual(t)) {
        texto("&Conmutar modo Puntual");
        PonerModoPunto(s, m, s.Estado.ModoPunto == 0 ? "PtSituAng" : s.Estado.ModoPunto == 1 ? "PtTamAng" : "PtSituac");
    } else if (EsTipoLinea(t)) {
        texto("&Conmutar modo Lineal");
        PonerModoContinuo(s, m, !s.Estado.ModoContinuo);
    } else {
        texto(ConmutarAmbos);
        sueltaTodos();
        avisos().Pitido();
    }
}

void mnuDibujoBorrarUltimo_Click(MarcoPrincipal& m) {
    // Gated to G1; it does nothing without a graphics window.
    if (!m.Puerta(m.G1)) return;
    if (m.Grafica()) Paso([&] { m.Grafica()->BorrarUltimo(); });
}

void mnuDibujoModoOrto_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    if (!s.HayArchivo() || s.ModoVisualizacion) {
        Marca(m, "mnuDibujoModoOrto", tbToolbar3, "Orto", false);
        avisos().Pitido();
        return;
    }
    Paso([&] { RefrescaEstado(s, m); });
    const std::int16_t k = s.Estado.ModoGrafico;
    // If Orto is on, it is turned off. If it is off, it is refused for kinds 1, 3 and 5; otherwise
    // it is turned on.
    if (s.Estado.ModoOrto) {
        Marca(m, "mnuDibujoModoOrto", tbToolbar3, "Orto", false);
    } else if (k == 1 || k == 3 || k == 5) {
        // Not offered with circles and interpolated curves.
        avisos().Pitido();
        Marca(m, "mnuDibujoModoOrto", tbToolbar3, "Orto", false);
    } else {
        Marca(m, "mnuDibujoModoOrto", tbToolbar3, "Orto", true);
    }
    // The state is read back from the entry's mark, so the menu mark and ModoOrto cannot differ.
    s.Estado.ModoOrto = m.EntradaMarcada("mnuDibujoModoOrto");
    Paso([&] { DevuelveEstado(s, m); });
    // Orto and continuous input exclude each other for lines and enclosures, so turning Orto on
    // releases continuous mode.
    if (s.Estado.ModoOrto && EsTipoLineaORecinto(s.Estado.TipoActual)) PonerModoContinuo(s, m, false);
}

// Continuous input of line points (refused for points, enclosures, in
// orthogonal mode and with circles and rectangles).
void PonerModoContinuo(SesionPrincipal& s, MarcoPrincipal& m, bool activar) {
    // Works on freshly refreshed state. A non-line type beeps and returns without touching
    // ModoContinuo.
    Paso([&] { RefrescaEstado(s, m); });
    if (!EsTipoLineaORecinto(s.Estado.TipoActual)) {
        m.MarcaBoton(tbToolbar5, "ModoCont", false);
        avisos().Pitido();
        return;
    }
    bool r = activar;
    // Orto mode or type 401 forces continuous off; the beep sounds only when the caller asked to
    // turn it on.
    if (s.Estado.ModoOrto || s.Estado.TipoActual == 401) {
        if (activar) avisos().Pitido();
        r = false;
    }
    // Kinds 1 and 2 (circle and rectangle in EntradasClase) also force continuous off.
    if (s.Estado.ModoGrafico == 1 || s.Estado.ModoGrafico == 2) {
        if (r) avisos().Pitido();
        r = false;
    }
    // Button and state both get the final value. All point buttons are then released, so the
    // toolbar never shows continuous and point modes pressed together.
    m.MarcaBoton(tbToolbar5, "ModoCont", r);
    s.Estado.ModoContinuo = r;
    Paso([&] { DevuelveEstado(s, m); });
    for (const char* k : BotonesPunto) m.MarcaBoton(tbToolbar5, k, false);
}

// Placement of point elements by the key of its button ("PtSituac",
// "PtSituAng", "PtTamAng").
void PonerModoPunto(SesionPrincipal& s, MarcoPrincipal& m, const std::string& clave) {
    Paso([&] { RefrescaEstado(s, m); });
    std::string c = clave;
    // Any key other than the two named falls back to PtSituac.
    if (c != "PtSituAng" && c != "PtTamAng") c = "PtSituac";
    // An image is placed by position, or by position, angle and size.
    if (s.Estado.TipoActual == 111 && c == "PtSituAng") c = "PtSituac";
    // A non-point type releases all point buttons and beeps, leaving ModoPunto unchanged.
    if (!EsTipoPuntual(s.Estado.TipoActual)) {
        for (const char* k : BotonesPunto) m.MarcaBoton(tbToolbar5, k, false);
        avisos().Pitido();
        return;
    }
    for (const char* k : BotonesPunto) m.MarcaBoton(tbToolbar5, k, c == k);
    // Button key to stored value: PtSituac gives 0, PtSituAng gives 1, PtTamAng gives 3.
    s.Estado.ModoPunto = c == "PtSituAng" ? 1 : c == "PtTamAng" ? 3 : 0;
    Paso([&] { DevuelveEstado(s, m); });
    // Choosing a point placement always releases the continuous-mode button.
    m.MarcaBoton(tbToolbar5, "ModoCont", false);
}

void mnuDibujoIncremento_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    if (!s.HayArchivo() || s.ModoVisualizacion) {
        Marca(m, "mnuDibujoIncremento", tbToolBar2, "IncAuto", false);
        avisos().Pitido();
        return;
    }
    Paso([&] { RefrescaEstado(s, m); });
    // Label increment is checked before centroid increment, so a type that qualifies for both
    // toggles only the label flag.
    if (EsRotuloIncrementable(s.Estado.TipoActual, s.Estado.CentroideActual)) {
        // The mark is set to the opposite of the current flag, and the flag is then read back from
        // the mark.
        Marca(m, "mnuDibujoIncremento", tbToolBar2, "IncAuto", !s.Estado.IncrementoRotulo);
        s.Estado.IncrementoRotulo = m.EntradaMarcada("mnuDibujoIncremento");
        // The increment type is asked only when the flag turns on. If the dialog cannot be created
        // there is a beep, but the flag stays on with its old type.
        if (s.Estado.IncrementoRotulo) {
            Paso([&] {
                std::unique_ptr<DialogoIncremento> d = Ventanas::Crea(Ventanas::frmVondIncrem, m.Propietario());
                if (!d) return avisos().Pitido();
                d->valCopyRight(s.TextoFamilia);
                d->valIncremento(s.Estado.TipoIncremento);
                d->Muestra();
                Y();
                Y();
                s.Estado.TipoIncremento = d->valIncremento();
            });
        }
        Paso([&] { DevuelveEstado(s, m); });
    } else if (EsCentroideIncrementable(s.Estado.CentroideActual)) {
        Marca(m, "mnuDibujoIncremento", tbToolBar2, "IncAuto", !s.Estado.IncrementoAuto);
        s.Estado.IncrementoAuto = m.EntradaMarcada("mnuDibujoIncremento");
        Paso([&] { DevuelveEstado(s, m); });
    } else {
        Marca(m, "mnuDibujoIncremento", tbToolBar2, "IncAuto", false);
        avisos().Pitido();
    }
}

void mnuDibujoHerenciaAtributos_Click(MarcoPrincipal& m) { OperacionHerencia(m, &MotorZorvi::AtributosHerencia); }

void mnuDibujoHerenciaCota_Click(MarcoPrincipal& m) { OperacionHerencia(m, &MotorZorvi::AtributosZHerencia); }

// Shared by both inheritance entries. After the gate and two cancels it stops any drawing in
// progress, then calls the given member function on the graphics object.
void OperacionHerencia(MarcoPrincipal& m, void (MotorZorvi::*operacion)()) {
    if (!m.Puerta(m.G1 | m.G2 | m.G4)) return;
    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] { m.mnuInfoAnular_Click(); });
    // With no graphics window, only the two cancels have run.
    if (!m.Grafica()) return;
    Paso([&] { m.Grafica()->Cancela(); });
    Paso([&] { (m.Grafica()->*operacion)(); });
}

void mnuDibujoAnchoParalela_Click(MarcoPrincipal& m) {
    // Gated to G1 or G2, with the same two cancels before the graphics call.
    if (!m.Puerta(m.G1 | m.G2)) return;
    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] { m.mnuInfoAnular_Click(); });
    if (m.Grafica()) Paso([&] { m.Grafica()->AnchoParalela(); });
}

void mnuDibujoCalcularAngulo_Click(MarcoPrincipal& m) {
    if (!m.Puerta(m.G1)) return;
    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] { m.mnuInfoAnular_Click(); });
    if (m.Grafica()) Paso([&] { m.Grafica()->CalcularAngulo(); });
}

void mnuDibujoOpcionesNumParal_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    // The three numeric options are each gated to G1 or G2 before asking PreguntaNumerica.
    if (m.Puerta(m.G1 | m.G2)) PreguntaNumerica(s, m, OpcionNumerica::NumParalelas);
}

void mnuDibujoOpcionesAnchoParal_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    if (m.Puerta(m.G1 | m.G2)) PreguntaNumerica(s, m, OpcionNumerica::DistanciaParalelas);
}

void mnuDibujoOpcionesGrado_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    if (m.Puerta(m.G1 | m.G2)) PreguntaNumerica(s, m, OpcionNumerica::GradoInterpolacion);
}

void mnuDibujoOpcionesModoCirculo_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    if (!m.Puerta(m.G1 | m.G2)) return;
    Paso([&] { RefrescaEstado(s, m); });
    m.EBarMensaje("Modo de obtención del Círculo / Arco");
    Y();
    Y();
    // The dialog is filled from the current circle settings. If it cannot be created there is a
    // beep and the settings stay as they were.
    Paso([&] {
        std::unique_ptr<DialogoCirculo> d = Ventanas::Crea(Ventanas::frmVondCirculo, m.Propietario());
        if (!d) return avisos().Pitido();
        d->valCopyRight(s.TextoFamilia);
        d->valCirculo(s.Estado.RadioCirculo, s.Estado.ModoCirculo, s.Estado.ArcoCirculo);
        d->Muestra();
        Y();
        Y();
        // std::as_const selects the const overload of valCirculo, which writes the dialog's values
        // back into the three state fields.
        std::as_const(*d).valCirculo(s.Estado.RadioCirculo, s.Estado.ModoCirculo, s.Estado.ArcoCirculo);
    });
    m.EBarMensajeDefecto();
    Y();
    Y();
    Paso([&] { DevuelveEstado(s, m); });
    // Closing the circle options always switches to circle drawing, kind 1.
    PonerModoGrafico(s, m, 1);
}

}  // namespace

void PonerModoGrafico(SesionPrincipal& s, MarcoPrincipal& m, std::int16_t modo) {
    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] { m.mnuInfoAnular_Click(); });
    // All six kind marks are cleared first, so at most one is marked when this returns.
    for (int i = 0; i < 6; ++i) Marca(m, EntradasClase[i], tbToolbar3, BotonesClase[i], false);
    // Without an editable file the kind is reset to 0 and the function returns before refreshing
    // the state; no mark stays on, not even Normal.
    if (!s.HayArchivo() || s.ModoVisualizacion) {
        s.Estado.ModoGrafico = 0;
        return;
    }
    Paso([&] { RefrescaEstado(s, m); });
    if (!EsTipoLineaORecinto(s.Estado.TipoActual)) {
        s.Estado.ModoGrafico = 0;
    } else {
        // Out-of-range kinds fall back to Normal; for example, modo 7 gives k 0. Types that are
        // not lines or enclosures always get kind 0.
        const std::int16_t k = modo >= 1 && modo <= 5 ? modo : 0;
        Marca(m, EntradasClase[k], tbToolbar3, BotonesClase[k], true);
        s.Estado.ModoGrafico = k;
    }
    const std::int16_t k = s.Estado.ModoGrafico;
    // k is read back from the state, so this check uses the kind actually set (0 for point types).
    if ((k == 1 || k == 3 || k == 5) && s.Estado.ModoOrto) {
        // Orthogonal drawing is not offered with circles and interpolated curves.
        Marca(m, "mnuDibujoModoOrto", tbToolbar3, "Orto", false);
        s.Estado.ModoOrto = false;
    }
    Paso([&] { DevuelveEstado(s, m); });
    // Any drawing in progress is cancelled so it does not continue with the old kind.
    if (m.Grafica()) Paso([&] { m.Grafica()->Cancela(); });
    // Continuous input is released for type 401, for Orto and for circles and rectangles, matching
    // the rules in PonerModoContinuo.
    if (s.Estado.TipoActual == 401 || s.Estado.ModoOrto || k == 1 || k == 2) PonerModoContinuo(s, m, false);
}

void RegistraComandosDibujo(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m) {
    using K = ClaseComando;
    // Top-level menu at place 70. The numbers in Lugar below order the entries within their
    // parent.
    t.Registra({.Nombre = "mnuDibujo", .Lugar = 70, .Texto = "&Dibujo", .Clase = K::Menu});
    t.Registra({.Nombre = "mnuDibujoModoDibujo",
                .Padre = "mnuDibujo",
                .Lugar = 10,
                .Texto = "&Modo Dibujo/Edición",
                .Claves = {"Dibujar"},
                .Accion = Callado([&m] { m.mnuDibujoModoDibujo_Click(); })});
    t.Registra({.Nombre = "mnuDibujoBarModos0", .Padre = "mnuDibujo", .Lugar = 20, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuDibujoConmutar",
                .Padre = "mnuDibujo",
                .Lugar = 30,
                .Texto = "&Conmutar modo Puntual/Lineal",
                .Atajo = "F12",
                .Accion = [&s, &m] { mnuDibujoConmutar_Click(s, m); }});
    t.Registra({.Nombre = "mnuDibujoBorrarUltimo",
                .Padre = "mnuDibujo",
                .Lugar = 40,
                .Texto = "&Borrar último punto                          <---",
                .Claves = {"BackSpc"},
                .Accion = [&m] { mnuDibujoBorrarUltimo_Click(m); }});
    t.Registra({.Nombre = "mnuDibujoModoOrto",
                .Padre = "mnuDibujo",
                .Lugar = 50,
                .Texto = "Modo &Orto",
                .Atajo = "F8",
                .Clase = K::Marca,
                .Claves = {"Orto"},
                .Accion = [&s, &m] { mnuDibujoModoOrto_Click(s, m); }});
    t.Registra({.Nombre = "mnuDibujoBarModos1", .Padre = "mnuDibujo", .Lugar = 60, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuDibujoNormal",
                .Padre = "mnuDibujo",
                .Lugar = 70,
                .Texto = "&Normal",
                .Atajo = "Ctrl+N",
                .Clase = K::Marca,
                .Claves = {"GrNormal"},
                .Accion = Callado([&s, &m] { PonerModoGrafico(s, m, 0); }),
                .Marcada = true});
    t.Registra({.Nombre = "mnuDibujoCirculo",
                .Padre = "mnuDibujo",
                .Lugar = 80,
                .Texto = "Círc&ulo / Arco",
                .Atajo = "Ctrl+O",
                .Clase = K::Marca,
                .Claves = {"Circulo"},
                .Accion = Callado([&s, &m] { PonerModoGrafico(s, m, 1); })});
    t.Registra({.Nombre = "mnuDibujoRectangulo",
                .Padre = "mnuDibujo",
                .Lugar = 90,
                .Texto = "&Rectángulo",
                .Atajo = "Ctrl+R",
                .Clase = K::Marca,
                .Claves = {"Rectangulo3Pts"},
                .Accion = Callado([&s, &m] { PonerModoGrafico(s, m, 2); })});
    t.Registra({.Nombre = "mnuDibujoSpline",
                .Padre = "mnuDibujo",
                .Lugar = 100,
                .Texto = "In&terpolación de puntos",
                .Atajo = "Ctrl+T",
                .Clase = K::Marca,
                .Claves = {"Spline"},
                .Accion = Callado([&s, &m] { PonerModoGrafico(s, m, 3); })});
    t.Registra({.Nombre = "mnuDibujoParalela",
                .Padre = "mnuDibujo",
                .Lugar = 110,
                .Texto = "&Paralela",
                .Atajo = "Ctrl+P",
                .Clase = K::Marca,
                .Claves = {"Paralela"},
                .Accion = Callado([&s, &m] { PonerModoGrafico(s, m, 4); })});
    t.Registra({.Nombre = "mnuDibujoParalSpline",
                .Padre = "mnuDibujo",
                .Lugar = 120,
                .Texto = "Paralela má&s interpolación",
                .Atajo = "Ctrl+M",
                .Clase = K::Marca,
                .Claves = {"ParalSpline"},
                .Accion = Callado([&s, &m] { PonerModoGrafico(s, m, 5); })});
    t.Registra({.Nombre = "mnuDibujoBarModos2", .Padre = "mnuDibujo", .Lugar = 130, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuDibujoAnchoParalela",
                .Padre = "mnuDibujo",
                .Lugar = 140,
                .Texto = "&Distancia entre paralelas",
                .Atajo = "Ctrl+W",
                .Claves = {"ParalAncho"},
                .Accion = [&m] { mnuDibujoAnchoParalela_Click(m); }});
    t.Registra({.Nombre = "mnuDibujoCalcularAngulo",
                .Padre = "mnuDibujo",
                .Lugar = 150,
                .Texto = "Calcular ángu&lo",
                .Atajo = "Ctrl+H",
                .Claves = {"Angulo"},
                .Accion = [&m] { mnuDibujoCalcularAngulo_Click(m); }});
    t.Registra({.Nombre = "mnuDibujoOpcionesModoCirculo",
                .Padre = "mnuDibujo",
                .Lugar = 160,
                .Texto = "Modo de obtención del Círculo / Arco (&q)",
                .Atajo = "Ctrl+Q",
                .Claves = {"PROPCirculo"},
                .Accion = [&s, &m] { mnuDibujoOpcionesModoCirculo_Click(s, m); }});
    t.Registra({.Nombre = "mnuDibujoBarModos3", .Padre = "mnuDibujo", .Lugar = 170, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuDibujoCambiarZ",
                .Padre = "mnuDibujo",
                .Lugar = 200,
                .Texto = "Cambiar cota (&z)",
                .Atajo = "Ctrl+F",
                .Claves = {"CotaZ"},
                .Accion = [&s, &m] { mnuDibujoCambiarZ_Click(s, m); }});
    t.Registra({.Nombre = "mnuDibujoIncremento",
                .Padre = "mnuDibujo",
                .Lugar = 210,
                .Texto = "&Incremento automático",
                .Clase = K::Marca,
                .Claves = {"IncAuto"},
                .Accion = [&s, &m] { mnuDibujoIncremento_Click(s, m); }});
    t.Registra({.Nombre = "mnuDibujoHerenciaAtributos",
                .Padre = "mnuDibujo",
                .Lugar = 220,
                .Texto = "Atributos por &herencia",
                .Atajo = "Shift+F4",
                .Claves = {"PROPHerencia"},
                .Accion = [&m] { mnuDibujoHerenciaAtributos_Click(m); }});
    t.Registra({.Nombre = "mnuDibujoHerenciaCota",
                .Padre = "mnuDibujo",
                .Lugar = 230,
                .Texto = "Cota (z) por herencia",
                .Atajo = "Ctrl+Shift+F4",
                .Claves = {"ZHerencia"},
                .Accion = [&m] { mnuDibujoHerenciaCota_Click(m); }});
    t.Registra({.Nombre = "mnuDibujoBarModos4", .Padre = "mnuDibujo", .Lugar = 240, .Clase = K::Separador});
    // Registered with no action.
    t.Registra({.Nombre = "mnuDibujoAGRefDuplicar",
                .Padre = "mnuDibujo",
                .Lugar = 250,
                .Texto = "Duplicar elemento gráfico del A.G.Re&f."});
    // The three numeric options below hang from this submenu by their Padre.
    t.Registra({.Nombre = "mnuDibujoOpciones",
                .Padre = "mnuDibujo",
                .Lugar = 280,
                .Texto = "Opciones de dibu&jo",
                .Clase = K::Submenu});
    t.Registra({.Nombre = "mnuDibujoOpcionesNumParal",
                .Padre = "mnuDibujoOpciones",
                .Lugar = 10,
                .Texto = "&Número de paralelas",
                .Accion = [&s, &m] { mnuDibujoOpcionesNumParal_Click(s, m); }});
    t.Registra({.Nombre = "mnuDibujoOpcionesAnchoParal",
                .Padre = "mnuDibujoOpciones",
                .Lugar = 20,
                .Texto = "&Distancia (numérica) entre paralelas",
                .Accion = [&s, &m] { mnuDibujoOpcionesAnchoParal_Click(s, m); }});
    t.Registra({.Nombre = "mnuDibujoOpcionesGrado",
                .Padre = "mnuDibujoOpciones",
                .Lugar = 30,
                .Texto = "&Grado de interpolación de puntos",
                .Accion = [&s, &m] { mnuDibujoOpcionesGrado_Click(s, m); }});
    // The mode buttons without a menu entry.
    // The button has already changed when its click arrives.
    t.RegistraBoton("ModoCont", [&s, &m] { PonerModoContinuo(s, m, m.BotonMarcado(tbToolbar5, "ModoCont")); });
    // Each point button captures its own key by value, so a click passes its own key to
    // PonerModoPunto.
    for (const char* k : {"PtSituac", "PtSituAng", "PtTamAng"}) t.RegistraBoton(k, [&s, &m, k] { PonerModoPunto(s, m, k); });
}
