// Writes the seed code lists beside the program: three graphic files with no
// elements whose code lists the new-file command copies into a new file.
// They are made through the document's own writer, so they are always in the
// program's own format. Usage: genera_semillas <folder>
#include <cstdio>
#include <string>

#include "core/base/ErrorSistema.h"
#include "core/documento/ArchivoNuevo.h"
#include "core/documento/clDat.h"
#include "core/geometria/clMath.h"
#include "mainwin/ArchivoGrafico.h"
#include "platform/Archivos.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "uso: genera_semillas <carpeta>\n");
        return 2;
    }
    const std::string carpeta = argv[1];
    clMath gm;
    for (const std::int16_t lista : {11, 22, 33}) {
        const std::string ruta = carpeta + "/" + NombreSemilla(lista);
        // A seed made before is made again from nothing.
        archivos().FijaSoloLectura(ruta, false);
        archivos().BorraArchivo(ruta);
        try {
            clDat d;
            DatINI datos = DatosNuevoArchivo(ruta, "Selvatro - Cartografía catastral", false, lista);
            d.Inicio(datos, &gm, "");
            for (const RegCodigo& c : CodigosSemilla(lista)) d.AñadeCodigo(c);
            d.MarcaModificado();
            d.GuardaSiModificado(false, false);
        } catch (const ErrorSistema& e) {
            std::fprintf(stderr, "%s: %s\n", ruta.c_str(), e.Descripcion().c_str());
            return 1;
        }
        archivos().FijaSoloLectura(ruta, false);
    }
    return 0;
}
