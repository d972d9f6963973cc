// The FICC viewer's tab driven as a user does: opening a file through the
// dialog, the search kinds and the box's keys, the search by keys and by the
// button, its messages and the selection of what was found.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/base/defGeneral.h"
#include "platform/Ajustes.h"
#include "reports/ventanas/frmInfoAtrs.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/Pruebas.h"
#include "tests/support/SistemaVentanas.h"

namespace {

// Fifty-one '>' characters, the rule that opens and closes the summary block expected in the
// viewer's box.
const std::string M51(51, '>');

// Builds an 80-column record of blanks and writes each text at its 1-based column. For example,
// {63, "31"} replaces the characters at indexes 62 and 63.
std::string Registro(std::initializer_list<std::pair<int, std::string>> campos) {
    std::string r(80, ' ');
    for (const auto& [col, t] : campos) r.replace(static_cast<std::size_t>(col - 1), t.size(), t);
    return r;
}

// The header record. Its columns 63 and 75 carry what the expected block later shows as "Huso :
// 31" and "Nº Elementos: 2".
const std::string Cab = Registro({{1, "PUP1 "}, {63, "31"}, {75, "000002"}});
const std::string Unidad = Registro({{1, "/ABC1234"}});
// Element records whose first six characters appear as the code (000101) and whose column 65
// appears as "Atributo símbolo".
const std::string P1 = Registro({{1, "000101000001"}, {65, "PUNTO"}});
const std::string P2 = Registro({{1, "000102000002"}, {65, "otro punto"}});

// The block the viewer writes on opening puntos.p. The blanks after "Ger.:" and "Mun.:" stand for
// header fields the records leave empty.
const std::string Bloque = M51 +
                           "\nFICC-DGC-CLASICO URBANA   Ger.: " + std::string(3, ' ') + "   Mun.: " + std::string(31, ' ') +
                           "\n"
                           "Empresa:           Fecha:   /  /      Nº Elementos: 2\n"
                           "Escala: 1000    Huso : 31    Archivo: PUNTOS\n" +
                           M51 + "\n";

// Members are built in declaration order, so the desktop tab, folder and message script exist
// before the window. They are destroyed in reverse, so the window goes first.
class VR : public ::testing::Test {
protected:
    VR() {
        // Points the data folder setting at the test folder. The open dialog's starting folder is
        // expected to be this path plus "/".
        ajustes().Guarda("Selvatro", "Instal", "DatFmt", c.Ruta());
        // Binary mode keeps the "\r\n" endings byte for byte. The file holds the header, a unit
        // line and two elements, which are records 1 to 4.
        std::ofstream(c / "puntos.p", std::ios::binary) << Cab + "\r\n" + Unidad + "\r\n" + P1 + "\r\n" + P2 + "\r\n";
        std::ofstream(c / "atributos.a", std::ios::binary) << Registro({{1, "AUP1 "}}) + "\r\n";
        v.valCopyRight("Selvatro");
        v.show();
        v.activateWindow();
        // An active window with its events processed lets focusWidget return the window's
        // controls, which Tecla and Teclea rely on.
        QApplication::setActiveWindow(&v);
        QApplication::processEvents();
    }
    // Removes the setting so later tests do not start from this folder.
    ~VR() override { ajustes().Borra("Selvatro", "Instal", "DatFmt"); }
    std::string Caja() const { return v.RTextBoxVR->toPlainText().toStdString(); }
    std::string Seleccion() const { return v.RTextBoxVR->textCursor().selectedText().toStdString(); }
    // The dialog's answer is queued before the click, because the dialog is asked for during the
    // click.
    void Abre(const std::string& nombre) {
        g->EsperaAbrir(c / nombre);
        QTest::mouseClick(v.cmdAbrirVR, Qt::LeftButton);
    }
    // Keys go to whatever has the focus. Tests move the focus first to send keys elsewhere.
    void Tecla(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }
    void Teclea(const char* t) { QTest::keyClicks(QApplication::focusWidget(), t); }
    // Idle means all four tabs are enabled, LibreVR is set and the exit, open and search buttons
    // are enabled. It is checked after both successful and failing searches.
    bool Ociosa() const {
        for (int i = 0; i < 4; ++i)
            if (!v.SSTab1->isTabEnabled(i)) return false;
        return v.LibreVR && v.cmdSalir->isEnabled() && v.cmdAbrirVR->isEnabled() && v.cmdBuscarRegVR->isEnabled();
    }
    TabDeEscritorio tab;
    CarpetaPrueba c;
    GuionAvisos g;
    frmInfoAtrs v;
};

}  // namespace

