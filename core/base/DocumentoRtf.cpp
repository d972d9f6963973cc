/*
 * Converts the help documents between three forms: Markdown lines into paragraphs, paragraphs into
 * an RTF text, and that RTF back into paragraphs. ParrafosMarkdown builds ParrafoRtf records from
 * the lines. DocumentoRtf writes each record with a size from Tamaños by level and escapes its
 * text through TextoRtf. LeeDocumentoRtf scans the RTF one character at a time, tracking group
 * depth, and closes a paragraph at each \par. It takes the level back from bold and a size in
 * Tamaños, so a round trip keeps levels only while both sides use the same table.
 */
#include "core/base/DocumentoRtf.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <string_view>

#include "core/base/Informes.h"
#include "core/base/PaginaCodigos.h"
#include "platform/Archivos.h"

namespace {

// Font sizes in half points by level; body text 20 (10 points).
constexpr int Tamaños[4] = {20, 36, 28, 24};

// Trims only spaces, tabs and carriage returns at both ends; a string of nothing but these gives
// "".
std::string Recorta(const std::string& s) {
    std::size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
    return s.substr(a, b - a);
}

// A control word's number (digits with an optional "-"), held to the range
// of a 32-bit number when it runs past it.
long NumeroAcotado(std::string_view n) {
    constexpr long Minimo = INT32_MIN, Maximo = INT32_MAX;
    long v = 0;
    const auto r = std::from_chars(n.data(), n.data() + n.size(), v);
    // On overflow the sign picks the bound, so "99999999999" gives INT32_MAX and "-99999999999"
    // gives INT32_MIN.
    if (r.ec == std::errc::result_out_of_range) return n.front() == '-' ? Minimo : Maximo;
    // Any other parse failure reads as 0.
    if (r.ec != std::errc()) return 0;
    return std::clamp(v, Minimo, Maximo);
}

// The text of one paragraph as RTF: the escapes of TextoRtf's body.
std::string CuerpoRtf(const std::string& texto) {
    const std::string r = TextoRtf(texto, FuenteInforme{"Arial", 10, false});
    // The body starts after the size word of a 10-point font (20 half points, 6 characters with
    // its space) and ends before the closing paragraph mark, so the font passed here must stay 10
    // points.
    const std::size_t inicio = r.find("\\fs20 ") + 6;
    const std::size_t fin = r.rfind("\\par\r\n}");
    return r.substr(inicio, fin - inicio);
}

}  // namespace

std::vector<ParrafoRtf> ParrafosMarkdown(const std::string& markdown) {
    std::vector<ParrafoRtf> r;
    bool abierto = false;
    std::size_t i = 0;
    // Uses <= so text after the last newline is read; when the text ends with a newline, the last
    // pass sees an empty line and only closes the paragraph.
    while (i <= markdown.size()) {
        std::size_t fin = markdown.find('\n', i);
        if (fin == std::string::npos) fin = markdown.size();
        const std::string linea = Recorta(markdown.substr(i, fin - i));
        i = fin + 1;
        // A blank line closes the open paragraph, so the next text line starts a new one.
        if (linea.empty()) {
            abierto = false;
            continue;
        }
        int nivel = 0;
        while (nivel < static_cast<int>(linea.size()) && linea[nivel] == '#') ++nivel;
        // A heading needs one to three '#' and then a space: "## Uso" gives level 2 and "Uso",
        // while "#Uso" or "#### a" falls through as body text.
        if (nivel >= 1 && nivel <= 3 && linea.size() > static_cast<std::size_t>(nivel) && linea[nivel] == ' ') {
            r.push_back({Recorta(linea.substr(nivel)), nivel, false});
            // A heading takes no continuation lines.
            abierto = false;
        } else if (linea.size() > 2 && (linea[0] == '-' || linea[0] == '*') && linea[1] == ' ') {
            // "- a" gives the item "a"; following lines join it until a blank line.
            r.push_back({Recorta(linea.substr(2)), 0, true});
            abierto = true;
        } else if (abierto) {
            // A continuation line joins the open paragraph or item with one space.
            r.back().Texto += " " + linea;
        } else {
            r.push_back({linea, 0, false});
            abierto = true;
        }
    }
    return r;
}

std::string DocumentoRtf(const std::vector<ParrafoRtf>& parrafos, const std::string& fuente) {
    std::string s = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss\\fcharset0 " + fuente + ";}}\r\n";
    for (const ParrafoRtf& p : parrafos) {
        // Levels outside 0 to 3 are written as body text, which keeps the Tamaños index in range.
        const int nivel = p.Nivel >= 0 && p.Nivel <= 3 ? p.Nivel : 0;
        s += "\\pard\\plain\\f0\\fs" + std::to_string(Tamaños[nivel]);
        if (nivel > 0) s += "\\b\\sb240\\sa120";
        else s += "\\sa120";
        // A hanging indent, then the bullet and a tab; the reader drops that tab at the start of
        // an item.
        if (p.Vineta) s += "\\fi-280\\li560 \\bullet\\tab";
        s += " " + CuerpoRtf(p.Texto) + "\\par\r\n";
    }
    s += "}\r\n";
    return s;
}

