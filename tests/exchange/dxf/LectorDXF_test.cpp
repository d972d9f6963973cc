// DXF reading: the group reader, the entity readers, the layer mapping and
// both runs over small files written here.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/base/ErrorSistema.h"
#include "core/base/GruposDXF.h"
#include "core/documento/OyenteCalculo.h"
#include "exchange/dxf/LectorDXF.h"
#include "exchange/tablas/ServicioTabla.h"
#include "tests/support/DocumentoPrueba.h"

namespace {

using Grupos = std::vector<std::pair<std::string, std::string>>;

// Writes each code and value, each followed by the line ending fin, so {"8","C"} becomes
// "8\r\nC\r\n"; passing "\n" gives LF-only files.
std::string Texto(const Grupos& g, const char* fin = "\r\n") {
    std::string s;
    for (const auto& [c, v] : g) s += c + fin + v + fin;
    return s;
}

// A file of the given entities inside an ENTITIES section, ended by EOF.
std::string Entidades(const Grupos& g) {
    Grupos t{{"0", "SECTION"}, {"2", "ENTITIES"}};
    t.insert(t.end(), g.begin(), g.end());
    t.insert(t.end(), {{"0", "ENDSEC"}, {"0", "EOF"}});
    return Texto(t);
}

// Owns a test document and writes contenido to a file in its folder. d is declared before ruta, so
// d.carpeta already exists when ruta is built, since members initialize in declaration order.
struct Archivo {
    DocumentoPrueba d;
    std::string ruta;
    explicit Archivo(const std::string& contenido, const std::string& nombre = "a.dxf")
        : ruta(d.carpeta / nombre) {
        // Binary mode keeps the bytes as given, so CRLF, LF-only lines and high bytes reach the
        // reader unchanged.
        std::ofstream(ruta, std::ios::binary) << contenido;
    }
};

// Builds a group reader on the file and a LectorDXF over it that writes report lines into informe.
// lector holds *grupos and informe, and being declared last it is destroyed first.
struct Lectura {
    std::unique_ptr<LectorGruposDXF> grupos;
    std::vector<std::string> informe;
    std::unique_ptr<LectorDXF> lector;
    Lectura(const std::string& ruta, bool informacion = false, double escala = 1000) {
        grupos = std::make_unique<LectorGruposDXF>(archivos().AbreLectura(ruta));
        lector = std::make_unique<LectorDXF>(*grupos, informe, informacion, escala);
    }
    // Reads groups up to the named entity and reads it with f.
    template <class F>
    bool Entidad(F f, EntidadDXF& e) {
        std::string t;
        double n;
        // Skips groups until one whose text is "X", whatever its code, then calls the member
        // reader f on e. It returns false if the file ends first, so each test marks its entity
        // with the value "X".
        while (lector->SiguienteGrupo(t, n) >= 0)
            if (t == "X") return (lector.get()->*f)(e);
        return false;
    }
};

// Answers external codes from pares by exact match and gives an empty string for unknown ones.
// TransfCodInfo always answers empty, and ArchivoTBF gives a fixed path that reports print.
struct TablaPrueba : ServicioTabla {
    std::vector<std::pair<std::string, std::string>> pares;  // external, system
    std::string TransfCodInfo(const std::string&) override { return {}; }
    std::string TransfCodExt(const std::string& e, std::int32_t) override {
        for (auto& [x, s] : pares)
            if (x == e) return s;
        return {};
    }
    std::string ArchivoTBF() const override { return "/t/tabla.tbf"; }
};

// Each group code is read as a number and its value as text, and the reader tracks how many bytes
// it has consumed.
TEST(GruposDXF, CodigosTextosYFin) {
    std::string huge(200000, 'A');
    // The file mixes CRLF and LF endings and has a comma decimal, a blank value and a byte 0xA4.
    // It also holds a 200000-byte value and ends with a code that has nothing after it.
    Archivo a("  5\r\nABC \r\n 10\r\n1,5\r\n 1\r\n   \r\n 8\n\xA4\n 20\r\n" + huge + "\r\n 7");
    LectorGruposDXF g(archivos().AbreLectura(a.ruta));
    std::string t;
    double n;
    EXPECT_EQ(g.LeerGrupo(t, n), 5);
    EXPECT_EQ(t, "ABC ");
    // Contador counts the bytes consumed so far: "  5" (3) + CRLF (2) + "ABC " (4) + CRLF (2) =
    // 11.
    EXPECT_EQ(g.Contador(), 3 + 2 + 4 + 2);
    EXPECT_EQ(g.LeerGrupo(t, n), 10);
    // For code 10 the value goes to n, not to t, and the comma decimal "1,5" reads as 1.5.
    EXPECT_EQ(t, "");
    EXPECT_DOUBLE_EQ(n, 1.5);
    EXPECT_EQ(g.LeerGrupo(t, n), 999);  // blank value
    EXPECT_EQ(g.LeerGrupo(t, n), 8);    // LF-only lines, DOS code page by default
    EXPECT_EQ(t, "ñ");
    EXPECT_EQ(g.LeerGrupo(t, n), 20);  // a long value costs only its first bytes
    EXPECT_EQ(g.LeerGrupo(t, n), -1);  // code without value
    // Past the end the reader keeps returning -1 and does not throw.
    EXPECT_EQ(g.LeerGrupo(t, n), -1);
}

TEST(GruposDXF, PaginaDeCodigosDeLaCabecera) {
    struct Caso {
        std::string pagina;
        std::string esperado;
    } casos[] = {{"ANSI_1252", "ñ"}, {"ansi_1252", "ñ"}, {"ANSI_850", "±"}, {"", "±"}};
    for (const auto& c : casos) {
        Grupos g{{"0", "SECTION"}, {"2", "HEADER"}};
        if (!c.pagina.empty()) g.insert(g.end(), {{"9", "$DWGCODEPAGE"}, {"3", c.pagina}});
        g.insert(g.end(), {{"0", "ENDSEC"}, {"8", "\xF1"}});
        Archivo a(Texto(g));
        LectorGruposDXF l(archivos().AbreLectura(a.ruta));
        std::string t;
        double n;
        std::int32_t codigo = 0;
        // Reads until the layer group (code 8) or the end, and the case then checks the text of
        // the last group read.
        while ((codigo = l.LeerGrupo(t, n)) >= 0 && codigo != 8) {}
        EXPECT_EQ(t, c.esperado) << c.pagina;
    }
}

TEST(GruposDXF, ValoresFueraDeRangoSonError6) {
    // The first group code overflows the code range and the second value overflows a double; each
    // must throw ErrorSistema number 6.
    for (const std::string s : {"99999999999\r\nX\r\n", "10\r\n1e999\r\n"}) {
        Archivo a(s);
        LectorGruposDXF l(archivos().AbreLectura(a.ruta));
        std::string t;
        double n;
        // numero stays 0 when nothing is thrown, so a missing throw fails the check.
        std::int32_t numero = 0;
        try {
            l.LeerGrupo(t, n);
        } catch (const ErrorSistema& e) {
            numero = e.Numero();
        }
        EXPECT_EQ(numero, 6) << s;
    }
}

TEST(GruposDXF, ProgresoEnMultiplosDelPaso) {
    Archivo a(Texto({{"10", "1"}, {"20", "2"}, {"30", "3"}}));  // 7 bytes per group
    LectorGruposDXF l(archivos().AbreLectura(a.ruta));
    std::vector<double> avisos;
    // Each group is "10\r\n1\r\n": 2+2+1+2 = 7 bytes, 21 in all. With a step of 14 the only
    // multiple reached is 14, so exactly one call with 14 is expected.
    l.Progreso(14, [&](double v) { avisos.push_back(v); });
    std::string t;
    double n;
    while (l.LeerGrupo(t, n) >= 0) {}
    EXPECT_EQ(avisos, (std::vector<double>{14}));
}

TEST(LectorDXF, AltoDelTexto) {
    struct Caso {
        bool informacion;
        std::string alto;
        std::int16_t esperado;
    } casos[] = {{false, "2.5", 33}, {false, "0.0001", -1}, {false, "", -1},
                 {true, "2.5", 25},  {true, "0.0001", 20},  {true, "", 20}};
    for (const auto& c : casos) {
        // The height (code 40) is optional. The first three cases run the entity reader and the
        // last three the information run, each expecting the height shown for 2.5, 0.0001 and a
        // missing value.
        Grupos g{{"0", "X"}, {"8", "C"}, {"1", "  hola "}, {"10", "5"}, {"20", "5"}, {"11", "0"}, {"21", "0"}};
        if (!c.alto.empty()) g.push_back({"40", c.alto});
        Archivo a(Texto(g));
        Lectura l(a.ruta, c.informacion);
        EntidadDXF e;
        EXPECT_TRUE(l.Entidad(&LectorDXF::LeerTexto, e));
        EXPECT_EQ(e.Alto, c.esperado) << c.alto;
        // The text value loses its surrounding spaces.
        EXPECT_EQ(e.Texto, "hola");
        EXPECT_EQ(e.X, 0);  // the last of 10 and 11
    }
}

TEST(LectorDXF, ArcoEnSentidoPositivo) {
    // Start 350° and end 10° become 6.109 and 6.458 radians. The end is taken as 370° (370·π/180 ≈
    // 6.458), so it lies after the start.
    Archivo a(Texto({{"0", "X"}, {"8", "C"}, {"10", "1"}, {"20", "2"}, {"40", "3"}, {"50", "350"}, {"51", "10"},
                     {"0", "LINE"}}));
    Lectura l(a.ruta);
    EntidadDXF e;
    ASSERT_TRUE(l.Entidad(&LectorDXF::LeerArco, e));
    EXPECT_NEAR(e.Angulo, 6.109, 1e-3);
    EXPECT_NEAR(e.AnguloFin, 6.458, 1e-3);
    std::string t;
    double n;
    EXPECT_EQ(l.lector->SiguienteGrupo(t, n), 0);  // the group 0 that ended it
    EXPECT_EQ(t, "LINE");
}

TEST(LectorDXF, CamposNecesarios) {
    struct Caso {
        Grupos g;
        bool (LectorDXF::*f)(EntidadDXF&);
        bool ok;
    } casos[] = {
        {{{"8", "  "}, {"10", "1"}, {"20", "1"}}, &LectorDXF::LeerPunto, false},
        {{{"8", "C"}, {"10", "1"}, {"20", "1"}}, &LectorDXF::LeerPunto, true},
        {{{"8", "C"}, {"10", "1"}, {"20", "1"}}, &LectorDXF::LeerLinea, false},
        {{{"8", "C"}, {"10", "1"}, {"20", "1"}, {"40", "1"}, {"50", "1"}}, &LectorDXF::LeerArco, false},
        {{{"10", "1"}, {"20", "1"}}, &LectorDXF::LeerVertice, true},
        {{{"70", "1"}}, &LectorDXF::LeerPolilinea, false},
    };
    // A blank layer fails a point, while a point with a layer and 10/20 passes. A line lacking
    // 11/21 fails, and so does an arc lacking its end angle 51. A vertex passes with no layer, and
    // a polyline with only flags 70 fails.
    for (const auto& c : casos) {
        // The marker "X" goes first so that Entidad hands the following groups to the reader under
        // test.
        Grupos g{{"0", "X"}};
        g.insert(g.end(), c.g.begin(), c.g.end());
        Archivo a(Texto(g));
        Lectura l(a.ruta);
        EntidadDXF e;
        EXPECT_EQ(l.Entidad(c.f, e), c.ok);
    }
}

TEST(LectorDXF, PolilineaLigera) {
    struct Caso {
        std::string n;
        int pares;
        bool extrusion;
        bool ok;
        std::string linea;
    } casos[] = {
        {"4", 4, false, true, ""},
        {"5", 4, false, false, "ERR: LWPOLYLINE No leída. (C  5-4  Z=1.500)"},
        {"1", 1, false, false, "ERR: LWPOLYLINE No leída. (C  1-1  Z=1.500)"},
        {"4", 4, true, false, "ERR: LWPOLYLINE No leída. (C  Coordenadas con Extrusion Direction 3D  Z=1.500)"},
        {"2e9", 2, false, false, "ERR: LWPOLYLINE No leída. (C  2000000000-2  Z=1.500)"},
    };
    for (const auto& c : casos) {
        // Group 90 gives the declared vertex count and 38 the elevation, printed as Z=1.500. The
        // count must match the pairs read, so 5 against 4 and 2e9 against 2 fail, and a count of 1
        // fails even when matched.
        Grupos g{{"0", "X"}, {"8", "C"}, {"38", "1.5"}, {"90", c.n}};
        for (int i = 0; i < c.pares; ++i) {
            g.push_back({"20", std::to_string(i * 10)});  // y before x
            g.push_back({"10", std::to_string(i)});
        }
        // Any extrusion direction makes the polyline refused with its own message.
        if (c.extrusion) g.insert(g.end(), {{"210", "0"}, {"220", "0"}, {"230", "1"}});
        Archivo a(Texto(g));
        Lectura l(a.ruta);
        EntidadDXF e;
        EXPECT_EQ(l.Entidad(&LectorDXF::LeerPolilineaLW, e), c.ok) << c.n;
        if (c.ok) {
            ASSERT_EQ(l.lector->Vertices().size(), 4u);
            // The fourth pair was written as y = 30 then x = 3 and reads back as (3, 30).
            EXPECT_EQ(l.lector->Vertices()[3][0], 3);
            EXPECT_EQ(l.lector->Vertices()[3][1], 30);
        } else {
            // A refused polyline leaves exactly one report line naming layer C, the counts and the
            // elevation.
            EXPECT_EQ(l.informe, (std::vector<std::string>{c.linea}));
        }
    }
}

TEST(LectorDXF, TablaDeVerticesCrece) {
    // 600 declared vertices are all read, so the vertex table's capacity must grow to 768 to hold
    // them.
    Grupos g{{"0", "X"}, {"8", "C"}, {"90", "600"}};
    for (int i = 0; i < 600; ++i) g.insert(g.end(), {{"10", "1"}, {"20", "2"}});
    Archivo a(Texto(g));
    Lectura l(a.ruta);
    EntidadDXF e;
    EXPECT_TRUE(l.Entidad(&LectorDXF::LeerPolilineaLW, e));
    EXPECT_EQ(l.lector->CapacidadVertices(), 768u);
}

TEST(CapasDXF, ListaOrdenYCrecimiento) {
    CapasDXF c;
    c.IniciaListaCapas();
    // A fresh list holds 128 layers, and the 127th layer (i == 126) brings it to 254. 300 layers
    // end at 506; all three figures differ by multiples of 126.
    EXPECT_EQ(c.Capacidad(), 128u);
    for (int i = 0; i < 300; ++i) {
        c.AnotaCapa(2, "L" + std::to_string(i), "x");
        if (i == 126) {
            EXPECT_EQ(c.Capacidad(), 254u);
        }
    }
    EXPECT_EQ(c.Capacidad(), 506u);
    EXPECT_EQ(c.Capas().size(), 300u);
    CapasDXF o;
    // Layer "A" is noted with types 7, 3 and 99. These merge into one entry that keeps its first
    // code "A", and type 99 is recorded in slot 15.
    for (const char* n : {"b", "A", "10"}) o.AnotaCapa(7, n, n);
    o.AnotaCapa(3, "A", "otro");
    o.AnotaCapa(99, "A", "otro");
    const auto v = o.CapasOrdenadas();
    ASSERT_EQ(v.size(), 3u);
    // Sorting puts "10" before "A" before "b".
    EXPECT_EQ(v[0].Nombre, "10");
    EXPECT_EQ(v[1].Nombre, "A");
    EXPECT_EQ(v[1].Codigo, "A");
    EXPECT_TRUE(v[1].Tipos[3] && v[1].Tipos[7] && v[1].Tipos[15]);
    EXPECT_EQ(NombreEntidad(0), "??");
    EXPECT_EQ(NombreEntidad(15), "??");
    EXPECT_EQ(NombreEntidad(9), "LWPOLYLINE");
}

TEST(CapasDXF, CoordenadasAdmitidas) {
    CapasDXF c;
    std::vector<std::string> inf;
    // Points at X -500000 and 10000000 are accepted and counted. 10000000.01 is refused, reported
    // with two decimals and left out of Puntos and of the extents.
    c.CompruebaCoordenadas("C", -500000, 0, 0, inf);
    c.CompruebaCoordenadas("C", 10000000, 5, -1, inf);
    c.CompruebaCoordenadas("C", 10000000.01, 1, 2, inf);
    EXPECT_EQ(c.Puntos, 2);
    EXPECT_EQ(c.XMin, -500000);
    EXPECT_EQ(c.XMax, 10000000);
    EXPECT_EQ(c.ZMin, -1);
    EXPECT_EQ(inf, (std::vector<std::string>{"ERR: Capa: C: Coord. Ex. en Punto: X = 10000000.01 Y = 1.00 Z = 2.00"}));
}

TEST(CapasDXF, ValidaCapa) {
    DocumentoPrueba d;
    d.Codigo("012", 201).Codigo("MUROS", 201).Codigo("CENT", 102, EnPantalla, 1000).Codigo("CENTX", 102, EnPantalla, 1140);
    d.Codigo("IMG", 111);
    struct Caso {
        std::string capa;
        bool ok;
        std::string codigo, mensaje;
    } casos[] = {
        {"12", true, "012", ""},
        {" muros ", true, "muros", ""},
        {"1200", false, "1200", "Código 1200 (transformado desde capa 1200) no existe en lista de códigos."},
        {"0", false, "0", "Código 0 (transformado desde capa 0) no existe en lista de códigos."},
        {"CENT", true, "CENT", ""},
        {"CENTX", false, "CENTX", "Código CENTX (transformado desde capa CENTX) tiene un tipo de código o centroide no válido."},
        {"IMG", false, "IMG", "Código IMG (transformado desde capa IMG) tiene un tipo de código o centroide no válido."},
    };
    // Layer "12" finds code "012", and " muros " is trimmed and kept in lower case yet accepted.
    // "1200" and "0" have no code. Of the type-102 codes only CENT passes, and IMG of type 111 is
    // refused.
    for (const auto& c : casos) {
        std::string codigo, mensaje;
        EXPECT_EQ(ValidaCapa(c.capa, nullptr, *d, codigo, mensaje), c.ok) << c.capa;
        EXPECT_EQ(codigo, c.codigo);
        EXPECT_EQ(mensaje, c.mensaje);
    }
    TablaPrueba t;
    t.pares = {{"000045", "MUROS"}, {"000007", "012"}};
    // A numeric layer is looked up as six figures, so "45" becomes "000045". "6.7" reaches the
    // "000007" entry while "45.6" finds nothing.
    EXPECT_EQ(TransformaCapa("45", &t), "MUROS");
    EXPECT_EQ(TransformaCapa("45.6", &t), "");
    EXPECT_EQ(TransformaCapa("6.7", &t), "012");
    std::string codigo, mensaje;
    // In the information run a layer missing from a given table is an error, but with no table
    // every layer passes.
    EXPECT_FALSE(ValidaCapaInformacion("X", &t, codigo, mensaje));
    EXPECT_EQ(mensaje, "Capa: X: No encontrada en tabla de transformación.");
    EXPECT_TRUE(ValidaCapaInformacion("X", nullptr, codigo, mensaje));
}

// Records every message and counts final-bar calls, so a run's progress output can be compared.
struct Oyente : OyenteCalculo {
    std::vector<std::string> mensajes;
    int barras = 0;
    void Mensaje(const std::string& t) override { mensajes.push_back(t); }
    void BarFinal() override { ++barras; }
};

// Returns v from index desde to the end; desde must not exceed v.size().
std::vector<std::string> Cola(const std::vector<std::string>& v, std::size_t desde) {
    return {v.begin() + static_cast<std::ptrdiff_t>(desde), v.end()};
}

TEST(ImportacionDXF, EntidadesElementosEInforme) {
    // The file holds two valid walls, an entity name with leading spaces, two points on an unknown
    // layer, a label and a line on a label layer. It also has an elevation point, two elevation
    // labels and an insert outside the admitted coordinates.
    Archivo a(Entidades({
        {"0", "LINE"}, {"8", "MUROS"}, {"10", "1"}, {"20", "2"}, {"11", "3"}, {"21", "4"}, {"31", "5"},
        {"0", "LINE"}, {"8", "MUROS"}, {"10", "1"}, {"20", "2"}, {"11", "3"}, {"21", "4"},
        {"0", "  LINE"},
        {"0", "POINT"}, {"8", "NADA"}, {"10", "1"}, {"20", "2"},
        {"0", "POINT"}, {"8", "NADA"}, {"10", "1"}, {"20", "2"},
        {"0", "TEXT"}, {"8", "ROT"}, {"1", "Calle"}, {"10", "7"}, {"20", "8"},
        {"0", "LINE"}, {"8", "ROT"}, {"10", "1"}, {"20", "2"}, {"11", "3"}, {"21", "4"},
        {"0", "POINT"}, {"8", "COTA"}, {"10", "1"}, {"20", "2"},
        {"0", "TEXT"}, {"8", "COTA"}, {"1", ". 123,45"}, {"10", "7"}, {"20", "-9"},
        {"0", "TEXT"}, {"8", "COTA"}, {"1", "123.4m"}, {"10", "7"}, {"20", "8"},
        {"0", "INSERT"}, {"8", "SIM"}, {"10", "-600000"}, {"20", "8"}, {"50", "90"},
    }));
    a.d.Codigo("MUROS", 201).Codigo("ROT", 301).Codigo("COTA", 302).Codigo("SIM", 101);
    Oyente o;
    // The second argument's lines are copied into the report after the title, and with no table
    // the report says so.
    const ResultadoDXF r = ImportacionDXF({a.ruta, "Archivo DXF: a.dxf\nTamaño: 1 bytes\n", nullptr, &o}, *a.d);
    ASSERT_FALSE(r.Error) << r.MensajeError;
    EXPECT_EQ(r.Guardados, 5);
    // Two points on NADA give one error line, not two. ". 123,45" is taken as elevation 123.45,
    // which sets ZMax and, with y = -9, YMin, while "123.4m" is refused. The insert at x = -600000
    // is refused and stays out of XMin.
    const std::vector<std::string> esperado{
        "IMPORTAR ARCHIVO .DXF", "", "Archivo DXF: a.dxf", "Tamaño: 1 bytes", "", "No hay Tabla de Transf. Códigos.",
        "", "", std::string(60, '>'), "ENTITIES",
        "ERR: LINE: Entidad no reconocida.",
        "ERR: Código NADA (transformado desde capa NADA) no existe en lista de códigos.",
        "ERR: Código ROT (transformado desde capa ROT). Tipo Rótulo. Es incompatible con entidad LINE.",
        "ERR: Código COTA (transformado desde capa COTA). Tipo Punto acotado. El rótulo 123.4m no es valor válido de Cota(Z). Entidad TEXT.",
        "ERR: Capa: SIM: Coord. Ex. en Punto: X = -600000.00 Y = 8.00 Z = 0.00",
        "ENDSEC", "EOF", std::string(60, '>'), "Final.", "",
        "Número de elementos guardados: 5", "",
        "XMin = 1.00 YMin = -9.00 ZMin = 0.00", "XMax = 7.00 YMax = 8.00 ZMax = 123.45", "",
        "Número de capas: 5", "",
        "Capa: COTA  Código: COTA  Tipo/s:  TEXT  ",
        "Capa: MUROS  Código: MUROS  Tipo/s:  LINE  ",
        "Capa: NADA  Código: ??  Tipo/s:  POINT  ",
        "Capa: ROT  Código: ROT  Tipo/s:  TEXT  ",
        "Capa: SIM  Código: SIM  Tipo/s:  INSERT  ", ""};
    EXPECT_EQ(r.Informe, esperado);
    // The listener hears only the section names and EOF, then one final bar.
    EXPECT_EQ(o.mensajes, (std::vector<std::string>{"ENTITIES", "ENDSEC", "EOF"}));
    EXPECT_EQ(o.barras, 1);
    EXPECT_EQ(a.d->NumeroElementos(), 5);
}

TEST(ImportacionDXF, ArcosComoCuerdas) {
    struct Caso {
        double escala;
        std::string fin;
        int puntos;
    } casos[] = {{1000, "90", 19}, {100000, "90", 7}, {1000, "100", 21}, {1000, "33", 7}};
    for (const auto& c : casos) {
        Archivo a(Entidades({{"0", "ARC"}, {"8", "L"}, {"10", "0"}, {"20", "0"}, {"40", "10"}, {"50", "0"}, {"51", c.fin}}));
        a.d.Codigo("L", 201);
        a.d->FijaEscalaRef(c.escala);
        const ResultadoDXF r = ImportacionDXF({a.ruta, "", nullptr, nullptr}, *a.d);
        ASSERT_EQ(r.Guardados, 1) << c.fin;
        ASSERT_TRUE(a.d->PrimerElto());
        const cldGElto& e = a.d->LeeElto();
        EXPECT_EQ(e.NPuntos(), c.puntos) << c.escala << " " << c.fin;
    }
}

TEST(ImportacionDXF, PolilineasYVertices) {
    // Every vertex carries layer "otra", yet the stored polyline is the one on layer REC with code
    // 401.
    auto vertice = [](const char* x) { return Grupos{{"0", "VERTEX"}, {"8", "otra"}, {"10", x}, {"20", "1"}, {"30", "2"}}; };
    Grupos g{{"0", "VERTEX"}, {"10", "0"}, {"20", "0"}};  // before any POLYLINE: silent
    // Flag 70 = 1 with two vertices is refused for lack of points. The second polyline runs 1, 2,
    // 3 until the POINT on MAL, and vertices 4 and 5 that follow are not in the stored element.
    g.insert(g.end(), {{"0", "POLYLINE"}, {"8", "REC"}, {"70", "1"}});
    for (const char* x : {"1", "2"}) { auto v = vertice(x); g.insert(g.end(), v.begin(), v.end()); }
    g.push_back({"0", "SEQEND"});
    g.insert(g.end(), {{"0", "POLYLINE"}, {"8", "REC"}});
    for (const char* x : {"1", "2", "3"}) { auto v = vertice(x); g.insert(g.end(), v.begin(), v.end()); }
    g.insert(g.end(), {{"0", "POINT"}, {"8", "MAL"}, {"10", "0"}, {"20", "0"}});
    for (const char* x : {"4", "5"}) { auto v = vertice(x); g.insert(g.end(), v.begin(), v.end()); }
    g.push_back({"0", "SEQEND"});
    g.insert(g.end(), {{"0", "LINE"}, {"8", "REC"}, {"10", "0"}, {"20", "0"}, {"11", "1"}, {"21", "1"}});
    for (const char* x : {"1", "2"}) { auto v = vertice(x); g.insert(g.end(), v.begin(), v.end()); }
    Archivo a(Entidades(g));
    a.d.Codigo("REC", 401);
    const ResultadoDXF r = ImportacionDXF({a.ruta, "", nullptr, nullptr}, *a.d);
    // Only the second polyline is stored.
    EXPECT_EQ(r.Guardados, 1);
    const std::vector<std::string> errores{
        "ERR: Código REC. Tipo Recinto. No tiene suficientes puntos.",
        "ERR: Código MAL (transformado desde capa MAL) no existe en lista de códigos.",
        "ERR: Código REC (transformado desde capa REC). Tipo Recinto. Es incompatible con entidad LINE."};
    std::vector<std::string> err;
    // Only lines starting with "ERR" are compared, so the vertices after the POINT and after the
    // LINE add no error line.
    for (const auto& l : r.Informe)
        if (l.rfind("ERR", 0) == 0) err.push_back(l);
    EXPECT_EQ(err, errores);
    ASSERT_TRUE(a.d->PrimerElto());
    cldGElto& e = a.d->LeeElto();
    std::vector<double> xs;
    double x, y, z;
    for (e.PrimerPunto(); e.LeePunto(x, y, z);) xs.push_back(x);
    EXPECT_EQ(xs, (std::vector<double>{1, 2, 3, 1}));  // the document closes an enclosure
}

TEST(ImportacionDXF, VerticesSueltosUnaLinea) {
    Archivo a(Entidades({{"0", "POLYLINE"}, {"8", "LI"}, {"0", "VERTEX"}, {"10", "1"}, {"20", "1"},
                         {"0", "VERTEX"}, {"10", "2"}, {"20", "1"}, {"0", "SEQEND"},
                         {"0", "VERTEX"}, {"10", "3"}, {"20", "1"}, {"0", "VERTEX"}, {"10", "4"}, {"20", "1"}}));
    a.d.Codigo("LI", 201);
    const ResultadoDXF r = ImportacionDXF({a.ruta, "", nullptr, nullptr}, *a.d);
    EXPECT_EQ(r.Guardados, 1);
    // The stray vertices after SEQEND give one report line for layer LI, not one per vertex.
    EXPECT_EQ(std::count(r.Informe.begin(), r.Informe.end(), "ERR: Capa: LI: Vértice fuera de polilínea."), 1);
}

TEST(ImportacionDXF, SalidasPorError) {
    {
        Archivo a(Entidades({{"0", "TEXT"}, {"8", "ROT"}, {"1", "x"}, {"10", "1"}, {"20", "1"}, {"40", "2"}}));
        a.d.Codigo("ROT", 301);
        // With reference scale 0 the label of height 2 fails with error 11, and that message also
        // ends the report.
        AccesoDocumento::Cabecera(*a.d).EscalaRef[0] = 0;
        const ResultadoDXF r = ImportacionDXF({a.ruta, "", nullptr, nullptr}, *a.d);
        EXPECT_TRUE(r.Error);
        EXPECT_EQ(r.MensajeError, "Error 11: División por cero (LeeDXF)");
        EXPECT_EQ(r.Informe.back(), r.MensajeError);
    }
    {
        DocumentoPrueba d;
        // A missing file fails with error 53, and the report line before the message is blank.
        const ResultadoDXF r = ImportacionDXF({d.carpeta / "no.dxf", "", nullptr, nullptr}, *d);
        EXPECT_TRUE(r.Error);
        EXPECT_EQ(r.MensajeError, "Error 53: No se ha encontrado el archivo (LeeDXF)");
        EXPECT_EQ(r.Informe[r.Informe.size() - 2], "");
    }
    {
        // A twelve-figure group code overflows in the information run as well.
        Archivo a(Entidades({{"999999999999", "LINE"}}));
        const ResultadoDXF r = InformacionDXF({a.ruta, "", nullptr, nullptr});
        EXPECT_EQ(r.MensajeError, "Error 6: Desbordamiento (LeeDXF)");
    }
}

TEST(InformacionDXF, CuentaPuntosSinGuardar) {
    // The LINE inside BLOCKS is skipped. In ENTITIES a TEXT on layer b, absent from the table, is
    // reported and adds no point, while the lightweight polyline adds two points at elevation 3.
    Archivo a(Texto({{"0", "SECTION"}, {"2", "BLOCKS"}, {"0", "LINE"}, {"8", "B"}, {"10", "1"}, {"20", "1"}, {"11", "1"}, {"21", "1"},
                     {"0", "ENDSEC"}, {"0", "SECTION"}, {"2", "ENTITIES"},
                     {"0", "TEXT"}, {"8", "b"}, {"1", "t"}, {"10", "4"}, {"20", "5"}, {"30", "9"},
                     {"0", "LWPOLYLINE"}, {"8", "A"}, {"90", "2"}, {"38", "3"}, {"10", "1"}, {"20", "2"}, {"10", "3"}, {"20", "4"},
                     {"0", "ENDSEC"}, {"0", "EOF"}}));
    TablaPrueba t;
    t.pares = {{"A", "X1"}};
    const ResultadoDXF r = InformacionDXF({a.ruta, "", &t, nullptr});
    ASSERT_FALSE(r.Error);
    EXPECT_EQ(r.Informe[0], "INFORMACION DE ARCHIVO .DXF");
    EXPECT_EQ(r.Informe[3], "Tabla de Transf. Códigos:");
    EXPECT_EQ(r.Informe[4], "/t/tabla.tbf");
    // The first eight report lines are the heading, so the tail starts at the section name
    // ENTITIES.
    const auto cola = Cola(r.Informe, 8);
    const std::vector<std::string> esperado{
        "ENTITIES", "ERR: Capa: b: No encontrada en tabla de transformación.", "ENDSEC", "EOF",
        std::string(60, '>'), "Final.", "", "Número de puntos: 2", "",
        "XMin = 1.00 YMin = 2.00 ZMin = 3.00", "XMax = 3.00 YMax = 4.00 ZMax = 3.00", "",
        "Número de capas: 2", "", "Capa: A  Código: X1  Tipo/s:  LWPOLYLINE  ", "Capa: b  Código: ??  Tipo/s:  TEXT  ", ""};
    EXPECT_EQ(cola, esperado);
}

TEST(InformacionDXF, SinEntidadesNiEOF) {
    // An LF-only file with just a HEADER section and no EOF still gets the summary, with zero
    // points, zero extents and no layers.
    Archivo a("  0\nSECTION\n  2\nHEADER\n  0\nENDSEC\n");
    const ResultadoDXF r = InformacionDXF({a.ruta, "", nullptr, nullptr});
    // Here the heading takes seven lines.
    const auto cola = Cola(r.Informe, 7);
    EXPECT_EQ(cola[0], std::string(60, '>'));
    EXPECT_EQ(cola[3], "Número de puntos: 0");
    EXPECT_EQ(cola[5], "XMin = 0.00 YMin = 0.00 ZMin = 0.00");
    EXPECT_EQ(cola[8], "Número de capas: 0");
}

}  // namespace

