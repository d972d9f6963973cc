/*
 * Creates a new graphic file with DatosNuevoArchivo and opens it with Inicio, then checks the open
 * document's starting style, scale, empty code table and writable state. A second document then
 * reads only the header back from disk, and the test checks the stored style, the zero adjust mode
 * and flags, and the first limits and rotation.
 */
#include "core/documento/ArchivoNuevo.h"

#include <gtest/gtest.h>

#include "core/geometria/clMath.h"
#include "tests/support/Pruebas.h"

TEST(ArchivoNuevo, NuevoArchivoConSusDatosIniciales) {
    SistemaDePrueba s;
    CarpetaPrueba dir;
    const std::string ruta = dir / "nuevo.slv";
    clMath gm;
    {
        clDat d;
        DatINI datos = DatosNuevoArchivo(ruta, "Selvatro - Cartografía catastral", false, 33);
        d.Inicio(datos, &gm, "");
        EXPECT_EQ(d.EstiloInicial(), 33);
        EXPECT_DOUBLE_EQ(d.EscalaRef(), 1000);
        EXPECT_EQ(d.NumeroCodigos(), 0);
        EXPECT_FALSE(d.SoloConsulta());
    }
    clDat prueba;
    DatINI leido;
    std::int16_t estado = 0;
    prueba.LeeCabeceraArchivo(ruta, "Selvatro", leido, estado);
    ASSERT_EQ(estado, 2);
    EXPECT_EQ(leido.EstiloDatos, 33);
    EXPECT_EQ(leido.ModoAjuste, 0);
    EXPECT_EQ(leido.Banderas, 0);
    EXPECT_DOUBLE_EQ(leido.LimiteXMin[0], 300000);
    EXPECT_DOUBLE_EQ(leido.LimiteYMin[0], 4000000);
    EXPECT_DOUBLE_EQ(leido.LimiteXMax[0], 301000);
    EXPECT_DOUBLE_EQ(leido.LimiteYMax[0], 4000500);
    EXPECT_DOUBLE_EQ(leido.AnguloGiro[0], 0);
}
