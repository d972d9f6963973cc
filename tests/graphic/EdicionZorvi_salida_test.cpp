// The first view of an opened file, the title block and the reference image
// placed by points, the coordinate assignment, the selection saved as an
// image and the screen sheet, run through the window's dispatcher.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/base/CoordenadaIndefinida.h"
#include "core/base/defGeneral.h"
#include "core/plumas/clPlot.h"
#include "graphic/EdicionZorvi.h"
#include "graphic/FichaPantalla.h"
#include "platform/Archivos.h"
#include "tests/graphic/zorvi_prueba.h"
#include "tests/support/ArchivosMemoria.h"
#include "tests/support/ImpresoraGrabadora.h"
#include "tests/support/LienzoPixeles.h"
#include "tests/support/SalidaOrden.h"

namespace {

using zorvi_prueba::Ventana;

// The window's events, with the two of these tools.
struct OyenteSalida : zorvi_prueba::Oyente {
    // The coordinates are cut to integers with int(), so a click at (1.9, 2.2) is recorded as
    // "AsignarXYPunto:1:2"; the tests click only on whole numbers, so the recorded text matches
    // the clicked point exactly.
    void AsignarXYPunto(double x, double y) override {
        eventos.push_back("AsignarXYPunto:" + std::to_string(int(x)) + ":" + std::to_string(int(y)));
    }
    // Records the button state as 1 or 0, so a test can ask with Tiene("TransfIDRefButton:1")
    // whether the window turned the reference-image button on.
    void TransfIDRefButton(bool v) override { eventos.push_back(std::string("TransfIDRefButton:") + (v ? "1" : "0")); }
};

// A test window wired to an EdicionZorvi editor. ed is built on v and o is a member, so both exist
// before the constructor body registers them. Without FijaEjecutores the window's dispatcher would
// have no editor to run the operations these tests start.
struct Mesa : Ventana {
    EdicionZorvi ed{v};
    OyenteSalida o;
    Mesa() {
        v.FijaEjecutores(&ed);
        v.FijaOyente(&o);
    }
    // Each test click goes through TomarPuntoOperacion with a third argument of 0. That is the
    // same entry the operation in progress takes its points from.
    void Clic(double x, double y) { v.TomarPuntoOperacion(x, y, 0); }
};

// ---- The screen sheet's measures ----

TEST(FichaPantalla, MedidasYEscalaPropuesta) {
    // One row of measures. sw and sh go both to OrientacionFicha and to CalculaMedidasFicha,
    // followed by Wp, Hp and mundo. clase, W, OX and N are the expected Clase, W, OX and N. H is
    // not listed because it must keep the view's proportion, W times sh over sw.
    struct Caso {
        const char* nombre;
        double sw, sh, Wp, Hp, mundo;
        int clase;
        double W, OX, N;
    };
    const Caso casos[] = {
        // A 1000 m view wider than a small landscape page: 253 mm, 3952.6 shown as 4000.
        {"pequeña apaisada", 800, 400, 277, 190, 1000, 0, 253, 24, 4000},
        // A printable width of 240 mm: W 240 and the window at the left edge.
        {"ancho 240", 800, 400, 240, 190, 1000, 0, 240, 0, 4250},
        {"vista estrecha", 800, 400, 277, 190, 0.2, 0, 253, 24, 1},
        {"mediana", 800, 400, 400, 277, 1000, 1, 365, 25, 2750},
        {"grande", 800, 400, 800, 560, 1000, 2, 537, 25, 1900},
    };
    // H is checked against W * sh / sw. In the first row 253 * 400 / 800 = 126.5, so the sheet
    // keeps the 2:1 shape of the 800 by 400 view whatever width the page allows.
    for (const Caso& c : casos) {
        // The orientation is computed from the same view size, so each row is measured with the
        // orientation the window itself would choose.
        const MedidasFicha m = CalculaMedidasFicha(OrientacionFicha(c.sw, c.sh), c.sw, c.sh, c.Wp, c.Hp, c.mundo);
        EXPECT_EQ(m.Clase, c.clase) << c.nombre;
        EXPECT_NEAR(m.W, c.W, 1e-9) << c.nombre;
        EXPECT_NEAR(m.H, c.W * c.sh / c.sw, 1e-9) << c.nombre;
        EXPECT_NEAR(m.OX, c.OX, 1e-9) << c.nombre;
        // N is compared exactly because it is already rounded. The rows fit N as mundo * 1000 / W
        // before rounding: 1e6 / 253 is about 3952.6, giving 4000; 1e6 / 365 is about 2739.7,
        // giving 2750; 200 / 253 is about 0.79, giving 1.
        EXPECT_EQ(m.N, c.N) << c.nombre;
    }
    // A taller view than the page fits by height.
    const MedidasFicha alta = CalculaMedidasFicha(1, 300, 600, 190, 277, 100);
    // A 300 by 600 view on a 190 by 277 page is limited by height: H is 268 and W is 268 * 300 /
    // 600 = 134. OY is the 9 left between 268 and the page's 277.
    EXPECT_NEAR(alta.H, 268, 1e-9);
    EXPECT_NEAR(alta.W, 134, 1e-9);
    EXPECT_NEAR(alta.OY, 277 - 268, 1e-9);
    // A square view is classed 2, not 1 as the taller view is.
    EXPECT_EQ(OrientacionFicha(300, 600), 1);
    EXPECT_EQ(OrientacionFicha(600, 600), 2);
}

// The loop passes n * 25 / 100 against a 250 mm window, which gives a proposal of exactly n; for
// example 3952.6 passes as 988.15. The pairs then show the rounding: 25 and 35 go to the even tens
// 20 and 40, 325 goes to 300, 2125 to 2000, and both 1e9 and 1e8 end at 1e8.
TEST(FichaPantalla, RedondeoDeLaEscala) {
    // (proposal before rounding, rounded): halves go to the even multiple.
    const std::pair<double, double> casos[] = {{25, 20},    {35, 40},          {0.5, 1},     {7.5, 8},
                                               {325, 300},  {1950, 2000},      {3952.6, 4000}, {2125, 2000},
                                               {1e9, 1e8},  {100000000, 1e8}};
        // A window 250 mm wide: the divisor 25 is exact in single precision.
    for (const auto& [n, r] : casos) EXPECT_EQ(EscalaPropuestaFicha(n * 25 / 100, 250), r) << n;
}

TEST(FichaPantalla, CoeficientesYBloque) {
    double k1 = 0, k2 = 0;
    // k1 and k2 start at 0 and only the call writes them, so the checks see its outputs. 1000 and
    // 4000 give 0.45 and 0.5, while 1000 and 250 give 2 and 1.
    CoeficientesFicha(1000, 4000, k1, k2);
    EXPECT_EQ(k1, 0.45);
    EXPECT_EQ(k2, 0.5);
    CoeficientesFicha(1000, 250, k1, k2);
    EXPECT_EQ(k1, 2);
    EXPECT_EQ(k2, 1);
    MedidasFicha m;
    // H 126.5 is half of W 253, the shape of an 800 by 400 view as in the measures test.
    m.W = 253, m.H = 126.5, m.OX = 24, m.OY = 10, m.N = 1000;
    // This call and the one below differ only in the second boolean, which here turns on the
    // reference-image printing that the checks below describe. The title of 80 'x' is longer than
    // the 64 characters the block accepts.
    const BloqueParametrosGraf b = BloqueFicha(m, 2, 100, 200, 1000, false, true, std::string(80, 'x'));
    EXPECT_EQ(b.Banderas, BloqueParametrosGraf::HojaRectangulo);
    EXPECT_EQ(b.RecEscala, 1000);
    EXPECT_EQ(b.RecXOrigen, 100);
    // RecAncho is the width W scaled by a tenth: 253 becomes 25.3.
    EXPECT_FLOAT_EQ(b.RecAncho, 25.3f);
    EXPECT_EQ(b.ModoColor, 2);
    EXPECT_EQ(b.Seleccion, 8192);
    // The reference image printed: wider lines, white crosses 0.35 mm wide.
    EXPECT_FLOAT_EQ(b.CoefGrosor, 1.6f);
    EXPECT_FLOAT_EQ(b.GrosorEje, 0.35f);
    EXPECT_NE(b.ColorEje, 0);
    EXPECT_EQ(b.Fondo, 0);
    EXPECT_NE(b.IDRef, 0);
    // The scale text sits 45 in from the window's far x edge: 24 + 253 - 45 = 232.
    EXPECT_FLOAT_EQ(b.PosXEsc, 24 + 253 - 45);
    // The title sits 2 beyond the window's far y edge: 10 + 126.5 + 2 = 138.5.
    EXPECT_FLOAT_EQ(b.PosYTit, 10 + 126.5f + 2);
    EXPECT_LE(b.TextoTitulo.size(), 64u);
    // A cut title is marked with four dots, so the 80 'x' come back shortened to fit within 64
    // with "...." in them.
    EXPECT_NE(b.TextoTitulo.find("...."), std::string::npos);
    // Without the reference image the line coefficient stays 1, the axis width drops to 0.15 and
    // ColorEje is 0.
    const BloqueParametrosGraf sin = BloqueFicha(m, 2, 100, 200, 1000, false, false, "a");
    EXPECT_FLOAT_EQ(sin.CoefGrosor, 1.0f);
    EXPECT_FLOAT_EQ(sin.GrosorEje, 0.15f);
    EXPECT_EQ(sin.ColorEje, 0);
}

// ---- Initial zoom ----

TEST(ZoomInicial, FactorDeUnDocumentoGrande) {
    // A second argument of 0 with a first of 100 gives 1000, the same as (100000, 500). (0, 0) and
    // a NaN first argument both fall back to 4, as (100, 1000) gives, so bad input never yields a
    // factor of 0 in these cases.
    EXPECT_EQ(EdicionZorvi::FactorZoomInicial(100, 1000), 4);
    EXPECT_EQ(EdicionZorvi::FactorZoomInicial(100000, 500), 1000);
    EXPECT_EQ(EdicionZorvi::FactorZoomInicial(1000, 1000), 20);
    EXPECT_EQ(EdicionZorvi::FactorZoomInicial(100, 0), 1000);
    EXPECT_EQ(EdicionZorvi::FactorZoomInicial(0, 0), 4);
    EXPECT_EQ(EdicionZorvi::FactorZoomInicial(NAN, 1000), 4);
}

// The drawing is the first symbol at (-5000, -2000) plus n - 1 symbols near (5000, 3000). i % 37
// reaches 36, so x spans -5000 to 5036. With 1000 elements ZoomInicial shows all of it; with 1001
// it zooms on the first element, so the behaviour changes between these two counts.
TEST(ZoomInicial, PequeñoEnteroGrandeCentradoEnElPrimero) {
    for (const int n : {1000, 1001}) {
        Mesa m;
        m.doc.Simbolo(-5000, -2000);
        for (int i = 1; i < n; ++i) m.doc.Simbolo(5000 + i % 37, 3000 + i % 11);
        // The drawing is redrawn before ZoomInicial so the window knows its extent and its element
        // count.
        m.v.ReDibuja();
        m.v.ZoomInicial();
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        m.v.LimitesVentana(x1, y1, x2, y2);
        if (n == 1000) {
            // The whole drawing.
            EXPECT_LE(x1, -5000);
            EXPECT_GE(x2, 5036);
        } else {
            // A close view on the first element.
            EXPECT_NEAR((x1 + x2) / 2, -5000, (x2 - x1) / 100);
            EXPECT_NEAR((y1 + y2) / 2, -2000, (y2 - y1) / 100);
            // The full drawing is 10036 wide, so a window narrower than 10000 proves the view is
            // not showing everything.
            EXPECT_LT(x2 - x1, 10000);
        }
    }
}

// Over a background image in ModoImagen 1 the zoom factor becomes 1, whatever it was before (here
// 3).
TEST(ZoomInicial, SobreLaImagenDeFondoTamañoReal) {
    Mesa w;
    w.v.ModoImagen = 1;
    w.v.FactorZoom = 3;
    w.v.ZoomInicial();
    EXPECT_EQ(w.v.FactorZoom, 1);
}

// ---- Title block ----

struct ConCaratula : Mesa {
    zorvi_prueba::Documento caratula{"", 500};
    explicit ConCaratula(double escala = 500) {
        EstadoVentana e = v.valEstado();
        e.CaratulaActiva = true;
        // The window's state gets the title block's dat through a shared_ptr whose deleter does
        // nothing. caratula keeps ownership, and this pointer never frees it.
        e.CaratulaDat = std::shared_ptr<clDat>(&caratula.dat, [](clDat*) {});
        e.CaratulaEscala = escala;
        // The title block's axis frame runs from 10 to 60 in x and from 20 to 90 in y, 50 by 70
        // units. The placement tests map this frame onto the drawing.
        e.MarcoEjeXMin = 10, e.MarcoEjeYMin = 20, e.MarcoEjeXMax = 60, e.MarcoEjeYMax = 90;
        // valEstado returns a copy, so the changes reach the window only when it is written back
        // with valEstado(e).
        v.valEstado(e);
    }
};

TEST(Caratula, SituadaAlDobleEnUnDibujoDeEscalaDoble) {
    ConCaratula m;
    // Each expected message is queued before the call that shows it, and the guion checks the
    // shown text against it.
    m.guion->EsperaMensaje("Tome el punto de situación del origen (extremo inferior izquierdo)");
    m.v.SituarCaratula();
    EXPECT_TRUE(m.v.Estado.CaratulaVisible);
    EXPECT_EQ(m.v.Operacion, 23);
    // One click ends the operation: Fase goes back to 0 and the frame's origin lies where the
    // click was.
    m.Clic(1000, 2000);
    double x = 10, y = 20, x2 = 60, y2 = 90;
    m.caratula.dat.TransformaPunto(x, y);
    m.caratula.dat.TransformaPunto(x2, y2);
    EXPECT_NEAR(x, 1000, 1e-9);
    EXPECT_NEAR(y, 2000, 1e-9);
    // 1:500 in a 1:1000 drawing: twice as large, not turned.
    EXPECT_NEAR(x2, 1100, 1e-9);
    EXPECT_NEAR(y2, 2140, 1e-9);
    EXPECT_EQ(m.v.Estado.CaratulaX, 1000);
    EXPECT_EQ(m.v.Fase, 0);
}

TEST(Caratula, CancelarLaDejaDondeEstaba) {
    ConCaratula m;
    // The frame is placed first at (0, 0), so after the cancel its origin (10, 20) must still map
    // to x 0.
    m.v.CalculaCaratula(0, 0);
    m.guion->EsperaMensaje("del eje de coordenadas de la carátula.", vbCancel);
    m.v.SituarCaratula();
    // Answering vbCancel to the question leaves the window out of operation 23.
    EXPECT_NE(m.v.Operacion, 23);
    double x = 10, y = 20;
    m.caratula.dat.TransformaPunto(x, y);
    EXPECT_NEAR(x, 0, 1e-9);
}

// Both causes of failure are tried: a scale of 0, and a frame whose XMax equals XMin, so it has no
// width.
TEST(Caratula, SinAnchoOSinEscalaImposible) {
    for (const bool sinEscala : {true, false}) {
        ConCaratula m(sinEscala ? 0 : 500);
        if (!sinEscala) m.v.Estado.MarcoEjeXMax = m.v.Estado.MarcoEjeXMin;
        // Placed before: the failed placement takes that away.
        ASSERT_TRUE(m.caratula.dat.FijaTransformacion(0, 0, 1, 0, 5, 5, 6, 5));
        m.guion->EsperaMensaje("Imposible situar la carátula.");
        // CalculaCaratula at (5, 5) fails, shows the message and removes the earlier placement, so
        // HayTransformacion is false.
        m.v.CalculaCaratula(5, 5);
        EXPECT_FALSE(m.caratula.dat.HayTransformacion());
        // Agotado confirms that in each pass the queued message was shown.
        EXPECT_TRUE(m.guion->Agotado());
    }
}

// ---- Reference image shift ----

struct ImagenRefGrabada : ImagenRefVentana {
    // Points at ConImagen's vector; the stub does not own it.
    std::vector<std::pair<double, double>>* desplazamientos;
    double dx = 0, dy = 0;
    bool cambio = false;
    explicit ImagenRefGrabada(std::vector<std::pair<double, double>>* d) : desplazamientos(d) {}
    // NuevaImagen accepts anything, Dibuja draws nothing and the extent is fixed at 0 to 1, so the
    // stub only records the shifts it is given.
    bool NuevaImagen(const std::string&, double, double, double, double, Lienzo&) override { return true; }
    void NuevoDesplazamiento(double x, double y) override {
        desplazamientos->push_back({x, y});
        // cambio turns on only when a shift differs from the last one. Given (0, 0) from the
        // starting (0, 0) it stays false; given (3, 4) it becomes true.
        cambio = cambio || x != dx || y != dy;
        dx = x, dy = y;
    }
    // Reading the flag clears it through std::exchange, so each change is reported once.
    bool CambioPendiente() override { return std::exchange(cambio, false); }
    double iXMin() const override { return 0; }
    double iYMin() const override { return 0; }
    double iXMax() const override { return 1; }
    double iYMax() const override { return 1; }
    void Dibuja(Lienzo&, const double (&)[4], const double (&)[4], std::int32_t) override {}
};

// The window owns the stub through v.IDRef. imagen is a plain pointer taken before the move, so
// the tests can still reach the stub.
struct ConImagen : Mesa {
    std::vector<std::pair<double, double>> desplazamientos;
    ImagenRefGrabada* imagen = nullptr;
    ConImagen() {
        auto i = std::make_unique<ImagenRefGrabada>(&desplazamientos);
        imagen = i.get();
        v.IDRef = std::move(i);
        v.Estado.IDRefActiva = true;
        v.Estado.IDRefArchivo = "orto.jpg";
        v.Estado.IDRefModoVis = 1;
    }
    // The header the document would write, filled from doc.dat, where the shift and the image name
    // are stored.
    DatINI Cabecera() {
        DatINI d;
        doc.dat.DatosCabecera(d);
        return d;
    }
};

TEST(ImagenRef, DesplazadaPorOrigenYDestino) {
    ConImagen m;
    m.guion->EsperaMensaje("Tome los 2 puntos de referencia para el Desplazamiento");
    m.v.TransfImagenRef();
    EXPECT_EQ(m.v.Operacion, 22);
    // The first click is the origin of the shift.
    m.Clic(10, 10);
    // The destination is taken with the image hidden.
    EXPECT_FALSE(m.v.Estado.IDRefCargada);
    EXPECT_EQ(m.o.ultimoMensaje, "Desplazamiento de la I.D.Ref.: DESTINO: Pt. 2.");
    m.Clic(13, 14);
    EXPECT_TRUE(m.v.Estado.IDRefCargada);
    EXPECT_TRUE(m.v.Estado.IDRefDesplazada);
    // The shift is the destination minus the origin: (13 - 10, 14 - 10) = (3, 4).
    EXPECT_EQ(m.v.Estado.IDRefDX, 3);
    EXPECT_EQ(m.v.Estado.IDRefDY, 4);
    EXPECT_TRUE(m.o.Tiene("TransfIDRefButton:1"));
    const DatINI d = m.Cabecera();
    EXPECT_EQ(d.DespIDRefX, 3);
    EXPECT_EQ(d.DespIDRefY, 4);
    EXPECT_EQ(d.ImagenIDRef, "orto.jpg");
    // A second shift starts from the real position and replaces the first.
    m.guion->EsperaMensaje("ORIGEN: Imagen Digital de Referencia. (Punto 1).");
    m.v.TransfImagenRef();
    m.Clic(0, 0);
    m.Clic(-1, 1);
    // Before each new shift the image gets (0, 0), its real place, and then the measured shift. So
    // the second shift is (-1, 1), from (0, 0) to (-1, 1), and is not added to the earlier (3, 4).
    EXPECT_EQ(m.desplazamientos, (std::vector<std::pair<double, double>>{{0, 0}, {3, 4}, {0, 0}, {-1, 1}}));
    EXPECT_EQ(m.Cabecera().DespIDRefX, -1);
}

TEST(ImagenRef, CancelarYQuitarAnotanSoloUnCambio) {
    ConImagen m;
    m.guion->EsperaMensaje("Desplazamiento", vbOK);
    m.v.TransfImagenRef();
    m.Clic(0, 0);
    m.Clic(5, 5);
    // The document is saved so Modificado is false, and the next check sees only what the cancel
    // changes.
    m.doc.dat.GuardaSiModificado(true, false);
    ASSERT_FALSE(m.doc.dat.Modificado());
    // Cancelled: the image back at its real place, and the document says so.
    m.guion->EsperaMensaje("(Si cancela, la I.D.Ref. quedará en su posición real).", vbCancel);
    m.v.TransfImagenRef();
    EXPECT_FALSE(m.v.Estado.IDRefDesplazada);
    // The cancelled shift becomes CoordenadaIndefinida both in the window and in the header.
    EXPECT_EQ(m.v.Estado.IDRefDX, CoordenadaIndefinida);
    EXPECT_EQ(m.Cabecera().DespIDRefX, CoordenadaIndefinida);
    EXPECT_TRUE(m.doc.dat.Modificado());
    // The document is saved again, so the check below shows that TransfImagenQuitar marks nothing
    // when no shift is left.
    m.doc.dat.GuardaSiModificado(true, false);
    // Removing a shift already gone changes nothing.
    m.v.TransfImagenQuitar();
    EXPECT_FALSE(m.doc.dat.Modificado());
}

// Mesa installs no IDRef, so the operation finds no image. It beeps once and clears the state that
// claimed an active, shifted image.
TEST(ImagenRef, SinImagenPitaYLaDaPorInactiva) {
    Mesa m;
    m.v.Estado.IDRefActiva = true;
    m.v.Estado.IDRefDesplazada = true;
    m.v.Estado.IDRefDX = 7;
    m.ed.EXTransfImagenRef();
    EXPECT_EQ(m.Pitidos(), 1);
    EXPECT_FALSE(m.v.Estado.IDRefActiva);
    EXPECT_FALSE(m.v.Estado.IDRefDesplazada);
    EXPECT_EQ(m.v.Estado.IDRefDX, CoordenadaIndefinida);
}

// ---- Coordinate assignment ----

TEST(AsignarXY, CadaClicUnEventoYElBotonDerechoNoTermina) {
    // Operacion 4 survives FinEntrada: ending input does not end the assignment, and every click
    // before it gives its own AsignarXYPunto event.
    Mesa m;
    OyenteSalida& o = m.o;
    m.v.AsignarXY();
    EXPECT_EQ(m.v.Operacion, 4);
    m.Clic(1, 2);
    m.Clic(3, 4);
    m.v.FinEntrada();
    EXPECT_EQ(m.v.Operacion, 4);
    EXPECT_TRUE(o.Tiene("AsignarXYPunto:1:2"));
    EXPECT_TRUE(o.Tiene("AsignarXYPunto:3:4"));
    EXPECT_EQ(o.ultimoMensaje, "Asignar coordenadas: Tome el punto.");
    EXPECT_EQ(m.v.UltimoPunto, -1);
}

}  // namespace

