#pragma once
// What the code windows compute about one code, without a window: which
// types an editor shows, the initial values of a new code, the one-line
// summary of its symbology, the texts of its row in the code list, colour
// and number texts, and the entries of the definition pages' lists.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/documento/RegistrosGraf.h"

namespace defCodigos {

// The editor's properties that decide which types and choices it offers.
struct OpcionesEditor {
    bool SoloCroquis = false;     // valSoloCroquis: a building-sketch file
    bool AnularCatastro = true;   // ValAnularCatastro: no cadastral-only choices
    bool AnularNivel = true;      // ValAnularNivel: no topological level
};

// Types shown and edited: 101, 111, 201, 202, 203, 301, 302, 311, 401; 102
// unless a sketch file or both cadastre and level are switched off; 303
// unless both are switched off.
bool TipoPermitido(std::int16_t tipo, const OpcionesEditor& o);

// Initial values of a new code of the record's type (fields not named by the
// type keep their values).
void ValoresIniciales(RegCodigo& r, bool anularCatastro);

// The record of a code just named by the user, before its type's initial
// values: name, label and description all the name, a 2D line, light grey on
// screen, black on paper, in every set but the blocked one. The other fields
// come from `previo` (the code read last).
RegCodigo CodigoNuevo(const std::string& nombre, const RegCodigo& previo);

// One-line summary of the code's symbology, ending in ".".
std::string DescripcionCodigo(const RegCodigo& r);

// A Windows colour as six upper-case hexadecimal figures (blue, green, red).
std::string ColorHex(std::int32_t color);

// The twelve column texts of a code's row in the code list.
std::array<std::string, 12> FilaLista(const RegCodigo& r);

// The number a typed text begins with: blanks anywhere are ignored, "." is the
// decimal point, an exponent may follow; 0 when it does not begin with a
// number. Too large a number reads as infinity (never in any range).
double ValTexto(const std::string& texto);
// Nearest whole number, halves to the even neighbour (2.5 → 2, 3.5 → 4).
std::int32_t RedondeoPar(double v);
// ValTexto of the text when it lies in [minimo, maximo], rounded into valor.
bool LeeEnRango(const std::string& texto, double minimo, double maximo, std::int16_t& valor);

// A text field as a record keeps it: trimmed and padded with blanks to n
// characters (cut to n).
std::string TextoFijo(const std::string& texto, std::size_t n);

// ---- Entries of the definition pages' lists --------------------------------
// Each entry carries its vocabulary number; the window sorts them by text.
struct Entrada {
    std::string Texto;
    std::int16_t Numero = 0;
};
std::vector<Entrada> EntradasTipo(const OpcionesEditor& o);
std::vector<Entrada> EntradasLinea();
std::vector<Entrada> EntradasSimbolo();
std::vector<Entrada> EntradasTrama();
std::vector<Entrada> EntradasEstiloTexto();
std::vector<Entrada> EntradasJustificacion();
std::vector<Entrada> EntradasDecimales();
// "(Fuente no instalada)" (-1), then the available fonts of the font list.
std::vector<Entrada> EntradasFuente();
std::vector<Entrada> EntradasCentroide(const OpcionesEditor& o);

// Text of the font entry that stands for a font missing on this system.
inline constexpr const char* FuenteNoInstalada = "(Fuente no instalada)";

// MUC equivalent of a classic centroid style; 0 when the style is not classic.
std::int16_t EquivalenteMUC(std::int16_t estilo);
// The question asked before a classic style is kept for a new code.
std::string PreguntaMUC(std::int16_t estilo);

}  // namespace defCodigos
