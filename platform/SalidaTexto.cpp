#include "platform/SalidaTexto.h"

#include "platform/Archivos.h"
#include "platform/SinEsperarDisco.h"

bool SalidaTexto::Abre(const std::string& ruta) {
    Cierra();
    if (ruta.empty()) return false;
    // A folder, pipe or device under that name is never written into.
    const EstadoEntrada e = archivos().Estado(ruta);
    if (e.Existe() && !e.EsArchivo()) return false;
    // A report is written again at every store and is worth nothing after a
    // power cut: its stores never wait for the disk.
    const SinEsperarDisco sinEsperar;
    if (!archivos().EscribeSeguro(ruta, nullptr, 0)) return false;
    ruta_ = ruta;
    contenido_.clear();
    abierto_ = true;
    return true;
}

bool SalidaTexto::Escribe(std::string_view bytes) {
    if (!abierto_) return false;
    contenido_.append(bytes);
    pendiente_ = true;
    return true;
}

bool SalidaTexto::Vacia() {
    if (!abierto_ || !pendiente_) return abierto_;
    const SinEsperarDisco sinEsperar;
    if (!archivos().EscribeSeguro(ruta_, reinterpret_cast<const std::uint8_t*>(contenido_.data()),
                                  contenido_.size()))
        return false;
    pendiente_ = false;
    return true;
}

void SalidaTexto::Cierra() {
    if (abierto_) Vacia();
    abierto_ = false;
    pendiente_ = false;
    ruta_.clear();
    contenido_.clear();
}
