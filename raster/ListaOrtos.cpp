/*
 * Reads, writes and searches orthophoto lists. A record holds the eight corners as doubles in
 * bytes 0 to 63, in the order of Esquinas, and the name in bytes 64 to 79. Lee checks the header
 * through LeeCabeceraListaRegistros and builds every slot in a local vector. Only then does it
 * replace Registros, UltimoOrto and LimiteOrtos, so a failure leaves the list untouched. Guarda
 * builds the whole file in memory before handing it to EscribeArchivoSeguro, and the lookups scan
 * slots 0 to UltimoOrto, skipping any that EnUso rejects.
 */
#include "raster/ListaOrtos.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "core/base/Binario.h"
#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Archivos.h"
#include "raster/ListaRegistros.h"

namespace {

constexpr std::int32_t ErrorNoEsLista = 55951;
constexpr std::int32_t ErrorAcceso = 75;
// The growth mark starts two below this count, as for every list that shares the header.
constexpr std::int32_t SlotsIniciales = 64;

// An empty name marks a slot never used, while a deleted slot keeps 16 blanks. Both give an empty
// Nombre, but Guarda writes zeros for one and blanks for the other, and LeeNombre restores the
// difference.
RegOrtofoto Libre() {
    RegOrtofoto r;
    r.Ortofoto.clear();
    return r;
}

[[noreturn]] void NoEsLista(const std::string& ruta) {
    LanzaError(ErrorNoEsLista, ruta + " No es de Referencias de Ortofotos");
}

// Copies the bytes in host order; the files are little-endian.
double Doble(const std::uint8_t* p) {
    double v;
    std::memcpy(&v, p, 8);
    return v;
}

// The name field: 16 zero bytes are a slot never used (an empty name); other
// zero bytes read as blanks.
std::string LeeNombre(const std::uint8_t* p) {
    // Only 16 zero bytes mean a slot never used. A name that mixes zeros and text keeps its text,
    // with the zeros turned to blanks, and is then converted from the single-byte code page to
    // UTF-8.
    if (std::all_of(p, p + 16, [](std::uint8_t b) { return b == 0; })) return {};
    std::string bytes(reinterpret_cast<const char*>(p), 16);
    std::replace(bytes.begin(), bytes.end(), '\0', ' ');
    return AnsiAUtf8(bytes);
}

// Trimmed capitals, applied to both sides of Busca so that letter case is ignored.
std::string Mayusculas(std::string_view t) { return defGeneral::Mayusculas(defGeneral::QuitaBlancos(t)); }

}  // namespace

void RegOrtofoto::FijaEsquinas(const std::array<double, 8>& v) {
    XNO = v[0], YNO = v[1], XNE = v[2], YNE = v[3], XSE = v[4], YSE = v[5], XSO = v[6], YSO = v[7];
}

std::string RegOrtofoto::Nombre() const { return defGeneral::QuitaBlancos(Ortofoto); }

std::string TextoEsquina(double v) {
    // Three decimals fit any value below 1e305; beyond, and for NaN, the
    // shortest text that reads back as the same number.
    if (std::isfinite(v) && std::fabs(v) < 1e300) return defGeneral::FormatoNumero(v, 1, 3);
    // Handled apart so NaN prints as "NaN"; below, to_chars gives the shortest text that reads
    // back to the same value, and infinities print as "inf".
    if (std::isnan(v)) return "NaN";
    char b[64];
    const auto r = std::to_chars(b, b + sizeof b, v);
    return std::string(b, r.ptr);
}

std::string TextoEsquina(double v, int ancho) {
    std::string t = TextoEsquina(v);
    // Only pads: a text longer than `ancho` is kept whole.
    if (static_cast<int>(t.size()) < ancho) t.insert(0, static_cast<std::size_t>(ancho) - t.size(), ' ');
    return t;
}

bool IdentificaORT(const std::string& ruta) { return IdentificaListaRegistros(ruta, FirmaListaOrtos); }

void ListaOrtos::NuevaListaOrtos() {
    UltimoOrto = -1;
    LimiteOrtos = SlotsIniciales - 2;
    // Replaces every slot, including any beyond 64 left by an earlier list.
    Registros.assign(SlotsIniciales, Libre());
}

void ListaOrtos::AmpliaListaOrtos() { CreceListaRegistros(Registros, UltimoOrto, LimiteOrtos, Libre()); }

bool ListaOrtos::EnUso(std::int32_t i) const {
    // Because of the size check, an index past the stored slots counts as not in use instead of
    // being read.
    return i >= 0 && i <= UltimoOrto && static_cast<std::size_t>(i) < Registros.size() &&
           !Registros[static_cast<std::size_t>(i)].Nombre().empty();
}

