// The inheritance dialog driven as a user does: an origin without surfaces,
// the boundaries file choice (which deletes nothing), a run with its report
// view and ".csl", and a run with nothing to check.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <memory>

#include "analysis/ventanas/frmHerencia.h"
#include "platform/Ajustes.h"
#include "tests/analysis/HerenciaPrueba.h"
#include "tests/analysis/ventanas/EntornoCalculo.h"
#include "tests/support/AvisosGuion.h"

namespace {

// The closing question the dialog asks while it is still in its input view; tests that close there
// script a Yes to it first.
const std::string Pregunta = "¿ Realmente desea salir de Cálculo de errores de herencia ?";

struct Entorno : EntornoCalculo {
    // Passes the DatFmt key, so the settings give the test folder as that data folder.
    Entorno() : EntornoCalculo("DatFmt") {}
    std::unique_ptr<frmHerencia> Abre(clDat* actual) { return AbreDialogo<frmHerencia>(actual); }
};

// The rural fixture, its surfaces stored or not.
struct DocRustica {
    DocHerencia h;
    // The default true stores surfaces; false leaves the rural fixture without them, which is the
    // origin the dialog refuses when it opens.
    explicit DocRustica(bool superficies = true) {
        ::Rustica(h);
        if (superficies) h.Superficies();
    }
};

// Reads the whole file in binary mode, so CR LF line ends are compared exactly as written.
std::string Lee(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

}  // namespace

TEST(frmHerencia, SinSuperficiesSeRechaza) {
    Entorno e;
    DocRustica r(false);
    // The message is scripted before Abre because open(), called inside AbreDialogo, checks the
    // origin; the message names the document's file.
    e.avisos->EsperaMensaje("Archivo gráfico: " + r.h.d->NombreArchivo() + "\r\nNo hay cálculo de superficies.");
    auto f = e.Abre(&*r.h.d);
    EXPECT_FALSE(f->cmdCalcular->isEnabled());
    EXPECT_FALSE(f->chkAbrirDest->isChecked());
    // A refused origin sets SalirSinPreguntar, so the close() below needs no scripted answer to
    // the question.
    EXPECT_TRUE(f->SalirSinPreguntar);
    f->close();
    EXPECT_FALSE(f->isVisible());
}

TEST(frmHerencia, ElegirLinderosNoBorraNada) {
    Entorno e;
    DocRustica r;
    const std::string csl = e.datos / "l.csl";
    // The file starts out holding "anterior", so the later reads show that neither choosing it nor
    // unticking the box rewrote it.
    std::ofstream(csl) << "anterior";
    auto f = e.Abre(&*r.h.d);
    ASSERT_TRUE(f->cmdCalcular->isEnabled());
    // A wrong extension, then No to the overwrite question, then Yes.
    e.avisos->EsperaGuardar(e.datos / "l.txt")
        .EsperaMensaje("Extensión del nombre de archivo no válida.", vbRetry)
        .EsperaGuardar(csl)
        .EsperaMensaje("El archivo " + csl + " ya existe.\r\n¿Desea reescribirlo?", vbNo)
        .EsperaGuardar(csl)
        .EsperaMensaje("¿Desea reescribirlo?", vbYes);
    // This one click uses up the whole script: Retry after the bad extension, No to the overwrite
    // question, then Yes keeps csl as the choice.
    QTest::mouseClick(f->chkLinderos, Qt::LeftButton);
    EXPECT_TRUE(e.avisos->Agotado());
    EXPECT_TRUE(f->chkLinderos->isChecked());
    EXPECT_EQ(f->ArchivoLinderosElegido(), csl);
    EXPECT_FALSE(f->lblLinderos->text().isEmpty());
    EXPECT_EQ(Lee(csl), "anterior");
    // Unticking forgets the file and deletes nothing.
    QTest::mouseClick(f->chkLinderos, Qt::LeftButton);
    EXPECT_TRUE(f->ArchivoLinderosElegido().empty());
    EXPECT_TRUE(f->lblLinderos->text().isEmpty());
    EXPECT_EQ(Lee(csl), "anterior");
    // A new file: Cancel to "¿Desea crearlo?" unticks the box.
    e.avisos->EsperaGuardar(e.datos / "nuevo.CSL").EsperaMensaje("no existe.\r\n¿Desea crearlo?", vbCancel);
    QTest::mouseClick(f->chkLinderos, Qt::LeftButton);
    EXPECT_FALSE(f->chkLinderos->isChecked());
    // Cancelling the file dialog unticks it too.
    e.avisos->EsperaGuardar("");
    // An empty path stands for cancelling the file dialog, which leaves the box unticked and no
    // file chosen.
    QTest::mouseClick(f->chkLinderos, Qt::LeftButton);
    EXPECT_FALSE(f->chkLinderos->isChecked());
    EXPECT_TRUE(f->ArchivoLinderosElegido().empty());
    e.avisos->EsperaMensaje(Pregunta, vbYes);
    f->close();
}

TEST(frmHerencia, CalculaConLinderos) {
    Entorno e;
    DocRustica r;
    const std::string csl = e.datos / "l.csl";
    auto f = e.Abre(&*r.h.d);
    e.avisos->EsperaGuardar(csl).EsperaMensaje("¿Desea crearlo?", vbYes);
    QTest::mouseClick(f->chkLinderos, Qt::LeftButton);
    // Creating l.csl was accepted, so Calcular runs with boundaries; afterwards the button reads
    // Imprimir and the boundaries frame is hidden.
    QTest::mouseClick(f->cmdCalcular, Qt::LeftButton);
    EXPECT_EQ(f->cmdCalcular->text().toStdString(), "&Imprimir");
    EXPECT_FALSE(f->fraLinderos->isVisible());
    const std::string informe = f->RichTextBox1->toPlainText().toStdString();
    EXPECT_NE(informe.find("CALCULO DE ERRORES DE HERENCIA"), std::string::npos);
    EXPECT_NE(informe.find("Linderos de parcelas de rústica:"), std::string::npos);
    EXPECT_NE(informe.find("Final."), std::string::npos);
    // One CR LF line per parcel is written to the chosen file, compared byte for byte.
    EXPECT_EQ(Lee(csl),
              "R  0000000100001    2 |       Exterior |  0000000100002\r\n"
              "R  0000000100002    2 |  0000000100001 |       Exterior\r\n");
    // chkAbrirDest was never ticked, so no destination is to be opened after the run.
    EXPECT_FALSE(f->valAbrirDestino());
    f->close();
    EXPECT_FALSE(f->isVisible());
}

TEST(frmHerencia, SinContenedoresVuelveALasOpciones) {
    Entorno e;
    DocHerencia h;
    // One rectangle with one centroid; the expected error shows the calculation finds no centroid
    // it can use.
    h.Rectangulo(1, 0, 0, 10, 10);
    h.Centroide({1330, 1, 5, 5, 1, 1});
    h.Superficies();
    auto f = e.Abre(&*h.d);
    e.avisos->EsperaMensaje("ERR: No se encontraron centroides para el cálculo de errores de herencia.");
    // A run that finds nothing returns to the options: Calcular keeps its label and stays enabled,
    // the boundaries frame is usable and the error also goes to Text1.
    QTest::mouseClick(f->cmdCalcular, Qt::LeftButton);
    EXPECT_TRUE(e.avisos->Agotado());
    EXPECT_EQ(f->cmdCalcular->text().toStdString(), "&Calcular");
    EXPECT_TRUE(f->cmdCalcular->isEnabled());
    EXPECT_TRUE(f->fraLinderos->isEnabled());
    EXPECT_NE(f->Text1->toPlainText().toStdString().find("ERR: No se encontraron"), std::string::npos);
    // Back in the input view, closing asks again, so a Yes is scripted.
    e.avisos->EsperaMensaje(Pregunta, vbYes);
    f->close();
}
