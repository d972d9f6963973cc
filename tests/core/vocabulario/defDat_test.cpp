/*
 * Checks the defDat vocabulary functions against fixed tables of cases. It covers centroid style
 * names and modes, which styles each code type accepts in rustic and urban exchanges, tablet
 * records for four tablet models, and validating and splitting cadastral references. It also
 * covers stepping labels forward or back. Each table-driven loop tags its failures with
 * SCOPED_TRACE or a streamed message, so a failure names its case. Several tests start
 * out-parameters at sentinels, to prove that a refused input leaves them untouched, and keep
 * copies of inputs, to prove that they come back unchanged.
 */
#include <gtest/gtest.h>

#include "core/base/ErrorSistema.h"
#include "core/vocabulario/defDat.h"
#include "core/vocabulario/defGraf.h"

// ---- Centroid kinds and style sets ----

TEST(defDatEstilos, NombresDeEstilo) {
    // Each case pairs a style code with its expected name, and "?" marks a code that is no
    // centroid style.
    struct Caso {
        std::int16_t estilo;
        const char* nombre;
    };
    const Caso casos[] = {
        {0, "General Rotulando"},         {1000, "General con Símbolo"},
        {1130, "Subparcela Urb.Clás."},   {1140, "Parcela Urb.Clás."},
        {1150, "Manzana Urb.Clás."},      {1230, "Subparcela Disem.Clás."},
        {1240, "Parcela Disem.Clás."},    {1330, "Subparcela Rúst.Clás."},
        {1340, "Parcela Rúst.Clás."},     {1350, "Polígono Rúst.Clás."},
        {1415, "Referencia en Croquis"},  {1531, "Subpar. Constr. MUC"},
        {1536, "Subpar. Cultivo MUC"},    {1540, "Parcela MUC"},
        {1550, "Políg./Manzana MUC"},     {1532, "?"},
        {-1, "?"},                        {1, "?"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.estilo);
        EXPECT_EQ(defDat::NombreEstilo(c.estilo), c.nombre);
        // The name table and the validity test agree.
        EXPECT_EQ(defGraf::EsEstiloCentroide(c.estilo), std::string(c.nombre) != "?");
    }
    // Sweeps all 65536 int16_t values, so EsEstiloMUC is shown true for exactly the four MUC
    // styles and false for every other value. The counter is int because an int16_t counter could
    // never pass 32767, and the loop would not end.
    for (int e = -32768; e <= 32767; ++e) {
        const auto s = static_cast<std::int16_t>(e);
        EXPECT_EQ(defDat::EsEstiloMUC(s), s == 1531 || s == 1536 || s == 1540 || s == 1550);
    }
}

TEST(defDatEstilos, ModosDeEstilo) {
    struct Caso {
        std::int16_t modo;
        const char* nombre;
        const char* clave;
        bool clasico;
    };
    // Values outside the six known modes (0, 77, -22) fall back to the classic mode's name and
    // key, and count as classic.
    const Caso casos[] = {
        {11, "Clásico", "CLASICO", true},          {22, "Urbana MUC", "URB-MUC", false},
        {33, "Rústica MUC", "RUS-MUC", false},     {44, "Libre MUC", "LIB-MUC", false},
        {55, "Libre 7Izda MUC", "L7I-MUC", false}, {66, "Libre 7Dcha MUC", "L7D-MUC", false},
        {0, "Clásico", "CLASICO", true},           {77, "Clásico", "CLASICO", true},
        {-22, "Clásico", "CLASICO", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modo);
        EXPECT_EQ(defDat::NombreModoEstilo(c.modo), c.nombre);
        EXPECT_EQ(defDat::ClaveModoEstilo(c.modo), c.clave);
        EXPECT_EQ(defDat::EsModoClasico(c.modo), c.clasico);
    }
}

