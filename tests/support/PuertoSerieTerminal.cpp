/*
 * Lets a test feed a port as a serial line would, with no real line. PseudoTerminal opens a
 * pseudo-terminal master in raw mode and writes bytes to it. PuertoSerieTerminal opens the slave
 * device that Dispositivo() names, read-only, non-blocking and raw, and Lee takes whatever bytes
 * are already waiting.
 */
#include "tests/support/PuertoSerieTerminal.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {
// Raw bytes: no line editing, no echo, no translation of CR.
void Crudo(int fd) {
    // Zero-initialised, and raw mode is applied only when the current settings could be read, so a
    // device that is not a terminal is left untouched.
    termios t{};
    if (::tcgetattr(fd, &t) == 0) {
        ::cfmakeraw(&t);
        ::tcsetattr(fd, TCSANOW, &t);
    }
}
}  // namespace

PuertoSerieTerminal::PuertoSerieTerminal(const std::string& dispositivo) {
    // O_NONBLOCK lets Lee return at once when nothing waits, and O_NOCTTY keeps the device from
    // becoming the process's controlling terminal.
    fd_ = ::open(dispositivo.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ >= 0) Crudo(fd_);
}

PuertoSerieTerminal::~PuertoSerieTerminal() {
    if (fd_ >= 0) ::close(fd_);
}

std::string PuertoSerieTerminal::Lee() {
    std::string r;
    if (fd_ < 0) return r;
    char buf[4096];
    for (;;) {
        // Reads in 4096-byte chunks until nothing is left: with 5000 bytes waiting, it reads 4096,
        // then 904, then gets EAGAIN and returns all 5000.
        const ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n > 0) {
            r.append(buf, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break;  // nothing more waiting (EAGAIN), end of file or an error
    }
    return r;
}

PseudoTerminal::PseudoTerminal() {
    maestro_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (maestro_ < 0) return;
    const char* nombre = nullptr;
    // The three steps run in order and stop at the first failure; the master is then closed,
    // Valido() is false and Dispositivo() stays empty.
    if (::grantpt(maestro_) != 0 || ::unlockpt(maestro_) != 0 || !(nombre = ::ptsname(maestro_))) {
        ::close(maestro_);
        maestro_ = -1;
        return;
    }
    esclavo_ = nombre;
    Crudo(maestro_);
}

PseudoTerminal::~PseudoTerminal() {
    if (maestro_ >= 0) ::close(maestro_);
}

bool PseudoTerminal::Escribe(const std::string& datos) {
    if (maestro_ < 0) return false;
    std::size_t hecho = 0;
    while (hecho < datos.size()) {
        // A short write only advances hecho, and the loop writes the rest.
        const ssize_t n = ::write(maestro_, datos.data() + hecho, datos.size() - hecho);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        hecho += static_cast<std::size_t>(n);
    }
    ::tcdrain(maestro_);
    return true;
}
