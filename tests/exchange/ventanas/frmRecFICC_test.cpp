// The classic FICC import windows driven as a user does, the test playing
// the main window: the titles and options, the choice of units, the run with
// its events and report, the linear entities offered at the end, the rural
// subparcel question and centroid window, and the close refused while a run
// or the linear-entity window goes on.
#include "exchange/ventanas/frmRecFICC.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "comunes/ventanas/VentanaHerramienta.h"
#include "core/base/ClavesVentanas.h"
#include "core/base/RegistroVentanas.h"
#include "core/documento/clDat.h"
#include "exchange/tablas/ServicioTabla.h"
#include "exchange/ventanas/frmRecRuCent.h"
#include "platform/Ajustes.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/ColocacionVentana.h"
#include "tests/support/ConjuntoFICC.h"
#include "tests/support/DocumentoPrueba.h"
#include "tests/support/HerramientaGrabadora.h"
#include "tests/support/SistemaVentanas.h"

namespace {

// Window events run where the run lets them, as in the program.
struct SistemaConEventos : SistemaPruebaVentanas {
    // Pumping Qt's event loop whenever the run asks for it lets the single-shot timers and the
    // watcher timer that the tests queue fire in the middle of an import. That is how the close
    // attempts and the centroid window handling reach the window while the run is still going.
    void ProcesaEventos() override { QCoreApplication::processEvents(); }
};

// Members are initialised in declaration order before the constructor body runs. So the previous
// system and settings are read while still installed, and the destructor puts them back.
struct Entorno {
    DocumentoPrueba doc{DocumentoPrueba::EnMemoria{}};
    SistemaConEventos s;
    // Read before the constructor body calls InstalaSistema, so it holds the system that was
    // active before this fixture.
    Sistema* sistemaPrevio = &::sistema();
    // Scripted answers for the open dialog and message boxes: tests queue them with EsperaAbrir
    // and EsperaMensaje, then check Agotado (every answer used), pitidos (beeps) and the recorded
    // messages.
    GuionAvisos avisos;
    AjustesMemoria ajustes;
    Ajustes* previos = &::ajustes();
    // dir holds the program and personal folders and the written FICC set; graf is where the run
    // writes its .slv files, checked later with exists(e.graf / ...).
    CarpetaPrueba dir, graf;
    // Every callback of the window, appended in call order as one string each, so a test can
    // compare whole sequences.
    std::vector<std::string> eventos;
    // Path of the set written by EscribeConjunto, given back as the open dialog's answer.
    std::string tramos;
    // The default units are deliberately out of order; EleccionDeUnidades expects the list to show
    // them sorted as UC1, UC2, UC3.
    Entorno(const std::vector<std::string>& unidades = {"UC3", "UC1", "UC2"}, bool rustica = false,
            FormatoFICC formato = FormatoFICC::Clasico) {
        s.carpetaPrograma = dir.Ruta();
        s.carpetaPersonal = dir.Ruta();
        InstalaSistema(&s);
        InstalaAjustes(&ajustes);
        doc.Codigo("005201", 201).Codigo("100101", 101).Codigo("003001", 301);
        // Writes the set for these units in the chosen format, rural or urban, into dir before any
        // window exists.
        tramos = prueba_ficc::EscribeConjunto(dir.Ruta(), unidades, rustica, formato);
    }
    // Restores in the reverse order of installation, settings first, then the system.
    ~Entorno() {
        InstalaAjustes(previos);
        InstalaSistema(sistemaPrevio);
    }
    // The main window's side: properties, events, no table chosen.
    void Prepara(frmRecFICC& w) {
        w.valCopyRight("Selvatro - Quimbrel");
        w.valDat(&*doc);
        w.valPathDatGraf(graf / "");
        // Values are truncated to int so events compare as plain strings, e.g. "PBarInicio <title>
        // 0 2".
        w.PBarInicio = [this](const std::string& t, double a, double b) {
            eventos.push_back("PBarInicio " + t + " " + std::to_string(int(a)) + " " + std::to_string(int(b)));
        };
        w.PBarValor = [this](double v) { eventos.push_back("PBarValor " + std::to_string(int(v))); };
        w.PBarFinal = [this] { eventos.push_back("PBarFinal"); };
        w.EBarMensaje = [this](const std::string& t) { eventos.push_back("EBarMensaje " + t); };
        w.Final = [this] { eventos.push_back("Final"); };
        // An empty pointer stands for the user choosing no table.
        w.PideTabla = [](const std::string&, const std::string&) { return std::unique_ptr<ServicioTabla>(); };
    }
    // Prepara must come first and the file answer must be queued before Inicio, because Inicio
    // asks for the file at once.
    void Abre(frmRecFICC& w) {
        Prepara(w);
        avisos->EsperaAbrir(tramos);
        w.show();
        w.Inicio();
    }
};

// Carriage returns are dropped and trailing line ends trimmed, so comparisons hold whether the log
// text was written with "\r\n" or "\n".
std::string Estado(const frmRecFICC& w) {
    std::string t = w.Text1->toPlainText().toStdString();
    std::erase(t, '\r');
    while (!t.empty() && t.back() == '\n') t.pop_back();
    return t;
}

// With no line end, find_last_of returns npos and npos + 1 wraps to 0, so the whole text is
// returned; with "a\nb" it returns "b".
std::string UltimaLinea(const frmRecFICC& w) {
    const std::string t = Estado(w);
    return t.substr(t.find_last_of('\n') + 1);
}

// Clicks 8 pixels from the left at mid-height, on the tick indicator, the way a user ticks the
// box, so the window's own click handling runs.
void Marca(QCheckBox* c) { QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(8, c->height() / 2)); }

