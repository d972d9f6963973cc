/*
 * Splits tablet input at carriage returns; Siguiente resumes the search where the last failed one
 * stopped and compacts the buffer only when no record is left.
 */
#include "core/base/RegistrosMesa.h"

RegistrosMesa::Lectura RegistrosMesa::Siguiente(std::string& registro) {
    // Skips the characters already known to hold no carriage return.
    const std::size_t fin = datos_.find('\r', inicio_ + buscado_);
    if (fin != std::string::npos) {
        registro.assign(datos_, inicio_, fin - inicio_);
        inicio_ = fin + 1;
        buscado_ = 0;
        return Lectura::Registro;
    }
    // What was taken goes once per batch, not once per record.
    datos_.erase(0, inicio_);
    inicio_ = 0;
    if (datos_.size() > MaximoSinFin) {
        Vacia();
        return Lectura::Desbordado;
    }
    buscado_ = datos_.size();
    return Lectura::Incompleto;
}

void RegistrosMesa::Vacia() {
    datos_.clear();
    inicio_ = 0;
    buscado_ = 0;
}
