// The sketch exchange-folder import dialog driven as a user does: its
// controls, the folder list under DatFmt with the codes from a folder's
// name, the refusals when there is nothing to import, the automatic mode of
// the General-floor chain, a whole run over a folder the independent builder
// makes, with its report printed and deleted on close, and its plug in the
// window registry.
#include "sketch/ventanas/frmRFXCC.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "core/base/ClavesVentanas.h"
#include "core/base/RegistroVentanas.h"
#include "platform/Archivos.h"
#include "platform/qt/ImpresoraQt.h"
#include "sketch/defCroquis.h"
#include "sketch/ventanas/RegistroCroquis.h"
#include "tests/sketch/ventanas/PruebaVentanasCroquis.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/ImpresoraGrabadora.h"
#include "tests/support/PaginaPdf.h"
#include "tests/support/SalidaOrden.h"
#include "tests/support/SistemaVentanas.h"

namespace {

namespace fs = std::filesystem;

// The expected window title; the message-box double records each message as this title, a "|",
// then the text, which is how the expected strings below are built.
const std::string Titulo = "Quimbrel - Importar formato FXCC/FXCU1/FXCR";

// Reads the caption a user sees on a button, label or group box; any other widget gives an empty
// string, so a control of the wrong kind fails its comparison instead of matching by chance.
std::string T(const QWidget* w) {
    if (auto* c = qobject_cast<const QAbstractButton*>(w)) return c->text().toStdString();
    if (auto* c = qobject_cast<const QLabel*>(w)) return c->text().toStdString();
    if (auto* c = qobject_cast<const QGroupBox*>(w)) return c->title().toStdString();
    return {};
}

// The system double whose event turns can run a test's step (as a user
// clicking while the run yields).
class SistemaConTurnos : public SistemaPruebaVentanas {
public:
    // Runs at each point where the import yields for events; while it is null the override does
    // nothing, so no real events are processed during a run.
    std::function<void()> alCeder;
    void ProcesaEventos() override {
        if (alCeder) alCeder();
    }
};

// Per-test world: installs the system double with its temporary folders and restores the previous
// system when it goes out of scope, so each case starts fresh.
struct Entorno {
    SistemaConTurnos s;
    // Member initialisers run before the constructor body, so this captures the system in force
    // before InstalaSistema replaces it; the destructor puts it back.
    Sistema* sistemaPrevio = &::sistema();
    CarpetaPrueba dir;
    GuionAvisos avisos;
    ImpresoraGrabadora impresora;
    std::string datFmt, datCrq, datGen;

    Entorno() {
        s.carpetaPrograma = QUIMBREL_BIN;
        fs::create_directories(dir / "tmp");
        // TMP points into the test folder, so temporary files such as the run's report are created
        // there and removed with it.
        s.entorno = {"TMP=" + dir / "tmp"};
        InstalaSistema(&s);
        defCroquis::CargaTablasCroquis();
        // The data folders end in "/" so a folder name can be appended directly, as in datFmt +
        // "28079U".
        datFmt = dir / "DatFmt/";
        datCrq = dir / "DatCrq/";
        datGen = dir / "DatGen/";
        for (const std::string& c : {datFmt, datCrq, datGen}) fs::create_directories(c);
    }
    ~Entorno() { InstalaSistema(sistemaPrevio); }

