// The tablet's settings, the opening of its port and its adjustment report.
#include "mainwin/Mesa.h"

#include <gtest/gtest.h>

#include "core/base/ErrorSistema.h"
#include "core/geometria/clMath.h"
#include "platform/Ajustes.h"
#include "platform/PuertoSerie.h"
#include "tests/support/AvisosGuion.h"

namespace {

// Only non-empty arguments are stored, so an empty one leaves its key absent and
// LeeConfiguracionMesa falls back on its default for that setting.
AjustesMemoria Instal(const std::string& digit, const std::string& puerto, const std::string& param) {
    AjustesMemoria a;
    if (!digit.empty()) a.Guarda("Selvatro", "Instal", "MesaDigit", digit);
    if (!puerto.empty()) a.Guarda("Selvatro", "Instal", "MesaPuerto", puerto);
    if (!param.empty()) a.Guarda("Selvatro", "Instal", "MesaParam", param);
    return a;
}

// Each row gives MesaDigit, MesaPuerto and MesaParam. The rows show four fallbacks. An unreadable
// port ("xx") or an out-of-range port (0, 5) gives COM1. "2,4" reads its leading 2 and gives COM2.
// Param 0 gives the same line as no param, 9600,n,8,1. "2.5" gives the model of "2" and "3.5" the
// model of "4", so halves go to the even neighbour.
TEST(Mesa, AjustesDeLaMesa) {
    struct Caso {
        std::string digit, puerto, param, descripcion;
    };
    const Caso casos[] = {
        {"", "", "", "Calcomp 9xxx/34xxx: COM1:9600,n,8,1"},
        {"1", "3", "2", "OCE/Benson 6301: COM3:19200,n,8,1"},
        {"3", "4", "3", "SummaGraphics MicroGrid: COM4:9600,e,7,2"},
        {"4", "0", "4", "GTCO DigiPad 5A: COM1:9600,n,8,1"},
        {"7", "5", "0", "Calcomp 9xxx/34xxx: COM1:9600,n,8,1"},
        {"2", "xx", "", "Calcomp 9xxx/34xxx: COM1:9600,n,8,1"},
        {"", "2,4", "", "Calcomp 9xxx/34xxx: COM2:9600,n,8,1"},
        {"2.5", "", "", "Calcomp 9xxx/34xxx: COM1:9600,n,8,1"},
        {"3.5", "", "", "GTCO DigiPad 5A: COM1:9600,n,8,1"},
    };
    for (const auto& c : casos) {
        const auto a = Instal(c.digit, c.puerto, c.param);
        EXPECT_EQ(LeeConfiguracionMesa(a).Descripcion(), c.descripcion) << c.digit << "/" << c.puerto;
    }
    // A port too large to read is not replaced by COM1 the way "xx" or "5" is. The read throws an
    // ErrorSistema whose number is NumeroDesbordamiento.
    const auto a = Instal("", "100000", "");
    try {
        LeeConfiguracionMesa(a);
        ADD_FAILURE() << "sin desbordamiento";
    } catch (const ErrorSistema& e) {
        EXPECT_EQ(e.Numero(), NumeroDesbordamiento);
    }
}

// COM n maps to /dev/ttyS(n-1) unless a "PuertoCOMn" key names another device. The line text is
// read in the order speed, parity, data bits, stop bits.
TEST(Mesa, DispositivosYLinea) {
    AjustesMemoria a;
    EXPECT_EQ(DispositivoCOM(a, 1), "/dev/ttyS0");
    EXPECT_EQ(DispositivoCOM(a, 4), "/dev/ttyS3");
    a.Guarda("Selvatro", "Instal", "PuertoCOM2", "/dev/ttyUSB0");
    EXPECT_EQ(DispositivoCOM(a, 2), "/dev/ttyUSB0");
    const LineaSerie l = LeeLineaSerie("9600,e,7,2");
    EXPECT_EQ(l.Velocidad, 9600);
    EXPECT_EQ(l.Paridad, 'e');
    EXPECT_EQ(l.BitsDatos, 7);
    EXPECT_EQ(l.BitsParada, 2);
}

// A port double: it opens when told to, and records the openings.
struct PuertoDoble : PuertoSerieLinea {
    // `abre` decides whether Abre succeeds. `abierto` is what Abierto reports and what Cierra
    // clears.
    bool abre = true, abierto = false;
    std::vector<std::string> aperturas;
    bool Abre(const std::string& disp, int vel, char par, int bits, int parada) override {
        // Each attempt is recorded as device:speed, then parity, data bits and stop bits with no
        // separators, e.g. "/dev/ttyS0:9600n81".
        aperturas.push_back(disp + ":" + std::to_string(vel) + par + std::to_string(bits) + std::to_string(parada));
        if (!abre) {
            // On failure the double sets the port's error number and text. AbrirMesa is expected
            // to show these as "Error 8002: …" and copy the text into its description.
            NumeroError = 8002;
            DescripcionError = "Número de puerto no válido";
        }
        return abierto = abre;
    }
    void Cierra() override { abierto = false; }
    bool Abierto() const override { return abierto; }
    std::string Lee() override { return {}; }
};

TEST(Mesa, AbrirMesa) {
    // The scripted notices check each message announced with EsperaMensaje. Here that is one
    // message per failing case.
    GuionAvisos guion;
    {
        AjustesMemoria a;
        PuertoDoble p;
        std::string descripcion;
        // With empty settings the default COM1 device is opened twice with the same line, and the
        // port's label becomes "2".
        EXPECT_TRUE(AbrirMesa(p, a, "Quimbrel", descripcion));
        EXPECT_EQ(descripcion, "Calcomp 9xxx/34xxx: COM1:9600,n,8,1");
        EXPECT_EQ(p.Etiqueta, "2");
        EXPECT_TRUE(p.Abierto());
        EXPECT_EQ(p.aperturas, (std::vector<std::string>{"/dev/ttyS0:9600n81", "/dev/ttyS0:9600n81"}));
    }
    {
        AjustesMemoria a;
        PuertoDoble p;
        // The open fails, so the label set beforehand to "3" must be replaced by "-1". The
        // description carries the port's own error text.
        p.abre = false;
        p.Etiqueta = "3";
        std::string descripcion;
        guion->EsperaMensaje("Error 8002: Número de puerto no válido");
        EXPECT_FALSE(AbrirMesa(p, a, "Quimbrel", descripcion));
        EXPECT_EQ(descripcion, "Número de puerto no válido");
        EXPECT_EQ(p.Etiqueta, "-1");
        EXPECT_FALSE(p.Abierto());
    }
    {
        // The overflowing port setting stops AbrirMesa before any opening attempt. It shows error
        // 6 and still resets the label to "-1".
        const auto a = Instal("", "100000", "");
        PuertoDoble p;
        std::string descripcion;
        guion->EsperaMensaje("Error 6: ");
        EXPECT_FALSE(AbrirMesa(p, a, "Quimbrel", descripcion));
        EXPECT_TRUE(p.aperturas.empty());
        EXPECT_EQ(p.Etiqueta, "-1");
    }
}

TEST(Mesa, InformeDelAjusteDeLaMesa) {
    DatINI d;
    d.NumPuntosMesa = 3;
    // Reference points are an exact affine image of the instrument points: X = 345678.9 + 10·x and
    // Y = 4000000 + 10·y. Point 1 (12.5, 10) gives (345803.9, 4000100). The fit is exact, so every
    // computed difference and both errors print 0.0000.
    const double inst[3][2] = {{12.5, 10}, {112.5, 10}, {12.5, 210}};
    for (int i = 0; i < 3; ++i) {
        d.PuntosInstX[i][1] = static_cast<float>(inst[i][0]);
        d.PuntosInstY[i][1] = static_cast<float>(inst[i][1]);
        d.PuntosX[i][1] = 345678.9 + 10 * inst[i][0];
        d.PuntosY[i][1] = 4000000 + 10 * inst[i][1];
    }
    // Only index 2 of the limit arrays is filled, and the second report text prints exactly these
    // values to three decimals.
    d.LimiteXMin[2] = 345678.9, d.LimiteYMin[2] = 4000100, d.LimiteXMax[2] = 346803.9, d.LimiteYMax[2] = 4002100;
    clMath gm;
    const auto t = InformeAjusteMesa(d, gm);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].rfind(
              "Pt.       X Ref.   (X Inst.)        Y Ref.   (Y Inst.)\r\n"
              " 1   345803.9000 (    12.50)  4000100.0000 (    10.00)\r\n",
                        0),
              0u);
    EXPECT_NE(t[0].find("Pt.      X Calc.    (Dif. X)       Y Calc.    (Dif. Y)\r\n 1   345803.9000 (   0.0000)"),
              std::string::npos);
    EXPECT_NE(t[0].find("\r\nError X:     0.0000\r\nError Y:     0.0000\r\n\r\n"), std::string::npos);
    // The word "falso" must not appear anywhere in the first text of the report.
    EXPECT_EQ(t[0].find("falso"), std::string::npos);
    EXPECT_EQ(t[1], "Límites de los puntos de ajuste:\r\n                   X              Y\r\n"
                    "  Mínimo:     345678.900    4000100.000\r\n  Máximo:     346803.900    4002100.000\r\n");

    // With the point count lowered to 2 the same data no longer makes a report: InformeAjusteMesa
    // throws.
    d.NumPuntosMesa = 2;
    EXPECT_THROW(InformeAjusteMesa(d, gm), ErrorSistema);
}

TEST(Mesa, PreparaAjusteMesa) {
    struct Caso {
        std::int16_t puntos;
        double comun, mesa;
        std::int16_t puntosEsperados;
        double escalaEsperada;
    };
    // From these rows, a point count of 2 or 1 becomes 0, while 4 and 7 are kept. A table scale of
    // 0 or 0.5 is replaced by the file's reference scale when that is non-zero (500), else by
    // 1000. A scale of 2000 stays.
    for (const Caso& c : {Caso{2, 0, 0, 0, 1000}, {1, 500, 0, 0, 500}, {4, 0, 0.5, 4, 1000}, {7, 0, 2000, 7, 2000}}) {
        DatINI d;
        d.NumPuntosMesa = c.puntos, d.EscalaRefArchivo = c.comun, d.EscalaAjusteMesa = c.mesa;
        PreparaAjusteMesa(d);
        EXPECT_EQ(d.NumPuntosMesa, c.puntosEsperados);
        EXPECT_DOUBLE_EQ(d.EscalaAjusteMesa, c.escalaEsperada);
    }
}

}  // namespace
