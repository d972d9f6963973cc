/*
 * Loads linear entities into a TablaElin from CSU lines and VIA-DGC records, and runs the dialog
 * that picks the source file. Each import indexes the table's live slots by number in
 * IndiceNumerosElin and reads records padded to their width, taking each number with
 * NumeroRegistro. Rejected records are logged through Anota into a log that stops growing at its
 * limit; the rest are loaded with CargaEntradaElin, which appends a slot and links it under its
 * number. LineasArchivo serves lines from 64 KiB pieces, and Ascii and Recortada spare conversions
 * for plain text. A thrown ErrorSistema ends an import with its text in Fallo, keeping what was
 * already loaded.
 */
#include "streets/ImportaElin.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstring>

#include "core/base/EleccionArchivo.h"
#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Ajustes.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "streets/IdentificaElin.h"
#include "streets/ReglasElin.h"

namespace {

using defGeneral::QuitaBlancos;

[[noreturn]] void FalloLectura() { throw ErrorSistema(57, "Error de E/S en el dispositivo"); }

// Columns a..b (from 1) of a record already padded to b, as bytes.
std::string_view Columnas(std::string_view registro, std::size_t a, std::size_t b) {
    // Columns 17 to 26 are offset 16, length 10; the record must reach column b, which the callers
    // ensure by padding to 94 or 120.
    return std::string_view(registro).substr(a - 1, b - a + 1);
}

// Columns holding nothing but blanks.
bool Blancos(const std::string& registro, std::size_t a, std::size_t b) {
    return Columnas(registro, a, b).find_first_not_of(' ') == std::string_view::npos;
}

constexpr std::uint64_t OchoBlancos = 0x2020202020202020ull;

// memcpy reads eight bytes at any alignment, in the host's byte order.
std::uint64_t Ocho(const char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

}  // namespace

bool Ascii(std::string_view t) {
    constexpr std::uint64_t Unos = 0x0101010101010101ull, Altos = 0x8080808080808080ull;
    std::size_t i = 0;
    for (; i + 8 <= t.size(); i += 8) {
        const std::uint64_t v = Ocho(t.data() + i);
        // A byte below 0x20, or above 0x7E (its top bit set once 1 is added).
        if (((v - Unos * 0x20) & ~v & Altos) | (((v + Unos) | v) & Altos)) return false;
    }
    // The tail bytes go one by one: the unsigned subtraction wraps below 0x20, so 0x1F gives a
    // huge value and 0x7F gives 0x5F, and both are rejected; an empty text counts as ASCII.
    for (; i < t.size(); ++i)
        if (static_cast<unsigned char>(t[i]) - 0x20u >= 0x5Fu) return false;
    return true;
}

// Records are mostly blanks: they are skipped eight at a time, and the
// first other byte of a word found from its bits.
std::string_view Recortada(std::string_view c) {
    const char* p = c.data();
    std::size_t a = 0, b = c.size();
    // Only on little-endian hosts is the first byte in memory the lowest one of the word; the byte
    // loops after this block finish the last stretch shorter than 8 bytes, and do all the work on
    // big-endian hosts.
    if constexpr (std::endian::native == std::endian::little) {
        while (b - a >= 8) {
            if (const std::uint64_t x = Ocho(p + a) ^ OchoBlancos) {
                // E.g. a word of two blanks then "AB": the XOR zeroes the first two bytes,
                // countr_zero is at least 16 and below 24, so a moves on by 2.
                a += static_cast<std::size_t>(std::countr_zero(x)) / 8;
                break;
            }
            a += 8;
        }
        while (b - a >= 8) {
            if (const std::uint64_t x = Ocho(p + b - 8) ^ OchoBlancos) {
                // From the end, the last bytes in memory are the highest ones: a word ending in
                // four blanks has a countl_zero of 32 or more, so b drops by 4.
                b -= static_cast<std::size_t>(std::countl_zero(x)) / 8;
                break;
            }
            b -= 8;
        }
    }
    while (a < b && p[a] == ' ') ++a;
    while (b > a && p[b - 1] == ' ') --b;
    return c.substr(a, b - a);
}

// Plain ASCII returns a view into the columns without allocating; otherwise the converted text
// goes into texto and the view points there, valid only as long as texto is.
std::string_view NombreRegistro(std::string_view columnas, std::string& texto) {
    const std::string_view vista = Recortada(columnas);
    if (Ascii(vista)) return vista;
    // Control characters turn into blanks.
    texto = QuitaBlancos(TextoOem(QuitaBlancos(AnsiAUtf8(vista))));
    return texto;
}

namespace {

// The bytes of columns a..b as text, trimmed (Windows code page).
std::string TextoAnsi(const std::string& registro, std::size_t a, std::size_t b) {
    const std::string_view t = Recortada(Columnas(registro, a, b));
    if (t.empty()) return {};
    // Plain ASCII is the same text in UTF-8.
    return Ascii(t) ? std::string(t) : QuitaBlancos(AnsiAUtf8(t));
}


void Anota(ResultadoImportacion& res, double numero, std::int32_t registro, const char* razon) {
    // Once the log is full, rejected records are skipped without a line.
    if (!res.Log.Lleno()) res.Log.Añade(LineaLog(numero, registro, razon));
}

bool EsNumeroElin(double n) { return n >= 1 && n <= MaximoElin; }



}  // namespace

// ---- The log and the final text ----------------------------------------------

void LogImportacion::Añade(const std::string& linea) {
    // The byte size bounds the character count from above, so characters are counted only once the
    // bytes pass Limite; the cut text keeps Limite characters and every later line is dropped.
    if (lleno_) return;
    texto_ += linea;
    if (texto_.size() > Limite && LongitudCaracteres(texto_) > Limite) {
        texto_ = SubcadenaCaracteres(texto_, 0, Limite);
        lleno_ = true;
    }
}

std::string ResultadoImportacion::TextoFinal() const {
    return "Cargados " + std::to_string(Cargados) + " registros.\n\n" + Log.Texto() + "\n";
}

// ---- The look-up by number ---------------------------------------------------

IndiceNumerosElin::IndiceNumerosElin(const TablaElin& tabla) {
    // Indexes every live slot up to UltimoElin, clamped to the slot count; slots that share a
    // number form one chain, in slot order.
    const std::int32_t ultimo = std::min<std::int32_t>(tabla.UltimoElin, static_cast<std::int32_t>(tabla.Huecos()) - 1);
    for (std::int32_t i = 0; i <= ultimo; ++i)
        if (tabla.Vivo(static_cast<std::size_t>(i))) Enlaza(tabla.Numero(static_cast<std::size_t>(i)), i);
}

namespace {

std::size_t Dispersion(std::int32_t numero, std::size_t mascara) {
    // Takes the product's bits from 32 up, masked by the table size minus one; the sizes are
    // powers of two (1024, then doublings), so the mask can land on every place.
    return static_cast<std::size_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(numero)) * 0x9E3779B97F4A7C15ull) >> 32) &
           mascara;
}

}  // namespace

