// The Archivo menu: new, open, save and close of the graphic file, the code import,
// printing, the recent files and the exit; the main toolbar's file buttons.
#include "mainwin/ventanas/ComandosArchivo.h"

#include <functional>

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "core/documento/ImportaCodigos.h"
#include "comunes/DialogoTrazado.h"
#include "core/base/Informes.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/LectorSLV.h"
#include "core/documento/ArchivoNuevo.h"
#include "core/estado/PuntosReferencia.h"
#include "mainwin/ArchivoGrafico.h"
#include "mainwin/ordenes/ComandosCroquis.h"
#include "mainwin/ventanas/ComandosPrincipales.h"
#include "comunes/ventanas/OrdenesImagen.h"
#include "platform/Avisos.h"

namespace {

constexpr const char* CRLF = "\r\n";

// The program family's name as the file captions show it (8 characters).
std::string Familia8(const frmVondMain& m) { return SubcadenaCaracteres(m.TextoFamilia, 0, 8); }

// The progress events of the code import, on the status area.
class ProgresoPrincipal : public OyenteCalculo {
public:
    explicit ProgresoPrincipal(frmVondMain& m) : m_(m) {}
    void BarInicio(const std::string& t, double a, double b) override { m_.PBarInicio(t, a, b); }
    void BarValor(double v) override { m_.PBarValor(v); }
    void BarFinal() override { m_.PBarFinal(); }

private:
    // Held by reference: the listener is built on the stack inside ImportarCodigos and lives only
    // for that import call.
    frmVondMain& m_;
};

void mnuArchivoAbrir_Click(frmVondMain& m) { m.AbrirArchivoGrafico("", false); }

// Index runs 1 to 3, one per recent-file entry. The click does nothing when that path is already
// the open file's (compared after QuitaBlancos), and beeps when no document object exists at all.
void mnuArchivoMRU_Click(frmVondMain& m, int Index) {
    if (Index < 1 || Index > 3) return;
    if (!m.Dat) {
        avisos().Pitido();
        return;
    }
    // The entry's visible text is the path itself.
    const std::string ruta = m.mnuArchivoMRU[Index]->text().toStdString();
    if (m.Dat->Inicializado() && ruta == defGeneral::QuitaBlancos(m.Dat->NombreArchivo())) return;
    m.AbrirArchivoGrafico(ruta, false);
}

// The entry is disabled while saving, so a second trigger during event processing finds it off and
// returns at the isEnabled check. It is enabled again after two rounds of event processing,
// whatever the save did.
void mnuArchivoGuardar_Click(frmVondMain& m) {
    if (m.ModoSoloConsulta) {
        avisos().Pitido();
        return;
    }
    QAction* guardar = m.Entrada("mnuArchivoGuardar");
    if (!guardar->isEnabled() || !m.Dat) return;
    if (!m.Dat->Inicializado()) {
        avisos().Pitido();
        return;
    }
    m.AnularComun();
    m.AnularComun();
    guardar->setEnabled(false);
    try {
        if (m.fGraf) {
            // Engine state is pulled into m.Estado first, so the reference points and the
            // reference image written to the file are the current ones.
            m.Estado = m.fGraf->Motor().valEstado();
            ::GuardarPuntosRef(m.Estado.PuntosRef);
            if (m.Estado.IDRefActiva)
                m.Dat->FijaImagenReferencia(m.Estado.IDRefModoVis, m.Estado.IDRefArchivo, m.Estado.IDRefDX, m.Estado.IDRefDY);
        }
        m.Dat->MarcaModificado();
        m.GuardarArchivoGrafico(true);
    } catch (const ErrorSistema&) {
        // Each step's failure is passed over; the entry comes back below.
    } catch (...) {
        AvisaErrorInesperado(m.windowTitle().toStdString());
    }
    sistema().ProcesaEventos();
    sistema().ProcesaEventos();
    guardar->setEnabled(true);
}

void mnuArchivoCerrar_Click(frmVondMain& m) {
    if (m.fGraf && m.HayArchivo()) {
        m.AnularComun();
        m.AnularComun();
        m.CerrarArchivoGrafico();
    } else {
        avisos().Pitido();
    }
}

// The new-file flow runs the path dialog, then the DialogoNuevo callback for scale, style and seed
// list, and only then closes the old file and opens the new one. Any std::exception takes the
// window back to the no-file state through VuelveSinArchivo.
void NuevoArchivoGrafico(frmVondMain& m) {
    const std::string titulo = m.windowTitle().toStdString();
    try {
        m.AnularComun();
        m.AnularComun();
        std::string ruta;
        bool cancelado = false;
        m.DialogoNuevoArchivo(ruta, cancelado);
        if (cancelado) return;
        m.EBarMensaje("NUEVO Archivo Gráfico " + Familia8(m) + " " + ruta);
        sistema().ProcesaEventos();
        sistema().ProcesaEventos();
        frmVondMain::SeleccionNuevo s;
        // With no DialogoNuevo callback set, s keeps its default-constructed values.
        if (m.DialogoNuevo) s = m.DialogoNuevo(ruta);
        sistema().ProcesaEventos();
        sistema().ProcesaEventos();
        m.EBarMensajeDefecto();
        if (s.Cancelado) return;
        // The current file is closed only after both dialogs have been accepted; if it refuses to
        // close, no new file is made.
        if (!m.CerrarArchivoGrafico()) return;
        DatINI datos = DatosNuevoArchivo(ruta, m.TextoFamilia, m.ModoSoloConsulta, s.EstiloArchivo);
        m.AbrirArchivo(datos, false);
        // The graphic window has finished its start-up when m.AbrirArchivo returns.
        if (!m.fGraf || !m.HayArchivo()) return;
        m.Dat->FijaEscalaRef(s.EscalaReferencia);
        m.AplicarEscalaReferencia(false);
        // A named seed list found in the program folder is imported without asking; if it is
        // missing, a message shows, the name is cleared and the user is asked for a .slv file
        // instead. ListaSemilla 44 goes straight to that question, and any other unnamed value
        // ends with no import.
        const std::string semilla = NombreSemilla(s.ListaSemilla);
        if (!semilla.empty()) {
            m.ArchivoSemilla = defGeneral::QuitaBarraFinal(sistema().CarpetaPrograma()) + "/" + semilla;
            if (!defGeneral::ExisteArchivo(m.ArchivoSemilla)) {
                avisos().Mensaje("No se encontró la lista semilla de códigos " + m.ArchivoSemilla, vbExclamation, titulo);
                m.ArchivoSemilla.clear();
            }
        } else if (s.ListaSemilla == 44) {
            m.ArchivoSemilla.clear();
        } else {
            m.ArchivoSemilla.clear();
            if (m.TextEstaVisible()) m.MostrarInfoGeneral();
            m.SituarCodigoActual(true, true);
            m.EBarMensajeDefecto();
            return;
        }
        if (!m.ArchivoSemilla.empty() && defGeneral::Existe(m.ArchivoSemilla)) {
            sistema().ProcesaEventos();
            ImportarCodigos(m, true);
        } else {
            m.EBarMensaje("Códigos de Archivo Gráfico " + Familia8(m) + " (.slv).");
            sistema().ProcesaEventos();
            ImportarCodigos(m, false);
            m.EBarMensajeDefecto();
            sistema().ProcesaEventos();
        }
    } catch (const std::exception& e) {
        m.VuelveSinArchivo(e);
    }
}

// Forces display mode 0 and refreshes the filter buttons and the view mode before the user picks
// the .slv source.
void mnuArchivoImportarCodigosSelvatro_Click(frmVondMain& m) {
    if (!m.HayArchivo()) {
        avisos().Pitido();
        return;
    }
    if (m.ModoSoloConsulta) {
        avisos().Mensaje("Modo Sólo Consulta: Función no disponible.", vbInformation, m.windowTitle().toStdString());
        return;
    }
    m.AnularComun();
    m.AnularComun();
    m.Dat->FijaModoVisualizacion(0);
    m.ActualizarBotonesFiltro();
    m.PonerModoVisualizacion(true);
    sistema().ProcesaEventos();
    m.EBarMensajeDefecto();
    ImportarCodigos(m, false);
}


// One of the print command's questions: Yes, No or Cancel.
int PreguntaImpresion(const std::string& pregunta, const std::string& si, const std::string& titulo) {
    return avisos().Mensaje(pregunta + CRLF + si + CRLF + " No: Trazado normal del archivo gráfico.",
                            vbYesNoCancel + vbQuestion, titulo);
}

// The active MDI child decides what is printed. The text window, image, sketch and graphic window
// each ask Yes/No/Cancel: Yes prints that child, Cancel stops, and No goes to the plot dialog, as
// does any other child. trazado records a No so the later checks are skipped.
void mnuArchivoPrint_Click(frmVondMain& m) {
    const std::string titulo = m.windowTitle().toStdString();
    QMdiSubWindow* activa = m.mdiArea->activeSubWindow();
    QWidget* hija = activa ? activa->widget() : nullptr;
    bool trazado = false;  // a No: straight to the plot
    // A sheet or plot that went to a file leaves its name in the status bar
    // when the command ends, instead of the text it would restore.
    const Impresora* impresora = m.valImpresora();
    // The printer's count of written files before printing; afterwards EscritoDesde(escritos)
    // gives a file written during this command, if any.
    const std::size_t escritos = impresora ? impresora->Escritos().size() : 0;
    const auto estadoFinal = [&](const std::function<void()>& sinArchivo) {
        const std::string archivo = impresora ? impresora->EscritoDesde(escritos) : std::string();
        if (archivo.empty())
            sinArchivo();
        else
            m.EBarMensaje(TextoArchivoImpreso(archivo));
    };
    if (m.frmTexto && hija == m.frmTexto.data()) {
        const int r = PreguntaImpresion("¿Desea imprimir el contenido de la ventana de texto?",
                                        " Si: Ventana de texto.", titulo);
        if (r == vbCancel) return;
        if (r == vbYes) {
            if (Impresora* i = m.valImpresora()) m.frmTexto->Imprimir(*i);
            return;
        }
        trazado = true;
    }
    const bool documento = m.HayArchivo();
    // The display mode is captured before any branch, so the ficha print and the plot can restore
    // it afterwards.
    const std::int16_t modo = documento ? m.Dat->ModoVisualizacion() : 0;
    if (!trazado && m.fImag && hija == m.fImag.data()) {
        const int r = PreguntaImpresion("¿Desea imprimir la imagen actual?", " Si: Imagen actual.", titulo);
        if (r == vbCancel) return;
        if (r == vbYes) {
            m.fImag->Imprimir();
            return;
        }
        trazado = true;
    }
    if (!trazado && m.fCU1 && m.DatCroquis && !m.RefCatCroquis.empty() && !m.PlantaCroquis.empty() &&
        hija == m.fCU1.data()) {
        const int r = PreguntaImpresion("¿ Desea imprimir el croquis actual " + m.RefCatCroquis + "." + m.PlantaCroquis +
                                            " ?",
                                        " Si: Croquis actual.", titulo);
        if (r == vbCancel) return;
        if (r == vbYes) {
            // The status text is saved before the sketch prints and put back afterwards, unless a
            // file was written, whose name shows instead.
            const std::string estado = m.EBarMensajeActual();
            {
                RelojArena reloj;
                const std::string parcela = m.RefCatCroquis, planta = m.PlantaCroquis;
                Paso([&] { ImprimirCroquis(m.Sesion(), m, parcela, planta); });
            }
            estadoFinal([&] { m.EBarMensaje(estado); });
            return;
        }
        trazado = true;
    }
    if (!trazado && m.fGraf && hija == m.fGraf.data()) {
        const int r = PreguntaImpresion("¿Desea imprimir la ficha de pantalla actual?",
                                        " Si: Ficha de pantalla actual.", titulo);
        if (r == vbCancel) return;
        if (r == vbYes) {
            // An ErrorSistema from the engine's print is passed over silently and anything else
            // gets the generic error message; either way the display mode and filter buttons are
            // restored.
            try {
                m.fGraf->Motor().Imprimir();
            } catch (const ErrorSistema&) {
            } catch (...) {
                AvisaErrorInesperado(m.windowTitle().toStdString());
            }
            if (m.HayArchivo()) m.Dat->FijaModoVisualizacion(modo);
            m.ActualizarBotonesFiltro();
            return;
        }
    }
    // The plot: every step is tried whatever the one before did.
    m.AnularComun();
    m.AnularComun();
    const auto paso = [](auto&& f) { Paso(f); };
    paso([&] { m.PonerModoVisualizacion(true); });
    paso([&] { m.EBarMensaje("Imprimir..."); });
    if (m.fGraf) {
        // Drawing is held off, and the engine state and reference points are stored, before the
        // plot dialog reads the document.
        paso([&] { m.fGraf->Motor().valNoDibujar(true); });
        paso([&] {
            m.Estado = m.fGraf->Motor().valEstado();
            ::GuardarPuntosRef(m.Estado.PuntosRef);
        });
    }
    paso([&] {
        if (std::unique_ptr<DialogoTrazado> d = Ventanas::Crea(Ventanas::frmDatPlot, &m))
            d->Muestra(m.HayArchivo() ? m.Dat.get() : nullptr, m.clP.get());
    });
    paso([&] {
        // documento was taken at the start, so the mode is restored only if a file was open then
        // and still is.
        if (documento && m.HayArchivo()) m.Dat->FijaModoVisualizacion(modo);
    });
    paso([&] { m.ActualizarBotonesFiltro(); });
    if (m.fGraf) paso([&] { m.fGraf->Motor().valNoDibujar(false); });
    paso([&] { m.EBarMensajeDefecto(); });
    if (m.fGraf) paso([&] { m.fGraf->Motor().Cancela(); });
    // The last step shows the name of a written file if one appeared, and otherwise leaves the
    // default status text.
    paso([&] { estadoFinal([] {}); });
}

void mnuArchivoPrintConfig_Click(frmVondMain& m) {
    const std::string texto = std::string("Esta aplicación tiene como salida de impresora la impresora") + CRLF +
                              "predeterminada del sistema." + CRLF +
                              "Obtendrá un mejor resultado en la configuración de la impresora si lo" + CRLF +
                              "hace desde la configuración de impresoras del sistema para, a continuación," + CRLF +
                              "ejecutar esta aplicación." + CRLF + CRLF +
                              "¿ Realmente desea configurar la impresora ahora ?";
    // No is the default button (vbDefaultButton2); any answer but Yes returns.
    if (avisos().Mensaje(texto, vbYesNo + vbDefaultButton2, "Configurar impresora") != vbYes) return;
    Impresora* impresora = m.valImpresora();
    if (!impresora) return;
    try {
        // The printer's current document is ended before its set-up opens.
        impresora->FinDocumento();
        sistema().ProcesaEventos();
        // The printer chosen there serves every later print.
        impresora->Configura("Configurar impresora");
        sistema().ProcesaEventos();
    } catch (const ErrorSistema&) {
        // A cancel or a failure ends the set-up without a message.
    } catch (...) {
        AvisaErrorInesperado(m.windowTitle().toStdString());
    }
}

}  // namespace

