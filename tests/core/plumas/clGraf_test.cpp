// The screen pen against a recording canvas: binding, conversions, clipping,
// styled lines, figures, symbols, texts and the north arrow.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/plumas/clGraf.h"
#include "platform/Ajustes.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/LienzoGrabado.h"
#include "tests/support/Pruebas.h"

namespace {

const double Pi = 4 * std::atan(1.0);

// A screen pen on a recording canvas whose world is the picture itself:
// world (x, y) is picture column x, row alto - 1 - y.
struct Pluma {
    SistemaDePrueba sistema;
    LienzoGrabado lienzo;
    std::unique_ptr<clGraf> p;
    explicit Pluma(int ancho = 201, int alto = 101) : lienzo(ancho, alto) {
        sistema->carpetaPrograma = QUIMBREL_BIN;
        p = std::make_unique<clGraf>();
        const double w = ancho - 1, h = alto - 1;
        p->ReInicio(&lienzo, {0, w, w, 0}, {h, h, 0, 0});
        lienzo.Borra();
    }
    // Picture row of a world y.
    double Fila(double y) const { return lienzo.Alto() - 1 - y; }
};

bool Cerca(double a, double b, double tol = 1e-3) { return std::fabs(a - b) <= tol; }

// Whether a line with these ends (either way round) was recorded.
bool HayLinea(const LienzoGrabado& l, double x1, double y1, double x2, double y2, double tol = 1e-3) {
    for (const auto& g : l.De(Grabado::Linea)) {
        if (Cerca(g.x1, x1, tol) && Cerca(g.y1, y1, tol) && Cerca(g.x2, x2, tol) && Cerca(g.y2, y2, tol)) return true;
        if (Cerca(g.x1, x2, tol) && Cerca(g.y1, y2, tol) && Cerca(g.x2, x1, tol) && Cerca(g.y2, y1, tol)) return true;
    }
    return false;
}

}  // namespace

TEST(clGraf, ReInicioAjustaLasEsquinasAlDibujo) {
    SistemaDePrueba s;
    s->carpetaPrograma = QUIMBREL_BIN;
    clGraf p;
    // Before binding: no transform, picture sizes at their minimum.
    EXPECT_EQ(p.ConvAPicBox(5), 0);
    EXPECT_EQ(p.TamañoPantalla(), 1.0);
    EXPECT_EQ(p.AltoTextoPantalla(), 1.0);
    EXPECT_EQ(p.ModoTrazo(), 0);
    LienzoGrabado l(201, 101);
    p.ReInicio(&l, {0, 20, 20, 0}, {10, 10, 0, 0});
    struct Caso { double x, y, px, py; };
    for (auto c : {Caso{0, 10, 0, 0}, Caso{20, 0, 200, 100}, Caso{10, 5, 100, 50}, Caso{20, 10, 200, 0}}) {
        double x = c.x, y = c.y;
        p.CoordPicBox(x, y);
        EXPECT_NEAR(x, c.px, 1e-9) << c.x << "," << c.y;
        EXPECT_NEAR(y, c.py, 1e-9) << c.x << "," << c.y;
    }
    EXPECT_NEAR(p.ConvAPicBox(1), 10, 1e-9);
    EXPECT_NEAR(p.Escala(), 1024 / 266.6, 1e-12);
    EXPECT_NEAR(p.ConvAMM(1), 10 / (1024 / 266.6), 1e-9);
    EXPECT_NEAR(p.ConvAMM(1), 2.604, 0.001);
    for (double a : {0.0, 0.37, 12.5, 1000.0}) EXPECT_NEAR(p.ConvInvertPicBox(p.ConvAPicBox(a)), a, 1e-9);
    EXPECT_NEAR(p.AnchoMundo(), 201 / p.Escala(), 1e-9);
    // Binding applies the sizes for the view, copy-pen and the colour.
    EXPECT_NEAR(p.TamañoPantalla(), 40, 1e-9);
    EXPECT_NEAR(p.AnchoTextoPantalla(), 18, 1e-9);
    EXPECT_EQ(p.AltoTextoPantalla(), 20);
    EXPECT_EQ(p.ModoTrazo(), 13);
    EXPECT_EQ(l.ModoDibujo(), 13);
    EXPECT_EQ(l.ColorFrente(), 0x0000FF);
    EXPECT_EQ(p.XMin(), 0);
    EXPECT_EQ(p.YMax(), 10);
    // A turned view comes out as a rotation: corner 0 is still the top-left pixel.
    p.ReInicio(&l, {0, 20, 10, -10}, {10, -10, -20, 0});
    double x = 0, y = 10;
    p.CoordPicBox(x, y);
    EXPECT_NEAR(x, 0, 1e-9);
    EXPECT_NEAR(y, 0, 1e-9);
    x = 10, y = -20;
    p.CoordPicBox(x, y);
    EXPECT_NEAR(x, 200, 1e-9);
    EXPECT_NEAR(y, 100, 1e-9);
}

TEST(clGraf, EscalaYLongitudesDeTrazo) {
    SistemaDePrueba s;
    s->carpetaPrograma = QUIMBREL_BIN;
    clGraf p;
    EXPECT_NEAR(p.TrazoPantalla(), 30.73, 0.005);
    p.FijaTrazoEnLinea(0.1);
    EXPECT_EQ(p.TrazoPantalla(), 1.0);
    EXPECT_EQ(p.Color(), 0x0000FF);
    EXPECT_EQ(p.FuenteTexto(), "(Básica sistema Selvatro)");
    EXPECT_EQ(p.FuenteWin(), 0);
}

