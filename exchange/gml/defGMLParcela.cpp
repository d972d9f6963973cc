// The tag scanner the GML readers share: line preparation, one-line values,
// attribute texts, the UTF-8 decoding of values and the coordinate lists.
#include "exchange/gml/defGMLParcela.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "exchange/gml/LineasGML.h"
#include "exchange/gml/TextoGML.h"
#include "platform/Archivos.h"

namespace defGMLParcela {

// ---- Text helpers of the readers ----

char Minuscula(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }

// Compares the first inicio.size() characters ignoring ASCII case only; bytes outside A to Z must
// match exactly, and a text shorter than inicio never matches.
bool EmpiezaSinMayusculas(std::string_view texto, std::string_view inicio) {
    if (texto.size() < inicio.size()) return false;
    for (std::size_t i = 0; i < inicio.size(); ++i)
        if (Minuscula(texto[i]) != Minuscula(inicio[i])) return false;
    return true;
}

// Returns the first position where buscado occurs ignoring ASCII case, 0 for an empty buscado and
// npos when it is absent. For example, "</gml:" in "<gml:a>1</gml:a>" is found at 8: the "<" at 0
// is tried and fails, and find then jumps to the next "<" at 8.
std::size_t BuscaSinMayusculas(std::string_view texto, std::string_view buscado) {
    if (buscado.empty()) return 0;
    const char c = Minuscula(buscado[0]);
    // A first character that is a letter may stand in either case, so every position is tried; any
    // other first character is exact, and find can skip straight to it.
    const bool letra = c >= 'a' && c <= 'z';
    for (std::size_t i = 0; i + buscado.size() <= texto.size(); ++i) {
        if (!letra) {
            // The first character has no case: jump to it.
            const std::size_t j = texto.find(c, i);
            // If there is no later occurrence of the first character, or it stands too close to
            // the end to hold buscado, the search ends.
            if (j == std::string_view::npos || j + buscado.size() > texto.size()) break;
            i = j;
        }
        if (Minuscula(texto[i]) == c && EmpiezaSinMayusculas(texto.substr(i), buscado)) return i;
    }
    return std::string_view::npos;
}

// Only the blank character is trimmed; TABs and line ends stay. The result is a view into t.
std::string_view Recorta(std::string_view t) {
    std::size_t a = 0, b = t.size();
    while (a < b && t[a] == ' ') ++a;
    while (b > a && t[b - 1] == ' ') --b;
    return t.substr(a, b - a);
}

// The tail is cut first so that the erase at the front moves fewer bytes; the front erase runs
// only when there are leading blanks.
void RecortaEn(std::string& t) {
    std::size_t b = t.size();
    while (b > 0 && t[b - 1] == ' ') --b;
    t.resize(b);
    std::size_t a = 0;
    while (a < t.size() && t[a] == ' ') ++a;
    if (a) t.erase(0, a);
}

// Occurrences are found left to right without overlap in the original text, and the pieces between
// them are joined. A new occurrence formed by the joining stays: "aabb" less "ab" gives "ab". An
// empty quitar changes nothing.
void QuitaTodos(std::string& t, std::string_view quitar) {
    if (quitar.empty()) return;
    std::size_t p = t.find(quitar);
    // Without any occurrence, the string is left untouched and nothing is allocated.
    if (p == std::string::npos) return;
    std::string r;
    r.reserve(t.size());
    std::size_t desde = 0;
    while (p != std::string::npos) {
        r.append(t, desde, p - desde);
        desde = p + quitar.size();
        p = t.find(quitar, desde);
    }
    r.append(t, desde, std::string::npos);
    t.swap(r);
}

// destino gets exactly t.size() bytes, so positions match t. Only A to Z change, because (c - 'A')
// as an unsigned byte is below 26 just for them: 'G' 0x47 gives 0x47 | 0x20 = 0x67 'g', while 'a'
// gives 32 and '0' wraps to 239, and both are left as they are.
void AMinusculas(std::string_view t, std::string& destino) {
    destino.resize(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
        const auto c = static_cast<unsigned char>(t[i]);
        destino[i] = static_cast<char>(c | (static_cast<unsigned char>(c - 'A') < 26u ? 0x20 : 0));
    }
}

// Case-sensitive, unlike BuscaSinMayusculas.
bool Contiene(std::string_view t, std::string_view buscado) { return t.find(buscado) != std::string_view::npos; }

// Text that is all ASCII is returned as it is; a single byte of 128 or more sends the whole text
// through AnsiAUtf8.
std::string TextoAnsi(std::string_view bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 128) return AnsiAUtf8(bytes);
    return std::string(bytes);
}

