// The outline of the edition on the graphic window while the selection is
// turned or duplicated: drawn turned about the centre, or mirrored, where
// the pointer says, and gone once the point is taken.
#include <QTest>
#include <cstdlib>

#include "tests/graphic/ventanas/zorvi_ventana.h"

using namespace zorvi_prueba;

namespace {

struct VentanaTransforma {
    GuionAvisos guion;
    SistemaInstalado sistema;
    Documento doc;
    Oyente oyente;
    frmZorvi f;
    VentanaTransforma() {
        doc.Linea({{20, 10}, {50, 10}});
        doc.Linea({{0, 50}, {100, 0}});  // the drawing's extent, away from the points looked at
        MotorZorvi& v = f.Motor();
        MuestraVentana(f, oyente, doc);
        EstadoVentana e = v.valEstado();
        e.ColorElastica = 0xFFFFFF;
        e.ProximoContinuo = false;
        e.ModoOrto = false;
        v.valEstado(e);
        v.valModoVisualizar(false);
        doc.dat.IniciaDeshacer();
        v.ReDibuja();
        // The line picked at its first vertex, as a double click does.
        ComandoGraf k;
        k.Codigo = NumeroComando(CodigoComando::InfoElemento);
        k.Boton = -1;
        k.X = 20, k.Y = 10;
        v.EjecutaComando(k, false);
    }
    MotorZorvi& v() { return f.Motor(); }
    // The pointer moved over the picture to the world point.
    void Mueve(double x, double y) {
        const QPoint p = EnPantalla(v(), x, y);
        v().picPant_MouseMove(0, 0, p.x(), p.y());
    }
    QImage Imagen() const { return f.ImagenPicture().convertToFormat(QImage::Format_RGB32); }
    // Whether the picture is lit at the world point (the outline is drawn in white).
    bool Blanco(const QImage& i, double x, double y) {
        const QPoint p = EnPantalla(v(), x, y);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (QColor(i.pixel(p.x() + dx, p.y() + dy)).lightness() > 200) return true;
        return false;
    }
    void Guarda(const QImage& i, const char* nombre) {
        if (const char* d = std::getenv("QUIMBREL_VER_VENTANAS")) i.save(QString(d) + "/" + nombre);
    }
};

}  // namespace

TEST(frmZorviTransforma, ElContornoGiraConElPuntero) {
    VentanaTransforma w;
    w.guion->EsperaMensaje("¿ Desea marcar un único punto ?", vbYes);
    w.v().ModificarGirar();
    ASSERT_EQ(w.v().Operacion, 26);
    const QImage antes = w.Imagen();
    EXPECT_FALSE(w.Blanco(antes, 20, 35));
    // The pointer straight above the centre: the line's outline stands
    // upright, past the rubber line to the pointer (both drawn in XOR, so
    // where they overlap they cancel).
    w.Mueve(20, 25);
    const QImage girado = w.Imagen();
    w.Guarda(girado, "girar_contorno.png");
    EXPECT_TRUE(w.Blanco(girado, 20, 32));
    EXPECT_TRUE(w.Blanco(girado, 20, 38));
    EXPECT_FALSE(w.Blanco(girado, 35, 25));
    QTest::mouseClick(w.f.picPant(), Qt::LeftButton, Qt::NoModifier, EnPantalla(w.v(), 20, 25));
    EXPECT_EQ(w.guion->pitidos, 0);
    EXPECT_EQ(w.v().UltimoFigura, -1);
    // The turned line, in edition, now stands from (20, 10) to (20, 40).
    ASSERT_EQ(w.doc.dat.NumeroSeleccionados(), 1);
    ASSERT_TRUE(w.doc.dat.PrimerMarcado());
    cldGElto& e = w.doc.dat.LeeElto();
    double x, y, z;
    ASSERT_TRUE(e.PrimerPunto() && e.LeePunto(x, y, z) && e.LeePunto(x, y, z));
    EXPECT_NEAR(x, 20, 0.3);  // a pixel is a quarter of a unit
    EXPECT_NEAR(y, 40, 0.3);
}

TEST(frmZorviTransforma, ElContornoDelDuplicadoReflejado) {
    VentanaTransforma w;
    w.v().ModificarDuplicar(true);
    ASSERT_EQ(w.v().Operacion, 8);
    // Mirrored about the pointer's vertical: the copy runs to the left of it.
    w.Mueve(70, 30);
    const QImage i = w.Imagen();
    w.Guarda(i, "duplicar_contorno.png");
    EXPECT_TRUE(w.Blanco(i, 55, 30));
    EXPECT_FALSE(w.Blanco(i, 85, 30));
}
