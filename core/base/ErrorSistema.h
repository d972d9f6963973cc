#pragma once
// The system's numbered error: every failure of the graphic classes, the
// readers and writers and the calculation engines travels as one of these.
#include <cstdint>
#include <stdexcept>
#include <string>

// Error base of the numbered errors: 0x80040000 read as a signed 32-bit value.
inline constexpr std::int32_t BaseError = static_cast<std::int32_t>(0x80040000u);

class ErrorSistema : public std::runtime_error {
public:
    ErrorSistema(std::int32_t numero, std::string descripcion);

    std::int32_t Numero() const noexcept { return numero_; }
    const std::string& Descripcion() const noexcept { return descripcion_; }

    // Appends " (texto)" to the description, as each procedure's handler does
    // before passing the error on.
    void AñadeProcedimiento(const std::string& procedimiento);

    const char* what() const noexcept override { return descripcion_.c_str(); }

private:
    std::int32_t numero_;
    std::string descripcion_;
};

// Throws error base + desplazamiento with the given text.
[[noreturn]] void LanzaError(std::int32_t desplazamiento, const std::string& descripcion);

// The run time's arithmetic overflow (a value that does not fit its type).
inline constexpr std::int32_t NumeroDesbordamiento = 6;
[[noreturn]] void LanzaDesbordamiento();

// Runs f; an ErrorSistema that leaves it gets " (procedimiento)" appended and
// is thrown again. Other exceptions pass unchanged.
template <class F>
decltype(auto) ConProcedimiento(const char* procedimiento, F&& f) {
    try {
        return f();
    } catch (ErrorSistema& e) {
        e.AñadeProcedimiento(procedimiento);
        throw;
    }
}

// Text of an error as a window shows it: "Error GRAF-n: text" for the errors of
// the graphic classes (error base + 51000 to 55999), "Error n: text" otherwise.
std::string TextoErrorVentana(std::int32_t numero, const std::string& descripcion);
std::string TextoErrorVentana(const ErrorSistema& e);

// The same as a line of a run's log: "ERR: GRAF-n: text" for the errors of
// the graphic classes, "ERR: n: text" otherwise.
std::string LineaErrorInforme(std::int32_t numero, const std::string& descripcion);
std::string LineaErrorInforme(const ErrorSistema& e);
