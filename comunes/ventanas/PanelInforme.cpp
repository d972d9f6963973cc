/*
 * Ties a BarraCalculo to a QProgressBar, and keeps a window's running text, which is sent whole
 * through the display callback at every change.
 */
#include "comunes/ventanas/PanelInforme.h"

#include <QCoreApplication>
#include <QProgressBar>

#include "platform/Sistema.h"

void BarraVentana::Inicio(double a, double b) {
    // A start while a run is still active ends the old run first, so its bar is reset before the
    // new range applies.
    if (barra_.Activa()) Final();
    barra_.Inicio(a, b);
    control_->setValue(0);
    control_->show();
    Cede();
}

void BarraVentana::Valor(double valor) {
    if (!barra_.Activa()) return;
    const int d = barra_.Valor(valor);
    // The control is set only when BarraCalculo returns a step of zero or more; otherwise it keeps
    // its last value.
    if (d >= 0) control_->setValue(d);
    Cede();
}

void BarraVentana::Final() {
    barra_.Final();
    control_->hide();
    Cede();
}

void BarraVentana::Cede() {
    if (eventos_ == SoloPintar) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    else if (eventos_ == Todos) sistema().ProcesaEventos();
}

void TextoVentana::Poner(const std::string& linea) {
    texto_ = linea + "\r\n";
    muestra_(QString::fromStdString(texto_));
}

void TextoVentana::Añadir(const std::string& linea) {
    texto_ = TextoConLinea(texto_, linea, tope_);
    muestra_(QString::fromStdString(texto_));
}

void TextoVentana::Borrar() {
    texto_.clear();
    muestra_(QString());
}
