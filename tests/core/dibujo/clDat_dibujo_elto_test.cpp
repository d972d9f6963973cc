// One element drawn with its code's symbology on the screen pen, recorded
// by a canvas double; and the screen width rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/base/ErrorSistema.h"
#include "tests/support/CarpetaImagenesPrueba.h"
#include "tests/support/DocumentoPrueba.h"
#include "tests/support/PantallaPrueba.h"
#include "tests/support/LienzoGrabado.h"


namespace {

struct Caso1 {
    DocumentoPrueba d{DocumentoPrueba::EnMemoria{}};
    PantallaPrueba<LienzoGrabado> p{200, 100};
};

// A red cross symbol of size 20 at (100, 50), its code named as given.
void Cruz(Caso1& c, cldGElto& e, const char* nombre) {
    RegCodigo cod = CodigoColor("SIMB", 101, 0x0000FF);
    cod.Simbolo = 4;
    c.d.Codigo(cod);
    e.Tipo(101);
    e.Codigo(nombre);
    e.X0 = 100;
    e.Y0 = 50;
    e.Ancho(20);
}

std::vector<Grabado> Lineas(const LienzoGrabado& l) { return l.De(Grabado::Linea); }

// Picture-row extent of the recorded lines.
void Extension(const std::vector<Grabado>& v, double& x1, double& y1, double& x2, double& y2) {
    x1 = y1 = 1e9;
    x2 = y2 = -1e9;
    for (const auto& g : v) {
        x1 = std::min({x1, g.x1, g.x2});
        x2 = std::max({x2, g.x1, g.x2});
        y1 = std::min({y1, g.y1, g.y2});
        y2 = std::max({y2, g.y1, g.y2});
    }
}

}  // namespace

TEST(DibujoElto, GrosorPantalla) {
    const std::pair<int, int> casos[] = {{-5, 1}, {0, 1}, {2, 1}, {3, 2}, {5, 2}, {6, 3}, {11, 4}, {99, 34}};
    for (auto [ancho, pixeles] : casos) EXPECT_EQ(clDat::GrosorPantalla(ancho), pixeles) << ancho;
}

TEST(DibujoElto, ColorDelArgumento) {
    Caso1 c;
    cldGElto e;
    Cruz(c, e, "simb");
    const std::pair<std::int32_t, std::int32_t> casos[] = {{-1, 0xFFFF00}, {0, 0x0000FF}, {0x00FF00, 0x00FF00}};
    for (auto [arg, color] : casos) {
        c.p.lienzo.Borra();
        c.d.doc.DibujaElto(e, *c.p.pluma, arg);
        const auto v = Lineas(c.p.lienzo);
        ASSERT_FALSE(v.empty());
        for (const auto& g : v) EXPECT_EQ(g.color, color) << arg;
    }
}

TEST(DibujoElto, VisibilidadYCodigo) {
    Caso1 c;
    RegCodigo cod = CodigoColor("SIMB", 101, 0);
    cod.Simbolo = 4;
    c.d.Codigo(cod);
    c.d.Codigo(CodigoColor("OTRO", 201, 0));
    const std::int32_t actual = AccesoDocumento::CodigoActual(c.d.doc);
    struct Caso {
        double x, y;
        const char* codigo;
        std::int16_t tipo;
        bool dibuja;
    };
    const Caso casos[] = {
        {0, 50, "SIMB", 101, true},      // on the window's edge
        {199, 99, "SIMB", 101, true},    // the opposite corner
        {-0.5, 50, "SIMB", 101, false},  // just outside, though the cross would show
        {100, 50, "NADA", 101, false},   // no such code
        {100, 50, "OTRO", 101, false},   // a code of another type
    };
    for (const Caso& k : casos) {
        cldGElto e;
        e.Tipo(k.tipo);
        e.Codigo(k.codigo);
        e.X0 = k.x;
        e.Y0 = k.y;
        e.Ancho(10);
        c.p.lienzo.Borra();
        c.d.doc.DibujaElto(e, *c.p.pluma, 0);
        EXPECT_EQ(!Lineas(c.p.lienzo).empty(), k.dibuja) << k.x << " " << k.codigo;
        EXPECT_EQ(AccesoDocumento::CodigoActual(c.d.doc), actual);
    }
    clDat sinAbrir;
    cldGElto e;
    EXPECT_EQ(ErrorDe([&] { sinAbrir.DibujaElto(e, *c.p.pluma, 0); }).numero, 51500);
}

