// The safe write and the in-use lock of the real file system where more than
// the permission bits decides: an access ACL that lets a colleague write a
// file, a colleague's save that leaves the file in other hands, a folder
// that lets files be made but none renamed or removed (append-only), root
// inside a user namespace, whose powers reach only the files it maps, and a
// lock that cannot be asked for want of descriptors.
// What the system keeps is read back from outside (getfacl) or from another
// process.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Archivos.h"
#include "tests/support/BloqueoAjeno.h"
#include "tests/support/CarpetaSoloAnadir.h"
#include "tests/support/Pruebas.h"
#include "tests/support/SalidaOrden.h"
#include "tests/support/UsuariosPrueba.h"

namespace {

bool Escribe(const std::string& ruta, std::string_view texto) { return EscribeArchivoSeguro(ruta, texto); }

std::string Texto(const std::string& ruta) {
    std::vector<std::uint8_t> d;
    if (!LeeArchivoCompleto(ruta, d, 1 << 20)) return "<ilegible>";
    return {d.begin(), d.end()};
}

struct stat Nodo(const std::string& ruta) {
    struct stat st {};
    if (::stat(ruta.c_str(), &st) != 0) st.st_ino = 0;
    return st;
}

std::vector<std::string> Nombres(const std::string& carpeta) {
    std::vector<std::string> n;
    if (!archivos().Lista(carpeta, n)) n.push_back("<ilegible>");
    return n;
}

const char* SiNo(bool b) { return b ? "1" : "0"; }

// The ACL of an entry as getfacl shows it: ids as numbers, no header, no
// effective rights (the mask is its own line). A file without an access ACL
// shows only its owner's, group's and others' bits.
std::string AclDe(const std::string& ruta) {
    return SalidaOrden("getfacl --omit-header --numeric --absolute-names --no-effective -- '" + ruta +
                       "' 2>/dev/null");
}

// Runs setfacl with these arguments; true when it did what was asked.
bool Setfacl(const std::string& argumentos) {
    return std::system(("setfacl " + argumentos + " >/dev/null 2>&1").c_str()) == 0;
}

// What a colleague's entry in an access ACL looks like in AclDe.
const std::string EntradaColega = "user:" + std::to_string(Otro) + ":rw-\n";

// Rights (r 4, w 2, x 1) as getfacl writes them.
std::string Rwx(unsigned derechos) {
    return {derechos & 4 ? 'r' : '-', derechos & 2 ? 'w' : '-', derechos & 1 ? 'x' : '-'};
}

// A user a file is opened as: its id (its group the same number) and a
// group it is also in (-1: none).
struct Usuario {
    int uid;
    int grupo = -1;
};

// How each user may open a file, one after another: "uid:rwE", r and w
// what the system lets it do (access), E whether the file layer finds it
// writable (Archivos::Escribible), "-" for each it may not.
std::string Aperturas(const std::string& f, const std::vector<Usuario>& usuarios) {
    std::string r;
    for (const Usuario& u : usuarios) {
        const int a = ComoUsuario(
            u.uid,
            [&] {
                return (::faccessat(AT_FDCWD, f.c_str(), R_OK, AT_EACCESS) == 0 ? 1 : 0) |
                       (::faccessat(AT_FDCWD, f.c_str(), W_OK, AT_EACCESS) == 0 ? 2 : 0) |
                       (archivos().Escribible(f) ? 4 : 0);
            },
            u.grupo);
        r += (r.empty() ? "" : " ") + std::to_string(u.uid) + ":" +
             (a < 0 ? std::string("?") : std::string{a & 1 ? 'r' : '-', a & 2 ? 'w' : '-', a & 4 ? 'E' : '-'});
    }
    return r;
}

// Runs `paso` in a child process and gives back the text it returns. With
// `aislado` the child is first made root of a user namespace of its own in
// which only root (0) is mapped, as `unshare -r` or a rootless container
// runs a program: it has every capability there, but they count only for
// files whose owner and group it maps. A text that begins with "!" says the
// child could not be made so, and why.
std::string EnHijo(const std::function<std::string()>& paso, bool aislado = false) {
    int tubo[2];
    if (::pipe2(tubo, O_CLOEXEC) != 0) return "!pipe";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(tubo[0]);
        std::string texto;
        if (aislado && ::unshare(CLONE_NEWUSER) != 0) texto = std::string("!unshare(CLONE_NEWUSER): ") + std::strerror(errno);
        const std::pair<const char*, const char*> mapas[] = {
            {"/proc/self/setgroups", "deny"}, {"/proc/self/uid_map", "0 0 1"}, {"/proc/self/gid_map", "0 0 1"}};
        for (const auto& [archivo, linea] : mapas) {
            if (!aislado || !texto.empty()) break;
            const int fd = ::open(archivo, O_WRONLY | O_CLOEXEC);
            const auto n = static_cast<ssize_t>(std::strlen(linea));
            if (fd < 0 || ::write(fd, linea, static_cast<std::size_t>(n)) != n)
                texto = std::string("!") + archivo + ": " + std::strerror(errno);
            if (fd >= 0) ::close(fd);
        }
        if (texto.empty()) texto = paso();
        const bool escrito = ::write(tubo[1], texto.data(), texto.size()) == static_cast<ssize_t>(texto.size());
        ::_exit(escrito ? 0 : 1);
    }
    ::close(tubo[1]);
    if (pid < 0) {
        ::close(tubo[0]);
        return "!fork";
    }
    std::string texto;
    char b[256];
    for (ssize_t n; (n = ::read(tubo[0], b, sizeof b)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        texto.append(b, static_cast<std::size_t>(n));
    }
    ::close(tubo[0]);
    int s = 0;
    while (::waitpid(pid, &s, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(s) || WEXITSTATUS(s) != 0) texto += " <hijo terminado mal>";
    return texto;
}

// What root inside a user namespace of its own (EnHijo's) finds of a file
// and does with it, in the form "Escribible=1 SoloLecturaOEnUso=0
// AbreEscritura=1 Guardado=1": whether the file layer finds it writable,
// whether it opens read-only, whether a write of it opens, whether a save of
// "aislado" goes through. A text that begins with "!" when there is no
// such namespace.
std::string HallaAislado(const std::string& f) {
    return EnHijo(
        [&] {
            std::string r = std::string("Escribible=") + SiNo(archivos().Escribible(f)) +
                            " SoloLecturaOEnUso=" + SiNo(SoloLecturaOEnUso(f));
            r += std::string(" AbreEscritura=") + SiNo(archivos().AbreEscritura(f) != nullptr);
            return r + " Guardado=" + SiNo(Escribe(f, "aislado"));
        },
        true);
}

// For a child process alone: leaves it no descriptor to open, its limit
// lowered to just above the ones open and every one below filled. False
// when that could not be done.
bool AgotaDescriptores() {
    int mayor = 0;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd"))
        mayor = std::max(mayor, std::stoi(e.path().filename().string()));
    rlimit limite {};
    if (::getrlimit(RLIMIT_NOFILE, &limite) != 0) return false;
    limite.rlim_cur = static_cast<rlim_t>(mayor + 4);
    if (::setrlimit(RLIMIT_NOFILE, &limite) != 0) return false;
    while (::open("/dev/null", O_RDONLY | O_CLOEXEC) >= 0) {
    }
    return errno == EMFILE;
}

}  // namespace

// A file whose access ACL lets a colleague write it (an entry for that
// user, the bits alone would not) keeps that ACL through its owner's and
// root's saves (which keep the owner), and everyone's rights through the
// colleague's own; the colleague may save it after each. The colleague's
// save makes the file the colleague's: its owner keeps its rights through
// an entry of its own, its group through one where the others' rights are
// not the same, and the owner's save that follows puts back the ACL and
// the rights of the start. What the system keeps is read with getfacl.
TEST(ArchivosSistemas, GuardarConservaLaAclDelArchivo) {
    if (!EsRoot()) GTEST_SKIP() << "acting as other users needs root";
    struct Caso {
        mode_t modo;
        int dueño, colega;
        bool rootPrimero;  // root (this test) saves first, else its owner
    } casos[] = {{0640, Nadie, Otro, false}, {0640, Nadie, Otro, true}, {0644, Nadie, Otro, false},
                 {0644, Nadie, Otro, true},  {0640, Otro, Nadie, false}};
    for (const Caso& c : casos) {
        char modoOctal[8];
        std::snprintf(modoOctal, sizeof modoOctal, "%04o", static_cast<unsigned>(c.modo));
        SCOPED_TRACE(std::string("modo ") + modoOctal + ", dueño " + std::to_string(c.dueño) + ", colega " +
                     std::to_string(c.colega) + (c.rootPrimero ? ", root primero" : ""));
        const std::string entradaColega = "user:" + std::to_string(c.colega) + ":rw-\n";
        const CarpetaCompartida carpeta;
        const std::string f = carpeta / "a.slv";
        ASSERT_TRUE(Escribe(f, "primero"));
        ASSERT_EQ(::chown(f.c_str(), static_cast<uid_t>(c.dueño), static_cast<gid_t>(c.dueño)), 0);
        ASSERT_EQ(::chmod(f.c_str(), c.modo), 0);
        if (!Setfacl("-m u:" + std::to_string(c.colega) + ":rw -- '" + f + "'"))
            GTEST_SKIP() << "setfacl could not give an ACL here (no package acl, or no ACLs on " << carpeta.Ruta()
                         << ")";
        const std::string acl = AclDe(f);
        ASSERT_NE(acl.find(entradaColega), std::string::npos) << acl;
        const mode_t modo = Nodo(f).st_mode & 07777;
        ASSERT_EQ(ComoUsuario(c.colega, [&] { return archivos().Escribible(f) ? 0 : 1; }), 0)
            << "the colleague may write it through the ACL alone";

        // The owner, the colleague, a member of the owner's group, a user
        // in the colleague's group, anyone else.
        const std::vector<Usuario> usuarios{
            {c.dueño}, {c.colega}, {1004, c.dueño}, {1005, c.colega}, {1006}};
        const std::string aperturas = Aperturas(f, usuarios);

        const auto guarda = [&] { return Escribe(f, "segundo") ? 0 : 1; };
        ASSERT_EQ(c.rootPrimero ? guarda() : ComoUsuario(c.dueño, guarda), 0);
        EXPECT_EQ(Texto(f), "segundo");
        EXPECT_EQ(AclDe(f), acl) << "after the first save";
        EXPECT_EQ(Nodo(f).st_mode & 07777, modo);
        EXPECT_EQ(Nodo(f).st_uid, static_cast<uid_t>(c.dueño));

        EXPECT_EQ(ComoUsuario(c.colega, [&] { return Escribe(f, "del colega") ? 0 : 1; }), 0)
            << "the colleague saves it after that save";
        EXPECT_EQ(Texto(f), "del colega");
        // The colleague could not give the file back to its owner: the
        // owner's entry speaks for the colleague (whose own entry goes),
        // the ACL names the owner with the rights it had as owner, and the
        // group's entry speaks for the colleague's group, with the others'
        // rights, the owner's group named with its rights where they are
        // not the others'.
        const std::string grupo = Rwx((c.modo >> 3) & 7), otros = Rwx(c.modo & 7);
        const std::string enManosDelColega =
            "user::rw-\nuser:" + std::to_string(c.dueño) + ":rw-\ngroup::" + otros + "\n" +
            (grupo != otros ? "group:" + std::to_string(c.dueño) + ":" + grupo + "\n" : "") + "mask::rw-\nother::" +
            otros + "\n\n";
        EXPECT_EQ(AclDe(f), enManosDelColega) << "after the colleague's save";
        EXPECT_EQ(Nodo(f).st_mode & 07777, modo);
        EXPECT_EQ(Aperturas(f, usuarios), aperturas) << "after the colleague's save";
        EXPECT_EQ(ComoUsuario(c.dueño, [&] { return Escribe(f, "del dueño") ? 0 : 1; }), 0)
            << "its owner still saves it after the colleague's save";
        EXPECT_EQ(Texto(f), "del dueño");
        EXPECT_EQ(AclDe(f), acl) << "after the owner's save that follows";
        EXPECT_EQ(Aperturas(f, usuarios), aperturas) << "after the owner's save that follows";
        EXPECT_EQ(ComoUsuario(c.colega, [&] { return archivos().Escribible(f) ? 0 : 1; }), 0)
            << "and the colleague may still write it";
        EXPECT_EQ(carpeta.Nombres(), std::vector<std::string>{"a.slv"});
    }
}

// A colleague's save that cannot give the file back to its owner (only
// root gives a file away) nor, when the colleague is not in it, to its
// group changes nobody's rights: the owner, the colleague, a member of the
// file's group, a user in the colleague's group, a user the ACL names and
// anyone else may open it as before (read, write, Escribible), and the
// file's ACL (getfacl) is the one that says so: the owner named with
// exactly its owner's rights, whatever entry it had; entries within the old
// mask at what they granted; the old group named where the group changed
// and its rights are not the others'; none at all where nobody needs one.
// Where no ACL can (a member of the file's group who is also in the
// colleague's would gain the others' rights through the colleague's group),
// the file is not the colleague's to save: it finds it read-only, the save
// fails, and the file keeps its bytes, owner and ACL.
TEST(ArchivosSistemas, GuardarDeUnColegaNoCambiaLosDerechos) {
    if (!EsRoot()) GTEST_SKIP() << "acting as other users needs root";
    // The file's owner and group; the colleague, and in its group.
    constexpr int Dueño = 1001, GrupoDelArchivo = 1010, Colega = 1002;
    struct Caso {
        const char* que;
        mode_t modo;
        const char* acl;         // setfacl -m's entries, "" for none
        int grupoDelColega;      // a group the colleague is also in, -1 none
        const char* aclDespues;  // getfacl after the colleague's save; nullptr: no save
        mode_t modoDespues;
    } casos[] = {
        {"u:dueño:x en 0640, el colega por su entrada", 0640, "u:1001:x,u:1002:rw", -1,
         "user::rw-\nuser:1001:rw-\ngroup::---\ngroup:1010:r--\nmask::rw-\nother::---\n\n", 0660},
        {"0606 con u:1003:rw y m::r, el colega por los demás: no se guarda", 0606, "u:1003:rw,m::r", -1, nullptr,
         0646},
        {"0660 con u:colega:rw, el colega fuera del grupo", 0660, "u:1002:rw", -1,
         "user::rw-\nuser:1001:rw-\ngroup::---\ngroup:1010:rw-\nmask::rw-\nother::---\n\n", 0660},
        {"0664 sin ACL, el colega en el grupo", 0664, "", GrupoDelArchivo,
         "user::rw-\nuser:1001:rw-\ngroup::rw-\nmask::rw-\nother::r--\n\n", 0664},
        {"0666 sin ACL, el colega por los demás", 0666, "", -1, "user::rw-\ngroup::rw-\nother::rw-\n\n", 0666},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // The owner, the colleague (in the groups it saves with), the user
        // the second case names, a member of the file's group, a user in the
        // colleague's group, anyone else.
        const std::vector<Usuario> usuarios{{Dueño},           {Colega, c.grupoDelColega}, {1003},
                                            {1004, GrupoDelArchivo}, {1005, Colega},            {1006}};
        const CarpetaCompartida carpeta;
        const std::string f = carpeta / "a.slv";
        ASSERT_TRUE(Escribe(f, "suyo"));
        ASSERT_EQ(::chown(f.c_str(), Dueño, GrupoDelArchivo), 0);
        ASSERT_EQ(::chmod(f.c_str(), c.modo), 0);
        if (!Setfacl(std::string("-m ") + (*c.acl ? c.acl : "u::rw") + " -- '" + f + "'"))
            GTEST_SKIP() << "setfacl could not give an ACL here (no package acl, or no ACLs on " << carpeta.Ruta()
                         << ")";
        const std::string aperturas = Aperturas(f, usuarios), acl = AclDe(f);

        const bool guarda = c.aclDespues != nullptr;
        ASSERT_EQ(ComoUsuario(
                      Colega,
                      [&] {
                          if (archivos().Escribible(f) != guarda || SoloLecturaOEnUso(f) == guarda) return 2;
                          return Escribe(f, "del colega") ? 0 : 1;
                      },
                      c.grupoDelColega),
                  guarda ? 0 : 1);
        EXPECT_EQ(Texto(f), guarda ? "del colega" : "suyo");
        EXPECT_EQ(Nodo(f).st_uid, static_cast<uid_t>(guarda ? Colega : Dueño));
        EXPECT_EQ(Nodo(f).st_gid,
                  static_cast<gid_t>(!guarda ? GrupoDelArchivo : c.grupoDelColega < 0 ? Colega : c.grupoDelColega));
        EXPECT_EQ(AclDe(f), guarda ? c.aclDespues : acl);
        EXPECT_EQ(Nodo(f).st_mode & 07777, c.modoDespues);
        EXPECT_EQ(Aperturas(f, usuarios), aperturas);
        EXPECT_EQ(carpeta.Nombres(), std::vector<std::string>{"a.slv"});
    }
}

// Root inside a user namespace may write a file of a user it does not map
// in a folder it may write (not sticky), but could give the new file
// neither that owner nor an ACL naming an id it does not map: the file
// would become its own, the colleagues' entries lost. Such a file (its
// owner, its group or an id its ACL names unmapped) is not its to save: it
// finds it read-only, no write opens, nothing is written beside it, and the
// file keeps its bytes, node and ACL. Its own file there (root's, mapped as
// 0) is saved.
TEST(ArchivosSistemas, RootEnEspacioDeUsuariosNoGuardaDerechosQueNoMapea) {
    if (!EsRoot()) GTEST_SKIP() << "giving files to other users needs root";
    // The namespace maps 0 alone (EnHijo): every other id is foreign to it.
    struct Caso {
        const char* que;
        int dueño, grupo;
        const char* acl;    // setfacl -m's entries, "" for none
        const char* halla;  // what the child finds, in the form it reports
    } casos[] = {
        {"de un colega sin mapear, con u:1003:r", 1001, 1001, "u:1003:r",
         "Escribible=0 SoloLecturaOEnUso=1 AbreEscritura=0 Guardado=0"},
        {"de root, con u:1003:r", 0, 0, "u:1003:r", "Escribible=0 SoloLecturaOEnUso=1 AbreEscritura=0 Guardado=0"},
        {"de root, de un grupo sin mapear", 0, 1002, "", "Escribible=0 SoloLecturaOEnUso=1 AbreEscritura=0 Guardado=0"},
        {"de root, sin ACL", 0, 0, "", "Escribible=1 SoloLecturaOEnUso=0 AbreEscritura=1 Guardado=1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const CarpetaCompartida carpeta;
        const std::string f = carpeta / "a.slv";
        ASSERT_TRUE(Escribe(f, "suyo"));
        ASSERT_EQ(::chown(f.c_str(), static_cast<uid_t>(c.dueño), static_cast<gid_t>(c.grupo)), 0);
        ASSERT_EQ(::chmod(f.c_str(), 0666), 0);
        if (!Setfacl(std::string("-m ") + (*c.acl ? c.acl : "u::rw") + " -- '" + f + "'"))
            GTEST_SKIP() << "setfacl could not give an ACL here (no package acl, or no ACLs on " << carpeta.Ruta()
                         << ")";
        const std::string acl = AclDe(f);
        const struct stat antes = Nodo(f);

        const std::string halla = HallaAislado(f);
        if (halla.rfind('!', 0) == 0) GTEST_SKIP() << "no user namespace here: " << halla.substr(1);
        EXPECT_EQ(halla, c.halla);
        EXPECT_EQ(carpeta.Nombres(), std::vector<std::string>{"a.slv"}) << "nothing left beside the file";
        EXPECT_EQ(AclDe(f), acl);
        if (std::string_view(c.halla).find("Guardado=1") != std::string_view::npos) {
            EXPECT_EQ(Texto(f), "aislado");
        } else {
            EXPECT_EQ(Texto(f), "suyo");
            EXPECT_EQ(Nodo(f).st_ino, antes.st_ino);
            EXPECT_EQ(Nodo(f).st_uid, static_cast<uid_t>(c.dueño));
        }
    }
}

// A file without an access ACL in a folder with a default ACL: a save
// replaces it with a file of exactly the ACL it had (none), never one with
// the entries the folder gives files made anew there.
TEST(ArchivosSistemas, GuardarNoDaAlArchivoLaAclDeLaCarpeta) {
    CarpetaPrueba dir;
    const std::string f = dir / "a.slv";
    ASSERT_TRUE(Escribe(f, "primero"));
    ASSERT_EQ(::chmod(f.c_str(), 0644), 0);
    if (!Setfacl("-d -m u:" + std::to_string(Otro) + ":rw -- '" + dir.Ruta() + "'"))
        GTEST_SKIP() << "setfacl could not give a default ACL here (no package acl, or no ACLs on " << dir.Ruta()
                     << ")";
    const std::string acl = AclDe(f);
    ASSERT_EQ(acl.find(EntradaColega), std::string::npos) << acl;
    ASSERT_NE(AclDe(dir.Ruta()).find("default:" + EntradaColega), std::string::npos) << AclDe(dir.Ruta());

    ASSERT_TRUE(Escribe(f, "segundo"));
    EXPECT_EQ(Texto(f), "segundo");
    EXPECT_EQ(AclDe(f), acl);
    EXPECT_EQ(Nodo(f).st_mode & 07777, 0644u);
}

// Root inside a user namespace (`unshare -r`, a rootless container) acts as
// the owner only of the files whose owner and group it maps. A colleague's
// file in a sticky shared folder of a user it does not map is then not its
// to replace, though it may write the file (mode 0666): it finds the file
// read-only, no write opens and nothing is left beside the file. Its own
// file (root's, mapped as 0) in the same folder is written and saved.
TEST(ArchivosSistemas, RootEnEspacioDeUsuariosSoloReemplazaLoQueMapea) {
    if (!EsRoot()) GTEST_SKIP() << "giving files to other users needs root";
    struct Caso {
        const char* que;
        int dueño;
        const char* halla;  // what the child finds, in the form it reports
        const char* queda;  // the file's text afterwards
    } casos[] = {
        {"de un colega, sin mapear", Otro, "Escribible=0 SoloLecturaOEnUso=1 AbreEscritura=0 Guardado=0", "suyo"},
        {"de root, mapeado como 0", 0, "Escribible=1 SoloLecturaOEnUso=0 AbreEscritura=1 Guardado=1", "aislado"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const CarpetaCompartida carpeta(01777);
        ASSERT_EQ(::chown(carpeta.Ruta().c_str(), Nadie, Nadie), 0);
        const std::string f = carpeta / "a.slv";
        ASSERT_TRUE(Escribe(f, "suyo"));
        ASSERT_EQ(::chown(f.c_str(), static_cast<uid_t>(c.dueño), static_cast<gid_t>(c.dueño)), 0);
        ASSERT_EQ(::chmod(f.c_str(), 0666), 0);
        const struct stat antes = Nodo(f);

        const std::string halla = HallaAislado(f);
        if (halla.rfind('!', 0) == 0) GTEST_SKIP() << "no user namespace here: " << halla.substr(1);
        EXPECT_EQ(halla, c.halla);
        EXPECT_EQ(Texto(f), c.queda);
        EXPECT_EQ(carpeta.Nombres(), std::vector<std::string>{"a.slv"}) << "nothing left beside the file";
        if (c.dueño != 0) {
            EXPECT_EQ(Nodo(f).st_ino, antes.st_ino);
            EXPECT_EQ(Nodo(f).st_uid, static_cast<uid_t>(Otro));
        }
    }
}

// In an append-only folder a file may be made but never renamed or removed:
// a save of its file can never end there. The file is not writable, opens
// read-only, no write of it opens, and a save of it or of a new name there
// leaves no temporary behind (a save of a new name that reports success has
// put the whole file there).
TEST(ArchivosSistemas, CarpetaSoloAñadirNoSeGuarda) {
    CarpetaPrueba dir;
    const std::string carpeta = dir / "registro", f = carpeta + "/a.slv", nuevo = carpeta + "/nuevo.slv";
    ASSERT_TRUE(archivos().CreaCarpeta(carpeta));
    ASSERT_TRUE(Escribe(f, "viejo"));
    const ino_t nodo = Nodo(f).st_ino;
    const CarpetaSoloAñadir soloAñadir(carpeta);
    if (!soloAñadir.Puesto()) GTEST_SKIP() << "no append-only folders here: " << soloAñadir.Motivo();

    EXPECT_FALSE(archivos().Escribible(f));
    EXPECT_TRUE(SoloLecturaOEnUso(f));
    EXPECT_FALSE(archivos().AbreEscritura(f)) << "a write of it opened";
    EXPECT_FALSE(Escribe(f, "nuevo"));
    const bool nuevoGuardado = Escribe(nuevo, "nuevo");

    EXPECT_EQ(Texto(f), "viejo");
    EXPECT_EQ(Nodo(f).st_ino, nodo);
    std::vector<std::string> quedan{"a.slv"};
    if (nuevoGuardado) {
        quedan.push_back("nuevo.slv");
        EXPECT_EQ(Texto(nuevo), "nuevo");
    }
    EXPECT_EQ(Nombres(carpeta), quedan) << "nothing left beside the files";
}

// Right before the rename a safe write asks the lock of the file at the
// name. When that question cannot be asked (no descriptor left to open the
// file), the file is not taken for free: the write fails with a reason and
// the file that another program holds keeps its bytes and its node.
TEST(ArchivosSistemas, BloqueoSinPreguntarNoReemplaza) {
    CarpetaPrueba dir;
    const std::string f = dir / "a.slv";
    ASSERT_TRUE(Escribe(f, "suyo"));
    const ino_t nodo = Nodo(f).st_ino;
    const BloqueoAjeno otro(f);
    ASSERT_TRUE(otro.Tomado());

    const std::string r = EnHijo([&] {
        std::unique_ptr<EscrituraArchivo> w = archivos().AbreEscritura(f);
        if (!w || !w->Escribe("nuevo", 5)) return std::string("!no write opens");
        if (!AgotaDescriptores()) return std::string("!descriptors not exhausted");
        const bool confirmado = w->Confirma();
        return std::string("Confirma=") + SiNo(confirmado) +
               " ConMotivo=" + SiNo(w->Fallo() != FalloEscritura::Ninguno);
    });
    EXPECT_EQ(r, "Confirma=0 ConMotivo=1");
    EXPECT_EQ(Texto(f), "suyo");
    EXPECT_EQ(Nodo(f).st_ino, nodo);
    EXPECT_TRUE(archivos().EnUso(f)) << "the other program still holds it";
    EXPECT_EQ(Nombres(dir.Ruta()), std::vector<std::string>{"a.slv"});
}

// EnUso of a file another program holds, when the file cannot be opened to
// ask (no descriptor left), answers in use, never free; a missing file is
// still not in use.
TEST(ArchivosSistemas, EnUsoSinPreguntarNoEsLibre) {
    CarpetaPrueba dir;
    const std::string f = dir / "a.slv";
    ASSERT_TRUE(Escribe(f, "suyo"));
    const BloqueoAjeno otro(f);
    ASSERT_TRUE(otro.Tomado());

    const std::string r = EnHijo([&] {
        if (!AgotaDescriptores()) return std::string("!descriptors not exhausted");
        return std::string("EnUso=") + SiNo(archivos().EnUso(f)) +
               " Falta=" + SiNo(archivos().EnUso(dir / "falta.slv"));
    });
    EXPECT_EQ(r, "EnUso=1 Falta=0");
}
