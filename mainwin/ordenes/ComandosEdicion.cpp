// The Edición menu: undo, the selections for editing, the common cancel, delete
// and the bitmap selection with its copy and save.
#include "mainwin/ordenes/ComandosEdicion.h"

#include <algorithm>
#include <cctype>
#include "core/base/EleccionArchivo.h"
#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "raster/OrdenesImagen.h"
#include "graphic/MotorZorvi.h"
#include "platform/Avisos.h"

namespace {

using C = MarcoPrincipal::Condicion;

void SeleccionMapaBits(MarcoPrincipal& m, bool todo) {
    if (!m.Puerta(C::G1)) return;
    m.EnfocarVentanaGrafica();
    if (MotorZorvi* destino = m.GraficaActiva()) destino->Seleccionar(todo);
}

// The bitmap copy of the active window: the image, the sketch or the graphic window.
void mnuEdicionCopiar_Click(MarcoPrincipal& m) {
    // The graphic window is focused first, then an active image takes precedence; the graphic
    // window's own copy runs only when there is no image.
    if (!m.Puerta(C::G1)) return;
    m.EnfocarVentanaGrafica();
    if (OrdenesImagen* i = m.ImagenActiva())
        i->Copiar();
    else if (MotorZorvi* destino = m.GraficaActiva())
        destino->Copiar();
}

// Reports its result through both out parameters: a file name with Cancelado false, or an empty
// name with Cancelado set by the dialog. The window title is read once, so that the error messages
// below can use it.
void PedirArchivoSelBM(SesionPrincipal& s, MarcoPrincipal& m, std::string& Archivo, bool& Cancelado) {
    Y();
    Archivo.clear();
    Cancelado = false;
    const std::string titulo = m.Titulo();
    try {
        EleccionArchivo e;
        e.dialogo.titulo = "GUARDAR selección (mapa de bits) como...";
        e.dialogo.filtro = "Formato JPEG (*.jpg)|*.jpg|Mapa de bits de Windows (*.bmp)|*.bmp";
        // The dialog starts in the image data folder, with its trailing bar removed.
        e.dialogo.carpetaInicial = defGeneral::QuitaBarraFinal(s.Rutas.PathDatImag);
        e.dialogo.extensionDefecto = "jpg";
        // An existing file is refused below, not replaced.
        e.dialogo.confirmaReemplazo = false;
        e.guardar = true;
        e.titulo = titulo;
        // Normalises the chosen name in place, then accepts it with an empty AvisoEleccion or
        // refuses it with a message. Example: "/datos/   .JPG" is trimmed, its base after the last
        // '/' becomes ".JPG", which lowercases to ".jpg", so the name is cleared and "No ha
        // especificado ningún archivo" is returned. An existing file is checked before the empty
        // case, and it is refused with its name.
        e.comprueba = [](std::string& nombre) {
            nombre = defGeneral::QuitaBlancos(nombre);
            // A file name of blanks (the dialog may have put the default
            // extension after them) is no name.
            const auto barra = nombre.find_last_of('/');
            const std::string base =
                defGeneral::QuitaBlancos(barra == std::string::npos ? nombre : nombre.substr(barra + 1));
            if (base.empty() || defGeneral::Minusculas(base) == ".jpg") nombre.clear();
            if (!nombre.empty() && defGeneral::ExisteArchivo(nombre))
                return AvisoEleccion{nombre + "  NO es un archivo NUEVO"};
            if (nombre.empty()) return AvisoEleccion{"No ha especificado ningún archivo"};
            return AvisoEleccion{};
        };
        // On a normal return, Cancelado is left as the dialog set it.
        Archivo = EligeArchivoDialogo(e, Cancelado);
        return;
    } catch (const ErrorSistema& e) {
        avisos().Mensaje("Error " + std::to_string(e.Numero()) + ", " + e.Descripcion() + " (Guardar selección)",
                         vbOKOnly, titulo);
    } catch (const std::exception& e) {
        avisos().Mensaje(std::string("Error 0, ") + e.what() + " (Guardar selección)", vbOKOnly, titulo);
    }
    // After either error the caller sees a cancel, so nothing is saved.
    Archivo.clear();
    Cancelado = true;
}

// The format comes from the last three characters of the name, lowercased. "plano.BMP" gives
// "bmp", which maps to 0; "plano.jpg" or any other ending maps to 1. A name shorter than three
// characters is compared whole.
void mnuEdicionGuardarComo_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    if (!m.Puerta(C::G1)) return;
    std::string archivo;
    bool cancelado = true;
    PedirArchivoSelBM(s, m, archivo, cancelado);
    if (cancelado) return;
    std::string fin = archivo.size() >= 3 ? archivo.substr(archivo.size() - 3) : archivo;
    std::transform(fin.begin(), fin.end(), fin.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::int16_t formato = fin == "bmp" ? 0 : 1;
    // Focus moves before the active graphic is asked for, as in the other bitmap commands.
    m.EnfocarVentanaGrafica();
    if (MotorZorvi* destino = m.GraficaActiva()) destino->GuardarSelBM(archivo, formato);
}

// The search needs computed surfaces. Without them, the question defaults to No. Yes runs the area
// calculation command by its table name, and the function returns in both cases, so the search
// itself has to be started again afterwards.
void mnuEdicionSelCentroide_Click(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m) {
    if (!m.Puerta(C::G1 | C::G2)) return;
    if (!s.Dat->HaySuperficies()) {
        const int r = avisos().Mensaje(
            "No hay cálculo de superficies.\r\nNo es posible la búsqueda por recinto de centroide\r\n\r\n"
            "¿ Desea calcular superficies ahora ?",
            vbYesNo + vbQuestion + vbDefaultButton2, "Búsqueda por recinto de centroide");
        if (r == vbYes) {
            // The area calculation command of the tools menu.
            t.Ejecuta("mnuHerramientasSpfCalculo");
        }
        return;
    }
    // Without a selection, cancel runs twice before the search; the same double cancel opens the
    // commands in the other files.
    if (!s.Dat->HaySeleccion()) {
        m.mnuInfoAnular_Click();
        m.mnuInfoAnular_Click();
    }
    // Uses Grafica rather than GraficaActiva, so no focus change happens here.
    if (MotorZorvi* g = m.Grafica()) g->EdCentroide();
}

}  // namespace

