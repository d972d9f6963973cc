// Every element the user finishes in the graphic window is on the screen at
// once, without a redraw: what the screen shows of the picture is what the
// window has drawn on its canvas, element included.
#include <QScreen>
#include <QTest>

#include "tests/graphic/ventanas/zorvi_ventana.h"

using namespace zorvi_prueba;

namespace {

// What the screen shows of the window's picture once the window system has
// had its turn.
QImage EnLaPantalla(frmZorvi& f) {
    QCoreApplication::processEvents();
    QWidget* pic = f.picPant();
    const QPoint o = pic->mapTo(pic->window(), QPoint(0, 0));
    return f.screen()
        ->grabWindow(pic->window()->winId(), o.x(), o.y(), pic->width(), pic->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

RegCodigo CodigoDe(const char* nombre, std::int16_t tipo, std::int16_t estilo = 0) {
    RegCodigo r;
    r.Nombre = nombre;
    r.Tipo = tipo;
    r.Estilo = estilo;
    r.Valor = 24;
    r.Nombre2 = "A1";
    r.Banderas = 0x1000;
    r.ColorP = r.ColorI = 0x00FFFF;
    return r;
}

}  // namespace

TEST(frmZorviDibujo, CadaElementoTerminadoSeVeAlMomento) {
    struct Caso {
        const char* nombre;
        const char* codigo;
        std::int16_t modoGrafico, modoCirculo;
        std::vector<PuntoXY> clics;
        bool botonDerecho;  // the right button ends it
    } casos[] = {
        {"línea", "LIN", 0, 0, {{20, 10}, {80, 10}, {80, 40}}, true},
        {"símbolo", "SIM", 0, 0, {{50, 25}}, false},
        {"texto", "TXT", 0, 0, {{30, 30}}, false},
        {"centroide", "CEN", 0, 0, {{60, 20}}, false},
        {"acotación", "ACO", 0, 0, {{10, 10}, {90, 10}, {50, 20}}, false},
        {"círculo", "LIN", 1, 2, {{50, 25}, {60, 25}}, false},
        {"arco", "LIN", 1, 3, {{30, 20}, {50, 35}, {70, 20}}, false},
    };
    // Once with bare clicks, once with the mouse moving between them, so that
    // the rubber bands and the snap marker are drawn in XOR when the element
    // is finished.
    for (const bool conGoma : {false, true})
    for (const Caso& c : casos) {
        SCOPED_TRACE(conGoma ? "con goma XOR" : "sin goma");
        GuionAvisos guion;
        SistemaInstalado sistema;
        Documento doc;
        for (const RegCodigo& r : {CodigoDe("TXT", 301), CodigoDe("CEN", 303)}) doc.dat.AñadeCodigo(r);
        Oyente oyente;
        frmZorvi f;
        MotorZorvi& v = f.Motor();
        MuestraVentana(f, oyente, doc);
        v.ReDibuja();
        v.valModoVisualizar(false);
        doc.dat.IniciaDeshacer();
        v.CambiarCodigo(c.codigo);
        v.Estado.ModoGrafico = c.modoGrafico;
        v.Estado.ModoCirculo = c.modoCirculo;
        EnLaPantalla(f);
        const QImage antes = f.ImagenPicture().convertToFormat(QImage::Format_RGB32);
        for (const PuntoXY& p : c.clics) {
            if (conGoma) {
                QTest::mouseMove(f.picPant(), EnPantalla(v, p.X, p.Y) + QPoint(7, 5));
                QTest::mouseMove(f.picPant(), EnPantalla(v, p.X, p.Y));
            }
            QTest::mouseClick(f.picPant(), Qt::LeftButton, Qt::NoModifier, EnPantalla(v, p.X, p.Y));
            if (doc.dat.NumeroElementos() > 0) break;
        }
        if (c.botonDerecho) QTest::mouseClick(f.picPant(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
        ASSERT_EQ(doc.dat.NumeroElementos(), 1) << c.nombre;
        const QImage lienzo = f.ImagenPicture().convertToFormat(QImage::Format_RGB32);
        EXPECT_NE(lienzo, antes) << c.nombre << ": no se dibujó";
        EXPECT_EQ(EnLaPantalla(f), lienzo) << c.nombre << ": la pantalla no muestra lo dibujado";
        EXPECT_EQ(guion->pitidos, 0) << c.nombre;
    }
}
