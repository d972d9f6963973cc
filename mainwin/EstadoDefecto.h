#pragma once
// The drawing-state defaults that the main window gives its copy of the
// graphic window's record when it returns to the state without a file.
#include "core/estado/EstadoVentana.h"

// Sets the defaults; the text of the single-subparcel code is "CV" when the
// open document's initial style set is a MUC one (estiloMUC), else "633".
// The reference points are not touched (they come from "PuntosRef.txt").
void ValoresEstadoDefecto(EstadoVentana& e, bool estiloMUC);

// The drawing state of the sketch window for a floor of reference scale
// escalaRef: the defaults, with the sizes of that scale (the snap distance
// half again below 1:450), grids of 10, continuous snapping with its marker,
// no reference points, reference file or reference image.
void ValoresEstadoCroquis(EstadoVentana& e, double escalaRef);
