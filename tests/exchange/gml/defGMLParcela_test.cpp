// The GML tag scanner: line preparation, comments, prefixes, one-line values,
// attribute texts, UTF-8 values, coordinate pairs and coordinate lists, and
// the line reader's ends and limit.
#include "exchange/gml/defGMLParcela.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/gml/LineasGML.h"
#include "tests/support/ArchivosMemoria.h"

using namespace defGMLParcela;

namespace {

TEST(EscanerGML, QuitaComentarios) {
    struct Caso {
        std::string linea, queda, comentario;
    };
    const std::vector<Caso> casos = {
        {"  <gml:label>23</gml:label>  ", "<gml:label>23</gml:label>", ""},
        {"<!--nota--><gml:label>23</gml:label>", "<gml:label>23</gml:label>", "nota"},
        {"<label>23</label><!--nota-->", "<label>23</label>", "nota"},
        {"<label>2<!--x-->3</label>", "<label>23</label>", "x"},
        {"<!--a--><!--b-->c", "c", "ab"},
        // An empty comment at the start swallows the line.
        {"<!----><label>23</label>", "", ""},
        // A comment that goes on over the next lines: its text stays.
        {"<label>1</label><!--sigue", "<label>1</label>sigue", ""},
        {"", "", ""},
        {"   ", "", ""},
    };
    for (const Caso& c : casos) {
        const auto [queda, comentario] = QuitaComentarios(c.linea);
        EXPECT_EQ(queda, c.queda) << c.linea;
        EXPECT_EQ(comentario, c.comentario) << c.linea;
    }
}

TEST(EscanerGML, QuitaPrefijos) {
    struct Caso {
        std::string linea, esperado;
    };
    const std::vector<Caso> casos = {
        {"<gml:pos>1 2</gml:pos>", "<pos>1 2</pos>"},
        {"  <GML:Pos>1 2</Gml:pos>", "<Pos>1 2</pos>"},
        // Only the first end tag of the namespace loses its prefix.
        {"<gml:pos>1</gml:pos><gml:pos>2</gml:pos>", "<pos>1</pos><gml:pos>2</gml:pos>"},
        {"<cp:label>7</cp:label>", "<label>7</label>"},
        {"<base:localId>X</base:localId>", "<localId>X</localId>"},
        {"<gmd:LocalisedCharacterString locale=\"esp\">P</gmd:LocalisedCharacterString>",
         "<LocalisedCharacterString locale=\"esp\">P</LocalisedCharacterString>"},
        {"<bu-ext2d:Building gml:id=\"B\">", "<Building gml:id=\"B\">"},
        {"<bu-core2d:geometry>", "<geometry>"},
        {"</gml:posList>", "</posList>"},
        {"</cp:CadastralParcel>", "</CadastralParcel>"},
        // Another namespace, attributes and the end tags of other namespaces stay.
        {"<wfs:member>", "<wfs:member>"},
        {"<cp:zoning xlink:href=\"#Z\"></gml:zoning>", "<zoning xlink:href=\"#Z\"></gml:zoning>"},
        {"<", "<"},
        {"", ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(QuitaPrefijos(c.linea), c.esperado) << c.linea;
}

TEST(EscanerGML, PreparaLinea) {
    std::string linea = "\t\t  <gml:posList\tcount=\"2\">1 2 3 4</gml:posList>  ";
    std::string minus;
    PreparaLinea(linea, minus);
    EXPECT_EQ(linea, "<posListcount=\"2\">1 2 3 4</posList>");
    EXPECT_EQ(minus, "<poslistcount=\"2\">1 2 3 4</poslist>");
    linea = "<!--c--> <cp:Label>Á</cp:Label>";
    PreparaLinea(linea, minus);
    EXPECT_EQ(linea, "<Label>Á</Label>");
    EXPECT_EQ(minus, "<label>Á</label>");
}

TEST(EscanerGML, ValorEtiqueta) {
    struct Caso {
        std::string linea, nombre, valor;
    };
    const std::vector<Caso> casos = {
        {"<label>23</label>", "label", "23"},
        {"  <localId>9872023VH5797S</localId> ", "localId", "9872023VH5797S"},
        {"<label></label>", "label", ""},
        // A start tag with attributes gives nothing.
        {"<label lang=\"es\">23</label>", "", ""},
        {"<label>23", "", ""},
        {"label>23</label>", "", ""},
        {"<label>23</label", "", ""},
        {"<a>1</b>", "", ""},
        // Controls become blanks.
        {std::string("<label>a\x01") + "b</label>", "label", "a b"},
    };
    for (const Caso& c : casos) {
        const auto [nombre, valor] = ValorEtiqueta(c.linea);
        EXPECT_EQ(nombre, c.nombre) << c.linea;
        EXPECT_EQ(valor, c.valor) << c.linea;
    }
}

TEST(EscanerGML, TextoTrasEtiqueta) {
    struct Caso {
        std::string linea, etiqueta, esperado;
    };
    const std::vector<Caso> casos = {
        {"<CadastralParcel gml:id=\"ES.SDGC.CP.9872023VH5797S\">", "<cadastralparcel gml:id=",
         "ES.SDGC.CP.9872023VH5797S"},
        {"<Envelope srsName=\"http://x/25830\">", "<envelope srsname=", "http://x/25830"},
        {"<Point gml:id=\"P\" srsName=\"S\">", "<point gml:id=", "P srsName=S"},
        // What follows the tag stays, cleaned.
        {"<Point gml:id=\"P\"></Point>", "<point gml:id=", "PPoint"},
        // A line that does not begin with the tag text is kept whole, cleaned.
        {"<Other a=\"1\">", "<point gml:id=", "<Other a=1"},
        {"", "<point gml:id=", ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(TextoTrasEtiqueta(c.linea, c.etiqueta), c.esperado) << c.linea;
}

TEST(EscanerGML, DecodificaUTF8) {
    struct Caso {
        std::string texto, esperado;
    };
    const std::vector<Caso> casos = {
        {"", ""},
        {"abc", "abc"},
        {"\xC3\xB1", "ñ"},
        {"\xC3\xB1\xC3\xB1", "ññ"},
        {"Ñand\xC3\xBA", "Ñandú"},
        // A Windows-1252 ñ is no sequence: dropped.
        {"a\xF1" "b", "ab"},
        // The euro sign (128 in Windows-1252) stays; a character outside the
        // code page is dropped, and so is a sequence cut short.
        {"\xE2\x82\xAC", "€"},
        {"x\xE2\x86\x92y", "xy"},
        {"x\xE2\x82y", "xy"},
        {"\xF0\x9F\x98\x80", ""},
        // The code page's unassigned 129 stands for U+0081.
        {"\xC2\x81", "\xC2\x81"},
        {"a\nb\rc", "a b c"},
    };
    for (const Caso& c : casos) EXPECT_EQ(DecodificaUTF8(c.texto), c.esperado) << c.texto;
}

TEST(EscanerGML, ParCoordenadas) {
    struct Caso {
        std::string linea;
        double x, y;
    };
    const std::vector<Caso> casos = {
        {"<pos>440020.5 4470020.25</pos>", 440020.5, 4470020.25},
        {"<lowerCorner>-3 7</lowerCorner>", -3, 7},
        {"<pos>12</pos>", 0, 0},
        {"<pos srsDimension=\"2\">1 2</pos>", 0, 0},
    };
    for (const Caso& c : casos) {
        double x = -1, y = -1;
        ParCoordenadas(c.linea, x, y);
        EXPECT_DOUBLE_EQ(x, c.x) << c.linea;
        EXPECT_DOUBLE_EQ(y, c.y) << c.linea;
    }
}

std::vector<PuntoGML> Lista(std::string_view etiqueta, std::string_view coordenadas, double divisor = 21,
                            bool exterior = true) {
    AnillosGML a;
    LeeListaCoordenadas(etiqueta, coordenadas, divisor, exterior, 3, a);
    return a.Puntos();
}

TEST(EscanerGML, ListaDeCoordenadas) {
    auto p = Lista("<posList count=\"4\"", "1 2 3 4 5 6 7 8");
    ASSERT_EQ(p.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(p[i].X, 2.0 * i + 1);
        EXPECT_EQ(p[i].Y, 2.0 * i + 2);
        EXPECT_EQ(p[i].Poligono, 3);
        EXPECT_EQ(p[i].InicioAnillo, i == 0 ? 1 : 0);
    }
    // The count may come before or after other attributes; runs of blanks
    // separate like one.
    p = Lista("<posList count=\"4\" srsDimension=\"2\"", "1  2   3 4 5 6 7 8", 21, false);
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].InicioAnillo, 2);
    EXPECT_EQ(p[3].Y, 8);
    // Without a count, 15 characters are no ring for either divisor.
    EXPECT_TRUE(Lista("<posList", "1 2 3 4 5 6 7 8", 21).empty());
    EXPECT_TRUE(Lista("<posList", "1 2 3 4 5 6 7 8", 14).empty());
    // A count of 1 or less reads nothing.
    EXPECT_TRUE(Lista("<posList count=\"1\"", "1 2").empty());
    EXPECT_TRUE(Lista("", "1 2 3 4").empty());
    // A single pair: its Y stays 0 on the ring's first point.
    p = Lista("<posList count=\"2\"", "1 2");
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].X, 1);
    EXPECT_EQ(p[0].Y, 0);
    // An odd number of numbers: the last is the Y of a new point whose X is 0.
    p = Lista("<posList count=\"2\"", "1 2 3");
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[1].X, 0);
    EXPECT_EQ(p[1].Y, 3);
    // A third coordinate is read pair-wise all the same.
    p = Lista("<posList count=\"2\"", "1 2 9 3 4 9");
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[1].X, 9);
    EXPECT_EQ(p[1].Y, 3);
}

