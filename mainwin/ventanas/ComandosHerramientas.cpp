// The Herramientas menu: the tool windows of other folders, topology, surfaces
// and inheritance, and the surface reports.
#include "mainwin/ventanas/ComandosHerramientas.h"

#include <QAction>
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "mainwin/Herramientas.h"
#include "platform/Avisos.h"
#include "mainwin/ventanas/ComandosPrincipales.h"

namespace {

// Index of the toolbar that carries the InfoSpf button.
enum { tbToolbar4 = 3 };
// Shared question, asked whenever a surface-dependent command finds no surface calculation in the
// document.
const char* const PreguntaCalcular = "No hay cálculo de superficies.\r\n¿ Desea calcular ahora ?";

// Forward declarations let the calculation helpers and the surface reports call each other
// regardless of the order of their definitions.
void mnuHerramientasEdOrto_Click(frmVondMain& m);
void mnuHerramientasTFW_GEO_Click(frmVondMain& m);
void mnuHerramientasRefOrto_Click(frmVondMain& m);
void mnuHerramientasListasSLV_Click(frmVondMain& m);
void mnuHerramientasTablas_Click(frmVondMain& m);
void mnuHerramientasEntLineales_Click(frmVondMain& m);
void mnuHerramientasInfoAtrs_Click(frmVondMain& m);
void CorridaCalculo(frmVondMain& m, ClaveHerramienta dialogo, const char* entrada, const std::string& texto,
                    bool topologia, const std::function<bool()>& previas, const std::function<void()>& despues);
void mnuHerramientasTpLog_Click(frmVondMain& m);
void mnuHerramientasSpfCalculo_Click(frmVondMain& m);
void mnuHerramientasSpfHerencia_Click(frmVondMain& m);
void MarcaInformeGrafico(frmVondMain& m, bool marcado);
void OfreceCalculoSuperficies(frmVondMain& m, const std::string& titulo);
void mnuHerramientasSpfSelvatro_Click(frmVondMain& m);
void mnuHerramientasSpfInfoTop_Click(frmVondMain& m);

// ---- Tool windows ----

void mnuHerramientasEdOrto_Click(frmVondMain&) { avisos().Pitido(); }

void mnuHerramientasTFW_GEO_Click(frmVondMain& m) {
    // The image folder gets exactly one trailing slash appended when it lacks one; an empty path
    // stays empty.
    std::string carpeta = m.Rutas.PathDatImag;
    if (!carpeta.empty() && carpeta.back() != '/') carpeta += '/';
    m.LanzaModal(Ventanas::frmVondTFW, nullptr, "Cambio TFW,JGW,SDW,ERS <> GEO", [&](VentanaHerramienta& v) {
        v.valCopyRight(m.TextoFamilia);
        v.valPathDatImag(carpeta);
    });
}

void mnuHerramientasRefOrto_Click(frmVondMain& m) {
    // Each modal tool window receives the family text and the read-only flag before it is shown.
    m.LanzaModal(Ventanas::frmOrtos, "mnuHerramientasRefOrto", "Referencias de Ortofotos", [&](VentanaHerramienta& v) {
        v.valCopyRight(m.TextoFamilia);
        v.valSoloConsulta(m.ModoSoloConsulta);
    });
}

void mnuHerramientasListasSLV_Click(frmVondMain& m) {
    m.LanzaModal(Ventanas::frmArchivos, "mnuHerramientasListasSLV", "Listas de Archivos Gráficos Selvatro (.slv)",
                 [&](VentanaHerramienta& v) {
                     v.valCopyRight(m.TextoFamilia);
                     v.valSoloConsulta(m.ModoSoloConsulta);
                     v.ValAnularCatastro(false);
                 });
}

void mnuHerramientasTablas_Click(frmVondMain& m) {
    // A disabled menu entry is read as the table window already being open. Inicio is called only
    // when it was not open before the launch.
    const bool abierta = !m.Entrada("mnuHerramientasTablas")->isEnabled();
    m.LanzaNoModal(
        Ventanas::frmTabla, "mnuHerramientasTablas", "Tablas de transformación de códigos", false, m.frmTab,
        [&](VentanaHerramienta& v) {
            v.valCopyRight(m.TextoFamilia);
            v.valSemillaTab("");
            v.valSoloConsulta(m.ModoSoloConsulta);
        },
        &frmVondMain::frmTab_Final);
    // m.frmTab is checked because the launch may not have produced a window.
    if (!abierta && m.frmTab) Paso([&] { m.frmTab->Inicio(); });
}

void mnuHerramientasEntLineales_Click(frmVondMain& m) {
    m.LanzaNoModal(
        Ventanas::frmElin, "mnuHerramientasEntLineales", "Entidades Lineales", true, m.fElin,
        [&](VentanaHerramienta& v) {
            v.valCopyRight(m.TextoFamilia);
            v.valSoloConsulta(m.ModoSoloConsulta);
            // The document is handed over only when a file is open.
            if (m.HayArchivo()) v.valDat(m.Dat.get());
        },
        &frmVondMain::fElin_Final);
}

void mnuHerramientasInfoAtrs_Click(frmVondMain& m) {
    // The read-only answer comes first, even with the report already open.
    if (!m.Puerta(m.G6)) return;
    // The report's file requests come back to the main window through callbacks that capture m by
    // reference.
    m.LanzaNoModal(
        Ventanas::frmInfoAtrs, "mnuHerramientasInfoAtrs", "Informe de atributos", false, m.fInfoAtrs,
        [&](VentanaHerramienta& v) {
            v.valCopyRight(m.TextoFamilia);
            v.valHayArchivoExterior(true);
            v.ArchivoTRM = [&m](std::string& ruta) { m.fInfoAtrs_ArchivoTRM(ruta); };
            v.ArchivoCSP = [&m](std::string& ruta) { m.fInfoAtrs_ArchivoCSP(ruta); };
        },
        &frmVondMain::fInfoAtrs_Final);
}

// ---- Topology and surfaces ----

void CorridaCalculo(frmVondMain& m, ClaveHerramienta dialogo, const char* entrada, const std::string& texto,
                    bool topologia, const std::function<bool()>& previas, const std::function<void()>& despues) {
    // Shared driver for the topology, surface and inheritance calculations. It applies the gate
    // and the optional pre-checks, saves, runs the modal dialog with drawing suspended, and
    // restores the view filter. It then opens the result file if asked and runs the follow-up.
    if (!m.Puerta(m.G6)) return;
    QAction* propia = m.Entrada(entrada);
    // The entry is disabled for the whole run below, so a second call while a run is in progress
    // only beeps.
    if (!propia->isEnabled()) {
        avisos().Pitido();
        return;
    }
    const bool abierto = m.HayArchivo();
    std::int16_t filtro = 0;
    // The view filter is remembered, and previas run, only when a file is open; previas returning
    // false aborts before anything has changed.
    if (abierto) {
        filtro = m.Dat->ModoVisualizacion();
        if (previas && !previas()) return;
    }
    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] { m.mnuInfoAnular_Click(); });
    Y();
    Y();
    // Unsaved changes are saved first. If the document still reads as modified afterwards, the
    // save is taken as failed and the run stops.
    if (m.HayArchivo() && m.Dat->Modificado()) {
        Paso([&] { m.GuardarArchivoGrafico(true); });
        Y();
        Y();
        // The dialog would read a file on disk older than the drawing.
        bool sinGuardar = true;
        Paso([&] { sinGuardar = m.HayArchivo() && m.Dat->Modificado(); });
        if (sinGuardar) {
            m.EBarMensajeDefecto();
            return;
        }
    }
    // The filter saved above is put back after the dialog, but only when a file was open before
    // the run and still is.
    Paso([&] { m.PonerModoVisualizacion(true); });
    propia->setEnabled(false);
    m.EBarMensaje(texto);
    if (m.fGraf) Paso([&] { m.fGraf->Motor().valNoDibujar(true); });
    // d stays null when no dialog is registered for the key, and every later use of d is guarded
    // by that.
    std::unique_ptr<VentanaHerramienta> d;
    Paso([&] { d = Ventanas::Crea(dialogo, &m); });
    if (d) {
        Paso([&] {
            d->valCopyRight(m.TextoFamilia);
            if (m.HayArchivo()) d->valDatActual(m.Dat.get());
            d->valIcon(m.windowIcon());
        });
        Paso([&] { d->MuestraModal(); });
    } else {
        avisos().Pitido();  // no dialog registered
    }
    if (abierto && m.HayArchivo()) Paso([&] { m.Dat->FijaModoVisualizacion(filtro); });
    // Only the topology run refreshes the filter buttons.
    if (topologia) Paso([&] { m.ActualizarBotonesFiltro(); });
    if (m.fGraf) Paso([&] { m.fGraf->Motor().valNoDibujar(false); });
    bool abrir = false;
    std::string destino;
    // The open-result flag and the destination path are read before the dialog is destroyed.
    if (d) {
        Paso([&] {
            abrir = d->valAbrirDestino();
            if (abrir) destino = d->valDestino();
        });
    }
    d.reset();
    m.EBarMensajeDefecto();
    if (m.fGraf) Paso([&] { m.fGraf->Motor().Cancela(); });
    propia->setEnabled(true);
    Y();
    Y();
    bool existe = false;
    // The destination is checked on disk only when the user asked to open it.
    if (abrir) Paso([&] { existe = defGeneral::Existe(destino); });
    bool hayDocumento = static_cast<bool>(m.Dat);
    std::string nombre;
    if (m.HayArchivo()) Paso([&] { nombre = m.Dat->NombreArchivo(); });
    // DecideDestino chooses from these six facts between beeping, opening the destination and
    // doing nothing. A beep returns before despues runs; both Abrir and Nada reach it.
    switch (DecideDestino(abrir, existe, hayDocumento, m.HayArchivo(), nombre, destino)) {
        case DestinoCalculo::Pitido:
            avisos().Pitido();
            return;
        case DestinoCalculo::Abrir:
            Paso([&] { m.AbrirArchivoGrafico(destino, false); });
            break;
        case DestinoCalculo::Nada:
            break;
    }
    if (despues) Paso(despues);
}

