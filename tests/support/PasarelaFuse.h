#pragma once
// A FUSE file system mounted for the life of the object: the pass-through
// tests/data/fuse/pasarela_fuse.py, built on libfuse 2 (Debian's
// python3-fusepy), in front of a backing folder. What such a file system
// does differently (no RENAME_NOREPLACE, each name of a hard link its own
// inode with its own locks, no ACLs) is said in the script. Mounted with
// ACLs::Rechazadas, it reads no ACL on any file and refuses to set one.
//
// The backing folder and the mount point are made in a new folder under the
// system's temporary folder, one every user may cross; the object unmounts
// the file system, stops its process and removes that folder when it goes,
// also when the test stops at a failed assertion. The process also watches
// a pipe from this one: if the test process ends without it (killed,
// crashed), the process unmounts and removes the folder itself.
//
//     const PasarelaFuse fuse;
//     if (!fuse.Disponible()) GTEST_SKIP() << fuse.Motivo();
//     const std::string ruta = fuse / "a.slv";
//
// Not available (and why: Motivo) without /dev/fuse, without python3-fusepy,
// or when the mount does not come up within a bounded wait (no right to
// mount here).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/Pruebas.h"

extern char** environ;

class PasarelaFuse {
public:
    // What the file system answers about access ACLs: nothing (it keeps
    // none), or that a file has none, refusing to set one.
    enum class ACLs { Ninguna, Rechazadas };

    explicit PasarelaFuse(ACLs acls = ACLs::Ninguna) : acls_(acls) { Monta(); }
    ~PasarelaFuse() { Desmonta(); }
    PasarelaFuse(const PasarelaFuse&) = delete;
    PasarelaFuse& operator=(const PasarelaFuse&) = delete;

    // Whether the file system is mounted; if not, why.
    bool Disponible() const { return motivo_.empty(); }
    const std::string& Motivo() const { return motivo_; }
    // The mount point, and the folder behind it.
    const std::string& Montaje() const { return montaje_; }
    const std::string& Respaldo() const { return respaldo_; }
    // Path of a name inside the mount point.
    std::string operator/(const std::string& nombre) const { return montaje_ + "/" + nombre; }

    // The statfs type of a FUSE file system.
    static constexpr long TipoFuse = 0x65735546;

private:
    static constexpr const char* Python = "/usr/bin/python3";
    // How long the mount may take to come up, and the process to end once
    // unmounted, in steps of 10 ms.
    static constexpr int PasosEspera = 1500;

    static void EsperaUnPaso() {
        const timespec t{0, 10 * 1000 * 1000};
        ::nanosleep(&t, nullptr);
    }

