/*
 * Creates the window registered under frmVondRaster, loads the record into it and shows it. It
 * then blocks in a wait that keeps events running until the window closes or seguir() turns false.
 */
#include "mainwin/ventanas/VentanasAjuste.h"

#include <QPointer>

#include "core/base/RegistroVentanas.h"
#include "comunes/ventanas/VentanaHerramienta.h"

bool EsperaPuntosReferencia(DatINI& d, const std::string& copyRight, const std::function<bool()>& seguir) {
    std::unique_ptr<VentanaPuntosRef> v = Ventanas::Crea(Ventanas::frmVondRaster);
    // With nothing registered, or a maker that gives no window, the record is left untouched.
    if (!v || !v->Ventana()) return false;
    QPointer<QWidget> w = v->Ventana();
    v->valCopyRight(copyRight);
    v->valPermanecer(true);
    v->PonerAjuste(d);
    w->show();
    // The document may be closed meanwhile: the wait stops with it.
    EsperaCierre(w, seguir);
    if (!w) return false;
    // An empty seguir never cuts the wait; a false answer leaves the record unread.
    const bool cortada = seguir && !seguir();
    if (!cortada) v->LeerAjuste(d);
    v->valPermanecer(false);
    w->close();
    return !cortada;
}
