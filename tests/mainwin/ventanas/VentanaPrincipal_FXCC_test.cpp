// The sketch exchange import on the main window: Importar > "Carpeta en
// formato FXCC / FXCU1 / FXCR" with its refusals, the import dialog as the
// command configures and questions it, and the opening of the imported
// municipality for the recalculation dialog, first with recording dialogs,
// then with the real import dialog over a folder of the independent builder.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <functional>

#include "analysis/CalculoSuperficies.h"
#include "core/base/ClavesVentanas.h"
#include "core/base/ErrorSistema.h"
#include "mainwin/ordenes/ComandosFXCC.h"
#include "sketch/DialogoRecalculoCroquis.h"
#include "sketch/RegistroMunicipio.h"
#include "sketch/defCroquis.h"
#include "sketch/fxcc/DialogoImportacionFXCC.h"
#include "sketch/fxcc/DialogoPlantasGN.h"
#include "sketch/ventanas/frmFSimulaFXCC.h"
#include "sketch/ventanas/frmRFXCC.h"
#include "tests/analysis/DocNiveles.h"
#include "tests/mainwin/ventanas/EntornoPrincipal.h"
#include "tests/support/SalidaOrden.h"
#include "tests/support/VentanaRegistrada.h"

namespace fs = std::filesystem;

namespace {

// Object name of the import entry; each test reaches its action with w->Entrada and fires it with
// trigger().
const char* const Entrada = "mnuArchivoImportarFXCC";
// The command puts this title in status panel 1 with two leading spaces and passes it to the
// recalculation dialog. It also captions the warnings raised after an import, while the refusals
// before one are captioned with the window title.
const std::string Titulo = "Importar formato FXCC/FXCU1/FXCR";

// The import dialog: what it was given, in order, and the results it hands back.
class ImportacionGrabadora : public DialogoImportacionFXCC {
public:
    // Every call the command makes on the dialog is stored as a "name=value" string, so a test can
    // compare the whole sequence with one EXPECT_EQ. The members are static because the registered
    // factory builds the instance and the test never holds it.
    static inline std::vector<std::string> registro;
    // Counts constructions. It stays 0 when the command refuses, and 1 when a second trigger
    // during Muestra is ignored.
    static inline int creadas = 0;
    // The getters below return these after Muestra, set through Grabadores::Devuelve. All are zero
    // by default, which is what the "nada importado" case relies on.
    static inline std::int16_t normas = 0, del = 0, mun = 0;
    static inline std::string id;
    // Runs inside Muestra, while the command is waiting on the dialog. This lets a test read the
    // panel or the entry state at that moment, fire the entry again, or throw.
    static inline std::function<void()> alMostrar;
    ImportacionGrabadora() { ++creadas; }
    void valCopyRight(const std::string& t) override { registro.push_back("valCopyRight=" + t); }
    void valPathDatFmt(const std::string& c) override { registro.push_back("valPathDatFmt=" + c); }
    void valPathDatGen(const std::string& c) override { registro.push_back("valPathDatGen=" + c); }
    void valPathDatImag(const std::string& c) override { registro.push_back("valPathDatImag=" + c); }
    void valPathDatCroquis(const std::string& c) override { registro.push_back("valPathDatCroquis=" + c); }
    // Records the folder first and then runs alFijarCarpeta. That hook can throw while the command
    // is still configuring the dialog, before Muestra.
    void valCarpetaFXCC(const std::string& c) override {
        registro.push_back("valCarpetaFXCC=" + c);
        if (alFijarCarpeta) alFijarCarpeta();
    }
    void valCodDel(std::int16_t c) override { registro.push_back("valCodDel=" + std::to_string(c)); }
    void valCodMun(std::int16_t c) override { registro.push_back("valCodMun=" + std::to_string(c)); }
    void valTitulo(const std::string& t) override { registro.push_back("valTitulo=" + t); }
    void valIcon(const QIcon&) override { registro.push_back("valIcon"); }
    // Only whether an owner was passed is recorded: any non-null owner gives "(principal)".
    void Muestra(QWidget* dueño) override {
        registro.push_back(std::string("Muestra") + (dueño ? "(principal)" : "()"));
        if (alMostrar) alMostrar();
    }
    // Hook for valCarpetaFXCC, reset to null by Grabadores on construction and destruction.
    static inline std::function<void()> alFijarCarpeta;
    // The getters return the static values as they stand, whatever the command passed in earlier
    // through the setters.
    std::int16_t valNormas() const override { return normas; }
    std::int16_t valCodDel() const override { return del; }
    std::int16_t valCodMun() const override { return mun; }
    std::string valId() const override { return id; }
};

// The recalculation dialog: what it was given, in order.
class RecalculoGrabador : public DialogoRecalculoCroquis {
public:
    // Calls in order; tests index it directly: [1] is the parcels path, [2] the municipality data
    // and [4] the topology flag.
    static inline std::vector<std::string> registro;
    static inline std::function<void()> alMostrar;
    void valCopyRight(const std::string& t) override { registro.push_back("valCopyRight=" + t); }
    void valPathParcelas(const std::string& c) override { registro.push_back("valPathParcelas=" + c); }
    // Flattens the record as CodDel,CodMun,IdInt,Normas, e.g. "valDatosMunicipio=8,19,a,15".
    void valDatosMunicipio(const DatMUN& d) override {
        registro.push_back("valDatosMunicipio=" + std::to_string(d.CodDel) + "," + std::to_string(d.CodMun) + "," +
                           d.IdInt + "," + std::to_string(d.Normas));
    }
    // Only null versus non-null is recorded, never which parcel.
    void valParActual(clParcela* p) override { registro.push_back(p ? "valParActual=parcela" : "valParActual=ninguna"); }
    void valTopoCal(bool t) override { registro.push_back(std::string("valTopoCal=") + (t ? "1" : "0")); }
    void valTitulo(const std::string& t) override { registro.push_back("valTitulo=" + t); }
    void valIcon(const QIcon&) override { registro.push_back("valIcon"); }
    void Muestra(QWidget* dueño) override {
        registro.push_back(std::string("Muestra") + (dueño ? "(principal)" : "()"));
        if (alMostrar) alMostrar();
    }
};

// Registers both recorders for as long as the object lives and resets all their static state.
// Static inline members otherwise carry over from one test, or one loop iteration, to the next.
struct Grabadores {
    // Factory under the key Ventanas::frmRFXCC, so the command's import dialog is built as an
    // ImportacionGrabadora.
    VentanaRegistrada<DialogoImportacionFXCC> importacion{Ventanas::frmRFXCC,
                                                          [] { return std::make_unique<ImportacionGrabadora>(); }};
    VentanaRegistrada<DialogoRecalculoCroquis> recalculo{Ventanas::frmTopoCrq,
                                                         [] { return std::make_unique<RecalculoGrabador>(); }};
    Grabadores() {
        ImportacionGrabadora::registro.clear();
        ImportacionGrabadora::creadas = 0;
        ImportacionGrabadora::normas = ImportacionGrabadora::del = ImportacionGrabadora::mun = 0;
        ImportacionGrabadora::id.clear();
        ImportacionGrabadora::alMostrar = nullptr;
        ImportacionGrabadora::alFijarCarpeta = nullptr;
        RecalculoGrabador::registro.clear();
        RecalculoGrabador::alMostrar = nullptr;
    }
    // Only the hooks are cleared here; they are lambdas that capture test locals by reference and
    // must not outlive them.
    ~Grabadores() {
        ImportacionGrabadora::alMostrar = nullptr;
        ImportacionGrabadora::alFijarCarpeta = nullptr;
        RecalculoGrabador::alMostrar = nullptr;
    }
    // Sets what the import dialog hands back. It must be called before the entry is triggered,
    // because the command reads these values after Muestra returns.
    static void Devuelve(std::int16_t normas, std::int16_t del, std::int16_t mun, const std::string& id) {
        ImportacionGrabadora::normas = normas;
        ImportacionGrabadora::del = del;
        ImportacionGrabadora::mun = mun;
        ImportacionGrabadora::id = id;
    }
};

// A municipality file written by the sketch folders' own writer, its record
// changed by `cambia`; its folder without "Fotos" and "Croquis".
std::string Municipio(const std::string& raiz, std::int16_t del, std::int16_t mun, const std::string& id,
                      std::int16_t normas, const std::function<void(DatMUN&)>& cambia = nullptr) {
    // The path comes from the writer's own naming; for raiz, 8, 19, "a", 15 its folder is raiz +
    // "08019AU1", as ImportacionYRecalculo checks.
    const std::string archivo = defCroquis::ArchivoMunicipio(raiz, del, mun, id, normas);
    // The folder is created first so the writer has somewhere to put the file.
    fs::create_directories(fs::path(archivo).parent_path());
    // The record carries the same codes as the path, so an unchanged record agrees with what
    // Devuelve reports. `cambia` then breaks one field at a time.
    DatMUN d = NuevoDatMUN(del, mun, id, normas, "Selvatro", 46368.5);
    if (cambia) cambia(d);
    // EXPECT rather than ASSERT, so a write failure is reported in the calling test and the helper
    // still returns the folder.
    EXPECT_TRUE(EscribeArchivoMunicipio(archivo, d));
    // Returns the municipality folder, not the file; tests compare it with the path given to the
    // recalculation.
    return fs::path(archivo).parent_path().string();
}

}  // namespace

