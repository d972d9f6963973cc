// The printed list of graphic files: its order (checked against the exchange
// sort of neighbouring slots, written out literally), its header, columns,
// pages and count.
#include "lists/ListadoArchivos.h"

#include <gtest/gtest.h>

#include <random>

#include "core/base/PaginaCodigos.h"
#include "tests/lists/ListasPrueba.h"
#include "core/base/defGeneral_codigos.h"

namespace {

// The sort as the listing describes it: UltimoRegistro passes, each comparing
// every neighbouring pair and exchanging the two when the first's trimmed
// name in capitals is greater, on its Windows-1252 codes.
std::vector<RegListaArchivos> OrdenDeIntercambio(const ListaArchivos& l) {
    // Copies slots 0 to UltimoRegistro inclusive, because UltimoRegistro is the index of the last
    // slot Añade filled. A list of n entries therefore copies n slots.
    std::vector<RegListaArchivos> c(l.Registros.begin(), l.Registros.begin() + l.UltimoRegistro + 1);
    // The key is compared as unsigned bytes, one byte at a time. A prefix sorts first ("A" before
    // "A1"), and "A10" sorts before "A9" because '1' is below '9'; numbers are not ordered by
    // value.
    const auto clave = [](const RegListaArchivos& r) {
        std::string k = Utf8AAnsi(defGeneral::Mayusculas(r.NombreArchivo()));
        return std::vector<unsigned char>(k.begin(), k.end());
    };
    // The comparison is strict, so equal keys never swap and keep their insertion order. With one
    // entry, UltimoRegistro is 0 and no pass runs.
    for (std::int32_t pasada = 0; pasada < l.UltimoRegistro; ++pasada)
        for (std::int32_t j = 0; j < l.UltimoRegistro; ++j)
            if (clave(c[j]) > clave(c[j + 1])) std::swap(c[j], c[j + 1]);
    return c;
}

// Only the text is kept, so the listing compares as strings; the bold and page flags are checked
// separately.
std::vector<std::string> Textos(const std::vector<LineaListado>& lineas) {
    std::vector<std::string> t;
    for (const LineaListado& l : lineas) t.push_back(l.texto);
    return t;
}

TEST(ListadoArchivos, ElOrdenEsElDelIntercambioDeVecinos) {
    std::mt19937 azar(61);
    // The pool mixes both cases of a letter, accented capitals and small letters, digits, the
    // empty string, a leading blank and an underscore. Pairs of them give duplicates, blank names
    // and trimming cases.
    const std::vector<std::string> nombres = {"a", "B", "b", "Z", "É", "é", "ñ", "Ñ", "a1", "a10", "a9", "", " a", "_"};
    for (int prueba = 0; prueba < 50; ++prueba) {
        ListaArchivos l;
        l.IniciaLista();
        // Between 1 and 40 entries, each with its own index as its plane.
        const int n = 1 + static_cast<int>(azar() % 40);
        for (int i = 0; i < n; ++i)
            Añade(l, nombres[azar() % nombres.size()] + nombres[azar() % nombres.size()], std::to_string(i));
        const auto esperado = OrdenDeIntercambio(l);
        const auto orden = OrdenListado(l);
        ASSERT_EQ(orden.size(), esperado.size());
        for (std::size_t i = 0; i < orden.size(); ++i) {
            EXPECT_EQ(orden[i].NombreArchivo(), esperado[i].NombreArchivo()) << prueba << " " << i;
            // Equal names carry distinct planes, so this pins their relative order as well as the
            // names.
            EXPECT_EQ(orden[i].TextoPlano(), esperado[i].TextoPlano()) << prueba << " " << i << ": equal names keep order";
        }
    }
}

// The fourth slot is blanked, so only three files are listed and counted.
TEST(ListadoArchivos, CabeceraColumnasYCuenta) {
    ListaArchivos l = ListaNueva(ListaUrbana);
    Añade(l, "/m/Bravo.slv", "abc1234");
    Añade(l, "/m/alfa.slv", "1234567890");
    Añade(l, "/m/Ébano.slv", "X");
    Añade(l, "/m/zulu.slv", "Z");
    ASSERT_TRUE(l.Registros[3].FijaArchivo(""));
    const auto lineas = ListadoArchivos(l, "Selvatro (c) 2026", "/datos/l.lag", "13/12/2026");
    // The name column is 56 characters wide after a 7-blank indent: "/m/alfa.slv" is 11 characters
    // plus 45 blanks. Width is counted in characters, since "/m/Ébano.slv" also gets 44 blanks.
    // The plane is right-aligned in 14 characters. The order alfa, Bravo, Ébano follows the
    // capitals' codes, with É above the ASCII letters.
    const std::vector<std::string> esperado = {
        "         Selvatro  (Listas de Archivos Gráficos selvatro (.slv))    13/12/2026  Página 1",
        "                   /datos/l.lag",
        "",
        "       Archivo" + std::string(49, ' ') + "         Plano",
        "",
        "       /m/alfa.slv" + std::string(45, ' ') + "    1234567890",
        "       /m/Bravo.slv" + std::string(44, ' ') + "       abc1234",
        "       /m/Ébano.slv" + std::string(44, ' ') + "             X",
        "",
        "           Número de Archivos: 3",
    };
    EXPECT_EQ(Textos(lineas), esperado);
    // Bold lines are the five header lines (title, path, blank, column titles, blank) and the
    // count line at index 9.
    for (std::size_t i = 0; i < lineas.size(); ++i) EXPECT_EQ(lineas[i].negrita, i < 5 || i == 9) << i;
}

TEST(ListadoArchivos, RusticaSimpleYNombresLargos) {
    ListaArchivos r = ListaNueva(ListaRustica);
    Añade(r, "/r/p.slv");
    // Rustic entries show Poligono, ZonaConcentracion and EntidadMenor right-aligned in widths 8,
    // 4 and 4, with negative values printed as they are.
    r.Registros[0].Poligono = 12;
    r.Registros[0].ZonaConcentracion = 3;
    r.Registros[0].EntidadMenor = -1;
    auto lineas = ListadoArchivos(r, "Selvatro", "/l.lag", "f");
    EXPECT_EQ(lineas[3].texto, "       Archivo" + std::string(49, ' ') + "Polígono  ZC  EM");
    EXPECT_EQ(lineas[5].texto, "       /r/p.slv" + std::string(48, ' ') + "      12   3  -1");

    ListaArchivos s = ListaNueva();
    const std::string justo = "/" + std::string(51, 'j') + ".slv";  // 56 characters
    // 89 characters, longer than the 56-wide name column.
    const std::string largo = "/" + std::string(80, 'k') + "/fin.slv";
    Añade(s, justo);
    Añade(s, largo);
    lineas = ListadoArchivos(s, "Selvatro", "/l.lag", "f");
    // A simple list has no value columns, so the title line ends with the padded name column.
    EXPECT_EQ(lineas[3].texto, "       Archivo" + std::string(49, ' '));
    EXPECT_EQ(lineas[5].texto, "       " + justo);
    // Drops the 7-blank indent. The long name is cut to exactly the column width, keeping its
    // start and marking the cut with dots.
    const std::string corto = lineas[6].texto.substr(7);
    EXPECT_EQ(LongitudCaracteres(corto), 56u);
    EXPECT_TRUE(corto.starts_with("/kkk")) << corto;
    EXPECT_NE(corto.find("...."), std::string::npos) << corto;
}

// With 65 entries everything fits one page. With 66, the closing blank and the count move to a
// second page with no header. With 67, the last entry starts page 2 with its own header.
TEST(ListadoArchivos, SesentaYSeisEntradasLlenanUnaPagina) {
    for (int n : {65, 66, 67}) {
        ListaArchivos l;
        l.IniciaLista();
        for (int i = 0; i < n; ++i) Añade(l, "/h/" + std::to_string(1000 + i) + ".slv");
        const auto lineas = ListadoArchivos(l, "Selvatro", "/l.lag", "f");
        int paginas = 1, cabeceras = 0;
        for (const LineaListado& x : lineas) {
            // Pages are one plus each line marked nuevaPagina; headers are counted by the "Página"
            // in the title line.
            paginas += x.nuevaPagina ? 1 : 0;
            cabeceras += x.texto.find("Página") != std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(paginas, n >= 66 ? 2 : 1) << n;
        EXPECT_EQ(cabeceras, n > 66 ? 2 : 1) << n;
        if (n == 66) {
            EXPECT_TRUE(lineas[lineas.size() - 2].nuevaPagina) << "the count alone on page 2";
            EXPECT_EQ(lineas.back().texto, "           Número de Archivos: 66");
        }
    }
    ListaArchivos vacia = ListaNueva();
    Añade(vacia, "/x.slv");
    ASSERT_TRUE(vacia.Registros[0].FijaArchivo(""));
    // A list whose only slot is blank yields no lines at all, not even the header.
    EXPECT_TRUE(ListadoArchivos(vacia, "Selvatro", "/l.lag", "f").empty()) << "blank slots print nothing";
}

}  // namespace
