// Containment of inner points in the polygons of the area engine.
#include "analysis/clSpf_contencion.h"

#include <algorithm>
#include <cmath>

// With conBandas false or fewer than 48 points, no band table is built here, and Dentro tests the
// ring's edges directly whenever NBandas is not positive.
PruebaPoligono::PruebaPoligono(clMath& geometria, const PuntoSpf* puntos, std::int32_t n, std::int32_t ymin,
                               std::int32_t ymax, bool conBandas)
    : Geometria(geometria), Puntos(puntos), N(n) {
    if (!conBandas || n < 48) return;
    // A ring counts as closed when its first and last points are equal.
    Cerrado = puntos[0].X == puntos[n - 1].X && puntos[0].Y == puntos[n - 1].Y;
    // Edges sorted into horizontal bands, so that a point meets only the
    // edges of its own band.
    YMin = ymin;
    // Alto is the inclusive height: ymin 10 and ymax 19 give 10.
    Alto = std::int64_t(ymax) - ymin + 1;
    // Enough bands for a few edges each, but not so many that tall edges
    // fill the table: about 8 entries per edge at most.
    std::int64_t recorrido = 0;
    // recorrido is the total vertical span of all edges.
    for (std::int32_t i = 0; i + 1 < n; ++i) recorrido += std::abs(std::int64_t(puntos[i + 1].Y) - puntos[i].Y);
    std::int64_t k = std::min<std::int64_t>(n / 4, Alto);
    // An edge spanning h covers about h*k/Alto + 1 bands, so the table holds about
    // recorrido*k/Alto + n entries, and this bound keeps that near 8n. For example, n 100, Alto
    // 1000 and recorrido 5000 give min(25, 1000, 140), that is 25 bands.
    if (recorrido > 0) k = std::min<std::int64_t>(k, 7 * std::int64_t(n) * Alto / recorrido);
    NBandas = static_cast<std::int32_t>(std::max<std::int64_t>(1, k));
    // Maps YMin..YMin+Alto-1 onto 0..NBandas-1. With Alto 1000 and 25 bands, an offset of 999 maps
    // to band 24.
    auto banda = [&](std::int64_t y) { return static_cast<std::int32_t>((y - YMin) * NBandas / Alto); };
    // A counting sort: counts go in shifted by one, the prefix sum turns them into start offsets,
    // and a second pass fills Aristas with edge indices, in ring order within each band.
    InicioBanda.assign(static_cast<std::size_t>(NBandas) + 1, 0);
    for (std::int32_t i = 0; i + 1 < n; ++i) {
        const auto [lo, hi] = std::minmax(puntos[i].Y, puntos[i + 1].Y);
        for (std::int32_t b = banda(lo); b <= banda(hi); ++b) ++InicioBanda[b + 1];
    }
    for (std::int32_t b = 0; b < NBandas; ++b) InicioBanda[b + 1] += InicioBanda[b];
    Aristas.assign(static_cast<std::size_t>(InicioBanda[NBandas]), 0);
    std::vector<std::int32_t> lleno(InicioBanda.begin(), InicioBanda.end() - 1);
    for (std::int32_t i = 0; i + 1 < n; ++i) {
        const auto [lo, hi] = std::minmax(puntos[i].Y, puntos[i + 1].Y);
        for (std::int32_t b = banda(lo); b <= banda(hi); ++b) Aristas[lleno[b]++] = i;
    }
}

