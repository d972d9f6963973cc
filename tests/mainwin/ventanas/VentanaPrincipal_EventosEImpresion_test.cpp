// Through the real window: the graphic window's events the main window
// answers, the element image window, and Archivo > Imprimir.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QImage>
#include <QMdiArea>
#include <QMouseEvent>
#include <QTest>
#include <QMenu>
#include <QToolBar>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QLabel>
#include <algorithm>
#include <QProcess>
#include <QRegularExpression>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "core/base/defGeneral.h"
#include "mainwin/BarraEstado.h"
#include "codes/ventanas/frmCodNuevo.h"
#include "plot/DialogoTrazado.h"
#include "platform/qt/ImagenQt.h"
#include "platform/qt/ImpresoraQt.h"
#include "plot/ventanas/RegistroTrazado.h"
#include "plot/ventanas/frmDatPlot.h"
#include "raster/ventanas/frmImag.h"
#include "tests/mainwin/ventanas/EntornoPrincipal.h"
#include "tests/sketch/RaizCroquis.h"
#include "tests/support/VentanaRegistrada.h"

namespace fs = std::filesystem;

namespace {

// The image window as the raster windows will give it: it loads through the
// installed picture loader and counts what it is asked.
class VentanaImagenGrabadora : public VentanaImagen {
public:
    void valCopyRight(const std::string& t) override { copyRight = t; }
    void valGm(clMath* g) override { gm = g; }
    void valclP(clPlot* p) override { pluma = p; }
    void valOyente(OyenteImagen* o) override { oyente = o; }
    std::string valImagen() const override { return imagen_; }
    void valColorFondo(std::int32_t c) override { color = c; }
    bool CargarImagen(const std::string& ruta) override {
        ++cargas;
        if (!cargadorImagenes().Carga(ruta)) return false;
        imagen_ = ruta;
        show();
        return true;
    }
    void Imprimir() override { ++impresiones; }
    int cargas = 0, impresiones = 0;
    std::int32_t color = 0;
    std::string copyRight;
    clMath* gm = nullptr;
    clPlot* pluma = nullptr;
    OyenteImagen* oyente = nullptr;

private:
    std::string imagen_;
};

// The plot dialog as the plot folder will give it: it hands what it receives
// to the test.
struct TrazadoGuion : DialogoTrazado {
    std::function<void(clDat*, clPlot*)> alMostrar;
    void Muestra(clDat* documento, clPlot* plot) override { alMostrar(documento, plot); }
};

std::unique_ptr<DialogoTrazado> NuevoTrazado(std::function<void(clDat*, clPlot*)> alMostrar) {
    auto t = std::make_unique<TrazadoGuion>();
    t->alMostrar = std::move(alMostrar);
    return t;
}

struct ConImagenes {
    CargadorImagenesQt cargador;
    ConImagenes() { InstalaCargadorImagenes(&cargador); }
    ~ConImagenes() { InstalaCargadorImagenes(nullptr); }
};

std::string CreaImagen(const std::string& ruta, const char* formato) {
    fs::create_directories(fs::path(ruta).parent_path());
    QImage i(8, 6, QImage::Format_RGB32);
    i.fill(Qt::red);
    i.save(QString::fromStdString(ruta), formato);
    return ruta;
}

VentanaImagenGrabadora* Grabadora(frmVondMain& w) {
    return dynamic_cast<VentanaImagenGrabadora*>(w.Hijas().fImag.data());
}

}  // namespace

