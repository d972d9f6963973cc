// The tablet fit against GDAL's first-order transform on the same points.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/base/ErrorSistema.h"
#include "core/geometria/clMath.h"
#include "mainwin/Mesa.h"
#include "tests/support/SalidaOrden.h"

namespace {

// One control point: x and y go to the instrument arrays and to the pixel/line slots of each -gcp,
// while X and Y go to the reference arrays and to the georeferenced slots.
struct Par {
    double x, y, X, Y;
};
struct Conjunto {
    std::string nombre;
    std::vector<Par> pares;
};

// Reads the sets from the test data folder: a header line "name count" followed by that many lines
// of "x y X Y". Blank lines and lines starting with '#' are skipped only between sets. A missing
// file gives an empty vector, which the size check of the first test catches.
std::vector<Conjunto> Conjuntos() {
    std::ifstream f(std::string(QUIMBREL_DATOS_PRUEBA) + "/mesa/ajustes.txt");
    std::vector<Conjunto> v;
    std::string linea;
    while (std::getline(f, linea)) {
        if (linea.empty() || linea[0] == '#') continue;
        std::istringstream s(linea);
        Conjunto c;
        int n = 0;
        s >> c.nombre >> n;
        // The count bounds the loop, so a short file ends the set early. A missing or unreadable
        // count leaves n at 0 and an empty set.
        for (int i = 0; i < n && std::getline(f, linea); ++i) {
            std::istringstream p(linea);
            Par par{};
            p >> par.x >> par.y >> par.X >> par.Y;
            c.pares.push_back(par);
        }
        v.push_back(c);
    }
    return v;
}

// Loads the pairs into column 1 of the point arrays, slot i for pair i. The instrument coordinates
// are narrowed to float there, as they will be stored.
DatINI Registro(const Conjunto& c) {
    DatINI d;
    d.NumPuntosMesa = static_cast<std::int16_t>(c.pares.size());
    for (std::size_t i = 0; i < c.pares.size(); ++i) {
        d.PuntosInstX[i][1] = static_cast<float>(c.pares[i].x);
        d.PuntosInstY[i][1] = static_cast<float>(c.pares[i].y);
        d.PuntosX[i][1] = c.pares[i].X;
        d.PuntosY[i][1] = c.pares[i].Y;
    }
    return d;
}

// Each set is fitted by AjustaMesa and by gdaltransform on the same points. The four test points,
// mapped through the stored coefficients, must land within 0.01 of what the tool prints for them.
TEST(AjusteMesa, ComoGdalTransformDePrimerOrden) {
    const std::vector<Conjunto> conjuntos = Conjuntos();
    ASSERT_EQ(conjuntos.size(), 4u);
    const double prueba[][2] = {{0, 0}, {15000, 15000}, {30000, 1000}, {2500, 28000}};
    for (const Conjunto& c : conjuntos) {
        SCOPED_TRACE(c.nombre);
        DatINI d = Registro(c);
        clMath gm;
        AjustaMesa(d, gm);
        // The "\\n" reaches the shell as a backslash-n inside single quotes, so printf writes one
        // test point per line to the tool's input.
        std::string orden = "printf '";
        for (const auto& p : prueba) orden += std::to_string(p[0]) + " " + std::to_string(p[1]) + "\\n";
        orden += "' | gdaltransform -order 1";
        for (const Par& p : c.pares) {
            char b[160];
            std::snprintf(b, sizeof b, " -gcp %.4f %.4f %.4f %.4f", p.x, p.y, p.X, p.Y);
            orden += b;
        }
        // stderr is discarded so that only coordinate lines reach LineasDe; too few lines fail the
        // assert and print the command for a manual rerun.
        const std::vector<std::string> lineas = LineasDe(SalidaOrden(orden + " 2>/dev/null"));
        ASSERT_GE(lineas.size(), 4u) << orden;
        for (int k = 0; k < 4; ++k) {
            double gx = 0, gy = 0;
            std::istringstream(lineas[k]) >> gx >> gy;
            // The fit is applied as translation plus a 2x2 matrix on offsets from the fit origin.
            // For example, for (15000, 15000) X is TraslacionX + c0*(15000-OrigenX) +
            // c1*(15000-OrigenY).
            const double dx = prueba[k][0] - d.OrigenAjusteX[1], dy = prueba[k][1] - d.OrigenAjusteY[1];
            const double X = d.TraslacionX[1] + d.CoefAjuste[1][0] * dx + d.CoefAjuste[1][1] * dy;
            const double Y = d.TraslacionY[1] + d.CoefAjuste[1][2] * dx + d.CoefAjuste[1][3] * dy;
            EXPECT_NEAR(X, gx, 0.01) << k;
            EXPECT_NEAR(Y, gy, 0.01) << k;
        }
        // The limits of the reference points and a turn within a circle.
        double xmin = 1e300, xmax = -1e300;
        // The X limits in column 2 must equal the extremes of the reference X exactly. The turn
        // angle must lie in [0, 2π).
        for (const Par& p : c.pares) xmin = std::min(xmin, p.X), xmax = std::max(xmax, p.X);
        EXPECT_EQ(d.LimiteXMin[2], xmin);
        EXPECT_EQ(d.LimiteXMax[2], xmax);
        EXPECT_GE(d.AnguloGiro[2], 0);
        EXPECT_LT(d.AnguloGiro[2], 2 * M_PI);
    }
}

// Two bad inputs: three collinear points, and only two points. Each must throw ErrorSistema with
// its message and leave the coefficients and limits as they were before the call.
TEST(AjusteMesa, ErroresSinEscribirNada) {
    struct Caso {
        const char* nombre;
        int puntos;
        double xs[3], ys[3];
        const char* mensaje;
    };
    const Caso casos[] = {
        {"alineados", 3, {0, 10, 20}, {0, 10, 20}, "Error 11: División por cero: los puntos de ajuste están alineados"},
        {"dos puntos", 2, {0, 10, 0}, {0, 0, 10}, "Orient: Número de puntos incorrecto"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        DatINI d;
        d.NumPuntosMesa = static_cast<std::int16_t>(c.puntos);
        for (int i = 0; i < 3; ++i) {
            d.PuntosInstX[i][1] = static_cast<float>(c.xs[i]), d.PuntosInstY[i][1] = static_cast<float>(c.ys[i]);
            // The reference points are the instrument points shifted by (1000, 2000), so the
            // failure can come only from the geometry or the count.
            d.PuntosX[i][1] = 1000 + c.xs[i], d.PuntosY[i][1] = 2000 + c.ys[i];
        }
        const DatINI antes = d;
        clMath gm;
        try {
            AjustaMesa(d, gm);
            ADD_FAILURE() << "sin error";
        } catch (const ErrorSistema& e) {
            EXPECT_NE(TextoErrorVentana(e).find(c.mensaje), std::string::npos) << TextoErrorVentana(e);
        }
        EXPECT_EQ(d.CoefAjuste, antes.CoefAjuste);
        EXPECT_EQ(d.LimiteXMax, antes.LimiteXMax);
    }
}

// The report of a stored adjustment fits the same pairs as the run.
TEST(AjusteMesa, ElInformeUsaLosMismosPares) {
    // Uses the second set of the data file, so the expected values below hold only for that set's
    // contents.
    const Conjunto c = Conjuntos().at(1);
    DatINI d = Registro(c);
    const DatosAjuste a = ParesAjusteMesa(d);
    EXPECT_EQ(a.NumPuntos, 4);
    EXPECT_EQ(a.IdPunto[3], 4);
    EXPECT_DOUBLE_EQ(a.Origen[1][2], 2e-7);
    EXPECT_DOUBLE_EQ(a.Destino[1][2], 12e-7);
    EXPECT_EQ(a.Tolerancia, 1000000);
    clMath gm;
    AjustaMesa(d, gm);
    const std::vector<std::string> informe = InformeAjusteMesa(d, gm);
    ASSERT_EQ(informe.size(), 2u);
    // The first report line must show a zero X error to three decimals, which holds only if this
    // set fits without an X residual.
    EXPECT_NE(informe[0].find("Error X:     0.000"), std::string::npos) << informe[0];
}

}  // namespace
