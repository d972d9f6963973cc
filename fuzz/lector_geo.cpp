// Fuzz target of the georeference reader (".geo": two lines "x,y") and of the
// typed coordinate pairs it parses: any bytes give two ordered, finite
// corners or false, never a crash, a hang or a read of the whole file. The
// file lives in the in-memory file system, so nothing touches the disk.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/base/defGeneral_codigos.h"
#include "tests/support/ArchivosMemoria.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    ArchivosMemoria archivos;
    InstalaArchivos(&archivos);
    const std::string texto(reinterpret_cast<const char*>(datos), n);
    archivos.Archivo("/img/plano.geo", texto);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (defGeneral::LeeArchivoCoordenadas("/img/plano.geo", x1, y1, x2, y2)) {
        if (!(x1 < x2 && y1 < y2) || !std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) ||
            !std::isfinite(y2))
            std::abort();
    }
    // Never more than two lines' worth of bytes is read.
    if (archivos.mayorLectura > 4097) std::abort();
    double x = 0, y = 0, z = 0;
    defGeneral::LeeParXY(texto, x, y, z);
    InstalaArchivos(nullptr);
    return 0;
}
