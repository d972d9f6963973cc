// The urban check of the attribute report: blocks completed from their
// parcels and subparcels, sorted, repeated and missing blocks, and every
// finding of a block's parcels and subparcels, compared as whole lines; on
// lists built directly and on a centroid file of tests/tools/csp.py.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/base/PaginaCodigos.h"
#include "reports/InformeAtributos.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/Pruebas.h"

namespace {

// Test output sink that gathers all appended text and records the progress bar's last value and
// last positive maximum; the second AvanzaBarra argument is ignored.
struct SalidaMuda : SalidaInformeIA {
    std::string texto;
    double maximo = 0, ultimo = 0;
    void AgregaTexto(const std::string& t, bool) override { texto += t; }
    void AvanzaBarra(double v, double, double m) override {
        // Only a positive maximum is kept, so a later call with a maximum of 0 does not erase the
        // recorded one.
        if (m > 0) maximo = m;
        ultimo = v;
    }
    void OcultaBarra() override {}
};

// Default sheet code of seven characters, the same width as the padded "X      " that the block
// header shows for the sheet "X".
const std::string Plano = "VK4745S";

// The lists of one run, entries added as the loader adds them.
struct Urbana {
    // Wired to the report through FijaSalida in the constructor, so texto and the bar values come
    // from the run under test.
    SalidaMuda salida;
    InformeAtributosIA ia;
    // Starts at 1, so the first centroid gets NumRegistro 2 and every later one the next integer;
    // no two records share a number.
    double numero = 1;
    Urbana() {
        // The output is attached before the lists are initialised, and every list is initialised
        // before any helper appends to it.
        ia.FijaSalida(salida);
        ia.Centroides.Inicia();
        ia.Manzanas.Inicia();
        ia.ParcelasUrb.Inicia();
        ia.SubparcelasUrb.Inicia();
        ia.LineasInforme.Inicia();
    }
    // Each call appends one centroid through Amplia and Nueva and returns its new number, which
    // the caller stores in its record's NumRegistro.
    double Centroide(double x = 0, double y = 0) {
        ia.Centroides.Amplia();
        RegCentroide& c = ia.Centroides.Nueva();
        c.NumRegistro = ++numero;
        c.X = x;
        c.Y = y;
        return numero;
    }
    // Adds a block and its own centroid; the sheet defaults to Plano, and a surface of 0 is used
    // where only order and repetition matter.
    void Manzana(std::int32_t man, double spf, const std::string& plano = Plano) {
        ia.Manzanas.Amplia();
        RegManzana& m = ia.Manzanas.Nueva();
        m.Manzana = man;
        m.Superficie = spf;
        FijaTexto(m.Plano, plano);
        m.NumRegistro = Centroide();
    }
    void Parcela(const std::string& par, double spf, std::int32_t via = 7, std::int32_t man = 1,
                 const std::string& plano = Plano) {
        ia.ParcelasUrb.Amplia();
        RegParcelaUrb& p = ia.ParcelasUrb.Nueva();
        p.Manzana = man;
        p.Via = via;
        p.Superficie = spf;
        FijaTexto(p.Parcela, par);
        FijaTexto(p.Plano, plano);
        // The duplicate mark is written as a blank here, whereas the ComaDecimalYEntradaMala test
        // adds a parcel that never gets one.
        FijaTexto(p.Duplicado, " ");
        p.NumRegistro = Centroide();
    }
    void Subparcela(const std::string& par, const std::string& rotulo, double spf, double x = 0, double y = 0,
                    std::int32_t man = 1, const std::string& plano = Plano) {
        ia.SubparcelasUrb.Amplia();
        RegSubparcelaUrb& s = ia.SubparcelasUrb.Nueva();
        s.Manzana = man;
        s.Superficie = spf;
        FijaTexto(s.Parcela, par);
        FijaTexto(s.Plano, plano);
        FijaTexto(s.Rotulo, rotulo);
        // These coordinates feed the "sin atributo" finding; 44032050 and 447000025 are printed as
        // "Coor.X:440320.5" and "Coor.Y:4470000.25".
        s.NumRegistro = Centroide(x, y);
    }
    // A parcel with its one subparcel "a" of the same surface.
    void Completa(const std::string& par, double spf = 10) {
        // Parcel and subparcel have equal surfaces, so this pair alone adds no surface finding.
        Parcela(par, spf);
        Subparcela(par, "a", spf);
    }
    // Every line after the heading.
    std::vector<std::string> Informe() {
        // The report fills LineasInforme, whose entry 0 is the heading and whose entries from 1 to
        // Ultimo inclusive are the sections.
        ia.InformeUrbana();
        std::vector<std::string> l;
        EXPECT_EQ(ia.LineasInforme[0], "\r\n>>> INFORME DE MANZANAS, PARCELAS Y SUBPARCELAS URBANAS <<<\r\n");
        for (std::int32_t i = 1; i <= ia.LineasInforme.Ultimo(); ++i) l.push_back(ia.LineasInforme[i]);
        return l;
    }
};

const std::string CRLF = "\r\n";
// The closing line of each section: 97 points and CRLF.
const std::string Puntos = std::string(97, '.') + CRLF;
std::string L(const std::string& t) { return t + CRLF; }
std::string Cabecera(const std::string& man = "    1", const std::string& plano = Plano) {
    // The block number is right-aligned in five places ("    1"); a longer one such as "123456" is
    // printed whole.
    return "... Manzana: " + man + " Plano: " + plano + CRLF;
}
// A section of block 1 with these findings.
std::vector<std::string> Seccion(const std::vector<std::string>& lineas) {
    // Builds a full section: the header, each finding with CRLF, then the closing points.
    std::vector<std::string> v = {Cabecera()};
    for (const std::string& l : lineas) v.push_back(L(l));
    v.push_back(Puntos);
    return v;
}

TEST(InformeUrbana, CasosDeParcelasYSubparcelas) {
    struct Caso {
        const char* nombre;
        std::function<void(Urbana&)> carga;
        // Checked per case: the report lists the findings in this order.
        std::vector<std::string> lineas;  // the findings of block 1; none: no section
    };
    const std::vector<Caso> casos = {
        {"01 02 04 05",
         [](Urbana& u) {
             // The four parcels of 10 add up to the block's 40, so the gap before 04 is the only
             // finding.
             u.Manzana(1, 40);
             for (const char* p : {"01", "02", "04", "05"}) u.Completa(p);
         },
         {" AVISO: Salto de orden en Parcela. Parcela: 04"}},
        {"99 y A0",
         [](Urbana& u) {
             u.Manzana(1, 20);
             // A0 is loaded before 99, yet the order warning names 99.
             u.Completa("A0");
             u.Completa("99");
         },
         {" AVISO: Salto de orden en Parcela. Parcela: 99"}},
        {"03 dos veces tras 01 y 02",
         [](Urbana& u) {
             u.Manzana(1, 30);
             u.Completa("01");
             u.Completa("02");
             // An extra parcel 03 of surface 0 before the complete one gives both the
             // repeated-parcel error and the order warning, both at 03, while the block's 30 still
             // matches the three subparcels.
             u.Parcela("03", 0);
             u.Completa("03");
         },
         {" ERROR: Parcela repetida. Parcela: 03", " AVISO: Salto de orden en Parcela. Parcela: 03"}},
        {"parcela sin subparcelas",
         [](Urbana& u) {
             u.Manzana(1, 20);
             // Parcel 01 has no subparcel, so the subparcels add up to only 10 against the block's
             // 20.
             u.Parcela("01", 10);
             u.Completa("02");
         },
         {" ERROR: No existen cnt. de Subparcelas para la Parcela. Parcela: 01",
          " ERROR: Spf. de la Manzana (20) distinta de spfs. de Subparcelas (10)"}},
        {"parcela sola",
         [](Urbana& u) {
             u.Manzana(1, 10);
             // Block and parcel both have 10, yet no surface finding is expected; the missing
             // subparcel gives the two errors instead.
             u.Parcela("01", 10);
         },
         {" ERROR: No existen cnt. de Subparcelas para la Parcela. Parcela: 01",
          " ERROR: No existe centroides de Parcela y/o Subparcela en Manzana. "}},
        {"una subparcela sin parcela",
         [](Urbana& u) {
             u.Manzana(1, 5);
             // A subparcel whose parcel was never loaded gives the missing-parcel error.
             u.Subparcela("01", "a", 5);
         },
         {" ERROR: No existe centroide de Parcela. Parcela: 01",
          " ERROR: No existe centroides de Parcela y/o Subparcela en Manzana. "}},
        {"dos subparcelas sin parcela",
         [](Urbana& u) {
             u.Manzana(1, 10);
             // With no parcel, the parcel surface is reported as 0 against 5 + 5 = 10; the block's
             // 10 matches, so there is no block-surface line.
             u.Subparcela("01", "a", 5);
             u.Subparcela("01", "b", 5);
         },
         {" ERROR: No existe centroide de Parcela. Parcela: 01",
          " ERROR: Spf. de la Parcela: 01 (0) distinta de Spfs. Subparcelas (10)"}},
        {"250 contra 150 + 100.05",
         [](Urbana& u) {
             // 150 + 100.05 = 250.05 against 250 passes without a finding, while the 250.1 of the
             // next case is reported; b before a also makes no difference.
             u.Manzana(1, 250);
             u.Parcela("01", 250);
             u.Subparcela("01", "b", 100.05);
             u.Subparcela("01", "a", 150);
         },
         {}},
        {"250 contra 150 + 100.1",
         [](Urbana& u) {
             u.Manzana(1, 250);
             u.Parcela("01", 250);
             u.Subparcela("01", "a", 150);
             u.Subparcela("01", "b", 100.1);
         },
         {" ERROR: Spf. de la Parcela: 01 (250) distinta de Spfs. Subparcelas (250.1)",
          " ERROR: Spf. de la Manzana (250) distinta de spfs. de Subparcelas (250.1)"}},
        {"rótulo en blanco",
         [](Urbana& u) {
             u.Manzana(1, 10);
             u.Parcela("01", 10);
             // A rotulo of three blanks counts as missing.
             u.Subparcela("01", "   ", 10, 44032050, 447000025);
         },
         {" ERROR: Subparcela sin atributo.  Coor.X:440320.5 Coor.Y:4470000.25"}},
        {"vía 0",
         [](Urbana& u) {
             u.Manzana(1, 10);
             // A street code of 0 is reported as missing.
             u.Parcela("01", 10, 0);
             u.Subparcela("01", "a", 10);
         },
         {" ERROR: No existe Código de Vía. Parcela: 01"}},
        {"manzana sin centroide: sin líneas de manzana",
         [](Urbana& u) { u.Parcela("01", 10); },
         {" ERROR: No existe centroide de Manzana. ",
          " ERROR: No existen cnt. de Subparcelas para la Parcela. Parcela: 01"}},
        {"solo el centroide de la manzana",
         [](Urbana& u) { u.Manzana(1, 10); },
         {" ERROR: No existe centroides de Parcela y/o Subparcela en Manzana. "}},
    };
    // A fresh Urbana for each case keeps one case's records out of the next.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Urbana u;
        c.carga(u);
        // An empty list of findings means the report has no section at all, not an empty one.
        EXPECT_EQ(u.Informe(), c.lineas.empty() ? std::vector<std::string>{} : Seccion(c.lineas));
    }
}

