// Settings in an INI file inside a given folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/qt/AjustesQt.h"
#include "tests/support/Pruebas.h"

TEST(AjustesQt, GuardaEnIniDentroDeLaCarpeta) {
    CarpetaPrueba dir;
    AjustesQt a(dir.Ruta());
    a.Guarda("Selvatro", "Instal", "DatGraf", "/datos/DatGraf");
    a.Guarda("Selvatro", "Quimbrel", "Reciente1", "ñandú.slv");
    // A second object on the same folder reads back what the first stored, so the values live in
    // the INI file, not in the object.
    AjustesQt b(dir.Ruta());
    EXPECT_EQ(b.Lee("Selvatro", "Instal", "DatGraf"), "/datos/DatGraf");
    EXPECT_EQ(b.Lee("Selvatro", "Quimbrel", "Reciente1"), "ñandú.slv");
    EXPECT_EQ(b.Lee("Selvatro", "Instal", "Falta", "def"), "def");
    EXPECT_TRUE(std::filesystem::exists(dir / "Selvatro.ini"));
    b.Borra("Selvatro", "Instal", "");
    // The deletion made through b shows through a, so a does not keep its own cached copy.
    EXPECT_EQ(a.Lee("Selvatro", "Instal", "DatGraf", "-"), "-");
}