    // An urban exchange folder of the independent builder with these parcels.
    std::string Intercambio(const std::string& nombre, const std::vector<std::string>& refs) {
        // Builds the builder's JSON spec; every parcel gets the same closed 20 x 10 rectangle on
        // two layers, and a comma goes before each parcel except the first.
        std::string spec = R"({"disposicion": "urbana1", "parcelas": [)";
        for (std::size_t k = 0; k < refs.size(); ++k)
            spec += std::string(k ? "," : "") + R"({"ref": ")" + refs[k] +
                    R"(", "fotos": 1, "plantas": [{"nombre": "PLANTA BAJA"}], "dxf": [
                {"capa": "PG-LP", "linea": [[0, 0], [20, 0], [20, 10], [0, 10], [0, 0]]},
                {"capa": "PS1-LP", "linea": [[0, 0], [20, 0], [20, 10], [0, 10], [0, 0]]}]})";
        spec += "]}";
        std::ofstream(dir / "spec.json") << spec;
        const std::string carpeta = datFmt + nombre;
        // "&& echo ok" makes the output exactly "ok\n" only when the script succeeds, so a failed
        // build shows up here rather than as a missing folder later.
        EXPECT_EQ(SalidaOrden("/usr/bin/python3 '" + std::string(QUIMBREL_DATOS_PRUEBA) + "/../tools/fxcc.py' build '" +
                              dir / "spec.json" + "' '" + carpeta + "' && echo ok"),
                  "ok\n");
        return carpeta;
    }

    // The folder list is read when the dialog is shown (see the tests below), so these paths must
    // be set before Muestra.
    void Prepara(frmRFXCC& w) {
        w.valCopyRight("Selvatro - Cartografía catastral");
        w.valPathDatFmt(datFmt);
        w.valPathDatGen(datGen);
        w.valPathDatImag(dir / "DatImag/");
        w.valPathDatCroquis(datCrq);
    }
    void Muestra(frmRFXCC& w) {
        w.show();
        // The dialog's first-activation work (listing DatFmt, refusing, or running an automatic
        // import) happens in these event turns, so the checks after Muestra see its result.
        QApplication::setActiveWindow(&w);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    // The expected record of the "?" and refusal messages: title, "|", the first line, then the
    // explanation of the DatFmt subfolder with CRLF line ends, ending with the datFmt path.
    std::string TextoCarpetas(const std::string& primera) const {
        return Titulo + "|" + primera + "\r\n\r\nLas carpetas deben estar almacenadas en la subcarpeta\r\n" +
               "/DatFmt de la carpeta raíz de datos, es decir, en:\r\n" + datFmt + "\r\n";
    }
};

// The file system with one folder gone once a listing saw it.
class ArchivosSinCarpeta : public Archivos {
public:
    // Installs itself as the file system for its lifetime and uninstalls with null on destruction,
    // so the fault only applies inside the object's scope.
    explicit ArchivosSinCarpeta(std::string ruta) : ruta_(std::move(ruta)) { InstalaArchivos(this); }
    ~ArchivosSinCarpeta() override { InstalaArchivos(nullptr); }
    // Remembers that at least one listing succeeded; a failed listing leaves the flag as it was.
    bool ListaConTipos(const std::string& carpeta, std::vector<EntradaCarpeta>& entradas) const override {
        const bool hecho = Archivos::ListaConTipos(carpeta, entradas);
        listada_ = listada_ || hecho;
        return hecho;
    }
    // Once a listing has succeeded, the status of the chosen path comes back empty, so the folder
    // seems to vanish between being listed and being checked.
    EstadoEntrada Estado(const std::string& ruta, bool sigue) const override {
        if (ruta == ruta_ && listada_) return {};
        return Archivos::Estado(ruta, sigue);
    }

private:
    std::string ruta_;
    // Mutable because the overrides it is set from are const.
    mutable bool listada_ = false;
};

}  // namespace

