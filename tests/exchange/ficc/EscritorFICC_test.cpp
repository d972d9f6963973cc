// The FICC set writer: the four variants' files, headers and capture units,
// every record by its columns, the texts that move to the A file, and the
// faults it must never turn into a shifted or half record. Every set written
// on disk is also checked by the independent checker tests/tools/ficc.py.
#include "exchange/ficc/EscritorFICC.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "core/base/ErrorSistema.h"
#include "platform/Archivos.h"
#include "tests/support/ArchivosMemoria.h"
#include "tests/support/Pruebas.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

struct InformeLista : InformeFICC {
    std::vector<std::string> lineas;
    void EscribirInforme(const std::string& linea) override { lineas.push_back(linea); }
};

// Program codes and what they translate to; the last one asked is current.
struct CodigosDoble : CodigosFICC {
    struct Codigo {
        std::string ficc;
        std::int16_t tipo;
        bool elin;
    };
    std::map<std::string, Codigo> tabla;
    std::string actual;
    std::string TransfCodigo(const std::string& codigo) override {
        actual = codigo;
        const auto it = tabla.find(codigo);
        return it == tabla.end() ? "" : it->second.ficc;
    }
    std::int16_t TipoCodigo() override { return tabla.count(actual) ? tabla[actual].tipo : 0; }
    bool EsLinea3DPlana() override { return tabla.count(actual) && tabla[actual].elin; }
};

struct EntidadesDoble : EntidadesFICC {
    std::vector<std::int32_t> marcadas;
    void MarcarEntidadLineal(std::int32_t n) override { marcadas.push_back(n); }
};

// CSU data: every look-up finds the same sheet and street.
struct CSUDoble : ReferenciasCSU {
    std::vector<std::string> llamadas;
    void BuscarPlanoCSU(cldGElto& e) override {
        llamadas.push_back("Plano");
        e.Plano("CSU0001");
    }
    void BuscarViaCSU(cldGElto& e) override {
        llamadas.push_back("Via");
        e.Via(321);
        e.Policia(45);
        e.Duplicado("B");
    }
    void BuscarRefCatCSU(cldGElto& e) override {
        llamadas.push_back("RefCat");
        e.Via(777);
    }
};

std::string LeeArchivo(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Runs the independent checker on a set; its output on failure.
void CompruebaConPython(const std::string& base) {
    const std::string guion = std::string(QUIMBREL_DATOS_PRUEBA) + "/../tools/ficc.py";
    const std::string salida = base + ".comprobacion";
    const int rc = std::system(("/usr/bin/python3 '" + guion + "' check '" + base + "' > '" + salida + "' 2>&1").c_str());
    EXPECT_EQ(rc, 0) << "ficc.py check " << base << ":\n" << LeeArchivo(salida);
}

constexpr double Pi = 3.14159265358979323846;

// One set in a test folder, with the run's doubles.
class Conjunto {
public:
    explicit Conjunto(FormatoFICC formato = FormatoFICC::Clasico, AmbitoFICC ambito = AmbitoFICC::Urbana,
                      SeparadorFICC sep = SeparadorFICC::CRLF) {
        op.Formato = formato;
        op.Ambito = ambito;
        op.Separador = sep;
        op.RutaSalida = dir / "salida";
        op.Cabecera = {28, 8, 79, "Villanueva", "Topo", 1000, 30, "25830", 7, 11, 2024};
        sv = {&codigos, &entidades, &csu, &informe};
    }
    EscritorFICC& Abre() {
        w = std::make_unique<EscritorFICC>(op, sv);
        w->AbrirArchivosFICC();
        return *w;
    }
    // Closes the set and has the independent checker read it.
    void Cierra() {
        w->CerrarArchivosFICC();
        CompruebaConPython(op.RutaSalida);
    }
    std::string Bytes(EscritorFICC::Archivo f) const { return LeeArchivo(EscritorFICC::NombreArchivo(op, f)); }
    // The records of a file, 80 columns each.
    std::vector<std::string> Registros(EscritorFICC::Archivo f) const {
        const std::string b = Bytes(f);
        const std::size_t n = static_cast<std::size_t>(w->LongRegistro());
        std::vector<std::string> r;
        for (std::size_t i = 0; i + n <= b.size(); i += n) r.push_back(b.substr(i, 80));
        return r;
    }
    std::string Reg(EscritorFICC::Archivo f, std::size_t k) const {
        const auto r = Registros(f);
        return k >= 1 && k <= r.size() ? r[k - 1] : std::string("<no hay registro ") + std::to_string(k) + ">";
    }
    // Columns a-b (1-based) of record k.
    std::string Col(EscritorFICC::Archivo f, std::size_t k, std::size_t a, std::size_t b) const {
        return Reg(f, k).substr(a - 1, b - a + 1);
    }
    bool Exporta(std::int32_t codigo, std::string* mensaje = nullptr) {
        std::string m;
        w->CodigoFICC = codigo;
        const bool ok = w->ExportarElemento(m);
        if (mensaje) *mensaje = m;
        return ok;
    }
    cldGElto& E() { return w->Elemento(); }

    CarpetaPrueba dir;
    OpcionesFICC op;
    ServiciosFICC sv;
    InformeLista informe;
    CodigosDoble codigos;
    EntidadesDoble entidades;
    CSUDoble csu;
    std::unique_ptr<EscritorFICC> w;
};

void Simbolo(cldGElto& e, double x, double y, double z, const std::string& texto = "", float angulo = 0) {
    e.Borra();
    e.Codigo("SIMB");
    e.Tipo(101);
    e.X0 = x;
    e.Y0 = y;
    e.Z0 = z;
    e.AtrTextual = texto;
    e.Angulo = angulo;
}

void Linea(cldGElto& e, std::int16_t tipo, std::int32_t n, const std::string& texto = "") {
    e.Borra();
    e.Codigo("LIN");
    e.Tipo(tipo);
    e.AtrTextual = texto;
    for (std::int32_t i = 0; i < n; ++i) e.AñadePunto(1000 + i, 2000 + i, 10 + i);
}

void Centroide(cldGElto& e, std::int16_t kind, const std::string& rotulo) {
    e.Borra();
    e.Codigo("CEN");
    e.Tipo(303);
    e.Centroide(kind);
    if (!rotulo.empty()) e.Rotulo(rotulo);
    e.X0 = 100;
    e.Y0 = 200;
}

using F = EscritorFICC;

// Installs a file system for the test's lifetime.
struct ArchivosInstalados {
    explicit ArchivosInstalados(Archivos& a) { InstalaArchivos(&a); }
    ~ArchivosInstalados() { InstalaArchivos(nullptr); }
};

}  // namespace

