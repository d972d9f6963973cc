/*
 * Keeps one process-wide factory that FijaFabricaImagenRef replaces and NuevaImagenRef calls; null
 * while none is set.
 */
#include "graphic/ImagenRefVentana.h"

namespace {
FabricaImagenRef& Fabrica() {
    static FabricaImagenRef f;
    return f;
}
}  // namespace

void FijaFabricaImagenRef(FabricaImagenRef fabrica) { Fabrica() = std::move(fabrica); }

std::unique_ptr<ImagenRefVentana> NuevaImagenRef() {
    if (!Fabrica()) return nullptr;
    return Fabrica()();
}
