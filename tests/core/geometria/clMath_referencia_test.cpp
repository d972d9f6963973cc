// The geometry object against an independent implementation: the expected
// values in tests/data/clMath/referencia.txt come from GEOS and NumPy
// (tests/tools/clMath_referencia.py made the table once), those of
// referencia_utm.txt, on map coordinates, from GEOS
// (tests/tools/clMath_utm_referencia.py).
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

// One row of a reference table: linea is the row's line in the file, used in failure messages, and
// v holds every number after the kind word, in order.
struct Caso {
    int linea;
    std::vector<double> v;
};

// Cases of the table by kind, each as its numbers.
using Tabla = std::map<std::string, std::vector<Caso>>;

// Reads a table from the test data folder, skipping empty lines and lines starting with '#'. The
// first word of each row is its kind, and the numbers after it are read until the first thing that
// is not a number. If the file is missing, the table comes back empty, and the later at() lookup
// throws std::out_of_range.
Tabla LeeTabla(const std::string& nombre) {
    Tabla casos;
    std::ifstream f(DatosPrueba("clMath/" + nombre));
    std::string texto;
    int linea = 0;
    while (std::getline(f, texto)) {
        // The counter advances before the skip test, so linea matches the file line even after
        // comments and blank lines.
        ++linea;
        if (texto.empty() || texto[0] == '#') continue;
        std::istringstream s(texto);
        std::string tipo;
        s >> tipo;
        Caso c{linea, {}};
        double v;
        while (s >> v) c.v.push_back(v);
        // operator[] creates the kind's list the first time that kind appears.
        casos[tipo].push_back(c);
    }
    return casos;
}

const Tabla& General() {
    // A function-local static reads the file once, on first use, and every test in the binary
    // shares it.
    static const Tabla tabla = LeeTabla("referencia.txt");
    return tabla;
}

const Tabla& Utm() {
    // Map-coordinate table, read once and shared in the same way as General().
    static const Tabla tabla = LeeTabla("referencia_utm.txt");
    return tabla;
}

// Builds n points from consecutive pairs starting at index desde. For example, desde 3 and n 2
// read (v[3], v[4]) and (v[5], v[6]). The count n comes from the table and must fit within v.
std::vector<PuntoXY> Puntos(const std::vector<double>& v, std::size_t desde, int n) {
    std::vector<PuntoXY> p;
    for (int i = 0; i < n; ++i) p.push_back({v[desde + 2 * i], v[desde + 2 * i + 1]});
    return p;
}

// Row layout: x, y, n, then n vertex pairs, and the expected distance last. The tolerance is
// absolute, 1e-9.
void CompruebaDistancias(const std::vector<Caso>& casos) {
    clMath m;
    // A minimum count keeps the test from passing on a table that has lost its rows.
    ASSERT_GE(casos.size(), 20u);
    for (const auto& c : casos) {
        const int n = static_cast<int>(c.v[2]);
        const auto p = Puntos(c.v, 3, n);
        EXPECT_NEAR(m.DistanciaPuntoPolilinea(c.v[0], c.v[1], n, p), c.v.back(), 1e-9) << "línea " << c.linea;
    }
}

// Row layout: x, y, n, then n vertex pairs, then 1 for inside; any other last value means outside.
void CompruebaDentro(const std::vector<Caso>& casos) {
    clMath m;
    ASSERT_GE(casos.size(), 100u);
    for (const auto& c : casos) {
        const int n = static_cast<int>(c.v[2]);
        const auto p = Puntos(c.v, 3, n);
        EXPECT_EQ(m.PuntoDentroPoligono(c.v[0], c.v[1], n, p), c.v.back() == 1) << "línea " << c.linea;
    }
}

