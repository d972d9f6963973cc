#pragma once
// The user symbol files: "zsm" + five figures + ".zsm" in the symbols folder.
// A 48-byte header (format version, signature 0xB0000BCD, N, U − 1, lowest
// index, U, a 16-character name at byte 32) and then U + 1 records of two
// doubles: the vertices, or pen lifts where a coordinate is undefined.
#include <cstdint>
#include <string>
#include <vector>

// One record of a user symbol file: a vertex, or a pen lift when either
// coordinate is `CoordenadaIndefinida`.
struct PuntoSimbolo {
    double X = 0;
    double Y = 0;
};

// Name of the user symbol file of number n inside a folder (which ends in the
// path separator, or is empty for the current folder): "zsm00007.zsm".
std::string RutaSimboloUsuario(const std::string& carpeta, std::int32_t n);
// The number of a symbol file name (1 to 32767), or 0 when the name is not
// one that RutaSimboloUsuario gives.
std::int32_t NumeroArchivoSimbolo(const std::string& nombre);

// Reads a user symbol file. True when it is a symbol file whose counts its
// size holds (0 ≤ U, −1 ≤ N ≤ U, all U + 1 records present); then N and the
// records 0..U are written.
bool LeeArchivoSimbolo(const std::string& ruta, std::int32_t& ultimo, std::vector<PuntoSimbolo>& puntos);
// The 16-character name in a symbol file's header, when the header carries
// the symbol signature (only the header is read).
bool LeeNombreSimbolo(const std::string& ruta, std::string& nombre);
