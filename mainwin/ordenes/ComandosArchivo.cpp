// The Archivo menu: new, open, save and close of the graphic file, the code import,
// printing, the recent files and the exit; the main toolbar's file buttons.
#include "mainwin/ordenes/ComandosArchivo.h"

#include <functional>
#include <memory>

#include "plot/DialogoTrazado.h"
#include "core/base/Informes.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/RegistroVentanas.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/ArchivoNuevo.h"
#include "core/documento/ImportaCodigos.h"
#include "core/documento/LectorSLV.h"
#include "core/estado/PuntosReferencia.h"
#include "graphic/MotorZorvi.h"
#include "mainwin/ArchivoGrafico.h"
#include "mainwin/ArchivoSesion.h"
#include "mainwin/DialogosPrincipales.h"
#include "mainwin/ordenes/ComandosCroquis.h"
#include "platform/Avisos.h"
#include "platform/Impresora.h"

namespace {

constexpr const char* CRLF = "\r\n";

// The program family's name as the file captions show it (8 characters).
std::string Familia8(const SesionPrincipal& s) { return SubcadenaCaracteres(s.TextoFamilia, 0, 8); }

// The progress events of the code import, on the status area.
class ProgresoPrincipal : public OyenteCalculo {
public:
    explicit ProgresoPrincipal(MarcoPrincipal& m) : m_(m) {}
    void BarInicio(const std::string& t, double a, double b) override { m_.PBarInicio(t, a, b); }
    void BarValor(double v) override { m_.PBarValor(v); }
    void BarFinal() override { m_.PBarFinal(); }

private:
    MarcoPrincipal& m_;
};

void mnuArchivoAbrir_Click(MarcoPrincipal& m) { m.AbrirArchivoGrafico("", false); }

// The recent file's entry shows the session's list as it stands.
void mnuArchivoMRU_Click(SesionPrincipal& s, MarcoPrincipal& m, int Index) {
    // Only indexes 1 to 3 do anything, one for each of the three recent-file entries registered
    // below; index 1 reads Recientes[0].
    if (Index < 1 || Index > 3) return;
    if (!s.Dat) {
        avisos().Pitido();
        return;
    }
    const std::string ruta = s.Recientes[Index - 1];
    // The recent path is compared with the open file's name after QuitaBlancos, so choosing the
    // file already open does not open it again.
    if (s.Dat->Inicializado() && ruta == defGeneral::QuitaBlancos(s.Dat->NombreArchivo())) return;
    m.AbrirArchivoGrafico(ruta, false);
}

void mnuArchivoGuardar_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    // In read-only mode saving only beeps, before any entry or window state is touched.
    if (s.ModoSoloConsulta) {
        avisos().Pitido();
        return;
    }
    constexpr const char* guardar = "mnuArchivoGuardar";
    // The entry is switched off while the save runs and switched on again at the end, so a second
    // click during the save returns here.
    if (!m.EntradaActiva(guardar) || !s.Dat) return;
    if (!s.Dat->Inicializado()) {
        avisos().Pitido();
        return;
    }
    m.AnularComun();
    m.AnularComun();
    m.ActivaEntrada(guardar, false);
    try {
        // The graphic window's state is copied into the session first. That state supplies the
        // reference points that are stored, and the reference image that is written into the
        // document only when IDRefActiva is set.
        if (MotorZorvi* g = m.Grafica()) {
            s.Estado = g->valEstado();
            ::GuardarPuntosRef(s.Estado.PuntosRef);
            if (s.Estado.IDRefActiva)
                s.Dat->FijaImagenReferencia(s.Estado.IDRefModoVis, s.Estado.IDRefArchivo, s.Estado.IDRefDX, s.Estado.IDRefDY);
        }
        s.Dat->MarcaModificado();
        m.GuardarArchivoGrafico(true);
    } catch (const ErrorSistema&) {
        // Each step's failure is passed over; the entry comes back below.
    } catch (...) {
        AvisaErrorInesperado(m.Titulo());
    }
    Y();
    Y();
    // The entry comes back on whether the save finished, threw ErrorSistema or threw anything
    // else.
    m.ActivaEntrada(guardar, true);
}