// Row layout: n, then n vertex pairs, then expected area and expected length. Area is compared
// relative to its expected value: with relativa 1e-9 and an area of 2.5, the allowed gap is
// 2.5e-9. An expected value of 0 demands an exact result.
void CompruebaAreas(const std::vector<Caso>& casos, double relativa) {
    clMath m;
    ASSERT_GE(casos.size(), 20u);
    for (const auto& c : casos) {
        const int n = static_cast<int>(c.v[0]);
        const auto p = Puntos(c.v, 1, n);
        double area = 0, longitud = 0;
        // The segment tests show false for a list whose last point does not repeat the first.
        EXPECT_FALSE(m.AreaLongitudPuntos(area, longitud, n, p));
        const double ea = c.v[c.v.size() - 2], el = c.v.back();
        EXPECT_NEAR(area, ea, relativa * ea) << "línea " << c.linea;
        EXPECT_NEAR(longitud, el, 1e-9 * el) << "línea " << c.linea;
    }
}

// Row layout: window in v[0..3], segment in v[4..7], a visibility flag in v[8], and the clipped
// ends in v[9..12] when visible. RecortaSegmento rewrites the ends in place and returns 0 when
// nothing is visible.
void CompruebaRecortes(const std::vector<Caso>& casos) {
    clMath m;
    ASSERT_GE(casos.size(), 40u);
    int visibles = 0;
    for (const auto& c : casos) {
        const auto& v = c.v;
        // The window is stored in the object between calls, so it is set again for every row.
        m.FijaVentanaRecorte(v[0], v[1], v[2], v[3]);
        double x1 = v[4], y1 = v[5], x2 = v[6], y2 = v[7];
        const int codigo = m.RecortaSegmento(x1, y1, x2, y2);
        if (v[8] == 0) {
            EXPECT_EQ(codigo, 0) << "línea " << c.linea;
            continue;
        }
        ++visibles;
        // An ASSERT inside a helper returns from the whole helper, so the remaining rows go
        // unchecked after this failure.
        ASSERT_NE(codigo, 0) << "línea " << c.linea;
        EXPECT_NEAR(x1, v[9], 1e-9) << "línea " << c.linea;
        EXPECT_NEAR(y1, v[10], 1e-9) << "línea " << c.linea;
        EXPECT_NEAR(x2, v[11], 1e-9) << "línea " << c.linea;
        EXPECT_NEAR(y2, v[12], 1e-9) << "línea " << c.linea;
    }
    // At least ten visible rows ensure the clipped coordinates are actually compared.
    EXPECT_GE(visibles, 10);
}

}  // namespace

TEST(clMathReferencia, DistanciaPuntoPolilinea) { CompruebaDistancias(General().at("distancia")); }
TEST(clMathReferencia, PuntoDentroPoligono) { CompruebaDentro(General().at("dentro")); }
TEST(clMathReferencia, AreaLongitudPuntos) { CompruebaAreas(General().at("area"), 1e-9); }
TEST(clMathReferencia, RecortaSegmento) { CompruebaRecortes(General().at("recorte")); }

// Map coordinates: parcels of a few square metres at six- and seven-figure
// coordinates keep their area to a millionth of a millionth.
TEST(clMathReferenciaUTM, DistanciaPuntoPolilinea) { CompruebaDistancias(Utm().at("distancia")); }
TEST(clMathReferenciaUTM, PuntoDentroPoligono) { CompruebaDentro(Utm().at("dentro")); }
// The UTM table's area tolerance is tighter, 1e-12 relative.
TEST(clMathReferenciaUTM, AreaLongitudPuntos) { CompruebaAreas(Utm().at("area"), 1e-12); }
TEST(clMathReferenciaUTM, RecortaSegmento) { CompruebaRecortes(Utm().at("recorte")); }

