// The document's reference list (the name list of the drawing).
#include <gtest/gtest.h>

#include "tests/support/DocumentoPrueba.h"

TEST(ListaReferencias, FijaListaNombres) {
    using R = clDat::RegReferencia;
    clDat sinAbrir;
    std::vector<R> uno(1);
    const auto e = ErrorDe([&] { sinAbrir.FijaListaNombres(1, uno); });
    EXPECT_EQ(e.numero, 51500);

    DocumentoPrueba d{DocumentoPrueba::EnMemoria{}};
    std::vector<R> lista{{7, 12, 0xFF, 1.5, 2.5, "  ab1 ", " zz9x  "}, {0, 0, 0, 0, 0, "1234567", "ABCDEFG"}};
    d.doc.FijaListaNombres(2, lista);
    ASSERT_EQ(d.doc.NumeroReferencias(), 2);
    ASSERT_EQ(d.doc.ListaReferencias().size(), 5u);
    const R& r = d.doc.ListaReferencias()[0];
    EXPECT_EQ(r.Mitad1, "AB1    ");
    EXPECT_EQ(r.Mitad2, "ZZ9X   ");
    EXPECT_EQ(r.Valor, 7);
    EXPECT_EQ(r.Estado, 12);
    EXPECT_EQ(r.Y, 2.5);
    EXPECT_EQ(lista[0].Mitad1, "  ab1 ");  // the caller's entry is left alone
    EXPECT_EQ(d.doc.ListaReferencias()[2].Mitad1, "");

    // A second list replaces the first entirely; a negative count empties it.
    d.doc.FijaListaNombres(1, {{0, 0, 0, 0, 0, "x", "y"}});
    EXPECT_EQ(d.doc.NumeroReferencias(), 1);
    EXPECT_EQ(d.doc.ListaReferencias()[0].Mitad1, "X      ");
    EXPECT_EQ(d.doc.ListaReferencias().size(), 4u);
    d.doc.FijaListaNombres(-5, {});
    EXPECT_EQ(d.doc.NumeroReferencias(), 0);
    EXPECT_EQ(d.doc.ListaReferencias().size(), 3u);

    // A count beyond the entries given changes nothing.
    d.doc.FijaListaNombres(2, lista);
    EXPECT_THROW(d.doc.FijaListaNombres(3, lista), ErrorSistema);
    EXPECT_EQ(d.doc.NumeroReferencias(), 2);
    EXPECT_EQ(d.doc.ListaReferencias()[1].Mitad2, "ABCDEFG");
}