void mnuArchivoCerrar_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    // Closing needs both a graphic window and an open file; otherwise it only beeps.
    if (m.Grafica() && s.HayArchivo()) {
        m.AnularComun();
        m.AnularComun();
        m.CerrarArchivoGrafico();
    } else {
        avisos().Pitido();
    }
}

// The choices of the new-file dialog for `ruta` (cancelled, with a beep,
// when the program has no such dialog).
SeleccionNuevo EligeNuevo(SesionPrincipal& s, MarcoPrincipal& m, const std::string& ruta) {
    // Crea gives null when the dialog is not available, and then the default SeleccionNuevo is
    // returned.
    std::unique_ptr<DialogoNuevoGrafico> d = Ventanas::Crea(Ventanas::frmVondNuevo, m.Propietario());
    if (!d) {
        avisos().Pitido();
        return {};
    }
    d->valCopyRight(s.TextoFamilia);
    d->valCopyVond(s.TextoCopyVond);
    d->valArchivoSLV(ruta);
    const SeleccionNuevo eleccion = d->Muestra();
    Y();
    Y();
    return eleccion;
}

void NuevoArchivoGrafico(SesionPrincipal& s, MarcoPrincipal& m) {
    const std::string titulo = m.Titulo();
    try {
        m.AnularComun();
        m.AnularComun();
        std::string ruta;
        bool cancelado = false;
        // The current file's name is passed to the new-file dialog only when a graphic window and
        // a file are open; otherwise it gets an empty string.
        const std::string actual = m.Grafica() && s.HayArchivo() ? s.Dat->NombreArchivo() : std::string();
        DialogoNuevoArchivo(s, titulo, actual, ruta, cancelado);
        if (cancelado) return;
        m.EBarMensaje("NUEVO Archivo Gráfico " + Familia8(s) + " " + ruta);
        Y();
        Y();
        const SeleccionNuevo eleccion = EligeNuevo(s, m, ruta);
        Y();
        Y();
        m.EBarMensajeDefecto();
        if (eleccion.Cancelado) return;
        // The open file is closed only after both dialogs have been accepted. If closing returns
        // false, no new file is created.
        if (!m.CerrarArchivoGrafico()) return;
        DatINI datos = DatosNuevoArchivo(ruta, s.TextoFamilia, s.ModoSoloConsulta, eleccion.EstiloArchivo);
        m.AbrirArchivo(datos, false);
        // The graphic window has finished its start-up when AbrirArchivo returns.
        MotorZorvi* g = m.Grafica();
        // The window or file can be missing after AbrirArchivo, and then the scale and codes are
        // not set.
        if (!g || !s.HayArchivo()) return;
        s.Dat->FijaEscalaRef(eleccion.EscalaReferencia);
        // The drawing state's tolerances for the new reference scale.
        s.Estado = g->valEstado();
        EscalaReferenciaEnEstado(s.Estado, s.Dat.get());
        g->valEstado(s.Estado);
        // Three outcomes follow. A named seed list is looked for in the program folder and cleared
        // with a warning if it is missing. List 44 clears the seed and goes on to the import with
        // the file picker. Any other list with no name ends without importing and shows the
        // current code.
        const std::string semilla = NombreSemilla(eleccion.ListaSemilla);
        if (!semilla.empty()) {
            s.ArchivoSemilla = defGeneral::QuitaBarraFinal(sistema().CarpetaPrograma()) + "/" + semilla;
            if (!defGeneral::ExisteArchivo(s.ArchivoSemilla)) {
                avisos().Mensaje("No se encontró la lista semilla de códigos " + s.ArchivoSemilla, vbExclamation, titulo);
                s.ArchivoSemilla.clear();
            }
        } else if (eleccion.ListaSemilla == 44) {
            s.ArchivoSemilla.clear();
        } else {
            s.ArchivoSemilla.clear();
            if (m.TextEstaVisible()) m.MostrarInfoGeneral();
            m.SituarCodigoActual(true, true);
            m.EBarMensajeDefecto();
            return;
        }
        // A seed that exists is imported with no dialog; otherwise the user picks an .slv file to
        // import from.
        if (!s.ArchivoSemilla.empty() && defGeneral::Existe(s.ArchivoSemilla)) {
            Y();
            ImportarCodigos(s, m, true);
        } else {
            m.EBarMensaje("Códigos de Archivo Gráfico " + Familia8(s) + " (.slv).");
            Y();
            ImportarCodigos(s, m, false);
            m.EBarMensajeDefecto();
            Y();
        }
    } catch (const std::exception& e) {
        // Any std::exception during creation goes to VuelveSinArchivo, which receives the
        // exception.
        m.VuelveSinArchivo(e);
    }
}

