// The Próximo menu: snapping and its options, the grid mode; the two
// preference buttons.
#include "mainwin/ordenes/ComandosProximo.h"

#include "core/base/RegistroVentanas.h"
#include "graphic/DialogosOpciones.h"
#include "graphic/MotorZorvi.h"
#include "mainwin/ModosDibujo.h"
#include "mainwin/ordenes/Ordenes.h"
#include "platform/Avisos.h"

namespace {

// Index of the toolbar that holds the ProxBloq, ProxCod, ProxPt, ProxLin and Cuadricula buttons.
// It is passed to Marca and MarcaBoton together with each of those keys.
enum { tbToolbar5 = 4 };

// Caption shown when no file is open, naming neither preference. It is the same text the F11 entry
// is registered with.
constexpr const char* ProximoAmbos = "Proximidad &preferente al Punto o la Línea";

// Declared ahead because mnuProximoModo_Click, defined before it, calls it.
void PonerProximidadPreferente(SesionPrincipal& s, MarcoPrincipal& m, bool Linea);

// Switches one Boolean option of the drawing state with its tbToolbar5
// button; without a file (or, with `dibujo`, in view mode) it refuses.
void ConmutaOpcion(SesionPrincipal& s, MarcoPrincipal& m, const char* entrada, const char* clave, bool EstadoVentana::*campo, bool dibujo) {
    // The refusal also unmarks the entry and button, so a click with no file always leaves the
    // option shown as off. With dibujo set, view mode refuses as well.
    if (!s.HayArchivo() || (dibujo && s.ModoVisualizacion)) {
        Marca(m, entrada, tbToolbar5, clave, false);
        avisos().Pitido();
        return;
    }
    // RefrescaEstado pulls the window's live state into s.Estado first, so the toggle inverts the
    // current value and not a stale one. DevuelveEstado then pushes the changed state back to the
    // window.
    Paso([&] { RefrescaEstado(s, m); });
    // The new mark is the negation of the field. For example, ProximoContinuo true gives an
    // unmarked entry, and the field, read back from that mark on the next line, becomes false.
    Marca(m, entrada, tbToolbar5, clave, !(s.Estado.*campo));
    s.Estado.*campo = m.EntradaMarcada(entrada);
    Paso([&] { DevuelveEstado(s, m); });
}

// Gated by the frame's G1 condition. The selection is read from the document before choosing what
// to close.
void mnuProximoCerrarLinea_Click(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m) {
    if (!m.Puerta(m.G1)) return;
    bool seleccion = false;
    Paso([&] { seleccion = s.Dat->HaySeleccion(); });
    // Without a selection, or in view mode, the line being drawn in the graphic window is closed.
    // A missing graphic window does nothing.
    if (!seleccion || s.ModoVisualizacion) {
        if (m.Grafica()) Paso([&] { m.Grafica()->CerrarLinea(); });
    } else {
        // With a selection it closes the selected line, as Modificar does.
        Paso([&] { t.Ejecuta("mnuModificarCerrar"); });
    }
}

// Passes dibujo as false, so continuous snapping can be switched in view mode too.
void mnuProximoContinuo_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    ConmutaOpcion(s, m, "mnuProximoContinuo", "ProxBloq", &EstadoVentana::ProximoContinuo, false);
}


// Flips between point and line preference. With no file it goes straight to
// PonerProximidadPreferente's refusal branch, which resets the caption and both buttons.
void mnuProximoModo_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    if (!s.HayArchivo()) {
        PonerProximidadPreferente(s, m, false);  // refuses and shows neither preference
        return;
    }
    Paso([&] { RefrescaEstado(s, m); });
    // Refreshes first, so the flip is taken from the window's current preference.
    PonerProximidadPreferente(s, m, !s.Estado.ProximoPreferenteLinea);
}

// Shared by the F11 entry and the ProxPt and ProxLin buttons. Linea true means the line is
// preferred, and false means the point is preferred.
void PonerProximidadPreferente(SesionPrincipal& s, MarcoPrincipal& m, bool Linea) {
    // With no file, the caption goes back to naming both preferences and neither button stays
    // pressed.
    if (!s.HayArchivo()) {
        m.TextoEntrada("mnuProximoModo", ProximoAmbos);
        m.MarcaBoton(tbToolbar5, "ProxPt", false);
        m.MarcaBoton(tbToolbar5, "ProxLin", false);
        avisos().Pitido();
        return;
    }
    Paso([&] { RefrescaEstado(s, m); });
    // The caption names the preference that the next click selects.
    m.TextoEntrada("mnuProximoModo",
                   Linea ? "Proximidad &preferente al Punto" : "Proximidad &preferente a la Línea");
    // Exactly one of the two buttons is marked. For example, Linea true marks ProxLin and unmarks
    // ProxPt.
    m.MarcaBoton(tbToolbar5, "ProxPt", !Linea);
    m.MarcaBoton(tbToolbar5, "ProxLin", Linea);
    s.Estado.ProximoPreferenteLinea = Linea;
    Paso([&] { DevuelveEstado(s, m); });
}

