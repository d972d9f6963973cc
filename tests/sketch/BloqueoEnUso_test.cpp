// The in-use lock of graphic files (".slv") and parcel files (".par")
// between real processes and users: a second program (tests/support/
// AbridorEnUso.cpp, started beside this one) opens the file through the
// document's own code, as another running program does, or as a colleague
// does under another user id. The file is the tests' own, mode 0666 in a
// folder of mode 0777, as a shared folder where both may write, unless a
// test says otherwise.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "core/base/ErrorSistema.h"
#include "core/documento/clDat.h"
#include "core/geometria/clMath.h"
#include "platform/Archivos.h"
#include "sketch/clParcela.h"
#include "tests/sketch/DocumentoEnUso.h"
#include "tests/support/AbridorEnUso.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/CarpetaSoloAnadir.h"
#include "tests/support/PasarelaFuse.h"
#include "tests/support/Pruebas.h"
#include "tests/support/UsuariosPrueba.h"

using namespace documento_en_uso;

namespace {

namespace fs = std::filesystem;

// A new file of the kind, alone in a shared folder of its own.
struct Compartido {
    explicit Compartido(const std::string& clase) : ruta(carpeta / ("a." + clase)) { Crea(clase, ruta); }
    CarpetaCompartida carpeta;
    std::string ruta;
};

// A write through the real file system that runs `durante` once the new
// file is written and before it takes the old one's place.
class EscrituraEspiada final : public EscrituraArchivo {
public:
    EscrituraEspiada(std::unique_ptr<EscrituraArchivo> w, std::function<void()> durante)
        : w_(std::move(w)), durante_(std::move(durante)) {}
    ~EscrituraEspiada() override { AbandonaSiAbierta(); }

protected:
    bool EscribeBytes(const void* d, std::size_t n) override { return w_->Escribe(d, n); }
    bool EscribeBytesEn(std::uint64_t p, const void* d, std::size_t n) override { return w_->EscribeEn(p, d, n); }
    bool Termina() override {
        if (BloqueoPedido()) w_->LlevaBloqueo(*BloqueoPedido());
        if (PideNuevo()) w_->SoloNuevo();
        if (durante_) durante_();
        if (w_->Confirma()) return true;
        MarcaFallo(w_->Fallo());
        return false;
    }
    void Descarta() override { w_.reset(); }

private:
    std::unique_ptr<EscrituraArchivo> w_;
    std::function<void()> durante_;
};

// The real file system, with a step run once as a save opens its write
// (`alAbrirEscritura`), one run while a save writes (`durante`) and one run
// once as an opening starts reading its file (`alLeer`).
class ArchivosEspiados : public Archivos {
public:
    ArchivosEspiados() : anterior_(&archivos()) { InstalaArchivos(this); }
    ~ArchivosEspiados() override { InstalaArchivos(anterior_); }
    std::unique_ptr<EscrituraArchivo> AbreEscritura(const std::string& ruta) override {
        if (alAbrirEscritura) std::exchange(alAbrirEscritura, nullptr)();
        std::unique_ptr<EscrituraArchivo> w = Archivos::AbreEscritura(ruta);
        if (!w) return nullptr;
        return std::make_unique<EscrituraEspiada>(std::move(w), durante);
    }
    std::unique_ptr<LecturaArchivo> AbreLectura(const std::string& ruta) const override {
        if (alLeer) std::exchange(alLeer, nullptr)();
        return Archivos::AbreLectura(ruta);
    }
    std::function<void()> alAbrirEscritura, durante;
    mutable std::function<void()> alLeer;

private:
    Archivos* anterior_;
};

}  // namespace

// Another program holds the file open for writing, as this user or as
// another: every other opener, whoever it is, finds the file in use, says so
// and works read-only; once that program ends, the file opens writable.
TEST(BloqueoEnUso, SegundoAbridorDeCualquierUsuarioSoloConsulta) {
    if (!EsRoot()) GTEST_SKIP() << "acting as other users needs root";
    struct Caso {
        const char* clase;
        int sostiene, abre;  // user ids; 0 is this test's own (root), opening in-process
    } casos[] = {
        {"slv", 0, 0},  {"slv", Nadie, 0}, {"slv", 0, Nadie}, {"slv", Nadie, Otro},
        {"par", 0, 0},  {"par", Nadie, 0}, {"par", 0, Nadie}, {"par", Nadie, Otro},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.clase) + " sostiene " + std::to_string(c.sostiene) + ", abre " +
                     std::to_string(c.abre));
        const Compartido archivo(c.clase);
        const std::string& ruta = archivo.ruta;
        auto primero = Sostiene(c.clase, ruta, c.sostiene);
        ASSERT_TRUE(primero->Vivo());
        ASSERT_EQ(primero->Lee(), 'E');
        if (c.abre == 0) {
            GuionAvisos avisos;
            avisos->EsperaMensaje(ruta + EnUsoTexto);
            Abierto segundo(c.clase, ruta);
            EXPECT_FALSE(segundo.escribible);
            EXPECT_EQ(segundo.estado, 1);
            EXPECT_TRUE(avisos->Agotado());
        } else {
            EXPECT_EQ(Prueba(c.clase, ruta, c.abre), EncontroEnUso);
        }
        EXPECT_EQ(fs::status(ruta).permissions(), fs::perms(0666)) << "the lock touches no permission bit";
        ASSERT_EQ(primero->Termina(), 0);
        // The first program ended: the file is free for anyone.
        if (c.abre == 0) {
            GuionAvisos avisos;
            Abierto otra(c.clase, ruta);
            EXPECT_TRUE(otra.escribible);
            EXPECT_EQ(otra.estado, 2);
        } else {
            EXPECT_EQ(Prueba(c.clase, ruta, c.abre), AbrioEscribible);
        }
    }
}

