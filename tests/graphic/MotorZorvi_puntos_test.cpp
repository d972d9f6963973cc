// The point handler: mouse positions into world points, the gestures of the
// zoom modes, snapping on Ctrl, continuous capture, and the tablet read
// through a real pseudo-terminal.
#include <cmath>
#include <fstream>

#include "tests/support/PuertoSerieTerminal.h"
#include "tests/graphic/zorvi_prueba.h"

using namespace zorvi_prueba;

namespace {
// Picture position of a world point in the view of the last redraw.
PuntoXY APicture(MotorZorvi& v, double x, double y) {
    v.Graf.CoordPicBox(x, y);
    return {x, y};
}

// Picture positions are whole pixels: the world point of one.
PuntoXY AMundo(MotorZorvi& v, PuntoXY p) {
    double x = 0, y = 0;
    v.TransfAjuste.Aplica(p.X, -p.Y, x, y);
    return {x, y};
}
}  // namespace

TEST(ZorviPuntos, RatonAPuntoDelMundo) {
    Ventana w;
    w.v.ReDibuja();
    w.v.PonerOperacion(2, 2);  // a distance
    const PuntoXY p = APicture(w.v, 30, 20);
    w.v.picPant_MouseDown(1, 0, p.X, p.Y);
    EXPECT_EQ(w.ejecutores.Ultima(), "PuntoDistancia:30:20");
    EXPECT_NEAR(w.oyente.coordenadas[0], 30, 1e-6);
    EXPECT_EQ(w.oyente.coordenadas[2], CoordenadaIndefinida);  // view mode: no Z shown
    // Outside the picture: ignored, and the timer does not replay it.
    w.ejecutores.llamadas.clear();
    w.v.picPant_MouseDown(1, 0, 201, 5);
    w.v.picPant_MouseDown(1, 0, -1, 5);
    EXPECT_TRUE(w.ejecutores.llamadas.empty());
    // Ctrl with the right button cancels, whatever the zoom mode.
    w.v.PonerModoZoom(3);
    w.v.picPant_MouseDown(2, 2, 10, 10);
    EXPECT_EQ(w.v.ModoZoom, 0);
    EXPECT_EQ(w.v.Fase, 0);
}

TEST(ZorviPuntos, ProximidadConControl) {
    Ventana w;
    w.doc.Linea({{30, 20}, {60, 20}});
    w.v.ReDibuja();
    EstadoVentana e = w.v.valEstado();
    e.DistanciaProximo = 3;
    w.v.valEstado(e);
    w.v.PonerOperacion(2, 2);
    const PuntoXY cerca = APicture(w.v, 31, 21), lejos = APicture(w.v, 40, 40);
    w.v.picPant_MouseDown(1, 2, lejos.X, lejos.Y);  // a one-off snap that finds nothing
    EXPECT_EQ(w.Pitidos(), 1);
    EXPECT_TRUE(w.ejecutores.llamadas.empty());
    w.v.picPant_MouseDown(1, 2, cerca.X, cerca.Y);
    EXPECT_EQ(w.ejecutores.Ultima(), "PuntoDistancia:30:20");
    // Continuous snap: Ctrl takes the raw point.
    e.ProximoContinuo = true;
    w.v.valEstado(e);
    w.v.picPant_MouseDown(1, 0, cerca.X, cerca.Y);
    EXPECT_EQ(w.ejecutores.Ultima(), "PuntoDistancia:30:20");
    w.v.picPant_MouseDown(1, 2, cerca.X, cerca.Y);
    const PuntoXY crudo = AMundo(w.v, cerca);
    EXPECT_EQ(w.ejecutores.Ultima(),
              "PuntoDistancia:" + Ejecutores::N(crudo.X) + ":" + Ejecutores::N(crudo.Y));
}

TEST(ZorviPuntos, CapturaContinua) {
    Ventana w;
    w.v.ReDibuja();
    w.ModoDibujo(201);
    EstadoVentana e = w.v.valEstado();
    e.ModoContinuo = true;
    e.VectorMinimo = 5;
    w.v.valEstado(e);
    w.v.PonerOperacion(0, 0);
    ASSERT_EQ(w.v.Operacion, 5);
    const PuntoXY a = APicture(w.v, 10, 10), b = APicture(w.v, 12, 10), c = APicture(w.v, 20, 10);
    w.v.picPant_MouseDown(1, 0, a.X, a.Y);
    w.v.picPant_MouseMove(1, 0, b.X, b.Y);  // nearer than 5: nothing
    w.v.picPant_MouseMove(1, 0, c.X, c.Y);  // farther: a point
    w.v.picPant_MouseMove(0, 0, a.X, a.Y);  // button up: nothing
    ASSERT_EQ(w.ejecutores.llamadas.size(), 2u);
    EXPECT_EQ(w.ejecutores.llamadas[0].rfind("PuntoNuevoElemento:10:10", 0), 0u);
    EXPECT_EQ(w.ejecutores.llamadas[1].rfind("PuntoNuevoElemento:20:10", 0), 0u);
}