TEST(ImportarFXCCPrincipal, EntradaYRechazos) {
    EntornoPrincipal e;
    Grabadores g;
    auto w = e.Arranca();
    // The command must be registered under Importar, and its action must be in that submenu.
    const Comando* c = w->Comandos.Busca(Entrada);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Padre, "mnuArchivoImportar");
    EXPECT_TRUE(w->Entrada("mnuArchivoImportar")->menu()->actions().contains(w->Entrada(Entrada)));
    // Read-only mode first; then an open file.
    w->Sesion().ModoSoloConsulta = true;
    // Queues the expected text; Agotado later checks that the queue was used up.
    e.avisos->EsperaMensaje("Modo Sólo Consulta: Función no disponible.");
    w->Entrada(Entrada)->trigger();
    EXPECT_EQ(e.avisos->botonesMostrados.back(), vbInformation);
    // The first window is dropped before a second one is started with a file open, so each refusal
    // is checked on a window of its own.
    w.reset();
    auto a = ArrancaConArchivo(e);
    ASSERT_FALSE(a->Sesion().ModoSoloConsulta);
    e.avisos->EsperaMensaje("Se debe de estar en situación 'todo cerrado' para poder importar FXCC/FXCU1/FXCR");
    a->Entrada(Entrada)->trigger();
    // For the refusal, the caption is the main window title followed by "|" and the text.
    EXPECT_EQ(e.avisos->mostrados.back(),
              a->windowTitle().toStdString() +
                  "|Se debe de estar en situación 'todo cerrado' para poder importar FXCC/FXCU1/FXCR");
    EXPECT_EQ(e.avisos->botonesMostrados.back(), vbInformation);
    EXPECT_TRUE(e.avisos->Agotado());
    // Neither refusal builds the dialog, and the entry stays enabled afterwards.
    EXPECT_EQ(ImportacionGrabadora::creadas, 0);
    EXPECT_TRUE(a->Entrada(Entrada)->isEnabled());
}

