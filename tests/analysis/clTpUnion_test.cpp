/*
 * Exercises clTpUnion, which either only links lines or unifies coincident segments before linking
 * them. A Grabador listener records its report lines, emitted elements and progress bars. Corre is
 * the common path: a fresh engine, Inicializar with the decimals, the link-only flag, an empty
 * header and an optional report path, then AnadirLinea for each line and Calcular. The tests check
 * the exact report and its file, worked cases, excess coincidences, input refusal, failure, empty
 * runs, and agreement with TpUnionLiteral and a committed linemerge table.
 */
#include "analysis/clTpUnion.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <random>
#include <sstream>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "platform/Archivos.h"
#include "tests/analysis/LineasPrueba.h"
#include "tests/analysis/TpUnionLiteral.h"

using namespace lineas_prueba;

namespace {

using Puntos = std::vector<PuntoXYZ>;

// One engine run: what the listener recorded and what Calcular returned, false until Corre sets
// it.
struct Corrida {
    Grabador oyente;
    bool resultado = false;
};

// Runs the engine on the lines (2 decimals unless told) and records it all.
void Corre(Corrida& c, const std::vector<LineaTp>& lineas, bool soloEnlazar, std::int16_t decimales = 2,
           const std::string& archivo = "") {
    // The engine is local, so each call starts from nothing; only the listener outlives it.
    clTpUnion u(&c.oyente);
    u.Inicializar(decimales, 0, soloEnlazar, "", archivo);
    for (const auto& l : lineas) u.AnadirLinea(l);
    c.resultado = u.Calcular();
}

// The report lines after the header, without the clock lines at the end.
std::vector<std::string> Cuerpo(const std::vector<std::string>& m) {
    // With an empty header, the first four messages come before the first count, as SinLineas
    // expects; this needs at least four messages.
    std::vector<std::string> v(m.begin() + 4, m.end());
    // Only a closing line in the time-of-day form is dropped; a Duración line stays.
    if (!v.empty() && v.back().rfind("Final: ", 0) == 0) v.pop_back();
    return v;
}

}  // namespace

// The whole report of a unification, line by line, in the report file (code
// page 1252, CR LF) and through Mensaje, with a clock that moves 90 seconds.
TEST(clTpUnion, InformeCompletoEnArchivoYMensajes) {
    RelojInstalado r;
    // The two readings, in seconds of the day, are 90 apart, and 90 / 60 gives the 1.50 minutes in
    // the Duración line.
    r.reloj.horas = {36000.0, 36090.0};
    CarpetaPrueba carpeta;
    const std::string ruta = carpeta / "informe.txt";
    Grabador oyente;
    clTpUnion u(&oyente);
    u.Inicializar(2, 40, false, "Origen: prueba.slv", ruta);
    EXPECT_TRUE(u.AnadirLinea(Linea(201, "A", {{0, 0, 0}, {10, 0, 0}})));
    EXPECT_TRUE(u.AnadirLinea(Linea(201, "B", {{0, 0, 0}, {10, 0, 0}})));
    ASSERT_TRUE(u.Calcular());
    // Segments per tramo is 2 / 2 = 1.0, and the two identical lines give one unified and one
    // definitive segment, linked into one tramo.
    const std::vector<std::string> esperado = {
        "UNIFICAR LINEAS COINCIDENTES",
        "",
        "Origen: prueba.slv",
        "",
        "Decimales:     2",
        "",
        "Número de tramos iniciales:     2",
        "Número de segmentos iniciales:  2  (1.0 seg/tr)",
        "Número de códigos detectados:   2",
        "",
        "Número de segmentos unificados:   1",
        "Número de segmentos definitivos:  1",
        "Número de tramos después de enlaces: 1",
        "",
        "Final.",
        "Duración: 90.0 sgs. (1.50 mns).",
    };
    EXPECT_EQ(oyente.mensajes, esperado);
    std::string texto;
    ASSERT_TRUE(LeeArchivoTexto(ruta, texto, Archivos::SinLimite));
    std::string todo;
    // The file gets the same lines converted to the ANSI code page, each ended by CR LF.
    for (const auto& l : esperado) todo += Utf8AAnsi(l) + "\r\n";
    EXPECT_EQ(texto, todo);
    ASSERT_EQ(oyente.elementos.size(), 1u);
    // A sorts before B, so A is the output code and B becomes its coincidence with entity 0.
    EXPECT_EQ(oyente.elementos[0], "A 201 0 [0 B] (0.000000,0.000000,0.000000) (10.000000,0.000000,0.000000)");
    // Each step opens a progress bar with its title and segment count, 2, and closes it.
    EXPECT_EQ(oyente.barras, (std::vector<std::string>{"inicio Unificar segmentos... 2", "final",
                                                        "inicio Enlazar segmentos... 2", "final"}));
}

