// The bitmap against the program's Qt canvas and pictures.
#include <gtest/gtest.h>

#include <QImage>

#include "platform/qt/ImagenQt.h"
#include "platform/qt/LienzoQt.h"
#include "raster/cImage.h"
#include "tests/support/Pruebas.h"

// Copies an area of a drawn canvas into a bitmap, then paints that bitmap onto fresh canvases with
// each operation code and checks the pixels it leaves.
TEST(cImageQt, CopyHDCDelLienzoYPaintHDCConSusTresOperaciones) {
    LienzoQt origen(5, 4, 0x000000);
    origen.Limpiar();
    origen.FijaColorFrente(0xFFFFFF);
    origen.Punto(1, 1);
    origen.FijaColorFrente(0x404040);
    origen.Punto(2, 1);
    cImage img;
    // The white and grey points drawn at (1, 1) and (2, 1) come out at bitmap (0, 0) and (1, 0),
    // so the copied area starts at canvas (1, 1).
    ASSERT_TRUE(img.CopyHDC(origen, 3, 2, 0, 1, 1));  // no colour table: 24 bits
    EXPECT_EQ(img.BitCount(), 24);
    EXPECT_EQ(img.Color(0, 0), 0xFFFFFF);
    EXPECT_EQ(img.Color(1, 0), 0x404040);
    EXPECT_EQ(img.Color(2, 1), 0);

    // Traced from the table: with 0x8800C6, grey 0x404040 over blue 0x0000FF leaves 0x000040,
    // their bitwise AND; with 0xBB0226, grey over black leaves 0xBFBFBF, the inverted grey.
    struct Caso {
        std::int32_t operacion, fondo, blanco, gris;  // what the white and grey pixels leave
    } casos[] = {
        {0xCC0020, 0x0000FF, 0xFFFFFF, 0x404040},
        {0x8800C6, 0x0000FF, 0x0000FF, 0x000040},
        {0xBB0226, 0x000000, 0x000000, 0xBFBFBF},
    };
    for (const auto& c : casos) {
        LienzoQt destino(6, 6, c.fondo);
        destino.Limpiar();
        // The bitmap's top-left pixel, the white one, lands at (2, 3) and the grey one beside it
        // at (3, 3), while column 1 stays background.
        img.PaintHDC(destino, 2, 3, c.operacion);
        EXPECT_EQ(destino.ColorPixel(2, 3), c.blanco) << std::hex << c.operacion;
        EXPECT_EQ(destino.ColorPixel(3, 3), c.gris) << std::hex << c.operacion;
        EXPECT_EQ(destino.ColorPixel(1, 3), c.fondo) << std::hex << c.operacion;  // outside the picture
    }
}

// Saves a 7 × 3 picture in four formats, loads each with the Qt loader and checks the depth it
// reports and what CopyStdPicture makes of it.
TEST(cImageQt, CopyStdPictureDeArchivos) {
    CarpetaPrueba carpeta;
    struct Caso {
        QImage::Format formato;
        const char* archivo;
        int bits;
    } casos[] = {
        {QImage::Format_RGB32, "c.bmp", 24},
        {QImage::Format_Indexed8, "i.bmp", 8},
        {QImage::Format_Mono, "m.bmp", 1},
        {QImage::Format_ARGB32, "a.png", 32},
    };
    for (const auto& c : casos) {
        QImage q(7, 3, QImage::Format_RGB32);
        q.fill(qRgb(0, 0, 0));
        q.setPixel(6, 0, qRgb(255, 255, 255));
        // The ARGB case also gets one translucent pixel before saving.
        if (c.formato == QImage::Format_ARGB32) q = q.convertToFormat(QImage::Format_ARGB32), q.setPixel(0, 0, qRgba(1, 2, 3, 4));
        else q = q.convertToFormat(c.formato);
        const std::string ruta = carpeta / c.archivo;
        ASSERT_TRUE(q.save(QString::fromStdString(ruta)));
        CargadorImagenesQt cargador;
        const PtrImagen imagen = cargador.Carga(ruta);
        ASSERT_NE(imagen, nullptr);
        EXPECT_EQ(imagen->BitsPorPixel(), c.bits) << c.archivo;
        cImage img;
        std::int16_t bits = 0;
        // A 32-bit picture is refused but still reports its depth in bits; the other depths are
        // copied.
        EXPECT_EQ(img.CopyStdPicture(*imagen, bits), c.bits != 32) << c.archivo;
        EXPECT_EQ(bits, c.bits);
        // Pixels are compared only for copied pictures: white at (6, 0), black beside and below
        // it.
        if (c.bits == 32) continue;
        EXPECT_EQ(img.Color(6, 0), 0xFFFFFF) << c.archivo;
        EXPECT_EQ(img.Color(5, 0), 0) << c.archivo;
        EXPECT_EQ(img.Color(6, 2), 0) << c.archivo;
    }
}
