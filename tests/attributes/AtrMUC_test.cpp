/*
 * Exercises the MUC attribute routines for urban (CajasUrbMUC) and rustic (CajasRusMUC) centroids
 * built with the Centroide helper. Each box set is loaded from an element, recomposed into a
 * cadastral reference as parts change, checked part by part on leaving a box, validated as a whole
 * through a recorded dialog, and written with EscribeMUC. Some tests also use a DocumentoPrueba
 * code list, whose current code must survive validation unchanged.
 */
#include <gtest/gtest.h>

#include "attributes/AtrMUC.h"
#include "core/documento/cldGElto.h"
#include "core/estado/EstadoVentana.h"
#include "tests/attributes/CentroidePrueba.h"
#include "tests/attributes/DialogoGrabado.h"
#include "tests/attributes/ElementoDeCodigo.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/DocumentoPrueba.h"

TEST(AtrMUC, ReferenciaUrbana) {
    struct Caso {
        std::int16_t clase;
        const char *manzana, *parcela, *plano, *ref, *alfa;
    };
    // The urban reference is the block number padded to five digits, the parcel as two characters,
    // then the plan right-aligned to seven. For example, 42/7/AB12345 gives "00042" + "07" +
    // "AB12345". Parcel 123 becomes the alphanumeric "C3", which is also copied to txtParAlfa.
    // Class 1550 with no parcel uses "00", and the short plan "AB123" is padded to "  AB123".
    const std::vector<Caso> casos = {
        {1540, "42", "7", "AB12345", "0004207AB12345", ""},
        {1540, "42", "123", "AB12345", "00042C3AB12345", "C3"},
        {1550, "42", "", "AB12345", "0004200AB12345", ""},
        {1531, "42", "7", "AB123", "0004207  AB123", ""},
    };
    for (const auto& k : casos) {
        cldGElto e;
        Centroide(e, k.clase, 22);
        EstadoVentana estado = Estado();
        CajasUrbMUC c = CargaUrbMUC(e, estado, false);
        c.txtManzana = k.manzana;
        c.txtParcela = k.parcela;
        c.txtPlano = k.plano;
        ComponerRefCatUrb(c);
        EXPECT_EQ(c.txtRefCat, k.ref);
        EXPECT_EQ(c.txtParAlfa, k.alfa);
    }
}

TEST(AtrMUC, PlanoAlSalir) {
    struct Caso {
        const char* plano;
        bool deja;
        const char* mensaje;
    };
    // A plan code must be seven letters or digits. Lower case is accepted, but a hyphen, a space
    // or "Ñ" is rejected with the invalid-characters message.
    const std::vector<Caso> casos = {
        {"ab12345", true, ""},
        {"AB123", false, "El Código de Plano 'AB123' no tiene 7 caracteres.\r\nNo válido."},
        {"AB-1234", false, "El Código de Plano 'AB-1234' tiene caracteres no válidos.\r\nRepita."},
        {"AB 1234", false, "El Código de Plano 'AB 1234' tiene caracteres no válidos.\r\nRepita."},
        {"VKÑ4704", false, "El Código de Plano 'VKÑ4704' tiene caracteres no válidos.\r\nRepita."},
    };
    for (const auto& k : casos) {
        cldGElto e;
        Centroide(e, 1540, 22);
        EstadoVentana estado = Estado();
        CajasUrbMUC c = CargaUrbMUC(e, estado, false);
        c.txtPlano = k.plano;
        DialogoGrabado d;
        EXPECT_EQ(SalePlanoUrbMUC(c, d), k.deja) << k.plano;
        EXPECT_EQ(d.Ultimo(), k.mensaje);
    }
}

