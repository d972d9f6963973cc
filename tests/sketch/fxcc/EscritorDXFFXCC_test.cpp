// The floor-plan DXF writer of the exchange folders: layers, the lines of
// each entity, texts placed along the element's angle, refusals, entities
// never left half-written, and a drawing read back by ezdxf and GDAL.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/documento/cldGElto.h"
#include "core/vocabulario/defDat.h"
#include "core/vocabulario/defGraf.h"
#include "sketch/fxcc/EscritorDXFFXCC.h"
#include "tests/sketch/ParcelaAbierta.h"
#include "tests/sketch/ParcelaPrueba.h"
#include "tests/support/Pruebas.h"

namespace {

// Fills a type 301 text element. The angle is given in degrees and stored in radians, so 90
// becomes about 1.5708.
void Rotulo(cldGElto& e, const std::string& texto, double gradosAngulo, std::int32_t alto, std::int32_t ancho,
            double x, double y, const std::string& codigo = "TX") {
    e.Codigo(codigo);
    e.Tipo(301);
    e.Rotulo(texto);
    e.Angulo = static_cast<float>(gradosAngulo * M_PI / 180);
    e.Alto(alto);
    e.Ancho(ancho);
    e.X0 = x;
    e.Y0 = y;
}

// Expected bytes of one DXF TEXT, with CRLF after every value. The rotation group 50 appears only
// when giro is not empty. Horizontal justification (72) is always 1, followed by the alignment
// point and the vertical justification (73).
std::string Texto(const std::string& capa, const std::string& x, const std::string& y, const std::string& alto,
                  const std::string& texto, const std::string& giro, const std::string& px, const std::string& py,
                  const std::string& vertical) {
    std::string t = "  0\r\nTEXT\r\n  8\r\n" + capa + "\r\n 10\r\n" + x + "\r\n 20\r\n" + y + "\r\n 40\r\n" + alto +
                    "\r\n  1\r\n" + texto + "\r\n";
    if (!giro.empty()) t += " 50\r\n" + giro + "\r\n";
    return t + " 72\r\n     1\r\n 11\r\n" + px + "\r\n 21\r\n" + py + "\r\n 73\r\n" + vertical + "\r\n";
}

// Expected bytes of a DXF LINE from (x1, y1) to (x2, y2) on one layer.
std::string Linea(const std::string& capa, const std::string& x1, const std::string& y1, const std::string& x2,
                  const std::string& y2) {
    return "  0\r\nLINE\r\n  8\r\n" + capa + "\r\n 10\r\n" + x1 + "\r\n 20\r\n" + y1 + "\r\n 11\r\n" + x2 +
           "\r\n 21\r\n" + y2 + "\r\n";
}

// What the writer adds for one element.
std::string Escribe(EscritorDXFFXCC& w, const cldGElto& e, const std::string& capa, double factor,
                    std::string* mensaje = nullptr) {
    // The size before the call marks where this element's bytes begin. The call's return value is
    // the message, passed out through mensaje when asked.
    const std::size_t antes = w.Texto().size();
    const std::string m = w.EscribeElementoDXF(e, capa, factor);
    if (mensaje) *mensaje = m;
    return w.Texto().substr(antes);
}

}  // namespace

TEST(CapaFXCC, TablaDeCodigos) {
    const struct {
        const char* codigo;
        std::int16_t n;
        const char* planta;
        bool lineas;
        const char* capa;
    } casos[] = {
        {"CI", 0, "GN", false, "PG-AA"}, {"CI", 2, "01", false, "PS2-AU"}, {" LP ", 1, "GN", false, "PG-LP"},
        {"LI", 12, "-1", false, "PS12-LI"}, {"LS", 1, "00", false, "PS1-LS"}, {"AF", 1, "00", false, "PS1-CO"},
        {"AL", 0, "GN", false, "PG-CO"}, {"AS", 3, "02", false, "PS3-CO"}, {"FP", 0, "GN", false, "PG-LF"},
        {"FS", 1, "00", false, "PS1-LF"}, {"TL", 0, "GN", false, "PG-TL"}, {"TN", 1, "00", false, "PS1-TN"},
        {"TX", 1, "00", false, "PS1-TO"}, {"LC", 1, "00", false, ""}, {"LC", 1, "00", true, "PS1-LC"},
        {"LT", 0, "GN", false, ""}, {"LT", 0, "GN", true, "PG-LT"}, {"ci", 1, "00", true, ""},
        {"XX", 1, "00", true, ""}, {"", 0, "GN", true, ""},
    };
    // CI goes to AA on the general floor (n 0) and to AU on a numbered one. AF, AL and AS share
    // CO; FP and FS share LF; TX goes to TO. Blanks around a code are ignored. Lower case and
    // unknown codes give no layer, and LC and LT get one only when lineas is true.
    EscritorDXFFXCC w;
    for (const auto& c : casos) {
        EXPECT_EQ(CapaFXCC(c.codigo, c.n, c.planta, c.lineas), c.capa) << c.codigo << " " << c.planta;
        // The free function and the writer's method must agree case for case.
        EXPECT_EQ(w.CapaDeCodigo(c.codigo, c.n, c.planta, c.lineas), c.capa);
    }
}

