#include "core/estado/PuntosReferencia.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/base/ArchivosUsuario.h"
#include "core/base/CoordenadaIndefinida.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Archivos.h"

namespace {

// A value that can be written with its four decimals (and shown so).
bool Escribible(double v) { return std::isfinite(v * 1e4); }

// The point of one line, or false when the line holds none: two or three
// numbers, not all zero, each one the file can hold.
bool PuntoDeLinea(std::string linea, PuntoXYZ& p) {
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    double x = 0, y = 0, z = 0;
    if (!defGeneral::LeeParXY(linea, x, y, z)) return false;
    if (!Escribible(x) || !Escribible(y) || !Escribible(z)) return false;
    if (x == 0 && y == 0 && z == 0) return false;
    p = {x, y, z};
    return true;
}

}  // namespace

bool CargarPuntosRef(PuntosReferencia& puntos) {
    for (PuntoXYZ& p : puntos) p = {CoordenadaIndefinida, CoordenadaIndefinida, CoordenadaIndefinida};
    // One byte more than the bound tells whether the file goes on beyond it.
    std::vector<std::uint8_t> datos;
    if (!archivos().Lee(RutaLecturaUsuario("PuntosRef.txt"), datos, MaximoArchivoPuntosRef + 1)) return false;
    std::string texto(datos.begin(), datos.end());
    if (texto.size() > MaximoArchivoPuntosRef) {
        // The line cut by the bound is not read: its number could be cut too.
        texto.resize(MaximoArchivoPuntosRef);
        const std::size_t ultimo = texto.rfind('\n');
        texto.resize(ultimo == std::string::npos ? 0 : ultimo + 1);
    }
    bool alguno = false;
    std::size_t inicio = 0;
    for (std::size_t i = 0; i < 12 && inicio < texto.size(); ++i) {
        std::size_t fin = texto.find('\n', inicio);
        if (fin == std::string::npos) fin = texto.size();
        if (PuntoDeLinea(texto.substr(inicio, fin - inicio), puntos[i])) alguno = true;
        inicio = fin + 1;
    }
    return alguno;
}

bool GuardarPuntosRef(const PuntosReferencia& puntos) {
    std::string t;
    for (int i = 0; i < 12; ++i) {
        const PuntoXYZ& p = puntos[i];
        // An empty slot, or one that the four decimals cannot write, as zeros.
        const bool vacio = p.X == CoordenadaIndefinida || !Escribible(p.X) || !Escribible(p.Y) || !Escribible(p.Z);
        auto f = [&](double v) { return defGeneral::FormatoNumero(vacio || v == CoordenadaIndefinida ? 0.0 : v, 0, 4); };
        t += f(p.X) + "," + f(p.Y) + "," + f(p.Z) + "\r\n";
    }
    const std::string ruta = RutaEscrituraUsuario("PuntosRef.txt");
    return !ruta.empty() && EscribeArchivoSeguro(ruta, t);
}
