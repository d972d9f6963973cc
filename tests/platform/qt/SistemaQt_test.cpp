#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/qt/SistemaQt.h"

TEST(SistemaQt, PulsaTabPasaAlSiguienteControl) {
    QWidget ventana;
    auto* capa = new QVBoxLayout(&ventana);
    auto* a = new QLineEdit;
    auto* b = new QLineEdit;
    capa->addWidget(a);
    capa->addWidget(b);
    ventana.show();
    QApplication::setActiveWindow(&ventana);
    a->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), a);
    SistemaQt s;
    s.PulsaTab();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), b);
    EXPECT_EQ(a->text(), "");
}
