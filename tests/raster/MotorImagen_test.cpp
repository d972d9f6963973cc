#include "raster/MotorImagen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A box of a given size that records what the view asks of it.
struct CajaGrabadora : ControlesImagen {
    int w = 300, h = 300;
    int pitidos = 0, pintadas = 0, menus = 0, impresiones = 0, copias = 0;
    std::vector<std::string> cursores;
    std::vector<std::array<double, 4>> elasticas;
    double cx = 0, cy = 0, cz = 0;
    std::array<double, 4> vista{};
    int AnchoCaja() const override { return w; }
    int AltoCaja() const override { return h; }
    void Pitido() override { ++pitidos; }
    void PintaVista(double a, double b, double c, double d) override {
        ++pintadas;
        vista = {a, b, c, d};
    }
    void BarrasCambiadas() override {}
    void FijaCursor(const std::string& icono) override { cursores.push_back(icono); }
    void Elastica(double x1, double y1, double x2, double y2) override { elasticas.push_back({x1, y1, x2, y2}); }
    void Coordenadas(double x, double y, double z) override { cx = x, cy = y, cz = z; }
    void MenuEncuadre() override { ++menus; }
    void Imprimir() override { ++impresiones; }
    void Copiar() override { ++copias; }
};

struct Vista {
    CajaGrabadora caja;
    clMath gm;
    MotorImagen m{caja};
    Vista(int W, int H, int w = 300, int h = 300) {
        caja.w = w, caja.h = h;
        m.valGm(&gm);
        m.NuevaImagen(W, H);
    }
    void Clic(int boton, double x, double y, int shift = 0) {
        m.RecibirPunto(RatonImagen::Pulsa, boton, shift, x, y);
        m.RecibirPunto(RatonImagen::Suelta, boton, shift, x, y);
    }
};

}  // namespace

TEST(BarraVista, LimitesValorYCentro) {
    BarraVista b;
    b.Limites(199, 0);
    EXPECT_EQ(b.Min(), 0);
    EXPECT_EQ(b.Max(), 199);
    EXPECT_EQ(b.Valor(), 15001);
    EXPECT_DOUBLE_EQ(b.Paso(), 199.0 / 29999);
    EXPECT_DOUBLE_EQ(b.Centro(), 15000 * 199.0 / 29999);
    b.Limites(0, 0);
    EXPECT_DOUBLE_EQ(b.Max(), 0.0001);

    // Halves to even, then 1; clamped to the bar.
    b.Limites(0, 29999);  // step 1
    struct Caso {
        double centro;
        int valor;
    } casos[] = {{0, 1}, {2.5, 3}, {3.5, 5}, {100.4, 101}, {-50, 1}, {1e9, 30000}, {NAN, 1}, {29999, 30000}};
    for (const Caso& c : casos) {
        b.FijaCentro(c.centro);
        EXPECT_EQ(b.Valor(), c.valor) << c.centro;
    }
}

TEST(HistoriaVistas, GuardaRecorreYDescartaLaMasAntigua) {
    HistoriaVistas h;
    VistaImagen v;
    EXPECT_FALSE(h.Anterior(v));
    EXPECT_FALSE(h.Siguiente(v));
    for (int i = 0; i < 5; ++i) h.Guarda({1.0 + i, 0, 0});
    h.Guarda({5, 0, 0});  // the same as the current one: nothing new
    EXPECT_EQ(h.Ultima(), 4);
    // Back three, then a new view goes after the newest.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(h.Anterior(v));
    EXPECT_EQ(v.Factor, 2);
    h.Guarda({9, 0, 0});
    EXPECT_EQ(h.Ultima(), 5);
    EXPECT_EQ(h.Actual(), 5);
    EXPECT_FALSE(h.Siguiente(v));
    std::vector<double> atras;
    while (h.Anterior(v)) atras.push_back(v.Factor);
    EXPECT_EQ(atras, (std::vector<double>{5, 4, 3, 2, 1}));
    // Back at the first view, a view equal to the newest makes that current.
    h.Guarda({9, 0, 0});
    EXPECT_EQ(h.Actual(), 5);

    HistoriaVistas llena;
    for (int i = 0; i < 27; ++i) llena.Guarda({1.0 + i, 0, 0});
    EXPECT_EQ(llena.Ultima(), 25);
    EXPECT_EQ(llena.Entrada(0).Factor, 2);
    EXPECT_EQ(llena.Entrada(25).Factor, 27);
}

