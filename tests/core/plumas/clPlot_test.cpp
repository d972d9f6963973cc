/*
 * Checks clPlot, a pen that draws in paper millimetres onto a printer, against ImpresoraGrabadora,
 * which records each printer operation in ops. Every test starts a document with Inicio, which
 * clamps its arguments and reads the printer's size and dot, and then watches what reaches the
 * printer. It also checks the clipping to the printable area, the mapping from paper to printer
 * coordinates, and fills done either as strokes or as one polygon. Pen state such as colour,
 * width, hatch and current point is checked to survive each drawing call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/plumas/clPlot.h"
#include "tests/support/ImpresoraGrabadora.h"
#include "tests/support/Pruebas.h"

namespace {
// A started paper pen on a recording printer with a 0.0423 mm dot.
struct Papel {
    FuentesDePrueba fuentes;
    ImpresoraGrabadora imp;
    clPlot plot{&imp};
    // salida defaults to 1, the output that draws on the printer; coef and orig are given to both
    // axes.
    explicit Papel(std::int32_t salida = 1, double coef = 1.0, double orig = 0.0) {
        // Set before Inicio, because the printable area, the y offset and the stroke threshold are
        // all derived from the dot at start.
        imp.punto = 0.0423;
        EXPECT_TRUE(plot.Inicio(1, salida, coef, coef, orig, orig));
    }
};
}  // namespace

TEST(clPlot, InicioLimitaLosValoresDelDocumento) {
    struct Caso {
        std::int32_t orient, salida;
        double coefX, origX;
        std::int32_t orientEsperada, salidaEsperada;
        double coefEsperado, origEsperado;
    };
    // Orientation 0 or 7 becomes 2, and output 3 or -1 becomes 0. Scale corrections keep their
    // sign but are pulled into 0.1 to 10 in magnitude, so -0.05 becomes -0.1, 20 becomes 10 and
    // -30 becomes -10. Origins are pulled into -1000 to 10000.
    const Caso casos[] = {
        {0, 1, 1.0, 0, 2, 1, 1.0, 0},        {1, 3, -0.05, -2000, 1, 0, -0.1, -1000},
        {2, 2, 20, 12000, 2, 2, 10, 10000}, {7, -1, 0.5, 15.5, 2, 0, 0.5, 15.5},
        {1, 1, -30, 0, 1, 1, -10, 0},
    };
    for (const Caso& c : casos) {
        ImpresoraGrabadora imp;
        clPlot plot(&imp);
        ASSERT_TRUE(plot.Inicio(c.orient, c.salida, c.coefX, c.coefX, c.origX, c.origX));
        EXPECT_EQ(plot.Orientacion(), c.orientEsperada);
        // The printer receives orientation 1 only for plot orientation 1; every other case reaches
        // it as 2.
        EXPECT_EQ(imp.orientacion, c.orientEsperada == 1 ? 1 : 2);
        EXPECT_EQ(plot.Salida(), c.salidaEsperada);
        EXPECT_DOUBLE_EQ(plot.CoefErrX(), c.coefEsperado);
        EXPECT_DOUBLE_EQ(plot.CoefErrY(), c.coefEsperado);
        EXPECT_DOUBLE_EQ(plot.OrigX(), c.origEsperado);
        EXPECT_DOUBLE_EQ(plot.OrigY(), c.origEsperado);
        EXPECT_TRUE(plot.Iniciado());
        EXPECT_FALSE(plot.Ocupado());
    }
}

TEST(clPlot, AreaImprimiblePuntoYUmbral) {
    ImpresoraGrabadora imp;
    imp.punto = 0.0423;
    clPlot plot(&imp);
    ASSERT_TRUE(plot.Inicio(1, 1, 1, 1, 0, 0));
    EXPECT_DOUBLE_EQ(plot.XMin(), 0);
    EXPECT_DOUBLE_EQ(plot.YMin(), 0);
    // 200 - 0.0423: the recorder's default width less one dot; likewise 287 - 0.0423 for the
    // height.
    EXPECT_NEAR(plot.XMax(), 199.9577, 1e-9);
    EXPECT_NEAR(plot.YMax(), 286.9577, 1e-9);
    EXPECT_DOUBLE_EQ(plot.DesplazamientoPapel(), 0.0423);
    EXPECT_DOUBLE_EQ(plot.UmbralTrazo(), 0.0423);
    imp.punto = 0.01;
    ASSERT_TRUE(plot.Inicio(2, 1, 1, 1, 0, 0));
    // With a 0.01 mm dot the threshold is 0.025, so it is not always equal to the dot.
    EXPECT_DOUBLE_EQ(plot.UmbralTrazo(), 0.025);
    // In orientation 2 the 287 mm side runs along x: 287 - 0.01.
    EXPECT_NEAR(plot.XMax(), 286.99, 1e-9);  // landscape
}

TEST(clPlot, InicioFallaCuandoLaImpresoraNoPuedeEmpezar) {
    {
        clPlot plot(nullptr);
        // A null printer makes Inicio fail and leaves the pen neither started nor busy.
        EXPECT_FALSE(plot.Inicio(1, 1, 1, 1, 0, 0));
        EXPECT_FALSE(plot.Iniciado());
        EXPECT_FALSE(plot.Ocupado());
    }
    struct Caso {
        double ancho, alto;
        bool preparada;
        std::int32_t salida;
        bool esperado;
    };
    // A zero or NaN size always fails. A printer that is not ready fails only for output 1; output
    // 2 does not need it.
    const Caso casos[] = {
        {0, 0, true, 1, false},           {200, 0, true, 2, false},      {std::nan(""), 287, true, 1, false},
        {200, 287, false, 1, false},      {200, 287, false, 2, true},    {200, 287, true, 1, true},
    };
    for (const Caso& c : casos) {
        ImpresoraGrabadora imp;
        imp.ancho = c.ancho, imp.alto = c.alto, imp.preparada = c.preparada;
        clPlot plot(&imp);
        EXPECT_EQ(plot.Inicio(1, c.salida, 1, 1, 0, 0), c.esperado) << c.ancho << " " << c.preparada;
        EXPECT_EQ(plot.Iniciado(), c.esperado);
        // Drawing after a failed start must record nothing, which the check below confirms.
        plot.Mover(1, 1);
        plot.Trazar(10, 10);
        if (!c.esperado) {
            EXPECT_TRUE(imp.ops.empty());
        }
    }
}

TEST(clPlot, SinDocumentoNoAdmiteEscriturasNiDibuja) {
    ImpresoraGrabadora imp;
    clPlot plot(&imp);
    // Before Inicio every setter is ignored, so the getters below still return their unset values
    // (colour 0, width -1, origin 0).
    plot.FijaColor(0x123456);
    plot.FijaGrosorLinea(0.5);
    plot.FijaOrigX(10);
    plot.Mover(1, 1);
    plot.Trazar(5, 5);
    plot.Rectangulo(1, 1, 5, 5, 0, true);
    plot.Texto("x", 5, 5);
    EXPECT_EQ(plot.Color(), 0);
    EXPECT_DOUBLE_EQ(plot.GrosorLinea(), -1.0);
    EXPECT_DOUBLE_EQ(plot.OrigX(), 0);
    EXPECT_TRUE(imp.ops.empty());
    // Starting the document replaces those values with its defaults.
    ASSERT_TRUE(plot.Inicio(1, 1, 1, 1, 0, 0));
    // The document defaults.
    EXPECT_EQ(plot.Color(), 0);
    EXPECT_DOUBLE_EQ(plot.GrosorLinea(), 0.1);
    EXPECT_EQ(plot.TipoSimbolo(), 1);
    EXPECT_EQ(plot.ColorTrama(), 0xD0D0D0);
    EXPECT_DOUBLE_EQ(plot.AltoTexto(), 2.0);
    EXPECT_DOUBLE_EQ(plot.TamañoSimbolo(), 4.0);
}

TEST(clPlot, OrigenDelPapelEnLaImpresora) {
    Papel p(1, 1.0, 10.0);
    // Paper x = 0 lies 10 mm right of the printable area's left edge; paper
    // y = 0 one dot above its bottom edge plus the origin.
    EXPECT_DOUBLE_EQ(p.plot.ImpresoraX(0), 10);
    // The y mapping adds one unscaled dot after the origin.
    EXPECT_DOUBLE_EQ(p.plot.ImpresoraY(0), 10 + 0.0423);
    p.plot.FijaOrigX(-2000);
    // -2000 is clamped to -1000, and paper x = 5 then maps to -1000 + 5 = -995.
    EXPECT_DOUBLE_EQ(p.plot.OrigX(), -1000);
    EXPECT_DOUBLE_EQ(p.plot.ImpresoraX(5), -995);
    Papel q(1, 2.0, 0.0);
    // The scale multiplies the origin-shifted paper coordinate: 2 * (0 + 5) = 10, and for y 10 +
    // 0.0423.
    EXPECT_DOUBLE_EQ(q.plot.ImpresoraX(5), 10);
    EXPECT_DOUBLE_EQ(q.plot.ImpresoraY(5), 10 + 0.0423);
}

TEST(clPlot, TrazarRecortaAlAreaImprimible) {
    Papel p;
    auto& imp = p.imp;
    // To the current point: nothing.
    p.plot.Mover(10, 10);
    p.plot.Trazar(10, 10);
    // A stroke that ends where it starts produces no line.
    EXPECT_TRUE(imp.De(OpImpresora::Linea).empty());
    // From outside in: starts on the edge.
    p.plot.Mover(-10, 50);
    p.plot.Trazar(10, 50);
    auto l = imp.De(OpImpresora::Linea);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_NEAR(l[0].x1, 0, 1e-9);
    EXPECT_NEAR(l[0].x2, 10, 1e-9);
    // The current point is the unclipped end, not where the drawn piece stopped.
    EXPECT_DOUBLE_EQ(p.plot.XActual(), 10);
    // Both ends outside: only the inner piece.
    imp.ops.clear();
    p.plot.Mover(-10, 100);
    p.plot.Trazar(300, 100);
    l = imp.De(OpImpresora::Linea);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_NEAR(l[0].x1, 0, 1e-9);
    EXPECT_NEAR(l[0].x2, p.plot.XMax(), 1e-9);
    // Even with both ends clipped away, the pen still moves to x = 300.
    EXPECT_DOUBLE_EQ(p.plot.XActual(), 300);
    // Shorter than a dot on both axes: dropped.
    imp.ops.clear();
    p.plot.Mover(20, 20);
    // A 0.03 mm move on both axes is below the 0.0423 mm threshold.
    p.plot.Trazar(20.03, 20.03);
    EXPECT_TRUE(imp.De(OpImpresora::Linea).empty());
    // The 0.05 mm step along x passes the threshold, so one line is drawn.
    p.plot.Trazar(20.05, 20.03);
    EXPECT_EQ(imp.De(OpImpresora::Linea).size(), 1u);
}

TEST(clPlot, SalidaSinImpresoraSigueLaLogicaSinImprimir) {
    // Output 2 draws nothing, yet the current point and the rectangle's return to its corner still
    // follow the same rules.
    Papel p(2);
    p.plot.Mover(10, 10);
    p.plot.Trazar(50, 50);
    p.plot.Rectangulo(10, 10, 20, 20, 0, true);
    EXPECT_TRUE(p.imp.ops.empty());
    EXPECT_DOUBLE_EQ(p.plot.XActual(), 10);
    SistemaDePrueba s;
    p.plot.FinalDocumento();
    EXPECT_EQ(p.imp.documentosEnviados, 0);
    // With no printer output, ending the document neither sends it nor waits.
    EXPECT_EQ(s->esperas, 0);
    EXPECT_TRUE(p.plot.Iniciado());
}

TEST(clPlot, RectanguloConSeparacion) {
    struct Caso {
        double ancho, alto, sep;
        std::size_t cajas;
    };
    // With a 2 mm gap, a 10 by 4 box gives an outer transparent frame and a solid inner box. A 2.5
    // mm or 0.05 mm gap gives a single box. A width of 0.9 or a height of 0.5 gives nothing.
    const Caso casos[] = {{10, 4, 2, 2}, {10, 4, 2.5, 1}, {10, 4, 0.05, 1}, {0.9, 4, 0, 0}, {10, 0.5, 0, 0}};
    for (const Caso& c : casos) {
        Papel p;
        p.plot.FijaTipoLinea(1);
        p.plot.Rectangulo(30, 40, c.ancho, c.alto, c.sep, true);
        const auto cajas = p.imp.De(OpImpresora::Caja);
        ASSERT_EQ(cajas.size(), c.cajas) << c.ancho << " " << c.sep;
        // After Rectangulo the pen sits on the rectangle's given corner, whatever it drew.
        EXPECT_DOUBLE_EQ(p.plot.XActual(), 30);
        EXPECT_DOUBLE_EQ(p.plot.YActual(), 40);
        EXPECT_EQ(p.plot.TipoLinea(), 1);
        if (c.cajas == 2) {
            EXPECT_EQ(cajas[0].relleno, erTransparente);
            EXPECT_NEAR(cajas[0].x1, 28, 1e-9);
            // The outer frame grows by the gap on each side: 30 - 2 = 28 and 30 + 10 + 2 = 42.
            EXPECT_NEAR(cajas[0].x2, 42, 1e-9);
            EXPECT_EQ(cajas[1].relleno, erSolido);
            // The inner box is filled in the default hatch colour.
            EXPECT_EQ(cajas[1].colorRelleno, 0xD0D0D0);
        }
    }
}

TEST(clPlot, TramasDeRectangulosRellenos) {
    struct Caso {
        std::int32_t trama;
        int estilo;
    };
    // Hatch types 0 and 1 both fill solid; types 2 to 7 map to the six printer pattern styles.
    const Caso casos[] = {{0, erSolido},     {2, erHorizontal},         {3, erVertical},
                          {4, erDiagonalDescendente}, {5, erDiagonalAscendente}, {6, erCruz},
                          {7, erCruzDiagonal}, {1, erSolido}};
    for (const Caso& c : casos) {
        Papel p;
        p.plot.FijaTipoTrama(c.trama);
        p.plot.Rectangulo(30, 40, 10, 10, 0, true);
        const auto cajas = p.imp.De(OpImpresora::Caja);
        ASSERT_EQ(cajas.size(), 1u);
        EXPECT_EQ(cajas[0].relleno, c.estilo) << c.trama;
    }
}

TEST(clPlot, BordeMetidoMedioGrosor) {
    Papel p;
    p.plot.FijaGrosorLinea(0.5);
    p.plot.DibujaBorde();
    const auto l = p.imp.De(OpImpresora::Linea);
    ASSERT_EQ(l.size(), 4u);
    const double d = 0.0423;
    // Each border line is inset by half its width, 0.5 / 2 = 0.25 mm, so the whole stroke lands
    // inside the printable area; y also carries the one-dot offset.
    EXPECT_NEAR(l[0].x1, 0.25, 1e-9);
    EXPECT_NEAR(l[0].y1, 0.25 + d, 1e-9);
    EXPECT_NEAR(l[0].x2, p.plot.XMax() - 0.25, 1e-9);
    EXPECT_NEAR(l[1].y2, p.plot.YMax() - 0.25 + d, 1e-9);
    // 0.5 / 0.0423 = 11.82, rounded to 12 dots.
    EXPECT_EQ(l[0].grosor, 12);  // 0.5 mm in 0.0423 mm dots
    // The pen is left at the paper origin.
    EXPECT_DOUBLE_EQ(p.plot.XActual(), 0);
}

TEST(clPlot, FinalDocumentoEnviaYEmpiezaOtro) {
    SistemaDePrueba s;
    // Scale 0.5 and origin 20 must survive each new document that FinalDocumento starts.
    Papel p(1, 0.5, 20);
    p.plot.FijaColor(0xFF);
    p.plot.Mover(1, 1);
    p.plot.Trazar(5, 5);
    for (int i = 1; i <= 2; ++i) {
        p.plot.FinalDocumento();
        EXPECT_EQ(p.imp.documentosEnviados, i);
        EXPECT_EQ(s->esperas, i);  // the pause after sending, through the system's wait
        // Each send adds a 1.5 second wait, so the total after i sends is 1.5 * i.
        EXPECT_NEAR(s->esperado, 1.5 * i, 1e-9);
        EXPECT_TRUE(p.plot.Iniciado());
        EXPECT_FALSE(p.plot.Ocupado());
        EXPECT_DOUBLE_EQ(p.plot.CoefErrX(), 0.5);
        EXPECT_DOUBLE_EQ(p.plot.OrigX(), 20);
        // The colour set earlier goes back to the default 0 in the new document.
        EXPECT_EQ(p.plot.Color(), 0);
        p.plot.Mover(1, 1);
        p.plot.Trazar(5, 5);
    }
    p.plot.NuevaPagina();
    EXPECT_EQ(p.imp.paginasNuevas, 1);
    p.plot.AnularDocumento();
    EXPECT_EQ(p.imp.anulados, 1);
    // Cancelling the document leaves the pen started.
    EXPECT_TRUE(p.plot.Iniciado());
}

TEST(clPlot, FuenteDelDocumento) {
    struct Caso {
        std::string deImpresora;
        std::vector<std::string> disponibles;
        std::int16_t numero;
        std::string nombre;
    };
    // The printer's own font is kept when it is available. Otherwise Arial (8) is used, or failing
    // that Courier New (30). A match ignores case and takes the available spelling. With no fonts
    // at all, number 0 and the stroke font are used.
    const Caso casos[] = {
        {"Courier New", {"Arial", "Courier New"}, 30, "Courier New"},
        {"Fuente rara", {"Arial", "Courier New"}, 8, "Arial"},
        {"Fuente rara", {"Courier New"}, 30, "Courier New"},
        {"times new roman", {"Times New Roman"}, 124, "Times New Roman"},
        {"Fuente rara", {}, 0, NombreFuenteTrazos},
    };
    for (const Caso& c : casos) {
        FuentesDePrueba fuentes(c.disponibles);
        ImpresoraGrabadora imp;
        imp.fuente.nombre = c.deImpresora;
        clPlot plot(&imp);
        ASSERT_TRUE(plot.Inicio(1, 1, 1, 1, 0, 0));
        EXPECT_EQ(plot.FuenteDocumento(), c.numero) << c.deImpresora;
        EXPECT_EQ(plot.NombreFuenteDocumento(), c.nombre);
        EXPECT_EQ(plot.FuenteTextoNumero(), c.numero);
        EXPECT_EQ(plot.FuenteTexto(), c.nombre);
        // With number 0 the printer's font is not checked, since the stroke font is not a printer
        // font.
        if (c.numero != 0) {
            EXPECT_EQ(imp.fuente.nombre, c.nombre);
        }
    }
}

TEST(clPlot, AngulosEnGrados) {
    Papel p;
    p.plot.FijaAnguloSimbolo(-90);
    // Negative angles wrap into 0 to 360, so -90 reads back as 270.
    EXPECT_NEAR(p.plot.AnguloSimbolo(), 270, 1e-9);
    p.plot.FijaAnguloTexto(1);
    EXPECT_NEAR(p.plot.AnguloTexto(), 1, 1e-9);
    p.plot.FijaAnguloTexto(0.2);  // 0.0035 rad: stored as 0
    EXPECT_DOUBLE_EQ(p.plot.AnguloTexto(), 0);
    p.plot.FijaAnguloTexto(-0.2);
    // -0.2 degrees also stores as 0 rather than wrapping to 359.8.
    EXPECT_DOUBLE_EQ(p.plot.AnguloTexto(), 0);
}

TEST(clPlot, RellenoSolidoConBordeEnColorDeTrama) {
    Papel p;
    p.plot.FijaColor(0x0000FF);
    p.plot.FijaGrosorLinea(1.0);
    // Hatch 6 is set, yet the fill below is still solid rows of strokes.
    p.plot.FijaTipoTrama(6);
    p.plot.FijaColorTrama(0x00FF00);
    std::vector<PuntoXY> abierto = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
    p.plot.RellenarPoligono(4, abierto, false);
    // An open list gets its first point appended, so the caller's vector grows from 4 to 5.
    ASSERT_EQ(abierto.size(), 5u);
    EXPECT_DOUBLE_EQ(abierto[4].X, 10);
    EXPECT_DOUBLE_EQ(abierto[4].Y, 10);
    int filas = 0;
    for (const auto& o : p.imp.De(OpImpresora::Linea)) {
        // Every stroke, the outline included, in the fill colour, 0.24 mm wide.
        EXPECT_EQ(o.color, 0x00FF00);
        // 0.24 / 0.0423 = 5.67, rounded to 6 dots.
        EXPECT_EQ(o.grosor, 6);
        if (o.y1 == o.y2 && o.y1 > 10.1 && o.y1 < 19.9) {
            ++filas;
            EXPECT_NEAR(o.x1, 10, 1e-9);
            EXPECT_NEAR(o.x2, 20, 1e-9);
        }
    }
    // Rows strictly inside the square, between 10.1 and 19.9, come about one per 0.2 mm: 9.8 / 0.2
    // = 49.
    EXPECT_NEAR(filas, 49, 1);
    EXPECT_EQ(p.plot.TipoTrama(), 6);
    EXPECT_EQ(p.plot.Color(), 0x0000FF);
    EXPECT_DOUBLE_EQ(p.plot.GrosorLinea(), 1.0);
    // Fill attributes are restored afterwards, and the pen rests on the first vertex.
    EXPECT_DOUBLE_EQ(p.plot.XActual(), 10);

    // The same polygon given closed fills the same; with the outline asked
    // for, it is stroked with the pen's own attributes.
    Papel q;
    q.plot.FijaColor(0x0000FF);
    q.plot.FijaGrosorLinea(1.0);
    q.plot.FijaColorTrama(0x00FF00);
    std::vector<PuntoXY> cerrado = {{10, 10}, {20, 10}, {20, 20}, {10, 20}, {10, 10}};
    q.plot.RellenarPoligono(5, cerrado, true);
    // A list that is already closed is not extended.
    EXPECT_EQ(cerrado.size(), 5u);
    const auto lq = q.imp.De(OpImpresora::Linea);
    ASSERT_GE(lq.size(), 4u);
    for (std::size_t i = lq.size() - 4; i < lq.size(); ++i) {
        EXPECT_EQ(lq[i].color, 0x0000FF);
        // 1.0 / 0.0423 = 23.64, rounded to 24 dots.
        EXPECT_EQ(lq[i].grosor, 24);
    }
    // The counts match, so asking for the outline changes the colour and width of the last four
    // strokes instead of adding strokes.
    EXPECT_EQ(lq.size(), p.imp.De(OpImpresora::Linea).size());
}

TEST(clPlot, RellenoSinNadaQueDibujar) {
    Papel p;
    std::vector<PuntoXY> dos = {{10, 10}, {20, 10}};
    p.plot.Mover(5, 5);
    // Two points, a polygon wholly outside the area, a NaN vertex, or a count larger than the list
    // all draw nothing.
    p.plot.RellenarPoligono(2, dos, true);
    std::vector<PuntoXY> fuera = {{-50, 10}, {-20, 10}, {-20, 20}};
    p.plot.RellenarPoligono(3, fuera, true);
    std::vector<PuntoXY> nan = {{10, 10}, {std::nan(""), 10}, {20, 20}};
    p.plot.RellenarPoligono(3, nan, true);
    std::vector<PuntoXY> corto = {{10, 10}, {20, 10}, {20, 20}};
    p.plot.RellenarPoligono(7, corto, true);
    EXPECT_TRUE(p.imp.ops.empty());
    EXPECT_EQ(fuera.size(), 3u);
    // None of those calls moves the pen, and the outside list is not closed.
    EXPECT_DOUBLE_EQ(p.plot.XActual(), 5);
}

TEST(clPlot, RellenoEnteroEnLaImpresoraQueLoAdmite) {
    // Scale corrections and an origin, so that the ring and its box arrive
    // in printer millimetres.
    struct Caso {
        bool borde;
        double coef, orig;
    };
    for (const Caso c : {Caso{false, 1.0, 0.0}, Caso{true, 1.0, 0.0}, Caso{false, 1.25, 3.0}}) {
        SCOPED_TRACE(testing::Message() << "borde " << c.borde << " coef " << c.coef);
        Papel p(1, c.coef, c.orig);
        // With poligonos set, the recorder accepts a whole polygon in one operation instead of
        // fill strokes.
        p.imp.poligonos = true;
        p.plot.FijaColor(0x0000FF);
        p.plot.FijaGrosorLinea(1.0);
        p.plot.FijaTipoLinea(2);
        p.plot.FijaTipoTrama(6);  // a hatch pattern: paper fills stay solid
        p.plot.FijaColorTrama(0x00FF00);
        std::vector<PuntoXY> abierto = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
        p.plot.RellenarPoligono(4, abierto, c.borde);
        ASSERT_EQ(abierto.size(), 5u);  // closed in the caller's list as before

        const auto polis = p.imp.De(OpImpresora::Poligono);
        ASSERT_EQ(polis.size(), 1u);
        const OpImpresora& o = polis[0];
        ASSERT_EQ(o.anillo.size(), 5u);
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_NEAR(o.anillo[i].x, p.plot.ImpresoraX(abierto[i].X), 1e-9);
            EXPECT_NEAR(o.anillo[i].y, p.plot.ImpresoraY(abierto[i].Y), 1e-9);
        }
        // Worked value: x = 20 maps to coef * (orig + 20), which is 28.75 for 1.25 and 3.
        EXPECT_NEAR(o.anillo[2].x, c.coef * (c.orig + 20), 1e-9);
        // Filled solid and stroked as the strokes would be: fill colour, 0.24 mm.
        EXPECT_EQ(o.relleno, erSolido);
        EXPECT_EQ(o.colorRelleno, 0x00FF00);
        EXPECT_EQ(o.color, 0x00FF00);
        // The fill outline width scales with coef: 0.24 * 1.25 / 0.0423 = 7.09, rounded to 7,
        // against 6 at coef 1.
        EXPECT_EQ(o.grosor, static_cast<int>(std::nearbyint(0.24 * c.coef / 0.0423)));
        // Cut to the printable area.
        EXPECT_NEAR(o.x1, p.plot.ImpresoraX(p.plot.XMin()), 1e-9);
        EXPECT_NEAR(o.y1, p.plot.ImpresoraY(p.plot.YMin()), 1e-9);
        EXPECT_NEAR(o.x2, p.plot.ImpresoraX(p.plot.XMax()), 1e-9);
        EXPECT_NEAR(o.y2, p.plot.ImpresoraY(p.plot.YMax()), 1e-9);

        // No fill strokes; the outline only when asked for, in the pen's own
        // colour and width.
        const auto lineas = p.imp.De(OpImpresora::Linea);
        if (!c.borde) {
            EXPECT_TRUE(lineas.empty());
        } else {
            ASSERT_FALSE(lineas.empty());
            for (const auto& l : lineas) {
                EXPECT_EQ(l.color, 0x0000FF);
                // The pen outline is 24 dots for every coef, unlike the fill outline above.
                EXPECT_EQ(l.grosor, static_cast<int>(std::nearbyint(1.0 / 0.0423)));
            }
        }
        // The printer's fill style is set back to transparent after the polygon.
        EXPECT_EQ(p.imp.relleno, erTransparente);
        EXPECT_EQ(p.plot.TipoTrama(), 6);
        EXPECT_EQ(p.plot.TipoLinea(), 2);
        EXPECT_EQ(p.plot.Color(), 0x0000FF);
        EXPECT_DOUBLE_EQ(p.plot.GrosorLinea(), 1.0);
        EXPECT_DOUBLE_EQ(p.plot.XActual(), 10);
        EXPECT_DOUBLE_EQ(p.plot.YActual(), 10);
    }
}

TEST(clPlot, RellenoSinSalidaNoLlegaALaImpresora) {
    Papel p(2);
    p.imp.poligonos = true;
    std::vector<PuntoXY> cuadro = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
    p.plot.RellenarPoligono(4, cuadro, true);
    // Output 2 keeps the polygon away from the printer, even one that accepts polygons, yet the
    // pen still ends on the first vertex.
    EXPECT_TRUE(p.imp.ops.empty());
    EXPECT_DOUBLE_EQ(p.plot.XActual(), 10);
}