// The dialog configured in order, the entry off and the status text while
// it shows, a second click ignored; the municipality it names opened for the
// recalculation dialog with its "Fotos" and "Croquis" made.
TEST(ImportarFXCCPrincipal, ImportacionYRecalculo) {
    EntornoPrincipal e;
    Grabadores g;
    auto w = e.Arranca();
    const std::string raiz = w->Sesion().Rutas.PathDatCrq;
    // The root ends in '/', so the municipality folder is raiz plus the name, with no separator
    // added.
    ASSERT_EQ(raiz.back(), '/');
    const std::string carpeta = Municipio(raiz, 8, 19, "a", 15);
    EXPECT_EQ(carpeta, raiz + "08019AU1");
    // Fotos is made beforehand with a subfolder inside, to check that the command keeps existing
    // content while it makes Croquis.
    fs::create_directories(carpeta + "/Fotos/dentro");
    // The dialog hands back exactly the codes of the file written above, so the command finds it.
    Grabadores::Devuelve(15, 8, 19, "a");
    std::string barra;
    bool activa = true;
    // Runs while the dialog shows: it takes the panel text and the entry state, then triggers
    // again. Since creadas stays 1, that second trigger built no dialog.
    ImportacionGrabadora::alMostrar = [&] {
        barra = w->Panel(1);
        activa = w->Entrada(Entrada)->isEnabled();
        w->Entrada(Entrada)->trigger();
    };
    w->Entrada(Entrada)->trigger();
    EXPECT_EQ(ImportacionGrabadora::creadas, 1);
    EXPECT_EQ(barra, "  " + Titulo);
    EXPECT_FALSE(activa);
    EXPECT_EQ(ImportacionGrabadora::registro,
              (std::vector<std::string>{"valCopyRight=" + w->Sesion().TextoFamilia, "valPathDatFmt=" + w->Sesion().Rutas.PathDatFmt,
                                        "valPathDatGen=" + w->Sesion().Rutas.PathDatGen,
                                        "valPathDatImag=" + w->Sesion().Rutas.PathDatImag, "valPathDatCroquis=" + raiz,
                                        "valIcon", "Muestra(principal)"}));
    // The recalculation gets carpeta + "/Croquis/" with a trailing slash, the record read from the
    // file, no current parcel, topology off and the import title.
    EXPECT_EQ(RecalculoGrabador::registro,
              (std::vector<std::string>{"valCopyRight=" + w->Sesion().TextoFamilia, "valPathParcelas=" + carpeta + "/Croquis/",
                                        "valDatosMunicipio=8,19,a,15", "valParActual=ninguna", "valTopoCal=0",
                                        "valTitulo=" + Titulo, "valIcon", "Muestra(principal)"}));
    EXPECT_TRUE(fs::is_directory(carpeta + "/Croquis"));
    EXPECT_TRUE(fs::is_directory(carpeta + "/Fotos/dentro"));
    // After the command returns, the entry is back on and the title is gone from the panel.
    EXPECT_TRUE(w->Entrada(Entrada)->isEnabled());
    EXPECT_EQ(w->Panel(1).find(Titulo), std::string::npos);
    EXPECT_TRUE(e.avisos->Agotado());
}

