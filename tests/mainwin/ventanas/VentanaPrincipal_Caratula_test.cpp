// The title block driven through Ver > Carátula on the real main window:
// real title-block files chosen in the open dialog, their frames measured,
// the block placed on the open file, its colour and visibility, the refused
// files, and the copy by the merge engine at the placed position and scale.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <filesystem>

#include "core/base/CoordenadaIndefinida.h"
#include "platform/Archivos.h"
#include "mainwin/ordenes/ComandosCaratula.h"
#include "tests/mainwin/ventanas/ArchivoConLineas.h"

namespace fs = std::filesystem;

namespace {

// A sheet at 1:500: the axis frame from (10, 20) to (110, 90) drawn as two
// lines, the outer limit around it, a label line.
const std::vector<LineaArchivo> Hoja = {
    {"CarMarcoEje", 201, {{10, 20}, {110, 20}}},
    {"CarMarcoEje", 201, {{10, 90}, {110, 90}}},
    {"CarMarcoExterior", 201, {{0, 0}, {120, 0}, {120, 100}, {0, 100}, {0, 0}}},
    {"CajetinCaratula", 201, {{80, 5}, {115, 5}}},
};

struct EntornoCaratula {
    EntornoPrincipal e;
    std::unique_ptr<frmVondMain> w;
    ColaGrafica cola;
    EntornoCaratula() {
        w = ArrancaConLinea(e, {300100, 4000100}, {300900, 4000400});
        cola.Escucha(w->Hijas().fGraf);
    }
    EstadoVentana Estado() { return w->Hijas().fGraf->Motor().valEstado(); }
    bool Puesta() { return w->Sesion().DatCaratula && Estado().CaratulaActiva && Estado().CaratulaDat == w->Sesion().DatCaratula; }
    void Pulsa(const char* entrada) { w->Entrada(entrada)->trigger(); }
    // Selects `ruta` answering the colour question with No.
    void Selecciona(const std::string& ruta) {
        e.avisos->EsperaAbrir(ruta).EsperaMensaje("¿Desea representar con color fijo la carátula?", vbNo);
        Pulsa("mnuVerCaratulaSel");
        EXPECT_TRUE(e.avisos->Agotado());
    }
};

}  // namespace