// A program killed while it holds the file leaves nothing behind: the file
// opens writable, without a word, and its new holder's lock holds.
TEST(BloqueoEnUso, ProgramaMatadoNoDejaElArchivoBloqueado) {
    for (const char* clase : {"slv", "par"}) {
        SCOPED_TRACE(clase);
        const Compartido archivo(clase);
        const std::string& ruta = archivo.ruta;
        Hijo primero({clase, ruta, "0", "sostiene"});
        ASSERT_EQ(primero.Lee(), 'E');
        ASSERT_EQ(Prueba(clase, ruta, 0), EncontroEnUso);
        primero.Mata();
        ASSERT_EQ(primero.Termina(), -1);

        GuionAvisos avisos;  // no message is expected
        {
            Abierto otra(clase, ruta);
            EXPECT_TRUE(otra.escribible);
            EXPECT_EQ(otra.estado, 2);
            EXPECT_EQ(Prueba(clase, ruta, 0), EncontroEnUso);
        }
        EXPECT_EQ(Prueba(clase, ruta, 0), AbrioEscribible);
    }
}

// A save replaces the file (a new file renamed over it) and the lock goes
// with it: another program finds the file in use while it is being written
// and after. A save that does not keep the lock lets it go. The same from
// another user's program that saves the file once: the file is then that
// user's, and this program still finds it in use.
TEST(BloqueoEnUso, GuardarConservaElBloqueo) {
    if (!EsRoot()) GTEST_SKIP() << "acting as other users needs root";
    for (const char* clase : {"slv", "par"}) {
        SCOPED_TRACE(clase);
        const Compartido archivo(clase);
        const std::string& ruta = archivo.ruta;
        {
            GuionAvisos avisos;
            Abierto propio(clase, ruta);
            ASSERT_TRUE(propio.escribible);
            {
                ArchivosEspiados espia;
                int durante = 0;
                espia.durante = [&] { durante = Prueba(clase, ruta, Otro); };
                propio.Guarda(true);
                EXPECT_EQ(durante, EncontroEnUso) << "while the save writes";
            }
            EXPECT_EQ(Prueba(clase, ruta, Otro), EncontroEnUso) << "after the save";
            propio.Guarda(false);
            EXPECT_EQ(Prueba(clase, ruta, Otro), AbrioEscribible);
        }

        auto otro = Sostiene(clase, ruta, Nadie, true);
        ASSERT_EQ(otro->Lee(), 'E');
        struct stat st {};
        ASSERT_EQ(::stat(ruta.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, static_cast<uid_t>(Nadie)) << "saved by the other user";
        GuionAvisos avisos;
        avisos->EsperaMensaje(ruta + EnUsoTexto);
        Abierto segundo(clase, ruta);
        EXPECT_FALSE(segundo.escribible);
        ASSERT_EQ(otro->Termina(), 0);
    }
}

// A file its user made read-only opens read-only, with the same message, and
// stays read-only: also when its user made it so while this program had it
// open for writing.
TEST(BloqueoEnUso, SoloLecturaDelUsuarioSeRespeta) {
    for (const char* clase : {"slv", "par"}) {
        SCOPED_TRACE(clase);
        const Compartido archivo(clase);
        const std::string& ruta = archivo.ruta;
        GuionAvisos avisos;
        {
            Abierto propio(clase, ruta);
            ASSERT_TRUE(propio.escribible);
            ::chmod(ruta.c_str(), 0444);
        }
        EXPECT_EQ(fs::status(ruta).permissions(), fs::perms(0444));
        avisos->EsperaMensaje(ruta + EnUsoTexto);
        {
            Abierto otra(clase, ruta);
            EXPECT_FALSE(otra.escribible);
            EXPECT_EQ(otra.estado, 1);
        }
        EXPECT_TRUE(avisos->Agotado());
        EXPECT_EQ(fs::status(ruta).permissions(), fs::perms(0444));
    }
}

namespace {

// Whether the file holds the save of that user's second program (its date of
// saving, as the file stores it).
bool GuardadoPor(const std::string& ruta, int uid) {
    std::vector<std::uint8_t> bytes;
    if (!LeeArchivoCompleto(ruta, bytes, 1 << 20)) return false;
    const double fecha = FechaGuardadoPrueba(uid);
    std::uint8_t buscado[sizeof fecha];
    std::memcpy(buscado, &fecha, sizeof fecha);
    return std::search(bytes.begin(), bytes.end(), std::begin(buscado), std::end(buscado)) != bytes.end();
}

}  // namespace

// Two programs open the file at once, one of them slowed down inside its read
// (a large file, a slow shared folder): the lock it took before reading keeps
// the other out. Exactly one ends writable; the other says the file is in use
// and works read-only. Both orders: the other program stopped inside its read
// while this one opens, and this one stopped while the other opens.
TEST(BloqueoEnUso, DosAperturasALaVezSoloUnaEscribe) {
    const int otro = EsRoot() ? Nadie : 0;
    for (const char* clase : {"slv", "par"}) {
        SCOPED_TRACE(clase);
        {
            SCOPED_TRACE("the other program stopped in its read");
            const Compartido archivo(clase);
            Hijo primero({clase, archivo.ruta, std::to_string(otro), "sostiene", "pausa"});
            ASSERT_EQ(primero.Lee(), 'R');
            {
                GuionAvisos avisos;
                avisos->EsperaMensaje(archivo.ruta + EnUsoTexto);
                Abierto segundo(clase, archivo.ruta);
                EXPECT_FALSE(segundo.escribible);
                EXPECT_TRUE(avisos->Agotado());
            }
            primero.Continua();
            EXPECT_EQ(primero.Lee(), 'E');
            EXPECT_EQ(primero.Termina(), 0);
        }
        {
            SCOPED_TRACE("this program stopped in its read");
            const Compartido archivo(clase);
            ArchivosEspiados espia;
            int otroEncontro = 0;
            espia.alLeer = [&] { otroEncontro = Prueba(clase, archivo.ruta, otro); };
            GuionAvisos avisos;  // no message is expected here
            Abierto primero(clase, archivo.ruta);
            EXPECT_TRUE(primero.escribible);
            EXPECT_EQ(otroEncontro, EncontroEnUso);
        }
    }
}

// Whether a colleague may write a file is the file's own permissions: a file
// of another owner that this user may not write opens read-only with the
// message, though the shared folder would let a save replace it; one of a
// group both share opens writable and saves, and stays the group's; one its
// owner made read-only stays read-only for its owner too.
TEST(BloqueoEnUso, PermisosDelArchivoDecidenQuienEscribe) {
    if (!EsRoot()) GTEST_SKIP() << "acting as other users needs root";
    const std::string otroEnGrupo = std::to_string(Otro) + ":" + std::to_string(GrupoComun);
    struct Caso {
        const char* que;
        int dueño, grupo;
        mode_t modo;
        int quien;
        std::string abre;  // "uid" or "uid:group"
        bool escribible;
    } casos[] = {
        {"ajeno 0644", Nadie, Nadie, 0644, Otro, std::to_string(Otro), false},
        {"grupo comun 0664", Nadie, GrupoComun, 0664, Otro, otroEnGrupo, true},
        {"propio 0444", Nadie, Nadie, 0444, Nadie, std::to_string(Nadie), false},
    };
    for (const char* clase : {"slv", "par"}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(clase) + ", " + c.que);
            const Compartido archivo(clase);
            const std::string& ruta = archivo.ruta;
            ASSERT_EQ(::chown(ruta.c_str(), static_cast<uid_t>(c.dueño), static_cast<gid_t>(c.grupo)), 0);
            ASSERT_EQ(::chmod(ruta.c_str(), c.modo), 0);
            EXPECT_EQ(Prueba(clase, ruta, c.abre), c.escribible ? AbrioEscribible : EncontroEnUso);
            // Opened and saved: saved only where it may be written.
            auto h = Sostiene(clase, ruta, c.abre, true);
            EXPECT_EQ(h->Lee(), c.escribible ? 'E' : 'L');
            ASSERT_EQ(h->Termina(), 0);
            struct stat st {};
            ASSERT_EQ(::stat(ruta.c_str(), &st), 0);
            EXPECT_EQ(GuardadoPor(ruta, c.quien), c.escribible);
            EXPECT_EQ(st.st_gid, static_cast<gid_t>(c.grupo)) << "the file stays its group's";
            EXPECT_EQ(st.st_mode & 07777, c.modo);
            if (!c.escribible) EXPECT_EQ(st.st_uid, static_cast<uid_t>(c.dueño));
        }
    }
}

