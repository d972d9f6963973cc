// The Próximo menu on a session: each snap option switched in the graphic
// window's state with its entry and button, refused without a file; the
// grid's dialog opened by key, its answer marked and kept in the document.
#include "mainwin/ordenes/ComandosProximo.h"

#include "graphic/DialogosOpciones.h"
#include "mainwin/ordenes/ComandosModificar.h"
#include "tests/mainwin/ordenes/MarcoGrabador.h"
#include "tests/support/VentanaRegistrada.h"

namespace {

// Toolbar index that the snap buttons are looked up under in the BotonMarcado calls below.
enum { Barra5 = 4 };

struct CuadriculaGrabada : DialogoCuadricula {
    bool* mostrado;
    bool cancelar = false, proximidad = true, visible = false;
    void valCopyRight(const std::string&) override {}
    void PonerParametros(bool, bool, double, double, double, double, double, double) override {}
    void Muestra() override { *mostrado = true; }
    // On cancel it returns before writing, so the other outputs keep the caller's values.
    // Otherwise the separations are always 25 and 50, which the test then expects in SepProximidad
    // and SepVisualizacion.
    void LeerParametros(bool& cancelado, bool& cuadProx, bool& cuadVis, double& sepProx, double& sepVis) const override {
        cancelado = cancelar;
        if (cancelar) return;
        cuadProx = proximidad, cuadVis = visible, sepProx = 25, sepVis = 50;
    }
};

}  // namespace

// Each entry runs on a fresh session with no file, where Continuo starts ticked and Visualizar
// unticked. Every entry should beep once. Only Continuo's own entry clears its tick, and only
// Visualizar's own entry sets its tick.
TEST(ComandosProximo, SinArchivoSeRechazanYSeApagan) {
    for (const char* entrada : {"mnuProximoContinuo", "mnuProximoCodigo", "mnuProximoModo", "mnuProximoModoCuadricula",
                                "mnuProximoVisualizar", "mnuProximoCerrarLinea", "mnuProximoDistancia"}) {
        SesionPrueba p(false);
        RegistraComandosProximo(p.t, p.s, p.marco);
        p.marco.MarcaEntrada("mnuProximoContinuo", true);
        p.marco.MarcaEntrada("mnuProximoVisualizar", false);
        p.t.Ejecuta(entrada);
        EXPECT_EQ(p.Pitidos(), 1) << entrada;
        const std::string e = entrada;
        EXPECT_EQ(p.marco.EntradaMarcada("mnuProximoContinuo"), e != "mnuProximoContinuo") << entrada;
        EXPECT_EQ(p.marco.EntradaMarcada("mnuProximoVisualizar"), e == "mnuProximoVisualizar") << entrada;
        if (e == "mnuProximoModo") {
            // With no file, the Modo entry's text is set back to the wording that offers both
            // point and line.
            EXPECT_EQ(p.marco.textos["mnuProximoModo"], "Proximidad &preferente al Punto o la Línea");
        }
    }
}

TEST(ComandosProximo, OpcionesEnElEstadoDeLaVentana) {
    SesionPrueba p;
    RegistraComandosProximo(p.t, p.s, p.marco);
    GraficaGrabada& g = p.ConGrafica();
    // Reads the state again at each call, so each check sees the state after the command before
    // it.
    auto estado = [&] { return g.motor.valEstado(); };
    // The preference: the entry names the next choice, the buttons the present one.
    p.t.Ejecuta("mnuProximoModo");
    EXPECT_TRUE(estado().ProximoPreferenteLinea);
    // After switching to line preference, the entry names the other choice (point), while the
    // ProxLin button shows the present one.
    EXPECT_EQ(p.marco.textos["mnuProximoModo"], "Proximidad &preferente al Punto");
    EXPECT_TRUE(p.marco.BotonMarcado(Barra5, "ProxLin"));
    p.t.EjecutaClave("ProxPt");
    EXPECT_FALSE(estado().ProximoPreferenteLinea);
    EXPECT_EQ(p.marco.textos["mnuProximoModo"], "Proximidad &preferente a la Línea");
    // Continuous snap and the graphic window's request for it.
    p.t.Ejecuta("mnuProximoContinuo");
    // Checked against the button rather than a fixed value, since the starting state isn't set
    // here; the button must follow the state.
    EXPECT_EQ(estado().ProximoContinuo, p.marco.BotonMarcado(Barra5, "ProxBloq"));
    // The graphic window's request also switches on showing the snap and ticks that entry.
    PonerProximidadContinua(p.s, p.marco, true);
    EXPECT_TRUE(estado().ProximoContinuo);
    EXPECT_TRUE(estado().VisualizarProximo);
    EXPECT_TRUE(p.marco.EntradaMarcada("mnuProximoVisualizar"));
    // The current code only: in view mode a beep, shown off, the state kept.
    p.Dibujo();
    p.t.EjecutaClave("ProxCod");
    EXPECT_TRUE(estado().ProximoCodigo);
    // In view mode the entry beeps and is shown unticked, but ProximoCodigo stays true in the
    // state.
    p.s.ModoVisualizacion = true;
    p.t.Ejecuta("mnuProximoCodigo");
    EXPECT_EQ(p.Pitidos(), 1);
    EXPECT_FALSE(p.marco.EntradaMarcada("mnuProximoCodigo"));
    EXPECT_TRUE(estado().ProximoCodigo);
}

