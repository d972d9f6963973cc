// The FICC viewer's engine: the header of every variant, the three search
// kinds with their starting points, and every display compared whole, over
// sets built by the independent builder tests/tools/ficc.py and 80-column
// records made here.
#include "reports/VisorFICC.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "codes/defCodigos.h"
#include "core/base/ErrorSistema.h"
#include "tests/support/Pruebas.h"

namespace fs = std::filesystem;

namespace {

const std::string M51(51, '>');

std::string Lee(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void Escribe(const std::string& ruta, const std::string& bytes) { std::ofstream(ruta, std::ios::binary) << bytes; }

// A set built by the independent builder: base + "U." or "R." + p t s a x.
void Conjunto(const CarpetaPrueba& c, const std::string& json, const std::string& base) {
    Escribe(c / "conjunto.json", json);
    const std::string guion = std::string(QUIMBREL_DATOS_PRUEBA) + "/../tools/ficc.py";
    const int rc = std::system(("/usr/bin/python3 '" + guion + "' build '" + (c / "conjunto.json") + "' '" +
                                (c / base) + "' > '" + (c / "salida") + "' 2>&1")
                                   .c_str());
    ASSERT_EQ(rc, 0) << Lee(c / "salida");
}

// The classic urban set of the display tests: one unit with a point, a
// text, a segment of four points and a surface.
std::string JsonUrbano(const std::string& separador) {
    return R"({"formato": "clasico", "ambito": "U", "separador": ")" + separador + R"(",
 "cabecera": {"gerencia": 8, "municipio": 900, "nombre": "PRUEBA VISOR", "empresa": "EMPRESA", "escala": 1000,
              "huso": 31, "dia": 1, "mes": 2, "anyo": 2024},
 "unidades": [{"clave": "ABC1234",
   "P": [{"codigo": 101, "x": 1000.5, "y": 2000.25, "z": 12.5, "tam": 3, "ang": 90, "texto": "PUNTO"},
         {"codigo": 102, "x": 1.0, "y": 2.0, "z": 0.0, "tam": 1, "ang": 0, "texto": "OTRO"}],
   "X": [{"codigo": 301, "x": 1000.5, "y": 2000.25, "alto": 2, "ang": 45, "texto": "CALLE MAYOR"}],
   "T": [{"codigo": 201, "texto": "LINDE", "elin": 0, "puntos": [[1,2,3],[4,5,6],[7,8,9],[10,11,12]]}],
   "S": [{"codigo": 501, "x": 10.0, "y": 20.0, "resto": "RESTO"}]}]})";
}

const std::string CabeceraUrbana =
    "FICC-DGC-CLASICO URBANA   Ger.: 008   Mun.: 900  PRUEBA VISOR              \r\n"
    "Empresa: EMPRESA   Fecha: 01/02/24    Nº Elementos: 2\r\n"
    "Escala: 1000    Huso : 31    Archivo: ";

// An 80-column record with texts at one-based columns.
std::string Registro(std::initializer_list<std::pair<int, std::string>> campos) {
    std::string r(80, ' ');
    for (const auto& [col, t] : campos) r.replace(static_cast<std::size_t>(col - 1), t.size(), t);
    return r;
}

// The whole display of the record found last, as the box shows it.
std::string Pantalla(const VisorFICC& v, const BusquedaFICC& b) {
    if (b.registro.empty()) return v.Bloque() + "\r\n";
    return v.Bloque() + v.Campos(b.unidad, b.registro, b.inicio, b.final);
}

}  // namespace

