/*
 * Checks the pure helpers behind the code editor. These cover which types each option set permits,
 * and how typed numbers are read, rounded and range-checked. They also cover hex colours, the
 * summary and list row of a record, starting values per type, the classic-to-MUC centroid mapping
 * and the entries of the editor's lists. Reg builds records field by field, so each table row
 * reads as one record.
 */
#include "codes/defCodigos.h"

#include <gtest/gtest.h>

#include <cmath>

#include "codes/CamposCodigo.h"

using namespace defCodigos;

TEST(defCodigos, TiposPermitidosSegunLasOpciones) {
    const OpcionesEditor principal{false, false, false};
    const OpcionesEditor sinCatastroNiNivel{false, true, true};
    const OpcionesEditor soloNivel{false, true, false};
    const OpcionesEditor croquis{true, false, false};
    // The nine basic types are allowed under every option set. 102 needs the cadastre and no
    // croquis, and 303 needs only the cadastre. 0, 999 and negative types are never allowed.
    const struct {
        std::int16_t tipo;
        bool principal, sinAmbos, soloNivel, croquis;
    } casos[] = {
        {101, true, true, true, true},   {111, true, true, true, true},    {201, true, true, true, true},
        {202, true, true, true, true},   {203, true, true, true, true},    {301, true, true, true, true},
        {302, true, true, true, true},   {311, true, true, true, true},    {401, true, true, true, true},
        {102, true, false, true, false}, {303, true, false, true, true},   {0, false, false, false, false},
        {999, false, false, false, false}, {-201, false, false, false, false},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(TipoPermitido(c.tipo, principal), c.principal) << c.tipo;
        EXPECT_EQ(TipoPermitido(c.tipo, sinCatastroNiNivel), c.sinAmbos) << c.tipo;
        EXPECT_EQ(TipoPermitido(c.tipo, soloNivel), c.soloNivel) << c.tipo;
        EXPECT_EQ(TipoPermitido(c.tipo, croquis), c.croquis) << c.tipo;
    }
}

TEST(defCodigos, NumerosTecleados) {
    // ValTexto skips spaces anywhere, so " 1 2 " is 12. It stops at the first character that
    // cannot continue a number: "12,5" is 12, "7x" is 7 and the bare exponent in "4e" gives 4. No
    // digits give 0, and an overflowing exponent gives infinity.
    const struct {
        const char* texto;
        double valor;
    } lecturas[] = {
        {"2.5", 2.5}, {"12,5", 12}, {" 1 2 ", 12}, {"abc", 0}, {"", 0}, {"-5", -5},
        {"1e9", 1e9}, {".5", 0.5},  {"7x", 7},      {"+3", 3},  {"1.5e2", 150}, {"4e", 4},
    };
    for (const auto& l : lecturas) EXPECT_DOUBLE_EQ(ValTexto(l.texto), l.valor) << l.texto;
    EXPECT_TRUE(std::isinf(ValTexto("1e999")));

    // Exact halves go to the even neighbour for both signs: 2.5 to 2, 3.5 to 4, -2.5 to -2 and
    // -3.5 to -4.
    const struct {
        double v;
        std::int32_t r;
    } redondeos[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.49, 0}, {0.51, 1}, {12, 12}, {-3.5, -4}};
    for (const auto& r : redondeos) EXPECT_EQ(RedondeoPar(r.v), r.r) << r.v;

    // LeeEnRango checks the unrounded value against the bounds, so "99.4" fails even though it
    // rounds to 99. A failure leaves the target at its old 7, and a success stores the rounded
    // value. Text with no number passes as 0.
    const struct {
        const char* texto;
        bool valido;
        std::int16_t valor;
    } rangos[] = {
        {"2.5", true, 2}, {"3.5", true, 4}, {"12,5", true, 12}, {"99", true, 99}, {"99.4", false, 7},
        {"1e9", false, 7}, {"-5", false, 7}, {"abc", true, 0}, {"1e999", false, 7}, {"0", true, 0},
    };
    for (const auto& c : rangos) {
        std::int16_t v = 7;
        EXPECT_EQ(LeeEnRango(c.texto, 0, 99, v), c.valido) << c.texto;
        EXPECT_EQ(v, c.valor) << c.texto;
    }
}

