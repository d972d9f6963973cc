// Fuzz target of the municipality file: any bytes read as a municipality
// file give "" or one of its two messages, never a crash, and no more than
// the record's bytes are read. A record that reads is written and must read
// again to the same fields. The file lives in the in-memory file system.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "sketch/RegistroMunicipio.h"
#include "tests/support/ArchivosMemoria.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    ArchivosMemoria archivos;
    InstalaArchivos(&archivos);
    const std::string ruta = "/DatCrq/08090AU1/08090AU1.mun";
    archivos.Archivo(ruta, std::string(reinterpret_cast<const char*>(datos), n));
    DatMUN d;
    const std::string r = LeeArchivoMunicipio(ruta, d);
    if (archivos.mayorLectura > TamDatMUN) std::abort();
    if (!r.empty() && r != "Valores incorrectos en " + ruta) std::abort();
    if (r.empty()) {
        if (!EscribeArchivoMunicipio(ruta, d)) std::abort();
        const std::string escrito = archivos.Contenido(ruta);
        DatMUN otra;
        if (escrito.size() != TamDatMUN || LeeArchivoMunicipio(ruta, otra) != "") std::abort();
        if (otra.Normas != d.Normas || otra.CodMunFXCC != d.CodMunFXCC || otra.OpcionFotos != d.OpcionFotos ||
            otra.AltoPapel != d.AltoPapel || otra.Firma != d.Firma ||
            otra.NombreMunicipio != d.NombreMunicipio || otra.NombreMunFXCC != d.NombreMunFXCC)
            std::abort();
    }
    InstalaArchivos(nullptr);
    return 0;
}