TEST(EscritorDXFFXCC, TextoCentradoSobreSuPunto) {
    const struct {
        double grados;
        std::string x, y, giro;
    } casos[] = {
        {0, "99.40", "50.00", ""},
        {0.3, "99.40", "50.00", ""},  // under half a degree: no turn at all
        {359.8, "99.40", "50.00", "359.80"},
        {90, "100.00", "49.40", "90.00"},
        {-90, "100.00", "50.60", "270.00"},
    };
    // A four-letter text at (100, 50) keeps its alignment point there. Its insertion point is 0.60
    // back along the angle, so 99.40 at 0 degrees and 49.40 in y at 90. -90 is written as 270.00.
    // Under half a degree, no group 50 is written, while 359.8 keeps its turn.
    for (const auto& c : casos) {
        EscritorDXFFXCC w;
        cldGElto e;
        Rotulo(e, "ABCD", c.grados, 25, 20, 100, 50);
        EXPECT_EQ(Escribe(w, e, "PS1-TO", 200),
                  Texto("PS1-TO", c.x, c.y, "0.37", "ABCD", c.giro, "100.00", "50.00", "     1"))
            << c.grados;
    }
}

TEST(EscritorDXFFXCC, CentroideDeCroquisSuperficieYEtiqueta) {
    cldGElto e;
    e.Codigo("CI");
    e.Tipo(303);
    e.Centroide(1415);
    e.Rotulo("_12");
    e.SpCroquis = 84.6;
    e.Alto(20);
    e.Ancho(20);
    e.X0 = 10;
    e.Y0 = 20;
    EscritorDXFFXCC w;
    std::string m = "?";
    // Style 1415 writes two texts at its point. First, the surface rounded to a whole number (84.6
    // gives "85") on the AS layer of the same floor. Then the label, with "_" written as ".", on
    // the given layer with vertical justification 3. An empty message means the element was
    // written.
    EXPECT_EQ(Escribe(w, e, "PG-AA", 100, &m),
              Texto("PG-AS", "9.85", "20.00", "0.15", "85", "", "10.00", "20.00", "     1") +
                  Texto("PG-AA", "9.77", "20.00", "0.15", ".12", "", "10.00", "20.00", "     3"));
    EXPECT_EQ(m, "");
    // No surface is still a text; a label of one "_" is a lone ".".
    e.SpCroquis = 0;
    e.Rotulo("_");
    const std::string t = Escribe(w, e, "PS1-AU", 100);
    EXPECT_NE(t.find("  8\r\nPS1-AS\r\n"), std::string::npos);
    EXPECT_NE(t.find("  1\r\n0\r\n"), std::string::npos);
    EXPECT_NE(t.find("  1\r\n.\r\n"), std::string::npos);
}

