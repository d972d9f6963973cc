/*
 * Registers the MUC style chooser under its window key and builds it, copying the owner's icon
 * only when an owner is given.
 */
#include "attributes/ventanas/RegistroAtributos.h"

#include "attributes/ventanas/frmEstiloMUCAct.h"
#include "core/base/RegistroVentanas.h"

void RegistraVentanasAtributos() { Ventanas::Registra(Ventanas::frmEstiloMUCAct, CreaDialogoEstiloMUC); }

std::unique_ptr<DialogoEstiloMUC> CreaDialogoEstiloMUC(QWidget* dueño) {
    auto d = std::make_unique<frmEstiloMUCAct>(dueño);
    if (dueño) d->setWindowIcon(dueño->windowIcon());
    return d;
}
