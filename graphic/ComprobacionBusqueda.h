#pragma once
// The checks of the search dialog before it hands a search over: a text is
// needed, and a linear-entity number must lie between 0 and 999999999 (0
// is searched as the main entity, and the user is told so).
#include <cstdint>
#include <string>

namespace ComprobacionBusqueda {

enum class Resultado {
    Valida,       // hand it over
    ValidaAviso,  // hand it over after the information message
    Invalida,     // message, and the dialog stays open
};

// Place code of a linear-entity (or street code) search.
constexpr std::int16_t LugarEntidadLineal = 7;

// The result and, when there is one, the message to show.
Resultado Comprueba(const std::string& texto, std::int16_t lugar, std::string& mensaje);

}  // namespace ComprobacionBusqueda
