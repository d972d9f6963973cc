// Ver > "Puntos de Referencia..." and its button: the list opened editing
// on the window's points, the points and the option it leaves written back
// to the window, the point chosen loaded as the next input point; none
// chosen or no file open, a beep.
#include "mainwin/ordenes/ComandosPuntosRef.h"

#include "raster/Selectores.h"
#include "tests/mainwin/ordenes/MarcoGrabador.h"
#include "tests/support/VentanaRegistrada.h"

namespace {

struct ListaGrabada : SelectorPuntosRef {
    bool* edicion;
    int indice = -1;
    void valCopyRight(const std::string&) override {}
    void PonerPuntosRef(bool e, bool, const PuntosReferencia&) override { *edicion = e; }
    void Muestra(QWidget*) override {}
    void LeerPuntosRef(int& i, bool& visualizar, PuntosReferencia& puntos) const override {
        i = indice;
        visualizar = true;
        puntos[3] = {100, 200, 5};
    }
};

}  // namespace

TEST(ComandosPuntosRef, EdicionYPuntoElegido) {
    bool edicion = false;
    int indice = -1;
    VentanaRegistrada<SelectorPuntosRef> lista(Ventanas::frmVondPtsRef, [&] {
        auto l = std::make_unique<ListaGrabada>();
        l->edicion = &edicion;
        l->indice = indice;
        return l;
    });
    {
        SesionPrueba sin(false);
        RegistraComandosPuntosRef(sin.t, sin.s, sin.marco);
        sin.t.Ejecuta("mnuVerPtsRef");
        EXPECT_EQ(sin.Pitidos(), 1);
        EXPECT_FALSE(edicion);
    }
    SesionPrueba p;
    RegistraComandosPuntosRef(p.t, p.s, p.marco);
    EXPECT_EQ(p.t.Busca("mnuVerPtsRef")->Texto, "Pun&tos de Referencia...");
    GraficaGrabada& g = p.ConGrafica();
    p.t.Ejecuta("mnuVerPtsRef");  // nothing chosen: a beep
    EXPECT_TRUE(edicion);
    EXPECT_EQ(p.Pitidos(), 1);
    EXPECT_EQ(g.Texto(), "");
    EXPECT_TRUE(p.marco.Llamo("EBarMensaje:Puntos de Referencia"));
    EXPECT_EQ(p.marco.llamadas.back(), "EBarMensajeDefecto");
    const EstadoVentana s = g.motor.valEstado();
    EXPECT_TRUE(s.PuntosRefVisibles);
    EXPECT_EQ(s.PuntosRef[3].X, 100);
    EXPECT_EQ(s.PuntosRef[3].Z, 5);
    indice = 3;
    p.t.EjecutaClave("PtsRef");
    EXPECT_EQ(p.Pitidos(), 1);
    ASSERT_EQ(g.Texto(), Encolados(CodigoComando::CargaPuntoRef));
    EXPECT_EQ(g.comandos[0].X, 3);
}