// The whole acceptance table of the exchanges, walked over every code type
// and every centroid kind that matters.
TEST(defDatEstilos, AceptacionDeIntercambios) {
    // The model below accepts every style for 101, 201, 202, 203, 301 and 302, and a fixed set of
    // styles for 303. It accepts nothing for 102, 111, 311, 401, 0 and 999. The styles -1 and 9999
    // are no centroid styles, so they show what the sets do with unknown values.
    const std::int16_t tipos[] = {0, 101, 102, 111, 201, 202, 203, 301, 302, 303, 311, 401, 999};
    const std::int16_t estilos[] = {-1, 0, 1000, 1130, 1140, 1150, 1230, 1240, 1330,
                                    1340, 1350, 1415, 1531, 1536, 1540, 1550, 9999};
    auto en = [](std::int16_t e, std::initializer_list<int> l) {
        for (int v : l)
            if (v == e) return true;
        return false;
    };
    for (auto t : tipos) {
        for (auto e : estilos) {
            SCOPED_TRACE(testing::Message() << "tipo " << t << " estilo " << e);
            // libre types accept any style whatever the exchange or the flag. For example, 201
            // with 9999 is accepted, as the spot check below repeats.
            const bool libre = en(t, {101, 201, 202, 203, 301, 302});
            const bool c303 = t == 303;
            // Under 303, the rustic classic set is 0, the Disem. and Rúst. styles and the four MUC
            // styles. The urban classic set swaps the Disem. and Rúst. styles for the Urb.Clás.
            // ones. The MUC set keeps only 0 and the four MUC styles. 1000 and 1415 are in none of
            // them.
            const bool rusCla = libre || (c303 && en(e, {0, 1230, 1240, 1330, 1340, 1350, 1531, 1536, 1540, 1550}));
            const bool urbCla = libre || (c303 && en(e, {0, 1130, 1140, 1150, 1531, 1536, 1540, 1550}));
            const bool muc = libre || (c303 && en(e, {0, 1531, 1536, 1540, 1550}));
            // A zero third argument selects the classic sets.
            EXPECT_EQ(defDat::EstiloPermitidoRustica(t, e, 0), rusCla);
            EXPECT_EQ(defDat::EstiloPermitidoUrbana(t, e, 0), urbCla);
            // Any non-zero flag chooses the MUC variant.
            for (std::int16_t m : {1, -1, 7}) {
                EXPECT_EQ(defDat::EstiloPermitidoRustica(t, e, m), muc);
                EXPECT_EQ(defDat::EstiloPermitidoUrbana(t, e, m), muc);
            }
        }
    }
    // Single cells of the table restated: 1130 is urban-only and 1240 rustic-only. Under a
    // non-zero flag (-1), the classic urban 1140 is refused, and 1000 is refused under type 102
    // and under 303.
    EXPECT_FALSE(defDat::EstiloPermitidoRustica(303, 1130, 0));
    EXPECT_TRUE(defDat::EstiloPermitidoUrbana(303, 1130, 0));
    EXPECT_TRUE(defDat::EstiloPermitidoRustica(303, 1240, 0));
    EXPECT_FALSE(defDat::EstiloPermitidoUrbana(303, 1240, 0));
    EXPECT_FALSE(defDat::EstiloPermitidoUrbana(303, 1140, -1));
    EXPECT_TRUE(defDat::EstiloPermitidoRustica(201, 9999, 0));
    EXPECT_FALSE(defDat::EstiloPermitidoUrbana(102, 1000, 0));
    EXPECT_FALSE(defDat::EstiloPermitidoRustica(303, 1000, 0));
}

// ---- Tablet records ----

