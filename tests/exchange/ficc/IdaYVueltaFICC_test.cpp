// Classic FICC sets read by the capture-unit reader: sets written by the
// writer read back into the document written, element for element, as far
// as the format carries it (ComparaDocumentos), and a set of the independent
// builder tests/tools/ficc.py read into the elements its records describe;
// the sets written also pass that builder's checker.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/base/defGeneral_codigos.h"
#include "exchange/ficc/EscritorFICC.h"
#include "exchange/ficc/LectorFICC.h"
#include "exchange/ficc/UnidadCapturaFICC.h"
#include "platform/Archivos.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/ComparaDocumentos.h"
#include "tests/support/ConjuntoFICC.h"
#include "tests/support/DocumentoPrueba.h"
#include "tests/support/Pruebas.h"

namespace {

// Used only by Radianes.
constexpr double Pi = 3.14159265358979323846;

// Unlike the export test's Cod, the value is a parameter, defaulting to 10.
RegCodigo Cod(const std::string& nombre, std::int16_t tipo, std::int16_t valor = 10, std::int16_t estilo = 0,
              std::int16_t banderas = EnPantalla) {
    RegCodigo c = CodigoPrueba(nombre, tipo, estilo, banderas);
    c.Valor = valor;
    return c;
}

// The codes of both documents: six-figure names, so that no table is needed.
const std::vector<RegCodigo>& Codigos() {
    // Built once on the first call. Each 303 code's style matches the class its centroid is given
    // below, for example 125201 with 1140, and 005204 alone carries flag 4.
    static const std::vector<RegCodigo> c = {
        Cod("100101", 101),
        Cod("100102", 302),
        Cod("003001", 301),
        Cod("005201", 201),
        Cod("005202", 202),
        Cod("005203", 203),
        Cod("005204", 203, 10, 0, EnPantalla | 4),
        Cod("145520", 303, 10, 0),
        Cod("125301", 303, 10, 1130),
        Cod("125201", 303, 10, 1140),
        Cod("125401", 303, 10, 1150),
        Cod("145510", 303, 10, 1540),
        Cod("122301", 303, 10, 1230),
        Cod("122201", 303, 10, 1240),
        Cod("123301", 303, 10, 1330),
        Cod("123201", 303, 10, 1340),
        Cod("123401", 303, 10, 1350),
        Cod("135301", 303, 10, 1531),
        Cod("135501", 303, 10, 1536),
        Cod("135401", 303, 10, 1550),
    };
    return c;
}

// The writer's code translation over the same codes: a name is its own
// FICC code; linear entities are the 3D codes without the flag 4.
struct CodigosPropios : CodigosFICC {
    // Holds the last code TransfCodigo was given. TipoCodigo and EsLinea3DPlana answer for this
    // code, so they are right only after TransfCodigo has run for the same element.
    std::string actual;
    // Linear search on every call; returns nullptr for a code not in Codigos.
    const RegCodigo* Actual() const {
        for (const RegCodigo& c : Codigos())
            if (c.Nombre == actual) return &c;
        return nullptr;
    }
    std::string TransfCodigo(const std::string& codigo) override {
        actual = codigo;
        // A known code is its own FICC code; an unknown one maps to an empty string.
        return Actual() ? codigo : "";
    }
    std::int16_t TipoCodigo() override { return Actual() ? Actual()->Tipo : 0; }
    // 005203 is a flat 3D line. 005204 is also of type 203 but is not one, because its flags
    // include 4.
    bool EsLinea3DPlana() override { return Actual() && Actual()->Tipo == 203 && !(Actual()->Banderas & 4); }
};

// Collects the writer's or reader's log lines; Texto joins them with newlines for a failure
// message.
struct Informe : InformeFICC {
    std::vector<std::string> lineas;
    void EscribirInforme(const std::string& l) override { lineas.push_back(l); }
    std::string Texto() const {
        std::string t;
        for (const std::string& l : lineas) t += l + "\n";
        return t;
    }
};

using Relleno = std::function<void(cldGElto&)>;

// Borra runs first because Escribe fills the writer's own element over and over, and a field left
// from the previous element would go out with the next.
void Base(cldGElto& e, std::int16_t tipo, const std::string& codigo, const std::string& unidad) {
    e.Borra();
    e.Tipo(tipo);
    e.Codigo(codigo);
    e.SuperCodigo = unidad;
}

// Angles are kept as float radians, so 30 degrees becomes about 0.5236.
float Radianes(double grados) { return static_cast<float>(grados * Pi / 180); }

// Elements of every kind a classic urban unit carries, in the form the
// format keeps them: texts in capitals, sizes the reader derives from the
// one size a record holds, centroid sizes from their code.
std::vector<Relleno> Urbanos(const std::string& u) {
    // Twelve elements. The comparator test changes indices 0, 3, 4 and 9: the first point, the 301
    // text, the 201 line and the 1130 centroid.
    return {
        [u](cldGElto& e) {
            Base(e, 101, "100101", u);
            e.X0 = 456789.12, e.Y0 = 4471234.5, e.Z0 = 612.4;
            e.Ancho(12);
            e.Angulo = Radianes(30);
            e.AtrTextual = "POZO";
        },
        [u](cldGElto& e) {
            // A text longer than the record's field goes through an attribute.
            Base(e, 101, "100101", u);
            e.X0 = 456800, e.Y0 = 4471240, e.Z0 = -3.5;
            e.Ancho(5);
            e.Angulo = Radianes(-90);
            e.AtrTextual = "ARQUETA DE REGISTRO NUMERO 7";
        },
        [u](cldGElto& e) {
            Base(e, 302, "100102", u);
            e.X0 = 456810.5, e.Y0 = 4471250.25, e.Z0 = 655.37;
            e.Alto(10);
            e.Ancho(9);
            e.Angulo = Radianes(90);
        },
        [u](cldGElto& e) {
            Base(e, 301, "003001", u);
            e.X0 = 456820, e.Y0 = 4471260;
            e.Alto(20);
            e.Ancho(16);
            e.Angulo = Radianes(45);
            e.Rotulo("CALLE MAYOR");
        },
        [u](cldGElto& e) {
            Base(e, 201, "005201", u);
            for (int i = 0; i < 5; ++i) e.AñadePunto(456700 + i * 1.25, 4471200 - i * 0.5, 0);
            e.AñadeCoincidencia(0, "005204");
            e.AñadeCoincidencia(12, "005203");
            e.AtrTextual = "LINDE";
        },
        [u](cldGElto& e) {
            Base(e, 202, "005202", u);
            e.AñadePunto(456000, 4470000, 0);
            e.AñadePunto(456010, 4470005, 0);
            e.AñadePunto(456020, 4470002, 0);
            e.Z0 = 650.5;
        },
        [u](cldGElto& e) {
            Base(e, 203, "005203", u);
            e.HayElin(true);
            e.Elin(77);
            e.AñadePunto(456100, 4470100, 600.25);
            e.AñadePunto(456110, 4470090, 601.5);
            e.AtrTextual = "ACERA DE LA CALLE MAYOR NORTE";
        },
        [u](cldGElto& e) {
            // Because its flags include 4, the writer is told that 005204 is not a flat 3D line.
            Base(e, 203, "005204", u);
            e.AñadePunto(456200, 4470200, 1);
            e.AñadePunto(456201, 4470201, 2);
            e.AñadePunto(456202, 4470203, 3);
            e.AñadePunto(456203, 4470206, 4);
        },
        [u](cldGElto& e) {
            Base(e, 303, "145520", u);
            // Class 0 gets no block, plan or parcel.
            e.Centroide(0);
            e.X0 = 456300, e.Y0 = 4470300;
            e.Alto(10), e.Ancho(8);
            e.Angulo = Radianes(15);
            e.Rotulo("JARDIN");
        },
        [u](cldGElto& e) {
            Base(e, 303, "125301", u);
            e.Centroide(1130);
            e.X0 = 456310, e.Y0 = 4470310;
            e.Alto(10), e.Ancho(8);
            e.Rotulo("_A");
            e.Manzana(12345);
            e.Parcela(5);
            e.Plano("VK4712N");
        },
        [u](cldGElto& e) {
            Base(e, 303, "125201", u);
            e.Centroide(1140);
            e.X0 = 456320, e.Y0 = 4470320;
            e.Alto(10), e.Ancho(8);
            e.Angulo = Radianes(270);
            e.Manzana(12345);
            e.Parcela(7);
            e.Rotulo("07");
            e.Plano("VK4712N");
            e.Via(321);
            e.Policia(45);
            e.Duplicado("B");
        },
        [u](cldGElto& e) {
            Base(e, 303, "125401", u);
            e.Centroide(1150);
            e.X0 = 456330, e.Y0 = 4470330;
            e.Alto(10), e.Ancho(8);
            e.Manzana(12345);
            e.Rotulo("12345");
            e.Plano("VK4712N");
        },
    };
}

// Elements of a classic rural unit (polygon 12 of zone 1, entity 1).
std::vector<Relleno> Rusticos(const std::string& u) {
    return {
        [u](cldGElto& e) {
            Base(e, 101, "100101", u);
            e.X0 = 356789.5, e.Y0 = 4371234.25, e.Z0 = 800;
            e.Ancho(7);
            e.AtrTextual = "FUENTE";
        },
        [u](cldGElto& e) {
            Base(e, 203, "005203", u);
            e.HayElin(true);
            e.Elin(5);
            e.AñadePunto(356100, 4370100, 700);
            e.AñadePunto(356150, 4370120, 710.5);
            e.AñadePunto(356190, 4370160, 720.75);
            e.AñadePunto(356220, 4370170, 721);
        },
        [u](cldGElto& e) {
            Base(e, 303, "123201", u);
            e.Centroide(1340);
            e.X0 = 356300, e.Y0 = 4370300;
            e.Alto(10), e.Ancho(8);
            e.Rotulo("25");
            // Entity 1, zone 1 and polygon 12 match the key "00101012" that the Rustico test
            // writes this unit under.
            e.EntMenor(1);
            e.ZonaCon(1);
            e.Poligono(12);
            e.Parcela(25);
        },
        [u](cldGElto& e) {
            Base(e, 303, "123401", u);
            e.Centroide(1350);
            e.X0 = 356310, e.Y0 = 4370310;
            e.Alto(10), e.Ancho(8);
            e.Rotulo("P.12");
            e.EntMenor(1);
            e.ZonaCon(1);
            e.Poligono(12);
        },
        [u](cldGElto& e) {
            Base(e, 303, "123301", u);
            e.Centroide(1330);
            e.X0 = 356320, e.Y0 = 4370320;
            e.Alto(10), e.Ancho(8);
            e.Rotulo("a");
            e.EntMenor(1);
            e.ZonaCon(1);
            e.Poligono(12);
            e.Parcela(25);
        },
        [u](cldGElto& e) {
            Base(e, 303, "122201", u);
            e.Centroide(1240);
            e.X0 = 356330, e.Y0 = 4370330;
            e.Alto(10), e.Ancho(8);
            // Class 1240 carries a plan, initial characters, grid square and parcel; its label
            // AB45678 joins the characters, grid square and parcel.
            e.Plano("XY12345");
            e.CaractIni("AB");
            e.Cuadricula(45);
            e.Parcela(678);
            e.Rotulo("AB45678");
        },
    };
}

// A document with the codes and no element.
struct Documento {
    // The document lives in memory, so it writes nothing to disk.
    DocumentoPrueba d{DocumentoPrueba::EnMemoria{}};
    Documento() {
        for (const RegCodigo& c : Codigos()) d.Codigo(c);
    }
};

// A set of one or more units: each unit's elements go to the source
// document and through the writer.
struct IdaYVuelta {
    // A temporary folder; the set's base path is placed inside it.
    CarpetaPrueba dir;
    OpcionesFICC op;
    Documento origen, destino;
    Informe escrito, leido;
    CodigosPropios codigos;

