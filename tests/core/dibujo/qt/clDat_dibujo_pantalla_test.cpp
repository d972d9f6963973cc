// The document drawn on the program's canvas: pixel probes of the drawing
// walker, and one reference picture per display mode compared within a small
// tolerance (tests/data/dibujo/modo_<n>.png, made by
// tests/tools/dibujo_doradas.sh).
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>

#include "platform/qt/LienzoQt.h"
#include "tests/support/DocumentoPrueba.h"
#include "tests/support/PantallaPrueba.h"


namespace {

constexpr std::int32_t Blanco = 0xFFFFFF, Rojo = 0x0000FF, Verde = 0x00FF00, Azul = 0xFF0000;

// A small map: an enclosure filled green, lines of three codes in different
// display sets, symbols, a spot height and a label.
struct Mapa {
    DocumentoPrueba d{DocumentoPrueba::EnMemoria{10000}};
    PantallaPrueba<LienzoQt> p{240, 160};
    Mapa() {
        RegCodigo rec = CodigoColor("MANZANA", 401, Verde, 0x1000);
        rec.TipoLinea = 1;
        d.Codigo(rec);
        RegCodigo eje = CodigoColor("EJE", 201, Rojo, 0x1100);
        eje.Grosor = 6;
        d.Codigo(eje);
        RegCodigo lindero = CodigoColor("LINDERO", 201, Azul, 0x2200);
        lindero.TipoLinea = 1;
        lindero.Valor = 40;
        lindero.Simbolo = 20;
        d.Codigo(lindero);
        RegCodigo arbol = CodigoColor("ARBOL", 101, 0x008000, 0x1000);
        arbol.Simbolo = 4;
        arbol.Grosor = 3;
        d.Codigo(arbol);
        RegCodigo cota = CodigoColor("COTA", 302, 0x800080, 0x3000);
        cota.Modo = 1;
        d.Codigo(cota);
        d.AlmacenaLinea("EJE", {{10, 140}, {230, 140}});
        d.AlmacenaLinea("LINDERO", {{10, 10}, {230, 10}, {230, 120}});
        d.AlmacenaSimbolo("ARBOL", 200, 80, 16);
        d.AlmacenaSimbolo("ARBOL", 215, 60, 10, 0.4f);
        d.AlmacenaCota("COTA", 150, 40, 512.36, 12);
        d.AlmacenaRecinto("MANZANA", {{30, 30}, {120, 30}, {120, 110}, {30, 110}, {30, 30}});
    }
    // Pixel at world (x, y).
    std::int32_t En(int x, int y) const { return p.lienzo.ColorPixel(x, p.lienzo.Alto() - 1 - y); }
    void Dibuja(std::int16_t modo) {
        p.lienzo.Limpiar();
        d.doc.FijaModoVisualizacion(modo);
        d.doc.DibujaGrafico(*p.pluma, 0);
    }
};

// Share of pixels that differ between two pictures of the same size.
double Diferencia(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return 1.0;
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    long distintos = 0;
    for (int j = 0; j < x.height(); ++j)
        for (int i = 0; i < x.width(); ++i) distintos += x.pixel(i, j) != y.pixel(i, j);
    return static_cast<double>(distintos) / (x.width() * x.height());
}

}  // namespace

TEST(DibujoPantalla, SondasDePixeles) {
    Mapa m;
    m.Dibuja(0);
    EXPECT_EQ(m.En(75, 70), Verde);          // inside the enclosure: its fill
    EXPECT_EQ(m.En(30, 70), 0);              // its border in the complement of white
    EXPECT_EQ(m.En(100, 140), Rojo);         // the axis line, 3 pixels wide
    EXPECT_EQ(m.En(100, 141), Rojo);
    EXPECT_EQ(m.En(5, 5), Blanco);
    // The line over the enclosure is drawn after the fill.
    m.d.AlmacenaLinea("EJE", {{40, 70}, {110, 70}});
    m.Dibuja(0);
    EXPECT_EQ(m.En(75, 70), Rojo);
    // Screen-only mode leaves the printer-only boundary out.
    m.Dibuja(4096);
    EXPECT_EQ(m.En(100, 10), Blanco);
    EXPECT_EQ(m.En(100, 140), Rojo);
    m.Dibuja(8192);
    EXPECT_EQ(m.En(100, 140), Blanco);
}

TEST(DibujoPantalla, SeleccionEnColorComplementario) {
    Mapa m;
    AccesoDocumento::Registro(m.d.doc, 0).Estado |= EstadoSeleccionado;  // the axis line
    AccesoDocumento::Seleccion(m.d.doc, true);
    m.Dibuja(0);
    EXPECT_EQ(m.En(100, 140), 0);
    EXPECT_EQ(m.En(100, 142), 0);  // one pixel wider
}

TEST(DibujoPantalla, ImagenDeReferenciaPorModo) {
    const char* destino = std::getenv("QUIMBREL_DORADAS");
    for (std::int16_t modo : {0, 256, 512, 4096, 8192}) {
        Mapa m;
        m.Dibuja(modo);
        const QImage& imagen = m.p.lienzo.Imagen();
        const std::string nombre = "modo_" + std::to_string(modo) + ".png";
        if (destino) {
            ASSERT_TRUE(imagen.save(QString::fromStdString(std::string(destino) + "/" + nombre)));
            continue;
        }
        QImage referencia(QString::fromStdString(DatosPrueba("dibujo/" + nombre)));
        ASSERT_FALSE(referencia.isNull()) << nombre;
        EXPECT_LE(Diferencia(imagen, referencia), 0.002) << nombre;
    }
}
