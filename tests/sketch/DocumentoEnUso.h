#pragma once
// What the tests of the in-use lock between programs share: the second
// program (tests/support/AbridorEnUso.cpp, built beside the test programs)
// started beside the test, and a graphic file (".slv") or parcel file
// (".par") made new or opened in the test's own process through the
// document's own code, as the program makes and opens one.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/documento/ArchivoNuevo.h"
#include "core/documento/clDat.h"
#include "core/geometria/clMath.h"
#include "sketch/clParcela.h"
#include "tests/support/AbridorEnUso.h"

extern char** environ;

namespace documento_en_uso {

inline const std::string Familia = "Selvatro - Cartografía catastral";
// What an opening that finds the file in use says after the file's path.
inline const std::string EnUsoTexto =
    " es un archivo de sólo lectura o\nestá abierto para escritura por otro usuario.\n"
    "La aplicación continua en modo SOLO CONSULTA.\nLos cambios NO serán guardados.";

// The second program, started with its standard output on a pipe to this
// one and its standard input on a pipe that this one closes to end it. With
// `delante`, it is started by that command line (found in PATH), as in
// `unshare -r abridor_en_uso ...`.
class Hijo {
public:
    explicit Hijo(const std::vector<std::string>& argumentos, const std::vector<std::string>& delante = {}) {
        int salida[2], entrada[2];
        if (::pipe2(salida, O_CLOEXEC) != 0) return;
        if (::pipe2(entrada, O_CLOEXEC) != 0) {
            ::close(salida[0]);
            ::close(salida[1]);
            return;
        }
        const std::string programa =
            std::filesystem::read_symlink("/proc/self/exe").parent_path() / "abridor_en_uso";
        std::vector<std::string> todos = delante;
        todos.push_back(programa);
        todos.insert(todos.end(), argumentos.begin(), argumentos.end());
        std::vector<char*> argv;
        for (std::string& a : todos) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t acciones;
        posix_spawn_file_actions_init(&acciones);
        posix_spawn_file_actions_adddup2(&acciones, salida[1], 1);
        posix_spawn_file_actions_adddup2(&acciones, entrada[0], 0);
        if (posix_spawnp(&pid_, todos.front().c_str(), &acciones, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&acciones);
        ::close(salida[1]);
        ::close(entrada[0]);
        salida_ = salida[0];
        entrada_ = entrada[1];
    }
    ~Hijo() {
        Termina();
        if (salida_ >= 0) ::close(salida_);
    }
    bool Vivo() const { return pid_ > 0; }
    // The first byte it writes; 0 when it ended without one.
    char Lee() {
        char c = 0;
        while (::read(salida_, &c, 1) < 0 && errno == EINTR) {
        }
        return c;
    }
    // Lets it go on from its pause.
    void Continua() {
        const char c = 'C';
        while (::write(entrada_, &c, 1) < 0 && errno == EINTR) {
        }
    }
    // Ends its input and waits for it: its exit status (-1 killed).
    int Termina() {
        if (entrada_ >= 0) ::close(entrada_);
        entrada_ = -1;
        if (pid_ <= 0) return estado_;
        int s = 0;
        while (::waitpid(pid_, &s, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        estado_ = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
        return estado_;
    }
    void Mata() {
        if (pid_ > 0) ::kill(pid_, SIGKILL);
    }

private:
    pid_t pid_ = -1;
    int salida_ = -1, entrada_ = -1;
    int estado_ = -2;
};

// A second program that opens the file and keeps it open, as the user
// ("uid" or "uid:group").
inline std::unique_ptr<Hijo> Sostiene(const std::string& clase, const std::string& ruta, const std::string& usuario,
                               bool guarda = false) {
    std::vector<std::string> a{clase, ruta, usuario, "sostiene"};
    if (guarda) a.push_back("guarda");
    return std::make_unique<Hijo>(a);
}
inline std::unique_ptr<Hijo> Sostiene(const std::string& clase, const std::string& ruta, int uid, bool guarda = false) {
    return Sostiene(clase, ruta, std::to_string(uid), guarda);
}

// What a second program, as the user, finds when it opens the file.
inline int Prueba(const std::string& clase, const std::string& ruta, const std::string& usuario) {
    Hijo h({clase, ruta, usuario, "prueba"});
    return h.Termina();
}
inline int Prueba(const std::string& clase, const std::string& ruta, int uid) {
    return Prueba(clase, ruta, std::to_string(uid));
}

// A new file made at the path through the document's code, as the program
// makes it, and kept open.
struct Nuevo {
    Nuevo(const std::string& clase, const std::string& ruta) {
        if (clase == "slv") {
            DatINI datos = DatosNuevoArchivo(ruta, Familia, false, 11);
            dat.Inicio(datos, &gm, "");
            escribible = !dat.SoloConsulta();
        } else {
            DescParcela d;
            d.ArchivoParcela = ruta;
            d.CarpetaParcela = std::filesystem::path(ruta).parent_path().string() + "/";
            d.Firma = Familia;
            d.RefCatastral = "1234567VK4713S";
            d.Normas = 15;
            parcela.Inicio(d, nullptr, false);
            escribible = !d.SoloConsulta;
        }
    }
    clMath gm;
    clDat dat;
    clParcela parcela;
    bool escribible = false;
};

// A new graphic or parcel file at the path, closed again, mode 0666.
inline void Crea(const std::string& clase, const std::string& ruta) {
    {
        const Nuevo nuevo(clase, ruta);
    }
    ::chmod(ruta.c_str(), 0666);
}

// The file opened in this process, through the document's own code and as
// the program opens it: the probe first, then the opening itself.
struct Abierto {
    Abierto(const std::string& clase, const std::string& ruta) : clase_(clase) {
        if (clase == "slv") {
            DatINI d;
            clDat().LeeCabeceraArchivo(ruta, Familia, d, estado);
            d.SoloConsulta = 0;
            dat.Inicio(d, &gm, "");
            escribible = !dat.SoloConsulta();
        } else {
            DescParcela d;
            estado = clParcela().CompruebaArchivo(ruta, "1234567VK4713S", 15, Familia, d);
            d.ArchivoParcela = ruta;
            d.SoloConsulta = false;
            parcela.Inicio(d, nullptr, false);
            escribible = !d.SoloConsulta;
        }
    }
    // Changes and saves it, keeping the lock or not.
    void Guarda(bool rebloquear) {
        if (clase_ == "slv") {
            dat.MarcaModificado();
            dat.GuardaSiModificado(rebloquear, false);
        } else {
            parcela.MarcarModificado();
            parcela.GuardarSiModificado(rebloquear, false);
        }
    }

    std::string clase_;
    clMath gm;
    clDat dat;
    clParcela parcela;
    std::int16_t estado = 0;  // of the probe: 1 read-only, 2 writable
    bool escribible = false;
};

}  // namespace documento_en_uso
