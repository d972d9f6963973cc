#include "core/estado/PuntosReferencia.h"

#include "core/base/ArchivosUsuario.h"
#include "core/base/CoordenadaIndefinida.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Archivos.h"

bool CargarPuntosRef(PuntosReferencia& puntos) {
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
        auto f = [&](double v) { return defGeneral::FormatoNumero(vacio || v == CoordenadaIndefinida ? 0.0 : v, 0, 4); };
        t += f(p.X) + "," + f(p.Y) + "," + f(p.Z) + "\r\n";
    }
    const std::string ruta = RutaEscrituraUsuario("PuntosRef.txt");
    return !ruta.empty() && EscribeArchivoSeguro(ruta, t);
}