TEST(defDatMesa, RegistrosDeLosCuatroModelos) {
    // valido says whether LeeRegistroMesa accepts the record, and x, y and boton are compared only
    // when it does.
    struct Caso {
        std::int16_t modelo;
        std::string registro;
        bool valido;
        double x, y;
        std::int32_t boton;
    };
    // Model 1 reads from its "@", so leading text is skipped, and the part from "@" must be
    // exactly 17 characters. Status D keeps the button, U gives -1, and any other status refuses
    // the record. The button reads as a hex digit, with A to E giving 10 to 14 and F giving -1.
    // Model 2 needs an uppercase "AR" and a single trailing button character. Model 3 maps button
    // 01 to 15 to 0 to 14, and 00 and 16 to -1. Model 5 is refused.
    const Caso casos[] = {
        // Model 1: "@", status, button, X(7), Y(7).
        {1, "@D30001234 0005678", false, 0, 0, 0},
        {1, "@D300012340005678", true, 1234, 5678, 3},
        {1, "\n@D300012340005678", true, 1234, 5678, 3},
        {1, "xyz@D300012340005678", true, 1234, 5678, 3},
        {1, "@U300012340005678", true, 1234, 5678, -1},
        {1, "@X300012340005678", false, 0, 0, 0},
        {1, "@DF00012340005678", true, 1234, 5678, -1},
        {1, "@DE00012340005678", true, 1234, 5678, 14},
        {1, "@DA  -12.50005678", true, -12.5, 5678, 10},
        {1, "@D3000123A0005678", false, 0, 0, 0},
        {1, "@D30001234000567", false, 0, 0, 0},
        {1, "D300012340005678", false, 0, 0, 0},
        {1, "", false, 0, 0, 0},
        {1, "@D1 00123 004567", false, 0, 0, 0},
        {1, "xx@D1 001234 004567", true, 1234, 4567, 1},
        {1, "@DC 001234 004567", true, 1234, 4567, 12},
        {1, "@U  001234 004567", true, 1234, 4567, -1},
        {1, "@X1 001234 004567", false, 0, 0, 0},
        // Model 2: X(5) "," Y(5) ",AR" button.
        {2, "01234,05678,AR1", true, 1234, 5678, 1},
        {2, "01234,05678,ar1", false, 0, 0, 0},
        {2, "01234,05678,ARE", true, 1234, 5678, 14},
        {2, "01234,05678,ARZ", true, 1234, 5678, -1},
        {2, "1234,05678,AR1", false, 0, 0, 0},
        {2, "\n\r01234,05678,AR1", true, 1234, 5678, 1},
        {2, "01234,05678,AR", false, 0, 0, 0},
        {2, "01234,05678,AR12", false, 0, 0, 0},
        {2, "0123x,05678,AR1", false, 0, 0, 0},
        {2, "01234,05678,AR3", true, 1234, 5678, 3},
        {2, "01234,05678,XX3", false, 0, 0, 0},
        {2, ",01234,05678,AR1", false, 0, 0, 0},
        {2, "01234,05678,AR1 ", false, 0, 0, 0},
        // Model 3: X(6) "," Y(6) "," button(2) ",0".
        {3, "012345,067890,03,0", true, 12345, 67890, 2},
        {3, "012345,067890,00,0", true, 12345, 67890, -1},
        {3, "012345,067890,16,0", true, 12345, 67890, -1},
        {3, "012345,067890,01,0", true, 12345, 67890, 0},
        {3, "012345,067890,15,0", true, 12345, 67890, 14},
        {3, "012345,067890,03,1", false, 0, 0, 0},
        {3, "012345,067890;03,0", false, 0, 0, 0},
        {3, "12345,067890,03,0", false, 0, 0, 0},
        {3, "012345,0678a0,03,0", false, 0, 0, 0},
        {3, "012345,056789,03,0", true, 12345, 56789, 2},
        {3, "012345,056789,16,0", true, 12345, 56789, -1},
        {3, "012345,067890,03,0x", false, 0, 0, 0},
        // Model 4: control characters dropped, then button, X(5), Y(5).
        {4, "10123405678", true, 1234, 5678, 1},
        {4, "\r\n10123405678\r\n", true, 1234, 5678, 1},
        {4, "40123405678", true, 1234, 5678, 0},
        {4, "?0123405678", true, 1234, 5678, 4},
        {4, "00123405678", true, 1234, 5678, -1},
        {4, ">0123405678", true, 1234, 5678, 14},
        {4, ":0123405678", true, 1234, 5678, 10},
        {4, "1012340567", false, 0, 0, 0},
        {4, "1\x01" "0123\x7f" "405678~", true, 1234, 5678, 1},
        {4, "1ñ0123405678", true, 1234, 5678, 1},
        {4, "1012340567A", false, 0, 0, 0},
        {4, "4\x01" "0123405678\x7f", true, 1234, 5678, 0},
        {4, "0123405678", false, 0, 0, 0},
        {5, "01234,05678,AR3", false, 0, 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << "modelo " << c.modelo << " registro [" << c.registro << "]");
        // The sentinels -1 and -99 are not produced by any valid case, so the refused branch can
        // tell that nothing was written.
        double x = -1, y = -1;
        std::int32_t boton = -99;
        // The copy proves that LeeRegistroMesa leaves the record string it is given unchanged.
        const std::string copia = c.registro;
        // ASSERT ends the test at the first case whose acceptance is wrong, so the value checks
        // for that case and every later case are skipped.
        ASSERT_EQ(defDat::LeeRegistroMesa(c.modelo, c.registro, x, y, boton), c.valido);
        EXPECT_EQ(c.registro, copia);
        if (c.valido) {
            EXPECT_DOUBLE_EQ(x, c.x);
            EXPECT_DOUBLE_EQ(y, c.y);
            EXPECT_EQ(boton, c.boton);
        } else {
            // A refused record leaves the caller's position and button alone.
            EXPECT_EQ(x, -1);
            EXPECT_EQ(y, -1);
            EXPECT_EQ(boton, -99);
        }
    }
}

