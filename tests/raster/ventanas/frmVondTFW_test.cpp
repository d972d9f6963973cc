// The georeference conversion window driven as an operator does: opening an
// image of the image folder, its preview, the conversions it enables, the
// refusals, and the ER Mapper buttons.
#include "raster/ventanas/frmVondTFW.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/qt/ImagenQt.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/Pruebas.h"

namespace {

// The file is read in binary so that the CR LF line ends of the written files survive the
// comparison.
std::string Lee(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// The fixture provides a temporary folder, a dialog script and a Qt image loader. The loader is
// installed in SetUp and removed in TearDown.
class FrmVondTFW : public ::testing::Test {
protected:
    CarpetaPrueba c;
    GuionAvisos g;
    CargadorImagenesQt cargador;
    std::string imag;
    void SetUp() override {
        InstalaCargadorImagenes(&cargador);
        // The image sits in a subfolder whose name has a dot, and the image name has two dots. The
        // TFW is expected as orto.2004.TFW, while the GEO is expected as orto.geo.
        std::filesystem::create_directories(c / "DatImag/vuelo.2004");
        // imag ends in a slash, so file names are appended to it directly.
        imag = c / "DatImag/";
        // A red picture of 40 × 20 pixels with a blue left half.
        QImage img(40, 20, QImage::Format_RGB32);
        img.fill(Qt::red);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) img.setPixel(x, y, qRgb(0, 0, 255));
        ASSERT_TRUE(img.save(QString::fromStdString(imag + "vuelo.2004/orto.2004.bmp"), "BMP"));
        // roto.jpg holds text, so the loader cannot decode it.
        std::ofstream(imag + "roto.jpg") << "no es una imagen";
    }
    // The loader is a fixture member that is destroyed after the test, so it is uninstalled here
    // to leave no pointer to it behind.
    void TearDown() override { InstalaCargadorImagenes(nullptr); }
};

}  // namespace

TEST_F(FrmVondTFW, AbreUnaImagenYConvierte) {
    frmVondTFW v;
    v.valCopyRight("Selvatro Cartografía");
    v.valPathDatImag(imag);
    v.show();
    EXPECT_EQ(v.windowTitle(), "Quimbrel - Cambio TFW,JGW,SDW,ERS <> GEO");
    EXPECT_EQ(v.lblCopyRight->text(), "Selvatro");
    // Both conversions stay disabled until an image has been opened.
    EXPECT_FALSE(v.cmdGEOaTFW->isEnabled());
    EXPECT_FALSE(v.cmdTFWaGEO->isEnabled());
    EXPECT_EQ(v.Label1->text(), "");

    // EsperaAbrir supplies the path that the open dialog returns.
    g->EsperaAbrir(imag + "vuelo.2004/orto.2004.bmp");
    QTest::mouseClick(v.cmdAbrir, Qt::LeftButton);
    // The label shows the path relative to the image folder, followed by the pixel size.
    EXPECT_EQ(v.Label1->text(), "vuelo.2004/orto.2004.bmp (40 x 20 pix)");
    EXPECT_EQ(v.NombreImagen(), "vuelo.2004/orto.2004.bmp");
    EXPECT_TRUE(v.cmdGEOaTFW->isEnabled());
    EXPECT_TRUE(v.cmdTFWaGEO->isEnabled());
    // The preview stretches the whole picture over the box.
    const QImage previa = v.picPant->grab().toImage();
    // A quarter of the width falls in the blue left half and three quarters falls in the red right
    // half, which holds only if the whole picture fills the box.
    EXPECT_EQ(QColor(previa.pixel(previa.width() / 4, previa.height() / 2)), QColor(Qt::blue));
    EXPECT_EQ(QColor(previa.pixel(previa.width() * 3 / 4, previa.height() / 2)), QColor(Qt::red));

    // The GEO gives the corners (1000, 2000) and (1020, 2010). Over 40 × 20 pixels that is 20 / 40
    // = 0.5 per pixel in X and 10 / 20 = 0.5 in Y, negative in the TFW because rows go down. The
    // origin is the centre of the top-left pixel: 1000 + 0.25 = 1000.25 and 2010 − 0.25 = 2009.75.
    std::ofstream(imag + "vuelo.2004/orto.geo") << "1000,2000\r\n1020,2010\r\n";
    g->EsperaMensaje("Ok: Nuevo Archivo.TFW: " + imag + "vuelo.2004/orto.2004.TFW");
    QTest::mouseClick(v.cmdGEOaTFW, Qt::LeftButton);
    EXPECT_EQ(Lee(imag + "vuelo.2004/orto.2004.TFW"),
              "0.50000000000000\r\n0.00000000000000\r\n0.00000000000000\r\n-0.50000000000000\r\n"
              "1000.25000000000000\r\n2009.75000000000000\r\n");
    // The GEO already exists, and the script answers yes to replace it. Going back from the TFW
    // gives 1000.25 − 0.25 = 1000 and 2009.75 + 0.25 = 2010, then 1000 + 40 × 0.5 = 1020 and 2010
    // − 20 × 0.5 = 2000.
    g->EsperaMensaje("Ya existe un archivo " + imag + "vuelo.2004/orto.geo", vbYes)
        .EsperaMensaje("Ok: Nuevo Archivo.GEO: " + imag + "vuelo.2004/orto.geo");
    QTest::mouseClick(v.cmdTFWaGEO, Qt::LeftButton);
    EXPECT_EQ(Lee(imag + "vuelo.2004/orto.geo"), "1000.00000,2000.00000\r\n1020.00000,2010.00000\r\n");
    // Entries in mostrados begin with the box's title, which is expected to be the window title.
    EXPECT_EQ(g->mostrados.back().substr(0, v.windowTitle().toStdString().size()), v.windowTitle().toStdString());

    // Cancelling the dialog turns the commands off and keeps the old preview.
    g->EsperaAbrir("");
    QTest::mouseClick(v.cmdAbrir, Qt::LeftButton);
    EXPECT_FALSE(v.cmdGEOaTFW->isEnabled());
    EXPECT_FALSE(v.cmdTFWaGEO->isEnabled());
    EXPECT_EQ(v.NombreImagen(), "vuelo.2004/orto.2004.bmp");
    EXPECT_TRUE(v.HayPrevia());

    // Aceptar closes the window.
    QTest::mouseClick(v.cmdAceptar, Qt::LeftButton);
    EXPECT_FALSE(v.isVisible());
}

