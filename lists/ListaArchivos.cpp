/*
 * Reads and writes lists of graphic files. A 32-byte header is followed by 160-byte slots, copied
 * straight between the file and the slot vector of ListaArchivos. The list keeps its last used
 * index and growth threshold; IniciaLista and AmpliaLista keep the slot count at the threshold
 * plus two. Text fields are stored in Windows-1252 and handed out as UTF-8. Search keys are built
 * in Windows-1252 capitals through a table built once, so Busca compares bytes with letter case
 * aside.
 */
#include "lists/ListaArchivos.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Archivos.h"

// Header fields and slots are copied as raw memory, so the file's little-endian integers need a
// little-endian host.
static_assert(std::endian::native == std::endian::little,
              "slots are read and written as they lie in memory");

namespace {

constexpr std::int32_t ErrorNoEsLista = 55951;
constexpr std::int32_t ErrorAcceso = 75;
constexpr std::int32_t SlotsIniciales = 64;
constexpr std::int32_t Crecimiento = 64;


// The fit is checked before anything is written, so a text that does not fit leaves the field
// unchanged.
template <std::size_t N>
bool Fija(std::array<char, N>& campo, std::string_view utf8) {
    if (!CabeEnCampoAnsi(utf8, N)) return false;
    const std::string ansi = EscribeCampoFijo(utf8, N);
    std::memcpy(campo.data(), ansi.data(), N);
    return true;
}

[[noreturn]] void NoEsLista(const std::string& ruta) {
    LanzaError(ErrorNoEsLista, ruta + " No es Lista de Archivos Gráficos Selvatro (.slv)");
}

// The fields are in file order, and the assertion rules out padding. Lee uses Firma,
// UltimoRegistro, Capacidad and UltimoIndice; Guarda writes them all.
struct Cabecera {
    std::int32_t Version;
    std::uint32_t Firma;
    std::int32_t UltimoRegistro;
    std::int32_t Capacidad;
    std::int32_t PrimerIndice;
    std::int32_t UltimoIndice;
    std::int32_t LongitudRegistro;
    std::int32_t BytesRegistros;
};
static_assert(sizeof(Cabecera) == CabeceraListaArchivos);

// Upper case of every Windows-1252 byte, as the letters pair up in Latin-1.
const std::array<char, 256>& MayusculasAnsi() {
    // Each byte is decoded, put in capitals by defGeneral::Mayusculas and encoded back. A byte
    // stays as it is when its capital is not one character, or not one this code page has.
    static const std::array<char, 256> tabla = [] {
        std::array<char, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const std::u32string m = DecodificaUtf8(defGeneral::Mayusculas(CodificaUtf8(CaracterAnsi(b))));
            const int codigo = m.size() == 1 ? CodigoAnsi(m[0]) : -1;
            t[b] = static_cast<char>(codigo >= 0 ? codigo : b);
        }
        return t;
    }();
    return tabla;
}

template <std::size_t N>
std::string_view Recortado(const std::array<char, N>& campo) {
    std::size_t ini = 0;
    std::size_t fin = N;
    while (fin > 0 && (campo[fin - 1] == ' ' || campo[fin - 1] == '\0')) --fin;
    while (ini < fin && campo[ini] == ' ') ++ini;
    return std::string_view(campo.data() + ini, fin - ini);
}

// The key of a slot in Windows-1252 capitals, built into `clave`.
void ClaveAnsi(const RegListaArchivos& r, std::int32_t tipo, std::string& clave) {
    clave.assign(Recortado(r.Archivo));
    if (tipo == ListaUrbana) {
        clave += "____";
        clave += Recortado(r.Plano);
    } else if (tipo == ListaRustica) {
        for (std::int32_t v : {r.Poligono, r.ZonaConcentracion, r.EntidadMenor}) {
            clave += "____";
            clave += std::to_string(v);
        }
    }
    const auto& mayusculas = MayusculasAnsi();
    for (char& c : clave) c = mayusculas[static_cast<unsigned char>(c)];
}

// The low byte holds the list type: 0xD0000E03 is urban and passes.
bool FirmaValida(std::uint32_t firma) { return (firma & 0xFFFFFF00u) == FirmaListaArchivos; }

}  // namespace

