// The Qt serial port over a pseudo-terminal: the four tablet models' records
// arrive whole, null and high bytes included; a missing device fails with a description.
#include "platform/qt/PuertoSerieQt.h"
#include "tests/support/PuertoSerieTerminal.h"

#include <gtest/gtest.h>


namespace {

TEST(PuertoSerieQt, RecibeLosRegistrosDeLasCuatroMesas) {
    struct Caso {
        std::int16_t modelo;
        std::string registro;
    };
    // One record of each model, as the tablets send them.
    const Caso casos[] = {
        {1, "@D1 001234 005678\r"},
        {2, "01234,05678,AR3\r"},
        {3, "012345,056789,03,0\r"},
        {4, std::string("4\x01" "0123405678\x7f\r")},
    };
    for (const auto& c : casos) {
        PseudoTerminal pt;
        ASSERT_TRUE(pt.Valido());
        PuertoSerieQt p;
        ASSERT_TRUE(p.Abre(pt.Dispositivo(), 9600, 'n', 8, 1)) << p.DescripcionError;
        EXPECT_TRUE(p.Abierto());
        ASSERT_TRUE(pt.Escribe(c.registro));
        std::string leido;
        for (int i = 0; i < 200 && leido.find('\r') == std::string::npos; ++i) {
            leido += p.Lee();
        }
        ASSERT_EQ(leido, c.registro);
        p.Cierra();
        EXPECT_FALSE(p.Abierto());
    }
}

TEST(PuertoSerieQt, DispositivoQueFaltaFalla) {
    PuertoSerieQt p;
    EXPECT_FALSE(p.Abre("/dev/no-existe-ttyS9", 9600, 'n', 8, 1));
    EXPECT_FALSE(p.Abierto());
    EXPECT_NE(p.NumeroError, 0);
    EXPECT_FALSE(p.DescripcionError.empty());
    EXPECT_EQ(p.Lee(), "");
    EXPECT_FALSE(p.Abre("/dev/null", 9600, 'x', 8, 1));
}

}  // namespace