// The one-file two-symbol set is the committed fixture, byte for byte (its
// bytes were built by ficc.py from the layout tables and checked by hand).
TEST(EscritorFICC, DosSimbolosComoElFixture) {
    Conjunto c;
    c.op.RutaSalida = c.dir / "dos_simbolos";
    c.op.Cabecera = {0, 28, 79, "Villanueva de la Cañada", "Topo SL", 500, 30, "", 7, 11, 2024};
    EscritorFICC& w = c.Abre();
    w.EscribirUnidadCaptura("47383C7         ");
    Simbolo(c.E(), 456789.123, 4471234.5, 612.4, "pozo", static_cast<float>(0));
    c.E().Ancho(3);
    ASSERT_TRUE(c.Exporta(100101));
    Simbolo(c.E(), 456800.0, 4471240.0, -3.5, "", static_cast<float>(Pi / 2));
    ASSERT_TRUE(c.Exporta(100102));
    c.Cierra();
    for (const F::Archivo f : {F::P, F::T, F::S, F::A, F::X}) {
        const std::string nombre = EscritorFICC::NombreArchivo(c.op, f);
        const std::string fixture = DatosPrueba("ficc/" + nombre.substr(nombre.rfind('/') + 1));
        EXPECT_EQ(c.Bytes(f), LeeArchivo(fixture)) << nombre;
    }
    EXPECT_TRUE(c.informe.lineas.empty());
}

// Names, record lengths and separators of each option; a file is exactly
// its records long.
TEST(EscritorFICC, NombresYSeparadores) {
    struct Caso {
        FormatoFICC formato;
        AmbitoFICC ambito;
        bool largas;
        SeparadorFICC sep;
        const char* nombreT;
        std::size_t largo;
        const char* fin;
    };
    const Caso casos[] = {
        {FormatoFICC::Clasico, AmbitoFICC::Urbana, false, SeparadorFICC::Ninguno, "salidaU.t", 80, ""},
        {FormatoFICC::Clasico, AmbitoFICC::Rustica, true, SeparadorFICC::LF, "salidaR.qtr", 81, "\n"},
        {FormatoFICC::MUC, AmbitoFICC::Urbana, true, SeparadorFICC::CRLF, "salidaU.htr", 82, "\r\n"},
        {FormatoFICC::MUC, AmbitoFICC::Rustica, false, SeparadorFICC::CRLF, "salidaR.t", 82, "\r\n"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombreT);
        Conjunto c(k.formato, k.ambito, k.sep);
        c.op.ExtensionesLargas = k.largas;
        EXPECT_EQ(EscritorFICC::NombreArchivo(c.op, F::T), c.dir / k.nombreT);
        EscritorFICC& w = c.Abre();
        if (k.ambito == AmbitoFICC::Urbana)
            w.EscribirUnidadCaptura("UNO");
        else if (k.formato == FormatoFICC::Clasico)
            w.EscribirUnidadCaptura(3, 2, 1);
        else
            w.EscribirUnidadCaptura(3, 2);
        Linea(c.E(), 201, 4);
        ASSERT_TRUE(c.Exporta(5));
        c.Cierra();
        const std::string t = c.Bytes(F::T);
        ASSERT_EQ(t.size(), 5 * k.largo);  // header, unit, tramo, two coordinate records
        for (std::size_t i = 0; i < t.size(); i += k.largo) EXPECT_EQ(t.substr(i + 80, k.largo - 80), k.fin);
        if (k.largo == 80) {
            EXPECT_EQ(t.find_first_of("\r\n"), std::string::npos);
        }
    }
}

// The header of each variant, column by column: scale tags, ranges, dates,
// the zone or EPSG code, the angle marker, the counts.
TEST(EscritorFICC, Cabeceras) {
    struct Caso {
        FormatoFICC formato;
        AmbitoFICC ambito;
        std::int32_t escala, año;
        bool angulo;
        const char* cuerpo;  // columns 1-74 of P's header
    };
    const Caso casos[] = {
        {FormatoFICC::Clasico, AmbitoFICC::Urbana, 500, 2024, false,
         "PUP5 008079    0101 VILLANUEVA                 TOPO    071124 30 HO 00500 "},
        {FormatoFICC::Clasico, AmbitoFICC::Urbana, 5000, 99, false,
         "PU   008079    0101 VILLANUEVA                 TOPO    071103 30 HO 05000 "},
        {FormatoFICC::Clasico, AmbitoFICC::Rustica, 500, 2024, true,
         "PRO5 008079    0101 ANGULOC                    ANGULOC 071124 30 OR 00500 "},
        {FormatoFICC::Clasico, AmbitoFICC::Rustica, 2000, 2024, false,
         "PRO2 008079    0101 VILLANUEVA                 TOPO    071124 30 OR 02000 "},
        {FormatoFICC::MUC, AmbitoFICC::Urbana, 1000, 2024, false,
         "PCP1 288079  071124 VILLANUEVA                 TOPO    071124 25830 01000 "},
        {FormatoFICC::MUC, AmbitoFICC::Urbana, 1500, 12, true,
         "PC   288079  071107 ANGULOC                    ANGULOC 071107 25830 01500 "},
        {FormatoFICC::MUC, AmbitoFICC::Rustica, 500, 2024, false,
         "PCO5 288079  071124 VILLANUEVA                 TOPO    071124 25830 00500 "},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.cuerpo);
        Conjunto c(k.formato, k.ambito);
        c.op.Cabecera.Escala = k.escala;
        c.op.Cabecera.Año = k.año;
        c.op.Angulo = k.angulo;
        c.Abre();
        c.Cierra();
        EXPECT_EQ(c.Reg(F::P, 1), std::string(k.cuerpo) + "000000");
        for (const F::Archivo f : {F::T, F::S, F::A, F::X}) EXPECT_EQ(c.Reg(f, 1).substr(1), c.Reg(F::P, 1).substr(1));
        // Closing right after opening: record 2 of P, T, S and X stays blank.
        EXPECT_EQ(c.Reg(F::X, 2), std::string(80, ' '));
        EXPECT_EQ(c.Registros(F::A).size(), 1u);
    }
    // Values outside their ranges; texts cut and upper-cased in ANSI, "Ñ" one column.
    Conjunto c;
    c.op.Cabecera = {0, 1000, -3, "  castañar de la sierra alta y baja  ", "topógrafos", 123456, 100, "", 40, 13, 2024};
    c.Abre();
    c.Cierra();
    EXPECT_EQ(c.Reg(F::P, 1).substr(0, 74),
              "PU   000000    0101 CASTA\xD1" "AR DE LA SIERRA ALTA TOP\xD3GRA 010124 00 HO 00000 ");
}

