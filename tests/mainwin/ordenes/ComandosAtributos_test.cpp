// The attribute commands of the Dibujo menu on a session: "Cambiar
// atributos" by state (the file's information in view mode, the selection's
// attributes, or the graphic window's own command), and the MUC style
// through its chooser opened by key and through its buttons.
#include "mainwin/ordenes/ComandosAtributos.h"

#include "attributes/DialogoEstiloMUC.h"
#include "tests/mainwin/ordenes/MarcoGrabador.h"
#include "tests/support/VentanaRegistrada.h"

namespace {

struct EstiloGrabado : DialogoEstiloMUC {
    std::int16_t* puesto;
    std::int16_t elegido = 33;
    void valCopyRight(const std::string&) override {}
    void PonerEstilo(std::int16_t e) override { *puesto = e; }
    void Muestra() override {}
    std::int16_t LeerEstilo() const override { return elegido; }
};

}  // namespace

TEST(ComandosAtributos, CambiarAtributosSegunElEstado) {
    SesionPrueba p;
    RegistraComandosAtributos(p.t, p.s, p.marco);
    std::vector<std::string> lanzadas;
    for (const char* e : {"mnuInfoGeneral", "mnuModificarAtributos"})
        p.t.Registra({.Nombre = e, .Padre = "mnuDibujo", .Lugar = e[3] == 'I' ? 1 : 2, .Texto = e,
                      .Accion = [&lanzadas, e] { lanzadas.push_back(e); }});
    GraficaGrabada& g = p.ConGrafica();
    // View mode: the file's general information.
    p.t.EjecutaClave("Atributos");
    EXPECT_EQ(lanzadas, std::vector<std::string>{"mnuInfoGeneral"});
    // Draw mode without a selection: the window's own command after the cancels.
    p.Dibujo();
    p.t.Ejecuta("mnuDibujoCambiarAtributos");
    EXPECT_EQ(std::count(p.marco.llamadas.begin(), p.marco.llamadas.end(), "AnularComun"), 2);
    EXPECT_EQ(g.Texto(), Encolados(CodigoComando::Cancela, CodigoComando::CambiarAtributos));
    // With a selection: the selection's attributes.
    p.doc.Codigo("281", 201);
    p.doc.Linea("281", 201, {{0, 0}, {10, 10}});
    p.s.Dat->PrimerElto();
    p.s.Dat->SeleccionaElto();
    p.t.Ejecuta("mnuDibujoCambiarAtributos");
    EXPECT_EQ(lanzadas.back(), "mnuModificarAtributos");
    // No file: a beep.
    SesionPrueba sin(false);
    RegistraComandosAtributos(sin.t, sin.s, sin.marco);
    sin.s.ModoVisualizacion = false;
    sin.t.Ejecuta("mnuDibujoCambiarAtributos");
    EXPECT_EQ(sin.Pitidos(), 1);
}

TEST(ComandosAtributos, EstiloMUCPorSuDialogoYSusBotones) {
    std::int16_t puesto = 0;
    VentanaRegistrada<DialogoEstiloMUC, QWidget*> dialogo(Ventanas::frmEstiloMUCAct, [&](QWidget*) {
        auto d = std::make_unique<EstiloGrabado>();
        d->puesto = &puesto;
        return d;
    });
    SesionPrueba p;
    RegistraComandosAtributos(p.t, p.s, p.marco);
    p.ConGrafica();
    // View mode: the buttons go off and a beep, no chooser.
    p.t.Ejecuta("mnuDibujoCambiarEstilo");
    EXPECT_EQ(p.Pitidos(), 1);
    EXPECT_TRUE(p.marco.Llamo("DesactivarBotonesEstiloMUC"));
    EXPECT_EQ(puesto, 0);
    // Draw mode: the chooser shows the style in force, the one chosen is applied.
    p.Dibujo();
    p.s.EstiloMUC = 44;
    p.t.Ejecuta("mnuDibujoCambiarEstilo");
    EXPECT_EQ(puesto, 44);
    EXPECT_TRUE(p.marco.Llamo("AplicaEstiloMUC:33"));
    EXPECT_TRUE(p.marco.Llamo("ActualizarBotonesEstiloMUC"));
    EXPECT_TRUE(p.marco.Llamo("EBarMensaje:Estilo centroides MUC."));
    // The buttons: the free style is the session's.
    p.s.EstiloMUCLibre = 55;
    p.t.EjecutaClave("D2LB");
    EXPECT_TRUE(p.marco.Llamo("AplicaEstiloMUC:55"));
    p.t.EjecutaClave("D2UR");
    EXPECT_TRUE(p.marco.Llamo("AplicaEstiloMUC:22"));
    // With a selection the click is refused with a beep.
    p.doc.Codigo("281", 201);
    p.doc.Linea("281", 201, {{0, 0}, {10, 10}});
    p.s.Dat->PrimerElto();
    p.s.Dat->SeleccionaElto();
    p.marco.llamadas.clear();
    p.t.EjecutaClave("D2RU");
    EXPECT_EQ(p.Pitidos(), 2);
    EXPECT_FALSE(p.marco.Llamo("AplicaEstiloMUC:33"));
}