TEST(AtrMUC, RotuloNumericoDeLaParcelaUrbana) {
    for (auto [numerico, parcela, rotulo] : std::vector<std::tuple<bool, const char*, const char*>>{
             {true, "5", "05"}, {false, "5", "05"}, {true, "150", "150"}, {false, "150", "F0"}}) {
        cldGElto e;
        Centroide(e, 1540, 22);
        EstadoVentana estado = Estado();
        CajasUrbMUC c = CargaUrbMUC(e, estado, false);
        c.chkRotNum = numerico;
        c.txtParcela = parcela;
        ReglaRotuloParcelaMUC(c);
        EXPECT_EQ(c.txtRotulo, rotulo);
    }
}

TEST(AtrMUC, AceptacionUrbanaYEscritura) {
    cldGElto e;
    Centroide(e, 1540, 22);
    EstadoVentana estado = Estado();
    CajasUrbMUC c = CargaUrbMUC(e, estado, false);
    c.txtAlto = "0";
    c.txtManzana = "0";
    c.txtParcela = "330";
    c.txtPlano = "AB12";
    DialogoGrabado d;
    EXPECT_FALSE(CompruebaUrbMUC(c, estado, false, d));
    // Height 0, parcel 330, block 0 and the short plan each flag their box, in this order; the
    // plan is flagged twice.
    EXPECT_EQ(d.Cajas(), (std::vector<std::string>{"txtAlto", "txtParcela", "txtManzana", "txtPlano", "txtPlano"}));
    c.txtAlto = "10";
    c.txtManzana = "42";
    c.txtParcela = "7";
    c.txtPlano = "AB12345";
    DialogoGrabado d2;
    ASSERT_TRUE(CompruebaUrbMUC(c, estado, false, d2));
    EXPECT_TRUE(RefCatCambiadaUrb(c, e, false));
    std::string error;
    EXPECT_TRUE(EscribeMUC(c, e, false, true, error));
    EXPECT_EQ(error, "");
    EXPECT_EQ(e.RefCat(), "0004207AB12345");
    EXPECT_EQ(e.Manzana(), 42);
    // Editing: only a case change in the plan writes no reference.
    CajasUrbMUC m = CargaUrbMUC(e, estado, true);
    m.txtPlano = "ab12345";
    EXPECT_FALSE(RefCatCambiadaUrb(m, e, true));
    m.txtManzana = "43";
    EXPECT_TRUE(RefCatCambiadaUrb(m, e, true));
}

TEST(AtrMUC, ReferenciaRusticaYSector) {
    cldGElto e;
    Centroide(e, 1540, 33);
    EstadoVentana estado = Estado();
    CajasRusMUC c = CargaRusMUC(e, estado, false);
    c.txtDelegacion = "4";
    c.txtMunicipio = "56";
    c.txtSector = "a";
    c.txtPoligono = "7";
    c.txtParcela = "123";
    ComponerRefCatRus(c);
    // The rustic reference is the delegation in two digits, the municipality in three, the sector
    // letter uppercased, the polygon in three and the parcel in five: 04 056 A 007 00123.
    EXPECT_EQ(c.txtRefCat, "04056A00700123");
    DialogoGrabado d;
    c.txtSector = "ñ";
    EXPECT_FALSE(SaleSectorRusMUC(c, d));
    EXPECT_EQ(d.Ultimo(), "El Código de Sector no tiene un carácter válido.\r\nRepita.");
    c.txtSector = " b ";
    EXPECT_TRUE(SaleSectorRusMUC(c, d));
    EXPECT_EQ(c.txtRefCat, "04056B00700123");
    c.txtDelegacion = "100";
    EXPECT_FALSE(SaleDelegacionRusMUC(c, d));
    EXPECT_EQ(d.Ultimo(), "Código de Delegación no válido.\r\n(Valores válidos 0 a 99).");
    ComponerRefCatRus(c);
    // Delegation 100 is rejected on leaving, yet composing still runs and yields a 15-character
    // reference, which acceptance then reports.
    EXPECT_EQ(c.txtRefCat.size(), 15u);
    DialogoGrabado a;
    c.txtAlto = "10";
    EXPECT_FALSE(CompruebaRusMUC(c, estado, false, nullptr, a));
    EXPECT_EQ(a.Cajas(), (std::vector<std::string>{"txtDelegacion", "txtSector"}));
    EXPECT_EQ(a.Ultimo(), "La Referencia Catastral '100056B00700123' no es válida.\r\nRepita.");

    cldGElto p;
    Centroide(p, 1550, 33);
    CajasRusMUC q = CargaRusMUC(p, estado, false);
    // A class-1550 rustic centroid has no parcel and its rótulo is "P.<polygon>". Leaving the
    // polygon box sets "P.7" and fills the parcel with 00000.
    EXPECT_EQ(q.txtParcela, "");
    EXPECT_EQ(q.txtRotulo, "P.0");
    q.txtDelegacion = "4";
    q.txtMunicipio = "56";
    q.txtSector = "A";
    q.txtPoligono = "7";
    EXPECT_TRUE(SalePoligonoRusMUC(q, d));
    EXPECT_EQ(q.txtRotulo, "P.7");
    EXPECT_EQ(q.txtRefCat, "04056A00700000");
}

