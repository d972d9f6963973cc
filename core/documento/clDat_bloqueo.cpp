// The lock between documents, program instances and users: a document that
// opens its file for writing holds the file's in-use lock (BloqueoUso),
// and any other document, instance or user that finds the file in use works
// on it read-only. The lock is the system's: it ends with the document or
// with the program, however the program ends, and it never touches the
// file's permission bits, so a file its user made read-only stays so.
#include "core/documento/clDat.h"

void clDat::BloqueaArchivo() { bloqueo_.Toma(nombreArchivo_); }

void clDat::DesbloqueaArchivo() { bloqueo_.Suelta(); }