TEST(EscanerGML, ListasQueCrecenSinPerderPuntos) {
    AnillosGML a;
    // Counts too small: the lists grow while the rings are read.
    std::string texto;
    for (int i = 0; i < 500; ++i) texto += std::to_string(i) + " " + std::to_string(-i) + " ";
    texto.pop_back();
    LeeListaCoordenadas("<posList count=\"2\"", texto, 21, true, 1, a);
    LeeListaCoordenadas("<posList count=\"3\"", "7 8 9 10 11 12", 21, false, 2, a);
    const auto p = a.Puntos();
    ASSERT_EQ(p.size(), 503u);
    for (int i = 0; i < 500; ++i) {
        EXPECT_EQ(p[i].X, i);
        EXPECT_EQ(p[i].Y, -i);
    }
    EXPECT_EQ(p[0].InicioAnillo, 1);
    EXPECT_EQ(p[500].InicioAnillo, 2);
    EXPECT_EQ(p[500].X, 7);
    EXPECT_EQ(p[502].Y, 12);
    EXPECT_EQ(p[502].Poligono, 2);
}

TEST(EscanerGML, UnaCuentaEnormeNoDimensionaLasListas) {
    AnillosGML a;
    LeeListaCoordenadas("<posList count=\"2000000000\"", "1 2 3 4", 21, true, 1, a);
    EXPECT_EQ(a.Puntos().size(), 2u);
    EXPECT_LT(a.X.size(), 10u);
    LeeListaCoordenadas("<posList count=\"1e300\"", "5 6 7 8", 21, true, 1, a);
    EXPECT_EQ(a.Puntos().size(), 4u);
    EXPECT_LT(a.X.size(), 20u);
    // A ring of one pair under a large count, then another ring: nothing lost.
    AnillosGML b;
    LeeListaCoordenadas("<posList count=\"50\"", "1 2", 21, true, 1, b);
    LeeListaCoordenadas("<posList count=\"2\"", "3 4 5 6", 21, true, 2, b);
    const auto p = b.Puntos();
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].X, 1);
    EXPECT_EQ(p[1].X, 3);
    EXPECT_EQ(p[2].Y, 6);
}