double NumeroVal(std::string_view t) {
    // Blanks are skipped anywhere; reading stops at the first character that
    // cannot continue the number.
    std::string n;
    // Example: " 1 2.5e3x" gathers "12.5e3", since the blank inside is skipped and "x" stops the
    // reading, and gives 12500.
    bool punto = false, exponente = false, cifras = false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        if (c >= '0' && c <= '9') {
            n += c;
            cifras = true;
        } else if ((c == '-' || c == '+') && (n.empty() || (exponente && (n.back() == 'e')))) {
            n += c;
        } else if (c == '.' && !punto && !exponente) {
            n += c;
            punto = true;
        } else if ((c == 'e' || c == 'E') && cifras && !exponente) {
            n += 'e';
            exponente = true;
        } else {
            break;
        }
    }
    // A dangling exponent or sign is dropped so that from_chars sees a complete number: "12e-"
    // becomes "12".
    while (!n.empty() && (n.back() == 'e' || n.back() == '-' || n.back() == '+')) {
        if (n.back() == 'e') exponente = false;
        n.pop_back();
    }
    if (!cifras) return 0;
    double v = 0;
    const char* ini = n.data();
    // std::from_chars does not accept a leading plus sign, so it is skipped here.
    if (*ini == '+') ++ini;
    const auto r = std::from_chars(ini, n.data() + n.size(), v);
    // A text that from_chars rejects, such as one out of the double range, reads as 0.
    if (r.ec != std::errc()) return 0;
    return v;
}

double NumeroCoordenada(std::string_view t) {
    // The plain form of the cadastre's coordinates is read directly; anything
    // else goes through the program's own number reading.
    std::size_t i = 0;
    // simple holds only for an optional minus, at least one digit and, if a point follows, at
    // least one digit after it, as in "-431234.56"; "12.", "+5" and "1e3" are not simple.
    if (i < t.size() && t[i] == '-') ++i;
    const std::size_t cifras = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    bool simple = i > cifras;
    if (simple && i < t.size() && t[i] == '.') {
        const std::size_t d = ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
        simple = i > d;
    }
    // The whole text must have that form and be under 40 characters for the direct read.
    if (simple && i == t.size() && t.size() < 40) {
        double v = 0;
        const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
        // A parse that fails or stops short falls back to ValNum.
        if (r.ec == std::errc() && r.ptr == t.data() + t.size()) return v;
    }
    return defGeneral::ValNum(std::string(t));
}

// ---- Line preparation ----

std::pair<std::string, std::string> QuitaComentarios(std::string_view linea) {
    // Characters are gathered into memoria one by one. When it ends in "<!--", the text before
    // goes to the line; when it ends in "-->", the text before goes to the comments. For example,
    // "x<!--c-->y" gives the line "xy" and the comment "c".
    std::pair<std::string, std::string> r;
    const std::string_view l = Recorta(linea);
    if (l.empty()) return r;
    std::string memoria;
    // The first "-->" of the buffer stands at its start: it ends no comment,
    // and nothing ends one until the buffer is emptied.
    bool atascado = false;
    for (char c : l) {
        memoria += c;
        const std::string_view m = memoria;
        if (m.size() >= 4 && m.substr(m.size() - 4) == "<!--") {
            memoria.resize(memoria.size() - 4);
            QuitaTodos(memoria, "<!--");
            r.first += memoria;
            memoria.clear();
            atascado = false;
        } else if (!atascado && m.size() >= 3 && m.substr(m.size() - 3) == "-->") {
            // memoria is exactly "-->" when nothing came since the line start or the last "<!--",
            // as in "<!---->". It then stays stuck, and what follows is gathered but dropped at
            // the end unless another "<!--" hands it to the line.
            if (m.size() == 3) {
                atascado = true;
            } else {
                memoria.resize(memoria.size() - 3);
                r.second += memoria;
                memoria.clear();
            }
        }
    }
    // What is left after the last marker joins the line, except stuck text.
    if (!memoria.empty() && !atascado) r.first += memoria;
    return r;
}

