// Fuzz target of the orthophoto list reader: any bytes read as a list or
// refused with its numbered error; nothing is sized past the file's bytes;
// what was read is written, read again and must come back the same, byte for
// byte, after one more orthophoto is added to it. The files live in the
// in-memory file system.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/base/ErrorSistema.h"
#include "raster/ListaOrtos.h"
#include "tests/support/ArchivosMemoria.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    ArchivosMemoria archivos;
    InstalaArchivos(&archivos);
    archivos.Archivo("/o/x.ort", std::string(reinterpret_cast<const char*>(datos), n));
    const bool identificada = IdentificaORT("/o/x.ort");
    ListaOrtos l;
    bool leida = true;
    try {
        l.Lee("/o/x.ort");
    } catch (const ErrorSistema& e) {
        if (e.Numero() != BaseError + 55951) std::abort();
        leida = false;
    }
    if (leida && !identificada) std::abort();
    if (archivos.mayorLectura > std::max<std::size_t>(n, 32)) std::abort();
    if (leida) {
        if (l.Registros.size() * 80 + 32 > n) std::abort();
        if (l.UltimoOrto < -1 || l.UltimoOrto >= static_cast<std::int32_t>(l.Registros.size())) std::abort();
        const std::int32_t primera = l.SiguienteOrto(-1);
        if (primera >= 0 && !l.EnUso(primera)) std::abort();
        std::int32_t usados = 0;
        if (l.LeerListaOrtos(usados).size() != static_cast<std::size_t>(usados) + 2) std::abort();
        for (const RegOrtofoto& r : l.Registros)
            for (double v : r.Esquinas()) (void)TextoEsquina(v, 14);
        l.AmpliaListaOrtos();
        if (l.UltimoOrto >= static_cast<std::int32_t>(l.Registros.size())) std::abort();
        l.Registros[static_cast<std::size_t>(l.UltimoOrto)].Ortofoto = "NUEVA";
        l.Guarda("/o/y.ort");
        const std::string escrito = archivos.Contenido("/o/y.ort");
        ListaOrtos otra;
        otra.Lee("/o/y.ort");
        otra.Guarda("/o/z.ort");
        if (archivos.Contenido("/o/z.ort") != escrito) std::abort();
        if (otra.UltimoOrto != l.UltimoOrto ||
            otra.Registros[static_cast<std::size_t>(l.UltimoOrto)].Nombre() != "NUEVA")
            std::abort();
    }
    InstalaArchivos(nullptr);
    return 0;
}
