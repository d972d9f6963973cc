// Ver > "Puntos de Referencia..." and its button: the list opened editing
// on the window's points, the points and the option it leaves written back
// to the window, the point chosen loaded as the next input point; none
// chosen or no file open, a beep.
#include <gtest/gtest.h>

#include <QAction>

#include "comunes/Selectores.h"
#include "core/base/CoordenadaIndefinida.h"
#include "tests/mainwin/ventanas/EntornoPrincipal.h"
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

TEST(PuntosRefPrincipal, EdicionYPuntoElegido) {
    EntornoPrincipal e;
    bool edicion = false;
    int indice = -1;
    VentanaRegistrada<SelectorPuntosRef> lista(Ventanas::frmVondPtsRef, [&] {
        auto l = std::make_unique<ListaGrabada>();
        l->edicion = &edicion;
        l->indice = indice;
        return l;
    });
    {
        auto sin = e.Arranca();
        sin->Ejecuta("mnuVerPtsRef");
        EXPECT_EQ(e.avisos->pitidos, 1);
        EXPECT_FALSE(edicion);
    }
    auto w = ArrancaConArchivo(e);
    EXPECT_EQ(w->Entrada("mnuVerPtsRef")->text().toStdString(), "Pun&tos de Referencia...");
    ColaGrafica cola;
    cola.Escucha(w->fGraf);
    w->Ejecuta("mnuVerPtsRef");  // nothing chosen: a beep
    EXPECT_TRUE(edicion);
    EXPECT_EQ(e.avisos->pitidos, 2);
    EXPECT_EQ(cola.Texto(), "");
    const EstadoVentana s = w->fGraf->Motor().valEstado();
    EXPECT_TRUE(s.PuntosRefVisibles);
    EXPECT_EQ(s.PuntosRef[3].X, 100);
    EXPECT_EQ(s.PuntosRef[3].Z, 5);
    indice = 3;
    w->Boton(3, "PtsRef")->trigger();
    EXPECT_EQ(e.avisos->pitidos, 2);
    ASSERT_EQ(cola.Texto(), Encolados(CodigoComando::CargaPuntoRef));
    EXPECT_EQ(cola.comandos[0].X, 3);
}
