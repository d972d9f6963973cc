/*
 * Finds and keeps per-user files: reads prefer the configuration folder's copy over the program
 * folder's, writes always go to the configuration folder, made on demand. The reference points
 * live there as text, one "X,Y,Z" line per slot.
 */
#include "mainwin/ArchivosUsuario.h"

#include "core/base/CoordenadaIndefinida.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Archivos.h"
#include "platform/Sistema.h"

bool AseguraCarpeta(const std::string& ruta) {
    Archivos& a = archivos();
    // An existing folder is enough; otherwise it is made and checked again, so a path naming a
    // file gives false.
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
        // The parent is made first, as AseguraCarpeta makes one level; its failure is ignored,
        // since the check on the folder itself decides.
        if (barra != std::string::npos && barra > 0) AseguraCarpeta(carpeta.substr(0, barra));
        if (!AseguraCarpeta(carpeta)) return "";
    }
    return carpeta + "/" + nombre;
}

bool CargarPuntosRef(PuntosReferencia& puntos) {
    // Every slot is undefined first, so a missing file leaves all of them undefined and returns
    // false.
    for (PuntoXYZ& p : puntos) p = {CoordenadaIndefinida, CoordenadaIndefinida, CoordenadaIndefinida};
    std::string texto;
    if (!LeeArchivoTexto(RutaLecturaUsuario("PuntosRef.txt"), texto)) return false;
    bool alguno = false;
    std::size_t inicio = 0;
    for (int i = 0; i < 12 && inicio < texto.size(); ++i) {
        std::size_t fin = texto.find('\n', inicio);
        if (fin == std::string::npos) fin = texto.size();
        std::string linea = texto.substr(inicio, fin - inicio);
        inicio = fin + 1;
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        double x = 0, y = 0, z = 0;
        if (!defGeneral::LeeParXY(linea, x, y, z)) continue;
        // An all-zero line counts as empty, matching the writer, which writes empty slots as
        // 0,0,0.
        if (x == 0 && y == 0 && z == 0) continue;
        puntos[i] = {x, y, z};
        alguno = true;
    }
    return alguno;
}

bool GuardarPuntosRef(const PuntosReferencia& puntos) {
    std::string t;
    for (int i = 0; i < 12; ++i) {
        const PuntoXYZ& p = puntos[i];
        const bool vacio = p.X == CoordenadaIndefinida;
        // A slot whose X is undefined is written whole as zeros.
        auto f = [&](double v) { return defGeneral::FormatoNumero(vacio || v == CoordenadaIndefinida ? 0.0 : v, 0, 4); };
        t += f(p.X) + "," + f(p.Y) + "," + f(p.Z) + "\r\n";
    }
    const std::string ruta = RutaEscrituraUsuario("PuntosRef.txt");
    return !ruta.empty() && EscribeArchivoSeguro(ruta, t);
}
