/*
 * Line edits worked on plain PuntoXYZ lists, using clMath for distances, closing, offsets and
 * crossings. Most functions build and return new lists; AlargaRecorta and InsertaPunto change the
 * list they are given. LineaInsercion builds the working line, and InsertaPunto then grows it one
 * point at a time after pos. CortaLinea finds its cut through TramoCercano. ParalelaPuntos reuses
 * GeometriaDibujo::RedondeoPar to carry Z across. ExtremosLibres and ExtremosLibresPorParejas give
 * the same free ends, the first through a hash grid of cells.
 */
#include "graphic/GeometriaEdicion.h"

#include "graphic/GeometriaDibujo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace GeometriaEdicion {

std::vector<PuntoXYZ> QuitaVertice(const std::vector<PuntoXYZ>& puntos, std::int32_t& actual) {
    std::vector<PuntoXYZ> r;
    const std::int32_t n = static_cast<std::int32_t>(puntos.size());
    std::int32_t quitado = actual;
    // actual drops by one when the loop reaches the removed index: removing vertex 2 of five
    // leaves four vertices and actual 1.
    for (std::int32_t i = 0; i < n; ++i) {
        if (i == quitado) --actual;
        else r.push_back(puntos[i]);
    }
    const std::int32_t ultimo = static_cast<std::int32_t>(r.size()) - 1;
    // Removing vertex 0 leaves actual at −1, which is lifted here to 1 and then held at or below
    // the last index; a list emptied by the removal ends with actual −1.
    if (actual < 0) actual = 1;
    if (actual > ultimo) actual = ultimo;
    return r;
}

std::vector<PuntoXYZ> MueveVertice(const std::vector<PuntoXYZ>& puntos, double x0, double y0, double x, double y) {
    std::vector<PuntoXYZ> r = puntos;
    for (auto& p : r)
        if (p.X == x0 && p.Y == y0) p.X = x, p.Y = y;
    return r;
}

bool Cerrada(const std::vector<PuntoXYZ>& puntos) {
    // A single point counts as closed, since it is both the first and the last vertex.
    return !puntos.empty() && puntos.front().X == puntos.back().X && puntos.front().Y == puntos.back().Y;
}

std::vector<PuntoXYZ> CierraLinea(const clMath& gm, const std::vector<PuntoXYZ>& puntos) {
    std::vector<PuntoXY> lista;
    for (const auto& p : puntos) lista.push_back({p.X, p.Y});
    std::int32_t n = static_cast<std::int32_t>(lista.size());
    // The two spare entries give the closing room to add vertices past the n given; n comes back
    // as the count to read.
    lista.resize(lista.size() + 2);
    gm.CierraPoligono(n, lista);
    std::vector<PuntoXYZ> r;
    for (std::int32_t i = 0; i < n; ++i) {
        const std::size_t k = std::min<std::size_t>(static_cast<std::size_t>(i), puntos.size() - 1);
        r.push_back({lista[i].X, lista[i].Y, puntos[k].Z});
    }
    if (!r.empty()) r.back().Z = puntos.front().Z;
    return r;
}

bool TramoCercano(const clMath& gm, const std::vector<PuntoXYZ>& puntos, double x, double y, double& mejor,
                  std::size_t& tramo, PuntoXYZ& corte) {
    bool hallado = false;
    for (std::size_t i = 0; i + 1 < puntos.size(); ++i) {
        const PuntoXYZ &a = puntos[i], &b = puntos[i + 1];
        double cx = x, cy = y;
        // DistanciaPuntoSegmento2 returns the distance and leaves in cx, cy the point of the
        // segment it measured to; that point becomes corte.
        const double d = gm.DistanciaPuntoSegmento2(a.X, a.Y, b.X, b.Y, cx, cy);
        // Written as !(d < mejor) so that ties and NaN distances are both skipped.
        if (!(d < mejor)) continue;
        mejor = d;
        tramo = i;
        hallado = true;
        const double largo = gm.Distancia(a.X, a.Y, b.X, b.Y);
        // Z changes in proportion to the distance from a: with a.Z 10, b.Z 20, a segment 4 long
        // and a cut 1 from a, Z is 12.5.
        const double z = largo == 0 ? b.Z : a.Z + (b.Z - a.Z) * gm.Distancia(a.X, a.Y, cx, cy) / largo;
        corte = {cx, cy, z};
    }
    return hallado;
}

