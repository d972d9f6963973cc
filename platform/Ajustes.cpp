/*
 * ajustes() gives the store set by InstalaAjustes, or an in-memory AjustesMemoria when none is
 * set. AjustesMemoria keeps each value under its (application, section, key) tuple.
 */
#include "platform/Ajustes.h"

namespace {
AjustesMemoria g_memoria;
Ajustes* g_instalado = nullptr;
}  // namespace

Ajustes& ajustes() { return g_instalado ? *g_instalado : g_memoria; }
// Passing nullptr goes back to the memory store. The pointer is kept as given and is not owned.
void InstalaAjustes(Ajustes* a) { g_instalado = a; }

std::string AjustesMemoria::Lee(const std::string& aplicacion, const std::string& seccion,
                                const std::string& clave, const std::string& defecto) const {
    const auto it = valores_.find({aplicacion, seccion, clave});
    return it == valores_.end() ? defecto : it->second;
}

void AjustesMemoria::Guarda(const std::string& aplicacion, const std::string& seccion, const std::string& clave,
                            const std::string& valor) {
    valores_[{aplicacion, seccion, clave}] = valor;
}

void AjustesMemoria::Borra(const std::string& aplicacion, const std::string& seccion, const std::string& clave) {
    // The whole map is walked, and erase returns the next iterator. An empty key removes every key
    // of that application and section.
    for (auto it = valores_.begin(); it != valores_.end();) {
        const auto& [a, s, c] = it->first;
        if (a == aplicacion && s == seccion && (clave.empty() || c == clave))
            it = valores_.erase(it);
        else
            ++it;
    }
}
