// The handlers of the graphic window's events (the window's listener), the element
// image window, and printing with the printer set-up.
#include "mainwin/ordenes/ComandosCodigos.h"
#include "mainwin/ventanas/frmVondMain.h"
#include "mainwin/ventanas/frmVondMain_propio.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>

#include "plot/DialogoTrazado.h"
#include "core/base/EleccionArchivo.h"
#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/estado/PuntosReferencia.h"
#include "mainwin/ArchivoGrafico.h"
#include "mainwin/ArchivoSesion.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"
#include "raster/ConversionGeo.h"

namespace {
// Used where a chooser warning needs a second line, so the two lines show as separate lines in the
// message.
constexpr const char* CRLF = "\r\n";
}  // namespace

// ---- Events of the graphic window ----

bool frmVondMain::eventFilter(QObject* objeto, QEvent* e) {
    // Mouse moves are forwarded to the graphic engine only while the graphic window exists. An
    // ErrorSistema is swallowed silently, and any other exception is reported under the window
    // title.
    if (e->type() == QEvent::MouseMove && hijas_.fGraf) {
        try {
            hijas_.fGraf->Motor().ExteriorMouseMove();
        } catch (const ErrorSistema&) {
        } catch (...) {
            AvisaErrorInesperado(windowTitle().toStdString());
        }
    }
    // The event always goes on to the base filter, so the engine sees mouse moves without taking
    // them from any other widget.
    return QMainWindow::eventFilter(objeto, e);
}

void frmVondMain::Arrange(std::int16_t Tipo) {
    switch (Tipo) {
        case 0: controles_.mdiArea->cascadeSubWindows(); break;
        case 1: Mosaico(false); break;
        case 2: Mosaico(true); break;
        case 4:
            // Case 4 does nothing when there is no graphic window, when it has no frame, or when
            // its frame is already maximized. Otherwise the active subwindow is maximized, and
            // that may be a window other than the graphic one.
            if (!hijas_.fGraf || !hijas_.fGraf->parentWidget() || hijas_.fGraf->parentWidget()->isMaximized()) break;
            if (QMdiSubWindow* activa = controles_.mdiArea->activeSubWindow()) activa->showMaximized();
            break;
        default: break;
    }
}

void OyentePrincipal::NuevaImagen(const std::string& NImagen) {
    const std::string nombre = defGeneral::QuitaBlancos(NImagen);
    // An empty or all-blank name drops the current image instead of keeping the old one.
    if (nombre.empty()) {
        m_.QuitarImagen();
        return;
    }
    // The name comes from the file: it must lie inside the image folder.
    const std::string ruta = RutaEnCarpeta(m_.Sesion().Rutas.PathDatImag, nombre);
    // A name that resolves outside the image folder gives an empty path. That case, like a missing
    // file, clears the image.
    if (ruta.empty() || !defGeneral::ExisteArchivo(ruta)) {
        m_.QuitarImagen();
        return;
    }
    const std::string antes = m_.Sesion().ImagenActual;
    m_.Sesion().ImagenPedida = ruta;
    m_.FijarImagen(ruta);
    // The shown window reloads only when the path really changed, compared without case. So
    // "A.BMP" after "a.bmp" reloads nothing, and a hidden image window is never opened here.
    if (defGeneral::Minusculas(ruta) != defGeneral::Minusculas(antes) && m_.Hijas().fImag && m_.Hijas().fImag->isVisible()) m_.MostrarImagen(false);
}

void OyentePrincipal::PtsReferencia(std::int32_t Modo) {
    // Only mode 1 with an open file does anything. Every other mode is ignored.
    if (Modo != 1 || !m_.Sesion().HayArchivo()) return;
    DatINI d;
    m_.Sesion().Dat->DatosCabecera(d);
    bool cancelado = false;
    ::CargarImagenFondo(m_.Sesion(), m_, d, cancelado, false, false);
    // The file may have been closed while the reference points were asked.
    if (!m_.Sesion().HayArchivo()) return;
    m_.Sesion().Dat->FijaParametrosGeo(1, d);
}

void OyentePrincipal::SituarCodigo(const std::string& NCodigo) {
    // The current value is saved and GuardaCodigo is held at 1 through the positioning and both
    // event rounds, so anything run by those events also sees 1. The saved value is restored only
    // after that.
    const int guarda = m_.Sesion().GuardaCodigo;
    m_.Sesion().GuardaCodigo = 1;
    m_.Sesion().CodigoActual = NCodigo;
    m_.SituarCodigoActual(true, false);
    sistema().ProcesaEventos();
    sistema().ProcesaEventos();
    m_.Sesion().GuardaCodigo = guarda;
}

