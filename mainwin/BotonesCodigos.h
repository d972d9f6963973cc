#pragma once
// The main window's side of the programmable code buttons: the record
// (codes/BotonesCodigos.h) kept in "CODBotones" in the per-user folder, and
// the code that each key of the code toolbar selects.
#include <string>

#include "codes/BotonesCodigos.h"

// The number (1 to 15) of a programmable button's key ("D2c1" is 1, "D2_E"
// is 6, ..., "D2_M" is 15); 0 for any other key.
int NumeroBotonCodigo(const std::string& clave);
// The code a toolbar key selects: the key itself for the MUC keys (LN, LP,
// LI, CN, CP, CI, CV), the trimmed entry of the bank in use for a
// programmable button (a bank outside 0 to 4 is set to 0 first), "" else.
std::string CodigoDeBoton(BotonesCodigos& b, const std::string& clave);

// "CODBotones" in the per-user folder (then beside the program): read, or
// made with the defaults when missing. `estado` says what happened:
// 0 read, 1 made now, 2 foreign file (blank buttons, not rewritten),
// 3 missing and could not be written (defaults kept in memory).
BotonesCodigos CargaBotonesUsuario(int& estado);
// Writes the record safely in the per-user folder; false on failure (the
// path tried is returned in `ruta`).
bool GuardaBotonesUsuario(BotonesCodigos& b, std::string& ruta);
