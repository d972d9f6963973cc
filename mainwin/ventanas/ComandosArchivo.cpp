// The Archivo menu: new, open, save and close of the graphic file, the code import,
// printing, the recent files and the exit; the main toolbar's file buttons.
#include "mainwin/ventanas/ComandosArchivo.h"

#include "mainwin/ventanas/ComandosPrincipales.h"

void RegistraComandosArchivo(TablaComandos& t, frmVondMain& m) {
    using K = ClaseComando;
    t.Registra({.Nombre = "mnuArchivo", .Lugar = 10, .Texto = "&Archivo", .Clase = K::Menu});
    t.Registra({.Nombre = "mnuArchivoNuevo",
                .Padre = "mnuArchivo",
                .Lugar = 10,
                .Texto = "&Nuevo...",
                .Claves = {"New"},
                .Accion = [&m] { m.mnuArchivoNuevo_Click(); }});
    t.Registra({.Nombre = "mnuArchivoAbrir",
                .Padre = "mnuArchivo",
                .Lugar = 20,
                .Texto = "&Abrir...",
                .Claves = {"Open"},
                .Accion = [&m] { m.mnuArchivoAbrir_Click(); }});
    t.Registra({.Nombre = "mnuArchivoGuardar",
                .Padre = "mnuArchivo",
                .Lugar = 30,
                .Texto = "&Guardar",
                .Claves = {"Save"},
                .Accion = [&m] { m.mnuArchivoGuardar_Click(); }});
    t.Registra({.Nombre = "mnuArchivoCerrar", .Padre = "mnuArchivo", .Lugar = 40, .Texto = "&Cerrar", .Accion = [&m] {
                    m.mnuArchivoCerrar_Click();
                }});
    t.Registra({.Nombre = "mnuArchivoBar0", .Padre = "mnuArchivo", .Lugar = 50, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuArchivoImportar",
                .Padre = "mnuArchivo",
                .Lugar = 60,
                .Texto = "&Importar",
                .Clase = K::Submenu});
    t.Registra({.Nombre = "mnuArchivoImportarCodigosSelvatro",
                .Padre = "mnuArchivoImportar",
                .Lugar = 10,
                .Texto = "&Códigos de Archivo Gráfico Selvatro (.slv)",
                .Accion = [&m] { m.mnuArchivoImportarCodigosSelvatro_Click(); }});
    t.Registra({.Nombre = "mnuArchivoExportar", .Padre = "mnuArchivo", .Lugar = 70, .Texto = "&Exportar"});
    t.Registra({.Nombre = "mnuArchivoBar1", .Padre = "mnuArchivo", .Lugar = 80, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuArchivoPrintConfig",
                .Padre = "mnuArchivo",
                .Lugar = 90,
                .Texto = "Con&figurar impresora...",
                .Accion = [&m] { m.mnuArchivoPrintConfig_Click(); }});
    t.Registra({.Nombre = "mnuArchivoPrint",
                .Padre = "mnuArchivo",
                .Lugar = 100,
                .Texto = "Im&primir...",
                .Claves = {"Print1"},
                .Accion = [&m] { m.mnuArchivoPrint_Click(); }});
    t.Registra(
        {.Nombre = "mnuArchivoBar3", .Padre = "mnuArchivo", .Lugar = 110, .Clase = K::Separador, .Visible = false});
    t.Registra({.Nombre = "mnuArchivoMRU1",
                .Padre = "mnuArchivo",
                .Lugar = 120,
                .Texto = "",
                .Accion = [&m] { m.mnuArchivoMRU_Click(1); },
                .Visible = false});
    t.Registra({.Nombre = "mnuArchivoMRU2",
                .Padre = "mnuArchivo",
                .Lugar = 130,
                .Texto = "",
                .Accion = [&m] { m.mnuArchivoMRU_Click(2); },
                .Visible = false});
    t.Registra({.Nombre = "mnuArchivoMRU3",
                .Padre = "mnuArchivo",
                .Lugar = 140,
                .Texto = "",
                .Accion = [&m] { m.mnuArchivoMRU_Click(3); },
                .Visible = false});
    t.Registra({.Nombre = "mnuArchivoBar4", .Padre = "mnuArchivo", .Lugar = 150, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuArchivoSalir", .Padre = "mnuArchivo", .Lugar = 160, .Texto = "&Salir", .Accion = [&m] {
                    m.close();
                }});
}
