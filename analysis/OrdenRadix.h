#pragma once
// Stable sort of a vector by a 64-bit key in linear time (least significant 16 bits
// first; a pass where every key shares its digit is skipped). Items with
// equal keys keep their order.
#include <array>
#include <cstdint>
#include <vector>

template <class Tabla, class Clave>
void OrdenaRadix(Tabla& v, Clave clave) {
    if (v.size() < 2) return;
    Tabla aux(v.size());
    std::vector<std::uint32_t> cuenta(65537);
    for (int paso = 0; paso < 4; ++paso) {
        const int d = 16 * paso;
        std::fill(cuenta.begin(), cuenta.end(), 0u);
        for (const auto& x : v) ++cuenta[((clave(x) >> d) & 0xFFFF) + 1];
        bool trivial = false;
        for (std::size_t c = 1; c < cuenta.size(); ++c)
            if (cuenta[c] == v.size()) trivial = true;
        if (trivial) continue;
        for (std::size_t c = 1; c < cuenta.size(); ++c) cuenta[c] += cuenta[c - 1];
        for (const auto& x : v) aux[cuenta[(clave(x) >> d) & 0xFFFF]++] = x;
        v.swap(aux);
    }
}
