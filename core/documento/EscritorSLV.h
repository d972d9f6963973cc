#pragma once
// Writer of the graphic file (".slv"). The file is written as it is encoded,
// through the file system's write in pieces: the old file is replaced only
// once the whole new one is on disk, and stays as it was when anything fails.
#include <cstdint>
#include <string>

#include "core/documento/TablasSLV.h"

// The directory entry of a section of that many entries: its counters, and
// its record and section sizes worked out in 64 bits. Throws the overflow
// error when the count or the section's bytes do not fit the file's 32-bit
// fields, so a save never stores a wrapped size.
EntradaDirectorio EntradaDirectorioSLV(const DescripcionSeccion& s, std::uint64_t entradas, std::int32_t ultimo,
                                       std::int32_t capacidad);

class BloqueoUso;

class EscritorSLV {
public:
    // With `bloqueo` (a document's lock), the new file takes it before it
    // takes the name (BloqueoUso::Lleva), and afterwards the document holds
    // the file at `ruta`.
    explicit EscritorSLV(std::string ruta, BloqueoUso* bloqueo = nullptr);
    // Writes the tables as the file. Before anything is written it sets the
    // header's version (3.1), rebuilds the directory from the tables (one
    // entry per section, in the order of SeccionesSLV) with the header's
    // directory fields, and gives EstiloInicial 0 the value 11: the overflow
    // error when a table is larger than the file can hold, the text-length
    // error for a text longer than a section can carry. Then the header and
    // directory, and each section in turn (tables whose memory is their file
    // form straight from where they are). False, the old file untouched,
    // when the file cannot be written; the error LanzaFalloGuardado gives
    // for a failure with a reason of its own (the file in use by another, a
    // full disk, the in-use lock that could not go with the new file…).
    bool Escribe(const TablasSLV& t) const;

private:
    std::string ruta_;
    BloqueoUso* bloqueo_;
};
