// The plot's element passes and the image adjustment, recorded by a printer
// double: colour modes, the plot selection with the coincident rescue, the
// turn fields the plot decides, and the inverse adjustment kept in step.
#include <gtest/gtest.h>

#include "core/plumas/clPlot.h"
#include "tests/support/CarpetaImagenesPrueba.h"
#include "tests/support/DocumentoPrueba.h"
#include "tests/support/PantallaPrueba.h"
#include "tests/support/ImpresoraGrabadora.h"


namespace {

struct Plano {
    SistemaDePrueba sistema;
    FuentesDePrueba fuentes;
    ImpresoraGrabadora imp;
    clPlot plot{&imp};
    DocumentoPrueba d{DocumentoPrueba::EnMemoria{1000}};
    BloqueParametrosGraf par;
    Plano() {
        sistema->carpetaPrograma = QUIMBREL_BIN;
        imp.ancho = 300;
        imp.alto = 400;
        EXPECT_TRUE(plot.Inicio(1, 1, 1, 1, 0, 0));
        par.Banderas = BloqueParametrosGraf::HojaRectangulo;
        par.RecEscala = 1000;
        par.RecXOrigen = 1000;
        par.RecYOrigen = 2000;
        par.RecAncho = 20;
        par.RecAlto = 10;
        par.XOrigen = par.YOrigen = 50;
        par.CoefText = par.CoefSimb = par.CoefLin = par.CoefGrosor = 1;
        par.ModoColor = 1;
        // A line whose code shows on the printer in red, blue on the screen.
        RegCodigo a = CodigoColor("A", 201, 0xFF0000, 0x2000);
        a.ColorI = 0x0000FF;
        d.Codigo(a);
        // A line whose own code is not active on the printer, green.
        d.Codigo(CodigoColor("B", 201, 0x00FF00, 0x1000));
        d.AlmacenaLinea("A", {{1050, 2050}, {1150, 2050}});
        d.AlmacenaLinea("B", {{1050, 2070}, {1150, 2070}});
    }
    // Colours of the printer lines drawn before the white margin.
    std::set<std::int32_t> Colores() {
        imp.ops.clear();
        d.doc.TrazaGrafico(plot, par);
        std::set<std::int32_t> c;
        for (const auto& o : imp.ops) {
            if (o.tipo != OpImpresora::Linea) continue;
            if (o.color == 0xFFFFFF) break;  // the margin begins
            c.insert(o.color);
        }
        return c;
    }
};

using S = std::set<std::int32_t>;

}  // namespace

TEST(DibujoTrazado, ModoDeColorYSeleccion) {
    Plano p;
    struct Caso {
        std::int16_t modoColor, seleccion;
        S colores;
    };
    const Caso casos[] = {{1, 0, {0xFF0000, 0x00FF00}},  // screen colours, all codes
                          {2, 0, {0x0000FF, 0x00FF00}},  // printer colours
                          {0, 0, {0}},                   // black
                          {1, 4096, {0xFF0000, 0x00FF00}},  // 0x1000 is not tested by the plot
                          {1, 8192, {0xFF0000}}};
    for (const Caso& c : casos) {
        p.par.ModoColor = c.modoColor;
        p.par.Seleccion = c.seleccion;
        EXPECT_EQ(p.Colores(), c.colores) << c.modoColor << " " << c.seleccion;
    }
    // The line of B is plotted in its own colour when a coincident code is
    // active on the printer.
    AccesoDocumento::Registro(p.d.doc, 1).Entero1 = AccesoDocumento::Registro(p.d.doc, 0).CodigoUsado;
    p.par.Seleccion = 8192;
    EXPECT_EQ(p.Colores(), (S{0xFF0000, 0x00FF00}));
}

TEST(DibujoTrazado, ImagenDeFondoSinAjusteYCamposDeGiro) {
    Plano p;
    p.par.Fondo = -1;
    p.par.TraRotarTextos = -1;
    p.d.doc.TrazaGrafico(p.plot, p.par);
    // No image adjustment: no picture, the rest of the plot drawn.
    EXPECT_TRUE(p.imp.De(OpImpresora::Imagen).empty());
    EXPECT_FALSE(p.imp.De(OpImpresora::Linea).empty());
    EXPECT_EQ(p.par.TraRotarTextos, 0);
    EXPECT_EQ(p.par.TraLadoInferior, 0);
}

