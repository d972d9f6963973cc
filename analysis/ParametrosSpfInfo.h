#pragma once
// The settings of the graphic surface report, as the settings dialog keeps
// them: the level drawn (-1 all), the mark size (1, 2 or 4), whether
// pseudonodes are marked and whether the cartography is hidden, and the
// levels offered. The dialog shows and changes these; nothing is computed.
#include <cstdint>
#include <string>
#include <vector>

class ParametrosSpfInfo {
public:
    // The settings received; the level -1 when negative, at most 10000
    // levels (the first ones).
    void Inicio(std::int16_t nivel, std::int16_t taMarca, bool pseudo, bool oCarto, std::int32_t nNiveles,
                const std::vector<std::int16_t>& niveles);
    // What the dialog does on load: a mark size other than 1 and 2 becomes 4.
    void Carga();
    void Final(std::int16_t& nivel, std::int16_t& taMarca, bool& pseudo, bool& oCarto) const;

    // Rows of the level list: "(Todos los Niveles)" (-1), then "Nivel " and
    // each level, in the order received.
    struct Fila {
        std::string Texto;
        std::int32_t Dato;
    };
    std::vector<Fila> Filas() const;
    // The first row whose level is the one to draw; -1 when none is.
    int FilaElegida() const;

    std::int16_t Nivel = -1;
    std::int16_t TaMarca = 1;
    bool Pseudo = false;
    bool OCarto = false;
    std::vector<std::int16_t> Niveles;
};
