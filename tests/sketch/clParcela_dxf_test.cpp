// The floor drawings handed out: the walk of a floor's elements to a
// recording FXCC writer, the TEXT entity of a floor text (its lines, and a
// minimal R12 file of them read back by ezdxf), and the trap of the CU-1
// sheet drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <fstream>
#include <limits>
#include <sstream>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "core/plumas/clPlot.h"
#include "sketch/RegistroMunicipio.h"
#include "sketch/SalidaPlantas.h"
#include "sketch/clParcela.h"
#include "tests/sketch/AccesoParcela.h"
#include "tests/sketch/ParcelaAbierta.h"
#include "tests/sketch/ParcelaPrueba.h"
#include "tests/sketch/PlantasDibujadas.h"

using A = AccesoParcela;
using parcela_prueba::Lineas;
using parcela_prueba::PlantaDibujada;
using Parcela = parcela_prueba::ParcelaAbierta;

namespace {

// Used only in the last test, where the caught error's message is expected to end with the parcel
// reference and the floor code.
const std::string Referencia = parcela_prueba::ReferenciaPrueba;

// A writer that names layers from a table and records what it is given;
// it refuses the codes of `rechaza` and raises at the element numbered
// `lanzaEn` (from 1).
struct EscritorGrabador : EscritorPlantaDXF {
    // Code to layer name. A code missing from it gets "", and the tests expect such a code to be
    // asked for but never written.
    std::map<std::string, std::string> capas;
    std::set<std::string> rechaza;
    // Stays 0 when no throw is wanted: n is raised before the comparison, so it is at least 1 and
    // never equals 0.
    int lanzaEn = 0;
    std::vector<std::string> capasPedidas;
    std::vector<std::string> escritos;

    std::string CapaDeCodigo(const std::string& codigo, std::int16_t ordinal, const std::string& planta,
                             bool lineas) override {
        // Each request is kept as "code ordinal floor flag", e.g. "LI 1 01 1" for code LI, ordinal
        // 1, floor 01 with lines.
        capasPedidas.push_back(codigo + " " + std::to_string(ordinal) + " " + planta + " " + (lineas ? "1" : "0"));
        const auto i = capas.find(codigo);
        return i == capas.end() ? "" : i->second;
    }
    std::string EscribeElementoDXF(const cldGElto& elemento, const RegCodigo& codigo, const std::string& capa,
                                   double escala) override {
        // The count is raised before the throw. With lanzaEn = 2 the first element is recorded and
        // the second raises, so escritos holds one entry.
        if (++n == lanzaEn) throw ErrorSistema(BaseError + 51501, "Fallo de escritura (prueba)");
        // Checks that the caller pairs each element with the code record of that element's own
        // code.
        EXPECT_EQ(codigo.Nombre, elemento.Codigo());
        // The scale is recorded as an int, so 200.0 shows as "200".
        escritos.push_back(elemento.Codigo() + " " + capa + " " + std::to_string(static_cast<int>(escala)));
        // A refused element is recorded before its message is returned.
        if (rechaza.count(elemento.Codigo())) return "Tipo de elemento no válido: Centroide(rót)";
        return "";
    }
    int n = 0;
};

// A floor "01" with two closed lines and two locals.
void PlantaConLocales(Parcela& t, bool calcular = true) {
    // Two 10×10 squares, each with a local labelled "V" inside it. With calcular false the floor
    // is left without a surface calculation.
    PlantaDibujada(t, "01", {{0, 0, 10, 10}, {20, 0, 30, 10}},
                   {{.rotulo = "V", .x = 5, .y = 5}, {.rotulo = "V", .x = 25, .y = 5}}, calcular);
}

}  // namespace