TEST(EventosGrafica, EstadoTextoYValoresAnteriores) {
    EntornoPrincipal e;
    auto w = ArrancaConArchivo(e);
    ASSERT_TRUE(w->Hijas().fGraf);
    OyenteZorvi& o = w->Hijas().fGraf->Motor().Oyente();
    o.EBarMensaje("  Tomando puntos ");
    std::string txt;
    o.EBarMensajeActual(txt);
    EXPECT_EQ(txt, "  Tomando puntos");  // as shown, with its two blanks
    w->TextVisible(false);
    bool cargado = true;
    o.TextEstaCargado(cargado);
    EXPECT_FALSE(cargado);
    o.TextNuevo("uno");
    o.TextEstaCargado(cargado);
    EXPECT_TRUE(cargado);
    o.ActualizaValAnt(77);
    EXPECT_EQ(w->Sesion().ValAnt.Parcela, 77);
    // The kind is shown for a line code in draw mode.
    w->Sesion().ModoVisualizacion = false;
    w->Hijas().fGraf->Motor().valModoVisualizar(false);
    EstadoVentana s = w->Hijas().fGraf->Motor().valEstado();
    s.TipoActual = 201;
    w->Hijas().fGraf->Motor().valEstado(s);
    o.PonerModoGrafico(2);
    EXPECT_TRUE(w->Boton(2, "Rectangulo3Pts")->isChecked());

    // The previous values after a reference calculation.
    struct Caso {
        std::int32_t manzana;
        const char* plano;
        bool diseminado;
        const char* refcat;
        std::int16_t estilo;
        std::int16_t cuadricula;  // a disseminated calculation's block is the grid square
        std::int32_t manzanaAnt;
        const char* refcatAnt;
        std::int16_t estiloMUC;
    } casos[] = {
        {12, " H1 ", true, "", 0, 12, 0, "00000000000000", 44},
        {100, "H2", true, "", 0, 12, 0, "00000000000000", 44},   // out of range: kept
        {-1, "H3", true, "", 0, 12, 0, "00000000000000", 44},
        {-5, "H4", false, "1234567890123", 22, 12, -5, "00000000000000", 44},  // 13 characters
        {7, "H5", false, "12345678901234", 0, 12, 7, "00000000000000", 44},     // not a MUC style
        {8, "H6", false, "28079A00700123", 33, 12, 8, "28079A00700123", 33},
    };
    w->Sesion().ModoVisualizacion = false;
    for (const Caso& c : casos) {
        o.NuevoCalculoRefCat(c.manzana, c.plano, c.diseminado, c.refcat, c.estilo);
        EXPECT_EQ(w->Sesion().ValAnt.Cuadricula, c.cuadricula) << c.plano;
        EXPECT_EQ(w->Sesion().ValAnt.Manzana, c.manzanaAnt) << c.plano;
        EXPECT_EQ(w->Sesion().ValAnt.Plano, defGeneral::QuitaBlancos(c.plano));
        EXPECT_EQ(w->Sesion().ValAnt.RefCat, c.refcatAnt) << c.plano;
        EXPECT_EQ(w->Sesion().EstiloMUC, c.estiloMUC) << c.plano;
    }
    // In view mode nothing changes.
    w->Sesion().ModoVisualizacion = true;
    o.NuevoCalculoRefCat(50, "H9", false, "", 0);
    EXPECT_EQ(w->Sesion().ValAnt.Manzana, 8);
    EXPECT_EQ(w->Sesion().ValAnt.Plano, "H6");
}

TEST(EventosGrafica, CodigoOrtoYFinal) {
    EntornoPrincipal e;
    auto w = ArrancaConArchivo(e);
    OyenteZorvi& o = w->Hijas().fGraf->Motor().Oyente();
    w->CargarCodigoActual();
    o.SituarCodigo("CN");
    EXPECT_EQ(w->Sesion().CodigoActual, "CN");
    EXPECT_EQ(w->Controles().cboCodigo->currentText().toStdString(), "CN");
    EXPECT_EQ(w->Sesion().GuardaCodigo, 0);
    o.CambiarDbCodigo("281");
    EXPECT_EQ(w->Sesion().CodigoActual, "281");

    // The orthogonal mode follows only a different request on a line code.
    int orto = 0;
    w->Comandos.AccionClave("Orto") = [&] { ++orto; };
    EstadoVentana s = w->Hijas().fGraf->Motor().valEstado();
    s.TipoActual = 101;
    s.ModoOrto = false;
    w->Hijas().fGraf->Motor().valEstado(s);
    o.PonerModoOrto(true);
    EXPECT_EQ(orto, 0);
    s.TipoActual = 201;
    w->Hijas().fGraf->Motor().valEstado(s);
    o.PonerModoOrto(false);
    EXPECT_EQ(orto, 0);
    o.PonerModoOrto(true);
    EXPECT_EQ(orto, 1);

    // The window closes by itself: the reference goes, the document stays.
    w->Hijas().fGraf->Motor().valPermanecer(false);
    w->Hijas().fGraf->parentWidget()->close();
    EXPECT_FALSE(w->Hijas().fGraf);
    EXPECT_TRUE(w->Sesion().Dat->Inicializado());
}

