#pragma once
// The one registry of the windows that a folder builds and others open. The
// folder that builds a window registers its maker under the window's key
// (core/base/ClavesVentanas.h); a caller creates a new one through the same
// key for every use and goes without it (a beep, or the step skipped) when
// none is registered. A key carries the window's family and its maker's
// arguments: a maker or a call of another type does not compile. No Qt here,
// so engine code registers and creates through it too.
#include <any>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>

#include "core/base/ClavesVentanas.h"

namespace Ventanas {

// What makes a window of a key's family from the key's arguments.
template <class Interfaz, class... Args>
using Fabrica = std::function<std::unique_ptr<Interfaz>(Args...)>;

// The stored maker of a window name in one family (empty when none).
std::any& Entrada(const char* nombre, std::type_index familia);

// Registers the maker of the key's window and returns what was registered
// before; an empty maker removes the window.
template <class Interfaz, class... Args>
Fabrica<Interfaz, Args...> Registra(ClaveVentana<Interfaz, Args...> clave,
                                    std::type_identity_t<Fabrica<Interfaz, Args...>> fabrica) {
    std::any& e = Entrada(clave.nombre, typeid(Fabrica<Interfaz, Args...>));
    Fabrica<Interfaz, Args...> previa;
    if (auto* f = std::any_cast<Fabrica<Interfaz, Args...>>(&e)) previa = std::move(*f);
    e = fabrica ? std::any(std::move(fabrica)) : std::any();
    return previa;
}

template <class Interfaz, class... Args>
void Quita(ClaveVentana<Interfaz, Args...> clave) {
    Registra(clave, nullptr);
}

template <class Interfaz, class... Args>
bool Registrada(ClaveVentana<Interfaz, Args...> clave) {
    return std::any_cast<Fabrica<Interfaz, Args...>>(&Entrada(clave.nombre, typeid(Fabrica<Interfaz, Args...>)));
}

// A new window of the key, or null when none is registered.
template <class Interfaz, class... Args>
std::unique_ptr<Interfaz> Crea(ClaveVentana<Interfaz, Args...> clave, std::type_identity_t<Args>... args) {
    const auto* f =
        std::any_cast<Fabrica<Interfaz, Args...>>(&Entrada(clave.nombre, typeid(Fabrica<Interfaz, Args...>)));
    return f ? (*f)(std::forward<Args>(args)...) : nullptr;
}

}  // namespace Ventanas
