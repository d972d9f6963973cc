#pragma once
// The exchange windows as the main window drives its tool windows: a window
// with the events Final and EBarMensaje (and the progress events of the main
// window's bar when it has them), and whichever of the properties
// valCopyRight, valDat, the data folders (valPathDatGraf, valPathDatFmt,
// valPathDatImag, valPathDatSimb), valSoloMUC, valPedirTabla, Inicio and the
// busy flag Ocupada it has, behind the family's interface. The window goes
// with this object.
#include <QIcon>
#include <QPointer>
#include <cstdint>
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
        if constexpr (requires(W& w) { w.PBarInicio; }) {
            w_->PBarInicio = [this](const std::string& t, double a, double b) {
                if (PBarInicio) PBarInicio(t, a, b);
            };
            w_->PBarValor = [this](double v) {
                if (PBarValor) PBarValor(v);
            };
            w_->PBarFinal = [this] {
                if (PBarFinal) PBarFinal();
            };
        }
    }
    ~HerramientaIntercambio() override {
        if (!w_) return;
        w_->Final = nullptr;
        w_->EBarMensaje = nullptr;
        if constexpr (requires(W& w) { w.PBarInicio; }) {
            w_->PBarInicio = nullptr;
            w_->PBarValor = nullptr;
            w_->PBarFinal = nullptr;
        }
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
    void valPathDatSimb(const std::string& carpeta) override {
        if constexpr (requires(W& w) { w.valPathDatSimb(carpeta); }) w_->valPathDatSimb(carpeta);
    }
    void valSoloMUC(bool v) override {
        if constexpr (requires(W& w) { w.valSoloMUC(v); }) w_->valSoloMUC(v);
    }
    void valPedirTabla(bool v) override {
        if constexpr (requires(W& w) { w.valPedirTabla(v); }) w_->valPedirTabla(v);
    }
    void valPathDatGraf(const std::string& carpeta) override {
        if constexpr (requires(W& w) { w.valPathDatGraf(carpeta); }) w_->valPathDatGraf(carpeta);
    }
    void valPathDatImag(const std::string& carpeta) override {
        if constexpr (requires(W& w) { w.valPathDatImag(carpeta); }) w_->valPathDatImag(carpeta);
    }
    void valAplicacion(std::int32_t v) override {
        if constexpr (requires(W& w) { w.valAplicacion(v); }) w_->valAplicacion(v);
    }
    void Inicio() override {
        if constexpr (requires(W& w) { w.Inicio(); }) w_->Inicio();
    }
    bool Ocupada() const override {
        if constexpr (requires(const W& w) { w.Ocupada(); }) return w_ && w_->Ocupada();
        return false;
    }

private:
    QPointer<W> w_;
};
