// The sketch window's title block drawn on the program's Qt canvas: the
// frames probed at the pixels their sheet points give, the photograph placed
// in its square, a corrupt photograph leaving frames and texts only, and the
// whole picture against a golden image within a small tolerance.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/plumas/clGraf.h"
#include "platform/qt/ImagenQt.h"
#include "platform/qt/LienzoQt.h"
#include "sketch/CaratulaCroquis.h"
#include "sketch/VistaCroquis.h"
#include "tests/sketch/RaizCroquis.h"
#include "tests/support/AvisosGuion.h"

using namespace croquis_prueba;

namespace {

const std::string Ref = "28079A00100200";

// A rústica parcel whose floor "01" is 40 x 30 at 100, 200 (its A4 sheet
// fitted at 1:300), its photograph 1 "foto.jpg" in the photographs folder,
// drawn on a white canvas of 800 x 600 that shows the whole sheet.
struct Caratula {
    explicit Caratula(const std::string& foto) {
        s->carpetaPrograma = QUIMBREL_BIN;
        InstalaCargadorImagenes(&cargador);
        const std::string carpeta = r.Municipio(28, 79, "A", 240, "MADRID");
        fotos = carpeta + "/Fotos/";
        std::filesystem::create_directories(fotos);
        if (!foto.empty()) {
            // Landscape, twice as wide as high: red with a blue left half.
            QImage img(200, 100, QImage::Format_RGB32);
            img.fill(QColor(220, 0, 0));
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 100; ++x) img.setPixel(x, y, qRgb(0, 0, 220));
            img.save(QString::fromStdString(fotos + foto), "JPG", 95);
        }
        r.PlantaDibujada(carpeta, Ref, "01", 240, 100, 200, 140, 230, 1, 120, "foto.jpg");
        const std::string cp = carpeta + "/Croquis/" + Ref + "/";
        DescParcela d;
        d.Normas = 240, d.RefCatastral = Ref, d.Firma = Familia, d.SoloConsulta = true;
        d.ArchivoParcela = cp + Ref + ".par", d.CarpetaParcela = cp;
        p.Inicio(d, &gm, false);
        EXPECT_TRUE(p.BuscaPlanta("01"));
        EXPECT_EQ(AbrirPlantaCroquis(p, p.LeePlanta().ArchivoSLV, planta), "");
        DescParcela g;
        p.DatosGenerales(g);
        h = CalculaHojaCaratula(g, *planta, "01");
        const double x0 = h.P[3].X - 3, x1 = h.P[5].X + 3;
        const double y0 = h.P[3].Y - 3, y1 = y0 + (x1 - x0) * 600 / 800;
        // The pen is made once the program folder (where the stroke font lies) is set.
        pluma = std::make_unique<clGraf>();
        pluma->ReInicio(&lienzo, {x0, x1, x1, x0}, {y1, y1, y0, y0});
    }
    ~Caratula() {
        planta.reset();
        InstalaCargadorImagenes(nullptr);
    }
    void Dibuja() {
        const TextosCaratula t{"01", "28.079.A.R." + Ref + ".01", "SITUACION", "PLANTA 01 PLANTA 01", fotos};
        DibujarCaratulaCU1(*pluma, p, *planta, t, fotosCaratula);
    }
    QRgb Pixel(double x, double y) const {
        pluma->CoordPicBox(x, y);
        return lienzo.Imagen().pixel(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
    }
    // Black ink (the complement of the white background) within two pixels
    // of a world point.
    bool TintaCerca(double x, double y) const {
        pluma->CoordPicBox(x, y);
        const QImage& img = lienzo.Imagen();
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const QPoint q(static_cast<int>(std::lround(x)) + dx, static_cast<int>(std::lround(y)) + dy);
                if (!img.rect().contains(q)) continue;
                const QRgb p = img.pixel(q);
                if (qRed(p) < 80 && qGreen(p) < 80 && qBlue(p) < 80) return true;
            }
        return false;
    }

    SistemaDePrueba s;
    GuionAvisos avisos;
    RaizCroquis r;
    CargadorImagenesQt cargador;
    std::string fotos;
    clMath gm;
    clParcela p;
    std::unique_ptr<clDat> planta;
    HojaCaratula h;
    LienzoQt lienzo{800, 600, 0xFFFFFF};
    std::unique_ptr<clGraf> pluma;
    FotosCaratulaCU1 fotosCaratula;
};

bool Rojo(QRgb c) { return qRed(c) > 150 && qGreen(c) < 80 && qBlue(c) < 80; }
bool Azul(QRgb c) { return qBlue(c) > 150 && qRed(c) < 80 && qGreen(c) < 80; }
bool Blanco(QRgb c) { return qRed(c) > 230 && qGreen(c) > 230 && qBlue(c) > 230; }

}  // namespace

