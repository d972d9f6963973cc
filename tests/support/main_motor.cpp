// Test main for engine code: no Qt, waits never sleep.
#include <gtest/gtest.h>

#include "tests/support/Pruebas.h"

namespace {
class Entorno : public ::testing::Environment {
public:
    void SetUp() override { InstalaSistema(&sistema_); }
    void TearDown() override { InstalaSistema(nullptr); }

private:
    SistemaPrueba sistema_;
};
}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new Entorno);
    return RUN_ALL_TESTS();
}
