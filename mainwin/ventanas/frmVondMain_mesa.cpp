// The digitizing tablet's port, made with the window; the tablet commands
// are in their command module.
#include "mainwin/ventanas/frmVondMain.h"
#include "platform/qt/PuertoSerieQt.h"

void frmVondMain::RegistraMesa() {
    sesion_.MSCommA = std::make_unique<PuertoSerieQt>();
    sesion_.MSCommA->Etiqueta = "-1";
}
