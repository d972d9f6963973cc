// The reference digital image on a session: without a file it beeps and
// lifts its buttons; the image chosen through the dialog is set from its
// ".geo" and removed again; a missing ".geo" warns and leaves it off; a
// rotated drawing refuses it unless the rotation is cancelled; the "VsI"
// switch; the list editor of Herramientas on the document's list.
#include "mainwin/ordenes/ComandosIDRef.h"

#include <deque>
#include <filesystem>
#include <fstream>

#include "raster/DialogosImagenRef.h"
#include "raster/Selectores.h"
#include "tests/mainwin/ordenes/MarcoGrabador.h"
#include "tests/support/VentanaRegistrada.h"

namespace {

enum { tbToolBar = 0, tbToolbar4 = 3 };

struct DialogoGrabado : DialogoIDRef {
    std::int16_t accion = 0;
    std::vector<std::string>* imagenes;
    void valCopyRight(const std::string&) override {}
    void PonerDatos(std::int32_t, const std::string& imagen, std::int16_t, bool, bool, std::int32_t,
                    const std::string&) override {
        imagenes->push_back(imagen);
    }
    void Muestra() override {}
    void LeerDatos(bool& cancelado, std::int16_t& a, bool& visible, std::int32_t& modo,
                   std::string& lista) const override {
        cancelado = false, a = accion, visible = true, modo = 0xCC0020, lista.clear();
    }
};

struct SelectorGrabado : SelectorImagen {
    std::string elegida;
    std::string Elige(const std::string&, const std::string&, const std::string&, bool, QWidget*) override {
        return elegida;
    }
};

struct ListasGrabadas : EditorListasIDRef {
    std::string* vista;
    std::function<void()> alMostrar;
    void valCopyRight(const std::string&) override {}
    void valPathDatImag(const std::string&) override {}
    void valArchivoLIR(const std::string& r) override { *vista = r; }
    void valDirecto(bool) override {}
    void Muestra() override {
        if (alMostrar) alMostrar();
    }
    std::string valArchivoLIR() const override { return {}; }
    std::string valImagenLIR() const override { return {}; }
    double valX0() const override { return 0; }
    double valY0() const override { return 0; }
};

// A session with its graphic window, an image folder and the recording windows.
struct ImagenRef {
    SesionPrueba p;
    std::int16_t accion = 0;
    std::string elegida;
    std::vector<std::string> imagenes;  // the image each dialog showed
    std::string listaVista;
    std::function<void()> alMostrarListas;
    int listas = 0;
    VentanaRegistrada<DialogoIDRef, QWidget*> dialogo{Ventanas::frmIDRef, [this](QWidget*) {
        auto d = std::make_unique<DialogoGrabado>();
        d->accion = accion;
        d->imagenes = &imagenes;
        return d;
    }};
    VentanaRegistrada<SelectorImagen> selector{Ventanas::frmAbrirImag, [this] {
        auto s = std::make_unique<SelectorGrabado>();
        s->elegida = elegida;
        return s;
    }};
    VentanaRegistrada<EditorListasIDRef, QWidget*> editor{Ventanas::frmListIDRef, [this](QWidget*) {
        ++listas;
        auto l = std::make_unique<ListasGrabadas>();
        l->vista = &listaVista;
        l->alMostrar = alMostrarListas;
        return l;
    }};
    explicit ImagenRef(bool conArchivo = true) : p(conArchivo) {
        RegistraComandosIDRef(p.t, p.s, p.marco);
        if (!conArchivo) return;
        p.s.Gm = std::make_unique<clMath>();
        p.s.Rutas.PathDatImag = p.doc.carpeta.Ruta() + "/imag/";
        p.s.Rutas.PathDatGen = p.doc.carpeta.Ruta() + "/gen/";
        p.ConGrafica();
    }
    // An image file under the image folder with its ".geo" (none for "").
    void Imagen(const std::string& nombre, const std::string& geo, const std::string& texto) {
        const std::string ruta = p.s.Rutas.PathDatImag + nombre;
        std::filesystem::create_directories(std::filesystem::path(ruta).parent_path());
        std::ofstream(ruta) << "x";
        if (!geo.empty()) std::ofstream(p.s.Rutas.PathDatImag + geo) << texto;
    }
    void Accion(std::int16_t a) {
        accion = a;
        p.t.Ejecuta("mnuVerIDRef");
    }
    EstadoVentana Estado() { return p.grafica->motor.valEstado(); }
    DatINI Cabecera() {
        DatINI d;
        p.s.Dat->DatosCabecera(d);
        return d;
    }
};

}  // namespace

TEST(ComandosIDRef, SinArchivoPitaYLevantaLosBotones) {
    ImagenRef t(false);
    t.p.t.Ejecuta("mnuVerIDRef");
    EXPECT_TRUE(t.p.marco.Llamo("Boton:3:ImagenRef:0"));
    EXPECT_TRUE(t.p.marco.Llamo("Boton:0:VsI:0"));
    t.p.t.EjecutaClave("VsI");
    EXPECT_EQ(t.p.Pitidos(), 2);
    EXPECT_TRUE(t.imagenes.empty());
}

