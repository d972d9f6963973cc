// The circle dialog, driven as the operator does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "graphic/ventanas/frmVondCirculo.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/SistemaVentanas.h"

namespace {

struct Circulo {
    double radio;
    std::int16_t modo;
    bool arco;
};

// Reads the result through the output arguments of valCirculo on a finished dialog.
Circulo Resultado(const frmVondCirculo& d) {
    Circulo c{};
    d.valCirculo(c.radio, c.modo, c.arco);
    return c;
}

// A click on the option's circle (the middle of a wide option may lie past its text).
void Marca(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }

// Unlike Escribe, no Enter is pressed. The box is only checked later, on Tab, Enter or close.
void Reescribe(QLineEdit* caja, const char* texto) {
    caja->setFocus();
    caja->selectAll();
    QTest::keyClick(caja, Qt::Key_Delete);
    QTest::keyClicks(caja, texto);
}

}  // namespace

TEST(frmVondCirculo, OpcionesAlAbrirYAlCerrar) {
    GuionAvisos avisos;
    TabDeEscritorio escritorio;
    // The options map to modes: 0 is mode 1, 1 is mode 2, 2 is mode 3, and 3 is mode 3 with an
    // arc. For example, mode 3 with an arc shows option 3, while marking option 2 on mode 2
    // returns mode 3 without an arc.
    struct Caso {
        std::int16_t modo;
        bool arco;
        int marcada;
        int elegida;
        Circulo esperado;
    } casos[] = {
        {0, false, 1, -1, {3, 2, false}},   // unknown mode shows option 2
        {1, false, 0, -1, {3, 1, false}},
        {3, true, 3, -1, {3, 3, true}},
        {3, false, 2, 3, {3, 3, true}},     // option 4: arc
        {2, false, 1, 2, {3, 3, false}},
    };
    for (const auto& c : casos) {
        frmVondCirculo d;
        d.valCopyRight("SelvatroPlus");
        d.valCirculo(3, c.modo, c.arco);
        d.show();
        EXPECT_TRUE(d.optModo[c.marcada]->isChecked()) << c.modo;
        // The radius box is enabled only while option 0 is checked.
        EXPECT_EQ(d.txtRadio->isEnabled(), c.marcada == 0);
        EXPECT_EQ(d.txtRadio->text(), "3.0000");
        EXPECT_EQ(d.lblCopyRight->text(), "Selvatro");
        EXPECT_EQ(d.windowTitle(), "Quimbrel - Círculo / Arco");
        if (c.elegida >= 0) Marca(d.optModo[c.elegida]);
        QTest::mouseClick(d.cmdOk, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
        const Circulo r = Resultado(d);
        EXPECT_EQ(r.radio, c.esperado.radio);
        EXPECT_EQ(r.modo, c.esperado.modo) << c.modo;
        EXPECT_EQ(r.arco, c.esperado.arco) << c.modo << " " << c.elegida;
    }
}

TEST(frmVondCirculo, RadioConComaYRadiosNoValidos) {
    GuionAvisos avisos;
    TabDeEscritorio escritorio;
    frmVondCirculo d;
    d.valCirculo(1, 2, false);
    d.show();
    QApplication::setActiveWindow(&d);
    Marca(d.optModo[0]);
    // Marking option 0 enables the radius box and moves the focus into it.
    EXPECT_TRUE(d.txtRadio->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), d.txtRadio);
    // A zero, a huge value and a non-number are each refused on Tab. The focus stays in the box,
    // with the whole text selected for retyping.
    for (const char* malo : {"0", "5e10", "abc"}) {
        Reescribe(d.txtRadio, malo);
        avisos->EsperaMensaje("Valor para el Radio del Círculo no válido. Repita.");
        QTest::keyClick(d.txtRadio, Qt::Key_Tab);
        EXPECT_EQ(avisos->mostrados.back(), "Radio del Círculo|Valor para el Radio del Círculo no válido. Repita.");
        EXPECT_EQ(QApplication::focusWidget(), d.txtRadio) << malo;
        EXPECT_EQ(d.txtRadio->selectedText(), d.txtRadio->text());
    }
    Reescribe(d.txtRadio, "12,5");
    // The comma is changed to a point as it is typed. Four decimals appear only when the box is
    // left.
    EXPECT_EQ(d.txtRadio->text(), "12.5");
    QTest::keyClick(d.txtRadio, Qt::Key_Return);  // Enter moves on as Tab
    EXPECT_NE(QApplication::focusWidget(), d.txtRadio);
    EXPECT_EQ(d.txtRadio->text(), "12.5000");
    QTest::mouseClick(d.cmdOk, Qt::LeftButton);
    EXPECT_EQ(Resultado(d).radio, 12.5);
    EXPECT_EQ(Resultado(d).modo, 1);
}

TEST(frmVondCirculo, RadioEscritoSinOpcionUnoNoSeToma) {
    GuionAvisos avisos;
    TabDeEscritorio escritorio;
    frmVondCirculo d;
    d.valCirculo(4, 1, false);
    d.show();
    QApplication::setActiveWindow(&d);
    // The 9 passes the check on Tab, but option 2 then disables the box. The radius read back is
    // the 4 handed in, and the mode is option 2's mode 3.
    Reescribe(d.txtRadio, "9");
    QTest::keyClick(d.txtRadio, Qt::Key_Tab);
    Marca(d.optModo[2]);
    EXPECT_FALSE(d.txtRadio->isEnabled());
    d.close();  // the close box keeps the values as the button does
    EXPECT_EQ(Resultado(d).radio, 4);
    EXPECT_EQ(Resultado(d).modo, 3);
}

// The close box takes the values as the button does, but a radius the box
// refuses never leaves the dialog: the one it was given is kept.
TEST(frmVondCirculo, CierreConRadioNoValidoConservaElAnterior) {
    GuionAvisos avisos;
    TabDeEscritorio escritorio;
    // None of these values raises a message on close, not even the empty one. The radius stays 7,
    // and the mode and arc are unchanged.
    for (const char* malo : {"0", "5e10", "abc", ""}) {
        frmVondCirculo d;
        d.valCirculo(7, 1, false);
        d.show();
        QApplication::setActiveWindow(&d);
        Reescribe(d.txtRadio, malo);
        d.close();
        EXPECT_FALSE(d.isVisible()) << malo;
        EXPECT_EQ(Resultado(d).radio, 7) << malo;
        EXPECT_EQ(Resultado(d).modo, 1) << malo;
        EXPECT_FALSE(Resultado(d).arco) << malo;
    }
    EXPECT_TRUE(avisos->mostrados.empty());
}