// The topology run passes true for topologia and has no pre-step or follow-up.
void mnuHerramientasTpLog_Click(frmVondMain& m) {
    CorridaCalculo(m, Ventanas::frmTpLog, "mnuHerramientasTpLog", "Cálculo topológico en líneas...", true, nullptr,
                   nullptr);
}

void mnuHerramientasSpfCalculo_Click(frmVondMain& m) {
    // Runs only when the document already has surfaces and a graphics window. The state is read
    // from the engine so SupVisibles is current; a visible graphical report is then toggled off
    // with drawing suspended. It always lets the run continue.
    auto previas = [&m] {
        if (m.Dat->HaySuperficies() && m.fGraf) {
            Paso([&] { m.Estado = m.fGraf->Motor().valEstado(); });
            if (m.Estado.SupVisibles) {
                // The report goes off before the calculation, without a redraw.
                Paso([&] { m.fGraf->Motor().valNoDibujar(true); });
                Paso([&] { mnuHerramientasSpfSelvatro_Click(m); });
                if (m.fGraf) Paso([&] { m.fGraf->Motor().valNoDibujar(false); });
            }
        }
        return true;
    };
    // After the run, the topological report is shown. The graphical report is then toggled on
    // again if the engine's state reads it as hidden.
    auto despues = [&m] {
        Y();
        Y();
        Paso([&] { mnuHerramientasSpfInfoTop_Click(m); });
        if (m.fGraf) Paso([&] { m.Estado = m.fGraf->Motor().valEstado(); });
        if (!m.Estado.SupVisibles) Paso([&] { mnuHerramientasSpfSelvatro_Click(m); });
    };
    CorridaCalculo(m, Ventanas::frmSpf, "mnuHerramientasSpfCalculo", "Cálculo de superficies...", false, previas,
                   despues);
}