TEST(defDatMesa, BotonesDelModelo4YModelosDesconocidos) {
    // Model 4's button is its first character. '1' to '3' and '5' to '9' read as themselves, '4'
    // reads 0, '?' reads 4, and ':' to '>' read 10 to 14. '0', a letter and a space read -1 but
    // still leave the record valid.
    const std::pair<char, std::int32_t> botones[] = {
        {'1', 1}, {'2', 2}, {'3', 3}, {'4', 0}, {'5', 5}, {'6', 6}, {'7', 7}, {'8', 8}, {'9', 9},
        {'?', 4}, {':', 10}, {';', 11}, {'<', 12}, {'=', 13}, {'>', 14}, {'0', -1}, {'A', -1}, {' ', -1},
    };
    for (auto [c, b] : botones) {
        double x, y;
        std::int32_t boton = -99;
        ASSERT_TRUE(defDat::LeeRegistroMesa(4, std::string(1, c) + "0123405678", x, y, boton)) << c;
        EXPECT_EQ(boton, b) << c;
    }
    // Models outside 1 to 4 refuse even records that one of the four models accepts.
    for (std::int16_t modelo : {0, 5, -1}) {
        for (const char* r : {"@D300012340005678", "01234,05678,AR1", "012345,067890,03,0", "10123405678"}) {
            double x, y;
            std::int32_t boton;
            EXPECT_FALSE(defDat::LeeRegistroMesa(modelo, r, x, y, boton)) << modelo << " " << r;
        }
    }
}

// ---- Cadastral references ----

TEST(defDatReferencias, ValidaRefCat) {
    // tipo is ValidaRefCat's return value and tipos the value it writes back. Both are 0 unless
    // the reference has exactly 14 characters, all ASCII letters or digits (lowercase accepted).
    // "12345Ñ1231234" fails though its UTF-8 bytes number 14. Other results depend on the pattern:
    // "1234567AB1234C" gives 4 and 5, while "AB34567CD1234E" gives 4 and 4.
    struct Caso {
        const char* referencia;
        std::int32_t tipo, tipos;
    };
    const Caso casos[] = {
        {"12345A12312345", 2, 2},   {"1234567AB1234C", 4, 5}, {"12345A7AB1234C", 1, 1},
        {"ABCDEFGHIJKLMN", 8, 8},   {"1234567ab1234c", 4, 5}, {"AB34567CD1234E", 4, 4},
        {"1234567123456X", 4, 5},   {"12345671234567", 2, 2}, {"1234512AB1234C", 4, 5},
        {"1234512312345", 0, 0},    {"1234-A12312345", 0, 0}, {"12345Ñ1231234", 0, 0},
        {"12345Ñ12312345", 0, 0},   {"", 0, 0},               {"12345A123123456", 0, 0},
        {"12345 12312345", 0, 0},   {"12345á12312345", 0, 0},
    };
    for (const auto& c : casos) {
        // tipos starts at -1, so the check proves that it is written even when the reference is
        // refused with 0.
        std::int32_t tipos = -1;
        const std::string ref = c.referencia;
        EXPECT_EQ(defDat::ValidaRefCat(ref, tipos), c.tipo) << c.referencia;
        EXPECT_EQ(tipos, c.tipos) << c.referencia;
        EXPECT_EQ(ref, c.referencia);
    }
}

