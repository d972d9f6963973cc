// Least-squares transformation fitted to 3 to 7 pairs of points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/base/ErrorSistema.h"
#include "core/geometria/clMath.h"

namespace {
const double PI = 4.0 * std::atan(1.0);

struct Par {
    double x, y;
};

// Pairs as the callers give them: small, distinct heights on both sides.
DatosAjuste Datos(const std::vector<Par>& origen, const std::vector<Par>& destino, double tolerancia = 1000000) {
    // Default-constructed, then filled. Only the first NumPuntos entries of each array are set.
    DatosAjuste d;
    d.NumPuntos = static_cast<std::int16_t>(origen.size());
    for (std::size_t k = 0; k < origen.size(); ++k) {
        // Ids start at 1, so IdFalsos entries are 1-based: the pair at index 3 shows up as 4.
        d.IdPunto[k] = static_cast<std::int32_t>(k + 1);
        d.Origen[k] = {origen[k].x, origen[k].y, (k + 1) * 1e-7};
        d.Destino[k] = {destino[k].x, destino[k].y, (k + 11) * 1e-7};
    }
    // The default 1000000 is high enough that, as the tests below show, no pair is rejected.
    d.Tolerancia = tolerancia;
    return d;
}

// Seven source points, the largest count the fit accepts.
const std::vector<Par> Origen{{0, 0}, {100, 10}, {40, 90}, {-30, 60}, {70, -50}, {120, 80}, {-60, -40}};

// Rotates each point counter-clockwise by giro, scales it, then translates it. For example, giro
// π/2, escala 1 maps (1, 0) to (tx, ty + 1).
std::vector<Par> Semejanza(const std::vector<Par>& o, double giro, double escala, double tx, double ty) {
    std::vector<Par> r;
    for (auto p : o)
        r.push_back({tx + escala * (std::cos(giro) * p.x - std::sin(giro) * p.y),
                     ty + escala * (std::sin(giro) * p.x + std::cos(giro) * p.y)});
    return r;
}

// n must not exceed v.size().
std::vector<Par> Primeros(const std::vector<Par>& v, std::size_t n) { return {v.begin(), v.begin() + n}; }
}  // namespace

TEST(clMathTransformacion, NumeroDePuntosIncorrecto) {
    clMath m;
    // The counts 0, 2, 8 and -1 all fall outside 3 to 7.
    for (std::int16_t n : {0, 2, 8, -1}) {
        DatosAjuste d = Datos(Primeros(Origen, 3), Primeros(Origen, 3));
        d.NumPuntos = n;
        // Sentinels in both inputs and outputs show that the throw happens before anything is
        // written.
        d.Matriz[0][0] = 123;
        d.CentroOrigen[1] = 45;
        d.NumFalsos = 6;
        ResultadoAjuste r;
        r.Giro = 9;
        try {
            m.AjusteTransformacion(d, r);
            FAIL() << n;
        } catch (const ErrorSistema& e) {
            EXPECT_EQ(e.Numero(), BaseError + 53001);
            EXPECT_EQ(e.Descripcion(), "Orient: Número de puntos incorrecto");
        }
        EXPECT_EQ(d.Matriz[0][0], 123);
        EXPECT_EQ(d.CentroOrigen[1], 45);
        EXPECT_EQ(d.NumFalsos, 6);
        EXPECT_EQ(r.Giro, 9);
    }
}

TEST(clMathTransformacion, SemejanzaExacta) {
    clMath m;
    struct Caso {
        double giro, escala;
        std::size_t pares;
    } casos[] = {{0.3, 1.7, 5}, {2.5, 0.5, 7}, {-0.8, 3, 4}, {PI, 1, 3}, {4.0, 1e-3, 6}};
    for (const auto& c : casos) {
        DatosAjuste d = Datos(Primeros(Origen, c.pares),
                              Primeros(Semejanza(Origen, c.giro, c.escala, 350000, 4200000), c.pares));
        ResultadoAjuste r;
        m.AjusteTransformacion(d, r);
        const double cs = c.escala * std::cos(c.giro), sn = c.escala * std::sin(c.giro);
        EXPECT_NEAR(d.Matriz[0][0], cs, 1e-8 * c.escala) << c.giro;
        EXPECT_NEAR(d.Matriz[0][1], -sn, 1e-8 * c.escala) << c.giro;
        EXPECT_NEAR(d.Matriz[1][0], sn, 1e-8 * c.escala) << c.giro;
        EXPECT_NEAR(d.Matriz[1][1], cs, 1e-8 * c.escala) << c.giro;
        // Giro comes back normalised: -0.8 is expected as 2π - 0.8.
        EXPECT_NEAR(r.Giro, m.NormalizaAngulo(c.giro), 1e-9) << c.giro;
        for (std::size_t p = 0; p < c.pares; ++p)
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(r.Residuo[p][k], 0, 1e-6) << c.giro << " par " << p;
        EXPECT_LT(r.ErrorMedio[0], 1e-6);
        EXPECT_LT(r.ErrorMedio[1], 1e-6);
        // From five pairs up, a candidate for rejection is still recorded even when nothing is
        // rejected. With four or fewer pairs, none is recorded.
        EXPECT_EQ(d.NumFalsos, c.pares >= 5 ? 1 : 0) << c.giro;
    }
}