TEST(clGraf, SinFuenteDeTrazosAvisaYNoDibujaLetras) {
    SistemaDePrueba s;
    CarpetaPrueba vacia;
    s->carpetaPrograma = vacia.Ruta();
    GuionAvisos g;
    g->EsperaMensaje("Error: No se encontró FONTTXi. (clGraf)");
    clGraf p;
    EXPECT_FALSE(p.FuenteCargada());
    LienzoGrabado l(201, 101);
    p.ReInicio(&l, {0, 200, 200, 0}, {100, 100, 0, 0});
    p.FijaAltoTexto(20);
    p.FijaAnchoTexto(20);
    l.Borra();
    p.Texto("ABC", 10, 10);
    EXPECT_TRUE(l.De(Grabado::Linea).empty());
    EXPECT_TRUE(l.De(Grabado::Punto).empty());
}

// A stroke font file far longer than the font (here 64 KiB and one byte of
// valid lines, then a sparse 2 GiB one) is refused as a missing one.
TEST(clGraf, FuenteDeTrazosDemasiadoLargaSeRechaza) {
    for (const std::uintmax_t tamaño : {std::uintmax_t{64 << 10} + 1, std::uintmax_t{2} << 30}) {
        SCOPED_TRACE(tamaño);
        SistemaDePrueba s;
        CarpetaPrueba c;
        s->carpetaPrograma = c.Ruta();
        {
            std::ofstream f(c / "FONTTXi", std::ios::binary);
            for (std::uintmax_t i = 0; i + 2 <= (64 << 10); i += 2) f << "0\n";
        }
        std::filesystem::resize_file(c / "FONTTXi", tamaño);
        GuionAvisos g;
        g->EsperaMensaje("Error: No se encontró FONTTXi. (clGraf)");
        clGraf p;
        EXPECT_FALSE(p.FuenteCargada());
    }
}

TEST(clGraf, CarpetaDeSimbolosDeLosAjustes) {
    SistemaDePrueba s;
    s->carpetaPrograma = QUIMBREL_BIN;
    CarpetaPrueba c;
    AjustesMemoria a;
    Ajustes* previo = &ajustes();
    InstalaAjustes(&a);
    a.Guarda("Selvatro", "Instal", "DatSimb", c.Ruta() + "/");
    {
        clGraf p("Selvatro - Quimbrel");
        EXPECT_EQ(p.FuenteUsSimbolo(), c.Ruta() + "/");
    }
    a.Guarda("Selvatro", "Instal", "DatSimb", c.Ruta() + "/no-existe");
    {
        clGraf p("Selvatro - Quimbrel");
        EXPECT_EQ(p.FuenteUsSimbolo(), "");
    }
    InstalaAjustes(previo);
}

TEST(clGraf, MoverYTrazarRecortanALaVentana) {
    Pluma t;
    auto& p = *t.p;
    // A draw to the current point draws nothing.
    p.Mover(50, 50);
    p.Trazar(50, 50);
    EXPECT_TRUE(t.lienzo.De(Grabado::Linea).empty());
    // From outside to inside: drawn from the window's edge.
    p.Mover(-100, 50);
    EXPECT_EQ(p.XActual(), -100);
    p.Trazar(100, 50);
    EXPECT_TRUE(HayLinea(t.lienzo, 0, t.Fila(50), 100, t.Fila(50)));
    // Both ends outside, crossing: between the crossings, the one nearer the start first.
    t.lienzo.Borra();
    p.Mover(300, 20);
    p.Trazar(-100, 20);
    auto lineas = t.lienzo.De(Grabado::Linea);
    ASSERT_EQ(lineas.size(), 1u);
    EXPECT_NEAR(lineas[0].x1, 200, 1e-4);
    EXPECT_NEAR(lineas[0].x2, 0, 1e-4);
    // A point on XMax is inside.
    t.lienzo.Borra();
    p.Mover(200, 30);
    p.Trazar(150, 30);
    EXPECT_TRUE(HayLinea(t.lienzo, 200, t.Fila(30), 150, t.Fila(30)));
    // Entirely outside: nothing.
    t.lienzo.Borra();
    p.Mover(-10, -10);
    p.Trazar(-20, 300);
    EXPECT_TRUE(t.lienzo.De(Grabado::Linea).empty());
}

// The pen hands the canvas device points in single precision, the same for a
// move and for the lines drawn from it: a line starts exactly where the last
// one ended or the pen moved, and one drawn straight up stays vertical.
TEST(clGraf, PuntosDelDispositivoEnPrecisionSimple) {
    Pluma t;
    auto& p = *t.p;
    const double c = 1.0 / 3;  // no coordinate below is whole in single precision
    p.Mover(20 + c, 10 + c);
    p.Trazar(20 + c, 90 + c);    // inside the window
    p.Trazar(150 + c, 90 + c);
    p.Mover(-50, 40 + c);        // outside: the run enters at the left edge
    p.Trazar(120 + c, 40 + c);
    p.Trazar(120 + c, 130 + c);  // leaves at the top
    const auto lineas = t.lienzo.De(Grabado::Linea);
    ASSERT_EQ(lineas.size(), 4u);
    const auto simple = [](double v) { return static_cast<double>(static_cast<float>(v)) == v; };
    for (const auto& g : lineas)
        EXPECT_TRUE(simple(g.x1) && simple(g.y1) && simple(g.x2) && simple(g.y2))
            << g.x1 << "," << g.y1 << " -> " << g.x2 << "," << g.y2;
    EXPECT_EQ(lineas[0].x1, lineas[0].x2);
    EXPECT_EQ(lineas[2].y1, lineas[2].y2);
    for (const std::size_t i : {1u, 3u}) {
        EXPECT_EQ(lineas[i].x1, lineas[i - 1].x2) << i;
        EXPECT_EQ(lineas[i].y1, lineas[i - 1].y2) << i;
    }
    EXPECT_NEAR(lineas[0].x1, 20 + c, 1e-4);
    EXPECT_NEAR(lineas[2].x1, 0, 1e-4);
}