TEST(CaratulaLienzo, MarcosTextosYFotoEnSusPixeles) {
    Caratula c("foto.jpg");
    c.Dibuja();
    const std::vector<PuntoXY>& P = c.h.P;
    ASSERT_EQ(c.h.TextoEscala, "ESCALA 1:300  (A4)");
    struct Punto {
        const char* nombre;
        double x, y;
    } lineas[] = {
        {"drawing frame, bottom", (P[1].X + P[2].X) / 2, P[1].Y},
        {"drawing frame, right", P[2].X, (P[1].Y + P[2].Y) / 2},
        {"outer frame, left", P[3].X, (P[3].Y + P[5].Y) / 2},
        {"outer frame, top", (P[3].X + P[5].X) / 2, P[5].Y},
        {"outer frame, right", P[5].X, (P[3].Y + P[5].Y) / 2},
        {"header line", (P[3].X + P[4].X) / 2, P[4].Y},
    };
    for (const Punto& l : lineas) EXPECT_TRUE(c.TintaCerca(l.x, l.y)) << l.nombre;
    // The landscape photograph fills the square's width, centred up and
    // down: blue on the left, red on the right, white above and below it.
    const double lado = P[7].X - P[6].X;
    EXPECT_TRUE(Azul(c.Pixel(P[6].X + lado * 0.25, P[8].Y)));
    EXPECT_TRUE(Rojo(c.Pixel(P[6].X + lado * 0.75, P[8].Y)));
    EXPECT_TRUE(Blanco(c.Pixel(P[8].X, P[6].Y + lado * 0.1)));
    EXPECT_TRUE(Blanco(c.Pixel(P[8].X, P[7].Y - lado * 0.1)));
    // The dashed square drawn again over the photograph: ink on its edge
    // where the photograph lies under it.
    bool borde = false;
    for (double y = P[8].Y - lado / 4; y < P[8].Y + lado / 4 && !borde; y += lado / 50) borde = c.TintaCerca(P[6].X, y);
    EXPECT_TRUE(borde);
    // The texts: ink along the key's line in the header band.
    bool clave = false;
    for (double x = P[1].X; x < P[1].X + 40 * c.h.f && !clave; x += c.h.f / 2)
        clave = c.TintaCerca(x, P[4].Y + 15 * c.h.f + 2 * c.h.f);
    EXPECT_TRUE(clave);
    EXPECT_EQ(c.fotosCaratula.Cargas(), 1);
    // Decoded once: a second redraw loads nothing.
    c.Dibuja();
    EXPECT_EQ(c.fotosCaratula.Cargas(), 1);
}

TEST(CaratulaLienzo, FotoCorruptaSoloMarcosYTextos) {
    Caratula c("");
    std::ofstream(c.fotos + "foto.jpg", std::ios::binary) << std::string("\xFF\xD8\xFF\xE0 not a picture", 19);
    c.Dibuja();
    const std::vector<PuntoXY>& P = c.h.P;
    EXPECT_TRUE(c.TintaCerca((P[1].X + P[2].X) / 2, P[1].Y));
    bool borde = false;
    for (double y = P[6].Y; y < P[7].Y && !borde; y += (P[7].Y - P[6].Y) / 50) borde = c.TintaCerca(P[6].X, y);
    EXPECT_TRUE(borde) << "the dashed square";
    EXPECT_TRUE(Blanco(c.Pixel(P[8].X, P[8].Y))) << "nothing in the square";
    EXPECT_EQ(c.fotosCaratula.Cargas(), 2) << "a failed load is tried once more";
}

TEST(CaratulaLienzo, ImagenDeReferencia) {
    Caratula c("foto.jpg");
    c.Dibuja();
    const QImage img = c.lienzo.Imagen().convertToFormat(QImage::Format_RGB32);
    const std::string dorada = std::string(QUIMBREL_DATOS_PRUEBA) + "/sketch/caratula_cu1.png";
    if (std::getenv("QUIMBREL_REGENERA_DORADAS")) { ASSERT_TRUE(img.save(QString::fromStdString(dorada))); }
    QImage ref(QString::fromStdString(dorada));
    ASSERT_FALSE(ref.isNull()) << dorada;
    ref = ref.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(ref.size(), img.size());
    int distintos = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb a = img.pixel(x, y), b = ref.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) > 48 || std::abs(qGreen(a) - qGreen(b)) > 48 ||
                std::abs(qBlue(a) - qBlue(b)) > 48)
                ++distintos;
        }
    // Within a few hundred pixels of 480 000: antialiasing, JPEG decoding.
    EXPECT_LT(distintos, 800);
}

// The pen keeps what the title block left: the complement of the canvas
// colour and the text angle opposite to the floor's rotation.
TEST(CaratulaLienzo, ColorComplementarioYAnguloOpuesto) {
    Caratula c("");
    c.planta->FijaAnguloGiro(0.25);
    c.lienzo.FijaColorFondo(0x000000);
    c.lienzo.Limpiar();
    c.Dibuja();
    EXPECT_EQ(c.pluma->Color(), 0xFFFFFF);
    // The pen keeps its angles within one turn.
    EXPECT_NEAR(std::remainder(c.pluma->AnguloTexto() + 0.25, 2 * std::acos(-1.0)), 0, 1e-9);
    // White frames on the black canvas.
    const std::vector<PuntoXY>& P = c.h.P;
    const QRgb p = c.Pixel((P[1].X + P[2].X) / 2, P[1].Y);
    EXPECT_GT(qGray(p), 200);
}
