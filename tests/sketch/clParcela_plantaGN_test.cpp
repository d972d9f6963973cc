// The General floor read as rings (parcel and subparcel centroids, pools
// apart) and as the list of bodies for the significant floors. GN floors
// are drawn, their surfaces calculated by the floor pass, then read back.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "sketch/clParcela.h"
#include "tests/sketch/PlantaPrueba.h"

namespace fs = std::filesystem;
using parcela_prueba::Centroide;
using parcela_prueba::Cuadrado;
using parcela_prueba::Linea;
using parcela_prueba::ParcelaPasos;

namespace {

// A GN floor drawn by `dibuja`, its surfaces calculated; its slot.
template <class F>
std::int32_t PlantaGN(ParcelaPasos& s, F&& dibuja) {
    // The floor's slot is what the tests of CargaCentroidesGN pass back in. The drawing is made
    // and Guarda is called before the surface pass, so the calculation sees the squares and
    // centroids just drawn.
    const std::int32_t i = s.Planta("GN");
    dibuja(*s.doc);
    s.Guarda();
    // The ground outside the subparcels is a polygon without label: the
    // level's report warns of it, the calculation is stored all the same.
    s.p.CalculaSpfPlanta(i, false, false, 2, true);
    // Returned so that CargaCentroidesGN can be asked for this very floor.
    return i;
}

// The ring numbers and starts of a contour list, "n:s" for every start.
std::string Inicios(const std::vector<PuntoContorno>& c) {
    // Points whose Inicio is 0 continue a ring and add nothing. Example: a parcel with one
    // courtyard and a second parcel gives "1:1 1:2 2:1 ", with a space after each start, the last
    // one included.
    std::string t;
    for (const PuntoContorno& p : c)
        if (p.Inicio) t += std::to_string(p.Anillo) + ":" + std::to_string(p.Inicio) + " ";
    return t;
}

// Shoelace area of each run of a contour list that starts a ring.
std::vector<double> Areas(const std::vector<PuntoContorno>& c) {
    // The first point always opens a run, whatever its Inicio; each later point with a nonzero
    // Inicio opens the next one.
    std::vector<double> r;
    std::size_t i = 0;
    while (i < c.size()) {
        std::size_t j = i + 1;
        while (j < c.size() && c[j].Inicio == 0) ++j;
        double a = 0;
        for (std::size_t k = i; k < j; ++k) {
            const PuntoContorno& p = c[k];
            // The last point pairs with the run's first. Because the closing point repeats the
            // first, that edge adds p.X*p.Y - p.X*p.Y = 0.
            const PuntoContorno& q = c[k + 1 < j ? k + 1 : i];
            // Example: (0,0), (2,0), (2,2), (0,2), (0,0) sums 0 + 4 + 4 + 0 + 0 = 8, which gives
            // an area of 4.
            a += p.X * q.Y - q.X * p.Y;
        }
        // The absolute value makes the area the same whichever way a ring runs, so courtyards and
        // outer rings compare alike.
        r.push_back(std::abs(a) / 2);
        i = j;
    }
    return r;
}

}  // namespace

TEST(CargaPlantaGN, UnaParcela) {
    ParcelaPasos s;
    // The stored 400.4 m2 shows as "400 m2" in the report, while Superficie is checked as exactly
    // 400.
    s.d.SpfParcela = 400.4;
    s.p.GuardaDatosGenerales(s.d);
    PlantaGN(s, [](clDat& d) {
        Cuadrado(d, "LP", 1000, 1000, 20);
        Centroide(d, "CP", "CP", 1010, 1010);
    });
    ContornoGN c;
    const std::string r = s.p.CargaPlantaGN(c);
    EXPECT_EQ(r.find("ERR"), std::string::npos) << r;
    // Only the parcel centroid counts; the report has no "Recintos" lines when there is a single
    // ring and no courtyard.
    EXPECT_NE(r.find("Cargados 1 centroides de planta GN.\r\n"), std::string::npos) << r;
    EXPECT_NE(r.find("Superficie de la Parcela 67: 400 m2\r\n"), std::string::npos) << r;
    EXPECT_NE(r.find("XMin: 1000.00  YMin: 1000.00\r\nXMax: 1020.00  YMax: 1020.00\r\n"), std::string::npos) << r;
    EXPECT_NE(r.find("XCent: 1010.00  YCent: 1010.00\r\n"), std::string::npos) << r;
    EXPECT_EQ(r.find("Recintos"), std::string::npos) << r;
    EXPECT_EQ(Inicios(c.Contorno), "1:1 ");
    // Four corners and the closing point equal to the first.
    ASSERT_EQ(c.Contorno.size(), 5u);
    EXPECT_EQ(c.Contorno.front().X, c.Contorno.back().X);
    EXPECT_EQ(c.Contorno.front().Y, c.Contorno.back().Y);
    EXPECT_DOUBLE_EQ(c.Superficie, 400);
    // With the default reference, whose sixth and seventh characters are "67", the label is 67, as
    // RotuloCorto shows for other references.
    EXPECT_EQ(c.Rotulo, "67");
}

