// Fills, images and system-font texts of the screen pen, probed on the canvas.
#include <gtest/gtest.h>

#include "core/plumas/clGraf.h"
#include "platform/qt/FuentesImpresoraQt.h"
#include "platform/qt/ImagenQt.h"
#include "platform/qt/LienzoQt.h"
#include "tests/support/Pruebas.h"

namespace {
// Colours are packed with red in the low byte, so 0x0000FF is red and 0xFF0000 blue; the PDF tests
// bear this out by filling with 0x0000FF and finding red.
constexpr std::int32_t Blanco = 0xFFFFFF;
constexpr std::int32_t Rojo = 0x0000FF;
constexpr std::int32_t Azul = 0xFF0000;
constexpr std::int32_t Verde = 0x00FF00;

// A pen whose world is the picture: world (x, y) is column x, row alto − 1 − y.
struct Pantalla {
    // Members are built in declaration order, so the test system, image loader and fonts all exist
    // before the constructor body sets the program folder, installs them and only then makes the
    // pen.
    SistemaDePrueba sistema;
    CargadorImagenesQt cargador;
    FuentesImpresoraQt fuentes;
    std::unique_ptr<clGraf> pluma;
    LienzoQt lienzo;
    Pantalla(int ancho, int alto) : lienzo(ancho, alto, Blanco) {
        sistema->carpetaPrograma = QUIMBREL_BIN;
        // The loader and the fonts are installed for the whole process; the destructor removes
        // them again so that no later test finds pointers to the members of a destroyed screen.
        InstalaCargadorImagenes(&cargador);
        InstalaFuentesImpresora(&fuentes);
        pluma = std::make_unique<clGraf>();
        const double w = ancho - 1, h = alto - 1;
        // The four world corners are mapped onto the canvas corners; for a 60 × 40 canvas, w is 59
        // and h is 39, so world (59, 39) is the top-right pixel and world (0, 0) the bottom-left
        // one.
        pluma->ReInicio(&lienzo, {0, w, w, 0}, {h, h, 0, 0});
        pluma->FijaColor(0);
    }
    ~Pantalla() {
        InstalaCargadorImagenes(nullptr);
        InstalaFuentesImpresora(nullptr);
    }
    // Rows are flipped: on a 40-pixel canvas, world y 0 reads row 39 and world y 39 reads row 0.
    std::int32_t En(int x, int y) const { return lienzo.ColorPixel(x, lienzo.Alto() - 1 - y); }
    // Counts exact matches over every pixel of the canvas, so a 60 × 40 canvas left untouched
    // gives 2400 for Blanco.
    int Cuenta(std::int32_t color) const {
        int n = 0;
        for (int y = 0; y < lienzo.Alto(); ++y)
            for (int x = 0; x < lienzo.Ancho(); ++x) n += lienzo.ColorPixel(x, y) == color;
        return n;
    }
};
}  // namespace

// A solid fill made with a pattern type, a line type and mode 7 already set; afterwards the pen
// must still report its pattern and line type, while the canvas is left in copy mode with the pen
// colour 0.
TEST(clGrafTrama, RellenoSolidoPorFilas) {
    Pantalla p(60, 40);
    p.pluma->FijaColorTrama(Verde);
    p.pluma->FijaTipoTrama(5);
    p.pluma->FijaTipoLinea(1);
    p.pluma->FijaModoTrazo(7);
    const std::vector<PuntoXY> cuadro = {{10, 10}, {30, 10}, {30, 20}, {10, 20}};
    p.pluma->Trama(4, cuadro, false);
    // Only rows 11 to 19 are checked across the full width, so the edge rows 10 and 20 may go
    // either way.
    for (int y = 11; y <= 19; ++y)
        for (int x = 10; x <= 30; ++x) EXPECT_EQ(p.En(x, y), Verde) << x << "," << y;
    EXPECT_EQ(p.En(9, 15), Blanco);
    EXPECT_EQ(p.En(31, 15), Blanco);
    EXPECT_EQ(p.En(20, 21), Blanco);
    EXPECT_EQ(p.pluma->TipoTrama(), 5);
    EXPECT_EQ(p.pluma->TipoLinea(), 1);
    EXPECT_EQ(p.lienzo.ModoDibujo(), mdCopiarPluma);  // copy pen after a fill
    EXPECT_EQ(p.lienzo.ColorFrente(), 0);
    EXPECT_EQ(cuadro.size(), 4u);
    EXPECT_DOUBLE_EQ(p.pluma->XActual(), 10);
}