namespace {

struct Prefijo {
    std::string_view inicio, fin;
};
// The prefixes are tried in this order, and only the first one whose start or end tag opens the
// line is removed.
constexpr Prefijo Prefijos[] = {
    {"<gml:", "</gml:"},   {"<cp:", "</cp:"},           {"<base:", "</base:"},
    {"<gmd:", "</gmd:"},   {"<bu-ext2d:", "</bu-ext2d:"}, {"<bu-core2d:", "</bu-core2d:"},
};

// The prefixes taken out of a trimmed line, in place.
void QuitaPrefijosEn(std::string& l) {
    RecortaEn(l);
    // A line of one character holds no prefixed tag.
    if (l.size() <= 1) return;
    for (const Prefijo& p : Prefijos) {
        if (EmpiezaSinMayusculas(l, p.inicio)) {
            // Keeps the "<" and drops the prefix: "<gml:posList>1 2</gml:posList>" becomes
            // "<posList>1 2</gml:posList>", and the next lines make it "<posList>1 2</posList>".
            l.erase(1, p.inicio.size() - 1);
            const std::size_t f = BuscaSinMayusculas(l, p.fin);
            // Only the first end tag of that namespace, searched after the start tag was
            // shortened, loses its prefix; f + 2 keeps the "</".
            if (f != std::string::npos) l.erase(f + 2, p.fin.size() - 2);
            return;
        }
        if (EmpiezaSinMayusculas(l, p.fin)) {
            // A line that opens with an end tag keeps "</" and loses the prefix after it.
            l.erase(2, p.fin.size() - 2);
            return;
        }
    }
}

}  // namespace

// Works on a copy; PreparaTexto uses the in-place form on lines it already owns.
std::string QuitaPrefijos(std::string_view linea) {
    std::string l(linea);
    QuitaPrefijosEn(l);
    return l;
}

namespace {

// Steps 1 to 4 of the preparation: TABs, blanks, comments, prefixes.
void PreparaTexto(std::string& linea) {
    // memchr spares the erase pass on the usual line without TABs.
    if (std::memchr(linea.data(), '\t', linea.size())) std::erase(linea, '\t');
    RecortaEn(linea);
    // Comments are taken out only when a "<!--" appears. They go before the prefixes, so a comment
    // ahead of a tag no longer hides that tag from QuitaPrefijosEn, which trims the line again.
    if (linea.find("<!--") != std::string::npos) linea = QuitaComentarios(linea).first;
    QuitaPrefijosEn(linea);
}

}  // namespace

// linea and minusculas match byte for byte, so a position found in one holds in the other.
void PreparaLinea(std::string& linea, std::string& minusculas) {
    PreparaTexto(linea);
    AMinusculas(linea, minusculas);
}

std::string_view TextoCoordenadas(std::string_view texto, std::span<const std::string_view> fines,
                                  std::string& copia) {
    // The cadastre's layout: the one end tag closes the text.
    std::string_view t = Recorta(texto);
    // The fast path needs three things: the text ends in one of fines, that tag occurs only there,
    // and no other tag of fines stands before it. The result then views texto, so "1 2 3
    // 4</poslist>" gives "1 2 3 4".
    for (std::string_view f : fines) {
        if (t.ends_with(f) && t.find(f) == t.size() - f.size()) {
            std::string_view resto = t.substr(0, t.size() - f.size());
            bool otro = false;
            for (std::string_view g : fines) otro = otro || Contiene(resto, g);
            if (!otro) return Recorta(resto);
        }
    }
    bool alguno = false;
    for (std::string_view f : fines) alguno = alguno || Contiene(t, f);
    // With no end tag at all, the result is the trimmed text itself.
    if (!alguno) return t;
    // Otherwise every end tag is removed from a copy. The result views copia, which must outlive
    // its use.
    copia.assign(texto);
    for (std::string_view f : fines) QuitaTodos(copia, f);
    return Recorta(copia);
}

