#pragma once
// Registers a window's maker for the life of a test and puts back what was
// registered before, so that tests never leave their windows behind.
#include <type_traits>
#include <utility>

#include "core/base/RegistroVentanas.h"

template <class Interfaz, class... Args>
class VentanaRegistrada {
public:
    VentanaRegistrada(Ventanas::ClaveVentana<Interfaz, Args...> clave,
                      std::type_identity_t<Ventanas::Fabrica<Interfaz, Args...>> fabrica)
        : clave_(clave), previa_(Ventanas::Registra(clave, std::move(fabrica))) {}
    ~VentanaRegistrada() { Ventanas::Registra(clave_, std::move(previa_)); }
    VentanaRegistrada(const VentanaRegistrada&) = delete;
    VentanaRegistrada& operator=(const VentanaRegistrada&) = delete;

private:
    Ventanas::ClaveVentana<Interfaz, Args...> clave_;
    Ventanas::Fabrica<Interfaz, Args...> previa_;
};
