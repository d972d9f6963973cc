// The area engine on a grid of parcels beside GEOS: lado x lado parcels of
// 20 m, each side one two-point arc, and a 4 m building as a closed outline
// in every seventh parcel (islands), a centroid in every parcel and building.
// Sizes: 316 (about 200 000 arcs and 100 000 faces) and 1000 (ten times the
// data).
// - The polygon builder beside GEOS's polygonizer on the same lines: both
//   must find the same faces.
// - Labels, boundaries and storing the results into a document beside GEOS
//   labelling the same faces: each centroid looked up in an STR tree of the
//   faces and tested with the prepared polygons.
#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <cstdint>
#include <vector>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "analysis/clSpf.h"
#include "core/documento/OyenteCalculo.h"
#include "bench/DocumentoBanco.h"
#include "bench/MontonBanco.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"

namespace {

// One polyline: two points for a grid side, five for a closed building outline.
struct Linea {
    std::vector<PuntoXY> P;
};

// For each j from 0 to lado and each i below lado it adds the horizontal side on row j and the
// vertical side on column j, giving 2·lado·(lado+1) segments: 200 344 for lado 316.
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
                // The 4-unit square spans 8 to 12 inside its 20-unit cell, touching no side, so it
                // stays an island.
                const double x = i * a + 8, y = j * a + 8;
                v.push_back({{{x, y}, {x + 4, y}, {x + 4, y + 4}, {x, y + 4}, {x, y}}});
            }
    return v;
}

std::vector<PuntoXY> Centroides(int lado) {
    std::vector<PuntoXY> v;
    for (int j = 0; j < lado; ++j)
        for (int i = 0; i < lado; ++i) {
            // The parcel centroid at 3, 3 lies outside the building square, and the building's own
            // centroid is at its middle, giving one point per expected face.
            v.push_back({i * 20.0 + 3, j * 20.0 + 3});
            if ((i + 2 * j) % 7 == 0) v.push_back({i * 20.0 + 10, j * 20.0 + 10});
        }
    return v;
}

std::int64_t CarasEsperadas(int lado) {
    std::int64_t islas = 0;
    for (int j = 0; j < lado; ++j)
        for (int i = 0; i < lado; ++i) islas += (i + 2 * j) % 7 == 0;
    // One face per cell plus one per building; for lado 7, 49 + 7 = 56.
    return std::int64_t(lado) * lado + islas;
}

// With QUIMBREL_ETAPAS set, the time of each stage goes to stderr.
class RelojEtapas : public OyenteCalculo {
public:
    using Reloj = std::chrono::steady_clock;
    // A new stage first closes the open one, so each stage prints once, when the next begins or at
    // BarFinal.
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
    // Stores NTramos and NPuntos into the zero entries of Tramos and Puntos before
    // CalcularSPF(true), the only call BM_CalcularSPF times.
    void Construye() {
        Tramos[0].PrimerPunto = NTramos;
        Tramos[0].NumPuntos = NPuntos;
        Puntos[0] = {NPuntos, 0};
        CalcularSPF(true);
    }
    // The labelling, the boundaries and the storing, after the polygons.
    void Etiqueta(clDat& d) {
        // Entry zero of Centroides gets NCentroides, the net's bounding box and Escala before
        // AsignarSPFs runs.
        CentroideSpf& c = Centroides[0];
        c.PrimerPunto = NCentroides;
        c.XMin = XMinRed;
        c.YMin = YMinRed;
        c.XMax = XMaxRed;
        c.YMax = YMaxRed;
        c.Perimetro = Escala;
        AsignarSPFs();
        CalcularLinderos();
        // Read after CalcularLinderos and before GuardarSPF; it is compared with the number of
        // centroids added.
        etiquetados = Centroides[0].X;
        GuardarSPF(d);
    }
    std::int32_t Etiquetados() const { return etiquetados; }
    std::int32_t etiquetados = 0;
    std::int64_t Caras() const {
        std::int64_t n = 0;
        // Polygons are numbered from 1; only those with a non-negative NInteriores count as faces.
        for (std::int32_t p = 1; p <= NPoligonos; ++p) n += Poligonos[p].NInteriores >= 0;
        return n;
    }
};

