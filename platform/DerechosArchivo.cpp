// Who may do what with a file a safe write replaces, and how the new file
// takes it: the old file's permission bits, owner, group and access ACL are
// read, and the new file is given them, or, when this user cannot give it
// back to the old owner and group, an access ACL that leaves every user the
// answers the system gave them, asked by the system's own rules; where none
// can, the file is not replaced.
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/xattr.h>
#include <linux/capability.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ArchivosInterno.h"

using namespace archivos_interno;

namespace {

// The access ACL of an entry is the system's own extended attribute, with
// the same bytes on every file system that keeps ACLs: a version word, then
// entries of a tag, the rights and an id, little-endian, in the order of
// their tags and, for named users and named groups, of their ids.
constexpr char NombreACL[] = "system.posix_acl_access";
constexpr std::size_t Cabecera = 4, LargoEntrada = 8;
constexpr std::uint32_t Version = 2;
constexpr std::uint32_t Propietario = 0x01, Usuario = 0x02, GrupoPropietario = 0x04, Grupo = 0x08,
                        Mascara = 0x10, Otros = 0x20;
// The id of an entry that names nobody (the owner's, the group's, the mask,
// the others').
constexpr std::uint32_t SinId = 0xFFFFFFFFu;

// The access ACL of an entry: `acl` its bytes, empty when the entry has none.
// False when the file system does not say: it keeps no ACLs (`noLasGuarda`,
// the question is not supported there), or the question failed.
bool LeeACL(const std::string& ruta, std::vector<char>& acl, bool& noLasGuarda) {
    noLasGuarda = false;
    // Most ACLs fit in a first try of a few kilobytes (one call); a larger
    // one is asked its size first.
    acl.resize(4096);
    for (int intento = 0; intento < 4; ++intento) {
        const ssize_t leidos = ::lgetxattr(ruta.c_str(), NombreACL, acl.data(), acl.size());
        if (leidos >= 0) {
            acl.resize(static_cast<std::size_t>(leidos));
            return true;
        }
        if (errno != ERANGE) break;  // it grew meanwhile, or a first try too small
        const ssize_t n = ::lgetxattr(ruta.c_str(), NombreACL, nullptr, 0);
        if (n < 0) break;
        acl.resize(static_cast<std::size_t>(n));
    }
    const int error = errno;
    acl.clear();
    noLasGuarda = error == EOPNOTSUPP;  // ENOTSUP is the same error here
    return error == ENODATA;
}

// An access ACL by its parts. Rights are the three bits r (4), w (2), x (1).
struct Acl {
    std::uint32_t propietario = 0, grupo = 0, otros = 0, mascara = 0;
    bool conMascara = false;
    // Named users and named groups: id and rights, in the order of ids.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> usuarios, grupos;

    // What an entry of the group class (a named user, the group, a named
    // group) grants: its rights within the mask.
    std::uint32_t Efectivos(std::uint32_t derechos) const { return conMascara ? derechos & mascara : derechos; }
};

// The ACL of a file with these bytes of an access ACL and these permission
// bits: that ACL, or, with no bytes, the one the bits make (no mask). False
// when the bytes are not the system's layout.
bool Analiza(const std::vector<char>& bytes, mode_t modo, Acl& a) {
    a = Acl{};
    if (bytes.empty()) {
        a.propietario = (modo >> 6) & 7;
        a.grupo = (modo >> 3) & 7;
        a.otros = modo & 7;
        return true;
    }
    const auto lee = [&bytes](std::size_t en, std::size_t n) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < n; ++i)
            v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[en + i])) << (8 * i);
        return v;
    };
    if (bytes.size() < Cabecera || (bytes.size() - Cabecera) % LargoEntrada != 0 || lee(0, 4) != Version)
        return false;
    for (std::size_t en = Cabecera; en < bytes.size(); en += LargoEntrada) {
        const std::uint32_t tag = lee(en, 2), derechos = lee(en + 2, 2) & 7, id = lee(en + 4, 4);
        switch (tag) {
            case Propietario: a.propietario = derechos; break;
            case Usuario: a.usuarios.emplace_back(id, derechos); break;
            case GrupoPropietario: a.grupo = derechos; break;
            case Grupo: a.grupos.emplace_back(id, derechos); break;
            case Mascara:
                a.mascara = derechos;
                a.conMascara = true;
                break;
            case Otros: a.otros = derechos; break;
            default: return false;
        }
    }
    return true;
}

