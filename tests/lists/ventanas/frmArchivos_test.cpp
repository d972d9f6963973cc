// The list window of graphic files driven as a user does: opening or creating
// a list, the rows and the search, the keys, adding, modifying and deleting
// entries, the printed list and the save when the window closes.
#include "lists/ventanas/frmArchivos.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "comunes/ventanas/VentanaHerramienta.h"
#include "core/base/RegistroVentanas.h"
#include "lists/ventanas/RegistroListas.h"
#include "platform/qt/ImpresoraQt.h"
#include "tests/lists/ListasPrueba.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/ImpresoraGrabadora.h"
#include "tests/support/PaginaPdf.h"
#include "tests/support/Pruebas.h"
#include "tests/support/SistemaVentanas.h"

namespace fs = std::filesystem;

namespace {

// Drives the graphic-file list window through its widgets as a user would, and checks what it
// shows, what it asks and what it writes. Each test first writes a list file with GuardaLista and
// queues on g the dialogs and messages it expects, with their answers, in order. It then opens the
// window with Abre and clicks or types, and reads the result back through the window's accessors,
// its list in memory or VuelcaLAG dumps of the saved file. The fixture's tab, test folder c and
// script g last for the whole test. Grafico writes real graphic files into c, so the window's
// existence checks pass for them.
struct Fila {
    std::string archivo, plano;
    std::int32_t poligono = 0, zona = 0, entidad = 0;
};

// Each row is appended with Añade, and its polygon, zone and entity are then set on
// Registros[UltimoRegistro], the record just added. An empty filas saves a list with no entries.
void GuardaLista(const std::string& ruta, std::int32_t tipo, const std::vector<Fila>& filas) {
    ListaArchivos l = ListaNueva(tipo);
    for (const Fila& f : filas) {
        Añade(l, f.archivo, f.plano);
        l.Registros[l.UltimoRegistro].Poligono = f.poligono;
        l.Registros[l.UltimoRegistro].ZonaConcentracion = f.zona;
        l.Registros[l.UltimoRegistro].EntidadMenor = f.entidad;
    }
    l.Guarda(ruta);
}

// Shows the window and gives the list its first focus: Inicio runs.
void Abre(frmArchivos& v) {
    v.show();
    v.activateWindow();
    QApplication::setActiveWindow(&v);
    v.ListView->setFocus();
    // Five passes of the event loop deliver the queued show, activation and focus events, so the
    // start-up dialogs scripted on g are answered before the caller goes on, as the Agotado checks
    // after Abre expect.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

void Teclea(QLineEdit* w, const QString& texto) {
    // The box is focused first so the window's per-box focus handling runs. setText sends no key
    // events, so key handling such as the comma turned into a point is not exercised here.
    w->setFocus();
    w->setText(texto);
}

std::vector<std::string> Columna(QTreeWidget* l, int c) {
    std::vector<std::string> t;
    // Rows are read in display order, so a sort made by a header click shows in the result.
    for (int i = 0; i < l->topLevelItemCount(); ++i) t.push_back(l->topLevelItem(i)->text(c).toStdString());
    return t;
}

class FrmArchivos : public ::testing::Test {
protected:
    // An existing graphic file in the test folder.
    std::string Grafico(const std::string& nombre) {
        // Subfolders named in nombre are created first, and one byte is written so the file exists
        // on disk.
        const std::string r = c / nombre;
        fs::create_directories(fs::path(r).parent_path());
        std::ofstream(r) << "x";
        return r;
    }
    TabDeEscritorio tab;
    CarpetaPrueba c;
    // Records the messages shown (mostrados) and the beeps (pitidos), answers each expected dialog
    // in turn, and reports through Agotado whether all of them were used.
    GuionAvisos g;
};

}  // namespace

TEST_F(FrmArchivos, CancelarElDialogoCierraLaVentanaSinLista) {
    // An empty answer to the save dialog makes the window close itself during start-up, raising
    // Final once and keeping no list path.
    g->EsperaGuardar("");
    frmArchivos v;
    v.valSoloConsulta(false);
    int finales = 0;
    v.Final = [&] { ++finales; };
    Abre(v);
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(finales, 1);
    EXPECT_EQ(v.valArchivoLAG(), "");
    std::vector<RegListaArchivos> r;
    // The count is 0, yet r still receives two records.
    EXPECT_EQ(v.LeerListaArchivos(r), 0);
    EXPECT_EQ(r.size(), 2u);
    EXPECT_EQ(g->mostrados.at(0), "Quimbrel - Listas de Archivos Gráficos Selvatro (.slv)|<guardar>");
}

TEST_F(FrmArchivos, UnaListaUrbanaNuevaSeCreaSeLlenaYSeGuardaAlCerrar) {
    const std::string ruta = c / "urbana.lag";
    const std::string a = Grafico("graf/a.slv"), b = Grafico("graf/b.slv");
    // The path does not exist, so the window asks to create it (Yes), then for its use (No) and
    // the FICC format (No). The title checked below shows that these answers give the urban list.
    g->EsperaGuardar(ruta)
        .EsperaMensaje("no existe.\n¿Desea crearlo?", vbYes)
        .EsperaMensaje("Archivo nuevo. ¿ Que uso se va a hacer de él ?", vbNo)
        .EsperaMensaje("¿ Que tipo de formato FICC ?", vbNo);
    frmArchivos v;
    v.valSoloConsulta(false);
    v.ValAnularCatastro(false);
    int finales = 0;
    v.Final = [&] { ++finales; };
    Abre(v);
    ASSERT_TRUE(g->Agotado());
    // The new list is written at once, 10272 bytes long, the same total that its header line ends
    // with below.
    EXPECT_EQ(fs::file_size(ruta), 10272u);
    EXPECT_EQ(v.windowTitle(), "Quimbrel - Listas de Archivos Gráficos Selvatro (.slv) para FICC Urbana");
    EXPECT_EQ(v.lblNumero->text(), "Número de Archivos .slv: 0");
    EXPECT_EQ(QApplication::focusWidget(), v.cmdAñadir);
    EXPECT_FALSE(v.txtPlano->isHidden());
    EXPECT_TRUE(v.txtPoligono->isHidden());
    EXPECT_EQ(v.lblArchivo->text().toStdString(), " " + ruta);

    // Añadir: the edit state, then the graphic file at once.
    g->EsperaAbrir(a);
    // Añadir opens the file dialog straight away, and the chosen file a becomes the tag of the
    // entry being edited.
    QTest::mouseClick(v.cmdAñadir, Qt::LeftButton);
    ASSERT_TRUE(v.EnEdicion());
    EXPECT_EQ(v.Frame2->title(), "Añadir");
    EXPECT_EQ(v.cmdAñadir->text(), "&Cancelar");
    EXPECT_EQ(v.cmdModificar->text(), "Acep&tar");
    EXPECT_FALSE(v.cmdOk->isEnabled());
    EXPECT_TRUE(v.ListView->isHidden());
    EXPECT_EQ(v.ActualTag(), a);
    EXPECT_EQ(QApplication::focusWidget(), v.txtPlano);
    // Closing while editing only beeps.
    v.close();
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(g->pitidos, 1);
    struct Caso {
        const char* plano;
        bool guardada;
    } casos[] = {{"abc12345", false}, {"", false}, {"  abc1234 ", true}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.plano);
        Teclea(v.txtPlano, caso.plano);
        if (!caso.guardada) g->EsperaMensaje("El campo Plano debe tener 7 (FICC MUC) ó\n7 ó 10 (FICC Clásico) caracteres. Repita.");
        QTest::mouseClick(v.cmdModificar, Qt::LeftButton);
        EXPECT_EQ(v.EnEdicion(), !caso.guardada);
    }
    EXPECT_EQ(v.txtPlano->text(), "ABC1234");
    EXPECT_EQ(Columna(v.ListView, 1), (std::vector<std::string>{"ABC1234"}));
    EXPECT_EQ(v.lblNumero->text(), "Número de Archivos .slv: 1");

