// Archivo > Croquis Catastrales on the main window: the municipality folder
// associated with the open file through its chooser, the parcel chooser and
// the actions it returns (print, copy the General floor, list, remove), the
// checks of the folder and of the parcel, and the state every end gives back.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <filesystem>
#include <fstream>

#include "core/base/RegistroVentanas.h"
#include "mainwin/ordenes/ComandosCroquis.h"
#include "mainwin/ventanas/frmVondText.h"
#include "sketch/CarpetaCroquis.h"
#include "sketch/RegistroMunicipio.h"
#include "sketch/VentanasCroquis.h"
#include "sketch/clParcela.h"
#include "sketch/defCroquis.h"
#include "sketch/ventanas/frmCU1ElegirMun.h"
#include "sketch/ventanas/frmCU1ParcelaPlanta.h"
#include "tests/mainwin/ventanas/EntornoPrincipal.h"
#include "tests/sketch/PlantaGNPrueba.h"
#include "tests/sketch/RaizCroquis.h"
#include "tests/support/VentanaRegistrada.h"
#include "platform/Archivos.h"

namespace fs = std::filesystem;

namespace {

const std::string Familia = "Selvatro - Cartografía catastral";
// Object name of the menu entry that the tests run through Ejecuta. CompruebaFinal also checks
// that this entry is enabled again afterwards.
constexpr const char* Entrada = "mnuArchivoCroquisCatastrales";

// What the choosers are told and answer, in order.
struct GuionCroquis {
    // One scripted answer of the municipality chooser. The defaults name the folder the fixture
    // builds (28, 79, "A", 15), so `{}` accepts that folder. LeeMunicipio reports cancelado first,
    // then quitar, and leaves the code values unwritten in either case.
    struct Municipio {
        bool cancelado = false, quitar = false;
        std::int16_t del = 28, mun = 79;
        std::string id = "A";
        std::int16_t normas = 15;
    };
    // Every member has its default, so a step names only what it changes.
    struct Parcela {
        bool cancelado = false;
        // accion is handed back unchanged. In these tests 1 leads to the municipality chooser, 2
        // to the removal question, 3 shows the sketch, 4 prints, 5 copies the General floor, 6
        // lists and 7 closes the shown sketch.
        std::int16_t accion = 0, tipo = 1;
        bool borrar = false;
        std::string parcela{}, planta = "GN";
        std::vector<std::string> lista{};  // read by the chooser: handed back
    };
    // Answers are consumed front first, one per showing. An empty queue at a showing is reported
    // as a failure.
    std::deque<Municipio> municipios;
    std::deque<Parcela> parcelas;
    // "del,mun,id,normas" given to the municipality chooser.
    std::vector<std::string> dadosMun;
    // "parcela|planta|del.mun.id.normas|nombreDel|nombreMun|vis|croquis|visibles" given to the parcel chooser.
    std::vector<std::string> dadosParcela;
    // Runs while a chooser is shown.
    std::function<void()> alMostrar;
};

struct MunicipioGrabado : EleccionMunicipioCroquis {
    explicit MunicipioGrabado(GuionCroquis& g) : g_(g) {}
    // Only the first eight characters are compared, so any text with the signature's prefix
    // passes.
    void valCopyRight(const std::string& t) override { EXPECT_EQ(t.substr(0, 8), "Selvatro"); }
    void valCopyVond(const std::string&) override {}
    // The sketch data path the chooser is given must end in a separator.
    void valPathDatCroquis(const std::string& c) override { EXPECT_EQ(c.back(), '/'); }
    void PonMunicipio(std::int16_t d, std::int16_t m, const std::string& i, std::int16_t n) override {
        // Each call appends one record. For example, PonMunicipio(28, 79, "A", 15) gives
        // "28,79,A,15".
        g_.dadosMun.push_back(std::to_string(d) + "," + std::to_string(m) + "," + i + "," + std::to_string(n));
    }
    void Muestra(QWidget*) override {
        // The hook runs before the queue is checked, so it also runs for a showing with no
        // scripted answer.
        if (g_.alMostrar) g_.alMostrar();
        if (g_.municipios.empty()) {
            ADD_FAILURE() << "municipality chooser not expected";
            return;
        }
        r_ = g_.municipios.front();
        g_.municipios.pop_front();
        mostrado_ = true;
    }
    void LeeMunicipio(bool& c, bool& q, std::int16_t& d, std::int16_t& m, std::string& i, std::int16_t& n) override {
        // When Muestra took no answer (empty queue), mostrado_ stays false and the choice reads as
        // cancelled. d, m, i and n are written only for an accepted folder.
        c = !mostrado_ || r_.cancelado, q = r_.quitar;
        if (c || q) return;
        d = r_.del, m = r_.mun, i = r_.id, n = r_.normas;
    }
    GuionCroquis& g_;
    GuionCroquis::Municipio r_;
    bool mostrado_ = false;
};

// Records the context the parcel chooser receives and answers from the parcel queue, in the same
// way as MunicipioGrabado.
struct ParcelaGrabada : EleccionParcelaCroquis {
    explicit ParcelaGrabada(GuionCroquis& g) : g_(g) {}
    void valCopyRight(const std::string&) override {}
    void valPathDatCroquis(const std::string&) override {}
    void PonContexto(const std::string& parcela, const std::string& planta, std::int16_t d, std::int16_t m,
                     const std::string& id, std::int16_t n, const std::string& nd, const std::string& nm, bool vis,
                     bool croquis) override {
        // Builds the first seven fields of the record. For example:
        // "1234567VK4713S|GN|28.79.A.15|MADRID|MADRID|1|0".
        contexto_ = parcela + "|" + planta + "|" + std::to_string(d) + "." + std::to_string(m) + "." + id + "." +
                    std::to_string(n) + "|" + nd + "|" + nm + "|" + (vis ? "1" : "0") + "|" + (croquis ? "1" : "0");
    }
    // Only the number of visible parcels is kept; it becomes the record's last field.
    void PonParcelasVisibles(const std::vector<std::string>& v) override { visibles_ = v.size(); }
    void Muestra(QWidget*) override {
        // The record is pushed before the hook and the queue check, so every showing is counted,
        // scripted or not.
        g_.dadosParcela.push_back(contexto_ + "|" + std::to_string(visibles_));
        if (g_.alMostrar) g_.alMostrar();
        if (g_.parcelas.empty()) {
            ADD_FAILURE() << "parcel chooser not expected";
            return;
        }
        r_ = g_.parcelas.front();
        g_.parcelas.pop_front();
        mostrado_ = true;
    }
    void LeeEleccion(bool& c, std::int16_t& a, std::int16_t& t, bool& b, std::string& p, std::string& pl,
                     bool& nueva) override {
        c = !mostrado_ || r_.cancelado, a = r_.accion, t = r_.tipo, b = r_.borrar, p = r_.parcela, pl = r_.planta;
        // A new list is reported only when the scripted answer carries one. A step without lista
        // therefore leaves the kept list alone.
        nueva = !r_.lista.empty();
    }
    void LeeParcelasVisibles(std::vector<std::string>& v) override { v = r_.lista; }
    GuionCroquis& g_;
    GuionCroquis::Parcela r_;
    std::string contexto_;
    std::size_t visibles_ = 0;
    bool mostrado_ = false;
};

// The main window with a copy of "nuevo.slv" open, its sketch root holding
// the urban folder 28079AU1 (MADRID) with its "Fotos" and "Croquis", and
// the choosers answering from the script.
struct EntornoCroquis {
    // Members are built in declaration order. g exists before the two registrations whose
    // factories capture it through this, and both registrations exist before w starts the window.
    EntornoPrincipal e;
    GuionCroquis g;
    // While the fixture lives, each showing of the municipality chooser gets a fresh
    // MunicipioGrabado bound to g.
    VentanaRegistrada<EleccionMunicipioCroquis> mun{Ventanas::frmCU1ElegirMun,
                                                    [this] { return std::make_unique<MunicipioGrabado>(g); }};
    VentanaRegistrada<EleccionParcelaCroquis> par{Ventanas::frmCU1ParcelaPlanta,
                                                  [this] { return std::make_unique<ParcelaGrabada>(g); }};
    std::unique_ptr<frmVondMain> w;
    std::string raiz, carpeta;
    // Math object handed to every clParcela and clDat the fixture opens.
    clMath gm;
    // Its floor maker (the folder it makes for itself stays unused).
    croquis_prueba::RaizCroquis r;

