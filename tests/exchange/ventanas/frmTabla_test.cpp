/*
 * Tests the code-table window frmTabla and the service AbreServicioTabla against real table files
 * in a per-test folder. Each test builds an Entorno, which installs a test window system and
 * in-memory settings while it lives and puts the previous ones back when it is destroyed. Notices
 * are queued in the exact order the window will raise them: messages with their answers, and open
 * and save dialogs with the path they return. Tests then check that the queue is used up and count
 * the beeps. A Registro listener records the progress and close events that the window reports.
 * Interaction goes through QTest clicks and keys on the window's public widgets.
 */
#include "exchange/ventanas/frmTabla.h"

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
#include <sstream>

#include "core/base/ErrorSistema.h"
#include "platform/Ajustes.h"
#include "platform/qt/ImpresoraQt.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/ColocacionVentana.h"
#include "tests/support/PaginaPdf.h"
#include "tests/support/Pruebas.h"
#include "tests/support/SistemaVentanas.h"

namespace {

// Keeps every listener callback as one string, in arrival order. The progress bounds are cut to
// int, so a call with "Cargando tabla", 0 and 4 is stored as "PBarInicio=Cargando tabla,0,4".
struct Registro : OyenteTabla {
    std::vector<std::string> eventos;
    void PBarInicio(const std::string& t, double a, double b) override {
        eventos.push_back("PBarInicio=" + t + "," + std::to_string(int(a)) + "," + std::to_string(int(b)));
    }
    void PBarFinal() override { eventos.push_back("PBarFinal"); }
    void EBarMensaje(const std::string& t) override { eventos.push_back("EBarMensaje=" + t); }
    void Final() override { eventos.push_back("Final"); }
    void Cerrar() override { eventos.push_back("Cerrar"); }
    // Compares whole strings, so a progress event only matches when its text and both bounds are
    // given exactly.
    int Cuenta(const std::string& e) const { return static_cast<int>(std::count(eventos.begin(), eventos.end(), e)); }
};

// The members are initialised in declaration order, so the folder exists before the test system is
// pointed at it.
struct Entorno {
    CarpetaPrueba dir;
    // Enter moves the focus as on a desktop; the program's folder is the test's.
    SistemaPruebaVentanas s;
    // Taken while the members are initialised, before the constructor body installs s, so it holds
    // the system that was in force before the test. The destructor reinstalls it.
    Sistema* sistemaPrevio = &::sistema();
    GuionAvisos avisos;
    AjustesMemoria ajustes;
    // Captured before InstalaAjustes replaces it, for the same reason as sistemaPrevio.
    Ajustes* previos = &::ajustes();
    Entorno() {
        s.carpetaPrograma = dir.Ruta();
        InstalaSistema(&s);
        InstalaAjustes(&ajustes);
    }
    ~Entorno() {
        InstalaAjustes(previos);
        InstalaSistema(sistemaPrevio);
    }
    // Writes a table holding exactly the given pairs, in the given order. Duplicates are kept, so
    // a test can build a table with the same pair twice. Vacia comes first so that no other record
    // is added. Returns the full path.
    std::string Tabla(const std::string& nombre, const std::vector<std::pair<std::string, std::string>>& pares) {
        TablaTBF t;
        t.Vacia();
        for (const auto& [a, b] : pares) t.Añade(RegTabla::Par(a, b));
        EscribeTBF(dir / nombre, t);
        return dir / nombre;
    }
};

// Every dialog of the window carries this title. Recorded notices start with it followed by "|".
const std::string Titulo = "Quimbrel - Tablas de transformación de códigos";

// Reads the top-level rows in display order as "internal=external", so tests can see sorting,
// additions and deletions.
std::vector<std::string> Items(const frmTabla& w) {
    std::vector<std::string> v;
    for (int i = 0; i < w.ListView->topLevelItemCount(); ++i)
        v.push_back(w.ListView->topLevelItem(i)->text(0).toStdString() + "=" +
                    w.ListView->topLevelItem(i)->text(1).toStdString());
    return v;
}

// Añadir, the two boxes, Aceptar.
void AñadePar(frmTabla& w, const char* interno, const char* externo) {
    // The text is set directly rather than typed, so the focus moves between the boxes are not
    // exercised here.
    QTest::mouseClick(w.cmdAñadir, Qt::LeftButton);
    w.txtInfo->setText(interno);
    w.txtExt->setText(externo);
    QTest::mouseClick(w.cmdModificar, Qt::LeftButton);
}

// With a table file already known, the service opens without any notice. The table maps "100"
// three times. Index 2 gives B, and a negative index with surrounding blanks still gives A. The
// listener gets Cerrar once and never Final.
TEST(frmTabla, ServicioConLaTablaYaConocidaNoPreguntaNada) {
    Entorno e;
    const std::string ruta = e.Tabla("t.tbf", {{"A", "100"}, {"B", "100"}, {"C", "100"}});
    Registro r;
    std::unique_ptr<ServicioTabla> s = AbreServicioTabla({"Selvatro - X", "", ruta, nullptr, nullptr, &r});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->ArchivoTBF(), ruta);
    EXPECT_EQ(s->TransfCodExt("100", 2), "B");
    EXPECT_EQ(s->TransfCodExt(" 100 ", -5), "A");
    EXPECT_EQ(s->TransfCodInfo("C"), "100");
    EXPECT_EQ(r.Cuenta("Cerrar"), 1);
    EXPECT_EQ(r.Cuenta("Final"), 0);
    EXPECT_TRUE(e.avisos->Agotado());
}

