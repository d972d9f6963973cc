#pragma once
// What the binary lists of the image folder share (orthophoto references
// ".ort", reference images ".lir"): a header of eight 32-bit little-endian
// integers (1, the check value, the last record used, the growth mark, the
// lower bound 0, the upper bound, the record's size and the records' bytes)
// followed by the records; the growth of the records in memory by 64 at a
// time, the mark always two below their number.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Binario.h"
#include "platform/Archivos.h"

inline constexpr std::size_t CabeceraListaRegistros = 32;

// Makes room for one more record (ultimo + 1), growing by 64 records when the
// mark is reached; a mark read from a file may lie far below the records
// used: never fewer records than used.
template <class Registro>
void CreceListaRegistros(std::vector<Registro>& registros, std::int32_t& ultimo, std::int32_t& limite,
                         const Registro& libre) {
    constexpr std::int32_t Crecimiento = 64;
    ++ultimo;
    const auto usado = static_cast<std::size_t>(ultimo) + 1;
    if (ultimo >= limite) {
        limite += Crecimiento;
        const std::int64_t n = static_cast<std::int64_t>(limite) + 2;
        registros.resize(std::max(static_cast<std::size_t>(std::max<std::int64_t>(n, 0)), usado), libre);
    } else if (registros.size() < usado) {
        registros.resize(usado + Crecimiento, libre);
    }
}

// Whether a file looks like a list of this check value: its header alone.
bool IdentificaListaRegistros(const std::string& ruta, std::uint32_t firma);

// The header of a list read from `lectura`: false when it is short, its check
// value differs, or its counts do not fit (a negative upper bound, a last
// record outside -1 to the upper bound, records beyond the file's bytes).
// Checked before anything is sized.
bool LeeCabeceraListaRegistros(LecturaArchivo& lectura, std::uint32_t firma, std::size_t longitudRegistro,
                               std::int32_t& ultimo, std::int32_t& limite, std::uint64_t& registros);

// The header of a list of `registros` records of `longitudRegistro` bytes.
void EscribeCabeceraListaRegistros(EscritorBinario& e, std::uint32_t firma, std::int32_t ultimo, std::int32_t limite,
                                   std::size_t registros, std::size_t longitudRegistro);