    // Copies the two program files from QUIMBREL_BIN into the environment's programa folder and
    // loads the sketch tables. It then opens the window on a file and builds the 28079 folder
    // under the session's own sketch root. raiz must be read from the session before Municipio
    // uses it.
    EntornoCroquis() {
        for (const char* f : {"SemiCodCU1.slv", "LogoCU1.bmp"})
            fs::copy_file(std::string(QUIMBREL_BIN) + "/" + f, e.dir / (std::string("programa/") + f));
        defCroquis::CargaTablasCroquis();
        w = ArrancaConArchivo(e);
        raiz = w->Sesion().Rutas.PathDatCrq;
        carpeta = Municipio(28, 79, "A", 15, "MADRID");
    }
    // Makes the folder that holds ArchivoMunicipio's path, with Fotos and Croquis, and writes its
    // .mun with the given municipality name. The delegation name is always MADRID. Returns the
    // folder without a trailing separator.
    std::string Municipio(std::int16_t del, std::int16_t mun, const std::string& id, std::int16_t normas,
                          const std::string& nombre) {
        const std::string archivo = defCroquis::ArchivoMunicipio(raiz, del, mun, id, normas);
        const std::string c = fs::path(archivo).parent_path().string();
        fs::create_directories(c + "/Fotos");
        fs::create_directories(c + "/Croquis");
        DatMUN d = NuevoDatMUN(del, mun, id, normas, Familia, 46368.5);
        d.NombreMunicipio = nombre;
        d.NombreDelegacion = "MADRID";
        // A failed write is flagged but does not stop the test; the folder is still returned.
        EXPECT_TRUE(EscribeArchivoMunicipio(archivo, d));
        return c;
    }
    // A parcel of 28079AU1 with its floors (no drawings).
    void Parcela(const std::string& ref, std::initializer_list<const char*> plantas) {
        const std::string c = carpeta + "/Croquis/" + ref + "/";
        fs::create_directories(c);
        DescParcela d;
        d.Normas = 15, d.RefCatastral = ref, d.Firma = Familia, d.CarpetaParcela = c, d.ArchivoParcela = c + ref + ".par";
        clParcela p;
        p.Inicio(d, &gm, false);
        for (const char* codigo : plantas) {
            DescPlanta f;
            f.Codigo = codigo, f.Nombre = std::string("PLANTA ") + codigo;
            p.GuardaPlanta(f);
        }
        p.GuardarSiModificado(false, false);
    }
    void Asocia() {
        DatMUN d;
        // An empty string from CompruebaArchivoMunicipio means the folder passed and d is filled.
        // On failure the ASSERT leaves Asocia before anything is associated.
        ASSERT_EQ(CompruebaArchivoMunicipio(raiz, 28, 79, "A", 15, d), "");
        FijaAsociacionCroquis(*w->Sesion().Dat, d);
    }
    // What every end of the command gives back.
    void CompruebaFinal(const std::string& estado, const char* caso) {
        // The status text must be back to the given value, the entry re-enabled, and drawing
        // allowed again whenever a graphic window exists.
        EXPECT_EQ(w->EBarMensajeActual(), estado) << caso;
        EXPECT_TRUE(w->Entrada(Entrada)->isEnabled()) << caso;
        if (w->Hijas().fGraf) { EXPECT_FALSE(w->Hijas().fGraf->Motor().valNoDibujar()) << caso; }
    }
    // The association the file holds on disk.
    AsociacionCroquis EnDisco() { return EnDiscoDe(w->Sesion().Dat->NombreArchivo()); }
    // Opens the file from disk into a separate clDat, so the association read is the saved one,
    // not the open document's.
    AsociacionCroquis EnDiscoDe(const std::string& ruta) {
        clDat d;
        DatINI datos = prueba_documento::Apertura(ruta, true);
        d.Inicio(datos, &gm, "");
        return LeeAsociacionCroquis(d);
    }
};

}  // namespace

