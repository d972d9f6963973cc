// The sketch exchange import on the main window: Importar > "Carpeta en
// formato FXCC / FXCU1 / FXCR" with its refusals, the import dialog as the
// command configures and questions it, and the opening of the imported
// municipality for the recalculation dialog, first with recording dialogs,
// then with the real import dialog over a folder of the independent builder.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/base/ClavesVentanas.h"
#include "mainwin/ventanas/ComandosFXCC.h"
#include "sketch/DialogoRecalculoCroquis.h"
#include "sketch/RegistroMunicipio.h"
#include "sketch/defCroquis.h"
#include "sketch/fxcc/DialogoImportacionFXCC.h"
#include "sketch/ventanas/frmRFXCC.h"
#include "tests/mainwin/ventanas/EntornoPrincipal.h"
#include "tests/support/SalidaOrden.h"
#include "tests/support/VentanaRegistrada.h"

namespace fs = std::filesystem;

namespace {

// Object name of the menu entry, used both to find the command in the table and to fetch its
// action through Entrada.
const char* const Entrada = "mnuArchivoImportarFXCC";
// The title the command passes to the dialogs, and shows in status panel 1, after two spaces,
// while the import dialog is open.
const std::string Titulo = "Importar formato FXCC/FXCU1/FXCR";

// The import dialog: what it was given, in order, and the results it hands back.
class ImportacionGrabadora : public DialogoImportacionFXCC {
public:
    // Each setter call is appended as "name=value" in call order. The vector is shared by every
    // instance and cleared by Grabadores.
    static inline std::vector<std::string> registro;
    // Counts constructions, so a refusal can be shown to happen before any dialog is made.
    static inline int creadas = 0;
    // What the getters hand back once Muestra returns, that is, which municipality was imported.
    // Set through Grabadores::Devuelve.
    static inline std::int16_t normas = 0, del = 0, mun = 0;
    static inline std::string id;
    // Runs inside Muestra, so a case can inspect the main window, or trigger the entry again,
    // while the dialog counts as showing.
    static inline std::function<void()> alMostrar;
    ImportacionGrabadora() { ++creadas; }
    void valCopyRight(const std::string& t) override { registro.push_back("valCopyRight=" + t); }
    void valPathDatFmt(const std::string& c) override { registro.push_back("valPathDatFmt=" + c); }
    void valPathDatGen(const std::string& c) override { registro.push_back("valPathDatGen=" + c); }
    void valPathDatImag(const std::string& c) override { registro.push_back("valPathDatImag=" + c); }
    void valPathDatCroquis(const std::string& c) override { registro.push_back("valPathDatCroquis=" + c); }
    void valCarpetaFXCC(const std::string& c) override { registro.push_back("valCarpetaFXCC=" + c); }
    void valCodDel(std::int16_t c) override { registro.push_back("valCodDel=" + std::to_string(c)); }
    void valCodMun(std::int16_t c) override { registro.push_back("valCodMun=" + std::to_string(c)); }
    void valTitulo(const std::string& t) override { registro.push_back("valTitulo=" + t); }
    void valIcon(const QIcon&) override { registro.push_back("valIcon"); }
    // Records whether an owner window was passed, then runs alMostrar if one is set.
    void Muestra(QWidget* dueño) override {
        registro.push_back(std::string("Muestra") + (dueño ? "(principal)" : "()"));
        if (alMostrar) alMostrar();
    }
    std::int16_t valNormas() const override { return normas; }
    std::int16_t valCodDel() const override { return del; }
    std::int16_t valCodMun() const override { return mun; }
    std::string valId() const override { return id; }
};

// The recalculation dialog: what it was given, in order.
class RecalculoGrabador : public DialogoRecalculoCroquis {
public:
    static inline std::vector<std::string> registro;
    static inline std::function<void()> alMostrar;
    void valCopyRight(const std::string& t) override { registro.push_back("valCopyRight=" + t); }
    void valPathParcelas(const std::string& c) override { registro.push_back("valPathParcelas=" + c); }
    // The record is flattened to delegation, municipality, IdInt and norms, e.g. "8,19,a,15".
    void valDatosMunicipio(const DatMUN& d) override {
        registro.push_back("valDatosMunicipio=" + std::to_string(d.CodDel) + "," + std::to_string(d.CodMun) + "," +
                           d.IdInt + "," + std::to_string(d.Normas));
    }
    // Only records whether a parcel pointer was given, not which one.
    void valParActual(clParcela* p) override { registro.push_back(p ? "valParActual=parcela" : "valParActual=ninguna"); }
    void valTopoCal(bool t) override { registro.push_back(std::string("valTopoCal=") + (t ? "1" : "0")); }
    void valTitulo(const std::string& t) override { registro.push_back("valTitulo=" + t); }
    void valIcon(const QIcon&) override { registro.push_back("valIcon"); }
    void Muestra(QWidget* dueño) override {
        registro.push_back(std::string("Muestra") + (dueño ? "(principal)" : "()"));
        if (alMostrar) alMostrar();
    }
};

// While alive, registers both recording dialogs under their window keys, replacing whatever those
// keys built before. Because the recorders' statics outlive each case, the constructor resets all
// of them.
struct Grabadores {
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
        RecalculoGrabador::registro.clear();
        RecalculoGrabador::alMostrar = nullptr;
    }
    // The alMostrar lambdas capture a case's locals by reference, so they are dropped before those
    // locals go out of scope.
    ~Grabadores() {
        ImportacionGrabadora::alMostrar = nullptr;
        RecalculoGrabador::alMostrar = nullptr;
    }
    // Sets the values the recording import dialog reports after being shown; zeros and "" stand
    // for nothing imported.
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
    // Path of the municipality file for these keys under raiz. Its parent folder is created first,
    // before the writer runs.
    const std::string archivo = defCroquis::ArchivoMunicipio(raiz, del, mun, id, normas);
    fs::create_directories(fs::path(archivo).parent_path());
    // Starts from NuevoDatMUN's record. cambia then alters single fields so the file disagrees
    // with what the dialog reports.
    DatMUN d = NuevoDatMUN(del, mun, id, normas, "Selvatro", 46368.5);
    if (cambia) cambia(d);
    // EXPECT rather than ASSERT, because this function returns a value and ASSERT cannot be used
    // in it.
    EXPECT_TRUE(EscribeArchivoMunicipio(archivo, d));
    // Returns the folder, not the file: for delegation 8, municipality 19, id "a" and norms 15
    // that is raiz + "08019AU1", as the next case checks.
    return fs::path(archivo).parent_path().string();
}

}  // namespace

