#include "mainwin/EjeCoordenadas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "tests/support/DocumentoPrueba.h"

using namespace defEjeCoordenadas;

namespace {

RegOrtofoto Rectangulo(double x1, double y1, double x2, double y2) {
    return defDialogosGraficos::MarcoRectangulo(x1, y1, x2, y2);
}

RegOrtofoto Trapezoide(PuntoEje no, PuntoEje ne, PuntoEje se, PuntoEje so) {
    RegOrtofoto m;
    m.XNO = no.X, m.YNO = no.Y, m.XNE = ne.X, m.YNE = ne.Y;
    m.XSE = se.X, m.YSE = se.Y, m.XSO = so.X, m.YSO = so.Y;
    m.Ortofoto = defDialogosGraficos::NombreOrtofoto("Trapezoide");
    return m;
}

// The two ends of a two-point line.
struct Tramo {
    double x1, y1, x2, y2;
};
void EsperaTramo(const LineaEje& l, Tramo t, const std::string& que) {
    ASSERT_EQ(l.Puntos.size(), 2u) << que;
    EXPECT_NEAR(l.Puntos[0].X, t.x1, 1e-9) << que;
    EXPECT_NEAR(l.Puntos[0].Y, t.y1, 1e-9) << que;
    EXPECT_NEAR(l.Puntos[1].X, t.x2, 1e-9) << que;
    EXPECT_NEAR(l.Puntos[1].Y, t.y2, 1e-9) << que;
}

struct Rot {
    const char* texto;
    double x, y;
};
void EsperaRotulos(const std::vector<RotuloEje>& r, std::size_t desde, std::initializer_list<Rot> esperados,
                   double angulo) {
    std::size_t i = desde;
    for (const Rot& e : esperados) {
        ASSERT_LT(i, r.size());
        EXPECT_EQ(r[i].Texto, e.texto) << i;
        EXPECT_NEAR(r[i].X, e.x, 1e-9) << i << " " << e.texto;
        EXPECT_NEAR(r[i].Y, e.y, 1e-9) << i << " " << e.texto;
        EXPECT_NEAR(r[i].Angulo, angulo, 1e-12) << i;
        ++i;
    }
}

}  // namespace

// 1:1000, 1000..1350 × 2000..2260: s = 100, a = 2.5, h = 1.8.
TEST(EjeCoordenadas, EjemploRectanguloAEscala1000) {
    EjeCoordenadas eje;
    ASSERT_TRUE(CalculaEje(Rectangulo(1000, 2000, 1350, 2260), 1000, eje));
    EXPECT_DOUBLE_EQ(eje.Separacion, 100);
    EXPECT_DOUBLE_EQ(eje.Brazo, 2.5);
    EXPECT_EQ(eje.ValoresX, (std::vector<double>{1100, 1200, 1300}));
    EXPECT_EQ(eje.ValoresY, (std::vector<double>{2100, 2200}));
    ASSERT_EQ(eje.Lineas.size(), 23u);
    ASSERT_EQ(eje.Rotulos.size(), 18u);

    // The frame, SW SE NE NW SW.
    EXPECT_EQ(eje.Lineas[0].Puntos, (std::vector<PuntoEje>{{1000, 2000}, {1350, 2000}, {1350, 2260}, {1000, 2260},
                                                            {1000, 2000}}));
    // Crosses by X then Y, horizontal arm first.
    EsperaTramo(eje.Lineas[1], {1097.5, 2100, 1102.5, 2100}, "cruz 1 h");
    EsperaTramo(eje.Lineas[2], {1100, 2097.5, 1100, 2102.5}, "cruz 1 v");
    EsperaTramo(eje.Lineas[3], {1097.5, 2200, 1102.5, 2200}, "cruz 2 h");
    EsperaTramo(eje.Lineas[12], {1300, 2197.5, 1300, 2202.5}, "última cruz v");
    // Ticks: bottom, top, left, right, pointing inwards.
    EsperaTramo(eje.Lineas[13], {1100, 2000, 1100, 2002.5}, "abajo");
    EsperaTramo(eje.Lineas[16], {1100, 2260, 1100, 2257.5}, "arriba");
    EsperaTramo(eje.Lineas[19], {1000, 2100, 1002.5, 2100}, "izquierda");
    EsperaTramo(eje.Lineas[21], {1350, 2100, 1347.5, 2100}, "derecha");
    EsperaTramo(eje.Lineas[22], {1350, 2200, 1347.5, 2200}, "derecha 2");

    // Bottom labels 3.6 below, top 0.9 above (the halved h).
    EsperaRotulos(eje.Rotulos, 0,
                  {{"1000.00", 1000, 1996.4}, {"1100.00", 1100, 1996.4}, {"1200.00", 1200, 1996.4},
                   {"1300.00", 1300, 1996.4}, {"1350.00", 1350, 1996.4}},
                  0);
    EsperaRotulos(eje.Rotulos, 5,
                  {{"1000.00", 1000, 2260.9}, {"1100.00", 1100, 2260.9}, {"1200.00", 1200, 2260.9},
                   {"1300.00", 1300, 2260.9}, {"1350.00", 1350, 2260.9}},
                  0);
    // Seven-character texts: left 0.9 × 8 = 7.2 off, right 0.9 × 9 = 8.1 off;
    // grid labels 0.9 below their line, upper corners 2.7 below.
    EsperaRotulos(eje.Rotulos, 10,
                  {{"2000.00", 992.8, 2000}, {"2100.00", 992.8, 2099.1}, {"2200.00", 992.8, 2199.1},
                   {"2260.00", 992.8, 2257.3}},
                  0);
    EsperaRotulos(eje.Rotulos, 14,
                  {{"2000.00", 1358.1, 2000}, {"2100.00", 1358.1, 2099.1}, {"2200.00", 1358.1, 2199.1},
                   {"2260.00", 1358.1, 2257.3}},
                  0);
}

