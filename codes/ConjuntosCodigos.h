#pragma once
// Code sets: the seven sets a code belongs to through bits of its flags (on
// screen, on the printer, four free selections, blocked), which also serve as
// the document's display modes (0: every code), and the rules of the code-set
// dialog's list: the text and data of a code's entry and the level rules.
#include <array>
#include <cstdint>
#include <string>

#include "core/documento/RegistrosGraf.h"

namespace conjuntos {

struct Conjunto {
    const char* Texto;    // in the code-set dialog
    std::int16_t Mascara; // bit of the flags; 0 every code
    const char* Opcion;   // in the current code-set chooser
};

// The eight display modes in their order: screen, printer, selections 1 to
// 4, blocked, every code.
const std::array<Conjunto, 8>& Modos();
// The five sets that the dialog edits: selections 1 to 4 and blocked.
const std::array<Conjunto, 5>& Editables();

// A code's entry: trimmed name, " - ", trimmed description, two blanks and
// the type's short name in brackets ("Centroide " and the style for 303).
std::string TextoEntrada(const RegCodigo& r);
// Its data: the name's length in the low 8 bits, the level times 256 above.
std::int32_t DatoEntrada(const RegCodigo& r);
// The level and the code name held by an entry.
std::int32_t NivelEntrada(std::int32_t dato);
std::string NombreEntrada(const std::string& texto, std::int32_t dato);

// "Act. Nivel" with level n: entries naming "Centroide" are ticked at exactly
// n; the others from n to 8999 (n below 9000) or from n up (n 9000 or more).
bool MarcaNivel(const std::string& texto, std::int32_t nivel, std::int32_t n);
// "Todos los Niveles": levels 1 to 8999.
bool MarcaTodosNiveles(std::int32_t nivel);

// The option the current code-set chooser opens on: the first set bit among
// screen, printer, selections 1 to 4 and blocked; 0 when none.
std::int16_t MascaraInicial(std::int16_t modo);

}  // namespace conjuntos
