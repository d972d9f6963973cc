#pragma once
// The linear-entity list file ".eln": a 32-byte header (1, the signature
// 0xC00007A4, the last used slot, the capacity, the record table's bounds
// 0 and U, the record length 96 and the block size) and then U + 1 records
// of 96 bytes, every slot of the table, spare ones included. Integers are
// 32-bit little-endian, texts code page 1252 padded with blanks.
#include <cstdint>
#include <string>
#include <vector>

#include "streets/RegElin.h"

inline constexpr std::uint32_t FirmaELN = 0xC00007A4u;
inline constexpr std::size_t CabeceraELN = 32;
inline constexpr std::size_t LongitudRegistroELN = 96;
// Error base + this: a file that is not a list ("<path> No es de Entidades Lineales").
inline constexpr std::int32_t ErrorNoEsELN = 55951;

// Whether the file looks like a list: its size holds the header and its
// second field is the signature (nothing more is read).
bool IdentificaELN(const std::string& ruta);

// Reads a list into the table. A file that is not one, or whose header
// announces more records than it holds or slots outside its table, fails
// with error base + 55951 before anything is allocated; a read failure with
// the error of the file system. The table is left empty on failure.
void LeeELN(const std::string& ruta, TablaElin& tabla);

// The bytes of the file of a table. A slot never used (number 0 and every
// text empty) is written as 96 zero bytes.
std::vector<std::uint8_t> CodificaELN(const TablaElin& tabla);
// Writes the table safely in place of the file; false (the old file as it
// was) on failure.
bool EscribeELN(const std::string& ruta, const TablaElin& tabla);
