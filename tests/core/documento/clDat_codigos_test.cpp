/*
 * Tests the code table of an opened document. It covers adding codes with name and type checks,
 * finding them by name without regard to case or surrounding blanks, and walking the table while
 * skipping codes hidden by the urban, rural and no-cadastre switches. It also covers deleting
 * codes, with or without asking the user, and the used-code table that links stored elements to
 * codes by name. Most tests open an empty document, add codes with CodigoPrueba, store label
 * elements through the local Rotulo helper and then read the internal tables to see the links.
 */
#include <gtest/gtest.h>

#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "tests/support/DocumentoPrueba.h"
#include "tests/support/AvisosGuion.h"

using P = AccesoDocumento;

namespace {

// A label element of the given code.
void Rotulo(cldGElto& e, const std::string& codigo, std::int16_t tipo = 301) {
    e.Borra();
    e.Tipo(tipo);
    e.Codigo(codigo);
    e.Rotulo("r");
}

}  // namespace

// Each code call shown throws 51500 before the document is opened.
TEST(clDatCodigos, SinAbrirRehusa) {
    clDat d;
    EXPECT_EQ(ErrorDe([&] { d.PrimerCodigo(); }).numero, 51500);
    EXPECT_EQ(ErrorDe([&] { d.BuscaCodigo("A"); }).texto, "No Inicializado (clDat)");
    EXPECT_EQ(ErrorDe([&] { d.AñadeCodigo(CodigoPrueba("A", 101)); }).numero, 51500);
    EXPECT_EQ(ErrorDe([&] { d.NumeroCodigosUsados(); }).numero, 51500);
    // The hidden-code filter and the transformation work on any document.
    EXPECT_FALSE(d.CodigoOculto(0));
}

// On an empty table, IndiceCodigo returns type 0, sets the index to -1 and sets the class to
// 32767.
TEST(clDatCodigos, TablaVacia) {
    clDat d;
    P::AbreVacio(d);
    EXPECT_FALSE(d.PrimerCodigo());
    EXPECT_EQ(P::CodigoActual(d), -1);
    EXPECT_EQ(P::NumCodigosValidos(d), 0);
    EXPECT_FALSE(d.SiguienteCodigo());
    EXPECT_EQ(ErrorDe([&] { d.BorraCodigo(false); }).texto, "No se puede borrar el código");
    EXPECT_EQ(ErrorDe([&] { d.CodigoActualOculto(); }).texto, "El código no existe.");
    std::int32_t i = 5;
    std::int16_t k = 0;
    EXPECT_EQ(d.IndiceCodigo("X", i, k), 0);
    EXPECT_EQ(i, -1);
    EXPECT_EQ(k, 32767);
}

TEST(clDatCodigos, AñadeYBuscaPorNombre) {
    clDat d;
    P::AbreVacio(d);
    P::Modificado(d, false);
    // AñadeCodigo returns the number of codes, trims the name and pads it to 16 characters, so "
    // casa " becomes "casa" plus 12 blanks. The new code becomes current.
    EXPECT_EQ(d.AñadeCodigo(CodigoPrueba("  casa ", 101)), 1);
    EXPECT_TRUE(P::EsModificado(d));
    EXPECT_EQ(P::Codigos(d).Datos[0].Nombre, "casa            ");
    EXPECT_EQ(P::CodigoActual(d), 0);
    EXPECT_EQ(d.AñadeCodigo(CodigoPrueba("VIA", 201)), 2);
    EXPECT_EQ(P::CodigoActual(d), 1);

    const struct {
        RegCodigo codigo;
        std::int32_t numero;
        const char* texto;
    } rechazos[] = {
        {CodigoPrueba("CASA", 101), 51506, "El código a añadir ya existe (clDat)"},
        {CodigoPrueba("                ", 101), 51510, "Nombre de código no válido (clDat)"},
        {CodigoPrueba("ABCDEFGHIJKLMNOPQ", 101), 51510, "Nombre de código no válido (clDat)"},
        {CodigoPrueba("NUEVO", 999), 51507, "Tipo de código no válido (clDat)"},
    };
    // The rejected cases are a duplicate in other case, an all-blank name, a 17-character name and
    // type 999.
    for (const auto& r : rechazos) {
        const ErrorPrueba e = ErrorDe([&] { d.AñadeCodigo(r.codigo); });
        EXPECT_EQ(e.numero, r.numero);
        EXPECT_EQ(e.texto, r.texto);
    }
    // Ultimo is still 1, so no rejected code took a slot.
    EXPECT_EQ(P::Codigos(d).Ultimo, 1);

    // BuscaCodigoNombre leaves the current code; BuscaCodigo moves it.
    EXPECT_TRUE(d.BuscaCodigoNombre(" Casa"));
    EXPECT_EQ(P::CodigoActual(d), 1);
    EXPECT_TRUE(d.BuscaCodigo("casa  "));
    EXPECT_EQ(P::CodigoActual(d), 0);
    EXPECT_FALSE(d.BuscaCodigo("NADA"));
    EXPECT_EQ(P::CodigoActual(d), 0);
}