namespace {

// ---- Selection saved as an image ----

struct ControlesPixeles : zorvi_prueba::Controles {
    // A 201 by 101 pixel canvas is given to the window as its picture, so the saved selection
    // holds known pixels.
    LienzoPixeles pix{201, 101};
    Lienzo& Picture() override { return pix; }
};

// A started window whose picture holds pixels: each one's colour tells its place.
struct VentanaPixeles {
    GuionAvisos guion;
    SistemaDePrueba sistema;
    // The comma expression sets the program folder during member construction, after sistema and
    // before doc, v and ed, so everything built later sees it. The bool itself is just true.
    bool fuente = (sistema->carpetaPrograma = QUIMBREL_BIN, true);
    zorvi_prueba::Documento doc;
    ControlesPixeles controles;
    OyenteSalida oyente;
    // v needs controles to exist and ed needs v; the declaration order gives both.
    MotorZorvi v{controles};
    EdicionZorvi ed{v};
    // The pixel pattern is written after ReDibuja, so the save reads the pattern and not the
    // drawing.
    VentanaPixeles() {
        v.FijaOyente(&oyente);
        v.FijaEjecutores(&ed);
        v.Form_Load();
        v.valPermanecer(true);
        v.Inicio(&doc.dat, &doc.gm, nullptr, doc.carpeta.Ruta() + "/");
        v.ReDibuja();
        for (int y = 0; y < 101; ++y)
            for (int x = 0; x < 201; ++x) controles.pix.Fija(x, y, Color(x, y));
    }
    // 0x00BBGGRR
    static std::int32_t Color(int x, int y) { return (x & 0xFF) | ((y * 2 & 0xFF) << 8) | (0x40 << 16); }
    // The selection between two picture corners.
    void Selecciona(double px1, double py1, double px2, double py2) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        // Picture rows are negated before TransfAjuste maps them, so the picture corners become
        // drawing corners for PonerSeleccion.
        v.TransfAjuste.Aplica(px1, -py1, x1, y1);
        v.TransfAjuste.Aplica(px2, -py2, x2, y2);
        v.PonerSeleccion(x1, y1, x2, y2);
    }
};

