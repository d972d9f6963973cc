#pragma once
// The dialogs of the graphic window's settings that the main window's
// commands open by key (core/base/ClavesVentanas.h); graphic/ventanas
// builds them. Each is made anew for one use: its values in, shown modally,
// its answer read.
#include <cstdint>
#include <string>

class clDat;
struct RegOrtofoto;

// The search dialog's events.
class OyenteBuscar {
public:
    virtual ~OyenteBuscar() = default;
    virtual void Buscar(std::string& Valor, std::int16_t Lugar) { (void)Valor, (void)Lugar; }
    virtual void Final(bool Aceptado) { (void)Aceptado; }
};

// The search of an element (frmVondBuscar): the previous text and place in,
// shown modally; its listener hears Buscar (once, when the user accepts)
// and Final (when it closes).
class DialogoBuscar {
public:
    virtual ~DialogoBuscar() = default;
    virtual void FijaOyente(OyenteBuscar* oyente) = 0;
    virtual void valCopyRight(const std::string& texto) = 0;
    virtual void valTitulo(const std::string& titulo) = 0;
    virtual void valValor(const std::string& texto) = 0;
    virtual void valLugar(std::int16_t lugar) = 0;
    virtual void Muestra() = 0;
};

// "Parámetros de cuadrícula" (frmVondCuadricula): the snap and display grids.
class DialogoCuadricula {
public:
    virtual ~DialogoCuadricula() = default;
    virtual void valCopyRight(const std::string& texto) = 0;
    // The grids, their separations and the visible window they are checked against.
    virtual void PonerParametros(bool cuadProx, bool cuadVis, double sepProx, double sepVis, double xMin,
                                 double yMin, double xMax, double yMax) = 0;
    virtual void Muestra() = 0;
    virtual void LeerParametros(bool& cancelado, bool& cuadProx, bool& cuadVis, double& sepProx,
                                double& sepVis) const = 0;
};

// "Incremento automático" (frmVondIncrem): the step of the label increment.
class DialogoIncremento {
public:
    virtual ~DialogoIncremento() = default;
    virtual void valCopyRight(const std::string& texto) = 0;
    virtual void valIncremento(std::int16_t tipo) = 0;
    virtual void Muestra() = 0;
    virtual std::int16_t valIncremento() const = 0;
};

// "Modo de obtención del Círculo / Arco" (frmVondCirculo).
class DialogoCirculo {
public:
    virtual ~DialogoCirculo() = default;
    virtual void valCopyRight(const std::string& texto) = 0;
    virtual void valCirculo(double radio, std::int16_t modo, bool arco) = 0;
    virtual void Muestra() = 0;
    virtual void valCirculo(double& radio, std::int16_t& modo, bool& arco) const = 0;
};

// The limits of the coordinate axes (frmVondMinuta): a rectangle or a
// trapezoid over the document.
class DialogoMinuta {
public:
    virtual ~DialogoMinuta() = default;
    virtual void valCopyRight(const std::string& texto) = 0;
    virtual void valDat(clDat* dat) = 0;
    virtual void Muestra() = 0;
    // The frame; `hay` is true when one was accepted.
    virtual void LeerDatos(RegOrtofoto& marco, bool& hay) = 0;
};
