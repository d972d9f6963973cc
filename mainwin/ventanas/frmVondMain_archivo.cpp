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
            const bool nueva = !fGraf;
            if (nueva) {
                fGraf = new frmZorvi;
                fGraf->Motor().FijaOyente(this);
                fGraf->Motor().valCopyRight(TextoFamilia);
                QMdiSubWindow* s = mdiArea->addSubWindow(fGraf);
                s->setAttribute(Qt::WA_DeleteOnClose);
                Entrada("mnuVerOpcionesVisNorte")->setChecked(true);
            }
            fGraf->Motor().valNoDibujar(true);
            fGraf->Motor().valPermanecer(true);
            fGraf->Motor().valColorFondo(Datos.ColorFondo);
            fGraf->setWindowIcon(windowIcon());
            fGraf->show();
            // A new window fills the frame; one already there keeps its place.
            if (nueva) fGraf->parentWidget()->showMaximized();
            sistema().ProcesaEventos();
            MostrarInfoGeneral();
            EBarMensajeDefecto();
        }
        sistema().ProcesaEventos();
        fGraf->Motor().Inicio(Dat.get(), Gm.get(), clP.get(), Rutas.PathDatImag);
        fGraf->Motor().valNoDibujar(true);
        textoEstado = EBarMensajeActual();
        ValoresCodigoDefecto();
        AplicarEscalaReferencia(true);
        CargarCodigoActual();
        SituarCodigoActual(true, true);
        // The reference layers stored in the file, when their commands are part of the program.
        std::unique_ptr<CapasReferencia> capas = Ventanas::Crea(Ventanas::CapasRef, this);
        if (!defGeneral::QuitaBlancos(Datos.ImagenIDRef).empty() && Datos.ModoVisIDRef != 0 && capas)
            capas->RestaurarIDRef(Datos.ModoVisIDRef, Datos.ImagenIDRef, Datos.DespIDRefX, Datos.DespIDRefY);
        FactorEscala = Dat->FactorEscala();
        if (!defGeneral::QuitaBlancos(Datos.ArchivoAGRef).empty() &&
            Datos.NumeroAGRef != static_cast<std::int32_t>(0x80000001) && capas) {
            bool encontrado = true;
            capas->AbrirAGRef(Datos.ArchivoAGRef, Datos.NumeroAGRef, encontrado);
            if (!encontrado) avisos().Mensaje("No se encontró el A.G.Ref. " + Datos.ArchivoAGRef, vbExclamation, titulo);
        }
        if (fGraf) {
            Estado = fGraf->Motor().valEstado();
            Estado.SepProximidad = Datos.SepProximidad;
            Estado.SepVisualizacion = Datos.SepVisualizacion;
            Estado.CuadriculaVisible = Datos.CuadriculaVisible != 0;
            Estado.CuadriculaProximidad = Datos.CuadriculaProximidad != 0;
            fGraf->Motor().valEstado(Estado);
        }
        const bool plano = Dat->BloqueoGeorreferencia() == 1;
        Boton(tbToolbar5, 25)->setChecked(plano);
        if (fGraf) {
            fGraf->Motor().valNoDibujar(false);
            if (plano) {
                fGraf->Motor().TamañoReal();
            } else {
                fGraf->Motor().ZoomInicial();
                // Drawn once, so that the centre zoom below knows the picture's size.
                fGraf->Motor().ReDibuja();
            }
            sistema().ProcesaEventos();
            sistema().ProcesaEventos();
            // The file's Zoom Centro magnification is kept for the Zoom Centro
            // command and the centring; the view stays the one just drawn.
            // (Applied here it changed the view without drawing it, and the
            // next redraw, a resize or a window shown or hidden, jumped to a
            // close-up of the centre.)
            if (fGraf) fGraf->Motor().FactorZoomCentro = FactorEscala;
        }
        // The work goes on in the graphic window, in front of the file's information.
        if (fGraf) {
            if (auto* s = qobject_cast<QMdiSubWindow*>(fGraf->parentWidget())) mdiArea->setActiveSubWindow(s);
            // The keys go to the graphic window at once.
            fGraf->setFocus();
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
        DesactivarMenus();
        sistema().ProcesaEventos();
        sistema().ProcesaEventos();
    }
    setEnabled(!bloqueado);
    if (fGraf) fGraf->setEnabled(!bloqueado);
    if (!bloqueado) ActivarMenus();
}

// ---- Closing ----

bool frmVondMain::CerrarTodo() {
    Cerrando = true;
    for (int i = 0; i < 3 && fGraf; ++i) {
        fGraf->Motor().Cancela();
        sistema().ProcesaEventos();
    }
    for (int i = 0; i < 3 && fCU1; ++i) {
        fCU1->Motor().Cancela();
        sistema().ProcesaEventos();
    }
    if (fCU1) fCU1->Motor().valPermanecer(false);
    // The tool windows go first: one that refuses (a run in progress on the
    // document, an edit of its own) stops the close before anything is saved
    // or freed.
    if (!CierraHerramientas()) {
        Cerrando = false;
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
        RecogeGrafica();
    }
    if (!::GuardaAlCerrar(Sesion(), *this)) {
        Cerrando = false;
        ActivarComandos();
        EBarMensajeDefecto();
        return false;
    }
    {
        RelojArena reloj;
        EBarMensaje("Cerrando...");
        sistema().ProcesaEventos();
        sistema().ProcesaEventos();
        DescargaGrafica();
        CerrarCroquis();
        DescargaTexto();
        if (fCodigo) {
            fCodigo->valPermanecer(false);
            delete fCodigo.data();
        }
        sistema().ProcesaEventos();
        ::LiberaDocumentos(Sesion());
        Gm.reset();
        clP.reset();
        // Any child window still open (one opened by another child) goes too.
        for (int pasada = 0; pasada < 2; ++pasada) {
            for (QMdiSubWindow* s : mdiArea->subWindowList()) {
                s->close();
                sistema().ProcesaEventos();
            }
        }
        TabletaEtiqueta = "-1";
        Boton(tbToolbar5, 23)->setChecked(true);
        Boton(tbToolbar5, 25)->setChecked(false);
        EBarMensajeDefecto();
    }
    sistema().ProcesaEventos();
    Cerrando = false;
    return true;
}

bool frmVondMain::CerrarArchivoGrafico() {
    DesactivarBotones();
    Cerrando = true;
    if (fGraf) fGraf->Motor().valPermanecer(false);
    if (!CerrarTodo()) return false;
    {
        RelojArena reloj;
        std::string texto;
        Inicializar(texto);
    }
    ActivarComandos();
    sistema().ProcesaEventos();
    sistema().ProcesaEventos();
    Cerrando = false;
    return true;
}


bool frmVondMain::PuedeCerrar() {
    if (!::PreguntaSalir(Sesion(), *this)) return false;
    DesactivarBotones();
    Cerrando = true;
    if (fGraf) fGraf->Motor().valPermanecer(false);
    return CerrarTodo();
}

