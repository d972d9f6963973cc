// The area dialog driven as a user does: the origin (current document or a
// file on disk) and its checks, the run and its report view, printing,
// closing and the keys. Prompts are answered by the scripted double.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <memory>

#include "analysis/ventanas/frmSpf.h"
#include "core/base/Informes.h"
#include "platform/Ajustes.h"
#include "platform/qt/ImpresoraQt.h"
#include "tests/analysis/DocNiveles.h"
#include "tests/analysis/ventanas/EntornoCalculo.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/PaginaPdf.h"

namespace {

const std::string Titulo = "Cálculo de superficies";
const std::string Pregunta = "¿ Realmente desea salir de Cálculo de superficies ?";

// The settings point the graphic-files folder at a test folder.
struct Entorno : EntornoCalculo {
    Entorno() : EntornoCalculo("DatGraf") {}
    std::unique_ptr<frmSpf> Abre(clDat* actual, Impresora* impresora = nullptr) {
        return AbreDialogo<frmSpf>(actual, impresora);
    }
};

// A document with one parcel of level 1, saved.
struct UnaParcela {
    DocNiveles n{1};
    UnaParcela() {
        n.Cuadrado(1, 0, 0);
        n.Centro(1, 5, 5);
        n.d->GuardaSiModificado(false, false);
    }
};

std::string Texto(const QPlainTextEdit* t) { return t->toPlainText().toStdString(); }

bool Contiene(const std::string& texto, const std::string& parte) { return texto.find(parte) != std::string::npos; }

}  // namespace

TEST(frmSpf, SinDocumentoYCanceladoSeCierraSolo) {
    Entorno e;
    e.avisos->EsperaAbrir("");
    auto f = e.Abre(nullptr);
    EXPECT_TRUE(f->SalirSinPreguntar);
    EXPECT_TRUE(f->TimerSalir->isActive());
    EXPECT_EQ(f->TimerSalir->interval(), 500);
    EXPECT_FALSE(f->optArgActual->isEnabled());
    EXPECT_TRUE(f->optArgOtro->isChecked());
    QTRY_VERIFY_WITH_TIMEOUT(!f->isVisible(), 3000);
    EXPECT_FALSE(f->valAbrirDestino());
    // The file dialog's title, filter and folder.
    EXPECT_EQ(e.avisos->mostrados.front(), "Archivo Gráfico Selvatro para Cálculo de superficies|<abrir>");
}

TEST(frmSpf, ComprobacionesDelArchivoElegido) {
    Entorno e;
    UnaParcela p;
    // The dialog takes only an existing file: the one chosen here becomes a
    // folder before it is checked (someone else's work on a shared folder).
    const std::string carpeta = e.datos / "x.slv";
    std::ofstream(carpeta) << "x";
    const std::string truncado = e.datos / "truncado.slv";
    {
        std::ifstream ent(p.n.d.ruta, std::ios::binary);
        std::string bytes(std::istreambuf_iterator<char>(ent), {});
        std::ofstream(truncado, std::ios::binary) << bytes.substr(0, 100);
    }
    std::ofstream(e.datos / "otro.txt") << "x";
    std::ofstream(e.datos / ".slv") << "x";
    e.avisos->EsperaAbrir(carpeta)
        .Despues([&] {
            std::filesystem::remove(carpeta);
            std::filesystem::create_directory(carpeta);
        })
        .EsperaMensaje(carpeta + "  NO Existe.\r\nDebe seleccionar un Archivo Gráfico existente.", vbRetry)
        .EsperaAbrir(e.datos / "otro.txt")
        .EsperaMensaje("Extensión del nombre de archivo no válida", vbRetry)
        .EsperaAbrir(e.datos / ".slv")
        .EsperaMensaje("Nombre de archivo no válido", vbRetry)
        .EsperaAbrir(truncado)
        .EsperaMensaje("Archivo gráfico no válido: el archivo termina antes de tiempo (100 bytes; la cabecera "
                       "ocupa 2048).\r\n" +
                       truncado);
    auto f = e.Abre(nullptr);
    EXPECT_TRUE(e.avisos->Agotado());
    EXPECT_FALSE(f->cmdCalcular->isEnabled());
    EXPECT_TRUE(f->lblArchivo->text().isEmpty());
    EXPECT_TRUE(f->SalirSinPreguntar);
    // The Retry/Cancel box carries the exclamation icon and the caption.
    EXPECT_EQ(e.avisos->botonesMostrados[1], vbExclamation + vbRetryCancel);
    EXPECT_EQ(e.avisos->mostrados[1].substr(0, Titulo.size() + 1), Titulo + "|");

    // Cancel in the Retry box ends the choice.
    const std::string falta = e.datos / "falta.slv";
    std::ofstream(falta) << "x";
    e.avisos->EsperaAbrir(falta).Despues([&] { std::filesystem::remove(falta); }).EsperaMensaje("NO Existe.", vbCancel);
    QTest::mouseClick(f->optArgOtro, Qt::LeftButton);
    QTest::mouseClick(f->cmdArgExaminar, Qt::LeftButton);
    EXPECT_FALSE(f->cmdCalcular->isEnabled());
}

