// The Herramientas menu: the tool windows of other folders, topology, surfaces
// and inheritance, and the surface reports.
#include "mainwin/ordenes/ComandosHerramientas.h"

#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "graphic/MotorZorvi.h"
#include "mainwin/Herramientas.h"
#include "mainwin/ordenes/Ordenes.h"
#include "platform/Avisos.h"

namespace {

// Index of the toolbar that holds the "InfoSpf" button.
enum { tbToolbar4 = 3 };
// Shared by the inheritance check and by the two surface reports when no calculation exists.
const char* const PreguntaCalcular = "No hay cálculo de superficies.\r\n¿ Desea calcular ahora ?";
using Retenida = MarcoPrincipal::Retenida;
using ClaveDialogo = Ventanas::ClaveVentana<VentanaHerramienta, QWidget*>;

// Declared ahead because the calculation and the two reports call one another.
void mnuHerramientasSpfCalculo_Click(SesionPrincipal& s, MarcoPrincipal& m);
void mnuHerramientasSpfSelvatro_Click(SesionPrincipal& s, MarcoPrincipal& m);
void mnuHerramientasSpfInfoTop_Click(SesionPrincipal& s, MarcoPrincipal& m);

// ---- Tool windows ----

void mnuHerramientasEdOrto_Click(SesionPrincipal&, MarcoPrincipal&) { avisos().Pitido(); }

// The image folder goes to the window with a trailing '/'. For example, "/d/img" becomes
// "/d/img/", and an empty path stays empty.
void mnuHerramientasTFW_GEO_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    std::string carpeta = s.Rutas.PathDatImag;
    if (!carpeta.empty() && carpeta.back() != '/') carpeta += '/';
    m.LanzaModal(Ventanas::frmVondTFW, "", "Cambio TFW,JGW,SDW,ERS <> GEO",
                 {.CopyRight = s.TextoFamilia, .PathDatImag = carpeta});
}

// Each modal window gets the session's read-only flag.
void mnuHerramientasRefOrto_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    m.LanzaModal(Ventanas::frmOrtos, "mnuHerramientasRefOrto", "Referencias de Ortofotos",
                 {.CopyRight = s.TextoFamilia, .SoloConsulta = s.ModoSoloConsulta});
}

void mnuHerramientasListasSLV_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    m.LanzaModal(Ventanas::frmArchivos, "mnuHerramientasListasSLV", "Listas de Archivos Gráficos Selvatro (.slv)",
                 {.CopyRight = s.TextoFamilia, .SoloConsulta = s.ModoSoloConsulta, .AnularCatastro = false});
}

void mnuHerramientasTablas_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    // The table window asks for its file once shown.
    m.LanzaNoModal(Ventanas::frmTabla, Retenida::Tablas, "Tablas de transformación de códigos", false,
                   {.CopyRight = s.TextoFamilia, .SemillaTab = "", .SoloConsulta = s.ModoSoloConsulta, .Inicio = true});
}

// The data is handed over only when a file is open; otherwise it is nullptr.
void mnuHerramientasEntLineales_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    m.LanzaNoModal(Ventanas::frmElin, Retenida::EntidadesLineales, "Entidades Lineales", true,
                   {.CopyRight = s.TextoFamilia,
                    .SoloConsulta = s.ModoSoloConsulta,
                    .Dat = s.HayArchivo() ? s.Dat.get() : nullptr});
}

void mnuHerramientasInfoAtrs_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    // The read-only answer comes first, even with the report already open.
    if (!m.Puerta(MarcoPrincipal::G6)) return;
    m.LanzaNoModal(Ventanas::frmInfoAtrs, Retenida::InformeAtributos, "Informe de atributos", false,
                   {.CopyRight = s.TextoFamilia, .HayArchivoExterior = true, .InformesAtributos = true});
}

// ---- Topology and surfaces ----

