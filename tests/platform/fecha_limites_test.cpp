// Day counts out of the calendar's range (read from damaged files) are held
// to the years 100 to 9999 instead of overflowing.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Sistema.h"

TEST(FechaDesdeDias, FueraDeRangoSeLimita) {
    int a = 0, m = 0, d = 0;
    FechaDesdeDias(-8.04199e+239, a, m, d);
    EXPECT_EQ(a, 100);
    FechaDesdeDias(1e300, a, m, d);
    EXPECT_EQ(a, 9999);
    EXPECT_EQ(m, 12);
    EXPECT_EQ(d, 31);
    FechaDesdeDias(std::nan(""), a, m, d);
    EXPECT_EQ(a, 1899);
    EXPECT_EQ(m, 12);
    EXPECT_EQ(d, 30);
}