void mnuArchivoImportarCodigosSelvatro_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    // The import needs an open file and is refused in read-only mode, with a beep or a message
    // respectively.
    if (!s.HayArchivo()) {
        avisos().Pitido();
        return;
    }
    if (s.ModoSoloConsulta) {
        avisos().Mensaje(TextoSoloConsultaOrden, vbInformation, m.Titulo());
        return;
    }
    m.AnularComun();
    m.AnularComun();
    // Display mode 0 is set, and the filter buttons and view are updated, before the codes are
    // read.
    s.Dat->FijaModoVisualizacion(0);
    m.ActualizarBotonesFiltro();
    m.PonerModoVisualizacion(true);
    Y();
    m.EBarMensajeDefecto();
    ImportarCodigos(s, m, false);
}


// One of the print command's questions: Yes, No or Cancel.
int PreguntaImpresion(const std::string& pregunta, const std::string& si, const std::string& titulo) {
    // The message has three lines: the question, the Si line, then the fixed No line. For example,
    // "¿Desea imprimir la imagen actual?", then " Si: Imagen actual.", then " No: Trazado normal
    // del archivo gráfico.".
    return avisos().Mensaje(pregunta + CRLF + si + CRLF + " No: Trazado normal del archivo gráfico.",
                            vbYesNoCancel + vbQuestion, titulo);
}

