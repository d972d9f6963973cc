// The snap and the polygon selection of the document on 100 000 polylines,
// beside GEOS on the same lines: the snap (BuscaPuntoCercano, run on every
// mouse move while snapping, so it must fit inside the graphic window's
// tick: its goal in bench/metas) against GEOS nearest points through an STR
// tree, and the polygon selection with a 500-vertex polygon against a
// prepared GEOS polygon's covers test on each line.
#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/documento/clDat.h"
#include "core/geometria/clMath.h"
#include "core/documento/cldGElto.h"
#include "bench/DocumentoBanco.h"
#include "platform/Sistema.h"

namespace {

constexpr std::int32_t NumLineas = 100000;
constexpr int VerticesPoligono = 500;
constexpr double Lado = 20000;  // the drawing is a square of this side

// Four-vertex lines of about 10 ground units scattered over the square.
std::vector<std::vector<PuntoXY>> Lineas() {
    // The fixed seed gives the same lines on every run: each start is random in the square, then
    // each of three steps moves it by -5 to 5 on each axis.
    std::mt19937 azar(2026);
    std::uniform_real_distribution<double> pos(0, Lado), paso(-5, 5);
    std::vector<std::vector<PuntoXY>> v(NumLineas);
    for (auto& l : v) {
        double x = pos(azar), y = pos(azar);
        for (int k = 0; k < 4; ++k) {
            l.push_back({x, y});
            x += paso(azar);
            y += paso(azar);
        }
    }
    return v;
}

// A wavy ring of 500 vertices around the middle of the drawing (open: the
// selection closes it).
std::vector<PuntoXY> Poligono() {
    std::vector<PuntoXY> p;
    // 8·atan(1) is 2π.
    const double dosPi = 8 * std::atan(1.0);
    for (int i = 0; i < VerticesPoligono; ++i) {
        const double a = dosPi * i / VerticesPoligono;
        // The radius swings between 2600 and 3400 with nine lobes, so the ring is not convex.
        const double r = 3000 + 400 * std::sin(9 * a);
        p.push_back({Lado / 2 + r * std::cos(a), Lado / 2 + r * std::sin(a)});
    }
    return p;
}

class DocGrande : public DocumentoBanco {
public:
    // The lineas member is initialised before this body runs, so the loop sees all 100 000 lines.
    // Each one becomes one element of code "LINEA", type 201.
    DocGrande() : DocumentoBanco("bench_busquedas_") {
        RegCodigo r;
        r.Nombre = "LINEA";
        r.Tipo = 201;
        r.Banderas = 0x1000;
        dat.AñadeCodigo(r);
        cldGElto e;
        for (const auto& l : lineas) {
            e.Borra();
            e.Codigo("LINEA");
            e.Tipo(201);
            for (const PuntoXY& p : l) e.AñadePunto(p.X, p.Y, 0);
            dat.AñadeElto(e);
        }
    }
    const std::vector<std::vector<PuntoXY>> lineas = Lineas();
};

DocGrande& Doc() {
    // Built once, on the first call, and shared by every benchmark; the GEOS lines are made from
    // the same lineas, so both sides search identical data.
    static DocGrande doc;
    return doc;
}

// Mouse positions cycled through by the snap loops.
std::vector<PuntoXY> Consultas() {
    // Seed 7 gives 64 positions, which the loops reuse as i % 64.
    std::mt19937 azar(7);
    std::uniform_real_distribution<double> pos(0, Lado);
    std::vector<PuntoXY> c;
    for (int i = 0; i < 64; ++i) c.push_back({pos(azar), pos(azar)});
    return c;
}

void Ajuste_clDat(benchmark::State& st) {
    clDat& dat = Doc().dat;
    const auto q = Consultas();
    std::size_t i = 0, hallados = 0;
    for (auto _ : st) {
        double x = q[i % q.size()].X, y = q[i % q.size()].Y, z = 0;
        if (dat.BuscaPuntoCercano(x, y, z, 20.0, false, false, 0)) ++hallados;
        benchmark::DoNotOptimize(x);
        ++i;
    }
    // The fraction of iterations whose search found something, e.g. 48 finds in 64 iterations
    // gives 0.75.
    st.counters["hallados"] = static_cast<double>(hallados) / static_cast<double>(i);
}

GEOSContextHandle_t Geos() {
    // A single GEOS context serves every call in the process.
    static GEOSContextHandle_t h = GEOS_init_r();
    return h;
}

GEOSGeometry* LineaGeos(const std::vector<PuntoXY>& l) {
    GEOSCoordSequence* s = GEOSCoordSeq_create_r(Geos(), static_cast<unsigned>(l.size()), 2);
    for (unsigned k = 0; k < l.size(); ++k) GEOSCoordSeq_setXY_r(Geos(), s, k, l[k].X, l[k].Y);
    return GEOSGeom_createLineString_r(Geos(), s);
}

const std::vector<GEOSGeometry*>& LineasGeos() {
    // The GEOS lines are made once and kept for later runs and the polygon test.
    static const std::vector<GEOSGeometry*> v = [] {
        std::vector<GEOSGeometry*> g;
        for (const auto& l : Doc().lineas) g.push_back(LineaGeos(l));
        return g;
    }();
    return v;
}

// The distance callback of the generic nearest search: it measures from a tree item to the query
// point and passes on GEOSDistance_r's status.
int DistanciaGeos(const void* a, const void* b, double* d, void*) {
    return GEOSDistance_r(Geos(), static_cast<const GEOSGeometry*>(a), static_cast<const GEOSGeometry*>(b), d);
}

void Ajuste_GEOS(benchmark::State& st) {
    const auto& lineas = LineasGeos();
    // The tree is filled outside the timed loop, with each geometry as its own item, so the
    // nearest item found is the line itself.
    GEOSSTRtree* arbol = GEOSSTRtree_create_r(Geos(), 10);
    for (GEOSGeometry* g : lineas) GEOSSTRtree_insert_r(Geos(), arbol, g, g);
    const auto q = Consultas();
    std::size_t i = 0;
    for (auto _ : st) {
        const PuntoXY& p = q[i % q.size()];
        // Making and destroying the query point are inside the timing, as the document builds its
        // query on each mouse move; the point takes ownership of s.
        GEOSCoordSequence* s = GEOSCoordSeq_create_r(Geos(), 1, 2);
        GEOSCoordSeq_setXY_r(Geos(), s, 0, p.X, p.Y);
        GEOSGeometry* punto = GEOSGeom_createPoint_r(Geos(), s);
        const void* cercano = GEOSSTRtree_nearest_generic_r(Geos(), arbol, punto, punto, DistanciaGeos, nullptr);
        // The closest pair of points between the found line and the mouse point, which is GEOS's
        // counterpart of the snapped point.
        GEOSCoordSequence* par = GEOSNearestPoints_r(Geos(), static_cast<const GEOSGeometry*>(cercano), punto);
        benchmark::DoNotOptimize(par);
        GEOSCoordSeq_destroy_r(Geos(), par);
        GEOSGeom_destroy_r(Geos(), punto);
        ++i;
    }
    GEOSSTRtree_destroy_r(Geos(), arbol);
}

void Poligono_clDat(benchmark::State& st) {
    clDat& dat = Doc().dat;
    const auto p = Poligono();
    std::int32_t n = 0;
    for (auto _ : st) {
        // The selection is cleared first, so every round selects from nothing.
        dat.QuitaSeleccion();
        n = dat.SeleccionaEnPoligono(VerticesPoligono, p);
        benchmark::DoNotOptimize(n);
    }
    st.counters["dentro"] = n;
}

void Poligono_GEOS(benchmark::State& st) {
    const auto& lineas = LineasGeos();
    auto p = Poligono();
    // A GEOS linear ring must be closed, so the first vertex is repeated, giving 501 coordinates.
    p.push_back(p.front());
    GEOSCoordSequence* s = GEOSCoordSeq_create_r(Geos(), static_cast<unsigned>(p.size()), 2);
    for (unsigned k = 0; k < p.size(); ++k) GEOSCoordSeq_setXY_r(Geos(), s, k, p[k].X, p[k].Y);
    // s passes to the ring and the ring passes to the polygon, so destroying pol frees all three.
    GEOSGeometry* pol = GEOSGeom_createPolygon_r(Geos(), GEOSGeom_createLinearRing_r(Geos(), s), nullptr, 0);
    const GEOSPreparedGeometry* preparado = GEOSPrepare_r(Geos(), pol);
    int n = 0;
    for (auto _ : st) {
        n = 0;
        // Covers returns 1 for true, 0 for false and 2 on error, so only 1 counts.
        for (const GEOSGeometry* g : lineas) n += GEOSPreparedCovers_r(Geos(), preparado, g) == 1;
        benchmark::DoNotOptimize(n);
    }
    // This count sits beside the document's "dentro" for comparison.
    st.counters["dentro"] = n;
    GEOSPreparedGeom_destroy_r(Geos(), preparado);
    GEOSGeom_destroy_r(Geos(), pol);
}

}  // namespace

// Millisecond units for all four, so each pair compares directly.
BENCHMARK(Ajuste_clDat)->Name("BuscaPuntoCercano/clDat")->Unit(benchmark::kMillisecond);
BENCHMARK(Ajuste_GEOS)->Name("BuscaPuntoCercano/GEOS STR tree")->Unit(benchmark::kMillisecond);
BENCHMARK(Poligono_clDat)->Name("SeleccionaEnPoligono/clDat")->Unit(benchmark::kMillisecond);
BENCHMARK(Poligono_GEOS)->Name("SeleccionaEnPoligono/GEOS preparado")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