void OyentePrincipal::CambiarDbCodigo(const std::string& DbCodigo) {
    const int guarda = m_.Sesion().GuardaCodigo;
    m_.Sesion().GuardaCodigo = 1;
    m_.Sesion().CodigoActual = DbCodigo;
    // This matches SituarCodigo except that the second argument is true.
    m_.SituarCodigoActual(true, true);
    sistema().ProcesaEventos();
    sistema().ProcesaEventos();
    m_.Sesion().GuardaCodigo = guarda;
}

void OyentePrincipal::NuevoCalculoRefCat(std::int32_t Manzana, const std::string& Plano, bool EsDiseminado,
                                           const std::string& iRefCat, std::int16_t iEstilo) {
    // The call is ignored while an initialized document has a selection, or while in view mode, so
    // no remembered value changes.
    if ((m_.Sesion().Dat && m_.Sesion().Dat->Inicializado() && m_.Sesion().Dat->HaySeleccion()) || m_.Sesion().ModoVisualizacion) return;
    if (EsDiseminado) {
        // For scattered plots the block number is kept as a grid cell only when it fits in 0..99.
        // With Manzana 150 the previous cell stays.
        if (Manzana >= 0 && Manzana <= 99) m_.Sesion().ValAnt.Cuadricula = static_cast<std::int16_t>(Manzana);
    } else {
        m_.Sesion().ValAnt.Manzana = Manzana;
    }
    m_.Sesion().ValAnt.Plano = defGeneral::QuitaBlancos(Plano);
    const bool muc = iEstilo == 22 || iEstilo == 33 || iEstilo == 44 || iEstilo == 55 || iEstilo == 66;
    // The reference is kept only when it is 14 characters once trimmed and the style is one of the
    // five listed. With style 21 only the block and the plan are recorded.
    if (LongitudCaracteres(defGeneral::QuitaBlancos(iRefCat)) == 14 && muc) {
        m_.Sesion().ValAnt.RefCat = iRefCat;
        // Checked against the reference, with the style buttons in step.
        m_.CambiarEstiloMUC(iEstilo);
    }
}

void OyentePrincipal::PonerModoOrto(bool Modo) {
    if (!m_.Hijas().fGraf) return;
    // The session state is refreshed from the engine first, so the comparison and the type check
    // use the engine's current mode.
    m_.Sesion().Estado = m_.Hijas().fGraf->Motor().valEstado();
    if (Modo == m_.Sesion().Estado.ModoOrto) return;
    const std::int16_t t = m_.Sesion().Estado.TipoActual;
    if (t != 201 && t != 202 && t != 203 && t != 401) return;
    // Switched as the Dibujo menu's orthogonal mode does.
    m_.Comandos.EjecutaClave("Orto");
}

namespace {
// The code chooser, made once on `codigo` and kept (hidden, not closed,
// when it is answered) while the file is open; true when it was made now.
bool PreparaSelectorCodigos(frmVondMain& m, const std::string& codigo) {
    if (m.Hijas().fCodigo) return false;
    // The chooser is parented to the main window, so it is destroyed with it. Its events go to the
    // shared listener.
    m.Hijas().fCodigo = new frmCodNuevo(&m);
    m.Hijas().fCodigo->setObjectName("fCodigo");
    m.Hijas().fCodigo->valCopyRight(m.Sesion().TextoFamilia);
    m.Hijas().fCodigo->valPermanecer(true);
    m.Hijas().fCodigo->valCodigo(codigo);
    m.Hijas().fCodigo->valDat(m.Sesion().Dat.get());
    m.Hijas().fCodigo->setWindowIcon(m.windowIcon());
    m.Hijas().fCodigo->FijaEventos(&m.Oyente());
    return true;
}
}  // namespace

bool frmVondMain::EligeCodigo(std::string& codigo) {
    PreparaSelectorCodigos(*this, codigo);
    sistema().ProcesaEventos();
    sistema().ProcesaEventos();
    // The document and the code are handed over again on each call, because the chooser may have
    // been made earlier with other values.
    QPointer<frmCodNuevo> f = hijas_.fCodigo;
    f->valDat(sesion_.Dat.get());
    f->valCodigo(codigo);
    f->exec();
    // If the chooser was destroyed during exec, the guarded pointer is null. The method then
    // returns false and leaves codigo unchanged.
    if (!f) return false;
    codigo = f->valCodigo();
    return true;
}