// Because the program folder is the test folder, the seed table TablaFICC.tbf is found there and
// offered. Answering No and then cancelling the save dialog (empty path) gives no service, yet
// Cerrar is still reported once.
TEST(frmTabla, ServicioSinTablaCuandoSeCancelaElDialogo) {
    Entorno e;
    // The seed beside the program is offered; No, then the dialog is cancelled.
    e.Tabla("TablaFICC.tbf", {{"A", "1"}});
    e.avisos->EsperaMensaje("¿Desea cargar la tabla de transformación de códigos por defecto?\n\n" + e.dir / "TablaFICC.tbf",
                            vbNo);
    e.avisos->EsperaGuardar("");
    Registro r;
    EXPECT_FALSE(AbreServicioTabla({"Selvatro", "/no/existe.tbf", "", nullptr, nullptr, &r}));
    EXPECT_EQ(r.Cuenta("Cerrar"), 1);
    // Each shown notice is recorded as title, "|", text and a trailing newline.
    EXPECT_EQ(e.avisos->mostrados.front(), Titulo + "|¿Desea cargar la tabla de transformación de códigos por defecto?\n\n" +
                                               e.dir / "TablaFICC.tbf" + "\n");
}

// The table an import asks for opens over the import window, wherever that
// stands, never past the screen's edge: its question already finds it there.
TEST(frmTabla, ServicioSeAbreSobreSuDueño) {
    // Repeated with the owner window placed at each screen corner. The check runs from Despues,
    // that is, while the question is on screen. It finds the visible top-level window with the
    // table title and tests that it lies over the owner.
    Entorno e;
    e.Tabla("TablaFICC.tbf", {{"A", "1"}});
    for (const QPoint& esquina : PrincipalEnPantalla::Esquinas()) {
        PrincipalEnPantalla dueño(esquina);
        e.avisos->EsperaMensaje("¿Desea cargar la tabla de transformación de códigos por defecto?", vbNo)
            .Despues([&] {
                QWidget* tabla = nullptr;
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->isVisible() && w->windowTitle().toStdString() == Titulo) tabla = w;
                ASSERT_NE(tabla, nullptr);
                EXPECT_TRUE(AbiertaSobre(dueño.ventana, *tabla));
            });
        e.avisos->EsperaGuardar("");
        EXPECT_FALSE(AbreServicioTabla({"Selvatro", "", "", &dueño.ventana, nullptr, nullptr}));
        EXPECT_TRUE(e.avisos->Agotado());
    }
}