std::vector<ParrafoRtf> LeeDocumentoRtf(const std::string& rtf) {
    std::vector<ParrafoRtf> r;
    std::u32string texto;
    int tamaño = Tamaños[0];
    bool negrita = false, vineta = false;
    int profundidad = 0;
    int omitirDesde = -1;  // depth of a group being skipped (font table, ...)
    int saltar = 0;        // characters to skip after a \uN
    auto termina = [&] {
        ParrafoRtf p;
        std::string t = CodificaUtf8(texto);
        p.Texto = Recorta(t);
        p.Vineta = vineta;
        // Level comes back only from bold plus a heading size: "\b\fs28" gives level 2, while bold
        // at 20 stays body text.
        if (negrita) {
            for (int n = 1; n <= 3; ++n)
                if (tamaño == Tamaños[n]) p.Nivel = n;
        }
        r.push_back(p);
        texto.clear();
        // Only the bullet resets per paragraph; size and bold last until \pard or \plain.
        vineta = false;
    };
    const std::size_t n = rtf.size();
    for (std::size_t i = 0; i < n;) {
        const char c = rtf[i];
        if (c == '{') {
            ++profundidad;
            ++i;
            // A group that opens with "\*" is skipped whole; only the outermost skipped depth is
            // kept, so nested groups do not end the skip early.
            if (i + 1 < n && rtf[i] == '\\' && rtf[i + 1] == '*' && omitirDesde < 0) omitirDesde = profundidad;
            continue;
        }
        if (c == '}') {
            // Leaving the group that started the skip ends it.
            if (omitirDesde == profundidad) omitirDesde = -1;
            --profundidad;
            ++i;
            continue;
        }
        // Raw line breaks are not text in RTF; only \par and \line break the text.
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        const bool omitir = omitirDesde >= 0;
        if (c != '\\') {
            if (!omitir) {
                if (saltar > 0) --saltar;
                else texto += static_cast<unsigned char>(c) < 0x80 ? static_cast<char32_t>(c) : CaracterAnsi(static_cast<std::uint8_t>(c));
            }
            ++i;
            continue;
        }
        // A control symbol or word.
        if (i + 1 >= n) break;
        const char s = rtf[i + 1];
        if (s == '\\' || s == '{' || s == '}') {
            if (!omitir) texto += static_cast<char32_t>(s);
            i += 2;
            continue;
        }
        if (s == '\'') {
            if (i + 3 < n && std::isxdigit(static_cast<unsigned char>(rtf[i + 2])) &&
                std::isxdigit(static_cast<unsigned char>(rtf[i + 3]))) {
                const int v = std::stoi(rtf.substr(i + 2, 2), nullptr, 16);
                if (!omitir) {
                    if (saltar > 0) --saltar;
                    else texto += CaracterAnsi(static_cast<std::uint8_t>(v));
                }
                i += 4;
            } else {
                // A \' without two hex digits is skipped over its two characters.
                i += 2;
            }
            continue;
        }
        if (s == '*') {
            i += 2;
            continue;
        }
        std::size_t j = i + 1;
        while (j < n && std::isalpha(static_cast<unsigned char>(rtf[j]))) ++j;
        const std::string palabra = rtf.substr(i + 1, j - i - 1);
        std::size_t k = j;
        if (k < n && (rtf[k] == '-' || std::isdigit(static_cast<unsigned char>(rtf[k])))) ++k;
        while (k < n && std::isdigit(static_cast<unsigned char>(rtf[k]))) ++k;
        const std::string_view numero(rtf.data() + j, k - j);
        const bool hayNumero = !numero.empty() && numero != "-";
        const long valor = hayNumero ? NumeroAcotado(numero) : 0;
        if (k < n && rtf[k] == ' ') ++k;
        // "\fs28 Hola" gives the word "fs" and 28, and leaves i at 'H'; a backslash before a
        // non-letter (palabra empty) skips just those two characters.
        i = palabra.empty() ? i + 2 : k;
        if (palabra == "fonttbl" || palabra == "colortbl" || palabra == "stylesheet" || palabra == "info") {
            // These destinations skip the group they appear in, from its current depth.
            if (omitirDesde < 0) omitirDesde = profundidad;
            continue;
        }
        if (omitir) continue;
        if (palabra == "par") termina();
        else if (palabra == "pard") tamaño = Tamaños[0], negrita = false;
        else if (palabra == "plain") tamaño = Tamaños[0], negrita = false;
        else if (palabra == "b") negrita = !hayNumero || valor != 0;
        else if (palabra == "fs" && hayNumero) tamaño = static_cast<int>(valor);
        else if (palabra == "bullet") vineta = true;
        else if (palabra == "tab") {
            // The tab right after the bullet at the start of an item is the writer's separator and
            // is dropped.
            if (!(vineta && texto.empty())) texto += U'\t';
        } else if (palabra == "u" && hayNumero) {
            // A 16-bit value, negative above 32767; anything else is no character.
            const long u = valor < 0 ? valor + 65536 : valor;
            const bool valido = u >= 0 && u <= 0xFFFF && (u < 0xD800 || u > 0xDFFF);
            texto += valido ? static_cast<char32_t>(u) : U'\uFFFD';
            saltar = 1;
        } else if (palabra == "line") {
            texto += U'\n';
        }
    }
    // Text without a closing \par still becomes a paragraph; nothing is added after a final \par.
    if (!texto.empty()) termina();
    return r;
}

bool LeeArchivoDocumentoRtf(const std::string& ruta, std::vector<ParrafoRtf>& parrafos) {
    // Cleared first, so a failed read leaves no paragraphs.
    parrafos.clear();
    std::string rtf;
    if (!LeeArchivoTexto(ruta, rtf, MaxDocumentoRtf)) return false;
    parrafos = LeeDocumentoRtf(rtf);
    return true;
}
