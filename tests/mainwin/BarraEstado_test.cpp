/*
 * Tests the status bar helpers as plain functions. EstadoProgreso maps a value to per mille of the
 * range given to Inicio and returns a value only when the bar should be redrawn; Final stops it.
 * The other helpers build the default message, the coordinate texts with the installed system's
 * decimal separator, equal tiles of an area, and the progress strip's positions.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/base/CoordenadaIndefinida.h"
#include "mainwin/BarraEstado.h"
#include "tests/support/Pruebas.h"

TEST(Progreso, EscalaPorMilYRangos) {
    struct Caso {
        double min, max, valor;
        int esperado;
    } casos[] = {
        {500, 100, 300, 500},  // reversed bounds
        {0, 10, -5, 0},        // below the range
        {0, 10, 50, 1000},     // above the range
        {7, 7, 8, 1000},       // empty range widened by 0.001
        {0, 1000, 0.5, 0},     // half goes to even
        {0, 1000, 500.5, 500},
        {0, 1000, 501.5, 502},
    };
    // Trace: reversed bounds are swapped to 100..500, so 300 is half the range, 500. A 7..7 range
    // is widened to 7..7.001, so 8 clamps to 1000. Rounding is to even: 0.5 gives 0, 500.5 gives
    // 500, and 501.5 gives 502.
    for (const auto& c : casos) {
        EstadoProgreso p;
        p.Inicio(c.min, c.max);
        const auto v = p.Valor(c.valor);
        ASSERT_TRUE(v.has_value()) << c.valor;
        EXPECT_EQ(*v, c.esperado) << c.min << " " << c.max << " " << c.valor;
    }
    EstadoProgreso p;
    p.Inicio(7, 7);
    EXPECT_EQ(p.Valor(7).value_or(-1), 0);
    // NaN yields the start of the range rather than no value.
    EXPECT_EQ(p.Valor(std::nan("")).value_or(-1), 0);  // not a number: the start
}

TEST(Progreso, SoloEscribeTrasMoverseMasDe15) {
    EstadoProgreso p;
    EXPECT_FALSE(p.Valor(5).has_value());  // no bar running
    p.Inicio(0, 1000);
    EXPECT_EQ(p.Valor(100).value_or(-1), 100);
    // After 100 is written, 110 and 115 are within 15 of it and return nothing; 116 moves 16 and
    // is written.
    EXPECT_FALSE(p.Valor(110).has_value());
    EXPECT_FALSE(p.Valor(115).has_value());
    EXPECT_EQ(p.Valor(116).value_or(-1), 116);
    EXPECT_EQ(p.Valor(999).value_or(-1), 999);
    EXPECT_EQ(p.Valor(1000).value_or(-1), 1000);
    EXPECT_EQ(p.Valor(0).value_or(-1), 0);
    int escrituras = 0;
    p.Inicio(0, 1000);
    for (int i = 0; i <= 100000; ++i)
        if (const auto v = p.Valor(i / 100.0); v && *v >= 1 && *v <= 998) ++escrituras;
    EXPECT_EQ(escrituras, 62);  // steps of 16 per mille between the ends, whatever the number of calls
    p.Final();
    // After Final no bar is running, so values are ignored again.
    EXPECT_FALSE(p.Valor(500).has_value());
}

TEST(Estado, MensajeDefectoSegunModo) {
    EXPECT_EQ(MensajeDefecto(true, "Quimbrel", "Selvatro"),
              "Quimbrel, digitalización y mantenimiento cartográfico del sistema Selvatro.");
    EXPECT_EQ(MensajeDefecto(false, "Quimbrel", "Selvatro"), "Modo Dibujo/Edición.");
}

namespace {
class SistemaComa : public SistemaPrueba {
public:
    std::string SeparadorDecimalRegional() const override { return ","; }
};
}  // namespace

TEST(Estado, Coordenadas) {
    std::string p2, p3;
    // Undefined coordinates are left out. X, Y and a defined Z go in p2 with three decimals and
    // two blanks between them; the fourth value alone goes in p3.
    TextoCoordenadas(1234.5, -20, CoordenadaIndefinida, CoordenadaIndefinida, p2, p3);
    EXPECT_EQ(p2, "1234.500  -20.000");
    EXPECT_EQ(p3, "");
    TextoCoordenadas(0.0004, -0.0004, 12.3456, 7, p2, p3);
    // Values that round to zero print as "0.000" with no minus sign.
    EXPECT_EQ(p2, "0.000  0.000  12.346");
    EXPECT_EQ(p3, "7.000");
    SistemaComa coma;
    Sistema* anterior = &sistema();
    // The installed system is global, so the previous one is put back right after the call.
    InstalaSistema(&coma);
    TextoCoordenadas(1234.5, -20, CoordenadaIndefinida, 3.25, p2, p3);
    InstalaSistema(anterior);
    EXPECT_EQ(p2, "1234,500  -20,000");
    EXPECT_EQ(p3, "3,250");
}

TEST(Estado, MosaicosEnLasDosDirecciones) {
    // Each tile takes the integer share, and the last one takes the remainder: 100 / 3 gives 33,
    // 33 and 34, and 51 / 2 gives 25 and 26. Zero tiles give an empty list.
    EXPECT_EQ(Mosaico(3, 100, 50, true),
              (std::vector<Rectangulo>{{0, 0, 33, 50}, {33, 0, 33, 50}, {66, 0, 34, 50}}));
    EXPECT_EQ(Mosaico(2, 100, 51, false), (std::vector<Rectangulo>{{0, 0, 100, 25}, {0, 25, 100, 26}}));
    EXPECT_TRUE(Mosaico(0, 100, 50, true).empty());
}

TEST(Estado, TiraDeProgresoSegunElAncho) {
    struct Caso {
        int ancho, barra;
        TiraProgreso esperada;
    } casos[] = {
        {12000, 3500, {8290, 8090}},  // the bar 210 from the right edge, the label 200 before it
        {5000, 3500, {1290, 1090}},
        {4910, 3500, {1200, 1000}},
        {4800, 3500, {1090, 1000}},   // the label keeps its 1000
        {3000, 3500, {1000, 1000}},   // too narrow: the bar runs past the edge
        {0, 3500, {1000, 1000}},
    };
    // Trace: 12000 - 210 - 3500 = 8290 for the bar, and 200 less, 8090, for the label. Both are
    // held at 1000 at least, so at 4800 the label's 890 becomes 1000, and at 3000 both are 1000.
    for (const auto& c : casos) EXPECT_EQ(ColocaTiraProgreso(c.ancho, c.barra), c.esperada) << c.ancho;
}
