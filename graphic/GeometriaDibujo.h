#pragma once
// The geometry of the graphic window's drawing tools, apart from the window:
// cleaning of taken points, rectangles, circles and arcs, parallels,
// dimensions, the size of a placed element from two points and the
// numbering steps of labels, centroids and door numbers. Each function only
// computes; the tools store the results.
#include <cstdint>
#include <string>
#include <vector>

#include "core/geometria/clMath.h"

class cldGElto;

namespace GeometriaDibujo {

// Rounds to the nearest whole number, halves to the even one.
double RedondeoPar(double v);

// True when X, Y and Z are finite numbers.
bool PuntoFinito(const PuntoXYZ& p);

// Cleans taken points for a line: consecutive points closer than
// vectorMinimo / 1000 (1e-6 when it is not above 0) and points that go on in
// the direction of the previous segment are dropped. When fewer than two
// distinct points remain the list is cut to its first point.
std::vector<PuntoXYZ> LimpiaPuntos(const clMath& gm, const std::vector<PuntoXYZ>& puntos, double vectorMinimo);

// The closed rectangle (five points) of three taken corners: the first side
// keeps the direction p0 to p1, the opposite one passes through p2. False
// when the construction fails.
bool Rectangulo(const clMath& gm, const PuntoXYZ& p0, const PuntoXYZ& p1, const PuntoXYZ& p2,
                std::vector<PuntoXYZ>& salida);

// Number of segments of a full circle of radius r at the reference scale.
int SegmentosCirculo(double radio, double escalaRef);

// The polyline of a circle or arc from the taken points: modo 1 centre and
// radio, 2 centre and a point, other three points (an arc from the first to
// the third through the second when arco). Modes 1 and 2 clear arco. False
// for a degenerate circle (radius below 0.0001, aligned points) or an arc
// under a quarter of a degree.
bool PuntosCirculo(const clMath& gm, std::int16_t modo, bool& arco, double radio, double escalaRef,
                   const std::vector<PuntoXYZ>& tomados, std::vector<PuntoXYZ>& salida);

// The line at `distancia` to the right of the taken line, with the Z of the
// taken point of the same relative position. False when the offset fails.
bool Paralela(clMath& gm, double distancia, double vectorMinimo, const std::vector<PuntoXYZ>& eje,
              std::vector<PuntoXYZ>& salida);

// A dimension from its measured ends p0, p1 and, in three-point mode, the
// point p2 that gives side and distance; in two-point mode the dimension line
// goes `distancia` to the right of p0-p1. False when the ends coincide.
struct Acotacion {
    double Longitud = 0;
    double AcotDist = 0;
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};
bool CalculaAcotacion(const clMath& gm, bool dosPuntos, double distancia, const PuntoXY& p0, const PuntoXY& p1,
                      const PuntoXY& p2, Acotacion& a);

// Width and height of a point element sized by two points `distancia` apart.
// tipo is the code type; rotulo the element's label; z the first point's
// height (spot heights); angulo the element's angle. Returns 0 when sized, 1
// when nothing may be stored silently (an empty label), 2 when the type has
// no size (the caller beeps). alto is written only for texts.
int TamañoDosPuntos(std::int16_t tipo, double distancia, double escalaRef, const std::string& rotulo, double z,
                    double angulo, std::int16_t& ancho, std::int16_t& alto);

// Next door number: "08" → "09", "09" → "10", "A" → "B", "999" → "000".
// False when the door does not change (no number and no single letter).
bool IncrementaPuerta(std::string& puerta);

// Next subparcel letter of a one-character label: m → n, n → p, w → z; z stays.
std::string SiguienteLetraSubparcela(const std::string& rotulo);

// The reference of the next parcel for an MUC centroid (1536, 1540): style 33
// up to parcel 99999, style 22 up to 329. Nothing changes otherwise.
void IncrementaRefCat(cldGElto& e);

// The label of an urban parcel number: two figures, or the two-character code.
std::string RotuloParcelaUrbana(std::int32_t parcela, bool numerico);

}  // namespace GeometriaDibujo
