/*
 * Tests the helpers that lay out a sketch's cover sheet: the title line of a floor, the
 * municipality key, the sheet computed for a floor (scale, centre and frame points), where a photo
 * sits in its frame, and a photo cache that decodes a file once while its content stays the same.
 * The sheet tests build a municipality and a parcel under a RaizCroquis root. They open the parcel
 * with SoloConsulta, find floor 01, and open it with AbrirPlantaCroquis before CalculaHojaCaratula
 * reads it. The photo cache test installs a counting loader for its own scope only.
 */
#include "sketch/CaratulaCroquis.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "sketch/VistaCroquis.h"
#include "tests/sketch/RaizCroquis.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/ImagenMemoria.h"

using namespace croquis_prueba;

// The name is trimmed, and "(xN)" appears only when NumSimboliza is above 1. Ordinary floors show
// the rounded built area, multiplied when N > 1: 120.4 gives 120 and 120.4 × 3 = 361.2 gives 361,
// while 80.6 gives 81. GN shows the covered area without multiplying, and SU shows only its code
// and name.
TEST(CaratulaCroquis, TituloDeLaPlantaYClave) {
    struct Caso {
        const char* codigo;
        const char* nombre;
        std::int16_t n;
        double spf;
        const char* titulo;
    } casos[] = {
        {"01", " PRIMERA ", 3, 120.4, "PLANTA 01 PRIMERA (x3)  Spf. Construida (120x3) 361 m2"},
        {"02", "SEGUNDA", 1, 80.6, "PLANTA 02 SEGUNDA  Spf. Construida 81 m2"},
        {"GN", "GENERAL", 1, 250, "PLANTA GN GENERAL  Spf. Cubierta 250 m2"},
        {"GN", "GENERAL", 2, 250, "PLANTA GN GENERAL (x2)  Spf. Cubierta 250 m2"},
        {"SU", "SUELO", 1, 99, "PLANTA SU SUELO"},
    };
    for (const Caso& c : casos) {
        DescPlanta p;
        p.Codigo = c.codigo, p.Nombre = c.nombre, p.NumSimboliza = c.n, p.SpfPlanta = c.spf;
        EXPECT_EQ(TituloPlantaCroquis(p), c.titulo);
    }
    // Each case gives two digits of delegation, three of municipality, the identifier in capitals,
    // then U for Normas 15 and R for 240.
    EXPECT_EQ(ClaveCroquisMunicipio(28, 79, "a", 15), "28.079.A.U");
    EXPECT_EQ(ClaveCroquisMunicipio(5, 7, "B", 240), "05.007.B.R");
}

