// Sketch surfaces copied from the stored calculation, the sketch-folder
// association and the search of a centroid by cadastral reference.
#include <map>

#include "tests/support/DocumentoPrueba.h"

using A = AccesoDocumento;
using prueba_documento::ErrorDe;

namespace {

// A document with sketch-reference centroids (kind 1415) and their records.
struct DocCroquis : DocumentoPrueba {
    // The document registers a code named CROQUIS with kind 1415 in table 303; every centroid this
    // fixture makes carries it, and that kind is what marks a centroid as a candidate.
    DocCroquis() : DocumentoPrueba(DeSuperficies{}) { croquis = CodigoEnTabla(303, "CROQUIS", 1415); }

    // A sketch centroid linked to a new record of that level, state and area,
    // with a stored surface (in square metres) and an optional label.
    std::int32_t Centroide(std::int16_t nivel, std::int16_t estado, double neta, double guardada = 0,
                           const std::string& rotulo = "") {
        // The centroid sits at (1, 1) with the sketch code, and PonNivel then adds the calculation
        // record it is linked to through IndSuperficie.
        const std::int32_t id = CentroideEnTabla(1, 1, croquis);
        PonNivel(estado, nivel, 1, 1, neta);
        RegistroId(id).IndSuperficie = Niveles().Ultimo;
        // The stored surface is kept in thousandths and split across two fields: for 1234567.891,
        // milesimas is 1234567891, so Largo4 is 1 and Largo1 is 234567891. For 12.5 it is 12500,
        // giving (0, 12500). Adding 0.5 rounds only non-negative values.
        const auto milesimas = static_cast<std::int64_t>(guardada * 1000 + 0.5);
        RegistroId(id).Largo4 = static_cast<std::int32_t>(milesimas / 1000000000);
        RegistroId(id).Largo1 = static_cast<std::int32_t>(milesimas % 1000000000);
        // An empty label leaves Indice untouched; otherwise the text goes into a new Rotulos entry
        // and Indice holds that entry's position.
        if (!rotulo.empty()) {
            const std::int32_t k = A::Rotulos(doc).TomaEntrada();
            A::Rotulos(doc).Datos[static_cast<std::size_t>(k)] = rotulo;
            RegistroId(id).Indice = k;
        }
        return id;
    }
    // Gives the stored surface as the (Largo4, Largo1) pair, in the same thousandths split that
    // Centroide writes.
    std::pair<std::int32_t, std::int32_t> Guardada(std::int32_t id) { return {RegistroId(id).Largo4, RegistroId(id).Largo1}; }

