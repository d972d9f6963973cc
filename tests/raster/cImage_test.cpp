/*
 * Tests the bitmap image class. Images are built with Create or copied from a recording canvas
 * (LienzoPixeles) or an in-memory picture (ImagenMemoria), then checked through the 40-byte
 * header, the colour table, raw row bytes and Color(x, y). It covers row padding, bottom-up row
 * order, bit packing, depth chosen from a palette, and the derived images from Greyscale,
 * Resample, Mirror and Rotate, including their empty results.
 */
#include "raster/cImage.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>

#include "tests/support/ImagenMemoria.h"
#include "tests/support/LienzoPixeles.h"

namespace {
// Reads n header bytes from offset i as a little-endian number by shifting from the highest byte
// down; bytes 40, 0, 0, 0 give 40.
std::uint32_t LE(const std::array<std::uint8_t, 40>& c, int i, int n) {
    std::uint32_t v = 0;
    for (int k = n - 1; k >= 0; --k) v = (v << 8) | c[static_cast<std::size_t>(i + k)];
    return v;
}

// A 24-bit image whose pixel (x, y) is colores(x, y), through a canvas copy.
template <class F>
std::unique_ptr<cImage> Imagen24(int w, int h, F colores) {
    LienzoPixeles l(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) l.Fija(x, y, static_cast<std::int32_t>(colores(x, y)));
    auto img = std::make_unique<cImage>();
    // A failed copy only marks the test as failed; the image is still returned.
    EXPECT_TRUE(img->CopyHDC(l, w, h, 24, 0, 0));
    return img;
}

// A different colour for each pixel of the small images used here: x in the red byte, y times 16
// in the green byte; (2, 1) gives 0x051028.
std::int32_t Distinto(int x, int y) { return x * 20 + y * 0x1000 + 0x050000; }
}  // namespace

// Rows are padded to a multiple of 4 bytes: 33 pixels of 1 bit need 5 bytes and take 8, and 5
// pixels of 24 bits need 15 bytes and take 16.
TEST(cImage, BytesPorFila) {
    struct Caso {
        int ancho, bits, bytes;
    } casos[] = {{1, 1, 4},  {1, 4, 4},  {1, 8, 4},  {1, 24, 4}, {32, 1, 4}, {33, 1, 8},
                 {9, 4, 8},  {8, 4, 4},  {5, 24, 16}, {4, 24, 12}, {5, 8, 8},  {100, 24, 300}};
    for (const auto& c : casos) {
        cImage img;
        ASSERT_TRUE(img.Create(c.ancho, 3, static_cast<std::int16_t>(c.bits)));
        EXPECT_EQ(img.BytesPerScanLine(), c.bytes) << c.ancho << " a " << c.bits;
        // The header's image size at offset 20 is the height (3) times the padded row.
        EXPECT_EQ(LE(img.Cabecera(), 20, 4), static_cast<std::uint32_t>(3 * c.bytes));
    }
}

TEST(cImage, CabeceraYTablaDeGrises) {
    cImage img;
    ASSERT_TRUE(img.Create(10, 7, 4));
    const auto c = img.Cabecera();
    EXPECT_EQ(LE(c, 0, 4), 40u);   // header size
    EXPECT_EQ(LE(c, 4, 4), 10u);   // width
    EXPECT_EQ(LE(c, 8, 4), 7u);    // height: positive, rows bottom-up
    EXPECT_EQ(LE(c, 12, 2), 1u);   // planes
    EXPECT_EQ(LE(c, 14, 2), 4u);   // bit count
    EXPECT_EQ(LE(c, 16, 4), 0u);   // uncompressed
    EXPECT_EQ(LE(c, 20, 4), 56u);  // 7 rows of 8 bytes
    for (int k = 24; k < 40; ++k) EXPECT_EQ(c[static_cast<std::size_t>(k)], 0);
    // A 4-bit image gets a grey table in which entry i is i × 17 on each channel, so entry 15 is
    // white.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(img.ColorTabla(i), i * 17 * 0x010101);
    ASSERT_TRUE(img.Create(2, 2, 1));
    // The 1-bit table is black then white, and the 8-bit table is entry i = grey i.
    EXPECT_EQ(img.ColorTabla(0), 0);
    EXPECT_EQ(img.ColorTabla(1), 0xFFFFFF);
    ASSERT_TRUE(img.Create(2, 2, 8));
    EXPECT_EQ(img.ColorTabla(200), 200 * 0x010101);
}

