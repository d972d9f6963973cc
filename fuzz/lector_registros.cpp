// Fuzz target of the record files of the report window: any bytes are
// analysed and then read as every structure kind, with the length found and
// with others. Every record read is within the file, the reading ends, and
// the structure found holds for the bytes looked at. The file lives in the
// in-memory file system.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "reports/ArchivoRegistros.h"
#include "tests/support/ArchivosMemoria.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    ArchivosMemoria archivos;
    InstalaArchivos(&archivos);
    const std::string bytes(reinterpret_cast<const char*>(datos), n);
    archivos.Archivo("/r/registros", bytes);
    std::int16_t tipo = -1;
    const std::int32_t longitud = AnalizaRegistros("/r/registros", tipo);
    if (tipo < 0 || tipo > 7 || tipo == 1 || longitud < 0) std::abort();
    if ((tipo == 5 || tipo == 6 || tipo == 7) != (longitud > 0)) std::abort();
    if (longitud > 0 && static_cast<std::size_t>(longitud) > n + 1) std::abort();
    for (std::int16_t k = -1; k <= 8; ++k) {
        for (const std::int32_t largo : {longitud, 0, 1, 3, 80}) {
            ArchivoRegistros a;
            try {
                AbreArchivoRegistros("/r/registros", k, largo, 80, a);
            } catch (const ErrorSistema&) {
                std::abort();
            }
            std::string registro;
            std::size_t leidos = 0;
            for (std::int32_t r; (r = LeeRegistro(k, largo, 80, a, registro)) > 0;) {
                if (static_cast<std::size_t>(r) != Utf8AAnsi(registro).size()) std::abort();
                if (a.Posicion() > n) std::abort();
                // Every record takes at least one byte of the file.
                if (++leidos > n) std::abort();
            }
        }
    }
    InstalaArchivos(nullptr);
    return 0;
}
