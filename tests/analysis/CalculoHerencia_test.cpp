// The inheritance check over documents whose enclosures the area run stored:
// the centroid table, each check's errors, the boundaries report and file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "analysis/CalculoHerencia.h"
#include "core/base/PaginaCodigos.h"
#include <random>

#include "tests/analysis/HerenciaLiteral.h"
#include "tests/analysis/HerenciaPrueba.h"
#include "tests/support/AvisosGuion.h"

namespace {

// Keeps the panel's text as the calculation writes it. TextNuevo restarts it, TextAñadir appends,
// and both end each line in CRLF, as the report file does.
struct PanelTexto : PanelCalculo {
    std::string texto;
    void TextNuevo(const std::string& l) override { texto = l + "\r\n"; }
    void TextAñadir(const std::string& l) override { texto += l + "\r\n"; }
};

// Reads the whole file as raw bytes. A missing file gives an empty string.
std::string Lee(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Runs one inheritance check on a document and keeps the result, the panel text and the report
// converted to UTF-8. The report file is deleted right after reading, so each run leaves only the
// ".csl" it was asked for.
struct Corrida {
    PanelTexto panel;
    ResultadoHerencia r;
    std::string informe;
    Corrida(DocHerencia& h, const OpcionesHerencia& o = {}) {
        clMath g;
        r = CalculoHerencia(*h.d, g, panel, o, "", "Cálculo de errores de herencia");
        informe = AnsiAUtf8(Lee(r.RutaInforme));
        std::filesystem::remove(r.RutaInforme);
    }
    // Substring search on the converted report.
    bool Tiene(const std::string& t) const { return informe.find(t) != std::string::npos; }
};

}  // namespace

// Centroids with no boundaries requested: only the counts, header and closing marker are checked.
// The 1531 and 1536 centroids give the two MUC subparcels and the 1330 one the single rural
// subparcel, while the 1000 centroid appears in no count.
TEST(CalculoHerencia, TablaDeCentroides) {
    GuionAvisos avisos;
    DocHerencia h;
    Rustica(h);
    h.Centroide({1330, 0, 3, 3, 1, 1, 0, "a"});
    h.Centroide({1531, 0, 40, 40, 0, 0, 0, "s", "1234567AB1234C", 22});
    h.Centroide({1536, 0, 41, 40, 0, 0, 0, "t", "1234567AB1234C", 22});
    h.Centroide({1000, 0, 42, 40});
    h.Superficies();
    Corrida c(h);
    EXPECT_TRUE(c.r.Calculado);
    const std::string cuentas =
        "N. Polígonos/Manzanas MUC: 0\r\nN. Parcelas MUC: 0\r\nN. Subparcelas MUC: 2\r\nN. Polígonos Clas.: 1\r\n"
        "N. Parcelas Rústica Clas.: 2\r\nN. Subparcelas Rústica Clas.: 1\r\nN. Manzanas Clas.: 0\r\n"
        "N. Parcelas Urbana Clas.: 0\r\nN. Subparcelas Urbana Clas.: 0\r\n";
    EXPECT_TRUE(c.informe.starts_with("CALCULO DE ERRORES DE HERENCIA\r\n\r\nArchivo gráfico: " +
                                      h.d->NombreArchivo() + "\r\n\r\nNOTA: "));
    EXPECT_TRUE(c.Tiene("marcados como erroneos sin serlo.\r\n\r\n" + cuentas)) << c.informe;
    // Default options ask for no boundaries, and nothing changed after Superficies, so neither the
    // warning nor the boundaries section appears.
    EXPECT_FALSE(c.Tiene("¡ Hubo modificaciones"));
    EXPECT_FALSE(c.Tiene("Archivo de linderos"));
    // The report text holds the same as the file.
    EXPECT_EQ(c.panel.texto, c.informe);
    // Every finished report closes with sixty '>' characters and "Final.".
    EXPECT_TRUE(c.informe.ends_with(std::string(60, '>') + "\r\nFinal.\r\n"));
}

// Only subparcel centroids (1330 and 1130) leave nothing to check. The run reports the error,
// Calculado stays false, and the existing ".csl" is left untouched even though boundaries were
// asked for.
TEST(CalculoHerencia, SoloSubparcelasNoHayCalculo) {
    GuionAvisos avisos;
    avisos->EsperaMensaje("ERR: No se encontraron centroides para el cálculo de errores de herencia.");
    DocHerencia h;
    h.Rectangulo(1, 0, 0, 10, 10);
    h.Centroide({1330, 1, 5, 5, 1, 1});
    h.Centroide({1130, 1, 6, 5});
    h.Superficies();
    CarpetaPrueba c;
    const std::string csl = c / "l.csl";
    std::ofstream(csl) << "anterior";
    // The options ask for boundaries and give the ".csl" path.
    Corrida k(h, {true, csl});
    EXPECT_FALSE(k.r.Calculado);
    EXPECT_TRUE(k.informe.ends_with("ERR: No se encontraron centroides para el cálculo de errores de herencia.\r\n"));
    EXPECT_EQ(Lee(csl), "anterior");
}

// Errors of checks 1 and 2 and the boundaries of the rural fixture, golden
// report and golden ".csl" bytes.
TEST(CalculoHerencia, RusticaConLinderos) {
    GuionAvisos avisos;
    DocHerencia h;
    Rustica(h);
    h.Centroide({1340, 0, 6, 6, 2, 3});           // a parcel of polygon 2 inside polygon 1
    h.Centroide({1330, 0, 30, 5, 1, 1, 0, "a"});  // a subparcel of polygon 1 outside it
    h.Centroide({1330, 0, 4, 4, 1, 2, 0, "b"});   // a subparcel of parcel 2 inside parcel 1
    h.Superficies();
    CarpetaPrueba k;
    const std::string csl = k / "l.csl";
    // The earlier content is longer than the new file on purpose, so leftover bytes would show if
    // the file were only overwritten in place.
    std::ofstream(csl) << "un archivo anterior mucho más largo que el nuevo\r\n";
    Corrida c(h, {true, csl});
    EXPECT_TRUE(c.r.LinderosEscritos);
    const std::string M(60, '>');
    const std::string esperado =
        "\r\n" + M + "\r\nPolígonos:\r\n\r\n"
        "ERR: N. polígono interior diferente. POL: 2 PAR: 3 X: 6.00 Y: 6.00\r\n"
        "        (Polígono de referencia: 1  X: 2.00 Y: 2.00)\r\n"
        "ERR: Fuera del polígono. POL: 1 PAR: 1 SPR: a X: 30.00 Y: 5.00\r\n"
        "        (Polígono de referencia: 1  X: 2.00 Y: 2.00)\r\n"
        "\r\nN. Parcelas/Subparcelas testeadas: 5\r\nNúmero de errores: 2\r\n"
        "\r\n" + M + "\r\nParcelas de rústica:\r\n\r\n"
        "ERR: Fuera de la parcela. POL: 1 PAR: 1 SPR: a X: 30.00 Y: 5.00\r\n"
        "        (Parcela de referencia: POL: 1 PAR: 1  X: 5.00 Y: 5.00)\r\n"
        "ERR: N. polígono/parcela interior diferente. POL: 1 PAR: 2 SPR: b X: 4.00 Y: 4.00\r\n"
        "        (Parcela de referencia: POL: 1 PAR: 1  X: 5.00 Y: 5.00)\r\n"
        "ERR: Fuera de la parcela. POL: 1 PAR: 2 SPR: b X: 4.00 Y: 4.00\r\n"
        "        (Parcela de referencia: POL: 1 PAR: 2  X: 15.00 Y: 5.00)\r\n"
        "ERR: Polígono 2 Parcela 3 sin cálculo de superficie. No se comprueban los centroides internos.\r\n"
        "        X: 6.00 Y: 6.00\r\n"
        "\r\nN. Subparcelas testeadas: 4\r\nNúmero de errores: 4\r\n"
        "\r\n" + M + "\r\nLINDEROS:\r\n\r\n"
        "Archivo de linderos: " + csl + "\r\n\r\n"
        "NOTA: Los linderos de parcelas que están totalmente en el interior\r\n"
        "de los contornos de otras parcelas no aparecen en el informe.\r\n\r\n"
        "\r\nLinderos de parcelas de rústica:\r\n\r\n"
        "** Polígono: 1 Parcela: 1 X: 5.00 Y: 5.00\r\n"
        "     Linderos: 2:   Ext  2\r\n"
        "** Polígono: 1 Parcela: 2 X: 15.00 Y: 5.00\r\n"
        "     Linderos: 2:   1  Ext\r\n"
        "ERR: Polígono 2 Parcela 3 sin cálculo de superficie. No se dispone de linderos.\r\n"
        "        X: 6.00 Y: 6.00\r\n"
        "\r\nNúmero de errores: 1\r\n"
        "\r\n" + M + "\r\nFinal.\r\n";
    // The marker "N. Subparcelas Urbana Clas.: 0\r\n\r\n" is 30 characters plus two CRLFs, 34 in
    // all. Cutting 34 past its start keeps everything after the counts.
    const auto corte = c.informe.find("N. Subparcelas Urbana Clas.: 0\r\n\r\n");
    ASSERT_NE(corte, std::string::npos);
    EXPECT_EQ(c.informe.substr(corte + 34), esperado);
    // The earlier file is replaced, never extended.
    EXPECT_EQ(Lee(csl),
              "R  0000000100001    2 |       Exterior |  0000000100002\r\n"
              "R  0000000100002    2 |  0000000100001 |       Exterior\r\n");
}

// Three cells side by side between x0 and x0 + 30: the outer lines of level
// 2, the dividers of level 1.
void Tres(DocHerencia& h, double x0) {
    // Segments are given in pieces so that shared edges, at x0 + 10 and x0 + 20, are separate
    // lines. For x0 = 100 the cells span 100–110, 110–120 and 120–130, with height 10.
    h.Linea(2, {{x0 + 20, 0}, {x0 + 30, 0}, {x0 + 30, 10}, {x0 + 20, 10}});
    h.Linea(2, {{x0 + 20, 10}, {x0 + 10, 10}});
    h.Linea(2, {{x0 + 10, 10}, {x0, 10}, {x0, 0}, {x0 + 10, 0}});
    h.Linea(2, {{x0 + 10, 0}, {x0 + 20, 0}});
    h.Linea(1, {{x0 + 10, 0}, {x0 + 10, 10}});
    h.Linea(1, {{x0 + 20, 0}, {x0 + 20, 10}});
}

// Urban block and parcels, MUC block and parcels of each style: the lines of
// checks 3 to 6, the tested counts and the ".csl" of both sections.
TEST(CalculoHerencia, UrbanaYMuc) {
    GuionAvisos avisos;
    DocHerencia h;
    Tres(h, 100);
    // Urban block 5 at the left block's corner, with its parcels 1 to 3 at the cell centres x =
    // 105, 115 and 125.
    h.Centroide({1150, 2, 102, 2, 0, 0, 5});
    for (int p = 1; p <= 3; ++p) h.Centroide({1140, 1, 95.0 + 10 * p, 5, 0, p, 5, "P", "", 0, "AB1234C"});
    h.Centroide({1130, 0, 104, 4, 0, 2, 5, "c", "", 0, "AB1234C"});  // of parcel 2, inside parcel 1
    Tres(h, 200);
    // The MUC block's reference key and style 22. Style 22 prints as URB-MUC and gives the "U"
    // rows of the ".csl", 33 gives RUS-MUC and "R", and 44 gives LIB-MUC and "L".
    h.Centroide({1550, 2, 202, 2, 0, 0, 0, "M", "1234567AB0000C", 22});
    h.Centroide({1540, 1, 205, 5, 0, 0, 0, "p1", "1234567AB1111C", 22});
    h.Centroide({1540, 1, 215, 5, 0, 0, 0, "p2", "99999A99911111", 33});  // rural key inside an urban block
    h.Centroide({1540, 1, 225, 5, 0, 0, 0, "p3", "77777AB7777777", 44});  // free style: not tested
    h.Centroide({1531, 0, 240, 5, 0, 0, 0, "s1", "1234567AB1111C", 22});  // p1's reference, outside
    h.Superficies();
    CarpetaPrueba k;
    Corrida c(h, {true, k / "l.csl"});
    // The s1 line is shared by two error lines with different prefixes: "PAR/SPR: " in the block
    // check and "SPR: " in the parcel check.
    const std::string s1 = "s1 RefCat: 1234567AB1111C Estilo: URB-MUC X: 240.00 Y: 5.00\r\n";
    const std::string M = "        (Pol./Manz. de referencia: M RefCat: 1234567AB0000C Estilo: URB-MUC X: 202.00 Y: 2.00)\r\n";
    for (const std::string& t : std::vector<std::string>{
             "Manzanas:\r\n\r\n\r\nN. Parcelas/Subparcelas testeadas: 4\r\nNúmero de errores: 0\r\n",
             "ERR: N. Manzana/Parcela interior diferente. MZN: 5 PAR: 2 SPR: c X: 104.00 Y: 4.00\r\n"
             "        (Parcela de referencia: MZN: 5 PAR: 1  X: 105.00 Y: 5.00)\r\n"
             "ERR: Fuera de la parcela. MZN: 5 PAR: 2 SPR: c X: 104.00 Y: 4.00\r\n"
             "        (Parcela de referencia: MZN: 5 PAR: 2  X: 115.00 Y: 5.00)\r\n\r\n"
             "N. Subparcelas testeadas: 3\r\nNúmero de errores: 2\r\n",
             "Polígonos/Manzanas MUC:\r\n\r\nNOTA: Los centroides MUC de Estilo Libre no se comprueban para "
             "Polígonos/Manzanas MUC.\r\n\r\n"
             "ERR: RefCat interior diferente. PAR/SPR: p2 RefCat: 99999A99911111 Estilo: RUS-MUC X: 215.00 Y: 5.00\r\n" +
                 M + "ERR: Fuera del contorno. PAR/SPR: " + s1 + M +
                 "\r\nN. Parcelas/Subparcelas testeadas: 3\r\nNúmero de errores: 2\r\n",
             "ERR: Fuera de la parcela. SPR: " + s1 +
                 "        (Parcela de referencia: p1 RefCat: 1234567AB1111C Estilo: URB-MUC X: 205.00 Y: 5.00)\r\n"
                 "\r\nN. Subparcelas testeadas: 3\r\nNúmero de errores: 1\r\n",
             "** Manzana: 5 Parcela: 2 X: 115.00 Y: 5.00\r\n     Linderos: 3:   1  Ext  3\r\n",
             "** Parcela: p2 RefCat: 99999A99911111 Estilo: RUS-MUC X: 215.00 Y: 5.00\r\n"
             "     Linderos: 3:   p1[1234567AB1111C]  Ext  p3[77777AB7777777]\r\n",
             "** Parcela: p3 RefCat: 77777AB7777777 Estilo: LIB-MUC X: 225.00 Y: 5.00\r\n"})
        EXPECT_TRUE(c.Tiene(t)) << t << "\n---\n" << c.informe;
    const std::string csl = Lee(k / "l.csl");
    // Urban keys are built from the block, parcel and the centroid's last field. Block 5, parcel 1
    // with "AB1234C" gives "00005" + "01" + "AB1234C" = "0000501AB1234C". MUC rows use the RefCat
    // as it stands.
    EXPECT_EQ(csl,
              "U 0000501AB1234C    2 |       Exterior | 0000502AB1234C\r\n"
              "U 0000502AB1234C    3 | 0000501AB1234C |       Exterior | 0000503AB1234C\r\n"
              "U 0000503AB1234C    2 | 0000502AB1234C |       Exterior\r\n"
              "U 1234567AB1111C    2 |       Exterior | 99999A99911111\r\n"
              "R 99999A99911111    3 | 1234567AB1111C |       Exterior | 77777AB7777777\r\n"
              "L 77777AB7777777    2 | 99999A99911111 |       Exterior\r\n");
    // The columns of an urban parcel with three entries, the exterior second.
    const std::string l = csl.substr(csl.find("U 0000502"), 72);
    // Layout: a 2-character type, a 14-character key, the entry count right-aligned in 5, then one
    // " | " plus a 14-character right-aligned column per neighbour. Three neighbours make 16 + 5 +
    // 3 × 17 = 72 characters.
    EXPECT_EQ(l.substr(0, 2), "U ");
    EXPECT_EQ(l.substr(16, 5), "    3");
    EXPECT_EQ(l.substr(21, 17), " | 0000501AB1234C");
    EXPECT_EQ(l.substr(38, 17), " |       Exterior");
    EXPECT_EQ(l.substr(55, 17), " | 0000503AB1234C");
}

// A neighbour deleted since the area calculation, an unlabelled MUC parcel
// and a ".csl" that cannot be written.
TEST(CalculoHerencia, EntradasDefectuosas) {
    GuionAvisos avisos;
    DocHerencia h;
    Rustica(h);
    Tres(h, 200);
    h.Centroide({1550, 2, 202, 2, 0, 0, 0, "M", "1234567AB0000C", 22});
    // The empty label prints as "Parcela:  RefCat" with two spaces.
    h.Centroide({1540, 1, 205, 5, 0, 0, 0, "", "1234567AB1111C", 22});
    h.Superficies();
    // Parcel 2 of the rural polygon goes.
    std::int32_t id2 = 0;
    // Finds the Id of rural parcel 2's centroid after Superficies has run. Deleting it leaves its
    // neighbour's boundaries pointing at an Id that can no longer be placed.
    for (bool hay = h.d->PrimerElto(); hay; hay = h.d->SiguienteElto()) {
        const cldGElto& e = h.d->LeeElto();
        if (e.Tipo() == 303 && e.Centroide() == 1340 && e.Parcela() == 2) id2 = e.Id();
    }
    ASSERT_TRUE(h.d->IrAElto(id2));
    h.d->BorraElto();
    CarpetaPrueba k;
    std::ofstream(k / "archivo") << "x";
    // "archivo" is a regular file, so no directory can hold "l.csl" beneath it and the write
    // fails. The run still counts as calculated, with LinderosEscritos false.
    const std::string csl = k / "archivo/l.csl";  // a path through a regular file
    // The failure is both a message box and the report's last error line.
    avisos->EsperaMensaje("ERR: No se pudo escribir el archivo de linderos " + csl);
    Corrida c(h, {true, csl});
    EXPECT_TRUE(c.r.Calculado);
    EXPECT_FALSE(c.r.LinderosEscritos);
    const std::string id = std::to_string(id2);
    for (const std::string& t : std::vector<std::string>{
             "¡ Hubo modificaciones posteriores al cálculo de superficies que\r\n"
             "pueden invalidar el cálculo de errores de herencia y de linderos !\r\n",
             "ERR: No se pudo situar Id: " + id + " (Centroide modificado después del cálculo de superficies).\r\n"
             "     Linderos: 2:   Ext  (Id:" + id + ")\r\n",
             "** Parcela:  RefCat: 1234567AB1111C Estilo: URB-MUC X: 205.00 Y: 5.00\r\n",
             "ERR: No se pudo escribir el archivo de linderos " + csl + "\r\n\r\n" + std::string(60, '>') +
                 "\r\nFinal.\r\n"})
        EXPECT_TRUE(c.Tiene(t)) << t << "\n---\n" << c.informe;
}

// Random blocks of three cells of every kind with scattered subparcels of
// random keys: the checks' lines and counts are those of the literal check,
// in which every container walks the whole document.
TEST(CalculoHerencia, IgualQueLaComprobacionLiteral) {
    GuionAvisos avisos;
    DocHerencia h;
    // A fixed seed keeps the layout the same on every run. uno(n) gives 1 to n.
    std::mt19937 azar(7);
    auto uno = [&](int n) { return 1 + static_cast<int>(azar() % static_cast<unsigned>(n)); };
    // x runs from -5.0 to 394.9 in 0.1 steps, so subparcels fall inside the nine blocks (0 to
    // 350), in the gaps between them, and past both ends.
    auto sitio = [&] { return -5.0 + static_cast<double>(azar() % 4000) / 10.0; };
    const std::vector<std::string> refs = {"1234567AB1111C", "1234567AB2222C", "1234599AB1111C", "99999A99911111",
                                           "99999A99922222", "99999A88811111"};
    // Blocks are 40 apart, leaving a 10-unit gap after each 30-wide block. b % 3 cycles rural,
    // urban and MUC blocks, three of each.
    for (int b = 0; b < 9; ++b) {
        const double x0 = b * 40;
        Tres(h, x0);
        const int clase = b % 3;
        if (clase == 0) {
            // The block's number and each parcel's are drawn independently, so containers and
            // contents often disagree, which makes "interior diferente" lines.
            h.Centroide({1350, 2, x0 + 2, 2, uno(2)});
            for (int p = 1; p <= 3; ++p) h.Centroide({1340, 1, x0 + 10 * p - 5, 5, uno(2), uno(3)});
        } else if (clase == 1) {
            h.Centroide({1150, 2, x0 + 2, 2, 0, 0, uno(2)});
            for (int p = 1; p <= 3; ++p) h.Centroide({1140, 1, x0 + 10 * p - 5, 5, 0, uno(3), uno(2), "P", "", 0, "AB1234C"});
        } else {
            // Keys 0 to 2 take style 22 and keys 3 to 5 style 33. A block and its parcels draw
            // keys separately.
            const int r0 = uno(6) - 1;
            h.Centroide({1550, 2, x0 + 2, 2, 0, 0, 0, "M", refs[r0], static_cast<std::int16_t>(r0 < 3 ? 22 : 33)});
            for (int p = 1; p <= 3; ++p) {
                const int r = uno(6) - 1;
                // Only the third cell may take the free style 44. The second uno(2) draws only
                // when p is 3.
                const std::int16_t estilo = p == 3 && uno(2) == 1 ? 44 : (r < 3 ? 22 : 33);
                h.Centroide({1540, 1, x0 + 10 * p - 5, 5, 0, 0, 0, "p" + std::to_string(p), refs[r], estilo});
            }
        }
    }
    // i % 4 splits the 60 points evenly: 15 each of rural and urban subparcels and 15 each of the
    // two MUC subparcel types. y runs from -2.0 to 11.9, just around the cells' 0 to 10.
    for (int i = 0; i < 60; ++i) {
        const double x = sitio(), y = -2.0 + (azar() % 140) / 10.0;
        switch (i % 4) {
        case 0: h.Centroide({1330, 0, x, y, uno(2), uno(3), 0, "s" + std::to_string(i)}); break;
        case 1: h.Centroide({1130, 0, x, y, 0, uno(3), uno(2), "u" + std::to_string(i), "", 0, "AB1234C"}); break;
        default: {
            const int r = uno(6) - 1;
            h.Centroide({static_cast<std::int16_t>(i % 4 == 2 ? 1531 : 1536), 0, x, y, 0, 0, 0, "m" + std::to_string(i),
                         refs[r], static_cast<std::int16_t>(r < 3 ? 22 : 33)});
        }
        }
    }
    h.Superficies();
    Corrida c(h);
    const std::string M(60, '>');
    // The checks' sections lie between the first and last marker lines. The literal check produces
    // exactly that span.
    const auto desde = c.informe.find("\r\n" + M);
    const auto hasta = c.informe.rfind("\r\n" + M);
    // Equal positions would mean at most one marker, and an empty span would match an empty
    // literal.
    ASSERT_NE(desde, hasta);
    const std::string literal = literal_herencia::Comprobaciones(*h.d);
    EXPECT_EQ(c.informe.substr(desde, hasta - desde), literal);
    // Every check found errors of both kinds somewhere.
    EXPECT_NE(literal.find("interior diferente"), std::string::npos);
    EXPECT_NE(literal.find("ERR: Fuera"), std::string::npos);
}
