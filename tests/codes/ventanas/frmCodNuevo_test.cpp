// The code chooser.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "codes/ventanas/frmCodNuevo.h"
#include "tests/codes/DocCodigos.h"
#include "tests/support/AvisosGuion.h"

namespace {

struct EventosElector : EventosCodNuevo {
    void EBarMensaje(const std::string& t) override { mensajes.push_back(t); }
    void NuevoCodigo(const std::string& c) override { orden.push_back("NuevoCodigo " + c); }
    void Ocultar() override {
        orden.push_back("Ocultar");
        if (ventana) ventana->hide();
    }
    std::vector<std::string> mensajes, orden;
    QWidget* ventana = nullptr;
};

struct Elector {
    explicit Elector(bool permanecer = false, const std::string& codigo = "") {
        f.valCopyRight("Selvatro (c)");
        f.valPermanecer(permanecer);
        f.valCodigo(codigo);
        f.valDat(doc.Puntero());
        f.FijaEventos(&ev);
        // Only a stay-open form is hidden by the sink; otherwise ventana stays null and Ocultar
        // just records the call.
        if (permanecer) ev.ventana = &f;
    }
    template <class T = QWidget>
    T* C(const char* n) {
        // Controls are found by object name; findChild returns null when no child of that name and
        // type exists.
        return f.findChild<T*>(QString::fromUtf8(n));
    }
    QStringList Entradas() {
        QStringList r;
        for (int i = 0; i < C<QComboBox>("cboActual")->count(); ++i) r << C<QComboBox>("cboActual")->itemText(i);
        return r;
    }
    void Elige(const QString& t) {
        auto* c = C<QComboBox>("cboActual");
        const int i = c->findText(t);
        ASSERT_GE(i, 0);
        c->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, the user-choice signal the form reacts to, so
        // it is emitted by hand.
        emit c->activated(i);
    }
    DocCodigos doc;
    GuionAvisos guion;
    EventosElector ev;
    frmCodNuevo f;
};

}  // namespace

TEST(frmCodNuevo, SoloCodigosVisiblesYSinCodigos) {
    Elector e;
    e.f.show();
    EXPECT_EQ(e.f.windowTitle(), "Quimbrel-Cambiar Código");
    EXPECT_EQ(e.Entradas(), QStringList{"(Lista vacía)"});
    EXPECT_EQ(e.ev.mensajes.back(), "Lista de códigos vacía.");
    // With no codes, the colour swatch holds 0xC0C0C0 and Aceptar returns an empty, uncancelled
    // code.
    EXPECT_EQ(e.C<QLabel>("picCColorV")->property("color").toInt(), 0xC0C0C0);
    e.C<QPushButton>("cmdAceptar")->click();
    EXPECT_FALSE(e.f.valCancelar());
    EXPECT_EQ(e.f.valCodigo(), "");

    Elector v(false, "OCULTO");
    v.doc.Codigo("VIA", 201, 0x1100);
    v.doc.Codigo("OCULTO", 201, 0x0200);
    v.doc.Codigo("ROT", 301, 0x0100);
    // In display mode 0x0100, VIA (0x1100) and ROT (0x0100) are listed in name order, while OCULTO
    // (0x0200) is not.
    v.doc->FijaModoVisualizacion(0x0100);
    v.f.show();
    EXPECT_EQ(v.Entradas(), (QStringList{"ROT", "VIA"}));
    EXPECT_EQ(v.f.valCodigo(), "OCULTO") << "a current code not shown stays current";
    EXPECT_EQ(v.C<QComboBox>("cboActual")->currentIndex(), -1);
}

TEST(frmCodNuevo, UsoSencilloAceptarCancelarYCierre) {
    const struct {
        const char* como;
        bool cancelado;
        const char* codigo;
    } casos[] = {{"cmdAceptar", false, "B"}, {"cmdCancelar", true, "A"}, {"cierre", true, "A"}, {"Insert", false, "B"}};
    for (const auto& c : casos) {
        Elector e(false, "A");
        e.doc.Codigo("A", 201, 0x1000, 0, "Primera");
        e.doc.Codigo("B", 101, 0x1000, 0, "Segunda");
        e.f.show();
        EXPECT_EQ(e.C<QComboBox>("cboActual")->currentText(), "A");
        EXPECT_EQ(e.C<QLabel>("lblDescActual")->text(), "Primera ");
        e.Elige("B");
        EXPECT_EQ(e.C<QLabel>("lblDescActual")->text(), "Segunda ");
        const std::string como = c.como;
        if (como == "cierre") e.f.close();
        else if (como == "Insert") QTest::keyClick(e.C<QLineEdit>("txtBuscar"), Qt::Key_Insert);
        else e.C<QPushButton>(c.como)->click();
        EXPECT_EQ(e.f.valCancelar(), c.cancelado) << c.como;
        EXPECT_EQ(e.f.valCodigo(), c.codigo) << c.como;
        EXPECT_FALSE(e.f.isVisible()) << c.como;
    }
}