// Copies codes from another graphic file into the open one. The header is probed first: statuses 1
// and 2 pass, 0 is not found, and any other status or exception counts as invalid. The source is
// then loaded as SoloConsulta -1, ImportaCodigos returns the count, and the open file is saved.
// With UsarSemilla the path is m.ArchivoSemilla and no count message shows.
void ImportarCodigos(frmVondMain& m, bool UsarSemilla) {
    const std::string titulo = m.windowTitle().toStdString();
    std::string ruta;
    if (UsarSemilla) {
        ruta = m.ArchivoSemilla;
    } else {
        bool soloLectura = false, cancelado = false;
        m.DialogoAbrirArchivo(ruta, soloLectura, cancelado,
                            "Códigos de Archivo Gráfico " + Familia8(m) + " (.slv)");
        // A cancelled chooser imports nothing; an accepted path goes on to the header check as it
        // is.
        if (cancelado) return;
    }
    DatINI datos;
    std::int16_t estado = 0;
    try {
        clDat prueba;
        prueba.FijaOcultaUrbana(false);
        prueba.FijaOcultaRustica(false);
        prueba.LeeCabeceraArchivo(ruta, m.TextoFamilia, datos, estado);
    } catch (const ErrorSistema&) {
        estado = -1;
    } catch (...) {
        AvisaErrorInesperado(m.windowTitle().toStdString());
        estado = -1;
    }
    if (estado == 0) {
        avisos().Mensaje(std::string("No se encontró el archivo gráfico:") + CRLF + ruta, vbExclamation, titulo);
        return;
    }
    if (estado != 1 && estado != 2) {
        avisos().Mensaje(MensajeArchivoNoValido(ruta, m.TextoFamilia), vbExclamation, titulo);
        return;
    }
    std::int32_t cargados = 0;
    try {
        {
            // The hourglass, the source document and the progress listener live only in this
            // block, which ends before the save.
            RelojArena reloj;
            sistema().ProcesaEventos();
            // The source is read only: never locked, never written.
            datos.SoloConsulta = -1;
            datos.CarpetaImagenes = m.Rutas.PathDatImag;
            clDat origen;
            origen.FijaOcultaUrbana(false);
            origen.FijaOcultaRustica(false);
            origen.Inicio(datos, m.Gm.get(), "");
            origen.FijaModoVisualizacion(0);
            ProgresoPrincipal progreso(m);
            cargados = ImportaCodigos(*m.Dat, origen, progreso, "Cargando códigos " + Familia8(m));
        }
        m.GuardarArchivoGrafico(true);
        m.PBarFinal();
        sistema().ProcesaEventos();
    } catch (const std::exception& e) {
        m.PBarFinal();
        if (m.fGraf) m.fGraf->Motor().Cancela();
        m.EBarMensajeDefecto();
        avisos().Mensaje(TextoErrorDe(e), vbCritical, titulo);
        return;
    }
    if (!UsarSemilla) {
        avisos().Mensaje("Cargados " + std::to_string(cargados) + " códigos.", vbOKOnly, titulo);
        sistema().ProcesaEventos();
    }
    if (m.TextEstaVisible()) m.MostrarInfoGeneral();
    m.EBarMensajeDefecto();
    if (m.fGraf) m.fGraf->Motor().Cancela();
    m.CargarCodigoActual();
    m.SituarCodigoActual(true, true);
}

