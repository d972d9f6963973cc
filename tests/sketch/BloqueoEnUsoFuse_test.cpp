// The in-use lock of graphic files (".slv") and parcel files (".par") on a
// FUSE file system built on libfuse 2 (tests/support/PasarelaFuse.h), where
// a rename cannot refuse an existing name and a hard link is another file
// to the locks: a document this program holds, at a name that was free when
// it saved there, is found in use by a second program (tests/support/
// AbridorEnUso.cpp), which opens it read-only and saves nothing into it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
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
#include "platform/Archivos.h"
#include "sketch/clParcela.h"
#include "tests/support/AbridorEnUso.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/PasarelaFuse.h"

extern char** environ;

// Named apart: in a unity build this source shares its unit with others.
namespace bloqueo_en_uso_fuse {

const std::string Firma = "Selvatro - Cartografía catastral";

// The second program, as this user, on the file: `orden` "prueba" (its exit
// status says what it found) or "sostiene" (with "guarda": it saves the file
// when it opened writable, then writes 'E', or 'L' when it opened read-only,
// and keeps the file until its input ends).
class SegundoPrograma {
public:
    explicit SegundoPrograma(const std::vector<std::string>& argumentos) {
        int salida[2], entrada[2];
        if (::pipe2(salida, O_CLOEXEC) != 0) return;
        if (::pipe2(entrada, O_CLOEXEC) != 0) {
            ::close(salida[0]);
            ::close(salida[1]);
            return;
        }
        std::vector<std::string> a{
            (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "abridor_en_uso").string()};
        a.insert(a.end(), argumentos.begin(), argumentos.end());
        std::vector<char*> argv;
        for (std::string& s : a) argv.push_back(s.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t acciones;
        posix_spawn_file_actions_init(&acciones);
        posix_spawn_file_actions_adddup2(&acciones, salida[1], 1);
        posix_spawn_file_actions_adddup2(&acciones, entrada[0], 0);
        if (posix_spawn(&pid_, argv[0], &acciones, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&acciones);
        ::close(salida[1]);
        ::close(entrada[0]);
        salida_ = salida[0];
        entrada_ = entrada[1];
    }
    ~SegundoPrograma() {
        Termina();
        if (salida_ >= 0) ::close(salida_);
    }
    SegundoPrograma(const SegundoPrograma&) = delete;
    SegundoPrograma& operator=(const SegundoPrograma&) = delete;
    // The first byte it writes; 0 when it ended without one.
    char Lee() {
        char c = 0;
        while (::read(salida_, &c, 1) < 0 && errno == EINTR) {
        }
        return c;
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

private:
    pid_t pid_ = -1;
    int salida_ = -1, entrada_ = -1;
    int estado_ = -2;
};

// What the second program finds when it opens the file (EncontroEnUso,
// AbrioEscribible, ...).
int Encuentra(const std::string& clase, const std::string& ruta) {
    SegundoPrograma p({clase, ruta, "0", "prueba"});
    return p.Termina();
}

// The second program opens the file, saves it if it may, and ends: 'E' it
// opened writable (and saved), 'L' read-only.
char AbreYGuarda(const std::string& clase, const std::string& ruta) {
    SegundoPrograma p({clase, ruta, "0", "sostiene", "guarda"});
    const char c = p.Lee();
    return p.Termina() == 0 ? c : 'X';
}

// A document of this program on a graphic or parcel file, held while it
// lives: made new at the path (the way BloqueoEnUso_test makes one) or
// opened from the file there (the probe first, then the opening).
struct Documento {
    Documento(const std::string& clase, const std::string& ruta, bool nuevo) : clase_(clase) {
        if (clase == "slv") {
            DatINI d;
            if (nuevo) {
                d = DatosNuevoArchivo(ruta, Firma, false, 11);
            } else {
                std::int16_t estado = 0;
                clDat().LeeCabeceraArchivo(ruta, Firma, d, estado);
                d.SoloConsulta = 0;
            }
            dat.Inicio(d, &gm, "");
            escribible = !dat.SoloConsulta();
        } else {
            DescParcela d;
            if (nuevo) {
                d.CarpetaParcela = std::filesystem::path(ruta).parent_path().string() + "/";
                d.Firma = Firma;
                d.RefCatastral = "1234567VK4713S";
                d.Normas = 15;
            } else {
                clParcela().CompruebaArchivo(ruta, "1234567VK4713S", 15, Firma, d);
                d.SoloConsulta = false;
            }
            d.ArchivoParcela = ruta;
            parcela.Inicio(d, nullptr, false);
            escribible = !d.SoloConsulta;
        }
    }
    // Changes and saves it, keeping the lock.
    void Guarda() {
        if (clase_ == "slv") {
            dat.MarcaModificado();
            dat.GuardaSiModificado(true, false);
        } else {
            parcela.MarcarModificado();
            parcela.GuardarSiModificado(true, false);
        }
    }

    std::string clase_;
    clMath gm;
    clDat dat;
    clParcela parcela;
    bool escribible = false;
};

// How the held file came to the free name it has.
enum class Llegada {
    Nuevo,        // a new document, made and held
    GuardarComo,  // an open document saved at a new name ("Guardar como")
    Renombrado,   // the held file renamed away, the document saved again
    Borrado,      // the held file removed, the document saved again
};

std::vector<std::uint8_t> Bytes(const std::string& ruta) {
    std::vector<std::uint8_t> b;
    LeeArchivoCompleto(ruta, b, 1 << 24);
    return b;
}

ino_t Nodo(const std::string& ruta) {
    struct stat st {};
    return ::stat(ruta.c_str(), &st) == 0 ? st.st_ino : 0;
}

}  // namespace bloqueo_en_uso_fuse

// On the mount, a document this program holds at a name that was free when
// it saved there (a new document; "Guardar como" to a new name; a save
// after the held file was renamed away or removed): a second program finds
// it in use, says so, works read-only and saves nothing into it.
TEST(BloqueoEnUsoFuse, NombreLibreQuedaSostenidoEnUnaPasarelaFuse) {
    using bloqueo_en_uso_fuse::Documento;
    using bloqueo_en_uso_fuse::Llegada;
    const PasarelaFuse fuse;
    if (!fuse.Disponible()) GTEST_SKIP() << fuse.Motivo();
    struct Caso {
        const char* clase;
        Llegada llegada;
        const char* que;
    } casos[] = {
        {"slv", Llegada::Nuevo, "nuevo"},           {"par", Llegada::Nuevo, "nuevo"},
        {"slv", Llegada::GuardarComo, "guardar como"},
        {"slv", Llegada::Renombrado, "renombrado"}, {"par", Llegada::Renombrado, "renombrado"},
        {"slv", Llegada::Borrado, "borrado"},       {"par", Llegada::Borrado, "borrado"},
    };
    int numero = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.clase) + ", " + c.que);
        const std::string carpeta = fuse / ("caso" + std::to_string(++numero));
        ASSERT_EQ(::mkdir(carpeta.c_str(), 0777), 0);
        const std::string clase = c.clase, ruta = carpeta + "/a." + clase;
        GuionAvisos avisos;  // this program is told nothing
        std::unique_ptr<Documento> propio;
        std::string sostenido = ruta;
        if (c.llegada == Llegada::Nuevo) {
            propio = std::make_unique<Documento>(clase, ruta, true);
        } else {
            {
                const Documento hecho(clase, ruta, true);
                ASSERT_TRUE(hecho.escribible);
            }
            propio = std::make_unique<Documento>(clase, ruta, false);
            ASSERT_TRUE(propio->escribible);
            if (c.llegada == Llegada::GuardarComo) {
                sostenido = carpeta + "/otro." + clase;
                propio->dat.FijaNombreArchivo(sostenido);
            } else if (c.llegada == Llegada::Renombrado) {
                ASSERT_EQ(::rename(ruta.c_str(), (carpeta + "/movido." + clase).c_str()), 0);
            } else {
                ASSERT_EQ(::unlink(ruta.c_str()), 0);
            }
            propio->Guarda();
        }
        ASSERT_TRUE(propio->escribible);
        const std::vector<std::uint8_t> antes = bloqueo_en_uso_fuse::Bytes(sostenido);
        const ino_t nodo = bloqueo_en_uso_fuse::Nodo(sostenido);
        ASSERT_FALSE(antes.empty());
        EXPECT_EQ(bloqueo_en_uso_fuse::Encuentra(clase, sostenido), EncontroEnUso);
        EXPECT_EQ(bloqueo_en_uso_fuse::AbreYGuarda(clase, sostenido), 'L') << "the second program opens it read-only";
        EXPECT_TRUE(bloqueo_en_uso_fuse::Bytes(sostenido) == antes) << "the second program saved nothing into it";
        EXPECT_EQ(bloqueo_en_uso_fuse::Nodo(sostenido), nodo);
        EXPECT_TRUE(avisos->Agotado());
    }
}
