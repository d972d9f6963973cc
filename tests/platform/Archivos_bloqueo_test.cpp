// The in-use lock of a file: held by its object, seen by every other
// opener (another lock of this process, another process), untouched
// permission bits, carried through a safe write of the file, and let go with
// its object; on the real system and on the double alike.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Archivos.h"
#include "tests/support/ArchivosMemoria.h"
#include "tests/support/Pruebas.h"
#include "tests/support/UsuariosPrueba.h"

namespace {

bool Escribe(Archivos& a, const std::string& ruta, std::string_view texto) {
    return a.EscribeSeguro(ruta, reinterpret_cast<const std::uint8_t*>(texto.data()), texto.size());
}

void CompruebaBloqueo(Archivos& a, const std::string& carpeta) {
    SCOPED_TRACE(carpeta);
    const std::string f = carpeta + "/a.slv", g = carpeta + "/b.slv", e = carpeta + "/e.slv";
    EXPECT_FALSE(a.EnUso(f));
    ResultadoBloqueo r = ResultadoBloqueo::EnUso;
    std::unique_ptr<BloqueoEnUso> b = a.Bloquea(f, &r);
    ASSERT_TRUE(b);
    EXPECT_EQ(r, ResultadoBloqueo::Tomado);
    EXPECT_TRUE(a.EnUso(f));
    EXPECT_TRUE(a.EnUso(e)) << "through a link";
    EXPECT_FALSE(a.Bloquea(f, &r)) << "a second lock in this process";
    EXPECT_EQ(r, ResultadoBloqueo::EnUso) << "held by another is never taken for a medium without locks";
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
        const std::string ruta = n.empty() ? std::string() : carpeta + n;
        EXPECT_FALSE(a.Bloquea(ruta, &r)) << n;
        EXPECT_EQ(r, ResultadoBloqueo::SinEscritura) << n;
        EXPECT_FALSE(a.EnUso(ruta)) << n;
        EXPECT_FALSE(a.Escribible(ruta)) << n;
    }
    // A file its owner made read-only is not this user's to save, root's
    // neither, whatever its lock.
    EXPECT_TRUE(a.Escribible(f));
    EXPECT_TRUE(a.Escribible(e));
    ASSERT_TRUE(a.FijaSoloLectura(g, true));
    EXPECT_FALSE(a.Escribible(g));
    EXPECT_TRUE(SoloLecturaOEnUso(g));
    ASSERT_TRUE(a.FijaSoloLectura(g, false));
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
    ResultadoBloqueo r = ResultadoBloqueo::Tomado;
    EXPECT_FALSE(m.Bloquea("/d/a.slv", &r));
    EXPECT_EQ(r, ResultadoBloqueo::SinBloqueos);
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

namespace {

// A file holding "primero" in a folder of its own, its lock held here.
struct ArchivoPropio {
    ArchivoPropio() {
        if (EscribeArchivoSeguro(f, std::string_view("primero"))) propio = archivos().Bloquea(f);
    }
    CarpetaPrueba dir;
    const std::string f = dir / "a.slv";
    std::unique_ptr<BloqueoEnUso> propio;
};

std::string Texto(const std::string& ruta) {
    std::string texto;
    return LeeArchivoTexto(ruta, texto, 100000) ? texto : "(sin leer)";
}

}  // namespace

// An opener that looked the name up just before a save's rename holds the
// old file: the lock it asks for or takes there must not count. Bloquea and
// EnUso look again at the file now at the name, which the save's lock holds.
TEST(Archivos, BloqueoSigueAlArchivoQueTieneElNombre) {
    const ArchivoPropio a;
    const std::string& f = a.f;
    ASSERT_TRUE(a.propio);
    // The holder's save runs between the other opener's open and its ask.
    int guardados = 0;
    auto guarda = [&] { guardados += EscribeArchivoSeguro(f, std::string_view("guardado")) ? 1 : 0; };
    AlAbrirParaBloqueo(guarda);
    ResultadoBloqueo r = ResultadoBloqueo::Tomado;
    EXPECT_FALSE(archivos().Bloquea(f, &r)) << "a lock on the replaced file";
    EXPECT_EQ(r, ResultadoBloqueo::EnUso);
    AlAbrirParaBloqueo(guarda);
    EXPECT_TRUE(archivos().EnUso(f)) << "asked of the replaced file";
    EXPECT_EQ(guardados, 2);
    EXPECT_FALSE(archivos().Bloquea(f)) << "the save kept its lock";
    EXPECT_EQ(Texto(f), "guardado");
}

// A save that cannot take its lock on the new file (here: no descriptor left
// to hold it) stops before the rename: the old file keeps its bytes and its
// lock, nothing is left beside it, and the write says why it failed.
TEST(Archivos, BloqueoNoLlevadoNoReemplazaElArchivo) {
    const ArchivoPropio a;
    const std::string& f = a.f;
    ASSERT_TRUE(a.propio);
    // A save under the lock while descriptors are left: the sanitizers'
    // first check of a lock's type opens descriptors of its own, which the
    // save below would not find.
    ASSERT_TRUE(EscribeArchivoSeguro(f, std::string_view("primero")));
    std::unique_ptr<EscrituraArchivo> w = archivos().AbreEscritura(f);
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->Escribe("segundo", 7));

