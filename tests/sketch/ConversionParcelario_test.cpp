// The General floor into the cadastral map: the code table, the conversion
// of each kind of element, the copy of a GN floor into classic and MUC
// targets, and the GN contour.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/documento/ArchivoNuevo.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "sketch/ConversionParcelario.h"
#include "sketch/clParcela.h"
#include "tests/sketch/PlantaGNPrueba.h"

namespace fs = std::filesystem;
using parcela_prueba::Centroide;
using parcela_prueba::Cuadrado;
using parcela_prueba::Linea;
using parcela_prueba::ParcelaPasos;
using parcela_prueba::Clasicos;
using parcela_prueba::Codigo;
using parcela_prueba::Destino;
using parcela_prueba::MUC;
using parcela_prueba::PlantaGN;

// ---- The code table ----

TEST(CodigoParcelario, TablaCompleta) {
    // Columns C-U, C-R, C-S, C-D, M-U, M-R, M-S; "CI" long / short.
    const struct {
        // The code given to CodigoParcelario; the " LP " row expects the same results as "LP",
        // while "lp" and "LF" expect nothing in every column.
        const char* codigo;
        // One expected result per target, in the column order of the comment above; an empty
        // string means the code has no counterpart there.
        std::array<const char*, 7> col;
    } filas[] = {
        {"CI", {"731", "636", "636", "155", "CI", "CI", "CI"}},
        {"CI*", {"736", "631", "631", "156", "CV", "CV", "CV"}},
        {"CP", {"721", "621", "", "150", "CP", "CP", ""}},
        {"LI", {"231", "031", "031", "231", "LI", "LI", "LI"}},
        {"LS", {"239", "031", "031", "239", "LI", "LI", "LI"}},
        {"LP", {"221", "021", "031", "121", "LP", "LP", "LI"}},
        {"LC", {"280", "280", "280", "280", "280", "280", "280"}},
        {"LT", {"281", "281", "281", "281", "281", "281", "281"}},
        {"TX", {"820", "820", "820", "820", "820", "820", "820"}},
        {"FP", {"824", "", "", "", "824", "", ""}},
        {"FS", {"824", "", "", "", "824", "", ""}},
        {"TN", {"824", "", "", "", "824", "", ""}},
        {"LF", {"", "", "", "", "", "", ""}},
        {"lp", {"", "", "", "", "", "", ""}},
        {" LP ", {"221", "021", "031", "121", "LP", "LP", "LI"}},
    };
    // The selection table: estilo, normas, tipo → column.
    const struct {
        // The three values passed to CodigoParcelario; for example {11, 15, 21} selects column 3
        // (C-D), so "CI" must give "155" and "LP" must give "121".
        std::int16_t estilo, normas, tipo;
        int columna;
    } selecciones[] = {
        {11, 240, 1, 0}, {11, 240, 21, 1}, {11, 240, 0, 1},  {11, 15, 21, 3},  {11, 15, 22, 1}, {11, 15, 23, 2},
        {11, 15, 1, 0},  {11, 15, 0, 0},   {44, 240, 1, 4},  {44, 240, 23, 5}, {44, 15, 21, 5}, {44, 15, 22, 5},
        {44, 15, 23, 6}, {44, 15, 1, 4},   {0, 15, 0, 4},
    };
    // Every selection is checked against every row: 15 selections × 15 rows gives 225
    // expectations.
    for (const auto& s : selecciones)
        for (const auto& f : filas) {
            const std::string c = f.codigo;
            // The "CI*" row stands for the short form: the call passes "CI" with the flag set, so
            // "CI*" itself is never looked up.
            const bool corto = c == "CI*";
            EXPECT_EQ(CodigoParcelario(corto ? "CI" : c, s.tipo, s.estilo, s.normas, corto), f.col[s.columna])
                << c << " estilo " << s.estilo << " normas " << s.normas << " tipo " << s.tipo;
        }
}

// ---- One element ----

