#pragma once
// Number text in the user's regional settings (the system's own number text,
// FormatoNumero, never depends on them).
#include <string>

namespace defGeneral {

// The general text of a number: up to 15 significant figures, no trailing
// zeros, the regional decimal separator.
std::string TextoGeneral(double valor);

}  // namespace defGeneral
