#pragma once
// Files that the program keeps beside its executable ("PuntosRef.txt",
// "CODBotones"): read from the per-user configuration folder first, then
// from beside the program; always written, safely, to the per-user folder.
#include <array>
#include <string>

#include "core/geometria/clMath.h"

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

// The reference points of the drawing state: 13 slots, slot 12 never used.
using PuntosReferencia = std::array<PuntoXYZ, 13>;

// Sets every slot to the undefined coordinate, then reads "PuntosRef.txt":
// line i (from 0, at most 12 lines) fills slot i when it holds two or three
// numbers separated by commas that are not all zero. A line that does not
// keeps its slot empty, so the slots keep their numbers. True when at least
// one point was read.
bool CargarPuntosRef(PuntosReferencia& puntos);
// Writes the 12 points, one line "X,Y,Z" each with 4 decimals, an empty slot
// as zeros. False when the file could not be written.
bool GuardarPuntosRef(const PuntosReferencia& puntos);
