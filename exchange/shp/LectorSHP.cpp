/*
 * Reads shapefiles of point, polyline and polygon records through their ".shx" index. OpenSHPCat
 * checks and reports both 100-byte headers and turns the index's big-endian word offsets into byte
 * offsets. It then reads each record's kind from the ".shp" to count the kinds present, and keeps
 * the ".shp" open in shp_; the ".shx" is read only during the open. LeerRegistroSHP then fetches a
 * record by its 1-based number through LeeEn, which serves small reads from a cached block of the
 * file. PartesSHP splits a record already read into parts and tolerates unsound part starts.
 */
#include "exchange/shp/LectorSHP.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "exchange/shp/LecturaRellena.h"
#include "platform/Archivos.h"
#include "platform/Sistema.h"

using lectura_shp::DivideAlPar;
using lectura_shp::LeeRellena;

// Points are read straight into the caller's array.
static_assert(sizeof(PuntoSHP) == 16 && std::is_standard_layout_v<PuntoSHP>);

namespace {

constexpr const char* FinLinea = "\r\n";
// The header size of both the ".shp" and the ".shx"; index entries start right after it.
constexpr std::size_t TamañoCabecera = 100;
// Kinds counted at open: 0 .. 39, and one counter for everything else.
constexpr int TiposContados = 40;
// Index entries whose record header is not within the ".shp".
constexpr std::int32_t TipoFueraDeArchivo = -1;
// Block kept in memory while records are read forward, and what a read far
// from it takes instead (so that scattered offsets never read a block each).
constexpr std::size_t Bloque = 64 * 1024;
constexpr std::size_t BloqueSuelto = 512;

// Assembles four bytes little-endian by hand, so the value is the same on any host byte order.
std::int32_t EnteroLE(const std::uint8_t* p) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | p[i];
    return static_cast<std::int32_t>(v);
}

// The same for an eight-byte double, reinterpreted with bit_cast.
double RealLE(const std::uint8_t* p) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return std::bit_cast<double>(v);
}

// A count of 16-bit words doubled into bytes; words of 2^30 and more overflow.
std::int32_t Duplica(std::int32_t palabras) {
    // For example, 50 words give 100 bytes; the negative bound mirrors the positive one.
    if (palabras > 0x3FFFFFFF || palabras < -0x40000000) LanzaDesbordamiento();
    return palabras * 2;
}

// Byte sizes in the report use the regional digit grouping with no decimals.
std::string Agrupado(std::uint64_t v) { return sistema().NumeroRegional(static_cast<double>(v), 0); }

struct Cabecera {
    std::int32_t clave;
    std::int32_t longitud;  // in bytes, never negative
    std::int32_t version;
    std::int32_t tipo;
    std::array<double, 8> caja;  // XMin, YMin, XMax, YMax, ZMin, ZMax, MMin, MMax
};

// Reads the 100-byte header and appends its report lines (size, code, length,
// version, type), each as its value is converted: an overflow leaves the
// lines before it.
Cabecera LeeCabecera(LecturaArchivo& archivo, const char* nombre, std::string& informe) {
    std::uint8_t b[TamañoCabecera];
    // File code big-endian at 0, file length in words big-endian at 24, version and kind
    // little-endian at 28 and 32, and the eight box doubles little-endian from 36.
    LeeRellena(archivo, 0, b, sizeof b);
    Cabecera c{};
    informe += std::string("Tamaño ") + nombre + ":  " + Agrupado(archivo.Tamaño()) + " bytes" + FinLinea + FinLinea;
    c.clave = BigEndianLong(b);
    informe += "Clave:       " + std::to_string(c.clave) + FinLinea;
    c.longitud = Duplica(BigEndianLong(b + 24));
    informe += "SzFile:      " + Agrupado(static_cast<std::uint64_t>(c.longitud)) + " bytes" + FinLinea;
    c.version = EnteroLE(b + 28);
    c.tipo = EnteroLE(b + 32);
    informe += "Versión:     " + std::to_string(c.version) + FinLinea;
    informe += "Tipo:        " + std::to_string(c.tipo) + " - " + NombreTipoSHP(c.tipo) + FinLinea;
    for (int i = 0; i < 8; ++i) c.caja[i] = RealLE(b + 36 + 8 * i);
    return c;
}

