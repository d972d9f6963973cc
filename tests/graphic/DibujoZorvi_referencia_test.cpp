// Circles, arcs, parallels and the measuring tools against the committed
// table of random cases that Shapely computed (tests/tools/dibujo_referencia.py).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "graphic/DibujoZorvi.h"
#include "graphic/GeometriaDibujo.h"
#include "platform/Ajustes.h"
#include "tests/graphic/zorvi_prueba.h"

namespace {

// A table row: its kind word and the numbers that follow it, read as doubles.
struct Caso {
    std::string tipo;
    std::vector<double> v;
};

// Blank lines and lines starting with '#' are skipped; a missing file gives an empty table, which
// the count check then reports as zeros.
std::vector<Caso> Tabla() {
    std::ifstream f(DatosPrueba("graphic/dibujo_referencia.txt"));
    std::vector<Caso> r;
    std::string linea;
    while (std::getline(f, linea)) {
        if (linea.empty() || linea[0] == '#') continue;
        std::istringstream s(linea);
        Caso c;
        s >> c.tipo;
        for (double x; s >> x;) c.v.push_back(x);
        r.push_back(c);
    }
    return r;
}

std::vector<PuntoXYZ> Puntos(const std::vector<double>& v, std::size_t desde, std::size_t n) {
    std::vector<PuntoXYZ> p;
    // Pair i sits at indices desde + 2i and desde + 2i + 1; Z is always 0.
    for (std::size_t i = 0; i < n; ++i) p.push_back({v[desde + 2 * i], v[desde + 2 * i + 1], 0});
    return p;
}

// The number that follows `clave` in a message ("Superficie=12.345 ...").
double Valor(const std::string& texto, const std::string& clave) {
    const auto i = texto.find(clave);
    // NaN when the key is missing; std::stod reads the leading number after the key and throws if
    // there is none.
    return i == std::string::npos ? NAN : std::stod(texto.substr(i + clave.size()));
}

}  // namespace

TEST(DibujoReferencia, LaTablaEstaCompleta) {
    std::map<std::string, int> cuenta;
    for (const auto& c : Tabla()) ++cuenta[c.tipo];
    // Thirty rows of each kind are expected.
    EXPECT_EQ(cuenta["circulo"], 30);
    EXPECT_EQ(cuenta["arco"], 30);
    EXPECT_EQ(cuenta["paralela"], 30);
    EXPECT_EQ(cuenta["medida"], 30);
}

TEST(DibujoReferencia, CirculosYArcos) {
    clMath gm;
    for (const auto& c : Tabla()) {
        std::vector<PuntoXYZ> p;
        bool arco = c.tipo == "arco";
        if (c.tipo == "circulo") {
            // A circle row is two points then the radius: the circle is centred on the first point
            // and must be closed, first X equal to last X.
            ASSERT_TRUE(GeometriaDibujo::PuntosCirculo(gm, 2, arco, 0, 1000, Puntos(c.v, 0, 2), p));
            for (const auto& q : p) EXPECT_NEAR(std::hypot(q.X - c.v[0], q.Y - c.v[1]), c.v[4], 1e-9 * (1 + c.v[4]));
            EXPECT_EQ(p.front().X, p.back().X);
        } else if (c.tipo == "arco") {
            const auto t = Puntos(c.v, 0, 3);
            // An arc row is three taken points, then the centre and the radius at indices 6 to 8.
            const double cx = c.v[6], cy = c.v[7], r = c.v[8];
            ASSERT_TRUE(GeometriaDibujo::PuntosCirculo(gm, 3, arco, 0, 1000, t, p));
            ASSERT_GE(p.size(), 4u);
            for (const auto& q : p) EXPECT_NEAR(std::hypot(q.X - cx, q.Y - cy), r, 1e-7 * (1 + r));
            // From the first taken point to the third, through the second.
            EXPECT_NEAR(p.front().X, t[0].X, 1e-6);
            EXPECT_NEAR(p.front().Y, t[0].Y, 1e-6);
            EXPECT_NEAR(p.back().X, t[2].X, 1e-6);
            EXPECT_NEAR(p.back().Y, t[2].Y, 1e-6);
            std::vector<PuntoXY> linea;
            for (const auto& q : p) linea.push_back({q.X, q.Y});
            // The angle of one step from the first chord, 2·asin(chord / 2r), clamped at 1 for
            // rounding; the sagitta r·(1 − cos(step / 2)) is the farthest the arc strays from a
            // chord, so the second taken point must be within it of the polyline.
            const double paso = 2 * std::asin(std::min(1.0, std::hypot(p[1].X - p[0].X, p[1].Y - p[0].Y) / (2 * r)));
            const double flecha = r * (1 - std::cos(paso / 2));
            EXPECT_LE(gm.DistanciaPuntoPolilinea(t[1].X, t[1].Y, static_cast<std::int32_t>(linea.size()), linea),
                      flecha + 1e-7 * r);
        }
    }
}

