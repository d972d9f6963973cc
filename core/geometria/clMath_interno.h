#pragma once
// Checks shared by the clMath operations that take point lists.
#include <cmath>
#include <cstdint>
#include <span>

namespace clMathInterno {

inline bool Finito(double v) { return std::isfinite(v); }

template <class Punto>
bool PuntoFinito(const Punto& p) {
    if constexpr (requires { p.Z; }) {
        return std::isfinite(static_cast<double>(p.X)) && std::isfinite(static_cast<double>(p.Y)) &&
               std::isfinite(static_cast<double>(p.Z));
    } else {
        return std::isfinite(static_cast<double>(p.X)) && std::isfinite(static_cast<double>(p.Y));
    }
}

// True when the list holds at least n points and the first n are finite.
// A negative count is left to each operation's own "too few points" rule.
template <class Punto>
bool ListaUtilizable(std::int32_t n, std::span<const Punto> lista) {
    if (n <= 0) return true;
    if (static_cast<std::size_t>(n) > lista.size()) return false;
    for (std::int32_t i = 0; i < n; ++i)
        if (!PuntoFinito(lista[i])) return false;
    return true;
}

}  // namespace clMathInterno
