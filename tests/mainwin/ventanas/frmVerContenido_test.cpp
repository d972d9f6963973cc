// The help document viewer driven as a user does: the find with its
// options, its position kept between searches and restarted by an edit, the
// keys that find wherever the focus is, and the print of the selection.
#include "mainwin/ventanas/frmVerContenido.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include "tests/support/AvisosGuion.h"
#include "tests/support/ImpresoraGrabadora.h"
#include "tests/support/SistemaVentanas.h"

namespace {

class VerContenido : public ::testing::Test {
protected:
    VerContenido() {
        v.RTextBox->setPlainText(QStringLiteral("Parcela uno.\nLa parcela y el parcelario.\nFin"));
        v.show();
        v.activateWindow();
        QApplication::setActiveWindow(&v);
        QApplication::processEvents();
    }
    std::string Seleccion() const { return v.RTextBox->textCursor().selectedText().toStdString(); }
    int Inicio() const { return v.RTextBox->textCursor().selectionStart(); }
    void Busca(const QString& t) {
        v.txtBusqueda->setFocus();
        v.txtBusqueda->setText(t);
    }
    TabDeEscritorio tab;
    GuionAvisos g;
    ImpresoraGrabadora imp;
    frmVerContenido v{&imp};
};

}  // namespace

TEST_F(VerContenido, Controles) {
    EXPECT_EQ(v.Frame1->title(), "Contenido");
    EXPECT_EQ(v.frmBuscar->title(), "Buscar");
    EXPECT_EQ(v.Label1->text(), "Texto");
    EXPECT_EQ(v.chkCompletas->text(), "Sólo palabras c&ompletas");
    EXPECT_EQ(v.chkMayusculas->text(), "Coi&ncidir mayúsculas y minúsculas");
    EXPECT_EQ(v.cmdBuscarSiguiente->text(), "Buscar &siguiente (F3)");
    EXPECT_EQ(v.cmdImprimir->text(), "Im&primir");
    EXPECT_EQ(v.cmdSalir->text(), "&Cerrar");
    EXPECT_FALSE(v.cmdBuscarSiguiente->isEnabled());
}

// Each search goes on after the last match; past the last one it says so
// and the next one starts again from the top, where the very first
// character is found too.
TEST_F(VerContenido, BuscarSiguienteHastaElFinalYOtraVuelta) {
    Busca("parcela");
    EXPECT_TRUE(v.cmdBuscarSiguiente->isEnabled());
    struct Paso {
        int inicio;  // -1: the message
        const char* mensaje;
    };
    const Paso pasos[] = {{0, ""}, {16, ""}, {29, ""}, {-1, "No hay más textos como: parcela"}, {0, ""}};
    for (const Paso& p : pasos) {
        if (p.inicio < 0) g->EsperaMensaje(p.mensaje);
        QTest::mouseClick(v.cmdBuscarSiguiente, Qt::LeftButton);
        if (p.inicio >= 0) {
            EXPECT_EQ(Inicio(), p.inicio);
            EXPECT_EQ(Seleccion().size(), 7u);
        }
    }
    EXPECT_EQ(g->mostrados.back(), "Quimbrel|No hay más textos como: parcela");
    EXPECT_EQ(g->botonesMostrados.back(), vbExclamation);
    EXPECT_EQ(QApplication::focusWidget(), v.RTextBox);
    // One more letter after two matches: from the top again.
    QTest::mouseClick(v.cmdBuscarSiguiente, Qt::LeftButton);
    EXPECT_EQ(Inicio(), 16);
    Busca("parcelar");
    QTest::mouseClick(v.cmdBuscarSiguiente, Qt::LeftButton);
    EXPECT_EQ(Inicio(), 29);
    Busca("catastro");
    g->EsperaMensaje("No se encontró el texto: catastro");
    QTest::mouseClick(v.cmdBuscarSiguiente, Qt::LeftButton);
}

TEST_F(VerContenido, PalabrasCompletasYMayusculas) {
    struct Caso {
        bool completas, mayusculas;
        std::vector<int> inicios;
    };
    const Caso casos[] = {
        {false, false, {0, 16, 29}},
        {true, false, {0, 16}},
        {false, true, {16, 29}},
        {true, true, {16}},
    };
    for (const Caso& c : casos) {
        v.chkCompletas->setChecked(c.completas);
        v.chkMayusculas->setChecked(c.mayusculas);
        Busca("");
        Busca("parcela");
        for (int i : c.inicios) {
            QTest::mouseClick(v.cmdBuscarSiguiente, Qt::LeftButton);
            EXPECT_EQ(Inicio(), i) << c.completas << c.mayusculas;
        }
        g->EsperaMensaje("No hay más textos como: parcela");
        QTest::mouseClick(v.cmdBuscarSiguiente, Qt::LeftButton);
        EXPECT_TRUE(g->Agotado());
    }
}

// F3 and Enter find wherever the focus is; with a blank text they do
// nothing and the button stays off.
TEST_F(VerContenido, TeclasQueBuscan) {
    Busca("   ");
    EXPECT_FALSE(v.cmdBuscarSiguiente->isEnabled());
    QTest::keyClick(v.txtBusqueda, Qt::Key_F3);
    QTest::keyClick(v.txtBusqueda, Qt::Key_Return);
    EXPECT_TRUE(v.isVisible());
    EXPECT_TRUE(g->mostrados.empty());
    EXPECT_EQ(g->pitidos, 0);
    Busca("fin");
    QTest::keyClick(v.txtBusqueda, Qt::Key_Return);
    EXPECT_EQ(Seleccion(), "Fin");
    v.chkCompletas->setFocus();
    g->EsperaMensaje("No hay más textos como: fin");
    QTest::keyClick(v.chkCompletas, Qt::Key_F3);
    EXPECT_TRUE(g->Agotado());
    v.cmdImprimir->setFocus();
    QTest::keyClick(v.cmdImprimir, Qt::Key_Enter);
    EXPECT_EQ(Seleccion(), "Fin");
    EXPECT_EQ(imp.configuraciones, 0);
    // Called with a blank text, the find beeps.
    Busca(" ");
    v.BuscarSiguiente();
    EXPECT_EQ(g->pitidos, 1);
}

TEST_F(VerContenido, ImprimeLaSeleccionOTodo) {
    // Cancelled in the printer dialog: silent.
    QTest::mouseClick(v.cmdImprimir, Qt::LeftButton);
    EXPECT_EQ(imp.configuraciones, 1);
    EXPECT_EQ(imp.TomaTextos(), "");
    imp.configuracionAceptada = true;
    QTest::mouseClick(v.cmdImprimir, Qt::LeftButton);
    EXPECT_EQ(imp.TomaTextos(), "Parcela uno.|La parcela y el parcelario.|Fin|");
    Busca("el parcelario");
    QTest::mouseClick(v.cmdBuscarSiguiente, Qt::LeftButton);
    QTest::mouseClick(v.cmdImprimir, Qt::LeftButton);
    EXPECT_EQ(imp.TomaTextos(), "el parcelario|");
    imp.envioFalla = true;
    g->EsperaMensaje("(Imprimir Contenido)");
    QTest::mouseClick(v.cmdImprimir, Qt::LeftButton);
    ASSERT_FALSE(g->mostrados.empty());
    EXPECT_TRUE(g->mostrados.back().starts_with("Quimbrel|Error 482: "));
    EXPECT_EQ(g->botonesMostrados.back(), vbCritical);
}
