// The FICC export run over real graphic files in temporary folders: its
// header values, its report lines, its listeners, the sets it writes (checked
// by tests/tools/ficc.py) and its stop on a file that cannot be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "core/base/PaginaCodigos.h"
#include "core/documento/OyenteCalculo.h"
#include "core/vocabulario/defGraf.h"
#include "exchange/ficc/ExportacionFICC.h"
#include "exchange/ficc/LectorCSU.h"
#include "exchange/tablas/ServicioTabla.h"
#include "platform/Archivos.h"
#include "platform/Sistema.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/ComparaDocumentos.h"
#include "tests/support/ConjuntoFICC.h"
#include "tests/support/DocumentoPrueba.h"
#include "tests/support/Pruebas.h"

namespace {

namespace fs = std::filesystem;

// Each case feeds ValoresCabeceraFICC ten text fields in the order the Corrida constructor uses:
// delegation, management, municipality, name, an unchecked field, scale, zone or EPSG, day, month
// and year. A field that does not parse or is out of range comes back as a default. Most numbers
// fall back to 0 and day and month to 1. The year falls back to 2003 in the classic format and to
// 2007 in MUC ("99", "1899" and "9E99" all fall back).
TEST(ExportacionFICC, ValoresDeCabecera) {
    struct Caso {
        const char* que;
        FormatoFICC formato;
        CamposCabeceraFICC campos;
        std::int32_t huso, epsg, delegacion, gerencia, municipio, escala, dia, mes, año;
        const char* nombre;
    };
    // Trimmed and upper-cased, this name is cut to its first 26 characters, "VILLANUEVA DE LA
    // SERENA DE".
    const std::string largo = "  villanueva de la serena del norte  ";
    // Halves round to the even neighbour, with comma or point as the decimal mark: "2,5" gives 2
    // and "3.5" gives 4. Month "12,6" rounds to 13 and so falls back to 1. In MUC the seventh
    // field gives both zone and EPSG: "25830" yields zone 30 and EPSG 25830, "30" yields 30 and
    // 30, "123456" yields zone 56 and no EPSG, and an empty field leaves both at 0. Day 31 of
    // month 2 is kept as given.
    const std::vector<Caso> casos = {
        {"clasico normal", FormatoFICC::Clasico, {"", "410", "12", "sevilla", "topo", "1000", "30", "7", "11", "2024"},
         30, 0, 0, 410, 12, 1000, 7, 11, 2024, "SEVILLA"},
        {"clasico fuera de rango", FormatoFICC::Clasico, {"", "9e9", "0", largo, "x", "ABC", "100", "0", "13", "99"},
         0, 0, 0, 0, 0, 0, 1, 1, 2003, "VILLANUEVA DE LA SERENA DE"},
        {"clasico medios al par", FormatoFICC::Clasico, {"", "2,5", "3.5", "a", "b", "1e999", "30", "2,5", "12,6", "2024"},
         30, 0, 0, 2, 4, 0, 2, 1, 2024, "A"},
        {"muc epsg", FormatoFICC::MUC, {"41", "9", "12", "x", "y", "5000", "25830", "1", "1", "2024"},
         30, 25830, 41, 9, 12, 5000, 1, 1, 2024, "X"},
        {"muc zona corta", FormatoFICC::MUC, {"0", "10", "1000", "x", "y", "1", "30", "31", "2", "1899"},
         30, 30, 0, 0, 0, 1, 31, 2, 2007, "X"},
        {"muc epsg largo", FormatoFICC::MUC, {"100", "-1", "999", "x", "y", "99999", "123456", "1", "1", "9E99"},
         56, 0, 0, 0, 999, 99999, 1, 1, 2007, "X"},
        {"muc epsg vacio", FormatoFICC::MUC, {"7,6", "0", "1", "x", "y", "1", "", "1", "1", "2024"},
         0, 0, 8, 0, 1, 1, 1, 1, 2024, "X"},
    };
    // SCOPED_TRACE puts the case name into any failure message, since all cases share the same
    // EXPECT lines.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const ValoresFICC v = ValoresCabeceraFICC(c.campos, c.formato);
        EXPECT_EQ(v.Cabecera.Huso, c.huso);
        EXPECT_EQ(v.Epsg, c.epsg);
        EXPECT_EQ(v.Cabecera.Delegacion, c.delegacion);
        EXPECT_EQ(v.Cabecera.Gerencia, c.gerencia);
        EXPECT_EQ(v.Cabecera.Municipio, c.municipio);
        EXPECT_EQ(v.Cabecera.Escala, c.escala);
        EXPECT_EQ(v.Cabecera.Dia, c.dia);
        EXPECT_EQ(v.Cabecera.Mes, c.mes);
        EXPECT_EQ(v.Cabecera.Año, c.año);
        EXPECT_EQ(v.Cabecera.NombreMunicipio, c.nombre);
    }
}

