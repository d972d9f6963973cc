/*
 * Keeps one decoded picture keyed by path, modification time and size: Carga returns it when all
 * three match, otherwise empties the cache and decodes up to twice, storing the key only on
 * success. Vacia resets the key but not the count of decodings.
 */
#include "sketch/FotosCaratulaCU1.h"

#include "platform/Archivos.h"

PtrImagen FotosCaratulaCU1::Carga(const std::string& ruta) {
    const EstadoEntrada e = archivos().Estado(ruta);
    const std::uint64_t tamaño = archivos().Tamaño(ruta);
    if (imagen_ && ruta == ruta_ && e.modificado == modificado_ && tamaño == tamaño_) return imagen_;
    Vacia();
    for (int intento = 0; intento < 2 && !imagen_; ++intento) {
        ++cargas_;
        imagen_ = cargadorImagenes().Carga(ruta);
    }
    if (!imagen_) return nullptr;
    ruta_ = ruta;
    modificado_ = e.modificado;
    tamaño_ = tamaño;
    return imagen_;
}

void FotosCaratulaCU1::Vacia() {
    ruta_.clear();
    imagen_.reset();
    modificado_ = 0;
    tamaño_ = 0;
}
