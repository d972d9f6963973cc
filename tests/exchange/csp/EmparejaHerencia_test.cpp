// The inheritance pairing on seeded random recintos: the indexed pairing
// gives the pairs of the plain double loop (transcribed below as it was
// first written) in the same order, and Shapely finds the same pairs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include "exchange/csp/CentroidesCSP.h"
#include "tests/support/Pruebas.h"

namespace {

using Pares = std::vector<std::pair<std::size_t, std::size_t>>;

// Inclusive on all four sides, so a point on the edge of a box counts as inside it.
bool EnCaja(const CajaIndice& c, double x, double y) {
    return x >= c.XMin && x <= c.XMax && y >= c.YMin && y <= c.YMax;
}

// Every upper recinto against every lower centroid, with the grid scan.
Pares Literal(const ListasHerencia& l, bool todo, double res, clMath& gm) {
    // Pairs come out ordered by upper index, then by lower index, and EmparejaHerencia must
    // produce the same order.
    Pares r;
    for (std::size_t iu = 0; iu < l.Superiores.size(); ++iu) {
        const CentroideHerencia& u = l.Superiores[iu];
        // An upper with fewer than two ring points has no recinto and pairs with nothing, like the
        // one-point upper in CasosDeBorde.
        if (u.N < 2) continue;
        // The ring is copied into a vector N + 6 long; only its first N entries are filled.
        std::vector<PuntoXY> pu(static_cast<std::size_t>(u.N) + 6);
        for (int k = 0; k < u.N; ++k) pu[static_cast<std::size_t>(k)] = l.Puntos[static_cast<std::size_t>(u.Primero + k)];
        for (std::size_t il = 0; il < l.Inferiores.size(); ++il) {
            const CentroideHerencia& c = l.Inferiores[il];
            // The box test runs first, and the polygon test only when the centroid is inside the
            // box.
            bool par = EnCaja(u.Caja, c.X, c.Y) && gm.PuntoDentroPoligono(c.X, c.Y, u.N, pu);
            if (!par && todo && c.N > 1 && c.Caja.XMin <= u.Caja.XMax && c.Caja.YMin <= u.Caja.YMax &&
                c.Caja.XMax >= u.Caja.XMin && c.Caja.YMax >= u.Caja.YMin) {
                std::vector<PuntoXY> pl(static_cast<std::size_t>(c.N) + 6);
                for (int k = 0; k < c.N; ++k)
                    pl[static_cast<std::size_t>(k)] = l.Puntos[static_cast<std::size_t>(c.Primero + k)];
                // Grid of step res over the lower box; a grid point counts if it is in the upper
                // box, inside the lower ring and more than 0.05 from its edge, and inside the
                // upper ring. The inner loop breaks on a hit and the outer one tests par, so the
                // scan stops at the first hit.
                for (double x = c.Caja.XMin; x <= c.Caja.XMax && !par; x += res)
                    for (double y = c.Caja.YMin; y <= c.Caja.YMax; y += res)
                        if (EnCaja(u.Caja, x, y) && gm.PuntoDentroPoligono(x, y, c.N, pl) &&
                            gm.DistanciaPuntoPolilinea(x, y, c.N, pl) > 0.05 && gm.PuntoDentroPoligono(x, y, u.N, pu)) {
                            par = true;
                            break;
                        }
            }
            if (par) r.emplace_back(iu, il);
        }
    }
    return r;
}

// A star-shaped ring around (x, y) of radius up to r, closed.
void Estrella(ListasHerencia& l, CentroideHerencia& c, std::mt19937& g, double x, double y, double r) {
    // Radii between 0.3 r and r; each of the 3 to 9 vertices sits in its own sector of 2π/n,
    // shifted by up to 0.8 of the sector, so the angles keep increasing around the centre.
    std::uniform_real_distribution<double> radio(0.3 * r, r);
    const int n = std::uniform_int_distribution<int>(3, 9)(g);
    c.Primero = static_cast<std::int32_t>(l.Puntos.size());
    double px0 = 0, py0 = 0;
    for (int k = 0; k < n; ++k) {
        const double a = 2 * M_PI * (k + std::uniform_real_distribution<double>(0, 0.8)(g)) / n;
        const double rr = radio(g);
        const double px = x + rr * std::cos(a), py = y + rr * std::sin(a);
        if (k == 0) px0 = px, py0 = py;
        l.AñadePunto(c, px, py);
    }
    // The first point is added again to close the ring, so N is one more than the number of
    // vertices.
    l.AñadePunto(c, px0, py0);
}

ListasHerencia Aleatorias(std::uint32_t semilla, bool todo, int nu, int nl) {
    std::mt19937 g(semilla);
    std::uniform_real_distribution<double> pos(0, 100);
    ListasHerencia l;
    for (int i = 0; i < nu; ++i) {
        CentroideHerencia c;
        c.X = pos(g), c.Y = pos(g);
        c.Caja = {c.X, c.Y, c.X, c.Y};
        if (i % 7 != 6) Estrella(l, c, g, c.X, c.Y, 15);  // some without recinto
        l.Superiores.push_back(std::move(c));
    }
    for (int i = 0; i < nl; ++i) {
        CentroideHerencia c;
        c.X = pos(g), c.Y = pos(g);
        c.Caja = {c.X, c.Y, c.X, c.Y};
        if (todo && i % 3 != 0) Estrella(l, c, g, c.X + 1, c.Y - 1, 4);
        l.Inferiores.push_back(std::move(c));
    }
    return l;
}

Pares Indexado(const ListasHerencia& l, bool todo, double res, clMath& gm) {
    Pares r;
    // Pairs are kept in callback order, so the comparison checks the order as well as the set.
    EmparejaHerencia(l, todo, res, gm, [&](std::size_t u, std::size_t i) { r.emplace_back(u, i); });
    return r;
}

Pares Shapely(const ListasHerencia& l, bool todo, double res) {
    CarpetaPrueba carpeta;
    const std::string ruta = carpeta / "datos.txt";
    {
        std::ofstream f(ruta);
        // Seventeen significant digits, so the script reads back the same doubles.
        f.precision(17);
        // The first line holds the mode flag and the resolution; then each centroid gets one line,
        // 'S' for upper or 'I' for lower, with its position and then its ring points.
        f << (todo ? 1 : 0) << " " << res << "\n";
        auto escribe = [&](char k, const CentroideHerencia& c) {
            f << k << " " << c.X << " " << c.Y;
            for (int i = 0; i < c.N; ++i) {
                const PuntoXY& p = l.Puntos[static_cast<std::size_t>(c.Primero + i)];
                f << " " << p.X << " " << p.Y;
            }
            f << "\n";
        };
        for (const auto& c : l.Superiores) escribe('S', c);
        for (const auto& c : l.Inferiores) escribe('I', c);
    }
    const std::string orden = "/usr/bin/python3 " + std::string(QUIMBREL_DATOS_PRUEBA) + "/../tools/csp_herencia.py " + ruta;
    FILE* tubo = popen(orden.c_str(), "r");
    std::string salida;
    char b[4096];
    // All the output is read before pclose; the script must exit with 0 and print one "upper
    // lower" index pair per line.
    for (std::size_t n; (n = std::fread(b, 1, sizeof b, tubo)) > 0;) salida.append(b, n);
    EXPECT_EQ(pclose(tubo), 0);
    Pares r;
    std::istringstream in(salida);
    for (std::size_t u, i; in >> u >> i;) r.emplace_back(u, i);
    return r;
}

TEST(EmparejaHerencia, IgualQueElBucleDoble) {
    clMath gm;
    for (std::uint32_t semilla = 1; semilla <= 40; ++semilla)
        for (const bool todo : {false, true}) {
            const ListasHerencia l = Aleatorias(semilla, todo, 12, 60);
            // Odd seeds use 0.75 and even ones 1.875, the resolutions the other tests give for
            // scales 1000 and 5000.
            const double res = semilla % 2 ? 0.75 : 1.875;
            const Pares esperado = Literal(l, todo, res, gm);
            EXPECT_EQ(Indexado(l, todo, res, gm), esperado) << semilla << " " << todo;
            // Only the first six seeds are also checked against the script.
            if (semilla <= 6) {
                EXPECT_EQ(Shapely(l, todo, res), esperado) << semilla << " " << todo;
            }
        }
}

TEST(EmparejaHerencia, CasosDeBorde) {
    clMath gm;
    ListasHerencia l;
    auto centro = [&](std::vector<CentroideHerencia>& v, double x, double y, std::vector<PuntoXY> pts) {
        CentroideHerencia c;
        c.X = x, c.Y = y;
        c.Caja = {x, y, x, y};
        c.Primero = static_cast<std::int32_t>(l.Puntos.size());
        for (const PuntoXY& p : pts) l.AñadePunto(c, p.X, p.Y);
        v.push_back(std::move(c));
    };
    const std::vector<PuntoXY> cuadro = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    centro(l.Superiores, 5, 5, cuadro);
    centro(l.Superiores, 5, 5, {{0, 0}});  // one point: never a recinto
    centro(l.Superiores, 6, 6, {{2, 2}, {12, 2}, {12, 12}, {2, 12}, {2, 2}});  // overlaps the first
    centro(l.Inferiores, 3, 3, {});
    centro(l.Inferiores, std::nan(""), 3, {});
    centro(l.Inferiores, 11, 11, {});
    // Lower 0 at (3, 3) lies in both squares, lower 2 at (11, 11) only in the second (2–12), and
    // the NaN lower fails every comparison and pairs with none.
    EXPECT_EQ(Indexado(l, false, 0.75, gm), (Pares{{0, 0}, {2, 0}, {2, 2}}));
    EXPECT_EQ(Literal(l, false, 0.75, gm), (Pares{{0, 0}, {2, 0}, {2, 2}}));
}

}  // namespace
