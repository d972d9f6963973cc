/*
 * Tests the defGraf vocabulary: code-type names and validity, centroid styles, the 165-entry font
 * list and how the fonts a printer offers decide which entries are available. It also tests the
 * stroke-font character table, text style names and the listing of user symbol files from a
 * folder. FuentesDePrueba serves a fixed family list or throws. ImpresoraConFuentes installs it
 * and rebuilds the list for one scope, then uninstalls and rebuilds again, so the global font
 * state does not carry into the next test. SiguienteFuente and BuscaFuente share one enumeration
 * cursor, so their results depend on call order.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>

#include "core/vocabulario/defGraf.h"
#include "platform/FuentesImpresora.h"
#include "tests/support/Pruebas.h"

TEST(defGrafTiposCodigo, NombresYValidez) {
    struct Caso {
        std::int16_t tipo;
        const char* corto;
        const char* largo;
    };
    const Caso casos[] = {
        {101, "Símbolo", "Símbolo puntual"},
        {102, "Centroide(sb)", "Centroide general tipo símbolo"},
        {111, "Imagen", "Imagen puntual"},
        {201, "Línea 2D", "Línea de 2 dimensiones"},
        {202, "Curva nivel", "Curva de nivel"},
        {203, "Línea 3D", "Línea de 3 dimensiones"},
        {301, "Rótulo", "Rótulo general"},
        {302, "Punto acotado", "Punto acotado"},
        {303, "Centroide(rót)", "Centroide general tipo rótulo"},
        {311, "Acotación", "Acotación"},
        {401, "Recinto", "Recinto sombreado"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        EXPECT_TRUE(defGraf::EsTipoCodigo(c.tipo));
        EXPECT_EQ(defGraf::NombreTipoCodigo(c.tipo), c.corto);
        EXPECT_EQ(defGraf::NombreTipoCodigoLargo(c.tipo), c.largo);
    }
    // The neighbours of valid types (100, 103, 204, 304, 402), negatives and the int16_t maximum
    // are all invalid, with "?" and a fixed long name.
    for (std::int16_t t : {0, -1, 100, 103, 204, 304, 402, 32767}) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(defGraf::EsTipoCodigo(t));
        EXPECT_EQ(defGraf::NombreTipoCodigo(t), "?");
        EXPECT_EQ(defGraf::NombreTipoCodigoLargo(t), "Tipo de código no definido");
    }
}

TEST(defGrafTiposCodigo, EstilosCentroide) {
    int validos = 0;
    // An int counter sweeps every int16_t value. The 15 styles named in defDat's table are the
    // only ones accepted.
    for (int e = -32768; e <= 32767; ++e)
        if (defGraf::EsEstiloCentroide(static_cast<std::int16_t>(e))) ++validos;
    EXPECT_EQ(validos, 15);
    EXPECT_FALSE(defGraf::EsEstiloCentroide(-1));
    EXPECT_TRUE(defGraf::EsEstiloCentroide(1415));
    EXPECT_TRUE(defGraf::EsEstiloCentroide(0));
    EXPECT_TRUE(defGraf::EsEstiloCentroide(1550));
}

// ---- Font list ----

namespace {

// The printer offers exactly these families.
class FuentesDePrueba : public FuentesImpresora {
public:
    // With falla set, every Familias call throws std::runtime_error instead of answering.
    explicit FuentesDePrueba(std::vector<std::string> f, bool falla = false) : familias_(std::move(f)), falla_(falla) {}
    std::vector<std::string> Familias() const override {
        if (falla_) throw std::runtime_error("sin impresora");
        return familias_;
    }

private:
    std::vector<std::string> familias_;
    bool falla_;
};

// Installs a printer with these families and rebuilds the list.
class ImpresoraConFuentes {
public:
    // fuentes_ is a member, so the pointer given to InstalaFuentesImpresora stays valid for as
    // long as it is installed.
    explicit ImpresoraConFuentes(std::vector<std::string> f) : fuentes_(std::move(f)) {
        InstalaFuentesImpresora(&fuentes_);
        defGraf::RecargaFuentes();
    }
    // The destructor body uninstalls and rebuilds before fuentes_ is destroyed, so the installed
    // pointer never dangles. The next test then starts from the printerless list.
    ~ImpresoraConFuentes() {
        InstalaFuentesImpresora(nullptr);
        defGraf::RecargaFuentes();
    }

private:
    FuentesDePrueba fuentes_;
};

// NumeroFuentes reports 164, the highest entry number of the 165-entry list, whatever the printer
// offers. The loop then drains SiguienteFuente into "number name" strings and leaves the
// enumeration exhausted.
std::vector<std::string> Enumera() {
    std::vector<std::string> r;
    EXPECT_EQ(defGraf::NumeroFuentes(), 164);
    std::string nombre;
    std::int16_t numero;
    while (defGraf::SiguienteFuente(nombre, numero)) r.push_back(std::to_string(numero) + " " + nombre);
    return r;
}

}  // namespace

TEST(defGrafFuentes, ListaPermanente) {
    ImpresoraConFuentes impresora({});
    const auto& lista = defGraf::GFuentes();
    // An empty printer still yields the full list: entry i has Tipo i for all 165 entries, and
    // names do not depend on availability.
    ASSERT_EQ(lista.size(), 165u);
    for (std::size_t i = 0; i < lista.size(); ++i) EXPECT_EQ(lista[i].Tipo, static_cast<std::int16_t>(i));
    const std::pair<std::int16_t, const char*> nombres[] = {
        {0, "(Básica sistema Selvatro)"}, {1, "Abadi MT Condensed"}, {8, "Arial"}, {30, "Courier New"},
        {58, "ITC Avant Garde Gothic Demi (PC"}, {92, "SansSerif"}, {127, "Univers"}, {139, "Courier"},
        {149, "Vietnamese font"}, {164, "Trebuchet MS"}, {165, "?"}, {-1, "?"}, {-32767, "?"},
    };
    // Numbers outside 0 to 164, -1 and -32767 included, all name "?".
    for (auto [n, nombre] : nombres) EXPECT_EQ(defGraf::NombreFuente(n), nombre) << n;
    EXPECT_EQ(defGraf::NombreFuente(58).size(), 31u);
}

TEST(defGrafFuentes, DisponiblesSegunLaImpresora) {
    // Matching ignores case ("arial" enables Arial). DejaVu Sans has no list entry and so is not
    // listed.
    ImpresoraConFuentes impresora({"arial", "Courier New", "DejaVu Sans", "Trebuchet MS", "Symbol",
                                   "(Básica sistema Selvatro)"});
    // Entry 0 always; the others in number order, only when offered.
    EXPECT_EQ(Enumera(), (std::vector<std::string>{"0 (Básica sistema Selvatro)", "8 Arial", "30 Courier New",
                                                   "114 Symbol", "164 Trebuchet MS"}));
    // After its false, the enumeration keeps answering false.
    std::string nombre = "x";
    std::int16_t numero = 7;
    EXPECT_FALSE(defGraf::SiguienteFuente(nombre, numero));
    EXPECT_FALSE(defGraf::SiguienteFuente(nombre, numero));
    EXPECT_EQ(nombre, "x");
    EXPECT_EQ(numero, 7);
}

// The Windows names resolve to the fonts installed here.
TEST(defGrafFuentes, DisponiblesPorSuFuenteLocal) {
    // These two families alone make Arial, Courier New, SansSerif and Univers available, matched
    // without regard to case.
    ImpresoraConFuentes impresora({"Liberation Sans", "liberation mono"});
    EXPECT_EQ(Enumera(), (std::vector<std::string>{"0 (Básica sistema Selvatro)", "8 Arial", "30 Courier New",
                                                   "92 SansSerif", "127 Univers"}));
    std::string nombre = "arial";
    std::int16_t numero = 0;
    // BuscaFuente rewrites the name in the list's spelling and sets its entry number.
    ASSERT_TRUE(defGraf::BuscaFuente(nombre, numero));
    EXPECT_EQ(nombre, "Arial");
    EXPECT_EQ(numero, 8);
}

TEST(defGrafFuentes, ExisteFuente) {
    ImpresoraConFuentes impresora({"Arial"});
    // Spaces around "selvatro" and any mix of case still find entry 0. Georgia counts though the
    // printer offers only Arial. "Arial " with its trailing space, "Selvatr", the empty name and
    // Helvetica do not count.
    const std::pair<const char*, bool> casos[] = {
        {"arial", true},      {"ARIAL", true},  {" Selvatro ", true}, {"selvatro", true},
        {"Georgia", true},    {"Arial ", false}, {"", false},          {"Selvatr", false},
        {"(básica sistema selvatro)", true},    {"Helvetica", false},
    };
    for (auto [n, r] : casos) EXPECT_EQ(defGraf::ExisteFuente(n), r) << "[" << n << "]";
}

TEST(defGrafFuentes, BuscaFuente) {
    struct Caso {
        std::vector<std::string> impresora;
        std::string nombre;
        std::int16_t numero;
        bool encontrada;
        std::string nombreFinal;
        std::int16_t numeroFinal;
    };
    // When found, the name takes the list's spelling and the number takes its entry. An empty name
    // looks up by number and succeeds only if that entry is available, which entry 0 always is.
    // When nothing is found, both arguments stay as given.
    const Caso casos[] = {
        {{"Arial"}, "ARIAL", 5, true, "Arial", 8},
        {{}, "ARIAL", 5, false, "ARIAL", 5},
        {{"Courier New"}, "", 30, true, "Courier New", 30},
        {{}, "", 30, false, "", 30},
        {{"Arial"}, "", -32767, false, "", -32767},
        {{}, "", 0, true, "(Básica sistema Selvatro)", 0},
        {{}, " selvatro ", 12, true, "(Básica sistema Selvatro)", 0},
        {{}, "Helvetica", 8, false, "Helvetica", 8},
        {{"Arial"}, "", 165, false, "", 165},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << "[" << c.nombre << "] " << c.numero);
        // Each iteration builds its own printer, so each lookup sees only its own families, and
        // the guard's destructor restores the list before the next case.
        ImpresoraConFuentes impresora(c.impresora);
        std::string nombre = c.nombre;
        std::int16_t numero = c.numero;
        EXPECT_EQ(defGraf::BuscaFuente(nombre, numero), c.encontrada);
        EXPECT_EQ(nombre, c.nombreFinal);
        EXPECT_EQ(numero, c.numeroFinal);
    }
}

TEST(defGrafFuentes, BuscaFuenteMueveLaEnumeracion) {
    ImpresoraConFuentes impresora({"Arial", "Courier New", "Verdana"});
    std::string nombre = "courier new";
    std::int16_t numero = 0;
    ASSERT_TRUE(defGraf::BuscaFuente(nombre, numero));
    // The enumeration goes on from the entry found.
    ASSERT_TRUE(defGraf::SiguienteFuente(nombre, numero));
    // The first SiguienteFuente after the lookup yields the found entry 30 itself, then Verdana at
    // 132. Arial at 8 lies behind the cursor and is not yielded.
    EXPECT_EQ(numero, 30);
    ASSERT_TRUE(defGraf::SiguienteFuente(nombre, numero));
    EXPECT_EQ(numero, 132);
    EXPECT_FALSE(defGraf::SiguienteFuente(nombre, numero));
}

TEST(defGrafFuentes, FalloAlPreguntarALaImpresora) {
    FuentesDePrueba averiada({"Arial"}, true);
    InstalaFuentesImpresora(&averiada);
    // RecargaFuentes lets the printer's exception through to its caller.
    EXPECT_THROW(defGraf::RecargaFuentes(), std::runtime_error);
    // The list stays built with entry 0 available; without force the printer
    // is not asked again.
    EXPECT_EQ(defGraf::CargaListaFuentes(false), 164);
    // Names do not depend on availability: 8 still reads Arial, though the failed query left only
    // entry 0 available.
    EXPECT_EQ(defGraf::NombreFuente(8), "Arial");
    EXPECT_EQ(Enumera(), (std::vector<std::string>{"0 (Básica sistema Selvatro)"}));
    // averiada is a local, so it is uninstalled and the list rebuilt before it goes out of scope.
    InstalaFuentesImpresora(nullptr);
    defGraf::RecargaFuentes();
}

// ---- Stroke font glyphs and names ----

TEST(defGrafTextos, TablaCaracteresAnsi) {
    // Filled with 0 first, a value that no checked entry expects, so an entry left unwritten would
    // show.
    std::array<std::uint8_t, 256> t;
    t.fill(0);
    defGraf::TablaCaracteresAnsi(t);
    // Each pair is an ANSI code and its glyph. Control characters map to glyph 32, most printable
    // ASCII maps to itself, and unmatched codes such as 129, 194, 245 and 255 map to 95. Some
    // punctuation and accented letters map to low glyphs, for example 224 to 8.
    const std::pair<int, int> casos[] = {
        {0, 32},    {9, 32},    {31, 32},   {32, 32},   {65, 65},   {127, 127}, {128, 16},  {129, 95},
        {255, 95},  {209, 92},  {241, 124}, {35, 20},   {91, 17},   {92, 18},   {93, 19},   {123, 21},
        {124, 22},  {125, 23},  {161, 91},  {163, 35},  {166, 22},  {170, 97},  {186, 123}, {191, 93},
        {192, 65},  {193, 65},  {199, 125}, {200, 69},  {201, 69},  {204, 73},  {205, 73},  {210, 79},
        {211, 79},  {217, 85},  {218, 85},  {220, 30},  {224, 8},   {225, 24},  {231, 125}, {232, 9},
        {233, 25},  {236, 10},  {237, 26},  {242, 11},  {243, 27},  {249, 12},  {250, 28},  {252, 29},
        {194, 95},  {245, 95},
    };
    for (auto [c, g] : casos) EXPECT_EQ(t[c], g) << c;
    // Glyph 128 is never produced: the stroke font has 129 glyphs, 0 to 128.
    for (int c = 0; c < 256; ++c) EXPECT_LT(t[c], 128) << c;
}

TEST(defGrafTextos, Nombres) {
    const char* estilos[] = {"Normal",    "Negrita",           "Cursiva",           "Negrita+Cursiva",
                             "Subrayado", "Negrita+Subrayado", "Cursiva+Subrayado", "Negrita+Cursiva+Subrayado"};
    // Each name function covers a fixed range from 0 (8 text styles, 5 justifications, 4 decimal
    // counts) and returns "?" on both sides of it.
    for (std::int16_t i = 0; i < 8; ++i) EXPECT_EQ(defGraf::NombreEstiloTexto(i), estilos[i]);
    const char* justificaciones[] = {"Izquierda", "Punto+Izquierda", "Centrado", "Derecha", "Derecha+Punto"};
    for (std::int16_t i = 0; i < 5; ++i) EXPECT_EQ(defGraf::NombreJustificacion(i), justificaciones[i]);
    const char* decimales[] = {"Sin decimales", "1 decimal", "2 decimales", "3 decimales"};
    for (std::int16_t i = 0; i < 4; ++i) EXPECT_EQ(defGraf::NombreDecimales(i), decimales[i]);
    EXPECT_EQ(defGraf::NombreEstiloTexto(8), "?");
    EXPECT_EQ(defGraf::NombreEstiloTexto(-1), "?");
    EXPECT_EQ(defGraf::NombreJustificacion(5), "?");
    EXPECT_EQ(defGraf::NombreJustificacion(-1), "?");
    EXPECT_EQ(defGraf::NombreDecimales(4), "?");
    EXPECT_EQ(defGraf::NombreDecimales(-1), "?");
}

// ---- User symbol files ----

TEST(defGrafSimbolos, SoloLosArchivosValidos) {
    // The vectors start with unrelated contents and sizes. The call leaves both at 128 entries and
    // returns how many valid files it found.
    std::vector<std::int16_t> numeros{1, 2, 3};
    std::vector<std::string> nombres{"a"};
    const std::int32_t n = defGraf::ListaArchivosSimbolos(DatosPrueba("vocabulario/simbolos/"), numeros, nombres);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(numeros.size(), 128u);
    EXPECT_EQ(nombres.size(), 128u);
    // Only the first n entries hold results, and their order is not fixed, so they are compared as
    // a map. Names keep their trailing padding.
    std::map<std::int16_t, std::string> hallados{{numeros[0], nombres[0]}, {numeros[1], nombres[1]}};
    EXPECT_EQ(hallados, (std::map<std::int16_t, std::string>{{123, "Pozo de registro"}, {130, "Señal           "}}));
    // A folder given without its final separator lists the same.
    EXPECT_EQ(defGraf::ListaArchivosSimbolos(DatosPrueba("vocabulario/simbolos"), numeros, nombres), 2);
    CarpetaPrueba vacia;
    // An empty folder and a missing one both give 0 and leave the lists at 128 entries.
    EXPECT_EQ(defGraf::ListaArchivosSimbolos(vacia.Ruta() + "/", numeros, nombres), 0);
    EXPECT_EQ(defGraf::ListaArchivosSimbolos(vacia / "no_existe/", numeros, nombres), 0);
    EXPECT_EQ(numeros.size(), 128u);
}

TEST(defGrafSimbolos, MuchosArchivosAmplianLasListas) {
    CarpetaPrueba carpeta;
    // Each generated file is a 48-byte header: a 32-bit signature written little-endian at offset
    // 4 and a 16-byte name at offset 32, the rest zero.
    std::string cabecera(48, '\0');
    const std::uint32_t firma = 0xB0000BCD;
    for (int b = 0; b < 4; ++b) cabecera[4 + b] = static_cast<char>((firma >> (8 * b)) & 0xFF);
    for (int i = 1; i <= 200; ++i) {
        char nombre[16];
        std::snprintf(nombre, sizeof nombre, "zsm%05d.zsm", i);
        std::string datos = cabecera;
        // The name is "Simbolo " plus the file name from its fourth character. For zsm00001.zsm,
        // the 17-character "Simbolo 00001.zsm" pushes the data to 49 bytes, and resize cuts it
        // back to 48, leaving "Simbolo 00001.zs".
        datos.replace(32, 16, std::string("Simbolo ") + (nombre + 3)).resize(48);
        std::ofstream(carpeta / nombre, std::ios::binary) << datos;
    }
    std::vector<std::int16_t> numeros;
    std::vector<std::string> nombres;
    // 200 files need more than the 128 starting entries, and the lists end at 384 entries, three
    // blocks of 128, though only the first 200 are filled.
    ASSERT_EQ(defGraf::ListaArchivosSimbolos(carpeta.Ruta() + "/", numeros, nombres), 200);
    EXPECT_EQ(numeros.size(), 384u);
    EXPECT_EQ(nombres.size(), 384u);
    // The numbers come from the file names 1 to 200, each appearing once.
    std::set<std::int16_t> distintos(numeros.begin(), numeros.begin() + 200);
    EXPECT_EQ(distintos.size(), 200u);
    EXPECT_EQ(*distintos.begin(), 1);
    EXPECT_EQ(*distintos.rbegin(), 200);
}
