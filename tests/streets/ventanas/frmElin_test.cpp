/*
 * Tests the street-list window frmElin end to end: creating a list, adding and validating entries,
 * searching, deleting, editing and sorting, selector mode, read-only mode, window registration,
 * printing, CSU export, and the CSU and VIA-DGC imports. Each test writes a list with GuardaLista
 * into the test folder and scripts in g the dialogs, messages and answers it expects, in order. It
 * then opens the window with Abre and drives it with clicks, keys and Teclea. Finally it checks
 * the widgets, the in-memory table v.Lista.Tabla, or the file read back with LeeELN. Deleted
 * entries stay in the table with number -1, so record positions and live counts differ.
 */
#include "streets/ventanas/frmElin.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "raster/Selectores.h"
#include "comunes/ventanas/VentanaHerramienta.h"
#include "core/base/RegistroVentanas.h"
#include "streets/ArchivoELN.h"
#include "streets/ventanas/RegistroElin.h"
#include "tests/streets/ElnPython.h"
#include "tests/streets/LineaCSU.h"
#include "tests/streets/ventanas/VentanaElin.h"
#include "platform/qt/ImpresoraQt.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/PaginaPdf.h"
#include "tests/support/DocumentoPrueba.h"
#include "tests/support/Pruebas.h"
#include "tests/support/SistemaVentanas.h"

namespace {

namespace fs = std::filesystem;

// Focus is set before the text so the focused field is the one changed. The widget must be a
// QLineEdit, since the static_cast does not check it. setText does not emit textEdited, which is
// why the search test emits that signal itself.
void Teclea(QWidget* w, const QString& texto) {
    w->setFocus();
    static_cast<QLineEdit*>(w)->setText(texto);
}

// Each test gets a desktop tab to host the window, a fresh test folder and a prompt script g.
class FrmElin : public ::testing::Test {
protected:
    TabDeEscritorio tab;
    CarpetaPrueba c;
    GuionAvisos g;
};

}  // namespace

TEST_F(FrmElin, UnaListaNuevaSeCreaSeLlenaYSeGuardaAlCerrar) {
    const std::string ruta = c / "calles.eln";
    // The path does not exist yet, and answering Yes creates it, so the file is written as soon as
    // the window opens, before any entry is added.
    g->EsperaGuardar(ruta).EsperaMensaje("no existe.\n¿Desea crearlo?", vbYes);
    frmElin v;
    v.valSoloConsulta(false);
    int finales = 0;
    v.Final = [&] { ++finales; };
    Abre(v);
    EXPECT_EQ(v.windowTitle(), "Quimbrel - Entidades Lineales");
    EXPECT_EQ(v.lblNumero->text(), "Número de Ent. Lineales: 0");
    EXPECT_EQ(std::filesystem::file_size(ruta), 6176u);

    // While an entry is being added, Añadir reads Cancelar, Modificar reads Aceptar, and OK is
    // disabled.
    QTest::mouseClick(v.cmdAñadir, Qt::LeftButton);
    ASSERT_TRUE(v.EnEdicion());
    EXPECT_EQ(v.cmdAñadir->text(), "&Cancelar");
    EXPECT_EQ(v.cmdModificar->text(), "Acep&tar");
    EXPECT_EQ(v.Frame2->title(), "Añadir");
    EXPECT_EQ(v.cboSiglas->currentText(), "CL   Calle");
    EXPECT_FALSE(v.cmdOk->isEnabled());
    // Closing while editing only beeps.
    v.close();
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(g->pitidos, 1);

    Teclea(v.txtElin, "12");
    Teclea(v.txtVia, "Plaza de España");
    Teclea(v.txtCodigo, "EJE");
    // Modificar, now labelled Aceptar, stores the entry and leaves editing.
    QTest::mouseClick(v.cmdModificar, Qt::LeftButton);
    ASSERT_FALSE(v.EnEdicion());
    ASSERT_EQ(v.ListView->topLevelItemCount(), 1);
    EXPECT_EQ(v.ListView->topLevelItem(0)->text(1), "CL");
    EXPECT_EQ(v.ListView->topLevelItem(0)->text(2), "Plaza de España");
    EXPECT_EQ(v.lblNumero->text(), "Número de Ent. Lineales: 1");

    // OK saves the list, closes the window and calls Final exactly once.
    QTest::mouseClick(v.cmdOk, Qt::LeftButton);
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(finales, 1);
    EXPECT_EQ(v.valArchivoELN(), ruta);
    CompruebaEln(ruta);
    TablaElin t;
    LeeELN(ruta, t);
    EXPECT_EQ(t.Registro(0), Entrada(12, "CL", "Plaza de España", "EJE"));
}

