// The code editor's list page: opening, the list of codes, search, adding,
// deleting and closing.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>

#include "codes/defCodigos.h"
#include "core/base/ErrorSistema.h"
#include "tests/codes/ventanas/EditorPrueba.h"

namespace {
// Exercises the code editor's list page through EditorPrueba: which codes are listed for each
// combination of the opening switches, the columns of a row, and the code that starts out current.
// It also covers the lock that stops the document from taking elements while the editor is open,
// along with searching, adding, deleting and choosing a code. Each test seeds the document before
// Abre, queues the expected dialogs and answers on the guion before pressing a button, and checks
// the current code, the rows and the status messages. Tests that reopen the editor first delete
// the form and call FijaEdicionCodigos(false). Titulo is the expected window title, also checked
// as the start of a shown search message.
const char* const Titulo = "Quimbrel-Códigos";
}

TEST(frmCodEdLista, DocumentoSinCodigos) {
    EditorPrueba e;
    e.Abre();
    EXPECT_EQ(e.f->windowTitle(), QString::fromUtf8(Titulo));
    EXPECT_EQ(e.Entradas("cboActual"), QStringList{"(Lista vacía)"});
    EXPECT_EQ(e.C<QTreeWidget>("ListView")->topLevelItemCount(), 0);
    EXPECT_EQ(e.ev.mensajes.back(), "Lista de códigos vacía.");
    EXPECT_EQ(e.C<QLabel>("lblCopyRight")->text(), "Selvatro");
    EXPECT_FALSE(e.C<QPushButton>("cmdBuscar")->isEnabled());
    e.Pulsa("cmdModificar");
    e.Pulsa("cmdBorrar");
    // With an empty list, modify and delete only beep, once each, and the editor stays on page 0.
    EXPECT_EQ(e.guion->pitidos, 2);
    EXPECT_EQ(e.Pagina(), 0);
    e.Pulsa("cmdAceptar");
    // Accepting with no code reports one empty new code and one final event.
    EXPECT_EQ(e.ev.nuevos, std::vector<std::string>{""});
    EXPECT_EQ(e.ev.finales, 1);
}

TEST(frmCodEdLista, SoloLosTiposPermitidosSeListan) {
    EditorPrueba e;
    e.doc.Codigo("LIN", 201);
    e.doc.Codigo("CSB", 102, 0x3F00, 1000);
    e.doc.Codigo("CRT", 303, 0x3F00, 1540);
    e.doc.Codigo("BORRADO", 101);
    // BORRADO appears in no case below, so the type 0 slot it leaves is never listed.
    e.doc->BorraCodigo(false);  // a deleted code keeps a slot of type 0
    // Each case gives the three Abre switches and the expected rows. With both anular switches on,
    // only LIN remains and CSB and CRT drop out. With anularNivel off and croquis on, CRT stays
    // but CSB does not.
    const struct {
        bool anularCatastro, anularNivel, croquis;
        QStringList filas;
    } casos[] = {
        {true, true, false, {"LIN"}},
        {false, true, false, {"LIN", "CSB", "CRT"}},
        {true, false, true, {"LIN", "CRT"}},
    };
    for (const auto& c : casos) {
        e.Abre(c.anularCatastro, c.anularNivel, c.croquis);
        EXPECT_EQ(e.Filas(), c.filas);
        // Deleting the form and clearing the edit flag lets the next case reopen the same
        // document.
        delete e.f.data();
        e.doc->FijaEdicionCodigos(false);
    }
    // Centroid codes only, both switches on: the list is empty.
    EditorPrueba solo;
    solo.doc.Codigo("CSB", 102, 0x3F00, 1000);
    solo.doc.Codigo("CRT", 303, 0x3F00, 1540);
    solo.Abre(true, true);
    EXPECT_EQ(solo.Entradas("cboActual"), QStringList{"(Lista vacía)"});
    // NumCodigos counts listed codes only, so it is 0 although the document holds two.
    EXPECT_EQ(solo.f->NumCodigos(), 0);
}