// A run shorter than the clock's step ends with the time of day; a report
// path that cannot be written leaves the report to Mensaje alone.
TEST(clTpUnion, SinDuracionYSinArchivo) {
    RelojInstalado r;
    // A single reading, 45296 = 12 * 3600 + 34 * 60 + 56 seconds, prints as 12:34:56, since no
    // duration can be taken.
    r.reloj.horas = {45296.0};
    CarpetaPrueba carpeta;
    // A regular file named archivo means archivo/informe.txt cannot be created, because its parent
    // is not a folder.
    ASSERT_TRUE(EscribeArchivoSeguro(carpeta / "archivo", std::string_view("x")));
    Corrida c;
    Corre(c, {Linea(201, "A", {{0, 0, 0}, {1, 0, 0}})}, true, 2, carpeta / "archivo/informe.txt");
    ASSERT_TRUE(c.resultado);
    EXPECT_EQ(c.oyente.mensajes.back(), "Final: 12:34:56");
    EXPECT_EQ(c.oyente.mensajes.front(), "ENLAZAR LINEAS");
    std::string texto;
    // The report path that cannot be written leaves the existing file unchanged.
    EXPECT_TRUE(LeeArchivoTexto(carpeta / "archivo", texto, Archivos::SinLimite));
    EXPECT_EQ(texto, "x");
}

