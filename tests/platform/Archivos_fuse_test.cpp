// The safe write where the name moves under it, on a FUSE file system built
// on libfuse 2 (tests/support/PasarelaFuse.h): no rename that refuses an
// existing name, and a hard link that is another file to the locks. The
// tests of Archivos_nombre_test.cpp that take a free name with the writer's
// lock hold there too: this program runs them again in a child whose
// temporary folders are on the mount. And a colleague's save where the file
// system reads no ACL and refuses to set one, and where it keeps none.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Archivos.h"
#include "tests/support/BaseDeUsuariosImitada.h"
#include "tests/support/PasarelaFuse.h"
#include "tests/support/UsuariosPrueba.h"

extern char** environ;

namespace {

// What a child run of this test program gave: its exit status (-1 killed,
// or stopped after `segundos`) and its output.
struct CorridaHija {
    int estado = -1;
    std::string salida;
};

// Runs this test program with the arguments and the environment, its output
// and errors to a pipe read here; stopped, with its whole group, when it
// takes longer than `segundos`.
CorridaHija CorreEstePrograma(const std::vector<std::string>& argumentos, const std::vector<std::string>& entorno,
                              int segundos) {
    CorridaHija corrida;
    const std::string programa = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::string> a{programa};
    a.insert(a.end(), argumentos.begin(), argumentos.end());
    std::vector<std::string> e = entorno;
    std::vector<char*> argv, envp;
    for (std::string& s : a) argv.push_back(s.data());
    argv.push_back(nullptr);
    for (std::string& s : e) envp.push_back(s.data());
    envp.push_back(nullptr);
    int tubo[2];
    if (::pipe2(tubo, O_CLOEXEC) != 0) return corrida;
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_addopen(&acciones, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&acciones, tubo[1], 1);
    posix_spawn_file_actions_adddup2(&acciones, tubo[1], 2);
    posix_spawnattr_t atributos;
    posix_spawnattr_init(&atributos);
    posix_spawnattr_setflags(&atributos, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&atributos, 0);
    pid_t pid = -1;
    const int r = posix_spawn(&pid, programa.c_str(), &acciones, &atributos, argv.data(), envp.data());
    posix_spawnattr_destroy(&atributos);
    posix_spawn_file_actions_destroy(&acciones);
    ::close(tubo[1]);
    if (r != 0) {
        ::close(tubo[0]);
        corrida.salida = "not started";
        return corrida;
    }
    timespec inicio{};
    ::clock_gettime(CLOCK_MONOTONIC, &inicio);
    bool vencido = false;
    for (;;) {
        timespec ahora{};
        ::clock_gettime(CLOCK_MONOTONIC, &ahora);
        const long long quedan = segundos * 1000LL - ((ahora.tv_sec - inicio.tv_sec) * 1000LL +
                                                      (ahora.tv_nsec - inicio.tv_nsec) / 1000000);
        if (quedan <= 0) {
            vencido = true;
            break;
        }
        pollfd p{tubo[0], POLLIN, 0};
        const int n = ::poll(&p, 1, static_cast<int>(quedan));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) continue;
        char b[4096];
        const ssize_t leidos = ::read(tubo[0], b, sizeof b);
        if (leidos < 0 && errno == EINTR) continue;
        if (leidos <= 0) break;
        corrida.salida.append(b, static_cast<std::size_t>(leidos));
    }
    ::close(tubo[0]);
    if (vencido) ::kill(-pid, SIGKILL);
    int s = 0;
    while (::waitpid(pid, &s, 0) < 0 && errno == EINTR) {
    }
    corrida.estado = !vencido && WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    if (vencido) corrida.salida += "\n(stopped after " + std::to_string(segundos) + " s)";
    return corrida;
}

// This process's environment for the child: none of GoogleTest's settings
// (CI's shards, a filter, an output file, brief output), and the temporary
// folder given.
std::vector<std::string> EntornoHijo(const std::string& temporal) {
    std::vector<std::string> entorno;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.rfind("GTEST_", 0) == 0 || v.rfind("TMPDIR=", 0) == 0) continue;
        entorno.push_back(v);
    }
    entorno.push_back("TMPDIR=" + temporal);
    return entorno;
}

// What the child's output says of one test: from its "[ RUN      ]" line to
// the line that ends it.
std::string SalidaDe(const std::string& salida, const std::string& prueba) {
    const std::size_t inicio = salida.find("[ RUN      ] " + prueba + "\n");
    if (inicio == std::string::npos) return "(not run)";
    std::size_t fin = std::string::npos;
    for (const char* marca : {"[       OK ] ", "[  FAILED  ] ", "[  SKIPPED ] "}) {
        const std::size_t f = salida.find(std::string(marca) + prueba, inicio);
        if (f != std::string::npos && f < fin) fin = f;
    }
    if (fin == std::string::npos) return salida.substr(inicio);
    return salida.substr(inicio, salida.find('\n', fin) - inicio);
}

