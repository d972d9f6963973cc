// The coordinate adjustment's windows, registered under their keys.
#include "core/base/RegistroVentanas.h"
#include "mainwin/ventanas/VentanasAjuste.h"
#include "mainwin/ventanas/frmVondMesAj.h"
#include "mainwin/ventanas/frmVondRaster.h"

// Each key gets a maker that builds a new window, owned by the caller, every time that key is
// requested.
void RegistraVentanasAjuste() {
    Ventanas::Registra(Ventanas::frmVondRaster, [] { return std::make_unique<frmVondRaster>(); });
    // The frmVondMesAj key is served by DialogoMesaAjuste, not by a class of the key's name.
    Ventanas::Registra(Ventanas::frmVondMesAj, [] { return std::make_unique<DialogoMesaAjuste>(); });
}