void mnuProximoCodigo_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    // The only snap option that needs draw mode.
    ConmutaOpcion(s, m, "mnuProximoCodigo", "ProxCod", &EstadoVentana::ProximoCodigo, true);
}

// Unlike ConmutaOpcion, a refusal here leaves the entry marked, and s.Estado is not touched.
void mnuProximoVisualizar_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    if (!s.HayArchivo()) {
        m.MarcaEntrada("mnuProximoVisualizar", true);
        avisos().Pitido();
        return;
    }
    Paso([&] { RefrescaEstado(s, m); });
    // Same round trip as ConmutaOpcion: refresh, mark the negation, then read the field back from
    // the mark.
    m.MarcaEntrada("mnuProximoVisualizar", !s.Estado.VisualizarProximo);
    s.Estado.VisualizarProximo = m.EntradaMarcada("mnuProximoVisualizar");
    Paso([&] { DevuelveEstado(s, m); });
}

// Each of these three entries asks for one numeric option through PreguntaNumerica, and only when
// G1 holds.
void mnuProximoDistancia_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    if (m.Puerta(m.G1)) PreguntaNumerica(s, m, OpcionNumerica::DistanciaProximo);
}

void mnuProximoDistIntersecLineas_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    if (m.Puerta(m.G1)) PreguntaNumerica(s, m, OpcionNumerica::DistanciaInterseccion);
}

void mnuProximoDecIntersecLineas_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    if (m.Puerta(m.G1)) PreguntaNumerica(s, m, OpcionNumerica::DecimalesInterseccion);
}

// Turns grid mode on through the grid dialog, or off directly. The final ModoCuadricula always
// follows the entry's mark.
void mnuProximoModoCuadricula_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    if (!s.HayArchivo()) {
        Marca(m, "mnuProximoModoCuadricula", tbToolbar5, "Cuadricula", false);
        avisos().Pitido();
        return;
    }
    Paso([&] { RefrescaEstado(s, m); });
    // Turning off only unmarks. Spacings and grid flags are kept for the next time the mode is
    // turned on.
    if (s.Estado.ModoCuadricula) {
        Marca(m, "mnuProximoModoCuadricula", tbToolbar5, "Cuadricula", false);
    } else {
        // A spacing below 0.001 is treated as unset. It becomes 100 and that grid is switched on,
        // so the dialog never opens with a zero spacing. For example, SepProximidad 0 becomes 100
        // with CuadriculaProximidad true.
        if (s.Estado.SepProximidad < 0.001) {
            s.Estado.SepProximidad = 100;
            s.Estado.CuadriculaProximidad = true;
        }
        if (s.Estado.SepVisualizacion < 0.001) {
            s.Estado.SepVisualizacion = 100;
            s.Estado.CuadriculaVisible = true;
        }
        // The window limits are passed to the dialog. They stay all zero when there is no graphic
        // window.
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (m.Grafica()) {
            Paso([&] { m.Grafica()->LimitesVentana(x1, y1, x2, y2); });
            // Drawing is held while the dialog is open and released once its answer has been
            // applied.
            m.Grafica()->valNoDibujar(true);
        }
        m.EBarMensaje("Parámetros de cuadrícula");
        Y();
        Y();
        // Starts as cancelled, so a dialog that cannot be created leaves the mode off without a
        // second beep.
        bool cancelado = true;
        Paso([&] {
            std::unique_ptr<DialogoCuadricula> d = Ventanas::Crea(Ventanas::frmVondCuadricula, m.Propietario());
            if (!d) {
                avisos().Pitido();
                return;
            }
            d->valCopyRight(s.TextoFamilia);
            d->PonerParametros(s.Estado.CuadriculaProximidad, s.Estado.CuadriculaVisible, s.Estado.SepProximidad,
                               s.Estado.SepVisualizacion, x1, y1, x2, y2);
            d->Muestra();
            Y();
            Y();
            d->LeerParametros(cancelado, s.Estado.CuadriculaProximidad, s.Estado.CuadriculaVisible,
                              s.Estado.SepProximidad, s.Estado.SepVisualizacion);
        });
        m.EBarMensajeDefecto();
        Y();
        Y();
        // The mode stays off when the dialog is cancelled, or when both the snapping grid and the
        // visible grid were turned off. A beep is given only in the second case.
        if (cancelado || (!s.Estado.CuadriculaProximidad && !s.Estado.CuadriculaVisible)) {
            Marca(m, "mnuProximoModoCuadricula", tbToolbar5, "Cuadricula", false);
            if (!cancelado) avisos().Pitido();
        } else {
            Marca(m, "mnuProximoModoCuadricula", tbToolbar5, "Cuadricula", true);
            Paso([&] {
                // Only an accepted dialog with at least one grid on writes the grid to the
                // document.
                s.Dat->FijaCuadricula(s.Estado.CuadriculaProximidad, s.Estado.CuadriculaVisible, s.Estado.SepProximidad,
                                    s.Estado.SepVisualizacion);
            });
        }
        if (m.Grafica()) m.Grafica()->valNoDibujar(false);
    }
    // Taken from the mark, so it is false after any refusal or cancel and true only after the
    // branch that marked it.
    s.Estado.ModoCuadricula = m.EntradaMarcada("mnuProximoModoCuadricula");
    Paso([&] { DevuelveEstado(s, m); });
    // Redraws in every case that had a file, so a grid switched off also disappears.
    if (m.Grafica()) Paso([&] { m.Grafica()->ReDibuja(); });
}

}  // namespace

