/*
 * Tests the conversion between RTF and lists of paragraphs, each a text, a heading level (0 for
 * body) and a list-item flag. Markdown is parsed into paragraphs, paragraphs are written as RTF
 * and read back, broken or out-of-range input is read without throwing, and help files past a size
 * limit are refused.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/base/DocumentoRtf.h"
#include "core/base/Informes.h"
#include "platform/Archivos.h"
#include "tests/support/Pruebas.h"

TEST(DocumentoRtf, MarkdownAParrafos) {
    // A blank line ends a paragraph, and wrapped lines join with one space, as does the indented
    // continuation of a list item. The number of "#" signs gives the level.
    const auto p = ParrafosMarkdown("# Manual\n\nTexto de una\nlínea larga.\n\n## Menú Archivo\n- Nuevo: crea.\n- Abrir\n  sigue.\n### Sub\n");
    const std::vector<ParrafoRtf> esperados = {{"Manual", 1, false},        {"Texto de una línea larga.", 0, false},
                                               {"Menú Archivo", 2, false},  {"Nuevo: crea.", 0, true},
                                               {"Abrir sigue.", 0, true},   {"Sub", 3, false}};
    EXPECT_EQ(p, esperados);
}

TEST(DocumentoRtf, IdaYVueltaPorNuestroRtf) {
    const std::vector<ParrafoRtf> p = {{"Título {con} llaves \\ y €", 1, false},
                                       {"Sección ñ", 2, false},
                                       {"Cuerpo con Ω y acentos: áéíóú", 0, false},
                                       {"Elemento de lista", 0, true},
                                       {"Sub", 3, false}};
    const std::string rtf = DocumentoRtf(p);
    // rfind at position 0 checks that the text starts with the ANSI header on code page 1252.
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u);
    EXPECT_EQ(LeeDocumentoRtf(rtf), p);
    // The report writer's documents read back too.
    const auto q = LeeDocumentoRtf(TextoRtf("uno\r\ndos\r\n", FuenteInforme{}));
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[1].Texto, "dos");
}

TEST(DocumentoRtf, EntradaRotaNoFalla) {
    for (const std::string malo : {"", "{", "}", "\\", "{\\rtf1 \\'", "{\\rtf1 \\'zz texto\\par", "{\\u-", "{\\fs\\b0 x}}}}"})
        EXPECT_NO_THROW(LeeDocumentoRtf(malo)) << malo;
    // A destination group marked with "\*" is skipped whole, so only "hola" remains.
    const auto r = LeeDocumentoRtf("{\\rtf1 {\\*\\generator otro;}hola\\par}");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].Texto, "hola");
}

// Numbers past any range in control words: the paragraph is still read, a
// huge size is no heading, a huge or broken character code is no character.
TEST(DocumentoRtf, NumerosEnormesSeAcotan) {
    // The size 36 half-points with bold reads as a level-1 heading whatever the bold value, while
    // an out-of-range size leaves body text.
    struct Caso {
        std::string rtf;
        ParrafoRtf esperado;
    } casos[] = {
        {"{\\rtf1\\fs99999999999999999999\\b Texto\\par}", {"Texto", 0, false}},
        {"{\\rtf1\\fs-99999999999999999999\\b Texto\\par}", {"Texto", 0, false}},
        {"{\\rtf1\\fs36\\b99999999999999999999 T\\'edtulo\\par}", {"Título", 1, false}},
        {"{\\rtf1\\fs36\\b-99999999999999999999 T\\'edtulo\\par}", {"Título", 1, false}},
        {"{\\rtf1 a\\u99999999999999999999?b\\par}", {"a\uFFFDb", 0, false}},
        {"{\\rtf1 a\\u-99999999999999999999?b\\par}", {"a\uFFFDb", 0, false}},
        {"{\\rtf1 a\\u55296?b\\par}", {"a\uFFFDb", 0, false}},
        {"{\\rtf1 a\\u-3?b\\par}", {"a\uFFFDb", 0, false}},
        {"{\\rtf1 a\\u-4064?b\\par}", {"a\uF020b", 0, false}},
    };
    for (const auto& c : casos) {
        std::vector<ParrafoRtf> r;
        ASSERT_NO_THROW(r = LeeDocumentoRtf(c.rtf)) << c.rtf;
        ASSERT_EQ(r.size(), 1u) << c.rtf;
        EXPECT_EQ(r[0], c.esperado) << c.rtf;
    }
}

// A help document is read whole up to its maximum; a longer file (here a
// sparse one past it) is refused and gives no paragraphs.
TEST(DocumentoRtf, ArchivoDemasiadoLargoSeRechaza) {
    CarpetaPrueba c;
    const std::string rtf = DocumentoRtf({{"Ayuda", 1, false}});
    ASSERT_TRUE(EscribeArchivoSeguro(c / "bueno.rtf", rtf));
    std::vector<ParrafoRtf> p;
    ASSERT_TRUE(LeeArchivoDocumentoRtf(c / "bueno.rtf", p));
    EXPECT_EQ(p, (std::vector<ParrafoRtf>{{"Ayuda", 1, false}}));
    ASSERT_TRUE(EscribeArchivoSeguro(c / "largo.rtf", rtf));
    // The sparse file is one byte past MaxDocumentoRtf, so it is refused by size alone.
    std::filesystem::resize_file(c / "largo.rtf", MaxDocumentoRtf + 1);
    EXPECT_FALSE(LeeArchivoDocumentoRtf(c / "largo.rtf", p));
    EXPECT_TRUE(p.empty());
    // A missing file also returns false.
    EXPECT_FALSE(LeeArchivoDocumentoRtf(c / "no.rtf", p));
}