TEST(frmSpf, ActualSoloConsultaYDespuesEnDisco) {
    Entorno e;
    UnaParcela p;
    const std::string copia = p.n.d.CopiaArchivo();
    p.n.d->FijaSoloConsulta(true);
    e.avisos->EsperaMensaje("Archivo gráfico: " + p.n.d->NombreArchivo() +
                            "\r\nModo SOLO CONSULTA: No se puede calcular.");
    auto f = e.Abre(&*p.n.d);
    EXPECT_TRUE(f->optArgActual->isChecked());
    EXPECT_FALSE(f->cmdCalcular->isEnabled());
    EXPECT_TRUE(f->chkAbrirDest->isChecked());
    EXPECT_FALSE(f->chkAbrirDest->isEnabled());
    // Refused at load: the dialog would close itself half a second later;
    // no event runs here before the user's clicks.
    EXPECT_TRUE(f->TimerSalir->isActive());

    // "En disco" alone changes nothing; Examinar opens the copy.
    QTest::mouseClick(f->optArgOtro, Qt::LeftButton);
    EXPECT_FALSE(f->cmdCalcular->isEnabled());
    EXPECT_TRUE(f->chkAbrirDest->isEnabled());
    e.avisos->EsperaAbrir(copia);
    QTest::mouseClick(f->cmdArgExaminar, Qt::LeftButton);
    EXPECT_TRUE(f->cmdCalcular->isEnabled());
    EXPECT_FALSE(f->lblArchivo->text().isEmpty());
    EXPECT_EQ(f->valDestino(), copia);
    // Once an origin was refused the dialog closes without the question.
    f->close();
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(e.avisos->Agotado());
}

TEST(frmSpf, CalculaEnDiscoYMuestraElInforme) {
    Entorno e;
    UnaParcela p;
    const std::string copia = p.n.d.CopiaArchivo();
    e.avisos->EsperaAbrir(copia);
    auto f = e.Abre(nullptr);
    ASSERT_TRUE(f->cmdCalcular->isEnabled());
    f->chkAbrirDest->setChecked(true);
    QTest::mouseClick(f->cmdCalcular, Qt::LeftButton);
    EXPECT_FALSE(f->Calculando);
    EXPECT_EQ(f->cmdCalcular->text().toStdString(), "&Imprimir");
    EXPECT_TRUE(f->RichTextBox1->isVisible());
    EXPECT_FALSE(f->Text1->isVisible());
    EXPECT_FALSE(f->fraArchivoO->isVisible());
    EXPECT_FALSE(f->prgTBar->isVisible());
    EXPECT_FALSE(f->prgPBar->isVisible());
    EXPECT_TRUE(f->cmdSalir->isVisible());
    const std::string informe = f->RichTextBox1->toPlainText().toStdString();
    EXPECT_TRUE(Contiene(informe, "CALCULO DE SUPERFICIES"));
    EXPECT_TRUE(Contiene(informe, "Niveles:  1  "));
    EXPECT_TRUE(Contiene(informe, "**  NIVEL 1  (1 de 1)"));
    EXPECT_TRUE(Contiene(informe, "Final."));
    // The report box grows with the dialog, which can now be maximised; its
    // buttons keep to the bottom right corner and it never shrinks below its design.
    EXPECT_TRUE(f->windowFlags() & Qt::WindowMaximizeButtonHint);
    const QSize diseño = f->size();
    const QSize caja = f->RichTextBox1->size();
    const int margen = diseño.width() - f->cmdSalir->geometry().right();
    f->resize(diseño + QSize(300, 200));
    EXPECT_EQ(f->size(), diseño + QSize(300, 200));
    EXPECT_EQ(f->RichTextBox1->size(), caja + QSize(300, 200));
    EXPECT_EQ(f->width() - f->cmdSalir->geometry().right(), margen);
    EXPECT_LT(f->cmdSalir->geometry().bottom(), f->height());
    EXPECT_GT(f->cmdSalir->y(), f->RichTextBox1->geometry().bottom());
    f->resize(diseño - QSize(100, 100));
    EXPECT_EQ(f->size(), diseño);
    EXPECT_EQ(f->windowTitle().toStdString(), Titulo);
    EXPECT_TRUE(f->valAbrirDestino());
    EXPECT_EQ(f->valDestino(), copia);
    // The dialog closes without the question and deletes its report file.
    f->close();
    EXPECT_FALSE(f->isVisible());
    f.reset();
    // The results went into the file on disk.
    clDat d;
    clMath g;
    DatINI r = prueba_documento::Apertura(copia);
    d.Inicio(r, &g, "");
    EXPECT_TRUE(d.HaySuperficies());
}