TEST(VisorFICC, CabeceraDeCadaVariante) {
    CarpetaPrueba c;
    struct Caso {
        std::string cab;  // columns 1-5
        std::string titulo, formato, ambito, linea3;
    };
    const Caso casos[] = {
        {"PUP1 ", "FICC-DGC-CLASICO URBANA", "1", "U", "Escala: 1000    Huso : 31    Archivo: PUNTOS"},
        {"TRO5 ", "FICC-DGC-CLASICO RUSTICA", "1", "R", "Escala: 5000    Huso : 31    Archivo: TRAMOS"},
        {"SCP5 ", "FICC-DGC-MUC URBANA", "2", "U", "Escala: 500     Huso : 31    Archivo: SUPERFICIES"},
        {"ACO2 ", "FICC-DGC-MUC RUSTICA", "2", "R", "Escala: 2000    Huso : 31    Archivo: ATRIBUTOS"},
        {"XCD1 ", "FICC-DGC-MUC", "2", "R", "Huso : 31    Archivo: TEXTOS"},
        {"TCQ2 ", "FICC-DGC-MUC", "2", "R", "Huso : 31    Archivo: TRAMOS"},
        {"P D5 ", "CROQUIS", "1", " ", "Escala: 5000    Huso : 31    Archivo: PUNTOS"},
        {"PUO1 ", "FICC-DGC-CLASICO URBANA", "1", "U", "Escala: 1000    Huso : 31    Archivo: PUNTOS"},
        {"PUD2 ", "FICC-DGC-CLASICO URBANA", "1", "U", "Escala: 2000    Huso : 31    Archivo: PUNTOS"},
        {"PUZ9 ", "FICC-DGC-CLASICO URBANA", "1", "U", "Huso : 31    Archivo: PUNTOS"},
    };
    for (const Caso& k : casos) {
        Escribe(c / "a.t", Registro({{1, k.cab}, {6, "008900"}, {21, "NOMBRE"}, {48, "EMPRESA"}, {56, "311224"},
                                     {63, "31"}, {75, "  1234"}}) +
                               "\r\n");
        VisorFICC v;
        const ComprobacionFICC r = v.ComprobarArchivo(c / "a.t");
        ASSERT_TRUE(r.aceptado) << k.cab;
        EXPECT_EQ(r.mensaje, "");
        EXPECT_EQ(v.FormatoVR, k.formato) << k.cab;
        EXPECT_EQ(v.AmbitoVR, k.ambito) << k.cab;
        EXPECT_EQ(v.CabeceraVR, k.titulo + "   Ger.: 008   Mun.: 900  NOMBRE                    \r\n"
                                         "Empresa: EMPRESA   Fecha: 31/12/24    Nº Elementos: 1234\r\n" +
                                    k.linea3)
            << k.cab;
        EXPECT_EQ(r.informe, M51 + "\r\n" + v.CabeceraVR + "\r\n" + M51 + "\r\n\r\n");
    }
    // The element count: blanks read as 0.
    Escribe(c / "a.t", Registro({{1, "PUP1 "}}));
    VisorFICC v;
    ASSERT_TRUE(v.ComprobarArchivo(c / "a.t").aceptado);
    EXPECT_NE(v.CabeceraVR.find("Nº Elementos: 0\r\n"), std::string::npos);
}

TEST(VisorFICC, ArchivosQueNoSeAceptan) {
    CarpetaPrueba c;
    struct Caso {
        std::string bytes;
        std::string mensaje;
        bool noOficial;
    };
    const Caso casos[] = {
        {Registro({{1, "QUP1"}}) + "\r\n", "Archivo seleccionado no contiene formato oficial.", true},
        {Registro({{1, "PXP1"}}) + "\r\n", "Archivo seleccionado no contiene formato oficial.", true},
        {Registro({{1, "P\tP1"}}) + "\r\n", "Archivo seleccionado no contiene formato oficial.", true},
        {Registro({{1, "pUP1"}}) + "\r\n", "Archivo seleccionado no contiene formato oficial.", true},
        {"", "", false},
        {std::string("\x01\x02\x00\xff", 4) + std::string(200, '\x7f'), "", false},
        {"\tPUP1\r\n", "", false},
    };
    for (const Caso& k : casos) {
        Escribe(c / "a", k.bytes);
        VisorFICC v;
        const ComprobacionFICC r = v.ComprobarArchivo(c / "a");
        EXPECT_FALSE(r.aceptado);
        EXPECT_EQ(r.mensaje, k.mensaje);
        EXPECT_EQ(r.formatoNoOficial, k.noOficial);
        EXPECT_EQ(r.informe, "");
    }
    VisorFICC v;
    EXPECT_FALSE(v.ComprobarArchivo("   ").aceptado);
    EXPECT_FALSE(v.Archivo.Abierto());
    const ComprobacionFICC r = v.ComprobarArchivo(c / "no-existe");
    EXPECT_EQ(r.mensaje, "Error 53: No se encontró el archivo (Comprobar Archivo)");
    EXPECT_FALSE(v.Archivo.Abierto());
}