TEST_F(VR, AbrirConSuDialogoYSusMensajes) {
    EXPECT_FALSE(v.frmTipoBsq->isEnabled());
    // Cancelled, then Cancel: nothing open, nothing shown.
    g->EsperaAbrir("").EsperaMensaje("No se ha especificado ningún archivo", vbCancel);
    // First round: an empty path, then Cancel on the warning. The dialog's title, filter, default
    // extension and folder are checked from this call.
    QTest::mouseClick(v.cmdAbrirVR, Qt::LeftButton);
    EXPECT_EQ(g->ultimoAbrir.titulo, "Abrir Archivo FICC-DGC");
    EXPECT_EQ(g->ultimoAbrir.filtro, " Archivos FICC-DGC (*.*)|*.*");
    EXPECT_EQ(g->ultimoAbrir.extensionDefecto, "t");
    EXPECT_EQ(g->ultimoAbrir.carpetaInicial, c.Ruta() + "/");
    // The warning offers retry and cancel with the critical icon, which is how Retry can reopen
    // the dialog below.
    EXPECT_EQ(g->botonesMostrados.back(), vbRetryCancel + vbCritical);
    EXPECT_EQ(v.lblArchivoVR->text(), "");
    EXPECT_FALSE(v.frmTipoBsq->isEnabled());
    // Retry shows the dialog again.
    g->EsperaAbrir("").EsperaMensaje("No se ha especificado", vbRetry).EsperaAbrir(c / "puntos.p");
    QTest::mouseClick(v.cmdAbrirVR, Qt::LeftButton);
    EXPECT_EQ(v.lblArchivoVR->text().toStdString(), defGeneral::AbreviaTexto(c / "puntos.p", 50));
    EXPECT_EQ(Caja(), Bloque + "\n");
    EXPECT_TRUE(v.frmTipoBsq->isEnabled());
    EXPECT_FALSE(v.txtBusquedaRegVR->isEnabled());
    EXPECT_FALSE(v.cmdBuscarRegVR->isEnabled());
    // Opening a file enables the search kinds but leaves none chosen, so the box and the search
    // button stay disabled.
    EXPECT_FALSE(v.optBsqRegistroVR->isChecked() || v.optBsqSecuencialVR->isChecked() || v.optBsqCadenaVR->isChecked());
    // A long path is shortened to 15 characters, "...." and the last 32.
    const std::string largo = c / "una carpeta de nombre bastante largo.p";
    std::ofstream(largo, std::ios::binary) << Cab + "\r\n";
    g->EsperaAbrir(largo);
    QTest::mouseClick(v.cmdAbrirVR, Qt::LeftButton);
    const std::string etiqueta = v.lblArchivoVR->text().toStdString();
    // 51 = 15 leading characters + 4 dots + the last 32 characters of the path.
    EXPECT_EQ(etiqueta.size(), 51u);
    EXPECT_EQ(etiqueta.substr(15, 4), "....");
    EXPECT_TRUE(largo.ends_with(etiqueta.substr(19)));
    // The format refused, titled with the window's caption.
    std::ofstream(c / "otro.p", std::ios::binary) << Registro({{1, "QUP1"}}) + "\r\n";
    g->EsperaAbrir(c / "otro.p").EsperaMensaje("Archivo seleccionado no contiene formato oficial.");
    QTest::mouseClick(v.cmdAbrirVR, Qt::LeftButton);
    // The script records each message as "title|text".
    EXPECT_EQ(g->mostrados.back(), "Quimbrel - Informe de Atributos|Archivo seleccionado no contiene formato oficial.");
    EXPECT_EQ(v.lblArchivoVR->text(), "");
    EXPECT_EQ(Caja(), "");
    EXPECT_FALSE(v.frmTipoBsq->isEnabled());
}