std::int32_t ListaOrtos::SiguienteOrto(std::int32_t a) const {
    // Example: with slots 2 and 5 named, a = 5 finds nothing after it and wraps to 2; a = -3
    // starts the search at 0.
    for (std::int32_t i = std::max(a + 1, 0); i <= UltimoOrto; ++i)
        if (EnUso(i)) return i;
    for (std::int32_t i = 0; i <= UltimoOrto; ++i)
        if (EnUso(i)) return i;
    return -1;
}

std::int32_t ListaOrtos::NumeroUsados() const {
    std::int32_t n = 0;
    for (std::int32_t i = 0; i <= UltimoOrto; ++i) n += EnUso(i) ? 1 : 0;
    return n;
}

std::vector<RegOrtofoto> ListaOrtos::LeerListaOrtos(std::int32_t& n) const {
    std::vector<RegOrtofoto> salida;
    for (std::int32_t i = 0; i <= UltimoOrto; ++i)
        if (EnUso(i)) salida.push_back(Registros[static_cast<std::size_t>(i)]);
    n = static_cast<std::int32_t>(salida.size());
    // Two spare records with empty names follow the copies.
    salida.resize(salida.size() + 2, Libre());
    return salida;
}

std::int32_t ListaOrtos::IndiceNombre(const std::string& nombre, std::int32_t excluido) const {
    const std::string buscado = defGeneral::QuitaBlancos(nombre);
    for (std::int32_t i = 0; i <= UltimoOrto; ++i)
        if (i != excluido && EnUso(i) && Registros[static_cast<std::size_t>(i)].Nombre() == buscado) return i;
    return -1;
}

std::int32_t ListaOrtos::Busca(std::string_view texto, std::int32_t despues) const {
    const std::string buscado = Mayusculas(texto);
    // Unlike SiguienteOrto there is no wrap; an empty text matches the first named slot after
    // `despues`.
    for (std::int32_t i = std::max(despues + 1, 0); i <= UltimoOrto; ++i)
        if (EnUso(i) && Mayusculas(Registros[static_cast<std::size_t>(i)].Ortofoto).find(buscado) != std::string::npos)
            return i;
    return -1;
}

void ListaOrtos::Lee(const std::string& ruta) {
    const auto lectura = archivos().AbreLectura(ruta);
    if (!lectura) throw ErrorSistema(ErrorAcceso, "Error de acceso a la ruta o el archivo: " + ruta);
    std::int32_t ultimo = 0, limite = 0;
    std::uint64_t slots = 0;
    if (!LeeCabeceraListaRegistros(*lectura, FirmaListaOrtos, LongitudRegOrtofoto, ultimo, limite, slots))
        NoEsLista(ruta);
    // Sized only after the header proved that slots × 80 bytes remain in the file.
    std::vector<std::uint8_t> bytes(slots * LongitudRegOrtofoto);
    if (!lectura->Lee(bytes.data(), bytes.size())) NoEsLista(ruta);
    std::vector<RegOrtofoto> registros(slots);
    for (std::size_t i = 0; i < slots; ++i) {
        const std::uint8_t* p = bytes.data() + i * LongitudRegOrtofoto;
        std::array<double, 8> v;
        for (std::size_t k = 0; k < 8; ++k) v[k] = Doble(p + 8 * k);
        registros[i].FijaEsquinas(v);
        registros[i].Ortofoto = LeeNombre(p + 64);
    }
    // Committed only after every slot has been read.
    Registros = std::move(registros);
    UltimoOrto = ultimo;
    LimiteOrtos = limite;
    Modificado = false;
}

void ListaOrtos::Guarda(const std::string& ruta) {
    EscritorBinario e;
    // The upper bound written comes from Registros.size(), so the spare slots beyond UltimoOrto
    // are saved too.
    EscribeCabeceraListaRegistros(e, FirmaListaOrtos, UltimoOrto, LimiteOrtos, Registros.size(), LongitudRegOrtofoto);
    for (const RegOrtofoto& r : Registros) {
        for (double v : r.Esquinas()) e.F64(v);
        // Zero bytes keep a never-used slot apart from a deleted one when the file is read back.
        if (r.Ortofoto.empty())
            e.Ceros(16);
        else
            e.Bytes(EscribeCampoFijo(r.Ortofoto, 16));
    }
    if (!EscribeArchivoSeguro(ruta, e.Datos()))
        throw ErrorSistema(ErrorAcceso, "Error de acceso a la ruta o el archivo: " + ruta + " (frmOrtos.GuardarORT)");
    Modificado = false;
}
