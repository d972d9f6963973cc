/*
 * Adds to the window registry a factory for each of this module's two windows, and every factory
 * captures the same printer. The report window is wrapped in a tool adapter that passes its end
 * and file events on to whoever opened it. The symbol window gets the printer and is wrapped in
 * the generic adapter.
 */
#include "reports/ventanas/RegistroInformes.h"

#include <QPointer>

#include "comunes/ventanas/HerramientaIntercambio.h"
#include "comunes/ventanas/VentanaHerramienta.h"
#include "core/base/RegistroVentanas.h"
#include "reports/ventanas/frmInfoAtrs.h"
#include "reports/ventanas/frmVondGenSb.h"

namespace {

// The report window as the main window's tool window: modeless, its Final
// and its two file events passed on to the opener.
class HerramientaInfoAtrs : public VentanaHerramienta {
public:
    // Each callback checks at the moment it runs whether the opener has set a handler, so handlers
    // set after construction are still used.
    HerramientaInfoAtrs(Impresora* impresora, QWidget* dueño) : v_(new frmInfoAtrs(dueño, impresora)) {
        v_->AlFinal = [this] {
            if (AlFinal) AlFinal();
        };
        v_->AlArchivoCSP = [this](std::string& ruta) {
            if (ArchivoCSP) ArchivoCSP(ruta);
        };
        v_->AlArchivoTRM = [this](std::string& ruta) {
            if (ArchivoTRM) ArchivoTRM(ruta);
        };
    }
    ~HerramientaInfoAtrs() override {
        // The callbacks are cleared before the window is hidden and scheduled for deletion, so a
        // pending event can no longer call into this destroyed adapter.
        if (!v_) return;
        v_->AlFinal = nullptr;
        v_->AlArchivoCSP = nullptr;
        v_->AlArchivoTRM = nullptr;
        v_->hide();
        v_->deleteLater();
    }
    QWidget* Ventana() override { return v_.data(); }
    void valCopyRight(const std::string& t) override {
        if (v_) v_->valCopyRight(t);
    }
    void valHayArchivoExterior(bool h) override {
        if (v_) v_->valHayArchivoExterior(h);
    }

private:
    // A guarded pointer that becomes null when the window is deleted elsewhere, which every use
    // here checks for.
    QPointer<frmInfoAtrs> v_;
};

}  // namespace

void RegistraVentanasInformes(Impresora* impresora) {
    Ventanas::Registra(Ventanas::frmInfoAtrs, [impresora](QWidget* dueño) {
        return std::make_unique<HerramientaInfoAtrs>(impresora, dueño);
    });
    Ventanas::Registra(Ventanas::frmVondGenSb, [impresora](QWidget* dueño) {
        auto* w = new frmVondGenSb(dueño);
        w->valImpresora(impresora);
        return std::make_unique<HerramientaIntercambio<frmVondGenSb>>(w);
    });
}
