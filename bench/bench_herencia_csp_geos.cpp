// The pairing of the export with inheritance: 10 000 upper recintos against
// 100 000 lower centroid points, beside a GEOS STR tree of the same
// recintos queried with each point and a prepared contains on the
// candidates; then the whole-recinto mode on 1 000 x 10 000 beside the point
// mode on the same lists. One run each.
#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <cmath>
#include <random>
#include <vector>

#include "exchange/csp/CentroidesCSP.h"

namespace {

// Star-shaped rings of about 8 points, one per cell of a grid of `lado`
// cells of 100 units; the lower centroids scattered over the grid, with a
// recinto of their own when `recintos`.
ListasHerencia Listas(int lado, int inferiores, bool recintos) {
    // Fixed seed, so every call with the same arguments yields the same lists, and the GEOS run
    // sees the same points as the pairing.
    std::mt19937 g(2026);
    std::uniform_real_distribution<double> u(0, 1);
    ListasHerencia l;
    // Appends eight points at 45-degree steps, each 0.7 to 1 times r from the centre, then repeats
    // the first to close the ring; Primero is taken first, as the ring's start in the shared point
    // list.
    auto estrella = [&](CentroideHerencia& c, double r) {
        c.Primero = static_cast<std::int32_t>(l.Puntos.size());
        PuntoXY p0{};
        for (int k = 0; k < 8; ++k) {
            const double a = 2 * M_PI * k / 8, rr = r * (0.7 + 0.3 * u(g));
            const PuntoXY p{c.X + rr * std::cos(a), c.Y + rr * std::sin(a)};
            if (k == 0) p0 = p;
            l.AñadePunto(c, p.X, p.Y);
        }
        l.AñadePunto(c, p0.X, p0.Y);
    };
    for (int i = 0; i < lado; ++i)
        for (int j = 0; j < lado; ++j) {
            CentroideHerencia c;
            c.X = 100.0 * i + 50, c.Y = 100.0 * j + 50;
            c.Caja = {c.X, c.Y, c.X, c.Y};
            // Radius up to 60 in 100-unit cells, so neighbouring stars may overlap, and a point
            // may fall in two recintos or in none; cell (3, 7) is centred at (350, 750).
            estrella(c, 60);
            l.Superiores.push_back(std::move(c));
        }
    for (int i = 0; i < inferiores; ++i) {
        CentroideHerencia c;
        c.X = 100.0 * lado * u(g), c.Y = 100.0 * lado * u(g);
        c.Caja = {c.X, c.Y, c.X, c.Y};
        if (recintos) estrella(c, 4);
        l.Inferiores.push_back(std::move(c));
    }
    return l;
}

void Empareja(benchmark::State& st, int lado, int inferiores, bool todo) {
    const ListasHerencia l = Listas(lado, inferiores, true);
    clMath gm;
    std::size_t pares = 0;
    for (auto _ : st) {
        // Reset each turn so the counter reports the pairs of a single run.
        pares = 0;
        EmparejaHerencia(l, todo, 0.75, gm, [&](std::size_t, std::size_t) { ++pares; });
    }
    st.counters["pares"] = static_cast<double>(pares);
}

GEOSContextHandle_t Geos() {
    static GEOSContextHandle_t h = GEOS_init_r();
    return h;
}

void PuntoGEOS(benchmark::State& st) {
    const ListasHerencia l = Listas(100, 100000, true);  // the same points as the pairing
    std::vector<GEOSGeometry*> pols;
    std::vector<const GEOSPreparedGeometry*> prep;
    GEOSSTRtree* arbol = GEOSSTRtree_create_r(Geos(), 10);
    for (const CentroideHerencia& c : l.Superiores) {
        GEOSCoordSequence* s = GEOSCoordSeq_create_r(Geos(), static_cast<unsigned>(c.N), 2);
        for (int k = 0; k < c.N; ++k) {
            const PuntoXY& p = l.Puntos[static_cast<std::size_t>(c.Primero + k)];
            GEOSCoordSeq_setXY_r(Geos(), s, static_cast<unsigned>(k), p.X, p.Y);
        }
        // The polygon takes ownership of the ring, and the ring of its sequence, so only the
        // polygons are destroyed at the end.
        pols.push_back(GEOSGeom_createPolygon_r(Geos(), GEOSGeom_createLinearRing_r(Geos(), s), nullptr, 0));
        prep.push_back(GEOSPrepare_r(Geos(), pols.back()));
        // The tree item is the index of the prepared polygon, cast to a pointer here and cast back
        // in the callback.
        GEOSSTRtree_insert_r(Geos(), arbol, pols.back(), reinterpret_cast<void*>(prep.size() - 1));
    }
    // Carries state into the query callback, which is a plain function and cannot capture.
    struct Busqueda {
        const std::vector<const GEOSPreparedGeometry*>* prep;
        const GEOSGeometry* punto;
        std::size_t pares;
    };
    std::size_t pares = 0;
    for (auto _ : st) {
        Busqueda b{&prep, nullptr, 0};
        for (const CentroideHerencia& c : l.Inferiores) {
            GEOSCoordSequence* s = GEOSCoordSeq_create_r(Geos(), 1, 2);
            GEOSCoordSeq_setXY_r(Geos(), s, 0, c.X, c.Y);
            GEOSGeometry* punto = GEOSGeom_createPoint_r(Geos(), s);
            b.punto = punto;
            GEOSSTRtree_query_r(
                Geos(), arbol, punto,
                [](void* item, void* datos) {
                    auto* b = static_cast<Busqueda*>(datos);
                    const auto i = reinterpret_cast<std::size_t>(item);
                    // The tree yields candidates whose boxes meet the point; the prepared contains
                    // gives 1 for true, so only true results are counted, and a point lying on an
                    // edge is not counted.
                    b->pares += GEOSPreparedContains_r(Geos(), (*b->prep)[i], b->punto) == 1;
                },
                &b);
            // Also frees the sequence the point took over.
            GEOSGeom_destroy_r(Geos(), punto);
        }
        pares = b.pares;
    }
    st.counters["pares"] = static_cast<double>(pares);
    // Prepared geometries are destroyed before the polygons they were made from.
    GEOSSTRtree_destroy_r(Geos(), arbol);
    for (auto* p : prep) GEOSPreparedGeom_destroy_r(Geos(), p);
    for (auto* p : pols) GEOSGeom_destroy_r(Geos(), p);
}

}  // namespace

BENCHMARK_CAPTURE(Empareja, punto_10000x100000, 100, 100000, false)
    ->Name("Herencia/punto 10000 x 100000")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PuntoGEOS)->Name("Herencia/GEOS STR tree 10000 x 100000")->Iterations(1)->Unit(benchmark::kMillisecond);
// A side of 32 gives 1 024 upper recintos, hence the name.
BENCHMARK_CAPTURE(Empareja, punto_1000x10000, 32, 10000, false)
    ->Name("Herencia/punto 1024 x 10000")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Empareja, recinto_1000x10000, 32, 10000, true)
    ->Name("Herencia/recinto 1024 x 10000")->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
