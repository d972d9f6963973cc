// The geometry object against an independent implementation: the expected
// values in tests/data/clMath/referencia.txt come from GEOS and NumPy
// (tests/tools/clMath_referencia.py made the table once).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/geometria/clMath.h"
#include "tests/support/Pruebas.h"

namespace {

struct Caso {
    int linea;
    std::vector<double> v;
};

// Cases of the table by kind, each as its numbers.
std::map<std::string, std::vector<Caso>> LeeTabla() {
    std::map<std::string, std::vector<Caso>> casos;
    std::ifstream f(DatosPrueba("clMath/referencia.txt"));
    std::string texto;
    int linea = 0;
    while (std::getline(f, texto)) {
        ++linea;
        if (texto.empty() || texto[0] == '#') continue;
        std::istringstream s(texto);
        std::string tipo;
        s >> tipo;
        Caso c{linea, {}};
        double v;
        while (s >> v) c.v.push_back(v);
        casos[tipo].push_back(c);
    }
    return casos;
}

const std::map<std::string, std::vector<Caso>>& Tabla() {
    static const auto tabla = LeeTabla();
    return tabla;
}

std::vector<PuntoXY> Puntos(const std::vector<double>& v, std::size_t desde, int n) {
    std::vector<PuntoXY> p;
    for (int i = 0; i < n; ++i) p.push_back({v[desde + 2 * i], v[desde + 2 * i + 1]});
    return p;
}

}  // namespace

TEST(clMathReferencia, DistanciaPuntoPolilinea) {
    clMath m;
    const auto& casos = Tabla().at("distancia");
    ASSERT_GE(casos.size(), 20u);
    for (const auto& c : casos) {
        const int n = static_cast<int>(c.v[2]);
        const auto p = Puntos(c.v, 3, n);
        EXPECT_NEAR(m.DistanciaPuntoPolilinea(c.v[0], c.v[1], n, p), c.v.back(), 1e-9) << "línea " << c.linea;
    }
}

TEST(clMathReferencia, PuntoDentroPoligono) {
    clMath m;
    const auto& casos = Tabla().at("dentro");
    ASSERT_GE(casos.size(), 100u);
    for (const auto& c : casos) {
        const int n = static_cast<int>(c.v[2]);
        const auto p = Puntos(c.v, 3, n);
        EXPECT_EQ(m.PuntoDentroPoligono(c.v[0], c.v[1], n, p), c.v.back() == 1) << "línea " << c.linea;
    }
}

TEST(clMathReferencia, AreaLongitudPuntos) {
    clMath m;
    const auto& casos = Tabla().at("area");
    ASSERT_GE(casos.size(), 20u);
    for (const auto& c : casos) {
        const int n = static_cast<int>(c.v[0]);
        const auto p = Puntos(c.v, 1, n);
        double area = 0, longitud = 0;
        EXPECT_FALSE(m.AreaLongitudPuntos(area, longitud, n, p));
        const double ea = c.v[c.v.size() - 2], el = c.v.back();
        EXPECT_NEAR(area, ea, 1e-9 * ea) << "línea " << c.linea;
        EXPECT_NEAR(longitud, el, 1e-9 * el) << "línea " << c.linea;
    }
}

TEST(clMathReferencia, RecortaSegmento) {
    clMath m;
    const auto& casos = Tabla().at("recorte");
    ASSERT_GE(casos.size(), 40u);
    int visibles = 0;
    for (const auto& c : casos) {
        const auto& v = c.v;
        m.FijaVentanaRecorte(v[0], v[1], v[2], v[3]);
        double x1 = v[4], y1 = v[5], x2 = v[6], y2 = v[7];
        const int codigo = m.RecortaSegmento(x1, y1, x2, y2);
        if (v[8] == 0) {
            EXPECT_EQ(codigo, 0) << "línea " << c.linea;
            continue;
        }
        ++visibles;
        ASSERT_NE(codigo, 0) << "línea " << c.linea;
        EXPECT_NEAR(x1, v[9], 1e-9) << "línea " << c.linea;
        EXPECT_NEAR(y1, v[10], 1e-9) << "línea " << c.linea;
        EXPECT_NEAR(x2, v[11], 1e-9) << "línea " << c.linea;
        EXPECT_NEAR(y2, v[12], 1e-9) << "línea " << c.linea;
    }
    EXPECT_GE(visibles, 10);
}

TEST(clMathReferencia, AjusteTransformacion) {
    clMath m;
    const auto& casos = Tabla().at("ajuste");
    ASSERT_GE(casos.size(), 10u);
    for (const auto& c : casos) {
        const auto& v = c.v;
        const int n = static_cast<int>(v[0]);
        DatosAjuste d;
        d.NumPuntos = static_cast<std::int16_t>(n);
        d.Tolerancia = 1000000;
        for (int k = 0; k < n; ++k) {
            d.IdPunto[k] = k + 1;
            d.Origen[k] = {v[1 + 4 * k], v[2 + 4 * k], (k + 1) * 1e-7};
            d.Destino[k] = {v[3 + 4 * k], v[4 + 4 * k], (k + 11) * 1e-7};
        }
        ResultadoAjuste r;
        m.AjusteTransformacion(d, r);
        const std::size_t e = 1 + 4 * n;
        const double escala = std::hypot(v[e], v[e + 2]);
        EXPECT_NEAR(d.Matriz[0][0], v[e], 1e-7 * escala) << "línea " << c.linea;
        EXPECT_NEAR(d.Matriz[0][1], v[e + 1], 1e-7 * escala) << "línea " << c.linea;
        EXPECT_NEAR(d.Matriz[1][0], v[e + 2], 1e-7 * escala) << "línea " << c.linea;
        EXPECT_NEAR(d.Matriz[1][1], v[e + 3], 1e-7 * escala) << "línea " << c.linea;
        EXPECT_NEAR(r.ErrorMedio[0], v[e + 4], 1e-6) << "línea " << c.linea;
        EXPECT_NEAR(r.ErrorMedio[1], v[e + 5], 1e-6) << "línea " << c.linea;
    }
}
