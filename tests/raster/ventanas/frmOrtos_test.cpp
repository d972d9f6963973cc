// The orthophoto reference window driven as a user does: a list created or
// opened, orthophotos added, changed, deleted and searched, the keys, the
// printed list, the save on close and what the caller reads afterwards.
#include "raster/ventanas/frmOrtos.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <filesystem>

#include "comunes/ventanas/VentanaHerramienta.h"
#include "core/base/RegistroVentanas.h"
#include "platform/qt/ImpresoraQt.h"
#include "raster/ventanas/RegistroOrtos.h"
#include "tests/raster/OrtosPrueba.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/PaginaPdf.h"
#include "tests/support/Pruebas.h"
#include "tests/support/SistemaVentanas.h"

namespace fs = std::filesystem;

namespace {

// Pumps the event loop five times after showing, so that whatever the window does on being shown,
// such as asking for the file and opening or creating the list, has finished before the caller
// checks anything.
void Abre(frmOrtos& v) {
    v.show();
    v.activateWindow();
    QApplication::setActiveWindow(&v);
    v.ListView->setFocus();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Sets the text directly rather than typing it, so per-key handling such as the comma turned into
// a point is not exercised; the keyClicks steps in the tests cover that.
void Teclea(QLineEdit* w, const QString& texto) {
    w->setFocus();
    w->setText(texto);
}

// Fills the name and then the eight corners in index order; the tests tie index 0 to XNO, 1 to
// YNO, 2 to XNE, 4 to XSE and 6 to XSO.
void TecleaOrto(frmOrtos& v, const QString& nombre, const std::array<const char*, 8>& esquinas) {
    Teclea(v.txtOrto, nombre);
    for (std::size_t k = 0; k < 8; ++k) Teclea(v.txtEsquinas[k], esquinas[k]);
}

// Reads column 0 of each top-level row in display order, giving the names as the list shows them.
std::vector<std::string> Nombres(QTreeWidget* l) {
    std::vector<std::string> t;
    for (int i = 0; i < l->topLevelItemCount(); ++i) t.push_back(l->topLevelItem(i)->text(0).toStdString());
    return t;
}

// gtest builds a new fixture for every TEST_F, so these members are constructed before and
// destroyed after each test, and nothing queued in one test carries into the next.
class FrmOrtos : public ::testing::Test {
protected:
    TabDeEscritorio tab;
    CarpetaPrueba c;
    GuionAvisos g;
};

}  // namespace

// An empty answer queued for the save step ends the opening: by the time Abre returns, the window
// is hidden, Final has run exactly once and no file name is kept.
TEST_F(FrmOrtos, CancelarElDialogoCierraSinLista) {
    g->EsperaGuardar("");
    frmOrtos v;
    v.valSoloConsulta(false);
    int finales = 0;
    v.Final = [&] { ++finales; };
    Abre(v);
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(finales, 1);
    EXPECT_EQ(v.valArchivoORT(), "");
    std::vector<RegOrtofoto> o;
    // LeerListaOrtos returns the number of orthophotos, yet the vector it fills holds two more
    // entries: 2 here for a count of 0, and 4 for a count of 2 in the next test.
    EXPECT_EQ(v.LeerListaOrtos(o), 0);
    EXPECT_EQ(o.size(), 2u);
    RegOrtofoto r;
    EXPECT_FALSE(v.LeerOrtoSeleccionada(r));
}

TEST_F(FrmOrtos, UnaListaNuevaSeLlenaConSusComprobacionesYSeGuardaAlCerrar) {
    const std::string ruta = c / "ortos.ort";
    // The missing file is answered Yes, so the window creates it; its size is checked right after
    // opening, before anything is added, which shows the new list is written at once.
    g->EsperaGuardar(ruta).EsperaMensaje("El archivo " + ruta + " no existe.\n¿Desea crearlo?", vbYes);
    frmOrtos v;
    v.valSoloConsulta(false);
    Abre(v);
    ASSERT_TRUE(g->Agotado());
    EXPECT_EQ(v.windowTitle(), "Quimbrel - Referencias de Ortofotos");
    EXPECT_EQ(fs::file_size(ruta), 5152u);
    // With an empty list the focus starts on Añadir rather than on the list.
    EXPECT_EQ(QApplication::focusWidget(), v.cmdAñadir);
    EXPECT_EQ(v.lblArchivo->text().toStdString(), ruta + " ");

    QTest::mouseClick(v.cmdAñadir, Qt::LeftButton);
    // Añadir switches the window into editing: the same two buttons turn into Cancelar and
    // Aceptar, OK is disabled, and the list is hidden until the entry is accepted or cancelled.
    ASSERT_TRUE(v.EnEdicion());
    EXPECT_EQ(v.Frame2->title(), "Añadir");
    EXPECT_EQ(v.cmdAñadir->text(), "&Cancelar");
    EXPECT_EQ(v.cmdModificar->text(), "Acep&tar");
    EXPECT_FALSE(v.cmdOk->isEnabled());
    EXPECT_TRUE(v.ListView->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), v.txtOrto);
    // Closing while editing only beeps.
    v.close();
    // The close is refused, so the window stays visible and the only effect is one beep.
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(g->pitidos, 1);
    // A 17th character cannot be typed; a comma is a point.
    v.txtOrto->clear();
    // Typed through key events on the focused field, so the field's own limit applies: of 17
    // letters, the first 16 are kept.
    QTest::keyClicks(QApplication::focusWidget(), "ABCDEFGHIJKLMNOPQ");
    EXPECT_EQ(v.txtOrto->text(), "ABCDEFGHIJKLMNOP");
    v.txtEsquinas[0]->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), "1,5");
    EXPECT_EQ(v.txtEsquinas[0]->text(), "1.5");
    // Return in a corner field moves the focus on to the next corner, here from index 0 to index
    // 1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), v.txtEsquinas[1]);

    // Each case is one refused entry, the message it must raise and the field that must get the
    // focus; the second case has bad values at indexes 4 and 6 and gets the message for 6, so
    // index 6 is checked before index 4, and an empty corner counts as not numeric.
    struct Caso {
        QString nombre;
        std::array<const char*, 8> esquinas;
        std::string mensaje;
        QLineEdit* foco;
    } casos[] = {
        {"  ", {"1", "2", "3", "4", "5", "6", "7", "8"}, "Debe dar valor al campo: Ortofoto.", v.txtOrto},
        {"ABC", {"1", "2", "3", "4", "x", "6", "y", "8"}, "El campo XSO no es numérico. Repita.", v.txtEsquinas[6]},
        {"ABC", {"1", "2", "3", "4", "x", "6", "7", "8"}, "El campo XSE no es numérico. Repita.", v.txtEsquinas[4]},
        {"ABC", {"1", "", "3", "4", "5", "6", "7", "8"}, "El campo YNO no es numérico. Repita.", v.txtEsquinas[1]},
    };
    // The expected message is queued before each click on Aceptar; a refused entry keeps the
    // window editing and moves the focus to the field named in the message.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mensaje);
        TecleaOrto(v, caso.nombre, caso.esquinas);
        g->EsperaMensaje(caso.mensaje);
        QTest::mouseClick(v.cmdModificar, Qt::LeftButton);
        EXPECT_TRUE(v.EnEdicion());
        EXPECT_EQ(QApplication::focusWidget(), caso.foco);
    }
    // Accepted: the blanks around the name are dropped, and the list column shows corner 0 with
    // three decimals, 100.12345 becoming 100.123.
    TecleaOrto(v, " ABC ", {"100.12345", "200", "300", "200", "300", "100", "100", "100"});
    QTest::mouseClick(v.cmdModificar, Qt::LeftButton);
    ASSERT_FALSE(v.EnEdicion());
    EXPECT_EQ(Nombres(v.ListView), (std::vector<std::string>{"ABC"}));
    EXPECT_EQ(v.ListView->topLevelItem(0)->text(1), "100.123");
    EXPECT_EQ(v.lblNumero->text(), "Número de ortofotos: 1");
    // The same name, typed with blanks, is refused; another case is another name.
    QTest::mouseClick(v.cmdAñadir, Qt::LeftButton);
    TecleaOrto(v, "  ABC", {"1", "2", "3", "4", "5", "6", "7", "8"});
    g->EsperaMensaje("La ortofoto ABC ya existe.\nDebe cambiar la referencia.");
    QTest::mouseClick(v.cmdModificar, Qt::LeftButton);
    EXPECT_TRUE(v.EnEdicion());
    // Lower case is accepted as a new name, so names are compared with their case.
    Teclea(v.txtOrto, "abc");
    QTest::mouseClick(v.cmdModificar, Qt::LeftButton);
    EXPECT_FALSE(v.EnEdicion());
    EXPECT_EQ(v.lblNumero->text(), "Número de ortofotos: 2");

    // Back on ABC, closed at once: the caller reads it as shown.
    v.ListView->setCurrentItem(v.ListView->topLevelItem(0));
    EXPECT_EQ(v.txtOrto->text(), "ABC");
    // After OK the window is hidden, and the dump read below holds both entries.
    QTest::mouseClick(v.cmdOk, Qt::LeftButton);
    EXPECT_FALSE(v.isVisible());
    RegOrtofoto r;
    ASSERT_TRUE(v.LeerOrtoSeleccionada(r));
    EXPECT_EQ(r.Ortofoto, "ABC");
    // The record handed back carries corner 0 as displayed, 100.123, while the dump below keeps
    // the typed 100.12345.
    EXPECT_EQ(r.XNO, 100.123);
    EXPECT_EQ(r.YSO, 100);
    const auto d = VuelcaORT(ruta);
    EXPECT_EQ(d.at(0), "cabecera\t1\t0xE0000CDE\t1\t62\t0\t63\t80\t5120\t5152");
    EXPECT_EQ(d.at(1), "0\tusado\tABC\t100.12345\t200.0\t300.0\t200.0\t300.0\t100.0\t100.0\t100.0");
    EXPECT_EQ(d.at(2).substr(0, 11), "1\tusado\tabc");
    std::vector<RegOrtofoto> o;
    EXPECT_EQ(v.LeerListaOrtos(o), 2);
    EXPECT_EQ(o.size(), 4u);
}