TEST(CargaPlantaGN, Anillos) {
    // Squares of parcel centroids (corner, side, label point) in load order;
    // the ring starts, the area of each ring in order, the report's counts.
    struct Parcela {
        // A square's lower-left corner and side, then its CP label point.
        double x, y, lado, cx, cy;
    };
    const struct {
        const char* que;
        std::vector<Parcela> parcelas;
        const char* inicios;
        std::vector<double> areas;
        // The counts that the report prints on its "Recintos internos" and "Recintos externos"
        // lines.
        int internos, externos;
        double xCent, yCent;
    } casos[] = {
        {"a courtyard loaded before its container, another parcel apart",
         {{1005, 1005, 5, 1007, 1007}, {1000, 1000, 20, 1002, 1002}, {1030, 1000, 10, 1035, 1005}},
         "1:1 1:2 2:1 ", {400, 25, 100}, 1, 2, 1002, 1002},
        {"two courtyards in one parcel",
         {{1000, 1000, 30, 1001, 1001}, {1005, 1005, 5, 1007, 1007}, {1015, 1015, 5, 1017, 1017}},
         "1:1 1:2 1:2 ", {900, 25, 25}, 2, 1, 1001, 1001},
        // A ⊃ B ⊃ C loaded innermost first: each polygon written once.
        {"three levels",
         {{1008, 1008, 2, 1009, 1009}, {1005, 1005, 10, 1006, 1006}, {1000, 1000, 30, 1001, 1001}},
         "1:1 1:2 2:1 ", {100, 4, 900}, 3, 2, 1001, 1001},
        {"three levels outermost first",
         {{1000, 1000, 30, 1001, 1001}, {1005, 1005, 10, 1006, 1006}, {1008, 1008, 2, 1009, 1009}},
         "1:1 1:2 1:2 ", {900, 100, 4}, 3, 1, 1001, 1001},
    };
    // The results depend on load order. For three nested squares, innermost first gives rings
    // 100+4 and 900 with 2 external rings; outermost first gives one ring 900 with two starts of
    // 100 and 4, and 1 external ring.
    for (const auto& c : casos) {
        ParcelaPasos s;
        PlantaGN(s, [&](clDat& d) {
            for (const Parcela& p : c.parcelas) {
                Cuadrado(d, "LP", p.x, p.y, p.lado);
                Centroide(d, "CP", "CP", p.cx, p.cy);
            }
        });
        ContornoGN r;
        const std::string t = s.p.CargaPlantaGN(r);
        // The count in the report is the number of squares loaded, courtyards included.
        EXPECT_NE(t.find("Cargados " + std::to_string(c.parcelas.size()) + " centroides de planta GN.\r\n"),
                  std::string::npos)
            << c.que << t;
        EXPECT_NE(t.find("Recintos internos: " + std::to_string(c.internos) + "\r\n"), std::string::npos) << c.que;
        EXPECT_NE(t.find("Recintos externos: " + std::to_string(c.externos) + "\r\n"), std::string::npos) << c.que;
        EXPECT_EQ(Inicios(r.Contorno), c.inicios) << c.que;
        const std::vector<double> a = Areas(r.Contorno);
        ASSERT_EQ(a.size(), c.areas.size()) << c.que;
        // Shoelace terms are products of coordinates near 1000, about 1e6 each, so the areas are
        // compared within 1e-6 rather than exactly.
        for (std::size_t k = 0; k < a.size(); ++k) EXPECT_NEAR(a[k], c.areas[k], 1e-6) << c.que << " " << k;
        // The largest parcel gives the label point.
        EXPECT_DOUBLE_EQ(r.XCent, c.xCent) << c.que;
        EXPECT_DOUBLE_EQ(r.YCent, c.yCent) << c.que;
    }
}

