#include "platform/FuentesAlias.h"

#include <algorithm>
#include <cctype>

namespace {
struct Alias {
    const char* windows;
    const char* local;
};
// Fonts of the Debian package fonts-liberation2, metric-compatible with the
// Windows fonts they replace.
constexpr Alias kAlias[] = {
    {"arial", "Liberation Sans"},
    {"univers", "Liberation Sans"},
    {"sansserif", "Liberation Sans"},
    {"times new roman", "Liberation Serif"},
    {"times new roman ce", "Liberation Serif"},
    {"times new roman (pcl6)", "Liberation Serif"},
    {"cg times", "Liberation Serif"},
    {"courier new", "Liberation Mono"},
};

std::string Recorta(const std::string& s) {
    const auto a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    const auto b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}
}  // namespace

std::string FuenteLocal(const std::string& nombreWindows) {
    const std::string nombre = Recorta(nombreWindows);
    std::string minus = nombre;
    std::transform(minus.begin(), minus.end(), minus.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const Alias& a : kAlias)
        if (minus == a.windows) return a.local;
    return nombre;
}
