#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "comunes/ventanas/EnterComoTab.h"
#include "comunes/ventanas/VentanaConCorrida.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/SistemaVentanas.h"

namespace {

// A window with a run that records what its shape calls.
struct Ventana : VentanaConCorrida {
    bool ocupada = false;
    std::vector<std::string> pasos;
    Ventana() : VentanaConCorrida(nullptr, [this] { return ocupada; }) { resize(200, 100); }
    ~Ventana() override { Descarga(); }
    using VentanaConCorrida::Carga;
    void Form_Load() override { pasos.push_back("carga"); }
    std::string TextoEstado() const override { return "Exportar algo"; }
    void Activada() override { pasos.push_back("activada"); }
};

}  // namespace

// The window loads once, whether shown first or started by its caller.
TEST(VentanaConCorrida, CargaUnaSolaVez) {
    for (bool antes : {false, true}) {
        Ventana w;
        if (antes) w.Carga();
        w.show();
        w.hide();
        w.show();
        w.Carga();
        EXPECT_EQ(w.pasos, std::vector<std::string>{"carga"}) << antes;
    }
}

// Active, it shows its text in the main window's bar and then takes its
// focus; left, the bar is emptied. A close during a run stays refused.
TEST(VentanaConCorrida, TextoDeLaBarraYCierreGuardado) {
    GuionAvisos avisos;
    Ventana w;
    std::vector<std::string> barra;
    w.EBarMensaje = [&](const std::string& t) {
        barra.push_back(t);
        w.pasos.push_back("barra");
    };
    bool final = false;
    w.Final = [&] { final = true; };
    w.show();
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
    QWidget otra;
    otra.show();
    QApplication::setActiveWindow(&otra);
    QApplication::processEvents();
    ASSERT_GE(barra.size(), 2u);
    EXPECT_EQ(barra.front(), "Exportar algo");
    EXPECT_EQ(barra.back(), "");
    EXPECT_EQ(w.pasos, (std::vector<std::string>{"carga", "barra", "activada", "barra"}));

    w.ocupada = true;
    EXPECT_FALSE(w.close());
    EXPECT_EQ(avisos->pitidos, 1);
    EXPECT_FALSE(final);
    w.ocupada = false;
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(final);
    EXPECT_TRUE(w.Descargada());
}

// Enter in a watched control moves on as Tab does and is not typed; a line
// box selects its text on entry; a box not watched keeps its Enter.
TEST(EnterComoTab, IntroPasaAlSiguienteYLaCajaSeleccionaSuTexto) {
    TabDeEscritorio tab;
    QWidget w;
    auto* capa = new QVBoxLayout(&w);
    auto* primera = new QLineEdit("uno");
    auto* segunda = new QLineEdit("dos");
    auto* nota = new QPlainTextEdit;
    for (QWidget* c : {static_cast<QWidget*>(primera), static_cast<QWidget*>(segunda), static_cast<QWidget*>(nota)})
        capa->addWidget(c);
    auto* teclas = new EnterComoTab(&w);
    teclas->Instala(primera);
    teclas->Instala(segunda);
    w.show();
    QApplication::setActiveWindow(&w);
    primera->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(primera->selectedText(), "uno");

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), segunda);
    EXPECT_EQ(segunda->selectedText(), "dos");
    EXPECT_EQ(primera->text(), "uno");

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), nota);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), nota);
    EXPECT_EQ(nota->toPlainText(), "\n");
}
