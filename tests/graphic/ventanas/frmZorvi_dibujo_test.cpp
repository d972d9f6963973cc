// The graphic window with its own drawing tools: a line taken with the mouse
// and ended with the right button is stored and drawn.
#include <QTest>

#include "tests/graphic/ventanas/zorvi_ventana.h"

using namespace zorvi_prueba;

TEST(frmZorviDibujo, LineaTomadaConElRatonGuardadaYDibujada) {
    GuionAvisos guion;
    SistemaInstalado sistema;
    Documento doc;
    Oyente oyente;
    frmZorvi f;
    MotorZorvi& v = f.Motor();
    MuestraVentana(f, oyente, doc);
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
