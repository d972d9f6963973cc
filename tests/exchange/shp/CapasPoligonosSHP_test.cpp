/*
 * Tests the shapefile polygon layer readers, for parcels, blocks, and construction and crop
 * subparcels, against delivered test maps. Each case builds a Capas from a MAPA.SHP path, a map
 * kind of 0 or 1, and a code list, runs one layer reader through Lee to get the report lines, and
 * then turns the document's elements into summary strings that are compared with fixed lists. Some
 * checks compare the rings with Shapely and GDAL through Python and are skipped when those are
 * missing. Others patch bytes in a copied shapefile, or swap DBF tables in a copied delivery
 * folder.
 */
#include "exchange/shp/CapasPoligonosSHP.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "exchange/shp/ImportacionSHP.h"
#include "tests/exchange/shp/CapasPrueba.h"

namespace fs = std::filesystem;

namespace {

const std::string Script = std::string(QUIMBREL_DATOS_PRUEBA) + "/../tools/entrega_shp.py";

// Parcel and block codes. Limits are types 201 and 203 and centroids type 303; the tests below
// expect 1540 for a parcel centroid and 1550 for a block centroid, and refuse the two swapped.
std::vector<RegCodigo> CodigosPoligonos() {
    return {Cod("LP", 201), Cod("CP", 303, 3, 1540), Cod("LN", 203), Cod("CN", 303, 12, 1550)};
}

// The polygon delivery's map file; its layer files (PARCELA, MASA, CONSTRU, SUBPARCE) sit beside
// it.
std::string Poligonos() { return Entrega("poligonos/MAPA.SHP"); }

// Subparcel codes: a construction centroid must carry 1531 and a crop centroid 1536; the tests
// below refuse them swapped.
std::vector<RegCodigo> CodigosSubparcelas() {
    return {Cod("LI", 201), Cod("CI", 303, 3, 1531), Cod("CV", 303, 12, 1536)};
}

// A limit line as its code, type and point count; a centroid with the
// members the polygon readers set.
std::vector<std::string> Resumen(clDat& d) {
    std::vector<std::string> v;
    // Walks the document's elements in stored order, so the summary keeps the order in which the
    // readers added them.
    for (bool hay = d.PrimerElto(); hay; hay = d.SiguienteElto()) {
        cldGElto& e = d.LeeElto();
        std::string t = e.Codigo() + " " + std::to_string(e.Tipo());
        // A limit line sums up as "code type nN", for example "LP 201 n5".
        if (e.Tipo() != 303) {
            v.push_back(t + " n" + std::to_string(e.NPuntos()));
            continue;
        }
        // A centroid gives its position with two decimals, then Alto, Ancho and Estilo as a, w and
        // e, and RefCat, Rotulo and AtrTextual in brackets.
        t += " " + Fijo2(e.X0) + "," + Fijo2(e.Y0) + " a" + std::to_string(e.Alto()) + " w" +
             std::to_string(e.Ancho()) + " e" + std::to_string(e.Estilo()) + " [" + e.RefCat() + "] [" + e.Rotulo() +
             "] [" + e.AtrTextual + "]";
        // Only parcel centroids (1540) add Via, Policia and Duplicado, so block and subparcel
        // summaries end at AtrTextual.
        if (e.Centroide() == 1540)
            // The element keeps one character of the duplicate mark.
            t += " v" + std::to_string(e.Via()) + " p" + std::to_string(e.Policia()) + " d[" + e.Duplicado() + "]";
        v.push_back(t);
    }
    return v;
}

// A limit summary holds only its code, type and count, so only centroid summaries contain " 303 ";
// their order is kept.
std::vector<std::string> Centroides(clDat& d) {
    std::vector<std::string> v;
    for (const std::string& t : Resumen(d))
        if (t.find(" 303 ") != std::string::npos) v.push_back(t);
    return v;
}

TEST(CapasPoligonosSHP, ReferenciasDerivadas) {
    struct Caso {
        std::string tipo;
        double delegacion, municipio;
        std::string hoja, masa, parcela;
        std::string referencia, manzana;
        std::int32_t clase;  // of the parcel's reference
    };
    // Each row gives the inputs, then the expected parcel and block references and the class of
    // the parcel reference. For example, urban U with masa 123 and parcela 5 gives 00123 + 50 +
    // AB1234C, and the block puts 00 in place of the parcel digits. Rural R with delegation 8,
    // municipality 19, an empty sheet, masa 1 and parcela 23 gives 08 + 019 + A + 001 + 00023. An
    // empty or unknown kind gives empty references.
    const std::vector<Caso> casos = {
        {"U", 0, 0, "AB1234C", "123", "5", "0012350AB1234C", "0012300AB1234C", 4},
        {"U", 0, 0, "AB1234C", "12A", "5", "0012A50AB1234C", "0012A00AB1234C", 8},
        {"U", 0, 0, "AB1234C", "", "", "0000000AB1234C", "0000000AB1234C", 4},
        {"U", 0, 0, "AB1234C", "123", "05", "0012305AB1234C", "0012300AB1234C", 4},
        {"U", 0, 0, "AB1234C", "123", "A1", "00123A1AB1234C", "0012300AB1234C", 1},
        {"U", 0, 0, "AB1234C", "1234567", "5", "123456750AB1234C", "123456700AB1234C", 0},
        {"U", 0, 0, "AB1234", "123", "5", "0012350AB1234", "0012300AB1234", 0},
        {"U", 0, 0, "AB1234CDE", "123", "5", "0012350AB1234C", "0012300AB1234C", 4},
        {"R", 8, 19, "", "1", "23", "08019A00100023", "08019A00100000", 2},
        {"X", 8, 19, "B", "1", "23", "08019B00100023", "08019B00100000", 2},
        {"R", 8, 19, "5", "1", "23", "08019500100023", "08019500100000", 8},
        // Fijo rounds by adding 0.49987654321: 1.5 gives 1, 22.5 gives 22.
        {"R", 8, 1234, "", "1.5", "22.5", "081234A00100022", "081234A00100000", 0},
        {"D", 0, 0, "CD5678E", "12", "7", "0012007CD5678E", "0012000CD5678E", 4},
        {"D", 0, 0, "CD5678E", "123456", "7", "3456007CD5678E", "3456000CD5678E", 4},
        {"", 8, 19, "AB1234C", "123", "5", "", "", 0},
        {"Z", 8, 19, "AB1234C", "123", "5", "", "", 0},
        {"U", 0, 0, "ÑB1234C", "123", "5", "0012350ÑB1234C", "0012300ÑB1234C", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo + " " + c.hoja + " " + c.masa + " " + c.parcela);
        const std::string r = ReferenciaParcelaSHP(c.tipo, c.delegacion, c.municipio, c.hoja, c.masa, c.parcela);
        EXPECT_EQ(r, c.referencia);
        EXPECT_EQ(ReferenciaManzanaSHP(c.tipo, c.delegacion, c.municipio, c.hoja, c.masa), c.manzana);
        EXPECT_EQ(ClaseReferenciaSHP(r), c.clase);
    }
}

TEST(CapasPoligonosSHP, ParcelasDeUnMapaUrbano) {
    Capas c(Poligonos(), 0, CodigosPoligonos());
    const std::vector<std::string> informe = c.Lee(LeerCapaParcelas, "PARCELA");
    // The report opens with the record and line counts and closes with the record and centroid
    // counts. Between them come per-record notices in record order. Here 12 records give 11
    // centroids.
    const std::vector<std::string> esperado = {
        "** PARCELA: 12 registros - 15 tramos.",
        "ATN: Registro 5 REFCAT: 0012350AB1234C <> Calculada: 0012305AB1234C",
        "ERROR: Registro 6 REFCAT incorrecta 0012350AB1234",
        "ATN: Registro 7 REFCAT: 0012350AB1234Ñ <> Calculada: ",
        "ERROR: Registro 7 REFCAT incorrecta . Se carga con 00000000000000",
        "ERROR: Registro 13 REFCAT incorrecta 0012350AB\x01" "234C. Se carga con 00000000000000",
        "** PARCELA: 12 registros - 11 centroides de parcela.",
    };
    EXPECT_EQ(informe, esperado);
    // Centroids in record order. In these rows style 22 goes with a label of two parcel
    // characters, and 44 with the whole reference as label, including the zero reference that
    // replaces an invalid one.
    const std::vector<std::string> centroides = {
        "CP 303 1010.00,2020.00 a5 w4 e22 [0012350AB1234C] [50] [Area: 1235] v7 p12 d[B]",
        "CP 303 1010.00,2020.00 a5 w4 e44 [0012A50AB1234C] [0012A50AB1234C] [Area: 1234] v0 p0 d[ ]",
        "CP 303 1010.00,2020.00 a5 w4 e33 [08019A00100023] [23] [] v7 p9999 d[ ]",
        "CP 303 1010.00,2020.00 a5 w4 e44 [08019500100023] [08019500100023] [] v7 p0 d[b]",
        "CP 303 1010.00,2020.00 a5 w4 e22 [0012350AB1234C] [50] [] v0 p0 d[ ]",
        "CP 303 1010.00,2020.00 a5 w4 e44 [00000000000000] [00000000000000] [] v0 p0 d[ ]",
        "CP 303 1000.00,2000.00 a5 w4 e22 [0012350AB1234C] [50] [] v0 p0 d[ ]",
        "CP 303 1010.00,2020.00 a5 w4 e22 [0012350AB1234C] [50] [] v0 p0 d[ ]",
        "CP 303 1010.00,2020.00 a5 w4 e22 [0012350AB1234C] [50] [] v0 p0 d[ ]",
        "CP 303 1010.00,2020.00 a5 w4 e44 [00000000000000] [00000000000000] [] v0 p0 d[ ]",
        "CP 303 1010.00,2020.00 a5 w4 e22 [0012007CD5678E] [07] [] v0 p0 d[ ]",
    };
    EXPECT_EQ(Centroides(*c.doc), centroides);
    // The lines come first, ring by ring: a hole is a line of its own, three
    // parts are three lines, a ring within the tolerance none.
    const std::vector<std::string> todos = Resumen(*c.doc);
    // 15 limit lines plus 11 centroids make 26 elements.
    ASSERT_EQ(todos.size(), 26u);
    EXPECT_EQ(todos[0], "LP 201 n5");
    EXPECT_EQ(todos[1], "LP 201 n5");
    EXPECT_EQ(todos[2], "LP 201 n4");
}

// Map kind 1; the existing comment below calls it a rural map.
TEST(CapasPoligonosSHP, ParcelasYManzanasDeUnMapaRustico) {
    Capas c(Poligonos(), 1, CodigosPoligonos());
    EXPECT_EQ(c.Lee(LeerCapaParcelas, "PARCELA"),
              (std::vector<std::string>{"** PARCELA: 2 registros - 2 tramos.",
                                        "** PARCELA: 2 registros - 2 centroides de parcela."}));
    // Kinds 1 and 4 on a rural map: parcels 55 with the first 7 characters,
    // blocks 44 with the whole reference.
    EXPECT_EQ(Centroides(*c.doc),
              (std::vector<std::string>{
                  "CP 303 10.00,20.00 a5 w4 e55 [0012350AB1234C] [0012350] [] v0 p0 d[ ]",
                  "CP 303 1.50,2.50 a5 w4 e55 [0012350AB1234C] [0012350] [] v0 p0 d[ ]",
              }));
    // A fresh Capas, so the block summaries below see none of the parcel elements.
    Capas m(Poligonos(), 1, CodigosPoligonos());
    EXPECT_EQ(m.Lee(LeerCapaManzanas, "MASA"),
              (std::vector<std::string>{"** MASA: 1 registros - 1 tramos.",
                                        "** MASA: 1 registros - 1 centroides de manzana/polígono."}));
    EXPECT_EQ(Centroides(*m.doc), (std::vector<std::string>{
                                      "CN 303 10.00,20.00 a12 w10 e44 [0012300AB1234C] [0012300AB1234C] []"}));
}

// 4 block records give 5 lines and 4 centroids; a bad reference at record 4 is an ERROR with a
// replacement, and the short one at record 1 is only an ATN.
TEST(CapasPoligonosSHP, ManzanasYPoligonos) {
    Capas c(Poligonos(), 0, CodigosPoligonos());
    EXPECT_EQ(c.Lee(LeerCapaManzanas, "MASA"),
              (std::vector<std::string>{
                  "** MASA: 4 registros - 5 tramos.",
                  "ATN: Registro 1 REFCAT incorrecta 0012300AB12",
                  "ERROR: Registro 4 REFCAT incorrecta 001-200AB1234C. Se carga con 001-2000000000",
                  "** MASA: 4 registros - 4 centroides de manzana/polígono.",
              }));
    // Every block keeps its centroid; one whose replacement is no reference
    // either keeps its style without one.
    EXPECT_EQ(Centroides(*c.doc), (std::vector<std::string>{
                                      "CN 303 1010.00,2020.00 a12 w10 e44 [00123000000000] [00123000000000] []",
                                      "CN 303 1010.00,2020.00 a12 w10 e22 [0012300AB1234C] [00123] [Area: 99]",
                                      "CN 303 1010.00,2020.00 a12 w10 e33 [08019A01200000] [P.12] []",
                                      "CN 303 1010.00,2020.00 a12 w10 e22 [] [00000] []",
                                  }));
    const std::vector<std::string> todos = Resumen(*c.doc);
    // 5 lines plus 4 centroids make 9 elements, and the lines come first.
    ASSERT_EQ(todos.size(), 9u);
    EXPECT_EQ(todos[0], "LN 203 n5");
}

TEST(CapasPoligonosSHP, CodigosQueFaltanONoSirven) {
    struct Caso {
        std::string nombre;
        std::vector<RegCodigo> codigos;
        void (*lector)(ImportacionSHP&, const std::string&);
        std::string capa;
        std::string informe;
    };
    const std::vector<Caso> casos = {
        {"sin LP", {Cod("CP", 303, 3, 1540)}, LeerCapaParcelas, "PARCELA",
         "ERROR: PARCELA: No se encontró el código 'LP' de Límite de Parcela en la lista de códigos.\r\n"
         "ERROR: No se cargan las Parcelas."},
        {"LP curva de nivel", {Cod("LP", 202), Cod("CP", 303, 3, 1540)}, LeerCapaParcelas, "PARCELA",
         "ERROR: PARCELA: El código 'LP' de Límite de Parcela no es de líneas.\r\nERROR: No se cargan las Parcelas."},
        {"sin CP", {Cod("LP", 201)}, LeerCapaParcelas, "PARCELA",
         "ERROR: PARCELA: No se encontró el código 'CP' de Centroide de Parcela MUC en la lista de códigos.\r\n"
         "ERROR: No se cargan las Parcelas."},
        {"CP de manzana", {Cod("LP", 201), Cod("CP", 303, 3, 1550)}, LeerCapaParcelas, "PARCELA",
         "ERROR: PARCELA: El código 'CP' de Centroide de Parcela no es Centroide de Parcela MUC.\r\n"
         "ERROR: No se cargan las Parcelas."},
        {"CP de texto", {Cod("LP", 201), Cod("CP", 301, 3)}, LeerCapaParcelas, "PARCELA",
         "ERROR: PARCELA: El código 'CP' de Centroide de Parcela no es Centroide de Parcela MUC.\r\n"
         "ERROR: No se cargan las Parcelas."},
        {"sin LN", {Cod("CN", 303, 3, 1550)}, LeerCapaManzanas, "MASA",
         "ERROR: MASA: No se encontró el código 'LN' Límite Manzana/Polígono en lista de códigos.\r\n"
         "ERROR: No se cargan Manzanas/Polígonos."},
        {"LN de puntos", {Cod("LN", 101), Cod("CN", 303, 3, 1550)}, LeerCapaManzanas, "MASA",
         "ERROR: MASA: El código 'LN' Límite Manzana/Polígono no es de líneas.\r\n"
         "ERROR: No se cargan Manzanas/Polígonos."},
        {"sin CN", {Cod("LN", 201)}, LeerCapaManzanas, "MASA",
         "ERROR: MASA: No se encontró el código 'CN' Centroide Manzana/Polígono MUC en lista de códigos.\r\n"
         "ERROR: No se cargan Manzanas/Polígonos."},
        {"CN de parcela", {Cod("LN", 201), Cod("CN", 303, 3, 1540)}, LeerCapaManzanas, "MASA",
         "ERROR: MASA: El código 'CN' Centroide de Manzana/Polígono no es Centroide de Manzana/Polígono MUC.\r\n"
         "ERROR: No se cargan Manzanas/Polígonos."},
    };
    // Each case's report is exactly two lines. Joined with CR LF, they must equal the expected
    // text, appear in the importer's status text, and leave the document with no elements.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        Capas c(Poligonos(), 0, k.codigos);
        const std::vector<std::string> informe = c.Lee(k.lector, k.capa);
        // The report file holds the two lines as written.
        std::ostringstream unidas;
        for (std::size_t i = 0; i < informe.size(); ++i) unidas << (i ? "\r\n" : "") << informe[i];
        EXPECT_EQ(unidas.str(), k.informe);
        EXPECT_EQ(c.doc->NumeroElementos(), 0);
        EXPECT_NE(c.imp.TextoEstado().find(k.informe), std::string::npos);
    }
}

