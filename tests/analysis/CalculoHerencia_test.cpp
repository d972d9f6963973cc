// The inheritance check over documents whose enclosures the area run stored:
// the centroid table, each check's errors, the boundaries report and file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "analysis/CalculoHerencia.h"
#include "core/base/PaginaCodigos.h"
#include "tests/analysis/HerenciaPrueba.h"
#include "tests/support/AvisosGuion.h"

namespace {

struct PanelTexto : PanelCalculo {
    std::string texto;
    void TextNuevo(const std::string& l) override { texto = l + "\r\n"; }
    void TextAñadir(const std::string& l) override { texto += l + "\r\n"; }
};

std::string Lee(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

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
    bool Tiene(const std::string& t) const { return informe.find(t) != std::string::npos; }
};

// Rural polygon 1 (level 2) split into parcels 1 and 2 (level 1).
void Rustica(DocHerencia& h) {
    h.Linea(2, {{10, 0}, {20, 0}, {20, 10}, {10, 10}});
    h.Linea(2, {{10, 10}, {0, 10}, {0, 0}, {10, 0}});
    h.Linea(1, {{10, 0}, {10, 10}});
    h.Centroide({1350, 2, 2, 2, 1});
    h.Centroide({1340, 1, 5, 5, 1, 1});
    h.Centroide({1340, 1, 15, 5, 1, 2});
}

}  // namespace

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
    EXPECT_FALSE(c.Tiene("¡ Hubo modificaciones"));
    EXPECT_FALSE(c.Tiene("Archivo de linderos"));
    // The report text holds the same as the file.
    EXPECT_EQ(c.panel.texto, c.informe);
    EXPECT_TRUE(c.informe.ends_with(std::string(60, '>') + "\r\nFinal.\r\n"));
}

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
    const auto corte = c.informe.find("N. Subparcelas Urbana Clas.: 0\r\n\r\n");
    ASSERT_NE(corte, std::string::npos);
    EXPECT_EQ(c.informe.substr(corte + 34), esperado);
    // The earlier file is replaced, never extended.
    EXPECT_EQ(Lee(csl),
              "R  0000000100001    2 |       Exterior |  0000000100002\r\n"
              "R  0000000100002    2 |  0000000100001 |       Exterior\r\n");
}