std::string RegListaArchivos::NombreArchivo() const { return AnsiAUtf8(Recortado(Archivo)); }
std::string RegListaArchivos::TextoPlano() const { return AnsiAUtf8(Recortado(Plano)); }

bool RegListaArchivos::Vacio() const {
    return std::all_of(Archivo.begin(), Archivo.end(), [](char c) { return c == ' ' || c == '\0'; });
}

bool RegListaArchivos::FijaArchivo(std::string_view utf8) { return Fija(Archivo, utf8); }
bool RegListaArchivos::FijaPlano(std::string_view utf8) { return Fija(Plano, utf8); }

// Characters are counted, not UTF-8 bytes, since each Windows-1252 character is one byte: "Ñ" is
// two bytes in UTF-8 and one in the field.
bool CabeEnCampoAnsi(std::string_view utf8, std::size_t n) {
    const std::u32string caracteres = DecodificaUtf8(utf8);
    if (caracteres.size() > n) return false;
    return std::all_of(caracteres.begin(), caracteres.end(), [](char32_t c) { return CodigoAnsi(c) >= 0; });
}

std::string NombreTipoLista(std::int32_t tipo) {
    switch (tipo) {
        case ListaSimple: return "sólo lista de archivos .slv";
        case ListaUrbana: return "lista de archivos .slv para FICC-Urbana";
        case ListaRustica: return "lista de archivos .slv para FICC-Rústica";
        default: return "lista desconocida";
    }
}

std::string ClaveBusqueda(const RegListaArchivos& r, std::int32_t tipo) {
    std::string clave;
    ClaveAnsi(r, tipo, clave);
    return AnsiAUtf8(clave);
}

// Only the header is read; unlike Lee, the counts are not checked. A file that cannot be opened or
// is shorter than 32 bytes gives false.
bool IdentificaLAG(const std::string& ruta) {
    const auto lectura = archivos().AbreLectura(ruta);
    Cabecera c{};
    if (!lectura || !lectura->Lee(&c, sizeof c)) return false;
    return FirmaValida(c.Firma);
}

void ListaArchivos::IniciaLista() {
    UltimoRegistro = -1;
    // With 64 slots the threshold is 62, so the upper index 63 is Capacidad + 1.
    Capacidad = SlotsIniciales - 2;
    Registros.assign(SlotsIniciales, RegListaArchivos{});
}

// From a new list, the 63rd entry brings UltimoRegistro to 62, which reaches the threshold.
// Capacidad becomes 126 and the slots become 128.
void ListaArchivos::AmpliaLista() {
    ++UltimoRegistro;
    const auto usado = static_cast<std::size_t>(UltimoRegistro) + 1;
    if (UltimoRegistro >= Capacidad) {
        Capacidad += Crecimiento;
        // A threshold read from a file may be negative: never fewer slots than used.
        const std::int64_t slots = static_cast<std::int64_t>(Capacidad) + 2;
        Registros.resize(std::max(static_cast<std::size_t>(std::max<std::int64_t>(slots, 0)), usado));
    } else if (Registros.size() < usado) {
        // A file may set its threshold past its slots: room is made all the same.
        Registros.resize(usado + Crecimiento);
    }
}

// Used slots 2 and 5: d = 2 gives 5, d = 5 wraps to 2, and d = -1 gives 2. When only d is used,
// the second loop returns d itself.
std::int32_t ListaArchivos::SiguienteRegistro(std::int32_t d) const {
    const std::int32_t ultimo = std::min<std::int32_t>(UltimoRegistro, static_cast<std::int32_t>(Registros.size()) - 1);
    for (std::int32_t i = std::max(d + 1, 0); i <= ultimo; ++i)
        if (!Registros[i].Vacio()) return i;
    for (std::int32_t i = 0; i <= ultimo; ++i)
        if (!Registros[i].Vacio()) return i;
    return -1;
}

std::int32_t ListaArchivos::NumeroUsados() const {
    const std::int32_t ultimo = std::min<std::int32_t>(UltimoRegistro, static_cast<std::int32_t>(Registros.size()) - 1);
    std::int32_t n = 0;
    for (std::int32_t i = 0; i <= ultimo; ++i) n += Registros[i].Vacio() ? 0 : 1;
    return n;
}

