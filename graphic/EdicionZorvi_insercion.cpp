// Line insertion: two cuts taken on a line, then the points that replace
// the stretch between them; the right button stores the line, which keeps
// its code, attributes and direction.
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "core/base/ErrorSistema.h"
#include "core/documento/cldGElto.h"
#include "graphic/EdicionZorvi.h"
#include "graphic/GeometriaEdicion.h"
#include "graphic/MotorZorvi.h"

namespace {

// The nearest segment of the line in edition to (x, y) and its cut point;
// false when there is none (no segment, or distances that are not numbers).
bool CorteEnEdicion(const MotorZorvi& w, double x, double y, std::size_t& tramo, PuntoXYZ& corte, double& distancia) {
    if (w.UltimoEdicion < 1) return false;
    const std::vector<PuntoXYZ> vertices(w.ListaEdicion.begin(), w.ListaEdicion.begin() + w.UltimoEdicion + 1);
    distancia = std::numeric_limits<double>::infinity();
    return GeometriaEdicion::TramoCercano(*w.Gm, vertices, x, y, distancia, tramo, corte);
}

std::string MensajeInsercion(std::int32_t n) {
    return "Insertar línea: Punto de Inserción " + std::to_string(n) + ".";
}

}  // namespace

void EdicionZorvi::EXInsertarLinea(bool Punto, double X, double Y, bool Final) {
    if (!Punto && !Final) return IniciaOperacionLinea(20);
    w.PonerGoma(0);
    auto termina = [&] {
        w.Pitido();
        w.QuitarEdicion();
        w.Refresh();
    };
    if (w.Fase != 2 || w.Operacion != 20 || w.ModoVisualizar) return termina();
    const double t = w.Dat->EscalaRef() / 100;

    if (Final) {
        if (w.UltimoPunto < 2 || w.UltimoGoma < 1) return termina();
        std::vector<PuntoXYZ> linea(w.PuntosGoma.begin(), w.PuntosGoma.begin() + w.UltimoGoma + 1);
        if (InsercionAtras) std::reverse(linea.begin(), linea.end());
        try {
            w.EltoEdicion.BorraPuntos();
            for (const auto& p : linea) w.EltoEdicion.AñadePunto(p.X, p.Y, p.Z);
        } catch (const ErrorSistema&) {
            return termina();  // never store part of the line
        }
        // A line the document refuses (too many points, a blocked code)
        // stays as it was: the replacement puts it back and beeps.
        if (ReemplazaElemento(false)) {
            w.PonerOperacion(0, 0, 2, "");
            w.Refresh();
        }
        return;
    }

    if (w.UltimoPunto < 0) {
        // The initial cut: the nearest line within the tolerance goes in edition.
        if (!TomaLineaEnPunto(X, Y, t)) return;
        std::size_t tramo = 0;
        PuntoXYZ corte{};
        double d = 0;
        if (w.UltimoEdicion < 1 || !CorteEnEdicion(w, X, Y, tramo, corte, d)) return termina();
        TramoInicial = static_cast<std::int32_t>(tramo);
        w.IncPuntos();
        w.Puntos[w.UltimoPunto] = corte;
        w.PonMensaje("Insertar línea: Punto de Corte Final.");
        w.XBaseGoma = corte.X, w.YBaseGoma = corte.Y;
        w.PonerGoma(1);
        return;
    }

    if (w.UltimoPunto == 0) {
        // The final cut, on the same line and within the tolerance.
        std::size_t tramo = 0;
        PuntoXYZ corte{};
        double d = 0;
        if (!CorteEnEdicion(w, X, Y, tramo, corte, d) || d > t) return termina();
        TramoFinal = static_cast<std::int32_t>(tramo);
        w.IncPuntos();
        w.Puntos[w.UltimoPunto] = corte;
        w.PonMensaje(MensajeInsercion(w.UltimoPunto));
        const std::vector<PuntoXYZ> vertices(w.ListaEdicion.begin(), w.ListaEdicion.begin() + w.UltimoEdicion + 1);
        std::int32_t pos = 0;
        w.PuntosGoma = GeometriaEdicion::LineaInsercion(*w.Gm, vertices, static_cast<std::size_t>(TramoInicial),
                                                        w.Puntos[0], tramo, corte, pos, InsercionAtras);
        w.UltimoGoma = static_cast<std::int32_t>(w.PuntosGoma.size()) - 1;
        w.ActualGoma = pos;
        w.PonerGoma(5);
        return;
    }

    // An inserted point, after the last one (or after the initial cut).
    if (w.UltimoGoma < 1 || w.UltimoGoma >= static_cast<std::int32_t>(w.PuntosGoma.size())) return termina();
    w.PuntosGoma.resize(static_cast<std::size_t>(w.UltimoGoma) + 1);
    w.ActualGoma = std::clamp(w.ActualGoma, std::int32_t{1}, std::max(std::int32_t{1}, w.UltimoGoma - 1));
    w.IncPuntos();
    w.Puntos[w.UltimoPunto] = {X, Y, w.PuntosGoma[w.ActualGoma].Z};
    w.PonMensaje(MensajeInsercion(w.UltimoPunto));
    GeometriaEdicion::InsertaPunto(w.PuntosGoma, w.ActualGoma, X, Y);
    w.UltimoGoma = static_cast<std::int32_t>(w.PuntosGoma.size()) - 1;
    w.PonerGoma(5);
}
