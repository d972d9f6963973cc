// The Ver menu and the "Encuadre" popup on a session: the view commands go
// to the active window, the text and image windows follow their entries,
// the view options change the document and the drawing state as answered,
// the data folders are refused with a file open, and the display filter.
#include "mainwin/ordenes/ComandosVer.h"

#include <numbers>

#include "raster/OrdenesImagen.h"
#include "mainwin/DialogosPrincipales.h"
#include "tests/mainwin/ordenes/MarcoGrabador.h"
#include "tests/support/VentanaRegistrada.h"

namespace {

// Records each image-window order by name; the zoom-centre factor is cut to an int, so a factor of
// 2.5 is recorded as "ZoomCentro:2".
struct ImagenGrabada : OrdenesImagen {
    std::vector<std::string> ordenes;
    void Cancela() override { ordenes.push_back("Cancela"); }
    void Copiar() override { ordenes.push_back("Copiar"); }
    void AumentarVista() override { ordenes.push_back("AumentarVista"); }
    void DisminuirVista() override { ordenes.push_back("DisminuirVista"); }
    void Encuadre() override { ordenes.push_back("Encuadre"); }
    void Panoramica() override { ordenes.push_back("Panoramica"); }
    void TamañoReal() override { ordenes.push_back("TamañoReal"); }
    void ZoomLimites() override { ordenes.push_back("ZoomLimites"); }
    void ZoomCentro(double f) override { ordenes.push_back("ZoomCentro:" + std::to_string(int(f))); }
    void ZoomVentana() override { ordenes.push_back("ZoomVentana"); }
    void ZoomArrastre() override { ordenes.push_back("ZoomArrastre"); }
    void ZoomAnterior() override { ordenes.push_back("ZoomAnterior"); }
    void ZoomSiguiente() override { ordenes.push_back("ZoomSiguiente"); }
};

// Registers the Ver commands on a session and adds two vertex entries under mnuVer whose actions
// only append their own name to `lanzadas`, so a test can see whether a key ran them instead of an
// image-window order.
struct PruebaVer {
    SesionPrueba p;
    std::vector<std::string> lanzadas;
    explicit PruebaVer(bool archivo = true) : p(archivo) {
        RegistraComandosVer(p.t, p.s, p.marco);
        // Pre-incremented, so the two entries take places 1001 and 1002.
        int lugar = 1000;
        for (const char* e : {"mnuModificarVerticeAnterior", "mnuModificarVerticeSiguiente"})
            p.t.Registra({.Nombre = e, .Padre = "mnuVer", .Lugar = ++lugar, .Texto = e,
                          .Accion = [this, e] { lanzadas.push_back(e); }});
    }
};

}  // namespace

// FactorEscala is set to 3 so that both the menu's and the popup's zoom-centre entries must pass
// the session's factor, seen as "ZoomCentro:3".
TEST(ComandosVer, VistasEnLaVentanaDeImagenActiva) {
    PruebaVer v;
    v.p.s.FactorEscala = 3;
    ImagenGrabada imagen;
    v.p.marco.imagen = &imagen;
    const std::pair<const char*, const char*> casos[] = {
        {"mnuVerEncuadre", "Encuadre"},          {"mnuVerZoomArrastre", "ZoomArrastre"},
        {"mnuVerZoomVentana", "ZoomVentana"},    {"mnuVerZoomCentro", "ZoomCentro:3"},
        {"mnuVerPanoramica", "Panoramica"},      {"mnuVerZoomLimites", "ZoomLimites"},
        {"mnuVerDisminuir", "DisminuirVista"},   {"mnuVerAumentar", "AumentarVista"},
        {"mnuVerZoomAnterior", "ZoomAnterior"},  {"mnuVerZoomSiguiente", "ZoomSiguiente"},
        {"mnuVerTamañoReal", "TamañoReal"},      {"mnuEncuadreZoomCentro", "ZoomCentro:3"},
        {"mnuEncuadreSalir", "Cancela"},
    };
    // Cleared on every pass, so each entry must produce exactly one order, not just include it.
    for (const auto& [entrada, orden] : casos) {
        imagen.ordenes.clear();
        v.p.t.Ejecuta(entrada);
        EXPECT_EQ(imagen.ordenes, std::vector<std::string>{orden}) << entrada;
    }
    // The drag commands check their popup entries.
    v.p.t.EjecutaClave("Zarrastre");
    // After the drag key, only the drag entry of the popup is checked; the framing entry stays
    // unchecked.
    EXPECT_TRUE(v.p.marco.EntradaMarcada("mnuEncuadreZoomArrastre"));
    EXPECT_FALSE(v.p.marco.EntradaMarcada("mnuEncuadreEncuadre"));
    // Without a file: the gate beeps, nothing is run.
    PruebaVer sin(false);
    sin.p.marco.imagen = &imagen;
    imagen.ordenes.clear();
    sin.p.t.Ejecuta("mnuVerPanoramica");
    EXPECT_TRUE(imagen.ordenes.empty());
    EXPECT_EQ(sin.p.Pitidos(), 1);
}