TEST(CaratulaPrincipal, SeleccionSituacionColorYVisibilidad) {
    using enum CodigoComando;
    EntornoCaratula c;
    frmVondMain& w = *c.w;
    const std::string hoja = ArchivoConLineas(c.e.dir / "hoja.slv", 500, Hoja);
    EXPECT_TRUE(w.Entrada("mnuVerCaratulaSel")->isEnabled());
    EXPECT_FALSE(w.Entrada("mnuVerCaratulaCopiar")->isEnabled());
    // Chosen with a fixed black: kept as the colour next to black.
    c.e.avisos->EsperaAbrir(hoja)
        .EsperaMensaje("¿Desea representar con color fijo la carátula?\nSI: Color fijo.\nNO: Colores según códigos.",
                       vbYes)
        .EsperaColor(0);
    c.Pulsa("mnuVerCaratulaSel");
    EXPECT_TRUE(c.e.avisos->Agotado());
    ASSERT_TRUE(c.Puesta());
    const EstadoVentana s = c.Estado();
    EXPECT_TRUE(s.CaratulaVisible);
    EXPECT_EQ(s.CaratulaColor, 65793);
    EXPECT_EQ(s.CaratulaEscala, 500);
    EXPECT_EQ((std::array{s.MarcoEjeXMin, s.MarcoEjeYMin, s.MarcoEjeXMax, s.MarcoEjeYMax}),
              (std::array{10.0, 20.0, 110.0, 90.0}));
    EXPECT_EQ((std::array{s.MarcoExteriorXMin, s.MarcoExteriorYMin, s.MarcoExteriorXMax, s.MarcoExteriorYMax}),
              (std::array{0.0, 0.0, 120.0, 100.0}));
    // Placed at the lower-left corner of the open file's extent, scaled by
    // the two files' scales; then the user is asked to place it.
    EXPECT_EQ(s.CaratulaX, w.Sesion().Dat->XMin());
    EXPECT_EQ(s.CaratulaY, w.Sesion().Dat->YMin());
    EXPECT_TRUE(w.Sesion().DatCaratula->HayTransformacion());
    ASSERT_FALSE(c.cola.codigos.empty());
    EXPECT_EQ(c.cola.codigos.back(), NumeroComando(SituarCaratula));
    // Read-only and never locked.
    EXPECT_TRUE(w.Sesion().DatCaratula->SoloConsulta());
    EXPECT_FALSE(archivos().EnUso(hoja));
    EXPECT_FALSE(sistema().EsSoloLectura(hoja));
    for (const char* e : {"mnuVerCaratulaQuitar", "mnuVerCaratulaColor", "mnuVerCaratulaSituar", "mnuVerCaratulaCopiar"})
        EXPECT_TRUE(w.Entrada(e)->isEnabled()) << e;
    EXPECT_TRUE(w.Entrada("mnuVerCaratulaVisualizar")->isChecked());

    // Visibility both ways.
    c.Pulsa("mnuVerCaratulaVisualizar");
    EXPECT_FALSE(c.Estado().CaratulaVisible);
    EXPECT_FALSE(w.Entrada("mnuVerCaratulaVisualizar")->isChecked());
    c.Pulsa("mnuVerCaratulaVisualizar");
    EXPECT_TRUE(c.Estado().CaratulaVisible);
    // The colours of the codes; a colour picked and a colour dialog cancelled.
    c.e.avisos->EsperaMensaje("¿Desea representar con color fijo", vbNo);
    c.Pulsa("mnuVerCaratulaColor");
    EXPECT_EQ(c.Estado().CaratulaColor, 0);
    c.e.avisos->EsperaMensaje("¿Desea representar con color fijo", vbYes).EsperaColor(0x0000FF);
    c.Pulsa("mnuVerCaratulaColor");
    EXPECT_EQ(c.Estado().CaratulaColor, 0x0000FF);
    c.e.avisos->EsperaMensaje("¿Desea representar con color fijo", vbYes).EsperaColor(0x00FF00, false);
    c.Pulsa("mnuVerCaratulaColor");
    EXPECT_EQ(c.Estado().CaratulaColor, 0x0000FF);
    // Placing again.
    c.cola.Limpia();
    c.Pulsa("mnuVerCaratulaSituar");
    EXPECT_EQ(c.cola.Texto(), Encolados(SituarCaratula));

    // Another one: No keeps this one; Yes and then cancelled leaves none.
    c.e.avisos->EsperaMensaje("Ya está seleccionada la carátula:\n" + hoja + "\n¿Desea cambiarla?", vbNo);
    c.Pulsa("mnuVerCaratulaSel");
    EXPECT_TRUE(c.Puesta());
    c.e.avisos->EsperaMensaje("¿Desea cambiarla?", vbYes).EsperaAbrir("");
    c.Pulsa("mnuVerCaratulaSel");
    EXPECT_TRUE(c.e.avisos->Agotado());
    EXPECT_FALSE(w.Sesion().DatCaratula);
    EXPECT_FALSE(c.Estado().CaratulaActiva);
    EXPECT_FALSE(c.Estado().CaratulaDat);
    EXPECT_FALSE(w.Entrada("mnuVerCaratulaCopiar")->isEnabled());
    // Removed.
    c.Selecciona(hoja);
    ASSERT_TRUE(c.Puesta());
    c.Pulsa("mnuVerCaratulaQuitar");
    EXPECT_FALSE(w.Sesion().DatCaratula);
    EXPECT_FALSE(c.Estado().CaratulaActiva);
    EXPECT_EQ(c.e.avisos->pitidos, 0);
}

