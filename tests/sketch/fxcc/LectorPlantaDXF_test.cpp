// The floor-plan DXF of a sketch exchange parcel read floor by floor: the
// layer names, the entities and what they become in the floor's graphic
// file, the centroids and dimensions made after the reading, the report.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>

#include "core/base/PaginaCodigos.h"
#include "sketch/SemillaCroquis.h"
#include "tests/support/ArchivosMemoria.h"
#include "tests/sketch/fxcc/PlantaPrueba.h"

using namespace prueba_fxcc;
namespace fs = std::filesystem;

namespace {

// Reference for angles read back: a line drawn upwards on PG-LF gives Pi, and a text at 90 degrees
// gives Pi/2.
constexpr double Pi = 3.14159265358979323846;

// One element of a floor, as read back.
struct Elto {
    std::string codigo;
    std::int16_t tipo = 0;
    double x0 = 0, y0 = 0;
    float angulo = 0;
    std::int16_t alto = 0, ancho = 0;
    // rotulo is filled only for types 301 to 311 (see Elementos); puerta, escalera and atr come
    // from the parts of a label.
    std::string rotulo, puerta, escalera, atr;
    double sp = 0;
    // Points as X, Y, Z triples, in the order LeePunto yields them; a 2D drawing reads Z as 0.
    std::vector<std::array<double, 3>> puntos;
    // Ends of the dimension line and the scale the dimension was drawn at; these stay 0 on
    // elements that are not dimensions.
    double ax1 = 0, ay1 = 0, ax2 = 0, ay2 = 0, escala = 0;
};

// Walks the floor's elements from PrimerElto through SiguienteElto and copies each one, so the
// vector keeps the order in which the file holds them.
std::vector<Elto> Elementos(clDat& d) {
    std::vector<Elto> r;
    for (bool hay = d.PrimerElto(); hay; hay = d.SiguienteElto()) {
        cldGElto& e = d.LeeElto();
        // Only types 301 to 311 are asked for a label; every other element gets an empty rotulo.
        const bool conRotulo = e.Tipo() >= 301 && e.Tipo() <= 311;
        Elto x{e.Codigo(), e.Tipo(), e.X0, e.Y0, e.Angulo, e.Alto(), e.Ancho(), conRotulo ? e.Rotulo() : "",
               e.Puerta, e.Escalera, e.AtrTextual, e.SpCroquis, {}};
        double X, Y, Z;
        // PrimerPunto rewinds the point cursor, and LeePunto then runs until it returns false.
        e.PrimerPunto();
        while (e.LeePunto(X, Y, Z)) x.puntos.push_back({X, Y, Z});
        x.ax1 = e.AcotX1, x.ay1 = e.AcotY1, x.ax2 = e.AcotX2, x.ay2 = e.AcotY2, x.escala = e.Escala;
        r.push_back(x);
    }
    return r;
}

// Opens the floor by its code through the fixture. A non-empty result fails the expectation, and a
// null file gives an empty list so the test carries on.
std::vector<Elto> Lee(PlantaPrueba& t, const std::string& codigo) {
    std::unique_ptr<clDat> d;
    const std::string r = t.Abre(codigo, d);
    EXPECT_EQ(r, "");
    return d ? Elementos(*d) : std::vector<Elto>{};
}

// Each case gives the layer, the floor type, the floor number, the expected code and the expected
// message. On PG, AA gives CI and AU is refused; on PS it is the other way round. A layer of
// another floor, such as PS3-LP on PG, gives neither a code nor a message.
TEST(LectorPlantaDXF, CapasDeCadaPlanta) {
    struct Caso {
        const char* capa;
        const char* tipo;
        int n;
        const char* codigo;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"pg-lp ", "PG", 0, "LP", ""},
        {"PG-LF", "PG", 0, "FS", ""},
        {"PG-AA", "PG", 0, "CI", ""},
        {"PG-AS", "PG", 0, "CS", ""},
        {"PG-TO", "PG", 0, "TX", ""},
        {"PG-CO", "PG", 0, "AF", ""},
        {"PG-AL", "PG", 0, "AL", ""},
        {"PG-TP", "PG", 0, "TP", ""},
        {"PG1-LP", "PG", 0, "", "Capa: PG1-LP: No válida"},
        {"PGLP", "PG", 0, "", "Capa: PGLP: No válida"},
        {"PS3-LP", "PG", 0, "", ""},
        {"XX-LP", "PG", 0, "", "Capa: XX-LP: No válida"},
        {"PG-ZZ", "PG", 0, "", "Capa: PG-ZZ: No válida"},
        {"PG-AU", "PG", 0, "", "Capa: PG-AU: No válida en Planta General"},
        {"PS3-LP", "PS", 1, "", ""},
        {"PG1-LP", "PS", 1, "", ""},
        {"PS3-LP", "PS", 3, "LP", ""},
        {"PS03-LP", "PS", 3, "LP", ""},
        {"PSX-LP", "PS", 3, "", "Capa: PSX-LP: No válida"},
        {"PS123-LP", "PS", 3, "", "Capa: PS123-LP: No válida"},
        {"PS-LP", "PS", 3, "", "Capa: PS-LP: No válida"},
        {"PS12-AU", "PS", 12, "CI", ""},
        {"PS2-AA", "PS", 2, "", "Capa: PS2-AA: No válida en Planta PS2"},
        {"ps02-aa", "PS", 2, "", "Capa: ps02-aa: No válida en Planta PS2"},
        {"", "PG", 0, "", "Capa: : No válida"},
    };
    for (const Caso& c : casos) {
        // Starts as "x", so an empty expected message proves that CapaDePlanta cleared it.
        std::string mensaje = "x";
        EXPECT_EQ(CapaDePlanta(c.capa, c.tipo, static_cast<std::int16_t>(c.n), mensaje), c.codigo) << c.capa;
        EXPECT_EQ(mensaje, c.mensaje) << c.capa << " " << c.tipo << c.n;
    }
}

