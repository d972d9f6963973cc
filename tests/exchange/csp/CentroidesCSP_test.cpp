// The centroid file's records: the columns of every kind, the reference
// forms, the style and zone letters, the surface by state, the orthophoto
// name, the textual attribute, the header, and the numbers of the
// inheritance questions.
#include "exchange/csp/CentroidesCSP.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "core/documento/cldGElto.h"
#include "raster/ListaOrtos.h"
#include "tests/support/DocumentoPrueba.h"

namespace {

// A centroid element of a kind, its code "COD", level 40, at (x, y).
struct Centro {
    cldGElto e;
    // The defaults X 1234.5 and Y 4567.25 are written in hundredths, 123450 and 456725, which is
    // what Medio expects; the code is "COD" and the level 40 for every kind.
    Centro(std::int16_t kind, double x = 1234.5, double y = 4567.25) {
        e.Codigo("COD");
        e.Tipo(303);
        e.Centroide(kind);
        e.Nivel = 40;
        e.X0 = x;
        e.Y0 = y;
    }
};

// Padding helper; each expected field below is built to its exact width with it.
std::string Blancos(std::size_t n) { return std::string(n, ' '); }

// The columns common to every record of Centro: code, level, X and Y.
const std::string Medio = "COD" + Blancos(13) + "  40   123450    456725";

// Each case builds one record and checks it slice by slice: class in columns 0–1, reference in
// 2–15, the shared block in 16–54, surface in 55–70, orthophoto in 71–80 and attributes from 81
// for 45 columns, so a normal record is 126 columns.
TEST(RegistroCSP, ColumnasPorClase) {
    clMath gm;
    // An empty orthophoto list, so the orthophoto slice must stay blank for every case.
    const std::vector<RegOrtofoto> sinOrtos;
    struct Caso {
        std::int16_t kind;
        std::function<void(cldGElto&)> prepara;
        // A referencia of "*" means the expected value is whatever RefCat() the element reports
        // after prepara; the 1240 case only checks that the record copies it.
        std::string referencia, atributos;
    };
    // Traces from the cases: block 123 and parcel 4 give "0012304", and the plane is uppercased
    // and right-aligned in 7 columns ("ab12" → "   AB12"); way 12 and number 3 take 5 and 4
    // columns, with "bis" cut to its first letter ("   12   3b"); way 99999 with no number still
    // writes "0".
    const std::vector<Caso> casos = {
        {0, [](cldGElto& e) { e.Rotulo("GENERAL"); }, Blancos(14), "GENERAL"},
        // Zone 27 has no letter of its own: "A"; zone 31 is "1".
        {1330, [](cldGElto& e) { e.ZonaCon(27); e.EntMenor(1); e.Poligono(5); e.Parcela(12); e.Rotulo("a");
                                  e.Abstracta = true; },
         "A0012700500012", "1a"},
        {1340, [](cldGElto& e) { e.ZonaCon(31); e.Poligono(5); e.Parcela(7); }, "10003100500007", ""},
        {1350, [](cldGElto& e) { e.Poligono(999); }, "A0000099900000", ""},
        {1130, [](cldGElto& e) { e.Manzana(123); e.Parcela(4); e.Plano("ab12"); e.Rotulo("_x"); },
         "0012304   AB12", "_x"},
        {1140, [](cldGElto& e) { e.Manzana(123); e.Parcela(4); e.Plano("TB1234S"); e.Via(12); e.Policia(3);
                                  e.Duplicado("bis"); },
         "0012304TB1234S", "   12   3b"},
        {1150, [](cldGElto& e) { e.Manzana(99999); e.Plano("1"); }, "9999900      1", ""},
        {1240, [](cldGElto& e) { e.Parcela(5); e.Plano("h"); e.Via(99999); }, "*", "99999   0 "},
        {1536, [](cldGElto& e) { e.Estilo(33); e.RefCat("28079A01200005"); e.Rotulo("_c"); },
         "28079A01200005", "R_c"},
        {1531, [](cldGElto& e) { e.Estilo(22); e.RefCat("0012304TB1234S"); e.Rotulo("_c"); },
         "0012304TB1234S", "U.c"},
        {1540, [](cldGElto& e) { e.Estilo(44); e.RefCat("0012304TB1234S"); e.Via(5); e.Policia(10);
                                  e.Paraje(77); },
         "0012304TB1234S", "L    5  10    77"},
        {1550, [](cldGElto& e) { e.Estilo(33); e.RefCat("28079A01200000"); }, "28079A01200000", "R"},
    };
    for (const Caso& c : casos) {
        Centro x(c.kind);
        // The kind-specific fields are set on top of the code, level and position that Centro
        // already set.
        c.prepara(x.e);
        const std::string r = RegistroCSP(x.e, sinOrtos, gm);
        ASSERT_EQ(r.size(), LargoRegistroCSP) << c.kind << " [" << r << "]";
        // The class is zero-padded to two digits by adding 100 and dropping the first digit: a
        // class of 5 gives "105", then "05"; 23 gives "123", then "23".
        EXPECT_EQ(r.substr(0, 2), std::to_string(ClaseRegistroCSP(c.kind) + 100).substr(1)) << c.kind;
        const std::string ref = c.referencia == "*" ? x.e.RefCat() : c.referencia;
        // The expected reference is padded or cut to 14 columns, so a longer RefCat is compared
        // only in its first 14 characters.
        EXPECT_EQ(r.substr(2, 14), (ref + Blancos(14)).substr(0, 14)) << c.kind;
        // Code in 16 columns, level in 4, X in 9 and Y in 10, both coordinates in hundredths: 16 +
        // 4 + 9 + 10 = 39.
        EXPECT_EQ(r.substr(16, 39), Medio) << c.kind;
        EXPECT_EQ(r.substr(55, 16), Blancos(16)) << c.kind;  // no calculated surface
        // No orthophotos were passed, so these 10 columns stay blank.
        EXPECT_EQ(r.substr(71, 10), Blancos(10)) << c.kind;
        // This slice runs to the end of the record, so it also pins the length: 81 + 45 = 126.
        EXPECT_EQ(r.substr(81), c.atributos + Blancos(45 - c.atributos.size())) << c.kind;
    }
}

// Kinds 1000 and 1415 are centroids the export refuses, as is the non-centroid element of type
// 102; kind 1140 is accepted.
TEST(RegistroCSP, SoloLosCentroidesDeLaTabla) {
    for (std::int16_t k : {1000, 1415}) {
        Centro c(k);
        EXPECT_FALSE(ExportableCSP(c.e)) << k;
    }
    cldGElto simbolo;
    simbolo.Codigo("S");
    simbolo.Tipo(102);
    EXPECT_FALSE(ExportableCSP(simbolo));
    Centro p(1140);
    EXPECT_TRUE(ExportableCSP(p.e));
}

// Only states 2 and 4 write the surface, rounded to two decimals and right-aligned in 16 columns:
// 440320.456 → "       440320.46"; states 0 and 1 leave the field blank although a value is
// stored.
TEST(RegistroCSP, SuperficieSoloCalculada) {
    clMath gm;
    for (std::int16_t estado : {0, 1, 2, 4}) {
        Centro c(1150);
        c.e.SpEstado(estado);
        c.e.Superficie(440320.456);
        const std::string campo = RegistroCSP(c.e, {}, gm).substr(55, 16);
        EXPECT_EQ(campo, estado == 2 || estado == 4 ? "       440320.46" : Blancos(16)) << estado;
    }
}

TEST(RegistroCSP, NumeroAnchoEmpujaLosCampos) {
    clMath gm;
    Centro c(1150, 12345678.9, 4567.25);  // 1234567890 hundredths: 10 figures in 9 columns
    const std::string r = RegistroCSP(c.e, {}, gm);
    // A value wider than its 9 columns is written whole rather than cut, so the record grows by
    // one column.
    ASSERT_EQ(r.size(), LargoRegistroCSP + 1);
    EXPECT_EQ(r.substr(36, 10), "1234567890");
    // Y therefore starts one column later, at 46 instead of 45, still in its 10 columns.
    EXPECT_EQ(r.substr(46, 10), "    456725");
}

TEST(RegistroCSP, ErroresDelElemento) {
    clMath gm;
    Centro sinRotulo(1130);
    // A 1130 centroid without a label raises error 51659 with this message.
    EXPECT_EQ(prueba_documento::ErrorDe(51659, [&] { RegistroCSP(sinRotulo.e, {}, gm); }), "Rótulo vacío (clDG)");
    Centro sinReferencia(1550);
    // Style 22 with no RefCat set leaves the 1550 centroid without a reference, which raises
    // 51671.
    sinReferencia.e.Estilo(22);
    EXPECT_EQ(prueba_documento::ErrorDe(51671, [&] { RegistroCSP(sinReferencia.e, {}, gm); }),
              "Referencia catastral vacía (clDG)");
    // A NaN X must raise ErrorSistema numbered NumeroDesbordamiento; a normal return fails the
    // test.
    Centro nan(1150, std::numeric_limits<double>::quiet_NaN());
    try {
        RegistroCSP(nan.e, {}, gm);
        ADD_FAILURE() << "NaN escrito";
    } catch (const ErrorSistema& e) {
        EXPECT_EQ(e.Numero(), NumeroDesbordamiento);
    }
}

TEST(RegistroCSP, Ortofoto) {
    clMath gm;
    // A square of side lado with its lower-left corner at (x0, y0), corners listed clockwise from
    // the upper-left; the name is padded or cut to 16 characters.
    auto orto = [](const std::string& nombre, double x0, double y0, double lado) {
        RegOrtofoto o;
        o.FijaEsquinas({x0, y0 + lado, x0 + lado, y0 + lado, x0 + lado, y0, x0, y0});
        o.Ortofoto = (nombre + Blancos(16)).substr(0, 16);
        return o;
    };
    struct Caso {
        std::vector<RegOrtofoto> ortos;
        std::string campo;
    };
    // The centroid is at (1234.5, 4567.25): outside the 0–10 square; inside both PRIMERA and
    // SEGUNDA, where the first in the list wins; and in the last case the first square holding it
    // has a blank name and is passed over for the next, whose 16-character name is cut to 10
    // columns.
    const std::vector<Caso> casos = {
        {{orto("LEJOS", 0, 0, 10)}, Blancos(10)},
        {{orto("LEJOS", 0, 0, 10), orto("PRIMERA", 1000, 4000, 1000), orto("SEGUNDA", 1000, 4000, 1000)},
         "PRIMERA   "},
        {{orto("", 1000, 4000, 1000), orto("0123456789ABCDEF", 1200, 4500, 100)}, "0123456789"},
    };
    for (const Caso& c : casos) {
        Centro x(1150);
        EXPECT_EQ(RegistroCSP(x.e, c.ortos, gm).substr(71, 10), c.campo);
    }
}

TEST(RegistroCSP, AtributoTextual) {
    struct Caso {
        std::string texto, campo;
    };
    const std::vector<Caso> casos = {
        {"", Blancos(128)},
        {"   ", Blancos(128)},
        {"  uno\tdos\r\ntres  ", "uno dos  tres" + Blancos(115)},
        {std::string(200, 'x'), std::string(128, 'x')},
        {"año", "a\xf1o" + Blancos(125)},
    };
    // Leading and trailing blanks go, tab, CR and LF each become one space, the result is padded
    // or cut to 128, and the ñ written in the source comes out as the single byte \xf1.
    for (const Caso& c : casos) EXPECT_EQ(TextoAtributoCSP(c.texto), c.campo) << c.texto;
}

TEST(RegistroCSP, Cabecera) {
    std::string ruta = "/";
    // A 200-character path, longer than the 123 columns of the name field.
    for (int i = 0; ruta.size() < 200; ++i) ruta += static_cast<char>('a' + i % 26);
    const std::string c = CabeceraCSP(ruta, LargoRegistroCSP);
    ASSERT_EQ(c.size(), 126u);
    EXPECT_EQ(c.substr(0, 2), "00");
    // A path that is too long keeps its first 39 characters, then "....", then everything from
    // index 120 on (80 characters): 39 + 4 + 80 = 123.
    EXPECT_EQ(c.substr(2, 123), ruta.substr(0, 39) + "...." + ruta.substr(120));
    // At the long length a short path is only padded: 2 + 8 + 244 = 254 characters.
    EXPECT_EQ(CabeceraCSP("/d/o.slv", LargoRegistroLargoCSP), "00/d/o.slv" + Blancos(244));
}

TEST(Herencia, Resolucion) {
    const std::vector<std::pair<double, std::string>> casos = {
        {1000, "0.750"}, {5000, "1.875"}, {25000, "5.000"}, {0, "0.050"}, {20, "0.050"}, {500, "0.625"},
        {2900, "1.088"}, {10500, "2.100"}};
    // Resolution by scale, to three decimals: 1000 → 0.750, 5000 → 1.875, 25000 → 5.000, while
    // scales 0 and 20 both give 0.050.
    for (const auto& [escala, texto] : casos)
        EXPECT_EQ(defGeneral::FormatoNumero(ResolucionHerencia(escala), 1, 3), texto) << escala;
}

TEST(Herencia, RespuestaNivel) {
    struct Caso {
        std::string texto;
        double minimo, maximo;
        bool conMaximo;
        std::int32_t nivel;
    };
    const std::vector<Caso> casos = {
        {"40", 0, 9999, false, 40}, {"12.6", 0, 9999, false, 13}, {"12,6", 0, 9999, false, 13},
        {"12.5", 0, 9999, false, 12}, {"13.5", 0, 9999, false, 14}, {"0", 0, 9999, false, -1},
        {"9999", 0, 9999, false, -1}, {"9998", 0, 9999, false, 9998}, {"texto", 0, 9999, false, -1},
        {"-3", 0, 9999, false, -1}, {"40", 40, 9999, true, -1}, {"9999", 40, 9999, true, 9999},
        {"1e400", 0, 9999, false, -1},
    };
    // The answer may use a point or a comma and is rounded half to even (12.5 → 12, 13.5 → 14);
    // both bounds exclude their own value, except the maximum when conMaximo is set, and every
    // rejection, including non-numbers and the overflowing 1e400, gives -1.
    for (const Caso& c : casos)
        EXPECT_EQ(NivelRespuesta(c.texto, c.minimo, c.maximo, c.conMaximo), c.nivel) << c.texto;
}

TEST(Herencia, RegistroPareado) {
    const std::string r = RegistroHerenciaCSP("abc", std::string(130, 'u'));
    // A paired record is two records side by side: the first padded to 126, the second cut from
    // 130 to 128, 254 in all.
    ASSERT_EQ(r.size(), 254u);
    EXPECT_EQ(r.substr(0, 126), "abc" + Blancos(123));
    EXPECT_EQ(r.substr(126), std::string(128, 'u'));
}

}  // namespace
