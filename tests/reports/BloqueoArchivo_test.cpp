// The re-blocking tab's work on byte fixtures: the structure reported for
// every kind of file, the options it offers, and the copies into records of
// one length (checked against dd's own blocking), with every failure leaving
// the old destination whole.
#include "reports/BloqueoArchivo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/base/ErrorSistema.h"
#include "tests/support/Pruebas.h"

namespace fs = std::filesystem;

namespace {

void Escribe(const std::string& ruta, const std::string& bytes) { std::ofstream(ruta, std::ios::binary) << bytes; }
std::string Lee(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(BloqueoArchivo, EstructuraPorClase) {
    CarpetaPrueba c;
    struct Caso {
        std::string bytes;
        std::int16_t tipo;
        std::int32_t longRegistro, longDatos;
        std::string informe;
        bool eliminar, unix, windows, longitud;
    };
    const std::string windows = "formato de WINDOWS (CR+LF:Retorno de carro+Salto de línea).\r\n\r\n";
    const std::vector<Caso> casos = {
        {"ABC\r\nDEF\r\n", 5, 5, 3,
         "Archivo con posible bloqueo en " + windows +
             "Tamaño de registro fijo: 3+CR+LF (Retorno de carro+Salto de línea).\r\nTamaño de archivo: 10 bytes.\r\n"
             "Registros totales: 2\r\n",
         true, true, false, false},
        {"AB\nCD\nE", 7, 3, 2,
         "Archivo con posible bloqueo en formato de UNIX (LF:Salto de línea).\r\n\r\nTamaño de registro fijo: "
         "2+LF (Final de línea).\r\nTamaño de archivo: 7 bytes.\r\nRegistros totales: 2\r\n",
         true, false, true, false},
        {"ABCD\rEFGH\r", 6, 5, 4,
         "Archivo con bloqueo en formato no definido (CR:Retorno de carro).\r\n\r\nTamaño de registro fijo: "
         "4+CR (Retorno de carro).\r\nTamaño de archivo: 10 bytes.\r\nRegistros totales: 2\r\n",
         true, true, true, false},
        {"A\rBCD\r", 3, 80, 0,
         "Archivo con posible bloqueo en formato no definido (CR:Retorno de carro).\r\n\r\nTamaño de registro "
         "variable.\r\nTamaño de archivo: 6 bytes.\r\n",
         true, true, true, true},
        {"uno\r\ndos tres\r\n", 2, 80, 0,
         "Archivo con posible bloqueo en " + windows + "Tamaño de registro variable.\r\nTamaño de archivo: 15 bytes.\r\n",
         true, true, false, true},
        {"uno\ndos tres\n", 4, 80, 0,
         "Archivo con posible bloqueo en formato de UNIX (LF:Salto de línea).\r\n\r\nTamaño de registro "
         "variable.\r\nTamaño de archivo: 13 bytes.\r\n",
         true, false, true, true},
        {"sin separadores", 0, 80, 0, "Archivo sin bloqueo.\r\n\r\nTamaño de archivo: 15 bytes.\r\n", false, true, true,
         true},
    };
    for (const Caso& k : casos) {
        const std::string ruta = c / "f";
        Escribe(ruta, k.bytes);
        EstructuraBA e;
        std::string error;
        ASSERT_TRUE(AnalizaArchivoBA(ruta, e, error));
        EXPECT_EQ(e.Tipo, k.tipo) << k.bytes;
        EXPECT_EQ(e.LongRegistro, k.longRegistro) << k.bytes;
        EXPECT_EQ(e.LongDatos, k.longDatos) << k.bytes;
        EXPECT_EQ(e.Informe, k.informe) << k.bytes;
        EXPECT_EQ(e.Eliminar, k.eliminar) << k.bytes;
        EXPECT_EQ(e.Unix, k.unix) << k.bytes;
        EXPECT_EQ(e.Windows, k.windows) << k.bytes;
        EXPECT_EQ(e.Longitud, k.longitud) << k.bytes;
    }
    // The LF file of 7 bytes counts its records on 6.
    Escribe(c / "f", "AB\nCD\nE");
    EstructuraBA e;
    std::string error;
    AnalizaArchivoBA(c / "f", e, error);
    EXPECT_EQ(e.Tamaño, 6);
}

TEST(BloqueoArchivo, VacioYDemasiadoGrande) {
    CarpetaPrueba c;
    Escribe(c / "vacio", "");
    EstructuraBA e;
    std::string error;
    EXPECT_TRUE(AnalizaArchivoBA(c / "vacio", e, error));
    EXPECT_EQ(e.TamañoArchivo, 0u);
    EXPECT_TRUE(e.Informe.empty());
    {
        std::ofstream(c / "grande").close();
        fs::resize_file(c / "grande", TamañoMaximoBA);  // sparse: nothing written
    }
    EXPECT_FALSE(AnalizaArchivoBA(c / "grande", e, error));
    EXPECT_EQ(error, "Archivo demasiado grande (2 GB o más).");
    fs::resize_file(c / "grande", TamañoMaximoBA - 1);
    EXPECT_TRUE(AnalizaArchivoBA(c / "grande", e, error));
    try {
        AnalizaArchivoBA(c / "falta", e, error);
        ADD_FAILURE();
    } catch (const ErrorSistema& x) {
        EXPECT_EQ(x.Numero(), 53);
    }
}

// Copies `bytes` with the length typed (0: the file's own) and the separator.
std::string Copia(const std::string& bytes, std::int32_t longitud, SeparadorBA s, int* llamadas = nullptr) {
    CarpetaPrueba c;
    Escribe(c / "origen", bytes);
    EstructuraBA e;
    std::string error;
    EXPECT_TRUE(AnalizaArchivoBA(c / "origen", e, error));
    if (longitud) e.LongDatos = longitud;
    double maximo = 0;
    int cedidas = 0;
    BloqueaArchivo(
        c / "origen", c / "destino", e, [s] { return s; },
        [&](double, double m) {
            if (m) maximo = m;
        },
        [&] { ++cedidas; });
    if (llamadas) *llamadas = cedidas;
    EXPECT_EQ(Lee(c / "origen"), bytes);
    return Lee(c / "destino");
}

TEST(BloqueoArchivo, CopiasDeLosCasos) {
    struct Caso {
        std::string bytes;
        std::int32_t longitud;
        SeparadorBA s;
        std::string copia;
    };
    const std::vector<Caso> casos = {
        // No separator, length 10, Unix: pieces of 10 and LF, the last one padded.
        {"ABCDEFGHIJKLMNOPQRSTUVWXY", 10, SeparadorBA::LF, "ABCDEFGHIJ\nKLMNOPQRST\nUVWXY     \n"},
        // Lines of 3, 7 and 12 with CR LF, length 8, Unix.
        {"abc\r\nabcdefg\r\nabcdefghijkl\r\n", 8, SeparadorBA::LF, "abc     \nabcdefg \nabcdefgh\n"},
        // A fixed CR file without separators: records back to back.
        {"ABCD\rEFGH\r", 0, SeparadorBA::Ninguno, "ABCDEFGH"},
        // Windows line ends on a fixed LF file.
        {"AB\nCD\n", 0, SeparadorBA::CRLF, "AB\r\nCD\r\n"},
        // Lines that begin with a TAB or another control code are copied, to the end.
        {"uno\n\tdos\n\x01tres\nfin\n", 5, SeparadorBA::LF, "uno  \n\tdos \n\x01tres\nfin  \n"},
        // An empty line in the middle is a record of blanks.
        {"a\r\n\r\nb\r\n", 2, SeparadorBA::CRLF, "a \r\n  \r\nb \r\n"},
    };
    for (const Caso& k : casos) EXPECT_EQ(Copia(k.bytes, k.longitud, k.s), k.copia) << k.bytes;
    int cedidas = 0;
    std::string grande;
    // Lines of 80 bytes with their LF, as the tab's estimate counts them.
    for (int i = 0; i < 5000; ++i) grande += std::string(78, 'a') + (i % 2 ? "b" : "c") + "\n";
    Copia(grande, 20, SeparadorBA::LF, &cedidas);
    EXPECT_GE(cedidas, 40);
    EXPECT_LE(cedidas, 60);
}

// Lines cut or padded to 8 with nothing after them: what dd's blocking gives.
TEST(BloqueoArchivo, IgualQueDdConvBlock) {
    CarpetaPrueba c;
    std::string bytes;
    for (int i = 0; i < 300; ++i) bytes += std::string(static_cast<std::size_t>(i % 13), static_cast<char>('a' + i % 26)) + "\n";
    bytes += "\tcon tabulador\n";
    Escribe(c / "o", bytes);
    ASSERT_EQ(std::system(("dd if='" + c / "o" + "' of='" + c / "dd" + "' conv=block cbs=8 status=none").c_str()), 0);
    EXPECT_EQ(Copia(bytes, 8, SeparadorBA::Ninguno), Lee(c / "dd"));
}

TEST(BloqueoArchivo, FallosConservanElDestino) {
    CarpetaPrueba c;
    // A line longer than a record holds ends the reading before the end.
    Escribe(c / "origen", "corta\n" + std::string(17u << 20, 'x') + "\nfin\n");
    Escribe(c / "destino", "anterior");
    EstructuraBA e;
    std::string error;
    ASSERT_TRUE(AnalizaArchivoBA(c / "origen", e, error));
    e.LongDatos = 10;
    auto copia = [&](const std::string& destino) {
        try {
            BloqueaArchivo(
                c / "origen", destino, e, [] { return SeparadorBA::LF; }, [](double, double) {}, [] {});
            return 0;
        } catch (const ErrorSistema& x) {
            return static_cast<int>(x.Numero());
        }
    };
    EXPECT_EQ(copia(c / "destino"), 62);
    EXPECT_EQ(Lee(c / "destino"), "anterior");
    // A destination through a regular file cannot be made.
    EXPECT_EQ(copia(c / "destino/x"), 75);
    std::vector<std::string> nombres;
    for (const auto& f : fs::directory_iterator(c.Ruta())) nombres.push_back(f.path().filename().string());
    std::sort(nombres.begin(), nombres.end());
    EXPECT_EQ(nombres, (std::vector<std::string>{"destino", "origen"}));
}

TEST(BloqueoArchivo, MismoArchivo) {
    CarpetaPrueba c;
    Escribe(c / "a", "x");
    fs::create_symlink(c / "a", c / "enlace");
    EXPECT_TRUE(MismoArchivoBA(c / "a", c / "enlace"));
    EXPECT_TRUE(MismoArchivoBA(c / "a", c.Ruta() + "/./a"));
    EXPECT_FALSE(MismoArchivoBA(c / "a", c / "b"));
}

}  // namespace
