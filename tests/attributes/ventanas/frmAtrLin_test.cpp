/*
 * Drives the line-attributes dialog through its named widgets. Each test builds a document with
 * codes and an element of one code, then calls Iniciar and then Abre, and clicks or types into
 * controls by object name. Expected warnings are answered by the GuionAvisos script. Entity
 * numbers come either from the SelectoresGuion script, which also records the file path handed to
 * each picker call, or from the real picker behind SelectorElinReal. After the dialog hides,
 * Resultado and the element's stored coincidences show what acceptance produced.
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
#include <QTest>

#include "attributes/ventanas/frmAtrLin.h"
#include "core/documento/cldGElto.h"
#include "tests/attributes/ElementoDeCodigo.h"
#include "tests/support/DocumentoPrueba.h"
#include "tests/attributes/ventanas/PruebaDialogos.h"
#include "tests/attributes/ventanas/SelectorElinReal.h"
#include "tests/support/AvisosGuion.h"

TEST(frmAtrLin, LosSelectoresDeEntidadCompartenSuArchivo) {
    GuionAvisos avisos;
    SelectoresGuion selectores;
    DocumentoPrueba doc;
    TabDeEscritorio tab;
    doc.Codigo("EJE", 203).Codigo("MURO", 203, EnPantalla | 4);
    cldGElto e;
    ElementoDeCodigo(*doc, e, "EJE");
    frmAtrLin d;
    d.Iniciar("Selvatro", &e, &*doc, EstadoVentana{}, 0, "");
    ASSERT_TRUE(d.Abre());
    EXPECT_EQ(Foco(), Control(d, "txtElin"));
    EXPECT_EQ(Control<QLineEdit>(d, "txtElin")->text(), "0");
    // The scripted picker answers the three buttons with 123, 0 and 1000000000 in turn. Only 123
    // lands in its box: the zero leaves txtEln2 empty, and the last value is refused with the
    // warning expected before that click.
    selectores.entidades = {123, 0, 1000000000};
    // One list file is queued for the whole dialog opening, however many picker buttons are
    // pressed.
    selectores.archivosDevueltos = {"/datos/calles.eln"};
    QTest::mouseClick(Control<QPushButton>(d, "cmdElin0"), Qt::LeftButton);
    EXPECT_EQ(Control<QLineEdit>(d, "txtElin")->text(), "123");
    EXPECT_EQ(Foco(), Control(d, "txtElin"));
    QTest::mouseClick(Control<QPushButton>(d, "cmdElin2"), Qt::LeftButton);
    EXPECT_EQ(Control<QLineEdit>(d, "txtEln2")->text(), "");
    EXPECT_EQ(Foco(), Control(d, "txtEln2"));
    avisos->EsperaMensaje("Número de Entidad Lineal coincidente 3\r\nno válido.");
    QTest::mouseClick(Control<QPushButton>(d, "cmdElin3"), Qt::LeftButton);
    EXPECT_EQ(Control<QLineEdit>(d, "txtEln3")->text(), "");
    // The first call has no file yet and passes an empty path. The second and third calls both
    // receive the file returned by the first, so one choice serves every later button.
    EXPECT_EQ(selectores.recibidos, (std::vector<std::string>{"", "/datos/calles.eln", "/datos/calles.eln"}));
}

TEST(frmAtrLin, CodigoCoincidenteQueNoExisteYAceptacion) {
    GuionAvisos avisos;
    DocumentoPrueba doc;
    TabDeEscritorio tab;
    doc.Codigo("L2", 201).Codigo("EJE", 203);
    cldGElto e;
    ElementoDeCodigo(*doc, e, "L2");
    // This makes L2 the document's current code; the check after the failed acceptance shows that
    // validating the coincident codes does not move it.
    doc->BuscaCodigo("L2");
    frmAtrLin d;
    EstadoVentana estado;
    estado.ModoContinuo = true;
    estado.VectorMinimo = 2;
    estado.AnguloMinimo = 0.1;
    d.Iniciar("Selvatro", &e, &*doc, estado, 0, "");
    ASSERT_TRUE(d.Abre());
    // For this element the focus opens on chkCoinc, and the z and text boxes start disabled.
    EXPECT_EQ(Foco(), Control(d, "chkCoinc"));
    EXPECT_FALSE(Control(d, "txtCota")->isEnabled());
    EXPECT_FALSE(Control(d, "txtTexto")->isEnabled());
    Control<QCheckBox>(d, "chkCoinc")->setChecked(true);
    Teclea(d, "txtCd1", "XYZ");
    Teclea(d, "txtCd2", "eje");
    Teclea(d, "txtEln2", "7");
    // XYZ is not a code of the document, so accepting warns and puts the focus back in txtCd1. The
    // lower-case "eje" in the second box is accepted and stored exactly as typed.
    avisos->EsperaMensaje("Código coincidente 1 (XYZ) no existe en\r\nlista de códigos.");
    QTest::mouseClick(Control<QPushButton>(d, "cmdAceptar"), Qt::LeftButton);
    EXPECT_EQ(Foco(), Control(d, "txtCd1"));
    EXPECT_EQ(doc->NombreCodigo(), "L2");
    Teclea(d, "txtCd1", "");
    // With the unknown code cleared, Insert in a box accepts the dialog, just as cmdAceptar would.
    QTest::keyClick(Control(d, "txtCd1"), Qt::Key_Insert);
    ASSERT_FALSE(d.isVisible());
    bool aceptado = false, cambiado = false;
    EstadoVentana salida;
    d.Resultado(salida, aceptado, cambiado);
    EXPECT_TRUE(aceptado);
    EXPECT_TRUE(cambiado);
    EXPECT_TRUE(salida.ModoContinuo);
    std::int32_t n;
    std::string cod;
    // The only coincidence read back pairs the second code box with the number from txtEln2; the
    // cleared first box adds no entry.
    ASSERT_TRUE(e.PrimeraCoincidencia());
    ASSERT_TRUE(e.LeeCoincidencia(n, cod));
    EXPECT_EQ(cod, "eje");
    EXPECT_EQ(n, 7);
}

// With the real picker: the first button asks for the list file, every
// later one of the same opening shows it at once.
TEST(frmAtrLin, SelectorRealDeEntidadesLineales) {
    GuionAvisos avisos;
    SelectorElinReal selector;
    DocumentoPrueba doc;
    TabDeEscritorio tab;
    doc.Codigo("EJE", 203);
    const std::string lista = doc.carpeta / "calles.eln";
    // Writes a list holding the entity numbers 8 and 31 into the document's own folder.
    ASSERT_TRUE(GuardaListaCalles(lista, {8, 31}));
    cldGElto e;
    ElementoDeCodigo(*doc, e, "EJE");
    frmAtrLin d;
    d.Iniciar("Selvatro", &e, &*doc, EstadoVentana{}, 0, "");
    ASSERT_TRUE(d.Abre());
    // The first picker button asks for the list file, and the script answers with that path;
    // Agotado then shows the prompt was consumed.
    avisos->EsperaGuardar(lista);
    selector.Acepta(0);
    QTest::mouseClick(Control<QPushButton>(d, "cmdElin0"), Qt::LeftButton);
    EXPECT_EQ(Control<QLineEdit>(d, "txtElin")->text(), "8");
    EXPECT_TRUE(avisos->Agotado());
    // No further file prompt is scripted, so the second button reuses the list already chosen and
    // returns 31 directly.
    selector.Acepta(31);
    QTest::mouseClick(Control<QPushButton>(d, "cmdElin1"), Qt::LeftButton);
    EXPECT_EQ(Control<QLineEdit>(d, "txtEln1")->text(), "31");
    EXPECT_EQ(Foco(), Control(d, "txtEln1"));
}
