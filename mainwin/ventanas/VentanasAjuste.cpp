#include "mainwin/ventanas/VentanasAjuste.h"

#include <QPointer>

#include "core/base/RegistroVentanas.h"
#include "ventanas/FabricaHerramientas.h"

// The two windows live in the window registry under their names.
namespace {
const char* const NombrePuntosRef = "frmVondRaster";
const char* const NombrePuntosMesa = "frmVondMesAj";
}  // namespace

void RegistraVentanasAjuste(FabricaPuntosRef puntosRef, FabricaPuntosMesa puntosMesa) {
    RegistroVentanas::Registra(NombrePuntosRef, std::move(puntosRef));
    RegistroVentanas::Registra(NombrePuntosMesa, std::move(puntosMesa));
}

std::unique_ptr<VentanaPuntosRef> CreaVentanaPuntosRef() {
    return RegistroVentanas::Crea<VentanaPuntosRef>(NombrePuntosRef);
}

std::unique_ptr<DialogoPuntosMesa> CreaDialogoPuntosMesa() {
    return RegistroVentanas::Crea<DialogoPuntosMesa>(NombrePuntosMesa);
}

bool EsperaPuntosReferencia(DatINI& d, const std::string& copyRight, const std::function<bool()>& seguir) {
    std::unique_ptr<VentanaPuntosRef> v = CreaVentanaPuntosRef();
    if (!v || !v->Ventana()) return false;
    QPointer<QWidget> w = v->Ventana();
    v->valCopyRight(copyRight);
    v->valPermanecer(true);
    v->PonerAjuste(d);
    w->show();
    // The document may be closed meanwhile: the wait stops with it.
    EsperaCierre(w, seguir);
    if (!w) return false;
    const bool cortada = seguir && !seguir();
    if (!cortada) v->LeerAjuste(d);
    v->valPermanecer(false);
    w->close();
    return !cortada;
}