TEST(clMathTransformacion, EstiramientoEnY) {
    clMath m;
    std::vector<Par> destino;
    // A different scale on each axis is not a similarity, so the fit is checked beyond rotation
    // and scale.
    for (auto p : Origen) destino.push_back({p.x + 10, 2 * p.y - 5});
    DatosAjuste d = Datos(Origen, destino);
    ResultadoAjuste r;
    m.AjusteTransformacion(d, r);
    EXPECT_NEAR(d.Matriz[0][0], 1, 1e-9);
    EXPECT_NEAR(d.Matriz[1][1], 2, 1e-9);  // t = 2
    EXPECT_NEAR(d.Matriz[0][1], 0, 1e-9);
    EXPECT_NEAR(d.Matriz[1][0], 0, 1e-9);
    for (int p = 0; p < 7; ++p) {
        EXPECT_NEAR(r.Residuo[p][0], 0, 1e-6);
        EXPECT_NEAR(r.Residuo[p][1], 0, 1e-6);
    }
}

TEST(clMathTransformacion, CandidatoSinRechazoConToleranciaAlta) {
    clMath m;
    auto destino = Semejanza(Origen, 0.4, 2, 100, 200);
    destino[3].x += 0.5;  // a small error on pair 4
    DatosAjuste d = Datos(Primeros(Origen, 6), Primeros(destino, 6));
    // Presetting -1 shows which entries the call writes.
    d.IdFalsos = {-1, -1, -1, -1, -1, -1, -1};
    // Called without a ResultadoAjuste, which only the full AjusteTransformacion fills.
    m.CalculaTransformacion(d);
    ASSERT_EQ(d.NumFalsos, 1);
    EXPECT_EQ(d.IdFalsos[0], 4);   // leaving it out gives the smallest error
    EXPECT_EQ(d.IdFalsos[1], -1);  // entries past NumFalsos are untouched
}

TEST(clMathTransformacion, RechazaElPuntoDesplazado) {
    clMath m;
    auto destino = Semejanza(Origen, 1.1, 0.8, -5000, 7000);
    destino[2].y += 50;
    // A tolerance of 0.01 is far below the 50-unit displacement of the pair at index 2, whose id
    // is 3.
    DatosAjuste d = Datos(Primeros(Origen, 6), Primeros(destino, 6), 0.01);
    ResultadoAjuste r;
    m.AjusteTransformacion(d, r);
    ASSERT_EQ(d.NumFalsos, 2);
    EXPECT_EQ(d.IdFalsos[0], 3);  // the displaced pair, rejected
    EXPECT_NE(d.IdFalsos[1], 3);  // then the next candidate, kept
    // The other pairs fit exactly; the rejected one shows its displacement,
    // and the mean error divides by all six pairs.
    for (int p = 0; p < 6; ++p) {
        if (p == 2) continue;
        EXPECT_NEAR(r.Residuo[p][0], 0, 1e-6) << p;
        EXPECT_NEAR(r.Residuo[p][1], 0, 1e-6) << p;
    }
    EXPECT_NEAR(r.Residuo[2][1], -50, 1e-6);
    // One residual of -50 among six pairs gives sqrt(2500 / 6) ≈ 20.41.
    EXPECT_NEAR(r.ErrorMedio[1], std::sqrt(2500.0 / 6), 1e-6);
    EXPECT_NEAR(r.Giro, 1.1, 1e-9);
}

TEST(clMathTransformacion, RechazoNuncaBajaDeCuatroPares) {
    clMath m;
    // Seven pairs scattered at random around a similarity: every pass stays
    // above a tiny tolerance, so pairs go until four remain, with no candidate after.
    auto destino = Semejanza(Origen, 0.2, 1, 0, 0);
    const double ruido[7][2] = {{3, -2}, {-4, 1}, {2, 5}, {-1, -3}, {5, 2}, {-2, 4}, {1, -5}};
    for (int k = 0; k < 7; ++k) destino[k].x += ruido[k][0], destino[k].y += ruido[k][1];
    DatosAjuste d = Datos(Origen, destino, 1e-9);
    m.CalculaTransformacion(d);
    // Seven pairs reduced to four means three rejections.
    EXPECT_EQ(d.NumFalsos, 3);
    std::vector<int> ids(d.IdFalsos.begin(), d.IdFalsos.begin() + 3);
    std::sort(ids.begin(), ids.end());
    // The rejected ids are all distinct, so no pair is rejected twice.
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());
}

TEST(clMathTransformacion, PuntosDegeneradosDanErrorAritmetico) {
    clMath m;
    // Every source point the same: the plane fit divides by zero.
    DatosAjuste d = Datos({{5, 5}, {5, 5}, {5, 5}, {5, 5}}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}});
    // Zeroing the heights makes the source points identical in all three coordinates.
    for (int k = 0; k < 4; ++k) d.Origen[k][2] = 0;
    d.Matriz[0][0] = 77;
    EXPECT_THROW(m.CalculaTransformacion(d), ErrorSistema);
    // The matrix keeps its sentinel value when the fit throws.
    EXPECT_EQ(d.Matriz[0][0], 77);
}
