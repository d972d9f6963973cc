// The lock between program instances: a document that opens its file for
// writing sets the file's read-only bit, and any other instance that finds
// the bit set works on the file read-only.
#include "core/base/ErrorInesperado.h"
#include "core/documento/clDat.h"
#include "core/documento/clDat_interno.h"
#include "platform/EsperaArchivos.h"
#include "platform/Sistema.h"

void clDat::BloqueaArchivo() {
    try {
        DesbloqueaArchivo();
        rutaBloqueada_ = nombreArchivo_;
        bloqueado_ = true;
        sistema().FijaSoloLectura(rutaBloqueada_, true);
        EsperaArchivos(PausaArchivos::TrasBloqueo);
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado();
    }
}

void clDat::DesbloqueaArchivo() {
    if (!bloqueado_) return;
    try {
        sistema().FijaSoloLectura(rutaBloqueada_, false);
        EsperaArchivos(PausaArchivos::TrasDesbloqueo);
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado();
    }
    bloqueado_ = false;
    rutaBloqueada_.clear();
}