// Covers the refusals: no file open, then a read-only session without an association. It ends with
// a read-only session that does have one.
TEST(CroquisCatastrales, SinArchivoYSoloConsulta) {
    EntornoCroquis t;
    t.w->Ejecuta("mnuArchivoCerrar");
    // The button pressed by the click: put back, no sketch is shown.
    QAction* cc = t.w->Boton(0, "CC");
    // Checked by hand so the test can see the refused command uncheck it.
    cc->setChecked(true);
    t.e.avisos->EsperaMensaje("Se debe de estar en situación 'Archivo Gráfico (.slv) abierto' para poder operar "
                              "con Croquis Catastrales.\nSi desea importar una carpeta en formato FXCC/FXCU1/FXCR "
                              "lo puede hacer desde el menú Archivo\\Importar.");
    cc->trigger();
    EXPECT_FALSE(cc->isChecked());
    // No municipality chooser was shown for the refusal.
    EXPECT_TRUE(t.g.dadosMun.empty());

    // Read-only without association: refused; with one, the chooser opens.
    t.w->AbrirArchivoGrafico(t.e.dir / "plano.slv", false);
    // Read-only is set on the session directly, without a locked file.
    t.w->Sesion().ModoSoloConsulta = true;
    t.e.avisos->EsperaMensaje("Modo Sólo Consulta: Función no disponible.");
    // Without an association the read-only session is refused with a message.
    t.w->Ejecuta(Entrada);
    EXPECT_TRUE(t.g.dadosMun.empty());
    // Once associated, read-only goes straight to the parcel chooser; no municipality chooser is
    // shown.
    t.Asocia();
    t.g.parcelas.push_back({.cancelado = true});
    t.w->Ejecuta(Entrada);
    EXPECT_EQ(t.g.dadosParcela.size(), 1u);
    ASSERT_TRUE(t.e.avisos->Agotado());
    // Shown messages are recorded as "title|text", and the title here is the main window's
    // caption.
    EXPECT_EQ(t.e.avisos->mostrados.front().substr(0, t.e.avisos->mostrados.front().find('|')), "Quimbrel")
        << "the main window's caption";
}

TEST(CroquisCatastrales, PrimerUsoDesdeLosAjustesYCancelacion) {
    EntornoCroquis t;
    const std::string antes = t.w->EBarMensajeActual();
    t.g.municipios.push_back({.cancelado = true});
    t.w->Ejecuta(Entrada);
    // With no association and no saved settings, the municipality chooser is given 28,900,A,15.
    EXPECT_EQ(t.g.dadosMun, (std::vector<std::string>{"28,900,A,15"}));
    EXPECT_TRUE(t.g.dadosParcela.empty());
    EXPECT_FALSE(t.w->Sesion().Dat->HayCarpetaCroquis());
    t.CompruebaFinal(antes, "cancelado");

    // A good choice: the settings, the association saved, then the parcel
    // chooser on the municipality with the main window's last reference.
    t.w->Sesion().Dat->FijaModoVisualizacion(0);
    // The surrounding spaces are trimmed: the parcel context below starts with "1234567VK4713S".
    t.w->Sesion().ValAnt.RefCat = " 1234567VK4713S ";
    t.g.municipios.push_back({});
    t.g.parcelas.push_back({.cancelado = true});
    t.w->Ejecuta(Entrada);
    EXPECT_EQ(t.e.Ajuste("Quimbrel", "Delegacion"), "28");
    EXPECT_EQ(t.e.Ajuste("Quimbrel", "Municipio"), "79");
    EXPECT_EQ(t.e.Ajuste("Quimbrel", "IdInt"), "A");
    EXPECT_EQ(t.e.Ajuste("Quimbrel", "Normas"), "15");
    // Parcel field, default floor GN, folder code, delegation and municipality names, the two
    // flags, and 0 visible parcels.
    EXPECT_EQ(t.g.dadosParcela,
              (std::vector<std::string>{"1234567VK4713S|GN|28.79.A.15|MADRID|MADRID|1|0|0"}));
    // The association is written to the file at once; EnDisco below reads it back.
    EXPECT_FALSE(t.w->Sesion().Dat->Modificado()) << "saved";
    const AsociacionCroquis a = t.EnDisco();
    EXPECT_EQ(a.CodMun, 79);
    EXPECT_EQ(a.NombreMunicipio, "MADRID");
    t.CompruebaFinal(antes, "asociado");

    // Next time the saved settings preselect the chooser.
    t.w->Sesion().Dat->FijaCarpetaCroquis(-1, -1, "", -32767, "", "");
    t.g.municipios.push_back({.cancelado = true});
    t.w->Ejecuta(Entrada);
    EXPECT_EQ(t.g.dadosMun.back(), "28,79,A,15");
    EXPECT_TRUE(t.e.avisos->Agotado());
}