TEST(AtrMUC, SubparcelaUnicaRustica) {
    DocumentoPrueba doc;
    // CV is registered with class 1536 and PM with class 1540, so only CV qualifies as a
    // single-subparcel code.
    doc.Codigo("CV", 303, EnPantalla, 1536).Codigo("PM", 303, EnPantalla, 1540).Codigo("LIN", 201);
    const std::string e = "Código de Spr. Unica '0' :";
    struct Caso {
        const char* codigo;
        std::vector<std::string> textos;
    };
    // Lookup is case-insensitive, so "cv" passes. An empty code, a code missing from the list, or
    // one whose class is not 1536 each give their message.
    const std::vector<Caso> casos = {{"cv", {}},
                                     {"", {e + " VACIO."}},
                                     {"XYZ", {e + " 'XYZ' no existe en\r\nlista de códigos."}},
                                     {"PM", {e + "PM no\r\nes Centroide de Subparcela Cultivo."}}};
    for (const auto& k : casos) {
        cldGElto p;
        ElementoDeCodigo(*doc, p, "PM");
        p.Estilo(33);
        doc->BuscaCodigo("LIN");
        EstadoVentana estado = Estado();
        estado.SprUnicaAuto = true;
        CajasRusMUC c = CargaRusMUC(p, estado, false);
        c.txtDelegacion = "4";
        c.txtMunicipio = "56";
        c.txtSector = "A";
        c.txtParcela = "5";
        c.txtCodSprUnica = k.codigo;
        DialogoGrabado d;
        EXPECT_EQ(CompruebaRusMUC(c, estado, false, &*doc, d), k.textos.empty()) << k.codigo;
        EXPECT_EQ(Textos(d), k.textos);
        EXPECT_EQ(doc->NombreCodigo(), "LIN");
    }
}

TEST(AtrMUC, RotuloDeSubparcelaConLasNormas) {
    GuionAvisos avisos;
    cldGElto e;
    Centroide(e, 1531, 22);
    e.Rotulo("ii+tza");
    EstadoVentana estado = Estado();
    CajasUrbMUC c = CargaUrbMUC(e, estado, false);
    // The rótulo "ii+tza" loads with normas "Si" and is uppercased on leaving. "++" is refused,
    // and a blank rótulo fails acceptance with the empty-subparcel message.
    EXPECT_EQ(c.txtNormas, "Si");
    EXPECT_EQ(c.TituloRotulo, "Subparcela Construcción");
    DialogoGrabado d;
    EXPECT_TRUE(SaleRotuloMUC(c, d));
    EXPECT_EQ(c.txtRotulo, "II+TZA");
    c.txtRotulo = "++";
    EXPECT_FALSE(SaleRotuloMUC(c, d));
    c.txtRotulo = " ";
    DialogoGrabado v;
    c.txtAlto = "10";
    c.txtManzana = "1";
    c.txtParcela = "1";
    c.txtPlano = "AB12345";
    EXPECT_FALSE(CompruebaUrbMUC(c, estado, false, v));
    EXPECT_EQ(v.Ultimo(), "El valor de SubParcela está vacío.\r\nDebe tener algún carácter.");
    // Accepting a captured subparcel stores both switches False.
    c.txtRotulo = "ÑII";
    estado.RotuloNumerico = true;
    estado.IncrementoAuto = true;
    DialogoGrabado w;
    // The "ÑII" rótulo raises one question, answered no here. Acceptance still succeeds and turns
    // normas to "No".
    w.respuestas = {false};
    EXPECT_TRUE(CompruebaUrbMUC(c, estado, false, w));
    EXPECT_EQ(c.txtNormas, "No");
    EXPECT_FALSE(estado.RotuloNumerico);
    EXPECT_FALSE(estado.IncrementoAuto);
}

