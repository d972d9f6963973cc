#pragma once
// The reference points of the drawing state and their file "PuntosRef.txt",
// kept beside the program (see ArchivosUsuario).
#include <array>
#include <cstddef>

#include "core/geometria/clMath.h"

// The reference points of the drawing state: 13 slots, slot 12 never used.
using PuntosReferencia = std::array<PuntoXYZ, 13>;

// The bytes of "PuntosRef.txt" that are read: twelve lines as the program
// writes them take less than a kilobyte; a larger file is read only this far.
inline constexpr std::size_t MaximoArchivoPuntosRef = 64 * 1024;

// Sets every slot to the undefined coordinate, then reads "PuntosRef.txt":
// line i (from 0, at most 12 lines) fills slot i when it holds two or three
// numbers separated by commas that are not all zero (a missing third is 0),
// each within what four decimals can write (below about 1e304). A line that does not keeps its slot empty, so the slots keep their
// numbers. Only the first MaximoArchivoPuntosRef bytes are read; a line cut
// there is not taken. True when at least one point was read.
bool CargarPuntosRef(PuntosReferencia& puntos);
// Writes the 12 points, one line "X,Y,Z" each with 4 decimals, an empty slot
// (or one beyond what four decimals can write) as zeros. False when the file could not be written.
bool GuardarPuntosRef(const PuntosReferencia& puntos);