// Files that cannot be a title block: the message, and no title block left.
TEST(CaratulaPrincipal, CaratulasRechazadas) {
    EntornoCaratula c;
    const fs::path d = c.e.dir / "";
    const std::string texto = d / "texto.slv";
    std::ofstream(texto) << "no es un archivo grafico\n";
    const std::string sinExterior =
        ArchivoConLineas(d / "sin_exterior.slv", 500, {{"CarMarcoEje", 201, {{0, 0}, {10, 0}}}});
    const std::string sinMarcos = ArchivoConLineas(d / "sin_marcos.slv", 500, {{"OTRO", 201, {{0, 0}, {10, 0}}}});
    const std::string soloExterior =
        ArchivoConLineas(d / "solo_exterior.slv", 500, {{"CarMarcoExterior", 201, {{0, 0}, {10, 0}}}});
    const std::string sinEscala = ArchivoConLineas(d / "sin_escala.slv", 0, Hoja);
    struct Caso {
        std::string ruta;
        std::string mensaje;
    };
    const Caso casos[] = {
        {texto, "Archivo gráfico (carátula) no válido o está bloqueado por otro usuario.\n" + texto},
        {sinExterior,
         "No se encontró el marco del límite exterior (código CarMarcoExterior) en\n" + sinExterior},
        {sinMarcos, "No se encontró el marco del eje de coordenadas (código CarMarcoEje) en\n" + sinMarcos},
        {soloExterior, "No se encontró el marco del eje de coordenadas (código CarMarcoEje) en\n" + soloExterior},
        {sinEscala, "La carátula no tiene escala de referencia:\n" + sinEscala},
    };
    const std::string hoja = ArchivoConLineas(d / "hoja.slv", 500, Hoja);
    for (const Caso& k : casos) {
        // One was attached: answering Yes lets it go whatever follows.
        c.Selecciona(hoja);
        ASSERT_TRUE(c.Puesta());
        c.e.avisos->EsperaMensaje("¿Desea cambiarla?", vbYes).EsperaAbrir(k.ruta).EsperaMensaje(k.mensaje);
        c.Pulsa("mnuVerCaratulaSel");
        EXPECT_TRUE(c.e.avisos->Agotado()) << k.ruta;
        EXPECT_FALSE(c.w->Sesion().DatCaratula) << k.ruta;
        EXPECT_FALSE(c.Estado().CaratulaActiva) << k.ruta;
        EXPECT_FALSE(c.w->Entrada("mnuVerCaratulaQuitar")->isEnabled()) << k.ruta;
    }
}

// The copy: the title block's elements land at the placed point and scale
// with its codes; the title-block file is untouched; a merge that refuses
// the placement keeps the title block.
TEST(CaratulaPrincipal, CopiarLaCaratula) {
    EntornoCaratula c;
    frmVondMain& w = *c.w;
    const std::string hoja = ArchivoConLineas(c.e.dir / "hoja.slv", 500, Hoja);
    const std::string bytes = BytesDe(hoja);
    // A read-only title block is taken as any other, and left read-only.
    sistema().FijaSoloLectura(hoja, true);
    c.Selecciona(hoja);
    ASSERT_TRUE(c.Puesta());
    // In view mode: a beep.
    c.Pulsa("mnuVerCaratulaCopiar");
    EXPECT_EQ(c.e.avisos->pitidos, 1);
    w.Sesion().ModoVisualizacion = false;
    w.Hijas().fGraf->Motor().valModoVisualizar(false);
    const std::int16_t modo = w.Sesion().Dat->ModoVisualizacion();
    const std::int32_t antes = w.Sesion().Dat->NumeroElementos();
    const char* pregunta = "¿ Está seguro de querer copiar la carátula al\narchivo gráfico actual y quitarla como referencia ?";
    c.e.avisos->EsperaMensaje(pregunta, vbNo);
    c.Pulsa("mnuVerCaratulaCopiar");
    EXPECT_EQ(w.Sesion().Dat->NumeroElementos(), antes);
    EXPECT_TRUE(c.Puesta());
    // Placed elsewhere by the window, then copied: the same paper at 1:1000
    // instead of 1:500 covers twice the ground.
    w.Hijas().fGraf->Motor().CalculaCaratula(300000, 4000000);
    c.e.avisos->EsperaMensaje(pregunta, vbYes);
    c.Pulsa("mnuVerCaratulaCopiar");
    EXPECT_TRUE(c.e.avisos->Agotado());
    EXPECT_EQ(w.Sesion().Dat->NumeroElementos(), antes + 4);
    EXPECT_EQ(LineasDeCodigo(*w.Sesion().Dat, "CarMarcoEje"),
              (std::vector<std::string>{"300000.000,4000000.000 300200.000,4000000.000",
                                        "300000.000,4000140.000 300200.000,4000140.000"}));
    EXPECT_EQ(LineasDeCodigo(*w.Sesion().Dat, "CajetinCaratula"),
              (std::vector<std::string>{"300140.000,3999970.000 300210.000,3999970.000"}));
    EXPECT_TRUE(w.Controles().cboCodigo->findText("CarMarcoExterior") >= 0);
    EXPECT_EQ(w.Sesion().Dat->ModoVisualizacion(), modo);
    EXPECT_FALSE(w.Sesion().DatCaratula);
    EXPECT_FALSE(c.Estado().CaratulaActiva);
    EXPECT_EQ(BytesDe(hoja), bytes);
    EXPECT_TRUE(sistema().EsSoloLectura(hoja));
    EXPECT_EQ(c.e.avisos->pitidos, 1);
}

