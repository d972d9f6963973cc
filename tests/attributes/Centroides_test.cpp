#include <gtest/gtest.h>

#include <cmath>

#include "attributes/AtrDis.h"
#include "attributes/AtrRus.h"
#include "attributes/AtrUrb.h"
#include "core/documento/cldGElto.h"
#include "core/estado/EstadoVentana.h"
#include "tests/attributes/CentroidePrueba.h"
#include "tests/attributes/DialogoGrabado.h"
#include "tests/attributes/ElementoDeCodigo.h"
#include "tests/support/DocumentoPrueba.h"

using namespace Centroides;

TEST(Centroides, ReglasDeRotulos) {
    // Each tuple is number, coded label and numeric label. Below 100 the number is two digits
    // ("07"). From 100 the tens become a letter: 100 is A0, 109 is A9, 110 is B0, 329 is Z9, and
    // 330 or more is "Z+". Zero and negatives code as "00", while the numeric form keeps "-5".
    const std::vector<std::tuple<std::int32_t, std::string, std::string>> urbanas = {
        {7, "07", "07"},    {100, "A0", "100"}, {109, "A9", "109"}, {110, "B0", "110"},
        {329, "Z9", "329"}, {330, "Z+", "330"}, {0, "00", "00"},    {-5, "00", "-5"}};
    for (const auto& [n, codigo, numero] : urbanas) {
        EXPECT_EQ(RotuloParcelaUrbana(n, false), codigo) << n;
        EXPECT_EQ(RotuloParcelaUrbana(n, true), numero) << n;
    }
    // A block label is its number padded to five digits.
    EXPECT_EQ(RotuloManzana(42), "00042");
    struct Dis {
        const char* caract;
        double cuadricula, parcela;
        const char* rotulo;
    };
    // The label joins two initial characters, two grid digits and three parcel digits. "a" becomes
    // "0A", "XYZ" keeps "YZ", blanks become "00" and "ñ" uppercases to "Ñ". Out-of-range values
    // clamp: grid -3 gives 00, 120 and 1e20 give 99; parcel 1500 gives 999, -1e20 gives 000.
    // Halves round to even: 3.5 gives 04, 7.5 gives 008, 2.5 gives 002.
    const std::vector<Dis> dis = {{"a", 7, 5, "0A07005"},      {"", 0, 0, "0000000"},
                                  {"  ", -3, 1500, "0000999"}, {"XYZ", 120, 2.5, "YZ99002"},
                                  {"ñ", 3.5, 7.5, "0Ñ04008"},  {"b", 1e20, -1e20, "0B99000"}};
    for (const auto& k : dis) EXPECT_EQ(Centroides::ComponerRotulo(k.caract, k.cuadricula, k.parcela), k.rotulo);
    // Plans are trimmed and uppercased, and only the last seven characters are kept: "123456789"
    // becomes "3456789".
    const std::vector<std::pair<const char*, const char*>> planos = {
        {" ab12345 ", "AB12345"}, {"vkñ4704", "VKÑ4704"}, {"123456789", "3456789"}, {"", ""}, {"x", "X"}};
    for (auto [t, r] : planos) EXPECT_EQ(NormalizaPlano(t), r) << t;
    EXPECT_EQ(NormalizaCaractIni("a"), "0A");
    EXPECT_EQ(NormalizaCaractIni(""), "00");
    EXPECT_EQ(NormalizaDuplicado(" bis "), "B");
    // Empty text or up to four zeros, with blanks around them, counts as a zero label; five zeros
    // does not.
    for (const char* t : {"", "0", "00", "000", "0000", " 00 "}) EXPECT_TRUE(EsRotuloCero(t)) << t;
    for (const char* t : {"00000", "a", "01"}) EXPECT_FALSE(EsRotuloCero(t)) << t;
}