// Every kind of record of a classic urban set, found by each kind of
// search, displayed whole.
TEST(VisorFICC, RegistrosMostradosPorTipo) {
    CarpetaPrueba c;
    Conjunto(c, JsonUrbano("crlf"), "b");
    const std::string unidad = "Unidad de captura: Plano:ABC1234   \r\n";
    {
        VisorFICC v;
        ASSERT_TRUE(v.ComprobarArchivo(c / "bU.p").aceptado);
        BusquedaFICC b = v.Buscar(TipoBusquedaFICC::Registro, "1");
        ASSERT_TRUE(b.encontrado);
        EXPECT_EQ(Pantalla(v, b), M51 + "\r\n" + CabeceraUrbana + "PUNTOS\r\n" + M51 + "\r\n" + "Cabecera: " +
                                      b.registro + "\r\n\r\n");
        b = v.Buscar(TipoBusquedaFICC::Registro, "2");
        EXPECT_EQ(v.Campos(b.unidad, b.registro, b.inicio, b.final),
                  unidad + "Registro: /ABC1234    0000" + std::string(58, ' ') + "000002\r\n\r\n");
        v.ReiniciaBusqueda();
        b = v.Buscar(TipoBusquedaFICC::Elemento, "1");
        ASSERT_TRUE(b.encontrado);
        EXPECT_EQ(v.Campos(b.unidad, b.registro, b.inicio, b.final),
                  unidad + "Registro: " + b.registro + "\r\n>>>>>CAMPOS<<<<<\r\n" +
                      "Código: 000101     Huso: 31\r\n"
                      "Coordenada X: 00100050  Coordenada Y: 000200025  Coordenada Z: 0001250\r\n"
                      "Altura símbolo: 003\r\n"
                      "Orientación símbolo: 0090\r\n"
                      "Atributo símbolo: PUNTO           \r\n");
        // The number found in the record's line, not in the summary.
        const std::string caja = Pantalla(v, b);
        const SeleccionFICC s = v.Seleccion(caja, TipoBusquedaFICC::Elemento);
        EXPECT_EQ(s.largo, 1);
        EXPECT_GT(s.inicio, static_cast<std::int64_t>(caja.find("Registro: ") - 5));
    }
    {
        VisorFICC v;
        ASSERT_TRUE(v.ComprobarArchivo(c / "bU.x").aceptado);
        const BusquedaFICC b = v.Buscar(TipoBusquedaFICC::Cadena, "MAYOR");
        ASSERT_TRUE(b.encontrado);
        EXPECT_EQ(v.Campos(b.unidad, b.registro, b.inicio, b.final),
                  unidad + "Registro: " + b.registro + "\r\n>>>>>CAMPOS<<<<<\r\n" +
                      "Código: 000301   Huso: 31   Coordenada X: 00100050   Coordenada Y: 000200025\r\n"
                      "Tipo Letra: 00\r\n"
                      "Altura Letra: 002\r\n"
                      "Orientación Letra: 0045\r\n"
                      "Texto: CALLE MAYOR                     \r\n");
        // The text selected in the record's line: lines counted as one
        // character each, as the box counts them.
        const std::string caja = Pantalla(v, b);
        const SeleccionFICC s = v.Seleccion(caja, TipoBusquedaFICC::Cadena);
        const std::size_t registro = caja.find("Registro: ");
        std::int64_t lineas = 0;
        for (std::size_t p = caja.find("\r\n"); p < registro; p = caja.find("\r\n", p + 2)) ++lineas;
        const std::string ñ = "Nº";
        EXPECT_EQ(s.inicio, static_cast<std::int64_t>(registro + 10 + 54) - lineas - 1 /* the "º" */);
        EXPECT_EQ(s.largo, 5);
    }
    {
        VisorFICC v;
        ASSERT_TRUE(v.ComprobarArchivo(c / "bU.t").aceptado);
        const BusquedaFICC b = v.Buscar(TipoBusquedaFICC::Cadena, "LINDE");
        ASSERT_TRUE(b.encontrado);
        const std::string tramo = Registro({{1, "*000201000001"}}).substr(0, 13);
        EXPECT_TRUE(b.registro.starts_with(tramo));
        EXPECT_EQ(b.inicio.substr(0, 10), "3100000100");
        EXPECT_EQ(b.final.substr(0, 10), "3100001000");
        EXPECT_EQ(v.Campos(b.unidad, b.registro, b.inicio, b.final),
                  unidad + "Registro: " + b.registro + "\r\n\r\nInicio Tramo: " + b.inicio + "\r\nFinal Tramo: " +
                      b.final + "\r\n");
        EXPECT_EQ(v.Campos(b.unidad, b.registro, "", ""),
                  unidad + "Registro: " + b.registro + "\r\n\r\nTramo: " + b.registro + "\r\n");
    }
    {
        VisorFICC v;
        ASSERT_TRUE(v.ComprobarArchivo(c / "bU.a").aceptado);
        const std::string a = Registro({{1, "000101"}, {7, "0000000001"}, {18, "PUNTO#"}, {25, "TEXTO LARGO"}});
        EXPECT_EQ(v.Campos("U", a, "", ""), "Unidad de captura: U\r\nRegistro: " + a +
                                                "\r\n>>>>>CAMPOS<<<<<\r\nCódigo: 000101\r\nTipología: PUNTO#\r\n"
                                                "Atributo: TEXTO LARGO" +
                                                std::string(45, ' ') + "\r\n");
    }
}

