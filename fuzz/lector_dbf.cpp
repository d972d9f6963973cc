// Fuzz target of the dBase reader: any bytes load or fail with a report; a
// loaded table never holds more than the file's bytes, and every field of
// every record answers a text no longer than its length (in characters). The
// file lives in the in-memory file system.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/base/PaginaCodigos.h"
#include "exchange/shp/LectorDBF.h"
#include "tests/support/ArchivosMemoria.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    ArchivosMemoria archivos;
    InstalaArchivos(&archivos);
    archivos.Archivo("/capa/mapa.dbf", std::string(reinterpret_cast<const char*>(datos), n));
    LectorDBF lector;
    std::string informe;
    const bool cargada = lector.OpenDBFCat("/capa/mapa.dbf", informe);
    if (informe.empty()) std::abort();
    std::int32_t longitud = 0, numCampos = 0;
    const std::int32_t registros = lector.NumRegistrosDBF(longitud);
    if (!cargada && (registros != 0 || longitud != 0)) std::abort();
    if (registros < 0 || static_cast<std::uint64_t>(registros) * static_cast<std::uint64_t>(longitud) > n)
        std::abort();
    std::vector<DescriptorCampoDBF> campos;
    lector.CamposDBF(numCampos, campos);
    if (static_cast<std::size_t>(numCampos) != campos.size()) std::abort();
    for (std::int32_t r = 0; r <= registros + 1 && r < 200; ++r) {
        lector.RegistroBorradoDBF(r);
        for (const DescriptorCampoDBF& c : campos) {
            std::int32_t largo = -1;
            std::int16_t clase = -1;
            const std::string texto = lector.CampoDBF(r, c.Nombre, largo, clase);
            if (LongitudCaracteres(texto) > static_cast<std::size_t>(std::max(largo, 0))) std::abort();
            if (clase != 0 && clase != 11 && clase != 22) std::abort();
        }
    }
    const std::string cierre = lector.CloseDBFCat();
    if (cierre != (cargada ? "" : "Error: No inicializado.")) std::abort();
    InstalaArchivos(nullptr);
    return 0;
}