const std::int32_t* IndiceNumerosElin::Primero(std::int32_t numero) const {
    // Numbers from 0 to LimiteDirecto - 1 are looked up in directo_ by number, with -1 meaning no
    // chain; the others go in the open table lugares_ with linear probing, where number 0 marks a
    // free place.
    if (numero >= 0 && numero < LimiteDirecto)
        return static_cast<std::size_t>(numero) < directo_.size() ? &directo_[static_cast<std::size_t>(numero)] : nullptr;
    if (lugares_.empty()) return nullptr;
    const std::size_t mascara = lugares_.size() - 1;
    // The table is kept at most half full, so probing always reaches either the number or a free
    // place.
    for (std::size_t i = Dispersion(numero, mascara);; i = (i + 1) & mascara) {
        if (lugares_[i].numero == numero) return &lugares_[i].primero;
        if (lugares_[i].numero == 0) return nullptr;
    }
}

std::int32_t* IndiceNumerosElin::Primero(std::int32_t numero, bool crea) {
    // Without crea, the const search does the work and nothing is added.
    if (!crea) return const_cast<std::int32_t*>(static_cast<const IndiceNumerosElin*>(this)->Primero(numero));
    if (numero >= 0 && numero < LimiteDirecto) {
        const auto n = static_cast<std::size_t>(numero);
        if (n >= directo_.size()) {
            // Past a few thousand numbers the room for all of them is taken
            // at once: growing by doubling would copy and touch twice as much.
            if (n >= 4096 && directo_.capacity() < LimiteDirecto) directo_.reserve(LimiteDirecto);
            // E.g. 100 cells and n = 150 grow to 200; n = 5000 over 3000 cells reserves
            // LimiteDirecto at once and then resizes to 6000; both are capped at LimiteDirecto,
            // and new cells hold -1.
            directo_.resize(std::min<std::size_t>(std::max<std::size_t>(n + 1, directo_.size() * 2), LimiteDirecto), -1);
            // One bit per direct number: 200 cells take 4 words of 64 bits.
            vivos_.resize((directo_.size() + 63) / 64, 0);
        }
        return &directo_[n];
    }
    // The table grows before an insertion would take it past half full: with 512 taken in 1024
    // places, (512 + 1) * 2 = 1026 > 1024, so it grows to 2048 places; an empty table starts at
    // 1024.
    if ((ocupados_ + 1) * 2 > lugares_.size()) {
        std::vector<Lugar> viejos(std::max<std::size_t>(lugares_.size() * 2, 1024));
        // The old places are swapped out and each taken one is probed into the new table;
        // ocupados_ still counts them correctly.
        viejos.swap(lugares_);
        for (const Lugar& l : viejos)
            if (l.numero != 0) {
                const std::size_t mascara = lugares_.size() - 1;
                std::size_t i = Dispersion(l.numero, mascara);
                while (lugares_[i].numero != 0) i = (i + 1) & mascara;
                lugares_[i] = l;
            }
    }
    const std::size_t mascara = lugares_.size() - 1;
    std::size_t i = Dispersion(numero, mascara);
    while (lugares_[i].numero != numero && lugares_[i].numero != 0) i = (i + 1) & mascara;
    // Only a free place takes the number and is counted; a number already there is returned as it
    // is.
    if (lugares_[i].numero == 0) {
        lugares_[i].numero = numero;
        ++ocupados_;
    }
    return &lugares_[i].primero;
}

