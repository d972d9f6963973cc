// Fuzz target of the bitmap and the JPEG writer: the bytes choose a picture
// (size, depth, pixels), the derived pictures made from it, the rectangle,
// sampling factors, quality and comment of a JPEG file, written to the
// in-memory file system. Any choice gives a whole file (SOI ... EOI) or one
// of the writer's numbered errors with nothing written; never a crash.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/base/ErrorSistema.h"
#include "raster/cImage.h"
#include "raster/cJpeg.h"
#include "tests/support/ArchivosMemoria.h"

namespace {
struct Lector {
    const std::uint8_t* d;
    std::size_t n, i = 0;
    int Byte() { return i < n ? d[i++] : 0; }
    int Entre(int a, int b) { return a + Byte() % (b - a + 1); }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    ArchivosMemoria archivos;
    InstalaArchivos(&archivos);
    archivos.Carpeta("/salida");
    Lector l{datos, n};
    static const std::int16_t Bits[] = {1, 4, 8, 24, 16, 0};
    cImage img;
    const int ancho = l.Entre(-1, 70), alto = l.Entre(-1, 40);
    if (img.Create(ancho, alto, Bits[l.Entre(0, 5)])) {
        const std::size_t bytes = static_cast<std::size_t>(img.BytesPerScanLine()) * static_cast<std::size_t>(alto);
        for (std::size_t k = 0; k < bytes; ++k) img.DIBitsPtr()[k] = static_cast<std::uint8_t>(l.Byte());
    }
    std::unique_ptr<cImage> derivada;
    switch (l.Entre(0, 4)) {
    case 0: derivada = img.Greyscale(); break;
    case 1: derivada = img.Resample(l.Entre(-1, 90), l.Entre(-1, 50)); break;
    case 2: derivada = img.Mirror(l.Byte() & 1); break;
    case 3: derivada = img.Rotate(l.Entre(-4, 4) * 90 + l.Entre(0, 1) * 45); break;
    default: break;
    }
    const cImage& fuente = derivada ? *derivada : img;
    cJpeg j;
    try {
        j.Quality(l.Entre(-1, 102));
        if (l.Byte() & 1) j.SetSamplingFrequencies(l.Entre(0, 5), l.Entre(0, 5), l.Entre(0, 5), l.Entre(0, 5),
                                                  l.Entre(0, 5), l.Entre(0, 5));
        std::string comentario;
        for (int k = l.Entre(0, 8); k > 0; --k) comentario.push_back(static_cast<char>(l.Byte()));
        j.Comment(comentario);
        j.SampleHDC(fuente.hDC(), l.Entre(-1, 80), l.Entre(-1, 50), l.Entre(-20, 20), l.Entre(-20, 20));
        if (j.SaveFile("/salida/f.jpg") == 0) {
            const std::string f = archivos.Contenido("/salida/f.jpg");
            if (f.size() < 4 || std::memcmp(f.data(), "\xFF\xD8", 2) != 0 ||
                std::memcmp(f.data() + f.size() - 2, "\xFF\xD9", 2) != 0)
                std::abort();
        }
    } catch (const ErrorSistema&) {
        std::vector<std::string> nombres;
        archivos.Lista("/salida", nombres);
        if (!nombres.empty()) std::abort();
    }
    InstalaArchivos(nullptr);
    return 0;
}
