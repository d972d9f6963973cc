#pragma once
// A writer that makes a new graphic or parcel file where an older one may be
// (a sheet of a cut, a file per enclosure, a file per imported map) takes
// the older file away only while it holds the file's in-use lock: a file
// that another document, program or user has open for writing, or one this
// user may not save where it is (made read-only), stays as it is, and the
// writer refuses it with TextoArchivoEnUso.
#include <string>

// Deletes the existing file at `ruta`, holding its in-use lock until it is
// gone. False, with the file untouched, when anyone else holds the lock
// (another document of this program too), when this user may not save the
// file where it is, or when it could not be deleted.
bool BorraArchivoNoEnUso(const std::string& ruta);

// What the system says of such a file: the path, then " es un archivo de
// sólo lectura o", `salto` and "está abierto para escritura por otro
// usuario." (a report line gives a blank for the line break).
std::string TextoArchivoEnUso(const std::string& ruta, const std::string& salto = "\n");
