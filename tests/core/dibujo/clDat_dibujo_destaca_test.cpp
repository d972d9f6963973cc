// The flash with which an element is shown to the user, recorded by a
// canvas double: the complement of the code's colour, a short wait, then the
// code's own colour.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/DocumentoPrueba.h"
#include "tests/support/PantallaPrueba.h"
#include "tests/support/LienzoGrabado.h"


namespace {

// Colours of the recorded lines, each run of one colour counted once.
std::vector<std::int32_t> Colores(const LienzoGrabado& l) {
    std::vector<std::int32_t> c;
    for (const auto& g : l.De(Grabado::Linea))
        if (c.empty() || c.back() != g.color) c.push_back(g.color);
    return c;
}

}  // namespace

TEST(clDatDestaca, SinDestelloYDuranteLaEdicionDeCodigos) {
    PantallaPrueba<LienzoGrabado> p{200, 100};
    DocumentoPrueba d{DocumentoPrueba::EnMemoria{}};
    RegCodigo cod = CodigoColor("SIMB", 101, 0x0000FF);
    cod.Simbolo = 4;
    d.Codigo(cod);
    cldGElto e;
    e.Tipo(101);
    e.Codigo("SIMB");
    e.X0 = 100;
    e.Y0 = 50;
    e.Ancho(20);

    // Without the flash: only the code's colour, no wait (the flash itself
    // is checked with the element drawing).
    d.doc.DestacaElto(e, *p.pluma, false);
    EXPECT_EQ(Colores(p.lienzo), (std::vector<std::int32_t>{0x0000FF}));
    EXPECT_EQ(p.sistema->esperas, 0);

    // While the code table is being edited nothing is drawn.
    p.lienzo.Borra();
    d.doc.FijaEdicionCodigos(true);
    d.doc.DestacaElto(e, *p.pluma, true);
    EXPECT_TRUE(p.lienzo.De(Grabado::Linea).empty());
    EXPECT_EQ(p.sistema->esperas, 0);
}
