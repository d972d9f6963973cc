// The family's menu on a session: the search dialog opened by key, its
// search remembered and handed to the graphic window, its end giving the
// entry back; the next match by mode and marks; the element information;
// the general and detailed reports in the text window; the measures in the
// active window; the cadastral reference as answered.
#include "mainwin/ordenes/ComandosInformacion.h"

#include "graphic/DialogosOpciones.h"
#include "tests/mainwin/ordenes/MarcoGrabador.h"
#include "tests/support/VentanaRegistrada.h"

namespace {

// A search dialog that, shown, searches `valor` at `lugar` (when given) and
// ends as `aceptar` says (or without its Final).
struct BuscarGrabado : DialogoBuscar {
    OyenteBuscar* oyente = nullptr;
    std::string visto;
    std::string* recibido;
    std::optional<std::pair<std::string, std::int16_t>> busca;
    std::optional<bool> final;
    void FijaOyente(OyenteBuscar* o) override { oyente = o; }
    void valCopyRight(const std::string&) override {}
    void valTitulo(const std::string&) override {}
    void valValor(const std::string& v) override { visto = v; }
    void valLugar(std::int16_t l) override { visto += ":" + std::to_string(l); }
    void Muestra() override {
        *recibido = visto;
        if (busca) oyente->Buscar(busca->first, busca->second);
        if (final) oyente->Final(*final);
    }
};

struct PruebaInfo {
    SesionPrueba p;
    std::string recibido;
    std::optional<std::pair<std::string, std::int16_t>> busca;
    std::optional<bool> final;
    VentanaRegistrada<DialogoBuscar, QWidget*> buscar{Ventanas::frmVondBuscar, [this](QWidget*) {
                                                          auto d = std::make_unique<BuscarGrabado>();
                                                          d->recibido = &recibido;
                                                          d->busca = busca;
                                                          d->final = final;
                                                          return d;
                                                      }};
    explicit PruebaInfo(bool archivo = true) : p(archivo) { RegistraComandosInformacion(p.t, p.s, p.marco); }
};

}  // namespace

TEST(ComandosInformacion, BuscarRecuerdaYDevuelveLaEntrada) {
    PruebaInfo i;
    GraficaGrabada& g = i.p.ConGrafica();
    i.busca = {{"PEÑA", 3}};
    i.final = true;
    i.p.t.EjecutaClave("Find");
    EXPECT_EQ(i.recibido, ":5");  // first use: no text, "Ambos"
    EXPECT_EQ(i.p.s.UltimoValorBuscar, "PEÑA");
    EXPECT_EQ(i.p.s.UltimoLugarBuscar, 3);
    EXPECT_TRUE(i.p.marco.EntradaActiva("mnuInfoBuscar"));
    EXPECT_FALSE(g.motor.valNoDibujar());
    ASSERT_FALSE(g.comandos.empty());
    EXPECT_EQ(g.comandos.back().Codigo, NumeroComando(CodigoComando::Buscar));
    EXPECT_EQ(g.comandos.back().Texto, "PEÑA");
    // Cancelled: the status text back and the graphic window's cancel.
    i.busca.reset();
    i.final = false;
    g.codigos.clear();
    i.p.t.Ejecuta("mnuInfoBuscar");
    EXPECT_EQ(i.recibido, "PEÑA:3");
    EXPECT_EQ(g.Texto(), Encolados(CodigoComando::Cancela));
    EXPECT_EQ(i.p.marco.llamadas.back(), "EBarMensajeDefecto");
    // A dialog that went without its Final: the entry comes back all the same.
    i.final.reset();
    i.p.t.Ejecuta("mnuInfoBuscar");
    EXPECT_TRUE(i.p.marco.EntradaActiva("mnuInfoBuscar"));
    EXPECT_FALSE(g.motor.valNoDibujar());
    // The entry off (the dialog open): a beep only; no file: a beep.
    i.p.marco.activas["mnuInfoBuscar"] = false;
    i.p.t.Ejecuta("mnuInfoBuscar");
    EXPECT_EQ(i.p.Pitidos(), 1);
    PruebaInfo sin(false);
    sin.p.t.Ejecuta("mnuInfoBuscar");
    EXPECT_EQ(sin.p.Pitidos(), 1);
    EXPECT_EQ(sin.recibido, "");
}

