// The reference image and background image dialogs as the main window uses
// them: values put, buttons pressed (questions answered through the
// scripted prompts), settings in a temporary INI, values read back.
#include "raster/ventanas/frmIDRef.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/base/RegistroVentanas.h"
#include "platform/qt/AjustesQt.h"
#include "raster/ventanas/RegistroImagenes.h"
#include "raster/ventanas/frmIDFondo.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/Pruebas.h"
#include "tests/support/SistemaVentanas.h"

namespace fs = std::filesystem;

namespace {

// The defaults for accion (-1) and lista ("?") differ from every value the tests expect, so a
// field that LeerDatos left unwritten shows up as a failed check rather than a silent pass.
struct Resultado {
    bool cancelado = false;
    std::int16_t accion = -1;
    bool visible = false;
    std::int32_t modo = 0;
    std::string lista = "?";
};

// Reads the dialog's outcome into a fresh Resultado. It can take a const dialog because LeerDatos
// is callable on a const reference, so the tests may read the results more than once.
Resultado Lee(const frmIDRef& d) {
    Resultado r;
    d.LeerDatos(r.cancelado, r.accion, r.visible, r.modo, r.lista);
    return r;
}

// Members are built in declaration order, and the order matters. c must exist before ajustesIni
// uses c / "ini", and before imagen and lista call Archivo, which writes into that folder.
class Dialogos : public ::testing::Test {
protected:
    TabDeEscritorio tab;
    CarpetaPrueba c;
    GuionAvisos g;
    AjustesQt ajustesIni{c / "ini"};
    Ajustes* previos = nullptr;
    // Both files are really created, each holding one byte, while the fixture is built. The
    // dialogs treat a path as an image or a list only when the file exists.
    std::string imagen = Archivo("foto.jpg"), lista = Archivo("lista.lir");

    // The temporary INI is installed for the fixture's lifetime, so the dialogs' default settings
    // are written where ajustesIni.Lee can read them back. The destructor installs nullptr because
    // ajustesIni dies with the fixture.
    Dialogos() { InstalaAjustes(&ajustesIni); }
    ~Dialogos() override { InstalaAjustes(nullptr); }
    // Writes "x" to the named file inside the test folder and returns its full path. Only the
    // file's existence matters, not its content.
    std::string Archivo(const std::string& nombre) {
        std::ofstream(c / nombre) << "x";
        return c / nombre;
    }
    void Pon(frmIDRef& d, const std::string& img, bool desplazada, const std::string& lir, bool visible = true,
             std::int32_t modo = 0xCC0020) {
        d.valCopyRight("Selvatro (c) familia");
        d.PonerDatos(7, "  " + img + " ", 0, desplazada, visible, modo, " " + lir);
        d.Carga();
    }
};

}  // namespace

TEST_F(Dialogos, IDRefCargaSegunImagenYLista) {
    // Four combinations of image present, image displaced and list present. The image buttons
    // follow the image alone, the two displacement buttons need the image and the displacement,
    // and the list buttons need the list. Frame3 needs either one, and the browse, default and
    // cancel buttons stay enabled in every case.
    struct Caso {
        bool imagen, desplazada, lista;
    } casos[] = {{false, false, false}, {true, false, false}, {true, true, true}, {false, false, true}};
    for (const Caso& k : casos) {
        frmIDRef d;
        // A missing file is given as a real path under the folder, so the dialog sees a name that
        // does not exist rather than an empty string.
        Pon(d, k.imagen ? imagen : c / "no.jpg", k.desplazada, k.lista ? lista : c / "no.lir");
        EXPECT_EQ(d.windowTitle(), "Quimbrel - Imagen Digital de Referencia");
        EXPECT_EQ(d.lblCopyRight->text(), "Selvatro");
        EXPECT_EQ(d.lblIDRef->text().toStdString(), k.imagen ? "   " + imagen : "");
        EXPECT_EQ(d.lblLir->text().toStdString(), k.lista ? "   " + lista : "");
        for (QPushButton* b : {d.cmdQuitar, d.cmdDesp, d.cmdDef, d.cmdAceptar}) EXPECT_EQ(b->isEnabled(), k.imagen);
        for (QPushButton* b : {d.cmdQuitarDesp, d.cmdCrearGEO}) EXPECT_EQ(b->isEnabled(), k.imagen && k.desplazada);
        for (QPushButton* b : {d.cmdZoom, d.cmdLista, d.cmdLirDef}) EXPECT_EQ(b->isEnabled(), k.lista);
        EXPECT_EQ(d.Frame3->isEnabled(), k.imagen || k.lista);
        for (QPushButton* b : {d.cmdExaminar, d.cmdDefecto, d.cmdLirExaminar, d.cmdLirDefecto, d.cmdCancelar})
            EXPECT_TRUE(b->isEnabled());
        // A missing list comes back empty, cancelled too.
        QTest::mouseClick(d.cmdCancelar, Qt::LeftButton);
        const Resultado r = Lee(d);
        EXPECT_TRUE(r.cancelado);
        // Cancel still reports accion 0, the same code Aceptar returns, so callers must look at
        // cancelado to tell the two apart.
        EXPECT_EQ(r.accion, 0);
        EXPECT_EQ(r.lista, k.lista ? lista : "");
    }
}