// Runs floor 0 with 1 and true and a writer whose LI and CI codes have layers and whose CI code is
// refused. The log holds the floor header and then one "ERR: Código <code>: Capa <layer>:
// <message>" line for each refused element. The writer is still called for refused elements, so
// both CI elements appear among what was written.
TEST(ExportaPlantaDXF, RecorridoDeLaPlanta) {
    Parcela t;
    PlantaConLocales(t);
    EscritorGrabador e;
    e.capas = {{"LI", "PS1-LI"}, {"CI", "PS1-AU"}};
    e.rechaza = {"CI"};
    const std::string log = t.p.ExportaPlantaDXF(0, 1, true, e);
    EXPECT_EQ(Lineas(log), (std::vector<std::string>{
                               "      Planta 01",
                               "ERR: Código CI: Capa PS1-AU: Tipo de elemento no válido: Centroide(rót)",
                               "ERR: Código CI: Capa PS1-AU: Tipo de elemento no válido: Centroide(rót)",
                           }));
    EXPECT_EQ(e.escritos, (std::vector<std::string>{"LI PS1-LI 200", "LI PS1-LI 200", "CI PS1-AU 200", "CI PS1-AU 200"}));
    // The first layer asked for is LI, ordinal 1, on floor 01, with the lines flag taken from the
    // true argument.
    EXPECT_EQ(e.capasPedidas.front(), "LI 1 01 1");
}

TEST(ExportaPlantaDXF, SinCapasSoloLaCabecera) {
    Parcela t;
    PlantaConLocales(t);
    EscritorGrabador e;
    EXPECT_EQ(t.p.ExportaPlantaDXF(0, 3, false, e), "      Planta 01\r\n");
    // Four layers are asked for, but the table is empty, so no layer is named and nothing reaches
    // the writer.
    EXPECT_EQ(e.capasPedidas.size(), 4u);
    EXPECT_TRUE(e.escritos.empty());
}

TEST(ExportaPlantaDXF, SinCalculoNoEscribeNada) {
    Parcela t;
    PlantaConLocales(t, false);
    EscritorGrabador e;
    e.capas = {{"LI", "PS1-LI"}};
    EXPECT_EQ(t.p.ExportaPlantaDXF(0, 1, true, e), "      Planta 01\r\nERR: ¡ No hay cálculo de superficies !\r\n");
    // With no calculation the walk stops before any layer is asked for.
    EXPECT_TRUE(e.capasPedidas.empty());
}

TEST(ExportaPlantaDXF, CalculoDesfasadoAvisaYSigue) {
    Parcela t;
    PlantaConLocales(t);
    std::unique_ptr<clDat> doc;
    // The floor file is opened for writing, marked stale, saved and released. Export must be able
    // to open it again.
    ASSERT_EQ(t.p.AbreArchivoPlanta(A::Planta(t.p, "01").ArchivoSLV, true, doc), "");
    doc->MarcaSuperficiesDesfasadas();
    doc->GuardaSiModificado(false, false);
    doc.reset();
    EscritorGrabador e;
    e.capas = {{"LI", "PS1-LI"}};
    EXPECT_EQ(Lineas(t.p.ExportaPlantaDXF(0, 1, true, e)),
              (std::vector<std::string>{
                  "      Planta 01",
                  "ATN: ¡ Hubo modificaciones posteriores que pueden invalidar el cálculo de superficies !",
              }));
    // The stale calculation only adds an ATN line. Both LI elements are still written, and CI has
    // no layer here.
    EXPECT_EQ(e.escritos.size(), 2u);
}

