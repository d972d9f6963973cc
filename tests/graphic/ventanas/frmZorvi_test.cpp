// The graphic window as a user meets it: its picture against a reference
// image, the overlays that leave the picture as it was, keys, mouse, the
// command line, resizing and closing.
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "core/base/ErrorSistema.h"
#include "graphic/ventanas/frmZorvi.h"
#include "tests/graphic/zorvi_prueba.h"
#include "tests/graphic/ventanas/zorvi_ventana.h"
#include "tests/support/SistemaVentanas.h"

using namespace zorvi_prueba;

namespace {

// A window on a small document: two lines, a symbol, the grid, two
// reference points and the north arrow, at 400 × 300 picture pixels.
struct VentanaQt {
    GuionAvisos guion;
    SistemaInstalado sistema;
    Documento doc;
    Oyente oyente;
    Ejecutores ejecutores;
    frmZorvi f;

    VentanaQt() {
        doc.Linea({{10, 10}, {90, 40}, {60, 5}});
        doc.Linea({{0, 45}, {100, 45}});
        doc.Simbolo(30, 30);
        MotorZorvi& v = f.Motor();
        v.FijaEjecutores(&ejecutores);
        MuestraVentana(f, oyente, doc);
        EstadoVentana e = v.valEstado();
        e.ModoCuadricula = e.CuadriculaVisible = true;
        e.SepVisualizacion = 10;
        e.PuntosRefVisibles = true;
        for (auto& p : e.PuntosRef) p.X = CoordenadaIndefinida;
        e.PuntosRef[0] = {20, 40, 0};
        e.PuntosRef[5] = {80, 10, 0};
        e.ColorElastica = 0xFFFFFF;
        v.valEstado(e);
        v.ReDibuja();
    }
    MotorZorvi& v() { return f.Motor(); }
    QImage Imagen() const { return f.ImagenPicture().convertToFormat(QImage::Format_RGB32); }
};

// Pixels that differ by more than a small amount in any channel.
int PixelesDistintos(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return a.width() * a.height();
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 8 || std::abs(qGreen(p) - qGreen(q)) > 8 ||
                std::abs(qBlue(p) - qBlue(q)) > 8)
                ++n;
        }
    return n;
}

}  // namespace

TEST(frmZorvi, RedibujadoComoLaImagenDeReferencia) {
    VentanaQt w;
    const QImage hecha = w.Imagen();
    ASSERT_EQ(hecha.size(), QSize(400, 300));
    const std::string ruta = DatosPrueba("graphic/zorvi_redibujo.png");
    if (std::getenv("QUIMBREL_REHACER_IMAGENES")) hecha.save(QString::fromStdString(ruta));
    const QImage referencia = QImage(QString::fromStdString(ruta)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(referencia.isNull()) << ruta;
    EXPECT_LT(PixelesDistintos(hecha, referencia), 400 * 300 / 200);

    // Probes: the document's red line, a grid line in white, the background.
    double x = 50, y = 25;  // on the vertical grid line x = 50
    w.v().Graf.CoordPicBox(x, y);
    double lx = 10, ly = 10, mx = 90, my = 40;
    w.v().Graf.CoordPicBox(lx, ly);
    w.v().Graf.CoordPicBox(mx, my);
    const QPoint medio(static_cast<int>(std::lround((lx + mx) / 2)), static_cast<int>(std::lround((ly + my) / 2)));
    EXPECT_EQ(QColor(hecha.pixel(medio)), QColor(255, 0, 0)) << medio.x() << "," << medio.y();
    EXPECT_EQ(QColor(hecha.pixel(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)) + 3)),
              QColor(255, 255, 255));  // a vertical grid line at x = 50
    EXPECT_EQ(QColor(hecha.pixel(395, 5)), QColor(0, 0, 0));
}

// Rubber band, snap marker and zoom figure are drawn in XOR: erasing them
// gives back the picture exactly.
TEST(frmZorvi, SuperposicionesDevuelvenLaImagen) {
    VentanaQt w;
    MotorZorvi& v = w.v();
    v.valModoVisualizar(false);
    EstadoVentana e = v.valEstado();
    e.TipoActual = 201;
    v.valEstado(e);
    v.PonerOperacion(0, 0);
    ASSERT_EQ(v.Operacion, 5);
    const QImage antes = w.Imagen();
    for (std::int16_t tipo = 1; tipo <= 4; ++tipo) {
        v.PonerGoma(tipo);
        v.XBaseGoma = 20, v.YBaseGoma = 20, v.XBase2Goma = 80, v.YBase2Goma = 30;
        v.DibujaElastica(55, 33);
        EXPECT_GT(PixelesDistintos(antes, w.Imagen()), 10) << tipo;
        v.DibujaElastica(0, 0);
        EXPECT_EQ(w.Imagen(), antes) << tipo;
    }
    v.DibujaMarcaProximo(40, 20);
    EXPECT_NE(w.Imagen(), antes);
    v.DibujaMarcaProximo(0, 0);
    EXPECT_EQ(w.Imagen(), antes);
    // A dragged figure turned about its base point.
    v.PonerGoma(1);
    v.FiguraArrastre[0] = {20, 20, -1};
    v.FiguraArrastre[1] = {40, 20, 0};
    v.FiguraArrastre[2] = {40, 30, 0};
    v.UltimoFigura = 2;
    v.GiroFigura = true;
    v.DibujaElastica(30, 40);
    EXPECT_NE(w.Imagen(), antes);
    v.DibujaElastica(0, 0);
    EXPECT_EQ(w.Imagen(), antes);
    // The zoom figure, and every overlay hidden by the repaint's bracket.
    v.PonerGoma(0);
    v.AnclaZoomX = 10, v.AnclaZoomY = 10;
    v.FiguraZoom = 2;
    v.DibujaFiguraZoom(70, 40);
    v.DibujaFiguraZoom(0, 0);
    EXPECT_EQ(w.Imagen(), antes);
    v.DibujaFiguraZoom(70, 40);
    v.OcultaCursores();
    EXPECT_EQ(w.Imagen(), antes);
    v.ActivaCursores();
}

