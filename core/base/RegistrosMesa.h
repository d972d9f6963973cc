#pragma once
// The characters a digitizing tablet sends, cut into its records: a record
// is the text before a carriage return (a line feed after it stays at the
// start of the next record). More than MaximoSinFin characters waiting
// without a carriage return are noise and are dropped. The characters are
// kept in one buffer read forward, so a long burst costs one pass.
#include <cstddef>
#include <string>
#include <string_view>

class RegistrosMesa {
public:
    static constexpr std::size_t MaximoSinFin = 256;

    enum class Lectura {
        Registro,    // a complete record was taken
        Incompleto,  // no complete record waits
        Desbordado,  // no complete record and the waiting text was dropped
    };

    void Añade(std::string_view texto) { datos_.append(texto); }
    // Takes the next complete record into `registro`.
    Lectura Siguiente(std::string& registro);
    void Vacia();
    // The characters received and not yet taken.
    std::string_view Pendiente() const { return std::string_view(datos_).substr(inicio_); }

private:
    std::string datos_;
    std::size_t inicio_ = 0;  // first character not yet taken
    std::size_t buscado_ = 0; // characters from inicio_ known to hold no carriage return
};