// PartesRotulo cuts a label at its dots into five parts and upper-cases those after the first.
// Pieces beyond five are dropped ("x"), and an empty piece ends the parts that follow it
// ("v..01").
TEST(LectorPlantaDXF, PartesDeUnRotulo) {
    struct Caso {
        const char* rotulo;
        std::array<std::string, 5> partes;
    };
    const Caso casos[] = {
        {"v.b.01.12345.67890.x", {"v", "B", "01", "12345", "67890"}},
        {"v..01", {"v", "", "", "", ""}},
        {".A", {"_A", "", "", "", ""}},
        {"A. b .c", {"A", "B ", "C", "", ""}},  // trimmed only after the cuts
        {"A.B", {"A", "B", "", "", ""}},
        {"A", {"A", "", "", "", ""}},
        {"", {"", "", "", "", ""}},
        {"A.", {"A", "", "", "", ""}},
    };
    for (const Caso& c : casos) EXPECT_EQ(PartesRotulo(c.rotulo), c.partes) << c.rotulo;
}

// A General floor with every kind of drawing: the sections around the
// entities are skipped, each entity becomes its element.
TEST(LectorPlantaDXF, LaPlantaNuevaConoceLaCarpetaDeImagenes) {
    PlantaPrueba t;
    ASSERT_TRUE(t.imp.AbrirPlanta("GN", "General", 1));
    // The image path of a new floor is the parcel's image folder followed by the name.
    EXPECT_EQ(t.imp.DocPlanta->RutaImagen("A.JPG"), t.imp.PathDatImag + "A.JPG");
}

