// The Ayuda menu: the help documents and the about window.
#include "mainwin/ventanas/ComandosAyuda.h"

#include "mainwin/ventanas/ComandosPrincipales.h"

void RegistraComandosAyuda(TablaComandos& t, frmVondMain& m) {
    using K = ClaseComando;
    t.Registra({.Nombre = "mnuAyuda", .Lugar = 110, .Texto = "Ay&uda", .Clase = K::Menu});
    t.Registra(
        {.Nombre = "mnuAyudaPruebas", .Padre = "mnuAyuda", .Lugar = 10, .Texto = "Pruebas...", .Visible = false});
    t.Registra({.Nombre = "mnuAyudaTemas", .Padre = "mnuAyuda", .Lugar = 20, .Texto = "&Contenido...", .Accion = [&m] {
                    m.mnuAyudaTemas_Click();
                }});
    t.Registra({.Nombre = "mnuAyudaHistorico",
                .Padre = "mnuAyuda",
                .Lugar = 30,
                .Texto = "&Histórico de mejoras...",
                .Accion = [&m] { m.mnuAyudaHistorico_Click(); }});
    t.Registra({.Nombre = "mnuAyudaArchivoNuevo",
                .Padre = "mnuAyuda",
                .Lugar = 40,
                .Texto = "Archivo &Nuevo...",
                .Accion = [&m] { m.mnuAyudaArchivoNuevo_Click(); },
                .Visible = false});
    t.Registra(
        {.Nombre = "mnuAyudaReferencias", .Padre = "mnuAyuda", .Lugar = 50, .Texto = "&Referencias de Subparcela..."});
    t.Registra({.Nombre = "mnuAyudaAcerca", .Padre = "mnuAyuda", .Lugar = 60, .Texto = "&Acerca de...", .Accion = [&m] {
                    m.mnuAyudaAcerca_Click();
                }});
}
