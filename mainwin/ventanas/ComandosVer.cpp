// The Ver menu and the "Encuadre" popup: the view commands, the text and image
// windows, the view options and data folders, the title block; the display
// filter buttons.
#include "mainwin/ventanas/ComandosVer.h"

#include "core/base/ArchivosUsuario.h"
#include "core/base/defGeneral.h"
#include "mainwin/ventanas/frmInfoPath.h"
#include "platform/Ajustes.h"
#include "platform/Sistema.h"
#include "mainwin/ventanas/ComandosPrincipales.h"
#include "platform/Avisos.h"

namespace {

// Works only while no file is open; otherwise it beeps. After the dialog, every data folder is
// re-read from the root and the settings, and the result replaces m.Rutas.
void mnuVerOpcionesCarpeta_Click(frmVondMain& m) {
    if (m.HayArchivo()) {
        avisos().Pitido();
        return;
    }
    m.EBarMensaje("Elija la nueva carpeta raíz de datos");
    {
        // frmInfoPath is shown with exec and destroyed at the closing brace, before
        // ReleeCarpetasDatos runs; its own result is not read here.
        frmInfoPath d(&m);
        d.setWindowIcon(m.windowIcon());
        d.valCopyRight(m.TextoFamilia);
        d.exec();
    }
    // fallos starts empty; only a non-empty list after the re-read produces the single warning.
    std::vector<std::string> fallos;
    m.Rutas = ReleeCarpetasDatos(RaizDatos(m.TextoFamilia), ajustes(), fallos);
    m.EBarMensajeDefecto();
    if (!fallos.empty()) avisos().Mensaje(MensajeCarpetasFallidas(fallos), vbExclamation, m.TituloAplicacion);
}

// Only works while no file is open. The DatImag folder comes from the settings; when that folder
// does not exist, the path is rebuilt at the top of the data root's unit, created if needed, and
// saved back to the settings.
void mnuVerOpcionesDatImag_Click(frmVondMain& m) {
    if (m.HayArchivo()) {
        avisos().Pitido();
        return;
    }
    m.EBarMensaje("Elija la nueva carpeta DatImag de imágenes");
    // The image folder dialog belongs to the raster windows; what follows is
    // the repair of a missing image folder, at the top of the root's drive.
    std::string ruta = ajustes().Lee(AplicacionAjustes, SeccionInstal, "DatImag");
    if (!defGeneral::ExisteCarpeta(ruta)) {
        const std::string unidad = defGeneral::UnidadDeRuta(RaizDatos(m.TextoFamilia));
        // A unit of "/" gives "/DatImag"; any other unit goes through QuitaBarraFinal before
        // "/DatImag" is appended.
        ruta = (unidad == "/" ? std::string() : defGeneral::QuitaBarraFinal(unidad)) + "/DatImag";
        // A failed creation shows a warning but does not stop the path from being saved and used.
        if (!AseguraCarpeta(ruta))
            avisos().Mensaje("No se pudo crear la carpeta de imágenes " + ruta + ".", vbExclamation,
                             m.TituloAplicacion);
        ajustes().Guarda(AplicacionAjustes, SeccionInstal, "DatImag", ruta);
    }
    // Stored with "/" appended after QuitaBarraFinal, whether the path came from the settings or
    // was rebuilt.
    m.Rutas.PathDatImag = defGeneral::QuitaBarraFinal(ruta) + "/";
    m.EBarMensajeDefecto();
}

}  // namespace