// Without valSoloConsulta(false) the window starts read-only, which is why these cases first
// expect the "Modo SOLO CONSULTA" notice.
TEST(frmTabla, SemillaTablaVaciaYFallosDeInicio) {
    Entorno e;
    // An empty table stays open with the import button.
    const std::string vacia = e.Tabla("vacia.tbf", {});
    {
        frmTabla w;
        w.valSoloConsulta(false);
        w.valArchivoTBF(vacia);
        w.show();
        w.Inicio();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.cmdImprimir->text(), "&Importar");
        EXPECT_EQ(w.valArchivoTBF(), vacia);
    }
    // For the dialog case Inicio may return normally after the Cancel. If it throws instead, the
    // error must be the one listed.
    struct Caso {
        std::string archivo;
        std::string dialogo;
        std::int32_t numero;
        std::string texto;
    } casos[] = {
        {vacia, "", 4952, "SoloConsulta y el archivo especificado está vacío (frmTabla.Inicio)"},
        {"", e.dir / "nueva.tbf", 4953, "SoloConsulta y no se pudo encontrar el archivo especificado (frmTabla.Inicio)"},
    };
    std::ofstream(e.dir / "nueva.tbf.x") << "x";
    for (const Caso& c : casos) {
        frmTabla w;
        w.valSemillaTab("");
        w.valArchivoTBF(c.archivo);
        if (!c.dialogo.empty()) {
            // In read-only mode a missing file is refused by the dialog itself;
            // here the file chosen is gone before it is checked.
            std::ofstream(c.dialogo) << "x";
            // The chosen file exists while the dialog accepts it and is deleted as soon as the
            // dialog returns, so the later check finds it gone.
            e.avisos->EsperaAbrir(c.dialogo).Despues([&] { std::filesystem::remove(c.dialogo); });
            e.avisos->EsperaMensaje("no existe.", vbCancel);
        } else {
            e.avisos->EsperaMensaje("Modo SOLO CONSULTA");
        }
        try {
            w.Inicio();
            if (!c.dialogo.empty()) continue;
            ADD_FAILURE();
        } catch (const ErrorSistema& x) {
            EXPECT_EQ(x.Numero(), c.numero);
            EXPECT_EQ(x.Descripcion(), c.texto);
            // After a failed start the window forgets the file name.
            EXPECT_EQ(w.valArchivoTBF(), "");
        }
    }
    // Not a table: the wrong-magic error, tagged, and no table.
    std::ofstream(e.dir / "malo.tbf") << std::string(100, 'x');
    frmTabla w;
    w.valArchivoTBF(e.dir / "malo.tbf");
    e.avisos->EsperaMensaje("Modo SOLO CONSULTA");
    try {
        w.Inicio();
        ADD_FAILURE();
    } catch (const ErrorSistema& x) {
        EXPECT_EQ(x.Numero(), BaseError + 55951);
        // TextoErrorVentana puts the tag and the path in front of the description that Inicio
        // raised.
        EXPECT_EQ(TextoErrorVentana(x), "Error GRAF-4951: " + e.dir / "malo.tbf" +
                                            " No es de Tablas de Transformación de Códigos (frmTabla.Inicio)");
    }
    // A rejected file leaves the table empty.
    EXPECT_TRUE(w.Tabla().EstaVacia());
}

