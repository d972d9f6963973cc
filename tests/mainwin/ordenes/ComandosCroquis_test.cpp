// Archivo > Croquis Catastrales on a session: its refusals, the municipality
// associated through its chooser and saved in the file, the parcel chooser's
// context from the session, the actions it answers done through the frame's
// sketch window, and what every end gives back. (The real choosers, the
// printing and the copy of the General floor are in
// VentanaPrincipal_CroquisCatastrales_test.)
#include "mainwin/ordenes/ComandosCroquis.h"

#include <deque>
#include <filesystem>

#include "platform/Ajustes.h"
#include "sketch/CarpetaCroquis.h"
#include "sketch/VentanasCroquis.h"
#include "tests/mainwin/ordenes/MarcoGrabador.h"
#include "tests/sketch/RaizCroquis.h"
#include "tests/support/VentanaRegistrada.h"

namespace {

constexpr const char* Entrada = "mnuArchivoCroquisCatastrales";

// What the choosers answer, in order, and the contexts they were given.
struct Guion {
    std::deque<bool> municipios;  // cancelled?
    struct Parcela {
        bool cancelado = false;
        std::int16_t accion = 0;
        std::string parcela{}, planta = "GN";
    };
    std::deque<Parcela> parcelas;
    std::vector<std::string> dadosParcela;
};

struct Municipio : EleccionMunicipioCroquis {
    explicit Municipio(Guion& g) : g_(g) {}
    void valCopyRight(const std::string&) override {}
    void valCopyVond(const std::string&) override {}
    void valPathDatCroquis(const std::string&) override {}
    void PonMunicipio(std::int16_t, std::int16_t, const std::string&, std::int16_t) override {}
    void Muestra(QWidget*) override {
        ASSERT_FALSE(g_.municipios.empty()) << "municipality chooser not expected";
        cancelado_ = g_.municipios.front();
        g_.municipios.pop_front();
    }
    void LeeMunicipio(bool& c, bool& q, std::int16_t& d, std::int16_t& m, std::string& i, std::int16_t& n) override {
        c = cancelado_, q = false, d = 28, m = 79, i = "A", n = 15;
    }
    Guion& g_;
    bool cancelado_ = true;
};

struct Parcela : EleccionParcelaCroquis {
    explicit Parcela(Guion& g) : g_(g) {}
    void valCopyRight(const std::string&) override {}
    void valPathDatCroquis(const std::string&) override {}
    void PonContexto(const std::string& parcela, const std::string& planta, std::int16_t, std::int16_t,
                     const std::string&, std::int16_t, const std::string&, const std::string& nm, bool vis,
                     bool croquis) override {
        g_.dadosParcela.push_back(parcela + "|" + planta + "|" + nm + "|" + (vis ? "1" : "0") + (croquis ? "1" : "0"));
    }
    void PonParcelasVisibles(const std::vector<std::string>&) override {}
    void Muestra(QWidget*) override {
        ASSERT_FALSE(g_.parcelas.empty()) << "parcel chooser not expected";
        r_ = g_.parcelas.front();
        g_.parcelas.pop_front();
    }
    void LeeEleccion(bool& c, std::int16_t& a, std::int16_t& t, bool& b, std::string& p, std::string& pl,
                     bool& nueva) override {
        c = r_.cancelado, a = r_.accion, t = 1, b = false, p = r_.parcela, pl = r_.planta, nueva = false;
    }
    void LeeParcelasVisibles(std::vector<std::string>&) override {}
    Guion& g_;
    Guion::Parcela r_{.cancelado = true};
};

// A session on an open document shown in the graphic window, its sketch
// root holding the urban folder 28079AU1 (MADRID), the choosers scripted.
struct SesionCroquis : SesionPrueba {
    Guion g;
    VentanaRegistrada<EleccionMunicipioCroquis> mun{Ventanas::frmCU1ElegirMun,
                                                    [this] { return std::make_unique<Municipio>(g); }};
    VentanaRegistrada<EleccionParcelaCroquis> par{Ventanas::frmCU1ParcelaPlanta,
                                                  [this] { return std::make_unique<Parcela>(g); }};
    croquis_prueba::RaizCroquis r;
    AjustesMemoria ajustesPrueba;

    explicit SesionCroquis(bool conGrafica = true) {
        InstalaAjustes(&ajustesPrueba);
        RegistraComandosCroquis(t, s, marco);
        s.Rutas.PathDatCrq = r.raiz;
        r.Municipio(28, 79, "A", 15, "MADRID");
        if (conGrafica) ConGrafica();
        marco.mensaje = "Listo";
    }
    ~SesionCroquis() { InstalaAjustes(nullptr); }
    void Asocia() {
        DatMUN d;
        ASSERT_EQ(CompruebaArchivoMunicipio(r.raiz, 28, 79, "A", 15, d), "");
        FijaAsociacionCroquis(*s.Dat, d);
    }
    // What every end gives back: the status text, the entry, the drawing.
    void Final() {
        EXPECT_EQ(marco.mensaje, "Listo");
        EXPECT_TRUE(marco.EntradaActiva(Entrada));
        if (grafica) {
            EXPECT_FALSE(grafica->motor.valNoDibujar());
        }
    }
};

}  // namespace

