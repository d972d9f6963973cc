#pragma once
// The municipality table "TabMuni2" kept beside the program: records of 96
// bytes, little-endian (Municipio, Delegación and Gerencia as 16-bit
// integers, then the names of the municipality, the Delegación and the
// Gerencia, 30 bytes each in code page 1252 padded with blanks). At most
// 10 666 records are read; a shorter file leaves the rest empty.
//
// The table is made at build time from data/TabMuni2.csv (one municipality
// a line: municipio;delegación;gerencia;municipio's name;delegación's
// name;gerencia's name, UTF-8, "#" lines are comments) by tools/tabmuni.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr std::size_t TamRegTabMuni = 96;
inline constexpr std::size_t MaxRegTabMuni = 10666;

struct RegTabMuni {
    std::int16_t Municipio = 0, Delegacion = 0, Gerencia = 0;
    std::string NombreMunicipio, NombreDelegacion, NombreGerencia;
};

std::vector<std::uint8_t> BytesTabMuni(const std::vector<RegTabMuni>& registros);
// The first 10 666 records of the bytes, a last partial one padded with zeros.
std::vector<RegTabMuni> LeeBytesTabMuni(const std::uint8_t* datos, std::size_t n);
// The rows of the text form; false with the line's number and reason in
// `error` for a row that is not six fields with three numbers of 16 bits.
bool LeeTextoTabMuni(const std::string& texto, std::vector<RegTabMuni>& registros, std::string& error);
