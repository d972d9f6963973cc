// Test main for windows: a QApplication on the offscreen platform and no real
// prompt ever shown (an unexpected one throws from the absent prompt object);
// PulsaTab moves the focus as on a desktop; every window opens where the
// program opens it.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "comunes/ventanas/Colocacion.h"
#include "tests/support/SistemaVentanas.h"

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    InstalaColocacion();
    ::testing::InitGoogleTest(&argc, argv);
    SistemaPruebaVentanas sistema;
    InstalaSistema(&sistema);
    const int r = RUN_ALL_TESTS();
    InstalaSistema(nullptr);
    return r;
}
