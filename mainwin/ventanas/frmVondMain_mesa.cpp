// The digitizing tablet in the main window: the pointer switch between the
// mouse and the tablet, the tablet configuration program, and the tablet
// adjustment with its report.
#include <QProcess>

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/estado/PuntosReferencia.h"
#include "mainwin/Mesa.h"
#include "mainwin/ventanas/VentanasAjuste.h"
#include "mainwin/ventanas/frmVondMain.h"
#include "platform/Ajustes.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"
#include "platform/qt/PuertoSerieQt.h"

namespace {
enum { tbToolbar5 = 4 };
constexpr int BotonMouse = 23;
}  // namespace

void frmVondMain::RegistraMesa() {
    MSCommA = std::make_unique<PuertoSerieQt>();
    MSCommA->Etiqueta = "-1";
}

bool frmVondMain::MesaActiva() const {
    return defGeneral::ValNum(MSCommA->Etiqueta) > 0 || MSCommA->Abierto();
}

void frmVondMain::mnuVerOpcionesPuntero_Click() {
    QAction* raton = Boton(tbToolbar5, BotonMouse);
    auto aRaton = [&] {
        MSCommA->Etiqueta = "-1";
        TabletaEtiqueta = "-1";
        raton->setChecked(true);
    };
    if (!Entrada("mnuVerOpcionesPuntero")->isEnabled()) {
        avisos().Pitido();
        return;
    }
    if (!HayArchivo() || PathPruebaMesa.empty() || !defGeneral::Existe(PathPruebaMesa)) {
        avisos().Pitido();
        raton->setChecked(true);
        return;
    }
    if (Dat->BloqueoGeorreferencia() != 0) {
        avisos().Mensaje("No es posible el cambio a mesa digitalizadora cuando hay imagen\r\nde Fondo en pantalla.\r\n"
                         "Si desea una imagen digital mientras trabaja con la mesa digitalizadora\r\ndebe llamarla "
                         "como imagen digital de referencia.",
                         vbOKOnly, TituloAplicacion);
        raton->setChecked(true);
        return;
    }
    AnularComun();
    AnularComun();
    if (!MesaActiva()) {
        std::string descripcion;
        const bool ok = AbrirMesa(*MSCommA, ajustes(), windowTitle().toStdString(), descripcion);
        sistema().ProcesaEventos();
        if (!ok) {
            aRaton();
            if (fGraf) fGraf->Motor().valMSComm(MSCommA.get());
            return;
        }
        TabletaEtiqueta = MSCommA->Etiqueta;
        raton->setChecked(false);
        bool cancelado = false;
        Entrada("mnuVerOpcionesPuntero")->setEnabled(false);
        AjusteMesa(cancelado, descripcion);
        Entrada("mnuVerOpcionesPuntero")->setEnabled(true);
        if (cancelado) {
            if (MSCommA->Abierto()) MSCommA->Cierra();
            aRaton();
        } else {
            // The continuous proximity does not go with the tablet.
            if (fGraf) Estado = fGraf->Motor().valEstado();
            if (Estado.ProximoContinuo) {
                Entrada("mnuProximoContinuo")->setChecked(false);
                if (QAction* b = Boton(tbToolbar5, "ProxBloq")) b->setChecked(false);
                Estado.ProximoContinuo = false;
                if (fGraf) fGraf->Motor().valEstado(Estado);
            }
        }
        if (fGraf) fGraf->Motor().valMSComm(MSCommA.get());
        return;
    }
    if (MSCommA->Abierto()) MSCommA->Cierra();
    aRaton();
    if (fGraf) fGraf->Motor().valMSComm(MSCommA.get());
}

void frmVondMain::mnuVerOpcionesMesa_Click() {
    QAction* raton = Boton(tbToolbar5, BotonMouse);
    if (PathPruebaMesa.empty() || !defGeneral::Existe(PathPruebaMesa)) {
        avisos().Pitido();
        raton->setChecked(true);
        return;
    }
    if (MesaActiva()) {
        avisos().Mensaje("Actualmente está abierta la entrada de mesa digitalizadora.\r\nCambie a ratón si desea "
                         "configurar la mesa digitalizadora.",
                         vbOKOnly, TituloAplicacion);
        return;
    }
    // The program is started by its path alone, with no arguments and no shell.
    if (!QProcess::startDetached(QString::fromStdString(PathPruebaMesa), {}))
        avisos().Mensaje("No se pudo realizar la función de configurar\r\nla mesa digitalizadora.", vbExclamation,
                         windowTitle().toStdString());
    raton->setChecked(true);
}

