/*
 * Registers three window factories with the window registry; each lambda holds the printer
 * pointer. The list window and the reference file dialog are wrapped in adapters that hold their
 * Qt window through a QPointer, which turns null if the owner destroys the window first. The list
 * adapter then answers with defaults: 0, an empty string or no entries. The merge dialog receives
 * the printer and is wrapped by the generic HerramientaIntercambio.
 */
#include "lists/ventanas/RegistroListas.h"

#include <QPointer>

#include "lists/DialogoAGRef.h"
#include "comunes/ventanas/HerramientaIntercambio.h"
#include "comunes/ventanas/VentanaHerramienta.h"
#include "core/base/RegistroVentanas.h"
#include "lists/ventanas/frmAGRef.h"
#include "lists/ventanas/frmArchivos.h"
#include "lists/ventanas/frmReunion.h"

namespace {

// The list window as a tool window of the main window, the exports and the
// merge dialog: made with its owner, shown modally, its list read after it
// closed. The window goes with the adapter, unless its owner took it first.
class HerramientaArchivos : public VentanaHerramienta {
public:
    // frmArchivos is made as a child of dueño, so the owner may delete it before the adapter does.
    HerramientaArchivos(Impresora* impresora, QWidget* dueño) : v_(new frmArchivos(dueño, impresora)) {}
    ~HerramientaArchivos() override {
        // The window is hidden at once and deleted by deleteLater when control returns to the
        // event loop.
        if (v_) {
            v_->hide();
            v_->deleteLater();
        }
    }
    QWidget* Ventana() override { return v_.data(); }
    void valCopyRight(const std::string& t) override { if (v_) v_->valCopyRight(t); }
    void valSoloConsulta(bool s) override { if (v_) v_->valSoloConsulta(s); }
    void valIcon(const QIcon& i) override { if (v_) v_->valIcon(i); }
    void ValAnularCatastro(bool a) override { if (v_) v_->ValAnularCatastro(a); }
    void valTipo(std::int32_t t) override { if (v_) v_->valTipo(t); }
    std::int32_t valTipo() const override { return v_ ? v_->valTipo() : 0; }
    std::string valArchivoLAG() const override { return v_ ? v_->valArchivoLAG() : std::string(); }
    std::int32_t LeerListaArchivos(std::vector<RegListaArchivos>& registros) const override {
        return v_ ? v_->LeerListaArchivos(registros) : 0;
    }

private:
    QPointer<frmArchivos> v_;
};

// The reference graphic file dialog as the main window drives it.
class DialogoAGRefQt : public DialogoAGRef {
public:
    explicit DialogoAGRefQt(QWidget* dueño) : v_(new frmAGRef(dueño)), dueño_(dueño) {}
    // If the owner has already deleted the dialog, the QPointer is null and the delete does
    // nothing.
    ~DialogoAGRefQt() override { delete v_.data(); }
    void valCopyRight(const std::string& t) override { v_->valCopyRight(t); }
    void PonerDatos(std::int32_t contexto, const std::string& archivo, bool modoVista, bool visible, bool proximidad,
                    bool cambioEscala, bool desplazado, bool colorFijo, std::int32_t color,
                    bool duplicacionDirecta) override {
        v_->PonerDatos(contexto, archivo, modoVista, visible, proximidad, cambioEscala, desplazado, colorFijo, color,
                       duplicacionDirecta);
    }
    // The icon is taken from the owner only if the owner still exists. exec blocks until the
    // dialog closes.
    void Muestra() override {
        if (dueño_) v_->setWindowIcon(dueño_->windowIcon());
        v_->exec();
    }
    void LeerDatos(bool& cancelado, std::int16_t& accion, bool& visible, bool& proximidad, bool& cambioEscala,
                   bool& colorFijo, std::int32_t& color, bool& duplicacionDirecta) const override {
        v_->LeerDatos(cancelado, accion, visible, proximidad, cambioEscala, colorFijo, color, duplicacionDirecta);
    }

private:
    QPointer<frmAGRef> v_;
    QPointer<QWidget> dueño_;
};

}  // namespace

void RegistraVentanasListas(Impresora* impresora) {
    Ventanas::Registra(Ventanas::frmArchivos, [impresora](QWidget* dueño) {
        return std::make_unique<HerramientaArchivos>(impresora, dueño);
    });
    Ventanas::Registra(Ventanas::frmReunion, [impresora](QWidget* dueño) {
        auto* w = new frmReunion(dueño);
        // The merge dialog receives the printer before it is handed to its adapter.
        w->valImpresora(impresora);
        return std::make_unique<HerramientaIntercambio<frmReunion>>(w);
    });
    Ventanas::Registra(Ventanas::frmAGRef, [](QWidget* dueño) { return std::make_unique<DialogoAGRefQt>(dueño); });
}
