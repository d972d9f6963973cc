#pragma once
// Small text helpers the GML readers share (bytes, ASCII case).
#include <cstddef>
#include <string>
#include <string_view>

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

}  // namespace defGMLParcela
