// The area run over a document: levels high to low, the lines that count for
// each level, levels that fail, no elements at all, and a save that fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "analysis/CalculoSuperficies.h"
#include "core/base/PaginaCodigos.h"
#include "tests/analysis/DocNiveles.h"
#include "tests/analysis/clSpf_prueba.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/DocumentoPrueba.h"

namespace {

// PanelSpf records what the run writes to the panel: each added line goes in texto and each title
// in titulos, while nuevo keeps only the last text set as new, so the tests can inspect all of it
// after the run.
struct PanelSpf : PanelCalculo {
    std::vector<std::string> texto, titulos;
    std::string nuevo;
    void TextNuevo(const std::string& t) override { nuevo = t; }
    void TextAñadir(const std::string& l) override { texto.push_back(l); }
    void FijaTitulo(const std::string& t) override { titulos.push_back(t); }
    // Tiene looks for an exact match of a whole line, not a substring.
    bool Tiene(const std::string& l) const { return std::find(texto.begin(), texto.end(), l) != texto.end(); }
};

// The file is read in binary so its "\r\n" line ends stay as written, then converted from ANSI to
// UTF-8 so accented words compare with the tests' UTF-8 literals; a file that cannot be opened
// yields no bytes.
std::string LeeArchivo(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return AnsiAUtf8(std::string(std::istreambuf_iterator<char>(f), {}));
}

TEST(CalculoSuperficies, NivelesDeMayorAMenor) {
    GuionAvisos avisos;
    // Levels 30 and 9500 get a square but no centroid, so the run counts four centroids, two lines
    // and three levels (9000, 20, 5), as checked below.
    DocNiveles n({5, 20, 30, 9000, 9500});
    n.Cuadrado(30, 0, 0);     // counts for 20 and 5
    n.Cuadrado(9500, 20, 0);  // counts for 9000 only
    n.Centro(20, 5, 5);
    n.Centro(5, 5, 5);
    n.Centro(5, 25, 5);  // its outline is of level 9500: not for level 5
    n.Centro(9000, 25, 5);
    PanelSpf panel;
    // An empty previous report path means there is no earlier report to delete.
    const auto r = CalculoSuperficies(*n.d, panel, 100, "", "Cálculo de superficies");
    EXPECT_TRUE(r.Calculado);
    EXPECT_TRUE(r.Guardado);
    EXPECT_NE(panel.nuevo.find("N. total de centroides: 4\r\nN. total de tramos: 2\r\nN. total de niveles: 3\r\n"
                               "Niveles:  9000  20  5  \r\n"),
              std::string::npos)
        << panel.nuevo;
    // Each level gets one title, in descending order and numbered against the total of 3, and the
    // last call sets the plain title back.
    EXPECT_EQ(panel.titulos, (std::vector<std::string>{"Cálculo de superficies NIVEL 9000  (1 de 3)",
                                                       "Cálculo de superficies NIVEL 20  (2 de 3)",
                                                       "Cálculo de superficies NIVEL 5  (3 de 3)",
                                                       "Cálculo de superficies"}));
    EXPECT_EQ(panel.texto.back(), "Final.");
    // Level 5: the centroid in the square of level 9500 labels nothing.
    EXPECT_NE(std::count(panel.texto.begin(), panel.texto.end(), std::string(" Número de centroides:  2")), 0);
    // Niveles trims the document's level list to the count it returns, so this compares exactly
    // the levels stored by the run.
    EXPECT_EQ(n.Niveles(), (std::vector<std::int16_t>{9000, 20, 5}));
    EXPECT_TRUE(n.d->HaySuperficies());
    const std::string informe = LeeArchivo(r.RutaInforme);
    // Calling rfind at position 0 tests that the report starts with this heading.
    EXPECT_EQ(informe.rfind("CALCULO DE SUPERFICIES\r\n\r\nArchivo gráfico: ", 0), 0u);
    EXPECT_NE(informe.find("** " + std::string(" NIVEL 20  (2 de 3)") + "\r\n"), std::string::npos);
    EXPECT_NE(informe.find(" Centroides iniciales:  2\r\n"), std::string::npos);
    EXPECT_NE(informe.find(std::string(60, '>') + "\r\nFinal.\r\n"), std::string::npos);
    // A later run deletes this report.
    const auto r2 = CalculoSuperficies(*n.d, panel, 100, r.RutaInforme, "Cálculo de superficies");
    EXPECT_FALSE(std::filesystem::exists(r.RutaInforme));
    std::filesystem::remove(r2.RutaInforme);
}

TEST(CalculoSuperficies, SinElementosNoTocaElDocumento) {
    GuionAvisos avisos;
    // The message is registered with the warnings guard before the run, since the run is expected
    // to raise it.
    avisos->EsperaMensaje("ERR: No se encontraron elementos para el cálculo de superficies.");
    // The only centroid is of level 0 and the only line is of level 7, which gives the run nothing
    // to work on.
    DocNiveles n({0, 7});
    n.Cuadrado(7, 0, 0);
    n.Centro(0, 5, 5);
    n.d.GuardaYReabre();
    PanelSpf panel;
    const auto r = CalculoSuperficies(*n.d, panel, 100, "", "Cálculo de superficies");
    EXPECT_FALSE(r.Calculado);
    EXPECT_EQ(panel.texto.back(), "ERR: No se encontraron elementos para el cálculo de superficies.");
    EXPECT_FALSE(n.d->HaySuperficies());
    std::filesystem::remove(r.RutaInforme);
}

TEST(CalculoSuperficies, UnNivelSinTramosYElSiguienteSigue) {
    GuionAvisos avisos;
    DocNiveles n({3, 7});
    n.Cuadrado(3, 0, 0);
    n.Centro(7, 5, 5);  // level 7 has no line of level 7 or above
    n.Centro(3, 5, 5);
    PanelSpf panel;
    const auto r = CalculoSuperficies(*n.d, panel, 100, "", "Cálculo de superficies");
    EXPECT_TRUE(r.Calculado);
    EXPECT_TRUE(panel.Tiene("ERR: Nivel: 7: No hay tramos."));
    // Level 7 fails and is left out of the stored levels, while the run as a whole still counts as
    // calculated.
    EXPECT_EQ(n.Niveles(), (std::vector<std::int16_t>{3}));
    EXPECT_NE(LeeArchivo(r.RutaInforme).find("ERR: Nivel: 7: No hay tramos.\r\n\r\n"), std::string::npos);
    std::filesystem::remove(r.RutaInforme);

    // Every level failing leaves no calculation in the document.
    DocNiveles m({7});
    m.Centro(7, 5, 5);
    // The line code sits at level 1, below the centroid's level 7, so the only level fails even
    // though the square at the origin contains the centroid.
    RegCodigo l = CodigoPrueba("L1", 201);
    l.Nivel = 1;
    m.d.Codigo(l);
    cldGElto e;
    e.Codigo("L1");
    e.Tipo(201);
    for (const auto& p : Cuadrado(0, 0, 10)) e.AñadePunto(p.X, p.Y, 0);
    m.d.Alta(e);
    PanelSpf panel2;
    const auto r2 = CalculoSuperficies(*m.d, panel2, 100, "", "Cálculo de superficies");
    EXPECT_FALSE(r2.Calculado);
    EXPECT_FALSE(m.d->HaySuperficies());
    std::filesystem::remove(r2.RutaInforme);
}

TEST(CalculoSuperficies, UnGuardadoFallidoSeMuestraYNoEsExito) {
    GuionAvisos avisos;
    avisos->EsperaMensaje("Error");
    DocNiveles n({1});
    n.Cuadrado(1, 0, 0);
    n.Centro(1, 5, 5);
    // A folder where the file should be: the save cannot replace it.
    std::filesystem::remove(n.d.ruta);
    std::filesystem::create_directory(n.d.ruta);
    PanelSpf panel;
    const auto r = CalculoSuperficies(*n.d, panel, 100, "", "Cálculo de superficies");
    // The calculation succeeds and only Guardado reports the failed save; its error is shown with
    // the "ERR: " prefix before the closing "Final.".
    EXPECT_TRUE(r.Calculado);
    EXPECT_FALSE(r.Guardado);
    EXPECT_TRUE(std::any_of(panel.texto.begin(), panel.texto.end(),
                            [](const std::string& t) { return t.rfind("ERR: Error", 0) == 0; }));
    EXPECT_EQ(panel.texto.back(), "Final.");
    std::filesystem::remove(r.RutaInforme);
}

TEST(CalculoSuperficies, RejillaSegunLaEscala) {
    // Scales 200 and 500 give 100, 10 and 50 give 1000, and 5 gives 10000.
    EXPECT_EQ(EscalaRejilla(500), 100);
    EXPECT_EQ(EscalaRejilla(200), 100);
    EXPECT_EQ(EscalaRejilla(50), 1000);
    EXPECT_EQ(EscalaRejilla(10), 1000);
    EXPECT_EQ(EscalaRejilla(5), 10000);
}

}  // namespace
