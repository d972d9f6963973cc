/*
 * Keeps one factory per selector type in a function-local static. The Registra functions replace
 * it, and the Nuevo functions call it, returning null while nothing is registered.
 */
#include "graphic/ventanas/SelectoresMinuta.h"

namespace {
template <class T>
std::function<std::unique_ptr<T>()>& Fabrica() {
    // There is one static per T. It is empty until a Registra call fills it.
    static std::function<std::unique_ptr<T>()> f;
    return f;
}
}  // namespace

void RegistraSelectorPuntosRef(std::function<std::unique_ptr<SelectorPuntosRef>()> f) {
    Fabrica<SelectorPuntosRef>() = std::move(f);
}
void RegistraSelectorOrtofoto(std::function<std::unique_ptr<SelectorOrtofoto>()> f) {
    Fabrica<SelectorOrtofoto>() = std::move(f);
}
std::unique_ptr<SelectorPuntosRef> NuevoSelectorPuntosRef() {
    return Fabrica<SelectorPuntosRef>() ? Fabrica<SelectorPuntosRef>()() : nullptr;
}
std::unique_ptr<SelectorOrtofoto> NuevoSelectorOrtofoto() {
    return Fabrica<SelectorOrtofoto>() ? Fabrica<SelectorOrtofoto>()() : nullptr;
}