// Every OrdenVista entry in the popup passes the same key as the Claves of the matching Ver entry,
// so the popup and the menu reach one command per key. All of these entries carry Puerta C::G1 and
// a Callado action.
void RegistraComandosVer(TablaComandos& t, frmVondMain& m) {
    using K = ClaseComando;
    using C = frmVondMain::Condicion;
    // Registered like a menu with Emergente set and Lugar 1000; ControlesPrincipales keeps this
    // popup out of the menu bar.
    t.Registra({.Nombre = "mnuEncuadre", .Lugar = 1000, .Texto = "Encuadre", .Clase = K::Menu, .Emergente = true});
    // Has no Puerta, unlike every other entry in the popup.
    t.Registra({.Nombre = "mnuEncuadreSalir",
                .Padre = "mnuEncuadre",
                .Lugar = 10,
                .Texto = "Anular (Esc)",
                .Accion = Callado([&m] { m.mnuEncuadreSalir_Click(); })});
    t.Registra({.Nombre = "mnuEncuadreBar0", .Padre = "mnuEncuadre", .Lugar = 20, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuEncuadreDisminuir",
                .Padre = "mnuEncuadre",
                .Lugar = 30,
                .Texto = "Disminuir vista",
                .Puerta = C::G1,
                .Accion = Callado([&m] { m.OrdenVista("Zminus"); })});
    t.Registra({.Nombre = "mnuEncuadreAumentar",
                .Padre = "mnuEncuadre",
                .Lugar = 40,
                .Texto = "Aumentar vista",
                .Puerta = C::G1,
                .Accion = Callado([&m] { m.OrdenVista("Zplus"); })});
    t.Registra({.Nombre = "mnuEncuadreBar1", .Padre = "mnuEncuadre", .Lugar = 50, .Clase = K::Separador});
    // In the popup, Encuadre por arrastre and Zoom por arrastre are Marca entries, while their Ver
    // counterparts are not.
    t.Registra({.Nombre = "mnuEncuadreEncuadre",
                .Padre = "mnuEncuadre",
                .Lugar = 60,
                .Texto = "Encuadre por arrastre",
                .Clase = K::Marca,
                .Puerta = C::G1,
                .Accion = Callado([&m] { m.OrdenVista("Encuadre"); })});
    t.Registra({.Nombre = "mnuEncuadreZoomArrastre",
                .Padre = "mnuEncuadre",
                .Lugar = 70,
                .Texto = "Zoom por arrastre",
                .Clase = K::Marca,
                .Puerta = C::G1,
                .Accion = Callado([&m] { m.OrdenVista("Zarrastre"); })});
    t.Registra({.Nombre = "mnuEncuadreBar2", .Padre = "mnuEncuadre", .Lugar = 80, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuEncuadreZoomVentana",
                .Padre = "mnuEncuadre",
                .Lugar = 90,
                .Texto = "Zoom ventana",
                .Puerta = C::G1,
                .Accion = Callado([&m] { m.OrdenVista("Zventana"); })});
    t.Registra({.Nombre = "mnuEncuadreZoomCentro",
                .Padre = "mnuEncuadre",
                .Lugar = 100,
                .Texto = "Zoom centro",
                .Puerta = C::G1,
                .Accion = Callado([&m] { m.OrdenVista("ZCentro"); })});
    t.Registra({.Nombre = "mnuEncuadrePanoramica",
                .Padre = "mnuEncuadre",
                .Lugar = 110,
                .Texto = "Panorámica",
                .Puerta = C::G1,
                .Accion = Callado([&m] { m.OrdenVista("Zpanoramica"); })});
    t.Registra({.Nombre = "mnuEncuadreZoomLimites",
                .Padre = "mnuEncuadre",
                .Lugar = 120,
                .Texto = "Zoom límites",
                .Puerta = C::G1,
                .Accion = Callado([&m] { m.OrdenVista("Zlimites"); })});
    // Ver sits at Lugar 30 among the top-level menus, and its caption is padded with spaces.
    t.Registra({.Nombre = "mnuVer", .Lugar = 30, .Texto = "  &Ver  ", .Clase = K::Menu});
    t.Registra({.Nombre = "mnuVerEncuadre",
                .Padre = "mnuVer",
                .Lugar = 10,
                .Texto = "&Encuadre por arrastre",
                .Atajo = "Shift+F6",
                .Puerta = C::G1,
                .Claves = {"Encuadre"},
                .Accion = Callado([&m] { m.OrdenVista("Encuadre"); })});
    t.Registra({.Nombre = "mnuVerZoomArrastre",
                .Padre = "mnuVer",
                .Lugar = 20,
                .Texto = "&Zoom por arrastre",
                .Puerta = C::G1,
                .Claves = {"Zarrastre"},
                .Accion = Callado([&m] { m.OrdenVista("Zarrastre"); })});
    t.Registra({.Nombre = "mnuVerZoomVentana",
                .Padre = "mnuVer",
                .Lugar = 30,
                .Texto = "Zoom &ventana",
                .Atajo = "F6",
                .Puerta = C::G1,
                .Claves = {"Zventana"},
                .Accion = Callado([&m] { m.OrdenVista("Zventana"); })});
    t.Registra({.Nombre = "mnuVerZoomCentro",
                .Padre = "mnuVer",
                .Lugar = 40,
                .Texto = "Zoom &centro",
                .Atajo = "F7",
                .Puerta = C::G1,
                .Claves = {"ZCentro"},
                .Accion = Callado([&m] { m.OrdenVista("ZCentro"); })});
    // Panorámica and Zoom límites are the only entries here with AtajoGlobal set.
    t.Registra({.Nombre = "mnuVerPanoramica",
                .Padre = "mnuVer",
                .Lugar = 50,
                .Texto = "&Panorámica",
                .Atajo = "F1",
                .Puerta = C::G1,
                .Claves = {"Zpanoramica"},
                .Accion = Callado([&m] { m.OrdenVista("Zpanoramica"); }),
                .AtajoGlobal = true});
    t.Registra({.Nombre = "mnuVerZoomLimites",
                .Padre = "mnuVer",
                .Lugar = 60,
                .Texto = "Zoom &límites",
                .Atajo = "Shift+F1",
                .Puerta = C::G1,
                .Claves = {"Zlimites"},
                .Accion = Callado([&m] { m.OrdenVista("Zlimites"); }),
                .AtajoGlobal = true});
    // The key hints (_, +, <, >) are just caption text after the padding spaces; none of these
    // four entries registers an Atajo.
    t.Registra({.Nombre = "mnuVerDisminuir",
                .Padre = "mnuVer",
                .Lugar = 70,
                .Texto = "&Disminuir vista              _",
                .Puerta = C::G1,
                .Claves = {"Zminus"},
                .Accion = Callado([&m] { m.OrdenVista("Zminus"); })});
    t.Registra({.Nombre = "mnuVerAumentar",
                .Padre = "mnuVer",
                .Lugar = 80,
                .Texto = "Au&mentar vista            +",
                .Puerta = C::G1,
                .Claves = {"Zplus"},
                .Accion = Callado([&m] { m.OrdenVista("Zplus"); })});
    t.Registra({.Nombre = "mnuVerZoomAnterior",
                .Padre = "mnuVer",
                .Lugar = 90,
                .Texto = "Zoom &anterior              <",
                .Puerta = C::G1,
                .Claves = {"Zanterior"},
                .Accion = Callado([&m] { m.OrdenVista("Zanterior"); })});
    t.Registra({.Nombre = "mnuVerZoomSiguiente",
                .Padre = "mnuVer",
                .Lugar = 100,
                .Texto = "Zoom &siguiente            >",
                .Puerta = C::G1,
                .Claves = {"Zsiguiente"},
                .Accion = Callado([&m] { m.OrdenVista("Zsiguiente"); })});
    t.Registra({.Nombre = "mnuVerTamañoReal",
                .Padre = "mnuVer",
                .Lugar = 110,
                .Texto = "Tama&ño real",
                .Puerta = C::G1,
                .Claves = {"TamReal"},
                .Accion = Callado([&m] { m.OrdenVista("TamReal"); })});
    t.Registra({.Nombre = "mnuVerBar0", .Padre = "mnuVer", .Lugar = 120, .Clase = K::Separador});
    // The text and image windows toggle through members of m; Imagen is registered with Activa
    // false.
    t.Registra({.Nombre = "mnuVerTexto",
                .Padre = "mnuVer",
                .Lugar = 130,
                .Texto = "Ventana de te&xto",
                .Clase = K::Marca,
                .Accion = Callado([&m] { m.mnuVerTexto_Click(); })});
    t.Registra({.Nombre = "mnuVerImagen",
                .Padre = "mnuVer",
                .Lugar = 140,
                .Texto = "Image&n",
                .Clase = K::Marca,
                .Accion = Callado([&m] { m.mnuVerImagen_Click(); }),
                .Activa = false});
    // Croquis Catastral is a Marca with no Accion.
    t.Registra({.Nombre = "mnuVerCroquisCatastral",
                .Padre = "mnuVer",
                .Lugar = 150,
                .Texto = "C&roquis Catastral",
                .Clase = K::Marca});
    // Lugar 160 is unused here; ComandosPuntosRef registers mnuVerPtsRef under mnuVer at 167,
    // between Croquis (150) and this separator (170).
    t.Registra({.Nombre = "mnuVerBar1", .Padre = "mnuVer", .Lugar = 170, .Clase = K::Separador});
    t.Registra(
        {.Nombre = "mnuVerOpciones", .Padre = "mnuVer", .Lugar = 180, .Texto = "&Opciones", .Clase = K::Submenu});
    // The option entries call members of m directly, without Callado.
    t.Registra({.Nombre = "mnuVerOpcionesAnguloGiro",
                .Padre = "mnuVerOpciones",
                .Lugar = 10,
                .Texto = "&Angulo de giro",
                .Accion = [&m] { m.mnuVerOpcionesAnguloGiro_Click(); }});
    t.Registra({.Nombre = "mnuVerOpcionesFactorZoomCentro",
                .Padre = "mnuVerOpciones",
                .Lugar = 20,
                .Texto = "&Factor ampliación en Zoom Centro",
                .Accion = [&m] { m.mnuVerOpcionesFactorZoomCentro_Click(); }});
    t.Registra({.Nombre = "mnuVerOpcionesColorFondo",
                .Padre = "mnuVerOpciones",
                .Lugar = 30,
                .Texto = "&Color de Fondo en pantalla",
                .Accion = [&m] { m.mnuVerOpcionesColorFondo_Click(); }});
    t.Registra({.Nombre = "mnuVerOpcionesColorRubber",
                .Padre = "mnuVerOpciones",
                .Lugar = 40,
                .Texto = "Color de &Bandas elásticas",
                .Accion = [&m] { m.mnuVerOpcionesColorRubber_Click(); }});
    // Norte and Vértices are both Marca entries, but only Vértices has Claves.
    t.Registra({.Nombre = "mnuVerOpcionesVisNorte",
                .Padre = "mnuVerOpciones",
                .Lugar = 50,
                .Texto = "Visualización del indicador del &Norte",
                .Clase = K::Marca,
                .Accion = [&m] { m.mnuVerOpcionesVisNorte_Click(); }});
    t.Registra({.Nombre = "mnuVerOpcionesVisVertices",
                .Padre = "mnuVerOpciones",
                .Lugar = 60,
                .Texto = "Visualización resaltada de los vértice&s",
                .Clase = K::Marca,
                .Claves = {"Vertices"},
                .Accion = [&m] { m.mnuVerOpcionesVisVertices_Click(); }});
    t.Registra({.Nombre = "mnuVerOpcionesEscala",
                .Padre = "mnuVerOpciones",
                .Lugar = 70,
                .Texto = "&Escala de referencia",
                .Accion = [&m] { m.mnuVerOpcionesEscala_Click(); }});
    t.Registra({.Nombre = "mnuVerOpcionesBar1", .Padre = "mnuVerOpciones", .Lugar = 110, .Clase = K::Separador});
    // Both folder entries work only while no file is open.
    t.Registra({.Nombre = "mnuVerOpcionesCarpeta",
                .Padre = "mnuVerOpciones",
                .Lugar = 120,
                .Texto = "Carpeta &Raíz de Datos",
                .Accion = [&m] { mnuVerOpcionesCarpeta_Click(m); }});
    t.Registra({.Nombre = "mnuVerOpcionesDatImag",
                .Padre = "mnuVerOpciones",
                .Lugar = 130,
                .Texto = "Carpeta DatImag de &Imágenes",
                .Accion = [&m] { mnuVerOpcionesDatImag_Click(m); }});
    // None of the five entries in the carátula submenu is registered with an Accion.
    t.Registra(
        {.Nombre = "mnuVerCaratula", .Padre = "mnuVer", .Lugar = 190, .Texto = "Ca&rátula", .Clase = K::Submenu});
    t.Registra({.Nombre = "mnuVerCaratulaVisualizar",
                .Padre = "mnuVerCaratula",
                .Lugar = 10,
                .Texto = "&Visualizar la carátula",
                .Clase = K::Marca});
    t.Registra(
        {.Nombre = "mnuVerCaratulaQuitar", .Padre = "mnuVerCaratula", .Lugar = 20, .Texto = "Qui&tar la carátula"});
    t.Registra(
        {.Nombre = "mnuVerCaratulaColor", .Padre = "mnuVerCaratula", .Lugar = 30, .Texto = "&Color en la carátula"});
    t.Registra(
        {.Nombre = "mnuVerCaratulaSituar", .Padre = "mnuVerCaratula", .Lugar = 40, .Texto = "&Situar la carátula"});
    t.Registra({.Nombre = "mnuVerCaratulaCopiar",
                .Padre = "mnuVerCaratula",
                .Lugar = 50,
                .Texto = "Co&piar la carátula y quitar"});
    // The display filter: all codes, or one of the four code sets.
    t.RegistraBoton("D2S0", [] { avisos().Pitido(); });
    // Five keys each map to a mode that is passed to m.FiltroVisualizacion, while D2S0 only beeps.
    // The init-capture modo = modo copies each value into its own lambda, so no lambda refers back
    // to the loop's binding.
    const std::pair<const char*, std::int16_t> filtros[] = {
        {"D2ST", 4096}, {"D2S1", 256}, {"D2S2", 512}, {"D2S3", 1024}, {"D2S4", 2048}};
    for (const auto& [clave, modo] : filtros)
        t.RegistraBoton(clave, [&m, modo = modo] { m.FiltroVisualizacion(modo); });
}