// The pairs fit n divided by 40, with halves rounded to even and a floor of 2. For example, 100
// gives 2.5 → 2, 140 gives 3.5 → 4, 500 gives 12.5 → 12, and 1000 gives 25.
TEST(ExportacionFICC, PasoDeLaBarra) {
    const std::vector<std::pair<std::int32_t, std::int32_t>> casos = {
        {0, 2}, {10, 2}, {79, 2}, {100, 2}, {140, 4}, {500, 12}, {1000, 25}};
    for (const auto& [n, paso] : casos) EXPECT_EQ(PasoBarraFICC(n), paso) << n;
}

// ---- Source files ----------------------------------------------------------

RegCodigo Cod(const std::string& nombre, std::int16_t tipo, std::int16_t estilo = 0, std::int16_t banderas = EnPantalla) {
    // Valor is forced to 10 on every test code; the other fields come from CodigoPrueba.
    RegCodigo c = CodigoPrueba(nombre, tipo, estilo, banderas);
    c.Valor = 10;
    return c;
}

// Built on the first call and kept for the whole program, so every document and run in this file
// sees the same list. The tests rely on its types, styles and flags. For example, 005204 is a 203
// code with flag 4, 111111 is of type 311 and 145550 has style 1550.
const std::vector<RegCodigo>& Codigos() {
    static const std::vector<RegCodigo> c = {
        Cod("100101", 101),        Cod("ABC", 101),           Cod("005201", 201),
        Cod("005203", 203),        Cod("005204", 203, 0, EnPantalla | 4),
        Cod("125201", 303, 1140),  Cod("125401", 303, 1150),  Cod("122301", 303, 1230),
        Cod("145510", 303, 1540),  Cod("123201", 303, 1340),  Cod("145550", 303, 1550),
        Cod("111111", 311),
    };
    return c;
}

using Relleno = std::function<void(cldGElto&)>;

// The filler captures its arguments by value, so one Relleno can be applied any number of times.
Relleno Punto(const std::string& codigo, double x, double y) {
    return [=](cldGElto& e) {
        e.Tipo(101);
        e.Codigo(codigo);
        e.X0 = x, e.Y0 = y;
        e.Ancho(5);
    };
}

// The elin is set only when it is positive, so 0 leaves the line without a linear entity. The four
// points step 10 in x, 3 in y and 1 in height. With x=456000 they run from (456000,4470000,600) to
// (456030,4470009,603).
Relleno Linea(const std::string& codigo, std::int32_t elin, double x) {
    return [=](cldGElto& e) {
        e.Tipo(203);
        e.Codigo(codigo);
        if (elin > 0) {
            e.HayElin(true);
            e.Elin(elin);
        }
        for (int i = 0; i < 4; ++i) e.AñadePunto(x + i * 10, 4470000 + i * 3, 600 + i);
    };
}

// Only styles 1130 to 1150 get a block and a plan, and all of them except 1150 also get a parcel.
// Any other style, such as 1230, keeps just its type, code, position, sizes and the parcel number
// as its label.
Relleno Parcela(const std::string& codigo, std::int16_t estilo, std::int32_t manzana, std::int32_t parcela) {
    return [=](cldGElto& e) {
        e.Tipo(303);
        e.Codigo(codigo);
        e.Centroide(estilo);
        e.X0 = 456320, e.Y0 = 4470320;
        e.Alto(10), e.Ancho(8);
        e.Rotulo(std::to_string(parcela));
        if (estilo < 1130 || estilo > 1150) return;
        e.Manzana(manzana);
        if (estilo != 1150) e.Parcela(parcela);
        e.Plano("VK4712N");
    };
}

