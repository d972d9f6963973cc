// The digitizing tablet's port, made with the window; the tablet commands
// are in their command module.
#include "mainwin/ventanas/frmVondMain.h"
#include "platform/qt/PuertoSerieQt.h"

void frmVondMain::RegistraMesa() {
    MSCommA = std::make_unique<PuertoSerieQt>();
    MSCommA->Etiqueta = "-1";
}
