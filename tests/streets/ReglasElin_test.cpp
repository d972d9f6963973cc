/*
 * Tests the rules for linear entities: the editor's and selector's abbreviation tables and the
 * lookup in them, the checks on a typed entry's fields and on duplicate numbers, the verdict on an
 * axis code against a document's code list with the question it leads to, and the search by number
 * or by text of the name.
 */
#include "streets/ReglasElin.h"

#include <gtest/gtest.h>

#include "tests/support/DocumentoPrueba.h"

TEST(ReglasElin, TablasDeSiglas) {
    const auto& e = TablaSiglasEditor();
    const auto& s = TablaSiglasSelector();
    ASSERT_EQ(e.size(), 93u);
    ASSERT_EQ(s.size(), 88u);
    EXPECT_EQ(e[SiglasDefecto], "CL   Calle");
    EXPECT_EQ(s[SiglasDefecto], "CL   Calle");
    // Selector entries match the editor's index for index, except at 4, 78, 80 and 81, which are
    // blank. An index therefore means the same in both tables.
    for (std::size_t i = 0; i < s.size(); ++i)
        if (i == 4 || i == 78 || i == 80 || i == 81)
            EXPECT_EQ(s[i], "") << i;
        else
            EXPECT_EQ(s[i], e[i]) << i;
    // The lookup ignores case and trailing spaces. "AO" sits at 4 and "ZN" at 92, so the selector
    // finds neither: one slot is blank and the other is past its 88 entries.
    struct Caso {
        const char* siglas;
        int editor, selector;
    } casos[] = {{"CL", 15, 15}, {"cl   ", 15, 15}, {"AO", 4, -1}, {"VIA", 87, 87}, {"ZN", 92, -1},
                 {"P", 85, 85},  {"B.", 84, 84},    {"XX", -1, -1}, {"CALLEJ", -1, -1}};
    for (const Caso& c : casos) {
        EXPECT_EQ(IndiceSiglas(e, c.siglas), c.editor) << c.siglas;
        EXPECT_EQ(IndiceSiglas(s, c.siglas), c.selector) << c.siglas;
    }
}

// Numbers that are empty, not numeric, or outside 1 to 999999999 fail on the number field. With a
// valid number, a blank name or code fails on that field with its own message, and "0.6" is
// accepted.
TEST(ReglasElin, ComprobacionDeLosCampos) {
    struct Caso {
        const char *numero, *nombre, *codigo;
        CampoElin campo;
        const char* mensaje;
    } casos[] = {
        {"", "Mayor", "EJE", CampoElin::Numero, "Valor de entidad lineal no válido. (1-999999999)."},
        {"0", "Mayor", "EJE", CampoElin::Numero, "Valor de entidad lineal no válido. (1-999999999)."},
        {"-3", "Mayor", "EJE", CampoElin::Numero, "Valor de entidad lineal no válido. (1-999999999)."},
        {"1000000000", "Mayor", "EJE", CampoElin::Numero, "Valor de entidad lineal no válido. (1-999999999)."},
        {"abc", "Mayor", "EJE", CampoElin::Numero, "Valor de entidad lineal no válido. (1-999999999)."},
        {"999999999", "  ", "EJE", CampoElin::Nombre, "Debe dar valor al campo: Nombre de Vía."},
        {"1", "Mayor", " ", CampoElin::Codigo, "Debe dar valor al campo: Código del Eje."},
        {"0.6", "Mayor", "EJE", CampoElin::Ninguno, ""},
        {"999999999", "Mayor", "EJE", CampoElin::Ninguno, ""},
    };
    for (const Caso& c : casos) {
        const FalloElin f = CompruebaCamposElin(c.numero, c.nombre, c.codigo);
        EXPECT_EQ(f.campo, c.campo) << c.numero << "|" << c.nombre;
        EXPECT_EQ(f.mensaje, c.mensaje);
    }
    // Halves round to the even neighbour, 2.5 to 2 and 3.5 to 4; a value too large clamps to the
    // int32 maximum.
    EXPECT_EQ(NumeroTecleado("2.5"), 2);
    EXPECT_EQ(NumeroTecleado("3.5"), 4);
    EXPECT_EQ(NumeroTecleado("1e300"), std::numeric_limits<std::int32_t>::max());
}

