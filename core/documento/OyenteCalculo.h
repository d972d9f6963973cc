#pragma once
// Listener of the long calculations (topology, line union, areas, inheritance,
// exchanges, lists): a step begins with a caption and a value range, moves
// on, ends; report lines and new elements come out as they are made. Every
// member does nothing by default, so a receiver overrides only what it shows.
//
// NuevoElemento hands over the engine's one work element: the receiver copies
// what it keeps before returning, since the element is refilled for the next.
#include <string>

class cldGElto;

class OyenteCalculo {
public:
    virtual ~OyenteCalculo() = default;

    virtual void BarInicio(const std::string& Texto, double Minimo, double Maximo) {
        (void)Texto, (void)Minimo, (void)Maximo;
    }
    virtual void BarValor(double Valor) { (void)Valor; }
    virtual void BarFinal() {}
    virtual void Mensaje(const std::string& Texto) { (void)Texto; }
    virtual void NuevoElemento(const cldGElto& Elemento) { (void)Elemento; }
};
