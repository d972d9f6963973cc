#pragma once
// Shared procedures of the building-sketch system (parcels, floors and their
// centroid labels).
//
// The element object of the graphic document describes sketch-reference
// centroids with SeparaTextoCentroide, so that procedure is defined here in
// the header: the engine library uses it without linking the sketch library,
// which itself builds on the engine.
#include <string>

#include "core/PaginaCodigos.h"

namespace defCroquis {

namespace detalle {

// Blanks only, as labels are typed: tabs and other characters stay.
inline std::string QuitaBlancos(const std::string& t) {
    const auto a = t.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    const auto b = t.find_last_not_of(' ');
    return t.substr(a, b - a + 1);
}

// Capitals of the letters a label can hold: ASCII and the accented letters
// of the Windows code page; any other character is kept.
inline std::string EnMayusculas(const std::string& t) {
    std::u32string u = DecodificaUtf8(t);
    for (char32_t& c : u) {
        if (c >= U'a' && c <= U'z') c -= 32;
        else if (c >= 0xE0 && c <= 0xFE && c != 0xF7) c -= 32;
        else if (c == 0xFF) c = 0x178;                              // ÿ
        else if (c == 0x161 || c == 0x153 || c == 0x17E) c -= 1;    // š œ ž
    }
    return CodificaUtf8(u);
}

}  // namespace detalle

// Splits the textual attribute of a sketch-reference centroid at its first
// ".": the text is trimmed and put in capitals; with no "." parte1 is the
// whole text; a text that begins with "." (or is only ".") gives two empty
// parts; otherwise parte1 is what lies before the point (as it stands) and
// parte2 what follows it, trimmed. Never fails.
inline void SeparaTextoCentroide(const std::string& texto, std::string& parte1, std::string& parte2) {
    parte1.clear();
    parte2.clear();
    const std::string t = detalle::EnMayusculas(detalle::QuitaBlancos(texto));
    if (t.empty() || t == ".") return;
    const auto punto = t.find('.');
    if (punto == std::string::npos) {
        parte1 = t;
    } else if (punto > 0) {
        parte1 = t.substr(0, punto);
        parte2 = detalle::QuitaBlancos(t.substr(punto + 1));
    }
}

}  // namespace defCroquis
