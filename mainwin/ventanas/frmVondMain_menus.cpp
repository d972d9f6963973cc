// The drawing mode, the common cancel and the command gate; the Códigos,
// Ver, Edición and Modificar menus, the "Encuadre" popup and the toolbar
// buttons that share their handlers.
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>
#include <algorithm>
#include <cctype>

#include "codes/ventanas/frmCodEd.h"
#include "codes/ventanas/frmCodNuevo.h"
#include "codes/ventanas/frmCodSAct.h"
#include "codes/ventanas/frmCodSel.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/base/ArchivosUsuario.h"
#include "core/estado/PuntosReferencia.h"
#include "mainwin/ventanas/OrdenesImagen.h"
#include "mainwin/ventanas/ComandosCodigos.h"
#include "mainwin/ventanas/frmVondMain.h"
#include "core/base/ErrorSistema.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"

namespace {

enum { tbToolBar = 0, tbToolBar2 = 1, tbToolbar3 = 2, tbToolbar4 = 3, tbToolbar5 = 4 };
void Y() { sistema().ProcesaEventos(); }



}  // namespace


// ---- The gate ----

bool frmVondMain::Puerta(unsigned condiciones) {
    bool bien = true;
    try {
        if ((condiciones & G0) && !Dat) bien = false;
        if (bien && (condiciones & G1) && !(Dat && Dat->Inicializado())) bien = false;
        if (bien && (condiciones & G2) && ModoVisualizacion) bien = false;
        if (bien && (condiciones & G3) && !Dat->HaySeleccion()) bien = false;
        if (bien && (condiciones & SinG3) && Dat->HaySeleccion()) bien = false;
        if (bien && (condiciones & G3M) && !Dat->HaySeleccion() && !Dat->HayMarcas()) bien = false;
        if (bien && (condiciones & G4) && !Entrada("mnuCodigosEditar")->isEnabled()) bien = false;
    } catch (...) {
        bien = false;
    }
    if (!bien) {
        avisos().Pitido();
        return false;
    }
    if ((condiciones & G6) && ModoSoloConsulta) {
        avisos().Mensaje("Modo Sólo Consulta: Función no disponible.", vbInformation, windowTitle().toStdString());
        return false;
    }
    return !(condiciones & G7) || fGraf;
}

QWidget* frmVondMain::HijaActiva() const {
    QMdiSubWindow* s = mdiArea->currentSubWindow();
    return s ? s->widget() : nullptr;
}

// ---- Drawing mode and the common cancel ----

void frmVondMain::PonerModoVisualizacion(bool visualizacion) {
    const bool entrada = !visualizacion && ModoVisualizacion;
    ModoVisualizacion = visualizacion;
    Paso([&] {
        Entrada("mnuDibujoModoDibujo")
            ->setText(visualizacion ? QStringLiteral("&Modo Dibujo/Edición") : QStringLiteral("&Modo Visualización"));
    });
    Paso([&] { Boton(tbToolbar5, "Dibujar")->setChecked(!visualizacion); });
    if (visualizacion) {
        TimerGU->stop();
        Paso([&] {
            if (HayArchivo()) Dat->FijaDeshacer(false);
        });
    } else if (HayArchivo()) {
        Paso([&] { Dat->FijaDeshacer(true); });
        TimerGU->start(30000);
    }
    if (fGraf) {
        Paso([&] { fGraf->Motor().valModoVisualizar(ModoVisualizacion); });
        Paso([&] { fGraf->Motor().Cancela(); });
        if (ModoVisualizacion) {
            Paso([&] { fGraf->Motor().valDibujarExtremos(false); });
            Boton(tbToolbar4, "Extremos")->setChecked(false);
            Entrada("mnuModificarVerExtremos")->setChecked(false);
            Paso([&] {
                Estado = fGraf->Motor().valEstado();
                if (Estado.ModoOrto) {
                    Entrada("mnuDibujoModoOrto")->setChecked(false);
                    Boton(tbToolbar3, "Orto")->setChecked(false);
                    Estado.ModoOrto = false;
                }
                fGraf->Motor().valEstado(Estado);
            });
        }
        Paso([&] { ActualizarModos(); });
    }
    Y();
    Y();
    if (entrada) {
        Paso([&] { mnuCodigosCambiar_Click(*this); });
        bool soloConsulta = ModoSoloConsulta;
        Paso([&] { soloConsulta = soloConsulta || (HayArchivo() && Dat->SoloConsulta()); });
        if (soloConsulta)
            avisos().Mensaje("La aplicación está en modo SOLO CONSULTA.\r\nLos cambios NO serán guardados.",
                             vbInformation, windowTitle().toStdString());
    } else if (!ModoVisualizacion) {
        Paso([&] { SituarCodigoActual(true, true); });
    }
}