    // Runs a program with its output to /dev/null: its exit status, -1 when
    // it could not be run or did not end by itself.
    static int Ejecuta(const std::vector<std::string>& argumentos, bool buscaEnPath = false) {
        std::vector<std::string> a = argumentos;
        std::vector<char*> argv;
        for (std::string& s : a) argv.push_back(s.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t acciones;
        posix_spawn_file_actions_init(&acciones);
        posix_spawn_file_actions_addopen(&acciones, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&acciones, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&acciones, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        const int r = buscaEnPath ? posix_spawnp(&pid, argv[0], &acciones, nullptr, argv.data(), environ)
                                  : posix_spawn(&pid, argv[0], &acciones, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&acciones);
        if (r != 0) return -1;
        int s = 0;
        while (::waitpid(pid, &s, 0) < 0 && errno == EINTR) {
        }
        return WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    }

    // Whether the mount point holds the FUSE file system (a live one).
    bool Montado() const {
        struct statfs f {};
        return ::statfs(montaje_.c_str(), &f) == 0 && static_cast<long>(f.f_type) == TipoFuse;
    }
    // Whether anything is mounted there (alive or with its process gone).
    bool AlgoMontado() const {
        struct stat m {}, c {};
        if (::stat(carpeta_.c_str(), &c) != 0) return false;
        return ::stat(montaje_.c_str(), &m) != 0 ? errno == ENOTCONN : m.st_dev != c.st_dev;
    }

    // The tail of what the process wrote (its errors).
    std::string Registro() const {
        std::string texto;
        const int fd = ::open(registro_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return texto;
        char b[4096];
        for (ssize_t n; (n = ::read(fd, b, sizeof b)) > 0;) texto.append(b, static_cast<std::size_t>(n));
        ::close(fd);
        if (texto.size() > 2000) texto = "…" + texto.substr(texto.size() - 2000);
        return texto;
    }

    void Monta() {
        if (::access("/dev/fuse", R_OK | W_OK) != 0) {
            motivo_ = std::string("no FUSE here: /dev/fuse: ") + std::strerror(errno);
            return;
        }
        const std::string guion = DatosPrueba("fuse/pasarela_fuse.py");
        if (::access(guion.c_str(), R_OK) != 0) {
            motivo_ = "the pass-through " + guion + " is missing";
            return;
        }
        if (Ejecuta({Python, "-c", "import fusepy"}) != 0) {
            motivo_ = std::string("no python3-fusepy: ") + Python + " cannot import fusepy";
            return;
        }
        std::string plantilla = (std::filesystem::temp_directory_path() / "quimbrel-fuse-XXXXXX").string();
        if (!::mkdtemp(plantilla.data())) {
            motivo_ = std::string("no temporary folder: ") + std::strerror(errno);
            return;
        }
        carpeta_ = plantilla;
        respaldo_ = carpeta_ + "/respaldo";
        montaje_ = carpeta_ + "/montaje";
        registro_ = carpeta_ + "/registro";
        // Crossed by every user (mkdtemp made it this user's alone): mounted
        // by root, the file system is open to other users' steps.
        if (::chmod(carpeta_.c_str(), 0711) != 0 || ::mkdir(respaldo_.c_str(), 0755) != 0 ||
            ::mkdir(montaje_.c_str(), 0755) != 0) {
            motivo_ = std::string("no folders for the mount: ") + std::strerror(errno);
            return;
        }
        // The pipe the process watches: its read end above the standard
        // ones, so that it is never the descriptor it is given as (3).
        int tubo[2];
        if (::pipe2(tubo, O_CLOEXEC) != 0) {
            motivo_ = std::string("no pipe: ") + std::strerror(errno);
            return;
        }
        const int lectura = ::fcntl(tubo[0], F_DUPFD_CLOEXEC, 10);
        ::close(tubo[0]);
        vigilancia_ = tubo[1];
        const int registro = ::open(registro_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        std::vector<std::string> a{Python, guion};
        if (acls_ == ACLs::Rechazadas) a.push_back("--rechaza-acl");
        a.insert(a.end(), {respaldo_, montaje_, "3", carpeta_});
        std::vector<char*> argv;
        for (std::string& s : a) argv.push_back(s.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t acciones;
        posix_spawn_file_actions_init(&acciones);
        posix_spawn_file_actions_addopen(&acciones, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&acciones, registro, 1);
        posix_spawn_file_actions_adddup2(&acciones, registro, 2);
        posix_spawn_file_actions_adddup2(&acciones, lectura, 3);
        // A group of its own: a Ctrl-C at the terminal stops the test, whose
        // end the process then sees, not the process itself.
        posix_spawnattr_t atributos;
        posix_spawnattr_init(&atributos);
        posix_spawnattr_setflags(&atributos, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&atributos, 0);
        const int r = lectura >= 0 && registro >= 0
                          ? posix_spawn(&pid_, Python, &acciones, &atributos, argv.data(), environ)
                          : EBADF;
        posix_spawnattr_destroy(&atributos);
        posix_spawn_file_actions_destroy(&acciones);
        if (lectura >= 0) ::close(lectura);
        if (registro >= 0) ::close(registro);
        if (r != 0) {
            pid_ = -1;
            motivo_ = std::string("the pass-through did not start: ") + std::strerror(r);
            return;
        }
        for (int paso = 0; paso < PasosEspera; ++paso) {
            if (Montado()) return;
            int s = 0;
            if (::waitpid(pid_, &s, WNOHANG) == pid_) {
                pid_ = -1;
                motivo_ = "the pass-through ended without mounting: " + Registro();
                return;
            }
            EsperaUnPaso();
        }
        motivo_ = "the pass-through did not mount in " + std::to_string(PasosEspera / 100) + " s: " + Registro();
    }

    // Detaches the mount (the kernel ends it once nothing uses it).
    void Desengancha() {
        if (::geteuid() == 0 && ::umount2(montaje_.c_str(), MNT_DETACH) == 0) return;
        if (Ejecuta({"fusermount3", "-u", "-z", montaje_}, true) != 0)
            Ejecuta({"fusermount", "-u", "-z", montaje_}, true);
    }

    void Desmonta() {
        if (pid_ > 0) {
            if (AlgoMontado()) Desengancha();
            if (vigilancia_ >= 0) ::close(vigilancia_);
            vigilancia_ = -1;
            bool terminado = false;
            for (int paso = 0; paso < PasosEspera && !terminado; ++paso) {
                int s = 0;
                terminado = ::waitpid(pid_, &s, WNOHANG) == pid_;
                if (!terminado) EsperaUnPaso();
            }
            if (!terminado) {
                // Still serving a file that something keeps open: the
                // connection ends with the process.
                ::kill(pid_, SIGKILL);
                int s = 0;
                while (::waitpid(pid_, &s, 0) < 0 && errno == EINTR) {
                }
            }
            pid_ = -1;
        }
        if (vigilancia_ >= 0) ::close(vigilancia_);
        vigilancia_ = -1;
        if (carpeta_.empty()) return;
        if (AlgoMontado()) Desengancha();
        std::error_code ec;
        if (!AlgoMontado()) {
            std::filesystem::remove_all(carpeta_, ec);
        } else {
            // Never walked into through a mount still there.
            std::filesystem::remove_all(respaldo_, ec);
        }
    }

    ACLs acls_;
    std::string carpeta_, respaldo_, montaje_, registro_;
    std::string motivo_;
    pid_t pid_ = -1;
    int vigilancia_ = -1;
};
