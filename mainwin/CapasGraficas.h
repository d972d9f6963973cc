#pragma once
// The main window's reference graphic file and title block without the
// window: the frames measured in a title block, the options a copy hands to
// the merge engine, and the reference file's options as the dialog leaves
// them.
#include <cstdint>

#include "core/estado/EstadoVentana.h"
#include "lists/clReunion.h"

class clDat;

// The line codes that frame a title block: the coordinate axes (placed and
// scaled by) and the sheet's outer limit.
inline constexpr const char* CodigoMarcoEje = "CarMarcoEje";
inline constexpr const char* CodigoMarcoExterior = "CarMarcoExterior";

// Measures the frames of the title block `caratula` into the state's
// MarcoEje* and MarcoExterior* fields: the extent of every vertex of its 2D
// lines whose code, trimmed and in any case, names the frame. A frame with
// no such line keeps CoordenadaIndefinida in its XMin. Returns whether both
// were found.
bool MideMarcosCaratula(clDat& caratula, EstadoVentana& e);

// The merge that copies the placed title block into a file of reference
// scale `escala`: every element, the missing codes made, moved so that the
// axis frame's lower-left corner lands on the placement point at the ratio
// of the two reference scales.
OpcionesReunion OpcionesCopiaCaratula(const EstadoVentana& e, double escala);
// The merge that copies the reference graphic file as it is.
OpcionesReunion OpcionesCopiaAGRef(double escala);

// The options the reference file dialog returns, kept only while a
// reference file is set: not visible means no snapping to it either, and
// the fixed colour is stored as ColorAGRefGuardado says.
void GuardaOpcionesAGRef(EstadoVentana& e, bool visible, bool proximidad, bool cambioEscala, bool colorFijo,
                         std::int32_t color, bool duplicacionDirecta);