// ImageMagick's reading of one pixel: "r,g,b".
std::string PixelLeido(const std::string& ruta, int x, int y) {
    // convert crops the 1 by 1 pixel at (x, y) and prints it as text. The values in parentheses on
    // the line after the header are the pixel, and spaces are removed, so a pixel reads as
    // "27,98,64".
    const std::string t = SalidaOrden("convert '" + ruta + "[1x1+" + std::to_string(x) + "+" + std::to_string(y) +
                                      "]' -depth 8 txt:- 2>/dev/null");
    const auto a = t.find('(', t.find('\n')), b = t.find(')', a);
    // Returns an empty string when convert prints no parentheses, so a missing or unreadable file
    // fails the comparison instead of throwing.
    if (a == std::string::npos || b == std::string::npos) return "";
    std::string r = t.substr(a + 1, b - a - 1);
    r.erase(std::remove(r.begin(), r.end(), ' '), r.end());
    return r;
}

// Color puts x in red, twice y in green and 0x40 in blue. With x up to 200 and y up to 100 neither
// wraps, so every pixel differs. Rgb unpacks the value in the same order: Color(10, 20) gives
// "10,40,64" and Color(27, 49) gives "27,98,64".
std::string Rgb(std::int32_t c) {
    return std::to_string(c & 0xFF) + "," + std::to_string(c >> 8 & 0xFF) + "," + std::to_string(c >> 16 & 0xFF);
}

