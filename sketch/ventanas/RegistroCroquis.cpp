#include "sketch/ventanas/RegistroCroquis.h"

#include "core/base/RegistroVentanas.h"
#include "sketch/ventanas/frmCU1ElegirMun.h"
#include "sketch/ventanas/frmCU1ParcelaPlanta.h"
#include "sketch/ventanas/frmRFXCC.h"
#include "sketch/ventanas/frmTopoCrq.h"

// Each sketch window adds its maker here, under its key of ClavesVentanas.h.
void RegistraVentanasCroquis(Impresora* impresora) {
    Ventanas::Registra(Ventanas::frmCU1ElegirMun, [] { return std::make_unique<frmCU1ElegirMun>(); });
    Ventanas::Registra(Ventanas::frmCU1ParcelaPlanta, [] { return std::make_unique<frmCU1ParcelaPlanta>(); });
    RegistraVentanaTopoCrq(impresora);
    RegistraVentanaImportacionFXCC(impresora);
}
