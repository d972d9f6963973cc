// The settings store kept in memory.
#include <gtest/gtest.h>

#include "platform/Ajustes.h"

// Lee returns its default while a key is missing.
TEST(Ajustes, MemoriaLeeGuardaBorra) {
    AjustesMemoria a;
    EXPECT_EQ(a.Lee("Selvatro", "Instal", "Puerto", "COM1"), "COM1");
    a.Guarda("Selvatro", "Instal", "Puerto", "COM2");
    a.Guarda("Selvatro", "Instal", "Otro", "x");
    EXPECT_EQ(a.Lee("Selvatro", "Instal", "Puerto"), "COM2");
    a.Borra("Selvatro", "Instal", "Puerto");
    EXPECT_EQ(a.Lee("Selvatro", "Instal", "Puerto", "d"), "d");
    // An empty key name clears the whole Instal section, so Otro falls back to its default too.
    a.Borra("Selvatro", "Instal", "");
    EXPECT_EQ(a.Lee("Selvatro", "Instal", "Otro", "d"), "d");
}