void OyentePrincipal::CambiarEdCodigo(std::string& EdCodigo) {
    // A failing step is passed over.
    try {
        sistema().ProcesaEventos();
        sistema().ProcesaEventos();
        // The extra event rounds run only when the chooser was just created.
        if (PreparaSelectorCodigos(m_, EdCodigo)) {
            sistema().ProcesaEventos();
            sistema().ProcesaEventos();
        }
        m_.Hijas().fCodigo->valCodigo(EdCodigo);
        m_.Hijas().fCodigo->exec();  // ends when the chooser is hidden
        // The code is read back only if the chooser still exists after exec, so EdCodigo keeps its
        // value otherwise.
        if (m_.Hijas().fCodigo) EdCodigo = m_.Hijas().fCodigo->valCodigo();
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado(m_.windowTitle().toStdString());
    }
}

void OyentePrincipal::PedirCodigo() {
    // The request comes from inside a command of the graphic window: no error goes back there.
    try {
        mnuCodigosCambiar_Click(m_.Sesion(), m_);
    } catch (const ErrorSistema& e) {
        avisos().Mensaje(TextoErrorVentana(e), vbExclamation, m_.windowTitle().toStdString());
    } catch (const std::exception& e) {
        avisos().Mensaje(e.what(), vbExclamation, m_.windowTitle().toStdString());
    }
}

void OyentePrincipal::Ocultar() {
    // Hiding keeps the chooser alive so the next request reuses it.
    if (m_.Hijas().fCodigo) m_.Hijas().fCodigo->hide();
    m_.EBarMensajeDefecto();
}

// ---- Element image window ----

void frmVondMain::FijarImagen(const std::string& Ruta) {
    // This only records the path and enables the controls. Loading happens in MostrarImagen.
    sesion_.HayImagen = true;
    sesion_.ImagenActual = Ruta;
    if (hijas_.frmTexto) hijas_.frmTexto->valImagenEnabled(true);
    Entrada("mnuVerImagen")->setEnabled(true);
}

void OyentePrincipal::Texto_Imagen() {
    // The text window's image button: the picture of the last image element.
    if (!m_.Sesion().HayImagen) return;
    // The requested path replaces the current one only if that file still exists. Otherwise the
    // last path set is shown.
    if (defGeneral::ExisteArchivo(m_.Sesion().ImagenPedida)) m_.FijarImagen(m_.Sesion().ImagenPedida);
    m_.MostrarImagen(false);
}

void frmVondMain::QuitarImagen() {
    sesion_.HayImagen = false;
    sesion_.ImagenActual.clear();
    sesion_.ImagenPedida.clear();
    QAction* m = Entrada("mnuVerImagen");
    m->setChecked(false);
    m->setEnabled(false);
    if (hijas_.fImag) {
        QWidget* marco = hijas_.fImag->parentWidget();
        // The holder is cleared before deletion, so nothing reached during the delete finds a
        // half-destroyed window. Deleting the MDI frame also deletes the window inside it.
        VentanaImagen* v = hijas_.fImag.data();
        hijas_.fImag = nullptr;
        if (qobject_cast<QMdiSubWindow*>(marco)) delete marco;
        else delete v;
    }
}