// The bytes of an ACL, its entries in the system's order.
std::vector<char> Bytes(const Acl& a) {
    std::vector<char> b;
    const auto pon = [&b](std::uint32_t valor, int n) {
        for (int i = 0; i < n; ++i) b.push_back(static_cast<char>(valor >> (8 * i)));
    };
    const auto entrada = [&pon](std::uint32_t tag, std::uint32_t derechos, std::uint32_t id) {
        pon(tag, 2);
        pon(derechos, 2);
        pon(id, 4);
    };
    pon(Version, 4);
    entrada(Propietario, a.propietario, SinId);
    for (const auto& [id, d] : a.usuarios) entrada(Usuario, d, id);
    entrada(GrupoPropietario, a.grupo, SinId);
    for (const auto& [id, d] : a.grupos) entrada(Grupo, d, id);
    if (a.conMascara) entrada(Mascara, a.mascara, SinId);
    entrada(Otros, a.otros, SinId);
    return b;
}

// The ACL the system asks for a file with these permission bits: its
// entries only where the bits' group part (the mask, with named entries)
// is not all zero; else the bits alone, which then count the named entries
// for nothing (a named user gets the others' rights).
Acl Preguntada(const Acl& a, mode_t modo) {
    if (!a.conMascara || (modo & 070) != 0) return a;
    Acl b;
    b.propietario = (modo >> 6) & 7;
    b.otros = modo & 7;
    return b;
}

// The groups a user is in: the test `en(g)` for each group.
using EnGrupo = std::function<bool(std::uint32_t)>;

// What the system answers a user who is neither the owner of a file nor
// named in its ACL `a` (as asked, see Preguntada; `grupo` the file's group)
// asking the rights `pedido`: where an entry of the group class (the
// file's group, a named group) names a group of the user, one such entry
// must hold all of them, and so must the mask (r from one entry and w from
// another is no rw); where none does, the others' rights.
bool DaGrupos(const Acl& a, std::uint32_t grupo, std::uint32_t pedido, const EnGrupo& en) {
    bool nombrado = false, concedido = false;
    const auto mira = [&](std::uint32_t id, std::uint32_t d) {
        if (!en(id)) return;
        nombrado = true;
        concedido = concedido || (d & pedido) == pedido;
    };
    mira(grupo, a.grupo);
    for (const auto& [id, d] : a.grupos) mira(id, d);
    if (!nombrado) return (a.otros & pedido) == pedido;
    return concedido && (!a.conMascara || (a.mascara & pedido) == pedido);
}

// The answer of a file for a user who is its owner or named in its ACL:
// 1 granted, 0 refused; -1 for anyone else (see DaGrupos).
int Fija(const Acl& a, std::uint32_t dueño, std::uint32_t quien, std::uint32_t pedido) {
    if (quien == dueño) return (a.propietario & pedido) == pedido;
    for (const auto& [id, d] : a.usuarios)
        if (id == quien) return (a.Efectivos(d) & pedido) == pedido;
    return -1;
}

bool Responde(const Acl& a, std::uint32_t dueño, std::uint32_t grupo, std::uint32_t quien, std::uint32_t pedido,
              const EnGrupo& en) {
    const int f = Fija(a, dueño, quien, pedido);
    return f >= 0 ? f == 1 : DaGrupos(a, grupo, pedido, en);
}

// The groups of this process: its effective group and its supplementary
// ones, asked in one call after their count.
std::vector<std::uint32_t> GruposPropios() {
    const int cuantos = ::getgroups(0, nullptr);
    std::vector<gid_t> g(static_cast<std::size_t>(std::max(cuantos, 0)));
    if (cuantos > 0 && ::getgroups(cuantos, g.data()) != cuantos) g.clear();
    g.push_back(::getegid());
    return {g.begin(), g.end()};
}

EnGrupo EnLosGrupos(const std::vector<std::uint32_t>& grupos) {
    return [&grupos](std::uint32_t g) { return std::find(grupos.begin(), grupos.end(), g) != grupos.end(); };
}

// The tests' stand-in for the user database (ImitaBaseDeUsuarios).
std::function<bool(std::uint32_t, std::vector<std::uint32_t>&)> baseImitada;