// Union and linking cases, each as the lines that come out and the report body.
TEST(clTpUnion, CasosDeUnionYEnlace) {
    struct Caso {
        const char* nombre;
        std::vector<LineaTp> lineas;
        bool soloEnlazar;
        std::int16_t decimales;
        std::vector<std::string> elementos;
        std::vector<std::string> informeContiene;
    };
    const Puntos ab{{0, 0, 0}, {10, 0, 0}};
    std::vector<CoincidenciaLinea> nueve;
    // nueve carries entities 1 to 9 and cinco five coincidences, all with entity 0, to overflow
    // the coincidence slots in two ways.
    for (int i = 1; i <= 9; ++i) nueve.push_back({i, "C" + std::to_string(i)});
    std::vector<CoincidenciaLinea> cinco;
    for (int i = 1; i <= 5; ++i) cinco.push_back({0, "E" + std::to_string(i)});
    const std::vector<Caso> casos = {
        {"dos iguales, solo enlazar: códigos distintos, dos líneas",
         {Linea(201, "A", ab), Linea(201, "B", ab)},
         true,
         2,
         {"A 201 0 (0.000000,0.000000,0.000000) (10.000000,0.000000,0.000000)",
          "B 201 0 (0.000000,0.000000,0.000000) (10.000000,0.000000,0.000000)"},
         {"Número de tramos después de enlaces: 2"}},
        {"el código menor en orden ordinal es el principal",
         {Linea(201, "b", ab), Linea(201, "B", ab)},
         false,
         2,
         {"B 201 0 [0 b] (0.000000,0.000000,0.000000) (10.000000,0.000000,0.000000)"},
         {"Número de segmentos unificados:   1"}},
        {"extremo con extremo, la segunda al revés: sigue la dirección de la primera",
         {Linea(201, "A", {{0, 0, 0}, {5, 0, 0}, {5, 5, 0}}), Linea(201, "A", {{9, 9, 0}, {5, 5, 0}})},
         true,
         2,
         {"A 201 0 (0.000000,0.000000,0.000000) (5.000000,0.000000,0.000000) (5.000000,5.000000,0.000000) "
          "(9.000000,9.000000,0.000000)"},
         {"Número de tramos iniciales:     2", "Número de segmentos iniciales:  3  (1.5 seg/tr)"}},
        {"crece también hacia atrás desde el primer segmento",
         {Linea(201, "A", {{5, 0, 0}, {6, 0, 0}}), Linea(201, "A", {{0, 0, 0}, {5, 0, 0}}),
          Linea(201, "A", {{6, 0, 0}, {6, 3, 0}})},
         true,
         2,
         {"A 201 0 (0.000000,0.000000,0.000000) (5.000000,0.000000,0.000000) (6.000000,0.000000,0.000000) "
          "(6.000000,3.000000,0.000000)"},
         {}},
        {"4 decimales: extremos a 0.0004 se unen",
         {Linea(201, "A", {{0, 0, 0}, {1, 0, 0}}), Linea(201, "A", {{1.0004, 0, 0}, {2, 0, 0}})},
         true,
         4,
         {"A 201 0 (0.000000,0.000000,0.000000) (1.000000,0.000000,0.000000) (2.000000,0.000000,0.000000)"},
         {}},
        {"5 decimales: extremos a 0.00045 no se unen (con 4 el redondeo los dejaría a 0.0004)",
         {Linea(201, "A", {{0, 0, 0}, {1, 0, 0}}), Linea(201, "A", {{1.00045, 0, 0}, {2, 0, 0}})},
         true,
         5,
         {"A 201 0 (0.000000,0.000000,0.000000) (1.000000,0.000000,0.000000)",
          "A 201 0 (1.000450,0.000000,0.000000) (2.000000,0.000000,0.000000)"},
         {}},
        {"altura 0 unificada con 12.5 en el mismo extremo toma 12.5; otra altura no cambia",
         {Linea(203, "L", {{0, 0, 0}, {10, 0, 7}}), Linea(203, "L", {{10, 0, 3}, {0, 0, 12.5}}, {}, 0)},
         false,
         2,
         {"L 203 0 (0.000000,0.000000,12.500000) (10.000000,0.000000,7.000000)"},
         {"Número de segmentos unificados:   1"}},
        {"una 3D con entidad lineal es la principal frente a una 2D",
         {Linea(201, "A", ab), Linea(203, "Z", ab, {}, 44)},
         false,
         2,
         {"Z 203 44 [0 A] (0.000000,0.000000,0.000000) (10.000000,0.000000,0.000000)"},
         {}},
        {"un código visto antes como coincidente toma el tipo del primer elemento que lo lleva",
         {Linea(201, "A", {{0, 0, 0}, {1, 0, 0}}, {{0, "Q"}}), Linea(203, "Q", {{5, 5, 0}, {6, 6, 2}})},
         true,
         2,
         {"A 201 0 [0 Q] (0.000000,0.000000,0.000000) (1.000000,0.000000,0.000000)",
          "Q 203 0 (5.000000,5.000000,0.000000) (6.000000,6.000000,2.000000)"},
         {"Número de códigos detectados:   2"}},
        {"nueve coincidencias: la séptima casilla guarda la última; sobran cuatro en la línea nueva",
         {Linea(203, "A", ab, nueve)},
         true,
         2,
         {"A 203 0 [3 C3] [2 C2] [1 C1] (0.000000,0.000000,0.000000) (10.000000,0.000000,0.000000)"},
         {"ERR: Coincidencia en exceso en tramo: X=0.00 Y=0.00 Cod=C4 Elin=4",
          "ERR: Coincidencia en exceso en tramo: X=0.00 Y=0.00 Cod=C9 Elin=9",
          "ERR: Número de coincidencias en exceso: 4"}},
        {"seis códigos en la línea nueva: tres coincidencias y dos líneas ERR",
         {Linea(201, "A", ab, cinco)},
         true,
         2,
         {"A 201 0 [0 E1] [0 E2] [0 E3] (0.000000,0.000000,0.000000) (10.000000,0.000000,0.000000)"},
         {"ERR: Coincidencia en exceso en tramo: X=0.00 Y=0.00 Cod=E4 Elin=0",
          "ERR: Coincidencia en exceso en tramo: X=0.00 Y=0.00 Cod=E5 Elin=0",
          "Número de tramos después de enlaces: 1", "ERR: Número de coincidencias en exceso: 2"}},
        {"un solo segmento se enlaza y sale como los demás",
         {Linea(201, "A", {{0, 0, 0}, {1, 1, 0}})},
         false,
         2,
         {"A 201 0 (0.000000,0.000000,0.000000) (1.000000,1.000000,0.000000)"},
         {"Número de segmentos definitivos:  1"}},
        {"líneas de 0 y 1 punto cuentan pero no dan segmentos",
         {Linea(201, "A", {}), Linea(201, "A", {{1, 1, 0}}), Linea(201, "A", {{0, 0, 0}, {0.0001, 0, 0}})},
         false,
         2,
         {},
         {"Número de tramos iniciales:     3", "Número de segmentos iniciales:  0  (0.0 seg/tr)",
          "Número de códigos detectados:   0", "ERR: No hay tramos"}},
    };
    for (const auto& c : casos) {
        Corrida r;
        Corre(r, c.lineas, c.soloEnlazar, c.decimales);
        // The cases are built so that Calcular succeeds exactly when some line comes out.
        EXPECT_EQ(r.resultado, !c.elementos.empty()) << c.nombre;
        EXPECT_EQ(r.oyente.elementos, c.elementos) << c.nombre;
        // Report lines are checked for presence anywhere in the messages, not for position.
        for (const auto& l : c.informeContiene)
            EXPECT_NE(std::find(r.oyente.mensajes.begin(), r.oyente.mensajes.end(), l), r.oyente.mensajes.end())
                << c.nombre << ": falta «" << l << "»";
    }
}

