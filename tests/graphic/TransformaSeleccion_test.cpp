// The similarity of the selection on one element of each code type.
#include "graphic/TransformaSeleccion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <algorithm>
#include <limits>
#include <tuple>

#include "core/documento/cldGElto.h"
#include "core/geometria/clMath.h"

namespace {

const double Pi = std::acos(-1.0);

// A quarter turn about the origin at twice the size: (1, 0) goes to (0, 2).
Similitud CuartoDeVuelta(bool simetria = false) {
    clMath gm;
    Similitud s;
    EXPECT_TRUE(s.Desde(0, 0, 1, 0, 0, 0, 0, 2, simetria, gm));
    return s;
}

TEST(TransformaSeleccion, Coeficientes) {
    clMath gm;
    Similitud s = CuartoDeVuelta();
    EXPECT_NEAR(gm.NormalizaAngulo(s.Giro), Pi / 2, 1e-9);
    EXPECT_NEAR(s.Escala, 2, 1e-12);
    double x, y;
    s.Aplica(3, 4, x, y);
    EXPECT_NEAR(x, -8, 1e-9);
    EXPECT_NEAR(y, 6, 1e-9);
    // (0,0),(10,0) onto (100,100),(100,120): quarter turn, twice the size.
    ASSERT_TRUE(s.Desde(0, 0, 10, 0, 100, 100, 100, 120, false, gm));
    s.Aplica(0, 0, x, y);
    EXPECT_NEAR(x, 100, 1e-9);
    EXPECT_NEAR(y, 100, 1e-9);
    s.Aplica(10, 0, x, y);
    EXPECT_NEAR(x, 100, 1e-9);
    EXPECT_NEAR(y, 120, 1e-9);
    // Coincident source points, or numbers that are not numbers: refused.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Similitud r;
    EXPECT_FALSE(r.Desde(5, 5, 5, 5, 0, 0, 1, 1, false, gm));
    EXPECT_FALSE(r.Desde(0, 0, 1, 0, nan, 0, 1, 1, false, gm));
    EXPECT_FALSE(r.Desde(0, 0, 1e-300, 0, 0, 0, 1e300, 0, false, gm));
    EXPECT_DOUBLE_EQ(r.A, 1);
}

TEST(TransformaSeleccion, PorTipoDeCodigo) {
    clMath gm;
    const Similitud s = CuartoDeVuelta();
    struct Caso {
        std::int16_t tipo;
        double anguloEsperado;  // radians after the turn
        std::int16_t anchoEsperado, altoEsperado;
    };
    const Caso casos[] = {
        {301, Pi / 2 + 0.25, 10, 20},  // labels turn and grow
        {302, 0.25, 10, 20},           // spot heights keep their angle
        {303, 0.25, 10, 20},           // centroid labels too
        {101, Pi / 2 + 0.25, 10, 10},  // symbols turn; their height is not scaled
        {111, 0.25, 10, 10},           // images keep their angle
    };
    for (const auto& c : casos) {
        cldGElto e;
        e.Tipo(c.tipo);
        e.X0 = 1, e.Y0 = 1, e.Angulo = 0.25f;
        e.Ancho(5);
        e.Alto(c.tipo == 101 || c.tipo == 111 ? 10 : 10);
        TransformaElemento(e, s, 1000, 0, gm);
        EXPECT_NEAR(e.X0, -2, 1e-9) << c.tipo;
        EXPECT_NEAR(e.Y0, 2, 1e-9) << c.tipo;
        EXPECT_NEAR(e.Angulo, c.anguloEsperado, 1e-6) << c.tipo;
        EXPECT_EQ(e.Ancho(), c.anchoEsperado) << c.tipo;
        EXPECT_EQ(e.Alto(), c.tipo == 101 || c.tipo == 111 ? 10 : c.altoEsperado) << c.tipo;
    }
    cldGElto l;
    l.Tipo(201);
    l.AñadePunto(1, 0, 5);
    l.AñadePunto(0, 1, 7);
    TransformaElemento(l, s, 1000, 0, gm);
    double x, y, z;
    ASSERT_TRUE(l.PrimerPunto());
    ASSERT_TRUE(l.LeePunto(x, y, z));
    EXPECT_NEAR(x, 0, 1e-9);
    EXPECT_NEAR(y, 2, 1e-9);
    EXPECT_FLOAT_EQ(z, 5);
    ASSERT_TRUE(l.LeePunto(x, y, z));
    EXPECT_NEAR(x, -2, 1e-9);
    EXPECT_NEAR(y, 0, 1e-9);
    EXPECT_FLOAT_EQ(z, 7);
}

TEST(TransformaSeleccion, TamañoQueDesbordaSeConserva) {
    clMath gm;
    Similitud s;
    ASSERT_TRUE(s.Desde(0, 0, 1, 0, 0, 0, 4, 0, false, gm));
    cldGElto e;
    e.Tipo(101);
    e.Ancho(9000);  // 36 000 is beyond the 16-bit range
    TransformaElemento(e, s, 1000, 0, gm);
    EXPECT_EQ(e.Ancho(), 9000);
}

TEST(TransformaSeleccion, RotuloReflejadoSegunSuJustificacion) {
    clMath gm;
    Similitud s;
    // A move of 10 along X, mirrored about x = 10: X0 3 goes to 13, then to 7.
    ASSERT_TRUE(s.Desde(0, 0, 1, 0, 10, 0, 11, 0, true, gm));
    struct Caso {
        std::int16_t justificacion;
        double x0Esperado;
    };
    // "ABC", Ancho 100 at 1:1000: w = 8.2 per character, 24.6 in all; the
    // mirrored angle is 0, so the shift runs along X.
    for (const Caso& c : {Caso{0, 7 - 24.6}, {1, 7 - 24.6}, {2, 7}, {3, 7 + 24.6}, {4, 7 + 24.6}, {9, 7}}) {
        cldGElto e;
        e.Tipo(301);
        e.Rotulo("ABC");
        e.Ancho(100);
        e.X0 = 3, e.Y0 = 4, e.Angulo = 0;
        TransformaElemento(e, s, 1000, c.justificacion, gm);
        EXPECT_NEAR(e.X0, c.x0Esperado, 1e-6) << c.justificacion;
        EXPECT_NEAR(e.Y0, 4, 1e-6);
        EXPECT_NEAR(e.Angulo, 0, 1e-6);
    }
    // A symbol's angle is mirrored: 0.5 becomes 2π − 0.5.
    cldGElto sim;
    sim.Tipo(101);
    sim.Angulo = 0.5f;
    TransformaElemento(sim, s, 1000, 0, gm);
    EXPECT_NEAR(sim.Angulo, 2 * Pi - 0.5, 1e-6);
    // An image is mirrored by its left edge: 2·10 − (X0 + Ancho·EscalaRef/10000).
    cldGElto img;
    img.Tipo(111);
    img.X0 = 3;
    img.Ancho(50);
    TransformaElemento(img, s, 2000, 0, gm);
    EXPECT_NEAR(img.X0, 20 - (13 + 10), 1e-9);
}

TEST(TransformaSeleccion, AcotacionMovidaLlevaSuRotulo) {
    clMath gm;
    // A dimension placed as the document places it from its ends.
    auto acotacion = [](cldGElto& e, double x1, double y1, double x2, double y2, double dist, int desp,
                        double escala) {
        e.Tipo(311);
        e.Alto(20);
        e.Escala = escala;
        e.AcotX1 = x1, e.AcotY1 = y1, e.AcotX2 = x2, e.AcotY2 = y2;
        e.AcotDist = dist;
        e.AcotDesp(desp);
    };
    // A far move: the label must follow the ends, not stay behind.
    Similitud s;
    ASSERT_TRUE(s.Desde(0, 0, 1, 0, 3000000, 4000000, 3000001, 4000000, false, gm));
    cldGElto e, esperado;
    acotacion(e, 0, 0, 10, 0, 10, 0, 1000);
    TransformaElemento(e, s, 500, 0, gm);
    acotacion(esperado, 3000000, 4000000, 3000010, 4000000, 10, 0, 500);
    EXPECT_NEAR(e.AcotX1, 3000000, 1e-6);
    EXPECT_NEAR(e.AcotX2, 3000010, 1e-6);
    EXPECT_NEAR(e.X0, esperado.X0, 1e-6);
    EXPECT_NEAR(e.Y0, esperado.Y0, 1e-6);
    EXPECT_GT(e.X0, 3000000);
    EXPECT_DOUBLE_EQ(e.Escala, 500);
    EXPECT_NEAR(e.AcotDist, 10, 1e-9);

    // Mirrored about x = 0: distance and label position change sign, and the
    // result is the dimension the document would make of the mirrored ends.
    Similitud m;
    ASSERT_TRUE(m.Desde(0, 0, 1, 0, 0, 0, 1, 0, true, gm));
    cldGElto a, b;
    acotacion(a, 0, 0, 10, 5, 11, 40, 1000);
    TransformaElemento(a, m, 1000, 0, gm);
    acotacion(b, 0, 0, -10, 5, -11, -40, 1000);
    for (auto [v, w] : {std::pair{a.AcotX1, b.AcotX1}, {a.AcotY1, b.AcotY1}, {a.AcotX2, b.AcotX2}, {a.AcotY2, b.AcotY2},
                        {a.AcotDist, b.AcotDist}, {a.X0, b.X0}, {a.Y0, b.Y0}})
        EXPECT_NEAR(v, w, 1e-9);
    EXPECT_EQ(a.AcotDesp(), -40);
}

}  // namespace