TEST_F(FrmVondTFW, ImagenesRechazadas) {
    frmVondTFW v;
    v.valPathDatImag(imag);
    v.show();
    g->EsperaAbrir(imag + "vuelo.2004/orto.2004.bmp");
    QTest::mouseClick(v.cmdAbrir, Qt::LeftButton);
    ASSERT_TRUE(v.cmdGEOaTFW->isEnabled());
    // A picture outside the image folder is refused; the dialog again, then cancel.
    std::filesystem::create_directories(c / "DatImag2");
    // The copy lies outside the image folder set with valPathDatImag.
    std::filesystem::copy_file(imag + "vuelo.2004/orto.2004.bmp", c / "DatImag2/orto.bmp");
    // The script answers Retry to the refusal, which brings the open dialog back, and the script
    // then cancels it.
    g->EsperaAbrir(c / "DatImag2/orto.bmp")
        .EsperaMensaje("El Dato de Instalación Subdirectorio para Archivos de Imágenes\nes: " + imag, vbRetry)
        .EsperaAbrir("");
    QTest::mouseClick(v.cmdAbrir, Qt::LeftButton);
    EXPECT_FALSE(v.cmdGEOaTFW->isEnabled());
    // A file the loader cannot decode empties the image and the preview.
    g->EsperaAbrir(imag + "roto.jpg")
        .EsperaMensaje("No se pudo cargar:\n" + imag + "roto.jpg\nResolución excesiva. (Error 481).\n");
    QTest::mouseClick(v.cmdAbrir, Qt::LeftButton);
    EXPECT_EQ(v.NombreImagen(), "");
    EXPECT_FALSE(v.HayPrevia());
    EXPECT_EQ(v.Label1->text(), "");
    EXPECT_FALSE(v.cmdTFWaGEO->isEnabled());
    // No wait cursor is left set after the failed load.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(FrmVondTFW, BotonesERS) {
    frmVondTFW v;
    v.valPathDatImag(imag);
    v.show();
    // The header describes 4000 cells × 3000 lines of 0.5 each, so 2000 × 1500 units, registered
    // at the top-left corner (1000, 5000). The expected GEO is therefore (1000, 5000 − 1500 =
    // 3500) and (1000 + 2000 = 3000, 5000).
    std::ofstream(imag + "mosaico.ers")
        << "DatasetHeader Begin\n RasterInfo Begin\n  NrOfLines = 3000\n  NrOfCellsPerLine = 4000\n"
           "  CellInfo Begin\n   Xdimension = 0.5\n   Ydimension = 0.5\n  CellInfo End\n"
           "  RegistrationCoord Begin\n   Eastings = 1000\n   Northings = 5000\n  RegistrationCoord End\n"
           " RasterInfo End\nDatasetHeader End\n";
    g->EsperaAbrir(imag + "mosaico.ers").EsperaMensaje("Ok: Nuevo Archivo.GEO:\n" + imag + "mosaico.GEO");
    QTest::mouseClick(v.cmdERSaGEO, Qt::LeftButton);
    EXPECT_EQ(Lee(imag + "mosaico.GEO"), "1000.00000,3500.00000\r\n3000.00000,5000.00000\r\n");
    // The folder variant first shows an advisory, answered OK. It then takes the folder of the
    // file chosen and reports each .ers file it converts.
    g->EsperaMensaje("A continuación seleccione", vbOK)
        .EsperaAbrir(imag + "mosaico.ers")
        .EsperaMensaje("Cambio Carpeta ERS a GEO.\nCarpeta: " + c / "DatImag" + "\n\n>>> mosaico.ers\nOk.\n");
    QTest::mouseClick(v.cmdERSaGEOCarpeta, Qt::LeftButton);
    // Neither touches the image state.
    EXPECT_EQ(v.NombreImagen(), "");
    EXPECT_FALSE(v.cmdGEOaTFW->isEnabled());
}