TEST(defCodigos, ColoresEnHexadecimal) {
    // The result is six upper-case hex digits of the low 24 bits: -1 gives FFFFFF, and the 0x01
    // above 0xABCDEF is dropped.
    EXPECT_EQ(ColorHex(0xDFDFDF), "DFDFDF");
    EXPECT_EQ(ColorHex(0xFF), "0000FF");
    EXPECT_EQ(ColorHex(0), "000000");
    EXPECT_EQ(ColorHex(-1), "FFFFFF");
    EXPECT_EQ(ColorHex(0x1ABCDEF), "ABCDEF");
}

namespace {

// The five positional values land in Simbolo, TipoLinea, Valor, Grosor and Modo, in that order,
// which is how the table rows read.
RegCodigo Reg(std::int16_t tipo, std::int16_t o2, std::int16_t o4, std::int16_t o6, std::int16_t o8, std::int16_t o10,
              std::int16_t estilo = 0, std::int16_t banderas = 0, const std::string& rotulo = "") {
    RegCodigo r;
    r.Tipo = tipo;
    r.Simbolo = o2;
    r.TipoLinea = o4;
    r.Valor = o6;
    r.Grosor = o8;
    r.Modo = o10;
    r.Estilo = estilo;
    r.Banderas = banderas;
    r.Nombre2 = rotulo;
    return r;
}

}  // namespace

TEST(defCodigos, DescripcionDeCadaFamilia) {
    // In a line row, Valor is the stroke, Simbolo the space, and Modo 0 or 1 the starting mode. A
    // negative TipoLinea names a user-symbol line, and a negative Simbolo on a 101 is shown as the
    // user symbol's number.
    const struct {
        RegCodigo r;
        const char* texto;
    } casos[] = {
        {Reg(201, 20, 0, 80, 1, 0), "(Lin):Continua, GrosorLin:1, Trazo/SepSb:80, Spc/AnchoSb:20, ModoIni:Punto a Punto."},
        {Reg(203, 20, 1, 80, 2, 1), "(Lin):Ent.Lineal:Trazos, GrosorLin:2, Trazo/SepSb:80, Spc/AnchoSb:20, ModoIni:Continuo."},
        {Reg(203, 5, -3, 6, 2, 1, 0, 0x0004), "(Lin):Lin.Sb.Usuario, GrosorLin:2, Trazo/SepSb:6, Spc/AnchoSb:5, ModoIni:Continuo."},
        {Reg(101, -7, 0, 30, 2, 0), "(Sb):Usuario: 7, GrosorLin:2, AnchoIni:30."},
        {Reg(102, 2, 0, 45, 1, 0, 1000), "(Sb):Círculo, GrosorLin:1, AnchoIni:45."},
        {Reg(111, 0, 0, 50, 0, 0), "(Img):AnchoIni:50."},
        {Reg(301, 0, 0, 21, 1, 0, 0, 0, "CALLE   "),
         "(Anot):CALLE, AltoIni:21, Justif:Izquierda, Estilo:Negrita, Fuente:(Básica sistema Selvatro)."},
        {Reg(302, 1, 0, 18, 0, 2), "(Anot):(Cota), AltoIni:18, Justif:Punto+Izquierda, FormCota:2 decimales, Estilo:Normal, "
                                   "Fuente:(Básica sistema Selvatro)."},
        {Reg(303, 2, 8, 25, 0, 0, 1540, 0, "P"),
         "(Anot):(Centroide Parcela MUC):P, AltoIni:25, Justif:Centrado, Estilo:Normal, Fuente:Arial."},
        {Reg(311, 2, 0, 21, 0, 2, 0x3001),
         "(Anot):(Acotación), Líneas:Si, Grosor:1, Símbolo:'<', AltoIni:21, Justif:Centrado, FormAcota:2 decimales, "
         "Estilo:Normal, Fuente:(Básica sistema Selvatro)."},
        {Reg(311, 2, 0, 21, 0, 1, 0x2003),
         "(Anot):(Acotación), Líneas:Si, Grosor:3, Símbolo:'\\', AltoIni:21, Justif:Centrado, FormAcota:1 decimal, "
         "Estilo:Normal, Fuente:(Básica sistema Selvatro)."},
        {Reg(311, 2, 0, 21, 0, 0, 0x0001),
         "(Anot):(Acotación), Líneas:No, AltoIni:21, Justif:Centrado, FormAcota:Sin decimales, Estilo:Normal, "
         "Fuente:(Básica sistema Selvatro)."},
        {Reg(401, 0, 1, 0, 3, 0), "(Rec):Mancha de color, GrosorBorde:3, Borde:Si."},
        {Reg(401, 0, 0, 0, 1, 2), "(Rec):Líneas horizontales, GrosorBorde:1, Borde:No."},
        {Reg(0, 0, 0, 0, 0, 0), "??."},
        {Reg(150, 0, 0, 0, 0, 0), "??."},
        // Out-of-range values read from a file are described, never trusted.
        {Reg(302, 9, 0, 18, 12, 7), "(Anot):(Cota), AltoIni:18, Justif:?, FormCota:?, Estilo:?, "
                                    "Fuente:(Básica sistema Selvatro)."},
    };
    // For a 311, Estilo carries the dimension options. 0x2000 turns the lines on, 0x1000 picks '<'
    // over a backslash, and the low bits hold the line width, as 0x2003 showing Grosor:3 does.
    for (const auto& c : casos) EXPECT_EQ(DescripcionCodigo(c.r), c.texto);
}

