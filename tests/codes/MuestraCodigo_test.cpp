/*
 * Checks the drawing of a code sample. Muestra binds a clGraf pen to a recorded 449 by 41 canvas,
 * and DibujaMuestra draws a record through that pen. Each test then reads back the recorded calls
 * or the pen's settings.
 */
#include "codes/MuestraCodigo.h"

#include <gtest/gtest.h>

#include "codes/CamposCodigo.h"
#include "codes/defCodigos.h"
#include "core/documento/clDat.h"
#include "core/plumas/clGraf.h"
#include "tests/support/LienzoGrabado.h"
#include "tests/support/Pruebas.h"

namespace {

// A pen over a sample canvas 6 units high, as the code windows bind it.
struct Muestra {
    Muestra() {
        s->carpetaPrograma = QUIMBREL_BIN;
        pluma = std::make_unique<clGraf>("Selvatro");
        // Width over height is about 10.95 here. The horizontal extent of about 65.7 units
        // therefore keeps the canvas proportions at 6 units high.
        const double r = static_cast<double>(lienzo.Ancho()) / lienzo.Alto();
        pluma->ReInicio(&lienzo, {0, 6 * r, 6 * r, 0}, {6, 6, 0, 0});
    }
    std::vector<Grabado> Dibuja(RegCodigo& r) {
        // Clearing first leaves only this drawing's calls.
        lienzo.llamadas.clear();
        muestra::DibujaMuestra(*pluma, r, 0, nullptr);
        return lienzo.llamadas;
    }
    SistemaDePrueba s;
    LienzoGrabado lienzo{449, 41};
    std::unique_ptr<clGraf> pluma;
};

// Lines drawn in the inverse of the white background (the ruler).
int Regla(const std::vector<Grabado>& g) {
    int n = 0;
    for (const auto& x : g)
        if (x.tipo == Grabado::Linea && x.color == 0) ++n;
    return n;
}

}  // namespace

TEST(MuestraCodigo, GrosorPantalla) {
    // The cases fit n / 3 + 1 in integer division, with a floor of 1: 99 gives 34, and 2 or less
    // gives 1.
    const std::pair<int, int> casos[] = {{-4, 1}, {0, 1}, {1, 1}, {2, 1}, {3, 2}, {5, 2}, {6, 3}, {8, 3}, {9, 4}, {99, 34}};
    for (const auto& [n, g] : casos) EXPECT_EQ(clDat::GrosorPantalla(n), g) << n;
}

TEST(MuestraCodigo, ReglaSalvoEnLineasYRecintos) {
    Muestra m;
    const struct {
        std::int16_t tipo;
        bool regla;
    } casos[] = {{0, true}, {101, true}, {301, true}, {311, true}, {201, false}, {203, false}, {401, false}};
    for (const auto& c : casos) {
        RegCodigo r;
        r.Tipo = c.tipo;
        r.ColorP = 0x0000FF;
        r.Valor = 20;
        r.Grosor = 1;
        r.Nombre2 = "R";
        const auto g = m.Dibuja(r);
        EXPECT_EQ(g.front().tipo, Grabado::Limpiar) << c.tipo;
        // Types 201, 203 and 401 draw no ruler and the others do. Every drawing starts by clearing
        // the canvas.
        EXPECT_EQ(Regla(g) > 0, c.regla) << c.tipo;
    }
}

TEST(MuestraCodigo, CotaConDecimalesFueraDeRango) {
    Muestra m;
    RegCodigo r;
    r.Tipo = 302;
    r.Valor = 25;
    // Five decimals is out of range for the sample, so DibujaMuestra writes 2 back into the
    // record. A value of 3 is left alone.
    campos::Decimales(r) = 5;
    m.Dibuja(r);
    EXPECT_EQ(campos::Decimales(r), 2) << "the record keeps the corrected decimals";
    campos::Decimales(r) = 3;
    m.Dibuja(r);
    EXPECT_EQ(campos::Decimales(r), 3);
}

TEST(MuestraCodigo, LineaDeSimbolosDeUsuario) {
    Muestra m;
    RegCodigo r;
    r.Tipo = 201;
    r.TipoLinea = -3;
    r.Valor = 20;
    r.Simbolo = 10;
    r.Grosor = 9;
    m.Dibuja(r);
    // TipoLinea -3 selects user symbol 3 with pen line type -1. Grosor 9 maps to screen width 4,
    // as in GrosorPantalla, and Valor 20 gives a pen stroke of 2.0.
    EXPECT_EQ(m.pluma->TipoLinea(), -1);
    EXPECT_EQ(m.pluma->TipoSimbolo(), 3);
    EXPECT_EQ(m.pluma->GrosorLinea(), 4);
    EXPECT_DOUBLE_EQ(m.pluma->TrazoEnLinea(), 2.0);
}
