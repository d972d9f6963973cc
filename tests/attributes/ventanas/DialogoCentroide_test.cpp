/*
 * Window tests for the urban, rural and dispersed centroid attribute dialogs. Each test builds a
 * test document holding the codes from Codigos, makes an element of one code and opens the dialog
 * through Prueba. It then drives the dialog with typed text, keys and clicks, and checks box
 * contents, focus, scripted messages and what is written back to the element. GuionAvisos consumes
 * queued messages in order, so each EsperaMensaje must come before the key or click that raises
 * it. Some tests save and reopen the document to check that non-ASCII text survives.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "attributes/ventanas/frmAtrDis.h"
#include "attributes/ventanas/frmAtrRus.h"
#include "attributes/ventanas/frmAtrUrb.h"
#include "core/documento/cldGElto.h"
#include "tests/attributes/ElementoDeCodigo.h"
#include "tests/attributes/ventanas/PruebaDialogos.h"
#include "tests/attributes/ventanas/SelectorElinReal.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/DocumentoPrueba.h"

namespace {

// The fixture document: the unique-subparcel code "633" and "PEÑA" (303,
// 1330), a rural parcel code, a line code, and the other classic kinds.
void Codigos(DocumentoPrueba& doc) {
    // "PEÑA" is registered with the same kind and last argument as "633", which lets the rural
    // test accept it as a single-subparcel code, while "LIN" is a different kind and is refused.
    doc.Codigo("633", 303, EnPantalla, 1330)
        .Codigo("PR", 303, EnPantalla, 1340)
        .Codigo("POL", 303, EnPantalla, 1350)
        .Codigo("LIN", 201)
        .Codigo("PEÑA", 303, EnPantalla, 1330)
        .Codigo("SPU", 303, EnPantalla, 1130)
        .Codigo("PU", 303, EnPantalla, 1140)
        .Codigo("MZ", 303, EnPantalla, 1150)
        .Codigo("SPD", 303, EnPantalla, 1230)
        .Codigo("PD", 303, EnPantalla, 1240);
}

// Every dialog receives this state; CodigoSprUnica is what the rural dialog fills into
// txtCodSprUnica once chkSprAuto is checked.
EstadoVentana Estado() {
    EstadoVentana e;
    e.AltoTexto = 10;
    e.CodigoSprUnica = "633";
    return e;
}

// Members are built in declaration order and destroyed in reverse, so the dialog is destroyed
// before the element and document it was handed pointers to.
template <class D>
struct Prueba {
    DocumentoPrueba doc;
    TabDeEscritorio tab;
    cldGElto e;
    D d;
    EstadoVentana estado = Estado();

    // The codes must be registered before ElementoDeCodigo fills e, because it looks the code up
    // in the document.
    explicit Prueba(const char* codigo) {
        Codigos(doc);
        ElementoDeCodigo(*doc, e, codigo);
    }
    // modificar passes -1 instead of 0 as Iniciar's mode. The folder is passed with a trailing
    // slash. The result is false when the dialog refuses the element, as OtroTipoCierra expects.
    bool Abre(bool modificar = false) {
        d.Iniciar("Selvatro Quimbrel", &e, &*doc, estado, modificar ? -1 : 0, doc.carpeta.Ruta() + "/");
        return d.Abre();
    }
    // findChild returns null for an unknown name, so a misspelled box name fails where it is used.
    QLineEdit* Caja(const char* n) { return Control<QLineEdit>(d, n); }
    void Acepta() { QTest::mouseClick(Control<QPushButton>(d, "cmdAceptar"), Qt::LeftButton); }
    // The changed flag is read but dropped; tests that need it call d.Resultado directly.
    bool Aceptado(EstadoVentana& salida) {
        bool aceptado = false, cambiado = false;
        d.Resultado(salida, aceptado, cambiado);
        return aceptado;
    }
};

}  // namespace

// Parcel 7 is expected to show as label "07", with the label box disabled because the label
// follows the parcel.
TEST(frmAtrUrb, ParcelaRotuloNumericoYFocoInicial) {
    GuionAvisos avisos;
    Prueba<frmAtrUrb> p("PU");
    p.e.Parcela(7);
    p.e.Manzana(42);
    p.e.Plano("AB12345");
    ASSERT_TRUE(p.Abre());
    EXPECT_TRUE(p.d.windowTitle().endsWith(QString::fromUtf8("  [Centroide Parcela Urb.Clás.]")));
    EXPECT_EQ(Foco(), p.Caja("txtParcela"));
    EXPECT_EQ(p.Caja("txtRotulo")->text(), "07");
    EXPECT_FALSE(p.Caja("txtRotulo")->isEnabled());
    // The test expects parcel 110 to turn the label into "B0" and Return to move focus to txtVia;
    // checking chkRotNum then shows the plain number.
    Teclea(p.d, "txtParcela", "110");
    QTest::keyClick(p.Caja("txtParcela"), Qt::Key_Return);
    EXPECT_EQ(p.Caja("txtRotulo")->text(), "B0");
    EXPECT_EQ(Foco(), p.Caja("txtVia"));
    Marca(p.d, "chkRotNum");
    EXPECT_EQ(p.Caja("txtRotulo")->text(), "110");
    // "A0" is expected to be reduced to "0" on leaving the box and to raise the range message.
    // Accepting then returns focus to txtParcela and leaves the dialog open.
    Teclea(p.d, "txtParcela", "A0");
    QTest::keyClick(p.Caja("txtParcela"), Qt::Key_Tab);
    EXPECT_EQ(p.Caja("txtParcela")->text(), "0");
    avisos->EsperaMensaje("Número de Parcela no válido.\r\n(Valores válidos 1 a 329 [01 a Z9]).");
    p.Acepta();
    EXPECT_EQ(Foco(), p.Caja("txtParcela"));
    EXPECT_TRUE(p.d.isVisible());
}

TEST(frmAtrUrb, VariosErroresYPlanoCorto) {
    GuionAvisos avisos;
    Prueba<frmAtrUrb> p("PU");
    p.e.Plano("AB12345");
    ASSERT_TRUE(p.Abre());
    // The three failing boxes are expected to be reported in this order on a single accept, with
    // focus ending on txtManzana.
    Teclea(p.d, "txtAlto", "0");
    avisos->EsperaMensaje("Alto Carácter: Valor no válido.")
        .EsperaMensaje("Número de Parcela no válido.")
        .EsperaMensaje("Número de Manzana no válido.");
    p.Acepta();
    EXPECT_EQ(Foco(), p.Caja("txtManzana"));
    Teclea(p.d, "txtAlto", "10");
    Teclea(p.d, "txtParcela", "5");
    QTest::keyClick(p.Caja("txtParcela"), Qt::Key_Tab);
    Teclea(p.d, "txtManzana", "42");
    Teclea(p.d, "txtPlano", "vk12");
    // A plano shorter than 7 characters asks for confirmation. Answering No keeps focus on the box
    // and shows the text upper-cased.
    avisos->EsperaMensaje("El Código de Plano tiene menos de 7 caracteres.\r\n¿Correcto?", vbNo);
    p.Acepta();
    EXPECT_EQ(Foco(), p.Caja("txtPlano"));
    EXPECT_EQ(p.Caja("txtPlano")->text(), "VK12");
    // Answering Yes accepts, and the stored plano is expected to be right-aligned to 7 characters
    // as "   VK12".
    avisos->EsperaMensaje("El Código de Plano tiene menos de 7 caracteres.", vbYes);
    p.Acepta();
    ASSERT_FALSE(p.d.isVisible());
    EstadoVentana salida;
    EXPECT_TRUE(p.Aceptado(salida));
    EXPECT_EQ(p.e.Plano(), "   VK12");
    EXPECT_EQ(p.e.Rotulo(), "05");
}

TEST(frmAtrUrb, ViaDelSelector) {
    GuionAvisos avisos;
    SelectoresGuion selectores;
    Prueba<frmAtrUrb> p("PU");
    ASSERT_TRUE(p.Abre());
    // The scripted picker returns these answers one per click. 123 fills txtVia, 100000 is above
    // 99999 and is refused with the message, and 0 also leaves "123" in place.
    selectores.entidades = {123, 100000, 0};
    QTest::mouseClick(Control<QPushButton>(p.d, "cmdElin"), Qt::LeftButton);
    EXPECT_EQ(p.Caja("txtVia")->text(), "123");
    avisos->EsperaMensaje("Código de Vía no válido.\r\n(Valores válidos 0 a 99999).");
    QTest::mouseClick(Control<QPushButton>(p.d, "cmdElin"), Qt::LeftButton);
    QTest::mouseClick(Control<QPushButton>(p.d, "cmdElin"), Qt::LeftButton);
    EXPECT_EQ(p.Caja("txtVia")->text(), "123");
    EXPECT_EQ(Foco(), p.Caja("txtVia"));
}

TEST(frmAtrUrb, OtroTipoCierra) {
    GuionAvisos avisos;
    Prueba<frmAtrUrb> p("SPD");
    // An element of the SPD code is refused: Abre returns false.
    EXPECT_FALSE(p.Abre());
}

TEST(frmAtrRus, SubparcelaUnicaYCodigoActual) {
    GuionAvisos avisos;
    Prueba<frmAtrRus> p("PR");
    // Setting the document's current code here lets the test check at the later assertion that a
    // refused single-subparcel code does not change it.
    p.doc->BuscaCodigo("LIN");
    ASSERT_TRUE(p.Abre());
    EXPECT_EQ(Foco(), p.Caja("txtParcela"));
    // txtCodSprUnica stays disabled until chkSprAuto is checked; it then shows the state's "633".
    EXPECT_FALSE(p.Caja("txtCodSprUnica")->isEnabled());
    Marca(p.d, "chkSprAuto");
    EXPECT_TRUE(p.Caja("txtCodSprUnica")->isEnabled());
    EXPECT_EQ(p.Caja("txtCodSprUnica")->text(), "633");
    Teclea(p.d, "txtParcela", "45");
    QTest::keyClick(p.Caja("txtParcela"), Qt::Key_Tab);
    EXPECT_EQ(p.Caja("txtRotulo")->text(), "45");
    // "LIN" is not a rural subparcel centroid code, so accepting shows the message and returns
    // focus to the box.
    Teclea(p.d, "txtCodSprUnica", "LIN");
    avisos->EsperaMensaje("Código Spr. Unica (0000):LIN no\r\nes Centroide de Subparcela Rústica.");
    p.Acepta();
    EXPECT_EQ(Foco(), p.Caja("txtCodSprUnica"));
    EXPECT_EQ(p.doc->NombreCodigo(), "LIN");
    // A lower-case "peña" is accepted because "PEÑA" is registered. The state comes back with the
    // text as typed and SprUnicaAuto set.
    Teclea(p.d, "txtCodSprUnica", QString::fromUtf8("peña"));
    p.Acepta();
    ASSERT_FALSE(p.d.isVisible());
    EstadoVentana salida;
    EXPECT_TRUE(p.Aceptado(salida));
    EXPECT_TRUE(salida.SprUnicaAuto);
    EXPECT_EQ(salida.CodigoSprUnica, "peña");
    EXPECT_EQ(p.e.Parcela(), 45);
    EXPECT_EQ(p.e.Rotulo(), "45");
}

TEST(frmAtrRus, SubparcelaVuelveAaAlCambiarDeParcela) {
    GuionAvisos avisos;
    // With parcel 12 and subparcel "c", changing the parcel to 13 is expected to reset the
    // subparcel label to "a".
    Prueba<frmAtrRus> p("633");
    p.e.Parcela(12);
    p.e.Rotulo("c");
    ASSERT_TRUE(p.Abre());
    EXPECT_EQ(p.d.findChild<QGroupBox*>("FrameRotulo")->title(), "SubParcela");
    p.Caja("txtParcela")->setFocus();
    Teclea(p.d, "txtParcela", "13");
    QTest::keyClick(p.Caja("txtParcela"), Qt::Key_Return);
    EXPECT_EQ(p.Caja("txtRotulo")->text(), "a");
}

TEST(frmAtrDis, LaCajaDeParcelaRetieneElFocoEInsertDaDosMensajes) {
    GuionAvisos avisos;
    Prueba<frmAtrDis> p("PD");
    p.e.Plano("VKÑ4704");
    ASSERT_TRUE(p.Abre());
    EXPECT_EQ(Foco(), p.Caja("txtParcela"));
    // An empty parcel shows the label as "0000000"; Return shows the range message and keeps focus
    // in the box.
    EXPECT_EQ(p.Caja("txtRotulo")->text(), "0000000");
    avisos->EsperaMensaje("Número de Parcela no válido.\r\n(Valores válidos 1 a 999).");
    QTest::keyClick(p.Caja("txtParcela"), Qt::Key_Return);
    EXPECT_EQ(Foco(), p.Caja("txtParcela"));
    // A click on a button is swallowed too.
    avisos->EsperaMensaje("Número de Parcela no válido.");
    p.Acepta();
    EXPECT_TRUE(p.d.isVisible());
    EXPECT_EQ(Foco(), p.Caja("txtParcela"));
    // Insert: once on leaving the box, once from the acceptance.
    avisos->EsperaMensaje("Número de Parcela no válido.").EsperaMensaje("Número de Parcela no válido.");
    QTest::keyClick(p.Caja("txtParcela"), Qt::Key_Insert);
    EXPECT_TRUE(p.d.isVisible());
    EXPECT_EQ(avisos->mostrados.size(), 4u);
    // Cancel is not held by the box.
    QTest::mouseClick(Control<QPushButton>(p.d, "cmdCancelar"), Qt::LeftButton);
    EXPECT_FALSE(p.d.isVisible());
}

TEST(frmAtrDis, RotuloCompuestoYCuadricula) {
    GuionAvisos avisos;
    Prueba<frmAtrDis> p("PD");
    p.e.Plano("VKÑ4704");
    ASSERT_TRUE(p.Abre());
    // The initial characters "a" are expected to be upper-cased and padded to "0A".
    Teclea(p.d, "txtCaractIni", "a");
    QTest::keyClick(p.Caja("txtCaractIni"), Qt::Key_Return);
    EXPECT_EQ(p.Caja("txtCaractIni")->text(), "0A");
    Teclea(p.d, "txtCuadricula", "30");
    // A cuadrícula of 30 only warns, with OK-only information buttons, and focus moves on to
    // txtParcela.
    avisos->EsperaMensaje("Los números de Cuadrícula 0 ó mayores de 25 pueden no ser admitidos.");
    QTest::keyClick(p.Caja("txtCuadricula"), Qt::Key_Return);
    EXPECT_EQ(Foco(), p.Caja("txtParcela"));
    EXPECT_EQ(avisos->botonesMostrados.back(), vbOKOnly + vbInformation);
    Teclea(p.d, "txtParcela", "5");
    QTest::keyClick(p.Caja("txtParcela"), Qt::Key_Return);
    // The label is expected to be built from "0A", cuadrícula "30" and the parcel padded to "005".
    EXPECT_EQ(p.Caja("txtRotulo")->text(), "0A30005");
    Teclea(p.d, "txtCuadricula", "-5");
    // A negative cuadrícula is refused outright and Tab leaves focus in the box.
    avisos->EsperaMensaje("Número de Cuadrícula no válido.\r\n(Valores válidos 0 a 99).");
    QTest::keyClick(p.Caja("txtCuadricula"), Qt::Key_Tab);
    EXPECT_EQ(Foco(), p.Caja("txtCuadricula"));
}

TEST(frmAtrDis, SubparcelaYPlanoConEñeSobrevivenAlGuardado) {
    GuionAvisos avisos;
    Prueba<frmAtrDis> p("SPD");
    p.e.Parcela(9);
    ASSERT_TRUE(p.Abre());
    // For SPD the label box takes the first focus and the street frame is disabled.
    EXPECT_EQ(Foco(), p.Caja("txtRotulo"));
    EXPECT_FALSE(p.d.findChild<QGroupBox*>("FrameVia")->isEnabled());
    Teclea(p.d, "txtRotulo", QString::fromUtf8("ñ-bis"));
    Teclea(p.d, "txtPlano", QString::fromUtf8("VKÑ4704"));
    p.Acepta();
    ASSERT_FALSE(p.d.isVisible());
    EstadoVentana salida;
    ASSERT_TRUE(p.Aceptado(salida));
    // Alta stores the accepted element and returns its id, which is used to find it again after
    // the reopen.
    const std::int32_t id = p.doc.Alta(p.e);
    p.doc.GuardaYReabre();
    ASSERT_TRUE(p.doc->IrAElto(id));
    cldGElto& leido = p.doc->LeeElto();
    EXPECT_EQ(leido.Rotulo(), "ñ-bis");
    EXPECT_EQ(leido.Plano(), "VKÑ4704");
    EXPECT_EQ(leido.Parcela(), 9);
}

// With the real picker: a centroid dialog passes no list file, so every
// picker asks for one; a number above 99999 is refused.
TEST(frmAtrUrb, ViaDelSelectorReal) {
    GuionAvisos avisos;
    SelectorElinReal selector;
    Prueba<frmAtrUrb> p("PU");
    // The list file holds 123 and 100000, so both answers of this test can be picked from real
    // rows.
    const std::string lista = p.doc.carpeta / "calles.eln";
    ASSERT_TRUE(GuardaListaCalles(lista, {123, 100000}));
    ASSERT_TRUE(p.Abre());
    // Each picker use is expected to ask for the list file through a save-style prompt answered
    // with this path.
    avisos->EsperaGuardar(lista);
    // The choice is queued before the click because the picker is modal; its timer retries until
    // the picker shows its rows.
    selector.Acepta(123);
    QTest::mouseClick(Control<QPushButton>(p.d, "cmdElin"), Qt::LeftButton);
    EXPECT_EQ(p.Caja("txtVia")->text(), "123");
    avisos->EsperaGuardar(lista).EsperaMensaje("Código de Vía no válido.\r\n(Valores válidos 0 a 99999).");
    selector.Acepta(100000);
    QTest::mouseClick(Control<QPushButton>(p.d, "cmdElin"), Qt::LeftButton);
    EXPECT_EQ(p.Caja("txtVia")->text(), "123");
    // Agotado checks that every queued prompt and message was consumed.
    EXPECT_TRUE(avisos->Agotado());
}
