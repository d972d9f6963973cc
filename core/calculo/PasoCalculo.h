#pragma once
// A step of a long calculation as its listener sees it: the bar starts when
// the step begins and ends when it ends, also when a failure leaves it early.
#include <exception>
#include <string>

#include "core/documento/OyenteCalculo.h"
#include "platform/Sistema.h"

class PasoCalculo {
public:
    PasoCalculo(OyenteCalculo* oyente, const std::string& texto, double maximo) : oyente_(oyente) {
        if (oyente_) oyente_->BarInicio(texto, 0, maximo);
    }
    ~PasoCalculo() {
        if (oyente_) oyente_->BarFinal();
    }
    PasoCalculo(const PasoCalculo&) = delete;
    PasoCalculo& operator=(const PasoCalculo&) = delete;

    // Moves the bar and lets window events run.
    void Valor(double v) {
        if (oyente_) oyente_->BarValor(v);
        sistema().ProcesaEventos();
    }

private:
    OyenteCalculo* oyente_;
};

// Text of a failure for an "ERR: " report line.
std::string TextoFallo(const std::exception& e);