// The question every run on these sets ends with; the tests answer Yes or No to it.
const char* Oferta = "¿ Desea importar ahora las entidades lineales del archivo de atributos ?";

TEST(frmRecFICC, TitulosYEstadoInicial) {
    struct Caso {
        VarianteFICC v;
        bool soloMUC;
        const char* titulo;
    };
    const std::vector<Caso> casos = {
        {VarianteFICC::ClasicoUrbana, false, "Quimbrel - Importar FICC Clásico Urbana (Hacia Cents. Clásicos)"},
        {VarianteFICC::ClasicoUrbana, true, "Quimbrel - Importar FICC Clásico Urbana (Hacia Centroides MUC)"},
        {VarianteFICC::ClasicoRustica, false, "Quimbrel - Importar FICC Clásico Rústica (Hacia Cents. Clásicos)"},
        {VarianteFICC::ClasicoRustica, true, "Quimbrel - Importar FICC Clásico Rústica (Hacia Centroides MUC)"},
    };
    // Each case gets a fresh fixture and window, so beeps and events of one case never count in
    // another.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        Entorno e;
        frmRecFICC w(c.v);
        e.Prepara(w);
        // Set after Prepara and before show; the "(Hacia ...)" part of the title depends on it.
        w.valSoloMUC(c.soloMUC);
        w.show();
        EXPECT_EQ(w.windowTitle().toStdString(), c.titulo);
        EXPECT_EQ(w.lblCopyRight->text().toStdString(), "Selvatro");
        EXPECT_FALSE(w.cmdOk->isEnabled());
        EXPECT_FALSE(w.cmdImportar->isEnabled());
        EXPECT_EQ(w.cmdOk->text().toStdString(), "&Cancelar");
        // Default ticks before any file: Check2 and Check5 on, Check1 and Check3 off.
        EXPECT_FALSE(w.Check1->isChecked());
        EXPECT_TRUE(w.Check2->isChecked());
        EXPECT_FALSE(w.Check3->isChecked());
        EXPECT_TRUE(w.Check5->isChecked());
        // The subparcel option Check4 is hidden for the urban variant only.
        EXPECT_EQ(w.Check4->isHidden(), c.v == VarianteFICC::ClasicoUrbana);
        EXPECT_TRUE(w.Importacion().valPedirTabla);
        // Closing while the file is not chosen yet only beeps.
        w.close();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(e.avisos->pitidos, 1);
    }
    // The application that never imports linear entities takes every unit.
    Entorno e;
    // A separate window after the loop, so the application value is the only difference from the
    // urban case above.
    frmRecFICC w(VarianteFICC::ClasicoUrbana);
    e.Prepara(w);
    // With this application the "all units" box Check1 starts ticked.
    w.valAplicacion(AplicacionSinEntidades);
    w.show();
    EXPECT_TRUE(w.Check1->isChecked());
}

// An empty answer from the open dialog means no file was chosen.
TEST(frmRecFICC, SinArchivoLaVentanaSeCierra) {
    Entorno e;
    frmRecFICC w(VarianteFICC::ClasicoUrbana);
    e.Prepara(w);
    e.avisos->EsperaAbrir("");
    w.show();
    w.Inicio();
    // The window unloads itself and still reports Final to the main window.
    EXPECT_TRUE(w.Descargada());
    EXPECT_NE(std::find(e.eventos.begin(), e.eventos.end(), "Final"), e.eventos.end());
}

