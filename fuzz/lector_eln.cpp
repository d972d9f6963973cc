// Fuzz target of the linear-entity list reader: any bytes give a table or a
// numbered error, never a crash, a hang or a huge allocation. A list that
// reads must look like one to the identify function; it is then written and
// must read back the same. The file lives in the in-memory file system.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/base/ErrorSistema.h"
#include "streets/ArchivoELN.h"
#include "tests/support/ArchivosMemoria.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    ArchivosMemoria archivos;
    InstalaArchivos(&archivos);
    archivos.Archivo("/l/lista.eln", std::string(reinterpret_cast<const char*>(datos), n));
    TablaElin t;
    try {
        LeeELN("/l/lista.eln", t);
    } catch (const ErrorSistema&) {
        InstalaArchivos(nullptr);
        return 0;
    }
    if (!IdentificaELN("/l/lista.eln") || t.UltimoElin >= static_cast<std::int32_t>(t.Huecos()))
        std::abort();
    if (!EscribeELN("/l/otra.eln", t)) std::abort();
    TablaElin otra;
    LeeELN("/l/otra.eln", otra);
    if (otra.UltimoElin != t.UltimoElin || otra.Huecos() != t.Huecos()) std::abort();
    InstalaArchivos(nullptr);
    return 0;
}