TEST(AtrUrb, RotuloDeLaParcelaAlSalirDeSuCaja) {
    struct Caso {
        const char* parcela;
        bool numerico;
        const char *texto, *rotulo;
    };
    // On leaving the parcel box, halves round to even (7.5 and 8.5 both give 8). A comma is a
    // decimal point ("12,6" gives 13). Text that is not a number becomes 0. A huge value is
    // written out in full, and its coded label is "Z+". chkRotNum picks the numeric label over the
    // coded one.
    const std::vector<Caso> casos = {{"7.5", false, "8", "08"},
                                     {"8.5", false, "8", "08"},
                                     {"A0", false, "0", "00"},
                                     {"12,6", true, "13", "13"},
                                     {"123", true, "123", "123"},
                                     {"329", false, "329", "Z9"},
                                     {"1e20", false, "100000000000000000000", "Z+"}};
    for (const auto& k : casos) {
        cldGElto e;
        Centroide(e, 1140);
        EstadoVentana estado = Estado();
        CajasUrb c = CargaUrb(e, estado, false);
        c.chkRotNum = k.numerico;
        c.txtParcela = k.parcela;
        ValidaParcelaUrb(c);
        EXPECT_EQ(c.txtParcela, k.texto) << k.parcela;
        EXPECT_EQ(c.txtRotulo, k.rotulo) << k.parcela;
    }
    // A block's label follows its box, also when editing.
    cldGElto m;
    Centroide(m, 1150);
    m.Manzana(42);
    m.Rotulo("propio");
    EstadoVentana estado = Estado();
    // A new block takes its label from the block number. An edit keeps the element's own label
    // until the block box is left.
    EXPECT_EQ(CargaUrb(m, estado, false).txtRotulo, "00042");
    CajasUrb c = CargaUrb(m, estado, true);
    EXPECT_EQ(c.txtRotulo, "propio");
    c.txtManzana = "123";
    ValidaManzanaUrb(c);
    EXPECT_EQ(c.txtRotulo, "00123");
}

TEST(AtrUrb, AceptacionMensajesEnOrden) {
    struct Caso {
        std::int16_t clase;
        const char *alto, *parcela, *manzana, *plano, *via, *rotulo;
        std::vector<bool> respuestas;
        std::vector<std::string> cajas;
    };
    // Each case lists the flagged boxes in order. Parcel 330 and road 100000 are rejected. A plan
    // of four characters asks a question: No fails, Yes passes but the box is still recorded. An
    // eleven-character plan gives a notice recorded as "(aviso)". Only kind 1130 is checked for a
    // blank label.
    const std::vector<Caso> casos = {
        {1140, "0", "0", "0", "AB12345", "0", "", {}, {"txtAlto", "txtParcela", "txtManzana"}},
        {1140, "10", "330", "1", "AB12345", "100000", "", {}, {"txtParcela", "txtVia"}},
        {1150, "10", "0", "99999", "AB12345", "", "", {}, {}},
        {1130, "10", "1", "5", "AB12345", "", "  ", {}, {"txtRotulo"}},
        {1130, "10", "1", "5", "AB12", "", "a", {false}, {"txtPlano"}},
        {1130, "10", "1", "5", "AB12", "", "a", {true}, {"txtPlano"}},
        {1130, "10", "1", "5", "AB123456789", "", "a", {}, {"(aviso)"}},
    };
    for (const auto& k : casos) {
        cldGElto e;
        Centroide(e, k.clase);
        EstadoVentana estado = Estado();
        CajasUrb c = CargaUrb(e, estado, false);
        c.txtAlto = k.alto;
        c.txtParcela = k.parcela;
        c.txtManzana = k.manzana;
        c.txtPlano = k.plano;
        c.txtVia = k.via;
        // The label box is overwritten only for kind 1130, so other kinds keep the label that was
        // loaded.
        if (k.clase == 1130) c.txtRotulo = k.rotulo;
        DialogoGrabado d;
        d.respuestas.assign(k.respuestas.begin(), k.respuestas.end());
        // A case should fail when some box is flagged, unless the only answer was Yes or the
        // record is a notice rather than a box.
        const bool falla =
            !k.cajas.empty() && !(k.respuestas.size() == 1 && k.respuestas[0]) && k.cajas[0] != "(aviso)";
        EXPECT_EQ(CompruebaUrb(c, estado, false, d), !falla) << k.clase << " " << k.plano;
        EXPECT_EQ(d.Cajas(), k.cajas) << k.clase << " " << k.parcela;
    }
    cldGElto e;
    Centroide(e, 1140);
    EstadoVentana estado = Estado();
    CajasUrb c = CargaUrb(e, estado, false);
    // The height comes from Estado() (10) and the plan has exactly seven characters, so only the
    // parcel error is shown, with its full text.
    c.txtParcela = "0";
    c.txtManzana = "1";
    c.txtPlano = "1234567";
    DialogoGrabado d;
    CompruebaUrb(c, estado, false, d);
    EXPECT_EQ(Textos(d),
              std::vector<std::string>{"Número de Parcela no válido.\r\n(Valores válidos 1 a 329 [01 a Z9])."});
}