// What the import handed back against the municipality file found.
TEST(ImportarFXCCPrincipal, MunicipioImportado) {
    // One import outcome: the values the dialog hands back, the folder prepared for them, and the
    // expected warning and recalculation.
    struct Caso {
        const char* que;
        std::int16_t normas, del, mun;  // from the dialog
        std::string id;
        std::function<std::string(const std::string&)> prepara;  // the folder expected
        std::string mensaje;                                      // "" none
        bool recalcula;
    };
    // The two warnings these cases expect. M2 is given when a file is found but a field or its
    // size disagrees; M3 is given for the negative delegation.
    const std::string M2 = "No se pudo calcular superficies...(Abrir Municipio 2)";
    const std::string M3 = "No se pudo calcular superficies...(Abrir Municipio 3)";
    // Between them the cases show that a missing file ends the command quietly, that trailing
    // blanks in the stored IdInt still match "C", and that any other single differing field gives
    // M2.
    const std::vector<Caso> casos = {
        {"nada importado", 0, 0, 0, "", [](const std::string&) { return ""; }, "", false},
        {"sin archivo del municipio", 15, 8, 19, "A", [](const std::string&) { return ""; }, "", false},
        {"rústica", 240, 8, 19, "B", [](const std::string& r) { return Municipio(r, 8, 19, "B", 240); }, "", true},
        {"IdInt con blancos detrás", 15, 8, 19, "C",
         [](const std::string& r) { return Municipio(r, 8, 19, "C", 15, [](DatMUN& d) { d.IdInt = "C   "; }); }, "",
         true},
        {"otro valor de control", 15, 8, 19, "A",
         [](const std::string& r) { return Municipio(r, 8, 19, "A", 15, [](DatMUN& d) { d.Control = 1; }); }, M2,
         false},
        {"otras normas", 15, 8, 19, "A",
         [](const std::string& r) { return Municipio(r, 8, 19, "A", 15, [](DatMUN& d) { d.Normas = 240; }); }, M2,
         false},
        {"otro IdInt", 15, 8, 19, "A",
         [](const std::string& r) { return Municipio(r, 8, 19, "A", 15, [](DatMUN& d) { d.IdInt = "B"; }); }, M2,
         false},
        {"otro municipio", 15, 8, 19, "A",
         [](const std::string& r) { return Municipio(r, 8, 19, "A", 15, [](DatMUN& d) { d.CodMun = 20; }); }, M2,
         false},
        {"archivo de 10 bytes", 15, 8, 19, "A",
         [](const std::string& r) {
             const std::string c = Municipio(r, 8, 19, "A", 15);
             // A ten-byte file named 08019AU1.mun replaces any content at that name in the folder;
             // the case expects M2 and no recalculation.
             std::ofstream(c + "/08019AU1.mun", std::ios::binary | std::ios::trunc) << "0123456789";
             return c;
         },
         M2, false},
        {"Delegación negativa", 15, -1, 19, "A", [](const std::string& r) { return Municipio(r, -1, 19, "A", 15); },
         M3, false},
        {"Fotos que es un archivo", 15, 8, 19, "D",
         [](const std::string& r) {
             const std::string c = Municipio(r, 8, 19, "D", 15);
             // A plain file sits where the Fotos folder would be; the case still expects the
             // recalculation to run.
             std::ofstream(c + "/Fotos") << "x";
             return c;
         },
         "", true},
    };
    // Each case gets a fresh environment, fresh recorders and a fresh window, so no state from an
    // earlier case carries over.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        EntornoPrincipal e;
        Grabadores g;
        auto w = e.Arranca();
        // prepara gets the sketch root and returns the folder the recalculation should be given,
        // or "" when none is expected.
        const std::string carpeta = c.prepara(w->Sesion().Rutas.PathDatCrq);
        Grabadores::Devuelve(c.normas, c.del, c.mun, c.id);
        // A message is queued only when one is expected, so Agotado holds in both kinds of case.
        if (!c.mensaje.empty()) e.avisos->EsperaMensaje(c.mensaje);
        w->Entrada(Entrada)->trigger();
        ASSERT_TRUE(e.avisos->Agotado());
        if (!c.mensaje.empty()) {
            // Warnings after the import are captioned with Titulo, not the window title.
            EXPECT_EQ(e.avisos->mostrados.back(), Titulo + "|" + c.mensaje);
            EXPECT_EQ(e.avisos->botonesMostrados.back(), vbExclamation);
        }
        // The recalculation dialog is used exactly when the case says.
        EXPECT_EQ(RecalculoGrabador::registro.empty(), !c.recalcula);
        if (c.recalcula) {
            ASSERT_GE(RecalculoGrabador::registro.size(), 2u);
            EXPECT_EQ(RecalculoGrabador::registro[1], "valPathParcelas=" + carpeta + "/Croquis/");
            EXPECT_TRUE(fs::is_directory(carpeta + "/Croquis"));
        }
        // No case beeps; the beeps appear in SinVentanasRegistradas, where a dialog factory is
        // null.
        EXPECT_EQ(e.avisos->pitidos, 0);
        EXPECT_TRUE(w->Entrada(Entrada)->isEnabled());
        EXPECT_EQ(w->Panel(1).find(Titulo), std::string::npos);
    }
}

TEST(ImportarFXCCPrincipal, SinVentanasRegistradas) {
    EntornoPrincipal e;
    auto w = e.Arranca();
    {
        // A null factory for the import dialog, limited to this block: the trigger then gives one
        // beep, and the entry is still enabled afterwards.
        VentanaRegistrada<DialogoImportacionFXCC> nada{Ventanas::frmRFXCC, nullptr};
        w->Entrada(Entrada)->trigger();
        EXPECT_EQ(e.avisos->pitidos, 1);
        EXPECT_TRUE(w->Entrada(Entrada)->isEnabled());
    }
    // The municipality there, but no recalculation dialog: one beep.
    VentanaRegistrada<DialogoRecalculoCroquis> nada{Ventanas::frmTopoCrq, nullptr};
    Municipio(w->Sesion().Rutas.PathDatCrq, 8, 19, "A", 15);
    // AbrirMunicipioImportado is called directly with the codes of the file just written, skipping
    // the dialog; the only effect seen is a second beep.
    AbrirMunicipioImportado(w->Sesion(), *w, Titulo, true, 15, 8, 19, "A");
    EXPECT_EQ(e.avisos->pitidos, 2);
    EXPECT_TRUE(e.avisos->Agotado());
}

// The real dialog over a folder of the independent builder: the folder
// picked, imported and continued as a user does; the recalculation gets
// the new municipality's parcels.
TEST(ImportarFXCCPrincipal, ConElDialogoReal) {
    EntornoPrincipal e;
    // The real dialog is used here, so the program folder is set to the build's binary folder
    // before the window starts.
    e.s->carpetaPrograma = QUIMBREL_BIN;
    auto w = e.Arranca();
    // The real import dialog replaces the recorder; no Grabadores object exists in this test.
    VentanaRegistrada<DialogoImportacionFXCC> real{Ventanas::frmRFXCC, [] { return std::make_unique<frmRFXCC>(); }};
    // Only resets the recorder's static results, since nothing else here does.
    Grabadores::Devuelve(0, 0, 0, "");
    VentanaRegistrada<DialogoRecalculoCroquis> recalculo{Ventanas::frmTopoCrq,
                                                         [] { return std::make_unique<RecalculoGrabador>(); }};
    // Cleared by hand, since no Grabadores constructor runs in this test.
    RecalculoGrabador::registro.clear();
    const std::string fmt = w->Sesion().Rutas.PathDatFmt;
    // Builder input: one parcel with one floor and one line on layer PG-LP.
    std::ofstream(e.dir / "spec.json") << R"({"disposicion": "urbana2", "parcelas": [{"ref": "1234567VK4713S",
        "plantas": [{"nombre": "PLANTA BAJA"}], "dxf": [{"capa": "PG-LP", "linea": [[0, 0], [9, 0], [9, 9], [0, 0]]}]}]})";
    // Runs the builder to write the exchange folder under PathDatFmt + "28079U". Through "&& echo
    // ok", the output is exactly "ok\n" only if the build succeeded.
    ASSERT_EQ(SalidaOrden("/usr/bin/python3 '" + std::string(QUIMBREL_DATOS_PRUEBA) + "/../tools/fxcc.py' build '" +
                          e.dir / "spec.json" + "' '" + fmt + "28079U' && echo ok"),
              "ok\n");
    bool importado = false;
    // Acts on the dialog once it opens. After cmdImportar, the OK button should read "&Continuar",
    // and clicking it hands over to the recalculation.
    AlAbrirse([&](QWidget* d) {
        auto* f = dynamic_cast<frmRFXCC*>(d);
        ASSERT_NE(f, nullptr);
        f->cmdImportar->click();
        importado = f->cmdOk->text() == "&Continuar";
        f->cmdOk->click();
    });
    w->Entrada(Entrada)->trigger();
    EXPECT_TRUE(importado);
    // The folder name follows from the data recorded below: codes 28 and 79 with IdInt "A" give
    // 28079AU1.
    const std::string carpeta = w->Sesion().Rutas.PathDatCrq + "28079AU1";
    // Each imported parcel gets its own folder under Croquis, named by its reference and holding
    // <ref>.par.
    EXPECT_TRUE(fs::exists(carpeta + "/Croquis/1234567VK4713S/1234567VK4713S.par"));
    // The same eight calls as in ImportacionYRecalculo.
    ASSERT_EQ(RecalculoGrabador::registro.size(), 8u);
    EXPECT_EQ(RecalculoGrabador::registro[1], "valPathParcelas=" + carpeta + "/Croquis/");
    EXPECT_EQ(RecalculoGrabador::registro[2], "valDatosMunicipio=28,79,A,15");
    EXPECT_TRUE(w->Entrada(Entrada)->isEnabled());
    EXPECT_TRUE(e.avisos->Agotado());
}

