// Whole CU-1 sheets printed to PDF through the Qt printer and read back
// with poppler: landscape pages of the paper's size, the sheet's texts,
// the photograph and the logo as pictures, and the page probed at the
// sheet's millimetres (the pen's origin is 2.0 mm up).
#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>
#include <filesystem>
#include <fstream>

#include "tests/sketch/HojaCroquisPrueba.h"
#include "tests/support/PaginaPdf.h"
#include "tests/support/PlotEnPdf.h"

using namespace parcela_prueba;

namespace {

// The pen's origin sits 2.0 mm above the page's lower edge, so every probe adds this to the
// sheet's millimetres.
constexpr double OrigenY = 2.0;

// The parcel gets a 20 x 15 "GN" floor, sheet settings and municipality data, and prints into a
// PlotEnPdf page of ancho x alto mm. Papel must agree with that size, as each test passes both.
struct HojaPdf : ParcelaAbierta {
    explicit HojaPdf(std::int16_t papel, double ancho, double alto) : pdf(ancho, alto, 0) {
        DatGenPAR& g = AccesoParcela::General(p);
        g.Papel = papel;
        g.Escala = 200;
        g.FactorTexto = 1;
        g.LineasHoja = 30;
        // The extent matches the 20 x 15 rectangle drawn below, with 10, 7.5 as its midpoint.
        g.ExtensionParcela = {0, 0, 20, 15, 10, 7.5};
        // Street 1 supplies the "CAMINO REAL" the A4 text check looks for.
        g.Vias[1].Via = 99999;
        g.Vias[1].NombreVia = "CAMINO REAL";
        mun.Normas = 15;
        mun.CodDel = 28, mun.CodMun = 79;
        mun.NombreDelegacion = "MADRID";
        mun.NombreMunicipio = "ALCALA";
        mun.OpcionTrazado = 1;
        // The floor is drawn, computed and saved before BuscaPlanta and AbreArchivoPlanta, which
        // read the saved file. BuscaPlanta also selects "GN" for LeePlanta.
        auto d = ParcelaAbierta::Planta("GN");
        Rectangulo(*d, 0, 0, 20, 15);
        CalculaYGuarda(d, false);
        AccesoParcela::Planta(p, "GN").Nombre = "GENERAL";
        p.BuscaPlanta("GN");
        EXPECT_EQ(p.AbreArchivoPlanta(p.LeePlanta().ArchivoSLV, false, doc), "");
        // The logo comes through the PDF's own image loader and is the one picture every sheet
        // carries.
        logo = pdf.cargador.Carga(ArchivoLogotipoCroquis());
        EXPECT_TRUE(logo) << "the logo is installed beside the program";
    }
    // Returns the report text, which is empty on success. The fixed date keeps the printed date
    // line predictable.
    std::string Traza(const std::string& foto) {
        HojaCroquis h(p);
        return h.TrazarHojaCroquis(true, Fecha(2024, 3, 5), foto, mun, *doc, pdf.plot, logo.get());
    }
    // A JPEG of one colour.
    std::string Foto(int ancho, int alto, QColor color) {
        // Every call overwrites the same foto.jpg in the root.
        const std::string ruta = raiz / "foto.jpg";
        QImage img(ancho, alto, QImage::Format_RGB32);
        img.fill(color);
        EXPECT_TRUE(img.save(QString::fromStdString(ruta), "JPG"));
        return ruta;
    }

    PlotEnPdf pdf;
    DatMUN mun;
    std::unique_ptr<clDat> doc;
    PtrImagen logo;
};

// Width and height of the first page in points.
std::pair<double, double> TamañoPagina(const std::string& ruta) {
    // Splits the "Page size" field at spaces and takes items 0 and 2 as width and height. With
    // fewer than three items it returns 0, 0, which fails every size check.
    const QStringList partes = QString::fromStdString(pdf::Info(ruta, "Page size")).split(' ');
    if (partes.size() < 3) return {0, 0};
    return {partes[0].toDouble(), partes[2].toDouble()};
}

// The pictures of a PDF.
int Imagenes(const std::string& ruta) { return static_cast<int>(pdf::Imagenes(ruta).size()); }

bool Rojo(const QColor& c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; }

}  // namespace

