// The safe write where the name moves under it, between real processes and
// users: the new file takes the writer's lock before it takes the name,
// whatever the name holds by then; a file another program holds is never
// replaced; links are followed as the system follows them; a save in place
// cut short at any moment leaves a file the next writable opening makes
// whole; what killed saves left beside a file goes with the next save.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/Archivos.h"
#include "platform/SinEsperarDisco.h"
#include "tests/support/BloqueoAjeno.h"
#include "tests/support/Pruebas.h"
#include "tests/support/UsuariosPrueba.h"

namespace {

namespace fs = std::filesystem;

std::string Texto(const std::string& ruta) {
    std::string texto;
    return LeeArchivoTexto(ruta, texto, 1 << 30) ? texto : "(sin leer)";
}

bool Escribe(const std::string& ruta, const std::string& texto) { return EscribeArchivoSeguro(ruta, texto); }

ino_t Nodo(const std::string& ruta) {
    struct stat st {};
    return ::stat(ruta.c_str(), &st) == 0 ? st.st_ino : 0;
}

// A safe write of `texto` that carries `bloqueo` (see LlevaBloqueo); the
// failure's reason in `fallo`.
bool EscribeLlevando(const std::string& ruta, const std::string& texto, std::unique_ptr<BloqueoEnUso>& bloqueo,
                     FalloEscritura* fallo = nullptr) {
    std::unique_ptr<EscrituraArchivo> w = archivos().AbreEscritura(ruta);
    if (!w) return false;
    w->LlevaBloqueo(bloqueo);
    const bool ok = w->Escribe(texto.data(), texto.size()) && w->Confirma();
    if (fallo) *fallo = w->Fallo();
    return ok;
}

// The names in a folder, sorted.
std::vector<std::string> Nombres(const std::string& carpeta) {
    std::vector<std::string> n;
    archivos().Lista(carpeta, n);
    return n;
}

// In a child of Proceso: its output to the test, for a step in the middle of
// its work.
int salidaHijo = -1;
void Señala(char c) {
    if (::write(salidaHijo, &c, 1) != 1) ::_exit(6);
}

// A second process (as a user, when given) that runs `paso` and then waits
// until this one lets it go (Suelta) or kills it; `paso`'s byte reaches
// Lee(). The test process has one thread: the child may call what it likes.
class Proceso {
public:
    explicit Proceso(const std::function<char()>& paso, int uid = -1) {
        int a[2], b[2];
        if (::pipe(a) != 0 || ::pipe(b) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(a[0]);
            ::close(b[1]);
            salidaHijo = a[1];
            if (uid >= 0 && (::setgroups(0, nullptr) != 0 || ::setgid(static_cast<gid_t>(uid)) != 0 ||
                             ::setuid(static_cast<uid_t>(uid)) != 0))
                ::_exit(3);
            const char c = paso();
            if (::write(a[1], &c, 1) != 1) ::_exit(4);
            char x;
            while (::read(b[0], &x, 1) > 0) {
            }
            ::_exit(0);
        }
        ::close(a[1]);
        ::close(b[0]);
        salida_ = a[0];
        entrada_ = b[1];
    }
    ~Proceso() {
        Suelta();
        if (salida_ >= 0) ::close(salida_);
    }
    char Lee() {
        char c = 0;
        while (::read(salida_, &c, 1) < 0 && errno == EINTR) {
        }
        return c;
    }
    void Suelta() {
        if (entrada_ >= 0) ::close(entrada_);
        entrada_ = -1;
        if (pid_ > 0) {
            int s = 0;
            ::waitpid(pid_, &s, 0);
        }
        pid_ = -1;
    }
    void Mata() {
        if (pid_ > 0) ::kill(pid_, SIGKILL);
        Suelta();
    }

private:
    pid_t pid_ = -1;
    int salida_ = -1, entrada_ = -1;
};

// Whether another process finds the file in use.
bool EnUsoParaOtro(const std::string& ruta) {
    Proceso p([ruta] { return archivos().Bloquea(ruta) ? 'L' : 'U'; });
    return p.Lee() == 'U';
}

}  // namespace

