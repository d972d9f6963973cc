/*
 * Edits the graphic window's reference points from Ver or the "PtsRef" button. The window state is
 * refreshed, the list edits the points and their visibility in s.Estado, and the state is written
 * back. A chosen index from 0 to 11 is then loaded into the graphic window.
 */
#include "mainwin/ordenes/ComandosPuntosRef.h"

#include "raster/Selectores.h"
#include "core/base/RegistroVentanas.h"
#include "graphic/MotorZorvi.h"
#include "mainwin/ordenes/Ordenes.h"
#include "platform/Avisos.h"

namespace {

void mnuVerPtsRef_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    if (!s.HayArchivo()) {
        avisos().Pitido();
        return;
    }
    RefrescaEstado(s, m);
    m.EBarMensaje("Puntos de Referencia");
    Y();
    Y();
    int indice = -1;
    std::unique_ptr<SelectorPuntosRef> d;
    Paso([&] { d = Ventanas::Crea(Ventanas::frmVondPtsRef); });
    if (d) {
        Paso([&] {
            d->valCopyRight(s.TextoFamilia);
            d->PonerPuntosRef(true, s.Estado.PuntosRefVisibles, s.Estado.PuntosRef);
            d->Muestra(m.Propietario());
        });
        Y();
        Y();
        Paso([&] { d->LeerPuntosRef(indice, s.Estado.PuntosRefVisibles, s.Estado.PuntosRef); });
        d.reset();
    }
    m.EBarMensajeDefecto();
    Y();
    Y();
    DevuelveEstado(s, m);
    // An index outside 0 to 11 beeps and loads nothing. This includes the -1 left when the list
    // could not be created.
    if (indice < 0 || indice > 11) {
        avisos().Pitido();
        return;
    }
    if (MotorZorvi* g = m.Grafica()) Paso([&] { g->CargaPuntoRef(static_cast<std::int16_t>(indice)); });
}

}  // namespace

void RegistraComandosPuntosRef(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m) {
    t.Registra({.Nombre = "mnuVerPtsRef",
                .Padre = "mnuVer",
                .Lugar = 167,
                .Texto = "Pun&tos de Referencia...",
                .Claves = {"PtsRef"},
                .Accion = Callado([&s, &m] { mnuVerPtsRef_Click(s, m); })});
}
