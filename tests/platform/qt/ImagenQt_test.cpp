// Pixels and colour tables that Qt pictures give.
#include <gtest/gtest.h>

#include <QImage>

#include "platform/qt/ImagenQt.h"

TEST(ImagenQt, ProfundidadTablaYFilas) {
    QImage rgb(3, 2, QImage::Format_RGB32);
    rgb.fill(qRgb(10, 20, 30));
    rgb.setPixel(2, 1, qRgb(200, 100, 50));
    QImage indexada = rgb.convertToFormat(QImage::Format_Indexed8);
    struct Caso {
        QImage imagen;
        int bits;
        bool tabla;
    } casos[] = {
        {rgb, 24, false},
        {rgb.convertToFormat(QImage::Format_ARGB32), 32, false},
        {rgb.convertToFormat(QImage::Format_RGB888), 24, false},
        {rgb.convertToFormat(QImage::Format_RGB16), 16, false},
        {indexada, 8, true},
        {rgb.convertToFormat(QImage::Format_Mono), 1, true},
    };
    for (const auto& c : casos) {
        const ImagenQt i(c.imagen);
        EXPECT_EQ(i.BitsPorPixel(), c.bits);
        EXPECT_EQ(i.TablaColores().empty(), !c.tabla) << c.bits;
        std::uint8_t fila[9];
        ASSERT_TRUE(i.LeeFila(1, fila));
        EXPECT_FALSE(i.LeeFila(2, fila));
        EXPECT_FALSE(i.LeeFila(-1, fila));
        if (c.bits >= 24 || c.bits == 8) {
            EXPECT_EQ(fila[6], 50) << c.bits;  // blue, green, red
            EXPECT_EQ(fila[7], 100) << c.bits;
            EXPECT_EQ(fila[8], 200) << c.bits;
        }
    }
    EXPECT_EQ(ImagenQt(indexada).TablaColores().size(), static_cast<std::size_t>(indexada.colorCount()));
    EXPECT_EQ(ImagenQt(QImage()).BitsPorPixel(), 0);
}

TEST(ImagenQt, FilaBGRFueraEsNegro) {
    // A row read into the second row of a buffer.
    QImage q(2, 2, QImage::Format_RGB32);
    q.fill(qRgb(0, 0, 0));
    q.setPixel(1, 0, qRgb(1, 2, 3));
    std::uint8_t buffer[2 * 6] = {};
    FilaBGR(q, 0, 0, 2, buffer + 6);
    EXPECT_EQ(buffer[9], 3);
    EXPECT_EQ(buffer[11], 1);
    // Beyond the picture: black.
    std::uint8_t fuera[6] = {9, 9, 9, 9, 9, 9};
    FilaBGR(q, 5, 1, 2, fuera);
    for (auto b : fuera) EXPECT_EQ(b, 0);
}
