#pragma once
// Small text helpers the GML readers share (bytes, ASCII case).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace defGMLParcela {

char Minuscula(char c);
bool EmpiezaSinMayusculas(std::string_view texto, std::string_view inicio);
std::size_t BuscaSinMayusculas(std::string_view texto, std::string_view buscado);
bool Contiene(std::string_view texto, std::string_view buscado);
// Blanks (only " ") trimmed at both ends.
std::string_view Recorta(std::string_view texto);
void RecortaEn(std::string& texto);
// Every occurrence of `quitar` taken out.
void QuitaTodos(std::string& texto, std::string_view quitar);
void AMinusculas(std::string_view texto, std::string& destino);
// Bytes read as Windows-1252, in UTF-8.
std::string TextoAnsi(std::string_view bytes);
// The leading number of a text, blanks skipped anywhere (0 when none).
double NumeroVal(std::string_view texto);
// A coordinate token as the program reads numbers.
double NumeroCoordenada(std::string_view texto);

// The coordinate text of a (lower-case) posList: without the given end tags,
// trimmed. A view of `texto` when one of them stands only at its end, else of
// `copia`.
std::string_view TextoCoordenadas(std::string_view texto, std::span<const std::string_view> fines,
                                  std::string& copia);

// A prepared line, its lower-case copy and where its tags open: a tag text
// is searched only where a "<" stands, so a long coordinate line costs no
// more than a short one.
struct LineaGML {
    std::string texto, minus;
    std::vector<std::size_t> abre;  // positions of "<" in minus
    // Prepares `texto` as read (PreparaLinea) and notes its "<".
    void Prepara();
    // The lower-case tag text occurs in the line.
    bool Hay(std::string_view t) const;
};

}  // namespace defGMLParcela