// Counts the edges crossed at or left of x. A point level with a vertex, which includes any point
// on a horizontal edge's line, makes the count unreliable and hands the test to the geometry
// object.
bool PruebaPoligono::Dentro(std::int32_t x, std::int32_t y) const {
    const double dx = x, dy = y;
    std::int32_t cruces = 0;
    auto arista = [&](std::int32_t i) -> bool {
        const PuntoSpf p = Puntos[i], q = Puntos[i + 1];
        // An edge whose y range misses y is ignored. A horizontal edge either misses or meets y at
        // a vertex.
        if (y < std::min(p.Y, q.Y) || y > std::max(p.Y, q.Y)) return true;
        if (y == p.Y || y == q.Y) return false;  // on a vertex's horizontal
        double xc;
        bool cruza;
        if (p.X == q.X) {
            xc = p.X;
            cruza = !(xc > dx);
        } else {
            const double px = p.X, py = p.Y, qx = q.X, qy = q.Y;
            xc = (qx - px) * (dy - py) / (qy - py) + px;
            // The crossing x must also lie within the edge's own x range, which guards against
            // rounding in the interpolation.
            cruza = !(xc > dx) && std::min(px, qx) <= xc && xc <= std::max(px, qx);
        }
        if (cruza) ++cruces;
        return true;
    };
    bool limpio = true;
    if (NBandas > 0) {
        // A y outside the band range is outside the polygon.
        if (y < YMin || std::int64_t(y) - YMin >= Alto) return false;
        const auto b = static_cast<std::int32_t>((std::int64_t(y) - YMin) * NBandas / Alto);
        for (std::int32_t q = InicioBanda[b]; q < InicioBanda[b + 1] && limpio; ++q) limpio = arista(Aristas[q]);
        // The band holds every edge that spans y, in ring order: on a closed
        // ring the geometry object answers from those alone.
        if (!limpio && Cerrado)
            return Geometria.PuntoDentroAristasL(
                x, y, std::span<const PuntoSpf>(Puntos, std::size_t(N)),
                std::span<const std::int32_t>(Aristas.data() + InicioBanda[b], std::size_t(InicioBanda[b + 1] - InicioBanda[b])));
    } else {
        // Without bands every edge is tested, stopping at the first one that meets a vertex's
        // horizontal.
        for (std::int32_t i = 0; i + 1 < N && limpio; ++i) limpio = arista(i);
    }
    // The fallback uses the whole ring. This covers the unbanded case and an open ring.
    if (!limpio) return Geometria.PuntoDentroPoligonoL(x, y, N, std::span<const PuntoSpf>(Puntos, std::size_t(N)));
    // An odd count means inside: for a square, a point between its sides crosses only the left
    // side, so the count is 1.
    return cruces % 2 == 1;
}

// Returns (polygon, point j) pairs in which the point lies inside the polygon, ordered by polygon
// and then by j. progreso is called for every polygon, including those the filter skips. With
// excluyePropio set, a point is never paired with the polygon of the same number.
std::vector<std::pair<std::int32_t, std::int32_t>> ParesDentro(
    clSpf& s, const std::vector<PuntoMarcado>& marcados, const std::function<bool(std::int32_t)>& filtro,
    const std::function<void(std::int32_t)>& progreso, bool excluyePropio) {
    const std::int32_t N = s.NPoligonos;
    const auto M = static_cast<std::int64_t>(marcados.size());
    std::vector<std::pair<std::int32_t, std::int32_t>> pares;
    if (M == 0) {
        // With no points, progress still runs over every polygon.
        for (std::int32_t p = 1; p <= N; ++p) progreso(p);
        return pares;
    }
    // The points in a uniform grid of about one point per cell, built once
    // per call. (Querying the shared box index once per point measured ten
    // times slower on a parcel grid: points need no levels of box sizes.)
    std::int64_t x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
    for (const auto& m : marcados) {
        x0 = std::min<std::int64_t>(x0, m.X);
        x1 = std::max<std::int64_t>(x1, m.X);
        y0 = std::min<std::int64_t>(y0, m.Y);
        y1 = std::max<std::int64_t>(y1, m.Y);
    }
    // lado is the grid side: M 10 gives 3, that is 9 cells. Adding 1 to each cell size keeps the
    // last index below lado: a span of 100 gives cells 34 wide and a top index of 2.
    const std::int64_t lado = std::max<std::int64_t>(1, std::llround(std::sqrt(double(M))));
    const std::int64_t ax = (x1 - x0) / lado + 1, ay = (y1 - y0) / lado + 1;
    auto celda = [&](const PuntoMarcado& m) { return static_cast<std::size_t>((m.Y - y0) / ay * lado + (m.X - x0) / ax); };
    // A counting sort of the points into cells in row-major order, which gives each cell a
    // contiguous slice of puntos.
    std::vector<std::int32_t> inicio(static_cast<std::size_t>(lado * lado) + 1, 0);
    std::vector<PuntoMarcado> puntos(marcados.size());
    for (const auto& m : marcados) ++inicio[celda(m) + 1];
    for (std::size_t c = 1; c < inicio.size(); ++c) inicio[c] += inicio[c - 1];
    {
        std::vector<std::int32_t> lleno(inicio.begin(), inicio.end() - 1);
        for (const auto& m : marcados) puntos[lleno[celda(m)]++] = m;
    }
    std::vector<std::int32_t> candidatos;
    for (std::int32_t p = 1; p <= N; ++p) {
        progreso(p);
        if (!filtro(p)) continue;
        const PoligonoSpf& pol = s.Poligonos[p];
        const PuntoSpf* pts = s.PuntosDePoligono(p);
        candidatos.clear();
        // A polygon whose box misses the box of all points has no candidates.
        if (pol.XMax < x0 || pol.XMin > x1 || pol.YMax < y0 || pol.YMin > y1) continue;
        const std::int64_t cx0 = std::max<std::int64_t>(0, (std::int64_t(pol.XMin) - x0) / ax);
        const std::int64_t cx1 = std::min<std::int64_t>(lado - 1, (std::int64_t(pol.XMax) - x0) / ax);
        const std::int64_t cy0 = std::max<std::int64_t>(0, (std::int64_t(pol.YMin) - y0) / ay);
        const std::int64_t cy1 = std::min<std::int64_t>(lado - 1, (std::int64_t(pol.YMax) - y0) / ay);
        for (std::int64_t cy = cy0; cy <= cy1; ++cy)
            for (std::int64_t cx = cx0; cx <= cx1; ++cx) {
                const auto c = static_cast<std::size_t>(cy * lado + cx);
                for (std::int32_t q = inicio[c]; q < inicio[c + 1]; ++q) {
                    const PuntoMarcado& o = puntos[q];
                    // Cells reach past the polygon's box, so each point is also tested against the
                    // box itself.
                    if ((o.j != p || !excluyePropio) && o.X >= pol.XMin && o.X <= pol.XMax && o.Y >= pol.YMin && o.Y <= pol.YMax)
                        candidatos.push_back(q);
                }
            }
        if (candidatos.empty()) continue;
        // Bands are built only when candidates times ring points exceed 4096: 10 candidates on a
        // 500-point ring make 5000, so bands are built.
        const PruebaPoligono prueba(*s.Geometria, pts, pol.NumPuntos, pol.YMin, pol.YMax,
                                    candidatos.size() * std::size_t(pol.NumPuntos) > 4096);
        const std::size_t desde = pares.size();
        for (const std::int32_t q : candidatos)
            if (prueba.Dentro(puntos[q].X, puntos[q].Y)) pares.push_back({p, puntos[q].j});
        // Polygons are visited in increasing order, so sorting each polygon's slice by j leaves
        // the whole vector sorted.
        std::sort(pares.begin() + static_cast<std::ptrdiff_t>(desde), pares.end());
    }
    return pares;
}