TEST(clGraf, SaltoDePasosMenoresQueUnPixel) {
    Pluma t;
    auto& p = *t.p;
    p.Mover(10, 10);
    p.Trazar(10.5, 10.5);
    p.Trazar(10.8, 10.2);
    EXPECT_TRUE(t.lienzo.De(Grabado::Linea).empty());
    // Once 0.9 is reached on one axis the run is drawn as one line from the last drawn point.
    p.Trazar(10.95, 10.3);
    auto lineas = t.lienzo.De(Grabado::Linea);
    ASSERT_EQ(lineas.size(), 1u);
    EXPECT_NEAR(lineas[0].x1, 10, 1e-4);
    EXPECT_NEAR(lineas[0].x2, 10.95, 1e-4);
}

TEST(clGraf, GrosorLimitadoYSoloCuandoCambia) {
    Pluma t;
    auto& p = *t.p;
    struct Caso { double escrito; int enLienzo; };
    for (auto c : {Caso{0, 1}, Caso{300, 250}, Caso{3, 3}}) {
        p.FijaGrosorLinea(c.escrito);
        EXPECT_EQ(t.lienzo.Grosor(), c.enLienzo) << c.escrito;
    }
    // Symbol width equal to the line width: no width change at all.
    p.FijaGrosorSimbolo(3);
    const int antes = t.lienzo.cambiosGrosor;
    p.Simbolo(50, 50);
    EXPECT_EQ(t.lienzo.cambiosGrosor, antes);
}

TEST(clGraf, TrazosConFaseALoLargoDeLaPolilinea) {
    Pluma t(401, 101);
    auto& p = *t.p;
    p.FijaTipoLinea(1);
    p.FijaTrazoEnLinea(8);
    p.FijaEspacioEnLinea(8);
    const double d = p.TrazoPantalla();  // 30.73: dash and gap alike
    ASSERT_NEAR(d, p.EspacioPantalla(), 1e-12);
    // Two segments of 0.75 D each (in whole pixels the segment ends are rounded to single precision).
    const double l = 0.75 * d;
    p.Mover(10, 50);
    p.Trazar(10 + l, 50);
    auto lineas = t.lienzo.De(Grabado::Linea);
    ASSERT_EQ(lineas.size(), 1u);
    EXPECT_NEAR(lineas[0].x2, 10 + l, 1e-4);
    t.lienzo.Borra();
    p.Trazar(10 + 2 * l, 50);
    // 0.25 D of dash, then the gap up to the end.
    lineas = t.lienzo.De(Grabado::Linea);
    ASSERT_EQ(lineas.size(), 1u);
    EXPECT_NEAR(lineas[0].x1, 10 + l, 1e-4);
    EXPECT_NEAR(lineas[0].x2, 10 + d, 1e-4);
    EXPECT_NEAR(t.lienzo.ActualX(), 10 + 2 * l, 1e-4);
    // The next dash starts at 2 D from the polyline's start, across the corner.
    t.lienzo.Borra();
    p.Trazar(10 + 2 * l, 10);
    lineas = t.lienzo.De(Grabado::Linea);
    ASSERT_FALSE(lineas.empty());
    EXPECT_NEAR(lineas[0].y1, t.Fila(50 - (2 * d - 2 * l)), 1e-3);
}

TEST(clGraf, TrazoQueAcabaJustoEnElPeriodo) {
    Pluma t(401, 101);
    auto& p = *t.p;
    p.FijaTipoLinea(1);
    p.FijaTrazoEnLinea(4);  // 15.36 px, whole in single precision? use the stored values
    p.FijaEspacioEnLinea(4);
    const double periodo = p.TrazoPantalla() + p.EspacioPantalla();
    p.Mover(0, 50);
    p.Trazar(static_cast<float>(periodo), 50);
    // One dash drawn, then a move through the whole gap: the phase starts again.
    t.lienzo.Borra();
    p.Trazar(static_cast<float>(periodo) + 5, 50);
    auto lineas = t.lienzo.De(Grabado::Linea);
    ASSERT_EQ(lineas.size(), 1u);
    EXPECT_NEAR(lineas[0].x2 - lineas[0].x1, 5, 1e-3);
}

TEST(clGraf, PuntoYRayaSoloEnHuecosAcabados) {
    Pluma t(401, 101);
    auto& p = *t.p;
    p.FijaTipoLinea(2);
    p.FijaTrazoEnLinea(4);
    p.FijaEspacioEnLinea(4);
    const double d = p.TrazoPantalla(), g = p.EspacioPantalla();
    // A polyline ending inside the first gap: no dot.
    p.Mover(0, 50);
    p.Trazar(std::floor(d + g / 2), 50);
    int puntosConGrosor = 0;
    for (const auto& gr : t.lienzo.De(Grabado::Punto)) puntosConGrosor += Cerca(gr.y1, t.Fila(50)) && gr.x1 > d + 1 && gr.x1 < d + g - 1;
    EXPECT_EQ(puntosConGrosor, 0);
    // A long one: a dot in the middle of the first gap.
    t.lienzo.Borra();
    p.Mover(0, 50);
    p.Trazar(300, 50);
    bool punto = false;
    for (const auto& gr : t.lienzo.De(Grabado::Punto)) punto |= Cerca(gr.x1, d + g / 2, 0.01);
    EXPECT_TRUE(punto);
}

