#pragma once
// The one registry of the windows that a folder builds and others open (the
// tool windows, the calculation dialogs, the adjustment and point windows):
// the folder that builds a window registers its maker under the window's
// name; a caller asks by name and goes without it when none is registered.
// Makers are kept with their own type, so engine code without Qt can use it.
#include <any>
#include <functional>
#include <memory>
#include <string>

namespace RegistroVentanas {

std::any& Entrada(const std::string& nombre);

// Registers `fabrica` (an empty one removes the entry).
template <class F>
void Registra(const std::string& nombre, F fabrica) {
    Entrada(nombre) = fabrica ? std::any(std::move(fabrica)) : std::any();
}

// The maker registered with that type, or null.
template <class F>
const F* Busca(const std::string& nombre) {
    const F* f = std::any_cast<F>(&Entrada(nombre));
    return f && *f ? f : nullptr;
}

// A new window from a maker without arguments, or null.
template <class T>
std::unique_ptr<T> Crea(const std::string& nombre) {
    const auto* f = Busca<std::function<std::unique_ptr<T>()>>(nombre);
    return f ? (*f)() : nullptr;
}

}  // namespace RegistroVentanas
