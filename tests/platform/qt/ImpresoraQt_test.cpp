#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <sys/stat.h>

#include "platform/qt/ImagenQt.h"
#include "platform/qt/ImpresoraQt.h"
#include "tests/support/PaginaPdf.h"
#include "tests/support/Pruebas.h"

namespace fs = std::filesystem;

TEST(ImpresoraQt, AreaImprimibleSegunPapelMargenYOrientacion) {
    CarpetaPrueba dir;
    ImpresoraQt imp(dir / "a.pdf");
    EXPECT_NEAR(imp.AnchoArea(), 210.0, 0.01);
    EXPECT_NEAR(imp.AltoArea(), 297.0, 0.01);
    EXPECT_NEAR(imp.TamañoPunto(), 25.4 / 600, 1e-9);
    imp.FijaMargen(10);
    EXPECT_NEAR(imp.AnchoArea(), 190.0, 0.01);
    EXPECT_NEAR(imp.AltoArea(), 277.0, 0.01);
    imp.FijaOrientacion(2);
    EXPECT_EQ(imp.Orientacion(), 2);
    EXPECT_NEAR(imp.AnchoArea(), 277.0, 0.01);
    EXPECT_NEAR(imp.AltoArea(), 190.0, 0.01);
    imp.FijaOrientacion(7);  // anything but 2 is portrait
    EXPECT_EQ(imp.Orientacion(), 1);
    EXPECT_TRUE(imp.Preparada());
}

TEST(ImpresoraQt, MilimetrosDesdeLaEsquinaInferiorIzquierdaDelArea) {
    CarpetaPrueba dir;
    const std::string ruta = dir / "lineas.pdf";
    ImpresoraQt imp(ruta);
    imp.FijaPapel(60, 50);
    imp.FijaMargen(5);
    imp.FijaGrosor(24);  // about 1 mm
    imp.FijaColor(0x0000FF);  // red
    imp.Mueve(10, 20);
    imp.Linea(40, 20);
    EXPECT_DOUBLE_EQ(imp.XActual(), 40);
    imp.FijaColor(0);
    imp.FijaRelleno(erSolido, 0xFF0000);  // blue fill
    imp.Caja(30, 30, 45, 38);
    ASSERT_TRUE(imp.FinDocumento());
    EXPECT_EQ(pdf::Info(ruta, "Page size"), "170 x 142 pts");  // 60 x 50 mm
    pdf::Pagina p(ruta);
    ASSERT_TRUE(p.Valida());
    // Page millimetres are area millimetres plus the 5 mm margin.
    const QColor rojo = p.Color(5 + 25, 5 + 20);
    EXPECT_GT(rojo.red(), 200);
    EXPECT_LT(rojo.green(), 60);
    EXPECT_TRUE(p.Blanco(5 + 25, 5 + 22));
    EXPECT_TRUE(p.Blanco(5 + 5, 5 + 20));
    const QColor azul = p.Color(5 + 37, 5 + 34);
    EXPECT_GT(azul.blue(), 200);
    EXPECT_LT(azul.red(), 60);
    EXPECT_TRUE(p.Oscuro(5 + 30, 5 + 34));  // the box outline
    EXPECT_TRUE(p.Blanco(5 + 37, 5 + 39));
}

