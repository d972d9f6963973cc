#pragma once
// The graphic window's queued commands as text ("-999,-1100"), as the main
// window's tests and its command modules' tests record them.
#include <concepts>
#include <string>
#include <vector>

#include "core/estado/ComandoGraf.h"

// The text of these commands, in this order.
template <std::same_as<CodigoComando>... Codigos>
std::string Encolados(Codigos... codigos) {
    std::string r;
    ((r += (r.empty() ? "" : ",") + std::to_string(NumeroComando(codigos))), ...);
    return r;
}

// Queued command codes as that text.
inline std::string TextoCodigos(const std::vector<int>& codigos) {
    std::string r;
    for (int c : codigos) r += (r.empty() ? "" : ",") + std::to_string(c);
    return r;
}
