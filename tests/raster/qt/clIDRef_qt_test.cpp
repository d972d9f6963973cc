// The reference digital image on the program's Qt canvas and picture loader:
// loading with its refusals, the shift and its change flag, the fit, and the
// three raster modes probed pixel by pixel over a coloured canvas.
#include "raster/clIDRef.h"

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>

#include "core/geometria/clMath.h"
#include "platform/qt/ImagenQt.h"
#include "platform/qt/LienzoQt.h"
#include "tests/support/Pruebas.h"

namespace {

// The canvas colour under the picture: red 200, green 100, blue 50.
constexpr std::int32_t Lona = 0x3264C8;

struct Entorno {
    CarpetaPrueba c;
    CargadorImagenesQt cargador;
    clMath gm;
    clIDRef r;
    LienzoQt lienzo{40, 40, Lona};
    Entorno() {
        InstalaCargadorImagenes(&cargador);
        r.valGm(&gm);
        // 4 × 4 pixels; every row black, white, grey, black.
        QImage img(4, 4, QImage::Format_RGB32);
        for (int y = 0; y < 4; ++y) {
            img.setPixel(0, y, qRgb(0, 0, 0));
            img.setPixel(1, y, qRgb(255, 255, 255));
            img.setPixel(2, y, qRgb(128, 128, 128));
            img.setPixel(3, y, qRgb(0, 0, 0));
        }
        img.save(QString::fromStdString(c / "ref.bmp"), "BMP");
        img.save(QString::fromStdString(c / "otra.bmp"), "BMP");
        lienzo.Limpiar();
    }
    ~Entorno() { InstalaCargadorImagenes(nullptr); }
};

// The window's corners at the world positions of the picture's corner pixels.
constexpr double ExactoX[4] = {0, 3, 3, 0};
constexpr double ExactoY[4] = {3, 3, 0, 0};

}  // namespace

TEST(clIDRef, CargaYRechazos) {
    Entorno e;
    clIDRef& r = e.r;
    EXPECT_FALSE(r.NuevaImagen(e.c / "falta.bmp", 0, 0, 3, 3, e.lienzo));
    EXPECT_EQ(r.iImagen(), "");
    ASSERT_TRUE(r.NuevaImagen("  " + e.c / "ref.bmp ", 0, 0, 8, 4, e.lienzo));
    EXPECT_EQ(r.iImagen(), e.c / "ref.bmp");
    EXPECT_EQ(r.W(), 4);
    EXPECT_EQ(r.H(), 4);
    EXPECT_DOUBLE_EQ(r.iResX(), 2);
    EXPECT_DOUBLE_EQ(r.iResY(), 1);
    EXPECT_DOUBLE_EQ(r.iResMin(), 1);
    EXPECT_TRUE(r.CambioPendiente());
    EXPECT_FALSE(r.CambioPendiente());
    // The path already loaded: nothing reloaded, the extents passed not taken.
    EXPECT_TRUE(r.NuevaImagen(e.c / "ref.bmp", 100, 100, 200, 200, e.lienzo));
    EXPECT_DOUBLE_EQ(r.iXMax(), 8);
    EXPECT_FALSE(r.CambioPendiente());
    // A missing file changes nothing.
    EXPECT_FALSE(r.NuevaImagen(e.c / "falta.bmp", 100, 100, 200, 200, e.lienzo));
    EXPECT_EQ(r.iImagen(), e.c / "ref.bmp");
    EXPECT_DOUBLE_EQ(r.iXMax(), 8);
    // The shift: the same one sets no flag, another does and moves the extents.
    r.NuevoDesplazamiento(0, 0);
    EXPECT_FALSE(r.CambioPendiente());
    r.NuevoDesplazamiento(10, -5);
    EXPECT_TRUE(r.CambioPendiente());
    EXPECT_DOUBLE_EQ(r.iXMin(), 10);
    EXPECT_DOUBLE_EQ(r.iYMin(), -5);
    EXPECT_DOUBLE_EQ(r.iXMax(), 18);
    EXPECT_DOUBLE_EQ(r.iYMax(), -1);

    // Pictures that cannot be decoded: no picture, no path, extents kept.
    std::ofstream(e.c / "vacia.bmp") << "";
    std::ofstream(e.c / "cortada.jpg", std::ios::binary) << std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10);
    // A bitmap header announcing 100 000 × 100 000 pixels: beyond the loader's limit.
    std::string grande(54, '\0');
    auto pon32 = [&](std::size_t i, std::uint32_t v) {
        for (int k = 0; k < 4; ++k) grande[i + k] = static_cast<char>(v >> (8 * k));
    };
    grande[0] = 'B', grande[1] = 'M';
    pon32(2, 54 + 64), pon32(10, 54), pon32(14, 40), pon32(18, 100000), pon32(22, 100000);
    grande[26] = 1, grande[28] = 24;
    std::ofstream(e.c / "grande.bmp", std::ios::binary) << grande << std::string(64, '\x7f');
    for (const char* mala : {"vacia.bmp", "cortada.jpg", "grande.bmp"}) {
        ASSERT_TRUE(r.NuevaImagen(e.c / "otra.bmp", 0, 0, 3, 3, e.lienzo)) << mala;
        EXPECT_FALSE(r.NuevaImagen(e.c / mala, 50, 50, 60, 60, e.lienzo)) << mala;
        EXPECT_EQ(r.iImagen(), "") << mala;
        EXPECT_EQ(r.W(), 0) << mala;
        EXPECT_DOUBLE_EQ(r.iXMax(), 3) << mala;
    }
    // Extents that span no rectangle cannot be fitted.
    EXPECT_FALSE(r.NuevaImagen(e.c / "ref.bmp", 5, 0, 5, 3, e.lienzo));
    EXPECT_EQ(r.iImagen(), "");
    EXPECT_FALSE(r.CambioPendiente());
}

