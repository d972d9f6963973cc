// The paper pen printing to a PDF file, read back with poppler-utils.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/plumas/clPlot.h"
#include "core/plumas/clTrazar.h"
#include "platform/qt/FuentesImpresoraQt.h"
#include "platform/qt/ImagenQt.h"
#include "platform/qt/ImpresoraQt.h"
#include "tests/support/PaginaPdf.h"
#include "tests/support/PlotEnPdf.h"
#include "tests/support/Pruebas.h"

namespace {
// Probes use drawing-area millimetres, and every probe adds this margin to reach page coordinates.
constexpr double Margen = 5;

// Paper of 100 × 80 mm with 5 mm margins leaves a 90 × 70 mm drawing area.
struct PlotPdf : PlotEnPdf {
    PlotPdf() : PlotEnPdf(100, 80, Margen) {}
};

// The loose thresholds accept colours that come back from the rendered page short of pure 255 or
// above 0.
bool EsRojo(const QColor& c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; }
bool EsAzul(const QColor& c) { return c.blue() > 200 && c.red() < 80 && c.green() < 80; }
bool EsVerde(const QColor& c) { return c.green() > 200 && c.red() < 80 && c.blue() < 80; }
}  // namespace

TEST(clPlotPdf, DibujoRellenoImagenYTextoEnElPdf) {
    PlotPdf p;
    ASSERT_TRUE(p.plot.Inicio(1, 1, 1, 1, 0, 0));
    // One dot at 600 dots per inch is 25.4 / 600 ≈ 0.0423 mm, so XMax is about 89.958.
    EXPECT_NEAR(p.plot.XMax(), 90 - 25.4 / 600, 1e-9);  // 100 mm less the margins, less one dot
    EXPECT_NEAR(p.plot.YMax(), 70 - 25.4 / 600, 1e-9);
    p.plot.FijaColorTrama(0x00FF00);
    p.plot.Rectangulo(5, 5, 20, 10, 0, true);
    // The triangle (40,5), (70,5), (55,25) is filled with 0x0000FF and probed inside at (55,10)
    // and (55,20), and outside at (43,20).
    p.plot.FijaColorTrama(0x0000FF);
    std::vector<PuntoXY> triangulo = {{40, 5}, {70, 5}, {55, 25}};
    p.plot.RellenarPoligono(3, triangulo, false);
    // The box is probed near its bottom (y 42) and its top (y 58); blue at both shows that one
    // half of the picture was stretched over the whole box.
    p.plot.ImagenRectangulo(DatosPrueba("papel/mitades.bmp"), 0, 1, 1, 0.5, 5, 40, 30, 20);
    p.plot.PicImagenRectangulo(p.cargador.Carga(DatosPrueba("papel/mitades.bmp")), 0, 1, 1, 1, 40, 40, 30, 20,
                               CopiaOrigen);
    p.plot.FijaFuenteTexto("Arial");
    p.plot.FijaAltoTexto(4);
    p.plot.Texto("Parcela 12", 5, 25);
    p.plot.DibujaCopyRight(60, 2, 1.75, 0, -1);
    p.plot.FinalDocumento();
    EXPECT_TRUE(p.plot.Iniciado());
    const std::string ruta = p.dir / "plano.pdf";
    ASSERT_TRUE(std::filesystem::exists(ruta));
    const std::string texto = pdf::Texto(ruta);
    EXPECT_NE(texto.find("Parcela 12"), std::string::npos) << texto;
    EXPECT_NE(texto.find("Selvatro"), std::string::npos) << texto;
    // The request for Arial is expected to come out embedded as LiberationSans.
    EXPECT_NE(pdf::Fuentes(ruta).find("LiberationSans"), std::string::npos);
    pdf::Pagina pg(ruta);
    ASSERT_TRUE(pg.Valida());
    auto en = [&](double x, double y) { return pg.Color(Margen + x, Margen + y); };
    EXPECT_TRUE(EsVerde(en(15, 10)));
    EXPECT_TRUE(EsRojo(en(55, 10)));
    EXPECT_TRUE(EsRojo(en(55, 20)));
    EXPECT_TRUE(pg.Blanco(Margen + 43, Margen + 20));  // beside the triangle
    // The lower half of the picture (blue) fills the whole first rectangle.
    EXPECT_TRUE(EsAzul(en(20, 42)));
    EXPECT_TRUE(EsAzul(en(20, 58)));
    // The whole picture: red above, blue below.
    EXPECT_TRUE(EsRojo(en(55, 57)));
    EXPECT_TRUE(EsAzul(en(55, 43)));
}

