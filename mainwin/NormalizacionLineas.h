#pragma once
// The recoding that ends the two normalisations of merged and imported
// boundary lines, once the graphic window has cut and unified them:
//   - a merge of general floors with the parcel map: a line that carries a
//     parcel-map line code, as its own code or as a coincident code, becomes
//     a line of that code alone;
//   - a parcel map imported from shapefiles: a line that carries two or three
//     of "LN", "LP" and "LI" becomes a line of the highest of them, keeping
//     its other codes as coincident codes.
// The new line (code, type, points and the coincidences named here, nothing
// else) is added before the old one is deleted, so a line the document
// refuses stays as it was. The document's display mode must let every
// element through (mode 0); each rewrite is one undo step.
#include <cstdint>
#include <string>

class clDat;

// One of the parcel map's line codes of the default code lists (LN and the
// urban, rural and disseminated boundary codes), by exact name.
bool EsCodigoLineaParcelario(const std::string& codigo);

struct ResultadoRecodificacion {
    std::int32_t Anotadas = 0;       // lines found to rewrite
    std::int32_t Reemplazadas = 0;   // of them, replaced by a new line
};

// The merge of general floors: every 2D or 3D line with coincident codes
// whose own code is a parcel-map line code keeps that code alone; otherwise
// it takes the first coincident code (trimmed) that is one. A target code
// missing from the code list, or not a line code, leaves the line as it was.
ResultadoRecodificacion RecodificaReunionPlantas(clDat& dat);

// The imported parcel map: "LN" above "LP" above "LI"; the other codes of the
// line, its own code first with the element's linear-entity number, then its
// coincident codes with theirs, become the new line's coincidences. A line
// with fewer than two of the three, or whose target code is missing or no
// line code, stays as it was.
ResultadoRecodificacion QuitaCoincidenciasImplicitas(clDat& dat);