TEST(EscritorDXFFXCC, LineasPolilineasYAcotaciones) {
    EscritorDXFFXCC w;
    cldGElto l;
    l.Codigo("LI");
    l.Tipo(201);
    l.AñadePunto(1, 2, 7);
    // A single point writes nothing. Coordinates are not scaled by the factor and keep two
    // decimals: -3.456 becomes -3.46 and 4.004 becomes 4.00.
    EXPECT_EQ(Escribe(w, l, "PS1-LI", 100), "");
    l.AñadePunto(-3.456, 4.004, 7);
    EXPECT_EQ(Escribe(w, l, "PS1-LI", 100),
              "  0\r\nPOLYLINE\r\n  8\r\nPS1-LI\r\n 66\r\n     1\r\n"
              "  0\r\nVERTEX\r\n  8\r\nPS1-LI\r\n 10\r\n1.00\r\n 20\r\n2.00\r\n"
              "  0\r\nVERTEX\r\n  8\r\nPS1-LI\r\n 10\r\n-3.46\r\n 20\r\n4.00\r\n"
              "  0\r\nSEQEND\r\n  8\r\nPS1-LI\r\n");
    // A dimension: its label on the middle of the line, turned as the
    // element (its angle follows the line), then the line.
    cldGElto a;
    a.Codigo("TX");
    a.Tipo(311);
    a.Rotulo("5");
    a.Alto(20);
    a.Ancho(20);
    a.AcotX1 = 0, a.AcotY1 = 0, a.AcotX2 = 0, a.AcotY2 = 10;
    // From (0,0) to (0,10), the label aligns on the middle point (0, 5), turned 90 degrees, with
    // its insertion point at 4.92. The line follows on the same layer.
    EXPECT_EQ(Escribe(w, a, "PS1-TO", 100),
              Texto("PS1-TO", "0.00", "4.92", "0.15", "5", "90.00", "0.00", "5.00", "     3") +
                  Linea("PS1-TO", "0.00", "0.00", "0.00", "10.00"));
}

TEST(EscritorDXFFXCC, SimboloYSituacion) {
    cldGElto s;
    s.Codigo("FP");
    s.Tipo(101);
    s.Ancho(30);
    s.Alto(99);
    s.X0 = 10;
    s.Y0 = 10;
    EscritorDXFFXCC urbana("CL MAYOR 15");
    // Width 30 with factor 100 gives a 0.30 line, drawn downward at angle 0. The urbana writer
    // then puts its situation text on PG-TL below it, sized 22 by 18 in EltoDXF.
    EXPECT_EQ(Escribe(urbana, s, "PG-LF", 100),
              Linea("PG-LF", "10.00", "10.00", "10.00", "9.70") +
                  Texto("PG-TL", "9.26", "9.32", "0.16", "CL MAYOR 15", "", "10.00", "9.32", "     1"));
    EXPECT_EQ(urbana.EltoDXF.Alto(), 22);
    EXPECT_EQ(urbana.EltoDXF.Ancho(), 18);
    EXPECT_EQ(s.Alto(), 99) << "the element itself is not changed";
    // Rústica (no situation), and another symbol: the line alone, turned
    // 90 degrees clockwise from the angle.
    EscritorDXFFXCC rustica;
    EXPECT_EQ(Escribe(rustica, s, "PG-LF", 100), Linea("PG-LF", "10.00", "10.00", "10.00", "9.70"));
    cldGElto fs;
    fs.Codigo("FS");
    fs.Tipo(101);
    fs.Ancho(30);
    fs.Angulo = static_cast<float>(M_PI / 2);
    fs.X0 = 10;
    fs.Y0 = 10;
    // At π/2 the line goes right, to (10.30, 10). FS adds no situation text even on the urbana
    // writer.
    EXPECT_EQ(Escribe(urbana, fs, "PS1-LF", 100), Linea("PS1-LF", "10.00", "10.00", "10.30", "10.00"));
}

TEST(EscritorDXFFXCC, TiposQueNoSeEscriben) {
    EscritorDXFFXCC w;
    cldGElto c;
    c.Codigo("CI");
    c.Tipo(303);
    c.Centroide(1140);
    c.Rotulo("1");
    std::string m;
    // Style 1140, unlike 1415 above, is refused. The message names it through
    // defDat::NombreEstilo, and nothing is appended.
    EXPECT_EQ(Escribe(w, c, "PS1-AU", 100, &m), "");
    EXPECT_EQ(m, "Tipo de centroide no válido: " + defDat::NombreEstilo(1140));
    // Each of these types is refused and named through defGraf::NombreTipoCodigo.
    for (const std::int16_t tipo : {302, 102, 202, 401}) {
        cldGElto e;
        e.Codigo("TX");
        e.Tipo(tipo);
        EXPECT_EQ(Escribe(w, e, "PS1-TO", 100, &m), "");
        EXPECT_EQ(m, "Tipo de elemento no válido: " + defGraf::NombreTipoCodigo(tipo));
    }
}

