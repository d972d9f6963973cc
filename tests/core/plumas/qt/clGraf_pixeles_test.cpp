// The screen pen drawing on the program's canvas: pixels probed on a QImage.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include "core/base/PaginaCodigos.h"
#include "core/plumas/clGraf.h"
#include "platform/qt/LienzoQt.h"
#include "tests/support/Pruebas.h"

namespace {

constexpr std::int32_t Blanco = 0xFFFFFF;
constexpr std::int32_t Negro = 0;

// A pen on a canvas of ancho x alto pixels whose world is the picture itself:
// world (x, y) is pixel column x, row alto - 1 - y.
struct PlumaEnLienzo {
    SistemaDePrueba sistema;
    std::unique_ptr<clGraf> pluma;
    LienzoQt lienzo;
    PlumaEnLienzo(int ancho, int alto) : lienzo(ancho, alto, Blanco) {
        sistema->carpetaPrograma = QUIMBREL_BIN;
        pluma = std::make_unique<clGraf>();
        const double w = ancho - 1, h = alto - 1;
        pluma->ReInicio(&lienzo, {0, w, w, 0}, {h, h, 0, 0});
        pluma->FijaColor(Negro);
    }
    // Pixel at world (x, y).
    std::int32_t En(int x, int y) const { return lienzo.ColorPixel(x, lienzo.Alto() - 1 - y); }
    int Pintados() const {
        int n = 0;
        for (int y = 0; y < lienzo.Alto(); ++y)
            for (int x = 0; x < lienzo.Ancho(); ++x) n += lienzo.ColorPixel(x, y) != Blanco;
        return n;
    }
};

}  // namespace

TEST(LienzoQt, LineasYOperacionesDeTrama) {
    LienzoQt l(20, 10, Blanco);
    l.FijaColorFrente(0x0000FF);
    l.FijaActual(2, 5);
    l.LineaA(12, 5);
    EXPECT_EQ(l.ColorPixel(2, 5), 0x0000FF);
    EXPECT_EQ(l.ColorPixel(11, 5), 0x0000FF);
    EXPECT_EQ(l.ColorPixel(2, 4), Blanco);
    // XOR twice gives the picture back.
    l.FijaModoDibujo(mdXorPluma);
    l.FijaColorFrente(0xFFFFFF);
    for (int k = 0; k < 2; ++k) {
        l.FijaActual(0, 2);
        l.LineaA(19, 2);
        EXPECT_EQ(l.ColorPixel(5, 2), k == 0 ? Negro : Blanco);
    }
    l.FijaActual(0, 5);
    l.LineaA(19, 5);
    EXPECT_EQ(l.ColorPixel(5, 5), 0xFFFF00);  // red XOR white
    struct Caso { int modo; std::int32_t fondo, pluma, resultado; };
    const Caso casos[] = {
        {mdNegro, 0x123456, 0x00FF00, 0x000000},       {mdBlanco, 0x123456, 0x00FF00, 0xFFFFFF},
        {mdInvertir, 0x123456, 0x00FF00, 0xEDCBA9},    {mdCopiarPluma, 0x123456, 0x00FF00, 0x00FF00},
        {mdNada, 0x123456, 0x00FF00, 0x123456},        {mdUnirPluma, 0x123400, 0x0000FF, 0x1234FF},
        {mdMascaraPluma, 0x1234FF, 0x00FF0F, 0x00340F}, {mdNoCopiarPluma, 0x123456, 0x00FF00, 0xFF00FF},
        {mdXorPluma, 0x0F0F0F, 0xFFFFFF, 0xF0F0F0},    {mdNoXorPluma, 0x0F0F0F, 0xFFFFFF, 0x0F0F0F},
    };
    for (const auto& c : casos) {
        LienzoQt m(4, 4, c.fondo);
        m.FijaModoDibujo(c.modo);
        m.FijaColorFrente(c.pluma);
        m.Punto(1, 1);
        EXPECT_EQ(m.ColorPixel(1, 1), c.resultado) << c.modo;
    }
}