// Only 1, 4, 8 and 24 bits, with positive sizes, are accepted. 800000000 × 3 bytes per row or
// 70000 × 70000 × 3 bytes do not fit in 32 bits.
TEST(cImage, CreateRechaza) {
    struct Caso {
        std::int32_t ancho, alto;
        std::int16_t bits;
    } casos[] = {{10, 10, 16}, {10, 10, 32}, {10, 10, 0}, {0, 10, 24}, {10, 0, 8}, {-5, 10, 24}, {10, -5, 24},
                 // Rows or image sizes beyond 32 bits.
                 {INT_MAX, 1, 24}, {INT_MAX, 1, 8}, {800000000, 1, 24}, {70000, 70000, 24}, {INT_MAX, INT_MAX, 1}};
    for (const auto& c : casos) {
        cImage img;
        // A valid image is made first, so the checks show that a refused Create leaves the object
        // empty rather than keeping the old image.
        ASSERT_TRUE(img.Create(4, 4, 24));
        EXPECT_FALSE(img.Create(c.ancho, c.alto, c.bits)) << c.ancho << "×" << c.alto << "×" << c.bits;
        EXPECT_EQ(img.hDC(), nullptr);
        EXPECT_EQ(img.DIBitsPtr(), nullptr);
        EXPECT_EQ(img.Width(), 0);
    }
}

TEST(cImage, PixelesDeAbajoArriba) {
    // 1-bit pixels: leftmost in the highest bit; the first row in memory is the bottom row.
    LienzoPixeles l(9, 2, 0);
    l.Fija(0, 1, 0xFFFFFF);
    l.Fija(8, 0, 0xFFFFFF);
    cImage img;
    ASSERT_TRUE(img.CopyHDC(l, 9, 2, 1, 0, 0));
    const std::uint8_t* b = img.DIBitsPtr();
    // The 9 pixels fit in 2 bytes padded to 4: bytes 0–3 are the bottom row, and bytes 4–7 are the
    // top one, where x = 8 is the high bit of its second byte.
    EXPECT_EQ(b[0], 0x80);  // bottom row, x = 0
    EXPECT_EQ(b[4], 0x00);  // top row
    EXPECT_EQ(b[5], 0x80);  // top row, x = 8
    // 24 bits: blue, green, red (the colour is 0x00BBGGRR).
    auto img24 = Imagen24(2, 2, [](int x, int y) { return x == 1 && y == 0 ? 0x112233 : 0; });
    // The top row is the second in memory, and pixel x = 1 starts at byte 3 of it.
    const std::uint8_t* arriba = img24->DIBitsPtr() + img24->BytesPerScanLine();
    EXPECT_EQ(arriba[3], 0x11);
    EXPECT_EQ(arriba[4], 0x22);
    EXPECT_EQ(arriba[5], 0x33);
    EXPECT_EQ(img24->DIBitsPtr()[3], 0);
}

TEST(cImage, CopyHDCLeeElRectanguloYFueraEsNegro) {
    LienzoPixeles l(6, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) l.Fija(x, y, Distinto(x, y));
    cImage img;
    // Copies the 4 × 3 rectangle at (4, 3) of a 6 × 5 canvas; only x 0–1 and y 0–1 land on the
    // canvas.
    ASSERT_TRUE(img.CopyHDC(l, 4, 3, 24, 4, 3));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool dentro = 4 + x < 6 && 3 + y < 5;
            EXPECT_EQ(img.Color(x, y), dentro ? Distinto(4 + x, 3 + y) : 0) << x << "," << y;
        }
}