// The code and version of a header (false with the error line appended) and
// its length against the file's size (a warning only).
bool CompruebaCabecera(const Cabecera& c, const char* nombre, std::uint64_t tamaño, std::string& informe) {
    // A length that differs from the real size is only reported, because LeeEn bounds every read
    // by the real size anyway.
    if (c.clave != 9994) {
        informe += std::string("Error: Clave ") + nombre + " " + std::to_string(c.clave) + " no es la correcta: 9994.";
        return false;
    }
    if (c.version != 1000) {
        informe += std::string("Error: Versión ") + nombre + " " + std::to_string(c.version) +
                   " no es la correcta: 1000.";
        return false;
    }
    if (static_cast<std::uint64_t>(c.longitud) != tamaño)
        informe += std::string(FinLinea) + "Atención: No coinciden los tamaños " + nombre + " " +
                   std::to_string(tamaño) + " - " + std::to_string(c.longitud) + FinLinea;
    return true;
}

// The three kinds LeerRegistroSHP can decode; other kinds are counted at open, but their records
// are refused.
bool Legible(std::int32_t tipo) { return tipo == TipoPuntoSHP || tipo == TipoLineaSHP || tipo == TipoPoligonoSHP; }

}  // namespace

std::string NombreTipoSHP(std::int32_t tipo) {
    switch (tipo) {
        case 0: return "Null";
        case 1: return "Point";
        case 3: return "PolyLine";
        case 5: return "Polygon";
        case 8: return "MultiPoint";
        case 11: return "PointZ";
        case 13: return "PolyLineZ";
        case 15: return "PolygonZ";
        case 18: return "MultiPointZ";
        case 21: return "PointM";
        case 23: return "PolyLineM";
        case 25: return "PolygonM";
        case 28: return "MultiPointM";
        case 31: return "MultiPatch";
        default: return "¿?";
    }
}

// Unlike the little-endian helpers, this one raises an overflow for a first byte of 128 or more,
// so header and index values never come back negative.
std::int32_t BigEndianLong(const std::uint8_t bytes[4]) {
    if (bytes[0] >= 128) LanzaDesbordamiento();
    return static_cast<std::int32_t>((std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
                                     (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]});
}

// Part sizes come from consecutive starts, and points are trusted only up to both NumPuntos and
// the points held. Worked case: 10 points with starts {0, 12, 5}. Part 1 starts past the points
// and is unsound, while parts 0 and 2 are sound. Going backward, part 2 gets 10-5=5 points and
// part 0 runs up to 5, also 5 points, so the broken part's points go to the part before it.
std::vector<ParteSHP> PartesSHP(const RegistroSHP& r) {
    const std::int64_t puntos = std::min<std::int64_t>(r.NumPuntos, static_cast<std::int64_t>(r.Puntos.size()));
    const std::int64_t guardadas = static_cast<std::int64_t>(r.Partes.size());
    std::vector<ParteSHP> partes(static_cast<std::size_t>(std::max<std::int32_t>(r.NumPartes, 0)));
    // The starts, forward: a sound one lies within the points and does not go
    // back from the sound one before it.
    std::int64_t anterior = 0;
    for (std::size_t p = 0; p < partes.size(); ++p) {
        ParteSHP& q = partes[p];
        q.Parte = static_cast<std::int32_t>(p);
        const auto i = static_cast<std::int64_t>(p);
        // Parts announced beyond the stored starts get start -1 and are never sound.
        q.Primero = i < guardadas ? r.Partes[p] : -1;
        q.Valida = i < guardadas && q.Primero >= anterior && q.Primero < puntos;
        if (q.Valida) anterior = q.Primero;
        // An unsound part keeps this first size; the backward pass replaces it for every sound
        // part.
        const std::int64_t siguiente = i + 1 < r.NumPartes && i + 1 < guardadas ? r.Partes[p + 1] : r.NumPuntos;
        q.N = siguiente - q.Primero;
    }
    // The ends, backward: a sound part runs up to the next sound start.
    std::int64_t fin = puntos;
    for (auto q = partes.rbegin(); q != partes.rend(); ++q) {
        if (!q->Valida) continue;
        q->N = fin - q->Primero;
        fin = q->Primero;
    }
    return partes;
}

LectorSHP::LectorSHP() = default;
LectorSHP::~LectorSHP() = default;