// The groups the system's user database gives a user's processes at login:
// the group of its entry and those the group database lists its name in.
// False where the user database does not name the user, or its groups
// cannot be listed.
bool GruposDeLaBase(std::uint32_t uid, std::vector<std::uint32_t>& grupos) {
    grupos.clear();
    if (baseImitada) return baseImitada(uid, grupos);
    passwd entrada{};
    passwd* hallada = nullptr;
    std::vector<char> memoria(4096);
    int error = 0;
    while ((error = ::getpwuid_r(static_cast<uid_t>(uid), &entrada, memoria.data(), memoria.size(), &hallada)) ==
               ERANGE &&
           memoria.size() < (1u << 20))
        memoria.resize(memoria.size() * 2);
    if (error != 0 || !hallada) return false;
    std::vector<gid_t> g(32);
    for (int intento = 0; intento < 4; ++intento) {
        int cuantos = static_cast<int>(g.size());
        if (::getgrouplist(entrada.pw_name, entrada.pw_gid, g.data(), &cuantos) >= 0) {
            grupos.assign(g.begin(), g.begin() + std::max(cuantos, 0));
            return true;
        }
        // Too few places: the call said how many it needs (or more came
        // meanwhile).
        g.resize(std::max(static_cast<std::size_t>(cuantos), g.size() * 2));
    }
    return false;
}

// A file's access as the system asks it: its ACL (as asked), owner, group.
struct Acceso {
    Acl acl;
    std::uint32_t dueño = 0, grupo = 0;
};

// The requests whose answers a save keeps: an opening to read, to write,
// and to do both.
constexpr std::uint32_t Pedidos[] = {4, 2, 6};

// How a group stands in a file's group class for one request (see
// DaGrupos): no entry names it, one names it and none of those holds the
// request, or one holds it. The answer for a user in a set of groups comes
// from the highest of theirs: the others' rights, a refusal, or the mask's.
enum Postura : std::uint8_t { SinNombrar, Nombrado, Concede };

bool RespondeClase(const Acceso& a, Postura p, std::uint32_t pedido) {
    if (p == SinNombrar) return (a.acl.otros & pedido) == pedido;
    return p == Concede && (!a.acl.conMascara || (a.acl.mascara & pedido) == pedido);
}

// Each group `a` names, with how it stands there for the request.
std::vector<std::pair<std::uint32_t, Postura>> Posturas(const Acceso& a, std::uint32_t pedido) {
    std::vector<std::pair<std::uint32_t, Postura>> p;
    const auto pon = [&](std::uint32_t id, std::uint32_t d) {
        p.emplace_back(id, (d & pedido) == pedido ? Concede : Nombrado);
    };
    pon(a.grupo, a.acl.grupo);
    for (const auto& [id, d] : a.acl.grupos) pon(id, d);
    // A group named twice (the file's group, named again) stands as the
    // higher of the two.
    std::sort(p.begin(), p.end(), [](const auto& x, const auto& y) {
        return x.first != y.first ? x.first < y.first : x.second > y.second;
    });
    p.erase(std::unique(p.begin(), p.end(), [](const auto& x, const auto& y) { return x.first == y.first; }),
            p.end());
    return p;
}

