// The cut, the insertion, extending and trimming and the parallel copy of a
// line against the committed table of random cases that Shapely computed
// (tests/tools/edicion_referencia.py).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include "graphic/GeometriaEdicion.h"
#include "tests/support/Pruebas.h"

namespace ge = GeometriaEdicion;

namespace {

// One line of the table: its kind and its numbers, read in order.
struct Caso {
    std::string tipo;
    std::vector<double> v;
    std::size_t i = 0;
    double Lee() { return v.at(i++); }
    std::vector<PuntoXYZ> Puntos(bool z) {
        const auto n = static_cast<std::size_t>(Lee());
        std::vector<PuntoXYZ> p;
        for (std::size_t k = 0; k < n; ++k) {
            const double x = Lee(), y = Lee();
            p.push_back({x, y, z ? Lee() : 0});
        }
        return p;
    }
};

std::vector<Caso> Tabla(const std::string& tipo) {
    std::ifstream f(DatosPrueba("graphic/edicion_referencia.txt"));
    std::vector<Caso> r;
    std::string linea;
    while (std::getline(f, linea)) {
        if (linea.empty() || linea[0] == '#') continue;
        std::istringstream s(linea);
        Caso c;
        s >> c.tipo;
        if (c.tipo != tipo) continue;
        for (double x; s >> x;) c.v.push_back(x);
        r.push_back(c);
    }
    return r;
}

double Largo(const std::vector<PuntoXYZ>& p) {
    double l = 0;
    for (std::size_t i = 1; i < p.size(); ++i) l += std::hypot(p[i].X - p[i - 1].X, p[i].Y - p[i - 1].Y);
    return l;
}

// Distance from (x, y) to the polyline.
double Distancia(const std::vector<PuntoXYZ>& p, double x, double y) {
    double mejor = std::numeric_limits<double>::infinity();
    for (std::size_t i = 1; i < p.size(); ++i) {
        const double ax = p[i - 1].X, ay = p[i - 1].Y, dx = p[i].X - ax, dy = p[i].Y - ay;
        const double l2 = dx * dx + dy * dy;
        const double t = l2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / l2, 0.0, 1.0) : 0;
        mejor = std::min(mejor, std::hypot(x - ax - t * dx, y - ay - t * dy));
    }
    return mejor;
}

}  // namespace

TEST(EdicionReferencia, LaTablaEstaCompleta) {
    for (const char* tipo : {"corte", "insercion", "alarga", "paralela"})
        EXPECT_GE(Tabla(tipo).size(), 35u) << tipo;
}

// The cut point is the point of the line nearest the taken one (Shapely's
// project and interpolate, Z included), and the two pieces add up to the line.
TEST(EdicionReferencia, CorteEnElPuntoProyectado) {
    clMath gm;
    for (auto c : Tabla("corte")) {
        const auto l = c.Puntos(true);
        const double px = c.Lee(), py = c.Lee(), cx = c.Lee(), cy = c.Lee(), cz = c.Lee(), l1 = c.Lee(), l2 = c.Lee();
        std::vector<PuntoXYZ> a, b;
        ASSERT_TRUE(ge::CortaLinea(gm, l, px, py, a, b)) << px << "," << py;
        const double e = 1e-9 * (1 + Largo(l));
        EXPECT_NEAR(a.back().X, cx, e);
        EXPECT_NEAR(a.back().Y, cy, e);
        EXPECT_NEAR(a.back().Z, cz, 1e-9 * (1 + std::fabs(cz)));
        EXPECT_EQ(b.front().X, a.back().X);
        EXPECT_NEAR(Largo(a), l1, e);
        EXPECT_NEAR(Largo(b), l2, e);
        EXPECT_EQ(a.front().X, l.front().X);
        EXPECT_EQ(b.back().X, l.back().X);
    }
}

