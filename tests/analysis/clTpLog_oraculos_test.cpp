// The topology against independent tools: Shapely's noding and line merge
// (a committed table), and, when GEOS is installed, a check that every result
// is fully noded.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "analysis/clTpLog.h"
#include "tests/analysis/LineasPrueba.h"

#ifdef QUIMBREL_GEOS
#include <geos_c.h>
#endif

using namespace lineas_prueba;

namespace {

// One emitted element reduced to its planar points, in the order they were read.
struct Arco {
    std::vector<PuntoXY> puntos;
};

// Listener that keeps each emitted element as an Arco, plus the segment count parsed from the
// report.
struct Recogedor : OyenteCalculo {
    std::vector<Arco> arcos;
    // Stays -1 if no report line with the count arrives, so the count comparisons fail.
    std::int32_t segmentos = -1;
    void Mensaje(const std::string& t) override {
        const std::string e = "Número de segmentos después de cálculos: ";
        // rfind at position 0 matches only a line that starts with the prefix; stoi then reads the
        // number that follows it.
        if (t.rfind(e, 0) == 0) segmentos = std::stoi(t.substr(e.size()));
    }
    void NuevoElemento(const cldGElto& c) override {
        // The point-reading calls need a non-const element, so the const is cast away; heights are
        // read and dropped.
        cldGElto& e = const_cast<cldGElto&>(c);
        Arco a;
        double x, y, z;
        if (e.PrimerPunto())
            while (e.LeePunto(x, y, z)) a.puntos.push_back({x, y});
        arcos.push_back(a);
    }
};

}  // namespace

// Networks of straight lines between whole-metre points: the pieces left by
// the crossing step are Shapely's unary_union pieces, and the arcs are what
// linemerge makes of them (tests/tools/topologia_unary_union.py).
TEST(clTpLog, ComoUnaryUnionYLinemerge) {
    // Each network in the table is a header line of the word red, seed, segment count, expected
    // pieces and expected merged arcs, followed by that many lines of x1 y1 x2 y2.
    std::ifstream f(DatosPrueba("analysis/topologia_unary_union.txt"));
    ASSERT_TRUE(f) << "falta la tabla";
    std::string linea;
    int redes = 0;
    while (std::getline(f, linea)) {
        std::istringstream cab(linea);
        std::string palabra;
        int semilla, n, piezas, unidas;
        cab >> palabra >> semilla >> n >> piezas >> unidas;
        ASSERT_EQ(palabra, "red");
        Recogedor o;
        clTpLog t(&o);
        // Proximity 1.1, vector 2.2 and 3 decimals, the same settings as the other oracle tests.
        t.Inicializar(1.1, 2.2, 3, 0, "", "");
        // Reading also stops if the file ends before n segment lines; the count of 300 networks
        // below catches a short table.
        for (int i = 0; i < n && std::getline(f, linea); ++i) {
            std::istringstream s(linea);
            double x1, y1, x2, y2;
            s >> x1 >> y1 >> x2 >> y2;
            t.AnadirLinea(Linea(201, "L", {{x1, y1, 0}, {x2, y2, 0}}));
        }
        ASSERT_TRUE(t.Calcular()) << "red " << semilla;
        // Pieces are compared with the count from the report line, and merged arcs with the number
        // of emitted elements.
        EXPECT_EQ(o.segmentos, piezas) << "red " << semilla;
        EXPECT_EQ(static_cast<int>(o.arcos.size()), unidas) << "red " << semilla;
        ++redes;
    }
    EXPECT_EQ(redes, 300);
}

#ifdef QUIMBREL_GEOS
// The same networks noded by GEOS: as many pieces as the crossing step leaves.
TEST(clTpLog, ComoGeosNode) {
    GEOSContextHandle_t h = GEOS_init_r();
    std::ifstream f(DatosPrueba("analysis/topologia_unary_union.txt"));
    ASSERT_TRUE(f);
    std::string linea;
    while (std::getline(f, linea)) {
        std::istringstream cab(linea);
        std::string palabra;
        int semilla, n, piezas, unidas;
        cab >> palabra >> semilla >> n >> piezas >> unidas;
        Recogedor o;
        clTpLog t(&o);
        t.Inicializar(1.1, 2.2, 3, 0, "", "");
        std::vector<GEOSGeometry*> g;
        for (int i = 0; i < n && std::getline(f, linea); ++i) {
            std::istringstream s(linea);
            double x1, y1, x2, y2;
            s >> x1 >> y1 >> x2 >> y2;
            t.AnadirLinea(Linea(201, "L", {{x1, y1, 0}, {x2, y2, 0}}));
            // Each segment becomes a two-point 2D coordinate sequence, owned by the line string
            // built from it.
            GEOSCoordSequence* cs = GEOSCoordSeq_create_r(h, 2, 2);
            GEOSCoordSeq_setXY_r(h, cs, 0, x1, y1);
            GEOSCoordSeq_setXY_r(h, cs, 1, x2, y2);
            g.push_back(GEOSGeom_createLineString_r(h, cs));
        }
        // The collection takes ownership of the line strings in g, so destroying m frees them as
        // well.
        GEOSGeometry* m = GEOSGeom_createCollection_r(h, GEOS_MULTILINESTRING, g.data(), static_cast<unsigned>(g.size()));
        // GEOSNode splits the lines at every intersection, and its piece count must equal the
        // engine's segment count.
        GEOSGeometry* nodos = GEOSNode_r(h, m);
        ASSERT_TRUE(t.Calcular());
        EXPECT_EQ(o.segmentos, GEOSGetNumGeometries_r(h, nodos)) << "red " << semilla;
        GEOSGeom_destroy_r(h, nodos);
        GEOSGeom_destroy_r(h, m);
    }
    GEOS_finish_r(h);
}