TEST(ImagenElemento, NombresDelArchivoYVentana) {
    EntornoPrincipal e;
    ConImagenes img;
    auto w = ArrancaConArchivo(e);
    const std::string carpeta = w->Sesion().Rutas.PathDatImag;
    const std::string foto = CreaImagen(carpeta + "fotos.2020/foto.jpg", "JPG");
    const std::string otra = CreaImagen(carpeta + "otra.bmp", "BMP");
    const std::string fuera = CreaImagen(e.dir / "fuera.jpg", "JPG");
    int creadas = 0;
    VentanaRegistrada imagen(Ventanas::frmImag, [&] {
        ++creadas;
        return std::make_unique<VentanaImagenGrabadora>();
    });
    OyenteZorvi& o = w->Hijas().fGraf->Motor().Oyente();
    // Without a picture nothing happens, not even the status text.
    w->EBarMensaje("antes");
    w->MostrarImagen(false);
    EXPECT_EQ(w->EBarMensajeActual(), "antes");
    EXPECT_EQ(creadas, 0);

    o.NuevaImagen(" fotos.2020/foto.jpg ");
    EXPECT_TRUE(w->Sesion().HayImagen);
    EXPECT_EQ(w->Sesion().ImagenActual, foto);
    EXPECT_TRUE(w->Entrada("mnuVerImagen")->isEnabled());
    EXPECT_FALSE(w->Hijas().fImag);  // not shown yet
    w->MostrarImagen(false);
    ASSERT_TRUE(Grabadora(*w));
    EXPECT_EQ(Grabadora(*w)->cargas, 1);
    EXPECT_EQ(Grabadora(*w)->color, 12632256);
    EXPECT_EQ(Grabadora(*w)->copyRight, w->Sesion().TextoFamilia);
    EXPECT_EQ(Grabadora(*w)->gm, w->Sesion().Gm.get());
    EXPECT_EQ(Grabadora(*w)->pluma, w->Sesion().clP.get());
    EXPECT_EQ(Grabadora(*w)->oyente, static_cast<OyenteImagen*>(&w->Oyente()));
    EXPECT_TRUE(w->Entrada("mnuVerImagen")->isChecked());
    // Asked again: only brought forward.
    w->MostrarImagen(false);
    EXPECT_EQ(Grabadora(*w)->cargas, 1);
    // The same picture again does not reload; another one does.
    o.NuevaImagen("fotos.2020/foto.jpg");
    ASSERT_TRUE(Grabadora(*w));
    EXPECT_EQ(Grabadora(*w)->cargas, 1);
    o.NuevaImagen("otra.bmp");
    ASSERT_TRUE(Grabadora(*w));
    EXPECT_EQ(Grabadora(*w)->cargas, 2);
    EXPECT_EQ(Grabadora(*w)->valImagen(), otra);
    EXPECT_EQ(creadas, 1);
    // Closed by the user: Ver > Imagen unchecked but enabled, to show it again.
    delete w->Hijas().fImag->parentWidget();
    EXPECT_FALSE(w->Hijas().fImag);
    EXPECT_FALSE(w->Entrada("mnuVerImagen")->isChecked());
    EXPECT_TRUE(w->Entrada("mnuVerImagen")->isEnabled());
    w->MostrarImagen(false);
    ASSERT_TRUE(Grabadora(*w));
    EXPECT_EQ(creadas, 2);

    // Names from outside the image folder are refused and the picture forgotten.
    for (const std::string& n : {std::string("../fuera.jpg"), fuera, std::string(""), std::string("no hay.jpg"),
                                 std::string("fotos.2020/../../fuera.jpg")}) {
        o.NuevaImagen("otra.bmp");
        o.NuevaImagen(n);
        EXPECT_FALSE(w->Sesion().HayImagen) << n;
        EXPECT_FALSE(w->Hijas().fImag) << n;
        EXPECT_FALSE(w->Entrada("mnuVerImagen")->isEnabled()) << n;
        EXPECT_FALSE(w->Entrada("mnuVerImagen")->isChecked()) << n;
    }
    o.NuevaImagen("otra.bmp");
    o.CancelaConsultaImagen();
    EXPECT_FALSE(w->Sesion().HayImagen);
    // The text window's image button shows the last image element's picture.
    w->TextNuevo("informe");
    w->Hijas().frmTexto->cmdImagen->click();  // no picture: nothing
    EXPECT_FALSE(w->Hijas().fImag);
    o.NuevaImagen("otra.bmp");
    EXPECT_TRUE(w->Hijas().frmTexto->valImagenEnabled());
    w->Hijas().frmTexto->cmdImagen->click();
    ASSERT_TRUE(Grabadora(*w));
    EXPECT_EQ(Grabadora(*w)->valImagen(), otra);
}

// Ver > Imagen shows the element image (the window made and loaded when
// needed) and hides it again, still loaded.
TEST(ImagenElemento, VerImagenMuestraYOculta) {
    EntornoPrincipal e;
    ConImagenes img;
    auto w = ArrancaConArchivo(e);
    const std::string foto = CreaImagen(w->Sesion().Rutas.PathDatImag + "foto.jpg", "JPG");
    int creadas = 0;
    VentanaRegistrada imagen(Ventanas::frmImag, [&] {
        ++creadas;
        return std::make_unique<VentanaImagenGrabadora>();
    });
    w->Hijas().fGraf->Motor().Oyente().NuevaImagen("foto.jpg");
    QAction* ver = w->Entrada("mnuVerImagen");
    ASSERT_TRUE(ver->isEnabled());
    ver->trigger();
    ASSERT_TRUE(Grabadora(*w));
    EXPECT_EQ(Grabadora(*w)->valImagen(), foto);
    EXPECT_TRUE(w->Hijas().fImag->isVisible());
    EXPECT_TRUE(ver->isChecked());
    ver->trigger();
    ASSERT_TRUE(Grabadora(*w));  // hidden, not closed
    EXPECT_FALSE(w->Hijas().fImag->isVisible());
    EXPECT_FALSE(ver->isChecked());
    ver->trigger();
    EXPECT_TRUE(w->Hijas().fImag->isVisible());
    EXPECT_TRUE(ver->isChecked());
    EXPECT_EQ(Grabadora(*w)->cargas, 1);
    EXPECT_EQ(creadas, 1);
    EXPECT_EQ(e.avisos->pitidos, 0);
}

