// The reference image list editor driven as a user does: a list created or
// opened (directly, through the file dialog, after a wrong file), refreshed
// from its ".geo" files, images added through the picker, deleted, searched,
// a folder loaded, the list printed, saved on close (another file after a
// failed save) and what the caller reads afterwards.
#include "raster/ventanas/frmListIDRef.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>

#include "raster/Selectores.h"
#include "core/base/RegistroVentanas.h"
#include "platform/qt/AjustesQt.h"
#include "platform/qt/ImpresoraQt.h"
#include "raster/ventanas/RegistroImagenes.h"
#include "tests/raster/LirPrueba.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/PaginaPdf.h"
#include "tests/support/Pruebas.h"
#include "tests/support/SistemaVentanas.h"
#include "tests/support/VentanaRegistrada.h"

namespace fs = std::filesystem;

namespace {

// The image picker as the user answers it: the names queued, in order.
struct SelectorGuion : SelectorImagen {
    std::deque<std::string>* respuestas;
    std::vector<std::string>* carpetas;
    std::string Elige(const std::string&, const std::string&, const std::string& carpeta, bool visImagen,
                      QWidget*) override {
        EXPECT_FALSE(visImagen);
        carpetas->push_back(carpeta);
        if (respuestas->empty()) {
            ADD_FAILURE() << "selector no esperado";
            return {};
        }
        std::string r = respuestas->front();
        respuestas->pop_front();
        return r;
    }
};

std::vector<std::string> Nombres(QTreeWidget* l) {
    std::vector<std::string> t;
    for (int i = 0; i < l->topLevelItemCount(); ++i) t.push_back(l->topLevelItem(i)->text(0).toStdString());
    return t;
}

class FrmListIDRef : public ::testing::Test {
protected:
    TabDeEscritorio tab;
    CarpetaPrueba c;
    GuionAvisos g;
    AjustesQt ajustesIni{c / "ini"};
    std::deque<std::string> elegidas;
    std::vector<std::string> carpetas;
    VentanaRegistrada<SelectorImagen> selector{Ventanas::frmAbrirImag, [this] {
                                                   auto s = std::make_unique<SelectorGuion>();
                                                   s->respuestas = &elegidas;
                                                   s->carpetas = &carpetas;
                                                   return s;
                                               }};
    std::string imag = c / "Dat Imag.2/";

    FrmListIDRef() {
        InstalaAjustes(&ajustesIni);
        fs::create_directories(imag);
    }
    ~FrmListIDRef() override { InstalaAjustes(nullptr); }

