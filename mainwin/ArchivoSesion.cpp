/*
 * Runs the graphic file's session steps: choosing a file through EligeArchivoDialogo with a check
 * that completes the extension and refuses bad names, opening, saving with a retry under a new
 * name, and the document's side of closing and exit. Opening reads the header with a separate
 * clDat before the current file is closed, then settles read-only mode and the background image
 * before MarcoPrincipal::AbrirArchivo gets the DatINI. State is shared through SesionPrincipal:
 * Dat and the other documents, ModoSoloConsulta, Rutas, Recientes and Estado. CargarImagenFondo
 * wires the frame into EntornoImagenFondo's callbacks before handing off to the global
 * CargarImagenFondo.
 */
#include "mainwin/ArchivoSesion.h"

#include "core/base/EleccionArchivo.h"
#include "core/base/ErrorSistema.h"
#include "core/base/RegistroVentanas.h"
#include "core/documento/LectorSLV.h"
#include "core/estado/PuntosReferencia.h"
#include "graphic/MotorZorvi.h"
#include "mainwin/ArchivoGrafico.h"
#include "mainwin/ImagenFondo.h"
#include "mainwin/SesionPrincipal.h"
#include "mainwin/ordenes/Ordenes.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"

namespace {

// Line break used inside every message text built here.
constexpr const char* CRLF = "\r\n";

// The family text cut by SubcadenaCaracteres to its first 8 characters, for dialog titles and
// filters.
std::string Familia8(const std::string& familia) { return SubcadenaCaracteres(familia, 0, 8); }

// A single "description|pattern" pair, so the dialog lists only .slv files.
std::string FiltroGrafico(const std::string& familia) {
    return "Archivos Gráficos " + Familia8(familia) + " (*.slv)|*.slv";
}

// The name the dialog gives back, with the default extension when its file
// name has none (as the dialog itself completes a typed name).
std::string ConExtension(const std::string& nombre, const std::string& ext) {
    // A blank name comes back unchanged, so the name check reports it as it is.
    if (defGeneral::QuitaBlancos(nombre).empty()) return nombre;
    // Only the part after the last slash or backslash is searched for a dot, so a dot in a folder
    // still gets the extension: "a.b/plano" becomes "a.b/plano.slv".
    const std::size_t barra = nombre.find_last_of("/\\");
    const std::string archivo = barra == std::string::npos ? nombre : nombre.substr(barra + 1);
    return archivo.find('.') == std::string::npos ? nombre + "." + ext : nombre;
}

}  // namespace

void DialogoAbrirArchivo(const SesionPrincipal& s, const std::string& titulo, std::string& Ruta, bool& SoloLectura,
                         bool& Cancelado, const std::string& TituloDialogo) {
    sistema().ProcesaEventos();
    Ruta.clear();
    SoloLectura = false;
    EleccionArchivo e;
    // An empty TituloDialogo gives the default "ABRIR" title with the family.
    e.dialogo.titulo = TituloDialogo.empty() ? "ABRIR Archivo Gráfico " + Familia8(s.TextoFamilia) : TituloDialogo;
    e.dialogo.filtro = FiltroGrafico(s.TextoFamilia);
    e.dialogo.carpetaInicial = defGeneral::QuitaBarraFinal(s.Rutas.PathDatGraf);
    e.dialogo.mostrarSoloLectura = true;
    e.titulo = titulo;
    // The check completes the name in place, so the path the dialog returns carries ".slv"; an
    // empty AvisoEleccion accepts it, and a missing file gets an extra line asking for an existing
    // one.
    e.comprueba = [](std::string& nombre) {
        nombre = ConExtension(nombre, "slv");
        const NombreElegido n = CompruebaAbrir(nombre, {"slv"});
        if (n == NombreElegido::Valido) return AvisoEleccion{};
        return AvisoEleccion{n == NombreElegido::NoExiste
                                 ? MensajeNombre(n, nombre) + CRLF + "Debe seleccionar un Archivo Gráfico existente."
                                 : MensajeNombre(n, nombre)};
    };
    // SoloLectura is passed by pointer so the dialog can report its read-only box.
    Ruta = EligeArchivoDialogo(e, Cancelado, &SoloLectura);
}

