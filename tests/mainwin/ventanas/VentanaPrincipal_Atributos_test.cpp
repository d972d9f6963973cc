// The attribute dialogs reached through the real window: the free capture
// from the graphic window's event, the classic centroid, and the style
// chosen from the menu and its button.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/documento/cldGElto.h"
#include "graphic/ventanas/frmZorvi.h"
#include "tests/attributes/ElementoDeCodigo.h"
#include "tests/mainwin/ventanas/EntornoPrincipal.h"

namespace {

// Index of the toolbar that holds the MUC style buttons D2LB, D2UR and D2RU, as passed to Boton
// and PulsaBoton.
enum { tbToolBar2 = 1 };

// A started main window with an open file, in Modo Dibujo/Edición, whose
// current code is a MUC parcel.
std::unique_ptr<frmVondMain> ArrancaParaAtributos(EntornoPrincipal& e) {
    auto w = ArrancaConArchivo(e);
    // Both codes are centroids of type 303 and differ only in centroid number: PM (1540) opens the
    // free MUC dialog in the first test, and CU (1140) opens the classic frmAtrUrb in the second.
    w->Sesion().Dat->AñadeCodigo(CodigoPrueba("PM", 303, 1540, EnPantalla));
    w->Sesion().Dat->AñadeCodigo(CodigoPrueba("CU", 303, 1140, EnPantalla));
    w->Sesion().ModoVisualizacion = false;
    // The state is read from the graphic window's engine when one exists, or else from the
    // session, so the edits below keep whatever the opened file already set. It is then written
    // back to both places, so the engine and the session agree on the current type and centroid.
    EstadoVentana s = w->Hijas().fGraf ? w->Hijas().fGraf->Motor().valEstado() : w->Sesion().Estado;
    s.TipoActual = 303;
    s.CentroideActual = 1540;
    s.AltoTexto = 10;
    if (w->Hijas().fGraf) w->Hijas().fGraf->Motor().valEstado(s);
    w->Sesion().Estado = s;
    return w;
}

}  // namespace

TEST(AtributosPrincipal, CapturaLibreDesdeElEventoDeLaVentanaGrafica) {
    EntornoPrincipal e;
    auto w = ArrancaParaAtributos(e);
    cldGElto elto;
    ElementoDeCodigo(*w->Sesion().Dat, elto, "PM");
    // Starts at -1 so that a dialog that never opens fails the check for 1, rather than matching a
    // stale 0.
    int ocupado = -1;
    std::string barra, dialogo;
    // The callback runs while the dialog is modal. It samples EnAtributos and the status panel
    // mid-dialog; after the call returns, these must be back to 0 and the draw-mode text.
    AlAbrirse([&](QWidget* d) {
        ocupado = w->Sesion().EnAtributos;
        barra = w->Panel(1);
        dialogo = d->objectName().toStdString();
        // The entries are typed in lower case. The two 7-character halves come back upper-cased
        // and joined as the 14-character reference AB12345CD6789E.
        d->findChild<QLineEdit*>("txtRefI")->setText("ab12345");
        d->findChild<QLineEdit*>("txtRefD")->setText("cd6789e");
        QTest::mouseClick(d->findChild<QPushButton*>("cmdAceptar"), Qt::LeftButton);

    });
    // Starts true, so the later EXPECT_FALSE proves that accepting cleared it.
    bool cancelar = true;
    w->Oyente().Atributos(elto, true, false, cancelar, false);
    EXPECT_EQ(dialogo, "frmAtrLibreMUC");
    EXPECT_EQ(ocupado, 1);
    EXPECT_EQ(barra, "  Atributos de Centroides MUC-Libre.");
    EXPECT_EQ(w->Sesion().EnAtributos, 0);
    EXPECT_FALSE(cancelar);
    EXPECT_EQ(elto.RefCat(), "AB12345CD6789E");
    EXPECT_EQ(elto.Rotulo(), "AB12345CD6789E");
    EXPECT_EQ(w->Sesion().ValAnt.RefCat, "AB12345CD6789E");
    EXPECT_EQ(w->Panel(1), "  Modo Dibujo/Edición.");
    EXPECT_TRUE(w->Boton(tbToolBar2, "D2LB")->isChecked());
}