TEST_F(FrmElin, AceptarCompruebaLosCamposYLosDuplicados) {
    const std::string ruta = c / "l.eln";
    // Entry -1 is a deleted one; only the live entries 5 and 9 can clash with a new number.
    GuardaLista(ruta, {Entrada(5, "CL", "Real", "EJE"), Entrada(-1, "PZ", "Vieja", "EJE"), Entrada(9, "AV", "Nueva", "EJE")});
    struct Caso {
        const char *numero, *via, *codigo, *mensaje;
        bool guardada;
    } casos[] = {
        {"", "Alta", "EJE", "Valor de entidad lineal no válido. (1-999999999).", false},
        {"7", "", "EJE", "Debe dar valor al campo: Nombre de Vía.", false},
        {"7", "Alta", "", "Debe dar valor al campo: Código del Eje.", false},
        {"9", "Alta", "EJE", "La Entidad Lineal 9 ya existe.\nDebe cambiar de número.", false},
        {"-1", "Alta", "EJE", "Valor de entidad lineal no válido. (1-999999999).", false},
        {"7", "Alta", "EJE", nullptr, true},
    };
    g->EsperaGuardar(ruta);
    frmElin v;
    v.valSoloConsulta(false);
    Abre(v);
    // All cases share one edit session. A failed case keeps editing, so Añadir is clicked only
    // when not editing. 9 clashes with a live entry, -1 is outside 1-999999999, and 7 is stored.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.numero);
        if (!v.EnEdicion()) QTest::mouseClick(v.cmdAñadir, Qt::LeftButton);
        Teclea(v.txtElin, caso.numero);
        Teclea(v.txtVia, caso.via);
        Teclea(v.txtCodigo, caso.codigo);
        if (caso.mensaje) g->EsperaMensaje(caso.mensaje);
        QTest::mouseClick(v.cmdModificar, Qt::LeftButton);
        EXPECT_EQ(v.EnEdicion(), !caso.guardada);
    }
    // Three records read from the file plus 7 put UltimoElin at index 3; the live entries are 5, 9
    // and 7.
    EXPECT_EQ(v.Lista.Tabla.UltimoElin, 3);
    EXPECT_EQ(v.txtElin->text(), "7");
    EXPECT_EQ(v.lblNumero->text(), "Número de Ent. Lineales: 3");
    v.close();
    CompruebaEln(ruta);
}

TEST_F(FrmElin, ElCodigoDelEjeSePreguntaSoloConDocumento) {
    DocumentoPrueba d;
    // The document knows both codes. Typed in lower case, linde brings a question, and answering
    // No keeps editing with focus on txtCodigo; eje3d is stored with no question.
    d.Codigo("EJE3D", 203).Codigo("LINDE", 201);
    const std::string ruta = c / "l.eln";
    GuardaLista(ruta, {Entrada(5, "CL", "Real", "EJE3D")});
    g->EsperaGuardar(ruta);
    frmElin v;
    v.valSoloConsulta(false);
    v.valDat(&*d);
    Abre(v);
    QTest::mouseClick(v.cmdAñadir, Qt::LeftButton);
    Teclea(v.txtElin, "6");
    Teclea(v.txtVia, "Alta");
    Teclea(v.txtCodigo, "linde");
    g->EsperaMensaje("Código del Eje (linde) no es válido para", vbNo);
    QTest::mouseClick(v.cmdModificar, Qt::LeftButton);
    EXPECT_TRUE(v.EnEdicion());
    EXPECT_EQ(QApplication::focusWidget(), v.txtCodigo);
    Teclea(v.txtCodigo, "eje3d");
    QTest::mouseClick(v.cmdModificar, Qt::LeftButton);
    EXPECT_FALSE(v.EnEdicion());
    v.close();
}

