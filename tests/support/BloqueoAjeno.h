#pragma once
// A file held open for writing by another program: a child process takes the
// file's in-use lock through the real file layer, as every program of the
// system does, and keeps it until this object goes.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/Archivos.h"

class BloqueoAjeno {
public:
    explicit BloqueoAjeno(const std::string& ruta) {
        int aviso[2], fin[2];
        if (::pipe2(aviso, O_CLOEXEC) != 0) return;
        if (::pipe2(fin, O_CLOEXEC) != 0) {
            ::close(aviso[0]);
            ::close(aviso[1]);
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(aviso[0]);
            ::close(fin[1]);
            Archivos sistema;
            const auto bloqueo = sistema.Bloquea(ruta);
            const char c = bloqueo ? 'B' : 'N';
            if (::write(aviso[1], &c, 1) != 1) ::_exit(1);
            // Held until the test closes its end of the pipe.
            for (char x;;) {
                const ssize_t n = ::read(fin[0], &x, 1);
                if (n == 0 || (n < 0 && errno != EINTR)) break;
            }
            ::_exit(0);
        }
        ::close(aviso[1]);
        ::close(fin[0]);
        if (pid_ < 0) {
            ::close(aviso[0]);
            ::close(fin[1]);
            return;
        }
        fin_ = fin[1];
        char c = 0;
        while (::read(aviso[0], &c, 1) < 0 && errno == EINTR) {
        }
        ::close(aviso[0]);
        tomado_ = c == 'B';
    }
    ~BloqueoAjeno() {
        if (fin_ >= 0) ::close(fin_);
        int s = 0;
        if (pid_ > 0)
            while (::waitpid(pid_, &s, 0) < 0 && errno == EINTR) {
            }
    }
    BloqueoAjeno(const BloqueoAjeno&) = delete;
    BloqueoAjeno& operator=(const BloqueoAjeno&) = delete;

    // Whether the other program holds the lock.
    bool Tomado() const { return tomado_; }

private:
    pid_t pid_ = -1;
    int fin_ = -1;
    bool tomado_ = false;
};
