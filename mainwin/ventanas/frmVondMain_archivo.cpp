// The graphic file's life cycle that the frame, its start-up and the command
// modules share: open (also read-only), save with a retry in another place,
// close everything.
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
#include "core/documento/LectorSLV.h"
#include "core/documento/ArchivoNuevo.h"
#include "mainwin/ArchivoGrafico.h"
#include "mainwin/ArchivoSesion.h"
#include "core/estado/PuntosReferencia.h"
#include "mainwin/ventanas/CapasReferencia.h"
#include "mainwin/ventanas/ComandosPrincipales.h"
#include "mainwin/ventanas/frmVondMain.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"

namespace {

enum { tbToolBar = 0, tbToolbar5 = 4 };
constexpr const char* CRLF = "\r\n";

}  // namespace

// ---- Opening ----

void frmVondMain::DialogoAbrirArchivo(std::string& Ruta, bool& SoloLectura, bool& Cancelado,
                                      const std::string& Titulo) {
    ::DialogoAbrirArchivo(Sesion(), windowTitle().toStdString(), Ruta, SoloLectura, Cancelado, Titulo);
}

void frmVondMain::AbrirArchivoGrafico(const std::string& Ruta, bool CambiarImagen) {
    const std::string titulo = windowTitle().toStdString();
    AnularComun();
    AnularComun();
    bool imagenCargada = false, soloLecturaMarcada = false, cancelado = false;
    std::string ruta = Ruta;
    if (ruta.empty()) {
        DialogoAbrirArchivo(ruta, soloLecturaMarcada, cancelado, "");
        if (cancelado) return;
    }
    DatINI datos;
    std::int16_t estado = 0;
    try {
        clDat prueba;
        prueba.LeeCabeceraArchivo(ruta, TextoFamilia, datos, estado);
    } catch (const ErrorSistema&) {
        estado = -1;
    } catch (...) {
        AvisaErrorInesperado(windowTitle().toStdString());
        estado = -1;
    }
    if (estado != 1 && estado != 2) {
        // The file that is open stays open.
        avisos().Mensaje(MensajeArchivoNoValido(ruta, TextoFamilia), vbExclamation, titulo);
        return;
    }
    try {
        if (!CerrarArchivoGrafico()) return;
        if (soloLecturaMarcada && !ModoSoloConsulta) {
            avisos().Mensaje(std::string("Activó la opción: Abrir como sólo lectura.") + CRLF +
                                 "La aplicación continua en modo SOLO CONSULTA." + CRLF + "Los cambios NO serán guardados.",
                             vbInformation, titulo);
            ModoSoloConsulta = true;
        }
        if (estado == 1 && !ModoSoloConsulta) {
            if (avisos().Mensaje(ruta + " es un archivo de sólo lectura o" + CRLF +
                                     "está abierto para escritura por otro usuario." + CRLF +
                                     "La aplicación continua en modo SOLO CONSULTA." + CRLF +
                                     "Los cambios NO serán guardados.",
                                 vbOKCancel + vbInformation, titulo) != vbOK)
                return;
            ModoSoloConsulta = true;
        }
        if (ModoSoloConsulta) CambiarImagen = false;
        const auto abrir = [&](bool nueva) {
            datos.SoloConsulta = ModoSoloConsulta ? -1 : 0;
            AbrirArchivo(datos, nueva);
        };
        if (datos.ModoAjuste == 1) {
            // The image name comes from the file: it must lie inside the image folder.
            const std::string completa = RutaEnCarpeta(Rutas.PathDatImag, datos.ArchivoImagenFondo);
            if (CambiarImagen || completa.empty() || !defGeneral::ExisteArchivo(completa)) {
                const std::string sufijo =
                    ModoSoloConsulta ? std::string(CRLF) + "Se continúa sin imagen de Fondo." : std::string();
                if (!CambiarImagen)
                    avisos().Mensaje(std::string("No se encontró la imagen de Fondo en pantalla.") + CRLF +
                                         Rutas.PathDatImag + datos.ArchivoImagenFondo + sufijo,
                                     vbExclamation, titulo);
                if (ModoSoloConsulta) {
                    datos.ModoAjuste = 0;
                    abrir(false);
                    return;
                }
                bool cancel = false;
                CargarImagenFondo(datos, cancel, false, true);
                if (datos.ModoAjuste != 0) imagenCargada = true;
                if (cancel) {
                    datos.ArchivoImagenFondo.clear();
                    datos.ColorFondo = 0;
                    datos.AnguloGiro[0] = 0;
                    abrir(false);
                    return;
                }
            } else if ((datos.Banderas & 1) == 0) {
                if (ModoSoloConsulta) {
                    avisos().Mensaje(std::string("No está hecho el ajuste de coordenadas.") + CRLF +
                                         "Se continúa sin imagen de Fondo.",
                                     vbExclamation, titulo);
                    datos.ModoAjuste = 0;
                    abrir(false);
                    return;
                }
                bool cancel = false;
                CargarImagenFondo(datos, cancel, false, false);
                if (datos.ModoAjuste != 0) imagenCargada = true;
            }
        } else if (CambiarImagen) {
            bool cancel = false;
            CargarImagenFondo(datos, cancel, false, true);
            if (datos.ModoAjuste != 0) imagenCargada = true;
        }
        abrir(imagenCargada);
    } catch (const std::exception& e) {
        VuelveSinArchivo(e);
    }
}