// Seeded networks with ends and crossings near one another, coordinates near
// 10^7: arcs meet only at their end points (GEOS finds no other common point
// between any two, unless the two are the same arc with other attributes),
// and no two distinct nodes lie nearer than the proximity.
TEST(clTpLog, ResultadoNodadoSegunGeos) {
    GEOSContextHandle_t h = GEOS_init_r();
    auto linea = [&](const Arco& a) {
        GEOSCoordSequence* cs = GEOSCoordSeq_create_r(h, static_cast<unsigned>(a.puntos.size()), 2);
        for (unsigned i = 0; i < a.puntos.size(); ++i) GEOSCoordSeq_setXY_r(h, cs, i, a.puntos[i].X, a.puntos[i].Y);
        return GEOSGeom_createLineString_r(h, cs);
    };
    for (std::uint32_t semilla = 1; semilla <= 400; ++semilla) {
        std::mt19937 azar(semilla);
        auto entero = [&](int n) { return static_cast<int>(azar() % static_cast<unsigned>(n)); };
        // Odd seeds work near the origin and even seeds near 10^7, where a double keeps fewer
        // fractional digits.
        const double base = semilla % 2 ? 0 : 1e7;
        // Offsets just under, at and just over 0.011 place ends and crossings on either side of
        // the 0.011 limit checked for nodes below.
        const double desvios[] = {0, 0, 0, 0.011, -0.011, 0.0109, 0.0112, 0.005, 0.03};
        Recogedor o;
        clTpLog t(&o);
        t.Inicializar(1.1, 2.2, 3, 0, "", "");
        for (int i = 1 + entero(10); i > 0; --i) {
            std::vector<PuntoXYZ> p;
            for (int k = 2 + entero(3); k > 0; --k)
                p.push_back({base + entero(7) + desvios[entero(9)], base + entero(7) + desvios[entero(9)], 0});
            t.AnadirLinea(Linea(201, entero(2) ? "A" : "B", p));
        }
        // A network whose calculation fails is skipped; only emitted arcs are checked.
        if (!t.Calcular()) continue;
        std::vector<GEOSGeometry*> g;
        for (const Arco& a : o.arcos) g.push_back(linea(a));
        auto extremo = [&](const Arco& a, double x, double y) {
            // Exact comparison: a shared point must be an end point of both arcs, not merely near
            // one.
            return (a.puntos.front().X == x && a.puntos.front().Y == y) ||
                   (a.puntos.back().X == x && a.puntos.back().Y == y);
        };
        for (std::size_t i = 0; i < g.size(); ++i)
            for (std::size_t j = i + 1; j < g.size(); ++j) {
                GEOSGeometry* c = GEOSIntersection_r(h, g[i], g[j]);
                ASSERT_NE(c, nullptr);
                const int tipo = GEOSGeomTypeId_r(h, c);
                // Coincident arcs of different attributes both stay, on the same nodes.
                if (!GEOSisEmpty_r(h, c) && GEOSEquals_r(h, g[i], g[j]) != 1) {
                    ASSERT_TRUE(tipo == GEOS_POINT || tipo == GEOS_MULTIPOINT)
                        << "semilla " << semilla << ": arcos " << i << " y " << j << " se solapan";
                    for (int k = 0; k < GEOSGetNumGeometries_r(h, c); ++k) {
                        double x, y;
                        const GEOSGeometry* pk = GEOSGetGeometryN_r(h, c, k);
                        GEOSGeomGetX_r(h, pk, &x);
                        GEOSGeomGetY_r(h, pk, &y);
                        EXPECT_TRUE(extremo(o.arcos[i], x, y) && extremo(o.arcos[j], x, y))
                            << "semilla " << semilla << ": arcos " << i << " y " << j << " se cruzan en " << x << " " << y;
                    }
                }
                GEOSGeom_destroy_r(h, c);
            }
        std::vector<PuntoXY> nodos;
        // Both ends of every arc are nodes, so a node where several arcs meet appears several
        // times, and those repeats measure 0.
        for (const Arco& a : o.arcos) nodos.push_back(a.puntos.front()), nodos.push_back(a.puntos.back());
        for (std::size_t i = 0; i < nodos.size(); ++i)
            for (std::size_t j = i + 1; j < nodos.size(); ++j) {
                const double d = std::hypot(nodos[i].X - nodos[j].X, nodos[i].Y - nodos[j].Y);
                EXPECT_TRUE(d == 0 || d > 0.011) << "semilla " << semilla << ": nodos a " << d;
            }
        for (auto* x : g) GEOSGeom_destroy_r(h, x);
    }
    GEOS_finish_r(h);
}
#endif
