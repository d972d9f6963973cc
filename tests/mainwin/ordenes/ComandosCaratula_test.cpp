// The title block on a session: without a file every entry beeps; a sheet
// chosen in the open dialog is attached read-only at the open file's
// lower-left corner and scale, its colour asked, then placed by the user;
// its visibility switched and the block removed; a sheet without its axis
// frame or a missing file refused; the block copied into the open file.
#include "mainwin/ordenes/ComandosCaratula.h"

#include "tests/mainwin/ordenes/MarcoGrabador.h"

namespace {

const char* const Entradas[] = {"mnuVerCaratulaVisualizar", "mnuVerCaratulaQuitar", "mnuVerCaratulaColor",
                                "mnuVerCaratulaSituar", "mnuVerCaratulaCopiar"};

// A sheet at 1:500 of the program's own kind: the axis frame from (10, 20)
// to (110, 90) drawn as two lines and the outer limit around it (without
// the axis frame when asked).
struct Hoja {
    DocumentoPrueba h{DocumentoPrueba::DelPrograma{"hoja.slv"}};
    std::string ruta;
    explicit Hoja(bool conEje = true) {
        h->FijaEscalaRef(500);
        h.Codigo("CarMarcoEje", 201, EnPantalla | Sel2).Codigo("CarMarcoExterior", 201, EnPantalla | Sel2);
        if (conEje) {
            h.Linea("CarMarcoEje", 201, {{10, 20}, {110, 20}});
            h.Linea("CarMarcoEje", 201, {{10, 90}, {110, 90}});
        }
        h.Linea("CarMarcoExterior", 201, {{0, 0}, {120, 0}, {120, 100}, {0, 100}, {0, 0}});
        h->GuardaSiModificado(false, false);
        ruta = h.CopiaArchivo("caratula.slv");
    }
};

struct Caratula {
    SesionPrueba p;
    explicit Caratula(bool conArchivo = true) : p(conArchivo) {
        int lugar = 10;
        for (const char* e : Entradas)
            p.t.Registra({.Nombre = e, .Padre = "mnuVerCaratula", .Lugar = lugar += 10, .Texto = e});
        RegistraComandosCaratula(p.t, p.s, p.marco);
        if (!conArchivo) return;
        p.s.Gm = std::make_unique<clMath>();
        p.doc.Codigo("281", 201, EnPantalla | Sel2);
        p.doc.Linea("281", 201, {{300100, 4000100}, {300900, 4000400}});
        p.ConGrafica();
    }
    EstadoVentana Estado() { return p.grafica->motor.valEstado(); }
    bool Puesta() { return p.s.DatCaratula && Estado().CaratulaActiva && Estado().CaratulaDat == p.s.DatCaratula; }
    void Selecciona(const std::string& ruta) {
        p.marco.archivoElegido = ruta;
        p.avisos->EsperaMensaje("¿Desea representar con color fijo la carátula?", vbNo);
        p.t.Ejecuta("mnuVerCaratulaSel");
    }
};

}  // namespace

TEST(ComandosCaratula, SinArchivoSoloPitan) {
    Caratula c(false);
    c.p.t.Ejecuta("mnuVerCaratulaSel");
    for (const char* e : Entradas) c.p.t.Ejecuta(e);
    EXPECT_EQ(c.p.Pitidos(), 6);
    EXPECT_TRUE(c.p.marco.Llamo("Marca:mnuVerCaratulaVisualizar:0"));
    EXPECT_FALSE(c.p.marco.Llamo("DialogoAbrirArchivo"));
}