// The file this writer holds is renamed away or removed: its save makes a
// new file at the name that carries the lock (nobody else may take it), the
// renamed file is free, and the new file has the bits the umask gives.
TEST(EscrituraNombre, ElArchivoSostenidoSeFueDeSuNombre) {
    for (const bool borrado : {false, true}) {
        SCOPED_TRACE(borrado ? "borrado" : "renombrado");
        CarpetaPrueba dir;
        const std::string f = dir / "a.slv", g = dir / "b.slv";
        ASSERT_TRUE(Escribe(f, "primero"));
        ASSERT_EQ(::chmod(f.c_str(), 0666), 0);
        std::unique_ptr<BloqueoEnUso> b = archivos().Bloquea(f);
        ASSERT_TRUE(b);
        ASSERT_EQ(borrado ? ::unlink(f.c_str()) : ::rename(f.c_str(), g.c_str()), 0);
        const mode_t mascara = ::umask(022);
        ::umask(mascara);
        ASSERT_TRUE(EscribeLlevando(f, "segundo", b));
        EXPECT_EQ(Texto(f), "segundo");
        EXPECT_TRUE(EnUsoParaOtro(f)) << "the new file carries the lock";
        if (!borrado) {
            EXPECT_FALSE(EnUsoParaOtro(g)) << "the renamed file is free";
        }
        struct stat st {};
        ASSERT_EQ(::stat(f.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0666u & ~mascara);
        b.reset();
        EXPECT_FALSE(EnUsoParaOtro(f));
    }
}

// The name now leads to a colleague's file that the colleague holds (the
// link pointed elsewhere, the folder renamed and another one made with that
// name): the save fails saying so, the colleague's file keeps its bytes and
// its node, and this writer keeps its own lock.
TEST(EscrituraNombre, NuncaReemplazaElArchivoQueOtroSostiene) {
    struct Caso {
        const char* que;
        bool enlace;
    } casos[] = {{"enlace apuntado a otro", true}, {"carpeta cambiada", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        CarpetaPrueba dir;
        ASSERT_TRUE(archivos().CreaCarpeta(dir / "mio") && archivos().CreaCarpeta(dir / "suyo"));
        const std::string mio = dir / "mio/a.slv", suyo = dir / "suyo/a.slv";
        ASSERT_TRUE(Escribe(mio, "mio") && Escribe(suyo, "suyo"));
        const std::string ruta = c.enlace ? dir / "e.slv" : mio;
        if (c.enlace) {
            ASSERT_EQ(::symlink("mio/a.slv", ruta.c_str()), 0);
        }
        std::unique_ptr<BloqueoEnUso> b = archivos().Bloquea(ruta);
        ASSERT_TRUE(b);
        const BloqueoAjeno colega(suyo);
        ASSERT_TRUE(colega.Tomado());
        const ino_t nodo = Nodo(suyo);
        if (c.enlace) {
            ASSERT_EQ(::unlink(ruta.c_str()), 0);
            ASSERT_EQ(::symlink("suyo/a.slv", ruta.c_str()), 0);
        } else {
            ASSERT_EQ(::rename((dir / "mio").c_str(), (dir / "viejo").c_str()), 0);
            ASSERT_EQ(::rename((dir / "suyo").c_str(), (dir / "mio").c_str()), 0);
        }
        const std::string colegaAhora = c.enlace ? suyo : mio;
        FalloEscritura fallo = FalloEscritura::Ninguno;
        EXPECT_FALSE(EscribeLlevando(ruta, "pisado", b, &fallo));
        EXPECT_EQ(fallo, FalloEscritura::EnUso);
        EXPECT_EQ(Texto(colegaAhora), "suyo");
        EXPECT_EQ(Nodo(colegaAhora), nodo);
        ASSERT_TRUE(b) << "this writer keeps its lock";
        const std::string propio = c.enlace ? mio : dir / "viejo/a.slv";
        EXPECT_TRUE(EnUsoParaOtro(propio));
        EXPECT_EQ(Texto(propio), "mio");
        std::vector<std::string> nombres;
        ASSERT_TRUE(archivos().Lista(fs::path(colegaAhora).parent_path().string(), nombres));
        EXPECT_EQ(nombres, std::vector<std::string>{"a.slv"}) << "nothing left beside it";
    }
}

// Saving in another place: the new file is locked before it has its name,
// so another program that opens it at once finds it in use; the old file is
// free. Without a lock held (a new document) the save takes one anew.
TEST(EscrituraNombre, GuardarEnOtroLugarLlevaElBloqueo) {
    CarpetaPrueba dir;
    const std::string viejo = dir / "a.slv", nuevo = dir / "otro.slv", tercero = dir / "nuevo.slv";
    ASSERT_TRUE(Escribe(viejo, "viejo"));
    std::unique_ptr<BloqueoEnUso> b = archivos().Bloquea(viejo);
    ASSERT_TRUE(b);
    ASSERT_TRUE(EscribeLlevando(nuevo, "nuevo", b));
    EXPECT_TRUE(EnUsoParaOtro(nuevo));
    EXPECT_FALSE(EnUsoParaOtro(viejo));
    std::unique_ptr<BloqueoEnUso> ninguno;
    ASSERT_TRUE(EscribeLlevando(tercero, "tercero", ninguno));
    ASSERT_TRUE(ninguno);
    EXPECT_TRUE(EnUsoParaOtro(tercero));
    ninguno.reset();
    EXPECT_FALSE(EnUsoParaOtro(tercero));
}

// Two programs create the same missing file: the one whose file appears
// second never replaces the first one's, which keeps its bytes and lock.
TEST(EscrituraNombre, DosCreanElMismoArchivo) {
    CarpetaPrueba dir;
    const std::string f = dir / "nueva.par";
    std::unique_ptr<EscrituraArchivo> w = archivos().AbreEscritura(f);
    ASSERT_TRUE(w);
    std::unique_ptr<BloqueoEnUso> b;
    w->LlevaBloqueo(b);
    ASSERT_TRUE(w->Escribe("mia", 3));
    Proceso otro([f] {
        if (!EscribeArchivoSeguro(f, std::string_view("suya"))) return 'F';
        return archivos().Bloquea(f).release() ? 'B' : 'N';
    });
    ASSERT_EQ(otro.Lee(), 'B');
    const ino_t nodo = Nodo(f);
    EXPECT_FALSE(w->Confirma());
    EXPECT_EQ(w->Fallo(), FalloEscritura::Aparecido);
    EXPECT_FALSE(b);
    EXPECT_EQ(Texto(f), "suya");
    EXPECT_EQ(Nodo(f), nodo);
    std::vector<std::string> nombres;
    ASSERT_TRUE(archivos().Lista(dir.Ruta(), nombres));
    EXPECT_EQ(nombres, std::vector<std::string>{"nueva.par"});
}

// Links with ".." are followed as the system follows them: ".." after a
// linked folder is the parent of where the link leads. The file checked,
// locked and written is the one the system opens; a colleague's held file
// at the place a textual reading gives is never touched.
TEST(EscrituraNombre, EnlacesConPuntosComoElSistema) {
    CarpetaPrueba dir;
    for (const char* c : {"real", "real/sub", "real/datos", "real/x", "datos"})
        ASSERT_TRUE(archivos().CreaCarpeta(dir / c));
    ASSERT_EQ(::symlink("real/sub", (dir / "vista").c_str()), 0);
    ASSERT_EQ(::symlink("../datos/plano.slv", (dir / "real/sub/plano.slv").c_str()), 0);
    ASSERT_EQ(::symlink("../datos/plano.slv", (dir / "real/x/enlace.slv").c_str()), 0);
    const std::string real = dir / "real/datos/plano.slv", ajeno = dir / "datos/plano.slv";
    for (const std::string& ruta : {dir / "vista/plano.slv", dir / "vista/../x/enlace.slv"}) {
        SCOPED_TRACE(ruta);
        ASSERT_TRUE(Escribe(real, "real"));
        ASSERT_EQ(::unlink(ajeno.c_str()) == 0 || errno == ENOENT, true);
        // Nothing at the textual place: the file is writable and free.
        EXPECT_TRUE(archivos().Escribible(ruta));
        EXPECT_FALSE(SoloLecturaOEnUso(ruta));
        // A colleague's file there, held: untouched by this writer.
        ASSERT_TRUE(Escribe(ajeno, "ajeno"));
        const BloqueoAjeno colega(ajeno);
        ASSERT_TRUE(colega.Tomado());
        EXPECT_FALSE(SoloLecturaOEnUso(ruta));
        std::unique_ptr<BloqueoEnUso> b = archivos().Bloquea(ruta);
        ASSERT_TRUE(b);
        EXPECT_TRUE(EnUsoParaOtro(real));
        ASSERT_TRUE(EscribeLlevando(ruta, "guardado", b));
        EXPECT_EQ(Texto(real), "guardado");
        EXPECT_EQ(Texto(ajeno), "ajeno");
        EXPECT_TRUE(EnUsoParaOtro(real));
        EXPECT_EQ(fs::read_symlink(dir / "real/sub/plano.slv").string(), "../datos/plano.slv") << "the link stays";
    }
}

namespace {

// Bytes that tell every place of a file from every other, by version.
std::string Contenido(std::size_t n, char version) {
    std::string s(n, '\0');
    std::uint32_t x = 2463534242u + static_cast<unsigned char>(version);
    for (char& c : s) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x);
    }
    return s;
}

// A sticky shared folder with a file of Nadie's that everybody may write,
// holding `viejo`: another user may save it only in place.
struct CarpetaSticky {
    explicit CarpetaSticky(const std::string& viejo) {
        Escribe(f, viejo);
        ::chown(f.c_str(), Nadie, Nadie);
        ::chmod(f.c_str(), 0666);
    }
    CarpetaCompartida carpeta{01777};
    const std::string f = carpeta / "plano.slv";
};

// As the file's owner: Recupera's answer ('N'ada, 'T'erminada, 'D'eshecha,
// 'F'allida) after the lock is taken, as a writable opening does.
char RecuperaComoDueño(const std::string& f) {
    const int r = ComoUsuario(Nadie, [&]() -> int {
        const auto b = archivos().Bloquea(f);
        if (!b) return 0;
        switch (archivos().Recupera(f)) {
            case Recuperacion::Nada: return 'N';
            case Recuperacion::Terminada: return 'T';
            case Recuperacion::Deshecha: return 'D';
            case Recuperacion::Fallida: return 'F';
        }
        return 0;
    });
    return static_cast<char>(r);
}

}  // namespace

