// The image window driven as a user does: pictures loaded, good and bad, the
// modes with the mouse, the keys, the bars, the XOR box, resizing, copying
// to the clipboard and printing to PDF.
#include "raster/ventanas/frmImag.h"

#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/plumas/clPlot.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/PaginaPdf.h"
#include "tests/support/PlotEnPdf.h"
#include "tests/support/Pruebas.h"

namespace fs = std::filesystem;

namespace {

const QColor Rojo(200, 0, 0), Verde(0, 180, 0), Azul(0, 0, 220), Amarillo(230, 230, 0);

// A picture of four coloured quadrants: red top left, green top right, blue
// bottom left, yellow bottom right.
std::string Cuadrantes(const std::string& ruta, int w, int h, const char* formato = "BMP") {
    QImage i(w, h, QImage::Format_RGB32);
    QPainter p(&i);
    p.fillRect(0, 0, w / 2, h / 2, Rojo);
    p.fillRect(w / 2, 0, w - w / 2, h / 2, Verde);
    p.fillRect(0, h / 2, w / 2, h - h / 2, Azul);
    p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, Amarillo);
    p.end();
    i.save(QString::fromStdString(ruta), formato);
    return ruta;
}

// Colours as a PDF gives them back (a unit off at most).
::testing::AssertionResult Cerca(const QColor& a, const QColor& b) {
    if (std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 && std::abs(a.blue() - b.blue()) <= 2)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.name().toStdString() << " / " << b.name().toStdString();
}

struct Oyente : OyenteImagen {
    double x = 0, y = 0, z = 0;
    int coordenadas = 0, menus = 0;
    std::vector<std::string> mensajes;
    void EBarCoordenadas(double a, double b, double c) override { x = a, y = b, z = c, ++coordenadas; }
    void PopMenuEncuadre() override { ++menus; }
    void EBarMensaje(const std::string& t) override { mensajes.push_back(t); }
};

class FrmImag : public ::testing::Test {
protected:
    PlotEnPdf papel{210, 297, 10};
    GuionAvisos g;
    Oyente oyente;
    clMath gm;
    frmImag v;
    std::string foto = Cuadrantes(papel.dir / "foto.bmp", 200, 100);

    FrmImag() {
        v.valGm(&gm);
        v.valclP(&papel.plot);
        v.valOyente(&oyente);
        v.valColorFondo(0xC0C0C0);
        v.resize(400, 300);
    }
    void Abre() {
        ASSERT_TRUE(v.CargarImagen(foto));
        QApplication::processEvents();
    }
    QColor En(int x, int y) const { return v.ImagenCaja().pixelColor(x, y); }
    void Pulsa(Qt::MouseButton b, QPoint p, Qt::KeyboardModifiers m = {}) { QTest::mousePress(v.picPant(), b, m, p); }
    void Suelta(Qt::MouseButton b, QPoint p, Qt::KeyboardModifiers m = {}) {
        QTest::mouseRelease(v.picPant(), b, m, p);
    }
    void Mueve(QPoint p) { QTest::mouseMove(v.picPant(), p); }
};

}  // namespace

