/*
 * Reads and writes fixed text fields in the ANSI code page, and patches a 32-bit value already
 * written.
 */
#include "core/base/Binario.h"

#include "core/base/PaginaCodigos.h"

void EscritorBinario::Texto(std::string_view utf8, std::size_t n) { Bytes(EscribeCampoFijo(utf8, n)); }

void EscritorBinario::PonI32En(std::size_t pos, std::int32_t v) {
    // Closing first makes `datos_.size()` the bytes written, without the room kept past them.
    Cierra();
    if (pos + 4 > datos_.size()) throw std::out_of_range("PonI32En");
    for (int i = 0; i < 4; ++i) datos_[pos + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
}

std::string LectorBinario::Texto(std::size_t n) {
    const std::string_view b = Vista(n);
    return LeeCampoFijo(reinterpret_cast<const std::uint8_t*>(b.data()), b.size());
}
