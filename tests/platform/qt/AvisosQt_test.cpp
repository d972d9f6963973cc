// The Qt prompts: file filters and the answer of a message box.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileDialog>
#include <QInputDialog>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <string>
#include <vector>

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

namespace {
// The captions of the buttons of the prompt that is open, sorted.
std::vector<std::string> Botones(QWidget* w) {
    std::vector<std::string> r;
    for (auto* b : w->findChildren<QAbstractButton*>())
        if (b->isVisible()) r.push_back(b->text().toStdString());
    std::sort(r.begin(), r.end());
    return r;
}
}  // namespace

// The buttons speak Spanish whatever Qt translations are installed, and
// still give the answer of the button pressed.
TEST(AvisosQt, BotonesEnCastellano) {
    struct Caso {
        int botones;
        std::vector<std::string> textos;
        QMessageBox::StandardButton pulsa;
        int respuesta;
    } casos[] = {
        {vbOKOnly, {"Aceptar"}, QMessageBox::Ok, vbOK},
        {vbOKCancel, {"Aceptar", "Cancelar"}, QMessageBox::Cancel, vbCancel},
        {vbYesNo, {"&No", "&Sí"}, QMessageBox::Yes, vbYes},
        {vbYesNoCancel, {"&No", "&Sí", "Cancelar"}, QMessageBox::No, vbNo},
        {vbRetryCancel, {"&Reintentar", "Cancelar"}, QMessageBox::Retry, vbRetry},
        {vbAbortRetryIgnore, {"&Anular", "&Omitir", "&Reintentar"}, QMessageBox::Ignore, vbIgnore},
    };
    AvisosQt a;
    for (const Caso& c : casos) {
        std::vector<std::string> vistos;
        QTimer::singleShot(0, [&] {
            auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!caja) return;
            vistos = Botones(caja);
            caja->button(c.pulsa)->click();
        });
        EXPECT_EQ(a.Mensaje("Texto", c.botones + vbQuestion, "Quimbrel"), c.respuesta) << c.botones;
        EXPECT_EQ(vistos, c.textos) << c.botones;
    }
    // The input box: its default answer, accepted or cancelled.
    for (const bool aceptar : {true, false}) {
        std::vector<std::string> vistos;
        QTimer::singleShot(0, [&] {
            auto* caja = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!caja) return;
            vistos = Botones(caja);
            caja->setTextValue(caja->textValue() + "5");
            aceptar ? caja->accept() : caja->reject();
        });
        std::string r = "?";
        EXPECT_EQ(a.Entrada("¿ Huso (27-31) ?", "Cálculo", "30", r), aceptar);
        EXPECT_EQ(r, aceptar ? "305" : "");
        EXPECT_EQ(vistos, (std::vector<std::string>{"Aceptar", "Cancelar"}));
    }
}

// The file dialogs label their boxes and buttons in Spanish too.
TEST(AvisosQt, DialogosDeArchivoEnCastellano) {
    AvisosQt a;
    for (const bool guardar : {false, true}) {
        std::vector<std::string> etiquetas;
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dlg) return;
            for (auto e : {QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::FileType, QFileDialog::Accept,
                           QFileDialog::Reject})
                etiquetas.push_back(dlg->labelText(e).toStdString());
            dlg->reject();
        });
        DialogoArchivo d;
        d.titulo = "Archivo";
        d.filtro = "Gráficos|*.slv";
        EXPECT_EQ(guardar ? a.GuardarArchivo(d) : a.AbrirArchivo(d), "");
        EXPECT_EQ(etiquetas, (std::vector<std::string>{"Buscar en:", "&Nombre:", "Tipo:", guardar ? "&Guardar" : "&Abrir",
                                                         "Cancelar"}))
            << guardar;
    }
}

// A save dialog asks to replace an existing file unless its caller opens or
// creates the file and asks its own questions.
TEST(AvisosQt, ElDialogoDeGuardarPreguntaPorReemplazarSoloSiSeLePide) {
    AvisosQt a;
    for (const bool confirma : {true, false}) {
        bool pregunta = !confirma;
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dlg) return;
            pregunta = !dlg->testOption(QFileDialog::DontConfirmOverwrite);
            dlg->reject();
        });
        DialogoArchivo d;
        d.titulo = "Lista";
        d.filtro = "Entidades Lineales (*.eln)|*.eln";
        d.confirmaReemplazo = confirma;
        EXPECT_EQ(a.GuardarArchivo(d), "");
        EXPECT_EQ(pregunta, confirma);
    }
}