TEST(clGraf, FigurasCadaDYAlFinalPorLaReglaDel96) {
    struct Caso { double fraccion; int figuras; };
    for (auto c : {Caso{0.9, 0}, Caso{0.97, 1}, Caso{2.5, 2}, Caso{3.98, 4}}) {
        Pluma t(401, 101);
        auto& p = *t.p;
        p.FijaTipoLinea(33);  // circles on a line
        p.FijaTrazoEnLinea(8);
        const double d = p.TrazoPantalla();
        p.Mover(0, 50);
        p.Trazar(c.fraccion * d, 50);
        auto circulos = t.lienzo.De(Grabado::Circulo);
        EXPECT_EQ(static_cast<int>(circulos.size()), c.figuras) << c.fraccion;
        if (c.figuras == 1) {
            EXPECT_NEAR(circulos[0].x1, static_cast<float>(0.97 * d), 1e-3);
        }
        if (!circulos.empty()) {
            EXPECT_NEAR(circulos[0].radio, p.EspacioPantalla() / 2, 1e-9);
        }
        // The line itself is drawn under circles.
        EXPECT_FALSE(t.lienzo.De(Grabado::Linea).empty()) << c.fraccion;
    }
}

TEST(clGraf, FigurasSinLineaConGrosorCero) {
    Pluma t(401, 101);
    auto& p = *t.p;
    p.FijaTipoLinea(33);
    p.FijaGrosorLinea(0);
    p.Mover(0, 50);
    p.Trazar(300, 50);
    EXPECT_FALSE(t.lienzo.De(Grabado::Circulo).empty());
    EXPECT_TRUE(t.lienzo.De(Grabado::Linea).empty());
}

TEST(clGraf, EstilosCompuestosYReinicioPorPolilinea) {
    // Crosses are the figures that draw a line across the polyline.
    auto secuencia = [](int estilo, int polilineas) {
        Pluma t(801, 101);
        auto& p = *t.p;
        p.FijaTipoLinea(estilo);
        p.FijaTrazoEnLinea(4);
        p.FijaEspacioEnLinea(2);
        const double d = p.TrazoPantalla();
        std::string r;
        for (int k = 0; k < polilineas; ++k) {
            t.lienzo.Borra();
            p.Mover(0, 50);
            p.Trazar(std::floor(5.5 * d), 50);
            for (int i = 1; i <= 5; ++i) {
                const double x = i * d;
                bool cruz = false, punto = false, raya = false;
                for (const auto& g : t.lienzo.De(Grabado::Linea)) {
                    if (Cerca(g.x1, x, 0.01) && Cerca(g.x2, x, 0.01) && !Cerca(g.y1, g.y2, 0.01)) cruz = true;
                    if (!Cerca(g.y1, g.y2, 0.01)) continue;
                    if (Cerca((g.x1 + g.x2) / 2, x, 0.01) && std::fabs(g.x1 - g.x2) > 1) raya = true;
                }
                for (const auto& g : t.lienzo.De(Grabado::Punto)) punto |= Cerca(g.x1, x, 0.01);
                r += cruz ? 'X' : (raya ? '-' : (punto ? '.' : '?'));
            }
            r += '|';
        }
        return r;
    };
    EXPECT_EQ(secuencia(24, 1), "X--X-|");
    EXPECT_EQ(secuencia(25, 1), "X---X|");
    // On the screen every polyline restarts the alternation.
    EXPECT_EQ(secuencia(22, 2), "X.X.X|X.X.X|");
    EXPECT_EQ(secuencia(23, 1), "X-X-X|");
}

TEST(clGraf, MarcasAlaDerechaYFlechaEnElSentido) {
    Pluma t(401, 101);
    auto& p = *t.p;
    p.FijaTipoLinea(48);
    p.FijaTrazoEnLinea(4);
    p.FijaEspacioEnLinea(4);
    const double d = p.TrazoPantalla(), h = p.EspacioPantalla() / 2;
    p.Mover(0, 50);
    p.Trazar(std::floor(2.5 * d), 50);
    // Drawn to the right (+x): the right side is downward (world), a larger row.
    EXPECT_TRUE(HayLinea(t.lienzo, d, t.Fila(50), d, t.Fila(50 - h / 2), 0.01));
    EXPECT_TRUE(HayLinea(t.lienzo, 2 * d, t.Fila(50), 2 * d, t.Fila(50 - h), 0.01));
    // Arrowheads point in the direction of drawing: the barbs lie behind the anchor.
    Pluma f(401, 101);
    f.p->FijaTipoLinea(36);
    f.p->FijaTrazoEnLinea(4);
    f.p->FijaEspacioEnLinea(4);
    f.p->Mover(300, 50);
    f.p->Trazar(300 - std::floor(1.5 * d), 50);
    const double x = 300 - d;
    EXPECT_TRUE(HayLinea(f.lienzo, x, f.Fila(50), x + h, f.Fila(50 + h), 0.01));
    EXPECT_TRUE(HayLinea(f.lienzo, x + h, f.Fila(50 - h), x, f.Fila(50), 0.01));
}

