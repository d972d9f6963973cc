/*
 * Tests number formatting and reading. FormatoNumero pads to the width with blanks and
 * FormatoNumeroFijo pads with zeros, and both always write "." as the decimal point. EsNumero
 * checks typed text and rewrites it in place, while ValNum reads it without changing the caller's
 * string. Values too large to handle raise ErrorSistema number 6.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"

using namespace defGeneral;

namespace {

// One row of the table: the value, the width and decimals to ask for, whether FormatoNumeroFijo
// (zero padding) or FormatoNumero (blank padding) is called, and the exact text expected.
struct CasoFormato {
    double valor;
    int ancho;
    int decimales;
    bool fijo;
    const char* texto;
};

const CasoFormato casosFormato[] = {
    // The worked examples.
    {1234.5678, 1, 2, false, "1234.57"},
    {3.14159, 10, 3, false, "     3.142"},
    {2.5, 1, 0, false, "2"},
    {2.50013, 1, 0, false, "3"},
    {-2.5, 1, 0, false, "-3"},
    {-2.4998, 1, 0, false, "-2"},
    {-2.4999, 1, 0, false, "-3"},
    {0.125, 1, 2, false, "0.12"},
    {0.12513, 1, 2, false, "0.13"},
    {1.005, 1, 2, false, "1.00"},
    {-0.004, 1, 2, false, "0.00"},
    {-0.006, 1, 2, false, "-0.01"},
    {12, 0, 3, false, "12.000"},
    {7, 1, -2, false, "7"},
    {1, 1, 20, false, "1.000000000000000"},
    {7, 3, 0, true, "007"},
    {12345, 3, 0, true, "12345"},
    {-1.5, 6, 1, true, "00-1.5"},
    {4.25, 8, 2, true, "00004.25"},
    // Widths: none below 1, at most 80.
    {5, -3, 0, false, "5"},
    {0, 1, 0, false, "0"},
    {-0.0, 1, 1, false, "0.0"},
    {0.5, 1, 3, false, "0.500"},
    {-0.5, 1, 3, false, "-0.500"},
    {0.001, 1, 3, false, "0.001"},
    {123456789.123, 1, 3, false, "123456789.123"},
    {-9007199254740993.0, 1, 0, false, "-9007199254740992"},
    {1e20, 1, 0, false, "100000000000000000000"},
    {-1e20, 1, 2, false, "-100000000000000000000.00"},
    {1e-20, 1, 15, false, "0.000000000000000"},
};

}  // namespace

TEST(FormatoNumero, TablaDeEjemplos) {
    for (const auto& c : casosFormato) {
        // The functions take int16_t, and every width and decimal count in the table fits in it.
        const auto a = static_cast<std::int16_t>(c.ancho);
        const auto d = static_cast<std::int16_t>(c.decimales);
        const std::string t = c.fijo ? FormatoNumeroFijo(c.valor, a, d) : FormatoNumero(c.valor, a, d);
        // The inputs go into the message, so a failing row can be found inside the loop.
        EXPECT_EQ(t, c.texto) << c.valor << " ancho " << c.ancho << " decimales " << c.decimales;
    }
}

// A width of 81 or 200 gives exactly 80 characters (79 pad characters plus "1"), but a text longer
// than the width is kept whole: 1e90 has 91 digits.
TEST(FormatoNumero, AnchoLimitadoA80) {
    EXPECT_EQ(FormatoNumero(1, 81, 0), std::string(79, ' ') + "1");
    EXPECT_EQ(FormatoNumeroFijo(1, 200, 0), std::string(79, '0') + "1");
    EXPECT_EQ(FormatoNumero(1, 80, 0).size(), 80u);
    // A longer text is never cut.
    EXPECT_EQ(FormatoNumero(-123456789, 3, 4), "-123456789.0000");
    EXPECT_GT(FormatoNumero(1e90, 81, 0).size(), 81u);
}

TEST(FormatoNumero, NuncaUsaComaNiElSeparadorRegional) {
    // Whatever locale the process has, the decimal point is ".".
    struct Restaura {
        std::string previo;
        ~Restaura() { std::setlocale(LC_ALL, previo.c_str()); }
    } restaura{std::setlocale(LC_ALL, nullptr) ? std::setlocale(LC_ALL, nullptr) : "C"};
    // tools/instala-dependencias generates the Spanish locale; without it the
    // test would run in C and prove nothing.
    ASSERT_NE(std::setlocale(LC_ALL, "es_ES.UTF-8"), nullptr) << "falta el locale es_ES.UTF-8";
    // This proves the switch took effect, so the test really shows that the locale's "," is
    // ignored.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    for (double v : {0.5, -1234.5678, 1e17, 3.0}) {
        for (int d = 0; d <= 15; ++d) {
            const std::string t = FormatoNumero(v, 20, static_cast<std::int16_t>(d));
            EXPECT_EQ(t.find(','), std::string::npos) << t;
            // With 0 decimals there is no point at all; with 1 to 15 decimals there must be one.
            EXPECT_EQ(t.find('.') == std::string::npos, d == 0) << t;
        }
    }
}

TEST(FormatoNumero, DesbordamientoEsUnErrorClaro) {
    // Each of these fails with 15 decimals; ADD_FAILURE runs only if no exception was thrown.
    const double casos[] = {1e300, -1e300, std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
    for (double v : casos) {
        try {
            (void)FormatoNumero(v, 1, 15);
            ADD_FAILURE() << v;
        } catch (const ErrorSistema& e) {
            EXPECT_EQ(e.Numero(), 6);
            EXPECT_EQ(e.Descripcion(), "Desbordamiento");
        }
    }
    EXPECT_THROW((void)FormatoNumeroFijo(1e300, 10, 9), ErrorSistema);
    // The largest finite value still prints without decimals: 309 figures.
    EXPECT_EQ(FormatoNumero(std::numeric_limits<double>::max(), 1, 0).size(), 309u);
}

// Accepted text is trimmed and its comma becomes a point. A leading point gets a 0 unless a "+"
// comes before it (",5" gives "0.5", "+,5" gives "+.5"), and exponents and a trailing point are
// kept as written.
TEST(EsNumero, TextosAceptadosYNormalizados) {
    struct Caso {
        const char* entrada;
        const char* salida;
    };
    const Caso casos[] = {
        {"12", "12"},     {" 12,5 ", "12.5"}, {"-7.25", "-7.25"}, {",5", "0.5"},
        {"-.5", "-0.5"},  {"+3", "+3"},       {"1E3", "1E3"},     {" 12 ", "12"},
        {",0", "0.0"},    {"-,5", "-0.5"},    {"1e-3", "1e-3"},   {"2,5E+2", "2.5E+2"},
        {"5.", "5."},     {"+,5", "+.5"},
    };
    for (const auto& c : casos) {
        std::string t = c.entrada;
        EXPECT_TRUE(EsNumero(t)) << c.entrada;
        EXPECT_EQ(t, c.salida) << c.entrada;
    }
}

// The rejected forms include a lone sign or point, mixed separators, hex, inf, nan and non-ASCII
// bytes; every one must leave the string unchanged.
TEST(EsNumero, TextosRechazadosQuedanIntactos) {
    const char* casos[] = {"",   "   ", ",",      ".",   "-,",    "-.",   "abc", "12a",
                           "--5", "1.5.2", "1,234.5", "1E", "1e+", "- 5", "+",  "-",
                           "12 3", "1.234,5", "\xC3\xB1", "5\xFF", "0x10", "inf", "nan"};
    for (const char* c : casos) {
        std::string t = c;
        EXPECT_FALSE(EsNumero(t)) << "«" << c << "»";
        EXPECT_EQ(t, c);
    }
}

// Unreadable text reads as 0, and so does "1e-400", which is too small rather than too large and
// raises no error.
TEST(ValNum, LeeNumerosTecleados) {
    struct Caso {
        const char* texto;
        double valor;
    };
    const Caso casos[] = {
        {"12,5", 12.5}, {" -,5", -0.5}, {".25", 0.25}, {"1e3", 1000}, {"abc", 0},
        {"", 0},        {",", 0},       {".", 0},      {",0", 0},     {"+3", 3},
        {"-7.25", -7.25}, {"1.5.2", 0}, {"1e-400", 0}, {"0,000001", 1e-6},
    };
    for (const auto& c : casos) {
        std::string t = c.texto;
        EXPECT_DOUBLE_EQ(ValNum(t), c.valor) << c.texto;
        EXPECT_EQ(t, c.texto);  // the caller's text never changes
    }
}

TEST(ValNum, NumeroDemasiadoGrandeEsDesbordamiento) {
    // 400 nines is about 1e400, an overflow just like "1e400".
    const std::string largo(400, '9');
    for (const std::string& t : {std::string("1e400"), std::string("-2,5e999"), largo}) {
        try {
            (void)ValNum(t);
            ADD_FAILURE() << t;
        } catch (const ErrorSistema& e) {
            EXPECT_EQ(e.Numero(), 6);
        }
    }
}

TEST(FormatoNumero, IdaYVueltaConValNum) {
    for (double v : {0.0, 1.5, -3.25, 1234.5678, -0.001, 98765.4321}) {
        const std::string t = FormatoNumero(v, 1, 4);
        // The tolerance 1e-4 matches the 4 decimals that are written.
        EXPECT_NEAR(ValNum(t), v, 1e-4) << t;
    }
}