TEST(ImagenElemento, ImagenesDanadasSeOlvidan) {
    EntornoPrincipal e;
    ConImagenes img;
    auto w = ArrancaConArchivo(e);
    const std::string carpeta = w->Sesion().Rutas.PathDatImag;
    const std::string buena = CreaImagen(carpeta + "buena.jpg", "JPG");
    std::vector<std::uint8_t> bytes;
    LeeArchivoCompleto(buena, bytes, Archivos::SinLimite);
    const std::string truncada = carpeta + "truncada.jpg";
    std::ofstream(truncada, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 20);
    const std::string vacia = carpeta + "vacia.bmp";
    std::ofstream(vacia).close();
    std::optional<VentanaRegistrada<VentanaImagen>> imagen;
    imagen.emplace(Ventanas::frmImag, [] { return std::make_unique<VentanaImagenGrabadora>(); });
    for (const std::string& r : {truncada, vacia}) {
        w->FijarImagen(r);
        e.avisos->EsperaMensaje("No se pudo cargar la imagen " + r);
        w->MostrarImagen(false);
        EXPECT_FALSE(w->Sesion().HayImagen) << r;
        EXPECT_TRUE(w->Sesion().ImagenActual.empty()) << r;
        EXPECT_FALSE(w->Hijas().fImag) << r;
        EXPECT_FALSE(w->Entrada("mnuVerImagen")->isEnabled()) << r;
    }
    // No image window can be made (none registered, or its maker gives
    // none): the same message.
    for (bool registrada : {false, true}) {
        imagen.reset();
        // None registered, whatever an earlier test of this run left there.
        if (registrada)
            imagen.emplace(Ventanas::frmImag, [] { return std::unique_ptr<VentanaImagen>(); });
        else
            imagen.emplace(Ventanas::frmImag, Ventanas::Fabrica<VentanaImagen>{});
        w->FijarImagen(buena);
        e.avisos->EsperaMensaje("No se pudo cargar la imagen " + buena);
        w->MostrarImagen(true);
        EXPECT_FALSE(w->Sesion().HayImagen) << registrada;
        EXPECT_FALSE(w->Hijas().fImag) << registrada;
    }
    EXPECT_TRUE(e.avisos->Agotado());
}

TEST(ImagenElemento, DialogoDentroDeLaCarpeta) {
    EntornoPrincipal e;
    auto w = e.Arranca();
    const std::string carpeta = w->Sesion().Rutas.PathDatImag;
    const std::string dentro = CreaImagen(carpeta + "vuelo.2019/foto.jpg", "JPG");
    const std::string fuera = CreaImagen(e.dir / "fuera.bmp", "BMP");
    const std::string texto = carpeta + "nota.txt";
    std::ofstream(texto) << "x";
    const std::string falta = carpeta + "falta.jpg";
    std::ofstream(falta) << "x";
    e.avisos->EsperaAbrir(fuera)
        .EsperaMensaje("El archivo buscado tiene que estar detrás de ese subdirectorio.", vbRetry)
        .EsperaAbrir(texto)
        .EsperaMensaje("Extensión del nombre de archivo no válida", vbRetry)
        .EsperaAbrir(falta)
        .Despues([&] { fs::remove(falta); })  // gone once chosen
        .EsperaMensaje("falta.jpg  NO Existe.\r\nDebe seleccionar un archivo existente.", vbRetry)
        .EsperaAbrir(dentro);
    std::string ruta;
    bool cancelado = true;
    w->DialogoAbrirImagen(ruta, cancelado);
    EXPECT_FALSE(cancelado);
    EXPECT_EQ(ruta, dentro);
    EXPECT_EQ(e.avisos->mostrados.front(), "Abrir archivo de imagen|<abrir>");
    // The folder message has no title of its own.
    EXPECT_EQ(e.avisos->mostrados.at(1).substr(0, 1), "|");
    e.avisos->EsperaAbrir("");
    w->DialogoAbrirImagen(ruta, cancelado);
    EXPECT_TRUE(cancelado);
    EXPECT_TRUE(e.avisos->Agotado());
}

