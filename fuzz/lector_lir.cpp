// Fuzz target of the reference image list reader: any bytes read as a list
// or refused with its numbered error; nothing is sized past the file's
// bytes; what was read is written, read again and must come back the same,
// byte for byte, after one more image is added to it. The files live in the
// in-memory file system.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/base/ErrorSistema.h"
#include "raster/ListaIDRef.h"
#include "tests/support/ArchivosMemoria.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    ArchivosMemoria archivos;
    InstalaArchivos(&archivos);
    archivos.Archivo("/l/x.lir", std::string(reinterpret_cast<const char*>(datos), n));
    const bool identificada = IdentificaLIR("/l/x.lir");
    ListaImagenesRef l;
    bool leida = true;
    try {
        l.Lee("/l/x.lir");
    } catch (const ErrorSistema& e) {
        if (e.Numero() != BaseError + ErrorNoEsListaIDRef) std::abort();
        leida = false;
    }
    if (leida && !identificada) std::abort();
    if (archivos.mayorLectura > std::max<std::size_t>(n, 32)) std::abort();
    if (leida) {
        if (l.Lista.size() * LongitudRegImagenRef + CabeceraListaIDRef > n) std::abort();
        if (l.UltimoRegistro < -1 || l.UltimoRegistro >= static_cast<std::int32_t>(l.Lista.size())) std::abort();
        const std::int32_t primera = l.SiguienteRegistro(-1);
        if (primera >= 0 && !l.EnUso(primera)) std::abort();
        for (const RegImagenRef& r : l.Lista) (void)ClaveBusquedaIDRef(r);
        (void)ListadoImagenesRef(l, "Selvatro", "/i/", "/l/x.lir", "1/1/2026");
        l.NuevoRegistro();
        if (l.UltimoRegistro >= static_cast<std::int32_t>(l.Lista.size())) std::abort();
        l.Lista[static_cast<std::size_t>(l.UltimoRegistro)].FijaNombre("NUEVA.jpg");
        l.Guarda("/l/y.lir");
        const std::string escrito = archivos.Contenido("/l/y.lir");
        ListaImagenesRef otra;
        otra.Lee("/l/y.lir");
        otra.Guarda("/l/z.lir");
        if (archivos.Contenido("/l/z.lir") != escrito) std::abort();
        if (otra.UltimoRegistro != l.UltimoRegistro ||
            otra.Lista[static_cast<std::size_t>(l.UltimoRegistro)].Nombre() != "NUEVA.jpg")
            std::abort();
    }
    InstalaArchivos(nullptr);
    return 0;
}