// CROQUIS (kind 1415) is hidden with every switch off. PrimerCodigo therefore starts at index 1,
// and SiguienteCodigo stops on the last visible code and keeps it current. NumCodigosValidos still
// counts the hidden code.
TEST(clDatCodigos, RecorridoSaltaLosOcultos) {
    clDat d;
    P::AbreVacio(d);
    d.AñadeCodigo(CodigoPrueba("CROQUIS", 303, 1415));
    d.AñadeCodigo(CodigoPrueba("SIMB", 101));
    d.AñadeCodigo(CodigoPrueba("PARC", 303, 1140));
    ASSERT_TRUE(d.PrimerCodigo());
    EXPECT_EQ(P::CodigoActual(d), 1);
    EXPECT_EQ(P::NumCodigosValidos(d), 3);
    ASSERT_TRUE(d.SiguienteCodigo());
    EXPECT_EQ(P::CodigoActual(d), 2);
    EXPECT_FALSE(d.SiguienteCodigo());
    EXPECT_EQ(P::CodigoActual(d), 2);
    // Hidden codes are still found by name.
    EXPECT_TRUE(d.BuscaCodigo("croquis"));
    EXPECT_TRUE(d.CodigoActualOculto());

    clDat solo;
    P::AbreVacio(solo);
    solo.AñadeCodigo(CodigoPrueba("CROQUIS", 303, 1415));
    // With only hidden codes, PrimerCodigo fails although the count is 1.
    EXPECT_FALSE(solo.PrimerCodigo());
    EXPECT_EQ(P::NumCodigosValidos(solo), 1);
}

// Each case lists the hidden kinds among type 303 codes. Kind 1415 is hidden unless sinCatastro is
// set; urbana hides 1130 to 1150, and rustica hides 1230 to 1350. Both together add 1531 to 1550,
// and sinCatastro hides all of these except 1415. Kinds 0 and 1000 are never hidden.
TEST(clDatCodigos, CodigoOcultoSegunLosInterruptores) {
    const std::int16_t estilos[] = {0, 1000, 1130, 1140, 1150, 1230, 1240, 1330, 1340, 1350, 1415,
                                    1531, 1536, 1540, 1550};
    struct Caso {
        bool urbana, rustica, sinCatastro;
        std::vector<std::int16_t> ocultos;
    };
    const Caso casos[] = {
        {false, false, false, {1415}},
        {true, false, false, {1130, 1140, 1150, 1415}},
        {false, true, false, {1230, 1240, 1330, 1340, 1350, 1415}},
        {true, true, false, {1130, 1140, 1150, 1230, 1240, 1330, 1340, 1350, 1531, 1536, 1540, 1550, 1415}},
        {false, false, true, {1130, 1140, 1150, 1230, 1240, 1330, 1340, 1350, 1531, 1536, 1540, 1550}},
    };
    for (const auto& c : casos) {
        clDat d;
        P::AbreVacio(d);
        d.FijaOcultaUrbana(c.urbana);
        d.FijaOcultaRustica(c.rustica);
        d.FijaSinCatastro(c.sinCatastro);
        for (std::int16_t e : estilos) {
            d.AñadeCodigo(CodigoPrueba("C" + std::to_string(e), 303, e));
            const bool oculto = std::find(c.ocultos.begin(), c.ocultos.end(), e) != c.ocultos.end();
            EXPECT_EQ(d.CodigoOculto(P::CodigoActual(d)), oculto) << e << " " << c.urbana << c.rustica << c.sinCatastro;
        }
        // Other types are never hidden, whatever their kind field holds.
        d.AñadeCodigo(CodigoPrueba("SB", 102, 1415));
        EXPECT_FALSE(d.CodigoOculto(P::CodigoActual(d)));
    }
}

