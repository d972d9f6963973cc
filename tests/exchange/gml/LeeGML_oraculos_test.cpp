// The GML readers against outside readers: the references and every ring with
// its coordinates as Python's xml.etree reads them, and the rings' point
// counts as GDAL reads them (tests/tools/gml.py), over the committed files and
// a generated file of 3 000 parcels. The GDAL check is skipped when Debian's
// python3-gdal is not installed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "exchange/gml/defGMLParcela.h"
#include "tests/support/Pruebas.h"

using namespace defGMLParcela;

namespace {

// The oracle helper script, run with /usr/bin/python3 and a subcommand: anillos, genera or ogr.
const std::string Script = std::string(QUIMBREL_DATOS_PRUEBA) + "/../tools/gml.py";

// Runs a shell command and returns all it wrote to standard output, read in 64 KiB pieces until
// fread gives 0. If popen fails the text stays empty, and the callers' ASSERT_FALSE on the line
// list then stops the test.
std::string Salida(const std::string& orden) {
    std::string texto;
    if (FILE* tubo = popen(orden.c_str(), "r")) {
        char b[65536];
        for (std::size_t n; (n = std::fread(b, 1, sizeof b, tubo)) > 0;) texto.append(b, n);
        pclose(tubo);
    }
    return texto;
}

// Empty lines are dropped, so a trailing newline or blank separator lines never yield an element.
std::vector<std::string> Lineas(const std::string& texto) {
    std::vector<std::string> v;
    std::istringstream s(texto);
    for (std::string l; std::getline(s, l);)
        if (!l.empty()) v.push_back(l);
    return v;
}

// The rings of the point list: (exterior, points).
struct Anillo {
    bool exterior = true;
    std::vector<double> xy;
};

// A point with a nonzero InicioAnillo opens a ring, and so does the first point whatever its flag,
// so r.back() always exists. Flag 2 marks an interior ring; any other opening point starts an
// exterior one. For example, flags 1,0,0,2,0 give an exterior ring of 3 points and an interior
// ring of 2.
std::vector<Anillo> Anillos(const std::vector<PuntoGML>& puntos) {
    std::vector<Anillo> r;
    for (const PuntoGML& p : puntos) {
        if (p.InicioAnillo != 0 || r.empty()) r.push_back({p.InicioAnillo != 2, {}});
        r.back().xy.push_back(p.X);
        r.back().xy.push_back(p.Y);
    }
    return r;
}

// The helper prints zero or more "REF <reference>" lines, then two lines per ring: a header
// "<word> <E|I> <count>" and the ring's coordinates. The count is parsed but not compared; the
// coordinates must match exactly as doubles.
void ComparaConXml(const std::string& ruta) {
    SCOPED_TRACE(ruta);
    const auto xml = Lineas(Salida("/usr/bin/python3 " + Script + " anillos '" + ruta + "'"));
    ASSERT_FALSE(xml.empty());
    DatGMLParcela d;
    std::vector<PuntoGML> parcela, zona;
    std::vector<std::string> refs;
    std::int32_t n = 0;
    // The parcel reader's references are compared only when it returns 4; in any other case
    // propias stays empty and must equal an empty REF list.
    const std::int16_t estadoParcela = LeeGMLParcela(ruta, d, parcela, zona, std::string(14, '\t'), n, refs);
    std::vector<PuntoGML> puntos;
    std::int32_t numPuntos = 0;
    ASSERT_EQ(LeeGMLEdificios(ruta, numPuntos, puntos), 0);
    std::size_t k = 0;
    std::vector<std::string> esperadas, propias;
    for (; k < xml.size() && xml[k].rfind("REF ", 0) == 0; ++k) esperadas.push_back(xml[k].substr(4));
    if (estadoParcela == 4)
        for (std::int32_t i = 0; i < n; ++i) propias.push_back(refs[i].substr(0, refs[i].find_last_not_of(' ') + 1));
    EXPECT_EQ(propias, esperadas);
    const std::vector<Anillo> anillos = Anillos(puntos);
    std::size_t a = 0;
    // Each step takes one header line and one coordinate line, and a last unpaired line is
    // ignored. Afterwards a must equal the reader's ring count, so the reader may have no extra
    // rings.
    for (; k + 1 < xml.size(); k += 2, ++a) {
        ASSERT_LT(a, anillos.size());
        std::istringstream cab(xml[k]), nums(xml[k + 1]);
        std::string palabra, tipo;
        std::size_t cuenta = 0;
        cab >> palabra >> tipo >> cuenta;
        EXPECT_EQ(anillos[a].exterior, tipo == "E") << "anillo " << a;
        std::vector<double> xy;
        for (std::string t; nums >> t;) xy.push_back(std::stod(t));
        EXPECT_EQ(anillos[a].xy, xy) << "anillo " << a;
    }
    EXPECT_EQ(a, anillos.size());
}

TEST(LectoresGMLOraculo, ComoLosLeeXmlEtree) {
    for (const char* f : {"cp40.gml", "cp30.gml", "edificios.gml"}) ComparaConXml(DatosPrueba(std::string("gml/") + f));
    CarpetaPrueba c;
    // A generated file of 3 000 parcels in a temporary folder; std::system returns 0 when the
    // script succeeds.
    ASSERT_EQ(std::system(("/usr/bin/python3 " + Script + " genera " + (c / "g.gml") + " 3000").c_str()), 0);
    ComparaConXml(c / "g.gml");
}

// True when the GDAL Python bindings import; the probe's output is discarded.
bool HayGdal() { return std::system("/usr/bin/python3 -c 'import osgeo.ogr' > /dev/null 2>&1") == 0; }

TEST(LectoresGMLOraculo, ComoLosLeeGdal) {
    if (!HayGdal()) GTEST_SKIP() << "python3-gdal no está instalado";
    CarpetaPrueba c;
    ASSERT_EQ(std::system(("/usr/bin/python3 " + Script + " genera " + (c / "g.gml") + " 3000").c_str()), 0);
    // GDAL writes beside the files it reads: copies, never the fixtures.
    std::vector<std::string> rutas;
    for (const char* f : {"cp40.gml", "cp30.gml", "edificios.gml"}) {
        std::filesystem::copy_file(DatosPrueba(std::string("gml/") + f), c / f);
        rutas.push_back(c / f);
    }
    rutas.push_back(c / "g.gml");
    for (const std::string& ruta : rutas) {
        SCOPED_TRACE(ruta);
        // The helper's first output line is not compared; every line after it must read "ANILLO
        // <points>", one per ring, in the reader's order.
        const auto gdal = Lineas(Salida("/usr/bin/python3 " + Script + " ogr '" + ruta + "' 2>/dev/null"));
        ASSERT_FALSE(gdal.empty());
        std::vector<std::string> propias;
        std::vector<PuntoGML> puntos;
        std::int32_t n = 0;
        ASSERT_EQ(LeeGMLEdificios(ruta, n, puntos), 0);
        // xy holds two numbers per point, so half its size is the ring's point count.
        for (const Anillo& a : Anillos(puntos)) propias.push_back("ANILLO " + std::to_string(a.xy.size() / 2));
        EXPECT_EQ(propias, std::vector<std::string>(gdal.begin() + 1, gdal.end()));
    }
}

}  // namespace
