/*
 * Turns a caught failure into report text, allocation failures named apart.
 */
#include "core/calculo/PasoCalculo.h"

#include <new>

std::string TextoFallo(const std::exception& e) {
    if (dynamic_cast<const std::bad_alloc*>(&e)) return "Memoria insuficiente";
    return e.what();
}