TEST(LienzoQt, CajaRellenaYCirculo) {
    LienzoQt l(30, 30, Blanco);
    l.FijaColorFrente(Negro);
    l.FijaRelleno(erSolido, 0x00FF00);
    l.Caja(5, 5, 15, 15);
    EXPECT_EQ(l.ColorPixel(5, 5), Negro);
    EXPECT_EQ(l.ColorPixel(15, 15), Negro);
    EXPECT_EQ(l.ColorPixel(10, 10), 0x00FF00);
    l.FijaRelleno(erTransparente, 0);
    l.Circulo(22, 22, 5);
    EXPECT_EQ(l.ColorPixel(27, 22), Negro);
    EXPECT_EQ(l.ColorPixel(22, 22), Blanco);
}

TEST(clGrafPixeles, TrazarPintaElSegmentoYSuFinal) {
    PlumaEnLienzo p(101, 51);
    p.pluma->Mover(10, 10);
    p.pluma->Trazar(60, 10);
    for (int x = 10; x <= 60; ++x) EXPECT_EQ(p.En(x, 10), Negro) << x;
    EXPECT_EQ(p.En(61, 10), Blanco);
    EXPECT_EQ(p.En(35, 11), Blanco);
}

TEST(clGrafPixeles, TrazosDeEstiloUno) {
    // Dash 4 mm and gap 2 mm on a 1024-pixel screen: about 15.4 and 7.7 pixels.
    PlumaEnLienzo p(201, 21);
    p.pluma->FijaTipoLinea(1);
    p.pluma->FijaTrazoEnLinea(4);
    p.pluma->FijaEspacioEnLinea(2);
    p.pluma->Mover(0, 10);
    p.pluma->Trazar(200, 10);
    const double d = p.pluma->TrazoPantalla(), g = p.pluma->EspacioPantalla();
    for (int x = 0; x <= 200; ++x) {
        const double f = std::fmod(x, d + g);
        if (f > 1 && f < d - 1) {
            EXPECT_EQ(p.En(x, 10), Negro) << x;
        }
        if (f > d + 1 && f < d + g - 1) {
            EXPECT_EQ(p.En(x, 10), Blanco) << x;
        }
    }
}

TEST(clGrafPixeles, GrosorDeLinea) {
    PlumaEnLienzo p(61, 41);
    p.pluma->FijaGrosorLinea(5);
    p.pluma->Mover(10, 20);
    p.pluma->Trazar(50, 20);
    for (int dy = -2; dy <= 2; ++dy) EXPECT_EQ(p.En(30, 20 + dy), Negro) << dy;
    EXPECT_EQ(p.En(30, 24), Blanco);
}

TEST(clGrafPixeles, TextoDibujaYSinFuenteNada) {
    PlumaEnLienzo p(200, 60);
    p.pluma->FijaAltoTexto(20);
    p.pluma->FijaAnchoTexto(15);
    p.pluma->Texto("Año", 10, 10);
    EXPECT_GT(p.Pintados(), 30);
}

TEST(clGrafPixeles, JuegoDeCaracteres) {
    // The whole character set, one row per 32 codes; with QUIMBREL_PNG set
    // the picture is saved there to be looked at.
    PlumaEnLienzo p(32 * 24 + 20, 8 * 44 + 80);
    p.pluma->FijaAltoTexto(22);
    p.pluma->FijaAnchoTexto(22);
    for (int fila = 0; fila < 8; ++fila) {
        std::string s;
        for (int c = fila * 32; c < fila * 32 + 32; ++c) s += AnsiAUtf8(std::string(1, static_cast<char>(c ? c : 32)));
        p.pluma->Texto(s, 10, p.lienzo.Alto() - 40 - fila * 44);
    }
    // Styles and angles below the character set.
    const double pi = 4 * std::atan(1.0);
    p.pluma->FijaAltoTexto(14);
    p.pluma->FijaAnchoTexto(12);
    for (int estilo = 0; estilo < 8; ++estilo) {
        p.pluma->FijaEstiloFuente(estilo);
        p.pluma->Texto("Año 1998 Ñandú", 10 + (estilo % 4) * 190, 40 - (estilo / 4) * 25);
    }
    p.pluma->FijaEstiloFuente(0);
    p.pluma->FijaAnguloTexto(pi / 6);
    p.pluma->Texto("Girado 30º", 600, 60);
    if (const char* ruta = std::getenv("QUIMBREL_PNG")) p.lienzo.Imagen().save(ruta);
    EXPECT_GT(p.Pintados(), 1000);
}

