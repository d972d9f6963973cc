#pragma once
// The photograph of the sketch window's title block, kept decoded between
// redraws: a file is decoded again only when its path, size or time of
// modification changed. A failed load is tried once more.
#include <cstdint>
#include <string>

#include "platform/Imagen.h"

class FotosCaratulaCU1 {
public:
    // The picture of `ruta`, nullptr when both attempts failed.
    PtrImagen Carga(const std::string& ruta);
    void Vacia();
    // Decodings made so far (each attempt counts).
    int Cargas() const { return cargas_; }

private:
    std::string ruta_;
    std::int64_t modificado_ = 0;
    std::uint64_t tamaño_ = 0;
    PtrImagen imagen_;
    int cargas_ = 0;
};
