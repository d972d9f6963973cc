/*
 * Checks how clTpLog takes its input and reports it, through a Grabador listener or a report file.
 * Inicializar turns proximity, minimum vector and decimals into working tolerances and writes the
 * parameter block. AnadirLinea and AnadirElemento sort lines by type into the code list, the
 * attribute records and the segment table. MismosAtributos compares two segments, and
 * InsertaSegmento places one into the table's linked order. Every test calls Inicializar before
 * adding lines.
 */
#include <gtest/gtest.h>

#include <limits>

#include "analysis/clTpLog.h"
#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "platform/Archivos.h"
#include "tests/analysis/LineasPrueba.h"

using namespace lineas_prueba;
using namespace marcas_tp;

namespace {

// Walks the linked order from Primero through Siguiente until Ninguno, copying each segment, so
// indexes into the result are list positions, the same positions InsertaSegmento takes.
std::vector<SegmentoTp> Tabla(const clTpLog& t) {
    std::vector<SegmentoTp> v;
    const auto& s = t.Segmentos();
    for (auto n = s.Primero(); n != TablaSegmentosTp::Ninguno; n = s.Siguiente(n)) v.push_back(s[n]);
    return v;
}

}  // namespace

// Reported against working tolerances, and the lines before the parameters.
TEST(clTpLog, InicializarTolerancias) {
    struct Caso {
        double proximidad, vector;
        std::int16_t decimales;
        const char *informeP, *informeV;
        double trabajoP, trabajoV;
        std::int16_t trabajoDec;
    };
    // The rows show the clamping: a zero or negative proximity prints 0.00 but works as 0.011, a
    // vector of 2 under a proximity of 3 prints 4.00, and 7 decimals work as 5 and -1 as 0, with
    // the Decimales line printing the working value.
    const Caso casos[] = {
        {0, 0, 7, "0.00", "2.00", 0.011, 0.022, 5},
        {0.5, 2, 2, "0.50", "2.00", 0.011, 0.022, 2},
        {3, 2, 3, "3.00", "4.00", 0.03, 0.041, 3},
        {-4, 10, -1, "0.00", "10.00", 0.011, 0.10, 0},
        {6, 7, 2, "6.00", "7.00", 0.06, 0.071, 2},
    };
    for (const Caso& c : casos) {
        Grabador o;
        clTpLog t(&o);
        // With an empty header and no report path, the expected messages open with two empty
        // lines, and no title reaches the listener.
        t.Inicializar(c.proximidad, c.vector, c.decimales, 0, "", "");
        const std::vector<std::string> esperado = {"", "", std::string("Proximidad:    ") + c.informeP + " cms.",
                                                   std::string("Vector mínimo: ") + c.informeV + " cms.",
                                                   "Decimales:     " + std::to_string(c.trabajoDec), ""};
        EXPECT_EQ(o.mensajes, esperado) << c.proximidad << "/" << c.vector;
        EXPECT_NEAR(t.Proximidad(), c.trabajoP, 1e-12);
        EXPECT_NEAR(t.VectorMinimo(), c.trabajoV, 1e-12);
        EXPECT_EQ(t.Decimales(), c.trabajoDec);
    }
}

// With a report file, its title goes to the file only; the header (which may
// hold line breaks) is one report line.
TEST(clTpLog, ArchivoDeInforme) {
    // The file already holds other text, so the exact comparison below also shows that Inicializar
    // replaces its contents rather than appending.
    CarpetaPrueba carpeta;
    const std::string ruta = carpeta / "tp.txt";
    ASSERT_TRUE(EscribeArchivoSeguro(ruta, std::string_view("viejo")));
    Grabador o;
    {
        // t lives only inside this block, so the file is read back after the engine has been
        // destroyed.
        clTpLog t(&o);
        t.Inicializar(1, 2, 2, 0, "Origen: a.slv\r\nDestino: b.slv", ruta);
        t.Mensaje("ATN: línea propia");
    }
    std::string texto;
    ASSERT_TRUE(LeeArchivoTexto(ruta, texto, Archivos::SinLimite));
    // The file holds ANSI text with CR LF endings: the title and a blank line, the header as
    // given, a blank line, the parameters, a blank line, then each Mensaje.
    EXPECT_EQ(texto, Utf8AAnsi("CALCULO TOPOLOGICO EN LINEAS\r\n\r\nOrigen: a.slv\r\nDestino: b.slv\r\n\r\n"
                               "Proximidad:    1.00 cms.\r\nVector mínimo: 2.00 cms.\r\nDecimales:     2\r\n\r\n"
                               "ATN: línea propia\r\n"));
    // The listener never gets the title; its first message is the whole header, embedded CR LF
    // included.
    EXPECT_EQ(o.mensajes.front(), "Origen: a.slv\r\nDestino: b.slv");
}

