// The polygon builder against an outside oracle: Shapely's polygonize_full
// answers kept in tests/data/analysis/redes_shapely.txt (made by
// tests/tools/spf_redes_shapely.py), and GEOS's polygonizer run live on the
// same networks when it is installed. The faces' areas (the engine's net
// areas of its usable polygons) and the dangles must agree, except where the
// engine's inner point of a face lies on that face's own outline (the label
// point rule takes the middle of the extent, which can be a vertical side of
// an L-shaped face): then the face's outer ring keeps a net area of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "tests/analysis/clSpf_prueba.h"
#include "tests/support/Pruebas.h"

#ifdef QUIMBREL_CON_GEOS
#include <geos_c.h>
#endif

namespace {

struct RedOraculo {
    int Semilla = 0;
    std::vector<LineaM> Lineas;
    std::vector<double> Caras;
    int Colgantes = 0;
};

std::vector<RedOraculo> LeeRedes() {
    std::ifstream f(std::string(QUIMBREL_DATOS_PRUEBA) + "/analysis/redes_shapely.txt");
    std::vector<RedOraculo> redes;
    std::string linea;
    while (std::getline(f, linea)) {
        std::istringstream in(linea);
        std::string clave;
        in >> clave;
        if (clave == "red") {
            redes.emplace_back();
            in >> redes.back().Semilla;
        } else if (clave == "l") {
            LineaM l;
            double x, y;
            while (in >> x >> y) l.push_back({x, y});
            redes.back().Lineas.push_back(l);
        } else if (clave == "caras") {
            int n;
            in >> n;
            double a;
            while (in >> a) redes.back().Caras.push_back(a);
        } else if (clave == "colgantes") {
            in >> redes.back().Colgantes;
        }
    }
    return redes;
}

struct Respuesta {
    std::vector<double> Caras;
    int Extremos = 0, NoUsados = 0;
    // Some face's inner point fell on that face's own outline (the middle of
    // its extent on one of its vertical sides): its outer ring then keeps a
    // net area and the faces differ from a polygonizer's.
    bool InteriorEnBorde = false;
};

bool EnBorde(const PuntoSpf* p, std::int32_t n, std::int32_t x, std::int32_t y) {
    for (std::int32_t i = 0; i + 1 < n; ++i) {
        const std::int64_t ax = p[i].X, ay = p[i].Y, bx = p[i + 1].X, by = p[i + 1].Y;
        if ((bx - ax) * (y - ay) - (by - ay) * (x - ax) == 0 && std::min(ax, bx) <= x && x <= std::max(ax, bx) &&
            std::min(ay, by) <= y && y <= std::max(ay, by))
            return true;
    }
    return false;
}

Respuesta Motor(const RedOraculo& r) {
    VistaSpf s;
    s.Inicializar(0, 0, 100, 0, 0, nullptr);
    std::int32_t id = 1;
    for (const auto& l : r.Lineas) AñadeLinea(s, id++, l);
    s.Construye(true);
    Respuesta a;
    for (std::int32_t p = 1; p <= s.NPoligonos; ++p) {
        const PoligonoSpf& q = s.Poligonos[p];
        if (q.NInteriores >= 0) a.Caras.push_back(q.SuperficieNeta / 1e4);
        if (EnBorde(s.PuntosPoligonos.data() + q.PrimerPunto, q.NumPuntos, q.XInterior, q.YInterior))
            a.InteriorEnBorde = true;
    }
    std::sort(a.Caras.begin(), a.Caras.end());
    for (std::int32_t e = 1; e <= s.NumErrores(); ++e) {
        a.Extremos += s.Errores[e].Tipo == 1;
        a.NoUsados += s.Errores[e].Tipo == 4;
    }
    return a;
}

bool Iguales(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::fabs(a[i] - b[i]) > 1e-4) return false;
    return true;
}