TEST(defDatReferencias, DivideRustica) {
    std::string sector = "-";
    std::int16_t del = -1, mun = -1, pol = -1;
    std::int32_t par = -1;
    // The first case traces the layout: "12345A12312345" splits as del "12", mun "345", sector
    // "A", pol "123" and par "12345", 2+3+1+3+5 = 14 characters.
    ASSERT_TRUE(defDat::DivideRefRustica("12345A12312345", sector, del, mun, pol, par));
    EXPECT_EQ(del, 12);
    EXPECT_EQ(mun, 345);
    EXPECT_EQ(sector, "A");
    EXPECT_EQ(pol, 123);
    EXPECT_EQ(par, 12345);
    // Parts that are not numbers read 0; characters count, not bytes.
    ASSERT_TRUE(defDat::DivideRefRustica("XX3ñ5ÑA2BB9999", sector, del, mun, pol, par));
    EXPECT_EQ(del, 0);
    EXPECT_EQ(mun, 0);
    EXPECT_EQ(sector, "Ñ");
    EXPECT_EQ(pol, 0);
    EXPECT_EQ(par, 0);
    // A part written with an exponent out of its integer's range is the
    // overflow error; one within range reads as its value.
    ASSERT_TRUE(defDat::DivideRefRustica("1E345A1E412345", sector, del, mun, pol, par));
    EXPECT_EQ(del, 0);
    EXPECT_EQ(mun, 345);
    // In "1E345A1E412345", pol "1E4" reads 10000 through its exponent, while del "1E" is no number
    // and reads 0.
    EXPECT_EQ(pol, 10000);
    EXPECT_EQ(sector, "A");
    EXPECT_EQ(par, 12345);
    // pol "9E9" is far beyond int16_t, so the call throws ErrorSistema with NumeroDesbordamiento
    // instead of returning. ADD_FAILURE catches the case where nothing is thrown.
    try {
        defDat::DivideRefRustica("12345A9E912345", sector, del, mun, pol, par);
        ADD_FAILURE();
    } catch (const ErrorSistema& e) {
        EXPECT_EQ(e.Numero(), NumeroDesbordamiento);
    }
    // Lengths 13, 15 and 0 return false and leave every out-parameter at its sentinel.
    for (const char* corta : {"12345A1231234", "12345A123123456", ""}) {
        sector = "-";
        del = mun = pol = -1;
        par = -1;
        EXPECT_FALSE(defDat::DivideRefRustica(corta, sector, del, mun, pol, par)) << corta;
        EXPECT_EQ(sector, "-");
        EXPECT_EQ(del, -1);
        EXPECT_EQ(mun, -1);
        EXPECT_EQ(pol, -1);
        EXPECT_EQ(par, -1);
    }
}