void mnuHerramientasSpfHerencia_Click(frmVondMain& m) {
    // Without a surface calculation, the user may run one first. That nests a complete surface
    // CorridaCalculo inside this pre-check, before the inheritance run has disabled its own entry.
    auto previas = [&m] {
        const char* titulo = "Cálculo de errores de herencia";
        // The filter is captured before the nested calculation, so it can be restored if that
        // calculation still left no surfaces.
        const std::int16_t filtro = m.Dat->ModoVisualizacion();
        if (!m.Dat->HaySuperficies()) {
            if (avisos().Mensaje(PreguntaCalcular, vbYesNo + vbQuestion, titulo) != vbYes) return false;
            mnuHerramientasSpfCalculo_Click(m);
        }
        // The calculation may have opened another file, or none.
        if (!m.HayArchivo()) return false;
        if (!m.Dat->HaySuperficies()) {
            avisos().Mensaje("¡ No hay cálculo de superficies !", vbExclamation, titulo);
            Paso([&] { m.Dat->FijaModoVisualizacion(filtro); });
            return false;
        }
        // Outdated surfaces only produce a warning; the run still goes ahead.
        if (m.Dat->SuperficiesDesfasadas())
            avisos().Mensaje("¡ Hubo modificaciones posteriores que pueden invalidar el cálculo de superficies !",
                             vbExclamation, titulo);
        return true;
    };
    CorridaCalculo(m, Ventanas::frmHerencia, "mnuHerramientasSpfHerencia", "Cálculo de errores de herencia...", false,
                   previas, nullptr);
}