// A save in place (another user's file in a sticky folder) killed at chosen
// moments of both copies, and at random ones: the next writable opening,
// as the file's owner, finds the old version whole (killed before a byte of
// it changed) or the new one whole (killed afterwards), never a mix.
TEST(EscrituraNombre, GuardadoEnSitioMatadoQuedaEntero) {
    if (!EsRoot()) GTEST_SKIP() << "acting as other users needs root";
    const std::string viejo = Contenido(3 * 1024 * 1024 + 100, 'v'), nuevo = Contenido(2 * 1024 * 1024 + 7, 'n');
    struct Punto {
        int fase;
        std::uint64_t hecho;
        char espera;  // what Recupera does
    } puntos[] = {{1, 0, 'D'}, {1, 1 << 20, 'D'}, {2, 0, 'T'}, {2, 1 << 20, 'T'}};
    for (const Punto& p : puntos) {
        SCOPED_TRACE(std::to_string(p.fase) + "/" + std::to_string(p.hecho));
        const CarpetaSticky c(viejo);
        const std::string f = c.f;
        Proceso guardador(
            [&] {
                const SinEsperarDisco rapido;
                const auto b = archivos().Bloquea(f);
                // Stops (and is killed) before the chosen piece is written.
                AlEscribirEnSitio([&](int fase, std::uint64_t hecho) {
                    if (fase == p.fase && hecho == p.hecho) {
                        Señala('P');
                        ::pause();
                    }
                    return true;
                });
                return EscribeArchivoSeguro(f, nuevo) ? 'G' : 'F';
            },
            Otro);
        ASSERT_EQ(guardador.Lee(), 'P');
        guardador.Mata();
        ASSERT_NE(Texto(f), viejo) << "the file holds the record of the save";
        EXPECT_EQ(RecuperaComoDueño(f), p.espera);
        EXPECT_EQ(Texto(f), p.espera == 'T' ? nuevo : viejo);
        EXPECT_EQ(RecuperaComoDueño(f), 'N') << "done once, never again";
    }
    // Random moments of whole saves.
    std::mt19937 azar(7);
    for (int vez = 0; vez < 8; ++vez) {
        const CarpetaSticky c(viejo);
        const std::string f = c.f;
        const int espera = std::uniform_int_distribution<int>(0, 40000)(azar);
        Proceso guardador(
            [&] {
                const SinEsperarDisco rapido;
                Señala('S');
                for (int i = 0;; ++i) EscribeArchivoSeguro(f, i % 2 ? viejo : nuevo);
                return 'X';
            },
            Otro);
        ASSERT_EQ(guardador.Lee(), 'S');
        ::usleep(static_cast<useconds_t>(espera));
        guardador.Mata();
        const char r = RecuperaComoDueño(f);
        EXPECT_TRUE(r == 'N' || r == 'T' || r == 'D') << r;
        const std::string ahora = Texto(f);
        EXPECT_TRUE(ahora == viejo || ahora == nuevo) << "killed after " << espera << " µs: a mix";
    }
}

