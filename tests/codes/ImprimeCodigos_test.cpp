/*
 * Checks the printed code list. LineasCodigo turns one record into fixed-width text lines, and
 * ImprimeLista pages those lines for a list of names onto an ImpresoraGrabadora. That printer
 * records every operation, so the output can be read back as text, font and page breaks.
 */
#include "codes/ImprimeCodigos.h"

#include <gtest/gtest.h>

#include "tests/codes/DocCodigos.h"
#include "tests/support/ImpresoraGrabadora.h"

using namespace imprime;

namespace {

// Keeps only the text operations, in print order.
std::vector<std::string> Textos(const ImpresoraGrabadora& imp) {
    std::vector<std::string> t;
    for (const auto& o : imp.ops)
        if (o.tipo == OpImpresora::Texto) t.push_back(o.texto);
    return t;
}

}  // namespace

TEST(ImprimeCodigos, LineasDeUnCodigo) {
    RegCodigo r;
    r.Nombre = "CURVA";
    r.Tipo = 202;
    r.Banderas = 0x2000 | 0x0100 | 0x0800 | 0x4000;
    r.ColorI = 0xABC;
    r.Descripcion = " Curva maestra ";
    // Line one holds the name, the long type name and the trimmed description in columns. Line two
    // holds the selection, block and colour fields.
    const auto l = LineasCodigo(r);
    EXPECT_EQ(l[0], "CURVA             Curva nivel       Curva maestra");
    EXPECT_EQ(l[1], "    Sel:  1  -  -  4   Blq: Blq   ClP:   --    ClI: 000ABC") << "no level for contour lines";
    // A line's summary is longer than 78 characters: it takes two lines.
    const std::string d = defCodigos::DescripcionCodigo(r);
    // A summary longer than 78 characters is cut into two lines, and a rule of 78 underscores
    // follows it.
    ASSERT_GT(d.size(), 78u);
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[2] + l[3], d);
    EXPECT_EQ(l[4], std::string(78, '_'));
    r.Tipo = 203;
    r.Nivel = 44;
    EXPECT_EQ(LineasCodigo(r)[1], "    Sel:  1  -  -  4   Blq: Blq   ClP:   --    ClI: 000ABC   Nivel: 44");
    // A short summary takes one line.
    r.Tipo = 111;
    const auto corto = LineasCodigo(r);
    ASSERT_EQ(corto.size(), 4u);
    EXPECT_EQ(corto[2], "(Img):AnchoIni:0.");
}

TEST(ImprimeCodigos, PaginasDeDieciseisCodigos) {
    SistemaDePrueba s;
    DocCodigos doc;
    std::vector<std::string> nombres;
    // Seventeen plain codes make 68 text lines, one code more than a page of 16 takes, which
    // forces a second page.
    for (int i = 0; i < 17; ++i) {
        nombres.push_back("C" + std::to_string(100 + i));
        doc.Codigo(nombres.back(), 101);
    }
    doc.Codigo("CENTRO", 303, 0x3F00, 0);
    nombres.push_back("CENTRO");
    nombres.push_back("NOEXISTE");
    ImpresoraGrabadora imp;
    RegCodigo trabajo;
    EXPECT_EQ(ImprimeLista(imp, *doc, nombres, {false, true, true}, "Selvatro (c)", trabajo), 17)
        << "the centroid is not shown with cadastre and level off, the missing code is skipped";
    EXPECT_EQ(imp.paginasNuevas, 1);
    EXPECT_EQ(imp.documentosEnviados, 1);
    const auto t = Textos(imp);
    // Page 1: header (4 lines) and 16 codes of 4 lines; page 2: header, 1 code, the count.
    ASSERT_EQ(t.size(), 4u + 64 + 4 + 4 + 1);
    EXPECT_TRUE(t[0].starts_with("             Selvatro     (Lista de Códigos)                 "));
    EXPECT_TRUE(t[0].ends_with("     Página 1"));
    EXPECT_EQ(t[1], std::string(26, ' ') + doc.Ruta());
    EXPECT_EQ(t[2], "");
    // Index 68 is the first header line of page 2: 4 header lines plus 16 codes of 4 lines each.
    EXPECT_TRUE(t[68].ends_with("     Página 2"));
    EXPECT_EQ(t.back(), "            Número de códigos: 17");
    for (const auto& o : imp.ops) {
        if (o.tipo != OpImpresora::Texto) continue;
        EXPECT_EQ(o.fuente.nombre, "Courier New");
        EXPECT_EQ(o.fuente.puntos, 10);
    }
    // The first line of a code is bold, the others not.
    const auto& op = imp.ops;
    int negritas = 0;
    for (const auto& o : op)
        if (o.tipo == OpImpresora::Texto && o.fuente.negrita) ++negritas;
    // Two bold header lines on each of the two pages, plus the first line of each of the 17 codes.
    EXPECT_EQ(negritas, 2 * 2 + 17);
}

TEST(ImprimeCodigos, ImpresoraNoPreparada) {
    DocCodigos doc;
    doc.Codigo("A", 201);
    ImpresoraGrabadora imp;
    imp.preparada = false;
    RegCodigo trabajo;
    // ImprimeLista throws ErrorSistema when the printer is not ready, before any operation is
    // recorded.
    EXPECT_THROW(ImprimeLista(imp, *doc, {"A"}, {}, "Selvatro", trabajo), ErrorSistema);
    EXPECT_TRUE(imp.ops.empty());
}
