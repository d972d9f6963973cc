#include "comunes/ventanas/VentanaConCorrida.h"

#include <QEvent>

// The guard gets the address of Final rather than its value, so it calls whatever Final holds at
// closing time.
VentanaConCorrida::VentanaConCorrida(QWidget* dueño, std::function<bool()> ocupada,
                                     std::function<std::string()> informe, std::function<void()> propio)
    : QWidget(dueño, Qt::Window), cierre_(std::move(ocupada), std::move(informe), &Final, std::move(propio)) {}

void VentanaConCorrida::Carga() {
    if (cargada_) return;
    cargada_ = true;
    Form_Load();
}

void VentanaConCorrida::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    Carga();
}

void VentanaConCorrida::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::ActivationChange) return;
    const bool activa = isActiveWindow();
    // Losing activation sends an empty text, which clears the status bar.
    if (EBarMensaje) EBarMensaje(activa ? TextoEstado() : "");
    if (activa) Activada();
}

void VentanaConCorrida::closeEvent(QCloseEvent* e) { cierre_.Cierre(e); }
