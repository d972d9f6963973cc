// Storing a calculated level into the document: a round trip through a saved
// file, and the levels that cannot be stored, which store nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/base/ErrorSistema.h"
#include "tests/analysis/clSpf_prueba.h"
#include "tests/support/DocumentoPrueba.h"

namespace {

// Two adjacent squares (0..10 and 10..20) drawn as seven lines, a building
// (2..6) inside the first without a centroid, a centroid in each square and
// one outside everything.
struct Parcelario {
    DocumentoPrueba d;
    std::vector<std::int32_t> lados, centros;
    std::int32_t edificio = 0;

    Parcelario() {
        d.Codigo("LINDE", 201).Codigo("PARCELA", 303, EnPantalla, 1140);
        const std::vector<std::vector<std::array<double, 2>>> siete = {
            {{0, 0}, {10, 0}},  {{10, 0}, {20, 0}}, {{20, 0}, {20, 10}}, {{20, 10}, {10, 10}},
            {{10, 10}, {0, 10}}, {{0, 10}, {0, 0}},  {{10, 0}, {10, 10}}};
        for (const auto& l : siete) {
            cldGElto e;
            e.Codigo("LINDE");
            e.Tipo(201);
            for (const auto& p : l) e.AñadePunto(p[0], p[1], 0);
            lados.push_back(d.Alta(e));
        }
        cldGElto e;
        e.Codigo("LINDE");
        e.Tipo(201);
        for (const auto& p : Cuadrado(2, 2, 4)) e.AñadePunto(p.X, p.Y, 0);
        edificio = d.Alta(e);
        for (const auto& [x, y] : std::vector<std::pair<double, double>>{{1, 1}, {15, 5}, {50, 50}})
            centros.push_back(d.Texto("PARCELA", 303, x, y, "P", 10, 0, 1140));
    }

    // The level through the engine, as the area run feeds it.
    void Calcula(VistaSpf& s) {
        s.Inicializar(0, 0, 100, 0, 0, nullptr);
        for (bool hay = d->PrimerElto(); hay; hay = d->SiguienteElto()) s.AnadirElemento(d->LeeElto());
        ASSERT_TRUE(s.Calcular());
        d->IniciaSuperficies();
    }