#include "tests/graphic/zorvi_prueba.h"
#include "tests/support/AccesoDocumento.h"

namespace {

// The lines of the document, live ones, as point lists.
using P = std::pair<double, double>;
std::vector<std::vector<P>> Lineas(clDat& dat) {
    std::vector<std::vector<P>> r;
    if (!dat.PrimerElto()) return r;
    do {
        cldGElto& e = dat.LeeElto();
        if (e.Tipo() != 201) continue;
        std::vector<P> l;
        double x, y, z;
        if (e.PrimerPunto())
            while (e.LeePunto(x, y, z)) l.push_back({std::round(x * 1e6) / 1e6 + 0.0, std::round(y * 1e6) / 1e6 + 0.0});
        r.push_back(l);
    } while (dat.SiguienteElto());
    std::sort(r.begin(), r.end(), [](const auto& a, const auto& b) {
        return a < b;
    });
    return r;
}

// The document saved, closed and read again, as lee sees it.
template <class F>
auto Reabierto(zorvi_prueba::Documento& d, F lee) {
    d.dat.GuardaSiModificado(false, false);
    d.dat.DesbloqueaArchivo();
    clDat leido;
    DatINI ini;
    ini.ArchivoGrafico = d.carpeta / "prueba.slv";
    ini.Firma = leido.TextoTitulo();
    leido.Inicio(ini, &d.gm, "");
    auto r = lee(leido);
    leido.DesbloqueaArchivo();
    return r;
}

// Two elements in edition (two lines, or with simbolo a symbol and a line)
// and a line left out.
struct DocumentoSeleccion : zorvi_prueba::Documento {
    SistemaDePrueba sistema;
    explicit DocumentoSeleccion(bool simbolo = false) {
        if (simbolo) Simbolo(1, 0);
        else Linea({{0, 5}, {10, 5}});
        Linea({{0, 0}, {10, 0}});
        Linea({{50, 50}, {60, 50}});  // not selected
        dat.IniciaDeshacer();
        for (std::int32_t id : {1, 2}) {
            EXPECT_TRUE(dat.IrAElto(id));
            dat.SeleccionaElto();
        }
    }
};

TEST(TransformaSeleccion, DocumentoMoverCopiarYDeshacer) {
    clMath gm;
    Similitud s;
    // Quarter turn about the origin.
    ASSERT_TRUE(s.Desde(0, 0, 1, 0, 0, 0, 0, 1, false, gm));
    using L = std::vector<std::vector<P>>;
    {
        DocumentoSeleccion d;
        const L antes = Lineas(d.dat);
        ASSERT_TRUE(TransformaSeleccion(d.dat, s, true, gm));
        const L despues = Lineas(d.dat);
        ASSERT_EQ(despues.size(), 3u);
        EXPECT_EQ(despues, (L{{{-5, 0}, {-5, 10}}, {{0, 0}, {0, 10}}, {{50, 50}, {60, 50}}}));
        // Saved, read again: the same.
        EXPECT_EQ(Reabierto(d, Lineas), despues);
        // One undo reverts it whole.
        double x, y;
        ASSERT_TRUE(d.dat.Deshacer(x, y));
        EXPECT_EQ(Lineas(d.dat), antes);
    }
    {
        DocumentoSeleccion d;
        ASSERT_TRUE(TransformaSeleccion(d.dat, s, false, gm));
        EXPECT_EQ(Lineas(d.dat).size(), 5u);
        double x, y;
        ASSERT_TRUE(d.dat.Deshacer(x, y));
        EXPECT_EQ(Lineas(d.dat).size(), 3u);
    }
    {
        // Nothing in edition: nothing done, no undo point.
        zorvi_prueba::Documento d;
        d.Linea({{0, 0}, {1, 1}});
        d.dat.IniciaDeshacer();
        EXPECT_FALSE(TransformaSeleccion(d.dat, s, true, gm));
        double x, y;
        EXPECT_FALSE(d.dat.Deshacer(x, y));
    }
}

// Every live element of the document as text (Id, type, position and
// points at full precision), in document order.
std::vector<std::string> Estado(clDat& dat) {
    std::vector<std::string> r;
    if (!dat.PrimerElto()) return r;
    do {
        cldGElto& e = dat.LeeElto();
        char b[128];
        std::snprintf(b, sizeof b, "%d %d %.17g %.17g", e.Id(), e.Tipo(), e.X0, e.Y0);
        std::string t = b;
        double x, y, z;
        if (e.PrimerPunto())
            while (e.LeePunto(x, y, z)) {
                std::snprintf(b, sizeof b, " (%.17g %.17g)", x, y);
                t += b;
            }
        r.push_back(t);
    } while (dat.SiguienteElto());
    return r;
}

// Moving a selection whose changed copies the document refuses loses
// nothing. A copy the document's checks refuse (a line of one point, as a
// damaged file holds it: the document adds no line of fewer than two) is
// refused before its element is deleted: the line stays, the symbol moves,
// under one undo point.
TEST(TransformaSeleccion, CopiaRehusadaNoBorraNada) {
    clMath gm;
    Similitud s;
    ASSERT_TRUE(s.Desde(0, 0, 1, 0, 0, 0, 2, 0, false, gm));
    DocumentoSeleccion d(true);
    AccesoDocumento::Registro(d.dat, 1).Entero4 = 1;  // the selected line
    const auto antes = Estado(d.dat);
    const auto lineas = Lineas(d.dat);
    ASSERT_EQ(lineas.size(), 2u);
    ASSERT_EQ(lineas[0].size() + lineas[1].size(), 3u);
    ASSERT_TRUE(TransformaSeleccion(d.dat, s, true, gm));
    EXPECT_EQ(Lineas(d.dat), lineas);
    const auto despues = Estado(d.dat);
    ASSERT_EQ(despues.size(), 3u);
    EXPECT_NE(despues, antes);
    EXPECT_NE(std::find(despues.begin(), despues.end(), "4 101 2 0"), despues.end());
    double x, y;
    ASSERT_TRUE(d.dat.Deshacer(x, y));
    EXPECT_EQ(Estado(d.dat), antes);
    EXPECT_FALSE(d.dat.Deshacer(x, y));
    ASSERT_TRUE(d.dat.Rehacer(x, y));
    EXPECT_EQ(Estado(d.dat), despues);
    EXPECT_EQ(Reabierto(d, Estado), despues);
}

// A copy that passes the checks but cannot be stored (carried 10^38 times
// larger, the symbol is stored, the line after it no longer fits the file's
// fields) undoes the whole transformation: the symbol already moved comes
// back too, the result is "not done", and nothing is left to undo or redo.
TEST(TransformaSeleccion, CopiaQueNoCabeDeshaceTodo) {
    clMath gm;
    Similitud s;
    ASSERT_TRUE(s.Desde(0, 0, 1, 0, 0, 0, 1e38, 0, false, gm));
    DocumentoSeleccion d(true);
    const auto antes = Estado(d.dat);
    EXPECT_FALSE(TransformaSeleccion(d.dat, s, true, gm));
    EXPECT_EQ(Estado(d.dat), antes);
    double x, y;
    EXPECT_FALSE(d.dat.Rehacer(x, y));
    EXPECT_FALSE(d.dat.Deshacer(x, y));
    EXPECT_EQ(Estado(d.dat), antes);
    EXPECT_EQ(Reabierto(d, Estado), antes);
}

}  // namespace

