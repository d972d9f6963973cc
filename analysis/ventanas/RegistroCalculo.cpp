/*
 * Adapts the topology, area and inheritance dialogs and the surface report settings window to the
 * VentanaHerramienta interface, and registers a factory for each under its key. Each adapter
 * creates its window when it is built and holds it through Propia, whose QPointer turns null if
 * the window's owner destroys it first. Every forwarded call checks that the window still exists;
 * when it is gone the call does nothing, or returns false or an empty string.
 */
#include "analysis/ventanas/RegistroCalculo.h"

#include <QPointer>

#include "analysis/ventanas/frmHerencia.h"
#include "analysis/ventanas/frmSpf.h"
#include "analysis/ventanas/frmTpLog.h"
#include "analysis/ventanas/frmVondSpfInfo.h"
#include "comunes/ventanas/VentanaHerramienta.h"
#include "core/base/RegistroVentanas.h"

namespace {

// A window the adapter made and deletes, unless its owner already did.
template <class V>
class Propia {
public:
    explicit Propia(V* v) : v_(v) {}
    // Deleting a null pointer does nothing, so a window its owner has already destroyed is not
    // deleted a second time.
    ~Propia() { delete v_.data(); }
    V* operator->() const { return v_.data(); }
    V* get() const { return v_.data(); }

private:
    QPointer<V> v_;
};

template <class D>
class DialogoCalculo : public VentanaHerramienta {
public:
    // The dialog is parented to the owner and gets the printer lent at registration.
    DialogoCalculo(Impresora* impresora, QWidget* dueño) : d_(new D(impresora, dueño)) {}
    QWidget* Ventana() override { return d_.get(); }
    void valCopyRight(const std::string& texto) override {
        if (d_.get()) d_->valCopyRight(texto);
    }
    void valDatActual(clDat* dat) override {
        if (d_.get()) d_->valDatActual(dat);
    }
    // With the window gone, false: no destination is opened.
    bool valAbrirDestino() const override { return d_.get() && d_->valAbrirDestino(); }
    std::string valDestino() const override { return d_.get() ? d_->valDestino() : std::string(); }

private:
    Propia<D> d_;
};

class InformeSuperficies : public VentanaHerramienta {
public:
    explicit InformeSuperficies(QWidget* dueño) : d_(new frmVondSpfInfo(dueño)) {}
    QWidget* Ventana() override { return d_.get(); }
    void valCopyRight(const std::string& texto) override {
        if (d_.get()) d_->valCopyRight(texto);
    }
    void InicioInforme(std::int16_t nivel, std::int16_t marca, bool pseudo, bool ocarto, std::int32_t nNiveles,
                       const std::vector<std::int16_t>& niveles) override {
        if (d_.get()) d_->Inicio(nivel, marca, pseudo, ocarto, nNiveles, niveles);
    }
    // With the window gone, the four outputs keep whatever the caller put in them.
    void FinalInforme(std::int16_t& nivel, std::int16_t& marca, bool& pseudo, bool& ocarto) const override {
        if (d_.get()) d_->Final(nivel, marca, pseudo, ocarto);
    }

private:
    Propia<frmVondSpfInfo> d_;
};

}  // namespace

void RegistraVentanasCalculo(Impresora* impresora) {
    // Each factory captures the printer pointer by value, so it must stay valid for as long as
    // windows can be made; the surface report takes no printer.
    Ventanas::Registra(Ventanas::frmTpLog, [impresora](QWidget* dueño) {
        return std::make_unique<DialogoCalculo<frmTpLog>>(impresora, dueño);
    });
    Ventanas::Registra(Ventanas::frmSpf, [impresora](QWidget* dueño) {
        return std::make_unique<DialogoCalculo<frmSpf>>(impresora, dueño);
    });
    Ventanas::Registra(Ventanas::frmHerencia, [impresora](QWidget* dueño) {
        return std::make_unique<DialogoCalculo<frmHerencia>>(impresora, dueño);
    });
    Ventanas::Registra(Ventanas::frmVondSpfInfo,
                       [](QWidget* dueño) { return std::make_unique<InformeSuperficies>(dueño); });
}