TEST(AñadeEltoParcelario, NumeroDePolicia) {
    // One house-number case: the street and number of the parcel's first street entry, the type of
    // the target code it is copied into, the expected message and the expected label.
    const struct {
        std::int32_t via;
        std::int16_t policia;
        std::int16_t tipoDestino;
        const char* mensaje;
        const char* rotulo;  // "" nothing added
    } casos[] = {
        {0, 12, 301, "", "12B"},
        {99999, 12, 301, "", ""},
        {12, -1, 301, "", ""},
        {12, 12, 201, "Tipo de elemento no válido: Símbolo", ""},
    };
    for (const auto& c : casos) {
        ParcelaPasos s;
        DatGenPAR g = DatGenPAR::Nuevo();
        // The comma operator sets the street, the number and the duplicate letter "B" in a single
        // statement.
        g.Vias[0].Via = c.via, g.Vias[0].Policia = c.policia, g.Vias[0].Duplicado = "B";
        // The target map has a text code "824" (type 301) and a line code "L" (type 201).
        Destino t(s, "mapa.slv", {Codigo("824", 301), Codigo("L", 201)});
        ConversionParcelario k(g);
        k.Elto.Codigo("FP"), k.Elto.Tipo(101), k.Elto.X0 = 10, k.Elto.Y0 = 20;
        // The FP element is copied into the code chosen by the case; k.Codigo then holds that
        // code's data.
        ASSERT_TRUE(t.dat.BuscaCodigo(c.tipoDestino == 301 ? "824" : "L"));
        k.Codigo = t.dat.DatosCodigo();
        // Street 0 with number 12 gives the label "12B" (number plus duplicate letter). Street
        // 99999 or number -1 give no element and no message. A type 201 target gives the error
        // message.
        EXPECT_EQ(k.AñadeEltoParcelario(t.dat, false, 200), c.mensaje);
        const auto e = t.Elementos();
        if (*c.rotulo) EXPECT_EQ(e, std::vector<std::string>{std::string("824:") + c.rotulo});
        else EXPECT_TRUE(e.empty());
    }
}

// Places a house-number label at scale 1000, starting from a point (100, 200) with height 20 and
// width 16.
TEST(SituarRotuloPolicia, Colocacion) {
    const double pi = std::acos(-1.0);
    DatGenPAR g = DatGenPAR::Nuevo();
    ConversionParcelario k(g);
    k.Nuevo.Codigo("T"), k.Nuevo.Tipo(301), k.Nuevo.Alto(20), k.Nuevo.Ancho(16), k.Nuevo.Rotulo("12");
    k.Nuevo.X0 = 100, k.Nuevo.Y0 = 200, k.Nuevo.Angulo = 0;
    ASSERT_TRUE(k.SituarRotuloPolicia(1000));
    // At angle 0 the label moves left by 1.6 × 2 / 2.6 ≈ 1.2308 and down by 2.2.
    EXPECT_NEAR(k.Nuevo.X0, 100 - 1.6 * 2 / 2.6, 1e-9);
    EXPECT_NEAR(k.Nuevo.Y0, 200 - 2.2, 1e-9);
    // At angle π the same X shift is expected, Y stays at 200 and the angle comes back as a
    // multiple of 2π.
    k.Nuevo.X0 = 100, k.Nuevo.Y0 = 200, k.Nuevo.Angulo = static_cast<float>(pi);
    ASSERT_TRUE(k.SituarRotuloPolicia(1000));
    EXPECT_NEAR(k.Nuevo.X0, 100 - 1.6 * 2 / 2.6, 1e-6);  // +w along the direction π
    EXPECT_NEAR(k.Nuevo.Y0, 200, 1e-6);
    EXPECT_NEAR(std::fmod(k.Nuevo.Angulo + 1e-6, 2 * pi), 0, 1e-5);
    // A non-finite angle neither hangs nor throws.
    k.Nuevo.Angulo = NAN;
    // The return value is not checked: the call only has to come back.
    k.SituarRotuloPolicia(1000);
}