    void Prepara(frmListIDRef& v, const std::string& lista, bool directo) {
        v.valCopyRight("Selvatro - familia");
        v.valPathDatImag(imag);
        v.valArchivoLIR("  " + lista + " ");
        v.valDirecto(directo);
    }
    void Abre(frmListIDRef& v) {
        v.show();
        v.activateWindow();
        QApplication::setActiveWindow(&v);
        v.ListView->setFocus();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
};

}  // namespace

TEST_F(FrmListIDRef, UnaListaNuevaEnCarpetaConPunto) {
    fs::create_directories(c / "mis.listas");
    const std::string ruta = c / "mis.listas/nueva.lir";
    g->EsperaGuardar(ruta).EsperaMensaje("El archivo " + ruta + " no existe.\n¿Desea crearlo?", vbYes);
    frmListIDRef v;
    Prepara(v, "", false);
    Abre(v);
    ASSERT_TRUE(g->Agotado());
    EXPECT_EQ(v.windowTitle(), "Quimbrel - Listas de Imágenes Digitales de Referencia");
    EXPECT_EQ(v.lblCopyRight->text(), "Selvatro");
    EXPECT_EQ(v.lblPath->text().toStdString(), "Carpeta de imágenes: " + c / "Dat Imag.2");
    EXPECT_EQ(fs::file_size(ruta), 10272u);
    EXPECT_EQ(QApplication::focusWidget(), v.cmdAñadir);
    EXPECT_EQ(v.lblNumero->text(), "Número de Imágenes Digitales de Referencia: 0");
    QTest::mouseClick(v.cmdOk, Qt::LeftButton);
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(v.valArchivoLIR(), ruta);
    EXPECT_EQ(v.valImagenLIR(), "");
    EXPECT_EQ(v.valX0(), 0);
    EXPECT_EQ(v.valY0(), 0);
}

// Opened directly, refreshed from the ".geo" files in one report, the first
// entry on display; closing writes the refreshed extents back.
TEST_F(FrmListIDRef, AbiertaDirectamenteSeRefrescaYSeGuarda) {
    const std::string ruta = c / "l.lir";
    EscribeImagenConGeo(imag + "b.jpg", imag + "b.geo", "100,200\n300,400.25\n");
    EscribeImagenConGeo(imag + "a.jpg", imag + "a.geo", "1,2\n3,4\n");
    ConstruyeLIR(ruta, "construye", "3 62 b.jpg 0 0 0 0 a.jpg 1 2 3 4 falta.jpg 5 6 7 8 '' 9 9 9 9");
    fs::permissions(ruta, fs::perms::owner_write, fs::perm_options::remove);
    g->EsperaMensaje("Hay cambios en " + imag + "b.geo\nNo se encontró " + imag + "falta.jpg\n");
    frmListIDRef v;
    Prepara(v, ruta, true);
    Abre(v);
    ASSERT_TRUE(g->Agotado());
    EXPECT_EQ(g->mostrados.back().substr(0, 9), "Quimbrel|");
    EXPECT_EQ(Nombres(v.ListView), (std::vector<std::string>{"b.jpg", "a.jpg", "falta.jpg"}));
    EXPECT_EQ(v.lblActual->text(), "b.jpg ");
    EXPECT_EQ(v.lblYMax->text(), "400.250");
    EXPECT_EQ(v.lblNumero->text(), "Número de Imágenes Digitales de Referencia: 3");
    EXPECT_TRUE(v.Lista.Modificada);
    // A click makes an entry the current one.
    QTreeWidgetItem* a = v.ListView->topLevelItem(1);
    v.ListView->setCurrentItem(a);
    EXPECT_EQ(v.lblActual->text(), "a.jpg ");
    EXPECT_EQ(v.lblXMax->text(), "3.000");
    v.close();
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(v.valImagenLIR(), "a.jpg");
    EXPECT_EQ(v.valX0(), 2);
    EXPECT_EQ(v.valY0(), 3);
    const auto d = VuelcaLIR(ruta);
    EXPECT_EQ(d.at(1), "0\tusado\tb.jpg\t100.0\t200.0\t300.0\t400.25");
    EXPECT_EQ(d.at(4), "3\tborrado\t\t9.0\t9.0\t9.0\t9.0");
    EXPECT_TRUE((fs::status(ruta).permissions() & fs::perms::owner_write) != fs::perms::none);
}

// A file that is not a list: the error and the question; Yes opens the
// file dialog again (cancelled: the window closes), No closes at once.
TEST_F(FrmListIDRef, ArchivoQueNoEsLista) {
    const std::string ruta = c / "mala.lir";
    ConstruyeLIR(ruta, "cabecera", "0xD00005E7 0 62 2147483647 64");
    for (bool otraVez : {true, false}) {
        g->EsperaMensaje("Error 4951 " + ruta +
                             " No es Lista de Imágenes Digitales de Referencia (frmListIDRef.Inicio)\n\n¿ Desea "
                             "intentarlo con otro archivo ?",
                         otraVez ? vbYes : vbNo);
        if (otraVez) g->EsperaGuardar("");
        frmListIDRef v;
        Prepara(v, ruta, true);
        Abre(v);
        EXPECT_FALSE(v.isVisible());
        EXPECT_TRUE(g->Agotado());
        EXPECT_EQ(v.valArchivoLIR(), "");
    }
}

// Add: the picker inside the image folder, the ".geo" warnings, a name
// already there under another case (the Add starts again), the new entry.
TEST_F(FrmListIDRef, AñadirImagenes) {
    const std::string ruta = c / "l.lir";
    fs::create_directories(imag + "sub");
    EscribeImagenConGeo(imag + "sub/nueva.jpg", imag + "sub/nueva.geo", "10,20\n30,40\n");
    EscribeImagenConGeo(imag + "a.jpg", imag + "a.geo", "1,2\n3,4\n");
    std::ofstream(imag + "singeo.jpg") << "x";
    EscribeImagenConGeo(imag + "mala.jpg", imag + "mala.geo", "1,2\n");
    ConstruyeLIR(ruta, "construye", "0 62 a.jpg 1 2 3 4");
    frmListIDRef v;
    Prepara(v, ruta, true);
    Abre(v);
    elegidas = {"singeo.jpg"};
    g->EsperaMensaje("No se encontró el archivo con datos para georreferenciación automática:\n" + imag +
                     "singeo.geo\nEs imprescindible el archivo .geo para activar la I.D.Ref.");
    QTest::mouseClick(v.cmdAñadir, Qt::LeftButton);
    EXPECT_EQ(g->mostrados.back().substr(0, 29), "Imagen Digital de Referencia|");
    elegidas = {"mala.jpg"};
    g->EsperaMensaje("Se detectó un archivo con datos para georreferenciación\nautomática: " + imag +
                     "mala.geo\nEste archivo no se pudo leer correctamente.");
    QTest::mouseClick(v.cmdAñadir, Qt::LeftButton);
    EXPECT_EQ(v.Lista.UltimoRegistro, 0);
    EXPECT_EQ(v.lblActual->text(), "a.jpg ");

    elegidas = {"A.JPG", "sub/nueva.jpg"};
    fs::copy_file(imag + "a.jpg", imag + "A.JPG");
    g->EsperaMensaje("La imagen A.JPG ya existe.\nDebe cambiarla.");
    QTest::mouseClick(v.cmdAñadir, Qt::LeftButton);
    EXPECT_TRUE(g->Agotado());
    EXPECT_TRUE(elegidas.empty());
    EXPECT_EQ(carpetas.back(), imag);
    EXPECT_EQ(Nombres(v.ListView), (std::vector<std::string>{"a.jpg", "sub/nueva.jpg"}));
    EXPECT_EQ(v.lblActual->text(), "sub/nueva.jpg ");
    EXPECT_EQ(v.lblXMin->text(), "10.000");
    // Giving up in the picker keeps the entry on display.
    elegidas = {""};
    QTest::mouseClick(v.cmdAñadir, Qt::LeftButton);
    EXPECT_EQ(v.lblActual->text(), "sub/nueva.jpg ");
    v.close();
    EXPECT_EQ(VuelcaLIR(ruta).at(2), "1\tusado\tsub/nueva.jpg\t10.0\t20.0\t30.0\t40.0");
}

// Delete the only entry: the view and the labels empty, the count 0, the
// record kept with a blank name and its extent.
TEST_F(FrmListIDRef, BorrarLaUnica) {
    const std::string ruta = c / "l.lir";
    EscribeImagenConGeo(imag + "a.jpg", imag + "a.geo", "1,2\n3,4\n");
    ConstruyeLIR(ruta, "construye", "0 62 a.jpg 1 2 3 4");
    frmListIDRef v;
    Prepara(v, ruta, true);
    Abre(v);
    g->EsperaMensaje("Se dispone a borrar el registro:\na.jpg", vbCancel);
    QTest::mouseClick(v.cmdBorrar, Qt::LeftButton);
    EXPECT_EQ(v.ListView->topLevelItemCount(), 1);
    g->EsperaMensaje("Se dispone a borrar el registro:\na.jpg", vbOK);
    QTest::mouseClick(v.cmdBorrar, Qt::LeftButton);
    EXPECT_EQ(v.ListView->topLevelItemCount(), 0);
    EXPECT_EQ(v.lblActual->text(), "");
    EXPECT_EQ(v.lblXMin->text(), "");
    EXPECT_EQ(v.lblNumero->text(), "Número de Imágenes Digitales de Referencia: 0");
    QTest::mouseClick(v.cmdBorrar, Qt::LeftButton);  // nothing on display: a beep
    EXPECT_EQ(g->pitidos, 1);
    v.close();
    EXPECT_EQ(VuelcaLIR(ruta).at(1), "0\tborrado\t\t1.0\t2.0\t3.0\t4.0");
}

// Search over the name and the values as shown; a comma typed is a point;
// after the last match "No hay más…", then from the first again.
TEST_F(FrmListIDRef, Buscar) {
    const std::string ruta = c / "l.lir";
    for (const char* n : {"a", "b", "c"}) EscribeImagenConGeo(imag + n + ".jpg", imag + n + ".geo", "1.5,2\n3,4\n");
    EscribeImagenConGeo(imag + "c.jpg", imag + "c.geo", "7,2\n9,4\n");
    ConstruyeLIR(ruta, "construye", "2 62 a.jpg 1.5 2 3 4 b.jpg 1.5 2 3 4 c.jpg 7 2 9 4");
    frmListIDRef v;
    Prepara(v, ruta, true);
    Abre(v);
    v.txtBuscar->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), "1,500");
    EXPECT_EQ(v.txtBuscar->text(), "1.500");
    QTest::mouseClick(v.cmdBuscar, Qt::LeftButton);
    EXPECT_EQ(v.lblActual->text(), "a.jpg ");
    EXPECT_EQ(v.cmdBuscar->text(), "Siguien&te");
    QTest::mouseClick(v.cmdBuscar, Qt::LeftButton);
    EXPECT_EQ(v.lblActual->text(), "b.jpg ");
    g->EsperaMensaje("No hay más registros con el texto 1.500");
    QTest::mouseClick(v.cmdBuscar, Qt::LeftButton);
    QTest::mouseClick(v.cmdBuscar, Qt::LeftButton);
    EXPECT_EQ(v.lblActual->text(), "a.jpg ");
    v.txtBuscar->setText("zz");
    g->EsperaMensaje("No se encontró ningún registro con el texto zz");
    QTest::mouseClick(v.cmdBuscar, Qt::LeftButton);
    EXPECT_TRUE(g->Agotado());
}

