// The in-use lock of a file: held by its object, seen by every other
// opener (another lock of this process, another process), untouched
// permission bits, carried through a safe write of the file, and let go with
// its object; on the real system and on the double alike.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/Archivos.h"
#include "tests/support/ArchivosMemoria.h"
#include "tests/support/Pruebas.h"

namespace {

bool Escribe(Archivos& a, const std::string& ruta, std::string_view texto) {
    return a.EscribeSeguro(ruta, reinterpret_cast<const std::uint8_t*>(texto.data()), texto.size());
}

void CompruebaBloqueo(Archivos& a, const std::string& carpeta) {
    SCOPED_TRACE(carpeta);
    const std::string f = carpeta + "/a.slv", g = carpeta + "/b.slv", e = carpeta + "/e.slv";
    EXPECT_FALSE(a.EnUso(f));
    std::unique_ptr<BloqueoEnUso> b = a.Bloquea(f);
    ASSERT_TRUE(b);
    EXPECT_TRUE(a.EnUso(f));
    EXPECT_TRUE(a.EnUso(e)) << "through a link";
    EXPECT_FALSE(a.Bloquea(f)) << "a second lock in this process";
    EXPECT_FALSE(a.Bloquea(e));
    EXPECT_FALSE(a.Estado(f).soloLectura) << "no permission bit";
    EXPECT_TRUE(SoloLecturaOEnUso(f));
    EXPECT_FALSE(a.EnUso(g));
    EXPECT_FALSE(SoloLecturaOEnUso(g));
    {
        const auto otro = a.Bloquea(g);
        EXPECT_TRUE(otro) << "another file is free";
    }
    EXPECT_FALSE(a.EnUso(g)) << "let go with its object";

    // Saves, straight and through the link, keep the lock on the new file.
    ASSERT_TRUE(Escribe(a, f, "segundo"));
    EXPECT_TRUE(a.EnUso(f));
    ASSERT_TRUE(Escribe(a, e, "tercero"));
    EXPECT_TRUE(a.EnUso(f));
    EXPECT_FALSE(a.Bloquea(f));
    // A write that fails leaves it too.
    {
        std::unique_ptr<EscrituraArchivo> w = a.AbreEscritura(f);
        ASSERT_TRUE(w);
        ASSERT_TRUE(w->Escribe("x", 1));
    }
    EXPECT_TRUE(a.EnUso(f));
    b.reset();
    EXPECT_FALSE(a.EnUso(f));
    b = a.Bloquea(f);
    EXPECT_TRUE(b) << "free again";
    b.reset();

    // Nothing but an existing regular file is locked.
    for (const std::string n : {"/c", "/falta", "/p", ""}) {
        const std::string r = n.empty() ? std::string() : carpeta + n;
        EXPECT_FALSE(a.Bloquea(r)) << n;
        EXPECT_FALSE(a.EnUso(r)) << n;
    }
}

}  // namespace

TEST(Archivos, BloqueoEnUsoEnElSistemaYEnElDoble) {
    CarpetaPrueba dir;
    ASSERT_TRUE(EscribeArchivoSeguro(dir / "a.slv", std::string_view("primero")));
    ASSERT_TRUE(EscribeArchivoSeguro(dir / "b.slv", std::string_view("otro")));
    ::symlink("a.slv", (dir / "e.slv").c_str());
    ::mkdir((dir / "c").c_str(), 0755);
    ::mkfifo((dir / "p").c_str(), 0644);
    CompruebaBloqueo(archivos(), dir.Ruta());

    ArchivosDePrueba doble;
    ArchivosMemoria& m = *doble;
    m.Archivo("/d/a.slv", "primero");
    m.Archivo("/d/b.slv", "otro");
    m.Enlace("/d/e.slv", "a.slv");
    m.Carpeta("/d/c");
    m.Tuberia("/d/p");
    CompruebaBloqueo(m, "/d");

    // A medium that keeps no locks: nothing is ever in use.
    m.sinBloqueos = true;
    EXPECT_FALSE(m.Bloquea("/d/a.slv"));
    EXPECT_FALSE(m.EnUso("/d/a.slv"));
}

// Another process sees the lock, and the lock carried by a save is on the
// new file only: the old one, still reachable through a second name, is let
// go. The child only opens and asks (calls safe after a fork).
TEST(Archivos, BloqueoEnUsoVistoDesdeOtroProceso) {
    CarpetaPrueba dir;
    const std::string f = dir / "a.par", viejo = dir / "viejo.par";
    ASSERT_TRUE(EscribeArchivoSeguro(f, std::string_view("primero")));
    auto enUsoDesdeOtro = [](const std::string& ruta) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
            struct flock l {};
            l.l_type = F_WRLCK;
            l.l_whence = SEEK_SET;
            if (fd < 0 || ::fcntl(fd, F_GETLK, &l) != 0) ::_exit(2);
            ::_exit(l.l_type == F_UNLCK ? 0 : 1);
        }
        int s = 0;
        ::waitpid(pid, &s, 0);
        return WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    };
    EXPECT_EQ(enUsoDesdeOtro(f), 0);
    const auto b = archivos().Bloquea(f);
    ASSERT_TRUE(b);
    EXPECT_EQ(enUsoDesdeOtro(f), 1);
    ASSERT_EQ(::link(f.c_str(), viejo.c_str()), 0);
    ASSERT_TRUE(EscribeArchivoSeguro(f, std::string_view("segundo")));
    EXPECT_EQ(enUsoDesdeOtro(f), 1);
    EXPECT_EQ(enUsoDesdeOtro(viejo), 0) << "the replaced file's lock let go";
}
