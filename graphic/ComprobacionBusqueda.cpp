#include "graphic/ComprobacionBusqueda.h"

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"

namespace ComprobacionBusqueda {

Resultado Comprueba(const std::string& texto, std::int16_t lugar, std::string& mensaje) {
    mensaje.clear();
    if (defGeneral::QuitaBlancos(texto).empty()) {
        mensaje = "No ha especificado ningún texto de búsqueda.";
        return Resultado::Invalida;
    }
    if (lugar != LugarEntidadLineal) return Resultado::Valida;
    double numero = -1;
    try {
        numero = defGeneral::ValNum(texto);
    } catch (const ErrorSistema&) {
        // Too large for a number: out of range like any other.
    }
    // A NaN fails both comparisons, so it is refused too.
    if (!(numero >= 0 && numero <= 999999999)) {
        mensaje = "Número de Entidad Lineal\nno válido. (Valores válidos 0 a 999999999).";
        return Resultado::Invalida;
    }
    if (numero == 0) {
        mensaje = "La entidad lineal 0 se buscará como principal, no como coincidente.";
        return Resultado::ValidaAviso;
    }
    return Resultado::Valida;
}

}  // namespace ComprobacionBusqueda