// The blocks: completed from a parcel, sorted by Manzana and then Plano,
// repeated twice and three times, a number longer than five figures; only
// the sections with a finding, no closing line after the last.
TEST(InformeUrbana, ManzanasOrdenadasRepetidasYQueFaltan) {
    Urbana u;
    // Ten blocks in no order: 7 twice on sheet X, 9 three times, 123 on two sheets, and only block
    // 6 with a surface.
    u.Manzana(123456, 0);
    u.Manzana(123, 0, "PLANO02");
    u.Manzana(123, 0, "PLANO01");
    u.Manzana(9, 0);
    u.Manzana(7, 0, "X");
    u.Manzana(9, 0);
    u.Manzana(5, 0);
    u.Manzana(7, 0, "X");
    u.Manzana(9, 0);
    u.Manzana(6, 10);
    // Block 6 gets a matching parcel and subparcel, so it has no section; block 50 is named only
    // by its parcel and subparcels.
    u.Parcela("01", 10, 7, 6);
    u.Subparcela("01", "a", 10, 0, 0, 6);
    u.Parcela("01", 10, 7, 50);
    u.Subparcela("01", "a", 10, 0, 0, 50);
    // A zero-surface subparcel b keeps block 50's parcel and subparcel totals equal at 10.
    u.Subparcela("01", "b", 0, 0, 0, 50);
    const std::string vacia = L(" ERROR: No existe centroides de Parcela y/o Subparcela en Manzana. ");
    const std::string repetida = L(" ERROR: Manzana repetida. ");
    // Expected order: 5, 7, 9, 9, 50, 123/PLANO01, 123/PLANO02, 123456; a pair of 7s gives one
    // repeated section, three 9s give one repeated and one plain.
    EXPECT_EQ(u.Informe(),
              (std::vector<std::string>{
                  Cabecera("    5"), vacia, Puntos,                                //
                  Cabecera("    7", "X      "), repetida, vacia, Puntos,          //
                  Cabecera("    9"), repetida, vacia, Puntos,                     //
                  Cabecera("    9"), vacia, Puntos,                               // the third of block 9
                  Cabecera("   50"), L(" ERROR: No existe centroide de Manzana. "), Puntos,  //
                  Cabecera("  123", "PLANO01"), vacia, Puntos,                    //
                  Cabecera("  123", "PLANO02"), vacia, Puntos,                    //
                  Cabecera("123456"), vacia, Puntos}));
    // Block 50 was added once (its parcel and two subparcels name it) and sorted in.
    ASSERT_EQ(u.ia.Manzanas.Ultimo(), 10);
    // Sorted from index 0, the eleven blocks run 5, 6, 7, 7, 9, 9, 9, 50, …, so 6 is at 1, 50 is
    // at 7, and Ultimo is 10.
    EXPECT_EQ(u.ia.Manzanas[1].Manzana, 6);
    EXPECT_EQ(u.ia.Manzanas[7].Manzana, 50);
    EXPECT_EQ(u.ia.Manzanas[7].Marca, 1);
    EXPECT_EQ(u.ia.Manzanas[7].Superficie, 0);
    EXPECT_EQ(u.ia.Manzanas[1].Marca, 0);
    // The progress bar's maximum from the last indices (P 1, S 2, B 9), and
    // the counter never passes it.
    EXPECT_EQ(u.salida.maximo, 5.0 + 11 * 11 + 5 * 11 + 250000.0 * 11 + 500 * 11);
    EXPECT_LE(u.salida.ultimo, u.salida.maximo);
    // Only the progress title reaches the output text, since the report lines go to LineasInforme.
    EXPECT_EQ(u.salida.texto, "Comprobando atributos en centroides de Urbana...\r\n");
}

