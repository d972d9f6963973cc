/*
 * Registers makers for the main window's dialogs under their window keys, and defines those
 * makers. Each maker builds its dialog and, when an owner is given, copies the owner's icon onto
 * it. The new-graphic maker wraps frmVondNuevo in an adapter. The adapter runs the dialog modally,
 * then reads the user's choices back into one SeleccionNuevo. The document viewer is built with no
 * parent and only borrows the owner's icon. It prints on the printer pointer captured when the
 * registration was made.
 */
#include "mainwin/ventanas/RegistroDialogosPrincipales.h"

#include "core/base/RegistroVentanas.h"
#include "mainwin/DialogosPrincipales.h"
#include "graphic/ventanas/frmVondNuevo.h"
#include "mainwin/ventanas/frmInfoPath.h"
#include "mainwin/ventanas/frmVerContenido.h"
#include "mainwin/ventanas/frmVondAcerca.h"

// The printer pointer is captured by value in the viewer's maker, and each viewer stores it, so it
// must outlive every viewer built from this registration.
void RegistraDialogosPrincipales(Impresora* impresora) {
    Ventanas::Registra(Ventanas::frmVerContenido,
                       [impresora](QWidget* dueño) { return CreaVisorDocumento(impresora, dueño); });
    Ventanas::Registra(Ventanas::frmVondAcerca, CreaDialogoAcerca);
    Ventanas::Registra(Ventanas::frmInfoPath, CreaDialogoCarpetaRaiz);
    Ventanas::Registra(Ventanas::frmVondNuevo, CreaDialogoNuevoGrafico);
}

namespace {

// The graphic window's new-file dialog as the Archivo menu opens it.
class NuevoGrafico : public DialogoNuevoGrafico {
public:
    // The wrapped dialog is parented to the owner, which may be null, and its help text is set
    // before it is ever shown.
    explicit NuevoGrafico(QWidget* dueño) : d_(dueño) {
        d_.valAyudaNuevo("");
        if (dueño) d_.setWindowIcon(dueño->windowIcon());
    }
    void valCopyRight(const std::string& texto) override { d_.valCopyRight(texto); }
    void valCopyVond(const std::string& texto) override { d_.valCopyVond(texto); }
    void valArchivoSLV(const std::string& ruta) override { d_.valArchivoSLV(ruta); }
    // Runs the dialog modally, then reads every choice from it, whatever way it was closed,
    // including whether it was cancelled.
    SeleccionNuevo Muestra() override {
        d_.exec();
        SeleccionNuevo s;
        d_.LeerSeleccion(s.Cancelado, s.ListaSemilla, s.EstiloArchivo, s.EscalaReferencia);
        return s;
    }

private:
    // Held by value, so the dialog lives and dies with the adapter.
    frmVondNuevo d_;
};

}  // namespace

std::unique_ptr<DialogoNuevoGrafico> CreaDialogoNuevoGrafico(QWidget* dueño) {
    return std::make_unique<NuevoGrafico>(dueño);
}

std::unique_ptr<VisorDocumento> CreaVisorDocumento(Impresora* impresora, QWidget* dueño) {
    // The viewer gets no parent even when an owner is given, so it is a top-level window; only the
    // icon comes from the owner.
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
