// The main window's handlers of the graphic window's events, the element
// image window, and printing with the printer set-up.
#include "mainwin/ordenes/ComandosCodigos.h"
#include "mainwin/ventanas/frmVondMain.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>

#include "comunes/DialogoTrazado.h"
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

namespace {
constexpr const char* CRLF = "\r\n";
}  // namespace

// ---- Events of the graphic window ----

void frmVondMain::VigilaRaton() {
    for (QToolBar* b : Barras) {
        b->setMouseTracking(true);
        b->installEventFilter(this);
    }
    mdiArea->viewport()->setMouseTracking(true);
    mdiArea->viewport()->installEventFilter(this);
}

bool frmVondMain::eventFilter(QObject* objeto, QEvent* e) {
    if (e->type() == QEvent::MouseMove && hijas_.fGraf) {
        try {
            hijas_.fGraf->Motor().ExteriorMouseMove();
        } catch (const ErrorSistema&) {
        } catch (...) {
            AvisaErrorInesperado(windowTitle().toStdString());
        }
    }
    return QMainWindow::eventFilter(objeto, e);
}

void frmVondMain::Arrange(std::int16_t Tipo) {
    switch (Tipo) {
        case 0: mdiArea->cascadeSubWindows(); break;
        case 1: Mosaico(false); break;
        case 2: Mosaico(true); break;
        case 4:
            if (!hijas_.fGraf || !hijas_.fGraf->parentWidget() || hijas_.fGraf->parentWidget()->isMaximized()) break;
            if (QMdiSubWindow* activa = mdiArea->activeSubWindow()) activa->showMaximized();
            break;
        default: break;
    }
}

void frmVondMain::fGraf_NuevaImagen(const std::string& NImagen) {
    const std::string nombre = defGeneral::QuitaBlancos(NImagen);
    if (nombre.empty()) {
        QuitarImagen();
        return;
    }
    // The name comes from the file: it must lie inside the image folder.
    const std::string ruta = RutaEnCarpeta(sesion_.Rutas.PathDatImag, nombre);
    if (ruta.empty() || !defGeneral::ExisteArchivo(ruta)) {
        QuitarImagen();
        return;
    }
    const std::string antes = sesion_.ImagenActual;
    sesion_.ImagenPedida = ruta;
    FijarImagen(ruta);
    if (defGeneral::Minusculas(ruta) != defGeneral::Minusculas(antes) && hijas_.fImag && hijas_.fImag->isVisible()) MostrarImagen(false);
}

void frmVondMain::fGraf_PtsReferencia(std::int32_t Modo) {
    if (Modo != 1 || !sesion_.HayArchivo()) return;
    DatINI d;
    sesion_.Dat->DatosCabecera(d);
    bool cancelado = false;
    ::CargarImagenFondo(Sesion(), *this, d, cancelado, false, false);
    // The file may have been closed while the reference points were asked.
    if (!sesion_.HayArchivo()) return;
    sesion_.Dat->FijaParametrosGeo(1, d);
}

void frmVondMain::fGraf_SituarCodigo(const std::string& NCodigo) {
    const int guarda = sesion_.GuardaCodigo;
    sesion_.GuardaCodigo = 1;
    sesion_.CodigoActual = NCodigo;
    SituarCodigoActual(true, false);
    sistema().ProcesaEventos();
    sistema().ProcesaEventos();
    sesion_.GuardaCodigo = guarda;
}

void frmVondMain::fGraf_CambiarDbCodigo(const std::string& DbCodigo) {
    const int guarda = sesion_.GuardaCodigo;
    sesion_.GuardaCodigo = 1;
    sesion_.CodigoActual = DbCodigo;
    SituarCodigoActual(true, true);
    sistema().ProcesaEventos();
    sistema().ProcesaEventos();
    sesion_.GuardaCodigo = guarda;
}