TEST(ImpresoraQt, PaginasOrientacionYTexto) {
    CarpetaPrueba dir;
    const std::string ruta = dir / "texto.pdf";
    ImpresoraQt imp(ruta);
    imp.FijaPapel(70, 100);
    imp.FijaOrientacion(2);
    FuenteImpresora f;
    f.nombre = "Times New Roman";
    f.puntos = 14;
    imp.FijaFuente(f);
    // 14 points are 4.94 mm; the text cell is a little higher.
    EXPECT_GT(imp.AltoTexto(), 4.9);
    EXPECT_LT(imp.AltoTexto(), 7.0);
    const double ancho = imp.AnchoTexto("Parcela ñandú");
    EXPECT_GT(ancho, 20);
    EXPECT_LT(ancho, 50);
    imp.Escribe("Parcela ñandú", 20, 50, 0);
    imp.NuevaPagina();
    imp.Escribe("Segunda", 20, 30, 0.5);
    ASSERT_TRUE(imp.FinDocumento());
    EXPECT_EQ(pdf::Paginas(ruta), 2);
    EXPECT_EQ(pdf::Info(ruta, "Page size"), "283 x 198 pts");  // 100 x 70 mm, landscape
    const std::string texto = pdf::Texto(ruta);
    EXPECT_NE(texto.find("Parcela ñandú"), std::string::npos) << texto;
    EXPECT_NE(pdf::Fuentes(ruta).find("LiberationSerif"), std::string::npos) << pdf::Fuentes(ruta);
    // The cell's top-left corner is at (20, 50): ink lies just below it.
    pdf::Pagina p(ruta);
    bool tinta = false;
    for (double x = 20; x < 20 + ancho && !tinta; x += 0.1)
        for (double y = 50 - 4.5; y < 50 - 1 && !tinta; y += 0.1) tinta = p.Oscuro(x, y);
    EXPECT_TRUE(tinta);
    for (double x = 10; x < 60; x += 0.5) EXPECT_TRUE(p.Blanco(x, 51)) << x;
    // The turned text of page 2 runs up along its angle, below its cell corner.
    pdf::Pagina p2(ruta, 2);
    auto tintaCerca = [&](double cx, double cy) {
        for (double dx = -1; dx <= 1; dx += 0.1)
            for (double dy = -1; dy <= 1; dy += 0.1)
                if (p2.Oscuro(cx + dx, cy + dy)) return true;
        return false;
    };
    const double u[2] = {std::cos(0.5), std::sin(0.5)}, n[2] = {-u[1], u[0]};
    EXPECT_TRUE(tintaCerca(20 + 8 * u[0] - 3 * n[0], 30 + 8 * u[1] - 3 * n[1]));
    EXPECT_FALSE(tintaCerca(20 + 8 * u[0] + 4.5 * n[0], 30 + 8 * u[1] + 4.5 * n[1]));
}

// Each file is told, once whole, to whoever listens (the main window's
// status bar); an empty or thrown away document tells nothing.
TEST(ImpresoraQt, CadaDocumentoEnSuArchivoSinSobrescribir) {
    CarpetaPrueba dir;
    ImpresoraQt imp(dir / "plano.pdf");
    std::vector<std::string> avisados;
    imp.FijaAlEscribirArchivo([&](const std::string& ruta) {
        EXPECT_EQ(pdf::Paginas(ruta), 1) << ruta;
        avisados.push_back(ruta);
    });
    // Ending a document with nothing drawn writes nothing.
    EXPECT_TRUE(imp.FinDocumento());
    EXPECT_FALSE(fs::exists(dir / "plano.pdf"));
    for (int i = 0; i < 3; ++i) {
        imp.Mueve(10, 10);
        imp.Linea(20, 20);
        EXPECT_TRUE(imp.DocumentoEnCurso());
        ASSERT_TRUE(imp.FinDocumento());
        EXPECT_FALSE(imp.DocumentoEnCurso());
    }
    ASSERT_EQ(imp.Escritos().size(), 3u);
    EXPECT_EQ(imp.Escritos()[0], dir / "plano.pdf");
    EXPECT_EQ(imp.Escritos()[1], dir / "plano-2.pdf");
    EXPECT_EQ(imp.Escritos()[2], dir / "plano-3.pdf");
    for (const auto& e : imp.Escritos()) EXPECT_EQ(pdf::Paginas(e), 1) << e;
    EXPECT_EQ(avisados, imp.Escritos());
    imp.Mueve(1, 1);
    imp.Linea(5, 5);
    imp.AnulaDocumento();
    EXPECT_EQ(avisados.size(), 3u);
}

// The name shown for a PDF printer is the file its next document is written
// to, numbered neighbours left by an earlier session skipped; while a
// document is in progress, the file it goes to.
TEST(ImpresoraQt, ElNombreEsElArchivoQueSeEscribe) {
    CarpetaPrueba dir;
    std::ofstream(dir / "plano-2.pdf") << "de otra sesión";
    ImpresoraQt imp(dir / "plano.pdf");
    for (const char* esperado : {"plano.pdf", "plano-3.pdf", "plano-4.pdf"}) {
        const std::string nombre = imp.Nombre();
        EXPECT_EQ(nombre, dir / esperado);
        imp.Mueve(10, 10);
        imp.Linea(20, 20);
        ASSERT_TRUE(imp.DocumentoEnCurso());
        EXPECT_EQ(imp.Nombre(), nombre);
        ASSERT_TRUE(imp.FinDocumento());
        EXPECT_EQ(imp.Escritos().back(), nombre);
    }
    // A document thrown away leaves the name as it was.
    imp.Mueve(1, 1);
    imp.Linea(5, 5);
    imp.AnulaDocumento();
    EXPECT_EQ(imp.Nombre(), dir / "plano-5.pdf");
    EXPECT_EQ(pdf::Paginas(dir / "plano-4.pdf"), 1);
}

