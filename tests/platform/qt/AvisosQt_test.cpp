// The Qt prompts: file filters and the answer of a message box.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "platform/qt/AvisosQt.h"

TEST(AvisosQt, FiltroDeArchivos) {
    EXPECT_EQ(AvisosQt::FiltroQt("Gráficos|*.slv|Todos|*.*"), "Gráficos (*.slv);;Todos (*.*)");
    EXPECT_EQ(AvisosQt::FiltroQt("Imágenes|*.bmp;*.jpg"), "Imágenes (*.bmp *.jpg)");
}

TEST(AvisosQt, MensajeDevuelveLaRespuestaVb) {
    AvisosQt a;
    // Answers the box with "No" as soon as it shows.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* caja = qobject_cast<QMessageBox*>(w)) caja->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(a.Mensaje("¿Guardar?", vbYesNo + vbQuestion, "Quimbrel"), vbNo);
}
