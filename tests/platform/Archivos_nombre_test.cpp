// The safe write where the name moves under it, between real processes and
// users: the new file takes the writer's lock before it takes the name,
// whatever the name holds by then; a file another program holds is never
// replaced; a new name is never taken from a file that appeared there, on
// any file system; links are followed as the system follows them; a save in
// place that an earlier version left cut short is made whole by the next
// writable opening; what killed saves left beside a file goes with the next
// save, and nothing else does.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <thread>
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

// This process's umask for the life of the object.
class MascaraCreacion {
public:
    explicit MascaraCreacion(mode_t m) : antes_(::umask(m)) {}
    ~MascaraCreacion() { ::umask(antes_); }
    MascaraCreacion(const MascaraCreacion&) = delete;
    MascaraCreacion& operator=(const MascaraCreacion&) = delete;

private:
    mode_t antes_;
};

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
    for (const mode_t mascara : {022u, 077u, 002u})
    for (const bool borrado : {false, true}) {
        SCOPED_TRACE(std::string(borrado ? "borrado" : "renombrado") + ", umask " + std::to_string(mascara));
        const MascaraCreacion umask(mascara);
        CarpetaPrueba dir;
        const std::string f = dir / "a.slv", g = dir / "b.slv";
        ASSERT_TRUE(Escribe(f, "primero"));
        ASSERT_EQ(::chmod(f.c_str(), 0666), 0);
        std::unique_ptr<BloqueoEnUso> b = archivos().Bloquea(f);
        ASSERT_TRUE(b);
        ASSERT_EQ(borrado ? ::unlink(f.c_str()) : ::rename(f.c_str(), g.c_str()), 0);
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
// holding `viejo`.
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

// The file read in pieces of 1000 bytes (AbreLectura).
std::string EnPiezas(const std::string& ruta) {
    std::unique_ptr<LecturaArchivo> l = archivos().AbreLectura(ruta);
    if (!l) return "(sin abrir)";
    std::string s(static_cast<std::size_t>(l->Tamaño()), '\0');
    for (std::size_t hecho = 0; hecho < s.size(); hecho += 1000)
        if (!l->Lee(s.data() + hecho, std::min<std::size_t>(1000, s.size() - hecho))) return "(sin leer)";
    return s;
}

std::span<const std::uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

}  // namespace

// A save in place that an earlier version left cut short, at chosen moments
// of both copies: every read, whole or in pieces, by any user, shows the
// version the next writable opening keeps and changes nothing; that
// opening, as the file's owner, finds the old version whole (cut before a
// byte of it changed) or the new one whole (cut afterwards), never a mix,
// and only once.
TEST(EscrituraNombre, GuardadoEnSitioCortadoQuedaEntero) {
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
        ASSERT_TRUE(ImitaGuardadoEnSitioCortado(c.f, Bytes(nuevo), p.fase, p.hecho));
        const std::string& version = p.espera == 'T' ? nuevo : viejo;
        const auto tamaño = fs::file_size(c.f);
        ASSERT_GT(tamaño, viejo.size()) << "the file holds the record of the save";
        // Compared whole (a failure would print megabytes).
        EXPECT_TRUE(Texto(c.f) == version);
        EXPECT_TRUE(EnPiezas(c.f) == version);
        EXPECT_EQ(ComoUsuario(Otro, [&] { return Texto(c.f) == version && EnPiezas(c.f) == version ? 1 : 0; }), 1);
        EXPECT_EQ(fs::file_size(c.f), tamaño) << "a read changes nothing";
        EXPECT_EQ(RecuperaComoDueño(c.f), p.espera);
        EXPECT_EQ(Texto(c.f), p.espera == 'T' ? nuevo : viejo);
        EXPECT_EQ(RecuperaComoDueño(c.f), 'N') << "done once, never again";
        EXPECT_EQ(c.carpeta.Nombres(), std::vector<std::string>{"plano.slv"}) << "nothing beside it";
    }
}

// Finishing such a save is itself cut short, by a write error or a kill
// half way through its copy: the file keeps its record, and the next
// writable opening finishes it whole.
TEST(EscrituraNombre, RecuperacionCortadaSeTerminaLaVezSiguiente) {
    if (!EsRoot()) GTEST_SKIP() << "acting as other users needs root";
    const std::string viejo = Contenido(3 * 1024 * 1024 + 100, 'v'), nuevo = Contenido(2 * 1024 * 1024 + 7, 'n');
    for (const bool matado : {false, true}) {
        SCOPED_TRACE(matado ? "matado" : "error de escritura");
        const CarpetaSticky c(viejo);
        ASSERT_TRUE(ImitaGuardadoEnSitioCortado(c.f, Bytes(nuevo), 2, 1 << 20));
        Proceso dueño(
            [&] {
                const SinEsperarDisco rapido;
                const auto b = archivos().Bloquea(c.f);
                AlRecuperarEnSitio([&](std::uint64_t hecho) {
                    if (hecho < (1 << 20)) return true;
                    if (!matado) return false;
                    Señala('P');
                    ::pause();
                    return true;
                });
                return archivos().Recupera(c.f) == Recuperacion::Fallida ? 'F' : 'X';
            },
            Nadie);
        ASSERT_EQ(dueño.Lee(), matado ? 'P' : 'F');
        dueño.Mata();
        EXPECT_EQ(RecuperaComoDueño(c.f), 'T');
        EXPECT_EQ(Texto(c.f), nuevo);
        EXPECT_EQ(RecuperaComoDueño(c.f), 'N');
    }
}