// The surface records of the four variants, their field lines whole.
TEST(VisorFICC, SuperficiesDeLasCuatroVariantes) {
    CarpetaPrueba c;
    const std::string comun = "Código: 000501   Huso: 31   Coordenada X: 00001000   Coordenada Y: 000002000\r\n";
    auto s = [](std::initializer_list<std::pair<int, std::string>> resto) {
        std::string r = Registro({{1, "*000501000001310000100000000200"}, {32, "0"}});
        for (const auto& [col, t] : resto) r.replace(static_cast<std::size_t>(col - 1), t.size(), t);
        return r;
    };
    struct Caso {
        const char* cabecera;
        std::string registro, campos;
    };
    const Caso casos[] = {
        // Classic rural with a number in 45-52 and blanks in 57-70.
        {"SRO5 ", s({{33, "ROTULO1"}, {40, "012"}, {43, "03"}, {45, "04500012"}, {53, "   a"}, {71, "VIA01"}, {76, "00012"}}),
         "Atributo reducido: ROTULO1\r\nMun.Agregado: 012 Zona Con.: 03 Polígono: 045 Parcela: 00012 Subparcela:    a\r\n"
         "Código Vía:VIA01 Nº Policía: 00012\r\n"},
        // Classic rural with a cadastral reference: the grid line.
        {"SRO5 ", s({{33, "ROTULO1"}, {45, "04500012"}, {57, "12345678901234"}}),
         "Atributo reducido: ROTULO1\r\nCuadrícula: 34 Parcela: 567 Código Plano:8901234\r\nCódigo Vía:      Nº Policía:      \r\n"},
        {"SUP1 ", s({{33, "ROTULO URB1"}, {56, "12345"}, {61, "67"}, {63, "ABCDEFG"}}),
         "Atributo reducido: ROTULO URB1\r\nManzana: 12345 Parcela: 67 Código Plano:ABCDEFG\r\nCódigo Vía:      Nº Policía:      \r\n"},
        {"SCO5 ", s({{33, "ROTULO MUC"}, {57, "28900A00100001"}}),
         "Atributo reducido: ROTULO MUC              \r\nReferencia Catastral: 28900A00100001\r\n"
         "Delegación: 28 Municipio: 900 Sector:A Polígono: 001 Parcela: 00001\r\nCódigo Vía:       Nº Policía:      \r\n"},
        // MUC rural with "00" in 57-58 and 64-65: the grid line.
        {"SCO5 ", s({{57, "001234500ABCDE"}}),
         "Atributo reducido:                         \r\nReferencia Catastral: 001234500ABCDE\r\n"
         "Cuadrícula: 12 Parcela: 345 Código Plano:00ABCDE\r\nCódigo Vía:       Nº Policía:      \r\n"},
        {"SCO5 ", s({{57, "001234567ABCDE"}}),
         "Atributo reducido:                         \r\nReferencia Catastral: 001234567ABCDE\r\n"
         "Delegación: 00 Municipio: 123 Sector:4 Polígono: 567 Parcela: ABCDE\r\nCódigo Vía:       Nº Policía:      \r\n"},
        {"SCP5 ", s({{57, "12345"}, {62, "67"}, {64, "ABCDEFG"}}),
         "Atributo reducido:                         \r\nManzana: 12345 Parcela: 67 Código Plano:ABCDEFG\r\n"
         "Código Vía:      Nº Policía:      \r\n"},
    };
    for (const Caso& k : casos) {
        Escribe(c / "a.s", Registro({{1, k.cabecera}, {63, "31"}}) + "\r\n" + k.registro + "\r\n");
        VisorFICC v;
        ASSERT_TRUE(v.ComprobarArchivo(c / "a.s").aceptado);
        const BusquedaFICC b = v.Buscar(TipoBusquedaFICC::Registro, "2");
        ASSERT_TRUE(b.encontrado) << k.cabecera;
        EXPECT_EQ(v.Campos(b.unidad, b.registro, "", ""),
                  "Unidad de captura: \r\nRegistro: " + k.registro + "\r\n>>>>>CAMPOS<<<<<\r\n" + comun + k.campos)
            << k.cabecera << k.registro;
    }
}