    // Records end in CR LF, and angles are written only in the classic format. The MUC header
    // replaces the classic one: it has 0 where the classic one has 30, and "25830" where the
    // classic one has an empty text.
    explicit IdaYVuelta(AmbitoFICC ambito, FormatoFICC formato = FormatoFICC::Clasico) {
        op.Formato = formato;
        op.Ambito = ambito;
        op.Separador = SeparadorFICC::CRLF;
        op.RutaSalida = dir / "conjunto";
        op.Cabecera = {0, 16, 80, "Villa", "Topo", 1000, 30, "", 7, 11, 2024};
        op.Angulo = formato == FormatoFICC::Clasico;
        if (formato == FormatoFICC::MUC) op.Cabecera = {28, 28, 900, "Villa", "Topo", 1000, 0, "25830", 7, 11, 2024};
    }
    bool MUC() const { return op.Formato == FormatoFICC::MUC; }
    bool Rustica() const { return op.Ambito == AmbitoFICC::Rustica; }

    // Each pair is a unit key and its elements; how the key is read depends on format and scope.
    void Escribe(const std::vector<std::pair<std::string, std::vector<Relleno>>>& unidades) {
        ServiciosFICC sv;
        sv.Codigos = &codigos;
        sv.Informe = &escrito;
        EscritorFICC w(op, sv);
        w.AbrirArchivosFICC();
        for (const auto& [clave, elementos] : unidades) {
            // A rural MUC key such as "28900A012" gives polygon 12 from characters 6 to 8, plus
            // the character "A" turned into a number by ValorCaracterCodigo. A rural classic key
            // such as "00101012" gives polygon "012" = 12, zone "01" = 1 and entity "001" = 1.
            // Urban keys pass through whole.
            if (Rustica() && MUC())
                w.EscribirUnidadCaptura(static_cast<std::int16_t>(std::stoi(clave.substr(6, 3))),
                                        static_cast<std::int32_t>(defGeneral::ValorCaracterCodigo(clave.substr(5, 1))));
            else if (Rustica())
                w.EscribirUnidadCaptura(static_cast<std::int16_t>(std::stoi(clave.substr(5, 3))),
                                        static_cast<std::int16_t>(std::stoi(clave.substr(3, 2))),
                                        static_cast<std::int16_t>(std::stoi(clave.substr(0, 3))));
            else
                w.EscribirUnidadCaptura(clave);
            // Each filler runs twice: once on the writer's element, which is exported, and once on
            // a fresh element added to origen, so origen mirrors what was sent.
            for (const Relleno& llena : elementos) {
                llena(w.Elemento());
                // The FICC code is the code name read as a number, so "005203" gives 5203; stoi
                // throws for a name without leading digits.
                w.CodigoFICC = std::stoi(w.Elemento().Codigo());
                std::string mensaje;
                // On refusal, the writer's text in mensaje and the element's code go into the
                // failure message.
                EXPECT_TRUE(w.ExportarElemento(mensaje)) << mensaje << " " << w.Elemento().Codigo();
                cldGElto e;
                llena(e);
                origen.d.Alta(e);
            }
        }
        // The set's files are closed here, after the last unit; Lee and Comprobacion are called
        // after Escribe.
        w.CerrarArchivosFICC();
    }