TEST(ImportarFXCCPrincipal, EntradaYRechazos) {
    EntornoPrincipal e;
    Grabadores g;
    auto w = e.Arranca();
    // The entry must exist both in the command table, with Importar as parent, and as an action of
    // that submenu.
    const Comando* c = w->Comandos.Busca(Entrada);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Padre, "mnuArchivoImportar");
    EXPECT_TRUE(w->Entrada("mnuArchivoImportar")->menu()->actions().contains(w->Entrada(Entrada)));
    // Read-only mode first; then an open file.
    w->ModoSoloConsulta = true;
    e.avisos->EsperaMensaje("Modo Sólo Consulta: Función no disponible.");
    w->Entrada(Entrada)->trigger();
    EXPECT_EQ(e.avisos->botonesMostrados.back(), vbInformation);
    // The first window is destroyed before another is started in the same environment.
    w.reset();
    auto a = ArrancaConArchivo(e);
    ASSERT_FALSE(a->ModoSoloConsulta);
    e.avisos->EsperaMensaje("Se debe de estar en situación 'todo cerrado' para poder importar FXCC/FXCU1/FXCR");
    a->Entrada(Entrada)->trigger();
    // The message box title is the main window's own title, not the command's Titulo.
    EXPECT_EQ(e.avisos->mostrados.back(),
              a->windowTitle().toStdString() +
                  "|Se debe de estar en situación 'todo cerrado' para poder importar FXCC/FXCU1/FXCR");
    EXPECT_EQ(e.avisos->botonesMostrados.back(), vbInformation);
    EXPECT_TRUE(e.avisos->Agotado());
    // Both refusals come before the dialog would be created, so no instance exists.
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
    const std::string raiz = w->Rutas.PathDatCrq;
    // Paths below are built by plain appending, so the root must end with a slash.
    ASSERT_EQ(raiz.back(), '/');
    const std::string carpeta = Municipio(raiz, 8, 19, "a", 15);
    EXPECT_EQ(carpeta, raiz + "08019AU1");
    // Content already inside Fotos must survive the command creating Fotos and Croquis.
    fs::create_directories(carpeta + "/Fotos/dentro");
    Grabadores::Devuelve(15, 8, 19, "a");
    std::string barra;
    bool activa = true;
    // Runs while the dialog shows: captures panel 1 and whether the entry is enabled, then
    // triggers the entry again. The count of one below shows that the second trigger made no new
    // dialog.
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
              (std::vector<std::string>{"valCopyRight=" + w->TextoFamilia, "valPathDatFmt=" + w->Rutas.PathDatFmt,
                                        "valPathDatGen=" + w->Rutas.PathDatGen,
                                        "valPathDatImag=" + w->Rutas.PathDatImag, "valPathDatCroquis=" + raiz,
                                        "valIcon", "Muestra(principal)"}));
    // The recalculation dialog gets the imported municipality's Croquis folder with a trailing
    // slash, the record as the dialog reported it, no parcel, valTopoCal false and the command's
    // title.
    EXPECT_EQ(RecalculoGrabador::registro,
              (std::vector<std::string>{"valCopyRight=" + w->TextoFamilia, "valPathParcelas=" + carpeta + "/Croquis/",
                                        "valDatosMunicipio=8,19,a,15", "valParActual=ninguna", "valTopoCal=0",
                                        "valTitulo=" + Titulo, "valIcon", "Muestra(principal)"}));
    EXPECT_TRUE(fs::is_directory(carpeta + "/Croquis"));
    EXPECT_TRUE(fs::is_directory(carpeta + "/Fotos/dentro"));
    // Once both dialogs return, the entry is enabled again and the title is gone from panel 1.
    EXPECT_TRUE(w->Entrada(Entrada)->isEnabled());
    EXPECT_EQ(w->Panel(1).find(Titulo), std::string::npos);
    EXPECT_TRUE(e.avisos->Agotado());
}