// A graphic file at `ruta` with the test codes and these elements.
std::string GuardaFuente(const std::string& ruta, const std::vector<Relleno>& elementos) {
    // The title is read inside the block, while the document still exists; the document is gone
    // before the copy's read-only mark is cleared.
    std::string firma;
    {
        DocumentoPrueba d(DocumentoPrueba::Nuevo{"fuente.slv"});
        for (const RegCodigo& c : Codigos()) d.Codigo(c);
        for (const Relleno& r : elementos) {
            cldGElto e;
            r(e);
            d.Alta(e);
        }
        // The document is saved to its own path and then copied over ruta, replacing any file
        // already there.
        d->GuardaSiModificado(false, false);
        fs::copy_file(d.ruta, ruta, fs::copy_options::overwrite_existing);
        firma = d->TextoTitulo();
    }
    // Leaves the copied source writable, whatever mark the copy carried over.
    sistema().FijaSoloLectura(ruta, false);
    return firma;
}

// plano defaults to empty; the list entry carries it next to the file path.
RegListaArchivos Entrada(const std::string& ruta, const std::string& plano = "") {
    RegListaArchivos r;
    r.FijaArchivo(ruta);
    r.FijaPlano(plano);
    return r;
}

// Every record gets the prefix "CL"; only the number, axis code and name vary.
RegElin Elin(std::int32_t numero, const std::string& codigo, const std::string& nombre) {
    RegElin r;
    r.Numero = numero;
    r.CodigoEje = codigo;
    r.Siglas = "CL";
    r.NombreVia = nombre;
    return r;
}

// Keeps each progress and message call as one string in call order, so a test can compare the
// whole sequence. A value equal to BarraLlenaFICC is stored as "llena" instead of its number, and
// bar limits are cut to int.
struct Oyente : OyenteCalculo {
    std::vector<std::string> llamadas;
    void BarInicio(const std::string& t, double a, double b) override {
        llamadas.push_back("inicio " + t + " " + std::to_string(static_cast<int>(a)) + " " +
                           std::to_string(static_cast<int>(b)));
    }
    void BarValor(double v) override {
        llamadas.push_back(v == BarraLlenaFICC ? "llena" : "valor " + std::to_string(static_cast<int>(v)));
    }
    void BarFinal() override { llamadas.push_back("final"); }
    void Mensaje(const std::string& t) override { llamadas.push_back("mensaje " + t); }
};

// A fixed code table: 100101 maps to "0012", 125201 to "1000000", 005203 to "5203", ABC to
// "1e999", and any other code to an empty string. The run reports an empty result as a code with
// no translation.
struct Tabla : ServicioTabla {
    std::string TransfCodInfo(const std::string& interno) override {
        if (interno == "100101") return "0012";
        if (interno == "125201") return "1000000";
        if (interno == "005203") return "5203";
        if (interno == "ABC") return "1e999";
        return "";
    }
    std::string TransfCodExt(const std::string&, std::int32_t) override { return ""; }
    std::string ArchivoTBF() const override { return "/tablas/t.tbf"; }
};

// Reads the whole report, splits it on CR LF and converts each line from the ANSI code page to
// UTF-8. Text after the last CR LF is not returned, but it makes the check below fail.
std::vector<std::string> Lineas(const std::string& ruta) {
    std::string b;
    EXPECT_TRUE(LeeArchivoTexto(ruta, b, Archivos::SinLimite)) << ruta;
    std::vector<std::string> v;
    std::size_t i = 0;
    for (std::size_t j; (j = b.find("\r\n", i)) != std::string::npos; i = j + 2) v.push_back(AnsiAUtf8(b.substr(i, j - i)));
    // i stops at the start of any unterminated tail, so it equals the size only when the file is
    // empty or ends in CR LF.
    EXPECT_EQ(i, b.size()) << "every line ends in CR LF";
    return v;
}

bool Contiene(const std::vector<std::string>& v, const std::string& l) {
    return std::find(v.begin(), v.end(), l) != v.end();
}

// The line that follows `l` in the report.
std::string Tras(const std::vector<std::string>& v, const std::string& l) {
    auto i = std::find(v.begin(), v.end(), l);
    // Returns an empty string both when l is absent and when l is the last line, so a blank
    // following line looks the same as these cases.
    return i == v.end() || i + 1 == v.end() ? "" : *(i + 1);
}

// Runs the independent checker on the set named by its base path, with its output discarded. The
// result is std::system's raw status, so 0 means the script exited with 0.
int Comprueba(const std::string& base) {
    const std::string guion = std::string(QUIMBREL_DATOS_PRUEBA) + "/../tools/ficc.py";
    return std::system(("/usr/bin/python3 '" + guion + "' check '" + base + "' > /dev/null").c_str());
}

