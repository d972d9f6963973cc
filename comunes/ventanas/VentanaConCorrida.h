#pragma once
// The shape the exchange windows share: a window of its own over the main
// window, loaded once (when first shown, or when its caller starts it), that
// tells the main window's status bar what it is while it is the active
// window, and goes through its closing guard: refused with a beep while it
// works, unloaded once after (its report file removed, its own last step,
// then its Final event).
#include <QWidget>
#include <functional>
#include <string>

#include "comunes/ventanas/CierreVentana.h"

class VentanaConCorrida : public QWidget {
public:
    // ---- Events to the main window ----
    std::function<void(const std::string&)> EBarMensaje;
    std::function<void()> Final;

    // Whether the window went (its unload ran).
    bool Descargada() const { return cierre_.Descargada(); }

protected:
    // The closing guard's parts, as CierreVentana takes them. A window that
    // has a part of its own to let go calls Descarga from its destructor.
    VentanaConCorrida(QWidget* dueño, std::function<bool()> ocupada, std::function<std::string()> informe = {},
                      std::function<void()> propio = {});

    // Loads the window the first time only.
    void Carga();
    virtual void Form_Load() = 0;
    // The status bar's text while the window is active.
    virtual std::string TextoEstado() const = 0;
    // The window has just become the active one (its text already shown).
    virtual void Activada() {}
    void Descarga() { cierre_.Descarga(); }

    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    CierreVentana cierre_;
    bool cargada_ = false;
};