// A save in place cut short over a file that an earlier one had left cut
// short itself (two records, one under the other): every read, by any user,
// and the size the file layer gives, are those of the version the owner's
// writable opening then keeps, which follows both records.
TEST(EscrituraNombre, GuardadosCortadosUnoSobreOtroSeLeenComoSeRecuperan) {
    if (!EsRoot()) GTEST_SKIP() << "acting as other users needs root";
    const std::string a = Contenido(300000, 'a'), b = Contenido(200007, 'b'), c = Contenido(250003, 'c');
    struct Caso {
        int faseB;
        std::uint64_t hechoB;
        int faseC;
        std::uint64_t hechoC;
        char queda;      // the version kept: 'a', 'b' or 'c'
        char recupera;   // what Recupera says
    } casos[] = {
        {2, 5000, 1, 10, 'b', 'T'},    // B whole under a cut C
        {1, 10, 1, 10, 'a', 'D'},      // both cut before a byte changed
        {1, 10, 2, 5000, 'c', 'T'},    // C whole over a cut B
        {2, 5000, 2, 100, 'c', 'T'},   // both whole
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(1, k.queda) + " " + std::to_string(k.faseB) + "/" + std::to_string(k.faseC));
        const CarpetaSticky carpeta(a);
        ASSERT_TRUE(ImitaGuardadoEnSitioCortado(carpeta.f, Bytes(b), k.faseB, k.hechoB));
        ASSERT_TRUE(ImitaGuardadoEnSitioCortado(carpeta.f, Bytes(c), k.faseC, k.hechoC));
        const std::string& version = k.queda == 'a' ? a : k.queda == 'b' ? b : c;
        const auto tamaño = fs::file_size(carpeta.f);
        EXPECT_TRUE(Texto(carpeta.f) == version);
        EXPECT_TRUE(EnPiezas(carpeta.f) == version);
        EXPECT_EQ(archivos().Tamaño(carpeta.f), version.size());
        EXPECT_EQ(ComoUsuario(Otro,
                              [&] {
                                  return Texto(carpeta.f) == version && EnPiezas(carpeta.f) == version &&
                                                 archivos().Tamaño(carpeta.f) == version.size()
                                             ? 1
                                             : 0;
                              }),
                  1);
        EXPECT_EQ(fs::file_size(carpeta.f), tamaño) << "a read changes nothing";
        EXPECT_EQ(RecuperaComoDueño(carpeta.f), k.recupera);
        EXPECT_TRUE(Texto(carpeta.f) == version);
        EXPECT_EQ(fs::file_size(carpeta.f), version.size());
        EXPECT_EQ(RecuperaComoDueño(carpeta.f), 'N');
    }
}

// The owner's opening puts such a file right between a read finding the
// file's version and reading its bytes: the read gives that version whole,
// or fails; never the bytes the file holds by then, nor an empty file.
TEST(EscrituraNombre, RecuperacionEntreVersionYBytesNoDaOtraCosa) {
    const std::string viejo = Contenido(300005, 'v'), nuevo = Contenido(200077, 'n');
    for (const int fase : {1, 2}) {
        for (const bool enPiezas : {false, true}) {
            SCOPED_TRACE(std::to_string(fase) + (enPiezas ? " en piezas" : " entero"));
            CarpetaPrueba dir;
            const std::string f = dir / "plano.slv";
            ASSERT_TRUE(Escribe(f, viejo));
            ASSERT_TRUE(ImitaGuardadoEnSitioCortado(f, Bytes(nuevo), fase, fase == 2 ? 4096 : 9));
            const std::string& version = fase == 2 ? nuevo : viejo;
            Recuperacion r = Recuperacion::Nada;
            const auto bloqueo = archivos().Bloquea(f);
            ASSERT_TRUE(bloqueo);
            AlEncontrarVersion([&] { r = archivos().Recupera(f); });
            std::string leido;
            std::vector<std::uint8_t> datos;
            if (enPiezas) {
                leido = EnPiezas(f);
            } else if (archivos().Lee(f, datos)) {
                leido.assign(datos.begin(), datos.end());
            }
            AlEncontrarVersion(nullptr);
            EXPECT_EQ(r, fase == 2 ? Recuperacion::Terminada : Recuperacion::Deshecha);
            EXPECT_TRUE(leido == version || (enPiezas && leido == "(sin leer)"))
                << leido.size() << " bytes, " << version.size() << " expected";
        }
    }
}

// The file a writable opening locked leaves its name before it is put
// right, and another program's file, held by it and left cut short by such
// a save, takes the name: the opening changes nothing in it (its holder may
// be at work on it); the file is put right by the opening that holds it.
TEST(EscrituraNombre, SoloSeRecuperaElArchivoQueSeSostiene) {
    const std::string viejo = Contenido(300005, 'v'), nuevo = Contenido(200077, 'n');
    CarpetaPrueba dir;
    const std::string f = dir / "plano.slv", ajeno = dir / "ajeno.slv";
    ASSERT_TRUE(Escribe(f, "propio"));
    ASSERT_TRUE(Escribe(ajeno, viejo));
    ASSERT_TRUE(ImitaGuardadoEnSitioCortado(ajeno, Bytes(nuevo), 2, 4096));
    const auto tamaño = fs::file_size(ajeno);
    Proceso otro([&] { return archivos().Bloquea(ajeno).release() ? 'B' : 'X'; });
    ASSERT_EQ(otro.Lee(), 'B');
    {
        const auto propio = archivos().Bloquea(f);
        ASSERT_TRUE(propio);
        ASSERT_EQ(::rename(ajeno.c_str(), f.c_str()), 0);
        EXPECT_EQ(archivos().Recupera(f), Recuperacion::Nada);
        EXPECT_EQ(fs::file_size(f), tamaño) << "the other program's file keeps its bytes";
    }
    otro.Suelta();
    const auto b = archivos().Bloquea(f);
    ASSERT_TRUE(b);
    EXPECT_EQ(archivos().Recupera(f), Recuperacion::Terminada);
    EXPECT_TRUE(Texto(f) == nuevo);
}

