#pragma once
// The municipality file ".mun" of a sketch folder: one record DatMUN of 4096
// bytes at the start of the file, little-endian, texts in code page 1252
// padded with blanks. The named fields are read and written at their
// offsets; every other byte is kept as it was read (or as a new file writes
// it), so an update changes only what it means to change.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr std::size_t TamDatMUN = 4096;
// Check value of a municipality file (bytes DB 03 00 B0).
inline constexpr std::int32_t ControlMunicipio = static_cast<std::int32_t>(0xB00003DBu);

struct DatMUN {
    std::int16_t Normas = 0;          // 0
    std::int16_t CodMun = 0;          // 2
    std::int16_t CodDel = 0;          // 4
    std::int16_t Version = 0;         // 6
    std::int16_t CodMunFXCC = 0;      // 8
    std::int16_t Decimales = 0;       // 16: decimals of the floor surfaces
    std::int16_t NivelDetalle = 0;    // 18: detail level of the floor drawings shown
    std::int16_t ModeloCU1 = 0;       // 20: title block of the CU-1 sheet
    std::int16_t ModoTablasSuperficie = 0;  // 26: surface tables of the CU-1 sheet
    std::int16_t OpcionTrazado = 0;   // 34: plot option of the floor drawings
    std::int16_t OpcionFotos = 0;     // 36: photographs of the CU-1 sheet
    std::int16_t AñoCreacion = 0;     // 42
    std::int32_t Control = 0;         // 56
    std::int32_t AnchoPapel = 0;      // 64
    std::int32_t AltoPapel = 0;       // 68
    double FechaCreacion = 0;         // 192, days since 1899-12-30
    double FechaAux1 = 0;             // 200
    double FechaAux2 = 0;             // 208
    double FechaAux3 = 0;             // 216
    std::string IdInt;                // 224, 4
    std::string Firma;                // 256, 32
    std::string NombreMunicipio;      // 288, 32
    std::string NombreDelegacion;     // 320, 32
    std::string NombreMunFXCC;        // 352, 32
    // The record's bytes as read; the named fields are written over them.
    std::array<std::uint8_t, TamDatMUN> Bytes{};
};

// The record of a new municipality file: the codes, normas, IdInt and
// signature given, the creation values of every other field, the date (days
// since 1899-12-30, time of day included) in its four dates and its year;
// CodMunFXCC 0 and the names blank until the caller sets them.
DatMUN NuevoDatMUN(std::int16_t codDel, std::int16_t codMun, const std::string& idInt, std::int16_t normas,
                   const std::string& firma, double fecha);

// The record's 4096 bytes, and the record of 4096 bytes (false for any other
// size).
std::array<std::uint8_t, TamDatMUN> BytesDatMUN(const DatMUN& d);
bool LeeBytesDatMUN(const std::uint8_t* datos, std::size_t n, DatMUN& d);

// Valid: the check value and the codes, normas and trimmed IdInt of the
// folder's name.
bool DatMUNValido(const DatMUN& d, std::int16_t codDel, std::int16_t codMun, const std::string& idInt,
                  std::int16_t normas);

// Reads the municipality file of a path (its spelling found without regard
// to letter case) and checks it against the values given, or, without them,
// against those of the file's own name. "" when it is valid; otherwise
// "No se encontró " or "Valores incorrectos en " followed by the path. Only
// the record's bytes are read: a shorter file is not valid.
std::string LeeArchivoMunicipio(const std::string& ruta, DatMUN& d, std::int16_t codDel, std::int16_t codMun,
                                const std::string& idInt, std::int16_t normas);
std::string LeeArchivoMunicipio(const std::string& ruta, DatMUN& d);

// Replaces the municipality file with the record (a safe save: the old file
// stays whole on failure). False when it could not be written.
bool EscribeArchivoMunicipio(const std::string& ruta, const DatMUN& d);