// What each kind of line leaves in the tables.
TEST(clTpLog, AnadirLineas) {
    Grabador o;
    clTpLog t(&o);
    t.Inicializar(1, 2, 2, 0, "", "");
    LineaTp simbolo;
    simbolo.Tipo = 101;
    EXPECT_FALSE(t.AnadirLinea(simbolo));
    LineaTp recinto;
    recinto.Tipo = 401;
    EXPECT_FALSE(t.AnadirLinea(recinto));
    EXPECT_EQ(t.NumTramosIniciales(), 0);

    // All points within the minimum vector of the first: counted, nothing else.
    EXPECT_TRUE(t.AnadirLinea(Linea(201, "CORTA", {{0, 0, 0}, {0.01, 0, 0}, {0.005, 0.01, 0}})));
    EXPECT_EQ(t.NumTramosIniciales(), 1);
    EXPECT_TRUE(t.Codigos().empty());
    EXPECT_TRUE(t.Atributos().empty());
    EXPECT_EQ(t.Segmentos().Cuenta(), 0);

    // The trailing Linea arguments are coincidences, entity and Id; A has neither coincidences nor
    // entity but still gets attribute record 0.
    EXPECT_TRUE(t.AnadirLinea(Linea(201, "A", {{0, 0, 0}, {10, 0, 0}}, {}, 0, 31)));
    EXPECT_TRUE(t.AnadirLinea(Linea(203, "B", {{0, 0, 1}, {5, 5, 2}, {10, 0, 3}},
                                    {{1, "C1"}, {2, "C2"}, {3, "C3"}, {4, "C4"}}, 8, 32)));
    LineaTp curva = Linea(202, "CN", {{0, 0, 7}, {3, 4, 9}, {6, 0, 11}}, {}, 0, 33);
    curva.Z0 = 100;
    EXPECT_TRUE(t.AnadirLinea(curva));
    EXPECT_EQ(t.NumTramosIniciales(), 4);
    // Codes are numbered by first appearance, coincident codes included: A 0, B 1, C1 to C4 2 to
    // 5, CN 6.
    EXPECT_EQ(t.Codigos(), (std::vector<std::string>{"A", "B", "C1", "C2", "C3", "C4", "CN"}));

    ASSERT_EQ(t.Atributos().size(), 2u);
    const AtributosTp& b = t.Atributos()[1];
    EXPECT_EQ(b.Tipo, 203);
    EXPECT_EQ(b.Elin, 8);
    EXPECT_EQ(b.Id, 32);
    // Three slots for four coincidences: C1 to C3 fill them with code indexes 2, 3 and 4, then C4
    // (index 5) overwrites the last slot, and the entities 1, 2, 3 become 1, 2, 4 the same way.
    EXPECT_EQ(b.CodigosCoin, (std::array<std::int16_t, 3>{2, 3, 5}));  // the fourth in slot 3
    EXPECT_EQ(b.ElinCoin, (std::array<std::int32_t, 3>{1, 2, 4}));

    const auto s = Tabla(t);
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(s[0].Indicadores, 14);  // a single segment: both nodes
    EXPECT_EQ(s[0].Propietario, 0);
    EXPECT_EQ(s[1].Indicadores, ConAtributos | NodoInicio);
    EXPECT_EQ(s[2].Indicadores, ConAtributos | NodoFin);
    // An attributed segment's Propietario is its attribute record index, 1 for B, and Z2 is the
    // height of its second point, 3.
    EXPECT_EQ(s[2].Propietario, 1);
    EXPECT_FLOAT_EQ(s[2].Z2, 3);
    // Contour pieces: no attribute flag, the element's Id, its height at both ends.
    EXPECT_EQ(s[3].Indicadores, NodoInicio);
    EXPECT_EQ(s[4].Indicadores, NodoFin);
    EXPECT_EQ(s[3].Propietario, 33);
    // Propietario carries the element Id 33 instead of a record index, and the heights come from
    // Z0, not from the points' 7, 9 and 11.
    EXPECT_EQ(s[3].Codigo, 6);
    for (int i : {3, 4}) {
        EXPECT_FLOAT_EQ(s[i].Z1, 100);
        EXPECT_FLOAT_EQ(s[i].Z2, 100);
    }
}