TEST(AtrUrb, EscrituraAlAceptar) {
    cldGElto e;
    Centroide(e, 1140);
    e.Parcela(12);
    e.Manzana(42);
    e.Plano("AB12345");
    e.Rotulo("12");
    e.Duplicado("b");
    e.Alto(3);
    EstadoVentana estado = Estado();
    CajasUrb c = CargaUrb(e, estado, true);
    // Loading uppercases the duplicate "b" to "B".
    EXPECT_EQ(c.txtDuplicado, "B");
    EXPECT_EQ(c.txtRotulo, "12");  // the element's own label when editing
    DialogoGrabado d;
    ASSERT_TRUE(CompruebaUrb(c, estado, true, d));
    // Nothing changed: the label is the element's, height 3 stays.
    cldGElto f;
    Centroide(f, 1140);
    f.Parcela(12);
    f.Manzana(42);
    f.Plano("AB12345");
    f.Rotulo("12");
    f.Alto(3);
    CajasUrb g = CargaUrb(f, estado, true);
    EXPECT_FALSE(EscribeUrb(g, f, true));
    // "2.5" rounds to 2 for both height and width. The plan "vk12" is uppercased and padded with
    // leading blanks to seven characters. The duplicate is uppercased.
    g.txtAlto = "2.5";
    g.txtPlano = "vk12";
    g.txtDuplicado = "c";
    g.txtVia = "77";
    EXPECT_TRUE(EscribeUrb(g, f, true));
    EXPECT_EQ(f.Alto(), 2);
    EXPECT_EQ(f.Ancho(), 2);
    EXPECT_EQ(f.Plano(), "   VK12");
    EXPECT_EQ(f.Duplicado(), "C");
    EXPECT_EQ(f.Via(), 77);
}

TEST(AtrRus, RotulosDeParcelaPoligonoYSubparcela) {
    struct Caso {
        std::int16_t clase;
        bool modificar;
        const char *rotuloAntes, *parcela;
        const char* rotuloDespues;
    };
    // For a new kind-1330 element whose parcel moves from 12 to 13 or 14, a label of "c" or ""
    // becomes "a". The labels "0" and "000" are kept. Editing, or leaving the parcel at 12, also
    // keeps "c". For kind 1340 the label follows the parcel, and "12,6" gives "13".
    const std::vector<Caso> casos = {
        {1330, false, "c", "13", "a"},   {1330, false, "0", "13", "0"},     {1330, true, "c", "13", "c"},
        {1330, false, "c", "12", "c"},   {1330, false, "000", "14", "000"}, {1330, false, "", "14", "a"},
        {1340, false, "12", "45", "45"}, {1340, true, "12", "12,6", "13"},
    };
    for (const auto& k : casos) {
        cldGElto e;
        Centroide(e, k.clase);
        e.Parcela(12);
        EstadoVentana estado = Estado();
        CajasRus c = CargaRus(e, estado, k.modificar);
        c.txtRotulo = k.rotuloAntes;
        // EntraParcelaRus runs before the parcel text changes; its call order here (enter, edit,
        // leave) is the one these rules are traced through.
        EntraParcelaRus(c);
        c.txtParcela = k.parcela;
        ValidaParcelaRus(c, k.modificar);
        EXPECT_EQ(c.txtRotulo, k.rotuloDespues) << k.clase << " " << k.rotuloAntes << " " << k.parcela;
    }
    cldGElto p;
    Centroide(p, 1350);
    p.Poligono(3);
    EstadoVentana estado = Estado();
    CajasRus c = CargaRus(p, estado, false);
    // A polygon centroid is labelled "P." plus its polygon number, focuses the polygon box, and
    // relabels when that box is left.
    EXPECT_EQ(c.txtRotulo, "P.3");
    EXPECT_EQ(c.Foco, "txtPoligono");
    c.txtPoligono = "7";
    ValidaPoligonoRus(c);
    EXPECT_EQ(c.txtRotulo, "P.7");
    cldGElto s;
    Centroide(s, 1330);
    CajasRus k = CargaRus(s, estado, false);
    // ValidaRotuloRus turns each of these zero-like labels into "0".
    for (const char* cero : {"", "0", "00", "000", "0000"}) {
        k.txtRotulo = cero;
        ValidaRotuloRus(k);
        EXPECT_EQ(k.txtRotulo, "0");
    }
}