TEST(LectorPlantaDXF, PlantaGeneralCompleta) {
    PlantaPrueba t;
    DXF f;
    // The HEADER, TABLES and BLOCKS sections come before the entities. The line inside the block
    // must not become an element: the count of 7 below leaves no room for it.
    f.G(0, "SECTION").G(2, "HEADER").G(9, "$ACADVER").G(1, "AC1009").G(0, "ENDSEC");
    f.G(0, "SECTION").G(2, "TABLES").G(0, "TABLE").G(2, "LAYER").G(0, "LAYER").G(2, "PG-LP").G(0, "ENDTAB").G(0, "ENDSEC");
    f.G(0, "SECTION").G(2, "BLOCKS").G(0, "BLOCK").G(8, "PG-LP").G(0, "LINE").G(8, "PG-LP").G(10, 1.0).G(20, 1.0)
        .G(11, 2.0).G(21, 2.0).G(0, "ENDBLK").G(0, "ENDSEC");
    f.Abre();
    f.Linea("PG-LP", 100, 200, 110, 200);
    // The layer name is lower-case with a trailing blank, and it still gives LI.
    f.Polilinea("pg-li ", {{100, 200}, {105, 205}, {110, 200}});
    f.Linea("PG-LF", 103, 201, 103, 209);  // upwards: the symbol turns half a turn
    f.Texto("PG-TO", "PATIO", 104, 203, 90);
    f.Texto("PG-AA", "v.b.01.12345.67890.x", 101, 202);
    // The surface text sits 0.3 from the label and uses a decimal comma; it is read as 12.5 and
    // merged into the label.
    f.Texto("PG-AS", "12,5", 101.3, 202);
    f.Texto("PG-CO", "10.00", 105, 199.5);
    f.Linea("PG-CO", 100, 199, 110, 199);
    f.Cierra();
    t.Escribe(f.texto);
    ASSERT_TRUE(t.Lee()) << ::testing::PrintToString(t.oyente.lineas);
    const std::vector<Elto> e = Lee(t, "GN");
    // Eight entities give seven elements. The surface joins its label, the dimension text and its
    // line become one AF, and a CP centroid is added for the parcel.
    ASSERT_EQ(e.size(), 7u) << ::testing::PrintToString(t.oyente.lineas);
    // The line and the polyline, left open.
    EXPECT_EQ(e[0].codigo, "LP");
    EXPECT_EQ(e[0].puntos, (std::vector<std::array<double, 3>>{{100, 200, 0}, {110, 200, 0}}));
    EXPECT_EQ(e[1].codigo, "LI");
    EXPECT_EQ(e[1].puntos.size(), 3u);
    EXPECT_EQ(e[2].codigo, "FS");
    EXPECT_EQ(e[2].tipo, 101);
    EXPECT_EQ(e[2].x0, 103);
    // The FS line runs from y=201 up to y=209, so the symbol is set at Pi and keeps its x of 103.
    EXPECT_FLOAT_EQ(e[2].angulo, static_cast<float>(Pi));
    EXPECT_EQ(e[2].ancho, 30);
    EXPECT_EQ(e[3].codigo, "TX");
    EXPECT_FLOAT_EQ(e[3].angulo, static_cast<float>(Pi / 2));
    EXPECT_EQ(e[3].alto, 20);
    EXPECT_EQ(e[3].ancho, 16);
    EXPECT_EQ(e[3].rotulo, "PATIO");
    // The label took the surface beside it.
    EXPECT_EQ(e[4].codigo, "CI");
    EXPECT_EQ(e[4].tipo, 303);
    EXPECT_EQ(e[4].sp, 12.5);
    // Parts four and five of the label keep four characters each ("12345" becomes "1234"), and the
    // door part is upper-cased.
    EXPECT_EQ(e[4].rotulo.substr(e[4].rotulo.find('.')), ".B.01.1234.6789");
    EXPECT_EQ(e[4].puerta, "B");
    EXPECT_EQ(e[4].escalera, "01");
    EXPECT_EQ(e[4].atr, "1234.6789");
    EXPECT_EQ(e[4].alto, 25);
    EXPECT_EQ(e[4].ancho, 20);
    // The parcel's centroid, 1 mm up and right at the floor's scale.
    std::unique_ptr<clDat> d;
    ASSERT_EQ(t.Abre("GN", d), "");
    // One millimetre at the reference scale, in drawing units: the scale divided by 1000.
    const double mm = d->EscalaRef() / 1000;
    EXPECT_EQ(e[5].codigo, "CP");
    // The centroid is labelled with the floor code.
    EXPECT_EQ(e[5].rotulo, "GN");
    EXPECT_DOUBLE_EQ(e[5].x0, 101 + mm);
    EXPECT_DOUBLE_EQ(e[5].y0, 202 + mm);
    EXPECT_EQ(e[6].codigo, "AF");
    EXPECT_EQ(e[6].tipo, 311);
    EXPECT_EQ(e[6].rotulo, "10.00");
    // ax1 and ay2 come from the dimension line (100,199)-(110,199), the line nearest its text at
    // (105,199.5).
    EXPECT_EQ(e[6].ax1, 100);
    EXPECT_EQ(e[6].ay2, 199);
    EXPECT_EQ(e[6].escala, d->EscalaRef());
    // The label's point counts; the parcel centroid's does not.
    EXPECT_EQ(t.lector.NumPuntosDXF, 10);
    // The extent line gives the minimum and maximum of the counted points only.
    EXPECT_TRUE(t.oyente.Tiene("    Pts.: 10 XMin=100.00 XMax=110.00 YMin=199.00 YMax=205.00"))
        << ::testing::PrintToString(t.oyente.lineas);
}

}  // namespace