// Surfaces in the user's number form; bad input: Plano fields never
// written (NULs) still name one block, parcel codes of one character or of
// letters outside the subparcel letters are taken as they are.
TEST(InformeUrbana, ComaDecimalYEntradaMala) {
    // Overrides only the decimal separator of the test system.
    struct SistemaComa : SistemaPrueba {
        std::string SeparadorDecimalRegional() const override { return ","; }
    } coma;
    // The previous system is restored after the inner block; its checks are EXPECTs, so a failure
    // there does not skip the restore.
    Sistema* previo = &sistema();
    InstalaSistema(&coma);
    {
        Urbana u;
        u.Manzana(1, 250);
        u.Parcela("01", 250);
        u.Subparcela("01", "a", 150);
        u.Subparcela("01", "b", 100.1);
        // With the comma separator, 250.1 is printed as "250,1" in both findings.
        EXPECT_EQ(u.Informe(), Seccion({" ERROR: Spf. de la Parcela: 01 (250) distinta de Spfs. Subparcelas (250,1)",
                                        " ERROR: Spf. de la Manzana (250) distinta de spfs. de Subparcelas (250,1)"}));
    }
    InstalaSistema(previo);

    Urbana u;
    // Seven NULs, the width of the Plano fields, stand for a sheet code that was never written.
    const std::string nulos(7, '\0');
    u.ia.Manzanas.Amplia();
    // Nueva is called twice after a single Amplia, and both writes land in one block, as the
    // single section for block 2 shows.
    u.ia.Manzanas.Nueva().Manzana = 2;  // Plano never written
    u.ia.Manzanas.Nueva().Superficie = 30;
    u.ia.ParcelasUrb.Amplia();
    // The Parcela field with no bytes written appears in the findings as two NULs.
    u.ia.ParcelasUrb.Nueva().Manzana = 2;  // Parcela, Plano and Duplicado never written
    u.ia.ParcelasUrb.Nueva().Via = 3;
    u.ia.ParcelasUrb.Nueva().Superficie = 10;
    // A one-character code is printed as "5 ", padded to two.
    u.Parcela("5", 10, 7, 2, nulos);
    // The code-page bytes of "ño" are compared against the same literal as the report writes it.
    u.Parcela(Utf8AAnsi("ño"), 10, 7, 2, nulos);  // the fields hold code-page bytes
    // All three parcels are expected under the block with the NUL sheet.
    EXPECT_EQ(u.Informe(),
              (std::vector<std::string>{
                  "... Manzana:     2 Plano: " + nulos + CRLF,
                  L(std::string(" ERROR: No existen cnt. de Subparcelas para la Parcela. Parcela: ") + '\0' + '\0'),
                  L(std::string(" AVISO: Salto de orden en Parcela. Parcela: ") + '\0' + '\0'),
                  L(" ERROR: No existen cnt. de Subparcelas para la Parcela. Parcela: 5 "),
                  L(" AVISO: Salto de orden en Parcela. Parcela: 5 "),
                  L(" ERROR: No existen cnt. de Subparcelas para la Parcela. Parcela: ño"),
                  L(" AVISO: Salto de orden en Parcela. Parcela: ño"), Puntos}));
}