// A calculation dialog run on the open file: its own entry off meanwhile,
// the cancels, the drawing saved first (the dialog reads the file on disk),
// view mode and no redraws while it is open; afterwards the display filter
// back, and the destination it names opened when it asks so.
void CorridaCalculo(SesionPrincipal& s, MarcoPrincipal& m, ClaveDialogo dialogo, const char* entrada,
                    const std::string& texto, bool topologia, const std::function<bool()>& previas,
                    const std::function<void()>& despues) {
    // When Puerta with G6 returns false, nothing runs. An inactive entry, as during a run of this
    // same calculation, only beeps.
    if (!m.Puerta(MarcoPrincipal::G6)) return;
    if (!m.EntradaActiva(entrada)) {
        avisos().Pitido();
        return;
    }
    // abierto and the filter are taken before previas, which may open or close files. The filter
    // is restored only if a file was open both here and after the dialog.
    const bool abierto = s.HayArchivo();
    std::int16_t filtro = 0;
    if (abierto) {
        filtro = s.Dat->ModoVisualizacion();
        // A false from previas ends the run before anything has changed.
        if (previas && !previas()) return;
    }
    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] { m.mnuInfoAnular_Click(); });
    Y();
    Y();
    // A modified drawing is saved first. If it is still modified afterwards, the run stops with
    // the default message.
    if (s.HayArchivo() && s.Dat->Modificado()) {
        Paso([&] { m.GuardarArchivoGrafico(true); });
        Y();
        Y();
        // The dialog would read a file on disk older than the drawing.
        bool sinGuardar = true;
        Paso([&] { sinGuardar = s.HayArchivo() && s.Dat->Modificado(); });
        if (sinGuardar) {
            m.EBarMensajeDefecto();
            return;
        }
    }
    Paso([&] { m.PonerModoVisualizacion(true); });
    m.ActivaEntrada(entrada, false);
    m.EBarMensaje(texto);
    // Drawing stays off for the whole dialog and is turned back on after it, each time only while
    // an engine exists.
    if (MotorZorvi* g = m.Grafica()) Paso([&] { g->valNoDibujar(true); });
    const MarcoPrincipal::ResultadoCalculo r =
        m.DialogoCalculo(dialogo, {.CopyRight = s.TextoFamilia, .DatActual = s.HayArchivo() ? s.Dat.get() : nullptr});
    if (!r.Mostrado) avisos().Pitido();  // no dialog registered
    if (abierto && s.HayArchivo()) Paso([&] { s.Dat->FijaModoVisualizacion(filtro); });
    // Only the topology run refreshes the filter buttons.
    if (topologia) Paso([&] { m.ActualizarBotonesFiltro(); });
    if (MotorZorvi* g = m.Grafica()) Paso([&] { g->valNoDibujar(false); });
    m.EBarMensajeDefecto();
    if (MotorZorvi* g = m.Grafica()) Paso([&] { g->Cancela(); });
    m.ActivaEntrada(entrada, true);
    Y();
    Y();
    bool existe = false;
    // The destination's existence is checked only when the dialog asks for it to be opened.
    if (r.AbrirDestino) Paso([&] { existe = defGeneral::Existe(r.Destino); });
    const bool hayDocumento = static_cast<bool>(s.Dat);
    std::string nombre;
    if (s.HayArchivo()) Paso([&] { nombre = s.Dat->NombreArchivo(); });
    // DecideDestino picks the outcome from these facts. A beep returns without running despues; an
    // opening loads the destination with false as the second argument.
    switch (DecideDestino(r.AbrirDestino, existe, hayDocumento, s.HayArchivo(), nombre, r.Destino)) {
        case DestinoCalculo::Pitido:
            avisos().Pitido();
            return;
        case DestinoCalculo::Abrir:
            Paso([&] { m.AbrirArchivoGrafico(r.Destino, false); });
            break;
        case DestinoCalculo::Nada:
            break;
    }
    // despues runs last, on whichever file is open by then.
    if (despues) Paso(despues);
}

// The topology run has no previas and no despues, and it refreshes the filter buttons.
void mnuHerramientasTpLog_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    CorridaCalculo(s, m, Ventanas::frmTpLog, "mnuHerramientasTpLog", "Cálculo topológico en líneas...", true, nullptr,
                   nullptr);
}

// When surfaces, an engine and a visible graphic report all exist, previas turns the report off by
// toggling it through its own handler, with drawing off. It never refuses the run.
void mnuHerramientasSpfCalculo_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    auto previas = [&s, &m] {
        if (s.Dat->HaySuperficies() && m.Grafica()) {
            Paso([&] { RefrescaEstado(s, m); });
            if (s.Estado.SupVisibles) {
                // The report goes off before the calculation, without a redraw.
                Paso([&] {
                    if (MotorZorvi* g = m.Grafica()) g->valNoDibujar(true);
                });
                Paso([&] { mnuHerramientasSpfSelvatro_Click(s, m); });
                if (MotorZorvi* g = m.Grafica()) Paso([&] { g->valNoDibujar(false); });
            }
        }
        return true;
    };
    // After the calculation, the topological report is shown, and the graphic report is toggled on
    // if it is off. So a report turned off by previas comes back.
    auto despues = [&s, &m] {
        Y();
        Y();
        Paso([&] { mnuHerramientasSpfInfoTop_Click(s, m); });
        if (m.Grafica()) Paso([&] { RefrescaEstado(s, m); });
        if (!s.Estado.SupVisibles) Paso([&] { mnuHerramientasSpfSelvatro_Click(s, m); });
    };
    CorridaCalculo(s, m, Ventanas::frmSpf, "mnuHerramientasSpfCalculo", "Cálculo de superficies...", false, previas,
                   despues);
}

