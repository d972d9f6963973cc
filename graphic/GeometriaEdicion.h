#pragma once
// The geometry of the line edits, on plain point lists: removing and moving
// a vertex, closing a line, cutting it, inserting a stretch into it, and
// finding the free ends of a set of lines.
#include <cstdint>
#include <vector>

#include "core/geometria/clMath.h"

namespace GeometriaEdicion {

// The line without vertex 'actual'; 'actual' becomes the vertex before it
// (the new first one when the first was removed), kept within the list.
std::vector<PuntoXYZ> QuitaVertice(const std::vector<PuntoXYZ>& puntos, std::int32_t& actual);

// Every vertex exactly at (x0, y0) moves to (x, y) and keeps its Z, so
// both ends of a closed line move together.
std::vector<PuntoXYZ> MueveVertice(const std::vector<PuntoXYZ>& puntos, double x0, double y0, double x, double y);

// The line closed by the geometry object's polygon closing: the first
// vertex appended, or first and last moved to the crossing of the end
// segments when they meet nearly square. Vertex i keeps the Z of vertex i
// (the last Z past the end); the closing vertex takes the first Z.
std::vector<PuntoXYZ> CierraLinea(const clMath& gm, const std::vector<PuntoXYZ>& puntos);

// The cut of a line at the point nearest (x, y) on its nearest segment
// (the first of equal ones; the search starts at 2000 times the distance
// to the first vertex, so a point on the first vertex cuts nothing). The
// cut point's Z is interpolated along its segment. The pieces leave out
// vertices equal to the cut point. False when nothing is cut.
bool CortaLinea(const clMath& gm, const std::vector<PuntoXYZ>& puntos, double x, double y,
                std::vector<PuntoXYZ>& primera, std::vector<PuntoXYZ>& segunda);

// The segment of the line nearest (x, y) and the point of it nearest (x,
// y), its Z interpolated along the segment (the second vertex's Z on a
// segment of length 0). A segment must be strictly nearer than 'mejor' to
// be taken, so the first of equal ones wins; 'mejor' ends as the distance
// taken. False when no segment is nearer (or the distances are not numbers).
bool TramoCercano(const clMath& gm, const std::vector<PuntoXYZ>& puntos, double x, double y, double& mejor,
                  std::size_t& tramo, PuntoXYZ& corte);

// The working line of an insertion between two cuts of a line (cut points
// on the segments tramoInicial and tramoFinal): the vertices before the
// first cut along the line, both cuts, the vertices after the second. It
// runs from the initial cut to the final cut, so it is reversed ('atras'
// true) when the final cut comes first along the line; 'pos' is the index
// of the initial cut, after which the inserted points go.
std::vector<PuntoXYZ> LineaInsercion(const clMath& gm, const std::vector<PuntoXYZ>& vertices,
                                     std::size_t tramoInicial, const PuntoXYZ& corteInicial,
                                     std::size_t tramoFinal, const PuntoXYZ& corteFinal, std::int32_t& pos,
                                     bool& atras);

// Inserts (x, y) into the working line after 'pos' (kept within 1 and the
// last index − 1 first), with the mean Z of its two neighbours; 'pos' moves
// onto it, so the next point goes after it.
void InsertaPunto(std::vector<PuntoXYZ>& linea, std::int32_t& pos, double x, double y);

// The parallel of a line at 'distancia' (right of the direction of travel
// when positive, left when negative, by reversing the line), cleaned with
// 'tolerancia'; vertex j takes the Z of the old vertex j·(n−1)/(m−1)
// rounded half to even. False when it cannot be made.
bool ParalelaPuntos(const clMath& gm, std::vector<PuntoXYZ> puntos, double distancia, double tolerancia,
                    std::vector<PuntoXYZ>& salida);

// Extends or trims a line to a reference line: the end nearer p1 (the
// start on ties) moves to the crossing of the reference nearest to the
// next-to-end vertex E1 along the search segment from E1 through the end
// to 'largo' away from E1 (an earlier segment of the reference on ties).
// The end keeps its Z. False when nothing is crossed.
bool AlargaRecorta(const clMath& gm, std::vector<PuntoXYZ>& puntos, double x1, double y1,
                   const std::vector<PuntoXYZ>& referencia, double largo);

// True when the line is closed already: first and last vertices at exactly
// the same X and Y.
bool Cerrada(const std::vector<PuntoXYZ>& puntos);

// The free ends among the candidate ends (first and last point of each
// line, in order): those that no other candidate meets within 'tolerancia'
// (strictly nearer, in X and in Y). Ends met by another are not free, and
// neither are three ends at one place. In candidate order.
std::vector<PuntoXY> ExtremosLibres(const std::vector<PuntoXY>& candidatos, double tolerancia);

// The same by the plain pairing of every candidate with every later one:
// quadratic, kept as the reference of the fast one.
std::vector<PuntoXY> ExtremosLibresPorParejas(const std::vector<PuntoXY>& candidatos, double tolerancia);

}  // namespace GeometriaEdicion
