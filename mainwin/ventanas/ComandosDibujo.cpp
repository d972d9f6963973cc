// The Dibujo menu: draw mode, the input modes, the drawing kinds of lines and
// their options, heights and inheritance; the mode buttons without an entry.
#include "mainwin/ventanas/ComandosDibujo.h"

#include <QAction>
#include <utility>

#include "graphic/ventanas/frmVondCirculo.h"
#include "graphic/ventanas/frmVondIncrem.h"
#include "mainwin/ModosDibujo.h"
#include "mainwin/ventanas/ComandosPrincipales.h"
#include "platform/Avisos.h"

namespace {

// Toolbar selectors as distinct bit values (1, 2, 4), passed to Boton and Marca to say which
// toolbar holds the key given with them.
enum { tbToolBar2 = 1, tbToolbar3 = 2, tbToolbar5 = 4 };

// The six drawing kinds: menu entry and tbToolbar3 key, by kind 0..5.
constexpr const char* EntradasClase[] = {"mnuDibujoNormal",   "mnuDibujoCirculo",  "mnuDibujoRectangulo",
                                         "mnuDibujoSpline",   "mnuDibujoParalela", "mnuDibujoParalSpline"};
// BotonesClase runs parallel to EntradasClase: index i in both is the same drawing kind, and
// PonerModoGrafico marks EntradasClase[k] together with BotonesClase[k]. Both arrays must keep six
// entries in the same order, because the loop over them runs to 6.
constexpr const char* BotonesClase[] = {"GrNormal", "Circulo", "Rectangulo3Pts", "Spline", "Paralela", "ParalSpline"};
// These are the three point-placement buttons on tbToolbar5. PonerModoPunto checks exactly one of
// them and PonerModoContinuo releases all three. The button registration at the end of
// RegistraComandosDibujo repeats these keys in its own list.
constexpr const char* BotonesPunto[] = {"PtSituac", "PtSituAng", "PtTamAng"};

// This is the combined label the toggle entry falls back to when no document is open, when in view
// mode, or when the current type is neither a point kind nor a line kind. It is the same text the
// entry is registered with.
constexpr const char* ConmutarAmbos = "&Conmutar modo Puntual/Lineal";

// These are declared ahead because the menu handlers defined before them call them.
void PonerModoContinuo(frmVondMain& m, bool activar);
void PonerModoPunto(frmVondMain& m, const std::string& clave);
void OperacionHerencia(frmVondMain& m, void (MotorZorvi::*operacion)());

// The state is refreshed before the type check so that the type tested is the current one. Types
// 111, 201, 311 and 401 only get a beep. Every other type is asked for a new height through
// PreguntaNumerica.
void mnuDibujoCambiarZ_Click(frmVondMain& m) {
    if (!m.Puerta(m.G1 | m.G2)) return;
    Paso([&] { RefrescaEstado(m); });
    const std::int16_t t = m.Estado.TipoActual;
    if (t == 111 || t == 201 || t == 311 || t == 401) {
        avisos().Pitido();
        return;
    }
    PreguntaNumerica(m, OpcionNumerica::Cota);
}

// F12 toggles the input mode that fits the current element type, and rewrites the entry text to
// name the mode involved.
void mnuDibujoConmutar_Click(frmVondMain& m) {
    QAction* e = m.Entrada("mnuDibujoConmutar");
    // This releases the continuous button and all three point buttons, so no input-mode button
    // stays pressed when the toggle is refused.
    auto sueltaTodos = [&m] {
        m.Boton(tbToolbar5, "ModoCont")->setChecked(false);
        for (const char* k : BotonesPunto) m.Boton(tbToolbar5, k)->setChecked(false);
    };
    if (!m.HayArchivo() || m.ModoVisualizacion) {
        e->setText(QString::fromUtf8(ConmutarAmbos));
        sueltaTodos();
        avisos().Pitido();
        return;
    }
    Paso([&] { RefrescaEstado(m); });
    const std::int16_t t = m.Estado.TipoActual;
    // For type 111 the cycle skips PtSituAng and goes back and forth between ModoPunto 0 and 3.
    // ModoPunto 0 leads to "PtTamAng" (3), and any other value leads to "PtSituac" (0).
    // PonerModoPunto applies the same rule to type 111 on its own.
    if (t == 111) {
        e->setText(QStringLiteral("&Conmutar modo Puntual"));
        PonerModoPunto(m, m.Estado.ModoPunto == 0 ? "PtTamAng" : "PtSituac");
    } else if (EsTipoPuntual(t)) {
        e->setText(QStringLiteral("&Conmutar modo Puntual"));
        PonerModoPunto(m, m.Estado.ModoPunto == 0 ? "PtSituAng" : m.Estado.ModoPunto == 1 ? "PtTamAng" : "PtSituac");
    } else if (EsTipoLinea(t)) {
        e->setText(QStringLiteral("&Conmutar modo Lineal"));
        // This flips the stored continuous flag. PonerModoContinuo can still refuse and leave the
        // mode off, for example in orthogonal mode or with circles and rectangles.
        PonerModoContinuo(m, !m.Estado.ModoContinuo);
    } else {
        e->setText(QString::fromUtf8(ConmutarAmbos));
        sueltaTodos();
        avisos().Pitido();
    }
}

void mnuDibujoBorrarUltimo_Click(frmVondMain& m) {
    if (!m.Puerta(m.G1)) return;
    // Nothing happens when there is no graphic window, beyond the Puerta gate.
    if (m.fGraf) Paso([&] { m.fGraf->Motor().BorrarUltimo(); });
}

// Orthogonal mode is toggled in three ways. If it is on, it goes off. If it is off and the drawing
// kind is 1, 3 or 5, it stays off with a beep. Otherwise it goes on.
void mnuDibujoModoOrto_Click(frmVondMain& m) {
    if (!m.HayArchivo() || m.ModoVisualizacion) {
        Marca(m, "mnuDibujoModoOrto", tbToolbar3, "Orto", false);
        avisos().Pitido();
        return;
    }
    Paso([&] { RefrescaEstado(m); });
    const std::int16_t k = m.Estado.ModoGrafico;
    if (m.Estado.ModoOrto) {
        Marca(m, "mnuDibujoModoOrto", tbToolbar3, "Orto", false);
    } else if (k == 1 || k == 3 || k == 5) {
        // Not offered with circles and interpolated curves.
        avisos().Pitido();
        Marca(m, "mnuDibujoModoOrto", tbToolbar3, "Orto", false);
    } else {
        Marca(m, "mnuDibujoModoOrto", tbToolbar3, "Orto", true);
    }
    // The state is read back from the entry's check, so it follows whatever Marca left on the
    // entry rather than a separately computed value.
    m.Estado.ModoOrto = m.Entrada("mnuDibujoModoOrto")->isChecked();
    Paso([&] { DevuelveEstado(m); });
    // Orthogonal mode and continuous input exclude each other. PonerModoContinuo(false) releases
    // the continuous button and also the point buttons.
    if (m.Estado.ModoOrto && EsTipoLineaORecinto(m.Estado.TipoActual)) PonerModoContinuo(m, false);
}

// Continuous input of line points (refused for points, enclosures, in
// orthogonal mode and with circles and rectangles).
void PonerModoContinuo(frmVondMain& m, bool activar) {
    QAction* b = m.Boton(tbToolbar5, "ModoCont");
    Paso([&] { RefrescaEstado(m); });
    // For types that are neither line nor enclosure, the button is released with a beep, whatever
    // was asked. The state is not written back in that case.
    if (!EsTipoLineaORecinto(m.Estado.TipoActual)) {
        b->setChecked(false);
        avisos().Pitido();
        return;
    }
    // The requested value is forced to false in orthogonal mode, for type 401, and for drawing
    // kinds 1 and 2. A beep comes only when the caller asked to switch on, so calls with false
    // stay silent here. For example, with activar true and ModoGrafico 2 there is one beep and the
    // mode ends false.
    bool r = activar;
    if (m.Estado.ModoOrto || m.Estado.TipoActual == 401) {
        if (activar) avisos().Pitido();
        r = false;
    }
    if (m.Estado.ModoGrafico == 1 || m.Estado.ModoGrafico == 2) {
        if (r) avisos().Pitido();
        r = false;
    }
    // The button and the state both take the final value before it is written back. The point
    // buttons are then released, since the two input modes exclude each other.
    b->setChecked(r);
    m.Estado.ModoContinuo = r;
    Paso([&] { DevuelveEstado(m); });
    for (const char* k : BotonesPunto) m.Boton(tbToolbar5, k)->setChecked(false);
}

// Placement of point elements by the key of its button ("PtSituac",
// "PtSituAng", "PtTamAng").
void PonerModoPunto(frmVondMain& m, const std::string& clave) {
    Paso([&] { RefrescaEstado(m); });
    std::string c = clave;
    // Any key other than the two named ones falls back to "PtSituac", so an unknown key selects
    // placement by position.
    if (c != "PtSituAng" && c != "PtTamAng") c = "PtSituac";
    // An image is placed by position, or by position, angle and size.
    if (m.Estado.TipoActual == 111 && c == "PtSituAng") c = "PtSituac";
    // The key is normalized before the type check. For non-point types all three buttons are
    // released with a beep, and no state is written.
    if (!EsTipoPuntual(m.Estado.TipoActual)) {
        for (const char* k : BotonesPunto) m.Boton(tbToolbar5, k)->setChecked(false);
        avisos().Pitido();
        return;
    }
    // Exactly one button ends up checked: the one whose key equals c.
    for (const char* k : BotonesPunto) m.Boton(tbToolbar5, k)->setChecked(c == k);
    // The codes are PtSituac → 0, PtSituAng → 1 and PtTamAng → 3, and no key yields 2.
    // mnuDibujoConmutar_Click reads these codes to pick the next mode.
    m.Estado.ModoPunto = c == "PtSituAng" ? 1 : c == "PtTamAng" ? 3 : 0;
    Paso([&] { DevuelveEstado(m); });
    // The continuous button is released, because point placement and continuous input are not
    // offered together on the toolbar.
    m.Boton(tbToolbar5, "ModoCont")->setChecked(false);
}

// There are three cases, tried in order. An incrementable label type toggles IncrementoRotulo.
// Otherwise an incrementable centroid toggles IncrementoAuto. Otherwise the entry is unchecked
// with a beep. In each toggling case Marca sets the check, and the state is read back from the
// entry.
void mnuDibujoIncremento_Click(frmVondMain& m) {
    QAction* e = m.Entrada("mnuDibujoIncremento");
    if (!m.HayArchivo() || m.ModoVisualizacion) {
        Marca(m, "mnuDibujoIncremento", tbToolBar2, "IncAuto", false);
        avisos().Pitido();
        return;
    }
    Paso([&] { RefrescaEstado(m); });
    if (EsRotuloIncrementable(m.Estado.TipoActual, m.Estado.CentroideActual)) {
        Marca(m, "mnuDibujoIncremento", tbToolBar2, "IncAuto", !m.Estado.IncrementoRotulo);
        m.Estado.IncrementoRotulo = e->isChecked();
        // The increment dialog opens only when the label increment is switched on. TipoIncremento
        // is read back after exec, whichever way the dialog was closed.
        if (m.Estado.IncrementoRotulo) {
            Paso([&] {
                frmVondIncrem d(&m);
                d.valCopyRight(m.TextoFamilia);
                d.valIncremento(m.Estado.TipoIncremento);
                d.valIcon(m.windowIcon());
                d.exec();
                Y();
                Y();
                m.Estado.TipoIncremento = d.valIncremento();
            });
        }
        Paso([&] { DevuelveEstado(m); });
    } else if (EsCentroideIncrementable(m.Estado.CentroideActual)) {
        Marca(m, "mnuDibujoIncremento", tbToolBar2, "IncAuto", !m.Estado.IncrementoAuto);
        m.Estado.IncrementoAuto = e->isChecked();
        Paso([&] { DevuelveEstado(m); });
    } else {
        Marca(m, "mnuDibujoIncremento", tbToolBar2, "IncAuto", false);
        avisos().Pitido();
    }
}

// The two inheritance commands differ only in the MotorZorvi member they hand to
// OperacionHerencia.
void mnuDibujoHerenciaAtributos_Click(frmVondMain& m) { OperacionHerencia(m, &MotorZorvi::AtributosHerencia); }

void mnuDibujoHerenciaCota_Click(frmVondMain& m) { OperacionHerencia(m, &MotorZorvi::AtributosZHerencia); }

// After the G1|G2|G4 gate, the info cancel runs twice. The engine's current operation is then
// cancelled before the given member is called through the member pointer. Without a graphic window
// only the info cancels run.
void OperacionHerencia(frmVondMain& m, void (MotorZorvi::*operacion)()) {
    if (!m.Puerta(m.G1 | m.G2 | m.G4)) return;
    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] { m.mnuInfoAnular_Click(); });
    if (!m.fGraf) return;
    Paso([&] { m.fGraf->Motor().Cancela(); });
    Paso([&] { (m.fGraf->Motor().*operacion)(); });
}

