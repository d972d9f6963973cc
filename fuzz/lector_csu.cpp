// Fuzz target of the linear-entity imports from CSU and VIA-DGC files and of
// the export's CSU reference data: any bytes load a table consistent with the
// count reported, every entry within its ranges, and a log no longer than its
// limit; never a crash or a hang.
// The file lives in the in-memory file system.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/base/PaginaCodigos.h"
#include "exchange/ficc/LectorCSU.h"
#include "streets/ImportaElin.h"
#include "streets/ReglasElin.h"
#include "tests/support/ArchivosMemoria.h"

namespace {

void Comprueba(const TablaElin& t, const ResultadoImportacion& r, std::int32_t maximo) {
    if (t.NumeroVivos() != r.Cargados) std::abort();
    if (LongitudCaracteres(r.Log.Texto()) > LogImportacion::Limite) std::abort();
    for (std::int32_t i = 0; i <= t.UltimoElin; ++i) {
        const auto h = static_cast<std::size_t>(i);
        if (t.Numero(h) > maximo || t.Numero(h) == 0 || t.NombreVia(h).empty()) std::abort();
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
    {
        LectorCSU l;
        const ResultadoCargaCSU r = l.CargarCSU("/d/f");
        if ((n >= MinimoArchivoCSU) != r.Leido) std::abort();
        if (r.Leido && r.Resumen.rfind("Cargados " + std::to_string(l.NumRegCSU()) + " registros", 0) != 0) std::abort();
        // The summary: its head, the warnings cut to their limit, the tail.
        if (LongitudCaracteres(r.Resumen) > 64 + LimiteAvisosCSU) std::abort();
        for (const RegCSU& c : l.Tabla()) {
            if (c.Manzana != -1 && (c.Manzana < 1 || c.Manzana > 99999)) std::abort();
            if (c.Parcela != -2 && (c.Parcela < 1 || c.Parcela > 329)) std::abort();
            if (c.Via < 0 || c.Via > 99999 || c.Policia < 0 || c.Policia > 9999) std::abort();
            cldGElto e;
            e.Tipo(303);
            e.Centroide(1140);
            if (c.Manzana > 0) e.Manzana(c.Manzana);
            if (c.Parcela > 0) e.Parcela(c.Parcela);
            l.BuscarViaCSU(e);
            l.BuscarPlanoCSU(e);
        }
    }
    for (FormaRegistros forma : {FormaRegistros::Lineas, FormaRegistros::Separador, FormaRegistros::Fija}) {
        TablaElin t;
        Comprueba(t, ImportaVIADGC("/d/f", t, forma, 12, ""), 99999);
    }
    InstalaArchivos(nullptr);
    return 0;
}