TEST(clIDRef, AjusteExactoMuestraLaImagenEntera) {
    Entorno e;
    ASSERT_TRUE(e.r.NuevaImagen(e.c / "ref.bmp", 0, 0, 3, 3, e.lienzo));
    for (int k = 0; k < 4; ++k) {
        double u, v;
        e.r.Pixel(ExactoX[k], ExactoY[k], u, v);
        EXPECT_DOUBLE_EQ(u, k == 1 || k == 2 ? 3 : 0) << k;
        EXPECT_DOUBLE_EQ(v, k >= 2 ? 3 : 0) << k;
    }
    e.r.Dibuja(e.lienzo, ExactoX, ExactoY, clIDRef::ModoNormal);
    const clIDRef::Rectangulo& s = e.r.UltimoOrigen();
    EXPECT_DOUBLE_EQ(s.x, 0);
    EXPECT_DOUBLE_EQ(s.y, 0);
    EXPECT_DOUBLE_EQ(s.ancho, 4);
    EXPECT_DOUBLE_EQ(s.alto, 4);
}

// Each picture pixel covers 10 × 10 canvas pixels; probed at their centres.
TEST(clIDRef, TresModosSobreUnLienzoDeColor) {
    struct Caso {
        std::int32_t modo;
        std::int32_t negro, blanco, gris;
    };
    const Caso casos[] = {
        {clIDRef::ModoNormal, 0x000000, 0xFFFFFF, 0x808080},
        {clIDRef::ModoAnd, 0x000000, Lona, 0x000080},       // s AND d
        {clIDRef::ModoInvertir, 0xFFFFFF, Lona, 0x7F7FFF},  // NOT s OR d
    };
    for (const Caso& k : casos) {
        Entorno e;
        ASSERT_TRUE(e.r.NuevaImagen(e.c / "ref.bmp", 0, 0, 3, 3, e.lienzo));
        e.r.Dibuja(e.lienzo, ExactoX, ExactoY, k.modo);
        for (int fila : {5, 35}) {
            EXPECT_EQ(e.lienzo.ColorPixel(5, fila), k.negro) << std::hex << k.modo;
            EXPECT_EQ(e.lienzo.ColorPixel(15, fila), k.blanco) << std::hex << k.modo;
            EXPECT_EQ(e.lienzo.ColorPixel(25, fila), k.gris) << std::hex << k.modo;
            EXPECT_EQ(e.lienzo.ColorPixel(35, fila), k.negro) << std::hex << k.modo;
        }
    }
}

// A window wider than the picture: the source rectangle starts before the
// picture's top-left pixel, and what lies beyond shows the back colour.
TEST(clIDRef, VentanaMayorQueLaImagen) {
    Entorno e;
    ASSERT_TRUE(e.r.NuevaImagen(e.c / "ref.bmp", 0, 0, 3, 3, e.lienzo));
    e.lienzo.FijaColorFondo(0x00FF00);
    e.lienzo.FijaColorFrente(0x123456);
    const double X[4] = {-3, 6, 6, -3}, Y[4] = {6, 6, -3, -3};
    e.r.Dibuja(e.lienzo, X, Y, clIDRef::ModoNormal);
    const clIDRef::Rectangulo& s = e.r.UltimoOrigen();
    EXPECT_DOUBLE_EQ(s.x, -3);
    EXPECT_DOUBLE_EQ(s.y, -3);
    EXPECT_DOUBLE_EQ(s.ancho, 10);
    EXPECT_DOUBLE_EQ(s.alto, 10);
    // Source pixels -3 .. 6 over 40 canvas pixels: the picture lies on 12 .. 27.
    EXPECT_EQ(e.lienzo.ColorPixel(2, 2), 0x00FF00);
    EXPECT_EQ(e.lienzo.ColorPixel(37, 20), 0x00FF00);
    EXPECT_EQ(e.lienzo.ColorPixel(20, 37), 0x00FF00);
    EXPECT_EQ(e.lienzo.ColorPixel(13, 20), 0x000000);
    EXPECT_EQ(e.lienzo.ColorPixel(18, 20), 0xFFFFFF);
    EXPECT_EQ(e.lienzo.ColorPixel(22, 20), 0x808080);
    // The canvas's pen is as it was.
    EXPECT_EQ(e.lienzo.ColorFrente(), 0x123456);
    // The shift moves the picture: shifted one unit right, the window sees
    // it one source pixel later.
    e.r.NuevoDesplazamiento(1, 0);
    e.r.Dibuja(e.lienzo, X, Y, clIDRef::ModoNormal);
    EXPECT_DOUBLE_EQ(e.r.UltimoOrigen().x, -4);
}

TEST(clIDRef, SinImagenSoloUnPunto) {
    Entorno e;
    e.lienzo.FijaColorFrente(0x0000FF);
    e.r.Dibuja(e.lienzo, ExactoX, ExactoY, clIDRef::ModoNormal);
    EXPECT_EQ(e.lienzo.ColorPixel(0, 0), 0x0000FF);
    EXPECT_EQ(e.lienzo.ColorPixel(5, 5), Lona);
}