TEST(VisorFICC, BusquedaPorNumeroDeRegistro) {
    CarpetaPrueba c;
    Conjunto(c, JsonUrbano("lf"), "b");
    VisorFICC v;
    ASSERT_TRUE(v.ComprobarArchivo(c / "bU.p").aceptado);
    auto busca = [&](const char* n) { return v.Buscar(TipoBusquedaFICC::Registro, n); };
    EXPECT_TRUE(busca("3").registro.starts_with("000101"));
    EXPECT_TRUE(busca("3").registro.starts_with("000101"));  // the same again
    EXPECT_TRUE(busca("4").registro.starts_with("000102"));  // on from the last
    EXPECT_TRUE(busca("2").registro.starts_with("/ABC1234"));
    // Past the end: not found, the display with the unit only, and the next
    // search counts from record 1 again.
    const BusquedaFICC fuera = busca("9");
    EXPECT_TRUE(fuera.noEncontrado);
    EXPECT_EQ(fuera.registro, "");
    EXPECT_EQ(fuera.unidad, "Plano:ABC1234   ");
    EXPECT_EQ(v.NumeroEncontradoVR, 0);
    EXPECT_TRUE(busca("1").registro.starts_with("PUP1"));
    // 0 and a blank box read nothing.
    for (const char* vacia : {"0", "", "   "}) {
        const std::uint64_t antes = v.Archivo.Posicion();
        EXPECT_TRUE(busca(vacia).vacia);
        EXPECT_EQ(v.Archivo.Posicion(), antes);
    }
    // Eleven figures overflow.
    try {
        busca("12345678901");
        ADD_FAILURE();
    } catch (const ErrorSistema& e) {
        EXPECT_EQ(e.Numero(), 6);
    }
}