// Each case starts associated and saved, then the parcel chooser asks to change the municipality
// (accion 1) and the municipality chooser gives the case's choice. Every case must leave the
// association cleared both in memory and in the file.
TEST(CroquisCatastrales, EleccionesQueQuitanLaAsociacion) {
    struct Caso {
        const char* nombre;
        GuionCroquis::Municipio eleccion;
        std::string aviso;  // "@" is the municipality file of the choice
    };
    // Normas 240 is refused as wrong. mun 80 and id "B" have no folder. mun 81's folder holds a
    // .mun whose values do not match. quitar clears without any message.
    const Caso casos[] = {
        {"rústica", {.normas = 240}, "Normas incorrectas."},
        {"sin .mun", {.mun = 80}, "No se encontró @"},
        {"otro identificador", {.id = "B"}, "No se encontró @"},
        {".mun que no concuerda", {.mun = 81}, "Valores incorrectos en @"},
        {"quitar", {.quitar = true}, ""},
    };
    for (const Caso& c : casos) {
        EntornoCroquis t;
        // 81's folder holds the file of another municipality.
        const std::string c81 = t.Municipio(28, 81, "A", 15, "OTRO");
        // Overwrites 81's file with data for 82, so the 81 case finds a file whose values disagree
        // with the choice.
        EscribeArchivoMunicipio(c81 + "/28081AU1.mun", NuevoDatMUN(28, 82, "A", 15, Familia, 46368.5));
        t.Asocia();
        // Saved first, so the on-disk -32767 below proves the clearing itself was saved.
        t.w->Sesion().Dat->GuardaSiModificado(false, false);
        t.g.parcelas.push_back({.accion = 1});
        t.g.municipios.push_back(c.eleccion);
        std::string aviso = c.aviso;
        // '@' is replaced by the path ArchivoMunicipio gives for the case's own choice.
        if (const auto i = aviso.find('@'); i != std::string::npos)
            aviso.replace(i, 1, defCroquis::ArchivoMunicipio(t.raiz, c.eleccion.del, c.eleccion.mun, c.eleccion.id,
                                                              c.eleccion.normas));
        if (!aviso.empty()) t.e.avisos->EsperaMensaje(aviso);
        t.w->Ejecuta(Entrada);
        ASSERT_TRUE(t.e.avisos->Agotado()) << c.nombre;
        if (!aviso.empty()) { EXPECT_EQ(t.e.avisos->mostrados.back(), "Carpeta de Croquis Catastrales|" + aviso); }
        EXPECT_FALSE(t.w->Sesion().Dat->HayCarpetaCroquis()) << c.nombre;
        EXPECT_EQ(t.EnDisco().Normas, -32767) << c.nombre << ": cleared and saved";
        // The chooser was preselected on the folder that was associated before.
        EXPECT_EQ(t.g.dadosMun, (std::vector<std::string>{"28,79,A,15"})) << c.nombre;
        EXPECT_EQ(t.g.dadosParcela.size(), 1u) << c.nombre;
        // The current status is passed as the expected one, so only the entry and the drawing
        // state are checked here.
        t.CompruebaFinal(t.w->EBarMensajeActual(), c.nombre);
    }
}