// The sides cross at (10, 10), so the left and right triangles are inside; the lower triangle
// between them has no side of its own along y 0 and stays empty.
TEST(clGrafTrama, OchoAgujeroYBorde) {
    Pantalla p(60, 40);
    p.pluma->FijaColorTrama(Verde);
    p.pluma->Trama(4, {{0, 0}, {20, 20}, {20, 0}, {0, 20}}, false);
    EXPECT_EQ(p.En(3, 10), Verde);   // left lobe
    EXPECT_EQ(p.En(17, 10), Verde);  // right lobe
    EXPECT_EQ(p.En(10, 3), Blanco);  // between the lobes
    Pantalla q(60, 40);
    q.pluma->FijaColorTrama(Verde);
    q.pluma->FijaColor(Rojo);
    // The twelve vertices trace the outer square, then run along the bridge at y 15 to the inner
    // square, go round it and come back the same way. The bridge is crossed twice, so the inner
    // 10–20 square is left as a hole.
    q.pluma->Trama(12,
                   {{0, 0}, {30, 0}, {30, 30}, {0, 30}, {0, 15}, {10, 15}, {10, 20}, {20, 20}, {20, 10}, {10, 10},
                    {10, 15}, {0, 15}},
                   true);
    EXPECT_EQ(q.En(5, 5), Verde);
    EXPECT_EQ(q.En(15, 17), Blanco);  // the hole
    EXPECT_EQ(q.En(30, 25), Rojo);    // the outline, in the pen's colour
    EXPECT_EQ(q.En(15, 25), Verde);
}

// Each of the first three calls must paint nothing: two points enclose no area, the triangle lies
// wholly beyond column 39, and a count of 5 exceeds the three points given.
TEST(clGrafTrama, SinRellenoYPoligonoMayorQueElDibujo) {
    Pantalla p(40, 30);
    p.pluma->FijaColorTrama(Verde);
    p.pluma->Mover(5, 5);
    p.pluma->Trama(2, {{0, 0}, {10, 10}}, true);
    p.pluma->Trama(3, {{100, 100}, {120, 100}, {110, 120}}, true);
    p.pluma->Trama(5, {{0, 0}, {10, 10}, {0, 10}}, true);  // count beyond the list
    EXPECT_EQ(p.Cuenta(Blanco), 40 * 30);
    // The current point set by Mover is left untouched by the fills that painted nothing.
    EXPECT_DOUBLE_EQ(p.pluma->XActual(), 5);
    // A polygon far larger than the canvas is clipped to it and still covers all 1200 pixels.
    p.pluma->Trama(4, {{-100, -100}, {500, -100}, {500, 500}, {-100, 500}}, false);
    EXPECT_EQ(p.Cuenta(Verde), 40 * 30);
}

// mitades.bmp is 64 × 32 pixels, red above and blue below; each case places it in a box and reads
// three rows at column xm.
TEST(clGrafImagen, AjustesYVisibilidad) {
    const std::string mitades = DatosPrueba("papel/mitades.bmp");
    struct Caso {
        double x, y, ancho, alto;
        std::int32_t modo;
        std::int32_t arriba, abajo;  // colours near the top and the bottom of the rectangle
        int altoPintado;
    };
    const Caso casos[] = {
        {10, 10, 64, 999, 2, Rojo, Azul, 32},  // height from the picture's proportion
        {10, 10, 64, 64, 0, Rojo, Azul, 64},   // stretched
        {10, 10, 64, 16, 1, Azul, Azul, 16},   // the bottom strip
        {10, 10, 32, 64, 1, Rojo, Azul, 16},   // taller than the picture: as mode 2
        {-40, 10, 64, 32, 2, Rojo, Azul, 32},  // corner west of the window, reaching in
    };
    for (const Caso& c : casos) {
        Pantalla p(100, 90);
        p.pluma->Imagen(mitades, c.x, c.y, c.ancho, c.alto, c.modo);
        const int xm = static_cast<int>(std::max(c.x, 0.0) + 5);
        // In the first case the painted height is 32, which is 64 × 32 / 64, so the probes read
        // row 40 (red), row 11 (blue) and row 44 (white).
        EXPECT_EQ(p.En(xm, static_cast<int>(c.y) + c.altoPintado - 2), c.arriba) << c.modo << " " << c.alto;
        EXPECT_EQ(p.En(xm, static_cast<int>(c.y) + 1), c.abajo) << c.modo;
        EXPECT_EQ(p.En(xm, static_cast<int>(c.y) + c.altoPintado + 2), Blanco) << c.modo;
    }
    // None of these calls paints anything: x 100 and y 90 lie just past the last column and row,
    // the three files cannot be loaded, and the picture pointer is null.
    Pantalla fuera(100, 90);
    fuera.pluma->Imagen(mitades, 100, 10, 64, 32, 2);
    fuera.pluma->Imagen(mitades, 10, 90, 64, 32, 2);
    fuera.pluma->Imagen(DatosPrueba("papel/no_existe.bmp"), 10, 10, 64, 32, 2);
    fuera.pluma->Imagen(DatosPrueba("papel/corrupto.jpg"), 10, 10, 64, 32, 2);
    fuera.pluma->Imagen(DatosPrueba("papel/enorme.jpg"), 10, 10, 64, 32, 2);
    fuera.pluma->PicImagen(nullptr, 10, 10, 64, 32, 2);
    EXPECT_EQ(fuera.Cuenta(Blanco), 100 * 90);
    // Smaller than a pixel: one pixel in the pen colour instead.
    fuera.pluma->Imagen(mitades, 20, 20, 0.5, 0.5, 2);
    EXPECT_EQ(fuera.Cuenta(Blanco), 100 * 90 - 1);
    EXPECT_EQ(fuera.En(20, 20), 0);
}

