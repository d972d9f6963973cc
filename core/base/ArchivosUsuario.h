#pragma once
// Files that the program keeps beside its executable ("PuntosRef.txt",
// "CODBotones"): read from the per-user configuration folder first, then
// from beside the program; always written, safely, to the per-user folder.
#include <string>

// Makes one folder unless it is there (its parent must exist). True when the
// folder exists afterwards; false when the path names a file or the folder
// cannot be made.
bool AseguraCarpeta(const std::string& ruta);

// The file to read: the per-user one when it exists, else the program's
// (which may not exist either).
std::string RutaLecturaUsuario(const std::string& nombre);
// The file to write, in the per-user folder (made when missing); "" when the
// folder cannot be made.
std::string RutaEscrituraUsuario(const std::string& nombre);
