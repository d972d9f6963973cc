#pragma once
// The descriptor of a new, empty graphic file.
#include <cstdint>
#include <string>

#include "core/documento/clDat.h"

// The descriptor that makes a new file at `ruta`: signed `firma`, read-only
// when `soloConsulta`, of data style `estilo`, with the default limits.
DatINI DatosNuevoArchivo(const std::string& ruta, const std::string& firma, bool soloConsulta,
                         std::int16_t estilo);