// SemillaTab is empty, so no seed is offered and the save dialog supplies the existing file. On
// start the first row is selected, so its code fills txtInfo, and lblArchivo shows the path behind
// one space.
TEST(frmTabla, EdicionGuardadaAlCerrar) {
    Entorno e;
    const std::string ruta = e.Tabla("t.tbf", {{"A", "100"}, {"B", "200"}});
    Registro r;
    frmTabla w;
    w.valOyente(&r);
    w.valSoloConsulta(false);
    w.valSemillaTab("");
    e.avisos->EsperaGuardar(ruta);
    w.show();
    w.Inicio();
    EXPECT_EQ(w.windowTitle().toStdString(), Titulo);
    EXPECT_EQ(Items(w), (std::vector<std::string>{"A=100", "B=200"}));
    EXPECT_EQ(w.txtInfo->text(), "A");
    EXPECT_EQ(w.lblArchivo->text().toStdString(), " " + ruta);
    QApplication::setActiveWindow(&w);
    // Añadir, with a blank external code first.
    QTest::mouseClick(w.cmdAñadir, Qt::LeftButton);
    EXPECT_EQ(w.Frame2->title(), "Añadir");
    EXPECT_FALSE(w.cmdOk->isEnabled());
    EXPECT_TRUE(w.txtInfo->hasFocus());
    QTest::keyClicks(w.txtInfo, "C");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(w.txtExt->hasFocus());
    e.avisos->EsperaMensaje("Debe dar valores a los dos campos: Selvatro y Externo.");
    // Accepting with an empty external code shows the notice and keeps the focus on txtExt.
    QTest::mouseClick(w.cmdModificar, Qt::LeftButton);
    EXPECT_TRUE(w.txtExt->hasFocus());
    QTest::keyClicks(w.txtExt, "300");
    QTest::mouseClick(w.cmdModificar, Qt::LeftButton);
    EXPECT_EQ(Items(w), (std::vector<std::string>{"A=100", "B=200", "C=300"}));
    EXPECT_EQ(w.txtInfo->text(), "C");
    // Modificar C into D.
    QTest::mouseClick(w.cmdModificar, Qt::LeftButton);
    EXPECT_EQ(w.txtInfo->text(), "C");
    w.txtInfo->setText("D");
    QTest::mouseClick(w.cmdModificar, Qt::LeftButton);
    // Borrar B, Cancel first.
    w.ListView->setCurrentItem(w.ListView->topLevelItem(1));
    // Cancel leaves B in place. The second press, answered OK, removes it and moves the selection
    // to D, the following row.
    e.avisos->EsperaMensaje("Se dispone a borrar el registro:\nB   <>   200", vbCancel);
    QTest::mouseClick(w.cmdBorrar, Qt::LeftButton);
    e.avisos->EsperaMensaje("Se dispone a borrar el registro:\nB   <>   200", vbOK);
    QTest::mouseClick(w.cmdBorrar, Qt::LeftButton);
    EXPECT_EQ(Items(w), (std::vector<std::string>{"A=100", "D=300"}));
    EXPECT_EQ(w.txtInfo->text(), "D");
    // Esc is dropped; closing writes the table and unloads the window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    w.close();
    EXPECT_TRUE(w.Descargada());
    EXPECT_EQ(r.eventos.back(), "Final");
    EXPECT_EQ(r.Cuenta("Cerrar"), 1);
    TablaTBF t;
    LeeTBF(ruta, t);
    // The last index is still 2 and record 1 is no longer valid, so the test expects deletion to
    // leave an invalid record rather than move D down.
    EXPECT_EQ(t.UltimoIndice(), 2);
    EXPECT_FALSE(t.Registro(1).Valido());
    EXPECT_EQ(t.TransfCodInfo("D"), "300");
}

// valPermanecer(false) makes a window with a known file close as soon as it has loaded.
TEST(frmTabla, SinParMostradoPitaYCancelarVuelveAlPar) {
    Entorno e;
    const std::string ruta = e.Tabla("t.tbf", {{"A", "100"}, {"A", "100"}});
    frmTabla w;
    w.valSoloConsulta(false);
    w.valArchivoTBF(ruta);
    w.valPermanecer(false);
    w.show();
    // A known file closes the window once loaded.
    w.Inicio();
    EXPECT_TRUE(w.Descargada());
    frmTabla v;
    v.valSoloConsulta(false);
    v.valSemillaTab("");
    e.avisos->EsperaGuardar(ruta);
    v.show();
    v.Inicio();
    EXPECT_EQ(Items(v).size(), 2u);
    QApplication::setActiveWindow(&v);
    // A second Añadir drops the new entry and shows the selected pair again with cmdOk enabled.
    // After the boxes are cleared, Modificar and Borrar only beep, which makes two beeps.
    QTest::mouseClick(v.cmdAñadir, Qt::LeftButton);
    QTest::mouseClick(v.cmdAñadir, Qt::LeftButton);
    EXPECT_EQ(v.txtInfo->text(), "A");
    EXPECT_TRUE(v.cmdOk->isEnabled());
    v.txtInfo->clear();
    v.txtExt->clear();
    QTest::mouseClick(v.cmdModificar, Qt::LeftButton);
    QTest::mouseClick(v.cmdBorrar, Qt::LeftButton);
    EXPECT_EQ(e.avisos->pitidos, 2);
    // While an edit is open the close is refused with a beep.
    QTest::mouseClick(v.cmdAñadir, Qt::LeftButton);
    v.close();
    EXPECT_EQ(e.avisos->pitidos, 3);
    EXPECT_FALSE(v.Descargada());
}

