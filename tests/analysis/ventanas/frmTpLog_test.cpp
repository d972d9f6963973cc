// The topology dialog driven as a user does: the destination chosen and made,
// the defaults, the code selection, the checks on leaving the parameter
// boxes and a run into the destination file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <filesystem>
#include <memory>

#include "analysis/ventanas/frmTpLog.h"
#include "platform/Ajustes.h"
#include "tests/analysis/DocNiveles.h"
#include "tests/analysis/ventanas/EntornoCalculo.h"
#include "tests/support/AvisosGuion.h"

namespace {

const std::string Titulo = "Cálculo topológico en líneas";

struct Entorno : EntornoCalculo {
    Entorno() : EntornoCalculo("DatGraf") {}
    std::unique_ptr<frmTpLog> Abre(clDat* actual) {
        auto f = AbreDialogo<frmTpLog>(actual);
        f->activateWindow();
        QApplication::setActiveWindow(f.get());
        return f;
    }
};

// Two crossing lines, saved.
struct Cruce {
    DocNiveles n{1};
    Cruce() {
        for (const auto& [a, b] : {std::pair<PuntoXY, PuntoXY>{{0, 5}, {10, 5}}, {{5, 0}, {5, 10}}}) {
            cldGElto e;
            e.Codigo("L1");
            e.Tipo(201);
            e.AñadePunto(a.X, a.Y, 0);
            e.AñadePunto(b.X, b.Y, 0);
            n.d.Alta(e);
        }
        n.d->GuardaSiModificado(false, false);
    }
};

void Sale(QLineEdit* c, const QString& texto) {
    c->setFocus();
    c->setText(texto);
    QTest::keyClick(c, Qt::Key_Tab);
}

}  // namespace

TEST(frmTpLog, DestinoDefectosYCalculo) {
    Entorno e;
    Cruce c;
    const std::string destino = e.datos / "destino.slv";
    e.avisos->EsperaGuardar(destino);
    auto f = e.Abre(&*c.n.d);
    EXPECT_EQ(e.avisos->mostrados.front(),
              "Archivo Gráfico DESTINO Selvatro   " + Titulo + ": DESTINO|<guardar>");
    ASSERT_TRUE(std::filesystem::exists(destino));
    EXPECT_EQ(f->valDestino(), destino);
    EXPECT_TRUE(f->cmdCalcular->isEnabled());
    EXPECT_TRUE(f->optSelTodos->isChecked());
    EXPECT_FALSE(f->cmdSeleccion->isEnabled());
    EXPECT_TRUE(f->optDec2->isChecked());  // reference scale 1000
    EXPECT_EQ(f->txtProx->text(), "1.00");
    EXPECT_EQ(f->txtVector->text(), "2.00");

    // A proximity out of range keeps the focus; 10 raises the vector to 11.
    e.avisos->EsperaMensaje("Valor de Proximidad (501) no válido (0-500). Repita.");
    Sale(f->txtProx, "501");
    EXPECT_EQ(QApplication::focusWidget(), f->txtProx);
    Sale(f->txtProx, "10");
    EXPECT_EQ(f->txtProx->text(), "10.00");
    EXPECT_EQ(f->txtVector->text(), "11.00");
    e.avisos->EsperaMensaje("Proximidad + 1. Repita.");
    Sale(f->txtVector, "5");
    EXPECT_EQ(f->txtVector->text(), "11.00");
    EXPECT_EQ(QApplication::focusWidget(), f->txtVector);
    Sale(f->txtProx, "0,5");
    EXPECT_EQ(f->txtProx->text(), "0.50");

    // Selection 3 enables the editor and filters the origin.
    f->optSel3->click();
    EXPECT_TRUE(f->cmdSeleccion->isEnabled());
    EXPECT_EQ(c.n.d->ModoVisualizacion(), 1024);
    // The editor leaves selection 2 chosen: the option follows it.
    f->EditorSelecciones = [](clDat& o, const std::string&) { o.FijaModoVisualizacion(512); };
    f->cmdSeleccion->click();
    EXPECT_TRUE(f->optSel2->isChecked());
    f->optSelTodos->click();
    EXPECT_EQ(c.n.d->ModoVisualizacion(), 0);

    f->chkAbrirDest->setChecked(true);
    // Look at it as a user does: QT_TOPOGRAF_PNG names the pictures.
    const char* png = std::getenv("QT_TOPOGRAF_PNG");
    if (png) f->grab().save(QString(png) + "_entrada.png");
    f->cmdCalcular->click();
    EXPECT_TRUE(f->valAbrirDestino());
    EXPECT_TRUE(f->RichTextBox1->isVisible());
    EXPECT_FALSE(f->fraParametros->isVisible());
    // The destination holds the four arcs in place of the two lines.
    clDat d;
    DatINI r;
    r.ArchivoGrafico = destino;
    r.Firma = d.TextoTitulo();
    r.SoloConsulta = -1;
    clMath gm;
    d.Inicio(r, &gm, "");
    int arcos = 0;
    for (bool h = d.PrimerElto(); h; h = d.SiguienteElto()) arcos += d.LeeElto().Tipo() == 201;
    EXPECT_EQ(arcos, 4);
    if (png) f->grab().save(QString(png) + "_informe.png");
}

TEST(frmTpLog, DestinoRechazadoOCancelado) {
    Entorno e;
    Cruce c;
    // The origin itself is no new file; then the user gives up.
    e.avisos->EsperaGuardar(c.n.d->NombreArchivo());
    e.avisos->EsperaMensaje("  NO es un archivo NUEVO", vbCancel);
    auto f = e.Abre(&*c.n.d);
    EXPECT_FALSE(f->cmdCalcular->isEnabled());
    EXPECT_TRUE(f->lblArchivoDest->text().isEmpty());
    EXPECT_TRUE(f->SalirSinPreguntar);
}

// An origin with unsaved changes is refused: the copy would miss them.
TEST(frmTpLog, OrigenConCambiosSinGuardar) {
    Entorno e;
    Cruce c;
    c.n.Cuadrado(1, 20, 20);
    const std::string destino = e.datos / "destino.slv";
    e.avisos->EsperaGuardar(destino);
    e.avisos->EsperaMensaje("El archivo gráfico ORIGEN tiene cambios sin guardar.");
    auto f = e.Abre(&*c.n.d);
    EXPECT_FALSE(std::filesystem::exists(destino));
    EXPECT_FALSE(f->cmdCalcular->isEnabled());
}

// An origin with texts only (reference scale 199: millimetres proposed): the
// run ends with "ERR: No hay tramos", the destination copy is deleted and the
// inputs stay disabled.
TEST(frmTpLog, SinTramos) {
    Entorno e;
    DocNiveles n{1};
    n.Centro(1, 5, 5);
    n.d->FijaEscalaRef(199);
    n.d->GuardaSiModificado(false, false);
    const std::string destino = e.datos / "destino.slv";
    e.avisos->EsperaGuardar(destino);
    auto f = e.Abre(&*n.d);
    EXPECT_TRUE(f->optDec3->isChecked());
    ASSERT_TRUE(std::filesystem::exists(destino));
    f->chkAbrirDest->setChecked(true);
    f->cmdCalcular->click();
    EXPECT_NE(f->Text1->toPlainText().toStdString().find("ERR: No hay tramos"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(destino));
    EXPECT_FALSE(f->valAbrirDestino());
    EXPECT_FALSE(f->cmdCalcular->isEnabled());
    EXPECT_FALSE(f->fraParametros->isEnabled());
}