// A MUC file that may be of another set: the window asks, in the analysis'
// order and words, under its caption; Yes to both shows the units, No to
// the name refuses the file and closes.
TEST(frmRecFICC, MUCDudosoPreguntaLaVentana) {
    // A MUC set of two units, later renamed and altered to look doubtful.
    Entorno e({"UC2", "UC1"}, false, FormatoFICC::MUC);
    // The set under a name that does not end in 'U', its header's column 3
    // a letter no MUC set uses.
    const std::filesystem::path origen(e.tramos);
    // Every companion file is renamed to setX with its own extension; the exists check skips
    // extensions the set does not have.
    for (const char* ext : {".t", ".p", ".s", ".a", ".x"}) {
        std::filesystem::path de = origen;
        de.replace_extension(ext);
        if (std::filesystem::exists(de))
            std::filesystem::rename(de, origen.parent_path() / (std::string("setX") + ext));
    }
    // The set's .t file under its new name, the file the dialog answers with.
    const std::string dudoso = (origen.parent_path() / "setX.t").string();
    {
        // Opening for reading and writing in binary leaves the file's length and other bytes as
        // they are.
        std::fstream f(dudoso, std::ios::in | std::ios::out | std::ios::binary);
        // Offset 2 is the header's third character, the one the second question calls "Carácter
        // 3".
        f.seekp(2);
        f.put('Q');
    }
    const std::string titulo = "Quimbrel - Importar Parcelario de Urbana FICC-DGC-MUC";
    {
        // In its own block so this window is gone before the second pass builds another on the
        // same fixture.
        frmRecFICC w(VarianteFICC::MUCUrbana);
        e.Prepara(w);
        // Both doubts are asked in this order, name first, then header; Yes to both keeps the
        // file.
        e.avisos->EsperaAbrir(dudoso)
            .EsperaMensaje("El nombre del archivo (setX) no acaba en 'U'.\r\nPuede que no sea FICC-DGC-MUC de Urbana.", vbYes)
            .EsperaMensaje("Carácter 3 de cabecera no es 'P'.\r\nPuede que no sea FICC-DGC-MUC de Urbana.", vbYes);
        w.show();
        w.Inicio();
        // Agotado proves both questions were asked, not just that the run went on.
        EXPECT_TRUE(e.avisos->Agotado());
        ASSERT_EQ(w.List1->count(), 2);
        // The log names the format and then the municipality on the next line.
        EXPECT_NE(Estado(w).find("\nFormato FICC-DGC-MUC\nMunicipio: "), std::string::npos) << Estado(w);
        // Messages are recorded as caption, a bar, then text, so rfind at 0 checks that each
        // question carries the window's caption.
        for (const std::string& m : e.avisos->mostrados) {
            if (m.find("¿Desea continuar?") != std::string::npos) {
                EXPECT_EQ(m.rfind(titulo + "|", 0), 0u) << m;
            }
        }
        // Exactly two boxes were Yes/No questions with the question icon.
        EXPECT_EQ(std::count(e.avisos->botonesMostrados.begin(), e.avisos->botonesMostrados.end(), vbQuestion + vbYesNo), 2);
        w.close();
    }
    // Second pass: No to the name question stops before the header is checked, and only an error
    // message follows.
    frmRecFICC w(VarianteFICC::MUCUrbana);
    e.Prepara(w);
    e.avisos->EsperaAbrir(dudoso)
        .EsperaMensaje("El nombre del archivo (setX) no acaba en 'U'.", vbNo)
        .EsperaMensaje("\r\nNO URBANA.\r\nArchivo no válido.");
    w.show();
    w.Inicio();
    EXPECT_TRUE(e.avisos->Agotado());
    // A refused file closes the window just as a cancelled dialog does.
    EXPECT_TRUE(w.Descargada());
}

TEST(frmRecFICC, EleccionDeUnidades) {
    Entorno e;
    frmRecFICC w(VarianteFICC::ClasicoUrbana);
    e.Abre(w);
    ASSERT_TRUE(w.Frame1->isVisible());
    // Items are indented by four spaces and sorted, so UC1 comes first and UC3 last.
    ASSERT_EQ(w.List1->count(), 3);
    EXPECT_EQ(w.List1->item(0)->text().toStdString(), "    UC1");
    EXPECT_EQ(w.List1->item(2)->text().toStdString(), "    UC3");
    EXPECT_EQ(UltimaLinea(w), "Elija la Unidad de Captura a cargar.");
    EXPECT_FALSE(w.cmdImportar->isEnabled());
    // Check3 (a new .slv per unit) is usable only while "all units" is ticked.
    EXPECT_FALSE(w.Check3->isEnabled());
    EXPECT_TRUE(w.cmdOk->isEnabled());

    // Importar with nothing chosen only beeps (the button is off: a key).
    w.List1->setCurrentRow(1);
    EXPECT_EQ(UltimaLinea(w), "Unidad de Captura: UC2");
    EXPECT_TRUE(w.cmdImportar->isEnabled());
    Marca(w.Check1);
    EXPECT_EQ(UltimaLinea(w), "Seleccionadas TODAS las Unidades de Captura.");
    // Ticking Check1 enables Check3 and the log's last line says every unit is chosen.
    EXPECT_TRUE(w.Check3->isEnabled());
    Marca(w.Check3);
    EXPECT_EQ(UltimaLinea(w), "Se crea .slv nuevo con cada Unidad de Captura.");
    // Unticking "all" unticks and disables Check3; the selected unit is chosen.
    Marca(w.Check1);
    EXPECT_FALSE(w.Check3->isChecked());
    EXPECT_FALSE(w.Check3->isEnabled());
    EXPECT_EQ(UltimaLinea(w), "Unidad de Captura: UC2");
    // The import's chosen unit follows the selected row, not the ticks.
    EXPECT_EQ(w.Importacion().UnidadElegida, "UC2");
}