TEST(Imprimir, CadenaDePreguntasYTrazado) {
    EntornoPrincipal e;
    auto w = ArrancaConArchivo(e);
    int trazados = 0;
    clDat* recibido = reinterpret_cast<clDat*>(1);
    VentanaRegistrada trazado(Ventanas::frmDatPlot, [&](QWidget* dueño) {
        EXPECT_EQ(dueño, w.get());
        return NuevoTrazado([&](clDat* d, clPlot* p) {
            ++trazados;
            recibido = d;
            EXPECT_TRUE(p);
            if (w->Hijas().fGraf) {
                EXPECT_TRUE(w->Hijas().fGraf->Motor().valNoDibujar());  // no redraw while plotting
            }
            if (d) d->FijaModoVisualizacion(512);
        });
    });
    w->Sesion().Dat->FijaModoVisualizacion(256);
    // The text window active: Cancel prints nothing, No goes to the plot.
    w->TextNuevo("Una línea del informe");
    w->Controles().mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->Hijas().frmTexto->parentWidget()));
    e.avisos->EsperaMensaje("¿Desea imprimir el contenido de la ventana de texto?\r\n Si: Ventana de texto.\r\n"
                            " No: Trazado normal del archivo gráfico.",
                            vbCancel);
    w->Entrada("mnuArchivoPrint")->trigger();
    EXPECT_EQ(trazados, 0);
    e.avisos->EsperaMensaje("ventana de texto", vbYes);
    w->Ejecuta("mnuArchivoPrint");
    EXPECT_EQ(e.impresora.documentosEnviados, 1);
    EXPECT_EQ(trazados, 0);
    e.avisos->EsperaMensaje("ventana de texto", vbNo);
    w->Sesion().ModoVisualizacion = false;
    w->Ejecuta("mnuArchivoPrint");
    EXPECT_EQ(trazados, 1);
    EXPECT_EQ(recibido, w->Sesion().Dat.get());
    EXPECT_EQ(w->Sesion().Dat->ModoVisualizacion(), 256);  // put back after the plot
    EXPECT_TRUE(w->Boton(0, "D2S1")->isChecked());
    EXPECT_TRUE(w->Sesion().ModoVisualizacion);             // the plot leaves the view mode
    EXPECT_FALSE(w->Hijas().fGraf->Motor().valNoDibujar());

    // The graphic window active: its screen sheet, or the plot.
    w->Controles().mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->Hijas().fGraf->parentWidget()));
    e.avisos->EsperaMensaje("¿Desea imprimir la ficha de pantalla actual?", vbNo);
    w->Ejecuta("mnuArchivoPrint");
    EXPECT_EQ(trazados, 2);
    // The screen sheet asks its scale and goes to the printer.
    e.avisos->EsperaMensaje("ficha de pantalla", vbYes).EsperaEntrada("¿ Escala de dibujo ?", "1000");
    const int enviados = e.impresora.documentosEnviados;
    w->Ejecuta("mnuArchivoPrint");
    EXPECT_EQ(trazados, 2);
    EXPECT_EQ(e.impresora.documentosEnviados, enviados + 1);
    EXPECT_EQ(w->Sesion().Dat->ModoVisualizacion(), 256);

    // The sketch window active: the CU-1 sheet of the floor shown, or the plot.
    croquis_prueba::RaizCroquis r;
    std::filesystem::copy_file(std::string(QUIMBREL_BIN) + "/SemiCodCU1.slv", e.dir / "programa/SemiCodCU1.slv");
    const std::string carpeta = r.Municipio(28, 79, "A", 15, "MADRID");
    std::filesystem::create_directories(carpeta + "/Fotos");
    r.PlantaDibujada(carpeta, "28079A00100200", "01", 15, 1000, 2000, 1080, 2060);
    w->Sesion().Rutas.PathDatCrq = r.raiz;
    w->Sesion().Dat->FijaCarpetaCroquis(28, 79, "A", 15, "MADRID", "MADRID");
    w->VisualizarCroquis("28079A00100200", "01");
    ASSERT_TRUE(w->Hijas().fCU1);
    w->Controles().mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->Hijas().fCU1->parentWidget()));
    e.impresora.ancho = 210, e.impresora.alto = 297;
    const int hojas = e.impresora.documentosEnviados;
    e.avisos->EsperaMensaje("¿ Desea imprimir el croquis actual 28079A00100200.01 ?\r\n Si: Croquis actual.\r\n"
                            " No: Trazado normal del archivo gráfico.",
                            vbCancel);
    w->Ejecuta("mnuArchivoPrint");
    EXPECT_EQ(trazados, 2);
    EXPECT_EQ(e.impresora.documentosEnviados, hojas);
    e.avisos->EsperaMensaje("croquis actual", vbNo);
    w->Ejecuta("mnuArchivoPrint");
    EXPECT_EQ(trazados, 3);
    w->Controles().mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->Hijas().fCU1->parentWidget()));
    w->EBarMensaje("Antes de imprimir");
    e.avisos->EsperaMensaje("croquis actual", vbYes);
    w->Ejecuta("mnuArchivoPrint");
    EXPECT_EQ(trazados, 3);
    EXPECT_EQ(e.impresora.documentosEnviados, hojas + 1);
    EXPECT_EQ(w->EBarMensajeActual(), "Antes de imprimir") << "the status text given back";
    // Sent to a file: the status bar names it instead.
    e.impresora.archivo = (e.dir / "croquis.pdf");
    e.avisos->EsperaMensaje("croquis actual", vbYes);
    w->Ejecuta("mnuArchivoPrint");
    EXPECT_EQ(w->EBarMensajeActual(), "Impreso en el archivo " + (e.dir / "croquis.pdf"));
    e.impresora.archivo.clear();

    // No file open: the plot dialog without a document.
    w->Ejecuta("mnuArchivoCerrar");
    w->Ejecuta("mnuArchivoPrint");
    EXPECT_EQ(trazados, 4);
    EXPECT_EQ(recibido, nullptr);
    EXPECT_TRUE(e.avisos->Agotado());
}

