// Fuzz target of the shapefile reader: one input split into a ".shp" and its
// ".shx" (the first two bytes, little-endian, give the ".shp"'s length, cut to
// what follows). Any bytes open or fail with a report; every record read
// fits in the file, the parts cut from it lie within its points, and nothing
// is read or sized past the file's bytes. The files live in the in-memory file system.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "exchange/shp/LectorSHP.h"
#include "tests/support/ArchivosMemoria.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    if (n < 2) return 0;
    const std::size_t resto = n - 2;
    const std::size_t largo = std::min<std::size_t>(datos[0] | datos[1] << 8, resto);
    const std::string shp(reinterpret_cast<const char*>(datos) + 2, largo);
    const std::string shx(reinterpret_cast<const char*>(datos) + 2 + largo, resto - largo);
    ArchivosMemoria archivos;
    InstalaArchivos(&archivos);
    archivos.Archivo("/capa/mapa.shp", shp);
    archivos.Archivo("/capa/MAPA.SHX", shx);
    LectorSHP lector;
    std::string informe;
    const bool abierto = lector.OpenSHPCat("/capa/mapa.shp", informe);
    if (informe.empty()) std::abort();
    if (!abierto && lector.NumRegistrosSHP() != 0) std::abort();
    // Never more records than the index has entries (halves rounded up).
    if (static_cast<std::size_t>(lector.NumRegistrosSHP()) > shx.size() / 8 + 1) std::abort();
    RegistroSHP r;
    const std::int32_t registros = lector.NumRegistrosSHP();
    for (std::int32_t i = 0; i <= registros + 1; ++i) {
        std::int32_t tipo = -1;
        if (!lector.LeerRegistroSHP(i, r, tipo)) continue;
        if (tipo != 1 && tipo != 3 && tipo != 5) std::abort();
        if (r.NumPartes < 1 || r.NumPuntos < 1 || r.Partes.size() != static_cast<std::size_t>(r.NumPartes) ||
            r.Puntos.size() != static_cast<std::size_t>(r.NumPuntos))
            std::abort();
        if (r.Puntos.size() * 16 + r.Partes.size() * 4 > shp.size()) std::abort();
        // The parts as the layer readers cut them: a sound one indexes only
        // points the record holds.
        const std::vector<ParteSHP> partes = PartesSHP(r);
        if (partes.size() != r.Partes.size()) std::abort();
        for (const ParteSHP& p : partes)
            if (p.Valida && (p.Primero < 0 || p.N < 0 ||
                             p.Primero + p.N > static_cast<std::int64_t>(r.Puntos.size())))
                std::abort();
    }
    if (archivos.mayorLectura > std::max(shp.size(), shx.size())) std::abort();
    const std::string cierre = lector.CloseSHPCat();
    if (cierre != (abierto ? "" : "Error: No inicializado.")) std::abort();
    InstalaArchivos(nullptr);
    return 0;
}