void frmVondMain::mnuDibujoModoDibujo_Click() {
    bool seleccion = false;
    Paso([&] { seleccion = HayArchivo() && Dat->HaySeleccion(); });
    if (seleccion) {
        // The click toggled the button: show the unchanged mode again.
        Entrada("mnuDibujoModoDibujo")
            ->setText(ModoVisualizacion ? QStringLiteral("&Modo Dibujo/Edición") : QStringLiteral("&Modo Visualización"));
        Boton(tbToolbar5, "Dibujar")->setChecked(!ModoVisualizacion);
        avisos().Pitido();
        return;
    }
    Paso([&] { mnuInfoAnular_Click(); });
    Paso([&] { mnuInfoAnular_Click(); });
    if (!HayArchivo()) {
        PonerModoVisualizacion(true);
        Y();
        EBarMensajeDefecto();
        avisos().Pitido();
        return;
    }
    if (ModoVisualizacion && fGraf) {
        Paso([&] {
            fGraf->setFocus();
            Y();
            QMdiSubWindow* s = qobject_cast<QMdiSubWindow*>(fGraf->parentWidget());
            if (s && !s->isMaximized()) {
                Y();
                if (QMdiSubWindow* activa = mdiArea->currentSubWindow()) activa->showMaximized();
            }
        });
    }
    PonerModoVisualizacion(!ModoVisualizacion);
    Y();
    if (ModoVisualizacion) EBarMensajeDefecto();
}

void frmVondMain::EnfocarVentanaGrafica() {
    Paso([&] {
        QWidget* activa = HijaActiva();
        if (activa && (activa == fImag.data() || activa == fCU1.data())) return;
        if (!fGraf) return;
        fGraf->setFocus();
        Y();
    });
}

void frmVondMain::mnuInfoAnular_Click() {
    Paso([&] {
        if (!HayArchivo()) return;
        auto conSeleccion = [](clDat* d) { return d && (d->HaySeleccion() || d->HayMarcas()); };
        QWidget* activa = HijaActiva();
        if (fCU1 && DatCroquis && conSeleccion(DatCroquis.get()) && activa == fCU1.data()) {
            fCU1->Motor().Cancela();
            Y();
        } else if (conSeleccion(Dat.get()) && fGraf) {
            fGraf->Motor().Cancela();
            Y();
        } else if (DatRef && DatRef->Inicializado() && conSeleccion(DatRef.get()) && fGraf) {
            fGraf->Motor().Cancela();
            Y();
        } else {
            EnfocarVentanaGrafica();
            CancelaActiva();
        }
    });
}

// ---- Códigos ----

void frmVondMain::frmCod_NuevoCodigo(const std::string& NCodigo) {
    CodigoActual = defGeneral::QuitaBlancos(NCodigo);
    Paso([&] { CargarCodigoActual(); });
    Paso([&] { SituarCodigoActual(true, true); });
}

