/*
 * Tells CSU and VIA-DGC street files apart by their first bytes, read once and at most 4096 of
 * them: two figures, then where the first line or record ends and whether a NUL comes before that
 * end.
 */
#include "streets/IdentificaElin.h"

#include <cctype>
#include <cstdint>
#include <vector>

#include "platform/Archivos.h"
#include "streets/ImportaElin.h"

namespace {

// The first bytes of a file at least `minimo` long; empty when it is
// shorter or cannot be read.
std::string Primeros(const std::string& ruta, std::uint64_t minimo) {
    std::vector<std::uint8_t> d;
    // A file shorter than minimo gives an empty text, which then fails the two-figure test.
    if (!archivos().Lee(ruta, d, 4096) || d.size() < minimo) return {};
    return std::string(d.begin(), d.end());
}

bool DosCifras(const std::string& t) {
    return t.size() >= 2 && std::isdigit(static_cast<unsigned char>(t[0])) &&
           std::isdigit(static_cast<unsigned char>(t[1]));
}

}  // namespace

bool IdentificaCSU(const std::string& ruta) {
    const std::string t = Primeros(ruta, MinimoCSU);
    const std::size_t fin = t.find_first_of("\r\n");
    // The first CR or LF must come at or before MinimoCSU, with no NUL before it.
    return DosCifras(t) && fin != std::string::npos && fin <= MinimoCSU &&
           t.find('\0') > fin;
}

bool IdentificaVAS(const std::string& ruta) {
    const std::string t = Primeros(ruta, MinimoVAS);
    if (!DosCifras(t) || t.find('\0') < MinimoVAS) return false;
    const std::size_t fin = t.find_first_of("\r\n");
    if (fin != std::string::npos && fin < MinimoVAS) return false;
    // A separator right after MinimoVAS bytes ends one whole record.
    if (fin == MinimoVAS) return true;
    // The fixed form: records back to back.
    return fin == std::string::npos && (t.size() == MinimoVAS || DosCifras(t.substr(MinimoVAS)));
}

std::string TextoNoEsCSU(const std::string& ruta) { return "El archivo " + ruta + " no es un archivo CSU."; }

std::string TextoNoEsVAS(const std::string& ruta) {
    return "El archivo " + ruta + " no es un archivo de vías VIA-DGC.";
}
