// Window, name, centroid and polygon selections and the walk over the
// marked elements.
#include <array>
#include <cmath>
#include <limits>
#include <random>

#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "tests/support/DocumentoPrueba.h"

using Ids = std::vector<std::int32_t>;

// The window (0, 0)-(10, 10) is built to hold exactly three shown elements. Every other element
// fails it in a different way: one overruns the edge by 0.001, one has a hidden code, one lies far
// off and starts out selected.
TEST(BusquedasVentana, EsquinasEnCualquierOrdenYBordeIncluido) {
    DocumentoPrueba d;
    d.Codigo("SIM", 101);
    d.Codigo("LIN", 201);
    d.Codigo("ACOT", 311);
    // The element of this code at (5, 5) lies inside every window below, yet it never appears
    // among the expected ids. It is also not picked by the 4..6 window.
    d.Codigo("OCULTO", 101, Sel1);
    // (10, 10) is exactly the window's far corner, so this symbol is taken only if both bounds are
    // inclusive.
    const std::int32_t borde = d.Simbolo("SIM", 10, 10);
    const std::int32_t dentro = d.Linea("LIN", 201, {{1, 1}, {9, 1}, {9, 5}});
    d.Linea("LIN", 201, {{1, 1}, {10.001, 1}});  // its box sticks out
    // Its label origin (50, 50) lies outside every window, yet the dimension is expected among the
    // three. So a dimension is not judged by where its label sits.
    const std::int32_t acot = d.Acotacion("ACOT", 50, 50, "123", 2, 8, 8, 8);  // label outside
    d.Simbolo("OCULTO", 5, 5);                   // not shown
    const std::int32_t fuera = d.Simbolo("SIM", 20, 20);
    // This element is missing from the expected ids, so a window selection replaces earlier
    // selection bits instead of adding to them.
    d.Reg(fuera).Estado |= EstadoSeleccionado;  // cleared by any window selection

    const Ids esperados{borde, dentro, acot};
    // The four orderings are: low-high, high-low, and the two mixed forms. Each must give the same
    // three elements, so the corners are normalised before the test.
    const double esquinas[][4] = {{0, 0, 10, 10}, {10, 10, 0, 0}, {0, 10, 10, 0}, {10, 0, 0, 10}};
    for (const auto& e : esquinas) {
        // The count is the number of elements taken. The first selected element and the current
        // element are both the earliest created of the three, whichever corner order is used.
        EXPECT_EQ(d->BuscaEltoSegmento(e[0], e[1], e[2], e[3], 77), 3);
        EXPECT_EQ(d.ConBit(EstadoSeleccionado), esperados);
        EXPECT_EQ(d->PrimerSeleccionado(), borde);
        EXPECT_EQ(d.IdActual(), borde);
        EXPECT_EQ(d->NumeroSeleccionados(), 3);
    }
    // A window holding nothing shown: selection off, every bit cleared.
    EXPECT_EQ(d->SeleccionaVentana(4, 4, 6, 6), 0);
    EXPECT_FALSE(d->HaySeleccion());
    EXPECT_EQ(d->PrimerSeleccionado(), NingunoLargo);
    EXPECT_EQ(d.ConBit(EstadoSeleccionado), Ids{});
    // Nothing while the codes are being edited.
    d->SeleccionaVentana(0, 0, 10, 10);
    d->FijaEdicionCodigos(true);
    EXPECT_EQ(d->SeleccionaVentana(0, 0, 10, 10), 0);
}