// Whether the new file `n`, in the hands of this process (its owner), gives
// every user the answers the old file `v` gave: this process in its own
// groups (`propios`); the old owner in the groups `delDueño` (where given)
// or else in any set of groups, as each named user and anyone else. A group
// class answers a set by the highest standing of its groups, so two sides
// answer every set alike when they answer alike every set of none, one or
// two of the kinds of group there are (how a group stands on the one side
// and on the other): nine kinds at most.
bool MismasRespuestas(const Acceso& v, const Acceso& n, const std::vector<std::uint32_t>& propios,
                      const std::vector<std::uint32_t>* delDueño = nullptr) {
    // The users told apart by their ids: the old owner and the named ones,
    // not the new owner; anyone else is the group class.
    std::vector<std::uint32_t> usuarios{v.dueño};
    for (const Acceso* a : {&v, &n})
        for (const auto& [id, d] : a->acl.usuarios) usuarios.push_back(id);
    std::sort(usuarios.begin(), usuarios.end());
    usuarios.erase(std::unique(usuarios.begin(), usuarios.end()), usuarios.end());
    usuarios.erase(std::remove(usuarios.begin(), usuarios.end(), n.dueño), usuarios.end());
    const EnGrupo enPropios = EnLosGrupos(propios);
    for (const std::uint32_t pedido : Pedidos) {
        if (Responde(v.acl, v.dueño, v.grupo, n.dueño, pedido, enPropios) !=
            Responde(n.acl, n.dueño, n.grupo, n.dueño, pedido, enPropios))
            return false;
        // The kinds of group there are: a user in none of them is one.
        bool hay[3][3] = {};
        hay[SinNombrar][SinNombrar] = true;
        const auto pv = Posturas(v, pedido), pn = Posturas(n, pedido);
        for (std::size_t i = 0, j = 0; i < pv.size() || j < pn.size();) {
            if (j == pn.size() || (i < pv.size() && pv[i].first < pn[j].first))
                hay[pv[i++].second][SinNombrar] = true;
            else if (i == pv.size() || pn[j].first < pv[i].first)
                hay[SinNombrar][pn[j++].second] = true;
            else
                hay[pv[i++].second][pn[j++].second] = true;
        }
        // Each side's group class on every set of one or two kinds, and the
        // answers it gives.
        bool vDa = false, vNiega = false, nDa = false, nNiega = false;
        for (int a = 0; a < 9; ++a)
            for (int b = a; b < 9; ++b) {
                if (!hay[a / 3][a % 3] || !hay[b / 3][b % 3]) continue;
                const bool dv = RespondeClase(v, static_cast<Postura>(std::max(a / 3, b / 3)), pedido);
                const bool dn = RespondeClase(n, static_cast<Postura>(std::max(a % 3, b % 3)), pedido);
                if (dv != dn) return false;
                (dv ? vDa : vNiega) = true;
                (dn ? nDa : nNiega) = true;
            }
        // A user named on one side only: that side's answer, the other's
        // group class, which must then give it for every set.
        const auto siempre = [](bool da, bool niega, int f) { return f == 1 ? !niega : !da; };
        for (const std::uint32_t u : usuarios) {
            const int fv = Fija(v.acl, v.dueño, u, pedido), fn = Fija(n.acl, n.dueño, u, pedido);
            if (u == v.dueño && delDueño && fn < 0) {
                if ((fv == 1) != DaGrupos(n.acl, n.grupo, pedido, EnLosGrupos(*delDueño))) return false;
                continue;
            }
            if (fv >= 0 && fn >= 0 ? fv != fn
                : fv >= 0          ? !siempre(nDa, nNiega, fv)
                : fn >= 0          ? !siempre(vDa, vNiega, fn)
                                   : false)
                return false;
        }
    }
    return true;
}