    std::int32_t NivelesGuardados() {
        std::int32_t n = 0;
        std::vector<std::int16_t> niveles;
        d->NivelesSuperficies(n, niveles);
        return n;
    }
};

// The calculation's progress events are cleared, so the first and last events checked below come
// from storing alone.
TEST(clSpfGuardar, IdaYVueltaPorUnArchivo) {
    Parcelario p;
    VistaSpf s;
    OyenteGrabado o;
    s.FijaOyente(&o);
    p.Calcula(s);
    o.Eventos.clear();
    s.GuardarSPF(*p.d);
    p.d->FechaSuperficies();
    // Storing opens its bar over the range 0 to 4 and ends it with BarFinal.
    EXPECT_EQ(o.Eventos.front(), "BarInicio Final 0 4");
    EXPECT_EQ(o.Eventos.back(), "BarFinal");
    // A successful store leaves the engine's centroid table at two rows or fewer; the failing
    // cases below expect more than two.
    EXPECT_LE(s.Centroides.size(), 2u);
    // Saving and reopening makes every check below read what came back from the file rather than
    // what is in memory.
    p.d.GuardaYReabre();

    struct Esperado {
        std::int32_t Id;
        std::int16_t SpEstado;
        std::int32_t Puntos;
        std::vector<std::int32_t> Linderos;
    };
    // The centroid at (1,1) holds the building, so it has its own state and a net area of 84. The
    // one at (50,50) lies outside every square, so it keeps no points and no boundaries. In each
    // square's boundary list, -1 stands for the side facing the outside.
    const std::vector<Esperado> esperados = {
        // The outline holds the points of its four two-point arcs.
        {p.centros[0], 4, 8, {p.centros[1], -1}},
        {p.centros[1], 2, 8, {p.centros[0], -1}},
        {p.centros[2], 1, 0, {}},
    };
    for (const auto& e : esperados) {
        SCOPED_TRACE(e.Id);
        ASSERT_TRUE(p.d->IrAElto(e.Id));
        cldGElto& c = p.d->LeeElto();
        EXPECT_EQ(c.SpEstado(), e.SpEstado);
        EXPECT_EQ(c.NPuntos(), e.Puntos);
        std::vector<std::int32_t> linderos;
        std::int32_t v;
        if (c.PrimerLindero())
            while (c.LeeLindero(v)) linderos.push_back(v);
        // The order of the boundary list is not fixed, so both lists are sorted before comparing.
        std::sort(linderos.begin(), linderos.end());
        auto esperado = e.Linderos;
        std::sort(esperado.begin(), esperado.end());
        EXPECT_EQ(linderos, esperado);
        if (e.SpEstado == 4) {
            // The enclosure's outline comes from the stored arcs.
            EXPECT_EQ((std::array{c.XMin(), c.YMin(), c.XMax(), c.YMax()}), (std::array{0.0, 0.0, 10.0, 10.0}));
            // The square covers 10 × 10 = 100, and the building from Cuadrado(2, 2, 4) covers 4 ×
            // 4 = 16, which leaves 100 - 16 = 84.
            EXPECT_NEAR(c.Superficie(), 84, 1e-9);
        }
    }
    // The stored file holds exactly one level.
    EXPECT_EQ(p.NivelesGuardados(), 1);
}

TEST(clSpfGuardar, UnNivelQueNoSePuedeGuardarNoGuardaNada) {
    // Each case corrupts one table after a successful calculation and names the error number
    // GuardarSPF must throw.
    struct Caso {
        const char* Nombre;
        void (*Estropea)(VistaSpf&);
        std::int32_t Numero;
    };
    const std::vector<Caso> casos = {
        {"anillo fuera de rango en la última fila",
         [](VistaSpf& s) { s.Centroides[s.Centroides[0].PrimerPunto].PoligonoTramos = 999; }, BaseError + 50515},
        {"tramos del anillo fuera de la tabla",
         [](VistaSpf& s) { s.PoligonosTramos[s.Centroides[2].PoligonoTramos].PrimerTramo = 1 << 20; },
         BaseError + 50516},
        {"tramo fuera de rango",
         [](VistaSpf& s) { s.TramosDePoligonos[s.PoligonosTramos[s.Centroides[2].PoligonoTramos].PrimerTramo] = 999; },
         BaseError + 50506},
        {"linderos fuera de la tabla", [](VistaSpf& s) { s.Centroides[2].PrimerLindero = 1 << 20; },
         BaseError + 50517},
        {"lista de más de 32763 linderos", [](VistaSpf& s) { s.Centroides[2].NumLinderos = 32764; },
         NumeroDesbordamiento},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Nombre);
        // A fresh document and engine per case keep one case's failed store from affecting the
        // next.
        Parcelario p;
        VistaSpf s;
        OyenteGrabado o;
        s.FijaOyente(&o);
        p.Calcula(s);
        c.Estropea(s);
        o.Eventos.clear();
        try {
            s.GuardarSPF(*p.d);
            // Reaching this line means storing threw nothing.
            ADD_FAILURE();
        } catch (const ErrorSistema& e) {
            EXPECT_EQ(e.Numero(), c.Numero);
        }
        // A failed store leaves no level in the document, and its bar is never closed.
        EXPECT_EQ(p.NivelesGuardados(), 0);
        EXPECT_TRUE(std::find(o.Eventos.begin(), o.Eventos.end(), "BarFinal") == o.Eventos.end());
        // The tables stay for the caller to release with the engine.
        EXPECT_GT(s.Centroides.size(), 2u);
    }
}

TEST(clSpfGuardar, SinFilasSeAvisaIgualmente) {
    DocumentoPrueba d;
    VistaSpf s;
    OyenteGrabado o;
    s.FijaOyente(&o);
    // With an empty document and no calculation, storing still throws nothing and announces two
    // empty bars before closing.
    s.GuardarSPF(*d);
    EXPECT_EQ(o.Eventos, (std::vector<std::string>{"BarInicio Final 0 0", "BarInicio Final 0 0", "BarFinal"}));
}

}  // namespace