// With 0 bits the depth follows the canvas table: none gives 24, up to 2 entries 1, up to 16
// entries 4, up to 256 entries 8, and more gives 24.
TEST(cImage, CopyHDCEligeLaProfundidadPorLaTabla) {
    struct Caso {
        std::size_t entradas;
        int bits;
    } casos[] = {{0, 24}, {1, 1}, {2, 1}, {3, 4}, {16, 4}, {17, 8}, {256, 8}, {257, 24}};
    for (const auto& c : casos) {
        LienzoPixeles l(3, 3, 0x0000FF);
        // Every pixel is red, and entry 1 is red, so the indexed pixels must point at that entry.
        for (std::size_t i = 0; i < c.entradas; ++i) l.tabla.push_back(static_cast<std::int32_t>(i == 1 ? 0x0000FF : i));
        cImage img;
        ASSERT_TRUE(img.CopyHDC(l, 3, 3, 0, 0, 0));
        EXPECT_EQ(img.BitCount(), c.bits) << c.entradas;
        // The canvas's table is taken: red is entry 1 where there is one.
        if (c.bits != 24 && c.entradas >= 2) {
            EXPECT_EQ(img.ColorTabla(1), 0x0000FF);
            EXPECT_EQ(img.Color(1, 1), 0x0000FF);
        }
    }
}

// The bits argument is both the requested depth and the resulting one; 0 asks for the picture's
// own depth.
TEST(cImage, CopyStdPicture) {
    // 16 bits with BitCount 0: 24 bits, written back.
    ImagenMemoria de16(3, 2, 16, 0x00FF00);
    cImage img;
    std::int16_t bits = 0;
    ASSERT_TRUE(img.CopyStdPicture(de16, bits));
    EXPECT_EQ(bits, 24);
    EXPECT_EQ(img.BitCount(), 24);
    EXPECT_EQ(img.Color(2, 1), 0x00FF00);
    // 32 bits with BitCount 0 keeps 32 and fails.
    ImagenMemoria de32(3, 2, 32);
    bits = 0;
    EXPECT_FALSE(img.CopyStdPicture(de32, bits));
    EXPECT_EQ(bits, 32);
    EXPECT_EQ(img.hDC(), nullptr);
    // An indexed picture with BitCount 0 brings its table.
    ImagenMemoria indexada(4, 1, 4);
    indexada.tabla = {0x0000FF, 0x00FF00, 0xFF0000, 0x808080};
    // Pixel x gets index 3 − x, so x = 0 is grey (entry 3) and x = 3 is red (entry 0).
    for (int x = 0; x < 4; ++x) indexada.Fija(x, 0, 3 - x);
    bits = 0;
    ASSERT_TRUE(img.CopyStdPicture(indexada, bits));
    EXPECT_EQ(bits, 4);
    EXPECT_EQ(img.ColorTabla(2), 0xFF0000);
    EXPECT_EQ(img.Color(0, 0), 0x808080);
    EXPECT_EQ(img.Color(3, 0), 0x0000FF);
    // With BitCount 8 no table is taken: the pixels go to the nearest grey.
    bits = 8;
    ASSERT_TRUE(img.CopyStdPicture(indexada, bits));
    EXPECT_EQ(bits, 8);
    EXPECT_EQ(img.ColorTabla(2), 0x020202);
    // Each pixel becomes the nearest entry of the 8-bit grey table, the mean of its channels: red
    // is 255 / 3 = 85 and 0x808080 is 128.
    EXPECT_EQ(img.Color(3, 0), 85 * 0x010101);    // red: (255 + 0 + 0) / 3
    EXPECT_EQ(img.Color(0, 0), 128 * 0x010101);
    // A picture that gives no pixels.
    class SinPixeles : public ImagenMemoria {
    public:
        // Depth 0 makes a picture that yields no pixels, and the copy fails.
        SinPixeles() : ImagenMemoria(2, 2, 0) {}
    } ciega;
    bits = 0;
    EXPECT_FALSE(img.CopyStdPicture(ciega, bits));
}

TEST(cImage, CopyPalletHDC) {
    LienzoPixeles l(2, 2);
    l.tabla = {0x0000FF, 0x00FF00, 0xFF0000};
    cImage img;
    EXPECT_FALSE(img.CopyPalletHDC(l));  // empty
    ASSERT_TRUE(img.Create(2, 2, 1));
    // A 1-bit image has room for two entries, so the third canvas colour is dropped.
    ASSERT_TRUE(img.CopyPalletHDC(l));   // two of the three fit
    EXPECT_EQ(img.ColorTabla(0), 0x0000FF);
    EXPECT_EQ(img.ColorTabla(1), 0x00FF00);
    EXPECT_EQ(img.ColorTabla(2), 0);
    LienzoPixeles sinTabla(2, 2);
    EXPECT_FALSE(img.CopyPalletHDC(sinTabla));
    ASSERT_TRUE(img.Create(2, 2, 24));
    // A 24-bit image has no table, so copying a palette into it fails.
    EXPECT_FALSE(img.CopyPalletHDC(l));
}