// In a shared folder with the sticky bit (mode 1777), where only a file's
// owner may replace it: a colleague who may write the file (mode 0666, its
// owner another) cannot save it there, so the colleague's program opens it
// read-only with the in-use message and saves nothing; the file keeps its
// bytes, node, owner, group and mode. Its owner opens it writable.
TEST(BloqueoEnUso, CarpetaConStickyAbreSoloLecturaAlQueNoEsDueño) {
    if (!EsRoot()) GTEST_SKIP() << "acting as other users needs root";
    for (const char* clase : {"slv", "par"}) {
        SCOPED_TRACE(clase);
        const Compartido archivo(clase);
        const std::string& ruta = archivo.ruta;
        ASSERT_EQ(::chmod(archivo.carpeta.Ruta().c_str(), 01777), 0);
        ASSERT_EQ(::chown(ruta.c_str(), Nadie, Nadie), 0);
        ASSERT_EQ(::chmod(ruta.c_str(), 0666), 0);
        struct stat antes {};
        ASSERT_EQ(::stat(ruta.c_str(), &antes), 0);
        EXPECT_EQ(Prueba(clase, ruta, Otro), EncontroEnUso);
        auto segundo = Sostiene(clase, ruta, Otro, true);
        ASSERT_EQ(segundo->Lee(), 'L') << "opened read-only";
        ASSERT_EQ(segundo->Termina(), 0);
        EXPECT_FALSE(GuardadoPor(ruta, Otro));
        struct stat st {};
        ASSERT_EQ(::stat(ruta.c_str(), &st), 0);
        EXPECT_EQ(st.st_ino, antes.st_ino);
        EXPECT_EQ(st.st_size, antes.st_size);
        EXPECT_EQ(st.st_uid, static_cast<uid_t>(Nadie));
        EXPECT_EQ(st.st_gid, static_cast<gid_t>(Nadie));
        EXPECT_EQ(st.st_mode & 07777, 0666u);
        EXPECT_EQ(archivo.carpeta.Nombres(), std::vector<std::string>{std::string("a.") + clase});
        EXPECT_EQ(Prueba(clase, ruta, Nadie), AbrioEscribible);
    }
}