void IndiceNumerosElin::Enlaza(std::int32_t numero, std::int32_t hueco) {
    // Chains run through siguiente_ (slot to next slot) and ultimo_ (first slot to last), so
    // adding to a chain needs no walk. E.g. number 7 in slots 3, 10 and 12: the first is 3,
    // siguiente_[3] = 10, siguiente_[10] = 12 and ultimo_[3] = 12.
    std::int32_t& primero = *Primero(numero, true);
    const bool directo = numero >= 0 && numero < LimiteDirecto;
    // A number without a live slot starts its chain here (known from its
    // bit without reading the slot's place); a chain of one slot needs
    // nothing more.
    if (directo ? !Vivo(numero) : primero < 0) {
        primero = hueco;
        if (directo) MarcaVivo(numero, true);
        return;
    }
    const auto p = static_cast<std::size_t>(primero);
    // No ultimo_ entry means a chain of one slot, whose first slot is also its last.
    const std::int32_t ultimo = p < ultimo_.size() && ultimo_[p] >= 0 ? ultimo_[p] : primero;
    const auto u = static_cast<std::size_t>(ultimo);
    // Both arrays grow by at least doubling, with new cells -1 for no next slot.
    if (siguiente_.size() <= u) siguiente_.resize(std::max<std::size_t>(u + 1, siguiente_.size() * 2), -1);
    siguiente_[u] = hueco;
    if (ultimo_.size() <= p) ultimo_.resize(std::max<std::size_t>(p + 1, ultimo_.size() * 2), -1);
    ultimo_[p] = hueco;
}

bool IndiceNumerosElin::Existe(std::int32_t numero) const {
    if (numero >= 0 && numero < LimiteDirecto) return Vivo(numero);
    const std::int32_t* p = Primero(numero);
    return p && *p >= 0;
}

bool IndiceNumerosElin::Borra(TablaElin& tabla, std::int32_t numero) {
    // Number 0 is never deleted and reports false.
    if (numero == 0 || !Existe(numero)) return false;
    std::int32_t* p = Primero(numero, false);
    if (!p || *p < 0) return false;
    // Every slot of the chain keeps its place in the table but gets number -1, which the export
    // and the listing skip; the chain's head then becomes -1.
    for (std::int32_t i = *p; i >= 0;) {
        const auto h = static_cast<std::size_t>(i);
        tabla.PonNumero(h, -1);
        i = h < siguiente_.size() ? siguiente_[h] : -1;
    }
    *p = -1;
    if (numero > 0 && numero < LimiteDirecto) MarcaVivo(numero, false);
    return true;
}

void IndiceNumerosElin::Añade(std::int32_t numero, std::int32_t hueco) { Enlaza(numero, hueco); }

void ReservaEntradas(TablaElin& tabla, std::uint64_t posibles) {
    // A street's texts take some 30 bytes.
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(posibles, 1u << 20));
    tabla.Reserva(n, n * 32);
}

bool CargaEntradaElin(TablaElin& tabla, IndiceNumerosElin& indice, std::int32_t numero, std::string_view siglas,
                      std::string_view nombre, std::string_view codigo, bool reescribir) {
    // With reescribir, every older entry with the number is deleted first and the call always
    // loads; without it, a number already present refuses the entry.
    if (reescribir)
        indice.Borra(tabla, numero);
    else if (indice.Existe(numero))
        return false;
    // The new slot is appended, linked under its number and only then filled, with its second
    // number 0 and its fourth text empty.
    const std::int32_t hueco = tabla.AñadeRegistro();
    indice.Añade(numero, hueco);
    tabla.PonRegistro(static_cast<std::size_t>(hueco), numero, 0, codigo, siglas, nombre, {});
    return true;
}

