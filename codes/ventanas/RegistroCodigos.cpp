/*
 * Registers four window makers under their window keys, the editor's maker keeping the printer it
 * was given. The editor is handed out behind EditorVentana, which passes each call on to its
 * frmCodEd. When EditorVentana is destroyed it schedules the window's deletion through a QPointer,
 * so a window already destroyed with its owner is skipped. The three dialogs are returned as owned
 * objects carrying the owner's icon.
 */
#include "codes/ventanas/RegistroCodigos.h"

#include <QPointer>

#include "core/base/RegistroVentanas.h"
#include "codes/ventanas/frmCodEd.h"
#include "codes/ventanas/frmCodSAct.h"
#include "codes/ventanas/frmCodSel.h"
#include "codes/ventanas/frmVondCodBotones.h"

namespace {

// The editor as its opener holds it. Let go, the window goes once the
// event in progress has returned (its opener lets it go inside Final,
// raised from its close); a window already gone with its owner is left.
class EditorVentana : public EditorCodigos {
public:
    explicit EditorVentana(frmCodEd* ventana) : ventana_(ventana) {}
    ~EditorVentana() override {
        if (ventana_) ventana_->deleteLater();
    }
    void valCopyRight(const std::string& texto) override { ventana_->valCopyRight(texto); }
    void valSoloConsulta(bool v) override { ventana_->valSoloConsulta(v); }
    void valRestitucion(bool v) override { ventana_->valRestitucion(v); }
    void valCodigo(const std::string& codigo) override { ventana_->valCodigo(codigo); }
    void ValAnularCatastro(bool v) override { ventana_->ValAnularCatastro(v); }
    void ValAnularNivel(bool v) override { ventana_->ValAnularNivel(v); }
    void valDat(clDat* dat) override { ventana_->valDat(dat); }
    void FijaEventos(EventosCodEd* eventos) override { ventana_->FijaEventos(eventos); }
    void Mostrar() override { ventana_->Mostrar(); }

private:
    // Tracks the window so that it reads as null once Qt has destroyed it elsewhere, which the
    // destructor checks before scheduling deletion.
    QPointer<frmCodEd> ventana_;
};

// Copies the owner's icon when there is an owner; without one the dialog keeps its own icon.
template <class D>
std::unique_ptr<D> ConIcono(std::unique_ptr<D> d, QWidget* dueño) {
    if (dueño) d->setWindowIcon(dueño->windowIcon());
    return d;
}

}  // namespace

void RegistraVentanasCodigos(Impresora* impresora) {
    Ventanas::Registra(Ventanas::frmCod, [impresora](QWidget* dueño) { return CreaEditorCodigos(impresora, dueño); });
    Ventanas::Registra(Ventanas::frmCodSel, CreaDialogoConjuntosCodigos);
    Ventanas::Registra(Ventanas::frmCodSAct, CreaDialogoConjuntoActual);
    Ventanas::Registra(Ventanas::frmVondCodBotones, CreaDialogoBotonesCodigos);
}

std::unique_ptr<EditorCodigos> CreaEditorCodigos(Impresora* impresora, QWidget* dueño) {
    // frmCodEd's constructor switches delete-on-close on, so the attribute settings below must
    // come after construction to take effect.
    auto* ed = new frmCodEd(dueño);
    ed->setWindowFlag(Qt::Window, true);
    // Closed, it stays until its holder lets it go.
    ed->setAttribute(Qt::WA_DeleteOnClose, false);
    ed->setObjectName("frmCod");
    ed->valImpresora(impresora);
    if (dueño) ed->setWindowIcon(dueño->windowIcon());
    return std::make_unique<EditorVentana>(ed);
}

std::unique_ptr<DialogoConjuntosCodigos> CreaDialogoConjuntosCodigos(QWidget* dueño) {
    return ConIcono(std::make_unique<frmCodSel>(dueño), dueño);
}

std::unique_ptr<DialogoConjuntoActual> CreaDialogoConjuntoActual(QWidget* dueño) {
    return ConIcono(std::make_unique<frmCodSAct>(dueño), dueño);
}

std::unique_ptr<DialogoBotonesCodigos> CreaDialogoBotonesCodigos(QWidget* dueño) {
    return ConIcono(std::make_unique<frmVondCodBotones>(dueño), dueño);
}