// What the import handed back against the municipality file found.
TEST(ImportarFXCCPrincipal, MunicipioImportado) {
    // Each case holds the values the import dialog reports, and a preparer that writes the
    // municipality file under the croquis root and returns its folder. It also holds the
    // exclamation message expected, or "" for none, and whether recalculation opens.
    struct Caso {
        const char* que;
        std::int16_t normas, del, mun;  // from the dialog
        std::string id;
        std::function<std::string(const std::string&)> prepara;  // the folder expected
        std::string mensaje;                                      // "" none
        bool recalcula;
    };
    // M2 covers a file that is found but disagrees or is cut short; M3 only the negative
    // delegation.
    const std::string M2 = "No se pudo calcular superficies...(Abrir Municipio 2)";
    const std::string M3 = "No se pudo calcular superficies...(Abrir Municipio 3)";
    // Zero delegation and municipality, or no file at all, end silently. Norms 240 and IdInt with
    // trailing blanks still open the recalculation, and so does a plain file named Fotos.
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
             // The written record is replaced by ten bytes, so it cannot be read back as a record.
             const std::string c = Municipio(r, 8, 19, "A", 15);
             std::ofstream(c + "/08019AU1.mun", std::ios::binary | std::ios::trunc) << "0123456789";
             return c;
         },
         M2, false},
        {"Delegación negativa", 15, -1, 19, "A", [](const std::string& r) { return Municipio(r, -1, 19, "A", 15); },
         M3, false},
        {"Fotos que es un archivo", 15, 8, 19, "D",
         [](const std::string& r) {
             const std::string c = Municipio(r, 8, 19, "D", 15);
             // A plain file sits where the Fotos folder would go; the case still expects the
             // recalculation to open.
             std::ofstream(c + "/Fotos") << "x";
             return c;
         },
         "", true},
    };
    // A fresh environment, window and recorders per case, so files and statics from one case do
    // not reach the next.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        EntornoPrincipal e;
        Grabadores g;
        auto w = e.Arranca();
        // The file is written under the croquis root before the trigger, as the import would have
        // left it.
        const std::string carpeta = c.prepara(w->Rutas.PathDatCrq);
        Grabadores::Devuelve(c.normas, c.del, c.mun, c.id);
        if (!c.mensaje.empty()) e.avisos->EsperaMensaje(c.mensaje);
        w->Entrada(Entrada)->trigger();
        EXPECT_TRUE(e.avisos->Agotado());
        if (!c.mensaje.empty()) {
            EXPECT_EQ(e.avisos->mostrados.back(), Titulo + "|" + c.mensaje);
            EXPECT_EQ(e.avisos->botonesMostrados.back(), vbExclamation);
        }
        // The recorder stays empty exactly in the cases that expect no recalculation.
        EXPECT_EQ(RecalculoGrabador::registro.empty(), !c.recalcula);
        if (c.recalcula) {
            EXPECT_EQ(RecalculoGrabador::registro[1], "valPathParcelas=" + carpeta + "/Croquis/");
            EXPECT_TRUE(fs::is_directory(carpeta + "/Croquis"));
        }
        // No case beeps, and every case ends with the entry enabled and the title cleared from
        // panel 1.
        EXPECT_EQ(e.avisos->pitidos, 0);
        EXPECT_TRUE(w->Entrada(Entrada)->isEnabled());
        EXPECT_EQ(w->Panel(1).find(Titulo), std::string::npos);
    }
}

