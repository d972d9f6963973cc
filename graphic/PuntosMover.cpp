/*
 * Compares an origin pair of points with a destination pair. clMath gives each pair's distance and
 * azimuth; the azimuth difference is the turn and the distance ratio is the change of scale.
 */
#include "graphic/PuntosMover.h"

#include "core/base/defGeneral.h"
#include "core/geometria/clMath.h"

namespace defPuntosMover {

Revision Revisa(const clMath& gm, double xo1, double yo1, double xo2, double yo2, double xd1, double yd1, double xd2,
                double yd2) {
    Revision r;
    double aO = 0, aD = 0;
    r.DistanciaOrigen = gm.DistanciaAzimut(aO, xo1, yo1, xo2, yo2);
    r.DistanciaDestino = gm.DistanciaAzimut(aD, xd1, yd1, xd2, yd2);
    // The difference is normalised before conversion, so an azimuth change of -90 degrees reads as
    // a turn of 270.
    r.GiroGrados = gm.RadAGrados(gm.NormalizaAngulo(aD - aO));
    if (r.GiroGrados != 0) r.Resumen = "Hay giro de " + defGeneral::FormatoNumero(r.GiroGrados, 1, 2) + " grados.";
    else r.Resumen = "No hay giro.";
    r.Resumen += "\n\n";
    // A zero origin distance gives ratio 1, so it reads as no change of scale instead of a
    // division by zero.
    r.Relacion = r.DistanciaOrigen != 0 ? r.DistanciaDestino / r.DistanciaOrigen : 1;
    if (r.Relacion != 1)
        r.Resumen += "Hay cambio de escala con relación D/O = " + defGeneral::FormatoNumero(r.Relacion, 1, 4);
    else
        r.Resumen += "No hay cambio de escala.";
    r.Resumen += "\n\n";
    return r;
}

std::string AvisoProximos(bool origen, double distancia) {
    return std::string(origen ? "Los puntos origen están muy próximos. Dist.: "
                              : "Los puntos destino están muy próximos. Dist.: ") +
           defGeneral::FormatoNumero(distancia, 1, 2) + "\n\n¿ Es correcto ?\n";
}

}  // namespace defPuntosMover
