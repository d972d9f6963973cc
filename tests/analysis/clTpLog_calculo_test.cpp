/*
 * Tests the line calculation of clTpLog end to end. Each test builds the engine around a Grabador
 * listener, calls Inicializar with proximity, minimum vector and decimals, adds lines, then runs
 * Calcular. The test then compares what the listener caught: each output arc as one text line, the
 * report messages and the progress bar events. The cases cover crossings, snapping within the
 * proximity, removal of duplicates of the same code, merging into rings, heights, a repetition
 * limit that stops the run, the report with a fixed clock, empty input, a failing step and extreme
 * input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "analysis/clTpLog.h"
#include "tests/analysis/LineasPrueba.h"

using namespace lineas_prueba;

namespace {

// The listener lives here rather than in Corre, so the arcs and messages are still there after the
// engine is gone. ok holds Calcular's result.
struct Resultado {
    Grabador oyente;
    bool ok = false;
};

// Proximity 1.1 cm and minimum vector 2.2 cm unless told, 3 decimals.
void Corre(Resultado& r, const std::vector<LineaTp>& lineas, double proximidad = 1.1, double vector = 2.2) {
    clTpLog t(&r.oyente);
    // The 3 is the number of decimals, and the first text is the report heading (see "Cabecera" in
    // InformeCompleto). Here both texts are left empty.
    t.Inicializar(proximidad, vector, 3, 0, "", "");
    for (const auto& l : lineas) t.AnadirLinea(l);
    r.ok = t.Calcular();
}

// A type 202 line whose height is taken from Z0 alone. The points are given with z 0, yet the
// expected arcs carry 100 on every point.
LineaTp Curva(const std::string& codigo, double z, std::vector<PuntoXYZ> p, std::int32_t id = 0) {
    LineaTp l = Linea(202, codigo, std::move(p), {}, 0, id);
    l.Z0 = z;
    return l;
}

}  // namespace

// Crossings, snaps, duplicates, rings and heights: the arcs that come out, in order.
TEST(clTpLog, CasosDeCalculo) {
    struct Caso {
        const char* nombre;
        std::vector<LineaTp> lineas;
        // Each arc reads as its code, its type, a number, then every point as (x,y,z) with six
        // decimals.
        std::vector<std::string> arcos;
    };
    const std::vector<Caso> casos = {
        {"cruce en X de dos códigos: cuatro arcos",
         {Linea(201, "A", {{0, 0, 0}, {10, 10, 0}}), Linea(201, "B", {{0, 10, 0}, {10, 0, 0}})},
         {"A 201 0 (0.000000,0.000000,0.000000) (5.000000,5.000000,0.000000)", "A 201 0 (5.000000,5.000000,0.000000) (10.000000,10.000000,0.000000)", "B 201 0 (0.000000,10.000000,0.000000) (5.000000,5.000000,0.000000)", "B 201 0 (5.000000,5.000000,0.000000) (10.000000,0.000000,0.000000)"}},
        {"extremo a 5 mm del interior de otra línea: tres arcos",
         {Linea(201, "A", {{0, 0, 0}, {10, 0, 0}}), Linea(201, "B", {{5, 0.005, 0}, {5, 8, 0}})},
         {"A 201 0 (0.000000,0.000000,0.000000) (5.000000,0.000000,0.000000)", "A 201 0 (5.000000,0.000000,0.000000) (10.000000,0.000000,0.000000)", "B 201 0 (5.000000,0.000000,0.000000) (5.000000,8.000000,0.000000)"}},
        {"dos iguales opuestos con el mismo código: queda uno",
         {Linea(201, "A", {{0, 0, 0}, {10, 0, 0}}), Linea(201, "A", {{10, 0, 0}, {0, 0, 0}})},
         {"A 201 0 (0.000000,0.000000,0.000000) (10.000000,0.000000,0.000000)"}},
        {"dos iguales opuestos con otro código: quedan los dos",
         {Linea(201, "A", {{0, 0, 0}, {10, 0, 0}}), Linea(201, "B", {{10, 0, 0}, {0, 0, 0}})},
         {"A 201 0 (0.000000,0.000000,0.000000) (10.000000,0.000000,0.000000)", "B 201 0 (10.000000,0.000000,0.000000) (0.000000,0.000000,0.000000)"}},
        {"segmento corto a lo largo de uno largo",
         {Linea(201, "A", {{0, 0, 0}, {10, 0, 0}}), Linea(201, "B", {{4, 0.004, 0}, {6, -0.004, 0}})},
         {"A 201 0 (0.000000,0.000000,0.000000) (4.000000,0.000000,0.000000)", "A 201 0 (6.000000,0.000000,0.000000) (10.000000,0.000000,0.000000)", "B 201 0 (4.000000,0.000000,0.000000) (6.000000,0.000000,0.000000)"}},
        {"pico: vuelve sobre sí misma",
         {Linea(201, "A", {{0, 0, 0}, {10, 0, 0}, {5, 0, 0}})},
         {"A 201 0 (0.000000,0.000000,0.000000) (5.000000,0.000000,0.000000) (10.000000,0.000000,0.000000)"}},
        {"línea cerrada",
         {Linea(201, "A", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 0.005, 0}})},
         {"A 201 0 (0.000000,0.000000,0.000000) (10.000000,0.000000,0.000000) (10.000000,10.000000,0.000000) (0.000000,0.000000,0.000000)"}},
        {"anillo de dos líneas",
         {Linea(201, "A", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}), Linea(201, "A", {{10, 10, 0}, {0, 10, 0}, {0, 0, 0}})},
         {"A 201 0 (0.000000,0.000000,0.000000) (10.000000,0.000000,0.000000) (10.000000,10.000000,0.000000) (0.000000,10.000000,0.000000) (0.000000,0.000000,0.000000)"}},
        {"grado 3",
         {Linea(201, "A", {{0, 0, 0}, {5, 0, 0}}), Linea(201, "A", {{5, 0, 0}, {10, 0, 0}}),
          Linea(201, "A", {{5, 0, 0}, {5, 5, 0}})},
         {"A 201 0 (0.000000,0.000000,0.000000) (5.000000,0.000000,0.000000)", "A 201 0 (5.000000,0.000000,0.000000) (10.000000,0.000000,0.000000)", "A 201 0 (5.000000,0.000000,0.000000) (5.000000,5.000000,0.000000)"}},
        {"extremo con extremo",
         {Linea(201, "A", {{0, 0, 0}, {5, 0, 0}}), Linea(201, "A", {{5, 0, 0}, {10, 3, 0}})},
         {"A 201 0 (0.000000,0.000000,0.000000) (5.000000,0.000000,0.000000) (10.000000,3.000000,0.000000)"}},
        {"3D 10-20 cruzada por 2D",
         {Linea(203, "L", {{0, 0, 10}, {10, 0, 20}}), Linea(201, "B", {{5, -5, 0}, {5, 5, 0}})},
         {"L 203 0 (0.000000,0.000000,10.000000) (5.000000,0.000000,7.500000)", "L 203 0 (5.000000,0.000000,7.500000) (10.000000,0.000000,20.000000)", "B 201 0 (5.000000,-5.000000,0.000000) (5.000000,0.000000,7.500000)", "B 201 0 (5.000000,0.000000,7.500000) (5.000000,5.000000,0.000000)"}},
        {"curva a 100 cruzada por 3D",
         {Curva("CN", 100, {{1, -5, 0}, {1, 5, 0}}, 7), Linea(203, "L", {{-5, 0, 10}, {5, 0, 20}})},
         {"CN 202 0 (1.000000,-5.000000,100.000000) (1.000000,0.000000,100.000000)", "CN 202 0 (1.000000,0.000000,100.000000) (1.000000,5.000000,100.000000)", "L 203 0 (-5.000000,0.000000,10.000000) (1.000000,0.000000,100.000000)", "L 203 0 (1.000000,0.000000,100.000000) (5.000000,0.000000,20.000000)"}},
    };
    for (const auto& c : casos) {
        Resultado r;
        Corre(r, c.lineas);
        EXPECT_TRUE(r.ok) << c.nombre;
        // The arcs must match in this exact order, which follows the order the lines were added.
        EXPECT_EQ(r.oyente.elementos, c.arcos) << c.nombre;
        // The linked-arc count, read three messages from the end, must equal the number of arcs
        // emitted.
        EXPECT_EQ(r.oyente.mensajes.end()[-3], "Número de tramos después de enlaces: " + std::to_string(c.arcos.size()))
            << c.nombre;
    }
}

// A segment compared again past the limit stops the run with its line; with
// the usual limit the same crossing is computed.
TEST(clTpLog, SinConvergenciaSeDetiene) {
    // With a limit of 1, the X crossing's segment is compared again past the limit. Calcular then
    // returns false with the message naming segment 0. With MaximoRepeticiones the same crossing
    // converges and the message does not appear.
    for (const std::int32_t tope : {1, clTpLog::MaximoRepeticiones}) {
        SCOPED_TRACE(tope);
        Grabador o;
        clTpLog t(&o);
        t.Inicializar(1.1, 2.2, 3, 0, "", "");
        t.FijaMaximoRepeticiones(tope);
        t.AnadirLinea(Linea(201, "A", {{0, 0, 0}, {10, 10, 0}}));
        t.AnadirLinea(Linea(201, "B", {{0, 10, 0}, {10, 0, 0}}));
        const bool converge = tope > 1;
        EXPECT_EQ(t.Calcular(), converge);
        const bool aviso = std::find(o.mensajes.begin(), o.mensajes.end(),
                                     "ERR: Cálculos detenidos en el segmento 0: no converge.") != o.mensajes.end();
        EXPECT_EQ(aviso, !converge);
    }
}

// The whole report, line by line, with a clock that moves (duration lines)
// and one that does not ("Final: " and the time of day).
TEST(clTpLog, InformeCompleto) {
    for (const bool mueve : {true, false}) {
        RelojInstalado r;
        // A moving clock reads 3600 then 3750, giving 150 s, which is 2.50 minutes. A fixed clock
        // reads 3661 s, which prints as 01:01:01.
        r.reloj.horas = mueve ? std::vector<double>{3600.0, 3750.0} : std::vector<double>{3661.0};
        Grabador o;
        clTpLog t(&o);
        t.Inicializar(1.1, 2.2, 2, 0, "Cabecera", "");
        t.AnadirLinea(Linea(201, "A", {{0, 0, 0}, {10, 10, 0}, {20, 10, 0}}));
        t.AnadirLinea(Linea(201, "B", {{0, 10, 0}, {10, 0, 0}}));
        t.AnadirLinea(Linea(201, "B", {{10, 0, 0}, {20, 0, 0}, {20, 5, 0}, {30, 5, 0}, {30, 0, 0}}));
        t.AnadirLinea(Linea(201, "C", {{50, 50, 0}, {60, 60, 0}, {70, 50, 0}, {80, 60, 0}}));
        ASSERT_TRUE(t.Calcular());
        // The expected counts come from the input: the four lines hold 2 + 1 + 4 + 3 = 10
        // segments, which is 2.5 per line, and use three codes. The calculation leaves 12 segments
        // in 6 arcs, and linking joins these into 5. Proximity and vector print with two decimals.
        std::vector<std::string> esperado = {
            "Cabecera",
            "",
            "Proximidad:    1.10 cms.",
            "Vector mínimo: 2.20 cms.",
            "Decimales:     2",
            "",
            "Número de tramos iniciales:      4",
            "Número de segmentos iniciales:  10  (2.5 seg/tr)",
            "Número de códigos detectados:   3",
            "",
            "Número de segmentos después de cálculos: 12",
            "Número de tramos después de cálculos: 6",
            "",
            "Número de tramos después de enlaces: 5",
            "",
        };
        if (mueve) {
            esperado.push_back("Final.");
            esperado.push_back("Duración: 150.0 sgs. (2.50 mns).");
        } else {
            esperado.push_back("Final: 01:01:01");
        }
        EXPECT_EQ(o.mensajes, esperado);
        EXPECT_EQ(t.NumTramosEnlazados(), 5);
    }
}

// Nothing to calculate: the report of an empty run, no arc.
TEST(clTpLog, SinTramos) {
    Resultado r;
    Corre(r, {});
    EXPECT_FALSE(r.ok);
    // The first six messages are the heading block: the heading, a blank, proximity, vector,
    // decimals, a blank. With no arcs the segment line is not printed, and the run ends with "ERR:
    // No hay tramos".
    EXPECT_EQ(std::vector<std::string>(r.oyente.mensajes.begin() + 6, r.oyente.mensajes.end()),
              (std::vector<std::string>{"Número de tramos iniciales:      0", "Número de códigos detectados:   0", "",
                                        "ERR: No hay tramos"}));
    EXPECT_TRUE(r.oyente.elementos.empty());
}

// A failure inside a step (here an arc whose code no element can carry) is
// reported with its text and the run is no result.
TEST(clTpLog, FalloDentroDeUnPasoNoEsResultado) {
    Resultado r;
    Corre(r, {Linea(201, "CODIGO_DEMASIADO_LARGO", {{0, 0, 0}, {1, 0, 0}})});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.oyente.mensajes.back(), "ERR: Código no válido (clDG)");
    // The failure still closes the progress bar, so its last event is "final".
    EXPECT_EQ(r.oyente.barras.back(), "final");
}

// Input that strains the calculation: each case ends with its arcs.
TEST(clTpLog, EntradaExtrema) {
    // Heights at the float limit, positive on one end and negative on the other, on a line crossed
    // by a line that stays at the top.
    const float tope = std::numeric_limits<float>::max();
    std::vector<LineaTp> mil;
    for (int i = 0; i < 1000; ++i) mil.push_back(Linea(201, "A", {{0, 0, 0}, {10, 5, 0}, {20, 0, 0}}));
    std::vector<LineaTp> solapes;
    // The 30 pieces from [0, 2.5] to [29, 31.5] each overlap the next. Having the same code, they
    // must come out as one arc.
    for (int i = 0; i < 30; ++i) solapes.push_back(Linea(201, "A", {{i * 1.0, 0, 0}, {i + 2.5, 0, 0}}));
    struct Caso {
        const char* nombre;
        std::vector<LineaTp> lineas;
        std::size_t arcos;
    };
    const std::vector<Caso> casos = {
        {"segmentos de longitud cero", {Linea(201, "A", {{1, 1, 0}, {1, 1, 0}}), Linea(201, "A", {{0, 0, 0}, {0, 0, 0}, {3, 0, 0}})}, 1},
        {"mil líneas idénticas", mil, 1},
        {"cadena de solapes colineales", solapes, 1},
        {"coordenadas cerca de 10^7",
         {Linea(201, "A", {{1e7, 1e7, 0}, {1e7 + 10, 1e7 + 10, 0}}), Linea(201, "B", {{1e7, 1e7 + 10, 0}, {1e7 + 10, 1e7, 0}})},
         4},
        {"alturas en el límite de Single",
         {Linea(203, "A", {{0, 0, tope}, {10, 0, -tope}}), Linea(203, "B", {{5, -5, tope}, {5, 5, tope}})},
         4},
    };
    for (const auto& c : casos) {
        Resultado r;
        Corre(r, c.lineas);
        EXPECT_TRUE(r.ok) << c.nombre;
        EXPECT_EQ(r.oyente.elementos.size(), c.arcos) << c.nombre;
    }
}