TEST_F(FrmElin, BuscarPorNumeroYPorTextoConSusMensajes) {
    const std::string ruta = c / "l.eln";
    GuardaLista(ruta, {Entrada(12, "PZ", "Plaza Mayor", "E"), Entrada(-1, "CL", "Calle Mayor", "E"),
                       Entrada(3, "CL", "Mayor de Abajo", "E")});
    g->EsperaGuardar(ruta);
    frmElin v;
    v.valSoloConsulta(false);
    Abre(v);
    // The search ignores case and goes in list order. mayor finds 12 Plaza Mayor, skips the
    // deleted Calle Mayor, then finds 3. A third click reports there are no more and resets the
    // button to Buscar.
    Teclea(v.txtBuscar, "mayor");
    // Emitted by hand because the setText in Teclea does not emit textEdited.
    emit v.txtBuscar->textEdited("mayor");
    QTest::mouseClick(v.cmdBuscar, Qt::LeftButton);
    EXPECT_EQ(v.txtElin->text(), "12");
    EXPECT_EQ(v.cmdBuscar->text(), "Siguien&te");
    QTest::mouseClick(v.cmdBuscar, Qt::LeftButton);
    EXPECT_EQ(v.txtElin->text(), "3");
    g->EsperaMensaje("No hay más Ent. Lineales con el texto mayor");
    QTest::mouseClick(v.cmdBuscar, Qt::LeftButton);
    EXPECT_EQ(v.cmdBuscar->text(), "&Buscar");
    Teclea(v.txtBuscar, "nada");
    emit v.txtBuscar->textEdited("nada");
    g->EsperaMensaje("No se encontró ninguna Ent. Lineal con el texto nada");
    QTest::mouseClick(v.cmdBuscar, Qt::LeftButton);
    v.close();
}

TEST_F(FrmElin, BorrarLaUnicaVivaDejaLaListaVaciaYElFocoEnAñadir) {
    const std::string ruta = c / "l.eln";
    GuardaLista(ruta, {Entrada(4, "XQ", "Única", "E")});
    g->EsperaGuardar(ruta);
    frmElin v;
    v.valSoloConsulta(false);
    Abre(v);
    // A street type outside the table shows in the free box.
    EXPECT_EQ(v.cboSiglas->currentData().toInt(), -1);
    EXPECT_EQ(v.txtSiglas->text(), "XQ");
    // Answering OK deletes the only live entry: the count drops to 0, the fields clear and focus
    // moves to Añadir.
    g->EsperaMensaje("Se dispone a borrar el registro:\n4", vbOK);
    QTest::mouseClick(v.cmdBorrar, Qt::LeftButton);
    EXPECT_EQ(v.lblNumero->text(), "Número de Ent. Lineales: 0");
    EXPECT_EQ(v.txtElin->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), v.cmdAñadir);
    v.close();
    TablaElin t;
    LeeELN(ruta, t);
    // The file keeps the record, with number -1 and its name.
    EXPECT_EQ(t.Registro(0).Numero, -1);
    EXPECT_EQ(t.Registro(0).NombreVia, "Única");
}

