/*
 * Tests the street-list editor's imports that run through a street table: the FICC attribute
 * import and the map importer apply a table file to street codes, an unreadable table opens a
 * table window that the editor waits on, and bad attribute headers are rejected. It also covers
 * the DBF button, which takes every map, and the beeps in read-only mode. Each test writes its
 * files into the test folder and scripts the saves, opens, messages and answers it expects, in
 * order, in the GuionAvisos g. It then opens the window with Abre, pumps the event loop until the
 * script is used up, and checks the list's records and state.
 */
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "exchange/tablas/TablaTBF.h"
#include "exchange/ventanas/frmTabla.h"
#include "platform/Ajustes.h"
#include "exchange/elin/ImportaElinTabla.h"
#include "streets/ventanas/frmElin.h"
#include "tests/streets/ventanas/VentanaElin.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/Pruebas.h"
#include "tests/support/SistemaVentanas.h"

namespace {

namespace fs = std::filesystem;

// An attribute record: 80 bytes.
std::string Atr(const std::string& codigo, const std::string& numero, const std::string& siglas,
                const std::string& nombre) {
    // Each field goes at a fixed column of a blank 80-byte record: codigo at 0, numero at 6,
    // siglas at 17 and nombre at 24. For example, Atr("030101", "0000000001", "CL", "NUEVA") puts
    // CL at column 17 and NUEVA at column 24.
    std::string r(80, ' ');
    r.replace(0, codigo.size(), codigo);
    r.replace(6, numero.size(), numero);
    r.replace(17, siglas.size(), siglas);
    r.replace(24, nombre.size(), nombre);
    return r;
}

// The table window of an import, once it shows.
frmTabla* VentanaTabla() {
    // Only a visible frmTabla counts, so a table window that has been closed no longer matches;
    // the first match is returned, or null when none shows.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = dynamic_cast<frmTabla*>(w); t && t->isVisible()) return t;
    return nullptr;
}

class FrmElinTabla : public ::testing::Test {
protected:
    FrmElinTabla() {
        // The program's folder, and the user's, are the test's: no seed table.
        s.carpetaPrograma = c.Ruta();
        s.carpetaConfiguracion = c / "config";
        fs::create_directory(c / "config");
        InstalaSistema(&s);
    }
    // Puts back the system that was installed before the test.
    ~FrmElinTabla() override { InstalaSistema(previo); }

    // Writes the given pairs to t.tbf in the test folder, starting from an emptied table, and
    // returns that path; each call overwrites the same file.
    std::string Tabla(const std::vector<std::pair<std::string, std::string>>& pares) {
        TablaTBF t;
        t.Vacia();
        for (const auto& [a, b] : pares) t.Añade(RegTabla::Par(a, b));
        EscribeTBF(c / "t.tbf", t);
        return c / "t.tbf";
    }

    CarpetaPrueba c;
    SistemaPruebaVentanas s;
    // Members are initialized before the constructor body runs, so this captures the system in
    // place before s is installed.
    Sistema* previo = &sistema();
    GuionAvisos g;
};

}  // namespace