TEST(GuardarSelBM, BMPConLosPixelesDelRectanguloYJPEGSinSubmuestreo) {
    VentanaPixeles w;
    const std::string bmp = w.doc.carpeta / "sel.bmp", jpg = w.doc.carpeta / "sel.jpg";
    // Drawn from the lower right to the upper left.
    w.Selecciona(50, 60, 10, 20);
    w.guion->EsperaMensaje("Creado:\n" + bmp + "\n");
    // From (50, 60) to (10, 20) the rectangle covers x 10 to 50 and y 20 to 60 with both ends
    // included, which is 41 by 41 pixels.
    w.v.GuardarSelBM(bmp, 0);
    // BMP3 is how identify names this bitmap format.
    EXPECT_EQ(SalidaOrden("identify -format '%m %wx%h' '" + bmp + "'"), "BMP3 41x41");
    // File pixel (x, y) must equal picture pixel (10 + x, 20 + y). The checks cover three corners
    // and (17, 29), which is Color(27, 49).
    for (const auto& [x, y] : {std::pair{0, 0}, {40, 0}, {0, 40}, {17, 29}})
        EXPECT_EQ(PixelLeido(bmp, x, y), Rgb(VentanaPixeles::Color(10 + x, 20 + y))) << x << "," << y;
    // copia records the region copied from the picture: left 10, top 20, 41 wide and 41 high.
    EXPECT_EQ(w.controles.copia, (std::vector<int>{10, 20, 41, 41}));
    // The rectangle stays: the same selection again, as JPEG.
    EXPECT_TRUE(w.v.SeleccionVisible);
    w.guion->EsperaMensaje("Creado:\n" + jpg + "\n");
    // Type 1 writes a JPEG. identify must report quality 85 and sampling factors of 1x1 on every
    // channel, which means no chroma subsampling.
    w.v.GuardarSelBM(jpg, 1);
    const std::string info = SalidaOrden("identify -verbose '" + jpg + "'");
    EXPECT_NE(info.find("Format: JPEG"), std::string::npos);
    EXPECT_NE(info.find("Geometry: 41x41"), std::string::npos);
    EXPECT_NE(info.find("Quality: 85"), std::string::npos);
    EXPECT_NE(info.find("sampling-factor: 1x1,1x1,1x1"), std::string::npos);
    EXPECT_TRUE(w.guion->Agotado());
}