void mnuArchivoPrint_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    using Hija = MarcoPrincipal::Hija;
    const std::string titulo = m.Titulo();
    const Hija hija = m.TipoHijaActiva();
    // Once set, every later question is skipped and the command goes straight to the plot.
    bool trazado = false;  // a No: straight to the plot
    // A sheet or plot that went to a file leaves its name in the status bar
    // when the command ends, instead of the text it would restore.
    const Impresora* impresora = m.valImpresora();
    // The count of files the printer has written before the command. estadoFinal asks only for a
    // file written after that count; when there is none it runs the given fallback.
    const std::size_t escritos = impresora ? impresora->Escritos().size() : 0;
    const auto estadoFinal = [&](const std::function<void()>& sinArchivo) {
        const std::string archivo = impresora ? impresora->EscritoDesde(escritos) : std::string();
        if (archivo.empty())
            sinArchivo();
        else
            m.EBarMensaje(TextoArchivoImpreso(archivo));
    };
    // Each kind of child window asks its own question. Cancel ends the command, Yes prints that
    // window and returns, and No sets trazado.
    if (hija == Hija::Texto) {
        const int r = PreguntaImpresion("¿Desea imprimir el contenido de la ventana de texto?",
                                        " Si: Ventana de texto.", titulo);
        if (r == vbCancel) return;
        if (r == vbYes) {
            m.TextImprimir();
            return;
        }
        trazado = true;
    }
    const bool documento = s.HayArchivo();
    // The display mode is taken before any printing so that it can be restored afterwards; with no
    // file it is 0.
    const std::int16_t modo = documento ? s.Dat->ModoVisualizacion() : 0;
    if (!trazado && hija == Hija::Imagen) {
        const int r = PreguntaImpresion("¿Desea imprimir la imagen actual?", " Si: Imagen actual.", titulo);
        if (r == vbCancel) return;
        if (r == vbYes) {
            m.ImprimeImagen();
            return;
        }
        trazado = true;
    }
    // The sketch question needs a sketch document and both its reference and its floor to be
    // non-empty.
    if (!trazado && hija == Hija::Croquis && s.DatCroquis && !s.RefCatCroquis.empty() && !s.PlantaCroquis.empty()) {
        const int r = PreguntaImpresion("¿ Desea imprimir el croquis actual " + s.RefCatCroquis + "." + s.PlantaCroquis +
                                            " ?",
                                        " Si: Croquis actual.", titulo);
        if (r == vbCancel) return;
        if (r == vbYes) {
            // The status text is read before the clock starts, and it is restored afterwards
            // unless a file was written.
            const std::string estado = m.EBarMensajeActual();
            {
                Reloj reloj(m);
                // The reference and floor are copied, so the print gets the values that the
                // question showed.
                const std::string parcela = s.RefCatCroquis, planta = s.PlantaCroquis;
                Paso([&] { ImprimirCroquis(s, m, parcela, planta); });
            }
            estadoFinal([&] { m.EBarMensaje(estado); });
            return;
        }
        trazado = true;
    }
    MotorZorvi* grafica = m.Grafica();
    // This is the last question. On No, trazado is not set, but the code still falls through to
    // the plot below.
    if (!trazado && grafica && hija == Hija::Grafica) {
        const int r = PreguntaImpresion("¿Desea imprimir la ficha de pantalla actual?",
                                        " Si: Ficha de pantalla actual.", titulo);
        if (r == vbCancel) return;
        if (r == vbYes) {
            try {
                grafica->Imprimir();
            } catch (const ErrorSistema&) {
            } catch (...) {
                AvisaErrorInesperado(titulo);
            }
            // After the screen sheet is printed, the display mode read at the start is put back if
            // a file is still open.
            if (s.HayArchivo()) s.Dat->FijaModoVisualizacion(modo);
            m.ActualizarBotonesFiltro();
            return;
        }
    }
    // The plot: every step is tried whatever the one before did.
    m.AnularComun();
    m.AnularComun();
    // Each step goes through Paso on its own, so a step that fails does not stop the ones after
    // it.
    const auto paso = [](auto&& f) { Paso(f); };
    // The graphic window, looked for again after each step that may close it.
    const auto motor = [&](auto&& f) {
        // The window is fetched again for each step and the step is skipped when there is none,
        // because an earlier step may have closed it.
        if (MotorZorvi* g = m.Grafica()) paso([&] { f(*g); });
    };
    paso([&] { m.PonerModoVisualizacion(true); });
    paso([&] { m.EBarMensaje("Imprimir..."); });
    // Drawing stays off while the plot dialog is open and is switched on again after the mode is
    // restored.
    motor([](MotorZorvi& g) { g.valNoDibujar(true); });
    motor([&](MotorZorvi& g) {
        s.Estado = g.valEstado();
        ::GuardarPuntosRef(s.Estado.PuntosRef);
    });
    paso([&] {
        // The plot dialog gets a null document when no file is open, and nothing is shown when the
        // dialog cannot be created.
        if (std::unique_ptr<DialogoTrazado> d = Ventanas::Crea(Ventanas::frmDatPlot, m.Propietario()))
            d->Muestra(s.HayArchivo() ? s.Dat.get() : nullptr, s.clP.get());
    });
    paso([&] {
        // The mode is restored only if a file was open at the start and one is still open.
        if (documento && s.HayArchivo()) s.Dat->FijaModoVisualizacion(modo);
    });
    paso([&] { m.ActualizarBotonesFiltro(); });
    motor([](MotorZorvi& g) { g.valNoDibujar(false); });
    paso([&] { m.EBarMensajeDefecto(); });
    motor([](MotorZorvi& g) { g.Cancela(); });
    // The status bar keeps its default text unless the plot went to a file, in which case it shows
    // that file's name.
    paso([&] { estadoFinal([] {}); });
}

