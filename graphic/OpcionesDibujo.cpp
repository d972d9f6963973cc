/*
 * Converts between what the circle and label-increment dialogs show and what is stored. For
 * circles, the stored value is a mode from 1 to 3 plus an arc flag. For increments, it is a kind
 * from TiposIncremento, with 100 added when the block-after-separator box is ticked.
 */
#include "graphic/OpcionesDibujo.h"

#include <cmath>

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"

namespace OpcionesDibujo {

int OpcionCirculo(std::int16_t modo, bool arco) {
    if (modo == 1) return 0;
    if (modo == 3) return arco ? 3 : 2;
    return 1;
}

void ResultadoCirculo(int opcion, double radioEscrito, double& radio, std::int16_t& modo, bool& arco) {
    arco = false;
    switch (opcion) {
    case 0:
        modo = 1;
        radio = radioEscrito;
        break;
    case 1: modo = 2; break;
    default:
        modo = 3;
        arco = opcion == 3;
        break;
    }
}

bool RadioValido(double radio) { return std::isfinite(radio) && radio >= 0.0001 && radio <= 1e10; }

std::string TextoRadio(double radio) {
    try {
        return defGeneral::FormatoNumero(radio, 1, 4);
    } catch (const ErrorSistema&) {
        // A radius the formatter rejects shows as 1.0000.
        return "1.0000";
    }
}

int OpcionIncremento(std::int16_t& tipo, bool& detras) {
    detras = false;
    for (int base : {0, 100}) {
        for (int i = 0; i < 9; ++i) {
            // Kind 1002 matches index 5 on the first pass, while kind 1101 matches index 4 only on
            // the second pass, which sets detras.
            if (tipo == TiposIncremento[i] + base) {
                detras = base == 100;
                return i;
            }
        }
    }
    tipo = 11;
    return OpcionAlfa;
}

std::int16_t TipoIncremento(int opcion, bool detras) {
    // Only options 0 to 7 index the table, so any other option gives kind 11, or 111 with detras.
    const std::int16_t tipo = opcion >= 0 && opcion < 8 ? TiposIncremento[opcion] : 11;
    return static_cast<std::int16_t>(tipo + (detras ? 100 : 0));
}

}  // namespace OpcionesDibujo
