// The Herramientas menu: the tool windows of other folders, topology, surfaces
// and inheritance, and the surface reports.
#include "mainwin/ventanas/ComandosHerramientas.h"

#include "mainwin/ventanas/ComandosPrincipales.h"

void RegistraComandosHerramientas(TablaComandos& t, frmVondMain& m) {
    using K = ClaseComando;
    t.Registra({.Nombre = "mnuHerramientas", .Lugar = 90, .Texto = "&Herramientas", .Clase = K::Menu});
    t.Registra({.Nombre = "mnuHerramientasEdOrto",
                .Padre = "mnuHerramientas",
                .Lugar = 10,
                .Texto = "Cortar y pegar &ortofotos...",
                .Accion = [&m] { m.mnuHerramientasEdOrto_Click(); }});
    t.Registra({.Nombre = "mnuHerramientasTFW_GEO",
                .Padre = "mnuHerramientas",
                .Lugar = 20,
                .Texto = "Cambio TF&W,JGW,SDW,ERS <> GEO...",
                .Accion = [&m] { m.mnuHerramientasTFW_GEO_Click(); }});
    t.Registra({.Nombre = "mnuHerramientasRefOrto",
                .Padre = "mnuHerramientas",
                .Lugar = 30,
                .Texto = "&Referencias de ortofotos...",
                .Accion = [&m] { m.mnuHerramientasRefOrto_Click(); }});
    t.Registra({.Nombre = "mnuHerramientasListasSLV",
                .Padre = "mnuHerramientas",
                .Lugar = 40,
                .Texto = "&Listas de archivos gráficos Selvatro (.slv)...",
                .Accion = [&m] { m.mnuHerramientasListasSLV_Click(); }});
    t.Registra({.Nombre = "mnuHerramientasTablas",
                .Padre = "mnuHerramientas",
                .Lugar = 50,
                .Texto = "Tablas de transformación de &códigos...",
                .Accion = [&m] { m.mnuHerramientasTablas_Click(); }});
    t.Registra({.Nombre = "mnuHerramientasEntLineales",
                .Padre = "mnuHerramientas",
                .Lugar = 60,
                .Texto = "&Entidades lineales...",
                .Accion = [&m] { m.mnuHerramientasEntLineales_Click(); }});
    t.Registra({.Nombre = "mnuHerramientasBar0", .Padre = "mnuHerramientas", .Lugar = 70, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuHerramientasTpLog",
                .Padre = "mnuHerramientas",
                .Lugar = 80,
                .Texto = "Cálculo &topológico en líneas...",
                .Accion = [&m] { m.mnuHerramientasTpLog_Click(); }});
    t.Registra({.Nombre = "mnuHerramientasBar1", .Padre = "mnuHerramientas", .Lugar = 90, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuHerramientasSpfCalculo",
                .Padre = "mnuHerramientas",
                .Lugar = 100,
                .Texto = "Cálculo de &superficies...",
                .Accion = [&m] { m.mnuHerramientasSpfCalculo_Click(); }});
    t.Registra({.Nombre = "mnuHerramientasSpfSelvatro",
                .Padre = "mnuHerramientas",
                .Lugar = 110,
                .Texto = "&Visualizar informe gráfico de superficies",
                .Clase = K::Marca,
                .Claves = {"InfoSpf"},
                .Accion = [&m] { m.mnuHerramientasSpfSelvatro_Click(); }});
    t.Registra({.Nombre = "mnuHerramientasSpfInfoTop",
                .Padre = "mnuHerramientas",
                .Lugar = 120,
                .Texto = "Visualizar &informe topológico de superficies",
                .Accion = [&m] { m.mnuHerramientasSpfInfoTop_Click(); }});
    t.Registra({.Nombre = "mnuHerramientasBar2", .Padre = "mnuHerramientas", .Lugar = 130, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuHerramientasSpfHerencia",
                .Padre = "mnuHerramientas",
                .Lugar = 140,
                .Texto = "Cálculo de errores de &herencia...",
                .Accion = [&m] { m.mnuHerramientasSpfHerencia_Click(); }});
    t.Registra({.Nombre = "mnuHerramientasInfoAtrs",
                .Padre = "mnuHerramientas",
                .Lugar = 150,
                .Texto = "Informe de &atributos...",
                .Accion = [&m] { m.mnuHerramientasInfoAtrs_Click(); }});
}
