// Fuzz target of the FICC viewer: any bytes opened as a file, then one
// search of each kind (the first bytes choose the box's text) and the
// display of what it found. Nothing may crash, hang or read past the file;
// a number too large for the box is the one error allowed. The file lives
// in the in-memory file system.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/base/ErrorSistema.h"
#include "reports/VisorFICC.h"
#include "tests/support/ArchivosMemoria.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    ArchivosMemoria archivos;
    InstalaArchivos(&archivos);
    // The first byte gives the length of the box's text taken from the front.
    const std::size_t largo = n ? std::min<std::size_t>(datos[0] % 16, n - 1) : 0;
    const std::string caja(reinterpret_cast<const char*>(datos) + (n ? 1 : 0), largo);
    const std::size_t inicio = n ? 1 + largo : 0;
    archivos.Archivo("/f/conjunto.t", std::string(reinterpret_cast<const char*>(datos) + inicio, n - inicio));
    VisorFICC v;
    const ComprobacionFICC c = v.ComprobarArchivo("/f/conjunto.t");
    if (c.aceptado && c.informe.empty()) std::abort();
    for (const TipoBusquedaFICC tipo : {TipoBusquedaFICC::Registro, TipoBusquedaFICC::Elemento,
                                        TipoBusquedaFICC::Cadena, TipoBusquedaFICC::Ninguna}) {
        try {
            const BusquedaFICC b = v.Buscar(tipo, caja);
            if (b.encontrado) {
                const std::string campos = v.Campos(b.unidad, b.registro, b.inicio, b.final);
                const SeleccionFICC s = v.Seleccion(v.Bloque() + campos, tipo);
                if (s.inicio < -1) std::abort();
            }
        } catch (const ErrorSistema& e) {
            if (e.Numero() != 6) std::abort();
        }
        if (v.Archivo.Posicion() > n) std::abort();
    }
    InstalaArchivos(nullptr);
    return 0;
}