namespace {

// Each piece of drawing between a line on PG-LP (so that the floor has a
// point) and the end gives its report lines, in order, and no other.
TEST(LectorPlantaDXF, LineasDelInforme) {
    struct Caso {
        const char* que;
        std::function<void(DXF&)> dibujo;
        std::vector<std::string> lineas;
        // 15 selects urban rules and 240 rural ones; the distance a dimension text may reach
        // differs between them (see cotas).
        std::int16_t normas = 15;
    };
    // Draws n unit horizontal lines on the layer, at y = 0, 1, ... n-1.
    const auto lineas = [](DXF& f, const std::string& capa, int n) {
        for (int k = 0; k < n; ++k) f.Linea(capa, 0, k, 1, k);
    };
    // Two dimension texts 1.4 and 2 from the middle of their lines.
    const auto cotas = [](DXF& f) {
        f.Texto("PG-CO", "5", 0, 1.4);
        f.Texto("PG-CO", "6", 20, 2);
        f.Linea("PG-CO", -1, 0, 1, 0);
        f.Linea("PG-CO", 19, 0, 21, 0);
    };
    const std::vector<Caso> casos = {
        {"nombre en minúsculas y con blanco", [](DXF& f) { f.G(0, "line").G(8, "PG-LP").G(0, " LINE"); },
         {"ERR: line: Entidad no reconocida.", "ERR: LINE: Entidad no reconocida."}},
        {"texto en blanco", [](DXF& f) { f.G(0, "TEXT").G(8, "PG-TO").G(10, 1.0).G(20, 1.0).G(1, "   "); },
         {"ERR: TEXT: Faltan grupos. Capa: PG-TO"}},
        {"punto sin 20", [](DXF& f) { f.G(0, "POINT").G(8, "PG-LP").G(10, 1.0); },
         {"ERR: POINT: Faltan grupos. Capa: PG-LP"}},
        {"punto", [](DXF& f) { f.G(0, "POINT").G(8, "PG-LP").G(10, 1.0).G(20, 1.0); },
         {"ERR: Capa: PG-LP: Entidad no esperada: POINT"}},
        {"arco e inserción",
         [](DXF& f) {
             f.G(0, "ARC").G(8, "PG-LP").G(10, 1.0).G(20, 1.0).G(40, 1.0).G(50, 0.0).G(51, 90.0);
             f.G(0, "INSERT").G(8, "PG-LP").G(10, 1.0).G(20, 1.0);
         },
         {"ERR: Capa: PG-LP: Entidad no esperada: ARC", "ERR: Capa: PG-LP: Entidad no esperada: INSERT"}},
        {"capa rechazada una vez por tanda",
         [&](DXF& f) {
             // Ten lines on a refused layer give one message. A valid layer in between starts a
             // new run, so the two lines after it give a second message.
             lineas(f, "PG1-LP", 10);
             lineas(f, "PG-LP", 1);
             lineas(f, "PG1-LP", 2);
         },
         {"ERR: Capa: PG1-LP: No válida", "ERR: Capa: PG1-LP: No válida"}},
        {"capas de otras plantas y sin palabra", [&](DXF& f) { lineas(f, "PS1-LP", 1), lineas(f, "PG-AL", 1); }, {}},
        {"AU en la general", [&](DXF& f) { lineas(f, "PG-AU", 1); }, {"ERR: Capa: PG-AU: No válida en Planta General"}},
        {"código que falta", [&](DXF& f) { f.Texto("PG-TN", "X", 0, 0); lineas(f, "PG-TP", 1); }, {}},
        {"entidad y código que no casan",
         [](DXF& f) {
             f.Texto("PG-LP", "X", 0, 0);
             f.Linea("PG-TO", 0, 0, 1, 1);
             f.Polilinea("PG-AS", {{0, 0}, {1, 1}});
         },
         {"ERR: Capa no esperada: PG-LP, con entidad: TEXT", "ERR: Capa no esperada: PG-TO, con entidad: LINE",
          "ERR: Capa no esperada: PG-AS, con entidad: POLYLINE"}},
        {"polilínea corta", [](DXF& f) { f.Polilinea("PG-LS", {{0, 0}}); },
         {"ERR: Código LS. Tipo Línea 2D. No tiene suficientes puntos."}},
        {"vértices sueltos tras SEQEND",
         [](DXF& f) {
             // The three stray vertices right after the polyline give one message. The stray
             // vertex after the LINE gives another, still naming the last polyline's layer.
             f.Polilinea("PG-LS", {{0, 0}, {1, 1}});
             for (int k = 0; k < 3; ++k) f.G(0, "VERTEX").G(10, 1.0).G(20, 1.0);
             f.Linea("PG-LP", 0, 0, 1, 1);
             f.G(0, "VERTEX").G(10, 1.0).G(20, 1.0);
         },
         {"ERR: Capa: PG-LS: Vértice fuera de polilínea.", "ERR: Capa: PG-LS: Vértice fuera de polilínea."}},
        {"coordenadas en el límite",
         [](DXF& f) { f.Linea("PG-LP", 10000000, 0, 10000000.01, -500000.5); },
         {"ERR: Capa: PG-LP: Coord. Ex. en Punto: X = 10000000.01 Y = -500000.50 Z = 0.00"}},
        // Texts that are not numbers read 0.
        {"nan e inf", [](DXF& f) { f.G(0, "LINE").G(8, "PG-LP").G(10, "nan").G(20, "inf").G(11, 1.0).G(21, 1.0); }, {}},
        {"superficie que no es un número", [](DXF& f) { f.Texto("PG-AS", "doce", 1.5, 2.25); },
         {"ERR: Superficie nula en capa: PG-AS Valor: doce X = 1.50 Y = 2.25"}},
        {"etiqueta sin superficie cerca",
         [](DXF& f) { f.Texto("PG-AA", "I", 0, 0); f.Texto("PG-AS", "10", 0.5, 0); },
         {"ERR: Centroide I: No se encontró el valor de superficie"}},
        {"dos etiquetas y una superficie",
         [](DXF& f) {
             // The surface lies 0.3 from each label. It goes to I, the first label, so II reports
             // that it found none.
             f.Texto("PG-AA", "I", 0, 0);
             f.Texto("PG-AA", "II", 0.6, 0);
             f.Texto("PG-AS", "10", 0.3, 0);
         },
         {"ERR: Centroide II: No se encontró el valor de superficie"}},
        {"superficie cero", [](DXF& f) { f.Texto("PG-AA", "I", 1, 2); f.Texto("PG-AS", "0", 1, 2); },
         {"ERR: Centroide I tiene superficie nula. X=1.000, Y=2.000"}},
        {"acotación a 1.4 y a 2 en urbana", cotas,
         {"ERR: Acotación 6: No se encontró la línea de referencia",
          "ERR: Línea de acotación sin rótulo: 19.00,0.00  21.00,0.00"}},
        {"acotación a 1.4 y a 2 en rústica", cotas,
         {}, 240},
        {"referencia no válida", [](DXF& f) { f.Texto("PG-AA", "+-", 1, 2); f.Texto("PG-AS", "10", 1, 2); },
         {"ERR: Referencia +- no válida. X = 1.00 Y = 2.00"}},
    };
    for (const Caso& c : casos) {
        // Rural cases need a rural cadastral reference to go with the 240 rules.
        PlantaPrueba t(c.normas, c.normas == 240 ? "A0000000100001" : "1234567VK4713S");
        t.oyente.lineas.clear();
        DXF f;
        // Every drawing starts with a PG-LP line, so the floor always has a point and is never
        // reported empty.
        f.Abre().Linea("PG-LP", 0, 0, 1, 1);
        c.dibujo(f);
        f.Cierra();
        t.Escribe(f.texto);
        EXPECT_TRUE(t.Lee()) << c.que;
        std::vector<std::string> r;
        for (const std::string& l : t.oyente.lineas)
            if (l.rfind("    Pts.: ", 0) != 0) r.push_back(l);
        EXPECT_EQ(r, c.lineas) << c.que;
    }
}

TEST(LectorPlantaDXF, FinDeLaLectura) {
    struct Caso {
        const char* que;
        std::string dxf;
        int planta;
        bool resultado;
        std::vector<std::string> lineas;  // after AbrirPlanta's
        bool quedaPlanta;
        std::size_t elementos = 0;  // in the floor kept
    };
    // Entity text alone, with no sections, to be pasted after an opening.
    const std::string linea = DXF().Linea("PG-LP", 1, 2, 3, 4).texto;
    // A polyline with two vertices and no SEQEND.
    const std::string polilinea = DXF().G(0, "POLYLINE").G(8, "PG-LP").G(0, "VERTEX").G(10, 1.0).G(20, 1.0)
                                      .G(0, "VERTEX").G(10, 2.0).G(20, 2.0).texto;
    const std::vector<Caso> casos = {
        {"sin EOF", DXF().Abre().texto + linea, 0, true, {"    Pts.: 2 XMin=1.00 XMax=3.00 YMin=2.00 YMax=4.00"}, true, 1},
        {"sin ENTITIES", DXF().G(0, "SECTION").texto + linea, 0, false,
         {"ATN: No se encontraron elementos gráficos en la Planta General"}, false},
        {"significativa vacía", DXF().Abre().Cierra().texto, 3, false,
         {"ERR: No se encontraron elementos gráficos en la Planta PS3"}, true},
        // Its points were counted, but it is not drawn.
        {"polilínea sin SEQEND", DXF().Abre().texto + polilinea + DXF().Cierra().texto, 0, true,
         {"    Pts.: 2 XMin=1.00 XMax=2.00 YMin=1.00 YMax=2.00"}, true},
        {"SEQEND último grupo", DXF().Abre().texto + polilinea + "0\r\nSEQEND\r\n", 0, true,
         {"    Pts.: 2 XMin=1.00 XMax=2.00 YMin=1.00 YMax=2.00"}, true, 1},
        {"texto con 10/20 y 11/21",
         DXF().Abre().G(0, "TEXT").G(8, "PG-TO").G(11, 5.0).G(21, 6.0).G(10, 7.0).G(20, 8.0).G(1, "A").texto, 0, true,
         {"    Pts.: 1 XMin=7.00 XMax=7.00 YMin=8.00 YMax=8.00"}, true, 1},
        {"coordenada 1e400", DXF().Abre().texto + linea + DXF().Linea("PG-LP", 1e300, 0, 0, 0).texto, 0, false,
         {}, true, 1},
        {"binario", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + std::string(64, '\xff'), 0, false,
         {"ATN: No se encontraron elementos gráficos en la Planta General"}, false},
    };
    for (const Caso& c : casos) {
        PlantaPrueba t;
        std::string dxf = c.dxf;
        // The writer prints 1e300 as "1e+300". Replacing it with "1e400" gives a value outside the
        // range of a double, which must end the read with one message.
        const std::size_t e300 = dxf.find("1e+300");
        if (e300 != std::string::npos) dxf.replace(e300, 6, "1e400");
        t.Escribe(dxf);
        EXPECT_EQ(t.Lee(c.planta), c.resultado) << c.que;
        if (e300 == std::string::npos) {
            EXPECT_EQ(t.oyente.lineas, c.lineas) << c.que;
            // Floor 0 is stored as "GN" and floor 3 as "03".
            if (c.quedaPlanta) { EXPECT_EQ(Lee(t, c.planta == 0 ? "GN" : "03").size(), c.elementos) << c.que; }
        } else {
            ASSERT_EQ(t.oyente.lineas.size(), 1u) << c.que;
            EXPECT_EQ(t.oyente.lineas[0].substr(t.oyente.lineas[0].size() - 16), " (LeeArchivoDXF)");
            // What was read before the error stays in the saved floor.
            EXPECT_EQ(Lee(t, "GN").size(), c.elementos);
        }
        const std::string codigo = c.planta == 0 ? "GN" : "03";
        EXPECT_EQ(t.imp.ParcelaActual->BuscaPlanta(codigo), c.quedaPlanta) << c.que;
        const std::string slv = t.imp.RutaParcela + "1234567VK4713S" + codigo + ".slv";
        // The floor's .slv file exists exactly when the floor is kept in the parcel.
        EXPECT_EQ(fs::exists(slv), c.quedaPlanta) << c.que << " " << slv;
        // The floor document is released after every read, whether it succeeded or failed.
        EXPECT_FALSE(t.imp.DocPlanta) << c.que;
    }
}

TEST(LectorPlantaDXF, ArchivoQueNoEstaOPlantaQueNoSeCrea) {
    PlantaPrueba t;
    // A missing file fails with error 53, yet floor GN is already created. The second read then
    // finds it there and reports it as duplicated.
    EXPECT_FALSE(t.Lee());
    EXPECT_EQ(t.oyente.lineas, (std::vector<std::string>{"ERR: 53: No se ha encontrado el archivo: " +
                                                         t.lector.ArchivoDXF + " (LeeArchivoDXF)"}));
    EXPECT_TRUE(t.imp.ParcelaActual->BuscaPlanta("GN"));
    t.oyente.lineas.clear();
    t.Escribe(DXF().Abre().Linea("PG-LP", 0, 0, 1, 1).Cierra().texto);
    EXPECT_FALSE(t.Lee());  // the floor is there already
    EXPECT_EQ(t.oyente.lineas, (std::vector<std::string>{"ERR: Planta GN General llega duplicada. Sólo se carga la primera.",
                                                         "ERR: No se pudo crear la planta GN General"}));
}

// Texts of groups 1 and 8 are DOS 850 whatever the header names; the file
// made by ezdxf (R12, every section) reads whole.
TEST(LectorPlantaDXF, PaginaDOSYArchivoDeEzdxf) {
    PlantaPrueba t;
    DXF f;
    f.G(0, "SECTION").G(2, "HEADER").G(9, "$DWGCODEPAGE").G(3, "ANSI_1252").G(0, "ENDSEC").Abre();
    // Group 1 text written as raw bytes, to be turned into UTF-8 by the reader.
    f.Texto("PG-TO", "Pe\xa4\xa2n", 0, 0).Cierra();
    t.Escribe(f.texto);
    ASSERT_TRUE(t.Lee());
    ASSERT_EQ(Lee(t, "GN").size(), 1u);
    EXPECT_EQ(Lee(t, "GN")[0].rotulo, "Peñón");

    // A second fixture reads a real R12 file that ezdxf writes for floor PS1. The block line and
    // the PS2-LP line are left out, and the AS surface 0.2 from the AU label is merged into it.
    // The dimension text sits 0.5 below its line's midpoint.
    PlantaPrueba e;
    const std::string script = e.dir / "planta.py";
    std::ofstream(script) << R"(import sys, ezdxf
doc = ezdxf.new("R12")
doc.layers.new("PS1-LP")
b = doc.blocks.new(name="B")
b.add_line((0, 0), (9, 9), dxfattribs={"layer": "PS1-LP"})
m = doc.modelspace()
m.add_polyline2d([(0, 0), (10, 0), (10, 8), (0, 8)], dxfattribs={"layer": "PS1-LP"})
m.add_text("B.A", dxfattribs={"layer": "PS1-AU", "insert": (5, 4)})
m.add_text("80", dxfattribs={"layer": "PS1-AS", "insert": (5, 4.2)})
m.add_text("10", dxfattribs={"layer": "PS1-CO", "insert": (5, -0.5)})
m.add_line((0, 0), (10, 0), dxfattribs={"layer": "PS1-CO"})
m.add_line((0, 0), (10, 0), dxfattribs={"layer": "PS2-LP"})
doc.saveas(sys.argv[1])
)";
    // Needs python3 at /usr/bin with ezdxf installed; a non-zero exit fails the test here.
    ASSERT_EQ(std::system(("/usr/bin/python3 '" + script + "' '" + e.lector.ArchivoDXF + "'").c_str()), 0);
    ASSERT_TRUE(e.Lee(1)) << ::testing::PrintToString(e.oyente.lineas);
    const std::vector<Elto> r = Lee(e, "01");
    // Three elements: the open four-point polyline, the label with its surface of 80, and the
    // dimension.
    ASSERT_EQ(r.size(), 3u) << ::testing::PrintToString(e.oyente.lineas);
    EXPECT_EQ(r[0].puntos.size(), 4u);
    EXPECT_EQ(r[1].rotulo, "B.A");
    EXPECT_EQ(r[1].sp, 80);
    EXPECT_EQ(r[2].rotulo, "10");
    EXPECT_EQ(e.oyente.lineas.size(), 1u) << ::testing::PrintToString(e.oyente.lineas);
}

}  // namespace