// A unified segment that gathers a ninth distinct (code, entity) pair: the
// pair is dropped, counted, and reported right after the definitive count.
TEST(clTpUnion, NovenoParEnUnificacion) {
    std::vector<LineaTp> lineas;
    const Puntos ab{{0, 0, 0}, {10, 0, 0}};
    // Nine identical lines with codes K0 to K8 unify into one segment that gathers nine distinct
    // code and entity pairs.
    for (int i = 0; i < 9; ++i) lineas.push_back(Linea(201, "K" + std::to_string(i), ab));
    Corrida r;
    Corre(r, lineas, false);
    const auto& m = r.oyente.mensajes;
    auto p = std::find(m.begin(), m.end(), "Número de segmentos definitivos:  1");
    ASSERT_NE(p, m.end());
    EXPECT_EQ(*(p + 1), "ERR: Número de coincidencias en exceso: 1");
    // Eight codes reach the new line: the main one, three coincidences, four left out.
    EXPECT_EQ(std::count_if(m.begin(), m.end(),
                            [](auto& l) { return l.rfind("ERR: Coincidencia en exceso en tramo", 0) == 0; }),
              4);
}

// Elements as the callers hand them: other types refused and not counted, a
// line without code throws its error to the caller, a damaged coordinate is
// refused with its report line.
TEST(clTpUnion, EntradaDesdeElementos) {
    Grabador oyente;
    clTpUnion u(&oyente);
    u.Inicializar(2, 0, true, "", "");
    cldGElto simbolo;
    simbolo.Tipo(101);
    simbolo.Codigo("S");
    // Type 101 is refused before it is counted, so NumTramos stays 0.
    EXPECT_FALSE(u.AnadirElemento(simbolo));
    EXPECT_EQ(u.NumTramos(), 0);

    cldGElto sinCodigo;
    sinCodigo.Tipo(201);
    sinCodigo.AñadePunto(0, 0, 0);
    sinCodigo.AñadePunto(1, 0, 0);
    EXPECT_THROW(u.AnadirElemento(sinCodigo), ErrorSistema);
    // The throw still leaves the line counted, so NumTramos is 1.
    EXPECT_EQ(u.NumTramos(), 1);

    cldGElto danado;
    danado.Tipo(201);
    danado.Codigo("A");
    danado.Id(77);
    danado.AñadePunto(0, 0, 0);
    danado.AñadePunto(std::numeric_limits<double>::quiet_NaN(), 0, 0);
    // A NaN coordinate is refused without being counted; the count stays at 1.
    EXPECT_FALSE(u.AnadirElemento(danado));
    EXPECT_EQ(oyente.mensajes.back(), "ERR: Coordenada no válida en el elemento 77");
    EXPECT_EQ(u.NumTramos(), 1);

    cldGElto linea;
    linea.Tipo(203);
    linea.Codigo("T");
    linea.Elin(5);
    linea.AñadePunto(0, 0, 1);
    linea.AñadePunto(2, 0, 2);
    linea.AñadeCoincidencia(9, "X");
    EXPECT_TRUE(u.AnadirElemento(linea));
    ASSERT_TRUE(u.Calcular());
    ASSERT_EQ(oyente.elementos.size(), 1u);
    // Entity 5 and the coincidence with entity 9 and code X reach the output line.
    EXPECT_EQ(oyente.elementos[0], "T 203 5 [9 X] (0.000000,0.000000,1.000000) (2.000000,0.000000,2.000000)");
}