TEST(MotorImagen, CargaAjustaYTransformaDesdeAbajo) {
    Vista v(200, 100, 300, 200);
    EXPECT_EQ(v.m.XMax(), 199);
    EXPECT_EQ(v.m.YMax(), 99);
    // Fitted: 300 / (199 * 1.1) against 200 / (99 * 1.1).
    EXPECT_DOUBLE_EQ(v.m.Factor(), std::min(300 / (199 * 1.1), 200 / (99 * 1.1)));
    EXPECT_NEAR(v.m.CentroColumna(), 99.5, 0.01);
    EXPECT_EQ(v.caja.pitidos, 0);
    EXPECT_EQ(v.m.Historia().Ultima(), 0);
    // The corners of the box map to the view's image rectangle, Y from the bottom.
    double X, Y;
    v.m.PuntoImagen(0, 0, X, Y);
    EXPECT_NEAR(X, v.m.Izquierda(), 1e-3);
    EXPECT_NEAR(Y, 99 - v.m.Arriba(), 1e-3);
    v.m.PuntoImagen(299, 199, X, Y);
    EXPECT_NEAR(X, v.m.Izquierda() + v.m.AnchoVista() - 1, 1e-3);
    EXPECT_NEAR(Y, 99 - (v.m.Arriba() + v.m.AltoVista() - 1), 1e-3);
    // The centre reported after the redraw.
    EXPECT_NEAR(v.caja.cy, 99 - v.m.CentroFila(), 1e-9);
    EXPECT_EQ(v.caja.cz, clMath::Indefinido);
}

TEST(MotorImagen, LimitesDelZoom) {
    // Zooming in stops before fewer than 16 image pixels cross the box.
    Vista v(200, 100);
    double antes = v.m.Factor();
    int pasos = 0;
    while (v.caja.pitidos == 0 && pasos < 20) {
        antes = v.m.Factor();
        v.m.Orden(CodigoImag::AumentarVista);
        ++pasos;
    }
    EXPECT_EQ(v.caja.pitidos, 1);
    EXPECT_EQ(v.m.Factor(), antes);
    EXPECT_GE(300 / v.m.Factor(), 16);
    // Zooming out stops before the box shows more than 6 times the image.
    v.caja.pitidos = 0;
    pasos = 0;
    while (v.caja.pitidos == 0 && pasos < 20) {
        antes = v.m.Factor();
        v.m.Orden(CodigoImag::DisminuirVista);
        ++pasos;
    }
    EXPECT_EQ(v.m.Factor(), antes);
    EXPECT_LE(300 / v.m.Factor() / 199, 6);
}

TEST(MotorImagen, ImagenDeUnPixelDeAncho) {
    Vista v(1, 50);
    EXPECT_EQ(v.m.XMin(), 0);
    EXPECT_DOUBLE_EQ(v.m.XMax(), 0.0001);
    // The fit (extent 18 across) is refused like every view of it: the box
    // always shows more than 6 times its width. The previous factor stays.
    EXPECT_GE(v.caja.pitidos, 1);
    EXPECT_EQ(v.m.Factor(), 1);
    const int p = v.caja.pitidos;
    v.m.Orden(CodigoImag::TamañoReal);
    EXPECT_GT(v.caja.pitidos, p);
}

TEST(MotorImagen, MismaImagenConservaElCentro) {
    Vista v(200, 100);
    v.m.FijaCentro(30, 40);
    v.m.MismaImagen();
    EXPECT_EQ(v.m.Factor(), 1);
    EXPECT_NEAR(v.m.CentroColumna(), 30, 0.01);
    EXPECT_NEAR(v.m.CentroFila(), 40, 0.01);
}

