#pragma once
// The undefined coordinate: marks a missing point in point tables, plot and
// pen parameters, and lifts the pen in user symbol files.
inline constexpr double CoordenadaIndefinida = -999999999999.5;