// The list starts with entry 1 'Vieja', and the attribute file has an AU header and two records.
// The table maps EJE-1 to 030101, so record 030101 takes EJE-1. Record 030102 is not in the table,
// so it keeps its code without the leading zero, as 30102, and the import reports it. Its empty
// siglas comes from the first word of 'CL ANCHA'.
TEST_F(FrmElinTabla, ElImportadorFICCAbreElEditorConSusAtributosYSuTabla) {
    const std::string lista = c / "l.eln";
    GuardaLista(lista, {Entrada(1, "CL", "Vieja", "E")});
    const std::string atr = c / "set.hat";
    std::ofstream(atr, std::ios::binary) << Atr("AU", "", "", "") << "\r\n"
                                         << Atr("030101", "0000000001", "CL", "NUEVA") << "\r\n"
                                         << Atr("030102", "0000000002", "", "CL ANCHA") << "\r\n";
    g->EsperaGuardar(lista)
        .EsperaMensaje("¿ Desea reescribir los registros existentes ?", vbYes)
        .EsperaMensaje("Cargados 2 registros.\n\nCódigo FICC 30102 no en tabla transf.\n\n");
    frmElin v;
    v.valSoloConsulta(false);
    v.valArchivoATR(atr);
    v.valArchivoTAB(Tabla({{"EJE-1", "030101"}}));
    Abre(v);
    // The import runs from events queued after Abre returns, so the loop gives it up to five
    // rounds until every scripted prompt is consumed.
    for (int i = 0; i < 5 && !g->Agotado(); ++i) QApplication::processEvents();
    EXPECT_TRUE(g->Agotado());
    EXPECT_EQ(v.Lista.Tabla.Registro(1), Entrada(1, "CL", "NUEVA", "EJE-1"));
    EXPECT_EQ(v.Lista.Tabla.Registro(2), Entrada(2, "CL", "ANCHA", "30102"));
    // Answering Yes to overwrite marks the old entry at position 0 deleted (-1); the new records
    // follow it.
    EXPECT_EQ(v.Lista.Tabla.Registro(0).Numero, -1);
    EXPECT_EQ(v.ListView->topLevelItemCount(), 2);
    EXPECT_TRUE(v.Lista.Modificado);
    EXPECT_EQ(VentanaTabla(), nullptr);
}

TEST_F(FrmElinTabla, LaEsperaDeLaTablaParaElEditorHastaQueSeCierra) {
    const std::string lista = c / "l.eln";
    GuardaLista(lista, {});
    const std::string atr = c / "set.a";
    // No line ends separate these records and the header is AR; the import still loads record 7.
    std::ofstream(atr, std::ios::binary) << Atr("AR", "", "", "") << Atr("030101", "7", "CL", "MAYOR");
    // A table that cannot be read: its window says so and stays open until
    // it is closed; the import goes on without a table.
    std::ofstream(c / "mala.tbf") << "no es una tabla";
    // After the table window's failure message, the one record loads with no table, so its code
    // stays 030101.
    g->EsperaGuardar(lista).EsperaMensaje("frmTabla.Inicio").EsperaMensaje("Cargados 1 registros.");
    frmElin v;
    v.valSoloConsulta(false);
    v.valArchivoATR(atr);
    v.valArchivoTAB(c / "mala.tbf");
    bool parados = false, cierreRechazado = false;
    // Once the table window shows, the editor waits: its commands are off
    // and it refuses to close; closing the table window ends the wait.
    QTimer reloj;
    // Polls every 5 ms, because the table window appears in the middle of the import while Abre
    // and the event loop are running.
    reloj.setInterval(5);
    QObject::connect(&reloj, &QTimer::timeout, [&] {
        frmTabla* t = VentanaTabla();
        if (!t) return;
        // Stopping first makes the checks below run once.
        reloj.stop();
        parados = !v.cmdImportarCSU->isEnabled() && !v.cmdOk->isEnabled();
        v.close();
        cierreRechazado = v.isVisible();
        // The close is queued on the table window, so it runs after this slot returns, from the
        // event loop the editor is waiting in.
        QTimer::singleShot(0, t, [t] { t->close(); });
    });
    reloj.start();
    Abre(v);
    for (int i = 0; i < 5 && !g->Agotado(); ++i) QApplication::processEvents();
    EXPECT_TRUE(parados);
    EXPECT_TRUE(cierreRechazado);
    // Once the wait ends, the commands are enabled again.
    EXPECT_TRUE(v.cmdImportarCSU->isEnabled());
    EXPECT_EQ(v.Lista.Tabla.Registro(0), Entrada(7, "CL", "MAYOR", "030101"));
}

