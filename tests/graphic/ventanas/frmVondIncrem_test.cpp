// The label-increment dialog, driven as the operator does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "graphic/ventanas/frmVondIncrem.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/SistemaVentanas.h"

namespace {

// A click on the option's circle (the middle of a wide option may lie past its text).
void Marca(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }

}  // namespace

// Each case loads a stored value into a new dialog and checks which option and whether chkDetras
// show it. It may click another option and the checkbox, then closes with Aceptar or Cancelar and
// reads the value back. For example, 1 with optNeg2 and chkDetras chosen and accepted gives 1102.
// A value the options do not match (0, 9999) shows optAlfa1 and reads back as 11, even when
// cancelled. A cancelled change (4 with optNeg05 clicked) reads back 4.
TEST(frmVondIncrem, TiposDeIncremento) {
    GuionAvisos avisos;
    TabDeEscritorio escritorio;
    struct Caso {
        std::int16_t entrada;
        const char* marcada;
        bool detras;
        const char* elegir;  // option to click, or nullptr
        bool marcaDetras;
        bool aceptar;
        std::int16_t salida;
    } casos[] = {
        {103, "optNum05", true, nullptr, false, true, 103},
        {0, "optAlfa1", false, nullptr, false, false, 11},
        {1, "optNum1", false, "optNeg2", true, true, 1102},
        {1, "optNum1", false, "optAlfa1", true, true, 111},
        {4, "optNum5", false, "optNeg05", true, false, 4},
        {1104, "optNeg5", true, nullptr, false, true, 1104},
        {9999, "optAlfa1", false, nullptr, false, true, 11},
    };
    for (const auto& c : casos) {
        frmVondIncrem d;
        d.valIncremento(c.entrada);
        d.show();
        EXPECT_TRUE(d.findChild<QRadioButton*>(c.marcada)->isChecked()) << c.entrada;
        EXPECT_EQ(d.chkDetras->isChecked(), c.detras) << c.entrada;
        if (c.elegir) Marca(d.findChild<QRadioButton*>(c.elegir));
        if (c.marcaDetras) Marca(d.chkDetras);
        // Either button hides the dialog; only which one was pressed decides whether the clicks
        // made above reach valIncremento().
        QTest::mouseClick(c.aceptar ? d.cmdAceptar : d.cmdCancelar, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.valIncremento(), c.salida) << c.entrada;
    }
}

// The texts are compared exactly, accented letters and the & mnemonic marker of Cancelar included.
TEST(frmVondIncrem, Textos) {
    frmVondIncrem d;
    d.show();
    EXPECT_EQ(d.windowTitle(), "Incremento en rótulos generales");
    EXPECT_EQ(d.chkDetras->text(), "Incrementar el bloque detrás de \" . \" ó \" : \"");
    EXPECT_EQ(d.optAlfa1->text(), "Alfanumérico +Letra ó +1");
    EXPECT_EQ(d.cmdCancelar->text(), "&Cancelar");
}
