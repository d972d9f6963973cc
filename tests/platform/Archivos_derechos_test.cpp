// A colleague's save (neither root nor the file's owner) of a file in
// shared hands, over many shapes of owner, group, bits, access ACL and
// folder, and of owner, group, bits and folder on a file system that keeps
// no ACLs: either everyone may open the saved file exactly as they could the
// old one, or the file is not replaced at all (nothing written, nothing left
// beside it) and the colleague found it not writable beforehand. What
// everyone may do is asked of the system itself: each user opens the file
// in a process of its own, with its own ids and groups, before and after
// the save.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Archivos.h"
#include "platform/SinEsperarDisco.h"
#include "tests/support/PasarelaFuse.h"
#include "tests/support/BaseDeUsuariosImitada.h"
#include "tests/support/SalidaOrden.h"
#include "tests/support/UsuariosPrueba.h"

// Its own namespace: in a unity build this source shares a translation unit
// with the other file-layer tests.
namespace derechos_colega {

// A user as the system sees it: its id, its own group, and the other groups
// it is in.
struct Persona {
    int uid, grupo;
    std::vector<int> grupos;
};

std::string Lista(const std::vector<int>& ids) {
    std::string r;
    for (const int id : ids) r += (r.empty() ? "" : ",") + std::to_string(id);
    return r;
}

// The ids, each once, in the order they first come.
std::vector<int> Unicos(const std::vector<int>& ids) {
    std::vector<int> u;
    for (const int id : ids)
        if (std::find(u.begin(), u.end(), id) == u.end()) u.push_back(id);
    return u;
}

std::string Nombre(const Persona& p) {
    return std::to_string(p.uid) + ":" + std::to_string(p.grupo) + " (grupos " + Lista(p.grupos) + ")";
}

// The folder the file lies in.
enum class Carpeta {
    Abierta,            // 0777
    SetGidDelGrupo,     // 02777, its group the file's
    SetGidOtroGrupo,    // 02777, another group
    PegajosaDeRoot,     // 01777, root's
    PegajosaDelColega,  // 01777, the colleague's
    PegajosaDelDueño,   // 01777, the file owner's
    ConAclPorDefecto,   // 0777 with a default ACL
};

// A file, its folder and the colleague who saves it.
struct Forma {
    int dueño, grupo;
    // setfacl --set's entries: the file's bits and ACL together.
    std::string acl;
    Carpeta carpeta = Carpeta::Abierta;
    int grupoCarpeta = -1;  // SetGidOtroGrupo's
    // The colleague, its own group (a new file's) and its other groups:
    // the ones it saves with.
    int colega, grupoColega;
    std::vector<int> gruposColega;
    // Users asked besides the ones every shape asks.
    std::vector<Persona> tambien;
    // On a file system that keeps no ACLs, where the save asks the user
    // database for the owner's groups: whether the database names the
    // owner, and the groups it gives it (its entry's group first).
    bool dueñoEnLaBase = false;
    std::vector<int> gruposDelDueño{};
};

// The description of a shape; `sinAcls`: one on a file system that keeps no
// ACLs, whose entries the file's bits are.
std::string Describe(const Forma& f, bool sinAcls = false) {
    std::string c;
    switch (f.carpeta) {
        case Carpeta::Abierta: c = "abierta 0777"; break;
        case Carpeta::SetGidDelGrupo: c = "set-group-ID 02777 del grupo " + std::to_string(f.grupo); break;
        case Carpeta::SetGidOtroGrupo: c = "set-group-ID 02777 del grupo " + std::to_string(f.grupoCarpeta); break;
        case Carpeta::PegajosaDeRoot: c = "pegajosa 01777 de root"; break;
        case Carpeta::PegajosaDelColega: c = "pegajosa 01777 del colega"; break;
        case Carpeta::PegajosaDelDueño: c = "pegajosa 01777 del dueño"; break;
        case Carpeta::ConAclPorDefecto: c = "0777 con ACL por defecto"; break;
    }
    std::string base;
    if (sinAcls)
        base = f.dueñoEnLaBase ? ", el dueño en la base con los grupos " + Lista(f.gruposDelDueño)
                               : ", el dueño sin nombre en la base";
    return "archivo " + std::to_string(f.dueño) + ":" + std::to_string(f.grupo) +
           (sinAcls ? ", bits " : ", setfacl --set ") + f.acl + ", carpeta " + c + ", colega " +
           Nombre({f.colega, f.grupoColega, f.gruposColega}) + base;
}

// The ids the ACL text names in entries of that kind ('u' or 'g').
std::vector<int> Nombrados(const std::string& acl, char tipo) {
    std::vector<int> ids;
    std::istringstream s(acl);
    for (std::string e; std::getline(s, e, ',');) {
        const std::size_t a = e.find(':'), b = e.find(':', a + 1);
        if (e.empty() || e[0] != tipo || a == std::string::npos || b == std::string::npos || b == a + 1) continue;
        ids.push_back(std::stoi(e.substr(a + 1, b - a - 1)));
    }
    return ids;
}

// The permission bits of an ACL text of the owner's, the group's and the
// others' entries alone; -1 where it says anything else (a named entry, a
// mask), which a file system without ACLs cannot keep.
int Modo(const std::string& acl) {
    const std::string clases[] = {"u::", "g::", "o::"};
    int modo = 0, vistas = 0;
    std::istringstream s(acl);
    for (std::string e; std::getline(s, e, ',');) {
        const auto c = std::find_if(std::begin(clases), std::end(clases),
                                    [&e](const std::string& k) { return e.compare(0, k.size(), k) == 0; });
        if (c == std::end(clases) || e.size() != 6) return -1;
        const int i = static_cast<int>(c - std::begin(clases));
        for (int b = 0; b < 3; ++b) {
            if (e[3 + b] == "rwx"[b])
                modo |= (4 >> b) << (3 * (2 - i));
            else if (e[3 + b] != '-')
                return -1;
        }
        vistas |= 1 << i;
    }
    return vistas == 7 ? modo : -1;
}

// Who is asked: the old owner in several sets of groups (on a file system
// that keeps no ACLs, where the user database names it: in the groups it
// gives it, as a login runs it); the colleague in exactly the groups it
// saves with (it owns the saved file, and what the save carries over is
// what it had in those); each user the ACL names, in
// and out of the file's group and the colleague's; and others, each in no
// group, in one, in two or in all of those that may decide: the file's
// group, the groups the ACL names, the colleague's own and other groups, the
// folder's. Everyone but the colleague has its own group of its own number.
std::vector<Persona> Preguntados(const Forma& f) {
    std::vector<int> relevantes{f.grupo};
    for (const int g : Nombrados(f.acl, 'g')) relevantes.push_back(g);
    relevantes.push_back(f.grupoColega);
    if (f.carpeta == Carpeta::SetGidOtroGrupo) relevantes.push_back(f.grupoCarpeta);
    for (const int g : f.gruposColega) relevantes.push_back(g);
    const std::vector<int> unicos = Unicos(relevantes);

    std::vector<Persona> p;
    std::set<std::pair<int, std::vector<int>>> vistos;
    const auto añade = [&](int uid, std::vector<int> grupos, int suyo = -1) {
        std::sort(grupos.begin(), grupos.end());
        grupos.erase(std::unique(grupos.begin(), grupos.end()), grupos.end());
        if (vistos.insert({uid, grupos}).second) p.push_back({uid, suyo < 0 ? uid : suyo, grupos});
    };
    if (f.dueñoEnLaBase && !f.gruposDelDueño.empty()) {
        añade(f.dueño, {f.gruposDelDueño.begin() + 1, f.gruposDelDueño.end()}, f.gruposDelDueño.front());
    } else {
        for (const std::vector<int>& g : std::vector<std::vector<int>>{{}, {f.grupo}, {f.grupoColega}, unicos})
            añade(f.dueño, g);
    }
    añade(f.colega, f.gruposColega, f.grupoColega);
    for (const int u : Nombrados(f.acl, 'u'))
        if (u != f.dueño && u != f.colega)
            for (const std::vector<int>& g :
                 std::vector<std::vector<int>>{{}, {f.grupo}, {f.grupoColega}, {f.grupo, f.grupoColega}})
                añade(u, g);
    int otro = 1030;
    añade(otro++, {});
    for (std::size_t i = 0; i < unicos.size(); ++i) {
        añade(otro++, {unicos[i]});
        for (std::size_t j = i + 1; j < unicos.size(); ++j) añade(otro++, {unicos[i], unicos[j]});
    }
    if (unicos.size() > 2) añade(otro++, unicos);
    for (const Persona& t : f.tambien) añade(t.uid, t.grupos, t.grupo);
    return p;
}

// What the system lets the user do with the file (see ::Aperturas).
int Aperturas(const std::string& archivo, const Persona& p) { return ::Aperturas(archivo, p.uid, p.grupos, p.grupo); }

std::string Respuestas(int a) {
    if (a < 0) return "?";
    return std::string("lee ") + (a & 1 ? "sí" : "no") + ", escribe " + (a & 2 ? "sí" : "no") + ", ambas " +
           (a & 4 ? "sí" : "no");
}

// getfacl's text of an entry: ids as numbers, no header, the mask its own
// line; the entries one after another.
std::string AclDe(const std::string& ruta) {
    std::string t = SalidaOrden("getfacl --omit-header --numeric --absolute-names --no-effective -- '" + ruta +
                                "' 2>/dev/null");
    while (!t.empty() && t.back() == '\n') t.pop_back();
    std::replace(t.begin(), t.end(), '\n', ',');
    return t;
}

// The bytes of an entry's access ACL as the system keeps it ("" for none).
std::string AclGuardada(const std::string& ruta) {
    char b[4096];
    const ssize_t n = ::lgetxattr(ruta.c_str(), "system.posix_acl_access", b, sizeof b);
    if (n < 0) return errno == ENODATA ? "" : std::string("<") + std::strerror(errno) + ">";
    return {b, static_cast<std::size_t>(n)};
}

// Runs setfacl with these arguments, no shell between; true when it did
// what was asked.
bool Setfacl(std::vector<std::string> argumentos) {
    argumentos.insert(argumentos.begin(), "setfacl");
    std::vector<char*> argv;
    for (std::string& a : argumentos) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t acciones;
    ::posix_spawn_file_actions_init(&acciones);
    ::posix_spawn_file_actions_addopen(&acciones, 1, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_addopen(&acciones, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int e = ::posix_spawnp(&pid, "setfacl", &acciones, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&acciones);
    if (e != 0) return false;
    int s = 0;
    while (::waitpid(pid, &s, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(s) && WEXITSTATUS(s) == 0;
}

// What a save that did not land leaves exactly as it was.
struct Estado {
    std::string bytes, acl;  // acl: AclGuardada's
    ino_t nodo = 0;
    uid_t dueño = 0;
    gid_t grupo = 0;
    mode_t modo = 0;
    std::vector<std::string> nombres;  // the folder's, sorted
    // Behind a FUSE mount: the names in the folder behind the file's
    // (sorted), and the node of the file there.
    std::vector<std::string> detras;
    ino_t nodoDetras = 0;
};

// The names in a folder behind the FUSE pass-through, sorted, once the
// pass-through has let go of those it hid (".fuse_hidden…": a name removed
// or renamed over while its file was open stays hidden there until the
// file's last close, which reaches the pass-through after the closing
// process has ended).
std::vector<std::string> NombresDetras(const std::string& carpeta) {
    std::vector<std::string> n;
    for (int paso = 0; paso < 200; ++paso) {
        n.clear();
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(carpeta, ec)) n.push_back(e.path().filename());
        if (ec) return {"(sin listar)"};
        if (std::none_of(n.begin(), n.end(), [](const std::string& x) { return x.rfind(".fuse_hidden", 0) == 0; }))
            break;
        const timespec t{0, 10 * 1000 * 1000};
        ::nanosleep(&t, nullptr);
    }
    std::sort(n.begin(), n.end());
    return n;
}

// `detras`: the folder behind `carpeta` where it is on the FUSE
// pass-through, else "".
Estado EstadoDe(const std::string& carpeta, const std::string& archivo, const std::string& detras = "") {
    Estado e;
    std::vector<std::uint8_t> d;
    e.bytes = LeeArchivoCompleto(archivo, d, 1 << 16) ? std::string(d.begin(), d.end()) : "<ilegible>";
    struct stat st {};
    if (::stat(archivo.c_str(), &st) == 0) {
        e.nodo = st.st_ino;
        e.dueño = st.st_uid;
        e.grupo = st.st_gid;
        e.modo = st.st_mode & 07777;
    }
    e.acl = AclGuardada(archivo);
    for (const auto& n : std::filesystem::directory_iterator(carpeta)) e.nombres.push_back(n.path().filename());
    std::sort(e.nombres.begin(), e.nombres.end());
    if (!detras.empty()) {
        e.detras = NombresDetras(detras);
        const std::string nombre = std::filesystem::path(archivo).filename();
        if (::stat((detras + "/" + nombre).c_str(), &st) == 0) e.nodoDetras = st.st_ino;
    }
    return e;
}

std::string Octal(mode_t m) {
    char b[8];
    std::snprintf(b, sizeof b, "%04o", static_cast<unsigned>(m));
    return b;
}

// How one shape went.
struct Resultado {
    bool hecho = false;          // the shape could be set up
    bool guardado = false;       // the colleague's save landed
    bool colegaEscribe = false;  // the system let the colleague open it for reading and writing
    bool reemplazable = false;   // ... in a folder that lets it replace the file (not sticky, or its own)
    bool escribible = false;     // Escribible told the colleague it may save it
    std::string fallos;          // what went wrong, "" for nothing
};

const std::string TextoDelDueño = "del dueño\n", TextoDelColega = "del colega\n";

// Where the shapes are set up: a folder on a file system that keeps ACLs,
// or the FUSE pass-through's mount, which keeps none (the file's bits are
// given with chmod there), with the folder behind it.
struct Lugar {
    std::string ruta;
    std::string respaldo{};  // "" but on the pass-through
    bool SinAcls() const { return !respaldo.empty(); }
};

// The user database the file layer asks for a shape's owner: it names the
// owner with its groups, or nobody. It is this process's, so it is made
// before the colleague's process is forked, which inherits it.
BaseDeUsuariosImitada::Usuarios BaseDe(const Forma& f) {
    if (!f.dueñoEnLaBase) return {};
    return {{static_cast<std::uint32_t>(f.dueño), {f.gruposDelDueño.begin(), f.gruposDelDueño.end()}}};
}

// Sets the shape up in a folder of its own in `lugar`, asks everyone, has
// the colleague save, and asks everyone again.
Resultado Prueba(const Forma& forma, const Lugar& lugar, int numero) {
    Resultado r;
    const std::string carpeta = lugar.ruta + "/forma-" + std::to_string(numero), archivo = carpeta + "/a.slv";
    const std::string detras = lugar.SinAcls() ? lugar.respaldo + "/forma-" + std::to_string(numero) : "";
    struct Limpia {
        std::string ruta;
        ~Limpia() {
            std::error_code ec;
            std::filesystem::remove_all(ruta, ec);
        }
    } limpia{carpeta};
    if (::mkdir(carpeta.c_str(), 0700) != 0) {
        r.fallos = "the folder could not be made";
        return r;
    }
    int dueñoCarpeta = 0, grupoCarpeta = 0;
    mode_t modoCarpeta = 0777;
    switch (forma.carpeta) {
        case Carpeta::Abierta:
        case Carpeta::ConAclPorDefecto: break;
        case Carpeta::SetGidDelGrupo: grupoCarpeta = forma.grupo, modoCarpeta = 02777; break;
        case Carpeta::SetGidOtroGrupo: grupoCarpeta = forma.grupoCarpeta, modoCarpeta = 02777; break;
        case Carpeta::PegajosaDeRoot: modoCarpeta = 01777; break;
        case Carpeta::PegajosaDelColega: dueñoCarpeta = forma.colega, modoCarpeta = 01777; break;
        case Carpeta::PegajosaDelDueño: dueñoCarpeta = forma.dueño, modoCarpeta = 01777; break;
    }
    if (::chown(carpeta.c_str(), static_cast<uid_t>(dueñoCarpeta), static_cast<gid_t>(grupoCarpeta)) != 0 ||
        ::chmod(carpeta.c_str(), modoCarpeta) != 0 ||
        (forma.carpeta == Carpeta::ConAclPorDefecto &&
         !Setfacl({"-d", "-m", "u:1006:rw,g:1600:r,g:1011:rw", "--", carpeta}))) {
        r.fallos = "the folder could not be given its owner, bits or default ACL";
        return r;
    }
    const int fd = ::open(archivo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0600);
    const auto largo = static_cast<ssize_t>(TextoDelDueño.size());
    const bool escrito = fd >= 0 && ::write(fd, TextoDelDueño.data(), TextoDelDueño.size()) == largo;
    if (fd >= 0) ::close(fd);
    const int modo = lugar.SinAcls() ? Modo(forma.acl) : -1;
    if (!escrito ||
        ::chown(archivo.c_str(), static_cast<uid_t>(forma.dueño), static_cast<gid_t>(forma.grupo)) != 0 ||
        (lugar.SinAcls() ? modo < 0 || ::chmod(archivo.c_str(), static_cast<mode_t>(modo)) != 0
                         : !Setfacl({"--set", forma.acl, "--", archivo}))) {
        r.fallos = "the file could not be given its owner, bits or ACL";
        return r;
    }
    r.hecho = true;

    const std::vector<Persona> preguntados = Preguntados(forma);
    std::vector<int> antes;
    for (const Persona& p : preguntados) antes.push_back(Aperturas(archivo, p));
    const Estado previo = EstadoDe(carpeta, archivo, detras);
    const auto colega = std::find_if(preguntados.begin(), preguntados.end(),
                                     [&](const Persona& p) { return p.uid == forma.colega; });
    // What the colleague may do decides what it should find: the program
    // opens a file it may save for reading and writing (its lock), and a
    // save refused where the system lets it do both must have been told.
    const int delColega = antes[static_cast<std::size_t>(colega - preguntados.begin())];
    r.colegaEscribe = delColega >= 0 && (delColega & 4) != 0;
    r.reemplazable = r.colegaEscribe && forma.carpeta != Carpeta::PegajosaDeRoot &&
                     forma.carpeta != Carpeta::PegajosaDelDueño;

    // The colleague: whether it finds the file writable (else the program
    // opens it read-only), then its save; without ACLs, with the owner's
    // groups from the shape's user database.
    std::optional<BaseDeUsuariosImitada> baseImitada;
    if (lugar.SinAcls()) baseImitada.emplace(BaseDe(forma));
    const int guarda = ComoUsuario(
        forma.colega,
        [&] {
            const bool escribible = archivos().Escribible(archivo);
            // The save as ever, but for the waits for the disk.
            const SinEsperarDisco sinEsperar;
            return (escribible ? 1 : 0) | (EscribeArchivoSeguro(archivo, std::string_view(TextoDelColega)) ? 2 : 0);
        },
        forma.gruposColega, forma.grupoColega);
    const bool escribible = guarda >= 0 && (guarda & 1) != 0;
    r.escribible = escribible;
    r.guardado = guarda >= 0 && (guarda & 2) != 0;

    std::string fallos;
    const auto falla = [&fallos](const std::string& que) { fallos += "\n  " + que; };
    for (std::size_t i = 0; i < preguntados.size(); ++i)
        if (antes[i] < 0) falla("user " + Nombre(preguntados[i]) + " could not be asked");
    if (guarda < 0) falla("the colleague's process failed");
    const Estado despues = EstadoDe(carpeta, archivo, detras);
    if (r.guardado) {
        if (despues.bytes != TextoDelColega) falla("the save said it landed, the file holds \"" + despues.bytes + "\"");
        if (despues.nombres != std::vector<std::string>{"a.slv"}) falla("something was left beside the file");
        if (!detras.empty() && despues.detras != std::vector<std::string>{"a.slv"})
            falla("something was left beside the file behind the mount");
        if (delColega < 0 || (delColega & 2) == 0)
            falla("saved, though the system did not let the colleague open it for writing");
        // A file its owner made read-only (no owner's write bit) is not
        // writable to Escribible for anyone: the program opens it read-only
        // and never saves it, though a save of it may go through.
        if (!escribible && (previo.modo & S_IWUSR) != 0) falla("saved, though Escribible had said it is not writable");
        for (std::size_t i = 0; i < preguntados.size(); ++i) {
            const int ahora = Aperturas(archivo, preguntados[i]);
            if (ahora != antes[i])
                falla("user " + Nombre(preguntados[i]) + ": before " + Respuestas(antes[i]) + "; after " +
                      Respuestas(ahora));
        }
    } else {
        if (despues.bytes != previo.bytes) falla("not saved, yet its bytes changed to \"" + despues.bytes + "\"");
        if (despues.nodo != previo.nodo) falla("not saved, yet another file is at its name");
        if (despues.dueño != previo.dueño || despues.grupo != previo.grupo || despues.modo != previo.modo)
            falla("not saved, yet its owner, group or bits changed: " + std::to_string(despues.dueño) + ":" +
                  std::to_string(despues.grupo) + " " + Octal(despues.modo));
        if (despues.acl != previo.acl) falla("not saved, yet its ACL changed");
        if (despues.nombres != previo.nombres) falla("not saved, yet something was left beside the file");
        if (despues.detras != previo.detras)
            falla("not saved, yet something was left beside the file behind the mount");
        if (despues.nodoDetras != previo.nodoDetras)
            falla("not saved, yet another file is at its name behind the mount");
        if (r.colegaEscribe && escribible)
            falla("the colleague could write it and Escribible said so, yet the save did not land (it would have "
                  "opened writable)");
    }
    if (!fallos.empty())
        r.fallos = Describe(forma, lugar.SinAcls()) + "\n  modo " + Octal(previo.modo) +
                   (r.guardado ? ", saved" : ", not saved") + "; after: " + std::to_string(despues.dueño) + ":" +
                   std::to_string(despues.grupo) + " " + Octal(despues.modo) + ", getfacl " + AclDe(archivo) + fallos;
    return r;
}

std::string Rwx(unsigned d) { return {d & 4 ? 'r' : '-', d & 2 ? 'w' : '-', d & 1 ? 'x' : '-'}; }

// The group of a set-group-ID folder of another group than the file's, at
// random.
int OtroGrupo(const Forma& f, std::mt19937& azar) {
    std::vector<int> otros;
    for (const int g : Unicos({1010, 1011, 1020, 1600, f.grupoColega}))
        if (g != f.grupo) otros.push_back(g);
    return otros[azar() % otros.size()];
}

// A shape drawn at random: the file of one of two owners, in the group of
// its owner, of the colleague or of two others; r and w at random for its
// owner, group and others (x rarely), up to three named users and two named
// groups, a mask (any, or none where nothing is named: --- among them,
// where the system asks the bits alone); a folder of each kind; a colleague
// in some of the groups that count.
Forma FormaAlAzar(std::mt19937& azar) {
    const auto uno = [&azar](const std::vector<int>& v) { return v[azar() % v.size()]; };
    const auto si = [&azar](unsigned porCiento) { return azar() % 100 < porCiento; };
    const auto derechos = [&si] { return (si(85) ? 4u : 0u) | (si(75) ? 2u : 0u) | (si(8) ? 1u : 0u); };
    const auto distintos = [&azar](std::vector<int> de, std::size_t n) {
        std::shuffle(de.begin(), de.end(), azar);
        de.resize(std::min(n, de.size()));
        std::sort(de.begin(), de.end());
        return de;
    };
    Forma f;
    f.dueño = uno({1001, 1003});
    f.colega = uno({1002, 1004, 1005});
    f.grupo = uno({1010, 1010, 1011, f.dueño, f.colega});
    f.grupoColega = si(75) ? f.colega : uno({f.grupo, 1011, 1020});
    const unsigned propietario = derechos(), grupo = derechos(), otros = derechos();
    const unsigned cuantosU[] = {0, 0, 0, 1, 1, 1, 2, 2, 3}, cuantosG[] = {0, 0, 0, 0, 1, 1, 1, 2};
    std::vector<int> usuarios = distintos({1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008},
                                          cuantosU[azar() % std::size(cuantosU)]);
    if (usuarios.size() < 3 && std::find(usuarios.begin(), usuarios.end(), f.colega) == usuarios.end() && si(25)) {
        usuarios.push_back(f.colega);
        std::sort(usuarios.begin(), usuarios.end());
    }
    const std::vector<int> grupos =
        distintos(Unicos({1010, 1011, 1020, 1600, f.grupoColega, f.dueño}), cuantosG[azar() % std::size(cuantosG)]);
    std::string acl = "u::" + Rwx(propietario);
    unsigned union_ = grupo;
    for (const int u : usuarios) {
        const unsigned d = derechos();
        union_ |= d;
        acl += ",u:" + std::to_string(u) + ":" + Rwx(d);
    }
    acl += ",g::" + Rwx(grupo);
    for (const int g : grupos) {
        const unsigned d = derechos();
        union_ |= d;
        acl += ",g:" + std::to_string(g) + ":" + Rwx(d);
    }
    if (!usuarios.empty() || !grupos.empty() || si(15)) {
        const unsigned c = azar() % 100;
        acl += ",m::" + Rwx(c < 55 ? union_ : c < 85 ? derechos() : 0);
    }
    f.acl = acl + ",o::" + Rwx(otros);

    const Carpeta carpetas[] = {Carpeta::Abierta,          Carpeta::Abierta,           Carpeta::Abierta,
                                Carpeta::SetGidDelGrupo,   Carpeta::SetGidDelGrupo,    Carpeta::SetGidOtroGrupo,
                                Carpeta::PegajosaDeRoot,   Carpeta::PegajosaDelColega, Carpeta::PegajosaDelDueño,
                                Carpeta::ConAclPorDefecto, Carpeta::ConAclPorDefecto};
    f.carpeta = carpetas[azar() % std::size(carpetas)];
    if (f.carpeta == Carpeta::SetGidOtroGrupo) f.grupoCarpeta = OtroGrupo(f, azar);
    std::vector<int> candidatos{f.grupo};
    for (const int g : grupos) candidatos.push_back(g);
    candidatos.push_back(1020);
    if (f.grupoCarpeta >= 0) candidatos.push_back(f.grupoCarpeta);
    for (const int g : Unicos(candidatos))
        if (g != f.grupoColega && si(g == f.grupo ? 45 : 35)) f.gruposColega.push_back(g);
    return f;
}

// A shape drawn at random for a file system that keeps no ACLs (its bits
// alone), of one of three kinds: a colleague in the file's group, whose
// rights (mostly with r and w) are mostly the owner's too, the others mostly
// without w, as in a shared folder; a colleague outside it who may write
// through the others' rights, mostly the owner's too, often in a
// set-group-ID folder of the file's group (where the new file keeps that
// group); or anything. The file of one of two owners, in the group of its
// owner, of the colleague or of two others; r and w at random (x rarely); a
// folder of each kind but the one with a default ACL; an owner the user
// database names (first its own group, or another; the file's group, the
// folder's and another, or not) or one it does not name.
Forma FormaSinAclsAlAzar(std::mt19937& azar) {
    const auto uno = [&azar](const std::vector<int>& v) { return v[azar() % v.size()]; };
    const auto si = [&azar](unsigned porCiento) { return azar() % 100 < porCiento; };
    const auto derechos = [&si] { return (si(85) ? 4u : 0u) | (si(75) ? 2u : 0u) | (si(8) ? 1u : 0u); };
    const unsigned tipo = azar() % 10;
    const bool enElGrupo = tipo < 4, fuera = tipo >= 4 && tipo < 7;
    Forma f;
    f.dueño = uno({1001, 1003});
    f.colega = uno({1002, 1004, 1005});
    f.grupo = fuera ? uno({1010, 1010, 1011, f.dueño}) : uno({1010, 1010, 1011, f.dueño, f.colega});
    f.grupoColega = si(75)  ? f.colega
                    : fuera ? uno({f.grupo == 1011 ? 1020 : 1011, 1020})
                            : uno({f.grupo, 1011, 1020});
    unsigned propietario = derechos(), grupo = derechos(), otros = derechos();
    if (enElGrupo) {
        if (si(85)) grupo |= 6u;
        if (si(85)) propietario = grupo;
        if (si(80)) otros &= ~2u;
    } else if (fuera) {
        otros |= 2u;
        if (si(70)) propietario = otros;
    } else if (si(30)) {
        (si(50) ? grupo : otros) = propietario;
    }
    f.acl = "u::" + Rwx(propietario) + ",g::" + Rwx(grupo) + ",o::" + Rwx(otros);

    const std::vector<Carpeta> carpetas =
        fuera ? std::vector<Carpeta>{Carpeta::Abierta, Carpeta::SetGidDelGrupo, Carpeta::SetGidDelGrupo,
                                     Carpeta::SetGidDelGrupo, Carpeta::SetGidDelGrupo, Carpeta::SetGidOtroGrupo,
                                     Carpeta::PegajosaDeRoot, Carpeta::PegajosaDelColega, Carpeta::PegajosaDelDueño}
              : std::vector<Carpeta>{Carpeta::Abierta, Carpeta::Abierta, Carpeta::Abierta,
                                     Carpeta::SetGidDelGrupo, Carpeta::SetGidDelGrupo, Carpeta::SetGidOtroGrupo,
                                     Carpeta::PegajosaDeRoot, Carpeta::PegajosaDelColega, Carpeta::PegajosaDelDueño};
    f.carpeta = carpetas[azar() % carpetas.size()];
    if (f.carpeta == Carpeta::SetGidOtroGrupo) f.grupoCarpeta = OtroGrupo(f, azar);
    // The colleague's groups: never the file's for one outside it, always
    // for one in it.
    std::vector<int> candidatos{f.grupo, 1020};
    if (f.grupoCarpeta >= 0) candidatos.push_back(f.grupoCarpeta);
    for (const int g : Unicos(candidatos))
        if (g != f.grupoColega && !(fuera && g == f.grupo) && ((enElGrupo && g == f.grupo) || si(35)))
            f.gruposColega.push_back(g);
    f.dueñoEnLaBase = si(enElGrupo ? 80 : 50);
    if (f.dueñoEnLaBase) {
        f.gruposDelDueño = {si(75) ? f.dueño : uno({f.grupo, 1020})};
        for (const int g : Unicos({f.grupo, 1011, 1020, f.grupoCarpeta < 0 ? f.grupo : f.grupoCarpeta}))
            if (g != f.gruposDelDueño.front() && si(g == f.grupo ? (enElGrupo ? 70 : 50) : 30))
                f.gruposDelDueño.push_back(g);
    }
    return f;
}

// Whether a shape without ACLs is of the ordinary kind of a shared folder,
// whose save must land: an owner the user database names and puts in the
// file's group, with the group's rights, which let the colleague, in that
// group, read and write; a folder that lets the colleague replace the file
// (open, or set-group-ID). The new file, the colleague's in that group with
// the same bits, answers everyone as the old one did.
bool Ordinaria(const Forma& f) {
    const auto en = [](const std::vector<int>& v, int g) { return std::find(v.begin(), v.end(), g) != v.end(); };
    const int modo = Modo(f.acl);
    return modo >= 0 && f.dueñoEnLaBase && en(f.gruposDelDueño, f.grupo) &&
           (f.grupoColega == f.grupo || en(f.gruposColega, f.grupo)) && ((modo >> 6) & 7) == ((modo >> 3) & 7) &&
           (modo & 060) == 060 &&
           (f.carpeta == Carpeta::Abierta || f.carpeta == Carpeta::SetGidDelGrupo ||
            f.carpeta == Carpeta::SetGidOtroGrupo);
}

// A folder under /tmp every user may cross, or a tmpfs mounted there.
class Base {
public:
    explicit Base(bool tmpfs) {
        char plantilla[] = "/tmp/quimbrel-derechos-XXXXXX";
        if (!::mkdtemp(plantilla)) {
            motivo_ = std::string("mkdtemp: ") + std::strerror(errno);
            return;
        }
        ruta_ = plantilla;
        if (tmpfs && ::mount("tmpfs", ruta_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=16m,mode=0755") != 0) {
            motivo_ = std::string("mount tmpfs: ") + std::strerror(errno);
            return;
        }
        montado_ = tmpfs;
        ::chmod(ruta_.c_str(), 0755);
        // Whether setfacl can give an ACL that names users here.
        const std::string prueba = ruta_ + "/prueba";
        if (!EscribeArchivoSeguro(prueba, std::string_view("prueba")) ||
            !Setfacl({"--set", "u::rw-,u:1003:rw-,g::---,m::rw-,o::---", "--", prueba}))
            motivo_ = "setfacl could not give an ACL on " + ruta_ + " (no package acl, or no ACLs there)";
        ::unlink(prueba.c_str());
    }
    ~Base() {
        if (montado_) ::umount2(ruta_.c_str(), MNT_DETACH);
        std::error_code ec;
        if (!ruta_.empty()) std::filesystem::remove_all(ruta_, ec);
    }
    Base(const Base&) = delete;
    Base& operator=(const Base&) = delete;
    const std::string& Ruta() const { return ruta_; }
    // Why it cannot be used, "" when it can.
    const std::string& Motivo() const { return motivo_; }

private:
    std::string ruta_, motivo_;
    bool montado_ = false;
};

// The table of random shapes: `cuantas` of them from that seed (which
// QUIMBREL_SEMILLA_DERECHOS may give instead), each checked; how many
// saved and how many were refused is told, and at least half of those the
// colleague could write in a folder that lets it replace them must save.
// Without ACLs (FormaSinAclsAlAzar), where the old owner's answers can be
// kept far less often, every shape of the ordinary kind (Ordinaria) must
// save instead, and none Escribible found writable, that the colleague could
// write and replace, may be refused.
void TablaAlAzar(const Lugar& lugar, int cuantas, unsigned semilla) {
    if (const char* s = std::getenv("QUIMBREL_SEMILLA_DERECHOS")) semilla = static_cast<unsigned>(std::stoul(s));
    std::cout << "[ semilla  ] " << semilla << " (QUIMBREL_SEMILLA_DERECHOS) en " << lugar.ruta << std::endl;
    std::mt19937 azar(semilla);
    int hechas = 0, guardadas = 0, rehusadas = 0, reemplazables = 0, reemplazadas = 0, mal = 0;
    int ordinarias = 0, ordinariasGuardadas = 0, escribiblesRehusadas = 0;
    for (int i = 0; i < cuantas; ++i) {
        const Forma forma = lugar.SinAcls() ? FormaSinAclsAlAzar(azar) : FormaAlAzar(azar);
        const Resultado r = Prueba(forma, lugar, i);
        if (!r.fallos.empty()) {
            ++mal;
            ADD_FAILURE() << "forma " << i << " (semilla " << semilla << "): " << r.fallos;
        }
        if (!r.hecho) continue;
        ++hechas;
        ++(r.guardado ? guardadas : rehusadas);
        if (r.reemplazable) {
            ++reemplazables;
            reemplazadas += r.guardado ? 1 : 0;
            escribiblesRehusadas += r.escribible && !r.guardado ? 1 : 0;
        }
        if (lugar.SinAcls() && Ordinaria(forma)) {
            ++ordinarias;
            ordinariasGuardadas += r.guardado ? 1 : 0;
            if (!r.guardado)
                ADD_FAILURE() << "forma " << i << " (semilla " << semilla
                              << "), de una carpeta compartida corriente, no guardada: " << Describe(forma, true);
        }
    }
    std::cout << "[ formas   ] " << hechas << " formas: " << guardadas << " guardadas, " << rehusadas
              << " rehusadas; de las " << reemplazables
              << " que el colega podía escribir en una carpeta que le deja reemplazarlas, " << reemplazadas
              << " guardadas; " << mal << " con fallos" << std::endl;
    EXPECT_EQ(hechas, cuantas);
    if (!lugar.SinAcls()) {
        EXPECT_GE(2 * reemplazadas, reemplazables) << "refusing most saves keeps everyone's rights, and saves nothing";
        return;
    }
    std::cout << "[ comunes  ] de las " << ordinarias << " formas de una carpeta compartida corriente, "
              << ordinariasGuardadas << " guardadas; " << escribiblesRehusadas
              << " rehusadas que Escribible daba por escribibles y el colega podía escribir y reemplazar"
              << std::endl;
    EXPECT_GT(ordinarias, 0) << "no shape of the ordinary kind was drawn";
    EXPECT_EQ(ordinariasGuardadas, ordinarias) << "an ordinary shared folder's file must save";
    EXPECT_EQ(escribiblesRehusadas, 0);
}

}  // namespace derechos_colega

// A colleague's save of a file, over random shapes of the file's owner,
// group, bits and ACL, its folder and the colleague's groups, on the
// folder the tests use (under /tmp): where the save landed, every user asked
// opens the file for reading, for writing and for both exactly as before;
// where it did not, the file is as it was (bytes, node, owner, group, bits,
// ACL) with nothing beside it, and a colleague the system let write it had
// found it not writable (it would have opened read-only).
TEST(ArchivosDerechos, GuardarDeUnColegaConservaElAccesoDeTodosONoReemplaza) {
    if (!EsRoot()) GTEST_SKIP() << "acting as other users needs root";
    const derechos_colega::Base base(false);
    if (!base.Motivo().empty()) GTEST_SKIP() << base.Motivo();
    derechos_colega::TablaAlAzar({base.Ruta()}, 300, 20260417u);
}

// The same on a tmpfs of the test's own, another file system's ACLs.
TEST(ArchivosDerechos, GuardarDeUnColegaEnTmpfsConservaElAccesoDeTodosONoReemplaza) {
    if (!EsRoot()) GTEST_SKIP() << "acting as other users and mounting need root";
    const derechos_colega::Base base(true);
    if (!base.Motivo().empty()) GTEST_SKIP() << base.Motivo();
    derechos_colega::TablaAlAzar({base.Ruta()}, 150, 20260418u);
}

// The same on the FUSE pass-through, which keeps no ACLs (the bits alone):
// the new file, the colleague's, takes the old bits. The user database is
// the test's stand-in, which names some owners, with their groups, and not
// others: a named owner is asked in the groups it gives it, one it does not
// name in any groups. Every shape of the ordinary kind of a shared folder
// saves.
TEST(ArchivosDerechos, GuardarDeUnColegaSinAclsConservaElAccesoDeTodosONoReemplaza) {
    if (!EsRoot()) GTEST_SKIP() << "acting as other users needs root";
    const PasarelaFuse fuse;
    if (!fuse.Disponible()) GTEST_SKIP() << fuse.Motivo();
    ASSERT_LT(::lgetxattr(fuse.Montaje().c_str(), "system.posix_acl_access", nullptr, 0), 0);
    ASSERT_EQ(errno, EOPNOTSUPP) << "the pass-through keeps no ACLs";
    derechos_colega::TablaAlAzar({fuse.Montaje(), fuse.Respaldo()}, 150, 20260419u);
}

// Shapes where a colleague's save was seen to change someone's access: a
// user in the file's group and in the colleague's own (1011), whom the file
// group's entry kept from writing; a user in the colleague's own group and
// in a group the ACL names, who could only read; a file whose group bits are
// all clear (mask ---), where the system asks the bits and not the ACL: the
// user the ACL names reads and writes as anyone else, and the saver, in a
// group the ACL names, could no longer open what it saved. Each must save
// with everyone's access as it was, or not save. And ordinary shapes that
// must save: a file without ACL in a set-group-ID folder of its group, the
// colleague in it; a colleague the ACL names; a colleague in a group the ACL
// names.
TEST(ArchivosDerechos, GuardarDeUnColegaEnFormasMedidas) {
    if (!EsRoot()) GTEST_SKIP() << "acting as other users needs root";
    using derechos_colega::Carpeta;
    struct Caso {
        derechos_colega::Forma forma;
        bool debeGuardar;
    } casos[] = {
        {{1001, 1010, "u::rwx,g::---,o::-w-,u:1002:rw-", Carpeta::Abierta, -1, 1002, 1011, {},
          {{1007, 1007, {1010, 1011}}}},
         false},
        {{1001, 1010, "u::rw-,u:1004:rw-,g::rw-,g:1600:r--,m::rw-,o::rw-", Carpeta::Abierta, -1, 1004, 1004, {},
          {{1007, 1007, {1004, 1600}}}},
         false},
        {{1001, 1010, "u::rw-,g::---,o::rw-,u:1004:r--,m::---", Carpeta::Abierta, -1, 1002, 1002, {}, {}}, false},
        {{1001, 1010, "u::rw-,g::---,o::rw-,g:1011:r--,m::---", Carpeta::Abierta, -1, 1002, 1002, {1011}, {}}, false},
        {{1001, 1010, "u::rw-,g::rw-,o::r--", Carpeta::SetGidDelGrupo, -1, 1002, 1002, {1010}, {}}, true},
        {{1001, 1010, "u::rw-,u:1002:rw-,g::r--,m::rw-,o::---", Carpeta::Abierta, -1, 1002, 1002, {}, {}}, true},
        {{1001, 1010, "u::rw-,g::r--,g:1020:rw-,m::rw-,o::---", Carpeta::Abierta, -1, 1002, 1002, {1020}, {}}, true},
    };
    const derechos_colega::Base base(false);
    if (!base.Motivo().empty()) GTEST_SKIP() << base.Motivo();
    int numero = 0;
    for (const Caso& c : casos) {
        const derechos_colega::Resultado r = derechos_colega::Prueba(c.forma, {base.Ruta()}, numero++);
        EXPECT_TRUE(r.fallos.empty()) << r.fallos;
        if (c.debeGuardar) {
            EXPECT_TRUE(r.guardado) << derechos_colega::Describe(c.forma) << ": not saved";
        }
    }
}