// Modes map to radio buttons: 0 and unknown values such as 0x123 select optNormal, 0x8800C6
// selects optAnd and 0xBB0226 selects optInvert. On cancel the incoming mode comes back untouched.
// 0x123 returns 0x123, not the value of the optNormal button it showed.
TEST_F(Dialogos, IDRefModosYCancelar) {
    struct Caso {
        std::int32_t entra;
        // A pointer to member, so each case names which radio button must be checked after Carga.
        QRadioButton* frmIDRef::*boton;
    } casos[] = {{0, &frmIDRef::optNormal}, {0x8800C6, &frmIDRef::optAnd}, {0xBB0226, &frmIDRef::optInvert},
                 {0x123, &frmIDRef::optNormal}};
    for (const Caso& k : casos) {
        frmIDRef d;
        // visible is passed as false so chkVis starts unchecked, and the later setChecked(true) is
        // a real change that cancel must undo.
        Pon(d, imagen, false, "", false, k.entra);
        EXPECT_TRUE((d.*k.boton)->isChecked());
        EXPECT_FALSE(d.chkVis->isChecked());
        // Changed and cancelled: what came in goes back.
        d.chkVis->setChecked(true);
        QTest::mouseClick(d.optAnd, Qt::LeftButton);
        QTest::mouseClick(d.cmdCancelar, Qt::LeftButton);
        Resultado r = Lee(d);
        EXPECT_FALSE(r.visible);
        EXPECT_EQ(r.modo, k.entra);
    }
    // Aceptar after the same kind of change returns the new choices: visible, and optInvert's mode
    // 0xBB0226.
    frmIDRef d;
    Pon(d, imagen, false, "", false, 0);
    d.chkVis->setChecked(true);
    QTest::mouseClick(d.optInvert, Qt::LeftButton);
    QTest::mouseClick(d.cmdAceptar, Qt::LeftButton);
    const Resultado r = Lee(d);
    EXPECT_FALSE(r.cancelado);
    EXPECT_EQ(r.accion, 0);
    EXPECT_TRUE(r.visible);
    EXPECT_EQ(r.modo, 0xBB0226);
}

TEST_F(Dialogos, IDRefCodigosYPreguntas) {
    const std::string cambiar =
        "¿ Realmente desea cambiar la Imagen Digital de Referencia actual ?\r\n\r\nActual: " + imagen;
    struct Caso {
        QPushButton* frmIDRef::*boton;
        // An empty question means the button closes at once with its code, without asking
        // anything.
        std::string pregunta;  // "" none
        std::int16_t codigo;
    } casos[] = {
        {&frmIDRef::cmdQuitar, "¿ Realmente desea quitar la Imagen Digital de Referencia actual ?", 1},
        {&frmIDRef::cmdExaminar, cambiar, 2},
        {&frmIDRef::cmdQuitarDesp, "", 11},
        {&frmIDRef::cmdDesp, "", 12},
        {&frmIDRef::cmdCrearGEO, "", 14},
        {&frmIDRef::cmdLirExaminar,
         "¿ Realmente desea cambiar la Lista de Imágenes Digitales de Referencia actual ?\r\n\r\nActual: " + lista, 32},
        {&frmIDRef::cmdLista, cambiar, 34},
        {&frmIDRef::cmdZoom, cambiar, 35},
    };
    for (const Caso& k : casos) {
        frmIDRef d;
        // Image, displacement and list are all present, so every button in the table is enabled.
        Pon(d, imagen, true, lista);
        if (!k.pregunta.empty()) {
            // No keeps the dialog open and unchanged.
            g->EsperaMensaje(k.pregunta, vbNo);
            QTest::mouseClick(d.*k.boton, Qt::LeftButton);
            EXPECT_TRUE(Lee(d).cancelado) << k.codigo;
            EXPECT_EQ(d.result(), 0);
            // The Yes is queued only after the No round has been checked. The click below must
            // then close the dialog with the case's code.
            g->EsperaMensaje(k.pregunta, vbYes);
        }
        QTest::mouseClick(d.*k.boton, Qt::LeftButton);
        const Resultado r = Lee(d);
        EXPECT_FALSE(r.cancelado) << k.codigo;
        EXPECT_EQ(r.accion, k.codigo);
        // The mask 0x70 keeps the icon part of the message box style. A button that asked must
        // have shown the question icon, and a silent one must have shown no box at all, which
        // yields 0.
        EXPECT_EQ(g->botonesMostrados.empty() ? 0 : g->botonesMostrados.back() & 0x70,
                  k.pregunta.empty() ? 0 : vbQuestion);
        // Cleared so the next case sees only the boxes it shows itself.
        g->botonesMostrados.clear();
    }
    // Without an image, browsing asks nothing.
    frmIDRef d;
    // The padded empty name counts as no image. Examinar is always enabled, so it closes
    // immediately with code 2.
    Pon(d, "", false, "");
    QTest::mouseClick(d.cmdExaminar, Qt::LeftButton);
    EXPECT_EQ(Lee(d).accion, 2);
}