void mnuArchivoPrintConfig_Click(MarcoPrincipal& m) {
    const std::string texto = std::string("Esta aplicación tiene como salida de impresora la impresora") + CRLF +
                              "predeterminada del sistema." + CRLF +
                              "Obtendrá un mejor resultado en la configuración de la impresora si lo" + CRLF +
                              "hace desde la configuración de impresoras del sistema para, a continuación," + CRLF +
                              "ejecutar esta aplicación." + CRLF + CRLF +
                              "¿ Realmente desea configurar la impresora ahora ?";
    // No is the default button, and any answer other than Yes leaves the printer alone.
    if (avisos().Mensaje(texto, vbYesNo + vbDefaultButton2, "Configurar impresora") != vbYes) return;
    Impresora* impresora = m.valImpresora();
    if (!impresora) return;
    try {
        // The printer's current document is ended and pending events are handled before the set-up
        // dialog opens.
        impresora->FinDocumento();
        sistema().ProcesaEventos();
        // The printer chosen there serves every later print.
        impresora->Configura("Configurar impresora");
        sistema().ProcesaEventos();
    } catch (const ErrorSistema&) {
        // A cancel or a failure ends the set-up without a message.
    } catch (...) {
        AvisaErrorInesperado(m.Titulo());
    }
}

}  // namespace

void ImportarCodigos(SesionPrincipal& s, MarcoPrincipal& m, bool UsarSemilla) {
    const std::string titulo = m.Titulo();
    std::string ruta;
    if (UsarSemilla) {
        // A seed import takes the path from the session with no dialog; otherwise a cancelled file
        // dialog ends the import.
        ruta = s.ArchivoSemilla;
    } else {
        bool soloLectura = false, cancelado = false;
        m.DialogoAbrirArchivo(ruta, soloLectura, cancelado, "Códigos de Archivo Gráfico " + Familia8(s) + " (.slv)");
        if (cancelado) return;
    }
    DatINI datos;
    std::int16_t estado = 0;
    try {
        // A separate clDat reads only the header to get the status: 0 means not found, 1 or 2
        // means valid, and any other value means invalid. Any exception counts as -1.
        clDat prueba;
        prueba.FijaOcultaUrbana(false);
        prueba.FijaOcultaRustica(false);
        prueba.LeeCabeceraArchivo(ruta, s.TextoFamilia, datos, estado);
    } catch (const ErrorSistema&) {
        estado = -1;
    } catch (...) {
        AvisaErrorInesperado(m.Titulo());
        estado = -1;
    }
    if (estado == 0) {
        avisos().Mensaje(std::string("No se encontró el archivo gráfico:") + CRLF + ruta, vbExclamation, titulo);
        return;
    }
    if (estado != 1 && estado != 2) {
        avisos().Mensaje(MensajeArchivoNoValido(ruta, s.TextoFamilia), vbExclamation, titulo);
        return;
    }
    std::int32_t cargados = 0;
    try {
        {
            // The clock lasts only while the source is read and the codes are copied; the save
            // below runs after it has gone.
            Reloj reloj(m);
            Y();
            // The source is read only: never locked, never written.
            datos.SoloConsulta = -1;
            datos.CarpetaImagenes = s.Rutas.PathDatImag;
            clDat origen;
            origen.FijaOcultaUrbana(false);
            origen.FijaOcultaRustica(false);
            origen.Inicio(datos, s.Gm.get(), "");
            origen.FijaModoVisualizacion(0);
            ProgresoPrincipal progreso(m);
            // The count of imported codes is kept for the message shown after a user-chosen
            // import.
            cargados = ImportaCodigos(*s.Dat, origen, progreso, "Cargando códigos " + Familia8(s));
        }
        // The open document is saved straight after the import.
        m.GuardarArchivoGrafico(true);
        m.PBarFinal();
        Y();
    } catch (const std::exception& e) {
        // On any failure the progress bar is closed, the graphic window's command is cancelled and
        // the error is shown; the current-code update is skipped.
        m.PBarFinal();
        if (MotorZorvi* g = m.Grafica()) g->Cancela();
        m.EBarMensajeDefecto();
        avisos().Mensaje(TextoErrorDe(e), vbCritical, titulo);
        return;
    }
    // A seed import is silent; only a file the user picked reports how many codes were loaded.
    if (!UsarSemilla) {
        avisos().Mensaje("Cargados " + std::to_string(cargados) + " códigos.", vbOKOnly, titulo);
        Y();
    }
    if (m.TextEstaVisible()) m.MostrarInfoGeneral();
    m.EBarMensajeDefecto();
    if (MotorZorvi* g = m.Grafica()) g->Cancela();
    m.CargarCodigoActual();
    m.SituarCodigoActual(true, true);
}

