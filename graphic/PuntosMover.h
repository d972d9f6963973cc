#pragma once
// The check of the two pairs of points of the recalculation of coordinates:
// the distances and directions of the origin pair and of the destination
// pair, the turn and the change of scale they give, and the summary the
// operator confirms.
#include <string>

class clMath;

namespace defPuntosMover {

struct Revision {
    double DistanciaOrigen = 0, DistanciaDestino = 0;
    double GiroGrados = 0;  // from 0 (included) to 360 (excluded)
    double Relacion = 1;    // destination distance over origin distance
    // "Hay giro de …" or "No hay giro.", then the change of scale, each
    // followed by two line breaks.
    std::string Resumen;
};

Revision Revisa(const clMath& gm, double xo1, double yo1, double xo2, double yo2, double xd1, double yd1, double xd2,
                double yd2);

// The question asked when a pair is less than one unit apart.
std::string AvisoProximos(bool origen, double distancia);

}  // namespace defPuntosMover
