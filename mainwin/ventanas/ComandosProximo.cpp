// The Próximo menu: snapping and its options, the grid mode; the two
// preference buttons.
#include "mainwin/ventanas/ComandosProximo.h"

#include <QAction>

#include "graphic/ventanas/frmVondCuadricula.h"
#include "mainwin/ModosDibujo.h"
#include "mainwin/ventanas/ComandosPrincipales.h"
#include "platform/Avisos.h"

namespace {

// Toolbar index passed to every Marca and Boton call in this file, together with the button key
// (ProxBloq, ProxPt, ProxLin, ProxCod, Cuadricula).
enum { tbToolbar5 = 4 };

// Caption for mnuProximoModo while no file is open, naming neither preference; it is the same text
// the entry is registered with.
constexpr const char* ProximoAmbos = "Proximidad &preferente al Punto o la Línea";

void PonerProximidadPreferente(frmVondMain& m, bool Linea);

// Switches one Boolean option of the drawing state with its tbToolbar5
// button; without a file (or, with `dibujo`, in view mode) it refuses.
void ConmutaOpcion(frmVondMain& m, const char* entrada, const char* clave, bool EstadoVentana::*campo, bool dibujo) {
    // The member pointer `campo` picks which EstadoVentana flag is toggled. On refusal the entry
    // and button are set unchecked, a beep sounds, and the state is left alone.
    if (!m.HayArchivo() || (dibujo && m.ModoVisualizacion)) {
        Marca(m, entrada, tbToolbar5, clave, false);
        avisos().Pitido();
        return;
    }
    // The state is refreshed before the flag is read, so the new check mark negates the stored
    // value and not the action's own. For example, ProximoContinuo false gives a checked entry,
    // the flag is read back as true, and it is returned through DevuelveEstado.
    Paso([&] { RefrescaEstado(m); });
    Marca(m, entrada, tbToolbar5, clave, !(m.Estado.*campo));
    m.Estado.*campo = m.Entrada(entrada)->isChecked();
    Paso([&] { DevuelveEstado(m); });
}

// Returns at once when m.Puerta refuses; otherwise what happens depends on the selection and on
// view mode.
void mnuProximoCerrarLinea_Click(frmVondMain& m) {
    if (!m.Puerta(m.G1)) return;
    bool seleccion = false;
    Paso([&] { seleccion = m.Dat->HaySeleccion(); });
    // With no selection, or in view mode even with one, the graphic engine closes the line in
    // progress; without a graphic window nothing happens.
    if (!seleccion || m.ModoVisualizacion) {
        if (m.fGraf) Paso([&] { m.fGraf->Motor().CerrarLinea(); });
    } else {
        // With a selection it closes the selected line, as Modificar does.
        m.Entrada("mnuModificarCerrar")->trigger();
    }
}

// Passes dibujo false, so continuous snapping can be toggled in view mode too; only a missing file
// refuses it.
void mnuProximoContinuo_Click(frmVondMain& m) {
    ConmutaOpcion(m, "mnuProximoContinuo", "ProxBloq", &EstadoVentana::ProximoContinuo, false);
}


// Flips the point/line preference. Without a file the call still runs and takes its no-file
// branch, which resets the caption and both buttons and beeps; the Linea argument is then ignored.
void mnuProximoModo_Click(frmVondMain& m) {
    if (!m.HayArchivo()) {
        PonerProximidadPreferente(m, false);  // refuses and shows neither preference
        return;
    }
    Paso([&] { RefrescaEstado(m); });
    PonerProximidadPreferente(m, !m.Estado.ProximoPreferenteLinea);
}

// Sets the preference for three callers: the menu toggle and the ProxPt and ProxLin buttons. While
// a file is open, ProxPt and ProxLin are kept opposite. For example, Linea true checks ProxLin,
// unchecks ProxPt, stores true and shows the Punto caption for the next click.
void PonerProximidadPreferente(frmVondMain& m, bool Linea) {
    QAction* e = m.Entrada("mnuProximoModo");
    if (!m.HayArchivo()) {
        e->setText(QString::fromUtf8(ProximoAmbos));
        m.Boton(tbToolbar5, "ProxPt")->setChecked(false);
        m.Boton(tbToolbar5, "ProxLin")->setChecked(false);
        avisos().Pitido();
        return;
    }
    // The state is refreshed before the preference is written, so the state handed back holds the
    // current values around it.
    Paso([&] { RefrescaEstado(m); });
    // The caption names the preference that the next click selects.
    e->setText(Linea ? QStringLiteral("Proximidad &preferente al Punto")
                     : QString::fromUtf8("Proximidad &preferente a la Línea"));
    m.Boton(tbToolbar5, "ProxPt")->setChecked(!Linea);
    m.Boton(tbToolbar5, "ProxLin")->setChecked(Linea);
    m.Estado.ProximoPreferenteLinea = Linea;
    Paso([&] { DevuelveEstado(m); });
}

// Toggles ProximoCodigo with the ProxCod button; with dibujo true, a view-mode click is refused
// just like a click without a file.
void mnuProximoCodigo_Click(frmVondMain& m) {
    // The only snap option that needs draw mode.
    ConmutaOpcion(m, "mnuProximoCodigo", "ProxCod", &EstadoVentana::ProximoCodigo, true);
}

// Has no toolbar button, so only the entry is set. Without a file the entry is left checked,
// unlike the other options, which are unchecked on refusal.
void mnuProximoVisualizar_Click(frmVondMain& m) {
    QAction* e = m.Entrada("mnuProximoVisualizar");
    if (!m.HayArchivo()) {
        e->setChecked(true);
        avisos().Pitido();
        return;
    }
    Paso([&] { RefrescaEstado(m); });
    e->setChecked(!m.Estado.VisualizarProximo);
    m.Estado.VisualizarProximo = e->isChecked();
    Paso([&] { DevuelveEstado(m); });
}

// Each of the three numeric options runs PreguntaNumerica with its own OpcionNumerica once
// m.Puerta allows it.
void mnuProximoDistancia_Click(frmVondMain& m) {
    if (m.Puerta(m.G1)) PreguntaNumerica(m, OpcionNumerica::DistanciaProximo);
}

void mnuProximoDistIntersecLineas_Click(frmVondMain& m) {
    if (m.Puerta(m.G1)) PreguntaNumerica(m, OpcionNumerica::DistanciaInterseccion);
}

void mnuProximoDecIntersecLineas_Click(frmVondMain& m) {
    if (m.Puerta(m.G1)) PreguntaNumerica(m, OpcionNumerica::DecimalesInterseccion);
}

// A click while ModoCuadricula is set turns the grid off: the entry is unchecked and no dialog
// opens. Turning it on opens the grid dialog, and the entry is checked only if the dialog is
// accepted with at least one grid enabled.
void mnuProximoModoCuadricula_Click(frmVondMain& m) {
    if (!m.HayArchivo()) {
        Marca(m, "mnuProximoModoCuadricula", tbToolbar5, "Cuadricula", false);
        avisos().Pitido();
        return;
    }
    Paso([&] { RefrescaEstado(m); });
    if (m.Estado.ModoCuadricula) {
        Marca(m, "mnuProximoModoCuadricula", tbToolbar5, "Cuadricula", false);
    } else {
        // Separations below 0.001 count as unset. For example, SepProximidad 0 becomes 100 and
        // also switches the snapping grid on, so the dialog opens with a usable default; the
        // visible grid gets the same treatment.
        if (m.Estado.SepProximidad < 0.001) {
            m.Estado.SepProximidad = 100;
            m.Estado.CuadriculaProximidad = true;
        }
        if (m.Estado.SepVisualizacion < 0.001) {
            m.Estado.SepVisualizacion = 100;
            m.Estado.CuadriculaVisible = true;
        }
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (m.fGraf) {
            Paso([&] { m.fGraf->Motor().LimitesVentana(x1, y1, x2, y2); });
            // Drawing is suspended while the dialog is open and re-enabled once the result has
            // been applied.
            m.fGraf->Motor().valNoDibujar(true);
        }
        m.EBarMensaje("Parámetros de cuadrícula");
        Y();
        Y();
        // Starts as cancelled, so if LeerParametros is never reached the grid stays off.
        bool cancelado = true;
        Paso([&] {
            // The dialog lives inside the Paso block and is destroyed once its parameters have
            // been read into m.Estado.
            frmVondCuadricula d(&m);
            d.valCopyRight(m.TextoFamilia);
            d.setWindowIcon(m.windowIcon());
            d.PonerParametros(m.Estado.CuadriculaProximidad, m.Estado.CuadriculaVisible, m.Estado.SepProximidad,
                              m.Estado.SepVisualizacion, x1, y1, x2, y2);
            d.exec();
            Y();
            Y();
            d.LeerParametros(cancelado, m.Estado.CuadriculaProximidad, m.Estado.CuadriculaVisible, m.Estado.SepProximidad,
                             m.Estado.SepVisualizacion);
        });
        m.EBarMensajeDefecto();
        Y();
        Y();
        // Accepting with both grids off beeps, while a cancel is silent; either way the entry ends
        // unchecked.
        if (cancelado || (!m.Estado.CuadriculaProximidad && !m.Estado.CuadriculaVisible)) {
            Marca(m, "mnuProximoModoCuadricula", tbToolbar5, "Cuadricula", false);
            if (!cancelado) avisos().Pitido();
        } else {
            // Only a dialog accepted with a grid enabled hands the grid to Dat through
            // FijaCuadricula.
            Marca(m, "mnuProximoModoCuadricula", tbToolbar5, "Cuadricula", true);
            Paso([&] {
                m.Dat->FijaCuadricula(m.Estado.CuadriculaProximidad, m.Estado.CuadriculaVisible, m.Estado.SepProximidad,
                                    m.Estado.SepVisualizacion);
            });
        }
        if (m.fGraf) m.fGraf->Motor().valNoDibujar(false);
    }
    // Every path settles ModoCuadricula from the entry's check mark, so the flag and the menu
    // agree.
    m.Estado.ModoCuadricula = m.Entrada("mnuProximoModoCuadricula")->isChecked();
    Paso([&] { DevuelveEstado(m); });
    if (m.fGraf) Paso([&] { m.fGraf->Motor().ReDibuja(); });
}

}  // namespace

