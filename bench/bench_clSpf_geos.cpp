// The area engine's polygon builder on a grid of parcels beside GEOS's
// polygonizer on the same lines: lado x lado parcels of 20 m, each side one
// two-point arc, and a 4 m building as a closed outline in every seventh
// parcel (islands). Both must find the same faces. Sizes: 316 (about 200 000
// arcs and 100 000 faces) and 1000 (ten times the data).
#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <cstdint>
#include <vector>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "analysis/clSpf.h"
#include "core/documento/OyenteCalculo.h"
#include "core/documento/cldGElto.h"

namespace {

struct Linea {
    std::vector<PuntoXY> P;
};

std::vector<Linea> Parcelario(int lado) {
    std::vector<Linea> v;
    const double a = 20;
    for (int j = 0; j <= lado; ++j)
        for (int i = 0; i < lado; ++i) {
            v.push_back({{{i * a, j * a}, {(i + 1) * a, j * a}}});
            v.push_back({{{j * a, i * a}, {j * a, (i + 1) * a}}});
        }
    for (int j = 0; j < lado; ++j)
        for (int i = 0; i < lado; ++i)
            if ((i + 2 * j) % 7 == 0) {
                const double x = i * a + 8, y = j * a + 8;
                v.push_back({{{x, y}, {x + 4, y}, {x + 4, y + 4}, {x, y + 4}, {x, y}}});
            }
    return v;
}

std::int64_t CarasEsperadas(int lado) {
    std::int64_t islas = 0;
    for (int j = 0; j < lado; ++j)
        for (int i = 0; i < lado; ++i) islas += (i + 2 * j) % 7 == 0;
    return std::int64_t(lado) * lado + islas;
}

// With QUIMBREL_ETAPAS set, the time of each stage goes to stderr.
class RelojEtapas : public OyenteCalculo {
public:
    using Reloj = std::chrono::steady_clock;
    void BarInicio(const std::string& t, double, double) override {
        Cierra();
        etapa = t;
        inicio = Reloj::now();
    }
    void BarFinal() override { Cierra(); }
    void Cierra() {
        if (!etapa.empty())
            std::fprintf(stderr, "%-20s %8.1f ms\n", etapa.c_str(),
                         std::chrono::duration<double, std::milli>(Reloj::now() - inicio).count());
        etapa.clear();
    }
    std::string etapa;
    Reloj::time_point inicio;
};

class MotorBanco : public clSpf {
public:
    void Construye() {
        Tramos[0].PrimerPunto = NTramos;
        Tramos[0].NumPuntos = NPuntos;
        Puntos[0] = {NPuntos, 0};
        CalcularSPF(true);
    }
    std::int64_t Caras() const {
        std::int64_t n = 0;
        for (std::int32_t p = 1; p <= NPoligonos; ++p) n += Poligonos[p].NInteriores >= 0;
        return n;
    }
};

void BM_CalcularSPF(benchmark::State& state) {
    const int lado = static_cast<int>(state.range(0));
    const auto lineas = Parcelario(lado);
    for (auto _ : state) {
        state.PauseTiming();
        MotorBanco m;
        m.Inicializar(0, 0, 100, 0, 0, nullptr);
        RelojEtapas reloj;
        if (std::getenv("QUIMBREL_ETAPAS")) m.FijaOyente(&reloj);
        std::int32_t id = 1;
        for (const auto& l : lineas) {
            cldGElto e;
            e.Tipo(201);
            e.Id(id++);
            for (const auto& p : l.P) e.AñadePunto(p.X, p.Y, 0);
            m.AnadirElemento(e);
        }
        state.ResumeTiming();
        m.Construye();
        state.PauseTiming();
        state.counters["caras"] = double(m.Caras());
        if (m.Caras() != CarasEsperadas(lado)) state.SkipWithError("caras distintas de las esperadas");
        state.ResumeTiming();
    }
    state.counters["tramos"] = double(lineas.size());
}

void BM_GEOSPolygonize(benchmark::State& state) {
    const int lado = static_cast<int>(state.range(0));
    const auto lineas = Parcelario(lado);
    GEOSContextHandle_t h = GEOS_init_r();
    std::vector<GEOSGeometry*> geoms;
    for (const auto& l : lineas) {
        GEOSCoordSequence* s = GEOSCoordSeq_create_r(h, static_cast<unsigned>(l.P.size()), 2);
        for (unsigned i = 0; i < l.P.size(); ++i) GEOSCoordSeq_setXY_r(h, s, i, l.P[i].X, l.P[i].Y);
        geoms.push_back(GEOSGeom_createLineString_r(h, s));
    }
    GEOSGeometry* todas = GEOSGeom_createCollection_r(h, GEOS_GEOMETRYCOLLECTION, geoms.data(),
                                                      static_cast<unsigned>(geoms.size()));
    for (auto _ : state) {
        GEOSGeometry *cortes = nullptr, *colgantes = nullptr, *invalidos = nullptr;
        GEOSGeometry* caras = GEOSPolygonize_full_r(h, todas, &cortes, &colgantes, &invalidos);
        state.PauseTiming();
        const int n = GEOSGetNumGeometries_r(h, caras);
        state.counters["caras"] = n;
        if (n != CarasEsperadas(lado)) state.SkipWithError("caras distintas de las esperadas");
        for (GEOSGeometry* g : {caras, cortes, colgantes, invalidos})
            if (g) GEOSGeom_destroy_r(h, g);
        state.ResumeTiming();
    }
    GEOSGeom_destroy_r(h, todas);
    GEOS_finish_r(h);
}

}  // namespace

BENCHMARK(BM_CalcularSPF)->Arg(316)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GEOSPolygonize)->Arg(316)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