// ---- Street type, numbers and log lines --------------------------------------

std::string TextoOem(std::string texto) {
    // Printable ASCII is the same in both code pages.
    if (!Ascii(texto)) defGeneral::OemAAnsi(texto);
    return texto;
}

SiglasConocidas::SiglasConocidas(const std::vector<std::string>& tablaSiglas) {
    // Only the first 93 rows are read; the abbreviations are uppercased, empty ones dropped and
    // the rest sorted for the binary search in Contiene.
    const std::size_t n = std::min<std::size_t>(tablaSiglas.size(), 93);
    for (std::size_t i = 0; i < n; ++i) {
        std::string a = defGeneral::Mayusculas(AbreviaturaSiglas(tablaSiglas[i]));
        if (!a.empty()) siglas_.push_back(std::move(a));
    }
    std::sort(siglas_.begin(), siglas_.end());
}

bool SiglasConocidas::Contiene(const std::string& palabra) const {
    return std::binary_search(siglas_.begin(), siglas_.end(), palabra);
}

std::string SiglasDeNombre(std::string& nombre, const std::vector<std::string>& tablaSiglas) {
    // Builds the known set on every call; ImportaCSU builds one for the whole file instead.
    return SiglasDeNombre(nombre, SiglasConocidas(tablaSiglas));
}

// E.g. "CL MAYOR" with CL known returns "CL" and leaves "MAYOR" in nombre; an unknown first word
// leaves the name whole, though trimmed. Names of at most 2 characters are left untouched, and the
// byte-size test comes first so that longer names are not counted character by character.
std::string SiglasDeNombre(std::string& nombre, const SiglasConocidas& conocidas) {
    if (nombre.size() <= 8 && LongitudCaracteres(nombre) <= 2) return {};
    if (!nombre.empty() && (nombre.front() == ' ' || nombre.back() == ' ')) nombre = QuitaBlancos(nombre);
    const std::size_t blanco = nombre.find(' ');
    // The first word has 1 to 3 characters (ASCII letters; an accented one
    // counts as one character, of at most four bytes).
    if (blanco == std::string::npos || blanco > 12) return {};
    std::string palabra = nombre.substr(0, blanco);
    if (Ascii(palabra))
        for (char& c : palabra) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    else
        palabra = defGeneral::Mayusculas(palabra);
    const std::size_t largo = LongitudCaracteres(palabra);
    if (largo < 1 || largo > 3 || !conocidas.Contiene(palabra)) return {};
    nombre = QuitaBlancos(std::string_view(nombre).substr(blanco + 1));
    return palabra;
}

double NumeroRegistro(std::string_view texto) {
    // Plain figures, the usual case, without the general reading (number
    // fields are short: their blanks are skipped one by one).
    std::size_t a = 0, b = texto.size();
    while (a < b && texto[a] == ' ') ++a;
    while (b > a && texto[b - 1] == ' ') --b;
    const std::string_view t = texto.substr(a, b - a);
    if (t.empty()) return 0;
    // Up to 18 figures fit in 64 bits without overflow, since 10^18 is below 2^63; " 0123 " gives
    // 123.
    if (t.size() <= 18) {
        std::int64_t n = 0;
        std::size_t i = 0;
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) n = n * 10 + (t[i] - '0');
        if (i == t.size()) return static_cast<double>(n);
    }
    // Other texts go through ValNum and are rounded to an integer, e.g. 12.6 to 13 in the default
    // rounding mode; an empty text has already given 0, which is outside every entity range.
    double v = 0;
    try {
        v = defGeneral::ValNum(std::string(t));
    } catch (const ErrorSistema&) {
        // Beyond a 64-bit float: out of every range.
        return HUGE_VAL;
    }
    return std::nearbyint(v);
}

std::string TextoNumero(double numero) {
    // An out-of-range number from NumeroRegistro prints as 1E+309; below 9e18 in size a number
    // prints whole, e.g. 123 as "123", and beyond that in full figures through %.0f.
    if (!std::isfinite(numero)) return numero > 0 ? "1E+309" : "-1E+309";
    if (std::fabs(numero) < 9e18) return std::to_string(static_cast<long long>(numero));
    char b[64];
    std::snprintf(b, sizeof b, "%.0f", numero);
    return b;
}

