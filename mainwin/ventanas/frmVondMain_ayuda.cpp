// Help documents, the about window, the arrangement of the child windows and
// the data folder commands.
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "core/base/defGeneral.h"
#include "core/base/ArchivosUsuario.h"
#include "mainwin/ventanas/frmInfoPath.h"
#include "mainwin/ventanas/frmVerContenido.h"
#include "platform/Ajustes.h"
#include "mainwin/ventanas/frmVondAcerca.h"
#include "mainwin/ventanas/frmVondMain.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"

void frmVondMain::RegistraAyudaYVentanas() {
    // The window list below the arrangement entries.
    QMenu* ventana = Menus["mnuWindow"];
    connect(ventana, &QMenu::aboutToShow, this, [this, ventana] {
        for (QAction* a : ventana->actions())
            if (a->property("listaVentanas").toBool()) ventana->removeAction(a), a->deleteLater();
        const auto hijas = mdiArea->subWindowList();
        bool separador = false;
        int n = 0;
        for (QMdiSubWindow* s : hijas) {
            if (!s->isVisible()) continue;
            if (!separador) {
                QAction* sep = ventana->addSeparator();
                sep->setProperty("listaVentanas", true);
                separador = true;
            }
            QAction* a = ventana->addAction(QStringLiteral("&%1 %2").arg(++n).arg(s->windowTitle()));
            a->setProperty("listaVentanas", true);
            a->setCheckable(true);
            a->setChecked(s == mdiArea->activeSubWindow());
            connect(a, &QAction::triggered, this, [this, s] { mdiArea->setActiveSubWindow(s); });
        }
    });
}

void frmVondMain::MuestraDocumento(const std::string& ruta) {
    if (ruta.empty() || !defGeneral::ExisteArchivo(ruta)) {
        avisos().Pitido();
        return;
    }
    try {
        frmVerContenido v(impresora_, nullptr);
        v.setWindowIcon(windowIcon());
        v.valCopyRight(TextoFamilia);
        v.valNombreArchivo(ruta);
        v.exec();
    } catch (...) {
    }
}

void frmVondMain::mnuAyudaTemas_Click() { MuestraDocumento(PathManual); }
void frmVondMain::mnuAyudaHistorico_Click() { MuestraDocumento(PathHistorico); }
void frmVondMain::mnuAyudaArchivoNuevo_Click() { MuestraDocumento(PathAyudaNuevo); }

void frmVondMain::mnuAyudaAcerca_Click() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    sistema().ProcesaEventos();
    frmVondAcerca a(this);
    a.valCopyRight(TextoFamilia);
    a.valCopyVond(TextoCopyVond);
    a.valFileEXE(PathPrograma);
    a.valSoloConsulta(ModoSoloConsulta);
    a.Carga();
    QApplication::restoreOverrideCursor();
    a.setWindowIcon(windowIcon());
    a.exec();
}

void frmVondMain::mnuWindowCascade_Click() {
    if (!fGraf || !Dat) return;
    sistema().ProcesaEventos();
    mdiArea->cascadeSubWindows();
    fGraf->setFocus();
}

void frmVondMain::mnuWindowTileHorizontal_Click() {
    if (!fGraf || !Dat) return;
    sistema().ProcesaEventos();
    Mosaico(false);
    fGraf->setFocus();
}

void frmVondMain::mnuWindowTileVertical_Click() {
    if (!fGraf || !Dat) return;
    sistema().ProcesaEventos();
    Mosaico(true);
    fGraf->setFocus();
}

void frmVondMain::mnuVerOpcionesCarpeta_Click() {
    if (HayArchivo()) {
        avisos().Pitido();
        return;
    }
    EBarMensaje("Elija la nueva carpeta raíz de datos");
    {
        frmInfoPath d(this);
        d.setWindowIcon(windowIcon());
        d.valCopyRight(TextoFamilia);
        d.exec();
    }
    std::vector<std::string> fallos;
    Rutas = ReleeCarpetasDatos(RaizDatos(TextoFamilia), ajustes(), fallos);
    EBarMensajeDefecto();
    if (!fallos.empty()) avisos().Mensaje(MensajeCarpetasFallidas(fallos), vbExclamation, TituloAplicacion);
}

void frmVondMain::mnuVerOpcionesDatImag_Click() {
    if (HayArchivo()) {
        avisos().Pitido();
        return;
    }
    EBarMensaje("Elija la nueva carpeta DatImag de imágenes");
    // The image folder dialog belongs to the raster windows; what follows is
    // the repair of a missing image folder, at the top of the root's drive.
    std::string ruta = ajustes().Lee(AplicacionAjustes, SeccionInstal, "DatImag");
    if (!defGeneral::ExisteCarpeta(ruta)) {
        const std::string unidad = defGeneral::UnidadDeRuta(RaizDatos(TextoFamilia));
        ruta = (unidad == "/" ? std::string() : defGeneral::QuitaBarraFinal(unidad)) + "/DatImag";
        if (!AseguraCarpeta(ruta))
            avisos().Mensaje("No se pudo crear la carpeta de imágenes " + ruta + ".", vbExclamation, TituloAplicacion);
        ajustes().Guarda(AplicacionAjustes, SeccionInstal, "DatImag", ruta);
    }
    Rutas.PathDatImag = defGeneral::QuitaBarraFinal(ruta) + "/";
    EBarMensajeDefecto();
}