TEST(cImage, PaintHDCPintaLaImagenConSuOperacion) {
    auto img = Imagen24(3, 2, Distinto);
    for (std::int32_t rop : {0xCC0020, 0x8800C6, 0xBB0226}) {
        LienzoPixeles l(10, 10);
        img->PaintHDC(l, 4, 5, rop);
        ASSERT_EQ(l.pintadas.size(), 1u);
        const auto& p = l.pintadas[0];
        EXPECT_EQ(p.operacion, rop);
        EXPECT_EQ(p.x, 4);
        EXPECT_EQ(p.y, 5);
        EXPECT_EQ(p.ancho, 3);
        EXPECT_EQ(p.alto, 2);
        EXPECT_EQ(p.bits, 24);
        ASSERT_EQ(p.colores.size(), 6u);
        EXPECT_EQ(p.colores[0], Distinto(0, 0));
        // The colours are recorded row by row from the top, so index 5 of a 3 × 2 image is (2, 1).
        EXPECT_EQ(p.colores[5], Distinto(2, 1));
    }
    cImage vacia;
    LienzoPixeles l(4, 4);
    // An empty image makes no paint call at all.
    vacia.PaintHDC(l, 0, 0, 0xCC0020);
    EXPECT_TRUE(l.pintadas.empty());
}

TEST(cImage, GreyscaleDaElGrisMasCercano) {
    struct Caso {
        std::int32_t color;  // 0x00BBGGRR
        int gris;
    } casos[] = {{0x0000FF, 85}, {0xFFFFFF, 255}, {0, 0}, {0x1F140A, 20}, {0x20140A, 21}, {0x808080, 128}};
    auto img = Imagen24(6, 1, [&](int x, int) { return casos[x].color; });
    auto gris = img->Greyscale();
    ASSERT_NE(gris->hDC(), nullptr);
    EXPECT_EQ(gris->BitCount(), 8);
    // The 8-bit table is grey i at index i, so each byte is the grey itself.
    for (int x = 0; x < 6; ++x) EXPECT_EQ(gris->DIBitsPtr()[x], casos[x].gris) << x;
}

TEST(cImage, ResampleCopiaOPromedia) {
    // Channel values are 0, 90, 180 in the first row and 2, 92, 182 in the second.
    auto img = Imagen24(3, 2, [](int x, int y) { return (x * 90 + y * 2) * 0x010101; });
    // Same size: every byte the same.
    auto igual = img->Resample(3, 2);
    ASSERT_EQ(igual->BytesPerScanLine(), img->BytesPerScanLine());
    EXPECT_EQ(0, std::memcmp(igual->DIBitsPtr(), img->DIBitsPtr(), static_cast<std::size_t>(2 * img->BytesPerScanLine())));
    // 3 → 2 across: each new pixel covers one and a half: (0 + 90 / 2) / 1.5
    // and (90 / 2 + 180) / 1.5; 2 → 1 down averages the two rows (+ 1).
    auto menor = img->Resample(2, 1);
    // The first row gives (0 + 45) / 1.5 = 30 and the second (2 + 46) / 1.5 = 32; their average is
    // 31. Likewise 150 and 152 give 151.
    EXPECT_EQ(menor->Color(0, 0), 31 * 0x010101);
    EXPECT_EQ(menor->Color(1, 0), 151 * 0x010101);
    // Up: 1 → 3 repeats.
    auto mayor = menor->Resample(4, 3);
    EXPECT_EQ(mayor->Color(0, 2), 31 * 0x010101);
    EXPECT_EQ(mayor->Color(3, 0), 151 * 0x010101);
    // Indexed images keep depth and table; stretched colours go to the nearest entry.
    cImage bits1;
    ASSERT_TRUE(bits1.CopyHDC(LienzoPixeles(4, 4, 0xFFFFFF), 4, 4, 1, 0, 0));
    auto r = bits1.Resample(2, 2);
    EXPECT_EQ(r->BitCount(), 1);
    EXPECT_EQ(r->Color(1, 1), 0xFFFFFF);
}

