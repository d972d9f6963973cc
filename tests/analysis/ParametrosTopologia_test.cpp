/*
 * Checks the topology parameter helpers case by case. For each selection option it checks the
 * shown text, the mode bitmask, whether contour curves are included and whether selections can be
 * edited. It also checks how the option is chosen again from an editor display mode, the default
 * decimals, and how the proximity and minimum-vector boxes are validated. That validation may
 * rewrite the text of both boxes.
 */
#include "analysis/ParametrosTopologia.h"

#include <gtest/gtest.h>

TEST(ParametrosTopologia, Selecciones) {
    struct Caso {
        SeleccionTopologia s;
        const char* texto;
        std::int16_t modo;
        bool curvas, edita;
    };
    const Caso casos[] = {
        {SeleccionTopologia::Todos, "Todos los códigos 2D y 3D", 0, false, false},
        {SeleccionTopologia::ConCurvas, "Todos los cód. 2D, 3D y C.Nivel", 0, true, false},
        {SeleccionTopologia::Sel1, "Selección 1", 256, true, true},
        {SeleccionTopologia::Sel3, "Selección 3", 1024, true, true},
        {SeleccionTopologia::Sel4, "Selección 4", 2048, true, true},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(TextoSeleccion(c.s), c.texto);
        EXPECT_EQ(ModoSeleccion(c.s), c.modo) << c.texto;
        EXPECT_EQ(IncluyeCurvas(c.s), c.curvas) << c.texto;
        EXPECT_EQ(EditaSelecciones(c.s), c.edita) << c.texto;
    }
    // The option re-chosen from the editor's display mode.
    EXPECT_EQ(SeleccionDeModo(0x2000 | 0x100), SeleccionTopologia::Todos);
    EXPECT_EQ(SeleccionDeModo(0x100), SeleccionTopologia::Sel1);
    // 0x600 holds Sel3's 0x400 together with 0x200, and the expected option is Sel2.
    EXPECT_EQ(SeleccionDeModo(0x600), SeleccionTopologia::Sel2);
    EXPECT_EQ(SeleccionDeModo(0x800), SeleccionTopologia::Sel4);
    EXPECT_EQ(SeleccionDeModo(0x1000), SeleccionTopologia::Todos);  // "Activos en Pantalla"
    EXPECT_EQ(SeleccionDeModo(0), SeleccionTopologia::Todos);
    // The default decimals drop from 3 to 2 between 199 and 200.
    EXPECT_EQ(DecimalesPorDefecto(199), 3);
    EXPECT_EQ(DecimalesPorDefecto(200), 2);
}

TEST(ParametrosTopologia, CasillasDeProximidadYVector) {
    struct Caso {
        const char* nombre;
        bool esVector;
        std::string prox, vector;
        std::string mensaje, proxDespues, vectorDespues;
    };
    // When a value is accepted, it is rewritten with two decimals, and a comma is read as a
    // decimal point. A vector below proximity + 1 is raised to that value (proximity 10 turns
    // vector 5 into 11.00), while a vector already large enough keeps its text. A rejected value
    // leaves both boxes unchanged.
    const Caso casos[] = {
        {"proximidad 0 vale y sube el vector a 2", false, "0", "1", "", "0.00", "2.00"},
        {"coma decimal", false, "1,5", "4", "", "1.50", "4"},
        {"punto decimal", false, "1.5", "2", "", "1.50", "2.50"},
        {"proximidad 10 con vector 5: vector 11 sin mensaje", false, "10", "5", "", "10.00", "11.00"},
        {"proximidad 501", false, "501", "5", "Valor de Proximidad (501) no válido (0-500). Repita.", "501", "5"},
        {"proximidad que no es número", false, "abc", "5", "Valor de Proximidad (abc) no válido (0-500). Repita.", "abc",
         "5"},
        {"vector 5 con proximidad 10", true, "10.00", "5",
         "El Valor del Vector Mínimo tiene que ser igual o mayor que el de Proximidad + 1. Repita.", "10.00", "11.00"},
        {"vector 1", true, "0", "1", "Valor del Vector Mínimo (1) no válido (2-500). Repita.", "0", "1"},
        {"vector válido", true, "1", "3,25", "", "1", "3.25"},
        {"vector igual a proximidad + 1", true, "1.5", "2.5", "", "1.5", "2.50"},
    };
    for (const Caso& c : casos) {
        std::string p = c.prox, v = c.vector;
        // Each check takes the box being validated as its first argument, and either box's text
        // may change.
        const std::string m = c.esVector ? CompruebaVector(v, p) : CompruebaProximidad(p, v);
        EXPECT_EQ(m, c.mensaje) << c.nombre;
        EXPECT_EQ(p, c.proxDespues) << c.nombre;
        EXPECT_EQ(v, c.vectorDespues) << c.nombre;
    }
}