std::string LineaLog(double numero, std::int32_t registro, const char* razon, const char* en) {
    return "Ent. lineal " + TextoNumero(numero) + en + std::to_string(registro) + razon + "\n";
}

// ---- Record forms -------------------------------------------------------------

FormaRegistros FormaDeRegistros(const std::vector<std::uint8_t>& primeros) {
    // Only the first BytesForma bytes are looked at: both CR and LF mean lines, only one of the
    // two means a single separator, and neither means records of fixed length.
    const std::size_t n = std::min<std::size_t>(primeros.size(), BytesForma);
    const bool cr = std::memchr(primeros.data(), '\r', n) != nullptr;
    const bool lf = std::memchr(primeros.data(), '\n', n) != nullptr;
    if (cr && lf) return FormaRegistros::Lineas;
    if (cr || lf) return FormaRegistros::Separador;
    return FormaRegistros::Fija;
}

FormaRegistros FormaRegistrosDeArchivo(const std::string& ruta) {
    std::vector<std::uint8_t> primeros;
    if (!archivos().Lee(ruta, primeros, BytesForma)) FalloLectura();
    return FormaDeRegistros(primeros);
}

// ---- Lines read forward ------------------------------------------------------

LineasArchivo::LineasArchivo(std::unique_ptr<LecturaArchivo> archivo, std::size_t maximo)
    : archivo_(std::move(archivo)), maximo_(maximo), memoria_(64 * 1024) {}

LineasArchivo::~LineasArchivo() = default;

std::uint64_t LineasArchivo::Tamaño() const { return archivo_->Tamaño(); }

std::unique_ptr<LineasArchivo> LineasArchivo::Abre(const std::string& ruta, std::size_t maximo) {
    std::unique_ptr<LecturaArchivo> l = archivos().AbreLectura(ruta);
    if (!l) {
        // A file that does not exist fails with 53; one that exists but cannot be opened fails
        // with 75.
        if (!archivos().Estado(ruta).Existe()) throw ErrorSistema(53, "No se ha encontrado el archivo");
        throw ErrorSistema(75, "Error de acceso a la ruta o el archivo");
    }
    return std::make_unique<LineasArchivo>(std::move(l), maximo);
}

bool LineasArchivo::Llena() {
    // Refills only once the piece is used up; returns false only at the end of the file.
    if (inicio_ < fin_) return true;
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(memoria_.size(), archivo_->Restante()));
    if (n == 0) return false;
    if (!archivo_->Lee(memoria_.data(), n)) FalloLectura();
    inicio_ = 0;
    fin_ = n;
    return true;
}

bool LineasArchivo::Siguiente(std::string& linea) {
    linea.clear();
    if (!Llena()) return false;
    for (;;) {
        const char* p = memoria_.data() + inicio_;
        const std::size_t resto = fin_ - inicio_;
        const char* fin = static_cast<const char*>(std::memchr(p, '\n', resto));
        // The first LF, or a CR before it, ends the line, so CR, LF and CR LF each end one line.
        const char* cr = static_cast<const char*>(std::memchr(p, '\r', fin ? static_cast<std::size_t>(fin - p) : resto));
        if (cr) fin = cr;
        const std::size_t n = fin ? static_cast<std::size_t>(fin - p) : resto;
        // Bytes past maximo_ are consumed but not kept: with 1024, a 1500-byte line keeps its
        // first 1024; the inner min keeps the subtraction from wrapping once the line is full.
        linea.append(p, std::min(n, maximo_ - std::min(maximo_, linea.size())));
        inicio_ += n;
        if (fin) {
            const char fin1 = *fin;
            ++inicio_;
            // CR LF is one end, even across two pieces.
            if (fin1 == '\r' && Llena() && memoria_[inicio_] == '\n') ++inicio_;
            return true;
        }
        // A last line with no end after it is still returned.
        if (!Llena()) return true;
    }
}

// The view points into the 64 KiB piece and holds only until the next call, which may refill it;
// respaldo backs the lines that cross pieces.
bool LineasArchivo::Siguiente(std::string_view& linea, std::string& respaldo) {
    if (!Llena()) return false;
    const char* p = memoria_.data() + inicio_;
    const std::size_t resto = fin_ - inicio_;
    const char* fin = static_cast<const char*>(std::memchr(p, '\n', resto));
    const char* cr = static_cast<const char*>(std::memchr(p, '\r', fin ? static_cast<std::size_t>(fin - p) : resto));
    if (cr) fin = cr;
    // A line reaching the end of the memory (or a CR there, whose LF may
    // come in the next piece) is gathered the usual way.
    if (!fin || fin + 1 == p + resto) {
        const bool hay = Siguiente(respaldo);
        linea = respaldo;
        return hay;
    }
    const auto n = static_cast<std::size_t>(fin - p);
    linea = std::string_view(p, std::min(n, maximo_));
    inicio_ += n + 1;
    if (*fin == '\r' && fin[1] == '\n') ++inicio_;
    return true;
}