TEST(DibujoElto, SimboloDeUsuarioYCadenaDeSimbolos) {
    Caso1 c;
    RegCodigo s = CodigoColor("US", 101, 0);
    s.Simbolo = -5;
    c.d.Codigo(s);
    RegCodigo l = CodigoColor("CADENA", 201, 0);
    l.TipoLinea = -3;
    c.d.Codigo(l);
    cldGElto e;
    e.Tipo(101);
    e.Codigo("US");
    e.X0 = 10;
    e.Y0 = 10;
    c.d.doc.DibujaElto(e, *c.p.pluma, 0);
    EXPECT_EQ(c.p.pluma->TipoSimbolo(), -1);
    cldGElto li;
    li.Tipo(201);
    li.Codigo("CADENA");
    li.AñadePunto(10, 10, 0);
    li.AñadePunto(100, 10, 0);
    c.d.doc.DibujaElto(li, *c.p.pluma, 0);
    EXPECT_EQ(c.p.pluma->TipoLinea(), -1);
    EXPECT_EQ(c.p.pluma->TipoSimbolo(), 3);
    // A line without points draws nothing and raises nothing.
    cldGElto vacia;
    vacia.Tipo(201);
    vacia.Codigo("CADENA");
    c.p.lienzo.Borra();
    EXPECT_NO_THROW(c.d.doc.DibujaElto(vacia, *c.p.pluma, 0));
    EXPECT_TRUE(Lineas(c.p.lienzo).empty());
}

TEST(DibujoElto, DecimalesDeCotaSeCorrigen) {
    Caso1 c;
    RegCodigo cod = CodigoColor("COTA", 302, 0);
    cod.Modo = 7;
    c.d.Codigo(cod);
    AccesoDocumento::Modificado(c.d.doc, false);
    cldGElto e;
    e.Tipo(302);
    e.Codigo("COTA");
    e.X0 = 50;
    e.Y0 = 50;
    e.Z0 = 12.3456;
    e.Alto(10);
    e.Ancho(7);
    c.d.doc.DibujaElto(e, *c.p.pluma, 0);
    ASSERT_TRUE(c.d.doc.BuscaCodigo("COTA"));
    EXPECT_EQ(c.d.doc.DatosCodigo().Modo, 2);
    EXPECT_FALSE(AccesoDocumento::EsModificado(c.d.doc));
}

TEST(DibujoElto, AcotacionPorBanderas) {
    // Dimension line from (50, 50) to (150, 50) with the measured points 10
    // below it: extension lines are the only vertical lines reaching y 40.
    struct Caso {
        std::int16_t ajustes;
        bool extension;
        std::int32_t simbolo;
        std::int32_t tipoLinea;
    };
    const Caso casos[] = {{0x3000 | 3, false, 15, 0}, {0x2000 | 3, true, 17, 0}, {0, false, -99, 1}};
    for (const Caso& k : casos) {
        Caso1 c;
        RegCodigo cod = CodigoColor("ACO", 311, 0);
        cod.Estilo = k.ajustes;
        c.d.Codigo(cod);
        cldGElto e;
        e.Tipo(311);
        e.Codigo("ACO");
        e.Rotulo("100.00");
        e.X0 = 100;
        e.Y0 = 55;
        e.Alto(8);
        e.Ancho(6);
        e.AcotX1 = 50;
        e.AcotY1 = 50;
        e.AcotX2 = 150;
        e.AcotY2 = 50;
        e.AcotDist = 10;
        c.d.doc.DibujaElto(e, *c.p.pluma, 0);
        int verticales = 0;
        for (const auto& g : Lineas(c.p.lienzo)) {
            // Picture row of world y 40 is 59.
            if (std::abs(g.x1 - g.x2) < 0.5 && std::max(g.y1, g.y2) >= 58.5 && std::min(g.y1, g.y2) <= 45)
                ++verticales;
        }
        EXPECT_EQ(verticales, k.extension ? 2 : 0) << k.ajustes;
        if (k.simbolo > 0) {
            EXPECT_EQ(c.p.pluma->TipoSimbolo(), k.simbolo);
        }
        EXPECT_EQ(c.p.pluma->TipoLinea(), k.tipoLinea);
    }
}