TEST(CroquisCatastrales, CambioDeMunicipioVuelveAlDialogoYQuitarPregunta) {
    EntornoCroquis t;
    t.Municipio(28, 6, "B", 15, "ALCOBENDAS");
    t.Asocia();
    // A blank last reference gives an empty parcel field: the third record below starts with "|".
    t.w->Sesion().ValAnt.RefCat = "  ";  // no last reference: an empty parcel
    // The chooser's list is kept until the municipality changes.
    t.g.parcelas.push_back({.cancelado = true, .lista = {"1111111VK4713S", "2222222VK4713S"}});
    t.w->Ejecuta(Entrada);
    // The list returned by the first showing is stored in the session.
    EXPECT_EQ(t.w->Sesion().ParcelasVisibles.size(), 2u);
    // Second run: change municipality to 28,6,B, then ask to remove on the new parcel chooser,
    // answering No.
    t.g.parcelas.push_back({.accion = 1});
    t.g.municipios.push_back({.mun = 6, .id = "B"});
    t.g.parcelas.push_back({.accion = 2});
    t.e.avisos->EsperaMensaje("¿ Realmente desea quitar la Carpeta de Croquis Catastrales asociada ?\r\n", vbNo);
    t.w->Ejecuta(Entrada);
    ASSERT_EQ(t.g.dadosParcela.size(), 3u);
    // The second showing was handed the two kept parcels.
    EXPECT_EQ(t.g.dadosParcela[1].substr(t.g.dadosParcela[1].rfind('|')), "|2") << "the kept list handed over";
    // After the change of municipality the parcel field is empty and no visible parcels are handed
    // over: the kept list was dropped.
    EXPECT_EQ(t.g.dadosParcela[2], "|GN|28.6.B.15|MADRID|ALCOBENDAS|1|0|0");
    EXPECT_TRUE(t.w->Sesion().Dat->HayCarpetaCroquis()) << "No leaves it";
    EXPECT_TRUE(t.w->Sesion().ParcelasVisibles.empty());
    EXPECT_EQ(t.e.avisos->mostrados.back(),
              "Carpeta de Croquis Catastrales asociada|¿ Realmente desea quitar la Carpeta de Croquis Catastrales "
              "asociada ?\r\n");
    // The same question answered Yes removes the association and saves the cleared value.
    t.g.parcelas.push_back({.accion = 2});
    t.e.avisos->EsperaMensaje("¿ Realmente desea quitar", vbYes);
    t.w->Ejecuta(Entrada);
    EXPECT_FALSE(t.w->Sesion().Dat->HayCarpetaCroquis());
    EXPECT_EQ(t.EnDisco().Normas, -32767);
    EXPECT_TRUE(t.e.avisos->Agotado());
}

// While a chooser is shown the entry is disabled, drawing is stopped and the status reads "Croquis
// Catastrales". Re-triggering the entry or the CC button must not start a nested run; a nested run
// would show a chooser again and raise vistos.
TEST(CroquisCatastrales, SinReentradaYConElEstadoDevuelto) {
    EntornoCroquis t;
    t.Asocia();
    const std::string antes = t.w->EBarMensajeActual();
    int vistos = 0;
    t.g.alMostrar = [&] {
        ++vistos;
        EXPECT_FALSE(t.w->Entrada(Entrada)->isEnabled());
        EXPECT_TRUE(t.w->Hijas().fGraf->Motor().valNoDibujar());
        EXPECT_EQ(t.w->EBarMensajeActual(), "Croquis Catastrales");
        // Neither the entry nor the button start it again.
        t.w->Entrada(Entrada)->trigger();
        t.w->Boton(0, "CC")->trigger();
    };
    t.g.parcelas.push_back({.cancelado = true});
    t.w->Ejecuta(Entrada);
    EXPECT_EQ(vistos, 1);
    t.CompruebaFinal(antes, "cancelado");
}

TEST(CroquisCatastrales, ListadoDeParcelasYPlantas) {
    EntornoCroquis t;
    t.Asocia();
    t.g.parcelas.push_back({.accion = 6});
    // With no parcels only a message is shown and the text window keeps its earlier report.
    t.e.avisos->EsperaMensaje("NO HAY PARCELAS. MADRID");
    t.w->TextNuevo("informe anterior");
    t.w->Ejecuta(Entrada);
    EXPECT_EQ(t.e.avisos->mostrados.back(), "Listado de Parcelas y Plantas de 28.079.A|NO HAY PARCELAS. MADRID");
    EXPECT_NE(t.w->Hijas().frmTexto->Texto().find("informe anterior"), std::string::npos) << "the text window untouched";

    // Parcels are created out of order, plus one folder whose .par holds junk.
    t.Parcela("BBBBBBBVK4713S", {"GN"});
    t.Parcela("AAAAAAAVK4713S", {"GN", "01"});
    t.Parcela("CCCCCCCVK4713S", {"GN"});
    fs::create_directories(t.carpeta + "/Croquis/0000000VK4713S");
    // The listing is sorted by reference and notes the unreadable parcel. That parcel is left out
    // of the counts: 3 parcels and 1 + 2 + 1 = 4 floors.
    std::ofstream(t.carpeta + "/Croquis/0000000VK4713S/0000000VK4713S.par") << "no";
    t.g.parcelas.push_back({.accion = 6});
    t.w->Ejecuta(Entrada);
    ASSERT_TRUE(t.w->TextEstaVisible());
    const std::string texto = t.w->Hijas().frmTexto->Texto();
    std::vector<std::string> l;
    // Splits on '\n' and drops a trailing '\r'. Text after the last newline is not collected.
    for (std::size_t i = 0, j; (j = texto.find('\n', i)) != std::string::npos; i = j + 1) {
        std::string s = texto.substr(i, j - i);
        if (!s.empty() && s.back() == '\r') s.pop_back();
        l.push_back(s);
    }
    ASSERT_GE(l.size(), 13u) << texto;
    EXPECT_EQ(l[0], "");
    EXPECT_EQ(l[1], " LISTADO DE PARCELAS Y PLANTAS.");
    EXPECT_EQ(l[2], "");
    EXPECT_EQ(l[3], " 28.079.A");
    EXPECT_EQ(l[4], " MADRID");
    EXPECT_EQ(l[5], "");
    // rfind with position 0 is a prefix test.
    EXPECT_EQ(l[6].rfind("Parcela: 0000000VK4713S Archivo de parcela ", 0), 0u);
    EXPECT_EQ(l[7].rfind("Parcela: AAAAAAAVK4713S ", 0), 0u);
    EXPECT_EQ(l[8].rfind("Parcela: BBBBBBBVK4713S ", 0), 0u);
    EXPECT_EQ(l[9].rfind("Parcela: CCCCCCCVK4713S ", 0), 0u);
    EXPECT_EQ(l[10], "");
    EXPECT_EQ(l[11], "N. Parcelas: 3");
    EXPECT_EQ(l[12], "N. Plantas: 4");
    EXPECT_TRUE(t.e.avisos->Agotado());
}