// The same LineaGML is reused for each line, so abre is cleared and minus resized here; the
// lower-casing is the one AMinusculas does.
void LineaGML::Prepara() {
    PreparaTexto(texto);
    // The lower-case copy and the places of "<" in one pass.
    minus.resize(texto.size());
    abre.clear();
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const auto c = static_cast<unsigned char>(texto[i]);
        minus[i] = static_cast<char>(c | (static_cast<unsigned char>(c - 'A') < 26u ? 0x20 : 0));
        if (c == '<') abre.push_back(i);
    }
}

// t is compared as given, so it must already be in lower case; a text not opening with "<", such
// as "?xml version=", falls back to a search of the whole line.
bool LineaGML::Hay(std::string_view t) const {
    if (t.size() < 2 || t[0] != '<') return Contiene(minus, t);
    // The length test comes first so that minus[p + 1] and the memcmp stay inside minus; the
    // second character rules out most places before the memcmp runs.
    for (std::size_t p : abre)
        if (minus.size() - p >= t.size() && minus[p + 1] == t[1] &&
            std::memcmp(minus.data() + p + 2, t.data() + 2, t.size() - 2) == 0)
            return true;
    return false;
}

// ---- Values ----

std::pair<std::string, std::string> ValorEtiqueta(std::string_view linea) {
    // Example: "<pos>1 2</pos>" finds "</" at 8, the name "pos", the start tag "<pos>" of 5 bytes
    // and the end tag of 6 bytes, so the value is the 3 bytes from 5: "1 2".
    std::pair<std::string, std::string> r;
    const std::string_view l = Recorta(linea);
    if (l.empty() || l[0] != '<') return r;
    // The name is everything after the first "</", so that end tag must close the line.
    const std::size_t cierre = l.find("</");
    if (cierre == std::string_view::npos) return r;
    std::string_view nombre = l.substr(cierre + 2);
    if (nombre.empty() || nombre.back() != '>') return r;
    nombre.remove_suffix(1);
    const std::string inicio = "<" + std::string(nombre) + ">";
    // The bare start tag must appear in the line, which a start tag with attributes does not; the
    // value is then cut as if that tag opened the line.
    if (l.find(inicio) == std::string_view::npos) return r;
    r.first = std::string(nombre);
    const std::size_t largoFin = nombre.size() + 3;
    // A line made of the start and end tag alone leaves the value empty.
    if (l.size() > inicio.size() + largoFin)
        r.second = DecodificaUTF8(l.substr(inicio.size(), l.size() - inicio.size() - largoFin));
    return r;
}

std::string TextoTrasEtiqueta(std::string_view linea, std::string_view etiqueta) {
    std::string_view l = Recorta(linea);
    if (l.empty()) return {};
    // An empty etiqueta would match at every step without shrinking the view, hence the test; a
    // leading tag text that is repeated is removed each time.
    if (!etiqueta.empty())
        while (EmpiezaSinMayusculas(l, etiqueta)) l.remove_prefix(etiqueta.size());
    std::string r(l);
    // The removals run in this order, so "</" goes before the lone ">".
    QuitaTodos(r, "\"");
    QuitaTodos(r, "</");
    QuitaTodos(r, ">");
    return r;
}

std::string DecodificaUTF8(std::string_view texto) {
    std::string r;
    r.reserve(texto.size());
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(texto[i]); };
    const auto continuacion = [&](std::size_t i, unsigned char bajo = 0x80, unsigned char alto = 0xBF) {
        return i < texto.size() && byte(i) >= bajo && byte(i) <= alto;
    };
    std::size_t i = 0;
    while (i < texto.size()) {
        const unsigned char b = byte(i);
        // Control bytes, TAB, CR and LF included, become one blank each.
        if (b < 32) {
            r += ' ';
            ++i;
            continue;
        }
        if (b < 128) {
            r += static_cast<char>(b);
            ++i;
            continue;
        }
        // One sequence of the run, delimited as the UTF-8 standard does; a
        // byte that starts none, or an incomplete sequence, is dropped.
        std::size_t largo = 0;
        unsigned char bajo = 0x80, alto = 0xBF;
        char32_t c = 0;
        if (b >= 0xC2 && b <= 0xDF) {
            largo = 2;
            c = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            largo = 3;
            c = b & 0x0F;
            if (b == 0xE0) bajo = 0xA0;
            if (b == 0xED) alto = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            largo = 4;
            c = b & 0x07;
            if (b == 0xF0) bajo = 0x90;
            if (b == 0xF4) alto = 0x8F;
        }
        // Bytes 80 to C1 and F5 to FF start no sequence and are skipped one at a time.
        if (largo == 0) {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        bool completa = true;
        for (std::size_t k = 1; k < largo; ++k, ++j) {
            const bool valida = k == 1 ? continuacion(j, bajo, alto) : continuacion(j);
            if (!valida) {
                completa = false;
                break;
            }
            // Example: "é" as C3 A9 has length 2 and starts with c = 0x03; then (0x03 << 6) | 0x29
            // = 0xE9.
            c = (c << 6) | (byte(j) & 0x3F);
        }
        // On a bad continuation, j stops at that byte, so it is read again as the start of a new
        // sequence rather than lost.
        i = j;
        if (!completa) continue;
        const int codigo = CodigoAnsi(c);
        // The code point is kept, re-encoded as UTF-8, only when CodigoAnsi places it between 128
        // and 255.
        if (codigo >= 128 && codigo <= 255) r += CodificaUtf8(c);
    }
    return r;
}

