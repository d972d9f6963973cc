/*
 * Checks the code and text helpers: two-character and one-character codes, sub-parcel codes and
 * their normalisation, and reading x,y pairs and two-corner coordinate files. It also covers the
 * georeference file name of an image, the UTM sheet and block codes, the latitude band letter,
 * case and blank handling, and the names of line types, symbols and hatches. Most tests are tables
 * checked case by case. File reading uses a real temporary folder, except where a pipe, a huge
 * file or a relative link calls for the in-memory file double.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include "core/base/defGeneral_codigos.h"
#include "tests/support/ArchivosMemoria.h"
#include "tests/support/Pruebas.h"

using namespace defGeneral;

TEST(CodigoDosCaracteres, IdaYVuelta) {
    struct Caso {
        std::int32_t numero;
        const char* codigo;
    };
    // Below 100 the code is the number's two digits. From 100 on, each letter covers ten numbers
    // over an alphabet of 23 letters without I, O or W, with the units as the second character:
    // 179 gives H9, 180 gives J0, and 329 gives Z9, the last.
    const Caso casos[] = {{0, "00"},   {7, "07"},   {99, "99"},  {100, "A0"}, {109, "A9"},
                          {110, "B0"}, {179, "H9"}, {180, "J0"}, {239, "P9"}, {329, "Z9"}};
    for (const auto& c : casos) {
        EXPECT_EQ(CodigoDosCaracteres(c.numero), c.codigo) << c.numero;
        EXPECT_EQ(ValorDosCaracteres(c.codigo), c.numero) << c.codigo;
    }
    // Every number of the range goes there and back.
    for (std::int32_t n = 0; n <= 329; ++n) EXPECT_EQ(ValorDosCaracteres(CodigoDosCaracteres(n)), n);
    // Numbers below 0 give 00, and numbers above 329 give the marker Z+, which reads back as 0.
    EXPECT_EQ(CodigoDosCaracteres(-5), "00");
    EXPECT_EQ(CodigoDosCaracteres(330), "Z+");
    EXPECT_EQ(CodigoDosCaracteres(2147483647), "Z+");
    EXPECT_EQ(CodigoDosCaracteres(-2147483647 - 1), "00");
}

TEST(CodigoDosCaracteres, TextosQueNoSonCodigos) {
    // Blanks are trimmed, lower case counts, and a single digit reads as itself: a5 is 100+0×10+5
    // = 105. A skipped letter, a lone letter, a digit before a letter, two letters, a sign, or
    // more than two characters gives 0.
    const std::pair<const char*, std::int32_t> casos[] = {
        {"Z+", 0}, {"I5", 0}, {"O1", 0}, {"W3", 0}, {"a5", 105}, {" 7 ", 7}, {"7", 7},
        {"A", 0},  {"", 0},   {"   ", 0}, {"123", 0}, {"5A", 0}, {"AA", 0}, {"Ñ5", 0}, {"-1", 0},
    };
    for (auto [t, v] : casos) EXPECT_EQ(ValorDosCaracteres(t), v) << "[" << t << "]";
}

TEST(CaracterCodigo, LetrasYCifras) {
    // Values 0 to 25 are the letters A to Z, and 30 to 39 the digits 0 to 9.
    for (std::int16_t i = 0; i <= 25; ++i) {
        const std::string c(1, static_cast<char>('A' + i));
        EXPECT_EQ(CaracterCodigo(i), c);
        EXPECT_EQ(ValorCaracterCodigo(c), i);
    }
    for (std::int16_t i = 30; i <= 39; ++i) {
        const std::string c(1, static_cast<char>('0' + i - 30));
        EXPECT_EQ(CaracterCodigo(i), c);
        EXPECT_EQ(ValorCaracterCodigo(c), i);
    }
    // Any value outside those two ranges, including 26 to 29, gives A.
    for (std::int16_t i : {26, 29, 40, -1, 32767}) EXPECT_EQ(CaracterCodigo(i), "A") << i;
    // The first non-blank character is read in either case, and 99 means there is none or it is no
    // letter or digit: 7x gives 30+7 = 37, and a blank then b gives 1.
    const std::pair<const char*, std::int16_t> textos[] = {{"-", 99}, {"", 99}, {"  ", 99}, {" b", 1},
                                                           {"z9", 25}, {"ñ", 99}, {"7x", 37}};
    for (auto [t, v] : textos) EXPECT_EQ(ValorCaracterCodigo(t), v) << "[" << t << "]";
}

TEST(Subparcela, EsCodigoCorto) {
    struct Caso {
        const char* codigo;
        bool valido;
        const char* resultado;
    };
    // After trimming, a short code is one to three lower-case letters (not o) or zero, and it is
    // then right-aligned to four characters; an invalid text is left untouched. Upper case, other
    // digits, four letters and non-ASCII letters are refused, and 0000 collapses to 0 while 00000
    // does not.
    const Caso casos[] = {
        {"b", true, "   b"},   {"ab", true, "  ab"}, {"abc", true, " abc"}, {" 0 ", true, "   0"},
        {"0000", true, "   0"}, {"  z ", true, "   z"}, {"B", false, "B"},  {"o", false, "o"},
        {"1", false, "1"},     {"abcd", false, "abcd"}, {"", false, ""},    {"   ", false, "   "},
        {"añ", false, "añ"},   {"00000", false, "00000"},
    };
    for (const auto& c : casos) {
        std::string t = c.codigo;
        EXPECT_EQ(EsCodigoCorto(t), c.valido) << "[" << c.codigo << "]";
        EXPECT_EQ(t, c.resultado) << "[" << c.codigo << "]";
    }
}

TEST(Subparcela, Normaliza) {
    // With 23 letters, 24 = 1×23+1 gives aa, 47 = 2×23+1 gives ba, 552 = 23²+23 gives zz, and
    // 12719 = 23³+23²+23 gives zzz, the last one. Texts longer than four characters keep their
    // last four, as 12720 does. Empty texts or those made only of zeros and dashes give 0, and
    // letters are lowered.
    const std::pair<const char*, const char*> casos[] = {
        {"", "   0"},       {"0000", "   0"},   {"00000", "   0"},  {"5", "   e"},     {"007", "   g"},
        {"1", "   a"},      {"23", "   z"},     {"24", "  aa"},     {"46", "  az"},    {"47", "  ba"},
        {"552", "  zz"},    {"553", " aaa"},    {"1082", " baa"},   {"12719", " zzz"}, {"12720", "2720"},
        {"99999999999999999999", "9999"},       {"A-2", "  aa"},    {"x", "   x"},     {"abcde", "bcde"},
        {"a12", " a12"},    {"a1", "   a"},     {"a0", "   a"},     {"a2", "  aa"},    {"c2", "  ac"},
        {"b3", "  bb"},     {"B9", "  hb"},     {"Ñ", "   ñ"},      {"ab?", " ab?"},   {"-0-", "   0"},
        {"1-2", "   l"},    {" Abc ", " abc"},  {"á2", "  á2"},     {"--", "   0"},
    };
    for (auto [t, r] : casos) EXPECT_EQ(NormalizaSubparcela(t), r) << "[" << t << "]";
    // The numbering is the bijective base-23 one over the sub-parcel letters:
    // every number up to 12719 gives a distinct code that is a valid one.
    std::set<std::string> vistos;
    // ASSERT stops at the first duplicate or invalid code instead of reporting thousands of
    // failures.
    for (int n = 1; n <= 12719; ++n) {
        std::string r = NormalizaSubparcela(std::to_string(n));
        ASSERT_TRUE(vistos.insert(r).second) << n;
        ASSERT_TRUE(EsCodigoCorto(r)) << n;
    }
}

TEST(ParXY, Lectura) {
    struct Caso {
        const char* texto;
        bool valido;
        double x, y, z;
    };
    constexpr double Sin = -7;  // z as it was before the call
    // Two numbers joined by a comma are needed, with blanks around them allowed. A third field
    // sets z only when it is a number and no fourth field follows; otherwise z keeps its value. A
    // number that overflows to infinity makes the read fail.
    const Caso casos[] = {
        {"10.5,20", true, 10.5, 20, Sin},   {"10,20,", true, 10, 20, Sin},   {"10,20,5", true, 10, 20, 5},
        {"10,20,a", true, 10, 20, Sin},     {" -1.5,2e3 ", true, -1.5, 2000, Sin},
        {"10,20,5,3", true, 10, 20, Sin},   {",20", false, 0, 0, Sin},       {"10,", false, 0, 0, Sin},
        {"10,,3", false, 10, 0, Sin},       {"1", false, 0, 0, Sin},         {"", false, 0, 0, Sin},
        {"a,2", false, 0, 0, Sin},          {"1,b", false, 1, 0, Sin},       {"1,2a,3", false, 1, 0, Sin},
        {"1e999,2", false, 0, 0, Sin},      {"1,1e999", false, 1, 0, Sin},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        double x = 0, y = 0, z = Sin;
        EXPECT_EQ(LeeParXY(c.texto, x, y, z), c.valido);
        EXPECT_DOUBLE_EQ(x, c.x);
        // y is checked only on success, since a failed read may leave any value there.
        if (c.valido) {
            EXPECT_DOUBLE_EQ(y, c.y);
        }
        EXPECT_DOUBLE_EQ(z, c.z);
    }
}

TEST(ArchivoCoordenadas, EsquinasOrdenadas) {
    CarpetaPrueba carpeta;
    struct Caso {
        std::string contenido;
        bool valido;
        double x1, y1, x2, y2;
    };
    // Two lines of x,y pairs are needed, ending in \n, \r\n or \r, the last one with or without an
    // end, and later lines are ignored. The results come back with x1 below x2 and y1 below y2,
    // each axis sorted on its own, so equal x or equal y values are refused. A third field is read
    // as y's decimal part: 4500000,5 gives 4500000.5.
    const Caso casos[] = {
        {"300000,4500000\n301000,4501000\n", true, 300000, 4500000, 301000, 4501000},
        {"301000,4500000\r\n300000,4501000\r\n", true, 300000, 4500000, 301000, 4501000},
        {"301000,4501000\r300000,4500000", true, 300000, 4500000, 301000, 4501000},
        {"300000,4500000,5\n301000,4501000\n", true, 300000, 4500000.5, 301000, 4501000},
        {"300000 , 4500000\n301000,4501000\nbasura\n", true, 300000, 4500000, 301000, 4501000},
        {"300000,4500000\n", false, 0, 0, 0, 0},
        {"300000,4500000", false, 0, 0, 0, 0},
        {"", false, 0, 0, 0, 0},
        {"300000,4500000\n300000,4501000\n", false, 0, 0, 0, 0},
        {"300000,4500000\n301000,4500000\n", false, 0, 0, 0, 0},
        {",4500000\n301000,4501000\n", false, 0, 0, 0, 0},
        {"300000,\n301000,4501000\n", false, 0, 0, 0, 0},
        {"1e999,4500000\n301000,4501000\n", false, 0, 0, 0, 0},
        {"300000,4500000\n301000,-1e999\n", false, 0, 0, 0, 0},
        {std::string("\x00\xff\x01,\x80\n\xfe\xfe,\x00\x00\n", 12), false, 0, 0, 0, 0},
    };
    int i = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << "caso " << i);
        const std::string ruta = carpeta / ("g" + std::to_string(i++) + ".geo");
        // Binary mode writes the \r bytes exactly as given.
        std::ofstream(ruta, std::ios::binary) << c.contenido;
        double x1 = -1, y1 = -1, x2 = -1, y2 = -1;
        ASSERT_EQ(LeeArchivoCoordenadas(ruta, x1, y1, x2, y2), c.valido);
        if (c.valido) {
            EXPECT_DOUBLE_EQ(x1, c.x1);
            EXPECT_DOUBLE_EQ(y1, c.y1);
            EXPECT_DOUBLE_EQ(x2, c.x2);
            EXPECT_DOUBLE_EQ(y2, c.y2);
        }
    }
    double a, b, c, d;
    EXPECT_FALSE(LeeArchivoCoordenadas(carpeta / "no_existe.geo", a, b, c, d));
    // A folder path is refused like a missing file.
    EXPECT_FALSE(LeeArchivoCoordenadas(carpeta.Ruta(), a, b, c, d));
}

// Hostile ".geo" files: a pipe named like one never blocks, and a huge file
// without a line end is read no further than two lines can need.
TEST(ArchivoCoordenadas, SoloArchivosYLecturaAcotada) {
    ArchivosDePrueba a;
    a->Tuberia("/img/plano.geo");
    // 8 MiB of digits with no line end.
    a->Archivo("/img/enorme.geo", std::string(8 << 20, '7'));
    // 5000 blanks before the second line make even this well-formed file fail.
    a->Archivo("/img/largo.geo", "300000,4500000\n" + std::string(5000, ' ') + "301000,4501000\n");
    a->Archivo("/img/bueno.geo", "300000,4500000\n301000,4501000");
    // The relative target is resolved from the link's own folder.
    a->Enlace("/img/enlace.geo", "bueno.geo");
    double x1, y1, x2, y2;
    EXPECT_FALSE(LeeArchivoCoordenadas("/img/plano.geo", x1, y1, x2, y2));
    EXPECT_FALSE(LeeArchivoCoordenadas("/img/enorme.geo", x1, y1, x2, y2));
    EXPECT_FALSE(LeeArchivoCoordenadas("/img/largo.geo", x1, y1, x2, y2));
    // No single read asked the double for more than 4097 bytes, not even for the 8 MiB file.
    EXPECT_LE(a->mayorLectura, 4097u);
    EXPECT_TRUE(LeeArchivoCoordenadas("/img/bueno.geo", x1, y1, x2, y2));
    EXPECT_TRUE(LeeArchivoCoordenadas("/img/enlace.geo", x1, y1, x2, y2));
    EXPECT_EQ(x2, 301000);
}

// One name for the georeference of an image: the file name cut at its first
// dot, in the image's folder, an existing one found whatever its case.
TEST(ArchivoCoordenadas, NombreDelGeo) {
    CarpetaPrueba c;
    std::filesystem::create_directories(c / "vuelo.2004");
    std::ofstream(c / "vuelo.2004/HOJA.Geo") << "";
    struct Caso {
        std::string imagen, extension, geo;
    };
    // The file name is cut at its first dot and dots in the folder are kept. Blanks are trimmed
    // first. An existing file with that name in any letter case is returned as spelled on disk;
    // otherwise the extension given is used. Names starting with a dot, a..jpg, a folder path and
    // an empty path give an empty string.
    const Caso casos[] = {
        {c / "vuelo.2004/orto.2004.jpg", ".geo", c / "vuelo.2004/orto.geo"},
        {c / "vuelo.2004/orto.2004.jpg", ".GEO", c / "vuelo.2004/orto.GEO"},
        {c / "vuelo.2004/orto", ".geo", c / "vuelo.2004/orto.geo"},
        {"  " + c / "vuelo.2004/hoja.12.jpg ", ".GEO", c / "vuelo.2004/HOJA.Geo"},
        {"orto.2004.jpg", ".geo", "orto.geo"},
        {"/orto.jpg", ".geo", "/orto.geo"},
        {c / "vuelo.2004/.oculta.jpg", ".geo", ""},
        {c / "vuelo.2004/a..jpg", ".geo", ""},
        {c / "vuelo.2004/", ".geo", ""},
        {"", ".geo", ""},
    };
    for (const Caso& k : casos) EXPECT_EQ(NombreArchivoGeo(k.imagen, k.extension), k.geo) << k.imagen;

    // The same name with whether it is a file, links followed.
    std::filesystem::create_directories(c / "vuelo.2004/carpeta.geo");
    std::filesystem::create_symlink(c / "vuelo.2004/HOJA.Geo", c / "vuelo.2004/enlace.geo");
    std::filesystem::create_symlink(c / "vuelo.2004/nada", c / "vuelo.2004/roto.geo");
    const std::pair<std::string, bool> tipos[] = {{"hoja.jpg", true},    {"HOJA.jpg", true},   {"enlace.jpg", true},
                                                  {"roto.jpg", false},   {"carpeta.jpg", false}, {"orto.jpg", false}};
    for (const auto& [imagen, esArchivo] : tipos) {
        // es starts at the opposite of the expected value, so the test proves the call writes it.
        bool es = !esArchivo;
        const std::string ruta = c / ("vuelo.2004/" + imagen);
        // The overload with a bool gives the same name and sets the bool to whether that name is a
        // regular file once links are followed; a folder, a dangling link or a missing name gives
        // false.
        EXPECT_EQ(NombreArchivoGeo(ruta, es), NombreArchivoGeo(ruta)) << imagen;
        EXPECT_EQ(es, esArchivo) << imagen;
    }
}

TEST(CuadriculaUTM, EjemploResuelto) {
    std::string manzana, hoja;
    // The sheet is the two square letters, then the tens-of-kilometre digits of x and y, then the
    // kilometre digits of x and y: 440123.4 and 4474567.8 give 4, 7, 0, 4. At scale 1000 a last
    // letter marks the half, north here because 567.8 is above 500.
    ASSERT_TRUE(CuadriculaUTM(440123.4, 4474567.8, manzana, hoja, 1000, 30, false));
    EXPECT_EQ(hoja, "VK4704N");
    EXPECT_EQ(manzana, "01453");
    // At scale 500 the kilometre splits into four 250-metre rows counted from the south and two
    // 500-metre columns, lettered A to H row by row with west first. 567.8 lies in the third row
    // and 123.4 in the west column, so the letter is E.
    ASSERT_TRUE(CuadriculaUTM(440123.4, 4474567.8, manzana, hoja, 500, 30, false));
    EXPECT_EQ(hoja, "VK4704E");
    EXPECT_EQ(manzana, "01453");
    // Scale 2000 adds no letter.
    ASSERT_TRUE(CuadriculaUTM(440123.4, 4474567.8, manzana, hoja, 2000, 30, false));
    EXPECT_EQ(hoja, "VK4704");
    // In dispersed mode the sheet is 00, the square letters, the tens-of-kilometre digits and a
    // block letter, and the manzana is a two-digit cell number.
    ASSERT_TRUE(CuadriculaUTM(440123.4, 4474567.8, manzana, hoja, 1000, 30, true));
    EXPECT_EQ(hoja, "00VK47C");
    EXPECT_EQ(manzana, "01");
}

TEST(CuadriculaUTM, Bordes) {
    struct Caso {
        double x, y;
        std::int32_t escala;
        bool diseminado;
        const char* hoja;
        const char* manzana;
    };
    // The blocks use the same lettering over 5-kilometre columns and 2.5-kilometre rows, so x
    // 445000 is the east column and y 4479999 the top row: H. Cells count from 01 at a block's
    // north-west corner to 25 at its south-east corner, and 442000, 4471000 falls in the middle
    // column and row of block A, cell 13.
    const Caso casos[] = {
        // Exactly 500 above the kilometre is still the south half.
        {440000, 4474500, 1000, false, "VK4704S", "00451"},
        {440000, 4474500.01, 1000, false, "VK4704N", "00451"},
        // Exactly 250 above the kilometre is the second row; 500 east the second column.
        {440000, 4474250, 500, false, "VK4704C", "00422"},
        {440500, 4474000, 500, false, "VK4704B", "05401"},
        {440999.9, 4474999.9, 500, false, "VK4704H", "09495"},
        // The spiral of the 100-metre square.
        {440040, 4474040, 1000, false, "VK4704S", "00409"},
        {440070, 4474000, 1000, false, "VK4704S", "00407"},
        {440050, 4474099, 1000, false, "VK4704S", "00404"},
        {440099, 4474050, 1000, false, "VK4704S", "00406"},
        // Cells of a dispersed parcel: north-west 01, south-east 25.
        {440000, 4472499.9, 1000, true, "00VK47A", "01"},
        {444999, 4470000, 1000, true, "00VK47A", "25"},
        {445000, 4479999, 1000, true, "00VK47H", "01"},
        {442000, 4471000, 1000, true, "00VK47A", "13"},
        // Zone 31 with e = 6 gives column F; zone 29 with n = 39 gives row V.
        {650000, 4150000, 1000, false, "FB5500S", "00001"},
        {450000, 3950000, 1000, false, "MV5500S", "00001"},
        {750000, 3150000, 1000, false, "YM5500S", "00001"},
    };
    // One zone per case, in table order.
    const std::int16_t husos[] = {30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 31, 29, 27};
    int i = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.y);
        std::string manzana, hoja;
        ASSERT_TRUE(CuadriculaUTM(c.x, c.y, manzana, hoja, c.escala, husos[i++], c.diseminado));
        EXPECT_EQ(hoja, c.hoja);
        EXPECT_EQ(manzana, c.manzana);
    }
}

TEST(CuadriculaUTM, FueraDeLosCuadrados) {
    struct Caso {
        double x, y;
        std::int16_t huso;
    };
    // Zones 26, 32 and 0, points outside the covered squares, negative and huge values, NaN and
    // infinity are all refused in both modes, and the outputs are reset to manzana 0 and an empty
    // hoja.
    const Caso casos[] = {
        {440123.4, 4474567.8, 26}, {440123.4, 4474567.8, 32}, {440123.4, 4474567.8, 0},
        {99999.9, 4474567.8, 30},  {440123.4, 999999.9, 30},  {150000, 4474567.8, 30},
        {850000, 4474567.8, 30},   {440123.4, 3899999, 30},   {440123.4, 4900000, 30},
        {750000, 3250000, 27},     {650000, 3050000, 27},     {750000, 4474567.8, 31},
        {-440123.4, 4474567.8, 30}, {440123.4, -4474567.8, 30}, {1e300, 1e300, 30},
        {std::nan(""), 4474567.8, 30}, {440123.4, std::numeric_limits<double>::infinity(), 30},
    };
    for (const auto& c : casos) {
        for (bool diseminado : {false, true}) {
            std::string manzana = "x", hoja = "x";
            EXPECT_FALSE(CuadriculaUTM(c.x, c.y, manzana, hoja, 1000, c.huso, diseminado)) << c.x << " " << c.y;
            EXPECT_EQ(manzana, "0");
            EXPECT_EQ(hoja, "");
        }
    }
}

// The letters of every 100-kilometre square, as GeographicLib's GeoConvert
// gives them (table made once by tests/data/vocabulario/hace_cuadrados_utm.py).
TEST(CuadriculaUTM, LetrasComoGeoConvert) {
    // Each data line holds a zone, an easting, a northing and the two expected letters; blank
    // lines and lines starting with # are skipped.
    std::ifstream f(DatosPrueba("vocabulario/cuadrados_utm.txt"));
    ASSERT_TRUE(f);
    std::string linea;
    int n = 0;
    while (std::getline(f, linea)) {
        if (linea.empty() || linea[0] == '#') continue;
        std::istringstream l(linea);
        int huso;
        double x, y;
        std::string letras;
        l >> huso >> x >> y >> letras;
        std::string manzana, hoja;
        ASSERT_TRUE(CuadriculaUTM(x, y, manzana, hoja, 1000, static_cast<std::int16_t>(huso), false)) << linea;
        // In normal mode the letters open the sheet; in dispersed mode they follow the 00 prefix.
        EXPECT_EQ(hoja.substr(0, 2), letras) << linea;
        ASSERT_TRUE(CuadriculaUTM(x, y, manzana, hoja, 1000, static_cast<std::int16_t>(huso), true)) << linea;
        EXPECT_EQ(hoja.substr(2, 2), letras) << linea;
        ++n;
    }
    // 3 × 167 + 1 = 502 lines; the count keeps a short or empty table from passing with fewer
    // checks.
    EXPECT_EQ(n, 3 * 167 + 1);
}

TEST(BandaLatitudUTM, Limites) {
    // Band bounds fall every 80000000/90 metres, about 888888.9, starting with O. So 888888.8 is
    // still O and 888889 is P, and the ninth bound, exactly 8000000, closes W. Negative northings
    // give O and those above the last bound give Z.
    const std::pair<double, const char*> casos[] = {
        {4444444.4, "S"}, {4444444.5, "T"}, {500000, "O"},     {9800000, "Z"},  {-1, "O"},
        {8000000, "W"},   {8000000.001, "X"}, {888888.8, "O"}, {888889, "P"},   {9777777.7, "Y"},
    };
    for (auto [y, b] : casos) EXPECT_EQ(BandaLatitudUTM(y), b) << y;
    // A northing equal to a bound belongs to the lower band.
    const char* letras = "OPQRSTUVWXYZ";
    for (int k = 1; k <= 11; ++k) {
        const double t = k * 80000000.0 / 90;
        EXPECT_EQ(BandaLatitudUTM(t), std::string(1, letras[k - 1])) << k;
        // The next double above a bound already belongs to the next band.
        EXPECT_EQ(BandaLatitudUTM(std::nextafter(t, 1e99)), std::string(1, letras[k])) << k;
    }
    // A NaN northing falls in the first band.
    EXPECT_EQ(BandaLatitudUTM(std::nan("")), "O");
}

TEST(TextoVocabulario, CasoYBlancos) {
    EXPECT_EQ(QuitaBlancos("  a b  "), "a b");
    EXPECT_EQ(QuitaBlancos("   "), "");
    // Case conversion covers accented and other non-ASCII letters, not only ASCII ones.
    EXPECT_EQ(Mayusculas("añoÁé"), "AÑOÁÉ");
    EXPECT_EQ(Minusculas("ÑANDÚ Ç"), "ñandú ç");
    EXPECT_TRUE(IgualesSinMayusculas("(básica sistema selvatro)", "(Básica sistema Selvatro)"));
    // Case is ignored, accents included, but a trailing blank still makes the texts differ.
    EXPECT_FALSE(IgualesSinMayusculas("Arial ", "arial"));
}

TEST(NombresPluma, TiposDeLinea) {
    const std::pair<std::int16_t, const char*> nombres[] = {
        {-1, "Lin.Sb.Usuario"},  {0, "Continua"},        {1, "Trazos"},           {2, "Punto y Raya"},
        {3, "Contorno Arbol"},   {4, "Arcos"},           {11, "Puntos"},          {12, "Senda"},
        {13, "Dirección"},       {21, "Nación"},         {22, "Autonomía"},       {23, "Provincia"},
        {24, "Municipio"},       {25, "Barrio"},         {31, "Cuadrados"},       {32, "Rectángulos"},
        {33, "Círculos"},        {34, "Triángulos"},     {35, "SemiFlecha"},      {36, "Flecha"},
        {37, "Ferrocarril"},     {38, "Ferrocarril Doble"}, {39, "Seto"},         {40, "Ribazo"},
        {41, "Alambrada"},       {42, "Valla"},          {43, "Tapia"},           {44, "Murete"},
        {45, "Valla+Alambrada"}, {46, "Tapia+Alambrada"}, {47, "Murete+Alambrada"}, {48, "Escarpado"},
    };
    int conNombre = 0;
    // Scanning all 65536 int16 values proves that only the 32 listed below have a name and that
    // every other value gives ?.
    for (int n = -32768; n <= 32767; ++n)
        if (NombreTipoLinea(static_cast<std::int16_t>(n)) != "?") ++conNombre;
    EXPECT_EQ(conNombre, 32);
    for (auto [n, nombre] : nombres) EXPECT_EQ(NombreTipoLinea(n), nombre) << n;
    for (std::int16_t n : {5, 10, 14, 20, 26, 30, 49, -2}) EXPECT_EQ(NombreTipoLinea(n), "?") << n;
}

TEST(NombresPluma, SimbolosYTramas) {
    const std::pair<std::int16_t, const char*> simbolos[] = {
        {-1, "Usuario"},   {0, "Punto"},     {1, "Cuadrado"},      {2, "Círculo"},     {3, "Aspa"},
        {4, "Cruz"},       {5, "Triángulo"}, {6, "Vértice"},       {7, "Pozo"},        {8, "Torre"},
        {9, "Rectángulo"}, {10, "Rombo"},    {11, "Farola1"},      {12, "Arbol"},      {13, "Flecha"},
        {14, "FlechaCorta"}, {15, "FlechaAco1"}, {16, "FlechaAco2"}, {17, "Acota1"},   {18, "FlechaDoble"},
        {19, "Norte"},     {20, "SeñalNivelación"}, {21, "Fuente"}, {22, "Farola2"},   {23, "Garaje"},
        {24, "?"},         {-2, "?"},        {32767, "?"},
    };
    for (auto [n, nombre] : simbolos) EXPECT_EQ(NombreSimbolo(n), nombre) << n;
    // Trama 1, values above 7 and negative values have no name.
    const std::pair<std::int16_t, const char*> tramas[] = {
        {0, "Mancha de color"}, {1, "?"}, {2, "Líneas horizontales"}, {3, "Líneas verticales"},
        {4, "Líneas inclinadas 45º"}, {5, "Líneas inclinadas 135º"}, {6, "Cuadrados"}, {7, "Rombos"},
        {8, "?"}, {-1, "?"},
    };
    for (auto [n, nombre] : tramas) EXPECT_EQ(NombreTrama(n), nombre) << n;
}