// Damaged input and elements as callers hand them.
TEST(clTpLog, EntradaDesdeElementos) {
    Grabador o;
    clTpLog t(&o);
    t.Inicializar(1, 2, 2, 0, "", "");
    cldGElto sinCodigo;
    sinCodigo.Tipo(202);
    sinCodigo.AñadePunto(0, 0, 0);
    sinCodigo.AñadePunto(1, 0, 0);
    EXPECT_THROW(t.AnadirElemento(sinCodigo), ErrorSistema);

    LineaTp mala = Linea(201, "A", {{0, 0, 0}, {std::numeric_limits<double>::infinity(), 0, 0}}, {}, 0, 9);
    EXPECT_FALSE(t.AnadirLinea(mala));
    EXPECT_EQ(o.mensajes.back(), "ERR: Coordenada no válida en el elemento 9");
    LineaTp altaCurva = Linea(202, "CN", {{0, 0, 0}, {1, 0, 0}}, {}, 0, 10);
    // Z0 at 1e300 exceeds the float range of the segment heights, so the contour is refused.
    altaCurva.Z0 = 1e300;  // beyond a Single
    EXPECT_FALSE(t.AnadirLinea(altaCurva));
    // Of the three refused elements above, only one is left in the initial count.
    EXPECT_EQ(t.NumTramosIniciales(), 1);

    cldGElto e;
    e.Tipo(203);
    e.Codigo("T");
    e.Elin(4);
    e.Nivel = 6;
    e.AñadePunto(0, 0, 1);
    e.AñadePunto(3, 0, 2);
    e.AñadeCoincidencia(2, "X");
    EXPECT_TRUE(t.AnadirElemento(e));
    ASSERT_EQ(t.Atributos().size(), 1u);
    EXPECT_EQ(t.Atributos()[0].Nivel, 6);
    EXPECT_EQ(t.Atributos()[0].ElinCoin[0], 2);
}

TEST(clTpLog, MismosAtributos) {
    clTpLog t;
    t.Inicializar(1, 2, 2, 0, "", "");
    // Records 0 and 1 share type, code and coincidence; record 2 differs only in the coincident
    // entity and record 3 only in type.
    t.AnadirLinea(Linea(201, "A", {{0, 0, 0}, {1, 0, 0}}, {{3, "X"}}, 0, 1));
    t.AnadirLinea(Linea(201, "A", {{5, 0, 0}, {6, 0, 0}}, {{3, "X"}}, 0, 2));
    t.AnadirLinea(Linea(201, "A", {{8, 0, 0}, {9, 0, 0}}, {{4, "X"}}, 0, 3));
    t.AnadirLinea(Linea(203, "A", {{8, 0, 0}, {9, 0, 0}}, {{3, "X"}}, 0, 4));
    auto contorno = [](float z) {
        SegmentoTp s;
        s.Z1 = z;
        s.Codigo = 0;
        return s;
    };
    auto lineaDe = [](std::int32_t registro) {
        SegmentoTp s;
        s.Indicadores = ConAtributos;
        s.Propietario = registro;
        return s;
    };
    struct Caso {
        const char* nombre;
        SegmentoTp a, b;
        bool mismos;
    };
    SegmentoTp otroCodigo = lineaDe(0);
    otroCodigo.Codigo = 1;
    // Contour heights 0.009 apart count as the same and 0.01 apart do not; line segments compare
    // the records their Propietario points to, so 9, past the four records, never matches.
    const Caso casos[] = {
        {"curvas a 100.004 y 100.013", contorno(100.004f), contorno(100.013f), true},
        {"curvas a 100.00 y 100.01", contorno(100.00f), contorno(100.01f), false},
        {"el mismo registro", lineaDe(0), lineaDe(0), true},
        {"registros con los mismos atributos", lineaDe(0), lineaDe(1), true},
        {"otra entidad coincidente", lineaDe(0), lineaDe(2), false},
        {"otro tipo", lineaDe(0), lineaDe(3), false},
        {"registro fuera de la tabla", lineaDe(0), lineaDe(9), false},
        {"curva frente a línea", contorno(0), lineaDe(0), false},
        {"otro código", lineaDe(0), otroCodigo, false},
    };
    for (const Caso& c : casos) EXPECT_EQ(t.MismosAtributos(c.a, c.b), c.mismos) << c.nombre;
}

TEST(clTpLog, InsertaSegmento) {
    clTpLog t;
    t.Inicializar(1, 2, 2, 0, "", "");
    t.AnadirLinea(Linea(201, "A", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}));
    SegmentoTp s;
    s.Indicadores = Quitado | NodoFin;
    s.X1 = 42;
    // Valid positions run from 0 to Cuenta(); with two segments, 3 and -1 are refused and the
    // count stays 2.
    EXPECT_FALSE(t.InsertaSegmento(t.Segmentos().Cuenta() + 1, s));
    EXPECT_FALSE(t.InsertaSegmento(-1, s));
    EXPECT_EQ(t.Segmentos().Cuenta(), 2);
    EXPECT_TRUE(t.InsertaSegmento(1, s));
    const auto v = Tabla(t);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[1].X1, 42);
    EXPECT_EQ(v[1].Indicadores, NodoFin);  // inserted live
    // After the first insertion Cuenta() is 3, so position 3 appends at the end of the list.
    EXPECT_TRUE(t.InsertaSegmento(3, s));
    EXPECT_EQ(Tabla(t).back().X1, 42);
}