TEST(Imprimir, ElTrazadoEnArchivoDejaSuNombreEnLaBarra) {
    EntornoPrincipal e;
    auto w = ArrancaConArchivo(e);
    bool envia = true;
    VentanaRegistrada trazado(Ventanas::frmDatPlot, [&](QWidget*) {
        return NuevoTrazado([&](clDat*, clPlot*) {
            if (!envia) return;
            e.impresora.enCurso = true;
            e.impresora.FinDocumento();
        });
    });
    e.impresora.archivo = (e.dir / "plano.pdf");
    w->Controles().mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->Hijas().fGraf->parentWidget()));
    e.avisos->EsperaMensaje("ficha de pantalla", vbNo);
    w->Ejecuta("mnuArchivoPrint");
    EXPECT_EQ(w->EBarMensajeActual(), "Impreso en el archivo " + (e.dir / "plano.pdf"));
    // A plot given up writes nothing: the default text again.
    envia = false;
    e.avisos->EsperaMensaje("ficha de pantalla", vbNo);
    w->Ejecuta("mnuArchivoPrint");
    EXPECT_NE(w->EBarMensajeActual().rfind("Impreso en el archivo", 0), 0u);
    EXPECT_TRUE(e.avisos->Agotado());
}

TEST(Imprimir, ConElDialogoDeTrazado) {
    EntornoPrincipal e;
    auto w = ArrancaConArchivo(e);
    VentanaRegistrada trazado(Ventanas::frmDatPlot, CreaDialogoTrazado);
    w->Sesion().Dat->FijaModoVisualizacion(256);
    w->Controles().mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->Hijas().fGraf->parentWidget()));
    // The dialog on the open document with the main window's pen; its
    // selection options change the display mode, which comes back after.
    int vistos = 0;
    AlAbrirse([&](QWidget* v) {
        auto* d = dynamic_cast<frmDatPlot*>(v);
        ASSERT_TRUE(d);
        ++vistos;
        EXPECT_EQ(d->windowTitle(), "Imprimir");
        EXPECT_EQ(d->DatTrazar(), w->Sesion().Dat.get());
        EXPECT_EQ(d->parentWidget(), w.get());
        EXPECT_TRUE(d->optSelActivos->isChecked());
        EXPECT_EQ(w->Sesion().Dat->ModoVisualizacion(), 8192);
        EXPECT_EQ(d->lblCopyRight->text(), "Selvatro");
        d->cmdCancelar->click();
    });
    e.avisos->EsperaMensaje("ficha de pantalla", vbNo).EsperaMensaje("¿ Realmente desea cerrar Imprimir ?", vbYes);
    w->Ejecuta("mnuArchivoPrint");
    EXPECT_EQ(vistos, 1);
    EXPECT_EQ(w->Sesion().Dat->ModoVisualizacion(), 256);

    // No file open: the dialog asks for a file on disk at once; given up,
    // it closes without asking.
    w->Ejecuta("mnuArchivoCerrar");
    e.avisos->EsperaAbrir("");
    w->Ejecuta("mnuArchivoPrint");
    EXPECT_EQ(e.avisos->ultimoAbrir.titulo, "ABRIR Archivo Gráfico Selvatro");
    EXPECT_TRUE(e.avisos->Agotado());
}

TEST(Imprimir, ImagenActivaYConfiguracion) {
    EntornoPrincipal e;
    ConImagenes img;
    auto w = ArrancaConArchivo(e);
    VentanaRegistrada imagen(Ventanas::frmImag, [] { return std::make_unique<VentanaImagenGrabadora>(); });
    w->FijarImagen(CreaImagen(w->Sesion().Rutas.PathDatImag + "a.jpg", "JPG"));
    w->MostrarImagen(true);
    ASSERT_TRUE(Grabadora(*w));
    int trazados = 0;
    VentanaRegistrada trazado(Ventanas::frmDatPlot,
                              [&](QWidget*) { return NuevoTrazado([&](clDat*, clPlot*) { ++trazados; }); });
    w->Controles().mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->Hijas().fImag->parentWidget()));
    e.avisos->EsperaMensaje("¿Desea imprimir la imagen actual?\r\n Si: Imagen actual.", vbYes);
    w->Ejecuta("mnuArchivoPrint");
    EXPECT_EQ(Grabadora(*w)->impresiones, 1);
    EXPECT_EQ(trazados, 0);

    // Printer set-up: No (the default button) changes nothing; Yes opens the
    // printer's own set-up.
    e.avisos->EsperaMensaje("¿ Realmente desea configurar la impresora ahora ?", vbNo);
    w->Entrada("mnuArchivoPrintConfig")->trigger();
    EXPECT_EQ(e.impresora.configuraciones, 0);
    EXPECT_EQ(e.avisos->botonesMostrados.back(), vbYesNo + vbDefaultButton2);
    EXPECT_EQ(e.avisos->mostrados.back().substr(0, 21), "Configurar impresora|");
    e.avisos->EsperaMensaje("Esta aplicación tiene como salida de impresora la impresora\r\npredeterminada del sistema.",
                            vbYes);
    w->Ejecuta("mnuArchivoPrintConfig");
    EXPECT_EQ(e.impresora.configuraciones, 1);
    EXPECT_TRUE(e.avisos->Agotado());
}

