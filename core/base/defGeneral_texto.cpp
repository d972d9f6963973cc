// Text, character and list helpers of defGeneral: DOS/Windows code-page
// fix-ups, ASCII tests, word lists, block labels, the command line, the pair
// list, random numbers and waits.
#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Sistema.h"

namespace defGeneral {
namespace {

// Byte-to-byte maps over Windows-1252 codes; codes not listed map to
// themselves.
using TablaCodigos = std::array<std::uint8_t, 256>;

struct Par {
    std::uint8_t de, a;
};

// Starts from the identity and then applies the pairs in order, so a later pair for the same code
// wins. It is constexpr, so the tables are built at compile time.
constexpr TablaCodigos Tabla(std::initializer_list<Par> pares) {
    TablaCodigos t{};
    for (int i = 0; i < 256; ++i) t[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    for (const Par& p : pares) t[p.de] = p.a;
    return t;
}

// DOS code -> Windows code of the characters of Spanish and Catalan texts.
constexpr TablaCodigos TablaOemAnsi = Tabla({
    {128, 199}, {129, 252}, {130, 233}, {133, 224}, {135, 231}, {138, 232}, {141, 236}, {144, 201},
    {149, 242}, {151, 249}, {154, 220}, {156, 163}, {160, 225}, {161, 237}, {162, 243}, {163, 250},
    {164, 241}, {165, 209}, {166, 170}, {167, 186}, {168, 191}, {173, 161},
});

// Windows code -> DOS code; accented capitals except Ç, Ñ, Ü lose the accent.
constexpr TablaCodigos TablaAnsiOem = Tabla({
    {128, 238}, {161, 173}, {163, 156}, {170, 166}, {186, 167}, {191, 168}, {192, 65},  {193, 65},
    {199, 128}, {200, 69},  {201, 69},  {204, 73},  {205, 73},  {209, 165}, {210, 79},  {211, 79},
    {217, 85},  {218, 85},  {220, 154}, {224, 133}, {225, 160}, {231, 135}, {232, 138}, {233, 130},
    {236, 141}, {237, 161}, {241, 164}, {242, 149}, {243, 162}, {249, 151}, {250, 163}, {252, 129},
});

// The text is handled as UTF-8 characters, not bytes. A character for which CodigoAnsi returns a
// negative code becomes "_", and codes below 32 become a blank. Results of 128 or more are encoded
// back to UTF-8 through CaracterAnsi, so the string stays UTF-8 after the conversion.
void ConvierteCodigos(std::string& texto, const TablaCodigos& tabla) {
    if (texto.empty()) return;
    std::string r;
    // Extra room is reserved because a mapped code of 128 or more is written back as several UTF-8
    // bytes.
    r.reserve(texto.size() + texto.size() / 4);
    for (char32_t c : DecodificaUtf8(texto)) {
        int codigo = CodigoAnsi(c);
        if (codigo < 0) codigo = '_';
        if (codigo < 32) codigo = ' ';
        const std::uint8_t nuevo = tabla[static_cast<std::size_t>(codigo)];
        if (nuevo < 128)
            r += static_cast<char>(nuevo);
        else
            r += CodificaUtf8(CaracterAnsi(nuevo));
    }
    texto = std::move(r);
}

bool EsCifra(char c) { return c >= '0' && c <= '9'; }
// Only ASCII letters and figures count, so accented letters fail this test.
bool EsAlfanumericoAscii(char c) {
    return EsCifra(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool EsSeparadorLista(char c) { return c == ' ' || c == ',' || c == '.' || c == ';' || c == ':'; }
bool EsSeparadorBloque(char c) { return c == '.' || c == ':'; }

// The pair list shared by the module (one export at a time uses it).
std::vector<ParLetra> listaPares;
// Used entries of listaPares, which is always kept larger than this count; entries past the count
// are spare.
std::int32_t numeroPares = 0;
constexpr std::int32_t PasoPares = 128;

}  // namespace

void OemAAnsi(std::string& texto) { ConvierteCodigos(texto, TablaOemAnsi); }

void AnsiAOem(std::string& texto) { ConvierteCodigos(texto, TablaAnsiOem); }

bool EsAlfanumerico(const std::string& texto) {
    return !texto.empty() && std::all_of(texto.begin(), texto.end(), EsAlfanumericoAscii);
}

std::string FiltraAlfanumerico(const std::string& texto) {
    std::string r;
    std::copy_if(texto.begin(), texto.end(), std::back_inserter(r), EsAlfanumericoAscii);
    return r;
}

bool EsNumerico(const std::string& texto) {
    return !texto.empty() && std::all_of(texto.begin(), texto.end(), EsCifra);
}

// Returns the remaining length in characters, not bytes. For example, " ,;abc" becomes "abc" and
// returns 3.
std::int32_t QuitaSeparadoresIniciales(std::string& texto) {
    std::string s = QuitaBlancos(texto);
    std::size_t i = 0;
    while (i < s.size() && EsSeparadorLista(s[i])) ++i;
    texto = s.substr(i);
    return static_cast<std::int32_t>(LongitudCaracteres(texto));
}

// The list is reset to 128 empty strings and grows in steps of 128. Entries past the returned
// count stay empty. A run of separators splits only once: "a, b;c" gives "a", "b", "c" and returns
// 3. Text made only of blanks and separators returns 0.
std::int32_t DivideLista(const std::string& texto, std::vector<std::string>& lista) {
    lista.assign(PasoPares, std::string());
    std::size_t i = 0;
    std::string s = QuitaBlancos(texto);
    if (QuitaSeparadoresIniciales(s) == 0) return 0;
    for (;;) {
        const auto j = std::find_if(s.begin(), s.end(), EsSeparadorLista);
        if (j == s.end()) {
            if (i >= lista.size()) lista.resize(i + PasoPares);
            lista[i++] = s;
            break;
        }
        lista[i] = std::string(s.begin(), j);
        ++i;
        if (i + 1 >= lista.size()) lista.resize(i + 1 + PasoPares);
        s.erase(s.begin(), j);
        if (QuitaSeparadoresIniciales(s) == 0) break;
    }
    return static_cast<std::int32_t>(i);
}

// A run of "." and ":" counts as one split, and only the run between the first two blocks is kept
// in separador. For example, "12.34:5.6" gives "12", separador ".", "34" and resto "5.6".
// Separators straight after the second block are dropped. The result is false only for empty text
// or text that begins with a separator.
bool DivideTextoPuntos(const std::string& texto, std::string& bloque1, std::string& bloque2,
                       std::string& resto, std::string& separador) {
    bloque1.clear();
    bloque2.clear();
    resto.clear();
    separador.clear();
    const std::string t = QuitaBlancos(texto);
    if (t.empty() || EsSeparadorBloque(t[0])) return false;
    int fase = 1;
    bool trasSeparador = false;
    for (char c : t) {
        if (EsSeparadorBloque(c) && fase <= 2) {
            if (!trasSeparador) {
                ++fase;
                trasSeparador = true;
            }
            if (fase == 2) separador += c;
            continue;
        }
        trasSeparador = false;
        if (fase == 1) {
            bloque1 += c;
        } else if (fase == 2) {
            bloque2 += c;
        } else if (!(EsSeparadorBloque(c) && resto.empty())) {
            resto += c;
        }
    }
    return !bloque1.empty();
}

// Only the first argument is used: every double quote is removed and the rest is trimmed. With no
// arguments the result is "".
std::string ArgumentoLinea() {
    const std::vector<std::string> argumentos = sistema().ArgumentosLinea();
    if (argumentos.empty()) return {};
    std::string r;
    for (char c : argumentos.front())
        if (c != '"') r += c;
    return QuitaBlancos(r);
}

// Entry 0 is the pair (0,0), already lettered "A", so OrdenaListaPares letters the added pairs
// from "B".
void IniciaListaPares() {
    listaPares.assign(PasoPares, ParLetra{});
    listaPares[0] = ParLetra{0, 0, 'A'};
    numeroPares = 1;
}

// Called before IniciaListaPares, the pair becomes the only entry. A pair already in the list is
// ignored. A blank letter marks the new pair for OrdenaListaPares to letter.
void AñadePar(std::int16_t primero, std::int16_t segundo) {
    if (numeroPares <= 0) {
        // Not set up: the pair becomes the first entry.
        if (listaPares.empty()) listaPares.assign(PasoPares, ParLetra{});
        listaPares[0] = ParLetra{primero, segundo, ' '};
        numeroPares = 1;
        return;
    }
    for (std::int32_t i = 0; i < numeroPares; ++i)
        if (listaPares[static_cast<std::size_t>(i)].Primero == primero &&
            listaPares[static_cast<std::size_t>(i)].Segundo == segundo)
            return;
    if (static_cast<std::size_t>(numeroPares) >= listaPares.size())
        listaPares.resize(static_cast<std::size_t>(numeroPares) + PasoPares);
    listaPares[static_cast<std::size_t>(numeroPares)] = ParLetra{primero, segundo, ' '};
    ++numeroPares;
    if (static_cast<std::size_t>(numeroPares) + 2 >= listaPares.size())
        listaPares.resize(static_cast<std::size_t>(numeroPares) + PasoPares + 1);
}

// Letras has no I, O or W. Only blank-lettered pairs take a letter, in sorted order, and the
// position stops at 24, so from the twenty-third lettered pair on every one gets "Z". The result
// is the last letter position used. For example, after IniciaListaPares and two added pairs, "B"
// and "C" are given and the result is 3.
std::int32_t OrdenaListaPares() {
    static constexpr char Letras[] = "ABCDEFGHJKLMNPQRSTUVXYZZ";  // 24 letters
    const auto n = static_cast<std::ptrdiff_t>(std::max<std::int32_t>(numeroPares, 0));
    // Ascending by first value, then by second; equal pairs keep their order.
    std::stable_sort(listaPares.begin(), listaPares.begin() + n, [](const ParLetra& a, const ParLetra& b) {
        return a.Primero != b.Primero ? a.Primero < b.Primero : a.Segundo < b.Segundo;
    });
    int pos = 2;  // 1-based position in Letras
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        ParLetra& p = listaPares[static_cast<std::size_t>(i)];
        if (p.Letra == ' ' || p.Letra == '\0') {
            p.Letra = Letras[pos - 1];
            pos = std::min(pos + 1, 24);
        }
    }
    return pos - 1;
}

const std::vector<ParLetra>& ListaPares() { return listaPares; }

std::int32_t NumeroPares() { return numeroPares; }

// The bounds are inclusive, and reversed bounds are swapped. Equal bounds mean 0..2147483637. A
// span wider than INT32_MAX, such as the full 32-bit range, throws through LanzaDesbordamiento.
// The loop draws again whenever the scaled value falls outside a..b.
std::int32_t Aleatorio(std::int32_t bajo, std::int32_t alto) {
    Sistema& s = sistema();
    std::int64_t a = bajo, b = alto;
    if (a == b) {
        a = 0;
        b = 2147483637;
    } else if (a > b) {
        std::swap(a, b);
    }
    const std::int64_t rango = b - a + 1;
    if (rango > INT32_MAX) LanzaDesbordamiento();
    for (;;) {
        const auto v = static_cast<std::int64_t>(s.Aleatorio01() * static_cast<double>(rango)) + a;
        if (v >= a && v <= b) return static_cast<std::int32_t>(v);
    }
}

void Espera(float segundos) { sistema().Espera(segundos); }

void PulsaTab() { sistema().PulsaTab(); }

}  // namespace defGeneral