// Members are built in declaration order, so the test system, folder and message script exist
// before the export. x is declared last, so it is destroyed first.
struct Corrida {
    SistemaDePrueba sis;
    CarpetaPrueba dir;
    GuionAvisos avisos;
    Oyente local, principal;
    std::string firma;
    std::unique_ptr<ExportacionFICC> x;

    // The set is written with LF separators to fmt/salida inside the temporary folder, which must
    // exist before the run. The header comes from ValoresCabeceraFICC over fixed fields, so it
    // follows the format's own parsing.
    Corrida(FormatoFICC f, AmbitoFICC a) : x(std::make_unique<ExportacionFICC>(f, a)) {
        fs::create_directories(dir / "fmt");
        x->Opciones.RutaSalida = dir / "fmt/salida";
        x->Opciones.Separador = SeparadorFICC::LF;
        x->Opciones.Cabecera = ValoresCabeceraFICC({"41", "410", "12", "Sevilla", "Topo", "1000", "25830", "7", "11", "2024"},
                                                   f).Cabecera;
        x->Local = &local;
        x->Principal = &principal;
        x->ArchivoInforme = dir / "informe.txt";
        x->Titulo = "Quimbrel - Exportar";
    }
    // Each call adds one list entry, and valCopyRight is overwritten with the title of the last
    // source saved.
    void Fuente(const std::string& nombre, const std::vector<Relleno>& e, const std::string& plano = "VK4712N") {
        firma = GuardaFuente(dir / nombre, e);
        x->Lista.push_back(Entrada(dir / nombre, plano));
        x->valCopyRight = firma;
    }
};