TEST(frmRFXCC, ControlesYCodigos) {
    Entorno e;
    // One exchange folder is needed; with none the dialog refuses and closes (see
    // NadaQueImportar).
    fs::create_directories(e.datFmt + "28079U");
    frmRFXCC w(&e.impresora);
    e.Prepara(w);
    e.Muestra(w);
    EXPECT_EQ(w.windowTitle().toStdString(), Titulo);
    const std::vector<std::pair<QWidget*, std::string>> titulos = {
        {w.Frame1, "Carpeta FXCC/FXCU1/FXCR"},
        {w.cmdInfo, "?"},
        {w.Frame2, "Opciones"},
        {w.chkListSLV, "Generar archivo resumen (Quimbrel)."},
        {w.chkListV, "Generar archivo resumen (V)."},
        {w.chkElin, "Generar archivo de Entidades Lineales."},
        {w.chkSuperf, "Superf. con 9 dígitos (FXCU1/94)."},
        {w.cmdImportar, "&Importar"},
        {w.cmdOk, "&Cancelar"},
        {w.lblCopyRight, "Selvatro"},
    };
    for (const auto& [control, texto] : titulos) EXPECT_EQ(T(control), texto);
    for (QCheckBox* c : {w.chkListSLV, w.chkListV, w.chkElin, w.chkSuperf}) {
        EXPECT_FALSE(c->isChecked());
        EXPECT_TRUE(c->isEnabled());
    }
    EXPECT_FALSE(w.prgPBar->isVisible());
    EXPECT_FALSE(w.RichTextBox1->isVisible());
    // Closed without a run: nothing imported.
    w.cmdOk->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.valNormas(), 0);
    EXPECT_EQ(w.valId(), "");
    EXPECT_TRUE(e.avisos->Agotado());

    struct Caso {
        std::int16_t del, mun, delLeida, munLeido;
    };
    // Each case is a delegation and municipality set, then read back; in-range values stay,
    // out-of-range ones read as 0. For example {100, 1000} reads 0, 0, {99, 999} stays, and {-5,
    // 500} reads 0, 500.
    const Caso casos[] = {{1, 1, 1, 1}, {99, 999, 99, 999}, {100, 1000, 0, 0}, {0, -1, 0, 0}, {-5, 500, 0, 500}};
    for (const Caso& c : casos) {
        // A dialog that is never shown and has no printer; the setters and getters work without
        // showing it.
        frmRFXCC d;
        d.valCodDel(c.del);
        d.valCodMun(c.mun);
        EXPECT_EQ(d.valCodDel(), c.delLeida) << c.del;
        EXPECT_EQ(d.valCodMun(), c.munLeido) << c.mun;
    }
}

TEST(frmRFXCC, CarpetasDeDatFmt) {
    Entorno e;
    // Of these entries only "46250XYZ" and "28079U" end up in the list; the other two folders and
    // the plain file are skipped.
    for (const char* c : {"46250XYZ", "28079U", "otra", "1234"}) fs::create_directories(e.datFmt + c);
    std::ofstream(e.datFmt + "99999.txt") << "x";
    frmRFXCC w(&e.impresora);
    e.Prepara(w);
    e.Muestra(w);
    std::vector<std::string> filas = croquis_prueba::Filas(w.cboExist);
    // Sorted because the test does not rely on the order the listing gives.
    std::sort(filas.begin(), filas.end());
    EXPECT_EQ(filas, (std::vector<std::string>{"28079U", "46250XYZ"}));
    EXPECT_EQ(w.cboExist->currentIndex(), 0);
    const std::string primera = w.cboExist->currentText().toStdString();
    EXPECT_EQ(w.CarpetaFXCC(), e.datFmt + primera);
    EXPECT_FALSE(w.Automatico());
    EXPECT_TRUE(w.cmdImportar->isEnabled());
    EXPECT_TRUE(w.cmdOk->isEnabled());
    // Another folder by the keyboard: its codes from its name.
    const int otra = 1 - w.cboExist->currentIndex();
    w.cboExist->setFocus();
    QTest::keyClick(w.cboExist, otra ? Qt::Key_Down : Qt::Key_Up);
    // Codes expected from a folder name: "46250XYZ" gives delegation 46 and municipality 250,
    // "28079U" gives 28 and 79.
    const std::map<std::string, std::pair<int, int>> codigos = {{"46250XYZ", {46, 250}}, {"28079U", {28, 79}}};
    for (int i : {otra, 1 - otra}) {
        w.cboExist->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, so the signal is emitted by hand to run the
        // dialog's handler as a user pick would.
        emit w.cboExist->activated(i);
        const std::string nombre = w.cboExist->itemText(i).toStdString();
        EXPECT_EQ(w.CarpetaFXCC(), e.datFmt + nombre);
        EXPECT_EQ(w.valCodDel(), codigos.at(nombre).first) << nombre;
        EXPECT_EQ(w.valCodMun(), codigos.at(nombre).second) << nombre;
    }
    // "?" tells where the folders are looked for.
    e.avisos->EsperaMensaje("Lista de carpetas FXCC/FXCU1/FXCR para importar.");
    w.cmdInfo->click();
    EXPECT_EQ(e.avisos->mostrados.back(), e.TextoCarpetas("Lista de carpetas FXCC/FXCU1/FXCR para importar."));
    EXPECT_TRUE(e.avisos->Agotado());
}