// A colleague's save leaves the file the colleague's, in the colleague's
// group where it is not in the file's. Where no rights of the new file
// would leave everyone's access to it as the system answers it now (mode
// 0606: the file's group may do nothing, anyone else reads and writes; a
// member of both groups would then gain through the colleague's what the
// file's group denied it), the colleague's program opens the file read-only
// with the in-use message and saves nothing: the file keeps its bytes,
// node, owner, group and mode, with nothing beside it. With a mode that
// keeps them (0666), the same colleague opens it writable and saves it.
TEST(BloqueoEnUso, ColegaQueNoPuedeConservarLosDerechosAbreSoloLectura) {
    if (!EsRoot()) GTEST_SKIP() << "acting as other users needs root";
    for (const char* clase : {"slv", "par"})
        for (const mode_t modo : {0606, 0666}) {
            SCOPED_TRACE(std::string(clase) + (modo == 0606 ? ", 0606" : ", 0666"));
            const bool guarda = modo == 0666;
            const Compartido archivo(clase);
            const std::string& ruta = archivo.ruta;
            ASSERT_EQ(::chown(ruta.c_str(), Nadie, GrupoComun), 0);
            ASSERT_EQ(::chmod(ruta.c_str(), modo), 0);
            struct stat antes {};
            ASSERT_EQ(::stat(ruta.c_str(), &antes), 0);
            std::vector<std::uint8_t> bytes;
            ASSERT_TRUE(LeeArchivoCompleto(ruta, bytes, 1 << 24));

            EXPECT_EQ(Prueba(clase, ruta, Otro), guarda ? AbrioEscribible : EncontroEnUso);
            auto segundo = Sostiene(clase, ruta, Otro, true);
            EXPECT_EQ(segundo->Lee(), guarda ? 'E' : 'L');
            ASSERT_EQ(segundo->Termina(), 0);
            EXPECT_EQ(GuardadoPor(ruta, Otro), guarda);
            struct stat st {};
            ASSERT_EQ(::stat(ruta.c_str(), &st), 0);
            if (!guarda) {
                EXPECT_EQ(st.st_ino, antes.st_ino);
                EXPECT_EQ(st.st_uid, static_cast<uid_t>(Nadie));
                EXPECT_EQ(st.st_gid, static_cast<gid_t>(GrupoComun));
                EXPECT_EQ(st.st_mode & 07777, modo);
                std::vector<std::uint8_t> ahora;
                ASSERT_TRUE(LeeArchivoCompleto(ruta, ahora, 1 << 24));
                EXPECT_EQ(ahora, bytes);
            }
            EXPECT_EQ(archivo.carpeta.Nombres(), std::vector<std::string>{std::string("a.") + clase});
        }
}

namespace {

// The users of a file on a file system that keeps no ACLs, in a
// set-group-ID folder of the common group: its owner, a colleague in the
// group who opens and saves it, a third member of the group, and a user in
// none of their groups.
constexpr int Dueño = Nadie, Colega = Otro, Tercero = 65532, Ajeno = 65531;
// The colleague as the second program takes it: in the common group.
const std::string ColegaEnGrupo = std::to_string(Colega) + ":" + std::to_string(GrupoComun);

// An entry of the user database as the second program's "base=" word gives
// it: the user and the groups a login gives it.
std::string EntradaBase(int uid, const std::vector<int>& grupos) {
    std::string e = std::to_string(uid) + ":";
    for (const int g : grupos) e += (e.back() == ':' ? "" : ",") + std::to_string(g);
    return e;
}

// A new file of the kind, of the owner and the common group, with that
// mode, alone in a folder of its own on the mount: set-group-ID, of root
// and the common group, where every user may write.
struct EnCarpetaDelGrupo {
    EnCarpetaDelGrupo(const PasarelaFuse& fuse, const std::string& nombre, const std::string& clase, mode_t modo)
        : carpeta(fuse / nombre), respaldo(fuse.Respaldo() + "/" + nombre), ruta(carpeta + "/a." + clase) {
        listo = ::mkdir(carpeta.c_str(), 0777) == 0 && ::chown(carpeta.c_str(), 0, GrupoComun) == 0 &&
                ::chmod(carpeta.c_str(), 02777) == 0;
        if (!listo) return;
        Crea(clase, ruta);
        listo = ::chown(ruta.c_str(), Dueño, GrupoComun) == 0 && ::chmod(ruta.c_str(), modo) == 0;
    }
    std::string carpeta, respaldo, ruta;
    bool listo = false;
};

}  // namespace

