// The image chooser driven as an operator does: the lists held inside the
// image folder, the name shown relative to it, each way out with its result,
// and the picker registered for the attribute dialogs.
#include "raster/ventanas/frmAbrirImag.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "raster/Selectores.h"
#include "core/base/RegistroVentanas.h"
#include "raster/ventanas/RegistroImagenes.h"
#include "raster/ventanas/frmVondIDRef.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/Pruebas.h"

namespace fs = std::filesystem;

namespace {

const std::string Carpeta = "El Dato de Instalación Subdirectorio para Archivos de Imágenes";

class FrmAbrirImag : public ::testing::Test {
protected:
    CarpetaPrueba c;
    GuionAvisos g;
    std::string imag;
    void SetUp() override {
        fs::create_directories(c / "DatImag/sub");
        fs::create_directories(c / "DatImag2");
        imag = c / "DatImag/";
        QImage img(8, 4, QImage::Format_RGB32);
        img.fill(Qt::blue);
        img.save(QString::fromStdString(imag + "sub/foto.jpg"), "JPG");
        img.save(QString::fromStdString(imag + "plano.BMP"), "BMP");
        img.save(QString::fromStdString(c / "DatImag2/fuera.bmp"), "BMP");
        std::ofstream(imag + "notas.txt") << "x";
        fs::create_symlink(c / "DatImag2/fuera.bmp", imag + "enlace.bmp");
    }
    // Shows the dialog on a starting picture and runs its start.
    void Abre(frmAbrirImag& v, const std::string& org, bool previa = true) {
        v.valPathDatImag(imag);
        v.valImagenOrg(org);
        v.valVisImagen(previa);
        v.show();
        QApplication::processEvents();
    }
    static QStringList Textos(QListWidget* l) {
        QStringList t;
        for (int i = 0; i < l->count(); ++i) t << l->item(i)->text();
        return t;
    }
    static void Elige(QListWidget* l, const QString& texto) {
        const auto items = l->findItems(texto, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << texto.toStdString();
        l->setCurrentItem(items[0]);
        const QRect r = l->visualItemRect(items[0]);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    }
};

}  // namespace

TEST_F(FrmAbrirImag, EligeEnUnaSubcarpeta) {
    frmAbrirImag v;
    v.valCopyRight("Selvatro Cartografía");
    Abre(v, "");
    EXPECT_EQ(v.windowTitle(), "Quimbrel-Abrir Imagen");
    EXPECT_EQ(v.lblCopyRight->text(), "Selvatro");
    EXPECT_FALSE(v.cmdQuitar->isEnabled());
    EXPECT_EQ(Textos(v.Dir1), QStringList{"sub"});
    // Pictures in any letter case; links out of the folder are listed but refused when clicked.
    EXPECT_EQ(Textos(v.File1), (QStringList{"enlace.bmp", "plano.BMP"}));
    v.Dir1->setCurrentRow(0);
    emit v.Dir1->itemActivated(v.Dir1->item(0));
    EXPECT_EQ(Textos(v.File1), QStringList{"foto.jpg"});
    Elige(v.File1, "foto.jpg");
    EXPECT_EQ(v.Label1->text(), "sub/foto.jpg");
    EXPECT_FALSE(v.Image1->pixmap().isNull());
    QTest::mouseClick(v.cmdAceptar, Qt::LeftButton);
    EXPECT_EQ(v.valImagenFinal(), "sub/foto.jpg");
    EXPECT_EQ(v.result(), QDialog::Accepted);
}

TEST_F(FrmAbrirImag, LaCarpetaDeImagenesComoLimite) {
    frmAbrirImag v;
    Abre(v, "");
    // Up from the image folder: refused, back on it.
    g->EsperaMensaje(Carpeta + "\nes: " + imag + "\nEl archivo buscado tiene que estar detrás de ese subdirectorio.");
    QTest::mouseClick(v.Image2, Qt::LeftButton);
    EXPECT_EQ(v.CarpetaActual(), fs::canonical(c / "DatImag").string());
    EXPECT_EQ(g->botonesMostrados.back(), vbCritical);
    // A sibling folder whose name begins with the image folder's.
    g->EsperaMensaje(Carpeta);
    v.CambiaCarpeta(c / "DatImag2");
    EXPECT_EQ(v.CarpetaActual(), fs::canonical(c / "DatImag").string());
    // A link leading out: refused when clicked, the preview and name emptied.
    Elige(v.File1, "plano.BMP");
    EXPECT_EQ(v.Label1->text(), "plano.BMP");
    g->EsperaMensaje(Carpeta);
    Elige(v.File1, "enlace.bmp");
    EXPECT_EQ(v.Label1->text(), "");
    EXPECT_TRUE(v.Image1->pixmap().isNull());
    // Nothing chosen: Retry keeps the dialog, Cancel gives the received name.
    g->EsperaMensaje("No ha especificado ningún archivo de imagen.", vbRetry);
    QTest::mouseClick(v.cmdAceptar, Qt::LeftButton);
    EXPECT_TRUE(v.isVisible());
    g->EsperaMensaje("No ha especificado ningún archivo de imagen.", vbCancel);
    QTest::mouseClick(v.cmdAceptar, Qt::LeftButton);
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(v.valImagenFinal(), "");
}

TEST_F(FrmAbrirImag, SalidasConLaImagenRecibida) {
    struct Caso {
        std::string org;
        std::string etiqueta;  // Label1 after the start
        std::string devuelta;  // what every way out but Aceptar and Quitar gives
    };
    const Caso casos[] = {
        {"sub/foto.jpg", "sub/foto.jpg", "sub/foto.jpg"},
        {"  " + c / "DatImag/sub/foto.jpg", "sub/foto.jpg", "sub/foto.jpg"},
        // A start picture that is missing is kept for the caller.
        {"sub/perdida.jpg", "", "sub/perdida.jpg"},
        {"../DatImag2/fuera.bmp", "", "../DatImag2/fuera.bmp"},
    };
    for (const Caso& k : casos) {
        for (int salida = 0; salida < 3; ++salida) {
            frmAbrirImag v;
            Abre(v, k.org, false);
            EXPECT_EQ(v.Label1->text().toStdString(), k.etiqueta) << k.org;
            EXPECT_TRUE(v.Image1->isHidden());
            EXPECT_TRUE(v.cmdQuitar->isEnabled());
            if (salida == 0) QTest::mouseClick(v.cmdCancelar, Qt::LeftButton);
            if (salida == 1) v.close();
            if (salida == 2) QTest::keyClick(&v, Qt::Key_Escape);
            EXPECT_FALSE(v.isVisible());
            EXPECT_EQ(v.valImagenFinal(), k.devuelta) << k.org << " " << salida;
        }
    }
    // Aceptar on a name that went: Cancel gives the received name back.
    frmAbrirImag v;
    Abre(v, "plano.BMP");
    fs::remove(imag + "plano.BMP");
    g->EsperaMensaje("No se encontró " + imag + "plano.BMP", vbCancel);
    QTest::mouseClick(v.cmdAceptar, Qt::LeftButton);
    EXPECT_EQ(v.valImagenFinal(), "plano.BMP");
}

TEST_F(FrmAbrirImag, QuitarImagen) {
    frmAbrirImag v;
    Abre(v, "plano.BMP");
    g->EsperaMensaje("¿Realmente desea quitar la imagen actual?", vbNo);
    QTest::mouseClick(v.cmdQuitar, Qt::LeftButton);
    EXPECT_TRUE(v.isVisible());
    g->EsperaMensaje("¿Realmente desea quitar la imagen actual?", vbYes);
    QTest::mouseClick(v.cmdQuitar, Qt::LeftButton);
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(v.valImagenFinal(), "");
}

// The registered picker as the attribute dialogs call it.
TEST_F(FrmAbrirImag, SelectorRegistrado) {
    RegistraVentanasImagenes();
    std::unique_ptr<SelectorImagen> s = Ventanas::Crea(Ventanas::frmAbrirImag);
    ASSERT_TRUE(s);
    bool previa = false;
    QTimer::singleShot(0, [&] {
        auto* v = dynamic_cast<frmAbrirImag*>(QApplication::activeModalWidget());
        ASSERT_TRUE(v);
        previa = v->Image1->isVisible();
        // Opened on the start picture's folder; one level up is the image folder.
        EXPECT_EQ(Textos(v->File1), QStringList{"foto.jpg"});
        QTest::mouseClick(v->Image2, Qt::LeftButton);
        Elige(v->File1, "plano.BMP");
        QTest::mouseClick(v->cmdAceptar, Qt::LeftButton);
    });
    EXPECT_EQ(s->Elige("sub/foto.jpg", "Selvatro", imag, true, nullptr), "plano.BMP");
    EXPECT_TRUE(previa);
    Ventanas::Quita(Ventanas::frmAbrirImag);
}

TEST(FrmVondIDRef, ModoDeVisualizacion) {
    struct Caso {
        std::int32_t entrada, valor;
        int opcion;
    };
    const Caso casos[] = {{0xCC0020, 0xCC0020, 0}, {0x8800C6, 0x8800C6, 1}, {0xBB0226, 0xBB0226, 2}, {7, 0xCC0020, 0}};
    for (const Caso& k : casos) {
        frmVondIDRef v;
        v.valCopyRight("Selvatro Cartografía");
        v.valValor(k.entrada);
        v.show();
        EXPECT_EQ(v.windowTitle(), "Quimbrel - Modo de visualización de la imagen");
        EXPECT_EQ(v.valValor(), k.valor);
        QRadioButton* o[3] = {v.optNormal, v.optAnd, v.optInvert};
        for (int i = 0; i < 3; ++i) EXPECT_EQ(o[i]->isChecked(), i == k.opcion) << i;
        QTest::mouseClick(v.optInvert, Qt::LeftButton);
        EXPECT_EQ(v.valValor(), 0xBB0226);
        QTest::mouseClick(v.cmdAceptar, Qt::LeftButton);
        EXPECT_FALSE(v.isVisible());
    }
}
