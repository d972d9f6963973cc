#include "platform/SalidaTexto.h"

#include <sys/stat.h>

bool SalidaTexto::Abre(const std::string& ruta) {
    Cierra();
    if (ruta.empty()) return false;
    struct stat st {};
    // A folder, pipe or device under that name is never written into.
    if (::stat(ruta.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return false;
    f_ = std::fopen(ruta.c_str(), "wb");
    return f_ != nullptr;
}

bool SalidaTexto::Escribe(std::string_view bytes) {
    if (!f_) return false;
    return std::fwrite(bytes.data(), 1, bytes.size(), f_) == bytes.size();
}

void SalidaTexto::Vacia() {
    if (f_) std::fflush(f_);
}

void SalidaTexto::Cierra() {
    if (f_) std::fclose(f_);
    f_ = nullptr;
}
