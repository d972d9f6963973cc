// The document plotted to a PDF file, read back with poppler-utils: the
// sheet outline, grid crosses and labels at their millimetres, the scale
// text and title, elements clipped by the white margin, and the errors.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "core/plumas/clPlot.h"
#include "platform/qt/FuentesImpresoraQt.h"
#include "platform/qt/ImagenQt.h"
#include "platform/qt/ImpresoraQt.h"
#include "tests/core/plumas/qt/PaginasRelleno.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/DocumentoPrueba.h"
#include "tests/support/PantallaPrueba.h"
#include "tests/support/PaginaPdf.h"
#include "tests/support/PlotEnPdf.h"


namespace {

constexpr double Margen = 5;

struct Plano : PlotEnPdf {
    DocumentoPrueba d{DocumentoPrueba::EnMemoria{1000}};
    BloqueParametrosGraf par;
    Plano() : PlotEnPdf(297, 210, Margen) {
        // A sheet of 20 x 10 cm at 1:2500 from (1000, 2000): terrain up to
        // (1500, 2250), on paper from (30, 30) to (230, 130) mm.
        par.Banderas = BloqueParametrosGraf::HojaRectangulo;
        par.RecEscala = 2500;
        par.RecXOrigen = 1000;
        par.RecYOrigen = 2000;
        par.RecAncho = 20;
        par.RecAlto = 10;
        par.XOrigen = 30;
        par.YOrigen = 30;
        par.ModoColor = 1;
        par.CoefText = par.CoefSimb = par.CoefLin = par.CoefGrosor = 1;
        par.Eje = -1;
        par.GrosorEje = 0.3f;
        par.DistDiv = 50;  // 125 m of terrain
        par.Marco = -1;
        par.MinutaStd = 1;
        par.TextoTitulo = "PRUEBA DE PLANO";
        RegCodigo via = CodigoColor("VIA", 201, 0x0000FF, 0x2000);
        via.Grosor = 5;
        d.Codigo(via);
        RegCodigo manzana = CodigoColor("MANZANA", 401, 0x00FF00, 0x2000);
        d.Codigo(manzana);
        d.AlmacenaLinea("VIA", {{900, 2200}, {1600, 2200}});
        d.AlmacenaRecinto("MANZANA", {{1020, 2020}, {1080, 2020}, {1080, 2080}, {1020, 2080}, {1020, 2020}});
    }
    std::string Traza() {
        EXPECT_TRUE(plot.Inicio(1, 1, 1, 1, 0, 0));
        d.doc.TrazaGrafico(plot, par);
        plot.FinalDocumento();
        return Ruta();
    }
};

bool Rojo(const QColor& c) { return c.red() > 200 && c.green() < 90 && c.blue() < 90; }
bool Verde(const QColor& c) { return c.green() > 200 && c.red() < 90 && c.blue() < 90; }

}  // namespace

TEST(DibujoTrazado, HojaRejillaEscalaYTitulo) {
    Plano p;
    const std::string ruta = p.Traza();
    ASSERT_TRUE(std::filesystem::exists(ruta));
    const std::string texto = pdf::Texto(ruta);
    for (const char* t : {"ESCALA 1:2500", "PRUEBA DE PLANO", "1000.00", "1125.00", "1250.00", "1375.00", "1500.00",
                          "2000.00", "2125.00", "2250.00"})
        EXPECT_NE(texto.find(t), std::string::npos) << t << "\n" << texto;
    pdf::Pagina pg(ruta);
    ASSERT_TRUE(pg.Valida());
    auto oscuro = [&](double x, double y) { return pg.Oscuro(Margen + x, Margen + y); };
    auto blanco = [&](double x, double y) { return pg.Blanco(Margen + x, Margen + y); };
    // The cross at (1250, 2125): paper (130, 80), arms 2.5 mm.
    EXPECT_TRUE(oscuro(131.5, 80));
    EXPECT_TRUE(oscuro(130, 78.5));
    EXPECT_TRUE(blanco(131.5, 81.5));
    EXPECT_TRUE(blanco(133.5, 80));
    // The sheet outline.
    EXPECT_TRUE(oscuro(30, 100));
    EXPECT_TRUE(oscuro(230, 60));
    EXPECT_TRUE(oscuro(100, 130));
    // The standard minute frame, 22 mm left of the sheet and 8 mm below.
    EXPECT_TRUE(oscuro(8, 100));
    EXPECT_TRUE(oscuro(100, 22));
    // The road in the screen colour inside the sheet, wiped by the margin outside.
    EXPECT_TRUE(Rojo(pg.Color(Margen + 180, Margen + 110)));
    EXPECT_TRUE(blanco(240, 110));
    EXPECT_TRUE(blanco(25, 110));
    // The enclosure filled in its colour.
    int verdes = 0;
    for (double y = 40; y < 50; y += 0.05) verdes += Verde(pg.Color(Margen + 44, Margen + y));
    EXPECT_GT(verdes, 20);
    // The caption point, inside the frame's lower right corner.
    EXPECT_DOUBLE_EQ(p.par.XPie, 230 + 5 - 11);
    EXPECT_DOUBLE_EQ(p.par.YPie, 30 - 8 + 1);
    EXPECT_EQ(p.par.TraLadoInferior, 0);
}

