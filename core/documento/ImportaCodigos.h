#pragma once
// The copy of a code list from another graphic file.
#include <cstdint>
#include <string>

#include "core/documento/OyenteCalculo.h"
#include "core/documento/clDat.h"

// Copies into `destino` every code of `origen` with a valid code type whose
// name `destino` does not have yet; the others are left as they are. Reports
// its progress to the listener; returns the number of codes added.
std::int32_t ImportaCodigos(clDat& destino, clDat& origen, OyenteCalculo& progreso,
                            const std::string& textoBarra);
