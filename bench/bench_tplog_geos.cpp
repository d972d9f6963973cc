// The topology on a 316 x 316 grid of 20 m parcels, each ring digitised on
// its own with eight vertices and uniform jitter of +-2 cm (about 800 000
// segments), proximity 6 cm and minimum vector 7 cm, beside GEOS's unary union
// with snap rounding at 0.05 on the same segments. One run each; the ratio
// of the times is printed, and GEOS's polygonizer counts the faces that the
// topology's arcs close (316 x 316 expected).
#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "analysis/clTpLog.h"
#include "core/documento/OyenteCalculo.h"
#include "bench/MontonBanco.h"

namespace {

// Read once from LADO_TPLOG; 316 when the variable is unset.
int Lado() {
    static const int n = [] {
        const char* e = std::getenv("LADO_TPLOG");
        return e ? std::atoi(e) : 316;
    }();
    return n;
}

struct Anillo {
    std::vector<PuntoXYZ> p;
};

const std::vector<Anillo>& Anillos() {
    // Built once with seed 9, so the topology and GEOS both see the same jittered rings.
    static const std::vector<Anillo> v = [] {
        std::vector<Anillo> a;
        std::mt19937 azar(9);
        std::uniform_real_distribution<double> j(-0.02, 0.02);
        const int n = Lado();
        for (int f = 0; f < n; ++f)
            for (int c = 0; c < n; ++c) {
                const double x = 400000 + 20.0 * c, y = 4500000 + 20.0 * f;
                // Corners and side midpoints of the 20 m square; each vertex is jittered on its
                // own, so neighbouring parcels' shared sides never coincide exactly and both
                // engines have to snap them together.
                const double px[] = {0, 10, 20, 20, 20, 10, 0, 0}, py[] = {0, 0, 0, 10, 20, 20, 20, 10};
                Anillo r;
                for (int k = 0; k < 8; ++k) r.p.push_back({x + px[k] + j(azar), y + py[k] + j(azar), 0});
                // Repeating the first point closes the ring: 9 points give 8 segments, and 316 ×
                // 316 × 8 = 798 848 segments.
                r.p.push_back(r.p.front());
                a.push_back(r);
            }
        return a;
    }();
    return v;
}

struct Arcos : OyenteCalculo {
    std::vector<std::vector<PuntoXY>> arcos;
    // Collects the points of each element the calculation reports; the point cursor is walked
    // through a non-const reference.
    void NuevoElemento(const cldGElto& c) override {
        cldGElto& e = const_cast<cldGElto&>(c);
        std::vector<PuntoXY> p;
        double x, y, z;
        if (e.PrimerPunto())
            while (e.LeePunto(x, y, z)) p.push_back({x, y});
        arcos.push_back(std::move(p));
    }
};

double g_tp = 0, g_geos = 0;
Arcos g_arcos;

void BM_TopologiaMalla(benchmark::State& estado) {
    const auto& anillos = Anillos();
    for (auto _ : estado) {
        // Cleared each turn so that the arc count, and Caras() afterwards, reflect only the last
        // run.
        g_arcos.arcos.clear();
        const auto t0 = std::chrono::steady_clock::now();
        clTpLog t(&g_arcos);
        // 6 and 7 are the proximity and minimum vector in centimetres named in the header.
        t.Inicializar(6, 7, 3, 0, "", "");
        LineaTp l;
        l.Tipo = 201;
        l.Codigo = "LINDE";
        for (const auto& a : anillos) {
            l.Puntos = a.p;
            t.AnadirLinea(l);
        }
        t.Calcular();
        g_tp = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        estado.counters["arcos"] = static_cast<double>(g_arcos.arcos.size());
    }
}
BENCHMARK(BM_TopologiaMalla)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_GeosUnionPrecision(benchmark::State& estado) {
    GEOSContextHandle_t h = GEOS_init_r();
    const auto& anillos = Anillos();
    MontonSinReservas();
    for (auto _ : estado) {
        const auto t0 = std::chrono::steady_clock::now();
        std::vector<GEOSGeometry*> g;
        for (const auto& a : anillos)
            for (std::size_t k = 0; k + 1 < a.p.size(); ++k) {
                GEOSCoordSequence* cs = GEOSCoordSeq_create_r(h, 2, 2);
                GEOSCoordSeq_setXY_r(h, cs, 0, a.p[k].X, a.p[k].Y);
                GEOSCoordSeq_setXY_r(h, cs, 1, a.p[k + 1].X, a.p[k + 1].Y);
                g.push_back(GEOSGeom_createLineString_r(h, cs));
            }
        // The collection takes ownership of the line strings, so only m and u are destroyed
        // afterwards.
        GEOSGeometry* m = GEOSGeom_createCollection_r(h, GEOS_MULTILINESTRING, g.data(), static_cast<unsigned>(g.size()));
        GEOSGeometry* u = GEOSUnaryUnionPrec_r(h, m, 0.05);
        // The clock stops before counting and freeing, so only building and the union are timed.
        g_geos = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // -1 when the union returned null.
        estado.counters["piezas"] = u ? GEOSGetNumGeometries_r(h, u) : -1;
        if (u) GEOSGeom_destroy_r(h, u);
        GEOSGeom_destroy_r(h, m);
    }
    GEOS_finish_r(h);
}
BENCHMARK(BM_GeosUnionPrecision)->Iterations(1)->Unit(benchmark::kMillisecond);

// Faces closed by the topology's arcs.
int Caras() {
    GEOSContextHandle_t h = GEOS_init_r();
    std::vector<GEOSGeometry*> g;
    for (const auto& a : g_arcos.arcos) {
        GEOSCoordSequence* cs = GEOSCoordSeq_create_r(h, static_cast<unsigned>(a.size()), 2);
        for (unsigned i = 0; i < a.size(); ++i) GEOSCoordSeq_setXY_r(h, cs, i, a[i].X, a[i].Y);
        g.push_back(GEOSGeom_createLineString_r(h, cs));
    }
    // GEOSPolygonize_r leaves its inputs owned by the caller, so each line string is destroyed
    // after the result.
    GEOSGeometry* p = GEOSPolygonize_r(h, g.data(), static_cast<unsigned>(g.size()));
    const int n = p ? GEOSGetNumGeometries_r(h, p) : -1;
    if (p) GEOSGeom_destroy_r(h, p);
    for (auto* x : g) GEOSGeom_destroy_r(h, x);
    GEOS_finish_r(h);
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Printed only if the GEOS benchmark ran, for instance when not excluded by a filter.
    if (g_geos > 0) std::printf("topology / GEOS snap-rounded union: %.2f\n", g_tp / g_geos);
    // For the default side this expects 99 856 faces; a mismatch is only printed, since main
    // always returns 0.
    if (!g_arcos.arcos.empty()) std::printf("faces closed by the arcs: %d (expected %d)\n", Caras(), Lado() * Lado());
    return 0;
}
