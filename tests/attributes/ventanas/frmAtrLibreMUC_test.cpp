/*
 * Window tests for the free MUC dialog, which edits a catastral reference as a left and a right
 * half of 7 characters, and for the style dialog it uses. PruebaLibre reuses PruebaMUC's fixture.
 * The tests tie style 55 to the left-half option, 66 to the right half and 44 to the whole
 * reference for a PM element. They check half validation, the order of messages on accept, and
 * that cancel labels from the original reference. The style dialog is checked over a table of
 * initial style, option clicked and accept or cancel.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "attributes/ventanas/frmAtrLibreMUC.h"
#include "attributes/ventanas/frmEstiloMUCAct.h"
#include "core/documento/cldGElto.h"
#include "tests/attributes/ElementoDeCodigo.h"
#include "tests/attributes/ventanas/PruebaDialogos.h"
#include "tests/support/AvisosGuion.h"
#include "tests/attributes/ventanas/PruebaMUC.h"
#include "tests/support/DocumentoPrueba.h"

namespace {

// The inherited constructor takes the code and style; Opcion finds a radio button by name.
struct PruebaLibre : Prueba<frmAtrLibreMUC> {
    using Prueba<frmAtrLibreMUC>::Prueba;
    QRadioButton* Opcion(const char* n) { return Control<QRadioButton>(d, n); }
};

}  // namespace

TEST(frmAtrLibreMUC, ParcelaEnEstilo55ConSusOpciones) {
    GuionAvisos avisos;
    PruebaLibre p("PM", 55);
    p.e.RefCat("0123456AB7890C");
    ASSERT_TRUE(p.Abre());
    // The 14-character reference is expected to split into left "0123456" and right "AB7890C".
    EXPECT_EQ(p.Caja("txtRefI")->text(), "0123456");
    EXPECT_EQ(p.Caja("txtRefD")->text(), "AB7890C");
    EXPECT_EQ(p.Caja("txtRefCat")->text(), "0123456AB7890C");
    EXPECT_TRUE(p.Opcion("opt7I")->isChecked());
    EXPECT_EQ(p.Caja("txtRotulo")->text(), "0123456");
    EXPECT_FALSE(p.Caja("txtRotulo")->isEnabled());
    EXPECT_EQ(Foco(), p.Caja("txtRefI"));
    // Each option switches the label between the left half, the right half and the whole
    // reference.
    Marca(p.d, "opt7D");
    EXPECT_EQ(p.Caja("txtRotulo")->text(), "AB7890C");
    Marca(p.d, "opt14");
    EXPECT_EQ(p.Caja("txtRotulo")->text(), "0123456AB7890C");
    Marca(p.d, "opt7D");
    p.Acepta();
    ASSERT_FALSE(p.d.isVisible());
    bool cambiado = false;
    ASSERT_TRUE(p.Resultado(cambiado));
    EXPECT_TRUE(cambiado);
    // Accepting with opt7D is expected to store style 66 and label with the right half.
    EXPECT_EQ(p.e.Estilo(), 66);
    EXPECT_EQ(p.e.Rotulo(), "AB7890C");
}

TEST(frmAtrLibreMUC, MitadMalEscritaRetieneElFoco) {
    GuionAvisos avisos;
    PruebaLibre p("PM", 44);
    ASSERT_TRUE(p.Abre());
    avisos->EsperaMensaje("Ref. Cat. Izda. '98720-3' tiene caracteres no válidos.\r\nRepita.");
    // A half with a non-alphanumeric character is refused first, then one of the wrong length; the
    // text is quoted as typed.
    p.Sale("txtRefI", "98720-3");
    EXPECT_EQ(Foco(), p.Caja("txtRefI"));
    avisos->EsperaMensaje("Ref. Cat. Izda. '98720' no tiene 7 caracteres.\r\nNo válida.");
    p.Sale("txtRefI", "98720");
    EXPECT_EQ(Foco(), p.Caja("txtRefI"));
    // A valid lower-case half is upper-cased and focus moves on to txtRefD.
    p.Sale("txtRefI", "ab7890c");
    EXPECT_EQ(p.Caja("txtRefI")->text(), "AB7890C");
    EXPECT_EQ(Foco(), p.Caja("txtRefD"));
}

TEST(frmAtrLibreMUC, AceptarConMitadesVaciasDaTresMensajes) {
    GuionAvisos avisos;
    PruebaLibre p("PM", 44);
    ASSERT_TRUE(p.Abre());
    // Insert accepts from the box: the half's own message comes first.
    avisos->EsperaMensaje("Ref. Cat. Izda. '' no tiene 7 caracteres.\r\nNo válida.")
        .EsperaMensaje("Ref. Cat. Izda. '' no es válida.\r\nRepita.")
        .EsperaMensaje("Ref. Cat. Dcha. '' no es válida.\r\nRepita.")
        .EsperaMensaje("La Referencia Catastral '' no es válida.\r\nRepita.");
    // Insert accepts from txtRefI. The half's length message comes first, then the left half,
    // right half and whole reference messages, and focus returns to txtRefI.
    QTest::keyClick(p.Caja("txtRefI"), Qt::Key_Insert);
    EXPECT_TRUE(p.d.isVisible());
    EXPECT_EQ(Foco(), p.Caja("txtRefI"));
}

TEST(frmAtrLibreMUC, PoligonoConEstilo66SeAceptaEn44) {
    GuionAvisos avisos;
    PruebaLibre p("MM", 66);
    p.e.RefCat("0123456AB7890C");
    // An MM element with style 66 opens in modify mode with opt14 checked and every option
    // disabled. Accepting stores 44.
    ASSERT_TRUE(p.Abre(true));
    EXPECT_TRUE(p.Opcion("opt14")->isChecked());
    for (const char* o : {"opt7I", "opt7D", "opt14"}) EXPECT_FALSE(p.Opcion(o)->isEnabled()) << o;
    p.Acepta();
    bool cambiado = false;
    ASSERT_TRUE(p.Resultado(cambiado));
    EXPECT_TRUE(cambiado);
    EXPECT_EQ(p.e.Estilo(), 44);
}

TEST(frmAtrLibreMUC, EstiloNoLibreCierraAlMomento) {
    GuionAvisos avisos;
    PruebaLibre p("PM", 22);
    // Style 22 is not a free style, so Abre returns false and Resultado reports not accepted.
    EXPECT_FALSE(p.Abre());
    bool cambiado = true;
    EXPECT_FALSE(p.Resultado(cambiado));
}

TEST(frmAtrLibreMUC, CancelarUnaCapturaEn66RotulaConLaMitadDerecha) {
    GuionAvisos avisos;
    PruebaLibre p("PM", 66);
    p.e.RefCat("0123456AB7890C");
    p.e.Rotulo("x");
    ASSERT_TRUE(p.Abre());
    // Cancel restores the reference and labels with the original right half "AB7890C", not the
    // typed one or the earlier "x".
    p.Sale("txtRefD", "zz99999");
    QTest::mouseClick(Control<QPushButton>(p.d, "cmdCancelar"), Qt::LeftButton);
    EXPECT_EQ(p.e.RefCat(), "0123456AB7890C");
    EXPECT_EQ(p.e.Rotulo(), "AB7890C");
}

// For SC the halves are typed in lower case and stored upper-cased. The off-norm label question is
// asked on leaving the box and again on accept.
TEST(frmAtrLibreMUC, CapturaEnMinusculasYRotuloConEñeSobrevivenAlGuardado) {
    GuionAvisos avisos;
    PruebaLibre p("SC", 44);
    ASSERT_TRUE(p.Abre());
    EXPECT_EQ(Foco(), p.Caja("txtRotulo"));
    p.Sale("txtRefI", "ab12345");
    p.Sale("txtRefD", "cd6789e");
    EXPECT_EQ(p.Caja("txtRefCat")->text(), "AB12345CD6789E");
    avisos->EsperaMensaje("'ÑII', el componente:", vbNo);
    p.Sale("txtRotulo", QString::fromUtf8("ÑII"));
    avisos->EsperaMensaje("el componente:", vbNo);
    p.Acepta();
    ASSERT_FALSE(p.d.isVisible());
    bool cambiado = false;
    ASSERT_TRUE(p.Resultado(cambiado));
    EXPECT_TRUE(cambiado);
    const std::int32_t id = p.doc.Alta(p.e);
    p.doc.GuardaYReabre();
    ASSERT_TRUE(p.doc->IrAElto(id));
    cldGElto& leido = p.doc->LeeElto();
    EXPECT_EQ(leido.RefCat(), "AB12345CD6789E");
    EXPECT_EQ(leido.Rotulo(), "ÑII");
    EXPECT_EQ(leido.Estilo(), 44);
}

TEST(frmEstiloMUCAct, OpcionInicialAceptarYCancelar) {
    struct Caso {
        std::int16_t puesto;
        const char* elegida;
        const char* pulsa;  // option clicked before closing, or none
        bool acepta;
        std::int16_t leido;
    };
    // Each row sets the style, names the option expected to be checked, gives an optional option
    // to click before closing, says whether to accept or cancel, and gives the style expected
    // back. A style of 0 checks Option5 and accepts as 44. Cancel returns the style that was set,
    // even after another option was clicked.
    const Caso casos[] = {
        {55, "Option3", nullptr, true, 55},
        {0, "Option5", nullptr, true, 44},
        {0, "Option5", nullptr, false, 0},
        {44, "Option5", "Option2", false, 44},
        {22, "Option1", "Option4", true, 66},
    };
    for (const Caso& c : casos) {
        frmEstiloMUCAct d;
        d.valCopyRight("Selvatro Quimbrel");
        d.PonerEstilo(c.puesto);
        d.Carga();
        // The label is expected to show only the first word of the text passed to valCopyRight.
        EXPECT_EQ(Control<QLabel>(d, "lblCopyRight")->text(), "Selvatro");
        EXPECT_TRUE(Control<QRadioButton>(d, c.elegida)->isChecked()) << c.puesto;
        if (c.pulsa) Marca(d, c.pulsa);
        // Escape is expected to leave the dialog open.
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        if (c.acepta)
            QTest::keyClick(Control<QRadioButton>(d, c.pulsa ? c.pulsa : c.elegida), Qt::Key_Return);
        else
            QTest::mouseClick(Control<QPushButton>(d, "cmdCancelar"), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.LeerEstilo(), c.leido) << c.puesto;
    }
}