TEST(MotorImagen, ZoomCentro) {
    struct Caso {
        double f;
        bool aceptado;
    } casos[] = {{0.05, false}, {12, false}, {10, true}, {0.1, true}, {NAN, false}, {2, true}};
    for (const Caso& c : casos) {
        Vista v(200, 100);
        const double antes = v.m.Factor();
        v.m.Orden(CodigoImag::ZoomCentro, c.f);
        EXPECT_EQ(v.m.Modo(), MotorImagen::ModoCentro) << c.f;
        EXPECT_EQ(v.m.Factor(), c.aceptado ? c.f : antes) << c.f;
        EXPECT_EQ(v.caja.cursores.back(), "PunteroC");
    }
    // The pick centres the view there and ends the mode.
    Vista v(200, 100);
    v.m.Orden(CodigoImag::ZoomCentro, 2);
    double X, Y;
    v.m.PuntoImagen(100, 120, X, Y);
    v.m.RecibirPunto(RatonImagen::Pulsa, 1, 0, 100, 120);
    EXPECT_EQ(v.m.Modo(), 0);
    EXPECT_EQ(v.m.Factor(), 2);
    EXPECT_NEAR(v.m.CentroColumna(), X, 0.01);
    EXPECT_NEAR(v.m.CentroFila(), 99 - Y, 0.01);
    EXPECT_EQ(v.caja.cursores.back(), "");
    // A right press leaves the mode, the factor stays.
    v.m.Orden(CodigoImag::ZoomCentro, 3);
    v.m.RecibirPunto(RatonImagen::Pulsa, 2, 0, 100, 120);
    EXPECT_EQ(v.m.Modo(), 0);
    EXPECT_EQ(v.m.Factor(), 3);
    EXPECT_EQ(v.m.FactorAnterior(), 3);
}

TEST(MotorImagen, ZoomArrastre) {
    struct Caso {
        double d;
        double factor;  // times the factor at the press
    } casos[] = {{2, 1}, {-2, 1}, {3, 1.03}, {-3, 1 / 1.03}, {30, 1.3}};
    for (const Caso& c : casos) {
        Vista v(200, 100, 300, 300);
        v.m.Orden(CodigoImag::TamañoReal);
        v.m.Orden(CodigoImag::ZoomArrastre);
        EXPECT_EQ(v.caja.cursores.back(), "ZoomArr");
        v.m.RecibirPunto(RatonImagen::Pulsa, 1, 0, 150, 150);
        v.m.RecibirPunto(RatonImagen::Mueve, 1, 0, 150, 150 - c.d);
        EXPECT_EQ(v.m.Factor(), 1) << "a move does nothing";
        v.m.RecibirPunto(RatonImagen::Suelta, 1, 0, 150, 150 - c.d);
        EXPECT_NEAR(v.m.Factor(), c.factor, 1e-12) << c.d;
        EXPECT_EQ(v.m.Modo(), MotorImagen::ModoArrastre);
    }
    // A release with no press does nothing; the right button asks for the menu.
    Vista v(200, 100);
    v.m.Orden(CodigoImag::ZoomArrastre);
    const double f = v.m.Factor();
    v.m.RecibirPunto(RatonImagen::Suelta, 1, 0, 150, 10);
    EXPECT_EQ(v.m.Factor(), f);
    v.m.RecibirPunto(RatonImagen::Pulsa, 2, 0, 150, 10);
    EXPECT_EQ(v.caja.menus, 1);
}

TEST(MotorImagen, EncuadreMueveAlSoltar) {
    Vista v(200, 100);
    v.m.Orden(CodigoImag::TamañoReal);
    v.m.Orden(CodigoImag::Encuadre);
    EXPECT_EQ(v.caja.cursores.back(), "Encuadre");
    const double c0 = v.m.CentroColumna(), f0 = v.m.CentroFila();
    v.m.RecibirPunto(RatonImagen::Pulsa, 1, 0, 100, 100);
    v.m.RecibirPunto(RatonImagen::Mueve, 1, 0, 140, 120);
    EXPECT_EQ(v.m.CentroColumna(), c0);
    v.m.RecibirPunto(RatonImagen::Suelta, 1, 0, 140, 120);
    // Dragged 40 right and 20 down at factor 1: the image follows the pointer.
    EXPECT_NEAR(v.m.CentroColumna(), c0 - 40, 0.01);
    EXPECT_NEAR(v.m.CentroFila(), f0 - 20, 0.01);
    EXPECT_EQ(v.m.Modo(), MotorImagen::ModoEncuadre);
    // With a modifier or the middle button nothing moves.
    const double c1 = v.m.CentroColumna();
    v.m.RecibirPunto(RatonImagen::Pulsa, 1, 1, 100, 100);
    v.m.RecibirPunto(RatonImagen::Suelta, 1, 1, 160, 100);
    v.m.RecibirPunto(RatonImagen::Pulsa, 4, 0, 100, 100);
    v.m.RecibirPunto(RatonImagen::Suelta, 4, 0, 160, 100);
    EXPECT_EQ(v.m.CentroColumna(), c1);
    // Ctrl + right cancels, whatever the mode.
    v.m.RecibirPunto(RatonImagen::Pulsa, 2, 2, 100, 100);
    EXPECT_EQ(v.m.Modo(), 0);
    EXPECT_EQ(v.caja.menus, 0);
}