TEST(VisorFICC, BusquedaPorElementoYPorTexto) {
    CarpetaPrueba c;
    Conjunto(c, JsonUrbano("ninguno"), "b");
    VisorFICC v;
    ASSERT_TRUE(v.ComprobarArchivo(c / "bU.p").aceptado);
    EXPECT_EQ(v.TipoRegistroVR, RegistrosBloque);
    EXPECT_TRUE(v.Buscar(TipoBusquedaFICC::Elemento, "2").registro.starts_with("000102000002"));
    EXPECT_TRUE(v.Buscar(TipoBusquedaFICC::Elemento, "1").registro.starts_with("000101000001"));
    // Columns 7-12 of the header read 8900; a larger number goes on after
    // the last match, so the header is found only from the start.
    EXPECT_TRUE(v.Buscar(TipoBusquedaFICC::Elemento, "8900").noEncontrado);
    EXPECT_TRUE(v.Buscar(TipoBusquedaFICC::Elemento, "8900").registro.starts_with("PUP1"));
    EXPECT_TRUE(v.Buscar(TipoBusquedaFICC::Elemento, "3").noEncontrado);
    // A text search goes on after each match, then fails, then starts over.
    v.ReiniciaBusqueda();
    EXPECT_TRUE(v.Buscar(TipoBusquedaFICC::Cadena, " O").registro.starts_with("PUP1"));  // "PRUEBA VISOR" has none
    v.ReiniciaBusqueda();
    std::vector<std::string> vistos;
    for (int i = 0; i < 4; ++i) {
        const BusquedaFICC b = v.Buscar(TipoBusquedaFICC::Cadena, "0001");
        vistos.push_back(b.noEncontrado ? "no" : b.registro.substr(0, 6));
    }
    EXPECT_EQ(vistos, (std::vector<std::string>{"000101", "000102", "no", "000101"}));
    EXPECT_EQ(v.Buscar(TipoBusquedaFICC::Cadena, "0001").registro.substr(0, 6), "000102");
    EXPECT_TRUE(v.Buscar(TipoBusquedaFICC::Cadena, "  ").vacia);
    // With no kind the whole file is read and nothing found or said.
    const BusquedaFICC nada = v.Buscar(TipoBusquedaFICC::Ninguna, "x");
    EXPECT_FALSE(nada.encontrado || nada.noEncontrado || nada.vacia);
}

// The same set with every kind of separator gives the same records; a file
// of lines of different lengths is back at its start after a segment, so the
// same segment is shown again.
TEST(VisorFICC, SeparadoresYTramosEnLineasDesiguales) {
    CarpetaPrueba c;
    Conjunto(c, JsonUrbano("crlf"), "b");
    const std::string crlf = Lee(c / "bU.t");
    std::string cr, lf, corto;
    for (char ch : crlf)
        if (ch != '\n') cr += ch;
    for (char ch : crlf)
        if (ch != '\r') lf += ch;
    // Lines cut at their last figure: different lengths.
    std::istringstream s(lf);
    for (std::string l; std::getline(s, l);) corto += l.substr(0, l.find_last_not_of(' ') + 1) + "\r\n";
    struct Caso {
        const char* nombre;
        std::string bytes;
        std::int16_t tipo;
    };
    const Caso casos[] = {{"crlf", crlf, 5}, {"cr", cr, 6}, {"lf", lf, 7}, {"corto", corto, 2}};
    for (const Caso& k : casos) {
        Escribe(c / k.nombre, k.bytes);
        VisorFICC v;
        ASSERT_TRUE(v.ComprobarArchivo(c / k.nombre).aceptado) << k.nombre;
        EXPECT_EQ(v.TipoRegistroVR, k.tipo) << k.nombre;
        BusquedaFICC b = v.Buscar(TipoBusquedaFICC::Cadena, "LINDE");
        ASSERT_TRUE(b.encontrado) << k.nombre;
        EXPECT_EQ(b.inicio.substr(0, 26), "31000001000000002000000300") << k.nombre;
        EXPECT_EQ(b.final.substr(0, 26), "31000010000000011000001200") << k.nombre;
        b = v.Buscar(TipoBusquedaFICC::Cadena, "LINDE");
        // Lines of one length go on after the segment: no other; lines of
        // different lengths start again: the same one.
        EXPECT_EQ(b.encontrado, k.tipo == 2) << k.nombre;
    }
}

// A segment followed straight by another one with points: both records
// shown, the points of the second.
TEST(VisorFICC, TramoSeguidoDeOtroTramo) {
    CarpetaPrueba c;
    const std::string t1 = Registro({{1, "*000201000001"}, {48, "PRIMERO"}});
    const std::string t2 = Registro({{1, "*000201000002"}, {48, "SEGUNDO"}});
    const std::string p1 = Registro({{1, "3100000100000000200"}});
    const std::string p2 = Registro({{1, "3100000700000000800"}});
    const std::string t3 = Registro({{1, "*000201000003"}});
    Escribe(c / "a.t", Registro({{1, "TUP1 "}}) + "\r\n" + t1 + "\r\n" + t2 + "\r\n" + p1 + "\r\n" + p2 + "\r\n" +
                           t3 + "\r\n");
    VisorFICC v;
    ASSERT_TRUE(v.ComprobarArchivo(c / "a.t").aceptado);
    BusquedaFICC b = v.Buscar(TipoBusquedaFICC::Cadena, "PRIMERO");
    EXPECT_EQ(b.registro, t1 + "\r\n" + t2);
    EXPECT_EQ(b.inicio, p1);
    EXPECT_EQ(b.final, p2);
    // The file is back after the matched record.
    b = v.Buscar(TipoBusquedaFICC::Cadena, "000002");
    EXPECT_EQ(b.registro.substr(0, 80), t2);
    // A last segment with nothing after it.
    b = v.Buscar(TipoBusquedaFICC::Elemento, "3");
    EXPECT_EQ(b.registro, t3);
    EXPECT_EQ(b.inicio + b.final, "");
    EXPECT_EQ(v.Campos(b.unidad, b.registro, b.inicio, b.final),
              "Unidad de captura: \r\nRegistro: " + t3 + "\r\n\r\nTramo: " + t3 + "\r\n");
}

