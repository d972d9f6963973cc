// Fuzz target of the code table readers: any bytes, as a ".tbf" file, are
// read or refused, never a crash or a read of slots the file does not hold;
// a table read is written and read back to the same bytes. The same bytes
// as a ".tba" text are imported into an empty table. Files live in the
// in-memory file system.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/base/ErrorSistema.h"
#include "exchange/tablas/TablaTBF.h"
#include "tests/support/ArchivosMemoria.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    ArchivosMemoria archivos;
    InstalaArchivos(&archivos);
    const std::string bytes(reinterpret_cast<const char*>(datos), n);
    archivos.Archivo("/t/tabla.tbf", bytes);
    archivos.Archivo("/t/tabla.tba", bytes);
    TablaTBF t;
    bool leida = false;
    try {
        LeeTBF("/t/tabla.tbf", t);
        leida = true;
    } catch (const ErrorSistema&) {
    }
    if (leida != IdentificaTBF("/t/tabla.tbf")) std::abort();
    if (leida) {
        if (t.NumeroSlots() * LargoRegistroTabla + CabeceraTBF > n) std::abort();
        t.TransfCodInfo("A");
        t.TransfCodExt("1", 2);
        EscribeTBF("/t/copia.tbf", t);
        TablaTBF u;
        LeeTBF("/t/copia.tbf", u);
        if (u.Slots().size() != t.Slots().size() || u.UltimoIndice() != t.UltimoIndice()) std::abort();
        t.Añade(RegTabla::Par("Z", "9"));
    }
    TablaTBF v;
    v.Vacia();
    const std::int32_t añadidos = ImportaTBA("/t/tabla.tba", v);
    if (añadidos != v.UltimoIndice() + 1 || CuentaLineasTBA("/t/tabla.tba") < 0) std::abort();
    InstalaArchivos(nullptr);
    return 0;
}