// Sizes are in hundredths of a millimetre. At 96 dots per inch, 64 pixels give 64 / 96 × 2540 ≈
// 1693, and one pixel gives ≈ 26.5. The JPEG's 200 dots per inch give 64 / 200 × 2540 ≈ 813. The
// BMP with no resolution gets the same figures as the one that has it.
TEST(ImagenQt, TamañosHimetricYArchivosMalos) {
    CargadorImagenesQt c;
    struct Caso {
        std::string archivo;
        int ancho, alto;
        int anchoH, altoH;
    };
    const Caso casos[] = {
        {"mitades.bmp", 64, 32, 1693, 847},
        {"mitades.jpg", 64, 32, 813, 406},  // 200 dots per inch
        {"sinresolucion.bmp", 64, 32, 1693, 847},
        {"uno.bmp", 1, 1, 26, 26},
    };
    for (const Caso& k : casos) {
        PtrImagen img = c.Carga(DatosPrueba("papel/" + k.archivo));
        ASSERT_TRUE(img) << k.archivo;
        EXPECT_EQ(img->AnchoPixeles(), k.ancho);
        EXPECT_EQ(img->AltoPixeles(), k.alto);
        EXPECT_NEAR(img->AnchoHimetric(), k.anchoH, 1) << k.archivo;
        EXPECT_NEAR(img->AltoHimetric(), k.altoH, 1) << k.archivo;
    }
    // The empty name is passed as it stands, not turned into a test data path; every entry must
    // load as null.
    for (const char* malo : {"corrupto.jpg", "enorme.jpg", "no_existe.jpg", ""})
        EXPECT_FALSE(c.Carga(malo[0] ? DatosPrueba(std::string("papel/") + malo) : "")) << malo;
}

TEST(clGrafTexto, FuenteDelSistemaJustificadaYGirada) {
    Pantalla p(200, 80);
    p.pluma->FijaFuenteTexto("Arial");
    ASSERT_NE(p.pluma->FuenteWin(), 0);
    p.pluma->FijaAltoTexto(12);
    p.pluma->Texto("HHHH", 20, 30);
    // The cell hangs from 1.15 h above the point; the ink sits above the point.
    int tinta = 0, xMax = 0;
    // Ink is looked for only in rows 30 to 44, above the point, and row 27 must be blank from edge
    // to edge.
    for (int y = 30; y <= 44; ++y)
        for (int x = 20; x < 100; ++x)
            if (p.En(x, y) != Blanco) ++tinta, xMax = std::max(xMax, x);
    EXPECT_GT(tinta, 20);
    for (int x = 0; x < 200; ++x) EXPECT_EQ(p.En(x, 27), Blanco) << x;
    // Right-justified, unturned: it ends on the insertion point.
    Pantalla q(200, 80);
    q.pluma->FijaFuenteTexto("Arial");
    q.pluma->FijaAltoTexto(12);
    q.pluma->FijaJustificacion(3);
    q.pluma->Texto("HHHH", 150, 30);
    int xDer = 0;
    for (int y = 30; y <= 44; ++y)
        for (int x = 100; x < 200; ++x)
            if (q.En(x, y) != Blanco) xDer = std::max(xDer, x);
    EXPECT_NEAR(xDer, 148, 3);  // the last H ends within its side bearing
    // Right justification moves only the ink; the pen's current point stays where the text was
    // asked for.
    EXPECT_DOUBLE_EQ(q.pluma->XActual(), 150);
}

TEST(clGrafTexto, TextoGiradoSubeDesdeLaEsquinaDeLaCelda) {
    Pantalla p(120, 120);
    p.pluma->FijaFuenteTexto("Arial");
    p.pluma->FijaAltoTexto(12);
    p.pluma->FijaAnguloTexto(std::acos(-1.0) / 2);
    p.pluma->Texto("HHHH", 60, 20);
    // Turned a quarter: the cell lies left of the point and runs upward.
    int dentro = 0, fuera = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x) {
            if (p.En(x, y) == Blanco) continue;
            // The allowed box covers columns 43 to 61 and rows 19 to 70: 17 pixels left of the
            // point for the turned cell's height, and 50 upward for the four letters.
            if (x >= 60 - 17 && x <= 61 && y >= 19 && y <= 20 + 50) ++dentro;
            else ++fuera;
        }
    EXPECT_GT(dentro, 20);
    EXPECT_EQ(fuera, 0);
    EXPECT_DOUBLE_EQ(p.pluma->XActual(), 60);
}
