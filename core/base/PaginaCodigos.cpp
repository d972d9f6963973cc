/*
 * Converts between UTF-8 and the two single-byte code pages. SiguienteCaracter decodes one
 * character at a time and AñadeUtf8 encodes one. The whole-text converters hand a per-byte or
 * per-character mapping to DeBytes or ABytes. Each page keeps bytes below 0x80 as themselves and
 * looks up higher bytes in a table indexed from 0x80; the reverse mapping scans that same table.
 * The fixed-width field helpers are built on the Windows-1252 converters.
 */
#include "core/base/PaginaCodigos.h"

#include <array>

namespace {

// Holds the characters of bytes 0x80 to 0x9F only; CaracterAnsi returns every other byte as its
// own value.
constexpr std::array<char16_t, 32> Ansi80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Holds the characters of bytes 0x80 to 0xFF, indexed by the byte minus 0x80.
constexpr std::array<char16_t, 128> Oem80 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557,
    0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB,
    0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9,
    0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0};

// The byte count is chosen by range: U+00E9 takes the two-byte branch, giving 0xC0|(0xE9>>6) =
// 0xC3 and 0x80|(0xE9&0x3F) = 0xA9.
void AñadeUtf8(std::string& s, char32_t c) {
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Reads one character at i and advances i; invalid sequences give U+FFFD and
// advance one byte.
char32_t SiguienteCaracter(std::string_view t, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(t[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int n = 0;
    char32_t c = 0;
    if ((b0 & 0xE0) == 0xC0) {
        n = 1;
        c = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 2;
        c = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 3;
        c = b0 & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // The last continuation byte sits at i + n, so it must lie inside the text; a sequence cut off
    // by the end gives U+FFFD.
    if (i + n >= t.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= n; ++k) {
        const auto b = static_cast<unsigned char>(t[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    // Rejects overlong forms (C0 80 decodes to 0, below minimo[1] = 0x80), values past U+10FFFF
    // and surrogates. Each rejection still advances one byte, so the bytes after it are read
    // afresh.
    static constexpr char32_t minimo[] = {0, 0x80, 0x800, 0x10000};
    if (c < minimo[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += n + 1;
    return c;
}

template <class Tabla>
int BuscaCodigo(char32_t c, const Tabla& tabla, int base) {
    for (std::size_t k = 0; k < tabla.size(); ++k)
        if (tabla[k] == c) return base + static_cast<int>(k);
    return -1;
}

std::string DeBytes(std::string_view bytes, char32_t (*car)(std::uint8_t)) {
    std::string s;
    // The mapped characters are all below U+10000, so each byte yields one to three UTF-8 bytes;
    // the input size is a lower bound.
    s.reserve(bytes.size());
    for (char b : bytes) AñadeUtf8(s, car(static_cast<std::uint8_t>(b)));
    return s;
}

std::string ABytes(std::string_view texto, int (*cod)(char32_t)) {
    std::string s;
    s.reserve(texto.size());
    std::size_t i = 0;
    while (i < texto.size()) {
        // Each character becomes exactly one byte, and -1 becomes '_', so the output has one byte
        // per character of the input.
        const int c = cod(SiguienteCaracter(texto, i));
        s += static_cast<char>(c < 0 ? '_' : c);
    }
    return s;
}

}  // namespace

std::u32string DecodificaUtf8(std::string_view texto) {
    std::u32string r;
    r.reserve(texto.size());
    std::size_t i = 0;
    while (i < texto.size()) r += SiguienteCaracter(texto, i);
    return r;
}

std::string CodificaUtf8(std::u32string_view texto) {
    std::string s;
    s.reserve(texto.size());
    for (char32_t c : texto) AñadeUtf8(s, c);
    return s;
}

std::string CodificaUtf8(char32_t c) {
    std::string s;
    AñadeUtf8(s, c);
    return s;
}

std::size_t LongitudCaracteres(std::string_view texto) {
    std::size_t n = 0, i = 0;
    while (i < texto.size()) {
        SiguienteCaracter(texto, i);
        ++n;
    }
    return n;
}

// Counts characters as SiguienteCaracter reads them, so an invalid byte counts as one character.
// For "añb" with inicio 1 and n 1 the byte range is [1, 3), the two bytes of ñ. An inicio past the
// end gives an empty text.
std::string SubcadenaCaracteres(std::string_view texto, std::size_t inicio, std::size_t n) {
    std::size_t i = 0, k = 0;
    while (i < texto.size() && k < inicio) {
        SiguienteCaracter(texto, i);
        ++k;
    }
    const std::size_t desde = i;
    k = 0;
    while (i < texto.size() && k < n) {
        SiguienteCaracter(texto, i);
        ++k;
    }
    return std::string(texto.substr(desde, i - desde));
}

char32_t CaracterAnsi(std::uint8_t codigo) {
    if (codigo >= 0x80 && codigo < 0xA0) return Ansi80[codigo - 0x80];
    return codigo;
}

int CodigoAnsi(char32_t c) {
    // ASCII and U+00A0 to U+00FF map to themselves. Only U+0080 to U+009F and characters above
    // U+00FF are looked up, and one not in the table gives -1.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    return BuscaCodigo(c, Ansi80, 0x80);
}

char32_t CaracterOem(std::uint8_t codigo) {
    if (codigo >= 0x80) return Oem80[codigo - 0x80];
    return codigo;
}

int CodigoOem(char32_t c) {
    if (c < 0x80) return static_cast<int>(c);
    return BuscaCodigo(c, Oem80, 0x80);
}

std::string AnsiAUtf8(std::string_view bytes) { return DeBytes(bytes, CaracterAnsi); }
std::string Utf8AAnsi(std::string_view texto) { return ABytes(texto, CodigoAnsi); }
std::string OemAUtf8(std::string_view bytes) { return DeBytes(bytes, CaracterOem); }
std::string Utf8AOem(std::string_view texto) { return ABytes(texto, CodigoOem); }

std::string LeeCampoFijo(const std::uint8_t* datos, std::size_t n) {
    std::size_t fin = n;
    while (fin > 0 && (datos[fin - 1] == ' ' || datos[fin - 1] == 0)) --fin;
    return AnsiAUtf8(std::string_view(reinterpret_cast<const char*>(datos), fin));
}

std::string EscribeCampoFijo(std::string_view texto, std::size_t n) {
    std::string b = Utf8AAnsi(texto);
    // Utf8AAnsi gives one byte per character, so cutting at n bytes keeps exactly the first n
    // characters.
    b.resize(n, ' ');
    return b;
}
