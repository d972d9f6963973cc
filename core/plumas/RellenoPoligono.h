#pragma once
// Scan-line filling of a polygon, shared by the screen pen, the paper pen and
// the tracer: they differ only in the row step, in their rules for a span and
// in how a span is drawn.
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "core/geometria/clMath.h"

// Walks the rows y = desde, desde + paso, ... while y ≤ hasta over a closed
// polygon (last point equal to the first). In each row the crossings of the
// edges are found (a horizontal edge gives none; a vertex on the row gives one
// on each edge meeting there) and sorted; every pair of neighbouring
// crossings is offered to `regla(x1, x2)`, which may cut the span and says
// whether it may be drawn; such a span is drawn with `tramo(x1, x2, y)` when
// its midpoint lies inside the polygon by crossing parity. So duplicate
// crossings give empty spans, and holes and figure eights follow the parity.
template <class Regla, class Tramo>
void RellenaPorFilas(clMath& mat, std::span<const PuntoXY> poligono, double desde, double hasta, double paso,
                     Regla&& regla, Tramo&& tramo) {
    const std::size_t n = poligono.size();
    if (n < 3 || !(paso > 0) || !std::isfinite(desde) || !std::isfinite(hasta) || !std::isfinite(paso)) return;
    // A row count no output could show is refused rather than looped over.
    if ((hasta - desde) / paso > 2e7) return;
    std::vector<double> cortes;
    cortes.reserve(n + 3);
    // Only an edge whose heights reach a row can cross it or end on it, so a
    // row reads the edges that reach it: taken in as the rows climb past
    // their lower end, let go past their upper end. (With a point that is no
    // number every row reads every edge.)
    const bool finitos = std::all_of(poligono.begin(), poligono.end(), [](const PuntoXY& p) {
        return std::isfinite(p.X) && std::isfinite(p.Y);
    });
    auto abajo = [&](std::size_t i) { return std::min(poligono[i].Y, poligono[i + 1].Y); };
    auto arriba = [&](std::size_t i) { return std::max(poligono[i].Y, poligono[i + 1].Y); };
    std::vector<std::size_t> porAbajo(n - 1), activas;
    for (std::size_t i = 0; i + 1 < n; ++i) porAbajo[i] = i;
    if (finitos) std::sort(porAbajo.begin(), porAbajo.end(), [&](std::size_t i, std::size_t j) { return abajo(i) < abajo(j); });
    else activas = porAbajo;
    std::size_t siguiente = finitos ? 0 : porAbajo.size();
    for (double y = desde; y <= hasta; y += paso) {
        cortes.clear();
        bool porVertice = false;
        if (finitos) {
            while (siguiente < porAbajo.size() && abajo(porAbajo[siguiente]) <= y) activas.push_back(porAbajo[siguiente++]);
            std::erase_if(activas, [&](std::size_t i) { return arriba(i) < y; });
        }
        for (const std::size_t i : activas) {
            const PuntoXY& a = poligono[i];
            const PuntoXY& b = poligono[i + 1];
            if (a.Y == y || b.Y == y) porVertice = true;
            if (a.Y == b.Y) continue;
            // A row through a vertex takes the vertex's own x, so that rounding
            // never loses the crossing of either edge meeting there.
            const double x = y == a.Y ? a.X : y == b.Y ? b.X : (y - a.Y) * (b.X - a.X) / (b.Y - a.Y) + a.X;
            if (mat.PuntoEnSegmento(a.X, a.Y, b.X, b.Y, x, y)) cortes.push_back(x);
        }
        if (cortes.size() < 2) continue;
        std::sort(cortes.begin(), cortes.end());
        for (std::size_t k = 0; k + 1 < cortes.size(); ++k) {
            double x1 = cortes[k], x2 = cortes[k + 1];
            if (!regla(x1, x2)) continue;
            // On a row through no vertex the crossings left of the midpoint
            // are the k + 1 already found, so their parity is the inside test;
            // rows through a vertex ask the full test.
            const double xm = x1 + (x2 - x1) * 0.5;
            const bool dentro = porVertice ? mat.PuntoDentroPoligono(xm, y, static_cast<std::int32_t>(n), poligono)
                                           : k % 2 == 0;
            if (dentro) tramo(x1, x2, y);
        }
    }
}

// Closes a ring of n points in place: when point n − 1 differs from point 0,
// a copy of point 0 is written at index n (the list grows when needed) and n
// counts it. The points from n on are otherwise left alone.
inline void CierraAnillo(std::int32_t& n, std::vector<PuntoXY>& puntos) {
    if (n < 1) return;
    const PuntoXY& primero = puntos[0];
    const PuntoXY& ultimo = puntos[static_cast<std::size_t>(n) - 1];
    if (ultimo.X == primero.X && ultimo.Y == primero.Y) return;
    if (puntos.size() <= static_cast<std::size_t>(n)) puntos.resize(static_cast<std::size_t>(n) + 1);
    puntos[static_cast<std::size_t>(n)] = puntos[0];
    ++n;
}

// Row range of a fill: false when the bounding box of the first n points
// lies wholly outside the area (xMin, yMin)-(xMax, yMax); otherwise its south
// and north edges, cut to the area.
inline bool FilasEnArea(std::int32_t n, const std::vector<PuntoXY>& puntos, double xMin, double yMin, double xMax,
                        double yMax, double& sur, double& norte) {
    double oeste = puntos[0].X, este = oeste;
    sur = norte = puntos[0].Y;
    for (std::int32_t i = 1; i < n; ++i) {
        oeste = std::min(oeste, puntos[i].X);
        este = std::max(este, puntos[i].X);
        sur = std::min(sur, puntos[i].Y);
        norte = std::max(norte, puntos[i].Y);
    }
    if (este < xMin || norte < yMin || oeste > xMax || sur > yMax) return false;
    sur = std::max(sur, yMin);
    norte = std::min(norte, yMax);
    return true;
}

// Whether the first n points are finite numbers.
inline bool PuntosFinitos(std::int32_t n, const std::vector<PuntoXY>& puntos) {
    for (std::int32_t i = 0; i < n; ++i)
        if (!std::isfinite(puntos[i].X) || !std::isfinite(puntos[i].Y)) return false;
    return true;
}
