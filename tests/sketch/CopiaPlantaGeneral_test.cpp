// The General floor copied into a cadastral map as the sketch command does
// it: the map prepared, what lies inside the floor's contour deleted, the
// copy, the messages and the zooms in their order.
#include "sketch/CopiaPlantaGeneral.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/sketch/PlantaGNPrueba.h"

using namespace parcela_prueba;

namespace {

// What the copy showed, in order: "aviso:TEXT", "zoom:x1,y1,x2,y2", "limites".
struct CopiaGrabada : OyenteCopiaGN {
    std::vector<std::string> pasos;
    void Aviso(const std::string& texto) override { pasos.push_back("aviso:" + texto); }
    void ZoomContorno(double x1, double y1, double x2, double y2) override {
        pasos.push_back("zoom:" + std::to_string(std::lround(x1)) + "," + std::to_string(std::lround(y1)) + "," +
                        std::to_string(std::lround(x2)) + "," + std::to_string(std::lround(y2)));
    }
    void ZoomLimites() override { pasos.push_back("limites"); }
};

// A map with three lines: one inside the GN contour (1000..1020), one
// outside and one crossing its edge; "bloq" is a blocked code.
struct Mapa : Destino {
    Mapa(ParcelaPasos& s, bool bloqueada = false) : Destino(s, "mapa.slv", Codigos(bloqueada)) {
        Linea(dat, "281", {{1002, 1002}, {1008, 1002}});
        Linea(dat, "281", {{2000, 2000}, {2010, 2000}});
        Linea(dat, "281", {{1015, 1010}, {1030, 1010}});
        Linea(dat, "bloq", {{1003, 1015}, {1006, 1015}});
    }
    static std::vector<RegCodigo> Codigos(bool bloqueada) {
        std::vector<RegCodigo> c = Clasicos();
        c.push_back(Codigo("bloq", 201));
        if (bloqueada) c.back().Banderas |= 0x4000;
        return c;
    }
    // The test lines left, as "code@x" of their first point.
    std::vector<std::string> Lineas281() {
        std::vector<std::string> r;
        for (bool hay = dat.PrimerElto(); hay; hay = dat.SiguienteElto()) {
            const cldGElto& e = dat.LeeElto();
            if (e.Codigo() == "281" || e.Codigo() == "bloq")
                r.push_back(e.Codigo() + "@" + std::to_string(std::lround(e.XMin())));
        }
        return r;
    }
};

}  // namespace

TEST(CopiaPlantaGeneral, EstiloYFactorDeZoom) {
    const std::pair<std::int16_t, std::int16_t> estilos[] = {{11, 11}, {0, 11}, {44, 44}, {12, 44}, {-1, 44}};
    for (const auto& [inicial, copia] : estilos) {
        bool muc = false;
        EXPECT_EQ(EstiloCopiaGN(inicial, muc), copia) << inicial;
        EXPECT_EQ(muc, copia == 44) << inicial;
    }
    const std::pair<double, double> factores[] = {{20000, 10}, {1000, 2.5}, {20, 0.1}, {0, 0.1}, {NAN, 0.1}, {4000, 10}};
    for (const auto& [escala, factor] : factores) EXPECT_DOUBLE_EQ(FactorZoomContorno(escala), factor) << escala;
}

TEST(CopiaPlantaGeneral, BorraElInteriorYCopia) {
    ParcelaPasos s;
    PlantaGN(s);
    ASSERT_TRUE(s.p.BuscaPlanta("GN"));
    Mapa m(s);
    m.dat.FijaModoVisualizacion(256);
    m.dat.IniciaDeshacer();
    CopiaGrabada o;
    CopiaPlantaGeneral(s.p, m.dat, 1, true, o);
    // The contour's box three times: before, after the deletion and at the end.
    EXPECT_EQ(o.pasos, (std::vector<std::string>{"zoom:1000,1000,1020,1020", "zoom:1000,1000,1020,1020",
                                                "zoom:1000,1000,1020,1020"}));
    EXPECT_EQ(m.dat.ModoVisualizacion(), 0);
    EXPECT_FALSE(m.dat.HaySeleccion());
    // The lines wholly inside went, the crossing and outside ones stay, and
    // the floor's parcel came in.
    EXPECT_EQ(m.Lineas281(), (std::vector<std::string>{"281@2000", "281@1015"}));
    const std::vector<std::string> todos = m.Elementos();
    EXPECT_EQ(std::count(todos.begin(), todos.end(), "721:67"), 1);
    // Undo takes the copy away, then brings the deleted lines back.
    double x = 0, y = 0;
    EXPECT_TRUE(m.dat.Deshacer(x, y));
    const std::vector<std::string> deshechos = m.Elementos();
    EXPECT_EQ(std::count(deshechos.begin(), deshechos.end(), "721:67"), 0);
    EXPECT_TRUE(m.dat.Deshacer(x, y));
    EXPECT_EQ(m.Lineas281().size(), 4u);
}

TEST(CopiaPlantaGeneral, SinBorrarYConUnElementoQueNoSeBorra) {
    {
        ParcelaPasos s;
        PlantaGN(s);
        Mapa m(s);
        CopiaGrabada o;
        CopiaPlantaGeneral(s.p, m.dat, 1, false, o);
        EXPECT_EQ(o.pasos, (std::vector<std::string>{"zoom:1000,1000,1020,1020", "zoom:1000,1000,1020,1020"}));
        EXPECT_EQ(m.Lineas281().size(), 4u);
    }
    ParcelaPasos s;
    PlantaGN(s);
    Mapa m(s, true);
    CopiaGrabada o;
    CopiaPlantaGeneral(s.p, m.dat, 1, true, o);
    EXPECT_EQ(o.pasos, (std::vector<std::string>{"zoom:1000,1000,1020,1020", "aviso:No se pudo borrar un elemento.",
                                                "zoom:1000,1000,1020,1020", "zoom:1000,1000,1020,1020"}));
    EXPECT_EQ(m.Lineas281(), (std::vector<std::string>{"281@2000", "281@1015", "bloq@1003"}));
}

TEST(CopiaPlantaGeneral, ContornoQueNoSePuedeFormar) {
    // A GN floor of one parcel centroid without lines: no surface, no contour.
    ParcelaPasos s;
    s.Planta("GN");
    Centroide(*s.doc, "CP", "CP", 1001, 1001);
    s.Guarda();
    Mapa m(s);
    CopiaGrabada o;
    CopiaPlantaGeneral(s.p, m.dat, 1, true, o);
    // The copy goes on (it has nothing to report), then the view to the limits.
    EXPECT_EQ(o.pasos, (std::vector<std::string>{"aviso:ERR: ¡No hay cálculo de superficies! en " + s.Ruta("GN") +
                                                     "\r\n\r\nNo se pudo borrar el interior del contorno de la "
                                                     "Planta General GN.\r\n",
                                                 "limites"}));
    EXPECT_EQ(m.Lineas281().size(), 4u);
}