// ---- General floors for the sketch application ----------------------------------------

namespace {

// Object name of the export entry, under Exportar.
const char* const EntradaGN = "mnuArchivoExportarSimulaFXCC";
// The chain under this entry puts this title in the panel and passes it to both the import dialog
// and the recalculation dialog.
const std::string TituloGN = "Plantas Generales GN para aplicación Quimbrel-CU1";

// The export dialog: what it was given, in order; when shown it makes the
// folder `carpeta` (unless empty) and hands back `destino` and the codes.
class ExportacionGrabadora : public DialogoPlantasGN {
public:
    // Export calls in order, in the same format as the other recorders.
    static inline std::vector<std::string> registro;
    static inline std::string carpeta, destino;
    static inline std::int16_t del = 0, mun = 0;
    void valCopyRight(const std::string& t) override { registro.push_back("valCopyRight=" + t); }
    void valPathDatFmt(const std::string& c) override { registro.push_back("valPathDatFmt=" + c); }
    void valPathDatImag(const std::string& c) override { registro.push_back("valPathDatImag=" + c); }
    void valNombreArchivo(const std::string& r) override { registro.push_back("valNombreArchivo=" + r); }
    void Muestra(QWidget* dueño) override {
        registro.push_back(std::string("Muestra") + (dueño ? "(principal)" : "()"));
        // On Muestra, an exchange folder with one parcel subfolder and an .ASC file is made, so
        // the command has something to import. An empty carpeta makes nothing, as in the
        // "exportación cancelada" case.
        if (!carpeta.empty()) {
            fs::create_directories(carpeta + "/1234567AB1234C");
            std::ofstream(carpeta + "/1234567AB1234C/1234567AB1234C.ASC") << "x";
        }
    }
    // The destination the command reads back; destino is empty when that case clears it.
    std::string valPathDestino() const override { return destino; }
    std::int16_t valDelegacion() const override { return del; }
    std::int16_t valMunicipio() const override { return mun; }
};

// The base constructor runs first, then this one also registers and resets the export recorder.
struct GrabadoresGN : Grabadores {
    VentanaRegistrada<DialogoPlantasGN> exportacion{Ventanas::frmFSimulaFXCC,
                                                    [] { return std::make_unique<ExportacionGrabadora>(); }};
    GrabadoresGN() {
        ExportacionGrabadora::registro.clear();
        ExportacionGrabadora::carpeta.clear();
        ExportacionGrabadora::destino.clear();
        ExportacionGrabadora::del = ExportacionGrabadora::mun = 0;
    }
};

// A cadastral graphic file made by the program, with parcels (1140) of the
// block 12345 on level 40, or centroids of another kind on another level;
// its surfaces calculated unless told.
std::string FuenteGN(const std::string& carpeta, int parcelas, bool calculada = true, std::int16_t nivel = 40,
                     std::int16_t estilo = 1140) {
    // A program-made document with the one level `nivel`, whose parcels use style `estilo`.
    DocNiveles n(DocumentoPrueba::DelPrograma{"f.slv"}, {nivel}, estilo);
    // Element code built from the level, e.g. "C40" for level 40.
    const std::string codigo = "C" + std::to_string(nivel);
    // Parcel k is a square drawn at x = 30k with size argument 20, and its centroid sits at (30k +
    // 10, 10). For two parcels the centroids are (10,10) and (40,10), with parcel numbers 67 and
    // 68.
    for (int k = 0; k < parcelas; ++k) {
        n.Cuadrado(nivel, 30.0 * k, 0, 20);
        cldGElto e;
        e.Codigo(codigo);
        e.Tipo(303);
        e.Centroide(estilo);
        e.X0 = 30.0 * k + 10, e.Y0 = 10;
        e.Rotulo("P");
        e.Manzana(12345), e.Parcela(67 + k), e.Plano("AB1234C");
        n.d.Alta(e);
    }
    // Surfaces are calculated with warnings silenced, and the report it writes is deleted so that
    // no extra file remains.
    if (calculada) {
        GuionAvisos silencio;
        PanelCalculo panel;
        const auto r = CalculoSuperficies(*n.d, panel, 100, "", "Cálculo de superficies");
        fs::remove(r.RutaInforme);
    }
    n.d->GuardaSiModificado(false, false);
    const std::string ruta = carpeta + "/fuente.slv";
    // The saved document is copied to carpeta/fuente.slv, replacing any earlier copy.
    fs::copy_file(n.d.ruta, ruta, fs::copy_options::overwrite_existing);
    // Adds owner write permission to the copy, whatever permissions the saved file had.
    fs::permissions(ruta, fs::perms::owner_write, fs::perm_options::add);
    return ruta;
}

// Runs `accion` on the modal dialog once `listo` says so.
void CuandoListo(std::function<bool(QWidget*)> listo, std::function<void(QWidget*)> accion) {
    // The callable holds a shared pointer to itself, so each timer it reschedules still reaches
    // the same function after CuandoListo returns.
    auto intento = std::make_shared<std::function<void()>>();
    *intento = [listo, accion, intento] {
        // The dialogs are shown modally, so the one wanted is the active modal widget once the
        // command has opened it.
        QWidget* w = QApplication::activeModalWidget();
        if (w && listo(w)) {
            accion(w);
        } else {
            // Retries every millisecond until a modal widget exists and `listo` accepts it.
            QTimer::singleShot(1, *intento);
        }
    };
    // The first attempt runs from the event loop, which keeps turning inside the command's modal
    // dialog.
    QTimer::singleShot(0, *intento);
}

}  // namespace

