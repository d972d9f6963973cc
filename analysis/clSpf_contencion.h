#pragma once
// Which polygon of the area engine holds which polygon's inner point. The
// nesting stages ask the same question many times (inner points inside other
// polygons, repeated polygons, containers, net areas); it is answered once
// here, testing each inner point only against the polygons whose extents
// hold it, and with the geometry object's own answer.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "analysis/clSpf.h"

// A point with its number (an inner point's polygon, a centroid's row).
struct PuntoMarcado {
    std::int32_t X, Y, j;
};

// Every pair (polygon p, point j) where p passes the filter (and j is not p,
// when excluyePropio), and
// p's extents and outline hold the point; in order of p, then of j. Calls
// progreso(p) for every polygon in turn.
std::vector<std::pair<std::int32_t, std::int32_t>> ParesDentro(
    clSpf& s, const std::vector<PuntoMarcado>& puntos, const std::function<bool(std::int32_t)>& filtro,
    const std::function<void(std::int32_t)>& progreso, bool excluyePropio);

class ContencionPoligonos {
public:
    // Keeps every pair found and, when Cuenta, counts into NInteriores the
    // inner points each polygon holds (the "Ncents" stage).
    void Calcula(clSpf& s, bool Cuenta = true);
    // True when polygon p holds the inner point of polygon j.
    bool Contiene(std::int32_t p, std::int32_t j) const;
    // The polygons whose inner point p holds, in row order.
    std::span<const std::int32_t> Contenidos(std::int32_t p) const {
        return {ContenidosDe.data() + InicioContenidos[p],
                static_cast<std::size_t>(InicioContenidos[p + 1] - InicioContenidos[p])};
    }
    // The polygons holding p's inner point, in row order.
    std::span<const std::int32_t> Contenedores(std::int32_t p) const;

private:
    std::vector<std::int32_t> InicioContenidos, ContenidosDe;
    std::vector<std::int32_t> InicioContenedores, ListaContenedores;
};

// Point in a closed list of n grid points. Gives the geometry object's answer
// (PuntoDentroPoligonoL) for every point: where the point lies on the
// horizontal of a vertex the geometry object decides, elsewhere a crossing
// count with the same arithmetic does.
class PruebaPoligono {
public:
    PruebaPoligono(clMath& geometria, const PuntoSpf* puntos, std::int32_t n, std::int32_t ymin, std::int32_t ymax,
                   bool conBandas);
    bool Dentro(std::int32_t x, std::int32_t y) const;

private:
    clMath& Geometria;
    const PuntoSpf* Puntos;
    std::int32_t N;
    std::int64_t YMin = 0, Alto = 1;
    std::int32_t NBandas = 0;
    bool Cerrado = false;
    std::vector<std::int32_t> InicioBanda, Aristas;
};
