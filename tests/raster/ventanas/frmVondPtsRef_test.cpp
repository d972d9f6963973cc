// The reference-point list, driven as the operator does in both its modes,
// and through its registered key as the dialogs and the main window open it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <fstream>

#include "raster/Selectores.h"
#include "core/base/CoordenadaIndefinida.h"
#include "core/base/RegistroVentanas.h"
#include "platform/Archivos.h"
#include "raster/ventanas/frmVondPtsRef.h"
#include "tests/graphic/ventanas/dialogos_prueba.h"
#include "tests/raster/ventanas/ListaPuntosRefReal.h"

namespace {

using dialogos_prueba::Entorno;

// Starts from a table where every point is undefined, then fills only the listed indexes with
// values built from k: index 2 gets 1002, 2002.5 and 0.5, the 1002.0000 checked later.
PuntosReferencia Tabla(std::initializer_list<int> huecos) {
    PuntosReferencia t;
    for (PuntoXYZ& p : t) p = {CoordenadaIndefinida, CoordenadaIndefinida, CoordenadaIndefinida};
    for (int k : huecos) t[static_cast<std::size_t>(k)] = {1000.0 + k, 2000.5 + k, k * 0.25};
    return t;
}

// Form_Load is called before show, so the rows are filled and a row is chosen before the window
// appears.
void Muestra(frmVondPtsRef& d) {
    d.Form_Load();
    d.show();
    QApplication::setActiveWindow(&d);
}

// The index starts at 99, outside both -1 and the rows 0 to 11, so a read that did not set it
// would fail every check.
struct Resultado {
    int indice = 99;
    bool visualizar = false;
    PuntosReferencia puntos;
};
// Clicks OK, checks that the window has closed, and then reads back the index, the option and the
// table.
Resultado Cierra(frmVondPtsRef& d) {
    QTest::mouseClick(d.cmdOk, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    Resultado r;
    d.LeerPuntosRef(r.indice, r.visualizar, r.puntos);
    return r;
}

}  // namespace

// The row selected on opening, the rows that can be chosen and what closing
// at once returns, in each mode.
TEST(frmVondPtsRef, FilaInicialYResultadoPorModo) {
    Entorno e;
    struct Caso {
        const char* nombre;
        bool edicion;
        std::initializer_list<int> huecos;
        int seleccionada;
        int habilitadas;
    };
    // When choosing, only rows with a point are enabled and the first of them is selected, or -1
    // when there are none; when editing, all twelve are enabled and the first empty row is
    // selected, or row 0 when the table is full.
    const Caso casos[] = {
        {"eligiendo, puntos 5 y 8", false, {4, 7}, 4, 2},
        {"eligiendo, sin puntos", false, {}, -1, 0},
        {"editando, puntos 1 a 3", true, {0, 1, 2}, 3, 12},
        {"editando, los doce", true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0, 12},
        {"editando, sin puntos", true, {}, 0, 12},
    };
    for (const Caso& c : casos) {
        frmVondPtsRef d;
        d.valCopyRight("SelvatroPlus");
        // Both flags are given the same value; the second comes back as the visualizar result and
        // as the state of chkVis.
        d.PonerPuntosRef(c.edicion, c.edicion, Tabla(c.huecos));
        Muestra(d);
        int seleccionada = -1, habilitadas = 0;
        for (int k = 0; k < 12; ++k) {
            if (d.optRef[k]->isChecked()) seleccionada = k;
            habilitadas += d.optRef[k]->isEnabled();
            // The coordinate boxes are disabled in both modes, so the table is only shown, never
            // typed into.
            EXPECT_FALSE(d.txtXRef[k]->isEnabled());
        }
        EXPECT_EQ(seleccionada, c.seleccionada) << c.nombre;
        EXPECT_EQ(habilitadas, c.habilitadas) << c.nombre;
        // chkVis and the two clear buttons are shown only when editing.
        for (QWidget* w : {static_cast<QWidget*>(d.chkVis), static_cast<QWidget*>(d.cmdAnulaPt),
                           static_cast<QWidget*>(d.cmdAnulaTodos)})
            EXPECT_EQ(w->isVisible(), c.edicion) << c.nombre;
        EXPECT_EQ(d.chkVis->isChecked(), c.edicion) << c.nombre;
        const Resultado r = Cierra(d);
        EXPECT_EQ(r.indice, c.seleccionada) << c.nombre;
        EXPECT_EQ(r.visualizar, c.edicion) << c.nombre;
    }
}

TEST(frmVondPtsRef, TextosYCajas) {
    Entorno e;
    frmVondPtsRef d;
    d.valCopyRight("SelvatroPlus");
    PuntosReferencia t = Tabla({});
    // Index 12 lies past the twelve rows shown, yet the table comes back with it unchanged.
    t[0] = {12.5, 7.25, 0};
    t[3] = {-300000.123456, 4500000, 712};
    t[12] = {1, 1, 1};
    d.PonerPuntosRef(false, false, t);
    Muestra(d);
    d.grab().save(QString::fromStdString(std::string(QUIMBREL_BIN) + "/../frmVondPtsRef_eligiendo.png"));
    EXPECT_EQ(d.windowTitle(), "Quimbrel - Puntos de Referencia");
    // The label does not show the passed text as is: SelvatroPlus gives Selvatro.
    EXPECT_EQ(d.lblCopyRight->text(), "Selvatro");
    EXPECT_EQ(d.Frame1->title(), "Seleccione el Punto de Referencia");
    EXPECT_EQ(d.optRef[0]->text(), "&1");
    EXPECT_EQ(d.optRef[9]->text(), "1&0");
    EXPECT_EQ(d.optRef[11]->text(), "12");
    EXPECT_EQ(d.txtXRef[0]->text(), "12.5000");
    EXPECT_EQ(d.txtZRef[0]->text(), "0.0000");
    // Coordinates are shown rounded to four decimals, so -300000.123456 becomes -300000.1235, and
    // an undefined point leaves its boxes empty.
    EXPECT_EQ(d.txtXRef[3]->text(), "-300000.1235");
    EXPECT_EQ(d.txtYRef[3]->text(), "4500000.0000");
    EXPECT_EQ(d.txtXRef[1]->text(), "");
    EXPECT_EQ(d.chkVis->text(), "&Visualizar los puntos y activar proximidad.");
    // A row without a point cannot be chosen; row 4 can.
    QTest::mouseClick(d.optRef[1], Qt::LeftButton);
    EXPECT_TRUE(d.optRef[0]->isChecked());
    QTest::mouseClick(d.optRef[3], Qt::LeftButton);
    const Resultado r = Cierra(d);
    EXPECT_EQ(r.indice, 3);
    EXPECT_DOUBLE_EQ(r.puntos[3].X, -300000.123456);  // the table comes back as it went
    EXPECT_DOUBLE_EQ(r.puntos[12].X, 1);
}

// Editing: clearing one point or all, each after its question; an empty row
// or an empty table only beeps; the option comes back as ticked.
TEST(frmVondPtsRef, AnularPuntosYOpcion) {
    Entorno e;
    frmVondPtsRef d;
    d.PonerPuntosRef(true, true, Tabla({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    Muestra(d);
    d.grab().save(QString::fromStdString(std::string(QUIMBREL_BIN) + "/../frmVondPtsRef_editando.png"));
    QTest::mouseClick(d.optRef[2], Qt::LeftButton);
    e.guion->EsperaMensaje("¿ Realmente desea anular el punto 3 ?", vbNo);
    // Each clear asks first: No leaves point 3 as it was, while Yes empties it, and the recorded
    // title and text are joined by a bar.
    QTest::mouseClick(d.cmdAnulaPt, Qt::LeftButton);
    EXPECT_EQ(d.txtXRef[2]->text(), "1002.0000");
    e.guion->EsperaMensaje("¿ Realmente desea anular el punto 3 ?", vbYes);
    QTest::mouseClick(d.cmdAnulaPt, Qt::LeftButton);
    EXPECT_EQ(e.guion->mostrados.back(), "Anular Punto de Referencia|¿ Realmente desea anular el punto 3 ?");
    EXPECT_EQ(d.txtXRef[2]->text(), "");
    EXPECT_TRUE(d.optRef[2]->isEnabled());  // editing: an empty row takes a new point
    QTest::mouseClick(d.cmdAnulaPt, Qt::LeftButton);  // the row is empty now
    EXPECT_EQ(e.guion->pitidos, 1);
    // Clearing all asks in the same way, and with the table already empty it only beeps.
    e.guion->EsperaMensaje("¿ Realmente desea anular TODOS los puntos ?", vbNo);
    QTest::mouseClick(d.cmdAnulaTodos, Qt::LeftButton);
    EXPECT_EQ(d.txtYRef[11]->text(), "2011.5000");
    e.guion->EsperaMensaje("¿ Realmente desea anular TODOS los puntos ?", vbYes);
    QTest::mouseClick(d.cmdAnulaTodos, Qt::LeftButton);
    EXPECT_EQ(e.guion->mostrados.back(), "Anular Puntos de Referencia|¿ Realmente desea anular TODOS los puntos ?");
    for (int k = 0; k < 12; ++k) EXPECT_EQ(d.txtXRef[k]->text(), "") << k;
    QTest::mouseClick(d.cmdAnulaTodos, Qt::LeftButton);
    EXPECT_EQ(e.guion->pitidos, 2);
    // Every queued answer has been used.
    EXPECT_TRUE(e.guion->Agotado());
    d.chkVis->setFocus();
    // Space unticks chkVis, so the result carries visualizar false while index 2 stays chosen.
    QTest::keyClick(d.chkVis, Qt::Key_Space);
    const Resultado r = Cierra(d);
    EXPECT_EQ(r.indice, 2);
    EXPECT_FALSE(r.visualizar);
    for (int k = 0; k < 12; ++k) EXPECT_EQ(r.puntos[static_cast<std::size_t>(k)].X, CoordenadaIndefinida) << k;
    // The next write of the file: twelve lines of zeros.
    ASSERT_TRUE(GuardarPuntosRef(r.puntos));
    std::string t;
    ASSERT_TRUE(LeeArchivoTexto(e.configuracion.Ruta() + "/PuntosRef.txt", t, Archivos::SinLimite));
    std::string doce;
    for (int k = 0; k < 12; ++k) doce += "0.0000,0.0000,0.0000\r\n";
    EXPECT_EQ(t, doce);
}

// The close box and Escape close with the result too; the arrow keys move
// over the rows that can be chosen.
TEST(frmVondPtsRef, CierresYTeclas) {
    Entorno e;
    // Runs once with close() and once with Escape; both leave the window hidden with the result
    // readable.
    for (int cierre = 0; cierre < 2; ++cierre) {
        frmVondPtsRef d;
        d.PonerPuntosRef(false, false, Tabla({1, 7, 9}));
        Muestra(d);
        EXPECT_TRUE(d.optRef[1]->isChecked());
        ASSERT_EQ(QApplication::focusWidget(), d.optRef[1]);
        // Down goes from index 1 past the empty indexes 2 to 6 straight to index 7.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // past the empty rows
        EXPECT_TRUE(d.optRef[7]->isChecked());
        if (cierre == 0)
            d.close();
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
        Resultado r;
        d.LeerPuntosRef(r.indice, r.visualizar, r.puntos);
        // Closing without OK still returns the row last chosen, 7.
        EXPECT_EQ(r.indice, 7) << cierre;
    }
}

// Through its key, as the main window opens it to edit its table.
TEST(frmVondPtsRef, RegistradaParaEditar) {
    Entorno e;
    ListaPuntosRefReal real;
    std::unique_ptr<SelectorPuntosRef> lista = Ventanas::Crea(Ventanas::frmVondPtsRef);
    ASSERT_TRUE(lista);
    lista->valCopyRight("Selvatro");
    lista->PonerPuntosRef(true, true, Tabla({0, 1, 2}));
    // The object from Responde is read after Muestra: it reports view and editing on, with row 3,
    // the first empty one, selected.
    auto vista = real.Responde(-1);
    lista->Muestra(nullptr);
    EXPECT_TRUE(vista->vista);
    EXPECT_TRUE(vista->edicion);
    EXPECT_EQ(vista->seleccionada, 3);
    int k = -1;
    bool visualizar = false;
    PuntosReferencia t;
    lista->LeerPuntosRef(k, visualizar, t);
    // Index 3 comes back, the first empty row chosen on opening, and t[2].X is the 1002 set by
    // Tabla.
    EXPECT_EQ(k, 3);
    EXPECT_TRUE(visualizar);
    EXPECT_DOUBLE_EQ(t[2].X, 1002);
}
