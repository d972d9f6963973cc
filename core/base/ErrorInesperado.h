#pragma once
// The one way an error that no handler expected ends: a logic error, memory
// exhausted, anything that is not the system's numbered error. It is shown
// once as "Error inesperado: …" and written as a line of the error log; the
// caller goes on, so the window that ran the handler stays usable.
#include <exception>
#include <functional>
#include <string>

#include "core/base/ErrorSistema.h"

// Shows and logs the exception in flight (call it inside a catch block) or
// the one given. The title is the message box's; `donde` names the step for
// the log. While one such message is on screen, further ones are only logged.
void AvisaErrorInesperado(const std::string& titulo = {}, const std::string& donde = {});
void AvisaErrorInesperado(std::exception_ptr error, const std::string& titulo, const std::string& donde);

// The text the message shows for an exception: "Error inesperado: " and what
// it says ("memoria insuficiente" for exhausted memory).
std::string TextoErrorInesperado(std::exception_ptr error);

// Where the log lines go: the program's error output unless a destination is
// set (tests capture them); an empty function restores the error output.
// Returns the destination it replaces.
std::function<void(const std::string&)> FijaRegistroErrores(std::function<void(const std::string&)> destino);

// Runs one step of a handler. The system's numbered error skips the step, as
// the handlers' own error handling does; anything else goes through
// AvisaErrorInesperado and skips the step too. False when the step failed.
template <class F>
bool PasoProtegido(F&& paso, const std::string& titulo = {}) {
    try {
        paso();
        return true;
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado(titulo);
    }
    return false;
}