TEST(AtrRus, AceptacionYCodigoDeSubparcelaUnica) {
    DocumentoPrueba doc;
    // Code "PEÑA" is listed with the same type and kind as "633", while "PR" is kind 1340 and
    // "LIN" is type 201. This lets the single-subparcel code be tested against each case.
    doc.Codigo("633", 303, EnPantalla, 1330).Codigo("PR", 303, EnPantalla, 1340).Codigo("LIN", 201);
    doc.Codigo("PEÑA", 303, EnPantalla, 1330);
    struct Caso {
        const char* codigo;
        std::vector<std::string> textos;
        const char* guardado;
    };
    const std::string e = "Código Spr. Unica (0000):";
    // A listed code of type 303 and kind 1330 is accepted and stored as typed. "peña" matches
    // "PEÑA" in the list. Blank, unlisted or wrong-kind codes get their message and leave the
    // stored code "XX". SepararSprUnica is set from the check box either way.
    const std::vector<Caso> casos = {
        {"633", {}, "633"},
        {"peña", {}, "peña"},
        {"  ", {e + " VACIO."}, "XX"},
        {"XYZ", {e + "XYZ no existe en\r\nlista de códigos."}, "XX"},
        {"LIN", {e + "LIN no\r\nes Centroide de Subparcela Rústica."}, "XX"},
        {"PR", {e + "PR no\r\nes Centroide de Subparcela Rústica."}, "XX"},
    };
    for (const auto& k : casos) {
        cldGElto p;
        ElementoDeCodigo(*doc, p, "PR");
        // The document's current code is set to LIN before each case, so the last expectation
        // shows that searching the list does not leave it changed.
        doc->BuscaCodigo("LIN");
        EstadoVentana estado = Estado();
        estado.CodigoSprUnica = "XX";
        estado.SprUnicaAuto = true;
        CajasRus c = CargaRus(p, estado, false);
        // The code box is active because SprUnicaAuto is set in the state.
        EXPECT_TRUE(c.CodSprActivo);
        c.txtParcela = "5";
        c.txtCodSprUnica = k.codigo;
        c.chkSepSprUnica = true;
        DialogoGrabado d;
        EXPECT_EQ(CompruebaRus(c, estado, false, &*doc, d), k.textos.empty()) << k.codigo;
        EXPECT_EQ(Textos(d), k.textos);
        EXPECT_EQ(estado.CodigoSprUnica, k.guardado);
        EXPECT_TRUE(estado.SepararSprUnica);
        EXPECT_EQ(doc->NombreCodigo(), "LIN");
    }
    // Polygon, zone and minor entity out of range: three messages, the focus last on the minor entity.
    cldGElto s;
    Centroide(s, 1330);
    EstadoVentana estado = Estado();
    CajasRus c = CargaRus(s, estado, false);
    c.txtRotulo = "a";
    c.txtParcela = "1";
    c.txtPoligono = "-1";
    c.txtZonaCon = "-5";
    c.txtEntMenor = "-2";
    DialogoGrabado d;
    EXPECT_FALSE(CompruebaRus(c, estado, false, nullptr, d));
    EXPECT_EQ(d.Cajas(), (std::vector<std::string>{"txtPoligono", "txtZonaCon", "txtEntMenor"}));
    EXPECT_EQ(d.avisos[1].texto, "Número de Zona de Concentración no válido.\r\n(Valores válidos 0 a 99).");
    // A parcel of 0 on a polygon centroid is not tested.
    cldGElto pol;
    Centroide(pol, 1350);
    CajasRus q = CargaRus(pol, estado, false);
    DialogoGrabado dq;
    EXPECT_TRUE(CompruebaRus(q, estado, false, nullptr, dq));
}

