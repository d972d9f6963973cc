// The sketch exchange commands on a session: the import's refusals, the
// import dialog given the session's folders and the municipality it made
// opened for the recalculation over the owner the frame hands out, the
// General-floor export's refusals on the open document, and the entries
// given back at every end. (The real dialogs and the whole export chain
// are in VentanaPrincipal_FXCC_test.)
#include "mainwin/ordenes/ComandosFXCC.h"

#include <filesystem>

#include "sketch/DialogoRecalculoCroquis.h"
#include "sketch/RegistroMunicipio.h"
#include "sketch/defCroquis.h"
#include "sketch/fxcc/DialogoImportacionFXCC.h"
#include "tests/mainwin/ordenes/MarcoGrabador.h"
#include "tests/support/VentanaRegistrada.h"

namespace fs = std::filesystem;

namespace {

// Entry names of the import and the General-floor export, run by name in the tests.
const char* const Importar = "mnuArchivoImportarFXCC";
const char* const PlantasGN = "mnuArchivoExportarSimulaFXCC";
// The title that both the recalculation dialog and the status bar get during the import.
const std::string Titulo = "Importar formato FXCC/FXCU1/FXCR";

// Shared by both dialog stubs, so one log shows the order of calls across the import and the
// recalculation; SesionFXCC clears it.
std::vector<std::string> registro;

// The import dialog: what it was given, in order; it answers a municipality.
struct Importacion : DialogoImportacionFXCC {
    // Each value the command passes is logged as name=value in call order; the two code setters
    // are not logged.
    void valCopyRight(const std::string& t) override { registro.push_back("valCopyRight=" + t); }
    void valPathDatFmt(const std::string& c) override { registro.push_back("valPathDatFmt=" + c); }
    void valPathDatGen(const std::string& c) override { registro.push_back("valPathDatGen=" + c); }
    void valPathDatImag(const std::string& c) override { registro.push_back("valPathDatImag=" + c); }
    void valPathDatCroquis(const std::string& c) override { registro.push_back("valPathDatCroquis=" + c); }
    void valCarpetaFXCC(const std::string& c) override { registro.push_back("valCarpetaFXCC=" + c); }
    void valCodDel(std::int16_t) override {}
    void valCodMun(std::int16_t) override {}
    void valTitulo(const std::string& t) override { registro.push_back("valTitulo=" + t); }
    void valIcon(const QIcon&) override { registro.push_back("valIcon"); }
    // Logs whether an owner was passed; the import test expects none for both dialogs.
    void Muestra(QWidget* dueño) override { registro.push_back(dueño ? "Muestra(dueño)" : "Muestra"); }
    // These answers match the municipality file the import test writes: codes 8 and 19, id A and
    // 15.
    std::int16_t valNormas() const override { return 15; }
    std::int16_t valCodDel() const override { return 8; }
    std::int16_t valCodMun() const override { return 19; }
    std::string valId() const override { return "A"; }
};

// Logs the parcels folder, the municipality's two codes, the TopoCal flag, the title and the
// showing.
struct Recalculo : DialogoRecalculoCroquis {
    void valCopyRight(const std::string&) override {}
    void valPathParcelas(const std::string& c) override { registro.push_back("valPathParcelas=" + c); }
    void valDatosMunicipio(const DatMUN& d) override {
        registro.push_back("valDatosMunicipio=" + std::to_string(d.CodDel) + "," + std::to_string(d.CodMun));
    }
    void valParActual(clParcela*) override {}
    void valTopoCal(bool t) override { registro.push_back(std::string("valTopoCal=") + (t ? "1" : "0")); }
    void valTitulo(const std::string& t) override { registro.push_back("valTitulo=" + t); }
    void valIcon(const QIcon&) override { registro.push_back("valIcon"); }
    void Muestra(QWidget* dueño) override { registro.push_back(dueño ? "Muestra(dueño)" : "Muestra"); }
};

// Registers the FXCC commands and points the four data folders under the document's folder, each
// with a trailing slash, so expected paths are built from raiz.
struct SesionFXCC : SesionPrueba {
    VentanaRegistrada<DialogoImportacionFXCC> importacion{Ventanas::frmRFXCC,
                                                          [] { return std::make_unique<Importacion>(); }};
    VentanaRegistrada<DialogoRecalculoCroquis> recalculo{Ventanas::frmTopoCrq,
                                                         [] { return std::make_unique<Recalculo>(); }};
    std::string raiz;
    // conArchivo is passed on to SesionPrueba; registro is cleared so each session's log starts
    // empty.
    explicit SesionFXCC(bool conArchivo) : SesionPrueba(conArchivo) {
        registro.clear();
        RegistraComandosFXCC(t, s, marco);
        raiz = doc.carpeta.Ruta() + "/";
        s.Rutas.PathDatFmt = raiz + "fmt/";
        s.Rutas.PathDatGen = raiz + "gen/";
        s.Rutas.PathDatImag = raiz + "imag/";
        s.Rutas.PathDatCrq = raiz + "crq/";
    }
};

}  // namespace