// Three list entries: one real file, one path that does not exist and one folder named like a
// graphic file. The last two are reported as files that could not be opened.
TEST(ExportacionFICC, CorridaUrbanaClasica) {
    Corrida c(FormatoFICC::Clasico, AmbitoFICC::Urbana);
    c.Fuente("a.slv", {Punto("100101", 456789, 4471234), Linea("005203", 77, 456000), Linea("005203", 55, 456100),
                       Linea("005203", 99, 456200), Parcela("125201", 1140, 12345, 7), Parcela("122301", 1230, 1, 1),
                       Punto("ABC", 456000, 4470000)});
    c.x->Lista.push_back(Entrada(c.dir / "falta.slv", "VK4712M"));
    std::filesystem::create_directories(c.dir / "carpeta.slv");
    c.x->Lista.push_back(Entrada(c.dir / "carpeta.slv", "VK4712P"));
    c.x->Elin = {Elin(88, "005203", "no usada"), Elin(77, "005203", "calle mayor"), Elin(55, "005201", "ronda"),
                 Elin(77, "005203", "repetida")};
    c.x->ArchivoELN = "/calles/c.eln";
    ASSERT_TRUE(c.x->Ejecutar());
    // Of the entities used, only 77 is sent: 55's code 005201 is of type 201, so it is rejected as
    // not a linear entity.
    EXPECT_EQ(c.x->EntidadesEnviadas(), 1);
    // Usage is flagged per list slot: the first 77 is marked, but its duplicate in slot 3 is not.
    EXPECT_EQ(c.x->ElinUsada(), (std::vector<std::uint8_t>{0, 1, 1, 0}));

    const std::vector<std::string> l = Lineas(c.dir / "informe.txt");
    const std::string base = c.dir / "fmt/salida";
    ASSERT_GE(l.size(), 12u);
    EXPECT_EQ(l[0], "EXPORTACION DE PARCELARIO DE URBANA FICC-DGC-CLASICO");
    EXPECT_EQ(l[1], "");
    EXPECT_EQ(l[2], "Archivo de salida: " + base + "U.*   (Unix: Lf)");
    EXPECT_EQ(l[4], "No hay Tabla de Transf. Códigos.");
    EXPECT_EQ(l[6], "Archivo de Entidades Lineales: /calles/c.eln");
    EXPECT_EQ(l[7], "Número de entidades lineales en archivo: 4");
    // There are three units, one for each list entry, whether or not the file opened.
    EXPECT_EQ(l[10], "Número de unidades de captura: 3");
    EXPECT_EQ(l.back(), "Final.");
    EXPECT_EQ(l[l.size() - 2], std::string(55, '>'));
    EXPECT_TRUE(Contiene(l, "** Archivo gráfico: " + c.dir / "a.slv"));
    EXPECT_TRUE(Contiene(l, "** Plano: VK4712N         "));
    EXPECT_TRUE(Contiene(l, "ERR: El código 122301 no es de urbana FICC-DGC-Clásico"));
    EXPECT_EQ(Tras(l, "ERR: El código 122301 no es de urbana FICC-DGC-Clásico"),
              "   Cd: 122301  Tp: " + defGraf::NombreTipoCodigo(303) + "  X: 456320.000  Y: 4470320.000");
    EXPECT_TRUE(Contiene(l, "ERR: El código ABC se transforma a un código FICC no válido: ABC"));
    EXPECT_TRUE(Contiene(l, "ERR: Entidad lineal 99 no encontrada en archivo de ent. lin."));
    // Seven elements less the two rejected ones leaves 5. The rejected ones are 122301 (style
    // 1230, not urban) and ABC (no valid FICC code).
    EXPECT_TRUE(Contiene(l, "** Elementos gráficos transformados: 5"));
    EXPECT_TRUE(Contiene(l, "ERR: No se pudo abrir " + c.dir / "falta.slv"));
    EXPECT_TRUE(Contiene(l, "ERR: No se pudo abrir " + c.dir / "carpeta.slv"));
    // A file that cannot be opened gets no element line after its error.
    EXPECT_EQ(Tras(l, "ERR: No se pudo abrir " + c.dir / "falta.slv"), "");
    EXPECT_TRUE(Contiene(l, "** Archivo gráfico de referencia para la comprobación de los códigos asociados a "
                            "entidades lineales: " + c.dir / "a.slv"));
    EXPECT_TRUE(Contiene(l, "ERR: Entidad Lineal 55: El código asociado 005201 no es de entidad lineal."));
    EXPECT_FALSE(Contiene(l, "ERR: Entidad Lineal 77: El código asociado 005203 no es de entidad lineal."));
    EXPECT_TRUE(Contiene(l, "** Entidades lineales enviadas al archivo de atributos: 1"));
    EXPECT_EQ(Comprueba(base), 0);
    EXPECT_TRUE(fs::exists(base + "U.p") && fs::exists(base + "U.a"));

    // The main window's bar over the three files; the window's own bar over
    // the one file that opened, and its box.
    EXPECT_EQ(c.principal.llamadas,
              (std::vector<std::string>{"inicio Exportando Parcelario de Urbana FICC-DGC-Clásico 0 3", "valor 0",
                                        "valor 1", "valor 2", "valor 3", "final"}));
    // The window's own bar has an empty title and spans the 7 elements of a.slv.
    EXPECT_TRUE(Contiene(c.local.llamadas, "inicio  0 7"));
    EXPECT_TRUE(Contiene(c.local.llamadas, "llena"));
    // Messages to the window keep their CR LF ends, unlike the report lines read by Lineas.
    EXPECT_TRUE(Contiene(c.local.llamadas, "mensaje Archivo de salida: " + base + "U.*   (Unix: Lf)\r\n"));
    EXPECT_TRUE(Contiene(c.local.llamadas, "mensaje " + c.dir / "falta.slv"));
    EXPECT_TRUE(std::any_of(c.local.llamadas.begin(), c.local.llamadas.end(), [](const std::string& s) {
        return s.find("\r\n\r\nFormateando...\r\n\r\n") != std::string::npos;
    }));
}

TEST(ExportacionFICC, TablaDeCodigosYUnSoloArchivo) {
    // A code through the table to "0012" is FICC code 12; one to 1000000 is
    // refused; a code the table lacks is reported once. One file raises no
    // event of the main window.
    Corrida c(FormatoFICC::Clasico, AmbitoFICC::Urbana);
    Tabla t;
    c.x->Tabla = &t;
    // Of the four codes, only 100101, through "0012", is accepted.
    c.Fuente("a.slv", {Punto("100101", 456789, 4471234), Parcela("125201", 1140, 1, 2), Parcela("125401", 1150, 1, 0),
                       Punto("ABC", 1, 2)});
    ASSERT_TRUE(c.x->Ejecutar());
    const std::vector<std::string> l = Lineas(c.dir / "informe.txt");
    EXPECT_EQ(l[4], "Tabla de Transf. Códigos: /tablas/t.tbf");
    EXPECT_TRUE(Contiene(l, "ERR: El código 125201 se transforma a un código FICC no válido: 1000000"));
    EXPECT_TRUE(Contiene(l, "ERR: No se encontró transformada para el código 125401"));
    EXPECT_TRUE(Contiene(l, "ERR: El código ABC se transforma a un código FICC no válido: 1e999"));
    EXPECT_TRUE(Contiene(l, "** Elementos gráficos transformados: 1"));
    EXPECT_TRUE(c.principal.llamadas.empty());
    EXPECT_EQ(Comprueba(c.dir / "fmt/salida"), 0);
}