TEST(BusquedasVentana, PorNombresRecortadosYSensiblesAMayusculas) {
    DocumentoPrueba d;
    d.Codigo("MURO", 201);
    d.Codigo("VALLA", 201);
    d.Codigo("ARBOL", 101);
    const std::int32_t muro = d.Linea("MURO", 201, {{1, 1}, {2, 2}});
    const std::int32_t conValla = d.Linea("MURO", 201, {{3, 3}, {4, 4}}, {"VALLA"});
    const std::int32_t arbol = d.Simbolo("ARBOL", 5, 5);
    // All three are selected beforehand. Each case then expects only its own hits, so a name
    // search clears the earlier bits.
    d->SeleccionaVentana(0, 0, 10, 10);
    // n is how many entries of nombres are read. Blanks around a name are ignored, case is not
    // folded, unknown names select nothing, and a coincident code matches like a principal one.
    struct Caso {
        std::int32_t n;
        std::vector<std::string> nombres;
        Ids esperados;
    } casos[] = {
        {1, {"  ARBOL "}, {arbol}},
        {1, {"arbol"}, {}},
        {2, {"X", "MURO"}, {muro, conValla}},
        {1, {"VALLA"}, {conValla}},   // by a coincident code
        {5, {"ARBOL"}, {arbol}},      // a count past the list reads what there is
        {1, {"VALLA", "ARBOL"}, {conValla}},
    };
    // With n = 1 and {"VALLA", "ARBOL"}, only "VALLA" is read, so the tree is left out. With n = 5
    // and one name, only that name is read.
    for (const Caso& c : casos) {
        EXPECT_EQ(d->BuscaEltoVentana2(0, 0, 10, 10, c.n, c.nombres), static_cast<std::int32_t>(c.esperados.size()));
        EXPECT_EQ(d.ConBit(EstadoSeleccionado), c.esperados);
    }
    // n = 0: nothing, and the selection as it was.
    d->SeleccionaVentana(0, 0, 10, 10);
    EXPECT_EQ(d->BuscaEltoVentana2(0, 0, 10, 10, 0, {"MURO"}), 0);
    // Three is the count from the window selection just before, so n = 0 changes neither the bits
    // nor the count.
    EXPECT_EQ(d->NumeroSeleccionados(), 3);
}

TEST(BusquedasCentroide, SoloCentroidesYPorSuRotulo) {
    DocumentoPrueba d;
    d.Codigo("SIM", 101);
    // The centroid code has type 102 and style 1140. The label centroid has type 303 and style 0.
    d.Codigo("CEN", 102, EnPantalla, 1140);
    d.Codigo("CROT", 303, EnPantalla, 0);
    const std::int32_t sim = d.Simbolo("SIM", 0, 0);
    const std::int32_t cen = d.Punto("CEN", 102, 2, 0, 0, 1140);
    const std::int32_t crot = d.Texto("CROT", 303, 10, 0, "PARCELA", 10, 0, 0);
    // sim is put into the selection both by its bit and through the accessor, so the lookups below
    // can be seen to leave it untouched.
    d.Reg(sim).Estado |= EstadoSeleccionado;
    AccesoDocumento::Selecciona(*d, sim, 1);
    // sim and cen both sit at the origin, 0.1 from the point. cen is chosen, so a plain symbol is
    // not a candidate for this lookup.
    ASSERT_TRUE(d->BuscaEltoVentana(0.1, 0, 3));
    EXPECT_EQ(d.IdActual(), cen);
    // The element found becomes current but is not added to the selection bits.
    EXPECT_EQ(d.ConBit(EstadoSeleccionado), Ids{sim});  // not selected, others kept
    EXPECT_EQ(d->NumeroSeleccionados(), 1);
    // The point is 6 from the label's origin at (10, 0), far beyond the 0.5 tolerance. It matches
    // because it lies along the text of "PARCELA".
    ASSERT_TRUE(d->BuscaEltoVentana(16, 0.2, 0.5));  // along the label, far from its origin
    EXPECT_EQ(d.IdActual(), crot);
    // (30, 0) is past the label's end. The failed lookup keeps the previous current element.
    EXPECT_FALSE(d->BuscaEltoVentana(30, 0, 0.5));
    EXPECT_EQ(d.IdActual(), crot);
    // With the selection off the bits are cleared.
    AccesoDocumento::Selecciona(*d, -1, 0);
    d->QuitaSeleccion();
    d.Reg(sim).Estado |= EstadoSeleccionado;
    d->BuscaEltoVentana(0, 0, 1);
    EXPECT_EQ(d.ConBit(EstadoSeleccionado), Ids{});
}