TEST(CapasPoligonosSHP, CapaQueFalta) {
    // The reader reports the layer as one ATN line naming the lower-case .shp path in that folder,
    // and nothing else.
    Capas c(Entrega("completa/MAPA.SHP"), 0, CodigosPoligonos());
    EXPECT_EQ(c.Lee(LeerCapaParcelas, "PARCELA"),
              (std::vector<std::string>{"ATN: PARCELA: vacío / no existe / no válido: " + Entrega("completa") +
                                        "/PARCELA.shp"}));
}

TEST(CapasPoligonosSHP, PasosDeLaImportacion) {
    std::vector<RegCodigo> codigos = CodigosPoligonos();
    for (const RegCodigo& k : CodigosSubparcelas()) codigos.push_back(k);
    Capas c(Poligonos(), 0, codigos);
    // Runs every registered reader through ImportarMapas instead of one layer reader through Lee.
    c.imp.Lectores = LectoresRegistradosSHP();
    ASSERT_TRUE(c.imp.ImportarMapas());
    const std::string estado = c.imp.TextoEstado();
    // Steps 5 to 8 in their order.
    std::size_t antes = 0;
    // Each line is searched from the start of the status text and must come after the previous
    // one. antes starts at 0, so the first line may not sit at position 0.
    for (const char* linea : {"** CONSTRU: 12 registros - 11 centroides de subparcela construcción.",
                              "** SUBPARCE: 10 registros - 10 centroides de subparcela cultivo.",
                              "** RUCULTIVO: 4 registros - 3 conectados.",
                              "** PARCELA: 12 registros - 11 centroides de parcela.",
                              "** MASA: 4 registros - 4 centroides de manzana/polígono."}) {
        const std::size_t p = estado.find(linea);
        ASSERT_NE(p, std::string::npos) << linea;
        EXPECT_GT(p, antes) << linea;
        antes = p;
    }
    // Limits plus centroids per layer: PARCELA 15 + 11, MASA 5 + 4, CONSTRU 12 + 11, SUBPARCE 10 +
    // 10, 78 in all.
    EXPECT_EQ(c.doc->NumeroElementos(), 26 + 9 + 12 + 11 + 10 + 10);
}