void frmVondMain::fGraf_NuevoCalculoRefCat(std::int32_t Manzana, const std::string& Plano, bool EsDiseminado,
                                           const std::string& iRefCat, std::int16_t iEstilo) {
    if ((sesion_.Dat && sesion_.Dat->Inicializado() && sesion_.Dat->HaySeleccion()) || sesion_.ModoVisualizacion) return;
    if (EsDiseminado) {
        if (Manzana >= 0 && Manzana <= 99) sesion_.ValAnt.Cuadricula = static_cast<std::int16_t>(Manzana);
    } else {
        sesion_.ValAnt.Manzana = Manzana;
    }
    sesion_.ValAnt.Plano = defGeneral::QuitaBlancos(Plano);
    const bool muc = iEstilo == 22 || iEstilo == 33 || iEstilo == 44 || iEstilo == 55 || iEstilo == 66;
    if (LongitudCaracteres(defGeneral::QuitaBlancos(iRefCat)) == 14 && muc) {
        sesion_.ValAnt.RefCat = iRefCat;
        // Checked against the reference, with the style buttons in step.
        CambiarEstiloMUC(iEstilo);
    }
}

void frmVondMain::fGraf_PonerModoOrto(bool Modo) {
    if (!hijas_.fGraf) return;
    sesion_.Estado = hijas_.fGraf->Motor().valEstado();
    if (Modo == sesion_.Estado.ModoOrto) return;
    const std::int16_t t = sesion_.Estado.TipoActual;
    if (t != 201 && t != 202 && t != 203 && t != 401) return;
    // Switched as the Dibujo menu's orthogonal mode does.
    Comandos.EjecutaClave("Orto");
}

namespace {
// The code chooser, made once on `codigo` and kept (hidden, not closed,
// when it is answered) while the file is open; true when it was made now.
bool PreparaSelectorCodigos(frmVondMain& m, const std::string& codigo) {
    if (m.Hijas().fCodigo) return false;
    m.Hijas().fCodigo = new frmCodNuevo(&m);
    m.Hijas().fCodigo->setObjectName("fCodigo");
    m.Hijas().fCodigo->valCopyRight(m.Sesion().TextoFamilia);
    m.Hijas().fCodigo->valPermanecer(true);
    m.Hijas().fCodigo->valCodigo(codigo);
    m.Hijas().fCodigo->valDat(m.Sesion().Dat.get());
    m.Hijas().fCodigo->setWindowIcon(m.windowIcon());
    m.Hijas().fCodigo->FijaEventos(&m);
    return true;
}
}  // namespace

bool frmVondMain::EligeCodigo(std::string& codigo) {
    PreparaSelectorCodigos(*this, codigo);
    sistema().ProcesaEventos();
    sistema().ProcesaEventos();
    QPointer<frmCodNuevo> f = hijas_.fCodigo;
    f->valDat(sesion_.Dat.get());
    f->valCodigo(codigo);
    f->exec();
    if (!f) return false;
    codigo = f->valCodigo();
    return true;
}

void frmVondMain::fGraf_CambiarEdCodigo(std::string& EdCodigo) {
    // A failing step is passed over.
    try {
        sistema().ProcesaEventos();
        sistema().ProcesaEventos();
        if (PreparaSelectorCodigos(*this, EdCodigo)) {
            sistema().ProcesaEventos();
            sistema().ProcesaEventos();
        }
        hijas_.fCodigo->valCodigo(EdCodigo);
        hijas_.fCodigo->exec();  // ends when the chooser is hidden
        if (hijas_.fCodigo) EdCodigo = hijas_.fCodigo->valCodigo();
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado(windowTitle().toStdString());
    }
}

void frmVondMain::PedirCodigo() {
    // The request comes from inside a command of the graphic window: no error goes back there.
    try {
        mnuCodigosCambiar_Click(Sesion(), *this);
    } catch (const ErrorSistema& e) {
        avisos().Mensaje(TextoErrorVentana(e), vbExclamation, windowTitle().toStdString());
    } catch (const std::exception& e) {
        avisos().Mensaje(e.what(), vbExclamation, windowTitle().toStdString());
    }
}

void frmVondMain::Ocultar() {
    if (hijas_.fCodigo) hijas_.fCodigo->hide();
    EBarMensajeDefecto();
}

