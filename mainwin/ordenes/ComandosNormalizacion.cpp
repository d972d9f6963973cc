/*
 * Two normalization commands share one procedure driven by a constant description: confirm, save a
 * modified drawing, set the intersection proximity, run three line passes over the whole drawing,
 * recode, then restore the display mode, proximity, decimals and current code. Each description is
 * a function-local static built on first use. Steps are wrapped in Paso, with Cede between them so
 * the windows repaint. The .SHP variant narrows each pass's selection to three codes, turns
 * surface display off, lowers the proximity before the third pass and saves again at the end.
 */
#include "mainwin/ordenes/ComandosNormalizacion.h"

#include <functional>
#include <optional>
#include <vector>

#include "graphic/MotorZorvi.h"
#include "mainwin/NormalizacionLineas.h"
#include "mainwin/ordenes/Ordenes.h"
#include "platform/Avisos.h"

namespace {

// Index of the toolbar holding the InfoSpf button.
enum { tbToolbar4 = 3 };

const char* const EntradaGN = "mnuHerramientasNormGN";
const char* const EntradaSHP = "mnuHerramientasNormSHP";

// One line pass of the graphic window over a selection of the whole drawing.
enum class Pasada { Intersectar, IntersecSinEnlaces, Unificar };

struct Normalizacion {
    const char* entrada;
    const char* titulo;
    const char* pregunta;
    const char* mensaje;  // the status text while it runs
    double proximidad;    // the intersection proximity of the first passes (cm)
    // The proximity before the third pass, when it changes.
    std::optional<double> proximidadFinal;
    // Run in index order; the proximity switch happens before index 2.
    Pasada pasadas[3];
    // The imported parcel map: its three codes only, the surface report off,
    // saved at the end.
    bool parcelario;
    // Runs once after the three passes, on the document.
    std::function<void(clDat&)> recodifica;
};

const char* const PreguntaGN =
    " La función Normalizar Reunión de Plantas Generales se debe\n"
    "de utilizar únicamente para unificar una reunión de plantas\n"
    "generales procedente de la aplicación Quimbrel-CU1 con:\n"
    "\n"
    " * Las líneas de manzana procedentes del parcelario de urbana\n"
    "   (códigos LN, 211, 212, etc.) si es una reunión de urbana.\n"
    " * Las líneas de polígono procedentes del parcelario de rústica\n"
    "   (códigos LN, 011, 012, etc.) si es una reunión de rústica.\n"
    " * Las líneas de polígono en diseminado procedentes del\n"
    "   parcelario de rústica (códigos LN, 111, 112, etc.) si es una\n"
    "   reunión de diseminado.\n"
    "\n"
    " Los códigos mencionados son los de las listas de códigos por\n"
    "defecto y no se puede utilizar otros diferentes.\n"
    "\n"
    " La función unifica las líneas y realiza la topología de líneas.\n"
    " Si el archivo gráfico es grande la respuesta puede ser lenta.\n"
    "\n"
    "\n"
    " ¿ Realmente desea hacerlo ?\n";

const char* const PreguntaSHP =
    " La función Normalizar Parcelario importado de .SHP y\n"
    " .DBF se debe de utilizar únicamente con los códigos 'LI',\n"
    " 'LP' y 'LN' de las listas de códigos por defecto. No se\n"
    " puede utilizar otros códigos diferentes.\n"
    "\n"
    " La función unifica las líneas, realiza la topología de\n"
    " líneas y elimina las coincidencias de código implícitas.\n"
    "\n"
    " NOTA: Si el archivo gráfico es grande la respuesta\n"
    "        puede ser muy lenta.\n"
    "\n"
    "\n"
    " ¿ Realmente desea Normalizar Parcelario ?\n"
    "\n";

const Normalizacion& NormalizacionGN() {
    static const Normalizacion n{EntradaGN,
                                 "Normalizar Reunión de Plantas Generales",
                                 PreguntaGN,
                                 "Normalizar Reunión de Plantas Generales...",
                                 1.0,
                                 std::nullopt,
                                 {Pasada::Intersectar, Pasada::Unificar, Pasada::Intersectar},
                                 false,
                                 [](clDat& d) { RecodificaReunionPlantas(d); }};
    return n;
}

const Normalizacion& NormalizacionSHP() {
    static const Normalizacion n{EntradaSHP,
                                 "Normalizar Parcelario importado de .SHP y .DBF",
                                 PreguntaSHP,
                                 "Normalizar Parcelario importado de .SHP y .DBF...",
                                 3.0,
                                 1.0,
                                 {Pasada::IntersecSinEnlaces, Pasada::Unificar, Pasada::IntersecSinEnlaces},
                                 true,
                                 [](clDat& d) { QuitaCoincidenciasImplicitas(d); }};
    return n;
}

// Two turns of the message loop, so that the windows repaint.
void Cede() {
    Y();
    Y();
}

// Selects what the pass works on (the whole drawing, with a margin) and runs
// it on the graphic window when anything was selected.
void CorrePasada(SesionPrincipal& s, MarcoPrincipal& m, const Normalizacion& n, Pasada p) {
    Paso([&] {
        clDat& d = *s.Dat;
        // The box is the drawing's extents widened by 1000 on every side; extents 0 to 500 give
        // -1000 to 1500.
        const double x1 = d.XMin() - 1000, y1 = d.YMin() - 1000, x2 = d.XMax() + 1000, y2 = d.YMax() + 1000;
        // The parcel variant selects only elements with codes LI, LP and LN in the box, and the
        // other variant selects by segment; a pass runs only when the count is positive.
        const std::int32_t n1 = n.parcelario ? d.BuscaEltoVentana2(x1, y1, x2, y2, 3, {"LI", "LP", "LN"})
                                             : d.BuscaEltoSegmento(x1, y1, x2, y2, 1);
        if (n1 > 0 && m.Grafica()) {
            EjecutoresZorvi& ex = m.Grafica()->Ejecutores();
            switch (p) {
                case Pasada::Intersectar: ex.EXEdIntersectar(); break;
                case Pasada::IntersecSinEnlaces: ex.EXEdIntersecSinEnlaces(); break;
                case Pasada::Unificar: ex.EXEdUnificar(true); break;
            }
        }
    });
    // The selection is cleared after every pass, including one that found nothing, so the next
    // pass makes its own selection.
    Paso([&] { s.Dat->QuitaSeleccion(); });
    Cede();
}

void Normaliza(SesionPrincipal& s, MarcoPrincipal& m, const Normalizacion& n) {
    // Checks in order: the G6 gate, a document, then an active entry, display mode off and an
    // initialized document, with a beep when the last three fail.
    if (!m.Puerta(m.G6)) return;
    if (!s.Dat) return;
    if (!m.EntradaActiva(n.entrada) || s.ModoVisualizacion || !s.Dat->Inicializado()) {
        avisos().Pitido();
        return;
    }
    // Saved before anything changes and restored once the passes and recoding are done.
    const std::int16_t modo = s.Dat->ModoVisualizacion();
    if (avisos().Mensaje(n.pregunta, vbYesNo + vbQuestion, n.titulo) != vbYes) return;

    // The current code is saved here and put back at the end.
    const std::string codigo = s.CodigoActual;
    // The entry stays disabled for the whole run and is enabled again only at the last line.
    m.ActivaEntrada(n.entrada, false);
    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] { m.mnuInfoAnular_Click(); });
    m.EBarMensaje(n.mensaje);
    {
        // Its lifetime covers the block, so it ends before the current code is restored.
        Reloj reloj(m);
        Paso([&] { m.TextVisible(true); });
        Cede();
        Paso([&] {
            m.TextFont("", 0, false);
            m.TextNuevo("");
        });
        Cede();
        // A modified drawing is saved before the passes change it.
        if (s.HayArchivo() && s.Dat->Modificado()) {
            Paso([&] { m.GuardarArchivoGrafico(true); });
            // The save lets the menus go again: the run keeps its own entry off.
            m.ActivaEntrada(n.entrada, false);
            Cede();
        }
        // Left at zero without a graphic window, but in that case the restore step below is
        // skipped too.
        double proximidad = 0;
        std::int16_t decimales = 0;
        if (m.Grafica()) {
            Paso([&] { m.GuardarPuntosRef(); });
            Paso([&] {
                RefrescaEstado(s, m);
                proximidad = s.Estado.DistanciaInterseccion;
                decimales = s.Estado.DecimalesInterseccion;
                s.Estado.DistanciaInterseccion = n.proximidad;
                // Two decimals are used for the intersections during the run.
                s.Estado.DecimalesInterseccion = 2;
                // Only the parcel variant turns surface display off, and it leaves it off
                // afterwards.
                if (n.parcelario && s.Estado.SupVisibles) {
                    s.Estado.SupVisibles = false;
                    Marca(m, "mnuHerramientasSpfSelvatro", tbToolbar4, "InfoSpf", false);
                }
                DevuelveEstado(s, m);
            });
        }
        Paso([&] {
            s.Dat->FijaModoVisualizacion(0);
            s.Dat->QuitaMarcas();
            s.Dat->QuitaSeleccion();
            // The undo point is set after marks and selection are cleared and before the first
            // pass.
            s.Dat->PuntoDeshacer();
        });
        Cede();

        for (int k = 0; k < 3; ++k) {
            // Changes the proximity only before the third pass and only when a final value is
            // given: .SHP runs with 3.0, 3.0, then 1.0.
            if (k == 2 && n.proximidadFinal && m.Grafica()) {
                Paso([&] {
                    RefrescaEstado(s, m);
                    s.Estado.DistanciaInterseccion = *n.proximidadFinal;
                    DevuelveEstado(s, m);
                });
            }
            CorrePasada(s, m, n, n.pasadas[k]);
        }
        // Recoding runs even without a graphic window, even though the passes themselves then do
        // nothing.
        Paso([&] { n.recodifica(*s.Dat); });

        // The display mode saved at the start is restored before the proximity and decimals.
        Paso([&] { s.Dat->FijaModoVisualizacion(modo); });
        if (m.Grafica()) {
            Paso([&] {
                RefrescaEstado(s, m);
                s.Estado.DistanciaInterseccion = proximidad;
                s.Estado.DecimalesInterseccion = decimales;
                DevuelveEstado(s, m);
            });
        }
        // Only the parcel variant saves at the end, and only when the run changed the drawing.
        if (n.parcelario && s.HayArchivo() && s.Dat->Modificado()) {
            Paso([&] { m.GuardarArchivoGrafico(true); });
            Cede();
        }
        if (m.Grafica()) Paso([&] { m.Grafica()->Panoramica(); });
        m.EBarMensajeDefecto();
        Paso([&] { m.ActualizarModos(); });
    }
    Cede();
    Paso([&] {
        s.CodigoActual = codigo;
        m.CargarCodigoActual();
        m.SituarCodigoActual(true, true);
    });
    // Enables the entry again after the current code has been reloaded and placed.
    m.ActivaEntrada(n.entrada, true);
}

}  // namespace

void mnuHerramientasNormGN_Click(SesionPrincipal& s, MarcoPrincipal& m) { Normaliza(s, m, NormalizacionGN()); }

void mnuHerramientasNormSHP_Click(SesionPrincipal& s, MarcoPrincipal& m) { Normaliza(s, m, NormalizacionSHP()); }

// The separator at 160 sets both normalization entries apart from the entries above them under
// Herramientas.
void RegistraComandosNormalizacion(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m) {
    using K = ClaseComando;
    t.Registra({.Nombre = "mnuHerramientasBar3", .Padre = "mnuHerramientas", .Lugar = 160, .Clase = K::Separador});
    t.Registra({.Nombre = EntradaGN,
                .Padre = "mnuHerramientas",
                .Lugar = 170,
                .Texto = "&Normalizar reunión de plantas generales...",
                .Accion = [&s, &m] { mnuHerramientasNormGN_Click(s, m); }});
    t.Registra({.Nombre = EntradaSHP,
                .Padre = "mnuHerramientas",
                .Lugar = 180,
                .Texto = "Normalizar &Parcelario importado de .SHP y .DBF...",
                .Accion = [&s, &m] { mnuHerramientasNormSHP_Click(s, m); }});
}