// A print of an earlier session at the destination is kept: the session's
// first print takes the next free name, as its later prints do.
TEST(ImpresoraQt, UnaImpresionAnteriorNoSeSobrescribe) {
    const struct {
        std::vector<const char*> antes;
        const char* primero;
        const char* segundo;
    } casos[] = {
        {{}, "plano.pdf", "plano-2.pdf"},
        {{"plano.pdf"}, "plano-2.pdf", "plano-3.pdf"},
        {{"plano.pdf", "plano-2.pdf"}, "plano-3.pdf", "plano-4.pdf"},
        {{"plano-2.pdf"}, "plano.pdf", "plano-3.pdf"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.primero);
        CarpetaPrueba dir;
        for (const char* a : c.antes) std::ofstream(dir / a) << "de otra sesión";
        ImpresoraQt imp(dir / "plano.pdf");
        for (const char* esperado : {c.primero, c.segundo}) {
            EXPECT_EQ(imp.Nombre(), dir / esperado);
            imp.Mueve(10, 10);
            imp.Linea(20, 20);
            ASSERT_TRUE(imp.FinDocumento());
            EXPECT_EQ(imp.Escritos().back(), dir / esperado);
            EXPECT_EQ(pdf::Paginas(dir / esperado), 1);
        }
        for (const char* a : c.antes) {
            std::ifstream f(dir / a);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), "de otra sesión") << a;
        }
    }
}

TEST(ImpresoraQt, DocumentoAnuladoNoDejaArchivo) {
    CarpetaPrueba dir;
    ImpresoraQt imp(dir / "anulado.pdf");
    imp.Mueve(1, 1);
    imp.Linea(5, 5);
    imp.AnulaDocumento();
    EXPECT_FALSE(imp.DocumentoEnCurso());
    EXPECT_FALSE(fs::exists(dir / "anulado.pdf"));
}

TEST(ImpresoraQt, DestinosImposiblesNoImprimenNiFallan) {
    CarpetaPrueba dir;
    struct Caso {
        std::string ruta;
        double ancho, alto;
    };
    fs::create_directory(dir / "cerrada");
    chmod((dir / "cerrada").c_str(), 0500);
    const bool root = geteuid() == 0;
    std::vector<Caso> casos = {
        {dir / "no/existe/x.pdf", 210, 297},
        {dir.Ruta(), 210, 297},  // a folder
        {dir / "cero.pdf", 0, 0},
        {dir / "nan.pdf", std::nan(""), 297},
    };
    if (!root) casos.push_back({dir / "cerrada/x.pdf", 210, 297});
    for (const Caso& c : casos) {
        ImpresoraQt imp(c.ruta);
        imp.FijaPapel(c.ancho, c.alto);
        EXPECT_FALSE(imp.Preparada()) << c.ruta;
        imp.Mueve(1, 1);
        imp.Linea(5, 5);
        imp.Escribe("x", 1, 1, 0);
        imp.Caja(1, 1, 3, 3);
        EXPECT_FALSE(imp.DocumentoEnCurso()) << c.ruta;
        EXPECT_TRUE(imp.FinDocumento());
        EXPECT_TRUE(imp.Escritos().empty());
    }
    chmod((dir / "cerrada").c_str(), 0700);
}