TEST(frmTabla, ImportacionEnTablaVacia) {
    Entorno e;
    const std::string ruta = e.Tabla("vacia.tbf", {});
    // Builds one fixed-width text line: the code padded to 16 characters, the external code padded
    // to 32, then CRLF. For example, "A" and "100" give "A", 15 blanks, "100", 29 blanks and
    // "\r\n". The code must not be longer than 16 characters and the external code not longer than
    // 32.
    const auto l = [](const std::string& a, const std::string& b) {
        return a + std::string(16 - a.size(), ' ') + b + std::string(32 - b.size(), ' ') + "\r\n";
    };
    // Four lines: a duplicate A=100 and a blank external code for C, so only 2 records load, while
    // the progress bar runs from 0 to 4.
    std::ofstream(e.dir / "t.tba", std::ios::binary) << l("A", "100") << l("A", "100") << l("B", "200") << l("C", "");
    std::ofstream(e.dir / "t.txt") << "x";
    // A code table of the binary form named ".tba": not a text table.
    std::filesystem::copy_file(ruta, e.dir / "binaria.tba");
    Registro r;
    frmTabla w;
    w.valOyente(&r);
    w.valSoloConsulta(false);
    w.valArchivoTBF(ruta);
    w.show();
    w.Inicio();
    // The import dialog is expected to open with no initial folder even though this setting points
    // at the test folder.
    e.ajustes.Guarda("Selvatro", "Instal", "DatFmt", e.dir.Ruta() + "/");
    e.avisos->EsperaAbrir(e.dir / "t.txt");
    // Each rejected choice is answered Retry, which reopens the dialog. A wrong extension comes
    // first, then a binary table named .tba, and finally the text table loads.
    e.avisos->EsperaMensaje("Extensión del nombre de archivo no válida.", vbRetry);
    e.avisos->EsperaAbrir(e.dir / "binaria.tba");
    e.avisos->EsperaMensaje("El archivo " + e.dir / "binaria.tba" +
                                " no es una tabla de transformación de códigos en texto (.tba).",
                            vbRetry);
    e.avisos->EsperaAbrir(e.dir / "t.tba");
    e.avisos->EsperaMensaje("Cargados 2 registros.");
    QTest::mouseClick(w.cmdImprimir, Qt::LeftButton);
    EXPECT_EQ(Items(w), (std::vector<std::string>{"A=100", "B=200"}));
    // Once the table has records, the import button becomes the print button and the table counts
    // as modified.
    EXPECT_EQ(w.cmdImprimir->text(), "Im&primir");
    EXPECT_EQ(r.Cuenta("PBarInicio=Cargando tabla,0,4"), 1);
    EXPECT_EQ(r.Cuenta("PBarFinal"), 1);
    EXPECT_TRUE(w.Modificada());
    EXPECT_EQ(e.avisos->ultimoDialogo.carpetaInicial, "");
}

TEST(frmTabla, TablaDeSoloLecturaGuardaLosCambiosEnMemoria) {
    Entorno e;
    const std::string ruta = e.Tabla("t.tbf", {{"A", "100"}});
    // The attribute is cleared again at the end of the test. The bytes are read first so they can
    // be compared after the close.
    sistema().FijaSoloLectura(ruta, true);
    std::ifstream f(ruta, std::ios::binary);
    const std::string antes((std::istreambuf_iterator<char>(f)), {});
    frmTabla w;
    w.valSoloConsulta(false);
    w.valSemillaTab("");
    e.avisos->EsperaGuardar(ruta);
    e.avisos->EsperaMensaje(" tiene atributo de sólo lectura.\nSe continua en modo SOLO CONSULTA.");
    w.show();
    w.Inicio();
    AñadePar(w, "B", "200");
    // The change is kept in memory even though the file is never written.
    EXPECT_EQ(w.TransfCodInfo("B"), "200");
    w.close();
    std::ifstream g(ruta, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(g)), {}), antes);
    sistema().FijaSoloLectura(ruta, false);
}