TEST(defCodigos, FilaDeLaLista) {
    // The row has 12 columns: the trimmed name, the long type, four flag columns, the block, two
    // colours, the level, the summary and the trimmed description.
    RegCodigo r = Reg(201, 20, 0, 80, 1, 0, 0, 0x1000 | 0x0100 | 0x0400 | 0x4000);
    r.Nombre = "VIA             ";
    r.Descripcion = "  Eje de vía   ";
    r.ColorP = 0xDFDFDF;
    r.ColorI = 0x123;
    r.Nivel = 12;
    const auto f = FilaLista(r);
    const std::array<std::string, 12> esperada = {
        "VIA", "Línea 2D", "1", "--", "3", "--", "Bq", "DFDFDF", "   --", "12", DescripcionCodigo(r), "Eje de vía"};
    EXPECT_EQ(f, esperada);
    r.Tipo = 202;
    r.Banderas = 0x2800;
    const auto g = FilaLista(r);
    EXPECT_EQ(g[1], "Curva nivel");
    EXPECT_EQ(g[5], "4");
    EXPECT_EQ(g[6], "--");
    EXPECT_EQ(g[7], "   --");
    EXPECT_EQ(g[8], "000123");
    EXPECT_EQ(g[9], "--") << "contour lines have no level";
}