TEST(frmRecFICC, ImportarTodasConArchivosYOfrecerEntidades) {
    Entorno e;
    // The linear-entity window's key is served by a recorder, so the test can read what the window
    // was given.
    GrabadorasRegistradas elin({Ventanas::frmElin});
    frmRecFICC w(VarianteFICC::ClasicoUrbana);
    e.Abre(w);
    // All units, each into a .slv of its own.
    Marca(w.Check1);
    Marca(w.Check3);
    // Clearing here leaves only the run's events in the list.
    e.eventos.clear();
    e.avisos->EsperaMensaje(Oferta, vbYes);
    // The click returns only after the run and the final question are done, so the checks below
    // see the finished state.
    QTest::mouseClick(w.cmdImportar, Qt::LeftButton);
    EXPECT_TRUE(e.avisos->Agotado());
    const std::string titulo = "Importar FICC Clásico Urbana (Hacia Cents. Clásicos)";
    std::vector<std::string> bar;
    // Only the progress events, in order; other callbacks are left out.
    for (const std::string& ev : e.eventos)
        if (ev.rfind("PBar", 0) == 0) bar.push_back(ev);
    // Three units give a bar from 0 to 2 and one value per unit, 0, 1 and 2, then the final call.
    EXPECT_EQ(bar, (std::vector<std::string>{"PBarInicio " + titulo + " 0 2", "PBarValor 0", "PBarValor 1",
                                             "PBarValor 2", "PBarFinal"}));
    // One unit of this set adds 3 elements (see SinVentanaDeEntidadesLinealesPita), so three units
    // give 9.
    EXPECT_EQ(e.doc->NumeroElementos(), 9);
    // After a run the report replaces the log in the same place.
    EXPECT_TRUE(w.RichTextBox1->isVisible());
    EXPECT_FALSE(w.Text1->isVisible());
    const std::string informe = w.RichTextBox1->toPlainText().toStdString();
    EXPECT_NE(informe.find("IMPORTACION DE FICC CLASICO DE URBANA (FICC-DGC-Clásico)"), std::string::npos);
    EXPECT_NE(informe.find("Final."), std::string::npos);
    // The same button now prints and the cancel button now closes.
    EXPECT_EQ(w.cmdImportar->text().toStdString(), "Im&primir");
    EXPECT_TRUE(w.cmdImportar->isEnabled());
    EXPECT_EQ(w.cmdOk->text().toStdString(), "&Cerrar");
    // With Check3 each unit is written into a folder under graf, the file named after the folder
    // and the unit, as 016080UUC2.slv.
    EXPECT_TRUE(std::filesystem::exists(e.graf / "016080U/016080UUC2.slv"));

    // The linear-entity window gets the attribute file; while it is open the
    // import window cannot close.
    ASSERT_NE(elin.Ultima(), nullptr);
    // The recorder keeps one line per property or call, each ending with a line end, so each
    // expected line is searched with its "\n".
    const std::string r = elin.Registro();
    for (const std::string& linea : {std::string("frmElin.valCopyRight=Selvatro - Quimbrel"),
                                     std::string("frmElin.valSoloConsulta=0"), std::string("frmElin.valDat=si"),
                                     "frmElin.valArchivoATR=" + e.dir / "setU.a", std::string("frmElin.valArchivoTAB="),
                                     std::string("frmElin.MuestraNoModal")})
        EXPECT_NE(r.find(linea + "\n"), std::string::npos) << linea << "\n" << r;
    // While the linear-entity window is open, the close button is off and a close is refused.
    EXPECT_FALSE(w.cmdOk->isEnabled());
    w.close();
    EXPECT_FALSE(w.Descargada());
    // Final from that window gives the import window back its close button.
    elin.Ultima()->Final();
    EXPECT_TRUE(w.cmdOk->isEnabled());
    // Letting queued events run, after which the recorder no longer holds the window.
    QTest::qWait(0);
    EXPECT_EQ(elin.Ultima(), nullptr);

    // Printing asks first.
    e.avisos->EsperaMensaje("Prepare la impresora.", vbCancel);
    QTest::mouseClick(w.cmdImportar, Qt::LeftButton);
    EXPECT_TRUE(e.avisos->Agotado());
    const std::string log = w.Importacion().ArchivoInforme();
    w.close();
    // Once the linear-entity window has ended, the close goes through and Final is the last event.
    EXPECT_TRUE(w.Descargada());
    EXPECT_EQ(e.eventos.back(), "Final");
}