// The same between real processes, round after round: one program opens
// the file for writing over and over (its lock, then the recovery), while
// another one puts a file of its own, held by it and left cut short by such
// a save, at the name. The other program's file never changes while it
// holds it.
TEST(EscrituraNombre, AperturasEnBucleNoRecuperanElArchivoDeOtro) {
    constexpr int Rondas = 500;
    const std::string viejo = Contenido(8000, 'v'), nuevo = Contenido(5000, 'n');
    CarpetaPrueba dir;
    const std::string f = dir / "plano.slv", ajeno = dir / "ajeno.slv", fin = dir / "fin";
    ASSERT_TRUE(Escribe(f, viejo));
    Proceso abridor([&] {
        const SinEsperarDisco rapido;
        int aperturas = 0;
        while (::access(fin.c_str(), F_OK) != 0)
            if (const auto b = archivos().Bloquea(f)) {
                archivos().Recupera(f);
                ++aperturas;
            }
        return aperturas > 0 ? 'A' : 'N';
    });
    const SinEsperarDisco rapido;
    int cambiados = 0;
    for (int ronda = 0; ronda < Rondas; ++ronda) {
        ASSERT_TRUE(Escribe(ajeno, viejo));
        ASSERT_TRUE(ImitaGuardadoEnSitioCortado(ajeno, Bytes(nuevo), 2, 0));
        const auto suyo = archivos().Bloquea(ajeno);
        ASSERT_TRUE(suyo);
        const int fd = ::open(ajeno.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat antes {}, despues {};
        ASSERT_EQ(::fstat(fd, &antes), 0);
        ASSERT_EQ(::rename(ajeno.c_str(), f.c_str()), 0);
        for (int i = 0; i < 200; ++i) std::this_thread::yield();
        ASSERT_EQ(::fstat(fd, &despues), 0);
        ::close(fd);
        if (despues.st_size != antes.st_size || despues.st_mtim.tv_nsec != antes.st_mtim.tv_nsec) ++cambiados;
    }
    ASSERT_TRUE(Escribe(fin, ""));
    EXPECT_EQ(abridor.Lee(), 'A');
    EXPECT_EQ(cambiados, 0) << "rounds in which the opening wrote into the other program's file";
}

// Readers beside the owner's opening that puts such a file right, round
// after round: a read may fail, but every read that succeeds, whole or in
// pieces, gives one whole version, the old or the new.
TEST(EscrituraNombre, LecturaDuranteLaRecuperacionDaUnaVersionEntera) {
    const std::string viejo = Contenido(1536 * 1024 + 5, 'v'), nuevo = Contenido(1024 * 1024 + 77, 'n');
    CarpetaPrueba dir;
    const std::string f = dir / "plano.slv";
    int buenas = 0, mezcladas = 0;
    // How long a whole read of such a file takes, most of it spent finding
    // its version before the bytes are read.
    ASSERT_TRUE(Escribe(f, viejo));
    ASSERT_TRUE(ImitaGuardadoEnSitioCortado(f, Bytes(nuevo), 2, 4096));
    const auto inicio = std::chrono::steady_clock::now();
    std::vector<std::uint8_t> datos;
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(archivos().Lee(f, datos));
    const auto lectura = (std::chrono::steady_clock::now() - inicio) / 5;
    // The copy's last piece (right before the cut) waits until a whole read
    // has begun, then a while that sweeps, round after round, from 0.7 to 1.1
    // times that time, so that the cut meets reads at every point near the
    // end of their course.
    std::atomic<int> empezadas{0};
    int ronda = 0;
    AlRecuperarEnSitio([&](std::uint64_t hecho) {
        if (hecho < 1024 * 1024) return true;
        const int antes = empezadas.load();
        for (int i = 0; i < 100000 && empezadas.load() == antes; ++i) std::this_thread::yield();
        const auto hasta = std::chrono::steady_clock::now() + lectura * 7 / 10 + lectura * (ronda % 40) / 100;
        while (std::chrono::steady_clock::now() < hasta) {
        }
        return true;
    });
    for (; ronda < 160; ++ronda) {
        ASSERT_TRUE(Escribe(f, viejo));
        const bool termina = ronda % 4 != 3;
        ASSERT_TRUE(ImitaGuardadoEnSitioCortado(f, Bytes(nuevo), termina ? 2 : 1, termina ? 4096 : 9));
        std::atomic<bool> fin{false};
        std::thread lector([&] {
            std::vector<std::uint8_t> datos;
            for (int i = 0; !fin.load() || i < 2; ++i) {
                std::string leido;
                if (i % 2 == 0) {
                    ++empezadas;
                    if (!archivos().Lee(f, datos)) continue;
                    leido.assign(datos.begin(), datos.end());
                } else {
                    leido = EnPiezas(f);
                    if (leido == "(sin abrir)" || leido == "(sin leer)") continue;
                }
                ++(leido == viejo || leido == nuevo ? buenas : mezcladas);
            }
        });
        const SinEsperarDisco rapido;
        const auto bloqueo = archivos().Bloquea(f);
        const Recuperacion r = bloqueo ? archivos().Recupera(f) : Recuperacion::Fallida;
        fin = true;
        lector.join();
        ASSERT_EQ(r, termina ? Recuperacion::Terminada : Recuperacion::Deshecha);
    }
    AlRecuperarEnSitio(nullptr);
    EXPECT_EQ(mezcladas, 0);
    EXPECT_GT(buenas, 0);
}

// Saves killed half way leave their temporaries beside the file; the next
// save that holds the file's lock removes them, but never the temporary of
// a write still running, nor a file of the user's or of another tool whose
// name only looks like a temporary's.
TEST(EscrituraNombre, TemporalesDeGuardadosMatados) {
    CarpetaPrueba dir;
    const std::string f = dir / "plano.slv";
    ASSERT_TRUE(Escribe(f, "primero"));
    const std::vector<std::string> ajenos = {".plano.slv.backup", ".plano.slv.abc123", ".plano.slv.ajeno1",
                                             ".plano.slv.Xy12Zq"};
    for (const std::string& n : ajenos) ASSERT_TRUE(Escribe(dir / n, n));
    ASSERT_EQ(::chown((dir / ".plano.slv.ajeno1").c_str(), Nadie, Nadie), 0);
    ASSERT_EQ(::chmod((dir / ".plano.slv.ajeno1").c_str(), 0666), 0);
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
    ASSERT_EQ(Nombres(dir.Ruta()).size(), 9u);
    // A save without the file's lock leaves them.
    ASSERT_TRUE(Escribe(f, "segundo"));
    EXPECT_EQ(Nombres(dir.Ruta()).size(), 9u);
    std::unique_ptr<BloqueoEnUso> b = archivos().Bloquea(f);
    ASSERT_TRUE(b);
    ASSERT_TRUE(EscribeLlevando(f, "tercero", b));
    std::vector<std::string> quedan = Nombres(dir.Ruta());
    ASSERT_EQ(quedan.size(), 6u) << "the file, the running write's temporary and the others' files";
    for (const std::string& n : ajenos) {
        EXPECT_NE(std::find(quedan.begin(), quedan.end(), n), quedan.end()) << n;
        EXPECT_EQ(Texto(dir / n), n);
    }
    EXPECT_NE(std::find(quedan.begin(), quedan.end(), "plano.slv"), quedan.end());
    vivo.Mata();
}

// That cleanup opens a killed save's temporary, and before its lock the dead
// file leaves the name (removed, or renamed away) and another program's live
// temporary, held by it, takes that name: the lock the cleanup then takes is
// on the dead file, and the name, asked again, leads elsewhere. The live
// file stays whole at its name; the dead one is gone from it.
TEST(EscrituraNombre, LimpiezaNoQuitaElTemporalVivoQueTomaSuNombre) {
    for (const bool renombrado : {false, true}) {
        SCOPED_TRACE(renombrado ? "el muerto renombrado" : "el muerto quitado");
        CarpetaPrueba dir;
        const std::string f = dir / "plano.slv";
        ASSERT_TRUE(Escribe(f, "primero"));
        Proceso matado([&] {
            std::unique_ptr<EscrituraArchivo> w = archivos().AbreEscritura(f);
            if (!w || !w->Escribe("a medias", 8)) return 'F';
            w.release();  // killed with it open
            return 'M';
        });
        ASSERT_EQ(matado.Lee(), 'M');
        matado.Mata();
        const std::vector<std::string> antes = Nombres(dir.Ruta());
        ASSERT_EQ(antes.size(), 2u);
        const std::string temporal = dir / antes[antes[0] == "plano.slv" ? 1 : 0];
        std::unique_ptr<BloqueoEnUso> b = archivos().Bloquea(f);
        ASSERT_TRUE(b);
        // Set right before the new file takes its name, past the save's own
        // openings: the step runs at the cleanup's opening of the dead
        // temporary, and the live one takes its name.
        std::unique_ptr<BloqueoAjeno> vivo;
        ino_t nodoVivo = 0;
        AntesDeTomarNombre([&] {
            AlAbrirParaBloqueo([&] {
                if (renombrado ? ::rename(temporal.c_str(), (dir / "muerto").c_str()) != 0
                               : ::unlink(temporal.c_str()) != 0)
                    return;
                const int fd = ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
                if (fd < 0) return;
                const bool escrito = ::write(fd, "vivo", 4) == 4;
                ::close(fd);
                if (escrito) vivo = std::make_unique<BloqueoAjeno>(temporal);
                nodoVivo = Nodo(temporal);
            });
        });
        const bool guardado = EscribeLlevando(f, "segundo", b);
        AntesDeTomarNombre(nullptr);
        AlAbrirParaBloqueo(nullptr);
        ASSERT_TRUE(guardado);
        ASSERT_TRUE(vivo && vivo->Tomado()) << "the live temporary took the name at the cleanup's opening";
        EXPECT_EQ(Texto(temporal), "vivo");
        EXPECT_EQ(Nodo(temporal), nodoVivo);
        std::vector<std::string> quedan = antes;
        if (renombrado) quedan.push_back("muerto");
        std::sort(quedan.begin(), quedan.end());
        EXPECT_EQ(Nombres(dir.Ruta()), quedan);
    }
}

namespace {

// What Confirma gave: 'G' saved, 'A' a file appeared at the name, 'O'
// another failure.
char Resultado(EscrituraArchivo& w) {
    if (w.Confirma()) return 'G';
    return w.Fallo() == FalloEscritura::Aparecido ? 'A' : 'O';
}

// The file systems a new name is taken on: the usual one, one without a
// rename that keeps the destination, one without hard links either.
struct SistemaImitado {
    const char* que;
    bool sinRenombradoExclusivo, sinEnlaces;
};
constexpr SistemaImitado Sistemas[] = {
    {"habitual", false, false}, {"sin RENAME_NOREPLACE", true, false}, {"sin enlaces", true, true}};

class ImitacionSistema {
public:
    explicit ImitacionSistema(const SistemaImitado& s) { ImitaSistemaDeArchivos(s.sinRenombradoExclusivo, s.sinEnlaces); }
    ~ImitacionSistema() { ImitaSistemaDeArchivos(false, false); }
    ImitacionSistema(const ImitacionSistema&) = delete;
    ImitacionSistema& operator=(const ImitacionSistema&) = delete;
};

}  // namespace

// A file appears at a free name at the last moment, right before the new
// file takes it: the new file never replaces it, on any file system, with
// or without a lock carried, and nothing is left beside it.
TEST(EscrituraNombre, NombreLibreNuncaPisaUnArchivoAparecido) {
    for (const SistemaImitado& s : Sistemas)
        for (const bool conBloqueo : {false, true}) {
            SCOPED_TRACE(std::string(s.que) + (conBloqueo ? ", con bloqueo" : ""));
            const ImitacionSistema imitado(s);
            CarpetaPrueba dir;
            const std::string f = dir / "nuevo.slv";
            std::unique_ptr<EscrituraArchivo> w = archivos().AbreEscritura(f);
            ASSERT_TRUE(w);
            std::unique_ptr<BloqueoEnUso> b;
            if (conBloqueo) w->LlevaBloqueo(b);
            ASSERT_TRUE(w->Escribe("mio", 3));
            AntesDeTomarNombre([&] {
                const int fd = ::open(f.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
                if (fd >= 0 && ::write(fd, "suyo", 4) == 4) ::close(fd);
            });
            const char r = Resultado(*w);
            AntesDeTomarNombre(nullptr);
            EXPECT_EQ(r, 'A');
            EXPECT_EQ(Texto(f), "suyo");
            EXPECT_FALSE(b);
            EXPECT_EQ(Nombres(dir.Ruta()), std::vector<std::string>{"nuevo.slv"});
        }
}

// Two programs create one missing file at the same moment, on each file
// system: exactly one of them is told it saved, the file holds its bytes,
// and its lock holds at the name (a third program finds it in use).
TEST(EscrituraNombre, DosCreanALaVezEnCualquierSistema) {
    for (const SistemaImitado& s : Sistemas) {
        SCOPED_TRACE(s.que);
        const ImitacionSistema imitado(s);
        // Where the system makes the name's claim atomic a few rounds show
        // it; the last fallback is this program's own, and gets many.
        const int rondas = s.sinEnlaces ? 150 : 20;
        int dosGuardaron = 0, ningunoGuardo = 0, sinBloqueo = 0, ajeno = 0;
        for (int ronda = 0; ronda < rondas; ++ronda) {
            CarpetaPrueba dir;
            const std::string f = dir / "nueva.par";
            int ida[2];
            ASSERT_EQ(::pipe(ida), 0);
            auto crea = [&](char quien) {
                return [&, quien] {
                    const SinEsperarDisco rapido;
                    std::unique_ptr<EscrituraArchivo> w = archivos().AbreEscritura(f);
                    std::unique_ptr<BloqueoEnUso> b;
                    if (!w) return 'O';
                    w->LlevaBloqueo(b);
                    if (!w->Escribe(&quien, 1)) return 'O';
                    Señala('L');
                    char x;
                    if (::read(ida[0], &x, 1) != 1) return 'O';
                    const char r = Resultado(*w);
                    b.release();  // held until the process ends
                    return r;
                };
            };
            Proceso a(crea('a')), b(crea('b'));
            ASSERT_EQ(a.Lee(), 'L');
            ASSERT_EQ(b.Lee(), 'L');
            ASSERT_EQ(::write(ida[1], "xx", 2), 2);
            ::close(ida[0]);
            ::close(ida[1]);
            const char ra = a.Lee(), rb = b.Lee();
            const int guardaron = (ra == 'G') + (rb == 'G');
            if (guardaron == 2) ++dosGuardaron;
            if (guardaron == 0) ++ningunoGuardo;
            if (guardaron == 1) {
                if (Texto(f) != std::string(1, ra == 'G' ? 'a' : 'b')) ++ajeno;
                if (!EnUsoParaOtro(f)) ++sinBloqueo;
            }
        }
        EXPECT_EQ(dosGuardaron, 0);
        EXPECT_EQ(ningunoGuardo, 0);
        EXPECT_EQ(ajeno, 0);
        EXPECT_EQ(sinBloqueo, 0);
    }
}

// A new file gets exactly what the system gives any file created where it
// is: the bits the umask leaves, or, in a folder with a default ACL, what
// that ACL gives (umask 022 and a default of u::rw,g::rw,o::r: rw-rw-r--).
TEST(EscrituraNombre, ArchivoNuevoComoLoDaElSistema) {
    CarpetaPrueba dir;
    const std::string conAcl = dir / "grupo";
    ASSERT_TRUE(archivos().CreaCarpeta(conAcl));
    // The default ACL as the system keeps it: version 2, then (tag, perm, id)
    // for the owner, the group and the others.
    const std::uint8_t acl[] = {2, 0, 0, 0, 1, 0, 6, 0, 0xff, 0xff, 0xff, 0xff, 4, 0, 6, 0,
                                0xff, 0xff, 0xff, 0xff, 0x20, 0, 4, 0, 0xff, 0xff, 0xff, 0xff};
    const bool hayAcl = ::setxattr(conAcl.c_str(), "system.posix_acl_default", acl, sizeof acl, 0) == 0;
    const int errorAcl = errno;
    struct Caso {
        std::string carpeta;
        mode_t mascara;
    };
    std::vector<Caso> casos = {{dir.Ruta(), 022}, {dir.Ruta(), 077}, {dir.Ruta(), 002}};
    if (hayAcl) casos.push_back({conAcl, 022});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.carpeta + ", umask " + std::to_string(c.mascara));
        const MascaraCreacion umask(c.mascara);
        const std::string modelo = c.carpeta + "/modelo", f = c.carpeta + "/nuevo.slv";
        const int fd = ::open(modelo.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        ASSERT_GE(fd, 0);
        ::close(fd);
        ASSERT_TRUE(Escribe(f, "nuevo"));
        struct stat sm {}, sf {};
        ASSERT_EQ(::stat(modelo.c_str(), &sm), 0);
        ASSERT_EQ(::stat(f.c_str(), &sf), 0);
        EXPECT_EQ(sf.st_mode & 07777, sm.st_mode & 07777);
        if (c.carpeta == conAcl) EXPECT_EQ(sf.st_mode & 07777, 0664u);
        ASSERT_TRUE(archivos().BorraArchivo(modelo) && archivos().BorraArchivo(f));
    }
    if (!hayAcl) GTEST_SKIP() << "no default ACLs on this file system: " << errorAcl;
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

namespace {

// A second process that holds the file and saves it, carrying its lock,
// once for each byte `ordenes` brings ('G' saved, 'F' failed), until that
// pipe ends. It reports 'L' once it holds the lock.
std::function<char()> DueñoQueGuarda(const std::string& ruta, int ordenes[2]) {
    return [ruta, ordenes] {
        ::close(ordenes[1]);
        std::unique_ptr<BloqueoEnUso> b = archivos().Bloquea(ruta);
        if (!b) return 'N';
        Señala('L');
        char x;
        for (int vez = 1; ::read(ordenes[0], &x, 1) == 1; ++vez)
            Señala(EscribeLlevando(ruta, "del dueño " + std::to_string(vez), b) ? 'G' : 'F');
        return 'X';
    };
}

}  // namespace

// Another program holds the file and saves it right between this writer's
// opening of the file at the name and its lock: the holder's save frees the
// file it replaced, where this writer's lock then lands. This writer's save
// fails, the file being in use, and replaces nothing; the holder keeps its
// bytes, its next save goes through and its lock holds at the name. This
// writer carries a lock of its own on another file (a document whose "Guardar
// como" onto the held file was refused keeps that name), or none.
TEST(EscrituraNombre, GuardadoDelDueñoEntreAperturaYBloqueoNoSePisa) {
    for (const bool conBloqueo : {false, true}) {
        SCOPED_TRACE(conBloqueo ? "llevando su propio bloqueo" : "sin bloqueo");
        CarpetaPrueba dir;
        const std::string f = dir / "a.slv", propio = dir / "propio.slv";
        ASSERT_TRUE(Escribe(f, "primero") && Escribe(propio, "propio"));
        int ordenes[2];
        ASSERT_EQ(::pipe(ordenes), 0);
        Proceso dueño(DueñoQueGuarda(f, ordenes));
        ::close(ordenes[0]);
        ASSERT_EQ(dueño.Lee(), 'L');
        std::unique_ptr<BloqueoEnUso> mio;
        if (conBloqueo) {
            mio = archivos().Bloquea(propio);
            ASSERT_TRUE(mio);
        }
        std::unique_ptr<EscrituraArchivo> w = archivos().AbreEscritura(f);
        ASSERT_TRUE(w);
        if (conBloqueo) w->LlevaBloqueo(mio);
        ASSERT_TRUE(w->Escribe("pisado", 6));
        char guardado = 0;
        AlAbrirParaBloqueo([&] {
            if (::write(ordenes[1], "g", 1) == 1) guardado = dueño.Lee();
        });
        EXPECT_FALSE(w->Confirma());
        AlAbrirParaBloqueo(nullptr);
        EXPECT_EQ(guardado, 'G') << "the holder saved between the opening and the lock";
        EXPECT_EQ(w->Fallo(), FalloEscritura::EnUso);
        EXPECT_EQ(Texto(f), "del dueño 1");
        ASSERT_EQ(::write(ordenes[1], "g", 1), 1);
        EXPECT_EQ(dueño.Lee(), 'G') << "the holder's next save";
        EXPECT_EQ(Texto(f), "del dueño 2");
        EXPECT_TRUE(EnUsoParaOtro(f));
        if (conBloqueo) {
            EXPECT_TRUE(mio) << "this writer keeps its own lock";
            EXPECT_TRUE(EnUsoParaOtro(propio));
        }
        ::close(ordenes[1]);
        EXPECT_EQ(dueño.Lee(), 'X');
        EXPECT_EQ(Nombres(dir.Ruta()), (std::vector<std::string>{"a.slv", "propio.slv"}));
    }
}

// Where a free name is claimed by an empty file made there and then locked
// (a file system with neither an exclusive rename nor links that share the
// lock), the claim may leave the name before its lock: removed, and another
// program's new file, held, at the name. The creation then fails (a file
// appeared) and the other program's file keeps its bytes and its lock.
TEST(EscrituraNombre, ReservaQueDejaElNombreAntesDeSuBloqueoNoPisa) {
    const ImitacionSistema imitado(Sistemas[2]);
    CarpetaPrueba dir;
    const std::string f = dir / "nuevo.slv";
    std::unique_ptr<EscrituraArchivo> w = archivos().AbreEscritura(f);
    ASSERT_TRUE(w);
    std::unique_ptr<BloqueoEnUso> b;
    w->LlevaBloqueo(b);
    ASSERT_TRUE(w->Escribe("mio", 3));
    // The other program makes its file once told to.
    int ida[2];
    ASSERT_EQ(::pipe(ida), 0);
    Proceso otro([&] {
        ::close(ida[1]);
        char x;
        if (::read(ida[0], &x, 1) != 1) return 'N';
        std::unique_ptr<BloqueoEnUso> suyo;
        if (!EscribeLlevando(f, "suyo", suyo)) return 'F';
        suyo.release();  // held until the process ends
        return 'G';
    });
    ::close(ida[0]);
    char creado = 0;
    AlAbrirParaBloqueo([&] {
        if (::unlink(f.c_str()) == 0 && ::write(ida[1], "c", 1) == 1) creado = otro.Lee();
    });
    const char r = Resultado(*w);
    AlAbrirParaBloqueo(nullptr);
    ::close(ida[1]);
    ASSERT_EQ(creado, 'G') << "the other program made its file while the claim was unlocked";
    EXPECT_EQ(r, 'A');
    EXPECT_FALSE(b);
    EXPECT_EQ(Texto(f), "suyo");
    EXPECT_TRUE(EnUsoParaOtro(f));
    EXPECT_EQ(Nombres(dir.Ruta()), std::vector<std::string>{"nuevo.slv"});
}

// A writer of a file that was removed opens, as the file at the name,
// another program's claim of that free name; the other program's new file
// takes the name and the claim is freed before this writer's lock. This
// writer then fails (in use) and the other program's file keeps its bytes
// and its lock: a third program does not open it for writing.
TEST(EscrituraNombre, GuardadoSobreUnaReservaQueSeVaNoPisaAlNuevo) {
    CarpetaPrueba dir;
    const std::string f = dir / "a.slv";
    ASSERT_TRUE(Escribe(f, "viejo"));
    std::unique_ptr<EscrituraArchivo> w = archivos().AbreEscritura(f);
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->Escribe("pisado", 6));
    ASSERT_EQ(::unlink(f.c_str()), 0);
    int ida[2];
    ASSERT_EQ(::pipe(ida), 0);
    // The other program claims the name on such a file system, and waits
    // right after the claim is made.
    Proceso otro([&] {
        ::close(ida[1]);
        const ImitacionSistema imitado(Sistemas[2]);
        AlAbrirParaBloqueo([&] {
            Señala('C');
            char x;
            if (::read(ida[0], &x, 1) != 1) ::_exit(5);
        });
        std::unique_ptr<BloqueoEnUso> suyo;
        if (!EscribeLlevando(f, "suyo", suyo)) return 'F';
        suyo.release();  // held until the process ends
        return 'G';
    });
    ::close(ida[0]);
    ASSERT_EQ(otro.Lee(), 'C');
    struct stat reserva {};
    ASSERT_EQ(::lstat(f.c_str(), &reserva), 0);
    EXPECT_EQ(reserva.st_size, 0) << "the claim is at the name";
    char creado = 0;
    AlAbrirParaBloqueo([&] {
        if (::write(ida[1], "c", 1) == 1) creado = otro.Lee();
    });
    EXPECT_FALSE(w->Confirma());
    AlAbrirParaBloqueo(nullptr);
    ::close(ida[1]);
    ASSERT_EQ(creado, 'G') << "the other program's file took the name";
    EXPECT_EQ(w->Fallo(), FalloEscritura::EnUso);
    EXPECT_EQ(Texto(f), "suyo");
    EXPECT_TRUE(EnUsoParaOtro(f));
    EXPECT_EQ(Nombres(dir.Ruta()), std::vector<std::string>{"a.slv"});
}

// Two programs save one file over and over: one holds it (its lock carried
// from save to save), the other one has the file's name and no lock there
// (none at all, or one of its own on another file). However their steps
// interleave, the second one never saves and the holder never fails.
TEST(EscrituraNombre, DosGuardanALaVezSinPisarAlQueSostiene) {
    constexpr int Veces = 3000;
    for (const bool conBloqueo : {false, true}) {
        SCOPED_TRACE(conBloqueo ? "llevando su propio bloqueo" : "sin bloqueo");
        CarpetaPrueba dir;
        const std::string f = dir / "a.slv", propio = dir / "propio.slv";
        ASSERT_TRUE(Escribe(f, "primero") && Escribe(propio, "propio"));
        int salida[2];
        ASSERT_EQ(::pipe(salida), 0);
        // Each one reports 'L' when ready and waits for the start.
        Proceso dueño([&] {
            ::close(salida[1]);
            const SinEsperarDisco rapido;
            std::unique_ptr<BloqueoEnUso> b = archivos().Bloquea(f);
            if (!b) return 'N';
            Señala('L');
            char x;
            if (::read(salida[0], &x, 1) != 1) return 'N';
            for (int vez = 0; vez < Veces; ++vez)
                if (!EscribeLlevando(f, "del dueño " + std::to_string(vez), b)) return 'F';
            return 'G';
        });
        Proceso segundo([&] {
            ::close(salida[1]);
            const SinEsperarDisco rapido;
            std::unique_ptr<BloqueoEnUso> suyo;
            if (conBloqueo && !(suyo = archivos().Bloquea(propio))) return 'N';
            Señala('L');
            char x;
            if (::read(salida[0], &x, 1) != 1) return 'N';
            for (int vez = 0; vez < Veces; ++vez) {
                std::unique_ptr<EscrituraArchivo> w = archivos().AbreEscritura(f);
                if (!w) continue;
                if (conBloqueo) w->LlevaBloqueo(suyo);
                if (w->Escribe("pisado", 6) && w->Confirma()) return 'P';
                if (w->Fallo() != FalloEscritura::EnUso) return 'O';
            }
            return 'N';
        });
        ::close(salida[0]);
        ASSERT_EQ(dueño.Lee(), 'L');
        ASSERT_EQ(segundo.Lee(), 'L');
        ASSERT_EQ(::write(salida[1], "xx", 2), 2);
        ::close(salida[1]);
        EXPECT_EQ(dueño.Lee(), 'G') << "every save of the holder went through";
        EXPECT_EQ(segundo.Lee(), 'N') << "'P': it replaced the holder's file; 'O': it failed otherwise than in use";
        EXPECT_EQ(Texto(f), "del dueño " + std::to_string(Veces - 1));
        EXPECT_EQ(Nombres(dir.Ruta()), (std::vector<std::string>{"a.slv", "propio.slv"}));
    }
}

// A save that does not hold the file's lock (a "save as" onto an existing
// name, an export over a file) looks at the file it will replace, and right
// before the rename it takes the lock of the file at the name and asks that
// it is still the one it looked at. Stopped after its look, the file's
// holder saves it again and again and lets it go: ext4 gives a freed inode
// number to the next new file, so a later save of the holder can carry the
// number of the file looked at. The save still finds that the file at the
// name is another: it fails in use, and the holder's last save stays.
TEST(EscrituraNombre, GuardadoQueMiroUnArchivoNoPisaOtroDeSuNumero) {
    CarpetaPrueba dir;
    const std::string f = dir / "a.slv";
    ASSERT_TRUE(Escribe(f, "primero"));
    const ino_t mirado = Nodo(f);
    std::unique_ptr<EscrituraArchivo> w = archivos().AbreEscritura(f);
    ASSERT_TRUE(w && w->Escribe("pisado", 6));
    // The holder saves until the name carries the number looked at (twice
    // is enough on ext4), at most twenty times.
    int guardados = 0;
    bool reusado = false;
    AlMirarParaGuardar([&] {
        std::unique_ptr<BloqueoEnUso> b = archivos().Bloquea(f);
        if (!b) return;
        while (guardados < 20 && !reusado && EscribeLlevando(f, "del dueño " + std::to_string(guardados + 1), b)) {
            ++guardados;
            reusado = Nodo(f) == mirado;
        }
    });
    EXPECT_FALSE(w->Confirma()) << (reusado ? "the number came back after " + std::to_string(guardados) + " saves"
                                            : "the number never came back");
    AlMirarParaGuardar(nullptr);
    EXPECT_EQ(w->Fallo(), FalloEscritura::EnUso);
    ASSERT_GT(guardados, 0);
    EXPECT_EQ(Texto(f), "del dueño " + std::to_string(guardados));
    EXPECT_EQ(Nombres(dir.Ruta()), std::vector<std::string>{"a.slv"});
}

// The same between two programs, over and over: one saves the file without
// its lock; the other, each time the first has looked at the file, takes
// the file's lock, saves it twice and lets it go, while the first waits for
// it. Right before the first one's rename, with the lock of the file at the
// name taken, that file is always the one it looked at: not another that
// took its inode number, which the file system tells by the inode's
// generation (ext4 gives each new inode its own; skipped where it gives
// none).
TEST(EscrituraNombre, GuardadosQueMiranNoPisanOtroDeSuNumeroEnBucle) {
    constexpr int Veces = 300;
    CarpetaPrueba dir;
    const std::string f = dir / "a.slv";
    ASSERT_TRUE(Escribe(f, "primero"));
    // The inode number and generation of the file at the name; false where
    // the file system gives no generation.
    const auto identidad = [&f](std::pair<ino_t, unsigned>& id) {
        const int fd = ::open(f.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        unsigned generacion = 0;
        const bool ok = fd >= 0 && ::fstat(fd, &st) == 0 && ::ioctl(fd, FS_IOC_GETVERSION, &generacion) == 0;
        if (fd >= 0) ::close(fd);
        id = {st.st_ino, generacion};
        return ok;
    };
    std::pair<ino_t, unsigned> id;
    if (!identidad(id)) GTEST_SKIP() << "the file system of " << dir.Ruta() << " gives no inode generation";
    // To the holder: "save" ('x'); back: "saved and let go" ('d').
    int alDueño[2], alOtro[2];
    ASSERT_EQ(::pipe(alDueño), 0);
    ASSERT_EQ(::pipe(alOtro), 0);
    Proceso dueño([&] {
        ::close(alDueño[1]);
        ::close(alOtro[0]);
        const SinEsperarDisco rapido;
        Señala('L');
        for (char x; ::read(alDueño[0], &x, 1) == 1;) {
            std::unique_ptr<BloqueoEnUso> b = archivos().Bloquea(f);
            if (!b || !EscribeLlevando(f, "del dueño", b) || !EscribeLlevando(f, "del dueño", b)) return 'F';
            b.reset();
            if (::write(alOtro[1], "d", 1) != 1) return 'N';
        }
        return 'G';
    });
    Proceso segundo([&] {
        ::close(alDueño[0]);
        ::close(alOtro[1]);
        const SinEsperarDisco rapido;
        Señala('L');
        std::pair<ino_t, unsigned> mirado, alFinal;
        char resultado = 'N';
        for (int vez = 0; vez < Veces && resultado == 'N'; ++vez) {
            std::unique_ptr<EscrituraArchivo> w = archivos().AbreEscritura(f);
            if (!w || !w->Escribe("pisado", 6)) return 'A';
            bool visto = false;
            AlMirarParaGuardar([&] {
                visto = identidad(mirado);
                char d;
                if (::write(alDueño[1], "x", 1) != 1 || ::read(alOtro[0], &d, 1) != 1) resultado = 'D';
            });
            AntesDeTomarNombre([&] {
                if (visto && identidad(alFinal) && alFinal.first == mirado.first && alFinal.second != mirado.second)
                    resultado = 'P';
            });
            if (!w->Confirma() && w->Fallo() != FalloEscritura::EnUso) resultado = 'O';
            AntesDeTomarNombre(nullptr);
        }
        ::close(alDueño[1]);
        return resultado;
    });
    ::close(alDueño[0]);
    ::close(alDueño[1]);
    ::close(alOtro[0]);
    ::close(alOtro[1]);
    ASSERT_EQ(dueño.Lee(), 'L');
    ASSERT_EQ(segundo.Lee(), 'L');
    EXPECT_EQ(segundo.Lee(), 'N') << "'P': it replaced a file that took the number of the one it looked at; 'O': "
                                     "it failed otherwise than in use";
    EXPECT_EQ(dueño.Lee(), 'G');
    EXPECT_EQ(Nombres(dir.Ruta()), std::vector<std::string>{"a.slv"});
}
