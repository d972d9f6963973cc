/*
 * Checks the pure helpers behind the image reference options: the display mode falls back to a
 * default code, and factor text is parsed, limited to 0.1–10 and shown with two decimals. It also
 * checks which buttons are enabled for each combination of loaded image, displacement and list,
 * and the padded path label.
 */
#include "raster/OpcionesImagenRef.h"

#include <gtest/gtest.h>

#include <cmath>

namespace M = OpcionesImagenRef;

TEST(OpcionesImagenRef, ModosYFactor) {
    EXPECT_EQ(M::ModoVis(0x8800C6), 0x8800C6);
    EXPECT_EQ(M::ModoVis(0xBB0226), 0xBB0226);
    // Only the two codes above are kept; zero, negative and any other value give the default
    // 0xCC0020.
    for (std::int32_t m : {0, -1, 0xCC0020, 0x123456}) EXPECT_EQ(M::ModoVis(m), 0xCC0020) << m;

    struct Caso {
        const char* texto;
        const char* caja;
    } casos[] = {{"10", "10.00"},  {"10,5", "0.00"}, {"0,05", "0.00"}, {"-2", "0.00"},  {"texto", "0.00"},
                 {"0,1", "0.10"},  {"0.1", "0.10"},  {"2.346", "2.35"}, {"1e999", "0.00"}, {"nan", "0.00"},
                 {"", "0.00"},     {" 3 ", "3.00"}};
    // Round trip: a comma works as the decimal point and spaces are trimmed, so "0,1" becomes
    // "0.10" and "2.346" rounds to "2.35"; anything outside 0.1–10, unparsable or empty shows
    // "0.00".
    for (const Caso& c : casos) EXPECT_EQ(M::TextoFactor(M::FactorDeTexto(c.texto)), c.caja) << c.texto;
    EXPECT_EQ(M::TextoFactor(12), "0.00");
    EXPECT_EQ(M::Factor(NAN), 0);
    EXPECT_EQ(M::Factor(INFINITY), 0);
}

TEST(OpcionesImagenRef, BotonesSegunImagenDesplazamientoYLista) {
    struct Caso {
        bool imagen, desplazada, lista;
        bool quitar, quitarDesp, zoom, funciones;
    } casos[] = {
        {false, false, false, false, false, false, false},
        {false, true, false, false, false, false, false},
        {true, false, false, true, false, false, true},
        {true, true, false, true, true, false, true},
        {false, false, true, false, false, true, true},
    };
    // In these cases Aceptar, Desp and Def follow the image alone. QuitarDesp and CrearGEO need
    // both an image and a displacement, Zoom, Lista and LirDef follow the list, and Funciones
    // needs either.
    for (const Caso& c : casos) {
        const M::BotonesIDRef b = M::Botones(c.imagen, c.desplazada, c.lista);
        EXPECT_EQ(b.Quitar, c.quitar);
        EXPECT_EQ(b.Aceptar, c.imagen);
        EXPECT_EQ(b.Desp, c.imagen);
        EXPECT_EQ(b.Def, c.imagen);
        EXPECT_EQ(b.QuitarDesp, c.quitarDesp);
        EXPECT_EQ(b.CrearGEO, c.quitarDesp);
        EXPECT_EQ(b.Zoom, c.zoom);
        EXPECT_EQ(b.Lista, c.zoom);
        EXPECT_EQ(b.LirDef, c.zoom);
        EXPECT_EQ(b.Funciones, c.funciones);
    }
    EXPECT_EQ(M::EtiquetaRuta("/a/b.jpg", 60), "   /a/b.jpg");
}