// On a file system that keeps no ACLs (a network share), the file a
// colleague saves becomes the colleague's with the old bits: the old owner
// keeps its access only through the file's group or the others' rights,
// and has them in the groups its processes run in, those the user database
// gives it. The file, of the owner and the common group, in a set-group-ID
// folder of that group: with the owner in the group (mode 0664), the
// colleague (in the group) opens it writable and saves it, the file is
// then the colleague's, of the group, 0664, and every user's real openings
// (the owner in its groups, the colleague, a third member of the group, a
// user in none) answer as before. With the owner outside the group, or not
// named by the database (it may be in any group), or made read-only by its
// owner (0464), the colleague's program opens it read-only with the in-use
// message and saves nothing: bytes, node, owner, group and mode stay, with
// nothing beside it on the mount or behind it.
TEST(BloqueoEnUso, ColegaEnSistemaSinACLsSegunLosGruposDelDueño) {
    if (!EsRoot()) GTEST_SKIP() << "acting as other users needs root";
    const PasarelaFuse fuse;
    if (!fuse.Disponible()) GTEST_SKIP() << fuse.Motivo();
    const std::string colega = EntradaBase(Colega, {Colega, GrupoComun});
    struct Caso {
        const char* que;
        std::string base;                // the user database the colleague's program is given
        std::vector<int> gruposDelDueño;  // the groups the owner's processes have besides its own
        mode_t modo;
        bool guarda;
    } casos[] = {
        {"dueño en el grupo, 0664", "base=" + EntradaBase(Dueño, {Dueño, GrupoComun}) + ";" + colega, {GrupoComun},
         0664, true},
        {"dueño fuera del grupo, 0664", "base=" + EntradaBase(Dueño, {Dueño}) + ";" + colega, {}, 0664, false},
        {"dueño sin nombre en la base, 0664", "base=" + colega, {GrupoComun}, 0664, false},
        {"dueño en el grupo, 0464", "base=" + EntradaBase(Dueño, {Dueño, GrupoComun}) + ";" + colega, {GrupoComun},
         0464, false},
    };
    int numero = 0;
    for (const char* clase : {"slv", "par"})
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(clase) + ", " + c.que);
            const EnCarpetaDelGrupo archivo(fuse, "caso" + std::to_string(++numero), clase, c.modo);
            ASSERT_TRUE(archivo.listo);
            const std::string& ruta = archivo.ruta;
            const std::vector<std::string> solo{std::string("a.") + clase};
            struct Persona {
                const char* quien;
                int uid;
                std::vector<int> grupos;
            } const personas[] = {{"dueño", Dueño, c.gruposDelDueño},
                                  {"colega", Colega, {GrupoComun}},
                                  {"tercero del grupo", Tercero, {GrupoComun}},
                                  {"ajeno", Ajeno, {}}};
            std::vector<int> antes;
            for (const Persona& p : personas) antes.push_back(Aperturas(ruta, p.uid, p.grupos));
            struct stat st0 {};
            ASSERT_EQ(::stat(ruta.c_str(), &st0), 0);
            std::vector<std::uint8_t> bytes;
            ASSERT_TRUE(LeeArchivoCompleto(ruta, bytes, 1 << 24));

            EXPECT_EQ(Hijo({clase, ruta, ColegaEnGrupo, "prueba", c.base}).Termina(),
                      c.guarda ? AbrioEscribible : EncontroEnUso);
            {
                Hijo segundo({clase, ruta, ColegaEnGrupo, "sostiene", "guarda", c.base});
                EXPECT_EQ(segundo.Lee(), c.guarda ? 'E' : 'L');
                EXPECT_EQ(segundo.Termina(), 0);
            }
            EXPECT_EQ(GuardadoPor(ruta, Colega), c.guarda);
            struct stat st {};
            ASSERT_EQ(::stat(ruta.c_str(), &st), 0);
            EXPECT_EQ(st.st_uid, static_cast<uid_t>(c.guarda ? Colega : Dueño));
            EXPECT_EQ(st.st_gid, static_cast<gid_t>(GrupoComun));
            EXPECT_EQ(st.st_mode & 07777, c.modo);
            if (!c.guarda) {
                EXPECT_EQ(st.st_ino, st0.st_ino);
                std::vector<std::uint8_t> ahora;
                ASSERT_TRUE(LeeArchivoCompleto(ruta, ahora, 1 << 24));
                EXPECT_EQ(ahora, bytes);
                EXPECT_EQ(NombresEn(archivo.respaldo), solo);
            }
            EXPECT_EQ(NombresEn(archivo.carpeta), solo);
            for (std::size_t i = 0; i < std::size(personas); ++i) {
                SCOPED_TRACE(personas[i].quien);
                EXPECT_NE(antes[i], -1);
                EXPECT_EQ(Aperturas(ruta, personas[i].uid, personas[i].grupos), antes[i]);
            }
        }
}

// A colleague's document open writable on a file system that keeps no ACLs
// (the file of an owner outside the common group, mode 0666, in a
// set-group-ID folder of that group), and then the owner makes the file
// 0464. A save by the colleague would leave the owner's answers (its own
// bits then, the others' after: reading only) and the group's (reading and
// writing) as they are, but the colleague itself, the new owner, would go
// from reading and writing through the group to reading only. The save
// fails and writes nothing: bytes, node, owner, group and mode stay, with
// nothing beside the file on the mount or behind it; the document keeps
// its changes, writable, and still holds the file.
TEST(BloqueoEnUso, GuardadoQueCambiariaLosDerechosDelColegaFalla) {
    if (!EsRoot()) GTEST_SKIP() << "acting as other users needs root";
    const PasarelaFuse fuse;
    if (!fuse.Disponible()) GTEST_SKIP() << fuse.Motivo();
    const std::string base =
        "base=" + EntradaBase(Dueño, {Dueño}) + ";" + EntradaBase(Colega, {Colega, GrupoComun});
    int numero = 0;
    for (const char* clase : {"slv", "par"}) {
        SCOPED_TRACE(clase);
        const EnCarpetaDelGrupo archivo(fuse, "caso" + std::to_string(++numero), clase, 0666);
        ASSERT_TRUE(archivo.listo);
        const std::string& ruta = archivo.ruta;
        Hijo colega({clase, ruta, ColegaEnGrupo, "sostiene", "guarda", "luego", base});
        ASSERT_EQ(colega.Lee(), 'E');
        ASSERT_EQ(ComoUsuario(Dueño, [&ruta] { return ::chmod(ruta.c_str(), 0464) == 0 ? 0 : 1; }), 0);
        struct stat antes {};
        ASSERT_EQ(::stat(ruta.c_str(), &antes), 0);
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(LeeArchivoCompleto(ruta, bytes, 1 << 24));

        colega.Continua();
        EXPECT_EQ(colega.Lee(), 'M') << "the save fails, and the document keeps its changes";
        EXPECT_EQ(Prueba(clase, ruta, 0), EncontroEnUso) << "the colleague's document still holds the file";
        EXPECT_EQ(colega.Termina(), 0);
        EXPECT_FALSE(GuardadoPor(ruta, Colega));
        struct stat st {};
        ASSERT_EQ(::stat(ruta.c_str(), &st), 0);
        EXPECT_EQ(st.st_ino, antes.st_ino);
        EXPECT_EQ(st.st_uid, static_cast<uid_t>(Dueño));
        EXPECT_EQ(st.st_gid, static_cast<gid_t>(GrupoComun));
        EXPECT_EQ(st.st_mode & 07777, 0464u);
        std::vector<std::uint8_t> ahora;
        ASSERT_TRUE(LeeArchivoCompleto(ruta, ahora, 1 << 24));
        EXPECT_EQ(ahora, bytes);
        const std::vector<std::string> solo{std::string("a.") + clase};
        EXPECT_EQ(NombresEn(archivo.carpeta), solo);
        EXPECT_EQ(NombresEn(archivo.respaldo), solo);
    }
}