namespace {

// A parcel of 28079AU1 whose General floor is drawn: its parcel square of
// 20 m from (1000, 1000) with its centroid, the surfaces calculated.
void ParcelaGN(EntornoCroquis& t, const std::string& ref) {
    // Writes the parcel file with no floors, then reopens it to set the sheet data and create GN.
    t.Parcela(ref, {});
    const std::string c = t.carpeta + "/Croquis/" + ref + "/";
    DescParcela d;
    d.Normas = 15, d.RefCatastral = ref, d.Firma = Familia, d.CarpetaParcela = c, d.ArchivoParcela = c + ref + ".par";
    clParcela p;
    p.Inicio(d, &t.gm, false);
    // The sheet's data as an import leaves them: A4, 1:200.
    DescParcela g;
    // Reads the general data, changes the sheet fields and writes them back, so the other fields
    // keep what Inicio produced.
    p.DatosGenerales(g);
    g.Papel = 4, g.Escala = 200, g.FactorTexto = 1, g.LineasHoja = 30, g.AnchoPapel = 280, g.AltoPapel = 194;
    g.ExtensionParcela = {1000, 1000, 1020, 1020, 1010, 1010};
    p.GuardaDatosGenerales(g);
    std::unique_ptr<clDat> doc;
    // An empty string means the floor was created and doc holds its drawing.
    ASSERT_EQ(p.CrearPlanta("GN", "PLANTA GENERAL", 1, doc), "");
    parcela_prueba::Cuadrado(*doc, "LP", 1000, 1000, 20);
    parcela_prueba::Centroide(*doc, "CP", "CP", 1001, 1001);
    // The drawing is marked, saved and released before CalculaSpfPlanta runs on floor 0.
    doc->MarcaModificado();
    doc->GuardaSiModificado(false, false);
    doc.reset();
    p.CalculaSpfPlanta(0, false, false, 2, true);
    p.GuardarSiModificado(false, false);
}

}  // namespace

// Calls ImprimirCroquis directly: a good print, a missing floor, an invalid parcel, a missing
// drawing, then a missing folder.
TEST(CroquisCatastrales, ImprimirCroquisYSusComprobaciones) {
    EntornoCroquis t;
    // Gives the printer page a size of 210 by 297.
    t.e.impresora.ancho = 210, t.e.impresora.alto = 297;
    t.Asocia();
    ParcelaGN(t, "1234567VK4713S");
    std::vector<std::uint8_t> mun;
    // The .mun bytes are read before printing to compare with the bytes after.
    ASSERT_TRUE(archivos().Lee(t.carpeta + "/28079AU1.mun", mun, 8192));
    ImprimirCroquis(t.w->Sesion(), *t.w, "1234567VK4713S", "GN");
    EXPECT_GE(t.e.impresora.documentosEnviados, 1);
    // No remark: no message, and the status keeps the title.
    EXPECT_EQ(t.w->EBarMensajeActual(), "Imprimiendo croquis:  1234567VK4713S  GN");
    std::vector<std::uint8_t> despues;
    ASSERT_TRUE(archivos().Lee(t.carpeta + "/28079AU1.mun", despues, 8192));
    EXPECT_EQ(despues, mun) << "the photograph option lives in memory only";

    // Message title for floor 01; shown messages are prefixed by it and '|'.
    const std::string titulo = "Imprimiendo croquis:  1234567VK4713S  01|";
    const std::string par = t.carpeta + "/Croquis/9999999VK4713S/9999999VK4713S.par";
    t.e.avisos->EsperaMensaje("No se encontró la Planta 01 en Parcela 1234567VK4713S en Municipio MADRID");
    ImprimirCroquis(t.w->Sesion(), *t.w, "1234567VK4713S", "01");
    EXPECT_EQ(t.e.avisos->mostrados.back(),
              titulo + "No se encontró la Planta 01 en Parcela 1234567VK4713S en Municipio MADRID");
    // A parcel with no folder is reported as invalid, and no .par is created for it.
    t.e.avisos->EsperaMensaje("Archivo de parcela 9999999VK4713S no válido.\r\nArchivo: " + par);
    ImprimirCroquis(t.w->Sesion(), *t.w, "9999999VK4713S", "GN");
    EXPECT_FALSE(fs::exists(par)) << "nothing made";
    // The floor's drawing gone: the sheet's own report, shown whole.
    fs::remove(t.carpeta + "/Croquis/1234567VK4713S/1234567VK4713SGN.slv");
    // Only part of the report is given to EsperaMensaje; the full text comes from the sheet.
    t.e.avisos->EsperaMensaje("ERR: ");
    ImprimirCroquis(t.w->Sesion(), *t.w, "1234567VK4713S", "GN");
    // The folder gone: the first of its checks.
    fs::remove_all(t.carpeta + "/Fotos");
    t.e.avisos->EsperaMensaje("No se encontró la carpeta " + t.carpeta + "/Fotos MADRID");
    ImprimirCroquis(t.w->Sesion(), *t.w, "1234567VK4713S", "GN");
    EXPECT_TRUE(t.e.avisos->Agotado());
}

