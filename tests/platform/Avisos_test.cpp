// The prompt route: every prompt goes through avisos(), which the scripted
// double of the tests answers in order.
#include <gtest/gtest.h>

#include <string>

#include "platform/Avisos.h"
#include "tests/support/AvisosGuion.h"

TEST(AvisosGuion, RespondeEnOrdenYCuentaPitidos) {
    GuionAvisos g;
    g->EsperaMensaje("Guardar", vbYes).EsperaEntrada("Escala", "500");
    EXPECT_EQ(avisos().Mensaje("¿Guardar cambios?", vbYesNo, "T"), vbYes);
    std::string r;
    EXPECT_TRUE(avisos().Entrada("Escala:", "T", "1000", r));
    EXPECT_EQ(r, "500");
    avisos().Pitido();
    EXPECT_EQ(g->pitidos, 1);
}