TEST(CaratulaCroquis, HojaAjustadaALaPlantaOConLaEscalaGuardada) {
    SistemaDePrueba s;
    s->carpetaPrograma = QUIMBREL_BIN;
    GuionAvisos avisos;
    RaizCroquis r;
    const std::string c = r.Municipio(28, 79, "A", 240, "MADRID");
    // The drawn extent runs 100 to 140 by 200 to 230, so it is 40 × 30 with centre (120, 215),
    // which the fitted cases expect.
    r.PlantaDibujada(c, "28079A00100200", "01", 240, 100, 200, 140, 230);
    clMath gm;
    clParcela p;
    DescParcela d;
    d.Normas = 240;
    d.RefCatastral = "28079A00100200";
    d.Firma = Familia;
    d.ArchivoParcela = c + "/Croquis/28079A00100200/28079A00100200.par";
    d.CarpetaParcela = c + "/Croquis/28079A00100200/";
    d.SoloConsulta = true;
    p.Inicio(d, &gm, false);
    ASSERT_TRUE(p.BuscaPlanta("01"));
    std::unique_ptr<clDat> planta;
    ASSERT_EQ(AbrirPlantaCroquis(p, p.LeePlanta().ArchivoSLV, planta), "");

    struct Caso {
        std::int16_t normas, papel, ajuste;
        const char* codigo;
        std::int32_t ancho, alto;
        double escala, cx, cy;
        const char* texto;
    } casos[] = {
        // A rústica floor: fitted, 40 x 30 on A4 is 1:300.
        {240, 4, 0, "01", 0, 0, 300, 120, 215, "ESCALA 1:300  (A4)"},
        // GN, SU and an urbana floor without the flag keep the stored sheet.
        {240, 4, 0, "GN", 0, 0, 200, 0, 0, "ESCALA 1:200  (A4)"},
        {240, 3, 0, "SU", 0, 0, 200, 0, 0, "ESCALA 1:200  (A3)"},
        {15, 4, 0, "01", 0, 0, 200, 0, 0, "ESCALA 1:200  (A4)"},
        {15, 4, 1, "01", 0, 0, 300, 120, 215, "ESCALA 1:300  (A4)"},
        {15, 0, 0, "01", 500, 300, 200, 0, 0, "ESCALA 1:200  (500 X 300)"},
    };
    for (const Caso& k : casos) {
        DescParcela g;
        // Reserva2 = 1 makes an urbana floor fit like a rústica one. Papel 0 takes AnchoPapel ×
        // AltoPapel as the sheet size, and the scale text shows that size. Unfitted cases keep the
        // stored scale of 200 and the stored centre, which is 0 here.
        g.Normas = k.normas, g.Papel = k.papel, g.Reserva2 = k.ajuste, g.AnchoPapel = k.ancho, g.AltoPapel = k.alto;
        g.Escala = 200;
        const HojaCaratula h = CalculaHojaCaratula(g, *planta, k.codigo);
        EXPECT_EQ(h.TextoEscala, k.texto);
        EXPECT_DOUBLE_EQ(h.D.Escala, k.escala);
        EXPECT_DOUBLE_EQ(h.f, k.escala / 1000);
        EXPECT_DOUBLE_EQ(h.D.ExtensionParcela[4], k.cx);
        EXPECT_DOUBLE_EQ(h.D.ExtensionParcela[5], k.cy);
    }
    // A4 at 1:200: the frames of the sheet around the centre.
    DescParcela g;
    // At 1:200, f = 0.2, so the 85-unit half width becomes 17 and the 75.5-unit half height
    // becomes 15.1. P[5] sits 36 × f above the frame, and the photo box P[6]–P[7] is 100 × f = 20
    // wide.
    g.Normas = 15, g.Papel = 4, g.Escala = 200;
    g.ExtensionParcela = {0, 0, 0, 0, 1000, 2000};
    const HojaCaratula h = CalculaHojaCaratula(g, *planta, "01");
    ASSERT_EQ(h.P.size(), 9u);
    EXPECT_NEAR(h.P[1].X, 1000 - 17, 1e-9);
    EXPECT_NEAR(h.P[1].Y, 2000 - 15.1, 1e-9);
    EXPECT_NEAR(h.P[2].X, 1000 + 17, 1e-9);
    EXPECT_NEAR(h.P[3].X, 1000 - 17 - 1, 1e-9);
    EXPECT_NEAR(h.P[5].Y, 2000 + 15.1 + 36 * 0.2, 1e-9);
    EXPECT_NEAR(h.P[7].X - h.P[6].X, 20, 1e-9);
    EXPECT_NEAR(h.P[6].X, 1017.5, 1e-9);
}

// r is width over height. In a 20 × 20 box, r = 2 draws 20 × 10 with y = (20 − 10) / 2 = 5, and r
// = 0.5 draws 10 × 20 with x = 5. ancho is the drawn width.
TEST(CaratulaCroquis, FotoSituadaEnElCuadro) {
    HojaCaratula h;
    h.P.assign(9, PuntoXY{});
    h.P[6] = {0, 0}, h.P[7] = {20, 20}, h.P[8] = {10, 10};
    struct Caso {
        double r, x, y, ancho;
    } casos[] = {
        {2, 0, 5, 20},     // landscape: the full width, centred up and down
        {0.5, 5, 0, 10},   // portrait: the full height, centred across
        {1, 0, 0, 20},     // square: the square
    };
    for (const Caso& c : casos) {
        double x = -1, y = -1, ancho = -1;
        SituaFotoCaratula(c.r, h, x, y, ancho);
        EXPECT_DOUBLE_EQ(x, c.x) << c.r;
        EXPECT_DOUBLE_EQ(y, c.y) << c.r;
        EXPECT_DOUBLE_EQ(ancho, c.ancho) << c.r;
    }
}