    // The next Añadir starts from the code accepted last; the file dialog
    // cancelled leaves the entry without a file.
    g->EsperaAbrir("");
    // A cancelled dialog still enters the edit state, and the code box keeps ABC1234 from the last
    // entry. Aceptar without a file is refused, with the focus sent to Cambiar.
    QTest::mouseClick(v.cmdAñadir, Qt::LeftButton);
    EXPECT_EQ(v.txtPlano->text(), "ABC1234");
    g->EsperaMensaje("Debe dar valor al campo: Archivo .slv");
    QTest::mouseClick(v.cmdModificar, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), v.cmdCambiar);
    // Cambiar: the same file again is refused at Aceptar; the repeated code
    // only asks, and No stores it.
    g->EsperaAbrir(a);
    QTest::mouseClick(v.cmdCambiar, Qt::LeftButton);
    g->EsperaMensaje("El Archivo Gráfico " + a + " ya existe.\nDebe cambiarlo.");
    QTest::mouseClick(v.cmdModificar, Qt::LeftButton);
    g->EsperaAbrir(b);
    QTest::mouseClick(v.cmdCambiar, Qt::LeftButton);
    // With b the file is new but the code repeats. Yes means the user wants to change it, so
    // editing stays open with the focus on the code; No below stores the entry with the repeated
    // code.
    g->EsperaMensaje("El Plano ABC1234 ya existe.\n¿ Desea cambiarlo ?", vbYes);
    QTest::mouseClick(v.cmdModificar, Qt::LeftButton);
    EXPECT_TRUE(v.EnEdicion());
    EXPECT_EQ(QApplication::focusWidget(), v.txtPlano);
    g->EsperaMensaje("¿ Desea cambiarlo ?", vbNo);
    QTest::mouseClick(v.cmdModificar, Qt::LeftButton);
    EXPECT_FALSE(v.EnEdicion());
    EXPECT_EQ(v.lblNumero->text(), "Número de Archivos .slv: 2");

    // Aceptar (cmdOk) closes the window, saves the list to the path chosen at start-up and raises
    // Final once.
    QTest::mouseClick(v.cmdOk, Qt::LeftButton);
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(finales, 1);
    EXPECT_EQ(v.valArchivoLAG(), ruta);
    EXPECT_EQ(v.valTipo(), ListaUrbana);
    const auto l = VuelcaLAG(ruta);
    EXPECT_EQ(l.at(0), "cabecera\t1\t0xD0000E03\t1\t62\t0\t63\t160\t10240\t10272");
    // Each entry keeps its slot number, the state "usado", its code and its full file name.
    EXPECT_EQ(l.at(1), "0\t0\t0\t0\t0\tusado\tABC1234\t" + a);
    EXPECT_EQ(l.at(2), "1\t0\t0\t0\t0\tusado\tABC1234\t" + b);
    std::vector<RegListaArchivos> r;
    // The returned count is 2, and index 1 holds the second file added.
    ASSERT_EQ(v.LeerListaArchivos(r), 2);
    EXPECT_EQ(r[1].NombreArchivo(), b);
}