// The stored line is the line up to the earlier cut, the inserted points
// (in reverse order when the cuts were taken against the line), then the
// line from the later cut: Shapely's substrings joined.
TEST(EdicionReferencia, InsercionComoSubcadenas) {
    clMath gm;
    for (auto c : Tabla("insercion")) {
        const auto l = c.Puntos(false);
        const double ax = c.Lee(), ay = c.Lee(), bx = c.Lee(), by = c.Lee();
        const auto insertados = c.Puntos(false);
        const auto esperado = c.Puntos(false);
        double d = std::numeric_limits<double>::infinity();
        std::size_t tramoA = 0, tramoB = 0;
        PuntoXYZ cA{}, cB{};
        ASSERT_TRUE(ge::TramoCercano(gm, l, ax, ay, d, tramoA, cA));
        d = std::numeric_limits<double>::infinity();
        ASSERT_TRUE(ge::TramoCercano(gm, l, bx, by, d, tramoB, cB));
        std::int32_t pos = 0;
        bool atras = false;
        auto r = ge::LineaInsercion(gm, l, tramoA, cA, tramoB, cB, pos, atras);
        for (const auto& p : insertados) ge::InsertaPunto(r, pos, p.X, p.Y);
        if (atras) std::reverse(r.begin(), r.end());
        ASSERT_EQ(r.size(), esperado.size()) << ax << "," << ay;
        for (std::size_t i = 0; i < r.size(); ++i) {
            EXPECT_NEAR(r[i].X, esperado[i].X, 1e-9 * (1 + std::fabs(esperado[i].X))) << i;
            EXPECT_NEAR(r[i].Y, esperado[i].Y, 1e-9 * (1 + std::fabs(esperado[i].Y))) << i;
        }
    }
}

// The moved end is the crossing of the search segment with the reference
// nearest the next-to-end vertex (Shapely's intersection); no crossing
// changes nothing. Every other vertex stays.
TEST(EdicionReferencia, AlargarORecortarAlCruce) {
    clMath gm;
    int hechos = 0, sinCruce = 0;
    for (auto c : Tabla("alarga")) {
        const auto l = c.Puntos(false);
        const double px = c.Lee(), py = c.Lee();
        const auto ref = c.Puntos(false);
        const double largo = c.Lee();
        const bool hecho = c.Lee() != 0;
        const double ex = c.Lee(), ey = c.Lee();
        auto r = l;
        ASSERT_EQ(ge::AlargaRecorta(gm, r, px, py, ref, largo), hecho) << px << "," << py;
        ASSERT_EQ(r.size(), l.size());
        const bool final = std::hypot(px - l.front().X, py - l.front().Y) > std::hypot(px - l.back().X, py - l.back().Y);
        const std::size_t movido = final ? l.size() - 1 : 0;
        for (std::size_t i = 0; i < l.size(); ++i) {
            if (hecho && i == movido) continue;
            EXPECT_EQ(r[i].X, l[i].X) << i;
            EXPECT_EQ(r[i].Y, l[i].Y) << i;
        }
        if (!hecho) {
            ++sinCruce;
            continue;
        }
        ++hechos;
        EXPECT_NEAR(r[movido].X, ex, 1e-7);
        EXPECT_NEAR(r[movido].Y, ey, 1e-7);
    }
    EXPECT_GT(hechos, 20);
    EXPECT_GT(sinCruce, 3);
}

// The parallel copy: Shapely's mitred offset on the side asked, starting at
// the base end, every segment at the distance from the line, and Z by index.
TEST(EdicionReferencia, ParalelaAlLadoPedido) {
    clMath gm;
    for (auto c : Tabla("paralela")) {
        const double d = c.Lee();
        const auto l = c.Puntos(true);
        const auto esperado = c.Puntos(false);
        std::vector<PuntoXYZ> r;
        ASSERT_TRUE(ge::ParalelaPuntos(gm, l, d, 0.0005, r)) << d;
        ASSERT_EQ(r.size(), esperado.size()) << d;
        for (std::size_t i = 0; i < r.size(); ++i) {
            EXPECT_NEAR(r[i].X, esperado[i].X, 1e-6) << d << " " << i;
            EXPECT_NEAR(r[i].Y, esperado[i].Y, 1e-6) << d << " " << i;
            // No vertex nearer the line than the distance (a mitre is farther)...
            EXPECT_GT(Distancia(l, r[i].X, r[i].Y), std::fabs(d) - 1e-6) << d << " " << i;
            // ...and every segment runs at the distance along its own.
            if (i > 0) {
                EXPECT_NEAR(Distancia(l, (r[i].X + r[i - 1].X) / 2, (r[i].Y + r[i - 1].Y) / 2), std::fabs(d), 1e-6)
                    << d << " " << i;
            }
        }
        // Z runs with the vertices from the base end: first and last taken from the line's ends.
        EXPECT_EQ(r.front().Z, d > 0 ? l.front().Z : l.back().Z);
        EXPECT_EQ(r.back().Z, d > 0 ? l.back().Z : l.front().Z);
    }
}