TEST_F(FrmOrtos, BuscarModificarCancelarYBorrar) {
    const std::string ruta = c / "l.ort";
    ListaDeOrtos({"ORTO1", "X1", "Orto2"}).Guarda(ruta);
    g->EsperaGuardar(ruta);
    frmOrtos v;
    v.valSoloConsulta(false);
    Abre(v);
    // Opening shows the first stored orthophoto, its corners with three decimals.
    EXPECT_EQ(v.txtOrto->text(), "ORTO1");
    EXPECT_EQ(v.txtEsquinas[0]->text(), "1.000");
    v.txtBuscar->setText("ort");
    // The search ignores case: ort finds ORTO1, then Orto2, skipping X1, and after the first hit
    // the button becomes Siguiente.
    QTest::mouseClick(v.cmdBuscar, Qt::LeftButton);
    EXPECT_EQ(v.txtOrto->text(), "ORTO1");
    EXPECT_EQ(v.cmdBuscar->text(), "Siguien&te");
    QTest::mouseClick(v.cmdBuscar, Qt::LeftButton);
    EXPECT_EQ(v.txtOrto->text(), "Orto2");
    g->EsperaMensaje("No hay más ortofotos con el texto ort");
    // Past the last hit, the next click reports that there are no more, and the click after it
    // starts again from the top, landing on ORTO1.
    QTest::mouseClick(v.cmdBuscar, Qt::LeftButton);
    QTest::mouseClick(v.cmdBuscar, Qt::LeftButton);
    EXPECT_EQ(v.txtOrto->text(), "ORTO1");
    v.txtBuscar->setText("zz");
    g->EsperaMensaje("No se encontró ninguna ortofoto con el texto zz");
    // A text with no hit at all raises a different message from the one at the end of the hits.
    QTest::mouseClick(v.cmdBuscar, Qt::LeftButton);

    // Modifying X1 without touching its name: accepted, its corners as shown.
    v.ListView->setCurrentItem(v.ListView->topLevelItem(1));
    QTest::mouseClick(v.cmdModificar, Qt::LeftButton);
    ASSERT_TRUE(v.EnEdicion());
    EXPECT_EQ(v.Frame2->title(), "Modificar");
    EXPECT_EQ(v.txtEsquinas[2]->text(), "13.000");
    Teclea(v.txtEsquinas[2], "13.98765");
    // The corner is stored as typed, 13.98765, while the field shows it rounded to three decimals,
    // 13.988.
    QTest::mouseClick(v.cmdModificar, Qt::LeftButton);
    EXPECT_FALSE(v.EnEdicion());
    EXPECT_EQ(v.Lista.Lista.Registros[1].XNE, 13.98765);
    EXPECT_EQ(v.txtEsquinas[2]->text(), "13.988");
    // Cancelling an addition shows again what was on display.
    QTest::mouseClick(v.cmdAñadir, Qt::LeftButton);
    Teclea(v.txtOrto, "NUEVA");
    QTest::mouseClick(v.cmdAñadir, Qt::LeftButton);
    EXPECT_FALSE(v.EnEdicion());
    EXPECT_EQ(v.txtOrto->text(), "X1");
    // The cancelled addition took no slot: UltimoOrto is still 2 after it.
    EXPECT_EQ(v.Lista.Lista.UltimoOrto, 2);

    // Deleting every orthophoto: the display empties, the focus on Añadir.
    for (const char* n : {"X1", "Orto2", "ORTO1"}) {
        g->EsperaMensaje(std::string("Se dispone a borrar el registro:\n") + n, vbOK);
        QTest::mouseClick(v.cmdBorrar, Qt::LeftButton);
    }
    EXPECT_EQ(v.lblNumero->text(), "Número de ortofotos: 0");
    EXPECT_EQ(v.txtOrto->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), v.cmdAñadir);
    // With no orthophoto left, Borrar and Modificar each only beep, giving the two beeps counted
    // below.
    QTest::mouseClick(v.cmdBorrar, Qt::LeftButton);
    QTest::mouseClick(v.cmdModificar, Qt::LeftButton);
    EXPECT_EQ(g->pitidos, 2);
    // With nothing on display at closing, no record is handed back.
    QTest::mouseClick(v.cmdOk, Qt::LeftButton);
    RegOrtofoto r;
    EXPECT_FALSE(v.LeerOrtoSeleccionada(r));
    // The slots stay, blank, with their corners.
    const auto d = VuelcaORT(ruta);
    // Slot 1 keeps its index and corners, including the changed 13.98765, with its state set to
    // borrado and its name emptied.
    EXPECT_EQ(d.at(2), "1\tborrado\t\t11.0\t12.0\t13.98765\t14.0\t15.0\t16.0\t17.0\t18.0");
}