// A folder load: the notice, an image of the folder chosen, its images
// with a ".geo" added (".jpg" before ".bmp") and the report.
TEST_F(FrmListIDRef, CargarUnaCarpeta) {
    const std::string ruta = c / "l.lir";
    const std::string dir = imag + "vuelo.2004";
    fs::create_directories(dir);
    EscribeImagenConGeo(dir + "/x.jpg", dir + "/x.geo", "1,2\n3,4\n");
    std::ofstream(dir + "/x.bmp") << "x";
    EscribeImagenConGeo(dir + "/y.bmp", dir + "/y.geo", "5,6\n7,8\n");
    EscribeGeo(dir + "/z.geo", "5,6\n7,8\n");
    ConstruyeLIR(ruta, "construye", "-1 62");
    frmListIDRef v;
    Prepara(v, ruta, true);
    Abre(v);
    g->EsperaMensaje("A continuación seleccione una de las imágenes de la carpeta", vbCancel);
    QTest::mouseClick(v.cmdCarpeta, Qt::LeftButton);
    elegidas = {"vuelo.2004/x.jpg"};
    g->EsperaMensaje("A continuación", vbOK).EsperaMensaje("No se encontró imagen de " + dir + "/z.geo\n");
    QTest::mouseClick(v.cmdCarpeta, Qt::LeftButton);
    EXPECT_TRUE(g->Agotado());
    EXPECT_EQ(g->mostrados.back().rfind("Cargar imágenes desde una carpeta|", 0), 0u);
    EXPECT_EQ(Nombres(v.ListView), (std::vector<std::string>{"vuelo.2004/x.jpg", "vuelo.2004/y.bmp"}));
    EXPECT_EQ(v.lblActual->text(), "vuelo.2004/x.jpg ");
    v.close();
    EXPECT_EQ(VuelcaLIR(ruta).at(2), "1\tusado\tvuelo.2004/y.bmp\t5.0\t6.0\t7.0\t8.0");
}

