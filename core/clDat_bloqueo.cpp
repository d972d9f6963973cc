// The lock between program instances: a document that opens its file for
// writing sets the file's read-only bit, and any other instance that finds
// the bit set works on the file read-only.
#include "core/clDat.h"
#include "platform/Sistema.h"

namespace {

// Lets pending window events run twice, waits, and lets them run twice more.
void PausaConEventos(double segundos) {
    Sistema& s = sistema();
    s.ProcesaEventos();
    s.ProcesaEventos();
    s.Espera(segundos);
    s.ProcesaEventos();
    s.ProcesaEventos();
}

}  // namespace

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