TEST_F(Dialogos, IDRefPorDefecto) {
    // An empty, stale or folder setting: warned, the dialog stays.
    fs::create_directories(c / "carpeta");
    // Three unusable defaults: an empty value, a file that does not exist and a folder. Each one
    // produces the warning, and the dialog stays open with cancelado still true.
    for (const std::string& v : {std::string(""), c / "borrada.jpg", c / "carpeta"}) {
        ajustesIni.Guarda("Selvatro", "Quimbrel", "IDRef", v);
        frmIDRef d;
        Pon(d, "", false, "");
        g->EsperaMensaje("No se encontró una I.D.Ref. por defecto válida.");
        QTest::mouseClick(d.cmdDefecto, Qt::LeftButton);
        EXPECT_TRUE(Lee(d).cancelado) << v;
    }
    // Saved from the dialog, then taken (after the change question).
    frmIDRef d;
    Pon(d, imagen, false, lista);
    g->EsperaMensaje("Guardado como I.D.Ref. por defecto el archivo:\r\n" + imagen);
    // Saves the trimmed image path under the key IDRef. The INI read right after holds imagen
    // without the padding.
    QTest::mouseClick(d.cmdDef, Qt::LeftButton);
    EXPECT_EQ(ajustesIni.Lee("Selvatro", "Quimbrel", "IDRef"), imagen);
    g->EsperaMensaje("Guardado como Lista de I.D.Ref. por defecto el archivo:\r\n" + lista);
    QTest::mouseClick(d.cmdLirDef, Qt::LeftButton);
    EXPECT_EQ(ajustesIni.Lee("Selvatro", "Quimbrel", "ListaIDRef"), lista);
    // Only a fragment of the question is given. Because an image is loaded, taking the default
    // asks first, and Yes closes with code 3.
    g->EsperaMensaje("por la I.D.Ref. por defecto ?\r\n\r\nActual: " + imagen, vbYes);
    QTest::mouseClick(d.cmdDefecto, Qt::LeftButton);
    EXPECT_EQ(Lee(d).accion, 3);

    // Without files the save buttons only beep.
    frmIDRef sin;
    Pon(sin, "", false, "");
    const int p = g->pitidos;
    // The empty dialog disables both the frame and the button, and a click on a disabled widget is
    // ignored. Both are enabled by hand to reach the handler, which finds no file and only beeps
    // once.
    sin.Frame3->setEnabled(true);
    sin.cmdDef->setEnabled(true);
    QTest::mouseClick(sin.cmdDef, Qt::LeftButton);
    EXPECT_EQ(g->pitidos, p + 1);

    // The default list becomes the list, returned even when cancelled.
    frmIDRef l;
    // The default list saved earlier in this test is still in the INI. With no current list it is
    // taken without a question, the list controls switch on, and cancel still returns it.
    Pon(l, imagen, false, "");
    QTest::mouseClick(l.cmdLirDefecto, Qt::LeftButton);
    EXPECT_EQ(l.lblLir->text().toStdString(), "   " + lista);
    EXPECT_TRUE(l.cmdZoom->isEnabled());
    EXPECT_TRUE(l.Frame3->isEnabled());
    QTest::mouseClick(l.cmdCancelar, Qt::LeftButton);
    const Resultado r = Lee(l);
    EXPECT_TRUE(r.cancelado);
    EXPECT_EQ(r.lista, lista);
    // The default list now points to a file that does not exist. The dialog asks because a list is
    // loaded, then warns, and the list already shown is kept.
    ajustesIni.Guarda("Selvatro", "Quimbrel", "ListaIDRef", c / "otra.lir");
    frmIDRef m;
    Pon(m, "", false, lista);
    g->EsperaMensaje("por la Lista por defecto ?", vbYes);
    g->EsperaMensaje("No se encontró una Lista de I.D.Ref. por defecto válida.");
    QTest::mouseClick(m.cmdLirDefecto, Qt::LeftButton);
    EXPECT_EQ(Lee(m).lista, lista);
}

