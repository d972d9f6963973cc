#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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
    ASSERT_TRUE(LeeArchivoTexto(escrito, t, Archivos::SinLimite));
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

// A point beyond what four decimals write (taken on the drawing, say) is
// written as an empty slot, never an error.
TEST(PuntosRef, GuardarValoresEnormes) {
    Entorno e;
    PuntosReferencia p;
    CargarPuntosRef(p);
    p[0] = {1e306, 1, 1};
    p[1] = {1, 2, 3};
    ASSERT_TRUE(GuardarPuntosRef(p));
    PuntosReferencia q;
    ASSERT_TRUE(CargarPuntosRef(q));
    EXPECT_EQ(q[0].X, CoordenadaIndefinida);
    EXPECT_DOUBLE_EQ(q[1].Z, 3);
}

TEST(PuntosRef, CarpetaPropiaImposibleDevuelveFalso) {
    Entorno e;
    std::ofstream(e.dir / "config") << "un archivo donde iría la carpeta";
    PuntosReferencia p;
    CargarPuntosRef(p);
    EXPECT_FALSE(GuardarPuntosRef(p));
}

namespace {
struct Hueco {
    std::size_t i;
    double x, y, z;
};
// Slots 0..11 all holding the same point.
std::vector<Hueco> Doce(double x, double y, double z) {
    std::vector<Hueco> h;
    for (std::size_t i = 0; i < 12; ++i) h.push_back({i, x, y, z});
    return h;
}
std::string Lineas(int n, const std::string& linea) {
    std::string t;
    for (int i = 0; i < n; ++i) t += linea + "\r\n";
    return t;
}
}  // namespace

// Each file gives exactly these slots; every other slot, 12 included, stays empty.
TEST(PuntosRef, TablaDeArchivos) {
    struct Caso {
        const char* nombre;
        std::string contenido;
        bool alguno;
        std::vector<Hueco> huecos;
    };
    const std::string enorme(10 * 1024 * 1024, '7');
    const Caso casos[] = {
        {"quince lineas", Lineas(15, "1.5,2.5,3"), true, Doce(1.5, 2.5, 3)},
        {"dos valores y tres", "1,2\r\n\r\n5.5,6.25,7\r\n", true, {{0, 1, 2, 0}, {2, 5.5, 6.25, 7}}},
        {"tres ceros con y sin decimales", "0,0,0\r\n0.0000,0.0000,0.0000\r\n0,0,5\r\n", true, {{2, 0, 0, 5}}},
        {"linea mala en medio", "1,2,3\r\nx,2,3\r\n1;2;3\r\n,1,2\r\n4,5,6\r\n", true, {{0, 1, 2, 3}, {4, 4, 5, 6}}},
        {"tercer valor que no es numero", "1,2,abc\r\n", true, {{0, 1, 2, 0}}},
        {"fuera de rango y no numeros", "1e400,5\r\nnan,nan\r\ninf,1,1\r\n1,2,1e400\r\n3,4\r\n", true,
         {{3, 1, 2, 0}, {4, 3, 4, 0}}},  // a height out of range is no height
        {"mas de lo que cuatro decimales escriben", "1e305,1\r\n2,-1e305,1\r\n1e300,2,3\r\n", true,
         {{2, 1e300, 2, 3}}},
        {"solo saltos de linea", "\n\n1,2,3\n", true, {{2, 1, 2, 3}}},
        {"bytes binarios", std::string("\x00\xff\x01,\x02\r\n\x80\x81\r\n", 11) + "9,8,7\r\n", true,
         {{2, 9, 8, 7}}},
        {"diez mil lineas", Lineas(10000, "4,5,6"), true, Doce(4, 5, 6)},
        {"linea de 10 MB", "1,2,3\r\n" + enorme + "\r\n4,5,6\r\n", true, {{0, 1, 2, 3}}},
        {"primera linea enorme", "1" + enorme + ",2,3\r\n4,5,6\r\n", false, {}},
        {"vacio", "", false, {}},
    };
    for (const Caso& c : casos) {
        Entorno e;
        std::ofstream(e.dir / "programa/PuntosRef.txt", std::ios::binary) << c.contenido;
        PuntosReferencia p;
        EXPECT_EQ(CargarPuntosRef(p), c.alguno) << c.nombre;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const Hueco* h = nullptr;
            for (const Hueco& q : c.huecos)
                if (q.i == i) h = &q;
            if (!h) {
                EXPECT_EQ(p[i].X, CoordenadaIndefinida) << c.nombre << " hueco " << i;
                continue;
            }
            EXPECT_DOUBLE_EQ(p[i].X, h->x) << c.nombre << " hueco " << i;
            EXPECT_DOUBLE_EQ(p[i].Y, h->y) << c.nombre << " hueco " << i;
            EXPECT_DOUBLE_EQ(p[i].Z, h->z) << c.nombre << " hueco " << i;
        }
    }
}

// The read stops at its bound: a huge file (sparse, a gigabyte) gives its
// first lines, and a line cut by the bound is not taken.
TEST(PuntosRef, LecturaAcotada) {
    Entorno e;
    const fs::path ruta = e.dir / "programa/PuntosRef.txt";
    {
        std::ofstream f(ruta, std::ios::binary);
        f << "1,2,3\r\n";
        // Line 2 ends right at the bound, line 3 is cut by it.
        f << std::string(MaximoArchivoPuntosRef - 7 - 8, ' ') << "4,5,6\r\n" << "7,8,9\r\n";
    }
    fs::resize_file(ruta, std::uintmax_t{1} << 30);
    PuntosReferencia p;
    ASSERT_TRUE(CargarPuntosRef(p));
    EXPECT_DOUBLE_EQ(p[0].X, 1);
    EXPECT_DOUBLE_EQ(p[1].Z, 6);
    EXPECT_EQ(p[2].X, CoordenadaIndefinida);
}

// A folder where the file should be is no file: in the per-user folder the
// one beside the program is read instead, and the write fails without
// touching the folder; beside the program, every slot stays empty.
TEST(PuntosRef, CarpetaConElNombreDelArchivo) {
    Entorno e;
    fs::create_directories(e.dir / "config/Selvatro/PuntosRef.txt");
    std::ofstream(e.dir / "programa/PuntosRef.txt") << "1,2,3\r\n";
    PuntosReferencia p;
    EXPECT_TRUE(CargarPuntosRef(p));
    EXPECT_DOUBLE_EQ(p[0].Z, 3);
    EXPECT_FALSE(GuardarPuntosRef(p));
    EXPECT_TRUE(fs::is_directory(e.dir / "config/Selvatro/PuntosRef.txt"));
    fs::remove(e.dir / "programa/PuntosRef.txt");
    fs::create_directory(e.dir / "programa/PuntosRef.txt");
    fs::remove(e.dir / "config/Selvatro/PuntosRef.txt");
    EXPECT_FALSE(CargarPuntosRef(p));
    for (const auto& q : p) EXPECT_EQ(q.X, CoordenadaIndefinida);
}
