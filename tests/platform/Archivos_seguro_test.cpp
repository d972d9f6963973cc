// The safe replacement of a file: written beside it, renamed over it, its
// permissions kept and nothing left behind.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/Archivos.h"
#include "tests/support/Pruebas.h"

TEST(Archivos, EscrituraSeguraReemplazaYConservaPermisos) {
    CarpetaPrueba dir;
    const std::string f = dir / "datos.bin";
    ASSERT_TRUE(EscribeArchivoSeguro(f, std::string_view("primero")));
    ::chmod(f.c_str(), 0640);
    ASSERT_TRUE(EscribeArchivoSeguro(f, std::string_view("segundo")));
    std::string t;
    ASSERT_TRUE(LeeArchivoTexto(f, t, Archivos::SinLimite));
    EXPECT_EQ(t, "segundo");
    struct stat st {};
    ::stat(f.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // Nothing is left behind in the folder.
    int n = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.Ruta())) ++n;
    EXPECT_EQ(n, 1);
    EXPECT_FALSE(EscribeArchivoSeguro(dir / "no/existe/x", std::string_view("z")));
    EXPECT_FALSE(LeeArchivoTexto(dir / "falta", t, Archivos::SinLimite));
    EXPECT_FALSE(LeeArchivoTexto(dir.Ruta(), t, Archivos::SinLimite));
}

// A safe write flushes its folder once the new file has its name; a write
// that fails (a path through a regular file) flushes nothing.
TEST(Archivos, EscrituraSeguraSincronizaSuCarpeta) {
    CarpetaPrueba dir;
    const std::uint64_t antes = CarpetasSincronizadas();
    ASSERT_TRUE(EscribeArchivoSeguro(dir / "f", std::string_view("abc")));
    EXPECT_EQ(CarpetasSincronizadas(), antes + 1);
    EXPECT_FALSE(EscribeArchivoSeguro(dir / "f/x", std::string_view("abc")));
    EXPECT_EQ(CarpetasSincronizadas(), antes + 1);
}