// ---- CSU --------------------------------------------------------------------

ResultadoImportacion ImportaCSU(const std::string& ruta, TablaElin& tabla, bool reescribir,
                                const std::string& ejeDefecto, const std::vector<std::string>& tablaSiglas) {
    ResultadoImportacion res;
    IndiceNumerosElin indice(tabla);
    const SiglasConocidas conocidas(tablaSiglas);
    std::int32_t lineas = 0;
    try {
        std::unique_ptr<LineasArchivo> archivo = LineasArchivo::Abre(ruta, 1024);
        // One entry per 96 bytes: 94 columns plus CR LF.
        ReservaEntradas(tabla, archivo->Tamaño() / 96);
        std::string_view linea;
        std::string respaldo, corta;
        while (archivo->Siguiente(linea, respaldo)) {
            // An empty line reads as a blank so that its first byte can be tested; a line starting
            // with a byte below 14 ends the import.
            if (linea.empty()) linea = " ";
            if (static_cast<unsigned char>(linea[0]) < 14) break;
            // Padded to 94 in corta so that every column read below stays inside the record.
            if (linea.size() < 94) {
                corta.assign(linea);
                corta.resize(94, ' ');
                linea = corta;
            }
            // Counts every line that passes the stop test, so the log's numbers are line positions
            // in the file.
            ++lineas;
            // "91" as it usually comes, without the general reading.
            if (linea.substr(0, 2) != "91" && NumeroRegistro(Columnas(linea, 1, 2)) != 91) continue;
            // Columns 17 to 26, where LineasCSU writes the number.
            const double numero = NumeroRegistro(Columnas(linea, 17, 26));
            if (!EsNumeroElin(numero)) {
                Anota(res, numero, lineas, " no válida. (No se carga).");
                continue;
            }
            // The name as it is stored; its text is made only for an entry
            // that loads.
            std::string nombre;
            const std::string_view vista = NombreRegistro(Columnas(linea, 38, 78), nombre);
            if (vista.empty()) {
                Anota(res, numero, lineas, " tiene vacío el nombre. (No se carga).");
                continue;
            }
            const auto n = static_cast<std::int32_t>(numero);
            // Checked here, before the other fields are converted; with reescribir, the existing
            // entries are replaced instead.
            if (!reescribir && indice.Existe(n)) {
                Anota(res, numero, lineas, " ya existe. (No se carga).");
                continue;
            }
            // The code comes from columns 79 to 94, taking the default axis code when blank; the
            // type comes from 32 to 37, cut to 5 characters.
            std::string_view codigo = Recortada(Columnas(linea, 79, 94));
            std::string codigoAnsi;
            if (!Ascii(codigo)) codigo = codigoAnsi = QuitaBlancos(AnsiAUtf8(codigo));
            if (codigo.empty()) codigo = ejeDefecto;
            std::string_view siglas = Recortada(Columnas(linea, 32, 37));
            std::string siglasTexto;
            if (!Ascii(siglas))
                siglas = siglasTexto = TextoOem(SubcadenaCaracteres(QuitaBlancos(AnsiAUtf8(siglas)), 0, 5));
            else
                siglas = siglas.substr(0, 5);
            // The name is copied into nombre only when the view still points into the line,
            // because SiglasDeNombre rewrites its argument.
            std::string_view nombreCargado = vista;
            if (siglas.empty()) {
                // The type taken from the name leaves the name shorter.
                if (vista.data() != nombre.data()) nombre.assign(vista);
                siglas = siglasTexto = SiglasDeNombre(nombre, conocidas);
                nombreCargado = nombre;
            }
            // Duplicates were turned away above, so this load is counted.
            CargaEntradaElin(tabla, indice, n, siglas, nombreCargado, codigo, reescribir);
            ++res.Cargados;
        }
    } catch (const ErrorSistema& e) {
        // Entries loaded before the error stay in the table, and Cargados counts them.
        res.Fallo = TextoErrorVentana(e);
    }
    return res;
}

// ---- VIA-DGC -----------------------------------------------------------------

