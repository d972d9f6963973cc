/*
 * Checks the small validations behind the graphic dialogs. CompruebaSeparacion parses a grid gap
 * and grades it against the size of the view; CompruebaEscala parses a scale for a new file;
 * EstiloNuevoArchivo picks the style of a new file from the list's style and the classic flag;
 * MarcoRectangulo builds the frame record of a rectangle. All parsers accept a comma as decimal
 * separator.
 */
#include "graphic/DialogosGraficos.h"

#include <gtest/gtest.h>

using namespace defDialogosGraficos;

TEST(DialogosGraficos, SeparacionDeCuadricula) {
    struct Caso {
        std::string texto;
        double ancho;  // of the view, square
        Separacion resultado;
    };
    // The grade follows the gap per unit of view width: one gap per 600 or 649 units passes, one
    // per 800 or 2000 is DemasiadoBaja, one per about 2002 is MuyBaja. Values outside 0.001 to
    // 100000000, non-numbers, empty text and overflow are NoValida.
    const Caso casos[] = {
        {"0.5", 300, Separacion::Aceptada},       {"0.5", 400, Separacion::DemasiadoBaja},
        {"0.5", 1001, Separacion::MuyBaja},       {"5", 10000, Separacion::DemasiadoBaja},
        {"4.99", 10000, Separacion::MuyBaja},     {"15.4", 10000, Separacion::Aceptada},
        {"0.0009", 1, Separacion::NoValida},      {"0.001", 0, Separacion::Aceptada},
        {"100000000", 0, Separacion::Aceptada},   {"100000000.1", 0, Separacion::NoValida},
        {"abc", 0, Separacion::NoValida},         {"", 0, Separacion::NoValida},
        {"1e999", 0, Separacion::NoValida},       {"2,5", 10, Separacion::Aceptada},
    };
    for (const auto& c : casos) {
        // The output starts at -1 so an untouched value would be visible.
        double v = -1;
        // The view is square, so the same width is given for both sides.
        EXPECT_EQ(CompruebaSeparacion(c.texto, 0, 0, c.ancho, c.ancho, v), c.resultado) << c.texto << " " << c.ancho;
    }
    EXPECT_EQ(MensajeSeparacionNoValida("proximidad", "x"), "Valor de separación en proximidad (x) no válido. Repita.");
    // The low value is printed with four decimals.
    EXPECT_EQ(MensajeSeparacionMuyBaja(4.99), "El valor de separación 4.9900 es muy bajo para el zoom actual. Repita.");
}

TEST(DialogosGraficos, EscalaYEstiloDeUnArchivoNuevo) {
    struct Caso {
        std::string texto;
        bool valida;
    };
    // Scales from 0.1 to 100000000 inclusive pass; one step outside either end fails.
    for (const auto& c : {Caso{"0.1", true}, Caso{"100000000", true}, Caso{"0.09", false},
                          Caso{"100000001", false}, Caso{"abc", false}, Caso{"", false}, Caso{"2500,5", true}}) {
        double v = 0;
        EXPECT_EQ(CompruebaEscala(c.texto, v), c.valida) << c.texto;
    }
    struct Estilo {
        std::int16_t lista;
        bool clasicos;
        std::int16_t estilo;
    };
    // Lists 11, 22 and 33 keep their style; list 44 becomes 11 with classic styles and stays 44
    // without; list 0 gives 11 or 44 likewise.
    for (const auto& c : {Estilo{11, false, 11}, Estilo{22, true, 22}, Estilo{33, true, 33}, Estilo{44, true, 11},
                          Estilo{44, false, 44}, Estilo{0, true, 11}, Estilo{0, false, 44}})
        EXPECT_EQ(EstiloNuevoArchivo(c.lista, c.clasicos), c.estilo) << c.lista;
    // The name is padded to 16 characters; the north-west corner takes the fourth argument as Y
    // and the south-east one the second.
    const RegOrtofoto r = MarcoRectangulo(1, 2, 3, 4);
    EXPECT_EQ(r.Ortofoto, "Rectangulo      ");
    EXPECT_EQ(r.XNO, 1);
    EXPECT_EQ(r.YNO, 4);
    EXPECT_EQ(r.YSE, 2);
}