// The title and the scale text share the line above the sheet. On a sheet
// too narrow for both the title is cut to the room the scale leaves it
// (gone when there is none); the scale text stays at its place and a sheet
// with room prints both as always. Boxes as poppler measures them.
TEST(DibujoTrazado, TituloYEscalaNoSeMontanEnHojaEstrecha) {
    const std::string titulo = "PLANO DE SITUACIÓN DE LA PARCELA";
    struct Caso {
        float ancho;  // of the sheet, centimetres at 1:2500
        bool entero;
    } casos[] = {{20, true}, {9, false}, {5, false}};
    for (const Caso& c : casos) {
        Plano p;
        p.par.RecAncho = c.ancho;
        p.par.TextoTitulo = titulo;
        const std::vector<pdf::PalabraPdf> palabras = pdf::Palabras(p.Traza());
        const pdf::PalabraPdf *escala = nullptr, *valor = nullptr;
        for (const auto& w : palabras) {
            if (w.texto == "ESCALA") escala = &w;
            if (w.texto == "1:2500") valor = &w;
        }
        ASSERT_TRUE(escala && valor) << c.ancho;
        // The title's words: those with letters on the scale's line (the
        // grid's labels are figures).
        std::string leido;
        double x0 = 1e9, x1 = -1e9;
        for (const auto& w : palabras) {
            if (&w == escala || w.y1 < escala->y0 || w.y0 > escala->y1) continue;
            if (w.texto.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos) continue;
            leido += (leido.empty() ? "" : " ") + w.texto;
            x0 = std::min(x0, w.x0);
            x1 = std::max(x1, w.x1);
        }
        const double izquierda = Margen + 30 + 12, derecha = Margen + 30 + 10 * c.ancho - 12;
        EXPECT_NEAR(valor->x1, derecha, 0.6) << c.ancho;
        if (c.entero) {
            EXPECT_EQ(leido, titulo);
            EXPECT_NEAR(x0, izquierda, 0.6);
        } else {
            EXPECT_LT(leido.size(), titulo.size()) << c.ancho;
            EXPECT_TRUE(titulo.starts_with(leido)) << leido;
        }
        if (!leido.empty()) {
            EXPECT_LT(x1, escala->x0) << c.ancho << ": " << leido;
        }
    }
}

// The enclosure reaches the PDF as one even-odd path, filled in its green
// and stroked, in place of its rows of strokes (24 mm high, 0.2 mm apart).
TEST(DibujoTrazado, RecintoEnUnSoloCamino) {
    Plano entero, filas;
    filas.imp.FijaPoligonosEnteros(false);
    const std::string a = relleno::Contenido(entero.Traza()), b = relleno::Contenido(filas.Traza());
    const std::string verde = "0 1 0 scn\n";
    const std::size_t i = a.find(verde);
    ASSERT_NE(i, std::string::npos);
    EXPECT_EQ(a.find(verde, i + 1), std::string::npos);
    EXPECT_LT(a.find("B*", i), a.find("S\n", i));
    EXPECT_EQ(b.find(verde), std::string::npos);
    EXPECT_GT(relleno::CuentaOperador(b, "S") - relleno::CuentaOperador(a, "S"), 100);
}

TEST(DibujoTrazado, ErroresYEspaciadoDeRejilla) {
    struct Caso {
        std::int32_t banderas;
        std::int16_t trapecio;
        double escala;
        std::int32_t error;
    };
    const Caso casos[] = {{8, 0, 2500, 51520}, {0, 0, 2500, 51520}, {4, 0, 0.005, 51521}};
    for (const Caso& c : casos) {
        Plano p;
        p.par.Banderas = c.banderas;
        p.par.EsTrapezoide = c.trapecio;
        p.par.RecEscala = c.escala;
        p.par.XPie = -7;
        ASSERT_TRUE(p.plot.Inicio(1, 1, 1, 1, 0, 0));
        EXPECT_EQ(ErrorDe([&] { p.d.doc.TrazaGrafico(p.plot, p.par); }).numero, c.error) << c.banderas;
        EXPECT_EQ(p.par.XPie, -7);
        p.plot.AnularDocumento();
    }
    // A grid spacing of 0 or one that would need too many lines is left out;
    // the rest of the plot goes on.
    for (float paso : {0.0f, -5.0f, 0.0001f, std::nanf(""), INFINITY}) {
        Plano p;
        p.par.DistDiv = paso;
        const std::string texto = pdf::Texto(p.Traza());
        EXPECT_NE(texto.find("ESCALA 1:2500"), std::string::npos) << paso;
        EXPECT_EQ(texto.find("1125.00"), std::string::npos) << paso;
        EXPECT_DOUBLE_EQ(p.par.XPie, 224);
    }
}

TEST(DibujoTrazado, EdicionDeCodigosSoloPita) {
    Plano p;
    GuionAvisos guion;
    AccesoDocumento::EdicionCodigos(p.d.doc, true);
    ASSERT_TRUE(p.plot.Inicio(1, 1, 1, 1, 0, 0));
    p.d.doc.TrazaGrafico(p.plot, p.par);
    EXPECT_EQ(guion->pitidos, 1);
    EXPECT_EQ(p.par.XPie, 0);
    p.plot.AnularDocumento();
}
