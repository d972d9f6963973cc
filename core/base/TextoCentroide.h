#pragma once
// Splitting a sketch-reference centroid's label into its parts. The element
// object of the graphic document describes these centroids with them, and the
// sketch system reads its references with them, so they live here below both.
#include <string>

#include "core/base/defGeneral_codigos.h"

namespace defCroquis {

// Splits the textual attribute of a sketch-reference centroid at its first
// ".": the text is trimmed and put in capitals; with no "." parte1 is the
// whole text; a text that begins with "." (or is only ".") gives two empty
// parts; otherwise parte1 is what lies before the point (as it stands) and
// parte2 what follows it, trimmed. Never fails.
inline void SeparaTextoCentroide(const std::string& texto, std::string& parte1, std::string& parte2) {
    parte1.clear();
    parte2.clear();
    const std::string t = defGeneral::Mayusculas(defGeneral::QuitaBlancos(texto));
    if (t.empty() || t == ".") return;
    const auto punto = t.find('.');
    if (punto == std::string::npos) {
        parte1 = t;
    } else if (punto > 0) {
        parte1 = t.substr(0, punto);
        parte2 = defGeneral::QuitaBlancos(t.substr(punto + 1));
    }
}

// Splits a sketch-reference centroid label into up to four parts (reference,
// door, stair, free text): parte1 as SeparaTextoCentroide; then the trimmed
// remainder after each point gives the next part the same way (the whole
// remainder when it has no point, nothing more when it begins with one);
// parte4 is the trimmed rest after the third point, points included.
// "R.1.A.B.C" gives "R", "1", "A" and "B.C".
inline void SeparaTextoCentroide4(const std::string& texto, std::string& parte1, std::string& parte2,
                                  std::string& parte3, std::string& parte4) {
    parte1.clear(), parte2.clear(), parte3.clear(), parte4.clear();
    std::string resto = defGeneral::Mayusculas(defGeneral::QuitaBlancos(texto));
    std::string* partes[3] = {&parte1, &parte2, &parte3};
    for (std::string* parte : partes) {
        if (resto.empty() || resto.front() == '.') return;
        const auto punto = resto.find('.');
        if (punto == std::string::npos) {
            *parte = resto;
            return;
        }
        *parte = resto.substr(0, punto);
        resto = defGeneral::QuitaBlancos(resto.substr(punto + 1));
    }
    parte4 = resto;
}

}  // namespace defCroquis