// Slot 0 holds 12 and slot 1 is deleted. 12 is a duplicate unless slot 0, the one being edited, is
// excluded, and 13 is never one.
TEST(ReglasElin, DuplicadosSoloEntreVivasYSinElHuecoEditado) {
    TablaElin t;
    t.PonNumero(static_cast<std::size_t>(t.AñadeRegistro()), 12);
    t.PonNumero(static_cast<std::size_t>(t.AñadeRegistro()), -1);
    EXPECT_EQ(CompruebaDuplicadoElin(t, 12, -1).mensaje, "La Entidad Lineal 12 ya existe.\nDebe cambiar de número.");
    EXPECT_FALSE(CompruebaDuplicadoElin(t, 12, 0));
    EXPECT_FALSE(CompruebaDuplicadoElin(t, 13, -1));
}

// EJE3D and SINENT share type 203, but SINENT has 4 added to its flags. LINDE is made the current
// code first, so the loop can check that each verdict leaves it current.
TEST(ReglasElin, VeredictoDelCodigoDelEjeYElCodigoActualRepuesto) {
    DocumentoPrueba d;
    d.Codigo("EJE3D", 203, EnPantalla)
        .Codigo("SINENT", 203, EnPantalla | 4)
        .Codigo("LINDE", 201)
        .Codigo("PUNTO", 101);
    ASSERT_TRUE(d->BuscaCodigo("LINDE"));
    struct Caso {
        const char* codigo;
        VeredictoEje v;
    } casos[] = {{"EJE3D", VeredictoEje::Valido}, {"eje3d", VeredictoEje::Valido},
                 {"SINENT", VeredictoEje::NoValido}, {"PUNTO", VeredictoEje::NoValido},
                 {"NADA", VeredictoEje::NoExiste}};
    // The check ignores case. Only EJE3D is valid; SINENT and the type-101 code are not; an
    // unknown code does not exist.
    for (const Caso& c : casos) {
        EXPECT_EQ(CompruebaCodigoEje(&*d, c.codigo), c.v) << c.codigo;
        EXPECT_EQ(d->NombreCodigo(), "LINDE") << c.codigo;
    }
    // With no document the code goes unchecked. The question trims the code, " X " showing as
    // "(X)", and a valid code asks nothing.
    EXPECT_EQ(CompruebaCodigoEje(nullptr, "NADA"), VeredictoEje::SinComprobar);
    EXPECT_EQ(PreguntaCodigoEje(VeredictoEje::NoExiste, " X "),
              "Código del Eje (X) no existe en\nlista de códigos.\n\n¿ Realmente desea utilizarlo ?");
    EXPECT_EQ(PreguntaCodigoEje(VeredictoEje::NoValido, "X"),
              "Código del Eje (X) no es válido para\nentidades lineales. (Válidos: Líneas 3D con Ent.Lin.).\n\n¿ "
              "Realmente desea utilizarlo ?");
    EXPECT_EQ(PreguntaCodigoEje(VeredictoEje::Valido, "X"), "");
}

// Slots hold 12, a deleted entry, 5 and 7. "12" is matched as a number only, so searching on from
// slot 0 does not find the "12" in slot 2's name. "mayor" skips the deleted slot and does not wrap
// around after slot 2. Numbers outside 1 to 999999999 find nothing. The text match ignores case,
// including "Ñ", and keeps its spaces.
TEST(ReglasElin, BusquedaPorNumeroOPorTextoDelNombre) {
    TablaElin t;
    auto pon = [&](std::int32_t n, const char* via) {
        RegElin r;
        r.Numero = n;
        r.NombreVia = via;
        t.AñadeRegistro(r);
    };
    pon(12, "Plaza Mayor");
    pon(-1, "Calle Mayor");
    pon(5, "Mayor de Abajo 12");
    pon(7, "Peña Grande");
    struct Caso {
        const char* texto;
        std::int32_t desde, esperado;
    } casos[] = {
        {"12", -1, 0},       {"12", 0, -1},        {"mayor", -1, 0}, {"mayor", 0, 2}, {"mayor", 2, -1},
        {"0", -1, -1},       {"-5", -1, -1},       {"1000000000", -1, -1}, {"peña", -1, 3}, {"PEÑA", -1, 3},
        {" de ", -1, 2},
    };
    for (const Caso& c : casos) EXPECT_EQ(BuscaElin(t, c.texto, c.desde), c.esperado) << c.texto << " " << c.desde;
}
