// Ver > "Imagen de Fondo en pantalla..." and its "Plano" button with a
// recording dialog: what it is handed, the values applied only when they
// changed, the zoom-centre factor kept in range and applied at once, and
// the change of image through a save and a question.
#include <gtest/gtest.h>

#include <QAction>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/qt/ImagenQt.h"
#include "raster/DialogosImagenRef.h"
#include "tests/mainwin/ventanas/EntornoPrincipal.h"
#include "tests/support/VentanaRegistrada.h"

namespace fs = std::filesystem;

namespace {

struct Fondo {
    bool cancelado = false;
    std::int16_t accion = 0;
    bool visible = true;
    std::int32_t modo = 0xCC0020, pantalla = 0, bandas = 0;
    double factor = 0;
};

struct DialogoFondoGrabado : DialogoIDFondo {
    Fondo r;
    std::vector<Fondo>* vistos;
    std::vector<std::string>* imagenes;
    void valCopyRight(const std::string&) override {}
    void PonerDatos(std::int32_t, const std::string& imagen, bool visible, std::int32_t modo, std::int32_t pantalla,
                    std::int32_t bandas, double factor) override {
        vistos->push_back({false, 0, visible, modo, pantalla, bandas, factor});
        imagenes->push_back(imagen);
    }
    void Muestra() override {}
    void LeerDatos(bool& cancelado, std::int16_t& accion, bool& visible, std::int32_t& modo, std::int32_t& pantalla,
                   std::int32_t& bandas, double& factor) const override {
        cancelado = r.cancelado, accion = r.accion, visible = r.visible, modo = r.modo, pantalla = r.pantalla,
        bandas = r.bandas, factor = r.factor;
    }
};

// The recording dialog registered for a test: each one made answers
// `respuesta` as it is then, and notes what it was handed.
struct FondoRegistrado {
    Fondo respuesta;
    std::vector<Fondo> vistos;
    std::vector<std::string> imagenes;
    VentanaRegistrada<DialogoIDFondo, QWidget*> dialogo{Ventanas::frmIDFondo, [this](QWidget*) {
                                                            auto d = std::make_unique<DialogoFondoGrabado>();
                                                            d->r = respuesta;
                                                            d->vistos = &vistos;
                                                            d->imagenes = &imagenes;
                                                            return d;
                                                        }};
};

}  // namespace

TEST(FondoPrincipal, ValoresAplicadosYFactor) {
    EntornoPrincipal e;
    FondoRegistrado f;
    Fondo& respuesta = f.respuesta;
    std::vector<Fondo>& vistos = f.vistos;
    std::vector<std::string>& imagenes = f.imagenes;
    {
        auto sin = e.Arranca();
        sin->Ejecuta("mnuVerIDFondo");
        EXPECT_EQ(e.avisos->pitidos, 1);
    }
    auto w = ArrancaConArchivo(e);
    EXPECT_EQ(w->Entrada("mnuVerIDFondo")->text().toStdString(), "Ima&gen de Fondo en pantalla...");
    // Read-only: the message only.
    w->Sesion().ModoSoloConsulta = true;
    e.avisos->EsperaMensaje("Modo Sólo Consulta: Función no disponible.");
    w->Ejecuta("mnuVerIDFondo");
    EXPECT_TRUE(vistos.empty());
    w->Sesion().ModoSoloConsulta = false;

    ColaGrafica cola;
    cola.Escucha(w->Hijas().fGraf);
    w->Sesion().FactorEscala = 3;
    const std::int32_t fondo = w->Sesion().Dat->ColorFondo();
    respuesta = {false, 0, false, 0x8800C6, 0x123456, 0x00FF00, 50};
    w->Boton(4, "Plano")->trigger();
    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_EQ(imagenes[0], "");  // no background image: defaults
    EXPECT_TRUE(vistos[0].visible);
    EXPECT_EQ(vistos[0].modo, 0xCC0020);
    EXPECT_EQ(vistos[0].pantalla, fondo);
    EXPECT_EQ(vistos[0].factor, 3);
    MotorZorvi& g = w->Hijas().fGraf->Motor();
    EXPECT_EQ(g.valModoVisFondo(), 0x8800C6);
    EXPECT_FALSE(g.valDibujarFondo());
    EXPECT_EQ(w->Sesion().Dat->ColorFondo(), 0x123456);
    EXPECT_EQ(g.valColorFondo(), 0x123456);
    EXPECT_EQ(g.valEstado().ColorElastica, 0x00FF00);
    // A factor out of 0.1..10 is 12, and the centre zoom runs with it.
    EXPECT_EQ(w->Sesion().FactorEscala, 12.0);
    ASSERT_FALSE(cola.comandos.empty());
    EXPECT_EQ(cola.codigos.back(), NumeroComando(CodigoComando::ZoomCentro));
    EXPECT_EQ(cola.comandos.back().X, 12);
    EXPECT_FALSE(g.valNoDibujar());

    // The same factor again: no zoom; a cancel changes nothing.
    cola.Limpia();
    respuesta.factor = 12;
    w->Ejecuta("mnuVerIDFondo");
    EXPECT_EQ(std::count(cola.codigos.begin(), cola.codigos.end(), NumeroComando(CodigoComando::ZoomCentro)), 0);
    respuesta = {true, 0, true, 0xCC0020, 1, 1, 1};
    w->Ejecuta("mnuVerIDFondo");
    EXPECT_EQ(w->Sesion().Dat->ColorFondo(), 0x123456);
    EXPECT_EQ(w->Sesion().FactorEscala, 12.0);
    EXPECT_TRUE(e.avisos->Agotado());
}