TEST(ExportaPlantaDXF, ErrorLanzadoTerminaLaPlantaYArchivoQueFalta) {
    Parcela t;
    PlantaConLocales(t);
    EscritorGrabador e;
    e.capas = {{"LI", "PS1-LI"}, {"CI", "PS1-AU"}};
    e.lanzaEn = 2;
    EXPECT_EQ(Lineas(t.p.ExportaPlantaDXF(0, 1, true, e)),
              (std::vector<std::string>{"      Planta 01", "ERR: GRAF-501: Fallo de escritura (prueba)"}));
    // The throw at element 2 ends the floor. The error shows in the log as GRAF-501 with its text.
    EXPECT_EQ(e.escritos.size(), 1u);
    // The document was released: the file opens for writing again.
    std::unique_ptr<clDat> doc;
    EXPECT_EQ(t.p.AbreArchivoPlanta(A::Planta(t.p, "01").ArchivoSLV, true, doc), "");
    doc.reset();
    std::filesystem::remove(t.Ruta("01"));
    // Once the floor's file is removed, the log names the missing path.
    EXPECT_EQ(t.p.ExportaPlantaDXF(0, 1, true, e), "      Planta 01\r\nERR: No se encontró " + t.Ruta("01") + "\r\n");
}

namespace {

// The first six fields are input. The five strings are what the reader tool is expected to give
// back, and they default to "" so a case can be built from six values.
struct CasoTexto {
    std::string rotulo;
    double angulo;
    std::int32_t alto;
    double factor, x, y;
    std::string texto = "", alturaLeida = "", giro = "", xLeida = "", yLeida = "";
};

// Turns the literal two-character escapes \r, \n and \t from the data file into the control
// characters. Each pass searches again from the start.
std::string Desescapa(std::string t) {
    for (const auto& [de, a] : std::vector<std::pair<std::string, std::string>>{{"\\r", "\r"}, {"\\n", "\n"}, {"\\t", "\t"}})
        for (std::size_t i; (i = t.find(de)) != std::string::npos;) t.replace(i, 2, a);
    return t;
}

// Fields are split on '|'. getline yields no empty piece after a trailing '|', so a line ending in
// an empty field counts 10 fields and is reported as a failure.
std::vector<CasoTexto> CasosTexto() {
    std::vector<CasoTexto> casos;
    std::ifstream f(DatosPrueba("croquis/texto_dxf.txt"));
    for (std::string linea; std::getline(f, linea);) {
        if (linea.empty() || linea[0] == '#') continue;
        std::vector<std::string> c;
        std::istringstream in(linea);
        for (std::string campo; std::getline(in, campo, '|');) c.push_back(campo);
        if (c.size() != 11) {
            ADD_FAILURE() << linea;
            continue;
        }
        casos.push_back({Desescapa(c[0]), std::stod(c[1]), std::stoi(c[2]), std::stod(c[3]), std::stod(c[4]),
                         std::stod(c[5]), c[6], c[7], c[8], c[9], c[10]});
    }
    return casos;
}

// Builds an element of type 301 from a case. The angle is narrowed to float, and factor is not
// used here.
void Elemento(cldGElto& e, const CasoTexto& c) {
    e.Tipo(301);
    e.Rotulo(c.rotulo);
    e.Angulo = static_cast<float>(c.angulo);
    e.Alto(c.alto);
    e.X0 = c.x;
    e.Y0 = c.y;
}

}  // namespace

