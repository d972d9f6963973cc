// The menu captioned with the family name: search, element information,
// general and detailed information, measuring, the cadastral reference.
#include "mainwin/ventanas/ComandosInformacion.h"

#include "mainwin/ventanas/ComandosPrincipales.h"

void RegistraComandosInformacion(TablaComandos& t, frmVondMain& m) {
    using K = ClaseComando;
    t.Registra({.Nombre = "mnuInfo", .Lugar = 40, .Texto = "&Selvatro", .Clase = K::Menu});
    t.Registra({.Nombre = "mnuInfoBuscar",
                .Padre = "mnuInfo",
                .Lugar = 10,
                .Texto = "&Buscar...",
                .Atajo = "Ctrl+B",
                .Claves = {"Find"},
                .Accion = [&m] { m.mnuInfoBuscar_Click(); }});
    t.Registra({.Nombre = "mnuInfoBuscarSiguiente",
                .Padre = "mnuInfo",
                .Lugar = 20,
                .Texto = "Buscar siguient&e",
                .Atajo = "F3",
                .Accion = [&m] { m.mnuInfoBuscarSiguiente_Click(); }});
    t.Registra({.Nombre = "mnuInfoElemento",
                .Padre = "mnuInfo",
                .Lugar = 30,
                .Texto = "&Información del elemento",
                .Atajo = "Ctrl+I",
                .Claves = {"Info"},
                .Accion = [&m] { m.mnuInfoElemento_Click(); }});
    t.Registra({.Nombre = "mnuInfoAnular",
                .Padre = "mnuInfo",
                .Lugar = 40,
                .Texto = "A&nular     (Esc)",
                .Claves = {"Escape"},
                .Accion = Callado([&m] { m.mnuInfoAnular_Click(); })});
    t.Registra({.Nombre = "mnuInfoBar2", .Padre = "mnuInfo", .Lugar = 50, .Clase = K::Separador});
    t.Registra(
        {.Nombre = "mnuInfoGeneral", .Padre = "mnuInfo", .Lugar = 60, .Texto = "In&formación general", .Accion = [&m] {
             m.mnuInfoGeneral_Click();
         }});
    t.Registra({.Nombre = "mnuInfoDetallada",
                .Padre = "mnuInfo",
                .Lugar = 70,
                .Texto = "Información de&tallada",
                .Accion = [&m] { m.mnuInfoDetallada_Click(); }});
    t.Registra({.Nombre = "mnuInfoDistancia",
                .Padre = "mnuInfo",
                .Lugar = 80,
                .Texto = "Valor de &distancia",
                .Atajo = "Ctrl+D",
                .Claves = {"Distancia"},
                .Accion = [&m] { m.mnuInfoDistancia_Click(); }});
    t.Registra({.Nombre = "mnuInfoArea",
                .Padre = "mnuInfo",
                .Lugar = 90,
                .Texto = "Valor de áre&a",
                .Atajo = "Ctrl+A",
                .Claves = {"Area"},
                .Accion = [&m] { m.mnuInfoArea_Click(); }});
    t.Registra({.Nombre = "mnuHerramientasRefCat",
                .Padre = "mnuInfo",
                .Lugar = 100,
                .Texto = "Cálculo de &Referencia Catastral",
                .Accion = [&m] { m.mnuHerramientasRefCat_Click(); }});
}
