// The search dialog, driven as the operator does.
#include "graphic/ventanas/frmVondBuscar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "tests/support/AvisosGuion.h"

namespace {

// Writes each callback as text, so a test can compare both the calls and their order. Buscar
// carries the value and the place, and Final carries whether it was accepted.
struct Oyente : OyenteBuscar {
    std::vector<std::string> eventos;
    void Buscar(std::string& v, std::int16_t l) override { eventos.push_back("Buscar:" + v + ":" + std::to_string(l)); }
    void Final(bool a) override { eventos.push_back(std::string("Final:") + (a ? "1" : "0")); }
};

// The script is built before the dialog. Events are processed after show, so the focus and
// selection set on showing are in place before the test checks them.
struct Dialogo {
    GuionAvisos guion;
    Oyente oyente;
    frmVondBuscar d;
    Dialogo(const std::string& valor, std::int16_t lugar) {
        d.FijaOyente(&oyente);
        d.valCopyRight("SelvatroXYZ");
        d.valValor(valor);
        d.valLugar(lugar);
        d.show();
        QApplication::processEvents();
    }
};

// A click on the button's mark, as the operator clicks it.
void Marca(QRadioButton* o) { QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2)); }

}  // namespace

TEST(frmVondBuscar, CargaLugarYTexto) {
    struct Caso {
        std::int16_t lugar;
        const char* opcion;
        std::int16_t efectivo;
    } casos[] = {{3, "optRotulo", 3}, {4, "optAtributo", 4}, {5, "optAmbos", 5}, {7, "optELin", 7}, {9, "optAmbos", 5}};
    for (const auto& c : casos) {
        Dialogo t("  PAR ", c.lugar);
        EXPECT_TRUE(t.d.findChild<QRadioButton*>(c.opcion)->isChecked()) << c.lugar;
        EXPECT_EQ(t.d.txtBuscar->text(), "  PAR ");
        EXPECT_EQ(t.d.windowTitle(), "Quimbrel - Buscar");
        EXPECT_EQ(t.d.lblCopyRight->text(), "Selvatro");
        // The place 7 notice is raised by Accept, so it must be queued before the click.
        if (c.efectivo == 7) t.guion->EsperaMensaje("La entidad lineal 0 se buscará como principal");
        QTest::mouseClick(t.d.cmdAceptar, Qt::LeftButton);
        // The surrounding spaces of "  PAR " are gone in the value Buscar receives.
        EXPECT_EQ(t.oyente.eventos, (std::vector<std::string>{"Buscar:PAR:" + std::to_string(c.efectivo), "Final:1"}));
        EXPECT_FALSE(t.d.isVisible());
    }
}

TEST(frmVondBuscar, ComprobacionesAntesDeBuscar) {
    {
        Dialogo t("", 5);
        t.guion->EsperaMensaje("No ha especificado ningún texto de búsqueda.");
        QTest::mouseClick(t.d.cmdAceptar, Qt::LeftButton);
        EXPECT_TRUE(t.d.isVisible());
        EXPECT_TRUE(t.oyente.eventos.empty());
        EXPECT_EQ(t.guion->mostrados.back(), "Quimbrel - Buscar|No ha especificado ningún texto de búsqueda.");
    }
    {
        Dialogo t("PAR", 5);
        Marca(t.d.optELin);
        t.d.txtBuscar->selectAll();
        QTest::keyClicks(t.d.txtBuscar, "1e12");
        // 1e12 is past the stated 0 to 999999999. The dialog stays open and selects the text so
        // that it can be retyped.
        t.guion->EsperaMensaje("Número de Entidad Lineal\nno válido. (Valores válidos 0 a 999999999).");
        QTest::mouseClick(t.d.cmdAceptar, Qt::LeftButton);
        EXPECT_TRUE(t.d.isVisible());
        EXPECT_EQ(t.d.txtBuscar->selectedText(), "1e12");
        t.d.txtBuscar->setText(" 0 ");
        t.guion->EsperaMensaje("La entidad lineal 0 se buscará como principal, no como coincidente.");
        QTest::mouseClick(t.d.cmdAceptar, Qt::LeftButton);
        // The spaces round " 0 " are trimmed, and the entity 0 notice comes before the search is
        // made.
        EXPECT_EQ(t.oyente.eventos, (std::vector<std::string>{"Buscar:0:7", "Final:1"}));
    }
}

TEST(frmVondBuscar, CancelarAvisaFinalSinBuscar) {
    Dialogo t("PAR", 4);
    // A picture of the dialog beside the build, to look at it.
    t.d.grab().save(QString::fromStdString(std::string(QUIMBREL_BIN) + "/../frmVondBuscar.png"));
    EXPECT_TRUE(t.d.txtBuscar->hasFocus());
    EXPECT_EQ(t.d.txtBuscar->selectedText(), "PAR");
    Marca(t.d.optRotulo);
    // The place follows the option marked, before any button is pressed.
    EXPECT_EQ(t.d.Lugar(), 3);
    QTest::mouseClick(t.d.cmdCancelar, Qt::LeftButton);
    // Cancel sends only Final with false; Buscar is never called.
    EXPECT_EQ(t.oyente.eventos, std::vector<std::string>{"Final:0"});
}