namespace {

TEST(TransformaSeleccion, TextoCota) {
    struct Caso {
        double valor;
        std::int16_t decimales;
        const char* texto;
    };
    for (const Caso& c : {Caso{250000, 2, "100000"}, {-250000, 2, "-100000"}, {12, 3, "12"}, {12.5, 1, "12.5"},
                          {12.3456, 4, "12.35"}, {12.3456, -1, "12.35"}, {12.3456, 3, "12.346"}, {0.5, 0, "0"}})
        EXPECT_EQ(TextoCota(c.valor, c.decimales), c.texto) << c.valor << " " << c.decimales;
}

struct Contorno : zorvi_prueba::Documento {
    SistemaDePrueba sistema;
    GuionAvisos guion;
    Contorno() {
        RegCodigo r;
        r.Nombre = "TXT";
        r.Tipo = 301;
        r.Simbolo = 2;  // centred
        r.Banderas = 0x1000;
        dat.AñadeCodigo(r);
    }
    void Selecciona(std::int32_t id) {
        ASSERT_TRUE(dat.IrAElto(id));
        dat.SeleccionaElto();
    }
};

TEST(TransformaSeleccion, ContornoDeSimboloYTexto) {
    clMath gm;
    Contorno d;
    cldGElto s;
    s.Codigo("SIM");
    s.Tipo(101);
    s.X0 = 100, s.Y0 = 50;
    s.Ancho(200);
    d.Selecciona(d.dat.AñadeElto(s));
    auto p = PreparaVisualizacionDinamica(d.dat, false, 0, gm);
    ASSERT_EQ(p.size(), 4u);
    EXPECT_NEAR(p[0].X, 110, 1e-9);
    EXPECT_NEAR(p[1].X, 90, 1e-9);
    EXPECT_DOUBLE_EQ(p[0].Z, -1);
    EXPECT_DOUBLE_EQ(p[1].Z, 0);
    EXPECT_NEAR(p[2].Y, 70, 1e-9);
    EXPECT_NEAR(p[3].Y, 30, 1e-9);
    EXPECT_NEAR(p[2].X, 100, 1e-9);

    Contorno t;
    cldGElto e;
    e.Codigo("TXT");
    e.Tipo(301);
    e.Rotulo("ABC");
    e.X0 = 100, e.Y0 = 50;
    e.Ancho(100);
    e.Alto(200);
    t.Selecciona(t.dat.AñadeElto(e));
    t.dat.BuscaCodigo("LIN");
    p = PreparaVisualizacionDinamica(t.dat, false, 0, gm);
    ASSERT_EQ(p.size(), 5u);
    EXPECT_NEAR(p[0].X, 100 - 12.3, 1e-9);
    EXPECT_NEAR(p[1].X, 100 + 12.3, 1e-9);
    EXPECT_NEAR(p[2].Y, 50 + 19, 1e-9);
    EXPECT_NEAR(p[4].X, p[0].X, 1e-12);
    EXPECT_EQ(t.dat.NombreCodigo(), "LIN");  // the current code is kept
}

TEST(TransformaSeleccion, ContornoReflejadoYRecortado) {
    clMath gm;
    {
        Contorno d;
        d.Linea({{0, 0}, {10, 5}});
        d.Selecciona(1);
        const auto p = PreparaVisualizacionDinamica(d.dat, true, 20, gm);
        ASSERT_EQ(p.size(), 2u);
        EXPECT_DOUBLE_EQ(p[0].X, 40);
        EXPECT_DOUBLE_EQ(p[1].X, 30);
        EXPECT_DOUBLE_EQ(p[1].Y, 5);
    }
    {
        Contorno d;
        std::vector<PuntoXY> muchos;
        for (int i = 0; i < 30000; ++i) muchos.push_back({double(i), double(i % 7)});
        d.Linea(muchos);
        d.Selecciona(1);
        d.guion->EsperaMensaje("Hay demasiados puntos en la selección.\nPara la visualización dinámica sólo se "
                               "muestran los primeros 20.000 puntos.");
        const auto p = PreparaVisualizacionDinamica(d.dat, false, 0, gm);
        EXPECT_EQ(p.size(), 20000u);
    }
}

}  // namespace