// Capture units: reserved when they open, filled with their count when the
// next opens or the set closes; each variant's key.
TEST(EscritorFICC, UnidadesDeCaptura) {
    {
        Conjunto c;
        EscritorFICC& w = c.Abre();
        w.EscribirUnidadCaptura("47383C7XYZ123456");  // cut to 11
        Simbolo(c.E(), 1, 1, 1);
        ASSERT_TRUE(c.Exporta(7));
        w.EscribirUnidadCaptura("47383C7XYZ123456");  // same key: a unit of its own
        w.EscribirUnidadCaptura("                ");  // blanks are a key
        Simbolo(c.E(), 2, 2, 2);
        ASSERT_TRUE(c.Exporta(7));
        ASSERT_TRUE(c.Exporta(7));
        c.Cierra();
        const std::string pre = "/47383C7XYZ10000" + std::string(58, ' ');
        EXPECT_EQ(c.Reg(F::P, 2), pre + "000001");
        EXPECT_EQ(c.Col(F::P, 3, 7, 12), "000001");
        EXPECT_EQ(c.Reg(F::P, 4), pre + "000000");
        EXPECT_EQ(c.Reg(F::P, 5), "/" + std::string(11, ' ') + "0000" + std::string(58, ' ') + "000002");
        EXPECT_EQ(c.Col(F::P, 7, 7, 12), "000003");
        EXPECT_EQ(c.Col(F::P, 1, 75, 80), "000003");
        EXPECT_EQ(c.Reg(F::T, 4).substr(74), "000000");
        EXPECT_EQ(c.Registros(F::T).size(), 4u);
    }
    {
        // Classic rural: minor entity, zone, polygon; a negative polygon
        // closes the unit and what follows belongs to none.
        Conjunto c(FormatoFICC::Clasico, AmbitoFICC::Rustica);
        EscritorFICC& w = c.Abre();
        w.EscribirUnidadCaptura(12, 3, 45);
        Simbolo(c.E(), 1, 1, 1);
        ASSERT_TRUE(c.Exporta(7));
        w.EscribirUnidadCaptura(-1, 0, 0);
        ASSERT_TRUE(c.Exporta(7));
        c.Cierra();
        EXPECT_EQ(c.Reg(F::P, 2).substr(0, 16), "/04503012   0000");
        EXPECT_EQ(c.Col(F::P, 2, 75, 80), "000001");
        EXPECT_EQ(c.Col(F::P, 4, 7, 12), "000002");
        EXPECT_EQ(c.Col(F::P, 1, 75, 80), "000002");
    }
    {
        // MUC rural: delegation, municipality, sector letter, polygon.
        Conjunto c(FormatoFICC::MUC, AmbitoFICC::Rustica);
        EscritorFICC& w = c.Abre();
        w.EscribirUnidadCaptura(7, 2);
        w.EscribirUnidadCaptura(8, 31);
        c.Cierra();
        EXPECT_EQ(c.Reg(F::S, 2).substr(0, 16), "/28079C007  0000");
        EXPECT_EQ(c.Reg(F::S, 3).substr(0, 16), "/280791008  0000");
    }
    {
        // No unit at all: the records follow the header.
        Conjunto c;
        c.Abre();
        Simbolo(c.E(), 1, 1, 1);
        ASSERT_TRUE(c.Exporta(7));
        c.Cierra();
        EXPECT_EQ(c.Col(F::P, 2, 1, 12), "000007000001");
        EXPECT_EQ(c.Registros(F::P).size(), 2u);
    }
}

// P and X records column by column: coordinates in centimetres (rounded by
// the system's rule: an exact half goes down), sizes held to 1..999, angles,
// texts.
TEST(EscritorFICC, PuntosYRotulos) {
    Conjunto c;
    EscritorFICC& w = c.Abre();
    w.EscribirUnidadCaptura("A");
    struct Caso {
        double x, y, z;
        std::int32_t ancho;
        const char* texto;
        const char* registro;
    };
    const Caso casos[] = {
        {456789.123, 4471234.5, -3.5, 0, "  parcela 12  ",
         "0000310000013045678912447123450000-350 000010090                PARCELA 12      "},
        {0.125, 0.5, 0.004996, 1500, "uno\tdos",
         "00003100000230000000120000000500000000 009990090                UNODOS          "},
        {1, 2, 3, 5, "exactamente 16 c",
         "00003100000330000001000000002000000300 000050090                EXACTAMENTE 16 C"},
    };
    for (const Caso& k : casos) {
        Simbolo(c.E(), k.x, k.y, k.z, k.texto);
        c.E().Ancho(k.ancho);
        ASSERT_TRUE(c.Exporta(31));
    }
    // A spot height: its elevation with two decimals, its height as size.
    c.E().Borra();
    c.E().Codigo("COTA");
    c.E().Tipo(302);
    c.E().Z0 = 612.4;
    c.E().Alto(7);
    ASSERT_TRUE(c.Exporta(32));
    // A text keeps its case; long ones are cut at 32 (and reported).
    c.E().Borra();
    c.E().Codigo("TXT");
    c.E().Tipo(301);
    c.E().Rotulo("calle Mayor de la Villa y de más allá");
    c.E().Alto(0);
    c.E().Angulo = static_cast<float>(Pi);
    c.E().X0 = 10;
    c.E().Y0 = 20;
    ASSERT_TRUE(c.Exporta(40));
    c.Cierra();
    for (std::size_t i = 0; i < std::size(casos); ++i) EXPECT_EQ(c.Reg(F::P, 3 + i), casos[i].registro);
    EXPECT_EQ(c.Col(F::P, 6, 42, 44), "007");
    EXPECT_EQ(c.Col(F::P, 6, 65, 80), "612.40          ");
    EXPECT_EQ(c.Reg(F::X, 3), "0000400000013000001000000002000        00001027"
                              "0calle Mayor de la Villa y de m\xE1s");
    EXPECT_THAT(c.informe.lineas, ElementsAre(HasSubstr("cortado a 32")));
}