TEST(frmCodNuevo, UsoPermanenteSeOcultaYNoSeCierra) {
    Elector e(true, "A");
    e.doc.Codigo("A", 201);
    e.doc.Codigo("B", 201);
    e.f.show();
    e.Elige("B");
    e.C<QPushButton>("cmdAceptar")->click();
    EXPECT_EQ(e.ev.orden, (std::vector<std::string>{"NuevoCodigo B", "Ocultar"}));
    EXPECT_FALSE(e.f.isVisible());
    EXPECT_EQ(e.f.valCodigo(), "B");
    // The code is set again before the form is reshown. Closing the stay-open form only beeps once
    // and leaves it visible.
    e.f.valCodigo("B");
    e.f.show();
    e.f.close();
    EXPECT_EQ(e.guion->pitidos, 1);
    EXPECT_TRUE(e.f.isVisible());
    e.Elige("A");
    // Cancelar hides the form and returns B, the code given before showing, even though A was
    // chosen.
    e.C<QPushButton>("cmdCancelar")->click();
    EXPECT_FALSE(e.f.isVisible());
    EXPECT_EQ(e.f.valCodigo(), "B") << "Cancelar returns the code given";
    // The list follows the document.
    e.doc.Codigo("C", 201);
    e.f.valCodigo("C");
    // ReCarga rereads the document and selects the code just set, so C appears in the list and is
    // current.
    e.f.ReCarga();
    EXPECT_EQ(e.Entradas(), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(e.C<QComboBox>("cboActual")->currentText(), "C");
}

TEST(frmCodNuevo, BuscaEnOrdenAlfabetico) {
    Elector e(false, "OTRO");
    e.doc.Codigo("XAB1", 201);
    e.doc.Codigo("C2", 201, 0x3F00, 0, "tabla");
    e.doc.Codigo("OTRO", 201);
    e.f.show();
    // The search matches ab in XAB1's name and in C2's description, tabla, and returns them in
    // name order: C2 first, then XAB1.
    e.C<QLineEdit>("txtBuscar")->setText("ab");
    e.C<QPushButton>("cmdBuscar")->click();
    EXPECT_EQ(e.f.valCodigo(), "C2");
    e.C<QPushButton>("cmdBuscar")->click();
    EXPECT_EQ(e.f.valCodigo(), "XAB1");
    e.guion->EsperaMensaje("No hay más códigos con el texto ab");
    // After the last hit, the message is shown, XAB1 stays current and the caption returns to
    // &Buscar, so the next press restarts at C2.
    e.C<QPushButton>("cmdBuscar")->click();
    EXPECT_EQ(e.f.valCodigo(), "XAB1");
    EXPECT_EQ(e.C<QComboBox>("cboActual")->currentText(), "XAB1");
    EXPECT_EQ(e.C<QPushButton>("cmdBuscar")->text(), "&Buscar");
    e.C<QPushButton>("cmdBuscar")->click();
    EXPECT_EQ(e.f.valCodigo(), "C2");
    e.C<QLineEdit>("txtBuscar")->setText("zz");
    e.guion->EsperaMensaje("No se encontró ningún código con el texto zz");
    e.C<QPushButton>("cmdBuscar")->click();
    EXPECT_EQ(e.f.valCodigo(), "C2");
    EXPECT_EQ(e.C<QLineEdit>("txtBuscar")->selectedText(), "zz");
    // The text before the first | in the recorded message must be the chooser's title.
    EXPECT_EQ(e.guion->mostrados.back().substr(0, e.guion->mostrados.back().find('|')), "Quimbrel-Cambiar Código");
}

TEST(frmCodNuevo, IntroAceptaSalvoSobreOtroBoton) {
    Elector e(false, "A");
    e.doc.Codigo("A", 201);
    e.doc.Codigo("B", 201);
    e.f.show();
    e.Elige("B");
    // Return in the search box accepts the chosen B; with focus on Cancelar, Return presses that
    // button instead and cancels back to A.
    QTest::keyClick(e.C<QLineEdit>("txtBuscar"), Qt::Key_Return);
    EXPECT_FALSE(e.f.valCancelar());
    EXPECT_EQ(e.f.valCodigo(), "B");

    Elector c(false, "A");
    c.doc.Codigo("A", 201);
    c.doc.Codigo("B", 201);
    c.f.show();
    c.Elige("B");
    c.C<QPushButton>("cmdCancelar")->setFocus();
    QTest::keyClick(c.C<QPushButton>("cmdCancelar"), Qt::Key_Return);
    EXPECT_TRUE(c.f.valCancelar());
    EXPECT_EQ(c.f.valCodigo(), "A");
}

TEST(frmCodNuevo, SinDocumentoNoOfreceNada) {
    // Without valDat the chooser has no codes: searching only beeps, and Aceptar returns an empty
    // code.
    GuionAvisos g;
    frmCodNuevo f;
    f.show();
    f.findChild<QLineEdit*>("txtBuscar")->setText("x");
    f.findChild<QPushButton*>("cmdBuscar")->click();
    EXPECT_EQ(g->pitidos, 1);
    f.findChild<QPushButton*>("cmdAceptar")->click();
    EXPECT_EQ(f.valCodigo(), "");
}