TEST(DibujoTrazado, AjusteInversoSeRehaceAlCambiarElAjuste) {
    DocumentoPrueba d{DocumentoPrueba::EnMemoria{}};
    CabeceraGraf& c = AccesoDocumento::Cabecera(d.doc);
    double x = 1050, y = 2050;
    EXPECT_FALSE(d.doc.TerrenoAImagen(x, y));  // no image adjustment
    EXPECT_EQ(x, 1050);
    c.TipoGeorreferencia = 1;
    c.Indicadores |= 1;
    c.NumPuntosAjuste[0] = 4;
    const double terreno[4][2] = {{1000, 2000}, {1100, 2000}, {1100, 2100}, {1000, 2100}};
    const auto imagen = [&](double lado) {
        const double p[4][2] = {{0, 0}, {lado, 0}, {lado, lado}, {0, lado}};
        for (int i = 0; i < 4; ++i) {
            c.PuntoAjusteX[i][0] = terreno[i][0];
            c.PuntoAjusteY[i][0] = terreno[i][1];
            c.PuntoAjusteA[i][0] = static_cast<float>(p[i][0]);
            c.PuntoAjusteB[i][0] = static_cast<float>(p[i][1]);
        }
    };
    imagen(100);
    ASSERT_TRUE(d.doc.TerrenoAImagen(x, y));
    EXPECT_NEAR(x, 50, 1e-6);
    EXPECT_NEAR(y, 50, 1e-6);
    // A new adjustment in the same session: the inverse follows it.
    imagen(200);
    x = 1050, y = 2050;
    ASSERT_TRUE(d.doc.TerrenoAImagen(x, y));
    EXPECT_NEAR(x, 100, 1e-6);
    EXPECT_NEAR(y, 100, 1e-6);
    // The direct adjustment from its coefficients.
    c.DatosAjuste[0][0] = 2;  // a
    c.DatosAjuste[3][0] = 2;  // d
    c.DatosAjuste[4][0] = 10; // x0
    c.DatosAjuste[5][0] = 20; // y0
    c.ValorAjuste1[0] = 1000;
    c.ValorAjuste2[0] = 2000;
    x = 15, y = 25;
    ASSERT_TRUE(d.doc.ImagenATerreno(x, y));
    EXPECT_DOUBLE_EQ(x, 1010);
    EXPECT_DOUBLE_EQ(y, 2010);
    c.TipoGeorreferencia = 2;
    EXPECT_FALSE(d.doc.ImagenATerreno(x, y));
}

TEST(DibujoTrazado, TrapecioConRotulosEnSusLados) {
    Plano p;
    p.par.Banderas = BloqueParametrosGraf::HojaRectangulo | BloqueParametrosGraf::HojaTrapezoide;
    p.par.EsTrapezoide = -1;
    p.par.TraEscala = 1000;
    p.par.TraXii = 1000, p.par.TraYii = 2000;
    p.par.TraXsi = 1010, p.par.TraYsi = 2100;
    p.par.TraXsd = 1190, p.par.TraYsd = 2110;
    p.par.TraXid = 1200, p.par.TraYid = 2005;
    p.par.Eje = -1;
    p.par.GrosorEje = 0.2f;
    p.par.DistDiv = 50;
    p.d.doc.TrazaGrafico(p.plot, p.par);
    std::set<std::string> textos;
    for (const auto& o : p.imp.De(OpImpresora::Texto)) textos.insert(o.texto);
    // Bottom and left edges, then the top edge's x of P2 and P3 and the right
    // edge's y of P3 and P4.
    for (const char* t : {"1000.00", "1050.00", "2000.00", "2050.00", "1010.00", "1190.00", "2110.00", "2005.00"})
        EXPECT_TRUE(textos.count(t)) << t;
}

TEST(DibujoTrazado, RotulosDeCentroides) {
    struct Caso {
        std::int16_t estilo;
        const char* rotulo;
        bool opcion;
        std::set<std::string> esperados;
    };
    const Caso casos[] = {{1531, "_1234", true, {"1234."}},
                          {1531, "1234", true, {"1234"}},
                          {1330, "0000", true, {"0"}},
                          {1330, "_77", true, {"_77"}},
                          {1415, "_A12", false, {"A12."}},
                          {1415, "_A12", true, {"A12.", "12.50"}}};
    for (const Caso& c : casos) {
        Plano p;
        p.par.ModoColor = 0;
        RegCodigo cod = CodigoColor("CEN", 303, 0, 0x2000);
        cod.Estilo = c.estilo;
        p.d.Codigo(cod);
        cldGElto e;
        e.Tipo(303);
        e.Codigo("CEN");
        e.Centroide(c.estilo);
        e.Rotulo(c.rotulo);
        if (c.estilo == 1531) {
            e.Estilo(22);
            e.RefCat("1234567AB1234C");
        }
        e.X0 = 1100;
        e.Y0 = 2050;
        e.Alto(25);
        e.Ancho(18);
        e.SpCroquis = 12.5;
        p.d.Almacena(e);
        p.d.doc.FijaNivelDetalle(2);
        p.d.doc.FijaOpcionTrazado(c.opcion);
        p.d.doc.TrazaGrafico(p.plot, p.par);
        std::set<std::string> textos;
        for (const auto& o : p.imp.De(OpImpresora::Texto)) textos.insert(o.texto);
        EXPECT_EQ(textos, c.esperados) << c.estilo << " " << c.rotulo;
    }
}

