// Records of the digitizing tablets: one text record per point, in the form
// of each of the four models the program knows.
#include "core/base/defGeneral.h"

#include "core/base/ErrorSistema.h"

namespace defGeneral {

namespace {

// Characters a..b (1-based, both included) of s; shorter when s ends first.
std::string Medio(const std::string& s, std::size_t a, std::size_t b) {
    // Positions are 1-based, so a of 0 or past the end gives an empty string, and a field that
    // runs off the end comes back shorter rather than failing.
    if (a < 1 || a > s.size()) return {};
    return s.substr(a - 1, b - a + 1);
}

// Reads a normalized copy (trimmed, "," turned into "."). An overflow thrown by ValNum becomes
// false, so a field that cannot be read rejects the whole record instead of propagating.
bool Numero(const std::string& texto, double& valor) {
    std::string t = texto;
    if (!EsNumero(t)) return false;
    try {
        valor = ValNum(t);
    } catch (const ErrorSistema&) {
        return false;
    }
    return true;
}

// Button code of a character of models 1 and 2: "0".."9" their value,
// "A".."E" 10..14, anything else -1.
std::int32_t CodigoLetra(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'E') return c - 'A' + 10;
    return -1;
}

}  // namespace

// A model other than 1 to 4 gives false. X, Y and boton are written only after a record has been
// fully read, so on false the caller's values stay as they were.
bool LeeReferenciaCodificada(std::int16_t modelo, const std::string& registro, double& X, double& Y,
                             std::int32_t& boton) {
    double x = 0, y = 0;
    std::int32_t b = -1;
    switch (modelo) {
    case 1: {
        // Model 1 reads from the first "@", which must leave exactly 17 characters: "@", "D" or
        // "U", the button character, x at 4..10 and y at 11..17. A "U" record always gives button
        // -1.
        const auto arroba = registro.find('@');
        if (arroba == std::string::npos) return false;
        const std::string r = registro.substr(arroba);
        if (r.size() != 17) return false;
        if (r[1] != 'D' && r[1] != 'U') return false;
        if (!Numero(Medio(r, 4, 10), x) || !Numero(Medio(r, 11, 17), y)) return false;
        b = r[1] == 'D' ? CodigoLetra(r[2]) : -1;
        break;
    }
    case 2: {
        // Model 2 reads 15 characters starting five before the first comma at index 5 or later.
        // For example, "12345,67890,AR3" gives x 12345, y 67890 and button 3.
        const auto coma = registro.find(',', 5);  // position 6 or later
        if (coma == std::string::npos) return false;
        if (coma < 5) return false;
        const std::string r = registro.substr(coma - 5, 15);
        if (r.size() < 15) return false;
        if (Medio(r, 12, 14) != ",AR") return false;
        if (!Numero(Medio(r, 1, 5), x) || !Numero(Medio(r, 7, 11), y)) return false;
        b = CodigoLetra(r[14]);
        break;
    }
    case 3: {
        // Model 3 reads 18 characters starting six before the first comma at index 6 or later. The
        // layout is x, ",", y, ",", two button figures and ",0". For example, "123456,654321,07,0"
        // gives button 6. Figures outside 01..15 give -1.
        const auto coma = registro.find(',', 6);  // position 7 or later
        if (coma == std::string::npos) return false;
        const std::string r = registro.substr(coma - 6, 18);
        if (r.size() < 18) return false;
        if (Medio(r, 17, 18) != ",0" || r[13] != ',') return false;
        if (!Numero(Medio(r, 1, 6), x) || !Numero(Medio(r, 8, 13), y)) return false;
        const std::string c = Medio(r, 15, 16);
        b = -1;
        if (c.size() == 2 && c[0] >= '0' && c[0] <= '9' && c[1] >= '0' && c[1] <= '9') {
            const int v = (c[0] - '0') * 10 + (c[1] - '0');
            if (v >= 1 && v <= 15) b = v - 1;
        }
        break;
    }
    case 4: {
        std::string r;
        // Model 4 drops every character below a blank or above "z", such as line ends, and then
        // needs exactly 11: the button character followed by x and y, five characters each.
        for (char c : registro)
            if (c >= ' ' && c <= 'z') r += c;
        if (r.size() != 11) return false;
        if (!Numero(Medio(r, 2, 6), x) || !Numero(Medio(r, 7, 11), y)) return false;
        const char c = r[0];
        // "4" maps to button 0 and "?" to 4, while ":" to ">" give 10..14. Any other character,
        // "0" included, gives -1.
        if ((c >= '1' && c <= '3') || (c >= '5' && c <= '9')) b = c - '0';
        else if (c == '4') b = 0;
        else if (c == '?') b = 4;
        else if (c >= ':' && c <= '>') b = c - ':' + 10;
        else b = -1;
        break;
    }
    default: return false;
    }
    X = x;
    Y = y;
    boton = b;
    return true;
}

}  // namespace defGeneral