void frmVondMain::VuelveSinArchivo(const std::exception& e) {
    avisos().Mensaje(TextoErrorDe(e), vbCritical, windowTitle().toStdString());
    Dat.reset();
    DatRef.reset();
    DatCaratula.reset();
    DatAux.reset();
    Dat = std::make_unique<clDat>();
    Dat->FijaOcultaUrbana(false);
    Dat->FijaOcultaRustica(false);
    CerrarArchivoGrafico();
}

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
            Datos.Firma = TextoFamilia;
            Datos.CarpetaImagenes = Rutas.PathDatImag;
            Dat->Inicio(Datos, Gm.get(), "");
            if (ImagenNueva && Datos.ModoAjuste == 1) Dat->FijaParametrosGeo(1, Datos);
            EstiloMUC = Dat->EstiloInicial();
            if (EstiloMUC != 22 && EstiloMUC != 33 && EstiloMUC != 44 && EstiloMUC != 55 && EstiloMUC != 66)
                EstiloMUC = 44;
            ModoSoloConsulta = Dat->SoloConsulta();
            CodigoActual.clear();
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
        RecienteAbierto(Recientes, defGeneral::QuitaBlancos(Dat->NombreArchivo()));
        MuestraRecientes();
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

void frmVondMain::MostrarInfoGeneral() {
    if (!HayArchivo()) {
        avisos().Pitido();
        return;
    }
    // TextNuevo shows the window; then its own font, which the detailed
    // report may have changed.
    TextNuevo(Dat->Info());
    TextFont("", 0, false);
    TextInicio();
    sistema().ProcesaEventos();
}

// ---- Saving ----


bool frmVondMain::GuardarArchivoGrafico(bool Bloquear) {
    if (!HayArchivo()) return true;
    const std::string titulo = windowTitle().toStdString();
    const std::string textoAnterior = EBarMensajeActual();
    RelojArena reloj;
    EBarMensaje("Guardando...");
    bool guardado = true;
    if (!Dat->Guardando()) {
        bool forzarBloqueo = false;
        std::string liberar;  // the file left behind by a save elsewhere
        const auto habilita = [&](bool si) {
            setEnabled(si);
            if (fGraf) fGraf->setEnabled(si);
            if (si) ActivarMenus();
        };
        for (;;) {
            EBarMensaje("Guardando...");
            DesactivarMenus();
            sistema().ProcesaEventos();
            sistema().ProcesaEventos();
            habilita(false);
            std::int32_t numero = 0;
            std::string descripcion;
            try {
                Dat->GuardaSiModificado(Bloquear, forzarBloqueo);
                habilita(true);
                break;
            } catch (const ErrorSistema& e) {
                numero = e.Numero();
                descripcion = e.Descripcion();
            } catch (const std::exception& e) {
                descripcion = e.what();
            }
            habilita(true);
            EBarMensaje(textoAnterior);
            const std::string pregunta = "Error: " + std::to_string(numero) + ". " + descripcion + "." + CRLF +
                                         "No se pudo guardar " + Dat->NombreArchivo() + "." + CRLF + CRLF +
                                         "¿Desea intentarlo en otro lugar?";
            std::string nueva;
            bool cancelado = true;
            if (avisos().Mensaje(pregunta, vbYesNo + vbCritical, titulo) == vbYes) DialogoNuevoArchivo(nueva, cancelado);
            if (cancelado) {
                // The document stays modified, with its name and its undo list.
                guardado = false;
                break;
            }
            // The file whose write failed is kept as it is: only its lock
            // goes once the document has been written elsewhere.
            if (liberar.empty()) liberar = Dat->NombreArchivo();
            Dat->FijaNombreArchivo(nueva);
            forzarBloqueo = true;
        }
        if (guardado && !liberar.empty()) {
            if (liberar != Dat->NombreArchivo() && archivos().Estado(liberar).EsArchivo())
                archivos().FijaSoloLectura(liberar, false);
            RecienteGuardado(Recientes, Dat->NombreArchivo());
            MuestraRecientes();
        }
        if (guardado) {
            Dat->IniciaDeshacer();
            if (ModoVisualizacion) Dat->FijaDeshacer(false);
        }
    }
    EBarMensaje(textoAnterior);
    sistema().ProcesaEventos();
    sistema().ProcesaEventos();
    return guardado;
}

void frmVondMain::DialogoNuevoArchivo(std::string& Ruta, bool& Cancelado) {
    const std::string actual = fGraf && HayArchivo() ? Dat->NombreArchivo() : std::string();
    ::DialogoNuevoArchivo(Sesion(), Titulo(), actual, Ruta, Cancelado);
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
        if (fGraf && HayArchivo() && Estado.IDRefActiva) {
            try {
                Dat->FijaImagenReferencia(Estado.IDRefModoVis, Estado.IDRefArchivo, Estado.IDRefDX, Estado.IDRefDY);
            } catch (const ErrorSistema&) {
            } catch (...) {
                AvisaErrorInesperado(windowTitle().toStdString());
            }
        }
    }
    if (HayArchivo() && !GuardarArchivoGrafico(false)) {
        // The changes would be lost with the document: the user decides.
        if (avisos().Mensaje("¿Desea cerrar sin guardar los cambios?", vbYesNo + vbQuestion,
                             windowTitle().toStdString()) != vbYes) {
            Cerrando = false;
            ActivarComandos();
            EBarMensajeDefecto();
            return false;
        }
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
        Dat.reset();
        DatRef.reset();
        DatCaratula.reset();
        DatAux.reset();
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
    if (Arrancando) return false;
    if (Cerrando) {
        avisos().Pitido();
        return false;
    }
    if (avisos().Mensaje("¿Realmente desea salir de " + TituloAplicacion + "?", vbYesNo + vbQuestion,
                         windowTitle().toStdString()) != vbYes)
        return false;
    DesactivarBotones();
    Cerrando = true;
    if (fGraf) fGraf->Motor().valPermanecer(false);
    return CerrarTodo();
}