// Change (action 2): the file is saved first; declining the question keeps
// it open. Remove (action 1): its instruction first.
TEST(FondoPrincipal, CambiarImagenGuardaYPregunta) {
    EntornoPrincipal e;
    FondoRegistrado f;
    Fondo& respuesta = f.respuesta;
    respuesta = {false, 2, true, 0xCC0020, 0, 0, 1};
    auto w = ArrancaConArchivo(e);
    const std::string ruta = w->Sesion().Dat->NombreArchivo();
    w->Sesion().FactorEscala = 1;
    respuesta.pantalla = w->Sesion().Dat->ColorFondo();
    w->Sesion().Dat->MarcaModificado();
    e.avisos->EsperaMensaje("¿Desea cambiar la imagen de Fondo en pantalla?", vbNo);
    w->Ejecuta("mnuVerIDFondo");
    EXPECT_TRUE(w->Sesion().HayArchivo());
    EXPECT_FALSE(w->Sesion().Dat->Modificado());
    EXPECT_EQ(w->Sesion().Dat->NombreArchivo(), ruta);
    respuesta.accion = 1;
    e.avisos->EsperaMensaje("Para quitar la imagen de Fondo debe contestar SI")
        .EsperaMensaje("¿Desea cambiar la imagen de Fondo en pantalla?", vbNo);
    w->Ejecuta("mnuVerIDFondo");
    EXPECT_TRUE(e.avisos->Agotado());
    EXPECT_TRUE(w->Sesion().HayArchivo());
}

// Cambiar Imagen with an image from another folder: the reason is said once,
// naming the image folder, and the file opens again with the image it had.
TEST(FondoPrincipal, ImagenDeOtraCarpetaSeDiceYQuedaLaActual) {
    EntornoPrincipal e;
    struct ConImagenes {
        CargadorImagenesQt cargador;
        ConImagenes() { InstalaCargadorImagenes(&cargador); }
        ~ConImagenes() { InstalaCargadorImagenes(nullptr); }
    } imagenes_qt;
    FondoRegistrado f;
    Fondo& respuesta = f.respuesta;
    respuesta = {false, 2, true, 0xCC0020, 0, 0, 1};
    auto w = ArrancaConArchivo(e);
    w->Sesion().FactorEscala = 1;
    respuesta.pantalla = w->Sesion().Dat->ColorFondo();
    const std::string imag = w->Sesion().Rutas.PathDatImag;
    fs::copy_file(DatosPrueba("papel/mitades.jpg"), imag + "hoja.jpg");
    std::ofstream(imag + "hoja.geo") << "1000,2000\r\n1100,2100\r\n";
    CarpetaPrueba fuera;
    fs::copy_file(DatosPrueba("papel/mitades.jpg"), fuera / "otra.jpg");
    std::ofstream(fuera / "otra.geo") << "5000,6000\r\n5100,6100\r\n";
    // The image of the folder, placed from its georeference.
    e.avisos->EsperaMensaje("¿Desea cambiar la imagen de Fondo en pantalla?", vbYes)
        .EsperaAbrir(imag + "hoja.jpg")
        .EsperaMensaje("¿Desea utilizarlo?", vbYes)
        .EsperaEntrada("Escala de referencia", "1000");
    w->Ejecuta("mnuVerIDFondo");
    ASSERT_TRUE(e.avisos->Agotado());
    ASSERT_TRUE(w->Sesion().HayArchivo());
    ASSERT_EQ(w->Sesion().Dat->BloqueoGeorreferencia(), 1);
    ASSERT_EQ(w->Sesion().Dat->ImagenFondo(), "hoja.jpg");
    DatINI antes;
    w->Sesion().Dat->DatosCabecera(antes);
    // One from another folder.
    respuesta.pantalla = w->Sesion().Dat->ColorFondo();
    e.avisos->EsperaMensaje("¿Desea cambiar la imagen de Fondo en pantalla?", vbYes)
        .EsperaAbrir(fuera / "otra.jpg")
        .EsperaMensaje("El Dato de Instalación Subdirectorio para Archivos de Imágenes\nes: " + imag +
                       "\nEl archivo buscado tiene que estar detrás de ese subdirectorio.");
    w->Ejecuta("mnuVerIDFondo");
    EXPECT_TRUE(e.avisos->Agotado());
    EXPECT_EQ(std::count_if(e.avisos->mostrados.begin(), e.avisos->mostrados.end(),
                            [](const std::string& m) { return m.find("tiene que estar detrás") != std::string::npos; }),
              1);
    ASSERT_TRUE(w->Sesion().HayArchivo());
    EXPECT_EQ(w->Sesion().Dat->BloqueoGeorreferencia(), 1);
    EXPECT_EQ(w->Sesion().Dat->ImagenFondo(), "hoja.jpg");
    DatINI despues;
    w->Sesion().Dat->DatosCabecera(despues);
    EXPECT_EQ(despues.NumPuntosImagen, 4);
    EXPECT_EQ(despues.GeoAutomatica, 1);
    EXPECT_EQ(despues.PuntosX, antes.PuntosX);
    EXPECT_EQ(despues.PuntosY, antes.PuntosY);
    EXPECT_DOUBLE_EQ(despues.EscalaAjusteImagen, 1000);
}
