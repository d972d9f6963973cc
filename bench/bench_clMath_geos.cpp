// The geometry object's nearest distance to a polyline and point-in-polygon
// test on 100 000-point lines and polygons, beside the same operations through
// GEOS, with the ratio of their times printed at the end of the run.
#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "core/geometria/clMath.h"

namespace {

// Both the line and the ring hold this many points, and the same count is passed to the clMath
// calls, so the vectors and the count argument must stay in step.
constexpr int Puntos = 100000;

// A wavy open line along X.
const std::vector<PuntoXY>& Linea() {
    // Built on first call and shared by both distance benchmarks, so it is never timed. X runs
    // from 0 to 9999.9 in steps of 0.1, and Y stays within ±51, inside the ±80 band the distance
    // queries use.
    static const std::vector<PuntoXY> l = [] {
        std::vector<PuntoXY> v;
        for (int i = 0; i < Puntos; ++i) v.push_back({i * 0.1, 50 * std::sin(i * 0.001) + std::sin(i * 0.37)});
        return v;
    }();
    return l;
}

// A star-shaped ring (closed: the last point repeats the first).
const std::vector<PuntoXY>& Poligono() {
    static const std::vector<PuntoXY> p = [] {
        std::vector<PuntoXY> v;
        // Eight times atan(1) is 2π, so the angles sweep one full turn.
        const double dosPi = 8 * std::atan(1.0);
        // Only Puntos - 1 distinct vertices are made, so that with the closing copy the ring holds
        // exactly Puntos points, the count passed to PuntoDentroPoligono.
        for (int i = 0; i < Puntos - 1; ++i) {
            const double a = dosPi * i / (Puntos - 1);
            // The radius stays between 795 and 1205, so queries from the ±1300 square fall both
            // inside and outside the star.
            const double r = 1000 + 200 * std::sin(7 * a) + 5 * std::sin(1013 * a);
            v.push_back({r * std::cos(a), r * std::sin(a)});
        }
        v.push_back(v.front());
        return v;
    }();
    return p;
}

// Query points, cycled through by the loops.
std::vector<PuntoXY> Consultas(double xmin, double xmax, double ymin, double ymax) {
    std::vector<PuntoXY> c;
    // A fixed seed and a hand-written step make every run, and both libraries, see the same 64
    // points.
    unsigned s = 12345;
    auto azar = [&s] {
        s = s * 1103515245u + 12345u;
        // Bits 8 to 23 of the state are divided by 65535, so the value lies in [0, 1] with both
        // ends reachable.
        return ((s >> 8) & 0xFFFF) / 65535.0;
    };
    for (int i = 0; i < 64; ++i) c.push_back({xmin + (xmax - xmin) * azar(), ymin + (ymax - ymin) * azar()});
    return c;
}

GEOSContextHandle_t Geos() {
    // One context for the whole process, made on first use; main finishes it only after
    // benchmark::Shutdown, so every GEOS benchmark is done with it by then.
    static GEOSContextHandle_t h = GEOS_init_r();
    return h;
}

GEOSCoordSequence* Secuencia(const std::vector<PuntoXY>& v) {
    // The sequence is handed straight to a geometry constructor, which takes ownership, so callers
    // never destroy it.
    GEOSCoordSequence* s = GEOSCoordSeq_create_r(Geos(), static_cast<unsigned>(v.size()), 2);
    for (unsigned i = 0; i < v.size(); ++i) GEOSCoordSeq_setXY_r(Geos(), s, i, v[i].X, v[i].Y);
    return s;
}

GEOSGeometry* Punto(const PuntoXY& p) {
    GEOSCoordSequence* s = GEOSCoordSeq_create_r(Geos(), 1, 2);
    GEOSCoordSeq_setXY_r(Geos(), s, 0, p.X, p.Y);
    return GEOSGeom_createPoint_r(Geos(), s);
}

void Distancia_clMath(benchmark::State& st) {
    clMath m;
    const auto& l = Linea();
    const auto q = Consultas(0, Puntos * 0.1, -80, 80);
    std::size_t i = 0;
    for (auto _ : st) {
        // The index wraps over the 64 query points, so consecutive iterations ask about different
        // points.
        const PuntoXY& p = q[i++ % q.size()];
        benchmark::DoNotOptimize(m.DistanciaPuntoPolilinea(p.X, p.Y, Puntos, l));
    }
}

void Distancia_GEOS(benchmark::State& st) {
    // The line string owns the sequence, so destroying linea at the end frees both.
    GEOSGeometry* linea = GEOSGeom_createLineString_r(Geos(), Secuencia(Linea()));
    std::vector<GEOSGeometry*> q;
    for (const auto& p : Consultas(0, Puntos * 0.1, -80, 80)) q.push_back(Punto(p));
    std::size_t i = 0;
    for (auto _ : st) {
        double d = 0;
        GEOSDistance_r(Geos(), q[i++ % q.size()], linea, &d);
        benchmark::DoNotOptimize(d);
    }
    for (auto* g : q) GEOSGeom_destroy_r(Geos(), g);
    GEOSGeom_destroy_r(Geos(), linea);
}

void Dentro_clMath(benchmark::State& st) {
    clMath m;
    const auto& p = Poligono();
    const auto q = Consultas(-1300, 1300, -1300, 1300);
    std::size_t i = 0;
    for (auto _ : st) {
        const PuntoXY& c = q[i++ % q.size()];
        benchmark::DoNotOptimize(m.PuntoDentroPoligono(c.X, c.Y, Puntos, p));
    }
}

void Dentro_GEOS(benchmark::State& st) {
    GEOSGeometry* anillo = GEOSGeom_createLinearRing_r(Geos(), Secuencia(Poligono()));
    // The polygon takes ownership of the ring, so only pol is destroyed afterwards.
    GEOSGeometry* pol = GEOSGeom_createPolygon_r(Geos(), anillo, nullptr, 0);
    std::vector<GEOSGeometry*> q;
    for (const auto& c : Consultas(-1300, 1300, -1300, 1300)) q.push_back(Punto(c));
    std::size_t i = 0;
    for (auto _ : st) benchmark::DoNotOptimize(GEOSContains_r(Geos(), pol, q[i++ % q.size()]));
    for (auto* g : q) GEOSGeom_destroy_r(Geos(), g);
    GEOSGeom_destroy_r(Geos(), pol);
}

// GEOS with the polygon prepared once (an index over its edges), for comparison.
void DentroPreparado_GEOS(benchmark::State& st) {
    GEOSGeometry* anillo = GEOSGeom_createLinearRing_r(Geos(), Secuencia(Poligono()));
    GEOSGeometry* pol = GEOSGeom_createPolygon_r(Geos(), anillo, nullptr, 0);
    // The prepared geometry refers to pol, so it is destroyed first.
    const GEOSPreparedGeometry* prep = GEOSPrepare_r(Geos(), pol);
    std::vector<GEOSGeometry*> q;
    for (const auto& c : Consultas(-1300, 1300, -1300, 1300)) q.push_back(Punto(c));
    std::size_t i = 0;
    for (auto _ : st) benchmark::DoNotOptimize(GEOSPreparedContains_r(Geos(), prep, q[i++ % q.size()]));
    for (auto* g : q) GEOSGeom_destroy_r(Geos(), g);
    GEOSPreparedGeom_destroy_r(Geos(), prep);
    GEOSGeom_destroy_r(Geos(), pol);
}

BENCHMARK(Distancia_clMath)->Name("DistanciaPuntoPolilinea/clMath")->Unit(benchmark::kMicrosecond);
BENCHMARK(Distancia_GEOS)->Name("DistanciaPuntoPolilinea/GEOS")->Unit(benchmark::kMicrosecond);
BENCHMARK(Dentro_clMath)->Name("PuntoDentroPoligono/clMath")->Unit(benchmark::kMicrosecond);
BENCHMARK(Dentro_GEOS)->Name("PuntoDentroPoligono/GEOS")->Unit(benchmark::kMicrosecond);
BENCHMARK(DentroPreparado_GEOS)->Name("PuntoDentroPoligono/GEOS preparado")->Unit(benchmark::kMicrosecond);

// Keeps each run's time so that the ratios can be printed after the table.
class Informe : public benchmark::ConsoleReporter {
public:
    // Times are in each benchmark's registered unit, microseconds for all here, so the ratios
    // compare like units; names come from Name(), such as "PuntoDentroPoligono/clMath".
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) tiempos[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> tiempos;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    // A printed 3.000 means clMath took three times as long as the other run.
    const std::pair<const char*, const char*> pares[] = {{"DistanciaPuntoPolilinea", "GEOS"},
                                                         {"PuntoDentroPoligono", "GEOS"},
                                                         {"PuntoDentroPoligono", "GEOS preparado"}};
    for (const auto& [op, otro] : pares) {
        const auto a = informe.tiempos.find(std::string(op) + "/clMath");
        const auto b = informe.tiempos.find(std::string(op) + "/" + otro);
        // A pair is skipped when either run was filtered out or the divisor's time is zero.
        if (a != informe.tiempos.end() && b != informe.tiempos.end() && b->second > 0)
            std::printf("%s: clMath / %s = %.3f\n", op, otro, a->second / b->second);
    }
    benchmark::Shutdown();
    GEOS_finish_r(Geos());
    return 0;
}