TEST_F(FrmElin, UnFalloDeInicioCierraLaVentana) {
    const std::string ruta = c / "mala.eln";
    { std::ofstream(ruta) << "no es una lista"; }
    g->EsperaGuardar(ruta).EsperaMensaje(ruta + " No es de Entidades Lineales (frmElin.Inicio)");
    frmElin v;
    v.valSoloConsulta(false);
    bool final = false;
    v.Final = [&] { final = true; };
    // The failed start closes the window but still runs Final, and no list path is kept.
    Abre(v);
    EXPECT_FALSE(v.isVisible());
    EXPECT_TRUE(final);
    EXPECT_EQ(v.valArchivoELN(), "");
}

TEST_F(FrmElin, ElSelectorAbreSinDialogoYEntregaLaPrimeraVivaConInsert) {
    const std::string ruta = c / "l.eln";
    GuardaLista(ruta, {Entrada(-1, "CL", "Borrada", "E"), Entrada(1000000001, "AO", "Arco Viejo", "E"),
                       Entrada(8, "CL", "Real", "E")});
    // In selector mode with the path already given, no file dialog is scripted. The first live
    // entry, 1000000001 AO, is the current one, and Insert accepts it and closes the window.
    frmElin v(frmElin::Modo::Selector);
    v.valSoloConsulta(false);
    v.valArchivoELN(ruta);
    Abre(v);
    EXPECT_EQ(v.cmdOk->text(), "Aceptar  [In&sert]");
    EXPECT_FALSE(v.Frame4->isVisible());
    // "AO" is not in the picker's table: the free entry shows it.
    EXPECT_EQ(v.cboSiglas->currentData().toInt(), -1);
    EXPECT_EQ(v.txtSiglas->text(), "AO");
    EXPECT_EQ(v.cboSiglas->count(), 1 + 84);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
    EXPECT_FALSE(v.isVisible());
    RegElin r;
    EXPECT_TRUE(v.ElinSeleccionada(r));
    EXPECT_EQ(r.Numero, 1000000001);
    EXPECT_EQ(r.Siglas, "AO");
    std::vector<RegElin> l;
    EXPECT_EQ(v.ListaElin(l), 2);
    EXPECT_EQ(l.size(), 4u);
}

TEST_F(FrmElin, ElSelectorCanceladoNoEntregaNada) {
    // The scripted save dialog returns an empty path, so the selector closes at once with nothing
    // selected.
    g->EsperaGuardar("");
    frmElin v(frmElin::Modo::Selector);
    v.valSoloConsulta(false);
    Abre(v);
    EXPECT_FALSE(v.isVisible());
    RegElin r;
    EXPECT_FALSE(v.ElinSeleccionada(r));
    std::vector<RegElin> l;
    EXPECT_EQ(v.ListaElin(l), 0);
    EXPECT_EQ(l.size(), 2u);
    EXPECT_EQ(v.valArchivoELN(), "");
}

TEST_F(FrmElin, EnSoloConsultaNadaSeEscribe) {
    const std::string ruta = c / "l.eln";
    GuardaLista(ruta, {Entrada(5, "CL", "Real", "E")});
    // Without valSoloConsulta(false) the list opens read-only: the open dialog is used and a
    // warning shows. The delete below is confirmed, yet the file still holds entry 5.
    g->EsperaAbrir(ruta).EsperaMensaje("Modo SOLO CONSULTA: Los cambios NO serán guardados.");
    frmElin v;
    Abre(v);
    g->EsperaMensaje("Se dispone a borrar", vbOK);
    QTest::mouseClick(v.cmdBorrar, Qt::LeftButton);
    v.close();
    TablaElin t;
    LeeELN(ruta, t);
    EXPECT_EQ(t.Registro(0).Numero, 5);
}

TEST_F(FrmElin, RegistradasEnElRegistroDeVentanas) {
    // Both frmElin and frmElinAtr get registered; removing them afterwards leaves the registry as
    // it was for other tests.
    RegistraVentanasElin();
    std::unique_ptr<VentanaHerramienta> h = Ventanas::Crea(Ventanas::frmElin, nullptr);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->Ventana()->objectName(), "frmElin");
    EXPECT_TRUE(Ventanas::Registrada(Ventanas::frmElinAtr));
    Ventanas::Quita(Ventanas::frmElin);
    Ventanas::Quita(Ventanas::frmElinAtr);
}

