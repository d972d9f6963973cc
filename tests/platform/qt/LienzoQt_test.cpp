// Pictures painted on the Qt canvas with the three raster operations of the
// background image.
#include <gtest/gtest.h>

#include <QImage>
#include <iterator>
#include <vector>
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

// Every short thin segment, at each pair of end offsets up to a little past
// the length the canvas keeps in its compact form for thin lines, with either
// end rule, painted from the cache gives exactly Qt's pixels: the segments
// are laid out in cells of their own, a colour each, and painted twice, so
// that the second time comes from the kept form.
TEST(LienzoQt, CadaSegmentoFinoCortoPintaLosMismosPixelesQueQt) {
    constexpr int Lado = 66, Celda = 2 * Lado + 3, Columnas = 10, Filas = 5;
    LienzoQt conCache(Columnas * Celda, Filas * Celda, 0xFFFFFF), sinCache(Columnas * Celda, Filas * Celda, 0xFFFFFF);
    sinCache.UsaCacheFormas(false);
    for (LienzoQt* l : {&conCache, &sinCache}) l->FijaGrosor(1);
    int celda = 0, comparados = 0;
    const auto compara = [&] {
        ++comparados;
        EXPECT_TRUE(conCache.Imagen() == sinCache.Imagen()) << "hasta el segmento " << celda;
        for (LienzoQt* l : {&conCache, &sinCache}) l->Limpiar();
    };
    for (int vuelta = 0; vuelta < 2; ++vuelta)
        for (int dy = -Lado; dy <= Lado; ++dy)
            for (int dx = -Lado; dx <= Lado; ++dx)
                for (const bool extremos : {false, true}) {
                    const int c = celda % (Columnas * Filas);
                    const int x = (c % Columnas) * Celda + Lado + 1, y = (c / Columnas) * Celda + Lado + 1;
                    for (LienzoQt* l : {&conCache, &sinCache}) {
                        l->FijaColorFrente(0x10203 * (celda % 97 + 1));
                        if (extremos) {
                            l->Segmento(x, y, x + dx, y + dy);
                        } else {
                            l->FijaActual(x, y);
                            l->LineaA(x + dx, y + dy);
                        }
                    }
                    if (++celda % (Columnas * Filas) == 0) compara();
                }
    compara();
    EXPECT_GT(comparados, 700);
}

// A figure (the strokes of a glyph) painted at once gives exactly the pixels
// of its segments painted one by one by Qt: seeded random figures of every
// width, line style and drawing mode, many drawn again from the cache, some
// across the picture's border, and more different figures than the cache
// holds, so that it is emptied on the way. Where the canvas declines a
// figure, nothing is painted and the segments are drawn one by one. With
// marcadas, each figure comes with a mark, as the pen's glyphs do: the same
// mark for the same segments (at any width), a new one for a new figure.
namespace {

void CompruebaFiguras(bool marcadas) {
    constexpr int Ancho = 220, Alto = 160;
    LienzoQt conCache(Ancho, Alto, 0xFFFFFF), sinCache(Ancho, Alto, 0xFFFFFF);
    sinCache.UsaCacheFormas(false);
    const int grosores[] = {1, 1, 1, 1, 2, 3, 5, 8, 33};
    std::mt19937 azar(4242);
    std::uniform_int_distribution<int> lado(-14, 14), cuantos(1, 24), grosor(0, std::size(grosores) - 1),
        estilo(0, 6), modo(0, 7), color(0, 0xFFFFFF), repetida(0, 2), x(-30, Ancho + 30), y(-30, Alto + 30);
    // A few figures drawn again and again (glyphs), and a new one at other times.
    std::vector<std::vector<std::int16_t>> repetidas(40);
    const auto nueva = [&] {
        std::vector<std::int16_t> d;
        const int n = cuantos(azar);
        int px = lado(azar), py = lado(azar);
        for (int k = 0; k < n; ++k) {
            const int qx = lado(azar), qy = lado(azar);
            // Mostly a stroke from the last point, as a glyph goes.
            if (k % 3 == 2) px = lado(azar), py = lado(azar);
            d.insert(d.end(), {static_cast<std::int16_t>(px), static_cast<std::int16_t>(py),
                               static_cast<std::int16_t>(qx), static_cast<std::int16_t>(qy)});
            px = qx, py = qy;
        }
        return d;
    };
    for (auto& d : repetidas) d = nueva();
    int pintadas = 0, declinadas = 0;
    for (int k = 0; k < 45000; ++k) {
        const bool deLasRepetidas = repetida(azar) == 0;
        const std::vector<std::int16_t> d = deLasRepetidas ? repetidas[k % repetidas.size()] : nueva();
        const std::uint64_t marca =
            deLasRepetidas ? k % repetidas.size() + 1 : static_cast<std::uint64_t>(k) + repetidas.size() + 1;
        const int n = static_cast<int>(d.size() / 4);
        const int g = grosores[grosor(azar)], e = estilo(azar) == 0 ? 1 : 0, c = color(azar);
        const int m = modo(azar) == 0 ? (k % 2 ? mdXorPluma : mdUnirPluma) : mdCopiarPluma;
        // Mostly well inside the picture, sometimes across its border.
        const bool borde = k % 4 == 0;
        const int ox = borde ? x(azar) : 40 + x(azar) % (Ancho - 80), oy = borde ? y(azar) : 40 + y(azar) % (Alto - 80);
        for (LienzoQt* l : {&conCache, &sinCache}) {
            l->FijaGrosor(g);
            l->FijaEstiloDibujo(e);
            l->FijaModoDibujo(m);
            l->FijaColorFrente(c);
        }
        const QImage antes = k % 97 == 0 ? conCache.Imagen().copy() : QImage();
        const bool pintada =
            marcadas ? conCache.PintaFiguraMarcada(ox, oy, d.data(), n, marca) : conCache.PintaFigura(ox, oy, d.data(), n);
        if (pintada) {
            ++pintadas;
            ASSERT_EQ(m, mdCopiarPluma) << "figura " << k;
            EXPECT_EQ(conCache.ActualX(), ox + d[4 * n - 2]);
            EXPECT_EQ(conCache.ActualY(), oy + d[4 * n - 1]);
        } else {
            ++declinadas;
            if (!antes.isNull()) {
                ASSERT_TRUE(conCache.Imagen() == antes) << "figura " << k;
            }
            for (int i = 0; i < n; ++i)
                conCache.Segmento(ox + d[4 * i], oy + d[4 * i + 1], ox + d[4 * i + 2], oy + d[4 * i + 3]);
        }
        for (int i = 0; i < n; ++i)
            sinCache.Segmento(ox + d[4 * i], oy + d[4 * i + 1], ox + d[4 * i + 2], oy + d[4 * i + 3]);
        if (k % 500 == 499) {
            ASSERT_TRUE(conCache.Imagen() == sinCache.Imagen()) << "hasta la figura " << k;
            for (LienzoQt* l : {&conCache, &sinCache}) l->Limpiar();
        }
    }
    // More different figures were painted than the cache holds at once.
    EXPECT_GT(pintadas, 20000);
    EXPECT_GT(declinadas, 4000);
    // The canvas without the cache never paints a figure itself.
    EXPECT_FALSE(sinCache.PintaFigura(50, 50, repetidas[0].data(), static_cast<int>(repetidas[0].size() / 4)));
    EXPECT_FALSE(sinCache.PintaFiguraMarcada(50, 50, repetidas[0].data(), static_cast<int>(repetidas[0].size() / 4), 1));
}

}  // namespace