TEST(MotorImagen, ZoomVentana) {
    Vista v(200, 100, 300, 300);
    v.m.Orden(CodigoImag::TamañoReal);
    v.m.Orden(CodigoImag::ZoomVentana);
    EXPECT_EQ(v.caja.cursores.back(), "CruzGruesa");
    double X1, Y1, X2, Y2;
    v.m.PuntoImagen(100, 150, X1, Y1);
    v.m.PuntoImagen(105, 145, X2, Y2);
    v.m.RecibirPunto(RatonImagen::Pulsa, 1, 0, 100, 150);
    EXPECT_TRUE(v.m.ElasticaDibujada());
    v.m.RecibirPunto(RatonImagen::Mueve, 0, 0, 105, 145);
    EXPECT_TRUE(v.m.ElasticaDibujada());
    // Each move erases the box (the same rectangle again) and draws the next.
    const auto& e = v.caja.elasticas;
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0], e[1]);
    EXPECT_EQ(e[2], (std::array<double, 4>{100, 150, 105, 145}));
    v.m.RecibirPunto(RatonImagen::Pulsa, 1, 0, 105, 145);
    EXPECT_EQ(v.m.Modo(), 0);
    EXPECT_FALSE(v.m.ElasticaDibujada());
    EXPECT_EQ(e.size() % 2, 0u) << "every box drawn was erased";
    // 5 x 5 pixels: 18 both ways; the area starts 5 % in from the lower left.
    EXPECT_DOUBLE_EQ(v.m.Factor(), 300 / 18.0);
    const double vw = 18, sx = 18;
    EXPECT_NEAR(v.m.CentroColumna(), X1 + vw / 2 - 0.05 * sx / 1.1, 0.01);
    EXPECT_NEAR(99 - v.m.CentroFila(), Y1 + vw / 2 - 0.05 * sx / 1.1, 0.01);

    // A right press discards the box and waits for the first corner again.
    v.m.Orden(CodigoImag::ZoomVentana);
    v.m.RecibirPunto(RatonImagen::Pulsa, 1, 0, 10, 10);
    v.m.RecibirPunto(RatonImagen::Pulsa, 2, 0, 20, 20);
    EXPECT_FALSE(v.m.ElasticaDibujada());
    EXPECT_EQ(v.m.Modo(), MotorImagen::ModoVentana);
    const double f = v.m.Factor();
    v.m.RecibirPunto(RatonImagen::Pulsa, 1, 0, 10, 10);
    EXPECT_EQ(v.m.Modo(), MotorImagen::ModoVentana);
    EXPECT_EQ(v.m.Factor(), f);
}