TEST_F(FrmElin, ModificarSinCambiarElNumeroYOrdenarPorColumnas) {
    const std::string ruta = c / "l.eln";
    GuardaLista(ruta, {Entrada(20, "CL", "Bravo", "E"), Entrada(3, "AV", "Alfa", "E"), Entrada(100, "PZ", "Zulú", "E")});
    g->EsperaGuardar(ruta);
    frmElin v;
    v.valSoloConsulta(false);
    Abre(v);
    // Clicking Modificar outside an edit starts editing the current entry, 20, the first one in
    // the list.
    QTest::mouseClick(v.cmdModificar, Qt::LeftButton);
    ASSERT_TRUE(v.EnEdicion());
    EXPECT_EQ(v.Frame2->title(), "Modificar");
    EXPECT_EQ(v.txtElin->text(), "20");
    // Enter moves on like Tab and types nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), v.cboSiglas);
    EXPECT_EQ(v.txtElin->text(), "20");
    Teclea(v.txtVia, "Bravo Nuevo");
    QTest::mouseClick(v.cmdModificar, Qt::LeftButton);
    EXPECT_FALSE(v.EnEdicion());
    EXPECT_EQ(v.Lista.Tabla.Registro(0).NombreVia, "Bravo Nuevo");
    // Editing in place keeps three records; nothing is appended.
    EXPECT_EQ(v.Lista.Tabla.UltimoElin, 2);
    // A header click sorts its column as text; the next one reverses it.
    auto columna = [&](int c) {
        std::vector<std::string> t;
        for (int i = 0; i < v.ListView->topLevelItemCount(); ++i) t.push_back(v.ListView->topLevelItem(i)->text(c).toStdString());
        return t;
    };
    v.ListView->header()->sectionClicked(0);
    // Sorted as text, 100 comes before 20 and 3, since '1' < '2' < '3'.
    EXPECT_EQ(columna(0), (std::vector<std::string>{"100", "20", "3"}));
    v.ListView->header()->sectionClicked(2);
    EXPECT_EQ(columna(2), (std::vector<std::string>{"Zulú", "Bravo Nuevo", "Alfa"}));
    v.close();
}

