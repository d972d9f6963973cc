/*
 * Checks the code-type table. Each of eleven type numbers must be valid and map to its short and
 * long Spanish names. Numbers outside the table must be invalid and map to "?" and a fixed long
 * name. The centroid-style check is also counted over the whole 16-bit range.
 */
#include <gtest/gtest.h>

#include "core/defGraf.h"

TEST(defGrafTiposCodigo, NombresYValidez) {
    struct Caso {
        std::int16_t tipo;
        const char* corto;
        const char* largo;
    };
    const Caso casos[] = {
        {101, "Símbolo", "Símbolo puntual"},
        {102, "Centroide(sb)", "Centroide general tipo símbolo"},
        {111, "Imagen", "Imagen puntual"},
        {201, "Línea 2D", "Línea de 2 dimensiones"},
        {202, "Curva nivel", "Curva de nivel"},
        {203, "Línea 3D", "Línea de 3 dimensiones"},
        {301, "Rótulo", "Rótulo general"},
        {302, "Punto acotado", "Punto acotado"},
        {303, "Centroide(rót)", "Centroide general tipo rótulo"},
        {311, "Acotación", "Acotación"},
        {401, "Recinto", "Recinto sombreado"},
    };
    for (const auto& c : casos) {
        // SCOPED_TRACE puts the type on any failure report, since the loop hides which case
        // failed.
        SCOPED_TRACE(c.tipo);
        EXPECT_TRUE(defGraf::EsTipoCodigo(c.tipo));
        EXPECT_EQ(defGraf::NombreTipoCodigo(c.tipo), c.corto);
        EXPECT_EQ(defGraf::NombreTipoCodigoLargo(c.tipo), c.largo);
    }
    // 103, 204, 304 and 402 are each just past a valid type in their hundred. 32767 is the largest
    // int16.
    for (std::int16_t t : {0, -1, 100, 103, 204, 304, 402, 32767}) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(defGraf::EsTipoCodigo(t));
        EXPECT_EQ(defGraf::NombreTipoCodigo(t), "?");
        EXPECT_EQ(defGraf::NombreTipoCodigoLargo(t), "Tipo de código no definido");
    }
}

TEST(defGrafTiposCodigo, EstilosCentroide) {
    // The counter is int so it can reach 32767 and stop. An int16 counter would wrap and never end
    // the loop.
    int validos = 0;
    for (int e = -32768; e <= 32767; ++e)
        if (defGraf::EsEstiloCentroide(static_cast<std::int16_t>(e))) ++validos;
    EXPECT_EQ(validos, 15);
    EXPECT_FALSE(defGraf::EsEstiloCentroide(-1));
    EXPECT_TRUE(defGraf::EsEstiloCentroide(1415));
    // Style 0 counts as a centroid style, alongside the four-digit ones.
    EXPECT_TRUE(defGraf::EsEstiloCentroide(0));
    EXPECT_TRUE(defGraf::EsEstiloCentroide(1550));
}
