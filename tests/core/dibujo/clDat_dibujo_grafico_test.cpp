// The drawing walker: display modes, the coincident-code rescue, dead and
// broken records, highlight, vertex marks, name-list markers and the pen
// left behind; recorded by a canvas double.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/base/ErrorSistema.h"
#include "tests/support/DocumentoPrueba.h"
#include "tests/support/PantallaPrueba.h"
#include "tests/support/LienzoGrabado.h"


namespace {

constexpr std::int32_t Rojo = 0x0000FF, Verde = 0x00FF00, Azul = 0xFF0000;

// A document with three lines of three codes, each code shown in one set of
// display modes; the third line's own code is hidden on screen but one of
// its coincident codes is shown.
struct Escena {
    DocumentoPrueba d{DocumentoPrueba::EnMemoria{}};
    PantallaPrueba<LienzoGrabado> p{200, 100};
    std::int32_t lineaA = 0, lineaB = 0, lineaC = 0;
    Escena() {
        d.Codigo(CodigoColor("A", 201, Rojo, 0x1100));   // screen, selection 1
        d.Codigo(CodigoColor("B", 201, Verde, 0x2200));  // printer, selection 2
        d.Codigo(CodigoColor("C", 201, Azul, 0x0000));   // nothing
        lineaA = d.AlmacenaLinea("A", {{10, 10}, {60, 10}});
        lineaB = d.AlmacenaLinea("B", {{10, 30}, {60, 30}});
        lineaC = d.AlmacenaLinea("C", {{10, 50}, {60, 50}});
    }
    // Colours of the lines drawn, in order.
    std::vector<std::int32_t> Colores() {
        p.lienzo.Borra();
        d.doc.DibujaGrafico(*p.pluma, 0);
        std::vector<std::int32_t> v;
        for (const auto& g : p.lienzo.De(Grabado::Linea))
            if (v.empty() || v.back() != g.color) v.push_back(g.color);
        return v;
    }
};

using V = std::vector<std::int32_t>;

}  // namespace

TEST(DibujoGrafico, ModosDeVisualizacionYCoincidentes) {
    Escena e;
    struct Caso {
        std::int16_t modo;
        V colores;
    };
    const Caso casos[] = {{4096, {Rojo}},  {8192, {Verde}},        {256, {Rojo}}, {512, {Verde}},
                          {1024, {}},      {0, {Rojo, Verde, Azul}}, {77, {Rojo, Verde, Azul}}};
    for (const Caso& c : casos) {
        e.d.doc.FijaModoVisualizacion(c.modo);
        EXPECT_EQ(e.Colores(), c.colores) << c.modo;
    }
    // The hidden 2D line shows with its own colour when a coincident code is shown.
    AccesoDocumento::Registro(e.d.doc, e.lineaC).Entero2 = AccesoDocumento::Registro(e.d.doc, e.lineaB).CodigoUsado;
    e.d.doc.FijaModoVisualizacion(8192);
    EXPECT_EQ(e.Colores(), (V{Verde, Azul}));
    // Not for a contour line (202) or an out-of-range coincident index.
    AccesoDocumento::Registro(e.d.doc, e.lineaC).Entero2 = 999;
    EXPECT_EQ(e.Colores(), (V{Verde}));
}

TEST(DibujoGrafico, RegistrosMuertosORotosSeSaltan) {
    Escena e;
    e.d.doc.FijaModoVisualizacion(0);
    AccesoDocumento::Registro(e.d.doc, e.lineaA).CodigoUsado = -32767;  // deleted
    // Points past the point table, and a position that is not a number.
    AccesoDocumento::Registro(e.d.doc, e.lineaB).Indice = 1 << 30;
    AccesoDocumento::Registro(e.d.doc, e.lineaC).X0 = std::numeric_limits<double>::quiet_NaN();
    const std::int32_t buena = e.d.AlmacenaLinea("A", {{10, 70}, {60, 70}});
    (void)buena;
    EXPECT_EQ(e.Colores(), (V{Rojo}));
    clDat sinAbrir;
    EXPECT_EQ(ErrorDe([&] { sinAbrir.DibujaGrafico(*e.p.pluma, 0); }).numero, 51500);
}

TEST(DibujoGrafico, ColorDelLlamanteYResaltado) {
    Escena e;
    e.d.doc.FijaModoVisualizacion(0);
    AccesoDocumento::Registro(e.d.doc, e.lineaB).Estado |= EstadoSeleccionado;
    AccesoDocumento::Registro(e.d.doc, e.lineaC).Estado |= EstadoMarcado;
    e.p.lienzo.Borra();
    e.d.doc.DibujaGrafico(*e.p.pluma, 0x808080);
    // Without the selection and marks flags nothing is highlighted.
    for (const auto& g : e.p.lienzo.De(Grabado::Linea)) EXPECT_EQ(g.color, 0x808080);
    AccesoDocumento::Seleccion(e.d.doc, true);
    AccesoDocumento::Marcas(e.d.doc, true);
    e.p.lienzo.Borra();
    e.d.doc.DibujaGrafico(*e.p.pluma, 0x808080);
    const auto v = e.p.lienzo.De(Grabado::Linea);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].color, 0x808080);
    EXPECT_EQ(v[0].grosor, 1);
    // The complement of the white background, one pixel wider.
    EXPECT_EQ(v[1].color, 0x000000);
    EXPECT_EQ(v[1].grosor, 2);
    EXPECT_EQ(v[2].color, 0x000000);
}