TEST(clGrafPixeles, ArcosDentroOFueraSegunElSentido) {
    struct Caso { bool antihorario; int filaDentro, filaFuera; };
    for (auto c : {Caso{true, 39, 1}, Caso{false, 1, 39}}) {
        PlumaEnLienzo p(81, 81);
        p.pluma->FijaTipoLinea(4);
        if (c.antihorario) {
            p.pluma->Mover(20, 20);
            for (auto [x, y] : {std::pair{60.0, 20.0}, {60.0, 60.0}, {20.0, 60.0}, {20.0, 20.0}}) p.pluma->Trazar(x, y);
        } else {
            p.pluma->Mover(20, 20);
            for (auto [x, y] : {std::pair{20.0, 60.0}, {60.0, 60.0}, {60.0, 20.0}, {20.0, 20.0}}) p.pluma->Trazar(x, y);
        }
        // The half circle over the bottom side reaches 20 pixels from it, on one side only.
        bool dentro = false, fuera = false;
        for (int y = c.filaDentro - 1; y <= c.filaDentro + 1; ++y) dentro |= p.En(40, y) == Negro;
        for (int y = c.filaFuera - 1; y <= c.filaFuera + 1; ++y) fuera |= p.En(40, y) == Negro;
        EXPECT_TRUE(dentro) << c.antihorario;
        EXPECT_FALSE(fuera) << c.antihorario;
        // No straight side is drawn.
        EXPECT_EQ(p.En(40, 20), Blanco);
    }
}

TEST(clGrafPixeles, XorDosVecesDejaElDibujo) {
    PlumaEnLienzo p(101, 51);
    p.pluma->Mover(10, 10);
    p.pluma->Trazar(90, 40);
    const int antes = p.Pintados();
    p.pluma->FijaModoTrazo(7);
    p.pluma->FijaColor(0xFFFFFF);
    for (int k = 0; k < 2; ++k) {
        p.pluma->Mover(5, 25);
        p.pluma->Trazar(95, 25);
        if (k == 0) {
            EXPECT_EQ(p.En(30, 25), Negro);
            EXPECT_EQ(p.En(95, 25), Negro);
            EXPECT_EQ(p.En(5, 25), Negro);
        }
    }
    EXPECT_EQ(p.Pintados(), antes);
}

TEST(clGrafPixeles, TextoDeTrazosSeVeEnXorYSeBorraAlRepetirlo) {
    // A rubber band or a flash draws a label in XOR mode: it must show, and
    // drawing it again must give the picture back. Plain and bold (a wide pen).
    for (const std::int32_t estilo : {0, 1}) {
        auto escribe = [&](PlumaEnLienzo& p) {
            p.pluma->FijaEstiloFuente(estilo);
            p.pluma->FijaAltoTexto(20);
            p.pluma->FijaAnchoTexto(15);
            p.pluma->Texto("Año 47", 10, 10);
        };
        PlumaEnLienzo copia(200, 60);
        escribe(copia);
        const int pintados = copia.Pintados();
        ASSERT_GT(pintados, 60) << estilo;

        PlumaEnLienzo x(200, 60);
        x.pluma->FijaModoTrazo(7);
        x.pluma->FijaColor(0xFFFFFF);
        escribe(x);
        // Only the points where two strokes of a glyph meet may cancel out.
        EXPECT_GT(x.Pintados(), pintados * 2 / 3) << estilo;
        escribe(x);
        EXPECT_EQ(x.Pintados(), 0) << estilo;
    }
}

TEST(clGrafPixeles, TextosDeUnaPlumaUsadaComoDeUnaNueva) {
    // The pen keeps the glyphs worked out for each size, angle and slant: a
    // text drawn after others of other sizes, angles and styles (and again)
    // gives the same pixels as on a pen that draws nothing else.
    struct Caso {
        double alto, ancho, angulo;
        std::int32_t estilo;
    } casos[] = {{20, 15, 0, 0}, {20, 15, 0.5, 0}, {12, 9, 0, 0}, {20, 15, 0, 2}, {20, 12, 0, 2}, {20, 15, 0.5, 2},
                 {20, 15, -1.2, 3}};
    auto escribe = [](PlumaEnLienzo& p, const Caso& c) {
        p.pluma->FijaAltoTexto(c.alto);
        p.pluma->FijaAnchoTexto(c.ancho);
        p.pluma->FijaAnguloTexto(c.angulo);
        p.pluma->FijaEstiloFuente(c.estilo);
        p.pluma->Texto("Año 47 Ñ", 60, 60);
    };
    PlumaEnLienzo usada(160, 120);
    for (int vuelta = 0; vuelta < 2; ++vuelta)
        for (const Caso& c : casos) {
            PlumaEnLienzo nueva(160, 120);
            escribe(nueva, c);
            usada.lienzo.Limpiar();
            escribe(usada, c);
            EXPECT_EQ(usada.lienzo.Imagen(), nueva.lienzo.Imagen())
                << "alto " << c.alto << " ancho " << c.ancho << " ángulo " << c.angulo << " estilo " << c.estilo;
        }
}

