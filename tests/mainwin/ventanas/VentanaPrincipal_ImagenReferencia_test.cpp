// The reference digital image of the main window driven as a user does:
// the Ver entry and its button with a recording dialog answering each
// action, the image chooser and the list editor as recording windows, the
// real reference image of the graphic window over images made by
// ImageMagick, ".geo" files and ".lir" lists of tests/tools/lir.py, the
// "VsI" switch and the displaced ".geo".
#include <gtest/gtest.h>

#include <QAction>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>

#include "raster/DialogosImagenRef.h"
#include "raster/Selectores.h"
#include "core/base/CoordenadaIndefinida.h"
#include "core/dibujo/ImagenRefVentana.h"
#include "mainwin/ventanas/CapasReferencia.h"
#include "mainwin/ordenes/ComandosIDRef.h"
#include "mainwin/ventanas/CapasReferencia.h"
#include "platform/qt/ImagenQt.h"
#include "raster/ventanas/RegistroImagenes.h"
#include "tests/mainwin/ventanas/EntornoPrincipal.h"
#include "tests/raster/LirPrueba.h"
#include "tests/support/AccesoDocumento.h"
#include "tests/support/VentanaRegistrada.h"

namespace fs = std::filesystem;

namespace {

enum { tbToolBar = 0, tbToolbar4 = 3 };

// A picture made by ImageMagick, and its ".geo".
std::string ImagenGeo(const std::string& ruta, const std::string& geo = "", const std::string& texto = "") {
    fs::create_directories(fs::path(ruta).parent_path());
    EXPECT_EQ(std::system(("convert -size 8x6 xc:red '" + ruta + "'").c_str()), 0);
    if (!geo.empty()) std::ofstream(geo) << texto;
    return ruta;
}

std::string Leer(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The reference image dialog as the user answers it: the inputs kept, the
// outputs given.
struct Respuesta {
    bool cancelado = false;
    std::int16_t accion = 0;
    bool visible = true;
    std::int32_t modo = 0xCC0020;
    std::string lista;
};
struct Entradas {
    std::int32_t contexto = 0;
    std::string imagen, lista;
    bool desplazada = false, visible = false;
    std::int32_t modo = 0;
};
struct DialogoGrabado : DialogoIDRef {
    Respuesta r;
    std::vector<Entradas>* vistas;
    void valCopyRight(const std::string&) override {}
    void PonerDatos(std::int32_t contexto, const std::string& imagen, std::int16_t, bool desplazada, bool visible,
                    std::int32_t modo, const std::string& lista) override {
        vistas->push_back({contexto, imagen, lista, desplazada, visible, modo});
    }
    void Muestra() override {}
    void LeerDatos(bool& cancelado, std::int16_t& accion, bool& visible, std::int32_t& modo,
                   std::string& lista) const override {
        cancelado = r.cancelado, accion = r.accion, visible = r.visible, modo = r.modo, lista = r.lista;
    }
};

struct SelectorGrabado : SelectorImagen {
    std::deque<std::string>* respuestas;
    std::string Elige(const std::string&, const std::string&, const std::string&, bool, QWidget*) override {
        if (respuestas->empty()) return {};
        std::string r = respuestas->front();
        respuestas->pop_front();
        return r;
    }
};

struct ListasGrabadas : EditorListasIDRef {
    std::string lista, imagen;
    bool directo = false;
    std::function<void()> alMostrar;
    std::string* vista;
    bool* directoVisto;
    void valCopyRight(const std::string&) override {}
    void valPathDatImag(const std::string&) override {}
    void valArchivoLIR(const std::string& r) override { *vista = r; }
    void valDirecto(bool d) override { *directoVisto = d; }
    void Muestra() override {
        if (alMostrar) alMostrar();
    }
    std::string valArchivoLIR() const override { return lista; }
    std::string valImagenLIR() const override { return imagen; }
    double valX0() const override { return 0; }
    double valY0() const override { return 0; }
};

// The main window with an open file, the real reference image of the
// graphic window and recording windows for the rest.
struct EntornoIDRef {
    EntornoPrincipal e;
    CargadorImagenesQt cargador;
    struct Cargador {
        explicit Cargador(CargadorImagenes* c) { InstalaCargadorImagenes(c); }
        ~Cargador() { InstalaCargadorImagenes(nullptr); }
    } instalado{&cargador};
    VentanaRegistrada<ImagenRefVentana> idref{Ventanas::IDRef, {}};
    VentanaRegistrada<SelectorImagen> previoSelector{Ventanas::frmAbrirImag, {}};
    VentanaRegistrada<DialogoIDRef, QWidget*> previoDialogo{Ventanas::frmIDRef, {}};
    VentanaRegistrada<DialogoIDFondo, QWidget*> previoFondo{Ventanas::frmIDFondo, {}};
    VentanaRegistrada<VentanaHerramienta, QWidget*> previoTFW{Ventanas::frmVondTFW, {}};
    VentanaRegistrada<VentanaHerramienta, QWidget*> previoDatImag{Ventanas::frmDatImag, {}};
    VentanaRegistrada<VentanaImagen> previoImag{Ventanas::frmImag, {}};
    VentanaRegistrada<EditorListasIDRef, QWidget*> previoListas{Ventanas::frmListIDRef, {}};
    VentanaRegistrada<CapasReferencia, frmVondMain*> previoCapas{Ventanas::CapasRef, {}};
    std::vector<Entradas> vistas;
    Respuesta respuesta;
    std::deque<std::string> elegidas;
    std::string listaVista;
    bool directoVisto = false;
    ListasGrabadas listas;
    int listasCreadas = 0;
    std::unique_ptr<frmVondMain> w;

    EntornoIDRef() {
        RegistraVentanasImagenes();
        RegistraCapasReferencia();
        Ventanas::Registra(Ventanas::frmIDRef, [this](QWidget*) {
            auto d = std::make_unique<DialogoGrabado>();
            d->r = respuesta;
            d->vistas = &vistas;
            return d;
        });
        Ventanas::Registra(Ventanas::frmAbrirImag, [this] {
            auto s = std::make_unique<SelectorGrabado>();
            s->respuestas = &elegidas;
            return s;
        });
        Ventanas::Registra(Ventanas::frmListIDRef, [this](QWidget*) {
            ++listasCreadas;
            auto l = std::make_unique<ListasGrabadas>(listas);
            l->vista = &listaVista;
            l->directoVisto = &directoVisto;
            return l;
        });
        w = ArrancaConArchivo(e);
        // A drawing without rotation or georeference, where an image may go.
        AccesoDocumento::Cabecera(*w->Sesion().Dat).TipoGeorreferencia = 0;
        AccesoDocumento::Cabecera(*w->Sesion().Dat).AnguloGiro[0] = 0;
        w->show();
    }
    std::string Imag() { return w->Sesion().Rutas.PathDatImag; }
    std::string Gen() { return w->Sesion().Rutas.PathDatGen; }
    EstadoVentana Estado() { return w->Hijas().fGraf->Motor().valEstado(); }
    DatINI Cabecera() {
        DatINI d;
        w->Sesion().Dat->DatosCabecera(d);
        return d;
    }
    void Accion(std::int16_t accion, const std::string& lista = "") {
        respuesta.accion = accion;
        respuesta.lista = lista;
        w->Ejecuta("mnuVerIDRef");
    }
    bool Pulsado(int barra, const char* clave) { return w->Boton(barra, clave)->isChecked(); }
};

}  // namespace

// Browse (action 2): the chooser's image in a dotted folder with its ".geo"
// (corners given upper right first), the buttons pressed, the file header;
// Remove (action 1): everything off again.
TEST(IDRefPrincipal, ExaminarYQuitar) {
    EntornoIDRef t;
    t.Accion(0);
    EXPECT_EQ(t.e.avisos->pitidos, 0);
    ImagenGeo(t.Imag() + "ana.lopez/foto.2020.jpg", t.Imag() + "ana.lopez/foto.GEO", "1500,2400\n1000,2000\n");
    t.elegidas = {"ana.lopez/foto.2020.jpg"};
    t.Accion(2);
    EstadoVentana s = t.Estado();
    ASSERT_TRUE(s.IDRefActiva);
    EXPECT_TRUE(s.IDRefCargada);
    EXPECT_EQ(s.IDRefArchivo, "ana.lopez/foto.2020.jpg");
    EXPECT_EQ(std::vector<double>({s.IDRefXMin, s.IDRefYMin, s.IDRefXMax, s.IDRefYMax}),
              std::vector<double>({1000, 2000, 1500, 2400}));
    EXPECT_TRUE(t.Pulsado(tbToolbar4, "ImagenRef"));
    EXPECT_TRUE(t.Pulsado(tbToolBar, "VsI"));
    EXPECT_EQ(t.Cabecera().ImagenIDRef, "ana.lopez/foto.2020.jpg");
    EXPECT_EQ(t.e.avisos->pitidos, 0);
    // The dialog saw the image, no shift, the image's own options.
    t.Accion(0);
    ASSERT_EQ(t.vistas.size(), 3u);
    EXPECT_EQ(t.vistas[2].contexto, 0x1000002);
    EXPECT_EQ(t.vistas[2].imagen, t.Imag() + "ana.lopez/foto.2020.jpg");
    EXPECT_TRUE(t.vistas[2].visible);
    EXPECT_FALSE(t.vistas[2].desplazada);
    EXPECT_EQ(t.vistas[1].imagen, "");
    EXPECT_EQ(t.vistas[1].modo, 0xCC0020);

    t.Accion(1);
    s = t.Estado();
    EXPECT_FALSE(s.IDRefActiva);
    EXPECT_FALSE(t.Pulsado(tbToolbar4, "ImagenRef"));
    EXPECT_FALSE(t.Pulsado(tbToolBar, "VsI"));
    EXPECT_EQ(t.Cabecera().ImagenIDRef, "");
    EXPECT_EQ(t.Cabecera().ModoVisIDRef, 0);
    // The button runs the same command.
    const std::size_t antes = t.vistas.size();
    t.w->Boton(tbToolbar4, "ImagenRef")->trigger();
    EXPECT_EQ(t.vistas.size(), antes + 1);
}

// The ".geo" warnings: missing, one line, equal X; the image stays off.
TEST(IDRefPrincipal, GeoQueFaltaONoSeLee) {
    EntornoIDRef t;
    ImagenGeo(t.Imag() + "sin.jpg");
    ImagenGeo(t.Imag() + "una.jpg", t.Imag() + "una.geo", "1,2\n");
    ImagenGeo(t.Imag() + "igual.jpg", t.Imag() + "igual.geo", "1,2\n1,5\n");
    t.e.avisos->EsperaMensaje("No se encontró el archivo con datos para georreferenciación automática:\n" + t.Imag() +
                              "sin.geo")
        .EsperaMensaje("Se detectó un archivo con datos para georreferenciación\nautomática: " + t.Imag() + "una.geo")
        .EsperaMensaje("Este archivo no se pudo leer correctamente.");
    for (const char* n : {"sin.jpg", "una.jpg", "igual.jpg"}) {
        t.elegidas = {n};
        t.Accion(2);
        EXPECT_FALSE(t.Estado().IDRefActiva) << n;
    }
    EXPECT_TRUE(t.e.avisos->Agotado());
    EXPECT_EQ(t.e.avisos->pitidos, 3);  // each failed browse beeps
}

// The rotation rule: 0.004 and 2π − 0.004 pass, 0.005 asks; No leaves the
// image off without the dialog, Yes cancels the angle.
TEST(IDRefPrincipal, ReglaDelGiro) {
    EntornoIDRef t;
    for (double a : {0.004, 2 * std::numbers::pi - 0.004}) {
        t.w->Sesion().Dat->FijaAnguloGiro(a);
        const std::size_t antes = t.vistas.size();
        t.Accion(0);
        EXPECT_EQ(t.vistas.size(), antes + 1) << a;
    }
    t.w->Sesion().Dat->FijaAnguloGiro(0.005);
    t.e.avisos->EsperaMensaje("Angulo de Giro actual: 0.29 grados.\nNo es posible la imagen digital de referencia "
                              "mientras hay ángulo de giro distinto de 0.\n\n¿Desea anular el ángulo de giro?",
                              vbNo);
    std::size_t antes = t.vistas.size();
    t.Accion(0);
    EXPECT_EQ(t.vistas.size(), antes);
    EXPECT_EQ(t.w->Sesion().Dat->AnguloGiro(), 0.005);
    t.e.avisos->EsperaMensaje("¿Desea anular el ángulo de giro?", vbYes);
    t.Accion(0);
    EXPECT_EQ(t.vistas.size(), antes + 1);
    EXPECT_EQ(t.w->Sesion().Dat->AnguloGiro(), 0);
    EXPECT_TRUE(t.e.avisos->Agotado());
}

// The list the dialog returns is the document's only when it is a file
// under the general data folder by its path's parts.
TEST(IDRefPrincipal, ListaDelDocumentoSoloBajoDatGen) {
    EntornoIDRef t;
    const std::string gen = fs::path(t.Gen()).parent_path().string();
    fs::create_directories(gen + "/sub");
    fs::create_directories(gen + "2");
    ConstruyeLIR(gen + "/sub/l.lir", "construye", "-1 62");
    ConstruyeLIR(gen + "2/otra.lir", "construye", "-1 62");
    t.Accion(0, gen + "2/otra.lir");
    EXPECT_EQ(t.w->Sesion().Dat->ListaImagenesIDRef(), "");
    t.Accion(0, gen + "/sub/l.lir");
    EXPECT_EQ(t.w->Sesion().Dat->ListaImagenesIDRef(), "sub/l.lir");
    t.Accion(0, gen + "/sub/no_existe.lir");
    EXPECT_EQ(t.w->Sesion().Dat->ListaImagenesIDRef(), "sub/l.lir");
    // The next dialog sees it as a full path.
    t.Accion(0);
    EXPECT_EQ(t.vistas.back().lista, gen + "/sub/l.lir");
}

// The default image (action 3): a setting naming a folder beeps; an image
// is set. The list's image (action 34): set, or a beep when none.
TEST(IDRefPrincipal, PorDefectoEImagenDeLista) {
    EntornoIDRef t;
    const std::string foto = ImagenGeo(t.Imag() + "f.jpg", t.Imag() + "f.geo", "1,2\n3,4\n");
    t.e.ajustes.Guarda("Selvatro", "Quimbrel", "IDRef", t.Imag());
    t.Accion(3);
    EXPECT_EQ(t.e.avisos->pitidos, 1);
    t.e.ajustes.Guarda("Selvatro", "Quimbrel", "IDRef", foto);
    t.Accion(3);
    EXPECT_TRUE(t.Estado().IDRefActiva);
    EXPECT_EQ(t.e.avisos->pitidos, 1);

    t.w->Ejecuta("mnuVerIDRef");
    t.listas.imagen = "";
    t.Accion(34, t.Gen() + "l.lir");
    EXPECT_EQ(t.e.avisos->pitidos, 2);
    EXPECT_TRUE(t.directoVisto);
    EXPECT_EQ(t.listaVista, t.Gen() + "l.lir");
    EXPECT_TRUE(t.Estado().IDRefActiva);  // the current image stays
    ImagenGeo(t.Imag() + "g.jpg", t.Imag() + "g.geo", "5,6\n7,8\n");
    t.listas.imagen = "g.jpg";
    t.Accion(34, t.Gen() + "l.lir");
    EXPECT_EQ(t.Estado().IDRefArchivo, "g.jpg");
    EXPECT_EQ(t.e.avisos->pitidos, 2);
    t.Accion(32, t.Gen() + "l.lir");
    EXPECT_FALSE(t.directoVisto);
}

// The image for the current view (action 35), through a list of the script.
TEST(IDRefPrincipal, ImagenDeListaEnZoomActual) {
    EntornoIDRef t;
    double x1, y1, x2, y2;
    t.w->Hijas().fGraf->Motor().LimitesVentana(x1, y1, x2, y2);
    const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    auto geo = [](double a, double b, double c, double d) {
        std::ostringstream s;
        s.precision(17);
        s << a << "," << b << "\n" << c << "," << d << "\n";
        return s.str();
    };
    ImagenGeo(t.Imag() + "lejos.jpg", t.Imag() + "lejos.geo", geo(cx + 100, cy + 100, cx + 110, cy + 110));
    ImagenGeo(t.Imag() + "centro.jpg", t.Imag() + "centro.geo", geo(cx - 5, cy - 5, cx + 5, cy + 5));
    const std::string lista = t.Gen() + "l.lir";
    ConstruyeLIR(lista, "construye", "2 62 lejos.jpg 0 0 1 1 falta.jpg 0 0 1 1 centro.jpg 0 0 1 1");
    t.Accion(35, lista);
    EXPECT_EQ(t.Estado().IDRefArchivo, "centro.jpg");
    EXPECT_TRUE(t.Estado().IDRefActiva);
    EXPECT_EQ(t.e.avisos->pitidos, 0);
    // The list file is not rewritten.
    EXPECT_EQ(VuelcaLIR(lista).at(3), "2\tusado\tcentro.jpg\t0.0\t0.0\t1.0\t1.0");

    struct Caso {
        std::string orden, argumentos, mensaje;
    } casos[] = {
        {"cabecera", "0xD00005E8 -1 62 63 64", " no es Lista de Imágenes Digitales de Referencia"},
        {"construye", "-1 62", " no tiene imágenes"},
        {"construye", "0 62 falta.jpg 0 0 1 1", " no se encontró una imagen válida"},
    };
    for (const Caso& k : casos) {
        ConstruyeLIR(lista, k.orden, k.argumentos);
        t.e.avisos->EsperaMensaje(lista + k.mensaje);
        EXPECT_EQ(ImagenZoomActual(t.w->Sesion(), *t.w, lista), "");
    }
    // Counts beyond the file: nothing, silently.
    ConstruyeLIR(lista, "cabecera", "0xD00005E7 0 62 2147483647 1");
    EXPECT_EQ(ImagenZoomActual(t.w->Sesion(), *t.w, lista), "");
    EXPECT_EQ(ImagenZoomActual(t.w->Sesion(), *t.w, t.Gen() + "no_existe.lir"), "");
    EXPECT_TRUE(t.e.avisos->Agotado());
    const int p = t.e.avisos->pitidos;
    t.Accion(35, t.Gen() + "no_existe.lir");
    EXPECT_EQ(t.e.avisos->pitidos, p + 1);
}

// The list editor from Herramientas: on the document's list; a second call
// while it is up returns at once; the list it ends on becomes the document's.
TEST(IDRefPrincipal, ListasDesdeHerramientas) {
    EntornoIDRef t;
    const std::string lista = t.Gen() + "l.lir";
    ConstruyeLIR(lista, "construye", "-1 62");
    t.listas.lista = lista;
    t.listas.alMostrar = [&] {
        EXPECT_FALSE(t.w->Entrada("mnuHerramientasListasIDRef")->isEnabled());
        std::string i;
        double x = 0, y = 0;
        DialogoListasIDRef(t.w->Sesion(), *t.w, false, "", i, x, y);
    };
    t.w->Ejecuta("mnuHerramientasListasIDRef");
    EXPECT_EQ(t.listasCreadas, 1);
    EXPECT_EQ(t.listaVista, "");
    EXPECT_EQ(t.w->Sesion().Dat->ListaImagenesIDRef(), "l.lir");
    EXPECT_TRUE(t.w->Entrada("mnuHerramientasListasIDRef")->isEnabled());
    t.listas.alMostrar = nullptr;
    t.w->Ejecuta("mnuHerramientasListasIDRef");
    EXPECT_EQ(t.listaVista, lista);
}

// "VsI": toggles; none set: "VsI" up and a beep; an image deleted after it
// was set: the image off, both buttons up, a beep.
TEST(IDRefPrincipal, InterruptorVsI) {
    EntornoIDRef t;
    t.w->Boton(tbToolBar, "VsI")->trigger();
    EXPECT_EQ(t.e.avisos->pitidos, 1);
    EXPECT_FALSE(t.Pulsado(tbToolBar, "VsI"));
    const std::string foto = ImagenGeo(t.Imag() + "f.jpg", t.Imag() + "f.geo", "1,2\n3,4\n");
    t.elegidas = {"f.jpg"};
    t.Accion(2);
    ASSERT_TRUE(t.Estado().IDRefActiva);
    t.w->Boton(tbToolBar, "VsI")->trigger();
    EXPECT_FALSE(t.Estado().IDRefCargada);
    EXPECT_FALSE(t.Pulsado(tbToolBar, "VsI"));
    t.w->Boton(tbToolBar, "VsI")->trigger();
    EXPECT_TRUE(t.Estado().IDRefCargada);
    EXPECT_TRUE(t.Pulsado(tbToolBar, "VsI"));
    fs::remove(foto);
    t.w->Boton(tbToolBar, "VsI")->trigger();
    EXPECT_FALSE(t.Estado().IDRefActiva);
    EXPECT_FALSE(t.Pulsado(tbToolBar, "VsI"));
    EXPECT_FALSE(t.Pulsado(tbToolbar4, "ImagenRef"));
    EXPECT_EQ(t.e.avisos->pitidos, 2);
}

// The displaced ".geo" (action 14): no shift, the message; Yes keeps the
// old one as orto_2.GEO and sets the image again from the new corners; No
// writes only orto_3.GEO.
TEST(IDRefPrincipal, GeoDesplazado) {
    EntornoIDRef t;
    ImagenGeo(t.Imag() + "orto.jpg", t.Imag() + "orto.GEO", "1000,2000\n1500,2400\n");
    t.elegidas = {"orto.jpg"};
    t.Accion(2);
    ASSERT_TRUE(t.Estado().IDRefActiva);
    t.e.avisos->EsperaMensaje("\nNo hay desplazamiento para la Imagen Digital de Referencia.");
    t.Accion(14);
    EstadoVentana s = t.Estado();
    s.IDRefDesplazada = true;
    s.IDRefDX = 0.25;
    s.IDRefDY = -0.5;
    t.w->Hijas().fGraf->Motor().valEstado(s);
    t.e.avisos->EsperaMensaje("XMin : 1000.000 YMin : 2000.000\nXMax : 1500.000 YMax : 2400.000\nXDesp : 0.250 "
                              "YDesp : -0.500\nI.D.Ref.: " + t.Imag() + "orto.jpg",
                              vbYes)
        .EsperaMensaje("Queda una copia del anterior Archivo.geo con nombre:\n" + t.Imag() + "orto_2.GEO");
    t.Accion(14);
    EXPECT_EQ(Leer(t.Imag() + "orto_2.GEO"), "1000,2000\n1500,2400\n");
    EXPECT_EQ(Leer(t.Imag() + "orto.GEO"), "1000.25000,1999.50000\r\n1500.25000,2399.50000\r\n");
    s = t.Estado();
    EXPECT_TRUE(s.IDRefActiva);
    EXPECT_FALSE(s.IDRefDesplazada);
    EXPECT_EQ(s.IDRefXMin, 1000.25);
    s.IDRefDesplazada = true;
    s.IDRefDX = 1;
    s.IDRefDY = 1;
    t.w->Hijas().fGraf->Motor().valEstado(s);
    t.e.avisos->EsperaMensaje("No: sólo se crea el archivo orto_3.GEO", vbNo)
        .EsperaMensaje("Creado el Archivo.geo con desplazamiento y nombre:\n" + t.Imag() + "orto_3.GEO");
    t.Accion(14);
    EXPECT_EQ(Leer(t.Imag() + "orto_3.GEO"), "1001.25000,2000.50000\r\n1501.25000,2400.50000\r\n");
    EXPECT_EQ(Leer(t.Imag() + "orto.GEO"), "1000.25000,1999.50000\r\n1500.25000,2399.50000\r\n");
    EXPECT_TRUE(t.e.avisos->Agotado());
}

// A ".geo" of 1 GB (its first lines read as usual) is no georeference worth
// a copy: nothing is replaced, no numbered file is left, a beep.
TEST(IDRefPrincipal, GeoDesplazadoSinCopiaNoReemplaza) {
    EntornoIDRef t;
    ImagenGeo(t.Imag() + "orto.jpg", t.Imag() + "orto.GEO", "1000,2000\n1500,2400\n");
    fs::resize_file(t.Imag() + "orto.GEO", std::uintmax_t{1} << 30);
    t.elegidas = {"orto.jpg"};
    t.Accion(2);
    EstadoVentana s = t.Estado();
    ASSERT_TRUE(s.IDRefActiva);
    s.IDRefDesplazada = true;
    s.IDRefDX = 1;
    s.IDRefDY = 1;
    t.w->Hijas().fGraf->Motor().valEstado(s);
    t.e.avisos->EsperaMensaje("¿ Desea que el nuevo Archivo.geo", vbYes);
    const int p = t.e.avisos->pitidos;
    t.Accion(14);
    EXPECT_EQ(fs::file_size(t.Imag() + "orto.GEO"), std::uintmax_t{1} << 30);
    EXPECT_FALSE(fs::exists(t.Imag() + "orto_2.GEO"));
    EXPECT_EQ(t.e.avisos->pitidos, p + 1);
    EXPECT_TRUE(t.e.avisos->Agotado());
}

// A file opened with a stored image brings it back, with its shift.
TEST(IDRefPrincipal, AbrirArchivoRestauraLaImagen) {
    EntornoIDRef t;
    ImagenGeo(t.Imag() + "f.jpg", t.Imag() + "f.geo", "1,2\n3,4\n");
    t.w->Sesion().Dat->FijaImagenReferencia(0x8800C6, "f.jpg", 5, 6);
    const std::string ruta = t.w->Sesion().Dat->NombreArchivo();
    ASSERT_TRUE(t.w->GuardarArchivoGrafico(false));
    t.w->CerrarArchivoGrafico();
    t.w->AbrirArchivoGrafico(ruta, false);
    EstadoVentana s = t.Estado();
    EXPECT_TRUE(s.IDRefActiva);
    EXPECT_EQ(s.IDRefArchivo, "f.jpg");
    EXPECT_EQ(s.IDRefModoVis, 0x8800C6);
    EXPECT_TRUE(s.IDRefDesplazada);
    EXPECT_EQ(s.IDRefDX, 5);
    // Missing image: told, off.
    fs::remove(t.Imag() + "f.jpg");
    t.w->CerrarArchivoGrafico();
    t.e.avisos->EsperaMensaje("No se encontró la imagen digital de referencia:\n" + t.Imag() + "f.jpg");
    t.w->AbrirArchivoGrafico(ruta, false);
    EXPECT_FALSE(t.Estado().IDRefActiva);
    EXPECT_TRUE(t.e.avisos->Agotado());
}
