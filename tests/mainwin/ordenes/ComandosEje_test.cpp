// Dibujo > Generar Eje de Coordenadas on a session: the limits dialog opened
// by key; the axis added under its two codes with the current code put
// back; refusals before the document changes.
#include "mainwin/ordenes/ComandosEje.h"

#include "core/base/defGeneral.h"
#include "graphic/DialogosGraficos.h"
#include "graphic/DialogosOpciones.h"
#include "tests/mainwin/ordenes/MarcoGrabador.h"
#include "tests/support/VentanaRegistrada.h"

namespace {

// The status text the command shows while it runs, checked through the frame's recorded calls.
const std::string Titulo = "Generar Eje de Coordenadas";

// The limits dialog answering a rectangle, or cancelled.
struct LimitesGrabados : DialogoMinuta {
    // Points at the fixture's flag, so each dialog the factory makes reports its showing to the
    // same bool.
    bool* visto;
    bool cancelar = false;
    double x1 = 1000, y1 = 2000, x2 = 1350, y2 = 2260;
    void valCopyRight(const std::string&) override {}
    void valDat(clDat*) override {}
    void Muestra() override { *visto = true; }
    // A cancel answers hay false and leaves marco as given; otherwise the answer is the rectangle
    // from (1000, 2000), 350 by 260 units with the defaults.
    void LeerDatos(RegOrtofoto& marco, bool& hay) override {
        hay = !cancelar;
        if (hay) marco = defDialogosGraficos::MarcoRectangulo(x1, y1, x2, y2);
    }
};

struct Cuenta {
    int lineas = 0, rotulos = 0;
};
// Counts the axis lines and labels by their two codes, walking every element from the first and
// comparing codes with blanks removed.
Cuenta Elementos(clDat& d) {
    Cuenta c;
    for (bool hay = d.PrimerElto(); hay; hay = d.SiguienteElto()) {
        const std::string codigo = defGeneral::QuitaBlancos(d.LeeElto().Codigo());
        if (codigo == "CarMinutaLineas") ++c.lineas;
        if (codigo == "CarMinutaTextos") ++c.rotulos;
    }
    return c;
}

// A session in draw mode on a document of scale 1000 with current code "281".
struct Eje : SesionPrueba {
    bool visto = false;
    LimitesGrabados limites;
    // The factory copies limites when the dialog is made, so a test may change p.limites up to the
    // Ejecuta call that opens it.
    VentanaRegistrada<DialogoMinuta, QWidget*> dialogo{Ventanas::frmVondMinuta, [this](QWidget*) {
                                                           auto d = std::make_unique<LimitesGrabados>(limites);
                                                           d->visto = &visto;
                                                           return d;
                                                       }};
    // Commands registered, graphic window made, code 281 added and made current, then draw mode,
    // before any test runs.
    Eje() {
        RegistraComandosEje(t, s, marco);
        ConGrafica();
        doc.Codigo("281", 201);
        s.CodigoActual = "281";
        Dibujo();
    }
};

}  // namespace

TEST(ComandosEje, GeneraElEjeBajoSusCodigos) {
    Eje p;
    p.t.Ejecuta("mnuDibujoGenerarMinuta");
    EXPECT_TRUE(p.visto);
    EXPECT_EQ(p.Pitidos(), 0);
    // The default rectangle at scale 1000 yields 23 lines and 18 labels, and the current code is
    // 281 again afterwards.
    const Cuenta c = Elementos(*p.s.Dat);
    EXPECT_EQ(c.lineas, 23);
    EXPECT_EQ(c.rotulos, 18);
    EXPECT_EQ(p.s.CodigoActual, "281");
    EXPECT_TRUE(p.marco.Llamo("SituarCodigoActual:281:11"));
    EXPECT_TRUE(p.marco.Llamo("EBarMensaje:" + Titulo));
    // The graphic's drawing is switched back on once the axis is added.
    EXPECT_FALSE(p.grafica->motor.valNoDibujar());
}

TEST(ComandosEje, PuertaYCancelacion) {
    {
        // A session with no file: refused with one beep before anything else.
        SesionPrueba sin(false);
        RegistraComandosEje(sin.t, sin.s, sin.marco);
        sin.t.Ejecuta("mnuDibujoGenerarMinuta");
        EXPECT_EQ(sin.Pitidos(), 1);
    }
    Eje p;
    // Display mode refuses before the dialog is shown.
    p.s.ModoVisualizacion = true;
    p.t.Ejecuta("mnuDibujoGenerarMinuta");
    EXPECT_EQ(p.Pitidos(), 1);
    EXPECT_FALSE(p.visto);
    p.s.ModoVisualizacion = false;
    // Cancelled: the dialog was shown, one more beep, the status reset, no code added and drawing
    // on again.
    p.limites.cancelar = true;
    const std::int32_t codigos = p.s.Dat->NumeroCodigos();
    p.t.Ejecuta("mnuDibujoGenerarMinuta");
    EXPECT_TRUE(p.visto);
    EXPECT_EQ(p.Pitidos(), 2);
    EXPECT_EQ(p.marco.llamadas.back(), "EBarMensajeDefecto");
    EXPECT_EQ(p.s.Dat->NumeroCodigos(), codigos);
    EXPECT_FALSE(p.grafica->motor.valNoDibujar());
    // No dialog in the program: as cancelled.
    VentanaRegistrada<DialogoMinuta, QWidget*> ninguno(Ventanas::frmVondMinuta, nullptr);
    p.t.Ejecuta("mnuDibujoGenerarMinuta");
    EXPECT_EQ(p.Pitidos(), 3);
}

TEST(ComandosEje, LimitesNoValidosNoTocanElDocumento) {
    const std::array<double, 4> casos[] = {
        {1000, 2000, 1000, 2000},  // size zero
        {1350, 2260, 1000, 2000},  // inverted
        {0, 0, 40000, 40000},      // too many crossings
    };
    // Each case gets a fresh session, so the document starts with no elements; failures are tagged
    // with x2.
    for (const auto& [x1, y1, x2, y2] : casos) {
        Eje p;
        p.limites.x1 = x1, p.limites.y1 = y1, p.limites.x2 = x2, p.limites.y2 = y2;
        const std::int32_t codigos = p.s.Dat->NumeroCodigos();
        p.avisos->EsperaMensaje("Límites o escala no válidos para el Eje de Coordenadas.");
        p.t.Ejecuta("mnuDibujoGenerarMinuta");
        EXPECT_TRUE(p.avisos->Agotado()) << x2;
        EXPECT_EQ(p.s.Dat->NumeroCodigos(), codigos) << x2;
        EXPECT_EQ(p.s.Dat->NumeroElementos(), 0) << x2;
    }
}