void DialogoNuevoArchivo(const SesionPrincipal& s, const std::string& titulo, const std::string& actual,
                         std::string& Ruta, bool& Cancelado) {
    sistema().ProcesaEventos();
    EleccionArchivo e;
    e.dialogo.titulo = "NUEVO Archivo Gráfico " + Familia8(s.TextoFamilia);
    e.dialogo.filtro = FiltroGrafico(s.TextoFamilia);
    e.dialogo.carpetaInicial = defGeneral::QuitaBarraFinal(s.Rutas.PathDatGraf);
    e.dialogo.extensionDefecto = "slv";
    // The name of a new file, in the dialog that names new files: the checks
    // below refuse an existing one with their own question.
    e.dialogo.confirmaReemplazo = false;
    e.guardar = true;
    e.titulo = titulo;
    // The check sees `actual` by reference, so CompruebaNuevo can refuse the name of the file
    // shown while the dialog runs.
    e.comprueba = [&actual](std::string& nombre) {
        nombre = ConExtension(nombre, "slv");
        const NombreElegido n = CompruebaNuevo(nombre, actual);
        return n == NombreElegido::Valido ? AvisoEleccion{} : AvisoEleccion{MensajeNombre(n, nombre)};
    };
    Ruta = EligeArchivoDialogo(e, Cancelado);
}

// ---- Opening ----