#include <fstream>
#include <memory>
#include <sstream>

namespace {

// Lines carried through the similarity against Shapely's affine_transform
// (tools/transforma_shapely.py writes the table).
TEST(TransformaSeleccion, VerticesComoShapely) {
    std::ifstream f(std::string(QUIMBREL_DATOS_PRUEBA) + "/graphic/transforma_shapely.txt");
    ASSERT_TRUE(f) << "falta la tabla";
    clMath gm;
    std::string linea, nombre;
    Similitud s;
    auto e = std::make_unique<cldGElto>();
    std::vector<std::pair<double, double>> esperados;
    int casos = 0, vertices = 0;
    auto compara = [&] {
        if (esperados.empty()) return;
        TransformaElemento(*e, s, 1000, 0, gm);
        double x, y, z;
        ASSERT_TRUE(e->PrimerPunto());
        for (const auto& [X, Y] : esperados) {
            ASSERT_TRUE(e->LeePunto(x, y, z)) << nombre;
            const double tol = 1e-9 * (1 + std::fabs(X) + std::fabs(Y));
            EXPECT_NEAR(x, X, tol) << nombre;
            EXPECT_NEAR(y, Y, tol) << nombre;
            ++vertices;
        }
        esperados.clear();
    };
    while (std::getline(f, linea)) {
        std::istringstream l(linea);
        std::string tipo;
        l >> tipo;
        if (tipo == "caso") {
            compara();
            double p[8];
            int simetria = 0;
            l >> nombre;
            for (double& v : p) l >> v;
            l >> simetria;
            ASSERT_TRUE(s.Desde(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], simetria != 0, gm)) << nombre;
            e = std::make_unique<cldGElto>();
            e->Tipo(201);
            ++casos;
        } else if (tipo == "vertice") {
            double x, y, X, Y;
            l >> x >> y >> X >> Y;
            e->AñadePunto(x, y, 7);
            esperados.push_back({X, Y});
        }
    }
    compara();
    EXPECT_EQ(casos, 13);
    EXPECT_GE(vertices, 50);
}

}  // namespace
