#pragma once
// What the windows of a long run show while it works and after: the progress
// bar drawn in 1000 steps (redrawn only past its threshold or at its ends),
// and the running text cut to its last part once it grows past its cap.
#include <QString>
#include <functional>
#include <string>

#include "core/calculo/BarraCalculo.h"
#include "core/calculo/InformeCalculo.h"

class QProgressBar;

// A progress bar of the window, shown while it runs; window events run at
// each step (only those that repaint with SoloPintar: the keys and clicks
// wait for the end of a run that must not be disturbed; none with Ninguno,
// where the run lets them through itself).
class BarraVentana {
public:
    enum Eventos { Todos, SoloPintar, Ninguno };
    explicit BarraVentana(QProgressBar* control, int umbral = 15, Eventos eventos = Todos)
        : control_(control), barra_(umbral), eventos_(eventos) {}
    void Inicio(double a, double b);
    void Valor(double valor);
    void Final();
    const BarraCalculo& Barra() const { return barra_; }

private:
    void Cede();

    QProgressBar* control_;
    BarraCalculo barra_;
    Eventos eventos_;
};

// The running text of a window's message box, shown through `muestra`.
class TextoVentana {
public:
    explicit TextoVentana(std::function<void(const QString&)> muestra, TopeTexto tope = {24999, 10000})
        : muestra_(std::move(muestra)), tope_(tope) {}
    // The text becomes one line.
    void Poner(const std::string& linea);
    // One more line, the text cut to its last part first when it is full.
    void Añadir(const std::string& linea);
    void Borrar();

private:
    std::function<void(const QString&)> muestra_;
    TopeTexto tope_;
    std::string texto_;
};