TEST(clGraf, ArcosDentroDeUnCuadradoAntihorario) {
    Pluma t;
    auto& p = *t.p;
    p.FijaTipoLinea(4);
    p.Mover(20, 20);
    for (auto [x, y] : {std::pair{60.0, 20.0}, {60.0, 60.0}, {20.0, 60.0}, {20.0, 20.0}}) p.Trazar(x, y);
    auto arcos = t.lienzo.De(Grabado::Arco);
    ASSERT_EQ(arcos.size(), 4u);
    // Bottom side, drawn towards +x: centre its middle, radius half the side,
    // from angle 0 to π counter-clockwise: the half above it, inside.
    EXPECT_NEAR(arcos[0].x1, 40, 1e-4);
    EXPECT_NEAR(arcos[0].y1, t.Fila(20), 1e-4);
    EXPECT_NEAR(arcos[0].radio, 20, 1e-4);
    EXPECT_NEAR(arcos[0].inicio, 0, 1e-9);
    EXPECT_NEAR(arcos[0].fin, Pi, 1e-6);
    EXPECT_NEAR(arcos[1].inicio, Pi / 2, 1e-6);
    EXPECT_TRUE(t.lienzo.De(Grabado::Linea).empty());
}

TEST(clGraf, GeometriaDeLosSimbolos) {
    // Vertices of the strokes at size 4 (S = 2 pixels) about (100, 50), at angle 0 and π/2.
    struct Caso { int simbolo; double angulo; double x1, y1, x2, y2; };
    const Caso casos[] = {
        {1, 0, -2, -2, -2, 2},        {1, Pi / 2, 2, -2, -2, -2},  {9, 0, -4, -2, -4, 2},
        {13, 0, 0, 0, 2, -1.8},       {13, Pi / 2, 0, 0, 1.8, 2},  {17, 0, -2, -1, 2, 1},
        {18, 0, 1.2, 0.24, 2, 0},     {23, 0, 0, 0, 0, 4},         {3, Pi / 2, 2, -2, -2, 2},
        {19, 0, 0, 10, 2, -4},        {15, 0, 0, 0, -1, -4},       {10, 0, 0, 2, 2, 0},
        {4, 0, -2, 0, 2, 0},          {4, Pi / 2, 0, -2, 0, 2},    {5, 0, 0, 2, 2, -2},
        {6, 0, 0, 1, 1, -1},          {8, 0, -2, -2, 2, 2},        {11, 0, -3, -3, 3, 3},
        {14, 0, 1, -1.8, 1, -2.4},    {16, 0, -1, -4, 1, -4},      {20, 0, -2, -2, -2.0 / 3, -2.0 / 3},
        {21, 0, -6, 0, -2, 0},        {22, 0, 0, 4, 0, 2},         {19, Pi / 2, -10, 0, 4, 2},
    };
    for (const auto& c : casos) {
        Pluma t;
        auto& p = *t.p;
        p.FijaTipoSimbolo(c.simbolo);
        p.FijaAnguloSimbolo(c.angulo);
        p.Simbolo(100, 50);
        EXPECT_TRUE(HayLinea(t.lienzo, 100 + c.x1, t.Fila(50 + c.y1), 100 + c.x2, t.Fila(50 + c.y2)))
            << "símbolo " << c.simbolo << " ángulo " << c.angulo;
        // The pen ends on the symbol point with the line width.
        EXPECT_EQ(p.XActual(), 100);
        EXPECT_NEAR(t.lienzo.ActualX(), 100, 1e-9);
        EXPECT_EQ(t.lienzo.Grosor(), 1);
    }
    // Circles and the special ones.
    struct Circulos { int simbolo; std::vector<double> radios; };
    for (const auto& c : {Circulos{2, {2}}, Circulos{7, {2, 1}}, Circulos{21, {2}}, Circulos{24, {}}}) {
        Pluma t;
        t.p->FijaTipoSimbolo(c.simbolo);
        t.p->Simbolo(100, 50);
        auto circ = t.lienzo.De(Grabado::Circulo);
        ASSERT_EQ(circ.size(), c.radios.size()) << c.simbolo;
        for (std::size_t i = 0; i < circ.size(); ++i) EXPECT_NEAR(circ[i].radio, c.radios[i], 1e-9);
    }
    // "Punto": the 2 x 2 block above and to the right, whatever the size.
    Pluma t;
    t.p->FijaTipoSimbolo(0);
    t.p->FijaTamañoSimbolo(40);
    t.p->Simbolo(100, 50);
    auto puntos = t.lienzo.De(Grabado::Punto);
    ASSERT_EQ(puntos.size(), 4u);
    EXPECT_NEAR(puntos[2].x1, 101, 1e-9);
    EXPECT_NEAR(puntos[2].y1, t.Fila(51), 1e-9);
}

TEST(clGraf, SimbolosFueraDeLaVentanaYDiminutos) {
    Pluma t;
    auto& p = *t.p;
    p.Mover(5, 5);
    p.Simbolo(200.001, 50);
    EXPECT_TRUE(t.lienzo.llamadas.empty());
    EXPECT_EQ(p.XActual(), 5);
    p.Simbolo(200, 50);
    EXPECT_FALSE(t.lienzo.llamadas.empty());
    // Tiny symbols: one pixel, whatever the number.
    for (int n : {-1, 1, 12, 19}) {
        t.lienzo.Borra();
        p.FijaTipoSimbolo(n);
        p.FijaTamañoSimbolo(0.01);
        p.Simbolo(60, 40);
        ASSERT_EQ(t.lienzo.llamadas.size(), 1u) << n;
        EXPECT_EQ(t.lienzo.llamadas[0].tipo, Grabado::Punto);
    }
}