    std::int16_t croquis = 0;
};

// Listener that records each text it is asked about and answers yes only for "mitad". It also
// checks that the flag always arrives false.
struct OyenteMitad : OyenteCroquis {
    void SpMitadCroquis(const std::string& Texto, bool& Mitad) override {
        textos.push_back(Texto);
        EXPECT_FALSE(Mitad);
        Mitad = Texto == "mitad";
    }
    std::vector<std::string> textos;
};

// Without FechaSuperficies there is no stored calculation. The assignment then returns false,
// leaves total at 99, writes no surface and leaves the document unmodified.
TEST(SuperficiesCroquis, SinCalculoDevuelveFalsoSinTocarNada) {
    DocCroquis s;
    const std::int32_t c = s.Centroide(35, 2, 80);
    // This clears the modified flag, so Modificado afterwards shows only what the call under test
    // did.
    s.doc.GuardaSiModificado(false, false);
    double total = 99;
    EXPECT_FALSE(s.doc.AsignaSuperficiesCroquis(true, true, false, 2, 35, total));
    EXPECT_EQ(total, 99);
    EXPECT_EQ(s.Guardada(c), std::make_pair(0, 0));
    EXPECT_FALSE(s.doc.Modificado());
}

TEST(SuperficiesCroquis, MatrizDeSobrescribirYRellenar) {
    struct Caso {
        bool sobrescribir, rellenar;
        std::pair<std::int32_t, std::int32_t> otroVacio, otroLleno;
    };
    // Each row gives the flags and the expected stored pairs of the level-1 centroids. An empty
    // one is filled when either flag is set, and one already holding 12.5 is replaced only with
    // sobrescribir.
    const Caso casos[] = {
        {false, false, {0, 0}, {0, 12500}},
        {false, true, {0, 30000}, {0, 12500}},
        {true, false, {0, 30000}, {0, 30000}},
    };
    for (const auto& caso : casos) {
        DocCroquis s;
        // Level 35 is the one being assigned. Its stored 5 is replaced by 80.125 at two decimals
        // (80120 thousandths) in every row, even with sobrescribir false.
        const std::int32_t propio = s.Centroide(35, 3, 80.125, 5);
        // A level-35 record whose net area is 0 keeps its stored 5 (5000 thousandths).
        const std::int32_t cero = s.Centroide(35, 2, 0, 5);
        const std::int32_t otroVacio = s.Centroide(1, 2, 30);
        const std::int32_t otroLleno = s.Centroide(1, 2, 30, 12.5);
        // The negative states -2 and -6, a missing link and a link past the list (5000) all leave
        // the stored surface at zero.
        const std::int32_t fallido = s.Centroide(35, -2, 70);
        const std::int32_t sinPoligono = s.Centroide(35, -6, 70);
        const std::int32_t sinEnlace = s.Centroide(35, 2, 70);
        s.RegistroId(sinEnlace).IndSuperficie = NingunoLargo;
        const std::int32_t enlaceFuera = s.Centroide(35, 2, 70);
        s.RegistroId(enlaceFuera).IndSuperficie = 5000;
        // A centroid of another kind is never a candidate.
        const std::int32_t otroEstilo = s.CentroideEnTabla(0, 0);
        // This centroid shares propio's record but lacks the sketch code, so it stays at zero.
        s.RegistroId(otroEstilo).IndSuperficie = s.RegistroId(propio).IndSuperficie;
        s.doc.FechaSuperficies();
        s.doc.GuardaSiModificado(false, false);

        double total = -1;
        ASSERT_TRUE(s.doc.AsignaSuperficiesCroquis(caso.sobrescribir, caso.rellenar, false, 2, 35, total));
        // The total is the unrounded 80.125 of the one level-35 candidate. The 30 m² of the
        // level-1 centroids is not added to it.
        EXPECT_DOUBLE_EQ(total, 80.125);
        EXPECT_EQ(s.Guardada(propio), std::make_pair(0, 80120));
        EXPECT_EQ(s.Guardada(cero), std::make_pair(0, 5000));
        EXPECT_EQ(s.Guardada(otroVacio), caso.otroVacio);
        EXPECT_EQ(s.Guardada(otroLleno), caso.otroLleno);
        for (std::int32_t id : {fallido, sinPoligono, sinEnlace, enlaceFuera, otroEstilo})
            EXPECT_EQ(s.Guardada(id), std::make_pair(0, 0)) << id;
        EXPECT_TRUE(s.doc.Modificado());
    }
}

TEST(SuperficiesCroquis, RedondeoPorDecimales) {
    struct Caso {
        double s;
        std::int16_t decimales;
        std::pair<std::int32_t, std::int32_t> esperado;
    };
    // Expected pairs per case. 0.456 at 2 decimals stores 460. 0.5 at 0 decimals stores 0. 1.23456
    // at 7 decimals stores only 1235, since just thousandths are kept. 12.6 at -1 stores 13000, as
    // at 0 decimals. 1234567.891 carries over into Largo4. The total stays unrounded.
    const Caso casos[] = {
        {0.456, 2, {0, 460}},
        {0.5, 0, {0, 0}},
        {1.23456, 7, {0, 1235}},
        {12.6, -1, {0, 13000}},
        {1234567.891, 3, {1, 234567891}},
    };
    for (const auto& caso : casos) {
        DocCroquis s;
        const std::int32_t c = s.Centroide(35, 2, caso.s);
        s.doc.FechaSuperficies();
        double total = 0;
        ASSERT_TRUE(s.doc.AsignaSuperficiesCroquis(false, false, false, caso.decimales, 35, total));
        EXPECT_EQ(s.Guardada(c), caso.esperado) << caso.s << " " << caso.decimales;
        EXPECT_DOUBLE_EQ(total, caso.s);
    }
}

TEST(SuperficiesCroquis, MitadSoloEnOtrosNivelesConRotulo) {
    DocCroquis s;
    OyenteMitad oyente;
    s.doc.FijaOyenteCroquis(&oyente);
    // The level being assigned (35) is never asked about halving, even with the label "mitad".
    const std::int32_t propio = s.Centroide(35, 2, 80, 0, "mitad");
    const std::int32_t mitad = s.Centroide(2, 2, 80, 0, "mitad");
    const std::int32_t entera = s.Centroide(2, 2, 80, 0, "entera");
    const std::int32_t sinRotulo = s.Centroide(2, 2, 80);
    s.doc.FechaSuperficies();
    double total = 0;
    // The third argument turns the question on. Only the labelled centroids of other levels are
    // asked, in creation order: "mitad" stores 40, half of 80; "entera" and the unlabelled one
    // store the whole 80.
    ASSERT_TRUE(s.doc.AsignaSuperficiesCroquis(false, true, true, 0, 35, total));
    EXPECT_EQ(oyente.textos, (std::vector<std::string>{"mitad", "entera"}));
    EXPECT_EQ(s.Guardada(propio), std::make_pair(0, 80000));
    EXPECT_EQ(s.Guardada(mitad), std::make_pair(0, 40000));
    EXPECT_EQ(s.Guardada(entera), std::make_pair(0, 80000));
    EXPECT_EQ(s.Guardada(sinRotulo), std::make_pair(0, 80000));

    // Without the question nobody is asked.
    oyente.textos.clear();
    // With the question off and sobrescribir on, the halved value is replaced by the whole 80.
    ASSERT_TRUE(s.doc.AsignaSuperficiesCroquis(true, true, false, 0, 35, total));
    EXPECT_TRUE(oyente.textos.empty());
    EXPECT_EQ(s.Guardada(mitad), std::make_pair(0, 80000));
}

TEST(SuperficiesCroquis, SinCandidatosMarcaModificadoYTotalCero) {
    DocumentoPrueba s{DocumentoPrueba::DeSuperficies{}};
    s.doc.FechaSuperficies();
    s.doc.GuardaSiModificado(false, false);
    double total = 5;
    // With the calculation stamped but no candidates, the call succeeds, sets total to 0 and still
    // marks the document modified.
    EXPECT_TRUE(s.doc.AsignaSuperficiesCroquis(false, false, false, 2, 35, total));
    EXPECT_EQ(total, 0);
    EXPECT_TRUE(s.doc.Modificado());
}

TEST(SuperficiesCroquis, CarpetaDeCroquisTextoYBorrado) {
    DocumentoPrueba s{DocumentoPrueba::DeSuperficies{}};
    s.doc.FijaCarpetaCroquis(8, 19, " q ", 15, " Sevilla ", " Écija ");
    // The text shows the delegation in two digits and the municipality in three, each with its
    // trimmed name, and the id trimmed and uppercased.
    EXPECT_EQ(s.doc.TextoCarpetaCroquis(), "  Del: 08   Sevilla\r\n  Mun: 019   Écija\r\n  Id: Q\r\n");
    EXPECT_TRUE(s.doc.HayCarpetaCroquis());
    DatINI d;
    s.doc.DatosCabecera(d);
    EXPECT_EQ(d.TipoCarpetaCroquis, 15);

    // The stored id is cut to four characters and keeps its case; only the text uppercases it.
    s.doc.FijaCarpetaCroquis(8, 19, "abcdef", 7, "D", "M");
    EXPECT_EQ(A::Cabecera(s.doc).IdCarpetaCroquis, "abcd");
    EXPECT_EQ(A::Cabecera(s.doc).TipoCarpetaCroquis, 7);

    struct Caso {
        std::int16_t del, mun, normas;
    };
    // A zero delegation or municipality, a negative delegation, or an undefined type each clear
    // the whole folder. Type, delegation and municipality are reset and the text shows zeros with
    // empty names. The document is still marked modified.
    for (const Caso& c : {Caso{8, 0, 15}, Caso{0, 19, 15}, Caso{-3, 19, 240}, Caso{8, 19, NingunoCorto}}) {
        s.doc.FijaCarpetaCroquis(8, 19, "a", 240, "D", "M");
        s.doc.GuardaSiModificado(false, false);
        s.doc.FijaCarpetaCroquis(c.del, c.mun, "a", c.normas, "D", "M");
        EXPECT_TRUE(s.doc.Modificado());
        EXPECT_EQ(A::Cabecera(s.doc).TipoCarpetaCroquis, NingunoCorto);
        EXPECT_EQ(A::Cabecera(s.doc).MunicipioCroquis, 0);
        EXPECT_EQ(A::Cabecera(s.doc).DelegacionCroquis, 0);
        EXPECT_EQ(s.doc.TextoCarpetaCroquis(), "  Del: 00   \r\n  Mun: 000   \r\n  Id: \r\n");
    }
    clDat cerrado;
    // A clDat that was never started raises error 51500.
    EXPECT_EQ(ErrorDe(51500, [&] { cerrado.FijaCarpetaCroquis(8, 19, "a", 15, "D", "M"); }),
              "No Inicializado (clDat)");
}

TEST(SuperficiesCroquis, CarpetaDeCroquisSeGuardaConElArchivo) {
    DocumentoPrueba s{DocumentoPrueba::DeSuperficies{}};
    s.doc.FijaCarpetaCroquis(41, 91, "x", 240, "Sevilla", "Écija");
    s.doc.GuardaSiModificado(false, false);
    clDat otro;
    // The saved file is reopened in another clDat, which must show the same folder text, with the
    // id "x" uppercased.
    DatINI d = prueba_documento::Apertura(s.CopiaArchivo());
    otro.Inicio(d, nullptr, "");
    EXPECT_EQ(otro.TextoCarpetaCroquis(), "  Del: 41   Sevilla\r\n  Mun: 091   Écija\r\n  Id: X\r\n");
}

// Centroids of every searched kind, with the texts their references come from.
struct DocReferencias : DocumentoPrueba {
    DocReferencias() : DocumentoPrueba(DeSuperficies{}) {}
    std::int32_t Con(std::int16_t estilo, double x, double y) {
        auto it = usados.find(estilo);
        // Each kind gets its own code in table 303 only once; the map keeps it for later centroids
        // of that kind.
        if (it == usados.end()) it = usados.emplace(estilo, CodigoEnTabla(303, "C" + std::to_string(estilo), estilo)).first;
        return CentroideEnTabla(x, y, it->second);
    }
    // Appends a text to the given table and returns its index, which the centroid fields refer to.
    std::int32_t Texto(TablaDoc<std::string>& t, const std::string& texto) {
        const std::int32_t k = t.TomaEntrada();
        t.Datos[static_cast<std::size_t>(k)] = texto;
        return k;
    }
    std::map<std::int16_t, std::int16_t> usados;
};

TEST(SuperficiesCroquis, BuscaNombrePorCadaClaseDeCentroide) {
    DocReferencias s;
    auto& nombres = A::Nombres(s.doc);
    auto& atributos = A::Atributos(s.doc);
    // Urban classic parcel: block 12345, parcel 105 ("B5"), sheet "vh4567s".
    const std::int32_t urbana = s.Con(1140, 10, 11);
    s.RegistroId(urbana).Largo2 = 12345;
    s.RegistroId(urbana).Largo3 = 105;
    s.RegistroId(urbana).Largo1 = s.Texto(nombres, " vh4567s ");
    // Disseminated classic parcel: letters "AB", grid 7, parcel 42, short sheet.
    const std::int32_t diseminada = s.Con(1240, 20, 21);
    // The two letters are packed into one 16-bit field, the first in the low byte and the second
    // in the high byte.
    s.RegistroId(diseminada).Entero3 = static_cast<std::int16_t>('A' | ('B' << 8));
    s.RegistroId(diseminada).Largo2 = 7;
    s.RegistroId(diseminada).Largo3 = 42;
    s.RegistroId(diseminada).Largo1 = s.Texto(nombres, "ab12");
    // Rural classic parcel: polygon 12, parcel 345.
    const std::int32_t rustica = s.Con(1340, 30, 31);
    s.RegistroId(rustica).Largo2 = 12;
    s.RegistroId(rustica).Largo3 = 345;
    // MUC parcel with its stored reference.
    const std::int32_t muc = s.Con(1540, 40, 41);
    s.RegistroId(muc).Largo1 = s.Texto(nombres, " 9872023vh5797s ");
    // General labelling centroids: a 14-character and a 13-character text.
    const std::int32_t general14 = s.Con(0, 50, 51);
    s.RegistroId(general14).TxtAtrTextual = s.Texto(atributos, " 1234567ab1234c resto");
    const std::int32_t general13 = s.Con(0, 60, 61);
    s.RegistroId(general13).TxtAtrTextual = s.Texto(atributos, "1234567cd1234");
    const std::int32_t generalVacio = s.Con(0, 70, 71);
    s.RegistroId(generalVacio).TxtAtrTextual = s.Texto(atributos, "   ");

    struct Caso {
        const char* referencia;
        std::int32_t id;
    };
    // References are trimmed and compared without regard to case. A short sheet is padded with
    // spaces on the left ("   AB12"). Rural parcels match whatever the first six characters are. A
    // 13-character general text is found by "ZZZZZZ67CD1234" but not by "1234567CD1234Z". A wrong
    // length finds nothing.
    const Caso casos[] = {
        {"12345A5VH4567S", urbana},
        {" 12345a5vh4567s  ", urbana},
        {"AB07042   AB12", diseminada},
        {"XXXXXX01200345", rustica},
        {"41091A01200345", rustica},
        {"9872023VH5797S", muc},
        {"1234567AB1234C", general14},
        {"ZZZZZZ67CD1234", general13},
        {"1234567CD1234Z", -1},
        {"12345B5VH4567", -1},
        {"12345B5VH4567SX", -1},
        {"00000000000000", -1},
    };
    for (const auto& caso : casos) {
        double x = -1, y = -1;
        EXPECT_EQ(s.doc.BuscaNombre(caso.referencia, x, y), caso.id) << caso.referencia;
        // A hit writes the centroid's X0 and Y0, while a miss leaves x and y as they were.
        if (caso.id > 0) {
            EXPECT_EQ(x, s.RegistroId(caso.id).X0);
            EXPECT_EQ(y, s.RegistroId(caso.id).Y0);
        } else {
            EXPECT_EQ(x, -1);
            EXPECT_EQ(y, -1);
        }
    }

    // The code-editing mode finds nothing.
    s.doc.FijaEdicionCodigos(true);
    double x = 0, y = 0;
    EXPECT_EQ(s.doc.BuscaNombre("12345A5VH4567S", x, y), -1);
}

TEST(SuperficiesCroquis, BuscaNombreParcelaAntesQueSubparcela) {
    DocReferencias s;
    const std::int32_t sub = s.Con(1330, 1, 1);
    s.RegistroId(sub).Largo2 = 12;
    s.RegistroId(sub).Largo3 = 345;
    double x = 0, y = 0;
    // On its own the subparcel (1330) is found, but once a parcel (1340) with the same numbers
    // exists, the parcel wins.
    EXPECT_EQ(s.doc.BuscaNombre("00000001200345", x, y), sub);
    const std::int32_t parcela = s.Con(1340, 2, 2);
    s.RegistroId(parcela).Largo2 = 12;
    s.RegistroId(parcela).Largo3 = 345;
    EXPECT_EQ(s.doc.BuscaNombre("00000001200345", x, y), parcela);
    EXPECT_EQ(x, 2);

    // Values out of their range count as 0; a kind outside the groups is skipped.
    const std::int32_t fuera = s.Con(1130, 3, 3);
    s.RegistroId(fuera).Largo2 = 100000;
    s.RegistroId(fuera).Largo3 = 330;
    s.RegistroId(fuera).Largo1 = s.Texto(A::Nombres(s.doc), "z");
    // Block 100000 and parcel 330 are out of range and become zeros, and the one-letter sheet is
    // right-aligned: "0000000      Z".
    EXPECT_EQ(s.doc.BuscaNombre("0000000      Z", x, y), fuera);
    const std::int32_t croquis = s.Con(1415, 4, 4);
    s.RegistroId(croquis).TxtAtrTextual = s.Texto(A::Atributos(s.doc), "ABCDEFGHIJKLMN");
    // Sketch centroids (1415) are not searched, even when their text matches exactly.
    EXPECT_EQ(s.doc.BuscaNombre("ABCDEFGHIJKLMN", x, y), -1);

    clDat cerrado;
    EXPECT_EQ(ErrorDe(51500, [&] { cerrado.BuscaNombre("ABCDEFGHIJKLMN", x, y); }), "No Inicializado (clDat)");
}

}  // namespace