// Tests each polygon's interior point against every other polygon, then indexes the (container,
// contained) pairs both ways with offset arrays. With Cuenta set, it also counts NInteriores and
// reports progress.
void ContencionPoligonos::Calcula(clSpf& s, bool Cuenta) {
    const std::int32_t N = s.NPoligonos;
    std::vector<PuntoMarcado> interiores;
    for (std::int32_t p = 1; p <= N; ++p) interiores.push_back({s.Poligonos[p].XInterior, s.Poligonos[p].YInterior, p});
    const auto pares = ParesDentro(
        s, interiores, [](std::int32_t) { return true; },
        [&](std::int32_t p) {
            if (!Cuenta) return;
            s.Progreso(p, p - s.Paso);
            // The count is reset in the progress callback, which runs for every polygon before the
            // pairs are counted below.
            s.Poligonos[p].NInteriores = 0;
        },
        true);
    if (Cuenta)
        for (const auto& par : pares) s.Poligonos[par.first].NInteriores += 1;
    // N+2 entries let the count for row N sit at index N+1, one past its own start.
    InicioContenidos.assign(static_cast<std::size_t>(N) + 2, 0);
    InicioContenedores.assign(static_cast<std::size_t>(N) + 2, 0);
    ContenidosDe.resize(pares.size());
    ListaContenedores.resize(pares.size());
    for (const auto& [p, j] : pares) {
        ++InicioContenidos[p + 1];
        ++InicioContenedores[j + 1];
    }
    for (std::int32_t p = 1; p <= N + 1; ++p) {
        InicioContenidos[p] += InicioContenidos[p - 1];
        InicioContenedores[p] += InicioContenedores[p - 1];
    }
    std::vector<std::int32_t> lleno(InicioContenedores.begin(), InicioContenedores.end() - 1);
    for (std::size_t q = 0; q < pares.size(); ++q) {
        // pares is sorted by container and then by contained, so each polygon's slice of
        // ContenidosDe is sorted, as the binary search in Contiene needs.
        ContenidosDe[q] = pares[q].second;
        // pares is sorted by container, so each contained list comes out in row order.
        ListaContenedores[lleno[pares[q].second]++] = pares[q].first;
    }
}

// Searches only polygon p's slice, so p must lie in 1..N.
bool ContencionPoligonos::Contiene(std::int32_t p, std::int32_t j) const {
    const auto b = ContenidosDe.begin() + InicioContenidos[p], e = ContenidosDe.begin() + InicioContenidos[p + 1];
    return std::binary_search(b, e, j);
}

// The span points into ListaContenedores and stays valid only until the next Calcula.
std::span<const std::int32_t> ContencionPoligonos::Contenedores(std::int32_t p) const {
    return {ListaContenedores.data() + InicioContenedores[p],
            static_cast<std::size_t>(InicioContenedores[p + 1] - InicioContenedores[p])};
}