// Three refusals, each on a window of its own: read-only mode, a file with no graphic elements,
// and a file whose surfaces are not calculated.
TEST(PlantasGNPrincipal, EntradaYRechazos) {
    EntornoPrincipal e;
    GrabadoresGN g;
    {
        auto w = e.Arranca();
        const Comando* c = w->Comandos.Busca(EntradaGN);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->Padre, "mnuArchivoExportar");
        EXPECT_TRUE(w->Entrada("mnuArchivoExportar")->menu()->actions().contains(w->Entrada(EntradaGN)));
        w->Sesion().ModoSoloConsulta = true;
        e.avisos->EsperaMensaje("Modo Sólo Consulta: Función no disponible.");
        w->Entrada(EntradaGN)->trigger();
        EXPECT_EQ(e.avisos->botonesMostrados.back(), vbInformation);
    }
    {
        auto w = ArrancaConArchivo(e);
        const std::string ruta = w->Sesion().Dat->NombreArchivo();
        // The refusal text names the open file's path, and is captioned with the window title and
        // shown as an exclamation.
        e.avisos->EsperaMensaje("El archivo gráfico " + ruta + " no contiene elementos gráficos.");
        w->Entrada(EntradaGN)->trigger();
        EXPECT_EQ(e.avisos->mostrados.back(),
                  w->windowTitle().toStdString() + "|El archivo gráfico " + ruta + " no contiene elementos gráficos.");
        EXPECT_EQ(e.avisos->botonesMostrados.back(), vbExclamation);
    }
    {
        // One parcel, with the surface calculation skipped, so the command stops before any
        // dialog.
        const std::string fuente = FuenteGN(e.dir / "home", 1, false);
        auto w = e.Arranca();
        w->AbrirArchivoGrafico(fuente, false);
        ASSERT_TRUE(w->Sesion().HayArchivo());
        e.avisos->EsperaMensaje("¡ No hay cálculo de superficies !\n");
        w->Entrada(EntradaGN)->trigger();
        EXPECT_EQ(e.avisos->mostrados.back(), TituloGN + "|¡ No hay cálculo de superficies !\n");
        EXPECT_TRUE(w->Entrada(EntradaGN)->isEnabled());
    }
    EXPECT_TRUE(e.avisos->Agotado());
    // None of the refusals reached the export dialog.
    EXPECT_TRUE(ExportacionGrabadora::registro.empty());
}

