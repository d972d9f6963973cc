/*
 * Tests the reading of tramo files and the helpers around it. These cover identifying a file by
 * its header letters and size, analysing the header into a CabeceraTramos (separator class,
 * municipality key, scale, refusal text or MUC doubt), and scanning the capture units while
 * reporting progress to a listener. ArchivoFICC, opened by OpenArchivo for a separator class,
 * yields one record per LeerRegistro along with its length, number and position. The column
 * helpers turn record columns into numbers, texts and tramo points. Every test builds its files in
 * memory through ArchivosDePrueba, so its paths exist only for that test.
 */
#include "exchange/ficc/LectorFICC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/ErrorSistema.h"
#include "core/documento/OyenteCalculo.h"
#include "platform/Ajustes.h"
#include "tests/support/ArchivosMemoria.h"
#include "tests/support/AvisosGuion.h"

namespace {

// A record of 80 columns: the text at column 1, blanks after it.
std::string R(const std::string& texto) {
    // Unlike the attribute test's R, no line end is added, and longer text is cut to 80.
    std::string r = texto;
    r.resize(80, ' ');
    return r;
}

// A record with fields put at their columns (from 1).
struct Campos {
    std::string r = std::string(80, ' ');
    // Columns count from 1, and t overwrites t.size() characters. A field reaching past column 80
    // replaces up to the end and lengthens the record.
    Campos& En(std::size_t columna, const std::string& t) {
        r.replace(columna - 1, t.size(), t);
        return *this;
    }
};

// A classic tramo header: "T" + letter, municipality 016 080, name,
// company, date, scale.
std::string Cabecera(const std::string& letras = "TU", const std::string& nombre = "VILLA PRUEBA",
                     const std::string& empresa = "EMPRESA") {
    // Columns 6-11 hold "016080", which the header reader turns into the key 016080U or 016080R.
    // The scale 01000 at column 69 reads as 1000, and the date at column 56 is reported as it
    // stands.
    return Campos{}
        .En(1, letras)
        .En(6, "016")
        .En(9, "080")
        .En(21, nombre)
        .En(48, empresa)
        .En(56, "010224")
        .En(69, "01000")
        .r;
}

// The separator follows every record, the last one included.
std::string Une(const std::vector<std::string>& registros, const std::string& separador) {
    std::string s;
    for (const std::string& r : registros) s += r + separador;
    return s;
}

// Records each progress title so the tests can check the two scanning phases.
struct Grabador : OyenteCalculo {
    std::vector<std::string> inicios;
    int valores = 0, finales = 0;
    void BarInicio(const std::string& t, double, double) override { inicios.push_back(t); }
    void BarValor(double) override { ++valores; }
    void BarFinal() override { ++finales; }
};

// The header plus five records make the 6 read. The three starting with "/" give keys ABC0000001,
// ABC0000002 and ABC0000001 again, so there are 2 distinct units and 1 repeat.
const std::vector<std::string> Tramos = {
    Cabecera(),  R("/ABC0000001 primera"), R("*000100000001"), R("/ABC0000002"), R("/ABC0000001 otra vez"),
    R("100"),
};

TEST(LectorFICC, LasCuatroClasesDeSeparadorLeenLasMismasUnidades) {
    struct Caso {
        std::string separador;
        std::int16_t tipo;
        std::int32_t longitud;
        std::string lineas;
    };
    // Separator class 1 is none, 2 is CR LF, 3 is LF only and 4 is CR only. LongitudRegistro adds
    // the separator's bytes to the 80 columns, giving 80, 82, 81 and 81.
    const std::vector<Caso> casos = {
        {"", 1, 80, "No hay Saltos de Línea.\r\nNo hay Retornos de Carro.\r\n"},
        {"\r\n", 2, 82, "Tiene Retornos de Carro.\r\nTiene Saltos de Línea.\r\n"},
        {"\n", 3, 81, "No hay Retornos de Carro.\r\nTiene Saltos de Línea.\r\n"},
        {"\r", 4, 81, "No hay Saltos de Línea.\r\nTiene Retornos de Carro.\r\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        ArchivosDePrueba a;
        a->Archivo("/d/tramosU.t", Une(Tramos, c.separador));
        Grabador g;
        const UnidadesTramos u = LectorFICC(VarianteFICC::ClasicoUrbana).ExplorarUnidades("/d/tramosU.t", &g);
        EXPECT_EQ(u.Cabecera.TipoSeparador, c.tipo);
        EXPECT_EQ(LongitudRegistro(c.tipo), c.longitud);
        EXPECT_EQ(u.Unidades, (std::vector<std::string>{"ABC0000001", "ABC0000002"}));
        EXPECT_EQ(u.NumRegistrosLeidos, 6);
        EXPECT_EQ(u.Repetidas, 1);
        EXPECT_EQ(u.TextoCabecera,
                  "Archivo: /d/tramosU.t\r\nMunicipio: 016080 VILLA PRUEBA\r\nEmpresa: EMPRESA\r\n"
                  "Fecha: 010224\r\nEscala: 1000\r\n\r\n" +
                      c.lineas +
                      "\r\n6 registros leídos.\r\n2 unidades de captura diferentes encontradas.\r\n"
                      "Se encontraron 1 unidades de captura repetidas.\r\n");
        EXPECT_EQ(u.Cabecera.ClaveMunicipio, "016080U");
        EXPECT_EQ(u.Cabecera.Escala, 1000);
        EXPECT_EQ(g.inicios, (std::vector<std::string>{"Analizando ...\r\n/d/tramosU.t",
                                                        "Buscando unidades de captura ..."}));
        // Each of the two bar phases is closed, so there are two finals.
        EXPECT_EQ(g.finales, 2);
    }
}

TEST(LectorFICC, IdentificaPorLasLetrasYElTamano) {
    struct Caso {
        std::string contenido;
        bool es;
        VarianteFICC v;
    };
    // The header plus 80 blanks make 160 bytes; the case one byte shorter is not identified. On
    // refusal v keeps its value, ClasicoUrbana here.
    const std::string resto(80, ' ');
    const std::vector<Caso> casos = {
        {Cabecera("TU") + resto, true, VarianteFICC::ClasicoUrbana},
        {Cabecera("TR") + resto, true, VarianteFICC::ClasicoRustica},
        {Cabecera("TCP") + resto, true, VarianteFICC::MUCUrbana},
        {Cabecera("TCD") + resto, true, VarianteFICC::MUCRustica},
        {Cabecera("TCX") + resto, false, VarianteFICC::ClasicoUrbana},
        {Cabecera("PU") + resto, false, VarianteFICC::ClasicoUrbana},
        {Cabecera("TU") + resto.substr(1), false, VarianteFICC::ClasicoUrbana},
    };
    for (const Caso& c : casos) {
        ArchivosDePrueba a;
        a->Archivo("/d/t", c.contenido);
        VarianteFICC v = VarianteFICC::ClasicoUrbana;
        // TU and TR are classic, and TCP and TCD are MUC urban and rustic. TCX and PU are not
        // identified.
        EXPECT_EQ(IdentificaTramosFICC("/d/t", v), c.es) << c.contenido.substr(0, 3);
        EXPECT_EQ(v, c.v) << c.contenido.substr(0, 3);
    }
    ArchivosDePrueba a;
    // A pipe at the path is not identified.
    a->Tuberia("/d/p");
    VarianteFICC v;
    EXPECT_FALSE(IdentificaTramosFICC("/d/p", v));
}

TEST(LectorFICC, CabecerasRechazadas) {
    struct Caso {
        VarianteFICC v;
        std::string contenido;
        std::string ruta;
        std::string motivo;
    };
    const std::string resto = std::string(80, ' ');
    // A missing path, 159 bytes and an empty file are refused before the letters are read. Letter
    // 1 must be T, and letter 2 must be U, R or C by variant. The municipality columns split as
    // 016|8E8, 1E3|080 and 016|-01, and in each one half fails.
    const std::vector<Caso> casos = {
        {VarianteFICC::ClasicoUrbana, "", "/d/otroU.t", "NO EXISTE."},
        {VarianteFICC::ClasicoUrbana, std::string(159, 'T'), "/d/tU.t", "DEMASIADO PEQUEÑO."},
        {VarianteFICC::ClasicoUrbana, std::string(), "/d/tU.t", "DEMASIADO PEQUEÑO."},
        {VarianteFICC::ClasicoUrbana, Cabecera("XU") + resto, "/d/tU.t", "Carácter 1 de cabecera no es 'T'"},
        {VarianteFICC::ClasicoUrbana, Cabecera("TR") + resto, "/d/tU.t", "Carácter 2 de cabecera no es 'U'"},
        {VarianteFICC::ClasicoRustica, Cabecera("TU") + resto, "/d/tR.t", "Carácter 2 de cabecera no es 'R'"},
        {VarianteFICC::MUCUrbana, Cabecera("TX") + resto, "/d/tU.t", "Carácter 2 de cabecera no es 'C'"},
        // The municipality's two numbers must each fit three figures.
        {VarianteFICC::MUCUrbana, Campos{}.En(1, Cabecera("TCP")).En(6, "0168E8").r + resto, "/d/tU.t",
         "Municipio de cabecera (columnas 6 a 11) no válido"},
        {VarianteFICC::ClasicoUrbana, Campos{}.En(1, Cabecera()).En(6, "1E3080").r + resto, "/d/tU.t",
         "Municipio de cabecera (columnas 6 a 11) no válido"},
        {VarianteFICC::ClasicoRustica, Campos{}.En(1, Cabecera("TR")).En(6, "016-01").r + resto, "/d/tR.t",
         "Municipio de cabecera (columnas 6 a 11) no válido"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.motivo);
        ArchivosDePrueba a;
        // Both names get the same content and c.ruta picks one, while /d/otroU.t is never written.
        // A refused header has separator class 0 and its reason in Texto.
        a->Archivo("/d/tU.t", c.contenido);
        a->Archivo("/d/tR.t", c.contenido);
        const CabeceraTramos cab = LectorFICC(c.v).AnalizarCabecera(c.ruta);
        EXPECT_EQ(cab.TipoSeparador, 0);
        EXPECT_EQ(cab.Texto, c.motivo);
    }
}

TEST(LectorFICC, UnArchivoIdentificadoSeDescribeOSeRechazaConMotivo) {
    // Headers whose municipality columns hold an exponent, a sign or blanks:
    // accepted, the key has seven characters; refused, a reason is given.
    const std::string resto(80, ' ');
    for (const std::string municipio : {"0168E8", "9E9999", "-1-001", "      ", "016080", "1.5 80"}) {
        SCOPED_TRACE(municipio);
        ArchivosDePrueba a;
        a->Archivo("/set/tramosU.htr", Campos{}.En(1, Cabecera("TCP")).En(6, municipio).r + resto);
        VarianteFICC v = VarianteFICC::ClasicoUrbana;
        // Identification accepts all six headers, whatever their municipality columns, and TCP
        // sets v to MUC urban.
        ASSERT_TRUE(IdentificaTramosFICC("/set/tramosU.htr", v));
        const UnidadesTramos u = LectorFICC(v).ExplorarUnidades("/set/tramosU.htr");
        EXPECT_FALSE(u.Cabecera.Texto.empty());
        if (u.Cabecera.TipoSeparador != 0) { EXPECT_EQ(u.Cabecera.ClaveMunicipio.size(), 7u); }
    }
}

TEST(LectorFICC, CientoSesentaBytesSeAnalizanYUnaTuberiaSeRechazaSinColgarse) {
    ArchivosDePrueba a;
    // Exactly 160 bytes with no separator give class 1, and the unit key "UNIDAD" is padded to
    // ten.
    a->Archivo("/d/tU.t", Cabecera() + R("/UNIDAD"));
    const UnidadesTramos u = LectorFICC(VarianteFICC::ClasicoUrbana).ExplorarUnidades("/d/tU.t");
    EXPECT_EQ(u.Cabecera.TipoSeparador, 1);
    EXPECT_EQ(u.Unidades, (std::vector<std::string>{"UNIDAD    "}));

    a->Tuberia("/d/fifoU.t");
    // AnalizarCabecera refuses a pipe with class 0 and a text starting "ERROR ", while OpenArchivo
    // throws ErrorSistema for it.
    const CabeceraTramos c = LectorFICC(VarianteFICC::ClasicoUrbana).AnalizarCabecera("/d/fifoU.t");
    EXPECT_EQ(c.TipoSeparador, 0);
    EXPECT_EQ(c.Texto.rfind("ERROR ", 0), 0u) << c.Texto;
    EXPECT_THROW(OpenArchivo("/d/fifoU.t", 1), ErrorSistema);
}

TEST(LectorFICC, AngulocSoloConLosDosCamposYNumerosDeLaCabecera) {
    struct Caso {
        std::string nombre, empresa;
        bool angulo;
    };
    // AnguloCentroides is set only when both the name and the company fields read ANGULOC. The
    // municipality fields read the same in all three cases.
    for (const Caso& c : std::vector<Caso>{{"ANGULOC", "ANGULOC", true}, {"ANGULOC", "OTRA", false},
                                           {"PUEBLO", "ANGULOC", false}}) {
        ArchivosDePrueba a;
        a->Archivo("/d/tR.t", Cabecera("TR", c.nombre, c.empresa) + R("/1"));
        const CabeceraTramos cab = LectorFICC(VarianteFICC::ClasicoRustica).AnalizarCabecera("/d/tR.t");
        EXPECT_EQ(cab.AnguloCentroides, c.angulo) << c.nombre << "/" << c.empresa;
        EXPECT_EQ(cab.ClaveMunicipio, "016080R");
        EXPECT_EQ(cab.DelegacionCabecera, 1);  // columns 6-7: "01"
        EXPECT_EQ(cab.MunicipioCabecera, 80);
    }
}

TEST(LectorFICC, UnSeparadorMasAllaDelMillonNoCambiaLaClase) {
    ArchivosDePrueba a;
    std::string s = Cabecera();
    while (s.size() < 1000001) s += R("0");
    // s is cut to exactly 1,000,001 bytes with no separator inside. In justoU.t the LF sits at
    // index 1,000,001 and the header reads class 1. In dentroU.t it sits at index 1,000,000 and
    // gives class 3, so the search spans indices 0 to 1,000,000.
    s.resize(1000001);
    a->Archivo("/d/justoU.t", s + "\n" + R("1"));
    a->Archivo("/d/dentroU.t", s.substr(0, 1000000) + "\n" + R("1"));
    LectorFICC l(VarianteFICC::ClasicoUrbana);
    EXPECT_EQ(l.AnalizarCabecera("/d/justoU.t").TipoSeparador, 1);
    EXPECT_EQ(l.AnalizarCabecera("/d/dentroU.t").TipoSeparador, 3);
}

// Reads every record of a file opened with class tipo. After the last one, Registro holds "/" and
// 79 blanks, which ultimo captures, and a further read stays false.
std::vector<std::string> LeeTodo(const std::string& contenido, std::int16_t tipo, std::string* ultimo = nullptr) {
    ArchivosDePrueba a;
    a->Archivo("/d/f", contenido);
    std::unique_ptr<ArchivoFICC> f = OpenArchivo("/d/f", tipo);
    std::vector<std::string> r;
    while (f->LeerRegistro()) r.push_back(f->Registro);
    if (ultimo) *ultimo = f->Registro;
    EXPECT_FALSE(f->LeerRegistro());
    return r;
}

TEST(LectorFICC, RegistrosDeLineasYDeBloques) {
    struct Caso {
        std::string nombre;
        std::string contenido;
        std::int16_t tipo;
        std::vector<std::string> registros;
    };
    // In class 2, an empty line is 80 blanks, a lone CR ends a line, a lone LF stays inside it, a
    // 90-character line is kept whole, and a tab at a line's start ends the reading. In class 1, a
    // NUL at a block's start ends it but a blank does not. In classes 3 and 4, a last block
    // missing its separator or part of its width still counts.
    const std::string largo(90, 'x');
    const std::vector<Caso> casos = {
        {"línea vacía: 80 blancos", "A\r\n\r\nB\r\n", 2, {R("A"), R(""), R("B")}},
        {"CR solo también corta", "A\rB\r\nC", 2, {R("A"), R("B"), R("C")}},
        {"LF solo es parte de la línea", "A\nB\r\n", 2, {R("A\nB")}},
        {"línea de 90 entera", largo + "\r\nB\r\n", 2, {largo, R("B")}},
        {"tabulador termina", "A\r\n\tB\r\nC\r\n", 2, {R("A")}},
        {"NUL termina un bloque", R("A") + std::string(1, '\0') + std::string(79, 'B'), 1, {R("A")}},
        {"blanco inicial no termina", R(" A") + R("B"), 1, {R(" A"), R("B")}},
        {"último bloque sin su LF", R("A") + "\n" + R("B"), 3, {R("A"), R("B")}},
        {"bloque corto al final", R("A") + "\r" + "BC", 4, {R("A"), R("BC")}},
        {"separadores mezclados en bloques", R("A") + "\r" + R("B") + "\n", 4, {R("A"), R("B")}},
        {"archivo vacío", "", 3, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        std::string ultimo;
        EXPECT_EQ(LeeTodo(c.contenido, c.tipo, &ultimo), c.registros);
        EXPECT_EQ(ultimo, "/" + std::string(79, ' '));
    }
}

TEST(LectorFICC, RegistrosCortadosPorElFinalYSuNumero) {
    // Each record's number in the file, and the columns written of one the
    // end of the file cuts short (80: whole).
    struct Caso {
        std::string nombre;
        std::string contenido;
        std::int16_t tipo;
        std::vector<std::size_t> largos;
    };
    const std::vector<Caso> casos = {
        {"líneas enteras", R("A") + "\r\n" + R("B") + "\r\n", 2, {80, 80}},
        {"última línea sin salto, entera", R("A") + "\r\n" + R("B"), 2, {80, 80}},
        {"última línea cortada", R("A") + "\r\n" + "B 12345", 2, {80, 7}},
        {"línea corta con su salto no está cortada", "A\r\nB\r\n", 2, {80, 80}},
        {"bloque cortado", R("A") + "B 123", 1, {80, 5}},
        {"bloque de LF cortado", R("A") + "\n" + "B 1234567", 3, {80, 9}},
        {"bloque entero sin su LF", R("A") + "\n" + R("B"), 3, {80, 80}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ArchivosDePrueba a;
        a->Archivo("/d/f", c.contenido);
        std::unique_ptr<ArchivoFICC> f = OpenArchivo("/d/f", c.tipo);
        std::vector<std::size_t> largos;
        std::uint64_t segundo = 0;
        while (f->LeerRegistro()) {
            largos.push_back(f->Largo());
            // Cortado holds exactly when fewer than 80 columns were written; a short line that
            // ends in its separator counts as 80, whole.
            EXPECT_EQ(f->Cortado(), f->Largo() < 80);
            EXPECT_EQ(f->NumeroRegistro(), largos.size());
            // Siguiente, read on record 1, gives the position of record 2, used below.
            if (largos.size() == 1) segundo = f->Siguiente();
        }
        EXPECT_EQ(largos, c.largos);
        // Back to the second record: numbered as the caller says.
        ASSERT_TRUE(f->Posiciona(segundo, 1));
        ASSERT_TRUE(f->LeerRegistro());
        EXPECT_EQ(f->NumeroRegistro(), 2u);
        EXPECT_EQ(f->Registro[0], 'B');
    }
}

TEST(LectorFICC, RegistroDeTramoQueNoSePuedeLeer) {
    // Columns 3-26, 29-52 and 55-78 hold the three points' X, Y and Z.
    const std::string sano = Campos{}.En(3, "44000000").En(11, "447000012").En(20, "0001234").r;
    struct Caso {
        std::string nombre;
        std::string registro;
        std::size_t largo;
        std::string fallo;
    };
    // Blanks, tabs around a number and a sign, whether leading or after fill zeros, pass. A
    // letter, an inner blank or a second decimal point fail, quoting the field's columns and text,
    // even at 29-36 with the first point blank. Columns 1-2 and 27-28 are not read. A cut at
    // column 2, or after a complete X and Y (19, 28), passes. A cut inside X or Y, or at 10 with Y
    // unwritten, fails, and a cut cota fails unless its written part is blank (23).
    const std::vector<Caso> casos = {
        {"sano", sano, 80, ""},
        {"blancos", R(""), 80, ""},
        {"negativos de los escritores y con signo", Campos{}.En(3, "000-0350").En(11, "-00012.5").En(20, "+12").r,
         80, ""},
        {"blancos y tabuladores alrededor", Campos{}.En(3, " 4400\t  ").En(11, "\t4470").r, 80, ""},
        {"letra en la X", Campos{sano}.En(5, "A").r, 80, "columnas 3-10 con \"44A00000\", que no es un número"},
        {"solo letras en la Y", Campos{sano}.En(11, "ABCDEFGHI").r, 80,
         "columnas 11-19 con \"ABCDEFGHI\", que no es un número"},
        {"letra en la cota", Campos{sano}.En(26, "x").r, 80, "columnas 20-26 con \"000123x\", que no es un número"},
        {"blanco dentro", Campos{sano}.En(14, " ").r, 80, "columnas 11-19 con \"447 00012\", que no es un número"},
        {"dos puntos decimales", Campos{sano}.En(11, "4470.0.12").r, 80,
         "columnas 11-19 con \"4470.0.12\", que no es un número"},
        {"letra en un punto que no se toma", Campos{}.En(29, "abc").r, 80,
         "columnas 29-36 con \"abc\", que no es un número"},
        {"la zona no es coordenada", Campos{sano}.En(1, "ZZ").En(27, "ZZ").r, 80, ""},
        {"cortado en la X", sano, 6, "el archivo acaba en su columna 6"},
        {"cortado tras la X", sano, 10, "el archivo acaba en su columna 10"},
        {"cortado en la Y", sano, 14, "el archivo acaba en su columna 14"},
        {"cortado tras la Y, sin cota escrita", sano, 19, ""},
        {"cortado en la cota", sano, 23, "el archivo acaba en su columna 23"},
        {"cortado tras el primer punto", sano, 28, ""},
        {"cortado antes de todo", sano, 2, ""},
        {"cortado en la Y del segundo punto", Campos{sano}.En(29, "44000100").En(37, "447000100").r, 40,
         "el archivo acaba en su columna 40"},
        {"cortado, cota de blancos", Campos{}.En(3, "44000000").En(11, "447000012").r, 23, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(FalloPuntosTramo(c.registro, c.largo), c.fallo);
    }
}

TEST(LectorFICC, UnaLineaEnormeSoloGuardaSuPrincipio) {
    const std::string enorme(3 * 1000 * 1000, 'z');
    // The 3,000,000-character line keeps only its first ArchivoFICC::MaxLinea characters, and
    // reading resumes with B after it.
    const std::vector<std::string> r = LeeTodo("A\r\n" + enorme + "\r\nB\r\n", 2);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[1], std::string(ArchivoFICC::MaxLinea, 'z'));
    EXPECT_EQ(r[2], R("B"));
}

TEST(LectorFICC, ClavesDeUnidad) {
    struct Caso {
        VarianteFICC v;
        std::string registro;
        std::string clave;
    };
    // Classic urban and MUC urban keys are the ten characters after "/", with short ones padded,
    // and classic rustic takes eight. For MUC rustic only "28900A012ZZ" gives nine; a digit sixth,
    // a blank ninth or a blank first give eight.
    const std::vector<Caso> casos = {
        {VarianteFICC::ClasicoUrbana, "/ABCDEFGHIJKLMN", "ABCDEFGHIJ"},
        {VarianteFICC::ClasicoRustica, "/001002003XYZ", "00100200"},
        {VarianteFICC::MUCUrbana, "/AB D", "AB D      "},
        {VarianteFICC::MUCRustica, "/28900A012ZZ", "28900A012"},
        {VarianteFICC::MUCRustica, "/289001012", "28900101"},
        {VarianteFICC::MUCRustica, "/28900A01 ", "28900A01"},
        {VarianteFICC::MUCRustica, "/ 8900A012", " 8900A01"},
    };
    for (const Caso& c : casos) EXPECT_EQ(LectorFICC(c.v).ClaveUnidad(R(c.registro)), c.clave) << c.registro;
}

TEST(LectorFICC, ClavesComparadasExactasEnElOrdenDeAparicion) {
    ArchivosDePrueba a;
    // Keys are compared byte for byte, so abc and ABC differ. The third record's key equals the
    // first's once cut to ten, which makes the one repeat, and units keep the order they first
    // appear in.
    a->Archivo("/d/tU.t", Une({Cabecera(), R("/abc"), R("/ABC"), R("/abc       resto distinto"), R("/ABC X")}, "\n"));
    const UnidadesTramos u = LectorFICC(VarianteFICC::ClasicoUrbana).ExplorarUnidades("/d/tU.t");
    EXPECT_EQ(u.Unidades, (std::vector<std::string>{"abc       ", "ABC       ", "ABC X     "}));
    EXPECT_EQ(u.Repetidas, 1);
}

TEST(LectorFICC, SinUnidadesYMuchasUnidades) {
    ArchivosDePrueba a;
    // With no record starting "/", the count line says 0 and the repeats line is left out.
    a->Archivo("/d/vacioU.t", Une({Cabecera(), R("1"), R("2")}, ""));
    const UnidadesTramos v = LectorFICC(VarianteFICC::ClasicoUrbana).ExplorarUnidades("/d/vacioU.t");
    EXPECT_TRUE(v.Unidades.empty());
    EXPECT_NE(v.TextoCabecera.find("0 unidades de captura diferentes encontradas."), std::string::npos);
    EXPECT_EQ(v.TextoCabecera.find("repetidas"), std::string::npos);

    std::string s = Cabecera();
    // "/0" to "/999999" are all distinct, giving a million units and, with the header, 1,000,001
    // records.
    for (int i = 0; i < 1000000; ++i) {
        std::string r = R("/" + std::to_string(i));
        s += r;
    }
    a->Archivo("/d/muchasU.t", s);
    const UnidadesTramos m = LectorFICC(VarianteFICC::ClasicoUrbana).ExplorarUnidades("/d/muchasU.t");
    EXPECT_EQ(m.Unidades.size(), 1000000u);
    EXPECT_EQ(m.NumRegistrosLeidos, 1000001);
}

TEST(LectorFICC, NumerosDeColumnas) {
    struct Caso {
        std::string texto;
        double valor;
        std::int32_t entero;
    };
    // NumeroColumnas skips leading blanks and tabs and stops at the first character that does not
    // continue the number ("7abc", "12 34", "1,5"). No number, or an overflow such as 1e999, gives
    // 0. EnteroColumnas rounds halves to even (2.5 to 2, 3.5 to 4, -2.5 to -2) and gives 0 beyond
    // 32 bits (9999999999). A sign after fill zeros makes the value negative, a bare or doubled
    // sign gives 0, and a sign after a nonzero digit ends the number (1-5 is 1).
    const std::vector<Caso> casos = {
        {"  12", 12, 12},          {"2.5", 2.5, 2},          {"3.5", 3.5, 4},         {"-2.5", -2.5, -2},
        {" \t7abc", 7, 7},         {"abc", 0, 0},            {"", 0, 0},              {"12 34", 12, 12},
        {"9999999999", 9999999999.0, 0}, {"1e999", 0, 0},    {"1e3", 1000, 1000},     {"-", 0, 0},
        {".5", 0.5, 0},            {"1,5", 1, 1},
        // The writers' negative numbers: the sign after the fill zeros.
        {"000-350", -350, -350},   {"-000350", -350, -350}, {"0-2.5", -2.5, -2},    {"00-", 0, 0},
        {"00-x", 0, 0},            {"00--5", 0, 0},          {"1-5", 1, 1},
    };
    for (const Caso& c : casos) {
        const std::string r = R(c.texto);
        EXPECT_EQ(NumeroColumnas(r, 1, 12), c.valor) << c.texto;
        EXPECT_EQ(EnteroColumnas(r, 1, 12), c.entero) << c.texto;
    }
    // Columns 2-3 are counted in bytes, the third being the single byte before c, and that byte
    // comes back as ñ. Columns past the text's end give 0.
    EXPECT_EQ(TextoColumnas("ab\xf1" "c", 2, 3), "bñ");
    EXPECT_EQ(NumeroColumnas("12", 5, 9), 0);
}

TEST(LectorFICC, PuntosDeUnRegistroDeTramo) {
    struct Caso {
        std::string nombre;
        std::string registro;
        std::int16_t cuenta;
        double x1, y2;
    };
    // Coordinates are read in hundredths: 00010000 is 100 and 000020100 is 201. A point of 0.15 in
    // both X and Y reads as zero and the count drops to 0, though the second point's Y is still
    // stored. An X alone counts as one point.
    const std::vector<Caso> casos = {
        {"tres", Campos{}.En(3, "00010000").En(11, "000020000").En(29, "00010100").En(37, "000020100")
                     .En(55, "00010200").En(63, "000020200").r, 3, 100, 201},
        {"15 cm es 0", Campos{}.En(3, "00000015").En(11, "000000015").En(29, "00010100").En(37, "000020100").r,
         0, 0, 201},
        {"solo X", Campos{}.En(3, "00010000").r, 1, 100, 0},
        {"blancos", R(""), 0, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const PuntosRegistro p = LeerPuntosTramo(c.registro);
        EXPECT_EQ(p.Cuenta, c.cuenta);
        EXPECT_DOUBLE_EQ(p.X[0], c.x1);
        EXPECT_DOUBLE_EQ(p.Y[1], c.y2);
    }
}

// The MUC doubts come back to the caller, asked of no one: each stops the
// analysis as the refusal a No gives, with its question; let pass, the
// analysis goes on.
TEST(LectorFICC, LasDudasDeLasCabecerasMUCVuelvenSinPreguntar) {
    const std::string resto(80, ' ');
    ArchivosDePrueba a;
    a->Archivo("/d/28900R.htr", Cabecera("TCP") + resto);
    a->Archivo("/d/28900U.htr", Cabecera("TCQ") + resto);
    a->Archivo("/d/28900R.qtr", Cabecera("TCD") + resto);
    GuionAvisos g;  // nothing expected: any prompt fails
    const LectorFICC urbana(VarianteFICC::MUCUrbana);
    struct Caso {
        const char* ruta;
        DudasAceptadas aceptadas;
        DudaCabecera duda;
        const char* texto;
        const char* pregunta;
        int finales;
    };
    // Under MUC urban, a name not ending in U gives the Nombre doubt and stops before any bar is
    // closed, while the TCQ header gives Letra3 after one. Accepting the doubt in DudasAceptadas
    // lets the header through as class 1 with no question.
    const std::vector<Caso> casos = {
        {"/d/28900R.htr", {}, DudaCabecera::Nombre, "NO URBANA.",
         "El nombre del archivo (28900R) no acaba en 'U'.\r\nPuede que no sea FICC-DGC-MUC de Urbana.\r\n\r\n"
         "¿Desea continuar?",
         0},
        {"/d/28900U.htr", {}, DudaCabecera::Letra3, "Carácter 3 de cabecera no es 'P'",
         "Carácter 3 de cabecera no es 'P'.\r\nPuede que no sea FICC-DGC-MUC de Urbana.\r\n\r\n¿Desea continuar?", 1},
        {"/d/28900R.htr", {.Nombre = true}, DudaCabecera::Ninguna, nullptr, "", 1},
        {"/d/28900U.htr", {.Letra3 = true}, DudaCabecera::Ninguna, nullptr, "", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ruta);
        Grabador o;
        const CabeceraTramos cab = urbana.AnalizarCabecera(c.ruta, &o, c.aceptadas);
        EXPECT_EQ(cab.Duda, c.duda);
        EXPECT_EQ(cab.Pregunta, c.pregunta);
        EXPECT_EQ(o.finales, c.finales);
        if (c.texto) {
            EXPECT_EQ(cab.TipoSeparador, 0);
            EXPECT_EQ(cab.Texto, c.texto);
        } else {
            EXPECT_EQ(cab.TipoSeparador, 1);
        }
    }
    // Let pass, the unexpected letter leaves the format without its word.
    const UnidadesTramos u = urbana.ExplorarUnidades("/d/28900U.htr", nullptr, {.Letra3 = true});
    EXPECT_NE(u.Cabecera.Texto.find("\r\nFormato FICC-DGC-MUC\r\nMunicipio:"), std::string::npos);
    // A TCD header in a file named 28900R.qtr raises no doubt for MUC rustic.
    EXPECT_EQ(LectorFICC(VarianteFICC::MUCRustica).AnalizarCabecera("/d/28900R.qtr").Duda, DudaCabecera::Ninguna);
    EXPECT_EQ(LectorFICC(VarianteFICC::ClasicoUrbana).ExtensionTramos(), "htr");
    EXPECT_EQ(LectorFICC(VarianteFICC::MUCRustica).ExtensionTramos(), "qtr");
}

}  // namespace