TEST(AtrRus, SprUnicaAutoSeEscribeAlMomentoYSeDescartaAlCancelar) {
    cldGElto p;
    Centroide(p, 1340);
    EstadoVentana estado = Estado();
    CajasRus c = CargaRus(p, estado, false);
    // With SprUnicaAuto not set in the state, the code box starts inactive.
    EXPECT_FALSE(c.CodSprActivo);
    c.chkSprAuto = true;
    // For a new element, ticking the box is written to the state at once and activates the code
    // box.
    SprAutoRus(c, estado, false);
    EXPECT_TRUE(estado.SprUnicaAuto);
    EXPECT_TRUE(c.CodSprActivo);
    // Editing: nothing.
    EstadoVentana otro;
    CajasRus m = CargaRus(p, otro, true);
    m.chkSprAuto = true;
    SprAutoRus(m, otro, true);
    EXPECT_FALSE(otro.SprUnicaAuto);
}

TEST(AtrRus, Escritura) {
    cldGElto s;
    Centroide(s, 1330);
    s.Parcela(4);
    EstadoVentana estado = Estado();
    CajasRus c = CargaRus(s, estado, true);
    c.txtRotulo = "ñ-bis";
    c.chkAbstracta = true;
    // "7.5" rounds to 8. The parcel box was left as loaded, so the parcel stays 4.
    c.txtPoligono = "7.5";
    EXPECT_TRUE(EscribeRus(c, s, true));
    EXPECT_EQ(s.Rotulo(), "ñ-bis");
    EXPECT_TRUE(s.Abstracta);
    EXPECT_EQ(s.Poligono(), 8);
    EXPECT_EQ(s.Parcela(), 4);
    // Reloading from the written element gives boxes equal to it, so a second write reports no
    // change.
    c = CargaRus(s, estado, true);
    EXPECT_FALSE(EscribeRus(c, s, true));
}

TEST(AtrDis, CargaYRotuloCompuesto) {
    cldGElto e;
    Centroide(e, 1240);
    EstadoVentana estado = Estado();
    CajasDis c = CargaDis(e, estado, false);
    // An empty element loads "00", "0" and "0", giving the composed label "0000000".
    EXPECT_EQ(c.txtCaractIni, "00");
    EXPECT_EQ(c.txtCuadricula, "0");
    EXPECT_EQ(c.txtParcela, "0");
    EXPECT_EQ(c.txtRotulo, "0000000");
    EXPECT_EQ(c.Foco, "txtParcela");
    DialogoGrabado d;
    c.txtCaractIni = "a";
    // Each Valida call recomposes the label, so after all three boxes it reads "0A07005" without
    // any message.
    ValidaCaractIniDis(c);
    c.txtCuadricula = "7";
    EXPECT_TRUE(ValidaCuadriculaDis(c, d));
    c.txtParcela = "5";
    EXPECT_TRUE(ValidaParcelaDis(c, d));
    EXPECT_EQ(c.txtCaractIni, "0A");
    EXPECT_EQ(c.txtRotulo, "0A07005");
    EXPECT_TRUE(d.avisos.empty());
}