// A centroid file of csp.py through the whole report: the urban section
// after the loader's counts.
TEST(InformeUrbana, DesdeUnArchivoDeCentroides) {
    CarpetaPrueba c;
    const std::string json = c / "u.json", ruta = c / "u.csp";
    // References 00012xx give block 12 and parcel xx in the expected lines; 0004001 gives block
    // 40, which has no block centroid.
    std::ofstream(json) << R"({"origen": "o.slv", "centroides": [
        {"tipo": 23, "ref": "0001200VK4745S", "codigo": "MZ", "x": 1, "y": 1, "superficie": 300},
        {"tipo": 22, "ref": "0001201VK4745S", "codigo": "PAR", "x": 2, "y": 2, "superficie": 100, "via": 7},
        {"tipo": 21, "ref": "0001201VK4745S", "codigo": "SUB", "x": 3, "y": 3, "superficie": 100, "rotulo": "a"},
        {"tipo": 22, "ref": "0001203VK4745S", "codigo": "PAR", "x": 4, "y": 4, "superficie": 200},
        {"tipo": 21, "ref": "0001203VK4745S", "codigo": "SUB", "x": 5.5, "y": 6.25, "superficie": 150, "rotulo": ""},
        {"tipo": 22, "ref": "0004001VK4745S", "codigo": "PAR", "x": 7, "y": 7, "superficie": 10, "via": 1},
        {"tipo": 21, "ref": "0004001VK4745S", "codigo": "SUB", "x": 8, "y": 8, "superficie": 10, "rotulo": "a"}
    ]})";
    const std::string guion = std::string(QUIMBREL_DATOS_PRUEBA) + "/../tools/csp.py";
    // The centroid file is written by the Python tool; a nonzero exit ends the test before any
    // load.
    ASSERT_EQ(std::system(("/usr/bin/python3 " + guion + " escribe '" + json + "' '" + ruta + "'").c_str()), 0);
    GuionAvisos avisos;
    Urbana u;
    // Runs the whole report from the file instead of from lists built here.
    u.ia.InformeAtributos(ruta);
    const std::string esperado =
        "Comprobando atributos en centroides de Urbana...\r\n\r\n"
        ">>> INFORME DE MANZANAS, PARCELAS Y SUBPARCELAS URBANAS <<<\r\n" +
        Cabecera("   12") + L(" AVISO: Salto de orden en Parcela. Parcela: 03") +
        L(" ERROR: No existe Código de Vía. Parcela: 03") +
        L(" ERROR: Subparcela sin atributo.  Coor.X:5.5 Coor.Y:6.25") +
        L(" ERROR: Spf. de la Parcela: 03 (200) distinta de Spfs. Subparcelas (150)") +
        L(" ERROR: Spf. de la Manzana (300) distinta de spfs. de Subparcelas (250)") + Puntos +
        Cabecera("   40") + L(" ERROR: No existe centroide de Manzana. ") + Puntos;
    // The comparison starts at the urban title, so whatever is printed before it does not affect
    // the result.
    const std::size_t desde = u.salida.texto.find("Comprobando atributos en centroides de Urbana");
    ASSERT_NE(desde, std::string::npos) << u.salida.texto;
    EXPECT_EQ(u.salida.texto.substr(desde), esperado);
}

}  // namespace
