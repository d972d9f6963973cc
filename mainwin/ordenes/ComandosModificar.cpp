// The Modificar menu: the editing commands on the selected elements and the
// line tools.
#include "mainwin/ordenes/ComandosModificar.h"

#include "graphic/MotorZorvi.h"
#include "platform/Avisos.h"
#include "mainwin/ordenes/Ordenes.h"

namespace {

// Index of the toolbar that holds the Extremos and InfoSpf buttons.
enum { tbToolbar4 = 3 };

void mnuModificarRecalcular_Click(MarcoPrincipal& m);
void mnuModificarVerExtremos_Click(SesionPrincipal& s, MarcoPrincipal& m);

// ---- Modificar ----

void mnuModificarRecalcular_Click(MarcoPrincipal& m) {
    // Checks the frame gate with G1, G2 and G3 combined; the reference points are saved before the
    // recalculation, each in its own Paso step.
    if (!m.Puerta(m.G1 | m.G2 | m.G3)) return;
    // With no graphic window the command passes the gate and does nothing.
    if (m.Grafica()) {
        Paso([&] { m.GuardarPuntosRef(); });
        Paso([&] { m.Grafica()->ModificarRecalcular(); });
    }
}

// With a file open and the display mode off, a selection shows its ends; with no selection the
// endpoint display is toggled.
void mnuModificarVerExtremos_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    if (s.HayArchivo() && !s.ModoVisualizacion) {
        Paso([&] {
            if (!m.Grafica()) return;
            MotorZorvi& g = *m.Grafica();
            // A selection takes priority: its ends are shown whatever the current endpoint flag
            // is.
            if (s.Dat->HaySeleccion()) {
                g.ModificarVerExtremos();
                g.ReDibuja();
            } else if (g.valDibujarExtremos()) {
                g.valDibujarExtremos(false);
                g.ReDibuja();
            } else {
                g.valDibujarExtremos(true);
                // The flag is read back after it is set, because the graphic window may not take
                // it; a refused switch gives a beep instead of a redraw.
                if (g.valDibujarExtremos())
                    g.ReDibuja();
                else
                    avisos().Pitido();
            }
        });
        // The menu check and toolbar button follow the flag as read back, so they match the window
        // even when the step inside Paso failed.
        const bool si = m.Grafica() && m.Grafica()->valDibujarExtremos();
        m.MarcaEntrada("mnuModificarVerExtremos", si);
        m.MarcaBoton(tbToolbar4, "Extremos", si);
        return;
    }
    // With no file or in display mode everything is switched off and the user hears a beep.
    m.MarcaBoton(tbToolbar4, "Extremos", false);
    m.MarcaEntrada("mnuModificarVerExtremos", false);
    if (m.Grafica()) Paso([&] { m.Grafica()->valDibujarExtremos(false); });
    avisos().Pitido();
}

}  // namespace

// The gate is checked inside the Paso step and, unlike the other editing commands, includes G0 as
// well as G1 to G3.
void mnuModificarCodigo_Click(MarcoPrincipal& m) {
    Paso([&] {
        if (!m.Puerta(m.G0 | m.G1 | m.G2 | m.G3)) return;
        if (m.Grafica()) m.Grafica()->ModificarCodigo();
    });
}