    // Every descriptor below a lowered limit in use: the lock's copy fails.
    rlimit antes {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &antes), 0);
    int mayor = 0;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd"))
        mayor = std::max(mayor, std::stoi(e.path().filename().string()));
    rlimit bajo = antes;
    bajo.rlim_cur = static_cast<rlim_t>(mayor + 4);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &bajo), 0);
    std::vector<int> relleno;
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) relleno.push_back(fd);
    const bool confirmado = w->Confirma();
    for (const int fd : relleno) ::close(fd);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &antes), 0);

    EXPECT_FALSE(confirmado);
    EXPECT_TRUE(w->BloqueoNoLlevado());
    EXPECT_EQ(Texto(f), "primero");
    EXPECT_TRUE(archivos().EnUso(f));
    EXPECT_FALSE(archivos().Bloquea(f));
    std::vector<std::string> nombres;
    ASSERT_TRUE(archivos().Lista(a.dir.Ruta(), nombres));
    EXPECT_EQ(nombres, std::vector<std::string>{"a.slv"});
    // The next save carries it.
    ASSERT_TRUE(EscribeArchivoSeguro(f, std::string_view("tercero")));
    EXPECT_TRUE(archivos().EnUso(f));
    EXPECT_FALSE(archivos().Bloquea(f));
}

