#pragma once
// defGeneral: the shared procedures that every window, report and exchange
// writer uses: number text, files, folders and paths, and text helpers.
// The vocabulary of two-character codes and UTM lettering is declared in
// core/defGeneral_codigos.h.
#include <cstdint>
#include <string>

namespace defGeneral {

// ---- Number text -----------------------------------------------------------
// Output always uses "." as the decimal point, whatever the regional settings;
// input accepts "," or "." as the decimal point.

// value written with exactly `decimales` decimals (clamped to 0..15), rounded
// down after adding 0.49987654321 to the scaled value, right-aligned with
// blanks to `ancho` characters (at most 80; a longer text is never cut).
// A value whose scaled form is not a finite number throws ErrorSistema 6
// "Desbordamiento".
std::string FormatoNumero(double valor, std::int16_t ancho, std::int16_t decimales);
// The same, filled on the left with "0" (in front of the sign).
std::string FormatoNumeroFijo(double valor, std::int16_t ancho, std::int16_t decimales);

// True when the text, trimmed of blanks, is a plain decimal number (optional
// sign, figures with one "," or "." decimal point, optional exponent). On
// success the text is rewritten trimmed, with "." as decimal point and a "0"
// before a leading point; on failure it is left untouched.
bool EsNumero(std::string& texto);

// Value of a typed number ("," or "." as decimal point); 0 for anything that
// is not a number. A number too large for a 64-bit float throws ErrorSistema 6
// "Desbordamiento".
double ValNum(const std::string& texto);

}  // namespace defGeneral