TEST(defDatReferencias, DivideUrbana) {
    std::string codigo = "-", hoja = "-";
    std::int32_t numero = -1, manzana = -1;
    // Urban layout: manzana is the first five characters, codigo the next two and hoja the last
    // seven. numero is codigo read as a number, so "67" gives 67, and "B5" gives 115.
    ASSERT_TRUE(defDat::DivideRefUrbana("1234567AB1234C", codigo, hoja, numero, manzana));
    EXPECT_EQ(manzana, 12345);
    EXPECT_EQ(codigo, "67");
    EXPECT_EQ(numero, 67);
    EXPECT_EQ(hoja, "AB1234C");
    ASSERT_TRUE(defDat::DivideRefUrbana("01453B5VK4704N", codigo, hoja, numero, manzana));
    EXPECT_EQ(manzana, 1453);
    EXPECT_EQ(codigo, "B5");
    EXPECT_EQ(numero, 115);
    EXPECT_EQ(hoja, "VK4704N");
    codigo = hoja = "-";
    numero = manzana = -1;
    // A 13-character reference returns false and leaves all four outputs as they were.
    EXPECT_FALSE(defDat::DivideRefUrbana("1234567AB1234", codigo, hoja, numero, manzana));
    EXPECT_EQ(codigo, "-");
    EXPECT_EQ(hoja, "-");
    EXPECT_EQ(numero, -1);
    EXPECT_EQ(manzana, -1);
}

// ---- Automatic increment of labels ----

TEST(defDatRotulos, IncrementaRotulo) {
    // From the cases, tipo 1, 2, 3 and 4 add 1, 2, 0.5 and 5, and the same tipo plus 1000
    // subtracts that step (1004 turns "7" into "2"). Halves print with a decimal comma, as "12,5".
    // Tipo 11 moves a single ASCII letter up to Z or z and otherwise steps a number by one. Tipo
    // 0, 5 and 100 change nothing but surrounding spaces.
    struct Caso {
        std::int16_t tipo;
        const char* rotulo;
        const char* siguiente;
    };
    // Tipo 1 steps the first number ("12.3" gives "13.3", "4.9.x.y" gives "5.9.x.y"). Tipo 101
    // steps a later part ("12.3" gives "12.4", "4.9.x" gives "4.10.x") and leaves "12" alone. A
    // label with no number to step comes back as given, spaces included. That covers one starting
    // with "." or ":", a blank one and "1e999". Otherwise surrounding spaces and leading zeros
    // drop, so " 007 " gives "8".
    const Caso casos[] = {
        {1, "12", "13"},         {1, " 007 ", "8"},       {1001, "1", "0"},       {1001, "0", "-1"},
        {3, "12", "12,5"},       {3, "12,5", "13"},       {1, "12,5", "13"},      {1003, "12", "11,5"},
        {2, "7", "9"},           {4, "7", "12"},          {1002, "7", "5"},       {1004, "7", "2"},
        {11, "A", "B"},          {11, "y", "z"},          {11, "Z", "Z"},         {11, "z", "z"},
        {11, "AB", "AB"},        {11, "Ñ", "Ñ"},          {11, "9", "10"},        {1, "A", "A"},
        {101, "12.3", "12.4"},   {101, "12", "12"},       {1, "12.3", "13.3"},    {101, "4..9", "4..10"},
        {101, "4.9.x", "4.10.x"}, {111, "3:A.7", "3:B:7"}, {103, "1:1", "1:1,5"}, {1101, "5.1", "5.0"},
        {1, ".5", ".5"},         {1, ":5", ":5"},         {1, "", ""},            {1, "   ", "   "},
        {1, "  12.3  ", "13.3"}, {0, " 12.3 ", "12.3"},   {5, "12", "12"},        {100, "1.2", "1.2"},
        {1, "4.9.x.y", "5.9.x.y"}, {1, "-3", "-2"},       {1, "1e999", "1e999"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(defDat::IncrementaRotulo(c.tipo, c.rotulo), c.siguiente) << c.tipo << " [" << c.rotulo << "]";
    // IncrementaBloque returns its text unchanged here: "x" has no number under 1, and even "3"
    // stays as it is under 7.
    EXPECT_EQ(defDat::IncrementaBloque(1, "x"), "x");
    EXPECT_EQ(defDat::IncrementaBloque(7, "3"), "3");
}