TEST_F(FrmArchivos, EntradasRuralesConSusNumeros) {
    const std::string ruta = c / "rustica.lag";
    const std::string a = Grafico("a.slv");
    // A one-entry rural list with polygon 12, zone 3 and entity 4. Opened as rural, the window
    // hides the code box and shows the first row's polygon.
    GuardaLista(ruta, ListaRustica, {{Grafico("x.slv"), "", 12, 3, 4}});
    g->EsperaGuardar(ruta);
    frmArchivos v;
    v.valSoloConsulta(false);
    v.valTipo(ListaRustica);
    Abre(v);
    ASSERT_TRUE(g->Agotado());
    EXPECT_EQ(v.windowTitle(), "Quimbrel - Listas de Archivos Gráficos Selvatro (.slv) para FICC Rústica");
    EXPECT_TRUE(v.txtPlano->isHidden());
    EXPECT_EQ(v.txtPoligono->text(), "12");
    g->EsperaAbrir(a);
    QTest::mouseClick(v.cmdAñadir, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), v.txtPoligono);
    // Each case keeps editing and sends the focus to the failing box. An empty polygon, an entity
    // of 4294967296 (2^32) and a letter in the zone are reported as not numeric. 12.4 and 13.5
    // pass the checks, but polygon 12 already exists, and Yes returns to the polygon box.
    struct Caso {
        const char *poligono, *zona, *entidad;
        std::string mensaje;
        QLineEdit* foco;
    } casos[] = {
        {"", "1", "1", "El campo Polígono no es numérico. Repita.", v.txtPoligono},
        {"1", "1", "4294967296", "El campo Ent.Menor(Mun.Ag.) no es numérico. Repita.", v.txtEntMenor},
        {"1", "x", "1", "El campo Zona Concentración no es numérico. Repita.", v.txtZonaCon},
        {"12.4", "13.5", "2", "El Polígono 12 ya existe.\n¿ Desea cambiarlo ?", v.txtPoligono},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mensaje);
        Teclea(v.txtPoligono, caso.poligono);
        Teclea(v.txtZonaCon, caso.zona);
        Teclea(v.txtEntMenor, caso.entidad);
        g->EsperaMensaje(caso.mensaje, vbYes);
        QTest::mouseClick(v.cmdModificar, Qt::LeftButton);
        EXPECT_TRUE(v.EnEdicion());
        EXPECT_EQ(QApplication::focusWidget(), caso.foco);
    }
    Teclea(v.txtPoligono, "12.5");
    // With No the entry is stored. The stored numbers show a half going to its even neighbour:
    // 12.5 gives 12 and 13.5 gives 14.
    g->EsperaMensaje("El Polígono 12 ya existe.", vbNo);
    QTest::mouseClick(v.cmdModificar, Qt::LeftButton);
    ASSERT_FALSE(v.EnEdicion());
    const RegListaArchivos& r = v.Lista.Lista.Registros[1];
    EXPECT_EQ(r.Poligono, 12);
    EXPECT_EQ(r.ZonaConcentracion, 14);
    EXPECT_EQ(r.EntidadMenor, 2);
    EXPECT_EQ(Columna(v.ListView, 2), (std::vector<std::string>{"12", "12"}));
    // Modifying an entry without changing its file is accepted.
    QTest::mouseClick(v.cmdModificar, Qt::LeftButton);
    ASSERT_TRUE(v.EnEdicion());
    EXPECT_EQ(v.Frame2->title(), "Modificar");
    EXPECT_EQ(v.txtZonaCon->text(), "14");
    Teclea(v.txtPoligono, "40");
    QTest::mouseClick(v.cmdModificar, Qt::LeftButton);
    EXPECT_FALSE(v.EnEdicion());
    EXPECT_EQ(v.Lista.Lista.Registros[1].Poligono, 40);
    EXPECT_EQ(v.Lista.Lista.UltimoRegistro, 1);
}

