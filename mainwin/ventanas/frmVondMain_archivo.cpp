// The frame's side of the graphic file's life cycle: the graphic window made
// and started on an opened file, the windows closed around a close. The
// document's side (the checks and questions, the save and its retry, the
// recent files) is the session's, in ArchivoSesion.
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolBar>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "mainwin/ArchivoGrafico.h"
#include "mainwin/ArchivoSesion.h"
#include "mainwin/ventanas/CapasReferencia.h"
#include "mainwin/ventanas/RelojArena.h"
#include "mainwin/ventanas/frmVondMain.h"
#include "mainwin/ventanas/frmVondMain_propio.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"

namespace {

enum { tbToolBar = 0, tbToolbar5 = 4 };

}  // namespace

// ---- Opening ----

void frmVondMain::DialogoAbrirArchivo(std::string& Ruta, bool& SoloLectura, bool& Cancelado,
                                      const std::string& Titulo) {
    ::DialogoAbrirArchivo(Sesion(), windowTitle().toStdString(), Ruta, SoloLectura, Cancelado, Titulo);
}

void frmVondMain::AbrirArchivoGrafico(const std::string& Ruta, bool CambiarImagen) {
    ::AbrirArchivoGrafico(Sesion(), *this, Ruta, CambiarImagen);
}

void frmVondMain::VuelveSinArchivo(const std::exception& e) { ::VuelveSinArchivo(Sesion(), *this, e); }

void frmVondMain::AbrirArchivo(DatINI& Datos, bool ImagenNueva) {
    const std::string titulo = windowTitle().toStdString();
    try {
        std::string textoEstado;
        {
            RelojArena reloj;
            PonerModoVisualizacion(true);
            DesactivarBotones();
            EBarMensaje("Abriendo " + Datos.ArchivoGrafico + "...");
            sistema().ProcesaEventos();
            ::IniciaDocumento(Sesion(), Datos, ImagenNueva);
            Entrada("mnuVerOpcionesCarpeta")->setEnabled(false);
            Entrada("mnuVerOpcionesDatImag")->setEnabled(false);
            const bool nueva = !hijas_.fGraf;
            if (nueva) {
                hijas_.fGraf = new frmZorvi;
                hijas_.fGraf->Motor().FijaOyente(&oyente_);
                hijas_.fGraf->Motor().valCopyRight(sesion_.TextoFamilia);
                QMdiSubWindow* s = controles_.mdiArea->addSubWindow(hijas_.fGraf);
                s->setAttribute(Qt::WA_DeleteOnClose);
                Entrada("mnuVerOpcionesVisNorte")->setChecked(true);
            }
            hijas_.fGraf->Motor().valNoDibujar(true);
            hijas_.fGraf->Motor().valPermanecer(true);
            hijas_.fGraf->Motor().valColorFondo(Datos.ColorFondo);
            hijas_.fGraf->setWindowIcon(windowIcon());
            hijas_.fGraf->show();
            // A new window fills the frame; one already there keeps its place.
            if (nueva) hijas_.fGraf->parentWidget()->showMaximized();
            sistema().ProcesaEventos();
            MostrarInfoGeneral();
            EBarMensajeDefecto();
        }
        sistema().ProcesaEventos();
        hijas_.fGraf->Motor().Inicio(sesion_.Dat.get(), sesion_.Gm.get(), sesion_.clP.get(), sesion_.Rutas.PathDatImag);
        hijas_.fGraf->Motor().valNoDibujar(true);
        textoEstado = EBarMensajeActual();
        ValoresCodigoDefecto();
        AplicarEscalaReferencia(*this, true);
        CargarCodigoActual();
        SituarCodigoActual(true, true);
        // The reference layers stored in the file, when their commands are part of the program.
        std::unique_ptr<CapasReferencia> capas = Ventanas::Crea(Ventanas::CapasRef, this);
        if (!defGeneral::QuitaBlancos(Datos.ImagenIDRef).empty() && Datos.ModoVisIDRef != 0 && capas)
            capas->RestaurarIDRef(Datos.ModoVisIDRef, Datos.ImagenIDRef, Datos.DespIDRefX, Datos.DespIDRefY);
        sesion_.FactorEscala = sesion_.Dat->FactorEscala();
        if (!defGeneral::QuitaBlancos(Datos.ArchivoAGRef).empty() &&
            Datos.NumeroAGRef != static_cast<std::int32_t>(0x80000001) && capas) {
            bool encontrado = true;
            capas->AbrirAGRef(Datos.ArchivoAGRef, Datos.NumeroAGRef, encontrado);
            if (!encontrado) avisos().Mensaje("No se encontró el A.G.Ref. " + Datos.ArchivoAGRef, vbExclamation, titulo);
        }
        if (hijas_.fGraf) {
            sesion_.Estado = hijas_.fGraf->Motor().valEstado();
            sesion_.Estado.SepProximidad = Datos.SepProximidad;
            sesion_.Estado.SepVisualizacion = Datos.SepVisualizacion;
            sesion_.Estado.CuadriculaVisible = Datos.CuadriculaVisible != 0;
            sesion_.Estado.CuadriculaProximidad = Datos.CuadriculaProximidad != 0;
            hijas_.fGraf->Motor().valEstado(sesion_.Estado);
        }
        const bool plano = sesion_.Dat->BloqueoGeorreferencia() == 1;
        Boton(tbToolbar5, 25)->setChecked(plano);
        if (hijas_.fGraf) {
            hijas_.fGraf->Motor().valNoDibujar(false);
            if (plano) {
                hijas_.fGraf->Motor().TamañoReal();
            } else {
                hijas_.fGraf->Motor().ZoomInicial();
                // Drawn once, so that the centre zoom below knows the picture's size.
                hijas_.fGraf->Motor().ReDibuja();
            }
            sistema().ProcesaEventos();
            sistema().ProcesaEventos();
            // The file's Zoom Centro magnification is kept for the Zoom Centro
            // command and the centring; the view stays the one just drawn.
            // (Applied here it changed the view without drawing it, and the
            // next redraw, a resize or a window shown or hidden, jumped to a
            // close-up of the centre.)
            if (hijas_.fGraf) hijas_.fGraf->Motor().FactorZoomCentro = sesion_.FactorEscala;
        }
        // The work goes on in the graphic window, in front of the file's information.
        if (hijas_.fGraf) {
            if (auto* s = qobject_cast<QMdiSubWindow*>(hijas_.fGraf->parentWidget())) controles_.mdiArea->setActiveSubWindow(s);
            // The keys go to the graphic window at once.
            hijas_.fGraf->setFocus();
        }
        ::DocumentoAbierto(Sesion(), *this);
        sistema().ProcesaEventos();
        ActivarComandos();
        EBarMensaje(textoEstado);
    } catch (const std::exception& e) {
        avisos().Mensaje((TextoErrorDe(e)) + " (AbrirArchivo)", vbCritical,
                         titulo);
        EBarMensajeDefecto();
        Entrada("mnuVerOpcionesCarpeta")->setEnabled(true);
        Entrada("mnuVerOpcionesDatImag")->setEnabled(true);
        ActivarComandos();
    }
}

