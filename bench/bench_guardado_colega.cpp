// A colleague's save (EscribeArchivoSeguro) of a file of 4 KB that another
// user owns, whose access ACL names 30 users and 30 groups (the colleague
// among them, with write), beside the same colleague's save of a file of the
// same owner and size without an ACL (0666, which lets the colleague write),
// in the same folder, turn by turn in the same run. Neither save can give
// the new file back to its owner, and each gives the colleague's new file
// everyone's rights over the old one: the first an ACL made from the old
// one's 60 named entries, the second the old bits. Beside each, the bare
// save the system itself makes of that file: the same calls any program
// that replaces it must make (a new file beside it, its bytes, the rights
// the program's save gave it, the rename over the old one), without asking
// anything first. A file with an ACL costs the system more (the ACL's own
// block to write, the old one's to free); what the program adds for the
// ACL (reading it, making the new one, comparing every user's answers)
// must be no measurable part of a save: the time the program's save takes
// over the bare one is the same with the ACL as without it (parte_acl, its
// goal in bench/metas).
// Counters:
//   parte_acl   the median of the turns' ((acl - acl_desnudo) - (plano -
//               plano_desnudo)) / acl: the share of the save with the ACL
//               that the program's own work for the ACL takes
//   acl/plano   the median of the turns' ratios of the two saves' times
//   acl_ms      the median time of a save of the file with the ACL
//   plano_ms    the same for the file without one
//   acl_desnudo_ms, plano_desnudo_ms   the same for the bare saves
// Each turn is a colleague's save of each file as its owner left it: before
// it, as root, untimed, the file is given back to its owner and group, its
// bits and its ACL; the save runs with the colleague's effective ids and
// groups (the real user stays root, so that the process can come back),
// without root's effective capabilities, as the file layer asks them; after
// it the file at the name must be a new one with the colleague's text, the
// colleague's, and the ACL file's must carry an ACL. Acting as another user
// needs root.
//
// espera:1 is the save as the program makes it, waiting for the file and
// its folder to reach the disk; espera:0 the same save in a SinEsperarDisco
// scope, the file layer's own work alone. The goal reads espera:0: the
// flush is the disk's, from a fraction of a millisecond to tens of them, and
// on a slow disk it would hide whatever the file layer did; an ACL's work
// that is no measurable part of the save without it is none with it, on any
// disk.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Archivos.h"
#include "platform/SinEsperarDisco.h"