// Keeps the menu check and the InfoSpf toolbar button in step; the button is only touched when it
// is found.
void MarcaInformeGrafico(frmVondMain& m, bool marcado) {
    m.Entrada("mnuHerramientasSpfSelvatro")->setChecked(marcado);
    if (QAction* b = m.Boton(tbToolbar4, "InfoSpf")) b->setChecked(marcado);
}

// Answering Yes starts the full surface calculation, with its own save and dialog.
void OfreceCalculoSuperficies(frmVondMain& m, const std::string& titulo) {
    if (avisos().Mensaje(PreguntaCalcular, vbYesNo + vbQuestion, titulo) == vbYes) mnuHerramientasSpfCalculo_Click(m);
}

void mnuHerramientasSpfSelvatro_Click(frmVondMain& m) {
    // Without a file, or without surfaces, the check is cleared; in the second case the
    // calculation is also offered.
    if (!m.HayArchivo()) {
        MarcaInformeGrafico(m, false);
        return;
    }
    if (!m.Dat->HaySuperficies()) {
        MarcaInformeGrafico(m, false);
        OfreceCalculoSuperficies(m, "Informe Gráfico de Superficies");
        return;
    }
    // The engine's state is read first, so the toggle starts from what is shown. Without a
    // graphics window, the last stored state is used.
    if (m.fGraf) m.Estado = m.fGraf->Motor().valEstado();
    // The new flag is read back from the menu check just set to the inverse. For example,
    // SupVisibles true clears the check, which makes SupVisibles false.
    MarcaInformeGrafico(m, !m.Estado.SupVisibles);
    m.Estado.SupVisibles = m.Entrada("mnuHerramientasSpfSelvatro")->isChecked();
    // Turning the report on opens the parameter dialog. FinalInforme writes level, thickness,
    // option and the surfaces-only flag back into m.Estado.
    if (m.Estado.SupVisibles) {
        std::unique_ptr<VentanaHerramienta> d = Ventanas::Crea(Ventanas::frmVondSpfInfo, nullptr);
        if (d) {
            std::int32_t n = 0;
            std::vector<std::int16_t> niveles;
            // The document fills n and niveles, which are passed on to the dialog.
            m.Dat->NivelesSuperficies(n, niveles);
            d->valCopyRight(m.TextoFamilia);
            d->InicioInforme(m.Estado.SupNivel, m.Estado.SupGrosor, m.Estado.SupOpcion, m.Estado.SoloSuperficies, n,
                             niveles);
            m.EBarMensaje("Parámetros del Informe Gráfico de Superficies.");
            d->MuestraModal();
            d->FinalInforme(m.Estado.SupNivel, m.Estado.SupGrosor, m.Estado.SupOpcion, m.Estado.SoloSuperficies);
        }
    }
    // In both the on and off cases, the updated state goes back to the engine and the view is
    // redrawn.
    if (m.fGraf) {
        m.fGraf->Motor().valEstado(m.Estado);
        m.fGraf->Motor().ReDibuja();
    }
}

void mnuHerramientasSpfInfoTop_Click(frmVondMain& m) {
    // Shows the document's surface report in the text window. Without surfaces, the calculation is
    // offered instead.
    if (!m.HayArchivo()) return;
    if (!m.Dat->HaySuperficies()) {
        OfreceCalculoSuperficies(m, "Informe Topológico de Superficies");
        return;
    }
    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] { m.mnuInfoAnular_Click(); });
    Y();
    // m.TextNuevo shows the window.
    m.TextNuevo(m.Dat->InformeSuperficies());
    m.TextFont("", 0, false);
    m.TextInicio();
    Y();
}

}  // namespace