// An axis frame of no width gives no placement and no copy: the title
// block stays attached.
TEST(CaratulaPrincipal, EjeSinAnchura) {
    EntornoCaratula c;
    frmVondMain& w = *c.w;
    const std::string hoja = ArchivoConLineas(c.e.dir / "vertical.slv", 500,
                                              {{"CarMarcoEje", 201, {{10, 20}, {10, 90}}},
                                               {"CarMarcoExterior", 201, {{0, 0}, {120, 100}}}});
    c.e.avisos->EsperaAbrir(hoja)
        .EsperaMensaje("Imposible situar la carátula.")
        .EsperaMensaje("¿Desea representar con color fijo la carátula?", vbNo);
    c.Pulsa("mnuVerCaratulaSel");
    EXPECT_TRUE(c.e.avisos->Agotado());
    ASSERT_TRUE(c.Puesta());
    w.Sesion().ModoVisualizacion = false;
    w.Hijas().fGraf->Motor().valModoVisualizar(false);
    const std::int32_t antes = w.Sesion().Dat->NumeroElementos();
    c.e.avisos->EsperaMensaje("¿ Está seguro de querer copiar la carátula", vbYes)
        .EsperaMensaje("No se pudo copiar la Carátula.");
    c.Pulsa("mnuVerCaratulaCopiar");
    EXPECT_TRUE(c.e.avisos->Agotado());
    EXPECT_EQ(w.Sesion().Dat->NumeroElementos(), antes);
    EXPECT_TRUE(c.Puesta());
}

// Without a title block the commands beep (removing has nothing to do).
TEST(CaratulaPrincipal, SinCaratulaPitan) {
    EntornoCaratula c;
    for (auto orden : {mnuVerCaratulaVis_Click, mnuVerCaratulaColor_Click, mnuVerCaratulaSituar_Click,
                       mnuVerCaratulaCopiar_Click})
        orden(c.w->Sesion(), *c.w);
    EXPECT_EQ(c.e.avisos->pitidos, 4);
    mnuVerCaratulaQuitar_Click(c.w->Sesion(), *c.w);
    EXPECT_EQ(c.e.avisos->pitidos, 4);
}

// Without a file every command beeps, and the visibility tick goes.
TEST(CaratulaPrincipal, SinArchivoPitan) {
    EntornoPrincipal e;
    auto w = e.Arranca();
    w->Entrada("mnuVerCaratulaVisualizar")->setChecked(true);
    for (auto orden : {mnuVerCaratulaSel_Click, mnuVerCaratulaQuitar_Click, mnuVerCaratulaVis_Click,
                       mnuVerCaratulaColor_Click, mnuVerCaratulaSituar_Click, mnuVerCaratulaCopiar_Click})
        orden(w->Sesion(), *w);
    EXPECT_EQ(e.avisos->pitidos, 6);
    EXPECT_FALSE(w->Entrada("mnuVerCaratulaVisualizar")->isChecked());
}