// Continuous snapping and the snap indicator together (the graphic window
// asks for it).
void PonerProximidadContinua(SesionPrincipal& s, MarcoPrincipal& m, bool Continuo) {
    // With no file it only unmarks, without a beep, since the graphic window asks for this rather
    // than the user.
    if (!s.HayArchivo()) {
        Marca(m, "mnuProximoContinuo", tbToolbar5, "ProxBloq", false);
        return;
    }
    Paso([&] { RefrescaEstado(s, m); });
    Marca(m, "mnuProximoContinuo", tbToolbar5, "ProxBloq", Continuo);
    // The indicator entry gets the same value, so turning continuous snapping on also shows the
    // indicator, and turning it off hides it.
    m.MarcaEntrada("mnuProximoVisualizar", Continuo);
    s.Estado.VisualizarProximo = m.EntradaMarcada("mnuProximoVisualizar");
    s.Estado.ProximoContinuo = m.EntradaMarcada("mnuProximoContinuo");
    Paso([&] { DevuelveEstado(s, m); });
}

// Lugar orders the entries inside each parent. The Claves tie an entry to the toolbar5 button with
// the same key.
void RegistraComandosProximo(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m) {
    using K = ClaseComando;
    t.Registra({.Nombre = "mnuProximo", .Lugar = 60, .Texto = "Pró&ximo", .Clase = K::Menu});
    // F5 closes either the line being drawn or the selected line; see mnuProximoCerrarLinea_Click.
    t.Registra({.Nombre = "mnuProximoCerrarLinea",
                .Padre = "mnuProximo",
                .Lugar = 10,
                .Texto = "Cerrar &línea",
                .Atajo = "F5",
                .Claves = {"CerrarLin"},
                .Accion = [&t, &s, &m] { mnuProximoCerrarLinea_Click(t, s, m); }});
    t.Registra({.Nombre = "mnuProximoBarModos0", .Padre = "mnuProximo", .Lugar = 20, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuProximoContinuo",
                .Padre = "mnuProximo",
                .Lugar = 30,
                .Texto = "Pro&ximidad continua en botón principal",
                .Atajo = "F9",
                .Clase = K::Marca,
                .Claves = {"ProxBloq"},
                .Accion = [&s, &m] { mnuProximoContinuo_Click(s, m); }});
    t.Registra({.Nombre = "mnuProximoModo",
                .Padre = "mnuProximo",
                .Lugar = 40,
                .Texto = "Proximidad &preferente al Punto o la Línea",
                .Atajo = "F11",
                .Accion = [&s, &m] { mnuProximoModo_Click(s, m); }});
    t.Registra({.Nombre = "mnuProximoCodigo",
                .Padre = "mnuProximo",
                .Lugar = 50,
                .Texto = "Proximidad exclusiva al &código actual",
                .Atajo = "Shift+F2",
                .Clase = K::Marca,
                .Claves = {"ProxCod"},
                .Accion = [&s, &m] { mnuProximoCodigo_Click(s, m); }});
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
                .Accion = [&s, &m] { mnuProximoModoCuadricula_Click(s, m); }});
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
                .Accion = [&s, &m] { mnuProximoDistancia_Click(s, m); }});
    t.Registra({.Nombre = "mnuProximoVisualizar",
                .Padre = "mnuProximoOpciones",
                .Lugar = 20,
                .Texto = "&Visualizar indicador del punto próximo",
                .Clase = K::Marca,
                .Accion = [&s, &m] { mnuProximoVisualizar_Click(s, m); }});
    t.Registra({.Nombre = "mnuProximoDistIntersecLineas",
                .Padre = "mnuProximoOpciones",
                .Lugar = 30,
                .Texto = "Proximidad en &intersección de líneas",
                .Accion = [&s, &m] { mnuProximoDistIntersecLineas_Click(s, m); }});
    t.Registra({.Nombre = "mnuProximoDecIntersecLineas",
                .Padre = "mnuProximoOpciones",
                .Lugar = 40,
                .Texto = "De&cimales en intersección de líneas",
                .Accion = [&s, &m] { mnuProximoDecIntersecLineas_Click(s, m); }});
    // These buttons set a fixed preference instead of flipping it. Pressing ProxPt twice leaves
    // the point preferred.
    t.RegistraBoton("ProxPt", [&s, &m] { PonerProximidadPreferente(s, m, false); });
    t.RegistraBoton("ProxLin", [&s, &m] { PonerProximidadPreferente(s, m, true); });
}