TEST(ExportacionFICC, RusticaClasicaYMUC) {
    // The rural runs: the unit line of each variant, the code rule (1550 is
    // only MUC), the sector of the MUC unit, the MUC option line.
    struct Caso {
        FormatoFICC f;
        const char* titulo;
        const char* unidad;
        const char* rechazo;
    };
    const std::vector<Caso> casos = {
        {FormatoFICC::Clasico, "EXPORTACION DE PARCELARIO DE RUSTICA FICC-DGC-CLASICO",
         "** Polígono: 12  Zona Con.: 2  Ent.Menor: 3", "ERR: El código 125201 no es de rústica FICC-DGC-Clásico"},
        {FormatoFICC::MUC, "EXPORTACION DE PARCELARIO DE RUSTICA FICC-DGC-MUC", "** Polígono: 12  Sector: C",
         "ERR: El código 125201 no es de rústica (FICC)"},
    };
    for (const Caso& k : casos) {
        Corrida c(k.f, AmbitoFICC::Rustica);
        // The option is set for both variants, but only the MUC run prints its line.
        c.x->Opciones.OcultarElinNula = true;
        // An elin of 0 gives the null linear entity that the option hides.
        c.Fuente("r.slv", {Punto("100101", 356789, 4371234), Parcela("125201", 1140, 1, 1), Linea("005203", 0, 356000)});
        // Polygon, zone and entity are set on the list entry, not on the elements. The classic
        // unit line shows all three, while the MUC line shows the polygon and a sector.
        c.x->Lista[0].Poligono = 12;
        c.x->Lista[0].ZonaConcentracion = 2;
        c.x->Lista[0].EntidadMenor = 3;
        ASSERT_TRUE(c.x->Ejecutar());
        const std::vector<std::string> l = Lineas(c.dir / "informe.txt");
        EXPECT_EQ(l[0], k.titulo);
        EXPECT_TRUE(Contiene(l, k.unidad));
        EXPECT_TRUE(Contiene(l, k.rechazo));
        EXPECT_EQ(Contiene(l, "Se ocultan los errores de entidad lineal nula."), k.f == FormatoFICC::MUC);
        EXPECT_EQ(l.back(), "Final.");
        EXPECT_EQ(Comprueba(c.dir / "fmt/salida"), 0) << k.titulo;
        EXPECT_EQ(c.principal.llamadas.empty(), k.f == FormatoFICC::Clasico)
            << "the MUC run tells the main window its status once";
    }
}

TEST(ExportacionFICC, MUCUrbanaCuentaLosTramosYAvisa) {
    // Two 4-point lines are two tramos in the T header; the MUC run's status
    // goes to the main window once, with no bar for one file.
    Corrida c(FormatoFICC::MUC, AmbitoFICC::Urbana);
    c.Fuente("u.slv", {Linea("005203", 0, 456000), Linea("005203", 0, 457000), Punto("100101", 1, 2),
                       Parcela("122301", 1230, 1, 1)},
             "  28900VK4712N  ");
    ASSERT_TRUE(c.x->Ejecutar());
    const std::vector<std::string> l = Lineas(c.dir / "informe.txt");
    EXPECT_EQ(l[0], "EXPORTACION DE PARCELARIO DE URBANA FICC-DGC-MUC");
    // The plan is printed as given, with its leading and trailing spaces.
    EXPECT_TRUE(Contiene(l, "** Plano:   28900VK4712N  "));
    EXPECT_TRUE(Contiene(l, "ERR: El código 122301 no es de urbana (FICC)"));
    EXPECT_EQ(c.principal.llamadas, (std::vector<std::string>{"mensaje Exportar Parcelario de Urbana FICC-DGC-MUC"}));
    std::string t;
    ASSERT_TRUE(LeeArchivoTexto(c.dir / "fmt/salidaU.t", t, Archivos::SinLimite));
    EXPECT_EQ(t.substr(74, 6), "000002") << t.substr(0, 81);
    EXPECT_EQ(Comprueba(c.dir / "fmt/salida"), 0);
}