TEST(Imprimir, VentanaDeTextoEnPdf) {
    EntornoPrincipal e;
    const std::string pdf = e.dir / "informe.pdf";
    ImpresoraQt impresora(pdf);
    frmVondMain w(&impresora);
    w.MDIForm_Load();
    w.TextNuevo("Informe de prueba\r\nSegunda línea con acentos: áéíóú ñ");
    w.Controles().mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w.Hijas().frmTexto->parentWidget()));
    e.avisos->EsperaMensaje("ventana de texto", vbYes);
    w.Ejecuta("mnuArchivoPrint");
    ASSERT_TRUE(fs::exists(pdf));
    QProcess p;
    p.start("pdfinfo", {QString::fromStdString(pdf)});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_EQ(p.exitCode(), 0) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1"))) << info.toStdString();
}

TEST(EventosGrafica, CodigoDelElementoEnEdicion) {
    EntornoPrincipal e;
    auto w = ArrancaConArchivo(e);
    OyenteZorvi& o = w->Hijas().fGraf->Motor().Oyente();
    // Accepting another code in the chooser gives it back.
    AlAbrirse([](QWidget* m) {
        auto* c = dynamic_cast<frmCodNuevo*>(m);
        ASSERT_TRUE(c);
        auto* combo = c->findChild<QComboBox*>("cboActual");
        ASSERT_TRUE(combo);
        int i = 0;
        while (i < combo->count() && combo->itemText(i).trimmed() != "CN") ++i;
        ASSERT_LT(i, combo->count());
        combo->setCurrentIndex(i);
        emit combo->activated(i);
        c->findChild<QPushButton*>("cmdAceptar")->click();
    });
    std::string codigo = "281";
    o.CambiarEdCodigo(codigo);
    EXPECT_EQ(codigo, "CN");
    ASSERT_TRUE(w->Hijas().fCodigo);
    EXPECT_FALSE(w->Hijas().fCodigo->isVisible());  // hidden, kept
    const frmCodNuevo* primero = w->Hijas().fCodigo.data();
    // A cancel gives back the code it received, trimmed; the chooser is made once.
    AlAbrirse([](QWidget* m) {
        ASSERT_TRUE(dynamic_cast<frmCodNuevo*>(m));
        m->findChild<QPushButton*>("cmdCancelar") ? m->findChild<QPushButton*>("cmdCancelar")->click()
                                                  : static_cast<void>(ADD_FAILURE());
    });
    codigo = " 281 ";
    o.CambiarEdCodigo(codigo);
    EXPECT_EQ(codigo, "281");
    EXPECT_EQ(w->Hijas().fCodigo.data(), primero);
    // Closing the file releases it.
    w->CerrarArchivoGrafico();
    EXPECT_FALSE(w->Hijas().fCodigo);
}

// A code added to the document after the chooser was first made (as the code
// editor does, which then reloads the main window's code list) is offered the
// next time the chooser opens, with its own name.
TEST(EventosGrafica, ElSelectorDeCodigosVeLosCodigosNuevos) {
    EntornoPrincipal e;
    auto w = ArrancaConArchivo(e);
    OyenteZorvi& o = w->Hijas().fGraf->Motor().Oyente();
    AlAbrirse([](QWidget* m) {
        ASSERT_TRUE(m->findChild<QPushButton*>("cmdCancelar"));
        m->findChild<QPushButton*>("cmdCancelar")->click();
    });
    std::string codigo = "281";
    o.CambiarEdCodigo(codigo);
    ASSERT_TRUE(w->Hijas().fCodigo);

    RegCodigo nuevo;
    nuevo.Nombre = "NUEVO";
    nuevo.Nombre2 = "Código recién creado";
    nuevo.Tipo = 201;
    nuevo.Banderas = 0x1000;
    w->Sesion().Dat->AñadeCodigo(nuevo);
    w->CargarCodigoActual();

    bool visto = false;
    AlAbrirse([&](QWidget* m) {
        auto* combo = m->findChild<QComboBox*>("cboActual");
        ASSERT_TRUE(combo);
        const int i = combo->findText("NUEVO", Qt::MatchStartsWith);
        ASSERT_GE(i, 0) << "el selector no ofrece el código nuevo";
        combo->setCurrentIndex(i);
        emit combo->activated(i);
        visto = true;
        m->findChild<QPushButton*>("cmdAceptar")->click();
    });
    codigo = "281";
    o.CambiarEdCodigo(codigo);
    EXPECT_TRUE(visto);
    EXPECT_EQ(codigo, "NUEVO");
}

TEST(EventosGrafica, ElPunteroFueraDeLaVentanaGrafica) {
    EntornoPrincipal e;
    auto w = e.Arranca();
    QMouseEvent mover(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w->Controles().Barras[0], &mover);  // no graphic window: nothing
    w = ArrancaConArchivo(e, "otro.slv");
    MotorZorvi& m = w->Hijas().fGraf->Motor();
    m.ModeloMesa = 1;  // a tablet in use
    m.CursorPorPrograma = false;
    e.s->hora = 3600;
    for (QWidget* donde : {static_cast<QWidget*>(w->Controles().Barras[3]), w->Controles().mdiArea->viewport()}) {
        m.HoraMovimientoRaton = -1;
        QApplication::sendEvent(donde, &mover);
        EXPECT_FLOAT_EQ(m.HoraMovimientoRaton, 3600);
    }
}