TEST(frmZorvi, RatonTeclasYLineaDeComandos) {
    VentanaQt w;
    MotorZorvi& v = w.v();
    v.Distancia();
    ASSERT_EQ(w.ejecutores.Ultima(), "EXDistancia");
    v.PonerOperacion(2, 2, 99, "PunteroO");  // what the distance tool does when it starts
    double x = 50, y = 20;
    v.Graf.CoordPicBox(x, y);
    QTest::mouseClick(w.f.picPant(), Qt::LeftButton, Qt::NoModifier, QPoint(int(std::lround(x)), int(std::lround(y))));
    ASSERT_FALSE(w.ejecutores.llamadas.empty());
    const std::string punto = w.ejecutores.llamadas.back();
    EXPECT_EQ(punto.rfind("PuntoDistancia:", 0), 0u) << punto;
    // The right button ends the input.
    QTest::mouseClick(w.f.picPant(), Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(w.ejecutores.Ultima(), "FinDistancia");

    // A letter opens the command line over the label; Escape closes it.
    w.f.HsbPant()->setFocus();
    v.valModoVisualizar(false);
    QTest::keyClick(w.f.HsbPant(), Qt::Key_Z);
    EXPECT_TRUE(w.f.txtPant()->isVisible());
    EXPECT_FALSE(w.f.lblPant()->isVisible());
    QTest::keyClicks(w.f.txtPant(), "12.5");
    QTest::keyClick(w.f.txtPant(), Qt::Key_Return);  // Enter moves the focus: the line is committed
    EXPECT_FALSE(w.f.txtPant()->isVisible());
    EXPECT_DOUBLE_EQ(v.valEstado().Cota, 12.5);
    QTest::keyClick(w.f.HsbPant(), Qt::Key_A);
    EXPECT_TRUE(w.f.txtPant()->isVisible());
    QTest::keyClick(w.f.txtPant(), Qt::Key_Escape);
    EXPECT_FALSE(w.f.txtPant()->isVisible());
    EXPECT_TRUE(w.f.lblPant()->isVisible());
    // "+" zooms in.
    const double factor = v.FactorZoom;
    QTest::keyClick(w.f.HsbPant(), Qt::Key_Plus);
    EXPECT_DOUBLE_EQ(v.FactorZoom, factor * 2);
    EXPECT_EQ(w.f.HsbPant()->value(), v.ValorH());
}

TEST(frmZorvi, CopiaDeLaSeleccionAlPortapapeles) {
    VentanaQt w;
    MotorZorvi& v = w.v();
    w.guion->EsperaMensaje("No hay una selección definida");
    v.EXCopiar();
    v.PonerSeleccion(20, 10, 60, 40);
    v.Copiar();
    double x1 = 20, y1 = 10, x2 = 60, y2 = 40;
    v.Graf.CoordPicBox(x1, y1);
    v.Graf.CoordPicBox(x2, y2);
    const QImage copia = QApplication::clipboard()->image();
    EXPECT_EQ(copia.width(), int(std::lround(std::fabs(x2 - x1) + 1)));
    EXPECT_EQ(copia.height(), int(std::lround(std::fabs(y2 - y1) + 1)));
    EXPECT_TRUE(v.SeleccionVisible);
}

TEST(frmZorvi, TamanoMinimoYCierre) {
    VentanaQt w;
    w.f.resize(20, 20);
    EXPECT_EQ(w.f.width(), 1000 / 15);
    EXPECT_EQ(w.f.height(), 1000 / 15);
    // Kept alive by the main window: closing only beeps.
    EXPECT_FALSE(w.f.close());
    EXPECT_EQ(w.guion->pitidos, 1);
    w.v().valPermanecer(false);
    EXPECT_TRUE(w.f.close());
    EXPECT_TRUE(w.oyente.Tiene("Final"));
}

// Looking at the window as a user does: saved beside the build for the eye.
TEST(frmZorvi, Aspecto) {
    VentanaQt w;
    w.v().valModoVisualizar(false);
    w.v().PonMensaje("Línea: Punto 1.");
    const QString ruta = QString::fromStdString(std::string(QUIMBREL_BIN) + "/../frmZorvi.png");
    EXPECT_TRUE(w.f.grab().save(ruta));
}

namespace {
struct EjecutoresQueFallan : Ejecutores {
    void PuntoDistancia(double, double) override { LanzaError(51503, "Código no válido-L (clDat)"); }
};
}  // namespace

// An error of a tool reaches no further than the window: it is shown as the
// window shows its errors, with the window's caption as title.
TEST(frmZorvi, ErrorDeUnaHerramientaMostrado) {
    VentanaQt w;
    EjecutoresQueFallan falla;
    w.v().FijaEjecutores(&falla);
    w.v().PonerOperacion(2, 2);
    w.guion->EsperaMensaje("Error GRAF-503: Código no válido-L (clDat)");
    QTest::mouseClick(w.f.picPant(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    ASSERT_FALSE(w.guion->mostrados.empty());
    EXPECT_EQ(w.guion->mostrados.back().rfind("Quimbrel-Gráfico|", 0), 0u) << w.guion->mostrados.back();
    EXPECT_TRUE(w.f.isVisible());
}
