// Pixels and colour tables that Qt pictures give, and pictures loaded from files.
#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "platform/qt/ImagenQt.h"
#include "tests/support/Pruebas.h"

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

// A picture loaded for a known printed size comes at no more pixels than
// asked, its proportion kept, and stands for the same size on paper as the
// whole picture; one no larger, or asked without limits, comes whole.
TEST(ImagenQt, CargaReducidaConElTamañoEnPapelDeLaEntera) {
    CarpetaPrueba dir;
    struct Caso {
        int ancho, alto, dpm;  // the file's pixels and dots per metre
        const char* formato;
        int anchoMax, altoMax;
        int anchoEsperado, altoEsperado;
    } casos[] = {
        {400, 300, 11811, "JPG", 100, 100, 100, 75},  // 300 dpi
        {300, 400, 11811, "JPG", 100, 100, 75, 100},
        {400, 300, 3780, "BMP", 200, 1000, 200, 150},
        {400, 300, 11811, "JPG", 400, 300, 400, 300},
        {400, 300, 11811, "JPG", 0, 100, 400, 300},
    };
    CargadorImagenesQt cargador;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.ancho) + "x" + std::to_string(c.alto) + " " + c.formato + " a " +
                     std::to_string(c.anchoMax) + "x" + std::to_string(c.altoMax));
        // Left half red, right half blue.
        QImage q(c.ancho, c.alto, QImage::Format_RGB32);
        q.fill(qRgb(255, 0, 0));
        for (int y = 0; y < c.alto; ++y)
            for (int x = c.ancho / 2; x < c.ancho; ++x) q.setPixel(x, y, qRgb(0, 0, 255));
        q.setDotsPerMeterX(c.dpm);
        q.setDotsPerMeterY(c.dpm);
        const std::string ruta = dir / (std::string("f.") + c.formato);
        ASSERT_TRUE(q.save(QString::fromStdString(ruta), c.formato, 95));
        const PtrImagen entera = cargador.Carga(ruta);
        const PtrImagen reducida = cargador.CargaReducida(ruta, c.anchoMax, c.altoMax);
        ASSERT_TRUE(entera && reducida);
        EXPECT_EQ(reducida->AnchoPixeles(), c.anchoEsperado);
        EXPECT_EQ(reducida->AltoPixeles(), c.altoEsperado);
        EXPECT_EQ(reducida->AnchoHimetric(), entera->AnchoHimetric());
        EXPECT_EQ(reducida->AltoHimetric(), entera->AltoHimetric());
        std::vector<std::uint8_t> fila(static_cast<std::size_t>(c.anchoEsperado) * 3);
        ASSERT_TRUE(reducida->LeeFila(c.altoEsperado / 2, fila.data()));
        const std::size_t izq = c.anchoEsperado / 4 * 3, der = c.anchoEsperado * 3 / 4 * 3;
        EXPECT_GT(fila[izq + 2], 200);  // red on the left (blue, green, red)
        EXPECT_LT(fila[izq], 60);
        EXPECT_GT(fila[der], 200);  // blue on the right
        EXPECT_LT(fila[der + 2], 60);
    }
    EXPECT_EQ(cargador.CargaReducida(dir / "no.jpg", 10, 10), nullptr);
}
