// The Códigos menu: the current code, the code list editor, the code sets and
// the code buttons.
#include "mainwin/ventanas/ComandosCodigos.h"

#include "mainwin/ventanas/ComandosPrincipales.h"

void RegistraComandosCodigos(TablaComandos& t, frmVondMain& m) {
    using K = ClaseComando;
    t.Registra({.Nombre = "mnuCodigos", .Lugar = 50, .Texto = "&Códigos", .Clase = K::Menu});
    t.Registra({.Nombre = "mnuCodigosCambiar",
                .Padre = "mnuCodigos",
                .Lugar = 10,
                .Texto = "&Cambiar código...",
                .Atajo = "F2",
                .Claves = {"Codigo"},
                .Accion = Callado([&m] { m.mnuCodigosCambiar_Click(); })});
    t.Registra({.Nombre = "mnuCodigosEditar",
                .Padre = "mnuCodigos",
                .Lugar = 20,
                .Texto = "&Editar códigos...",
                .Claves = {"CodigoEd"},
                .Accion = Callado([&m] { m.mnuCodigosEditar_Click(); })});
    t.Registra({.Nombre = "mnuCodigosSeleccionar",
                .Padre = "mnuCodigos",
                .Lugar = 30,
                .Texto = "&Seleccionar códigos...",
                .Atajo = "Ctrl+S",
                .Claves = {"CodigoSel"},
                .Accion = Callado([&m] { m.mnuCodigosSeleccionar_Click(); })});
    t.Registra({.Nombre = "mnuCodigosSeleccionActual",
                .Padre = "mnuCodigos",
                .Lugar = 40,
                .Texto = "Se&lección de códigos actual...",
                .Atajo = "Ctrl+L",
                .Accion = Callado([&m] { m.mnuCodigosSeleccionActual_Click(); })});
    t.Registra({.Nombre = "mnuCodigosBar0", .Padre = "mnuCodigos", .Lugar = 50, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuCodigosProgramarBotones",
                .Padre = "mnuCodigos",
                .Lugar = 60,
                .Texto = "&Programar botones de códigos...",
                .Accion = [&m] { m.ProgramarBotones(); }});
}