// The lines handed to the engine as elements with Ids from 1; returns the
// next free Id.
std::int32_t AñadeLineas(MotorBanco& m, const std::vector<Linea>& lineas) {
    // The returned next Id lets centroids continue the sequence without sharing an Id with a line.
    std::int32_t id = 1;
    for (const auto& l : lineas) {
        cldGElto e;
        e.Tipo(201);
        e.Id(id++);
        for (const auto& p : l.P) e.AñadePunto(p.X, p.Y, 0);
        m.AnadirElemento(e);
    }
    return id;
}

void BM_CalcularSPF(benchmark::State& state) {
    const int lado = static_cast<int>(state.range(0));
    const auto lineas = Parcelario(lado);
    bool distintas = false;
    for (auto _ : state) {
        // Building and loading the engine are untimed, and so is the face check.
        state.PauseTiming();
        MotorBanco m;
        m.Inicializar(0, 0, 100, 0, 0, nullptr);
        RelojEtapas reloj;
        if (std::getenv("QUIMBREL_ETAPAS")) m.FijaOyente(&reloj);
        AñadeLineas(m, lineas);
        state.ResumeTiming();
        m.Construye();
        state.PauseTiming();
        state.counters["caras"] = double(m.Caras());
        distintas = m.Caras() != CarasEsperadas(lado);
        state.ResumeTiming();
    }
    // Set after the loop from the last pass, which with Iterations(1) is the only one.
    if (distintas) state.SkipWithError("caras distintas de las esperadas");
    state.counters["tramos"] = double(lineas.size());
}

// The lines as one GEOS collection of line strings.
GEOSGeometry* ColeccionLineas(GEOSContextHandle_t h, const std::vector<Linea>& lineas) {
    std::vector<GEOSGeometry*> geoms;
    for (const auto& l : lineas) {
        GEOSCoordSequence* s = GEOSCoordSeq_create_r(h, static_cast<unsigned>(l.P.size()), 2);
        for (unsigned i = 0; i < l.P.size(); ++i) GEOSCoordSeq_setXY_r(h, s, i, l.P[i].X, l.P[i].Y);
        geoms.push_back(GEOSGeom_createLineString_r(h, s));
    }
    // The collection takes ownership of the line strings; geoms only passes the pointers.
    return GEOSGeom_createCollection_r(h, GEOS_GEOMETRYCOLLECTION, geoms.data(), static_cast<unsigned>(geoms.size()));
}

void BM_GEOSPolygonize(benchmark::State& state) {
    const int lado = static_cast<int>(state.range(0));
    const auto lineas = Parcelario(lado);
    GEOSContextHandle_t h = GEOS_init_r();
    GEOSGeometry* todas = ColeccionLineas(h, lineas);
    bool distintas = false;
    MontonSinReservas();
    for (auto _ : state) {
        GEOSGeometry *cortes = nullptr, *colgantes = nullptr, *invalidos = nullptr;
        // Besides the faces come cut edges, dangles and invalid rings; each non-null result is
        // destroyed untimed.
        GEOSGeometry* caras = GEOSPolygonize_full_r(h, todas, &cortes, &colgantes, &invalidos);
        state.PauseTiming();
        const int n = GEOSGetNumGeometries_r(h, caras);
        state.counters["caras"] = n;
        distintas = n != CarasEsperadas(lado);
        for (GEOSGeometry* g : {caras, cortes, colgantes, invalidos})
            if (g) GEOSGeom_destroy_r(h, g);
        state.ResumeTiming();
    }
    if (distintas) state.SkipWithError("caras distintas de las esperadas");
    GEOSGeom_destroy_r(h, todas);
    GEOS_finish_r(h);
}