std::vector<RegListaArchivos> ListaArchivos::LeerListaArchivos(std::int32_t& n) const {
    n = NumeroUsados();
    std::vector<RegListaArchivos> salida;
    salida.reserve(static_cast<std::size_t>(n) + 2);
    for (std::int32_t i = 0; i <= UltimoRegistro && i < static_cast<std::int32_t>(Registros.size()); ++i)
        if (!Registros[i].Vacio()) salida.push_back(Registros[i]);
    // The two extra entries are default, blank slots.
    salida.resize(static_cast<std::size_t>(n) + 2);
    return salida;
}

std::int32_t ListaArchivos::Busca(std::string_view texto, std::int32_t despues) const {
    // The text in Windows-1252 capitals; one with a character that code page
    // lacks is in no key.
    if (!CabeEnCampoAnsi(texto, texto.size())) return -1;
    std::string buscado = Utf8AAnsi(texto);
    const auto& mayusculas = MayusculasAnsi();
    for (char& c : buscado) c = mayusculas[static_cast<unsigned char>(c)];
    const std::int32_t ultimo = std::min<std::int32_t>(UltimoRegistro, static_cast<std::int32_t>(Registros.size()) - 1);
    std::string clave;
    for (std::int32_t i = std::max(despues + 1, 0); i <= ultimo; ++i) {
        if (Registros[i].Vacio()) continue;
        ClaveAnsi(Registros[i], TipoLista, clave);
        // An empty text matches the first used slot after despues.
        if (clave.find(buscado) != std::string::npos) return i;
    }
    return -1;
}

void ListaArchivos::Lee(const std::string& ruta) {
    const auto lectura = archivos().AbreLectura(ruta);
    if (!lectura) throw ErrorSistema(ErrorAcceso, "Error de acceso a la ruta o el archivo: " + ruta);
    Cabecera c{};
    if (!lectura->Lee(&c, sizeof c) || !FirmaValida(c.Firma)) NoEsLista(ruta);
    // The counts are checked against the file before any slot is made: the
    // last used slot within the stored ones, no negative index but an empty
    // list's -1, and every stored slot inside the file.
    if (c.UltimoIndice < 0 || c.UltimoRegistro < -1 || c.UltimoRegistro > c.UltimoIndice) NoEsLista(ruta);
    // The 64-bit product cannot overflow, and checking it against the bytes left rejects a huge
    // index before any vector is allocated.
    const std::uint64_t slots = static_cast<std::uint64_t>(c.UltimoIndice) + 1;
    if (slots * LongitudRegListaArchivos > lectura->Restante()) NoEsLista(ruta);
    std::vector<RegListaArchivos> registros(slots);
    if (!lectura->Lee(registros.data(), registros.size() * sizeof(RegListaArchivos))) NoEsLista(ruta);
    const std::int32_t tipo = static_cast<std::int32_t>(c.Firma & 0xFFu);
    // An unknown type is read as a simple list. Capacidad is taken as stored, even if negative;
    // AmpliaLista copes with it.
    TipoLista = (tipo == ListaUrbana || tipo == ListaRustica) ? tipo : ListaSimple;
    // The list is touched only after every check and read has passed.
    UltimoRegistro = c.UltimoRegistro;
    Capacidad = c.Capacidad;
    Registros = std::move(registros);
    Modificado = false;
}

void ListaArchivos::Guarda(const std::string& ruta) {
    const auto slots = static_cast<std::int32_t>(Registros.size());
    // Version 1 and first index 0 are always written, and the upper index is the slot count less
    // one. The type goes into the signature's low byte.
    const Cabecera c{1,
                     FirmaListaArchivos | static_cast<std::uint32_t>(TipoLista & 0xFF),
                     UltimoRegistro,
                     Capacidad,
                     0,
                     slots - 1,
                     LongitudRegListaArchivos,
                     static_cast<std::int32_t>(static_cast<std::uint32_t>(slots) * LongitudRegListaArchivos)};
    const PartesArchivo partes{
        {reinterpret_cast<const std::uint8_t*>(&c), sizeof c},
        {reinterpret_cast<const std::uint8_t*>(Registros.data()), Registros.size() * sizeof(RegListaArchivos)}};
    if (!EscribeArchivoSeguro(ruta, partes))
        throw ErrorSistema(ErrorAcceso,
                           "Error de acceso a la ruta o el archivo: " + ruta + " (frmArchivos.GuardarLAG)");
    Modificado = false;
}