TEST(ComandosIDRef, ExaminarConmutarYQuitar) {
    ImagenRef t;
    t.Imagen("ana.lopez/foto.2020.jpg", "ana.lopez/foto.GEO", "1500,2400\n1000,2000\n");
    t.elegida = "ana.lopez/foto.2020.jpg";
    t.Accion(2);
    EstadoVentana s = t.Estado();
    ASSERT_TRUE(s.IDRefActiva);
    EXPECT_EQ(s.IDRefArchivo, "ana.lopez/foto.2020.jpg");
    EXPECT_EQ(std::vector<double>({s.IDRefXMin, s.IDRefYMin, s.IDRefXMax, s.IDRefYMax}),
              std::vector<double>({1000, 2000, 1500, 2400}));
    EXPECT_EQ(t.Cabecera().ImagenIDRef, "ana.lopez/foto.2020.jpg");
    EXPECT_EQ(t.p.marco.texto, t.p.s.Dat->Info());
    EXPECT_TRUE(t.p.marco.Llamo("EBarMensaje:Imagen Digital de Referencia"));
    EXPECT_EQ(t.p.Pitidos(), 0);
    // The dialog sees the image the next time.
    t.Accion(0);
    EXPECT_EQ(t.imagenes, (std::vector<std::string>{"", t.p.s.Rutas.PathDatImag + "ana.lopez/foto.2020.jpg"}));
    // "VsI" switches the picture; its button shows what the graphic window
    // holds (the recorded one loads no picture).
    for (int i = 0; i < 2; ++i) {
        t.p.t.EjecutaClave("VsI");
        EXPECT_EQ(t.p.marco.BotonMarcado(tbToolBar, "VsI"), t.Estado().IDRefCargada);
    }
    EXPECT_EQ(t.p.Pitidos(), 0);
    // Removed: off, out of the header, the buttons up.
    t.Accion(1);
    EXPECT_FALSE(t.Estado().IDRefActiva);
    EXPECT_EQ(t.Cabecera().ImagenIDRef, "");
    EXPECT_TRUE(t.p.marco.Llamo("Boton:3:ImagenRef:0"));
    EXPECT_FALSE(t.p.marco.BotonMarcado(tbToolBar, "VsI"));
    EXPECT_TRUE(t.p.avisos->Agotado());
}

TEST(ComandosIDRef, SinGeoOGiradoQuedaApagada) {
    {
        ImagenRef t;
        t.Imagen("sin.jpg", "", "");
        t.elegida = "sin.jpg";
        t.p.avisos->EsperaMensaje("No se encontró el archivo con datos para georreferenciación automática:\n");
        t.Accion(2);
        EXPECT_FALSE(t.Estado().IDRefActiva);
        EXPECT_EQ(t.Cabecera().ImagenIDRef, "");
        EXPECT_TRUE(t.p.avisos->Agotado());
    }
    {
        // A rotated drawing: the rotation kept, the dialog never shown.
        ImagenRef t;
        t.p.s.Dat->FijaAnguloGiro(0.5);
        t.p.avisos->EsperaMensaje("¿Desea anular el ángulo de giro?", vbNo);
        t.Accion(0);
        EXPECT_TRUE(t.imagenes.empty());
        EXPECT_DOUBLE_EQ(t.p.s.Dat->AnguloGiro(), 0.5);
        // Cancelled: the dialog comes.
        t.p.avisos->EsperaMensaje("¿Desea anular el ángulo de giro?", vbYes);
        t.Accion(0);
        EXPECT_EQ(t.imagenes.size(), 1u);
        EXPECT_DOUBLE_EQ(t.p.s.Dat->AnguloGiro(), 0);
        EXPECT_TRUE(t.p.avisos->Agotado());
    }
}

TEST(ComandosIDRef, ListasDesdeHerramientas) {
    ImagenRef t;
    // While the editor is up the entry is off, and a second call returns at once.
    t.alMostrarListas = [&] {
        EXPECT_FALSE(t.p.marco.EntradaActiva("mnuHerramientasListasIDRef"));
        t.p.t.Ejecuta("mnuHerramientasListasIDRef");
    };
    t.p.t.Ejecuta("mnuHerramientasListasIDRef");
    EXPECT_EQ(t.listas, 1);
    EXPECT_EQ(t.listaVista, "");
    EXPECT_TRUE(t.p.marco.EntradaActiva("mnuHerramientasListasIDRef"));
    EXPECT_TRUE(t.p.marco.Llamo("EBarMensaje:Listas de Imágenes Digitales de Referencia"));
    EXPECT_EQ(t.p.marco.llamadas.back(), "EBarMensajeDefecto");
}