namespace {
struct ImagenPrueba : Imagen {
    int AnchoPixeles() const override { return 100; }
    int AltoPixeles() const override { return 100; }
    std::int32_t AnchoHimetric() const override { return 2646; }
    std::int32_t AltoHimetric() const override { return 2646; }
};
}  // namespace

TEST(DibujoTrazado, ImagenDeFondoConAjuste) {
    Plano p;
    // A picture of 100 x 100 image units over the terrain (1000, 2000) to
    // (1400, 2400): 4 m per unit, image y up.
    CabeceraGraf& c = AccesoDocumento::Cabecera(p.d.doc);
    c.TipoGeorreferencia = 1;
    c.Indicadores |= 1;
    c.ParametroGeo1 = 100;
    c.ParametroGeo2 = 100;
    c.DatosAjuste[0][0] = 4;
    c.DatosAjuste[3][0] = 4;
    c.ValorAjuste1[0] = 1000;
    c.ValorAjuste2[0] = 2000;
    c.NumPuntosAjuste[0] = 4;
    const double pares[4][4] = {{0, 0, 1000, 2000}, {100, 0, 1400, 2000}, {100, 100, 1400, 2400}, {0, 100, 1000, 2400}};
    for (int i = 0; i < 4; ++i) {
        c.PuntoAjusteA[i][0] = static_cast<float>(pares[i][0]);
        c.PuntoAjusteB[i][0] = static_cast<float>(pares[i][1]);
        c.PuntoAjusteX[i][0] = pares[i][2];
        c.PuntoAjusteY[i][0] = pares[i][3];
    }
    p.par.Fondo = -1;
    // Without a picture loaded nothing of the background is painted.
    p.d.doc.TrazaGrafico(p.plot, p.par);
    EXPECT_TRUE(p.imp.De(OpImpresora::Imagen).empty());
    p.imp.ops.clear();
    p.d.doc.FijaImagenFondoTrazado(std::make_shared<ImagenPrueba>());
    p.d.doc.TrazaGrafico(p.plot, p.par);
    const auto imagenes = p.imp.De(OpImpresora::Imagen);
    ASSERT_EQ(imagenes.size(), 1u);
    // The sheet (1000, 2000)-(1200, 2100) is image (0, 0)-(50, 25): the left
    // half of the picture, its lowest quarter.
    EXPECT_NEAR(imagenes[0].fx, 0, 1e-6);
    EXPECT_NEAR(imagenes[0].fw, 0.5, 1e-6);
    EXPECT_NEAR(imagenes[0].fh, 0.25, 1e-6);
    // The picture is painted before the elements.
    EXPECT_EQ(p.imp.ops.front().tipo, OpImpresora::Imagen);
}

// The plot loads the pictures of image elements and the reference image
// only from inside the image folder.
TEST(DibujoTrazado, ImagenesSoloDesdeSuCarpeta) {
    CarpetaImagenesPrueba imagenes;
    std::vector<std::string> nombres = imagenes.Hostiles();
    nombres.push_back("dentro.bmp");
    for (const std::string& nombre : nombres) {
        SCOPED_TRACE(nombre);
        Plano p;
        AccesoDocumento::CarpetaImagenes(p.d.doc, imagenes.Imagenes());
        p.d.Codigo(CodigoColor("IMG", 111, 0, 0x2000));
        cldGElto e;
        CarpetaImagenesPrueba::Elemento(e, nombre, 1100, 2050);
        p.d.Almacena(e);
        CabeceraGraf& c = AccesoDocumento::Cabecera(p.d.doc);
        c.ImagenReferencia = nombre;
        c.ImagenRefActiva = 1;
        p.par.IDRef = -1;
        p.d.doc.TrazaGrafico(p.plot, p.par);
        const std::vector<std::string> esperadas =
            nombre == "dentro.bmp" ? std::vector<std::string>{imagenes.Dentro(), imagenes.Dentro()}
                                   : std::vector<std::string>{};
        EXPECT_EQ(imagenes.pedidas, esperadas);
        imagenes.pedidas.clear();
    }
}