TEST(ZorviPuntos, GestosDeZoom) {
    Ventana w;
    w.v.ReDibuja();
    // Drag zoom: 3 units up multiplies by 1 + 9 / ScaleHeight; 2 or less nothing.
    w.v.PonerModoZoom(4);
    w.v.picPant_MouseDown(1, 0, 50, 50);
    w.v.picPant_MouseUp(1, 0, 50, 48);
    EXPECT_DOUBLE_EQ(w.v.FactorZoom, 1);
    w.v.picPant_MouseDown(1, 0, 50, 50);
    w.v.picPant_MouseUp(1, 0, 50, 47);
    EXPECT_DOUBLE_EQ(w.v.FactorZoom, 1 + 9.0 / 101);
    // Pan: press and release at the same point do not repaint.
    w.v.PonerModoZoom(1);
    const int pinturas = w.oyente.pinturas;
    w.v.picPant_MouseDown(1, 0, 40, 40);
    w.v.picPant_MouseUp(1, 0, 40, 40);
    EXPECT_EQ(w.oyente.pinturas, pinturas);
    const double xc = w.v.LeerCentroX();
    w.v.picPant_MouseDown(1, 0, 40, 40);
    w.v.picPant_MouseUp(1, 0, 60, 40);
    EXPECT_LT(w.v.LeerCentroX(), xc);
    EXPECT_EQ(w.oyente.pinturas, pinturas + 1);
    // Right button in pan mode: the zoom menu.
    w.v.picPant_MouseDown(2, 0, 40, 40);
    EXPECT_TRUE(w.oyente.Tiene("PopMenuEncuadre"));
    // Window zoom with both clicks on one point uses the distance 0.001.
    w.v.PonerModoZoom(3);
    w.v.picPant_MouseDown(1, 0, 40, 40);
    w.v.picPant_MouseDown(1, 0, 40, 40);
    EXPECT_EQ(w.v.ModoZoom, 0);
    EXPECT_NEAR(w.v.FactorZoom, (w.v.YMaxScroll - w.v.YMinScroll) / 0.01, 1e-6);  // bounded by 0.01
    // Zoom centre: the view is centred on the pressed point.
    w.v.FactorZoom = 1;
    w.v.ReDibuja();
    w.v.PonerModoZoom(5);
    const PuntoXY p = AMundo(w.v, {150, 30});
    w.v.picPant_MouseDown(1, 0, 150, 30);
    EXPECT_NEAR(w.v.LeerCentroX(), p.X, w.v.PasoScrollX);
    EXPECT_NEAR(w.v.LeerCentroY(), p.Y, w.v.PasoScrollY);
}

namespace {
// A window with a model-4 tablet on a pseudo-terminal whose tablet units are
// world units.
struct VentanaMesa : Ventana {
    PseudoTerminal pty;
    std::unique_ptr<PuertoSerieTerminal> puerto;
    explicit VentanaMesa(bool pitido) {
        EXPECT_TRUE(pty.Valido());
        puerto = std::make_unique<PuertoSerieTerminal>(pty.Dispositivo());
        EXPECT_TRUE(puerto->Abierto());
        puerto->Etiqueta = "4";
        guion->EsperaMensaje("¿ Desea señal acústica al activar los botones", pitido ? vbYes : vbNo);
        v.valMSComm(puerto.get());
        v.TransfMesa = CoefTransformacion{};
        v.Form_Activate();
        v.ReDibuja();  // the timer runs after a redraw of the active window
        v.PonerOperacion(2, 2);
    }
    // Sends the bytes and reads them as one timer tick does.
    void Envia(const std::string& datos) {
        ASSERT_TRUE(pty.Escribe(datos));
        v.timPunto_Timer();
    }
};
std::string Registro(char boton, int x, int y) {
    char b[16];
    std::snprintf(b, sizeof b, "%c%05d%05d\r", boton, x, y);
    return b;
}
}  // namespace