// The ACL of a new file (owner `dueño`, group `grupo`) in place of a file
// of the ACL `v` (as asked; owner `dueñoViejo`, group `grupoViejo`) in
// other hands, so that everyone may do with it what they could with the
// old one:
// - the owner's entry speaks for the new owner, with the answers it got
//   before in the groups it is in now (`propios`); its named entry goes;
//   the old owner is named with exactly its owner's rights (an entry it
//   had is replaced);
// - the group's entry speaks for the new group: the old group's rights when
//   the group stays, else the new group's named entry (which goes) or,
//   without one, the others' rights; the old group is named with the
//   rights its entry gave (and those of a named entry it had);
// - every other named entry keeps what it granted (its rights within the
//   old mask), the others' rights stay, and the mask is all the group
//   class grants, so it takes from nobody;
// - the old owner's and the old group's entries are left out where they
//   would grant just what their users get without them whatever groups
//   they are in (the others' rights, and no group entry that grants other
//   rights, or for the group, less), and with no named entry left there is
//   no ACL, only the bits.
// Whether it keeps every answer is asked apart (MismasRespuestas): a user
// in the new group and in another group the ACL names is granted what
// either entry grants, and the new owner's one entry cannot grant r and w
// apart and not both at once.
Acl EnOtrasManos(const Acl& v, uid_t dueñoViejo, gid_t grupoViejo, uid_t dueño, gid_t grupo,
                 const std::vector<std::uint32_t>& propios) {
    Acl n;
    n.otros = v.otros;
    if (dueño == dueñoViejo) {
        n.propietario = v.propietario;
    } else {
        for (const std::uint32_t bit : {4u, 2u, 1u})
            if (Responde(v, dueñoViejo, grupoViejo, dueño, bit, EnLosGrupos(propios))) n.propietario |= bit;
    }
    for (const auto& [id, d] : v.usuarios)
        if (dueño == dueñoViejo || (id != dueño && id != dueñoViejo)) n.usuarios.emplace_back(id, v.Efectivos(d));
    std::uint32_t delViejo = v.Efectivos(v.grupo);
    if (grupo == grupoViejo) {
        n.grupo = delViejo;
        for (const auto& [id, d] : v.grupos) n.grupos.emplace_back(id, v.Efectivos(d));
    } else {
        n.grupo = v.otros;
        for (const auto& [id, d] : v.grupos) {
            if (id == grupo)
                n.grupo = v.Efectivos(d);
            else if (id == grupoViejo)
                delViejo |= v.Efectivos(d);
            else
                n.grupos.emplace_back(id, v.Efectivos(d));
        }
    }
    // Whether every group entry left grants what `cumple` asks of it.
    const auto gruposDan = [&n](auto cumple) {
        return cumple(n.grupo) &&
               std::all_of(n.grupos.begin(), n.grupos.end(), [&cumple](const auto& e) { return cumple(e.second); });
    };
    if (grupo != grupoViejo &&
        !(delViejo == n.otros && gruposDan([delViejo](std::uint32_t d) { return (d & delViejo) == delViejo; })))
        n.grupos.emplace_back(grupoViejo, delViejo);
    if (dueño != dueñoViejo &&
        !(v.propietario == n.otros && gruposDan([&v](std::uint32_t d) { return d == v.propietario; })))
        n.usuarios.emplace_back(dueñoViejo, v.propietario);
    std::sort(n.usuarios.begin(), n.usuarios.end());
    std::sort(n.grupos.begin(), n.grupos.end());
    n.conMascara = !n.usuarios.empty() || !n.grupos.empty();
    n.mascara = n.grupo;
    for (const auto& [id, d] : n.usuarios) n.mascara |= d;
    for (const auto& [id, d] : n.grupos) n.mascara |= d;
    return n;
}

// The permission bits an ACL says (its mask as the group's bits).
mode_t BitsDe(const Acl& a) {
    return static_cast<mode_t>(a.propietario << 6 | (a.conMascara ? a.mascara : a.grupo) << 3 | a.otros);
}

// The rights of a new file that a safe write of this process puts, in the
// hands of `dueño` and `grupo`, in place of a file of the rights `viejos`
// in other hands: the ACL made for them (see EnOtrasManos), or, on a file
// system that keeps no ACLs, the old bits. False when they do not give
// every user the answers the old file gave (see MismasRespuestas), or the
// old ACL is not the system's layout. Without ACLs the new file can only
// speak for the old owner through its group or the others' rights, so the
// old owner is asked in the groups its processes run in: those the user
// database gives it, where it names the user (and this user namespace maps
// the owner and both groups: an id it does not map shows as another's).
bool EnOtrasManosIgual(const DerechosArchivo& viejos, uid_t dueño, gid_t grupo, Acl& n) {
    Acl v;
    if (!Analiza(viejos.aclSabida ? viejos.acl : std::vector<char>{}, viejos.modo, v)) return false;
    v = Preguntada(v, viejos.modo);
    const std::vector<std::uint32_t> propios = GruposPropios();
    n = viejos.aclSabida ? EnOtrasManos(v, viejos.dueño, viejos.grupo, dueño, grupo, propios) : v;
    std::vector<std::uint32_t> delDueño;
    const bool enSusGrupos = viejos.sinACLs && dueño != viejos.dueño && UsuarioMapeado(viejos.dueño) &&
                             GrupoMapeado(viejos.grupo) && GrupoMapeado(grupo) &&
                             GruposDeLaBase(viejos.dueño, delDueño);
    return MismasRespuestas(Acceso{v, viejos.dueño, viejos.grupo}, Acceso{Preguntada(n, BitsDe(n)), dueño, grupo},
                            propios, enSusGrupos ? &delDueño : nullptr);
}

