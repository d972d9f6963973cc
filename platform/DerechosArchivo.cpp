// Who may do what with a file a safe write replaces, and how the new file
// takes it: the old file's permission bits, owner, group and access ACL are
// read, and the new file is given them, or, when this user cannot give it
// back to the old owner and group, an access ACL that leaves everyone the
// rights they had.
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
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
// False when the file system does not say (it keeps no ACLs, or the question
// failed).
bool LeeACL(const std::string& ruta, std::vector<char>& acl) {
    acl.clear();
    for (int intento = 0; intento < 4; ++intento) {
        const ssize_t n = ::lgetxattr(ruta.c_str(), NombreACL, nullptr, 0);
        if (n < 0) return errno == ENODATA;
        acl.resize(static_cast<std::size_t>(n));
        const ssize_t leidos = ::lgetxattr(ruta.c_str(), NombreACL, acl.data(), acl.size());
        if (leidos >= 0) {
            acl.resize(static_cast<std::size_t>(leidos));
            return true;
        }
        acl.clear();
        if (errno != ERANGE) return errno == ENODATA;  // ERANGE: it grew meanwhile
    }
    return false;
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

// What this process, not the owner of the file, could do with it by its
// ACL `v` (group `grupo`), as the system asks it: its named entry; else
// the entries of the groups it is in (its effective group and its
// supplementary ones), every one of them; else the others' rights. Where
// several group entries match, the system grants a request that one of them
// grants whole (r and w from two entries is no rw); this gives what any of
// them grants, the nearest the owner's one entry can say.
std::uint32_t DerechosPropios(const Acl& v, uid_t yo, gid_t grupo) {
    for (const auto& [id, d] : v.usuarios)
        if (id == yo) return v.Efectivos(d);
    const int cuantos = ::getgroups(0, nullptr);
    std::vector<gid_t> mios(static_cast<std::size_t>(std::max(cuantos, 0)));
    if (cuantos > 0 && ::getgroups(cuantos, mios.data()) != cuantos) mios.clear();
    mios.push_back(::getegid());
    const auto mio = [&mios](std::uint32_t g) { return std::find(mios.begin(), mios.end(), g) != mios.end(); };
    bool alguno = mio(grupo);
    std::uint32_t derechos = alguno ? v.Efectivos(v.grupo) : 0;
    for (const auto& [id, d] : v.grupos)
        if (mio(id)) {
            alguno = true;
            derechos |= v.Efectivos(d);
        }
    return alguno ? derechos : v.otros;
}

// The ACL of a new file (owner `dueño`, group `grupo`) in place of a file
// of the ACL `v` (owner `dueñoViejo`, group `grupoViejo`) in other hands,
// so that everyone may do with it what they could with the old one:
// - the owner's entry speaks for the new owner, with what it could do
//   before (see DerechosPropios); its named entry goes; the old owner is
//   named with exactly its owner's rights (an entry it had is replaced);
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
// Known limit: a user in the new group and in another group of the ACL is
// granted what either entry grants, where before only the other one
// counted; the same only where the others' rights are within every group
// entry's.
Acl EnOtrasManos(const Acl& v, uid_t dueñoViejo, gid_t grupoViejo, uid_t dueño, gid_t grupo) {
    Acl n;
    n.otros = v.otros;
    n.propietario = dueño == dueñoViejo ? v.propietario : DerechosPropios(v, dueño, grupoViejo);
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

}  // namespace

namespace archivos_interno {

DerechosArchivo LeeDerechos(const std::string& ruta, const struct stat& st) {
    DerechosArchivo d;
    d.modo = st.st_mode & 07777;
    d.dueño = st.st_uid;
    d.grupo = st.st_gid;
    d.aclSabida = LeeACL(ruta, d.acl);
    return d;
}

bool DerechosLlevables(const std::string& ruta, const struct stat& st) {
    std::vector<char> bytes;
    if (!LeeACL(ruta, bytes)) return true;
    Acl a;
    if (!UsuarioMapeado(st.st_uid) || !GrupoMapeado(st.st_gid) || !Analiza(bytes, st.st_mode, a)) return false;
    return std::all_of(a.usuarios.begin(), a.usuarios.end(), [](const auto& e) { return UsuarioMapeado(e.first); }) &&
           std::all_of(a.grupos.begin(), a.grupos.end(), [](const auto& e) { return GrupoMapeado(e.first); });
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
    if (actual && viejos.aclSabida && (nuevo.st_uid != viejos.dueño || nuevo.st_gid != viejos.grupo)) {
        // In other hands: an ACL made for them (see EnOtrasManos), the bits
        // its entries say. Given after the ACL, those bits leave its mask
        // as it is.
        Acl vieja;
        if (!Analiza(viejos.acl, viejos.modo, vieja)) {
            errno = EACCES;
            return false;
        }
        const Acl n = EnOtrasManos(vieja, viejos.dueño, viejos.grupo, nuevo.st_uid, nuevo.st_gid);
        const std::vector<char> bytes = Bytes(n);
        if (n.conMascara ? ::fsetxattr(fd, NombreACL, bytes.data(), bytes.size(), 0) != 0
                         : ::fremovexattr(fd, NombreACL) != 0 && errno != ENODATA)
            return false;
        return ::fchmod(fd, (viejos.modo & 07000) | n.propietario << 6 | n.mascara << 3 | n.otros) == 0;
    }
    // In the same hands (or a file system that keeps no ACLs): exactly the
    // old ACL, or none (not what the folder's default ACL gave the
    // temporary), and the old bits. Where the system refuses the ACL, the
    // file keeps its bits.
    if (viejos.aclSabida) {
        const int r = viejos.acl.empty() ? ::fremovexattr(fd, NombreACL)
                                         : ::fsetxattr(fd, NombreACL, viejos.acl.data(), viejos.acl.size(), 0);
        static_cast<void>(r);
    }
    return ::fchmod(fd, viejos.modo) == 0;
}

}  // namespace archivos_interno
