// The verification report of the document and the hidden-code filter.
#include <fstream>
#include <sstream>

#include "tests/support/DocumentoPrueba.h"

using A = AccesoDocumento;

namespace {

// The file is read in binary so the CRLF line ends reach the comparison unchanged. A file that
// cannot be opened yields an empty string.
std::string Fichero(const std::string& nombre) {
    std::ifstream f(DatosPrueba(nombre), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

}  // namespace

// Even an empty document gives every heading with zero counts, CRLF line ends, and the closing
// "Selvatro" line.
TEST(BusquedasVerificacion, DocumentoVacio) {
    DocumentoPrueba d;
    const std::string esperado =
        "N. elementos gráficos: 0\r\n"
        "N. de puntos en líneas y recintos: 0\r\n"
        "N. de códigos en elementos gráficos: 0\r\n"
        "N. de códigos principales: 0\r\n"
        "N. de códigos coincidentes: 0\r\n"
        "N. de apariciones de códigos coincidentes: 0\r\n"
        "N. elementos con atributo textual: 0\r\n"
        "N. elementos con atributo de imagen: 0\r\n"
        "\r\n"
        "N. elementos con entidad lineal principal: 0\r\n"
        "N. de apariciones de entidades lineales coincidentes: 0\r\n"
        "\r\n"
        "Entidades lineales principales: 0\r\n"
        "\r\n"
        "Entidades lineales coincidentes: 0\r\n"
        "\r\n"
        "\r\n"
        "CODIGO              PRIN    COIN  PUNTOS  ELIN.P  ELIN.C ATRS.TX ATRS.IM\r\n"
        "\r\n"
        "\r\n"
        "Selvatro\r\n";
    EXPECT_EQ(d->Verifica(), esperado);
}

TEST(BusquedasVerificacion, InformeDeUnDocumento) {
    DocumentoPrueba d;
    d.Codigo("ZANJA", 203);
    d.Codigo("MURO", 201);
    d.Codigo("VALLA", 201);   // only as a coincident code
    d.Codigo("CURVA", 202);
    d.Codigo("RECINTO", 401);
    d.Codigo("ÁRBOL", 101, Sel1);  // hidden in the display mode: counted all the same
    d.Codigo("FAROLA", 101);
    d.Codigo("NOMBRE DE 16 CAR", 101);
    d.Codigo("POSTE", 101);
    // Each call adds a three-point 3D line of code ZANJA with the given principal entity. Its
    // coincident codes take numbers counting down from 40.
    auto linea3 = [&](std::int32_t elin, std::initializer_list<std::string> coin) {
        cldGElto e;
        e.Codigo("ZANJA");
        e.Tipo(203);
        e.Elin(elin);
        e.AñadePunto(0, 0, 1);
        e.AñadePunto(1, 0, 1);
        e.AñadePunto(1, 1, 1);
        std::int32_t n = 40;
        for (const auto& c : coin) e.AñadeCoincidencia(n--, c);
        return d->AñadeElto(e);
    };
    // Entity 12 is used twice, along with 7 and 0. This tests how repeats and a zero entity are
    // counted in the report.
    linea3(12, {"VALLA"});
    linea3(7, {"VALLA", "MURO"});
    linea3(12, {});
    linea3(0, {});
    const std::int32_t muro = d.Linea("MURO", 201, {{0, 0}, {5, 5}}, {"VALLA"});
    d.Reg(muro).Largo1 = 99;  // a 2D line's principal entity is not counted
    d.Linea("CURVA", 202, {{0, 0}, {1, 1}, {2, 1}});
    d.Linea("RECINTO", 401, {{0, 0}, {1, 0}, {1, 1}});
    {
        cldGElto e;
        e.Codigo("ÁRBOL");
        e.Tipo(101);
        e.AtrTextual = "Pino";
        e.AtrImagen = "pino.jpg";
        d->AñadeElto(e);
    }
    d.Simbolo("NOMBRE DE 16 CAR", 1, 1);
    const std::int32_t farola = d.Simbolo("FAROLA", 2, 2);
    const std::int32_t poste = d.Simbolo("POSTE", 3, 3);
    // FAROLA leaves the code list; POSTE's used code disagrees on the type.
    ASSERT_TRUE(d->BuscaCodigo("FAROLA"));
    d->BorraCodigo(false);
    // The used-code table entry for POSTE is edited directly. The code list still holds type 101.
    A::CodigosUsados(*d).Datos[d.Reg(poste).CodigoUsado].Tipo = 102;
    (void)farola;

    // The display mode, current code and current element are set before the report. They are
    // checked afterwards to show VerificaGrafico restores them.
    d->FijaModoVisualizacion(512);
    ASSERT_TRUE(d->BuscaCodigo("MURO"));
    const std::int32_t codigo = A::CodigoActual(*d);
    d->IrAElto(muro);
    const std::string informe = d->VerificaGrafico();
    EXPECT_EQ(informe, Fichero("busquedas/verificacion.txt"));
    EXPECT_EQ(d->ModoVisualizacion(), 512);
    EXPECT_EQ(A::CodigoActual(*d), codigo);
    EXPECT_EQ(d.IdActual(), muro);
}

TEST(BusquedasVerificacion, OrdenDeEntidadesYFilasConMuchasLineas) {
    // Many lines with entities in falling order: the lists come out sorted
    // and each entity once.
    DocumentoPrueba d;
    d.Codigo("B", 203);
    d.Codigo("A", 201);
    // Counting down from 300 gives principal entities k % 100 + 1, each of 1..100 three times, and
    // coincident entities 1..7, all out of order.
    for (std::int32_t k = 300; k >= 1; --k) {
        cldGElto e;
        e.Codigo("B");
        e.Tipo(203);
        e.Elin(k % 100 + 1);
        e.AñadePunto(0, 0, 0);
        e.AñadePunto(1, 1, 0);
        e.AñadeCoincidencia(k % 7 + 1, "A");
        d->AñadeElto(e);
    }
    const std::string informe = d->VerificaGrafico();
    std::string principales;
    // Each entity is followed by three spaces, including the last, before the CRLF.
    for (int k = 1; k <= 100; ++k) principales += std::to_string(k) + "   ";
    EXPECT_NE(informe.find("Entidades lineales principales: 100\r\n" + principales + "\r\n"), std::string::npos);
    EXPECT_NE(informe.find("Entidades lineales coincidentes: 7\r\n1   2   3   4   5   6   7   \r\n"), std::string::npos);
    // A has 300 coincident appearances, each with an entity. B has 300 principal uses and 300
    // entities, with 600 points at two per line.
    EXPECT_NE(informe.find("A                      0     300       0       0     300       0       0\r\n"
                           "B                    300       0     600     300       0       0       0\r\n"),
              std::string::npos);
}

TEST(BusquedasVerificacion, CodigoOcultoSegunLosInterruptores) {
    DocumentoPrueba d;
    // Thirteen centroid-label styles plus 0, each as a type 303 code. With CS this makes 15 codes.
    const std::int16_t estilos[] = {1130, 1140, 1150, 1230, 1240, 1330, 1340, 1350, 1531, 1536, 1540, 1550, 1415, 0};
    for (std::int16_t e : estilos) d.Codigo("C" + std::to_string(e), 303, EnPantalla, e);
    // CS has style 1140 but type 102. Each expected list holds 1140 at most once, so only the type
    // 303 code with that style can be hidden.
    d.Codigo("CS", 102, EnPantalla, 1140);
    // Hidden styles for urban, rural, non-cadastral switches.
    struct Caso {
        bool urbana, rustica, sinCatastro;
        std::vector<std::int16_t> ocultos;
    } casos[] = {
        {false, false, false, {1415}},
        {true, false, false, {1130, 1140, 1150, 1415}},
        {false, true, false, {1230, 1240, 1330, 1340, 1350, 1415}},
        {true, true, false, {1130, 1140, 1150, 1230, 1240, 1330, 1340, 1350, 1531, 1536, 1540, 1550, 1415}},
        {false, false, true, {1130, 1140, 1150, 1230, 1240, 1330, 1340, 1350, 1531, 1536, 1540, 1550}},
    };
    // Each case sets all three switches, so no earlier case carries over. The hidden styles are
    // collected in code table order.
    for (const Caso& c : casos) {
        d->FijaOcultaUrbana(c.urbana);
        d->FijaOcultaRustica(c.rustica);
        d->FijaSinCatastro(c.sinCatastro);
        std::vector<std::int16_t> ocultos;
        const auto& codigos = A::Codigos(*d);
        // Ultimo is the last used index, hence the inclusive bound.
        for (std::int32_t i = 0; i <= codigos.Ultimo; ++i)
            if (d->CodigoOculto(i)) ocultos.push_back(codigos.Datos[i].Estilo);
        EXPECT_EQ(ocultos, c.ocultos) << c.urbana << c.rustica << c.sinCatastro;
        // The code walk skips exactly those.
        std::size_t vistos = 0;
        for (bool hay = d->PrimerCodigo(); hay; hay = d->SiguienteCodigo()) ++vistos;
        // 15 is the total number of codes, so the walk must visit every code not reported as
        // hidden.
        EXPECT_EQ(vistos, 15 - c.ocultos.size());
    }
}

TEST(BusquedasVerificacion, ElementoDañadoDaUnaLineaDeErrorYSigue) {
    DocumentoPrueba d;
    d.Codigo("MURO", 201);
    const std::int32_t roto = d.Linea("MURO", 201, {{0, 0}, {1, 1}});
    d.Linea("MURO", 201, {{0, 0}, {1, 1}, {2, 2}});
    // The broken element is dropped from the counts. One element with 3 points remains.
    d.Reg(roto).Entero4 = 5000;  // its run of points leaves the table
    const std::string informe = d->VerificaGrafico();
    EXPECT_NE(informe.find("N. elementos gráficos: 1\r\nN. de puntos en líneas y recintos: 3\r\n"), std::string::npos);
    EXPECT_NE(informe.find("MURO                   1       0       3"), std::string::npos);
    // The error line follows the report's usual closing line, so the report is still written in
    // full.
    const std::string error = "Selvatro\r\nError GRAF-515: Elemento Gráfico no válido-P (clDat.VerificaGrafico)\r\n";
    // This guards the substr below against a report shorter than the error text.
    ASSERT_GE(informe.size(), error.size());
    EXPECT_EQ(informe.substr(informe.size() - error.size()), error);
}
