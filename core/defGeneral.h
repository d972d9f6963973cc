#pragma once
// defGeneral: the shared procedures that every window, report and exchange
// writer uses: number text, files, folders and paths, and text helpers.
// The vocabulary of two-character codes and UTM lettering is declared in
// core/defGeneral_codigos.h.
#include <cstdint>
#include <string>
#include <vector>

namespace defGeneral {

// Throws the arithmetic overflow error: ErrorSistema 6 "Desbordamiento" (a
// plain number, not on the error base).
[[noreturn]] void LanzaDesbordamiento();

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

// ---- Text, character and list helpers ------------------------------------

// Code-page fix-ups of texts exchanged with DOS-era files. Each character is
// taken by its Windows-1252 code (one with none counts as "_", a control
// character as a blank) and the accented letters and signs of Spanish are
// moved between their DOS and Windows codes; everything else stays.
void OemAAnsi(std::string& texto);
// The reverse; accented capitals other than Ç, Ñ and Ü lose their accent and
// the euro sign becomes DOS code 238.
void AnsiAOem(std::string& texto);

// ASCII tests and filters, on the text as it is (no trimming).
bool EsAlfanumerico(const std::string& texto);        // not empty, all a-z A-Z 0-9
std::string FiltraAlfanumerico(const std::string& texto);  // only a-z A-Z 0-9 kept
bool EsNumerico(const std::string& texto);             // not empty, all 0-9

// Word lists: items separated by runs of blanks, ",", ".", ";" and ":".
// The list holds at least 128 items; the result is how many were found.
std::int32_t DivideLista(const std::string& texto, std::vector<std::string>& lista);
// Trims the text and removes its leading separators; the remaining length in
// characters.
std::int32_t QuitaSeparadoresIniciales(std::string& texto);
// Splits a block label such as «12.5» or «A:B.C» into its first block, the
// separator run after it, the second block and the rest. False when the
// first block is empty.
bool DivideTextoPuntos(const std::string& texto, std::string& bloque1, std::string& bloque2,
                       std::string& resto, std::string& separador);

// The first command-line argument, whole (a blank inside it does not cut it),
// trimmed and with quote characters left out; "" when there is none.
std::string ArgumentoLinea();

// List of distinct pairs of small integers that receive letters B, C, D, ...
// (never I, O or W) in ascending order. The entry (0, 0) with "A" is always
// there. Call IniciaListaPares, AñadePar any number of times, OrdenaListaPares.
struct ParLetra {
    std::int16_t Primero = 0;
    std::int16_t Segundo = 0;
    char Letra = ' ';
};
void IniciaListaPares();
void AñadePar(std::int16_t primero, std::int16_t segundo);
// Sorts the pairs and gives letters to those without one; the result is one
// more than the number of letters given (at most 23).
std::int32_t OrdenaListaPares();
// The entries (indexes 0 to NumeroPares() - 1 are in use) and their count.
const std::vector<ParLetra>& ListaPares();
std::int32_t NumeroPares();

// Uniform random whole number in [bajo, alto] (bounds swapped when reversed;
// equal bounds mean 0 to 2147483637). Bounds too far apart for a 32-bit
// range throw ErrorSistema 6 "Desbordamiento".
std::int32_t Aleatorio(std::int32_t bajo, std::int32_t alto);
// Waits the given seconds while window events run.
void Espera(float segundos);
// Moves the focus of the active dialog to its next control, as a TAB key.
void PulsaTab();

}  // namespace defGeneral