TEST(frmRFXCC, NadaQueImportar) {
    struct Caso {
        const char* que;
        std::function<void(Entorno&)> prepara;
    };
    // Four ways DatFmt yields no exchange folder; each must give the same refusal, close the
    // dialog, import nothing and not beep.
    const std::vector<Caso> casos = {
        {"DatFmt vacía", [](Entorno&) {}},
        {"DatFmt sin carpetas de intercambio", [](Entorno& e) { fs::create_directories(e.datFmt + "otra"); }},
        {"DatFmt que no existe", [](Entorno& e) { fs::remove_all(e.datFmt); }},
        {"DatFmt que es un archivo",
         [](Entorno& e) {
             fs::remove_all(e.datFmt);
             std::ofstream(e.dir / "DatFmt") << "x";
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // A fresh environment per case, so folders and recorded messages from one case never reach
        // the next.
        Entorno e;
        c.prepara(e);
        frmRFXCC w(&e.impresora);
        e.Prepara(w);
        e.avisos->EsperaMensaje("No hay carpetas FXCC/FXCU1/FXCR para importar.");
        e.Muestra(w);
        EXPECT_TRUE(e.avisos->Agotado());
        ASSERT_FALSE(e.avisos->mostrados.empty());
        EXPECT_EQ(e.avisos->mostrados.back(), e.TextoCarpetas("No hay carpetas FXCC/FXCU1/FXCR para importar."));
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.valNormas(), 0);
        EXPECT_EQ(e.avisos->pitidos, 0);
    }
}

TEST(frmRFXCC, CarpetaDesaparecida) {
    Entorno e;
    for (const char* c : {"46250XYZ", "28079U"}) fs::create_directories(e.datFmt + c);
    {
        // Scoped so this file system is uninstalled before the second part installs its own.
        ArchivosSinCarpeta sin(e.datFmt + "46250XYZ");
        frmRFXCC w(&e.impresora);
        e.Prepara(w);
        // The vanished folder is reported with its path and the routine's name, then dropped; the
        // remaining 28079U becomes the selection, so delegation 28 is read from its name.
        e.avisos->EsperaMensaje("Error GRAF-404: No se encontró " + e.datFmt + "46250XYZ (CargacboExist)");
        e.Muestra(w);
        EXPECT_TRUE(e.avisos->Agotado());
        EXPECT_EQ(croquis_prueba::Filas(w.cboExist), (std::vector<std::string>{"28079U"}));
        EXPECT_EQ(w.valCodDel(), 28);
        EXPECT_TRUE(w.isVisible());
    }
    // With every listed folder gone the dialog closes by itself.
    ArchivosSinCarpeta sin(e.datFmt + "28079U");
    fs::remove_all(e.datFmt + "46250XYZ");
    fs::create_directories(e.datFmt + "28079U");
    frmRFXCC w(&e.impresora);
    e.Prepara(w);
    e.avisos->EsperaMensaje("Error GRAF-404: No se encontró " + e.datFmt + "28079U (CargacboExist)");
    e.Muestra(w);
    EXPECT_TRUE(e.avisos->Agotado());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.valNormas(), 0);
}

