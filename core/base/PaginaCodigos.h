#pragma once
// Conversion between the program's UTF-8 text and the single-byte code pages
// of the files it exchanges: Windows-1252 ("ANSI") and DOS 850 ("OEM").
// Every file boundary converts here and nowhere else.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// UTF-8 handling that counts characters, not bytes. Invalid UTF-8 bytes are
// read as U+FFFD, one per byte, so nothing ever fails on bad text.
std::u32string DecodificaUtf8(std::string_view texto);
std::string CodificaUtf8(std::u32string_view texto);
std::string CodificaUtf8(char32_t c);
std::size_t LongitudCaracteres(std::string_view texto);
// Characters [inicio, inicio + n) of the text (n = npos: to the end).
std::string SubcadenaCaracteres(std::string_view texto, std::size_t inicio,
                                std::size_t n = std::string_view::npos);

// The character a Windows-1252 byte stands for. The five bytes that the code
// page leaves undefined stand for the C1 control of the same value.
char32_t CaracterAnsi(std::uint8_t codigo);
// The Windows-1252 byte of a character, or -1 when it has none.
int CodigoAnsi(char32_t c);
char32_t CaracterOem(std::uint8_t codigo);
int CodigoOem(char32_t c);

// Whole texts. A character with no code in the target page becomes "_".
std::string AnsiAUtf8(std::string_view bytes);
std::string Utf8AAnsi(std::string_view texto);
std::string OemAUtf8(std::string_view bytes);
std::string Utf8AOem(std::string_view texto);

// Fixed-width text fields of binary records: read as code-page bytes with the
// trailing blanks and NULs removed; written as exactly n bytes, cut or padded
// with blanks.
std::string LeeCampoFijo(const std::uint8_t* datos, std::size_t n);
std::string EscribeCampoFijo(std::string_view texto, std::size_t n);
