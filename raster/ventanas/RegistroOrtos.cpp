#include "raster/ventanas/RegistroOrtos.h"

#include <QPointer>

#include "raster/Selectores.h"

#include "comunes/ventanas/VentanaHerramienta.h"
#include "core/base/RegistroVentanas.h"
#include "raster/ventanas/frmOrtos.h"

namespace {

// The window as a tool window of the main window: made with its owner, shown
// modally, its list read after it closed. The window goes with the adapter,
// unless its owner took it first.
class HerramientaOrtos : public VentanaHerramienta {
public:
    HerramientaOrtos(Impresora* impresora, QWidget* dueño) : v_(new frmOrtos(dueño, impresora)) {}
    ~HerramientaOrtos() override {
        if (v_) {
            v_->hide();
            v_->deleteLater();
        }
    }
    QWidget* Ventana() override { return v_.data(); }
    void valCopyRight(const std::string& t) override { if (v_) v_->valCopyRight(t); }
    void valSoloConsulta(bool s) override { if (v_) v_->valSoloConsulta(s); }
    std::int32_t LeerListaOrtos(std::vector<RegOrtofoto>& ortos) const override {
        return v_ ? v_->LeerListaOrtos(ortos) : 0;
    }

private:
    QPointer<frmOrtos> v_;
};

// The window as the dialogs' orthophoto picker: one modal use, writable, the
// orthophoto left on display read after it closed.
class SelectorOrtofotoVentana : public SelectorOrtofoto {
public:
    explicit SelectorOrtofotoVentana(Impresora* impresora) : impresora_(impresora) {}
    bool Elige(RegOrtofoto& orto, const std::string& copyRight, QWidget* padre) override {
        frmOrtos v(padre, impresora_);
        v.valCopyRight(copyRight);
        v.valSoloConsulta(false);
        MuestraSelector(&v, padre);
        return v.LeerOrtoSeleccionada(orto);
    }

private:
    Impresora* impresora_;
};

}  // namespace

void RegistraVentanasOrtos(Impresora* impresora) {
    Ventanas::Registra(Ventanas::frmOrtos, [impresora](QWidget* dueño) {
        return std::make_unique<HerramientaOrtos>(impresora, dueño);
    });
    Ventanas::Registra(Ventanas::frmOrtosSelector,
                       [impresora] { return std::make_unique<SelectorOrtofotoVentana>(impresora); });
}
