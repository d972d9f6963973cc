// The attribute commands of the Dibujo menu and the MUC style buttons.
#include "mainwin/ventanas/ComandosAtributos.h"

#include "mainwin/ventanas/ComandosPrincipales.h"

void RegistraComandosAtributos(TablaComandos& t, frmVondMain& m) {
    t.Registra({.Nombre = "mnuDibujoCambiarAtributos",
                .Padre = "mnuDibujo",
                .Lugar = 180,
                .Texto = "Cambiar &atributos...",
                .Atajo = "F4",
                .Claves = {"Atributos"},
                .Accion = [&m] { m.mnuDibujoCambiarAtributos_Click(); }});
    t.Registra({.Nombre = "mnuDibujoCambiarEstilo",
                .Padre = "mnuDibujo",
                .Lugar = 190,
                .Texto = "&Estilo centroides MUC",
                .Atajo = "Ctrl+Shift+F2",
                .Accion = [&m] { m.mnuDibujoCambiarEstilo_Click(); }});
    t.RegistraBoton("D2UR", [&m] { m.SeleccionarEstiloMUC(22); });
    t.RegistraBoton("D2RU", [&m] { m.SeleccionarEstiloMUC(33); });
    t.RegistraBoton("D2LB", [&m] { m.SeleccionarEstiloMUC(m.EstiloMUCLibre); });
}
