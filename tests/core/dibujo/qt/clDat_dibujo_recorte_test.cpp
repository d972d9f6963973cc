// A zoomed redraw reads only the records whose box meets the view: on seeded
// random documents of every kind of element (wide and dashed lines, 3D lines,
// enclosures, symbols, labels, spot heights, dimensions, a hidden code,
// deleted and selected records) the picture, the pen's colour and the current
// code come out exactly as from the walk of the whole table (an identity
// display transformation reads the table whole), at several views, also
// after additions and deletions made once the index is built.
#include <gtest/gtest.h>

#include <QImage>
#include <random>
#include <string>
#include <tuple>

#include "core/base/ErrorSistema.h"
#include "platform/qt/LienzoQt.h"
#include "tests/support/DocumentoPrueba.h"
#include "tests/support/PantallaPrueba.h"

namespace {

constexpr int Ancho = 160, Alto = 120;

void Codigos(DocumentoPrueba& d) {
    RegCodigo ancha = CodigoColor("LIN", 201, 0x0000FF);
    ancha.Grosor = 9;
    d.Codigo(ancha);
    RegCodigo trazos = CodigoColor("DISCON", 201, 0x008000);
    trazos.TipoLinea = 2;
    d.Codigo(trazos);
    d.Codigo(CodigoColor("L3D", 203, 0x808000));
    RegCodigo recinto = CodigoColor("REC", 401, 0x00C0C0);
    recinto.Modo = 1;
    d.Codigo(recinto);
    RegCodigo simbolo = CodigoColor("SIM", 101, 0x800080);
    simbolo.Simbolo = 4;
    d.Codigo(simbolo);
    RegCodigo rotulo = CodigoColor("ROT", 301, 0x000080);
    rotulo.Grosor = 1;
    d.Codigo(rotulo);
    d.Codigo(CodigoColor("COTA", 302, 0x404040));
    RegCodigo acotacion = CodigoColor("ACOT", 311, 0xFF0000);
    acotacion.Estilo = 0x2003;
    d.Codigo(acotacion);
    d.Codigo(CodigoColor("OCULTO", 201, 0x00FF00, 0));
}

// Elements scattered over a world four times the picture, some far out.
void LlenaAlAzar(DocumentoPrueba& d, std::mt19937& azar, int cuantos) {
    std::uniform_real_distribution<double> lugar(-100, 300), paso(-30, 30);
    std::uniform_int_distribution<int> tipo(0, 9), vertices(2, 5), alto(4, 40);
    for (int k = 0; k < cuantos; ++k) {
        const double x = lugar(azar), y = lugar(azar);
        cldGElto e;
        e.X0 = x;
        e.Y0 = y;
        e.Angulo = static_cast<float>(paso(azar) / 20);
        switch (tipo(azar)) {
        case 0:
            e.Codigo("SIM");
            e.Tipo(101);
            e.Ancho(alto(azar));
            d.Alta(e);
            break;
        case 1:
        case 2: {
            const bool cota = k % 2 == 0;
            e.Codigo(cota ? "COTA" : "ROT");
            e.Tipo(cota ? 302 : 301);
            if (cota) e.Z0 = paso(azar) * 10;
            else e.Rotulo("R" + std::to_string(k));
            const int a = alto(azar);
            e.Alto(a);
            e.Ancho(a * 7 / 10);
            d.Alta(e);
            break;
        }
        case 3: d.Acotacion("ACOT", x, y, std::to_string(k), x + paso(azar), y + paso(azar), x + paso(azar), y + paso(azar)); break;
        case 4:
            e.Codigo("REC");
            e.Tipo(401);
            for (const auto& [dx, dy] : {std::pair{0, 0}, {25, 0}, {25, 20}, {0, 20}, {0, 0}}) e.AñadePunto(x + dx, y + dy, 0);
            d.Alta(e);
            break;
        default: {
            const char* codigos[] = {"LIN", "DISCON", "L3D", "OCULTO"};
            const int c = k % 4;
            e.Codigo(codigos[c]);
            e.Tipo(c == 2 ? 203 : 201);
            e.X0 = e.Y0 = 0;
            e.Angulo = 0;
            double px = x, py = y;
            for (int v = vertices(azar); v > 0; --v) {
                e.AñadePunto(px, py, 0);
                px += paso(azar);
                py += paso(azar);
            }
            d.Alta(e);
        }
        }
    }
}

struct Dibujo {
    QImage imagen;
    std::int32_t color;
    std::int32_t codigo;
};

Dibujo Dibuja(DocumentoPrueba& d, PantallaPrueba<LienzoQt>& p, double x0, double y0, double x1, double y1) {
    p.pluma->ReInicio(&p.lienzo, {x0, x1, x1, x0}, {y1, y1, y0, y0});
    p.lienzo.Limpiar();
    p.pluma->FijaColor(0x123456);
    d->PrimerCodigo();
    d.doc.DibujaGrafico(*p.pluma, 0);
    return {p.lienzo.Imagen().copy(), p.pluma->Color(), d->IndiceCodigoActual()};
}

// The views: the whole world, the picture's own, zooms here and there, one
// beyond every element and one that only grazes an edge.
void ComparaVistas(DocumentoPrueba& d, PantallaPrueba<LienzoQt>& p, const std::string& paso) {
    struct Vista {
        double x0, y0, x1, y1;
    };
    const Vista vistas[] = {{-120, -120, 320, 320}, {0, 0, Ancho - 1, Alto - 1}, {40, 40, 80, 70},
                            {100.5, -20.25, 116.5, -8.25}, {250, 250, 290, 280}, {5000, 5000, 5100, 5075},
                            {-10, 10, 6, 22}};
    for (const Vista& v : vistas) {
        d->QuitaTransformacion();
        const Dibujo recorte = Dibuja(d, p, v.x0, v.y0, v.x1, v.y1);
        ASSERT_TRUE(d->FijaTransformacion(0, 0, 1, 0, 0, 0, 1, 0));
        const Dibujo entero = Dibuja(d, p, v.x0, v.y0, v.x1, v.y1);
        d->QuitaTransformacion();
        EXPECT_TRUE(recorte.imagen == entero.imagen) << paso << ": vista " << v.x0 << ", " << v.y0;
        EXPECT_EQ(recorte.color, entero.color) << paso << ": vista " << v.x0 << ", " << v.y0;
        EXPECT_EQ(recorte.codigo, entero.codigo) << paso << ": vista " << v.x0 << ", " << v.y0;
    }
}

}  // namespace