// The rings of map 1's current records as Shapely reads them: one line per
// ring, in part order, holes included, with its point count; a ring shorter
// than the tolerance left out.
std::vector<std::string> AnillosShapely(const std::string& shp, const std::string& codigo) {
    // The script opens the layer with OGR and keeps features with MAPA 1 and FECHABAJA '99999999'.
    // It loads each one into Shapely through WKB and walks each polygon of a multipolygon, or the
    // one polygon, exterior then holes. It prints the coordinate count of every ring longer than
    // 0.1; Shapely's count includes the closing point.
    const std::string orden =
        "/usr/bin/python3 -c \"\n"
        "import sys\n"
        "from osgeo import ogr\n"
        "from shapely import wkb\n"
        "ds = ogr.Open(sys.argv[1])\n"
        "for f in ds.GetLayer(0):\n"
        "    if f.GetField('MAPA') != 1 or f.GetField('FECHABAJA') != '99999999': continue\n"
        "    g = wkb.loads(bytes(f.GetGeometryRef().ExportToWkb()))\n"
        "    for p in (getattr(g, 'geoms', None) or [g]):\n"
        "        for a in [p.exterior] + list(p.interiors):\n"
        "            if a.length > 0.1: print(len(a.coords))\n"
        "\" '" +
        shp + "'";
    std::vector<std::string> v;
    std::istringstream in(Salida(orden));
    // Each count is prefixed with the code, such as "LP 201", so the lines match Resumen's limit
    // summaries.
    for (std::string l; std::getline(in, l);) v.push_back(codigo + " n" + l);
    return v;
}