namespace {

// Checks one VIA-DGC record (120 columns, as bytes) and loads it.
void RegistroVIADGC(const std::string& registro, std::int32_t contador, std::int32_t municipio,
                    const std::string& ejeDefecto, TablaElin& tabla, IndiceNumerosElin& indice,
                    ResultadoImportacion& res) {
    // Only records of type 82 for the wanted municipality (columns 7 to 9) are read; others are
    // passed over without a log line.
    if (NumeroRegistro(Columnas(registro, 1, 2)) != 82) return;
    if (NumeroRegistro(Columnas(registro, 7, 9)) != municipio) return;
    const double numero = NumeroRegistro(Columnas(registro, 13, 17));
    // The number comes from columns 13 to 17 and is accepted from 1 to 99999.
    if (numero < 1 || numero > 99999) {
        Anota(res, numero, contador, " no válida. (No se carga).");
        return;
    }
    const auto n = static_cast<std::int32_t>(numero);
    // A VIA-DGC import never replaces an existing number.
    if (indice.Existe(n)) {
        Anota(res, numero, contador, " ya existe. (No se carga).");
        return;
    }
    if (Blancos(registro, 40, 64)) {
        Anota(res, numero, contador, " tiene vacío el nombre. (No se carga).");
        return;
    }
    // The type comes from columns 35 to 39 and the name from 40 to 64, always with the default
    // axis code.
    CargaEntradaElin(tabla, indice, n, TextoAnsi(registro, 35, 39), TextoAnsi(registro, 40, 64), ejeDefecto, false);
    ++res.Cargados;
}

}  // namespace

ResultadoImportacion ImportaVIADGC(const std::string& ruta, TablaElin& tabla, FormaRegistros forma,
                                   std::int32_t municipio, const std::string& ejeDefecto) {
    ResultadoImportacion res;
    IndiceNumerosElin indice(tabla);
    std::int32_t contador = 0;
    try {
        if (forma == FormaRegistros::Lineas) {
            std::unique_ptr<LineasArchivo> archivo = LineasArchivo::Abre(ruta, 1024);
            std::string linea;
            while (archivo->Siguiente(linea)) {
                if (linea.empty()) linea = " ";
                if (static_cast<unsigned char>(linea[0]) < 14) break;
                // Padded to the 120 columns that every read in RegistroVIADGC reaches.
                if (linea.size() < 120) linea.resize(120, ' ');
                RegistroVIADGC(linea, ++contador, municipio, ejeDefecto, tabla, indice, res);
            }
            return res;
        }
        std::unique_ptr<LecturaArchivo> archivo = archivos().AbreLectura(ruta);
        if (!archivo) throw ErrorSistema(75, "Error de acceso a la ruta o el archivo");
        std::vector<char> memoria(64 * 1024);
        std::string registro;
        if (forma == FormaRegistros::Fija) {
            // Blocks of 120 bytes; a last, shorter block is read padded.
            registro.resize(120);
            while (archivo->Restante() > 0) {
                const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(120, archivo->Restante()));
                // E.g. a 250-byte file reads 120, 120 and 10 bytes, the last block padded with
                // blanks to 120.
                registro.assign(n, ' ');
                if (!archivo->Lee(registro.data(), n)) FalloLectura();
                if (static_cast<unsigned char>(registro[0]) < 14) break;
                registro.resize(120, ' ');
                RegistroVIADGC(registro, ++contador, municipio, ejeDefecto, tabla, indice, res);
            }
            return res;
        }
        // One kind of separator: either CR or LF ends a record, NULs are left
        // out, bytes past the 120th dropped; a last record without a
        // separator after it is read too.
        auto termina = [&] {
            // Records of 18 bytes or fewer, such as the empty one between two separators in a row,
            // are logged as bad with the count so far and are not counted.
            if (registro.size() <= 18) {
                res.Log.Añade("Registro malo. (" + std::to_string(contador) + ").\n");
            } else {
                registro.resize(120, ' ');
                RegistroVIADGC(registro, ++contador, municipio, ejeDefecto, tabla, indice, res);
            }
            registro.clear();
        };
        while (archivo->Restante() > 0) {
            const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(memoria.size(), archivo->Restante()));
            if (!archivo->Lee(memoria.data(), n)) FalloLectura();
            for (std::size_t i = 0; i < n; ++i) {
                const char c = memoria[i];
                if (c == '\r' || c == '\n')
                    termina();
                else if (c != '\0' && registro.size() < 120)
                    registro.push_back(c);
            }
        }
        if (!registro.empty()) termina();
    } catch (const ErrorSistema& e) {
        res.Fallo = TextoErrorVentana(e);
    }
    return res;
}

// ---- The source's file dialog --------------------------------------------------