TEST(ComandosCaratula, SeleccionVisibilidadYQuitar) {
    Caratula c;
    Hoja hoja;
    c.Selecciona(hoja.ruta);
    EXPECT_TRUE(c.p.avisos->Agotado());
    ASSERT_TRUE(c.Puesta());
    EXPECT_TRUE(c.p.s.DatCaratula->SoloConsulta());
    const EstadoVentana e = c.Estado();
    EXPECT_TRUE(e.CaratulaVisible);
    EXPECT_EQ(e.CaratulaColor, 0);
    EXPECT_EQ(e.CaratulaEscala, 500);
    EXPECT_EQ((std::array{e.MarcoEjeXMin, e.MarcoEjeYMin, e.MarcoEjeXMax, e.MarcoEjeYMax}),
              (std::array{10.0, 20.0, 110.0, 90.0}));
    EXPECT_EQ(e.CaratulaX, c.p.s.Dat->XMin());
    EXPECT_EQ(e.CaratulaY, c.p.s.Dat->YMin());
    // Then the user places it.
    ASSERT_FALSE(c.p.grafica->codigos.empty());
    EXPECT_EQ(c.p.grafica->codigos.back(), NumeroComando(CodigoComando::SituarCaratula));
    // Hidden and shown again.
    c.p.t.Ejecuta("mnuVerCaratulaVisualizar");
    EXPECT_EQ(c.p.marco.marcadas["mnuVerCaratulaVisualizar"], false);
    EXPECT_FALSE(c.Estado().CaratulaVisible);
    c.p.t.Ejecuta("mnuVerCaratulaVisualizar");
    EXPECT_TRUE(c.Estado().CaratulaVisible);
    // Another one offered over it, declined: it stays.
    c.p.avisos->EsperaMensaje("Ya está seleccionada la carátula:\n" + hoja.ruta + "\n¿Desea cambiarla?", vbNo);
    c.p.t.Ejecuta("mnuVerCaratulaSel");
    EXPECT_TRUE(c.Puesta());
    c.p.t.Ejecuta("mnuVerCaratulaQuitar");
    EXPECT_FALSE(c.p.s.DatCaratula);
    EXPECT_FALSE(c.Estado().CaratulaActiva);
    EXPECT_EQ(c.p.Pitidos(), 0);
    EXPECT_TRUE(c.p.avisos->Agotado());
}

TEST(ComandosCaratula, HojasRechazadas) {
    Caratula c;
    Hoja sinEje(false);
    c.p.marco.archivoElegido = sinEje.ruta;
    c.p.avisos->EsperaMensaje("No se encontró el marco del eje de coordenadas (código ");
    c.p.t.Ejecuta("mnuVerCaratulaSel");
    EXPECT_FALSE(c.p.s.DatCaratula);
    EXPECT_FALSE(c.Estado().CaratulaActiva);
    c.p.marco.archivoElegido = sinEje.ruta + ".no";
    c.p.avisos->EsperaMensaje("No se encontró el archivo gráfico (carátula):\n" + sinEje.ruta + ".no");
    c.p.t.Ejecuta("mnuVerCaratulaSel");
    EXPECT_FALSE(c.p.s.DatCaratula);
    // The open dialog cancelled: nothing.
    c.p.marco.archivoElegido.clear();
    c.p.t.Ejecuta("mnuVerCaratulaSel");
    EXPECT_FALSE(c.p.s.DatCaratula);
    EXPECT_TRUE(c.p.avisos->Agotado());
}

TEST(ComandosCaratula, CopiarLaCaratula) {
    Caratula c;
    Hoja hoja;
    c.Selecciona(hoja.ruta);
    ASSERT_TRUE(c.Puesta());
    // In view mode: a beep.
    c.p.t.Ejecuta("mnuVerCaratulaCopiar");
    EXPECT_EQ(c.p.Pitidos(), 1);
    c.p.Dibujo();
    const std::int32_t antes = c.p.s.Dat->NumeroElementos();
    c.p.avisos->EsperaMensaje("¿ Está seguro de querer copiar la carátula al", vbNo);
    c.p.t.Ejecuta("mnuVerCaratulaCopiar");
    EXPECT_EQ(c.p.s.Dat->NumeroElementos(), antes);
    EXPECT_TRUE(c.Puesta());
    c.p.avisos->EsperaMensaje("¿ Está seguro de querer copiar la carátula al", vbYes);
    c.p.t.Ejecuta("mnuVerCaratulaCopiar");
    EXPECT_EQ(c.p.s.Dat->NumeroElementos(), antes + 3);
    EXPECT_TRUE(c.p.marco.Llamo("GuardarPuntosRef"));
    EXPECT_TRUE(c.p.marco.Llamo("EBarMensaje:Copiar Carátula y quitar..."));
    EXPECT_FALSE(c.p.s.DatCaratula);
    EXPECT_FALSE(c.Estado().CaratulaActiva);
    EXPECT_EQ(c.p.marco.llamadas.back(), "SituarCodigoActual::11");
    EXPECT_TRUE(c.p.avisos->Agotado());
}