void AbrirArchivoGrafico(SesionPrincipal& s, MarcoPrincipal& m, const std::string& Ruta, bool CambiarImagen) {
    // The caption is read once and titles every message below.
    const std::string titulo = m.Titulo();
    m.AnularComun();
    m.AnularComun();
    // imagenCargada tells AbrirArchivo whether a new background image was placed;
    // soloLecturaMarcada comes from the dialog's read-only box.
    bool imagenCargada = false, soloLecturaMarcada = false, cancelado = false;
    std::string ruta = Ruta;
    // With no path given the dialog asks; a cancel returns with the current file untouched.
    if (ruta.empty()) {
        DialogoAbrirArchivo(s, titulo, ruta, soloLecturaMarcada, cancelado, "");
        if (cancelado) return;
    }
    DatINI datos;
    std::int16_t estado = 0;
    // The header is read by a separate clDat into datos, so the open document is not touched;
    // estado 1 means a read-only file and 2 a writable one.
    try {
        clDat prueba;
        prueba.LeeCabeceraArchivo(ruta, s.TextoFamilia, datos, estado);
    } catch (const ErrorSistema&) {
        // Any exception counts as a bad header; only non-ErrorSistema ones get the
        // unexpected-error notice first.
        estado = -1;
    } catch (...) {
        AvisaErrorInesperado(titulo);
        estado = -1;
    }
    if (estado != 1 && estado != 2) {
        // The file that is open stays open.
        avisos().Mensaje(MensajeArchivoNoValido(ruta, s.TextoFamilia), vbExclamation, titulo);
        return;
    }
    try {
        // A false result from closing the current file ends the open here.
        if (!m.CerrarArchivoGrafico()) return;
        // The read-only box turns the whole session to SOLO CONSULTA, not just this file.
        if (soloLecturaMarcada && !s.ModoSoloConsulta) {
            avisos().Mensaje(std::string("Activó la opción: Abrir como sólo lectura.") + CRLF +
                                 "La aplicación continua en modo SOLO CONSULTA." + CRLF + "Los cambios NO serán guardados.",
                             vbInformation, titulo);
            s.ModoSoloConsulta = true;
        }
        // For a read-only file, Cancel returns with the previous file already closed above.
        if (estado == 1 && !s.ModoSoloConsulta) {
            if (avisos().Mensaje(ruta + " es un archivo de sólo lectura o" + CRLF +
                                     "está abierto para escritura por otro usuario." + CRLF +
                                     "La aplicación continua en modo SOLO CONSULTA." + CRLF +
                                     "Los cambios NO serán guardados.",
                                 vbOKCancel + vbInformation, titulo) != vbOK)
                return;
            s.ModoSoloConsulta = true;
        }
        // In read-only mode no new image is ever asked for.
        if (s.ModoSoloConsulta) CambiarImagen = false;
        const auto abrir = [&](bool nueva) {
            // SoloConsulta is stored as -1 for read-only and 0 otherwise.
            datos.SoloConsulta = s.ModoSoloConsulta ? -1 : 0;
            m.AbrirArchivo(datos, nueva);
        };
        // For a file with an image (ModoAjuste 1) there are three cases: the image is missing or a
        // change was asked, the coordinates are not adjusted (bit 0 of Banderas clear), or it
        // opens as it is.
        if (datos.ModoAjuste == 1) {
            // The image name comes from the file: it must lie inside the image folder.
            const std::string completa = RutaEnCarpeta(s.Rutas.PathDatImag, datos.ArchivoImagenFondo);
            if (CambiarImagen || completa.empty() || !defGeneral::ExisteArchivo(completa)) {
                const std::string sufijo =
                    s.ModoSoloConsulta ? std::string(CRLF) + "Se continúa sin imagen de Fondo." : std::string();
                // The not-found message is skipped when a change was asked, as the image then is
                // not missing.
                if (!CambiarImagen)
                    avisos().Mensaje(std::string("No se encontró la imagen de Fondo en pantalla.") + CRLF +
                                         s.Rutas.PathDatImag + datos.ArchivoImagenFondo + sufijo,
                                     vbExclamation, titulo);
                // Read-only mode cannot choose an image, so the file opens with ModoAjuste 0.
                if (s.ModoSoloConsulta) {
                    datos.ModoAjuste = 0;
                    abrir(false);
                    return;
                }
                bool cancel = false;
                // Elegir true asks for a new image; a load counts only if ModoAjuste is still
                // non-zero afterwards.
                CargarImagenFondo(s, m, datos, cancel, false, true);
                if (datos.ModoAjuste != 0) imagenCargada = true;
                // On cancel the file opens with the image name, background colour and first
                // rotation angle zeroed.
                if (cancel) {
                    datos.ArchivoImagenFondo.clear();
                    datos.ColorFondo = 0;
                    datos.AnguloGiro[0] = 0;
                    abrir(false);
                    return;
                }
            } else if ((datos.Banderas & 1) == 0) {
                if (s.ModoSoloConsulta) {
                    avisos().Mensaje(std::string("No está hecho el ajuste de coordenadas.") + CRLF +
                                         "Se continúa sin imagen de Fondo.",
                                     vbExclamation, titulo);
                    datos.ModoAjuste = 0;
                    abrir(false);
                    return;
                }
                bool cancel = false;
                // Elegir false: the current image is kept and only placed.
                CargarImagenFondo(s, m, datos, cancel, false, false);
                if (datos.ModoAjuste != 0) imagenCargada = true;
            }
        } else if (CambiarImagen) {
            bool cancel = false;
            CargarImagenFondo(s, m, datos, cancel, false, true);
            if (datos.ModoAjuste != 0) imagenCargada = true;
        }
        abrir(imagenCargada);
    } catch (const std::exception& e) {
        // Any std::exception from closing or opening goes to the frame's own VuelveSinArchivo.
        m.VuelveSinArchivo(e);
    }
}

void VuelveSinArchivo(SesionPrincipal& s, MarcoPrincipal& m, const std::exception& e) {
    avisos().Mensaje(TextoErrorDe(e), vbCritical, m.Titulo());
    LiberaDocumentos(s);
    // A fresh empty document replaces the released ones, so s.Dat is set again before the frame is
    // closed.
    s.Dat = std::make_unique<clDat>();
    s.Dat->FijaOcultaUrbana(false);
    s.Dat->FijaOcultaRustica(false);
    m.CerrarArchivoGrafico();
}