bool CortaLinea(const clMath& gm, const std::vector<PuntoXYZ>& puntos, double x, double y,
                std::vector<PuntoXYZ>& primera, std::vector<PuntoXYZ>& segunda) {
    primera.clear();
    segunda.clear();
    if (puntos.size() < 2) return false;
    double mejor = 2000 * gm.Distancia(x, y, puntos[0].X, puntos[0].Y);
    std::size_t tramo = 0;
    PuntoXYZ corte{};
    if (!TramoCercano(gm, puntos, x, y, mejor, tramo, corte)) return false;
    auto igual = [&](const PuntoXYZ& p) { return p.X == corte.X && p.Y == corte.Y; };
    // Both pieces share corte and leave out vertices equal to it: a cut landing on vertex tramo +
    // 1 drops that vertex from segunda, where corte already stands.
    for (std::size_t i = 0; i <= tramo; ++i)
        if (!igual(puntos[i])) primera.push_back(puntos[i]);
    primera.push_back(corte);
    segunda.push_back(corte);
    for (std::size_t i = tramo + 1; i < puntos.size(); ++i)
        if (!igual(puntos[i])) segunda.push_back(puntos[i]);
    return true;
}

std::vector<PuntoXYZ> LineaInsercion(const clMath& gm, const std::vector<PuntoXYZ>& vertices,
                                     std::size_t tramoInicial, const PuntoXYZ& corteInicial,
                                     std::size_t tramoFinal, const PuntoXYZ& corteFinal, std::int32_t& pos,
                                     bool& atras) {
    std::vector<PuntoXYZ> r;
    if (vertices.size() < 2) {
        pos = 0;
        atras = false;
        return r;
    }
    const std::size_t ultimo = vertices.size() - 1;
    // Segment indices above the last one (vertex count − 2) are pulled back to it.
    tramoInicial = std::min(tramoInicial, ultimo - 1);
    tramoFinal = std::min(tramoFinal, ultimo - 1);
    const PuntoXYZ& base = vertices[tramoInicial];
    // The final cut is ahead when it lies on a later segment, or on the same segment farther from
    // that segment's first vertex; otherwise atras is true.
    atras = !(tramoFinal > tramoInicial ||
              (tramoFinal == tramoInicial && gm.Distancia(corteFinal.X, corteFinal.Y, base.X, base.Y) >
                                                 gm.Distancia(corteInicial.X, corteInicial.Y, base.X, base.Y)));
    // Vertices between the two cut segments are dropped. For example, with vertices v0–v4, the
    // initial cut on segment 1 and the final cut on segment 3, r is v0, v1, ci, cf, v4 and pos is
    // 2.
    const std::size_t antes = atras ? tramoFinal : tramoInicial, despues = atras ? tramoInicial : tramoFinal;
    r.reserve(vertices.size() + 2);
    r.insert(r.end(), vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(antes) + 1);
    pos = static_cast<std::int32_t>(r.size());
    r.push_back(atras ? corteFinal : corteInicial);
    r.push_back(atras ? corteInicial : corteFinal);
    r.insert(r.end(), vertices.begin() + static_cast<std::ptrdiff_t>(despues) + 1, vertices.end());
    if (atras) {
        std::reverse(r.begin(), r.end());
        // With the cuts the other way round (initial on segment 3, final on 1), r is built as v0,
        // v1, cf, ci, v4 with pos 2, then reversed to v4, ci, cf, v1, v0; 5 − 1 − 2 − 1 gives 1,
        // the index of ci.
        pos = static_cast<std::int32_t>(r.size()) - 1 - pos - 1;
    }
    pos = std::clamp(pos, std::int32_t{1}, static_cast<std::int32_t>(r.size()) - 2);
    return r;
}

