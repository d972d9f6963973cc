// The DXF export: the group lines, the colours and layers, each element's
// entities, the faults it must not have (texts that start groups, half
// entities, a lost old file, missing blocks), checked against ezdxf's
// recovery and audit and GDAL's reading of every file written here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/base/ErrorSistema.h"
#include "core/base/GruposDXF.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/documento/OyenteCalculo.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "exchange/dxf/EscritorDXF.h"
#include "exchange/dxf/LectorDXF.h"
#include "exchange/tablas/ServicioTabla.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/CatalogoElementos.h"
#include "tests/support/ComparaDocumentos.h"
#include "tests/support/DocumentoPrueba.h"
#include "tests/support/SalidaOrden.h"
#include "tests/support/UsuariosPrueba.h"

namespace {

// Exercises the DXF writer at two levels: its helpers for group lines, coordinates, colours and
// layer names, and whole exports of test documents whose bytes are searched directly and also read
// back by an ezdxf audit script and by GDAL's ogrinfo. The Exportacion fixture builds a document
// at reference scale 1000, writes the built-in BLOCKS section beside it as the block file,
// registers codes and adds elements before Exporta runs the writer. Grupos and Entidad split a
// written file into (code, value) pairs and pick out one entity, and Valor reads a single group
// from it. The last test compares a full export byte for byte with a stored golden file.
const std::string Auditoria = std::string(QUIMBREL_DATOS_PRUEBA) + "/../tools/dxf_auditoria.py";

// Reads in binary so the CR LF line ends stay in the string and byte searches can match them.
std::string LeeTodo(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// The groups of a file: (code, value).
std::vector<std::pair<int, std::string>> Grupos(const std::string& ruta) {
    // Pairs consecutive lines as code and value; a trailing unpaired line is dropped, and a code
    // line that is not a number makes std::stoi throw.
    const auto l = LineasDe(LeeTodo(ruta));
    std::vector<std::pair<int, std::string>> g;
    for (std::size_t i = 0; i + 1 < l.size(); i += 2) g.emplace_back(std::stoi(l[i]), l[i + 1]);
    return g;
}

// The groups of the n-th entity of a kind in the ENTITIES section.
std::vector<std::pair<int, std::string>> Entidad(const std::string& ruta, const std::string& tipo, int n = 0) {
    // Entities are only matched after the (2, ENTITIES) group, so same-named groups in HEADER,
    // TABLES or BLOCKS are skipped.
    const auto g = Grupos(ruta);
    bool dentro = false;
    for (std::size_t i = 0; i < g.size(); ++i) {
        if (g[i] == std::pair<int, std::string>{2, "ENTITIES"}) dentro = true;
        // Because of short-circuiting, n is only decremented on a matching entity inside ENTITIES;
        // with n = 1 the first match is skipped and the second is returned.
        if (!dentro || g[i].first != 0 || g[i].second != tipo || n-- > 0) continue;
        std::vector<std::pair<int, std::string>> e{g[i]};
        // The entity runs up to the next code-0 group, and that group is not included; the outer
        // loop returns before it goes on.
        for (++i; i < g.size() && g[i].first != 0; ++i) e.push_back(g[i]);
        return e;
    }
    // An empty vector means no such entity, and Valor then reports every code as missing.
    return {};
}

std::string Valor(const std::vector<std::pair<int, std::string>>& e, int codigo) {
    for (const auto& [c, v] : e)
        if (c == codigo) return v;
    // A missing group gives a marker text instead of an empty string, so tests can tell "absent"
    // apart from "empty value", as the "(sin 50)" checks do.
    return "(sin " + std::to_string(codigo) + ")";
}

bool Contiene(const std::vector<std::string>& v, const std::string& t) {
    return std::find(v.begin(), v.end(), t) != v.end();
}

// What ezdxf read: its first line ("errores 0 arreglos 0") and the rest.
std::vector<std::string> Ezdxf(const std::string& ruta) {
    // The script output is merged with stderr, so a Python traceback shows up as lines that the
    // "errores 0 arreglos 0" check will not match.
    return LineasDe(SalidaOrden("/usr/bin/python3 " + Auditoria + " '" + ruta + "' 2>&1"));
}

// GDAL's features by layer (inserts as one point each), its texts, and any warning.
struct LecturaGdal {
    // Feature counts keyed by the value ogrinfo prints for the Layer field.
    std::map<std::string, int> porCapa;
    std::vector<std::string> textos;
    // Set if any output line contains "Warning" or "ERROR".
    bool aviso = false;
};
LecturaGdal Gdal(const std::string& ruta) {
    LecturaGdal r;
    for (const std::string& l :
         LineasDe(SalidaOrden("ogrinfo -ro -al --config DXF_INLINE_BLOCKS FALSE '" + ruta + "' 2>&1"))) {
        if (l.find("Warning") != std::string::npos || l.find("ERROR") != std::string::npos) r.aviso = true;
        const auto capa = l.find("  Layer (String) = ");
        // The offsets 19 here and 18 below are the lengths of the searched prefixes, so the
        // substring is only the field value.
        if (capa != std::string::npos) ++r.porCapa[l.substr(capa + 19)];
        const auto texto = l.find("  Text (String) = ");
        if (texto != std::string::npos) r.textos.push_back(l.substr(texto + 18));
    }
    return r;
}

// Fixture shared by the export tests: a temporary test document, a script-message catcher, and the
// export options pointing into the document's folder.
struct Exportacion {
    DocumentoPrueba d;
    GuionAvisos avisos;
    OpcionesExportacionDXF o;
    Exportacion() {
        // At reference scale 1000 a width of 20 becomes 20 × 1000 / 10000 = 2 before any type
        // factor; the worked numbers in the tests below rely on this.
        d->FijaEscalaRef(1000);
        o.Archivo = d.carpeta / "plano.DXF";
        o.Bloques = d.carpeta / "BLOCOL.DXF";
        // Writes the block file that the writer is told to use;
        // SinArchivoDeBloquesSeEscribenLosPropios deletes it to test the fallback.
        std::ofstream(o.Bloques, std::ios::binary) << SeccionBloquesDXF();
    }
    ResultadoExportacionDXF Exporta() { return EscribirDXF(*d, o); }
    // Sets the symbol number, the colour and the decimal count (kept in Modo) on a copy of the
    // code, registers it in the document and keeps it in codigos_.
    RegCodigo& Cod(RegCodigo c, std::int16_t simbolo = 0, std::int32_t color = 0, std::int16_t decimales = 0) {
        c.Simbolo = simbolo;
        c.ColorP = color;
        c.Modo = decimales;
        d.Codigo(c);
        codigos_.push_back(c);
        return codigos_.back();
    }
    // Fills a fresh element through the callback and adds it through the document's normal add
    // path, unlike Almacena, which the malformed-input test uses.
    void Añade(const std::function<void(cldGElto&)>& llena) {
        cldGElto e;
        llena(e);
        d->AñadeElto(e);
    }
    // One line of code "L" from (1, 2) to (3, 4).
    void UnaLinea() {
        Cod(CodigoPrueba("L", 201));
        Añade([](cldGElto& e) {
            e.Tipo(201);
            e.Codigo("L");
            e.AñadePunto(1, 2, 0);
            e.AñadePunto(3, 4, 0);
        });
    }
    // Type 101 elements are placed by a single insertion point; the width sets the insert scale
    // and the angle, in radians, is written as degrees in group 50.
    void Simbolo(const std::string& codigo, double x, double y, std::int16_t ancho, float angulo = 0) {
        Añade([&](cldGElto& e) {
            e.Tipo(101);
            e.Codigo(codigo);
            e.X0 = x;
            e.Y0 = y;
            e.Ancho(ancho);
            e.Angulo = angulo;
        });
    }
    // Type 301 labels always get width 20 and height 25, which gives the 1.5 character width and
    // the 1.87 height checked in LineasTextosYCotas.
    void Texto(const std::string& codigo, const std::string& texto, double x, double y, float angulo = 0) {
        Añade([&](cldGElto& e) {
            e.Tipo(301);
            e.Codigo(codigo);
            e.Rotulo(texto);
            e.X0 = x;
            e.Y0 = y;
            e.Ancho(20);
            e.Alto(25);
            e.Angulo = angulo;
        });
    }
    std::vector<RegCodigo> codigos_;
};

// Code-transformation table with a fixed map: a known internal code gives its layer, and an
// unknown one gives an empty string, which the writer reports as having no transformation.
class TablaFija : public ServicioTabla {
public:
    std::map<std::string, std::string> pares;
    std::string TransfCodInfo(const std::string& interno) override {
        auto i = pares.find(interno);
        return i == pares.end() ? "" : i->second;
    }
    // External-to-internal lookup is never used by the export, so it always returns empty.
    std::string TransfCodExt(const std::string&, std::int32_t) override { return {}; }
    std::string ArchivoTBF() const override { return "/tablas/t.tbf"; }
};

// Group codes are right-aligned to width 3, codes of four digits are written as they are, and
// every line ends in CR LF.
TEST(EscritorDXF, LineasDeGrupo) {
    std::string s;
    EscribeGrupoDXF(s, 0, "SECTION");
    EscribeGrupoDXF(s, 70, "    64");
    EscribeGrupoDXF(s, 1000, "x");
    EXPECT_EQ(s, "  0\r\nSECTION\r\n 70\r\n    64\r\n1000\r\nx\r\n");
    // A text never starts a group of its own: control characters become blanks.
    s.clear();
    // The CR, LF, tab and DEL characters each become one blank, so "\r\n  0\r\nLINE" is kept as
    // text and cannot open a new LINE entity.
    EscribeGrupoDXF(s, 1, "uno\r\n  0\r\nLINE\tdos\x7f");
    EXPECT_EQ(s, "  1\r\nuno    0  LINE dos \r\n");
    struct Caso {
        double x, y, z;
        CotaDXF cota;
        std::int16_t decimales;
        std::int32_t primero;
        const char* texto;
    } casos[] = {
        {1, -2.5, 0, CotaDXF::SiNoCero, 3, 10, " 10\r\n1.000\r\n 20\r\n-2.500\r\n"},
        {1, 2, 3, CotaDXF::SiNoCero, 3, 10, " 10\r\n1.000\r\n 20\r\n2.000\r\n 30\r\n3.000\r\n"},
        {1, 2, 0, CotaDXF::Siempre, 3, 10, " 10\r\n1.000\r\n 20\r\n2.000\r\n 30\r\n0.000\r\n"},
        {1, 2, 9, CotaDXF::Nunca, 1, 11, " 11\r\n1.0\r\n 21\r\n2.0\r\n"},
        {0.0006, 2, -1, CotaDXF::SiNoCero, 3, 11, " 11\r\n0.001\r\n 21\r\n2.000\r\n 31\r\n-1.000\r\n"},
    };
    // Cases: z 0 is left out by SiNoCero but written by Siempre; Nunca drops z = 9; 0.0006 rounds
    // to 0.001 at three decimals.
    for (const auto& c : casos) {
        s.clear();
        EscribeXYDXF(s, c.x, c.y, c.z, c.cota, c.decimales, c.primero);
        EXPECT_EQ(s, c.texto) << c.texto;
    }
    // A NaN x or an infinite z must raise ErrorSistema 6 rather than write "nan" or "inf" into the
    // file.
    for (const auto& [x, z] : {std::pair{std::nan(""), 0.0}, {0.0, std::numeric_limits<double>::infinity()}}) {
        try {
            EscribeXYDXF(s, x, 0, z);
            ADD_FAILURE() << "sin error";
        } catch (const ErrorSistema& e) {
            EXPECT_EQ(e.Numero(), 6);
        }
    }
}

// Cases pair a colour value with the DXF colour index the writer must pick, including a value
// above 24 bits and two near-equal dark values that fall on different indices.
TEST(EscritorDXF, ColoresYCapas) {
    struct Caso {
        std::int32_t rgb;
        std::int32_t color;
    } casos[] = {{0x0000FF, 1}, {0xFFFFFF, 7}, {0x000000, 8}, {0x808080, 9}, {0x008080, 54},
                 {0xFF0000, 5}, {0x00FF00, 3}, {0x00FFFF, 2}, {0xFF00FF, 6}, {0xFF8080, 5},
                 {0x1FFFF00, 4}, {0x005555, 54}, {0x005454, 8}};
    for (const auto& c : casos) EXPECT_EQ(ColorDXF(c.rgb), c.color) << std::hex << c.rgb;
    TablaFija t;
    t.pares = {{"MUROS", "A-MUR"}};
    // Without a table, the layer is the code with leading and trailing blanks removed.
    EXPECT_EQ(CapaCodigo("  MUROS ", nullptr), "MUROS");
    EXPECT_EQ(CapaCodigo(" MUROS", &t), "A-MUR");
    // A code the table does not know gives an empty layer.
    EXPECT_EQ(CapaCodigo("OTRO", &t), "");
}

// Builds one element of each catalogue kind plus two labels with non-ASCII text and checks that
// the writer's report, ezdxf's audit and GDAL's reading agree.
TEST(EscritorDXF, DocumentoCompletoLoLeenEzdxfYGdal) {
    Exportacion x;
    x.d->FijaEscalaRef(1000);
    for (const auto& c : elementos_prueba::Catalogo()) x.d.Codigo(c.codigo);
    for (const auto& c : elementos_prueba::Catalogo()) x.Añade(c.llena);
    x.Cod(CodigoPrueba("Señal", 301), 2);
    x.Cod(CodigoPrueba("DERECHA", 301), 3);
    x.Texto("Señal", "Peñón", 100, 100);
    x.Texto("DERECHA", "Cañada Real", 200, 100, 0.5f);
    const ResultadoExportacionDXF r = x.Exporta();
    ASSERT_FALSE(r.Error) << r.MensajeError;
    // The image and dimension elements of the catalogue are not exported and each leaves an error
    // line in the report.
    EXPECT_TRUE(Contiene(r.Informe, "ERR: Código IMG: Capa IMG: Tipo de elemento no válido: Imagen"));
    EXPECT_TRUE(Contiene(r.Informe, "ERR: Código ACOT: Capa ACOT: Tipo de elemento no válido: Acotación"));
    const auto catalogo = elementos_prueba::Catalogo().size();
    // Catalogue count, minus the two rejected kinds, plus the two labels added here.
    EXPECT_EQ(r.Transformados, static_cast<std::int32_t>(catalogo) - 2 + 2);
    EXPECT_TRUE(Contiene(r.Informe, "** Elementos gráficos transformados: " + std::to_string(r.Transformados)));

    const auto ez = Ezdxf(x.o.Archivo);
    ASSERT_FALSE(ez.empty());
    // On failure, the first 400 bytes of the file are printed to show where the header went wrong.
    EXPECT_EQ(ez[0], "errores 0 arreglos 0") << LeeTodo(x.o.Archivo).substr(0, 400);
    EXPECT_TRUE(Contiene(ez, "TEXT Señal Peñón"));
    EXPECT_TRUE(Contiene(ez, "TEXT DERECHA Cañada Real"));
    EXPECT_TRUE(Contiene(ez, "INSERT SIMB 0"));
    EXPECT_TRUE(Contiene(ez, "POLYLINE L3D 3"));
    EXPECT_TRUE(Contiene(ez, "POLYLINE REC 4"));
    // A dimension is written as a TEXT holding its value followed by a POINT on the same layer,
    // hence two COTA features in GDAL.
    EXPECT_TRUE(Contiene(ez, "TEXT COTA 654"));
    EXPECT_TRUE(Contiene(ez, "POINT COTA "));

    LecturaGdal g = Gdal(x.o.Archivo);
    EXPECT_FALSE(g.aviso);
    EXPECT_EQ(g.porCapa["L2D"], 1);
    EXPECT_EQ(g.porCapa["REC"], 1);
    EXPECT_EQ(g.porCapa["SIMB"], 1);
    EXPECT_EQ(g.porCapa["COTA"], 2);  // the text and the point
    EXPECT_EQ(g.porCapa.count("IMG"), 0u);
    EXPECT_TRUE(Contiene(g.textos, "Peñón"));
    EXPECT_TRUE(Contiene(g.textos, "Cañada Real"));
    EXPECT_TRUE(Contiene(g.textos, "654"));
}

// Four lines sharing the extent (-10, -20) to (30, 60); the table sends two codes to one layer,
// keeps "Año" as it is and leaves "SIN" unmapped.
TEST(EscritorDXF, CabeceraTablasYCapasCompartidas) {
    Exportacion x;
    x.Cod(CodigoPrueba("ROJO", 201), 0, 0x0000FF);
    x.Cod(CodigoPrueba("OLIVA", 201), 0, 0x008080);
    x.Cod(CodigoPrueba("Año", 201), 0, 0xFFFFFF);
    x.Cod(CodigoPrueba("SIN", 201));
    for (const char* codigo : {"ROJO", "OLIVA", "Año", "SIN"})
        x.Añade([&](cldGElto& e) {
            e.Tipo(201);
            e.Codigo(codigo);
            e.AñadePunto(-10, -20, 0);
            e.AñadePunto(30, 60, 0);
        });
    TablaFija t;
    t.pares = {{"ROJO", "CAPA"}, {"OLIVA", "CAPA"}, {"Año", "Año"}};
    x.o.Tabla = &t;
    const ResultadoExportacionDXF r = x.Exporta();
    ASSERT_FALSE(r.Error);
    const auto g = Grupos(x.o.Archivo);
    const std::string bytes = LeeTodo(x.o.Archivo);
    // The header declares the Windows code page, matching the layer name written with Utf8AAnsi
    // below.
    EXPECT_NE(bytes.find("  9\r\n$DWGCODEPAGE\r\n  3\r\nANSI_1252\r\n"), std::string::npos);
    // $EXTMIN is the lower corner of all exported points and $VIEWCTR the middle of the extent:
    // ((-10 + 30) / 2, (-20 + 60) / 2) = (10, 20).
    EXPECT_NE(bytes.find("  9\r\n$EXTMIN\r\n 10\r\n-10.000\r\n 20\r\n-20.000\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("  9\r\n$VIEWCTR\r\n 10\r\n10.000\r\n 20\r\n20.000\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("  9\r\n$VIEWSIZE\r\n 40\r\n120.000\r\n"), std::string::npos);
    // "CAPA" once (its first code's colour), "Año" in the Windows code page,
    // "SIN" without layer; the count with the layer "0".
    EXPECT_NE(bytes.find("  2\r\nLAYER\r\n 70\r\n     3\r\n  0\r\nLAYER\r\n  2\r\n0\r\n 70\r\n     0\r\n 62\r\n     7\r\n"),
              std::string::npos)
        << bytes.substr(bytes.find("LAYER"), 400);
    // The shared layer takes the colour of the first code mapped to it (ROJO, index 1), and the
    // second search checks it is declared only once.
    EXPECT_NE(bytes.find("  2\r\nCAPA\r\n 70\r\n    64\r\n 62\r\n     1\r\n"), std::string::npos);
    EXPECT_EQ(bytes.find("  2\r\nCAPA\r\n", bytes.find("  2\r\nCAPA\r\n") + 1), std::string::npos);
    EXPECT_NE(bytes.find("  2\r\n" + Utf8AAnsi("Año") + "\r\n 70\r\n    64\r\n 62\r\n     7\r\n"), std::string::npos);
    // An unmapped code leaves no trace: no layer and no entity.
    EXPECT_EQ(bytes.find("SIN"), std::string::npos);
    EXPECT_EQ(Valor(Entidad(x.o.Archivo, "POLYLINE"), 8), "CAPA");
    EXPECT_EQ(Ezdxf(x.o.Archivo).at(0), "errores 0 arreglos 0");
    // The start of the report names the output file and the table's TBF file, then ends with a
    // line of 55 '>' characters.
    EXPECT_EQ(InformeInicioDXF("/d/plano.DXF", &t),
              (std::vector<std::string>{"", "EXPORTAR ARCHIVO .DXF", "", "Archivo de salida: /d/plano.DXF", "",
                                        "Tabla de Transf. Códigos: /tablas/t.tbf", "", std::string(55, '>')}));
    EXPECT_EQ(InformeInicioDXF("x", nullptr)[5], "No hay Tabla de Transf. Códigos.");
}

// Each case is (symbol number, send user symbols, symbol format, expected block name); built-in
// numbers map onto the blocks "0" to "12", and a negative user symbol only gets its own block when
// sending is on.
TEST(EscritorDXF, SimbolosBloqueEscalaYGiro) {
    struct Caso {
        std::int16_t simbolo;
        bool enviar;
        std::int16_t formato;
        const char* bloque;
    } casos[] = {{0, false, 0, "0"},      {12, false, 0, "12"},   {19, false, 0, "5"},   {13, false, 0, "5"},
                 {14, false, 0, "5"},     {20, false, 0, "3"},    {21, false, 0, "2"},   {22, false, 0, "11"},
                 {15, false, 0, "1"},     {23, false, 0, "1"},    {-123, false, 0, "1"}, {-123, true, 0, "zsm00123"},
                 {-123, true, 1, "123"}};
    for (const auto& c : casos) {
        Exportacion x;
        x.Cod(CodigoPrueba("S", 101), c.simbolo);
        // Width 40 and angle 1.25 rad; 1.25 × 180 / π = 71.62 degrees, the value expected in group
        // 50.
        x.Simbolo("S", 10, 20, 40, 1.25f);
        x.o.EnviarSimbolosUsuario = c.enviar;
        x.o.FormatoSimbolos = c.formato;
        x.o.CoefSimbolos = 0.5;
        ASSERT_FALSE(x.Exporta().Error);
        const auto e = Entidad(x.o.Archivo, "INSERT");
        EXPECT_EQ(Valor(e, 2), c.bloque) << c.simbolo;
        // 40 × 1000 / 10000 × 0.25 × 0.5
        EXPECT_EQ(Valor(e, 41), "0.5000");
        EXPECT_EQ(Valor(e, 43), "0.5000");
        EXPECT_EQ(Valor(e, 50), "71.62");
    }
    // Scales of 0.05 and less keep a size (never 0); turns under half a
    // degree give no 50.
    struct Escala {
        double escalaRef, coef;
        const char* texto;
    } escalas[] = {{1000, 1, "0.0250"}, {100, 0.1, "0.0002"}, {10, 0.1, "0.0001"}};
    for (const auto& c : escalas) {
        Exportacion x;
        x.d->FijaEscalaRef(c.escalaRef);
        x.o.CoefSimbolos = c.coef;
        x.Cod(CodigoPrueba("S", 101), 1);
        // An angle of 0.008 rad is about 0.46 degrees, below the half degree that gives group 50.
        x.Simbolo("S", 1, 2, 1, 0.008f);
        ASSERT_FALSE(x.Exporta().Error);
        const auto pequeño = Entidad(x.o.Archivo, "INSERT");
        EXPECT_EQ(Valor(pequeño, 41), c.texto);
        EXPECT_EQ(Valor(pequeño, 42), c.texto);
        EXPECT_EQ(Valor(pequeño, 50), "(sin 50)");
        EXPECT_EQ(Ezdxf(x.o.Archivo).at(0), "errores 0 arreglos 0");
    }
}

// Covers 2D and 3D polylines, centred and right-aligned labels, and dimensions with 2 and 7
// decimals.
TEST(EscritorDXF, LineasTextosYCotas) {
    Exportacion x;
    x.Cod(CodigoPrueba("L2", 201));
    x.Cod(CodigoPrueba("L3", 203));
    x.Cod(CodigoPrueba("CEN", 301), 2);
    x.Cod(CodigoPrueba("DER", 301), 4);
    x.Cod(CodigoPrueba("COTA2", 302), 0, 0, 2);
    x.Cod(CodigoPrueba("COTA7", 302), 0, 0, 7);
    // The 2D line has z 7 on both points, but only the 3D type writes z.
    x.Añade([](cldGElto& e) {
        e.Tipo(201);
        e.Codigo("L2");
        e.AñadePunto(1, 2, 7);
        e.AñadePunto(3, 4, 7);
    });
    x.Añade([](cldGElto& e) {
        e.Tipo(203);
        e.Codigo("L3");
        e.AñadePunto(1, 2, 0);
        e.AñadePunto(3, 4, 5);
    });
    x.Texto("CEN", "abcd", 100, 50);
    // The right-aligned label is turned by π / 2, so its start moves down the y axis rather than
    // along x.
    x.Texto("DER", "abcd", 100, 50, static_cast<float>(M_PI / 2));
    for (const auto& [codigo, z] : std::vector<std::pair<const char*, double>>{
             {"COTA2", 123}, {"COTA2", 123.456}, {"COTA7", 123.456}}) {
        x.Añade([&, codigo = codigo, z = z](cldGElto& e) {
            e.Tipo(302);
            e.Codigo(codigo);
            e.X0 = 5;
            e.Y0 = 6;
            e.Z0 = z;
            e.Ancho(20);
            e.Alto(25);
        });
    }
    ASSERT_FALSE(x.Exporta().Error);
    const std::string bytes = LeeTodo(x.o.Archivo);
    // 2D: no 70, no 30; 3D: 70 8 and 32, 30 always.
    EXPECT_NE(bytes.find("POLYLINE\r\n  8\r\nL2\r\n 66\r\n     1\r\n  0\r\nVERTEX\r\n  8\r\nL2\r\n 10\r\n1.000\r\n 20\r\n2.000\r\n  0\r\n"),
              std::string::npos);
    EXPECT_NE(bytes.find("POLYLINE\r\n  8\r\nL3\r\n 66\r\n     1\r\n 70\r\n     8\r\n  0\r\nVERTEX\r\n  8\r\nL3\r\n 70\r\n    32\r\n 10\r\n1.000\r\n 20\r\n2.000\r\n 30\r\n0.000\r\n"),
              std::string::npos);
    // w = 20 × 1000 / 10000 × 0.75 = 1.5; 4 characters.
    const auto centrado = Entidad(x.o.Archivo, "TEXT", 0);
    // Centred: 100 − 4 × 1.5 / 2 = 97, with the alignment point (group 11) kept at x 100; the
    // height uses the same factor, 25 × 0.1 × 0.75 = 1.875, written "1.87".
    EXPECT_EQ(Valor(centrado, 10), "97.000");
    EXPECT_EQ(Valor(centrado, 20), "50.000");
    EXPECT_EQ(Valor(centrado, 40), "1.87");
    EXPECT_EQ(Valor(centrado, 72), "     1");
    EXPECT_EQ(Valor(centrado, 11), "100.000");
    EXPECT_EQ(Valor(centrado, 73), "     1");
    const auto derecha = Entidad(x.o.Archivo, "TEXT", 1);
    EXPECT_EQ(Valor(derecha, 10), "100.000");
    // Right-aligned and turned 90 degrees, the start lies the full text length below: 50 − 4 × 1.5
    // = 44.
    EXPECT_EQ(Valor(derecha, 20), "44.000");
    EXPECT_EQ(Valor(derecha, 50), "90.00");
    EXPECT_EQ(Valor(derecha, 72), "     2");
    // With 2 decimals a whole value is written as "123" and 123.456 as "123.46"; the code with 7
    // decimals is also expected to give "123.46".
    EXPECT_EQ(Valor(Entidad(x.o.Archivo, "TEXT", 2), 1), "123");
    EXPECT_EQ(Valor(Entidad(x.o.Archivo, "TEXT", 3), 1), "123.46");
    EXPECT_EQ(Valor(Entidad(x.o.Archivo, "TEXT", 4), 1), "123.46");
    // The point follows its text.
    EXPECT_NE(bytes.find("123.46\r\n 72\r\n     0\r\n 11\r\n5.000\r\n 21\r\n6.000\r\n 31\r\n123.456\r\n 73\r\n     1\r\n  0\r\nPOINT\r\n"),
              std::string::npos);
    EXPECT_EQ(Ezdxf(x.o.Archivo).at(0), "errores 0 arreglos 0");
}

// Each bad element must either be written whole or skipped with a report line, and never leave a
// partly written entity.
TEST(EscritorDXF, EntradasMalasNoDejanMediaEntidad) {
    Exportacion x;
    x.Cod(CodigoPrueba("ROT", 301));
    x.Cod(CodigoPrueba("L", 201));
    x.Cod(CodigoPrueba("S", 101));
    x.Texto("ROT", "uno\r\n  0\r\nLINE", 1, 2);
    // A 10000-character label is not checked directly; the clean ezdxf audit below covers it.
    x.Texto("ROT", std::string(10000, 'x'), 1, 2);
    x.Añade([](cldGElto& e) {
        e.Tipo(201);
        e.Codigo("L");
        e.AñadePunto(1, 2, 0);
        e.AñadePunto(3, 4, 0);
        e.AñadePunto(5, 6, 0);
    });
    x.Simbolo("S", 1, 2, 10);
    cldGElto corta;
    corta.Tipo(201);
    corta.Codigo("L");
    corta.AñadePunto(1, 2, 0);
    // Almacena bypasses the checks of the normal add path, so a one-point line can be stored.
    x.d.Almacena(corta);
    // Values the document holds but no file can: non-finite coordinates and
    // a label without text, stored as the drawing code would.
    const std::int32_t buenos = x.d->NumeroElementos();
    cldGElto roto;
    roto.Tipo(101);
    roto.Codigo("S");
    roto.X0 = std::numeric_limits<double>::quiet_NaN();
    roto.Ancho(10);
    x.d.Almacena(roto);
    cldGElto vacio;
    vacio.Tipo(301);
    vacio.Codigo("ROT");
    vacio.Ancho(10);
    vacio.Alto(10);
    x.d.Almacena(vacio);
    cldGElto infinito;
    infinito.Tipo(201);
    infinito.Codigo("L");
    infinito.AñadePunto(1, 2, 0);
    infinito.AñadePunto(std::numeric_limits<double>::infinity(), 4, 0);
    x.d.Almacena(infinito);
    ResultadoExportacionDXF r = x.Exporta();
    ASSERT_FALSE(r.Error) << r.MensajeError;
    EXPECT_EQ(r.Transformados, buenos);  // the one-point line counts, reported
    EXPECT_TRUE(Contiene(r.Informe, "ERR: Tramo sin puntos."));
    EXPECT_TRUE(Contiene(r.Informe, "ERR: Código S: Capa S: Desbordamiento")) << ::testing::PrintToString(r.Informe);
    EXPECT_TRUE(Contiene(r.Informe, "ERR: Código ROT: Capa ROT: Rótulo vacío (clDG)"));
    EXPECT_TRUE(Contiene(r.Informe, "ERR: Código L: Capa L: Desbordamiento"));
    EXPECT_TRUE(Contiene(r.Informe, "ERR: Extensión del archivo gráfico no válida."));
    const std::string bytes = LeeTodo(x.o.Archivo);
    // No non-finite value may reach the file as text.
    EXPECT_EQ(bytes.find("nan"), std::string::npos);
    EXPECT_EQ(bytes.find("inf"), std::string::npos);
    const auto ez = Ezdxf(x.o.Archivo);
    EXPECT_EQ(ez.at(0), "errores 0 arreglos 0");
    EXPECT_TRUE(Contiene(ez, "TEXT ROT uno    0  LINE"));
    // The control characters in the first label must not let ezdxf see any LINE entity.
    EXPECT_EQ(std::count_if(ez.begin(), ez.end(), [](const std::string& l) { return l.rfind("LINE ", 0) == 0; }), 0);
}


// A failed export must keep the previous output file and the document's display mode.
TEST(EscritorDXF, ArchivoQueNoSePuedeEscribirConservaElAnterior) {
    Exportacion x;
    x.UnaLinea();
    // The old file stays until the new one is whole.
    std::ofstream(x.o.Archivo, std::ios::binary) << "antiguo";
    const std::string archivo = x.o.Archivo;
    struct Caso {
        const char* que;
        std::string ruta;
    } casos[] = {
        {"ruta a través de un archivo", archivo + "/plano.DXF"},
        {"carpeta en lugar del archivo", x.d.carpeta / "carpeta.DXF"},
    };
    std::filesystem::create_directories(x.d.carpeta / "carpeta.DXF");
    for (const auto& c : casos) {
        x.o.Archivo = c.ruta;
        const std::int16_t modo = x.d->ModoVisualizacion();
        const ResultadoExportacionDXF r = x.Exporta();
        EXPECT_TRUE(r.Error) << c.que;
        // Both failures give error 75, and the report ends with the same message behind "ERR: ".
        EXPECT_EQ(r.MensajeError.rfind("Error 75: ", 0), 0u) << r.MensajeError;
        EXPECT_EQ(r.Informe.back(), "ERR: " + r.MensajeError);
        EXPECT_EQ(x.d->ModoVisualizacion(), modo);
    }
    // The earlier file is unchanged after both failures; a later export to its own path then
    // replaces it with a complete file ending in EOF.
    EXPECT_EQ(LeeTodo(archivo), "antiguo");
    x.o.Archivo = archivo;
    ASSERT_FALSE(x.Exporta().Error);
    EXPECT_NE(LeeTodo(archivo).find("EOF"), std::string::npos);
}

// A colleague's file in a shared folder with the sticky bit, which this user
// may write but not replace there: the export fails before it writes a
// byte, with the error that names the file, and the colleague's file is as
// it was, with nothing left beside it (a file another program reads is
// never written in place).
TEST(EscritorDXF, ArchivoDeOtroEnCarpetaConStickyNoSeEscribeEnSitio) {
    // Needs root to change file owners and to run the export as another user.
    if (!EsRoot()) GTEST_SKIP() << "acting as other users needs root";
    Exportacion x;
    x.UnaLinea();
    // Mode 01777 is a world-writable folder with the sticky bit, where only the owner of an entry
    // may rename or delete it.
    const CarpetaCompartida compartida(01777);
    const std::string archivo = compartida / "plano.DXF";
    std::ofstream(archivo, std::ios::binary) << "del colega";
    ASSERT_EQ(::chown(archivo.c_str(), Nadie, Nadie), 0);
    ASSERT_EQ(::chmod(archivo.c_str(), 0666), 0);
    x.o.Archivo = archivo;
    // The export runs as another user; 1 means it failed with the exact "No se puede crear el
    // archivo" message, 2 means any other outcome.
    const int r = ComoUsuario(Otro, [&] {
        const ResultadoExportacionDXF e = x.Exporta();
        return e.Error && e.MensajeError == "Error 75: No se puede crear el archivo " + archivo ? 1 : 2;
    });
    EXPECT_EQ(r, 1);
    EXPECT_EQ(LeeTodo(archivo), "del colega");
    // No temporary or partial file may be left beside the colleague's file.
    EXPECT_EQ(compartida.Nombres(), std::vector<std::string>{"plano.DXF"});
}

TEST(EscritorDXF, SinArchivoDeBloquesSeEscribenLosPropios) {
    Exportacion x;
    x.Cod(CodigoPrueba("S", 101), 7);
    x.Simbolo("S", 1, 2, 10);
    // Removing the block file makes the writer warn through the script messages and write its
    // built-in blocks instead.
    std::filesystem::remove(x.o.Bloques);
    x.avisos->EsperaMensaje("No se encontró " + x.o.Bloques);
    ASSERT_FALSE(x.Exporta().Error);
    const auto ez = Ezdxf(x.o.Archivo);
    EXPECT_EQ(ez.at(0), "errores 0 arreglos 0");
    EXPECT_TRUE(Contiene(ez, "INSERT S 7"));
    // The built-in blocks are "0" to "12", which makes 13.
    EXPECT_EQ(std::count_if(ez.begin(), ez.end(), [](const std::string& l) { return l.rfind("BLOQUE ", 0) == 0; }), 13);
}

// An empty document must still give all four sections and a clean audit, and the export must leave
// the display mode set before it.
TEST(EscritorDXF, DocumentoVacioYModoDeVisualizacion) {
    Exportacion x;
    x.d->FijaModoVisualizacion(2);
    const ResultadoExportacionDXF r = x.Exporta();
    ASSERT_FALSE(r.Error);
    EXPECT_EQ(r.Transformados, 0);
    EXPECT_EQ(x.d->ModoVisualizacion(), 2);
    EXPECT_EQ(r.Informe, (std::vector<std::string>{"** Archivo gráfico: " + x.d->NombreArchivo(),
                                                   "** Elementos gráficos transformados: 0", std::string(55, '>')}));
    const std::string bytes = LeeTodo(x.o.Archivo);
    for (const char* seccion : {"HEADER", "TABLES", "BLOCKS", "ENTITIES"})
        EXPECT_NE(bytes.find("  2\r\n" + std::string(seccion) + "\r\n"), std::string::npos) << seccion;
    // The last 24 bytes must be the end of the last section followed by EOF.
    EXPECT_EQ(bytes.substr(bytes.size() - 24), "\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
    EXPECT_EQ(Ezdxf(x.o.Archivo).at(0), "errores 0 arreglos 0");
}

// An element whose code has no transformation is skipped, and the report adds a line with its
// code, type and first point.
TEST(EscritorDXF, InformeDeCadaElementoRechazado) {
    Exportacion x;
    x.Cod(CodigoPrueba("L", 201));
    x.Cod(CodigoPrueba("FUERA", 201));
    for (const char* codigo : {"L", "FUERA"})
        x.Añade([&](cldGElto& e) {
            e.Tipo(201);
            e.Codigo(codigo);
            e.AñadePunto(1.5, 2.25, 0);
            e.AñadePunto(3, 4, 0);
        });
    TablaFija t;
    t.pares = {{"L", "CAPA-L"}};
    x.o.Tabla = &t;
    const ResultadoExportacionDXF r = x.Exporta();
    ASSERT_FALSE(r.Error);
    EXPECT_EQ(r.Transformados, 1);
    const auto i = std::find(r.Informe.begin(), r.Informe.end(),
                             "ERR: No se encontró transformada para el código FUERA");
    ASSERT_NE(i, r.Informe.end());
    // The first point (1.5, 2.25) is shown with three decimals.
    EXPECT_EQ(*(i + 1), "   Cd: FUERA  Tp: Línea 2D  X: 1.500  Y: 2.250");
}

// The blocks of the built-in symbols: one BLOCKS section, "0" to "12", each
// inside the 4 × 4 box about (0, 0); the file beside the program is the same.
TEST(EscritorDXF, BloquesDeLosSimbolos) {
    const std::string s = SeccionBloquesDXF();
    // The section starts at byte 0 and ends with ENDSEC, so it can be pasted whole into the
    // writer's output.
    EXPECT_EQ(s.rfind("  0\r\nSECTION\r\n  2\r\nBLOCKS\r\n", 0), 0u);
    EXPECT_EQ(s.substr(s.size() - 14), "\n  0\r\nENDSEC\r\n");
    Exportacion x;
    x.Cod(CodigoPrueba("S", 101), 12);
    x.Simbolo("S", 1, 2, 10);
    ASSERT_FALSE(x.Exporta().Error);
    int bloques = 0;
    // Each "BLOQUE" line from the audit script is read as a name followed by a bounding box (x0,
    // y0, x1, y1).
    for (const std::string& l : Ezdxf(x.o.Archivo)) {
        if (l.rfind("BLOQUE ", 0) != 0) continue;
        ++bloques;
        std::istringstream e(l.substr(7));
        std::string nombre;
        double x0, y0, x1, y1;
        e >> nombre >> x0 >> y0 >> x1 >> y1;
        // Blocks must come in order, the n-th line naming block n − 1.
        EXPECT_EQ(nombre, std::to_string(bloques - 1));
        EXPECT_FALSE(e.fail()) << l;
        // Half of the 4 × 4 box is 2; the extra 0.0005 allows for coordinates rounded to three
        // decimals.
        for (double v : {x0, y0, x1, y1}) EXPECT_LE(std::fabs(v), 2.0005) << l;
        if (nombre != "0") { EXPECT_GT(x1 - x0 + y1 - y0, 0.0) << l; }  // "0" is one point
    }
    EXPECT_EQ(bloques, 13);
    // The data file shipped with the program must match the generated section byte for byte.
    EXPECT_EQ(LeeTodo(std::string(QUIMBREL_DATOS_PRUEBA) + "/../../data/BLOCOL.DXF"), s);
}


// The export read back by the import, layers taken as codes: the same
// elements for every type that travels.
TEST(EscritorDXF, IdaYVueltaConLaImportacion) {
    // The same codes are registered in the exported document and in the one it is read back into,
    // so each layer name maps back to its code.
    const auto codigos = [](DocumentoPrueba& d) {
        RegCodigo s = CodigoPrueba("SÍMB", 101);
        s.Simbolo = 3;
        s.Valor = 40;
        d.Codigo(s);
        d.Codigo("L2D", 201).Codigo("CURVA", 202).Codigo("L3D", 203).Codigo("Rótulo", 301);
        RegCodigo c = CodigoPrueba("COTA", 302);
        c.Modo = 2;
        c.Valor = 25;
        d.Codigo(c);
        d.Codigo("REC", 401);
        d.Codigo("GEN", 303, EnPantalla, 0);
    };
    Exportacion x;
    codigos(x.d);
    x.Añade([](cldGElto& e) {
        e.Tipo(101);
        e.Codigo("SÍMB");
        e.X0 = 500.5;
        e.Y0 = 600.75;
        e.Z0 = 3.5;
        e.Ancho(40);
        e.Angulo = static_cast<float>(M_PI / 4);
    });
    // Each line type is listed with its points; the REC outline ends on its first point.
    const std::vector<std::tuple<std::int16_t, const char*, std::vector<std::array<double, 3>>>> lineas = {
        {201, "L2D", {{1010, 2005, 0}, {1000, 2000, 0}, {1004.5, 2010.25, 0}}},
        {202, "CURVA", {{0, 0, 250.5}, {10, 5, 250.5}}},
        {203, "L3D", {{100, 200, 5.5}, {110, 190, 7.25}, {120, 210, 6}}},
        {401, "REC", {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 0, 0}}},
    };
    for (const auto& [tipo, codigo, puntos] : lineas)
        x.Añade([&, tipo = tipo, codigo = codigo, &puntos = puntos](cldGElto& e) {
            e.Tipo(tipo);
            e.Codigo(codigo);
            for (const auto& p : puntos) e.AñadePunto(p[0], p[1], p[2]);
        });
    for (const auto& [tipo, codigo, texto] : std::vector<std::tuple<std::int16_t, const char*, const char*>>{
             {301, "Rótulo", "Peñón del Año"}, {303, "GEN", "General"}})
        x.Añade([&, tipo = tipo, codigo = codigo, texto = texto](cldGElto& e) {
            e.Tipo(tipo);
            e.Codigo(codigo);
            // Type 303 labels get centroid 0 before their text is set.
            if (tipo == 303) e.Centroide(0);
            e.Rotulo(texto);
            e.X0 = 7;
            e.Y0 = 8;
            e.Z0 = 9;
            e.Ancho(20);
            e.Alto(25);
            e.Angulo = static_cast<float>(M_PI / 2);
        });
    x.Añade([](cldGElto& e) {
        e.Tipo(302);
        e.Codigo("COTA");
        e.X0 = 70;
        e.Y0 = 80;
        e.Z0 = 654.25;
        e.Ancho(22);
        e.Alto(25);
    });
    ASSERT_FALSE(x.Exporta().Error);

    DocumentoPrueba vuelta;
    vuelta->FijaEscalaRef(1000);
    codigos(vuelta);
    // The import reads the exported file with no table, so each layer name is used as the code.
    const ResultadoDXF r = ImportacionDXF({x.o.Archivo, "", nullptr, nullptr}, *vuelta);
    ASSERT_FALSE(r.Error) << r.MensajeError;
    EXPECT_EQ(vuelta->NumeroElementos(), x.d->NumeroElementos());
    // ComparaDocumentos returns an empty string when the two documents hold the same elements; on
    // failure the import report is printed.
    EXPECT_EQ(ComparaDocumentos(*x.d, *vuelta), "") << ::testing::PrintToString(r.Informe);
}

}  // namespace

// A whole export with every kind of element and the program's own blocks,
// byte for byte as written before its entities were shared with the
// sketch exchange's floor plans.
TEST(EscritorDXF, BytesDeUnDocumentoCompletoSinCambios) {
    Exportacion x;
    // Scale 500 instead of the fixture's 1000, so sizes differ from the other tests.
    x.d->FijaEscalaRef(500);
    for (const auto& c : elementos_prueba::Catalogo()) x.d.Codigo(c.codigo);
    for (const auto& c : elementos_prueba::Catalogo()) x.Añade(c.llena);
    x.Cod(CodigoPrueba("CEN", 301), 2);
    x.Cod(CodigoPrueba("DER", 301), 4);
    x.Cod(CodigoPrueba("COTA2", 302), 0, 0x00FF00, 2);
    // A user symbol (−123) in a colour, exported with user symbols on and symbol factor 0.8.
    x.Cod(CodigoPrueba("USR", 101), -123, 0xFF0000);
    x.Texto("CEN", "Peñón", 100, 50, 0.3f);
    x.Texto("DER", "abcd", 100, 50, static_cast<float>(M_PI / 2));
    x.Añade([](cldGElto& e) {
        e.Tipo(302);
        e.Codigo("COTA2");
        e.X0 = 5, e.Y0 = 6, e.Z0 = 123.456;
        e.Ancho(20), e.Alto(25);
    });
    x.Simbolo("USR", 7, 8, 12, 2.5f);
    x.o.EnviarSimbolosUsuario = true;
    x.o.CoefSimbolos = 0.8;
    ASSERT_FALSE(x.Exporta().Error);
    const std::string escrito = LeeTodo(x.o.Archivo);
    const std::string golden = std::string(QUIMBREL_DATOS_PRUEBA) + "/dxf/exportado.dxf";
    // With QUIMBREL_ESCRIBE_DORADOS set, the golden file is rewritten from this run before it is
    // read, so the comparison then passes by construction.
    if (std::getenv("QUIMBREL_ESCRIBE_DORADOS")) std::ofstream(golden, std::ios::binary) << escrito;
    const std::string esperado = LeeTodo(golden);
    // A missing or empty golden file stops the test here instead of comparing against nothing.
    ASSERT_FALSE(esperado.empty());
    EXPECT_EQ(escrito, esperado);
}