TEST(frmTabla, GuardadoFallidoReintentaConOtroArchivo) {
    Entorno e;
    const std::string ruta = e.Tabla("t.tbf", {{"A", "100"}});
    frmTabla w;
    w.valSoloConsulta(false);
    w.valSemillaTab("");
    e.avisos->EsperaGuardar(ruta);
    w.show();
    w.Inicio();
    AñadePar(w, "B", "200");
    // The table's file became a folder: the save fails.
    std::filesystem::remove(ruta);
    std::filesystem::create_directory(ruta);
    // Retry leads to a save dialog for another file and a confirmation to create it. That first
    // close leaves the window open on the new path, and only the second close unloads it.
    e.avisos->EsperaMensaje("\nNo se pudo almacenar " + ruta, vbRetry);
    e.avisos->EsperaGuardar(e.dir / "otra.tbf");
    e.avisos->EsperaMensaje("no existe.\n¿Desea crearlo?", vbYes);
    w.close();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.valArchivoTBF(), e.dir / "otra.tbf");
    w.close();
    EXPECT_TRUE(w.Descargada());
    TablaTBF t;
    LeeTBF(e.dir / "otra.tbf", t);
    EXPECT_EQ(t.TransfCodInfo("B"), "200");
}

TEST(frmTabla, ListadoImpresoEnPdf) {
    Entorno e;
    std::vector<std::pair<std::string, std::string>> pares = {{"2", "x"}, {"A1", "y"}, {"1000", "z"}, {"A", "w"}};
    // 4 + 70 = 74 pairs, enough to fill two pages.
    for (int i = 0; i < 70; ++i) pares.push_back({"Z" + std::to_string(100 + i), "9"});
    const std::string ruta = e.Tabla("t.tbf", pares);
    ImpresoraQt imp(e.dir / "listado.pdf");
    Registro r;
    frmTabla w;
    w.valOyente(&r);
    w.valImpresora(&imp);
    w.valArchivoTBF(ruta);
    e.avisos->EsperaMensaje("Modo SOLO CONSULTA");
    w.show();
    w.Inicio();
    // Cancel stops the listing before any PDF is created. Answering No prints it in system-code
    // order.
    e.avisos->EsperaMensaje("¿Desea ordenar por el código externo?", vbCancel);
    QTest::mouseClick(w.cmdImprimir, Qt::LeftButton);
    EXPECT_FALSE(std::filesystem::exists(e.dir / "listado.pdf"));
    e.avisos->EsperaMensaje("¿Desea ordenar por el código externo?", vbNo);
    QTest::mouseClick(w.cmdImprimir, Qt::LeftButton);
    EXPECT_EQ(r.Cuenta("EBarMensaje=Imprimiendo..."), 1);
    const std::string texto =
        pdf::Ejecuta("pdftotext", {"-layout", QString::fromStdString(e.dir / "listado.pdf"), "-"}).toStdString();
    EXPECT_EQ(pdf::Paginas(e.dir / "listado.pdf"), 2);
    EXPECT_NE(texto.find("Selvatro   (Tabla de Transformación de Códigos)"), std::string::npos);
    EXPECT_NE(texto.find("Página 2"), std::string::npos);
    EXPECT_NE(texto.find("Número de registros: 74"), std::string::npos);
    // The system codes in listing order: 1000 before 2, A before A1.
    std::vector<std::string> codigos;
    std::istringstream lineas(texto);
    // Takes the first word of each text line. In the tables, the first word of a row is its system
    // code.
    for (std::string l, c; std::getline(lineas, l);)
        if (std::istringstream(l) >> c) codigos.push_back(c);
    // std::find returns end when the code is missing, giving codigos.size(). The last check
    // therefore proves that A1 was found, which keeps the comparisons before it meaningful.
    const auto pos = [&](const std::string& t) { return std::find(codigos.begin(), codigos.end(), t) - codigos.begin(); };
    // The order is character by character, so "1000" comes before "2" and "A" before "A1".
    EXPECT_LT(pos("1000"), pos("2"));
    EXPECT_LT(pos("2"), pos("A"));
    EXPECT_LT(pos("A"), pos("A1"));
    EXPECT_LT(pos("A1"), static_cast<long>(codigos.size()));
}

TEST(frmTabla, ListadoSinImpresoraMuestraElError) {
    Entorno e;
    const std::string ruta = e.Tabla("t.tbf", {{"A", "1"}});
    frmTabla w;
    w.valArchivoTBF(ruta);
    e.avisos->EsperaMensaje("Modo SOLO CONSULTA");
    w.Inicio();
    e.avisos->EsperaMensaje("¿Desea ordenar por el código externo?", vbYes);
    // With no printer set, the failure is shown as a notice rather than raised from the click.
    e.avisos->EsperaMensaje("Error 482: No hay ninguna impresora. (ImprimirTabla)");
    QTest::mouseClick(w.cmdImprimir, Qt::LeftButton);
}