void BM_EtiquetasLinderosGuardar(benchmark::State& state) {
    const int lado = static_cast<int>(state.range(0));
    const auto lineas = Parcelario(lado);
    const auto centros = Centroides(lado);
    bool falta = false;
    for (auto _ : state) {
        state.PauseTiming();
        DocumentoBanco doc("bench_clSpf_");
        MotorBanco m;
        m.Inicializar(0, 0, 100, 0, 0, nullptr);
        std::int32_t id = AñadeLineas(m, lineas);
        for (const auto& c : centros) {
            cldGElto e;
            e.Tipo(303);
            e.Id(id++);
            e.X0 = c.X;
            e.Y0 = c.Y;
            m.AnadirElemento(e);
        }
        // The polygons, the document's preparation and the clock are all set up before timing
        // resumes, so only Etiqueta is measured and only its stages print.
        m.Construye();
        doc.dat.IniciaSuperficies();
        RelojEtapas reloj;
        if (std::getenv("QUIMBREL_ETAPAS")) m.FijaOyente(&reloj);
        state.ResumeTiming();
        m.Etiqueta(doc.dat);
        state.PauseTiming();
        state.counters["etiquetados"] = m.Etiquetados();
        falta = m.Etiquetados() != std::int32_t(centros.size());
        state.ResumeTiming();
    }
    if (falta) state.SkipWithError("centroides sin etiquetar");
}

void BM_GEOSEtiquetas(benchmark::State& state) {
    const int lado = static_cast<int>(state.range(0));
    const auto lineas = Parcelario(lado);
    const auto centros = Centroides(lado);
    GEOSContextHandle_t h = GEOS_init_r();
    GEOSGeometry* todas = ColeccionLineas(h, lineas);
    // Polygonized once outside the loop; todas is still owned here and destroyed at the end.
    GEOSGeometry* caras = GEOSPolygonize_r(h, &todas, 1);
    const int n = GEOSGetNumGeometries_r(h, caras);
    std::vector<GEOSGeometry*> puntos;
    for (const auto& c : centros) puntos.push_back(GEOSGeom_createPointFromXY_r(h, c.X, c.Y));
    bool falta = false;
    // Building the STR tree with node capacity 10 and preparing every face are timed along with
    // the queries.
    for (auto _ : state) {
        GEOSSTRtree* arbol = GEOSSTRtree_create_r(h, 10);
        std::vector<const GEOSPreparedGeometry*> preparadas(n);
        for (int i = 0; i < n; ++i) {
            const GEOSGeometry* g = GEOSGetGeometryN_r(h, caras, i);
            preparadas[i] = GEOSPrepare_r(h, g);
            // The item is the face's index cast to a pointer, so the callback can find the
            // matching prepared polygon; the tree does not own the faces.
            GEOSSTRtree_insert_r(h, arbol, const_cast<GEOSGeometry*>(g), reinterpret_cast<void*>(std::intptr_t(i)));
        }
        struct Consulta {
            GEOSContextHandle_t h;
            const GEOSGeometry* punto;
            std::vector<const GEOSPreparedGeometry*>* preparadas;
            std::int32_t encontrados = 0;
        };
        std::int64_t etiquetados = 0;
        for (const GEOSGeometry* p : puntos) {
            Consulta q{h, p, &preparadas};
            GEOSSTRtree_query_r(
                h, arbol, p,
                [](void* item, void* datos) {
                    auto* q = static_cast<Consulta*>(datos);
                    const auto i = static_cast<std::size_t>(reinterpret_cast<std::intptr_t>(item));
                    if (GEOSPreparedContains_r(q->h, (*q->preparadas)[i], q->punto) == 1) ++q->encontrados;
                },
                &q);
            etiquetados += q.encontrados > 0;
        }
        state.PauseTiming();
        state.counters["etiquetados"] = double(etiquetados);
        falta = etiquetados != std::int64_t(centros.size());
        // Prepared faces refer to the geometries inside caras, so they go before it.
        for (const auto* g : preparadas) GEOSPreparedGeom_destroy_r(h, g);
        GEOSSTRtree_destroy_r(h, arbol);
        state.ResumeTiming();
    }
    if (falta) state.SkipWithError("centroides sin etiquetar");
    for (GEOSGeometry* p : puntos) GEOSGeom_destroy_r(h, p);
    GEOSGeom_destroy_r(h, caras);
    GEOSGeom_destroy_r(h, todas);
    GEOS_finish_r(h);
}

}  // namespace

// Each size runs its work once, so every error check after a loop sees that single pass.
BENCHMARK(BM_EtiquetasLinderosGuardar)->Arg(316)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GEOSEtiquetas)->Arg(316)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcularSPF)->Arg(316)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GEOSPolygonize)->Arg(316)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