TEST(ComandosInformacion, BuscarSiguienteSegunModoYMarcas) {
    PruebaInfo i;
    GraficaGrabada& g = i.p.ConGrafica();
    // View mode: the next match.
    i.p.t.Ejecuta("mnuInfoBuscarSiguiente");
    EXPECT_EQ(g.Texto(), Encolados(CodigoComando::BuscarSiguiente));
    // Draw mode without marks: the next element of the selection (none: the single selection).
    std::vector<std::string> lanzadas;
    i.p.t.Registra({.Nombre = "mnuEdicionSelUnitaria", .Padre = "mnuInfo", .Lugar = 1000, .Texto = "Sel",
                    .Accion = [&] { lanzadas.push_back("SelUnitaria"); }});
    i.p.Dibujo();
    i.p.t.Ejecuta("mnuInfoBuscarSiguiente");
    EXPECT_EQ(lanzadas, std::vector<std::string>{"SelUnitaria"});
}

TEST(ComandosInformacion, ElementoEnModoVisualizacionYVentanasEnMosaico) {
    PruebaInfo i;
    std::vector<std::string> lanzadas;
    i.p.t.Registra({.Nombre = "mnuWindowTileVertical", .Padre = "mnuInfo", .Lugar = 1000, .Texto = "Mosaico",
                    .Accion = [&] { lanzadas.push_back("Mosaico"); }});
    GraficaGrabada& g = i.p.ConGrafica();
    i.p.Dibujo();
    i.p.t.EjecutaClave("Info");
    EXPECT_TRUE(i.p.s.ModoVisualizacion);
    EXPECT_TRUE(i.p.marco.Llamo("RestauraVentanas"));
    EXPECT_EQ(lanzadas, std::vector<std::string>{"Mosaico"});
    EXPECT_EQ(g.Texto(), Encolados(CodigoComando::InfoElemento));
}

TEST(ComandosInformacion, InformesEnLaVentanaDeTexto) {
    PruebaInfo i;
    i.p.t.Ejecuta("mnuInfoDetallada");
    EXPECT_EQ(i.p.marco.texto, i.p.s.Dat->Info() + i.p.s.Dat->Verifica());
    EXPECT_TRUE(i.p.marco.Llamo("TextFont:Courier New:9:0"));
    EXPECT_TRUE(i.p.marco.Llamo("MaximizaTexto"));
    EXPECT_EQ(i.p.marco.esperas, 0);
    i.p.t.Ejecuta("mnuInfoGeneral");
    EXPECT_EQ(i.p.marco.llamadas.back(), "MostrarInfoGeneral");
    EXPECT_EQ(std::count(i.p.marco.llamadas.begin(), i.p.marco.llamadas.end(), "Anular"), 4);
    PruebaInfo sin(false);
    sin.p.t.Ejecuta("mnuInfoDetallada");
    EXPECT_EQ(sin.p.Pitidos(), 1);
}

TEST(ComandosInformacion, MedidasEnLaVentanaActiva) {
    PruebaInfo i;
    GraficaGrabada& g = i.p.ConGrafica();
    i.p.t.EjecutaClave("Distancia");
    EXPECT_EQ(g.Texto(), Encolados(CodigoComando::Distancia));
    GraficaGrabada croquis(*i.p.s.Dat, i.p.geometria, i.p.doc.carpeta.Ruta());
    i.p.marco.motorCroquis = &croquis.motor;
    i.p.marco.croquisActiva = true;
    i.p.t.Ejecuta("mnuInfoArea");
    EXPECT_EQ(croquis.Texto(), Encolados(CodigoComando::Area));
    EXPECT_EQ(g.codigos.size(), 1u);
}

TEST(ComandosInformacion, ReferenciaCatastralComoSeContesta) {
    PruebaInfo i;
    GraficaGrabada& g = i.p.ConGrafica();
    // Urban, 1:500, a wrong zone first.
    i.p.avisos->EsperaMensaje("", vbYes)
        .EsperaMensaje("", vbNo)
        .EsperaEntrada("Huso", "40")
        .EsperaEntrada("Huso", "29")
        .EsperaMensaje("");
    i.p.t.Ejecuta("mnuHerramientasRefCat");
    EXPECT_EQ(i.p.Pitidos(), 1);
    ASSERT_EQ(g.Texto(), Encolados(CodigoComando::CalcRefCat));
    EXPECT_EQ(g.comandos[0].X, 500);
    EXPECT_EQ(g.comandos[0].Y, 29);
    EXPECT_EQ(g.comandos[0].Boton, 0);  // not scattered
    EXPECT_TRUE(i.p.avisos->Agotado());
    // Cancelled at the first question: nothing.
    i.p.avisos->EsperaMensaje("", vbCancel);
    i.p.t.Ejecuta("mnuHerramientasRefCat");
    EXPECT_EQ(g.codigos.size(), 1u);
}