    void Lee() {
        // The variant follows format and scope. The reader gets the T file name that the writer
        // builds from the same options.
        const VarianteFICC v = MUC() ? (Rustica() ? VarianteFICC::MUCRustica : VarianteFICC::MUCUrbana)
                                     : (Rustica() ? VarianteFICC::ClasicoRustica : VarianteFICC::ClasicoUrbana);
        LeeConjuntoFICC(v,
                    EscritorFICC::NombreArchivo(op, EscritorFICC::T), *destino.d, leido);
    }

    // The checker's verdict on the set.
    int Comprobacion() const {
        // The same check as the export test: python3 runs ficc.py check with its output discarded,
        // and the raw std::system status is returned.
        const std::string guion = std::string(QUIMBREL_DATOS_PRUEBA) + "/../tools/ficc.py";
        return std::system(("/usr/bin/python3 '" + guion + "' check '" + op.RutaSalida + "' > /dev/null").c_str());
    }

    // Log lines that report an element not loaded.
    std::vector<std::string> Errores() const {
        // Keeps every log line that is neither a "** " count line nor the separator of 60 '>'
        // characters.
        std::vector<std::string> v;
        for (const std::string& l : leido.lineas)
            if (l.rfind("** ", 0) != 0 && l != std::string(60, '>')) v.push_back(l);
        return v;
    }
};

TEST(IdaYVueltaFICC, ElComparadorVeLoQueElFormatoGuarda) {
    // Equal documents compare equal whatever their order; a point moved by a
    // centimetre, an angle by a degree, a coincidence dropped or one element
    // more are seen, a difference below the centimetre is not.
    const std::vector<Relleno> base = Urbanos("UC1");
    struct Caso {
        const char* que;
        std::size_t indice;
        Relleno cambio;
        bool igual;
    };
    // The 4 mm and 1 cm cases bound the comparator's coordinate tolerance from both sides.
    const std::vector<Caso> casos = {
        {"nada", 0, [](cldGElto&) {}, true},
        {"x de un simbolo 4 mm", 0, [](cldGElto& e) { e.X0 += 0.004; }, true},
        {"x de un simbolo 1 cm", 0, [](cldGElto& e) { e.X0 += 0.01; }, false},
        {"angulo de un texto 1 grado", 3, [](cldGElto& e) { e.Angulo += Radianes(1); }, false},
        {"coincidencia quitada", 4, [](cldGElto& e) {
             std::string c;
             std::int32_t n;
             std::vector<std::pair<std::int32_t, std::string>> v;
             // Copies out the coincidences, clears them and puts back only the first, so one is
             // dropped.
             for (bool h = e.PrimeraCoincidencia(); h && e.LeeCoincidencia(n, c);) v.push_back({n, c});
             e.BorraCoincidencias();
             e.AñadeCoincidencia(v[0].first, v[0].second);
         }, false},
        {"ancho de un rotulo", 3, [](cldGElto& e) { e.Ancho(e.Ancho() + 1); }, false},
        {"plano de un centroide", 9, [](cldGElto& e) { e.Plano("VK4712M"); }, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        Documento a, b;
        for (std::size_t i = 0; i < base.size(); ++i) {
            cldGElto e;
            base[i](e);
            a.d.Alta(e);
        }
        // b gets the elements in reverse order, with the change applied only at c.indice, so only
        // that change can make the documents differ.
        for (std::size_t i = base.size(); i-- > 0;) {
            cldGElto e;
            base[i](e);
            if (i == c.indice) c.cambio(e);
            b.d.Alta(e);
        }
        EXPECT_EQ(ComparaDocumentos(*a.d, *b.d).empty(), c.igual) << ComparaDocumentos(*a.d, *b.d);
    }
    Documento a, b;
    for (const Relleno& r : base) {
        cldGElto e;
        r(e);
        a.d.Alta(e);
        b.d.Alta(e);
    }
    // b gets a second copy of the first point, and the comparator's output for an extra element
    // starts with "+ ".
    cldGElto e;
    base[0](e);
    b.d.Alta(e);
    EXPECT_EQ(ComparaDocumentos(*a.d, *b.d).substr(0, 2), "+ ");
}

// Two urban units, each with all twelve Urbanos elements; the writer's log must stay empty and the
// reader must load every element back.
TEST(IdaYVueltaFICC, UrbanoDeDosUnidades) {
    IdaYVuelta iv(AmbitoFICC::Urbana);
    iv.Escribe({{"UC1", Urbanos("UC1")}, {"UC2", Urbanos("UC2")}});
    EXPECT_TRUE(iv.escrito.lineas.empty()) << iv.escrito.Texto();
    EXPECT_EQ(iv.Comprobacion(), 0);
    iv.Lee();
    EXPECT_EQ(iv.Errores(), std::vector<std::string>{});
    EXPECT_EQ(ComparaDocumentos(*iv.origen.d, *iv.destino.d), "");
}

TEST(IdaYVueltaFICC, Rustico) {
    IdaYVuelta iv(AmbitoFICC::Rustica);
    // The key "00101012" gives polygon 12, zone 1 and entity 1, the values Rusticos gives its 13xx
    // centroids.
    iv.Escribe({{"00101012", Rusticos("12")}});
    EXPECT_TRUE(iv.escrito.lineas.empty()) << iv.escrito.Texto();
    EXPECT_EQ(iv.Comprobacion(), 0);
    iv.Lee();
    EXPECT_EQ(iv.Errores(), std::vector<std::string>{});
    EXPECT_EQ(ComparaDocumentos(*iv.origen.d, *iv.destino.d), "");
}

}  // namespace

namespace {

// A set built by the independent builder (tests/tools/ficc.py build, from
// unidades_urbanas.json): LF records, long extensions, centroid angles, a
// unit in two blocks, texts in the attribute file, heights below zero
// written with their sign after the fill zeros.
TEST(IdaYVueltaFICC, ConjuntoDelConstructorIndependiente) {
    // Reads the builder's set from the test data; only the "** " count lines of the log are
    // checked.
    Documento d;
    Informe log;
    LeeConjuntoFICC(VarianteFICC::ClasicoUrbana, DatosPrueba("ficc/unidades_urbanasU.htr"), *d.d, log);
    // Each string is one element as compara_documentos::Elementos writes it: code, type and unit
    // first. Coordinates follow in hundredths (456820 gives 45682000), heights likewise (-3.5
    // gives z=-350), and angles in degrees.
    const std::vector<std::string> esperados = {
        "003001 301 sc=UC1 xy=45682000,447126000 z=0 alto=20 ancho=16 ang=45 rot=Calle Mayor",
        "003001 301 sc=UC1 xy=45683000,447127000 z=0 alto=8 ancho=6 ang=0 rot=SEGUNDO BLOQUE",
        "005201 201 sc=UC1 p=45670000,447120000,0;45670125,447119950,0;45670250,447119900,0;45670375,447119850,0; "
        "coin={}",
        "005203 203 sc=UC1 p=45610000,447010000,60025;45611000,447009000,-150;45612000,447009500,200; "
        "elin=1/77 coin={005201/0;} atr=/ACERA DE LA CALLE MAYOR NORTE",
        "100101 101 sc=UC1 xy=45678912,447123450 z=-350 alto=1 ancho=12 ang=0 atr=/POZO",
        "100101 101 sc=UC1 xy=45680000,447124000 z=61240 alto=1 ancho=5 ang=90 atr=/ARQUETA DE REGISTRO NUMERO 7",
        "100101 101 sc=UC2 xy=100000,200000 z=0 alto=1 ancho=5 ang=0 atr=/OTRA",
        "100102 302 sc=UC1 xy=45681050,447125025 z=65537 alto=10 ancho=9 ang=270",
        "145510 303 sc=UC1 xy=45632000,447032000 z=0 alto=10 ancho=8 ang=180 rot=01 clase=1540 estilo=22 "
        "ref=0123401VK4745S parcela=1 manzana=1234 plano=VK4745S cuadricula=0 ini=00 poligono=0 zona=0 entidad=0 "
        "via=321 policia=45 dup=B paraje=0 abstracta=0",
    };
    // Compared as a whole vector, so both count and order must match.
    EXPECT_EQ(compara_documentos::Elementos(*d.d), esperados);
    std::vector<std::string> cuentas;
    for (const std::string& l : log.lineas)
        if (l.rfind("** ", 0) == 0) cuentas.push_back(l);
    // Counts per unit: UC1 has 2 tramos (one with coincidences), 3 points, 2 texts, 1 surface and
    // 2 attributes; UC2 has a single point.
    EXPECT_EQ(cuentas, (std::vector<std::string>{
                           "** Unidad de Captura: UC1", "** Leídos 2 Tramos.", "** 1 tramos con coincidencias de código.",
                           "** Leídos 3 Puntos.", "** Leídos 2 Textos.", "** Leídas 1 Superficies.",
                           "** Leídos 2 Atributos.", "** Unidad de Captura: UC2", "** Leídos 0 Tramos.",
                           "** 0 tramos con coincidencias de código.", "** Leídos 1 Puntos.", "** Leídos 0 Textos.",
                           "** Leídas 0 Superficies.", "** Leídos 0 Atributos."}));
}

}  // namespace

namespace {

// ---- MUC sets ---------------------------------------------------------------------

// A MUC centroid with its reference, the style the reference gives and the
// label the reader derives.
Relleno CentroideMUC(const std::string& unidad, const std::string& codigo, std::int16_t clase, double x,
                     std::int16_t estilo, const std::string& ref, const std::string& rotulo) {
    // Sets class, style and cadastral reference. Only class 1540 also gets street, house number
    // and duplicate.
    return [=](cldGElto& e) {
        Base(e, 303, codigo, unidad);
        e.Centroide(clase);
        e.X0 = x, e.Y0 = 4470300;
        e.Alto(10), e.Ancho(8);
        e.Estilo(estilo);
        e.RefCat(ref);
        e.Rotulo(rotulo);
        if (clase == 1540) {
            e.Via(321);
            e.Policia(45);
            e.Duplicado("B");
        }
    };
}

// What a MUC unit carries besides its centroids: the urban elements of the
// classic sets but their classic centroids (and the centroid angles, which
// the MUC records do not hold).
std::vector<Relleno> ComunesMUC(const std::string& u) {
    // Keeps the first eight Urbanos elements (points, texts and lines) and drops its four
    // centroids.
    std::vector<Relleno> v = Urbanos(u);
    v.resize(8);
    v[0] = [u](cldGElto& e) {
        Base(e, 101, "100101", u);
        e.X0 = 456789.12, e.Y0 = 4471234.5, e.Z0 = 612.4;
        e.Ancho(12);
        e.Angulo = Radianes(30);
        e.AtrTextual = "POZO";
    };
    // A class-0 centroid without an angle takes the place of the classic one.
    v.push_back([u](cldGElto& e) {
        Base(e, 303, "145520", u);
        e.Centroide(0);
        e.X0 = 456300, e.Y0 = 4470300;
        e.Alto(10), e.Ancho(8);
        e.Rotulo("JARDIN");
    });
    return v;
}

TEST(IdaYVueltaFICC, UrbanoMUC) {
    IdaYVuelta iv(AmbitoFICC::Urbana, FormatoFICC::MUC);
    std::vector<Relleno> u = ComunesMUC("UC1");
    // Six centroids of classes 1540, 1550, 1531 and 1536 with styles 22, 33 and 44; the last one
    // repeats its fourteen-character reference as its label.
    u.push_back(CentroideMUC("UC1", "145510", 1540, 456310, 22, "0123401VK4745S", "01"));
    u.push_back(CentroideMUC("UC1", "135401", 1550, 456320, 22, "0123401VK4745S", "01234"));
    u.push_back(CentroideMUC("UC1", "135301", 1531, 456330, 22, "0123401VK4745S", "_A"));
    u.push_back(CentroideMUC("UC1", "135501", 1536, 456340, 22, "0123401VK4745S", "b"));
    u.push_back(CentroideMUC("UC1", "145510", 1540, 456350, 33, "28900A01200045", "45"));
    u.push_back(CentroideMUC("UC1", "145510", 1540, 456360, 44, "12345678901234", "12345678901234"));
    // UC2 holds only the common elements.
    iv.Escribe({{"UC1", u}, {"UC2", ComunesMUC("UC2")}});
    EXPECT_TRUE(iv.escrito.lineas.empty()) << iv.escrito.Texto();
    iv.Lee();
    EXPECT_EQ(iv.Errores(), std::vector<std::string>{});
    EXPECT_EQ(ComparaDocumentos(*iv.origen.d, *iv.destino.d), "");
}

TEST(IdaYVueltaFICC, RusticoMUC) {
    IdaYVuelta iv(AmbitoFICC::Rustica, FormatoFICC::MUC);
    // The elements' unit is "12", and the key "28900A012" gives polygon 12 and sector character A.
    std::vector<Relleno> u = ComunesMUC("12");
    u.push_back(CentroideMUC("12", "145510", 1540, 356310, 33, "28900A01200045", "45"));
    u.push_back(CentroideMUC("12", "135401", 1550, 356320, 33, "28900A01200000", "P.12"));
    u.push_back(CentroideMUC("12", "135501", 1536, 356330, 33, "28900A01200045", "a"));
    u.push_back(CentroideMUC("12", "145510", 1540, 356340, 55, "0123401VK4745S", "0123401"));
    iv.Escribe({{"28900A012", u}});
    EXPECT_TRUE(iv.escrito.lineas.empty()) << iv.escrito.Texto();
    iv.Lee();
    EXPECT_EQ(iv.Errores(), std::vector<std::string>{});
    EXPECT_EQ(ComparaDocumentos(*iv.origen.d, *iv.destino.d), "");
}

}  // namespace