void MismasCaras(const std::vector<double>& motor, const std::vector<double>& oraculo, int semilla) {
    ASSERT_EQ(motor.size(), oraculo.size()) << "semilla " << semilla;
    for (std::size_t i = 0; i < motor.size(); ++i) EXPECT_NEAR(motor[i], oraculo[i], 1e-4) << "semilla " << semilla;
}

// The networks whose faces differ from a polygonizer's, each for the reason
// above (an inner point on its face's own outline). Any other network must
// agree, and these must still differ for that reason: a change that mends or
// breaks one of them shows here.
const std::set<int> DifierenConocidas = {29, 38, 111, 112, 187};

// The engine's faces against an oracle's, as the known differences allow.
void ComparaCaras(const RedOraculo& r, const Respuesta& a, const std::vector<double>& oraculo) {
    if (DifierenConocidas.count(r.Semilla)) {
        EXPECT_TRUE(a.InteriorEnBorde) << "semilla " << r.Semilla;
        EXPECT_FALSE(Iguales(a.Caras, oraculo)) << "semilla " << r.Semilla << " ya coincide: quitarla de la lista";
    } else {
        MismasCaras(a.Caras, oraculo, r.Semilla);
    }
}

TEST(clSpfOraculo, CarasYColgantesComoShapely) {
    const auto redes = LeeRedes();
    ASSERT_GT(redes.size(), 100u);
    int conColgantes = 0, conIslas = 0, conocidas = 0;
    for (const auto& r : redes) {
        const Respuesta a = Motor(r);
        ComparaCaras(r, a, r.Caras);
        conocidas += DifierenConocidas.count(r.Semilla) > 0;
        EXPECT_EQ(a.NoUsados, r.Colgantes) << "semilla " << r.Semilla;
        EXPECT_EQ(a.Extremos, r.Colgantes) << "semilla " << r.Semilla;
        conColgantes += r.Colgantes > 0;
        conIslas += std::count(r.Caras.begin(), r.Caras.end(), 16.0) > 0;
    }
    EXPECT_EQ(conocidas, int(DifierenConocidas.size()));
    EXPECT_GT(conColgantes, 50);
    EXPECT_GT(conIslas, 50);
}

#ifdef QUIMBREL_CON_GEOS
TEST(clSpfOraculo, CarasComoGEOS) {
    GEOSContextHandle_t h = GEOS_init_r();
    for (const auto& r : LeeRedes()) {
        std::vector<GEOSGeometry*> g;
        for (const auto& l : r.Lineas) {
            GEOSCoordSequence* s = GEOSCoordSeq_create_r(h, static_cast<unsigned>(l.size()), 2);
            for (unsigned i = 0; i < l.size(); ++i) GEOSCoordSeq_setXY_r(h, s, i, l[i].X, l[i].Y);
            g.push_back(GEOSGeom_createLineString_r(h, s));
        }
        GEOSGeometry* todas =
            GEOSGeom_createCollection_r(h, GEOS_GEOMETRYCOLLECTION, g.data(), static_cast<unsigned>(g.size()));
        GEOSGeometry *cortes = nullptr, *colgantes = nullptr, *invalidos = nullptr;
        GEOSGeometry* caras = GEOSPolygonize_full_r(h, todas, &cortes, &colgantes, &invalidos);
        std::vector<double> areas;
        for (int i = 0; i < GEOSGetNumGeometries_r(h, caras); ++i) {
            double a = 0;
            GEOSArea_r(h, GEOSGetGeometryN_r(h, caras, i), &a);
            areas.push_back(a);
        }
        std::sort(areas.begin(), areas.end());
        const Respuesta a = Motor(r);
        ComparaCaras(r, a, areas);
        EXPECT_EQ(a.NoUsados, GEOSGetNumGeometries_r(h, colgantes)) << "semilla " << r.Semilla;
        for (GEOSGeometry* x : {todas, caras, cortes, colgantes, invalidos})
            if (x) GEOSGeom_destroy_r(h, x);
    }
    GEOS_finish_r(h);
}
#endif

}  // namespace
