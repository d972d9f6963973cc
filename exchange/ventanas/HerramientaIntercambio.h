#pragma once
// The exchange windows as the main window drives its tool windows: a window
// with the events Final and EBarMensaje, and whichever of the properties
// valCopyRight, valDat, valPathDatFmt and Inicio it has, behind the family's
// interface. The window goes with this object.
#include <QIcon>
#include <QPointer>
#include <memory>
#include <string>

#include "comunes/ventanas/VentanaHerramienta.h"

template <class W>
class HerramientaIntercambio : public VentanaHerramienta {
public:
    explicit HerramientaIntercambio(W* w) : w_(w) {
        w_->EBarMensaje = [this](const std::string& t) {
            if (EBarMensaje) EBarMensaje(t);
        };
        w_->Final = [this] {
            if (AlFinal) AlFinal();
        };
    }
    ~HerramientaIntercambio() override {
        if (!w_) return;
        w_->Final = nullptr;
        w_->EBarMensaje = nullptr;
        delete w_.data();
    }
    QWidget* Ventana() override { return w_; }
    void valCopyRight(const std::string& t) override { w_->valCopyRight(t); }
    void valIcon(const QIcon& icono) override { w_->valIcon(icono); }
    void valDat(clDat* dat) override {
        if constexpr (requires(W& w) { w.valDat(dat); }) w_->valDat(dat);
    }
    void valPathDatFmt(const std::string& carpeta) override {
        if constexpr (requires(W& w) { w.valPathDatFmt(carpeta); }) w_->valPathDatFmt(carpeta);
    }
    void Inicio() override {
        if constexpr (requires(W& w) { w.Inicio(); }) w_->Inicio();
    }

private:
    QPointer<W> w_;
};