TEST(CargaPlantaGN, Comprobaciones) {
    // The GN drawing of the default reference, opened directly below to change its stored
    // calculation.
    const std::string Gn = "1234567VK4713SGN.slv";
    const struct {
        const char* que;
        std::int16_t normas;
        std::string esperado;
    } casos[] = {
        {"sin plantas", 15, "ERR: No hay plantas\r\n"},
        {"sin GN", 15, "ERR: No hay Planta General GN\r\n"},
        {"rústica", 240, "ERR: Normas no son Urbana FXCC (Circular 9.05/2002 Rev.11/2019)\r\n"},
        {"sin archivo", 15, "ERR: No se encontró "},
        {"sin cálculo", 15, "ERR: No hay cálculo de superficies en planta GN\r\n"},
        {"desfasado", 15,
         "ERR: Hubo modificaciones posteriores que pueden invalidar el cálculo de superficies de planta GN\r\n"},
        {"sin centroides", 15, "ERR: No se encontraron centroides de planta GN con la superficie calculada\r\n"},
    };
    for (const auto& c : casos) {
        // Normas 240 is the rural case that the urban-only check rejects.
        ParcelaPasos s(c.normas);
        const std::string que = c.que;
        if (que == "sin GN") {
            s.Planta("01");
            s.Guarda();
        } else if (que != "sin plantas") {
            PlantaGN(s, [&](clDat& d) {
                Cuadrado(d, "LP", 1000, 1000, 20);
                // A CI centroid labelled V leaves the floor with no parcel centroid, though a
                // surface is calculated.
                if (que == "sin centroides") Centroide(d, "CI", "V", 1010, 1010);
                else Centroide(d, "CP", "CP", 1010, 1010);
            });
        }
        if (que == "sin archivo") fs::remove(s.Ruta("GN"));
        // The calculation is cleared, or marked stale, in the saved drawing itself.
        // MarcaModificado comes first so that GuardaSiModificado actually writes.
        if (que == "sin cálculo" || que == "desfasado") {
            std::unique_ptr<clDat> d;
            ASSERT_EQ(s.p.AbreArchivoPlanta(Gn, true, d), "");
            if (que == "sin cálculo") d->IniciaSuperficies();
            else d->MarcaSuperficiesDesfasadas();
            d->MarcaModificado();
            d->GuardaSiModificado(false, false);
        }
        ContornoGN r;
        // The contour is filled beforehand to show that every failure empties it and zeroes
        // Superficie.
        r.Contorno.resize(3);
        r.Superficie = 7;
        const std::string t = s.p.CargaPlantaGN(r);
        // rfind(x, 0) == 0 checks that the text starts with the message; "sin archivo" gives only
        // the prefix, because the path follows it.
        EXPECT_EQ(t.rfind(c.esperado, 0), 0u) << que << ": " << t;
        // The first CRLF is the last two characters, so every failure reports one line only.
        EXPECT_EQ(t.find("\r\n"), t.size() - 2) << que << ": a single line";
        EXPECT_TRUE(r.Contorno.empty()) << que;
        EXPECT_EQ(r.Superficie, 0) << que;
    }
}

TEST(CargaPlantaGN, RotuloCorto) {
    const struct {
        const char* referencia;
        const char* rotulo;
    } casos[] = {
        {"1234523VK4713S", "23"},
        {"12345A00100045", "45"},  // rural: the number in positions 10 to 14
        {"12345678901234", "12345678901234"},
    };
    for (const auto& c : casos) {
        // Urban "1234523VK4713S" keeps "23"; rural "12345A00100045" keeps "45" without its leading
        // zeros; a reference of digits only is kept whole.
        ParcelaPasos s(15, c.referencia);
        PlantaGN(s, [](clDat& d) {
            Cuadrado(d, "LP", 1000, 1000, 20);
            Centroide(d, "CP", "CP", 1010, 1010);
        });
        ContornoGN r;
        s.p.CargaPlantaGN(r);
        EXPECT_EQ(r.Rotulo, c.rotulo) << c.referencia;
    }
}