TEST(ComandosFXCC, ImportacionYRecalculoDelMunicipio) {
    SesionFXCC p(false);
    // The municipality the dialog answers, as an import leaves it.
    const std::string archivo = defCroquis::ArchivoMunicipio(p.s.Rutas.PathDatCrq, 8, 19, "A", 15);
    fs::create_directories(fs::path(archivo).parent_path());
    ASSERT_TRUE(EscribeArchivoMunicipio(archivo, NuevoDatMUN(8, 19, "A", 15, "Selvatro", 46368.5)));
    p.t.Ejecuta(Importar);
    const std::string carpeta = fs::path(archivo).parent_path().string();
    EXPECT_EQ(registro, (std::vector<std::string>{
                            "valCopyRight=Selvatro", "valPathDatFmt=" + p.raiz + "fmt/",
                            "valPathDatGen=" + p.raiz + "gen/", "valPathDatImag=" + p.raiz + "imag/",
                            "valPathDatCroquis=" + p.raiz + "crq/", "Muestra",
                            "valPathParcelas=" + carpeta + "/Croquis/", "valDatosMunicipio=8,19", "valTopoCal=0",
                            "valTitulo=" + Titulo, "Muestra"}));
    // Its photograph and sketch folders made; the entry and status given back.
    EXPECT_TRUE(fs::is_directory(carpeta + "/Fotos"));
    EXPECT_TRUE(fs::is_directory(carpeta + "/Croquis"));
    EXPECT_TRUE(p.marco.EntradaActiva(Importar));
    // Two Anular calls, then the title in the status bar and the default status at the end.
    EXPECT_EQ(p.marco.llamadas,
              (std::vector<std::string>{"Anular", "Anular", "EBarMensaje:" + Titulo, "EBarMensajeDefecto"}));
    EXPECT_TRUE(p.avisos->Agotado());
}

TEST(ComandosFXCC, Rechazos) {
    struct Caso {
        const char* entrada;
        bool conArchivo, soloConsulta, activa;
        const char* mensaje;  // "" none
    };
    // Import refused in read-only mode and with a file open; an inactive import entry does nothing
    // silently; the export refused in read-only mode and on a document with no graphic elements.
    const Caso casos[] = {
        {Importar, false, true, true, "Modo Sólo Consulta: Función no disponible."},
        {Importar, true, false, true, "Se debe de estar en situación 'todo cerrado' para poder importar FXCC"},
        {Importar, false, false, false, ""},
        {PlantasGN, true, true, true, "Modo Sólo Consulta: Función no disponible."},
        {PlantasGN, true, false, true, " no contiene elementos gráficos."},
    };
    // Each case runs on a fresh session; afterwards exactly the expected message was shown, no
    // dialog got a value, the frame got no call and the entry kept its state.
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.entrada) + ": " + c.mensaje);
        SesionFXCC p(c.conArchivo);
        p.s.ModoSoloConsulta = c.soloConsulta;
        p.marco.ActivaEntrada(c.entrada, c.activa);
        // An empty mensaje means no message is expected.
        if (*c.mensaje) p.avisos->EsperaMensaje(c.mensaje);
        p.t.Ejecuta(c.entrada);
        EXPECT_TRUE(p.avisos->Agotado());
        EXPECT_EQ(p.avisos->mostrados.size(), *c.mensaje ? 1U : 0U);
        EXPECT_TRUE(registro.empty());
        EXPECT_TRUE(p.marco.llamadas.empty());
        EXPECT_EQ(p.marco.EntradaActiva(c.entrada), c.activa);
    }
}

TEST(ComandosFXCC, PlantasGNSinSuperficies) {
    // Elements and codes but no surfaces: the export's own message, nothing
    // saved, its entry untouched.
    SesionFXCC p(true);
    // One code and one line, so the document passes the no-elements refusal.
    p.doc.Codigo("LI", 201);
    p.doc.Linea("LI", 201, {{0, 0}, {10, 0}});
    p.avisos->EsperaMensaje("¡ No hay cálculo de superficies !");
    p.t.Ejecuta(PlantasGN);
    EXPECT_TRUE(p.avisos->Agotado());
    // The part of the recorded message before its first '|' is checked against the export's name.
    EXPECT_EQ(p.avisos->mostrados.at(0).substr(0, p.avisos->mostrados.at(0).find('|')),
              "Plantas Generales GN para aplicación Quimbrel-CU1");
    EXPECT_TRUE(p.marco.llamadas.empty());
    EXPECT_TRUE(p.marco.EntradaActiva(PlantasGN));
}
