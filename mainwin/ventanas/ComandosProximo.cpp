// The Próximo menu: snapping and its options, the grid mode; the two
// preference buttons.
#include "mainwin/ventanas/ComandosProximo.h"

#include "mainwin/ventanas/ComandosPrincipales.h"

void RegistraComandosProximo(TablaComandos& t, frmVondMain& m) {
    using K = ClaseComando;
    t.Registra({.Nombre = "mnuProximo", .Lugar = 60, .Texto = "Pró&ximo", .Clase = K::Menu});
    t.Registra({.Nombre = "mnuProximoCerrarLinea",
                .Padre = "mnuProximo",
                .Lugar = 10,
                .Texto = "Cerrar &línea",
                .Atajo = "F5",
                .Claves = {"CerrarLin"},
                .Accion = [&m] { m.mnuProximoCerrarLinea_Click(); }});
    t.Registra({.Nombre = "mnuProximoBarModos0", .Padre = "mnuProximo", .Lugar = 20, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuProximoContinuo",
                .Padre = "mnuProximo",
                .Lugar = 30,
                .Texto = "Pro&ximidad continua en botón principal",
                .Atajo = "F9",
                .Clase = K::Marca,
                .Claves = {"ProxBloq"},
                .Accion = [&m] { m.mnuProximoContinuo_Click(); }});
    t.Registra({.Nombre = "mnuProximoModo",
                .Padre = "mnuProximo",
                .Lugar = 40,
                .Texto = "Proximidad &preferente al Punto o la Línea",
                .Atajo = "F11",
                .Accion = [&m] { m.mnuProximoModo_Click(); }});
    t.Registra({.Nombre = "mnuProximoCodigo",
                .Padre = "mnuProximo",
                .Lugar = 50,
                .Texto = "Proximidad exclusiva al &código actual",
                .Atajo = "Shift+F2",
                .Clase = K::Marca,
                .Claves = {"ProxCod"},
                .Accion = [&m] { m.mnuProximoCodigo_Click(); }});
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
                .Accion = [&m] { m.mnuProximoModoCuadricula_Click(); }});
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
                .Accion = [&m] { m.mnuProximoDistancia_Click(); }});
    t.Registra({.Nombre = "mnuProximoVisualizar",
                .Padre = "mnuProximoOpciones",
                .Lugar = 20,
                .Texto = "&Visualizar indicador del punto próximo",
                .Clase = K::Marca,
                .Accion = [&m] { m.mnuProximoVisualizar_Click(); }});
    t.Registra({.Nombre = "mnuProximoDistIntersecLineas",
                .Padre = "mnuProximoOpciones",
                .Lugar = 30,
                .Texto = "Proximidad en &intersección de líneas",
                .Accion = [&m] { m.mnuProximoDistIntersecLineas_Click(); }});
    t.Registra({.Nombre = "mnuProximoDecIntersecLineas",
                .Padre = "mnuProximoOpciones",
                .Lugar = 40,
                .Texto = "De&cimales en intersección de líneas",
                .Accion = [&m] { m.mnuProximoDecIntersecLineas_Click(); }});
    t.RegistraBoton("ProxPt", [&m] { m.PonerProximidadPreferente(false); });
    t.RegistraBoton("ProxLin", [&m] { m.PonerProximidadPreferente(true); });
}
