/*
 * Runs one plot of an open document on the paper pen, and picks a graphic file on disk to plot.
 * EjecutarTrazado refuses a document that is not initialised or settings without limits, then asks
 * its question. It marks the window as printing and starts the pen in the settings' orientation.
 * It stores the settings if asked, attaches the background picture when wanted, and either plots
 * and ends the printed document or discards it. Each printing step goes through Paso, so a failed
 * step shows its error and the run goes on. AbrirArchivoDisco chains the file dialog, a header
 * read through a temporary document and the background checks into a read-only descriptor.
 */
#include "plot/EjecucionTrazado.h"

#include "core/base/ErrorInesperado.h"
#include "core/base/EleccionArchivo.h"
#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/plumas/clPlot.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "plot/DatosTrazado.h"

namespace trazado {

namespace {

// Line break used inside the multi-line message texts below.
constexpr const char* CRLF = "\r\n";

// One step of the printing phase: the system's error is shown and the run
// goes on; false when the step failed.
template <class F>
bool Paso(const std::string& titulo, F&& f) {
    // Every exception is caught: a system error shows its own message, anything else the generic
    // unexpected-error notice. In both cases the result is false and the caller decides whether to
    // go on.
    try {
        f();
        return true;
    } catch (const ErrorSistema& e) {
        MensajeError(e, titulo);
    } catch (...) {
        AvisaErrorInesperado(titulo);
    }
    return false;
}

// A caption shorter than eight characters comes back whole, because substr from position 0 never
// throws.
std::string Primeros8(const std::string& t) { return t.substr(0, 8); }

}  // namespace

void MensajeError(const ErrorSistema& e, const std::string& titulo) {
    avisos().Mensaje(TextoErrorVentana(e), vbOKOnly + vbCritical, titulo);
}

// An empty path is rejected before the existence test. A picture under 2 in either dimension
// counts as missing, just like one that cannot be loaded.
PtrImagen CargarPicFondo(const std::string& ruta) {
    if (ruta.empty() || !defGeneral::ExisteArchivo(ruta)) return nullptr;
    PtrImagen pic = cargadorImagenes().Carga(ruta);
    if (!pic || pic->AnchoHimetric() < 2 || pic->AltoHimetric() < 2) return nullptr;
    return pic;
}

FinTrazado EjecutarTrazado(clDat& dat, clPlot& plot, BloqueParametrosGraf& p, const std::string& carpetaImagenes,
                           VentanaTrazado& v) {
    // The title starts as "Imprimir" and becomes "Imprimiendo <name>" once the question is
    // answered.
    std::string titulo = "Imprimir";
    v.ProcesaEventos();
    // A document that failed to open, or settings without limits, print
    // nothing: not even a blank sheet with its caption.
    if (!dat.Inicializado()) {
        MensajeError(ErrorSistema(BaseError + 51500, "No Inicializado (clDat)"), titulo);
        return FinTrazado::SinDocumento;
    }
    if (!HayLimites(p)) {
        MensajeError(ErrorSistema(BaseError + 51520, "No hay datos de trazado (clDat)"), titulo);
        return FinTrazado::SinLimites;
    }
    const std::string nombre = dat.NombreArchivo();
    const bool soloConsulta = dat.SoloConsulta();
    bool guardar = false;
    // A read-only document is only asked OK or Cancel and is never stored. Otherwise Yes stores
    // and prints, and No only prints.
    if (soloConsulta) {
        if (avisos().Mensaje("Imprimir " + nombre, vbOKCancel, titulo) != vbOK) return FinTrazado::Cancelado;
    } else {
        const int r = avisos().Mensaje(std::string("¿Desea guardar los valores del trazado?") + CRLF +
                                           " Si: Los guarda e imprime." + CRLF + " No: Sólo imprime.",
                                       vbYesNoCancel + vbQuestion, titulo);
        // Any answer but Yes or No, including a closed box, ends the run with nothing printed.
        if (r != vbYes && r != vbNo) return FinTrazado::Cancelado;
        guardar = r == vbYes;
    }
    titulo = "Imprimiendo " + nombre;
    v.Imprimiendo(true, titulo);
    v.ProcesaEventos();

    // The outcome stays Impreso unless the background question gives the plot up; failures of
    // later steps do not change it.
    FinTrazado fin = FinTrazado::Impreso;
    bool iniciada = false;
    // If Inicio throws, iniciada stays false and the run stops below as if the printer had
    // refused.
    Paso(titulo, [&] { iniciada = plot.Inicio(p.Orientacion, 1, 1.0, 1.0, 0.0, 2.0); });
    if (!iniciada) {
        const Impresora* imp = plot.ImpresoraActual();
        avisos().Mensaje("No se pudo inicializar la impresora " + (imp ? imp->Nombre() : std::string()),
                         vbOKOnly + vbCritical, titulo);
        // The window gets its caption and "&Cerrar" back before leaving.
        v.Imprimiendo(false, "Imprimir");
        return FinTrazado::SinImpresora;
    }
    v.ProcesaEventos();
    // Settings are stored only after the pen has started, so a printer that cannot start leaves
    // the stored record untouched.
    if (!soloConsulta && guardar) Paso(titulo, [&] { dat.FijaBloqueParametros(p); });
    v.ProcesaEventos();

    bool seguir = true;
    // The picture is loaded only while the document has none attached; once attached, later runs
    // reuse it.
    if (p.Fondo && !dat.ImagenFondoTrazado()) {
        std::string imagen;
        Paso(titulo, [&] { imagen = dat.ImagenFondo(); });
        PtrImagen pic;
        // The stored name is looked for inside the image folder only.
        Paso(titulo, [&] { pic = CargarPicFondo(RutaEnCarpeta(carpetaImagenes, defGeneral::QuitaBlancos(imagen))); });
        if (pic) {
            dat.FijaImagenFondoTrazado(pic);
        } else {
            // The message shows the folder joined to the stored name as it is, not the trimmed
            // path that was looked for.
            seguir = avisos().Mensaje("No se puede dibujar la imagen de fondo " + carpetaImagenes + imagen + CRLF +
                                          "¿Desea seguir con el trazado?",
                                      vbYesNo + vbExclamation, titulo) == vbYes;
        }
    }
    if (seguir) {
        v.ProcesaEventos();
        // Marco is zeroed in the caller's record itself, so the record the dialog keeps also has
        // it at 0 after the run.
        p.Marco = 0;
        Paso(titulo, [&] { dat.TrazaGrafico(plot, p); });
        Paso(titulo, [&] { plot.DibujaCopyRight(p.XPie, p.YPie, 1.75, 0, -1); });
        Paso(titulo, [&] { plot.FinalDocumento(); });
    } else {
        // The started document is discarded so the printer puts out nothing.
        Paso(titulo, [&] { plot.AnularDocumento(); });
        fin = FinTrazado::Anulado;
    }
    // The window is restored on every path that reached printing, whatever the steps returned.
    v.ProcesaEventos();
    v.Imprimiendo(false, "Imprimir");
    v.ProcesaEventos();
    return fin;
}

std::string ElegirArchivoGrafico(const std::string& copyRight, const std::string& carpetaDatGraf,
                                 const std::string& titulo, bool& cancelado) {
    // The first eight characters of the caption name the family in the dialog title and in the
    // filter.
    const std::string familia = Primeros8(copyRight);
    EleccionArchivo e;
    e.dialogo.titulo = "ABRIR Archivo Gráfico " + familia;
    e.dialogo.filtro = "Archivos Gráficos " + familia + " (*.slv)|*.slv";
    e.dialogo.carpetaInicial = defGeneral::QuitaBarraFinal(carpetaDatGraf);
    e.dialogo.extensionDefecto = "slv";
    e.dialogo.modo = ModoArchivo::Existente;
    e.titulo = titulo;
    // A file of another kind is refused when its header is read.
    e.comprueba = [](std::string& ruta) {
        // Only the extension slv is accepted. A name that does not exist gets an extra line asking
        // for an existing file, and an empty notice means the name is accepted.
        const defGeneral::NombreElegido n = defGeneral::CompruebaAbrir(ruta, {"slv"});
        if (n == defGeneral::NombreElegido::Valido) return AvisoEleccion{};
        std::string texto = defGeneral::MensajeNombre(n, ruta);
        if (n == defGeneral::NombreElegido::NoExiste)
            texto += std::string(CRLF) + "Debe seleccionar un Archivo Gráfico existente.";
        return AvisoEleccion{texto};
    };
    return EligeArchivoDialogo(e, cancelado);
}

std::optional<DatINI> AbrirArchivoDisco(const std::string& copyRight, const std::string& carpetaDatGraf,
                                        const std::string& carpetaImagenes, const std::string& titulo,
                                        bool& cancelado) {
    // cancelado is reset first, so it is true only when the file dialog itself was given up.
    cancelado = false;
    const std::string ruta = ElegirArchivoGrafico(copyRight, carpetaDatGraf, titulo, cancelado);
    if (cancelado) return std::nullopt;
    DatINI d;
    // estado starts at -1, so a header read that throws counts as an invalid file. Only the states
    // 1 and 2 are accepted.
    std::int16_t estado = -1;
    PasoProtegido([&] {
        // The temporary document is used only to read the header and is destroyed inside the step.
        clDat temporal;
        temporal.LeeCabeceraArchivo(ruta, copyRight, d, estado);
    });
    if (estado != 1 && estado != 2) {
        avisos().Mensaje(std::string("Archivo gráfico no válido o está bloqueado por otro usuario.") + CRLF + ruta,
                         vbOKOnly + vbExclamation, titulo);
        return std::nullopt;
    }
    // A header that asks for the background adjustment keeps it only when the image exists inside
    // the image folder and the lowest bit of Banderas is set. Otherwise the operator is told,
    // ModoAjuste becomes 0, and the file still opens.
    if (d.ModoAjuste == 1) {
        // The joined path is only shown in the warning; the trimmed path checked inside the folder
        // may come back empty, which counts as missing.
        const std::string imagen = carpetaImagenes + d.ArchivoImagenFondo;
        const std::string dentro = RutaEnCarpeta(carpetaImagenes, defGeneral::QuitaBlancos(d.ArchivoImagenFondo));
        if (dentro.empty() || !defGeneral::ExisteArchivo(dentro)) {
            avisos().Mensaje(std::string("No se encontró la imagen de Fondo en pantalla.") + CRLF + imagen,
                             vbOKOnly + vbExclamation, titulo);
            d.ModoAjuste = 0;
        } else if (!(d.Banderas & 1)) {
            avisos().Mensaje("No está hecho el ajuste de coordenadas.", vbOKOnly + vbExclamation, titulo);
            d.ModoAjuste = 0;
        }
    }
    // A file chosen on disk is only read: never locked, never saved here.
    d.SoloConsulta = -1;
    // The folder and the chosen path go into the descriptor that opens the document.
    d.CarpetaImagenes = carpetaImagenes;
    d.ArchivoGrafico = ruta;
    return d;
}

}  // namespace trazado