TEST_F(VR, BuscarPorNumeroDeRegistroConTeclas) {
    Abre("puntos.p");
    QTest::mouseClick(v.optBsqRegistroVR, Qt::LeftButton);
    // Choosing the record kind puts a right-aligned "0" in the box and gives it the focus.
    EXPECT_EQ(v.txtBusquedaRegVR->text(), "0");
    EXPECT_EQ(v.txtBusquedaRegVR->alignment() & Qt::AlignRight, Qt::AlignRight);
    EXPECT_EQ(QApplication::focusWidget(), v.txtBusquedaRegVR);
    // Letters beep and go nowhere.
    v.txtBusquedaRegVR->clear();
    // The letter is refused with one beep, so only the digit stays.
    Teclea("3a");
    EXPECT_EQ(v.txtBusquedaRegVR->text(), "3");
    EXPECT_EQ(g->pitidos, 1);
    Tecla(Qt::Key_Return);
    // Record 3 is P1, counting the header as 1 and the unit line as 2. The unit line fills in
    // "Plano:ABC1234".
    EXPECT_EQ(Caja(), Bloque + "Unidad de captura: Plano:ABC1234   \nRegistro: " + P1 +
                          "\n>>>>>CAMPOS<<<<<\nCódigo: 000101     Huso:   \n"
                          "Coordenada X:           Coordenada Y:            Coordenada Z:        \n"
                          "Altura símbolo:    \nOrientación símbolo:     \nAtributo símbolo: PUNTO           \n");
    // A record number selects nothing; the box's text is selected again.
    EXPECT_EQ(Seleccion(), "");
    EXPECT_EQ(v.txtBusquedaRegVR->selectedText(), "3");
    EXPECT_TRUE(Ociosa());
    EXPECT_TRUE(v.cmdGuardar->isEnabled());
    // F3 from another control; the header as record 1.
    v.txtBusquedaRegVR->setText("1");
    v.cmdAbrirVR->setFocus();
    Tecla(Qt::Key_F3);
    // Record 1 is shown as the header under "Cabecera:", followed by an empty line.
    EXPECT_EQ(Caja(), Bloque + "Cabecera: " + Cab + "\n\n");
    // Past the end: the message with the window's caption, the block alone.
    v.txtBusquedaRegVR->setText("9");
    // 9 is past the four records, so a warning with the exclamation icon is shown and only the
    // block is left.
    g->EsperaMensaje("Registro no encontrado.");
    QTest::mouseClick(v.cmdBuscarRegVR, Qt::LeftButton);
    EXPECT_EQ(g->mostrados.back(), "Quimbrel - Informe de Atributos|Registro no encontrado.");
    EXPECT_EQ(g->botonesMostrados.back(), vbExclamation);
    EXPECT_EQ(Caja(), Bloque + "\n");
    // 0 reads nothing and leaves the display.
    v.txtBusquedaRegVR->setText("0");
    QTest::mouseClick(v.cmdBuscarRegVR, Qt::LeftButton);
    EXPECT_EQ(Caja(), Bloque + "\n");
    // Eleven figures overflow; the window is idle again.
    v.txtBusquedaRegVR->setText("12345678901");
    g->EsperaMensaje("Error 6: ");
    QTest::mouseClick(v.cmdBuscarRegVR, Qt::LeftButton);
    EXPECT_TRUE(g->mostrados.back().ends_with(" (Buscar Registro)"));
    EXPECT_EQ(g->botonesMostrados.back(), vbCritical);
    EXPECT_TRUE(Ociosa());
}

