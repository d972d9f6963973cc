// The graphic window's line insertion as a user meets it: the cuts and the
// inserted point taken with the mouse, the olive insertion line following
// the pointer, the right button storing the line; and the outline of the
// edition following the pointer while it is moved.
#include <QTest>
#include <cstdlib>

#include "tests/graphic/ventanas/zorvi_ventana.h"

using namespace zorvi_prueba;

namespace {

struct VentanaLineas {
    GuionAvisos guion;
    SistemaInstalado sistema;
    Documento doc;
    Oyente oyente;
    frmZorvi f;
    VentanaLineas() {
        doc.Linea({{10, 10}, {30, 10}, {70, 10}, {90, 10}});
        MotorZorvi& v = f.Motor();
        MuestraVentana(f, oyente, doc);
        EstadoVentana e = v.valEstado();
        e.ColorElastica = 0xFFFFFF;
        v.valEstado(e);
        v.valModoVisualizar(false);
        doc.dat.IniciaDeshacer();
        v.ReDibuja();
    }
    MotorZorvi& v() { return f.Motor(); }
    QPoint EnPantalla(double x, double y) { return zorvi_prueba::EnPantalla(v(), x, y); }
    void Clic(double x, double y) { QTest::mouseClick(f.picPant(), Qt::LeftButton, Qt::NoModifier, EnPantalla(x, y)); }
    QImage Imagen() const { return f.ImagenPicture().convertToFormat(QImage::Format_RGB32); }
    // Saved for a look when QUIMBREL_VER_VENTANAS names a folder.
    void Guarda(const QImage& i, const char* nombre) {
        if (const char* d = std::getenv("QUIMBREL_VER_VENTANAS")) i.save(QString(d) + "/" + nombre);
    }
};

// Pixels of the picture near the colour given.
int Pixeles(const QImage& i, QColor c) {
    int n = 0;
    for (int y = 0; y < i.height(); ++y)
        for (int x = 0; x < i.width(); ++x) {
            const QColor p(i.pixel(x, y));
            if (std::abs(p.red() - c.red()) < 30 && std::abs(p.green() - c.green()) < 30 &&
                std::abs(p.blue() - c.blue()) < 30)
                ++n;
        }
    return n;
}

}  // namespace

TEST(frmZorviLineas, InsertarConElRaton) {
    VentanaLineas w;
    MotorZorvi& v = w.v();
    const QImage antes = w.Imagen();
    v.InsertarLinea();
    EXPECT_EQ(w.oyente.ultimoMensaje, "Insertar línea: Punto de Corte Inicial.");
    w.Clic(25, 11);
    EXPECT_EQ(w.oyente.ultimoMensaje, "Insertar línea: Punto de Corte Final.");
    w.Clic(75, 9);
    EXPECT_EQ(w.oyente.ultimoMensaje, "Insertar línea: Punto de Inserción 1.");
    // The pointer over the picture: the olive line from the first cut to the
    // pointer and on to the second cut.
    QTest::mouseMove(w.f.picPant(), w.EnPantalla(50, 40));
    const QImage goma = w.Imagen();
    w.Guarda(goma, "insertar_goma.png");
    EXPECT_GT(Pixeles(goma, QColor(128, 128, 0)), 60);
    EXPECT_EQ(Pixeles(antes, QColor(128, 128, 0)), 0);
    w.Clic(50, 40);
    EXPECT_EQ(w.oyente.ultimoMensaje, "Insertar línea: Punto de Inserción 2.");
    QTest::mouseClick(w.f.picPant(), Qt::RightButton, Qt::NoModifier, w.EnPantalla(5, 45));
    EXPECT_EQ(w.guion->pitidos, 0);
    ASSERT_TRUE(w.doc.dat.PrimerElto());
    cldGElto& e = w.doc.dat.LeeElto();
    std::vector<double> xs, ys;
    double x, y, z;
    for (bool h = e.PrimerPunto() && e.LeePunto(x, y, z); h; h = e.LeePunto(x, y, z)) xs.push_back(x), ys.push_back(y);
    ASSERT_EQ(xs.size(), 5u);
    EXPECT_NEAR(xs[1], 25, 0.5);
    EXPECT_NEAR(xs[3], 75, 0.5);
    EXPECT_NEAR(ys[2], 40, 0.5);
    v.ReDibuja();
    const QImage despues = w.Imagen();
    w.Guarda(despues, "insertar_hecho.png");
    EXPECT_EQ(Pixeles(despues, QColor(128, 128, 0)), 0);  // no rubber band left behind
}

TEST(frmZorviLineas, MoverLaEdicionMuestraSuContorno) {
    VentanaLineas w;
    MotorZorvi& v = w.v();
    w.doc.Simbolo(50, 30);
    v.ReDibuja();
    v.EdTodo();
    // The line's vertex at (30, 10) made current, as a double click does.
    ComandoGraf k;
    k.Codigo = NumeroComando(CodigoComando::InfoElemento);
    k.Boton = -1;
    k.X = 30, k.Y = 10;
    v.EjecutaComando(k, false);
    v.ModificarMover();
    EXPECT_EQ(v.Operacion, 7);
    EXPECT_GT(v.UltimoFigura, 0);
    const QImage antes = w.Imagen();
    QTest::mouseMove(w.f.picPant(), w.EnPantalla(40, 35));
    const QImage contorno = w.Imagen();
    w.Guarda(contorno, "mover_contorno.png");
    EXPECT_NE(contorno, antes);
    w.Clic(40, 35);
    EXPECT_EQ(w.guion->pitidos, 0);
    EXPECT_EQ(v.UltimoFigura, -1);
}