// Without surfaces, the user may run the surface calculation here, nested inside this run's
// previas. That calculation passes through its own entry check and save.
void mnuHerramientasSpfHerencia_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    auto previas = [&s, &m] {
        const char* titulo = "Cálculo de errores de herencia";
        // Read before the nested calculation, and restored when that calculation left no surfaces.
        const std::int16_t filtro = s.Dat->ModoVisualizacion();
        if (!s.Dat->HaySuperficies()) {
            if (avisos().Mensaje(PreguntaCalcular, vbYesNo + vbQuestion, titulo) != vbYes) return false;
            mnuHerramientasSpfCalculo_Click(s, m);
        }
        // The calculation may have opened another file, or none.
        if (!s.HayArchivo()) return false;
        if (!s.Dat->HaySuperficies()) {
            avisos().Mensaje("¡ No hay cálculo de superficies !", vbExclamation, titulo);
            Paso([&] { s.Dat->FijaModoVisualizacion(filtro); });
            return false;
        }
        // Outdated surfaces only give a warning; the run goes on.
        if (s.Dat->SuperficiesDesfasadas())
            avisos().Mensaje("¡ Hubo modificaciones posteriores que pueden invalidar el cálculo de superficies !",
                             vbExclamation, titulo);
        return true;
    };
    CorridaCalculo(s, m, Ventanas::frmHerencia, "mnuHerramientasSpfHerencia", "Cálculo de errores de herencia...",
                   false, previas, nullptr);
}

// Sets the check of the menu entry and the "InfoSpf" button of toolbar index 3 together.
void MarcaInformeGrafico(MarcoPrincipal& m, bool marcado) {
    Marca(m, "mnuHerramientasSpfSelvatro", tbToolbar4, "InfoSpf", marcado);
}

void OfreceCalculoSuperficies(SesionPrincipal& s, MarcoPrincipal& m, const std::string& titulo) {
    if (avisos().Mensaje(PreguntaCalcular, vbYesNo + vbQuestion, titulo) == vbYes)
        mnuHerramientasSpfCalculo_Click(s, m);
}

// Toggles the graphic surface report. If it is visible, the mark is set false, SupVisibles becomes
// false and the engine redraws without the report. If it is hidden, the mark becomes true and the
// settings dialog opens; its values are kept only when it returns true, and the report turns on
// either way. No file, or no surfaces, clears the mark, and no surfaces also offers the
// calculation.
void mnuHerramientasSpfSelvatro_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    if (!s.HayArchivo()) {
        MarcaInformeGrafico(m, false);
        return;
    }
    if (!s.Dat->HaySuperficies()) {
        MarcaInformeGrafico(m, false);
        OfreceCalculoSuperficies(s, m, "Informe Gráfico de Superficies");
        return;
    }
    RefrescaEstado(s, m);
    MarcaInformeGrafico(m, !s.Estado.SupVisibles);
    EstadoVentana& e = s.Estado;
    // SupVisibles is read back from the mark just set, so the state and the mark agree.
    e.SupVisibles = m.EntradaMarcada("mnuHerramientasSpfSelvatro");
    if (e.SupVisibles) {
        AjustesInformeSuperficies a{
            .Nivel = e.SupNivel, .Grosor = e.SupGrosor, .Opcion = e.SupOpcion, .SoloSuperficies = e.SoloSuperficies};
        // Fills the level count and the levels from the data into the settings passed to the
        // dialog.
        s.Dat->NivelesSuperficies(a.NumNiveles, a.Niveles);
        if (m.AjustaInformeSuperficies({.CopyRight = s.TextoFamilia}, "Parámetros del Informe Gráfico de Superficies.",
                                       a)) {
            e.SupNivel = a.Nivel;
            e.SupGrosor = a.Grosor;
            e.SupOpcion = a.Opcion;
            e.SoloSuperficies = a.SoloSuperficies;
        }
    }
    // The engine gets the whole state and redraws, only while it exists.
    if (MotorZorvi* g = m.Grafica()) {
        g->valEstado(s.Estado);
        g->ReDibuja();
    }
}

// Without a file, nothing happens. Without surfaces, the calculation is offered instead of the
// report.
void mnuHerramientasSpfInfoTop_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    if (!s.HayArchivo()) return;
    if (!s.Dat->HaySuperficies()) {
        OfreceCalculoSuperficies(s, m, "Informe Topológico de Superficies");
        return;
    }
    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] { m.mnuInfoAnular_Click(); });
    Y();
    // TextNuevo shows the window.
    m.TextNuevo(s.Dat->InformeSuperficies());
    // The font and the move to the first line are applied after the text is set.
    m.TextFont("", 0, false);
    m.TextInicio();
    Y();
}

}  // namespace