// A manual run: the report live and then whole, print, close refused
// while it runs, the report file deleted on close.
TEST(frmRFXCC, CorridaManual) {
    Entorno e;
    e.Intercambio("28079U", {"1234567VK4713S", "9999999ZZ9999Z"});
    frmRFXCC w(&e.impresora);
    e.Prepara(w);
    e.Muestra(w);
    ASSERT_EQ(w.CarpetaFXCC(), e.datFmt + "28079U");
    // The Quimbrel summary option, which yields the 28079U.TXT file checked after the run.
    w.chkListSLV->setChecked(true);
    // Closing while the run yields is refused with a beep.
    int intentos = 0;
    bool visibleDurante = false, botonesDurante = true, marcosDurante = true;
    // Acts once, only while Text1 is visible during the run: tries both the close box and Escape,
    // and records what the dialog looked like at that moment.
    e.s.alCeder = [&] {
        if (!w.Text1->isVisible() || intentos > 0) return;
        ++intentos;
        w.close();
        QTest::keyClick(&w, Qt::Key_Escape);
        visibleDurante = w.isVisible();
        botonesDurante = w.cmdOk->isEnabled() || w.cmdImportar->isEnabled();
        marcosDurante = w.Frame1->isVisible() || w.Frame2->isVisible();
    };
    w.cmdImportar->click();
    // Cleared so later yields cannot call into this test's locals.
    e.s.alCeder = nullptr;
    EXPECT_EQ(intentos, 1);
    EXPECT_TRUE(visibleDurante);
    EXPECT_FALSE(botonesDurante);
    EXPECT_FALSE(marcosDurante);
    // Two beeps, one for each refused close attempt.
    EXPECT_EQ(e.avisos->pitidos, 2);

    EXPECT_EQ(w.valNormas(), 15);
    EXPECT_EQ(w.valId(), "A");
    EXPECT_EQ(w.valCodDel(), 28);
    EXPECT_EQ(w.valCodMun(), 79);
    EXPECT_TRUE(fs::exists(e.datCrq + "28079AU1/Croquis/1234567VK4713S/1234567VK4713S.par"));
    EXPECT_TRUE(fs::exists(e.datFmt + "28079U/28079U.TXT"));
    // After a run the import button turns into Print and Cancel into Continue.
    EXPECT_EQ(T(w.cmdImportar), "Im&primir");
    EXPECT_EQ(T(w.cmdOk), "&Continuar");
    EXPECT_TRUE(w.cmdImportar->isEnabled());
    EXPECT_TRUE(w.RichTextBox1->isVisible());
    EXPECT_FALSE(w.Text1->isVisible());
    EXPECT_FALSE(w.prgPBar->isVisible());
    // The report box holds the report file, from the title on.
    const std::string archivo = w.ArchivoInforme();
    ASSERT_TRUE(fs::exists(archivo));
    const std::string informe = w.RichTextBox1->toPlainText().toStdString();
    // rfind(..., 0) == 0 is a starts-with test: the box opens with the title line.
    EXPECT_EQ(informe.rfind("Importar formato FXCC/FXCU1/FXCR\n\n\n", 0), 0u) << informe.substr(0, 200);
    EXPECT_NE(informe.find("Carpeta FXCC/FXCU1/FXCR:  " + e.datFmt + "28079U\n"), std::string::npos);
    EXPECT_NE(informe.find("Parcela: 9999999ZZ9999Z"), std::string::npos);
    // The report box sits above the buttons.
    const QRect caja = w.RichTextBox1->geometry();
    EXPECT_LT(caja.bottom(), w.cmdImportar->geometry().top());
    EXPECT_GT(caja.height(), w.height() / 2);
    EXPECT_GT(caja.width(), w.width() * 9 / 10);

    // Print: Cancel prints nothing; OK prints the selection, else everything.
    e.avisos->EsperaMensaje("Prepare la impresora.", vbCancel);
    w.cmdImportar->click();
    EXPECT_EQ(e.impresora.documentosEnviados, 0);
    e.avisos->EsperaMensaje("Prepare la impresora.", vbOK);
    w.cmdImportar->click();
    EXPECT_EQ(e.impresora.documentosEnviados, 1);
    EXPECT_NE(e.impresora.TomaTextos().find("9999999ZZ9999Z"), std::string::npos);
    EXPECT_EQ(e.avisos->mostrados.back(), Titulo + "|Prepare la impresora.");

    // Closing deletes the report file; the results stay readable.
    w.cmdOk->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(fs::exists(archivo));
    EXPECT_EQ(w.valNormas(), 15);
    EXPECT_TRUE(e.avisos->Agotado());
}

