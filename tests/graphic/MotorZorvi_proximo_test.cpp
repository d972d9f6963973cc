// The proximity snap: its order, its ties and the grid node found at once.
#include <cmath>

#include "tests/graphic/zorvi_prueba.h"

using namespace zorvi_prueba;

namespace {
struct Busqueda {
    bool encontrado;
    double x, y, z;
};

Busqueda Busca(MotorZorvi& v, double x, double y) {
    double z = 7;
    bool e = false;
    v.BuscarProximo(x, y, z, e);
    return {e, x, y, z};
}

EstadoVentana SinPuntosRef(MotorZorvi& v) {
    EstadoVentana e = v.valEstado();
    for (auto& p : e.PuntosRef) p = {CoordenadaIndefinida, 0, 0};
    e.DistanciaProximo = 2;
    return e;
}
}  // namespace

TEST(ZorviProximo, PuntosDeReferenciaPrimero) {
    Ventana w;
    w.doc.Linea({{10, 10}, {50, 10}});
    EstadoVentana e = SinPuntosRef(w.v);
    e.PuntosRefVisibles = true;
    e.PuntosRef[3] = {12, 10, 5};   // at exactly the tolerance from (10, 10)
    e.PuntosRef[7] = {8, 10, 6};    // the same distance, a later slot
    e.PuntosRef[12] = {10, 10, 9};  // slot 12 is never a target
    w.v.valEstado(e);
    Busqueda b = Busca(w.v, 10, 10);  // a reference point wins over the nearer vertex
    EXPECT_TRUE(b.encontrado);
    EXPECT_DOUBLE_EQ(b.x, 12);
    EXPECT_DOUBLE_EQ(b.z, 5);
    e.PuntosRefVisibles = false;
    w.v.valEstado(e);
    b = Busca(w.v, 10.5, 10.5);  // then the document's vertex
    EXPECT_TRUE(b.encontrado);
    EXPECT_DOUBLE_EQ(b.x, 10);
    EXPECT_DOUBLE_EQ(b.y, 10);
    b = Busca(w.v, 30, 30);  // nothing: the point is left as it was
    EXPECT_FALSE(b.encontrado);
    EXPECT_DOUBLE_EQ(b.x, 30);
    EXPECT_DOUBLE_EQ(b.z, 7);
}

TEST(ZorviProximo, NodoDeLaCuadricula) {
    struct Caso {
        double sep, x, y;
        bool encontrado;
        double nx, ny;
    };
    const Caso casos[] = {
        {10, 21, 39, true, 20, 40},
        {10, 25, 35, false, 0, 0},      // the tolerance 2 is short of every node
        {2, 1, 1, true, 0, 0},          // a tie on both axes: the lower X, then the lower Y
        {2, -1, 3, true, -2, 2},        // crossing zero
        {0.0009, 1, 1, false, 0, 0},    // too fine: no grid
        {0.1, 30.04, 20.06, true, 30, 20.1},
    };
    for (const auto& c : casos) {
        Ventana w;
        w.v.ReDibuja();
        EstadoVentana e = SinPuntosRef(w.v);
        e.ModoCuadricula = e.CuadriculaProximidad = true;
        e.SepProximidad = c.sep;
        w.v.valEstado(e);
        const Busqueda b = Busca(w.v, c.x, c.y);
        EXPECT_EQ(b.encontrado, c.encontrado) << c.sep << " " << c.x;
        if (c.encontrado) {
            EXPECT_NEAR(b.x, c.nx, 1e-9) << c.sep << " " << c.x;
            EXPECT_NEAR(b.y, c.ny, 1e-9) << c.sep << " " << c.x;
            EXPECT_EQ(b.z, 0);
        }
    }
    // A view 2001 spacings wide skips the grid.
    Ventana w;
    w.v.ReDibuja();
    EstadoVentana e = SinPuntosRef(w.v);
    e.ModoCuadricula = e.CuadriculaProximidad = true;
    e.SepProximidad = (w.v.Graf.XMax() - w.v.Graf.XMin()) / 2001;
    w.v.valEstado(e);
    EXPECT_FALSE(Busca(w.v, w.v.Graf.XMin() + 5 * e.SepProximidad, 0).encontrado);
}

// The nearest node found at once is the one a walk over the view's nodes
// keeps (the first nearest, walking X then Y upwards).
TEST(ZorviProximo, NodoComoElRecorrido) {
    Ventana w;
    w.v.ReDibuja();
    EstadoVentana e = SinPuntosRef(w.v);
    e.ModoCuadricula = e.CuadriculaProximidad = true;
    e.SepProximidad = 2.5;
    e.DistanciaProximo = 10;
    w.v.valEstado(e);
    const double s = e.SepProximidad;
    const double x0 = std::floor(w.v.Graf.XMin() / s) * s, y0 = std::floor(w.v.Graf.YMin() / s) * s;
    for (double px = -3; px < 105; px += 1.25)
        for (double py = -3; py < 55; py += 1.25) {
            double mejorX = 0, mejorY = 0, mejor = -1;
            for (double x = x0; x <= w.v.Graf.XMax() + 1.2 * s; x += s)
                for (double y = y0; y <= w.v.Graf.YMax() + 1.2 * s; y += s) {
                    const double d = std::hypot(x - px, y - py);
                    if (d <= e.DistanciaProximo && (mejor < 0 || d < mejor)) mejor = d, mejorX = x, mejorY = y;
                }
            const Busqueda b = Busca(w.v, px, py);
            ASSERT_EQ(b.encontrado, mejor >= 0);
            EXPECT_NEAR(b.x, mejorX, 1e-9) << px << "," << py;
            EXPECT_NEAR(b.y, mejorY, 1e-9) << px << "," << py;
        }
}

TEST(ZorviProximo, DocumentoYArchivoDeReferencia) {
    struct Caso {
        double refX;
        double esperadaX;
    };
    // The document's vertex is at 10; the reference file's is nearer, as far, or out of reach.
    const Caso casos[] = {{10.6, 10.6}, {12, 10}, {8.5, 10}};
    for (const auto& c : casos) {
        Ventana w;
        w.doc.Linea({{10, 10}, {50, 10}});
        auto ref = std::make_shared<Documento>();
        ref->Linea({{c.refX, 10}, {c.refX, 40}});
        EstadoVentana e = SinPuntosRef(w.v);
        e.AGRefActivo = e.AGRefProximo = true;
        e.AGRefDat = std::shared_ptr<clDat>(ref, &ref->dat);
        w.v.valEstado(e);
        const Busqueda b = Busca(w.v, 11, 10);
        EXPECT_TRUE(b.encontrado);
        EXPECT_DOUBLE_EQ(b.x, c.esperadaX) << c.refX;
    }
}
