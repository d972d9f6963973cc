/*
 * Tests the shared helpers of the attribute dialogs in defAtributos: number reading and
 * half-to-even rounding, range checks and their messages, angle conversion, width from height,
 * window titles, and the confinement of image names to their folder. Write-back helpers run on a
 * fresh cldGElto or a local value in each case. Each one is checked both for the flag it returns,
 * which is true only when something was actually stored, and for the value left behind afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "attributes/defAtributos.h"
#include "core/base/ErrorSistema.h"
#include "core/documento/cldGElto.h"
#include "tests/support/Pruebas.h"

using namespace defAtributos;

TEST(defAtributos, RedondeoDeMitadesAlPar) {
    // RedondeaPar sends exact halves to the even neighbour (2.5→2, 3.5→4, 0.5→0, -2.5→-2) and
    // other values to the nearest whole number (12.6→13, 8.0001→8).
    const std::vector<std::pair<double, double>> casos = {{2.5, 2},   {3.5, 4}, {1.5, 2}, {0.5, 0},  {-2.5, -2},
                                                          {12.6, 13}, {7.5, 8}, {8.5, 8}, {9.6, 10}, {8.0001, 8}};
    for (auto [v, r] : casos) EXPECT_EQ(RedondeaPar(v), r) << v;
    // Values beyond the int32 range are clamped to its limits instead of overflowing.
    EXPECT_EQ(EnteroPar(1e20), INT32_MAX);
    EXPECT_EQ(EnteroPar(-1e20), INT32_MIN);
    // A comma is read as the decimal separator, so "12,6" rounds to "13"; unreadable text gives
    // "0".
    EXPECT_EQ(TextoEntero("12,6"), "13");
    EXPECT_EQ(TextoEntero("abc"), "0");
}

TEST(defAtributos, LasComprobacionesComunesLeenLaCajaComoElOperador) {
    struct Caso {
        const char* texto;
        bool tamaño, angulo, cota;
    };
    // The bounds shown here are: size accepts 1.5 to 9999 but not 9999.4; angle accepts -360 to
    // 360 but not 360.001; cota accepts ±10000000 but not 10000000.5. Empty, "nan" and "abc" pass
    // angle and cota but fail size, and 1e20 or 1e400 fail all three.
    const std::vector<Caso> casos = {
        {"9999", true, false, true},      {"9999.4", false, false, true},    {"0,5", false, true, true},
        {"", false, true, true},          {"1.5", true, true, true},         {"1e20", false, false, false},
        {"nan", false, true, true},       {"abc", false, true, true},        {"1e400", false, false, false},
        {"-360", false, true, true},      {"360", true, true, true},         {"360.001", true, false, true},
        {"10000000", false, false, true}, {"-10000000", false, false, true}, {"10000000.5", false, false, false},
        {"-1e400", false, false, false},
    };
    for (const auto& c : casos) {
        const double v = Numero(c.texto);
        EXPECT_EQ(TamañoValido(v), c.tamaño) << c.texto;
        EXPECT_EQ(AnguloValido(v), c.angulo) << c.texto;
        EXPECT_EQ(CotaValida(v), c.cota) << c.texto;
    }
    // The size message prefixes the box's label, and its lines are separated by CRLF as in the
    // other dialog texts.
    EXPECT_EQ(MensajeTamaño("Alto Carácter:"), "Alto Carácter: Valor no válido.\r\n(Valores válidos 1 a 9999).");
    EXPECT_EQ(MensajeAngulo, "Valor del Angulo no válido.\r\n(Valores válidos -360 a +360).");
    EXPECT_EQ(MensajeCota, "Valor de Cota (z) no válido");
    EXPECT_EQ(Confirmacion("Cota (z) NULA."), "Cota (z) NULA.\r\n¿Correcto?");
}

TEST(defAtributos, AngulosEnGradosYRadianes) {
    // TextoGrados turns radians into degrees with three decimals; GradosARadianes returns a float,
    // so it is compared against the float cast of the exact value.
    EXPECT_EQ(TextoGrados(std::atan(1.0) * 2), "90.000");
    EXPECT_EQ(GradosARadianes(90), static_cast<float>(std::atan(1.0) * 2));
    EXPECT_EQ(GradosARadianes(-360), static_cast<float>(-8 * std::atan(1.0)));
    EXPECT_EQ(TextoTresDecimales(12.34567), "12.346");
}

TEST(defAtributos, AnchoDesdeElAlto) {
    // With FactorAnchoTexto, heights 10, 12 and 250 give widths 8, 10 and 200; with
    // FactorAnchoCota, height 9 gives width 8.
    EXPECT_EQ(AnchoDesdeAlto(9, FactorAnchoCota), 8);
    EXPECT_EQ(AnchoDesdeAlto(10, FactorAnchoTexto), 8);
    EXPECT_EQ(AnchoDesdeAlto(12, FactorAnchoTexto), 10);
    EXPECT_EQ(AnchoDesdeAlto(250, FactorAnchoTexto), 200);
}

// The size written back by every text dialog: the height only when its whole
// value (halves to even) differs, the width always, from the box's own value.
TEST(defAtributos, EscribeAltoYAnchoDesdeLaCaja) {
    struct Caso {
        const char* caja;
        std::int32_t altoPrevio;
        double factor;
        bool cambiado;
        std::int16_t alto, ancho;
    };
    // "100" matches the previous height, so the call returns false, yet the width still goes from
    // 1 to 80. "12.5" rounds to 12 and differs from 100. "99999" leaves both the height and the
    // width at 9999.
    const std::vector<Caso> casos = {
        {"250", 100, FactorAnchoTexto, true, 250, 200}, {"100", 100, FactorAnchoTexto, false, 100, 80},
        {"12.5", 100, FactorAnchoTexto, true, 12, 10},  {"9", 100, FactorAnchoCota, true, 9, 8},
        {"99999", 100, FactorAnchoTexto, true, 9999, 9999},
    };
    for (const auto& c : casos) {
        cldGElto e;
        e.Tipo(301);
        e.Alto(c.altoPrevio);
        // Starting the width at 1 makes every case show that the width was written.
        e.Ancho(1);
        EXPECT_EQ(EscribeAltoYAncho(e, c.caja, c.factor), c.cambiado) << c.caja;
        EXPECT_EQ(e.Alto(), c.alto) << c.caja;
        EXPECT_EQ(e.Ancho(), c.ancho) << c.caja;
    }
}

// The label of the text dialogs: compared and written trimmed; an element
// without a label always takes the box; a label the element refuses is not
// counted as written.
TEST(defAtributos, EscribeRotuloTextoRecortado) {
    struct Caso {
        std::string previo, caja;
        bool escrito;
        std::string queda;
    };
    // " A " trims to the current "A", so nothing is written. An element with no label takes the
    // box even when it is empty. A text one character over LongitudMaximaTexto is refused, so "A"
    // stays and the result is false.
    const std::vector<Caso> casos = {
        {"A", " A ", false, "A"},
        {"A", "B", true, "B"},
        {"", "", true, ""},
        {"", "  C", true, "C"},
        {"A", std::string(LongitudMaximaTexto + 1, 'x'), false, "A"},
    };
    for (const auto& c : casos) {
        cldGElto e;
        e.Tipo(301);
        if (!c.previo.empty()) e.Rotulo(c.previo);
        EXPECT_EQ(EscribeRotuloTexto(e, c.caja), c.escrito) << c.caja.substr(0, 10);
        std::string queda;
        Intenta([&] { queda = e.Rotulo(); });
        EXPECT_EQ(queda, c.queda);
    }
}

// A whole-number box reaches the element only when its rounded value differs,
// and a refused value is not counted.
TEST(defAtributos, EscribeEnteroSoloSiCambia) {
    struct Caso {
        const char* caja;
        std::int32_t actual;
        bool refusa, escrito;
        std::int32_t queda;
    };
    // "7.5" against 7 rounds to 8 and "6.5" rounds to 6, so both are written. "abc" reads as 0,
    // equal to the current 0, so nothing is written. A setter that throws leaves 7 and returns
    // false.
    const std::vector<Caso> casos = {
        {"7", 7, false, false, 7}, {"7.5", 7, false, true, 8}, {"6.5", 7, false, true, 6},
        {"abc", 0, false, false, 0}, {"9", 7, true, false, 7},
    };
    for (const auto& c : casos) {
        std::int32_t valor = c.actual;
        const bool escrito = EscribeEntero(
            c.caja, [&] { return valor; },
            [&](std::int32_t n) {
                // The setter throws an ErrorSistema to model a value the element refuses.
                if (c.refusa) throw ErrorSistema(6, "Desbordamiento");
                valor = n;
            });
        EXPECT_EQ(escrito, c.escrito) << c.caja;
        EXPECT_EQ(valor, c.queda) << c.caja;
    }
}

TEST(defAtributos, TituloDeLaVentanaPorTipoYClase) {
    struct Caso {
        const char* codigo;
        std::int16_t tipo, centroide;
        const char* fin;
    };
    // The title is "Atributos de", the code, " - ", the description, then a bracketed class chosen
    // by the type and, for type 303, by the centroid number.
    const std::vector<Caso> casos = {
        {"PR", 303, 1340, "  [Centroide Parcela Rúst.Clás.]"},
        {"CG", 303, 0, "  [Centroide General Rotulando]"},
        {"AÑO", 301, 0, "  [Rótulo]"},
        {"ACO", 311, 0, "  [Acotación]"},
        {"L3", 203, 0, "  [Línea 3D]"},
    };
    for (const auto& c : casos) {
        cldGElto e;
        e.Codigo(c.codigo);
        e.Tipo(c.tipo);
        if (c.tipo == 303) e.Centroide(c.centroide);
        e.DescCodigo = "Desc";
        const std::string t = TituloAtributos(e);
        EXPECT_EQ(t, std::string("Atributos de ") + c.codigo + " - Desc" + c.fin);
    }
    EXPECT_EQ(EtiquetaFamilia("Selvatro Quimbrel 3.0"), "Selvatro");
    // This case checks that multibyte letters such as Ñ are kept whole in the returned label.
    EXPECT_EQ(EtiquetaFamilia("ÑañoÑañoX"), "ÑañoÑaño");
}

TEST(defAtributos, ElAtributoTextualLargoNoSeCortaSiNoSeTocó) {
    cldGElto e;
    const std::string largo = std::string(29999, 'x') + "ññ";  // 30001 characters
    e.AtrTextual = largo;
    // The shown text keeps 30000 characters, dropping the final ñ as a whole character rather than
    // cutting it mid-byte.
    const std::string mostrado = TextoAtributoMostrado(e);
    EXPECT_EQ(mostrado, std::string(29999, 'x') + "ñ");
    // Accepting the shown text unchanged writes nothing, so the stored 30001-character text is not
    // truncated.
    EXPECT_FALSE(EscribeAtributoTextual(e, mostrado, mostrado));
    EXPECT_EQ(e.AtrTextual, largo);
    // A changed text is written trimmed.
    EXPECT_TRUE(EscribeAtributoTextual(e, "  nuevo á  ", mostrado));
    EXPECT_EQ(e.AtrTextual, "nuevo á");
    // Blanks at the ends of a stored text stay when it is accepted as shown.
    e.AtrTextual = "  con blancos ";
    EXPECT_FALSE(EscribeAtributoTextual(e, TextoAtributoMostrado(e), TextoAtributoMostrado(e)));
    EXPECT_EQ(e.AtrTextual, "  con blancos ");
    e.AtrImagen = " foto.jpg ";
    // The image name is compared trimmed, so "foto.jpg" matches " foto.jpg " and the stored blanks
    // stay; an empty box clears the name.
    EXPECT_FALSE(EscribeAtributoImagen(e, "foto.jpg"));
    EXPECT_EQ(e.AtrImagen, " foto.jpg ");
    EXPECT_TRUE(EscribeAtributoImagen(e, ""));
    EXPECT_EQ(e.AtrImagen, "");
}

TEST(defAtributos, LosNombresDeImagenNoSalenDeSuCarpeta) {
    CarpetaPrueba c;
    std::ofstream(c / "Fotografía Ñ.jpg") << "x";
    std::ofstream(c / "fuera.jpg") << "x";
    const std::string carpeta = c / "imagenes/";
    std::filesystem::create_directories(carpeta + "sub");
    std::ofstream(carpeta + "Fotografía Ñ.jpg") << "x";
    std::ofstream(carpeta + "sub/a.bmp") << "x";
    // A link inside the images folder that points to a file outside it.
    std::filesystem::create_symlink(c / "fuera.jpg", carpeta + "enlace.jpg");
    struct Caso {
        std::string nombre;
        bool vale;
    };
    // RutaImagen returns a non-empty path only for an existing file inside the folder. Names are
    // trimmed and both slash kinds are accepted. Climbing out with "..", an absolute path outside
    // the folder, a link pointing out, a missing file, an empty name and a directory each give an
    // empty result.
    const std::vector<Caso> casos = {
        {"Fotografía Ñ.jpg", true},
        {"  Fotografía Ñ.jpg ", true},
        {"sub/a.bmp", true},
        {"sub\\a.bmp", true},
        {"../fuera.jpg", false},
        {"sub/../../fuera.jpg", false},
        {"..\\fuera.jpg", false},
        {c / "fuera.jpg", false},
        {"enlace.jpg", false},
        {"falta.jpg", false},
        {"", false},
        {"sub", false},
    };
    for (const auto& k : casos) EXPECT_EQ(!RutaImagen(carpeta, k.nombre).empty(), k.vale) << k.nombre;
}