// Neither entry opens, yet the run succeeds and writes a set the checker accepts. With no file
// opened, no reference graphic file line appears.
TEST(ExportacionFICC, NingunArchivoSeAbre) {
    Corrida c(FormatoFICC::Clasico, AmbitoFICC::Urbana);
    c.x->Lista = {Entrada(c.dir / "no1.slv"), Entrada(c.dir / "no2.slv")};
    ASSERT_TRUE(c.x->Ejecutar());
    const std::vector<std::string> l = Lineas(c.dir / "informe.txt");
    EXPECT_TRUE(Contiene(l, "** Entidades lineales enviadas al archivo de atributos: 0"));
    EXPECT_FALSE(std::any_of(l.begin(), l.end(), [](const std::string& s) { return s.find("referencia") != std::string::npos; }));
    EXPECT_EQ(Comprueba(c.dir / "fmt/salida"), 0);
}

TEST(ExportacionFICC, UnFalloDeEscrituraParaLaCorrida) {
    // A folder where the T file should be, a report through a regular file:
    // the run stops with its "ERR: " line and the error box, without
    // "Final.", and the old set stays as it was.
    struct Caso {
        const char* que;
        bool informe;
    };
    // Each case builds its own Corrida, so the two failures share no folder or listeners.
    for (const Caso k : {Caso{"conjunto", false}, Caso{"informe", true}}) {
        SCOPED_TRACE(k.que);
        Corrida c(FormatoFICC::Clasico, AmbitoFICC::Urbana);
        c.Fuente("a.slv", {Punto("100101", 1, 2)});
        const std::string base = c.dir / "fmt/salida";
        // A previous U.p holding "viejo" must come through the failed run untouched.
        ASSERT_TRUE(EscribeArchivoSeguro(base + "U.p", "viejo"));
        if (k.informe) {
            ASSERT_TRUE(EscribeArchivoSeguro(c.dir / "fichero", "x"));
            // The report path runs through a regular file, so it cannot be created.
            c.x->ArchivoInforme = c.dir / "fichero/informe.txt";
            // The message script is told which error box text the run must show.
            c.avisos->EsperaMensaje("No se pudo escribir el archivo de informe");
        } else {
            // A directory in place of U.t makes writing the set fail.
            fs::create_directories(base + "U.t");
            c.avisos->EsperaMensaje("Error");
        }
        EXPECT_FALSE(c.x->Ejecutar());
        std::string p;
        ASSERT_TRUE(LeeArchivoTexto(base + "U.p", p, Archivos::SinLimite));
        EXPECT_EQ(p, "viejo");
        // No U.s is left behind either.
        EXPECT_FALSE(fs::exists(base + "U.s"));
        EXPECT_TRUE(std::any_of(c.local.llamadas.begin(), c.local.llamadas.end(),
                                [](const std::string& s) { return s.rfind("mensaje ERR: ", 0) == 0; }));
        if (!k.informe) {
            const std::vector<std::string> l = Lineas(c.dir / "informe.txt");
            EXPECT_FALSE(Contiene(l, "Final."));
            EXPECT_EQ(l.back().rfind("ERR: ", 0), 0u) << l.back();
        } else {
            // When the report fails, the run clears ArchivoInforme, so there is no report to read.
            EXPECT_TRUE(c.x->ArchivoInforme.empty());
        }
    }
}

// Elements in the form the format keeps them, in the unit of `plano`.
std::vector<Relleno> Unidad(const std::string& plano, double dx) {
    // en wraps a filler so that, after it runs, the element's SuperCodigo is the plan, putting
    // each file's elements in that unit.
    const auto en = [plano](Relleno r) {
        return [plano, r](cldGElto& e) {
            r(e);
            e.SuperCodigo = plano;
        };
    };
    // Three elements, each moved dx in x: a point with height and a text attribute, a 201 line of
    // five points, and a 1140 centroid with label "07", street, house number and duplicate.
    return {
        en([dx](cldGElto& e) {
            Punto("100101", 456789.12 + dx, 4471234.5)(e);
            e.Z0 = 612.4;
            e.Ancho(12);
            e.AtrTextual = "POZO";
        }),
        en([dx](cldGElto& e) {
            e.Tipo(201);
            e.Codigo("005201");
            for (int i = 0; i < 5; ++i) e.AñadePunto(456700 + dx + i * 1.25, 4471200 - i * 0.5, 0);
        }),
        en([dx](cldGElto& e) {
            Parcela("125201", 1140, 12345, 7)(e);
            e.X0 += dx;
            e.Rotulo("07");
            e.Via(321);
            e.Policia(45);
            e.Duplicado("B");
        }),
    };
}