TEST(clGraf, SimboloDeUsuario) {
    Pluma t;
    auto& p = *t.p;
    p.FijaFuenteUsSimbolo(DatosPrueba("pluma"));
    p.FijaTipoSimbolo(-1);
    p.FijaTamañoSimbolo(40);  // record (1000, 0) lands 20 pixels from the point
    p.FijaTipoUsSimbolo(7);
    p.Simbolo(100, 50);
    // Square of side 20, and the stroke to (1000, 0) after a pen lift.
    EXPECT_TRUE(HayLinea(t.lienzo, 90, t.Fila(40), 90, t.Fila(60)));
    EXPECT_TRUE(HayLinea(t.lienzo, 100, t.Fila(50), 120, t.Fila(50)));
    EXPECT_FALSE(HayLinea(t.lienzo, 90, t.Fila(40), 100, t.Fila(50)));
    EXPECT_TRUE(t.lienzo.De(Grabado::Circulo).empty());
    // Turned by π/2: (1000, 0) straight above.
    t.lienzo.Borra();
    p.FijaAnguloSimbolo(Pi / 2);
    p.Simbolo(100, 50);
    EXPECT_TRUE(HayLinea(t.lienzo, 100, t.Fila(50), 100, t.Fila(70)));
    // Two vertices with no lift between them are joined.
    t.lienzo.Borra();
    p.FijaAnguloSimbolo(0);
    p.FijaTipoUsSimbolo(11);
    p.Simbolo(100, 50);
    EXPECT_TRUE(HayLinea(t.lienzo, 120, t.Fila(50), 120, t.Fila(70)));
    // N = 0, N = -1, and no symbol: the circle of half the size.
    for (int n : {9, 10, 99}) {
        t.lienzo.Borra();
        p.FijaTipoUsSimbolo(n);
        p.Simbolo(100, 50);
        auto circ = t.lienzo.De(Grabado::Circulo);
        ASSERT_EQ(circ.size(), 1u) << n;
        EXPECT_NEAR(circ[0].radio, 20, 1e-9);
    }
}

TEST(clGraf, FuenteDeTrazosMetricasYCaracteres) {
    Pluma t;
    auto& p = *t.p;
    ASSERT_TRUE(p.FuenteCargada());
    const int W = p.ValorGlifo(128, 1), H = p.ValorGlifo(128, 2), S = p.ValorGlifo(128, 3);
    const int X0 = p.ValorGlifo(128, 4), Y0 = p.ValorGlifo(128, 5);
    EXPECT_GT(W, 0);
    EXPECT_GT(H, 0);
    EXPECT_GE(S, 0);
    EXPECT_LE(X0, 7);
    EXPECT_LT(Y0 + H, 16);
    // Every slot a character reaches draws something, the blank aside.
    for (int c = 0; c < 256; ++c) {
        const int g = p.GlifoDeCodigo(c);
        if (g == 32) continue;
        EXPECT_NE(p.ValorGlifo(g, 0), 255) << "código " << c << " glifo " << g;
    }
    EXPECT_EQ(p.ValorGlifo(32, 0), 255);
    struct Caso { int codigo, glifo; };
    for (auto c : {Caso{241, 124}, Caso{209, 92}, Caso{124, 22}, Caso{35, 20}, Caso{163, 35}, Caso{201, 69},
                   Caso{255, 95}, Caso{5, 32}, Caso{65, 65}, Caso{128, 16}}) {
        EXPECT_EQ(p.GlifoDeCodigo(c.codigo), c.glifo) << c.codigo;
    }
}

TEST(clGraf, TextosJustificadosConMarca) {
    // Justification 2 starts (N + 1/2) adv / 2 before the point; 3 and 4 N adv before it.
    struct Caso { int justificacion; double desplazamiento; bool marca; };
    const double adv = 0.8283 * 20;
    for (auto c : {Caso{0, 0, false}, Caso{1, 0, true}, Caso{2, (3 * adv + adv / 2) / 2, false},
                   Caso{3, 3 * adv, false}, Caso{4, 3 * adv, true}}) {
        Pluma t(401, 101);
        auto& p = *t.p;
        p.FijaAnchoTexto(20);
        p.FijaAltoTexto(20);
        p.FijaJustificacion(c.justificacion);
        p.FijaEstiloFuente(4);  // underlined: the underline shows where the text starts
        p.Texto("ABC", 200, 50);
        auto lineas = t.lienzo.De(Grabado::Linea);
        ASSERT_FALSE(lineas.empty());
        EXPECT_NEAR(lineas[0].x1, 200 - c.desplazamiento, 1e-6) << c.justificacion;
        EXPECT_NEAR(lineas[0].x2, 200 - c.desplazamiento + 3 * adv, 1e-6) << c.justificacion;
        EXPECT_NEAR(lineas[0].y1, t.Fila(50), 1e-9);
        auto puntos = t.lienzo.De(Grabado::Punto);
        const bool marca = puntos.size() >= 4 && Cerca(puntos[0].x1, 200) && Cerca(puntos[1].x1, 201) &&
                           Cerca(puntos[2].y1, t.Fila(50) + 1);
        EXPECT_EQ(marca, c.marca) << c.justificacion;
        // Back on the insertion point with the line width.
        EXPECT_NEAR(t.lienzo.ActualX(), 200, 1e-9);
        EXPECT_EQ(t.lienzo.Grosor(), 1);
    }
}