TEST(AtrDis, ComprobacionesAlSalirDeLasCajas) {
    struct Caso {
        const char* caja;
        const char* texto;
        bool deja;
        const char* queda;
        std::vector<std::string> cajas;
    };
    // Parcel 0, non-numeric text and 1e20 are rejected. Other values round half to even: "1,6"
    // gives 2, "2.5" gives 2, "3.5" gives 4. Grid -5 is rejected, while 0 and 26 pass with an
    // information message and 25 passes silently.
    const std::vector<Caso> casos = {
        {"txtParcela", "0", false, "0", {"txtParcela"}},
        {"txtParcela", "1,6", true, "2", {}},
        {"txtParcela", "2.5", true, "2", {}},
        {"txtParcela", "3.5", true, "4", {}},
        {"txtParcela", "A0", false, "0", {"txtParcela"}},
        {"txtParcela", "1e20", false, "100000000000000000000", {"txtParcela"}},
        {"txtCuadricula", "-5", false, "-5", {"txtCuadricula"}},
        {"txtCuadricula", "0", true, "0", {"(información)"}},
        {"txtCuadricula", "26", true, "26", {"(información)"}},
        {"txtCuadricula", "25", true, "25", {}},
    };
    for (const auto& k : casos) {
        cldGElto e;
        Centroide(e, 1240);
        EstadoVentana estado = Estado();
        CajasDis c = CargaDis(e, estado, false);
        DialogoGrabado d;
        bool deja;
        if (std::string(k.caja) == "txtParcela") {
            c.txtParcela = k.texto;
            deja = ValidaParcelaDis(c, d);
            EXPECT_EQ(c.txtParcela, k.queda);
        } else {
            c.txtCuadricula = k.texto;
            deja = ValidaCuadriculaDis(c, d);
            EXPECT_EQ(c.txtCuadricula, k.queda);
        }
        EXPECT_EQ(deja, k.deja) << k.caja << " " << k.texto;
        EXPECT_EQ(d.Cajas(), k.cajas) << k.caja << " " << k.texto;
    }
    cldGElto e;
    Centroide(e, 1240);
    EstadoVentana estado = Estado();
    CajasDis c = CargaDis(e, estado, false);
    DialogoGrabado d;
    c.txtPlano = "123456789";
    // A long plan keeps its last seven characters and leaves a notice as its last message.
    ValidaPlanoDis(c, d);
    EXPECT_EQ(c.txtPlano, "3456789");
    EXPECT_EQ(d.Ultimo(), "El Código de Plano tiene más de 7 caracteres.\r\nSe utilizan los 7 últimos.");
}

TEST(AtrDis, AceptacionYEscritura) {
    cldGElto e;
    Centroide(e, 1230);
    EstadoVentana estado = Estado();
    CajasDis c = CargaDis(e, estado, false);
    c.txtAlto = "0";
    c.txtParcela = "0";
    c.txtPlano = "VKÑ4704";
    DialogoGrabado d;
    // Height 0, the empty label and parcel 0 are flagged in that order.
    EXPECT_FALSE(CompruebaDis(c, estado, false, d));
    EXPECT_EQ(d.Cajas(), (std::vector<std::string>{"txtAlto", "txtRotulo", "txtParcela"}));
    c.txtAlto = "250";
    c.txtParcela = "9";
    c.txtRotulo = "ñ-bis";
    c.txtAngulo = "-360";
    DialogoGrabado d2;
    ASSERT_TRUE(CompruebaDis(c, estado, false, d2));
    // Height 250 yields width 200, and angle -360 is stored as -2π radians.
    EXPECT_EQ(estado.AltoTexto, 250);
    EXPECT_EQ(estado.AnchoTexto, 200);
    EXPECT_FLOAT_EQ(estado.AnguloTexto, static_cast<float>(-8 * std::atan(1.0)));
    EXPECT_TRUE(EscribeDis(c, e, false));
    EXPECT_EQ(e.Plano(), "VKÑ4704");
    EXPECT_EQ(e.Rotulo(), "ñ-bis");
    EXPECT_EQ(e.Parcela(), 9);
    // The short plan question: any answer but Yes fails.
    c.txtPlano = "";
    // An empty plan asks the short-plan question, answered No here.
    DialogoGrabado d3;
    d3.respuestas = {false};
    EXPECT_FALSE(CompruebaDis(c, estado, false, d3));
    EXPECT_EQ(d3.Ultimo(), "El Código de Plano tiene menos de 7 caracteres.\r\n¿Correcto?");
}
