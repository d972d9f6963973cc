/*
 * Tests the title-block and reference-file helpers on EstadoVentana. MideMarcosCaratula sets the
 * extents of the axis and outer frames from a document built with DocumentoPrueba.
 * OpcionesCopiaCaratula and OpcionesCopiaAGRef build the OpcionesReunion for copying the title
 * block or the reference file. GuardaOpcionesAGRef stores the reference-file dialog's choices.
 */
#include "mainwin/CapasGraficas.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/base/CoordenadaIndefinida.h"
#include "tests/support/DocumentoPrueba.h"

namespace {

// One line to add: the code it carries and its vertices in order.
struct LineaMarco {
    const char* codigo;
    std::vector<std::array<double, 2>> puntos;
};

// An expected frame extent; when xmin is undefined, the other three fields are not checked.
struct Extension {
    double xmin, ymin, xmax, ymax;
};

}  // namespace

// The frames are the extents of every vertex of the 2D lines of their code,
// named trimmed and in any case; other element types and codes never count.
TEST(CapasGraficas, MarcosDeLaCaratula) {
    constexpr double I = CoordenadaIndefinida;
    struct Caso {
        const char* nombre;
        // Each code is registered with an element type; here 201 is a 2D line and 203 a 3D line.
        std::vector<std::pair<const char*, std::int16_t>> codigos;
        std::vector<LineaMarco> lineas;
        bool ambos;
        Extension eje, exterior;  // only XMin when undefined
    };
    // Trace, first case: the axis lines reach x 10..110 and y 20..95, the 95 coming from the
    // vertex (60, 95). The ROTULO line spans -50..500 and changes nothing.
    const Caso casos[] = {
        {"dos líneas del eje y un recuadro",
         {{"CarMarcoEje", 201}, {"CarMarcoExterior", 201}, {"ROTULO", 201}},
         {{"CarMarcoEje", {{10, 20}, {110, 20}}},
          {"CarMarcoEje", {{10, 90}, {110, 90}, {60, 95}}},
          {"CarMarcoExterior", {{0, 0}, {120, 0}, {120, 100}, {0, 100}, {0, 0}}},
          {"ROTULO", {{-50, -50}, {500, 500}}}},
         true,
         {10, 20, 110, 95},
         {0, 0, 120, 100}},
        {"nombres en otra caja y con blancos",
         {{"carmarcoeje ", 201}, {"CARMARCOEXTERIOR", 201}},
         {{"carmarcoeje ", {{5, 5}, {7, 3}}}, {"CARMARCOEXTERIOR", {{-1, -2}, {9, 8}}}},
         true,
         {5, 3, 7, 5},
         {-1, -2, 9, 8}},
        {"sólo el eje", {{"CarMarcoEje", 201}}, {{"CarMarcoEje", {{1, 1}, {2, 1}}}}, false, {1, 1, 2, 1}, {I, 0, 0, 0}},
        {"el eje como línea 3D no cuenta",
         {{"CarMarcoEje", 203}, {"CarMarcoExterior", 201}},
         {{"CarMarcoEje", {{1, 1}, {2, 1}}}, {"CarMarcoExterior", {{0, 0}, {3, 3}}}},
         false,
         {I, 0, 0, 0},
         {0, 0, 3, 3}},
        {"ninguno", {{"OTRO", 201}}, {{"OTRO", {{0, 0}, {1, 1}}}}, false, {I, 0, 0, 0}, {I, 0, 0, 0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        DocumentoPrueba d;
        for (const auto& [codigo, tipo] : c.codigos) d.Codigo(codigo, tipo);
        for (const LineaMarco& l : c.lineas) {
            cldGElto e;
            e.Codigo(l.codigo);
            // The element takes the type its code was registered with, so the 3D case builds a 3D
            // element.
            for (const auto& [codigo, tipo] : c.codigos)
                if (std::string(codigo) == l.codigo) e.Tipo(tipo);
            for (const auto& p : l.puntos) e.AñadePunto(p[0], p[1], 0);
            d.Alta(e);
        }
        EstadoVentana e;
        // Seeding both frames makes the test show that each is overwritten, or set to undefined
        // when its lines are absent, rather than kept.
        e.MarcoEjeXMin = e.MarcoExteriorXMin = 12345;  // a previous title block's
        // The result is true only when both frames were found.
        EXPECT_EQ(MideMarcosCaratula(*d, e), c.ambos);
        EXPECT_EQ(e.MarcoEjeXMin, c.eje.xmin);
        if (c.eje.xmin != I) {
            EXPECT_EQ(e.MarcoEjeYMin, c.eje.ymin);
            EXPECT_EQ(e.MarcoEjeXMax, c.eje.xmax);
            EXPECT_EQ(e.MarcoEjeYMax, c.eje.ymax);
        }
        EXPECT_EQ(e.MarcoExteriorXMin, c.exterior.xmin);
        if (c.exterior.xmin != I) {
            EXPECT_EQ(e.MarcoExteriorYMin, c.exterior.ymin);
            EXPECT_EQ(e.MarcoExteriorXMax, c.exterior.xmax);
            EXPECT_EQ(e.MarcoExteriorYMax, c.exterior.ymax);
        }
    }
}

// The copy maps the axis frame's lower edge onto the placement point and the
// point the frame's width reaches at the ratio of the two scales.
TEST(CapasGraficas, OpcionesDeLasCopias) {
    EstadoVentana e;
    e.MarcoEjeXMin = 10, e.MarcoEjeYMin = 20, e.MarcoEjeXMax = 110, e.MarcoEjeYMax = 90;
    e.CaratulaEscala = 500;
    e.CaratulaX = 300000, e.CaratulaY = 4000000;
    const OpcionesReunion o = OpcionesCopiaCaratula(e, 2000);
    EXPECT_EQ(o.SelCodigos, OpcionesReunion::CrearCodigos);
    EXPECT_EQ(o.Corte, 0);
    EXPECT_EQ(o.TransfXY, -1);
    EXPECT_EQ(o.TransfZ, 0);
    EXPECT_EQ(o.Escala, 2000);
    EXPECT_EQ((std::array{o.OrigX1, o.OrigY1, o.DestX1, o.DestY1}), (std::array{10.0, 20.0, 300000.0, 4000000.0}));
    // 100 units at 1:500 are 20 cm of paper: 400 units at 1:2000.
    EXPECT_EQ((std::array{o.OrigX2, o.OrigY2, o.DestX2, o.DestY2}), (std::array{110.0, 20.0, 300400.0, 4000000.0}));
    const OpcionesReunion r = OpcionesCopiaAGRef(1000);
    EXPECT_EQ(r.SelCodigos, OpcionesReunion::CrearCodigos);
    EXPECT_EQ(r.Corte, 0);
    // TransfXY is 0 here, against -1 for the title block.
    EXPECT_EQ(r.TransfXY, 0);
    EXPECT_EQ(r.Escala, 1000);
}

// The dialog's options are kept only with a reference file set; hiding it
// stops snapping to it; black and the system colour value are re-coded.
TEST(CapasGraficas, OpcionesDelArchivoDeReferencia) {
    struct Caso {
        bool activo, visible, proximidad, colorFijo;
        std::int32_t color;
        bool esperaVisible, esperaProximidad;
        std::int32_t esperaColor;
    };
    // Two system colour values; the second case's black and these are checked as stored below.
    const std::int32_t sistema1 = static_cast<std::int32_t>(0x80000001u);
    const std::int32_t sistema2 = static_cast<std::int32_t>(0x80000002u);
    const Caso casos[] = {
        {true, true, true, true, 0x0000FF, true, true, 0x0000FF},
        {true, false, true, true, 0, false, false, 65793},
        {true, true, false, true, sistema1, true, false, sistema2},
        {true, true, true, false, 0x00FF00, true, true, 0},
        // Without a file nothing changes.
        {false, false, false, true, 0x0000FF, true, true, 0x123456},
    };
    for (const Caso& c : casos) {
        EstadoVentana e;
        e.AGRefActivo = c.activo;
        // The presets differ from the values passed, so each field shows whether it was written.
        e.AGRefVisible = e.AGRefProximo = true;
        e.AGRefCambioEscala = false;
        e.AGRefDuplicarDirecto = true;
        e.AGRefColor = 0x123456;
        GuardaOpcionesAGRef(e, c.visible, c.proximidad, true, c.colorFijo, c.color, false);
        EXPECT_EQ(e.AGRefVisible, c.esperaVisible);
        EXPECT_EQ(e.AGRefProximo, c.esperaProximidad);
        EXPECT_EQ(e.AGRefColor, c.esperaColor);
        // The passed true and false are stored only with a file set; otherwise the presets false
        // and true remain.
        EXPECT_EQ(e.AGRefCambioEscala, c.activo);
        EXPECT_EQ(e.AGRefDuplicarDirecto, !c.activo);
    }
}
