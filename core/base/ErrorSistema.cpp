/*
 * Builds and throws the numbered errors and writes their numbers for windows and run logs. Numbers
 * from the error base plus 51000 to 55999 are written as "GRAF-n", counted from 51000, and any
 * other number as itself. Both text forms go through NumeroError, so a window and a log line write
 * the same number for the same error.
 */
#include "core/base/ErrorSistema.h"

// The base class is built first, so it copies descripcion before the member takes it by move.
ErrorSistema::ErrorSistema(std::int32_t numero, std::string descripcion)
    : std::runtime_error(descripcion), numero_(numero), descripcion_(std::move(descripcion)) {}

void ErrorSistema::AñadeProcedimiento(const std::string& procedimiento) {
    descripcion_ += " (" + procedimiento + ")";
}

void LanzaError(std::int32_t desplazamiento, const std::string& descripcion) {
    // The sum is formed in 64 bits, so adding the offset to the negative base cannot overflow
    // before the cast.
    throw ErrorSistema(static_cast<std::int32_t>(static_cast<std::int64_t>(BaseError) + desplazamiento),
                       descripcion);
}

// Error 6, the same number the group reader uses for a value that does not fit its type.
void LanzaDesbordamiento() { throw ErrorSistema(NumeroDesbordamiento, "Desbordamiento"); }

namespace {

// The number as the texts write it: "GRAF-n" for the errors of the graphic
// classes (error base + 51000 to 55999), the number itself otherwise.
std::string NumeroError(std::int32_t numero) {
    // Example: BaseError + 51003 gives rel 51003 and "GRAF-3"; error 57 gives a rel above two
    // thousand million and stays "57".
    const std::int64_t rel = static_cast<std::int64_t>(numero) - static_cast<std::int64_t>(BaseError);
    if (rel >= 51000 && rel <= 55999) return "GRAF-" + std::to_string(rel - 51000);
    return std::to_string(numero);
}

}  // namespace

std::string TextoErrorVentana(std::int32_t numero, const std::string& descripcion) {
    return "Error " + NumeroError(numero) + ": " + descripcion;
}

std::string TextoErrorVentana(const ErrorSistema& e) { return TextoErrorVentana(e.Numero(), e.Descripcion()); }

std::string LineaErrorInforme(std::int32_t numero, const std::string& descripcion) {
    return "ERR: " + NumeroError(numero) + ": " + descripcion;
}

std::string LineaErrorInforme(const ErrorSistema& e) { return LineaErrorInforme(e.Numero(), e.Descripcion()); }
