#pragma once
// Shared procedures of the building-sketch system (parcels, floors and their
// centroid labels).
//
// The element object of the graphic document describes sketch-reference
// centroids with SeparaTextoCentroide, so that procedure is defined here in
// the header: the engine library uses it without linking the sketch library,
// which itself builds on the engine.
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

}  // namespace defCroquis