TEST(CapasPoligonosSHP, AnillosComoLosLeeShapely) {
    if (!HayGdal() || std::system("/usr/bin/python3 -c 'import shapely' > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "sin python3-gdal o python3-shapely";
    struct Caso {
        void (*lector)(ImportacionSHP&, const std::string&);
        std::string capa, codigo;
        std::size_t anillos;
    };
    // The expected ring counts equal the line counts in each layer's report: 15 for PARCELA, 5 for
    // MASA.
    for (const Caso& k : {Caso{LeerCapaParcelas, "PARCELA", "LP 201", 15}, Caso{LeerCapaManzanas, "MASA", "LN 203", 5}}) {
        SCOPED_TRACE(k.capa);
        Capas c(Poligonos(), 0, CodigosPoligonos());
        c.Lee(k.lector, k.capa);
        const std::vector<std::string> anillos = AnillosShapely(Entrega("poligonos/" + k.capa + ".SHP"), k.codigo);
        EXPECT_EQ(anillos.size(), k.anillos);
        std::vector<std::string> lineas;
        // Only this layer's limit lines are kept, in document order, and compared ring by ring
        // with Shapely's order.
        for (const std::string& t : Resumen(*c.doc))
            if (t.rfind(k.codigo, 0) == 0) lineas.push_back(t);
        EXPECT_EQ(lineas, anillos);
    }
}

// The limit lines of a document: each one's points.
std::vector<std::vector<std::pair<double, double>>> Limites(clDat& d, const std::string& codigo) {
    std::vector<std::vector<std::pair<double, double>>> v;
    for (bool hay = d.PrimerElto(); hay; hay = d.SiguienteElto()) {
        cldGElto& e = d.LeeElto();
        // Only limit lines with the given code are kept; centroids (type 303) are skipped.
        if (e.Codigo() != codigo || e.Tipo() == 303) continue;
        auto& puntos = v.emplace_back();
        double x, y, z;
        // Points are read from the first until LeePunto returns false; Z is dropped.
        e.PrimerPunto();
        while (e.LeePunto(x, y, z)) puntos.emplace_back(x, y);
    }
    return v;
}

// The area a ring encloses, measured from its first point.
double Area(const std::vector<std::pair<double, double>>& a) {
    // Adds the signed areas of the triangles from a[0] to each edge. For the unit square
    // (0,0),(1,0),(1,1),(0,1),(0,0) the terms are 0, 1, 1 and 0, so s = 2 and the area is 1. The
    // closing edge back to a[0] adds nothing, so an open or closed ring gives the same result.
    double s = 0;
    for (std::size_t i = 0; i + 1 < a.size(); ++i)
        s += (a[i].first - a[0].first) * (a[i + 1].second - a[0].second) -
             (a[i + 1].first - a[0].first) * (a[i].second - a[0].second);
    return std::abs(s) / 2;
}

struct CapaPoligonos {
    void (*lector)(ImportacionSHP&, const std::string&);
    std::string capa, codigo;
};

// Each ring-cleaning case runs these three readers, each with its limit code.
const CapaPoligonos CapasDeAnillos[] = {{LeerCapaParcelas, "PARCELA", "LP"},
                                        {LeerCapaManzanas, "MASA", "LN"},
                                        {LeerCapaSubparcelasConstruccion, "CONSTRU", "LI"}};

std::vector<RegCodigo> CodigosDeAnillos() {
    // Holds all the parcel, block and subparcel codes, so each of the three readers finds its own
    // codes.
    std::vector<RegCodigo> v = CodigosPoligonos();
    for (const RegCodigo& k : CodigosSubparcelas()) v.push_back(k);
    return v;
}

// Rings whose point before the closing one lies within the cleaning's
// tolerance of it, on its X or its Y: each is stored closed on its first
// point, with the area of the cleaned ring as Shapely measures it apart from
// the program; the ring that cleans to three points encloses nothing and is
// left, as a ring the cleaning refuses is.
TEST(CapasPoligonosSHP, AnillosQueLaLimpiezaDejaCerrados) {
    // Without Shapely only closure is checked; the areas are skipped.
    const bool shapely = HayGdal() && std::system("/usr/bin/python3 -c 'import shapely' > /dev/null 2>&1") == 0;
    for (const CapaPoligonos& k : CapasDeAnillos) {
        SCOPED_TRACE(k.capa);
        Capas c(Entrega("cierres/MAPA.SHP"), 0, CodigosDeAnillos());
        const std::vector<std::string> informe = c.Lee(k.lector, k.capa);
        ASSERT_FALSE(informe.empty());
        // Each layer of the cierres delivery has 4 records that give 5 lines.
        EXPECT_EQ(informe.front(), "** " + k.capa + ": 4 registros - 5 tramos.");
        const auto anillos = Limites(*c.doc, k.codigo);
        ASSERT_EQ(anillos.size(), 5u);
        for (const auto& a : anillos) {
            // A closed ring that encloses something needs at least three distinct points plus the
            // closing one.
            ASSERT_GE(a.size(), 4u);
            EXPECT_EQ(a.front(), a.back()) << Fijo2(a.front().first) << "," << Fijo2(a.front().second) << " / "
                                           << Fijo2(a.back().first) << "," << Fijo2(a.back().second);
        }
        if (!shapely) continue;
        // The script is given the layer and 1 and prints one area per line, in ring order,
        // compared within 1e-3.
        std::istringstream in(Salida("/usr/bin/python3 " + std::string(QUIMBREL_DATOS_PRUEBA) +
                                     "/../tools/anillos_shp.py '" + Entrega("cierres/" + k.capa + ".SHP") + "' 1"));
        std::vector<double> esperadas;
        for (std::string l; std::getline(in, l);) esperadas.push_back(std::stod(l));
        ASSERT_EQ(esperadas.size(), anillos.size());
        for (std::size_t i = 0; i < anillos.size(); ++i) EXPECT_NEAR(Area(anillos[i]), esperadas[i], 1e-3) << i;
    }
}

// A record whose part starts lie: the part that is wrong is reported and
// left, the record's other rings still load.
TEST(CapasPoligonosSHP, PunterosDePartesMalos) {
    struct Caso {
        std::string que;
        std::uint32_t puntos;  // the record's point count (11: as written)
        std::uint32_t primera, segunda;  // its part starts (0 and 5: as written)
        std::vector<std::string> informe;
        std::vector<std::string> lineas;
    };
    // Works on a copy of the cierres delivery, so each case writes its patched PARCELA.SHP over
    // the copy and the fixture stays untouched.
    CarpetaPrueba dir;
    fs::copy(Entrega("cierres"), dir / "c", fs::copy_options::recursive);
    const std::string ruta = dir / "c/PARCELA.SHP";
    const std::string puntero = "ERROR: PARCELA: Puntero a puntos: ";
    const std::string cola = " en registro 3 de " + ruta;
    const std::vector<Caso> casos = {
        {"sanas", 11, 0, 5, {}, {"LP 201 n5", "LP 201 n5"}},
        {"la segunda más allá del final", 5, 0, 7, {puntero + "7 (-2) Part: 1" + cola}, {"LP 201 n5"}},
        {"la segunda justo tras el final", 5, 0, 5, {puntero + "5 (0) Part: 1" + cola}, {"LP 201 n5"}},
        {"la primera más allá del final", 11, 20, 5, {puntero + "20 (-15) Part: 0" + cola}, {"LP 201 n5"}},
        {"la primera negativa", 11, 0xFFFFFFFFu, 5, {puntero + "-1 (6) Part: 0" + cola}, {"LP 201 n5"}},
    };
    const std::string original = BytesFixture("entregas/cierres/PARCELA.SHP");
    // The start of record 3's content, found through the index file.
    const std::size_t r3 = ContenidoRegistro(BytesFixture("entregas/cierres/PARCELA.SHX"), 3);
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        std::string shp = original;
        // In the shapefile polygon layout, record content holds the part count at 36, the point
        // count at 40 and the part starts from 44 on, all little-endian. In each report, the
        // number in brackets is the part's length: the next start, or the point count for the last
        // part, minus this start. For example 5 - 7 = -2, and 5 - (-1) = 6 when 0xFFFFFFFF is read
        // as -1.
        PonLE(shp, r3 + 40, k.puntos);
        PonLE(shp, r3 + 44, k.primera);
        PonLE(shp, r3 + 48, k.segunda);
        std::ofstream(ruta, std::ios::binary | std::ios::trunc) << shp;
        Capas c(dir / "c/MAPA.SHP", 0, CodigosPoligonos());
        std::vector<std::string> informe;
        for (const std::string& l : c.Lee(LeerCapaParcelas, "PARCELA"))
            if (l.find("Puntero") != std::string::npos) informe.push_back(l);
        EXPECT_EQ(informe, k.informe);
        // Record 3's rings, between the two records before it and the one after.
        std::vector<std::string> lineas;
        for (const std::string& t : Resumen(*c.doc))
            if (t.rfind("LP ", 0) == 0) lineas.push_back(t);
        // The two records before record 3 give two lines and the one after gives one, so record
        // 3's lines are the slice between them.
        ASSERT_EQ(lineas.size(), 3 + k.lineas.size());
        EXPECT_EQ(std::vector<std::string>(lineas.begin() + 2, lineas.end() - 1), k.lineas);
    }
}

}  // namespace