// The printed list: 66 entries on two pages with their headers, the count.
TEST_F(FrmListIDRef, ListadoImpresoEnPdf) {
    const std::string ruta = c / "l.lir";
    std::string args = "66 62";
    for (int i = 0; i < 66; ++i) args += " img" + std::to_string(200 - i) + ".jpg 1 2 3 4.5";
    args += " '' 1 1 1 1";
    ConstruyeLIR(ruta, "construye", args);
    ImpresoraQt imp(c / "l.pdf");
    g->EsperaMensaje("No se encontró", vbOK);  // the images are missing: one report
    frmListIDRef v(nullptr, &imp);
    Prepara(v, ruta, true);
    Abre(v);
    g->EsperaMensaje("Prepare la impresora.\nFuente: Courier New\nTamaño: 10\n", vbOK);
    QTest::mouseClick(v.cmdImprimir, Qt::LeftButton);
    ASSERT_TRUE(fs::exists(c / "l.pdf"));
    EXPECT_EQ(pdf::Paginas(c / "l.pdf"), 2);
    const std::string texto =
        pdf::Ejecuta("pdftotext", {"-layout", QString::fromStdString(c / "l.pdf"), "-"}).toStdString();
    EXPECT_NE(texto.find("Selvatro (Listas de Imágenes Digitales de Referencia)"), std::string::npos) << texto;
    EXPECT_NE(texto.find("Página 2"), std::string::npos);
    EXPECT_NE(texto.find("Lista:   " + ruta), std::string::npos);
    EXPECT_NE(texto.find("4.500"), std::string::npos);
    // The 66th entry alone on the second page, under its header.
    EXPECT_LT(texto.find("Página 2"), texto.find("img200.jpg"));
    EXPECT_GT(texto.find("Página 2"), texto.find("img199.jpg"));
    EXPECT_NE(texto.find("Número de Imágenes: 66"), std::string::npos);
    EXPECT_LT(texto.find("img135.jpg"), texto.find("img200.jpg"));
    v.close();
}