TEST_F(FrmArchivos, ListaSimpleAñadeConElDialogoYRechazaRepetidosYNombresLargos) {
    const std::string ruta = c / "simple.lag";
    const std::string a = Grafico("a.slv");
    // The name alone is 70 + 1 + 60 + 4 = 135 characters, past the 128 named in the message below.
    const std::string largo = Grafico(std::string(70, 'd') + "/" + std::string(60, 'e') + ".slv");
    // Only the create question comes here. The simple list then hides the code box, the polygon
    // box and Cambiar.
    g->EsperaGuardar(ruta).EsperaMensaje("¿Desea crearlo?", vbYes);
    frmArchivos v;
    v.valSoloConsulta(false);
    v.ValAnularCatastro(true);
    Abre(v);
    ASSERT_TRUE(g->Agotado());
    EXPECT_TRUE(v.txtPlano->isHidden());
    EXPECT_TRUE(v.txtPoligono->isHidden());
    EXPECT_TRUE(v.cmdCambiar->isHidden());
    g->EsperaAbrir(a);
    // In a simple list Añadir stores the chosen file at once, with no edit state in between.
    QTest::mouseClick(v.cmdAñadir, Qt::LeftButton);
    EXPECT_FALSE(v.EnEdicion());
    EXPECT_EQ(Columna(v.ListView, 0), (std::vector<std::string>{a}));
    // The same file again: the message, and the dialog anew.
    g->EsperaAbrir(a)
        .EsperaMensaje("El Archivo Gráfico " + a + " ya existe.\nDebe cambiarlo.")
        .EsperaAbrir(largo)
        .EsperaMensaje("El nombre del archivo no cabe en la lista (128 caracteres Windows-1252):\n" + largo);
    // A single click goes through the whole script. The repeated file brings its message and the
    // dialog again, and the long name brings its own message, after which the dialog does not
    // reopen. The list keeps one entry, and a stays current.
    QTest::mouseClick(v.cmdAñadir, Qt::LeftButton);
    EXPECT_TRUE(g->Agotado());
    EXPECT_EQ(v.Lista.Lista.UltimoRegistro, 0);
    EXPECT_EQ(v.ActualTag(), a);
}

