// The choice of 3 to 7 reference points, driven as the operator does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/base/CoordenadaIndefinida.h"
#include "raster/ventanas/frmVondSelPtsRef.h"
#include "tests/graphic/ventanas/dialogos_prueba.h"

namespace {

using dialogos_prueba::Entorno;

// Tabla marks every slot undefined, then fills each listed slot k with X = 100 + k, Y = 200.5, Z =
// 3. Slot 5, for example, gets X = 105, which the dialog lists as row "6  X=105.0000 …" because
// rows number slots from 1.
PuntosReferencia Tabla(std::initializer_list<int> huecos) {
    PuntosReferencia t;
    // Slots that are not listed stay undefined, so the dialog does not count them as points.
    for (PuntoXYZ& p : t) p = {CoordenadaIndefinida, CoordenadaIndefinida, CoordenadaIndefinida};
    for (int k : huecos) t[static_cast<std::size_t>(k)] = {100.0 + k, 200.5, 3};
    return t;
}

// If Form_Load fails, the form is never shown and the caller's ASSERT stops the test. Making the
// form the active window lets the simulated clicks reach its widgets.
bool Muestra(frmVondSelPtsRef& d) {
    if (!d.Form_Load()) return false;
    d.show();
    QApplication::setActiveWindow(&d);
    return true;
}

// Selects the list's rows as the operator clicks them.
void Selecciona(frmVondSelPtsRef& d, std::initializer_list<int> filas) {
    for (int f : filas) {
        // visualItemRect is in viewport coordinates, so the click goes to the list's viewport at
        // the row's centre.
        const QRect r = d.lstSel->visualItemRect(d.lstSel->item(f));
        QTest::mouseClick(d.lstSel->viewport(), Qt::LeftButton, {}, r.center());
    }
}

// Eleccion holds the cancel flag and one flag per slot, 13 in all.
struct Eleccion {
    bool cancelado = false;
    std::array<bool, 13> seleccion{};
};
Eleccion Lee(const frmVondSelPtsRef& d) {
    Eleccion e;
    // Every flag starts true, so a slot that is false afterwards was cleared by LeerSeleccion and
    // not just left at its starting value.
    e.seleccion.fill(true);
    d.LeerSeleccion(e.cancelado, e.seleccion);
    return e;
}

}  // namespace

TEST(frmVondSelPtsRef, FilasYEleccion) {
    Entorno e;
    frmVondSelPtsRef d;
    d.valCopyRight("SelvatroPlus");
    // Slots 0, 5, 11 and 12 hold points. The dialog is expected to list only the first three.
    d.PonerPuntos(Tabla({0, 5, 11, 12}));  // slot 12 is never listed
    ASSERT_TRUE(Muestra(d));
    d.grab().save(QString::fromStdString(std::string(QUIMBREL_BIN) + "/../frmVondSelPtsRef.png"));
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Quimbrel - Selección de Puntos de Referencia"));
    EXPECT_EQ(d.lblCopyRight->text(), "Selvatro");
    EXPECT_EQ(d.lblTitulo->text().split('\n').size(), 4);
    EXPECT_TRUE(d.lblTitulo->text().startsWith(
        QString::fromUtf8("Seleccione los puntos de referencia (mínimo 3, máximo 7) para\nel ajuste")));
    ASSERT_EQ(d.lstSel->count(), 3);
    EXPECT_EQ(d.lstSel->item(0)->text(), "1  X=100.0000  Y=200.5000  Z=3.0000");
    EXPECT_EQ(d.lstSel->item(1)->text(), "6  X=105.0000  Y=200.5000  Z=3.0000");
    EXPECT_EQ(d.lstSel->item(2)->text(), "12  X=111.0000  Y=200.5000  Z=3.0000");
    // The current row is 0 while nothing is selected, so selection starts only with the operator's
    // clicks.
    EXPECT_EQ(d.lstSel->currentRow(), 0);
    EXPECT_TRUE(d.lstSel->selectedItems().isEmpty());
    Selecciona(d, {0, 1, 2});
    QTest::mouseClick(d.cmdOk, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    const Eleccion r = Lee(d);
    EXPECT_FALSE(r.cancelado);
    // Rows 0, 1 and 2 map back to slots 0, 5 and 11. Every other slot, including 12, reads false.
    for (std::size_t k = 0; k < 13; ++k) EXPECT_EQ(r.seleccion[k], k == 0 || k == 5 || k == 11) << k;
}

// Too few or too many rows: the message, the dialog open with its selection;
// Cancelar afterwards returns cancelled and nothing marked.
TEST(frmVondSelPtsRef, CuentaDeFilasYCancelar) {
    Entorno e;
    struct Caso {
        std::initializer_list<int> filas;
        const char* mensaje;
    };
    // Eight rows go past the maximum of 7; two rows and no rows fall short of 3.
    const Caso casos[] = {
        {{0, 1, 2, 3, 4, 5, 6, 7}, "Debe seleccionar como máximo 7 puntos de referencia."},
        {{3, 9}, "Debe seleccionar al menos 3 puntos de referencia."},
        {{}, "Debe seleccionar al menos 3 puntos de referencia."},
    };
    for (const Caso& c : casos) {
        frmVondSelPtsRef d;
        // Twelve points give twelve rows, enough for the eight-row case.
        d.PonerPuntos(Tabla({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
        ASSERT_TRUE(Muestra(d));
        Selecciona(d, c.filas);
        // The script is given the message before the click, so the box that the OK click raises is
        // answered from it.
        e.guion->EsperaMensaje(c.mensaje);
        QTest::mouseClick(d.cmdOk, Qt::LeftButton);
        EXPECT_EQ(e.guion->mostrados.back(),
                  std::string("Quimbrel - Selección de Puntos de Referencia|") + c.mensaje);
        EXPECT_TRUE(d.isVisible());
        // A refused OK keeps every row the operator selected.
        EXPECT_EQ(d.lstSel->selectedItems().size(), static_cast<int>(c.filas.size()));
        QTest::mouseClick(d.cmdCancelar, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
        const Eleccion r = Lee(d);
        // After Cancelar, every flag is false even though rows were selected.
        EXPECT_TRUE(r.cancelado);
        for (bool s : r.seleccion) EXPECT_FALSE(s);
    }
    // Agotado confirms that each scripted message was actually shown.
    EXPECT_TRUE(e.guion->Agotado());
}

// Fewer than 3 points (slot 12 does not count): a beep, and the dialog
// closes cancelled without being shown.
TEST(frmVondSelPtsRef, MenosDeTresPuntos) {
    Entorno e;
    frmVondSelPtsRef d;
    // Only slots 2 and 9 count, which is two points, below the minimum of 3.
    d.PonerPuntos(Tabla({2, 9, 12}));
    bool visto = false;
    // The timer runs only once an event loop turns. If the dialog had become the modal widget, the
    // timer would record that and reject it, so exec could not hang.
    QTimer::singleShot(0, [&] {
        if (QApplication::activeModalWidget() == &d) visto = true, d.reject();
    });
    EXPECT_EQ(d.exec(), QDialog::Rejected);
    // This lets the queued timer run after exec has returned, so visto reflects that the dialog
    // never became modal.
    QApplication::processEvents();
    EXPECT_FALSE(visto);
    // pitidos counts the beeps given by the dialog.
    EXPECT_EQ(e.guion->pitidos, 1);
    EXPECT_TRUE(Lee(d).cancelado);
}