// Root inside a user namespace (the second program run by `unshare -r`, as
// in a rootless container) acts as the owner only of the files whose owner
// and group it maps. In a sticky shared folder of a user it does not map, a
// colleague's file (mode 0666) is not its to replace; in any folder, nor is
// one whose rights it could not carry (an access ACL naming users it does
// not map, which a save of its own would lose). Such a file opens read-only
// with the in-use message, saves nothing, and keeps its bytes and node with
// nothing beside it. Root's own file there, mapped, opens writable and
// saves.
TEST(BloqueoEnUso, RootEnEspacioDeUsuariosAbreSoloLecturaLoQueNoMapea) {
    if (!EsRoot()) GTEST_SKIP() << "giving files to other users needs root";
    if (std::system("unshare -r true >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no user namespace here (`unshare -r` refused or missing)";
    const std::vector<std::string> aislado{"unshare", "-r"};
    struct Caso {
        int dueño;
        bool pegajosa;    // the folder has the sticky bit
        const char* acl;  // setfacl -m's entries for the file, "" for none
        int prueba;       // what the second program finds
        char abre;        // how it opens the file to save it
    } casos[] = {{Otro, true, "", EncontroEnUso, 'L'},
                 {0, true, "", AbrioEscribible, 'E'},
                 {Otro, false, "u:1003:r", EncontroEnUso, 'L'}};
    for (const char* clase : {"slv", "par"})
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(clase) + ", dueño " + std::to_string(c.dueño) +
                         (c.pegajosa ? ", carpeta pegajosa" : ", carpeta normal") + ", ACL " + c.acl);
            const Compartido archivo(clase);
            const std::string& ruta = archivo.ruta;
            ASSERT_EQ(::chmod(archivo.carpeta.Ruta().c_str(), c.pegajosa ? 01777 : 0777), 0);
            ASSERT_EQ(::chown(archivo.carpeta.Ruta().c_str(), Nadie, Nadie), 0);
            ASSERT_EQ(::chown(ruta.c_str(), static_cast<uid_t>(c.dueño), static_cast<gid_t>(c.dueño)), 0);
            ASSERT_EQ(::chmod(ruta.c_str(), 0666), 0);
            const std::string setfacl = "setfacl -m " + std::string(c.acl) + " -- '" + ruta + "' 2>/dev/null";
            if (*c.acl && std::system(setfacl.c_str()) != 0)
                GTEST_SKIP() << "setfacl could not give an ACL here (no package acl, or no ACLs on /tmp)";
            struct stat antes {};
            ASSERT_EQ(::stat(ruta.c_str(), &antes), 0);
            std::vector<std::uint8_t> bytes;
            ASSERT_TRUE(LeeArchivoCompleto(ruta, bytes, 1 << 24));

            EXPECT_EQ(Hijo({clase, ruta, "0", "prueba"}, aislado).Termina(), c.prueba);
            Hijo segundo({clase, ruta, "0", "sostiene", "guarda"}, aislado);
            EXPECT_EQ(segundo.Lee(), c.abre);
            EXPECT_EQ(segundo.Termina(), 0);
            EXPECT_EQ(GuardadoPor(ruta, 0), c.abre == 'E');
            if (c.abre == 'L') {
                struct stat st {};
                ASSERT_EQ(::stat(ruta.c_str(), &st), 0);
                EXPECT_EQ(st.st_ino, antes.st_ino);
                EXPECT_EQ(st.st_uid, static_cast<uid_t>(Otro));
                std::vector<std::uint8_t> ahora;
                ASSERT_TRUE(LeeArchivoCompleto(ruta, ahora, 1 << 24));
                EXPECT_EQ(ahora, bytes);
            }
            EXPECT_EQ(archivo.carpeta.Nombres(), std::vector<std::string>{std::string("a.") + clase});
        }
}