TEST(CroquisCatastrales, CopiaDeLaPlantaGeneral) {
    EntornoCroquis t;
    t.Asocia();
    ParcelaGN(t, "1234567VK4713S");
    // Precondition: the open file starts with style 11.
    ASSERT_EQ(t.w->Sesion().Dat->EstiloInicial(), 11);
    // Adds the classic codes except "281" to the open file.
    for (const RegCodigo& c : parcela_prueba::Clasicos())
        if (c.Nombre != "281") t.w->Sesion().Dat->AñadeCodigo(c);
    const std::int32_t antes = t.w->Sesion().Dat->NumeroElementos();
    // Set to 256 so the copy can be seen resetting it to 0.
    t.w->Sesion().Dat->FijaModoVisualizacion(256);
    // Not the General floor: only its message.
    t.g.parcelas.push_back({.accion = 5, .parcela = "1234567VK4713S", .planta = "01"});
    t.e.avisos->EsperaMensaje("No es la Planta General: 01");
    t.w->Ejecuta(Entrada);
    EXPECT_EQ(t.e.avisos->mostrados.back(), "Copiando Planta GN:  1234567VK4713S  01|No es la Planta General: 01");
    EXPECT_EQ(t.w->Sesion().Dat->NumeroElementos(), antes);
    // The General floor: its square and centroid come in as the urban map's.
    t.w->Sesion().FactorEscala = 3;
    // Copies GN with FactorEscala 3 set; exactly two elements come in, the square and the
    // centroid.
    t.g.parcelas.push_back({.accion = 5, .tipo = 1, .borrar = true, .parcela = "1234567VK4713S", .planta = "GN"});
    t.w->Ejecuta(Entrada);
    EXPECT_EQ(t.w->Sesion().Dat->NumeroElementos(), antes + 2);
    EXPECT_EQ(t.w->Sesion().Dat->ModoVisualizacion(), 0);
    EXPECT_TRUE(t.e.avisos->Agotado());
    t.CompruebaFinal(t.w->EBarMensajeActual(), "copiado");
}


// Registered after the fixture's, these make the command show the real frmCU1ElegirMun and
// frmCU1ParcelaPlanta dialogs while the test runs.
TEST(CroquisCatastrales, ConLosDialogosDeCroquis) {
    EntornoCroquis t;
    VentanaRegistrada<EleccionMunicipioCroquis> mun(Ventanas::frmCU1ElegirMun,
                                                    [] { return std::make_unique<frmCU1ElegirMun>(); });
    VentanaRegistrada<EleccionParcelaCroquis> par(Ventanas::frmCU1ParcelaPlanta,
                                                  [] { return std::make_unique<frmCU1ParcelaPlanta>(); });
    // No Asocia, so the command opens on the municipality dialog first.
    t.Parcela("1234567VK4713S", {"GN", "01"});
    t.w->Sesion().ValAnt.RefCat = "1234567VK4713S";
    bool municipio = false, parcela = false;
    // The folder's row accepted, then the listing asked for on the parcel.
    CuandoAparezca<frmCU1ElegirMun>([](frmCU1ElegirMun*) { return true; }, [&](frmCU1ElegirMun* d) {
        municipio = true;
        EXPECT_EQ(d->windowTitle(), "Quimbrel - Carpeta de Croquis Catastrales");
        // Picks the row whose text contains "079".
        const int fila = d->cboMun->findText("079", Qt::MatchContains);
        ASSERT_GE(fila, 0);
        d->cboMun->setCurrentIndex(fila);
        // The parcel handler is registered before OK is clicked, so it is waiting when the parcel
        // dialog opens.
        CuandoAparezca<frmCU1ParcelaPlanta>([](frmCU1ParcelaPlanta*) { return true; }, [&](frmCU1ParcelaPlanta* p) {
            parcela = true;
            EXPECT_EQ(p->windowTitle(), "Quimbrel - Croquis Catastrales - 28.079.A - MADRID");
            EXPECT_EQ(p->cboParcela->currentText(), "1234567VK4713S");
            // The parcel made above has floors GN and 01.
            EXPECT_EQ(p->lblExist->text(), "Plantas existentes: 2");
            QTest::mouseClick(p->cmdListado, Qt::LeftButton);
        });
        QTest::mouseClick(d->cmdOk, Qt::LeftButton);
    });
    t.w->Ejecuta(Entrada);
    EXPECT_TRUE(municipio);
    EXPECT_TRUE(parcela);
    // Accepting the row made the association.
    EXPECT_TRUE(t.w->Sesion().Dat->HayCarpetaCroquis());
    const std::string texto = t.w->Hijas().frmTexto->Texto();
    EXPECT_NE(texto.find("Parcela: 1234567VK4713S "), std::string::npos) << texto;
    EXPECT_NE(texto.find("N. Parcelas: 1"), std::string::npos) << texto;
    EXPECT_NE(texto.find("N. Plantas: 2"), std::string::npos) << texto;
    // The chooser's list is kept for the next showing.
    EXPECT_EQ(t.w->Sesion().ParcelasVisibles, (std::vector<std::string>{"1234567VK4713S"}));
    EXPECT_TRUE(t.e.avisos->Agotado());
}

