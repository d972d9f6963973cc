/*
 * Copies a line element into a LineaTp and checks its coordinates before an engine takes it.
 */
#include "analysis/LineaTp.h"

#include <cmath>
#include <limits>

#include "core/documento/cldGElto.h"

LineaTp LeeLineaTp(cldGElto& e) {
    LineaTp l;
    l.Tipo = e.Tipo();
    // Any other type returns with only Tipo set and no points.
    if (l.Tipo < 201 || l.Tipo > 203) return l;
    l.Id = e.Id();
    l.Nivel = e.Nivel;
    l.Elin = e.Elin();
    l.Z0 = e.Z0;
    // A failing read of the code is kept for LeeCodigo instead of stopping the read.
    try {
        l.Codigo = e.Codigo();
    } catch (...) {
        l.ErrorCodigo = std::current_exception();
    }
    l.Puntos.reserve(static_cast<std::size_t>(e.NPuntos()) + 10);
    PuntoXYZ p;
    if (e.PrimerPunto())
        while (e.LeePunto(p.X, p.Y, p.Z)) l.Puntos.push_back(p);
    CoincidenciaLinea c;
    if (e.PrimeraCoincidencia())
        while (e.LeeCoincidencia(c.Elin, c.Codigo)) l.Coincidencias.push_back(c);
    return l;
}

bool CoordenadasValidas(const LineaTp& l) {
    // The height limit is the largest float, so a height of 1e39 refuses the line.
    const double maxSingle = std::numeric_limits<float>::max();
    auto altura = [&](double z) { return std::isfinite(z) && std::fabs(z) <= maxSingle; };
    if (l.Tipo == 202 && !altura(l.Z0)) return false;
    for (const PuntoXYZ& p : l.Puntos)
        if (!std::isfinite(p.X) || !std::isfinite(p.Y) || !altura(p.Z)) return false;
    return true;
}