TEST(ImportarFXCCPrincipal, SinVentanasRegistradas) {
    EntornoPrincipal e;
    auto w = e.Arranca();
    {
        // A null factory under the import key: the trigger finds no dialog, beeps once and leaves
        // the entry enabled.
        VentanaRegistrada<DialogoImportacionFXCC> nada{Ventanas::frmRFXCC, nullptr};
        w->Entrada(Entrada)->trigger();
        EXPECT_EQ(e.avisos->pitidos, 1);
        EXPECT_TRUE(w->Entrada(Entrada)->isEnabled());
    }
    // The municipality there, but no recalculation dialog: one beep.
    VentanaRegistrada<DialogoRecalculoCroquis> nada{Ventanas::frmTopoCrq, nullptr};
    Municipio(w->Rutas.PathDatCrq, 8, 19, "A", 15);
    AbrirMunicipioImportado(*w, Titulo, true, 15, 8, 19, "A");
    EXPECT_EQ(e.avisos->pitidos, 2);
    EXPECT_TRUE(e.avisos->Agotado());
}

// The real dialog over a folder of the independent builder: the folder
// picked, imported and continued as a user does; the recalculation gets
// the new municipality's parcels.
TEST(ImportarFXCCPrincipal, ConElDialogoReal) {
    EntornoPrincipal e;
    // The real dialog is given the built program's folder, which it may need to run.
    e.s->carpetaPrograma = QUIMBREL_BIN;
    auto w = e.Arranca();
    VentanaRegistrada<DialogoImportacionFXCC> real{Ventanas::frmRFXCC, [] { return std::make_unique<frmRFXCC>(); }};
    Grabadores::Devuelve(0, 0, 0, "");
    VentanaRegistrada<DialogoRecalculoCroquis> recalculo{Ventanas::frmTopoCrq,
                                                         [] { return std::make_unique<RecalculoGrabador>(); }};
    RecalculoGrabador::registro.clear();
    const std::string fmt = w->Rutas.PathDatFmt;
    // A spec for one parcel with one floor and a closed line on layer PG-LP, written to the
    // temporary folder for the builder.
    std::ofstream(e.dir / "spec.json") << R"({"disposicion": "urbana2", "parcelas": [{"ref": "1234567VK4713S",
        "plantas": [{"nombre": "PLANTA BAJA"}], "dxf": [{"capa": "PG-LP", "linea": [[0, 0], [9, 0], [9, 9], [0, 0]]}]}]})";
    // python3 runs the builder script to write the exchange folder into the formats path as
    // "28079U". "ok" is printed only if the build succeeds, because of the &&.
    ASSERT_EQ(SalidaOrden("/usr/bin/python3 '" + std::string(QUIMBREL_DATOS_PRUEBA) + "/../tools/fxcc.py' build '" +
                          e.dir / "spec.json" + "' '" + fmt + "28079U' && echo ok"),
              "ok\n");
    bool importado = false;
    // Runs when the dialog opens, as a user would act. It clicks import, notes whether the OK
    // button now reads "&Continuar", then clicks it to go on.
    AlAbrirse([&](QWidget* d) {
        auto* f = dynamic_cast<frmRFXCC*>(d);
        ASSERT_NE(f, nullptr);
        f->cmdImportar->click();
        importado = f->cmdOk->text() == "&Continuar";
        f->cmdOk->click();
    });
    w->Entrada(Entrada)->trigger();
    EXPECT_TRUE(importado);
    // The import leaves folder "28079AU1" with the parcel's .par file under its Croquis folder.
    const std::string carpeta = w->Rutas.PathDatCrq + "28079AU1";
    EXPECT_TRUE(fs::exists(carpeta + "/Croquis/1234567VK4713S/1234567VK4713S.par"));
    ASSERT_EQ(RecalculoGrabador::registro.size(), 8u);
    EXPECT_EQ(RecalculoGrabador::registro[1], "valPathParcelas=" + carpeta + "/Croquis/");
    // The recalculation gets the municipality the real dialog imported, not the recorder's zeroed
    // values.
    EXPECT_EQ(RecalculoGrabador::registro[2], "valDatosMunicipio=28,79,A,15");
    EXPECT_TRUE(w->Entrada(Entrada)->isEnabled());
    EXPECT_TRUE(e.avisos->Agotado());
}

