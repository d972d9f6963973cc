// Code pages 1252 and 850, character counts and fixed text fields.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/base/PaginaCodigos.h"

TEST(PaginaCodigos, AnsiYOemIdaYVuelta) {
    const std::string t = "Año Ñandú €çÇ";
    // Round trips through code page 1252 keep every character that has a code there.
    EXPECT_EQ(AnsiAUtf8(Utf8AAnsi(t)), t);
    EXPECT_EQ(OemAUtf8(Utf8AOem("AÑO ñ Ü")), "AÑO ñ Ü");
    EXPECT_EQ(Utf8AAnsi("ñ"), "\xF1");
    // The same "ñ" is 0xF1 in 1252 but 0xA4 in 850.
    EXPECT_EQ(Utf8AOem("ñ"), "\xA4");
    EXPECT_EQ(Utf8AAnsi("€"), "\x80");
    // Characters without a code in the page become "_".
    EXPECT_EQ(Utf8AAnsi("a→b"), "a_b");
    // 850 has no "€", so it becomes "_".
    EXPECT_EQ(Utf8AOem("€"), "_");
    // Invalid UTF-8 never fails.
    EXPECT_EQ(Utf8AAnsi(std::string("a\xFF\xC3") + "b"), "a__b");
}

TEST(PaginaCodigos, CuentaCaracteres) {
    EXPECT_EQ(LongitudCaracteres("Peñón"), 5u);
    EXPECT_EQ(SubcadenaCaracteres("Peñón", 2, 2), "ñó");
    EXPECT_EQ(SubcadenaCaracteres("Peñón", 4), "n");
    EXPECT_EQ(SubcadenaCaracteres("Peñón", 9), "");
    // A lone lead byte still counts as one character.
    EXPECT_EQ(LongitudCaracteres("\xC3"), 1u);
}

TEST(PaginaCodigos, CamposFijos) {
    // "Peñas" is five 1252 bytes, padded with three spaces to reach 8.
    const std::string b = EscribeCampoFijo("Peñas", 8);
    EXPECT_EQ(b, "Pe\xF1" "as   ");
    // Reading the field drops the padding and converts back to UTF-8.
    EXPECT_EQ(LeeCampoFijo(reinterpret_cast<const std::uint8_t*>(b.data()), b.size()), "Peñas");
    // Text longer than the field is cut to its width.
    EXPECT_EQ(EscribeCampoFijo("abcdef", 3), "abc");
}