void IniciaDocumento(SesionPrincipal& s, DatINI& Datos, bool ImagenNueva) {
    // Firma and CarpetaImagenes are written into Datos before Inicio reads it.
    Datos.Firma = s.TextoFamilia;
    Datos.CarpetaImagenes = s.Rutas.PathDatImag;
    s.Dat->Inicio(Datos, s.Gm.get(), "");
    // The georeference is stored only for a newly chosen image on an adjusted file.
    if (ImagenNueva && Datos.ModoAjuste == 1) s.Dat->FijaParametrosGeo(1, Datos);
    s.EstiloMUC = s.Dat->EstiloInicial();
    // Only 22, 33, 44, 55 and 66 are kept; any other value, e.g. 35, becomes 44.
    if (s.EstiloMUC != 22 && s.EstiloMUC != 33 && s.EstiloMUC != 44 && s.EstiloMUC != 55 && s.EstiloMUC != 66)
        s.EstiloMUC = 44;
    // Read-only mode is taken back from the document, which may differ from what the open asked.
    s.ModoSoloConsulta = s.Dat->SoloConsulta();
    s.CodigoActual.clear();
}

void DocumentoAbierto(SesionPrincipal& s, MarcoPrincipal& m) {
    // The name is trimmed of blanks before it goes first in the recent files.
    RecienteAbierto(s.Recientes, defGeneral::QuitaBlancos(s.Dat->NombreArchivo()));
    m.MuestraRecientes();
}

void MostrarInfoGeneral(SesionPrincipal& s, MarcoPrincipal& m) {
    // Without a document only a beep.
    if (!s.HayArchivo()) {
        avisos().Pitido();
        return;
    }
    // TextNuevo shows the window; then its own font, which the detailed
    // report may have changed.
    m.TextNuevo(s.Dat->Info());
    m.TextFont("", 0, false);
    m.TextInicio();
    Y();
}


bool GuardarArchivoGrafico(SesionPrincipal& s, MarcoPrincipal& m, bool Bloquear) {
    if (!s.HayArchivo()) return true;
    const std::string titulo = m.Titulo();
    // The status text shown before is restored at the end and after each failed attempt.
    const std::string textoAnterior = m.EBarMensajeActual();
    Reloj reloj(m);
    m.EBarMensaje("Guardando...");
    bool guardado = true;
    // While Dat reports Guardando, nothing is written and the result stays true.
    if (!s.Dat->Guardando()) {
        bool forzarBloqueo = false;
        bool otroLugar = false;  // the document went to another file
        // Each pass tries one save: success leaves the loop, failure asks for another place, and a
        // cancel ends it unsaved.
        for (;;) {
            m.EBarMensaje("Guardando...");
            // The frame is blocked only during the write and unblocked on both outcomes.
            m.BloqueaMarco(true);
            std::int32_t numero = 0;
            std::string descripcion;
            try {
                s.Dat->GuardaSiModificado(Bloquear, forzarBloqueo);
                m.BloqueaMarco(false);
                break;
            } catch (const ErrorSistema& e) {
                // Only ErrorSistema gives a number; other exceptions show "Error: 0." with their
                // what() text.
                numero = e.Numero();
                descripcion = e.Descripcion();
            } catch (const std::exception& e) {
                descripcion = e.what();
            }
            m.BloqueaMarco(false);
            m.EBarMensaje(textoAnterior);
            const std::string pregunta = "Error: " + std::to_string(numero) + ". " + descripcion + "." + CRLF +
                                         "No se pudo guardar " + s.Dat->NombreArchivo() + "." + CRLF + CRLF +
                                         "¿Desea intentarlo en otro lugar?";
            std::string nueva;
            bool cancelado = true;
            // The dialog opens only on Yes; cancelado starts true, so No ends like a cancelled
            // dialog. The current name is refused only when the frame has its graphic window.
            if (avisos().Mensaje(pregunta, vbYesNo + vbCritical, titulo) == vbYes) DialogoNuevoArchivo(s, titulo, m.Grafica() ? s.Dat->NombreArchivo() : std::string(), nueva, cancelado);
            if (cancelado) {
                // The document stays modified, with its name and its undo list.
                guardado = false;
                break;
            }
            // The file whose write failed is kept as it is, and locked until
            // the save in the other place goes through.
            otroLugar = true;
            s.Dat->FijaNombreArchivo(nueva);
            forzarBloqueo = true;
        }
        // The recent files change only when the document was saved under a new name.
        if (guardado && otroLugar) {
            RecienteGuardado(s.Recientes, s.Dat->NombreArchivo());
            m.MuestraRecientes();
        }
        if (guardado) {
            // After a save the undo list starts again; in visualization mode undo is then switched
            // off.
            s.Dat->IniciaDeshacer();
            if (s.ModoVisualizacion) s.Dat->FijaDeshacer(false);
        }
    }
    m.EBarMensaje(textoAnterior);
    Y();
    Y();
    return guardado;
}


