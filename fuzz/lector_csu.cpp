// Fuzz target of the linear-entity imports from CSU and VIA-DGC files: any
// bytes load a table consistent with the count reported, every entry within
// its ranges, and a log no longer than its limit; never a crash or a hang.
// The file lives in the in-memory file system.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/base/PaginaCodigos.h"
#include "streets/ImportaElin.h"
#include "streets/ReglasElin.h"
#include "tests/support/ArchivosMemoria.h"

namespace {

void Comprueba(const TablaElin& t, const ResultadoImportacion& r, std::int32_t maximo) {
    if (t.NumeroVivos() != r.Cargados) std::abort();
    if (LongitudCaracteres(r.Log.Texto()) > LogImportacion::Limite) std::abort();
    for (std::int32_t i = 0; i <= t.UltimoElin; ++i) {
        const RegElin& e = t.Registros[static_cast<std::size_t>(i)];
        if (e.Numero > maximo || e.Numero == 0 || e.NombreVia.empty()) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    ArchivosMemoria archivos;
    InstalaArchivos(&archivos);
    archivos.Archivo("/d/f", std::string(reinterpret_cast<const char*>(datos), n));
    {
        TablaElin t;
        Comprueba(t, ImportaCSU("/d/f", t, false, "377", TablaSiglasEditor()), MaximoElin);
    }
    for (FormaRegistros forma : {FormaRegistros::Lineas, FormaRegistros::Separador, FormaRegistros::Fija}) {
        TablaElin t;
        Comprueba(t, ImportaVIADGC("/d/f", t, forma, 12, ""), 99999);
    }
    InstalaArchivos(nullptr);
    return 0;
}
