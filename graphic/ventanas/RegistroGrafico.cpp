/*
 * Registers the graphic dialogs in the window registry by key. The point dialog is created over
 * whichever window is active at creation time. The settings dialogs come from the CreaDialogo
 * functions, which pass through Nuevo so each dialog receives its owner's icon. Only the search
 * dialog is created directly, without the icon.
 */
#include "graphic/ventanas/RegistroGrafico.h"

#include <QApplication>

#include "core/base/RegistroVentanas.h"
#include "graphic/DialogoPuntosMover.h"
#include "graphic/ventanas/frmVondCirculo.h"
#include "graphic/ventanas/frmVondBuscar.h"
#include "graphic/ventanas/frmVondCuadricula.h"
#include "graphic/ventanas/frmVondIncrem.h"
#include "graphic/ventanas/frmVondMinuta.h"
#include "graphic/ventanas/frmVondPtsMover.h"

void RegistraVentanasGraficas() {
    Ventanas::Registra(Ventanas::frmVondPtsMover,
                       [] { return std::make_unique<frmVondPtsMover>(QApplication::activeWindow()); });
    Ventanas::Registra(Ventanas::frmVondCuadricula, CreaDialogoCuadricula);
    Ventanas::Registra(Ventanas::frmVondIncrem, CreaDialogoIncremento);
    Ventanas::Registra(Ventanas::frmVondCirculo, CreaDialogoCirculo);
    Ventanas::Registra(Ventanas::frmVondMinuta, CreaDialogoMinuta);
    Ventanas::Registra(Ventanas::frmVondBuscar, CreaDialogoBuscar);
}

namespace {

// A settings dialog owned by `dueño`, with its icon (kept by the dialogs
// that set it on showing themselves).
template <class Dialogo>
std::unique_ptr<Dialogo> Nuevo(QWidget* dueño) {
    // With a null owner, no icon is set.
    auto d = std::make_unique<Dialogo>(dueño);
    if (dueño) {
        // The check is made at compile time: a dialog that has valIcon stores the icon
        // (frmVondCirculo applies it in Form_Load), while any other dialog gets the icon set at
        // once.
        if constexpr (requires { d->valIcon(dueño->windowIcon()); })
            d->valIcon(dueño->windowIcon());
        else
            d->setWindowIcon(dueño->windowIcon());
    }
    return d;
}

}  // namespace

std::unique_ptr<DialogoCuadricula> CreaDialogoCuadricula(QWidget* dueño) { return Nuevo<frmVondCuadricula>(dueño); }
std::unique_ptr<DialogoIncremento> CreaDialogoIncremento(QWidget* dueño) { return Nuevo<frmVondIncrem>(dueño); }
std::unique_ptr<DialogoCirculo> CreaDialogoCirculo(QWidget* dueño) { return Nuevo<frmVondCirculo>(dueño); }
std::unique_ptr<DialogoMinuta> CreaDialogoMinuta(QWidget* dueño) { return Nuevo<frmVondMinuta>(dueño); }
// The search dialog over its owner, as the main window always opened it.
std::unique_ptr<DialogoBuscar> CreaDialogoBuscar(QWidget* dueño) { return std::make_unique<frmVondBuscar>(dueño); }