// AnguloFICC: from anticlockwise-from-east radians to clockwise-from-north
// whole degrees, halves to even, any finite angle.
TEST(EscritorFICC, AnguloFICC) {
    struct Caso {
        double a;
        std::int32_t grados;
    };
    const Caso casos[] = {{0, 90},           {Pi / 2, 0},          {Pi, 270},           {3 * Pi / 2, 180},
                          {-Pi / 2, 180},    {2 * Pi, 90},         {359.6 * Pi / 180, 90}, {0.5 * Pi / 180, 90},
                          {1.5 * Pi / 180, 88}, {1e6 * 2 * Pi + 1, 33}};
    for (const Caso& k : casos) EXPECT_EQ(EscritorFICC::AnguloFICC(k.a), k.grados) << k.a;
    EXPECT_THROW(EscritorFICC::AnguloFICC(std::nan("")), ErrorSistema);
}

// Texts over their field's width go to A with "#" (P and T 16, classic S 11
// urban and 7 rural, MUC S 24); the A record goes first and carries the
// element's code and number.
TEST(EscritorFICC, TextosLargosAlArchivoDeAtributos) {
    struct Caso {
        FormatoFICC formato;
        AmbitoFICC ambito;
        std::int16_t tipo;
        std::size_t limite;
        F::Archivo archivo;
        std::size_t columna;
    };
    const Caso casos[] = {
        {FormatoFICC::Clasico, AmbitoFICC::Urbana, 101, 16, F::P, 65},
        {FormatoFICC::Clasico, AmbitoFICC::Urbana, 201, 16, F::T, 48},
        {FormatoFICC::MUC, AmbitoFICC::Rustica, 203, 16, F::T, 48},
        {FormatoFICC::Clasico, AmbitoFICC::Urbana, 303, 11, F::S, 33},
        {FormatoFICC::Clasico, AmbitoFICC::Rustica, 303, 7, F::S, 33},
        {FormatoFICC::MUC, AmbitoFICC::Urbana, 303, 24, F::S, 33},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(testing::Message() << k.tipo << " " << k.limite);
        Conjunto c(k.formato, k.ambito);
        c.Abre();
        for (const std::size_t n : {k.limite, k.limite + 1}) {
            const std::string texto = std::string(n - 1, 'Q') + "Ñ";
            if (k.tipo == 101) {
                Simbolo(c.E(), 1, 1, 1, texto);
            } else if (k.tipo == 303) {
                Centroide(c.E(), 0, texto);
            } else {
                Linea(c.E(), k.tipo, 3, texto);
            }
            ASSERT_TRUE(c.Exporta(123));
        }
        c.Cierra();
        const std::size_t unoMas = k.archivo == F::T ? 4 : 3;  // the second element's record
        EXPECT_EQ(c.Col(k.archivo, 2, k.columna, k.columna + k.limite - 1), std::string(k.limite - 1, 'Q') + "\xD1");
        EXPECT_EQ(c.Col(k.archivo, unoMas, k.columna, k.columna + k.limite - 1), "#" + std::string(k.limite - 1, ' '));
        ASSERT_EQ(c.Registros(F::A).size(), 2u);
        EXPECT_EQ(c.Reg(F::A, 2), "0001230000000002        " + std::string(k.limite, 'Q') + "\xD1" +
                                      std::string(56 - k.limite - 1, ' '));
        EXPECT_EQ(c.Col(F::A, 1, 75, 80), "000001");
    }
}

// Lines: the tramo record, coordinate records of three points, blank slots
// for missing points and for (0,0,0), contour elevation, the 9999 limit.
TEST(EscritorFICC, Tramos) {
    Conjunto c;
    EscritorFICC& w = c.Abre();
    w.EscribirUnidadCaptura("U");
    Linea(c.E(), 201, 4, "lindero");
    ASSERT_TRUE(c.Exporta(11));
    Linea(c.E(), 203, 0);
    c.E().AñadePunto(1, 2, 3);
    c.E().AñadePunto(0, 0, 0);
    c.E().AñadePunto(4, 5, 6);
    c.E().AñadePunto(7, 8, 9);
    c.E().AñadePunto(10, 11, 12);
    c.E().AñadePunto(13, 14, 15);
    c.E().AñadePunto(16, 17, 18);
    ASSERT_TRUE(c.Exporta(12));
    Linea(c.E(), 202, 2);
    c.E().Z0 = 640;
    ASSERT_TRUE(c.Exporta(13));
    c.Cierra();
    EXPECT_EQ(c.Reg(F::T, 3), "*0000110000010004 00 0000000                   LINDERO          0000000000000000");
    // A 2D line's points carry Z 0.
    EXPECT_EQ(c.Reg(F::T, 4), "30001000000002000000000000"
                              "30001001000002001000000000"
                              "30001002000002002000000000  ");
    EXPECT_EQ(c.Reg(F::T, 5), "30001003000002003000000000" + std::string(54, ' '));
    EXPECT_EQ(c.Col(F::T, 6, 14, 17), "0007");
    EXPECT_EQ(c.Col(F::T, 7, 27, 52), std::string(26, ' '));
    EXPECT_EQ(c.Reg(F::T, 9).substr(0, 26), "30000016000000017000001800");
    EXPECT_EQ(c.Reg(F::T, 9).substr(26), std::string(54, ' '));
    EXPECT_EQ(c.Col(F::T, 10, 48, 63), "640.00          ");
    EXPECT_EQ(c.Col(F::T, 11, 20, 26), "0064000");
    EXPECT_EQ(c.Col(F::T, 1, 75, 80), "000003");
}