TEST(CargaSubparcelasGN, EdificiosYPiscinas) {
    ParcelaPasos s;
    // A 40 m parcel holding one building (II, 10 m) and two pools (PI, 8 m and 6 m).
    PlantaGN(s, [](clDat& d) {
        Cuadrado(d, "LP", 1000, 1000, 40);
        Centroide(d, "CP", "CP", 1001, 1001);
        Cuadrado(d, "LI", 1005, 1005, 10);
        Centroide(d, "CI", "II", 1006, 1006);
        Cuadrado(d, "LI", 1020, 1005, 8);
        Centroide(d, "CI", "PI", 1024, 1009);
        Cuadrado(d, "LI", 1005, 1020, 6);
        Centroide(d, "CI", "PI", 1008, 1023);
    });
    ContornoGN c;
    const std::string r = s.p.CargaSubparcelasGN(c);
    // 2 pools and 1 building: the label PI alone picks the pools.
    EXPECT_NE(r.find("Cargados 2 centroides de piscinas y\r\n1 centroides de edificios, etc., en planta GN.\r\n"),
              std::string::npos)
        << r;
    // Each pool is a ring of its own, in load order.
    EXPECT_EQ(Inicios(c.Piscinas), "1:1 2:1 ");
    EXPECT_EQ(Inicios(c.Contorno), "1:1 ");
    // Only the outer part of the parcel is not a subparcel: the buildings
    // and pools are the three squares.
    const std::vector<double> p = Areas(c.Piscinas);
    ASSERT_EQ(p.size(), 2u);
    // The areas of the pools: 8 x 8 = 64 and 6 x 6 = 36.
    EXPECT_NEAR(p[0], 64, 1e-6);
    EXPECT_NEAR(p[1], 36, 1e-6);
}

TEST(CargaSubparcelasGN, SoloPiscinas) {
    ParcelaPasos s;
    PlantaGN(s, [](clDat& d) {
        Cuadrado(d, "LI", 1000, 1000, 8);
        Centroide(d, "CI", "PI", 1004, 1004);
        Cuadrado(d, "LI", 1010, 1000, 8);
        // The lowercase "pi" is counted as a pool too; the report says 2.
        Centroide(d, "CI", "pi", 1014, 1004);
    });
    ContornoGN c;
    const std::string r = s.p.CargaSubparcelasGN(c);
    EXPECT_NE(r.find("Cargados 2 centroides de piscinas y\r\n0 centroides de edificios"), std::string::npos) << r;
    EXPECT_EQ(r.find("Recintos"), std::string::npos) << r;
    // With no parcel centroid, no contour is made and the report prints no "Recintos" lines.
    EXPECT_TRUE(c.Contorno.empty());
    EXPECT_EQ(Inicios(c.Piscinas), "1:1 2:1 ");
}

TEST(CargaPlantaGN, SinSuperficieCalculada) {
    // A parcel centroid outside every polygon keeps no calculated surface:
    // one notice, the others load.
    ParcelaPasos s;
    PlantaGN(s, [](clDat& d) {
        Cuadrado(d, "LP", 1000, 1000, 20);
        Centroide(d, "CP", "CP", 1010, 1010);
        // Outside every polygon, so the surface pass leaves CP2 without a surface.
        Centroide(d, "CP", "CP2", 1050.5, 1050);
    });
    ContornoGN c;
    const std::string r = s.p.CargaPlantaGN(c);
    // The notice gives the coordinates with two decimals; the first CP is still loaded.
    EXPECT_NE(r.find("ATN: CP2: no tiene calculada la superficie. X=1050.50 Y=1050.00\r\n"), std::string::npos) << r;
    EXPECT_NE(r.find("Cargados 1 centroides de planta GN."), std::string::npos) << r;
}

// ---- The list of bodies ----