namespace {

// The files' owner and group, the colleague (in its own group alone), and
// the users and groups the ACL names besides the colleague.
constexpr uid_t Dueño = 1001, Colega = 1002;
constexpr gid_t GrupoDelArchivo = 1010, GrupoDelColega = 1002;
constexpr int Nombrados = 30;
constexpr uid_t PrimerUsuario = 1003;
constexpr gid_t PrimerGrupo = 2001;
constexpr char NombreACL[] = "system.posix_acl_access";
constexpr std::size_t Tamaño = 4096;
constexpr int Turnos = 200;
constexpr int TurnosSinEspera = 1000;

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Segundos(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// A folder every user may write in and cross (not sticky: the colleague may
// replace another user's file there), under /tmp; removed at the end.
struct Carpeta {
    std::string ruta;
    Carpeta() {
        char plantilla[] = "/tmp/banco-guardado-colega-XXXXXX";
        if (::mkdtemp(plantilla) && ::chmod(plantilla, 0777) == 0) ruta = plantilla;
    }
    ~Carpeta() {
        std::error_code ec;
        if (!ruta.empty()) std::filesystem::remove_all(ruta, ec);
    }
};

// The ACL's entries for setfacl -m: the colleague's rw, then users and
// groups with r or rw by turns.
std::string EntradasACL() {
    std::string e = "u:" + std::to_string(Colega) + ":rw";
    for (int i = 0; i < Nombrados - 1; ++i)
        e += ",u:" + std::to_string(PrimerUsuario + static_cast<uid_t>(i)) + (i % 2 ? ":rw" : ":r");
    for (int i = 0; i < Nombrados; ++i)
        e += ",g:" + std::to_string(PrimerGrupo + static_cast<gid_t>(i)) + (i % 2 ? ":rw" : ":r");
    return e;
}

// A file as its owner left it: its bits and its access ACL's bytes (none
// for the plain one).
struct Original {
    std::string ruta;
    mode_t modo = 0;
    std::vector<char> acl;
};

// As root: the file at the name back to the owner and group, the bits and
// the ACL of `o`. With `alDisco` these changes reach the disk here, so that
// the save's own wait for the disk does not carry them.
bool Devuelve(const Original& o, bool alDisco) {
    const int fd = ::open(o.ruta.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fchown(fd, Dueño, GrupoDelArchivo) == 0 && ::fchmod(fd, o.modo) == 0;
    if (ok && o.acl.empty())
        ok = ::fremovexattr(fd, NombreACL) == 0 || errno == ENODATA;
    else if (ok)
        ok = ::fsetxattr(fd, NombreACL, o.acl.data(), o.acl.size(), 0) == 0;
    if (ok && alDisco) ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

// The process's ids: the colleague's (effective, with its group alone) and
// back to root's; root's own groups kept to be given back.
class Identidad {
public:
    Identidad() {
        const int n = ::getgroups(0, nullptr);
        grupos_.resize(static_cast<std::size_t>(std::max(n, 0)));
        if (n > 0 && ::getgroups(n, grupos_.data()) != n) grupos_.clear();
    }
    bool ComoColega() {
        const gid_t suyos[] = {GrupoDelColega};
        return ::setgroups(1, suyos) == 0 && ::setegid(GrupoDelColega) == 0 && ::seteuid(Colega) == 0;
    }
    bool ComoRoot() {
        return ::seteuid(0) == 0 && ::setegid(0) == 0 && ::setgroups(grupos_.size(), grupos_.data()) == 0;
    }

private:
    std::vector<gid_t> grupos_;
};

std::string Contenido(const std::string& ruta) {
    std::vector<std::uint8_t> d;
    if (!LeeArchivoCompleto(ruta, d, 1 << 20)) return {};
    return {d.begin(), d.end()};
}

// The colleague's text for a turn: 4 KB that begin with the turn's number.
std::string Texto(int turno) {
    std::string t = "guardado " + std::to_string(turno) + "\n";
    t.resize(Tamaño, 'x');
    return t;
}

void BM_GuardadoColegaConACLFrenteASinACL(benchmark::State& estado) {
    if (::geteuid() != 0) {
        estado.SkipWithError("guardar como un colega requiere root");
        return;
    }
    const bool espera = estado.range(0) != 0;
    std::optional<SinEsperarDisco> sinEsperar;
    if (!espera) sinEsperar.emplace();
    const Carpeta carpeta;
    if (carpeta.ruta.empty()) {
        estado.SkipWithError("no se pudo crear la carpeta compartida en /tmp");
        return;
    }
    Original conAcl{carpeta.ruta + "/con_acl.txt", 0640, {}}, plano{carpeta.ruta + "/sin_acl.txt", 0666, {}};
    const std::string delDueño(Tamaño, 'd');
    for (const Original* o : {&conAcl, &plano})
        if (!EscribeArchivoSeguro(o->ruta, delDueño) || !Devuelve(*o, false)) {
            estado.SkipWithError(("no se pudo preparar " + o->ruta).c_str());
            return;
        }
    // The ACL given once by setfacl, its bytes (and the bits it made) read
    // back to be given again at each turn.
    struct stat st {};
    const std::string orden = "setfacl -m " + EntradasACL() + " -- '" + conAcl.ruta + "' 2>/dev/null";
    const ssize_t n = std::system(orden.c_str()) == 0 ? ::lgetxattr(conAcl.ruta.c_str(), NombreACL, nullptr, 0) : -1;
    if (n > 0) conAcl.acl.resize(static_cast<std::size_t>(n));
    if (n <= 0 || ::lgetxattr(conAcl.ruta.c_str(), NombreACL, conAcl.acl.data(), conAcl.acl.size()) != n ||
        ::lstat(conAcl.ruta.c_str(), &st) != 0) {
        estado.SkipWithError("setfacl no pudo dar la ACL (¿falta el paquete acl, o /tmp no admite ACL?)");
        return;
    }
    conAcl.modo = st.st_mode & 07777;

    Identidad ids;
    // A turn's save of one file: given back, saved as the colleague (timed),
    // then looked at. The time, or a negative number with `error` set.
    std::string error;
    const auto guarda = [&](const Original& o, int turno) -> double {
        struct stat antes {};
        struct stat despues {};
        const std::string texto = Texto(turno);
        if (!Devuelve(o, espera) || ::lstat(o.ruta.c_str(), &antes) != 0) {
            error = "no se pudo devolver " + o.ruta + " a su dueño";
            return -1;
        }
        if (!ids.ComoColega()) {
            ids.ComoRoot();
            error = "no se pudo actuar como el colega";
            return -1;
        }
        const auto t0 = std::chrono::steady_clock::now();
        const bool guardado = EscribeArchivoSeguro(o.ruta, texto);
        const double t = Segundos(t0);
        if (!ids.ComoRoot()) {
            error = "no se pudo volver a root";
            return -1;
        }
        if (!guardado || ::lstat(o.ruta.c_str(), &despues) != 0 || despues.st_ino == antes.st_ino ||
            Contenido(o.ruta) != texto) {
            error = "el guardado del colega no llegó a " + o.ruta;
            return -1;
        }
        if (despues.st_uid != Colega || despues.st_gid != GrupoDelColega) {
            error = "el guardado dejó " + o.ruta + " en otras manos que las del colega";
            return -1;
        }
        if (!o.acl.empty() && ::lgetxattr(o.ruta.c_str(), NombreACL, nullptr, 0) <= 0) {
            error = "el guardado del colega dejó " + o.ruta + " sin ACL";
            return -1;
        }
        return t;
    };
    // One untimed turn first; the rights each save gave, which the bare
    // saves give.
    if (guarda(conAcl, 0) < 0 || guarda(plano, 0) < 0) {
        estado.SkipWithError(error.c_str());
        return;
    }
    Original dadoAcl, dadoPlano;
    for (auto [o, dado] : {std::pair{&conAcl, &dadoAcl}, std::pair{&plano, &dadoPlano}}) {
        struct stat s {};
        const ssize_t b = ::lgetxattr(o->ruta.c_str(), NombreACL, nullptr, 0);
        if (b > 0) dado->acl.resize(static_cast<std::size_t>(b));
        if (::lstat(o->ruta.c_str(), &s) != 0 ||
            (b > 0 && ::lgetxattr(o->ruta.c_str(), NombreACL, dado->acl.data(), dado->acl.size()) != b)) {
            estado.SkipWithError(("no se pudieron leer los derechos que el guardado dio a " + o->ruta).c_str());
            return;
        }
        dado->ruta = o->ruta;
        dado->modo = s.st_mode & 07777;
    }
    // The bare save of a file as its owner left it, as the colleague: a new
    // file beside it with the turn's bytes and the rights `dado`, renamed
    // over it; with `espera`, both flushed as the program's save flushes
    // them. The time, or a negative number with `error` set.
    const std::string carpetaDesnuda = carpeta.ruta;
    const auto desnudo = [&](const Original& o, const Original& dado, int turno) -> double {
        const std::string texto = Texto(turno), temporal = o.ruta + ".desnudo";
        if (!Devuelve(o, espera) || !ids.ComoColega()) {
            ids.ComoRoot();
            error = "no se pudo preparar el guardado desnudo de " + o.ruta;
            return -1;
        }
        const auto t0 = std::chrono::steady_clock::now();
        const int fd = ::open(temporal.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        bool ok = fd >= 0 && ::write(fd, texto.data(), texto.size()) == static_cast<ssize_t>(texto.size());
        ok = ok && (dado.acl.empty() ? ::fremovexattr(fd, NombreACL) == 0 || errno == ENODATA
                                     : ::fsetxattr(fd, NombreACL, dado.acl.data(), dado.acl.size(), 0) == 0);
        ok = ok && ::fchmod(fd, dado.modo) == 0 && (!espera || ::fsync(fd) == 0);
        ok = fd >= 0 && ::close(fd) == 0 && ok && std::rename(temporal.c_str(), o.ruta.c_str()) == 0;
        if (ok && espera) {
            const int c = ::open(carpetaDesnuda.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ok = c >= 0 && ::fsync(c) == 0;
            if (c >= 0) ::close(c);
        }
        const double t = Segundos(t0);
        if (!ids.ComoRoot() || !ok) {
            ::unlink(temporal.c_str());
            error = "el guardado desnudo de " + o.ruta + " falló";
            return -1;
        }
        return t;
    };
    std::vector<double> tiempoAcl, tiempoPlano, desnudoAcl, desnudoPlano, proporcion, parte;
    int turno = 1;
    for (auto _ : estado) {
        // Each turn in the other order than the one before, so that a change
        // of the machine's load falls on both saves alike.
        double a = -1, p = -1, da = -1, dp = -1;
        if (turno % 2 != 0) {
            if ((a = guarda(conAcl, turno)) >= 0 && (da = desnudo(conAcl, dadoAcl, turno)) >= 0 &&
                (p = guarda(plano, turno)) >= 0)
                dp = desnudo(plano, dadoPlano, turno);
        } else {
            if ((dp = desnudo(plano, dadoPlano, turno)) >= 0 && (p = guarda(plano, turno)) >= 0 &&
                (da = desnudo(conAcl, dadoAcl, turno)) >= 0)
                a = guarda(conAcl, turno);
        }
        if (a < 0 || p < 0 || da < 0 || dp < 0) {
            estado.SkipWithError(error.c_str());
            return;
        }
        ++turno;
        tiempoAcl.push_back(a);
        tiempoPlano.push_back(p);
        desnudoAcl.push_back(da);
        desnudoPlano.push_back(dp);
        proporcion.push_back(a / p);
        parte.push_back(((a - da) - (p - dp)) / a);
        estado.SetIterationTime(a);
    }
    estado.counters["acl_ms"] = Mediana(tiempoAcl) * 1e3;
    estado.counters["plano_ms"] = Mediana(tiempoPlano) * 1e3;
    estado.counters["acl_desnudo_ms"] = Mediana(desnudoAcl) * 1e3;
    estado.counters["plano_desnudo_ms"] = Mediana(desnudoPlano) * 1e3;
    estado.counters["acl/plano"] = Mediana(proporcion);
    estado.counters["parte_acl"] = Mediana(parte);
}
BENCHMARK(BM_GuardadoColegaConACLFrenteASinACL)
    ->ArgName("espera")
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(Turnos);
BENCHMARK(BM_GuardadoColegaConACLFrenteASinACL)
    ->ArgName("espera")
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(TurnosSinEspera);

}  // namespace

BENCHMARK_MAIN();