// The square is handed over without its closing vertex. Lines count when they lie within the
// square, where a vertex on the outline or within 0.005 of it counts. Texts count by their origin
// alone, and dimensions count regardless of where their label is.
TEST(BusquedasPoligono, ContornoTextosYAcotaciones) {
    DocumentoPrueba d;
    d.Codigo("LIN", 201);
    d.Codigo("ROT", 301);
    d.Codigo("ACOT", 311);
    const std::int32_t enBorde = d.Linea("LIN", 201, {{0, 5}, {5, 5}, {5, 9}});       // one vertex on the outline
    const std::int32_t enCierre = d.Linea("LIN", 201, {{5, 0.005}, {5, 5}});          // near the closing side
    // An overrun of 0.02 past the side at x = 10 is enough to exclude the line.
    d.Linea("LIN", 201, {{5, 5}, {10.02, 5}});                                       // 0.02 outside
    // The text starts at (9, 9) and is long. It is expected selected, unlike window selection,
    // which also needs the far end inside.
    const std::int32_t textoLargo = d.Texto("ROT", 301, 9, 9, "MUY LARGO");          // origin inside
    // The last vertex reaches y = 12, so the line leaves the square and is not taken.
    d.Linea("LIN", 201, {{3, 3}, {4, 4}, {4, 12}});
    d.Texto("ROT", 301, -1, 5, "X");                                                 // origin outside
    const std::int32_t acot = d.Acotacion("ACOT", 50, 50, "7", 2, 2, 8, 3);
    // The square (0,0)-(10,10) given open: the side back to (0, 0) is closed here.
    const std::vector<PuntoXY> pol{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // A copy is kept to show that closing the open outline does not write a point back into the
    // caller's array.
    const std::vector<PuntoXY> copia = pol;
    EXPECT_EQ(d->SeleccionaEnPoligono(4, std::span(pol.data(), 4), true), 4);
    for (std::size_t k = 0; k < pol.size(); ++k) EXPECT_TRUE(pol[k].X == copia[k].X && pol[k].Y == copia[k].Y);
    EXPECT_EQ(d.ConBit(EstadoSeleccionado), (Ids{enBorde, enCierre, textoLargo, acot}));
    // The current element becomes the earliest created of the four selected.
    EXPECT_EQ(d.IdActual(), enBorde);
    EXPECT_EQ(d->NumeroSeleccionados(), 4);
}

TEST(BusquedasPoligono, AñadeALaSeleccionYCuentaSinRepetir) {
    DocumentoPrueba d;
    d.Codigo("SIM", 101);
    const std::int32_t a = d.Simbolo("SIM", 1, 1);
    const std::int32_t b = d.Simbolo("SIM", 2, 2);
    const std::int32_t c = d.Simbolo("SIM", 50, 50);
    d->QuitaSeleccion();
    // c is selected before a. This ordering shows below that the first selected element follows
    // creation order, not the order of selection.
    ASSERT_TRUE(d->BuscaEltoPunto(50, 50, 1, false, false));
    ASSERT_TRUE(d->BuscaEltoPunto(1, 1, 0.1, false, false));
    ASSERT_EQ(d->NumeroSeleccionados(), 2);
    const std::vector<PuntoXY> pol{{0, 0}, {5, 0}, {5, 5}, {0, 5}, {0, 0}};
    // The closing vertex is repeated. The return value counts both a, already selected, and b. The
    // total of 3 shows a is not counted twice.
    EXPECT_EQ(d->SeleccionaEnPoligono(5, pol), 2);   // a again and b
    EXPECT_EQ(d->NumeroSeleccionados(), 3);
    EXPECT_EQ(d->PrimerSeleccionado(), a);
    EXPECT_EQ(d.IdActual(), a);
    EXPECT_EQ(d.ConBit(EstadoSeleccionado), (Ids{a, b, c}));
    d->FijaEdicionCodigos(true);
    EXPECT_EQ(d->SeleccionaEnPoligono(5, pol), 0);
}

TEST(BusquedasPoligono, PoligonosDegeneradosNoFallan) {
    DocumentoPrueba d;
    d.Codigo("SIM", 101);
    d.Codigo("LIN", 201);
    const std::int32_t s = d.Simbolo("SIM", 1, 1);
    // This line is 0.001 long and starts on the symbol, so whenever the symbol is taken the line
    // is too.
    d.Linea("LIN", 201, {{1, 1}, {1, 1.001}});
    const std::vector<PuntoXY> uno{{1, 1}};
    const std::vector<PuntoXY> dos{{0, 0}, {2, 2}};
    const std::vector<PuntoXY> repetidos{{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    // The points (0,3), (2,5), (2,3), (0,5) make a bow-tie whose sides cross. Neither element, at
    // y near 1, lies in it.
    const std::vector<PuntoXY> lazo{{0, 3}, {2, 5}, {2, 3}, {0, 5}};  // crosses itself
    struct Caso {
        std::int32_t n;
        const std::vector<PuntoXY>* pol;
        std::int32_t esperado;
    } casos[] = {
        {0, &uno, 0}, {1, &uno, 0}, {-3, &uno, 0},
        {2, &dos, 2},  // the symbol at the segment's midpoint, the line along it
        {4, &repetidos, 0}, {4, &lazo, 0},
        {40, &dos, 2},  // a count past the array reads what there is
    };
    // Each case starts with the selection cleared. A zero result must leave no selection at all.
    // Otherwise the symbol, created first, is the first selected element.
    for (const Caso& c : casos) {
        d->QuitaSeleccion();
        EXPECT_EQ(d->SeleccionaEnPoligono(c.n, *c.pol), c.esperado) << c.n;
        if (c.esperado == 0) EXPECT_FALSE(d->HaySeleccion());
        else EXPECT_EQ(d->PrimerSeleccionado(), s);
    }
}

TEST(BusquedasLista, RecorreMarcadosMostrados) {
    DocumentoPrueba d;
    d.Codigo("SIM", 101);
    // OCULTO and OTRO are registered with Sel1. VISIBLE is not.
    d.Codigo("OCULTO", 201, Sel1);
    d.Codigo("VISIBLE", 201);
    d.Codigo("OTRO", 101, Sel1);
    const std::int32_t a = d.Simbolo("SIM", 0, 0);
    const std::int32_t oculto = d.Simbolo("OTRO", 0, 0);
    // The principal code of this line is OCULTO, yet the line is still visited through its
    // coincident code VISIBLE. The marked symbol of code OTRO is skipped.
    const std::int32_t linea = d.Linea("OCULTO", 201, {{0, 0}, {1, 1}}, {"VISIBLE"});
    const std::int32_t ultimo = d.Simbolo("SIM", 3, 3);
    // ultimo is left unmarked, so it is never part of the walk.
    for (std::int32_t id : {a, oculto, linea}) d.Reg(id).Estado |= EstadoMarcado;
    // Marks present off: nothing, even with marked bits.
    EXPECT_FALSE(d->PrimerEltoLista());
    AccesoDocumento::FijaHayMarcas(*d);
    Ids vistos;
    // The walk visits marked, shown elements in creation order. Each successful step moves the
    // current element.
    for (bool hay = d->PrimerEltoLista(); hay; hay = d->SiguienteEltoLista()) vistos.push_back(d.IdActual());
    EXPECT_EQ(vistos, (Ids{a, linea}));
    EXPECT_EQ(d.IdActual(), linea);  // unchanged by the last, failed step
    // Starting from an unmarked element that is also the last one, the next step finds nothing and
    // does not move the current element.
    d->IrAElto(ultimo);
    EXPECT_FALSE(d->SiguienteEltoLista());
    EXPECT_EQ(d.IdActual(), ultimo);
}

TEST(BusquedasVentana, ConTransformacionEnElMarcoMostrado) {
    DocumentoPrueba d;
    d.Codigo("LIN", 201);
    d.Codigo("SIM", 101);
    // Rotation by 90 degrees about the origin plus a shift of (100, 0):
    // (x, y) is drawn at (100 - y, x).
    ASSERT_TRUE(d->FijaTransformacion(0, 0, 1, 0, 100, 0, 100, 1));
    const std::int32_t l = d.Linea("LIN", 201, {{1, 1}, {9, 3}});  // drawn within (97..99, 1..9)
    const std::int32_t s = d.Simbolo("SIM", 5, 2);                  // drawn at (98, 5)
    // The line's drawn extent (97..99, 1..9) and the symbol's drawn point (98, 5) both fit (96,
    // 0)-(100, 10). The window is compared with drawn positions, not stored ones.
    EXPECT_EQ(d->SeleccionaVentana(96, 0, 100, 10), 2);
    EXPECT_EQ(d.ConBit(EstadoSeleccionado), (Ids{l, s}));
    EXPECT_EQ(d->SeleccionaVentana(0, 0, 10, 10), 0);  // the untransformed place
    const std::vector<PuntoXY> pol{{96, 0}, {100, 0}, {100, 10}, {96, 10}};
    // The polygon covers the same drawn area as the window, so it picks the same two elements.
    EXPECT_EQ(d->SeleccionaEnPoligono(4, pol), 2);
}

// Labels and spot heights at every angle and length against windows cut at
// random and tight on their ends: a label is taken exactly when its origin
// and its far end (the origin plus its length along its angle) lie inside.
TEST(BusquedasVentana, TextosComoSuSegmentoExacto) {
    DocumentoPrueba d;
    d.Codigo("ROT", 301);
    d.Codigo("COTA", 302);
    // The fixed seed makes the labels and windows identical on every run, so any failure can be
    // reproduced.
    std::mt19937 azar(20261213);
    std::uniform_real_distribution<double> pos(0, 20);
    const double pi = std::acos(-1.0);
    // Some labels carry multibyte letters and surrounding blanks. The length counts characters of
    // the stored text, not bytes.
    const std::vector<std::string> rotulos{"A", "PAR", "Ñu", "cañón 7", "  X ", "muy largo"};
    // The fixed angles include 7 radians, beyond a full turn, to check that angles outside one
    // turn are handled.
    const std::vector<float> angulosFijos{0.0F, static_cast<float>(pi / 2), static_cast<float>(pi),
                                          static_cast<float>(-pi / 4), 7.0F};
    struct Texto {
        std::int32_t id;
        double x, y, largo;
        float angulo;
    };
    std::vector<Texto> textos;
    const double escala = d->EscalaRef();
    for (int k = 0; k < 300; ++k) {
        const double x = pos(azar), y = pos(azar);
        // Widths run from 0 to 39. A width of 0 gives a zero-length label whose far end is its
        // origin.
        const auto ancho = static_cast<std::int16_t>(azar() % 40);
        // Random angles are pos * pi / 5 - 2 * pi with pos in [0, 20), which spans [-2pi, 2pi).
        const float angulo = k % 3 == 0 ? angulosFijos[azar() % angulosFijos.size()]
                                        : static_cast<float>(pos(azar) * pi / 5 - 2 * pi);
        std::string rotulo;
        std::int32_t id;
        // Every seventh element is a spot height. Its angle is written into the record after it is
        // created, and its label is its formatted height.
        if (k % 7 == 0) {
            const double z = pos(azar) * 100;
            id = d.Cota("COTA", x, y, z, ancho);
            d.Reg(id).Simple2 = angulo;
            rotulo = defGeneral::FormatoNumero(d.Reg(id).Simple3, 1, 2);
        } else {
            rotulo = rotulos[azar() % rotulos.size()];
            id = d.Texto("ROT", 301, x, y, rotulo, ancho, angulo);
        }
        const RegElemento& r = d.Reg(id);
        if (k % 7 != 0) rotulo = AccesoDocumento::Rotulos(*d).Datos[r.Indice];  // as stored
        // The length is width times reference scale over 10000, times the character count. For
        // example, Entero4 20, scale 500 and "PAR" give 20 * 500 / 10000 * 3 = 3.
        const double largo = static_cast<double>(r.Entero4) * escala / 10000.0 *
                             static_cast<double>(LongitudCaracteres(rotulo));
        // Position and angle are read back from the record, so the float angle the document holds
        // is the one used.
        textos.push_back({id, r.X0, r.Y0, largo, r.Simple2});
    }
    // The oracle uses inclusive bounds. A NaN coordinate fails every comparison, so such a label
    // is never inside.
    auto esperados = [&](double x1, double y1, double x2, double y2) {
        auto dentro = [&](double x, double y) { return x >= x1 && x <= x2 && y >= y1 && y <= y2; };
        Ids ids;
        for (const Texto& t : textos) {
            const double a = t.angulo;
            if (dentro(t.x, t.y) && dentro(t.x + t.largo * std::cos(a), t.y + t.largo * std::sin(a)))
                ids.push_back(t.id);
        }
        // Ids are sorted here and at the selection side, so only membership is compared, not
        // order.
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    std::vector<std::array<double, 4>> ventanas;
    for (int k = 0; k < 60; ++k) {
        const double a = pos(azar), b = pos(azar), c = pos(azar), e = pos(azar);
        // Corners are put in low-high order so the oracle's simple bounds test holds.
        ventanas.push_back({std::min(a, b), std::min(c, e), std::max(a, b), std::max(c, e)});
    }
    // Windows whose edges pass exactly through a label's far end.
    for (int k = 0; k < 40; ++k) {
        // These windows are spanned by a label's own origin and far end. Both endpoints sit
        // exactly on the edges, so the label is taken only if the far end is computed exactly as
        // here.
        const Texto& t = textos[azar() % textos.size()];
        const double fx = t.x + t.largo * std::cos(static_cast<double>(t.angulo));
        const double fy = t.y + t.largo * std::sin(static_cast<double>(t.angulo));
        ventanas.push_back({std::min(t.x, fx), std::min(t.y, fy), std::max(t.x, fx), std::max(t.y, fy)});
    }
    for (const auto& w : ventanas) {
        const Ids e = esperados(w[0], w[1], w[2], w[3]);
        EXPECT_EQ(d->SeleccionaVentana(w[0], w[1], w[2], w[3]), static_cast<std::int32_t>(e.size()));
        Ids elegidos = d.ConBit(EstadoSeleccionado);
        std::sort(elegidos.begin(), elegidos.end());
        EXPECT_EQ(elegidos, e) << w[0] << " " << w[1] << " " << w[2] << " " << w[3];
    }
}

// A label whose angle holds no number has no far end: never wholly inside,
// however large the window.
TEST(BusquedasVentana, TextoSinAnguloNuncaDentro) {
    DocumentoPrueba d;
    d.Codigo("ROT", 301);
    // cos and sin of an infinite angle are NaN, so both of these labels have an undefined far end.
    d.Texto("ROT", 301, 5, 5, "AB", 10, std::numeric_limits<float>::quiet_NaN());
    d.Texto("ROT", 301, 5, 5, "AB", 10, std::numeric_limits<float>::infinity());
    const std::int32_t bueno = d.Texto("ROT", 301, 5, 5, "AB", 10, 1.0F);
    // Only the label with the finite angle is selected, even in a window 2e9 wide.
    EXPECT_EQ(d->SeleccionaVentana(-1e9, -1e9, 1e9, 1e9), 1);
    EXPECT_EQ(d.ConBit(EstadoSeleccionado), Ids{bueno});
}