TEST(ExportacionFICC, LeidoPorLaImportacionEsElMismoDocumento) {
    // Two files, two units: the set the run writes, read back by the import's
    // reader, holds the elements of both files.
    Corrida c(FormatoFICC::Clasico, AmbitoFICC::Urbana);
    DocumentoPrueba origen{DocumentoPrueba::EnMemoria{}}, destino{DocumentoPrueba::EnMemoria{}};
    // Both documents get the same codes. Only origen gets elements; destino is filled by the
    // reader.
    for (const RegCodigo& k : Codigos()) origen.Codigo(k), destino.Codigo(k);
    // The same fillers go to the source files and to origen, so origen holds exactly what the run
    // is given.
    for (const auto& [nombre, plano, dx] : {std::tuple{"a.slv", "VK4712N", 0.0}, std::tuple{"b.slv", "VK4712M", 100.0}}) {
        const std::vector<Relleno> e = Unidad(plano, dx);
        c.Fuente(nombre, e, plano);
        for (const Relleno& r : e) {
            cldGElto x;
            r(x);
            origen.Alta(x);
        }
    }
    c.x->Elin = {Elin(321, "005203", "calle mayor")};
    ASSERT_TRUE(c.x->Ejecutar());
    EXPECT_EQ(Comprueba(c.dir / "fmt/salida"), 0);
    // The reader's log lines are collected but not checked here.
    struct : InformeFICC {
        std::vector<std::string> lineas;
        void EscribirInforme(const std::string& l) override { lineas.push_back(l); }
    } log;
    // The reader gets the T file's name and the classic urban variant.
    LeeConjuntoFICC(VarianteFICC::ClasicoUrbana, c.dir / "fmt/salidaU.t", *destino, log);
    EXPECT_EQ(ComparaDocumentos(*origen, *destino), "");
}

TEST(ExportacionFICC, CodigoValidoYLimpieza) {
    // The admission of each kind of run over one document's codes.
    struct Caso {
        FormatoFICC f;
        AmbitoFICC a;
        std::vector<bool> admite;  // 100101 125201 122301 145550 145510 111111 NOESTA
    };
    const std::vector<std::string> codigos = {"100101", "125201", "122301", "145550", "145510", "111111", "NOESTA"};
    // What each run admits: 100101 and 145510 always; 125201 only in urban runs; 122301 only in
    // rural runs; 145550 in every run but the classic rural one. 111111 (type 311) and a code the
    // document lacks are never admitted.
    const std::vector<Caso> casos = {
        {FormatoFICC::Clasico, AmbitoFICC::Urbana, {true, true, false, true, true, false, false}},
        {FormatoFICC::Clasico, AmbitoFICC::Rustica, {true, false, true, false, true, false, false}},
        {FormatoFICC::MUC, AmbitoFICC::Urbana, {true, true, false, true, true, false, false}},
        {FormatoFICC::MUC, AmbitoFICC::Rustica, {true, false, true, true, true, false, false}},
    };
    for (const Caso& k : casos) {
        Corrida c(k.f, k.a);
        c.Fuente("a.slv", {});
        // Admission is asked of the document just opened, so AbrirArchivoGrafico has to succeed
        // first.
        ASSERT_TRUE(c.x->AbrirArchivoGrafico(c.x->Lista[0].NombreArchivo()));
        for (std::size_t i = 0; i < codigos.size(); ++i)
            EXPECT_EQ(c.x->CodigoValidoFICC(codigos[i]), k.admite[i]) << codigos[i] << " " << static_cast<int>(k.f)
                                                                       << static_cast<int>(k.a);
    }
    Corrida u(FormatoFICC::Clasico, AmbitoFICC::Urbana);
    u.Fuente("a.slv", {});
    // A missing path and a folder both fail to open.
    EXPECT_FALSE(u.x->AbrirArchivoGrafico(u.dir / "nada.slv"));
    std::filesystem::create_directories(u.dir / "dir.slv");
    EXPECT_FALSE(u.x->AbrirArchivoGrafico(u.dir / "dir.slv"));
    EXPECT_FALSE(prueba_documento::EnUso(u.x->Lista[0].NombreArchivo())) << "the source is never locked";
    // The three cases fix the output: "  una\tcalle \t" gives "unacalle ", blanks alone give an
    // empty string, and the Ñ and ú of " Ñandú " are kept.
    EXPECT_EQ(LimpiarTexto("  una\tcalle \t"), "unacalle ");
    EXPECT_EQ(LimpiarTexto("   "), "");
    EXPECT_EQ(LimpiarTexto(" Ñandú "), "Ñandú");
}

}  // namespace
