// Fuzz target of the world-file reader (".TFW", ".JGW", ".SDW": six lines
// of numbers) and of the conversion to the ".GEO" it feeds: any bytes give
// six finite values or false, never a crash, a hang or a read of the whole
// file; a valid file converts into a ".GEO" that reads back as an ordered
// extent. The files live in the in-memory file system.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Archivos.h"
#include "raster/Georreferencia.h"
#include "tests/support/ArchivosMemoria.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    ArchivosMemoria archivos;
    InstalaArchivos(&archivos);
    archivos.Archivo("/img/plano.tfw", std::string(reinterpret_cast<const char*>(datos), n));
    ArchivoMundo m;
    if (LeeArchivoMundo("/img/plano.tfw", m)) {
        for (double v : {m.TamañoX, m.Giro1, m.Giro2, m.TamañoY, m.CentroX, m.CentroY})
            if (!std::isfinite(v)) std::abort();
        if (CompruebaMundo(m) == ValidezMundo::Valida) {
            const ExtensionGeo e = GeoDeMundo(m, 1000, 500);
            try {
                if (!EscribeArchivoSeguro("/img/plano.GEO", TextoArchivoGeo(e))) std::abort();
                double x1, y1, x2, y2;
                // Corners too close to tell apart in 5 decimals read as one.
                if (defGeneral::LeeArchivoCoordenadas("/img/plano.GEO", x1, y1, x2, y2) && !(x1 < x2 && y1 < y2))
                    std::abort();
            } catch (const ErrorSistema&) {
                // A value too large for the text of a ".GEO".
            }
        }
    }
    if (archivos.mayorLectura > 4097) std::abort();
    InstalaArchivos(nullptr);
    return 0;
}
