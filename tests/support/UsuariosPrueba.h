#pragma once
// What the tests of files shared between users need: a folder under /tmp
// that every user may cross and write in, and a step run as another user in
// a child process. Acting as another user needs root (the tests' own user
// here).
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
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
    std::vector<std::string> Nombres() const {
        std::vector<std::string> n;
        for (const auto& e : std::filesystem::directory_iterator(ruta_)) n.push_back(e.path().filename().string());
        std::sort(n.begin(), n.end());
        return n;
    }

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

// What the system lets a user (its own group of the same number, and
// exactly `grupos` besides) do with a file: a real opening for reading (1),
// for writing (2), for both (4), in a child process that took the user's
// ids and groups; -1 when it could not.
inline int Aperturas(const std::string& ruta, int uid, const std::vector<int>& grupos) {
    return ComoUsuario(
        uid,
        [&ruta] {
            int r = 0, bit = 1;
            for (const int modo : {O_RDONLY, O_WRONLY, O_RDWR}) {
                const int fd = ::open(ruta.c_str(), modo | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
                if (fd >= 0) r |= bit, ::close(fd);
                bit <<= 1;
            }
            return r;
        },
        grupos);
}