TEST(frmRecFICC, SinVentanaDeEntidadesLinealesPita) {
    Entorno e;
    // Registering an empty factory returns the previous one, so creating the linear-entity window
    // fails until it is put back at the end.
    auto previa = Ventanas::Registra(Ventanas::frmElin, {});
    frmRecFICC w(VarianteFICC::ClasicoUrbana);
    e.Abre(w);
    // Row 0 alone, so the run adds one unit's 3 elements.
    w.List1->setCurrentRow(0);
    e.avisos->EsperaMensaje(Oferta, vbYes);
    QTest::mouseClick(w.cmdImportar, Qt::LeftButton);
    // Yes to the offer with no window to open gives one beep, and the close button stays on.
    EXPECT_EQ(e.avisos->pitidos, 1);
    EXPECT_TRUE(w.cmdOk->isEnabled());
    EXPECT_EQ(e.doc->NumeroElementos(), 3);
    Ventanas::Registra(Ventanas::frmElin, std::move(previa));
}

// Closing the window, or every window of the program, while the run goes on
// is refused: the run ends and the document keeps every unit.
TEST(frmRecFICC, CerrarDuranteLaImportacionSeRehusa) {
    // The same run twice, once closing this window and once closing every top-level window.
    for (const bool todas : {false, true}) {
        SCOPED_TRACE(todas ? "closeAllWindows" : "close");
        Entorno e;
        frmRecFICC w(VarianteFICC::ClasicoUrbana);
        e.Abre(w);
        Marca(w.Check1);
        e.avisos->EsperaMensaje(Oferta, vbNo);
        bool intentado = false;
        // A zero-delay timer fires only when events are processed, here from inside the run
        // through ProcesaEventos; intentado proves the close was tried during it.
        QTimer::singleShot(0, &w, [&] {
            intentado = true;
            if (todas)
                QApplication::closeAllWindows();
            else
                w.close();
        });
        QTest::mouseClick(w.cmdImportar, Qt::LeftButton);
        EXPECT_TRUE(intentado);
        EXPECT_FALSE(w.Descargada());
        // At least one beep rather than exactly one, since closeAllWindows reaches every top-level
        // window.
        EXPECT_GE(e.avisos->pitidos, 1);
        // The refused close did not cut the run short: all 9 elements and the report's "Final."
        // are there.
        EXPECT_EQ(e.doc->NumeroElementos(), 9);
        EXPECT_NE(w.RichTextBox1->toPlainText().toStdString().find("Final."), std::string::npos);
    }
}

TEST(frmRecFICC, RusticaPreguntaYCentroides) {
    // A rural set of two units.
    Entorno e({"00101012", "00101013"}, true);
    frmRecFICC w(VarianteFICC::ClasicoRustica);
    e.Abre(w);
    w.List1->setCurrentRow(0);
    // Ticking Check4 asks to normalise subparcel references, which the window confirms before
    // running.
    Marca(w.Check4);
    // No: nothing changes.
    e.avisos->EsperaMensaje("Ha marcado la opción de normalizar las referencias de subparcelas.", vbNo);
    QTest::mouseClick(w.cmdImportar, Qt::LeftButton);
    EXPECT_EQ(w.cmdImportar->text().toStdString(), "&Importar");
    EXPECT_TRUE(w.Frame1->isVisible());
    // Yes: the run shows the centroid window (closed here by its close box,
    // with the manual mode it starts with).
    e.avisos->EsperaMensaje("Ha marcado la opción de normalizar las referencias de subparcelas.", vbYes);
    e.avisos->EsperaMensaje(Oferta, vbNo);
    bool vista = false;
    // The centroid window is shown in the middle of the run, so only a timer firing from inside
    // can find it; polling every 5 ms, it stops itself before closing the window so it acts once.
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        for (QWidget* v : QApplication::topLevelWidgets())
            if (auto* c = dynamic_cast<frmRecRuCent*>(v); c && c->isVisible()) {
                vista = true;
                vigia.stop();
                c->close();
            }
    });
    vigia.start(5);
    QTest::mouseClick(w.cmdImportar, Qt::LeftButton);
    EXPECT_TRUE(vista);
    EXPECT_TRUE(e.avisos->Agotado());
    // Closing by the close box keeps the manual mode the centroid window starts with.
    EXPECT_TRUE(w.Importacion().CentroidesManuales);
    const std::string informe = w.RichTextBox1->toPlainText().toStdString();
    // The report states both choices: centroids not from a table and normalised subparcel
    // references.
    EXPECT_NE(informe.find("Centroides en Parcelas y Subparcelas NO de tabla."), std::string::npos);
    EXPECT_NE(informe.find("Se normalizan las referencias de subparcelas."), std::string::npos);
    EXPECT_NE(informe.find("IMPORTACION DE FICC CLASICO DE RUSTICA (FICC-DGC-Clásico)"), std::string::npos);
}