namespace {

// A value line of 4 MB is read in pieces, never held whole, and what
// follows it is still read. Everything lives in the in-memory file system.
TEST(LectorPlantaDXF, LineaEnormeEnPiezas) {
    // The sketch seed file from the build folder is copied into the in-memory file system, where
    // the import looks for it.
    std::ifstream semilla(std::string(QUIMBREL_BIN) + "/" + NombreSemillaCroquis, std::ios::binary);
    const std::string codigos((std::istreambuf_iterator<char>(semilla)), {});
    ASSERT_FALSE(codigos.empty());
    // Group 999 is a comment; its value line is 4 MiB of 'A' with no break.
    std::string dxf = DXF().Abre().texto + "999\r\n" + std::string(4 << 20, 'A') + "\r\n";
    dxf += DXF().Linea("PG-LP", 0, 0, 1, 1).Cierra().texto;
    SistemaDePrueba sistema;
    sistema->carpetaPrograma = "/bin";
    ArchivosDePrueba memoria;
    memoria->Archivo(std::string("/bin/") + NombreSemillaCroquis, codigos);
    memoria->Archivo("/FXCC/P.DXF", dxf);
    memoria->Carpeta("/DatCrq/28079AU1/Croquis");
    defCroquis::CargaTablasCroquis();
    ImportacionFXCC imp;
    Oyente oyente;
    imp.Oyente(&oyente);
    imp.Normas = 15;
    imp.CopyRight = "Selvatro - Cartografía catastral";
    imp.RutaCroquis = "/DatCrq/28079AU1/Croquis/";
    ParcelaFXCC p;
    p.RefCatastral = "1234567VK4713S";
    imp.Parcelas.push_back(p);
    // The parcel must exist before a floor can be read into it.
    ASSERT_TRUE(imp.CrearParcela(0));
    // Reset so that it measures only the reads made by LeeArchivoDXF.
    memoria->mayorLectura = 0;
    LectorPlantaDXF lector(imp);
    lector.ArchivoDXF = "/FXCC/P.DXF";
    // Set by hand because LeeArchivoDXF is called directly here, not through the fixture.
    imp.TipoPlantaDXF = "PG";
    EXPECT_TRUE(lector.LeeArchivoDXF("GN", "General", 1)) << ::testing::PrintToString(oyente.lineas);
    EXPECT_EQ(lector.NumPuntosDXF, 2);
    // No single read was larger than 64 KiB, even for the 4 MiB line.
    EXPECT_LE(memoria->mayorLectura, 65536u);
}

}  // namespace
