/*
 * Turns an exception that no handler expected into one log line and, at most one at a time, a
 * critical message box. TextoErrorInesperado builds the shown text, and AvisaErrorInesperado
 * prefixes it with "quimbrel: " and the step name for the log. The log goes to the destination
 * FijaRegistroErrores stored, or to std::cerr while none is stored. The file-local flag mostrando
 * is the state shared between calls: it stays set while the box is up, so a failure raised
 * meanwhile is only logged.
 */
#include "core/base/ErrorInesperado.h"

#include <iostream>
#include <new>
#include <typeinfo>

#include "platform/Avisos.h"

namespace {

// A function-local static is built on its first use, so a destination can be stored even by code
// that runs before this file's other statics exist.
std::function<void(const std::string&)>& Destino() {
    static std::function<void(const std::string&)> d;
    return d;
}

bool mostrando = false;

}  // namespace

std::string TextoErrorInesperado(std::exception_ptr error) {
    std::string detalle = "excepción desconocida";
    try {
        // A null pointer is not rethrown and keeps "excepción desconocida", as does any exception
        // not derived from std::exception.
        if (error) std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        detalle = "memoria insuficiente";
    } catch (const std::exception& e) {
        detalle = e.what();
    } catch (...) {
    }
    return "Error inesperado: " + detalle;
}

std::function<void(const std::string&)> FijaRegistroErrores(std::function<void(const std::string&)> destino) {
    std::function<void(const std::string&)> anterior = std::move(Destino());
    Destino() = std::move(destino);
    return anterior;
}

void AvisaErrorInesperado(std::exception_ptr error, const std::string& titulo, const std::string& donde) {
    const std::string texto = TextoErrorInesperado(error);
    std::string linea = "quimbrel: " + texto;
    if (!donde.empty()) linea += " (" + donde + ")";
    try {
        if (Destino()) {
            Destino()(linea);
        } else {
            std::cerr << linea << std::endl;
        }
    } catch (...) {
        // The log is best effort: the message below still shows.
    }
    // The box is not reopened while one is up; the failure still got its log line above.
    if (mostrando) return;
    mostrando = true;
    try {
        avisos().Mensaje(texto, vbCritical, titulo);
    } catch (...) {
        // A message that cannot be shown leaves the log line alone.
    }
    mostrando = false;
}

void AvisaErrorInesperado(const std::string& titulo, const std::string& donde) {
    // Outside a catch block current_exception is null, so the text says "excepción desconocida".
    AvisaErrorInesperado(std::current_exception(), titulo, donde);
}