// In draw mode with one selected line of code "281", the previous and next keys run the vertex
// entries and send nothing to the image window.
TEST(ComandosVer, AnteriorYSiguienteConSeleccionSonLosDelVertice) {
    PruebaVer v;
    ImagenGrabada imagen;
    v.p.marco.imagen = &imagen;
    v.p.Dibujo();
    v.p.doc.Codigo("281", 201);
    v.p.doc.Linea("281", 201, {{0, 0}, {10, 10}});
    v.p.s.Dat->PrimerElto();
    v.p.s.Dat->SeleccionaElto();
    v.p.t.EjecutaClave("Zanterior");
    v.p.t.EjecutaClave("Zsiguiente");
    EXPECT_EQ(v.lanzadas, (std::vector<std::string>{"mnuModificarVerticeAnterior", "mnuModificarVerticeSiguiente"}));
    EXPECT_TRUE(imagen.ordenes.empty());
    // An entry that is off is not run.
    v.p.marco.activas["mnuModificarVerticeAnterior"] = false;
    v.p.t.EjecutaClave("Zanterior");
    EXPECT_EQ(v.lanzadas.size(), 2u);
}

TEST(ComandosVer, VentanasDeTextoEImagen) {
    PruebaVer v;
    // The text window starts hidden, so the first run shows it ("TextVisible:1") and the second
    // hides it.
    v.p.t.Ejecuta("mnuVerTexto");
    v.p.t.Ejecuta("mnuVerTexto");
    EXPECT_TRUE(v.p.marco.Llamo("TextVisible:1"));
    EXPECT_EQ(v.p.marco.llamadas.back(), "TextVisible:0");
    // No element image: the entry goes off, unchecked.
    v.p.marco.marcadas["mnuVerImagen"] = true;
    v.p.t.Ejecuta("mnuVerImagen");
    EXPECT_FALSE(v.p.marco.EntradaMarcada("mnuVerImagen"));
    EXPECT_FALSE(v.p.marco.EntradaActiva("mnuVerImagen"));
    // With an element image, the same entry toggles: first "VerImagen:1", then "VerImagen:0".
    v.p.s.HayImagen = true;
    v.p.t.Ejecuta("mnuVerImagen");
    v.p.t.Ejecuta("mnuVerImagen");
    EXPECT_TRUE(v.p.marco.Llamo("VerImagen:1"));
    EXPECT_EQ(v.p.marco.llamadas.back(), "VerImagen:0");
}