TEST(HojaCroquisPdf, HojaA4ConFotografia) {
    // A4 printed landscape: 297 mm / 25.4 × 72 ≈ 841.9 points wide and 210 mm ≈ 595.3 points high.
    HojaPdf t(4, 210, 297);
    ASSERT_EQ(t.Traza(t.Foto(400, 300, Qt::red)), "");
    const std::string ruta = t.pdf.Ruta();
    ASSERT_TRUE(std::filesystem::exists(ruta));
    EXPECT_EQ(pdf::Paginas(ruta), 1);
    const auto [ancho, alto] = TamañoPagina(ruta);
    EXPECT_NEAR(ancho, 297 / 25.4 * 72, 1);
    EXPECT_NEAR(alto, 210 / 25.4 * 72, 1);
    const std::string texto = pdf::Texto(ruta);
    for (const char* t : {"CROQUIS A ESCALA 1:200", "Fecha de impresión: 5/3/2024", "PLANTA GENERAL", "1234567",
                          "VK4713S", "REFERENCIA CATASTRAL", "FOTOGRAFIA", "LINDERO DERECHO", "CAMINO REAL", "ALCALA",
                          "MADRID", "C.C."})
        EXPECT_NE(texto.find(t), std::string::npos) << t << "\n" << texto;
    EXPECT_EQ(Imagenes(ruta), 2) << "the photograph and the logo";

    pdf::Pagina pg(ruta);
    ASSERT_TRUE(pg.Valida());
    // Corners of the outer frame and of the drawing frame.
    for (auto [x, y] : {std::pair{2.5, 0.5}, {282.5, 0.5}, {282.5, 167.5}, {2.5, 167.5}, {7.5, 7.5}, {177.5, 158.5}})
        EXPECT_TRUE(pg.Oscuro(x, y + OrigenY)) << x << ", " << y;
    // The photograph: 100 x 75 mm from (180, 20), its centre at P8.
    EXPECT_TRUE(Rojo(pg.Color(230, 57.5 + OrigenY)));
    // Just inside the photograph's corner at 180, 20.
    EXPECT_TRUE(Rojo(pg.Color(181, 21 + OrigenY)));
    // 2 mm below the photograph's edge, but still within the square it sits in.
    EXPECT_TRUE(pg.Blanco(230, 18 + OrigenY)) << "below the photograph, inside its square";
    // The frame is drawn on the photograph's edge.
    EXPECT_TRUE(pg.Oscuro(180, 20 + OrigenY)) << "the photograph's frame";
}

TEST(HojaCroquisPdf, HojaA3SinFotografia) {
    // A3 landscape: 420 x 297 mm, about 1190.6 x 841.9 points.
    HojaPdf t(3, 297, 420);
    ASSERT_EQ(t.Traza(""), "");
    const std::string ruta = t.pdf.Ruta();
    const auto [ancho, alto] = TamañoPagina(ruta);
    EXPECT_NEAR(ancho, 420 / 25.4 * 72, 1);
    EXPECT_NEAR(alto, 297 / 25.4 * 72, 1);
    EXPECT_EQ(Imagenes(ruta), 1) << "the logo alone";
    pdf::Pagina pg(ruta);
    ASSERT_TRUE(pg.Valida());
    // Outer frame corners and the drawing frame's corner on the larger sheet.
    for (auto [x, y] : {std::pair{2.5, 0.5}, {404.5, 251.5}, {279.5, 242.5}})
        EXPECT_TRUE(pg.Oscuro(x, y + OrigenY)) << x << ", " << y;
    // The empty square: its corner marks (on their upright legs), nothing inside.
    for (auto [x, y] : {std::pair{282.0, 10.0}, {402.0, 125.0}, {402.0, 10.0}, {282.0, 125.0}})
        EXPECT_TRUE(pg.Oscuro(x, y + OrigenY)) << x << ", " << y;
    // 342, 67.5 is the midpoint of 282–402 by 10–125, the centre of the empty square.
    EXPECT_TRUE(pg.Blanco(342, 67.5 + OrigenY));
    // On the left edge between two corner marks there is no ink, because an empty square gets
    // marks only, not a full frame.
    EXPECT_TRUE(pg.Blanco(282, 60 + OrigenY)) << "no frame between the marks";
}