TEST_F(FrmArchivos, BusquedaPorClaveOrdenYTeclas) {
    const std::string ruta = c / "u.lag";
    GuardaLista(ruta, ListaUrbana,
                {{"/C/LISTA/A.slv", "XX12345"}, {"/d/b.slv", "AB07CDE"}, {"/d/borrada.slv", "ZZ07ZZZ"},
                 {"/d/c.slv", "0700000"}});
    {
        ListaArchivos l;
        l.Lee(ruta);
        // The third slot's file is blanked, so the count below is 3 and the search treats that
        // slot as empty.
        l.Registros[2].FijaArchivo("");
        l.Guarda(ruta);
    }
    g->EsperaGuardar(ruta);
    frmArchivos v;
    v.valSoloConsulta(false);
    Abre(v);
    EXPECT_EQ(v.lblNumero->text(), "Número de Archivos .slv: 3");
    EXPECT_EQ(v.ActualTag(), "/C/LISTA/A.slv");
    EXPECT_FALSE(v.cmdBuscar->isEnabled());
    v.txtBuscar->setFocus();
    // Typing into the search box enables Buscar.
    QTest::keyClicks(QApplication::focusWidget(), "07");
    EXPECT_TRUE(v.cmdBuscar->isEnabled());
    // "07" first matches b (AB07CDE). The button becomes Siguiente, and the next click finds c
    // (0700000). The click after that reports that there are no more matches and resets the
    // button, so the following search starts again from the top and finds b.
    QTest::mouseClick(v.cmdBuscar, Qt::LeftButton);
    EXPECT_EQ(v.ActualTag(), "/d/b.slv");
    EXPECT_EQ(v.cmdBuscar->text(), "Siguien&te");
    QTest::mouseClick(v.cmdBuscar, Qt::LeftButton);
    EXPECT_EQ(v.ActualTag(), "/d/c.slv");
    g->EsperaMensaje("No hay más registros con el texto 07");
    QTest::mouseClick(v.cmdBuscar, Qt::LeftButton);
    EXPECT_EQ(v.cmdBuscar->text(), "&Buscar");
    QTest::mouseClick(v.cmdBuscar, Qt::LeftButton);
    EXPECT_EQ(v.ActualTag(), "/d/b.slv");
    // A changed text starts again; letter case aside.
    v.txtBuscar->setText("lista");
    EXPECT_EQ(v.cmdBuscar->text(), "&Buscar");
    // "lista" finds /C/LISTA/A.slv, so file names are searched too and letter case does not count.
    QTest::mouseClick(v.cmdBuscar, Qt::LeftButton);
    EXPECT_EQ(v.ActualTag(), "/C/LISTA/A.slv");
    v.txtBuscar->setText("borrada");
    g->EsperaMensaje("No se encontró ningún registro con el texto borrada");
    // "borrada" occurred only in the blanked slot's old name, so nothing matches. The focus
    // returns to the search box with its text selected.
    QTest::mouseClick(v.cmdBuscar, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), v.txtBuscar);
    EXPECT_EQ(v.txtBuscar->selectedText(), "borrada");

    // Header clicks reverse a text sort.
    const int x = v.ListView->header()->sectionPosition(1) + 5;
    QTest::mouseClick(v.ListView->header()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    EXPECT_EQ(Columna(v.ListView, 1), (std::vector<std::string>{"0700000", "AB07CDE", "XX12345"}));
    QTest::mouseClick(v.ListView->header()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    EXPECT_EQ(Columna(v.ListView, 1), (std::vector<std::string>{"XX12345", "AB07CDE", "0700000"}));

    // Enter moves on as Tab; a typed comma is a point.
    QTest::mouseClick(v.cmdModificar, Qt::LeftButton);
    ASSERT_TRUE(v.EnEdicion());
    v.txtPlano->setFocus();
    v.txtPlano->clear();
    // Keys typed into a box in the edit state turn a comma into a point.
    QTest::keyClicks(QApplication::focusWidget(), "1,5");
    EXPECT_EQ(v.txtPlano->text(), "1.5");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), v.txtPlano);
    // In the edit state cmdAñadir reads Cancelar, so this click leaves editing.
    QTest::mouseClick(v.cmdAñadir, Qt::LeftButton);
    EXPECT_FALSE(v.EnEdicion());
}

