#pragma once
// The rules of the linear-entity windows apart from the windows: the street
// types, the checks of an entry before it is stored, the axis-code verdict
// on a graphic document, the search and the number typed in a box.
#include <cstdint>
#include <string>
#include <vector>

#include "streets/RegElin.h"

class clDat;

// The street types: the editor's 93 texts and the picker's, at the same
// indices, with "" where the picker has none. Each text is the abbreviation
// padded to 5 characters and a description.
const std::vector<std::string>& TablaSiglasEditor();
const std::vector<std::string>& TablaSiglasSelector();
inline constexpr int SiglasDefecto = 15;  // "CL   Calle"
extern const char* const EntradaAbierta;  // the free entry of the street-type list
// The index of the first text whose first 5 characters, trimmed and in
// capitals, equal the street type cut to 5, trimmed and in capitals; -1 when none.
int IndiceSiglas(const std::vector<std::string>& tabla, const std::string& siglas);
// The abbreviation of a text: its first 5 characters, trimmed.
std::string AbreviaturaSiglas(const std::string& texto);

// A number typed in a box: ValNum rounded to a whole number (halves to even),
// kept inside the 32-bit range.
std::int32_t NumeroTecleado(const std::string& texto);

// What is wrong with the typed fields of an entry; the message shown and the
// field that then takes the focus.
enum class CampoElin { Ninguno, Numero, Nombre, Codigo };
struct FalloElin {
    CampoElin campo = CampoElin::Ninguno;
    std::string mensaje;
    explicit operator bool() const { return campo != CampoElin::Ninguno; }
};
// The number (1 to 999999999), the street name and the axis code, in that order.
FalloElin CompruebaCamposElin(const std::string& numero, const std::string& nombre, const std::string& codigo);
// The number already held by another live entry (leaving out slot `excepto`).
FalloElin CompruebaDuplicadoElin(const TablaElin& tabla, std::int32_t numero, std::int32_t excepto);

// The axis code against the document's code list: a code of type 203 with
// the flag 4 clear is an axis code. The document's current code is put back
// afterwards. Without an initialised document no check is made.
enum class VeredictoEje { SinComprobar, Valido, NoExiste, NoValido };
VeredictoEje CompruebaCodigoEje(clDat* dat, const std::string& codigo);
// The question asked for NoExiste and NoValido ("" otherwise).
std::string PreguntaCodigoEje(VeredictoEje v, const std::string& codigo);

// The search of the window: a text read as a number from 1 to 999999999
// looks for that entity number, any other text for live entries whose name
// (trimmed, in capitals) contains it. From the slot after `desde`; -1 when
// nothing more is found.
std::int32_t BuscaElin(const TablaElin& tabla, const std::string& texto, std::int32_t desde);

// An entry as the window stores it.
RegElin EntradaElin(std::int32_t numero, const std::string& siglas, const std::string& nombre,
                    const std::string& codigo);