// A report file past the box's limit is not shown as an empty box: the box
// says so and names the file, where the whole report is.
TEST(frmSpf, InformeDemasiadoLargoParaLaCaja) {
    struct Dialogo : frmSpf {
        using frmCalculo::RutaInforme;
    };
    Entorno e;
    UnaParcela p;
    auto f = e.AbreDialogo<Dialogo>(&*p.n.d);
    const std::string ruta = e.datos / "informe.TMP";
    std::ofstream(ruta) << "CALCULO DE SUPERFICIES\r\n";
    std::filesystem::resize_file(ruta, MaxArchivoInforme + 1);
    f->RutaInforme = ruta;
    f->MostrarInforme();
    EXPECT_TRUE(f->RichTextBox1->isVisible());
    EXPECT_EQ(f->RichTextBox1->toPlainText().toStdString(),
              "El informe ocupa más de 64 MB y no se muestra aquí; está completo en el archivo " + ruta);
}

TEST(frmSpf, SinElementosVuelvenLosBotones) {
    Entorno e;
    // Every centroid of level 0.
    DocNiveles n{0, 2};
    n.Cuadrado(2, 0, 0);
    n.Centro(0, 5, 5);
    n.d->GuardaSiModificado(false, false);
    const std::string antes = [&] {
        std::ifstream ent(n.d.ruta, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(ent), {});
    }();
    e.avisos->EsperaMensaje("ERR: No se encontraron elementos para el cálculo de superficies.");
    auto f = e.Abre(&*n.d);
    QTest::mouseClick(f->cmdCalcular, Qt::LeftButton);
    EXPECT_TRUE(e.avisos->Agotado());
    EXPECT_TRUE(f->cmdCalcular->isEnabled());
    EXPECT_TRUE(f->cmdCalcular->isVisible());
    EXPECT_EQ(f->cmdCalcular->text().toStdString(), "&Calcular");
    EXPECT_TRUE(f->fraArchivoO->isEnabled());
    EXPECT_FALSE(f->valAbrirDestino());
    EXPECT_TRUE(Contiene(Texto(f->Text1), "ERR: No se encontraron elementos"));
    EXPECT_FALSE(n.d->Modificado());
    const std::string despues = [&] {
        std::ifstream ent(n.d.ruta, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(ent), {});
    }();
    EXPECT_EQ(antes, despues);
    // Still in the input view: closing asks.
    e.avisos->EsperaMensaje(Pregunta, vbYes);
    f->close();
    EXPECT_FALSE(f->isVisible());
}

TEST(frmSpf, GuardadoFallidoNoEsExito) {
    Entorno e;
    UnaParcela p;
    std::filesystem::remove(p.n.d.ruta);
    std::filesystem::create_directory(p.n.d.ruta);
    e.avisos->EsperaMensaje("Error");
    auto f = e.Abre(&*p.n.d);
    f->chkAbrirDest->setChecked(true);
    QTest::mouseClick(f->cmdCalcular, Qt::LeftButton);
    EXPECT_TRUE(e.avisos->Agotado());
    EXPECT_EQ(e.avisos->botonesMostrados.back(), vbCritical);
    EXPECT_FALSE(f->valAbrirDestino());
    EXPECT_EQ(f->cmdCalcular->text().toStdString(), "&Calcular");
    EXPECT_TRUE(f->cmdCalcular->isEnabled());
    EXPECT_TRUE(Contiene(Texto(f->Text1), "ERR: Error"));
    e.avisos->EsperaMensaje(Pregunta, vbYes);
    f->close();
}