TEST_F(FrmArchivos, BuscarEnUnaListaRuralYVacia) {
    const std::string ruta = c / "r.lag";
    GuardaLista(ruta, ListaRustica, {{"/d/a.slv", "", 9, 1, 1}, {"/d/b.slv", "", 10, 12, 1}, {"/d/c.slv", "", 12, 1, 1}});
    g->EsperaGuardar(ruta);
    frmArchivos v;
    v.valSoloConsulta(false);
    Abre(v);
    // The first match is b, the second row, whose zone is 12.
    v.txtBuscar->setText("____12____");
    QTest::mouseClick(v.cmdBuscar, Qt::LeftButton);
    EXPECT_EQ(v.ActualTag(), "/d/b.slv");
    const int x = v.ListView->header()->sectionPosition(2) + 5;
    QTest::mouseClick(v.ListView->header()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    // The polygons sort as text, so "10" and "12" come before "9".
    EXPECT_EQ(Columna(v.ListView, 2), (std::vector<std::string>{"10", "12", "9"}));
    // Deleting every entry leaves no row; the slots stay, so the search
    // walks them and finds nothing more.
    for (int i = 0; i < 3; ++i) {
        // Each delete confirmed with OK removes the current row. After three, the count is 0,
        // there is no tag, the focus is on Añadir and the polygon box is empty.
        g->EsperaMensaje("Se dispone a borrar el registro:\n", vbOK);
        QTest::mouseClick(v.cmdBorrar, Qt::LeftButton);
    }
    EXPECT_EQ(v.lblNumero->text(), "Número de Archivos .slv: 0");
    EXPECT_EQ(v.ActualTag(), "");
    EXPECT_EQ(QApplication::focusWidget(), v.cmdAñadir);
    EXPECT_EQ(v.txtPoligono->text(), "");
    g->EsperaMensaje("No hay más registros con el texto ____12____");
    QTest::mouseClick(v.cmdBuscar, Qt::LeftButton);
    // With no rows left, Borrar only beeps.
    QTest::mouseClick(v.cmdBorrar, Qt::LeftButton);
    EXPECT_EQ(g->pitidos, 1);
    QTest::mouseClick(v.cmdOk, Qt::LeftButton);
    // The file keeps the blanked slots with their numbers.
    const auto l = VuelcaLAG(ruta);
    // Slot 1 keeps its numbers 10, 12 and 1, is marked "borrado", and has an empty code and name.
    EXPECT_EQ(l.at(2), "1\t10\t12\t1\t0\tborrado\t\t");
}

TEST_F(FrmArchivos, ModificarYCancelarNoCambiaNada) {
    const std::string ruta = c / "u.lag";
    GuardaLista(ruta, ListaUrbana, {{"/d/a.slv", "AAAAAAA"}, {"/d/b.slv", "BBBBBBB"}});
    g->EsperaGuardar(ruta);
    frmArchivos v;
    v.valSoloConsulta(false);
    Abre(v);
    v.ListView->setCurrentItem(v.ListView->topLevelItem(1));
    EXPECT_EQ(v.ActualTag(), "/d/b.slv");
    QTest::mouseClick(v.cmdModificar, Qt::LeftButton);
    EXPECT_EQ(v.txtPlano->text(), "BBBBBBB");
    Teclea(v.txtPlano, "CCCCCCC");
    // Changes typed after Modificar and then cancelled are dropped: the box shows BBBBBBB again
    // and the list is not marked modified.
    QTest::mouseClick(v.cmdAñadir, Qt::LeftButton);
    EXPECT_FALSE(v.EnEdicion());
    EXPECT_EQ(v.ActualTag(), "/d/b.slv");
    EXPECT_EQ(v.txtPlano->text(), "BBBBBBB");
    EXPECT_FALSE(v.Lista.Lista.Modificado);
    const auto antes = VuelcaLAG(ruta);
    QTest::mouseClick(v.cmdOk, Qt::LeftButton);
    // Closing an unmodified list leaves the file byte for byte as it was.
    EXPECT_EQ(VuelcaLAG(ruta), antes);
}

TEST_F(FrmArchivos, SoloConsultaMuestraPeroNoGuarda) {
    const std::string ruta = c / "u.lag";
    GuardaLista(ruta, ListaSimple, {{"/d/a.slv", ""}});
    const auto antes = fs::last_write_time(ruta);
    // In read-only mode start-up uses the open dialog instead of the save dialog, followed by the
    // read-only notice.
    g->EsperaAbrir(ruta).EsperaMensaje("Modo SOLO CONSULTA: Los cambios NO serán guardados.");
    frmArchivos v;
    v.valSoloConsulta(true);
    Abre(v);
    g->EsperaMensaje("Se dispone a borrar", vbOK);
    QTest::mouseClick(v.cmdBorrar, Qt::LeftButton);
    QTest::mouseClick(v.cmdOk, Qt::LeftButton);
    EXPECT_FALSE(v.isVisible());
    // The delete is confirmed, yet closing writes nothing: the file time is unchanged and the
    // entry is still "usado".
    EXPECT_EQ(fs::last_write_time(ruta), antes);
    EXPECT_EQ(VuelcaLAG(ruta).at(1).find("usado") != std::string::npos, true);
}

TEST_F(FrmArchivos, ListadoImpresoEnPdf) {
    const std::string ruta = c / "u.lag";
    std::vector<Fila> filas;
    // Sixty-seven rows from hoja66 down to hoja00 with codes P1000066 to P1000000, plus one long
    // name, give the 68 counted in the listing.
    for (int i = 66; i >= 0; --i) {
        char n[64];
        std::snprintf(n, sizeof n, "/datos/hoja%02d.slv", i);
        filas.push_back({n, "P" + std::to_string(1000000 + i)});
    }
    filas.push_back({"/datos/" + std::string(80, 'x') + ".slv", "LARGO01"});
    GuardaLista(ruta, ListaUrbana, filas);
    ImpresoraQt imp(c / "listado.pdf");
    g->EsperaGuardar(ruta);
    frmArchivos v(nullptr, &imp);
    v.valSoloConsulta(false);
    v.valCopyRight("Selvatro (c) 2026");
    Abre(v);
    // Cancel at the printer prompt prints nothing and creates no PDF.
    g->EsperaMensaje("Prepare la impresora.\nFuente: Courier New\nTamaño: 10\n", vbCancel);
    QTest::mouseClick(v.cmdImprimir, Qt::LeftButton);
    EXPECT_FALSE(fs::exists(c / "listado.pdf"));
    g->EsperaMensaje("Prepare la impresora.", vbOK);
    QTest::mouseClick(v.cmdImprimir, Qt::LeftButton);
    ASSERT_TRUE(fs::exists(c / "listado.pdf"));
    EXPECT_EQ(pdf::Paginas(c / "listado.pdf"), 2);
    const std::string texto =
        pdf::Ejecuta("pdftotext", {"-layout", QString::fromStdString(c / "listado.pdf"), "-"}).toStdString();
    EXPECT_NE(texto.find("Selvatro   (Listas de Archivos Gráficos selvatro (.slv))"), std::string::npos) << texto;
    EXPECT_NE(texto.find("Página 2"), std::string::npos);
    EXPECT_NE(texto.find(ruta), std::string::npos);
    EXPECT_NE(texto.find("Número de Archivos: 68"), std::string::npos);
    // Sorted by name: hoja00 first, the long name shortened to 56 characters.
    const auto p00 = texto.find("/datos/hoja00.slv"), p66 = texto.find("/datos/hoja66.slv");
    EXPECT_LT(p00, p66);
    std::istringstream lineas(texto);
    int vistas = 0;
    // Exactly one line holds just two fields with hoja00 first, and its code is P1000000 (1000000
    // + 0).
    for (std::string l; std::getline(lineas, l);) {
        std::istringstream campos(l);
        std::string nombre, plano, resto;
        if (campos >> nombre >> plano && !(campos >> resto) && nombre == "/datos/hoja00.slv") {
            EXPECT_EQ(plano, "P1000000");
            ++vistas;
        }
    }
    EXPECT_EQ(vistas, 1);
    EXPECT_NE(texto.find("...."), std::string::npos);
    // The list keeps its order and stays unmodified.
    EXPECT_EQ(v.Lista.Lista.Registros[0].NombreArchivo(), "/datos/hoja66.slv");
    EXPECT_FALSE(v.Lista.Lista.Modificado);
}

TEST_F(FrmArchivos, ListadoSinEntradasOSinImpresora) {
    // Records what is sent to it (documentosEnviados, ops), so a listing that prints nothing can
    // be seen.
    ImpresoraGrabadora imp;
    {
        // An empty list beeps without a prompt.
        const std::string ruta = c / "vacia.lag";
        GuardaLista(ruta, ListaSimple, {});
        g->EsperaGuardar(ruta);
        frmArchivos v(nullptr, &imp);
        v.valSoloConsulta(false);
        Abre(v);
        QTest::mouseClick(v.cmdImprimir, Qt::LeftButton);
        EXPECT_EQ(g->pitidos, 1);
        // So does the search.
        v.txtBuscar->setText("a");
        QTest::mouseClick(v.cmdBuscar, Qt::LeftButton);
        EXPECT_EQ(g->pitidos, 2);
        v.close();
    }
    {
        // Only blank slots: the prompt, then nothing printed.
        const std::string ruta = c / "blancos.lag";
        GuardaLista(ruta, ListaSimple, {{"/d/a.slv", ""}});
        // The only slot is blanked, so the list has slots but no files.
        ListaArchivos l;
        l.Lee(ruta);
        l.Registros[0].FijaArchivo("");
        l.Guarda(ruta);
        g->EsperaGuardar(ruta);
        frmArchivos v(nullptr, &imp);
        v.valSoloConsulta(false);
        Abre(v);
        g->EsperaMensaje("Prepare la impresora.", vbOK);
        QTest::mouseClick(v.cmdImprimir, Qt::LeftButton);
        EXPECT_EQ(imp.documentosEnviados, 0);
        EXPECT_TRUE(imp.ops.empty());
        v.close();
    }
    {
        const std::string ruta = c / "una.lag";
        GuardaLista(ruta, ListaSimple, {{"/d/a.slv", ""}});
        g->EsperaGuardar(ruta);
        // Without a printer passed in, the click reports the error message instead of the prompt.
        frmArchivos v;
        v.valSoloConsulta(false);
        Abre(v);
        g->EsperaMensaje("Error 482: No hay ninguna impresora. (Imprimir Listas de Archivos Gráficos selvatro (.slv))");
        QTest::mouseClick(v.cmdImprimir, Qt::LeftButton);
        v.close();
    }
}

TEST_F(FrmArchivos, LaVentanaRegistradaComoHerramienta) {
    const std::string ruta = c / "u.lag";
    GuardaLista(ruta, ListaUrbana, {{"/d/a.slv", "AAAAAAA"}, {"/d/b.slv", "BBBBBBB"}});
    // The list windows are registered so that Ventanas::Crea can build frmArchivos through the
    // shared VentanaHerramienta interface.
    RegistraVentanasListas(nullptr);
    std::unique_ptr<VentanaHerramienta> h = Ventanas::Crea(Ventanas::frmArchivos, nullptr);
    ASSERT_TRUE(h);
    h->valCopyRight("Selvatro (c)");
    h->valSoloConsulta(false);
    h->ValAnularCatastro(false);
    h->valTipo(ListaUrbana);
    // MuestraModal blocks, so the close is queued first. The callback pumps events until the
    // scripted save dialog is used, at most five passes, and then closes the window.
    QTimer::singleShot(0, [&] {
        for (int i = 0; i < 5 && !g->Agotado(); ++i) QApplication::processEvents();
        h->Ventana()->close();
    });
    g->EsperaGuardar(ruta);
    h->MuestraModal();
    EXPECT_EQ(h->valArchivoLAG(), ruta);
    EXPECT_EQ(h->valTipo(), ListaUrbana);
    std::vector<RegListaArchivos> r;
    EXPECT_EQ(h->LeerListaArchivos(r), 2);
    // As in the first test, r receives two more records than the count returned.
    EXPECT_EQ(r.size(), 4u);
    EXPECT_EQ(r[1].TextoPlano(), "BBBBBBB");
    // Removing the registration keeps it from reaching later tests.
    Ventanas::Quita(Ventanas::frmArchivos);
}