TEST(frmTabla, CadaClicEnUnaCabeceraInvierteElOrden) {
    Entorno e;
    // The rows start in file order. Each click lands 5 pixels inside the header section, halfway
    // down.
    const std::string ruta = e.Tabla("t.tbf", {{"B", "1"}, {"A", "3"}, {"C", "2"}});
    frmTabla w;
    w.valArchivoTBF(ruta);
    w.valPermanecer(true);
    e.avisos->EsperaMensaje("Modo SOLO CONSULTA");
    w.show();
    w.Inicio();
    w.show();
    EXPECT_EQ(Items(w), (std::vector<std::string>{"B=1", "A=3", "C=2"}));
    QHeaderView* h = w.ListView->header();
    const auto clic = [&](int columna) {
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(columna) + 5, h->height() / 2));
    };
    // The first click on a column sorts it ascending and the next one reverses it. Column 1 sorts
    // by the external code: 1, 2, 3.
    clic(0);
    EXPECT_EQ(Items(w), (std::vector<std::string>{"A=3", "B=1", "C=2"}));
    clic(0);
    EXPECT_EQ(Items(w), (std::vector<std::string>{"C=2", "B=1", "A=3"}));
    clic(1);
    EXPECT_EQ(Items(w), (std::vector<std::string>{"B=1", "C=2", "A=3"}));
    clic(1);
    EXPECT_EQ(Items(w), (std::vector<std::string>{"A=3", "C=2", "B=1"}));
}

TEST(frmTabla, TablaNuevaDesdeElDialogoYSuUnicoParBorrado) {
    Entorno e;
    const std::string ruta = e.dir / "nueva.tbf";
    frmTabla w;
    w.valSoloConsulta(false);
    w.valSemillaTab("");
    e.avisos->EsperaGuardar(ruta);
    // The chosen path does not exist; answering Yes creates it at once.
    e.avisos->EsperaMensaje("El archivo " + ruta + " no existe.\n¿Desea crearlo?", vbYes);
    w.show();
    w.Inicio();
    // A new empty table is written at once and offers the import.
    EXPECT_EQ(std::filesystem::file_size(ruta), 3104u);
    EXPECT_EQ(w.cmdImprimir->text(), "&Importar");
    AñadePar(w, "A", "1");
    // Leaving the window writes the table.
    QWidget otra;
    otra.show();
    // Activating another window after this one writes the table and clears the modified flag.
    QApplication::setActiveWindow(&w);
    QApplication::setActiveWindow(&otra);
    TablaTBF t;
    LeeTBF(ruta, t);
    EXPECT_EQ(t.TransfCodInfo("A"), "1");
    EXPECT_FALSE(w.Modificada());
    // Deleting the only pair empties the list and the boxes; the button keeps its caption.
    QApplication::setActiveWindow(&w);
    e.avisos->EsperaMensaje("Se dispone a borrar el registro:\nA   <>   1", vbOK);
    // Deleting the last row empties the list and the boxes and gives the focus to cmdAñadir. The
    // button keeps the import caption.
    QTest::mouseClick(w.cmdBorrar, Qt::LeftButton);
    EXPECT_TRUE(Items(w).empty());
    EXPECT_EQ(w.txtInfo->text(), "");
    EXPECT_TRUE(w.cmdAñadir->hasFocus());
    EXPECT_EQ(w.cmdImprimir->text(), "&Importar");
}

TEST(frmTabla, EnSoloConsultaLaImportacionSoloPita) {
    Entorno e;
    const std::string ruta = e.Tabla("vacia.tbf", {});
    frmTabla w;
    w.valSoloConsulta(false);
    w.valArchivoTBF(ruta);
    w.Inicio();
    ASSERT_EQ(w.cmdImprimir->text(), "&Importar");
    // Read-only is switched on after the start, while the import caption is showing, so the click
    // only beeps and nothing is loaded.
    w.valSoloConsulta(true);
    QTest::mouseClick(w.cmdImprimir, Qt::LeftButton);
    EXPECT_EQ(e.avisos->pitidos, 1);
    EXPECT_TRUE(w.Tabla().EstaVacia());
}

}  // namespace