TEST_F(FrmImag, CargaYPintaConElFondo) {
    EXPECT_EQ(v.windowTitle(), "Quimbrel-Imagen");
    Abre();
    EXPECT_EQ(v.valImagen(), foto);
    EXPECT_TRUE(v.isVisible());
    // Fitted: the picture in the middle, the grey background around it.
    const int w = v.ImagenCaja().width(), h = v.ImagenCaja().height();
    EXPECT_EQ(w, v.picPant()->width());
    EXPECT_EQ(En(1, 1), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(En(w / 2 - 20, h / 2 - 10), Rojo);
    EXPECT_EQ(En(w / 2 + 20, h / 2 + 10), Amarillo);
    // The view's centre reported, Y from the bottom.
    EXPECT_NEAR(oyente.x, 99.5, 0.01);
    EXPECT_NEAR(oyente.y, 49.5, 0.01);
    EXPECT_EQ(oyente.z, clMath::Indefinido);
    EXPECT_EQ(g->pitidos, 0);

    // The same picture again: factor 1, centre kept; another one is fitted.
    v.Motor().FijaCentro(40, 30);
    ASSERT_TRUE(v.CargarImagen(foto));
    EXPECT_EQ(v.Motor().Factor(), 1);
    EXPECT_NEAR(v.Motor().CentroColumna(), 40, 0.01);
    const std::string otra = Cuadrantes(papel.dir / "otra.jpg", 200, 100, "JPG");
    ASSERT_TRUE(v.CargarImagen(otra));
    EXPECT_NEAR(v.Motor().CentroColumna(), 99.5, 0.01);
    EXPECT_NE(v.Motor().Factor(), 1);
}

TEST_F(FrmImag, ImagenesQueNoSeCargan) {
    Abre();
    const std::string vacio = papel.dir / "vacio.bmp";
    std::ofstream(vacio).close();
    // A BMP cut inside its pixels, and one whose header claims 20000 x 20000.
    std::string bytes;
    {
        std::ifstream f(foto, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(f), {});
    }
    const std::string cortado = papel.dir / "cortado.bmp";
    std::ofstream(cortado, std::ios::binary) << bytes.substr(0, 40);
    std::string enorme = bytes.substr(0, 54);
    for (int k : {18, 22})
        for (int b = 0; b < 4; ++b) enorme[k + b] = static_cast<char>((20000 >> (8 * b)) & 0xFF);
    const std::string grande = papel.dir / "grande.bmp";
    std::ofstream(grande, std::ios::binary) << enorme;
    for (const std::string& r : {papel.dir / "no-existe.bmp", vacio, cortado, grande, papel.dir.Ruta()}) {
        ASSERT_TRUE(v.CargarImagen(foto));
        EXPECT_FALSE(v.CargarImagen(r)) << r;
        EXPECT_EQ(v.valImagen(), "") << r;
        EXPECT_FALSE(v.Motor().Cargada()) << r;
    }
    // Empty: the box shows the background, commands beep.
    EXPECT_EQ(En(v.ImagenCaja().width() / 2, v.ImagenCaja().height() / 2), QColor(0xC0, 0xC0, 0xC0));
    const int p = g->pitidos;
    v.AumentarVista();
    v.Imprimir();
    v.Copiar();
    EXPECT_EQ(g->pitidos, p + 3);
}

TEST_F(FrmImag, ImagenDeUnPixel) {
    ASSERT_TRUE(v.CargarImagen(Cuadrantes(papel.dir / "uno.bmp", 1, 1)));
    EXPECT_GE(g->pitidos, 1);
    const int p = g->pitidos;
    v.TamañoReal();
    EXPECT_GT(g->pitidos, p);
    ASSERT_TRUE(v.CargarImagen(Cuadrantes(papel.dir / "columna.bmp", 1, 100)));
    EXPECT_DOUBLE_EQ(v.Motor().XMax(), 0.0001);
}

TEST_F(FrmImag, TeclasYRepeticion) {
    Abre();
    // Enter right after opening: a cancel with no mode, a beep.
    QTest::keyClick(v.HsbPant(), Qt::Key_Return);
    EXPECT_EQ(g->pitidos, 1);
    const double f = v.Motor().Factor();
    QTest::keyClick(v.HsbPant(), '+');
    EXPECT_DOUBLE_EQ(v.Motor().Factor(), 2 * f);
    QTest::keyClick(v.HsbPant(), Qt::Key_Space);
    EXPECT_DOUBLE_EQ(v.Motor().Factor(), 4 * f);
    QTest::keyClick(v.HsbPant(), '-');
    EXPECT_DOUBLE_EQ(v.Motor().Factor(), 2 * f);
    QTest::keyClick(v.HsbPant(), '<');
    EXPECT_DOUBLE_EQ(v.Motor().Factor(), 4 * f);
    QTest::keyClick(v.HsbPant(), '>');
    EXPECT_DOUBLE_EQ(v.Motor().Factor(), 2 * f);
    // Enter held down repeats nothing.
    QTest::keyClick(v.HsbPant(), Qt::Key_Return);
    const double g1 = v.Motor().Factor();
    QKeyEvent repetida(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
    QApplication::sendEvent(v.HsbPant(), &repetida);
    EXPECT_DOUBLE_EQ(v.Motor().Factor(), g1);
    // Esc leaves a mode; the arrows go to the bars.
    v.Encuadre();
    QTest::keyClick(v.HsbPant(), Qt::Key_Escape);
    EXPECT_EQ(v.Motor().Modo(), 0);
    v.show();
    v.activateWindow();
    QApplication::setActiveWindow(&v);
    v.HsbPant()->setFocus();
    QTest::keyClick(v.HsbPant(), Qt::Key_Down);
    EXPECT_TRUE(v.VsbPant()->hasFocus());
    EXPECT_EQ(v.VsbPant()->value(), v.Motor().BarraV().Valor());
    const int antes = v.VsbPant()->value();
    QTest::keyClick(v.VsbPant(), Qt::Key_Down);
    EXPECT_EQ(v.VsbPant()->value(), antes + 150);
    EXPECT_EQ(v.Motor().BarraV().Valor(), antes + 150);
}

TEST_F(FrmImag, ModosConElRaton) {
    Abre();
    v.TamañoReal();
    // Pan: the picture follows the pointer on release.
    v.Encuadre();
    EXPECT_EQ(v.picPant()->cursor().shape(), Qt::BitmapCursor);
    const double c0 = v.Motor().CentroColumna();
    Pulsa(Qt::LeftButton, {100, 100});
    Mueve({130, 100});
    EXPECT_EQ(v.Motor().CentroColumna(), c0);
    Suelta(Qt::LeftButton, {130, 100});
    EXPECT_NEAR(v.Motor().CentroColumna(), c0 - 30, 0.01);
    Pulsa(Qt::RightButton, {100, 100});
    EXPECT_EQ(oyente.menus, 1);
    // Ctrl + right cancels; the pointer comes back.
    Pulsa(Qt::RightButton, {100, 100}, Qt::ControlModifier);
    EXPECT_EQ(v.Motor().Modo(), 0);
    EXPECT_EQ(v.picPant()->cursor().shape(), Qt::ArrowCursor);

    // Window zoom: the XOR box leaves the picture exactly as it was.
    v.ZoomVentana();
    const QImage antes = v.ImagenCaja().copy();
    Pulsa(Qt::LeftButton, {50, 40});
    Mueve({120, 90});
    EXPECT_NE(v.ImagenCaja(), antes);
    Mueve({150, 100});
    QTest::keyClick(v.HsbPant(), Qt::Key_Escape);
    EXPECT_EQ(v.ImagenCaja(), antes);
    v.ZoomVentana();
    Pulsa(Qt::LeftButton, {50, 40});
    Mueve({150, 100});
    Pulsa(Qt::LeftButton, {150, 100});
    EXPECT_EQ(v.Motor().Modo(), 0);
    EXPECT_GT(v.Motor().Factor(), 1);

    // Drag zoom: 3 pixels up in the box's height.
    v.TamañoReal();
    v.ZoomArrastre();
    const int h = v.picPant()->height();
    Pulsa(Qt::LeftButton, {100, 100});
    Suelta(Qt::LeftButton, {100, 97});
    EXPECT_NEAR(v.Motor().Factor(), 1 + 9.0 / h, 1e-12);

    // The pointer's image point reported on a move.
    v.Cancela();
    v.TamañoReal();
    const int n = oyente.coordenadas;
    Mueve({10, 20});
    EXPECT_GT(oyente.coordenadas, n);
    double X, Y;
    v.Motor().PuntoImagen(10, 20, X, Y);
    EXPECT_EQ(oyente.x, X);
    EXPECT_EQ(oyente.y, Y);
}

TEST_F(FrmImag, RedimensionadoMinimo) {
    Abre();
    v.resize(10, 10);
    QApplication::processEvents();
    EXPECT_EQ(v.width(), 1000 / 15);
    EXPECT_EQ(v.height(), 1000 / 15);
    EXPECT_EQ(v.ImagenCaja().width(), v.picPant()->width());
    EXPECT_EQ(v.picPant()->x() + v.picPant()->width(), v.VsbPant()->x());
}

TEST_F(FrmImag, CopiaLaVistaAlPortapapeles) {
    Abre();
    v.AumentarVista();
    v.Copiar();
    const QImage copia = QApplication::clipboard()->image();
    ASSERT_FALSE(copia.isNull());
    EXPECT_EQ(copia.convertToFormat(QImage::Format_RGB32), v.ImagenCaja());
}

TEST_F(FrmImag, ImprimeLaImagenCompleta) {
    const std::string grande = Cuadrantes(papel.dir / "grande.bmp", 3000, 2000);
    ASSERT_TRUE(v.CargarImagen(grande));
    g->EsperaMensaje("¿Desea imprimir la imagen completa?\n Si: Imagen completa.\n No: Imagen visible.", vbYes);
    v.Imprimir();
    EXPECT_EQ(oyente.mensajes, (std::vector<std::string>{"Imprimiendo imagen actual ...", ""}));
    const std::string pdfRuta = papel.Ruta();
    ASSERT_TRUE(fs::exists(pdfRuta));
    EXPECT_EQ(pdf::Paginas(pdfRuta), 1);
    pdf::Pagina p(pdfRuta, 1, 100);
    ASSERT_TRUE(p.Valida());
    EXPECT_GT(p.AnchoMm(), p.AltoMm()) << "landscape";
    // 270 x 180 at (7, 10) of the printable area, 10 mm in from the page's edge.
    auto color = [&](double x, double y) { return p.Color(10 + x, 10 + y); };
    EXPECT_TRUE(Cerca(color(7 + 30, 10 + 150), Rojo));
    EXPECT_TRUE(Cerca(color(7 + 240, 10 + 30), Amarillo));
    EXPECT_TRUE(Cerca(color(3, 100), Qt::white));
    EXPECT_TRUE(Cerca(color(7 + 268, 10 + 185), Qt::white));
    // The red family mark from (12, 7.5), under the picture.
    bool marca = false;
    for (double x = 12; x < 40 && !marca; x += 0.25)
        for (double y = 7; y < 9.5 && !marca; y += 0.25) {
            const QColor c = color(x, y);
            marca = c.red() > 150 && c.green() < 100 && c.blue() < 100;
        }
    EXPECT_TRUE(marca);
}

TEST_F(FrmImag, ImprimeLaVistaVisible) {
    Abre();
    v.TamañoReal();
    for (int i = 0; i < 3; ++i) v.AumentarVista();  // 8 times: only the middle shows
    g->EsperaMensaje("¿Desea imprimir la imagen completa?", vbNo);
    v.Imprimir();
    pdf::Pagina p(papel.Ruta(), 1, 100);
    ASSERT_TRUE(p.Valida());
    // The box's proportions on the page; its four quadrants meet in the middle.
    const double w = v.ImagenCaja().width(), h = v.ImagenCaja().height();
    const PaginaImagen l = ColocaImagen(w, h, OrientacionImagen(w, h), papel.plot.XMax(), papel.plot.YMax());
    auto color = [&](double fx, double fy) { return p.Color(10 + l.X0 + fx * l.Ancho, 10 + l.Y0 + fy * l.Alto); };
    EXPECT_TRUE(Cerca(color(0.25, 0.75), Rojo));
    EXPECT_TRUE(Cerca(color(0.75, 0.25), Amarillo));
}

TEST_F(FrmImag, ImpresoraQueNoArranca) {
    Abre();
    std::ofstream(papel.dir / "archivo").close();
    ImpresoraQt rota(papel.dir / "archivo/plano.pdf");
    clPlot pluma(&rota);
    v.valclP(&pluma);
    g->EsperaMensaje("¿Desea imprimir", vbYes);
    g->EsperaMensaje("No se pudo inicializar la impresora " + rota.Nombre(), vbOK);
    v.Imprimir();
    EXPECT_EQ(g->botonesMostrados.back() & 0x70, vbCritical);
    EXPECT_EQ(oyente.mensajes.back(), "");
}
