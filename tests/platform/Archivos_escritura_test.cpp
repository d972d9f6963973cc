// A file written in pieces in place of another: the pieces go to a temporary
// file beside it, the old file keeps its bytes until the write is confirmed,
// and whatever stops the write (abandoning it, a piece or a rename that
// fails) leaves the old file as it was and no temporary behind. Each case
// runs on the real file system and on the double. Bytes added in place at
// the end of a file: only to a regular file of the size its writer knows,
// and a write that fails leaves the file as it was.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/Archivos.h"
#include "tests/support/ArchivosMemoria.h"
#include "tests/support/Pruebas.h"

namespace fs = std::filesystem;

namespace {

// A folder on one of the two file systems, with a way to lay a file in it
// that does not go through the writes under test.
struct Lugar {
    const char* nombre;
    Archivos& a;
    std::string carpeta;
    std::function<void(const std::string&, const std::string&)> creaArchivo;
    std::function<void(const std::string&, const std::string&)> creaEnlace;

    std::string operator/(const std::string& n) const { return carpeta + "/" + n; }
    std::string Contenido(const std::string& n) const {
        std::vector<std::uint8_t> d;
        a.Lee(*this / n, d);
        return std::string(d.begin(), d.end());
    }
    std::vector<std::string> Nombres() const {
        std::vector<std::string> n;
        a.Lista(carpeta, n);
        return n;
    }
};

// Runs a check on a fresh folder of the real file system and of the double.
void EnAmbos(const std::function<void(const Lugar&)>& prueba) {
    {
        CarpetaPrueba dir;
        const Lugar real{"real", archivos(), dir.Ruta(),
                         [](const std::string& ruta, const std::string& t) { std::ofstream(ruta, std::ios::binary) << t; },
                         [](const std::string& ruta, const std::string& destino) { fs::create_symlink(destino, ruta); }};
        SCOPED_TRACE(real.nombre);
        prueba(real);
    }
    ArchivosMemoria m;
    m.Carpeta("/d");
    const Lugar memoria{"memoria", m, "/d", [&m](const std::string& ruta, const std::string& t) { m.Archivo(ruta, t); },
                        [&m](const std::string& ruta, const std::string& destino) { m.Enlace(ruta, destino); }};
    SCOPED_TRACE(memoria.nombre);
    prueba(memoria);
}

bool Escribe(EscrituraArchivo& e, const std::string& t) { return e.Escribe(t.data(), t.size()); }

}  // namespace

// Confirmed, the pieces replace the old file in order: small ones, one
// larger than any buffer and many tiny ones alike. Until then the old file
// keeps its bytes and the new ones wait in one hidden entry beside it.
TEST(EscrituraArchivo, ConfirmarReemplazaPiezaAPieza) {
    EnAmbos([](const Lugar& l) {
        l.creaArchivo(l / "f.slv", "viejo");
        std::unique_ptr<EscrituraArchivo> e = l.a.AbreEscritura(l / "f.slv");
        ASSERT_TRUE(e);
        std::string esperado = "cabeza|";
        ASSERT_TRUE(Escribe(*e, "cabeza|"));
        const std::string grande(200 * 1024 + 3, 'g');
        ASSERT_TRUE(Escribe(*e, grande));
        esperado += grande;
        for (int i = 0; i < 30000; ++i) {
            const std::string t = std::to_string(i % 997) + ",";
            ASSERT_TRUE(Escribe(*e, t));
            esperado += t;
        }
        ASSERT_TRUE(e->Escribe(nullptr, 0));
        EXPECT_EQ(e->Escritos(), esperado.size());

        EXPECT_EQ(l.Contenido("f.slv"), "viejo");
        const std::vector<std::string> durante = l.Nombres();
        ASSERT_EQ(durante.size(), 2u);
        EXPECT_EQ(durante[0].rfind(".f.slv.", 0), 0u) << durante[0];

        ASSERT_TRUE(e->Confirma());
        EXPECT_EQ(l.Contenido("f.slv"), esperado);
        EXPECT_EQ(l.Nombres(), std::vector<std::string>{"f.slv"});
        // Confirmed once: nothing more is taken.
        EXPECT_FALSE(Escribe(*e, "más"));
        EXPECT_FALSE(e->Confirma());
        EXPECT_EQ(l.Contenido("f.slv"), esperado);
    });
}

// Abandoned (destroyed without Confirma), a write leaves the old file's
// bytes, or no file where there was none, and no temporary.
TEST(EscrituraArchivo, AbandonarDejaElArchivoViejo) {
    EnAmbos([](const Lugar& l) {
        l.creaArchivo(l / "f.slv", "viejo");
        for (const char* nombre : {"f.slv", "nuevo.slv"}) {
            SCOPED_TRACE(nombre);
            std::unique_ptr<EscrituraArchivo> e = l.a.AbreEscritura(l / nombre);
            ASSERT_TRUE(e);
            ASSERT_TRUE(Escribe(*e, std::string(100 * 1024, 'n')));
            ASSERT_TRUE(Escribe(*e, "resto"));
            e.reset();
            EXPECT_EQ(l.Nombres(), std::vector<std::string>{"f.slv"});
            EXPECT_EQ(l.Contenido("f.slv"), "viejo");
        }
    });
}

