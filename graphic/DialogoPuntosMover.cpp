#include "graphic/DialogoPuntosMover.h"

#include "core/base/RegistroVentanas.h"

// The dialog lives in the window registry under its name.
namespace {
const char* const Nombre = "frmVondPtsMover";
}  // namespace

void RegistraDialogoPuntosMover(FabricaPuntosMover fabrica) {
    RegistroVentanas::Registra(Nombre, std::move(fabrica));
}

std::unique_ptr<DialogoPuntosMover> NuevoDialogoPuntosMover() {
    return RegistroVentanas::Crea<DialogoPuntosMover>(Nombre);
}
