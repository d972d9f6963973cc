/*
 * These tests drive each numeric drawing option through two pure functions. RespondeOpcion takes
 * the typed answer and the current value and decides between a new value, a beep and no change.
 * For a new value it also gives the confirmation text and, for the intersection decimals, a
 * warning. PreguntaDe builds the title, the text with the current value and the default answer
 * that the question starts from. Both are checked by tables, with no window involved.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "mainwin/ModosDibujo.h"

namespace {
using O = OpcionNumerica;
using D = Desenlace;
// An empty optional stands for a cancelled question. Every option in the table beeps on it.
const std::optional<std::string> Cancelar;
}  // namespace

TEST(ModosDibujo, RespuestaDeCadaOpcion) {
    struct Caso {
        O opcion;
        // The current value is what the answer is compared with before any raising. It is the
        // exact value, not its four-decimal display: current 1.23456 against "1.2346" is a new
        // value, while current 12.5 against "12.5000" is no change.
        double actual;
        // Both a comma and a point are read as the decimal mark. The rows show that a text which
        // reads as no number gives different results by option. For a distance it counts as 0 and
        // is raised to 0.001 ("x", "2,5,1"). For the number of parallels it counts as 0 and beeps.
        // For the height it beeps.
        std::optional<std::string> respuesta;
        D desenlace;
        // The value is checked only for the Nuevo outcome. Whole-number options halve to the even
        // neighbour: 2.5 gives 2 and 2,6 gives 3.
        double valor;
        const char* confirmacion;
        const char* advertencia;
    } casos[] = {
        // Number of parallels: whole numbers, halves to the even neighbour.
        {O::NumParalelas, 3, "2.5", D::Nuevo, 2, "Nuevo número de paralelas: 2", ""},
        {O::NumParalelas, 2, "3,5", D::Pitido, 0, "", ""},  // 4: out of range
        {O::NumParalelas, 3, "4", D::Pitido, 0, "", ""},
        {O::NumParalelas, 2, "abc", D::Pitido, 0, "", ""},  // no number reads 0
        {O::NumParalelas, 2, " 2", D::SinCambio, 0, "", ""},  // the default answer
        {O::NumParalelas, 2, "  3 ", D::Nuevo, 3, "Nuevo número de paralelas: 3", ""},
        {O::NumParalelas, 2, "", D::Pitido, 0, "", ""},
        {O::NumParalelas, 2, "   ", D::Pitido, 0, "", ""},
        {O::NumParalelas, 2, Cancelar, D::Pitido, 0, "", ""},
        {O::NumParalelas, 2, "1e999", D::Pitido, 0, "", ""},
        {O::NumParalelas, 2, "4294967298", D::Pitido, 0, "", ""},  // beyond 32 bits
        {O::NumParalelas, 2, "nan", D::Pitido, 0, "", ""},
        // Distance between parallels: 0 to 1e10, raised to at least 0.001.
        {O::DistanciaParalelas, 1, "0,0002", D::Nuevo, 0.001, "Nueva distancia entre paralelas: 0.0010", ""},
        {O::DistanciaParalelas, 1, "-1", D::Pitido, 0, "", ""},
        {O::DistanciaParalelas, 1, "x", D::Nuevo, 0.001, "Nueva distancia entre paralelas: 0.0010", ""},
        {O::DistanciaParalelas, 1, "2,5,1", D::Nuevo, 0.001, "Nueva distancia entre paralelas: 0.0010", ""},
        {O::DistanciaParalelas, 1, "-0", D::Nuevo, 0.001, "Nueva distancia entre paralelas: 0.0010", ""},
        {O::DistanciaParalelas, 1, "1.0000", D::SinCambio, 0, "", ""},
        // Equality is tested before raising: 0 while 0.001 is current.
        {O::DistanciaParalelas, 0.001, "0", D::Nuevo, 0.001, "Nueva distancia entre paralelas: 0.0010", ""},
        // The default answer of a distance with more than four decimals.
        {O::DistanciaParalelas, 1.23456, "1.2346", D::Nuevo, 1.2346, "Nueva distancia entre paralelas: 1.2346", ""},
        {O::DistanciaParalelas, 1, "1e10", D::Nuevo, 1e10, "Nueva distancia entre paralelas: 10000000000.0000", ""},
        {O::DistanciaParalelas, 1, "1.1e10", D::Pitido, 0, "", ""},
        {O::DistanciaParalelas, 1, "1e999", D::Pitido, 0, "", ""},
        {O::DistanciaParalelas, 1, std::string(10000, '9'), D::Pitido, 0, "", ""},
        // Interpolation degree.
        {O::GradoInterpolacion, 3, "0", D::Pitido, 0, "", ""},
        {O::GradoInterpolacion, 3, "8", D::Pitido, 0, "", ""},
        {O::GradoInterpolacion, 3, "7", D::Nuevo, 7, "Nuevo grado de interpolación de puntos: 7", ""},
        // Snap distance and intersection proximity: 0 to 10 000 000.
        {O::DistanciaProximo, 2.5, "0,0004", D::Nuevo, 0.001, "Nueva distancia del modo próximo: 0.0010", ""},
        {O::DistanciaProximo, 2.5, "-1", D::Pitido, 0, "", ""},
        {O::DistanciaProximo, 2.5, "2.5000", D::SinCambio, 0, "", ""},
        {O::DistanciaProximo, 2.5, "10000001", D::Pitido, 0, "", ""},
        {O::DistanciaInterseccion, 1, "3,5", D::Nuevo, 3.5,
         "Nueva distancia de proximidad en la intersección de líneas: 3.5000 cms.", ""},
        // Decimals of the line intersection: any value but 2 warns.
        {O::DecimalesInterseccion, 2, "2,6", D::Nuevo, 3, "Nuevo n. de decimales en la intersección de líneas: 3",
         "El valor 3 decimales dará problemas en\r\ncálculo de superficies y en formato FICC."},
        {O::DecimalesInterseccion, 2, "2,5", D::SinCambio, 0, "", ""},
        {O::DecimalesInterseccion, 3, "2,5", D::Nuevo, 2, "Nuevo n. de decimales en la intersección de líneas: 2", ""},
        {O::DecimalesInterseccion, 2, "1", D::Nuevo, 1, "Nuevo n. de decimales en la intersección de líneas: 1",
         "El valor 1 decimales dará problemas en\r\ncálculo de superficies y en formato FICC."},
        {O::DecimalesInterseccion, 2, "4", D::Pitido, 0, "", ""},
        {O::DecimalesInterseccion, 2, "1e999", D::Pitido, 0, "", ""},
        // Height: a text that is no number beeps; no confirmation.
        {O::Cota, 0, "10000000", D::Nuevo, 10000000, "", ""},
        {O::Cota, 0, "10000000.01", D::Pitido, 0, "", ""},
        {O::Cota, 0, "-10000001", D::Pitido, 0, "", ""},
        {O::Cota, 0, "1,5", D::Nuevo, 1.5, "", ""},
        {O::Cota, 3, "-7", D::Nuevo, -7, "", ""},
        {O::Cota, 0, "-10000000", D::Nuevo, -10000000, "", ""},
        {O::Cota, 0, "abc", D::Pitido, 0, "", ""},
        {O::Cota, 0, "2,5,1", D::Pitido, 0, "", ""},
        {O::Cota, 0, "-0", D::SinCambio, 0, "", ""},
        {O::Cota, 12.5, "12.5000", D::SinCambio, 0, "", ""},
        {O::Cota, 12.34567, "12.3457", D::Nuevo, 12.3457, "", ""},
        {O::Cota, 0, "1e999", D::Pitido, 0, "", ""},
        {O::Cota, 0, Cancelar, D::Pitido, 0, "", ""},
    };
    for (const Caso& c : casos) {
        // One answer is 10000 nines, so failure messages show at most its first 20 characters. A
        // cancelled answer shows as "(cancelar)".
        const std::string nombre = c.respuesta ? c.respuesta->substr(0, 20) : "(cancelar)";
        const RespuestaOpcion r = RespondeOpcion(c.opcion, c.actual, c.respuesta);
        EXPECT_EQ(r.Resultado, c.desenlace) << static_cast<int>(c.opcion) << " " << nombre;
        // Beeps and no-change outcomes carry no value, confirmation or warning, so only Nuevo rows
        // check them.
        if (c.desenlace != D::Nuevo) continue;
        EXPECT_DOUBLE_EQ(r.Valor, c.valor) << nombre;
        EXPECT_EQ(r.Confirmacion, c.confirmacion) << nombre;
        EXPECT_EQ(r.Advertencia, c.advertencia) << nombre;
    }
}

// Whole-number options format the current value to width two (" 3"). Distances and the height use
// four decimals ("1.5000", "-3.2500"). For a whole or four-decimal current value, accepting the
// default answer gives SinCambio in RespondeOpcion.
TEST(ModosDibujo, PreguntasConElValorActual) {
    struct Caso {
        O opcion;
        double actual;
        const char* titulo;
        const char* texto;
        const char* defecto;
    } casos[] = {
        {O::NumParalelas, 3, "Número de paralelas", "Número de paralelas actual:  3\r\nIntroduzca el nuevo valor. (2 ó 3).",
         " 3"},
        {O::DistanciaParalelas, 1.5, "Distancia entre paralelas",
         "Distancia entre paralelas actual: 1.5000\r\nIntroduzca el nuevo valor.", "1.5000"},
        {O::GradoInterpolacion, 3, "Grado de interpolación de puntos",
         "Grado de interpolación de puntos actual:  3\r\nIntroduzca el nuevo valor. (1 a 7).", " 3"},
        {O::DistanciaProximo, 2.5, "Distancia modo próximo",
         "Distancia de actuación en el modo próximo: 2.5000\r\nIntroduzca el nuevo valor.", "2.5000"},
        {O::DistanciaInterseccion, 1, "Proximidad en intersección de líneas",
         "Distancia de proximidad en la intersección de\r\nlíneas: 1.0000 cms.\r\n"
         "Introduzca el nuevo valor en centímetros.",
         "1.0000"},
        {O::DecimalesInterseccion, 2, "Decimales en intersección de líneas",
         "Decimales en la intersección de líneas:  2\r\nIntroduzca el nuevo valor (1 a 3).\r\n\r\n"
         "NOTA: Cualquier valor diferente de 2 dará problemas en\r\n      cálculo de superficies y en formato FICC.",
         " 2"},
        {O::Cota, -3.25, "Cota (z)", "Cota (z) actual: -3.2500\r\nIntroduzca el nuevo valor.", "-3.2500"},
    };
    for (const Caso& c : casos) {
        const PreguntaOpcion p = PreguntaDe(c.opcion, c.actual);
        EXPECT_EQ(p.Titulo, c.titulo);
        EXPECT_EQ(p.Texto, c.texto);
        EXPECT_EQ(p.Defecto, c.defecto);
    }
}