// Continuous snapping and the snap indicator together (the graphic window
// asks for it).
void PonerProximidadContinua(frmVondMain& m, bool Continuo) {
    // Without a file it unchecks the entry and ProxBloq but, unlike the menu handlers, does not
    // beep.
    if (!m.HayArchivo()) {
        Marca(m, "mnuProximoContinuo", tbToolbar5, "ProxBloq", false);
        return;
    }
    Paso([&] { RefrescaEstado(m); });
    Marca(m, "mnuProximoContinuo", tbToolbar5, "ProxBloq", Continuo);
    // The indicator follows Continuo: true checks both entries, and both flags are then read back
    // from the entries before DevuelveEstado.
    m.Entrada("mnuProximoVisualizar")->setChecked(Continuo);
    m.Estado.VisualizarProximo = m.Entrada("mnuProximoVisualizar")->isChecked();
    m.Estado.ProximoContinuo = m.Entrada("mnuProximoContinuo")->isChecked();
    Paso([&] { DevuelveEstado(m); });
}

// Each Accion captures m by reference, so the main window must outlive every registered action.
// Lugar values rise in steps of 10 within each parent, and the Claves strings match the keys used
// with Marca above.
void RegistraComandosProximo(TablaComandos& t, frmVondMain& m) {
    using K = ClaseComando;
    t.Registra({.Nombre = "mnuProximo", .Lugar = 60, .Texto = "Pró&ximo", .Clase = K::Menu});
    t.Registra({.Nombre = "mnuProximoCerrarLinea",
                .Padre = "mnuProximo",
                .Lugar = 10,
                .Texto = "Cerrar &línea",
                .Atajo = "F5",
                .Claves = {"CerrarLin"},
                .Accion = [&m] { mnuProximoCerrarLinea_Click(m); }});
    t.Registra({.Nombre = "mnuProximoBarModos0", .Padre = "mnuProximo", .Lugar = 20, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuProximoContinuo",
                .Padre = "mnuProximo",
                .Lugar = 30,
                .Texto = "Pro&ximidad continua en botón principal",
                .Atajo = "F9",
                .Clase = K::Marca,
                .Claves = {"ProxBloq"},
                .Accion = [&m] { mnuProximoContinuo_Click(m); }});
    // Not a Marca: its state shows through its caption and through the ProxPt/ProxLin buttons set
    // by PonerProximidadPreferente.
    t.Registra({.Nombre = "mnuProximoModo",
                .Padre = "mnuProximo",
                .Lugar = 40,
                .Texto = "Proximidad &preferente al Punto o la Línea",
                .Atajo = "F11",
                .Accion = [&m] { mnuProximoModo_Click(m); }});
    t.Registra({.Nombre = "mnuProximoCodigo",
                .Padre = "mnuProximo",
                .Lugar = 50,
                .Texto = "Proximidad exclusiva al &código actual",
                .Atajo = "Shift+F2",
                .Clase = K::Marca,
                .Claves = {"ProxCod"},
                .Accion = [&m] { mnuProximoCodigo_Click(m); }});
    t.Registra({.Nombre = "mnuProximoReferencia",
                .Padre = "mnuProximo",
                .Lugar = 60,
                .Texto = "Proximidad en archivo gráfico de re&ferencia",
                .Clase = K::Marca});
    t.Registra({.Nombre = "mnuProximoBarModos1", .Padre = "mnuProximo", .Lugar = 70, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuProximoModoCuadricula",
                .Padre = "mnuProximo",
                .Lugar = 80,
                .Texto = "Modo Cuad&rícula",
                .Atajo = "Shift+F11",
                .Clase = K::Marca,
                .Claves = {"Cuadricula"},
                .Accion = [&m] { mnuProximoModoCuadricula_Click(m); }});
    t.Registra({.Nombre = "mnuProximoBarModos2", .Padre = "mnuProximo", .Lugar = 90, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuProximoOpciones",
                .Padre = "mnuProximo",
                .Lugar = 100,
                .Texto = "&Opciones de proximidad",
                .Clase = K::Submenu});
    t.Registra({.Nombre = "mnuProximoDistancia",
                .Padre = "mnuProximoOpciones",
                .Lugar = 10,
                .Texto = "&Distancia de proximidad",
                .Accion = [&m] { mnuProximoDistancia_Click(m); }});
    // A Marca without Claves, matching mnuProximoVisualizar_Click, which sets only the entry.
    t.Registra({.Nombre = "mnuProximoVisualizar",
                .Padre = "mnuProximoOpciones",
                .Lugar = 20,
                .Texto = "&Visualizar indicador del punto próximo",
                .Clase = K::Marca,
                .Accion = [&m] { mnuProximoVisualizar_Click(m); }});
    t.Registra({.Nombre = "mnuProximoDistIntersecLineas",
                .Padre = "mnuProximoOpciones",
                .Lugar = 30,
                .Texto = "Proximidad en &intersección de líneas",
                .Accion = [&m] { mnuProximoDistIntersecLineas_Click(m); }});
    t.Registra({.Nombre = "mnuProximoDecIntersecLineas",
                .Padre = "mnuProximoOpciones",
                .Lugar = 40,
                .Texto = "De&cimales en intersección de líneas",
                .Accion = [&m] { mnuProximoDecIntersecLineas_Click(m); }});
    // The buttons set a fixed preference instead of toggling: ProxPt asks for point and ProxLin
    // for line, whatever the current value.
    t.RegistraBoton("ProxPt", [&m] { PonerProximidadPreferente(m, false); });
    t.RegistraBoton("ProxLin", [&m] { PonerProximidadPreferente(m, true); });
}