namespace {

// The files tests/tools/dxf.py writes with ezdxf.
TEST(ImportacionDXF, DibujosDeEzdxf) {
    struct Caso {
        std::string archivo;
        std::int32_t guardados;
    } casos[] = {{"r12.dxf", 9}, {"r2000.dxf", 10}};
    for (const auto& c : casos) {
        DocumentoPrueba d;
        d.Codigo("MUROS", 201).Codigo("SIMB", 101).Codigo("ROTULOS", 301).Codigo("COTAS", 302).Codigo("RECINTO", 401);
        // The non-ASCII code must match the layer of the same name in both files.
        d.Codigo("Señal", 201);
        const ResultadoDXF r = ImportacionDXF({DatosPrueba("dxf/" + c.archivo), "", nullptr, nullptr}, *d);
        ASSERT_FALSE(r.Error) << r.MensajeError;
        EXPECT_EQ(r.Guardados, c.guardados) << c.archivo;
        EXPECT_NE(std::find(r.Informe.begin(), r.Informe.end(), "Capa: Señal  Código: Señal  Tipo/s:  LINE  "),
                  r.Informe.end())
            << c.archivo;
        EXPECT_EQ(std::find(r.Informe.begin(), r.Informe.end(), "Capa: DENTRO  Código: DENTRO  Tipo/s:  LINE  "),
                  r.Informe.end());  // BLOCKS are not read
        bool peñon = false, cota = false;
        // Walks every stored element: a label of type 301 must read "Peñón" with height 33, and an
        // element of type 302 must exist.
        for (bool hay = d->PrimerElto(); hay; hay = d->SiguienteElto()) {
            const cldGElto& e = d->LeeElto();
            if (e.Tipo() == 301) peñon = e.Alto() == 33 && e.Rotulo() == "Peñón";
            if (e.Tipo() == 302) cota = true;
        }
        EXPECT_TRUE(peñon) << c.archivo;
        EXPECT_TRUE(cota) << c.archivo;
        const std::string zmax = r.Informe[r.Informe.size() - 11];  // the elevation label's z
        EXPECT_NE(zmax.find("ZMax = 123.45"), std::string::npos) << zmax;
    }
}

TEST(InformacionDXF, DibujoR2000YArchivoAMano) {
    const ResultadoDXF r = InformacionDXF({DatosPrueba("dxf/r2000.dxf"), "", nullptr, nullptr});
    ASSERT_FALSE(r.Error);
    // The r2000 file's CIRCLE is reported as unrecognized, and the file has six layers.
    EXPECT_NE(std::find(r.Informe.begin(), r.Informe.end(), "ERR: CIRCLE: Entidad no reconocida."), r.Informe.end());
    EXPECT_NE(std::find(r.Informe.begin(), r.Informe.end(), "Número de capas: 6"), r.Informe.end());
    // The hand-written LF file has an unrecognized LINE and two points, and its report has no EOF
    // line.
    const ResultadoDXF m = InformacionDXF({DatosPrueba("dxf/mano_lf.dxf"), "", nullptr, nullptr});
    EXPECT_NE(std::find(m.Informe.begin(), m.Informe.end(), "ERR: LINE: Entidad no reconocida."), m.Informe.end());
    EXPECT_NE(std::find(m.Informe.begin(), m.Informe.end(), "Número de puntos: 2"), m.Informe.end());
    EXPECT_EQ(std::find(m.Informe.begin(), m.Informe.end(), "EOF"), m.Informe.end());
}

}  // namespace