// Drops the open ".shp", the index and the cached block; an empty block at 0 serves no later read.
void LectorSHP::Vacia() {
    abierto_ = false;
    shp_.reset();
    indice_.clear();
    indice_.shrink_to_fit();
    bloque_.clear();
    inicioBloque_ = 0;
}

std::string LectorSHP::CloseSHPCat() {
    const bool estaba = abierto_;
    Vacia();
    return estaba ? "" : "Error: No inicializado.";
}

// Counts every index entry, including those whose record lies outside the ".shp".
std::int32_t LectorSHP::NumRegistrosSHP() const { return abierto_ ? static_cast<std::int32_t>(indice_.size()) : 0; }

bool LectorSHP::LeeEn(std::uint64_t posicion, void* destino, std::size_t n) {
    // A read reaching past the file's end is refused rather than read short.
    if (!shp_ || posicion > shp_->Tamaño() || n > shp_->Tamaño() - posicion) return false;
    if (n == 0) return true;
    // A read wholly inside the cached block is copied from it without touching the file.
    if (posicion >= inicioBloque_ && posicion + n <= inicioBloque_ + bloque_.size()) {
        std::memcpy(destino, bloque_.data() + (posicion - inicioBloque_), n);
        return true;
    }
    // Reads of half a block or more go straight into the caller's buffer and leave the cache as it
    // was.
    if (n >= Bloque / 2) return shp_->Posiciona(posicion) && shp_->Lee(destino, n);
    // Forward from the block (records walked in order) reads a whole block
    // ahead; a jump elsewhere reads a small one.
    const bool adelante = posicion >= inicioBloque_ && posicion < inicioBloque_ + bloque_.size() + Bloque;
    // Worked case: with a 64 KiB block at 0, a 20-byte read at 70,000 is forward and caches 64 KiB
    // from 70,000, or up to the end of the file. A read at 500,000 caches 512 bytes from there.
    const std::size_t quiere = std::max(n, adelante ? Bloque : BloqueSuelto);
    const auto toma = static_cast<std::size_t>(std::min<std::uint64_t>(quiere, shp_->Tamaño() - posicion));
    bloque_.resize(toma);
    inicioBloque_ = posicion;
    // A failed read empties the block, so it can never serve bytes it did not receive.
    if (!(shp_->Posiciona(posicion) && shp_->Lee(bloque_.data(), toma))) {
        bloque_.clear();
        return false;
    }
    std::memcpy(destino, bloque_.data(), n);
    return true;
}

