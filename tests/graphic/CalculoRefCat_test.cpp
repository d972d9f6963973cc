/*
 * Checks the cadastral reference calculation for a UTM point and how its result is copied into
 * drawing elements. CalculaRefCat takes the coordinates, a scale, a zone and an urban/rural flag,
 * fills a ResultadoRefCat and returns false for points it cannot place. AplicaRefCat then reads
 * that filled result for an element, writes attributes into it and returns an AvisoRefCat
 * describing what was applied. Every AplicaRefCat check therefore first computes a result for one
 * urban point at scale 500 in zone 30.
 */
#include "graphic/CalculoRefCat.h"

#include <gtest/gtest.h>

#include "core/documento/cldGElto.h"

TEST(CalculoRefCat, UrbanaYDiseminado) {
    // One row per calculation: point, scale, whether it is rural, and the expected line and last
    // reference; a null `linea` means only the sheet is checked.
    struct Caso {
        double x, y;
        std::int32_t escala;
        bool diseminado;
        const char *linea, *ultima;
    };
    const Caso casos[] = {
        {440312.4, 4474263.8, 500, false, "Manzana 03422    Plano VK4704C", "0342201VK4704C"},
        {440312.4, 4474263.8, 1000, false, nullptr, nullptr},
        {446312.4, 4471763.8, 500, true, "Cuadrícula 07    Plano 00VK47B", "000700100VK47B"},
    };
    for (const Caso& c : casos) {
        ResultadoRefCat r;
        ASSERT_TRUE(CalculaRefCat(c.x, c.y, c.escala, 30, c.diseminado, r));
        if (c.linea) {
            EXPECT_EQ(r.Linea, c.linea);
            EXPECT_EQ(r.UltimaRefCat, c.ultima);
        } else {
            EXPECT_EQ(r.Plano, "VK4704S");
        }
    }
    ResultadoRefCat r;
    ASSERT_TRUE(CalculaRefCat(440312.4, 4474263.8, 500, 30, false, r));
    // Urban report: a header with scale and zone, the coordinates with three decimals, a blank
    // line, then the block and sheet line, each ended by CRLF.
    EXPECT_EQ(r.Informe, "Urbana  Escala 1:500  Huso 30\r\nX: 440312.400  Y: 4474263.800\r\n\r\n"
                         "Manzana 03422    Plano VK4704C\r\n");
    ASSERT_TRUE(CalculaRefCat(446312.4, 4471763.8, 500, 30, true, r));
    // The rural header carries no scale, so only its first 20 characters are compared.
    EXPECT_EQ(r.Informe.substr(0, 20), "Diseminado  Huso 30\r");
    // Zone 32 fails, and so does an easting of 99999.9 in zone 30.
    for (const auto& [x, huso] : {std::pair{440312.4, 32}, std::pair{99999.9, 30}})
        EXPECT_FALSE(CalculaRefCat(x, 4474263.8, 500, static_cast<std::int16_t>(huso), false, r)) << huso;
}

TEST(CalculoRefCat, AtributosDelCodigoActual) {
    ResultadoRefCat r;
    ASSERT_TRUE(CalculaRefCat(440312.4, 4474263.8, 500, 30, false, r));
    cldGElto sub;
    sub.Codigo("S");
    sub.Tipo(303);
    sub.Centroide(1531);
    sub.Estilo(44);
    // The reference written into the element, "0342200VK4704C", differs from the result's
    // UltimaRefCat "0342201VK4704C" in the two digits after the block number.
    const AvisoRefCat a = AplicaRefCat(sub, r, false);
    EXPECT_EQ(a.RefCat, "0342200VK4704C");
    EXPECT_EQ(sub.RefCat(), "0342200VK4704C");
    EXPECT_EQ(a.Manzana, 3422);

    cldGElto manzana;
    manzana.Codigo("M");
    manzana.Tipo(303);
    manzana.Centroide(1150);
    // A block element gets block number, sheet and a five-digit label but no reference, and the
    // returned style is still 44.
    const AvisoRefCat m = AplicaRefCat(manzana, r, false);
    EXPECT_EQ(manzana.Manzana(), 3422);
    EXPECT_EQ(manzana.Plano(), "VK4704C");
    EXPECT_EQ(manzana.Rotulo(), "03422");
    EXPECT_EQ(m.RefCat, "");
    EXPECT_EQ(m.Estilo, 44);

    cldGElto linea;
    linea.Codigo("L");
    linea.Tipo(201);
    // A line element also receives the block number.
    EXPECT_EQ(AplicaRefCat(linea, r, false).Manzana, 3422);
}
