// The lock between program instances: a document that opens its file for
// writing sets the file's read-only bit, and any other instance that finds
// the bit set works on the file read-only.
#include "core/documento/clDat.h"
#include "core/documento/clDat_interno.h"
#include "platform/Sistema.h"

using clDatInterno::PausaConEventos;

void clDat::BloqueaArchivo() {
    try {
        DesbloqueaArchivo();
        rutaBloqueada_ = nombreArchivo_;
        bloqueado_ = true;
        sistema().FijaSoloLectura(rutaBloqueada_, true);
        PausaConEventos(0.2);
    } catch (...) {
    }
}

void clDat::DesbloqueaArchivo() {
    if (!bloqueado_) return;
    try {
        sistema().FijaSoloLectura(rutaBloqueada_, false);
        PausaConEventos(0.4);
    } catch (...) {
    }
    bloqueado_ = false;
    rutaBloqueada_.clear();
}
