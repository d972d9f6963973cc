#include "platform/Lienzo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

// The pixel rounding gives floor(v + 0.5) bit for bit: halves, values just
// below a half, negatives, zeros of either sign, values beyond what a
// truncation holds, and values that are not numbers.
TEST(Lienzo, RedondeoPixelComoPisoDeMasMedio) {
    const double inf = std::numeric_limits<double>::infinity();
    const double casos[] = {0.0,
                            -0.0,
                            0.5,
                            -0.5,
                            1.5,
                            -1.5,
                            0.49999999999999994,
                            -0.49999999999999994,
                            -0.5000000000000001,
                            2.4999999999999996,
                            -2.5,
                            -0.25,
                            1919.5,
                            -1e-300,
                            1e-300,
                            4503599627370495.5,
                            4503599627370496.0,
                            -4503599627370497.0,
                            9.3e18,
                            -9.3e18,
                            1e300,
                            -1e300,
                            inf,
                            -inf};
    for (const double v : casos) {
        const double esperado = std::floor(v + 0.5), obtenido = RedondeoPixel(v);
        EXPECT_EQ(std::memcmp(&esperado, &obtenido, sizeof(double)), 0) << v << ": " << obtenido << " en vez de " << esperado;
    }
    EXPECT_TRUE(std::isnan(RedondeoPixel(std::numeric_limits<double>::quiet_NaN())));
}