void RegistraComandosArchivo(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m) {
    using K = ClaseComando;
    // Lugar orders entries under the same Padre. For example, Nuevo at 10 comes before Abrir at
    // 20.
    t.Registra({.Nombre = "mnuArchivo", .Lugar = 10, .Texto = "&Archivo", .Clase = K::Menu});
    t.Registra({.Nombre = "mnuArchivoNuevo",
                .Padre = "mnuArchivo",
                .Lugar = 10,
                .Texto = "&Nuevo...",
                .Claves = {"New"},
                .Accion = [&s, &m] { NuevoArchivoGrafico(s, m); }});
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
                .Accion = [&s, &m] { mnuArchivoGuardar_Click(s, m); }});
    t.Registra({.Nombre = "mnuArchivoCerrar", .Padre = "mnuArchivo", .Lugar = 40, .Texto = "&Cerrar", .Accion = [&s, &m] {
                    mnuArchivoCerrar_Click(s, m);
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
                .Accion = [&s, &m] { mnuArchivoImportarCodigosSelvatro_Click(s, m); }});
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
                .Accion = [&s, &m] { mnuArchivoPrint_Click(s, m); }});
    // The fourth separator and the three recent-file entries start hidden and with no text; each
    // entry's number picks its Recientes slot.
    t.Registra(
        {.Nombre = "mnuArchivoBar3", .Padre = "mnuArchivo", .Lugar = 110, .Clase = K::Separador, .Visible = false});
    t.Registra({.Nombre = "mnuArchivoMRU1",
                .Padre = "mnuArchivo",
                .Lugar = 120,
                .Texto = "",
                .Accion = [&s, &m] { mnuArchivoMRU_Click(s, m, 1); },
                .Visible = false});
    t.Registra({.Nombre = "mnuArchivoMRU2",
                .Padre = "mnuArchivo",
                .Lugar = 130,
                .Texto = "",
                .Accion = [&s, &m] { mnuArchivoMRU_Click(s, m, 2); },
                .Visible = false});
    t.Registra({.Nombre = "mnuArchivoMRU3",
                .Padre = "mnuArchivo",
                .Lugar = 140,
                .Texto = "",
                .Accion = [&s, &m] { mnuArchivoMRU_Click(s, m, 3); },
                .Visible = false});
    t.Registra({.Nombre = "mnuArchivoBar4", .Padre = "mnuArchivo", .Lugar = 150, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuArchivoSalir", .Padre = "mnuArchivo", .Lugar = 160, .Texto = "&Salir", .Accion = [&m] {
                    m.Salir();
                }});
}