void InsertaPunto(std::vector<PuntoXYZ>& linea, std::int32_t& pos, double x, double y) {
    if (linea.size() < 2) return;
    // The inner max keeps the upper bound from falling below the lower one on a two-point line.
    pos = std::clamp(pos, std::int32_t{1}, std::max(std::int32_t{1}, static_cast<std::int32_t>(linea.size()) - 2));
    const double z = (linea[pos].Z + linea[pos + 1].Z) / 2;
    linea.insert(linea.begin() + pos + 1, PuntoXYZ{x, y, z});
    // Because pos moves onto the new point, successive points go in the order taken, each after
    // the previous one.
    ++pos;
}

bool ParalelaPuntos(const clMath& gm, std::vector<PuntoXYZ> puntos, double distancia, double tolerancia,
                    std::vector<PuntoXYZ>& salida) {
    salida.clear();
    if (puntos.size() < 2 || distancia == 0) return false;
    // puntos is taken by value, so reversing it for a negative distance leaves the caller's line
    // as it was; the Z mapping below then follows the reversed order.
    if (distancia < 0) {
        distancia = -distancia;
        std::reverse(puntos.begin(), puntos.end());
    }
    const std::size_t n = puntos.size();
    // Four spare entries leave room for the offset to return more vertices than it was given.
    std::vector<PuntoXY> lista(n + 4);
    for (std::size_t i = 0; i < n; ++i) lista[i] = {puntos[i].X, puntos[i].Y};
    std::int32_t m = static_cast<std::int32_t>(n);
    if (!gm.ParalelaPolilinea(distancia, tolerancia, m, lista) || m < 1) return false;
    for (std::int32_t j = 0; j < m; ++j) {
        // This is the same index mapping as in Paralela: with n 5 and m 3, Z comes from old
        // vertices 0, 2 and 4; a single result vertex takes vertex 0's Z.
        const double k = m > 1 ? GeometriaDibujo::RedondeoPar(double(j) * double(n - 1) / double(m - 1)) : 0;
        const std::size_t origen = std::min<std::size_t>(static_cast<std::size_t>(k), n - 1);
        salida.push_back({lista[j].X, lista[j].Y, puntos[origen].Z});
    }
    return true;
}

bool AlargaRecorta(const clMath& gm, std::vector<PuntoXYZ>& puntos, double x1, double y1,
                   const std::vector<PuntoXYZ>& referencia, double largo) {
    if (puntos.size() < 2 || referencia.size() < 2) return false;
    const std::size_t n = puntos.size() - 1;
    const bool final = gm.Distancia(x1, y1, puntos[0].X, puntos[0].Y) > gm.Distancia(x1, y1, puntos[n].X, puntos[n].Y);
    // e0 refers into puntos, so the line is changed in place; e1 is a copy of the next-to-end
    // vertex.
    PuntoXYZ& e0 = final ? puntos[n] : puntos[0];
    const PuntoXYZ e1 = final ? puntos[n - 1] : puntos[1];
    double fx = e1.X, fy = e1.Y;
    gm.PuntoHacia(largo, fx, fy, e0.X, e0.Y);
    SegmentoTp busqueda;
    busqueda.X1 = e1.X, busqueda.Y1 = e1.Y, busqueda.X2 = fx, busqueda.Y2 = fy;
    double mejor = 0, mx = 0, my = 0;
    bool hallado = false;
    for (std::size_t i = 0; i + 1 < referencia.size(); ++i) {
        SegmentoTp s;
        s.X1 = referencia[i].X, s.Y1 = referencia[i].Y, s.X2 = referencia[i + 1].X, s.Y2 = referencia[i + 1].Y;
        double x = 0, y = 0, z = 0;
        if (!gm.InterseccionSegmentosZ(busqueda, s, x, y, z)) continue;
        const double d = gm.Distancia(e1.X, e1.Y, x, y);
        // The first crossing found is always taken; later ones replace it only when strictly
        // nearer to E1.
        if (!hallado || d < mejor) hallado = true, mejor = d, mx = x, my = y;
    }
    if (!hallado) return false;
    e0.X = mx;
    e0.Y = my;
    return true;
}