void CargarImagenFondo(SesionPrincipal& s, MarcoPrincipal& m, DatINI& Datos, bool& Cancelado, bool Preguntar,
                       bool Elegir) {
    EntornoImagenFondo e;
    e.PathDatImag = s.Rutas.PathDatImag;
    e.Titulo = m.Titulo();
    // An empty path from the open dialog counts as a cancel.
    e.AbrirImagen = [&s](bool& cancelado) {
        DialogoArchivo d;
        d.titulo = "Imagen de Fondo en pantalla";
        d.filtro = "Imágenes|*.bmp;*.jpg|Todos los archivos|*.*";
        d.carpetaInicial = s.Rutas.PathDatImag;
        const std::string ruta = avisos().AbrirArchivo(d);
        cancelado = ruta.empty();
        return ruta;
    };
    // Captured by value before placement, so the wait's condition is false only when a file was
    // open at the start and is gone now.
    const bool habiaArchivo = s.HayArchivo();
    e.ColocacionManual = [&s, &m, habiaArchivo](DatINI& d) {
        try {
            // The drawing state is copied from the graphic engine when there is one, then its
            // reference points are written to the user file; an ErrorSistema is ignored so
            // placement goes on.
            if (MotorZorvi* g = m.Grafica()) s.Estado = g->valEstado();
            ::GuardarPuntosRef(s.Estado.PuntosRef);
        } catch (const ErrorSistema&) {
        } catch (...) {
            AvisaErrorInesperado(m.Titulo());
        }
        m.EBarMensaje("Puntos de referencia para el ajuste de la imagen de Fondo en pantalla");
        // EsperaRaster is true only while the reference points are awaited.
        s.EsperaRaster = true;
        // A beep when the wait returns false and the frmVondRaster window is not registered.
        if (!m.EsperaPuntosReferencia(d, [&s, habiaArchivo] { return !habiaArchivo || s.HayArchivo(); }) &&
            !Ventanas::Registrada(Ventanas::frmVondRaster))
            avisos().Pitido();
        s.EsperaRaster = false;
        m.EBarMensajeDefecto();
    };
    ::CargarImagenFondo(Datos, Cancelado, Preguntar, Elegir, e);
}

// ---- Closing ----

bool GuardaAlCerrar(SesionPrincipal& s, MarcoPrincipal& m) {
    // The reference image's settings go into the document before the save below, so they are saved
    // with it.
    if (m.Grafica() && s.HayArchivo() && s.Estado.IDRefActiva) {
        Reloj reloj(m);
        try {
            s.Dat->FijaImagenReferencia(s.Estado.IDRefModoVis, s.Estado.IDRefArchivo, s.Estado.IDRefDX,
                                        s.Estado.IDRefDY);
        } catch (const ErrorSistema&) {
        } catch (...) {
            AvisaErrorInesperado(m.Titulo());
        }
    }
    // True without a document or after a good save; otherwise the user decides.
    if (!s.HayArchivo() || GuardarArchivoGrafico(s, m, false)) return true;
    // The changes would be lost with the document: the user decides.
    return avisos().Mensaje("¿Desea cerrar sin guardar los cambios?", vbYesNo + vbQuestion, m.Titulo()) == vbYes;
}

void LiberaDocumentos(SesionPrincipal& s) {
    // All four documents are null afterwards.
    s.Dat.reset();
    s.DatRef.reset();
    s.DatCaratula.reset();
    s.DatAux.reset();
}

bool PreguntaSalir(SesionPrincipal& s, MarcoPrincipal& m) {
    // While starting, exit is refused silently; while closing, with a beep.
    if (s.Arrancando) return false;
    if (s.Cerrando) {
        avisos().Pitido();
        return false;
    }
    return avisos().Mensaje("¿Realmente desea salir de " + s.TituloAplicacion + "?", vbYesNo + vbQuestion,
                            m.Titulo()) == vbYes;
}