// Insert while editing only beeps and the selector stays open. After the edit is cancelled, Insert
// selects entry 8 and closes the window.
TEST_F(FrmElin, InsertEnEdicionPitaYNoCierraElSelector) {
    const std::string ruta = c / "l.eln";
    GuardaLista(ruta, {Entrada(8, "CL", "Real", "E")});
    frmElin v(frmElin::Modo::Selector);
    v.valSoloConsulta(false);
    v.valArchivoELN(ruta);
    Abre(v);
    QTest::mouseClick(v.cmdAñadir, Qt::LeftButton);
    ASSERT_TRUE(v.EnEdicion());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(g->pitidos, 1);
    // While editing this button reads Cancelar, so this click ends the edit.
    QTest::mouseClick(v.cmdAñadir, Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
    EXPECT_FALSE(v.isVisible());
    RegElin r;
    EXPECT_TRUE(v.ElinSeleccionada(r));
    EXPECT_EQ(r.Numero, 8);
}

// ---- Printing, the CSU export and the imports ---------------------------------

namespace {

// Binary mode keeps the given \r\n line ends exactly as written.
void Escribe(const std::string& ruta, const std::string& bytes) { std::ofstream(ruta, std::ios::binary) << bytes; }

// A street line ended as the file ends it.
std::string LineaFin91(const std::string& numero, const std::string& siglas, const std::string& nombre,
                       const std::string& codigo) {
    return Linea91(numero, siglas, nombre, codigo) + "\r\n";
}

}  // namespace

TEST_F(FrmElin, ImprimirOrdenaPorNumeroEnPaginasDe66) {
    const std::string ruta = c / "l.eln";
    std::vector<RegElin> e;
    // Entries are written from 66 down to 1, so the ascending order in the printout comes from
    // printing itself.
    for (int i = 66; i >= 1; --i) e.push_back(Entrada(i, "CL", ("Calle " + std::to_string(i)).c_str(), "EJE"));
    GuardaLista(ruta, e);
    ImpresoraQt imp(c / "elin.pdf");
    g->EsperaGuardar(ruta);
    frmElin v(frmElin::Modo::Editor, nullptr, &imp);
    v.valSoloConsulta(false);
    Abre(v);
    // Cancelling at the printer prompt prints nothing, so no PDF appears.
    g->EsperaMensaje("Prepare la impresora.\nFuente: Courier New\nTamaño: 10\n", vbCancel);
    QTest::mouseClick(v.cmdImprimir, Qt::LeftButton);
    EXPECT_FALSE(fs::exists(c / "elin.pdf"));
    g->EsperaMensaje("Prepare la impresora.", vbOK);
    QTest::mouseClick(v.cmdImprimir, Qt::LeftButton);
    ASSERT_TRUE(fs::exists(c / "elin.pdf"));
    // 66 entries fill two pages. The count line is on the second page, after the form feed
    // pdftotext puts between pages, and no 'Página 2' label is printed.
    EXPECT_EQ(pdf::Paginas(c / "elin.pdf"), 2);
    const std::string texto =
        pdf::Ejecuta("pdftotext", {"-layout", QString::fromStdString(c / "elin.pdf"), "-"}).toStdString();
    EXPECT_LT(texto.find("Selvatro"), texto.find("(Entidades Lineales)"));
    EXPECT_NE(texto.find("(Entidades Lineales)"), std::string::npos) << texto;
    EXPECT_LT(texto.find("Calle 1 "), texto.find("Calle 66"));
    const std::size_t pagina2 = texto.find('\f');
    ASSERT_NE(pagina2, std::string::npos);
    EXPECT_NE(texto.find("Número de Entidades Lineales: 66", pagina2), std::string::npos);
    EXPECT_EQ(texto.find("Página 2"), std::string::npos);
    // Printing orders only its output; the table still has 66 first.
    EXPECT_EQ(v.Lista.Tabla.Registro(0).Numero, 66);
    // Without a printer, the error; an empty list only beeps.
    frmElin sin;
    sin.Lista.Tabla.AñadeRegistro(Entrada(1, "CL", "A", "E"));
    g->EsperaMensaje("Error 482: No hay ninguna impresora. (Imprimir Ent. Lineales)");
    QTest::mouseClick(sin.cmdImprimir, Qt::LeftButton);
    // An empty selector list only beeps; that is the single beep counted.
    frmElin vacia(frmElin::Modo::Selector);
    QTest::mouseClick(vacia.cmdImprimir, Qt::LeftButton);
    EXPECT_EQ(g->pitidos, 1);
}

TEST_F(FrmElin, ExportarCSUEscribeConSeguridadYDiceSiNoPudo) {
    const std::string ruta = c / "calles.eln";
    GuardaLista(ruta, {Entrada(7, "CL", "Mayor", "EJE1"), Entrada(8, "AV", "Ancha", "")});
    g->EsperaGuardar(ruta);
    frmElin v;
    v.valSoloConsulta(false);
    Abre(v);
    const std::string destino = c / "calles.csu";
    // The new destination is created on Yes, and both entries are written: three 96-byte lines,
    // the header and two entries.
    g->EsperaGuardar(destino)
        .EsperaMensaje("no existe.\n¿Desea crearlo?", vbYes)
        .EsperaMensaje("Número de Entidades Lineales formateadas: 2");
    QTest::mouseClick(v.cmdExportarCSU, Qt::LeftButton);
    // The save dialog proposes the list's name without its extension.
    EXPECT_EQ(g->ultimoDialogo.nombreInicial, "calles");
    EXPECT_EQ(fs::file_size(destino), 3u * 96u);
    // A path through a regular file: said so, no count, nothing made.
    Escribe(c / "archivo", "x");
    const std::string imposible = c / "archivo/x.csu";
    g->EsperaGuardar(imposible)
        .EsperaMensaje("no existe.\n¿Desea crearlo?", vbYes)
        .EsperaMensaje("No se pudo almacenar " + imposible);
    QTest::mouseClick(v.cmdExportarCSU, Qt::LeftButton);
    // The regular file is left at one byte, and the error shows with the critical icon.
    EXPECT_EQ(fs::file_size(c / "archivo"), 1u);
    EXPECT_EQ(g->botonesMostrados.back(), vbCritical);
    // Only deleted entries: the header alone and a beep.
    v.Lista.Tabla.PonNumero(0, -1);
    v.Lista.Tabla.PonNumero(1, -1);
    g->EsperaGuardar(destino).EsperaMensaje("¿Desea reescribirlo?", vbYes);
    QTest::mouseClick(v.cmdExportarCSU, Qt::LeftButton);
    EXPECT_EQ(fs::file_size(destino), 96u);
    EXPECT_EQ(g->pitidos, 1);
}

TEST_F(FrmElin, ImportarCSUPreguntaCargaYMuestraElRegistro) {
    const std::string ruta = c / "l.eln";
    GuardaLista(ruta, {Entrada(7, "CL", "Mayor", "EJE1")});
    const std::string csu = c / "v.csu";
    // The CSU has a header line starting 00 and three entries. 7 already exists. 9 has empty
    // siglas, which are taken from the name CL ALTA. 0 is invalid.
    Escribe(csu, "00" + std::string(92, ' ') + "\r\n" + LineaFin91("7", "CL", "MAYOR NUEVA", "") +
                     LineaFin91("9", "", "CL ALTA", "") + LineaFin91("0", "CL", "MALA", ""));
    // A 93-byte file is rejected as not valid before any question.
    Escribe(c / "corto.csu", std::string(93, '9'));
    g->EsperaGuardar(ruta);
    frmElin v;
    v.valSoloConsulta(false);
    Abre(v);
    g->EsperaAbrir(c / "corto.csu").EsperaMensaje("El archivo " + (c / "corto.csu") + " no es válido.");
    QTest::mouseClick(v.cmdImportarCSU, Qt::LeftButton);
    // The default code is trimmed and cut to 16 characters, so CODIGO-DE-EJE-MUY-LARGO becomes
    // CODIGO-DE-EJE-MU; answering No to overwriting skips entry 7.
    g->EsperaAbrir(csu)
        .EsperaMensaje("¿ Desea incluir un Código del Eje por defecto en los casos\nen que llegue vacío", vbYes)
        .EsperaEntrada("¿ Código del Eje por defecto ?", "  CODIGO-DE-EJE-MUY-LARGO ")
        .EsperaMensaje("¿ Desea reescribir los registros existentes ?", vbNo)
        .EsperaMensaje("Cargados 1 registros.\n\nEnt. lineal 7 en reg. n. 2 ya existe. (No se carga).\n"
                       "Ent. lineal 0 en reg. n. 4 no válida. (No se carga).\n\n");
    QTest::mouseClick(v.cmdImportarCSU, Qt::LeftButton);
    EXPECT_TRUE(v.Lista.Modificado);
    ASSERT_EQ(v.ListView->topLevelItemCount(), 2);
    EXPECT_EQ(v.Lista.Tabla.Registro(1), Entrada(9, "CL", "ALTA", "CODIGO-DE-EJE-MU"));
    EXPECT_EQ(v.lblNumero->text(), "Número de Ent. Lineales: 2");
    // A read-only list only beeps.
    v.valSoloConsulta(true);
    QTest::mouseClick(v.cmdImportarCSU, Qt::LeftButton);
    QTest::mouseClick(v.cmdImportarVIADGC, Qt::LeftButton);
    EXPECT_EQ(g->pitidos, 2);
    v.valSoloConsulta(false);
}

// A file of the other kind is said so before any question, and nothing loads.
TEST_F(FrmElin, ImportarUnArchivoDeOtraClaseLoDiceYNoCargaNada) {
    const std::string ruta = c / "l.eln";
    GuardaLista(ruta, {});
    // Here a VIA-DGC record is 120 blanks starting with 82, and a CSU file starts with a 00
    // header.
    std::string vas(120, ' ');
    vas.replace(0, 2, "82");
    const std::string csuConVias = c / "vias.csu", vasConCsu = c / "csu.vas";
    Escribe(csuConVias, vas + "\r\n" + vas + "\r\n");
    Escribe(vasConCsu, "00" + std::string(92, ' ') + "\r\n" + LineaFin91("7", "CL", "MAYOR", "") +
                           LineaFin91("8", "CL", "ANCHA", ""));
    g->EsperaGuardar(ruta);
    frmElin v;
    v.valSoloConsulta(false);
    Abre(v);
    g->EsperaAbrir(csuConVias).EsperaMensaje("El archivo " + csuConVias + " no es un archivo CSU.");
    QTest::mouseClick(v.cmdImportarCSU, Qt::LeftButton);
    g->EsperaAbrir(vasConCsu).EsperaMensaje("El archivo " + vasConCsu + " no es un archivo de vías VIA-DGC.");
    QTest::mouseClick(v.cmdImportarVIADGC, Qt::LeftButton);
    // Both rejections come before any question, so the script ends after the two messages and
    // nothing is loaded.
    EXPECT_TRUE(g->Agotado());
    EXPECT_EQ(v.Lista.Tabla.NumeroVivos(), 0);
    EXPECT_FALSE(v.Lista.Modificado);
}

TEST_F(FrmElin, ImportarVIADGCPideUnMunicipioValido) {
    const std::string ruta = c / "l.eln";
    GuardaLista(ruta, {});
    // One VIA-DGC record: 82 at 0, municipality 012 at 6, street 00031 at 12, siglas CL at 34 and
    // name MAYOR at 39. It is written twice, so the second copy already exists.
    std::string r(120, ' ');
    r.replace(0, 2, "82");
    r.replace(6, 3, "012");
    r.replace(12, 5, "00031");
    r.replace(34, 2, "CL");
    r.replace(39, 5, "MAYOR");
    const std::string vas = c / "v.vas";
    Escribe(vas, r + "\n" + r + "\n");
    g->EsperaGuardar(ruta);
    frmElin v;
    v.valSoloConsulta(false);
    Abre(v);
    // abc, 1e9 and 0 are refused, each with a beep, three in all; ' 12 ' is trimmed and loads the
    // records of municipality 012.
    g->EsperaAbrir(vas)
        .EsperaEntrada("¿ Código del Municipio a cargar ?", "abc")
        .EsperaEntrada("¿ Código del Municipio a cargar ?", "1e9")
        .EsperaEntrada("¿ Código del Municipio a cargar ?", "0")
        .EsperaEntrada("¿ Código del Municipio a cargar ?", " 12 ")
        .EsperaMensaje("¿ Desea incluir un Código del Eje por defecto ?\n", vbNo)
        .EsperaMensaje("Cargados 1 registros.\n\nEnt. lineal 31 en reg. n. 2 ya existe. (No se carga).\n\n");
    QTest::mouseClick(v.cmdImportarVIADGC, Qt::LeftButton);
    EXPECT_EQ(g->pitidos, 3);
    EXPECT_EQ(v.Lista.Tabla.Registro(0), Entrada(31, "CL", "MAYOR", ""));
    // An empty answer stops without a word.
    g->EsperaAbrir(vas).EsperaEntrada("¿ Código del Municipio a cargar ?", "  ");
    QTest::mouseClick(v.cmdImportarVIADGC, Qt::LeftButton);
    // The second import loads nothing, so the single entry from the first one remains.
    EXPECT_EQ(v.Lista.Tabla.NumeroVivos(), 1);
}
