// The code buttons window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "codes/ventanas/frmCodNuevo.h"
#include "codes/ventanas/frmVondCodBotones.h"
#include "tests/codes/DocCodigos.h"
#include "tests/support/AvisosGuion.h"

namespace {

// The document holds A, VIA and ACTUAL, and the window starts from an empty button table. `doc` is
// declared before `f`, so it outlives the window.
struct Ventana {
    Ventana() {
        doc.Codigo("A", 201);
        doc.Codigo("VIA", 201);
        doc.Codigo("ACTUAL", 201);
        f.valCopyRight("Selvatro (c)");
        f.PonerBotones(BotonesVacios());
        f.valDat(doc.Puntero());
    }
    // Boxes and buttons are named `txt` and `cmd` plus the button number, 1 to 15.
    QString Texto(int b) { return f.findChild<QLineEdit*>(QString("txt%1").arg(b))->text(); }
    QPushButton* Boton(int b) { return f.findChild<QPushButton*>(QString("cmd%1").arg(b)); }
    // Presses the change button of a button and answers the chooser with a
    // code (or cancels it when the code is empty).
    void Cambia(int b, const QString& codigo) {
        // The chooser is modal, so the click below only returns once the chooser closes. A 0 ms
        // timer polls the active modal widget until it is a `frmCodNuevo`. It then stops itself so
        // it cannot act on a later window.
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            auto* e = dynamic_cast<frmCodNuevo*>(QApplication::activeModalWidget());
            if (!e) return;
            vigia.stop();
            if (codigo.isEmpty()) {
                e->findChild<QPushButton*>("cmdCancelar")->click();
                return;
            }
            auto* c = e->findChild<QComboBox*>("cboActual");
            const int i = c->findText(codigo);
            c->setCurrentIndex(i);
            // Emitted by hand because `setCurrentIndex` does not emit `activated`.
            emit c->activated(i);
            e->findChild<QPushButton*>("cmdAceptar")->click();
        });
        vigia.start(0);
        Boton(b)->click();
    }
    DocCodigos doc;
    GuionAvisos guion;
    frmVondCodBotones f;
};

}  // namespace

// In block 0, buttons 1 and 2 default to 281 and 280, and buttons 6 to 15 hold fixed codes and are
// disabled. Block 3 enables all 15, with button 6 empty. Cancelling the chooser leaves button 1 as
// 16 spaces, and `PresentaBloque` restores 281.
TEST(frmVondCodBotones, BloqueCeroYBloquesLibres) {
    Ventana v;
    ASSERT_TRUE(v.doc->BuscaCodigo("ACTUAL"));
    // Handed again after `BuscaCodigo`, so the window sees ACTUAL as the current code; the test
    // later checks ACTUAL is current again.
    v.f.valDat(v.doc.Puntero());
    v.f.show();
    EXPECT_EQ(v.f.windowTitle(), "Programación de Botones de Códigos");
    EXPECT_TRUE(v.f.findChild<QRadioButton*>("opt0")->isChecked());
    const char* fijos[] = {"377", "821", "824", "820", "742", "242", "365", "341", "363", "004"};
    EXPECT_EQ(v.Texto(1), "281");
    EXPECT_EQ(v.Texto(2), "280");
    EXPECT_EQ(v.Texto(3), "");
    for (int b = 6; b <= 15; ++b) {
        // `b - 6` maps button 6 to "377" and button 15 to "004".
        EXPECT_EQ(v.Texto(b), fijos[b - 6]);
        EXPECT_FALSE(v.Boton(b)->isEnabled());
    }
    EXPECT_EQ(v.Boton(6)->text(), "Cambiar E");
    v.Cambia(3, "VIA");
    EXPECT_EQ(v.Texto(3), "VIA");
    v.f.findChild<QRadioButton*>("opt3")->setChecked(true);
    for (int b = 1; b <= 15; ++b) EXPECT_TRUE(v.Boton(b)->isEnabled()) << b;
    EXPECT_EQ(v.Texto(6), "");
    v.Cambia(6, "A");
    // Cancelling the chooser clears the button.
    v.f.findChild<QRadioButton*>("opt0")->setChecked(true);
    v.Cambia(1, "");
    EXPECT_EQ(v.Texto(1), "");
    v.f.findChild<QPushButton*>("cmdOk")->click();
    bool cancelado = true;
    BotonesCodigos b;
    v.f.LeerBotones(cancelado, b);
    EXPECT_FALSE(cancelado);
    EXPECT_EQ(b.Bloque, 0);
    EXPECT_EQ(b.Codigo(3, 0), CodigoBoton("VIA"));
    EXPECT_EQ(b.Codigo(6, 3), CodigoBoton("A"));
    EXPECT_EQ(b.Codigo(1, 0), std::string(16, ' '));
    EXPECT_EQ(v.doc->NombreCodigo(), "ACTUAL") << "the chooser's browsing is undone";
    PresentaBloque(b);
    EXPECT_EQ(b.Codigo(1, 0), CodigoBoton("281")) << "the default comes back next time";
}

// Block 7 is outside the radio options, so the window opens on opt0. A cancel still reports the
// block chosen, 2, with `cancelado` set.
TEST(frmVondCodBotones, BloqueFueraDeRangoYCancelar) {
    Ventana v;
    BotonesCodigos r = BotonesVacios();
    r.Bloque = 7;
    v.f.PonerBotones(r);
    v.f.show();
    EXPECT_TRUE(v.f.findChild<QRadioButton*>("opt0")->isChecked());
    v.f.findChild<QRadioButton*>("opt2")->setChecked(true);
    v.f.findChild<QPushButton*>("cmdCancelar")->click();
    bool cancelado = false;
    BotonesCodigos b;
    v.f.LeerBotones(cancelado, b);
    EXPECT_TRUE(cancelado);
    EXPECT_EQ(b.Bloque, 2);
}