void frmVondMain::mnuVerAjuste_Click() {
    QAction* entrada = Entrada("mnuVerAjuste");
    if ((entrada && !entrada->isEnabled()) || !HayArchivo()) {
        avisos().Pitido();
        return;
    }
    AnularComun();
    AnularComun();
    if (defGeneral::ValNum(MSCommA->Etiqueta) > 0 && MSCommA->Abierto()) {
        if (entrada) entrada->setEnabled(false);
        bool cancelado = false;
        AjusteMesa(cancelado, "");
        if (entrada) entrada->setEnabled(true);
        if (!cancelado) {
            if (fGraf) fGraf->Motor().valMSComm(MSCommA.get());
            Boton(tbToolbar5, BotonMouse)->setChecked(false);
        }
        return;
    }
    Boton(tbToolbar5, BotonMouse)->setChecked(true);
    if (fGraf) fGraf->Motor().Ajuste();
}

void frmVondMain::InformeAjusteMesa(const DatINI& d) {
    try {
        TextVisible(true);
        TextFont("Courier New", 9, false);
        TextNuevo("CALCULO DEL AJUSTE DE TRANSFORMACION DE COORD. EN MESA:\r\n");
        sistema().ProcesaEventos();
        if (frmTexto) {
            frmTexto->setFocus();
            if (!frmTexto->isMaximized()) frmTexto->showMaximized();
            sistema().ProcesaEventos();
        }
        for (const std::string& bloque : ::InformeAjusteMesa(d, *Gm)) TextAñadir(bloque);
        sistema().ProcesaEventos();
    } catch (const ErrorSistema& e) {
        avisos().Mensaje(TextoErrorVentana(e), vbExclamation, windowTitle().toStdString());
    }
}

void frmVondMain::AjusteMesa(bool& Cancelado, std::string Descripcion) {
    if (fGraf) fGraf->Motor().valNoDibujar(true);
    Cancelado = false;
    Descripcion = defGeneral::QuitaBlancos(Descripcion);
    bool conservar = !Descripcion.empty();
    if (conservar) Descripcion = "(" + Descripcion + ")";
    for (;;) {
        // The document closed meanwhile: nothing is left to adjust.
        if (!HayArchivo()) {
            Cancelado = true;
            break;
        }
        DatINI d;
        Dat->DatosCabecera(d);
        if (d.Banderas & 2) {
            EBarMensaje("Ajuste de la Mesa Digitalizadora");
            InformeAjusteMesa(d);
            if (conservar) break;
            if (avisos().Mensaje("¿ Desea repetir el ajuste ?\r\n", vbQuestion + vbYesNo,
                                 "Ajuste de la Mesa Digitalizadora") != vbYes)
                break;
        }
        // A new adjustment: reference points first, then the tablet points.
        try {
            if (fGraf) Estado = fGraf->Motor().valEstado();
            ::GuardarPuntosRef(Estado.PuntosRef);
        } catch (...) {
        }
        EBarMensaje("Puntos de referencia para ajuste de mesa " + Descripcion);
        PreparaAjusteMesa(d);
        d.ModoAjuste = 0;
        EsperaRaster = true;
        const bool tomados = EsperaPuntosReferencia(d, TextoFamilia, [this] { return HayArchivo(); });
        EsperaRaster = false;
        if (!tomados || !HayArchivo()) {
            // Nothing to take the points with, or the wait was cut.
            if (!Ventanas::Registrada(Ventanas::frmVondRaster)) avisos().Pitido();
            Cancelado = true;
            break;
        }
        d.EscalaRefArchivo = d.EscalaAjusteMesa;
        Dat->FijaParametrosGeo(2, d);
        std::unique_ptr<DialogoPuntosMesa> mesa = Ventanas::Crea(Ventanas::frmVondMesAj);
        const bool resultado = mesa && mesa->Ejecuta(this, TextoFamilia, Gm.get(), d, MSCommA.get());
        sistema().ProcesaEventos();
        sistema().ProcesaEventos();
        if (!resultado || !HayArchivo()) {
            Cancelado = true;
            break;
        }
        Dat->FijaGeorreferencia(2, d);
        conservar = false;
    }
    EBarMensajeDefecto();
    if (fGraf) fGraf->setFocus();
    sistema().ProcesaEventos();
    if (fGraf) {
        fGraf->Motor().valNoDibujar(false);
        fGraf->Motor().ReDibuja();
    }
}
