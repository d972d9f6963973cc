/*
 * Puts user files in place: reading prefers the copy in the configuration folder over the one
 * beside the program, and writing goes to the configuration folder, which is made when missing.
 */
#include "core/base/ArchivosUsuario.h"

#include "core/base/defGeneral.h"
#include "platform/Archivos.h"
#include "platform/Sistema.h"

bool AseguraCarpeta(const std::string& ruta) {
    Archivos& a = archivos();
    if (a.Estado(ruta).EsCarpeta()) return true;
    return a.CreaCarpeta(ruta) && a.Estado(ruta).EsCarpeta();
}

std::string RutaLecturaUsuario(const std::string& nombre) {
    const std::string propia = defGeneral::QuitaBarraFinal(sistema().CarpetaConfiguracion()) + "/" + nombre;
    if (defGeneral::ExisteArchivo(propia)) return propia;
    return defGeneral::QuitaBarraFinal(sistema().CarpetaPrograma()) + "/" + nombre;
}

std::string RutaEscrituraUsuario(const std::string& nombre) {
    const std::string carpeta = defGeneral::QuitaBarraFinal(sistema().CarpetaConfiguracion());
    if (!defGeneral::ExisteCarpeta(carpeta)) {
        const auto barra = carpeta.find_last_of('/');
        // The parent is made first because AseguraCarpeta makes one level only; `barra > 0` skips
        // a parent that is only the root.
        if (barra != std::string::npos && barra > 0) AseguraCarpeta(carpeta.substr(0, barra));
        if (!AseguraCarpeta(carpeta)) return "";
    }
    return carpeta + "/" + nombre;
}
