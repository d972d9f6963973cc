/*
 * Tests the printed listing that ListadoTabla builds from a table of code pairs: its sort order,
 * header and column layout, paging and the empty case. Each test builds a table with Pares, lists
 * it, and reads the record lines back with Internos. Bold lines are the header and the total; the
 * other lines are records.
 */
#include "exchange/tablas/ListadoTabla.h"

#include <gtest/gtest.h>

namespace {

// Vacia gives an empty table before the pairs are appended in order, so record i holds the i-th
// pair.
TablaTBF Pares(const std::vector<std::pair<std::string, std::string>>& pares) {
    TablaTBF t;
    t.Vacia();
    for (const auto& [a, b] : pares) t.Añade(RegTabla::Par(a, b));
    return t;
}

// The system codes of the record lines, in their order.
std::vector<std::string> Internos(const std::vector<LineaListado>& l) {
    // Header and total lines are bold and skipped. A record line carries its system code in the 16
    // columns from column 15, trimmed of blanks.
    std::vector<std::string> v;
    for (const LineaListado& x : l)
        if (!x.negrita && x.texto.size() > 15) v.push_back(std::string(RecortaBlancos(x.texto.substr(15, 16))));
    return v;
}

TEST(ListadoTabla, OrdenDeBytesAAnchoCompletoYEstable) {
    const TablaTBF t = Pares({{"2", "z"}, {"a", "x"}, {"A1", "y"}, {"1000", "x"}, {"B", "w"}, {"A", "x"}});
    // By system code, whole strings are compared byte by byte: "1000" comes before "2" because '1'
    // < '2', and capitals come before lowercase, so "a" is last.
    EXPECT_EQ(Internos(ListadoTabla(t, false, "Selvatro - Cartografía", "/t.tbf", "13/12/2026")),
              (std::vector<std::string>{"1000", "2", "A", "A1", "B", "a"}));
    // By external code: equal keys keep their table order (a, 1000, A).
    EXPECT_EQ(Internos(ListadoTabla(t, true, "Selvatro", "/t.tbf", "")),
              (std::vector<std::string>{"B", "a", "1000", "A", "A1", "2"}));
    // The table itself is not reordered.
    EXPECT_EQ(t.Registro(0).CodigoInterno(), "2");
}

TEST(ListadoTabla, CabeceraLineasYTotal) {
    TablaTBF t = Pares({{"CSU", "145510"}, {"X", "1"}});
    // The deleted pair X is left out of both the listing and the total.
    t.Borra(1);
    const auto l = ListadoTabla(t, false, "Selvatro - Cartografía catastral", "/d/t.tbf", "13/12/2026");
    // Five bold header lines, one record, a blank line and the total make 8 lines.
    ASSERT_EQ(l.size(), 8u);
    EXPECT_EQ(l[0].texto, std::string(18, ' ') + "Selvatro   (Tabla de Transformación de Códigos)    13/12/2026    Página 1");
    EXPECT_EQ(l[1].texto, std::string(29, ' ') + "/d/t.tbf");
    EXPECT_EQ(l[3].texto, std::string(15, ' ') + "Selvatro" + std::string(12, ' ') + "Externo");
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(l[i].negrita);
    // The external code starts in column 36, under "Externo".
    EXPECT_EQ(l[5].texto, std::string(15, ' ') + "CSU" + std::string(13, ' ') + "    " + "145510" + std::string(26, ' '));
    EXPECT_EQ(l[5].texto.find("145510"), l[3].texto.find("Externo"));
    EXPECT_EQ(l[6].texto, "");
    EXPECT_EQ(l[7].texto, std::string(15, ' ') + "    Número de registros: 1");
    EXPECT_TRUE(l[7].negrita);
}

TEST(ListadoTabla, PaginasDe66Registros) {
    struct Caso {
        int registros, paginas;
        bool totalSinCabecera;
    } casos[] = {{66, 2, true}, {67, 2, false}, {132, 3, true}, {1, 1, false}};
    for (const Caso& c : casos) {
        TablaTBF t;
        t.Vacia();
        for (int i = 0; i < c.registros; ++i) t.Añade(RegTabla::Par("C" + std::to_string(1000 + i), "1"));
        const auto l = ListadoTabla(t, false, "Selvatro", "/t.tbf", "f");
        int paginas = 1, cabeceras = 0;
        for (const LineaListado& x : l) {
            // Each line flagged nuevaPagina starts a page, so pages are one more than the flags.
            paginas += x.nuevaPagina;
            cabeceras += x.texto.find("Página") != std::string::npos;
        }
        EXPECT_EQ(paginas, c.paginas) << c.registros;
        EXPECT_EQ(cabeceras, c.paginas - (c.totalSinCabecera ? 1 : 0)) << c.registros;
        EXPECT_EQ(Internos(l).size(), static_cast<std::size_t>(c.registros));
        if (c.registros == 67) {
            // The last 8 lines are page 2's five header lines, its one record, the blank line and
            // the total, so l.size()-8 is that page's title line.
            EXPECT_NE(l[l.size() - 8].texto.find("Página 2"), std::string::npos);
        }
        // The empty line and the total close the listing.
        EXPECT_EQ(l[l.size() - 2].texto, "");
        EXPECT_EQ(l.back().texto, std::string(19, ' ') + "Número de registros: " + std::to_string(c.registros));
    }
}

// A table with only deleted records and a fresh empty table both give no lines at all, not even a
// header.
TEST(ListadoTabla, SinRegistrosValidosNadaQueImprimir) {
    TablaTBF t = Pares({{"A", "1"}});
    t.Borra(0);
    EXPECT_TRUE(ListadoTabla(t, true, "Selvatro", "", "").empty());
    TablaTBF v;
    v.Vacia();
    EXPECT_TRUE(ListadoTabla(v, false, "Selvatro", "", "").empty());
}

}  // namespace