TEST(clGraf, TextoNegritaCursivaYGuardas) {
    Pluma t(401, 101);
    auto& p = *t.p;
    p.FijaAnchoTexto(20);
    p.FijaAltoTexto(18);
    p.FijaGrosorTexto(5);
    p.FijaEstiloFuente(1);
    p.Texto("I", 100, 50);
    for (const auto& g : t.lienzo.De(Grabado::Linea)) EXPECT_EQ(g.grosor, 2);
    t.lienzo.Borra();
    p.FijaEstiloFuente(0);
    p.Texto("I", 100, 50);
    for (const auto& g : t.lienzo.De(Grabado::Linea)) EXPECT_EQ(g.grosor, 5);
    // Italic moves the top of the I forward by rows·sy/W, the baseline stays.
    const int W = p.ValorGlifo(128, 1), H = p.ValorGlifo(128, 2);
    auto extremos = [&](int estilo) {
        t.lienzo.Borra();
        p.FijaEstiloFuente(estilo);
        p.Texto("I", 100, 50);
        double arriba = -1, xa = 0, abajo = 1e9, xb = 0;
        for (const auto& g : t.lienzo.De(Grabado::Linea)) {
            for (auto [x, y] : {std::pair{g.x1, g.y1}, {g.x2, g.y2}}) {
                if (t.Fila(y) > arriba) arriba = t.Fila(y), xa = x;
                if (t.Fila(y) < abajo) abajo = t.Fila(y), xb = x;
            }
        }
        return std::pair{xa, xb};
    };
    auto [recta, baseRecta] = extremos(0);
    auto [cursiva, baseCursiva] = extremos(2);
    EXPECT_NEAR(cursiva - recta, H * (18.0 / H) / W, 1e-6);
    EXPECT_NEAR(baseCursiva, baseRecta, 1e-6);
    // Empty text or insertion point outside: nothing, and the current point stays.
    t.lienzo.Borra();
    p.Mover(10, 10);
    p.Texto("", 100, 50);
    p.Texto("A", 400.01, 50);
    EXPECT_TRUE(t.lienzo.llamadas.empty());
    EXPECT_EQ(p.XActual(), 10);
    // Too small a text: one pixel.
    p.FijaAltoTexto(0.5);
    p.Texto("ABC", 100, 50);
    ASSERT_EQ(t.lienzo.llamadas.size(), 1u);
    EXPECT_EQ(t.lienzo.llamadas[0].tipo, Grabado::Punto);
}

TEST(clGraf, TextoNoInvierteElAngulo) {
    auto subrayado = [](double angulo, int justificacion) {
        Pluma t(401, 201);
        auto& p = *t.p;
        p.FijaAnchoTexto(10);
        p.FijaAltoTexto(10);
        p.FijaEstiloFuente(4);
        p.FijaJustificacion(justificacion);
        p.FijaAnguloTexto(angulo);
        p.TextoNoInv("ABCD", 200, 100);
        EXPECT_NEAR(p.AnguloTexto(), angulo, 1e-9);
        auto l = t.lienzo.De(Grabado::Linea).at(0);
        return std::array<double, 4>{l.x1, t.Fila(l.y1), l.x2, t.Fila(l.y2)};
    };
    // π: drawn at angle 0, starting 0.81·w·N to the left and 1.1·h below.
    auto a = subrayado(Pi, 0);
    EXPECT_NEAR(a[0], 200 - 0.81 * 10 * 4, 1e-3);
    EXPECT_NEAR(a[1], 100 - 1.1 * 10, 1e-3);
    EXPECT_GT(a[2], a[0]);
    // π/2 and 3π/2: unfolded.
    auto b = subrayado(Pi / 2, 0);
    EXPECT_NEAR(b[0], 200, 1e-3);
    EXPECT_GT(b[3], b[1]);
    auto c = subrayado(3 * Pi / 2, 0);
    EXPECT_LT(c[3], c[1]);
}

TEST(clGraf, RectanguloYPixelUnico) {
    Pluma t;
    auto& p = *t.p;
    p.Rectangulo(50, 20, 30, 10, 0.5, true);
    auto cajas = t.lienzo.De(Grabado::Caja);
    ASSERT_EQ(cajas.size(), 1u);  // a half-pixel margin draws no frame
    EXPECT_NEAR(cajas[0].x1, 50, 1e-9);
    EXPECT_NEAR(cajas[0].x2, 80, 1e-9);
    EXPECT_NEAR(cajas[0].y2, t.Fila(30), 1e-9);
    EXPECT_EQ(cajas[0].relleno, erSolido);
    t.lienzo.Borra();
    p.Rectangulo(50, 20, 30, 10, 3, false);
    EXPECT_EQ(t.lienzo.De(Grabado::Caja).size(), 2u);
    t.lienzo.Borra();
    p.Rectangulo(50, 20, 1, 30, 0, true);
    ASSERT_EQ(t.lienzo.llamadas.size(), 1u);
    EXPECT_EQ(t.lienzo.llamadas[0].tipo, Grabado::Punto);
}

TEST(clGraf, FlechaDelNorte) {
    Pluma t(500, 300);
    auto& p = *t.p;
    p.FijaGrosorLinea(4);
    p.FijaColor(0x123456);
    t.lienzo.FijaActual(7, 8);
    p.DibujaNorte(0);
    auto circ = t.lienzo.De(Grabado::Circulo);
    ASSERT_EQ(circ.size(), 1u);
    EXPECT_NEAR(circ[0].x1, 30, 1e-9);
    EXPECT_NEAR(circ[0].y1, 270, 1e-9);
    EXPECT_NEAR(circ[0].radio, 6, 1e-9);
    EXPECT_EQ(circ[0].color, 0x00FF00);
    EXPECT_TRUE(HayLinea(t.lienzo, 30, 240, 36, 282));
    // Turned by π/2 the tip points left.
    t.lienzo.Borra();
    p.DibujaNorte(Pi / 2);
    EXPECT_TRUE(HayLinea(t.lienzo, 0, 270, 42, 264));
    // Width, colour and position come back.
    EXPECT_EQ(t.lienzo.Grosor(), 4);
    EXPECT_EQ(t.lienzo.ColorFrente(), 0x123456);
    EXPECT_EQ(t.lienzo.ActualX(), 7);
}