TEST(defCodigos, ValoresInicialesPorTipo) {
    // The new code does not keep the template's type 301. It is a 201 with default colours and
    // flags, and its description and Nombre2 both come from the name.
    RegCodigo r = CodigoNuevo("NUEVO", Reg(301, 9, 9, 9, 9, 9, 9, 0));
    EXPECT_EQ(r.Tipo, 201);
    EXPECT_EQ(r.ColorP, 0xDFDFDF);
    EXPECT_EQ(r.ColorI, 0);
    EXPECT_EQ(r.Banderas, 0x3F00);
    EXPECT_EQ(r.Descripcion, TextoFijo("NUEVO", 32));
    EXPECT_EQ(r.Nombre2, TextoFijo("NUEVO", 16));

    r.Tipo = 203;
    // ValoresIniciales also gives a line the stroke 80 and the space 20, and ties the 203 bit
    // 0x0004 to its second argument.
    ValoresIniciales(r, false);
    EXPECT_EQ(r.Banderas & 0x0004, 0);
    EXPECT_EQ(campos::TrazoEnLinea(r), 80);
    EXPECT_EQ(campos::EspacioEnLinea(r), 20);
    ValoresIniciales(r, true);
    EXPECT_EQ(r.Banderas & 0x0004, 0x0004) << "the linear entity is off when the cadastre is off";

    r.Tipo = 311;
    // A dimension starts with lines and symbol on and width 1 (0x3001), 2 decimals, justification
    // 2 and a blank Nombre2. A 303 copies its name into Nombre2.
    ValoresIniciales(r, false);
    EXPECT_EQ(campos::OpcionesAcotacion(r), 0x3001);
    EXPECT_EQ(campos::Decimales(r), 2);
    EXPECT_EQ(campos::Justificacion(r), 2);
    EXPECT_EQ(r.Nombre2, std::string(16, ' '));
    r.Tipo = 303;
    ValoresIniciales(r, false);
    EXPECT_EQ(r.Nombre2, r.Nombre);
    EXPECT_EQ(campos::AltoInicial(r), 21);
    r.Tipo = 102;
    ValoresIniciales(r, false);
    EXPECT_EQ(r.Estilo, 1000);
    EXPECT_EQ(campos::AnchoInicial(r), 30);
    r.Tipo = 401;
    ValoresIniciales(r, false);
    EXPECT_EQ(campos::GrosorLinea(r), 1);
    EXPECT_EQ(campos::Borde(r), 0);
}

TEST(defCodigos, EquivalentesMUC) {
    // The three classic families map their x30, x40 and x50 styles to 1531, 1540 and 1550. The
    // exception is 1330, which maps to 1536. MUC styles and unknown styles give 0.
    const std::pair<std::int16_t, std::int16_t> casos[] = {
        {1130, 1531}, {1140, 1540}, {1150, 1550}, {1230, 1531}, {1240, 1540}, {1330, 1536},
        {1340, 1540}, {1350, 1550}, {1540, 0},    {0, 0},       {1415, 0},
    };
    for (const auto& [clasico, muc] : casos) EXPECT_EQ(EquivalenteMUC(clasico), muc) << clasico;
    // The question quotes the style's name as it appears in the list.
    EXPECT_EQ(PreguntaMUC(1340),
              "El tipo de centroide Parcela Rúst.Clás.\nse usa en FICC clásico.\n\n"
              "¿ Desea cambiarlo por un centroide equivalente de tipo MUC ?\n\nSi: Cambiar a MUC.\nNo: Mantener.\n");
}

TEST(defCodigos, EntradasDeLasListas) {
    // Hiding the cadastre removes 102 and 303 from the 11 types and leaves one of the 13 centroid
    // entries. The croquis option set offers two entries, the second being 1415. Symbols 15 to 17
    // are never listed.
    const auto tipos = EntradasTipo({false, true, true});
    EXPECT_EQ(tipos.size(), 9u) << "neither 102 nor 303";
    const auto centroides = EntradasCentroide({false, false, false});
    EXPECT_EQ(centroides.size(), 13u);
    EXPECT_EQ(centroides.front().Texto, "(General Rotulando)");
    EXPECT_EQ(EntradasCentroide({false, true, false}).size(), 1u);
    const auto croquis = EntradasCentroide({true, false, false});
    ASSERT_EQ(croquis.size(), 2u);
    EXPECT_EQ(croquis[1].Numero, 1415);
    const auto simbolos = EntradasSimbolo();
    EXPECT_EQ(simbolos.size(), 22u);
    for (const auto& s : simbolos) EXPECT_TRUE(s.Numero < 15 || s.Numero > 17) << s.Texto;
    EXPECT_EQ(EntradasLinea().size(), 32u);
}