TEST(clDatCodigos, CodigosUsadosYReenlace) {
    clDat d;
    P::AbreVacio(d);
    d.AñadeCodigo(CodigoPrueba("ROT", 301));
    d.AñadeCodigo(CodigoPrueba("OTRO", 301));
    cldGElto e;
    Rotulo(e, "rot");
    P::Almacena(d, e);
    EXPECT_EQ(d.NumeroCodigosUsados(), 1);
    std::int32_t indice = -5;
    std::int16_t clase = 0;
    // IndiceCodigo trims the name and ignores case. It returns the code's type, gives the index of
    // the used-code entry, and gives class 32767 for a code that is not type 303.
    EXPECT_EQ(d.IndiceCodigo(" ROT ", indice, clase), 301);
    EXPECT_EQ(indice, 0);
    EXPECT_EQ(clase, 32767);

    // Deleting the code unlinks its elements; adding the name back relinks them.
    ASSERT_TRUE(d.BuscaCodigo("ROT"));
    // BorraCodigo returns the number of codes left: deleting ROT leaves OTRO, so 1. The used entry
    // keeps its name and type but gets IndCodigo -1. It is no longer counted, and loading its
    // element throws 51515.
    EXPECT_EQ(d.BorraCodigo(false), 1);
    EXPECT_EQ(P::CodigosUsados(d).Datos[0].IndCodigo, -1);
    EXPECT_EQ(d.NumeroCodigosUsados(), 0);
    EXPECT_EQ(ErrorDe([&] { P::Carga(d, 0); }).numero, 51515);

    // The unlinked entry still holds type 301, so re-adding the name as type 101 is refused.
    const ErrorPrueba cambio = ErrorDe([&] { d.AñadeCodigo(CodigoPrueba("Rot", 101)); });
    EXPECT_EQ(cambio.numero, 51514);
    EXPECT_EQ(cambio.texto, "Cambio de Tipo de código no permitido (Añade)(clDat)");

    // Re-adding the name as 301 takes a new slot, index 2, and the entry links to it again.
    d.AñadeCodigo(CodigoPrueba("Rot", 301));
    EXPECT_EQ(P::CodigosUsados(d).Datos[0].IndCodigo, 2);
    EXPECT_EQ(d.NumeroCodigosUsados(), 1);
    EXPECT_EQ(P::Carga(d, 0).Rotulo(), "r");

    // The centroid kind of a used 303 code comes from its code.
    d.AñadeCodigo(CodigoPrueba("MZ", 303, 1150));
    cldGElto m;
    m.Tipo(303);
    m.Codigo("MZ");
    m.Centroide(1150);
    m.Rotulo("m");
    P::Almacena(d, m);
    EXPECT_EQ(d.IndiceCodigo("mz", indice, clase), 303);
    EXPECT_EQ(indice, 1);
    EXPECT_EQ(clase, 1150);
}

