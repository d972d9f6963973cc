#pragma once
// What the tests of files shared between users need: a folder under /tmp
// that every user may cross and write in, and a step run as another user in
// a child process. Acting as another user needs root (the tests' own user
// here).
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Two users that are nobody else, and a group both may be given.
inline constexpr int Nadie = 65534, Otro = 65533, GrupoComun = 65530;

inline bool EsRoot() { return ::geteuid() == 0; }

// The names in a folder as the system lists them (hidden ones too), sorted;
// "(sin listar)" among them when it cannot be listed.
inline std::vector<std::string> NombresEn(const std::string& carpeta) {
    std::vector<std::string> n;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(carpeta, ec)) n.push_back(e.path().filename().string());
    if (ec) n.push_back("(sin listar)");
    std::sort(n.begin(), n.end());
    return n;
}

// A folder everybody may write in (mode 0777 unless another is given),
// under /tmp (which every user may cross).
class CarpetaCompartida {
public:
    explicit CarpetaCompartida(mode_t modo = 0777) {
        char plantilla[] = "/tmp/quimbrel-bloqueo-XXXXXX";
        if (::mkdtemp(plantilla)) ruta_ = plantilla;
        ::chmod(ruta_.c_str(), modo);
    }
    ~CarpetaCompartida() {
        std::error_code ec;
        std::filesystem::remove_all(ruta_, ec);
    }
    CarpetaCompartida(const CarpetaCompartida&) = delete;
    CarpetaCompartida& operator=(const CarpetaCompartida&) = delete;
    std::string operator/(const std::string& n) const { return ruta_ + "/" + n; }
    const std::string& Ruta() const { return ruta_; }
    // The names in it, sorted.
    std::vector<std::string> Nombres() const { return NombresEn(ruta_); }

private:
    std::string ruta_;
};

// Runs `paso` in a child process as that user (its own group `grupoPropio`,
// by default the number of the same number, and `grupos` besides: its
// supplementary groups, exactly these) and gives its result (0 to 254); -1
// when the child could not become that user or did not end by itself. The
// test process has one thread: the child may call what it likes.
inline int ComoUsuario(int uid, const std::function<int()>& paso, const std::vector<int>& grupos,
                       int grupoPropio = -1) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const std::vector<gid_t> suyos(grupos.begin(), grupos.end());
        if (::setgroups(suyos.size(), suyos.data()) != 0 ||
            ::setgid(static_cast<gid_t>(grupoPropio < 0 ? uid : grupoPropio)) != 0 ||
            ::setuid(static_cast<uid_t>(uid)) != 0)
            ::_exit(255);
        ::_exit(paso() & 0xff);
    }
    if (pid < 0) return -1;
    int s = 0;
    while (::waitpid(pid, &s, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(s) || WEXITSTATUS(s) == 255) return -1;
    return WEXITSTATUS(s);
}

// The same with one group besides its own (`grupo`, when given).
inline int ComoUsuario(int uid, const std::function<int()>& paso, int grupo = -1) {
    return ComoUsuario(uid, paso, grupo >= 0 ? std::vector<int>{grupo} : std::vector<int>{});
}

// What the system lets a user (its own group `grupoPropio`, by default the
// number of the same number, and exactly `grupos` besides) do with a file:
// a real opening for reading (1), for writing (2), for both (4), in a child
// process that took the user's ids and groups; -1 when it could not. The
// child comes from vfork, which copies nothing (a copy of this process for
// each of thousands of questions would cost most of a test's time), so it
// only takes the ids, by the system's own calls (each changes that process
// alone), opens and ends.
inline int Aperturas(const std::string& archivo, int uid, const std::vector<int>& grupos, int grupoPropio = -1) {
    const std::vector<gid_t> suyos(grupos.begin(), grupos.end());
    const char* ruta = archivo.c_str();
    const auto usuario = static_cast<long>(uid), grupo = static_cast<long>(grupoPropio < 0 ? uid : grupoPropio);
    const pid_t pid = ::vfork();
    if (pid == 0) {
        if (::syscall(SYS_setgroups, static_cast<long>(suyos.size()), suyos.data()) != 0 ||
            ::syscall(SYS_setresgid, grupo, grupo, grupo) != 0 ||
            ::syscall(SYS_setresuid, usuario, usuario, usuario) != 0)
            ::_exit(255);
        int r = 0;
        const int modos[] = {O_RDONLY, O_WRONLY, O_RDWR};
        for (int i = 0; i < 3; ++i) {
            const int fd = ::open(ruta, modos[i] | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                r |= 1 << i;
                ::close(fd);
            }
        }
        ::_exit(r);
    }
    if (pid < 0) return -1;
    int s = 0;
    while (::waitpid(pid, &s, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(s) && WEXITSTATUS(s) != 255 ? WEXITSTATUS(s) : -1;
}