TEST_F(FrmOrtos, EsquinasImposiblesYSoloConsulta) {
    const std::string ruta = c / "raras.ort";
    ConstruyeORT(ruta, "1 0 62 RARA nan 1e308 0 0 0 0 0 0");
    // The dump taken before opening lets the end of the test show that the file was not touched.
    const auto antes = VuelcaORT(ruta);
    // In read-only mode the file is asked for through the open step, not the save one, and a
    // warning says changes will not be kept.
    g->EsperaAbrir(ruta).EsperaMensaje("Modo SOLO CONSULTA: Los cambios NO serán guardados.");
    frmOrtos v;
    v.valSoloConsulta(true);
    Abre(v);
    // A NaN corner shows as NaN and 1e308 as 1e+308, not with three decimals.
    EXPECT_EQ(v.txtEsquinas[0]->text(), "NaN");
    EXPECT_EQ(v.txtEsquinas[1]->text(), "1e+308");
    g->EsperaMensaje("Se dispone a borrar", vbOK);
    // Deleting still asks for confirmation in read-only mode; the file comparison after OK shows
    // that the deletion was not written.
    QTest::mouseClick(v.cmdBorrar, Qt::LeftButton);
    QTest::mouseClick(v.cmdOk, Qt::LeftButton);
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(VuelcaORT(ruta), antes);
}