// Shared end points, T-junctions, near-parallel and collinear pairs on map
// coordinates: the crossing GEOS finds, to a micrometre.
TEST(clMathReferenciaUTM, InterseccionSegmentosZ) {
    clMath m;
    // Row layout: two segments in v[0..7], a crossing flag in v[8], and the crossing point in
    // v[9..10].
    const auto& casos = Utm().at("cruce");
    ASSERT_GE(casos.size(), 200u);
    int cruces = 0;
    for (const auto& c : casos) {
        const auto& v = c.v;
        // Zero-initialised, so both heights are 0 and the z output is not checked.
        SegmentoTp s1{}, s2{};
        s1.X1 = v[0], s1.Y1 = v[1], s1.X2 = v[2], s1.Y2 = v[3];
        s2.X1 = v[4], s2.Y1 = v[5], s2.X2 = v[6], s2.Y2 = v[7];
        double x = -1, y = -1, z = -1;
        const bool cruza = m.InterseccionSegmentosZ(s1, s2, x, y, z);
        // Disagreeing on whether the segments cross stops the test.
        ASSERT_EQ(cruza, v[8] == 1) << "línea " << c.linea;
        if (!cruza) continue;
        ++cruces;
        EXPECT_NEAR(x, v[9], 1e-6) << "línea " << c.linea;
        EXPECT_NEAR(y, v[10], 1e-6) << "línea " << c.linea;
        // The same answer with the segments swapped or reversed.
        std::swap(s1.X1, s1.X2);
        std::swap(s1.Y1, s1.Y2);
        double x2 = -1, y2 = -1;
        // Both the order of the segments and the direction of the first are changed; z reuses the
        // earlier variable.
        ASSERT_TRUE(m.InterseccionSegmentosZ(s2, s1, x2, y2, z)) << "línea " << c.linea;
        EXPECT_NEAR(x2, v[9], 1e-6) << "línea " << c.linea;
        EXPECT_NEAR(y2, v[10], 1e-6) << "línea " << c.linea;
    }
    // Requires that most rows actually cross, so the coordinate checks run.
    EXPECT_GE(cruces, 150);
}

TEST(clMathReferencia, AjusteTransformacion) {
    clMath m;
    // Row layout: n, then n groups of source x, y and target x, y, then the four matrix entries,
    // then two mean errors. For example, n 3 puts the matrix at index e = 13.
    const auto& casos = General().at("ajuste");
    ASSERT_GE(casos.size(), 10u);
    for (const auto& c : casos) {
        const auto& v = c.v;
        const int n = static_cast<int>(v[0]);
        DatosAjuste d;
        d.NumPuntos = static_cast<std::int16_t>(n);
        // With a tolerance this large, the transformation tests show that no pair is rejected.
        d.Tolerancia = 1000000;
        for (int k = 0; k < n; ++k) {
            d.IdPunto[k] = k + 1;
            d.Origen[k] = {v[1 + 4 * k], v[2 + 4 * k], (k + 1) * 1e-7};
            d.Destino[k] = {v[3 + 4 * k], v[4 + 4 * k], (k + 11) * 1e-7};
        }
        ResultadoAjuste r;
        m.AjusteTransformacion(d, r);
        const std::size_t e = 1 + 4 * n;
        // The length of the first matrix column is the scale of a similarity. For example, entries
        // 0.6 and 0.8 give 1, so the matrix tolerance scales with it.
        const double escala = std::hypot(v[e], v[e + 2]);
        EXPECT_NEAR(d.Matriz[0][0], v[e], 1e-7 * escala) << "línea " << c.linea;
        EXPECT_NEAR(d.Matriz[0][1], v[e + 1], 1e-7 * escala) << "línea " << c.linea;
        EXPECT_NEAR(d.Matriz[1][0], v[e + 2], 1e-7 * escala) << "línea " << c.linea;
        EXPECT_NEAR(d.Matriz[1][1], v[e + 3], 1e-7 * escala) << "línea " << c.linea;
        EXPECT_NEAR(r.ErrorMedio[0], v[e + 4], 1e-6) << "línea " << c.linea;
        EXPECT_NEAR(r.ErrorMedio[1], v[e + 5], 1e-6) << "línea " << c.linea;
    }
}