TEST(EscribeTextoDXF, LineasDeLaEntidad) {
    cldGElto e;
    // The label TN1 at height 25 with scale 500 gives group 40 as 0.94. The coordinates are
    // rounded to two decimals, and the align point (11/21) repeats the insert point.
    Elemento(e, {"TN1", 0, 25, 500, 712345.678, 4123456.789});
    EXPECT_EQ(clParcela::EscribeTextoDXF(e, "PS1-TN", 500),
              "  0\r\nTEXT\r\n  8\r\nPS1-TN\r\n 10\r\n712345.68\r\n 20\r\n4123456.79\r\n 40\r\n0.94\r\n  1\r\nTN1\r\n"
              " 72\r\n     0\r\n 11\r\n712345.68\r\n 21\r\n4123456.79\r\n 73\r\n     1\r\n");
    // Angles are in radians and written in degrees: 0.01 gives 0.57 and −π/2 is written as 270.00.
    // A zero, a 0.008, a NaN or an infinite angle writes no group 50.
    const struct {
        float angulo;
        const char* grupo50;  // "" none
    } giros[] = {{0, ""}, {0.008f, ""}, {0.01f, " 50\r\n0.57\r\n"}, {-1.5707963f, " 50\r\n270.00\r\n"},
                 {std::numeric_limits<float>::quiet_NaN(), ""}, {std::numeric_limits<float>::infinity(), ""}};
    for (const auto& g : giros) {
        e.Angulo = g.angulo;
        const std::string t = clParcela::EscribeTextoDXF(e, "PS1-TN", 500);
        // Adding 10 skips "  1\r\nTN1\r\n", which is 10 characters. What lies before group 72 is
        // the optional group 50 alone.
        const std::size_t i = t.find("  1\r\nTN1\r\n") + 10;
        EXPECT_EQ(t.substr(i, t.find(" 72\r\n") - i), g.grupo50) << g.angulo;
    }
    // An empty label (or one of blanks) writes nothing.
    cldGElto vacio;
    vacio.Tipo(301);
    EXPECT_EQ(clParcela::EscribeTextoDXF(vacio, "PS1-TN", 500), "");
    vacio.Rotulo("   ");
    EXPECT_EQ(clParcela::EscribeTextoDXF(vacio, "PS1-TN", 500), "");
}

// Each control character in the label becomes a blank, so "\r\n  0\r\n" cannot start a group of
// its own. The layer and the label are converted to the ANSI code page.
TEST(EscribeTextoDXF, ControlesComoBlancosYPaginaDeCodigos) {
    cldGElto e;
    Elemento(e, {"A\r\n  0\r\nEOF\tñ", 0, 10, 1000, 1, 2});
    const std::string t = clParcela::EscribeTextoDXF(e, "PS1-TÑ", 1000);
    // Every group is two lines: a label can never start one of its own.
    const auto l = Lineas(t);
    // 10 groups of code and value.
    ASSERT_EQ(l.size(), 20u);
    EXPECT_EQ(l[3], Utf8AAnsi("PS1-TÑ"));
    EXPECT_EQ(l[10], "  1");
    EXPECT_EQ(l[11], "A    0  EOF " + Utf8AAnsi("ñ"));
    // Coordinates are written whole however large.
    e.X0 = 1e15;
    // 1e15 is written in fixed notation with two decimals, never in exponent form.
    EXPECT_NE(clParcela::EscribeTextoDXF(e, "L", 1000).find(" 10\r\n1000000000000000.00\r\n"), std::string::npos);
    // A coordinate that is no number raises before anything is given back.
    e.X0 = std::numeric_limits<double>::infinity();
    // The failure is raised as ErrorSistema instead of writing a partial entity.
    EXPECT_THROW(clParcela::EscribeTextoDXF(e, "L", 1000), ErrorSistema);
}