// This follows the inheritance sequence without the engine cancel: the info cancel runs twice,
// then the engine's parallel-width operation runs when a graphic window exists.
void mnuDibujoAnchoParalela_Click(frmVondMain& m) {
    if (!m.Puerta(m.G1 | m.G2)) return;
    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] { m.mnuInfoAnular_Click(); });
    if (m.fGraf) Paso([&] { m.fGraf->Motor().AnchoParalela(); });
}

// The same sequence applies, but the gate admits only G1.
void mnuDibujoCalcularAngulo_Click(frmVondMain& m) {
    if (!m.Puerta(m.G1)) return;
    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] { m.mnuInfoAnular_Click(); });
    if (m.fGraf) Paso([&] { m.fGraf->Motor().CalcularAngulo(); });
}

// The three numeric options share PreguntaNumerica, all behind the G1|G2 gate, and differ only in
// the OpcionNumerica value.
void mnuDibujoOpcionesNumParal_Click(frmVondMain& m) {
    if (m.Puerta(m.G1 | m.G2)) PreguntaNumerica(m, OpcionNumerica::NumParalelas);
}

void mnuDibujoOpcionesAnchoParal_Click(frmVondMain& m) {
    if (m.Puerta(m.G1 | m.G2)) PreguntaNumerica(m, OpcionNumerica::DistanciaParalelas);
}