std::string Texto(const std::string& ruta) {
    std::vector<std::uint8_t> d;
    if (!LeeArchivoCompleto(ruta, d, 1 << 20)) return "(sin leer)";
    return {d.begin(), d.end()};
}

}  // namespace

// On the mount, two programs create one file at once and exactly one saves
// with its lock at the name; the held file renamed away or removed is saved
// anew at its name with the lock; a save in another place and a new
// document's first save hold the new name; a creation never replaces a file
// another program made there meanwhile; a lock taken through the name (the
// file a save replaces, the empty file that claims a free name) is asked at
// the name again, so a file that left the name meanwhile is never taken for
// the one there.
TEST(EscrituraFuse, NombreLibreConBloqueoEnUnaPasarelaFuse) {
    const PasarelaFuse fuse;
    if (!fuse.Disponible()) GTEST_SKIP() << fuse.Motivo();
    const std::string temporal = fuse / "tmp";
    ASSERT_EQ(::mkdir(temporal.c_str(), 0777), 0);
    const std::vector<std::string> pruebas = {
        "EscrituraNombre.DosCreanALaVezEnCualquierSistema", "EscrituraNombre.ElArchivoSostenidoSeFueDeSuNombre",
        "EscrituraNombre.GuardarEnOtroLugarLlevaElBloqueo", "EscrituraNombre.DosCreanElMismoArchivo",
        "EscrituraNombre.GuardadoDelDueñoEntreAperturaYBloqueoNoSePisa",
        "EscrituraNombre.ReservaQueDejaElNombreAntesDeSuBloqueoNoPisa",
        "EscrituraNombre.GuardadoSobreUnaReservaQueSeVaNoPisaAlNuevo"};
    std::string filtro = "--gtest_filter=";
    for (const std::string& p : pruebas) filtro += (&p == &pruebas.front() ? "" : ":") + p;
    const CorridaHija hija = CorreEstePrograma({filtro, "--gtest_color=no"}, EntornoHijo(temporal), 600);
    for (const std::string& p : pruebas) {
        const std::string suya = SalidaDe(hija.salida, p);
        EXPECT_NE(suya.find("[       OK ] " + p), std::string::npos) << p << " on the mount:\n" << suya;
    }
    EXPECT_EQ(hija.estado, 0) << hija.salida.substr(hija.salida.size() > 3000 ? hija.salida.size() - 3000 : 0);
}

