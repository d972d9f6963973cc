/*
 * Turns the answers and flags of the cadastral reference and calculation commands into decisions
 * and message texts, with no window involved. It covers the zone number, the question and notice
 * texts (built with CRLF line breaks), and the choice of what to do with a calculation's
 * destination.
 */
#include "mainwin/Herramientas.h"

#include <cmath>

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"

namespace {
const char* const CRLF = "\r\n";
}

bool HusoRefCat(const std::string& respuesta, std::int16_t& huso) {
    double v = 0;
    try {
        v = defGeneral::ValNum(respuesta);
    } catch (const ErrorSistema&) {
        return false;  // too large to hold: no zone
    }
    // Only values strictly between 26.8 and 31.2 pass, so the rounded zone is always 27 to 31:
    // 26.9 gives 27, 31.1 gives 31. Infinities and NaN are refused.
    if (!std::isfinite(v) || v <= 26.8 || v >= 31.2) return false;
    // Round half to even, as the zone rule asks (27.5 → 28, 28.5 → 28).
    huso = static_cast<std::int16_t>(std::nearbyint(v));
    return true;
}

std::string PreguntaTipoRefCat() {
    return std::string("¿ Referencia Catastral de Urbana o Diseminado ?") + CRLF + CRLF + "Si: Urbana" + CRLF +
           "No: Diseminado" + CRLF;
}

std::string PreguntaEscalaRefCat() {
    return std::string("¿ Escala para el cálculo de la Referencia Catastral ?") + CRLF + CRLF + "Si: 1000" + CRLF +
           "No: 500" + CRLF;
}

std::string AvisoTomaRefCat(bool diseminado, std::int32_t escala, std::int16_t huso) {
    std::string t = diseminado ? "Diseminado" : "Urbana";
    if (!diseminado) t += "  Escala 1:" + std::to_string(escala);
    t += "  Huso " + std::to_string(huso);
    return t + CRLF + CRLF + "A continuación tome el punto de cuyas coordenadas X,Y desea" + CRLF +
           "calcular la Referencia Catastral.";
}

DestinoCalculo DecideDestino(bool abrirDestino, bool existe, bool hayDocumento, bool abierto,
                             const std::string& archivoAbierto, const std::string& destino) {
    if (!abrirDestino || !existe) return DestinoCalculo::Nada;
    if (!hayDocumento) return DestinoCalculo::Pitido;
    // Only the open file's name is trimmed before the exact comparison with the destination.
    if (abierto && defGeneral::QuitaBlancos(archivoAbierto) == destino) return DestinoCalculo::Nada;
    return DestinoCalculo::Abrir;
}