// TX and TN copied into the text code "820", whose height the case sets; TX is expected to shift
// by -1.62 in X and TN not at all.
TEST(AñadeEltoParcelario, Textos) {
    const struct {
        const char* codigo;
        std::int16_t alto;
        double dx;
        // The expected widths fit 0.8 × height, truncated: 25 gives 20, 13 gives 10.4, which
        // truncates to 10.
        std::int16_t ancho;
    } casos[] = {{"TX", 25, -1.62, 20}, {"TN", 13, 0, 10}};
    for (const auto& c : casos) {
        ParcelaPasos s;
        DatGenPAR g = DatGenPAR::Nuevo();
        Destino t(s, "mapa.slv", {Codigo("820", 301, 0, c.alto)});
        ConversionParcelario k(g);
        k.Elto.Codigo(c.codigo), k.Elto.Tipo(301), k.Elto.X0 = 10, k.Elto.Y0 = 20, k.Elto.Ancho(20),
            k.Elto.Alto(20), k.Elto.Rotulo("PATIO");
        ASSERT_TRUE(t.dat.BuscaCodigo("820"));
        k.Codigo = t.dat.DatosCodigo();
        EXPECT_EQ(k.AñadeEltoParcelario(t.dat, false, 500), "");
        ASSERT_TRUE(t.dat.PrimerElto());
        const cldGElto& e = t.dat.LeeElto();
        EXPECT_EQ(e.Codigo(), "820");
        EXPECT_NEAR(e.X0, 10 + c.dx, 1e-9) << c.codigo;
        EXPECT_EQ(e.Alto(), c.alto);
        EXPECT_EQ(e.Ancho(), c.ancho);
    }
}

// A line copied first into a text code, which must be refused, then into the line code "221",
// which must keep all of its points.
TEST(AñadeEltoParcelario, Lineas) {
    ParcelaPasos s;
    DatGenPAR g = DatGenPAR::Nuevo();
    Destino t(s, "mapa.slv", {Codigo("221", 201), Codigo("820", 301)});
    ConversionParcelario k(g);
    k.Elto.Codigo("LP"), k.Elto.Tipo(201);
    // Four points (j, j², 0): (0,0), (1,1), (2,4), (3,9).
    for (int j = 0; j < 4; ++j) k.Elto.AñadePunto(j, j * j, 0);
    ASSERT_TRUE(t.dat.BuscaCodigo("820"));
    k.Codigo = t.dat.DatosCodigo();
    EXPECT_EQ(k.AñadeEltoParcelario(t.dat, false, 500), "Tipos de código incompatibles");
    ASSERT_TRUE(t.dat.BuscaCodigo("221"));
    k.Codigo = t.dat.DatosCodigo();
    EXPECT_EQ(k.AñadeEltoParcelario(t.dat, false, 500), "");
    ASSERT_TRUE(t.dat.PrimerElto());
    EXPECT_EQ(t.dat.LeeElto().Codigo(), "221");
    EXPECT_EQ(t.dat.LeeElto().NPuntos(), 4);
}

TEST(AñadeEltoParcelario, Centroides) {
    const struct {
        std::int16_t normas;
        const char* referencia;
        std::int16_t estilo;
        bool muc;
        const char* rotulo;
        const char* mensaje;
        std::int32_t manzana, parcela;
        std::int16_t entMenor;
        const char* refCat;
    } casos[] = {
        {15, "1234523VK4713S", 1140, false, "23", "", 12345, 23, 0, ""},
        {15, "1234523VK4713S", 1130, false, ".12", "", 12345, 23, 0, ""},
        {15, "1234523VK4713S", 1531, true, "_12", "", 0, 0, 0, "1234523VK4713S"},
        {240, "12345A00100045", 1130, false, "_12", "", 0, 0, 0, ""},
        {240, "12345A00100045", 1536, true, "_12", "", 0, 0, 0, "05007100100045"},
        {15, "12345C00100045", 1340, false, "45", "", 0, 45, 2, ""},
        {15, "1234567800100045", 1340, false, "", "", 0, 0, 0, ""},
        {240, "12345A00100045", 1230, false, "", "Tipo de centroide no válido: Referencia en Croquis", 0, 0, 0, ""},
        {240, "123", 1330, false, "", "Ref. Catastral Rústica incorrecta", 0, 0, 0, ""},
        {15, "1234", 1140, false, "", "", 0, 0, 0, ""},  // short: parts outside the text empty
        {15, "1234ñ23VK4713S", 1340, false, "", "", 0, 0, 0, ""},
    };
    for (const auto& c : casos) {
        ParcelaPasos s;
        DatGenPAR g = DatGenPAR::Nuevo();
        // The delegation code 5 and municipality code 7 go into the MUC cadastral reference
        // expected for the rustic case.
        g.Normas = c.normas, g.CodDel = 5, g.CodMun = 7, g.RefCatastral = c.referencia;
        Destino t(s, "mapa.slv", {Codigo("C", 303, c.estilo)});
        ConversionParcelario k(g);
        // Every case starts from the same centroid labelled "_12"; the reference, the rules
        // (normas) and the target style (estilo) decide what comes out.
        k.Elto.Codigo("CI"), k.Elto.Tipo(303), k.Elto.Centroide(1415), k.Elto.X0 = 3, k.Elto.Y0 = 4,
            k.Elto.Rotulo("_12");
        ASSERT_TRUE(t.dat.BuscaCodigo("C"));
        k.Codigo = t.dat.DatosCodigo();
        EXPECT_EQ(k.AñadeEltoParcelario(t.dat, c.muc, 500), c.mensaje) << c.referencia << " " << c.estilo;
        // A rejected centroid must leave the target map empty.
        if (*c.mensaje) {
            EXPECT_FALSE(t.dat.PrimerElto());
            continue;
        }
        ASSERT_TRUE(t.dat.PrimerElto()) << c.referencia << " " << c.estilo;
        const cldGElto& e = t.dat.LeeElto();
        // A zero or empty expected value skips that check; EntMenor is checked in every case.
        if (*c.rotulo) { EXPECT_EQ(e.Rotulo(), c.rotulo) << c.referencia << " " << c.estilo; }
        if (c.manzana) { EXPECT_EQ(e.Manzana(), c.manzana); }
        if (c.parcela) { EXPECT_EQ(e.Parcela(), c.parcela); }
        EXPECT_EQ(e.EntMenor(), c.entMenor) << c.referencia << " " << c.estilo;
        if (*c.refCat) { EXPECT_EQ(e.RefCat(), c.refCat); }
        // Each accepted centroid gets height 25 and width 20, whatever its case.
        EXPECT_EQ(e.Alto(), 25);
        EXPECT_EQ(e.Ancho(), 20);
    }
}

