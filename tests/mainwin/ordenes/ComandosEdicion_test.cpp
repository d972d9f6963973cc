// The Edición menu on a session: the bitmap commands go to the active
// window (image, sketch or graphic), the selection's save asks for a new
// file through the prompts, the next element falls back on the single
// selection entry, the centroid selection asks for the areas first.
#include "mainwin/ordenes/ComandosEdicion.h"

#include <fstream>

#include "raster/OrdenesImagen.h"
#include "tests/mainwin/ordenes/MarcoGrabador.h"

namespace {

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

// An element of the session's document selected.
void Selecciona(SesionPrueba& p) {
    p.doc.Codigo("281", 201);
    p.doc.Linea("281", 201, {{0, 0}, {10, 10}});
    p.s.Dat->PrimerElto();
    p.s.Dat->SeleccionaElto();
}

}  // namespace

TEST(ComandosEdicion, MapaDeBitsEnLaVentanaActiva) {
    SesionPrueba p;
    RegistraComandosEdicion(p.t, p.s, p.marco);
    GraficaGrabada& g = p.ConGrafica();
    p.t.Ejecuta("mnuEdicionSeleccionar");
    p.t.Ejecuta("mnuEdicionSelTodo");
    EXPECT_EQ(g.Texto(), Encolados(CodigoComando::Seleccionar, CodigoComando::Seleccionar));
    EXPECT_EQ(g.comandos[0].Boton, 0);
    EXPECT_NE(g.comandos[1].Boton, 0);  // all
    // The sketch window active: it selects instead.
    GraficaGrabada croquis(*p.s.Dat, p.geometria, p.doc.carpeta.Ruta());
    p.marco.motorCroquis = &croquis.motor;
    p.marco.croquisActiva = true;
    p.t.Ejecuta("mnuEdicionSeleccionar");
    EXPECT_EQ(croquis.Texto(), Encolados(CodigoComando::Seleccionar));
    // The image window active: its own copy.
    ImagenGrabada imagen;
    p.marco.imagen = &imagen;
    p.t.EjecutaClave("Copy");
    EXPECT_EQ(imagen.ordenes, std::vector<std::string>{"Copiar"});
    EXPECT_EQ(g.codigos.size(), 2u);
}

TEST(ComandosEdicion, GuardarSeleccionPideUnArchivoNuevo) {
    SesionPrueba p;
    RegistraComandosEdicion(p.t, p.s, p.marco);
    GraficaGrabada& g = p.ConGrafica();
    const std::string existe = p.doc.carpeta.Ruta() + "/ya.jpg";
    std::ofstream(existe) << "x";
    const std::string nuevo = p.doc.carpeta.Ruta() + "/sel.bmp";
    // An existing file: retry; a new one: saved as a Windows bitmap.
    p.avisos->EsperaGuardar(existe)
        .EsperaMensaje("NO es un archivo NUEVO", vbRetry)
        .EsperaGuardar(nuevo);
    p.t.Ejecuta("mnuEdicionGuardarComo");
    ASSERT_EQ(g.Texto(), Encolados(CodigoComando::GuardarSelBM));
    EXPECT_EQ(g.comandos[0].Texto, nuevo);
    EXPECT_EQ(g.comandos[0].X, 0);  // the Windows bitmap
    // Cancelled: nothing is saved.
    p.avisos->EsperaGuardar("");
    p.t.Ejecuta("mnuEdicionGuardarComo");
    EXPECT_EQ(g.codigos.size(), 1u);
    EXPECT_TRUE(p.avisos->Agotado());
}

TEST(ComandosEdicion, SiguienteSinSeleccionEsLaSeleccionUnitaria) {
    SesionPrueba p;
    RegistraComandosEdicion(p.t, p.s, p.marco);
    GraficaGrabada& g = p.ConGrafica();
    p.Dibujo();
    p.t.Ejecuta("mnuEdicionSelSiguiente");
    EXPECT_EQ(g.Texto(), Encolados(CodigoComando::InfoElemento));
    EXPECT_EQ(std::count(p.marco.llamadas.begin(), p.marco.llamadas.end(), "Anular"), 2);
    // Its entry off: nothing.
    g.codigos.clear();
    p.marco.activas["mnuEdicionSelUnitaria"] = false;
    p.t.Ejecuta("mnuEdicionSelSiguiente");
    EXPECT_TRUE(g.codigos.empty());
    Selecciona(p);
    p.t.Ejecuta("mnuEdicionSelSiguiente");
    EXPECT_EQ(g.Texto(), Encolados(CodigoComando::InfoSiguienteElemento));
}

TEST(ComandosEdicion, CentroideSinSuperficiesOfreceCalcularlas) {
    SesionPrueba p;
    RegistraComandosEdicion(p.t, p.s, p.marco);
    std::vector<std::string> lanzadas;
    p.t.Registra({.Nombre = "mnuHerramientasSpfCalculo", .Padre = "mnuEdicion", .Lugar = 1, .Texto = "Superficies",
                  .Accion = [&] { lanzadas.push_back("SpfCalculo"); }});
    GraficaGrabada& g = p.ConGrafica();
    p.Dibujo();
    p.avisos->EsperaMensaje("No hay cálculo de superficies.", vbNo);
    p.t.EjecutaClave("EPLCN");
    EXPECT_TRUE(lanzadas.empty());
    p.avisos->EsperaMensaje("¿ Desea calcular superficies ahora ?", vbYes);
    p.t.Ejecuta("mnuEdicionSelCentroide");
    EXPECT_EQ(lanzadas, std::vector<std::string>{"SpfCalculo"});
    EXPECT_TRUE(g.codigos.empty());
    EXPECT_TRUE(p.avisos->Agotado());
    // The quit-from-selection entry is the BackSpace key's.
    p.t.RegistraBoton("BackSpc", [&] { lanzadas.push_back("BackSpc"); });
    p.t.Ejecuta("mnuEdicionQuitar");
    EXPECT_EQ(lanzadas.back(), "BackSpc");
}