// Two-point lines that round to one point and one-point lines are dropped
// (and still count as exported, as the run reports them); a line of more
// than 9999 points writes its first 9999, says so and does not count.
TEST(EscritorFICC, TramosQueNoSeEscribenEnteros) {
    Conjunto c;
    c.Abre();
    Linea(c.E(), 201, 0);
    c.E().AñadePunto(5.001, 5.001, 1);
    c.E().AñadePunto(5.002, 5.003, 99);
    EXPECT_TRUE(c.Exporta(11));
    Linea(c.E(), 201, 1);
    EXPECT_TRUE(c.Exporta(11));
    Linea(c.E(), 201, 12000);
    EXPECT_FALSE(c.Exporta(11));
    c.Cierra();
    EXPECT_THAT(c.informe.lineas,
                ElementsAre("ATN: Tramo de dos puntos iguales filtrado.",
                            "ERR: El tramo de código LIN tiene 12000 puntos; solo se exportan los primeros 9999."));
    const auto t = c.Registros(F::T);
    ASSERT_EQ(t.size(), 1u + 1u + 3333u);
    EXPECT_EQ(t[1].substr(0, 17), "*000011000001" "9999");
    EXPECT_EQ(t.back().substr(52, 26), "30010998000011998000000000");  // point 9999 (index 9998)
}

// Coincidences and linear entities, with the run's code translation.
TEST(EscritorFICC, CoincidenciasYEntidades) {
    for (const bool muc : {false, true}) {
        SCOPED_TRACE(muc ? "MUC" : "clásico");
        Conjunto c(muc ? FormatoFICC::MUC : FormatoFICC::Clasico);
        c.op.OcultarElinNula = true;  // counts only in the MUC set
        c.codigos.tabla = {{"EJE", {"000200", 203, true}}, {"ACERA", {"300", 201, false}},
                           {"CERO", {"0", 201, false}}, {"SIMB", {"55", 101, false}}};
        c.Abre();
        Linea(c.E(), 203, 3);
        c.E().HayElin(true);
        c.E().Elin(25);
        c.E().AñadeCoincidencia(7, "EJE");
        c.E().AñadeCoincidencia(0, "CERO");
        c.E().AñadeCoincidencia(9, "ACERA");
        ASSERT_TRUE(c.Exporta(100));
        Linea(c.E(), 203, 3);
        c.E().HayElin(true);
        c.E().Elin(0);
        c.E().AñadeCoincidencia(0, "EJE");
        c.E().AñadeCoincidencia(0, "SIMB");
        ASSERT_TRUE(c.Exporta(100));
        c.Cierra();
        EXPECT_EQ(c.Col(F::T, 2, 65, 80), "0001000000000025");
        // The element keeps its coincidences largest entity number first.
        EXPECT_EQ(c.Reg(F::T, 3), "*000300" + std::string(57, ' ') + "0000000000000000");
        EXPECT_EQ(c.Reg(F::T, 4), "*000200" + std::string(57, ' ') + "0002000000000007");
        EXPECT_EQ(c.Col(F::T, 6, 65, 80), "0000000000000000");
        EXPECT_EQ(c.Col(F::T, 7, 1, 7), "*000200");
        EXPECT_EQ(c.entidades.marcadas, (std::vector<std::int32_t>{25, 7}));
        EXPECT_EQ(c.codigos.actual, "LIN");
        std::vector<std::string> esperado = {
            "ATN: Entidad lineal 9 acompaña a código coincidente ACERA que no es entidad lineal.",
            "ERR: El código coincidente CERO se transforma a un código FICC no válido: 0",
            "ERR: El código coincidente SIMB no es válido."};
        if (!muc) {
            esperado.insert(esperado.begin() + 2, "ERR: Número de entidad lineal nulo.");
            esperado.insert(esperado.begin() + 3, "ERR: Número de entidad lineal nulo para el código coincidente EJE");
        }
        EXPECT_EQ(c.informe.lineas, esperado);
    }
}

// Classic urban centroids: the labels' rules, the CSU look-ups, the
// reference, street and house number, the angle option.
TEST(EscritorFICC, CentroidesUrbanosClasicos) {
    struct Caso {
        std::int16_t kind;
        std::int32_t codigo;
        const char* rotulo;
        const char* etiqueta;  // columns 33-43
    };
    const Caso casos[] = {
        {0, 5, "zona verde", "ZONA VERDE "}, {1130, 145510, "_1", ".1         "},
        {1130, 145510, "b", "   b       "},   {1130, 145510, "Abc", "Abc        "},
        {1130, 7, "b", "b          "},       {1130, 7, "Abc", "ABC        "},
        {1536, 145510, "0", "   0       "},   {1531, 7, "_a", ".A         "},
    };
    Conjunto c;
    c.Abre();
    for (const Caso& k : casos) {
        Centroide(c.E(), k.kind, k.rotulo);
        ASSERT_TRUE(c.Exporta(k.codigo));
    }
    c.Cierra();
    for (std::size_t i = 0; i < std::size(casos); ++i) EXPECT_EQ(c.Col(F::S, 2 + i, 33, 43), casos[i].etiqueta) << i;
    EXPECT_EQ(c.Col(F::S, 2, 44, 80), "00000000000 00000000000000 000000000 ");
    EXPECT_EQ(c.Col(F::S, 3, 56, 80), "0000000        000000000 ");  // block 0, parcel "00", no sheet
    Conjunto d;
    d.op.CargaPlanoCSU = d.op.CargaViaCSU = true;
    d.op.Angulo = true;
    d.Abre();
    Centroide(d.E(), 1140, "");
    d.E().Manzana(47383);
    d.E().Parcela(12);
    d.E().Angulo = 0;
    ASSERT_TRUE(d.Exporta(9));
    d.Cierra();
    EXPECT_EQ(d.Col(F::S, 2, 44, 80), "00000000090 4738312CSU0001 003210045B");
    EXPECT_THAT(d.csu.llamadas, ElementsAre("Plano", "Via"));
    EXPECT_EQ(d.entidades.marcadas, std::vector<std::int32_t>{321});
}

