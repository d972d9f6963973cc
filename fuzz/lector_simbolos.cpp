// Fuzz target of the user symbol files ("zsm" + five figures + ".zsm"): any
// bytes give a symbol whose counts its records hold, or false; the listing
// of the folder and the pen's load agree with the reader. The file lives in
// the in-memory file system, so nothing touches the disk.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/plumas/PlumaModelo.h"
#include "core/vocabulario/ArchivoSimbolo.h"
#include "core/vocabulario/defGraf.h"
#include "tests/support/ArchivosMemoria.h"

namespace {
// A pen whose drawing does nothing: only its symbol load is exercised.
class PlumaMuda : public PlumaModelo {
public:
    PlumaMuda() : PlumaModelo(LimitesPantalla()) {}
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    ArchivosMemoria archivos;
    InstalaArchivos(&archivos);
    const std::string ruta = RutaSimboloUsuario("/simbolos/", 1);
    archivos.Archivo(ruta, std::string(reinterpret_cast<const char*>(datos), n));

    std::int32_t ultimo = 0;
    std::vector<PuntoSimbolo> puntos;
    const bool leido = LeeArchivoSimbolo(ruta, ultimo, puntos);
    if (leido && (puntos.empty() || ultimo < -1 || ultimo >= static_cast<std::int32_t>(puntos.size()) ||
                  48 + 16 * puntos.size() > n))
        std::abort();

    std::string nombre;
    const bool conNombre = LeeNombreSimbolo(ruta, nombre);
    if (leido && !conNombre) std::abort();

    std::vector<std::int16_t> numeros;
    std::vector<std::string> nombres;
    const std::int32_t cuenta = defGraf::ListaArchivosSimbolos("/simbolos", numeros, nombres);
    if (cuenta != (conNombre ? 1 : 0)) std::abort();

    PlumaMuda pluma;
    pluma.FijaFuenteUsSimbolo("/simbolos");
    pluma.FijaTipoUsSimbolo(1);
    if ((pluma.TipoUsSimbolo() == 1) != leido) std::abort();

    InstalaArchivos(nullptr);
    return 0;
}