namespace {

// A loader that counts its loads and fails the first `fallos` of them.
struct CargadorContado : CargadorImagenes {
    PtrImagen Carga(const std::string& ruta) override {
        ++cargas;
        if (fallos > 0) {
            --fallos;
            return nullptr;
        }
        // Only a file that exists yields an image, so a removed file loads as null even without
        // planned failures.
        return std::filesystem::exists(ruta) ? std::make_shared<ImagenMemoria>(40, 20, 24) : nullptr;
    }
    int cargas = 0;
    int fallos = 0;
};

// Installs the loader for the test's scope and uninstalls it in the destructor, so no later code
// keeps a pointer to the destroyed loader.
struct CargadorInstalado {
    CargadorInstalado() { InstalaCargadorImagenes(&c); }
    ~CargadorInstalado() { InstalaCargadorImagenes(nullptr); }
    CargadorContado c;
};

}  // namespace

// Five loads of an unchanged file decode once. A rewrite of a different size decodes again, and
// Vacia empties the cache. With one planned failure the retry succeeds, so the count goes from 2
// to 4. With two failures null is returned and the count reaches 6.
TEST(CaratulaCroquis, FotoDecodificadaUnaVezMientrasNoCambia) {
    SistemaDePrueba s;
    CarpetaPrueba d;
    CargadorInstalado cargador;
    const std::string foto = d / "f.jpg";
    // One byte is enough for the file to exist; the later rewrite changes only its size.
    std::ofstream(foto) << "x";
    FotosCaratulaCU1 fotos;
    for (int i = 0; i < 5; ++i) ASSERT_NE(fotos.Carga(foto), nullptr);
    EXPECT_EQ(cargador.c.cargas, 1);
    // Another content (another size) is decoded again.
    std::ofstream(foto) << "xyz";
    EXPECT_NE(fotos.Carga(foto), nullptr);
    EXPECT_EQ(cargador.c.cargas, 2);
    // A load that fails once is tried once more; twice, nothing is kept.
    fotos.Vacia();
    cargador.c.fallos = 1;
    EXPECT_NE(fotos.Carga(foto), nullptr);
    EXPECT_EQ(cargador.c.cargas, 4);
    fotos.Vacia();
    cargador.c.fallos = 2;
    EXPECT_EQ(fotos.Carga(foto), nullptr);
    EXPECT_EQ(cargador.c.cargas, 6);
}

// A floor created and saved with nothing drawn has no extent to fit. Although Normas 240 asks for
// fitting, the stored 1:500 and centre (300, 400) are kept, so P[1].X = 300 − 85 × 0.5 = 257.5.
TEST(CaratulaCroquis, PlantaVaciaConservaLaHojaGuardada) {
    SistemaDePrueba s;
    s->carpetaPrograma = QUIMBREL_BIN;
    GuionAvisos avisos;
    RaizCroquis r;
    const std::string c = r.Municipio(28, 79, "A", 240, "MADRID");
    const std::string carpeta = c + "/Croquis/28079A00100200/";
    std::filesystem::create_directories(carpeta);
    clMath gm;
    clParcela p;
    DescParcela d;
    d.Normas = 240, d.RefCatastral = "28079A00100200", d.Firma = Familia;
    d.ArchivoParcela = carpeta + "28079A00100200.par", d.CarpetaParcela = carpeta;
    p.Inicio(d, &gm, false);
    std::unique_ptr<clDat> planta;
    ASSERT_EQ(p.CrearPlanta("01", "VACIA", 1, planta), "");
    // The floor is marked modified before the conditional save, then released so
    // AbrirPlantaCroquis reads it back from disk.
    planta->MarcaModificado();
    planta->GuardaSiModificado(false, false);
    planta.reset();
    ASSERT_TRUE(p.BuscaPlanta("01"));
    ASSERT_EQ(AbrirPlantaCroquis(p, p.LeePlanta().ArchivoSLV, planta), "");
    // A rústica floor asks to be fitted, but there is nothing to fit to.
    DescParcela g;
    g.Normas = 240, g.Papel = 4, g.Escala = 500;
    g.ExtensionParcela = {0, 0, 0, 0, 300, 400};
    const HojaCaratula h = CalculaHojaCaratula(g, *planta, "01");
    EXPECT_EQ(h.TextoEscala, "ESCALA 1:500  (A4)");
    EXPECT_DOUBLE_EQ(h.D.ExtensionParcela[4], 300);
    EXPECT_DOUBLE_EQ(h.D.ExtensionParcela[5], 400);
    ASSERT_EQ(h.P.size(), 9u);
    EXPECT_NEAR(h.P[1].X, 300 - 85 * 0.5, 1e-9);
}
