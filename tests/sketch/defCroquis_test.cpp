#include <gtest/gtest.h>

#include "sketch/defCroquis.h"

TEST(defCroquis, SeparaTextoCentroide) {
    struct Caso {
        std::string texto, parte1, parte2;
    } casos[] = {
        {"  ab . cd  ", "AB ", "CD"},      // the part before the point keeps its blank
        {"a.b.c", "A", "B.C"},             // only the first point splits
        {"portal", "PORTAL", ""},          // no point: the whole text
        {".ab", "", ""},                   // begins with a point
        {"  .  ", "", ""},                 // only a point
        {"", "", ""},
        {"   ", "", ""},
        {"ab.", "AB", ""},
        {"año.ñu é", "AÑO", "ÑU É"},       // accented capitals
    };
    for (const auto& c : casos) {
        std::string p1 = "x", p2 = "y";
        defCroquis::SeparaTextoCentroide(c.texto, p1, p2);
        EXPECT_EQ(p1, c.parte1) << c.texto;
        EXPECT_EQ(p2, c.parte2) << c.texto;
    }
}