// The frame resized: the progress strip follows its width and the children
// are tiled side by side, unless the graphic window is maximised.
TEST(EventosGrafica, RedimensionarColocaLaTiraYEnMosaico) {
    EntornoPrincipal e;
    auto w = ArrancaConArchivo(e);
    w->show();
    w->TextVisible(true);
    QMdiSubWindow* graf = qobject_cast<QMdiSubWindow*>(w->Hijas().fGraf->parentWidget());
    ASSERT_TRUE(graf);
    graf->showNormal();
    for (const QSize tamaño : {QSize(1100, 700), QSize(700, 500), QSize(1300, 800)}) {
        w->resize(tamaño);
        QApplication::processEvents();
        const TiraProgreso t = ColocaTiraProgreso(w->width() * 15, w->Controles().prgPBar->width() * 15);
        EXPECT_EQ(w->Controles().prgPBar->x(), t.IzquierdaBarra / 15) << w->width();
        EXPECT_EQ(w->Controles().lblPbar->width(), t.AnchoEtiqueta / 15) << w->width();
        // Two children side by side over the whole area.
        const QRect area = w->Controles().mdiArea->viewport()->rect();
        const auto tejas = Mosaico(2, area.width(), area.height(), true);
        std::vector<int> izquierdas;
        for (QMdiSubWindow* s : w->Controles().mdiArea->subWindowList()) {
            if (!s->isVisible()) continue;
            EXPECT_EQ(s->height(), area.height()) << w->width();
            izquierdas.push_back(s->x());
        }
        std::sort(izquierdas.begin(), izquierdas.end());
        EXPECT_EQ(izquierdas, (std::vector<int>{tejas[0].X, tejas[1].X})) << w->width();
    }
    // A maximised graphic window stays maximised.
    graf->showMaximized();
    w->resize(900, 650);
    QApplication::processEvents();
    EXPECT_TRUE(graf->isMaximized());
    EXPECT_EQ(e.avisos->pitidos, 0);
}

// The graphic window switches continuous snapping: the Próximo entries, the
// toolbar button and the window's drawing state follow.
TEST(EventosGrafica, LaVentanaGraficaPoneLaProximidadContinua) {
    EntornoPrincipal e;
    auto w = ArrancaConArchivo(e);
    OyenteZorvi& o = w->Hijas().fGraf->Motor().Oyente();
    for (const bool continuo : {true, false, true}) {
        o.PonerModoProximo(continuo);
        EXPECT_EQ(w->Entrada("mnuProximoContinuo")->isChecked(), continuo);
        EXPECT_EQ(w->Entrada("mnuProximoVisualizar")->isChecked(), continuo);
        EXPECT_EQ(w->Boton(4, "ProxBloq")->isChecked(), continuo);
        EXPECT_EQ(w->Hijas().fGraf->Motor().valEstado().ProximoContinuo, continuo);
        EXPECT_EQ(w->Hijas().fGraf->Motor().valEstado().VisualizarProximo, continuo);
    }
    EXPECT_EQ(e.avisos->pitidos, 0);
}

// The real image window: the element's picture shown in it, its pointer in
// the status bar, its view menu, and its closing.
TEST(ImagenElemento, VentanaDeImagenReal) {
    EntornoPrincipal e;
    ConImagenes img;
    auto w = ArrancaConArchivo(e);
    const std::string foto = w->Sesion().Rutas.PathDatImag + "foto.bmp";
    QImage grande(300, 200, QImage::Format_RGB32);
    grande.fill(Qt::darkBlue);
    ASSERT_TRUE(grande.save(QString::fromStdString(foto)));
    VentanaRegistrada imagen(Ventanas::frmImag, [] { return std::make_unique<frmImag>(); });
    w->Hijas().fGraf->Motor().Oyente().NuevaImagen("foto.bmp");
    w->MostrarImagen(false);
    auto* v = dynamic_cast<frmImag*>(w->Hijas().fImag.data());
    ASSERT_TRUE(v);
    EXPECT_EQ(v->valImagen(), foto);
    EXPECT_EQ(v->valColorFondo(), 12632256);
    EXPECT_TRUE(v->Motor().Cargada());
    EXPECT_TRUE(w->Entrada("mnuVerImagen")->isChecked());
    // The pointer's image point in the coordinate panels.
    QTest::mouseMove(v->picPant(), {5, 5});
    const std::string a = w->Panel(2) + w->Panel(3);
    QTest::mouseMove(v->picPant(), {v->picPant()->width() - 5, v->picPant()->height() - 5});
    EXPECT_NE(w->Panel(2) + w->Panel(3), a);
    // A right press while panning asks for the main window's view menu.
    v->Encuadre();
    QTest::mousePress(v->picPant(), Qt::RightButton, {}, {10, 10});
    EXPECT_TRUE(w->Controles().mnuEncuadre->isVisible());
    w->Controles().mnuEncuadre->hide();
    // Closed by the user: the menu entry unchecked.
    delete w->Hijas().fImag->parentWidget();
    EXPECT_FALSE(w->Hijas().fImag);
    EXPECT_FALSE(w->Entrada("mnuVerImagen")->isChecked());
    EXPECT_EQ(e.avisos->pitidos, 0);
}
