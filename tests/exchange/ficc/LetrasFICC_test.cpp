// The header letters every FICC user tells a file by: kinds, families, and
// the MUC scope letters, the naming one and the others a variant takes.
#include "exchange/ficc/LetrasFICC.h"

#include <gtest/gtest.h>

#include <string>

TEST(LetrasFICC, TiposYFamilias) {
    // Kind letters are accepted only as the uppercase letters listed. Lowercase 't', 'Q', the
    // blank, the tab and '\0' are refused, and so is 'C', which is a family letter instead.
    for (char c : std::string("TPSAX")) EXPECT_TRUE(EsLetraArchivoFICC(c)) << c;
    for (char c : std::string("tQ C\t")) EXPECT_FALSE(EsLetraArchivoFICC(c)) << c;
    EXPECT_FALSE(EsLetraArchivoFICC('\0'));
    EXPECT_EQ(FamiliaDeLetraFICC('U'), FamiliaFICC::ClasicaUrbana);
    EXPECT_EQ(FamiliaDeLetraFICC('R'), FamiliaFICC::ClasicaRustica);
    EXPECT_EQ(FamiliaDeLetraFICC('C'), FamiliaFICC::MUC);
    // A blank family letter is its own family, Croquis. The tab, lowercase 'u', 'X' and '\0' are
    // Desconocida, and int(c) makes the unprintable ones readable in a failure.
    EXPECT_EQ(FamiliaDeLetraFICC(' '), FamiliaFICC::Croquis);
    for (char c : {'\t', 'u', 'X', '\0'}) EXPECT_EQ(FamiliaDeLetraFICC(c), FamiliaFICC::Desconocida) << int(c);
    EXPECT_EQ(LetraFamiliaFICC(VarianteFICC::ClasicoUrbana), 'U');
    EXPECT_EQ(LetraFamiliaFICC(VarianteFICC::ClasicoRustica), 'R');
    // Both MUC variants share 'C', so the family letter alone cannot tell urban from rural MUC;
    // the scope letters below do.
    EXPECT_EQ(LetraFamiliaFICC(VarianteFICC::MUCUrbana), 'C');
    EXPECT_EQ(LetraFamiliaFICC(VarianteFICC::MUCRustica), 'C');
}

TEST(LetrasFICC, AmbitoDeLasCabecerasMUC) {
    struct Caso {
        char letra;
        bool conocida;
        VarianteFICC v;
        bool nombra;  // the letter names the scope
    };
    const Caso casos[] = {
        {'P', true, VarianteFICC::MUCUrbana, true},
        {'O', true, VarianteFICC::MUCRustica, true},
        {'D', true, VarianteFICC::MUCRustica, false},
        {'Q', false, VarianteFICC::MUCRustica, false},
        {'\0', false, VarianteFICC::MUCRustica, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(int(c.letra));
        // v starts as a classic variant, so a passing known case shows that VarianteMUCDeLetra did
        // write it; unknown letters skip the checks on v.
        VarianteFICC v = VarianteFICC::ClasicoUrbana;
        EXPECT_EQ(VarianteMUCDeLetra(c.letra, v), c.conocida);
        if (!c.conocida) continue;
        EXPECT_EQ(v, c.v);
        EXPECT_TRUE(LetraAmbitoAdmitida(v, c.letra));
        // 'D' is admitted for rural MUC, yet LetraAmbitoMUC gives 'O' for it, so admitting a
        // letter and naming the scope differ.
        EXPECT_EQ(LetraAmbitoMUC(v) == c.letra, c.nombra);
    }
    EXPECT_FALSE(LetraAmbitoAdmitida(VarianteFICC::MUCUrbana, 'O'));
    EXPECT_FALSE(LetraAmbitoAdmitida(VarianteFICC::MUCRustica, 'P'));
    EXPECT_TRUE(LetraAmbitoAdmitida(VarianteFICC::ClasicoUrbana, 'Z'));
    EXPECT_TRUE(EsMUC(VarianteFICC::MUCRustica) && EsRustica(VarianteFICC::MUCRustica));
    EXPECT_FALSE(EsMUC(VarianteFICC::ClasicoRustica) || EsRustica(VarianteFICC::MUCUrbana));
}
