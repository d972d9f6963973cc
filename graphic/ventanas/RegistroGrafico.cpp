#include "graphic/ventanas/RegistroGrafico.h"

#include <QApplication>

#include "graphic/DialogoPuntosMover.h"
#include "graphic/ventanas/frmVondPtsMover.h"

void RegistraVentanasGraficas() {
    RegistraDialogoPuntosMover([] { return std::make_unique<frmVondPtsMover>(QApplication::activeWindow()); });
}
