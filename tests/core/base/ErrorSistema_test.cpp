// Numbered errors: the error base, the procedure trail and the window text.
#include <gtest/gtest.h>

#include "core/base/ErrorSistema.h"

TEST(ErrorSistema, NumeroYProcedimientos) {
    EXPECT_EQ(BaseError, -2147221504);
    try {
        ConProcedimiento("clDat.Inicio", [] {
            // The innermost procedure's name comes first, and each enclosing one is added after it
            // as the error passes out.
            ConProcedimiento("clDat.LeerArchivo", [] { LanzaError(51503, "Archivo no válido"); });
        });
        FAIL();
    } catch (const ErrorSistema& e) {
        EXPECT_EQ(e.Numero(), BaseError + 51503);
        EXPECT_EQ(e.Descripcion(), "Archivo no válido (clDat.LeerArchivo) (clDat.Inicio)");
        // Numbers in the GRAF range are shown relative to BaseError + 51000: 51503 gives GRAF-503.
        EXPECT_EQ(TextoErrorVentana(e), "Error GRAF-503: Archivo no válido (clDat.LeerArchivo) (clDat.Inicio)");
    }
    // 57001 is outside that range, so the full number is shown: -2147221504 + 57001 = -2147164503.
    EXPECT_EQ(TextoErrorVentana(BaseError + 57001, "x"), "Error -2147164503: x");
    EXPECT_EQ(TextoErrorVentana(53, "No se encontró el archivo"), "Error 53: No se encontró el archivo");
}

TEST(ErrorSistema, TextoDeInforme) {
    const struct {
        std::int32_t numero;
        std::string texto;
    } casos[] = {
        {BaseError + 51000, "ERR: GRAF-0: t"},
        {BaseError + 51455, "ERR: GRAF-455: t"},
        {BaseError + 55999, "ERR: GRAF-4999: t"},
        {BaseError + 50999, "ERR: -2147170505: t"},
        {BaseError + 56000, "ERR: -2147165504: t"},
        {75, "ERR: 75: t"},
        {-1, "ERR: -1: t"},
    };
    for (const auto& c : casos) EXPECT_EQ(LineaErrorInforme(c.numero, "t"), c.texto) << c.numero;
    EXPECT_EQ(LineaErrorInforme(ErrorSistema(BaseError + 51503, "Archivo no válido")), "ERR: GRAF-503: Archivo no válido");
}