TEST(frmCodEdLista, ColumnasDeUnaFila) {
    EditorPrueba e;
    e.doc.Codigo("VIA", 203, 0x1000 | 0x0200 | 0x4000, 0, "Eje de vía");
    e.doc.Codigo("CURVA", 202, 0x2000);
    e.Abre();
    auto* l = e.C<QTreeWidget>("ListView");
    ASSERT_EQ(l->topLevelItemCount(), 2);
    QStringList fila;
    // Row 0 holds VIA, the first code added, and all twelve of its columns are compared.
    for (int i = 0; i < 12; ++i) fila << l->topLevelItem(0)->text(i);
    const RegCodigo r = e.doc.Datos("VIA");
    EXPECT_EQ(fila, (QStringList{"VIA", "Línea 3D", "--", "2", "--", "--", "Bq", "0000FF", "   --", "0",
                                 QString::fromStdString(defCodigos::DescripcionCodigo(r)), "Eje de vía"}));
    EXPECT_EQ(l->headerItem()->text(10), "Detalles");
    // Column 0 width is 2000 divided by 15, which is 133 after integer division.
    EXPECT_EQ(l->columnWidth(0), 2000 / 15);
    // CURVA shows -- in column 9, where VIA shows 0.
    EXPECT_EQ(l->topLevelItem(1)->text(9), "--");
    // Two clicks on one header sort by it in opposite orders.
    l->header()->sectionClicked(0);
    const QString primero = l->topLevelItem(0)->text(0);
    l->header()->sectionClicked(0);
    EXPECT_NE(l->topLevelItem(0)->text(0), primero);
}

TEST(frmCodEdLista, AbreEnElCodigoPedidoOEnElPrimeroPermitido) {
    EditorPrueba e;
    e.doc.Codigo("CRT", 303, 0x3F00, 0);
    e.doc.Codigo("B", 201);
    e.doc.Codigo("A", 301);
    // The requested name is given as a and still selects A, so the lookup ignores case; the total
    // of 3 includes CRT.
    e.Abre(false, false, false, "a");
    EXPECT_EQ(e.f->valCodigo(), "A");
    EXPECT_EQ(e.C<QComboBox>("cboActual")->currentText(), "A");
    EXPECT_EQ(e.ev.mensajes.back(), "Código actual: A  (Total 3 códigos)");
    delete e.f.data();
    e.doc->FijaEdicionCodigos(false);
    // An unknown name falls back to CRT, the first code added.
    e.Abre(false, false, false, "NOEXISTE");
    EXPECT_EQ(e.f->valCodigo(), "CRT");
    delete e.f.data();
    e.doc->FijaEdicionCodigos(false);
    // With both switches on, CRT is not listed, so asking for it yields B, the next code added.
    e.Abre(true, true, false, "CRT");
    EXPECT_EQ(e.f->valCodigo(), "B") << "the first code of an allowed type";
}

TEST(frmCodEdLista, ElDocumentoRehusaElementosMientrasEstaAbierto) {
    EditorPrueba e;
    e.doc.Codigo("SIM", 101);
    e.Abre();
    // While the form is open, using a code must throw ErrorSistema naming the code-editing lock;
    // reaching ADD_FAILURE means nothing was thrown.
    try {
        e.doc.Usa("SIM", 101);
        ADD_FAILURE() << "an element was added during code editing";
    } catch (const ErrorSistema& x) {
        EXPECT_NE(x.Descripcion().find("No permitido durante edición de códigos (clDat)"), std::string::npos);
    }
    e.Pulsa("cmdAceptar");
    // Accepting reports SIM as the new code and releases the lock, so the same Usa call then
    // succeeds.
    EXPECT_EQ(e.ev.nuevos, std::vector<std::string>{"SIM"});
    EXPECT_NO_THROW(e.doc.Usa("SIM", 101));
}

