/*
 * Window tests for the image attribute dialog. The first test builds a folder of good, empty,
 * truncated and out-of-folder pictures and checks which ones preview, while the element keeps the
 * name in every case. The second uses the scripted picker to clear the picture and checks the
 * width rules. The third registers the real image chooser, answers it from a zero-delay timer once
 * it is modal, and checks that a cancel keeps the name and that a pick in a subfolder comes back
 * as a relative path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include "attributes/ventanas/frmAtrImag.h"
#include "core/documento/cldGElto.h"
#include "tests/attributes/ElementoDeCodigo.h"
#include "tests/support/DocumentoPrueba.h"
#include "tests/attributes/ventanas/PruebaDialogos.h"
#include "tests/support/AvisosGuion.h"
#include "core/base/RegistroVentanas.h"
#include "raster/ventanas/RegistroImagenes.h"
#include "raster/ventanas/frmAbrirImag.h"

TEST(frmAtrImag, ImagenesDeLaCarpetaYNombresQueNoSeCargan) {
    CarpetaPrueba c;
    // The trailing slash matters, because file names are appended to this folder directly.
    const std::string carpeta = c / "DatImag/";
    std::filesystem::create_directories(carpeta);
    QImage(8, 6, QImage::Format_RGB32).save(QString::fromStdString(carpeta + "plano.bmp"), "BMP");
    std::ofstream(carpeta + "vacia.jpg");
    {
        // Only the first 40 of the bytes read are written back, so cortada.bmp has an incomplete
        // bitmap.
        std::vector<char> b(300);
        std::ifstream(carpeta + "plano.bmp", std::ios::binary).read(b.data(), 300);
        std::ofstream(carpeta + "cortada.bmp", std::ios::binary).write(b.data(), 40);
    }
    QImage(8, 6, QImage::Format_RGB32).save(QString::fromStdString(c / "fuera.bmp"), "BMP");
    struct Caso {
        const char* nombre;
        bool imagen;
    };
    // Only plano.bmp should produce a preview. A missing, empty, truncated or out-of-folder file,
    // or an empty name, shows none.
    const std::vector<Caso> casos = {{"plano.bmp", true},    {"falta.bmp", false},    {"vacia.jpg", false},
                                     {"cortada.bmp", false}, {"../fuera.bmp", false}, {"", false}};
    for (const auto& k : casos) {
        GuionAvisos avisos;
        cldGElto e;
        PreparaElto(e, "IMG", 111);
        e.Imagen = k.nombre;
        e.Ancho(50);
        frmAtrImag d;
        // The fourth argument is -1, as Prueba's modify mode passes.
        d.Iniciar("Selvatro", &e, nullptr, EstadoVentana{}, -1, carpeta);
        ASSERT_TRUE(d.Abre());
        EXPECT_EQ(Foco(), Control(d, "cmdDibujo"));
        EXPECT_EQ(!Control<QLabel>(d, "imgDibujo")->pixmap().isNull(), k.imagen) << k.nombre;
        QTest::mouseClick(Control<QPushButton>(d, "cmdAceptar"), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(e.Imagen, k.nombre);  // the name is kept
    }
}

TEST(frmAtrImag, QuitarElDibujoYAnchoDesactivado) {
    GuionAvisos avisos;
    SelectoresGuion selectores;
    cldGElto e;
    PreparaElto(e, "IMG", 111);
    e.Imagen = "plano.bmp";
    EstadoVentana estado;
    estado.ModoPunto = 3;
    estado.AnchoTexto = 0;
    frmAtrImag d;
    // The folder does not exist, so no preview can load.
    d.Iniciar("Selvatro", &e, nullptr, estado, 0, "/no/existe/");
    ASSERT_TRUE(d.Abre());
    // ModoPunto 3 with a text width of 0 leaves the width box disabled, and accepting fails on the
    // width check.
    EXPECT_FALSE(Control(d, "txtAncho")->isEnabled());
    avisos->EsperaMensaje("Ancho Imagen: Valor no válido.");
    QTest::mouseClick(Control<QPushButton>(d, "cmdAceptar"), Qt::LeftButton);
    EXPECT_TRUE(d.isVisible());
    Marca(d, "optSituacion");
    Teclea(d, "txtAncho", "12.5");
    // The picker's empty answer removes the picture, which marks the result as changed.
    selectores.imagenes = {""};
    QTest::mouseClick(Control<QPushButton>(d, "cmdDibujo"), Qt::LeftButton);
    QTest::mouseClick(Control<QPushButton>(d, "cmdAceptar"), Qt::LeftButton);
    ASSERT_FALSE(d.isVisible());
    bool aceptado = false, cambiado = false;
    d.Resultado(estado, aceptado, cambiado);
    EXPECT_TRUE(cambiado);
    EXPECT_EQ(e.Imagen, "");
    EXPECT_EQ(estado.ModoPunto, 0);
    // Choosing optSituacion is expected to return ModoPunto 0, and the typed 12.5 comes back as
    // 12.
    EXPECT_EQ(estado.AnchoTexto, 12);
}

// The real image chooser: a cancel keeps the element's picture, even one
// that is missing; a picture chosen in a subfolder comes back relative.
TEST(frmAtrImag, ConElSelectorDeImagenesReal) {
    GuionAvisos avisos;
    // This registers the real chooser and its related windows; the three Quita calls at the end
    // remove them again.
    RegistraVentanasImagenes();
    CarpetaPrueba c;
    const std::string carpeta = c / "DatImag/";
    std::filesystem::create_directories(carpeta + "sub");
    QImage(8, 6, QImage::Format_RGB32).save(QString::fromStdString(carpeta + "sub/nueva.bmp"), "BMP");
    struct Caso {
        const char* inicial;
        bool elige;
        const char* final;
    };
    const Caso casos[] = {{"falta.bmp", false, "falta.bmp"}, {"falta.bmp", true, "sub/nueva.bmp"}};
    for (const Caso& k : casos) {
        cldGElto e;
        PreparaElto(e, "IMG", 111);
        e.Imagen = k.inicial;
        e.Ancho(50);
        frmAtrImag d;
        d.Iniciar("Selvatro", &e, nullptr, EstadoVentana{}, -1, carpeta);
        ASSERT_TRUE(d.Abre());
        bool previa = false;
        // A zero timer fires once the modal chooser's event loop runs. An ASSERT inside the lambda
        // returns only from the lambda.
        QTimer::singleShot(0, [&] {
            auto* v = dynamic_cast<frmAbrirImag*>(QApplication::activeModalWidget());
            ASSERT_TRUE(v);
            previa = v->Image1->isVisible();
            if (!k.elige) {
                QTest::mouseClick(v->cmdCancelar, Qt::LeftButton);
                return;
            }
            // Activating "sub" enters the subfolder; the first file is then selected and accepted.
            emit v->Dir1->itemActivated(v->Dir1->findItems("sub", Qt::MatchExactly).at(0));
            v->File1->setCurrentRow(0);
            emit v->File1->itemClicked(v->File1->item(0));
            QTest::mouseClick(v->cmdAceptar, Qt::LeftButton);
        });
        QTest::mouseClick(Control<QPushButton>(d, "cmdDibujo"), Qt::LeftButton);
        // The chooser's preview is expected to be visible even when the element's current picture
        // is missing.
        EXPECT_TRUE(previa);
        QTest::mouseClick(Control<QPushButton>(d, "cmdAceptar"), Qt::LeftButton);
        ASSERT_FALSE(d.isVisible());
        EXPECT_EQ(e.Imagen, k.final);
    }
    Ventanas::Quita(Ventanas::frmAbrirImag);
    Ventanas::Quita(Ventanas::frmVondTFW);
    Ventanas::Quita(Ventanas::IDRef);
}
