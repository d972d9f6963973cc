#include "sketch/ventanas/RegistroCroquis.h"

#include "core/base/RegistroVentanas.h"

// Each sketch window adds its maker here, under its key of ClavesVentanas.h.
void RegistraVentanasCroquis(Impresora* impresora) {
    (void)impresora;
}