TEST(AtributosPrincipal, CentroideClasicoCanceladoYCentroideNoIncluido) {
    EntornoPrincipal e;
    auto w = ArrancaParaAtributos(e);
    // The classic dialog is expected to open with the element already carrying these previous
    // values, checked through Manzana equal to 42.
    w->Sesion().ValAnt.Manzana = 42;
    w->Sesion().ValAnt.Parcela = 7;
    cldGElto elto;
    ElementoDeCodigo(*w->Sesion().Dat, elto, "CU");
    std::string dialogo;
    std::int32_t manzana = 0;
    AlAbrirse([&](QWidget* d) {
        dialogo = d->objectName().toStdString();
        manzana = elto.Manzana();
        QTest::mouseClick(d->findChild<QPushButton*>("cmdCancelar"), Qt::LeftButton);
    });
    // Starts false, so the cancel button is what sets it.
    bool cancelar = false;
    w->Oyente().AtributosHerencia(elto, true, false, cancelar, true);
    EXPECT_EQ(dialogo, "frmAtrUrb");
    EXPECT_EQ(manzana, 42);
    EXPECT_TRUE(cancelar);
    EXPECT_EQ(w->Sesion().EnAtributos, 0);

    // Centroid 1415 is a kind this version refuses. Only the queued message appears, no dialog
    // opens, and cancelar stays true.
    w->Sesion().Dat->AñadeCodigo(CodigoPrueba("CR", 303, 1415, EnPantalla));
    cldGElto croquis;
    ElementoDeCodigo(*w->Sesion().Dat, croquis, "CR");
    e.avisos->EsperaMensaje("Tipo de centroide no incluido en esta versión de\r\nla aplicación. (Referencia en Croquis).");
    w->Oyente().Atributos(croquis, false, true, cancelar, true);
    EXPECT_TRUE(cancelar);
    EXPECT_EQ(w->Sesion().EnAtributos, 0);
}

TEST(AtributosPrincipal, ElegirEstiloDesdeElMenuYElBotonLibre) {
    EntornoPrincipal e;
    auto w = ArrancaParaAtributos(e);
    EXPECT_EQ(w->Entrada("mnuDibujoCambiarEstilo")->shortcut(), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F2));
    EXPECT_EQ(w->Entrada("mnuDibujoCambiarAtributos")->shortcut(), QKeySequence(Qt::Key_F4));
    std::string barra;
    AlAbrirse([&](QWidget* d) {
        barra = w->Panel(1);
        EXPECT_TRUE(d->findChild<QRadioButton*>("Option5")->isChecked());
        // Clicks at a point inside the radio button so the press lands on it. Option4 is the
        // choice that yields style 66 for both EstiloMUC and EstiloMUCLibre.
        QTest::mouseClick(d->findChild<QRadioButton*>("Option4"), Qt::LeftButton, Qt::NoModifier, QPoint(6, 8));
        QTest::mouseClick(d->findChild<QPushButton*>("cmdAceptar"), Qt::LeftButton);
    });
    w->Entrada("mnuDibujoCambiarEstilo")->trigger();
    EXPECT_EQ(barra, "  Estilo centroides MUC.");
    EXPECT_EQ(w->Sesion().EstiloMUC, 66);
    EXPECT_EQ(w->Sesion().EstiloMUCLibre, 66);
    EXPECT_TRUE(w->Boton(tbToolBar2, "D2LB")->isChecked());
    EXPECT_TRUE(w->Boton(tbToolBar2, "D2LB")->isEnabled());
    EXPECT_EQ(w->Panel(1), "  Modo Dibujo/Edición.");

    // D2UR sets style 22. Because the buttons behave as one group, checking it unchecks D2LB.
    w->PulsaBoton(tbToolBar2, "D2UR");
    EXPECT_EQ(w->Sesion().EstiloMUC, 22);
    EXPECT_TRUE(w->Boton(tbToolBar2, "D2UR")->isChecked());
    EXPECT_FALSE(w->Boton(tbToolBar2, "D2LB")->isChecked());
    // The free-style button applies the last free style chosen.
    w->PulsaBoton(tbToolBar2, "D2LB");
    // Returns to 66 because EstiloMUCLibre still holds the free style chosen from the menu.
    EXPECT_EQ(w->Sesion().EstiloMUC, 66);

    // In view mode: the buttons go off with one beep.
    w->Sesion().ModoVisualizacion = true;
    // In view mode the press beeps once, leaves the style at 66 and disables the style buttons.
    w->PulsaBoton(tbToolBar2, "D2RU");
    EXPECT_EQ(e.avisos->pitidos, 1);
    EXPECT_EQ(w->Sesion().EstiloMUC, 66);
    EXPECT_FALSE(w->Boton(tbToolBar2, "D2LB")->isEnabled());
}
