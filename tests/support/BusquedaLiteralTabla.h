#pragma once
// The code table's look-ups as their rules state them, walking the slots in
// order: the oracle of the table's indexed look-ups in tests and benchmarks.
#include <string>

#include "exchange/tablas/TablaTBF.h"

inline std::string InfoLiteral(const TablaTBF& t, const std::string& interno) {
    const std::string k(RecortaBlancos(interno));
    if (k.empty()) return {};
    for (std::int32_t i = 0; i <= t.UltimoIndice(); ++i)
        if (t.Registro(i).CodigoInterno() == k && !t.Registro(i).Externo().empty())
            return t.Registro(i).CodigoExterno();
    return {};
}

inline std::string ExtLiteral(const TablaTBF& t, const std::string& externo, std::int32_t orden) {
    if (orden < 1) orden = 1;
    const std::string k(RecortaBlancos(externo));
    if (k.empty() || orden > t.UltimoIndice() + 1) return {};
    std::int32_t n = 0;
    for (std::int32_t i = 0; i <= t.UltimoIndice(); ++i)
        if (t.Registro(i).CodigoExterno() == k && !t.Registro(i).Interno().empty() && ++n == orden)
            return t.Registro(i).CodigoInterno();
    return {};
}
