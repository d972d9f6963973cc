// Numbered errors: the error base, the procedure trail and the window text.
#include <gtest/gtest.h>

#include "core/base/ErrorSistema.h"

TEST(ErrorSistema, NumeroYProcedimientos) {
    EXPECT_EQ(BaseError, -2147221504);
    try {
        ConProcedimiento("clDat.Inicio", [] {
            ConProcedimiento("clDat.LeerArchivo", [] { LanzaError(51503, "Archivo no válido"); });
        });
        FAIL();
    } catch (const ErrorSistema& e) {
        EXPECT_EQ(e.Numero(), BaseError + 51503);
        EXPECT_EQ(e.Descripcion(), "Archivo no válido (clDat.LeerArchivo) (clDat.Inicio)");
        EXPECT_EQ(TextoErrorVentana(e), "Error GRAF-503: Archivo no válido (clDat.LeerArchivo) (clDat.Inicio)");
    }
    EXPECT_EQ(TextoErrorVentana(BaseError + 57001, "x"), "Error -2147164503: x");
    EXPECT_EQ(TextoErrorVentana(53, "No se encontró el archivo"), "Error 53: No se encontró el archivo");
}