TEST_F(FrmOrtos, ListadoImpresoEnPdf) {
    const std::string ruta = c / "l.ort";
    std::vector<std::string> nombres;
    // Names go in from H134 down to H101, so the stored order is the reverse of name order.
    for (int i = 34; i >= 1; --i) nombres.push_back("H" + std::to_string(100 + i));
    ListaDeOrtos(nombres).Guarda(ruta);
    ImpresoraQt imp(c / "ortos.pdf");
    g->EsperaGuardar(ruta);
    frmOrtos v(nullptr, &imp);
    v.valSoloConsulta(false);
    Abre(v);
    // Cancelling the printer prompt stops the printing before any PDF is written.
    g->EsperaMensaje("Prepare la impresora.\nFuente: Courier New\nTamaño: 10\n", vbCancel);
    QTest::mouseClick(v.cmdImprimir, Qt::LeftButton);
    EXPECT_FALSE(fs::exists(c / "ortos.pdf"));
    g->EsperaMensaje("Prepare la impresora.", vbOK);
    QTest::mouseClick(v.cmdImprimir, Qt::LeftButton);
    ASSERT_TRUE(fs::exists(c / "ortos.pdf"));
    // The 34 entries take two pages, and the second page is numbered.
    EXPECT_EQ(pdf::Paginas(c / "ortos.pdf"), 2);
    const std::string texto =
        pdf::Ejecuta("pdftotext", {"-layout", QString::fromStdString(c / "ortos.pdf"), "-"}).toStdString();
    EXPECT_LT(texto.find("Selvatro"), texto.find("(Referencias de Ortofotos)"));
    EXPECT_NE(texto.find("(Referencias de Ortofotos)"), std::string::npos) << texto;
    EXPECT_NE(texto.find("Página 2"), std::string::npos);
    EXPECT_NE(texto.find("Número de ortofotos: 34"), std::string::npos);
    // H101 comes before H134 in the print, so the listing does not follow the stored order.
    EXPECT_LT(texto.find("H101"), texto.find("H134"));
    EXPECT_NE(texto.find("331.000"), std::string::npos);
    // Without a printer, the error; an empty list only beeps.
    frmOrtos sin;
    sin.Lista.Lista = ListaDeOrtos({"A"});
    g->EsperaMensaje("Error 482: No hay ninguna impresora. (Imprimir Ortofotos)");
    QTest::mouseClick(sin.cmdImprimir, Qt::LeftButton);
    frmOrtos vacia;
    QTest::mouseClick(vacia.cmdImprimir, Qt::LeftButton);
    EXPECT_EQ(g->pitidos, 1);
}