// A write error in the middle of a save in place: over the old bytes, the
// save fails saying it was cut short, and the next writable opening
// finishes it from the copy inside the file; after the new content, before
// the old bytes changed, the file is cut back to them at once.
TEST(EscrituraNombre, ErrorEnElGuardadoEnSitio) {
    if (!EsRoot()) GTEST_SKIP() << "acting as other users needs root";
    const std::string viejo = Contenido(2 * 1024 * 1024 + 11, 'v'), nuevo = Contenido(3 * 1024 * 1024 + 5, 'n');
    for (const int fase : {1, 2}) {
        SCOPED_TRACE(fase);
        const CarpetaSticky c(viejo);
        const std::string f = c.f;
        const int r = ComoUsuario(Otro, [&] {
            AlEscribirEnSitio([&](int enFase, std::uint64_t hecho) { return !(enFase == fase && hecho > 0); });
            std::unique_ptr<EscrituraArchivo> w = archivos().AbreEscritura(f);
            if (!w || !w->Escribe(nuevo.data(), nuevo.size()) || w->Confirma()) return 1;
            return w->Fallo() == FalloEscritura::Interrumpido ? 2 : w->Fallo() == FalloEscritura::Acceso ? 3 : 4;
        });
        EXPECT_EQ(r, fase == 2 ? 2 : 3);
        EXPECT_EQ(c.carpeta.Nombres(), std::vector<std::string>{"plano.slv"}) << "nothing beside it";
        if (fase == 1) {
            EXPECT_EQ(Texto(f), viejo);
            EXPECT_EQ(RecuperaComoDueño(f), 'N');
        } else {
            EXPECT_EQ(RecuperaComoDueño(f), 'T');
            EXPECT_EQ(Texto(f), nuevo);
        }
    }
}

