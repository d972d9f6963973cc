// The full redraw: what is drawn, in which case, and how a failure ends it.
#include <cmath>

#include "core/base/ErrorSistema.h"
#include "tests/graphic/zorvi_prueba.h"

using namespace zorvi_prueba;

namespace {
// Keeps only the recorded line calls drawn in one colour; the tests tell the redraw's layers apart
// by the colour each layer is given.
std::vector<Grabado> LineasDeColor(const LienzoGrabado& l, std::int32_t color) {
    std::vector<Grabado> r;
    for (const auto& g : l.De(Grabado::Linea))
        if (g.color == color) r.push_back(g);
    return r;
}
}  // namespace

// The spacing is derived from the visible width, so celdas is the number of grid cells across the
// view: 1999.5 cells still draws, 2000.5 cells draws nothing.
TEST(ZorviDibujo, CuadriculaHastaDosMilCeldas) {
    struct Caso {
        double celdas;  // visible width / spacing
        bool dibujada;
    };
    const Caso casos[] = {{10, true}, {1999.5, true}, {2000.5, false}};
    for (const auto& c : casos) {
        Ventana w;
        w.v.valColorFondo(0x000000);  // the grid goes in the complement colour, white
        // This first redraw sets up the view so that Graf's extent can be read; the spacing is
        // then derived from that width.
        w.v.ReDibuja();
        const double ancho = w.v.Graf.XMax() - w.v.Graf.XMin();
        EstadoVentana e = w.v.valEstado();
        e.ModoCuadricula = e.CuadriculaVisible = true;
        e.SepVisualizacion = ancho / c.celdas;
        w.v.valEstado(e);
        // Clearing the recorded calls leaves only the second redraw's lines to be counted.
        w.controles.lienzo.Borra();
        w.v.ReDibuja();
        const auto lineas = LineasDeColor(w.controles.lienzo, 0xFFFFFF);
        EXPECT_EQ(!lineas.empty(), c.dibujada) << c.celdas;
        if (c.celdas == 10) {
            int verticales = 0;
            // A vertical grid line has equal x at both ends, within 1e-9.
            for (const auto& g : lineas) verticales += std::fabs(g.x1 - g.x2) < 1e-9;
            // Ten cells across the width give between 10 and 12 vertical lines, which leaves room
            // for lines on or past either edge.
            EXPECT_GE(verticales, 10);
            EXPECT_LE(verticales, 12);
        }
    }
    // A spacing below 0.001 draws no grid.
    Ventana w;
    EstadoVentana e = w.v.valEstado();
    e.ModoCuadricula = e.CuadriculaVisible = true;
    e.SepVisualizacion = 0.0005;
    w.v.valEstado(e);
    w.controles.lienzo.Borra();
    w.v.ReDibuja();
    EXPECT_TRUE(LineasDeColor(w.controles.lienzo, 0xFFFFFF).empty());
}

TEST(ZorviDibujo, SuperficiesSolasOcultanElDibujo) {
    struct Caso {
        bool supVisibles, soloSuperficies, documento;
    };
    // The document's line is recognised by colour 0x0000FF: it is drawn unless surfaces are
    // visible and only surfaces are shown.
    const Caso casos[] = {{false, false, true}, {true, false, true}, {true, true, false}};
    for (const auto& c : casos) {
        Ventana w;
        w.doc.Linea({{10, 10}, {90, 40}});
        EstadoVentana e = w.v.valEstado();
        e.SupVisibles = c.supVisibles;
        e.SoloSuperficies = c.soloSuperficies;
        w.v.valEstado(e);
        // The limits are recomputed so that the view covers the new line before the redraw.
        w.v.CalculaLimites();
        w.controles.lienzo.Borra();
        w.v.ReDibuja();
        EXPECT_EQ(!LineasDeColor(w.controles.lienzo, 0x0000FF).empty(), c.documento);
    }
}

TEST(ZorviDibujo, MarcasDeEdicionYVentanaDeVisualizacion) {
    Ventana w;
    w.doc.Linea({{10, 10}, {90, 40}});
    w.doc.dat.PrimerElto();
    w.doc.dat.SeleccionaElto();
    // ActualEdicion starts past UltimoEdicion on purpose; a redraw in draw mode with a selection
    // brings it back to 2.
    w.v.UltimoEdicion = 2;
    w.v.ActualEdicion = 7;
    w.v.ListaEdicion[2] = {50, 25, 0};
    w.v.valModoVisualizar(false);
    w.v.ReDibuja();
    EXPECT_EQ(w.v.ActualEdicion, 2);  // stored back within the list
    // The title block listener is called only in the view mode, as the second redraw below shows.
    EXPECT_EQ(w.oyente.caratulas, 0);
    w.v.ActualEdicion = 7;
    w.v.valModoVisualizar(true);
    w.v.ReDibuja();
    EXPECT_EQ(w.v.ActualEdicion, 7);  // a view window draws no edition mark
    EXPECT_EQ(w.oyente.caratulas, 1);
}