// The file checks come before Vacia, so a path that is not a file, not ".shp", or lacks its ".shx"
// leaves any open file as it was. After Vacia, every failure leaves the reader closed.
bool LectorSHP::OpenSHPCat(const std::string& ruta, std::string& informe) {
    informe.clear();
    const std::string limpia = defGeneral::QuitaBlancos(ruta);
    if (!lectura_shp::CompruebaArchivo(ruta, "Error: SHP no es archivo.", informe)) return false;
    std::string rutaShx;
    // Only the last three characters are compared, lower-cased, so "MAPA.SHP" passes. The ".shx"
    // path swaps those three characters and is resolved by ResuelveSinMayusculas.
    const std::string extension = limpia.size() >= 3 ? defGeneral::Minusculas(limpia.substr(limpia.size() - 3)) : limpia;
    if (extension != "shp") {
        informe = "Error: No es .shp";
        return false;
    }
    rutaShx = ResuelveSinMayusculas(limpia.substr(0, limpia.size() - 3) + "shx");
    if (!defGeneral::ExisteArchivo(rutaShx)) {
        informe = std::string("Error: Archivo SHX no existe:") + FinLinea + rutaShx;
        return false;
    }
    if (!archivos().Estado(rutaShx).EsArchivo()) {
        informe = "Error: SHX no es archivo.";
        return false;
    }
    Vacia();

    try {
        shp_ = archivos().AbreLectura(limpia);
        if (!shp_) lectura_shp::LanzaErrorLectura();
        informe += "Archivo SHP: " + ruta + FinLinea;
        const Cabecera c = LeeCabecera(*shp_, "SHP", informe);
        informe += FinLinea;
        static const char* const nombresCaja[8] = {"XMin:        ", "XMax:        ", "YMin:        ",
                                                   "YMax:        ", "ZMin:        ", "ZMax:        ",
                                                   "MMin:        ", "MMax:        "};
        // The file keeps XMin, YMin, XMax, YMax; the report goes X before Y.
        static const int orden[8] = {0, 2, 1, 3, 4, 5, 6, 7};
        for (int i = 0; i < 8; ++i)
            informe += nombresCaja[i] + defGeneral::FormatoNumero(c.caja[orden[i]], 1, 3) + FinLinea;
        if (!CompruebaCabecera(c, "SHP", shp_->Tamaño(), informe)) {
            Vacia();
            return false;
        }

        const auto shx = archivos().AbreLectura(rutaShx);
        if (!shx) lectura_shp::LanzaErrorLectura();
        informe += std::string(FinLinea) + "Archivo SHX: " + rutaShx + FinLinea;
        const Cabecera x = LeeCabecera(*shx, "SHX", informe);
        if (!CompruebaCabecera(x, "SHX", shx->Tamaño(), informe)) {
            Vacia();
            return false;
        }

        // Each index entry takes 8 bytes after the header; a count beyond a 32-bit record number
        // raises the overflow.
        const std::int64_t cuenta = DivideAlPar(static_cast<std::int64_t>(shx->Tamaño()) - 100, 8);
        if (cuenta > INT32_MAX) LanzaDesbordamiento();
        if (cuenta < 1) {
            Vacia();
            informe += "Error: Número de registros: " + std::to_string(cuenta);
            return false;
        }
        informe += std::string(FinLinea) + "Num.Regs.:   " + std::to_string(cuenta) + FinLinea;

        // The entries in one read; the ones the file lacks at its end read as zeros.
        std::vector<std::uint8_t> entradas(static_cast<std::size_t>(cuenta) * 8);
        LeeRellena(*shx, TamañoCabecera, entradas.data(), entradas.size());
        indice_.resize(static_cast<std::size_t>(cuenta));
        for (std::size_t i = 0; i < indice_.size(); ++i) {
            const std::uint8_t* e = entradas.data() + 8 * i;
            // Each entry holds the record's offset and content length, both in big-endian words.
            // Only the offset is kept, in bytes; the length is converted so that a negative or
            // oversized one still raises the overflow.
            indice_[i].posicion = static_cast<std::uint64_t>(Duplica(BigEndianLong(e)));
            Duplica(BigEndianLong(e + 4));
            indice_[i].tipo = 0;
        }
        entradas = {};

        // One counter per kind 0 to 39, plus a last one for kinds outside that range and for
        // headers outside the file.
        std::array<std::int64_t, TiposContados + 1> contadores{};
        for (Entrada& e : indice_) {
            std::uint8_t tipo[4];
            // The kind sits 8 bytes into the record, after its number and length; when offsets
            // rise in index order, most of these reads come from LeeEn's forward block.
            if (!LeeEn(e.posicion + 8, tipo, 4)) {
                // A record header that is not whole within the file.
                if (e.posicion + 12 <= shp_->Tamaño()) lectura_shp::LanzaErrorLectura();
                e.tipo = TipoFueraDeArchivo;
                ++contadores[TiposContados];
                continue;
            }
            e.tipo = EnteroLE(tipo);
            ++contadores[e.tipo >= 0 && e.tipo < TiposContados ? e.tipo : TiposContados];
        }

        informe += FinLinea;
        bool legible = false;
        std::string noLegibles;
        for (int t = 0; t < TiposContados; ++t) {
            if (contadores[t] == 0) continue;
            informe += "Tipo (Num.): " + NombreTipoSHP(t) + " (" + std::to_string(contadores[t]) + ")." + FinLinea;
            if (Legible(t))
                legible = true;
            else
                noLegibles += NombreTipoSHP(t) + " ";
        }
        if (contadores[TiposContados] > 0)
            informe += "Atención: Tipos Erroneos: " + std::to_string(contadores[TiposContados]) + FinLinea;
        if (!noLegibles.empty()) informe += "Atención: Se encontraron tipos NO legibles: " + noLegibles + FinLinea;
        // The open needs at least one readable kind; unreadable kinds only warn.
        if (!legible) {
            Vacia();
            informe += std::string("Error: No se encontraron tipos legibles.") + FinLinea;
            return false;
        }
        // abierto_ is set last, so every failure above leaves the reader closed.
        abierto_ = true;
        return true;
    } catch (...) {
        Vacia();
        informe += lectura_shp::LineaFallo("OpenSHPCat");
        return false;
    }
}

