/*
 * Resolves a Windows font name to an installed family by a case-blind lookup in one fixed table,
 * after trimming spaces and tabs; a name not in the table passes through trimmed.
 */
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
constexpr Alias TablaAlias[] = {
    {"Arial", "Liberation Sans"},
    {"Univers", "Liberation Sans"},
    {"SansSerif", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Times New Roman CE", "Liberation Serif"},
    {"Times New Roman (PCL6)", "Liberation Serif"},
    {"CG Times", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
};

// The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values.
std::string Minusculas(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string Recorta(const std::string& s) {
    const auto a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    const auto b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}
}  // namespace

std::string FuenteLocal(const std::string& nombreWindows) {
    const std::string nombre = Recorta(nombreWindows);
    const std::string minus = Minusculas(nombre);
    // The table's name is lowercased at each comparison, so " ARIAL" and "arial" both give
    // "Liberation Sans"; the first matching entry wins.
    for (const Alias& a : TablaAlias)
        if (minus == Minusculas(a.windows)) return a.local;
    return nombre;
}

std::vector<std::string> NombresConAlias() {
    std::vector<std::string> r;
    for (const Alias& a : TablaAlias) r.push_back(a.windows);
    return r;
}