TEST(GuardarSelBM, SinSeleccionOEstrechaNoEscribeNada) {
    VentanaPixeles w;
    const std::string bmp = w.doc.carpeta / "sel.bmp";
    // With no selection the window shows a message titled "Guardar Selección"; mostrados holds
    // each message as title, "|", text.
    w.guion->EsperaMensaje("No hay una selección definida");
    w.v.GuardarSelBM(bmp, 0);
    EXPECT_EQ(w.guion->mostrados.back().substr(0, std::string("Guardar Selección|").size()), "Guardar Selección|");
    // From x 10 to 11 the rectangle is only two pixels wide, which gives a beep and no file.
    w.Selecciona(10, 10, 11, 40);
    w.v.GuardarSelBM(bmp, 0);
    EXPECT_EQ(w.guion->pitidos, 1);
    EXPECT_FALSE(std::filesystem::exists(bmp));
}

TEST(GuardarSelBM, UnFalloNoDejaMedioArchivoNiTocaElQueHabia) {
    VentanaPixeles w;
    w.Selecciona(10, 20, 50, 60);
    // A path through a regular file.
    const std::string malo = w.doc.carpeta / "prueba.slv/sel.bmp";
    // Both the BMP and the JPEG save report the same failure message.
    for (const std::int16_t tipo : {0, 1}) {
        w.guion->EsperaMensaje("No se pudo crear:\n" + malo + "\n");
        w.v.GuardarSelBM(malo, tipo);
    }
    // A write that fails over an existing file leaves its bytes.
    ArchivosDePrueba a;
    a->Archivo("/planos/sel.bmp", "anterior");
    a->Archivo("/planos/sel.jpg", "anterior");
    // The BMP write fails on the target itself, and the JPEG write fails on a temporary named
    // beside the target. In both cases the old bytes stay.
    a->fallanEscrituras = {"/planos/sel.bmp", "/planos/.sel.jpg.0.tmp"};
    for (const auto& [ruta, tipo] : {std::pair<std::string, std::int16_t>{"/planos/sel.bmp", 0}, {"/planos/sel.jpg", 1}}) {
        w.guion->EsperaMensaje("No se pudo crear:\n" + ruta + "\n");
        w.v.GuardarSelBM(ruta, tipo);
        EXPECT_EQ(a->Contenido(ruta), "anterior");
    }
    // The failed JPEG write leaves no temporary behind.
    EXPECT_FALSE(a->Hay("/planos/.sel.jpg.0.tmp"));
    // Over a folder of that name: refused, the folder kept.
    a->Carpeta("/planos/carpeta.jpg");
    w.guion->EsperaMensaje("No se pudo crear:");
    w.v.GuardarSelBM("/planos/carpeta.jpg", 1);
    EXPECT_TRUE(a->Estado("/planos/carpeta.jpg").EsCarpeta());
    // A good write replaces the old file whole.
    a->fallanEscrituras.clear();
    w.guion->EsperaMensaje("Creado:");
    w.v.GuardarSelBM("/planos/sel.jpg", 1);
    // FF D8 is the start-of-image marker every JPEG begins with, so the old text was replaced by a
    // whole new file.
    EXPECT_EQ(a->Contenido("/planos/sel.jpg").substr(0, 2), "\xFF\xD8");
    EXPECT_TRUE(w.guion->Agotado());
}