// Most entries run through OrdenGrafica with 0 and a lambda on the graphic window, and their
// Puerta field gives the gate the table applies; Código, Recalcular and Visualizar extremos set no
// Puerta because their handlers check the state themselves.
void RegistraComandosModificar(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m) {
    using K = ClaseComando;
    using C = MarcoPrincipal::Condicion;
    // The top-level menu has no parent; its Lugar places it among the other top-level menus.
    t.Registra({.Nombre = "mnuModificar", .Lugar = 80, .Texto = "&Modificar", .Clase = K::Menu});
    // No Puerta and no Atajo are set in this entry; the gate is checked inside
    // mnuModificarCodigo_Click.
    t.Registra({.Nombre = "mnuModificarCodigo",
                .Padre = "mnuModificar",
                .Lugar = 10,
                .Texto = "&Código...             (F2)",
                .Accion = Callado([&s, &m] { mnuModificarCodigo_Click(m); })});
    // Atributos has no Atajo here, like Código and the two vertex entries; each of these shows
    // only its key in the caption.
    t.Registra({.Nombre = "mnuModificarAtributos",
                .Padre = "mnuModificar",
                .Lugar = 20,
                .Texto = "&Atributos...         (F4)",
                .Puerta = C::G1 | C::G2 | C::G3,
                .Accion = Callado([&s, &m] { OrdenGrafica(s, m, 0, [](MotorZorvi& g) { g.ModificarAtributos(); }); })});
    // Separator between the code and attribute entries and the geometric edits.
    t.Registra({.Nombre = "mnuModificarBar3", .Padre = "mnuModificar", .Lugar = 30, .Clase = K::Separador});
    // Previous and next vertex differ only in the MotorZorvi call they make.
    t.Registra({.Nombre = "mnuModificarVerticeAnterior",
                .Padre = "mnuModificar",
                .Lugar = 40,
                .Texto = "Vértice anterior     (<)",
                .Puerta = C::G1 | C::G2 | C::G3,
                .Accion = Callado([&s, &m] { OrdenGrafica(s, m, 0, [](MotorZorvi& g) { g.ModificarAnterior(); }); })});
    t.Registra({.Nombre = "mnuModificarVerticeSiguiente",
                .Padre = "mnuModificar",
                .Lugar = 50,
                .Texto = "Vértice siguiente    (>)",
                .Puerta = C::G1 | C::G2 | C::G3,
                .Accion = Callado([&s, &m] { OrdenGrafica(s, m, 0, [](MotorZorvi& g) { g.ModificarSiguiente(); }); })});
    // Claves holds the toolbar key tied to the entry; "Extremos" further down is the same key
    // MarcaBoton uses.
    t.Registra({.Nombre = "mnuModificarGirar",
                .Padre = "mnuModificar",
                .Lugar = 60,
                .Texto = "&Girar",
                .Atajo = "Ctrl+F2",
                .Puerta = C::G1 | C::G2 | C::G3,
                .Claves = {"Girar"},
                .Accion = Callado([&s, &m] { OrdenGrafica(s, m, 0, [](MotorZorvi& g) { g.ModificarGirar(); }); })});
    t.Registra({.Nombre = "mnuModificarMover",
                .Padre = "mnuModificar",
                .Lugar = 70,
                .Texto = "&Mover",
                .Atajo = "Ctrl+F7",
                .Puerta = C::G1 | C::G2 | C::G3,
                .Claves = {"Mover"},
                .Accion = Callado([&s, &m] { OrdenGrafica(s, m, 0, [](MotorZorvi& g) { g.ModificarMover(); }); })});
    t.Registra({.Nombre = "mnuModificarDireccion",
                .Padre = "mnuModificar",
                .Lugar = 80,
                .Texto = "Cambiar direcció&n",
                .Atajo = "Ctrl+F9",
                .Puerta = C::G1 | C::G2 | C::G3,
                .Accion = Callado([&s, &m] { OrdenGrafica(s, m, 0, [](MotorZorvi& g) { g.ModificarDireccion(); }); })});
    t.Registra({.Nombre = "mnuModificarMoverVertice",
                .Padre = "mnuModificar",
                .Lugar = 90,
                .Texto = "Mover &vértice",
                .Atajo = "Shift+F7",
                .Puerta = C::G1 | C::G2 | C::G3,
                .Claves = {"MoverVertice"},
                .Accion = Callado([&s, &m] { OrdenGrafica(s, m, 0, [](MotorZorvi& g) { g.ModificarVerticeMover(); }); })});
    t.Registra({.Nombre = "mnuModificarBorrarVertice",
                .Padre = "mnuModificar",
                .Lugar = 100,
                .Texto = "&Borrar vértice",
                .Atajo = "Shift+Del",
                .Puerta = C::G1 | C::G2 | C::G3,
                .Claves = {"BorrarVertice"},
                .Accion = Callado([&s, &m] { OrdenGrafica(s, m, 0, [](MotorZorvi& g) { g.ModificarVerticeBorrar(); }); })});
    t.Registra({.Nombre = "mnuModificarCerrar",
                .Padre = "mnuModificar",
                .Lugar = 110,
                .Texto = "Cerrar &línea          (F5)",
                .Puerta = C::G1 | C::G2 | C::G3,
                .Accion = Callado([&s, &m] { OrdenGrafica(s, m, 0, [](MotorZorvi& g) { g.ModificarCerrar(); }); })});
    // Plain duplication passes false; the mirror entry below passes true to the same
    // ModificarDuplicar.
    t.Registra({.Nombre = "mnuModificarDuplicar",
                .Padre = "mnuModificar",
                .Lugar = 120,
                .Texto = "&Duplicar",
                .Atajo = "Ctrl+F1",
                .Puerta = C::G1 | C::G2 | C::G3,
                .Claves = {"Duplicar"},
                .Accion = Callado([&s, &m] { OrdenGrafica(s, m, 0, [](MotorZorvi& g) { g.ModificarDuplicar(false); }); })});
    t.Registra({.Nombre = "mnuModificarDuplicarSimetria",
                .Padre = "mnuModificar",
                .Lugar = 130,
                .Texto = "Duplicar en espe&jo (Simetría)",
                .Atajo = "Ctrl+Shift+F1",
                .Puerta = C::G1 | C::G2 | C::G3,
                .Accion = Callado([&s, &m] { OrdenGrafica(s, m, 0, [](MotorZorvi& g) { g.ModificarDuplicar(true); }); })});
    // The parallel line is computed on the selection through the same OrdenGrafica path as the
    // other edits.
    t.Registra({.Nombre = "mnuModificarParalela",
                .Padre = "mnuModificar",
                .Lugar = 140,
                .Texto = "Calcular &paralela",
                .Atajo = "Ctrl+F11",
                .Puerta = C::G1 | C::G2 | C::G3,
                .Claves = {"ParalelaEd"},
                .Accion = Callado([&s, &m] { OrdenGrafica(s, m, 0, [](MotorZorvi& g) { g.ModificarParalela(); }); })});
    t.Registra({.Nombre = "mnuModificarAlisar",
                .Padre = "mnuModificar",
                .Lugar = 150,
                .Texto = "Ali&sar línea",
                .Atajo = "Ctrl+F12",
                .Puerta = C::G1 | C::G2 | C::G3,
                .Accion = Callado([&s, &m] { OrdenGrafica(s, m, 0, [](MotorZorvi& g) { g.ModificarAlisar(); }); })});
    // Recalcular leaves its gate and its graphic-window check to mnuModificarRecalcular_Click.
    t.Registra({.Nombre = "mnuModificarRecalcular",
                .Padre = "mnuModificar",
                .Lugar = 160,
                .Texto = "&Recalcular coordenadas",
                .Accion = Callado([&s, &m] { mnuModificarRecalcular_Click(m); })});
    // Separator before the tools that work on several lines at once.
    t.Registra({.Nombre = "mnuModificarBar4", .Padre = "mnuModificar", .Lugar = 170, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuModificarIntersectar",
                .Padre = "mnuModificar",
                .Lugar = 180,
                .Texto = "Int&ersectar líneas",
                .Atajo = "Ctrl+F3",
                .Puerta = C::G1 | C::G2 | C::G3,
                .Claves = {"TpLog"},
                .Accion = Callado([&s, &m] { OrdenGrafica(s, m, 0, [](MotorZorvi& g) { g.ModificarIntersectar(); }); })});
    // Marca makes this a checked entry; its check state is set by mnuModificarVerExtremos_Click
    // through MarcaEntrada.
    t.Registra({.Nombre = "mnuModificarVerExtremos",
                .Padre = "mnuModificar",
                .Lugar = 190,
                .Texto = "Visualizar e&xtremos",
                .Atajo = "Shift+F3",
                .Clase = K::Marca,
                .Claves = {"Extremos"},
                .Accion = Callado([&s, &m] { mnuModificarVerExtremos_Click(s, m); })});
    // Unificar has no Claves, so no toolbar button key is tied to it.
    t.Registra({.Nombre = "mnuModificarUnificar",
                .Padre = "mnuModificar",
                .Lugar = 200,
                .Texto = "Uni&ficar\\Enlazar líneas coincidentes",
                .Atajo = "Shift+F5",
                .Puerta = C::G1 | C::G2 | C::G3,
                .Accion = Callado([&s, &m] { OrdenGrafica(s, m, 0, [](MotorZorvi& g) { g.ModificarUnificar(); }); })});
    // Separator before the line tools, which close the menu.
    t.Registra({.Nombre = "mnuModificarBar1", .Padre = "mnuModificar", .Lugar = 210, .Clase = K::Separador});
    // The last four line tools pass only G1 and G2 to Puerta, leaving out the G3 that the edits
    // above allow.
    t.Registra({.Nombre = "mnuModificarCortarLinea",
                .Padre = "mnuModificar",
                .Lugar = 220,
                .Texto = "Cor&tar línea",
                .Atajo = "Ctrl+F5",
                .Puerta = C::G1 | C::G2,
                .Claves = {"CortarLinea"},
                .Accion = Callado([&s, &m] { OrdenGrafica(s, m, 0, [](MotorZorvi& g) { g.CortarLinea(); }); })});
    t.Registra({.Nombre = "mnuModificarInsertarLinea",
                .Padre = "mnuModificar",
                .Lugar = 230,
                .Texto = "&Insertar en línea",
                .Atajo = "Ctrl+F8",
                .Puerta = C::G1 | C::G2,
                .Claves = {"InsertarLinea"},
                .Accion = Callado([&s, &m] { OrdenGrafica(s, m, 0, [](MotorZorvi& g) { g.InsertarLinea(); }); })});
    t.Registra({.Nombre = "mnuModificarUnirLineas",
                .Padre = "mnuModificar",
                .Lugar = 240,
                .Texto = "Alargar\\Recortar extrem&o de línea",
                .Atajo = "Ctrl+Shift+F3",
                .Puerta = C::G1 | C::G2,
                .Claves = {"UnirLineas"},
                .Accion = Callado([&s, &m] { OrdenGrafica(s, m, 0, [](MotorZorvi& g) { g.UnirLineas(); }); })});
    // Interpolación de curvas is the last entry, with the highest Lugar (250) under Modificar.
    t.Registra({.Nombre = "mnuModificarInterpolCurvas",
                .Padre = "mnuModificar",
                .Lugar = 250,
                .Texto = "Interpolación de c&urvas",
                .Atajo = "Shift+F12",
                .Puerta = C::G1 | C::G2,
                .Claves = {"InterpolCurvas"},
                .Accion = Callado([&s, &m] { OrdenGrafica(s, m, 0, [](MotorZorvi& g) { g.InterpolCurvas(); }); })});
}
