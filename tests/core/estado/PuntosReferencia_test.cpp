#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/base/CoordenadaIndefinida.h"
#include "core/estado/PuntosReferencia.h"
#include "platform/Archivos.h"
#include "tests/support/EntornoUsuario.h"

namespace fs = std::filesystem;

namespace {
struct Entorno : EntornoUsuario {
    Entorno() : EntornoUsuario("config/Selvatro") {}  // not made yet
};
}  // namespace

TEST(PuntosRef, SinArchivoTodosIndefinidos) {
    Entorno e;
    PuntosReferencia p;
    p[3] = {1, 2, 3};
    EXPECT_FALSE(CargarPuntosRef(p));
    for (const auto& q : p) EXPECT_EQ(q.X, CoordenadaIndefinida);
}

TEST(PuntosRef, CadaLineaEsSuHuecoYLasMalasLoDejanVacio) {
    Entorno e;
    std::ofstream(e.dir / "programa/PuntosRef.txt") << "0.0000,0.0000,0.0000\r\n"  // empty: slot 0 stays empty
                                                        "100.5,200.25,3\r\n"
                                                        "basura\r\n"
                                                        "7,8\n";
    PuntosReferencia p;
    ASSERT_TRUE(CargarPuntosRef(p));
    EXPECT_EQ(p[0].X, CoordenadaIndefinida);
    EXPECT_DOUBLE_EQ(p[1].X, 100.5);
    EXPECT_DOUBLE_EQ(p[1].Y, 200.25);
    EXPECT_DOUBLE_EQ(p[1].Z, 3);
    EXPECT_EQ(p[2].X, CoordenadaIndefinida);
    EXPECT_DOUBLE_EQ(p[3].Y, 8);
    EXPECT_DOUBLE_EQ(p[3].Z, 0);
}

TEST(PuntosRef, GuardarYLeerConservaLosNumerosYUsaLaCarpetaPropia) {
    Entorno e;
    PuntosReferencia p;
    CargarPuntosRef(p);
    p[1] = {10.12346, -20, 5};
    p[12] = {9, 9, 9};  // slot 12 is never written
    ASSERT_TRUE(GuardarPuntosRef(p));
    const std::string escrito = e.dir / "config/Selvatro/PuntosRef.txt";
    std::string t;
    ASSERT_TRUE(LeeArchivoTexto(escrito, t));
    EXPECT_EQ(t.substr(0, 47), "0.0000,0.0000,0.0000\r\n10.1235,-20.0000,5.0000\r\n");
    EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), 12);
    EXPECT_FALSE(fs::exists(e.dir / "programa/PuntosRef.txt"));  // the program folder is never written
    // The per-user file wins over the one beside the program.
    std::ofstream(e.dir / "programa/PuntosRef.txt") << "1,1,1\r\n";
    PuntosReferencia q;
    ASSERT_TRUE(CargarPuntosRef(q));
    EXPECT_EQ(q[0].X, CoordenadaIndefinida);
    EXPECT_DOUBLE_EQ(q[1].X, 10.1235);
    EXPECT_EQ(q[12].X, CoordenadaIndefinida);
}

TEST(PuntosRef, CarpetaPropiaImposibleDevuelveFalso) {
    Entorno e;
    std::ofstream(e.dir / "config") << "un archivo donde iría la carpeta";
    PuntosReferencia p;
    CargarPuntosRef(p);
    EXPECT_FALSE(GuardarPuntosRef(p));
}