TEST(DibujoReferencia, ParalelasALaDerecha) {
    clMath gm;
    for (const auto& c : Tabla()) {
        if (c.tipo != "paralela") continue;
        // Row layout: distance, axis count n, n axis points, then count m and m expected points.
        const double d = c.v[0];
        const auto n = static_cast<std::size_t>(c.v[1]);
        const auto eje = Puntos(c.v, 2, n);
        const auto m = static_cast<std::size_t>(c.v[2 + 2 * n]);
        const auto esperada = Puntos(c.v, 3 + 2 * n, m);
        std::vector<PuntoXYZ> p;
        ASSERT_TRUE(GeometriaDibujo::Paralela(gm, d, 0, eje, p));
        ASSERT_EQ(p.size(), esperada.size());
        for (std::size_t i = 0; i < p.size(); ++i) {
            EXPECT_NEAR(p[i].X, esperada[i].X, 1e-6) << i;
            EXPECT_NEAR(p[i].Y, esperada[i].Y, 1e-6) << i;
        }
    }
}

TEST(DibujoReferencia, DistanciasYAreasMedidas) {
    zorvi_prueba::Ventana w;
    DibujoZorvi d(w.v);
    w.v.FijaEjecutores(&d);
    AjustesMemoria aj;
    // The measuring tools save their last value in the settings, so an in-memory store is
    // installed and removed at the end.
    InstalaAjustes(&aj);
    for (const auto& c : Tabla()) {
        if (c.tipo != "medida") continue;
        const auto n = static_cast<std::size_t>(c.v[0]);
        const auto p = Puntos(c.v, 1, n);
        // Row layout: count n, n points, then length, area and perimeter.
        const double longitud = c.v[1 + 2 * n], area = c.v[2 + 2 * n], perimetro = c.v[3 + 2 * n];
        w.v.EjecutaComando({CodigoComando::Distancia}, false);
        for (const auto& q : p) w.v.TomarPuntoOperacion(q.X, q.Y, 0);
        w.guion->EsperaMensaje("Distancia=");
        w.v.FinEntrada();
        // The messages print three decimals, so rounding alone can differ by up to 0.0005.
        EXPECT_NEAR(Valor(w.guion->mostrados.back(), "Distancia="), longitud, 0.0006);
        EXPECT_EQ(Valor(w.guion->mostrados.back(), "Puntos="), n);
        w.v.EjecutaComando({CodigoComando::Area}, false);
        for (const auto& q : p) w.v.TomarPuntoOperacion(q.X, q.Y, 0);
        w.guion->EsperaMensaje("Superficie=");
        w.v.FinEntrada();
        const std::string& m = w.guion->mostrados.back();
        EXPECT_NEAR(Valor(m, "Superficie="), area, 0.0006);
        EXPECT_NEAR(Valor(m, "Perímetro="), perimetro, 0.0006);
        EXPECT_EQ(Valor(m, "Puntos="), n + 1);  // the closing point counts
    }
    InstalaAjustes(nullptr);
}
