// The attribute report window's other tabs driven as a user does: the
// attribute report over a centroid file from the opener or chosen, the
// hidden coincidence command, and the re-blocking tab's open, options,
// length box and copy.
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Ajustes.h"
#include "reports/ventanas/frmInfoAtrs.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/ImpresoraGrabadora.h"
#include "tests/support/Pruebas.h"
#include "tests/support/SistemaVentanas.h"

namespace fs = std::filesystem;

namespace {

std::string Lee(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}
void Escribe(const std::string& ruta, const std::string& bytes) { std::ofstream(ruta, std::ios::binary) << bytes; }

// A small centroid file: a header, a block and a parcel at one position.
void EscribeCSP(const std::string& ruta) {
    auto linea = [](std::string l) {
        l.resize(126, ' ');
        return l + "\r\n";
    };
    Escribe(ruta, linea("00/datos/plano.slv") + linea("230001200    H01MZ                40     1000      2000") +
                      linea("220001201    H01PAR               40     1000      2000"));
}

class FichasInfoAtrs : public ::testing::Test {
protected:
    FichasInfoAtrs() {
        ajustes().Guarda("Selvatro", "Instal", "DatFmt", c.Ruta());
        v.valCopyRight("Selvatro Cartografía Catastral");
        v.show();
        v.activateWindow();
        QApplication::setActiveWindow(&v);
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    void Ficha(int i) {
        QTabBar* barra = v.SSTab1->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
    }
    bool OtrasFichasActivas() const {
        for (int i = 0; i < v.SSTab1->count(); ++i)
            if (!v.SSTab1->isTabEnabled(i)) return false;
        return true;
    }
    TabDeEscritorio tab;
    CarpetaPrueba c;
    GuionAvisos g;
    ImpresoraGrabadora imp;
    frmInfoAtrs v{nullptr, &imp};
};

}  // namespace

// The opener's file is a temporary export of its graphic file: the report
// names that graphic file, never the temporary one.
TEST_F(FichasInfoAtrs, InformeDeAtributosConElArchivoDelQueLaAbre) {
    const std::string temporal = c / "ABC123.TMP";
    v.valHayArchivoExterior(true);
    bool ocupada = false;
    v.AlArchivoCSP = [&](std::string& r) {
        ocupada = !v.LibreIA && !v.cmdSalir->isEnabled() && !v.SSTab1->isTabEnabled(frmInfoAtrs::VR);
        EscribeCSP(temporal);
        r = temporal;
    };
    Ficha(frmInfoAtrs::IA);
    QTest::mouseClick(v.cmdInfAtributosIA, Qt::LeftButton);
    EXPECT_TRUE(ocupada);
    const std::string texto = v.RTextBoxIA->toPlainText().toStdString();
    EXPECT_TRUE(texto.starts_with("Centroides de superficies del archivo gráfico (.slv): /datos/plano.slv\n\n"))
        << texto;
    EXPECT_EQ(texto.find(".TMP"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("desde el archivo gráfico"), std::string::npos) << texto;
    EXPECT_NE(texto.find("** Manzanas en urbana:1\n** Parcelas en urbana:1\n"), std::string::npos) << texto;
    EXPECT_NE(texto.find(" AVISO: Coordenadas repetidas. X:10 Y:20 Código:MZ"), std::string::npos) << texto;
    EXPECT_FALSE(fs::exists(temporal));  // the opener's file goes
    EXPECT_TRUE(v.LibreIA);
    EXPECT_TRUE(v.cmdInfAtributosIA->isEnabled());
    EXPECT_TRUE(v.cmdImprimir->isEnabled());
    EXPECT_TRUE(v.cmdGuardar->isEnabled());
    EXPECT_TRUE(OtrasFichasActivas());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(FichasInfoAtrs, InformeDeAtributosConUnArchivoElegido) {
    const std::string elegido = c / "mio.csp";
    EscribeCSP(elegido);
    Ficha(frmInfoAtrs::IA);
    g->EsperaAbrir(elegido);
    QTest::mouseClick(v.cmdInfAtributosIA, Qt::LeftButton);
    EXPECT_EQ(g->ultimoAbrir.titulo, "Archivos de Centroides de Superficies (.csp)");
    EXPECT_EQ(g->ultimoAbrir.filtro, "Archivos de Centroides de Superficies (.csp)|*.csp");
    EXPECT_TRUE(fs::exists(elegido));  // the operator's file is never touched
    // A chosen file is named, with the graphic file its header names.
    EXPECT_TRUE(v.RTextBoxIA->toPlainText().toStdString().starts_with(
        "Archivo de centroides de superficies (.csp): " + elegido + "\n\nLeyendo centroides...\n"
        "desde el archivo gráfico (.slv): /datos/plano.slv "))
        << v.RTextBoxIA->toPlainText().toStdString();
    // Cancelled: nothing loaded, the box keeps its text.
    const QString antes = v.RTextBoxIA->toPlainText();
    g->EsperaAbrir("");
    QTest::mouseClick(v.cmdInfAtributosIA, Qt::LeftButton);
    EXPECT_EQ(v.RTextBoxIA->toPlainText(), antes);
    EXPECT_TRUE(v.cmdGuardar->isEnabled());
    // A file of another kind is told and nothing is read; the box keeps its text.
    const std::string otro = c / "plano.csp";
    Escribe(otro, "0\r\nSECTION\r\n");
    g->EsperaAbrir(otro);
    g->EsperaMensaje("El archivo " + otro + " no es un archivo de centroides de superficies (.csp).", vbOK);
    QTest::mouseClick(v.cmdInfAtributosIA, Qt::LeftButton);
    EXPECT_TRUE(g->Agotado());
    EXPECT_EQ(v.RTextBoxIA->toPlainText(), antes);
    EXPECT_TRUE(fs::exists(otro));
}

TEST_F(FichasInfoAtrs, CoincidenciasOcultaYSuOrden) {
    EXPECT_FALSE(v.SSTab1->isTabVisible(frmInfoAtrs::IC));
    v.FichaActual = frmInfoAtrs::IC;
    const std::string trm = c / "t.trm";
    v.valHayArchivoExterior(true);
    v.AlArchivoTRM = [&](std::string& r) {
        Escribe(trm, "x");
        r = trm;
    };
    v.cmdInfCoincidenciasIC_Click();
    EXPECT_FALSE(fs::exists(trm));
    EXPECT_TRUE(v.LibreIC);
    EXPECT_FALSE(v.cmdImprimir->isEnabled());
    EXPECT_TRUE(v.cmdSalir->isEnabled());
    // A path of blanks: no dialog, nothing deleted.
    v.AlArchivoTRM = [](std::string& r) { r = "   "; };
    v.cmdInfCoincidenciasIC_Click();
    // Nothing from the opener: the dialog; the chosen file survives.
    v.AlArchivoTRM = nullptr;
    const std::string propio = c / "propio.trm";
    Escribe(propio, "y");
    g->EsperaAbrir(propio);
    v.cmdInfCoincidenciasIC_Click();
    EXPECT_EQ(g->ultimoAbrir.titulo, "Archivos de Tramos (.trm)");
    EXPECT_TRUE(fs::exists(propio));
    // The tab shown disabled: a beep only.
    v.FichaActual = frmInfoAtrs::VR;
    v.SSTab1->setTabEnabled(frmInfoAtrs::VR, false);
    v.cmdInfCoincidenciasIC_Click();
    EXPECT_EQ(g->pitidos, 1);
}

TEST_F(FichasInfoAtrs, BloqueoAbrirInformaYOfrece) {
    Ficha(frmInfoAtrs::BA);
    const std::string ruta = c / "abc.txt";
    Escribe(ruta, "ABC\r\nDEF\r\n");
    g->EsperaAbrir(ruta);
    QTest::mouseClick(v.cmdAbrirBA, Qt::LeftButton);
    EXPECT_EQ(g->ultimoAbrir.titulo, "Abrir Archivo");
    EXPECT_EQ(g->ultimoAbrir.filtro, " Todos los Archivos (*.*)|*.*");
    EXPECT_EQ(v.RTextBoxBA->toPlainText().toStdString(),
              "Archivo: " + ruta + "\n\nArchivo con posible bloqueo en formato de WINDOWS (CR+LF:Retorno de "
                                   "carro+Salto de línea).\n\nTamaño de registro fijo: 3+CR+LF (Retorno de carro+Salto "
                                   "de línea).\nTamaño de archivo: 10 bytes.\nRegistros totales: 2\n");
    EXPECT_TRUE(v.frmOpcBlqArchivo->isEnabled());
    EXPECT_TRUE(v.optEliminarBlqBA->isEnabled());
    EXPECT_TRUE(v.optBlqUnixBA->isEnabled());
    EXPECT_FALSE(v.optBlqWindowsBA->isEnabled());
    EXPECT_FALSE(v.txtLngRegistroBA->isEnabled());
    EXPECT_FALSE(v.cmdBlqArchivoBA->isEnabled());
    QTest::mouseClick(v.optBlqUnixBA, Qt::LeftButton);
    EXPECT_TRUE(v.cmdBlqArchivoBA->isEnabled());
    // Blocked to Unix, the copy beside it; its own name is refused.
    const std::string destino = c / "abc.unx";
    g->EsperaGuardar(ruta);
    g->EsperaMensaje("El archivo destino no puede ser el archivo origen.");
    QTest::mouseClick(v.cmdBlqArchivoBA, Qt::LeftButton);
    EXPECT_EQ(Lee(ruta), "ABC\r\nDEF\r\n");
    g->EsperaGuardar(destino);
    QTest::mouseClick(v.cmdBlqArchivoBA, Qt::LeftButton);
    EXPECT_EQ(Lee(destino), "ABC\nDEF\n");
    EXPECT_TRUE(v.LibreBA);
    EXPECT_TRUE(v.cmdAbrirBA->isEnabled());
    EXPECT_TRUE(v.cmdBlqArchivoBA->isEnabled());
    EXPECT_TRUE(OtrasFichasActivas());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(FichasInfoAtrs, BloqueoLongitudTecleada) {
    Ficha(frmInfoAtrs::BA);
    const std::string ruta = c / "var.txt";
    Escribe(ruta, "abc\r\nabcdefg\r\nabcdefghijkl\r\n");
    g->EsperaAbrir(ruta);
    QTest::mouseClick(v.cmdAbrirBA, Qt::LeftButton);
    ASSERT_TRUE(v.txtLngRegistroBA->isEnabled());
    QTest::mouseClick(v.optBlqUnixBA, Qt::LeftButton);
    // A length of 0: the warning, the focus to the box, no dialog.
    g->EsperaMensaje("No existe valor para el tamaño máximo de longitud de registro.");
    QTest::mouseClick(v.cmdBlqArchivoBA, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), v.txtLngRegistroBA);
    // Letters, the sign and the point are refused with a beep.
    v.txtLngRegistroBA->selectAll();
    QTest::keyClicks(v.txtLngRegistroBA, "a-8.");
    EXPECT_EQ(v.txtLngRegistroBA->text(), "8");
    EXPECT_EQ(g->pitidos, 3);
    QTest::keyClicks(v.txtLngRegistroBA, "123456");
    EXPECT_EQ(v.txtLngRegistroBA->text().size(), 5);
    QTest::keyClick(v.txtLngRegistroBA, Qt::Key_Backspace);
    v.txtLngRegistroBA->setText("8");
    const std::string destino = c / "fijo.txt";
    g->EsperaGuardar(destino);
    QTest::mouseClick(v.cmdBlqArchivoBA, Qt::LeftButton);
    EXPECT_EQ(Lee(destino), "abc     \nabcdefg \nabcdefgh\n");
    // A change of tab empties the tab and clears its options.
    Ficha(frmInfoAtrs::IA);
    EXPECT_FALSE(v.frmOpcBlqArchivo->isEnabled());
    EXPECT_FALSE(v.optBlqUnixBA->isChecked());
    EXPECT_EQ(v.txtLngRegistroBA->text(), "0");
}
