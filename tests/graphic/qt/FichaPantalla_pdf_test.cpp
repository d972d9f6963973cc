// The screen sheet printed into a PDF page and read back with poppler: one
// landscape page, the frame from (3, 2) round the window, the family mark in
// red at the foot and the drawing inside the window.
#include <gtest/gtest.h>

#include "graphic/EdicionZorvi.h"
#include "graphic/FichaPantalla.h"
#include "tests/graphic/zorvi_prueba.h"
#include "tests/support/PaginaPdf.h"
#include "tests/support/PlotEnPdf.h"

namespace {

TEST(FichaPantallaPdf, HojaEnmarcadaConLaMarcaYElDibujo) {
    PlotEnPdf salida(210, 297, 5);  // A4, turned by the sheet
    salida.plot.PonerTitulo("Selvatro");
    zorvi_prueba::Ventana w;
    EdicionZorvi ed{w.v};
    w.v.FijaEjecutores(&ed);
    w.v.clP = &salida.plot;
    w.v.ReDibuja();
    // A line across the whole view through its centre.
    const double yc = (w.v.Graf.YMin() + w.v.Graf.YMax()) / 2;
    // Its code is active on the printer (the sheet plots those codes only).
    RegCodigo c;
    c.Nombre = "LP";
    c.Tipo = 201;
    c.Banderas = 0x3000;
    c.ColorP = c.ColorI = 0x0000FF;
    w.doc.dat.AñadeCodigo(c);
    cldGElto e;
    e.Codigo("LP");
    e.Tipo(201);
    e.AñadePunto(-1000, yc, 0);
    e.AñadePunto(1000, yc, 0);
    w.doc.dat.AñadeElto(e);
    w.v.ReDibuja();
    w.guion->EsperaEntrada("¿ Escala de dibujo ?", "500");
    w.v.Imprimir();
    ASSERT_TRUE(w.guion->Agotado());
    ASSERT_EQ(pdf::Paginas(salida.Ruta()), 1);
    const pdf::Pagina p(salida.Ruta(), 1, 300);
    ASSERT_TRUE(p.Valida());
    EXPECT_NEAR(p.AnchoMm(), 297, 1);
    EXPECT_NEAR(p.AltoMm(), 210, 1);
    const MedidasFicha m = CalculaMedidasFicha(2, w.v.ScaleWidth(), w.v.ScaleHeight(), salida.plot.XMax(),
                                               salida.plot.YMax(), w.v.Graf.XMax() - w.v.Graf.XMin());
    // Page millimetres of a pen point.
    auto X = [&](double x) { return 5 + salida.plot.ImpresoraX(x); };
    auto Y = [&](double y) { return 5 + salida.plot.ImpresoraY(y); };
    auto hay = [&](double x1, double y1, double x2, double y2, auto&& es) {
        for (double x = x1; x <= x2; x += 0.05)
            for (double y = y1; y <= y2; y += 0.05)
                if (es(p.Color(x, y))) return true;
        return false;
    };
    auto oscuro = [](const QColor& c) { return c.alpha() && c.red() < 100 && c.green() < 100 && c.blue() < 100; };
    auto rojo = [](const QColor& c) { return c.red() > 150 && c.green() < 120 && c.blue() < 120; };
    const double arriba = m.OY + m.H + 8, derecha = m.OX + m.W + 5;
    // The four sides of the frame.
    EXPECT_TRUE(hay(X(3) - 0.2, Y(60), X(3) + 0.2, Y(60) + 0.1, oscuro));
    EXPECT_TRUE(hay(X(derecha) - 0.2, Y(60), X(derecha) + 0.2, Y(60) + 0.1, oscuro));
    EXPECT_TRUE(hay(X(100), Y(2) - 0.2, X(100) + 0.1, Y(2) + 0.2, oscuro));
    EXPECT_TRUE(hay(X(100), Y(arriba) - 0.2, X(100) + 0.1, Y(arriba) + 0.2, oscuro));
    // Outside the frame the page is blank.
    EXPECT_TRUE(p.Blanco(X(1), Y(60)));
    // The family mark in red at the foot.
    EXPECT_TRUE(hay(X(m.OX + m.W - 6), Y(2.6), X(m.OX + m.W + 10), Y(4.6), rojo));
    // The line (its code prints red) across the middle of the window.
    EXPECT_TRUE(hay(X(m.OX + m.W / 2), Y(m.OY + m.H / 2 - 1), X(m.OX + m.W / 2) + 0.1, Y(m.OY + m.H / 2 + 1), rojo));
}

}  // namespace