TEST(AtrMUC, UnaReferenciaQueElElementoRechazaDaSuError) {
    cldGElto e;
    Centroide(e, 1540, 33);
    EstadoVentana estado = Estado();
    CajasRusMUC c = CargaRusMUC(e, estado, false);
    c.txtRefCat = "123";
    std::string error;
    EscribeMUC(c, e, false, true, error);
    // When the element rejects a reference, EscribeMUC reports it through the error string, which
    // starts with the GRAF-671 text.
    EXPECT_EQ(error.rfind("Error GRAF-671: Referencia catastral no válida", 0), 0u) << error;
}

TEST(AtrMUC, AlModificarRotularNumericoSaleDelRotuloDelElemento) {
    struct Caso {
        const char* ref;
        const char* rotulo;
        bool numericoEstado, numerico;
    };
    // When editing, the numeric option comes from the element's rótulo, not the state. "F0" sets
    // it off and "150" sets it on, whatever the state says. "50" fits both forms, so the state's
    // value is kept.
    const std::vector<Caso> casos = {{"00042F0AB12345", "F0", true, false},
                                     {"00042F0AB12345", "150", false, true},
                                     {"0004250AB12345", "50", true, true},
                                     {"0004250AB12345", "50", false, false}};
    for (const auto& k : casos) {
        cldGElto e;
        Centroide(e, 1540, 22);
        e.RefCat(k.ref);
        e.Rotulo(k.rotulo);
        EstadoVentana estado = Estado();
        estado.RotuloNumerico = k.numericoEstado;
        const CajasUrbMUC c = CargaUrbMUC(e, estado, true);
        EXPECT_EQ(c.chkRotNum, k.numerico) << k.ref << " " << k.rotulo;
        EXPECT_EQ(c.txtRotulo, k.rotulo);
    }
}

TEST(AtrMUC, LaReferenciaRusticaSoloSeEscribeSiSeMueveUnaParte) {
    cldGElto e;
    Centroide(e, 1540, 33);
    e.RefCat("04056A00700123");
    EstadoVentana estado = Estado();
    // A capture always reports the reference as changed. When editing, an identical load or a
    // sector changed only in case reports no change.
    EXPECT_TRUE(RefCatCambiadaRus(CargaRusMUC(e, estado, false), e, false));
    CajasRusMUC c = CargaRusMUC(e, estado, true);
    EXPECT_EQ(c.txtSector, "A");
    EXPECT_FALSE(RefCatCambiadaRus(c, e, true));
    c.txtSector = "a";
    EXPECT_FALSE(RefCatCambiadaRus(c, e, true));
    // Setting any one of delegation, municipality, polygon or parcel to "9" is enough to report a
    // change.
    for (int parte = 0; parte < 4; ++parte) {
        CajasRusMUC m = CargaRusMUC(e, estado, true);
        std::string* cajas[] = {&m.txtDelegacion, &m.txtMunicipio, &m.txtPoligono, &m.txtParcela};
        *cajas[parte] = "9";
        EXPECT_TRUE(RefCatCambiadaRus(m, e, true)) << parte;
    }
}
