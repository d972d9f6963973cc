/*
 * CalculaModos turns the window state and two flags into the menu texts and the on/off states of
 * the mode buttons. The tests set only the EstadoVentana fields each case needs and compare the
 * resulting VistaModos field by field.
 */
#include <gtest/gtest.h>

#include "mainwin/Modos.h"

// The table shows three rules. For this table, type 1xx gives "Puntual", 2xx gives "Lineal", 302
// and 303 give "Puntual", and 401 and 0 give "Puntual/Lineal". The point buttons follow ModoPunto
// only for 1xx and 3xx codes: 0 or 2 is situation, 1 is situation with angle, 3 is size with
// angle. The continuous button lights only for 201 with ModoContinuo set; 303 and 401 with the
// flag stay off.
TEST(Modos, TituloYBotonesPorTipoDeCodigo) {
    struct Caso {
        std::int16_t tipo, modoPunto;
        bool continuo;
        const char* conmutar;
        bool sit, ang, tam, cont;
    } casos[] = {
        {101, 0, false, "&Conmutar modo Puntual", true, false, false, false},
        {303, 1, true, "&Conmutar modo Puntual", false, true, false, false},
        {302, 3, false, "&Conmutar modo Puntual", false, false, true, false},
        {111, 2, false, "&Conmutar modo Puntual", true, false, false, false},  // 2: situation
        {201, 1, true, "&Conmutar modo Lineal", false, false, false, true},
        {203, 0, false, "&Conmutar modo Lineal", false, false, false, false},
        {401, 1, true, "&Conmutar modo Puntual/Lineal", false, false, false, false},
        {0, 0, false, "&Conmutar modo Puntual/Lineal", false, false, false, false},
    };
    for (const auto& c : casos) {
        EstadoVentana e;
        e.TipoActual = c.tipo;
        e.ModoPunto = c.modoPunto;
        e.ModoContinuo = c.continuo;
        const VistaModos v = CalculaModos(e, true, false);
        EXPECT_EQ(v.Conmutar, c.conmutar) << c.tipo;
        EXPECT_EQ(v.PtSituac, c.sit) << c.tipo;
        EXPECT_EQ(v.PtSituAng, c.ang) << c.tipo;
        EXPECT_EQ(v.PtTamAng, c.tam) << c.tipo;
        EXPECT_EQ(v.ModoCont, c.cont) << c.tipo;
    }
}

TEST(Modos, IncrementoDeCentroidesODeTextos) {
    struct Caso {
        std::int16_t tipo, centroide;
        bool incCentroide, incTexto, esperado;
    } casos[] = {
        {303, 1340, true, false, true},   // a centroid kind takes the centroid flag
        {303, 1340, false, true, false},
        {303, 0, false, true, true},      // 303 without a centroid kind: the text flag
        {301, 0, true, false, false},     // texts: the text flag
        {201, 0, true, true, false},      // a line clears it
        {303, 1531, true, false, false},  // a centroid kind without increment
    };
    for (const auto& c : casos) {
        EstadoVentana e;
        // Both increment flags are set per case, so each row shows which one the type and centroid
        // choose.
        e.TipoActual = c.tipo;
        e.CentroideActual = c.centroide;
        e.IncrementoAuto = c.incCentroide;
        e.IncrementoRotulo = c.incTexto;
        EXPECT_EQ(CalculaModos(e, true, false).Incremento, c.esperado) << c.tipo << " " << c.centroide;
    }
}

TEST(Modos, ProximidadReferenciaEImagen) {
    EstadoVentana e;
    // With default state and both flags false, neither proximity button is on and the reference
    // state holds the value false.
    VistaModos v = CalculaModos(e, false, false);
    EXPECT_EQ(v.ProximoModo, "Proximidad &preferente al Punto o la Línea");
    EXPECT_FALSE(v.ProxPt);
    EXPECT_FALSE(v.ProxLin);
    EXPECT_EQ(v.AGRef, false);
    e.ProximoPreferenteLinea = true;
    v = CalculaModos(e, true, false);
    EXPECT_EQ(v.ProximoModo, "Proximidad &preferente al Punto");
    EXPECT_TRUE(v.ProxLin);
    EXPECT_FALSE(v.ProxPt);
    e.AGRefActivo = true;
    // With the second flag true and the third false, the reference state is left without a value.
    // With the third flag true it follows AGRefActivo.
    EXPECT_FALSE(CalculaModos(e, true, false).AGRef.has_value());  // left as it is
    EXPECT_EQ(CalculaModos(e, true, true).AGRef, true);
    // With the reference image both active and loaded, and the third flag true, the image button,
    // VsI and the no-displacement option are all on.
    e.IDRefActiva = true;
    e.IDRefCargada = true;
    v = CalculaModos(e, true, true);
    EXPECT_TRUE(v.ImagenRef);
    EXPECT_TRUE(v.VsI);
    EXPECT_TRUE(v.ImagenRefSinDesplazamiento);
}