TEST(ComandosVer, OpcionesDeVisualizacion) {
    PruebaVer v;
    GraficaGrabada& g = v.p.ConGrafica();
    // The zoom-centre factor: in range, then out of it (12: repeat the last zoom).
    // The centre zoom that follows is seen in the image window.
    ImagenGrabada imagen;
    v.p.marco.imagen = &imagen;
    // The script is consumed in order: 2.5 is accepted, and 50, being out of range, leaves the
    // factor at 12 in both the session and the document.
    v.p.avisos->EsperaEntrada("Factor de ampliación en Zoom Centro", "2.5")
        .EsperaMensaje("Nuevo valor de Factor de ampliación en Zoom Centro: 2")
        .EsperaEntrada("Factor de ampliación en Zoom Centro", "50")
        .EsperaMensaje("Repite el valor del último zoom");
    v.p.t.Ejecuta("mnuVerOpcionesFactorZoomCentro");
    EXPECT_EQ(v.p.s.FactorEscala, 2.5);
    v.p.t.Ejecuta("mnuVerOpcionesFactorZoomCentro");
    EXPECT_EQ(v.p.s.FactorEscala, 12);
    EXPECT_EQ(v.p.s.Dat->FactorEscala(), 12);
    // Each accepted factor is followed by a centre zoom on the active image window, recorded
    // truncated: 2.5 gives 2, and 12 stays 12.
    EXPECT_EQ(imagen.ordenes, (std::vector<std::string>{"ZoomCentro:2", "ZoomCentro:12"}));
    // Cleared so that the later options run with no image window active.
    v.p.marco.imagen = nullptr;
    // The rotation angle in degrees.
    v.p.avisos->EsperaEntrada("Angulo de Giro actual", "90").EsperaMensaje("Nuevo valor del Angulo de Giro: 90");
    v.p.t.Ejecuta("mnuVerOpcionesAnguloGiro");
    // The answer is given in degrees but stored in radians: 90 becomes pi/2.
    EXPECT_NEAR(v.p.s.Dat->AnguloGiro(), std::numbers::pi / 2, 1e-9);
    // The colours.
    v.p.avisos->EsperaColor(0x112233).EsperaColor(0x00FF00);
    v.p.t.Ejecuta("mnuVerOpcionesColorFondo");
    v.p.t.Ejecuta("mnuVerOpcionesColorRubber");
    EXPECT_EQ(v.p.s.Dat->ColorFondo(), 0x112233);
    EXPECT_EQ(g.motor.valEstado().ColorElastica, 0x00FF00);
    // The north arrow as answered; the vertices entry and button together.
    v.p.avisos->EsperaMensaje("¿Desea visualizar el indicador del Norte?", vbYes);
    v.p.t.Ejecuta("mnuVerOpcionesVisNorte");
    EXPECT_TRUE(v.p.marco.EntradaMarcada("mnuVerOpcionesVisNorte"));
    // One key press sets three things together: the menu entry, button "Vertices" on bar 3, and
    // the document's vertex flag.
    v.p.t.EjecutaClave("Vertices");
    EXPECT_TRUE(v.p.marco.EntradaMarcada("mnuVerOpcionesVisVertices"));
    EXPECT_TRUE(v.p.marco.BotonMarcado(3, "Vertices"));
    EXPECT_TRUE(v.p.s.Dat->DibujarVertices());
    // The reference scale: the drawing state's tolerances follow it.
    v.p.avisos->EsperaEntrada("Escala de referencia actual", "500").EsperaMensaje("Nuevo valor de Escala de referencia");
    // The scale of 500 is written to the document and carries on into the engine's snap and
    // dimension distances, asserted here as 1.25 and 5.
    v.p.t.Ejecuta("mnuVerOpcionesEscala");
    EXPECT_EQ(v.p.s.Dat->EscalaRef(), 500);
    EXPECT_DOUBLE_EQ(g.motor.valEstado().DistanciaProximo, 1.25);
    EXPECT_DOUBLE_EQ(g.motor.valEstado().DistanciaAcotacion, 5);
    // Agotado confirms that every scripted prompt and message was used, no more and no less.
    EXPECT_TRUE(v.p.avisos->Agotado());
    // Read-only: the scale is refused with the message.
    v.p.s.ModoSoloConsulta = true;
    v.p.avisos->EsperaMensaje("Modo Sólo Consulta: Función no disponible.");
    v.p.t.Ejecuta("mnuVerOpcionesEscala");
    EXPECT_EQ(v.p.s.Dat->EscalaRef(), 500);
    EXPECT_TRUE(v.p.avisos->Agotado());
}

TEST(ComandosVer, AnguloRechazadoConImagenDeReferencia) {
    PruebaVer v;
    GraficaGrabada& g = v.p.ConGrafica();
    // valEstado hands back the state, so the flag is set on it and written back through the
    // setter.
    EstadoVentana e = g.motor.valEstado();
    e.IDRefActiva = true;
    g.motor.valEstado(e);
    v.p.avisos->EsperaMensaje("Mientras hay Imagen Digital de Referencia no puede haber ángulo de giro.");
    v.p.t.Ejecuta("mnuVerOpcionesAnguloGiro");
    EXPECT_TRUE(v.p.avisos->Agotado());
}

// With a file open, each of the two folder commands beeps once and the folder tool window is never
// launched.
TEST(ComandosVer, CarpetasDeDatosSoloSinArchivo) {
    PruebaVer v;
    v.p.t.Ejecuta("mnuVerOpcionesCarpeta");
    v.p.t.Ejecuta("mnuVerOpcionesDatImag");
    EXPECT_EQ(v.p.Pitidos(), 2);
    EXPECT_FALSE(v.p.marco.Llamo("LanzaHerramienta:frmDatImag:Elija la nueva carpeta DatImag de imágenes"));
}

TEST(ComandosVer, FiltroDeVisualizacion) {
    PruebaVer v;
    // The filter key sets mode 512, clears twice through AnularComun, refreshes the filter
    // buttons, and re-places the current code, which is empty, with both flags set.
    v.p.t.EjecutaClave("D2S2");
    EXPECT_EQ(v.p.s.Dat->ModoVisualizacion(), 512);
    EXPECT_EQ(std::count(v.p.marco.llamadas.begin(), v.p.marco.llamadas.end(), "AnularComun"), 2);
    EXPECT_TRUE(v.p.marco.Llamo("ActualizarBotonesFiltro"));
    EXPECT_TRUE(v.p.marco.Llamo("SituarCodigoActual::11"));
    // Not one of the five modes, or the "none" button: a beep, the mode unchanged.
    FiltroVisualizacion(v.p.s, v.p.marco, 300);
    v.p.t.EjecutaClave("D2S0");
    // The filter key above did not beep, so both beeps come from the two refused calls.
    EXPECT_EQ(v.p.Pitidos(), 2);
    EXPECT_EQ(v.p.s.Dat->ModoVisualizacion(), 512);
}
