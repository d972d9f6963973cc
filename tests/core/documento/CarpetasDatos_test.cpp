// The data folders read from the settings.
#include <gtest/gtest.h>

#include <fstream>

#include "core/documento/CarpetasDatos.h"
#include "platform/Ajustes.h"
#include "tests/support/Pruebas.h"

TEST(CarpetaCalculo, LaGuardadaOLaDeLaRaiz) {
    // The personal folder is pointed at a temporary folder and the settings are kept in memory, so
    // the fallback paths are known.
    SistemaDePrueba s;
    CarpetaPrueba casa;
    s->carpetaPersonal = casa.Ruta();
    AjustesMemoria a;
    InstalaAjustes(&a);
    CarpetaPrueba datos;
    std::ofstream(datos / "archivo") << "x";
    a.Guarda("Selvatro", "Instal", "DatGraf", datos.Ruta());
    a.Guarda("Selvatro", "Instal", "DatImag", datos / "falta");
    a.Guarda("Selvatro", "Instal", "DatFmt", datos / "archivo");  // a file, not a folder
    // Only a stored path that is an existing folder is used, with a slash added; a missing folder,
    // a file or no entry at all falls back under the personal folder.
    EXPECT_EQ(CarpetaCalculo("Selvatro", "DatGraf"), datos.Ruta() + "/");
    EXPECT_EQ(CarpetaCalculo("Selvatro", "DatImag"), casa.Ruta() + "/Selvatro/DatImag/");
    EXPECT_EQ(CarpetaCalculo("Selvatro", "DatFmt"), casa.Ruta() + "/Selvatro/DatFmt/");
    EXPECT_EQ(CarpetaCalculo("Selvatro", "DatAlfa"), casa.Ruta() + "/Selvatro/DatAlfa/");
    // Uninstalls the in-memory settings so later tests do not read them.
    InstalaAjustes(nullptr);
}