TEST(frmSpf, CerrarPreguntaYNoDuranteElCalculo) {
    Entorno e;
    UnaParcela p;
    auto f = e.Abre(&*p.n.d);
    // No keeps the dialog.
    e.avisos->EsperaMensaje(Pregunta, vbNo);
    QTest::mouseClick(f->cmdSalir, Qt::LeftButton);
    EXPECT_TRUE(f->isVisible());
    // While calculating: a beep, no question, no close; a second Calcular beeps.
    f->Calculando = true;
    f->close();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(e.avisos->pitidos, 1);
    QTest::mouseClick(f->cmdCalcular, Qt::LeftButton);
    EXPECT_EQ(e.avisos->pitidos, 2);
    f->Calculando = false;
    // Escape does nothing; Enter moves to the next control.
    f->activateWindow();
    f->cmdCalcular->setFocus();
    QTest::keyClick(f->cmdCalcular, Qt::Key_Escape);
    EXPECT_TRUE(f->isVisible());
    QTest::keyClick(f->cmdCalcular, Qt::Key_Return);
    EXPECT_FALSE(f->cmdCalcular->hasFocus());
    EXPECT_FALSE(f->Calculando);
    e.avisos->EsperaMensaje(Pregunta, vbYes);
    f->close();
    EXPECT_FALSE(f->isVisible());
}

TEST(frmSpf, ImprimeElInforme) {
    Entorno e;
    UnaParcela p;
    const std::string pdf = e.datos / "informe.pdf";
    auto impresora = std::make_unique<ImpresoraQt>(pdf);
    auto f = e.Abre(&*p.n.d, impresora.get());
    QTest::mouseClick(f->cmdCalcular, Qt::LeftButton);
    ASSERT_EQ(f->cmdCalcular->text().toStdString(), "&Imprimir");
    // Cancel prints nothing.
    e.avisos->EsperaMensaje("Prepare la impresora.", vbCancel);
    QTest::mouseClick(f->cmdCalcular, Qt::LeftButton);
    EXPECT_FALSE(std::filesystem::exists(pdf));
    // A selected part alone is printed.
    QTextCursor c = f->RichTextBox1->document()->find("CALCULO DE SUPERFICIES");
    f->RichTextBox1->setTextCursor(c);
    e.avisos->EsperaMensaje("Prepare la impresora.", vbOK);
    QTest::mouseClick(f->cmdCalcular, Qt::LeftButton);
    EXPECT_EQ(e.avisos->botonesMostrados.back(), vbOKCancel);
    impresora.reset();
    const std::string texto = pdf::Texto(pdf);
    EXPECT_TRUE(Contiene(texto, "CALCULO DE SUPERFICIES"));
    EXPECT_FALSE(Contiene(texto, "Final."));
}

TEST(frmSpf, BarrasYTexto) {
    Entorno e;
    UnaParcela p;
    auto f = e.Abre(&*p.n.d);
    f->FijaTBarPaso(0);
    f->TBarInicio("", 1, 5);
    EXPECT_FALSE(f->cmdCalcular->isVisible());
    EXPECT_FALSE(f->cmdSalir->isVisible());
    f->PBarInicio("Lectura nivel 1", 0, 10);
    EXPECT_EQ(f->lblPbar->text().toStdString(), "Lectura nivel 1");
    EXPECT_TRUE(f->prgPBar->isVisible());
    f->PBarValor(5);
    EXPECT_EQ(f->prgPBar->value(), 500);
    f->PBarFinal();
    EXPECT_FALSE(f->prgPBar->isVisible());
    EXPECT_TRUE(f->lblPbar->text().isEmpty());
    EXPECT_EQ(f->prgTBar->value(), 250);
    f->TBarFinal();
    EXPECT_TRUE(f->cmdCalcular->isVisible());
    EXPECT_FALSE(f->prgTBar->isVisible());

    f->TextNuevo("uno");
    f->TextAñadir(std::string(24999, 'x'));
    f->TextAñadir("fin");
    // The last 20000 characters (19998 "x" and CR LF), then the line; the
    // box shows each CR LF as one line end.
    const std::string t = Texto(f->Text1);
    EXPECT_EQ(t, std::string(19998, 'x') + "\nfin\n");
    f->TextLimpiar();
    EXPECT_TRUE(Texto(f->Text1).empty());
    e.avisos->EsperaMensaje(Pregunta, vbYes);
    f->close();
}
