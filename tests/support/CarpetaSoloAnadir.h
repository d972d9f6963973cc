#pragma once
// A folder made append-only (the attribute `chattr +a` sets) for as long as
// this object lives: files may be made in it, but no entry in it renamed or
// removed, so a safe write there can never put its new file in place. The
// attribute is taken away again when the object goes, also after a failed
// assertion, or the folder could not be deleted. Setting it needs root and a
// file system that keeps it (ext4 does; tmpfs does not).
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

class CarpetaSoloAñadir {
public:
    explicit CarpetaSoloAñadir(std::string carpeta) : carpeta_(std::move(carpeta)) { puesto_ = Cambia(true); }
    ~CarpetaSoloAñadir() {
        if (puesto_) Cambia(false);
    }
    CarpetaSoloAñadir(const CarpetaSoloAñadir&) = delete;
    CarpetaSoloAñadir& operator=(const CarpetaSoloAñadir&) = delete;

    // Whether the folder is append-only now; when not, why.
    bool Puesto() const { return puesto_; }
    std::string Motivo() const { return std::strerror(error_); }

private:
    bool Cambia(bool poner) {
        const int fd = ::open(carpeta_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            error_ = errno;
            return false;
        }
        // The attributes are an int for the system, whatever the call's type says.
        int marcas = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &marcas) == 0;
        if (ok) {
            marcas = poner ? marcas | FS_APPEND_FL : marcas & ~FS_APPEND_FL;
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &marcas) == 0;
        }
        if (!ok) error_ = errno;
        ::close(fd);
        return ok;
    }

    std::string carpeta_;
    bool puesto_ = false;
    int error_ = 0;
};