// ---- Element image window ----

void frmVondMain::FijarImagen(const std::string& Ruta) {
    sesion_.HayImagen = true;
    sesion_.ImagenActual = Ruta;
    if (hijas_.frmTexto) hijas_.frmTexto->valImagenEnabled(true);
    Entrada("mnuVerImagen")->setEnabled(true);
}

void frmVondMain::Texto_Imagen() {
    // The text window's image button: the picture of the last image element.
    if (!sesion_.HayImagen) return;
    if (defGeneral::ExisteArchivo(sesion_.ImagenPedida)) FijarImagen(sesion_.ImagenPedida);
    MostrarImagen(false);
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
        VentanaImagen* v = hijas_.fImag.data();
        hijas_.fImag = nullptr;
        if (qobject_cast<QMdiSubWindow*>(marco)) delete marco;
        else delete v;
    }
}

void frmVondMain::MostrarImagen(bool Maximizar) {
    if (!sesion_.HayImagen) return;
    const std::string titulo = windowTitle().toStdString();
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
            hijas_.fImag = nueva.release();
            hijas_.fImag->valCopyRight(sesion_.TextoFamilia);
            hijas_.fImag->valGm(sesion_.Gm.get());
            hijas_.fImag->valclP(sesion_.clP.get());
            hijas_.fImag->valOyente(this);
            hijas_.fImag->setWindowIcon(windowIcon());
            // Closed by the user: the menu entry unchecked, still enabled.
            connect(hijas_.fImag, &QObject::destroyed, this, [m = QPointer<QAction>(Entrada("mnuVerImagen"))] {
                if (m) m->setChecked(false);
            });
            QMdiSubWindow* s = mdiArea->addSubWindow(hijas_.fImag);
            s->setAttribute(Qt::WA_DeleteOnClose);
        } else {
            hijas_.fImag->parentWidget()->show();
            hijas_.fImag->show();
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
        if (Maximizar) {
            if (!marco->isMaximized()) marco->showMaximized();
        } else if (hijas_.fGraf) {
            if (hijas_.fGraf->parentWidget()->isMaximized()) {
                marco->showMaximized();
            } else {
                if (marco->isMaximized() || marco->isMinimized()) marco->showNormal();
                MosaicoVertical();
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
    Ruta.clear();
    Cancelado = false;
    const std::string titulo = windowTitle().toStdString();
    for (;;) {
        DialogoArchivo d;
        d.titulo = "Abrir archivo de imagen";
        d.filtro = "Todos los formatos (*.bmp;*.jpg)|*.bmp;*.jpg|Mapa de bits de Windows (*.bmp)|*.bmp"
                   "|Formato JPEG (*.jpg)|*.jpg";
        d.carpetaInicial = defGeneral::QuitaBarraFinal(sesion_.Rutas.PathDatImag);
        const std::string elegido = avisos().AbrirArchivo(d);
        if (elegido.empty()) {
            Cancelado = true;
            return;
        }
        std::string texto;
        int botones = vbRetryCancel + vbExclamation;
        std::string tituloMensaje = titulo;
        const NombreElegido n = CompruebaAbrir(elegido, {"bmp", "jpg"});
        if (n == NombreElegido::NoExiste) {
            texto = MensajeNombre(n, elegido) + CRLF + "Debe seleccionar un archivo existente.";
        } else if (n != NombreElegido::Valido) {
            texto = MensajeNombre(n, elegido);
        } else if (NombreEnCarpeta(sesion_.Rutas.PathDatImag, elegido).empty()) {
            texto = std::string("El Dato de Instalación Subdirectorio para Archivos de Imágenes") + CRLF +
                    "es: " + sesion_.Rutas.PathDatImag + CRLF +
                    "El archivo buscado tiene que estar detrás de ese subdirectorio.";
            botones = vbRetryCancel + vbCritical;
            tituloMensaje.clear();
        } else {
            Ruta = elegido;
            return;
        }
        if (avisos().Mensaje(texto, botones, tituloMensaje) != vbRetry) {
            Cancelado = true;
            return;
        }
    }
}