// A colleague in the file's group saves a file that is not its own where the
// file system reads no ACL and refuses to set one: the new file would be the
// colleague's, and only an ACL could leave the old owner its write, so the
// save fails. The file keeps its bytes, node, owner, group and bits, and
// nothing is left beside it, in the folder behind the mount either.
TEST(EscrituraFuse, GuardadoDeUnColegaSinAclQueLoPermitaFalla) {
    if (!EsRoot()) GTEST_SKIP() << "acting as other users needs root";
    const PasarelaFuse fuse(PasarelaFuse::ACLs::Rechazadas);
    if (!fuse.Disponible()) GTEST_SKIP() << fuse.Motivo();
    constexpr int Dueño = 1001, GrupoDelArchivo = 1010, Colega = 1002;
    const std::string carpeta = fuse / "comun", f = carpeta + "/a.slv";
    ASSERT_EQ(::mkdir(carpeta.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(carpeta.c_str(), 0777), 0);
    ASSERT_TRUE(EscribeArchivoSeguro(f, std::string_view("suyo")));
    ASSERT_EQ(::chown(f.c_str(), Dueño, GrupoDelArchivo), 0);
    ASSERT_EQ(::chmod(f.c_str(), 0664), 0);
    ASSERT_LT(::getxattr(f.c_str(), "system.posix_acl_access", nullptr, 0), 0);
    ASSERT_EQ(errno, ENODATA) << "the mount reads the file's ACL as none";
    ASSERT_EQ(ComoUsuario(Colega, [&] { return archivos().Escribible(f) ? 0 : 1; }, GrupoDelArchivo), 0)
        << "the colleague may write the file and replace it";
    struct stat antes {}, despues {};
    ASSERT_EQ(::stat(f.c_str(), &antes), 0);

    EXPECT_EQ(ComoUsuario(
                  Colega, [&] { return EscribeArchivoSeguro(f, std::string_view("del colega")) ? 0 : 1; },
                  GrupoDelArchivo),
              1);
    EXPECT_EQ(Texto(f), "suyo");
    ASSERT_EQ(::stat(f.c_str(), &despues), 0);
    EXPECT_EQ(despues.st_ino, antes.st_ino);
    EXPECT_EQ(despues.st_uid, static_cast<uid_t>(Dueño));
    EXPECT_EQ(despues.st_gid, static_cast<gid_t>(GrupoDelArchivo));
    EXPECT_EQ(despues.st_mode & 07777, 0664u);
    EXPECT_EQ(NombresEn(carpeta), std::vector<std::string>{"a.slv"});
    EXPECT_EQ(NombresEn(fuse.Respaldo() + "/comun"), std::vector<std::string>{"a.slv"});
}

// Three technicians of one group share a set-group-ID folder of that group
// on a file system that keeps no ACLs (as a network share): each in turn
// saves the 0664 file the one before saved. Each finds it writable and its
// save lands: the file is then its own, of the group, 0664, and everyone
// opens it as before: the three in the groups the user database gives
// them, a member of the group and a user in no group. A fourth member the
// database does not name may lose write to the others' saves in some set of
// groups its processes might run in: its file opens read-only to them and
// is not replaced.
TEST(EscrituraFuse, TecnicosDeUnGrupoSeGuardanPorTurnoSinAcls) {
    if (!EsRoot()) GTEST_SKIP() << "acting as other users needs root";
    const PasarelaFuse fuse;
    if (!fuse.Disponible()) GTEST_SKIP() << fuse.Motivo();
    constexpr int Grupo = 1010, SinNombre = 1004;
    const std::vector<int> tecnicos{1001, 1002, 1003};
    const BaseDeUsuariosImitada base({{1001, {1001, Grupo}}, {1002, {1002, Grupo, 1600}}, {1003, {1003, Grupo}}});
    const std::string carpeta = fuse / "comun", f = carpeta + "/a.slv";
    ASSERT_EQ(::mkdir(carpeta.c_str(), 0777), 0);
    ASSERT_EQ(::chown(carpeta.c_str(), 0, Grupo), 0);
    ASSERT_EQ(::chmod(carpeta.c_str(), 02775), 0);
    ASSERT_TRUE(EscribeArchivoSeguro(f, std::string_view("ronda 0")));
    ASSERT_EQ(::chown(f.c_str(), tecnicos[0], Grupo), 0);
    ASSERT_EQ(::chmod(f.c_str(), 0664), 0);
    ASSERT_LT(::getxattr(f.c_str(), "system.posix_acl_access", nullptr, 0), 0);
    ASSERT_EQ(errno, EOPNOTSUPP) << "the mount keeps no ACLs";
    struct Preguntado {
        int uid;
        std::vector<int> grupos;
    };
    const std::vector<Preguntado> preguntados{
        {1001, {Grupo}}, {1002, {Grupo, 1600}}, {1003, {Grupo}}, {1030, {Grupo}}, {1031, {}}};
    const auto accesos = [&] {
        std::vector<int> a;
        for (const Preguntado& p : preguntados) a.push_back(Aperturas(f, p.uid, p.grupos));
        return a;
    };
    const std::vector<int> alEmpezar = accesos();
    EXPECT_EQ(alEmpezar, (std::vector<int>{7, 7, 7, 7, 1}));
    for (int ronda = 1; ronda <= 6; ++ronda) {
        SCOPED_TRACE("ronda " + std::to_string(ronda));
        const int tecnico = tecnicos[static_cast<std::size_t>(ronda) % tecnicos.size()];
        const std::string texto = "ronda " + std::to_string(ronda);
        const auto& suyo = preguntados[static_cast<std::size_t>(ronda) % tecnicos.size()];
        EXPECT_EQ(ComoUsuario(
                      tecnico,
                      [&] {
                          return (archivos().Escribible(f) ? 1 : 0) |
                                 (EscribeArchivoSeguro(f, std::string_view(texto)) ? 2 : 0);
                      },
                      suyo.grupos),
                  3)
            << "writable, and saved";
        EXPECT_EQ(Texto(f), texto);
        struct stat st {};
        ASSERT_EQ(::stat(f.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, static_cast<uid_t>(tecnico));
        EXPECT_EQ(st.st_gid, static_cast<gid_t>(Grupo));
        EXPECT_EQ(st.st_mode & 07777, 0664u);
        EXPECT_EQ(accesos(), alEmpezar);
        EXPECT_EQ(NombresEn(carpeta), std::vector<std::string>{"a.slv"});
    }

    ASSERT_EQ(::chown(f.c_str(), SinNombre, Grupo), 0);
    struct stat antes {}, despues {};
    ASSERT_EQ(::stat(f.c_str(), &antes), 0);
    EXPECT_EQ(ComoUsuario(
                  tecnicos[1],
                  [&] {
                      return (archivos().Escribible(f) ? 1 : 0) |
                             (EscribeArchivoSeguro(f, std::string_view("del colega")) ? 2 : 0);
                  },
                  preguntados[1].grupos),
              0)
        << "read-only, and not saved";
    EXPECT_EQ(Texto(f), "ronda 6");
    ASSERT_EQ(::stat(f.c_str(), &despues), 0);
    EXPECT_EQ(despues.st_ino, antes.st_ino);
    EXPECT_EQ(despues.st_uid, static_cast<uid_t>(SinNombre));
    EXPECT_EQ(despues.st_mode & 07777, 0664u);
    EXPECT_EQ(NombresEn(carpeta), std::vector<std::string>{"a.slv"});
    EXPECT_EQ(NombresEn(fuse.Respaldo() + "/comun"), std::vector<std::string>{"a.slv"});
}