void mnuDibujoOpcionesGrado_Click(frmVondMain& m) {
    if (m.Puerta(m.G1 | m.G2)) PreguntaNumerica(m, OpcionNumerica::GradoInterpolacion);
}

// The circle dialog is seeded from the refreshed radius, mode and arc fields. The fields are
// written back and then the drawing kind is switched to circle (1), so choosing these options
// always ends in circle drawing.
void mnuDibujoOpcionesModoCirculo_Click(frmVondMain& m) {
    if (!m.Puerta(m.G1 | m.G2)) return;
    Paso([&] { RefrescaEstado(m); });
    m.EBarMensaje("Modo de obtención del Círculo / Arco");
    Y();
    Y();
    Paso([&] {
        frmVondCirculo d(&m);
        d.valCopyRight(m.TextoFamilia);
        d.valCirculo(m.Estado.RadioCirculo, m.Estado.ModoCirculo, m.Estado.ArcoCirculo);
        d.valIcon(m.windowIcon());
        d.exec();
        Y();
        Y();
        // std::as_const selects the const overload of valCirculo instead of the one used before
        // exec. The three state fields are passed again to receive the dialog's values.
        std::as_const(d).valCirculo(m.Estado.RadioCirculo, m.Estado.ModoCirculo, m.Estado.ArcoCirculo);
    });
    m.EBarMensajeDefecto();
    Y();
    Y();
    Paso([&] { DevuelveEstado(m); });
    PonerModoGrafico(m, 1);
}

}  // namespace

