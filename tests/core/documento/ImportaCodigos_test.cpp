/*
 * Checks that importing codes from one document into another adds only the codes the destination
 * lacks, and reports its progress through a listener. Names are matched without regard to case, so
 * the destination's own "lp" keeps its type and description. Barra records the label and maximum
 * passed when the import starts, and each value it reports after that. The test also shows that a
 * second run adds nothing, and that an empty source never starts the bar.
 */
#include "core/documento/ImportaCodigos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DocumentoPrueba.h"

namespace {
// Barra's maximo starts at -1 so that a listener that was never started can be told apart from one
// started with a maximum of 0.
struct Barra : OyenteCalculo {
    std::vector<double> valores;
    std::string texto;
    double maximo = -1;
    void BarInicio(const std::string& t, double, double b) override {
        texto = t;
        maximo = b;
    }
    void BarValor(double v) override { valores.push_back(v); }
};
}  // namespace

TEST(ImportaCodigos, ImportaSoloLosCodigosQueFaltan) {
    DocumentoPrueba origen(DocumentoPrueba::Nuevo{"origen.slv"});
    origen.Codigo("LP", 201).Codigo("CP", 303, EnPantalla, 1540).Codigo("NUEVO", 301);
    origen.CodigoEnTabla(999, "RARO");  // not a code type: never passed
    DocumentoPrueba destino(DocumentoPrueba::Nuevo{"destino.slv"});
    RegCodigo propio = CodigoPrueba("lp", 203);
    propio.Descripcion = "La mía";
    destino->AñadeCodigo(propio);

    Barra barra;
    EXPECT_EQ(ImportaCodigos(*destino, *origen, barra, "Cargando códigos Selvatro"), 2);
    EXPECT_EQ(barra.texto, "Cargando códigos Selvatro");
    // The maximum of 3 counts the source's three codes but not table entry 999, and one value is
    // reported per code, including the "LP" that is skipped.
    EXPECT_DOUBLE_EQ(barra.maximo, 3);
    EXPECT_EQ(barra.valores, (std::vector<double>{1, 2, 3}));
    // The destination's own "lp" keeps its definition.
    ASSERT_TRUE(destino->BuscaCodigo("LP"));
    EXPECT_EQ(destino->DatosCodigo().Descripcion, "La mía");
    EXPECT_EQ(destino->TipoCodigo(), 203);
    ASSERT_TRUE(destino->BuscaCodigo("CP"));
    EXPECT_EQ(destino->DatosCodigo().Estilo, 1540);
    EXPECT_TRUE(destino->BuscaCodigoNombre("NUEVO"));
    EXPECT_FALSE(destino->BuscaCodigoNombre("RARO"));
    // Again: nothing left to add.
    EXPECT_EQ(ImportaCodigos(*destino, *origen, barra, "x"), 0);
    // An empty source reports no progress at all.
    DocumentoPrueba vacio(DocumentoPrueba::Nuevo{"vacio.slv"});
    Barra otra;
    EXPECT_EQ(ImportaCodigos(*destino, *vacio, otra, "x"), 0);
    // The empty source never calls BarInicio, so maximo keeps its starting -1.
    EXPECT_DOUBLE_EQ(otra.maximo, -1);
}