TEST(frmCodEdLista, BuscaPorNombreYDescripcionSinVolverAEmpezar) {
    EditorPrueba e;
    e.doc.Codigo("XAB", 201);
    e.doc.Codigo("AB1", 201);
    e.doc.Codigo("ZZZ", 201, 0x3F00, 0, "Con ab dentro");
    e.doc.Codigo("OTRO", 201);
    e.Abre(false, false, false, "OTRO");
    // Hits come in name order from the top of the list rather than from OTRO: AB1, then XAB, then
    // ZZZ through its description.
    e.Escribe("txtBuscar", "ab");
    EXPECT_TRUE(e.C<QPushButton>("cmdBuscar")->isEnabled());
    e.Pulsa("cmdBuscar");
    EXPECT_EQ(e.f->valCodigo(), "AB1");
    EXPECT_EQ(e.C<QPushButton>("cmdBuscar")->text(), "Siguien&te");
    e.Pulsa("cmdBuscar");
    EXPECT_EQ(e.f->valCodigo(), "XAB");
    e.Pulsa("cmdBuscar");
    EXPECT_EQ(e.f->valCodigo(), "ZZZ");
    // A fourth press finds nothing further. It shows this message, keeps ZZZ and turns the button
    // back to &Buscar, so the next press starts again at AB1.
    e.guion->EsperaMensaje("No hay más códigos con el texto ab");
    e.Pulsa("cmdBuscar");
    EXPECT_EQ(e.f->valCodigo(), "ZZZ") << "back to the code current before that press";
    EXPECT_EQ(e.C<QPushButton>("cmdBuscar")->text(), "&Buscar");
    e.Pulsa("cmdBuscar");
    EXPECT_EQ(e.f->valCodigo(), "AB1") << "the count starts again";
    e.Escribe("txtBuscar", "nada");
    // A text with no hit leaves the current code unchanged and selects the search text; the shown
    // message starts with the window title.
    e.guion->EsperaMensaje("No se encontró ningún código con el texto nada");
    e.Pulsa("cmdBuscar");
    EXPECT_EQ(e.f->valCodigo(), "AB1");
    EXPECT_EQ(e.C<QLineEdit>("txtBuscar")->selectedText(), "nada");
    EXPECT_TRUE(e.guion->mostrados.back().starts_with(Titulo));
}

TEST(frmCodEdLista, AñadirPideUnNombreValidoYNuevo) {
    EditorPrueba e;
    e.doc.Codigo("ABC", 201);
    e.Abre();
    // An empty name at the first prompt leaves the editor on the list page.
    e.guion->EsperaEntrada("16 caracteres alfanuméricos", "", true);
    e.Pulsa("cmdAñadir");
    EXPECT_EQ(e.Pagina(), 0);
    // Together with the empty try, these names make four attempts and four beeps. The 17-character
    // name is too long, abc matches the existing ABC, and the padded Cañada is accepted as CAÑADA.
    e.guion->EsperaEntrada("el nuevo código.", "ABCDEFGHIJKLMNOPQ")
        .EsperaEntrada("el nuevo código.", "abc")
        .EsperaMensaje("El código abc ya existe en la lista.\nPruebe con otro.", vbOK)
        .EsperaEntrada("el nuevo código.", " Cañada ");
    e.Pulsa("cmdAñadir");
    EXPECT_EQ(e.guion->pitidos, 4) << "one beep per attempt";
    EXPECT_EQ(e.Pagina(), 1);
    EXPECT_TRUE(e.f->Añadiendo());
    EXPECT_FALSE(e.C<QPushButton>("cmdAceptar")->isEnabled());
    // The new code takes default colours and flags, and its description is the trimmed name padded
    // to 32 by TextoFijo.
    const RegCodigo r = e.doc.Datos("CAÑADA");
    EXPECT_EQ(r.Tipo, 201);
    EXPECT_EQ(r.ColorP, 0xDFDFDF);
    EXPECT_EQ(r.ColorI, 0);
    EXPECT_EQ(r.Banderas, 0x3F00);
    EXPECT_EQ(r.Descripcion, defCodigos::TextoFijo("Cañada", 32));
    EXPECT_EQ(e.C<QLineEdit>("txtGenDesc")->text(), "Cañada");
    // Cancel while adding, answered OK, removes the code just added.
    e.guion->EsperaMensaje("Se dispone a abandonar:\nañadir el código Cañada", vbOK);
    e.Pulsa("cmdGenCancelar");
    EXPECT_EQ(e.Pagina(), 0);
    EXPECT_FALSE(e.doc->BuscaCodigoNombre("Cañada"));
    EXPECT_FALSE(e.f->Añadiendo());
    EXPECT_TRUE(e.C<QPushButton>("cmdAceptar")->isEnabled());
}