// Every caption of the background image dialog, and the access keys of the
// image buttons: Alt with the underlined letter closes with that button's code.
TEST_F(Dialogos, IDFondoRotulos) {
    frmIDFondo d;
    d.valCopyRight("Selvatro");
    // The dialog has an image that exists, so all the image buttons whose captions and access keys
    // are checked are enabled.
    d.PonerDatos(0, imagen, true, 0, 0, 0, 1);
    d.Carga();
    const std::vector<std::pair<QString, QString>> rotulos = {
        {d.Frame1->title(), "Imagen de Fondo en pantalla"},
        {d.Frame2->title(), "Opciones"},
        {d.Frame3->title(), "Funciones"},
        {d.cmdQuitar->text(), "Qui&tar Actual"},
        {d.cmdExaminar->text(), "Cambiar &Imagen"},
        {d.cmdAjuste->text(), "A&juste de coordenadas - Georreferenciación manual"},
        {d.chkVis->text(), "&Visualizar la Imagen de Fondo."},
        {d.optNormal->text(), "Modo &normal de visualización."},
        {d.optAnd->text(), "Blanco tran&sparente. Negro normal."},
        {d.optInvert->text(), "&Blanco transparente. Negro cambiado a blanco."},
        {d.cmdColorFondo->text(), "Color de Fondo &Pantalla"},
        {d.cmdColorBandas->text(), "Color Bandas &Elásticas"},
        {d.lblFactor->text(), "&Factor de ampliación del Zoom Centro. (0.1 a 10). (El valor 0 repite factor zoom anterior)."},
        {d.cmdAceptar->text(), "&Aceptar"},
        {d.cmdCancelar->text(), "&Cancelar"},
    };
    for (const auto& [visto, esperado] : rotulos) EXPECT_EQ(visto, esperado);
    for (const auto& [tecla, codigo] : {std::pair{Qt::Key_I, 2}, std::pair{Qt::Key_J, 41}}) {
        frmIDFondo e;
        e.PonerDatos(0, imagen, true, 0, 0, 0, 1);
        e.Carga();
        // The dialog is shown, made active and given focus inside the text field, so the Alt key
        // must work from txtFactor too.
        e.show();
        QApplication::setActiveWindow(&e);
        e.txtFactor->setFocus();
        QTest::keyClick(QApplication::focusWidget(), tecla, Qt::AltModifier);
        // cancelado starts as true, so the wait below ends only once the dialog has written false.
        bool cancelado = true;
        std::int16_t accion = -1;
        bool visible = false;
        std::int32_t modo = 0, fondo = 0, bandas = 0;
        double factor = 0;
        // The button answers as a click shown for a moment.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            e.LeerDatos(cancelado, accion, visible, modo, fondo, bandas, factor);
            return !cancelado;
        })) << codigo;
        EXPECT_EQ(accion, codigo);
    }
}

