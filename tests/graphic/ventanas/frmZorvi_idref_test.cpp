// The graphic window with the real reference image: a picture of the image
// folder drawn under the drawing where its extents say, the back colour
// beyond it, and a name reaching out of the folder never read.
#include <QImage>
#include <filesystem>

#include "core/base/RegistroVentanas.h"
#include "platform/qt/ImagenQt.h"
#include "raster/ventanas/RegistroImagenes.h"
#include "tests/graphic/ventanas/zorvi_ventana.h"

using namespace zorvi_prueba;

TEST(frmZorviIDRef, ImagenRealBajoElDibujo) {
    GuionAvisos guion;
    SistemaInstalado sistema;
    Documento doc;
    Oyente oyente;
    CargadorImagenesQt cargador;
    InstalaCargadorImagenes(&cargador);
    RegistraVentanasImagenes();
    // Left half blue, right half yellow, 20 × 10 pixels over 0..95 × 0..45.
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(qRgb(255, 255, 0));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) img.setPixel(x, y, qRgb(0, 0, 255));
    ASSERT_TRUE(img.save(QString::fromStdString(doc.carpeta / "ref.bmp"), "BMP"));
    frmZorvi f;
    MotorZorvi& v = f.Motor();
    MuestraVentana(f, oyente, doc);
    EstadoVentana e = v.valEstado();
    e.IDRefActiva = true;
    e.IDRefCargada = true;
    e.CarpetaIDRef = doc.carpeta.Ruta() + "/";
    e.IDRefArchivo = "ref.bmp";
    e.IDRefXMin = 0, e.IDRefYMin = 0, e.IDRefXMax = 95, e.IDRefYMax = 45;
    e.IDRefModoVis = 0xCC0020;
    v.valEstado(e);
    ASSERT_TRUE(v.valEstado().IDRefCargada);
    v.ReDibuja();
    const QImage pantalla = f.ImagenPicture().convertToFormat(QImage::Format_RGB32);
    const QPoint azul = EnPantalla(v, 20, 20), amarillo = EnPantalla(v, 75, 20);
    ASSERT_TRUE(pantalla.rect().contains(azul) && pantalla.rect().contains(amarillo));
    EXPECT_EQ(QColor(pantalla.pixel(azul)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(pantalla.pixel(amarillo)), QColor(255, 255, 0));
    const QPoint fuera = EnPantalla(v, -200, -200);
    if (pantalla.rect().contains(fuera)) { EXPECT_EQ(QColor(pantalla.pixel(fuera)), QColor(0, 0, 0)); }

    // A name reaching out of the image folder counts as missing.
    e.IDRefArchivo = "../" + std::filesystem::path(doc.carpeta.Ruta()).filename().string() + "/ref.bmp";
    e.CarpetaIDRef = doc.carpeta.Ruta() + "/sub/";
    std::filesystem::create_directories(doc.carpeta / "sub");
    e.IDRefCargada = true;
    v.valEstado(e);
    EXPECT_FALSE(v.valEstado().IDRefCargada);
    Ventanas::Quita(Ventanas::IDRef);
    Ventanas::Quita(Ventanas::frmAbrirImag);
    Ventanas::Quita(Ventanas::frmVondTFW);
    InstalaCargadorImagenes(nullptr);
}