TEST(frmCodEdLista, AñadirUnCodigoUsadoYBorrado) {
    EditorPrueba e;
    e.doc.Codigo("POZO", 101);
    // POZO and CEN are each used and then deleted, so the document remembers their original types.
    e.doc.Usa("POZO", 101);
    e.doc.Codigo("CEN", 102, 0x3F00, 1000);
    e.doc.Usa("CEN", 102, 1000);
    ASSERT_TRUE(e.doc->BuscaCodigo("POZO"));
    e.doc->BorraCodigo(false);
    ASSERT_TRUE(e.doc->BuscaCodigo("CEN"));
    e.doc->BorraCodigo(false);
    e.Abre(true, true);
    // Used under an allowed type: added under it after the message.
    e.guion->EsperaEntrada("el nuevo código.", "pozo")
        .EsperaMensaje("El Código pozo ya se utilizó en la digitalización y\nposteriormente fué eliminado. Sólo es "
                       "posible añadirlo\nbajo el Tipo original: Símbolo")
        .EsperaMensaje("El Código pozo ya se utilizó en la digitalización. Sólo es posible\nmodificarlo bajo el "
                       "Tipo original: Símbolo");
    e.Pulsa("cmdAñadir");
    EXPECT_EQ(e.doc.Datos("POZO").Tipo, 101);
    e.guion->EsperaMensaje("Se dispone a abandonar", vbOK);
    e.Pulsa("cmdGenCancelar");
    // Used under a type this editor does not show: the document refuses it.
    e.guion->EsperaEntrada("el nuevo código.", "CEN")
        .EsperaMensaje("Error GRAF-514: Cambio de Tipo de código no permitido (Añade)(clDat)");
    e.Pulsa("cmdAñadir");
    EXPECT_EQ(e.Pagina(), 0);
    EXPECT_FALSE(e.doc->BuscaCodigoNombre("CEN"));
    EXPECT_FALSE(e.f->Añadiendo());
}

TEST(frmCodEdLista, BorrarPreguntaYRefrescaLaLista) {
    EditorPrueba e;
    e.doc.Codigo("A", 201);
    e.doc.Codigo("B", 201);
    e.doc.Usa("B", 201);
    e.Abre(false, false, false, "B");
    // Deleting asks twice; answering No to the second question keeps B.
    e.guion->EsperaMensaje("Se dispone a borrar\nel código B", vbOK)
        .EsperaMensaje("¿REALMENTE DESEA BORRARLO?", vbNo);
    e.Pulsa("cmdBorrar");
    EXPECT_EQ(e.Filas(), (QStringList{"A", "B"}));
    e.guion->EsperaMensaje("Se dispone a borrar\nel código B", vbOK)
        .EsperaMensaje("¿REALMENTE DESEA BORRARLO?", vbYes);
    e.Pulsa("cmdBorrar");
    // Answering Yes removes B, A becomes current and the total drops to one.
    EXPECT_EQ(e.Filas(), QStringList{"A"});
    EXPECT_EQ(e.f->valCodigo(), "A");
    EXPECT_EQ(e.ev.mensajes.back(), "Código actual: A  (Total 1 códigos)");
}

TEST(frmCodEdLista, ElegirEnElSelectorOEnLaLista) {
    EditorPrueba e;
    e.doc.Codigo("ROJO", 201);
    e.doc.Codigo("AZUL", 401, 0x3F00, 0, "Manchas azules");
    e.Abre();
    e.Elige("cboActual", "AZUL");
    EXPECT_EQ(e.f->valCodigo(), "AZUL");
    // The description label adds a trailing space to the text.
    EXPECT_EQ(e.C<QLabel>("lblDescActual")->text(), "Manchas azules ");
    EXPECT_EQ(e.C<QTreeWidget>("ListView")->currentItem()->text(0), "AZUL");
    auto* l = e.C<QTreeWidget>("ListView");
    // Clicking the centre of ROJO's row in the viewport makes it current, and the combo follows.
    const QRect celda = l->visualItemRect(l->findItems("ROJO", Qt::MatchExactly).front());
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, celda.center());
    EXPECT_EQ(e.f->valCodigo(), "ROJO");
    EXPECT_EQ(e.C<QComboBox>("cboActual")->currentText(), "ROJO");
}