// Whether a new file in the hands of `dueño` and `grupo` can be given the
// rights `viejos` of the file it replaces, and, in other hands, which (`n`,
// see EnOtrasManosIgual). On a file system that keeps ACLs, never where
// this process's user namespace does not map the old owner, group or an id
// its ACL names.
bool Llevables(const DerechosArchivo& viejos, uid_t dueño, gid_t grupo, Acl& n) {
    if (viejos.aclSabida) {
        const MapaIds usuarios = MapaIds::Usuarios(), grupos = MapaIds::Grupos();
        Acl a;
        if (!usuarios.Mapea(viejos.dueño) || !grupos.Mapea(viejos.grupo) || !Analiza(viejos.acl, viejos.modo, a) ||
            !std::all_of(a.usuarios.begin(), a.usuarios.end(), [&](const auto& e) { return usuarios.Mapea(e.first); }) ||
            !std::all_of(a.grupos.begin(), a.grupos.end(), [&](const auto& e) { return grupos.Mapea(e.first); }))
            return false;
    }
    return (dueño == viejos.dueño && grupo == viejos.grupo) || EnOtrasManosIgual(viejos, dueño, grupo, n);
}

}  // namespace

namespace archivos_interno {

DerechosArchivo LeeDerechos(const std::string& ruta, const struct stat& st) {
    DerechosArchivo d;
    d.modo = st.st_mode & 07777;
    d.dueño = st.st_uid;
    d.grupo = st.st_gid;
    d.aclSabida = LeeACL(ruta, d.acl, d.sinACLs);
    return d;
}

bool DerechosLlevables(const std::string& ruta, const struct stat& st, const struct stat& carpeta) {
    // The hands the new file will be in (see DaDerechos): the old owner's
    // and group only where this process may give a file away; else its
    // own, with the old group where it is in it, or the group a new file
    // takes there (the folder's in a set-group-ID folder).
    const bool daDueño = Capaz(CAP_CHOWN) && UsuarioMapeado(st.st_uid) && GrupoMapeado(st.st_gid);
    const uid_t dueño = daDueño ? st.st_uid : ::geteuid();
    const std::vector<std::uint32_t> propios = GruposPropios();
    const gid_t grupo = daDueño || EnLosGrupos(propios)(st.st_gid) ? st.st_gid
                        : (carpeta.st_mode & S_ISGID) != 0              ? carpeta.st_gid
                                                                        : ::getegid();
    Acl n;
    return Llevables(LeeDerechos(ruta, st), dueño, grupo, n);
}

bool DaDerechos(int fd, const std::string& ruta, const struct stat* actual, const DerechosArchivo& alEmpezar) {
    const DerechosArchivo viejos = actual ? LeeDerechos(ruta, *actual) : alEmpezar;
    if (actual && ::fchown(fd, viejos.dueño, viejos.grupo) != 0) {
        // Not root: the group alone, where this user is in it.
        const int cambiado = ::fchown(fd, static_cast<uid_t>(-1), viejos.grupo);
        static_cast<void>(cambiado);
    }
    struct stat nuevo {};
    if (actual && ::fstat(fd, &nuevo) != 0) return false;
    Acl n;
    if (actual && !Llevables(viejos, nuevo.st_uid, nuevo.st_gid, n)) {
        errno = EACCES;
        return false;
    }
    if (actual && (nuevo.st_uid != viejos.dueño || nuevo.st_gid != viejos.grupo)) {
        // In other hands: the rights made for them. The bits, given after
        // the ACL, leave its mask as it is.
        if (viejos.aclSabida) {
            const std::vector<char> bytes = Bytes(n);
            if (n.conMascara ? ::fsetxattr(fd, NombreACL, bytes.data(), bytes.size(), 0) != 0
                             : ::fremovexattr(fd, NombreACL) != 0 && errno != ENODATA)
                return false;
        }
        return ::fchmod(fd, (viejos.modo & 07000) | BitsDe(n)) == 0;
    }
    // In the same hands: exactly the old ACL, or none (not what the
    // folder's default ACL gave the temporary), and the old bits. Where the
    // system refuses the ACL, the file keeps its bits.
    if (viejos.aclSabida) {
        const int r = viejos.acl.empty() ? ::fremovexattr(fd, NombreACL)
                                         : ::fsetxattr(fd, NombreACL, viejos.acl.data(), viejos.acl.size(), 0);
        static_cast<void>(r);
    }
    return ::fchmod(fd, viejos.modo) == 0;
}

}  // namespace archivos_interno

void ImitaBaseDeUsuarios(std::function<bool(std::uint32_t uid, std::vector<std::uint32_t>& grupos)> base) {
    baseImitada = std::move(base);
}
