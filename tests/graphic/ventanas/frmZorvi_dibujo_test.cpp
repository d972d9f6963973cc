// The graphic window with its own drawing tools: a line taken with the mouse
// and ended with the right button is stored and drawn.
#include <QApplication>
#include <QStyle>
#include <QTest>

#include "graphic/ventanas/frmZorvi.h"
#include "tests/graphic/zorvi_prueba.h"
#include "tests/support/SistemaVentanas.h"

using namespace zorvi_prueba;

namespace {

struct SistemaInstalado {
    SistemaPruebaVentanas s;
    Sistema* anterior = &sistema();
    SistemaInstalado() {
        s.carpetaPrograma = QUIMBREL_BIN;
        InstalaSistema(&s);
    }
    ~SistemaInstalado() { InstalaSistema(anterior); }
};

QPoint EnPantalla(MotorZorvi& v, double x, double y) {
    v.Graf.CoordPicBox(x, y);
    return {int(std::lround(x)), int(std::lround(y))};
}

}  // namespace

TEST(frmZorviDibujo, LineaTomadaConElRatonGuardadaYDibujada) {
    GuionAvisos guion;
    SistemaInstalado sistema;
    Documento doc;
    Oyente oyente;
    frmZorvi f;
    MotorZorvi& v = f.Motor();
    v.FijaOyente(&oyente);
    v.valColorFondo(0x000000);
    v.valPermanecer(true);
    f.resize(400 + f.style()->pixelMetric(QStyle::PM_ScrollBarExtent),
             300 + 2 * f.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    f.show();
    QApplication::setActiveWindow(&f);
    v.Inicio(&doc.dat, &doc.gm, nullptr, doc.carpeta.Ruta() + "/");
    v.ReDibuja();
    v.valModoVisualizar(false);
    doc.dat.IniciaDeshacer();
    v.CambiarCodigo("LIN");
    ASSERT_EQ(v.Operacion, 5);
    EXPECT_EQ(oyente.ultimoMensaje, "Línea: Punto 1.");
    for (const auto& [x, y] : {std::pair{20.0, 10.0}, {80.0, 10.0}, {80.0, 40.0}})
        QTest::mouseClick(f.picPant(), Qt::LeftButton, Qt::NoModifier, EnPantalla(v, x, y));
    EXPECT_EQ(oyente.ultimoMensaje, "Línea: Punto 4.");
    QTest::mouseClick(f.picPant(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    ASSERT_EQ(doc.dat.NumeroElementos(), 1);
    EXPECT_EQ(guion->pitidos, 0);
    EXPECT_EQ(oyente.ultimoMensaje, "Línea: Punto 1.");  // ready for the next line
    // The stored line is on the picture in its code's colour (red).
    v.ReDibuja();
    const QImage imagen = f.ImagenPicture().convertToFormat(QImage::Format_RGB32);
    const QPoint medio = EnPantalla(v, 50, 10);
    int rojos = 0;
    for (int dy = -2; dy <= 2; ++dy) {
        const QRgb p = imagen.pixel(medio.x(), medio.y() + dy);
        if (qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60) ++rojos;
    }
    EXPECT_GT(rojos, 0);
}