// The whole chain on the open file with recording dialogs: the export
// dialog given the file, the import dialog in automatic mode on the folder
// it made, that folder deleted, the recalculation with the topology.
TEST(PlantasGNPrincipal, CadenaConGrabadores) {
    EntornoPrincipal e;
    GrabadoresGN g;
    // Two parcels with surfaces calculated, which is what the command requires before it exports.
    const std::string fuente = FuenteGN(e.dir / "home", 2);
    auto w = e.Arranca();
    w->AbrirArchivoGrafico(fuente, false);
    ASSERT_TRUE(w->Sesion().HayArchivo());
    const std::string carpeta = e.dir / "home/intercambio";
    // The export recorder makes this folder and hands it back as the destination, with delegation
    // 28 and municipality 79.
    ExportacionGrabadora::carpeta = ExportacionGrabadora::destino = carpeta;
    ExportacionGrabadora::del = 28;
    ExportacionGrabadora::mun = 79;
    // The recorders import nothing, so the municipality file is written beforehand with the codes
    // the import dialog will report.
    const std::string municipio = Municipio(w->Sesion().Rutas.PathDatCrq, 28, 79, "A", 15);
    Grabadores::Devuelve(15, 28, 79, "A");
    std::string barra;
    bool activa = true, carpetaDurante = false;
    // While the import dialog shows, the exchange folder must still exist, the entry must be off
    // and the title must be in the panel; a second trigger there must do nothing.
    ImportacionGrabadora::alMostrar = [&] {
        barra = w->Panel(1);
        activa = w->Entrada(EntradaGN)->isEnabled();
        carpetaDurante = fs::is_directory(carpeta);
        w->Entrada(EntradaGN)->trigger();
    };
    w->Entrada(EntradaGN)->trigger();
    EXPECT_EQ(ExportacionGrabadora::registro,
              (std::vector<std::string>{"valCopyRight=" + w->Sesion().TextoFamilia, "valPathDatFmt=" + w->Sesion().Rutas.PathDatFmt,
                                        "valPathDatImag=" + w->Sesion().Rutas.PathDatImag, "valNombreArchivo=" + fuente,
                                        "Muestra(principal)"}));
    EXPECT_EQ(ImportacionGrabadora::creadas, 1);
    // Unlike the plain import, the command passes the exchange folder, the export's codes and
    // TituloGN before showing the dialog.
    EXPECT_EQ(ImportacionGrabadora::registro,
              (std::vector<std::string>{"valCopyRight=" + w->Sesion().TextoFamilia, "valPathDatFmt=" + w->Sesion().Rutas.PathDatFmt,
                                        "valPathDatGen=" + w->Sesion().Rutas.PathDatGen,
                                        "valPathDatImag=" + w->Sesion().Rutas.PathDatImag,
                                        "valPathDatCroquis=" + w->Sesion().Rutas.PathDatCrq, "valCarpetaFXCC=" + carpeta,
                                        "valCodDel=28", "valCodMun=79", "valTitulo=" + TituloGN, "valIcon",
                                        "Muestra(principal)"}));
    EXPECT_TRUE(carpetaDurante);
    EXPECT_FALSE(activa);
    EXPECT_EQ(barra, "  " + TituloGN);
    // Once the chain ends, the exchange folder is deleted.
    EXPECT_FALSE(fs::exists(carpeta));
    // The same recalculation as the plain import, except that topology is on and the title is
    // TituloGN.
    EXPECT_EQ(RecalculoGrabador::registro,
              (std::vector<std::string>{"valCopyRight=" + w->Sesion().TextoFamilia,
                                        "valPathParcelas=" + municipio + "/Croquis/", "valDatosMunicipio=28,79,A,15",
                                        "valParActual=ninguna", "valTopoCal=1", "valTitulo=" + TituloGN, "valIcon",
                                        "Muestra(principal)"}));
    // The chain leaves the window in visualisation mode with the file still open.
    EXPECT_TRUE(w->Sesion().ModoVisualizacion);
    EXPECT_TRUE(w->Sesion().HayArchivo());
    EXPECT_TRUE(w->Entrada(EntradaGN)->isEnabled());
    EXPECT_EQ(w->Panel(1).find(TituloGN), std::string::npos);
    // No override cursor is left set.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(e.avisos->Agotado());
}

