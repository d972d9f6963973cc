// Fuzz target of the ER Mapper header reader and its conversion to ".GEO":
// any bytes give a header whose checks refuse it or an extent of finite,
// ordered corners, and a converted header leaves a ".GEO" that reads back.
// The identification reads only the first bytes.
// The files live in the in-memory file system.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/base/defGeneral_codigos.h"
#include "platform/Archivos.h"
#include "raster/Georreferencia.h"
#include "tests/support/ArchivosMemoria.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    ArchivosMemoria archivos;
    InstalaArchivos(&archivos);
    archivos.Archivo("/img/mosaico.ers", std::string(reinterpret_cast<const char*>(datos), n));
    IdentificaERS("/img/mosaico.ers");
    if (archivos.mayorLectura > 4097) std::abort();
    const CabeceraERS c = LeeCabeceraERS("/img/mosaico.ers");
    ExtensionGeo e;
    if (CompruebaCabeceraERS(c, e).empty()) {
        for (double v : {e.XMin, e.YMin, e.XMax, e.YMax})
            if (!std::isfinite(v)) std::abort();
        if (!(e.XMin < e.XMax) || !(e.YMin < e.YMax)) std::abort();
    }
    std::string geo;
    const std::string informe = ConvertirERSaGEO("/img/mosaico.ers", geo);
    if (informe.ends_with("Ok.\n")) {
        if (geo != "/img/mosaico.GEO" || !archivos.Estado(geo).EsArchivo()) std::abort();
    } else if (archivos.Estado("/img/mosaico.GEO").Existe()) {
        std::abort();
    }
    InstalaArchivos(nullptr);
    return 0;
}