TEST(ComandosCroquis, Rechazos) {
    {
        // No graphic window: the notice, the button put back, no chooser.
        SesionCroquis p(false);
        p.marco.MarcaBoton(0, "CC", true);
        p.avisos->EsperaMensaje("Se debe de estar en situación 'Archivo Gráfico (.slv) abierto'");
        p.t.Ejecuta(Entrada);
        EXPECT_TRUE(p.avisos->Agotado());
        EXPECT_FALSE(p.marco.BotonMarcado(0, "CC"));
        EXPECT_EQ(p.avisos->mostrados.at(0).substr(0, 9), "Quimbrel|");
    }
    {
        // Read-only without an association.
        SesionCroquis p;
        p.s.ModoSoloConsulta = true;
        p.avisos->EsperaMensaje("Modo Sólo Consulta: Función no disponible.");
        p.t.Ejecuta(Entrada);
        EXPECT_TRUE(p.avisos->Agotado());
        // With one, the parcel chooser opens.
        p.Asocia();
        p.g.parcelas.push_back({.cancelado = true});
        p.t.Ejecuta(Entrada);
        EXPECT_EQ(p.g.dadosParcela.size(), 1u);
        p.Final();
    }
    {
        // Running already: nothing.
        SesionCroquis p;
        p.marco.ActivaEntrada(Entrada, false);
        p.t.Ejecuta(Entrada);
        EXPECT_TRUE(p.marco.llamadas.size() <= 1u);  // only the button
        EXPECT_FALSE(p.marco.EntradaActiva(Entrada));
    }
}

TEST(ComandosCroquis, AsociacionGuardadaYEleccionCancelada) {
    SesionCroquis p;
    p.s.ValAnt.RefCat = " 1234567VK4713S ";
    p.s.ParcelasVisibles = {"vieja"};
    // The chooser cancelled: nothing associated, nothing saved.
    p.g.municipios.push_back(true);
    p.t.Ejecuta(Entrada);
    EXPECT_FALSE(p.s.Dat->HayCarpetaCroquis());
    EXPECT_TRUE(p.s.ParcelasVisibles.empty());
    EXPECT_FALSE(p.marco.Llamo("GuardarArchivoGrafico:1"));
    p.Final();
    // A good choice: stored in the settings and the file, which is saved,
    // then the parcel chooser on the last reference of the session.
    p.g.municipios.push_back(false);
    p.g.parcelas.push_back({.cancelado = true});
    p.t.Ejecuta(Entrada);
    ASSERT_TRUE(p.s.Dat->HayCarpetaCroquis());
    EXPECT_EQ(LeeAsociacionCroquis(*p.s.Dat).CodMun, 79);
    EXPECT_EQ(ajustes().Lee(AplicacionAjustes, SeccionPrograma, "Municipio"), "79");
    EXPECT_TRUE(p.marco.Llamo("CerrarCroquis"));
    EXPECT_TRUE(p.marco.Llamo("MostrarInfoGeneral"));
    EXPECT_TRUE(p.marco.Llamo("GuardarArchivoGrafico:1"));
    EXPECT_FALSE(p.s.Dat->Modificado());
    EXPECT_EQ(p.g.dadosParcela, std::vector<std::string>{"1234567VK4713S|GN|MADRID|10"});
    p.Final();
}

TEST(ComandosCroquis, AccionesPorElMarco) {
    SesionCroquis p;
    p.Asocia();
    // The sketch shown: the chooser starts on it; "show" asks the frame.
    p.marco.croquis = true;
    p.s.DatCroquis = std::make_unique<clDat>();
    p.s.RefCatCroquis = "1234567VK4713S";
    p.s.PlantaCroquis = "01";
    p.g.parcelas.push_back({.accion = 3, .parcela = "7654321VK4713S", .planta = "GN"});
    p.t.Ejecuta(Entrada);
    EXPECT_EQ(p.g.dadosParcela, std::vector<std::string>{"1234567VK4713S|01|MADRID|11"});
    EXPECT_TRUE(p.marco.Llamo("VisualizarCroquis:7654321VK4713S:GN"));
    EXPECT_TRUE(p.marco.Llamo("Boton:0:CC:1"));
    p.Final();
    // "Remove the sketch": closed, the text emptied, the windows tiled side by side.
    p.marco.texto = "algo";
    p.g.parcelas.push_back({.accion = 7});
    p.t.Ejecuta(Entrada);
    EXPECT_TRUE(p.marco.Llamo("CerrarCroquis"));
    EXPECT_TRUE(p.marco.Llamo("Mosaico:1"));
    EXPECT_TRUE(p.marco.texto.empty());
    p.Final();
    // A reference to locate at the end: the frame centres on it, once.
    p.s.RefCatLocalizar = "1234567VK4713S";
    p.g.parcelas.push_back({.cancelado = false, .accion = 0});
    p.t.Ejecuta(Entrada);
    EXPECT_TRUE(p.marco.Llamo("LocalizarParcela:1234567VK4713S"));
    EXPECT_TRUE(p.s.RefCatLocalizar.empty());
    p.Final();
}