TEST_F(FrmOrtos, LaVentanaRegistradaComoHerramienta) {
    const std::string ruta = c / "l.ort";
    ListaDeOrtos({"A", "B"}).Guarda(ruta);
    RegistraVentanasOrtos(nullptr);
    std::unique_ptr<VentanaHerramienta> h = Ventanas::Crea(Ventanas::frmOrtos, nullptr);
    ASSERT_TRUE(h);
    h->valCopyRight("Selvatro (c)");
    h->valSoloConsulta(false);
    // MuestraModal blocks, so the closing is queued first; the timer fires inside the modal loop,
    // gives the queued answers up to five rounds of events to be used, then closes the window so
    // that MuestraModal returns.
    QTimer::singleShot(0, [&] {
        for (int i = 0; i < 5 && !g->Agotado(); ++i) QApplication::processEvents();
        h->Ventana()->close();
    });
    // The save answer must be queued before the window is shown, since opening asks for the file.
    g->EsperaGuardar(ruta);
    h->MuestraModal();
    std::vector<RegOrtofoto> o;
    EXPECT_EQ(h->LeerListaOrtos(o), 2);
    EXPECT_EQ(o.at(1).Nombre(), "B");
    // Removing the registration keeps this key from reaching later tests.
    Ventanas::Quita(Ventanas::frmOrtos);
}