// Codes A, B and C, with B in use. Each scripted answer goes to the next message shown. Cancel on
// the first question, or No on the in-use question, returns -1 and keeps B.
TEST(clDatCodigos, BorraPreguntandoAlUsuario) {
    GuionAvisos avisos;
    clDat d;
    P::AbreVacio(d);
    d.AñadeCodigo(CodigoPrueba("A", 301));
    d.AñadeCodigo(CodigoPrueba("B", 301));
    d.AñadeCodigo(CodigoPrueba("C", 301));
    cldGElto e;
    Rotulo(e, "B");
    P::Almacena(d, e);

    // Declining either question changes nothing.
    avisos->EsperaMensaje("Se dispone a borrar\nel código B               ", vbCancel);
    EXPECT_EQ(d.BorraCodigo(true), -1);
    avisos->EsperaMensaje("Se dispone a borrar", vbOK)
        .EsperaMensaje("El código B a borrar está utilizado en la digitalización.\n"
                       "Si lo borra PERDERA los Elementos Gráficos correspondientes.\n"
                       "¿REALMENTE DESEA BORRARLO?",
                       vbNo);
    EXPECT_EQ(d.BorraCodigo(true), -1);
    EXPECT_EQ(P::Codigos(d).Datos[1].Tipo, 301);
    // Three messages are shown in all: the first question uses OK/Cancel with the exclamation
    // icon, and the in-use question uses Yes/No with it.
    ASSERT_EQ(avisos->mostrados.size(), 3u);
    EXPECT_EQ(avisos->mostrados[0].substr(0, avisos->mostrados[0].find('|')), "Quimbrel-Códigos");
    EXPECT_EQ(avisos->botonesMostrados[0], vbOKCancel + vbExclamation);
    EXPECT_EQ(avisos->botonesMostrados[2], vbYesNo + vbExclamation);

    // Accepting both deletes it and moves on to the next code.
    avisos->EsperaMensaje("Se dispone a borrar", vbOK).EsperaMensaje("¿REALMENTE DESEA BORRARLO?", vbYes);
    // After B is deleted, 2 codes remain and C, the next code, becomes current.
    EXPECT_EQ(d.BorraCodigo(true), 2);
    EXPECT_EQ(P::Codigos(d).Datos[1].Tipo, 0);
    EXPECT_EQ(P::CodigoActual(d), 2);

    // An unused code asks only once; the last code moves back to the start.
    avisos->EsperaMensaje("el código C", vbOK);
    // Deleting C, the last slot, leaves 1 code and makes index 0 current.
    EXPECT_EQ(d.BorraCodigo(true), 1);
    EXPECT_EQ(P::CodigoActual(d), 0);
    // Without asking nothing is shown; the last code leaves no current code.
    EXPECT_EQ(d.BorraCodigo(false), 0);
    EXPECT_EQ(P::CodigoActual(d), -1);
}

// With IndHaySuperficies set, deleting a code also sets IndSuperficiesDesfasadas.
TEST(clDatCodigos, BorrarMarcaSuperficiesDesfasadas) {
    clDat d;
    P::AbreVacio(d);
    P::Cabecera(d).Indicadores = IndHaySuperficies;
    d.AñadeCodigo(CodigoPrueba("A", 101));
    d.BorraCodigo(false);
    EXPECT_EQ(P::Cabecera(d).Indicadores & IndSuperficiesDesfasadas, IndSuperficiesDesfasadas);
}

// The used codes are found by name as the code table finds codes: blanks
// around it and letter case do not count, accented capitals included, and
// a letter that differs only by its accent is another name.
TEST(clDatCodigos, CodigoUsadoPorNombreSinMayusculasNiBlancos) {
    clDat d;
    P::AbreVacio(d);
    d.AñadeCodigo(CodigoPrueba("Año", 301));
    d.AñadeCodigo(CodigoPrueba("ROT", 301));
    cldGElto e;
    Rotulo(e, "año");
    P::Almacena(d, e);
    Rotulo(e, " AÑO ");
    P::Almacena(d, e);
    Rotulo(e, "rot");
    P::Almacena(d, e);
    // "año" and " AÑO " share one used entry, so only two entries exist.
    EXPECT_EQ(d.NumeroCodigosUsados(), 2);

    struct Caso {
        const char* nombre;
        std::int16_t tipo;
        std::int32_t indice;
    };
    // "ANO" differs from "Año" only by the accent and is not found; an empty name finds nothing.
    const Caso casos[] = {
        {"Año", 301, 0}, {"  AÑO  ", 301, 0}, {"año", 301, 0}, {"ANO", 0, -1},
        {"Rot", 301, 1}, {" rot", 301, 1},    {"ROTO", 0, -1}, {"", 0, -1},
    };
    for (const Caso& c : casos) {
        std::int32_t indice = -5;
        std::int16_t clase = 0;
        EXPECT_EQ(d.IndiceCodigo(c.nombre, indice, clase), c.tipo) << c.nombre;
        EXPECT_EQ(indice, c.indice) << c.nombre;
    }
}