TEST(ImpresoraQt, CoordenadasNoFinitasSeIgnoran) {
    CarpetaPrueba dir;
    ImpresoraQt imp(dir / "nan.pdf");
    const double nan = std::nan(""), inf = INFINITY;
    imp.Mueve(nan, 1);
    imp.Linea(inf, 1);
    imp.Caja(0, 0, nan, 1);
    imp.Circulo(1, 1, inf);
    imp.Arco(1, 1, 1, nan, 1);
    imp.Escribe("x", nan, 1, 0);
    const PuntoPapel malo[] = {{0, 0}, {nan, 1}, {2, 2}};
    EXPECT_TRUE(imp.Poligono(malo, 0, 0, 10, 10, {}));
    const PuntoPapel bueno[] = {{0, 0}, {5, 1}, {2, 2}};
    EXPECT_TRUE(imp.Poligono(bueno, 0, inf, 10, 10, {}));
    // A clip polygon with a point that is no number, or of two points.
    EXPECT_TRUE(imp.Poligono(bueno, 0, 0, 10, 10, malo));
    EXPECT_TRUE(imp.Poligono(bueno, 0, 0, 10, 10, std::span(bueno, 2)));
    EXPECT_FALSE(imp.DocumentoEnCurso());
    EXPECT_TRUE(imp.FinDocumento());
}

namespace {
// A 60 × 50 mm page with a 5 mm margin for polygons: black edges about 1 mm
// wide, a blue fill.
struct PaginaPoligonos {
    CarpetaPrueba dir;
    std::string ruta = dir / "poligono.pdf";
    ImpresoraQt imp{ruta};
    PaginaPoligonos() {
        imp.FijaPapel(60, 50);
        imp.FijaMargen(5);
        imp.FijaColor(0);
        imp.FijaGrosor(24);
        imp.FijaRelleno(erSolido, 0xFF0000);
    }
};

// Whether the page is blue at (x, y) mm of the printable area.
bool Azul(const pdf::Pagina& p, double x, double y) {
    const QColor c = p.Color(5 + x, 5 + y);
    return c.blue() > 200 && c.red() < 60 && c.green() < 60;
}
}  // namespace

// A polygon in one piece: even-odd inside in the fill, edges in the pen, cut
// to the box grown by half the pen's width; declined when switched off.
TEST(ImpresoraQt, PoligonoEnUnaPieza) {
    PaginaPoligonos pag;
    ImpresoraQt& imp = pag.imp;
    // A five-pointed star in one stroke, its middle outside by even-odd.
    std::vector<PuntoPapel> estrella;
    for (int i = 0; i < 5; ++i) {
        const double a = M_PI / 2 + i * 4 * M_PI / 5;
        estrella.push_back({12 + 10 * std::cos(a), 20 + 10 * std::sin(a)});
    }
    imp.FijaPoligonosEnteros(false);
    EXPECT_FALSE(imp.Poligono(estrella, 0, 0, 50, 40, {}));
    EXPECT_FALSE(imp.DocumentoEnCurso());
    imp.FijaPoligonosEnteros(true);
    ASSERT_TRUE(imp.Poligono(estrella, 0, 0, 50, 40, {}));
    // A band from x = 28 reaching very far, cut by a box that ends at x = 40.
    const PuntoPapel banda[] = {{28, 10}, {1e9, 10}, {1e9, 30}, {28, 30}};
    ASSERT_TRUE(imp.Poligono(banda, 0, 0, 40, 40, {}));
    ASSERT_TRUE(imp.FinDocumento());
    pdf::Pagina p(pag.ruta);
    ASSERT_TRUE(p.Valida());
    auto azul = [&](double x, double y) { return Azul(p, x, y); };
    EXPECT_TRUE(azul(12, 26));             // the upper point
    EXPECT_TRUE(p.Blanco(5 + 12, 5 + 20));  // the middle
    EXPECT_TRUE(p.Oscuro(5 + 12, 5 + 30));  // the edge at the upper tip
    EXPECT_TRUE(p.Oscuro(5 + 28, 5 + 20));  // the band's left edge
    EXPECT_TRUE(azul(35, 20));
    EXPECT_TRUE(azul(40.3, 20));           // within half a width past the box
    EXPECT_TRUE(p.Blanco(5 + 40.8, 5 + 20));
    EXPECT_TRUE(p.Blanco(5 + 50, 5 + 20));
}

