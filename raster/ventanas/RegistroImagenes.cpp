#include "raster/ventanas/RegistroImagenes.h"

#include <QPointer>

#include "comunes/ventanas/VentanaHerramienta.h"
#include "core/base/RegistroVentanas.h"
#include "raster/ventanas/frmVondTFW.h"

namespace {

// The conversion window as the main window's modal tool: made with its
// owner, shown modally, released with the adapter.
class HerramientaTFW : public VentanaHerramienta {
public:
    explicit HerramientaTFW(QWidget* dueño) : v_(new frmVondTFW(dueño)) {}
    ~HerramientaTFW() override {
        if (v_) v_->deleteLater();
    }
    QWidget* Ventana() override { return v_.data(); }
    void valCopyRight(const std::string& t) override { if (v_) v_->valCopyRight(t); }
    void valPathDatImag(const std::string& c) override { if (v_) v_->valPathDatImag(c); }

private:
    QPointer<frmVondTFW> v_;
};

}  // namespace

void RegistraVentanasImagenes() {
    Ventanas::Registra(Ventanas::frmVondTFW, [](QWidget* dueño) { return std::make_unique<HerramientaTFW>(dueño); });
}