void frmVondMain::frmCod_Final() {
    Entrada("mnuCodigosEditar")->setEnabled(true);
    Boton(tbToolBar2, "CodigoEd")->setEnabled(true);
    if (frmCod) frmCod->deleteLater();
    frmCod = nullptr;
    EBarMensajeDefecto();
    Paso([&] { ActualizarBotonesFiltro(); });
    if (fGraf) {
        Paso([&] { fGraf->Motor().Cancela(); });
        fGraf->Motor().valNoDibujar(false);
        Paso([&] { fGraf->Motor().ReDibuja(); });
    }
}
void frmVondMain::CancelaActiva() {
    QWidget* activa = HijaActiva();
    if (activa && activa == fImag.data()) {
        if (auto* i = dynamic_cast<OrdenesImagen*>(fImag.data())) i->Cancela();
    } else if (frmZorvi* destino = DestinoGrafico()) {
        destino->Motor().Cancela();
    }
}

void frmVondMain::PopMenuEncuadre() { mnuEncuadre->popup(QCursor::pos()); }
// ---- Edición ----

frmZorvi* frmVondMain::DestinoGrafico() const {
    QWidget* activa = HijaActiva();
    return activa && activa == fCU1.data() ? fCU1.data() : fGraf.data();
}

void frmVondMain::SeleccionMapaBits(bool todo) {
    if (!Puerta(G1)) return;
    EnfocarVentanaGrafica();
    if (frmZorvi* destino = DestinoGrafico()) destino->Motor().Seleccionar(todo);
}

void frmVondMain::mnuEdicionSeleccionar_Click() { SeleccionMapaBits(false); }

void frmVondMain::mnuEdicionSelTodo_Click() { SeleccionMapaBits(true); }

void frmVondMain::mnuEdicionCopiar_Click() {
    if (!Puerta(G1)) return;
    EnfocarVentanaGrafica();
    QWidget* activa = HijaActiva();
    if (activa && activa == fImag.data()) {
        if (auto* i = dynamic_cast<OrdenesImagen*>(fImag.data())) i->Copiar();
    } else if (activa && activa == fCU1.data()) {
        fCU1->Motor().Copiar();
    } else if (fGraf) {
        fGraf->Motor().Copiar();
    }
}

void frmVondMain::PedirArchivoSelBM(std::string& Archivo, bool& Cancelado) {
    Y();
    Archivo.clear();
    Cancelado = false;
    const std::string titulo = windowTitle().toStdString();
    try {
        for (;;) {
            DialogoArchivo d;
            d.titulo = "GUARDAR selección (mapa de bits) como...";
            d.filtro = "Formato JPEG (*.jpg)|*.jpg|Mapa de bits de Windows (*.bmp)|*.bmp";
            d.carpetaInicial = defGeneral::QuitaBarraFinal(Rutas.PathDatImag);
            d.extensionDefecto = "jpg";
            const std::string elegido = avisos().GuardarArchivo(d);
            std::string nombre = defGeneral::QuitaBlancos(elegido);
            // The dialog gives no name at all only when it is cancelled.
            if (elegido.empty()) {
                Cancelado = true;
                return;
            }
            // A file name of blanks (the dialog may have put the default
            // extension after them) is no name.
            const auto barra = nombre.find_last_of('/');
            const std::string base =
                defGeneral::QuitaBlancos(barra == std::string::npos ? nombre : nombre.substr(barra + 1));
            if (base.empty() || defGeneral::Minusculas(base) == "." + d.extensionDefecto) nombre.clear();
            int r = vbCancel;
            if (!nombre.empty() && defGeneral::ExisteArchivo(nombre)) {
                r = avisos().Mensaje(nombre + "  NO es un archivo NUEVO", vbRetryCancel + vbExclamation, titulo);
            } else if (nombre.empty()) {
                r = avisos().Mensaje("No ha especificado ningún archivo", vbRetryCancel + vbExclamation, titulo);
            } else {
                Archivo = nombre;
                return;
            }
            if (r != vbRetry) {
                Cancelado = true;
                return;
            }
        }
    } catch (const ErrorSistema& e) {
        avisos().Mensaje("Error " + std::to_string(e.Numero()) + ", " + e.Descripcion() + " (Guardar selección)", vbOKOnly,
                         titulo);
    } catch (const std::exception& e) {
        avisos().Mensaje(std::string("Error 0, ") + e.what() + " (Guardar selección)", vbOKOnly, titulo);
    }
    Archivo.clear();
    Cancelado = true;
}