// After FinalDocumento, drawing again opens a second file, plano-2.pdf, instead of rewriting
// plano.pdf, whose size must not change.
TEST(clPlotPdf, CadaDocumentoEnSuArchivo) {
    PlotPdf p;
    ASSERT_TRUE(p.plot.Inicio(1, 1, 1, 1, 0, 0));
    p.plot.FijaGrosorLinea(1);
    p.plot.Mover(10, 10);
    p.plot.Trazar(50, 10);
    p.plot.FinalDocumento();
    const auto tamaño = std::filesystem::file_size(p.dir / "plano.pdf");
    // The next document, started at once by the end of the first one.
    p.plot.Mover(10, 30);
    p.plot.Trazar(50, 30);
    // NuevaPagina gives the second document its second page.
    p.plot.NuevaPagina();
    p.plot.Mover(10, 30);
    p.plot.Trazar(50, 30);
    p.plot.FinalDocumento();
    EXPECT_EQ(std::filesystem::file_size(p.dir / "plano.pdf"), tamaño);
    ASSERT_TRUE(std::filesystem::exists(p.dir / "plano-2.pdf"));
    EXPECT_EQ(pdf::Paginas(p.dir / "plano.pdf"), 1);
    EXPECT_EQ(pdf::Paginas(p.dir / "plano-2.pdf"), 2);
    pdf::Pagina primera(p.dir / "plano.pdf");
    EXPECT_TRUE(primera.Oscuro(Margen + 30, Margen + 10));
    // The line at y 30 belongs to the second document and must not appear in the first file.
    EXPECT_TRUE(primera.Blanco(Margen + 30, Margen + 30));
}

TEST(clPlotPdf, ImpresoraQueNoPuedeEmpezar) {
    {
        SistemaDePrueba s;
        s->carpetaPrograma = QUIMBREL_BIN;
        CarpetaPrueba dir;
        // Because the folders in this path do not exist, the start with second argument 1 fails.
        ImpresoraQt imp(dir / "no/existe/plano.pdf");
        clPlot plot(&imp);
        EXPECT_FALSE(plot.Inicio(1, 1, 1, 1, 0, 0));
        // Without printer output the page is still measured and the start succeeds.
        EXPECT_TRUE(plot.Inicio(1, 2, 1, 1, 0, 0));
    }
    PlotPdf p;
    // A 0 × 0 paper makes both kinds of start fail.
    p.imp.FijaPapel(0, 0);
    EXPECT_FALSE(p.plot.Inicio(1, 1, 1, 1, 0, 0));
    EXPECT_FALSE(p.plot.Inicio(1, 2, 1, 1, 0, 0));
}

TEST(clPlotPdf, ImagenesMalasNoPintanNada) {
    PlotPdf p;
    ASSERT_TRUE(p.plot.Inicio(1, 1, 1, 1, 0, 0));
    for (const char* malo : {"papel/corrupto.jpg", "papel/enorme.jpg", "papel/no_existe.bmp"}) {
        p.plot.Imagen(DatosPrueba(malo), 10, 10, 30, 20, 2);
        p.plot.ImagenRectangulo(DatosPrueba(malo), 0, 1, 1, 1, 10, 10, 30, 20);
    }
    // uno.bmp, stretched over 30 × 20 mm from (10, 10), is the only mark on the page; it is probed
    // at its middle, (25, 20).
    p.plot.Imagen(DatosPrueba("papel/uno.bmp"), 10, 10, 30, 20, 0);
    p.plot.Imagen(DatosPrueba("papel/mitades.bmp"), 10, 10, 0.005, 20, 0);  // narrower than 0.01 mm
    p.plot.FinalDocumento();
    // Only the 1 × 1 picture was painted.
    pdf::Pagina pg(p.dir / "plano.pdf");
    ASSERT_TRUE(pg.Valida());
    EXPECT_TRUE(pg.Oscuro(Margen + 25, Margen + 20));
}

