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
#include "mainwin/ventanas/frmVondMain_propio.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"

// Fills the Window menu's list of child windows each time the menu opens.
void frmVondMain::RegistraAyudaYVentanas() {
    // The window list below the arrangement entries.
    QMenu* ventana = controles_.Menus["mnuWindow"];
    // Only actions tagged listaVentanas are removed and rebuilt, so the fixed arrangement entries
    // stay. The list always matches the current subwindows.
    connect(ventana, &QMenu::aboutToShow, this, [this, ventana] {
        for (QAction* a : ventana->actions())
            if (a->property("listaVentanas").toBool()) ventana->removeAction(a), a->deleteLater();
        const auto hijas = controles_.mdiArea->subWindowList();
        bool separador = false;
        int n = 0;
        for (QMdiSubWindow* s : hijas) {
            // Hidden subwindows, such as a hidden sketch window, are not listed and take no
            // number.
            if (!s->isVisible()) continue;
            // The separator is added once, and only when at least one visible window follows it.
            if (!separador) {
                QAction* sep = ventana->addSeparator();
                sep->setProperty("listaVentanas", true);
                separador = true;
            }
            // The numbers count visible windows only, so the first one listed is "&1", with its
            // digit as the accelerator.
            QAction* a = ventana->addAction(QStringLiteral("&%1 %2").arg(++n).arg(s->windowTitle()));
            a->setProperty("listaVentanas", true);
            a->setCheckable(true);
            a->setChecked(s == controles_.mdiArea->activeSubWindow());
            // The subwindow is captured, so choosing the entry activates that window.
            connect(a, &QAction::triggered, this, [this, s] { controles_.mdiArea->setActiveSubWindow(s); });
        }
    });
}
