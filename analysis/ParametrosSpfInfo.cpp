/*
 * Keeps the report settings between the dialog's load and close. Inicio takes the caller's values,
 * Carga normalises them as the dialog opens, and Final hands them back. Filas builds the level
 * list and FilaElegida finds the row of the current level.
 */
#include "analysis/ParametrosSpfInfo.h"

#include <algorithm>
#include <cmath>

#include "core/base/defGeneral.h"

void ParametrosSpfInfo::Inicio(std::int16_t nivel, std::int16_t taMarca, bool pseudo, bool oCarto,
                               std::int32_t nNiveles, const std::vector<std::int16_t>& niveles) {
    Nivel = nivel < 0 ? std::int16_t(-1) : nivel;
    TaMarca = taMarca;
    Pseudo = pseudo;
    OCarto = oCarto;
    // The count is the smaller of nNiveles and the vector's size, kept within 0..10000, so a
    // negative or large count never reads past niveles; nNiveles 12 with 5 levels copies 5.
    const auto n = static_cast<std::size_t>(std::clamp<std::int64_t>(
        std::min<std::int64_t>(nNiveles, static_cast<std::int64_t>(niveles.size())), 0, 10000));
    Niveles.assign(niveles.begin(), niveles.begin() + static_cast<std::ptrdiff_t>(n));
}

void ParametrosSpfInfo::Carga() {
    if (TaMarca != 1 && TaMarca != 2) TaMarca = 4;
    if (Nivel < 0) Nivel = -1;
}

void ParametrosSpfInfo::Final(std::int16_t& nivel, std::int16_t& taMarca, bool& pseudo, bool& oCarto) const {
    nivel = Nivel;
    taMarca = TaMarca;
    pseudo = Pseudo;
    oCarto = OCarto;
}

std::vector<ParametrosSpfInfo::Fila> ParametrosSpfInfo::Filas() const {
    std::vector<Fila> f{{"(Todos los Niveles)", -1}};
    for (const std::int16_t n : Niveles) {
        const std::string texto = defGeneral::FormatoNumero(n, 1, 0);
        // Dato is parsed back from the caption's number rather than taken from n, so a row's value
        // is the one its text shows.
        f.push_back({"Nivel " + texto, static_cast<std::int32_t>(std::lround(defGeneral::ValNum(texto)))});
    }
    return f;
}

int ParametrosSpfInfo::FilaElegida() const {
    const auto f = Filas();
    for (std::size_t i = 0; i < f.size(); ++i)
        if (f[i].Dato == Nivel) return static_cast<int>(i);
    return -1;
}