void ParCoordenadas(std::string_view linea, double& x, double& y) {
    // The value is split at its first blank: x comes from the text before it and y from all that
    // follows. A line that is not a plain start tag, value and end tag gives an empty value, and
    // so (0, 0).
    const std::string valor = ValorEtiqueta(linea).second;
    const std::size_t blanco = valor.find(' ');
    if (blanco == std::string::npos) {
        x = y = 0;
        return;
    }
    x = defGeneral::ValNum(valor.substr(0, blanco));
    y = defGeneral::ValNum(valor.substr(blanco + 1));
}

// ---- Rings ----

std::vector<PuntoGML> AnillosGML::Puntos() const {
    // An Ultimo of -1, meaning no point was read, gives an empty list.
    std::vector<PuntoGML> p(static_cast<std::size_t>(std::max<std::int32_t>(Ultimo + 1, 0)));
    // A geometry's end without its start: there are no lists to hand over.
    if (p.size() > Marca.size()) throw FalloLecturaGML("Sin lista de puntos");
    // Dimensiona sizes the four lists together, so the Marca check covers X, Y and Superficie too.
    for (std::size_t i = 0; i < p.size(); ++i) p[i] = PuntoGML{Superficie[i], Marca[i], X[i], Y[i]};
    return p;
}

namespace {

// Sizes each list to cota + 1 entries. With nuevas, all entries start at zero; otherwise the
// resize keeps the points already stored. Cota is the last index the lists hold.
void Dimensiona(AnillosGML& a, std::int64_t cota, bool nuevas) {
    const auto n = static_cast<std::size_t>(cota + 1);
    if (nuevas) {
        a.Marca.assign(n, 0);
        a.Superficie.assign(n, 0);
        a.X.assign(n, 0);
        a.Y.assign(n, 0);
    } else {
        a.Marca.resize(n);
        a.Superficie.resize(n);
        a.X.resize(n);
        a.Y.resize(n);
    }
    a.Cota = cota;
}

void AseguraIndice(AnillosGML& a, std::int64_t i) {
    // Grows to Cota + i rather than to i, more than doubling when i passes the bound: with Cota 9,
    // index 10 gives Cota 19 and 20 entries.
    if (i > a.Cota) Dimensiona(a, a.Cota + i, false);
}

}  // namespace