// A pen that has drawn symbols of other kinds, sizes and angles draws each
// one exactly as a fresh pen does (the turned offsets it keeps follow every
// change), to the last bit of every coordinate.
TEST(clGraf, SimbolosSeguidosComoConPlumaNueva) {
    struct Caso { int simbolo; double tamaño, angulo; };
    const Caso casos[] = {{4, 6, 0}, {4, 6, 0}, {4, 6, 0.3}, {1, 6, 0.3}, {4, 8, 0.3}, {5, 8, 0.3},
                          {6, 8, 0}, {6, 8.5, 0}, {19, 8.5, 4}, {4, 8.5, 4}, {13, 3, Pi / 2}, {3, 3, Pi}};
    Pluma seguida;
    for (const auto& c : casos) {
        Pluma nueva;
        for (Pluma* t : {&seguida, &nueva}) {
            t->lienzo.Borra();
            t->p->FijaTipoSimbolo(c.simbolo);
            t->p->FijaTamañoSimbolo(c.tamaño);
            t->p->FijaAnguloSimbolo(c.angulo);
            t->p->Simbolo(100.37, 50.81);
        }
        const auto a = seguida.lienzo.De(Grabado::Linea), b = nueva.lienzo.De(Grabado::Linea);
        ASSERT_EQ(a.size(), b.size()) << "símbolo " << c.simbolo;
        ASSERT_FALSE(a.empty()) << "símbolo " << c.simbolo;
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].x1, b[i].x1) << "símbolo " << c.simbolo << " trazo " << i;
            EXPECT_EQ(a[i].y1, b[i].y1) << "símbolo " << c.simbolo << " trazo " << i;
            EXPECT_EQ(a[i].x2, b[i].x2) << "símbolo " << c.simbolo << " trazo " << i;
            EXPECT_EQ(a[i].y2, b[i].y2) << "símbolo " << c.simbolo << " trazo " << i;
        }
    }
}

namespace {

// A recording canvas that is offered each glyph as a figure, notes it and
// declines it, so that the pen then draws the glyph stroke by stroke.
class LienzoFiguras : public LienzoGrabado {
public:
    using LienzoGrabado::LienzoGrabado;
    struct Figura {
        int x, y;
        std::vector<std::int16_t> d;
        std::size_t lineasAntes;
    };
    bool PintaFigura(int x, int y, const std::int16_t* d, int n) override {
        figuras.push_back({x, y, std::vector<std::int16_t>(d, d + 4 * n), llamadas.size()});
        return false;
    }
    std::vector<Figura> figuras;
};

int Px(double v) { return static_cast<int>(std::floor(v + 0.5)); }

}  // namespace

TEST(clGraf, GlifoEnterosComoSusTrazosRedondeados) {
    // A glyph offered to the canvas at once lands on the very pixels its
    // strokes land on: each segment of the figure, moved to its place, is the
    // stroke drawn next with its ends taken to the nearest pixel. Widths put
    // glyph points on and next to half pixels; angles square and not;
    // references near the origin and far from it; plain, bold and italic.
    SistemaDePrueba sistema;
    sistema->carpetaPrograma = QUIMBREL_BIN;
    LienzoFiguras lienzo(3000, 3000);
    clGraf p;
    p.ReInicio(&lienzo, {0, 2999, 2999, 0}, {2999, 2999, 0, 0});
    ASSERT_TRUE(p.FuenteCargada());
    std::vector<double> anchos;
    for (int j = 1; j <= 6; ++j)
        for (int k = 0; k < 6; ++k) {
            const double w = (k + 0.5) * 7 / (0.8283 * j);
            anchos.insert(anchos.end(), {w, std::nextafter(w, 0.0), std::nextafter(w, 100.0)});
        }
    anchos.insert(anchos.end(), {6, 7.25, 13.1});
    std::size_t ofrecidas = 0;
    for (const double ancho : anchos)
        for (const double angulo : {0.0, Pi / 2, Pi, 0.3})
            for (const std::int32_t estilo : {0, 1, 2})
                for (const double x : {10.0, 2500.25}) {
                    lienzo.Borra();
                    lienzo.figuras.clear();
                    p.FijaAnchoTexto(ancho);
                    p.FijaAltoTexto(ancho * 1.3);
                    p.FijaAnguloTexto(angulo);
                    p.FijaEstiloFuente(estilo);
                    p.Texto("AMW17ñ@", x, 1500.5);
                    ofrecidas += lienzo.figuras.size();
                    for (const auto& f : lienzo.figuras) {
                        const std::size_t n = f.d.size() / 4;
                        ASSERT_LE(f.lineasAntes + n, lienzo.llamadas.size());
                        for (std::size_t i = 0; i < n; ++i) {
                            const Grabado& g = lienzo.llamadas[f.lineasAntes + i];
                            ASSERT_EQ(g.tipo, Grabado::Linea);
                            const int esperado[] = {Px(g.x1), Px(g.y1), Px(g.x2), Px(g.y2)};
                            for (int j = 0; j < 4; ++j)
                                EXPECT_EQ(f.d[4 * i + j] + (j % 2 ? f.y : f.x), esperado[j])
                                    << "ancho " << ancho << " ángulo " << angulo << " estilo " << estilo << " x " << x
                                    << " segmento " << i;
                        }
                    }
                }
    // Many glyphs are offered whole; those with a point near a half pixel are not.
    EXPECT_GT(ofrecidas, anchos.size() * 4 * 3 * 2 * 7 / 3);
}