void frmVondMain::MostrarImagen(bool Maximizar) {
    if (!sesion_.HayImagen) return;
    const std::string titulo = windowTitle().toStdString();
    // The wait cursor is restored on every return path below.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    EBarMensaje("Cargando Imagen ...");
    sistema().ProcesaEventos();
    QAction* m = Entrada("mnuVerImagen");
    try {
        if (!hijas_.fImag) {
            std::unique_ptr<VentanaImagen> nueva = Ventanas::Crea(Ventanas::frmImag);
            if (!nueva) {
                // No image window can be made here: the picture cannot be shown.
                avisos().Mensaje("No se pudo cargar la imagen " + sesion_.ImagenActual, vbOKOnly, titulo);
                QuitarImagen();
                EBarMensajeDefecto();
                QApplication::restoreOverrideCursor();
                return;
            }
            // Ownership passes to the MDI area through addSubWindow. With WA_DeleteOnClose,
            // closing the frame deletes the window and empties the guarded holder.
            hijas_.fImag = nueva.release();
            hijas_.fImag->valCopyRight(sesion_.TextoFamilia);
            hijas_.fImag->valGm(sesion_.Gm.get());
            hijas_.fImag->valclP(sesion_.clP.get());
            hijas_.fImag->valOyente(&oyente_);
            hijas_.fImag->setWindowIcon(windowIcon());
            // Closed by the user: the menu entry unchecked, still enabled.
            connect(hijas_.fImag, &QObject::destroyed, this, [m = QPointer<QAction>(Entrada("mnuVerImagen"))] {
                if (m) m->setChecked(false);
            });
            QMdiSubWindow* s = controles_.mdiArea->addSubWindow(hijas_.fImag);
            s->setAttribute(Qt::WA_DeleteOnClose);
        } else {
            hijas_.fImag->parentWidget()->show();
            hijas_.fImag->show();
            // When the window already holds the current path, it is only shown and the menu is
            // updated, with no reload. This comparison is exact, unlike the case-insensitive one
            // in NuevaImagen.
            if (hijas_.fImag->valImagen() == sesion_.ImagenActual) {
                m->setChecked(true);
                m->setEnabled(true);
                EBarMensajeDefecto();
                QApplication::restoreOverrideCursor();
                return;
            }
        }
        hijas_.fImag->valColorFondo(12632256);
        hijas_.fImag->parentWidget()->show();
        const bool ok = hijas_.fImag->CargarImagen(sesion_.ImagenActual);
        // A failed load tears the window down through QuitarImagen, so the menu entry ends
        // disabled.
        if (!ok) {
            avisos().Mensaje("No se pudo cargar la imagen " + sesion_.ImagenActual, vbOKOnly, titulo);
            QuitarImagen();
            EBarMensajeDefecto();
            QApplication::restoreOverrideCursor();
            return;
        }
        m->setChecked(true);
        m->setEnabled(true);
        QWidget* marco = hijas_.fImag->parentWidget();
        // Without Maximizar the image follows the graphic window. If the graphic window is
        // maximized, the image is maximized too. Otherwise the image is restored to normal size,
        // the windows are tiled, and focus goes to the image.
        if (Maximizar) {
            if (!marco->isMaximized()) marco->showMaximized();
        } else if (hijas_.fGraf) {
            if (hijas_.fGraf->parentWidget()->isMaximized()) {
                marco->showMaximized();
            } else {
                if (marco->isMaximized() || marco->isMinimized()) marco->showNormal();
                Mosaico(true);
                hijas_.fImag->setFocus();
            }
        }
    } catch (const std::exception& e) {
        avisos().Mensaje(TextoErrorDe(e), vbCritical, titulo);
        QuitarImagen();
    }
    EBarMensajeDefecto();
    QApplication::restoreOverrideCursor();
}

void frmVondMain::DialogoAbrirImagen(std::string& Ruta, bool& Cancelado) {
    sistema().ProcesaEventos();
    EleccionArchivo e;
    e.dialogo.titulo = "Abrir archivo de imagen";
    e.dialogo.filtro = "Todos los formatos (*.bmp;*.jpg)|*.bmp;*.jpg|Mapa de bits de Windows (*.bmp)|*.bmp"
                       "|Formato JPEG (*.jpg)|*.jpg";
    // The starting folder is given without its trailing separator.
    e.dialogo.carpetaInicial = defGeneral::QuitaBarraFinal(sesion_.Rutas.PathDatImag);
    e.titulo = windowTitle().toStdString();
    const std::string carpeta = sesion_.Rutas.PathDatImag;
    // The check runs on each choice. A missing file also asks for an existing one. Other invalid
    // names show only their message. A file outside the image folder gets a retry/cancel warning.
    // An empty AvisoEleccion accepts the choice.
    e.comprueba = [&carpeta](std::string& elegido) {
        const NombreElegido n = CompruebaAbrir(elegido, {"bmp", "jpg"});
        if (n == NombreElegido::NoExiste)
            return AvisoEleccion{MensajeNombre(n, elegido) + CRLF + "Debe seleccionar un archivo existente."};
        if (n != NombreElegido::Valido) return AvisoEleccion{MensajeNombre(n, elegido)};
        if (NombreEnCarpeta(carpeta, elegido).empty())
            return AvisoEleccion{MensajeFueraDeCarpetaImagenes(carpeta), vbRetryCancel + vbCritical, std::string()};
        return AvisoEleccion{};
    };
    // The check holds carpeta by reference, which stays valid because the dialog finishes inside
    // this call.
    Ruta = EligeArchivoDialogo(e, Cancelado);
}