// A clip polygon, however far off its corners lie, is grown by half the
// pen's width (1 mm) and cuts the fill and the edges with the box.
TEST(ImpresoraQt, PoligonoConRecorte) {
    PaginaPoligonos pag;
    ImpresoraQt& imp = pag.imp;
    // A band across the page; a clip turned 45° whose edge crosses the band
    // at x = 30 + (y − 20), with corners a thousand kilometres off.
    const PuntoPapel banda[] = {{5, 10}, {45, 10}, {45, 30}, {5, 30}};
    const PuntoPapel hoja[] = {{10, 0}, {1e9, 1e9 - 10}, {-1e9, 1e9 + 10}, {-1e9, -1e9}};
    ASSERT_TRUE(imp.Poligono(banda, 0, 0, 50, 40, hoja));
    ASSERT_TRUE(imp.FinDocumento());
    pdf::Pagina p(pag.ruta);
    ASSERT_TRUE(p.Valida());
    auto azul = [&](double x, double y) { return Azul(p, x, y); };
    EXPECT_TRUE(azul(20, 20));
    EXPECT_TRUE(azul(28, 20));
    EXPECT_TRUE(p.Oscuro(5 + 5, 5 + 20));  // the band's own left edge
    // Half a width (0.5 mm) of the band's edge past the clip, then nothing.
    EXPECT_TRUE(azul(30.2, 20));
    EXPECT_TRUE(p.Blanco(5 + 31, 5 + 20));
    EXPECT_TRUE(p.Blanco(5 + 40, 5 + 20));
    EXPECT_TRUE(p.Blanco(5 + 44.8, 5 + 20));
    EXPECT_TRUE(azul(22, 12));
    EXPECT_TRUE(p.Blanco(5 + 24, 5 + 12));
}

// A picture goes into the page at no more pixels than it covers there at 600
// dots per inch, each way, and shows the same; a picture of one bit per pixel
// goes whole.
TEST(ImpresoraQt, ImagenConLosPixelesQueOcupaEnLaPagina) {
    // Left half red, right half blue.
    QImage colores(400, 300, QImage::Format_RGB32);
    colores.fill(Qt::red);
    for (int y = 0; y < 300; ++y)
        for (int x = 200; x < 400; ++x) colores.setPixel(x, y, qRgb(0, 0, 255));
    QImage pequeña(40, 30, QImage::Format_RGB32);
    pequeña.fill(Qt::red);
    QImage bits(400, 300, QImage::Format_Mono);
    bits.fill(0);
    struct Caso {
        const char* nombre;
        const QImage* imagen;
        double ancho, alto, fx, fw;  // mm on paper; the part taken across
        int pixAncho, pixAlto, bitsPorComponente;
        bool azulAlCentro;
    } casos[] = {
        // 10 mm are 236.2 dots at 600 per inch, 7.5 mm 177.2.
        {"entera", &colores, 10, 7.5, 0, 1, 237, 178, 8, false},
        {"mitad derecha", &colores, 5, 7.5, 0.5, 0.5, 119, 178, 8, true},
        {"mas ancha que sus pixeles", &colores, 30, 5, 0, 1, 400, 119, 8, false},
        {"pequena", &pequeña, 10, 7.5, 0, 1, 40, 30, 8, false},
        {"de un bit", &bits, 10, 7.5, 0, 1, 400, 300, 1, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        CarpetaPrueba dir;
        const std::string ruta = dir / "imagen.pdf";
        ImpresoraQt imp(ruta);
        imp.FijaPapel(60, 50);
        imp.PintaImagen(ImagenQt(*c.imagen), 10, 10, c.ancho, c.alto, c.fx, 0, c.fw, 1, CopiaOrigen);
        ASSERT_TRUE(imp.FinDocumento());
        const auto imagenes = pdf::Imagenes(ruta);
        ASSERT_EQ(imagenes.size(), 1u);
        EXPECT_EQ(imagenes[0].ancho, c.pixAncho);
        EXPECT_EQ(imagenes[0].alto, c.pixAlto);
        EXPECT_EQ(imagenes[0].bits, c.bitsPorComponente);
        if (c.imagen != &colores) continue;
        pdf::Pagina p(ruta);
        ASSERT_TRUE(p.Valida());
        const QColor centro = p.Color(10 + c.ancho / 2 + (c.azulAlCentro ? 0 : -1), 10 + c.alto / 2);
        EXPECT_GT(c.azulAlCentro ? centro.blue() : centro.red(), 200);
        EXPECT_LT(c.azulAlCentro ? centro.red() : centro.blue(), 60);
        EXPECT_TRUE(p.Blanco(10 + c.ancho + 0.5, 10 + c.alto / 2));
    }
}
