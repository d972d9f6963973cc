// The tablet adjustment run on the records of the four tablet models.
#include "mainwin/TomaPuntosMesa.h"

#include <gtest/gtest.h>

#include <random>

#include "core/geometria/clMath.h"
#include "tests/mainwin/TomaPuntosMesaPrueba.h"
#include "tests/support/AvisosGuion.h"

namespace {

using mesa_prueba::Registro;
using Paso = TomaPuntosMesa::Paso;
using Clase = TomaPuntosMesa::ClaseFila;

struct Corrida {
    GuionAvisos avisos;
    clMath gm;
    TomaPuntosMesa t;
    explicit Corrida(int n, int modelo = 2) {
        t.PonerAjuste(mesa_prueba::Ajuste(n));
        t.Modelo(static_cast<std::int16_t>(modelo));
    }
    Paso Envia(const std::string& s) { return t.Recibe(s, gm); }
    // Point i pressed: its record with button 0, then released (button 1).
    Paso Pulsa(int i, int modelo) {
        int x, y;
        mesa_prueba::Tableta(i, x, y);
        const Paso p = Envia(Registro(modelo, x, y, 0) + "\r");
        if (p != Paso::Sigue) return p;
        return Envia(Registro(modelo, x, y, 1) + "\r");
    }
};

TEST(TomaPuntosMesa, CuatroPuntosEnCadaModelo) {
    for (int modelo = 1; modelo <= 4; ++modelo) {
        SCOPED_TRACE(modelo);
        Corrida r(4, modelo);
        ASSERT_TRUE(r.t.PuedeEmpezar());
        // Held down, button 0 repeats its record: one point.
        EXPECT_EQ(r.Envia(Registro(modelo, 100, 100, 0) + "\r" + Registro(modelo, 100, 100, 0) + "\r"), Paso::Sigue);
        EXPECT_EQ(r.t.PuntoActual(), 2);
        EXPECT_EQ(r.Envia(Registro(modelo, 101, 101, 0) + "\r"), Paso::Sigue);
        EXPECT_EQ(r.t.PuntoActual(), 2);
        // Another button only shows the reading.
        EXPECT_EQ(r.Envia(Registro(modelo, 123, 456, 3) + "\r"), Paso::Sigue);
        EXPECT_EQ(r.t.PuntoActual(), 2);
        EXPECT_EQ(r.t.TextoCoord(), "     123       456");
        EXPECT_EQ(r.Pulsa(1, modelo), Paso::Sigue);
        EXPECT_EQ(r.Pulsa(2, modelo), Paso::Sigue);
        EXPECT_EQ(r.t.PuntoActual(), 4);
        EXPECT_EQ(r.Pulsa(3, modelo), Paso::Completo);
        EXPECT_TRUE(r.t.Resultado());
        EXPECT_EQ(r.t.TextoCoord(), "Ok.");
        EXPECT_EQ(r.avisos->pitidos, 4);
        const DatINI& d = r.t.LeerAjuste();
        EXPECT_FLOAT_EQ(d.PuntosInstX[2][1], 900);
        EXPECT_FLOAT_EQ(d.PuntosInstY[2][1], 800);
        EXPECT_NEAR(d.CoefAjuste[1][0], 10, 1e-4);
        EXPECT_NEAR(d.CoefAjuste[1][3], 10, 1e-4);
        EXPECT_NEAR(d.LimiteXMax[2], 10000, 1e-9);
        // Nothing more is read once the fit is done.
        EXPECT_EQ(r.Envia(Registro(modelo, 1, 1, 0) + "\r"), Paso::Sigue);
        EXPECT_FLOAT_EQ(r.t.LeerAjuste().PuntosInstX[0][1], 100);
    }
}

TEST(TomaPuntosMesa, DosRegistrosEnUnaLecturaYRegistrosAjenos) {
    Corrida r(3);
    // The second press comes with no release in between: ignored.
    r.Envia(Registro(2, 100, 100, 0) + "\r" + Registro(2, 900, 100, 0) + "\r");
    EXPECT_EQ(r.t.PuntoActual(), 2);
    r.Envia("basura\r");
    EXPECT_EQ(r.t.TextoCoord(), "--");
    // A record of another model is not one of this model.
    r.Envia(Registro(3, 900, 100, 1) + "\r");
    EXPECT_EQ(r.t.TextoCoord(), "--");
    EXPECT_EQ(r.t.PuntoActual(), 2);
    // 300 characters without a record end: dropped, then a record read whole.
    r.Envia(std::string(300, '7'));
    EXPECT_EQ(r.t.TextoCoord(), "##");
    r.Envia(Registro(2, 900, 100, -1) + "\r");
    EXPECT_EQ(r.t.TextoCoord(), "     900       100");
    r.Envia(Registro(2, 900, 100, 0) + "\r");
    EXPECT_EQ(r.t.PuntoActual(), 3);
    // A line feed after the carriage return starts the next record: model 2
    // finds its fields after it.
    r.Envia("\n" + Registro(2, 5, 5, 1) + "\r");
    EXPECT_EQ(r.t.TextoCoord(), "       5         5");
}

TEST(TomaPuntosMesa, RetrocesoEscapeYFilas) {
    Corrida r(4);
    for (int i = 0; i < 3; ++i) r.Pulsa(i, 2);
    EXPECT_EQ(r.t.PuntoActual(), 4);
    r.t.Retrocede();
    EXPECT_EQ(r.t.PuntoActual(), 3);
    auto f = r.t.Filas();
    EXPECT_EQ(f[0].Clase, Clase::Tomada);
    EXPECT_EQ(f[0].Texto, "      2000.00      3000.00          100          100");
    EXPECT_EQ(f[1].Clase, Clase::Tomada);
    EXPECT_EQ(f[2].Clase, Clase::Actual);
    EXPECT_EQ(f[2].Texto, "     10000.00     10000.00  <-");
    EXPECT_EQ(f[3].Clase, Clase::Pendiente);
    EXPECT_EQ(f[3].Texto, "      2000.00     10000.00");
    EXPECT_EQ(f[4].Clase, Clase::Vacia);
    EXPECT_EQ(f[4].Texto, "");
    // Point 3 taken again elsewhere.
    r.Envia(Registro(2, 950, 800, 0) + "\r" + Registro(2, 950, 800, 1) + "\r");
    EXPECT_FLOAT_EQ(r.t.LeerAjuste().PuntosInstX[2][1], 950);
    r.t.Reinicia();
    EXPECT_EQ(r.t.PuntoActual(), 1);
    r.t.Retrocede();
    EXPECT_EQ(r.t.PuntoActual(), 1);
    EXPECT_EQ(r.t.Filas()[0].Clase, Clase::Actual);
}

TEST(TomaPuntosMesa, AjusteFallidoVuelveAlPrimerPunto) {
    struct Caso {
        const char* nombre;
        int xs[3], ys[3];
    };
    const Caso casos[] = {
        {"alineados", {100, 500, 900}, {100, 500, 900}},
        {"repetidos", {100, 100, 100}, {100, 100, 100}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Corrida r(3);
        Paso p = Paso::Sigue;
        for (int i = 0; i < 3; ++i) {
            p = r.Envia(Registro(2, c.xs[i], c.ys[i], 0) + "\r");
            if (i < 2) r.Envia(Registro(2, c.xs[i], c.ys[i], -1) + "\r");
        }
        ASSERT_EQ(p, Paso::Fallo);
        ASSERT_TRUE(r.t.Error().has_value());
        EXPECT_EQ(TextoErrorVentana(*r.t.Error()), "Error 11: División por cero: los puntos de ajuste están alineados");
        EXPECT_FALSE(r.t.Resultado());
        EXPECT_EQ(r.t.PuntoActual(), 1);
        for (int j = 0; j < 3; ++j) EXPECT_EQ(r.t.Filas()[j].Clase, j == 0 ? Clase::Actual : Clase::Pendiente);
        // Nothing stored of a fit.
        EXPECT_EQ(r.t.LeerAjuste().CoefAjuste[1][0], 0);
        // Button 0 still held: no point until it is let go.
        r.Envia(Registro(2, 100, 100, 0) + "\r");
        EXPECT_EQ(r.t.PuntoActual(), 1);
        r.Envia(Registro(2, 100, 100, -1) + "\r" + Registro(2, 100, 100, 0) + "\r");
        EXPECT_EQ(r.t.PuntoActual(), 2);
    }
}

TEST(TomaPuntosMesa, RegistrosQueNoPuedenEmpezar) {
    struct Caso {
        int puntos, modelo;
        bool empieza;
    };
    for (const Caso c : {Caso{0, 2, false}, Caso{2, 2, false}, Caso{3, 2, true}, Caso{7, 4, true},
                         Caso{8, 2, false}, Caso{4, 0, false}, Caso{4, -1, false}, Caso{4, 5, true}}) {
        Corrida r(c.puntos, c.modelo);
        EXPECT_EQ(r.t.PuedeEmpezar(), c.empieza) << c.puntos << " " << c.modelo;
        EXPECT_GE(r.t.NumPuntos(), 1);
    }
    // Without a model nothing is read.
    Corrida r(4, -1);
    r.Envia(Registro(2, 100, 100, 0) + "\r");
    EXPECT_EQ(r.t.PuntoActual(), 1);
    EXPECT_EQ(r.t.TextoCoord(), "");
}

TEST(TomaPuntosMesa, BytesAlAzarYRafagaDeDiezMegas) {
    Corrida r(7);
    std::mt19937 azar(11);
    std::string basura(1 << 20, '\0');
    for (char& c : basura) c = static_cast<char>(azar() % 256);
    for (int i = 0; i < 10; ++i) EXPECT_NE(r.Envia(basura), Paso::Completo);
    EXPECT_FALSE(r.t.Resultado());
    // Whatever the noise did, a clean release and seven presses finish the run.
    r.t.Reinicia();
    r.Envia("\r" + Registro(2, 1, 1, -1) + "\r");
    Paso p = Paso::Sigue;
    for (int i = 0; i < 7 && p == Paso::Sigue; ++i) p = r.Pulsa(i, 2);
    EXPECT_EQ(p, Paso::Completo);
}

}  // namespace
