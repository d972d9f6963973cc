/*
 * Creates an attribute dialog from its DialogoAtr value and runs it on one element. Iniciar loads
 * the dialog, Muestra shows it, and Resultado hands back the state and the accepted and changed
 * flags. The dialog lives in a unique_ptr, so it is destroyed when MuestraDialogoAtributos
 * returns.
 */
#include "attributes/ventanas/FabricaAtributos.h"

#include <QIcon>

#include "attributes/ventanas/frmAtrAcot.h"
#include "attributes/ventanas/frmAtrDis.h"
#include "attributes/ventanas/frmAtrImag.h"
#include "attributes/ventanas/frmAtrLibreMUC.h"
#include "attributes/ventanas/frmAtrLin.h"
#include "attributes/ventanas/frmAtrRus.h"
#include "attributes/ventanas/frmAtrRusMUC.h"
#include "attributes/ventanas/frmAtrTextSimb.h"
#include "attributes/ventanas/frmAtrUrb.h"
#include "attributes/ventanas/frmAtrUrbMUC.h"

// Any value without a case reaches default and yields null, which MuestraDialogoAtributos reports
// as false.
std::unique_ptr<DialogoAtributos> NuevoDialogoAtributos(DialogoAtr dialogo, QWidget* padre) {
    switch (dialogo) {
    case DialogoAtr::Lin: return std::make_unique<frmAtrLin>(padre);
    case DialogoAtr::TextSimb: return std::make_unique<frmAtrTextSimb>(padre);
    case DialogoAtr::Imag: return std::make_unique<frmAtrImag>(padre);
    case DialogoAtr::Acot: return std::make_unique<frmAtrAcot>(padre);
    case DialogoAtr::Urb: return std::make_unique<frmAtrUrb>(padre);
    case DialogoAtr::Dis: return std::make_unique<frmAtrDis>(padre);
    case DialogoAtr::Rus: return std::make_unique<frmAtrRus>(padre);
    case DialogoAtr::UrbMUC: return std::make_unique<frmAtrUrbMUC>(padre);
    case DialogoAtr::RusMUC: return std::make_unique<frmAtrRusMUC>(padre);
    case DialogoAtr::LibreMUC: return std::make_unique<frmAtrLibreMUC>(padre);
    default: return nullptr;
    }
}

bool MuestraDialogoAtributos(DialogoAtr dialogo, const EntradaDialogo& entrada, cldGElto& elto, EstadoVentana& estado,
                             bool edicion, bool& aceptado, bool& cambiado) {
    // Both flags are cleared first, so they read false when no dialog exists.
    aceptado = cambiado = false;
    std::unique_ptr<DialogoAtributos> d = NuevoDialogoAtributos(dialogo, entrada.padre);
    if (!d) return false;
    // Iniciar receives -1 when editing and 0 when capturing.
    d->Iniciar(entrada.textoFamilia, &elto, entrada.dat, estado, edicion ? -1 : 0, entrada.pathDatImag);
    // The icon is optional; without one the dialog keeps its default.
    if (entrada.icono) d->setWindowIcon(*entrada.icono);
    d->Muestra();
    d->Resultado(estado, aceptado, cambiado);
    return true;
}