// ---- Screen sheet ----

struct Ficha : Mesa {
    // A recording printer of 200 by 287 sits behind a clPlot. plot is declared after imp because
    // it is built with imp's address.
    ImpresoraGrabadora imp;
    clPlot plot{&imp};
    Ficha() {
        imp.ancho = 200, imp.alto = 287;
        v.clP = &plot;
        // One line from (0, 0) to (100, 50) gives the view an extent to print.
        doc.Linea({{0, 0}, {100, 50}});
        v.ReDibuja();
    }
};

TEST(FichaPantalla, EscalaPedidaHastaQueValeYHojaEnmarcada) {
    Ficha f;
    // These are the measures Imprimir should use: orientation 2, the page turned to 287 by 200,
    // and the view's world width.
    const MedidasFicha m = CalculaMedidasFicha(2, f.v.ScaleWidth(), f.v.ScaleHeight(), 287, 200,
                                               f.v.Graf.XMax() - f.v.Graf.XMin());
    // Four answers are refused, each with a beep: one past the double range, "nan", a negative
    // value and an empty answer. "1.000" ends the questions.
    f.guion->EsperaEntrada("¿ Escala de dibujo ?", "1e999")
        .EsperaEntrada("¿ Escala de dibujo ?", "nan")
        .EsperaEntrada("¿ Escala de dibujo ?", "-4000")
        .EsperaEntrada("¿ Escala de dibujo ?", "")
        .EsperaEntrada("¿ Escala de dibujo ?", "1.000");
    f.v.Imprimir();
    EXPECT_EQ(f.guion->pitidos, 4);
    EXPECT_EQ(f.imp.documentosEnviados, 1);
    EXPECT_EQ(f.imp.orientacion, 2);
    // The frame from (3, 2) round the window and its title.
    const auto lineas = f.imp.De(OpImpresora::Linea);
    // The frame's far x side is 5 beyond the window and its far y side 8 beyond it, leaving room
    // for the title. The near sides are fixed at 3 and 2.
    const double xd = m.OX + m.W + 5, ys = m.OY + m.H + 8;
    // Pen millimetres as the printer gets them.
    auto hay = [&](double x1, double y1, double x2, double y2) {
        x1 = f.plot.ImpresoraX(x1), x2 = f.plot.ImpresoraX(x2), y1 = f.plot.ImpresoraY(y1), y2 = f.plot.ImpresoraY(y2);
        for (const auto& l : lineas)
            if (std::abs(l.x1 - x1) < 0.01 && std::abs(l.y1 - y1) < 0.01 && std::abs(l.x2 - x2) < 0.01 &&
                std::abs(l.y2 - y2) < 0.01)
                return true;
        return false;
    };
    // The four sides, corner to corner, going round the frame.
    EXPECT_TRUE(hay(3, 2, xd, 2));
    EXPECT_TRUE(hay(xd, 2, xd, ys));
    EXPECT_TRUE(hay(xd, ys, 3, ys));
    EXPECT_TRUE(hay(3, ys, 3, 2));
    EXPECT_EQ(f.o.ultimoMensaje, "");
    // After printing, the pointer is back to the window's screen pointer.
    EXPECT_EQ(f.controles.puntero, f.v.PunteroPant);
}

