/*
 * Reads and writes the 32-byte header of the shared list format. Offset 4 holds the check value, 8
 * the last record used, 12 the growth mark and 20 the upper bound; the other words are written but
 * never read back.
 */
#include "raster/ListaRegistros.h"

#include <cstring>

namespace {
// Reads in host byte order; the files are little-endian.
std::int32_t Entero(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return static_cast<std::int32_t>(v);
}
}  // namespace

bool IdentificaListaRegistros(const std::string& ruta, std::uint32_t firma) {
    const auto lectura = archivos().AbreLectura(ruta);
    std::uint8_t c[CabeceraListaRegistros];
    if (!lectura || !lectura->Lee(c, sizeof c)) return false;
    return static_cast<std::uint32_t>(Entero(c + 4)) == firma;
}

bool LeeCabeceraListaRegistros(LecturaArchivo& lectura, std::uint32_t firma, std::size_t longitudRegistro,
                               std::int32_t& ultimo, std::int32_t& limite, std::uint64_t& registros) {
    std::uint8_t c[CabeceraListaRegistros];
    if (!lectura.Lee(c, sizeof c) || static_cast<std::uint32_t>(Entero(c + 4)) != firma) return false;
    ultimo = Entero(c + 8);
    limite = Entero(c + 12);
    const std::int32_t superior = Entero(c + 20);
    if (superior < 0 || ultimo < -1 || ultimo > superior) return false;
    // Example: an upper bound of 63 gives 64 records, which at 80 bytes each need 5120 bytes left
    // after the header.
    registros = static_cast<std::uint64_t>(superior) + 1;
    return registros * longitudRegistro <= lectura.Restante();
}

void EscribeCabeceraListaRegistros(EscritorBinario& e, std::uint32_t firma, std::int32_t ultimo, std::int32_t limite,
                                   std::size_t registros, std::size_t longitudRegistro) {
    const auto n = static_cast<std::uint32_t>(registros);
    // The eight words in file order: 1, check value, last used, mark, 0, upper bound, record size,
    // total bytes of the records.
    for (std::int32_t v : {1, static_cast<std::int32_t>(firma), ultimo, limite, 0, static_cast<std::int32_t>(n) - 1,
                           static_cast<std::int32_t>(longitudRegistro),
                           static_cast<std::int32_t>(n * static_cast<std::uint32_t>(longitudRegistro))})
        e.I32(v);
}
