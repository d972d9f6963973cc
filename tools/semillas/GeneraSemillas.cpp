// Writes the seed code lists beside the program: graphic files with no
// elements whose code lists the new-file command and the new floors of the
// sketches copy into a new file. They are made through the document's own
// writer, so they are always in the program's own format.
// Usage: genera_semillas <folder>
#include <cstdio>
#include <string>
#include <vector>

#include "core/base/ErrorSistema.h"
#include "core/documento/ArchivoNuevo.h"
#include "core/documento/clDat.h"
#include "core/geometria/clMath.h"
#include "mainwin/ArchivoGrafico.h"
#include "platform/Archivos.h"
#include "sketch/SemillaCroquis.h"

namespace {

// One seed of the data style with the codes, made again from nothing.
bool EscribeSemilla(const std::string& ruta, std::int16_t estilo, const std::vector<RegCodigo>& codigos) {
    archivos().BorraArchivo(ruta);
    try {
        clMath gm;
        clDat d;
        DatINI datos = DatosNuevoArchivo(ruta, "Selvatro - Cartografía catastral", false, estilo);
        d.Inicio(datos, &gm, "");
        for (const RegCodigo& c : codigos) d.AñadeCodigo(c);
        d.MarcaModificado();
        d.GuardaSiModificado(false, false);
    } catch (const ErrorSistema& e) {
        std::fprintf(stderr, "%s: %s\n", ruta.c_str(), e.Descripcion().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "uso: genera_semillas <carpeta>\n");
        return 2;
    }
    const std::string carpeta = argv[1];
    for (const std::int16_t lista : {11, 22, 33})
        if (!EscribeSemilla(carpeta + "/" + NombreSemilla(lista), lista, CodigosSemilla(lista))) return 1;
    if (!EscribeSemilla(carpeta + "/" + NombreSemillaCroquis, 11, CodigosSemillaCroquis())) return 1;
    return 0;
}
