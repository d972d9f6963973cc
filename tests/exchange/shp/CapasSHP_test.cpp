/*
 * Checks the shapefile layer readers for lines, points and texts, each run through a Capas fixture
 * on a delivery folder, by comparing the report lines and the document's elements written as text.
 * Each test builds its own Capas, so settings, document and report start fresh. Some tests copy a
 * delivery to a temporary folder and patch or swap its files to make faults. Others generate
 * deliveries with a Python script and compare against ogrinfo, and are skipped when GDAL is
 * absent.
 */
#include "exchange/shp/CapasSHP.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/PaginaCodigos.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "exchange/shp/ImportacionSHP.h"
#include "exchange/shp/LectorSHP.h"
#include "platform/Ajustes.h"
#include "tests/exchange/shp/CapasPrueba.h"
#include "tests/support/DocumentoPrueba.h"
#include "tests/support/Pruebas.h"

namespace fs = std::filesystem;

namespace {

// The expected values pin the field parsing. Leading blanks and tabs are skipped, leading digits
// are taken and the rest ignored, and text with no number gives 0. Exponents are not read, so
// "1e12" gives 1, and a sign separated from its digits gives 0. Integers round halves to even:
// 12.5 gives 12, 13.5 gives 14 and -2.5 gives -2.
TEST(CapasSHP, LecturasDeCampos) {
    struct Caso {
        std::string texto;
        double numero;
        std::int32_t entero;
    };
    const std::vector<Caso> casos = {
        {"  123", 123, 123},      {"12.5", 12.5, 12},       {"13.5", 13.5, 14},     {"-2.5", -2.5, -2},
        {" 30201xyz", 30201, 30201}, {"abc", 0, 0},         {"", 0, 0},             {"9abc", 9, 9},
        {"1e12", 1, 1},           {"+7.", 7, 7},            {"\t 4.49", 4.49, 4},   {"- 5", 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_DOUBLE_EQ(NumeroCampoSHP(c.texto), c.numero);
        EXPECT_EQ(EnteroCampoSHP(c.texto), c.entero);
    }
    // One million millions is past the int32 range, so the integer reader must throw ErrorSistema
    // instead of wrapping.
    EXPECT_THROW(EnteroCampoSHP("1000000000000"), ErrorSistema);
}

// The default Capas reads map 0 of the complete delivery, with the DGC codes of CodigosDGCPrueba.
TEST(CapasSHP, LineasDeUnMapa) {
    Capas c;
    const std::vector<std::string> informe = c.Lee(LeerCapaLineas, "ELEMLIN");
    const std::string shp = Entrega("completa") + "/ELEMLIN.SHP";
    const std::vector<std::string> esperado = {
        "ERROR: Código DGC 10203 no encontrado en tabla de transformación o su transformada no existe en lista de "
        "códigos o no es MUC.",
        "ERROR: Código DGC 10101 (transformado a 010101) no es una entidad lineal.",
        "ERROR: Código DGC 30203 (transformado a 030203), Registro 8. No se encontró el n. de entidad lineal.",
        "ERROR: Código DGC 30204 (transformado a 030204), Registro 9. Se encontró la entidad lineal n. 8 en un "
        "código que no está marcado como entidad lineal.",
        "ERROR: Código DGC 30201 (transformado a 030201), Registro 10. Se encontró la entidad lineal n. 9 en un "
        "código que no es para entidades lineales.",
        "** ELEMLIN: 9 registros - 9 tramos.",
    };
    // The whole report is compared, so both the wording and the order of the errors matter.
    EXPECT_EQ(informe, esperado);
    // The map's coefficients move every point by (1000, 2000); points come
    // rounded to two decimals, the collinear middle one dropped.
    const std::vector<std::string> elementos = {
        "030201 201 1010.00,2020.00 1210.00,2020.00",
        "030203 203 elin 12 1000.00,2000.00 1010.00,2000.00",
        "030203 203 elin 12 1000.00,2005.00 1010.00,2005.00",
        "030203 203 elin 12 1000.00,2009.00 1010.00,2009.00",
        "030201 201 1000.00,2000.00 1000.00,2030.00",
        "030203 203 elin 0 1000.00,2000.00 1000.00,2040.00",
        "030204 203 - 0 1000.00,2000.00 1000.00,2040.00",
        "030201 201 1000.00,2000.00 1000.00,2040.00",
        "030201 201 1005.00,2005.00 1007.00,2007.00 1009.00,2005.00",
    };
    // Elementos walks the document in its own order, so the expected list also fixes the order in
    // which shapes are stored.
    EXPECT_EQ(Elementos(*c.doc), elementos);
}

// With Check5 set, the missing-entity-number error must vanish. Only its absence is checked, not
// the rest of the report.
TEST(CapasSHP, LineasOcultandoErroresDeEntidadNula) {
    Capas c;
    c.imp.Check5 = true;
    const auto informe = c.Lee(LeerCapaLineas, "ELEMLIN");
    for (const auto& l : informe) EXPECT_EQ(l.find("No se encontró el n. de entidad lineal"), std::string::npos) << l;
}

// LIMITES and ALTIPUN2 give an ATN line naming a lowercase .shp path, while ERRLIN gives no line
// at all. None of the three adds elements.
TEST(CapasSHP, CapasQueFaltan) {
    struct Caso {
        std::string capa;
        void (*lector)(ImportacionSHP&, const std::string&);
        std::vector<std::string> informe;
    };
    const std::string carpeta = Entrega("completa");
    const std::vector<Caso> casos = {
        {"LIMITES", LeerCapaLineas,
         {"ATN: LIMITES: vacío / no existe / no válido: " + carpeta + "/LIMITES.shp"}},
        {"ERRLIN", LeerCapaLineas, {}},
        {"ALTIPUN2", LeerCapaPuntos,
         {"ATN: ALTIPUN2: vacío / no existe / no válido: " + carpeta + "/ALTIPUN2.shp"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.capa);
        // Built inside the loop so each case starts with an empty document and status.
        Capas c;
        EXPECT_EQ(c.Lee(k.lector, k.capa), k.informe);
        EXPECT_EQ(c.doc->NumeroElementos(), 0);
        // The status text must carry the ATN line exactly when the report does.
        const bool enEstado = c.imp.TextoEstado().find("ATN: " + k.capa) != std::string::npos;
        EXPECT_EQ(enEstado, !k.informe.empty());
    }
}

// A table with fewer records than the layer has shapes rejects the whole layer, so no shape is
// stored.
TEST(CapasSHP, TablaMasCortaQueLaCapa) {
    CarpetaPrueba dir;
    fs::copy(Entrega("completa"), dir / "e", fs::copy_options::recursive);
    // ELEMTEX's table given to ELEMLIN: 8 records for 11 shapes.
    fs::copy_file(dir / "e/ELEMTEX.DBF", dir / "e/ELEMLIN.DBF", fs::copy_options::overwrite_existing);
    // The copied folder keeps the committed fixtures untouched while a table is overwritten.
    Capas c(dir / "e/MAPA.SHP");
    EXPECT_EQ(c.Lee(LeerCapaLineas, "ELEMLIN"),
              (std::vector<std::string>{"ERROR: ELEMLIN: Número de registros DBF (8): " + dir / "e/ELEMLIN.DBF"}));
    EXPECT_EQ(c.doc->NumeroElementos(), 0);
}

// ELEMPUN's 5 records yield 2 points and 1 centroid, and two records are rejected for codes that
// are not point entities.
TEST(CapasSHP, PuntosYCotas) {
    Capas c;
    auto informe = c.Lee(LeerCapaPuntos, "ELEMPUN");
    EXPECT_EQ(informe, (std::vector<std::string>{
                           "ERROR: Código DGC 30304 (transformado a 030304) no es una entidad puntual.",
                           "ERROR: Código DGC 30201 (transformado a 030201) no es una entidad puntual.",
                           "** ELEMPUN: 5 registros - 2 puntos - 1 centroides.",
                       }));
    EXPECT_EQ(Elementos(*c.doc), (std::vector<std::string>{
                                     "010101 101 1010.00,2010.00 z12.50 a1 w5 g0.00 [] [pozo]",
                                     "010101 101 1020.00,2020.00 z0.00 a1 w5 g0.00 [] []",
                                     "030303 303 1030.00,2030.00 z0.00 a5 w4 g0.00 [SEGUNDO] [A1]",
                                 }));
    // A second Capas gives ALTIPUN its own document, so its three elements are not mixed with
    // ELEMPUN's.
    Capas a;
    informe = a.Lee(LeerCapaPuntos, "ALTIPUN");
    EXPECT_EQ(informe, (std::vector<std::string>{"** ALTIPUN: 3 registros - 2 cotas."}));
    EXPECT_EQ(Elementos(*a.doc), (std::vector<std::string>{
                                     "030302 302 1001.00,2002.00 z101.25 a5 w4 g0.00 [] []",
                                     "030302 302 1003.00,2004.00 z0.00 a5 w4 g0.00 [] []",
                                     "030303 303 1005.00,2006.00 z0.00 a5 w4 g0.00 [SEGUNDO] []",
                                 }));
}

// Of the 8 records, 3 become texts and 1 a centroid. The rest are reported for a missing text, a
// wrong part or point count, or a non-text code.
TEST(CapasSHP, Textos) {
    Capas c;
    c.imp.Check4 = false;  // the angles from the points as they are
    const auto informe = c.Lee(LeerCapaTextos, "ELEMTEX");
    EXPECT_EQ(informe,
              (std::vector<std::string>{
                  "ERROR: Código DGC 30301 (transformado a 030301), Registro 4. No se encontró el texto.",
                  "ERROR: Código DGC 30301 (transformado a 030301), Registro 5. NumParts= 1. NumPoints= 3",
                  "ERROR: Código DGC 30304 (transformado a 030304) no es una entidad textual.",
                  "ERROR: Código DGC 30201 (transformado a 030201) no es una entidad textual.",
                  "** ELEMTEX: 8 registros - 3 textos - 1 centroides.",
              }));
    EXPECT_EQ(Elementos(*c.doc), (std::vector<std::string>{
                                     "030301 301 0.00,0.00 z0.00 a10 w8 g1.57 [Calle Mayor] []",
                                     "030301 301 0.00,0.00 z0.00 a10 w8 g3.14 [Plaza] []",
                                     "030301 301 5.00,5.00 z0.00 a10 w8 g0.00 [Igual] []",
                                     "030303 303 0.00,0.00 z0.00 a5 w4 g0.79 [SEGUNDO] []",
                                 }));
    // Single precision, from the points.
    c.doc->PrimerElto();
    // The angle is stored as a float, so it is compared with pi/2 cast to float, not with the
    // double.
    EXPECT_EQ(c.doc->LeeElto().Angulo, static_cast<float>(std::acos(-1.0) / 2));
}

// SeleccionTodas imports every map. Check1 and Check3 with valPathDatGraf write a document per map
// into the temporary folder.
TEST(CapasSHP, ArchivoPorMapaRecibeLosMismosElementos) {
    Capas c;
    c.imp.Seleccion = SeleccionTodas;
    c.imp.Check1 = c.imp.Check3 = true;
    c.imp.valPathDatGraf = c.dir / "";
    std::vector<std::string> enMapa;
    c.imp.Lectores.Lineas = [&](ImportacionSHP& i, const std::vector<std::string>& capas) {
        if (capas[0] != "ELEMLIN") return;
        LeerCapaLineas(i, "ELEMLIN");
        // Map 123's own document is captured right after its layer is read, before the import
        // moves on.
        if (i.NumeroMapa == 123 && i.DatMapa()) enMapa = Elementos(*i.DatMapa());
    };
    ASSERT_TRUE(c.imp.ImportarMapas());
    const auto todos = Elementos(*c.doc);
    // The main document gets 10 elements; the first nine must match map 123's document in the same
    // order.
    ASSERT_EQ(todos.size(), 10u);  // nine of map 123, one of map 7
    EXPECT_EQ(enMapa, std::vector<std::string>(todos.begin(), todos.begin() + 9));
}

}  // namespace

namespace {

// The malas delivery is copied, then its ELEMLIN.SHP is rewritten with two faults taken from the
// record offsets in the index.
TEST(CapasSHP, LineasQueUnLectorDebeSoportar) {
    CarpetaPrueba dir;
    fs::copy(Entrega("malas"), dir / "m", fs::copy_options::recursive);
    const std::string ruta = dir / "m/ELEMLIN.SHP";
    std::string shp = BytesFixture("entregas/malas/ELEMLIN.SHP");
    const std::string shx = BytesFixture("entregas/malas/ELEMLIN.SHX");
    // Record 1: its second part begins past the points (reported; the first
    // part runs to the last point). Record 2: a NaN.
    const std::size_t r1 = ContenidoRegistro(shx, 1), r2 = ContenidoRegistro(shx, 2);
    // Offset + 44 starts the part starts, so + 48 is record 1's second part start. Set to 1000, it
    // points past the record's points.
    PonLE(shp, r1 + 44 + 4, 1000);
    const double nan = std::nan("");
    // The eight bytes at + 48 of record 2 become a NaN double, which the reader reports as invalid
    // coordinates in part 0.
    std::memcpy(&shp[r2 + 44 + 4], &nan, sizeof nan);
    // The patched bytes replace the copied file, so MAPA.SHP in the copy reads them.
    std::ofstream(ruta, std::ios::binary | std::ios::trunc) << shp;

    Capas c(dir / "m/MAPA.SHP");
    EXPECT_EQ(c.Lee(LeerCapaLineas, "ELEMLIN"),
              (std::vector<std::string>{
                  "ERROR: ELEMLIN: Puntero a puntos: 1000 (-996) Part: 1 en registro 1 de " + ruta,
                  "ERROR: ELEMLIN: Coordenadas no válidas: Part: 0 en registro 2 de " + ruta,
                  "ERROR: Código DGC 0 no encontrado en tabla de transformación o su transformada no existe en "
                  "lista de códigos o no es MUC.",
                  "ERR: 6: Desbordamiento (LeerCapaLineas)",
                  "** ELEMLIN: 5 registros - 2 tramos.",
              }));
    // Record 1 still yields one line of four points, so the faulty part start does not drop the
    // record.
    EXPECT_EQ(Elementos(*c.doc), (std::vector<std::string>{"030201 201 0.00,0.00 10.00,0.00 0.00,5.00 10.00,5.00",
                                                           "030201 201 0.00,0.00 0.00,7.00"}));
}

// Only EJES and LIMITES are read. The point record in EJES gives no line, and the polygon in
// LIMITES gives one.
TEST(CapasSHP, PoligonosYPuntosEnCapasDeLineas) {
    Capas c(Entrega("malas/MAPA.SHP"));
    c.imp.Check4 = false;
    c.imp.Lectores.Lineas = [](ImportacionSHP& i, const std::vector<std::string>& capas) {
        if (capas[0] == "EJES" || capas[0] == "LIMITES") LeerCapaLineas(i, capas[0]);
    };
    ASSERT_TRUE(c.imp.ImportarMapas());
    const std::string estado = c.imp.TextoEstado();
    EXPECT_NE(estado.find("** EJES: 1 registros - 0 tramos."), std::string::npos);
    EXPECT_NE(estado.find("** LIMITES: 1 registros - 1 tramos."), std::string::npos);
    // The ring becomes one line, closed.
    EXPECT_EQ(Elementos(*c.doc),
              (std::vector<std::string>{"030201 201 0.00,0.00 0.00,10.00 10.00,10.00 10.00,0.00 0.00,0.00"}));
}


// The generator script is found relative to the test data folder.
const std::string Script = std::string(QUIMBREL_DATOS_PRUEBA) + "/../tools/entrega_shp.py";

// Needs python3-gdal to run the generator. Otherwise the test is skipped, not failed.
TEST(CapasSHP, LineaDeUnMillonDePuntos) {
    if (!HayGdal()) GTEST_SKIP() << "sin python3-gdal";
    CarpetaPrueba dir;
    ASSERT_EQ(std::system(("/usr/bin/python3 " + Script + " larga " + dir / "l" + " 1000000").c_str()), 0);
    Capas c(dir / "l/MAPA.SHP");
    // The document takes lines of 32 767 points at the most: the add step says so.
    EXPECT_EQ(c.Lee(LeerCapaLineas, "ELEMLIN"),
              (std::vector<std::string>{"ERROR: No se puede añadir eltos.", "** ELEMLIN: 1 registros - 0 tramos."}));
    // A failed add leaves the document empty rather than holding a cut line.
    EXPECT_EQ(c.doc->NumeroElementos(), 0);
}

}  // namespace

namespace {


// The parts of every line feature as ogrinfo prints them, one text per
// part with its points to two decimals, as Elementos writes a 2D line.
std::vector<std::string> PartesOgrinfo(const std::string& shp) {
    std::vector<std::string> partes;
    // -ro opens read only, -al lists all layers and -q leaves out the summary, so mostly the
    // features' fields and geometry are printed.
    std::istringstream in(Salida("ogrinfo -ro -al -q '" + shp + "'"));
    for (std::string l; std::getline(in, l);) {
        // Lines without LINESTRING are skipped. MULTILINESTRING also contains that word, so
        // multi-part features are parsed here too.
        const std::size_t g = l.find("LINESTRING");
        if (g == std::string::npos) continue;
        std::string resto = l.substr(l.find('(', g));
        std::string actual;
        std::string numero;
        std::vector<double> xy;
        auto cierraNumero = [&] {
            if (!numero.empty()) xy.push_back(std::stod(numero));
            numero.clear();
        };
        for (char ch : resto) {
            // A blank, comma or closing parenthesis ends the number being collected.
            if (ch == ' ' || ch == ',' || ch == ')') cierraNumero();
            // Each ')' that closes coordinates emits one part. For "((0 0,1 1),(2 2,3 3))" the
            // outer ')' finds xy empty and adds nothing, giving two parts.
            if (ch == ')' && !xy.empty()) {
                std::string t = "030201 201";
                // Values are taken in pairs as x,y. An odd value left over is dropped.
                for (std::size_t i = 0; i + 1 < xy.size(); i += 2) t += " " + Fijo2(xy[i]) + "," + Fijo2(xy[i + 1]);
                partes.push_back(t);
                xy.clear();
            } else if (ch != '(' && ch != ' ' && ch != ',' && ch != ')') {
                numero += ch;
            }
        }
    }
    return partes;
}

// The generated delivery has 200 records of two parts each, so the reader must store 400 lines
// matching ogrinfo part by part, in order.
TEST(CapasSHP, LineasComoLasLeeOgrinfo) {
    if (!HayGdal() || std::system("ogrinfo --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "sin GDAL";
    CarpetaPrueba dir;
    ASSERT_EQ(std::system(("/usr/bin/python3 " + Script + " genera " + dir / "g" + " 200").c_str()), 0);
    Capas c(dir / "g/MAPA.SHP");
    const auto informe = c.Lee(LeerCapaLineas, "ELEMLIN");
    EXPECT_EQ(informe, std::vector<std::string>{"** ELEMLIN: 200 registros - 400 tramos."});
    const std::vector<std::string> esperadas = PartesOgrinfo(dir / "g/ELEMLIN.SHP");
    // Stops here if ogrinfo printed fewer or more parts, since comparing the elements would then
    // say little.
    ASSERT_EQ(esperadas.size(), 400u);
    EXPECT_EQ(Elementos(*c.doc), esperadas);
}

}  // namespace
