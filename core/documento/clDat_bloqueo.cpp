// The lock between documents, program instances and users: a document that
// opens its file for writing holds the file's in-use lock (BloqueoUso),
// and any other document, instance or user that finds the file in use works
// on it read-only. The lock is the system's: it ends with the document or
// with the program, however the program ends, and it never touches the
// file's permission bits, so a file its user made read-only stays so.
#include "core/base/ArchivoEnUso.h"
#include "core/documento/clDat.h"
#include "core/documento/clDat_interno.h"
#include "platform/Avisos.h"

void clDat::BloqueaArchivo() {
    // Never silent: a document that may write and finds its file held by
    // another works read-only from here on.
    if (bloqueo_.Toma(nombreArchivo_) || soloConsulta_) return;
    soloConsulta_ = true;
    AvisaSoloLectura();
}

void clDat::AvisaSoloLectura() const {
    avisos().Mensaje(TextoArchivoEnUso(nombreArchivo_) +
                         "\nLa aplicación continua en modo SOLO CONSULTA.\nLos cambios NO serán guardados.",
                     vbOKOnly + vbInformation, clDatInterno::TituloAplicacion);
}

void clDat::DesbloqueaArchivo() { bloqueo_.Suelta(); }