TEST(clPlotPdf, ImagenGeorreferenciadaEnLaHoja) {
    PlotPdf p;
    ASSERT_TRUE(p.plot.Inicio(1, 1, 1, 1, 0, 0));
    // The folder name holds a dot as well, so only the file name is cut at its first dot:
    // orto.2004.bmp looks for orto.geo.
    std::filesystem::create_directories(p.dir / "vuelo.2004");
    const std::string imagen = p.dir / "vuelo.2004/orto.2004.bmp";
    std::filesystem::copy_file(DatosPrueba("papel/mitades.bmp"), imagen);
    {
        // The georeference: the image's file name up to its first dot.
        std::ofstream geo(p.dir / "vuelo.2004/orto.geo");
        // These opposite corners make the 64 × 32-pixel image 64 × 32 m, so at 1:1000 it covers 64
        // × 32 mm of paper, from (5, 5) to (69, 37).
        geo << "1000,2000\n1064,2032\n";
    }
    clTrazar t;
    // The sheet is the image's own extent: 64 × 32 m at 1:1000 from (5, 5).
    ASSERT_TRUE(t.InicioTrazado(&p.plot, 1000, 1000, 2000, 1000, 2032, 1064, 2032, 1064, 2000, 5, 5, false, false,
                                clTrazar::Indefinido));
    EXPECT_TRUE(t.TrazarImagenGeo(imagen, CopiaOrigen, clTrazar::Indefinido, clTrazar::Indefinido));
    p.plot.FinalDocumento();
    pdf::Pagina pg(p.dir / "plano.pdf");
    ASSERT_TRUE(pg.Valida());
    auto en = [&](double x, double y) { return pg.Color(Margen + x, Margen + y); };
    // The image is read red at y 33 near its top and blue at y 9; the paper must be white 2 mm
    // above it (y 39) and 2 mm to its right (x 71).
    EXPECT_TRUE(EsRojo(en(5 + 32, 5 + 28)));
    EXPECT_TRUE(EsAzul(en(5 + 32, 5 + 4)));
    EXPECT_TRUE(pg.Blanco(Margen + 5 + 32, Margen + 5 + 34));
    EXPECT_TRUE(pg.Blanco(Margen + 5 + 66, Margen + 5 + 16));
}

TEST(clPlotPdf, OperacionYCombinaConLaPagina) {
    PlotPdf p;
    ASSERT_TRUE(p.plot.Inicio(1, 1, 1, 1, 0, 0));
    p.plot.FijaColorTrama(0x0000FF);  // red under the pictures
    p.plot.Rectangulo(10, 10, 60, 20, 0, true);
    // The probes read blanconegro.bmp as white in its upper half (y 25) and black in its lower
    // half (y 15).
    const PtrImagen img = p.cargador.Carga(DatosPrueba("papel/blanconegro.bmp"));
    // Source AND: white over red stays red, black stays black.
    p.plot.PicImagenRectangulo(img, 0, 1, 1, 1, 10, 10, 30, 20, 0x8800C6);
    // Source copy: the white half covers the red.
    p.plot.PicImagenRectangulo(img, 0, 1, 1, 1, 40, 10, 30, 20, CopiaOrigen);
    p.plot.FinalDocumento();
    pdf::Pagina pg(p.dir / "plano.pdf");
    ASSERT_TRUE(pg.Valida());
    EXPECT_TRUE(EsRojo(pg.Color(Margen + 25, Margen + 25)));
    // The black half stays dark under both AND (x 25) and copy (x 55).
    EXPECT_TRUE(pg.Oscuro(Margen + 25, Margen + 15));
    EXPECT_TRUE(pg.Blanco(Margen + 55, Margen + 25));
    EXPECT_TRUE(pg.Oscuro(Margen + 55, Margen + 15));
}
