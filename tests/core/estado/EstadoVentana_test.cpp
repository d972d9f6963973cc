/*
 * Tests for EstadoVentana. The first checks that CampoEnPosicion names the field found at each
 * byte offset of the 736-byte record, and gives an empty name for padding. The second checks that
 * a new state is all zero, false or null. It also checks that a copy compares equal, gets its own
 * strings and shares the document pointer.
 */
#include "core/estado/EstadoVentana.h"

#include <gtest/gtest.h>

#include <string>

#include "core/documento/clDat.h"

// Byte positions of the original record that other parts of the program use
// to name its fields (the reset of the drawing state lists them that way).
TEST(EstadoVentana, PosicionesDelRegistro) {
    struct Caso {
        int posicion;
        const char* nombre;
    };
    // Array fields appear only by their first and last entries. PuntosRef(0) at 420 and
    // PuntosRef(12) at 708 are 288 bytes apart, so each point takes 24 bytes. TextoReservado1 at
    // 388 and TextoReservado7 at 412 give 4 bytes each.
    const Caso casos[] = {
        {0, "TipoActual"}, {2, "CentroideActual"}, {4, "IndiceCodigo"}, {8, "ModoContinuo"},
        {12, "VectorMinimo"}, {20, "AnguloMinimo"}, {28, "ModoPunto"}, {30, "AnchoTexto"},
        {32, "AltoTexto"}, {36, "AnguloTexto"}, {40, "ModoAcotacion"}, {44, "DistanciaAcotacion"},
        {52, "DesplazamientoAcotacion"}, {54, "DecimalesAcotacion"}, {56, "IncrementoAuto"},
        {58, "MarcaRustica"}, {60, "SprUnicaAuto"}, {62, "SepararSprUnica"}, {64, "CodigoSprUnica"},
        {68, "RotuloNumerico"}, {70, "IncrementoRotulo"}, {72, "TipoIncremento"}, {74, "ModoCuadricula"},
        {76, "SepProximidad"}, {84, "SepVisualizacion"}, {92, "CuadriculaVisible"},
        {94, "CuadriculaProximidad"}, {96, "ProximoContinuo"}, {98, "ProximoPreferenteLinea"},
        {100, "ProximoCodigo"}, {104, "DistanciaProximo"}, {112, "VisualizarProximo"}, {116, "Cota"},
        {124, "ModoGrafico"}, {126, "NumParalelas"}, {128, "DistanciaParalelas"}, {136, "RadioCirculo"},
        {144, "ModoCirculo"}, {146, "ArcoCirculo"}, {148, "GradoInterpolacion"},
        {152, "DistanciaInterseccion"}, {160, "DecimalesInterseccion"}, {162, "AGRefActivo"},
        {164, "AGRefVisible"}, {166, "AGRefProximo"}, {168, "AGRefDuplicarDirecto"},
        {170, "AGRefCambioEscala"}, {172, "AGRefColor"}, {176, "AGRefDat"}, {180, "CaratulaActiva"},
        {184, "CaratulaColor"}, {188, "CaratulaDat"}, {192, "CaratulaEscala"}, {216, "MarcoEjeXMin"},
        {248, "MarcoExteriorXMin"}, {280, "IDRefActiva"}, {282, "IDRefCargada"}, {284, "IDRefDesplazada"},
        {288, "IDRefModoVis"}, {292, "IDRefArchivo"}, {296, "IDRefDX"}, {304, "IDRefDY"},
        {312, "IDRefXMin"}, {336, "IDRefYMax"}, {344, "SupVisibles"}, {346, "SupOpcion"},
        {348, "SoloSuperficies"}, {350, "SupNivel"}, {352, "SupGrosor"}, {356, "ColorElastica"},
        {360, "AnguloCalculado"}, {364, "ModoOrto"}, {366, "Reservado"}, {388, "TextoReservado1"},
        {412, "TextoReservado7"}, {416, "PuntosRefVisibles"}, {420, "PuntosRef(0)"},
        {708, "PuntosRef(12)"}, {732, "CarpetaIDRef"},
    };
    // Streaming the offset makes a failing entry report which position it was.
    for (const auto& c : casos) EXPECT_EQ(CampoEnPosicion(c.posicion), c.nombre) << "posición " << c.posicion;
    // The last field, CarpetaIDRef, starts at 732, so 4 more bytes give the total of 736.
    EXPECT_EQ(TamañoEstadoVentana(), 736);
    EXPECT_EQ(CampoEnPosicion(10), "");  // padding after a 16-bit field
}

// A default-built state is checked first, then a filled one is copied.
TEST(EstadoVentana, NuevoTodoACeroYCopiaCompartiendoDocumentos) {
    const EstadoVentana nuevo;
    EXPECT_EQ(nuevo.TipoActual, 0);
    EXPECT_FALSE(nuevo.CuadriculaVisible);
    EXPECT_EQ(nuevo.AGRefDat, nullptr);
    EXPECT_EQ(nuevo.PuntosRef[11].X, 0);

    EstadoVentana a;
    a.CodigoSprUnica = "633";
    a.TextoReservado[6] = "guardado";
    a.Reservado[19] = 7;
    a.PuntosRef[12] = {1, 2, 3};
    a.AGRefDat = std::make_shared<clDat>();
    // The copy is taken after every kind of member is set: string, string array, number array,
    // point array and shared pointer.
    EstadoVentana b = a;
    EXPECT_EQ(a, b);
    b.CodigoSprUnica = "CV";  // strings are copied, not shared
    EXPECT_EQ(a.CodigoSprUnica, "633");
    EXPECT_EQ(b.AGRefDat.get(), a.AGRefDat.get());  // references are shared
    // A count of 2 means a and b both hold the same clDat, with no third copy made.
    EXPECT_EQ(a.AGRefDat.use_count(), 2);
}