TEST(DibujoGrafico, TextoSeleccionadoNegritaOMasGrueso) {
    struct Caso {
        float angulo;
        int grosor;  // stroke width of the text lines
    };
    for (const Caso& c : {Caso{0.0f, 2}, Caso{0.5f, 2}}) {
        DocumentoPrueba d{DocumentoPrueba::EnMemoria{}};
        PantallaPrueba<LienzoGrabado> p(200, 100);
        RegCodigo cod = CodigoColor("T", 301, Rojo);
        cod.TipoLinea = 0;  // the default font: the stroke font here
        d.Codigo(cod);
        const std::int32_t t = d.AlmacenaTexto("T", "AB", 50, 50, 10, c.angulo);
        d.doc.FijaModoVisualizacion(0);
        p.lienzo.Borra();
        d.doc.DibujaGrafico(*p.pluma, 0);
        const auto normal = p.lienzo.De(Grabado::Linea);
        ASSERT_FALSE(normal.empty());
        EXPECT_EQ(normal[0].grosor, 1) << c.angulo;
        AccesoDocumento::Registro(d.doc, t).Estado |= EstadoSeleccionado;
        AccesoDocumento::Seleccion(d.doc, true);
        p.lienzo.Borra();
        d.doc.DibujaGrafico(*p.pluma, 0);
        const auto resaltado = p.lienzo.De(Grabado::Linea);
        ASSERT_FALSE(resaltado.empty());
        EXPECT_EQ(resaltado[0].grosor, c.grosor) << c.angulo;
        EXPECT_EQ(resaltado[0].color, 0);
    }
}

TEST(DibujoGrafico, VerticesPlumaFinalYEdicionDeCodigos) {
    Escena e;
    e.d.doc.FijaModoVisualizacion(4096);
    e.d.doc.FijaDibujarVertices(true);
    e.p.lienzo.Borra();
    e.d.doc.DibujaGrafico(*e.p.pluma, 0);
    // The line, then at each of its two vertices a cross in the complement of
    // the background and a tiny one in the background colour.
    int negras = 0;
    for (const auto& g : e.p.lienzo.De(Grabado::Linea)) negras += g.color == 0x000000;
    EXPECT_GE(negras, 4);
    // The pen is left in the background colour.
    EXPECT_EQ(e.p.pluma->Color(), 0xFFFFFF);
    e.d.doc.FijaDibujarVertices(false);
    e.d.doc.DibujaGrafico(*e.p.pluma, 0);
    EXPECT_EQ(e.p.pluma->FuenteNumero(), 0);
    EXPECT_EQ(e.p.pluma->TipoSimbolo(), 4);
    EXPECT_EQ(e.p.pluma->GrosorTexto(), 1);

    e.p.pluma->FijaTipoLinea(3);
    AccesoDocumento::EdicionCodigos(e.d.doc, true);
    e.p.lienzo.Borra();
    e.d.doc.DibujaGrafico(*e.p.pluma, 0);
    EXPECT_TRUE(e.p.lienzo.llamadas.empty());
    EXPECT_EQ(e.p.pluma->TipoLinea(), 3);
}

TEST(DibujoGrafico, RecintosPrimeroYMarcadoresDeNombres) {
    DocumentoPrueba d{DocumentoPrueba::EnMemoria{1000}};
    PantallaPrueba<LienzoGrabado> p(200, 100);
    d.Codigo(CodigoColor("L", 201, Rojo));
    RegCodigo rec = CodigoColor("R", 401, Verde);
    rec.TipoLinea = 1;  // border shown
    d.Codigo(rec);
    d.AlmacenaLinea("L", {{10, 10}, {90, 90}});
    d.AlmacenaRecinto("R", {{20, 20}, {80, 20}, {80, 80}, {20, 80}, {20, 20}});
    d.doc.FijaModoVisualizacion(0);
    AccesoDocumento::ListaNombres2(d.doc).push_back({"NOMBRE", 0, 12, Azul, 150, 50});
    AccesoDocumento::UsaNombres(d.doc);
    d.doc.DibujaGrafico(*p.pluma, 0);
    // The enclosure's border (complement of the background) comes before the
    // line that precedes it in the table; the marker between them.
    const auto v = p.lienzo.De(Grabado::Linea);
    std::size_t primeraRoja = v.size();
    for (std::size_t i = 0; i < v.size(); ++i)
        if (v[i].color == Rojo) {
            primeraRoja = i;
            break;
        }
    ASSERT_LT(primeraRoja, v.size());
    bool bordeAntes = false;
    for (std::size_t i = 0; i < primeraRoja; ++i) bordeAntes |= v[i].color == 0;
    EXPECT_TRUE(bordeAntes);
    // The marker at a reference scale of 1000: 16.8 world units across,
    // here as many pixels, with its small box in the entry's colour.
    bool azul = false;
    double xMin = 1e9, xMax = -1e9;
    for (std::size_t i = 0; i < primeraRoja; ++i) {
        if (v[i].color == Azul) azul = true;
        if (v[i].x1 >= 140) {
            xMin = std::min({xMin, v[i].x1, v[i].x2});
            xMax = std::max({xMax, v[i].x1, v[i].x2});
        }
    }
    EXPECT_TRUE(azul);
    EXPECT_NEAR(xMax - xMin, 16.8, 1.5);
}

