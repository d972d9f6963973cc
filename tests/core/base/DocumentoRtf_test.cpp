#include <gtest/gtest.h>

#include "core/base/DocumentoRtf.h"
#include "core/base/Informes.h"

TEST(DocumentoRtf, MarkdownAParrafos) {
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
    const auto r = LeeDocumentoRtf("{\\rtf1 {\\*\\generator otro;}hola\\par}");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].Texto, "hola");
}