// In an append-only folder (chattr +a) files may be made but none renamed
// or removed, so no save of a file there can end: the file opens read-only
// with the in-use message, an opening that tries to save leaves nothing
// beside it, and the file keeps its bytes and node.
TEST(BloqueoEnUso, CarpetaSoloAñadirAbreSoloLectura) {
    for (const char* clase : {"slv", "par"}) {
        SCOPED_TRACE(clase);
        const Compartido archivo(clase);
        const std::string& ruta = archivo.ruta;
        struct stat antes {};
        ASSERT_EQ(::stat(ruta.c_str(), &antes), 0);
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(LeeArchivoCompleto(ruta, bytes, 1 << 24));
        const CarpetaSoloAñadir soloAñadir(archivo.carpeta.Ruta());
        if (!soloAñadir.Puesto()) GTEST_SKIP() << "no append-only folders here: " << soloAñadir.Motivo();

        EXPECT_EQ(Prueba(clase, ruta, 0), EncontroEnUso);
        auto segundo = Sostiene(clase, ruta, 0, true);
        EXPECT_EQ(segundo->Lee(), 'L') << "opened read-only";
        EXPECT_EQ(segundo->Termina(), 0);
        struct stat st {};
        ASSERT_EQ(::stat(ruta.c_str(), &st), 0);
        EXPECT_EQ(st.st_ino, antes.st_ino);
        std::vector<std::uint8_t> ahora;
        ASSERT_TRUE(LeeArchivoCompleto(ruta, ahora, 1 << 24));
        EXPECT_EQ(ahora, bytes);
        EXPECT_EQ(archivo.carpeta.Nombres(), std::vector<std::string>{std::string("a.") + clase});
    }
}

// A document made anew asks whether its name is free, then writes: a file
// another program puts at the name in between (without a lock) is never
// replaced by the empty new document; the creation opens that file as any
// existing one.
TEST(BloqueoEnUso, CreacionNoPisaUnArchivoAparecidoAntesDeEscribir) {
    for (const char* clase : {"slv", "par"}) {
        SCOPED_TRACE(clase);
        const CarpetaCompartida carpeta;
        const std::string ruta = carpeta / ("nuevo." + std::string(clase));
        const std::string suyo = carpeta / ("suyo." + std::string(clase));
        Crea(clase, suyo);
        {
            // Saved by the other program: its own save date tells it apart.
            auto guarda = Sostiene(clase, suyo, 0, true);
            ASSERT_EQ(guarda->Lee(), 'E');
            ASSERT_EQ(guarda->Termina(), 0);
        }
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(LeeArchivoCompleto(suyo, bytes, 1 << 24));
        ino_t nodo = 0;
        ArchivosEspiados espia;
        espia.alAbrirEscritura = [&] {
            ASSERT_EQ(::rename(suyo.c_str(), ruta.c_str()), 0);
            struct stat st {};
            ASSERT_EQ(::stat(ruta.c_str(), &st), 0);
            nodo = st.st_ino;
        };
        GuionAvisos avisos;
        {
            Nuevo nuevo(clase, ruta);
            EXPECT_TRUE(nuevo.escribible) << "the other program's file, free, opens writable";
        }
        EXPECT_TRUE(avisos->Agotado());
        ASSERT_NE(nodo, 0u);
        struct stat st {};
        ASSERT_EQ(::stat(ruta.c_str(), &st), 0);
        EXPECT_EQ(st.st_ino, nodo) << "the other program's file was never replaced";
        std::vector<std::uint8_t> ahora;
        ASSERT_TRUE(LeeArchivoCompleto(ruta, ahora, 1 << 24));
        EXPECT_EQ(ahora, bytes);
        EXPECT_TRUE(GuardadoPor(ruta, 0));
        EXPECT_EQ(carpeta.Nombres(), std::vector<std::string>{"nuevo." + std::string(clase)});
    }
}

// The file this program holds is renamed away or removed while it is open:
// its next save makes the file at the name anew, locked before it has the
// name, so another program finds it in use; the renamed file is free.
TEST(BloqueoEnUso, GuardarTrasMoverseElArchivoLoDejaBloqueado) {
    for (const char* clase : {"slv", "par"})
        for (const bool borrado : {false, true}) {
            SCOPED_TRACE(std::string(clase) + (borrado ? " borrado" : " renombrado"));
            const Compartido archivo(clase);
            const std::string& ruta = archivo.ruta;
            const std::string movido = archivo.carpeta / ("movido." + std::string(clase));
            GuionAvisos avisos;
            Abierto propio(clase, ruta);
            ASSERT_TRUE(propio.escribible);
            ASSERT_EQ(borrado ? ::unlink(ruta.c_str()) : ::rename(ruta.c_str(), movido.c_str()), 0);
            propio.Guarda(true);
            EXPECT_EQ(Prueba(clase, ruta, 0), EncontroEnUso);
            if (!borrado) {
                EXPECT_EQ(Prueba(clase, movido, 0), AbrioEscribible);
            }
            propio.Guarda(false);
            EXPECT_EQ(Prueba(clase, ruta, 0), AbrioEscribible);
        }
}

// Two programs create the same missing file: the other program's creation
// reaches the name while this one writes its own. Its file stays whole and
// its own; this program opens it as any existing file, finds it in use and
// works read-only. Exactly one writer.
TEST(BloqueoEnUso, DosCreanElMismoArchivoSoloUnoEscribe) {
    for (const char* clase : {"slv", "par"}) {
        SCOPED_TRACE(clase);
        const CarpetaCompartida carpeta;
        const std::string ruta = carpeta / ("nuevo." + std::string(clase));
        // The other program creates and holds it while this one writes.
        pid_t otro = -1;
        struct Fin {
            pid_t& pid;
            ~Fin() {
                if (pid > 0) ::kill(pid, SIGKILL), ::waitpid(pid, nullptr, 0);
            }
        } fin{otro};
        ino_t suyo = 0;
        ArchivosEspiados espia;
        espia.durante = [&] {
            espia.durante = nullptr;
            int tubo[2];
            ASSERT_EQ(::pipe(tubo), 0);
            otro = ::fork();
            if (otro == 0) {
                ::close(tubo[0]);
                std::unique_ptr<Nuevo> documento;
                try {
                    documento = std::make_unique<Nuevo>(clase, ruta);
                } catch (...) {
                }
                const char c = documento && documento->escribible ? 'E' : 'L';
                if (::write(tubo[1], &c, 1) != 1) ::_exit(4);
                ::pause();
                ::_exit(0);
            }
            ::close(tubo[1]);
            char c = 0;
            ASSERT_EQ(::read(tubo[0], &c, 1), 1);
            ::close(tubo[0]);
            ASSERT_EQ(c, 'E');
            struct stat st {};
            ASSERT_EQ(::stat(ruta.c_str(), &st), 0);
            suyo = st.st_ino;
        };
        GuionAvisos avisos;
        avisos->EsperaMensaje(ruta + EnUsoTexto);
        EXPECT_FALSE(Nuevo(clase, ruta).escribible) << "this program works read-only";
        EXPECT_TRUE(avisos->Agotado());
        ASSERT_GT(otro, 0);
        struct stat st {};
        ASSERT_EQ(::stat(ruta.c_str(), &st), 0);
        EXPECT_EQ(st.st_ino, suyo) << "the other program's file was never replaced";
        EXPECT_EQ(Prueba(clase, ruta, 0), EncontroEnUso) << "and it still holds it";
        EXPECT_EQ(carpeta.Nombres(), std::vector<std::string>{"nuevo." + std::string(clase)});
    }
}

