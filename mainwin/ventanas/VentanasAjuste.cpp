#include "mainwin/ventanas/VentanasAjuste.h"

#include <QPointer>

#include "ventanas/FabricaHerramientas.h"

// The two windows live in the tool-window registry under their names.
namespace {
const char* const NombrePuntosRef = "frmVondRaster";
const char* const NombrePuntosMesa = "frmVondMesAj";
}  // namespace

void RegistraVentanasAjuste(FabricaPuntosRef puntosRef, FabricaPuntosMesa puntosMesa) {
    RegistroHerramientas::Registra<VentanaPuntosRef>(NombrePuntosRef, std::move(puntosRef));
    RegistroHerramientas::Registra<DialogoPuntosMesa>(NombrePuntosMesa, std::move(puntosMesa));
}

std::unique_ptr<VentanaPuntosRef> CreaVentanaPuntosRef() {
    return RegistroHerramientas::Crea<VentanaPuntosRef>(NombrePuntosRef);
}

std::unique_ptr<DialogoPuntosMesa> CreaDialogoPuntosMesa() {
    return RegistroHerramientas::Crea<DialogoPuntosMesa>(NombrePuntosMesa);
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
