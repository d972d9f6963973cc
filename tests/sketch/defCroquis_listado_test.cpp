// The centroid coding listing: whole texts compared byte for byte with the
// files in tests/data/croquis, and the choices of sections, titles and rows.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "core/base/PaginaCodigos.h"
#include "sketch/defCroquis.h"

using defCroquis::ListadoCodificacionCentroides;

namespace {

const std::string Titulo = "Selvatro - Cartografía catastral";

// Read in binary so CR LF pairs reach the comparison untouched; a missing file yields an empty
// string, which the caller rejects.
std::string Dorado(const std::string& nombre) {
    std::ifstream f(std::string(QUIMBREL_DATOS_PRUEBA) + "/croquis/" + nombre, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// Splits on CR LF and keeps empty lines. Text after the last CR LF is dropped from the result and
// flagged by the expectation.
std::vector<std::string> Lineas(const std::string& texto) {
    std::vector<std::string> l;
    std::size_t desde = 0;
    for (std::size_t fin; (fin = texto.find("\r\n", desde)) != std::string::npos; desde = fin + 2)
        l.push_back(texto.substr(desde, fin - desde));
    EXPECT_EQ(desde, texto.size()) << "the text ends with CR LF";
    return l;
}

class Listado : public ::testing::Test {
protected:
    // The listing reads the croquis tables, so they are loaded before every test.
    void SetUp() override { defCroquis::CargaTablasCroquis(); }
};

}  // namespace

TEST_F(Listado, TextosDorados) {
    const struct {
        std::int16_t normas;
        const char* planta;
        const char* archivo;
    } casos[] = {
        {15, "", "listado_urbana.txt"},         {-32767, "", "listado_urbana.txt"},
        {15, "GN", "listado_urbana_GN.txt"},    {-32767, "GN", "listado_urbana_GN.txt"},
        {15, "SU", "listado_urbana_SU.txt"},    {15, "01", "listado_urbana_01.txt"},
        {15, "gn", "listado_urbana_01.txt"},    {15, " GN", "listado_urbana_01.txt"},
        {240, "", "listado_rustica.txt"},       {240, "GN", "listado_rustica_GN.txt"},
    };
    // Normas -32767 gives the same text as 15. "gn" and " GN" are not taken as the general floor
    // and get the same text as "01".
    for (const auto& c : casos) {
        const std::string esperado = Dorado(c.archivo);
        ASSERT_FALSE(esperado.empty()) << c.archivo;
        EXPECT_EQ(ListadoCodificacionCentroides(c.normas, Titulo, c.planta), esperado) << c.normas << " " << c.planta;
    }
}

TEST_F(Listado, PlantaGeneralUrbana) {
    const std::vector<std::string> l = Lineas(ListadoCodificacionCentroides(15, Titulo, "GN"));
    ASSERT_EQ(l.size(), 78u);
    EXPECT_EQ(std::count(l.begin(), l.end(), ""), 6);
    EXPECT_EQ(l[0], "* Todas las referencias marcadas con '*' están fuera de las");
    // The construction rows: 55 characters, flag, code, name cut at 21, class.
    const std::vector<std::string> filas(l.begin() + 15, l.begin() + 74);
    for (const std::string& f : filas) EXPECT_EQ(LongitudCaracteres(f), 55u) << f;
    EXPECT_EQ(filas[0], "           B  BALCON                 Sobre Rasante 50% ");
    EXPECT_EQ(filas[21], "*        GON  GONDOLA                Sobre Rasante     ");
    EXPECT_EQ(filas[51], "         ZBE  ESTANQUE/BALSA SE VAL  Sobre Rasante     ");
    EXPECT_EQ(filas[53], "       PRESA  CUERPO DE PRESA EMBAL  Sobre Rasante     ");
    EXPECT_EQ(filas[58], "     DARSENA  DARSENA, AGUA RESG. P  Descubierta       ");
    EXPECT_EQ(l[74], "*  Cualquier otra Referencia se considera como Sobre Rasante.");
}

TEST_F(Listado, NormasDesconocidas) {
    // Normas 0 and 16 are unknown. The title and a blank line come first only when no floor is
    // given.
    EXPECT_EQ(ListadoCodificacionCentroides(0, Titulo, ""), Titulo + "\r\n\r\nNormas desconocidas.\r\n\r\n");
    EXPECT_EQ(ListadoCodificacionCentroides(0, Titulo, "GN"), "Normas desconocidas.\r\n\r\n");
    EXPECT_EQ(ListadoCodificacionCentroides(16, Titulo, "SU"), "Normas desconocidas.\r\n\r\n");
}

TEST_F(Listado, TituloSoloEnElListadoCompleto) {
    for (const char* planta : {"GN", "SU", "01", "gn"}) {
        // With any floor code, the title given is not printed.
        EXPECT_EQ(ListadoCodificacionCentroides(15, "uno", planta), ListadoCodificacionCentroides(15, "otro", planta));
        EXPECT_EQ(ListadoCodificacionCentroides(15, "uno", planta).find("uno"), std::string::npos);
    }
    const std::vector<std::string> l = Lineas(ListadoCodificacionCentroides(240, "Mi título", ""));
    EXPECT_EQ(l[0], "Mi título");
    EXPECT_EQ(l[1], "");
    // Normas 240 selects the rústica heading.
    EXPECT_EQ(l[2], "Listado de codificación de centroides para Rústica FXCR (Circular 9.05/2002 Rev.11/2004)");
    EXPECT_EQ(l.back(), "   (El punto decimal '.' no se admite en ningún caso).");
}

TEST_F(Listado, LocalesDeLasPlantasSignificativas) {
    const std::vector<std::string> l = Lineas(ListadoCodificacionCentroides(15, Titulo, "01"));
    const auto hay = [&](const std::string& linea) { return std::find(l.begin(), l.end(), linea) != l.end(); };
    // Layout B: letter classes and the access and common classes.
    EXPECT_TRUE(hay("           C  COMERCIO               USO PROPIO        "));
    EXPECT_TRUE(hay("       ACCES  ACCESOS                   --             "));
    EXPECT_TRUE(hay("*        AC-  ACCESOS B.R.              --             "));
    EXPECT_TRUE(hay("       COMUN  COMUNES                   --             "));
    EXPECT_TRUE(hay("*        CM-  COMUNES B.R.              --             "));
    // Layout C keeps its trailing blanks.
    EXPECT_TRUE(hay("         PTO  PATIO                "));
    // Layout D: a letter class, a class with a text.
    EXPECT_TRUE(hay("*         LC  C      COMERCIO"));
    EXPECT_TRUE(hay("       COMUN  COMUN  --"));
    // Layout E: the use names whole.
    EXPECT_TRUE(hay("         BIG    B    EDF.GANADERAS CAR.EXTENSIVO"));
    EXPECT_TRUE(hay("           E    E    ENSEÑANZA"));
}