std::vector<std::string> Lineas(const std::string& contenido) {
    ArchivosDePrueba fs;
    fs->Archivo("/l.txt", contenido);
    auto f = LineasGML::Abre("/l.txt");
    std::vector<std::string> r;
    std::string l;
    while (f->Siguiente(l)) r.push_back(l);
    return r;
}

TEST(EscanerGML, FinesDeLinea) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Lineas(""), V{});
    EXPECT_EQ(Lineas("a"), V{"a"});
    EXPECT_EQ(Lineas("a\nb\n"), (V{"a", "b"}));
    EXPECT_EQ(Lineas("a\r\nb\r\n"), (V{"a", "b"}));
    EXPECT_EQ(Lineas("a\rb\r"), (V{"a", "b"}));
    EXPECT_EQ(Lineas("a\n\nb"), (V{"a", "", "b"}));
    EXPECT_EQ(Lineas("a\r\rb"), (V{"a", "", "b"}));
    EXPECT_EQ(Lineas("a\n\r\nb"), (V{"a", "", "b"}));
    // A CR LF that falls across two pieces of the read is one end.
    const std::string largo(1 << 20, 'x');
    const auto v = Lineas(largo.substr(1) + "\r\nfin");
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].size(), largo.size() - 1);
    EXPECT_EQ(v[1], "fin");
    // Bytes pass as they are (a NUL too).
    EXPECT_EQ(Lineas(std::string("a\0b\xff", 4)), V{std::string("a\0b\xff", 4)});
}

}  // namespace