// ---- The copy of the General floor ----

TEST(CopiarPlantaGN, ClasicoYMUC) {
    ParcelaPasos s;
    PlantaGN(s);
    {
        Destino t(s, "clasico.slv", Clasicos());
        // Copy into a classic target (style 11, not MUC): nine elements, in the order of the GN
        // floor.
        EXPECT_EQ(s.p.CopiarPlantaGN(t.dat, 1, 11, false), "");
        // FP is the house number of the situation (street 0, number 0).
        EXPECT_EQ(t.Elementos(), (std::vector<std::string>{"221", "721:67", "231", "736:a", "231", "731:12",
                                                          "820:PATIO", "824:0", "239"}));
        // After the copy, CodigoDestino holds the last target code it used.
        EXPECT_EQ(s.p.CodigoDestino(), "239");
        // Twice: every element again.
        s.p.CopiarPlantaGN(t.dat, 1, 11, false);
        EXPECT_EQ(t.Elementos().size(), 18u);
    }
    {
        Destino t(s, "muc.slv", MUC());
        // The same floor in style 44 with MUC set gives letter codes in the same order.
        EXPECT_EQ(s.p.CopiarPlantaGN(t.dat, 1, 44, true), "");
        EXPECT_EQ(t.Elementos(), (std::vector<std::string>{"LP", "CP:67", "LI", "CV:a", "LI", "CI:12", "820:PATIO",
                                                          "824:0", "LI"}));
    }
}

TEST(CopiarPlantaGN, CodigoQueFalta) {
    ParcelaPasos s;
    PlantaGN(s);
    std::vector<RegCodigo> codigos = Clasicos();
    // Without "231", both LI lines fail. Each failure adds its own ERR line, and the other 7
    // elements are still copied.
    codigos.erase(codigos.begin() + 3);  // "231"
    Destino t(s, "clasico.slv", codigos);
    const std::string r = s.p.CopiarPlantaGN(t.dat, 1, 11, false);
    EXPECT_EQ(r, "ERR: No se encontró el código de parcelario 231 (LI)\r\n"
                 "ERR: No se encontró el código de parcelario 231 (LI)\r\n");
    EXPECT_EQ(t.Elementos().size(), 7u);
}