void frmVondMain::mnuEdicionGuardarComo_Click() {
    if (!Puerta(G1)) return;
    std::string archivo;
    bool cancelado = true;
    PedirArchivoSelBM(archivo, cancelado);
    if (cancelado) return;
    std::string fin = archivo.size() >= 3 ? archivo.substr(archivo.size() - 3) : archivo;
    std::transform(fin.begin(), fin.end(), fin.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::int16_t formato = fin == "bmp" ? 0 : 1;
    EnfocarVentanaGrafica();
    if (frmZorvi* destino = DestinoGrafico()) destino->Motor().GuardarSelBM(archivo, formato);
}

void frmVondMain::mnuEdicionSelCentroide_Click() {
    if (!Puerta(G1 | G2)) return;
    if (!Dat->HaySuperficies()) {
        const int r = avisos().Mensaje(
            "No hay cálculo de superficies.\r\nNo es posible la búsqueda por recinto de centroide\r\n\r\n"
            "¿ Desea calcular superficies ahora ?",
            vbYesNo + vbQuestion + vbDefaultButton2, "Búsqueda por recinto de centroide");
        if (r == vbYes) {
            // The area calculation command of the tools menu.
            Comandos.Ejecuta("mnuHerramientasSpfCalculo");
        }
        return;
    }
    if (!Dat->HaySeleccion()) {
        mnuInfoAnular_Click();
        mnuInfoAnular_Click();
    }
    if (fGraf) fGraf->Motor().EdCentroide();
}

void frmVondMain::mnuEdicionSelSiguiente_Click() {
    if (!Puerta(G1 | G2)) return;
    if (!Dat->HaySeleccion()) {
        Entrada("mnuEdicionSelUnitaria")->trigger();
        return;
    }
    if (fGraf) fGraf->Motor().InfoSiguienteElemento();
}

// ---- Modificar ----

void frmVondMain::mnuModificarCodigo_Click() {
    Paso([&] {
        if (!Puerta(G0 | G1 | G2 | G3)) return;
        if (fGraf) fGraf->Motor().ModificarCodigo();
    });
}

void frmVondMain::GuardarPuntosRef() {
    if (!fGraf) return;
    Estado = fGraf->Motor().valEstado();
    const PuntosReferencia p = Estado.PuntosRef;
    if (!::GuardarPuntosRef(p))
        EBarMensaje("No se pudo guardar el archivo de puntos de referencia " + RutaEscrituraUsuario("PuntosRef.txt") +
                    ".");
}

void frmVondMain::mnuModificarRecalcular_Click() {
    if (!Puerta(G1 | G2 | G3)) return;
    if (fGraf) {
        Paso([&] { GuardarPuntosRef(); });
        Paso([&] { fGraf->Motor().ModificarRecalcular(); });
    }
}

void frmVondMain::mnuModificarVerExtremos_Click() {
    QAction* m = Entrada("mnuModificarVerExtremos");
    QAction* b = Boton(tbToolbar4, "Extremos");
    if (HayArchivo() && !ModoVisualizacion) {
        Paso([&] {
            if (!fGraf) return;
            MotorZorvi& g = fGraf->Motor();
            if (Dat->HaySeleccion()) {
                g.ModificarVerExtremos();
                g.ReDibuja();
            } else if (g.valDibujarExtremos()) {
                g.valDibujarExtremos(false);
                g.ReDibuja();
            } else {
                g.valDibujarExtremos(true);
                if (g.valDibujarExtremos()) g.ReDibuja();
                else avisos().Pitido();
            }
        });
        const bool si = fGraf && fGraf->Motor().valDibujarExtremos();
        m->setChecked(si);
        b->setChecked(si);
        return;
    }
    b->setChecked(false);
    m->setChecked(false);
    if (fGraf) Paso([&] { fGraf->Motor().valDibujarExtremos(false); });
    avisos().Pitido();
}