namespace {

// Fits the crop reader to the two-argument reader type that Lee takes, naming the subparcel and
// crop tables.
void LeeCultivo(ImportacionSHP& imp, const std::string& capa) {
    LeerCapaSubparcelasCultivo(imp, capa, "RUSUBPARCELA", "RUCULTIVO");
}

TEST(CapasPoligonosSHP, SubparcelasDeConstruccion) {
    Capas c(Poligonos(), 0, CodigosSubparcelas());
    const std::string cabeza = "ATN: Registro ";
    const std::string ref = " REFCAT: 0012350AB1234C. La ref. de subparcela ";
    // 12 records give 12 lines and 11 centroids; record 12's bad reference leaves it without one.
    // An empty subparcel reference loads as '?', and others that are not valid are reported but
    // kept.
    EXPECT_EQ(c.Lee(LeerCapaSubparcelasConstruccion, "CONSTRU"),
              (std::vector<std::string>{
                  "** CONSTRU: 12 registros - 12 tramos.",
                  cabeza + "1" + ref + "está vacía. (Se carga con '?').",
                  cabeza + "2" + ref + "0 es de cultivo, no es válida para construcción.",
                  cabeza + "3" + ref + "ab es de cultivo, no es válida para construcción.",
                  cabeza + "4" + ref + "AB no es válida para construcción.",
                  cabeza + "7" + ref + "+- no es válida para construcción.",
                  cabeza + "10" + ref + std::string(200, 'V') + " no es válida para construcción.",
                  "ERROR: Registro 12 REFCAT incorrecta 0012350AB12",
                  "** CONSTRU: 12 registros - 11 centroides de subparcela construcción.",
              }));
    // Every centroid but the last shares this prefix; the last one's reference comes from another
    // record.
    const std::string u = "CI 303 1010.00,2020.00 a5 w4 e22 [0012350AB1234C] ";
    EXPECT_EQ(Centroides(*c.doc), (std::vector<std::string>{
                                      u + "[?] [Area: 10]",
                                      u + "[0] []",
                                      u + "[ab] []",
                                      u + "[AB] []",
                                      u + "[_5] []",
                                      u + "[_x] []",
                                      u + "[+-] []",
                                      u + "[II] [Area: 1234]",
                                      u + "[-I+III] []",
                                      u + "[" + std::string(200, 'V') + "] []",
                                      "CI 303 1010.00,2020.00 a5 w4 e33 [08019A00100023] [II] []",
                                  }));
}

TEST(CapasPoligonosSHP, SubparcelasDeCultivoConSusTablas) {
    Capas c(Poligonos(), 0, CodigosSubparcelas());
    const std::string ref = " REFCAT: 0012350AB1234C. La ref. de subparcela ";
    // After the centroids, the report counts the records of the subparcel table and of the crop
    // table that were linked: 5 and 4 records, 4 and 3 linked.
    EXPECT_EQ(c.Lee(LeeCultivo, "SUBPARCE"),
              (std::vector<std::string>{
                  "** SUBPARCE: 10 registros - 10 tramos.",
                  "ATN: Registro 3" + ref + "está vacía. (Se carga con '?').",
                  "ATN: Registro 3" + ref + "? no es válida para cultivo.",
                  "ATN: Registro 4" + ref + "AB no es válida para cultivo.",
                  "ATN: Registro 5" + ref + "abcd no es válida para cultivo.",
                  "ATN: Registro 6" + ref + "o no es válida para cultivo.",
                  "ATN: Registro 8 REFCAT: 0012350AB1234Ñ <> Calculada: ",
                  "ERROR: Registro 8 REFCAT incorrecta . Se carga con 00000000000000",
                  "ATN: Registro 9" + ref + "a\x01 no es válida para cultivo.",
                  "** SUBPARCE: 10 registros - 10 centroides de subparcela cultivo.",
                  "** RUSUBPARCELA: 5 registros - 4 conectados.",
                  "** RUCULTIVO: 4 registros - 3 conectados.",
              }));
    const std::string u = "CV 303 1010.00,2020.00 a12 w10 e22 [0012350AB1234C] ";
    // A linked subparcel adds ", TP, IP, CC" to AtrTextual, and the crop table adds the crop's
    // name after its code. Record 8's invalid reference gives the zero reference and style 44.
    EXPECT_EQ(Centroides(*c.doc), (std::vector<std::string>{
                                      u + "[a] [Area: 120, TP: A, IP: 3, CC: C1 Labor secano, Reg, Vue]",
                                      u + "[0] [, TP: B, IP: 1, CC: ZZ]",
                                      u + "[?] []",
                                      u + "[AB] []",
                                      u + "[abcd] []",
                                      u + "[o] []",
                                      u + "[b] [Area: 7, TP: C, IP: 4, CC: C2 Olivar]",
                                      "CV 303 1010.00,2020.00 a12 w10 e44 [00000000000000] [c] "
                                      "[, TP: E, IP: 6, CC: C1 Labor secano, Reg, Vue]",
                                      u + "[a\x01] []",
                                      u + "[a] []",
                                  }));
}

// The tables a run leaves out: the subparcel table missing, with four of the
// five names, with fewer than five fields or without records; the crop table
// missing or without DENOMINA.
TEST(CapasPoligonosSHP, TablasQueNoSirven) {
    struct Caso {
        std::string nombre;
        std::string subparcelas, cultivos;  // a variant put in place; "-": removed
        bool conSubparcelas, conCultivos;
    };
    const std::vector<Caso> casos = {
        {"sin RUSUBPARCELA", "-", "", false, false},
        {"cuatro nombres", "SIN_SUBPARCELA", "", false, false},
        {"cuatro campos", "CUATRO_CAMPOS", "", false, false},
        {"sin registros", "VACIA", "", false, false},
        {"sin RUCULTIVO", "", "-", true, false},
        {"cultivos sin DENOMINA", "", "CULTIVOS_SIN_DENOMINA", true, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        CarpetaPrueba dir;
        // Each case works on its own copy of the delivery, so the swapped tables never touch the
        // fixture.
        fs::copy(Entrega("poligonos"), dir / "p", fs::copy_options::recursive);
        // "-" deletes the table, an empty name leaves it, and any other name copies that variant
        // from variantes over it.
        auto pon = [&](const std::string& variante, const std::string& tabla) {
            if (variante == "-") fs::remove(dir / ("p/" + tabla + ".DBF"));
            else if (!variante.empty())
                fs::copy_file(dir / ("p/variantes/" + variante + ".DBF"), dir / ("p/" + tabla + ".DBF"),
                              fs::copy_options::overwrite_existing);
        };
        pon(k.subparcelas, "RUSUBPARCELA");
        pon(k.cultivos, "RUCULTIVO");
        Capas c(dir / "p/MAPA.SHP", 0, CodigosSubparcelas());
        const std::vector<std::string> informe = c.Lee(LeeCultivo, "SUBPARCE");
        const std::string todo = [&] {
            std::string t;
            for (const std::string& l : informe) t += l + "\n";
            return t;
        }();
        EXPECT_EQ(todo.find("** RUSUBPARCELA: 5 registros - 4 conectados.") != std::string::npos,
                  k.conSubparcelas);
        EXPECT_EQ(todo.find("** RUCULTIVO:") != std::string::npos, k.conCultivos);
        const std::vector<std::string> centroides = Centroides(*c.doc);
        ASSERT_EQ(centroides.size(), 10u);
        // The first centroid gains the subparcel fields only when the subparcel table can be used.
        // Its crop name never appears here, because neither crop case leaves a usable crop table.
        EXPECT_EQ(centroides[0], "CV 303 1010.00,2020.00 a12 w10 e22 [0012350AB1234C] [a] [Area: 120" +
                                     std::string(k.conSubparcelas ? ", TP: A, IP: 3, CC: C1" : "") + "]");
    }
}

TEST(CapasPoligonosSHP, CodigosDeSubparcelasQueNoSirven) {
    struct Caso {
        std::string nombre;
        std::vector<RegCodigo> codigos;
        void (*lector)(ImportacionSHP&, const std::string&);
        std::string capa, informe;
    };
    const std::string construccion = "\r\nERROR: No se cargan las Subparcelas de Contrucción.";
    const std::string cultivo = "\r\nERROR: No se cargan las Subparcelas de Cultivo.";
    const std::vector<Caso> casos = {
        {"sin LI", {Cod("CI", 303, 3, 1531)}, LeerCapaSubparcelasConstruccion, "CONSTRU",
         "ERROR: CONSTRU: No se encontró el código 'LI' de Límite de Subparcela en la lista de códigos." +
             construccion},
        {"LI curva", {Cod("LI", 202), Cod("CI", 303, 3, 1531)}, LeerCapaSubparcelasConstruccion, "CONSTRU",
         "ERROR: CONSTRU: El código 'LI' de Límite de Subparcela no es de líneas." + construccion},
        {"sin CI", {Cod("LI", 201)}, LeerCapaSubparcelasConstruccion, "CONSTRU",
         "ERROR: CONSTRU: No se encontró el código 'CI' Centroide Subparcela Construcción MUC en lista de códigos." +
             construccion},
        {"CI de cultivo", {Cod("LI", 201), Cod("CI", 303, 3, 1536)}, LeerCapaSubparcelasConstruccion, "CONSTRU",
         "ERROR: CONSTRU: El código 'CI' no es Centroide Subparcela Construcción MUC." + construccion},
        {"sin CV", {Cod("LI", 203)}, LeeCultivo, "SUBPARCE",
         "ERROR: SUBPARCE: No se encontró el código 'CV' Centroide Subparcela Cultivo MUC en lista de códigos." +
             cultivo},
        {"CV de construcción", {Cod("LI", 203), Cod("CV", 303, 3, 1531)}, LeeCultivo, "SUBPARCE",
         "ERROR: SUBPARCE: El código 'CV' no es Centroide Subparcela Cultivo MUC." + cultivo},
    };
    // As with the parcel codes, the report is exactly two lines joined with CR LF, and nothing is
    // loaded.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        Capas c(Poligonos(), 0, k.codigos);
        const std::vector<std::string> informe = c.Lee(k.lector, k.capa);
        std::string unidas;
        for (std::size_t i = 0; i < informe.size(); ++i) unidas += (i ? "\r\n" : "") + informe[i];
        EXPECT_EQ(unidas, k.informe);
        EXPECT_EQ(c.doc->NumeroElementos(), 0);
    }
}

TEST(CapasPoligonosSHP, SubparcelasDeUnMapaRustico) {
    // Kind 4 on a rural map: style 44 for both.
    Capas c(Poligonos(), 1, CodigosSubparcelas());
    c.Lee(LeerCapaSubparcelasConstruccion, "CONSTRU");
    EXPECT_EQ(Centroides(*c.doc),
              (std::vector<std::string>{"CI 303 10.00,20.00 a5 w4 e44 [0012350AB1234C] [II] []"}));
    Capas v(Poligonos(), 1, CodigosSubparcelas());
    v.Lee(LeeCultivo, "SUBPARCE");
    EXPECT_EQ(Centroides(*v.doc),
              (std::vector<std::string>{"CV 303 10.00,20.00 a12 w10 e44 [0012350AB1234C] [a] "
                                        "[, TP: A, IP: 3, CC: C1 Labor secano, Reg, Vue]"}));
}

}  // namespace
