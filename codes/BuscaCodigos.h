#pragma once
// The text search of the code lists: each press shows the next code, in the
// list's order, whose name or description holds the text.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class clDat;

namespace busqueda {

// Position among `nombres` (the list's entries in order) of the next code to
// show: the (mostrados + 1)-th code that the document holds with a type
// `admitido` accepts and whose trimmed name or description contains the text
// (letter case ignored). -1 when there is none. The current code moves.
int SiguienteAcierto(clDat& dat, const std::vector<std::string>& nombres, const std::string& texto,
                     std::int32_t mostrados, const std::function<bool(std::int16_t)>& admitido);

}  // namespace busqueda
