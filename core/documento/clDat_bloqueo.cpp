// The lock between documents, program instances and users: a document that
// opens its file for writing holds the file's in-use lock (BloqueoEnUso),
// and any other document, instance or user that finds the file in use works
// on it read-only. The lock is the system's: it ends with the document or
// with the program, however the program ends, and it never touches the
// file's permission bits, so a file its user made read-only stays so.
#include "core/base/ErrorInesperado.h"
#include "core/documento/clDat.h"
#include "core/documento/clDat_interno.h"
#include "platform/Archivos.h"
#include "platform/EsperaArchivos.h"

void clDat::BloqueaArchivo() {
    try {
        // A lock already held on this very file stays: letting it go to take
        // it again would leave the file free for a moment. A save of the
        // file carried it to the new file.
        if (bloqueado_ && bloqueo_ && rutaBloqueada_ == nombreArchivo_) return;
        DesbloqueaArchivo();
        rutaBloqueada_ = nombreArchivo_;
        bloqueado_ = true;
        bloqueo_ = archivos().Bloquea(rutaBloqueada_);
        EsperaArchivos(PausaArchivos::TrasBloqueo);
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado();
    }
}

void clDat::DesbloqueaArchivo() {
    if (!bloqueado_) return;
    try {
        bloqueo_.reset();
        EsperaArchivos(PausaArchivos::TrasDesbloqueo);
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado();
    }
    bloqueado_ = false;
    rutaBloqueada_.clear();
}