TEST_F(Dialogos, IDFondoValoresColoresYFactor) {
    struct Resultados {
        bool cancelado = false;
        std::int16_t accion = -1;
        bool visible = false;
        std::int32_t modo = 0, fondo = 0, bandas = 0;
        double factor = -1;
    };
    auto lee = [](const frmIDFondo& d) {
        Resultados r;
        d.LeerDatos(r.cancelado, r.accion, r.visible, r.modo, r.fondo, r.bandas, r.factor);
        return r;
    };
    {
        frmIDFondo d;
        d.valCopyRight("Selvatro");
        // The mode 0x8800C6 selects optAnd, and the factor 2 is shown with two decimals as "2.00".
        d.PonerDatos(3, " " + imagen, true, 0x8800C6, 0x112233, 0x445566, 2);
        d.Carga();
        EXPECT_EQ(d.windowTitle().toStdString(), "Quimbrel - Imagen de Fondo - Georreferenciación manual");
        EXPECT_EQ(d.lblIDFondo->text().toStdString(), "   " + imagen);
        EXPECT_EQ(d.txtFactor->text(), "2.00");
        EXPECT_TRUE(d.optAnd->isChecked());
        EXPECT_EQ(d.lblFactor->text().toStdString(),
                  "&Factor de ampliación del Zoom Centro. (0.1 a 10). (El valor 0 repite factor zoom anterior).");
        // The colour dialog: cancelled keeps the colour, chosen takes it.
        g->EsperaColor(0x0000FF, false);
        QTest::mouseClick(d.cmdColorFondo, Qt::LeftButton);
        EXPECT_EQ(d.ColorFondo(), 0x112233);
        g->EsperaColor(0x0000FF);
        QTest::mouseClick(d.cmdColorBandas, Qt::LeftButton);
        EXPECT_EQ(d.ColorBandas(), 0x0000FF);
        // A comma is typed on purpose. The closing cases below prove it is read as a decimal
        // point, giving 0.1.
        d.txtFactor->setText("0,1");
        QTest::mouseClick(d.optInvert, Qt::LeftButton);
        d.chkVis->setChecked(false);
        // Cancelled: what came in.
        QTest::mouseClick(d.cmdCancelar, Qt::LeftButton);
        Resultados r = lee(d);
        EXPECT_TRUE(r.cancelado);
        EXPECT_EQ(r.accion, 0);
        EXPECT_TRUE(r.visible);
        EXPECT_EQ(r.modo, 0x8800C6);
        EXPECT_EQ(r.fondo, 0x112233);
        EXPECT_EQ(r.bandas, 0x445566);
        // Cancel also discards the band colour chosen above, 0x0000FF, even though ColorBandas
        // already reported it.
        EXPECT_EQ(r.factor, 2);
        // Each closing button with its code and the options taken.
        struct Caso {
            QPushButton* frmIDFondo::*boton;
            std::int16_t codigo;
        } casos[] = {{&frmIDFondo::cmdAceptar, 0}, {&frmIDFondo::cmdQuitar, 1}, {&frmIDFondo::cmdExaminar, 2},
                     {&frmIDFondo::cmdAjuste, 41}};
        // Every closing button, not only Aceptar, carries the options back: optInvert's 0xBB0226
        // and the factor 0.1.
        for (const Caso& k : casos) {
            frmIDFondo e;
            e.PonerDatos(3, imagen, true, 0, 1, 2, 2);
            e.Carga();
            QTest::mouseClick(e.optInvert, Qt::LeftButton);
            e.txtFactor->setText("0,1");
            QTest::mouseClick(e.*k.boton, Qt::LeftButton);
            r = lee(e);
            EXPECT_FALSE(r.cancelado);
            EXPECT_EQ(r.accion, k.codigo);
            EXPECT_EQ(r.modo, 0xBB0226);
            EXPECT_DOUBLE_EQ(r.factor, 0.1);
        }
    }
    // No image: its buttons and options off, colours and factor still work;
    // a factor of 12 shows and returns 0.
    frmIDFondo d;
    // The factor 12 is outside 0.1 to 10, so it shows as "0.00". The image path does not exist, so
    // the label stays empty.
    d.PonerDatos(0, c / "no.jpg", true, 0, 0, 0, 12);
    d.Carga();
    EXPECT_EQ(d.lblIDFondo->text(), "");
    for (QWidget* w : std::initializer_list<QWidget*>{d.cmdQuitar, d.cmdAjuste, d.chkVis, d.optNormal, d.optAnd,
                                                      d.optInvert})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(d.cmdColorFondo->isEnabled());
    EXPECT_EQ(d.txtFactor->text(), "0.00");
    // Out of range or not a number: 0 when taken.
    d.txtFactor->setText("1e999");
    QTest::mouseClick(d.cmdAceptar, Qt::LeftButton);
    EXPECT_EQ(lee(d).factor, 0);
}

// After registration, each window id builds an object of the matching class. Crea returns an
// owning pointer whose concrete type is checked with dynamic_cast.
TEST_F(Dialogos, RegistradosEnElRegistro) {
    RegistraVentanasImagenes();
    EXPECT_TRUE(Ventanas::Registrada(Ventanas::frmIDRef));
    EXPECT_TRUE(Ventanas::Registrada(Ventanas::frmIDFondo));
    auto d = Ventanas::Crea(Ventanas::frmIDRef, nullptr);
    ASSERT_TRUE(d);
    EXPECT_TRUE(dynamic_cast<frmIDRef*>(d.get()));
    auto f = Ventanas::Crea(Ventanas::frmIDFondo, nullptr);
    EXPECT_TRUE(dynamic_cast<frmIDFondo*>(f.get()));
}