// Saves killed half way leave their temporaries beside the file; the next
// save that holds the file's lock removes them, but never the temporary of
// a write still running.
TEST(EscrituraNombre, TemporalesDeGuardadosMatados) {
    CarpetaPrueba dir;
    const std::string f = dir / "plano.slv";
    ASSERT_TRUE(Escribe(f, "primero"));
    auto aMedias = [&] {
        std::unique_ptr<EscrituraArchivo> w = archivos().AbreEscritura(f);
        const std::string trozo(100000, 'x');
        if (!w || !w->Escribe(trozo.data(), trozo.size())) return 'F';
        w.release();  // killed with it open
        return 'M';
    };
    for (int i = 0; i < 3; ++i) {
        Proceso p(aMedias);
        ASSERT_EQ(p.Lee(), 'M');
        p.Mata();
    }
    Proceso vivo(aMedias);
    ASSERT_EQ(vivo.Lee(), 'M');
    ASSERT_EQ(Nombres(dir.Ruta()).size(), 5u);
    // A save without the file's lock leaves them.
    ASSERT_TRUE(Escribe(f, "segundo"));
    EXPECT_EQ(Nombres(dir.Ruta()).size(), 5u);
    std::unique_ptr<BloqueoEnUso> b = archivos().Bloquea(f);
    ASSERT_TRUE(b);
    ASSERT_TRUE(EscribeLlevando(f, "tercero", b));
    const std::vector<std::string> quedan = Nombres(dir.Ruta());
    ASSERT_EQ(quedan.size(), 2u) << "the file and the running write's temporary";
    EXPECT_EQ(quedan[1], "plano.slv");
    vivo.Mata();
}

