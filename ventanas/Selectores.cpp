#include "ventanas/Selectores.h"

namespace {
// Each maker lives in a function-local static, built on first use, so a registration works even if
// it runs during another file's static initialisation.
FabricaSelectorImagen& FabricaImagen() {
    static FabricaSelectorImagen f;
    return f;
}
FabricaSelectorElin& FabricaElin() {
    static FabricaSelectorElin f;
    return f;
}
}  // namespace

void RegistraSelectorImagen(FabricaSelectorImagen fabrica) { FabricaImagen() = std::move(fabrica); }
void RegistraSelectorElin(FabricaSelectorElin fabrica) { FabricaElin() = std::move(fabrica); }

// Each call builds a new picker; registering an empty function makes this return null.
std::unique_ptr<SelectorImagen> NuevoSelectorImagen() { return FabricaImagen() ? FabricaImagen()() : nullptr; }
std::unique_ptr<SelectorElin> NuevoSelectorElin() { return FabricaElin() ? FabricaElin()() : nullptr; }
