// The engine's polygon builder against the plain pairwise reading of its
// stages, on seeded random networks with repeated arcs, dangles, islands,
// closed arcs and crowded nodes.
#include <gtest/gtest.h>

#include "core/base/ErrorSistema.h"
#include "tests/analysis/clSpf_literal.h"

namespace {

struct Resultado {
    std::string Error;
    std::vector<std::int64_t> Tablas;
};

template <class Motor>
Resultado Calcula(const std::vector<LineaM>& red, bool completo) {
    Motor s;
    s.Inicializar(0, 0, 100, 0, 0, nullptr);
    std::int32_t id = 1;
    for (const auto& l : red) AnadeLinea(s, id++, l);
    Resultado r;
    try {
        s.Construye(completo);
    } catch (const ErrorSistema& e) {
        r.Error = std::to_string(e.Numero() - BaseError) + " " + e.Descripcion();
        return r;
    }
    auto& t = r.Tablas;
    t.push_back(s.NTramos);
    for (std::int32_t j = 1; j <= s.NTramos; ++j)
        t.insert(t.end(), {s.Tramos[j].Id, s.Tramos[j].NEnganches[0], s.Tramos[j].NEnganches[1]});
    t.push_back(s.NPoligonosTramos);
    for (std::int32_t p = 1; p <= s.NPoligonosTramos; ++p) {
        const auto& a = s.PoligonosTramos[p];
        t.push_back(a.NumTramos);
        for (std::int32_t q = 0; q < a.NumTramos; ++q) t.push_back(s.TramosDePoligonos[a.PrimerTramo + q]);
    }
    t.push_back(s.NPoligonos);
    for (std::int32_t p = 1; p <= s.NPoligonos; ++p) {
        const auto& a = s.Poligonos[p];
        t.insert(t.end(), {a.NInteriores, a.NContenedores, a.NumPuntos, a.PrimerPunto, a.PoligonoTramos, a.XInterior,
                           a.YInterior, a.XMin, a.YMin, a.XMax, a.YMax, std::int64_t(a.Superficie * 2),
                           std::int64_t(a.Perimetro * 1000), std::int64_t(a.SuperficieNeta * 2)});
    }
    const std::int32_t n = s.NumErrores();
    for (std::int32_t e = 0; e <= n + 2; ++e)
        t.insert(t.end(), {s.Errores[e].Tipo, s.Errores[e].X, s.Errores[e].Y});
    return r;
}

TEST(clSpfLiteral, LasEtapasDanLasMismasTablasQueLaLecturaLlana) {
    int conError = 0, conPoligonos = 0;
    for (std::uint32_t semilla = 1; semilla <= 500; ++semilla) {
        const auto red = RedAleatoria(semilla);
        for (const bool completo : {true, false}) {
            const Resultado rapido = Calcula<VistaSpf>(red, completo);
            const Resultado llano = Calcula<clSpfLiteral>(red, completo);
            ASSERT_EQ(rapido.Error, llano.Error) << "semilla " << semilla << " completo " << completo;
            ASSERT_EQ(rapido.Tablas, llano.Tablas) << "semilla " << semilla << " completo " << completo;
            if (!rapido.Error.empty()) ++conError;
            else if (rapido.Tablas.size() > 20) ++conPoligonos;
        }
    }
    // The seeds reach both outcomes.
    EXPECT_GT(conError, 20);
    EXPECT_GT(conPoligonos, 300);
}

}  // namespace