// A point record is read as one part of one point, from its two doubles at offset 12.
bool LectorSHP::LeerRegistroSHP(std::int32_t n, RegistroSHP& r, std::int32_t& tipo) {
    tipo = 0;
    if (!abierto_ || n < 1 || static_cast<std::size_t>(n) > indice_.size()) return false;
    const Entrada& e = indice_[static_cast<std::size_t>(n) - 1];
    try {
        if (e.tipo == TipoPuntoSHP) {
            std::uint8_t b[16];
            if (!LeeEn(e.posicion + 12, b, sizeof b)) return false;
            const double x = RealLE(b), y = RealLE(b + 8);
            r.XMin = r.XMax = x;
            r.YMin = r.YMax = y;
            r.NumPartes = 1;
            r.NumPuntos = 1;
            r.Partes.assign(1, 0);
            r.Puntos.assign(1, PuntoSHP{x, y});
            tipo = TipoPuntoSHP;
            return true;
        }
        if (e.tipo != TipoLineaSHP && e.tipo != TipoPoligonoSHP) return false;
        tipo = e.tipo;
        std::uint8_t b[40];
        // Polyline and polygon content starts with the 32-byte box, then part and point counts at
        // 44 and 48 from the record's start, then the part starts from 52, followed by the points.
        if (!LeeEn(e.posicion + 12, b, sizeof b)) return false;
        r.XMin = RealLE(b);
        r.YMin = RealLE(b + 8);
        r.XMax = RealLE(b + 16);
        r.YMax = RealLE(b + 24);
        r.NumPartes = EnteroLE(b + 32);
        r.NumPuntos = EnteroLE(b + 36);
        // A line needs at least one part and two points; the counts are checked before anything is
        // sized by them.
        if (r.NumPartes < 1 || r.NumPuntos < 2) return false;
        // The parts and points must fit between the record and the end of
        // the file before anything is sized by them.
        const std::uint64_t partes = static_cast<std::uint64_t>(r.NumPartes);
        const std::uint64_t puntos = static_cast<std::uint64_t>(r.NumPuntos);
        // Worked case: 1 part and 5 points take 52 + 4 + 80 = 136 bytes from the record's start.
        // The sum is 64-bit and cannot wrap for positive 32-bit counts.
        const std::uint64_t ocupa = 52 + 4 * partes + 16 * puntos;
        if (e.posicion > shp_->Tamaño() || ocupa > shp_->Tamaño() - e.posicion) return false;
        r.Partes.resize(partes);
        r.Puntos.resize(puntos);
        // Part starts and points are read raw into the vectors, which relies on the 16-byte
        // PuntoSHP layout checked at the top.
        if (!LeeEn(e.posicion + 52, r.Partes.data(), 4 * partes) ||
            !LeeEn(e.posicion + 52 + 4 * partes, r.Puntos.data(), 16 * puntos)) {
            tipo = 0;
            return false;
        }
        // On a big-endian host the raw little-endian values are turned in place.
        if constexpr (std::endian::native != std::endian::little) {
            for (auto& p : r.Partes) p = EnteroLE(reinterpret_cast<const std::uint8_t*>(&p));
            for (auto& p : r.Puntos) {
                p.X = RealLE(reinterpret_cast<const std::uint8_t*>(&p.X));
                p.Y = RealLE(reinterpret_cast<const std::uint8_t*>(&p.Y));
            }
        }
        return true;
    } catch (...) {
        // Any exception during the read is a refused record for the caller, with kind 0.
        tipo = 0;
        return false;
    }
}

bool IdentificaSHP(const std::string& ruta) {
    std::vector<std::uint8_t> c;
    // A light test of 100 bytes: the big-endian code and the little-endian version only. A code
    // with its top bit set simply fails to match, rather than raising an overflow as BigEndianLong
    // does.
    if (!archivos().Lee(ruta, c, 100) || c.size() < 100) return false;
    const auto le = [&](std::size_t i) {
        return std::uint32_t{c[i]} | std::uint32_t{c[i + 1]} << 8 | std::uint32_t{c[i + 2]} << 16 |
               std::uint32_t{c[i + 3]} << 24;
    };
    const std::uint32_t codigo = std::uint32_t{c[0]} << 24 | std::uint32_t{c[1]} << 16 | std::uint32_t{c[2]} << 8 | c[3];
    return codigo == 9994 && le(28) == 1000;
}
