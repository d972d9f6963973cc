#pragma once
// The drawing-state defaults that the main window gives its copy of the
// graphic window's record when it returns to the state without a file.
#include "core/estado/EstadoVentana.h"

// Sets the defaults; the text of the single-subparcel code is "CV" when the
// open document's initial style set is a MUC one (estiloMUC), else "633".
// The reference points are not touched (they come from "PuntosRef.txt").
void ValoresEstadoDefecto(EstadoVentana& e, bool estiloMUC);