TEST(EscritorDXFFXCC, NuncaMediaEntidad) {
    EscritorDXFFXCC w;
    // A label with line ends and tabs stays one group.
    cldGElto x;
    // CR, LF and tab each become one blank, and ñ is converted to the ANSI code page. The TEXT
    // keeps its 20 lines, with the label at index 11.
    Rotulo(x, "A\r\n  0\r\nEOF\tñ", 0, 20, 20, 0, 0);
    const std::string t = Escribe(w, x, "PS1-TO", 100);
    const auto l = parcela_prueba::Lineas(t);
    ASSERT_EQ(l.size(), 20u);
    EXPECT_EQ(l[11], "A    0  EOF " + Utf8AAnsi("ñ"));
    // A point that is no number, or an empty label, raises and adds nothing.
    cldGElto p;
    p.Codigo("LI");
    p.Tipo(201);
    p.AñadePunto(0, 0, 0);
    p.AñadePunto(std::numeric_limits<double>::quiet_NaN(), 1, 0);
    const std::size_t antes = w.Texto().size();
    // A NaN point, an infinite position, a NaN dimension end and a TX with no label each throw.
    // The size and "nan" checks after them show nothing partial was appended.
    EXPECT_THROW(w.EscribeElementoDXF(p, "PS1-LI", 100), ErrorSistema);
    cldGElto r;
    Rotulo(r, "1", 0, 20, 20, std::numeric_limits<double>::infinity(), 0);
    EXPECT_THROW(w.EscribeElementoDXF(r, "PS1-TO", 100), ErrorSistema);
    cldGElto a;
    a.Codigo("TX");
    a.Tipo(311);
    a.Rotulo("5");
    a.AcotX2 = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(w.EscribeElementoDXF(a, "PS1-TO", 100), ErrorSistema);
    cldGElto v;
    v.Codigo("TX");
    v.Tipo(301);
    EXPECT_THROW(w.EscribeElementoDXF(v, "PS1-TO", 100), ErrorSistema);
    EXPECT_EQ(w.Texto().size(), antes);
    EXPECT_EQ(w.Texto().find("nan"), std::string::npos);
    // A floor text "TN" with an empty label writes nothing and goes on.
    cldGElto tn;
    tn.Codigo("TN");
    tn.Tipo(301);
    // TN differs from TX here: it returns an empty message instead of throwing.
    EXPECT_EQ(w.EscribeElementoDXF(tn, "PS1-TN", 100), "");
    EXPECT_EQ(w.Texto().size(), antes);
}

TEST(EscritorDXFFXCC, LeidoPorEzdxfYGdal) {
    CarpetaPrueba carpeta;
    EscritorDXFFXCC w("CL MAYOR 15");
    // Abre is called before the first entity, and Cierra returns the whole drawing for the file.
    w.Abre();
    cldGElto l;
    l.Codigo("LP");
    l.Tipo(201);
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {10, 0}, {10, 10}, {0, 0}})
        l.AñadePunto(x, y, 0);
    w.EscribeElementoDXF(l, "PG-LP", 500);
    cldGElto c;
    c.Codigo("CI");
    c.Tipo(303);
    c.Centroide(1415);
    c.Rotulo("_12");
    c.SpCroquis = 84.6;
    c.Alto(20), c.Ancho(16);
    c.X0 = 5, c.Y0 = 4;
    w.EscribeElementoDXF(c, "PG-AA", 500);
    cldGElto s;
    s.Codigo("FP");
    s.Tipo(101);
    s.Ancho(30);
    s.X0 = 1, s.Y0 = 1;
    w.EscribeElementoDXF(s, "PG-LF", 500);
    cldGElto n;
    Rotulo(n, "Ñandú", 12.5, 20, 16, 3, 3);
    w.EscribeElementoDXF(n, "PG-TO", 500);
    const std::string ruta = carpeta / "planta.DXF";
    std::ofstream(ruta, std::ios::binary) << w.Cierra();
    int codigo = 0;
    // The tool must read the file back with no errors or repairs and find one entity on each
    // layer. "Ñandú" must come back intact after the code-page conversion, with its 12.5 degree
    // turn.
    const std::string salida = parcela_prueba::EjecutaHerramienta("dxf_fxcc.py", "'" + ruta + "'", codigo);
    ASSERT_EQ(codigo, 0) << salida;
    // The tool's LF lines are turned into CRLF so parcela_prueba::Lineas splits them as it does
    // writer text.
    EXPECT_EQ(parcela_prueba::Lineas([&] {
                  std::string t;
                  std::istringstream in(salida);
                  for (std::string x; std::getline(in, x);) t += x + "\r\n";
                  return t;
              }()),
              (std::vector<std::string>{
                  "errores=0 arreglos=0",
                  "POLYLINE|PG-LP|0.00,0.00 10.00,0.00 10.00,10.00 0.00,0.00",
                  "TEXT|PG-AS|85|4.40|4.00|0.75|0.00|5.00|4.00|1|1",
                  "TEXT|PG-AA|.12|4.10|4.00|0.75|0.00|5.00|4.00|1|3",
                  "LINE|PG-LF|1.00|1.00|1.00|-0.50",
                  "TEXT|PG-TL|CL MAYOR 15|-2.71|-2.38|0.82|0.00|1.00|-2.38|1|1",
                  "TEXT|PG-TO|Ñandú|1.54|2.68|0.75|12.50|3.00|3.00|1|1",
                  "capas PG-AA=1 PG-AS=1 PG-LF=1 PG-LP=1 PG-TL=1 PG-TO=1",
              }));
}

