// Dates as day counts (those out of the calendar's range, read from damaged
// files, held to the years 100 to 9999), the read-only attribute, random
// numbers and the system double.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/Sistema.h"
#include "tests/support/Pruebas.h"

TEST(Sistema, FechasComoDiasDesde1899) {
    struct Caso {
        int a, m, d;
        double dias;
    } casos[] = {{1899, 12, 30, 0}, {1900, 1, 1, 2}, {2000, 1, 1, 36526}, {2099, 1, 1, 72686}, {2026, 12, 12, 46368}};
    for (const auto& c : casos) {
        EXPECT_EQ(DiasDesdeFecha(c.a, c.m, c.d), c.dias) << c.a << "-" << c.m << "-" << c.d;
        int a, m, d;
        FechaDesdeDias(c.dias + 0.75, a, m, d);
        EXPECT_EQ(a, c.a);
        EXPECT_EQ(m, c.m);
        EXPECT_EQ(d, c.d);
    }
}

TEST(Sistema, SoloLecturaPorBitsDePermiso) {
    CarpetaPrueba dir;
    const std::string f = dir / "a.slv";
    std::ofstream(f) << "x";
    Sistema s;
    EXPECT_FALSE(s.EsSoloLectura(f));
    EXPECT_TRUE(s.FijaSoloLectura(f, true));
    EXPECT_TRUE(s.EsSoloLectura(f));
    struct stat st {};
    ::stat(f.c_str(), &st);
    EXPECT_EQ(st.st_mode & S_IWUSR, 0u);
    EXPECT_TRUE(s.FijaSoloLectura(f, false));
    EXPECT_FALSE(s.EsSoloLectura(f));
    // Locking and unlocking gives back the permissions the file had.
    ::chmod(f.c_str(), 0664);
    EXPECT_TRUE(s.FijaSoloLectura(f, true));
    EXPECT_TRUE(s.FijaSoloLectura(f, false));
    ::stat(f.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0664u);
    EXPECT_FALSE(s.FijaSoloLectura(dir / "no-existe", true));
    EXPECT_FALSE(s.EsSoloLectura(""));
}

TEST(Sistema, AleatorioEnIntervalo) {
    Sistema s;
    for (int i = 0; i < 1000; ++i) {
        const double r = s.Aleatorio01();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
}

TEST(Sistema, ElDobleNoDuerme) {
    SistemaDePrueba s;
    sistema().Espera(100.0);
    EXPECT_EQ(s->esperado, 100.0);
    EXPECT_EQ(s->esperas, 1);
}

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

// The plain number text holds every figure of any double in fixed notation:
// a value near the largest double runs to over 300 figures, which a short
// buffer would cut.
TEST(Sistema, NumeroRegionalSinCortes) {
    Sistema s;
    struct Caso {
        double valor;
        int decimales;
    } casos[] = {{12345.5, 2},   {-0.125, 2}, {1e300, 2},   {-1.7976931348623157e308, 6},
                 {1e-300, 6},    {5e-324, 4}, {123.456, -3}, {2.5e21, 0}};
    for (const Caso& c : casos) {
        std::array<char, 1024> b{};
        const auto r = std::to_chars(b.data(), b.data() + b.size(), c.valor, std::chars_format::fixed,
                                     std::max(0, c.decimales));
        ASSERT_EQ(r.ec, std::errc());
        EXPECT_EQ(s.NumeroRegional(c.valor, c.decimales), std::string(b.data(), r.ptr)) << c.valor;
    }
    EXPECT_EQ(s.NumeroRegional(1e300, 2).size(), 301u + 3u);
}