TEST_F(FrmElinTabla, ArchivosDeAtributosQueNoSeCargan) {
    const std::string lista = c / "l.eln";
    GuardaLista(lista, {});
    g->EsperaGuardar(lista);
    frmElin v;
    v.valSoloConsulta(false);
    Abre(v);
    // A 79-byte file is shorter than one 80-byte record and is rejected as not valid; AX fails on
    // the second header character, and lowercase au fails on the first.
    struct Caso {
        std::string bytes;
        std::string mensaje;
    } casos[] = {
        {std::string(79, 'A'), "El archivo " + (c / "x.qat") + " no es válido."},
        {"AX" + std::string(78, ' '), "Carácter 2 de cabecera no es 'R' o 'U' o 'C'"},
        {"au" + std::string(78, ' '), "Carácter 1 de cabecera no es 'A'"},
    };
    for (const Caso& k : casos) {
        std::ofstream(c / "x.qat", std::ios::binary) << k.bytes;
        // Each click asks for a file and shows one error; the dialog title is checked on every
        // case.
        g->EsperaAbrir(c / "x.qat").EsperaMensaje(k.mensaje);
        QTest::mouseClick(v.cmdImportarFICC, Qt::LeftButton);
        EXPECT_EQ(g->ultimoAbrir.titulo, "Quimbrel - Entidades Lineales ABRIR Archivo de Atributos FICC");
    }
    // No case loaded a record, so UltimoElin keeps its empty-list value -1.
    EXPECT_EQ(v.Lista.Tabla.UltimoElin, -1);
}

TEST_F(FrmElinTabla, LaTablaDeCallesDelImportadorDeMapasSoloConSuMapa) {
    const std::string lista = c / "l.eln";
    GuardaLista(lista, {});
    fs::copy_file(DatosPrueba("streets/Carvia.DBF"), c / "Carvia.DBF");
    g->EsperaGuardar(lista).EsperaMensaje("Cargados 1 registros.\n\n\n");
    frmElin v;
    v.valSoloConsulta(false);
    // The map importer names the table in another letter case.
    v.valArchivoDBF(c / "CARVIA.dbf");
    // Map 13 picks one record of Carvia.DBF; its code is turned into EJE-13 through the table,
    // while its name OTRO MAPA and empty siglas are kept.
    v.valMapaDBF(13);
    v.valArchivoTAB(Tabla({{"EJE-13", "030101"}}));
    Abre(v);
    for (int i = 0; i < 5 && !g->Agotado(); ++i) QApplication::processEvents();
    EXPECT_TRUE(g->Agotado());
    ASSERT_EQ(v.Lista.Tabla.UltimoElin, 0);
    EXPECT_EQ(v.Lista.Tabla.Registro(0), Entrada(3, "", "OTRO MAPA", "EJE-13"));
    // The map number set by the caller is still 13 after the import.
    EXPECT_EQ(v.valMapaDBF(), 13);
}

TEST_F(FrmElinTabla, LaTablaDeCallesPorElBotonTomaTodosLosMapas) {
    const std::string lista = c / "l.eln";
    GuardaLista(lista, {});
    // A 64-byte file of 0x03 bytes is rejected as an invalid DBF, and the message reports its
    // size.
    std::ofstream(c / "corta.dbf", std::ios::binary) << std::string(64, '\x03');
    const std::string tabla = Tabla({{"X", "999999"}});
    g->EsperaGuardar(lista);
    frmElin v;
    v.valSoloConsulta(false);
    v.valMapaDBF(12);
    v.valArchivoTAB(tabla);
    Abre(v);
    g->EsperaAbrir(c / "corta.dbf").EsperaMensaje("ERROR: Archivo DBF no válido:\n" + (c / "corta.dbf") + "\nTamaño: 64\n");
    QTest::mouseClick(v.cmdImportarDBF, Qt::LeftButton);
    EXPECT_EQ(g->ultimoAbrir.nombreInicial, "Carvia.DBF");
    EXPECT_EQ(v.valMapaDBF(), TodosLosMapas);
    // With every map, all three records load; the table holds only X→999999, so the unmatched code
    // is reported.
    g->EsperaAbrir(DatosPrueba("streets/Carvia.DBF"))
        .EsperaMensaje("Cargados 3 registros.\n\nCódigo TTGGSS  30100 no en tabla transf.");
    QTest::mouseClick(v.cmdImportarDBF, Qt::LeftButton);
    EXPECT_EQ(v.Lista.Tabla.NumeroVivos(), 3);
    // Read-only: the button and the start only beep.
    v.valSoloConsulta(true);
    QTest::mouseClick(v.cmdImportarDBF, Qt::LeftButton);
    QTest::mouseClick(v.cmdImportarFICC, Qt::LeftButton);
    // One beep per click; no dialog is scripted, so nothing is opened.
    EXPECT_EQ(g->pitidos, 2);
    v.valSoloConsulta(false);
}