// Entries under mnuArchivo take Lugar 10 to 160 in steps of 10; the separator before the recent
// files and the three MRU entries start hidden with empty text.
void RegistraComandosArchivo(TablaComandos& t, frmVondMain& m) {
    using K = ClaseComando;
    t.Registra({.Nombre = "mnuArchivo", .Lugar = 10, .Texto = "&Archivo", .Clase = K::Menu});
    t.Registra({.Nombre = "mnuArchivoNuevo",
                .Padre = "mnuArchivo",
                .Lugar = 10,
                .Texto = "&Nuevo...",
                .Claves = {"New"},
                .Accion = [&m] { NuevoArchivoGrafico(m); }});
    t.Registra({.Nombre = "mnuArchivoAbrir",
                .Padre = "mnuArchivo",
                .Lugar = 20,
                .Texto = "&Abrir...",
                .Claves = {"Open"},
                .Accion = [&m] { mnuArchivoAbrir_Click(m); }});
    t.Registra({.Nombre = "mnuArchivoGuardar",
                .Padre = "mnuArchivo",
                .Lugar = 30,
                .Texto = "&Guardar",
                .Claves = {"Save"},
                .Accion = [&m] { mnuArchivoGuardar_Click(m); }});
    t.Registra({.Nombre = "mnuArchivoCerrar", .Padre = "mnuArchivo", .Lugar = 40, .Texto = "&Cerrar", .Accion = [&m] {
                    mnuArchivoCerrar_Click(m);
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
                .Accion = [&m] { mnuArchivoImportarCodigosSelvatro_Click(m); }});
    t.Registra({.Nombre = "mnuArchivoExportar",
                .Padre = "mnuArchivo",
                .Lugar = 70,
                .Texto = "&Exportar",
                .Clase = K::Submenu});
    t.Registra({.Nombre = "mnuArchivoBar1", .Padre = "mnuArchivo", .Lugar = 80, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuArchivoPrintConfig",
                .Padre = "mnuArchivo",
                .Lugar = 90,
                .Texto = "Con&figurar impresora...",
                .Accion = [&m] { mnuArchivoPrintConfig_Click(m); }});
    t.Registra({.Nombre = "mnuArchivoPrint",
                .Padre = "mnuArchivo",
                .Lugar = 100,
                .Texto = "Im&primir...",
                .Claves = {"Print1"},
                .Accion = [&m] { mnuArchivoPrint_Click(m); }});
    t.Registra(
        {.Nombre = "mnuArchivoBar3", .Padre = "mnuArchivo", .Lugar = 110, .Clase = K::Separador, .Visible = false});
    // Each MRU entry passes a fixed index, 1 to 3, which mnuArchivoMRU_Click uses to read
    // m.mnuArchivoMRU[Index].
    t.Registra({.Nombre = "mnuArchivoMRU1",
                .Padre = "mnuArchivo",
                .Lugar = 120,
                .Texto = "",
                .Accion = [&m] { mnuArchivoMRU_Click(m, 1); },
                .Visible = false});
    t.Registra({.Nombre = "mnuArchivoMRU2",
                .Padre = "mnuArchivo",
                .Lugar = 130,
                .Texto = "",
                .Accion = [&m] { mnuArchivoMRU_Click(m, 2); },
                .Visible = false});
    t.Registra({.Nombre = "mnuArchivoMRU3",
                .Padre = "mnuArchivo",
                .Lugar = 140,
                .Texto = "",
                .Accion = [&m] { mnuArchivoMRU_Click(m, 3); },
                .Visible = false});
    t.Registra({.Nombre = "mnuArchivoBar4", .Padre = "mnuArchivo", .Lugar = 150, .Clase = K::Separador});
    // Salir only calls close on the main window; any close handling runs from there.
    t.Registra({.Nombre = "mnuArchivoSalir", .Padre = "mnuArchivo", .Lugar = 160, .Texto = "&Salir", .Accion = [&m] {
                    m.close();
                }});
}