TEST(DibujoRecorte, LaVistaAmpliadaDibujaLoMismoQueLaTablaEntera) {
    for (const unsigned semilla : {1u, 7u, 2024u}) {
        DocumentoPrueba d{DocumentoPrueba::EnMemoria{10000}};
        PantallaPrueba<LienzoQt> p{Ancho, Alto};
        Codigos(d);
        d->FijaModoVisualizacion(4096);
        std::mt19937 azar(semilla);
        LlenaAlAzar(d, azar, 300);
        // A few selected records are drawn highlighted.
        for (std::int32_t id = 3; id < 300; id += 37)
            if (d->IrAElto(id)) d->SeleccionaElto();
        const std::string s = "semilla " + std::to_string(semilla);
        ComparaVistas(d, p, s);
        // Once the index is built: more elements, and some deleted.
        LlenaAlAzar(d, azar, 60);
        for (std::int32_t id = 5; id < 360; id += 23) {
            if (!d->IrAElto(id)) continue;
            try {
                d->BorraElto();
            } catch (const ErrorSistema&) {
            }
        }
        ComparaVistas(d, p, s + " tras altas y bajas");
    }
}

// The canvas's cache of shapes changes no pixel of a redraw: the same seeded
// documents (labels at every size and angle, wide and dashed lines, symbols,
// highlighted records) drawn at the same views with the cache and without.
TEST(DibujoRecorte, LaCacheDeFormasDelLienzoDibujaLoMismo) {
    for (const unsigned semilla : {5u, 99u}) {
        DocumentoPrueba d{DocumentoPrueba::EnMemoria{10000}};
        PantallaPrueba<LienzoQt> conCache{Ancho, Alto}, sinCache{Ancho, Alto};
        sinCache.lienzo.UsaCacheFormas(false);
        Codigos(d);
        d->FijaModoVisualizacion(4096);
        std::mt19937 azar(semilla);
        LlenaAlAzar(d, azar, 400);
        for (std::int32_t id = 2; id < 400; id += 29)
            if (d->IrAElto(id)) d->SeleccionaElto();
        for (const auto& [x0, y0, x1, y1] : {std::tuple{-120.0, -120.0, 320.0, 320.0}, {0.0, 0.0, Ancho - 1.0, Alto - 1.0},
                                             {40.0, 40.0, 80.0, 70.0}, {100.5, -20.25, 116.5, -8.25}, {-7.3, 3.1, 60.2, 53.4}}) {
            const Dibujo a = Dibuja(d, conCache, x0, y0, x1, y1);
            const Dibujo b = Dibuja(d, sinCache, x0, y0, x1, y1);
            EXPECT_TRUE(a.imagen == b.imagen) << "semilla " << semilla << ": vista " << x0 << ", " << y0;
        }
    }
}