namespace {

bool Coinciden(const PuntoXY& a, const PuntoXY& b, double t) {
    // A strict box test on each axis: with t 0.1, points exactly 0.1 apart in X never meet, and a
    // t of 0 or less meets nothing.
    return std::fabs(a.X - b.X) < t && std::fabs(a.Y - b.Y) < t;
}

}  // namespace

std::vector<PuntoXY> ExtremosLibresPorParejas(const std::vector<PuntoXY>& c, double t) {
    // Every candidate starts at count 1. A candidate still in play takes every later in-play
    // candidate it meets, raising its own count and setting theirs to −1. With three ends at one
    // place, the first reaches 3, the others −1, and none stays at 1.
    std::vector<int> cuenta(c.size(), 1);
    for (std::size_t a = 0; a + 1 < c.size(); ++a) {
        if (cuenta[a] <= 0) continue;
        for (std::size_t b = a + 1; b < c.size(); ++b)
            if (cuenta[b] > 0 && Coinciden(c[a], c[b], t)) ++cuenta[a], cuenta[b] = -1;
    }
    std::vector<PuntoXY> r;
    for (std::size_t i = 0; i < c.size(); ++i)
        if (cuenta[i] == 1) r.push_back(c[i]);
    return r;
}

// The same answer as the pairing above: a candidate is taken out by the
// earliest candidate still in play that it meets, which then counts it; a
// candidate still in play that counted nobody is free. Candidates still in
// play sit in a grid of cells as wide as the tolerance, so each looks only
// at the nine cells around it.
std::vector<PuntoXY> ExtremosLibres(const std::vector<PuntoXY>& c, double t) {
    // When t is not above 0 nothing can meet anyway, so the cell side only has to be positive.
    const double lado = t > 0 ? t : 1;
    struct Hash {
        std::size_t operator()(const std::pair<std::int64_t, std::int64_t>& k) const {
            return std::hash<std::int64_t>()(k.first * 1000003 ^ k.second);
        }
    };
    std::unordered_map<std::pair<std::int64_t, std::int64_t>, std::vector<std::size_t>, Hash> celdas;
    celdas.reserve(c.size());
    std::vector<int> cuenta(c.size(), 1);
    // Cell numbers are kept under 4e18 so that the cast to int64 and the ±1 neighbour offsets stay
    // inside its range of about 9.2e18.
    constexpr double limite = 4e18;
    for (std::size_t i = 0; i < c.size(); ++i) {
        // Two points that meet differ by less than t on each axis, so their cells differ by at
        // most one; the 3×3 search reaches every candidate that can meet i.
        const double fx = std::floor(c[i].X / lado), fy = std::floor(c[i].Y / lado);
        // A point that meets nothing (not finite, or beyond the grid's reach
        // where no neighbour can be nearer than the tolerance anyway).
        if (!(std::fabs(fx) < limite && std::fabs(fy) < limite)) continue;
        const auto cx = static_cast<std::int64_t>(fx), cy = static_cast<std::int64_t>(fy);
        std::size_t primero = c.size();
        for (std::int64_t dx = -1; dx <= 1; ++dx)
            for (std::int64_t dy = -1; dy <= 1; ++dy) {
                const auto it = celdas.find({cx + dx, cy + dy});
                if (it == celdas.end()) continue;
                for (std::size_t j : it->second)
                    if (j < primero && Coinciden(c[j], c[i], t)) primero = j;
            }
        if (primero < c.size()) {
            ++cuenta[primero];
            cuenta[i] = -1;
        } else {
            // Only candidates still in play enter the grid; one taken out is never found again, as
            // in the pairing version.
            celdas[{cx, cy}].push_back(i);
        }
    }
    std::vector<PuntoXY> r;
    for (std::size_t i = 0; i < c.size(); ++i)
        if (cuenta[i] == 1) r.push_back(c[i]);
    return r;
}

}  // namespace GeometriaEdicion