// A name as long as a name may be still saves: the temporary's name fits.
TEST(EscrituraNombre, NombreLargo) {
    CarpetaPrueba dir;
    for (const std::string& nombre :
         {std::string(249, 'a'), std::string(255 - 4, 'b') + ".slv", std::string(120, 'a') + "ñ" + std::string(131, 'c')}) {
        SCOPED_TRACE(nombre.size());
        const std::string f = dir / nombre;
        ASSERT_TRUE(Escribe(f, "uno"));
        std::unique_ptr<BloqueoEnUso> b = archivos().Bloquea(f);
        ASSERT_TRUE(b);
        ASSERT_TRUE(EscribeLlevando(f, "dos", b));
        EXPECT_EQ(Texto(f), "dos");
        EXPECT_EQ(Nombres(dir.Ruta()), std::vector<std::string>{nombre});
        ASSERT_TRUE(archivos().BorraArchivo(f));
    }
}

// A full disk is told apart from other failures, and leaves the old file.
TEST(EscrituraNombre, DiscoLleno) {
    if (!EsRoot()) GTEST_SKIP() << "a small file system needs root to mount";
    CarpetaPrueba dir;
    const std::string punto = dir / "pequeño";
    ASSERT_TRUE(archivos().CreaCarpeta(punto));
    if (::mount("tmpfs", punto.c_str(), "tmpfs", 0, "size=64k") != 0) GTEST_SKIP() << "no tmpfs: " << errno;
    const std::string f = punto + "/a.slv";
    ASSERT_TRUE(Escribe(f, "viejo"));
    std::unique_ptr<EscrituraArchivo> w = archivos().AbreEscritura(f);
    ASSERT_TRUE(w);
    const std::string grande(1 << 20, 'g');
    const bool ok = w->Escribe(grande.data(), grande.size()) && w->Confirma();
    EXPECT_FALSE(ok);
    EXPECT_EQ(w->Fallo(), FalloEscritura::DiscoLleno);
    w.reset();
    EXPECT_EQ(Texto(f), "viejo");
    std::vector<std::string> nombres;
    ASSERT_TRUE(archivos().Lista(punto, nombres));
    EXPECT_EQ(nombres, std::vector<std::string>{"a.slv"});
    ::umount(punto.c_str());
}

// Root saving a colleague's file through a shared folder leaves it the
// colleague's: owner, group and bits as they were.
TEST(EscrituraNombre, RootConservaElDueño) {
    if (!EsRoot()) GTEST_SKIP() << "needs root";
    const CarpetaCompartida carpeta;
    const std::string f = carpeta / "a.slv";
    ASSERT_TRUE(Escribe(f, "suyo"));
    ASSERT_EQ(::chown(f.c_str(), Nadie, GrupoComun), 0);
    ASSERT_EQ(::chmod(f.c_str(), 0640), 0);
    ASSERT_TRUE(Escribe(f, "de root"));
    struct stat st {};
    ASSERT_EQ(::stat(f.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, static_cast<uid_t>(Nadie));
    EXPECT_EQ(st.st_gid, static_cast<gid_t>(GrupoComun));
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(Texto(f), "de root");
}
