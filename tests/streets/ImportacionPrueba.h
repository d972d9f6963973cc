#pragma once
// What the import tests share: records joined with their ends, the live
// entries of a table and an entry as the imports store it.
#include <string>
#include <vector>

#include "streets/RegElin.h"
#include "streets/ReglasElin.h"

inline std::string Une(const std::vector<std::string>& registros, const char* fin) {
    std::string s;
    for (const std::string& r : registros) s += r + fin;
    return s;
}

inline std::vector<RegElin> Vivos(const TablaElin& t) {
    std::vector<RegElin> v;
    for (std::int32_t i = 0; i <= t.UltimoElin; ++i)
        if (t.Registro(static_cast<std::size_t>(i)).Vivo()) v.push_back(t.Registro(static_cast<std::size_t>(i)));
    return v;
}

inline RegElin E(std::int32_t n, const char* s, const char* v, const char* c) { return EntradaElin(n, s, v, c); }