// Gated on G1 or G2. With no selection, it presses the single-selection entry instead, so the
// first F3 starts a selection and the later ones step through it.
void mnuEdicionSelSiguiente_Click(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m) {
    if (!m.Puerta(C::G1 | C::G2)) return;
    if (!s.Dat->HaySeleccion()) {
        PulsaEntrada(t, m, "mnuEdicionSelUnitaria");
        return;
    }
    if (MotorZorvi* g = m.Grafica()) g->InfoSiguienteElemento();
}

// Lugar orders the entries inside their parent in steps of 10, and & marks the access letter in
// Texto. Entries with no Puerta, such as Selección del siguiente, centroid, Seleccionar and
// Copiar, do their own gate check inside the called function.
void RegistraComandosEdicion(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m) {
    using K = ClaseComando;
    t.Registra({.Nombre = "mnuEdicion", .Lugar = 20, .Texto = "&Edición", .Clase = K::Menu});
    t.Registra({.Nombre = "mnuEdicionDesHacer",
                .Padre = "mnuEdicion",
                .Lugar = 10,
                .Texto = "&Deshacer",
                .Atajo = "Ctrl+Z",
                .Puerta = C::G1 | C::G2,
                .Claves = {"Deshacer"},
                .Accion = Callado([&s, &m] { OrdenGrafica(s, m, 0, [](MotorZorvi& g) { g.DesHacer(); }); })});
    t.Registra({.Nombre = "mnuEdicionReHacer",
                .Padre = "mnuEdicion",
                .Lugar = 20,
                .Texto = "&Rehacer",
                .Atajo = "Ctrl+Y",
                .Puerta = C::G1 | C::G2,
                .Claves = {"Rehacer"},
                .Accion = Callado([&s, &m] { OrdenGrafica(s, m, 0, [](MotorZorvi& g) { g.ReHacer(); }); })});
    t.Registra({.Nombre = "mnuEdicionSelUnitaria",
                .Padre = "mnuEdicion",
                .Lugar = 30,
                .Texto = "Selección unitaria para &Edición   (F3)",
                .Atajo = "Ctrl+E",
                .Puerta = C::G1 | C::G2,
                .Claves = {"SelUnitaria"},
                .Accion = Callado([&s, &m] { OrdenGrafica(s, m, 1, [](MotorZorvi& g) { g.InfoElemento(); }); })});
    t.Registra({.Nombre = "mnuEdicionSelSiguiente",
                .Padre = "mnuEdicion",
                .Lugar = 40,
                .Texto = "Selección del sig&uiente               (F3)",
                .Accion = Callado([&t, &s, &m] { mnuEdicionSelSiguiente_Click(t, s, m); })});
    t.Registra({.Nombre = "mnuEdicionSelMultiple",
                .Padre = "mnuEdicion",
                .Lugar = 50,
                .Texto = "Selección por &ventana",
                .Atajo = "Ctrl+K",
                .Puerta = C::G1 | C::G2,
                .Claves = {"SelMultiple"},
                .Accion = Callado([&s, &m] { OrdenGrafica(s, m, 1, [](MotorZorvi& g) { g.EdVentana(); }); })});
    t.Registra({.Nombre = "mnuEdicionSelPoligono",
                .Padre = "mnuEdicion",
                .Lugar = 60,
                .Texto = "Selección por &polígono irregular",
                .Atajo = "Shift+F8",
                .Puerta = C::G1 | C::G2,
                .Claves = {"SelPoligono"},
                .Accion = Callado([&s, &m] { OrdenGrafica(s, m, 1, [](MotorZorvi& g) { g.EdPoligono(); }); })});
    t.Registra({.Nombre = "mnuEdicionSelCentroide",
                .Padre = "mnuEdicion",
                .Lugar = 70,
                .Texto = "Se&lección por recinto de centroide",
                .Atajo = "Ctrl+Shift+F8",
                .Claves = {"EPLCN"},
                .Accion = Callado([&t, &s, &m] { mnuEdicionSelCentroide_Click(t, s, m); })});
    t.Registra({.Nombre = "mnuEdicionSelTotal",
                .Padre = "mnuEdicion",
                .Lugar = 80,
                .Texto = "Selección de &todo",
                .Atajo = "Ctrl+U",
                .Puerta = C::G1 | C::G2,
                .Accion = Callado([&s, &m] { OrdenGrafica(s, m, 2, [](MotorZorvi& g) { g.EdTodo(); }); })});
    t.Registra({.Nombre = "mnuEdicionSelInvertir",
                .Padre = "mnuEdicion",
                .Lugar = 90,
                .Texto = "&Invertir selección",
                .Puerta = C::G1 | C::G2 | C::G3,
                .Accion = Callado([&s, &m] { OrdenGrafica(s, m, 0, [](MotorZorvi& g) { g.EdInvertir(); }); })});
    // The menu entry forwards to the table's "BackSpc" key command, so the key and the menu share
    // one path.
    t.Registra({.Nombre = "mnuEdicionQuitar",
                .Padre = "mnuEdicion",
                .Lugar = 100,
                .Texto = "&Quitar de selección                    <---",
                .Accion = Callado([&t] { t.EjecutaClave("BackSpc"); })});
    t.Registra({.Nombre = "mnuEdicionSelGuardar",
                .Padre = "mnuEdicion",
                .Lugar = 110,
                .Texto = "Guardar selección de Edición",
                .Puerta = C::G1 | C::G2 | C::G3,
                .Claves = {"EdSelGuardar"},
                .Accion = Callado([&s, &m] { OrdenGrafica(s, m, 0, [](MotorZorvi& g) { g.EdGuardarSeleccion(); }); })});
    t.Registra({.Nombre = "mnuEdicionSelRecuperar",
                .Padre = "mnuEdicion",
                .Lugar = 120,
                .Texto = "Recuperar selección de Edición",
                .Puerta = C::G1 | C::G2,
                .Claves = {"EdSelRecuperar"},
                .Accion = Callado([&s, &m] { OrdenGrafica(s, m, 1, [](MotorZorvi& g) { g.EdRecuperarSeleccion(); }); })});
    // Unlike the commands that open a mode, this runs cancel once.
    t.Registra({.Nombre = "mnuEdicionAnular",
                .Padre = "mnuEdicion",
                .Lugar = 130,
                .Texto = "A&nular                                        (Esc)",
                .Accion = Callado([&m] { m.mnuInfoAnular_Click(); })});
    // This entry's name is spelled with "ó", so any lookup by name has to use that exact spelling.
    t.Registra({.Nombre = "mnuEdiciónEliminar",
                .Padre = "mnuEdicion",
                .Lugar = 140,
                .Texto = "Elimin&ar",
                .Atajo = "Del",
                .Puerta = C::G1 | C::G2 | C::G3,
                .Claves = {"Eliminar"},
                .Accion = Callado([&s, &m] { OrdenGrafica(s, m, 0, [](MotorZorvi& g) { g.Eliminar(); }); })});
    // The separator parts the vector editing entries from the bitmap ones below it.
    t.Registra({.Nombre = "mnuEdicionBar0", .Padre = "mnuEdicion", .Lugar = 150, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuEdicionSeleccionar",
                .Padre = "mnuEdicion",
                .Lugar = 160,
                .Texto = "&Seleccionar (mapa de bits)",
                .Claves = {"Seleccionar"},
                .Accion = Callado([&m] { SeleccionMapaBits(m, false); })});
    t.Registra({.Nombre = "mnuEdicionSelTodo",
                .Padre = "mnuEdicion",
                .Lugar = 170,
                .Texto = "Seleccionar tod&o (mapa de bits)",
                .Accion = Callado([&m] { SeleccionMapaBits(m, true); })});
    t.Registra({.Nombre = "mnuEdicionCopiar",
                .Padre = "mnuEdicion",
                .Lugar = 180,
                .Texto = "&Copiar (mapa de bits)",
                .Atajo = "Ctrl+C",
                .Claves = {"Copy"},
                .Accion = Callado([&m] { mnuEdicionCopiar_Click(m); })});
    t.Registra({.Nombre = "mnuEdicionGuardarComo",
                .Padre = "mnuEdicion",
                .Lugar = 190,
                .Texto = "&Guardar selección (mapa de bits) como...",
                .Accion = Callado([&s, &m] { mnuEdicionGuardarComo_Click(s, m); })});
}