// Every entity the floor-plan drawing holds, byte for byte as the exchange
// has always received it (the file was written before its entities were
// shared with the DXF export).
TEST(EscritorDXFFXCC, BytesDeCadaEntidadSinCambios) {
    // Each entity kind is written once with distinct values. These include far coordinates on the
    // LT polyline, a 200 degree TN text, a tab and ª in labels, and a dimension along a slanted
    // line.
    EscritorDXFFXCC w("CL MAYOR 15");
    w.Abre();
    cldGElto fp;
    fp.Codigo("FP");
    fp.Tipo(101);
    fp.Ancho(30);
    fp.Angulo = 0.4f;
    fp.X0 = 1, fp.Y0 = 2;
    w.EscribeElementoDXF(fp, "PG-LF", 200);
    cldGElto fs;
    fs.Codigo("FS");
    fs.Tipo(101);
    fs.Ancho(25);
    fs.Angulo = static_cast<float>(M_PI / 2);
    fs.X0 = 3, fs.Y0 = 4;
    w.EscribeElementoDXF(fs, "PS1-LF", 200);
    cldGElto l;
    l.Codigo("LT");
    l.Tipo(203);
    l.AñadePunto(0, 0, 5), l.AñadePunto(12.345, -6.785, 5), l.AñadePunto(1e6, 4e6, 0);
    w.EscribeElementoDXF(l, "PS1-LT", 200);
    cldGElto tx;
    Rotulo(tx, "Añadido\t1", 33.3, 25, 20, 7, 8);
    w.EscribeElementoDXF(tx, "PS1-TO", 200);
    cldGElto tn;
    Rotulo(tn, "Planta 1ª", 200, 30, 24, 9, 10, "TN");
    w.EscribeElementoDXF(tn, "PS1-TN", 200);
    cldGElto c;
    c.Codigo("CI");
    c.Tipo(303);
    c.Centroide(1415);
    c.Rotulo("_7.A.2");
    c.SpCroquis = 120.5;
    c.Alto(20), c.Ancho(16);
    c.Angulo = 1.0f;
    c.X0 = 11, c.Y0 = 12;
    w.EscribeElementoDXF(c, "PS1-AU", 200);
    cldGElto a;
    a.Codigo("AF");
    a.Tipo(311);
    a.Rotulo("4,25");
    a.Alto(20), a.Ancho(20);
    a.AcotX1 = 1, a.AcotY1 = 1, a.AcotX2 = 4, a.AcotY2 = 5;
    w.EscribeElementoDXF(a, "PS1-CO", 200);
    // What the General-floor export writes with the same pieces.
    cldGElto gn;
    gn.Codigo("CI");
    gn.Tipo(303);
    gn.Alto(20), gn.Ancho(16);
    gn.AñadePunto(5, 5, 0);
    gn.X0 = 5, gn.Y0 = 5;
    // Toma, EscribeSuperficieDXF and EscribeContornoDXF are called in this order before Cierra.
    w.Toma(gn, "PG-AA");
    w.EscribeSuperficieDXF(200, 1234.5);
    w.EscribeContornoDXF("PG-LP");
    const std::string escrito = w.Cierra();
    const std::string golden = std::string(QUIMBREL_DATOS_PRUEBA) + "/fxcc/planta_entidades.dxf";
    if (std::getenv("QUIMBREL_ESCRIBE_DORADOS")) std::ofstream(golden, std::ios::binary) << escrito;
    std::ifstream f(golden, std::ios::binary);
    const std::string esperado{std::istreambuf_iterator<char>(f), {}};
    // Guards against comparing with a missing or empty golden file, which would otherwise read as
    // an empty expectation.
    ASSERT_FALSE(esperado.empty());
    EXPECT_EQ(escrito, esperado);
}
