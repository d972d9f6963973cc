/*
 * Maps symbol numbers to file names and back, and reads user symbol files. LeeArchivoSimbolo loads
 * the whole file and checks the signature and the header counts against the file's size before
 * returning the points. LeeNombreSimbolo reads just the header for the name. Both readers share
 * LeeCabecera, which leaves the reader at byte 8, where N begins.
 */
#include "core/vocabulario/ArchivoSimbolo.h"

#include <cstdio>

#include "core/base/Binario.h"
#include "core/base/PaginaCodigos.h"
#include "platform/Archivos.h"

namespace {
constexpr std::uint32_t FirmaSimbolo = 0xB0000BCDu;
constexpr std::size_t CabeceraSimbolo = 48;
constexpr std::size_t TamañoPuntoSimbolo = 16;
constexpr std::size_t PosicionNombre = 32;
constexpr std::size_t LargoNombre = 16;
// A symbol file is read whole up to this size (about a million points).
constexpr std::uint64_t MaxArchivoSimbolo = 16u << 20;

// The header of a symbol file, when the file holds one with the signature.
bool LeeCabecera(LectorBinario& l) {
    l.I32();  // format version, not checked
    return l.U32() == FirmaSimbolo;
}
}  // namespace

std::string RutaSimboloUsuario(const std::string& carpeta, std::int32_t n) {
    char nombre[32];
    // A negative number or one of more than five figures gives a longer name, which
    // NumeroArchivoSimbolo rejects.
    std::snprintf(nombre, sizeof nombre, "zsm%05d.zsm", static_cast<int>(n));
    return carpeta + nombre;
}

std::int32_t NumeroArchivoSimbolo(const std::string& nombre) {
    // The comparison is case-sensitive, so "ZSM00001.ZSM" gives 0.
    if (nombre.size() != 12 || nombre.compare(0, 3, "zsm") != 0 || nombre.compare(8, 4, ".zsm") != 0) return 0;
    std::int32_t n = 0;
    for (std::size_t i = 3; i < 8; ++i) {
        if (nombre[i] < '0' || nombre[i] > '9') return 0;
        n = n * 10 + (nombre[i] - '0');
    }
    // "zsm00000.zsm" and "zsm40000.zsm" both give 0.
    return n >= 1 && n <= 32767 ? n : 0;
}

bool LeeArchivoSimbolo(const std::string& ruta, std::int32_t& ultimo, std::vector<PuntoSimbolo>& puntos) {
    std::vector<std::uint8_t> datos;
    if (!LeeArchivoCompleto(ruta, datos, MaxArchivoSimbolo) || datos.size() < CabeceraSimbolo) return false;
    try {
        LectorBinario l(datos);
        if (!LeeCabecera(l)) return false;
        const std::int32_t n = l.I32();
        l.I32();  // U - 1
        l.I32();  // lowest index
        const std::int32_t u = l.I32();
        // The counts of the header are checked against the file before use.
        if (u < 0 || n < -1 || n > u) return false;
        const std::uint64_t registros = static_cast<std::uint64_t>(u) + 1;
        // Dividing the size avoids multiplying U. A file of 48 + 160 bytes holds 10 records, so U
        // can be at most 9.
        if ((datos.size() - CabeceraSimbolo) / TamañoPuntoSimbolo < registros) return false;
        std::vector<PuntoSimbolo> leidos(static_cast<std::size_t>(registros));
        // The records start past the header, which skips the name.
        l.Posiciona(CabeceraSimbolo);
        for (auto& p : leidos) {
            p.X = l.F64();
            p.Y = l.F64();
        }
        // The outputs are written only when every check has passed.
        ultimo = n;
        puntos = std::move(leidos);
        return true;
    } catch (const ErrorLectura&) {
        return false;
    }
}

bool LeeNombreSimbolo(const std::string& ruta, std::string& nombre) {
    std::vector<std::uint8_t> datos;
    if (!archivos().Lee(ruta, datos, CabeceraSimbolo) || datos.size() < CabeceraSimbolo) return false;
    LectorBinario l(datos);
    if (!LeeCabecera(l)) return false;
    // The 16 bytes are converted from ANSI as they stand, with any padding kept.
    nombre = AnsiAUtf8(std::string_view(reinterpret_cast<const char*>(datos.data() + PosicionNombre), LargoNombre));
    return true;
}
