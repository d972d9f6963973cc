#pragma once
// The texts of the attribute report's lines: fields kept in the code page
// shown as they are, whole numbers in plain decimal, coordinates and
// surfaces in the general text form of the user's settings.
#include <cstdint>
#include <string>

#include "core/base/PaginaCodigos.h"
#include "core/base/TextoRegional.h"

namespace texto_informe {

inline const std::string CRLF = "\r\n";
inline std::string Utf(const std::string& bytes) { return AnsiAUtf8(bytes); }
inline std::string Ent(std::int64_t v) { return std::to_string(v); }
inline std::string Doble(double v) { return defGeneral::TextoGeneral(v); }
// Hundredths of a metre as metres.
inline std::string Coord(double v) { return defGeneral::TextoGeneral(v / 100); }

}  // namespace texto_informe
