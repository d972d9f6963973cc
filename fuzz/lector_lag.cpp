// Fuzz target of the graphic-file list reader: any bytes read as a list or
// refused with its numbered error; nothing is sized past the file's bytes;
// what was read is written, read again and must come back the same, byte for
// byte, after one more entry is added to it. The files live in the in-memory
// file system.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/base/ErrorSistema.h"
#include "lists/ListaArchivos.h"
#include "tests/support/ArchivosMemoria.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    ArchivosMemoria archivos;
    InstalaArchivos(&archivos);
    archivos.Archivo("/l/x.lag", std::string(reinterpret_cast<const char*>(datos), n));
    ListaArchivos l;
    bool leida = true;
    try {
        l.Lee("/l/x.lag");
    } catch (const ErrorSistema& e) {
        if (e.Numero() != BaseError + 55951) std::abort();
        leida = false;
    }
    if (archivos.mayorLectura > std::max<std::size_t>(n, 32)) std::abort();
    if (leida) {
        if (l.Registros.size() * 160 + 32 > n) std::abort();
        if (l.UltimoRegistro < -1 || l.UltimoRegistro >= static_cast<std::int32_t>(l.Registros.size())) std::abort();
        if (l.SiguienteRegistro(-1) >= 0 && l.Registros[l.SiguienteRegistro(-1)].Vacio()) std::abort();
        l.AmpliaLista();
        if (l.UltimoRegistro >= static_cast<std::int32_t>(l.Registros.size())) std::abort();
        if (!l.Registros[l.UltimoRegistro].FijaArchivo("C:\\nuevo.slv")) std::abort();
        l.Guarda("/l/y.lag");
        const std::string escrito = archivos.Contenido("/l/y.lag");
        ListaArchivos otra;
        otra.Lee("/l/y.lag");
        otra.Guarda("/l/z.lag");
        if (archivos.Contenido("/l/z.lag") != escrito) std::abort();
        if (otra.TipoLista != l.TipoLista || otra.UltimoRegistro != l.UltimoRegistro) std::abort();
    }
    InstalaArchivos(nullptr);
    return 0;
}