// Shows a sketch (accion 3), removes it (accion 7), then shows it again and changes municipality
// to the same folder.
TEST(CroquisCatastrales, VerQuitarYVolverSobreElCroquisVisto) {
    EntornoCroquis t;
    t.Asocia();
    // A drawn floor 01 of the parcel, in the municipality folder with normas 15.
    t.r.PlantaDibujada(t.carpeta, "1234567VK4713S", "01", 15, 1000, 2000, 1080, 2060);
    // Shown: the sketch window opens and the parcel is located at the end.
    t.g.parcelas.push_back({.accion = 3, .parcela = "1234567VK4713S", .planta = "01"});
    t.w->Ejecuta(Entrada);
    ASSERT_TRUE(t.w->Hijas().fCU1);
    EXPECT_EQ(t.w->Sesion().RefCatCroquis, "1234567VK4713S");
    // The reference to locate is cleared once the parcel has been located.
    EXPECT_TRUE(t.w->Sesion().RefCatLocalizar.empty()) << "located and forgotten";
    EXPECT_TRUE(t.w->Boton(0, "CC")->isChecked());
    t.CompruebaFinal(t.w->EBarMensajeActual(), "visto");
    // Next time the chooser opens on the sketch shown, its removal offered.
    t.g.parcelas.push_back({.accion = 7});
    t.w->Ejecuta(Entrada);
    // The croquis flag is 1 because a sketch is shown, and the context names its parcel and floor.
    EXPECT_EQ(t.g.dadosParcela.back(), "1234567VK4713S|01|28.79.A.15|MADRID|MADRID|1|1|0");
    EXPECT_FALSE(t.w->Hijas().fCU1);
    EXPECT_FALSE(t.w->Sesion().DatCroquis);
    EXPECT_FALSE(t.w->Boton(0, "CC")->isChecked());
    // An absent text window counts as empty.
    EXPECT_EQ(t.w->Hijas().frmTexto ? t.w->Hijas().frmTexto->Texto() : std::string(), "") << "the text window emptied";
    // A change of municipality closes the sketch shown, the same one too.
    t.g.parcelas.push_back({.accion = 3, .parcela = "1234567VK4713S", .planta = "01"});
    t.w->Ejecuta(Entrada);
    ASSERT_TRUE(t.w->Hijas().fCU1);
    // Changing municipality to the same folder still closes the shown sketch; the association
    // stays.
    t.g.parcelas.push_back({.accion = 1});
    t.g.municipios.push_back({});
    t.g.parcelas.push_back({.cancelado = true});
    t.w->Ejecuta(Entrada);
    EXPECT_FALSE(t.w->Hijas().fCU1);
    EXPECT_TRUE(t.w->Sesion().Dat->HayCarpetaCroquis());
    EXPECT_TRUE(t.e.avisos->Agotado());
}

TEST(CroquisCatastrales, ImprimirYCopiarMuestranAntesLaPlantaElegida) {
    EntornoCroquis t;
    t.e.impresora.ancho = 210, t.e.impresora.alto = 297;
    t.Asocia();
    // Two drawn floors so that printing 02 while 01 is shown can be told apart.
    t.r.PlantaDibujada(t.carpeta, "1234567VK4713S", "01", 15, 1000, 2000, 1080, 2060);
    t.r.PlantaDibujada(t.carpeta, "1234567VK4713S", "02", 15, 1000, 2000, 1080, 2060);
    t.g.parcelas.push_back({.accion = 3, .parcela = "1234567VK4713S", .planta = "01"});
    t.w->Ejecuta(Entrada);
    ASSERT_EQ(t.w->Sesion().PlantaCroquis, "01");
    // With a sketch shown the chosen floor is shown before it prints.
    t.g.parcelas.push_back({.accion = 4, .parcela = "1234567VK4713S", .planta = "02"});
    t.w->Ejecuta(Entrada);
    EXPECT_EQ(t.w->Sesion().PlantaCroquis, "02");
    EXPECT_GE(t.e.impresora.documentosEnviados, 1);
    EXPECT_TRUE(t.e.avisos->Agotado());
}

TEST(CroquisCatastrales, ArchivoDeSoloLecturaConAsociacion) {
    EntornoCroquis t;
    t.Asocia();
    const std::string ruta = t.w->Sesion().Dat->NombreArchivo();
    // Closing keeps the association in the file, as the check below confirms.
    t.w->Ejecuta("mnuArchivoCerrar");
    ASSERT_EQ(t.EnDiscoDe(ruta).CodMun, 79);
    // Another user's lock: the file opens read-only, its association works.
    fs::permissions(ruta, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    t.e.avisos->EsperaMensaje("es un archivo de sólo lectura");
    t.w->AbrirArchivoGrafico(ruta, false);
    ASSERT_TRUE(t.w->Sesion().ModoSoloConsulta);
    // Removal is answered Yes in the read-only session.
    t.g.parcelas.push_back({.accion = 2});
    t.e.avisos->EsperaMensaje("¿ Realmente desea quitar", vbYes);
    t.w->Ejecuta(Entrada);
    // Removed until the file closes; the file itself keeps it.
    EXPECT_FALSE(t.w->Sesion().Dat->HayCarpetaCroquis());
    // Only the open document loses the association; the file still holds it.
    EXPECT_EQ(t.EnDiscoDe(ruta).CodMun, 79);
    EXPECT_TRUE(t.e.avisos->Agotado());
}