// Where the grid starts and ends: a side on a grid line starts it one
// spacing further in; a line closer than s/10 to the right or top side is
// dropped; no such margin on the left and bottom.
TEST(EjeCoordenadas, ValoresDeRejillaEnLosBordes) {
    struct Caso {
        double x1, y1, x2, y2, escala;
        std::vector<double> x, y;
        std::size_t lineas, rotulos;
    } casos[] = {
        // Left side exactly on a grid line: no line there, no tick.
        {1000, 2000, 1320, 2220, 1000, {1100, 1200, 1300}, {2100, 2200}, 1 + 12 + 6 + 4, 5 + 5 + 4 + 4},
        // 1300 lies 9.5 (< s/10) from the right side and 2200 9.9 from the top: dropped.
        {1000, 2000, 1309.5, 2209.9, 1000, {1100, 1200}, {2100}, 1 + 4 + 2 + 2 + 1 + 1, 4 + 4 + 3 + 3},
        // 1300 exactly s/10 from the right side: kept.
        {1000, 2000, 1310, 2210, 1000, {1100, 1200, 1300}, {2100, 2200}, 1 + 12 + 6 + 4, 5 + 5 + 4 + 4},
        // Near the left and bottom sides every line counts.
        {1099.9, 2099.9, 1250, 2250, 1000, {1100, 1200}, {2100, 2200}, 1 + 8 + 4 + 4, 4 + 4 + 4 + 4},
        // 1:500: s = 50.
        {0, 0, 120, 60, 500, {50, 100}, {50}, 1 + 4 + 4 + 2, 4 + 4 + 3 + 3},
        // Smaller than one spacing: the frame and the corner labels.
        {1010, 2010, 1050, 2050, 1000, {}, {}, 1, 2 + 2 + 2 + 2},
        // Negative coordinates round down.
        {-250, -150, -20, 40, 1000, {-200, -100}, {-100, 0}, 1 + 8 + 4 + 4, 4 + 4 + 4 + 4},
    };
    for (const Caso& c : casos) {
        EjeCoordenadas eje;
        ASSERT_TRUE(CalculaEje(Rectangulo(c.x1, c.y1, c.x2, c.y2), c.escala, eje)) << c.x1;
        EXPECT_EQ(eje.ValoresX, c.x) << c.x1 << " " << c.x2;
        EXPECT_EQ(eje.ValoresY, c.y) << c.y1 << " " << c.y2;
        EXPECT_EQ(eje.Lineas.size(), c.lineas) << c.x1 << " " << c.x2;
        EXPECT_EQ(eje.Rotulos.size(), c.rotulos) << c.x1 << " " << c.x2;
    }
}