// First all six kind entries and buttons are cleared, so at most one is checked afterwards. With
// no document or in view mode the kind becomes 0 with nothing checked, not even Normal, and the
// state is not written back.
void PonerModoGrafico(frmVondMain& m, std::int16_t modo) {
    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] { m.mnuInfoAnular_Click(); });
    for (int i = 0; i < 6; ++i) Marca(m, EntradasClase[i], tbToolbar3, BotonesClase[i], false);
    if (!m.HayArchivo() || m.ModoVisualizacion) {
        m.Estado.ModoGrafico = 0;
        return;
    }
    Paso([&] { RefrescaEstado(m); });
    if (!EsTipoLineaORecinto(m.Estado.TipoActual)) {
        m.Estado.ModoGrafico = 0;
    } else {
        // A requested kind outside 1..5 falls to 0 (Normal). For example, modo 7 or -1 checks
        // mnuDibujoNormal and GrNormal, while modo 3 checks the Spline entry and button.
        const std::int16_t k = modo >= 1 && modo <= 5 ? modo : 0;
        Marca(m, EntradasClase[k], tbToolbar3, BotonesClase[k], true);
        m.Estado.ModoGrafico = k;
    }
    // k is read after the assignment, so it is 0 whenever the type is neither line nor enclosure.
    const std::int16_t k = m.Estado.ModoGrafico;
    // A kind that excludes orthogonal mode switches orthogonal mode off in both the entry and the
    // state before the state is written back.
    if ((k == 1 || k == 3 || k == 5) && m.Estado.ModoOrto) {
        // Orthogonal drawing is not offered with circles and interpolated curves.
        Marca(m, "mnuDibujoModoOrto", tbToolbar3, "Orto", false);
        m.Estado.ModoOrto = false;
    }
    Paso([&] { DevuelveEstado(m); });
    if (m.fGraf) Paso([&] { m.fGraf->Motor().Cancela(); });
    // Continuous input is switched off under the same conditions PonerModoContinuo itself refuses.
    // Because activar is false, these refusals give no beep.
    if (m.Estado.TipoActual == 401 || m.Estado.ModoOrto || k == 1 || k == 2) PonerModoContinuo(m, false);
}

