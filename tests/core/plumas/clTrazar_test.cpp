/*
 * Tests clTrazar, which maps ground coordinates inside a four-cornered sheet onto a clPlot page,
 * at a scale and from a paper origin. It can turn the plot so that the sheet's bottom edge lies
 * along paper x. InicioTrazado must succeed first; without it every drawing call records nothing.
 * The Plano fixture starts a plot over a 300 × 400 recording printer with a 0.0423 mm point. The
 * tests cover the validation of that start, the ground-to-paper transform, clipping to the sheet,
 * vertex thinning, text and symbol angles, hatch and solid fills, and georeferenced images.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "core/plumas/clTrazar.h"
#include "tests/support/ImpresoraGrabadora.h"
#include "tests/support/Pruebas.h"

namespace {
const double Pi = std::acos(-1.0);
// As InicioTrazado's last argument it leaves the turn to be worked out from the corners. A finite
// angle in radians is used as given.
constexpr double I = clTrazar::Indefinido;

struct Plano {
    FuentesDePrueba fuentes;
    ImpresoraGrabadora imp;
    clPlot plot{&imp};
    clTrazar t;
    Plano() {
        imp.punto = 0.0423;
        imp.ancho = 300;
        imp.alto = 400;
        EXPECT_TRUE(plot.Inicio(1, 1, 1, 1, 0, 0));
    }
    // An upright sheet 1000 × 2000 .. 1200 × 2150.
    bool Recto(double escala, double px = 20, double py = 15) {
        // Corners go bottom-left, top-left, top-right, bottom-right, with both flags false. At
        // 1:1000 from origin (0, 0), ground x 1000..1200 becomes paper 0..200.
        return t.InicioTrazado(&plot, escala, 1000, 2000, 1000, 2150, 1200, 2150, 1200, 2000, px, py, false, false,
                               I);
    }
    // Printer lines of the paper pen, as paper millimetres.
    std::vector<OpImpresora> Lineas() const {
        auto l = imp.De(OpImpresora::Linea);
        // Printer y carries one extra point (0.0423) over paper millimetres, so it is subtracted
        // from both ends.
        for (auto& o : l) o.y1 -= 0.0423, o.y2 -= 0.0423;
        return l;
    }
};

// Sheet corners turned by angulo about (x0, y0), 100 wide and 100 high.
std::array<double, 8> HojaGirada(double x0, double y0, double angulo) {
    const double c = std::cos(angulo), s = std::sin(angulo);
    // Each corner is (u, v) rotated by angulo and moved to (x0, y0). The order makes h[6], h[7]
    // the far end of the bottom edge.
    auto p = [&](double u, double v) { return std::pair{x0 + u * c - v * s, y0 + u * s + v * c}; };
    auto [x1, y1] = p(0, 0);
    auto [x2, y2] = p(0, 100);
    auto [x3, y3] = p(100, 100);
    auto [x4, y4] = p(100, 0);
    return {x1, y1, x2, y2, x3, y3, x4, y4};
}
}  // namespace

// Scales from 0.01 to 10000000 pass; 0.005, 20000000 and NaN fail. A bottom edge whose x4 is not
// right of x1 (100 at 100, or 120 at 100) fails, as do NaN or infinite corners. Origins pass from
// −1000 to XMax in x and fail at −1000.5, XMax + 1 or y = −1001.
TEST(clTrazar, InicioRechazaEscalasEsquinasYOrigenes) {
    struct Caso {
        double escala, x1, x4, px, py;
        bool esperado;
    };
    Plano base;
    const double xmax = base.plot.XMax();
    const Caso casos[] = {
        {0.005, 0, 100, 0, 0, false},   {20000000, 0, 100, 0, 0, false}, {0.01, 0, 100, 0, 0, true},
        {10000000, 0, 100, 0, 0, true}, {1000, 100, 100, 0, 0, false},   {1000, 120, 100, 0, 0, false},
        {1000, 0, 100, -1000, 0, true}, {1000, 0, 100, xmax, 0, true},   {1000, 0, 100, -1000.5, 0, false},
        {1000, 0, 100, xmax + 1, 0, false}, {1000, 0, 100, 0, -1001, false},
        {1000, std::nan(""), 100, 0, 0, false}, {1000, -INFINITY, 100, 0, 0, false},
        {std::nan(""), 0, 100, 0, 0, false},
    };
    for (const Caso& c : casos) {
        Plano p;
        EXPECT_EQ(p.t.InicioTrazado(&p.plot, c.escala, c.x1, 0, 0, 50, 100, 50, c.x4, 0, c.px, c.py, false, false, I),
                  c.esperado)
            << c.escala << " " << c.x1 << " " << c.px;
    }
    // A null plot is refused.
    clTrazar sinPluma;
    EXPECT_FALSE(sinPluma.InicioTrazado(nullptr, 1000, 0, 0, 0, 50, 100, 50, 100, 0, 0, 0, false, false, I));
}

// A bottom edge turned 0.001 rad counts as straight, and both requested flags come back false. At
// 0.003 rad they stay set and the turn is reported in degrees. At −0.001 rad they stay set and the
// turn reads 360° − 0.0573° ≈ 359.94°.
TEST(clTrazar, GiroDelBordeInferior) {
    struct Caso {
        double angulo;
        bool girar, textoSinGiro;
        double giroGrados;
    };
    const Caso casos[] = {
        {0, false, false, 0},
        {0.001, false, false, 0},
        {0.003, true, true, 0.003 * 180 / Pi},
        {-0.001, true, true, (2 * Pi - 0.001) * 180 / Pi},
    };
    for (const Caso& c : casos) {
        Plano p;
        const auto h = HojaGirada(500, 500, c.angulo);
        ASSERT_TRUE(p.t.InicioTrazado(&p.plot, 1000, h[0], h[1], h[2], h[3], h[4], h[5], h[6], h[7], 10, 10, true,
                                      true, I));
        EXPECT_EQ(p.t.Girar(), c.girar) << c.angulo;
        EXPECT_EQ(p.t.TextoSinGiro(), c.textoSinGiro);
        EXPECT_NEAR(p.t.LeerGiro(), c.giroGrados, 1e-9);
    }
}

TEST(clTrazar, EjemplosDeTerrenoAPapel) {
    // Upright, 1:500 from (20, 15).
    Plano p;
    ASSERT_TRUE(p.Recto(500));
    // At 1:500 a ground metre is 2 mm. (1010, 2005) lies 10 m and 5 m in from the corner, giving
    // 20 + 20 = 40 and 15 + 10 = 25.
    double x = 1010, y = 2005;
    p.t.TerrenoAPapel(x, y);
    EXPECT_NEAR(x, 40, 1e-9);
    EXPECT_NEAR(y, 25, 1e-9);
    // Turned 30° at 1:1000: 100 m along the bottom edge is 100 mm along x.
    Plano q;
    const auto h = HojaGirada(300, 400, Pi / 6);
    // The flags are textoSinGiro then girar. Only girar is set here, so the bottom edge runs along
    // paper x and LeerGiro reports the sheet's 30°.
    ASSERT_TRUE(q.t.InicioTrazado(&q.plot, 1000, h[0], h[1], h[2], h[3], h[4], h[5], h[6], h[7], 50, 60, false, true,
                                  I));
    EXPECT_NEAR(q.t.LeerGiro(), 30, 1e-9);
    double a = h[6], b = h[7];
    q.t.TerrenoAPapel(a, b);
    EXPECT_NEAR(a, 150, 1e-9);
    EXPECT_NEAR(b, 60, 1e-9);
    double c = h[2], d = h[3];  // corner 2: 100 m up the left edge
    q.t.TerrenoAPapel(c, d);
    EXPECT_NEAR(c, 50, 1e-9);
    EXPECT_NEAR(d, 160, 1e-9);
    // A given turn is used as it is.
    Plano r;
    // The corners are upright, yet the given π/2 is kept and read back as 90°.
    ASSERT_TRUE(r.t.InicioTrazado(&r.plot, 1000, 0, 0, 0, 50, 100, 50, 100, 0, 0, 0, false, true, Pi / 2));
    EXPECT_NEAR(r.t.LeerGiro(), 90, 1e-9);
}

TEST(clTrazar, AngulosDeTextosYSimbolos) {
    struct Caso {
        bool textoSinGiro;
        double texto, simbolo;
    };
    // On a sheet turned 30° with the plot, a symbol angle of 45 reaches the plot as 15. A text
    // angle does too, unless textoSinGiro is set, in which case the plot keeps 45. The clTrazar
    // getters return 45 in both cases.
    for (const Caso& c : {Caso{true, 45, 15}, Caso{false, 15, 15}}) {
        Plano p;
        const auto h = HojaGirada(0, 0, Pi / 6);
        ASSERT_TRUE(p.t.InicioTrazado(&p.plot, 1000, h[0], h[1], h[2], h[3], h[4], h[5], h[6], h[7], 10, 10,
                                      c.textoSinGiro, true, I));
        p.t.PonerAnguloTexto(45);
        p.t.PonerAnguloSimbolo(45);
        EXPECT_NEAR(p.plot.AnguloTexto(), c.texto, 1e-9);
        EXPECT_NEAR(p.plot.AnguloSimbolo(), c.simbolo, 1e-9);
        EXPECT_NEAR(p.t.LeerAnguloTexto(), 45, 1e-9);
        EXPECT_NEAR(p.t.LeerAnguloSimbolo(), 45, 1e-9);
    }
    Plano recto;
    // On an upright sheet nothing is subtracted from the angle.
    ASSERT_TRUE(recto.Recto(1000));
    recto.t.PonerAnguloTexto(45);
    EXPECT_NEAR(recto.plot.AnguloTexto(), 45, 1e-9);
}

TEST(clTrazar, TrazarRecortaALaHoja) {
    Plano p;
    // With origin (0, 0) at 1:1000, ground x 1000..1200 is paper 0..200 and ground y 2050 is paper
    // 50.
    ASSERT_TRUE(p.Recto(1000, 0, 0));
    // Inside to outside: ends on the border.
    p.t.Mover(1100, 2050);
    p.t.Trazar(1300, 2050);
    auto l = p.Lineas();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_NEAR(l[0].x1, 100, 1e-6);
    EXPECT_NEAR(l[0].x2, 200, 1e-6);
    EXPECT_NEAR(l[0].y2, 50, 1e-6);
    // Both outside, crossing: only the inner piece.
    p.imp.ops.clear();
    p.t.Mover(900, 2100);
    p.t.Trazar(1300, 2100);
    l = p.Lineas();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_NEAR(l[0].x1, 0, 1e-6);
    EXPECT_NEAR(l[0].x2, 200, 1e-6);
    // To the current point: nothing.
    p.imp.ops.clear();
    p.t.Trazar(1300, 2100);
    EXPECT_TRUE(p.Lineas().empty());
}

TEST(clTrazar, MoverOTrazarDescartaVerticesMenoresQueUnPunto) {
    Plano p;
    ASSERT_TRUE(p.Recto(1000, 0, 0));
    // At 1:1000, one printer point of 0.0423 mm on paper is 0.0423 m on the ground; this is the
    // thinning tolerance.
    EXPECT_NEAR(p.t.TolTerreno(), 0.0423, 1e-12);
    p.t.Mover(1050, 2050);
    // Both offsets of 0.03 are under that tolerance, so the vertex is dropped and no line is
    // drawn.
    p.t.Trazar(1050.03, 2050.03);
    EXPECT_TRUE(p.Lineas().empty());
    // The x step of 0.05 from the last kept point exceeds the tolerance, so this one is drawn.
    p.t.Trazar(1050.05, 2050.03);
    // The dropped vertex leaves no gap: the draw starts at the last drawn point.
    const auto l = p.Lineas();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_NEAR(l[0].x1, 50, 1e-9);
    EXPECT_NEAR(l[0].x2, 50.05, 1e-9);
}

TEST(clTrazar, PuntosFueraDeLaHojaNoSeDibujan) {
    Plano p;
    ASSERT_TRUE(p.Recto(1000, 0, 0));
    p.plot.FijaFuenteTexto("Arial");
    // An anchor west of the sheet prints nothing, but it becomes the current point, so the next
    // Trazar is clipped to start on the left edge at paper x = 0.
    p.t.Texto("fuera", 900, 2050);
    EXPECT_TRUE(p.imp.De(OpImpresora::Texto).empty());
    p.t.Trazar(1100, 2050);  // the outside point was the current point
    auto l = p.Lineas();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_NEAR(l[0].x1, 0, 1e-6);
    p.t.Texto("dentro", 1100, 2100);
    const auto t = p.imp.De(OpImpresora::Texto);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].texto, "dentro");
    // TextoEnPunto draws without looking at the sheet.
    p.t.TextoEnPunto("libre", 1250, 2100);
    EXPECT_EQ(p.imp.De(OpImpresora::Texto).size(), 2u);
}

TEST(clTrazar, ContornoYLimites) {
    Plano p;
    ASSERT_TRUE(p.Recto(1000, 0, 0));
    // Four edges of the sheet; the second ends at the top-right corner, (200, 150).
    p.t.DibujaLimites();
    auto l = p.Lineas();
    ASSERT_EQ(l.size(), 4u);
    EXPECT_NEAR(l[1].x2, 200, 1e-9);
    EXPECT_NEAR(l[1].y2, 150, 1e-9);
    p.imp.ops.clear();
    p.t.DibujaContorno();
    // DibujaContorno also gives four lines on an upright sheet.
    EXPECT_EQ(p.Lineas().size(), 4u);
}

TEST(clTrazar, RellenoConSeparacionEnTerreno) {
    for (bool espaciado : {false, true}) {
        Plano p;
        ASSERT_TRUE(p.Recto(1000, 0, 0));
        p.plot.FijaColorTrama(0x00FF00);
        p.plot.FijaTipoTrama(4);
        // RellenarPoligono appends the first point to close the polygon, so the caller's vector
        // grows from 4 to 5.
        std::vector<PuntoXY> cuadro = {{1010, 2010}, {1030, 2010}, {1030, 2020}, {1010, 2020}};
        p.t.RellenarPoligono(4, cuadro, false, espaciado);
        ASSERT_EQ(cuadro.size(), 5u);  // closed into point N
        EXPECT_DOUBLE_EQ(cuadro[4].X, 1010);
        std::vector<double> filas;
        for (const auto& o : p.Lineas())
            if (o.y1 == o.y2 && o.color == 0x00FF00) filas.push_back(o.y1);
        ASSERT_GE(filas.size(), 2u);
        // Rows of the hatch colour lie 0.2 mm apart without spacing and 1.2 mm apart with it.
        EXPECT_NEAR(filas[1] - filas[0], espaciado ? 1.2 : 0.2, 1e-6);
        EXPECT_EQ(p.plot.TipoTrama(), 4);
        p.imp.ops.clear();
        // A polygon of two points records no operation at all.
        std::vector<PuntoXY> dos = {{1010, 2010}, {1030, 2010}};
        p.t.RellenarPoligono(2, dos, true, espaciado);
        EXPECT_TRUE(p.imp.ops.empty());
    }
}

TEST(clTrazar, ImagenGeorreferenciada) {
    CarpetaPrueba dir;
    // Pictures are "loaded" by a double: 200 × 100 HIMETRIC units.
    struct Img : Imagen {
        int AnchoPixeles() const override { return 8; }
        int AltoPixeles() const override { return 4; }
        std::int32_t AnchoHimetric() const override { return 201; }
        std::int32_t AltoHimetric() const override { return 101; }
    };
    struct Cargador : CargadorImagenes {
        std::vector<std::string> cargados;
        // Records each requested path, and returns null for any path containing "roto" so that
        // loading fails.
        PtrImagen Carga(const std::string& ruta) override {
            cargados.push_back(ruta);
            if (ruta.find("roto") != std::string::npos) return nullptr;
            return std::make_shared<Img>();
        }
    } cargador;
    // Installed globally for this test and uninstalled at its end, before this local object is
    // destroyed.
    InstalaCargadorImagenes(&cargador);
    std::filesystem::create_directories(dir / "vuelo.2004");
    auto escribe = [](const std::string& ruta, const std::string& texto) { std::ofstream(ruta) << texto; };
    escribe(dir / "vuelo.2004/orto.2004.jpg", "x");
    // Only ORTO.GEO matches the naming rule. Its first line is the image's top-right corner and
    // its second the bottom-left, with CRLF line ends. The other two .geo files hold different
    // corners.
    escribe(dir / "vuelo.2004/ORTO.GEO", "1200,2100\r\n1000,2000\r\n");
    escribe(dir / "vuelo.2004/orto.2004.geo", "0,0\n1,1\n");
    escribe(dir / "vuelo.geo", "0,0\n1,1\n");
    escribe(dir / "lejos.jpg", "x");
    escribe(dir / "lejos.geo", "5000,5000\n5100,5100\n");
    escribe(dir / "malo.jpg", "x");
    // malo.geo separates with a semicolon, plano.geo has zero width (both x are 1000), and
    // lejos.geo lies far from the sheet.
    escribe(dir / "malo.geo", "1000;2000\n1200,2100\n");
    escribe(dir / "plano.jpg", "x");
    escribe(dir / "plano.geo", "1000,2000\n1000,2100\n");
    escribe(dir / "roto.jpg", "x");
    escribe(dir / "roto.geo", "1000,2000\n1200,2100\n");
    escribe(dir / "singeo.jpg", "x");

    Plano p;
    ASSERT_TRUE(p.Recto(1000, 0, 0));
    // The georeference is the image's file name up to its first dot, with
    // ".geo" in any case; a dot of the folder does not count.
    EXPECT_TRUE(p.t.TrazarImagenGeo("  " + dir / "vuelo.2004/orto.2004.jpg ", CopiaOrigen, I, I));
    auto img = p.imp.De(OpImpresora::Imagen);
    ASSERT_EQ(img.size(), 1u);
    // Sheet 1000..1200 × 2000..2150 over an image of 1000..1200 × 2000..2100.
    EXPECT_NEAR(img[0].x1, 0, 1e-6);
    EXPECT_NEAR(img[0].x2, 200, 1e-4);
    EXPECT_NEAR(img[0].y2, 150, 1e-4);
    EXPECT_NEAR(img[0].fx, 0, 1e-6);
    // Sheet and image both span x 1000..1200, so fw is 200/201 ≈ 0.995.
    EXPECT_NEAR(img[0].fw, 200.0 / 201, 1e-6);
    // Rows from the top: the sheet's top edge lies 50 m above the image.
    EXPECT_NEAR(img[0].fy, -50.0 / 100 * 100 / 101, 1e-6);
    EXPECT_NEAR(img[0].fh, 150.0 / 100 * 100 / 101, 1e-6);
    EXPECT_EQ(img[0].operacion, CopiaOrigen);

    p.imp.ops.clear();
    // A picture that misses the sheet, or one moved 5000 m away by the shift arguments, still
    // returns true but draws nothing.
    EXPECT_TRUE(p.t.TrazarImagenGeo(dir / "lejos.jpg", CopiaOrigen, 0, 0));
    EXPECT_TRUE(p.t.TrazarImagenGeo(dir / "vuelo.2004/orto.2004.jpg", CopiaOrigen, 5000, 0));  // shifted away
    // Each of these returns false: a missing file, no .geo, a malformed or zero-width
    // georeference, a picture the loader cannot load, and an empty path.
    EXPECT_FALSE(p.t.TrazarImagenGeo(dir / "no.jpg", CopiaOrigen, 0, 0));
    EXPECT_FALSE(p.t.TrazarImagenGeo(dir / "singeo.jpg", CopiaOrigen, 0, 0));
    EXPECT_FALSE(p.t.TrazarImagenGeo(dir / "malo.jpg", CopiaOrigen, 0, 0));
    EXPECT_FALSE(p.t.TrazarImagenGeo(dir / "plano.jpg", CopiaOrigen, 0, 0));
    EXPECT_FALSE(p.t.TrazarImagenGeo(dir / "roto.jpg", CopiaOrigen, 0, 0));
    EXPECT_FALSE(p.t.TrazarImagenGeo("", CopiaOrigen, 0, 0));
    EXPECT_TRUE(p.imp.De(OpImpresora::Imagen).empty());
    InstalaCargadorImagenes(nullptr);
}

TEST(clTrazar, SinPlumaNoDibujaNada) {
    clTrazar t;
    // Without InicioTrazado every call records nothing and TrazarImagenGeo reports false.
    // RellenarPoligono does not even close the polygon, which stays at three points.
    std::vector<PuntoXY> p = {{0, 0}, {10, 0}, {10, 10}};
    t.Mover(1, 1);
    t.Trazar(5, 5);
    t.Texto("x", 1, 1);
    t.TextoEnPunto("x", 1, 1);
    t.Simbolo(1, 1);
    t.DibujaContorno();
    t.DibujaLimites();
    t.ImagenRectangulo("x.jpg", 0, 1, 1, 1, 0, 0, 0, 1, 1, 0);
    t.RellenarPoligono(3, p, true, false);
    EXPECT_FALSE(t.TrazarImagenGeo("x.jpg", CopiaOrigen, 0, 0));
    EXPECT_EQ(p.size(), 3u);
}

// A solid fill goes to a printer that fills polygons itself as one ring in
// printer millimetres, mapped as the strokes are, with the sheet's corners
// on paper as its clip; the outline and the pen's settings as with strokes.
TEST(clTrazar, RellenoEnUnaPiezaRecortadoALaHoja) {
    struct Caso {
        const char* nombre;
        double angulo;
        bool girar, borde;
    };
    const Caso casos[] = {
        {"recta", 0, false, true},
        {"girada en el papel", 0.3, false, false},
        {"girada con el plano", 0.3, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Plano p;
        // Lets the recorder accept whole polygons; the declined case below shows the fill falling
        // back to rows without it.
        p.imp.poligonos = true;
        const auto h = HojaGirada(1000, 2000, c.angulo);
        ASSERT_TRUE(p.t.InicioTrazado(&p.plot, 1000, h[0], h[1], h[2], h[3], h[4], h[5], h[6], h[7], 30, 40, false,
                                      c.girar, I));
        p.plot.FijaColor(0x0000FF);
        p.plot.FijaGrosorLinea(1.0);
        p.plot.FijaTipoLinea(2);
        p.plot.FijaTipoTrama(6);
        p.plot.FijaColorTrama(0x00FF00);
        // Crossing the sheet's left edge.
        std::vector<PuntoXY> abierto = {{960, 2020}, {1040, 2020}, {1040, 2060}, {960, 2060}};
        const std::vector<PuntoXY> terreno = abierto;
        p.t.RellenarPoligono(4, abierto, c.borde, false);
        ASSERT_EQ(abierto.size(), 5u);

        const auto polis = p.imp.De(OpImpresora::Poligono);
        ASSERT_EQ(polis.size(), 1u);
        const OpImpresora& o = polis[0];
        // Maps a ground point the way the fill must: the sheet transform first, then ImpresoraX/Y
        // into printer millimetres.
        auto enImpresora = [&](PuntoXY q) {
            p.t.TerrenoAPapel(q.X, q.Y);
            return PuntoPapel{p.plot.ImpresoraX(q.X), p.plot.ImpresoraY(q.Y)};
        };
        // The ring is all five points of the closed polygon, unclipped; the clip is the four sheet
        // corners in input order.
        ASSERT_EQ(o.anillo.size(), 5u);
        for (std::size_t i = 0; i < 5; ++i) {
            const PuntoPapel e = enImpresora(abierto[i]);
            EXPECT_NEAR(o.anillo[i].x, e.x, 1e-9);
            EXPECT_NEAR(o.anillo[i].y, e.y, 1e-9);
        }
        ASSERT_EQ(o.recorte.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            const PuntoPapel e = enImpresora({h[2 * i], h[2 * i + 1]});
            EXPECT_NEAR(o.recorte[i].x, e.x, 1e-9);
            EXPECT_NEAR(o.recorte[i].y, e.y, 1e-9);
        }
        // Upright, or turned with the plot, the sheet's bottom edge lies along x.
        if (c.girar || c.angulo == 0) EXPECT_NEAR(o.recorte[0].y, o.recorte[3].y, 1e-9);
        else EXPECT_GT(std::fabs(o.recorte[0].y - o.recorte[3].y), 10);
        EXPECT_NEAR(o.x2, p.plot.ImpresoraX(p.plot.XMax()), 1e-9);
        EXPECT_NEAR(o.y2, p.plot.ImpresoraY(p.plot.YMax()), 1e-9);
        EXPECT_EQ(o.relleno, erSolido);
        EXPECT_EQ(o.colorRelleno, 0x00FF00);
        EXPECT_EQ(o.color, 0x00FF00);
        // 0.24 / 0.0423 ≈ 5.67 rounds to 6 points. Both the outline colour and the fill colour
        // take the hatch colour.
        EXPECT_EQ(o.grosor, static_cast<int>(std::nearbyint(0.24 / 0.0423)));

        // No fill strokes; the outline when asked, in the pen's own settings.
        const auto lineas = p.imp.De(OpImpresora::Linea);
        EXPECT_EQ(lineas.empty(), !c.borde);
        for (const auto& l : lineas) EXPECT_EQ(l.color, 0x0000FF);
        // After the fill, the printer's fill mode is back to transparent, and the plot's hatch,
        // line type, colour and weight are unchanged.
        EXPECT_EQ(p.imp.relleno, erTransparente);
        EXPECT_EQ(p.plot.TipoTrama(), 6);
        EXPECT_EQ(p.plot.TipoLinea(), 2);
        EXPECT_EQ(p.plot.Color(), 0x0000FF);
        EXPECT_DOUBLE_EQ(p.plot.GrosorLinea(), 1.0);
    }
}

// Spaced rows keep their strokes, and so does a fill the printer declines or
// one whose paper points are no numbers.
TEST(clTrazar, RellenoPorFilasCuandoNoVaEnUnaPieza) {
    struct Caso {
        const char* nombre;
        bool poligonos, espaciado;
        double escala;
        std::vector<PuntoXY> puntos;
    };
    const std::vector<PuntoXY> cuadro = {{1010, 2010}, {1030, 2010}, {1030, 2020}, {1010, 2020}};
    // Spaced rows, a printer refusing polygons, and a point at x = 1e304 all fall back to row
    // strokes. At scale 0.01 that point's paper x, about 1e304 × 1e5, overflows past the largest
    // double.
    const Caso casos[] = {
        {"espaciado", true, true, 1000, cuadro},
        {"declinado", false, false, 1000, cuadro},
        {"lejano", true, false, 0.01, {{1000.001, 2000.001}, {1e304, 2000.001}, {1000.001, 2000.0011}}},
    };
    // Each case is copied because RellenarPoligono appends to the vector it is given, and casos is
    // const.
    for (Caso c : casos) {
        SCOPED_TRACE(c.nombre);
        Plano p;
        p.imp.poligonos = c.poligonos;
        ASSERT_TRUE(p.Recto(c.escala, 0, 0));
        p.plot.FijaColorTrama(0x00FF00);
        p.t.RellenarPoligono(static_cast<std::int32_t>(c.puntos.size()), c.puntos, false, c.espaciado);
        EXPECT_TRUE(p.imp.De(OpImpresora::Poligono).empty());
        int filas = 0;
        for (const auto& o : p.Lineas()) filas += o.y1 == o.y2 && o.color == 0x00FF00;
        // At least three hatch rows, together with no polygon operation, show the fallback.
        EXPECT_GE(filas, 3);
    }
}