TEST(DibujoElto, ImagenQueFaltaEsUnCuadrado) {
    Caso1 c;
    c.d.Codigo(CodigoColor("IMG", 111, 0));
    AccesoDocumento::CarpetaImagenes(c.d.doc, "/no/existe/");
    cldGElto e;
    e.Tipo(111);
    e.Codigo("IMG");
    e.Imagen = "foto.jpg";
    e.X0 = 50;
    e.Y0 = 20;
    e.Ancho(40);
    c.d.doc.DibujaElto(e, *c.p.pluma, 0);
    double x1, y1, x2, y2;
    Extension(Lineas(c.p.lienzo), x1, y1, x2, y2);
    // Square of side 40 centred on (70, 40): picture rows 99 - 60 .. 99 - 20.
    EXPECT_NEAR((x1 + x2) / 2, 70, 1.0);
    EXPECT_NEAR((y1 + y2) / 2, 99 - 40, 1.0);
    EXPECT_NEAR(x2 - x1, 40, 2.0);
}

// An image element's name comes from the file: the drawing loads it only
// from inside the image folder, whichever way it is drawn; any other name is
// drawn as the square that stands for a missing picture.
TEST(DibujoElto, ImagenSoloDesdeSuCarpeta) {
    CarpetaImagenesPrueba imagenes;
    std::vector<std::string> nombres = imagenes.Hostiles();
    nombres.push_back("dentro.bmp");
    for (const std::string& nombre : nombres) {
        SCOPED_TRACE(nombre);
        const bool dentro = nombre == "dentro.bmp";
        Caso1 c;
        c.d.Codigo(CodigoColor("IMG", 111, 0));
        AccesoDocumento::CarpetaImagenes(c.d.doc, imagenes.Imagenes());
        cldGElto e;
        CarpetaImagenesPrueba::Elemento(e, nombre, 50, 20);
        EXPECT_EQ(c.d.doc.RutaImagen(nombre), dentro ? imagenes.Dentro() : "");
        // The element as given, then the stored element in the redraw.
        c.d.doc.DibujaElto(e, *c.p.pluma, 0);
        c.d.Almacena(e);
        c.d.doc.DibujaGrafico(*c.p.pluma, 0);
        const std::vector<std::string> esperadas =
            dentro ? std::vector<std::string>{imagenes.Dentro(), imagenes.Dentro()} : std::vector<std::string>{};
        EXPECT_EQ(imagenes.pedidas, esperadas);
        EXPECT_EQ(Lineas(c.p.lienzo).empty(), dentro);
        imagenes.pedidas.clear();
    }
}

TEST(DibujoElto, DestacaEltoDestellaConElDibujo) {
    Caso1 c;
    cldGElto e;
    Cruz(c, e, "SIMB");
    c.d.doc.DestacaElto(e, *c.p.pluma, true);
    // First in the complement of the code's colour, then, after the wait, in its own.
    const auto v = Lineas(c.p.lienzo);
    ASSERT_GE(v.size(), 2u);
    EXPECT_EQ(v.front().color, 0xFFFF00);
    EXPECT_EQ(v.back().color, 0x0000FF);
    EXPECT_DOUBLE_EQ(c.p.sistema->esperado, 0.15);
}