// A trapezoid whose bottom edge rises 1 in 10 and whose right edge leans:
// the bottom ticks and labels follow the edge and turn with it; the side
// labels stay level; the crosses cover the whole box, outside the frame too.
TEST(EjeCoordenadas, TrapezoideConBordeInclinado) {
    EjeCoordenadas eje;
    const RegOrtofoto m = Trapezoide({1000, 2300}, {1300, 2300}, {1400, 2040}, {1000, 2000});
    ASSERT_TRUE(CalculaEje(m, 1000, eje));
    EXPECT_EQ(eje.ValoresX, (std::vector<double>{1100, 1200, 1300}));
    EXPECT_EQ(eje.ValoresY, (std::vector<double>{2100, 2200}));
    // Frame + 6 crosses + 3 bottom + 2 top (1300 is the top's corner) + 2 left + 2 right ticks.
    ASSERT_EQ(eje.Lineas.size(), 1u + 12 + 3 + 2 + 2 + 2);
    EsperaTramo(eje.Lineas[13], {1100, 2010, 1100, 2012.5}, "abajo 1100");
    EsperaTramo(eje.Lineas[15], {1300, 2030, 1300, 2032.5}, "abajo 1300");
    // Right edge from (1400, 2040) to (1300, 2300): x at 2100 is 1400 - 60/2.6.
    const double xd = 1400 - 60.0 / 2.6;
    EsperaTramo(eje.Lineas[20], {xd, 2100, xd - 2.5, 2100}, "derecha 2100");

    const double pendiente = std::atan(0.1);
    EsperaRotulos(eje.Rotulos, 0,
                  {{"1000.00", 1000, 1996.4}, {"1100.00", 1100, 2006.4}, {"1200.00", 1200, 2016.4},
                   {"1300.00", 1300, 2026.4}, {"1400.00", 1400, 2036.4}},
                  pendiente);
    EsperaRotulos(eje.Rotulos, 5, {{"1000.00", 1000, 2300.9}, {"1100.00", 1100, 2300.9}, {"1200.00", 1200, 2300.9},
                                   {"1300.00", 1300, 2300.9}},
                  0);
    EsperaRotulos(eje.Rotulos, 13, {{"2040.00", 1408.1, 2040}, {"2100.00", xd + 8.1, 2099.1}}, 0);

    // A bottom edge that falls gives a direction below the X axis.
    ASSERT_TRUE(CalculaEje(Trapezoide({1000, 2300}, {1300, 2300}, {1400, 1960}, {1000, 2000}), 1000, eje));
    EXPECT_NEAR(eje.Rotulos[0].Angulo, 2 * std::numbers::pi - std::atan(0.1), 1e-12);
}

// Limits that cannot make an axis are refused before anything is computed,
// instead of looping for ever or flooding the document.
TEST(EjeCoordenadas, LimitesOEscalaNoValidos) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Caso {
        const char* que;
        RegOrtofoto marco;
        double escala;
        bool valido;
    } casos[] = {
        {"escala 0", Rectangulo(1000, 2000, 1350, 2260), 0, false},
        {"escala negativa", Rectangulo(1000, 2000, 1350, 2260), -1000, false},
        {"escala NaN", Rectangulo(1000, 2000, 1350, 2260), nan, false},
        {"escala infinita", Rectangulo(1000, 2000, 1350, 2260), inf, false},
        {"esquina NaN", Rectangulo(nan, 2000, 1350, 2260), 1000, false},
        {"esquina infinita", Rectangulo(1000, 2000, inf, 2260), 1000, false},
        {"tamaño cero", Rectangulo(1000, 2000, 1000, 2000), 1000, false},
        {"sin altura", Rectangulo(1000, 2000, 1350, 2000), 1000, false},
        {"invertido en X", Rectangulo(1350, 2000, 1000, 2260), 1000, false},
        {"invertido en Y", Rectangulo(1000, 2260, 1350, 2000), 1000, false},
        {"1e308", Rectangulo(0, 0, 1e308, 1e308), 1000, false},
        {"1e308 pequeño", Rectangulo(1e308, 1e308, 1.0000001e308, 1.0000001e308), 1000, false},
        {"-1e308..1e308", Rectangulo(-1e308, -1e308, 1e308, 1e308), 1000, false},
        {"317 × 317 cruces", Rectangulo(0, 0, 31750, 31750), 1000, false},
        {"316 × 316 cruces", Rectangulo(0, 0, 31650, 31650), 1000, true},
        {"franja de 100 001 líneas", Rectangulo(0, 0, 10000150, 50), 1000, false},
        {"escala diminuta", Rectangulo(1000, 2000, 1350, 2260), 1e-9, false},
        {"escala máxima", Rectangulo(0, 0, 3e6, 3e6), 10000000, true},
    };
    for (const Caso& c : casos) {
        EjeCoordenadas eje;
        eje.Lineas.resize(3);
        EXPECT_EQ(CalculaEje(c.marco, c.escala, eje), c.valido) << c.que;
        if (!c.valido) {
            EXPECT_TRUE(eje.Lineas.empty()) << c.que;
            EXPECT_TRUE(eje.Rotulos.empty()) << c.que;
        }
    }
}