// Lugar orders the entries in steps of 10, and the separators split off topology, the surface
// group and the last group. The check entry mnuHerramientasSpfSelvatro shares the key "InfoSpf"
// with the toolbar button that MarcaInformeGrafico marks.
void RegistraComandosHerramientas(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m) {
    using K = ClaseComando;
    t.Registra({.Nombre = "mnuHerramientas", .Lugar = 90, .Texto = "&Herramientas", .Clase = K::Menu});
    t.Registra({.Nombre = "mnuHerramientasEdOrto",
                .Padre = "mnuHerramientas",
                .Lugar = 10,
                .Texto = "Cortar y pegar &ortofotos...",
                .Accion = [&s, &m] { mnuHerramientasEdOrto_Click(s, m); }});
    t.Registra({.Nombre = "mnuHerramientasTFW_GEO",
                .Padre = "mnuHerramientas",
                .Lugar = 20,
                .Texto = "Cambio TF&W,JGW,SDW,ERS <> GEO...",
                .Accion = [&s, &m] { mnuHerramientasTFW_GEO_Click(s, m); }});
    t.Registra({.Nombre = "mnuHerramientasRefOrto",
                .Padre = "mnuHerramientas",
                .Lugar = 30,
                .Texto = "&Referencias de ortofotos...",
                .Accion = [&s, &m] { mnuHerramientasRefOrto_Click(s, m); }});
    t.Registra({.Nombre = "mnuHerramientasListasSLV",
                .Padre = "mnuHerramientas",
                .Lugar = 40,
                .Texto = "&Listas de archivos gráficos Selvatro (.slv)...",
                .Accion = [&s, &m] { mnuHerramientasListasSLV_Click(s, m); }});
    t.Registra({.Nombre = "mnuHerramientasTablas",
                .Padre = "mnuHerramientas",
                .Lugar = 50,
                .Texto = "Tablas de transformación de &códigos...",
                .Accion = [&s, &m] { mnuHerramientasTablas_Click(s, m); }});
    t.Registra({.Nombre = "mnuHerramientasEntLineales",
                .Padre = "mnuHerramientas",
                .Lugar = 60,
                .Texto = "&Entidades lineales...",
                .Accion = [&s, &m] { mnuHerramientasEntLineales_Click(s, m); }});
    t.Registra({.Nombre = "mnuHerramientasBar0", .Padre = "mnuHerramientas", .Lugar = 70, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuHerramientasTpLog",
                .Padre = "mnuHerramientas",
                .Lugar = 80,
                .Texto = "Cálculo &topológico en líneas...",
                .Accion = [&s, &m] { mnuHerramientasTpLog_Click(s, m); }});
    t.Registra({.Nombre = "mnuHerramientasBar1", .Padre = "mnuHerramientas", .Lugar = 90, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuHerramientasSpfCalculo",
                .Padre = "mnuHerramientas",
                .Lugar = 100,
                .Texto = "Cálculo de &superficies...",
                .Accion = [&s, &m] { mnuHerramientasSpfCalculo_Click(s, m); }});
    t.Registra({.Nombre = "mnuHerramientasSpfSelvatro",
                .Padre = "mnuHerramientas",
                .Lugar = 110,
                .Texto = "&Visualizar informe gráfico de superficies",
                .Clase = K::Marca,
                .Claves = {"InfoSpf"},
                .Accion = [&s, &m] { mnuHerramientasSpfSelvatro_Click(s, m); }});
    t.Registra({.Nombre = "mnuHerramientasSpfInfoTop",
                .Padre = "mnuHerramientas",
                .Lugar = 120,
                .Texto = "Visualizar &informe topológico de superficies",
                .Accion = [&s, &m] { mnuHerramientasSpfInfoTop_Click(s, m); }});
    t.Registra({.Nombre = "mnuHerramientasBar2", .Padre = "mnuHerramientas", .Lugar = 130, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuHerramientasSpfHerencia",
                .Padre = "mnuHerramientas",
                .Lugar = 140,
                .Texto = "Cálculo de errores de &herencia...",
                .Accion = [&s, &m] { mnuHerramientasSpfHerencia_Click(s, m); }});
    t.Registra({.Nombre = "mnuHerramientasInfoAtrs",
                .Padre = "mnuHerramientas",
                .Lugar = 150,
                .Texto = "Informe de &atributos...",
                .Accion = [&s, &m] { mnuHerramientasInfoAtrs_Click(s, m); }});
}
