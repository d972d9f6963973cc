// The seed tables written beside the program at build time.
#include <gtest/gtest.h>

#include <set>

#include "exchange/tablas/TablaTBF.h"
#include "mainwin/ArchivoGrafico.h"

namespace {

TEST(SemillasTablas, CadaTablaPareaCodigosDeSuListaSemilla) {
    struct Caso {
        const char* nombre;
        std::int16_t lista;
        std::vector<std::pair<std::string, std::string>> pares;
    } casos[] = {
        {"TablaFICC", 11, {{"CSU", "145510"}, {"CPR", "125201"}, {"CSR", "125501"}}},
        {"FICCtabla", 11, {{"CSU", "145510"}, {"CPR", "125201"}, {"CSR", "125501"}}},
        {"TabFICCExpClasicoV2", 11, {{"CSU", "145510"}, {"CPR", "125201"}, {"CSR", "125501"}}},
        {"TabFICCImpClasicoV2", 11, {{"CSU", "145510"}, {"CPR", "125201"}, {"CSR", "125501"}}},
        {"TabFICCExpMUCV2", 33, {{"CP", "125201"}, {"CV", "125501"}, {"CI", "125502"}}},
        {"TabFICCImpMUCV2", 33, {{"CP", "125201"}, {"CV", "125501"}, {"CI", "125502"}}},
    };
    for (const Caso& c : casos) {
        // The seed .tbf files must already exist in the build output folder named by QUIMBREL_BIN.
        const std::string ruta = std::string(QUIMBREL_BIN) + "/" + c.nombre + ".tbf";
        ASSERT_TRUE(IdentificaTBF(ruta)) << ruta;
        TablaTBF t;
        LeeTBF(ruta, t);
        for (const auto& [interno, externo] : c.pares) {
            // Both directions are checked. TransfCodExt with order 1 takes the first system code
            // paired with that external code.
            EXPECT_EQ(t.TransfCodInfo(interno), externo) << c.nombre;
            EXPECT_EQ(t.TransfCodExt(externo, 1), interno) << c.nombre;
        }
        std::set<std::string> codigos;
        // Every record up to the last index must carry a system code found by name in the seed
        // code list c.lista.
        for (const RegCodigo& r : CodigosSemilla(c.lista)) codigos.insert(r.Nombre);
        for (std::int32_t i = 0; i <= t.UltimoIndice(); ++i)
            EXPECT_TRUE(codigos.count(t.Registro(i).CodigoInterno())) << c.nombre << " " << t.Registro(i).CodigoInterno();
    }
}

}  // namespace