TEST(CargaCentroidesGN, CuerposYContornos) {
    ParcelaPasos s;
    const std::int32_t i = PlantaGN(s, [](clDat& d) {
        Cuadrado(d, "LP", 1000, 1000, 40);
        Centroide(d, "CP", "CP", 1001, 1001);
        Cuadrado(d, "LI", 1005, 1005, 10);
        // III: three floors above ground, one part.
        Centroide(d, "CI", "III", 1006, 1006);
        Cuadrado(d, "LI", 1020, 1005, 10);
        // -I+V: one floor below and five above, two parts.
        Centroide(d, "CI", "-I+V", 1025, 1010);
        Centroide(d, "CI", "I++II", 1002, 1030);  // not a reference
        Centroide(d, "CI", "II", 1070, 1070);    // outside: no surface
    });
    std::int16_t sobre = -1, bajo = -1;
    const std::string r = s.p.CargaCentroidesGN(i, sobre, bajo);
    EXPECT_NE(r.find("ATN: I++II: Subparcela inválida. X=1002.00 Y=1030.00\r\n"), std::string::npos) << r;
    EXPECT_NE(r.find("ATN: II: no tiene calculada la superficie. X=1070.00 Y=1070.00\r\n"), std::string::npos) << r;
    // Two bodies load; I++II is rejected and II has no surface. The totals are 5 and 1, the
    // largest per body (III has 3, -I+V has 5), not the sum of 8.
    EXPECT_NE(r.find("Cargados 2 centroides de planta GN.\r\nTotal plantas sobre rasante: 5\r\n"
                     "Total plantas bajo rasante: 1\r\n"),
              std::string::npos)
        << r;
    EXPECT_EQ(sobre, 5);
    EXPECT_EQ(bajo, 1);
    const ListaCentroidesGN& l = s.p.CentroidesGN();
    // The CP is kept in the list at index 0 without being counted, with NumPartes -1; III and -I+V
    // follow.
    ASSERT_EQ(l.Centroides.size(), 3u);
    const CentroideGN& cp = l.Centroides[0];
    EXPECT_EQ(cp.NumPartes, -1);
    EXPECT_EQ(cp.PlantasSobre, 0);
    const CentroideGN& b = l.Centroides[2];
    EXPECT_EQ(b.Rotulo, "-I+V");
    EXPECT_EQ(b.NumPartes, 2);
    EXPECT_EQ(b.PlantasSobre, 5);
    EXPECT_EQ(b.PlantasBajo, 1);
    EXPECT_DOUBLE_EQ(b.Superficie, 100);
    // The parts of -I+V are stored as signed floor counts: -1 for the one below, 5 for the ones
    // above.
    EXPECT_EQ(l.Partes[static_cast<std::size_t>(b.PrimeraParte)], -1);
    EXPECT_EQ(l.Partes[static_cast<std::size_t>(b.PrimeraParte) + 1], 5);
    EXPECT_GE(b.NumPuntos, 4);
    // The body's points start at the corner of its square, at X = 1020.
    EXPECT_DOUBLE_EQ(l.Puntos[static_cast<std::size_t>(b.PrimerPunto)].X, 1020);
    // Room is reserved for at least 32 centroids and 1024 points, whatever the count.
    EXPECT_GE(l.Centroides.capacity(), 32u);
    EXPECT_GE(l.Puntos.capacity(), 1024u);
    s.p.LiberaCentroidesGN();
    EXPECT_TRUE(s.p.CentroidesGN().Centroides.empty());
}

TEST(CargaCentroidesGN, Comprobaciones) {
    ParcelaPasos s;
    const std::int32_t i01 = s.Planta("01");
    s.Guarda();
    std::int16_t sobre = 3, bajo = 3;
    // A floor other than GN is refused, and sobre and bajo are still reset to 0.
    EXPECT_EQ(s.p.CargaCentroidesGN(i01, sobre, bajo), "ERR: No es Planta General GN\r\n");
    EXPECT_EQ(sobre, 0);
    EXPECT_EQ(bajo, 0);
    const std::int32_t gn = s.Planta("GN");
    s.Guarda();
    // A GN floor saved without running the surface pass has no calculation.
    EXPECT_EQ(s.p.CargaCentroidesGN(gn, sobre, bajo), "ERR: No hay cálculo de superficies en planta GN\r\n");
    fs::remove(s.Ruta("GN"));
    // With the file removed, the missing-file message wins over the missing calculation, so the
    // file is checked first.
    EXPECT_EQ(s.p.CargaCentroidesGN(gn, sobre, bajo), "ERR: No se encontró " + s.Ruta("GN") + "\r\n");
}

TEST(CargaCentroidesGN, SoloContornosYSuperficieNula) {
    ParcelaPasos s;
    const std::int32_t i = PlantaGN(s, [](clDat& d) {
        Cuadrado(d, "LP", 1000, 1000, 20);
        Centroide(d, "CP", "CP", 1001, 1001);
    });
    std::int16_t sobre = 0, bajo = 0;
    const std::string r = s.p.CargaCentroidesGN(i, sobre, bajo);
    // A parcel centroid alone loads 0 bodies, and the totals are 0.
    EXPECT_NE(r.find("Cargados 0 centroides de planta GN.\r\nTotal plantas sobre rasante: 0\r\n"
                     "Total plantas bajo rasante: 0\r\n"),
              std::string::npos)
        << r;
    ASSERT_EQ(s.p.CentroidesGN().Centroides.size(), 1u);
    EXPECT_EQ(s.p.CentroidesGN().Centroides[0].NumPartes, -1);
}