// Bad files: a line of a megabyte, a file deleted while open.
TEST(VisorFICC, ArchivosRaros) {
    CarpetaPrueba c;
    Escribe(c / "largo", Registro({{1, "PUP1 "}}) + "\n" + std::string(1 << 20, 'x') + "\nFINAL\n");
    VisorFICC v;
    ASSERT_TRUE(v.ComprobarArchivo(c / "largo").aceptado);
    EXPECT_EQ(v.TipoRegistroVR, RegistrosLF);
    BusquedaFICC b = v.Buscar(TipoBusquedaFICC::Registro, "2");
    EXPECT_EQ(b.registro.size(), 1u << 20);
    EXPECT_TRUE(v.Buscar(TipoBusquedaFICC::Cadena, "FINAL").encontrado);
    // Mixed line ends: CR LF and CR end records; an LF alone stays inside.
    Escribe(c / "mixto", Registro({{1, "PUP1 "}}) + "\r\n" + Registro({{1, "000101000001"}}) + "\r" +
                             Registro({{1, "000102000002"}}) + "\n" + Registro({{1, "000103000003"}}) + "\r\n");
    VisorFICC m;
    ASSERT_TRUE(m.ComprobarArchivo(c / "mixto").aceptado);
    EXPECT_EQ(m.TipoRegistroVR, RegistrosCRLF);
    EXPECT_TRUE(m.Buscar(TipoBusquedaFICC::Elemento, "1").encontrado);
    b = m.Buscar(TipoBusquedaFICC::Registro, "3");
    EXPECT_EQ(b.registro, Registro({{1, "000102000002"}}) + "\n" + Registro({{1, "000103000003"}}));
    // 2 GB of zeros: refused at its first byte, without reading it all.
    Escribe(c / "ceros", "");
    fs::resize_file(c / "ceros", 2ull << 30);
    VisorFICC z;
    const ComprobacionFICC cz = z.ComprobarArchivo(c / "ceros");
    EXPECT_FALSE(cz.aceptado);
    EXPECT_EQ(cz.mensaje, "");
    // Deleted while open: what was opened is still read.
    Conjunto(c, JsonUrbano("crlf"), "b");
    VisorFICC w;
    ASSERT_TRUE(w.ComprobarArchivo(c / "bU.p").aceptado);
    fs::remove(c / "bU.p");
    EXPECT_TRUE(w.Buscar(TipoBusquedaFICC::Registro, "4").encontrado);
    EXPECT_TRUE(w.Buscar(TipoBusquedaFICC::Registro, "5").noEncontrado);
}

TEST(VisorFICC, LecturaDeNumeros) {
    struct Caso {
        const char* texto;
        double valor;
    };
    const Caso casos[] = {{"  1234", 1234}, {"000123", 123}, {"1 2 3", 123}, {"12ab", 12}, {"", 0}, {"ab", 0},
                          {"-5", -5},       {"2.5x", 2.5}};
    for (const Caso& k : casos) EXPECT_EQ(defCodigos::ValTexto(k.texto), k.valor) << k.texto;
    EXPECT_EQ(EnteroRedondeado(2.5), 2);
    EXPECT_EQ(EnteroRedondeado(3.5), 4);
    EXPECT_EQ(EnteroRedondeado(2147483647), 2147483647);
    EXPECT_THROW(EnteroRedondeado(2147483648.0), ErrorSistema);
}
