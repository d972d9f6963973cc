/*
 * Reads, checks and writes the linear-entity list file. LeeELN checks the header against the
 * file's length before allocating anything. It then decodes records 4096 at a time into a separate
 * table and moves that table into the caller's only after every read has succeeded; an all-zero
 * slot stays empty. CodificaELN rebuilds the header from the table's slot count and writes every
 * slot, a never-used one as zeros, so reading its output gives the same slots back. IdentificaELN
 * looks at the signature alone.
 */
#include "streets/ArchivoELN.h"

#include <algorithm>
#include <cstring>

#include "core/base/Binario.h"
#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "platform/Archivos.h"

namespace {

// A text field of a record: up to its first NUL, trailing blanks removed.
std::string Campo(const std::uint8_t* p, std::size_t n) {
    // The field ends at its first NUL or at n; e.g. n = 8 over "AB  " then a NUL gives "AB" once
    // the two blanks go.
    const auto* nul = static_cast<const std::uint8_t*>(std::memchr(p, 0, n));
    std::size_t fin = nul ? static_cast<std::size_t>(nul - p) : n;
    while (fin > 0 && p[fin - 1] == ' ') --fin;
    // Plain ASCII, the usual case, needs no conversion.
    if (std::all_of(p, p + fin, [](std::uint8_t b) { return b < 0x80; }))
        return std::string(reinterpret_cast<const char*>(p), fin);
    return LeeCampoFijo(p, fin);
}

// Little-endian whatever the host: the bytes A4 07 00 C0 give 0xC00007A4, which is FirmaELN.
std::int32_t Entero(const std::uint8_t* p) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                     static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}

void Decodifica(const std::uint8_t* p, TablaElin& tabla, std::size_t i) {
    // A slot of zeros is an empty slot, as the table starts them.
    if (std::all_of(p, p + LongitudRegistroELN, [](std::uint8_t b) { return b == 0; })) return;
    // Offsets 0, 4, 8, 24, 30 and 86 with widths 4, 4, 16, 6, 56 and 10 fill the 96 bytes exactly.
    tabla.PonRegistro(i, Entero(p), Entero(p + 4), Campo(p + 8, 16), Campo(p + 24, 6), Campo(p + 30, 56), Campo(p + 86, 10));
}

[[noreturn]] void NoEsLista(const std::string& ruta) { LanzaError(ErrorNoEsELN, ruta + " No es de Entidades Lineales"); }

}  // namespace

bool IdentificaELN(const std::string& ruta) {
    std::vector<std::uint8_t> d;
    if (!archivos().Lee(ruta, d, CabeceraELN) || d.size() < CabeceraELN) return false;
    return static_cast<std::uint32_t>(Entero(d.data() + 4)) == FirmaELN;
}

void LeeELN(const std::string& ruta, TablaElin& tabla) {
    // Emptied first, so any throw below leaves the caller's table empty.
    tabla.IniciaLista();
    std::unique_ptr<LecturaArchivo> f = archivos().AbreLectura(ruta);
    if (!f) throw ErrorSistema(53, "No se encontró el archivo o no se pudo leer: " + ruta);
    std::uint8_t cab[CabeceraELN];
    if (f->Tamaño() < 8) NoEsLista(ruta);
    if (!f->Lee(cab, std::min<std::uint64_t>(CabeceraELN, f->Tamaño()))) throw ErrorSistema(57, "Error de E/S en el dispositivo");
    if (static_cast<std::uint32_t>(Entero(cab + 4)) != FirmaELN) NoEsLista(ruta);
    if (f->Tamaño() < CabeceraELN) NoEsLista(ruta);
    // The header fields at 8, 12 and 20 are the last used slot, the capacity and the upper bound
    // U; the lower bound at 16 is not read.
    const std::int32_t ultimo = Entero(cab + 8);
    const std::int32_t capacidad = Entero(cab + 12);
    const std::int32_t superior = Entero(cab + 20);
    // The header decides how many records follow; it must fit the file and
    // keep every used slot and the capacity inside the table.
    if (superior < 0 || ultimo < -1 || ultimo >= superior || capacidad < 0 || capacidad > superior - 1)
        NoEsLista(ruta);
    // U + 1 records, counted in 64 bits so U = 2147483647 cannot wrap; e.g. U = 9 gives 10
    // records, 960 bytes, which must all follow the header.
    const std::uint64_t registros = static_cast<std::uint64_t>(superior) + 1;
    if (registros * LongitudRegistroELN > f->Restante()) NoEsLista(ruta);

    // Filled apart and moved in only at the end, so a failed read never leaves a half-read table.
    TablaElin tabla2;
    tabla2.VaciaHuecos(registros);
    tabla2.Reserva(0, registros * 32);
    std::vector<std::uint8_t> bloque;
    constexpr std::uint64_t PorLectura = 4096;
    // Batches of 4096 records, 393216 bytes; 10000 records are read as 4096, 4096 and 1808.
    for (std::uint64_t i = 0; i < registros; i += PorLectura) {
        const std::uint64_t n = std::min(PorLectura, registros - i);
        bloque.resize(n * LongitudRegistroELN);
        if (!f->Lee(bloque.data(), bloque.size())) throw ErrorSistema(57, "Error de E/S en el dispositivo");
        for (std::uint64_t k = 0; k < n; ++k) Decodifica(bloque.data() + k * LongitudRegistroELN, tabla2, i + k);
    }
    tabla = std::move(tabla2);
    // Set after the move, which replaces the whole table.
    tabla.UltimoElin = ultimo;
    tabla.CapacidadElin = capacidad;
}

std::vector<std::uint8_t> CodificaELN(const TablaElin& t) {
    EscritorBinario e;
    const auto n = static_cast<std::int32_t>(t.Huecos());
    // Eight 32-bit fields make the 32-byte header; 10 slots give the bounds 0 and 9 and a block of
    // 960 bytes.
    e.I32(1);
    e.U32(FirmaELN);
    e.I32(t.UltimoElin);
    e.I32(t.CapacidadElin);
    e.I32(0);
    e.I32(n - 1);
    e.I32(static_cast<std::int32_t>(LongitudRegistroELN));
    e.I32(n * static_cast<std::int32_t>(LongitudRegistroELN));
    for (std::size_t i = 0; i < t.Huecos(); ++i) {
        const std::string_view textos[4] = {t.CodigoEje(i), t.Siglas(i), t.NombreVia(i), t.Reserva2(i)};
        // Matches Decodifica, which skips an all-zero slot, so empty slots survive a write
        // followed by a read.
        if (t.Numero(i) == 0 && t.Reserva1(i) == 0 &&
            std::all_of(std::begin(textos), std::end(textos), [](std::string_view x) { return x.empty(); })) {
            e.Ceros(LongitudRegistroELN);
            continue;
        }
        e.I32(t.Numero(i));
        e.I32(t.Reserva1(i));
        e.Texto(textos[0], 16);
        e.Texto(textos[1], 6);
        e.Texto(textos[2], 56);
        e.Texto(textos[3], 10);
    }
    return std::move(e.Datos());
}

bool EscribeELN(const std::string& ruta, const TablaElin& tabla) { return EscribeArchivoSeguro(ruta, CodificaELN(tabla)); }