TEST(EscribeTextoDXF, LeidoPorEzdxf) {
    CarpetaPrueba carpeta;
    const std::vector<CasoTexto> casos = CasosTexto();
    ASSERT_FALSE(casos.empty());
    std::string entidades;
    for (const CasoTexto& c : casos) {
        cldGElto e;
        Elemento(e, c);
        entidades += clParcela::EscribeTextoDXF(e, "PS1-TN", c.factor);
    }
    const std::string ruta = carpeta / "textos.dxf";
    // A minimal R12 (AC1009) file with code page ANSI_1252 in the header, holding only the
    // entities that were built.
    std::ofstream(ruta, std::ios::binary) << "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1009\r\n"
                                             "  9\r\n$DWGCODEPAGE\r\n  3\r\nANSI_1252\r\n  0\r\nENDSEC\r\n"
                                             "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n"
                                          << entidades << "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    int codigo = 0;
    const std::string salida = parcela_prueba::EjecutaHerramienta("texto_dxf.py", "'" + ruta + "'", codigo);
    ASSERT_EQ(codigo, 0) << salida;
    std::vector<std::string> leidas;
    std::istringstream in(salida);
    for (std::string l; std::getline(in, l);) leidas.push_back(l);
    // One line per case and a final audit line.
    ASSERT_EQ(leidas.size(), casos.size() + 1) << salida;
    // Rounds to two decimals and formats again, so "0.940" and "0.94" compare equal.
    auto n = [](const std::string& v) { return std::to_string(std::round(std::stod(v) * 100) / 100); };
    for (std::size_t i = 0; i < casos.size(); ++i) {
        const CasoTexto& c = casos[i];
        std::vector<std::string> campos;
        std::istringstream fila(leidas[i]);
        for (std::string campo; std::getline(fila, campo, '|');) campos.push_back(campo);
        ASSERT_EQ(campos.size(), 9u) << leidas[i];
        EXPECT_EQ(campos[0], c.texto);
        EXPECT_EQ(n(campos[1]), n(c.alturaLeida)) << c.texto;
        EXPECT_EQ(n(campos[2]), n(c.giro)) << c.texto;
        EXPECT_EQ(n(campos[3]), n(c.xLeida)) << c.texto;
        EXPECT_EQ(n(campos[4]), n(c.yLeida)) << c.texto;
        // The align point read back must match the insert point exactly.
        EXPECT_EQ(campos[5], campos[3]) << "the align point is the insert point";
        EXPECT_EQ(campos[6], campos[4]);
        // These are the 72 and 73 values, 0 and 1, that the entity always writes.
        EXPECT_EQ(campos[7], "0");
        EXPECT_EQ(campos[8], "1");
    }
    EXPECT_EQ(leidas.back(), "auditoria errores=0");
}

namespace {

// A drawer that records its arguments, taking the references as addresses, so the test can prove
// the same objects were passed through. With lanza set it raises instead.
struct DibujoGrabado : DibujoHojaCroquis {
    bool lanza = false;
    std::string recibido;
    std::string TrazarHojaCroquis(bool usarFecha, double fecha, const std::string& rutaFoto, const DatMUN& mun,
                                  clDat& planta, clPlot& plot, const Imagen* logotipo) override {
        if (lanza) throw ErrorSistema(BaseError + 51720, "Sin papel (prueba)");
        std::ostringstream o;
        o << usarFecha << " " << fecha << " " << rutaFoto << " " << &mun << " " << &planta << " " << &plot << " "
          << static_cast<const void*>(logotipo);
        recibido = o.str();
        return "Hoja trazada";
    }
};

}  // namespace

TEST(DibujarHojaCroquis, PasaLosArgumentosYAtrapaElError) {
    Parcela t;
    DescPlanta d;
    d.Codigo = "GN";
    d.Nombre = "GENERAL";
    // The floor GN must exist so the lookup succeeds and its code appears in the error message.
    t.p.GuardaPlanta(d);
    ASSERT_TRUE(t.p.BuscaPlanta("GN"));
    DibujoGrabado dibujo;
    DatMUN mun;
    clDat planta;
    clPlot plot;
    EXPECT_EQ(t.p.DibujarHojaCroquis(dibujo, true, 46368.5, "/fotos/f.jpg", mun, planta, plot, nullptr), "Hoja trazada");
    std::ostringstream o;
    o << true << " " << 46368.5 << " /fotos/f.jpg " << &mun << " " << &planta << " " << &plot << " " << static_cast<const void*>(nullptr);
    EXPECT_EQ(dibujo.recibido, o.str());
    dibujo.lanza = true;
    // The thrown error is caught and returned as an ERR line, extended with the parcel reference
    // and the floor code.
    EXPECT_EQ(t.p.DibujarHojaCroquis(dibujo, false, 0, "", mun, planta, plot, nullptr),
              "ERR: GRAF-720: Sin papel (prueba) Parcela: " + Referencia + " Planta: GN\r\n");
}
