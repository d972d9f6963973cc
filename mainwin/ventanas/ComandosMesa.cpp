// The digitizing tablet's commands in the Ver menu: the coordinate adjustment,
// the tablet test program and the mouse/tablet switch.
#include "mainwin/ventanas/ComandosMesa.h"

#include "mainwin/ventanas/ComandosPrincipales.h"

void RegistraComandosMesa(TablaComandos& t, frmVondMain& m) {
    using K = ClaseComando;
    t.Registra({.Nombre = "mnuVerAjuste",
                .Padre = "mnuVer",
                .Lugar = 160,
                .Texto = "A&juste de coordenadas - Georref. manual",
                .Accion = [&m] { m.mnuVerAjuste_Click(); }});
    t.Registra({.Nombre = "mnuVerOpcionesBar0", .Padre = "mnuVerOpciones", .Lugar = 80, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuVerOpcionesMesa",
                .Padre = "mnuVerOpciones",
                .Lugar = 90,
                .Texto = "Configuración y &prueba de la Mesa Digitalizadora",
                .Accion = [&m] { m.mnuVerOpcionesMesa_Click(); }});
    t.Registra({.Nombre = "mnuVerOpcionesPuntero",
                .Padre = "mnuVerOpciones",
                .Lugar = 100,
                .Texto = "Cambio Ratón/Mesa &Digitalizadora",
                .Claves = {"Mouse"},
                .Accion = [&m] { m.mnuVerOpcionesPuntero_Click(); }});
}