// The checks fire in order: no floors, no GN floor, a GN floor whose file is missing, and a floor
// index that is not GN.
TEST(CopiarPlantaGN, Comprobaciones) {
    ParcelaPasos s;
    Destino t(s, "clasico.slv", Clasicos());
    EXPECT_EQ(s.p.CopiarPlantaGN(t.dat, 1, 11, false), "ERR: No hay plantas\r\n");
    s.Planta("00");
    s.Guarda();
    EXPECT_EQ(s.p.CopiarPlantaGN(t.dat, 1, 11, false), "ATN: No hay Planta General GN\r\n");
    s.Planta("GN");
    s.Guarda();
    fs::remove(s.Ruta("GN"));
    EXPECT_EQ(s.p.CopiarPlantaGN(t.dat, 1, 11, false), "ERR: No se encontró " + s.Ruta("GN") + "\r\n");
    EXPECT_EQ(s.p.CopiaElementosPlantaGN(0, 1, 11, t.dat, false), "ERR: No es Planta General GN\r\n");
    // None of the failed calls wrote anything to the map.
    EXPECT_FALSE(t.dat.PrimerElto());
    clParcela nueva;
    // A parcel whose Inicio was never called throws ErrorSistema instead of returning a message.
    EXPECT_THROW(nueva.CopiarPlantaGN(t.dat, 1, 11, false), ErrorSistema);
}

// ---- The contour ----

TEST(ContornoPlantaGN, PuntosDeLosCP) {
    ParcelaPasos s;
    const std::int32_t i = s.Planta("GN");
    // A 20×20 LP square and an LP triangle, each with a CP centroid inside it; the third CP lies
    // outside both.
    Cuadrado(*s.doc, "LP", 1000, 1000, 20);
    Centroide(*s.doc, "CP", "CP", 1001, 1001);
    Linea(*s.doc, "LP", {{1030, 1000}, {1040, 1000}, {1030, 1010}, {1030, 1000}});
    Centroide(*s.doc, "CP", "CP", 1032, 1002);
    Centroide(*s.doc, "CP", "CP", 1099, 1099);  // outside: not calculated
    s.Guarda();
    // The contour reads the surface calculation, so that calculation has to run first.
    s.p.CalculaSpfPlanta(i, false, false, 2, true);
    std::int32_t n = -1;
    std::vector<PuntoXY> p;
    EXPECT_EQ(s.p.ContornoPlantaGN(n, p), "");
    // The square's ring then the triangle's, each closed.
    ASSERT_EQ(n, 9);
    double area = 0;
    // The shoelace sum over the first ring gives 800, and half of it is the square's area, 400 =
    // 20².
    for (int k = 0; k < 4; ++k) area += p[k].X * p[k + 1].Y - p[k + 1].X * p[k].Y;
    EXPECT_NEAR(std::abs(area) / 2, 400, 1e-6);
    EXPECT_EQ(p[0].X, p[4].X);
    EXPECT_EQ(p[5].X, p[8].X);
    // Removes the owner's write permission so the GN file becomes read-only.
    fs::permissions(s.Ruta("GN"), fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_EQ(s.p.ContornoPlantaGN(n, p), "");  // a read-only floor is read
    EXPECT_EQ(n, 9);
}

TEST(ContornoPlantaGN, SinContornoValido) {
    ParcelaPasos s;
    std::int32_t n = -1;
    std::vector<PuntoXY> p;
    // n is set to 0 even when an error is returned.
    EXPECT_EQ(s.p.ContornoPlantaGN(n, p), "ERR: No hay plantas\r\n");
    EXPECT_EQ(n, 0);
    const std::int32_t i = s.Planta("GN");
    Centroide(*s.doc, "CP", "CP", 1001, 1001);
    s.Guarda();
    EXPECT_EQ(s.p.ContornoPlantaGN(n, p), "ERR: ¡No hay cálculo de superficies! en " + s.Ruta("GN") + "\r\n");
    {
        std::unique_ptr<clDat> d;
        // The GN file is opened again by its own name so that LI lines and a CI centroid can be
        // added beside the CP.
        ASSERT_EQ(s.p.AbreArchivoPlanta("1234567VK4713SGN.slv", true, d), "");
        Cuadrado(*d, "LI", 1000, 1000, 20);
        Centroide(*d, "CI", "V", 1002, 1002);
        d->GuardaSiModificado(false, false);
    }
    // The LI lines close the unit but do not bound the contour level.
    s.p.CalculaSpfPlanta(i, false, false, 2, true);
    EXPECT_EQ(s.p.ContornoPlantaGN(n, p), "ERR: No se encontró un centroide de contorno de planta 'CP' válido\r\n");
    EXPECT_EQ(n, 0);
    // p holds 16 points while n is 0, so callers must go by n, not by p.size().
    EXPECT_EQ(p.size(), 16u);
}