void frmVondMain::MostrarInfoGeneral() { ::MostrarInfoGeneral(Sesion(), *this); }

// ---- Saving ----


bool frmVondMain::GuardarArchivoGrafico(bool Bloquear) { return ::GuardarArchivoGrafico(Sesion(), *this, Bloquear); }

// While a save runs the menus go off first, the events run, then the frame
// and the graphic window are disabled; all come back together.
void frmVondMain::BloqueaMarco(bool bloqueado) {
    if (bloqueado) {
        ActivaMenus(controles_, false);
        sistema().ProcesaEventos();
        sistema().ProcesaEventos();
    }
    setEnabled(!bloqueado);
    if (hijas_.fGraf) hijas_.fGraf->setEnabled(!bloqueado);
    if (!bloqueado) ActivaMenus(controles_, true);
}

// ---- Closing ----

bool frmVondMain::CerrarTodo() {
    sesion_.Cerrando = true;
    for (int i = 0; i < 3 && hijas_.fGraf; ++i) {
        hijas_.fGraf->Motor().Cancela();
        sistema().ProcesaEventos();
    }
    for (int i = 0; i < 3 && hijas_.fCU1; ++i) {
        hijas_.fCU1->Motor().Cancela();
        sistema().ProcesaEventos();
    }
    if (hijas_.fCU1) hijas_.fCU1->Motor().valPermanecer(false);
    // The tool windows go first: one that refuses (a run in progress on the
    // document, an edit of its own) stops the close before anything is saved
    // or freed.
    if (!CierraHerramientas()) {
        sesion_.Cerrando = false;
        ActivarComandos();
        EBarMensajeDefecto();
        return false;
    }
    {
        RelojArena reloj;
        EBarMensaje("Guardando...");
        sistema().ProcesaEventos();
        sistema().ProcesaEventos();
        // The reference points, the window's state and its drawing limits,
        // which go into this save.
        RecogeGrafica(*this);
    }
    if (!::GuardaAlCerrar(Sesion(), *this)) {
        sesion_.Cerrando = false;
        ActivarComandos();
        EBarMensajeDefecto();
        return false;
    }
    {
        RelojArena reloj;
        EBarMensaje("Cerrando...");
        sistema().ProcesaEventos();
        sistema().ProcesaEventos();
        DescargaGrafica(hijas_);
        CerrarCroquis();
        DescargaTexto(hijas_);
        if (hijas_.fCodigo) {
            hijas_.fCodigo->valPermanecer(false);
            delete hijas_.fCodigo.data();
        }
        sistema().ProcesaEventos();
        ::LiberaDocumentos(Sesion());
        sesion_.Gm.reset();
        sesion_.clP.reset();
        // Any child window still open (one opened by another child) goes too.
        for (int pasada = 0; pasada < 2; ++pasada) {
            for (QMdiSubWindow* s : controles_.mdiArea->subWindowList()) {
                s->close();
                sistema().ProcesaEventos();
            }
        }
        sesion_.TabletaEtiqueta = "-1";
        Boton(tbToolbar5, 23)->setChecked(true);
        Boton(tbToolbar5, 25)->setChecked(false);
        EBarMensajeDefecto();
    }
    sistema().ProcesaEventos();
    sesion_.Cerrando = false;
    return true;
}

bool frmVondMain::CerrarArchivoGrafico() {
    DesactivarBotones();
    sesion_.Cerrando = true;
    if (hijas_.fGraf) hijas_.fGraf->Motor().valPermanecer(false);
    if (!CerrarTodo()) return false;
    {
        RelojArena reloj;
        std::string texto;
        Inicializar(texto);
    }
    ActivarComandos();
    sistema().ProcesaEventos();
    sistema().ProcesaEventos();
    sesion_.Cerrando = false;
    return true;
}


bool frmVondMain::PuedeCerrar() {
    if (!::PreguntaSalir(Sesion(), *this)) return false;
    DesactivarBotones();
    sesion_.Cerrando = true;
    if (hijas_.fGraf) hijas_.fGraf->Motor().valPermanecer(false);
    return CerrarTodo();
}

