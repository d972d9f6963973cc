#include "graphic/DialogoPuntosMover.h"

namespace {
FabricaPuntosMover& Fabrica() {
    static FabricaPuntosMover f;
    return f;
}
}  // namespace

void RegistraDialogoPuntosMover(FabricaPuntosMover fabrica) { Fabrica() = std::move(fabrica); }

std::unique_ptr<DialogoPuntosMover> NuevoDialogoPuntosMover() {
    return Fabrica() ? Fabrica()() : nullptr;
}