TEST(DibujoGrafico, TransformacionEscalaYMueve) {
    DocumentoPrueba d{DocumentoPrueba::EnMemoria{}};
    PantallaPrueba<LienzoGrabado> p(200, 100);
    RegCodigo s = CodigoColor("S", 101, Rojo);
    s.Simbolo = 4;
    d.Codigo(s);
    d.AlmacenaSimbolo("S", 50, 25, 10);
    d.doc.FijaModoVisualizacion(0);
    const auto anchura = [&] {
        p.lienzo.Borra();
        d.doc.DibujaGrafico(*p.pluma, 0);
        double x1 = 1e9, x2 = -1e9;
        for (const auto& g : p.lienzo.De(Grabado::Linea)) {
            x1 = std::min({x1, g.x1, g.x2});
            x2 = std::max({x2, g.x1, g.x2});
        }
        return std::pair{(x1 + x2) / 2, x2 - x1};
    };
    const auto [centro, ancho] = anchura();
    EXPECT_NEAR(centro, 50, 1);
    ASSERT_TRUE(d.doc.FijaTransformacion(0, 0, 1, 0, 0, 0, 2, 0));
    const auto [centro2, ancho2] = anchura();
    EXPECT_NEAR(centro2, 100, 1);
    EXPECT_NEAR(ancho2, 2 * ancho, 1.5);
}

// The redraw reads the box index it built on its first pass: what an undo
// revives or kills afterwards is drawn, or not, all the same, also a line
// deleted before that index was built.
TEST(DibujoGrafico, LoQueDeshaceElUndoSeDibujaConElIndiceYaHecho) {
    Escena e;
    e.d.doc.FijaModoVisualizacion(0);
    e.d->IniciaDeshacer();
    e.d->PuntoDeshacer();
    const std::int32_t verde = e.d.Linea("B", 201, {{10, 90}, {60, 90}});
    e.d.Linea("A", 201, {{10, 95}, {60, 95}});  // the last live record stays after it
    e.d->PuntoDeshacer();
    ASSERT_TRUE(e.d->IrAElto(verde));
    e.d->BorraElto();
    e.d->PuntoDeshacer();
    const std::int32_t otra = e.d.Linea("A", 201, {{100, 10}, {150, 10}});
    ASSERT_GT(otra, 0);
    auto lineas = [&] { return e.Colores(), e.p.lienzo.De(Grabado::Linea).size(); };
    const std::size_t todas = lineas();  // builds the index: the deleted line is not in it
    double x, y;
    ASSERT_TRUE(e.d->Deshacer(x, y));  // the last line goes
    const std::size_t sinOtra = lineas();
    EXPECT_LT(sinOtra, todas);
    ASSERT_TRUE(e.d->Deshacer(x, y));  // the deleted line comes back
    EXPECT_GT(lineas(), sinOtra);
    const V colores = e.Colores();
    EXPECT_NE(std::find(colores.begin(), colores.end(), Verde), colores.end());
    ASSERT_TRUE(e.d->Rehacer(x, y));
    EXPECT_EQ(lineas(), sinOtra);
}

TEST(DibujoGrafico, RegistrosConNumerosInfinitosSeSaltan) {
    // A position, a box or a point that is infinite either way, or not a
    // number, leaves the line out; the others are drawn.
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    struct Caso {
        const char* campo;
        double valor;
    };
    for (const Caso& c : {Caso{"X0", inf}, {"X0", -inf}, {"Y0", inf}, {"Y0", nan}, {"Simple1", inf},
                          {"Simple2", -inf}, {"Simple1", nan}}) {
        Escena e;
        e.d.doc.FijaModoVisualizacion(0);
        RegElemento& r = AccesoDocumento::Registro(e.d.doc, e.lineaC);
        const std::string campo = c.campo;
        if (campo == "X0") r.X0 = c.valor;
        else if (campo == "Y0") r.Y0 = c.valor;
        else if (campo == "Simple1") r.Simple1 = static_cast<float>(c.valor);
        else r.Simple2 = static_cast<float>(c.valor);
        EXPECT_EQ(e.Colores(), (V{Rojo, Verde})) << c.campo << " " << c.valor;
    }
}
