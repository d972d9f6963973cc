#pragma once
// ComandoGraf, one command of the graphic window: every menu command, key,
// double click and pointer button reaches the window's dispatcher as one of
// these. Codes in use are negative; a number not needed is the undefined
// coordinate and a text not needed is empty.
#include <cstdint>
#include <string>

#include "core/base/CoordenadaIndefinida.h"

struct ComandoGraf {
    std::int16_t Codigo = -999;
    std::int16_t Boton = 0;  // a flag or small value; True is -1
    double X = CoordenadaIndefinida;
    double Y = CoordenadaIndefinida;
    std::string Texto{};

    bool operator==(const ComandoGraf&) const = default;
};