// Entries use Lugar values 10 to 150 in steps of 10 under mnuHerramientas; ComandosIDRef adds its
// list entry at 35 in the same menu.
void RegistraComandosHerramientas(TablaComandos& t, frmVondMain& m) {
    using K = ClaseComando;
    t.Registra({.Nombre = "mnuHerramientas", .Lugar = 90, .Texto = "&Herramientas", .Clase = K::Menu});
    // EdOrto's action only beeps.
    t.Registra({.Nombre = "mnuHerramientasEdOrto",
                .Padre = "mnuHerramientas",
                .Lugar = 10,
                .Texto = "Cortar y pegar &ortofotos...",
                .Accion = [&m] { mnuHerramientasEdOrto_Click(m); }});
    t.Registra({.Nombre = "mnuHerramientasTFW_GEO",
                .Padre = "mnuHerramientas",
                .Lugar = 20,
                .Texto = "Cambio TF&W,JGW,SDW,ERS <> GEO...",
                .Accion = [&m] { mnuHerramientasTFW_GEO_Click(m); }});
    t.Registra({.Nombre = "mnuHerramientasRefOrto",
                .Padre = "mnuHerramientas",
                .Lugar = 30,
                .Texto = "&Referencias de ortofotos...",
                .Accion = [&m] { mnuHerramientasRefOrto_Click(m); }});
    t.Registra({.Nombre = "mnuHerramientasListasSLV",
                .Padre = "mnuHerramientas",
                .Lugar = 40,
                .Texto = "&Listas de archivos gráficos Selvatro (.slv)...",
                .Accion = [&m] { mnuHerramientasListasSLV_Click(m); }});
    t.Registra({.Nombre = "mnuHerramientasTablas",
                .Padre = "mnuHerramientas",
                .Lugar = 50,
                .Texto = "Tablas de transformación de &códigos...",
                .Accion = [&m] { mnuHerramientasTablas_Click(m); }});
    t.Registra({.Nombre = "mnuHerramientasEntLineales",
                .Padre = "mnuHerramientas",
                .Lugar = 60,
                .Texto = "&Entidades lineales...",
                .Accion = [&m] { mnuHerramientasEntLineales_Click(m); }});
    t.Registra({.Nombre = "mnuHerramientasBar0", .Padre = "mnuHerramientas", .Lugar = 70, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuHerramientasTpLog",
                .Padre = "mnuHerramientas",
                .Lugar = 80,
                .Texto = "Cálculo &topológico en líneas...",
                .Accion = [&m] { mnuHerramientasTpLog_Click(m); }});
    t.Registra({.Nombre = "mnuHerramientasBar1", .Padre = "mnuHerramientas", .Lugar = 90, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuHerramientasSpfCalculo",
                .Padre = "mnuHerramientas",
                .Lugar = 100,
                .Texto = "Cálculo de &superficies...",
                .Accion = [&m] { mnuHerramientasSpfCalculo_Click(m); }});
    // The only checkable entry in this menu (Clase Marca). It is tied to the InfoSpf key, so
    // MarcaInformeGrafico can keep menu and button in step.
    t.Registra({.Nombre = "mnuHerramientasSpfSelvatro",
                .Padre = "mnuHerramientas",
                .Lugar = 110,
                .Texto = "&Visualizar informe gráfico de superficies",
                .Clase = K::Marca,
                .Claves = {"InfoSpf"},
                .Accion = [&m] { mnuHerramientasSpfSelvatro_Click(m); }});
    t.Registra({.Nombre = "mnuHerramientasSpfInfoTop",
                .Padre = "mnuHerramientas",
                .Lugar = 120,
                .Texto = "Visualizar &informe topológico de superficies",
                .Accion = [&m] { mnuHerramientasSpfInfoTop_Click(m); }});
    t.Registra({.Nombre = "mnuHerramientasBar2", .Padre = "mnuHerramientas", .Lugar = 130, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuHerramientasSpfHerencia",
                .Padre = "mnuHerramientas",
                .Lugar = 140,
                .Texto = "Cálculo de errores de &herencia...",
                .Accion = [&m] { mnuHerramientasSpfHerencia_Click(m); }});
    t.Registra({.Nombre = "mnuHerramientasInfoAtrs",
                .Padre = "mnuHerramientas",
                .Lugar = 150,
                .Texto = "Informe de &atributos...",
                .Accion = [&m] { mnuHerramientasInfoAtrs_Click(m); }});
}
