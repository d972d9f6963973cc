#include "mainwin/ventanas/RegistroDialogosPrincipales.h"

#include "core/base/RegistroVentanas.h"
#include "mainwin/ventanas/frmInfoPath.h"
#include "mainwin/ventanas/frmVerContenido.h"
#include "mainwin/ventanas/frmVondAcerca.h"

void RegistraDialogosPrincipales(Impresora* impresora) {
    Ventanas::Registra(Ventanas::frmVerContenido,
                       [impresora](QWidget* dueño) { return CreaVisorDocumento(impresora, dueño); });
    Ventanas::Registra(Ventanas::frmVondAcerca, CreaDialogoAcerca);
    Ventanas::Registra(Ventanas::frmInfoPath, CreaDialogoCarpetaRaiz);
}

std::unique_ptr<VisorDocumento> CreaVisorDocumento(Impresora* impresora, QWidget* dueño) {
    auto v = std::make_unique<frmVerContenido>(impresora, nullptr);
    if (dueño) v->setWindowIcon(dueño->windowIcon());
    return v;
}

std::unique_ptr<DialogoAcerca> CreaDialogoAcerca(QWidget* dueño) {
    auto a = std::make_unique<frmVondAcerca>(dueño);
    if (dueño) a->setWindowIcon(dueño->windowIcon());
    return a;
}

std::unique_ptr<DialogoCarpetaRaiz> CreaDialogoCarpetaRaiz(QWidget* dueño) {
    auto d = std::make_unique<frmInfoPath>(dueño);
    if (dueño) d->setWindowIcon(dueño->windowIcon());
    return d;
}