// Classic rural centroids: the subparcel rule, the capture unit's polygon,
// the angle in place of the house number.
TEST(EscritorFICC, CentroidesRusticosClasicos) {
    struct Caso {
        std::int16_t kind;
        const char* rotulo;
        bool abstracta;
        const char* etiqueta;  // columns 33-39
        const char* s;         // columns 53-56
    };
    const Caso casos[] = {
        {1330, "ab", false, "       ", "  ab"},       {1330, "abcde", false, "       ", "#   "},
        {1330, "B-12 c", true, "B-12 C ", "   c"},   {1330, "OXY 12", true, "OXY 12 ", "   a"},
        {1330, "OXYZ 1", true, "OXYZ 1 ", "   z"},   {1330, "000", true, "0      ", "   0"},
        {1340, "", false, "       ", "   0"},       {1350, "", false, "       ", "   0"},
    };
    Conjunto c(FormatoFICC::Clasico, AmbitoFICC::Rustica);
    EscritorFICC& w = c.Abre();
    w.EscribirUnidadCaptura(7, 2, 3);
    for (const Caso& k : casos) {
        Centroide(c.E(), k.kind, k.rotulo);
        c.E().Abstracta = k.abstracta;
        if (k.kind != 1350) c.E().Parcela(45);
        c.E().Poligono(99);
        c.E().EntMenor(1);
        c.E().ZonaCon(4);
        ASSERT_TRUE(c.Exporta(145500));
    }
    Centroide(c.E(), 1540, "");
    c.E().Via(12);
    c.E().Policia(34);
    ASSERT_TRUE(c.Exporta(5));
    Centroide(c.E(), 0, "12345678");
    ASSERT_TRUE(c.Exporta(5));
    c.Cierra();
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        SCOPED_TRACE(casos[i].rotulo);
        EXPECT_EQ(c.Col(F::S, 3 + i, 33, 39), casos[i].etiqueta);
        EXPECT_EQ(c.Col(F::S, 3 + i, 53, 56), casos[i].s);
        EXPECT_EQ(c.Col(F::S, 3 + i, 40, 52), casos[i].kind == 1350 ? "0010400700000" : "0010400700045");
        EXPECT_EQ(c.Col(F::S, 3 + i, 57, 80), std::string(14, ' ') + "000000000 ");
    }
    EXPECT_EQ(c.Col(F::S, 11, 40, 80), "0000000000000    " + std::string(14, ' ') + "000120034 ");
    EXPECT_EQ(c.Col(F::S, 12, 33, 39), "#      ");
    ASSERT_EQ(c.Registros(F::A).size(), 3u);
    EXPECT_EQ(c.Reg(F::A, 2).substr(0, 30), "1455010000000002        abcde ");
    EXPECT_EQ(c.Reg(F::A, 3).substr(0, 33), "0000050000000010        12345678 ");
    EXPECT_EQ(c.entidades.marcadas, std::vector<std::int32_t>{12});
}

// MUC centroids: the 24-column label, the subparcel notices, the tails.
TEST(EscritorFICC, CentroidesMUC) {
    struct Caso {
        AmbitoFICC ambito;
        std::int16_t kind;
        const char* rotulo;
        const char* etiqueta;  // trimmed columns 33-56
        const char* aviso;
    };
    const Caso casos[] = {
        {AmbitoFICC::Urbana, 1130, "b", "   b", ""},
        {AmbitoFICC::Urbana, 1130, "0000", "   0", ""},
        {AmbitoFICC::Urbana, 1130, "B", "B", ""},
        {AmbitoFICC::Urbana, 1531, "_12", ".12", ""},
        {AmbitoFICC::Urbana, 1531, "a", "a", "La ref. de subparcela a es de cultivo, no es válida para construcción."},
        {AmbitoFICC::Urbana, 1531, "II+", "II+", "La ref. de subparcela II+ no es válida para construcción."},
        {AmbitoFICC::Urbana, 1536, "IV", "  IV", "La ref. de subparcela IV no es válida para cultivo."},
        {AmbitoFICC::Rustica, 1330, "b", "   b", ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.rotulo);
        Conjunto c(FormatoFICC::MUC, k.ambito);
        c.Abre();
        Centroide(c.E(), k.kind, k.rotulo);
        std::string aviso;
        ASSERT_TRUE(c.Exporta(9, &aviso));
        EXPECT_EQ(aviso, k.aviso);
        c.Cierra();
        std::string t = c.Col(F::S, 2, 33, 56);
        t.erase(t.find_last_not_of(' ') + 1);
        EXPECT_EQ(t, k.etiqueta);
    }
    Conjunto c(FormatoFICC::MUC, AmbitoFICC::Rustica);
    c.op.CargaViaCSU = true;
    c.Abre();
    for (const std::int16_t kind : {1330, 1340, 1350}) {
        Centroide(c.E(), kind, "");
        if (kind != 1350) c.E().Parcela(45);
        c.E().Poligono(12);
        c.E().ZonaCon(2);
        ASSERT_TRUE(c.Exporta(9));
    }
    Centroide(c.E(), 0, std::string(24, 'x'));
    ASSERT_TRUE(c.Exporta(9));
    Centroide(c.E(), 0, std::string(25, 'x'));
    ASSERT_TRUE(c.Exporta(9));
    Centroide(c.E(), 1540, "");
    c.E().Estilo(33);
    ASSERT_TRUE(c.Exporta(9));
    c.Cierra();
    EXPECT_EQ(c.Col(F::S, 2, 57, 80), "28079C01200045          ");
    EXPECT_EQ(c.Col(F::S, 3, 57, 80), "28079C01200045000000000 ");
    EXPECT_EQ(c.Col(F::S, 4, 57, 80), "28079C01200000          ");
    EXPECT_EQ(c.Col(F::S, 5, 33, 80), std::string(24, 'x') + std::string(24, ' '));
    EXPECT_EQ(c.Col(F::S, 6, 33, 56), "#" + std::string(23, ' '));
    EXPECT_EQ(c.Col(F::S, 7, 71, 80), "000000000 ");
    EXPECT_TRUE(c.csu.llamadas.empty());  // style 33 takes nothing from the CSU data
}