TEST(frmRecRuCent, ValoresYRespuestaAlCerrar) {
    struct Caso {
        const char* que;
        bool aceptar;
        bool tabla;
    };
    // Accept with defaults, close box, and accept after choosing the table option.
    for (const Caso& c : {Caso{"Aceptar", true, false}, Caso{"cierre", false, false}, Caso{"tabla", true, true}}) {
        SCOPED_TRACE(c.que);
        frmRecRuCent w;
        std::vector<std::string> eventos;
        CentroidesFICC r;
        w.Centroides = [&](const CentroidesFICC& x) {
            eventos.push_back("Centroides");
            r = x;
        };
        w.Final = [&] { eventos.push_back("Final"); };
        EXPECT_EQ(w.windowTitle().toStdString(), "Quimbrel - Centroides en Parcelas y Subparcelas");
        EXPECT_TRUE(w.optManual->isChecked());
        // The code box holds only blanks; the expected values below start with an empty one.
        w.txtCodPar->setText("  ");
        if (c.tabla) w.optTabla->setChecked(true);
        // Pide does not return until the window ends, so the click or close is queued first to run
        // inside it.
        QTimer::singleShot(0, &w, [&] {
            if (c.aceptar)
                QTest::mouseClick(w.cmdAceptar, Qt::LeftButton);
            else
                w.close();
        });
        // In every case, even the close box, Centroides comes before Final and the returned values
        // equal what Centroides received.
        const CentroidesFICC p = w.Pide();
        EXPECT_EQ(eventos, (std::vector<std::string>{"Centroides", "Final"}));
        // Manual unless the table option was chosen.
        EXPECT_EQ(p.Manual, !c.tabla);
        EXPECT_EQ(r.Manual, p.Manual);
        // The default values come back unchanged in all three cases.
        EXPECT_EQ(p.Valores, (std::array<std::string, 10>{"", "125501", "125502", "621", "621", "631", "633", "633",
                                                           "632", "634"}));
    }
}

// Enter accepts as its default button says, from a box just typed in (the
// typed code goes with the answer) as from the option it starts on.
TEST(frmRecRuCent, IntroAcepta) {
    struct Caso {
        const char* que;
        Qt::Key tecla;
        bool escribe;
    } casos[] = {{"Intro en una casilla", Qt::Key_Return, true}, {"Intro del teclado numérico", Qt::Key_Enter, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        frmRecRuCent w;
        int finales = 0;
        w.Final = [&] { ++finales; };
        QTimer::singleShot(0, &w, [&] {
            // The window must already have the focus when it is shown for Pide.
            ASSERT_TRUE(ConElFoco(&w));
            if (c.escribe) {
                // Selecting all first makes "700" replace the box's default instead of joining it.
                w.txtslvCodPar->setFocus();
                w.txtslvCodPar->selectAll();
                QTest::keyClicks(QApplication::focusWidget(), "700");
            }
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            QTest::keyClick(QApplication::focusWidget(), c.tecla);
        });
        // A guard that closes the window after 2 seconds, so the test ends even if Enter does
        // nothing.
        QTimer guarda;
        guarda.setSingleShot(true);
        QObject::connect(&guarda, &QTimer::timeout, &w, [&] { w.close(); });
        guarda.start(2000);
        const CentroidesFICC p = w.Pide();
        // Still active means the window ended through Enter before the guard fired.
        EXPECT_TRUE(guarda.isActive()) << "Intro no cerró la ventana";
        EXPECT_EQ(finales, 1);
        EXPECT_TRUE(p.Manual);
        // Index 3 holds the typed code, or its default 621 when nothing was typed.
        EXPECT_EQ(p.Valores[3], c.escribe ? "700" : "621");
    }
}

TEST(frmRecFICC, RegistradasComoVentanasDeIntercambio) {
    Entorno e;
    // Registers the FICC windows under their keys, so Ventanas::Crea can build them.
    RegistraVentanasFICC(nullptr);
    for (const auto& [clave, titulo] :
         {std::pair{Ventanas::frmRecUrb, "Quimbrel - Importar FICC Clásico Urbana (Hacia Centroides MUC)"},
          std::pair{Ventanas::frmRecRus, "Quimbrel - Importar FICC Clásico Rústica (Hacia Centroides MUC)"}}) {
        std::unique_ptr<VentanaHerramienta> v = Ventanas::Crea(clave, static_cast<QWidget*>(nullptr));
        ASSERT_NE(v, nullptr);
        // Properties set on the tool wrapper reach the window's import settings, as the checks
        // below show.
        v->valSoloMUC(true);
        v->valPedirTabla(false);
        v->valPathDatGraf("/g/");
        auto* w = dynamic_cast<frmRecFICC*>(v->Ventana());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle().toStdString(), titulo);
        EXPECT_FALSE(w->Importacion().valPedirTabla);
        EXPECT_EQ(w->Importacion().valPathDatGraf, "/g/");
        std::vector<std::string> barra;
        // The handler is set on the wrapper after creation, yet a call through the window reaches
        // it, so the window looks up the wrapper's callback when it calls.
        v->PBarInicio = [&](const std::string& t, double, double) { barra.push_back(t); };
        w->PBarInicio("x", 0, 1);
        EXPECT_EQ(barra, std::vector<std::string>{"x"});
    }
    // Removing the keys keeps later tests from finding these factories.
    Ventanas::Quita(Ventanas::frmRecUrb);
    Ventanas::Quita(Ventanas::frmRecRus);
}