TEST(cImage, MirrorYRotate) {
    // 3 × 2, every pixel its own colour; (x, y) of the result → (x, y) of the source.
    const int W = 3, H = 2;
    auto img = Imagen24(W, H, Distinto);
    struct Caso {
        const char* nombre;
        std::unique_ptr<cImage> r;
        int w, h;
        std::function<std::pair<int, int>(int, int)> origen;
    };
    // Mirror(true) flips top to bottom and Mirror(false) left to right. A quarter turn swaps width
    // and height, and −90 is the same as 270 while 450 and −270 are the same as 90.
    Caso casos[] = {
        {"espejo vertical", img->Mirror(true), W, H, [&](int x, int y) { return std::pair{x, H - 1 - y}; }},
        {"espejo horizontal", img->Mirror(false), W, H, [&](int x, int y) { return std::pair{W - 1 - x, y}; }},
        // A quarter turn counter-clockwise: the top-right corner comes to the top-left.
        {"90", img->Rotate(90), H, W, [&](int x, int y) { return std::pair{W - 1 - y, x}; }},
        {"180", img->Rotate(180), W, H, [&](int x, int y) { return std::pair{W - 1 - x, H - 1 - y}; }},
        {"270", img->Rotate(270), H, W, [&](int x, int y) { return std::pair{y, H - 1 - x}; }},
        {"-90", img->Rotate(-90), H, W, [&](int x, int y) { return std::pair{y, H - 1 - x}; }},
        {"450", img->Rotate(450), H, W, [&](int x, int y) { return std::pair{W - 1 - y, x}; }},
        {"-270", img->Rotate(-270), H, W, [&](int x, int y) { return std::pair{W - 1 - y, x}; }},
    };
    for (const auto& c : casos) {
        ASSERT_NE(c.r, nullptr) << c.nombre;
        ASSERT_EQ(c.r->Width(), c.w) << c.nombre;
        ASSERT_EQ(c.r->Height(), c.h) << c.nombre;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const auto [sx, sy] = c.origen(x, y);
                EXPECT_EQ(c.r->Color(x, y), Distinto(sx, sy)) << c.nombre << " " << x << "," << y;
            }
    }
    // Any angle that is not an odd or even multiple of 90 away from a full turn, including 0 and
    // ±360, gives no image.
    for (int grados : {0, 45, 360, -360, 89}) EXPECT_EQ(img->Rotate(grados), nullptr) << grados;
    cImage ancha;
    ASSERT_TRUE(ancha.Create(100, 40, 4));
    // Rotating a 4-bit image keeps its depth and its grey table, whose entry 15 is white.
    auto girada = ancha.Rotate(90);
    EXPECT_EQ(girada->Width(), 40);
    EXPECT_EQ(girada->Height(), 100);
    EXPECT_EQ(girada->BitCount(), 4);
    EXPECT_EQ(girada->ColorTabla(15), 0xFFFFFF);
    // Indexed pixels are moved as indices.
    LienzoPixeles l(9, 1, 0);
    l.Fija(0, 0, 0xFFFFFF);
    cImage uno;
    ASSERT_TRUE(uno.CopyHDC(l, 9, 1, 1, 0, 0));
    // The white pixel at x = 0 is moved as an index to x = 8, and black fills the rest.
    auto volteada = uno.Mirror(false);
    EXPECT_EQ(volteada->Color(8, 0), 0xFFFFFF);
    EXPECT_EQ(volteada->Color(0, 0), 0);
}

TEST(cImage, DerivadasDeUnaImagenVacia) {
    cImage vacia;
    // An empty source, or a zero target width, still gives an image object, but one with no device
    // context.
    EXPECT_EQ(vacia.Greyscale()->hDC(), nullptr);
    EXPECT_EQ(vacia.Resample(4, 4)->hDC(), nullptr);
    EXPECT_EQ(vacia.Mirror(true)->hDC(), nullptr);
    auto img = Imagen24(2, 2, Distinto);
    EXPECT_EQ(img->Resample(0, 3)->hDC(), nullptr);
}
