// Polygons from arcs: hand-drawn networks with what each must give (rings,
// usable polygons with their gross and net areas, the defect list and its
// counters, or the error), and the polygon helpers.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "core/base/ErrorSistema.h"
#include "tests/analysis/clSpf_prueba.h"

namespace {

struct Defecto {
    int Tipo;
    double X, Y;
    bool operator==(const Defecto&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Defecto& d) { return o << "(" << d.Tipo << " " << d.X << " " << d.Y << ")"; }

// One hand-drawn network and what it must give. A non-empty Error means Construye must throw
// exactly that text, and nothing else is checked. Usables are (gross, net) areas divided by 1e4,
// so a 10 by 10 square reads 100. Contadores are the six values of the two rows after the defect
// list.
struct Caso {
    const char* Nombre;
    std::vector<LineaM> Lineas;
    bool Completo = true;
    std::string Error{};                              // "numero texto" when it fails
    int Anillos = -1;                                 // -1: not checked
    std::vector<std::pair<double, double>> Usables{}; // (gross, net) m2 in row order
    std::vector<Defecto> Defectos{};
    std::array<int, 6> Contadores{};                   // kinds 1 to 6
};

// Eighteen ends on one point: n spokes from the origin, then, when closed,
// a square outline starting there.
std::vector<LineaM> Estrella(int radios, bool cuadrado) {
    std::vector<LineaM> r;
    // Spoke i runs from the origin to (-1 - i, -3), so every far end is a distinct point: i = 0
    // ends at (-1, -3) and i = 14 at (-15, -3). Each spoke adds one end at the origin, and the
    // square adds two more, so Estrella(15, true) puts 17 ends there and Estrella(16, true) puts
    // 18.
    for (int i = 0; i < radios; ++i) r.push_back({{0, 0}, {-1.0 - i, -3}});
    if (cuadrado) r.push_back(Cuadrado(0, 0, 10));
    return r;
}

// A closed arc of m diamonds in a row that touch at m - 1 pinch points.
LineaM Diamantes(int m) {
    // The lower edge dips to y = -1 going right and the upper edge peaks at y = 1 coming back, so
    // each (k, 0) with 0 < k < m is visited twice. For m = 2 the points are (0,0) (0.5,-1) (1,0)
    // (1.5,-1) (2,0) (1.5,1) (1,0) (0.5,1) (0,0), with the single pinch at (1,0).
    LineaM l{{0, 0}};
    for (int k = 0; k < m; ++k) {
        l.push_back({k + 0.5, -1});
        l.push_back({k + 1.0, 0});
    }
    for (int k = m - 1; k >= 0; --k) {
        l.push_back({k + 0.5, 1});
        l.push_back({double(k), 0});
    }
    return l;
}

TEST(clSpfPoligonos, RedesDibujadas) {
    const LineaM cinco{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 0}};
    const LineaM cincoInv{{4, 0}, {3, 1}, {2, 1}, {1, 0}, {0, 0}};
    const LineaM lejos = Cuadrado(20, 20, 10);
    std::vector<Caso> casos = {
        {"sin tramos", {}, true, "50501 No hay tramos (CalcularSPF)"},
        {"solo tramos de un punto", {{{1, 1}}, {{2, 2}}}, true, "50513 No hay tramos válidos (CalcularSPF)"},
        {"un tramo abierto: ningún anillo", {{{0, 0}, {5, 0}}}, true, "50509 No hay polígonos (CalcularSPF)"},
        {"cuadrado aislado: dentro y fuera coinciden", {Cuadrado(0, 0, 10)}, true, "", 2, {{100, 100}}, {}, {}},
        {"dos cuadrados con un lado común",
         {{{10, 0}, {0, 0}, {0, 10}, {10, 10}}, {{10, 0}, {10, 10}}, {{10, 0}, {20, 0}, {20, 10}, {10, 10}}},
         true, "", 3, {{100, 100}, {100, 100}}, {}, {}},
        {"isla dentro de una cara", {Cuadrado(0, 0, 10), Cuadrado(4, 4, 2)}, true, "", 4,
         {{4, 4}, {100, 96}}, {}, {}},
        {"colgante en el nodo de un contorno cerrado", {Cuadrado(0, 0, 10), {{0, 0}, {3, 3}}}, true, "", -1,
         {{100, 100}}, {{1, 3, 3}, {4, 0, 0}}, {1, 0, 0, 1, 0, 0}},
        {"dos arcos de P a Q y de Q a P", {{{0, 0}, {10, 0}, {10, 10}}, {{10, 10}, {0, 10}, {0, 0}}}, true, "", 2,
         {{100, 100}}, {{2, 0, 0}, {2, 10, 10}, {-1, 10, 10}, {-1, 0, 0}}, {0, 2, 0, 0, 0, 0}},
        {"pseudonodos sin el modo completo", {{{0, 0}, {10, 0}, {10, 10}}, {{10, 10}, {0, 10}, {0, 0}}}, false, "",
         2, {{100, 100}}, {}, {}},
        {"contorno estrangulado en su propio punto",
         {{{5, 5}, {0, 0}, {10, 0}, {5, 5}, {10, 10}, {0, 10}, {5, 5}}}, true, "", 2, {{50, 50}},
         {{3, 5, 5}, {-1, 5, 5}}, {0, 0, 1, 0, 0, 0}},
        {"tramo repetido al revés, cinco puntos", {lejos, cinco, cincoInv}, true, "", -1, {{100, 100}},
         {{5, 2, 1}, {1, 0, 0}, {1, 4, 0}, {4, 0, 0}}, {2, 0, 0, 1, 1, 0}},
        {"tres copias de un tramo", {lejos, {{0, 0}, {1, 0}, {2, 2}, {3, 2}}, {{0, 0}, {1, 0}, {2, 2}, {3, 2}},
                                       {{3, 2}, {2, 2}, {1, 0}, {0, 0}}},
         true, "", -1, {{100, 100}}, {{5, 2, 2}, {5, 1, 0}, {1, 0, 0}, {1, 3, 2}, {4, 0, 0}}, {2, 0, 0, 1, 2, 0}},
        {"copia de dos puntos y tramos degenerados",
         {lejos, {{0, 0}, {1, 0}}, {{1, 0}, {0, 0}}, {{7, 7}, {7, 7}}, {{8, 8}}}, true, "", -1, {{100, 100}},
         {{4, 7, 7}, {1, 8, 8}, {5, 0, 0}, {1, 0, 0}, {1, 1, 0}, {4, 0, 0}}, {3, 0, 0, 2, 1, 0}},
        {"mismos puntos, distinta cuenta: no se repiten",
         {lejos, {{0, 0}, {2, 0}}, {{0, 0}, {1, 0}, {2, 0}}}, true, "", -1, {{0, 0}, {0, 0}, {100, 100}},
         {{2, 0, 0}, {2, 2, 0}, {-1, 0, 0}, {-1, 2, 0}}, {0, 2, 0, 0, 0, 0}},
        {"diecisiete extremos en un nodo", Estrella(15, true), true, "", -1, {{100, 100}}, {}, {15, 0, 0, 15, 0, 0}},
        {"dieciocho extremos en un nodo", Estrella(18, false), true,
         "50503 Demasiados enganches: X=0.00 Y=0.00 (CalcularSPF)"},
        // The lowest arc on the point meets every other end in its own turn,
        // so the excess shows on a pair even when a closed arc is among them.
        {"un arco cerrado entre dieciocho extremos", Estrella(16, true), true,
         "50503 Demasiados enganches: X=0.00 Y=0.00 (CalcularSPF)"},
        {"dos tramos de P a Q y de Q a P sin depurar", {{{0, 0}, {10, 0}}, {{10, 0}, {0, 0}}}, false, "", 2, {}, {}, {}},
        {"tramo de un punto sin depurar", {lejos, {{3, 3}}}, false, "", 4, {{100, 100}}, {}, {}},
    };
    // The defect lists of the screened and dangling cases are long: keep only
    // what is checked by position above.
    casos[14].Defectos.clear();
    // Case 14 is the seventeen-ends star: fifteen kind 1 defects, one at each spoke's far end in
    // spoke order, then fifteen kind 4 defects at the origin. This matches its counters {15, 0, 0,
    // 15, 0, 0}.
    for (int i = 0; i < 15; ++i) casos[14].Defectos.push_back({1, -1.0 - i, -3});
    for (int i = 0; i < 15; ++i) casos[14].Defectos.push_back({4, 0, 0});