TEST(MotorImagen, OrdenesYRepeticion) {
    // Without a picture every public member beeps.
    CajaGrabadora caja;
    MotorImagen vacio(caja);
    vacio.Orden(CodigoImag::AumentarVista);
    vacio.Orden(CodigoImag::Imprimir);
    EXPECT_EQ(caja.pitidos, 2);
    EXPECT_EQ(caja.impresiones, 0);
    vacio.RecibirPunto(RatonImagen::Pulsa, 2, 0, 10, 10);
    EXPECT_EQ(caja.pitidos, 2);

    Vista v(200, 100);
    // The first command is a cancel with no mode: Enter beeps.
    v.m.RepiteComando();
    EXPECT_EQ(v.caja.pitidos, 1);
    v.m.Orden(CodigoImag::Imprimir);
    v.m.RepiteComando();
    EXPECT_EQ(v.caja.impresiones, 2);
    v.m.Orden(CodigoImag::Copiar);
    EXPECT_EQ(v.caja.copias, 1);
    // A right click with no mode repeats; cancelling keeps the last command.
    v.m.Orden(CodigoImag::Encuadre);
    v.m.Orden(CodigoImag::Cancela);
    EXPECT_EQ(v.m.Modo(), 0);
    EXPECT_EQ(v.m.UltimoComando().Codigo, CodigoImag::Encuadre);
    v.Clic(2, 50, 50);
    EXPECT_EQ(v.m.Modo(), MotorImagen::ModoEncuadre);
    // Points are queued, unknown codes do nothing.
    ComandoImag p;
    p.Codigo = 5;
    v.m.EncolarComando(p);
    EXPECT_EQ(v.m.PuntosPendientes(), 1u);
    p.Codigo = -77;
    v.m.EncolarComando(p);
    v.m.NuevaImagen(20, 20);
    EXPECT_EQ(v.m.PuntosPendientes(), 0u);
    // Outside the box the mouse is ignored.
    v.m.Orden(CodigoImag::ZoomArrastre);
    v.m.RecibirPunto(RatonImagen::Pulsa, 2, 0, 300, 10);
    EXPECT_EQ(v.caja.menus, 0);
}

TEST(MotorImagen, HistoriaDeVistas) {
    Vista v(200, 100);
    v.m.Orden(CodigoImag::TamañoReal);
    v.m.Orden(CodigoImag::AumentarVista);
    v.m.Orden(CodigoImag::AumentarVista);
    EXPECT_EQ(v.m.Historia().Ultima(), 3);
    v.m.Orden(CodigoImag::ZoomAnterior);
    EXPECT_EQ(v.m.Factor(), 2);
    v.m.Orden(CodigoImag::ZoomAnterior);
    v.m.Orden(CodigoImag::ZoomAnterior);
    EXPECT_EQ(v.m.Historia().Actual(), 0);
    const int p = v.caja.pitidos;
    v.m.Orden(CodigoImag::ZoomAnterior);
    EXPECT_EQ(v.caja.pitidos, p + 1);
    // A new view after going back is stored after the newest: no next view.
    v.m.Orden(CodigoImag::DisminuirVista);
    EXPECT_EQ(v.m.Historia().Ultima(), 4);
    v.m.Orden(CodigoImag::ZoomSiguiente);
    EXPECT_EQ(v.caja.pitidos, p + 2);
    // The history walks did not store views of their own.
    v.m.Orden(CodigoImag::ZoomAnterior);
    v.m.Orden(CodigoImag::ZoomSiguiente);
    EXPECT_EQ(v.m.Historia().Ultima(), 4);
}

TEST(ColocaImagen, PaginaYMarca) {
    struct Caso {
        double w, h, XMax, YMax;
        int orientacion;
        PaginaImagen p;
    } casos[] = {
        {3000, 2000, 277, 190, 2, {270, 180, 7, 10, 12, 7.5}},
        // Taller than the page: portrait, 270 high.
        {1000, 3000, 190, 277, 1, {90, 270, 10, 7, 15, 4.5}},
        // Limits smaller than the picture plus its margin: inward, never below 0.
        {2000, 1000, 100, 40, 2, {80, 40, 10, 0, 15, 0.5}},
        {1000, 1000, 50, 60, 2, {50, 50, 0, 10, 5, 7.5}},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(OrientacionImagen(c.w, c.h), c.orientacion);
        const PaginaImagen p = ColocaImagen(c.w, c.h, c.orientacion, c.XMax, c.YMax);
        EXPECT_NEAR(p.Ancho, c.p.Ancho, 1e-9) << c.w << "x" << c.h;
        EXPECT_NEAR(p.Alto, c.p.Alto, 1e-9) << c.w << "x" << c.h;
        EXPECT_NEAR(p.X0, c.p.X0, 1e-9) << c.w << "x" << c.h;
        EXPECT_NEAR(p.Y0, c.p.Y0, 1e-9) << c.w << "x" << c.h;
        EXPECT_NEAR(p.MarcaX, c.p.MarcaX, 1e-9);
        EXPECT_NEAR(p.MarcaY, c.p.MarcaY, 1e-9);
    }
}
