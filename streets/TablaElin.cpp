#include <algorithm>

#include "streets/RegElin.h"

void TablaElin::IniciaLista() {
    UltimoElin = -1;
    CapacidadElin = 62;
    Registros.assign(64, RegElin{});
}

std::int32_t TablaElin::AñadeRegistro() {
    ++UltimoElin;
    if (UltimoElin >= CapacidadElin) CapacidadElin += 64;
    const std::size_t necesarios = static_cast<std::size_t>(std::max(CapacidadElin, UltimoElin)) + 2;
    if (Registros.size() < necesarios) Registros.resize(necesarios);
    return UltimoElin;
}

std::int32_t TablaElin::SiguienteElin(std::int32_t inicio) const {
    const std::int32_t ultimo = std::min<std::int32_t>(UltimoElin, static_cast<std::int32_t>(Registros.size()) - 1);
    for (std::int32_t i = std::max(inicio + 1, 0); i <= ultimo; ++i)
        if (Registros[i].Vivo()) return i;
    for (std::int32_t i = 0; i <= ultimo; ++i)
        if (Registros[i].Vivo()) return i;
    return -1;
}

std::int32_t TablaElin::IndiceNumero(std::int32_t numero, std::int32_t excepto) const {
    if (numero < 1) return -1;
    for (std::int32_t i = 0; i <= UltimoElin && i < static_cast<std::int32_t>(Registros.size()); ++i)
        if (i != excepto && Registros[i].Numero == numero) return i;
    return -1;
}

std::int32_t TablaElin::NumeroVivos() const {
    std::int32_t n = 0;
    for (std::int32_t i = 0; i <= UltimoElin && i < static_cast<std::int32_t>(Registros.size()); ++i)
        if (Registros[i].Vivo()) ++n;
    return n;
}

std::int32_t TablaElin::ListaElin(std::vector<RegElin>& entradas) const {
    const std::int32_t n = UltimoElin < 0 ? 0 : NumeroVivos();
    entradas.assign(static_cast<std::size_t>(n) + 2, RegElin{});
    std::size_t k = 0;
    for (std::int32_t i = 0; i <= UltimoElin && i < static_cast<std::int32_t>(Registros.size()); ++i)
        if (Registros[i].Vivo()) entradas[k++] = Registros[i];
    return n;
}