// A run that cannot import still ends with its report and the way out.
TEST(frmRFXCC, CorridasQueNoImportan) {
    struct Caso {
        const char* que;
        std::function<void(Entorno&)> estropea;  // after the folder was picked
        std::int16_t normas;
        std::string linea;  // in the report
    };
    // First case: the folder is removed, giving 0 and the empty-folder error. Second: DatCrq is
    // replaced by a file, so the municipality cannot be created, giving -32767.
    const std::vector<Caso> casos = {
        {"carpeta borrada antes de importar", [](Entorno& e) { fs::remove_all(e.datFmt + "28079U"); }, 0,
         "ERR: La carpeta está vacía."},
        {"DatCrq a través de un archivo",
         [](Entorno& e) {
             fs::remove_all(e.datCrq);
             std::ofstream(e.dir / "DatCrq") << "x";
         },
         -32767, "ERR: No se pudo crear el nuevo Municipio."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        Entorno e;
        e.Intercambio("28079U", {"1234567VK4713S"});
        frmRFXCC w(&e.impresora);
        e.Prepara(w);
        e.Muestra(w);
        ASSERT_EQ(w.CarpetaFXCC(), e.datFmt + "28079U");
        // Broken after the folder was picked, so the failure comes from the run and not from the
        // listing.
        c.estropea(e);
        w.cmdImportar->click();
        EXPECT_EQ(w.valNormas(), c.normas);
        EXPECT_EQ(T(w.cmdOk), "&Continuar");
        EXPECT_TRUE(w.cmdOk->isEnabled());
        EXPECT_NE(w.RichTextBox1->toPlainText().toStdString().find(c.linea), std::string::npos)
            << w.RichTextBox1->toPlainText().toStdString();
        w.cmdOk->click();
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(e.avisos->Agotado());
    }
}

TEST(frmRFXCC, InformeImpresoEnPdf) {
    Entorno e;
    e.Intercambio("28079U", {"1234567VK4713S"});
    const std::string pdf = e.dir / "informe.pdf";
    // Prints to a PDF file that pdf::Paginas and pdf::Texto read back.
    ImpresoraQt impresora(pdf);
    frmRFXCC w(&impresora);
    e.Prepara(w);
    e.Muestra(w);
    w.cmdImportar->click();
    ASSERT_EQ(T(w.cmdImportar), "Im&primir");
    // Only the selected lines.
    QTextCursor c = w.RichTextBox1->textCursor();
    c.movePosition(QTextCursor::Start);
    c.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
    w.RichTextBox1->setTextCursor(c);
    e.avisos->EsperaMensaje("Prepare la impresora.", vbOK);
    w.cmdImportar->click();
    ASSERT_EQ(pdf::Paginas(pdf), 1);
    const std::string texto = pdf::Texto(pdf);
    EXPECT_NE(texto.find("Importar formato FXCC/FXCU1/FXCR"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("1234567VK4713S"), std::string::npos) << texto;
    w.cmdOk->click();
}

// Given a folder and both codes the dialog imports it by itself, with the
// options off; otherwise it offers the folders of DatFmt.
TEST(frmRFXCC, ModoAutomatico) {
    struct Caso {
        const char* que;
        const char* carpeta;  // under the test folder; "" none
        std::int16_t del, mun;
        bool automatico;
    };
    const Caso casos[] = {
        {"carpeta y códigos", "tmp/PlantasGN/", 28, 79, true},
        {"sin Delegación", "tmp/PlantasGN", 0, 79, false},
        {"sin Municipio", "tmp/PlantasGN", 28, 0, false},
        {"carpeta que no existe", "tmp/otra", 28, 79, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        Entorno e;
        e.Intercambio("28079U", {"1234567VK4713S"});
        // The exchange folder is moved out of DatFmt, leaving only the empty 46250XYZ there, so
        // the manual fallback lists just that folder.
        fs::rename(e.datFmt + "28079U", e.dir / "tmp/PlantasGN");
        fs::create_directories(e.datFmt + "46250XYZ");
        frmRFXCC w(&e.impresora);
        e.Prepara(w);
        // Padded with blanks, and given with a trailing "/" in the first case only; the automatic
        // case still runs, so neither the blanks nor the slash stop it.
        w.valCarpetaFXCC("  " + e.dir / c.carpeta + " ");
        w.valCodDel(c.del);
        w.valCodMun(c.mun);
        w.valTitulo("Plantas Generales GN para aplicación Quimbrel-CU1");
        // All options are ticked before showing, so the checks after Muestra prove the dialog
        // clears them.
        for (QCheckBox* k : {w.chkListSLV, w.chkListV, w.chkElin, w.chkSuperf}) k->setChecked(true);
        e.Muestra(w);
        EXPECT_EQ(w.windowTitle().toStdString(), "Quimbrel - Plantas Generales GN para aplicación Quimbrel-CU1");
        for (QCheckBox* k : {w.chkListSLV, w.chkListV, w.chkElin, w.chkSuperf}) EXPECT_FALSE(k->isChecked());
        EXPECT_EQ(w.Automatico(), c.automatico);
        if (!c.automatico) {
            EXPECT_EQ(croquis_prueba::Filas(w.cboExist), (std::vector<std::string>{"46250XYZ"}));
            EXPECT_EQ(T(w.cmdImportar), "&Importar");
            // In the fallback the listed folder's delegation, 46, replaces the 28 that was set.
            EXPECT_EQ(w.valCodDel(), 46);
            EXPECT_TRUE(w.Frame2->isEnabled());
            EXPECT_FALSE(fs::exists(e.datCrq + "28079AU1"));
            continue;
        }
        // The run went once, as the dialog showed.
        EXPECT_EQ(T(w.cmdImportar), "Im&primir");
        EXPECT_EQ(w.valNormas(), 15);
        EXPECT_EQ(w.valId(), "A");
        const std::string informe = w.RichTextBox1->toPlainText().toStdString();
        EXPECT_EQ(informe.rfind("Plantas Generales GN para aplicación Quimbrel-CU1\n\n\n", 0), 0u) << informe.substr(0, 200);
        // The automatic report leaves out the folder line and names the parcel only once, so the
        // run happened a single time.
        EXPECT_EQ(informe.find("Carpeta FXCC/FXCU1/FXCR:"), std::string::npos);
        EXPECT_EQ(informe.find("Parcela: 1234567VK4713S"), informe.rfind("Parcela: 1234567VK4713S"));
        // Without its options: no summary file, no street list.
        EXPECT_FALSE(fs::exists(e.dir / "tmp/PlantasGN/28079U.TXT"));
        // Without the options, no street list is written to DatGen.
        EXPECT_TRUE(fs::is_empty(e.datGen));
        // A later activation runs nothing again.
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(&w);
        QApplication::processEvents();
        EXPECT_FALSE(fs::exists(e.datCrq + "28079BU1"));
        w.cmdOk->click();
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(e.avisos->Agotado());
    }
}

TEST(frmRFXCC, Registrada) {
    // Registration with no printer; the created dialog must be a frmRFXCC. The keys are then
    // removed so the registry does not keep these entries after the test.
    RegistraVentanasCroquis(nullptr);
    std::unique_ptr<DialogoImportacionFXCC> d = Ventanas::Crea(Ventanas::frmRFXCC);
    ASSERT_NE(d, nullptr);
    EXPECT_NE(dynamic_cast<frmRFXCC*>(d.get()), nullptr);
    Ventanas::Quita(Ventanas::frmRFXCC);
    Ventanas::Quita(Ventanas::frmCU1ElegirMun);
    Ventanas::Quita(Ventanas::frmCU1ParcelaPlanta);
    Ventanas::Quita(Ventanas::frmTopoCrq);
}