// A write that cannot be made reports it and leaves everything as it was:
// a path through a regular file or a folder where the file should be is
// refused when the write is opened; a folder put in the file's place while
// it is written makes the confirmation fail.
TEST(EscrituraArchivo, UnaEscrituraFallidaDejaElArchivoViejo) {
    EnAmbos([](const Lugar& l) {
        l.creaArchivo(l / "f.slv", "viejo");
        ASSERT_TRUE(l.a.CreaCarpeta(l / "carpeta"));
        l.creaArchivo(l / "carpeta/dentro", "d");
        for (const char* nombre : {"f.slv/x", "carpeta", "falta/x", ""}) {
            SCOPED_TRACE(nombre);
            EXPECT_FALSE(l.a.AbreEscritura(nombre[0] ? l / nombre : std::string()));
            EXPECT_FALSE(l.a.EscribeSeguro(nombre[0] ? l / nombre : std::string(),
                                           reinterpret_cast<const std::uint8_t*>("z"), 1));
        }
        EXPECT_TRUE(l.a.Estado(l / "carpeta").EsCarpeta());
        EXPECT_EQ(l.Contenido("carpeta/dentro"), "d");

        std::unique_ptr<EscrituraArchivo> e = l.a.AbreEscritura(l / "tarde");
        ASSERT_TRUE(e);
        ASSERT_TRUE(Escribe(*e, "algo"));
        ASSERT_TRUE(l.a.CreaCarpeta(l / "tarde"));
        l.creaArchivo(l / "tarde/dentro", "t");
        EXPECT_FALSE(e->Confirma());
        EXPECT_TRUE(l.a.Estado(l / "tarde").EsCarpeta());
        EXPECT_EQ(l.Contenido("tarde/dentro"), "t");
        EXPECT_EQ(l.Nombres(), (std::vector<std::string>{"carpeta", "f.slv", "tarde"}));
        EXPECT_EQ(l.Contenido("f.slv"), "viejo");
    });
}

// The double's injected failure: the first piece that reaches the file
// fails, the write is abandoned at once (later pieces and the confirmation
// fail too) and the old file stays; with no piece at all, the confirmation
// fails the same way.
TEST(EscrituraArchivo, FalloInyectadoEnElDoble) {
    ArchivosMemoria m;
    m.Archivo("/d/f.slv", "viejo");
    m.fallanEscrituras.insert("/d/f.slv");
    {
        std::unique_ptr<EscrituraArchivo> e = m.AbreEscritura("/d/f.slv");
        ASSERT_TRUE(e);
        EXPECT_FALSE(e->Escribe(std::string(70 * 1024, 'x').data(), 70 * 1024));
        std::vector<std::string> n;
        m.Lista("/d", n);
        EXPECT_EQ(n, std::vector<std::string>{"f.slv"});
        EXPECT_FALSE(e->Escribe("y", 1));
        EXPECT_FALSE(e->Confirma());
    }
    {
        // A small piece waits in the buffer: the failure shows at Confirma.
        std::unique_ptr<EscrituraArchivo> e = m.AbreEscritura("/d/f.slv");
        ASSERT_TRUE(e);
        EXPECT_TRUE(e->Escribe("y", 1));
        EXPECT_FALSE(e->Confirma());
    }
    EXPECT_FALSE(m.EscribeSeguroPartes("/d/f.slv", {}));
    std::vector<std::string> n;
    m.Lista("/d", n);
    EXPECT_EQ(n, std::vector<std::string>{"f.slv"});
    EXPECT_EQ(m.Contenido("/d/f.slv"), "viejo");
    m.fallanEscrituras.clear();
    EXPECT_TRUE(m.EscribeSeguroPartes("/d/f.slv", {}));
    EXPECT_EQ(m.Contenido("/d/f.slv"), "");
}

