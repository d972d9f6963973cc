// Pictures painted on the Qt canvas with the three raster operations of the
// background image.
#include <gtest/gtest.h>

#include <QImage>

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
