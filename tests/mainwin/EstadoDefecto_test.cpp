/*
 * Checks the default window state. CampoEnPosicion names the field that each byte offset of the
 * stored record holds, and ValoresEstadoDefecto overwrites an EstadoVentana with its defaults. Of
 * what is checked here, the second argument of ValoresEstadoDefecto changes only CodigoSprUnica:
 * "633" for false and "CV" for true. The reference points in PuntosRef keep what they held before
 * the call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/base/CoordenadaIndefinida.h"
#include "mainwin/EstadoDefecto.h"

// The defaults are known by their byte positions in the original record;
// each position must name the field the function sets.
TEST(EstadoDefecto, PosicionesDeLaTablaNombranLosCampos) {
    // One expected pair per field. The offsets rise with gaps of varying size, so each is checked
    // on its own rather than derived from the one before it.
    struct Caso {
        int posicion;
        const char* campo;
    } casos[] = {
        {0, "TipoActual"},        {2, "CentroideActual"},      {8, "ModoContinuo"},
        {12, "VectorMinimo"},     {20, "AnguloMinimo"},        {28, "ModoPunto"},
        {30, "AnchoTexto"},       {32, "AltoTexto"},           {36, "AnguloTexto"},
        {40, "ModoAcotacion"},    {44, "DistanciaAcotacion"},  {52, "DesplazamientoAcotacion"},
        {54, "DecimalesAcotacion"}, {56, "IncrementoAuto"},    {62, "SepararSprUnica"},
        {64, "CodigoSprUnica"},   {72, "TipoIncremento"},      {74, "ModoCuadricula"},
        {76, "SepProximidad"},    {84, "SepVisualizacion"},    {92, "CuadriculaVisible"},
        {94, "CuadriculaProximidad"}, {96, "ProximoContinuo"}, {98, "ProximoPreferenteLinea"},
        {100, "ProximoCodigo"},   {104, "DistanciaProximo"},   {112, "VisualizarProximo"},
        {116, "Cota"},            {124, "ModoGrafico"},        {126, "NumParalelas"},
        {128, "DistanciaParalelas"}, {136, "RadioCirculo"},    {144, "ModoCirculo"},
        {146, "ArcoCirculo"},     {148, "GradoInterpolacion"}, {152, "DistanciaInterseccion"},
        {160, "DecimalesInterseccion"}, {162, "AGRefActivo"},  {164, "AGRefVisible"},
        {166, "AGRefProximo"},    {168, "AGRefDuplicarDirecto"}, {170, "AGRefCambioEscala"},
        {172, "AGRefColor"},      {176, "AGRefDat"},           {280, "IDRefActiva"},
        {282, "IDRefCargada"},    {284, "IDRefDesplazada"},    {288, "IDRefModoVis"},
        {292, "IDRefArchivo"},    {296, "IDRefDX"},            {304, "IDRefDY"},
        {344, "SupVisibles"},     {346, "SupOpcion"},          {348, "SoloSuperficies"},
        {350, "SupNivel"},        {352, "SupGrosor"},          {356, "ColorElastica"},
        {364, "ModoOrto"},        {416, "PuntosRefVisibles"},  {420, "PuntosRef(0)"},
    };
    // The offset is streamed into the failure message, so a wrong entry names its own position.
    for (const auto& c : casos) EXPECT_EQ(CampoEnPosicion(c.posicion), c.campo) << c.posicion;
}

TEST(EstadoDefecto, ValoresYEstiloDelDocumento) {
    // Fields are first set away from their defaults, so each expectation below proves the function
    // wrote them. PuntosRef[3] is set to prove that the call leaves it alone.
    EstadoVentana e;
    e.PuntosRef[3] = {1, 2, 3};
    e.ModoContinuo = true;
    e.DistanciaProximo = 99;
    ValoresEstadoDefecto(e, false);
    EXPECT_EQ(e.CentroideActual, -32767);
    EXPECT_FALSE(e.ModoContinuo);
    // pi / 180, one degree in radians.
    EXPECT_DOUBLE_EQ(e.AnguloMinimo, std::acos(-1.0) / 180);
    EXPECT_EQ(e.CodigoSprUnica, "633");
    EXPECT_DOUBLE_EQ(e.DistanciaProximo, 2.5);
    EXPECT_EQ(e.IDRefModoVis, 13369376);
    EXPECT_EQ(e.IDRefDX, CoordenadaIndefinida);
    EXPECT_EQ(e.ColorElastica, 0xFFFFFF);
    EXPECT_EQ(e.SupNivel, -1);
    EXPECT_TRUE(e.PuntosRefVisibles);
    EXPECT_DOUBLE_EQ(e.PuntosRef[3].Y, 2);  // reference points come from their file
    // Called again on the state that already holds its defaults, with only the flag changed, so
    // the new CodigoSprUnica comes from the flag alone.
    ValoresEstadoDefecto(e, true);
    EXPECT_EQ(e.CodigoSprUnica, "CV");
}
