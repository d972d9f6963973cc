#pragma once
// Graphic vocabulary shared by codes and pens: code types and the centroid
// kind test, the permanent font list, the map from ANSI codes to the glyphs of
// the stroke font, the names of text styles, justifications and decimals, and
// the listing of user symbol files.
#include <cstdint>
#include <string>
#include <vector>

namespace defGraf {

// ---- Code types ----

bool EsTipoCodigo(std::int16_t tipo);
// Short name, "?" when not a code type.
std::string NombreTipoCodigo(std::int16_t tipo);
// Long name, "Tipo de código no definido" when not a code type.
std::string NombreTipoCodigoLargo(std::int16_t tipo);
// True for the fifteen centroid kinds.
bool EsEstiloCentroide(std::int16_t estilo);

}  // namespace defGraf