// Values that do not fit their columns, and bad numbers, stop the element
// with an "ERR: " line: nothing of it is written and the numbering goes on
// as if it had not been there.
TEST(EscritorFICC, ValoresQueNoCabenNoDesplazanElRegistro) {
    struct Caso {
        double x, y;
        const char* error;
    };
    const Caso casos[] = {
        {1000000, 1, "ERR: El valor 100000000 no cabe en las columnas 15-22."},
        {1, -10000000, "ERR: El valor -1000000000 no cabe en las columnas 23-31."},
        {std::nan(""), 1, "ERR: El valor NaN no cabe en las columnas 15-22."},
        {1, INFINITY, "ERR: El valor +inf no cabe en las columnas 23-31."},
        {-1e300, 1, "no cabe en las columnas 15-22."},
    };
    Conjunto c;
    c.Abre();
    for (const Caso& k : casos) {
        Simbolo(c.E(), k.x, k.y, 0, "un texto de más de dieciséis");
        EXPECT_FALSE(c.Exporta(5)) << k.error;
        Linea(c.E(), 201, 2);
        c.E().AñadePunto(k.x, k.y, 0);
        EXPECT_FALSE(c.Exporta(5)) << k.error;
    }
    Simbolo(c.E(), 1, 1, 0);
    ASSERT_TRUE(c.Exporta(5));
    EXPECT_FALSE(c.Exporta(1000000));
    c.Cierra();
    ASSERT_EQ(c.informe.lineas.size(), 2 * std::size(casos) + 1);
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        EXPECT_THAT(c.informe.lineas[2 * i], HasSubstr(casos[i].error));
        EXPECT_EQ(c.informe.lineas[2 * i].rfind("ERR: ", 0), 0u);
    }
    EXPECT_EQ(c.informe.lineas.back(), "ERR: El código FICC 1000000 no es válido.");
    ASSERT_EQ(c.Registros(F::P).size(), 2u);
    EXPECT_EQ(c.Col(F::P, 2, 7, 12), "000001");
    EXPECT_EQ(c.Registros(F::A).size(), 1u);  // no A record left behind
    EXPECT_EQ(c.Registros(F::T).size(), 2u);
}

// Texts: control characters become blanks, characters the code page lacks
// "_", each with an "ERR: " line; a 10 000-character text is cut to 56 in
// A; with the Ms-Dos option "Ñ" is the DOS byte and the header stays ANSI.
TEST(EscritorFICC, TextosRaros) {
    Conjunto c;
    c.op.Cabecera.NombreMunicipio = "Ñ";
    c.op.MsDos = true;
    c.Abre();
    c.E().Borra();
    c.E().Codigo("TXT");
    c.E().Tipo(301);
    c.E().Rotulo("Ñ\x01uno\x7F" "Ω");
    ASSERT_TRUE(c.Exporta(40));
    Simbolo(c.E(), 1, 1, 1, std::string(10000, 'z'));
    ASSERT_TRUE(c.Exporta(41));
    c.Cierra();
    EXPECT_EQ(c.Col(F::X, 2, 49, 56), "\xA5 uno _ ");
    EXPECT_EQ(c.Col(F::P, 1, 21, 21), "\xD1");
    EXPECT_EQ(c.Reg(F::A, 2).substr(24), std::string(56, 'Z'));
    ASSERT_EQ(c.informe.lineas.size(), 3u);
    EXPECT_THAT(c.informe.lineas[0], HasSubstr("Caracteres de control cambiados por blancos"));
    EXPECT_THAT(c.informe.lineas[1], HasSubstr("cambiados por \"_\""));
    EXPECT_THAT(c.informe.lineas[2], HasSubstr("Texto de 10000 caracteres cortado a 56"));
    for (const auto& l : c.informe.lineas) EXPECT_EQ(l.rfind("ERR: ", 0), 0u);
}

// Refused types and kinds write nothing and say why; each variant accepts
// its own centroid kinds.
TEST(EscritorFICC, TiposRechazados) {
    struct Caso {
        FormatoFICC formato;
        AmbitoFICC ambito;
        std::int16_t kind;
        bool admitido;
    };
    const Caso casos[] = {
        {FormatoFICC::Clasico, AmbitoFICC::Urbana, 1230, false}, {FormatoFICC::Clasico, AmbitoFICC::Rustica, 1130, false},
        {FormatoFICC::Clasico, AmbitoFICC::Rustica, 1550, false}, {FormatoFICC::MUC, AmbitoFICC::Rustica, 1550, true},
        {FormatoFICC::MUC, AmbitoFICC::Urbana, 1150, true},       {FormatoFICC::Clasico, AmbitoFICC::Urbana, 1415, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.kind);
        Conjunto c(k.formato, k.ambito);
        c.Abre();
        Centroide(c.E(), k.kind, "x");
        std::string m;
        EXPECT_EQ(c.Exporta(5, &m), k.admitido);
        EXPECT_EQ(m, k.admitido ? "" : "Tipo de centroide no válido");
        c.E().Borra();
        c.E().Codigo("REC");
        c.E().Tipo(401);
        EXPECT_FALSE(c.Exporta(5, &m));
        EXPECT_EQ(m, "Tipo de elemento no válido");
        c.Cierra();
        EXPECT_EQ(c.Col(F::S, 1, 75, 80), k.admitido ? "000001" : "000000");
    }
}