// Bytes already given are written again in place, whether they still wait in
// the buffer or reached the temporary file already (a reserved record filled
// in at the end); a place past what was given is refused and writes nothing.
TEST(EscrituraArchivo, EscribirEnUnaPosicionAnterior) {
    EnAmbos([](const Lugar& l) {
        std::unique_ptr<EscrituraArchivo> e = l.a.AbreEscritura(l / "f.txt");
        ASSERT_TRUE(e);
        std::string esperado(10, '.');
        ASSERT_TRUE(Escribe(*e, esperado));
        ASSERT_TRUE(e->EscribeEn(2, "ab", 2));  // still in the buffer
        esperado.replace(2, 2, "ab");
        const std::string grande(100 * 1024, 'g');
        ASSERT_TRUE(Escribe(*e, grande));  // pushes the start to the file
        esperado += grande;
        ASSERT_TRUE(e->EscribeEn(0, "XY", 2));
        esperado.replace(0, 2, "XY");
        ASSERT_TRUE(Escribe(*e, "fin"));
        esperado += "fin";
        // Across the file and the buffer.
        ASSERT_TRUE(e->EscribeEn(esperado.size() - 5, "12345", 5));
        esperado.replace(esperado.size() - 5, 5, "12345");
        EXPECT_FALSE(e->EscribeEn(esperado.size() - 1, "zz", 2));
        EXPECT_FALSE(e->EscribeEn(esperado.size() + 1, "z", 1));
        ASSERT_TRUE(e->EscribeEn(esperado.size(), "", 0));
        ASSERT_TRUE(e->Confirma());
        EXPECT_EQ(l.Contenido("f.txt"), esperado);
        EXPECT_FALSE(e->EscribeEn(0, "Q", 1));
    });
}

namespace {

bool Añade(Archivos& a, const std::string& ruta, std::uint64_t tamaño, const std::string& t) {
    return a.Añade(ruta, tamaño, reinterpret_cast<const std::uint8_t*>(t.data()), t.size());
}

}  // namespace

// Bytes go in place at the end of a file of the size given, or make the
// file when it is new; anything else is refused with nothing touched.
TEST(AñadeArchivo, SoloAUnArchivoDelTamañoSabido) {
    EnAmbos([](const Lugar& l) {
        ASSERT_TRUE(Añade(l.a, l / "nuevo", 0, "ab"));
        ASSERT_TRUE(Añade(l.a, l / "nuevo", 2, "cd"));
        ASSERT_TRUE(Añade(l.a, l / "nuevo", 4, ""));
        EXPECT_EQ(l.Contenido("nuevo"), "abcd");
        l.creaArchivo(l / "f", "viejo");
        l.creaEnlace(l / "enlace", "f");
        ASSERT_TRUE(l.a.CreaCarpeta(l / "carpeta"));
        const struct {
            const char* nombre;
            std::uint64_t tamaño;
        } casos[] = {
            {"f", 0},        // another size: changed by someone else
            {"f", 9},        //
            {"falta", 3},    // missing, and the writer thought it had bytes
            {"enlace", 5},   // a link is never followed
            {"carpeta", 0},  //
            {"f/x", 0},      // through a file
            {"no/x", 0},     // a missing folder
            {"", 0},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(c.nombre);
            EXPECT_FALSE(Añade(l.a, c.nombre[0] ? l / c.nombre : std::string(), c.tamaño, "zz"));
        }
        EXPECT_EQ(l.Contenido("f"), "viejo");
        EXPECT_EQ(l.Nombres(), (std::vector<std::string>{"carpeta", "enlace", "f", "nuevo"}));
        EXPECT_TRUE(l.a.Estado(l / "enlace", false).tipo == TipoEntrada::Enlace);
        EXPECT_TRUE(l.a.Estado(l / "carpeta").EsCarpeta());
    });
}

// On the real disk: the file keeps its entry (no copy is put in its place),
// a pipe is never written into nor waited for, and a write the system stops
// halfway (the file-size limit, a full disk alike) leaves the file cut back
// to what it held.
TEST(AñadeArchivo, EnElDiscoReal) {
    CarpetaPrueba dir;
    const std::string ruta = dir / "informe.txt";
    ASSERT_TRUE(Añade(archivos(), ruta, 0, std::string(4000, 'a')));
    struct stat antes {};
    ASSERT_EQ(::stat(ruta.c_str(), &antes), 0);
    ASSERT_TRUE(Añade(archivos(), ruta, 4000, "b"));
    struct stat despues {};
    ASSERT_EQ(::stat(ruta.c_str(), &despues), 0);
    EXPECT_EQ(antes.st_ino, despues.st_ino);
    EXPECT_EQ(despues.st_size, 4001);
    EXPECT_EQ((despues.st_mode & 07777), 0644u);

    ASSERT_EQ(::mkfifo((dir / "tuberia").c_str(), 0644), 0);
    EXPECT_FALSE(Añade(archivos(), dir / "tuberia", 0, "x"));

    rlimit limite {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limite), 0);
    const auto señal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit corto = limite;
    corto.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &corto), 0);
    const bool añadido = Añade(archivos(), ruta, 4001, std::string(500, 'c'));
    ::setrlimit(RLIMIT_FSIZE, &limite);
    std::signal(SIGXFSZ, señal);
    EXPECT_FALSE(añadido);
    std::string texto;
    ASSERT_TRUE(LeeArchivoTexto(ruta, texto, Archivos::SinLimite));
    EXPECT_EQ(texto, std::string(4000, 'a') + "b");
}