// A failure inside the link step (here a code too long for an element) is
// reported as an "ERR: " line with its text, and the run is no result.
TEST(clTpUnion, FalloDentroDelEnlaceNoEsResultado) {
    Corrida r;
    clTpUnion u(&r.oyente);
    u.Inicializar(2, 0, true, "", "");
    // The over-long code is only rejected when the link step builds the output element.
    u.AnadirLinea(Linea(201, "CODIGO_DEMASIADO_LARGO", {{0, 0, 0}, {1, 0, 0}}));
    r.resultado = u.Calcular();
    // Fallo reports the failure after Calcular returns; the progress bar is still closed and no
    // element is emitted.
    EXPECT_TRUE(u.Fallo());
    EXPECT_FALSE(r.resultado);
    EXPECT_EQ(r.oyente.mensajes.back(), "ERR: Código no válido (clDG)");
    EXPECT_EQ(r.oyente.barras.back(), "final");
    EXPECT_TRUE(r.oyente.elementos.empty());
}

// Nothing to link: the report of an empty run.
TEST(clTpUnion, SinLineas) {
    Corrida r;
    Corre(r, {}, false);
    EXPECT_FALSE(r.resultado);
    EXPECT_EQ(Cuerpo(r.oyente.mensajes),
              (std::vector<std::string>{"Número de tramos iniciales:     0", "Número de códigos detectados:   0", "",
                                        "ERR: No hay tramos"}));
}

