// The listing component: headers only before an entry, pages cut after the
// entries' lines reach the page's count, the closing block only after an
// entry, and the printing of the lines with their pages and bold.
#include "core/base/Listados.h"

#include <gtest/gtest.h>

#include "core/base/ErrorSistema.h"
#include "tests/support/ImpresoraGrabadora.h"

namespace {

Listado DePaginas(int lineas) {
    return Listado(lineas, [](int pagina) {
        return std::vector<LineaListado>{{false, true, "cabecera " + std::to_string(pagina)}};
    });
}

// The lines as "texto" with "/" before a new page and "*" before a bold one.
std::string Resumen(const std::vector<LineaListado>& lineas) {
    std::string s;
    for (const LineaListado& l : lineas) {
        if (!s.empty()) s += ' ';
        s += std::string(l.nuevaPagina ? "/" : "") + (l.negrita ? "*" : "") + l.texto;
    }
    return s;
}

TEST(Listados, PaginasCabecerasYCierre) {
    struct Caso {
        int lineasPagina;
        std::vector<int> entradas;  // lines of each entry
        std::string esperado;
    };
    const Caso casos[] = {
        {3, {}, ""},
        {3, {1, 1}, "*cabecera 1 e0 e1 cierre"},
        {3, {1, 1, 1}, "*cabecera 1 e0 e1 e2 /cierre"},  // the count alone on a new page, no header
        {3, {1, 1, 1, 1}, "*cabecera 1 e0 e1 e2 /*cabecera 2 e3 cierre"},
        {3, {2, 2, 1}, "*cabecera 1 e0 e0 e1 e1 /*cabecera 2 e2 cierre"},  // an entry is never split
    };
    for (const Caso& c : casos) {
        Listado l = DePaginas(c.lineasPagina);
        for (std::size_t i = 0; i < c.entradas.size(); ++i)
            l.Entrada(std::vector<LineaListado>(c.entradas[i], {false, false, "e" + std::to_string(i)}));
        l.Cierre({{false, false, "cierre"}});
        EXPECT_EQ(Resumen(l.Lineas()), c.esperado) << c.lineasPagina << " " << c.entradas.size();
        EXPECT_EQ(l.Entradas(), static_cast<int>(c.entradas.size()));
    }
}

TEST(Listados, ImprimeLasLineasEnCourierConSusPaginas) {
    Listado l = DePaginas(2);
    for (const char* t : {"uno", "dos", "tres"}) l.Entrada({{false, false, t}});
    l.Cierre({{false, true, "total"}});
    ImpresoraGrabadora imp;
    imprime::ImprimeListado(imp, l.Lineas());
    EXPECT_EQ(imp.paginasNuevas, 1);
    EXPECT_EQ(imp.documentosEnviados, 1);
    std::vector<std::string> textos;
    std::vector<double> alturas;
    for (const OpImpresora& o : imp.ops) {
        ASSERT_EQ(o.tipo, OpImpresora::Texto);
        EXPECT_EQ(o.fuente.nombre, "Courier New");
        EXPECT_EQ(o.fuente.puntos, 10);
        EXPECT_EQ(o.fuente.negrita, o.texto == "total" || o.texto.starts_with("cabecera")) << o.texto;
        textos.push_back(o.texto);
        alturas.push_back(o.y1);
    }
    EXPECT_EQ(textos, (std::vector<std::string>{"cabecera 1", "uno", "dos", "cabecera 2", "tres", "total"}));
    EXPECT_EQ(alturas[0], alturas[3]) << "a new page starts at its top";
    EXPECT_GT(alturas[0], alturas[1]);
}

TEST(Listados, UnaImpresoraNoPreparadaNoRecibeNada) {
    ImpresoraGrabadora imp;
    imp.preparada = false;
    try {
        imprime::ImprimeListado(imp, {{false, false, "x"}});
        ADD_FAILURE();
    } catch (const ErrorSistema& e) {
        EXPECT_EQ(e.Numero(), 482);
    }
    EXPECT_TRUE(imp.ops.empty());
}

}  // namespace