// Whether a user may save a file where it is, and whether a safe write lets
// it: the file's own permissions decide, not the folder's. A colleague's file
// that this user may not write is never replaced through a shared folder;
// one of a group both share, or one of this user, is; a file its owner made
// read-only is nobody's to save.
TEST(Archivos, EscribiblePorLosPermisosDelArchivo) {
    if (!EsRoot()) GTEST_SKIP() << "acting as other users needs root";
    struct Caso {
        const char* que;
        int dueño, grupo;
        mode_t modo;
        int usuario, grupoUsuario;
        bool escribible;
    } casos[] = {
        {"ajeno 0644", Nadie, Nadie, 0644, Otro, -1, false},
        {"ajeno 0664, sin el grupo", Nadie, GrupoComun, 0664, Otro, -1, false},
        {"ajeno 0664, grupo comun", Nadie, GrupoComun, 0664, Otro, GrupoComun, true},
        {"ajeno 0666", Nadie, Nadie, 0666, Otro, -1, true},
        {"propio 0644", Otro, Otro, 0644, Otro, -1, true},
        {"propio 0444", Otro, Otro, 0444, Otro, -1, false},
        {"root en 0644 ajeno", Nadie, Nadie, 0644, 0, -1, true},
        {"root en 0444", Nadie, Nadie, 0444, 0, -1, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const CarpetaCompartida carpeta;
        const std::string f = carpeta / "a.slv";
        ASSERT_TRUE(EscribeArchivoSeguro(f, std::string_view("primero")));
        ASSERT_EQ(::chown(f.c_str(), static_cast<uid_t>(c.dueño), static_cast<gid_t>(c.grupo)), 0);
        ASSERT_EQ(::chmod(f.c_str(), c.modo), 0);
        // Answers: 1 escribible, 2 in read-only or in use, 4 a safe write
        // replaced it.
        auto pruebas = [&] {
            int r = 0;
            if (archivos().Escribible(f)) r |= 1;
            if (SoloLecturaOEnUso(f)) r |= 2;
            if (EscribeArchivoSeguro(f, std::string_view("segundo"))) r |= 4;
            return r;
        };
        const int r = c.usuario == 0 ? pruebas() : ComoUsuario(c.usuario, pruebas, c.grupoUsuario);
        ASSERT_GE(r, 0);
        EXPECT_EQ((r & 1) != 0, c.escribible);
        EXPECT_EQ((r & 2) != 0, !c.escribible);
        if (c.usuario != 0) {
            EXPECT_EQ((r & 4) != 0, c.escribible) << "a safe write";
            EXPECT_EQ(Texto(f), c.escribible ? "segundo" : "primero");
        }
        if (!c.escribible && c.usuario != 0) {
            struct stat st {};
            ASSERT_EQ(::stat(f.c_str(), &st), 0);
            EXPECT_EQ(st.st_uid, static_cast<uid_t>(c.dueño)) << "still its owner's";
        }
    }
}

// In a shared folder with the sticky bit (mode 1777) only a file's owner
// (or the folder's) may replace it. Another user who may write the file,
// holding its lock or not, gets no writable file there, and a write of it (a
// save, an export) fails before anything changes: the file keeps its bytes,
// node, owner, group and mode, and nothing is left beside it. Its owner,
// and root, save it.
TEST(Archivos, CarpetaConStickyNoReemplazaElArchivoDeOtro) {
    if (!EsRoot()) GTEST_SKIP() << "acting as other users needs root";
    for (const bool bloqueado : {false, true}) {
        SCOPED_TRACE(bloqueado ? "con bloqueo" : "sin bloqueo");
        const CarpetaCompartida carpeta(01777);
        const std::string f = carpeta / "a.slv";
        ASSERT_TRUE(EscribeArchivoSeguro(f, std::string(5000, 'v')));
        ASSERT_EQ(::chown(f.c_str(), Nadie, Nadie), 0);
        ASSERT_EQ(::chmod(f.c_str(), 0666), 0);
        struct stat antes {};
        ASSERT_EQ(::stat(f.c_str(), &antes), 0);
        // 1 escribible, 2 a write opened, 4 saved; 8 the lock not taken.
        const int r = ComoUsuario(Otro, [&] {
            std::unique_ptr<BloqueoEnUso> b;
            if (bloqueado && !(b = archivos().Bloquea(f))) return 8;
            int r = archivos().Escribible(f) ? 1 : 0;
            if (archivos().AbreEscritura(f)) r |= 2;
            if (EscribeArchivoSeguro(f, std::string_view("nuevo"))) r |= 4;
            return r;
        });
        EXPECT_EQ(r, 0);
        EXPECT_EQ(Texto(f), std::string(5000, 'v'));
        struct stat despues {};
        ASSERT_EQ(::stat(f.c_str(), &despues), 0);
        EXPECT_EQ(despues.st_ino, antes.st_ino);
        EXPECT_EQ(despues.st_uid, static_cast<uid_t>(Nadie));
        EXPECT_EQ(despues.st_gid, static_cast<gid_t>(Nadie));
        EXPECT_EQ(despues.st_mode & 07777, 0666u);
        EXPECT_EQ(carpeta.Nombres(), std::vector<std::string>{"a.slv"});
        EXPECT_EQ(ComoUsuario(Nadie,
                              [&] {
                                  return archivos().Escribible(f) &&
                                                 EscribeArchivoSeguro(f, std::string_view("del dueño"))
                                             ? 1
                                             : 0;
                              }),
                  1);
        EXPECT_EQ(Texto(f), "del dueño");
        EXPECT_TRUE(archivos().Escribible(f));
        EXPECT_TRUE(EscribeArchivoSeguro(f, std::string_view("de root")));
        EXPECT_EQ(Texto(f), "de root");
    }
}
