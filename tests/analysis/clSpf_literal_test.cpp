// The engine's polygon builder against the plain pairwise reading of its
// stages, on seeded random networks with repeated arcs, dangles, islands,
// closed arcs and crowded nodes.
#include <gtest/gtest.h>

#include "core/base/ErrorSistema.h"
#include "tests/analysis/clSpf_literal.h"

namespace {

// Holds either the error text from Construye or the flattened tables, never both.
struct Resultado {
    std::string Error;
    std::vector<std::int64_t> Tablas;
};

template <class Motor>
Resultado Calcula(const std::vector<LineaM>& red, bool completo) {
    Motor s;
    s.Inicializar(0, 0, 100, 0, 0, nullptr);
    std::int32_t id = 1;
    for (const auto& l : red) AñadeLinea(s, id++, l);
    Resultado r;
    try {
        s.Construye(completo);
    } catch (const ErrorSistema& e) {
        // The number is kept relative to BaseError, followed by the description.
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
    // 500 seeds, each with both values of completo. Both engines must throw the same error or
    // produce the same tables.
    for (std::uint32_t semilla = 1; semilla <= 500; ++semilla) {
        const auto red = RedAleatoria(semilla);
        for (const bool completo : {true, false}) {
            const Resultado rapido = Calcula<VistaSpf>(red, completo);
            const Resultado llano = Calcula<clSpfLiteral>(red, completo);
            ASSERT_EQ(rapido.Error, llano.Error) << "semilla " << semilla << " completo " << completo;
            ASSERT_EQ(rapido.Tablas, llano.Tablas) << "semilla " << semilla << " completo " << completo;
            // A result with more than 20 table values counts as one that built polygons.
            if (!rapido.Error.empty()) ++conError;
            else if (rapido.Tablas.size() > 20) ++conPoligonos;
        }
    }
    // The seeds reach both outcomes.
    EXPECT_GT(conError, 20);
    EXPECT_GT(conPoligonos, 300);
}

}  // namespace

namespace {

struct Nivel {
    bool Correcto = false;
    std::vector<std::string> Mensajes;
    std::vector<std::int64_t> Tablas;
};

// Centroids on the lattice of a random network: on nodes, on the middle of
// sides, and anywhere on a tenth of a metre.
std::vector<PuntoM> CentroidesAleatorios(std::uint32_t semilla) {
    // The seed is scaled by 7919 before use. The generator is deterministic for a given seed, so
    // both engines receive the same centroids.
    std::mt19937 g(semilla * 7919u);
    auto uni = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); };
    std::vector<PuntoM> c;
    // Up to 25 centroids, each on a node of the 0..7 lattice, at a side midpoint (x + 0.5) or at
    // any tenth between 0 and 7.
    const int n = uni(0, 25);
    for (int i = 0; i < n; ++i) {
        switch (uni(0, 2)) {
        case 0: c.push_back({double(uni(0, 7)), double(uni(0, 7))}); break;
        case 1: c.push_back({uni(0, 7) + 0.5, double(uni(0, 7))}); break;
        default: c.push_back({uni(0, 70) / 10.0, uni(0, 70) / 10.0}); break;
        }
    }
    return c;
}

template <class Motor>
Nivel CalculaNivel(std::uint32_t semilla) {
    Motor s;
    OyenteGrabado o;
    s.FijaOyente(&o);
    s.Inicializar(1, 0, 100, 0, 0, nullptr);
    std::int32_t id = 1;
    for (const auto& l : RedAleatoria(semilla)) AñadeLinea(s, id++, l);
    // Centroid ids continue the line counter plus 1000, so they stay distinct from one another.
    for (const auto& c : CentroidesAleatorios(semilla)) AñadeCentroide(s, 1000 + id++, c.X, c.Y);
    Nivel r;
    r.Correcto = s.Calcular();
    r.Mensajes = o.Mensajes;
    if (!r.Correcto) return r;
    auto& t = r.Tablas;
    // Every centroid row from 0, the summary row, up to the last row. Then the boundary list and
    // the error rows to n + 2.
    for (std::int32_t i = 0; i <= s.Centroides[0].PrimerPunto; ++i) {
        const CentroideSpf& c = s.Centroides[i];
        t.insert(t.end(), {c.Estado, c.Id, c.NumPuntos, c.PrimerPunto, c.PoligonoTramos, c.NumLinderos,
                           c.PrimerLindero, c.X, c.Y, c.XMin, c.YMin, c.XMax, c.YMax,
                           std::int64_t(c.SuperficieBruta * 2), std::int64_t(c.SuperficieNeta * 2),
                           std::int64_t(c.Perimetro * 1000)});
    }
    t.push_back(s.NLinderos);
    for (std::int32_t i = 0; i < s.NLinderos; ++i) t.push_back(s.Linderos[i]);
    const std::int32_t n = s.NumErrores();
    for (std::int32_t e = 0; e <= n + 2; ++e) t.insert(t.end(), {s.Errores[e].Tipo, s.Errores[e].X, s.Errores[e].Y});
    return r;
}

TEST(clSpfLiteral, EtiquetasYLinderosComoLaLecturaLlana) {
    int correctos = 0, conSinEtiqueta = 0;
    for (std::uint32_t semilla = 1; semilla <= 500; ++semilla) {
        const Nivel rapido = CalculaNivel<VistaSpf>(semilla);
        const Nivel llano = CalculaNivel<clSpfLiteral>(semilla);
        ASSERT_EQ(rapido.Correcto, llano.Correcto) << "semilla " << semilla;
        ASSERT_EQ(rapido.Mensajes, llano.Mensajes) << "semilla " << semilla;
        ASSERT_EQ(rapido.Tablas, llano.Tablas) << "semilla " << semilla;
        correctos += rapido.Correcto;
        for (const auto& m : rapido.Mensajes) {
            // Counts the messages whose unlabelled-polygon count does not start with 0.
            conSinEtiqueta += m.find(" Polígonos sin etiqueta:  0") == std::string::npos &&
                              m.find(" Polígonos sin etiqueta:  ") != std::string::npos;
        }
    }
    // The seeds reach both correct levels and levels with unlabelled polygons.
    EXPECT_GT(correctos, 250);
    EXPECT_GT(conSinEtiqueta, 100);
}

}  // namespace