// The indexed steps give what the pair-by-pair loops give: seeded networks
// of short lines on a small grid with ends moved 0.0004 or 0.00045, repeated
// and reversed lines, several codes, entities, heights and coincidences.
TEST(clTpUnion, IgualQueLosBuclesLiterales) {
    for (int semilla = 1; semilla <= 300; ++semilla) {
        std::mt19937 azar(semilla);
        // azar() % n draws from 0 to n - 1, and one generator per seed makes each seed give the
        // same networks every run.
        auto entero = [&](int n) { return static_cast<int>(azar() % n); };
        const double desvios[] = {0, 0, 0, 0.0004, -0.0004, 0.00045, 0.0003};
        // Whole numbers 0 to 4 plus an offset of 0, ±0.0004, 0.00045 or 0.0003, matching the
        // joining distances in the 4 and 5 decimal cases.
        auto coord = [&] { return entero(5) + desvios[entero(7)]; };
        std::vector<LineaTp> lineas;
        const int n = 1 + entero(25);
        for (int i = 0; i < n; ++i) {
            Puntos p;
            // One to four points, so 1-point lines, which give no segment, also occur.
            const int np = 1 + entero(4);
            for (int k = 0; k < np; ++k) p.push_back({coord(), coord(), static_cast<double>(entero(3))});
            // One line in four is replaced by a copy of an earlier line, reversed half the time.
            if (!lineas.empty() && entero(4) == 0) {
                p = lineas[entero(static_cast<int>(lineas.size()))].Puntos;
                if (entero(2)) std::reverse(p.begin(), p.end());
            }
            std::vector<CoincidenciaLinea> coin;
            // One line in three gets up to three coincidences, with entities 0 to 2 and codes C0
            // to C2.
            for (int k = entero(3) == 0 ? entero(4) : 0; k > 0; --k) coin.push_back({entero(3), "C" + std::to_string(entero(3))});
            const std::int16_t tipo = entero(2) ? 201 : 203;
            // Only 203 lines get an entity, from 0 to 2.
            lineas.push_back(Linea(tipo, std::string(1, static_cast<char>('A' + entero(3))), p, coin,
                                   tipo == 203 ? entero(3) : 0));
        }
        for (const bool solo : {true, false}) {
            // Decimals 4 or 5 are drawn afresh for each mode, after the lines are built, so both
            // modes see the same lines.
            const std::int16_t dec = static_cast<std::int16_t>(4 + entero(2));
            Corrida r;
            Corre(r, lineas, solo, dec);
            // The reference gets the same decimals, mode and lines, with no header or report file.
            TpUnionLiteral lit;
            lit.Inicializar(dec, solo);
            for (const auto& l : lineas) lit.Anadir(l);
            const bool ok = lit.Calcular();
            ASSERT_EQ(r.resultado, ok) << "semilla " << semilla;
            auto m = r.oyente.mensajes;
            // The closing time-of-day line is dropped before the comparison with the reference
            // report.
            if (!m.empty() && m.back().rfind("Final: ", 0) == 0) m.pop_back();
            ASSERT_EQ(m, lit.informe) << "semilla " << semilla << " solo " << solo;
            ASSERT_EQ(r.oyente.elementos, lit.lineas) << "semilla " << semilla << " solo " << solo;
        }
    }
}

// Linking 2-point segments of disjoint paths and rings, shuffled and turned
// around, gives as many lines as Shapely's linemerge (committed table made by
// tests/tools/linemerge_cadenas.py).
TEST(clTpUnion, CadenasComoLinemerge) {
    std::ifstream f(DatosPrueba("analysis/linemerge_cadenas.txt"));
    ASSERT_TRUE(f) << "falta la tabla";
    std::string linea;
    int casos = 0;
    // The first header is read before the loop; each pass reads its segment lines and then the
    // next header.
    std::getline(f, linea);
    // An empty line, or the end of the file, ends the table.
    while (!linea.empty()) {
        std::istringstream cab(linea);
        std::string palabra;
        int semilla, nseg, esperadas;
        cab >> palabra >> semilla >> nseg >> esperadas;
        std::vector<LineaTp> lineas;
        for (int i = 0; i < nseg && std::getline(f, linea); ++i) {
            std::istringstream s(linea);
            double x1, y1, x2, y2;
            s >> x1 >> y1 >> x2 >> y2;
            lineas.push_back(Linea(201, "M", {{x1, y1, 0}, {x2, y2, 0}}));
        }
        Corrida r;
        // Link-only mode: the number of emitted lines is compared with linemerge's count.
        Corre(r, lineas, true);
        EXPECT_EQ(static_cast<int>(r.oyente.elementos.size()), esperadas) << "caso " << semilla;
        ++casos;
        if (!std::getline(f, linea)) break;
    }
    // 200 is the number of cases the table is expected to hold.
    EXPECT_EQ(casos, 200);
}