TEST(ZorviDibujo, TemporizadorYVentanaMinimizada) {
    Ventana w;
    w.v.Form_Activate();
    w.v.ReDibuja();
    EXPECT_TRUE(w.v.TemporizadorActivo());
    w.v.Form_Deactivate();
    EXPECT_FALSE(w.v.TemporizadorActivo());
    w.v.ReDibuja();
    EXPECT_FALSE(w.v.TemporizadorActivo());  // not the active window

    w.v.Form_Activate();
    // Per the test's name, form state 1 is the minimized window: the redraw records nothing on the
    // canvas but still counts one paint, and the timer stays off.
    w.controles.estadoForma = 1;
    const int pinturas = w.oyente.pinturas;
    w.controles.lienzo.Borra();
    w.v.ReDibuja();
    EXPECT_TRUE(w.controles.lienzo.llamadas.empty());
    EXPECT_EQ(w.oyente.pinturas, pinturas + 1);
    EXPECT_FALSE(w.v.TemporizadorActivo());
}

namespace {
struct OyenteQueFalla : Oyente {
    // Throwing from the title block callback puts a failure in the middle of a redraw.
    void DibujaCaratulaCU1(clGraf&) override { LanzaError(51500, "No Inicializado (clDat)"); }
};
}  // namespace

TEST(ZorviDibujo, UnErrorTerminaElRedibujadoConSuMensaje) {
    Ventana w;
    OyenteQueFalla falla;
    w.v.FijaOyente(&falla);
    w.v.Form_Activate();
    // The expected message is registered before the redraw so the script can accept the error
    // dialog.
    w.guion->EsperaMensaje("Error GRAF-500: No Inicializado (clDat)");
    w.v.ReDibuja();
    EXPECT_FALSE(w.v.Dibujando);
    EXPECT_FALSE(w.v.TemporizadorActivo());  // stays off until a redraw ends well
    EXPECT_EQ(w.controles.puntero, w.v.PunteroPant);
    ASSERT_FALSE(w.guion->mostrados.empty());
    // The message shown begins with the window's caption.
    EXPECT_EQ(w.guion->mostrados.back().substr(0, w.v.Caption().size()), w.v.Caption());
}

// The redraw's order: grid, reference graphic file, title block, document.
TEST(ZorviDibujo, OrdenDelRedibujado) {
    Ventana w;
    w.doc.Linea({{10, 10}, {90, 40}});
    auto ref = std::make_shared<Documento>();
    ref->Linea({{20, 30}, {80, 5}});
    auto caratula = std::make_shared<Documento>();
    caratula->Linea({{0, 0}, {100, 50}});
    w.v.valColorFondo(0x000000);
    EstadoVentana e = w.v.valEstado();
    e.ModoCuadricula = e.CuadriculaVisible = true;
    e.SepVisualizacion = 25;
    e.AGRefActivo = e.AGRefVisible = true;
    e.AGRefColor = 0x00FF00;
    e.AGRefDat = std::shared_ptr<clDat>(ref, &ref->dat);
    e.CaratulaActiva = e.CaratulaVisible = true;
    e.CaratulaColor = 0xFF0000;
    e.CaratulaDat = std::shared_ptr<clDat>(caratula, &caratula->dat);
    w.v.valEstado(e);
    w.v.CalculaLimites();
    w.controles.lienzo.Borra();
    w.v.ReDibuja();
    // Returns the index of the first recorded line call in the given colour, or -1 if there is
    // none.
    auto primera = [&](std::int32_t color) {
        const auto& l = w.controles.lienzo.llamadas;
        for (std::size_t i = 0; i < l.size(); ++i)
            if (l[i].tipo == Grabado::Linea && l[i].color == color) return static_cast<long>(i);
        return -1L;
    };
    // Each layer is identified by its colour as set above: grid white on black, reference green,
    // title block red, document blue.
    const long rejilla = primera(0xFFFFFF), referencia = primera(0x00FF00), marco = primera(0xFF0000),
               documento = primera(0x0000FF);
    ASSERT_GE(rejilla, 0);
    EXPECT_LT(rejilla, referencia);
    EXPECT_LT(referencia, marco);
    EXPECT_LT(marco, documento);
}

// During the adjustment nothing but the (image) background is drawn.
TEST(ZorviDibujo, EnElAjusteSoloElFondo) {
    Ventana w;
    w.doc.Linea({{10, 10}, {90, 40}});
    w.v.CalculaLimites();
    // Phase 1 is the adjustment phase, so the document's line must not be drawn.
    w.v.Fase = 1;
    w.controles.lienzo.Borra();
    w.v.ReDibuja();
    EXPECT_TRUE(w.controles.lienzo.De(Grabado::Linea).empty());
}