// ---- Into a document ------------------------------------------------------

namespace {
std::vector<std::string> CodigosDe(clDat& d) {
    std::vector<std::string> r;
    for (bool hay = d.PrimerElto(); hay; hay = d.SiguienteElto()) r.push_back(defGeneral::QuitaBlancos(d.LeeElto().Codigo()));
    return r;
}
// A code record with its text fields trimmed, as the file gives them back.
RegCodigo Recortado(RegCodigo r) {
    for (std::string* t : {&r.Nombre, &r.Nombre2, &r.Descripcion}) *t = defGeneral::QuitaBlancos(*t);
    return r;
}
}  // namespace

TEST(EjeCoordenadas, RegistrosDeLosCodigos) {
    const RegCodigo l = RegistroCodigoLineas();
    EXPECT_EQ(l.Tipo, 201);
    EXPECT_EQ(l.Simbolo, 2);
    EXPECT_EQ(l.TipoLinea, 0);
    EXPECT_EQ(l.Valor, 8);
    EXPECT_EQ(l.Grosor, 2);
    EXPECT_EQ(l.Modo, 0);
    EXPECT_EQ(l.Banderas, 0x3F00);
    EXPECT_EQ(l.Nivel, 0);
    EXPECT_EQ(l.Estilo, 0);
    EXPECT_EQ(l.Reservado, (std::array<std::uint8_t, 6>{}));
    EXPECT_EQ(l.ColorP, 255);
    EXPECT_EQ(l.ColorI, 0);
    EXPECT_EQ(l.Nombre, "CarMinutaLineas ");
    EXPECT_EQ(l.Nombre2, std::string(16, ' '));
    EXPECT_EQ(l.Descripcion, "Líneas del Eje de Coordenadas   ");
    const RegCodigo t = RegistroCodigoTextos();
    EXPECT_EQ(t.Tipo, 301);
    EXPECT_EQ(t.Simbolo, 2);
    EXPECT_EQ(t.TipoLinea, 0);
    EXPECT_EQ(t.Valor, 30);
    EXPECT_EQ(t.Grosor, 0);
    EXPECT_EQ(t.Modo, 0);
    EXPECT_EQ(t.Banderas, 0x3F00);
    EXPECT_EQ(t.ColorP, 255);
    EXPECT_EQ(t.ColorI, 0);
    EXPECT_EQ(t.Nombre, "CarMinutaTextos ");
    EXPECT_EQ(t.Nombre2, "Coordenadas     ");
    EXPECT_EQ(t.Descripcion, "Textos del Eje de Coordenadas   ");
    EXPECT_EQ(MensajeNoAñadido(l), "No se pudo añadir el código CarMinutaLineas  (Líneas del Eje de Coordenadas).");
    EXPECT_EQ(MensajeNoSituado(CodigoTextos), "No se pudo situar el código CarMinutaTextos ().");
}

