#include "platform/SalidaTexto.h"

#include "platform/Archivos.h"
#include "platform/SinEsperarDisco.h"

namespace {

const std::uint8_t* Bytes(const std::string& s, std::size_t desde) {
    return reinterpret_cast<const std::uint8_t*>(s.data()) + desde;
}

}  // namespace

bool SalidaTexto::Abre(const std::string& ruta) {
    Cierra();
    if (ruta.empty()) return false;
    // A folder, pipe or device under that name is never written into.
    const EstadoEntrada e = archivos().Estado(ruta);
    if (e.Existe() && !e.EsArchivo()) return false;
    // A report is written again at every store and is worth nothing after a
    // power cut: its stores never wait for the disk. A new file is made in
    // place; an old one of that name is replaced by an empty one.
    const SinEsperarDisco sinEsperar;
    if (!archivos().Añade(ruta, 0, nullptr, 0) && !archivos().EscribeSeguro(ruta, nullptr, 0)) return false;
    ruta_ = ruta;
    contenido_.clear();
    guardado_ = 0;
    abierto_ = true;
    return true;
}

bool SalidaTexto::Escribe(std::string_view bytes) {
    if (!abierto_) return false;
    contenido_.append(bytes);
    return true;
}

bool SalidaTexto::Vacia() {
    if (!abierto_ || guardado_ == contenido_.size()) return abierto_;
    const SinEsperarDisco sinEsperar;
    if (!archivos().Añade(ruta_, guardado_, Bytes(contenido_, guardado_), contenido_.size() - guardado_) &&
        !archivos().EscribeSeguro(ruta_, Bytes(contenido_, 0), contenido_.size()))
        return false;
    guardado_ = contenido_.size();
    return true;
}

void SalidaTexto::Cierra() {
    if (abierto_) Vacia();
    abierto_ = false;
    ruta_.clear();
    contenido_.clear();
    guardado_ = 0;
}