TEST(ComandosProximo, CerrarLineaConSeleccionEsLaDeModificar) {
    SesionPrueba p;
    RegistraComandosProximo(p.t, p.s, p.marco);
    RegistraComandosModificar(p.t, p.s, p.marco);
    GraficaGrabada& g = p.ConGrafica();
    p.doc.Codigo("281", 201);
    p.doc.Linea("281", 201, {{0, 0}, {10, 10}});
    // Without draw mode or a selection, the key queues the plain CerrarLinea command.
    p.t.EjecutaClave("CerrarLin");
    EXPECT_EQ(g.Texto(), Encolados(CodigoComando::CerrarLinea));
    // Cleared so the next Texto holds only the second command.
    g.codigos.clear();
    p.Dibujo();
    p.s.Dat->PrimerElto();
    p.s.Dat->SeleccionaElto();
    // In draw mode with a selection, the same entry queues the Modificar command, which needs
    // RegistraComandosModificar above.
    p.t.Ejecuta("mnuProximoCerrarLinea");
    EXPECT_EQ(g.Texto(), Encolados(CodigoComando::ModificarCerrar));
}

TEST(ComandosProximo, ModoCuadriculaPorSuDialogo) {
    SesionPrueba p;
    RegistraComandosProximo(p.t, p.s, p.marco);
    GraficaGrabada& g = p.ConGrafica();
    // No dialog in the program: a beep, the mode stays off.
    {
        // A null factory stands for a program without the grid dialog.
        VentanaRegistrada<DialogoCuadricula, QWidget*> ninguno(Ventanas::frmVondCuadricula, nullptr);
        p.t.Ejecuta("mnuProximoModoCuadricula");
        EXPECT_EQ(p.Pitidos(), 1);
        EXPECT_FALSE(g.motor.valEstado().ModoCuadricula);
    }
    bool mostrado = false;
    CuadriculaGrabada respuesta;
    // The factory copies respuesta each time the dialog opens, so changes to respuesta later in
    // the test reach the next dialog.
    VentanaRegistrada<DialogoCuadricula, QWidget*> dialogo(Ventanas::frmVondCuadricula, [&](QWidget*) {
        auto d = std::make_unique<CuadriculaGrabada>(respuesta);
        d->mostrado = &mostrado;
        return d;
    });
    p.t.EjecutaClave("Cuadricula");
    EXPECT_TRUE(mostrado);
    EXPECT_TRUE(p.marco.Llamo("EBarMensaje:Parámetros de cuadrícula"));
    // Drawing must not be left suspended once the dialog closes.
    EXPECT_FALSE(g.motor.valNoDibujar());
    EXPECT_TRUE(p.marco.EntradaMarcada("mnuProximoModoCuadricula"));
    EXPECT_TRUE(p.marco.BotonMarcado(Barra5, "Cuadricula"));
    EstadoVentana s = g.motor.valEstado();
    EXPECT_TRUE(s.ModoCuadricula);
    EXPECT_EQ(s.SepProximidad, 25);
    EXPECT_EQ(s.SepVisualizacion, 50);
    // Off without a question.
    mostrado = false;
    // When the mode is on, the entry turns it off without opening the dialog.
    p.t.Ejecuta("mnuProximoModoCuadricula");
    EXPECT_FALSE(mostrado);
    EXPECT_FALSE(g.motor.valEstado().ModoCuadricula);
    // Both grids unticked: a beep; cancelled: none.
    for (const bool cancelar : {false, true}) {
        respuesta.cancelar = cancelar;
        respuesta.proximidad = false;
        const int antes = p.Pitidos();
        p.t.Ejecuta("mnuProximoModoCuadricula");
        EXPECT_EQ(p.Pitidos() - antes, cancelar ? 0 : 1) << cancelar;
        EXPECT_FALSE(p.marco.EntradaMarcada("mnuProximoModoCuadricula")) << cancelar;
        EXPECT_FALSE(g.motor.valEstado().ModoCuadricula) << cancelar;
    }
}