TEST(HojaCroquisPdf, FotografiasQueNoSeCargan) {
    // A truncated JPEG and one whose header claims 60 000 x 60 000 pixels:
    // the loader refuses them, the sheet gives one line and prints nothing.
    for (const bool enorme : {false, true}) {
        // A fresh fixture for each pass, so no PDF from the previous pass can be counted.
        HojaPdf t(4, 210, 297);
        const std::string ruta = t.Foto(64, 48, Qt::blue);
        std::vector<std::uint8_t> b = Bytes(ruta);
        if (enorme) {
            // i + 8 < size keeps every index written below in range, and break patches only the
            // first match.
            for (std::size_t i = 0; i + 8 < b.size(); ++i)
                if (b[i] == 0xFF && b[i + 1] == 0xC0) {
                    b[i + 5] = 0xEA, b[i + 6] = 0x60, b[i + 7] = 0xEA, b[i + 8] = 0x60;
                    break;
                }
        } else {
            // Cut to a third, with one early header byte altered, so decoding cannot finish.
            b.resize(b.size() / 3);
            b[2] = 0x00;
        }
        parcela_prueba::Escribe(ruta, b);
        const std::string texto = t.Traza(ruta);
        // The whole report is one CR LF line naming the file, the test parcel and floor GN.
        EXPECT_EQ(texto, "ERR: 481: Imagen no válida: " + ruta + " Parcela: " + ReferenciaPrueba + " Planta: GN\r\n");
        // The plot is dropped rather than left half drawn.
        EXPECT_FALSE(std::filesystem::exists(t.pdf.Ruta())) << "a sheet cut short is not printed";
    }
}

TEST(HojaCroquisPdf, HojaAdjuntaEnSuPropioDocumento) {
    HojaPdf t(4, 210, 297);
    // With this mode and 45 centroids on the floor, the classifications go to a second document.
    t.mun.ModoTablasSuperficie = 3;
    auto d = t.ParcelaAbierta::Planta("SU");
    Rectangulo(*d, 0, 0, 20, 15);
    CalculaYGuarda(d, false);
    AccesoParcela::Planta(t.p, "SU").Nombre = "SUELO";
    ASSERT_TRUE(t.p.BuscaPlanta("SU"));
    ASSERT_EQ(t.p.AbreArchivoPlanta(t.p.LeePlanta().ArchivoSLV, false, t.doc), "");
    // The parcel's centroids are replaced by CAL1..CAL45 with surfaces 101..145, so the last
    // prints as "145 m²".
    auto& lista = AccesoParcela::Centroides(t.p);
    lista.clear();
    for (int i = 1; i <= 45; ++i) {
        DatCENT c;
        c.Rotulo = "CAL" + std::to_string(i);
        c.Superficie = 100 + i;
        lista.push_back(c);
    }
    // 44 is the zero-based index of the 45th centroid. The floor below claims them all, from 0
    // with a count of 45.
    AccesoParcela::UltimoCentroide(t.p) = 44;
    DatPLT& f = AccesoParcela::Planta(t.p, "SU");
    f.PrimerCentroide = 0, f.NumCentroides = 45;
    AccesoParcela::General(t.p).LineasHoja = 30;
    ASSERT_EQ(t.Traza(""), "");
    const std::string hoja = t.pdf.Ruta();
    // The attached sheet is written beside the main one as plano-2.pdf, with one page each.
    const std::string adjunta = t.pdf.dir / "plano-2.pdf";
    ASSERT_TRUE(std::filesystem::exists(adjunta));
    EXPECT_EQ(pdf::Paginas(hoja), 1);
    EXPECT_EQ(pdf::Paginas(adjunta), 1);
    EXPECT_NE(pdf::Texto(hoja).find("(Calificaciones en hoja adjunta)"), std::string::npos);
    const std::string texto = pdf::Texto(adjunta);
    for (const char* e : {"CALIFICACIONES EN PLANTA SUELO", "Fecha de impresión: 5/3/2024", "REFERENCIA CATASTRAL",
                          "1234567", "VK4713S", "CAL1", "CAL40", "CAL41", "CAL45", "145 m²"})
        EXPECT_NE(texto.find(e), std::string::npos) << e << "\n" << texto;
    // The attached sheet has no photograph section.
    EXPECT_EQ(texto.find("FOTOGRAFIA"), std::string::npos);
    const auto [ancho, alto] = TamañoPagina(adjunta);
    EXPECT_GT(ancho, alto) << "landscape";
    pdf::Pagina pg(adjunta);
    ASSERT_TRUE(pg.Valida());
    // Outer frame corners plus two probes of the attached sheet's own lines.
    for (auto [x, y] : {std::pair{2.5, 0.5}, {282.5, 167.5}, {2.5, 173.5}, {186.5, 187.5}})
        EXPECT_TRUE(pg.Oscuro(x, y + OrigenY)) << x << ", " << y;
}
