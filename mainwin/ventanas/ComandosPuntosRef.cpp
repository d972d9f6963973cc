/*
 * Opens the reference-point list for the open file, lets the user edit the points and their
 * visibility directly in m.Estado, and loads the chosen point into the graphic engine. The state
 * is refreshed before the list is filled and returned after it is read. Without a file the command
 * only beeps.
 */
#include "mainwin/ventanas/ComandosPuntosRef.h"

#include "comunes/Selectores.h"
#include "core/base/RegistroVentanas.h"
#include "mainwin/ventanas/ComandosPrincipales.h"
#include "platform/Avisos.h"

void mnuVerPtsRef_Click(frmVondMain& m) {
    if (!m.HayArchivo()) {
        avisos().Pitido();
        return;
    }
    RefrescaEstado(m);
    m.EBarMensaje("Puntos de Referencia");
    Y();
    Y();
    int indice = -1;
    std::unique_ptr<SelectorPuntosRef> d;
    Paso([&] { d = Ventanas::Crea(Ventanas::frmVondPtsRef); });
    if (d) {
        Paso([&] {
            d->valCopyRight(m.TextoFamilia);
            d->PonerPuntosRef(true, m.Estado.PuntosRefVisibles, m.Estado.PuntosRef);
            d->Muestra(&m);
        });
        Y();
        Y();
        Paso([&] { d->LeerPuntosRef(indice, m.Estado.PuntosRefVisibles, m.Estado.PuntosRef); });
        d.reset();
    }
    m.EBarMensajeDefecto();
    Y();
    Y();
    DevuelveEstado(m);
    // indice stays -1 if the list could not be made. Only 0 to 11 is loaded; anything else beeps,
    // and any edits already returned to the state are kept.
    if (indice < 0 || indice > 11) {
        avisos().Pitido();
        return;
    }
    if (m.fGraf) Paso([&] { m.fGraf->Motor().CargaPuntoRef(static_cast<std::int16_t>(indice)); });
}

void RegistraComandosPuntosRef(TablaComandos& t, frmVondMain& m) {
    t.Registra({.Nombre = "mnuVerPtsRef",
                .Padre = "mnuVer",
                .Lugar = 167,
                .Texto = "Pun&tos de Referencia...",
                .Claves = {"PtsRef"},
                .Accion = Callado([&m] { mnuVerPtsRef_Click(m); })});
}