TEST(LienzoQt, UnaFiguraPintaLosMismosPixelesQueSusSegmentos) { CompruebaFiguras(false); }

// Found by its mark, a figure paints the same pixels, also after the cache
// was emptied or grew, and at another width than the mark was first seen.
TEST(LienzoQt, UnaFiguraMarcadaPintaLosMismosPixelesQueSusSegmentos) { CompruebaFiguras(true); }

// A whole picture drawn at a small part of its size comes from a copy scaled
// once and kept: it paints what Qt paints from the picture itself; a second
// picture of the same size is never painted from the first one's copy; a
// picture reaching beyond the canvas is painted as it was.
TEST(LienzoQt, UnaImagenReducidaPintaLoQueQtPintaDeLaImagen) {
    auto cuadrantes = [](QRgb a, QRgb b, QRgb c, QRgb d) {
        QImage q(400, 300, QImage::Format_RGB32);
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x) q.setPixel(x, y, y < 150 ? (x < 200 ? a : b) : (x < 200 ? c : d));
        return q;
    };
    const QImage q1 = cuadrantes(qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0));
    const QImage q2 = cuadrantes(qRgb(0, 255, 255), qRgb(255, 0, 255), qRgb(9, 9, 9), qRgb(200, 100, 50));
    struct Caso {
        const QImage* q;
        QRectF destino;
    } casos[] = {{&q1, {10, 10, 100, 75}}, {&q1, {10, 10, 100, 75}}, {&q2, {10, 10, 100, 75}},
                 {&q1, {33.5, 20.25, 61, 40}}, {&q1, {-50, -40, 180, 130}}};
    for (const Caso& c : casos) {
        const ImagenQt imagen(*c.q);
        LienzoQt l(160, 120, 0xFFFFFF);
        l.PintaImagen(imagen, c.destino.x(), c.destino.y(), c.destino.width(), c.destino.height(), 0, 0, 1, 1);
        QImage esperada(160, 120, l.Imagen().format());
        esperada.fill(Qt::white);
        QPainter p(&esperada);
        p.drawImage(c.destino, *c.q, QRectF(0, 0, 400, 300));
        p.end();
        int distintos = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 160; ++x) distintos += l.Imagen().pixel(x, y) != esperada.pixel(x, y);
        // Sampling may fall on the other side of a colour's edge along the
        // picture's middle lines, nowhere else.
        EXPECT_LE(distintos, 2 * (160 + 120)) << c.destino.x() << " " << c.destino.width();
        const QPoint centroPrimero(static_cast<int>(c.destino.x() + c.destino.width() / 4),
                                   static_cast<int>(c.destino.y() + c.destino.height() / 4));
        if (QRect(0, 0, 160, 120).contains(centroPrimero)) {
            EXPECT_EQ(l.Imagen().pixel(centroPrimero), c.q->pixel(100, 75)) << c.destino.x();
        }
    }
}
