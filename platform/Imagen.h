#pragma once
// Raster pictures (BMP, JPEG) read through the platform's picture loader, and
// the loader itself. The pens load a picture, paint it and release it at once.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Imagen {
public:
    virtual ~Imagen() = default;
    // Size in pixels.
    virtual int AnchoPixeles() const = 0;
    virtual int AltoPixeles() const = 0;
    // Size in HIMETRIC units (hundredths of a millimetre), from the file's
    // resolution, or 96 dots per inch when the file gives none.
    virtual std::int32_t AnchoHimetric() const = 0;
    virtual std::int32_t AltoHimetric() const = 0;

    // Its pixels, for those who copy them (a picture that cannot give them
    // answers 0 and false). Bits per pixel as the picture holds them: 1, 4 or
    // 8 with a colour table, 16 or 24 colours without one, 32 with an alpha
    // channel.
    virtual int BitsPorPixel() const { return 0; }
    // The colour table of a picture of indices (0x00BBGGRR), empty otherwise.
    virtual std::vector<std::int32_t> TablaColores() const { return {}; }
    // Row `fila` (0 the top row) as AnchoPixeles() pixels of three bytes:
    // blue, green, red. False for a row outside the picture.
    virtual bool LeeFila(int fila, std::uint8_t* bgr) const {
        (void)fila, (void)bgr;
        return false;
    }
};
using PtrImagen = std::shared_ptr<const Imagen>;

// HIMETRIC size of n pixels at the given resolution (dots per inch), rounded.
std::int32_t PixelesAHimetric(int pixeles, double ppp);

class CargadorImagenes {
public:
    virtual ~CargadorImagenes() = default;
    // The picture of a file, or nullptr when the file cannot be read or decoded.
    // It may be called on a worker thread, alongside loads on the main one.
    virtual PtrImagen Carga(const std::string& ruta) = 0;
    // The same, for a picture printed at a known size: at no more than
    // anchoMax × altoMax pixels, its proportion kept (whole when it is no
    // larger or a limit is not positive), standing for the same size on paper
    // (HIMETRIC) as the whole picture. By default the whole picture.
    virtual PtrImagen CargaReducida(const std::string& ruta, int anchoMax, int altoMax) {
        (void)anchoMax, (void)altoMax;
        return Carga(ruta);
    }
};

// The installed loader. With none installed nothing can be loaded (every
// Carga gives nullptr), so an image simply draws nothing.
CargadorImagenes& cargadorImagenes();
void InstalaCargadorImagenes(CargadorImagenes* c);
