#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "attributes/ventanas/frmAtrTextSimb.h"
#include "core/documento/cldGElto.h"
#include "tests/attributes/ventanas/PruebaDialogos.h"
#include "tests/support/AvisosGuion.h"

TEST(frmAtrTextSimb, Vista) {
    cldGElto e;
    PreparaElto(e, "ROT", 301);
    e.Rotulo("Peñón");
    frmAtrTextSimb d;
    EstadoVentana estado;
    estado.AltoTexto = 10;
    d.Iniciar("Selvatro Quimbrel", &e, nullptr, estado, 0, "/tmp/");
    ASSERT_TRUE(d.Abre());
    d.grab().save("/tmp/frmAtrTextSimb.png");
}
