/*
 * Tests the text-and-symbol attributes dialog for labels and symbols. Rotulo prepares a label
 * element and its dialog; CarpetaConFotos adds a label code to a test document and fills an image
 * folder with tiny JPEG files. Each test opens the dialog with Abre, works named controls with
 * keys and clicks, and answers each expected message box through the GuionAvisos script. Resultado
 * then reports whether the dialog was accepted, whether anything changed, and the window state it
 * returns. One test saves the element into the document, reopens the file, and checks that
 * accented text and an image name come back byte for byte. The image tests use either the scripted
 * chooser or the real frmAbrirImag window, which is driven from a zero-delay timer.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include "attributes/ventanas/frmAtrTextSimb.h"
#include "core/documento/cldGElto.h"
#include "tests/attributes/ElementoDeCodigo.h"
#include "tests/support/DocumentoPrueba.h"
#include "tests/attributes/ventanas/PruebaDialogos.h"
#include "tests/support/AvisosGuion.h"
#include "core/base/RegistroVentanas.h"
#include "raster/ventanas/RegistroImagenes.h"
#include "raster/ventanas/frmAbrirImag.h"

namespace {

// A label (301) of height 12 and z 0 being captured or changed.
struct Rotulo {
    cldGElto e;
    EstadoVentana estado;
    frmAtrTextSimb d;

    // The fourth Iniciar argument is -1 when modificar is true and 0 otherwise. The state asks for
    // height 10 while the element has 12: capture shows 10 in txtAlto, and modifying shows the
    // element's 12.
    explicit Rotulo(bool modificar = false, std::int16_t tipo = 301) {
        PreparaElto(e, "AÑO", tipo);
        // Types 302 and 101 get no label text. The other types used here get "Texto", which the
        // first test expects to be selected in txtRotulo.
        if (tipo != 302 && tipo != 101) e.Rotulo("Texto");
        e.Alto(12);
        estado.AltoTexto = 10;
        estado.AnchoTexto = 7;
        // No document is passed, so the dialog works only from the element and the given state.
        d.Iniciar("Selvatro Quimbrel", &e, nullptr, estado, modificar ? -1 : 0, "/no/existe/");
    }
    // Looks up a line-edit child of the dialog by its object name.
    QLineEdit* Caja(const char* n) { return Control<QLineEdit>(d, n); }
};

// The code "AÑO" of labels in the document, and its image folder with a small
// picture under each name; the folder's path, with its final "/".
std::string CarpetaConFotos(DocumentoPrueba& doc, std::initializer_list<const char*> nombres) {
    // AÑO is registered as type 301, the same type Rotulo uses for labels, so elements of it open
    // in this dialog.
    doc.Codigo("AÑO", 301);
    const std::string carpeta = doc.carpeta / "DatImag/";
    std::filesystem::create_directories(carpeta);
    for (const char* n : nombres)
        EXPECT_TRUE(QImage(8, 6, QImage::Format_RGB32).save(QString::fromStdString(carpeta + n), "JPG")) << n;
    return carpeta;
}

}  // namespace

TEST(frmAtrTextSimb, CargaTituloEtiquetaYFoco) {
    GuionAvisos avisos;
    Rotulo r;
    ASSERT_TRUE(r.d.Abre());
    // The title joins the code, its description and the type's name in brackets.
    EXPECT_EQ(r.d.windowTitle().toStdString(), "Atributos de AÑO - Descripción de AÑO  [Rótulo]");
    // The first Iniciar argument is "Selvatro Quimbrel", yet the label shows only "Selvatro".
    EXPECT_EQ(Control<QLabel>(r.d, "lblCopyRight")->text(), "Selvatro");
    EXPECT_EQ(Foco(), r.Caja("txtRotulo"));
    EXPECT_EQ(r.Caja("txtRotulo")->selectedText(), "Texto");
    EXPECT_EQ(r.Caja("txtAlto")->text(), "10");
    // z is shown with three decimals even though none were given.
    EXPECT_EQ(r.Caja("txtCota")->text(), "0.000");
    EXPECT_EQ(Control<QGroupBox>(r.d, "FrameModo")->title(), "Modo");
}

TEST(frmAtrTextSimb, EnterPasaAlSiguienteControlSalvoEnElTextoLargo) {
    GuionAvisos avisos;
    Rotulo r;
    ASSERT_TRUE(r.d.Abre());
    // Return in a single-line box moves the focus to the next control, which is cmdAceptar here;
    // it neither accepts nor alters the text.
    QTest::keyClick(r.Caja("txtRotulo"), Qt::Key_Return);
    EXPECT_EQ(Foco(), Control<QPushButton>(r.d, "cmdAceptar"));
    EXPECT_EQ(r.Caja("txtRotulo")->text(), "Texto");
    auto* texto = Control<QPlainTextEdit>(r.d, "txtTexto");
    texto->setFocus();
    QTest::keyClicks(texto, "a");
    // In the multi-line text box, Return inserts a newline instead of moving the focus.
    QTest::keyClick(texto, Qt::Key_Return);
    QTest::keyClicks(texto, "b");
    EXPECT_EQ(Foco(), texto);
    EXPECT_EQ(texto->toPlainText(), "a\nb");
    EXPECT_TRUE(r.d.isVisible());
}

TEST(frmAtrTextSimb, InsertDejaLaCajaYAcepta) {
    // Each box gets a fresh dialog, because the first Insert closes it.
    for (const char* caja : {"txtRotulo", "txtTexto"}) {
        GuionAvisos avisos;
        Rotulo r;
        ASSERT_TRUE(r.d.Abre());
        QWidget* w = Control(r.d, caja);
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Insert);
        EXPECT_FALSE(r.d.isVisible()) << caja;
        EstadoVentana estado;
        bool aceptado = false, cambiado = true;
        r.d.Resultado(estado, aceptado, cambiado);
        EXPECT_TRUE(aceptado);
        EXPECT_FALSE(cambiado);
        EXPECT_EQ(estado.AltoTexto, 10);
        // The returned width is 8 although the state passed in had 7, so the dialog does not hand
        // the input width back unchanged.
        EXPECT_EQ(estado.AnchoTexto, 8);
    }
}

TEST(frmAtrTextSimb, UnaPasadaDeComprobacionesDejaElFocoEnLaUltimaCaja) {
    GuionAvisos avisos;
    Rotulo r;
    ASSERT_TRUE(r.d.Abre());
    // A comma decimal and a value of 1e20 are both rejected.
    Teclea(r.d, "txtAlto", "0,5");
    Teclea(r.d, "txtCota", "1e20");
    // Both messages appear in a single press of cmdAceptar, in order, and the focus is left on the
    // last failing box, txtCota.
    avisos->EsperaMensaje("Alto Carácter: Valor no válido.\r\n(Valores válidos 1 a 9999).")
        .EsperaMensaje("Valor de Cota (z) no válido");
    QTest::mouseClick(Control<QPushButton>(r.d, "cmdAceptar"), Qt::LeftButton);
    EXPECT_TRUE(r.d.isVisible());
    EXPECT_EQ(Foco(), r.Caja("txtCota"));
    ASSERT_EQ(avisos->mostrados.size(), 2u);
    // The script records each message as its title, a '|', and its text; the title must be the
    // dialog's window title.
    EXPECT_EQ(avisos->mostrados[0].substr(0, avisos->mostrados[0].find('|')), r.d.windowTitle().toStdString());
    EXPECT_EQ(avisos->botonesMostrados[0], vbOKOnly + vbExclamation);
}

TEST(frmAtrTextSimb, CancelarNoDevuelveElEstado) {
    GuionAvisos avisos;
    Rotulo r;
    ASSERT_TRUE(r.d.Abre());
    // Choosing optTamAng disables the height box.
    Marca(r.d, "optTamAng");
    EXPECT_FALSE(r.Caja("txtAlto")->isEnabled());
    QTest::mouseClick(Control<QPushButton>(r.d, "cmdCancelar"), Qt::LeftButton);
    EXPECT_FALSE(r.d.isVisible());
    EstadoVentana estado;
    estado.ModoPunto = 0;
    bool aceptado = true, cambiado = true;
    r.d.Resultado(estado, aceptado, cambiado);
    EXPECT_FALSE(aceptado);
    EXPECT_FALSE(cambiado);
    // After Cancel, Resultado leaves the caller's state untouched, so the preset ModoPunto of 0
    // survives, and the element keeps its label.
    EXPECT_EQ(estado.ModoPunto, 0);
    EXPECT_EQ(r.e.Rotulo(), "Texto");
}

TEST(frmAtrTextSimb, UnElementoQueNoSirveCierraSinAceptar) {
    // Types 201 and 311 cannot be edited here: Abre returns false, the dialog stays hidden, and
    // nothing counts as accepted.
    for (std::int16_t tipo : {201, 311}) {
        GuionAvisos avisos;
        cldGElto e;
        PreparaElto(e, "X", tipo);
        frmAtrTextSimb d;
        d.Iniciar("Selvatro", &e, nullptr, EstadoVentana{}, 0, "");
        EXPECT_FALSE(d.Abre());
        EXPECT_FALSE(d.isVisible());
        EstadoVentana estado;
        bool aceptado = true, cambiado = true;
        d.Resultado(estado, aceptado, cambiado);
        EXPECT_FALSE(aceptado);
    }
    cldGElto c;
    // A type 303 element with style 1330 is refused in the same way.
    PreparaElto(c, "C", 303, 1330);
    frmAtrTextSimb d;
    d.Iniciar("Selvatro", &c, nullptr, EstadoVentana{}, 0, "");
    EXPECT_FALSE(d.Abre());
}

TEST(frmAtrTextSimb, PuntoAcotadoSoloCotaYTamaño) {
    GuionAvisos avisos;
    Rotulo r(false, 302);
    ASSERT_TRUE(r.d.Abre());
    // For type 302 the focus opens in txtCota; the label, long text and image controls are
    // disabled, leaving only z and size.
    EXPECT_EQ(Foco(), r.Caja("txtCota"));
    EXPECT_FALSE(r.Caja("txtRotulo")->isEnabled());
    EXPECT_FALSE(Control(r.d, "txtTexto")->isEnabled());
    EXPECT_FALSE(Control(r.d, "cmdImagen")->isEnabled());
    EXPECT_TRUE(r.Caja("txtAlto")->isEnabled());
    EXPECT_TRUE(Control(r.d, "cmdAceptar")->isEnabled());
    // z 0 is asked about: No keeps the dialog open with the focus in z.
    Teclea(r.d, "txtAlto", "9");
    avisos->EsperaMensaje("Cota (z) NULA.\r\n¿Correcto?", vbNo);
    QTest::mouseClick(Control<QPushButton>(r.d, "cmdAceptar"), Qt::LeftButton);
    EXPECT_TRUE(r.d.isVisible());
    EXPECT_EQ(Foco(), r.Caja("txtCota"));
    // Answering Yes to the null-z question accepts the dialog with z still 0.
    avisos->EsperaMensaje("Cota (z) NULA.", vbYes);
    QTest::mouseClick(Control<QPushButton>(r.d, "cmdAceptar"), Qt::LeftButton);
    EXPECT_FALSE(r.d.isVisible());
    EstadoVentana estado;
    bool aceptado = false, cambiado = false;
    r.d.Resultado(estado, aceptado, cambiado);
    EXPECT_TRUE(aceptado);
    // The returned height is the 9 just typed, and the width again comes back as 8.
    EXPECT_EQ(estado.AltoTexto, 9);
    EXPECT_EQ(estado.AnchoTexto, 8);
}

TEST(frmAtrTextSimb, AlModificarElModoQuedaBloqueado) {
    GuionAvisos avisos;
    Rotulo r(true);
    ASSERT_TRUE(r.d.Abre());
    // With the fourth Iniciar argument -1, the mode group is titled Tamaño, position and angle are
    // locked, and the height box shows the element's own 12.
    EXPECT_EQ(Control<QGroupBox>(r.d, "FrameModo")->title(), "Tamaño");
    EXPECT_FALSE(Control(r.d, "optSituacion")->isEnabled());
    EXPECT_FALSE(r.Caja("txtAngulo")->isEnabled());
    EXPECT_EQ(r.Caja("txtAlto")->text(), "12");
}

TEST(frmAtrTextSimb, TextosConEñesSeGuardanYReabrenIguales) {
    GuionAvisos avisos;
    SelectoresGuion selectores;
    DocumentoPrueba doc;
    TabDeEscritorio tab;
    const std::string carpeta = CarpetaConFotos(doc, {"Fotografía Ñ.jpg"});
    cldGElto e;
    ElementoDeCodigo(*doc, e, "AÑO");
    frmAtrTextSimb d;
    d.Iniciar("Selvatro Quimbrel", &e, &*doc, EstadoVentana{}, 0, carpeta);
    ASSERT_TRUE(d.Abre());
    EXPECT_NE(d.windowTitle().indexOf("AÑO"), -1);
    Teclea(d, "txtRotulo", QString::fromUtf8("Peñón de Ñúñez"));
    Teclea(d, "txtAlto", "10");
    auto* texto = Control<QPlainTextEdit>(d, "txtTexto");
    texto->setFocus();
    Escribe(texto, QString::fromUtf8("Atributo con acentos: áéíóú ü"));
    // The scripted chooser returns this name, and the picture is loaded from the folder passed to
    // Iniciar.
    selectores.imagenes = {"Fotografía Ñ.jpg"};
    QTest::mouseClick(Control<QPushButton>(d, "cmdImagen"), Qt::LeftButton);
    EXPECT_FALSE(Control<QLabel>(d, "imgImagen")->pixmap().isNull());
    QTest::mouseClick(Control<QPushButton>(d, "cmdAceptar"), Qt::LeftButton);
    ASSERT_FALSE(d.isVisible());
    EstadoVentana estado;
    bool aceptado = false, cambiado = false;
    d.Resultado(estado, aceptado, cambiado);
    ASSERT_TRUE(aceptado);
    EXPECT_TRUE(cambiado);

    // Alta stores the element in the document and returns its id. GuardaYReabre saves and reopens
    // the file, so the checks below read the values from disk.
    const std::int32_t id = doc.Alta(e);
    doc.GuardaYReabre();
    ASSERT_TRUE(doc->IrAElto(id));
    cldGElto& leido = doc->LeeElto();
    EXPECT_EQ(leido.Rotulo(), "Peñón de Ñúñez");
    EXPECT_EQ(leido.AtrTextual, "Atributo con acentos: áéíóú ü");
    EXPECT_EQ(leido.AtrImagen, "Fotografía Ñ.jpg");
    EXPECT_EQ(leido.Codigo(), "AÑO");
}

// The picture box reads a picture file within its limit: a picture whose
// file runs past it (a long tail after the picture) shows none.
TEST(frmAtrTextSimb, ImagenMasLargaQueElLimiteNoSeMuestra) {
    GuionAvisos avisos;
    SelectoresGuion selectores;
    DocumentoPrueba doc;
    const std::string carpeta = CarpetaConFotos(doc, {"foto.jpg", "larga.jpg"});
    // resize_file pads the valid JPEG with zero bytes until it is one byte over the dialog's
    // limit.
    std::filesystem::resize_file(carpeta + "larga.jpg", DialogoAtributos::MaxArchivoImagen + 1);
    cldGElto e;
    ElementoDeCodigo(*doc, e, "AÑO");
    frmAtrTextSimb d;
    d.Iniciar("Selvatro Quimbrel", &e, &*doc, EstadoVentana{}, 0, carpeta);
    ASSERT_TRUE(d.Abre());
    auto* caja = Control<QLabel>(d, "imgImagen");
    selectores.imagenes = {"foto.jpg", "larga.jpg"};
    QTest::mouseClick(Control<QPushButton>(d, "cmdImagen"), Qt::LeftButton);
    EXPECT_FALSE(caja->pixmap().isNull());
    // Choosing the oversized file clears the picture instead of keeping the previous one.
    QTest::mouseClick(Control<QPushButton>(d, "cmdImagen"), Qt::LeftButton);
    EXPECT_TRUE(caja->pixmap().isNull());
}

// The real image chooser over a name with accents: chosen, then removed.
TEST(frmAtrTextSimb, ConElSelectorDeImagenesReal) {
    GuionAvisos avisos;
    // Registers the image windows so that cmdImagen opens the real frmAbrirImag.
    RegistraVentanasImagenes();
    DocumentoPrueba doc;
    const std::string carpeta = CarpetaConFotos(doc, {"Fotografía Ñ.jpg"});
    cldGElto e;
    ElementoDeCodigo(*doc, e, "AÑO");
    frmAtrTextSimb d;
    d.Iniciar("Selvatro Quimbrel", &e, &*doc, EstadoVentana{}, 0, carpeta);
    ASSERT_TRUE(d.Abre());
    // mouseClick blocks while the modal chooser runs its own event loop, so the chooser is worked
    // from a zero-delay timer that fires inside that loop.
    QTimer::singleShot(0, [&] {
        auto* v = dynamic_cast<frmAbrirImag*>(QApplication::activeModalWidget());
        ASSERT_TRUE(v);
        v->File1->setCurrentRow(0);
        // setCurrentRow does not emit itemClicked, so the click signal is emitted by hand to make
        // the chooser take the file.
        emit v->File1->itemClicked(v->File1->item(0));
        QTest::mouseClick(v->cmdAceptar, Qt::LeftButton);
    });
    QTest::mouseClick(Control<QPushButton>(d, "cmdImagen"), Qt::LeftButton);
    EXPECT_FALSE(Control<QLabel>(d, "imgImagen")->pixmap().isNull());
    // On the second opening the chooser shows the current image's name, and cmdQuitar asks for
    // confirmation, answered Yes.
    avisos->EsperaMensaje("¿Realmente desea quitar la imagen actual?", vbYes);
    QTimer::singleShot(0, [&] {
        auto* v = dynamic_cast<frmAbrirImag*>(QApplication::activeModalWidget());
        ASSERT_TRUE(v);
        EXPECT_EQ(v->Label1->text(), QString::fromUtf8("Fotografía Ñ.jpg"));
        QTest::mouseClick(v->cmdQuitar, Qt::LeftButton);
    });
    QTest::mouseClick(Control<QPushButton>(d, "cmdImagen"), Qt::LeftButton);
    EXPECT_TRUE(Control<QLabel>(d, "imgImagen")->pixmap().isNull());
    // Removes these registrations so that later tests in the same run do not open the real
    // windows.
    Ventanas::Quita(Ventanas::frmAbrirImag);
    Ventanas::Quita(Ventanas::frmVondTFW);
    Ventanas::Quita(Ventanas::IDRef);
}
