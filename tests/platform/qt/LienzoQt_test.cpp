// Pictures painted on the Qt canvas with the three raster operations of the
// background image.
#include <gtest/gtest.h>

#include <QImage>
#include <iterator>
#include <random>

#include "platform/qt/ImagenQt.h"
#include "platform/qt/LienzoQt.h"

TEST(LienzoQt, ImagenConOperacionDeTrama) {
    // A two-pixel picture: dark grey, then white.
    QImage q(2, 1, QImage::Format_RGB32);
    q.setPixel(0, 0, qRgb(64, 64, 64));
    q.setPixel(1, 0, qRgb(255, 255, 255));
    const ImagenQt imagen(q);
    struct Caso {
        std::int32_t operacion;
        std::int32_t fondo;
        std::int32_t izquierda, derecha;  // 0x00BBGGRR
    };
    const Caso casos[] = {
        {0xCC0020, 0x0000FF, 0x404040, 0xFFFFFF},  // copy
        {0x8800C6, 0x0000FF, 0x000040, 0x0000FF},  // AND: white lets the surface through
        {0xBB0226, 0x000000, 0xBFBFBF, 0x000000},  // NOT source OR surface
    };
    for (const auto& c : casos) {
        LienzoQt l(2, 1, c.fondo);
        l.Limpiar();
        l.PintaImagenOperacion(imagen, 0, 0, 2, 1, 0, 0, 1, 1, c.operacion);
        EXPECT_EQ(l.ColorPixel(0, 0), c.izquierda) << std::hex << c.operacion;
        EXPECT_EQ(l.ColorPixel(1, 0), c.derecha) << std::hex << c.operacion;
    }
}

// Segments, lines from the current point and dots painted from the shape
// cache give exactly the pixels Qt gives them: seeded random shapes of every
// width, end rule, line style and drawing mode, short and long, well inside
// the picture and across its border, one canvas with the cache and one
// without, compared pixel for pixel; and again once the cache is warm.
TEST(LienzoQt, LaCacheDeFormasPintaLosMismosPixelesQueQt) {
    constexpr int Ancho = 200, Alto = 150;
    LienzoQt conCache(Ancho, Alto, 0xFFFFFF), sinCache(Ancho, Alto, 0xFFFFFF);
    sinCache.UsaCacheFormas(false);
    const int grosores[] = {1, 1, 1, 2, 3, 4, 5, 6, 7, 9, 12, 16, 33, 40};
    for (const unsigned semilla : {3u, 11u, 2026u}) {
        std::mt19937 azar(semilla);
        std::uniform_real_distribution<double> x(-20, Ancho + 20), y(-20, Alto + 20), paso(-12, 12), largo(-300, 300);
        std::uniform_int_distribution<int> grosor(0, std::size(grosores) - 1), figura(0, 9), estilo(0, 6),
            modo(0, 5), color(0, 0xFFFFFF), borde(0, 9);
        for (int vuelta = 0; vuelta < 2; ++vuelta) {
            for (LienzoQt* l : {&conCache, &sinCache}) l->Limpiar();
            std::mt19937 mismo(azar());
            for (int k = 0; k < 3000; ++k) {
                const int g = grosores[grosor(mismo)];
                const int e = estilo(mismo);
                // Mostly the copy mode of a redraw, sometimes XOR or another operation.
                const int m = modo(mismo) == 0 ? (k % 2 ? mdXorPluma : mdMascaraPluma) : mdCopiarPluma;
                const std::int32_t c = color(mismo);
                const int f = figura(mismo);
                double x1 = x(mismo), y1 = y(mismo);
                const bool largoTrazo = f == 9;
                double x2 = x1 + (largoTrazo ? largo(mismo) : paso(mismo));
                double y2 = y1 + (largoTrazo ? largo(mismo) : paso(mismo));
                // Some end on the picture's first or last row or column, as
                // lines clipped to the view do.
                switch (borde(mismo)) {
                case 0: x1 = 0; break;
                case 1: x2 = Ancho - 1; break;
                case 2: y1 = 0; break;
                case 3: y2 = Alto - 1; break;
                case 4: x1 = Ancho - 1, y2 = 0; break;
                default: break;
                }
                for (LienzoQt* l : {&conCache, &sinCache}) {
                    l->FijaGrosor(g);
                    l->FijaEstiloDibujo(e);
                    l->FijaModoDibujo(m);
                    l->FijaColorFrente(c);
                    if (f < 4) {
                        l->Segmento(x1, y1, x2, y2);
                    } else if (f < 8) {
                        l->FijaActual(x1, y1);
                        l->LineaA(x2, y2);
                    } else {
                        l->Punto(x1, y1);
                    }
                }
            }
            ASSERT_TRUE(conCache.Imagen() == sinCache.Imagen()) << "semilla " << semilla << ", vuelta " << vuelta;
        }
    }
}
