/*
 * Tests how clPlot turns text, symbols and dashed lines into operations on a recording printer.
 * Each test reads back the recorded operations by kind with De and checks sizes, positions,
 * angles, fonts and colours against values worked out by hand. Most tests use a PapelTexto, which
 * starts a plot over the recorder with a printer point of 0.0423 mm and Arial as the text font.
 * Inicio must succeed before any drawing call. Several tests also check that the plot's own
 * settings and current point end up as expected after drawing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/plumas/clPlot.h"
#include "tests/support/ImpresoraGrabadora.h"
#include "tests/support/Pruebas.h"

namespace {
// An empty text operation, for a test that found none.
OpImpresora TextoVacio() {
    OpImpresora o;
    o.tipo = OpImpresora::Texto;
    return o;
}

// The recorder is declared before the plot, so it is built before the plot receives its address,
// and it is destroyed after the plot.
struct PapelTexto {
    FuentesDePrueba fuentes;
    ImpresoraGrabadora imp;
    clPlot plot{&imp};
    PapelTexto() {
        imp.punto = 0.0423;
        EXPECT_TRUE(plot.Inicio(1, 1, 1, 1, 0, 0));
        plot.FijaFuenteTexto("Arial");
    }
    // Fails the test unless exactly one text operation was recorded. It returns that operation, or
    // an empty text operation so that callers can still read its fields.
    OpImpresora Unico() {
        const auto t = imp.De(OpImpresora::Texto);
        EXPECT_EQ(t.size(), 1u);
        return t.empty() ? TextoVacio() : t[0];
    }
};
// Millimetres in one typographic point, about 0.3528. Expected font sizes are 1.15 × height in mm
// divided by this.
constexpr double MmPorPunto = 25.4 / 72;
}  // namespace

TEST(clPlotTexto, TamañoEnPuntosLimitado) {
    struct Caso {
        double alto, coef, puntos;
    };
    const Caso casos[] = {
        {2.0, 1.0, 1.15 * 2.0 / MmPorPunto},
        {10.0, 0.5, 1.15 * 5.0 / MmPorPunto},
        {500.0, 10.0, 2150},
        {0.06, 1.0, 1},
    };
    FuentesDePrueba fuentes;
    for (const Caso& c : casos) {
        ImpresoraGrabadora imp;
        clPlot plot(&imp);
        ASSERT_TRUE(plot.Inicio(1, 1, c.coef, c.coef, 0, 0));
        plot.FijaFuenteTexto("Arial");
        plot.FijaAltoTexto(c.alto);
        plot.Texto("Ab", 10, 10);
        const auto t = imp.De(OpImpresora::Texto);
        ASSERT_EQ(t.size(), 1u) << c.alto;
        EXPECT_NEAR(t[0].fuente.puntos, c.puntos, 1e-9) << c.alto;
        EXPECT_EQ(t[0].fuente.nombre, "Arial");
    }
}

TEST(clPlotTexto, EsquinaDeLaCeldaYJustificacion) {
    // Unturned, left: the cell's top-left corner 1.15 h above the point.
    struct Caso {
        std::int32_t just;
        double angulo;  // degrees
        double desplazamiento;  // along the baseline, in text widths
        bool conBlanco;
    };
    const Caso casos[] = {
        {0, 0, 0, false}, {2, 0, 0.5, false}, {3, 0, 1, false}, {4, 0, 1, false},
        {0, 30, 0, true}, {2, 30, 0.5, true}, {3, 30, 1, true},
    };
    for (const Caso& c : casos) {
        PapelTexto p;
        p.plot.FijaAltoTexto(3.0);
        p.plot.FijaJustificacion(c.just);
        p.plot.FijaAnguloTexto(c.angulo);
        p.plot.Texto("Calle", 50, 60);
        const auto t = p.imp.De(OpImpresora::Texto);
        ASSERT_EQ(t.size(), 1u);
        const double puntos = 1.15 * 3.0 / MmPorPunto;
        // Width is character count × anchoPorPunto × size in points. Turned text counts one
        // character more, so "Calle" measures 6 widths at 30° and 5 upright.
        const double ancho = (c.conBlanco ? 6 : 5) * p.imp.anchoPorPunto * puntos;
        const double a = c.angulo * std::acos(-1.0) / 180;
        const double o = c.desplazamiento * ancho;
        // The expected corner steps back along the baseline by the justification offset, then 1.15
        // h up the normal. For centred (2) upright text at (50, 60) that is x = 50 − ancho/2 and y
        // = 60 + 3.45. y1 then gains one printer point (0.0423).
        const double kx = 50 - o * std::cos(a) - 1.15 * 3.0 * std::sin(a);
        const double ky = 60 - o * std::sin(a) + 1.15 * 3.0 * std::cos(a);
        EXPECT_NEAR(t[0].x1, kx, 1e-9) << c.just << " " << c.angulo;
        EXPECT_NEAR(t[0].y1, ky + 0.0423, 1e-9);
        EXPECT_NEAR(t[0].angulo, a, 1e-12);
        EXPECT_EQ(t[0].texto, "Calle");
        // Drawing text leaves the current point at the given anchor for every justification and
        // angle tried.
        EXPECT_DOUBLE_EQ(p.plot.XActual(), 50);
        EXPECT_DOUBLE_EQ(p.plot.YActual(), 60);
    }
}

TEST(clPlotTexto, EstilosSeFijanEnCadaTexto) {
    PapelTexto p;
    // Style 7 sets bold, italic and underline together, 0 clears every flag, and 2 gives italic
    // alone. Each Texto call takes the style in force at that moment.
    p.plot.FijaEstiloFuente(7);
    p.plot.Texto("a", 10, 10);
    p.plot.FijaEstiloFuente(0);
    p.plot.Texto("b", 10, 10);
    p.plot.FijaEstiloFuente(2);
    p.plot.Texto("c", 10, 10);
    const auto t = p.imp.De(OpImpresora::Texto);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_TRUE(t[0].fuente.negrita && t[0].fuente.cursiva && t[0].fuente.subrayado);
    EXPECT_FALSE(t[1].fuente.negrita || t[1].fuente.cursiva || t[1].fuente.subrayado || t[1].fuente.tachado);
    EXPECT_TRUE(!t[2].fuente.negrita && t[2].fuente.cursiva && !t[2].fuente.subrayado);
}

TEST(clPlotTexto, ColorDeLaPlumaYSinCopiaBlanca) {
    PapelTexto p;
    // TextoImpreso starts false, becomes true once a text is printed, and FinalDocumento clears it
    // again.
    EXPECT_FALSE(p.plot.TextoImpreso());
    p.plot.FijaColor(0x00FF00);
    p.plot.FijaAnguloTexto(45);
    p.plot.Texto("Girado", 80, 80);
    // Only the turned text itself: nothing white is painted under it.
    const OpImpresora t = p.Unico();
    EXPECT_EQ(t.color, 0x00FF00);
    EXPECT_TRUE(p.plot.TextoImpreso());
    p.plot.FinalDocumento();
    EXPECT_FALSE(p.plot.TextoImpreso());
}

TEST(clPlotTexto, GuardasDelTexto) {
    PapelTexto p;
    // None of these three texts reaches the printer: an empty string, an anchor left of the paper
    // at x = −1, and a text width of 0.04.
    p.plot.Texto("", 10, 10);
    p.plot.Texto("fuera", -1, 10);
    p.plot.FijaAnchoTexto(0.04);
    p.plot.Texto("estrecho", 10, 10);
    EXPECT_TRUE(p.imp.De(OpImpresora::Texto).empty());
    EXPECT_DOUBLE_EQ(p.plot.XActual(), 10);  // the pen still moved there
    PapelTexto q;
    ImpresoraGrabadora imp2;
    clPlot sinImpresora(&imp2);
    // With 2 as Inicio's second argument, Texto records no printer operation of any kind.
    ASSERT_TRUE(sinImpresora.Inicio(1, 2, 1, 1, 0, 0));
    sinImpresora.FijaFuenteTexto("Arial");
    sinImpresora.Texto("x", 10, 10);
    EXPECT_TRUE(imp2.ops.empty());
}

TEST(clPlotTexto, TextoNoInvDaLaVuelta) {
    PapelTexto p;
    p.plot.FijaAltoTexto(2.0);
    p.plot.FijaAnchoTexto(2.0);
    // With the angle at 180°, TextoNoInv prints at 0° and puts the plot's 180° back afterwards.
    p.plot.FijaAnguloTexto(180);
    p.plot.TextoNoInv("Rio", 100, 100);
    const OpImpresora t = p.Unico();
    EXPECT_NEAR(t.angulo, 0, 1e-9);
    EXPECT_NEAR(p.plot.AnguloTexto(), 180, 1e-9);  // restored
    // Folded about the other end: Q = P + s·u + 1.1·h·n with u = (−1, 0).
    const double qx = 100 - 0.81 * 2.0 * 3, qy = 100 - 1.1 * 2.0;
    // With height and width 2 and three characters, s = 0.81 × 2 × 3 = 4.86, so x1 = 95.14. y1 is
    // qy = 97.8, plus the 2.3 cell rise, plus one printer point.
    EXPECT_NEAR(t.x1, qx, 1e-9);
    EXPECT_NEAR(t.y1, qy + 1.15 * 2.0 + 0.0423, 1e-9);
}

TEST(clPlotTexto, PieDeCopyRight) {
    struct Caso {
        std::int32_t color;
        std::int32_t colorEsperado;
        bool negrita;
    };
    // Colour −1 gives bold blue (0x0000FF), 0 gives black without bold, and any other colour is
    // used as given.
    for (const Caso& c : {Caso{-1, 0x0000FF, true}, Caso{0, 0, false}, Caso{0x00AA00, 0x00AA00, false}}) {
        PapelTexto p;
        p.plot.PonerTitulo("Selvatro Quimbrel");
        p.plot.FijaColor(0x333333);
        p.plot.FijaEstiloFuente(2);
        p.plot.FijaJustificacion(3);
        p.plot.FijaAltoTexto(3);
        p.plot.FijaAnguloTexto(10);
        // Only the first word of the title is printed, in Times New Roman 1.75 mm high. The
        // colour, font, style, justification, height and angle set above are all back afterwards,
        // and the current point's x is 20.
        p.plot.DibujaCopyRight(20, 10, 1.75, 0, c.color);
        const OpImpresora t = p.Unico();
        EXPECT_EQ(t.texto, "Selvatro");
        EXPECT_EQ(t.color, c.colorEsperado);
        EXPECT_EQ(t.fuente.negrita, c.negrita);
        EXPECT_EQ(t.fuente.nombre, "Times New Roman");
        EXPECT_NEAR(t.fuente.puntos, 1.15 * 1.75 / MmPorPunto, 1e-9);
        EXPECT_EQ(p.plot.Color(), 0x333333);
        EXPECT_EQ(p.plot.FuenteTexto(), "Arial");
        EXPECT_EQ(p.plot.EstiloFuente(), 2);
        EXPECT_EQ(p.plot.Justificacion(), 3);
        EXPECT_DOUBLE_EQ(p.plot.AltoTexto(), 3);
        EXPECT_NEAR(p.plot.AnguloTexto(), 10, 1e-9);
        EXPECT_DOUBLE_EQ(p.plot.XActual(), 20);
    }
}

TEST(clPlotTexto, SimbolosEnPapel) {
    PapelTexto p;
    // Symbol type 1 at size 4 draws four lines around (50, 60), the first from (48, 58), so it
    // reaches half the size each way. The 0.5 mm weight becomes 12 printer points (0.5 / 0.0423 ≈
    // 11.8).
    p.plot.FijaTipoSimbolo(1);
    p.plot.FijaTamañoSimbolo(4);
    p.plot.FijaGrosorSimbolo(0.5);
    p.plot.Simbolo(50, 60);
    auto l = p.imp.De(OpImpresora::Linea);
    ASSERT_EQ(l.size(), 4u);
    EXPECT_NEAR(l[0].x1, 48, 1e-9);
    EXPECT_NEAR(l[0].y1, 58 + 0.0423, 1e-9);
    EXPECT_NEAR(l[1].x2, 52, 1e-9);
    EXPECT_EQ(l[0].grosor, 12);
    EXPECT_EQ(p.imp.grosor, 2);  // the line width (0.1 mm) again
    // Outside the printable area: nothing, but the pen moves there.
    p.imp.ops.clear();
    p.plot.Simbolo(-1, 60);
    EXPECT_TRUE(p.imp.ops.empty());
    EXPECT_DOUBLE_EQ(p.plot.XActual(), -1);
    // "Punto": a 0.5 mm square turned with the angle, whatever the size.
    p.plot.FijaTipoSimbolo(0);
    p.plot.FijaAnguloSimbolo(90);
    p.plot.Simbolo(50, 60);
    l = p.imp.De(OpImpresora::Linea);
    ASSERT_EQ(l.size(), 4u);
    // Turned 90°, the square's first corner lies a quarter millimetre from the centre each way, at
    // (50.25, 59.75).
    EXPECT_NEAR(l[0].x1, 50.25, 1e-9);
    EXPECT_NEAR(l[0].y1, 59.75 + 0.0423, 1e-9);
    EXPECT_EQ(l[0].grosor, 5);  // 0.2 mm
}

TEST(clPlotTexto, MarcaDeInsercionTrasElTexto) {
    PapelTexto p;
    // With a symbol type set, Texto draws the text and then a four-line square as the last
    // operations. The symbol type is left as it was.
    p.plot.FijaJustificacion(4);
    p.plot.FijaTipoSimbolo(3);
    p.plot.Texto("Fin", 50, 60);
    ASSERT_EQ(p.imp.De(OpImpresora::Texto).size(), 1u);
    EXPECT_EQ(p.imp.De(OpImpresora::Linea).size(), 4u);  // the 0.5 mm square
    EXPECT_EQ(p.imp.ops.back().tipo, OpImpresora::Linea);
    EXPECT_EQ(p.plot.TipoSimbolo(), 3);
}

TEST(clPlotTexto, TextoEnFuenteDeTrazos) {
    SistemaDePrueba s;
    s->carpetaPrograma = QUIMBREL_BIN;
    PapelTexto p;
    // Font number 0 marks a stroke font. The text comes out as lines only, with no text operation,
    // and a 5 mm H at (50, 60) stays within x 49..55 and y 58..67.
    p.plot.FijaFuenteTexto("Selvatro");
    ASSERT_EQ(p.plot.FuenteTextoNumero(), 0);
    p.plot.FijaAltoTexto(5);
    p.plot.Texto("H", 50, 60);
    const auto l = p.imp.De(OpImpresora::Linea);
    EXPECT_GE(l.size(), 3u);
    EXPECT_TRUE(p.imp.De(OpImpresora::Texto).empty());
    for (const auto& o : l) {
        EXPECT_GE(o.x1, 49);
        EXPECT_LE(o.x1, 55);
        EXPECT_GE(o.y1, 58);
        EXPECT_LE(o.y1, 67);
    }
}

TEST(clPlotTexto, LineasDiscontinuasEnPapel) {
    PapelTexto p;
    // Line type 1 with 8 mm dashes and 2 mm gaps repeats every 10 mm. The 50 mm run from x = 10 to
    // 60 therefore yields five dashes, the first 10..18 and the next starting at 20.
    p.plot.FijaTipoLinea(1);
    p.plot.FijaTrazoEnLinea(8);
    p.plot.FijaEspacioEnLinea(2);
    p.plot.Mover(10, 10);
    p.plot.Trazar(60, 10);
    const auto l = p.imp.De(OpImpresora::Linea);
    ASSERT_EQ(l.size(), 5u);  // dashes of 8 mm every 10 mm
    EXPECT_NEAR(l[0].x1, 10, 1e-9);
    EXPECT_NEAR(l[0].x2, 18, 1e-9);
    EXPECT_NEAR(l[1].x1, 20, 1e-9);
}
