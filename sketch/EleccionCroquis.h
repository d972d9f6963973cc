#pragma once
// What the sketch-folder choosers compute, apart from their windows: the rows
// of the municipality list, the names of a municipality's folder, the parcel
// reference a caller hands over, and the floors of a parcel read without
// locking it.
#include <cstdint>
#include <string>
#include <vector>

#include "sketch/defCroquis.h"

class ErrorSistema;

// One row of the municipality list: its text and the index of its entry.
struct FilaMunicipio {
    std::string Texto;
    std::int32_t Indice = 0;
};

// The rows of the first n entries whose municipality file (under raiz, with
// its final separator) exists, agrees with the entry and is urbana; rows in
// entry order. A missing file (error base + 51403, "No se encontró " and the
// path) or one that disagrees (51402, "Valores incorrectos en " and the path)
// goes into errores and the entry is left out. The row: "28 NAME - 079 NAME
// - A - Urbana - 1 NAME".
std::vector<FilaMunicipio> FilasMunicipios(const std::string& raiz, const std::vector<defCroquis::DescMunicipio>& entradas,
                                           std::int32_t n, std::vector<ErrorSistema>& errores);

// The name of a municipality's folder: "28079AU1" ("R1" for normas 240); the
// identifier as IdIntCroquis keeps it.
std::string NombreCarpetaMunicipio(std::int16_t codDel, std::int16_t codMun, const std::string& idInt,
                                   std::int16_t normas);

// The identifier as the choosers keep it: trimmed, in capitals, its first
// character.
std::string IdIntCroquis(const std::string& idInt);

// The parcel reference a caller hands to the parcel chooser: six blanks and
// eight figures become the codes, "A" and the figures; anything else is
// trimmed and put in capitals.
std::string ReferenciaDadaCroquis(const std::string& parcela, std::int16_t codDel, std::int16_t codMun);

// Makes the folder and its "Fotos" and "Croquis" folders where missing; false
// when one of them could not be made.
bool CreaCarpetasMunicipio(const std::string& carpeta);

// The floor codes of a parcel folder's file, read in the read-only mode (the
// file is neither locked nor written). raizParcelas ends in the separator.
// Returns the check's status (1 or 2 when the floors were read; 0 missing, -1
// not a parcel file of that reference and normas) and the codes in the
// parcel's floor order. A raised error gives status -4, without a message.
std::int16_t PlantasParcelaCroquis(const std::string& raizParcelas, const std::string& referencia,
                                   std::int16_t normas, const std::string& copyRight, std::vector<std::string>& codigos);
