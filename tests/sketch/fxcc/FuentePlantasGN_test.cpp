// The source of a General-floor export: the count of its valid parcel
// centroids by style and surface status, with the bar it moves.
#include <gtest/gtest.h>

#include <filesystem>

#include "analysis/CalculoSuperficies.h"
#include "core/documento/OyenteCalculo.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "sketch/fxcc/FuentePlantasGN.h"
#include "tests/analysis/DocNiveles.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/DocumentoPrueba.h"

namespace {

struct Barra : OyenteCalculo {
    std::vector<std::string> pasos;
    void BarInicio(const std::string&, double a, double b) override {
        pasos.push_back("inicio " + std::to_string(static_cast<int>(a)) + "-" + std::to_string(static_cast<int>(b)));
    }
    void BarValor(double v) override { pasos.push_back(std::to_string(static_cast<int>(v))); }
    void BarFinal() override { pasos.push_back("final"); }
};

}  // namespace

// Parcel centroids count once their surface is calculated; one outside
// every enclosure (no area) and the subparcels never do.
TEST(FuentePlantasGN, CentroidesDeParcelaValidos) {
    DocNiveles n(DocumentoPrueba::Nuevo{"origen.slv"}, {40}, 1140);
    RegCodigo sub = CodigoPrueba("C30", 303, 1130);
    sub.Nivel = 30;
    n.d.Codigo(sub);
    const auto centroide = [&](const char* codigo, std::int16_t estilo, double x) {
        cldGElto e;
        e.Codigo(codigo);
        e.Tipo(303);
        e.Centroide(estilo);
        e.X0 = x, e.Y0 = 5;
        e.Rotulo("P");
        n.d.Alta(e);
    };
    for (int k = 0; k < 3; ++k) n.Cuadrado(40, 20.0 * k, 0);
    centroide("C40", 1140, 5);
    centroide("C40", 1140, 25);
    centroide("C40", 1140, 500);  // outside every enclosure
    centroide("C30", 1130, 45);
    EXPECT_EQ(CuentaCentroidesParcelaGN(*n.d, nullptr), 0);  // nothing calculated yet
    {
        GuionAvisos silencio;
        PanelCalculo panel;
        const auto r = CalculoSuperficies(*n.d, panel, 100, "", "Cálculo de superficies");
        ASSERT_TRUE(r.Calculado);
        std::filesystem::remove(r.RutaInforme);
    }
    Barra b;
    EXPECT_EQ(CuentaCentroidesParcelaGN(*n.d, &b), 2);
    // 7 elements: the bar moves every 2 (7 / 40 is below the minimum).
    EXPECT_EQ(b.pasos, (std::vector<std::string>{"inicio 0-7", "2", "4", "6", "final"}));
}

TEST(FuentePlantasGN, PasoDeLaBarra) {
    const std::pair<std::int32_t, std::int32_t> casos[] = {{100, 2}, {140, 4}, {50, 2}, {0, 2}, {4000, 100}, {180, 4}};
    for (const auto& [n, paso] : casos) EXPECT_EQ(PasoProgresoGN(n), paso) << n;
}
