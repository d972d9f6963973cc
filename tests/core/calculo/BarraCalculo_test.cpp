// The drawing rule of a run's progress bars.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/calculo/BarraCalculo.h"

// Each case starts a bar over a..b, then feeds values and expects the position drawn, 0 to 1000,
// or -1 when nothing is drawn. A value is drawn only when it moves more than the threshold past
// the last drawn position: after 100, 115 is skipped and 116 drawn. The ends and zero are always
// drawn, values outside the range are clamped, and halves round to even: 3 of 2000 gives 2, and
// then 5 gives 2 again, which is not drawn.
TEST(BarraCalculo, PosicionesDibujadas) {
    struct Caso {
        const char* nombre;
        double a, b;
        int umbral;
        std::vector<double> valores;
        std::vector<int> dibujadas;  // -1: not drawn
    };
    const double L = BarraCalculo::Llena;
    const std::vector<Caso> casos = {
        {"rango invertido", 10, 0, 15, {5, 10}, {500, 1000}},
        {"rango vacío ensanchado", 5, 5, 15, {5, 5.001, 5.0005}, {0, 1000, 500}},
        {"fuera del rango", 0, 10, 15, {-3, 20}, {0, 1000}},
        {"umbral del paso", 0, 1000, 15, {100, 115, 116, 131}, {100, -1, 116, -1}},
        {"extremos siempre", 0, 1000, 15, {990, 995, 999, 1000}, {990, -1, 999, 1000}},
        {"el cero siempre", 0, 1000, 15, {10, 0}, {-1, 0}},
        {"umbral 2 del total", 0, 1000, 2, {2, 3, 5, 6}, {-1, 3, -1, 6}},
        {"umbral 15 del total", 0, 1000, 15, {3, 16}, {-1, 16}},
        {"llenar", 0, 10, 15, {L}, {1000}},
        {"medio a par", 0, 2000, 0, {1, 3, 5, 7}, {0, 2, -1, 4}},
        {"un valor que no es numero", 0, 1000, 15, {500, std::nan("")}, {500, 0}},
        {"rango de infinitos", -INFINITY, INFINITY, 15, {0}, {0}},
    };
    for (const auto& c : casos) {
        BarraCalculo b(c.umbral);
        // Before Inicio the bar is inactive and draws nothing.
        EXPECT_EQ(b.Valor(3), -1) << c.nombre << ": inactiva";
        b.Inicio(c.a, c.b);
        for (std::size_t i = 0; i < c.valores.size(); ++i)
            EXPECT_EQ(b.Valor(c.valores[i]), c.dibujadas[i]) << c.nombre << " #" << i;
    }
}

TEST(BarraCalculo, ElPasoFinalDejaElTotalEnUnCuarto) {
    // The total bar over the range 1..5, one stage started and ended.
    BarraCalculo total(15);
    total.Inicio(1, 5);
    const double paso = 1;
    EXPECT_EQ(total.Valor(paso), 0);
    // Over 1..5, a value of 2 is a quarter of the range, so it is drawn at 250.
    EXPECT_EQ(total.Valor(1000 / 1000.0 + paso), 250);
}