// Saving in another place: the document holds the new file from the moment
// it has its name, and the old one is free.
TEST(BloqueoEnUso, GuardarEnOtroLugarSostieneElNuevo) {
    const Compartido archivo("slv");
    const std::string otro = archivo.carpeta / "otro.slv";
    GuionAvisos avisos;
    Abierto propio("slv", archivo.ruta);
    ASSERT_TRUE(propio.escribible);
    propio.dat.FijaNombreArchivo(otro);
    propio.Guarda(true);
    EXPECT_EQ(Prueba("slv", otro, 0), EncontroEnUso);
    EXPECT_EQ(Prueba("slv", archivo.ruta, 0), AbrioEscribible);
}

// A document that let its lock go and asks for it again when another program
// holds the file now never stays writable without a word: it says the file
// is in use and works read-only.
TEST(BloqueoEnUso, RebloqueoDeUnArchivoQueOtroSostiene) {
    for (const char* clase : {"slv", "par"}) {
        SCOPED_TRACE(clase);
        const Compartido archivo(clase);
        const std::string& ruta = archivo.ruta;
        GuionAvisos avisos;
        Abierto propio(clase, ruta);
        ASSERT_TRUE(propio.escribible);
        propio.Guarda(false);
        auto otro = Sostiene(clase, ruta, 0);
        ASSERT_EQ(otro->Lee(), 'E');
        avisos->EsperaMensaje(ruta + EnUsoTexto);
        bool soloConsulta = false;
        if (std::string(clase) == "slv") {
            propio.dat.BloqueaArchivo();
            soloConsulta = propio.dat.SoloConsulta();
        } else {
            propio.parcela.BloqueaArchivo();
            soloConsulta = propio.parcela.SoloConsulta();
        }
        EXPECT_TRUE(soloConsulta);
        EXPECT_TRUE(avisos->Agotado());
        EXPECT_EQ(otro->Termina(), 0);
    }
}

// A save in place that an earlier version left cut short (a colleague's
// save of this file in a sticky shared folder): the next writable opening
// finishes it (cut while copying over the old bytes) or undoes it (cut
// before), says which, and opens one whole version.
TEST(BloqueoEnUso, GuardadoEnSitioInterrumpidoSeTerminaAlAbrir) {
    if (!EsRoot()) GTEST_SKIP() << "acting as other users needs root";
    struct Caso {
        int fase;
        const char* aviso;
    } casos[] = {
        {2, " se interrumpió antes de terminar.\nSe ha terminado ahora: el archivo contiene lo que se guardó "
            "entonces."},
        {1, " se interrumpió antes de cambiar el archivo.\nSe ha descartado: el archivo contiene lo que tenía "
            "antes de ese guardado."},
    };
    for (const char* clase : {"slv", "par"})
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(clase) + " fase " + std::to_string(c.fase));
            const CarpetaCompartida carpeta(01777);
            const std::string ruta = carpeta / ("a." + std::string(clase));
            const std::string copia = carpeta / ("copia." + std::string(clase));
            Crea(clase, ruta);
            // The colleague's version: the file saved by another program.
            ASSERT_TRUE(fs::copy_file(ruta, copia));
            {
                auto guarda = Sostiene(clase, copia, 0, true);
                ASSERT_EQ(guarda->Lee(), 'E');
                ASSERT_EQ(guarda->Termina(), 0);
            }
            std::vector<std::uint8_t> nuevo, viejo;
            ASSERT_TRUE(LeeArchivoCompleto(copia, nuevo, 1 << 24));
            ASSERT_TRUE(LeeArchivoCompleto(ruta, viejo, 1 << 24));
            ASSERT_NE(nuevo, viejo);
            ASSERT_TRUE(archivos().BorraArchivo(copia));
            ASSERT_TRUE(ImitaGuardadoEnSitioCortado(ruta, nuevo, c.fase, 100));

            GuionAvisos avisos;
            avisos->EsperaMensaje("El último guardado de " + ruta + c.aviso);
            {
                Abierto otra(clase, ruta);
                EXPECT_TRUE(otra.escribible);
            }
            EXPECT_TRUE(avisos->Agotado());
            std::vector<std::uint8_t> ahora;
            ASSERT_TRUE(LeeArchivoCompleto(ruta, ahora, 1 << 24));
            EXPECT_EQ(ahora, c.fase == 2 ? nuevo : viejo);
            EXPECT_EQ(GuardadoPor(ruta, 0), c.fase == 2);
        }
}