TEST(clGrafPixeles, SetoConCopasALaIzquierda) {
    PlumaEnLienzo p(301, 101);
    p.pluma->FijaTipoLinea(39);
    p.pluma->FijaTrazoEnLinea(10);  // about 38 pixels between crowns
    p.pluma->FijaEspacioEnLinea(6); // crowns of radius about 11.5
    p.pluma->Mover(10, 50);
    p.pluma->Trazar(290, 50);
    for (int x = 10; x <= 290; ++x) EXPECT_EQ(p.En(x, 50), Negro) << x;
    // Crowns around the figure points, mostly off the line.
    int arriba = 0, abajo = 0;
    for (int x = 10; x <= 290; ++x) {
        for (int dy = 3; dy <= 15; ++dy) {
            arriba += p.En(x, 50 + dy) == Negro;
            abajo += p.En(x, 50 - dy) == Negro;
        }
    }
    EXPECT_GT(arriba, 50);
    EXPECT_GT(abajo, 50);
}

TEST(clGrafPixeles, TextosDeTrazosConYSinCacheDeFiguras) {
    // The canvas paints each glyph of a stroke text at once from a cache of
    // figures: the same pixels as stroke by stroke. Seeded texts of every
    // style and justification, at round and odd sizes (round ones put glyph
    // points on half pixels), at angles square and not, at whole and
    // fractional places, some across the border, in copy and XOR modes.
    PlumaEnLienzo conCache(240, 180), sinCache(240, 180);
    sinCache.lienzo.UsaCacheFormas(false);
    std::mt19937 azar(77);
    std::uniform_real_distribution<double> lugar(-20, 260), medida(2, 50), giro(0, 6.3);
    std::uniform_int_distribution<int> entero(0, 1 << 20);
    const char* textos[] = {"T123", "45", "Año 47 Ñ", "MmWw@#", "i.j,l;", "_0_", "AVENIDA DE LA PAZ"};
    const double angulos[] = {0, M_PI / 2, M_PI, 3 * M_PI / 2, M_PI / 4};
    for (int k = 0; k < 1500; ++k) {
        const bool redonda = entero(azar) % 2 == 0;
        const double alto = redonda ? 2 + entero(azar) % 80 / 2.0 : medida(azar);
        const double ancho = redonda ? 2 + entero(azar) % 60 / 2.0 : medida(azar);
        const double angulo = entero(azar) % 3 ? angulos[entero(azar) % std::size(angulos)] : giro(azar);
        const double x = entero(azar) % 2 ? std::floor(lugar(azar)) : lugar(azar);
        const double y = entero(azar) % 2 ? std::floor(lugar(azar)) : lugar(azar);
        const std::int32_t estilo = entero(azar) % 8, justificacion = entero(azar) % 5, color = entero(azar);
        const double grosor = 1 + entero(azar) % 3;
        const std::int32_t modo = k % 10 == 0 ? 7 : 13;
        const std::string texto = textos[entero(azar) % std::size(textos)];
        for (PlumaEnLienzo* p : {&conCache, &sinCache}) {
            p->pluma->FijaModoTrazo(modo);
            p->pluma->FijaColor(color);
            p->pluma->FijaAltoTexto(alto);
            p->pluma->FijaAnchoTexto(ancho);
            p->pluma->FijaAnguloTexto(angulo);
            p->pluma->FijaEstiloFuente(estilo);
            p->pluma->FijaJustificacion(justificacion);
            p->pluma->FijaGrosorTexto(grosor);
            p->pluma->Texto(texto, x, y);
        }
        if (k % 50 == 49) {
            ASSERT_TRUE(conCache.lienzo.Imagen() == sinCache.lienzo.Imagen()) << "hasta el texto " << k;
            for (PlumaEnLienzo* p : {&conCache, &sinCache}) p->lienzo.Limpiar();
        }
    }
}
