// The attribute report window's frame driven as a user does: its load, the
// tab change that empties every tab, the keys, print and save of the report
// of the current tab, the close refused while a tab works, and its events.
#include "reports/ventanas/frmInfoAtrs.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "comunes/ventanas/VentanaHerramienta.h"
#include "core/base/RegistroVentanas.h"
#include "platform/Ajustes.h"
#include "reports/ventanas/RegistroInformes.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/ImpresoraGrabadora.h"
#include "tests/support/Pruebas.h"
#include "tests/support/SistemaVentanas.h"

namespace fs = std::filesystem;

namespace {

const std::string Familia = "Selvatro Cartografía Catastral";

// Reads the whole file in binary mode, so the "\r\n" line ends a saved report holds reach the
// comparison byte for byte.
std::string Lee(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Shows the window and makes it the active one, then runs a few event passes so queued show and
// focus events settle before any focus check.
void Muestra(frmInfoAtrs& v) {
    v.show();
    v.activateWindow();
    QApplication::setActiveWindow(&v);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Clicks the centre of the tab's rectangle on the tab bar, so the change goes through the window's
// handling of a user click rather than through setCurrentIndex.
void PulsaFicha(frmInfoAtrs& v, int i) {
    QTabBar* barra = v.SSTab1->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
}

// Types a key where the focus is, as the keyboard does.
void Tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QWidget* foco = QApplication::focusWidget();
    // ASSERT_TRUE in this void helper returns only from the helper; the calling test goes on.
    ASSERT_TRUE(foco);
    QTest::keyClick(foco, k, m);
}

// Members are built in declaration order, so the tab, the folder, the message script and the
// recording printer exist before v, which takes &imp. They are destroyed in reverse order, so v
// goes first.
class FrmInfoAtrs : public ::testing::Test {
protected:
    FrmInfoAtrs() { v.valCopyRight(Familia); }
    TabDeEscritorio tab;
    CarpetaPrueba c;
    GuionAvisos g;
    ImpresoraGrabadora imp;
    frmInfoAtrs v{nullptr, &imp};
};

}  // namespace

TEST_F(FrmInfoAtrs, CargaConSusFichasYLaCarpetaDeInformes) {
    ajustes().Guarda("Selvatro", "Instal", "DatFmt", c.Ruta());
    Muestra(v);
    EXPECT_EQ(v.windowTitle(), "Quimbrel - Informe de Atributos");
    EXPECT_EQ(v.lblCopyRight->text(), "Selvatro");
    const char* captions[] = {"Info. Reg. Archivo &FICC-DGC", "&Informe de Atributos", "Info. de &Coincidencias",
                              "Bl&oquear Archivo"};
    ASSERT_EQ(v.SSTab1->count(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(v.SSTab1->tabText(i).toStdString(), captions[i]);
    EXPECT_EQ(v.SSTab1->currentIndex(), 0);
    // The third tab exists but is hidden, so the keyboard walk below skips it.
    EXPECT_FALSE(v.SSTab1->isTabVisible(2));
    EXPECT_EQ(v.CarpetaInformes, c.Ruta() + "/");
    EXPECT_FALSE(v.cmdGuardar->isEnabled());
    EXPECT_FALSE(v.cmdImprimir->isEnabled());
    EXPECT_EQ(v.cmdSalir->text(), "&Salir");
    EXPECT_EQ(QApplication::focusWidget(), v.cmdSalir);
    // Passes if the report box uses either Arial or a bold font.
    EXPECT_EQ(v.RTextBoxIA->font().family().toStdString() == "Arial" || v.RTextBoxIA->font().bold(), true);
    // With the setting removed, a second window falls back to the program folder plus "/DatFmt/".
    ajustes().Borra("Selvatro", "Instal", "DatFmt");
    frmInfoAtrs otra;
    otra.valCopyRight(Familia);
    Muestra(otra);
    EXPECT_EQ(otra.CarpetaInformes, sistema().CarpetaPrograma() + "/DatFmt/");
}

TEST_F(FrmInfoAtrs, CambiarDeFichaVaciaTodosLosInformes) {
    Muestra(v);
    // Fills three boxes with whole lines and leaves "pendiente" unflushed in the IA buffer
    // (false). It also shows the progress bar, so every kind of tab content is present before a
    // change.
    auto llena = [&] {
        v.AgregaTextoVR("vr\r\n", true);
        v.AgregaTextoIA("ia\r\n", true);
        v.AgregaTextoBA("ba\r\n", true);
        v.AgregaTextoIA("pendiente", false);
        v.AvanzaBarra(0, 0, 10);
    };
    llena();
    // The "\r\n" given to the box reads back as a plain "\n".
    EXPECT_EQ(v.RTextBoxVR->toPlainText(), "vr\n");
    EXPECT_TRUE(v.cmdGuardar->isEnabled());
    EXPECT_TRUE(v.cmdImprimir->isEnabled());
    EXPECT_TRUE(v.prgBarInf->isVisible());
    // The tab already shown changes nothing.
    PulsaFicha(v, 0);
    EXPECT_EQ(v.RTextBoxIA->toPlainText(), "ia\n");
    PulsaFicha(v, 1);
    EXPECT_EQ(v.FichaActual, 1);
    for (QTextEdit* t : {v.RTextBoxVR, v.RTextBoxIA, v.RTextBoxIC, v.RTextBoxBA}) EXPECT_TRUE(t->toPlainText().isEmpty());
    EXPECT_FALSE(v.cmdGuardar->isEnabled());
    EXPECT_FALSE(v.cmdImprimir->isEnabled());
    EXPECT_FALSE(v.prgBarInf->isVisible());
    // What waited in a buffer went too.
    v.AgregaTextoIA("", true);
    EXPECT_TRUE(v.RTextBoxIA->toPlainText().isEmpty());

    // Ctrl+Tab visits the visible tabs, each change emptying them all.
    struct Paso {
        int ficha;
    };
    // Starting on tab 1, Ctrl+Tab goes to 3 (the hidden 2 is skipped), wraps to 0, then 1, then 3
    // again. Each step refills first, so each step must empty the boxes again.
    for (int esperada : {3, 0, 1, 3}) {
        llena();
        // The focus goes to the report box because Tecla sends the key to whatever widget holds
        // the focus.
        v.RTextBoxIA->setFocus();
        Tecla(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(v.FichaActual, esperada);
        EXPECT_EQ(v.SSTab1->currentIndex(), esperada);
        EXPECT_TRUE(v.RTextBoxVR->toPlainText().isEmpty());
        EXPECT_TRUE(v.RTextBoxBA->toPlainText().isEmpty());
    }
}

TEST_F(FrmInfoAtrs, TeclasDelMarco) {
    Muestra(v);
    PulsaFicha(v, 1);
    // Escape never closes the window; Enter moves on and is dropped.
    v.cmdGuardar->setEnabled(true);
    v.cmdGuardar->setFocus();
    Tecla(Qt::Key_Escape);
    EXPECT_TRUE(v.isVisible());
    Tecla(Qt::Key_Return);
    // Return moves the focus to the next enabled button: Imprimir if it is enabled, otherwise
    // Salir.
    EXPECT_EQ(QApplication::focusWidget(), v.cmdImprimir->isEnabled() ? v.cmdImprimir : v.cmdSalir);
    Tecla(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), v.cmdGuardar) << QApplication::focusWidget()->objectName().toStdString();
    Tecla(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), v.cmdSalir);
    Tecla(Qt::Key_F3);
    EXPECT_NE(QApplication::focusWidget(), v.cmdSalir);
    // Enter in the report box is its own: a line end, the focus moving on.
    v.RTextBoxIA->setFocus();
    Tecla(Qt::Key_Return);
    // In the report box Return inserts a line end, and no message is shown for it.
    EXPECT_EQ(v.RTextBoxIA->toPlainText(), "\n");
    EXPECT_TRUE(g->mostrados.empty());
}

TEST_F(FrmInfoAtrs, ImprimeLaSeleccionOTodo) {
    Muestra(v);
    v.AgregaTextoVR("primera\r\nsegunda\r\n", true);
    // Cancelled in the printer dialog: nothing.
    QTest::mouseClick(v.cmdImprimir, Qt::LeftButton);
    // The dialog is refused by default, so one configuration is counted and nothing is sent.
    EXPECT_EQ(imp.configuraciones, 1);
    EXPECT_EQ(imp.documentosEnviados, 0);
    imp.configuracionAceptada = true;
    QTest::mouseClick(v.cmdImprimir, Qt::LeftButton);
    ASSERT_EQ(imp.documentosEnviados, 1);
    // TomaTextos gives each printed line followed by "|".
    EXPECT_EQ(imp.TomaTextos(), "primera|segunda|");
    QTextCursor cur = v.RTextBoxVR->textCursor();
    // "primera" plus its paragraph break fills positions 0 to 7, so selecting 8 to 15 takes just
    // the seven letters of "segunda".
    cur.setPosition(8);
    cur.setPosition(15, QTextCursor::KeepAnchor);
    v.RTextBoxVR->setTextCursor(cur);
    QTest::mouseClick(v.cmdImprimir, Qt::LeftButton);
    EXPECT_EQ(imp.TomaTextos(), "segunda|");
    // A printer that fails.
    imp.envioFalla = true;
    // The message is expected as title "|" text, ending in " (Imprimir)".
    g->EsperaMensaje("Error 482: ");
    QTest::mouseClick(v.cmdImprimir, Qt::LeftButton);
    ASSERT_FALSE(g->mostrados.empty());
    EXPECT_TRUE(g->mostrados.back().starts_with("Quimbrel|Error 482: "));
    EXPECT_TRUE(g->mostrados.back().ends_with(" (Imprimir)"));
}

TEST_F(FrmInfoAtrs, GuardaSinSeleccionComoTextoORtf) {
    ajustes().Guarda("Selvatro", "Instal", "DatFmt", c.Ruta());
    Muestra(v);
    v.AgregaTextoVR("línea uno\r\nlínea dos\r\n", true);
    // A name with no extension is saved as .txt; the next save, named ".rtf", writes RTF.
    g->EsperaGuardar("informe");
    QTest::mouseClick(v.cmdGuardar, Qt::LeftButton);
    EXPECT_EQ(Lee(c / "informe.txt"), "l\xednea uno\r\nl\xednea dos\r\n");
    g->EsperaGuardar("informe.rtf");
    QTest::mouseClick(v.cmdGuardar, Qt::LeftButton);
    EXPECT_TRUE(Lee(c / "informe.rtf").starts_with("{\\rtf1"));
    // With a selection the button does nothing.
    QTextCursor cur = v.RTextBoxVR->textCursor();
    cur.setPosition(0);
    cur.setPosition(3, QTextCursor::KeepAnchor);
    v.RTextBoxVR->setTextCursor(cur);
    // No save is scripted here; with text selected the click must open no dialog at all.
    QTest::mouseClick(v.cmdGuardar, Qt::LeftButton);
    // A write that fails: a folder through a regular file.
    cur.clearSelection();
    v.RTextBoxVR->setTextCursor(cur);
    // A regular file named "archivo" makes any path through it unwritable. The save then reports
    // Error 75 and writes nothing.
    std::ofstream(c / "archivo") << "x";
    g->EsperaGuardar(c / "archivo/informe.txt").EsperaMensaje("(Guardar)");
    QTest::mouseClick(v.cmdGuardar, Qt::LeftButton);
    EXPECT_TRUE(g->mostrados.back().starts_with("Quimbrel|Error 75: ")) << g->mostrados.back();
    EXPECT_FALSE(fs::exists(c / "archivo/informe.txt"));
    ajustes().Borra("Selvatro", "Instal", "DatFmt");
}

TEST_F(FrmInfoAtrs, EnLaFichaDeBloqueoNoSeImprimeNiGuarda) {
    Muestra(v);
    v.AgregaTextoVR("vr\r\n", true);
    PulsaFicha(v, 3);
    v.AgregaTextoBA("ba\r\n", true);
    // On the lock tab both buttons stay disabled even with text in the box.
    EXPECT_FALSE(v.cmdGuardar->isEnabled());
    EXPECT_FALSE(v.cmdImprimir->isEnabled());
    // Called anyway, they do nothing.
    imp.configuracionAceptada = true;
    v.cmdImprimir_Click();
    v.cmdGuardar_Click();
    // Calling the handlers directly still reaches no printer dialog.
    EXPECT_EQ(imp.configuraciones, 0);
}

TEST_F(FrmInfoAtrs, NoSeCierraMientrasTrabajaUnaFicha) {
    Muestra(v);
    int finales = 0;
    v.AlFinal = [&] { ++finales; };
    // Each busy flag is set on its own, then restored before the next. Any one of them alone
    // refuses the close silently and without raising AlFinal.
    for (bool* libre : {&v.LibreVR, &v.LibreIA, &v.LibreIC, &v.LibreBA}) {
        *libre = false;
        QTest::mouseClick(v.cmdSalir, Qt::LeftButton);
        EXPECT_TRUE(v.isVisible());
        EXPECT_EQ(finales, 0);
        *libre = true;
    }
    EXPECT_TRUE(g->mostrados.empty());
    // With every flag free the close goes through and AlFinal fires exactly once.
    QTest::mouseClick(v.cmdSalir, Qt::LeftButton);
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(finales, 1);
}

TEST_F(FrmInfoAtrs, ArchivosDelQueLaAbre) {
    std::vector<std::string> pedidos;
    // The callback gets the path by reference, records what it was given and writes its answer
    // back.
    v.AlArchivoCSP = [&](std::string& r) {
        pedidos.push_back("CSP:" + r);
        r = "/tmp/centroides.csp";
    };
    // Without a file of its own from the opener, nothing is asked.
    EXPECT_EQ(v.ArchivoCSP(), "");
    EXPECT_TRUE(pedidos.empty());
    v.valHayArchivoExterior(true);
    EXPECT_EQ(v.ArchivoCSP(), "/tmp/centroides.csp");
    // Once enabled, the callback is asked with an empty string.
    EXPECT_EQ(pedidos, std::vector<std::string>{"CSP:"});
    // Unanswered, the path stays empty.
    EXPECT_EQ(v.ArchivoTRM(), "");
}

// The window as the registry makes it: modeless, its Final and events
// passed on, and gone with its adapter.
TEST_F(FrmInfoAtrs, RegistradaComoHerramienta) {
    auto previa = Ventanas::Registra(Ventanas::frmInfoAtrs, {});
    RegistraVentanasInformes(&imp);
    {
        std::unique_ptr<VentanaHerramienta> h = Ventanas::Crea(Ventanas::frmInfoAtrs, nullptr);
        ASSERT_TRUE(h);
        QPointer<QWidget> w = h->Ventana();
        int finales = 0;
        h->AlFinal = [&] { ++finales; };
        h->ArchivoTRM = [](std::string& r) { r = "tramos.trm"; };
        h->valCopyRight(Familia);
        h->valHayArchivoExterior(true);
        h->MuestraNoModal();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->windowTitle(), "Quimbrel - Informe de Atributos");
        // The TRM callback set on the adapter reaches the window; CSP, never set, stays empty.
        EXPECT_EQ(static_cast<frmInfoAtrs*>(w.data())->ArchivoTRM(), "tramos.trm");
        EXPECT_EQ(static_cast<frmInfoAtrs*>(w.data())->ArchivoCSP(), "");
        w->close();
        EXPECT_EQ(finales, 1);
        h.reset();
        // The widget's deletion is posted rather than immediate, so deferred deletes are flushed
        // before checking that it is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(w);
    }
    Ventanas::Registra(Ventanas::frmInfoAtrs, std::move(previa));
}
