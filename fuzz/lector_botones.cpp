// Fuzz target of the user's code-buttons file "CODBotones": any bytes in the
// per-user folder give the record read or the blank one, never a crash; no
// more than one byte past the record is read, a foreign file is left as it
// is, and a record read is saved and reads back the same. The toolbar's keys
// are then looked up in whatever was read. The folder lives in the in-memory
// file system.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "codes/BotonesCodigos.h"
#include "platform/Sistema.h"
#include "tests/support/ArchivosMemoria.h"

namespace {
struct Usuario : Sistema {
    std::string CarpetaConfiguracion() const override { return "/usuario"; }
    std::string CarpetaPrograma() const override { return "/programa"; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    ArchivosMemoria archivos;
    Usuario sistema;
    InstalaArchivos(&archivos);
    InstalaSistema(&sistema);
    const std::string ruta = "/usuario/CODBotones";
    const std::string bytes(reinterpret_cast<const char*>(datos), n);
    archivos.Archivo(ruta, bytes);
    int estado = -1;
    BotonesCodigos b = CargaBotonesUsuario(estado);
    if (archivos.mayorLectura > BotonesCodigos::Tamaño + 1) std::abort();
    if (estado == 2) {
        if (archivos.Contenido(ruta) != bytes || !(b == BotonesVacios())) std::abort();
    } else if (estado == 0) {
        BotonesCodigos guardado = b;
        std::string escrita;
        if (!GuardaBotonesUsuario(guardado, escrita) || escrita != ruta) std::abort();
        int otra = -1;
        if (!(CargaBotonesUsuario(otra) == guardado) || otra != 0) std::abort();
    } else {
        std::abort();
    }
    PresentaBloque(b);
    if (b.Bloque < 0 || b.Bloque >= BotonesCodigos::NumBloques) std::abort();
    for (const char* clave : {"D2c1", "D2c2", "D2c3", "D2c4", "D2c5", "D2_E", "D2_M", "LN", "CV", "D2PR"}) {
        const std::string codigo = CodigoDeBoton(b, clave);
        if (codigo.size() > 4 * 16) std::abort();
    }
    InstalaSistema(nullptr);
    InstalaArchivos(nullptr);
    return 0;
}