// A failed save: Retry offers another file; an existing one is only taken
// after "¿Desea reescribirlo?", and the next close writes there.
TEST_F(FrmListIDRef, GuardadoFallidoYOtroArchivo) {
    fs::create_directories(c / "d");
    const std::string ruta = c / "d/l.lir", otra = c / "otra.lir";
    EscribeImagenConGeo(imag + "a.jpg", imag + "a.geo", "1,2\n3,4\n");
    ConstruyeLIR(ruta, "construye", "0 62 a.jpg 0 0 0 0");
    ConstruyeLIR(otra, "construye", "-1 62");
    g->EsperaMensaje("Hay cambios");
    frmListIDRef v;
    Prepara(v, ruta, true);
    Abre(v);
    // The list's folder becomes a file: the save cannot be made.
    fs::remove_all(c / "d");
    std::ofstream(c / "d") << "x";
    g->EsperaMensaje("No se pudo almacenar " + ruta, vbRetry)
        .EsperaGuardar(otra)
        .EsperaMensaje("El archivo " + otra + " ya existe.\n¿Desea reescribirlo?", vbYes);
    v.close();
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(VuelcaLIR(otra).at(0).substr(0, 26), "cabecera\t1\t0xD00005E7\t-1\t6");
    v.close();
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(VuelcaLIR(otra).at(1), "0\tusado\ta.jpg\t1.0\t2.0\t3.0\t4.0");
    EXPECT_TRUE(g->Agotado());
}

TEST_F(FrmListIDRef, Registrada) {
    VentanaRegistrada<EditorListasIDRef, QWidget*> previa(Ventanas::frmListIDRef, {});
    RegistraVentanaListasIDRef(nullptr);
    auto d = Ventanas::Crea(Ventanas::frmListIDRef, nullptr);
    ASSERT_TRUE(d);
    EXPECT_TRUE(dynamic_cast<frmListIDRef*>(d.get()));
}