std::string AbreArchivoOrigen(const DialogoOrigen& d, bool& cancelado) {
    cancelado = false;
    const std::string carpeta =
        !d.carpeta.empty() ? d.carpeta : ajustes().Lee(SubcadenaCaracteres(d.copyRight, 0, 8), "Instal", "DatFmt", "");
    EleccionArchivo e;
    e.dialogo.titulo = d.titulo;
    e.dialogo.filtro = d.filtro;
    e.dialogo.carpetaInicial = defGeneral::QuitaBarraFinal(carpeta);
    e.dialogo.nombreInicial = d.nombreInicial;
    e.dialogo.extensionDefecto = d.extension;
    e.dialogo.mostrarSoloLectura = false;
    e.dialogo.soloLectura = true;
    e.dialogo.modo = ModoArchivo::Existente;
    e.titulo = d.tituloAvisos;
    // Checks in order for a file name, an allowed extension, existence and at least d.minimo
    // bytes; the first failure becomes the notice.
    e.comprueba = [&d](std::string& ruta) {
        std::string extension;
        if (d.extensionTresUltimos) {
            const std::string r = QuitaBlancos(ruta);
            // With extensionTresUltimos, the extension is the last three characters of the trimmed
            // path, lowercased: "CALLES.CSU" gives "csu", and a two-character path gives itself.
            extension = defGeneral::Minusculas(
                SubcadenaCaracteres(r, LongitudCaracteres(r) - std::min<std::size_t>(3, LongitudCaracteres(r))));
        } else {
            extension = defGeneral::ExtensionArchivo(ruta);
        }
        // Without a '/', find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
        // taken as the name.
        const std::string archivo = QuitaBlancos(ruta.substr(ruta.find_last_of('/') + 1));
        if (archivo.empty()) return AvisoEleccion{"No ha especificado ningún archivo."};
        if (std::find(d.extensiones.begin(), d.extensiones.end(), extension) == d.extensiones.end())
            return AvisoEleccion{"Extensión del nombre de archivo no válida."};
        if (!defGeneral::ExisteArchivo(ruta)) return AvisoEleccion{"El archivo " + ruta + " no existe."};
        if (archivos().Tamaño(ruta) < d.minimo)
            return AvisoEleccion{"El archivo " + ruta + " no es válido.", vbOKOnly, d.tituloRechazo};
        return AvisoEleccion{};
    };
    if (d.identifica) {
        e.identifica = d.identifica;
        e.otroTipo = [&d](const std::string& ruta) { return AvisoEleccion{d.otroTipo(ruta), vbOKOnly, d.tituloRechazo}; };
    }
    try {
        return EligeArchivoDialogo(e, cancelado);
    } catch (const ErrorSistema& error) {
        // An error while choosing is shown with the procedure's name, and the call returns an
        // empty path with cancelado false.
        avisos().Mensaje("Error " + std::to_string(error.Numero()) + ", " + error.Descripcion() + " (" +
                             d.procedimiento + ")",
                         vbOKOnly, d.tituloAvisos);
        cancelado = false;
        return {};
    }
}

namespace {
// The source dialog of a text import whose records are `minimo` bytes long.
DialogoOrigen DialogoOrigenTexto(const std::string& ext, const std::string& tipo, const std::string& tituloAvisos,
                                 const std::string& copyRight, std::uint64_t minimo,
                                 bool (*identifica)(const std::string&), std::string (*otroTipo)(const std::string&)) {
    DialogoOrigen d;
    d.titulo = "Abrir archivo ." + ext + " origen.";
    d.tituloAvisos = tituloAvisos;
    d.copyRight = copyRight;
    d.filtro = tipo + " (*." + ext + ")|*." + ext;
    d.extension = ext;
    d.extensiones = {ext};
    std::string mayusculas = ext;
    for (char& c : mayusculas) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // E.g. "csu" gives "Abrir archivo CSU"; extensiones holds only ext.
    d.procedimiento = "Abrir archivo " + mayusculas;
    d.minimo = minimo;
    d.identifica = identifica;
    d.otroTipo = otroTipo;
    d.tituloRechazo = "Quimbrel";
    return d;
}
}  // namespace

DialogoOrigen DialogoOrigenCSU(const std::string& tituloAvisos, const std::string& copyRight) {
    return DialogoOrigenTexto("csu", "Archivos de Ent. Lineales y Vías", tituloAvisos, copyRight, MinimoCSU,
                              IdentificaCSU, TextoNoEsCSU);
}

DialogoOrigen DialogoOrigenVAS(const std::string& tituloAvisos, const std::string& copyRight) {
    return DialogoOrigenTexto("vas", "Archivos de vías VIA-DGC", tituloAvisos, copyRight, MinimoVAS, IdentificaVAS,
                              TextoNoEsVAS);
}