// The whole axis into a document: codes added once and reused, elements in
// order with their attributes, one undo step for all of them, and the file
// saved and read again keeps codes, elements and accents.
TEST(EjeCoordenadas, EnElDocumentoConUnPuntoDeDeshacerYGuardado) {
    DocumentoPrueba d;
    d->IniciaDeshacer();
    d.Codigo("281", 201);
    d->PuntoDeshacer();
    d.Linea("281", 201, {{0, 0}, {10, 0}});
    EjeCoordenadas eje;
    ASSERT_TRUE(CalculaEje(Rectangulo(1000, 2000, 1350, 2260), 1000, eje));
    ASSERT_TRUE(AseguraCodigo(d.doc, RegistroCodigoLineas()));
    ASSERT_TRUE(AseguraCodigo(d.doc, RegistroCodigoTextos()));
    const std::int32_t codigos = d->NumeroCodigos();
    ASSERT_TRUE(AseguraCodigo(d.doc, RegistroCodigoLineas()));  // already there: nothing added
    EXPECT_EQ(d->NumeroCodigos(), codigos);
    cldGElto e;
    ASSERT_TRUE(AñadeLineas(d.doc, e, eje));
    ASSERT_TRUE(AñadeRotulos(d.doc, e, eje));
    EXPECT_EQ(d->NumeroElementos(), 1 + 23 + 18);

    // Undo takes the whole axis away and leaves the earlier line.
    double x = 0, y = 0;
    ASSERT_TRUE(d->Deshacer(x, y));
    EXPECT_EQ(CodigosDe(d.doc), std::vector<std::string>{"281"});
    ASSERT_TRUE(d->Rehacer(x, y));
    EXPECT_EQ(CodigosDe(d.doc).size(), 42u);

    d.GuardaYReabre();
    ASSERT_TRUE(d->BuscaCodigo("CarMinutaLineas"));
    EXPECT_EQ(Recortado(d->DatosCodigo()).Descripcion, "Líneas del Eje de Coordenadas");
    EXPECT_EQ(Recortado(d->DatosCodigo()), Recortado(RegistroCodigoLineas()));
    ASSERT_TRUE(d->BuscaCodigo("CarMinutaTextos"));
    EXPECT_EQ(Recortado(d->DatosCodigo()), Recortado(RegistroCodigoTextos()));
    EXPECT_EQ(Recortado(d->DatosCodigo()).Descripcion, "Textos del Eje de Coordenadas");
    std::vector<std::string> c = CodigosDe(d.doc);
    ASSERT_EQ(c.size(), 42u);
    EXPECT_EQ(std::count(c.begin(), c.end(), "CarMinutaLineas"), 23);
    EXPECT_EQ(std::count(c.begin(), c.end(), "CarMinutaTextos"), 18);
    // The first label as stored.
    int i = 0;
    for (bool hay = d->PrimerElto(); hay; hay = d->SiguienteElto()) {
        cldGElto& l = d->LeeElto();
        if (l.Tipo() != 301) continue;
        if (i++ == 10) {
            EXPECT_EQ(l.Rotulo(), "2000.00");
            EXPECT_NEAR(l.X0, 992.8, 1e-6);
            EXPECT_NEAR(l.Y0, 2000, 1e-6);
            EXPECT_EQ(l.Alto(), 30);
            EXPECT_EQ(l.Ancho(), 18);
        }
    }
    EXPECT_EQ(i, 18);
}

// A reserved name taken by a code of another type cannot be added; the
// document keeps its own code.
TEST(EjeCoordenadas, CodigoReservadoConOtroTipo) {
    DocumentoPrueba d;
    d.Codigo("CarMinutaTextos", 201);
    EXPECT_TRUE(AseguraCodigo(d.doc, RegistroCodigoLineas()));
    EXPECT_FALSE(AseguraCodigo(d.doc, RegistroCodigoTextos()));
    ASSERT_TRUE(d->BuscaCodigo("CarMinutaTextos"));
    EXPECT_EQ(d->TipoCodigo(), 201);
}

// Without its code the lines or labels cannot be placed: nothing is added
// and no undo step is recorded.
TEST(EjeCoordenadas, SinCodigoNoSeAñadeNada) {
    DocumentoPrueba d;
    d->IniciaDeshacer();
    EjeCoordenadas eje;
    ASSERT_TRUE(CalculaEje(Rectangulo(1000, 2000, 1350, 2260), 1000, eje));
    cldGElto e;
    EXPECT_FALSE(AñadeLineas(d.doc, e, eje));
    EXPECT_FALSE(AñadeRotulos(d.doc, e, eje));
    EXPECT_EQ(d->NumeroElementos(), 0);
    double x = 0, y = 0;
    EXPECT_FALSE(d->Deshacer(x, y));
    // The line code alone: the lines go in, the labels do not.
    ASSERT_TRUE(AseguraCodigo(d.doc, RegistroCodigoLineas()));
    EXPECT_TRUE(AñadeLineas(d.doc, e, eje));
    EXPECT_FALSE(AñadeRotulos(d.doc, e, eje));
    EXPECT_EQ(d->NumeroElementos(), 23);
}