// A write that fails raises a numbered error once; the set is then dead and
// the old files stay. A set abandoned before closing leaves them too.
TEST(EscritorFICC, UnaEscrituraFallidaConservaElConjuntoAnterior) {
    ArchivosMemoria m;
    m.Carpeta("/d");
    ArchivosInstalados instala(m);
    OpcionesFICC op;
    op.RutaSalida = "/d/b";
    for (const F::Archivo f : {F::P, F::T, F::S, F::A, F::X}) m.Archivo(EscritorFICC::NombreArchivo(op, f), "viejo");
    {
        EscritorFICC w(op, {});
        w.AbrirArchivosFICC();
        w.EscribirUnidadCaptura("U");
        m.fallanEscrituras.insert("/d/bU.t");
        Linea(w.Elemento(), 201, 70000);  // enough to overflow the write buffer
        w.CodigoFICC = 4;
        std::string msg;
        try {
            w.ExportarElemento(msg);
            FAIL() << "no error";
        } catch (const ErrorSistema& e) {
            EXPECT_EQ(e.Numero(), BaseError + ErrorEscribirFICC);
            EXPECT_EQ(e.Descripcion(), "No se pudo escribir el archivo /d/bU.t.");
        }
        Simbolo(w.Elemento(), 1, 1, 1);
        EXPECT_TRUE(w.ExportarElemento(msg));  // the set is dead: nothing more is raised
        EXPECT_THROW(w.CerrarArchivosFICC(), ErrorSistema);
    }
    m.fallanEscrituras.clear();
    {
        EscritorFICC w(op, {});
        w.AbrirArchivosFICC();
        Simbolo(w.Elemento(), 1, 1, 1);
        w.CodigoFICC = 4;
        std::string msg;
        EXPECT_TRUE(w.ExportarElemento(msg));
    }
    std::vector<std::string> nombres;
    m.Lista("/d", nombres);
    EXPECT_EQ(nombres.size(), 5u);
    for (const F::Archivo f : {F::P, F::T, F::S, F::A, F::X}) {
        std::vector<std::uint8_t> d;
        ASSERT_TRUE(m.Lee(EscritorFICC::NombreArchivo(op, f), d));
        EXPECT_EQ(std::string(d.begin(), d.end()), "viejo");
    }
    // A folder that cannot hold the set: a numbered error when it opens.
    op.RutaSalida = "/d/bU.p/x";
    EscritorFICC w(op, {});
    try {
        w.AbrirArchivosFICC();
        FAIL() << "no error";
    } catch (const ErrorSistema& e) {
        EXPECT_EQ(e.Numero(), BaseError + ErrorCrearFICC);
    }
}

// The independent checker refuses what a faulty writer would leave: a field
// pushed one column on, a count that lies, a "#" with no A record, a record
// cut short.
TEST(EscritorFICC, ElComprobadorVeLosFallos) {
    Conjunto c;
    EscritorFICC& w = c.Abre();
    w.EscribirUnidadCaptura("U");
    Simbolo(c.E(), 1, 1, 1, "un texto de diecisiete");
    ASSERT_TRUE(c.Exporta(5));
    Linea(c.E(), 201, 4);
    ASSERT_TRUE(c.Exporta(6));
    c.Cierra();
    const std::string base = c.op.RutaSalida;
    const std::string p = c.Bytes(F::P), a = c.Bytes(F::A), t = c.Bytes(F::T);
    auto escribe = [](const std::string& ruta, const std::string& bytes) { std::ofstream(ruta, std::ios::binary) << bytes; };
    auto falla = [&](const char* que) {
        const std::string guion = std::string(QUIMBREL_DATOS_PRUEBA) + "/../tools/ficc.py";
        EXPECT_NE(std::system(("/usr/bin/python3 '" + guion + "' check '" + base + "' > /dev/null").c_str()), 0) << que;
    };
    const std::string rutaP = EscritorFICC::NombreArchivo(c.op, F::P);
    std::string desplazado = p;
    desplazado.insert(2 * 82 + 14, "0");
    desplazado.erase(2 * 82 + 80, 1);
    escribe(rutaP, desplazado);
    falla("campo desplazado");
    std::string cuenta = p;
    cuenta[79] = '3';
    escribe(rutaP, cuenta);
    falla("cuenta de la cabecera");
    escribe(rutaP, p);
    escribe(EscritorFICC::NombreArchivo(c.op, F::A), a.substr(0, 82));
    falla("'#' sin registro A");
    escribe(EscritorFICC::NombreArchivo(c.op, F::A), a);
    escribe(EscritorFICC::NombreArchivo(c.op, F::T), t.substr(0, t.size() - 82));
    falla("falta un registro de coordenadas");
    escribe(EscritorFICC::NombreArchivo(c.op, F::T), t);
    CompruebaConPython(base);
}

// A file holds at most 999 999 elements: the next one is reported and not
// written, so no number ever needs seven columns.
TEST(EscritorFICC, UnMillonDeElementos) {
    ArchivosMemoria m;
    m.Carpeta("/d");
    ArchivosInstalados instala(m);
    OpcionesFICC op;
    op.RutaSalida = "/d/b";
    op.Separador = SeparadorFICC::Ninguno;
    InformeLista informe;
    ServiciosFICC sv;
    sv.Informe = &informe;
    EscritorFICC w(op, sv);
    w.AbrirArchivosFICC();
    w.CodigoFICC = 8;
    std::string msg;
    for (std::int32_t i = 0; i < 999999; ++i) {
        Simbolo(w.Elemento(), 1, 1, 1);
        ASSERT_TRUE(w.ExportarElemento(msg));
    }
    EXPECT_FALSE(w.ExportarElemento(msg));
    EXPECT_THAT(informe.lineas, ElementsAre("ERR: El archivo P ya tiene 999999 registros; no caben más."));
    w.CerrarArchivosFICC();
    const std::string p = m.Contenido("/d/bU.p");
    ASSERT_EQ(p.size(), 1000000u * 80);
    EXPECT_EQ(p.substr(74, 6), "999999");
    EXPECT_EQ(p.substr(999999 * 80, 12), "000008999999");
}

// Classic rural disseminated centroids: initial characters, grid square,
// parcel and sheet in columns 57-70, never wider than their columns; the
// angle option takes the house number's place.
TEST(EscritorFICC, CentroidesDiseminadosClasicos) {
    for (const bool angulo : {false, true}) {
        SCOPED_TRACE(angulo);
        Conjunto c(FormatoFICC::Clasico, AmbitoFICC::Rustica);
        c.op.Angulo = angulo;
        c.Abre();
        Centroide(c.E(), 1240, "");
        c.E().CaractIni("AB");
        c.E().Cuadricula(5);
        c.E().Parcela(12);
        c.E().Plano("h12345");
        c.E().Via(33);
        c.E().Policia(7);
        c.E().Duplicado("A");
        c.E().Angulo = static_cast<float>(Pi);
        ASSERT_TRUE(c.Exporta(8));
        Centroide(c.E(), 1230, "b");
        ASSERT_TRUE(c.Exporta(8));
        c.Cierra();
        EXPECT_EQ(c.Col(F::S, 2, 33, 80), std::string(7, ' ') + "0000000000000    AB05012H12345 00033" +
                                              (angulo ? "0270" : "0007") + "A");
        EXPECT_EQ(c.Col(F::S, 3, 33, 39), "   b   ");
        EXPECT_EQ(c.entidades.marcadas, std::vector<std::int32_t>{33});
    }
}