// Every way the chain ends leaves no exchange folder behind, and the
// entry on again.
TEST(PlantasGNPrincipal, FinalesSinCarpetaDeIntercambio) {
    // How the chain ends; exporta says whether the export dialog was shown, importa whether the
    // import dialog was built.
    struct Caso {
        const char* que;
        std::function<void(EntornoPrincipal&, const std::string& fuente)> prepara;
        bool exporta, importa;
    };
    const std::vector<Caso> casos = {
        {"origen cancelado",
         [](EntornoPrincipal& e, const std::string&) {
             // With no file open in the window, the command asks for a source file; each case
             // queues that answer with EsperaAbrir.
             e.avisos->EsperaAbrir("");
         },
         false, false},
        {"origen que no es un archivo gráfico",
         [](EntornoPrincipal& e, const std::string&) {
             std::ofstream(e.dir / "home/texto.slv") << "no soy un archivo gráfico";
             e.avisos->EsperaAbrir(e.dir / "home/texto.slv")
                 .EsperaMensaje("Archivo gráfico no válido o está bloqueado por otro usuario.\n" +
                                e.dir / "home/texto.slv");
         },
         false, false},
        {"sin centroides de parcela",
         [](EntornoPrincipal& e, const std::string&) {
             // A source on level 30 with style 1130 instead of 40 and 1140, which the command
             // rejects with a message naming the file.
             const std::string sin = FuenteGN(e.dir / "home/otra", 1, true, 30, 1130);
             e.avisos->EsperaAbrir(sin).EsperaMensaje("No se encontraron centroides de parcela válidos en el archivo:\n" +
                                                     sin);
         },
         false, false},
        {"exportación cancelada",
         [](EntornoPrincipal& e, const std::string& f) {
             e.avisos->EsperaAbrir(f);
             // No folder is made and no destination is handed back, so the chain stops after the
             // export and never builds the import dialog.
             ExportacionGrabadora::carpeta.clear();
             ExportacionGrabadora::destino.clear();
         },
         true, false},
        {"importación cancelada",
         [](EntornoPrincipal& e, const std::string& f) { e.avisos->EsperaAbrir(f); }, true, true},
        {"error al preparar la importación",
         [](EntornoPrincipal& e, const std::string& f) {
             e.avisos->EsperaAbrir(f).EsperaMensaje("Error GRAF-404: No se encontró nada");
             // Throws while the command is configuring the import dialog. The error is shown as
             // critical, captioned with the window title, as checked below.
             ImportacionGrabadora::alFijarCarpeta = [] { throw ErrorSistema(BaseError + 51404, "No se encontró nada"); };
         },
         true, true},
        {"error durante la importación",
         [](EntornoPrincipal& e, const std::string& f) {
             e.avisos->EsperaAbrir(f);
             // Throws from Muestra; no message is queued for this case.
             ImportacionGrabadora::alMostrar = [] { throw ErrorSistema(BaseError + 51404, "No se encontró nada"); };
         },
         true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        EntornoPrincipal e;
        GrabadoresGN g;
        // The "sin centroides" case writes its source into this folder, and FuenteGN copies into
        // an existing folder.
        fs::create_directories(e.dir / "home/otra");
        const std::string fuente = FuenteGN(e.dir / "home", 1);
        auto w = e.Arranca();
        const std::string carpeta = e.dir / "home/intercambio";
        ExportacionGrabadora::carpeta = ExportacionGrabadora::destino = carpeta;
        ExportacionGrabadora::del = 28;
        ExportacionGrabadora::mun = 79;
        // Each case prepares after the shared setup, so it can override the export settings made
        // just above.
        c.prepara(e, fuente);
        w->Entrada(EntradaGN)->trigger();
        EXPECT_TRUE(e.avisos->Agotado());
        EXPECT_EQ(ExportacionGrabadora::registro.empty(), !c.exporta);
        EXPECT_EQ(ImportacionGrabadora::creadas, c.importa ? 1 : 0);
        // In every ending the exchange folder is gone, and the entry, panel and cursor are
        // restored.
        EXPECT_FALSE(fs::exists(carpeta));
        EXPECT_TRUE(RecalculoGrabador::registro.empty());
        EXPECT_TRUE(w->Entrada(EntradaGN)->isEnabled());
        EXPECT_EQ(w->Panel(1).find(TituloGN), std::string::npos);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        if (std::string(c.que) == "error al preparar la importación") {
            ASSERT_FALSE(e.avisos->mostrados.empty());
            EXPECT_EQ(e.avisos->mostrados.back(),
                      w->windowTitle().toStdString() + "|Error GRAF-404: No se encontró nada");
            EXPECT_EQ(e.avisos->botonesMostrados.back(), vbCritical);
        }
    }
}

// The chain with the real export and import dialogs, as a technician goes
// through it, on a file of two parcels: both end up in a new municipality
// folder of the sketch root, and nothing is left in the temporary folder.
TEST(PlantasGNPrincipal, DeExtremoAExtremo) {
    EntornoPrincipal e;
    e.s->carpetaPrograma = QUIMBREL_BIN;
    // A private environment whose TMP points inside the test folder, so the temporary files can be
    // checked at the end.
    e.s->entornoPropio = true;
    fs::create_directories(e.dir / "tmp");
    e.s->entorno = {"TMP=" + e.dir / "tmp"};
    VentanaRegistrada<DialogoPlantasGN> exportacion{Ventanas::frmFSimulaFXCC,
                                                    [] { return std::make_unique<frmFSimulaFXCC>(); }};
    VentanaRegistrada<DialogoImportacionFXCC> importacion{Ventanas::frmRFXCC,
                                                          [] { return std::make_unique<frmRFXCC>(); }};
    VentanaRegistrada<DialogoRecalculoCroquis> recalculo{Ventanas::frmTopoCrq,
                                                         [] { return std::make_unique<RecalculoGrabador>(); }};
    RecalculoGrabador::registro.clear();
    const std::string fuente = FuenteGN(e.dir / "home", 2);
    auto w = e.Arranca();
    w->AbrirArchivoGrafico(fuente, false);
    ASSERT_TRUE(w->Sesion().HayArchivo());
    bool exportado = false, importado = false;
    // Waits for the export dialog and fills in the delegation and municipality, 8 and 19. After
    // the export, its Cancel button should read "&Continuar".
    CuandoListo([](QWidget* d) { return dynamic_cast<frmFSimulaFXCC*>(d) != nullptr; },
                [&](QWidget* d) {
                    auto* x = dynamic_cast<frmFSimulaFXCC*>(d);
                    x->txtDelegacion->setText("8");
                    x->txtNDelegacion->setText("BARCELONA");
                    x->txtMunicipio->setText("19");
                    x->txtNMunicipio->setText("L'HOSPITALET");
                    x->cmdExportar->click();
                    exportado = x->cmdCancelar->text() == "&Continuar";
                    // The import dialog runs by itself once it shows.
                    CuandoListo(
                        [](QWidget* d) {
                            // Ready only once OK is enabled, meaning the automatic import has
                            // finished by itself.
                            auto* r = dynamic_cast<frmRFXCC*>(d);
                            return r && r->cmdOk->isEnabled();
                        },
                        [&](QWidget* d) {
                            auto* r = dynamic_cast<frmRFXCC*>(d);
                            importado = r->cmdOk->text() == "&Continuar" && r->Automatico();
                            r->cmdOk->click();
                        });
                    // Continuing from the export dialog starts the import chain.
                    x->cmdCancelar->click();
                });
    w->Entrada(EntradaGN)->trigger();
    EXPECT_TRUE(exportado);
    EXPECT_TRUE(importado);
    // Delegation 8 and municipality 19 give the folder 08019AU1.
    const std::string municipio = w->Sesion().Rutas.PathDatCrq + "08019AU1";
    EXPECT_TRUE(fs::is_directory(municipio + "/Croquis"));
    std::vector<std::string> parcelas;
    // Each parcel folder is named after its parcel and must contain <name>GN.slv.
    for (const auto& p : fs::directory_iterator(municipio + "/Croquis")) parcelas.push_back(p.path().filename());
    std::sort(parcelas.begin(), parcelas.end());
    EXPECT_EQ(parcelas.size(), 2u);
    for (const std::string& p : parcelas) EXPECT_TRUE(fs::exists(municipio + "/Croquis/" + p + "/" + p + "GN.slv")) << p;
    ASSERT_EQ(RecalculoGrabador::registro.size(), 8u);
    EXPECT_EQ(RecalculoGrabador::registro[4], "valTopoCal=1");
    // The temporary folder holds no file: no exchange folder, no report (the
    // program's own private folder stays there, empty).
    for (const auto& q : fs::recursive_directory_iterator(e.dir / "tmp"))
        if (!q.is_directory() || q.path().parent_path() != e.dir / "tmp") ADD_FAILURE() << q.path();
    EXPECT_TRUE(e.avisos->Agotado());
}