TEST(FichaPantalla, LaHojaEscritaEnArchivoDejaSuNombreEnLaBarra) {
    Ficha f;
    f.imp.archivo = "/documentos/plano.pdf";
    for (const char* esperado : {"Impreso en el archivo /documentos/plano.pdf",
                                 "Impreso en el archivo /documentos/plano-2.pdf"}) {
        // The same file is printed twice: the second sheet lands at plano-2.pdf, and the bar names
        // each file.
        f.guion->EsperaEntrada("¿ Escala de dibujo ?", "1000");
        f.v.Imprimir();
        EXPECT_EQ(f.o.ultimoMensaje, esperado);
    }
    // A sheet that is not sent writes nothing and clears the bar.
    f.guion->EsperaEntrada("¿ Escala de dibujo ?", "", false);
    // The false in the queued answer makes the question cancelled, so nothing is printed.
    f.v.Imprimir();
    EXPECT_EQ(f.o.ultimoMensaje, "");
    EXPECT_TRUE(f.guion->Agotado());
}

TEST(FichaPantalla, CancelarLaEscalaAnulaLaHoja) {
    Ficha f;
    f.guion->EsperaEntrada("¿ Escala de dibujo ?", "", false);
    f.v.Imprimir();
    EXPECT_EQ(f.imp.documentosEnviados, 0);
    // A cancelled scale voids the job: nothing is sent and one job is counted in anulados.
    EXPECT_EQ(f.imp.anulados, 1);
    EXPECT_EQ(f.o.ultimoMensaje, "");
    EXPECT_EQ(f.controles.puntero, f.v.PunteroPant);
}

TEST(FichaPantalla, ImpresoraQueNoArranca) {
    Ficha f;
    // preparada false makes the printer fail to start. The message names the printer, and nothing
    // is sent.
    f.imp.preparada = false;
    f.guion->EsperaMensaje("No se pudo inicializar la impresora Grabadora");
    f.v.Imprimir();
    EXPECT_EQ(f.imp.documentosEnviados, 0);
    EXPECT_TRUE(f.guion->Agotado());
}

}  // namespace