TEST_F(VR, BuscarTextoYNumeroDeElementoSeleccionaLoHallado) {
    Abre("puntos.p");
    QTest::mouseClick(v.optBsqCadenaVR, Qt::LeftButton);
    EXPECT_EQ(v.txtBusquedaRegVR->text(), "");
    Teclea("otro");
    // Typed text is turned to capitals in the box.
    EXPECT_EQ(v.txtBusquedaRegVR->text(), "OTRO");
    v.txtBusquedaRegVR->setText("otro punto");
    Tecla(Qt::Key_Return);
    EXPECT_EQ(Seleccion(), "otro punto");
    const int registro = static_cast<int>(v.RTextBoxVR->toPlainText().indexOf("Registro: "));
    // The selection starts 10 characters after "Registro: " (its length) plus 64, the zero-based
    // offset of column 65 in P2, where "otro punto" lies.
    EXPECT_EQ(v.RTextBoxVR->textCursor().selectionStart(), registro + 10 + 64);
    // The element number's text from the record's start in its line: here
    // the "2" of the code "000102" comes first.
    QTest::mouseClick(v.optBsqSecuencialVR, Qt::LeftButton);
    v.txtBusquedaRegVR->setText("2");
    Tecla(Qt::Key_F3);
    EXPECT_EQ(Seleccion(), "2");
    // In "000102..." the first "2" is at offset 5, so the selection starts at the record's start +
    // 5, not at a later element number.
    EXPECT_EQ(v.RTextBoxVR->textCursor().selectionStart(),
              static_cast<int>(v.RTextBoxVR->toPlainText().indexOf("Registro: ")) + 10 + 5);
    // An emptied box is left full of blanks and reads as nothing.
    v.txtBusquedaRegVR->clear();
    v.cmdAbrirVR->setFocus();
    // Clearing the box and moving the focus away leaves 50 blanks rather than an empty box.
    EXPECT_EQ(v.txtBusquedaRegVR->text(), QString(50, ' '));
}

TEST_F(VR, ArchivoDeAtributosSinNumeroDeElemento) {
    Abre("puntos.p");
    QTest::mouseClick(v.optBsqSecuencialVR, Qt::LeftButton);
    // Opening the attribute file while the element-number kind is chosen disables that kind and
    // unchecks it.
    Abre("atributos.a");
    EXPECT_FALSE(v.optBsqSecuencialVR->isEnabled());
    EXPECT_FALSE(v.optBsqSecuencialVR->isChecked());
    // No kind: the whole file read, nothing shown or said.
    const std::string antes = Caja();
    // With no kind chosen, a search leaves the box unchanged and shows no message.
    QTest::mouseClick(v.cmdBuscarRegVR, Qt::LeftButton);
    EXPECT_EQ(Caja(), antes);
    Abre("puntos.p");
    EXPECT_TRUE(v.optBsqSecuencialVR->isEnabled());
}

TEST_F(VR, InicioFinYCambioDeFicha) {
    Abre("puntos.p");
    QTest::mouseClick(v.optBsqRegistroVR, Qt::LeftButton);
    // Home and End move the focus to the first button (open) and the last button (search).
    Tecla(Qt::Key_Home);
    EXPECT_EQ(QApplication::focusWidget(), v.cmdAbrirVR);
    Tecla(Qt::Key_End);
    EXPECT_EQ(QApplication::focusWidget(), v.cmdBuscarRegVR);
    // Another tab empties the viewer and closes its file.
    QTest::mouseClick(v.SSTab1->tabBar(), Qt::LeftButton, {}, v.SSTab1->tabBar()->tabRect(1).center());
    EXPECT_FALSE(v.Visor.Archivo.Abierto());
    EXPECT_EQ(v.lblArchivoVR->text(), "");
    EXPECT_FALSE(v.frmTipoBsq->isEnabled());
    EXPECT_FALSE(v.optBsqRegistroVR->isChecked());
    EXPECT_EQ(v.txtBusquedaRegVR->text(), "");
    EXPECT_EQ(Caja(), "");
}
