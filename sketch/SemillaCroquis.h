#pragma once
// The seed code list of the floor graphic files: a graphic file without
// elements beside the program whose codes every new floor file receives. It
// is written at build time from these codes by the document's own code.
#include <vector>

#include "core/documento/RegistrosGraf.h"

// The seed's file name in the program's folder.
inline constexpr const char* NombreSemillaCroquis = "SemiCodCU1.slv";

// The sketch codes: lines LP (level 35), LI and LS (25), LT and LC (0);
// symbols FP and FS; texts TL, TN, TX and CS; centroids of kind 1415 CI
// (level 25, its value the label height of new units) and CP (level 35);
// dimensions AF, AL and AS. A line bounds the centroids of its level and
// below: LP the parcel and its units, LI and LS only the units.
std::vector<RegCodigo> CodigosSemillaCroquis();