TEST(ZorviPuntos, MesaPorUnPseudoterminal) {
    VentanaMesa w(true);
    ASSERT_EQ(w.v.ModeloMesa, 4);
    // Press, drag, then no button: the release is at the second record.
    w.Envia(Registro('4', 10, 20) + Registro('4', 15, 25) + Registro(' ', 40, 30));
    EXPECT_EQ(w.ejecutores.llamadas, (std::vector<std::string>{"PuntoDistancia:10:20"}));
    EXPECT_EQ(w.Pitidos(), 1);
    EXPECT_FALSE(w.v.PlumaAbajo);
    EXPECT_DOUBLE_EQ(w.v.UltimaEntradaX, 40);
    // Code 2 (right button with Ctrl) on its first press cancels.
    w.Envia(Registro('2', 1, 1));
    EXPECT_EQ(w.v.Fase, 0);
    EXPECT_EQ(w.Pitidos(), 1);  // codes 1 and 2 never beep
    w.Envia(Registro(' ', 1, 1));
    // A partial record waits for its end; noise and NULs are skipped.
    w.v.PonerOperacion(2, 2);
    w.Envia(std::string("\x00\x01garbage\r", 10) + "4000");
    EXPECT_EQ(w.v.BufferMesa.Pendiente(), "4000");
    w.Envia("5000060\r");
    EXPECT_EQ(w.ejecutores.Ultima(), "PuntoDistancia:50:60");
}

TEST(ZorviPuntos, RafagaSinFinDeRegistro) {
    VentanaMesa w(false);
    w.Envia(std::string(256, 'x'));
    EXPECT_EQ(w.v.BufferMesa.Pendiente().size(), 256u);  // kept: it may still end
    w.Envia("x");
    EXPECT_TRUE(w.v.BufferMesa.Pendiente().empty());  // 257 without an end: dropped
    // A flood of records, a tick for every hundred, is read without harm.
    for (int tanda = 0; tanda < 20; ++tanda) {
        std::string muchas;
        for (int i = 0; i < 100; ++i) muchas += Registro(' ', i % 90, 10);
        w.Envia(muchas);
    }
    EXPECT_TRUE(w.v.BufferMesa.Pendiente().empty());
    EXPECT_TRUE(w.ejecutores.llamadas.empty());
}

TEST(ZorviPuntos, MovimientoDelRatonConMesa) {
    VentanaMesa w(false);
    w.sistema->hora = 1000;
    w.v.picPant_MouseMove(0, 0, 5, 5);  // the user moved the mouse
    EXPECT_FLOAT_EQ(w.v.HoraMovimientoRaton, 1000);
    w.Envia(Registro(' ', 30, 20));
    EXPECT_TRUE(w.controles.cursor.empty());  // less than 2 seconds: the pointer stays
    w.sistema->hora = 1003;
    w.Envia(Registro(' ', 500, 500));  // outside the view
    EXPECT_EQ(w.controles.cursor, (std::vector<int>{20, 20}));
}

// Over a background image not yet adjusted a point is not taken: the
// adjustment starts again.
TEST(ZorviPuntos, ImagenSinAjusteReiniciaElAjuste) {
    Ventana w(false, "fondo.bmp");
    CargadorPrueba cargador;
    InstalaCargadorImagenes(&cargador);
    std::ofstream(w.doc.carpeta / "fondo.bmp") << "x";
    w.Inicia();
    InstalaCargadorImagenes(nullptr);
    ASSERT_EQ(w.v.ModoImagen, 1);
    // During the adjustment the status shows image coordinates (Y upwards).
    w.v.Fase = 1;
    w.v.picPant_MouseMove(0, 0, 0, 0);
    EXPECT_NEAR(w.oyente.coordenadas[1], w.v.AltoImagen - w.v.VentanaImagenY0, 1);
    w.v.Fase = 0;
    w.guion->EsperaMensaje("No completó la fase de ajuste para la transformación de coordenadas.");
    w.v.picPant_MouseDown(1, 0, 10, 10);
    EXPECT_EQ(w.v.Fase, 1);
    EXPECT_TRUE(w.oyente.Tiene("PtsReferencia:1"));
    EXPECT_EQ(w.ejecutores.Ultima(), "IniciarAjuste:0");
    EXPECT_FALSE(w.v.TemporizadorActivo());
}
