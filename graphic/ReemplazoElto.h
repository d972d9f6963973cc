#pragma once
// The replacement of a document's current element by a changed copy, shared
// by every edit that deletes an element and adds its new form.
#include <cstdint>
#include <string>

class clDat;
class cldGElto;

enum class ResultadoReemplazo { Hecho, Rehusado, Revertido };

// Replaces the document's current element by 'nuevo' (which gets a new Id
// and becomes the current element). The copy is checked before anything is
// deleted (with puntoDeshacer, before the undo point too), so a copy the
// document refuses, like a deletion it refuses, changes nothing (Rehusado).
// An addition that still fails after the deletion undoes the current step
// whole, which brings the old element back along with whatever else that
// step changed, and no redo replays it (Revertido). The document's error
// comes back in numero and descripcion.
ResultadoReemplazo ReemplazaEltoActual(clDat& d, cldGElto& nuevo, bool puntoDeshacer, std::int32_t& numero,
                                       std::string& descripcion);