// Every entry hangs from mnuDibujo or its Opciones submenu. The Lugar values 260 and 270 under
// mnuDibujo are left for the coordinate axis entries of RegistraComandosEje, which fall between
// the A.G.Ref. entry (250) and Opciones (280).
void RegistraComandosDibujo(TablaComandos& t, frmVondMain& m) {
    using K = ClaseComando;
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
                .Accion = [&m] { mnuDibujoConmutar_Click(m); }});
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
                .Accion = [&m] { mnuDibujoModoOrto_Click(m); }});
    t.Registra({.Nombre = "mnuDibujoBarModos1", .Padre = "mnuDibujo", .Lugar = 60, .Clase = K::Separador});
    // Normal is the only kind entry registered already checked, which matches drawing kind 0.
    t.Registra({.Nombre = "mnuDibujoNormal",
                .Padre = "mnuDibujo",
                .Lugar = 70,
                .Texto = "&Normal",
                .Atajo = "Ctrl+N",
                .Clase = K::Marca,
                .Claves = {"GrNormal"},
                .Accion = Callado([&m] { PonerModoGrafico(m, 0); }),
                .Marcada = true});
    t.Registra({.Nombre = "mnuDibujoCirculo",
                .Padre = "mnuDibujo",
                .Lugar = 80,
                .Texto = "Círc&ulo / Arco",
                .Atajo = "Ctrl+O",
                .Clase = K::Marca,
                .Claves = {"Circulo"},
                .Accion = Callado([&m] { PonerModoGrafico(m, 1); })});
    t.Registra({.Nombre = "mnuDibujoRectangulo",
                .Padre = "mnuDibujo",
                .Lugar = 90,
                .Texto = "&Rectángulo",
                .Atajo = "Ctrl+R",
                .Clase = K::Marca,
                .Claves = {"Rectangulo3Pts"},
                .Accion = Callado([&m] { PonerModoGrafico(m, 2); })});
    t.Registra({.Nombre = "mnuDibujoSpline",
                .Padre = "mnuDibujo",
                .Lugar = 100,
                .Texto = "In&terpolación de puntos",
                .Atajo = "Ctrl+T",
                .Clase = K::Marca,
                .Claves = {"Spline"},
                .Accion = Callado([&m] { PonerModoGrafico(m, 3); })});
    t.Registra({.Nombre = "mnuDibujoParalela",
                .Padre = "mnuDibujo",
                .Lugar = 110,
                .Texto = "&Paralela",
                .Atajo = "Ctrl+P",
                .Clase = K::Marca,
                .Claves = {"Paralela"},
                .Accion = Callado([&m] { PonerModoGrafico(m, 4); })});
    t.Registra({.Nombre = "mnuDibujoParalSpline",
                .Padre = "mnuDibujo",
                .Lugar = 120,
                .Texto = "Paralela má&s interpolación",
                .Atajo = "Ctrl+M",
                .Clase = K::Marca,
                .Claves = {"ParalSpline"},
                .Accion = Callado([&m] { PonerModoGrafico(m, 5); })});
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
                .Accion = [&m] { mnuDibujoOpcionesModoCirculo_Click(m); }});
    t.Registra({.Nombre = "mnuDibujoBarModos3", .Padre = "mnuDibujo", .Lugar = 170, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuDibujoCambiarZ",
                .Padre = "mnuDibujo",
                .Lugar = 200,
                .Texto = "Cambiar cota (&z)",
                .Atajo = "Ctrl+F",
                .Claves = {"CotaZ"},
                .Accion = [&m] { mnuDibujoCambiarZ_Click(m); }});
    t.Registra({.Nombre = "mnuDibujoIncremento",
                .Padre = "mnuDibujo",
                .Lugar = 210,
                .Texto = "&Incremento automático",
                .Clase = K::Marca,
                .Claves = {"IncAuto"},
                .Accion = [&m] { mnuDibujoIncremento_Click(m); }});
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
    t.Registra({.Nombre = "mnuDibujoAGRefDuplicar",
                .Padre = "mnuDibujo",
                .Lugar = 250,
                .Texto = "Duplicar elemento gráfico del A.G.Re&f."});
    t.Registra({.Nombre = "mnuDibujoOpciones",
                .Padre = "mnuDibujo",
                .Lugar = 280,
                .Texto = "Opciones de dibu&jo",
                .Clase = K::Submenu});
    t.Registra({.Nombre = "mnuDibujoOpcionesNumParal",
                .Padre = "mnuDibujoOpciones",
                .Lugar = 10,
                .Texto = "&Número de paralelas",
                .Accion = [&m] { mnuDibujoOpcionesNumParal_Click(m); }});
    t.Registra({.Nombre = "mnuDibujoOpcionesAnchoParal",
                .Padre = "mnuDibujoOpciones",
                .Lugar = 20,
                .Texto = "&Distancia (numérica) entre paralelas",
                .Accion = [&m] { mnuDibujoOpcionesAnchoParal_Click(m); }});
    t.Registra({.Nombre = "mnuDibujoOpcionesGrado",
                .Padre = "mnuDibujoOpciones",
                .Lugar = 30,
                .Texto = "&Grado de interpolación de puntos",
                .Accion = [&m] { mnuDibujoOpcionesGrado_Click(m); }});
    // The mode buttons without a menu entry.
    // The button has already changed when its click arrives.
    t.RegistraBoton("ModoCont", [&m] { PonerModoContinuo(m, m.Boton(tbToolbar5, "ModoCont")->isChecked()); });
    // k is captured by value. It points at a string literal, which lasts for the whole program, so
    // each button's lambda can still use it after the loop ends.
    for (const char* k : {"PtSituac", "PtSituAng", "PtTamAng"}) t.RegistraBoton(k, [&m, k] { PonerModoPunto(m, k); });
}
