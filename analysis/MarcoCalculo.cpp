/*
 * Checks a path chosen as origin graphic file, in order: it must exist, must not be a bare
 * extension right after '/' or '\', and must end in slv in any case.
 */
#include "analysis/MarcoCalculo.h"

#include <cctype>

#include "core/base/defGeneral.h"

std::string CompruebaRutaGrafica(const std::string& ruta) {
    if (ruta.empty() || !defGeneral::ExisteArchivo(ruta))
        return ruta + "  NO Existe.\r\nDebe seleccionar un Archivo Gráfico existente.";
    const auto punto = ruta.rfind('.');
    std::string ext = punto == std::string::npos ? std::string() : ruta.substr(punto + 1);
    for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (punto != std::string::npos && punto > 0 && (ruta[punto - 1] == '/' || ruta[punto - 1] == '\\'))
        return "Nombre de archivo no válido";
    if (ext != "slv") return "Extensión del nombre de archivo no válida";
    return {};
}
