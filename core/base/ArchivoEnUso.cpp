#include "core/base/ArchivoEnUso.h"

#include "core/base/BloqueoUso.h"
#include "platform/Archivos.h"

bool BorraArchivoNoEnUso(const std::string& ruta) {
    // The lock is taken as a writable opening takes it, and held until the
    // file has gone: nobody opens it for writing in between.
    BloqueoUso bloqueo;
    if (bloqueo.Abre(ruta) != BloqueoUso::Apertura::Escribible) return false;
    return archivos().BorraArchivo(ruta);
}

std::string TextoArchivoEnUso(const std::string& ruta, const std::string& salto) {
    return ruta + " es un archivo de sólo lectura o" + salto + "está abierto para escritura por otro usuario.";
}