// The MUC windows: their captions, the filter of their dialog, the rural
// subparcel question, every unit in a file of its own and the report of the
// MUC run; registered under their own keys.
TEST(frmRecFICC, MUCUrbanaYRustica) {
    struct Caso {
        VarianteFICC v;
        std::vector<std::string> unidades;
        const char* titulo;
        const char* filtro;
        const char* informe;
        const char* archivo;
    };
    const std::vector<Caso> casos = {
        {VarianteFICC::MUCUrbana, {"UC2", "UC1"}, "Importar Parcelario de Urbana FICC-DGC-MUC",
         "Archivos de Tramos Urbana FICC-DGC-MUC (*.htr;*.t)|*.htr;*.t",
         "IMPORTACION DE PARCELARIO DE URBANA FICC-DGC-MUC", "280900U/280900UUC2.slv"},
        {VarianteFICC::MUCRustica, {"28900B012", "28900A003"}, "Importar Parcelario de Rústica FICC-DGC-MUC",
         "Archivos de Tramos Rústica FICC-DGC-MUC (*.qtr;*.t)|*.qtr;*.t",
         "IMPORTACION DE PARCELARIO DE RUSTICA FICC-DGC-MUC", "280900R/280900R28900B012.slv"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        // Rural MUC gets the subparcel option and a rural unit list.
        const bool rustica = EsRustica(c.v);
        Entorno e(c.unidades, rustica, FormatoFICC::MUC);
        frmRecFICC w(c.v);
        e.Prepara(w);
        // A MUC run must never ask for centroids; any call fails the test.
        w.PideCentroides = [] {
            ADD_FAILURE() << "centroid window in a MUC run";
            return CentroidesFICC{};
        };
        w.valSoloMUC(true);  // ignored: the MUC sets have MUC centroids only
        e.avisos->EsperaAbrir(e.tramos);
        w.show();
        w.Inicio();
        EXPECT_EQ(w.windowTitle().toStdString(), std::string("Quimbrel - ") + c.titulo);
        // The filter is the description, a bar, then the patterns.
        EXPECT_EQ(e.avisos->ultimoAbrir.filtro, c.filtro);
        EXPECT_EQ(w.Check4->isHidden(), !rustica);
        ASSERT_EQ(w.List1->count(), 2);
        Marca(w.Check1);
        Marca(w.Check3);
        if (rustica) {
            Marca(w.Check4);
            e.avisos->EsperaMensaje("Ha marcado la opción de normalizar las referencias de subparcelas.", vbYes);
        }
        e.avisos->EsperaMensaje(Oferta, vbNo);
        e.eventos.clear();
        QTest::mouseClick(w.cmdImportar, Qt::LeftButton);
        EXPECT_TRUE(e.avisos->Agotado());
        // A MUC run first puts its title in the status bar.
        EXPECT_EQ(e.eventos.front(), std::string("EBarMensaje ") + c.titulo);
        // Two units give a bar from 0 to 1.
        EXPECT_NE(std::find(e.eventos.begin(), e.eventos.end(), std::string("PBarInicio ") + c.titulo + " 0 1"),
                  e.eventos.end());
        // Two units of these sets give 6 elements.
        EXPECT_EQ(e.doc->NumeroElementos(), 6);
        const std::string informe = w.RichTextBox1->toPlainText().toStdString();
        // The report starts with the MUC header and has no "(Hacia" part, whatever valSoloMUC
        // said.
        EXPECT_EQ(informe.rfind(c.informe, 0), 0u) << informe;
        EXPECT_EQ(informe.find("(Hacia"), std::string::npos);
        EXPECT_EQ(informe.find("Se normalizan las referencias de subparcelas.") != std::string::npos, rustica);
        EXPECT_NE(informe.find("Final."), std::string::npos);
        // Each unit is written to its own file in a folder under graf.
        EXPECT_TRUE(std::filesystem::exists(e.graf / c.archivo));
        EXPECT_TRUE(w.cmdOk->isEnabled());
        w.close();
        EXPECT_TRUE(w.Descargada());
    }
}

// Opened from the menu, each window shows over the main window wherever that
// stands, never past the screen's edge nor behind it; once its file is chosen
// it has the focus, though the file dialog handed it back to the main window.
TEST(frmRecFICC, SeAbrenSobreLaPrincipalYRecobranElFoco) {
    RegistraVentanasFICC(nullptr);
    struct Caso {
        Ventanas::ClaveVentana<VentanaHerramienta, QWidget*> clave;
        bool rustica;
        FormatoFICC formato;
        std::vector<std::string> unidades;
    } casos[] = {
        {Ventanas::frmRecUrb, false, FormatoFICC::Clasico, {"UC1", "UC2"}},
        {Ventanas::frmRecRus, true, FormatoFICC::Clasico, {"00101012", "00101013"}},
        {Ventanas::frmRecUrb2007, false, FormatoFICC::MUC, {"UC2", "UC1"}},
        {Ventanas::frmRecRus2007, true, FormatoFICC::MUC, {"28900B012", "28900A003"}},
    };
    for (const Caso& c : casos) {
        // The main window is placed at each corner position in turn, with a fresh fixture each
        // time.
        for (const QPoint& esquina : PrincipalEnPantalla::Esquinas()) {
            SCOPED_TRACE(c.clave.nombre);
            Entorno e(c.unidades, c.rustica, c.formato);
            PrincipalEnPantalla principal(esquina);
            // Built through the registry as the menu does, with no parent widget.
            std::unique_ptr<VentanaHerramienta> v = Ventanas::Crea(c.clave, static_cast<QWidget*>(nullptr));
            ASSERT_NE(v, nullptr);
            v->valCopyRight("Selvatro - Quimbrel");
            v->valDat(&*e.doc);
            v->valPathDatGraf(e.graf / "");
            v->valIcon(QIcon());
            v->MuestraNoModal();
            // Shown over the main window and within the screen.
            EXPECT_TRUE(AbiertaSobre(principal.ventana, *v->Ventana()));
            // After the dialog answers, the main window is activated, as when a file dialog hands
            // the focus back to it.
            e.avisos->EsperaAbrir(e.tramos).Despues([&] { principal.Activa(); });
            v->Inicio();
            // Inicio must take the focus back once the file is loaded.
            EXPECT_TRUE(ConElFoco(v->Ventana()));
            EXPECT_EQ(static_cast<frmRecFICC*>(v->Ventana())->List1->count(), 2);
            EXPECT_TRUE(e.avisos->Agotado());
        }
    }
    // Removes the four keys registered above.
    for (auto clave : {Ventanas::frmRecUrb, Ventanas::frmRecRus, Ventanas::frmRecUrb2007, Ventanas::frmRecRus2007})
        Ventanas::Quita(clave);
}

TEST(frmRecFICC, MUCRegistradasComoVentanasDeIntercambio) {
    Entorno e;
    // The MUC windows are registered under their own keys, not the classic ones.
    RegistraVentanasFICC(nullptr);
    for (const auto& [clave, titulo] :
         {std::pair{Ventanas::frmRecUrb2007, "Quimbrel - Importar Parcelario de Urbana FICC-DGC-MUC"},
          std::pair{Ventanas::frmRecRus2007, "Quimbrel - Importar Parcelario de Rústica FICC-DGC-MUC"}}) {
        std::unique_ptr<VentanaHerramienta> v = Ventanas::Crea(clave, static_cast<QWidget*>(nullptr));
        ASSERT_NE(v, nullptr);
        v->valDat(&*e.doc);
        v->valPedirTabla(false);
        v->valPathDatGraf("/g/");
        v->valPathDatImag("/i/");
        auto* w = dynamic_cast<frmRecFICC*>(v->Ventana());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle().toStdString(), titulo);
        // The document pointer reaches the import as the same object, not a copy.
        EXPECT_EQ(w->Importacion().valDat, &*e.doc);
        EXPECT_FALSE(w->Importacion().valPedirTabla);
        EXPECT_EQ(w->Importacion().valPathDatGraf, "/g/");
        // The image folder set on the wrapper reaches the import too.
        EXPECT_EQ(w->Importacion().valPathDatImag, "/i/");
    }
    for (auto clave : {Ventanas::frmRecUrb, Ventanas::frmRecRus, Ventanas::frmRecUrb2007, Ventanas::frmRecRus2007})
        Ventanas::Quita(clave);
}

}  // namespace
