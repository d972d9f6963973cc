/*
 * Window tests for the urban and rural MUC centroid dialogs, built on Prueba from PruebaMUC.h,
 * which takes a style that is set on the element when nonzero. Sale types into a box and tabs out,
 * which runs that box's check. The tests check that the catastral reference is rebuilt from its
 * parts, that invalid boxes keep focus, and that cancel or a refused reference leaves the
 * element's reference as it was. Some tests save and reopen the document to check accented text.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "attributes/ventanas/frmAtrRusMUC.h"
#include "attributes/ventanas/frmAtrUrbMUC.h"
#include "core/documento/cldGElto.h"
#include "tests/attributes/ElementoDeCodigo.h"
#include "tests/attributes/ventanas/PruebaDialogos.h"
#include "tests/support/AvisosGuion.h"
#include "tests/attributes/ventanas/PruebaMUC.h"
#include "tests/support/DocumentoPrueba.h"


TEST(frmAtrUrbMUC, CancelarUnaCapturaDevuelveElElementoRotulado) {
    GuionAvisos avisos;
    // Style 22 is set on the element before the dialog opens.
    Prueba<frmAtrUrbMUC> p("PM", 22);
    p.e.RefCat("0004207AB12345");
    p.e.Rotulo("xx");
    ASSERT_TRUE(p.Abre());
    EXPECT_EQ(Foco(), p.Caja("txtParcela"));
    EXPECT_EQ(p.Caja("txtRefCat")->text(), "0004207AB12345");
    EXPECT_EQ(p.Caja("txtRotulo")->text(), "07");
    // The test expects parcel 123 to rewrite the reference's parcel part as "C3" and to update
    // txtParAlfa and the label to match.
    p.Sale("txtParcela", "123");
    EXPECT_EQ(p.Caja("txtRefCat")->text(), "00042C3AB12345");
    EXPECT_EQ(p.Caja("txtParAlfa")->text(), "C3");
    EXPECT_EQ(p.Caja("txtRotulo")->text(), "C3");
    // After Cancel the reference is restored, but the label is expected to become "07", taken from
    // the original reference rather than the "xx" set before opening.
    QTest::mouseClick(Control<QPushButton>(p.d, "cmdCancelar"), Qt::LeftButton);
    EXPECT_FALSE(p.d.isVisible());
    EXPECT_EQ(p.e.RefCat(), "0004207AB12345");
    EXPECT_EQ(p.e.Rotulo(), "07");
    EstadoVentana salida;
    bool aceptado = true, cambiado = true;
    p.d.Resultado(salida, aceptado, cambiado);
    EXPECT_FALSE(aceptado);
}

TEST(frmAtrUrbMUC, PlanoYParcelaRetienenElFoco) {
    GuionAvisos avisos;
    Prueba<frmAtrUrbMUC> p("PM", 22);
    ASSERT_TRUE(p.Abre());
    avisos->EsperaMensaje("Número de Parcela no válido.\r\n(Valores válidos 1 a 329 [01 a Z9]).");
    // 330 is above the 329 limit, so the message shows and focus stays in txtParcela.
    p.Sale("txtParcela", "330");
    EXPECT_EQ(Foco(), p.Caja("txtParcela"));
    Teclea(p.d, "txtParcela", "7");
    QTest::keyClick(p.Caja("txtParcela"), Qt::Key_Tab);
    // The plano is upper-cased before the check, which is why the message quotes "AB-1234".
    avisos->EsperaMensaje("El Código de Plano 'AB-1234' tiene caracteres no válidos.\r\nRepita.");
    p.Sale("txtPlano", "ab-1234");
    EXPECT_EQ(Foco(), p.Caja("txtPlano"));
    p.Sale("txtPlano", "ab12345");
    EXPECT_EQ(p.Caja("txtPlano")->text(), "AB12345");
}

TEST(frmAtrUrbMUC, RotuloDeConstruccionYAtributoConAcentosSobrevivenAlGuardado) {
    GuionAvisos avisos;
    Prueba<frmAtrUrbMUC> p("SC", 22);
    ASSERT_TRUE(p.Abre());
    EXPECT_EQ(Foco(), p.Caja("txtRotulo"));
    p.Sale("txtManzana", "42");
    p.Sale("txtPlano", "AB12345");
    p.Sale("txtParcela", "7");
    // "ÑII" is outside the norms. Answering No is expected to set txtNormas to "No", and the same
    // question comes again on accept, matched here by a fragment.
    avisos->EsperaMensaje("'ÑII', el componente:\r\n'Otros Sobre Rasante' está fuera de las normas oficiales.", vbNo);
    p.Sale("txtRotulo", QString::fromUtf8("ÑII"));
    EXPECT_EQ(p.Caja("txtNormas")->text(), "No");
    auto* texto = Control<QPlainTextEdit>(p.d, "txtTexto");
    texto->setFocus();
    Escribe(texto, QString::fromUtf8("Árbol del ñandú"));
    avisos->EsperaMensaje("el componente:", vbNo);
    p.Acepta();
    ASSERT_FALSE(p.d.isVisible());
    EstadoVentana salida;
    bool aceptado = false, cambiado = false;
    p.d.Resultado(salida, aceptado, cambiado);
    ASSERT_TRUE(aceptado);
    EXPECT_FALSE(salida.RotuloNumerico);
    const std::int32_t id = p.doc.Alta(p.e);
    p.doc.GuardaYReabre();
    ASSERT_TRUE(p.doc->IrAElto(id));
    cldGElto& leido = p.doc->LeeElto();
    EXPECT_EQ(leido.Rotulo(), "ÑII");
    EXPECT_EQ(leido.AtrTextual, "Árbol del ñandú");
    // The saved reference is expected to be built from manzana 42, parcel 07 and plano AB12345.
    EXPECT_EQ(leido.RefCat(), "0004207AB12345");
}

TEST(frmAtrRusMUC, UnaReferenciaRechazadaNoCierraElDialogo) {
    GuionAvisos avisos;
    // Without its style the element refuses any reference.
    Prueba<frmAtrRusMUC> p("PM", 0);
    ASSERT_TRUE(p.Abre());
    p.Sale("txtDelegacion", "4");
    p.Sale("txtMunicipio", "56");
    p.Sale("txtSector", "a");
    p.Sale("txtPoligono", "7");
    p.Sale("txtParcela", "123");
    // The reference is expected to be assembled from delegation 04, municipality 056, sector A,
    // polygon 007 and parcel 00123.
    EXPECT_EQ(p.Caja("txtRefCat")->text(), "04056A00700123");
    EXPECT_EQ(p.Caja("txtRotulo")->text(), "123");
    avisos->EsperaMensaje("Error GRAF-671: Referencia catastral no válida");
    // The element rejects the reference, so the dialog stays open and the element keeps its empty
    // reference and missing label.
    p.Acepta();
    EXPECT_TRUE(p.d.isVisible());
    EXPECT_EQ(p.e.RefCat(), "");
    EXPECT_ANY_THROW(p.e.Rotulo());  // it had no label when handed over
    EstadoVentana salida;
    bool aceptado = true, cambiado = true;
    p.d.Resultado(salida, aceptado, cambiado);
    EXPECT_FALSE(aceptado);
}

TEST(frmAtrRusMUC, SectorYDelegacion) {
    GuionAvisos avisos;
    Prueba<frmAtrRusMUC> p("MM", 33);
    ASSERT_TRUE(p.Abre());
    // For MM the polygon box takes the first focus, the parcel box is disabled, and polygon 7
    // labels as "P.7".
    EXPECT_EQ(Foco(), p.Caja("txtPoligono"));
    EXPECT_FALSE(p.Caja("txtParcela")->isEnabled());
    p.Sale("txtPoligono", "7");
    EXPECT_EQ(p.Caja("txtRotulo")->text(), "P.7");
    avisos->EsperaMensaje("El Código de Sector no tiene un carácter válido.\r\nRepita.");
    p.Sale("txtSector", QString::fromUtf8("ñ"));
    EXPECT_EQ(Foco(), p.Caja("txtSector"));
    p.Sale("txtSector", "b");
    EXPECT_EQ(p.Caja("txtSector")->text(), "B");
    avisos->EsperaMensaje("Código de Delegación no válido.\r\n(Valores válidos 0 a 99).");
    // The box holds two characters: a delegation of 100 cannot be typed.
    p.Caja("txtDelegacion")->setText("100");
    EXPECT_EQ(p.Caja("txtDelegacion")->text(), "10");
    // The queued delegation message is raised only here, by -5.
    p.Sale("txtDelegacion", "-5");
    EXPECT_EQ(Foco(), p.Caja("txtDelegacion"));
}

TEST(frmAtrUrbMUC, UnCentroideClasicoCierraSinAceptar) {
    GuionAvisos avisos;
    DocumentoPrueba doc;
    doc.Codigo("PU", 303, EnPantalla, 1140);
    cldGElto e;
    ElementoDeCodigo(*doc, e, "PU");
    e.Parcela(7);
    frmAtrUrbMUC d;
    // The dialog is started without Prueba, with an empty state and folder, on a classic PU
    // element; Abre returns false and the parcel is left at 7.
    d.Iniciar("Selvatro", &e, &*doc, EstadoVentana{}, 0, "");
    EXPECT_FALSE(d.Abre());
    EstadoVentana salida;
    bool aceptado = true, cambiado = true;
    d.Resultado(salida, aceptado, cambiado);
    EXPECT_FALSE(aceptado);
    EXPECT_EQ(e.Parcela(), 7);
}