    for (const auto& c : casos) {
        // SCOPED_TRACE prints the case name with any failure raised inside this loop body.
        SCOPED_TRACE(c.Nombre);
        VistaSpf s;
        OyenteGrabado oyente;
        // The listener is set before Inicializar, so the run's last event, BarFinal, can be
        // checked on both the failing and the passing path.
        s.FijaOyente(&oyente);
        s.Inicializar(0, 0, 100, 0, 0, nullptr);
        std::int32_t id = 1;
        for (const auto& l : c.Lineas) AñadeLinea(s, id++, l);
        try {
            s.Construye(c.Completo);
            EXPECT_EQ(c.Error, "");
        } catch (const ErrorSistema& e) {
            // The error text is rebuilt as the number less BaseError, then the description. For
            // example, "50501 No hay tramos (CalcularSPF)" for an empty network.
            EXPECT_EQ(c.Error, std::to_string(e.Numero() - BaseError) + " " + e.Descripcion());
            EXPECT_EQ(oyente.Eventos.back(), "BarFinal");
            // The work tables are released.
            EXPECT_LE(s.Poligonos.size(), 5u);
            EXPECT_LE(s.Errores.size(), 5u);
            EXPECT_LE(s.TramosDePoligonos.size(), 5u);
            // After a failure the tables no longer hold results, so none of the later checks
            // apply.
            continue;
        }
        if (c.Anillos >= 0) {
            // The ring count is NPoligonosTramos. The isolated square gives 2 (inside and
            // outside), and a square with an island gives 4.
            EXPECT_EQ(s.NPoligonosTramos, c.Anillos);
        }
        std::vector<std::pair<double, double>> usables;
        // Only polygons with NInteriores >= 0 count as usable. Their rows are kept in table order,
        // which is the order the cases list them.
        for (std::int32_t p = 1; p <= s.NPoligonos; ++p)
            if (s.Poligonos[p].NInteriores >= 0)
                usables.push_back({s.Poligonos[p].Superficie / 1e4, s.Poligonos[p].SuperficieNeta / 1e4});
        // The only case skipped here is the uncleaned pair of opposite arcs, which lists no usable
        // polygons. Its two zero-area polygons are checked by the separate test below.
        if (!(c.Usables.empty() && c.Completo == false && c.Anillos == 2)) {
            EXPECT_EQ(usables, c.Usables);
        }
        std::vector<Defecto> defectos;
        // NumErrores reads the count from row 0. Rows 1 to n are defects, and rows n + 1 and n + 2
        // hold the per-kind counters.
        const std::int32_t n = s.NumErrores();
        for (std::int32_t e = 1; e <= n; ++e)
            defectos.push_back({s.Errores[e].Tipo, s.Errores[e].X / 100.0, s.Errores[e].Y / 100.0});
        EXPECT_EQ(defectos, c.Defectos);
        const ErrorSpf& c1 = s.Errores[n + 1];
        const ErrorSpf& c2 = s.Errores[n + 2];
        // The counters run by kind: row n + 1's X, Y and Tipo hold kinds 1 to 3, and row n + 2's
        // hold kinds 4 to 6. For "tramo repetido al revés" the defects are kinds 5, 1, 1 and 4,
        // giving {2, 0, 0, 1, 1, 0}.
        EXPECT_EQ((std::array<int, 6>{c1.X, c1.Y, c1.Tipo, c2.X, c2.Y, c2.Tipo}), c.Contadores);
        EXPECT_EQ(oyente.Eventos.back(), "BarFinal");
    }
}

// Without the full mode, the two opposite arcs between the same points are not merged. They close
// two rings of zero area, and the first ring has three points.
TEST(clSpfPoligonos, DosTramosOpuestosSinDepurarDanDosPoligonosDeAreaNula) {
    VistaSpf s;
    s.Inicializar(0, 0, 100, 0, 0, nullptr);
    AñadeLinea(s, 1, {{0, 0}, {10, 0}});
    AñadeLinea(s, 2, {{10, 0}, {0, 0}});
    s.Construye(false);
    ASSERT_EQ(s.NPoligonos, 2);
    EXPECT_EQ(s.Poligonos[1].Superficie, 0);
    EXPECT_EQ(s.Poligonos[2].Superficie, 0);
    EXPECT_EQ(s.Poligonos[1].NumPuntos, 3);
}

// The stage names are taken in the order their BarInicio events arrive for a two-arc square.
// "Geometría" appears twice, and "DsExt-1" appears once, since no island asks for more passes.
TEST(clSpfPoligonos, EtapasEnSuOrden) {
    VistaSpf s;
    OyenteGrabado oyente;
    s.FijaOyente(&oyente);
    s.Inicializar(0, 0, 100, 0, 0, nullptr);
    AñadeLinea(s, 1, {{0, 0}, {10, 0}, {10, 10}});
    AñadeLinea(s, 2, {{10, 10}, {0, 10}, {0, 0}});
    s.Construye(true);
    EXPECT_EQ(oyente.Inicios(),
              (std::vector<std::string>{"Geometría", "Geometría", "Inicio", "Enga", "Treng", "Cierre1", "Cierre2",
                                        "Error1", "Error2", "Polpts", "Ordsp", "Ncents", "Polrep", "NPols", "DsExt-1",
                                        "Estran", "Pseudo", "Nerror"}));
    // "Inicio" reports 0 at its start.
    const auto i = std::find(oyente.Eventos.begin(), oyente.Eventos.end(), "BarInicio Inicio 0 2");
    ASSERT_NE(i, oyente.Eventos.end());
    EXPECT_EQ(*(i + 1), "BarValor 0");
}

// Two squares share a side, and a 1 by 1 island sits inside the left one. Exactly one "DsExt-2"
// stage runs and no "DsExt-3". The net areas come out sorted as 1 (the island), 99 (the left face,
// 100 less the island) and 100 (the right face).
TEST(clSpfPoligonos, UnaIslaEnUnaCaraEnDosPasadas) {
    // Faces of a group charge its outer ring, whose net area reaches nothing:
    // one more pass recomputes the net areas without it.
    VistaSpf s;
    OyenteGrabado oyente;
    s.FijaOyente(&oyente);
    s.Inicializar(0, 0, 100, 0, 0, nullptr);
    AñadeLinea(s, 1, {{10, 0}, {0, 0}, {0, 10}, {10, 10}});
    AñadeLinea(s, 2, {{10, 0}, {10, 10}});
    AñadeLinea(s, 3, {{10, 0}, {20, 0}, {20, 10}, {10, 10}});
    AñadeLinea(s, 4, Cuadrado(2, 2, 1));
    s.Construye(true);
    const auto inicios = oyente.Inicios();
    EXPECT_EQ(std::count(inicios.begin(), inicios.end(), "DsExt-2"), 1);
    EXPECT_EQ(std::count(inicios.begin(), inicios.end(), "DsExt-3"), 0);
    std::vector<double> netas;
    for (std::int32_t p = 1; p <= s.NPoligonos; ++p)
        if (s.Poligonos[p].NInteriores >= 0) netas.push_back(s.Poligonos[p].SuperficieNeta / 1e4);
    EXPECT_EQ(netas, (std::vector<double>{1, 99, 100}));
}

TEST(clSpfPoligonos, ElContadorDeEstrangulacionesSeDetieneEn32000) {
    VistaSpf s;
    s.Inicializar(0, 0, 100, 0, 0, nullptr);
    // 32003 diamonds give 32002 pinch points. The list keeps a kind 3 defect for each of them, but
    // the kind 3 counter in row n + 1's Tipo stops at 32000.
    AñadeLinea(s, 1, Diamantes(32003));
    s.Construye(true);
    const std::int32_t n = s.NumErrores();
    std::int32_t chokes = 0;
    for (std::int32_t e = 1; e <= n; ++e) chokes += s.Errores[e].Tipo == 3;
    EXPECT_GE(chokes, 32002);
    EXPECT_EQ(s.Errores[n + 1].Tipo, 32000);
}

TEST(clSpfPoligonos, Ayudas) {
    VistaSpf s;
    struct Comparacion {
        double a, b;
        int r;
    };
    // Pairs 2 apart compare as 1 or -1, while pairs 1.5 or 1.51 apart compare as 0.
    for (const auto& c : std::vector<Comparacion>{{10, 8, 1}, {10, 8.5, 0}, {8.5, 10, 0}, {8, 10, -1}, {0, 1.51, 0}})
        EXPECT_EQ(s.CompararValores(c.a, c.b), c.r) << c.a << " " << c.b;
    for (const bool inverso : {false, true}) {
        std::vector<PuntoSpf> p{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
        // The reversed ring must measure the same positive area 100, perimeter 40 and extent, so
        // the measure does not depend on winding.
        if (inverso) std::reverse(p.begin(), p.end());
        // MedirPoligono reads the first NPuntosTrabajo points of PuntosTrabajo. The vector is made
        // larger than the ring, and only 5 of its 10 slots are filled.
        s.PuntosTrabajo.assign(10, {});
        std::copy(p.begin(), p.end(), s.PuntosTrabajo.begin());
        s.NPuntosTrabajo = 5;
        PoligonoSpf pol;
        s.MedirPoligono(pol);
        EXPECT_EQ(pol.Superficie, 100);
        EXPECT_EQ(pol.Perimetro, 40);
        EXPECT_EQ((std::array{pol.XMin, pol.YMin, pol.XMax, pol.YMax}), (std::array{0, 0, 10, 10}));
    }
    // A shoelace term beyond 32 bits is the run time's overflow.
    s.PuntosTrabajo = {{0, 2000000000}, {10, 2000000000}, {10, 0}, {0, 2000000000}, {}, {}};
    s.NPuntosTrabajo = 4;
    PoligonoSpf pol;
    // For example, 10 × 2,000,000,000 = 2e10 is beyond 2,147,483,647, so the measure must throw
    // the overflow number instead of returning an area.
    try {
        s.MedirPoligono(pol);
        FAIL();
    } catch (const ErrorSistema& e) {
        EXPECT_EQ(e.Numero(), NumeroDesbordamiento);
    }
}

}  // namespace
