// Ver > "Imagen de Fondo en pantalla..." on a session with a recording
// dialog opened by key: refused without a shown file or in read-only mode,
// the values applied to the session only when they changed, a cancel
// applying none, and its actions: the manual georeference entry, and the
// change of image through a save, a question, a close and a reopening.
#include "mainwin/ordenes/ComandosFondo.h"

#include "raster/DialogosImagenRef.h"
#include "tests/mainwin/ordenes/MarcoGrabador.h"
#include "tests/support/VentanaRegistrada.h"

namespace {

struct Respuesta {
    bool cancelado = false;
    std::int16_t accion = 0;
    bool visible = true;
    std::int32_t modo = 0xCC0020, pantalla = 0, bandas = 0;
    double factor = 1;
};

struct FondoGrabado : DialogoIDFondo {
    Respuesta r;
    int* mostrados;
    void valCopyRight(const std::string&) override {}
    void PonerDatos(std::int32_t, const std::string&, bool, std::int32_t, std::int32_t, std::int32_t,
                    double) override {}
    void Muestra() override { ++*mostrados; }
    void LeerDatos(bool& cancelado, std::int16_t& accion, bool& visible, std::int32_t& modo, std::int32_t& pantalla,
                   std::int32_t& bandas, double& factor) const override {
        cancelado = r.cancelado, accion = r.accion, visible = r.visible, modo = r.modo, pantalla = r.pantalla,
        bandas = r.bandas, factor = r.factor;
    }
};

// A session with its graphic window, the dialog answering `respuesta`, and
// the entries the command runs recorded.
struct PruebaFondo {
    SesionPrueba p;
    Respuesta respuesta;
    int mostrados = 0;
    std::vector<std::string> lanzadas;
    VentanaRegistrada<DialogoIDFondo, QWidget*> dialogo{Ventanas::frmIDFondo, [this](QWidget*) {
                                                            auto d = std::make_unique<FondoGrabado>();
                                                            d->r = respuesta;
                                                            d->mostrados = &mostrados;
                                                            return d;
                                                        }};
    explicit PruebaFondo(bool grafica = true) {
        RegistraComandosFondo(p.t, p.s, p.marco);
        p.t.Registra({.Nombre = "mnuVerAjuste", .Padre = "mnuVer", .Lugar = 1, .Texto = "Ajuste",
                      .Accion = [this] { lanzadas.push_back("mnuVerAjuste"); }});
        p.t.RegistraBoton("ZCentro", [this] { lanzadas.push_back("ZCentro"); });
        if (grafica) p.ConGrafica();
    }
};

}  // namespace

TEST(ComandosFondo, RechazadoSinGraficaOSoloConsulta) {
    PruebaFondo sin(false);
    sin.p.t.Ejecuta("mnuVerIDFondo");
    EXPECT_EQ(sin.p.Pitidos(), 1);
    EXPECT_TRUE(sin.p.marco.Llamo("Boton:4:Plano:0"));
    PruebaFondo f;
    f.p.s.ModoSoloConsulta = true;
    f.p.avisos->EsperaMensaje("Modo Sólo Consulta: Función no disponible.");
    f.p.t.EjecutaClave("Plano");
    EXPECT_EQ(f.mostrados, 0);
    EXPECT_TRUE(f.p.avisos->Agotado());
}

TEST(ComandosFondo, ValoresAplicadosSoloSiCambian) {
    PruebaFondo f;
    f.p.s.FactorEscala = 3;
    const std::int32_t fondo = f.p.s.Dat->ColorFondo();
    // Cancelled: nothing applied, the view redrawn.
    f.respuesta = {true, 0, false, 0x8800C6, 0x123456, 0x00FF00, 5};
    f.p.t.Ejecuta("mnuVerIDFondo");
    EXPECT_EQ(f.mostrados, 1);
    EXPECT_EQ(f.p.s.FactorEscala, 3);
    EXPECT_EQ(f.p.s.Dat->ColorFondo(), fondo);
    EXPECT_TRUE(f.lanzadas.empty());
    // Accepted: the colours and the factor (out of range: repeat the last zoom, 12) applied,
    // the centre zoom run for the new factor.
    f.respuesta.cancelado = false;
    f.respuesta.factor = 50;
    f.p.t.Ejecuta("mnuVerIDFondo");
    EXPECT_EQ(f.p.s.FactorEscala, 12);
    EXPECT_EQ(f.p.s.Dat->FactorEscala(), 12);
    EXPECT_EQ(f.p.s.Dat->ColorFondo(), 0x123456);
    EXPECT_EQ(f.p.s.Estado.ColorElastica, 0x00FF00);
    EXPECT_EQ(f.lanzadas, std::vector<std::string>{"ZCentro"});
    // The same answer again: no change, no centre zoom.
    f.p.t.Ejecuta("mnuVerIDFondo");
    ASSERT_EQ(f.lanzadas.size(), 1u);
    // The manual georeference is its own entry.
    f.respuesta.accion = 41;
    f.p.t.Ejecuta("mnuVerIDFondo");
    EXPECT_EQ(f.lanzadas.back(), "mnuVerAjuste");
    EXPECT_EQ(f.p.marco.esperas, 0);
}

TEST(ComandosFondo, CambioDeImagenGuardaPreguntaCierraYReabre) {
    PruebaFondo f;
    f.respuesta.accion = 2;
    const std::string ruta = f.p.s.Dat->NombreArchivo();
    f.p.marco.activas["mnuArchivoGuardar"] = true;
    // Answered no: saved, the file stays open.
    f.p.avisos->EsperaMensaje("¿Desea cambiar la imagen de Fondo en pantalla?", vbNo);
    f.p.t.Ejecuta("mnuVerIDFondo");
    EXPECT_TRUE(f.p.marco.Llamo("GuardarArchivoGrafico:1"));
    EXPECT_FALSE(f.p.marco.Llamo("CerrarArchivoGrafico"));
    EXPECT_TRUE(f.p.marco.activas["mnuArchivoGuardar"]);
    // Answered yes but the close stopped: nothing reopened.
    f.p.marco.cerrar = false;
    f.p.avisos->EsperaMensaje("¿Desea cambiar la imagen de Fondo en pantalla?", vbYes);
    f.p.t.Ejecuta("mnuVerIDFondo");
    EXPECT_TRUE(f.p.marco.Llamo("CerrarArchivoGrafico"));
    EXPECT_FALSE(f.p.marco.Llamo("AbrirArchivoGrafico:" + ruta + ":1"));
    // Closed: reopened asking for the new image.
    f.p.marco.cerrar = true;
    f.p.avisos->EsperaMensaje("¿Desea cambiar la imagen de Fondo en pantalla?", vbYes);
    f.p.t.Ejecuta("mnuVerIDFondo");
    EXPECT_TRUE(f.p.marco.Llamo("AbrirArchivoGrafico:" + ruta + ":1"));
    EXPECT_TRUE(f.p.avisos->Agotado());
}
