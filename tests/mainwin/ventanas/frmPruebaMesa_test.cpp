// The tablet configuration and test program's window: the settings it keeps
// and the records it lists, read from a pseudo-terminal.
#include "mainwin/ventanas/frmPruebaMesa.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "mainwin/Mesa.h"
#include "tests/mainwin/ventanas/EntornoPrincipal.h"
#include "tests/support/PuertoSerieTerminal.h"

namespace {

TEST(frmPruebaMesa, GuardaLosAjustesDeLaMesa) {
    EntornoPrincipal e;
    // Only the model is saved beforehand. The port and parameters, never saved, are expected to
    // show COM1 and 9600,n,8,1.
    e.ajustes.Guarda("Selvatro", "Instal", "MesaDigit", "3");
    frmPruebaMesa f;
    EXPECT_EQ(f.cboModelo->currentText().toStdString(), "SummaGraphics MicroGrid");
    EXPECT_EQ(f.cboPuerto->currentText().toStdString(), "COM1");
    EXPECT_EQ(f.cboParametros->currentText().toStdString(), "9600,n,8,1");
    f.cboPuerto->setCurrentIndex(2);
    f.cboParametros->setCurrentIndex(2);
    // Index 2 was chosen in both boxes, and the save is expected to store 3, one more than the
    // index. LeeConfiguracionMesa then reads the settings back as COM3 with the third parameter
    // set.
    QTest::mouseClick(f.cmdGuardar, Qt::LeftButton);
    EXPECT_EQ(e.Ajuste("Instal", "MesaDigit"), "3");
    EXPECT_EQ(e.Ajuste("Instal", "MesaPuerto"), "3");
    EXPECT_EQ(e.Ajuste("Instal", "MesaParam"), "3");
    EXPECT_EQ(LeeConfiguracionMesa(e.ajustes).Descripcion(), "SummaGraphics MicroGrid: COM3:9600,e,7,2");
}

TEST(frmPruebaMesa, ListaLosRegistrosRecibidos) {
    EntornoPrincipal e;
    PseudoTerminal pt;
    e.ajustes.Guarda("Selvatro", "Instal", "PuertoCOM1", pt.Dispositivo());
    frmPruebaMesa f;
    QTest::mouseClick(f.cmdProbar, Qt::LeftButton);
    ASSERT_EQ(f.cmdProbar->text().toStdString(), "&Parar");
    // The second record arrives split across two writes, so reading must join partial input up to
    // the carriage return. The record with XX is listed as invalid rather than dropped.
    ASSERT_TRUE(pt.Escribe("01234,05678,AR3\r01234,05"));
    ASSERT_TRUE(pt.Escribe("679,XX3\r"));
    // LeerPuerto is called directly, at most 200 times, until both records are listed, instead of
    // waiting on a timer.
    for (int i = 0; i < 200 && f.lstRegistros->count() < 2; ++i) f.LeerPuerto();
    ASSERT_EQ(f.lstRegistros->count(), 2);
    EXPECT_EQ(f.lstRegistros->item(0)->text().toStdString(), "X: 1234  Y: 5678  Botón: 3");
    EXPECT_EQ(f.lstRegistros->item(1)->text().toStdString(), "Registro no válido: 01234,05679,XX3");
    QTest::mouseClick(f.cmdProbar, Qt::LeftButton);
    EXPECT_EQ(f.cmdProbar->text().toStdString(), "P&robar");

    // A device that is not there: the error, the test not started.
    e.ajustes.Guarda("Selvatro", "Instal", "PuertoCOM1", e.dir / "no-existe");
    e.avisos->EsperaMensaje("Error ");
    QTest::mouseClick(f.cmdProbar, Qt::LeftButton);
    EXPECT_EQ(f.cmdProbar->text().toStdString(), "P&robar");
    // With QUIMBREL_CAPTURA set, an image of the window is saved at that path.
    if (const char* png = std::getenv("QUIMBREL_CAPTURA")) f.grab().save(png);
}

}  // namespace
