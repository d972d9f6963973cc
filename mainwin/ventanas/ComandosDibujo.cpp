// The Dibujo menu: draw mode, the input modes, the drawing kinds of lines and
// their options, heights and inheritance; the mode buttons without an entry.
#include "mainwin/ventanas/ComandosDibujo.h"

#include "mainwin/ventanas/ComandosPrincipales.h"
#include <QAction>

void RegistraComandosDibujo(TablaComandos& t, frmVondMain& m) {
    using K = ClaseComando;
    t.Registra({.Nombre = "mnuDibujo", .Lugar = 70, .Texto = "&Dibujo", .Clase = K::Menu});
    t.Registra({.Nombre = "mnuDibujoModoDibujo",
                .Padre = "mnuDibujo",
                .Lugar = 10,
                .Texto = "&Modo Dibujo/Edición",
                .Claves = {"Dibujar"},
                .Accion = Callado([&m] { m.mnuDibujoModoDibujo_Click(); })});
    t.Registra({.Nombre = "mnuDibujoBarModos0", .Padre = "mnuDibujo", .Lugar = 20, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuDibujoConmutar",
                .Padre = "mnuDibujo",
                .Lugar = 30,
                .Texto = "&Conmutar modo Puntual/Lineal",
                .Atajo = "F12",
                .Accion = [&m] { m.mnuDibujoConmutar_Click(); }});
    t.Registra({.Nombre = "mnuDibujoBorrarUltimo",
                .Padre = "mnuDibujo",
                .Lugar = 40,
                .Texto = "&Borrar último punto                          <---",
                .Claves = {"BackSpc"},
                .Accion = [&m] { m.mnuDibujoBorrarUltimo_Click(); }});
    t.Registra({.Nombre = "mnuDibujoModoOrto",
                .Padre = "mnuDibujo",
                .Lugar = 50,
                .Texto = "Modo &Orto",
                .Atajo = "F8",
                .Clase = K::Marca,
                .Claves = {"Orto"},
                .Accion = [&m] { m.mnuDibujoModoOrto_Click(); }});
    t.Registra({.Nombre = "mnuDibujoBarModos1", .Padre = "mnuDibujo", .Lugar = 60, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuDibujoNormal",
                .Padre = "mnuDibujo",
                .Lugar = 70,
                .Texto = "&Normal",
                .Atajo = "Ctrl+N",
                .Clase = K::Marca,
                .Claves = {"GrNormal"},
                .Accion = Callado([&m] { m.PonerModoGrafico(0); }),
                .Marcada = true});
    t.Registra({.Nombre = "mnuDibujoCirculo",
                .Padre = "mnuDibujo",
                .Lugar = 80,
                .Texto = "Círc&ulo / Arco",
                .Atajo = "Ctrl+O",
                .Clase = K::Marca,
                .Claves = {"Circulo"},
                .Accion = Callado([&m] { m.PonerModoGrafico(1); })});
    t.Registra({.Nombre = "mnuDibujoRectangulo",
                .Padre = "mnuDibujo",
                .Lugar = 90,
                .Texto = "&Rectángulo",
                .Atajo = "Ctrl+R",
                .Clase = K::Marca,
                .Claves = {"Rectangulo3Pts"},
                .Accion = Callado([&m] { m.PonerModoGrafico(2); })});
    t.Registra({.Nombre = "mnuDibujoSpline",
                .Padre = "mnuDibujo",
                .Lugar = 100,
                .Texto = "In&terpolación de puntos",
                .Atajo = "Ctrl+T",
                .Clase = K::Marca,
                .Claves = {"Spline"},
                .Accion = Callado([&m] { m.PonerModoGrafico(3); })});
    t.Registra({.Nombre = "mnuDibujoParalela",
                .Padre = "mnuDibujo",
                .Lugar = 110,
                .Texto = "&Paralela",
                .Atajo = "Ctrl+P",
                .Clase = K::Marca,
                .Claves = {"Paralela"},
                .Accion = Callado([&m] { m.PonerModoGrafico(4); })});
    t.Registra({.Nombre = "mnuDibujoParalSpline",
                .Padre = "mnuDibujo",
                .Lugar = 120,
                .Texto = "Paralela má&s interpolación",
                .Atajo = "Ctrl+M",
                .Clase = K::Marca,
                .Claves = {"ParalSpline"},
                .Accion = Callado([&m] { m.PonerModoGrafico(5); })});
    t.Registra({.Nombre = "mnuDibujoBarModos2", .Padre = "mnuDibujo", .Lugar = 130, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuDibujoAnchoParalela",
                .Padre = "mnuDibujo",
                .Lugar = 140,
                .Texto = "&Distancia entre paralelas",
                .Atajo = "Ctrl+W",
                .Claves = {"ParalAncho"},
                .Accion = [&m] { m.mnuDibujoAnchoParalela_Click(); }});
    t.Registra({.Nombre = "mnuDibujoCalcularAngulo",
                .Padre = "mnuDibujo",
                .Lugar = 150,
                .Texto = "Calcular ángu&lo",
                .Atajo = "Ctrl+H",
                .Claves = {"Angulo"},
                .Accion = [&m] { m.mnuDibujoCalcularAngulo_Click(); }});
    t.Registra({.Nombre = "mnuDibujoOpcionesModoCirculo",
                .Padre = "mnuDibujo",
                .Lugar = 160,
                .Texto = "Modo de obtención del Círculo / Arco (&q)",
                .Atajo = "Ctrl+Q",
                .Claves = {"PROPCirculo"},
                .Accion = [&m] { m.mnuDibujoOpcionesModoCirculo_Click(); }});
    t.Registra({.Nombre = "mnuDibujoBarModos3", .Padre = "mnuDibujo", .Lugar = 170, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuDibujoCambiarZ",
                .Padre = "mnuDibujo",
                .Lugar = 200,
                .Texto = "Cambiar cota (&z)",
                .Atajo = "Ctrl+F",
                .Claves = {"CotaZ"},
                .Accion = [&m] { m.mnuDibujoCambiarZ_Click(); }});
    t.Registra({.Nombre = "mnuDibujoIncremento",
                .Padre = "mnuDibujo",
                .Lugar = 210,
                .Texto = "&Incremento automático",
                .Clase = K::Marca,
                .Claves = {"IncAuto"},
                .Accion = [&m] { m.mnuDibujoIncremento_Click(); }});
    t.Registra({.Nombre = "mnuDibujoHerenciaAtributos",
                .Padre = "mnuDibujo",
                .Lugar = 220,
                .Texto = "Atributos por &herencia",
                .Atajo = "Shift+F4",
                .Claves = {"PROPHerencia"},
                .Accion = [&m] { m.mnuDibujoHerenciaAtributos_Click(); }});
    t.Registra({.Nombre = "mnuDibujoHerenciaCota",
                .Padre = "mnuDibujo",
                .Lugar = 230,
                .Texto = "Cota (z) por herencia",
                .Atajo = "Ctrl+Shift+F4",
                .Claves = {"ZHerencia"},
                .Accion = [&m] { m.mnuDibujoHerenciaCota_Click(); }});
    t.Registra({.Nombre = "mnuDibujoBarModos4", .Padre = "mnuDibujo", .Lugar = 240, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuDibujoAGRefDuplicar",
                .Padre = "mnuDibujo",
                .Lugar = 250,
                .Texto = "Duplicar elemento gráfico del A.G.Re&f."});
    t.Registra({.Nombre = "mnuDibujoOpciones",
                .Padre = "mnuDibujo",
                .Lugar = 280,
                .Texto = "Opciones de dibu&jo",
                .Clase = K::Submenu});
    t.Registra({.Nombre = "mnuDibujoOpcionesNumParal",
                .Padre = "mnuDibujoOpciones",
                .Lugar = 10,
                .Texto = "&Número de paralelas",
                .Accion = [&m] { m.mnuDibujoOpcionesNumParal_Click(); }});
    t.Registra({.Nombre = "mnuDibujoOpcionesAnchoParal",
                .Padre = "mnuDibujoOpciones",
                .Lugar = 20,
                .Texto = "&Distancia (numérica) entre paralelas",
                .Accion = [&m] { m.mnuDibujoOpcionesAnchoParal_Click(); }});
    t.Registra({.Nombre = "mnuDibujoOpcionesGrado",
                .Padre = "mnuDibujoOpciones",
                .Lugar = 30,
                .Texto = "&Grado de interpolación de puntos",
                .Accion = [&m] { m.mnuDibujoOpcionesGrado_Click(); }});
    // The mode buttons without a menu entry.
    enum { tbToolbar5 = 4 };
    // The button has already changed when its click arrives.
    t.RegistraBoton("ModoCont", [&m] { m.PonerModoContinuo(m.Boton(tbToolbar5, "ModoCont")->isChecked()); });
    for (const char* k : {"PtSituac", "PtSituAng", "PtTamAng"}) t.RegistraBoton(k, [&m, k] { m.PonerModoPunto(k); });
}