void LeeListaCoordenadas(std::string_view etiqueta, std::string_view coordenadas, double divisor, bool exterior,
                         std::int32_t superficie, AnillosGML& a) {
    if (etiqueta.empty()) return;
    // A point takes at least four characters ("1 2 "): no count sizes the
    // lists beyond what the text can hold.
    const double maximo = static_cast<double>(coordenadas.size() / 4 + 1);
    std::string minus;
    AMinusculas(etiqueta, minus);
    double cuenta = 0;
    const std::size_t p = minus.find("count=");
    if (p != std::string::npos) {
        // resto starts one character before "count=". Removing "count=" and the quotes lets
        // NumeroVal read the leading number: ' count="5" srsdimension="2"' becomes " 5
        // srsdimension=2" and gives 5.
        std::string resto = minus.substr(p == 0 ? 0 : p - 1);
        QuitaTodos(resto, "count=");
        QuitaTodos(resto, "\"");
        cuenta = std::nearbyint(NumeroVal(resto));
    } else {
        // Without count=, the count is the text's length over divisor: 140 characters with divisor
        // 14 give 10.
        cuenta = std::nearbyint(static_cast<double>(coordenadas.size()) / divisor);
    }
    // Written as !(cuenta > 1) so that a NaN count also reads nothing.
    if (!(cuenta > 1)) return;
    // n is kept between 2 and maximo: count="100" on a 20-character text gives 20 / 4 + 1 = 6.
    const auto n = static_cast<std::int64_t>(std::max(2.0, std::min(cuenta, maximo)));
    // Lists already sized grow by n and keep earlier rings; otherwise they start afresh with n
    // entries.
    if (a.Cota > 0) Dimensiona(a, a.Cota + n, false);
    else Dimensiona(a, n - 1, true);

    // This ring's points follow the last point stored, and the first of them carries the ring
    // mark.
    std::int64_t i = static_cast<std::int64_t>(a.Ultimo) + 1;
    AseguraIndice(a, i);
    a.Marca[static_cast<std::size_t>(i)] = exterior ? 1 : 2;
    bool esX = true;
    std::size_t inicioFicha = std::string_view::npos;
    // Tokens alternate between the X and the Y of point i. i moves on only after a Y, and both
    // halves record the surface.
    const auto guarda = [&](std::string_view ficha) {
        const double v = NumeroCoordenada(ficha);
        AseguraIndice(a, i);
        const auto k = static_cast<std::size_t>(i);
        if (esX) {
            // The ring mark on the ring's first point survives its X; any other mark is cleared.
            if (a.Marca[k] != 1 && a.Marca[k] != 2) a.Marca[k] = 0;
            a.X[k] = v;
        } else {
            a.Y[k] = v;
            ++i;
        }
        a.Superficie[k] = superficie;
        esX = !esX;
    };
    // A token is stored only when a blank follows it, so the last token is still pending after the
    // loop.
    for (std::size_t k = 0; k < coordenadas.size(); ++k) {
        if (coordenadas[k] != ' ') {
            if (inicioFicha == std::string_view::npos) inicioFicha = k;
        } else if (inicioFicha != std::string_view::npos) {
            guarda(coordenadas.substr(inicioFicha, k - inicioFicha));
            inicioFicha = std::string_view::npos;
        }
    }
    AseguraIndice(a, i);
    // The pending last token becomes the Y of point i, but only when that point carries no ring
    // mark. With "1 2 3 4", point 0 gets (1, 2); point 1 gets X 3 in the loop and Y 4 here, and
    // Ultimo ends at 1.
    if (inicioFicha != std::string_view::npos) {
        const auto k = static_cast<std::size_t>(i);
        if (a.Marca[k] == 0) a.Y[k] = NumeroCoordenada(coordenadas.substr(inicioFicha));
    }
    // Checked before the narrowing to Ultimo's 32 bits.
    if (i > INT32_MAX) throw FalloLecturaGML("Desbordamiento");
    a.Ultimo = static_cast<std::int32_t>(i);
}

bool IdentificaGML(const std::string& ruta) {
    std::vector<std::uint8_t> d;
    // At most 65536 bytes are read and then lower-cased, so every test below is in lower case.
    if (!archivos().Lee(ruta, d, 65536)) return false;
    std::string t(d.begin(), d.end());
    std::transform(t.begin(), t.end(), t.begin(), Minuscula);
    const auto hay = [&](std::string_view s) { return t.find(s) != std::string::npos; };
    // The collection's tag, with or without a prefix.
    bool coleccion = false;
    // A "featurecollection" counts only when a "<" or a prefix's ":" stands right before it; i > 0
    // keeps t[i - 1] inside the text.
    for (std::size_t i = t.find("featurecollection"); i != std::string::npos && !coleccion;
         i = t.find("featurecollection", i + 1))
        coleccion = i > 0 && (t[i - 1] == '<' || t[i - 1] == ':');
    // All three must be found.
    return hay("?xml version=") && coleccion && (hay("cadastralparcels.xsd") || hay("buildingextended2d.xsd"));
}

}  // namespace defGMLParcela
